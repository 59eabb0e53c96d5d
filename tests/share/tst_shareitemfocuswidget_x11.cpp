// The frame round the local share and its annotation overlay on an X server of their own (1920 x 1080, no
// compositing manager): where the default frame lands, real clicks that fall through to another client's window or
// reach the overlay, and root grabs that see that window's colour inside the frame.

#include "annotation.h"
#include "annotationdelegate.h"
#include "annotationhandler.h"
#include "kyhdpiscaling.h"
#include "kytest.h"
#include "kyuicompat.h"
#include "kyx11otherclient.h"
#include "shareitemfocuswidget.h"
#include "simsdkfixture.h"

#include <QGuiApplication>
#include <QImage>
#include <QMouseEvent>
#include <QProcess>
#include <QScreen>
#include <QTemporaryDir>

namespace {
constexpr int kWaitMs = 10000;
const QColor kGreen(0x20, 0xc0, 0x40);
const QColor kBlue(0x23, 0x94, 0xDC);

QColor rootPixel(const QPoint &global)
{
    return KyUiCompat::grabDesktop(QRect(global, QSize(1, 1))).toImage().pixelColor(0, 0);
}

bool xdotool(const QStringList &arguments)
{
    return QProcess::execute(QStringLiteral("xdotool"), arguments) == 0;
}

// The last position of a mouse move the widget received.
class MoveWatcher : public QObject
{
public:
    explicit MoveWatcher(QWidget *widget) { widget->installEventFilter(this); }
    QPoint last;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::MouseMove)
            last = static_cast<QMouseEvent *>(event)->pos();
        return QObject::eventFilter(watched, event);
    }
};

} // namespace

class TestShareItemFocusWidgetX11 : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
        QVERIFY(!KyHDPIScaling::isWidgetCompositionEnabled());
        QCOMPARE(SimSdkFixture::startAdaptor(m_dir.filePath(QStringLiteral("logs"))), 0);
        // The annotation tool bar stays out of the way of the clicks and grabs.
        AnnotationHandler::instance()->moveToolBar(QPoint(1500, 950));
    }

    void defaultFrameOnTheScreen()
    {
        QCOMPARE(QGuiApplication::primaryScreen()->geometry(), QRect(0, 0, 1920, 1080));
        QCOMPARE(ShareItemFocusWidget::defaultPosition(), QRect(549, 309, 820, 460));
        QCOMPARE(ShareItemFocusWidget::defauleRegion(), QRect(555, 333, 808, 430));
    }

    // A screen frame lets a real click through to the window below it and shows that window inside its border.
    void screenFrameShowsAndPassesTheContent()
    {
        KyX11OtherClient below(QRect(200, 150, 800, 600), kGreen);
        QVERIFY(below.isValid());
        ShareItemFocusWidget frame(nullptr, false, false);
        frame.setGeometry(100, 100, 1000, 700);
        frame.show();
        QVERIFY(QTest::qWaitForWindowExposed(&frame, kWaitMs));
        QTRY_COMPARE_WITH_TIMEOUT(rootPixel(QPoint(103, 400)), kBlue, kWaitMs);
        QCOMPARE(rootPixel(QPoint(600, 450)), kGreen);
        QVERIFY(KyX11OtherClient::xdotoolClick(QPoint(600, 450)));
        QCOMPARE(below.presses(1, kWaitMs), 1);
    }

    // Switched off, the overlay lets clicks through and shows the content below; switched on, it takes the mouse
    // for drawing.
    void overlayTakesTheMouseOnlyWhenSwitchedOn()
    {
        KyX11OtherClient below(QRect(200, 150, 800, 600), kGreen);
        QVERIFY(below.isValid());
        annotationdelegate delegate(nullptr, 12, 48, false);
        delegate.setAnnotationGeometry(300, 250, 600, 400);
        AnnotationHandler::instance()->resetToolBar();
        delegate.start(AnnotationHandler::instance()->toolBar(), false, true, false);
        Annotation *overlay = delegate.overlay();
        QVERIFY(QTest::qWaitForWindowExposed(overlay, kWaitMs));
        QTRY_COMPARE_WITH_TIMEOUT(rootPixel(QPoint(500, 400)), kGreen, kWaitMs);
        QVERIFY(KyX11OtherClient::xdotoolClick(QPoint(500, 400)));
        QCOMPARE(below.presses(1, kWaitMs), 1);

        delegate.onAnnotationSwitch(true);
        QVERIFY(!delegate.isInputPassThrough());
        QVERIFY(xdotool({QStringLiteral("mousemove"), QStringLiteral("400"), QStringLiteral("350"),
                         QStringLiteral("mousedown"), QStringLiteral("1")}));
        // Each move is waited for: moves queued together reach the overlay merged into the last one.
        MoveWatcher watcher(overlay);
        for (int x = 450; x <= 700; x += 50) {
            QVERIFY(xdotool({QStringLiteral("mousemove"), QString::number(x), QStringLiteral("350")}));
            QTRY_COMPARE_WITH_TIMEOUT(watcher.last, overlay->mapFromGlobal(QPoint(x, 350)), kWaitMs);
        }
        QVERIFY(xdotool({QStringLiteral("mouseup"), QStringLiteral("1")}));
        QTRY_COMPARE_WITH_TIMEOUT(overlay->lines().size(), 1, kWaitMs);
        QCOMPARE(below.presses(0, 300), 1);

        delegate.onAnnotationSwitch(false);
        QVERIFY(delegate.isInputPassThrough());

        // Switched off, the stroke stays on the screen and the content around it shows again.
        const QColor stroke(overlay->lines().first().color.left(7));
        QTRY_COMPARE_WITH_TIMEOUT(rootPixel(QPoint(550, 350)), stroke, kWaitMs);
        QTRY_COMPARE_WITH_TIMEOUT(rootPixel(QPoint(550, 500)), kGreen, kWaitMs);
        QVERIFY(KyX11OtherClient::xdotoolClick(QPoint(550, 500)));
        QCOMPARE(below.presses(2, kWaitMs), 2);

        // The saved picture holds the stroke over the content.
        const QString path = m_dir.filePath(QStringLiteral("annotation.png"));
        delegate.saveTo(path);
        const QImage saved(path);
        QCOMPARE(saved.size(), QSize(600, 400));
        QCOMPARE(saved.pixelColor(250, 100), stroke);
        QCOMPARE(saved.pixelColor(250, 250), kGreen);
    }
};

KY_TEST_MAIN(TestShareItemFocusWidgetX11)
#include "tst_shareitemfocuswidget_x11.moc"
