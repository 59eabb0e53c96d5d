// The meeting window built by the meeting kit through its facade, against the simulated SDK: what construction and
// destruction leave behind (title, resource pack, hooks, keep-awake request, host flags), the UI-event and data-changed
// codes it acts on, the layout exchange (its window name, the streams bound to cells, the hook blocking) and its named
// bus events. The adaptor and the SDK are one per process: initTestCase signs in once; each test makes its own facade.

#include "audiomodedialog.h"
#include "closemeetingalert.h"
#include "imeetingcontroller.h"
#include "kycache.h"
#include "kycachekeys.h"
#include "kycallstatepage.h"
#include "kyhookmanager.h"
#include "kymeetingcontroller.h"
#include "kymeetingdataprovider.h"
#include "kymeetingkitservices.h"
#include "kymeetingwindow.h"
#include "kytest.h"
#include "kytoast.h"
#include "kytoastdialog.h"
#include "kytoolbarbutton.h"
#include "kytoolbarcontroller.h"
#include "kyvideocontainerwidget.h"
#include "meetingcalllife.h"
#include "meetingclock.h"
#include "meetinglayoutcontrol.h"
#include "meetingplacement.h"
#include "meetingwindow.h"
#include "meetingwindowfixture.h"
#include "pyxasdkadaptor.h"
#include "pyxasimcontrol.h"
#include "quickapplication.h"
#include "recordmanager.h"
#include "simsdkfixture.h"
#include "uiconfig.h"

#include <QApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTimer>

using namespace PyxaSDK;

namespace {
constexpr int kWaitMs = 10000;
constexpr quint32 kDisplayRequired = 2;

// The keep-awake flags the window asked for, as the application would hold them.
quint32 &keepAwake()
{
    static quint32 flags = 0;
    return flags;
}

// Counts the named events it receives on its "on_" slot.
class BusListener : public QObject
{
    Q_OBJECT

public:
    int streamChanged = 0;
    bool lastValue = false;

public slots:
    void on_sigStreamChanged(bool changed)
    {
        ++streamChanged;
        lastValue = changed;
    }

protected:
    bool event(QEvent *event) override { return dispatchQuickEvent(this, event) || QObject::event(event); }
};
} // namespace

class TestMeetingWindow : public QObject, public MeetingWindowFixture
{
    Q_OBJECT

public:
    TestMeetingWindow() : MeetingWindowFixture(kWaitMs) {}

private:
    void makeFacade() { QVERIFY(makeWindow()); }

    void connectCall(int callMode = 0)
    {
        Dial how;
        how.callMode = callMode;
        MeetingWindowFixture::connectCall(how);
    }

    // Lets the hook manager's pending release run out, so each test starts unblocked.
    static void waitUnblocked() { QTRY_VERIFY_WITH_TIMEOUT(!KyHookManager::instance()->isBlocking(), kWaitMs); }

private slots:
    void initTestCase()
    {
        KyMeetingKitServices::setSystemRequiredFlagSetter([](quint32 flags, bool on) {
            if (on)
                keepAwake() |= flags;
            else
                keepAwake() &= ~flags;
        });
        startSignedIn();
    }

    void cleanup() { resetMeeting(Scenario::Kept); }

    // Built through the facade: the application's name as title, the kit's pack registered, hooks installed and the
    // display kept awake; gone one turn after closeWindow, with the host flags, the keep-awake request and the hooks
    // released.
    void constructionAndDestruction()
    {
        makeFacade();
        QPointer<MeetingWindow> meeting = window();
        QCOMPARE(meeting->windowTitle(), UIConfig::instance()->appName());
        QVERIFY(QFile::exists(QStringLiteral(":/res/meeting/meeting_net_4.png")));
        QVERIFY(QFile::exists(QStringLiteral(":/stylesheet/style_meeting.qss")));
        QVERIFY(keepAwake() & kDisplayRequired);
        QVERIFY(meeting->findChild<QWidget *>(QStringLiteral("video_holder")));
        QVERIFY(meeting->minimumWidth() >= 960 && meeting->minimumHeight() >= 628);
        // Local recording is off: the recording selection menu was never built.
        QVERIFY(m_control->sync(kWaitMs));
        QVERIFY(!RecordManager::instance()->isLocalRecordEnabled());
        QVERIFY(SimSdkFixture::logLines(m_control).filter(QStringLiteral("showRecordingSelectionMenu")).isEmpty());

        m_facade->closeWindow(KyMK::KyMeetingWindowCloseForm_FromHome);
        QTRY_VERIFY_WITH_TIMEOUT(!meeting, kWaitMs);
        QVERIFY(!m_adaptor->isMeetingHost());
        QVERIFY(!(keepAwake() & kDisplayRequired));
    }

    void uiEventsShowHideAndActivate()
    {
        makeFacade();
        MeetingWindow *meeting = window();
        meeting->onUIEvent(25);
        QVERIFY(meeting->isVisible());
        meeting->onUIEvent(26);
        QVERIFY(!meeting->isVisible());
        meeting->onUIEvent(25);
        meeting->onUIEvent(27);
        QVERIFY(meeting->isVisible());
        // Codes without an action change nothing.
        for (int code : {11, 19, 23, 99})
            meeting->onUIEvent(code);
        QVERIFY(meeting->isVisible());
    }

    void uiEventNineOffersRaisingTheHand()
    {
        makeFacade();
        KyToolBarController *bar = window()->toolBarController();
        window()->onUIEvent(9);
        QCOMPARE(bar->buttonTitle(0, 0, KyToolBarButton::KyToolBarButtonType_Mic), QStringLiteral("举手发言"));
    }

    // Data 22 wraps in a tool window, data 9 is one line in the notice bar; both over the notice bar.
    void warningToasts_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("toolWindow");
        QTest::newRow("cpu") << 22 << QStringLiteral("系统cpu占用过高，请检查其他应用使用情况") << true;
        QTest::newRow("speaker") << 9 << QStringLiteral("检测到系统已静音,您可能无法听到其他人的声音，建议调整音量")
                                 << false;
    }
    void warningToasts()
    {
        QFETCH(int, code);
        QFETCH(QString, text);
        QFETCH(bool, toolWindow);
        makeFacade();
        MeetingWindow *meeting = window();
        meeting->resize(960, 628);
        meeting->show();
        meeting->onDataChanged(code);
        KyToastDialog *toast = KyToast::instance()->currentToast();
        QVERIFY(toast);
        QCOMPARE(toast->text().remove(QLatin1Char('\n')), text);
        QCOMPARE(toast->parentWidget(), static_cast<QWidget *>(meeting->notifyWidget()));
        QCOMPARE(toast->windowType() == Qt::Tool, toolWindow);
        const QFontMetrics metrics(toast->textLabel()->font());
        if (toolWindow)
            QVERIFY(toast->width() <= 420);
        else
            QVERIFY(toast->width() >= metrics.horizontalAdvance(text) + 40 - 1);
    }

    // Reason 717 in an audio-only call mutes the camera, disables its button and shows the audio-mode notice; no
    // reason (or 717 in another call mode) changes nothing.
    void callModeChange_data()
    {
        QTest::addColumn<int>("callMode");
        QTest::addColumn<QString>("reason");
        QTest::addColumn<bool>("applied");
        QTest::newRow("717 audio only") << 1 << QStringLiteral("SIG::717") << true;
        QTest::newRow("717 video call") << 0 << QStringLiteral("SIG::717") << false;
        QTest::newRow("no reason") << 1 << QString() << false;
    }
    void callModeChange()
    {
        QFETCH(int, callMode);
        QFETCH(QString, reason);
        QFETCH(bool, applied);
        makeFacade();
        connectCall(callMode);
        provider()->setCallReason(0, callMode, reason);
        QVERIFY(m_control->sync(kWaitMs));
        m_control->clearCallLog();
        MeetingWindow *meeting = window();
        meeting->onUIEvent(10);
        QVERIFY(m_control->sync(kWaitMs));
        const QJsonObject mute = SimSdkFixture::lastArguments(m_control, QStringLiteral("setVideoMute"));
        KyToolBarController *bar = meeting->toolBarController();
        if (applied) {
            QCOMPARE(mute.value(QStringLiteral("mute")).toBool(), true);
            QVERIFY(!bar->isButtonEnabled(0, 0, KyToolBarButton::KyToolBarButtonType_Camera));
            QVERIFY(meeting->layoutControl()->audioModeDialog() &&
                    meeting->layoutControl()->audioModeDialog()->isVisible());
            QCOMPARE(meeting->layoutControl()->audioModeDialog()->mode(), 1);
        } else {
            QVERIFY(mute.isEmpty());
            QVERIFY(bar->isButtonEnabled(0, 0, KyToolBarButton::KyToolBarButtonType_Camera));
            QVERIFY(!meeting->layoutControl()->audioModeDialog());
        }
    }

    // The window's request carries its decimal native handle; before it, no non-empty id is the window's.
    void layoutRequestCarriesTheWindowHandle()
    {
        makeFacade();
        MeetingWindow *meeting = window();
        QVERIFY(!meeting->containsWindowId(QStringLiteral("1")));
        QVERIFY(!meeting->containsWindowId(QString::number(meeting->winId())));
        QVector<KyUnityLayoutRequest> requests;
        meeting->appendLayoutRequests(requests);
        QCOMPARE(requests.size(), 1);
        const QString name = QString::number(meeting->winId());
        QCOMPARE(QString::fromUtf8(requests.first().windowId), name);
        QVERIFY(meeting->containsWindowId(name));
        QVERIFY(!meeting->containsWindowId(name.toUpper() + QStringLiteral("0")));
        QVERIFY(!meeting->containsWindowId(QString()));
        // Made once: a second request keeps the same name.
        meeting->appendLayoutRequests(requests);
        QCOMPARE(meeting->layoutControl()->layoutWindowName(), name.toLatin1());
    }

    // A connected call's answer binds cells, publishes "sigStreamChanged" and keeps the hooks blocked until a second
    // after the container reported the layout finished.
    void layoutResponseBindsCellsAndBlocksHooks()
    {
        waitUnblocked();
        BusListener listener;
        QuickApplication::connectUnsubscribeOnDestroyed(&listener);
        QuickApplication::subscibeEvent(&listener, QByteArrayLiteral("sigStreamChanged"), -1);
        makeFacade();
        MeetingWindow *meeting = window();
        meeting->resize(960, 628);
        meeting->show();
        QSignalSpy finished(meeting->videoContainer(), &KyVideoContainerWidget::sigVideoLayoutFinished);
        // When the container first reported while blocked: the block lasts a second from then, however late this test
        // looks. Only that report counts; the layout reported again (after the show or a resize) does not prolong it.
        std::chrono::steady_clock::time_point firstFinished;
        const QMetaObject::Connection stamp =
            connect(meeting->videoContainer(), &KyVideoContainerWidget::sigVideoLayoutFinished, this, [&firstFinished] {
                if (firstFinished == std::chrono::steady_clock::time_point() && KyHookManager::instance()->isBlocking())
                    firstFinished = std::chrono::steady_clock::now();
            });
        const auto unstamp = qScopeGuard([stamp] { QObject::disconnect(stamp); });
        connectCall();
        m_control->advanceClock(3000);
        QTRY_VERIFY_WITH_TIMEOUT(meeting->videoContainer()->itemCount() >= 2, kWaitMs);
        QTRY_VERIFY_WITH_TIMEOUT(listener.streamChanged > 0, kWaitMs);
        QVERIFY(listener.lastValue);
        QTRY_VERIFY_WITH_TIMEOUT(!finished.isEmpty(), kWaitMs);
        QVERIFY(KyHookManager::instance()->isBlocking());
        QTRY_VERIFY_WITH_TIMEOUT(!KyHookManager::instance()->isBlocking(), kWaitMs);
        QVERIFY2(std::chrono::steady_clock::now() - firstFinished >= std::chrono::milliseconds(900),
                 qPrintable(QStringLiteral("%1 layout reports").arg(finished.count())));
        // The far end is the first stream of the answer.
        QVERIFY(!meeting->callLife()->getCallUri().isEmpty());
    }

    // A response dropped while the window is minimised leaves the hooks unblocked (nothing would unblock them).
    void responseDroppedWhileMinimisedLeavesHooksUnblocked()
    {
        waitUnblocked();
        makeFacade();
        MeetingWindow *meeting = window();
        meeting->placement()->setMeetingWindowMin(true);
        KyWindowStreams streams;
        streams.windowType = MeetingWindow::kWindowType;
        streams.streams.append(KyVideoStreamInfo());
        const int before = meeting->videoContainer()->itemCount();
        meeting->onLayoutResponse(streams);
        QVERIFY(!KyHookManager::instance()->isBlocking());
        QCOMPARE(meeting->videoContainer()->itemCount(), before);
    }

    // The SDK ends the connected call with a code and a reason.
    void disconnect(int code, const QString &reason, const QString &errorDesc = QString())
    {
        KyCallStateInfo info;
        info.callState = 1;
        info.sdkError = code;
        info.disconnectReason = reason.toStdString();
        info.errorDesc = errorDesc.toStdString();
        QVERIFY(m_control->post([info](IPyxaSDKCallbacks &cb) { cb.onCallStateChanged(info); }));
    }

    // One row per way a call can end: the text shown, how long the last picture stays before the meeting finishes,
    // and the end reason kept for a rejoin offer.
    void disconnectEndsTheMeeting_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("reason");
        QTest::addColumn<QString>("errorDesc");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("delayMs");
        QTest::addColumn<QString>("endReason");
        const QString none;
        const QString fallback = QStringLiteral("call_disconnected");
        QTest::newRow("server unreachable")
            << 1002 << none << none << QStringLiteral("无法连接服务器，请稍后重试") << 3000 << fallback;
        QTest::newRow("invalid number") << 1006 << none << none << QStringLiteral("无效的号码，请重新输入") << 3000
                                        << fallback;
        QTest::newRow("handled elsewhere")
            << 0 << QStringLiteral("SIG:491") << none << QStringLiteral("已在其他终端处理") << 3000 << fallback;
        // A positive code has no text of its own; the reason's entry in the error table is empty: no toast.
        QTest::newRow("handled elsewhere, positive code")
            << 7 << QStringLiteral("SIG:491") << none << none << 3000 << fallback;
        QTest::newRow("removed by the host")
            << 0 << QStringLiteral("SIG:422") << none << none << 3000 << QStringLiteral("SIG:422");
        QTest::newRow("normal hang-up, conference")
            << 0 << QStringLiteral("STATE:200") << none << none << 1000 << QStringLiteral("STATE:200");
        QTest::newRow("other reason, its own text") << 0 << QStringLiteral("SIG:486") << QStringLiteral("Busy here")
                                                    << QStringLiteral("Busy here") << 2000 << QStringLiteral("SIG:486");
        QTest::newRow("other reason, error table")
            << 0 << QStringLiteral("SIG:486") << none << QStringLiteral("对方忙") << 2000 << QStringLiteral("SIG:486");
        // A reason without a text of its own or in the error table still says why the meeting ended; the
        // wrong-password reason counts in its own spelling only.
        QTest::newRow("reason the error table lacks")
            << 0 << QStringLiteral("SIG:999") << none << QStringLiteral("会议连接已断开") << 2000
            << QStringLiteral("SIG:999");
        QTest::newRow("wrong-password word in other letter case")
            << 0 << QStringLiteral("invalidconfpasswd") << none << QStringLiteral("会议连接已断开") << 2000
            << QStringLiteral("invalidconfpasswd");
        QTest::newRow("no reason") << 0 << none << none << QStringLiteral("号码不正确") << 3000 << fallback;
    }

    void disconnectEndsTheMeeting()
    {
        QFETCH(int, code);
        QFETCH(QString, reason);
        QFETCH(QString, errorDesc);
        QFETCH(QString, text);
        QFETCH(int, delayMs);
        QFETCH(QString, endReason);
        makeFacade();
        connectCall();
        QCOMPARE(provider()->callInfo().numberType, QStringLiteral("CONFERENCE"));
        KyCache::instance()->set(QStringLiteral("stale"), KyCacheKeys::meetingResumeEndReason());
        KyToast::instance()->removeToast();
        QSignalSpy finished(m_facade.data(), &KyMeetingWindow::sigMeetingFinished);
        QElapsedTimer clock;
        clock.start();
        disconnect(code, reason, errorDesc);
        // The toast shows at once and goes before the meeting finishes.
        if (!text.isEmpty())
            QTRY_VERIFY_WITH_TIMEOUT(
                KyToast::instance()->currentToast() && KyToast::instance()->currentToast()->text() == text, kWaitMs);
        QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 1, kWaitMs);
        // Timers may fire a little early (coarse timers by up to 5 %), never much.
        QVERIFY2(clock.elapsed() >= delayMs * 9 / 10, qPrintable(QString::number(clock.elapsed())));
        QCOMPARE(finished.at(0).at(0).toString(), endReason);
        QCOMPARE(KyCache::instance()->getString(KyCacheKeys::meetingResumeEndReason()), endReason);
    }

    // A wrong password shows the password page half a second later (the lock-out page for 1010); the fourth such
    // disconnect finishes the meeting at once and no password page follows it.
    void passwordDisconnects()
    {
        const QString reason = QStringLiteral("InvalidConfPasswd");
        KyToast::instance()->removeToast();
        makeFacade();
        connectCall();
        QPointer<MeetingWindow> meeting = window();
        auto *pages = meeting->stateWidget()->findChild<QStackedWidget *>(QStringLiteral("stackedWidget"));
        auto *tips = meeting->stateWidget()->findChild<QLabel *>(QStringLiteral("tv_password_tips"));
        QVERIFY(pages && tips);
        QSignalSpy finished(m_facade.data(), &KyMeetingWindow::sigMeetingFinished);
        KyCallStatePage *page = meeting->stateWidget();
        const QString wrong = QStringLiteral("密码输入有误，请重新输入");
        const QString locked = QStringLiteral("密码输入错误次数过多，请1分钟后再试");
        const struct
        {
            int code;
            QString reason;
            QString tip;
        } prompts[] = {{1005, QString(), wrong}, {1010, QString(), locked}, {0, reason, wrong}};
        for (const auto &prompt : prompts) {
            page->setState(KyCallStatePage::Hidden);
            disconnect(prompt.code, prompt.reason);
            QTRY_VERIFY_WITH_TIMEOUT(!page->isHidden(), kWaitMs);
            QCOMPARE(pages->currentIndex(), int(KyCallStatePage::Password));
            QCOMPARE(tips->text(), prompt.tip);
        }
        // The password page says it all: no end toast (an empty black one) over the window.
        QVERIFY(!KyToast::instance()->currentToast());
        QCOMPARE(finished.count(), 0);
        page->setState(KyCallStatePage::Hidden);
        disconnect(1005, QString());
        QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 1, kWaitMs);
        QCOMPARE(finished.at(0).at(0).toString(), QStringLiteral("call_disconnected"));
        // Well past the page's delay: the finished meeting shows no password page.
        QTest::qWait(1000);
        QVERIFY(meeting);
        QVERIFY(page->isHidden());
    }

    // Leaving for a launched meeting: the old call's end only reports the acceptance, once; the next end finishes
    // the meeting as usual.
    void launchedMeetingConsumesOneDisconnect()
    {
        makeFacade();
        connectCall();
        QSignalSpy accepted(m_facade.data(), &KyMeetingWindow::sigSchemeMeetingAccept);
        QSignalSpy finished(m_facade.data(), &KyMeetingWindow::sigMeetingFinished);
        window()->callLife()->setSchemeAccept(true);
        disconnect(0, QStringLiteral("STATE:200"));
        QTRY_COMPARE_WITH_TIMEOUT(accepted.count(), 1, kWaitMs);
        disconnect(0, QStringLiteral("STATE:200"));
        QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 1, kWaitMs);
        QCOMPARE(accepted.count(), 1);
        QCOMPARE(finished.at(0).at(0).toString(), QStringLiteral("STATE:200"));
    }

    int operationCount(const char *operation) const
    {
        int count = 0;
        for (const PyxaSim::CallLogEntry &entry : m_control->callLog())
            count += entry.operation == operation ? 1 : 0;
        return count;
    }

    // The close button asks first; "leave" drops the call once, stores the normal end and finishes the meeting.
    void closeButtonLeavesTheMeeting()
    {
        makeFacade();
        connectCall();
        MeetingWindow *meeting = window();
        meeting->onUIEvent(25);
        QSignalSpy finished(m_facade.data(), &KyMeetingWindow::sigMeetingFinished);
        m_control->clearCallLog();
        // The alert runs modally: answer it from inside its own loop.
        QTimer answer;
        bool asked = false;
        connect(&answer, &QTimer::timeout, this, [&] {
            for (QWidget *widget : QApplication::topLevelWidgets()) {
                auto *alert = qobject_cast<CloseMeetingAlert *>(widget);
                if (!alert)
                    alert = widget->findChild<CloseMeetingAlert *>();
                if (alert && alert->isVisible()) {
                    asked = true;
                    answer.stop();
                    alert->btnClickAction(1);
                    return;
                }
            }
        });
        answer.start(20);
        meeting->findChild<QPushButton *>(QStringLiteral("bt_close"))->click();
        QVERIFY(asked);
        QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 1, kWaitMs);
        QCOMPARE(finished.at(0).at(0).toString(), QStringLiteral("STATE:200"));
        QVERIFY(m_control->sync(kWaitMs));
        QCOMPARE(operationCount("dropCall"), 1);
        QCOMPARE(operationCount("endMeeting"), 0);
    }

    // Going to sleep leaves the meeting once; waking up does nothing more.
    void sleepLeavesOnce()
    {
        makeFacade();
        connectCall();
        MeetingWindow *meeting = window();
        QSignalSpy finished(m_facade.data(), &KyMeetingWindow::sigMeetingFinished);
        m_control->clearCallLog();
        meeting->onDormancyStateChanged(true);
        meeting->onDormancyStateChanged(false);
        QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 1, kWaitMs);
        QVERIFY(m_control->sync(kWaitMs));
        QCOMPARE(operationCount("dropCall"), 1);
        QCOMPARE(finished.count(), 1);
    }

    void durationText_data()
    {
        QTest::addColumn<qint64>("seconds");
        QTest::addColumn<QString>("text");
        QTest::newRow("first second") << qint64(1) << QStringLiteral("00:01");
        QTest::newRow("last minute of the hour") << qint64(3599) << QStringLiteral("59:59");
        QTest::newRow("one hour") << qint64(3600) << QStringLiteral("01:00:00");
        QTest::newRow("a hundred hours") << qint64(360000) << QStringLiteral("100:00:00");
    }

    void durationText()
    {
        QFETCH(qint64, seconds);
        QFETCH(QString, text);
        QCOMPARE(MeetingClock::durationText(seconds), text);
    }

    // Each tick shows the duration; the resume time is rewritten on every 30th tick only.
    void durationClockWritesTheResumeTime()
    {
        makeFacade();
        MeetingWindow *meeting = window();
        auto *label = meeting->findChild<QLabel *>(QStringLiteral("tv_meeting_time"));
        QVERIFY(label);
        KyCache::instance()->set(qint64(1), KyCacheKeys::meetingResumeLastTime());
        for (int tick = 1; tick < 30; ++tick)
            meeting->durationClock()->onTimerEvent();
        QCOMPARE(label->text(), QStringLiteral("00:29"));
        QCOMPARE(KyCache::instance()->getInt64(KyCacheKeys::meetingResumeLastTime(), 0), qint64(1));
        const qint64 before = QDateTime::currentSecsSinceEpoch();
        meeting->durationClock()->onTimerEvent();
        QCOMPARE(label->text(), QStringLiteral("00:30"));
        QVERIFY(KyCache::instance()->getInt64(KyCacheKeys::meetingResumeLastTime(), 0) >= before);
    }

    // A named bus event reaches its "on_" slot; once the window is gone the same event reaches nobody.
    void busEventsReachTheWindowWhileItLives()
    {
        makeFacade();
        QPointer<MeetingWindow> meeting = window();
        BusEventLog delivered(meeting);
        QuickApplication::publishEvent(QByteArrayLiteral("sigIMUnreadCountDidChanged"), Qt::AutoConnection, 3);
        QTRY_VERIFY_WITH_TIMEOUT(delivered.names.contains("sigIMUnreadCountDidChanged"), kWaitMs);
        m_facade->closeWindow(KyMK::KyMeetingWindowCloseForm_FromHome);
        QTRY_VERIFY_WITH_TIMEOUT(!meeting, kWaitMs);
        QuickApplication::publishEvent(QByteArrayLiteral("sigIMUnreadCountDidChanged"), Qt::AutoConnection, 4);
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
    }
};

KY_TEST_MAIN(TestMeetingWindow)
#include "tst_meetingwindow.moc"
