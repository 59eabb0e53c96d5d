// The share toolbar on the simulated SDK, with a fake meeting window as its provider and window composition forced
// on and off: which buttons each mode offers, the first looks from the adaptor, every click's ShareEvent, the
// record menu's choice through the bus, auto-hide / collapse / expand, the hover bubble, badges and the strip.

#include "kybubblewidget.h"
#include "kyhdpiscaling.h"
#include "kytest.h"
#include "pyxasdkadaptor.h"
#include "quickapplication.h"
#include "recordingselectionmenu.h"
#include "sharemorewidget.h"
#include "sharereminder.h"
#include "sharetoolbar.h"
#include "sharetoolbarbutton.h"
#include "sharetoolbarinfowidget.h"
#include "sharetoolbarmeetinginfoprovider.h"
#include "simsdkfixture.h"

#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>
#include <QWindow>

namespace {
// An upper bound and not a delay: the QTRY macros return as soon as their condition holds. It has
// to stay above the longest timer waited for, the 5000 ms auto-hide.
constexpr int kWaitMs = 10000;

// Answers with fixed texts, so the tests can compare what the strip's bubble shows word for word.
// The toolbar gets a plain pointer to it through setMeetingInfoProvider().
class FakeProvider : public ShareToolbarMeetingInfoProvider
{
public:
    // Asked again at a press of the pause button, so a test can flip it between two presses
    // without setting the provider anew.
    bool iconic = false;
    QString lockTips() override { return QStringLiteral("已经使用 AES 加密"); }
    QString networkText() override { return QStringLiteral("网络连接正常"); }
    QString meetingNumber() override { return QStringLiteral("123 456 789"); }
    bool isMainWindowIconic() override { return iconic; }
};

// Drains the spy: returns the events recorded since the last call as plain numbers, in the order
// they were emitted, and empties it. Each comparison therefore covers just the steps after the
// previous one.
QList<int> reported(QSignalSpy &spy)
{
    QList<int> values;
    // QSignalSpy is itself a QList; qAsConst keeps the range loop from detaching it.
    for (const QList<QVariant> &args : qAsConst(spy))
        values.append(args.first().value<ShareEvent>());
    spy.clear();
    return values;
}

// Presses and releases the left button on the toolbar button of that type. QVERIFY2 returns from
// this helper alone, so after a missing button the calling test still goes on to its own checks;
// the message is the type number.
void clickButton(ShareToolbar &toolbar, int type)
{
    ShareToolbarButton *button = toolbar.buttonForType(type);
    QVERIFY2(button, qPrintable(QString::number(type)));
    QTest::mouseClick(button, Qt::LeftButton);
}

// A pointer move as the window system delivers it: to the toolbar's or the strip's window first.
void moveOver(QWidget *widget, const QPoint &local)
{
    QWidget *top = widget->window();
    QWindow *window = top->windowHandle();
    // windowHandle() is null until the native window exists, so the widget's window must have been
    // shown before.
    QVERIFY(window);
    const QPoint global = widget->mapToGlobal(local);
    // The receiver is the QWindow, hence both the local and the window position are relative to
    // the top-level widget, not to the widget aimed at. No button is held, which makes it a pure
    // hover.
    QMouseEvent move(QEvent::MouseMove, top->mapFromGlobal(global), top->mapFromGlobal(global), global, Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(window, &move);
}

// Sends the event straight to the widget, so the real pointer plays no part. sendEvent() returns
// after the handlers have run, and callers may check the result on the next line. Enter needs a
// QEnterEvent with positions, while a leave carries none and is a plain QEvent.
void sendEnterLeave(QWidget *widget, QEvent::Type type)
{
    if (type == QEvent::Enter) {
        QEnterEvent enter(QPointF(1, 1), QPointF(1, 1), widget->mapToGlobal(QPoint(1, 1)));
        QCoreApplication::sendEvent(widget, &enter);
    } else {
        QEvent leave(QEvent::Leave);
        QCoreApplication::sendEvent(widget, &leave);
    }
}
} // namespace

// Each test builds its own toolbar. What they share is process-wide: the SDK adaptor started once
// in initTestCase(), and the window composition flag, which cleanup() puts back.
class TestShareToolbar : public QObject
{
    Q_OBJECT

private:
    // Holds the adaptor's log directory and is deleted with the test object.
    QTemporaryDir m_dir;

private slots:
    // Runs once before the tests; if a check fails here, Qt Test runs none of them. The adaptor
    // has to be started first because a toolbar takes its first microphone and camera looks from
    // it.
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        QCOMPARE(SimSdkFixture::startAdaptor(m_dir.filePath(QStringLiteral("logs"))), 0);
        // QSignalSpy can record an argument of a custom type only once that type is registered, so
        // this precedes the first spy on eventReport.
        qRegisterMetaType<ShareEvent>();
    }
    // Runs after each test function and each data row, also after a failed one. Without it the "no
    // composition" row that ends autoHideCollapseAndExpand would leave the flag off for
    // annotationKeepsTheBarCollapsed, which does not set it.
    void cleanup() { KyHDPIScaling::setWMCompositionEnable(true); }

    void offeredButtons_data();
    void offeredButtons();
    void firstLooksFollowTheAdaptor();
    void clicksReportEvents_data();
    void clicksReportEvents();
    void menuStripAndProvider();
    void recordMenuChoiceOnceAfterShows();
    void autoHideCollapseAndExpand_data();
    void autoHideCollapseAndExpand();
    void annotationKeepsTheBarCollapsed();
    void hoverBubbleShowsProviderTexts();
    void badgesAndPausedStrip();
    void placementAndRects_data();
    void placementAndRects();
};

// Builds six rows for each composition value. Three rules combine: type 2 needs composition and
// mode 0 or 1; the join flag drops 16, 32 and 64; modes 1 and 3 hide the strip's pause button.
// Example: composition with mode 2 gives {1, 4, 8, 16, 32, 64} and a visible pause button.
void TestShareToolbar::offeredButtons_data()
{
    QTest::addColumn<bool>("composition");
    QTest::addColumn<bool>("join");
    QTest::addColumn<int>("mode");
    QTest::addColumn<QList<int>>("visible");
    QTest::addColumn<bool>("pause");
    // One bit per button: 1 more, 2 annotate, 4 participants, 8 share, 16 record, 32 camera, 64
    // microphone. The lists are ascending because offeredButtons() collects the shown types in
    // that order.
    const QList<int> all{1, 2, 4, 8, 16, 32, 64};
    const QList<int> noAnnotate{1, 4, 8, 16, 32, 64};
    for (bool composition : {true, false}) {
        const char *c = composition ? "composition" : "no composition";
        const QList<int> full = composition ? all : noAnnotate;
        QTest::addRow("%s, mode 0", c) << composition << false << 0 << full << true;
        QTest::addRow("%s, mode 1", c) << composition << false << 1 << full << false;
        QTest::addRow("%s, mode 2", c) << composition << false << 2 << noAnnotate << true;
        QTest::addRow("%s, mode 3", c) << composition << false << 3 << noAnnotate << false;
        QTest::addRow("%s, join", c) << composition << true << 0
                                     << (composition ? QList<int>{1, 2, 4, 8} : QList<int>{1, 4, 8}) << true;
        // Mode 3 acts on top of the join flag: annotate is gone here even with composition, and so
        // is the pause button.
        QTest::addRow("%s, join mode 3", c) << composition << true << 3 << QList<int>{1, 4, 8} << false;
    }
}

void TestShareToolbar::offeredButtons()
{
    QFETCH(bool, composition);
    QFETCH(bool, join);
    QFETCH(int, mode);
    QFETCH(QList<int>, visible);
    QFETCH(bool, pause);
    // Set before the constructor runs, so that the toolbar is built under the wanted flag.
    KyHDPIScaling::setWMCompositionEnable(composition);
    ShareToolbar toolbar(nullptr, QString(), join, mode, false);
    QCOMPARE(toolbar.isCompositionEnabled(), composition);
    QList<int> shown;
    for (int type : {1, 2, 4, 8, 16, 32, 64}) {
        // isHidden() and not isVisible(): this toolbar is never shown, so isVisible() would be
        // false for all its buttons. The lookup returns a button for a type that is not offered
        // too, just hidden.
        if (!toolbar.buttonForType(type)->isHidden())
            shown.append(type);
    }
    QCOMPARE(shown, visible);
    QCOMPARE(!toolbar.infoWidget()->pauseButton()->isHidden(), pause);
    // Only single type bits name a button.
    QVERIFY(!toolbar.buttonForType(5));
    // 128 is the raise-hand look, which the microphone's button takes on, and not a button of its
    // own; likewise 5 is the host look of the participants button.
    QVERIFY(!toolbar.buttonForType(128));
}

// No setter is called on either toolbar, so the looks can come only from the constructor:
// microphone and camera from the adaptor's state at that moment, recording from the last
// constructor argument.
void TestShareToolbar::firstLooksFollowTheAdaptor()
{
    PyxaSdkAdaptor *adaptor = PyxaSdkAdaptor::getInstance();
    adaptor->setMicMute(true, true);
    adaptor->stopCamera(0);
    {
        ShareToolbar toolbar(nullptr, QString(), false, 0, true);
        for (int type : {16, 32, 64}) {
            // Sub-state 1 is the second look of these three types: recording, camera closed,
            // microphone muted. The toolbar starts such a button in state 2 and, as the second
            // half shows, the others in state 0.
            QCOMPARE(toolbar.buttonForType(type)->subState(), 1);
            QCOMPARE(toolbar.buttonForType(type)->state(), 2);
        }
        QCOMPARE(toolbar.buttonForType(64)->shownTitle(), QStringLiteral("取消静音"));
        QCOMPARE(toolbar.buttonForType(32)->shownTitle(), QStringLiteral("开启摄像头"));
        QCOMPARE(toolbar.buttonForType(16)->shownTitle(), QStringLiteral("停止录制"));
    }
    // Changed after the first toolbar is gone, so the new looks are those of a fresh toolbar and
    // not an update of an old one.
    adaptor->setMicMute(false, true);
    adaptor->startCamera(false, 0);
    ShareToolbar toolbar(nullptr, QString(), false, 0, false);
    for (int type : {16, 32, 64}) {
        QCOMPARE(toolbar.buttonForType(type)->subState(), 0);
        QCOMPARE(toolbar.buttonForType(type)->state(), 0);
    }
    QCOMPARE(toolbar.buttonForType(64)->shownTitle(), QStringLiteral("静音"));
}

// The hand events are 128 plus the sub-state: 0 gives 128, 2 gives 130, 3 gives 131. Microphone
// and camera run the other way round: muted is sub-state 1 but reports 64, open is sub-state 0 and
// reports 65.
void TestShareToolbar::clicksReportEvents_data()
{
    QTest::addColumn<QString>("setup");
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("clicks");
    QTest::addColumn<QList<int>>("events");
    QTest::newRow("mic muted") << "mic muted" << 64 << 1 << QList<int>{64};
    QTest::newRow("mic open") << "mic open" << 64 << 1 << QList<int>{65};
    QTest::newRow("camera closed") << "camera closed" << 32 << 1 << QList<int>{32};
    QTest::newRow("camera open") << "camera open" << 32 << 1 << QList<int>{33};
    // The first click reports 128 and moves the sub-state from 0 to 2, so the second one asks to
    // lower the hand and reports 130. The button is looked up as 64, since the hand look sits on
    // the microphone's button.
    QTest::newRow("raise hand twice") << "hand down" << 64 << 2 << QList<int>{128, 130};
    QTest::newRow("end speaking") << "speaking" << 64 << 1 << QList<int>{131};
    QTest::newRow("record idle") << "record idle" << 16 << 1 << QList<int>{16};
    QTest::newRow("recording") << "recording" << 16 << 1 << QList<int>{17};
    QTest::newRow("annotate") << "" << 2 << 1 << QList<int>{2};
    QTest::newRow("participants") << "" << 4 << 1 << QList<int>{4};
    QTest::newRow("participants as host") << "host" << 4 << 1 << QList<int>{5};
    QTest::newRow("new share") << "" << 8 << 1 << QList<int>{8};
    QTest::newRow("disabled annotate") << "annotate disabled" << 2 << 1 << QList<int>{};
}

// The setup text picks one setter to call before the clicks; an empty text matches no branch and
// leaves the toolbar as built.
void TestShareToolbar::clicksReportEvents()
{
    QFETCH(QString, setup);
    QFETCH(int, type);
    QFETCH(int, clicks);
    QFETCH(QList<int>, events);
    ShareToolbar toolbar(nullptr, QString(), false, 0, false);
    FakeProvider provider;
    toolbar.setMeetingInfoProvider(&provider);
    if (setup == QLatin1String("mic muted") || setup == QLatin1String("mic open"))
        toolbar.setMicState(setup == QLatin1String("mic open"));
    else if (setup == QLatin1String("camera closed") || setup == QLatin1String("camera open"))
        toolbar.setCameraState(setup == QLatin1String("camera open"));
    else if (setup == QLatin1String("hand down"))
        toolbar.setHandUpState(0);
    else if (setup == QLatin1String("speaking"))
        toolbar.setHandUpState(3);
    else if (setup == QLatin1String("recording"))
        toolbar.setRecordState(true);
    else if (setup == QLatin1String("record idle"))
        toolbar.setRecordState(false);
    else if (setup == QLatin1String("host"))
        toolbar.updateParticipants(7, true);
    else if (setup == QLatin1String("annotate disabled"))
        toolbar.setButtonEnabled(2, false);
    toolbar.show();
    // Created after the setup and show(), so whatever those steps emit is not counted.
    QSignalSpy spy(&toolbar, &ShareToolbar::eventReport);
    for (int i = 0; i < clicks; ++i)
        clickButton(toolbar, type);
    QList<int> got = reported(spy);
    // Enter and leave reports depend on where the pointer happens to be, so they are taken out
    // here; autoHideCollapseAndExpand() checks them.
    got.removeAll(ShareEvent_PointerEntered);
    got.removeAll(ShareEvent_PointerLeft);
    QCOMPARE(got, events);
}

void TestShareToolbar::menuStripAndProvider()
{
    ShareToolbar toolbar(nullptr, QString(), false, 0, false);
    toolbar.show();
    QSignalSpy spy(&toolbar, &ShareToolbar::eventReport);
    for (int option : {9, 10, 11, 12}) {
        // Opening the menu must not report anything itself: the list compared after the loop holds
        // just the four options, whose numbers pass through unchanged as events.
        clickButton(toolbar, 1);
        QVERIFY(toolbar.moreWidget()->isVisible());
        toolbar.moreWidget()->findChild<QPushButton *>(QStringLiteral("button_%1").arg(option))->click();
        QVERIFY(!toolbar.moreWidget()->isVisible());
    }
    QCOMPARE(reported(spy), (QList<int>{9, 10, 11, 12}));

    // No provider: the pause button still answers, nothing crashes.
    ShareOperationButton *pause = toolbar.infoWidget()->pauseButton();
    // A press is enough, these buttons do not wait for the release. An accepted press also flips
    // the pause button, so the first reports 133 (pause) and the second 134 (resume); stop gives
    // 132.
    QTest::mousePress(pause, Qt::LeftButton);
    QTest::mousePress(pause, Qt::LeftButton);
    QTest::mousePress(toolbar.infoWidget()->stopButton(), Qt::LeftButton);
    QCOMPARE(reported(spy), (QList<int>{133, 134, 132}));

    // A minimised meeting window makes the pause button silent.
    FakeProvider provider;
    provider.iconic = true;
    toolbar.setMeetingInfoProvider(&provider);
    QTest::mousePress(pause, Qt::LeftButton);
    QVERIFY(reported(spy).isEmpty());
    // A refused press must not flip the button either, otherwise the next accepted one would
    // report 134 instead of the 133 expected below.
    QCOMPARE(pause->type(), ShareOperationButton::Pause);
    provider.iconic = false;
    QTest::mousePress(pause, Qt::LeftButton);
    QCOMPARE(reported(spy), (QList<int>{133}));
    QCOMPARE(toolbar.infoWidget()->meetingNumberLabelText(), QStringLiteral("您的屏幕共享已暂停"));
}

// Guards against one bus message being handled several times. The bar is shown four times in all;
// if each show added another subscription, a single publish would report more than once.
void TestShareToolbar::recordMenuChoiceOnceAfterShows()
{
    ShareToolbar toolbar(nullptr, QString(), false, 0, false);
    for (int i = 0; i < 3; ++i) {
        toolbar.show();
        toolbar.hide();
    }
    toolbar.show();
    QSignalSpy spy(&toolbar, &ShareToolbar::eventReport);
    const QByteArray event("sigSetupSharetoolbarRecordingSelectionMenuStates");
    // Type and flag together choose the event: local start 256, local stop 257, cloud start 16,
    // cloud stop 17.
    QuickApplication::publishEvent(event, Qt::AutoConnection, RecordingSelectionMenu::RecordingTypeLocal, true);
    QTRY_COMPARE_WITH_TIMEOUT(spy.count(), 1, kWaitMs);
    // Anything still queued would arrive with the next round.
    QuickApplication::publishEvent(event, Qt::AutoConnection, RecordingSelectionMenu::RecordingTypeCloud, false);
    QTRY_COMPARE_WITH_TIMEOUT(spy.count(), 2, kWaitMs);
    // The wait above ends the moment the count is 2; this lets a surplus delivery arrive before
    // the list is compared.
    QCoreApplication::processEvents();
    QCOMPARE(reported(spy), (QList<int>{256, 17}));
    QuickApplication::publishEvent(event, Qt::AutoConnection, RecordingSelectionMenu::RecordingTypeLocal, false);
    QuickApplication::publishEvent(event, Qt::AutoConnection, RecordingSelectionMenu::RecordingTypeCloud, true);
    // The count is 2 again and not 4, because reported() emptied the spy.
    QTRY_COMPARE_WITH_TIMEOUT(spy.count(), 2, kWaitMs);
    QCOMPARE(reported(spy), (QList<int>{257, 16}));
    // The record view's menu anchors on the record button, under the option row.
    const RecordLayoutInfo info = toolbar.recordLayoutInfo();
    QCOMPARE(info.shareToolbarAnchor, toolbar.buttonForType(16));
    // The option row is 56 pixels high and its offset is that of the container: with the container
    // at y 10 the anchor lies at y 66.
    QCOMPARE(info.anchorPoint, QPoint(0, 56 + toolbar.container()->y()));
}

void TestShareToolbar::autoHideCollapseAndExpand_data()
{
    QTest::addColumn<bool>("composition");
    QTest::newRow("composition") << true;
    QTest::newRow("no composition") << false;
}

// Walks the full cycle: entering stops the timer, leaving starts it, its timeout folds the bar,
// entering unfolds it. With composition the container slides up inside the window; without it the
// window shrinks to height 0 and the separate strip to 8.
void TestShareToolbar::autoHideCollapseAndExpand()
{
    QFETCH(bool, composition);
    KyHDPIScaling::setWMCompositionEnable(composition);
    ShareToolbar toolbar(nullptr, QString(), false, 0, false);
    FakeProvider provider;
    toolbar.setMeetingInfoProvider(&provider);
    toolbar.show();
    QSignalSpy spy(&toolbar, &ShareToolbar::eventReport);
    sendEnterLeave(&toolbar, QEvent::Enter);
    QVERIFY(!toolbar.autoHideTimer()->isActive());
    sendEnterLeave(&toolbar, QEvent::Leave);
    QCOMPARE(reported(spy), (QList<int>{258, 259}));
    QVERIFY(toolbar.autoHideTimer()->isActive());
    QCOMPARE(toolbar.autoHideTimer()->interval(), 5000);
    // Leaving only arms the timer; the bar stays open until it fires.
    QVERIFY(toolbar.isExpanded());
    QTRY_VERIFY_WITH_TIMEOUT(!toolbar.isExpanded(), kWaitMs);
    if (composition) {
        // Leaves the container's lowest 8 pixels in view: one 84 pixels high would stand at y -76.
        QCOMPARE(toolbar.container()->y(), 8 - toolbar.container()->height());
    } else {
        QCOMPARE(toolbar.height(), 0);
        QCOMPARE(toolbar.infoWidget()->height(), 8);
        QVERIFY(toolbar.infoWidget()->isVisible());
    }
    sendEnterLeave(&toolbar, QEvent::Enter);
    QCOMPARE(reported(spy), (QList<int>{258}));
    if (composition)
        QCOMPARE(toolbar.container()->y(), 10);
    QTRY_VERIFY_WITH_TIMEOUT(toolbar.isExpanded(), kWaitMs);
    // With composition the window holds all parts: 10 pixels above the container, 56 of options
    // and 28 of strip make 94. Without it the strip is a separate window and 56 remain.
    QCOMPARE(toolbar.height(), composition ? 94 : 56);
    QCOMPARE(toolbar.infoWidget()->height(), 28);
    // The collapse button folds the bar at once.
    toolbar.findChild<QPushButton *>(QStringLiteral("collapseBtn"))->pressed();
    // No leave was sent since the last enter, so the auto-hide timer is not what folds the bar
    // here.
    QTRY_VERIFY_WITH_TIMEOUT(!toolbar.isExpanded(), kWaitMs);
}

void TestShareToolbar::annotationKeepsTheBarCollapsed()
{
    ShareToolbar toolbar(nullptr, QString(), false, 0, false);
    FakeProvider provider;
    toolbar.setMeetingInfoProvider(&provider);
    toolbar.show();
    QVERIFY(toolbar.isExpanded());
    toolbar.setAnnotationActive(true);
    // Checked without waiting: switching annotation on folds the bar within the call and also
    // leaves no timer running.
    QVERIFY(!toolbar.isExpanded());
    QVERIFY(!toolbar.autoHideTimer()->isActive());
    // The strip's visible 8 pixels stay under the annotation: hovering them does not expand.
    moveOver(toolbar.infoWidget(), QPoint(toolbar.infoWidget()->width() / 2, toolbar.infoWidget()->height() - 2));
    QVERIFY(!toolbar.isExpanded());
    // Entering the bar itself still expands it.
    sendEnterLeave(&toolbar, QEvent::Enter);
    QVERIFY(toolbar.isExpanded());
    // Ending the annotation does not fold or unfold the bar by itself; it stays as the enter above
    // left it.
    toolbar.setAnnotationActive(false);
    QVERIFY(toolbar.isExpanded());
}

// The bubble's text is fetched from the provider while hovering, so one set after the first hover
// takes effect at the next move.
void TestShareToolbar::hoverBubbleShowsProviderTexts()
{
    ShareToolbar toolbar(nullptr, QString(), false, 0, false);
    toolbar.show();
    QLabel *network = toolbar.infoWidget()->networkIcon();
    QLabel *lock = toolbar.infoWidget()->securityIcon();
    // No provider yet: the bubble keeps its previous (empty) text and nothing crashes.
    moveOver(network, QPoint(5, 5));
    QVERIFY(toolbar.hintBubble()->isVisible());
    QVERIFY(toolbar.hintBubble()->text().isEmpty());

    FakeProvider provider;
    toolbar.setMeetingInfoProvider(&provider);
    moveOver(network, QPoint(5, 5));
    QCOMPARE(toolbar.hintBubble()->text(), QStringLiteral("网络连接正常"));
    // Under the icon and half its width to the left: an icon of 20 by 20 at (100, 50) on the
    // screen puts the bubble at (90, 70).
    QCOMPARE(toolbar.hintBubble()->pos(),
             network->mapToGlobal(QPoint(0, 0)) + QPoint(-network->width() / 2, network->height()));
    // Going straight from one icon to the other has to swap the text, with no leave in between.
    moveOver(lock, QPoint(5, 5));
    QCOMPARE(toolbar.hintBubble()->text(), QStringLiteral("已经使用 AES 加密"));
    // Elsewhere on the bar the bubble goes and the bar stays expanded.
    moveOver(toolbar.buttonForType(8), QPoint(5, 5));
    QVERIFY(!toolbar.hintBubble()->isVisible());
    QVERIFY(!toolbar.autoHideTimer()->isActive());
}

void TestShareToolbar::badgesAndPausedStrip()
{
    ShareToolbar toolbar(nullptr, QString(), false, 0, false);
    toolbar.show();
    const QLabel *badge = toolbar.waitingBadge();
    // The waiting badge counts up to 999 and turns to "999+" from 1000. The largest comes first,
    // so the same label also has to shrink again for "999" and "5".
    const QList<QPair<int, QString>> waiting{{1000, "999+"}, {999, "999"}, {5, "5"}};
    for (const auto &row : waiting) {
        toolbar.setWaitingRoomCount(row.first);
        QCOMPARE(badge->text(), row.second);
        QVERIFY(badge->isVisible());
        QCOMPARE(badge->height(), 14);
        // mapTo() brings the button's corner into the coordinates of the badge's parent, which
        // must be an ancestor of the button. A button at x 120 there puts the badge at 157.
        QCOMPARE(badge->x(), toolbar.buttonForType(4)->mapTo(badge->parentWidget(), QPoint(0, 0)).x() + 37);
    }
    toolbar.setWaitingRoomCount(0);
    QVERIFY(!badge->isVisible());

    ShareToolbarButton *more = toolbar.buttonForType(1);
    toolbar.setChatUnreadCount(99);
    QCOMPARE(more->reminder()->text(), QStringLiteral("99"));
    toolbar.setChatUnreadCount(100);
    // Unread chat messages give up at 100, far earlier than the waiting room's 1000, and the same
    // text goes to the button's reminder and the menu's badge.
    QCOMPARE(more->reminder()->text(), QStringLiteral("···"));
    QCOMPARE(toolbar.moreWidget()->badge()->text(), QStringLiteral("···"));
    toolbar.setChatUnreadCount(0);
    QVERIFY(!more->reminder()->isVisible());
    // The menu's badge is checked by its style and not by isVisible(): at 0 it loses its red
    // colour instead of being hidden.
    QVERIFY(!toolbar.moreWidget()->badge()->styleSheet().contains(QLatin1String("#EF3737")));

    // Stored before the pause, so the check after onShareResumed() can prove that the notice
    // replaced only the shown text and not the number.
    toolbar.setMeetingNumberText(QStringLiteral("会议号：123 456 789"));
    toolbar.onSharePaused();
    QCOMPARE(toolbar.infoWidget()->meetingNumberLabelText(), QStringLiteral("您的屏幕共享已暂停"));
    QCOMPARE(toolbar.infoWidget()->meetingInfoStyle(), QStringLiteral("background-color: #FFAD52;"));
    QCOMPARE(toolbar.infoWidget()->pauseButton()->type(), ShareOperationButton::Resume);
    toolbar.onShareResumed();
    QCOMPARE(toolbar.infoWidget()->meetingNumberLabelText(), QStringLiteral("会议号：123 456 789"));
    QCOMPARE(toolbar.infoWidget()->pauseButton()->type(), ShareOperationButton::Pause);
    // 1000 ms after a pause or resume the bar folds away.
    QTRY_VERIFY_WITH_TIMEOUT(!toolbar.isExpanded(), kWaitMs);

    toolbar.setNetworkLevel(2);
    QCOMPARE(toolbar.networkIconPath(), QStringLiteral(":/icons/contentbar_net_2.png"));
}

void TestShareToolbar::placementAndRects_data()
{
    QTest::addColumn<bool>("composition");
    QTest::newRow("composition") << true;
    QTest::newRow("no composition") << false;
}

// An unknown screen name means the primary screen for a new toolbar, but for setScreenName() it
// means leaving the bar where it is. A known name places it again.
void TestShareToolbar::placementAndRects()
{
    QFETCH(bool, composition);
    KyHDPIScaling::setWMCompositionEnable(composition);
    QScreen *primary = QGuiApplication::primaryScreen();
    ShareToolbar toolbar(nullptr, QStringLiteral("no such screen"), false, 0, false);
    toolbar.show();
    const QRect available = primary->availableGeometry();
    // Centred in the available area: 1920 pixels from x 0 and a bar of 600 give x 660.
    QCOMPARE(toolbar.x(), available.x() + (available.width() - toolbar.width()) / 2);
    // With composition the 10 pixels above the container are part of the window, so the window
    // starts at the very top; without it the window itself is moved down by 10.
    QCOMPARE(toolbar.y(), available.y() + (composition ? 0 : 10));
    const QPoint placed = toolbar.pos();
    // Moves the bar off its computed place; otherwise a call that does nothing and one that places
    // it again would look alike.
    toolbar.move(placed + QPoint(40, 40));
    toolbar.setScreenName(QStringLiteral("no such screen"));
    QCOMPARE(toolbar.pos(), placed + QPoint(40, 40));
    toolbar.setScreenName(primary->name());
    QCOMPARE(toolbar.pos(), placed);
    if (composition) {
        QCOMPARE(toolbar.toolbarRect(), toolbar.findChild<QWidget *>(QStringLiteral("contentWidget"))->geometry());
        QCOMPARE(toolbar.infoWidget()->window(), static_cast<QWidget *>(&toolbar));
    } else {
        // Covers the strip as well, 84 pixels in all, although the toolbar's own window is just 56
        // high.
        QCOMPARE(toolbar.toolbarRect(), QRect(0, 0, toolbar.width(), 56 + 28));
        // The strip is a window of its own, centred right under the bar.
        QVERIFY(toolbar.infoWidget()->isWindow());
        QCOMPARE(toolbar.infoWidget()->y(), toolbar.y() + toolbar.height());
    }
}

KY_TEST_MAIN(TestShareToolbar)
#include "tst_sharetoolbar.moc"
