// The frame round the local share, offscreen: the capture rectangle from the native one, the border it paints in
// each mode and state, dragging and its reports, the smallest size, the focus state reaching the annotation
// controller, screen changes, and the capture told to keep the frame.

#include "annotationdelegate.h"
#include "kyframelesshosterwrapper.h"
#include "kyhdpiscaling.h"
#include "kytest.h"
#include "shareitemfocuswidget.h"
#include "sharetoolbar.h"
#include "simsdkfixture.h"

#include <QGuiApplication>
#include <QImage>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QTemporaryDir>

namespace {
constexpr int kWaitMs = 10000;
const QColor kBlue(0x23, 0x94, 0xDC);
const QColor kOrange(0xEC, 0xA3, 0x30);
const QColor kNone(0, 0, 0, 0);
} // namespace

class TestShareItemFocusWidget : public QObject
{
    Q_OBJECT

    PyxaSim::IPyxaSimControl *m_control = nullptr;
    QTemporaryDir m_dir;

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        QCOMPARE(SimSdkFixture::startAdaptor(m_dir.filePath(QStringLiteral("logs"))), 0);
        m_control = SimSdkFixture::control();
        QVERIFY(m_control);
    }

    void cleanup() { ShareItemFocusWidget::setNativeRectReader(nullptr); }

    // Inside the drawn border (24 at the top, 6 elsewhere, times the ratio), edges truncated.
    void captureRectFromNativeRect_data()
    {
        QTest::addColumn<qreal>("ratio");
        QTest::addColumn<QRect>("edges"); // left, top, right, bottom as x, y, width, height
        QTest::newRow("1.5") << 1.5 << QRect(109, 136, 891, 591);
        QTest::newRow("1") << 1.0 << QRect(106, 124, 894, 594);
        QTest::newRow("1.25") << 1.25 << QRect(107, 130, 892, 592);
    }
    void captureRectFromNativeRect()
    {
        QFETCH(qreal, ratio);
        QFETCH(QRect, edges);
        ShareItemFocusWidget::setNativeRectReader([ratio](const QWidget *) {
            return ShareItemFocusWidget::NativeRect{100, 100, 900, 600, ratio};
        });
        ShareItemFocusWidget frame(nullptr, true, false);
        QSignalSpy reported(&frame, &ShareItemFocusWidget::focusWidgetRectDidChanged);
        frame.show();
        QCOMPARE(reported.size(), 1);
        const QRect rect = reported.first().at(1).toRect();
        QCOMPARE(QRect(rect.left(), rect.top(), rect.right(), rect.bottom()), edges);
        QCOMPARE(reported.first().at(0).toString(), frame.screen()->name());
        // Shown: the capture keeps the frame's window.
        m_control->sync(kWaitMs);
        QCOMPARE(SimSdkFixture::lastArguments(m_control, QStringLiteral("setNotExcludeWnd"))
                     .value(QStringLiteral("window"))
                     .toDouble(),
                 double(frame.winId()));
    }

    // Region mode: a 24-pixel grip at the top; screen mode: 6 pixels all round; window mode: nothing. State 1 and
    // any other state but 0 paint orange.
    void paintsTheBorderOfItsModeAndState_data()
    {
        QTest::addColumn<bool>("adjust");
        QTest::addColumn<bool>("app");
        QTest::addColumn<int>("state");
        QTest::addColumn<QPoint>("probe"); // from the top-left corner; negative: from the bottom-right
        QTest::addColumn<QColor>("colour");
        QTest::newRow("region grip") << true << false << 0 << QPoint(400, 20) << kBlue;
        QTest::newRow("region side") << true << false << 0 << QPoint(3, 200) << kBlue;
        QTest::newRow("region inside") << true << false << 0 << QPoint(400, 26) << kNone;
        QTest::newRow("region paused") << true << false << 1 << QPoint(400, 20) << kOrange;
        QTest::newRow("region state 2") << true << false << 2 << QPoint(-3, -3) << kOrange;
        QTest::newRow("screen top") << false << false << 0 << QPoint(400, 4) << kBlue;
        QTest::newRow("screen below top") << false << false << 0 << QPoint(400, 8) << kNone;
        QTest::newRow("screen paused") << false << false << 1 << QPoint(3, 200) << kOrange;
        QTest::newRow("window") << false << true << 0 << QPoint(2, 2) << kNone;
        QTest::newRow("window paused") << false << true << 1 << QPoint(400, 2) << kNone;
    }
    void paintsTheBorderOfItsModeAndState()
    {
        QFETCH(bool, adjust);
        QFETCH(bool, app);
        QFETCH(int, state);
        QFETCH(QPoint, probe);
        QFETCH(QColor, colour);
        ShareItemFocusWidget frame(nullptr, adjust, app);
        frame.resize(820, 460);
        frame.setFocusState(state);
        QCOMPARE(frame.focusState(), state);
        const QImage picture = frame.grab().toImage();
        const QPoint at = probe.x() < 0 ? QPoint(picture.width() + probe.x(), picture.height() + probe.y()) : probe;
        QCOMPARE(picture.pixelColor(at), colour);
    }

    // Only 0 and 1 reach the annotation controller; other states repaint only.
    void focusStateReachesTheController()
    {
        ShareItemFocusWidget frame(nullptr, true, false);
        frame.setFocusState(1);
        QVERIFY(frame.annotationDelegate()->focusState());
        frame.setFocusState(2);
        QVERIFY(frame.annotationDelegate()->focusState());
        frame.setFocusState(0);
        QVERIFY(!frame.annotationDelegate()->focusState());
    }

    // A drag reports that it moves on every move and the region once, at release; the frame never gets smaller than
    // 400 x 248.
    void dragReportsAtRelease()
    {
        ShareItemFocusWidget frame(nullptr, true, false);
        frame.show();
        QVERIFY(QTest::qWaitForWindowExposed(&frame));
        QSignalSpy moving(&frame, &ShareItemFocusWidget::focusWidgetWillMove);
        QSignalSpy reported(&frame, &ShareItemFocusWidget::focusWidgetRectDidChanged);
        QTest::mousePress(&frame, Qt::LeftButton, Qt::NoModifier, QPoint(400, 10));
        for (int step = 1; step <= 3; ++step) {
            QMouseEvent move(QEvent::MouseMove, QPointF(400 + 10 * step, 10), Qt::NoButton, Qt::LeftButton,
                             Qt::NoModifier);
            QApplication::sendEvent(&frame, &move);
        }
        QCOMPARE(moving.size(), 3);
        QVERIFY(reported.isEmpty());
        QTest::mouseRelease(&frame, Qt::LeftButton, Qt::NoModifier, QPoint(430, 10));
        QCOMPARE(reported.size(), 1);
        const QRect g = frame.geometry();
        QCOMPARE(frame.annotationDelegate()->annotationGeometry(),
                 QRect(g.x() + 6, g.y() + 24, g.width() - 12, g.height() - 30));
        QMouseEvent hover(QEvent::MouseMove, QPointF(10, 10), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(&frame, &hover);
        QCOMPARE(moving.size(), 3);

        frame.resize(100, 100);
        QCOMPARE(frame.size(), QSize(400, 248));
    }

    // A DPI change nudges a region frame by a pixel (and reports it) and shrinks the others by one. A display change
    // is left to the kit for a region frame; a shown screen frame takes it over and moves there a second later.
    void followsScreenChanges()
    {
        ShareItemFocusWidget region(nullptr, true, false);
        region.show();
        const QPoint before = region.pos();
        QSignalSpy reported(&region, &ShareItemFocusWidget::focusWidgetRectDidChanged);
        static_cast<KyFramelessHosterWrapper &>(region).onLogicalDotsPerInchChanged();
        QCOMPARE(region.pos(), before + QPoint(1, 1));
        QCOMPARE(reported.size(), 1);
        QRect display(0, 0, 640, 480);
        QVERIFY(!static_cast<KyFramelessHosterWrapper &>(region).onScreenDisplayChanged(true, display));

        ShareItemFocusWidget screen(nullptr, false, false);
        screen.setGeometry(0, 0, 800, 600);
        static_cast<KyFramelessHosterWrapper &>(screen).onLogicalDotsPerInchChanged();
        QCOMPARE(screen.size(), QSize(799, 599));
        KyFramelessHosterWrapper &hoster = screen;
        QVERIFY(!hoster.onScreenDisplayChanged(true, display)); // hidden
        screen.show();
        QVERIFY(!hoster.onScreenDisplayChanged(false, display));
        QVERIFY(hoster.onScreenDisplayChanged(true, display));
        QTRY_COMPARE_WITH_TIMEOUT(screen.geometry(), display, kWaitMs);
        QCOMPARE(screen.annotationDelegate()->annotationGeometry(), display);
    }

    // The frame lies over the share tool bar's spot: a pointer moving over the frame inside the bar's rectangle
    // expands a collapsed bar, a move elsewhere over the frame leaves it folded.
    void hoverOverTheBarReachesIt_data()
    {
        QTest::addColumn<bool>("composition");
        QTest::newRow("composition") << true;
        QTest::newRow("no composition") << false;
    }

    void hoverOverTheBarReachesIt()
    {
        QFETCH(bool, composition);
        KyHDPIScaling::setWMCompositionEnable(composition);
        ShareToolbar toolbar(nullptr, QString(), false, 0, false);
        toolbar.show();
        QVERIFY(QTest::qWaitForWindowExposed(&toolbar, kWaitMs));
        toolbar.findChild<QPushButton *>(QStringLiteral("collapseBtn"))->pressed();
        QTRY_VERIFY_WITH_TIMEOUT(!toolbar.isExpanded(), kWaitMs);

        ShareItemFocusWidget frame(nullptr, false, false);
        frame.setGeometry(QGuiApplication::primaryScreen()->geometry());
        frame.setHoverForwardWidget(&toolbar);
        frame.show();
        QVERIFY(QTest::qWaitForWindowExposed(&frame, kWaitMs));
        const QRect bar = toolbar.toolbarRect();
        const QPoint inside = toolbar.mapToGlobal(bar.center());
        const QPoint outside = toolbar.mapToGlobal(bar.bottomLeft()) + QPoint(0, 200);
        const auto moveOverFrame = [&frame](const QPoint &global) {
            QMouseEvent move(QEvent::MouseMove, frame.mapFromGlobal(global), frame.mapFromGlobal(global), global,
                             Qt::NoButton, Qt::NoButton, Qt::NoModifier);
            QCoreApplication::sendEvent(&frame, &move);
        };

        moveOverFrame(outside);
        QCoreApplication::processEvents();
        QVERIFY(!toolbar.isExpanded());
        moveOverFrame(inside);
        QTRY_VERIFY_WITH_TIMEOUT(toolbar.isExpanded(), kWaitMs);

        // A bar gone is no longer reached.
        ShareToolbar *gone = new ShareToolbar(nullptr, QString(), false, 0, false);
        frame.setHoverForwardWidget(gone);
        delete gone;
        moveOverFrame(inside);
    }
};

KY_TEST_MAIN(TestShareItemFocusWidget)
#include "tst_shareitemfocuswidget.moc"
