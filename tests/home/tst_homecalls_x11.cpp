// The home window's meetings against the simulated SDK (demo account, real cache, real meeting windows on an X
// server): what each entry point hands to makeCall, the share-screen start and its cancel, incoming calls and
// invitations by the user's do-not-disturb switches, the launch-URL join, the meeting's end by the service's reasons
// with the echo-canceller dump, and the resume of a meeting that dropped shortly before.

#include "apppaths.h"
#include "avdefaultguidedialog.h"
#include "comperewindow.h"
#include "h5manager.h"
#include "homesimkit.h"
#include "homewidget.h"
#include "hostmeetingpage.h"
#include "invitedcallingdialog.h"
#include "joinmeetingpage.h"
#include "kyawakeevent.h"
#include "kycache.h"
#include "kycachekeys.h"
#include "kyclientschemes.h"
#include "kydialog.h"
#include "kyeventbus.h"
#include "kyrejoinconfdialog.h"
#include "kysqlcipherdriver.h"
#include "kystatisticsmanager.h"
#include "kytest.h"
#include "kytoast.h"
#include "kytoastdialog.h"
#include "kywebenginestartup.h"
#include "meetingwindow.h"
#include "modalrunner.h"
#include "pyxasdkadaptor.h"
#include "simsdkfixture.h"
#include "videocell.h"

#include <QCheckBox>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTemporaryDir>

#include <memory>

namespace {
constexpr int kWaitMs = 20000;
constexpr char kOwnRoom[] = "9100001";
constexpr char kOwnPassword[] = "246810";
constexpr qint64 kDemoUserId = 10001;

// Meetings that end by themselves one simulated second after the connect, with the service's reasons; calls and
// invitations far apart on the simulated clock, which only the incoming-call test advances.
const char *kScenario = R"({
  "deviceConfig": {"callRecovery": true, "noDisturbInCall": false, "noDisturbInHosting": true},
  "meetings": [
    {"number": "9100001", "password": "", "topic": "Own room", "host": "demo", "participants": []},
    {"number": "9200001", "password": "", "topic": "Weekly", "host": "demo",
     "participants": [{"displayName": "Alice", "joinAfterMs": 0}]},
    {"number": "9300001", "password": "", "topic": "Caller's", "host": "alice", "participants": []},
    {"number": "9400001", "endAfterMs": 1000, "endReason": "{\"errorCode\": 8002}", "participants": []},
    {"number": "9400002", "endAfterMs": 1000, "endReason": "SIG:422", "participants": []},
    {"number": "9400003", "endAfterMs": 1000, "endReason": "STATE:200", "participants": []},
    {"number": "100188", "endAfterMs": 1000, "endReason": "STATE:200", "participants": []}
  ],
  "incomingCalls": [{"callerName": "Alice", "number": "9300001", "afterMs": 1000000},
                    {"callerName": "Bob", "number": "9300001", "afterMs": 2000000}],
  "invitations": [{"kind": "meeting", "callerName": "Carol", "number": "9300001", "afterMs": 3000000},
                  {"kind": "meeting", "callerName": "Dave", "number": "9400003", "afterMs": 4000000}]
})";

void registerSchemes()
{
    KyClientSchemes::registerSchemes();
    KyWebEngineStartup::deferGraphics();
}
Q_CONSTRUCTOR_FUNCTION(registerSchemes)

bool meetingWindowShown()
{
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (qobject_cast<MeetingWindow *>(w) && w->isVisible())
            return true;
    }
    return false;
}

// The home window's own host console is on screen.
bool ownConsoleShown()
{
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (qobject_cast<CompereWindow *>(w) && w->objectName() == QLatin1String("home_compereWindow"))
            return w->isVisible();
    }
    return false;
}

QString text(const QJsonObject &args, const char *key)
{
    return args.value(QLatin1String(key)).toString();
}

bool flag(const QJsonObject &args, const char *key)
{
    return args.value(QLatin1String(key)).toBool();
}
} // namespace

class TestHomeCallsX11 : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    PyxaSdkAdaptor *m_adaptor = nullptr;
    PyxaSim::IPyxaSimControl *m_control = nullptr;
    std::unique_ptr<HomeWidget> m_home;

    int calls(const char *operation) const { return SimSdkFixture::count(m_control, QLatin1String(operation)); }
    QJsonObject last(const char *operation) const
    {
        return SimSdkFixture::lastArguments(m_control, QLatin1String(operation));
    }
    int joinReports() const
    {
        int count = 0;
        for (const QJsonObject &args : SimSdkFixture::arguments(m_control, QStringLiteral("eventReport")))
            count += text(args, "name") == QLatin1String("callIn") ? 1 : 0;
        return count;
    }

    // Hangs up whatever runs and waits until the window is back without a facade.
    bool finishMeeting()
    {
        if (m_home->meetingFacade())
            m_adaptor->dropCall();
        return QTest::qWaitFor([this] { return !m_home->meetingFacade() && m_home->isVisible(); }, kWaitMs);
    }

    // The simulated clock at sign-in (it stands still since), when the scenario's calls were scheduled.
    int64_t m_signInClock = 0;

    void advanceTo(int64_t sinceSignInMs)
    {
        m_control->advanceClock(m_signInClock + sinceSignInMs - m_control->clockMs());
    }

    // The own room with a password of its own, however often the window asks for it.
    void ownRoomWithPassword()
    {
        m_control->scriptAnswer("getMeetingRoomConfig", [](PyxaSDK::IPyxaSDKCallbacks &cb) {
            PyxaSDK::KyCloudMeetingRoomResult room;
            room.meetingNumber = kOwnRoom;
            room.password = kOwnPassword;
            room.displayName = "Demo User's Room";
            cb.onMeetingRoomConfigResult(room);
        });
    }

    // The number of the call connected now (empty when none), as the adaptor reports the call states.
    QString m_connected;

    bool connected(const char *number) const
    {
        return QTest::qWaitFor([this, number] { return m_connected == QLatin1String(number); }, kWaitMs);
    }

    void setJoinDefaults(bool cameraMuted, bool micMuted)
    {
        KyCache::instance()->set(cameraMuted, KyCacheKeys::settingCameraMuteDefault());
        KyCache::instance()->set(micMuted, KyCacheKeys::settingMicMuteDefault());
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        KyCache::instance()->set(true, KyCacheKeys::privacyDisplayed());
        KyCache::instance()->set(true, KyCacheKeys::settingCameraMicSettingDisplayed());
        KySqlCipherDriver::registerDriver();
        VideoCell::registerFactory();
        MeetingWindow::registerFactory();
        m_adaptor = PyxaSdkAdaptor::getInstance();
        connect(m_adaptor, &PyxaSdkAdaptor::sigConfStateChanged, this,
                [this](const PyxaSdkAdaptor::KyCallStateInfo &info) {
                    if (info.callState == 0)
                        m_connected = QString::fromUtf8(info.number.c_str());
                    else if (info.callState == 1)
                        m_connected.clear();
                });
        QCOMPARE(SimSdkFixture::startAdaptor(m_dir.filePath(QStringLiteral("logs"))), 0);
        m_control = SimSdkFixture::control();
        QVERIFY(m_control);
        std::string error;
        QVERIFY2(m_control->loadScenario(kScenario, &error), error.c_str());
        m_control->setClockSpeed(0);
        m_adaptor->login("demo", KY_SIM_DEMO_PASSWORD);
        QTRY_COMPARE_WITH_TIMEOUT(m_adaptor->loginState(), PyxaSDK::KyLoginState_SIGNED_IN, kWaitMs);
        // The scenario's switches arrive with the sign-in.
        QTRY_VERIFY_WITH_TIMEOUT(m_adaptor->getDeviceConfig().callRecovery, kWaitMs);
        QVERIFY(m_adaptor->getDeviceConfig().noDisturbInHosting);
        QVERIFY(!m_adaptor->getDeviceConfig().noDisturbInCall);
        // The own room with a password of its own.
        m_signInClock = m_control->clockMs();
        QSignalSpy rooms(m_adaptor, &PyxaSdkAdaptor::sigMeetingRoomConfig);
        ownRoomWithPassword();
        m_adaptor->getMeetingRoomConfig();
        QVERIFY(rooms.wait(kWaitMs));
        QCOMPARE(m_adaptor->ownRoomPassword(), QLatin1String(kOwnPassword));
        H5Manager::getInstance()->init();
    }

    void init()
    {
        setJoinDefaults(false, false);
        // Nothing to resume unless a test says so; the guide was seen.
        KyCache::instance()->set(QStringLiteral("nobody"), KyCacheKeys::meetingResumeAccount());
        KyCache::instance()->set(true, KyCacheKeys::settingCameraMicGuideDisplayed());
        m_control->clearScripts();
        ownRoomWithPassword();
        m_control->clearCallLog();
        m_connected.clear();
        m_home = std::make_unique<HomeWidget>(nullptr);
        m_home->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_home.get()));
        // The window's own resume check 1000 ms after construction has run, so a test's keys are its own.
        QTRY_VERIFY_WITH_TIMEOUT(
            !SimSdkFixture::logLines(m_control).filter(QStringLiteral("HomeWidget::_meetingResume")).isEmpty(),
            kWaitMs);
        m_control->clearCallLog();
    }

    void cleanup()
    {
        if (m_home && m_home->meetingFacade())
            QVERIFY(finishMeeting());
        m_home.reset();
        QCoreApplication::processEvents();
    }

    // Each entry point's makeCall: the own room's number (or exactly "uid=" with the own id) sends the own
    // password, any other number the entry's own password, with the join page's camera and microphone options.
    void entryPointsPlaceTheirCalls_data()
    {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("givenPassword");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("scheduleId");
        QTest::addColumn<QString>("liveId");

        const QString own = QLatin1String(kOwnPassword);
        QTest::newRow("join own room") << "join" << kOwnRoom << "" << own << ""
                                       << "";
        QTest::newRow("join other number") << "join"
                                           << "9200001"
                                           << ""
                                           << ""
                                           << "sch-1"
                                           << "";
        QTest::newRow("start own room") << "start" << kOwnRoom << "" << own << ""
                                        << "";
        QTest::newRow("start other number") << "start"
                                            << "9200001"
                                            << ""
                                            << ""
                                            << ""
                                            << "";
        QTest::newRow("address book own uid") << "address"
                                              << "uid=10001"
                                              << "pw-x" << own << ""
                                              << "";
        QTest::newRow("address book uid inside a number") << "address"
                                                          << "5555uid=10001"
                                                          << "pw-x"
                                                          << "pw-x"
                                                          << ""
                                                          << "";
        QTest::newRow("address book other user's uid") << "address"
                                                       << "uid=10002"
                                                       << "pw-x"
                                                       << "pw-x"
                                                       << ""
                                                       << "";
        QTest::newRow("address book meeting") << "address"
                                              << "9200001"
                                              << "pw-x"
                                              << "pw-x"
                                              << "sch-2"
                                              << "";
        QTest::newRow("my meetings") << "mine"
                                     << "9200001"
                                     << ""
                                     << ""
                                     << "sch-3"
                                     << "";
        QTest::newRow("my live") << "live"
                                 << "9200001"
                                 << ""
                                 << ""
                                 << ""
                                 << "live-1";
    }

    void entryPointsPlaceTheirCalls()
    {
        QFETCH(QString, entry);
        QFETCH(QString, number);
        QFETCH(QString, givenPassword);
        QFETCH(QString, password);
        QFETCH(QString, scheduleId);
        QFETCH(QString, liveId);
        QCOMPARE(m_adaptor->userId(), kDemoUserId);

        // The camera off by the join page's option; the microphone on.
        m_home->joinPage()->form()->cb_camera->setChecked(true);
        m_home->joinPage()->form()->cb_mic->setChecked(false);
        const QString startMs = QString::number(QDateTime(QDate(2026, 3, 2), QTime(9, 5)).toMSecsSinceEpoch());
        if (entry == QLatin1String("join"))
            m_home->onStartScheduleMeeting(number, scheduleId);
        else if (entry == QLatin1String("start"))
            m_home->onStartMeeting(number);
        else if (entry == QLatin1String("address"))
            m_home->onAddressMeeting(number, scheduleId, givenPassword, startMs);
        else if (entry == QLatin1String("mine"))
            m_home->onStartMyMeeting(number, scheduleId, startMs);
        else
            m_home->onStartMeetingFromMyLive(number, liveId, QStringLiteral("https://live.sim.invalid/manage"));

        QTRY_COMPARE_WITH_TIMEOUT(calls("makeCall"), 1, kWaitMs);
        const QJsonObject call = last("makeCall");
        QCOMPARE(text(call, "number"), number);
        QCOMPARE(text(call, "password"), password);
        QCOMPARE(text(call, "displayName"), QStringLiteral("Demo User"));
        QCOMPARE(text(call, "scheduleId"), scheduleId);
        QCOMPARE(text(call, "liveId"), liveId);
        QVERIFY(flag(call, "videoMute"));
        QVERIFY(!flag(call, "audioMute"));
        QCOMPARE(call.value(QStringLiteral("mode")).toInt(), 0);
        QVERIFY(!m_home->isVisible());
        QVERIFY(finishMeeting());
        m_home->joinPage()->form()->cb_camera->setChecked(false);
    }

    // A share-screen start places a content-only call with the meeting window hidden and shows it 1500 ms later; a
    // cancel within that time ends the meeting instead, and the meeting window never shows.
    void shareScreenStartAndCancel()
    {
        m_home->onStartShareScreenMeeting(QStringLiteral("9200001"), MeetingStartShare);
        QTRY_COMPARE_WITH_TIMEOUT(calls("makeCall"), 1, kWaitMs);
        const QJsonObject share = last("makeCall");
        QCOMPARE(share.value(QStringLiteral("mode")).toInt(), 6);
        QVERIFY(flag(share, "audioMute"));
        QVERIFY(m_home->meetingFacade());
        QVERIFY(!meetingWindowShown());
        QTRY_VERIFY_WITH_TIMEOUT(meetingWindowShown(), kWaitMs);
        QVERIFY(!m_home->isVisible());
        QVERIFY(finishMeeting());

        m_control->clearCallLog();
        m_home->onStartShareScreenMeeting(QStringLiteral("9200001"), MeetingStartShare);
        m_home->onStartShareScreenMeeting(QStringLiteral("9200001"), MeetingStartRefused);
        QTRY_COMPARE_WITH_TIMEOUT(calls("makeCall"), 1, kWaitMs);
        QTRY_VERIFY_WITH_TIMEOUT(!m_home->meetingFacade(), kWaitMs);
        QVERIFY(m_home->isVisible());
        QVERIFY(!meetingWindowShown());
    }

    // Incoming calls and invitations from the scenario, by the user's switches: refused while hosting, handed to
    // the running meeting with the cached defaults, an invitation ignored during a meeting and joined without one.
    void incomingCallsAndInvitations()
    {
        // The own host console shows: the first caller is refused and no facade is made.
        m_home->onCompereStart(QStringLiteral("sch 1&x=y"), QStringLiteral("9100001"), QStringLiteral("Demo"));
        QTRY_COMPARE_WITH_TIMEOUT(calls("getHostMeetingUrl"), 1, kWaitMs);
        QTRY_VERIFY_WITH_TIMEOUT(ownConsoleShown(), kWaitMs);
        advanceTo(1000000);
        QTRY_COMPARE_WITH_TIMEOUT(calls("rejectCall"), 1, kWaitMs);
        QVERIFY(!m_home->meetingFacade());

        // In a meeting, with no disturbance in a call off: the running facade takes the call with the defaults.
        setJoinDefaults(true, false);
        m_home->onStartScheduleMeeting(QStringLiteral("9200001"), QString());
        QVERIFY(connected("9200001"));
        QPointer<KyMeetingWindow> running = m_home->meetingFacade();
        QVERIFY(running);
        // A host console opened from the host page and put aside goes when the call is answered, also when the
        // answer is given in the meeting's own dialog, before the invitation has returned to the home window.
        m_home->hostMeetingPage()->openCompere(QStringLiteral("Demo(9100001)"), QStringLiteral("about:blank"));
        m_home->hostMeetingPage()->hideCompereWindow();
        const QPointer<CompereWindow> console =
            qobject_cast<CompereWindow *>(m_home->hostMeetingPage()->compereWindow());
        QVERIFY(console);
        ModalWatcher watcher([](QWidget *modal) {
            if (auto *dialog = qobject_cast<InvitedCallingDialog *>(modal))
                dialog->accept();
        });
        advanceTo(2000000);
        QTRY_COMPARE_WITH_TIMEOUT(calls("acceptCall"), 1, kWaitMs);
        QVERIFY(flag(last("acceptCall"), "videoMute"));
        QVERIFY(!flag(last("acceptCall"), "audioMute"));
        QCOMPARE(m_home->meetingFacade(), running.data());
        QCOMPARE(calls("rejectCall"), 1);
        QVERIFY(connected("9300001"));
        QVERIFY(!m_home->hostMeetingPage()->compereWindow());
        QTRY_VERIFY_WITH_TIMEOUT(!console, kWaitMs);

        // An invitation during the meeting changes nothing.
        m_control->clearCallLog();
        advanceTo(3000000);
        QVERIFY(m_control->sync(kWaitMs));
        QCoreApplication::processEvents();
        QCOMPARE(calls("makeCall"), 0);
        QCOMPARE(m_home->meetingFacade(), running.data());
        QVERIFY(finishMeeting());

        // Without a meeting an invitation joins at once with the cached defaults, whatever the join page says.
        setJoinDefaults(false, true);
        m_home->joinPage()->form()->cb_camera->setChecked(true);
        m_control->clearCallLog();
        advanceTo(4000000);
        QTRY_COMPARE_WITH_TIMEOUT(calls("makeCall"), 1, kWaitMs);
        const QJsonObject joined = last("makeCall");
        QCOMPARE(text(joined, "number"), QStringLiteral("9400003"));
        QCOMPARE(text(joined, "displayName"), QStringLiteral("Dave"));
        QCOMPARE(text(joined, "password"), QString());
        QVERIFY(!flag(joined, "videoMute"));
        QVERIFY(flag(joined, "audioMute"));
        m_home->joinPage()->form()->cb_camera->setChecked(false);
    }

    // A launch event of kind 2 on the integer bus: joins with the event's password unless no number is given; a link
    // may add muting but never switch a device on against the join page's options; the stored event always goes.
    void launchEventJoins_data()
    {
        QTest::addColumn<QString>("url");
        QTest::addColumn<bool>("cameraOption");
        QTest::addColumn<bool>("joins");
        QTest::addColumn<bool>("videoMute");
        QTest::addColumn<bool>("audioMute");

        QTest::newRow("join with password")
            << "vantor://joinmeeting?number=9200001&pwd=135790&displayName=Tester" << false << true << false << false;
        QTest::newRow("empty number") << "vantor://joinmeeting?displayName=Tester" << false << false << false << false;
        QTest::newRow("link asks camera on, option off")
            << "vantor://joinmeeting?number=9200001&pwd=135790&autoVideoMute=0" << true << true << true << false;
        QTest::newRow("link mutes the microphone")
            << "vantor://joinmeeting?number=9200001&pwd=135790&autoAudioMute=1" << false << true << false << true;
        // A password riding in the number never reaches the service (nor any log line) as part of it.
        QTest::newRow("password riding in the number")
            << "vantor://joinmeeting?number=9200001+pwd=S3cretPw1&pwd=135790&displayName=T" << false << true << false
            << false;
    }

    void launchEventJoins()
    {
        QFETCH(QString, url);
        QFETCH(bool, cameraOption);
        QFETCH(bool, joins);
        QFETCH(bool, videoMute);
        QFETCH(bool, audioMute);

        m_home->joinPage()->form()->cb_camera->setChecked(cameraOption);
        KyStatisticsManager::getInstance()->setJoinType(0);
        std::unique_ptr<KyAwakeEvent> launch(KyAwakeEvent::fromSchemeUrl(url));
        QVERIFY(launch);
        KyEventBus::instance()->publish(launch.get());
        QTRY_VERIFY_WITH_TIMEOUT(!KyEventBus::instance()->stickyEvent(KyAwakeEvent::EventType), kWaitMs);
        QVERIFY(!m_home->pendingAwakeEvent());
        if (!joins) {
            QVERIFY(m_control->sync(kWaitMs));
            QCOMPARE(calls("makeCall"), 0);
            QVERIFY(!m_home->meetingFacade());
            QCOMPARE(KyStatisticsManager::getInstance()->joinType(), QStringLiteral("initiativeJoin"));
            return;
        }
        QVERIFY(m_home->meetingFacade());
        QTRY_COMPARE_WITH_TIMEOUT(calls("makeCall"), 1, kWaitMs);
        const QJsonObject call = last("makeCall");
        QCOMPARE(text(call, "number"), QStringLiteral("9200001"));
        QCOMPARE(text(call, "password"), QStringLiteral("135790"));
        QCOMPARE(text(call, "displayName"), QStringLiteral("Demo User"));
        QCOMPARE(flag(call, "videoMute"), videoMute);
        QCOMPARE(flag(call, "audioMute"), audioMute);
        QCOMPARE(KyStatisticsManager::getInstance()->joinType(), QStringLiteral("ahrefJoin"));
        QVERIFY(SimSdkFixture::logLines(m_control).filter(QStringLiteral("S3cretPw1")).isEmpty());
        QVERIFY(!m_home->isVisible());
        QVERIFY(finishMeeting());
        m_home->joinPage()->form()->cb_camera->setChecked(false);
    }

    // A call a page asks for while a meeting runs (a chat link, a service page, the scheme handler's call) asks the
    // person first: "取消" keeps the running meeting, "离开会议" leaves it for the new one.
    void pageCallDuringAMeetingAsksFirst_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<bool>("leaves");
        QTest::newRow("cancel keeps the meeting") << "取消" << false;
        QTest::newRow("leave joins the new one") << "离开会议" << true;
    }

    void pageCallDuringAMeetingAsksFirst()
    {
        QFETCH(QString, button);
        QFETCH(bool, leaves);
        m_home->onStartScheduleMeeting(QStringLiteral("9200001"), QString());
        QVERIFY(connected("9200001"));
        QTRY_COMPARE_WITH_TIMEOUT(calls("makeCall"), 1, kWaitMs);

        QString asked;
        ModalWatcher watcher([&asked, button](QWidget *modal) {
            for (QPushButton *candidate : modal->findChildren<QPushButton *>()) {
                asked += candidate->text() + QLatin1Char('|');
                if (candidate->text() == button)
                    QTest::mouseClick(candidate, Qt::LeftButton);
            }
        });
        emit H5Manager::getInstance()->sigMeetingStart(QStringLiteral("9100001"), QString());
        // The question deletes itself once answered.
        QTRY_VERIFY_WITH_TIMEOUT(!asked.isEmpty(), kWaitMs);
        QVERIFY2(asked.contains(QStringLiteral("离开会议")), qPrintable(asked));
        QVERIFY(m_control->sync(kWaitMs));
        if (!leaves) {
            QTest::qWait(300);
            QCOMPARE(calls("makeCall"), 1);
            QCOMPARE(calls("dropCall"), 0);
            QCOMPARE(m_connected, QStringLiteral("9200001"));
            return;
        }
        QTRY_COMPARE_WITH_TIMEOUT(calls("makeCall"), 2, kWaitMs);
        QCOMPARE(text(last("makeCall"), "number"), QStringLiteral("9100001"));
    }

    // The service ends meetings with its reasons: an invalid number's toast, the removal notice a second later; the
    // compatibility keys live from the connection to the end, and a call to the hidden service number writes none
    // but still reports the join.
    void meetingEndsByReason_data()
    {
        QTest::addColumn<QString>("number");
        QTest::addColumn<bool>("keysWritten");
        QTest::addColumn<QString>("toast");
        QTest::addColumn<bool>("removedNotice");

        QTest::newRow("invalid number") << "9400001" << true << "连接号码无效，请核对后重新输入" << false;
        QTest::newRow("removed by the host") << "9400002" << true << "" << true;
        QTest::newRow("ordinary end") << "9400003" << true << "" << false;
        QTest::newRow("hidden service number") << "100188" << false << "" << false;
    }

    void meetingEndsByReason()
    {
        QFETCH(QString, number);
        QFETCH(bool, keysWritten);
        QFETCH(QString, toast);
        QFETCH(bool, removedNotice);

        KyCache *cache = KyCache::instance();
        KyToast::instance()->removeToast();
        const QByteArray numberUtf8 = number.toUtf8();
        m_home->onStartScheduleMeeting(number, QString());
        QVERIFY(connected(numberUtf8.constData()));
        QTRY_COMPARE_WITH_TIMEOUT(joinReports(), 1, kWaitMs);
        QCOMPARE(cache->getString(KyCacheKeys::compatibilityConferenceNumber()), keysWritten ? number : QString());
        QCOMPARE(cache->getInt64(KyCacheKeys::compatibilityConferenceTimestamp(), 0) > 0, keysWritten);

        QSignalSpy ended(m_home.get(), &HomeWidget::sigMeetingEnd);
        m_control->advanceClock(1000);
        QTRY_COMPARE_WITH_TIMEOUT(ended.count(), 1, kWaitMs);
        QVERIFY(!m_home->meetingFacade());
        QVERIFY(m_home->isVisible());
        QVERIFY(cache->getString(KyCacheKeys::compatibilityConferenceNumber()).isEmpty());
        if (!toast.isEmpty()) {
            QVERIFY(KyToast::instance()->currentToast());
            QCOMPARE(KyToast::instance()->currentToast()->text(), toast);
        }
        const auto notice = [this] { return m_home->findChild<KyDialog *>(QStringLiteral("home_removedNotice")); };
        QVERIFY(!notice());
        if (removedNotice) {
            QTRY_VERIFY_WITH_TIMEOUT(notice() && notice()->isVisible(), kWaitMs);
            // An incoming call's state 2 takes it away.
            PyxaSdkAdaptor::KyCallStateInfo ringing;
            ringing.callState = 2;
            m_home->onConfStateChanged(ringing);
            QTRY_VERIFY_WITH_TIMEOUT(!notice(), kWaitMs);
        }
    }

    // With call recovery off a connected call keeps nothing and reports nothing.
    void callRecoveryOffKeepsNothing()
    {
        m_adaptor->setEnableCallRecovery(false);
        m_home->onStartScheduleMeeting(QStringLiteral("9200001"), QString());
        QVERIFY(connected("9200001"));
        QVERIFY(m_control->sync(kWaitMs));
        QCoreApplication::processEvents();
        QVERIFY(!m_adaptor->getDeviceConfig().callRecovery);
        QCOMPARE(joinReports(), 0);
        QVERIFY(KyCache::instance()->getString(KyCacheKeys::compatibilityConferenceNumber()).isEmpty());
        QVERIFY(finishMeeting());
        m_adaptor->setEnableCallRecovery(true);
    }

    // The echo-canceller dump at a meeting's end: removed when no upload was asked for; uploaded, then removed with
    // its archive on success; kept when the upload fails.
    void echoDumpAtTheEnd_data()
    {
        QTest::addColumn<bool>("upload");
        QTest::addColumn<int>("uploadCode");
        QTest::addColumn<bool>("kept");
        QTest::addColumn<QString>("toast");

        QTest::newRow("no upload") << false << 0 << false << "";
        QTest::newRow("uploaded") << true << 0 << false << "上传日志成功";
        QTest::newRow("upload failed") << true << 1 << true << "上传日志失败";
    }

    void echoDumpAtTheEnd()
    {
        QFETCH(bool, upload);
        QFETCH(int, uploadCode);
        QFETCH(bool, kept);
        QFETCH(QString, toast);

        if (uploadCode != 0)
            m_control->scriptResult("logUpload", uploadCode, "");
        QSignalSpy results(m_adaptor, &PyxaSdkAdaptor::sigUplogResult);
        m_home->onStartScheduleMeeting(QStringLiteral("9200001"), QString());
        QVERIFY(connected("9200001"));
        const QString dump = AppPaths::aeDumperDir();
        QVERIFY(QDir().mkpath(dump));
        QFile sample(QDir(dump).filePath(QStringLiteral("aec.pcm")));
        QVERIFY(sample.open(QIODevice::WriteOnly));
        sample.write("pcm");
        sample.close();
        QFile archive(AppPaths::aeDumperZipFile());
        QVERIFY(archive.open(QIODevice::WriteOnly));
        archive.close();
        if (upload)
            emit m_home->meetingFacade()->sigEndMeetingUploadLog();

        QVERIFY(finishMeeting());
        if (!upload) {
            QVERIFY(!QDir(dump).exists());
            QCOMPARE(calls("logUpload"), 0);
            QFile::remove(AppPaths::aeDumperZipFile());
            return;
        }
        QTRY_COMPARE_WITH_TIMEOUT(results.count(), 1, kWaitMs);
        QCOMPARE(calls("logUpload"), 1);
        QTRY_VERIFY_WITH_TIMEOUT(
            KyToast::instance()->currentToast() && KyToast::instance()->currentToast()->text() == toast, kWaitMs);
        QCOMPARE(QDir(dump).exists(), kept);
        QCOMPARE(QFile::exists(AppPaths::aeDumperZipFile()), kept);
        // The flag went with the answer: a second answer changes nothing.
        QDir(dump).removeRecursively();
        QFile::remove(AppPaths::aeDumperZipFile());
    }

    // The host console's address: the scheduled meeting id after the first "&" (pages, percent-encoded, none
    // without "&"), the live id appended (live page).
    void hostConsoleAddress_data()
    {
        QTest::addColumn<QString>("url");
        QTest::addColumn<bool>("fromLive");
        QTest::addColumn<QString>("address");

        const QString base = QStringLiteral("https://h.invalid/console?conferenceNo=9100001&locale=zh-CN");
        QTest::newRow("pages") << base << false
                               << "https://h.invalid/console?conferenceNo=9100001&scheduledMeetingId=sch%201%26x%3Dy&"
                                  "locale=zh-CN";
        QTest::newRow("pages, no &") << "https://h.invalid/console?conferenceNo=9100001" << false
                                     << "https://h.invalid/console?conferenceNo=9100001";
        QTest::newRow("live") << base << true << base + "&scheduledMeetingId=live%231";
    }

    void hostConsoleAddress()
    {
        QFETCH(QString, url);
        QFETCH(bool, fromLive);
        QFETCH(QString, address);
        QCOMPARE(HomeWidget::hostConsoleAddress(url, fromLive, QStringLiteral("sch 1&x=y"), QStringLiteral("live#1")),
                 address);
    }

    // Two console requests before an answer: the one connection answers once and opens one console.
    void hostConsoleRequestsAnswerOnce()
    {
        m_home->onCompereStart(QStringLiteral("sch-1"), QStringLiteral("9100001"), QStringLiteral("Demo"));
        m_home->onMyLiveOpenMeetingControl(QStringLiteral("vantor://x?liveId=l1&confNo=9100001"));
        QTRY_COMPARE_WITH_TIMEOUT(calls("getHostMeetingUrl"), 2, kWaitMs);
        QTRY_VERIFY_WITH_TIMEOUT(ownConsoleShown(), kWaitMs);
        QVERIFY(m_control->sync(kWaitMs));
        QCoreApplication::processEvents();
        QCOMPARE(SimSdkFixture::logLines(m_control).filter(QStringLiteral("HomeWidget::onHostMeetingUrl")).size(), 1);
        // The next meeting takes the console away.
        m_home->onStartMeeting(QStringLiteral("9200001"));
        QTRY_VERIFY_WITH_TIMEOUT(!ownConsoleShown(), kWaitMs);
    }

    // After a meeting a user without mute defaults is shown the camera and microphone guide once; its setting
    // button opens the video settings.
    void cameraMicGuideOnce()
    {
        KyCache::instance()->set(false, KyCacheKeys::settingCameraMicGuideDisplayed());
        m_home->onStartScheduleMeeting(QStringLiteral("9200001"), QString());
        QVERIFY(connected("9200001"));
        QVERIFY(finishMeeting());
        auto *guide = m_home->findChild<AVDefaultGuideDialog *>(QStringLiteral("home_avGuide"));
        QVERIFY(guide);
        QTRY_VERIFY_WITH_TIMEOUT(guide->isVisible(), kWaitMs);
        QVERIFY(KyCache::instance()->getBool(KyCacheKeys::settingCameraMicGuideDisplayed(), false));
        guide->goSettingButton()->click();
        QCOMPARE(m_home->outerStack()->currentIndex(), int(HomeWidget::OuterSettings));
        QCOMPARE(m_home->settingsStack()->currentIndex(), int(HomeWidget::SetVideo));
        QTRY_VERIFY_WITH_TIMEOUT(!m_home->findChild<AVDefaultGuideDialog *>(QStringLiteral("home_avGuide")), kWaitMs);

        m_home->onStartScheduleMeeting(QStringLiteral("9200001"), QString());
        QVERIFY(connected("9200001"));
        QVERIFY(finishMeeting());
        QVERIFY(!m_home->findChild<AVDefaultGuideDialog *>(QStringLiteral("home_avGuide")));
    }

    // Resuming a meeting that dropped: by the time since it ran, its end reason, the last rejoin, the account and a
    // running meeting.
    void meetingResume_data()
    {
        QTest::addColumn<qint64>("agoSecs");
        QTest::addColumn<QString>("reason");
        QTest::addColumn<qint64>("recallAgoSecs");
        QTest::addColumn<bool>("sameAccount");
        QTest::addColumn<bool>("meetingRuns");
        QTest::addColumn<int>("dialogAnswer"); // -1: no question expected
        QTest::addColumn<bool>("joins");

        QTest::newRow("119 s, SIG:496") << qint64(119) << "SIG:496" << qint64(-1) << true << false << -1 << true;
        QTest::newRow("120 s, SIG:496") << qint64(120) << "SIG:496" << qint64(-1) << true << false << -1 << false;
        QTest::newRow("SIG:499") << qint64(10) << "SIG:499" << qint64(-1) << true << false << -1 << true;
        QTest::newRow("other reason") << qint64(10) << "SIG:500" << qint64(-1) << true << false << -1 << false;
        QTest::newRow("empty reason accepted")
            << qint64(10) << "" << qint64(-1) << true << false << int(QDialog::Accepted) << true;
        QTest::newRow("empty reason declined")
            << qint64(10) << "" << qint64(-1) << true << false << int(QDialog::Rejected) << false;
        QTest::newRow("within 30 s of the last")
            << qint64(10) << "SIG:496" << qint64(20) << true << false << -1 << false;
        QTest::newRow("another account") << qint64(10) << "SIG:496" << qint64(-1) << false << false << -1 << false;
        QTest::newRow("a meeting runs") << qint64(10) << "SIG:496" << qint64(-1) << true << true << -1 << false;
    }

    void meetingResume()
    {
        QFETCH(qint64, agoSecs);
        QFETCH(QString, reason);
        QFETCH(qint64, recallAgoSecs);
        QFETCH(bool, sameAccount);
        QFETCH(bool, meetingRuns);
        QFETCH(int, dialogAnswer);
        QFETCH(bool, joins);

        const qint64 now = QDateTime::currentSecsSinceEpoch();
        HomeWidget::setLastRecallTime(recallAgoSecs < 0 ? 0 : now - recallAgoSecs);
        if (meetingRuns) {
            m_home->onStartScheduleMeeting(QStringLiteral("9200001"), QString());
            QVERIFY(connected("9200001"));
            m_control->clearCallLog();
        }
        m_adaptor->setUserAccount(QStringLiteral("demo"));
        KyCache *cache = KyCache::instance();
        cache->set(sameAccount ? QStringLiteral("demo") : QStringLiteral("someone"),
                   KyCacheKeys::meetingResumeAccount());
        cache->set(now - agoSecs, KyCacheKeys::meetingResumeLastTime());
        cache->set(QStringLiteral("9400003"), KyCacheKeys::meetingResumeNum());
        cache->set(reason, KyCacheKeys::meetingResumeEndReason());

        bool asked = false;
        QPoint offCentre;
        ModalWatcher watcher([this, &asked, &offCentre, dialogAnswer](QWidget *modal) {
            auto *dialog = qobject_cast<KyRejoinConfDialog *>(modal);
            asked = asked || dialog;
            if (!dialog)
                return;
            (void)QTest::qWaitForWindowExposed(dialog);
            offCentre = dialog->geometry().center() - m_home->geometry().center();
            dialog->done(dialogAnswer);
        });
        QVERIFY(QMetaObject::invokeMethod(m_home.get(), "_meetingResume"));
        // The question ran (and ended) inside the call, over the middle of the home window.
        QCOMPARE(asked, dialogAnswer >= 0);
        QVERIFY2(offCentre.manhattanLength() <= 2,
                 qPrintable(QStringLiteral("%1,%2").arg(offCentre.x()).arg(offCentre.y())));
        if (joins) {
            QTRY_COMPARE_WITH_TIMEOUT(calls("makeCall"), 1, kWaitMs);
            QCOMPARE(text(last("makeCall"), "number"), QStringLiteral("9400003"));
            QCOMPARE(text(last("makeCall"), "scheduleId"), QString());
        } else {
            QVERIFY(m_control->sync(kWaitMs));
            QCOMPARE(calls("makeCall"), 0);
        }
        // A second attempt right after does nothing, whatever the first did.
        if (joins)
            QVERIFY(finishMeeting());
        m_control->clearCallLog();
        if (!meetingRuns) {
            QVERIFY(QMetaObject::invokeMethod(m_home.get(), "_meetingResume"));
            QVERIFY(m_control->sync(kWaitMs));
            QCOMPARE(calls("makeCall"), 0);
        }
    }
};

KY_TEST_MAIN(TestHomeCallsX11)
#include "tst_homecalls_x11.moc"
