// The meeting window's states and placement, built by the meeting kit's facade against the simulated SDK
// (offscreen): minimising (refused while sharing in dual-screen mode 3) and restoring, Escape back to normal size,
// the sizes and states announced through the window hooks and the floating title bar, fitting a screen smaller than
// the window, the information popup's hover rules, and a launch link that arrives during a meeting.

#include "closemeetingalert.h"
#include "imagebutton.h"
#include "infoshow.h"
#include "kyawakeevent.h"
#include "kycache.h"
#include "kycachekeys.h"
#include "kyeventbus.h"
#include "kyhookmanager.h"
#include "kymeetingcontroller.h"
#include "kymeetingdataprovider.h"
#include "kymeetingwindow.h"
#include "kytest.h"
#include "kytoast.h"
#include "kytoastdialog.h"
#include "meetingclock.h"
#include "meetingplacement.h"
#include "meetingwindow.h"
#include "meetingwindowfixture.h"
#include "pyxasdkadaptor.h"
#include "pyxasimcontrol.h"
#include "quickapplication.h"
#include "simsdkfixture.h"

#include <QApplication>
#include <QJsonDocument>
#include <QLabel>
#include <QLayout>
#include <QPointer>
#include <QScreen>
#include <QSignalSpy>
#include <QTimer>
#include <QToolButton>

#include <memory>

using namespace PyxaSDK;

namespace {
constexpr int kWaitMs = 10000;

// Records "sigMeetingwindowMin" as its "on_" slot receives it.
class MinimisedListener : public QObject
{
    Q_OBJECT

public:
    QList<bool> values;

public slots:
    void on_sigMeetingwindowMin(bool minimised) { values << minimised; }

protected:
    bool event(QEvent *event) override { return dispatchQuickEvent(this, event) || QObject::event(event); }
};

// Answers the next visible leave/join alert with `button` from inside its modal loop.
class AlertAnswerer : public QObject
{
public:
    explicit AlertAnswerer(int button) : m_button(button)
    {
        connect(&m_timer, &QTimer::timeout, this, [this] {
            for (QWidget *widget : QApplication::topLevelWidgets()) {
                auto *alert = qobject_cast<CloseMeetingAlert *>(widget);
                if (!alert)
                    alert = widget->findChild<CloseMeetingAlert *>();
                if (alert && alert->isVisible()) {
                    ++asked;
                    alert->btnClickAction(m_button);
                    return;
                }
            }
        });
        m_timer.start(20);
    }
    int asked = 0;

private:
    QTimer m_timer;
    int m_button;
};
} // namespace

class TestMeetingWindowState : public QObject, public MeetingWindowFixture
{
    Q_OBJECT

public:
    TestMeetingWindowState() : MeetingWindowFixture(kWaitMs) {}

private:
    int operationCount(const char *operation) const { return SimSdkFixture::count(m_control, operation); }

private slots:
    void initTestCase() { startSignedIn(); }

    void cleanup()
    {
        resetMeeting(Scenario::Kept);
        KyEventBus::instance()->removeStickyEvent(KyAwakeEvent::EventType);
    }

    // The minimise button while sharing in dual-screen mode 3 is refused with a toast; in the single-screen mode it
    // minimises and publishes "sigMeetingwindowMin" true. The dual-screen window's minimise (no click) acts only
    // while sharing. Restoring (UI event 24) publishes false.
    void minimiseRules_data()
    {
        QTest::addColumn<int>("displayMode");
        QTest::addColumn<int>("contentState");
        QTest::addColumn<bool>("click");
        QTest::addColumn<bool>("minimises");
        QTest::addColumn<bool>("refused");
        QTest::newRow("sharing, dual-screen mode 3") << 3 << 2 << true << false << true;
        QTest::newRow("sharing, single screen") << 4 << 2 << true << true << false;
        QTest::newRow("not sharing, button") << 4 << 0 << true << true << false;
        QTest::newRow("not sharing, dual-screen window") << 4 << 0 << false << false << false;
    }
    void minimiseRules()
    {
        QFETCH(int, displayMode);
        QFETCH(int, contentState);
        QFETCH(bool, click);
        QFETCH(bool, minimises);
        QFETCH(bool, refused);
        MinimisedListener listener;
        QuickApplication::connectUnsubscribeOnDestroyed(&listener);
        QuickApplication::subscibeEvent(&listener, QByteArrayLiteral("sigMeetingwindowMin"), -1);
        MeetingWindow *meeting = makeWindow();
        QVERIFY(meeting);
        meeting->show();
        // On screen first: the platform's first expose, arriving after the minimise on a slow machine, would show the
        // window again (a spontaneous show, as a restore is).
        QVERIFY(QTest::qWaitForWindowExposed(meeting));
        provider()->displayModeRef()->mode = displayMode;
        provider()->contentStateRef()->state = contentState;
        KyToast::instance()->removeToast();

        meeting->placement()->handleMinimized(click);
        KyToastDialog *toast = KyToast::instance()->currentToast();
        QCOMPARE(toast && toast->text() == QStringLiteral("共享过程中不能最小化窗口"), refused);
        if (minimises) {
            QTRY_VERIFY_WITH_TIMEOUT(meeting->isMinimized(), kWaitMs);
            QVERIFY(meeting->placement()->isMeetingWindowMin());
            QTRY_COMPARE_WITH_TIMEOUT(listener.values, QList<bool>{true}, kWaitMs);
            meeting->onUIEvent(24);
            QVERIFY(!meeting->placement()->isMeetingWindowMin());
            QTRY_COMPARE_WITH_TIMEOUT(listener.values, (QList<bool>{true, false}), kWaitMs);
        } else {
            QTest::qWait(200);
            QVERIFY(!meeting->isMinimized());
            QVERIFY(!meeting->placement()->isMeetingWindowMin());
            QVERIFY(listener.values.isEmpty());
        }
        provider()->displayModeRef()->mode = 4;
        provider()->contentStateRef()->state = 0;
    }

    // Escape in normal size does nothing; maximised, it returns to normal size and the maximise button's picture
    // becomes the maximise picture again.
    void escapeReturnsToNormalSize()
    {
        MeetingWindow *meeting = makeWindow();
        QVERIFY(meeting);
        meeting->show();
        auto *max = meeting->findChild<ImageButton *>(QStringLiteral("bt_max"));
        QVERIFY(max);
        meeting->placement()->handleShortcut();
        QTest::qWait(200);
        QVERIFY(!meeting->isMaximized());
        const QString normalIcon = max->icon();

        max->click();
        QTRY_VERIFY_WITH_TIMEOUT(meeting->isMaximized(), kWaitMs);
        QCOMPARE(max->icon(), QStringLiteral(":/res/meeting/ic_meeting_over.png"));
        meeting->placement()->handleShortcut();
        QTRY_VERIFY_WITH_TIMEOUT(!meeting->isMaximized(), kWaitMs);
        // Back to the icon it started with.
        QCOMPARE(max->icon(), normalIcon);
        QCOMPARE(max->icon(), QStringLiteral(":/res/meeting/title_max.png"));
    }

    // The window announces its state changes through the window hooks (maximise 3, normal 1) and its resizes as
    // sizes in native pixels.
    void stateChangesReachTheHooks()
    {
        MeetingWindow *meeting = makeWindow();
        QVERIFY(meeting);
        meeting->show();
        QList<int> commands;
        QList<QSize> sizes;
        KyHookManager *hooks = KyHookManager::instance();
        QMetaObject::Connection state = connect(hooks, &KyHookManager::meetingWindowStateWillChanged, this,
                                                [&](MeetingWindowChangedParam &p) { commands << p.showCommand; });
        QMetaObject::Connection size = connect(hooks, &KyHookManager::meetingWindowSizeWillChanged, this,
                                               [&](MeetingWindowChangedParam &p) { sizes << p.size; });
        meeting->showMaximized();
        meeting->showNormal();
        meeting->setFixedSize(700, 500);
        QTRY_VERIFY_WITH_TIMEOUT(sizes.contains(QSize(700, 500) * meeting->devicePixelRatioF()), kWaitMs);
        disconnect(state);
        disconnect(size);
        QCOMPARE(commands, (QList<int>{KyShowCommand::ShowMaximized, KyShowCommand::ShowNormal}));
        QCOMPARE(meeting->placement()->normalSize(), QSize(700, 500));
    }

    // With the tool bar not kept shown, a size of the whole screen floats the title bar over the video area; a
    // smaller size or the maximise command docks it again as the window's first row; a zero side is ignored.
    void announcedSizeFloatsTheTitleBar()
    {
        KyCache::instance()->set(false, KyCacheKeys::settingAlwaysShowToolbar());
        MeetingWindow *meeting = makeWindow();
        QVERIFY(meeting);
        meeting->show();
        QWidget *titleBar = meeting->findChild<QWidget *>(QStringLiteral("titlebar"));
        QVERIFY(titleBar);
        QScreen *screen = meeting->screen();
        const auto announce = [&](const QSize &size, int command) {
            MeetingWindowChangedParam param;
            param.sizeChanged = command < 0;
            param.size = size;
            param.showCommand = command;
            meeting->placement()->onMeetingWindowSizeStateChanged(param);
        };
        QWidget *bottomBar = meeting->findChild<QWidget *>(QStringLiteral("bottom_bar_holder"));
        QVERIFY(bottomBar);
        QWidget *callArea = meeting->findChild<QWidget *>(QStringLiteral("wgt_call"));
        QVERIFY(callArea);
        const auto docked = [&] { return meeting->layout()->indexOf(titleBar) == 0; };
        QVERIFY(docked());
        announce(screen->size() * screen->devicePixelRatio(), -1);
        QVERIFY(!docked());
        QCOMPARE(titleBar->width(), screen->size().width());
        // The bottom bar floats along, laid out for the coming size at the bottom of it.
        QVERIFY(bottomBar->parentWidget() != callArea);
        // It lies in the overlay above the window: its bottom read in the window's coordinates.
        QCOMPARE(meeting->mapFromGlobal(bottomBar->mapToGlobal(QPoint(0, bottomBar->height() - 1))).y(),
                 screen->size().height() - 1);
        QCOMPARE(bottomBar->width(), screen->size().width());
        announce(QSize(0, 400), -1);
        QVERIFY(!docked());
        announce(QSize(), KyShowCommand::ShowMaximized);
        QVERIFY(docked());
        announce(screen->size() * screen->devicePixelRatio(), -1);
        announce(QSize(800, 500), -1);
        QVERIFY(docked());
        KyCache::instance()->set(true, KyCacheKeys::settingAlwaysShowToolbar());
        announce(screen->size() * screen->devicePixelRatio(), -1);
        QVERIFY(docked());
        QCOMPARE(bottomBar->parentWidget(), callArea);
    }

    // A window larger than its screen's available area is fixed to that area 200 ms later, at its top-left corner;
    // once the screen reports a geometry the window fits, the fixed size is released.
    void largerThanTheScreenIsFitted()
    {
        MeetingWindow *meeting = makeWindow();
        QVERIFY(meeting);
        const QRect available = meeting->screen()->availableGeometry();
        meeting->setMinimumSize(0, 0);
        meeting->resize(available.width() + 200, available.height() + 100);
        meeting->show();
        meeting->placement()->onGeometryChanged();
        QTRY_VERIFY_WITH_TIMEOUT(meeting->placement()->isFittedToScreen(), kWaitMs);
        QCOMPARE(meeting->size(), available.size());
        QCOMPARE(meeting->maximumSize(), available.size());
        QCOMPARE(meeting->pos(), available.topLeft());
        meeting->placement()->onGeometryChanged();
        QVERIFY(!meeting->placement()->isFittedToScreen());
        QCOMPARE(meeting->maximumSize(), QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX));
    }

    // Hovering the information button opens the popup at once; leaving closes it 300 ms later unless the mouse went
    // onto the popup.
    void infoPopupFollowsTheHover()
    {
        MeetingWindow *meeting = makeWindow();
        QVERIFY(meeting);
        meeting->show();
        auto *button = meeting->findChild<QToolButton *>(QStringLiteral("bt_info_show"));
        QVERIFY(button);
        button->show();
        // Placed on its screen first: a move of the window closes the popup.
        QVERIFY(QTest::qWaitForWindowExposed(meeting));
        QTest::qWait(200);
        const auto send = [](QObject *target, QEvent::Type type) {
            QHoverEvent event(type, QPointF(1, 1), QPointF(0, 0));
            QCoreApplication::sendEvent(target, &event);
        };
        send(button, QEvent::HoverEnter);
        QPointer<InfoShow> popup = meeting->placement()->infoPopup();
        QVERIFY(popup && popup->isVisible());
        // The mouse moves from the button onto the popup.
        send(button, QEvent::HoverLeave);
        QCursor::setPos(popup->mapToGlobal(popup->rect().center()));
        QCoreApplication::processEvents();
        send(popup, QEvent::HoverEnter);
        QTest::qWait(600);
        QVERIFY(popup && popup->isVisible());

        // Off the popup (the cursor is elsewhere) and off the button: gone after the delay.
        QCursor::setPos(meeting->mapToGlobal(QPoint(meeting->width() - 2, meeting->height() - 2)));
        send(popup, QEvent::HoverLeave);
        QTRY_VERIFY_WITH_TIMEOUT(!popup, kWaitMs);
        QVERIFY(!meeting->placement()->infoPopup());
    }

    // In the waiting room the duration label stays empty while the count goes on.
    void durationIsEmptyInTheWaitingRoom()
    {
        MeetingWindow *meeting = makeWindow();
        QVERIFY(meeting);
        auto *label = meeting->findChild<QLabel *>(QStringLiteral("tv_meeting_time"));
        QVERIFY(label);
        // Connected, held in the waiting room; then admitted.
        KyCallStateInfo waiting;
        waiting.callState = 0;
        waiting.isOnHold = true;
        provider()->setCallStateInfo(waiting);
        meeting->durationClock()->onTimerEvent();
        QVERIFY(label->text().isEmpty());
        KyCallStateInfo admitted;
        admitted.callState = 0;
        provider()->setCallStateInfo(admitted);
        meeting->durationClock()->onTimerEvent();
        QCOMPARE(label->text(), QStringLiteral("00:02"));
    }

    // A join link during a meeting asks first; "leave" stops the camera, drops the call and calls the link's number.
    // The old call's end only reports the acceptance; the new call's end finishes the meeting.
    void launchLinkJoinsAnotherMeeting()
    {
        MeetingWindow *meeting = makeWindow();
        QVERIFY(meeting);
        meeting->show();
        connectCall();
        QVERIFY(m_control->sync(kWaitMs));
        m_control->clearCallLog();
        QSignalSpy accepted(m_facade.data(), &KyMeetingWindow::sigSchemeMeetingAccept);
        QSignalSpy finished(m_facade.data(), &KyMeetingWindow::sigMeetingFinished);
        AlertAnswerer answer(1);
        const std::unique_ptr<KyAwakeEvent> link(
            KyAwakeEvent::fromSchemeUrl(QStringLiteral("vantor://joinmeeting?number=9200009&displayName=Tess")));
        QVERIFY(link);
        KyEventBus::instance()->publish(link.get());
        QTRY_COMPARE_WITH_TIMEOUT(answer.asked, 1, kWaitMs);
        QTRY_COMPARE_WITH_TIMEOUT(accepted.count(), 1, kWaitMs);
        QVERIFY(m_control->sync(kWaitMs));
        QCOMPARE(operationCount("dropCall"), 1);
        // In this order: the camera stops, the old call goes, the new one is placed.
        QStringList order;
        for (const SimSdkFixture::Call &entry : SimSdkFixture::calls(m_control)) {
            if (entry.operation == QLatin1String("stopCamera") || entry.operation == QLatin1String("dropCall") ||
                entry.operation == QLatin1String("makeCall"))
                order << entry.operation;
        }
        QCOMPARE(order.mid(0, 3), (QStringList{"stopCamera", "dropCall", "makeCall"}));
        const QString call = QString::fromUtf8(
            QJsonDocument(SimSdkFixture::lastArguments(m_control, QStringLiteral("makeCall"))).toJson());
        QVERIFY2(call.contains(QStringLiteral("9200009")), qPrintable(call));
        // The link's number is no meeting of the service: that call ends and the meeting finishes with its reason.
        QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 1, kWaitMs);
        QCOMPARE(accepted.count(), 1);
        QCOMPARE(finished.at(0).at(0).toString(), QStringLiteral("SIG:420"));
    }

    // Only join links with a number reach the meeting: a bare activation or a link without number asks nothing.
    void otherLaunchLinksDoNothing_data()
    {
        QTest::addColumn<QString>("url");
        QTest::newRow("activation") << QStringLiteral("vantor://open");
        QTest::newRow("join without number") << QStringLiteral("vantor://joinmeeting?displayName=Tess");
    }
    void otherLaunchLinksDoNothing()
    {
        QFETCH(QString, url);
        MeetingWindow *meeting = makeWindow();
        QVERIFY(meeting);
        meeting->show();
        connectCall();
        QVERIFY(m_control->sync(kWaitMs));
        m_control->clearCallLog();
        AlertAnswerer answer(1);
        const std::unique_ptr<KyAwakeEvent> link(KyAwakeEvent::fromSchemeUrl(url));
        QVERIFY(link);
        KyEventBus::instance()->publish(link.get());
        QTest::qWait(300);
        QCOMPARE(answer.asked, 0);
        QVERIFY(m_control->sync(kWaitMs));
        QCOMPARE(operationCount("dropCall"), 0);
    }
};

KY_TEST_MAIN(TestMeetingWindowState)
#include "tst_meetingwindow_windowstate.moc"
