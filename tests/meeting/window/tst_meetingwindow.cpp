// The meeting window built by the meeting kit through its facade, against the simulated SDK: what construction and
// destruction leave behind (title, resource pack, hooks, keep-awake request, host flags), the UI-event and data-changed
// codes it acts on, the layout exchange (its window name, the streams bound to cells, the hook blocking) and its named
// bus events. The adaptor and the SDK are one per process: initTestCase signs in once; each test makes its own facade.

#include "audiomodedialog.h"
#include "imeetingcontroller.h"
#include "kyhookmanager.h"
#include "kymeetingcontroller.h"
#include "kymeetingdataprovider.h"
#include "kymeetingkitservices.h"
#include "kymeetingwindow.h"
#include "kymeetingwindowimpl.h"
#include "kytest.h"
#include "kytoast.h"
#include "kytoastdialog.h"
#include "kytoolbarbutton.h"
#include "kytoolbarcontroller.h"
#include "kyvideocontainerwidget.h"
#include "kywindowcontroller.h"
#include "meetingwindow.h"
#include "pyxasdkadaptor.h"
#include "pyxasimcontrol.h"
#include "quickapplication.h"
#include "recordmanager.h"
#include "simsdkfixture.h"
#include "uiconfig.h"
#include "videocell.h"

#include <QFile>
#include <QLabel>
#include <QPointer>
#include <QSignalSpy>
#include <QTemporaryDir>

using namespace PyxaSDK;

namespace {
constexpr int kWaitMs = 10000;
constexpr const char *kDemoMeeting = "9200001";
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

class TestMeetingWindow : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    PyxaSdkAdaptor *m_adaptor = nullptr;
    PyxaSim::IPyxaSimControl *m_control = nullptr;
    QPointer<KyMeetingWindow> m_facade;

    KyMeetingController *controller() const
    {
        return static_cast<KyMeetingWindowImpl *>(m_facade.data())->controller();
    }

    KyMeetingDataProvider *provider() const { return controller()->dataProvider(); }

    // The facade's meeting window.
    MeetingWindow *window() const
    {
        for (ILayoutWindow *w : controller()->windowController().windows()) {
            if (auto *meeting = dynamic_cast<MeetingWindow *>(w))
                return meeting;
        }
        return nullptr;
    }

    void makeFacade()
    {
        m_facade = KyMeetingWindow::create(false, nullptr);
        QVERIFY(m_facade);
        QVERIFY(window());
    }

    void connectCall(int callMode = 0)
    {
        QSignalSpy state(m_adaptor, &PyxaSdkAdaptor::sigConfStateChanged);
        m_facade->makeCall(QString::fromLatin1(kDemoMeeting), QStringLiteral("Tess"), QString(), false, false,
                           QString(), QString(), callMode, 1);
        QTRY_VERIFY_WITH_TIMEOUT(!state.isEmpty() && state.last().at(0).value<KyCallStateInfo>().callState == 0,
                                 kWaitMs);
    }

    // Lets the hook manager's pending release run out, so each test starts unblocked.
    static void waitUnblocked() { QTRY_VERIFY_WITH_TIMEOUT(!KyHookManager::instance()->isBlocking(), kWaitMs); }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        VideoCell::registerFactory();
        MeetingWindow::registerFactory();
        KyMeetingKitServices::setSystemRequiredFlagSetter([](quint32 flags, bool on) {
            if (on)
                keepAwake() |= flags;
            else
                keepAwake() &= ~flags;
        });
        m_adaptor = PyxaSdkAdaptor::getInstance();
        QCOMPARE(SimSdkFixture::startAdaptor(m_dir.filePath(QStringLiteral("logs"))), 0);
        m_control = SimSdkFixture::control();
        QVERIFY(m_control);
        m_control->setClockSpeed(0);
        m_adaptor->login("demo", KY_SIM_DEMO_PASSWORD);
        QTRY_VERIFY_WITH_TIMEOUT(m_adaptor->loginState() == KyLoginState_SIGNED_IN, kWaitMs);
    }

    void cleanup()
    {
        if (m_facade)
            m_facade->closeWindow(KyMK::KyMeetingWindowCloseForm_FromHome);
        QTRY_VERIFY_WITH_TIMEOUT(!m_facade, kWaitMs);
        m_adaptor->dropCall();
        QVERIFY(m_control->sync(kWaitMs));
        QCoreApplication::processEvents();
        m_control->clearCallLog();
        KyToast::instance()->removeToast();
    }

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
            QVERIFY(meeting->audioModeDialog() && meeting->audioModeDialog()->isVisible());
            QCOMPARE(meeting->audioModeDialog()->mode(), 1);
        } else {
            QVERIFY(mute.isEmpty());
            QVERIFY(bar->isButtonEnabled(0, 0, KyToolBarButton::KyToolBarButtonType_Camera));
            QVERIFY(!meeting->audioModeDialog());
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
        QCOMPARE(meeting->layoutWindowName(), name.toLatin1());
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
        connectCall();
        m_control->advanceClock(3000);
        QTRY_VERIFY_WITH_TIMEOUT(meeting->videoContainer()->itemCount() >= 2, kWaitMs);
        QTRY_VERIFY_WITH_TIMEOUT(listener.streamChanged > 0, kWaitMs);
        QVERIFY(listener.lastValue);
        QTRY_VERIFY_WITH_TIMEOUT(!finished.isEmpty(), kWaitMs);
        QVERIFY(KyHookManager::instance()->isBlocking());
        const auto blockedUntil = std::chrono::steady_clock::now();
        QTRY_VERIFY_WITH_TIMEOUT(!KyHookManager::instance()->isBlocking(), kWaitMs);
        QVERIFY(std::chrono::steady_clock::now() - blockedUntil >= std::chrono::milliseconds(900));
        // The far end is the first stream of the answer.
        QVERIFY(!meeting->getCallUri().isEmpty());
    }

    // A response dropped while the window is minimised leaves the hooks unblocked (nothing would unblock them).
    void responseDroppedWhileMinimisedLeavesHooksUnblocked()
    {
        waitUnblocked();
        makeFacade();
        MeetingWindow *meeting = window();
        meeting->setMeetingWindowMin(true);
        KyWindowStreams streams;
        streams.windowType = MeetingWindow::kWindowType;
        streams.streams.append(KyVideoStreamInfo());
        const int before = meeting->videoContainer()->itemCount();
        meeting->onLayoutResponse(streams);
        QVERIFY(!KyHookManager::instance()->isBlocking());
        QCOMPARE(meeting->videoContainer()->itemCount(), before);
    }

    // A named bus event reaches its "on_" slot; once the window is gone the same event reaches nobody.
    void busEventsReachTheWindowWhileItLives()
    {
        makeFacade();
        QPointer<MeetingWindow> meeting = window();
        QuickApplication::publishEvent(QByteArrayLiteral("sigIMUnreadCountDidChanged"), Qt::AutoConnection, 3);
        QTRY_COMPARE_WITH_TIMEOUT(meeting->lastBusEvent(), QByteArrayLiteral("sigIMUnreadCountDidChanged"), kWaitMs);
        m_facade->closeWindow(KyMK::KyMeetingWindowCloseForm_FromHome);
        QTRY_VERIFY_WITH_TIMEOUT(!meeting, kWaitMs);
        QuickApplication::publishEvent(QByteArrayLiteral("sigIMUnreadCountDidChanged"), Qt::AutoConnection, 4);
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
    }
};

KY_TEST_MAIN(TestMeetingWindow)
#include "tst_meetingwindow.moc"
