// The window services on a real X server: a window's input region decides whether a real click reaches it or the
// other client's window below, and a root grab sees every screen's content at global coordinates.
#include "kytest.h"
#include "kyx11otherclient.h"

#include "kyframelessnative.h"
#include "kyuicompat.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QScreen>
#include <QWidget>

namespace {
class PressCounter : public QWidget
{
public:
    int presses = 0;

protected:
    void mousePressEvent(QMouseEvent *event) override
    {
        ++presses;
        event->accept();
    }
};
} // namespace

class TestKyUiCompatX11 : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY2(KyFramelessNative::isX11(), "needs an X server (xvfb-run -a)"); }

    // Empty list: the click falls through to the window below; a rectangle covering the click: ours takes it; a
    // rectangle elsewhere: it falls through again.
    void inputRegionDecidesWhereAClickLands_data()
    {
        QTest::addColumn<QList<QRect>>("rects");
        QTest::addColumn<bool>("oursTakesIt");
        QTest::newRow("none") << QList<QRect>() << false;
        QTest::newRow("covering") << QList<QRect>{QRect(0, 0, 200, 200)} << true;
        QTest::newRow("elsewhere") << QList<QRect>{QRect(150, 150, 50, 50), QRect()} << false;
    }
    void inputRegionDecidesWhereAClickLands()
    {
        QFETCH(QList<QRect>, rects);
        QFETCH(bool, oursTakesIt);
        KyX11OtherClient below(QRect(0, 0, 400, 400), QColor(0x20, 0xc0, 0x40));
        QVERIFY(below.isValid());
        PressCounter ours;
        ours.setWindowFlags(Qt::FramelessWindowHint | Qt::BypassWindowManagerHint);
        ours.setGeometry(50, 50, 200, 200);
        ours.show();
        QVERIFY(QTest::qWaitForWindowExposed(&ours, 30000));
        KyUiCompat::transparentInputEvent(static_cast<unsigned int>(ours.winId()), rects);

        QVERIFY(KyX11OtherClient::xdotoolClick(QPoint(100, 100)));
        if (oursTakesIt) {
            QTRY_COMPARE(ours.presses, 1);
            QCOMPARE(below.presses(0, 300), 0);
        } else {
            QCOMPARE(below.presses(1, 10000), 1);
            QTest::qWait(100);
            QCOMPARE(ours.presses, 0);
        }
    }

    void rootGrabSeesOtherClients()
    {
        KyX11OtherClient below(QRect(300, 200, 100, 80), QColor(0x12, 0x34, 0xfe));
        QVERIFY(below.isValid());
        QTRY_COMPARE(KyUiCompat::grabDesktop(QRect(310, 210, 20, 20)).toImage().pixelColor(5, 5),
                     QColor(0x12, 0x34, 0xfe));
        QVERIFY(KyUiCompat::grabDesktop(QRect()).isNull());
    }
};

KY_TEST_MAIN(TestKyUiCompatX11)
#include "tst_kyuicompatx11.moc"
