// Drives the simulated meeting SDK the way the client does: libPyxaSDK.so loaded with QLibrary from the test's
// directory, the SDK object from getPyxaSdkInstance, callbacks into an IPyxaSDKCallbacks of our own. The control
// interface scripts and observes the simulator. The SDK object is one per process, so the slots build on each other:
// start-up first, shut-down last.

#include "kytest.h"
#include "pyxasimcontrol.h"

#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QHostAddress>
#include <QLibrary>
#include <QNetworkProxy>
#include <QRegularExpression>
#include <QSet>
#include <QTcpSocket>
#include <QTextCodec>
#include <QUrl>

#include <chrono>
#include <condition_variable>
#include <functional>
#include <future>
#include <mutex>
#include <thread>

using namespace PyxaSDK;

namespace {

// One recorded callback. Events are written on whichever thread the SDK calls back from and read
// on the test's thread, so tests work on copies taken through Recorder::events().
struct Event
{
    // The callback's method name as given to add(). waitFor() and count() match it exactly, so a
    // misspelt name in a test shows up as a timeout or a count of 0.
    std::string name;
    // The arguments worth checking, joined with commas. It stays empty for callbacks whose
    // arguments no test here compares.
    std::string detail;
    // Taken inside add(), which each override calls directly, so it is the thread the SDK made the
    // callback on.
    std::thread::id thread;
};

// The returned string owns its characters, so a recorded event does not depend on the SDK's
// argument still existing after the callback has returned.
std::string text(const KyString &s)
{
    return s.str();
}

// Records every callback with the thread it came from.
class Recorder : public IPyxaSDKCallbacks
{
public:
    // Appends the event and wakes the test under one lock. A test that wakes in waitFor()
    // therefore finds the event already in the list.
    void add(const char *name, const std::string &detail = std::string())
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_events.push_back({name, detail, std::this_thread::get_id()});
        m_changed.notify_all();
    }

    // Waits until at least count events of that name have been recorded since the last clear().
    // Events that arrived before the call are counted too, so a fast answer is not missed. For the
    // same reason a test clears the record before it starts the operation, or an older answer
    // would satisfy the wait at once. Returns false when the time runs out.
    bool waitFor(const std::string &name, int count = 1, int timeoutMs = 5000)
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        // The predicate runs with the mutex held, so it has to use countLocked(). Calling count()
        // here would lock the same non-recursive mutex a second time.
        return m_changed.wait_for(lock, std::chrono::milliseconds(timeoutMs),
                                  [&] { return countLocked(name) >= count; });
    }

    // Looks at the record as it stands, without waiting. To show that something did not happen, a
    // test first lets the service thread catch up, with sync() or advanceClock(), and then expects
    // 0.
    int count(const std::string &name)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return countLocked(name);
    }

    // Returns a copy, so a test can walk through it while further callbacks are being appended.
    std::vector<Event> events()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_events;
    }

    // Forgets the events but not the stored server configuration, so serverConfigPages() still
    // answers with the last one received.
    void clear()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_events.clear();
    }

    // Pure operations of the interface.
    void onError(KyError e) override { add("onError", std::to_string(e)); }
    void onNetworkStateChanged(bool connected, const char *) override
    {
        add("onNetworkStateChanged", connected ? "1" : "0");
    }
    void onWsConnectStateChanged(bool, const char *) override { add("onWsConnectStateChanged"); }
    // The detail is state, error, display name, user id and message, for example "0,0,Alice,7,"
    // for a sign-in with no message and "1,0,,0," while it is still under way. The message stands
    // last, so text of its own with commas in it would not shift the fields before it.
    void onLoginStateChanged(KyLoginState state, KyError error, const KyAccountInfo &a) override
    {
        add("onLoginStateChanged", std::to_string(state) + "," + std::to_string(error) + "," + text(a.displayName) +
                                       "," + std::to_string(a.userId) + "," + text(a.message));
        // Called after add() has recorded the event and released the mutex. The hook may therefore
        // block the SDK's thread while the test still reads the record.
        if (state == KyLoginState_SIGNED_IN && onSignedIn)
            onSignedIn();
    }
    // Runs on the SDK's thread when a sign-in completes, before the rest of its answers.
    std::function<void()> onSignedIn;
    void onGetUserFullInfo(const KyAccountInfo &a, int code) override
    {
        add("onGetUserFullInfo", text(a.displayName) + "," + std::to_string(code));
    }
    void onKickOut(KyKickOutReason reason) override { add("onKickOut", std::to_string(reason)); }
    void onKeepAliveTimeOut() override { add("onKeepAliveTimeOut"); }
    void onCallStateChanged(const KyCallStateInfo &) override { add("onCallStateChanged"); }
    void onCallInvited(bool, const KyCallInfo &) override { add("onCallInvited"); }
    void onMeetingInvited(const char *, const char *) override { add("onMeetingInvited"); }
    void onMeetingLocked(const char *, bool) override { add("onMeetingLocked"); }
    void onCallError(int) override { add("onCallError"); }
    void onLiveStatusNotification(int, bool, const char *, const char *) override { add("onLiveStatusNotification"); }
    void onVideoFrameReady(const char *, const KyVideoFrame &) override { add("onVideoFrameReady"); }
    void onMicEnergyChanged(int) override { add("onMicEnergyChanged"); }
    // Records which volume changed and who changed it: "1,self" for a change the client made,
    // "0,system" for one that came from outside.
    void onAudioVolumeChanged(KyAudioDataType type, bool bySelf) override
    {
        add("onAudioVolumeChanged", std::to_string(type) + (bySelf ? ",self" : ",system"));
    }
    void onAudioSpeakerMuteChanged(bool) override { add("onAudioSpeakerMuteChanged"); }
    void onHowlingDetected(bool) override { add("onHowlingDetected"); }
    void onVideoStatusChanged(KyVideoStatus) override { add("onVideoStatusChanged"); }
    void onDeviceChanged(const KyMediaDevType &) override { add("onDeviceChanged"); }
    void onMediaDeviceError(const KyMediaDevErrorParam &) override { add("onMediaDeviceError"); }
    void onContentStateChanged(KyContentState) override { add("onContentStateChanged"); }
    void onAppWindowCaptureStateChanged(bool, bool, bool) override { add("onAppWindowCaptureStateChanged"); }
    void onAppWindowCapture_noExternalScreenStateChanged(bool, bool, bool) override
    {
        add("onAppWindowCapture_noExternalScreenStateChanged");
    }
    void onMicStatusChanged(bool) override { add("onMicStatusChanged"); }
    void onNetworkIndicatorLevelChanged(int) override { add("onNetworkIndicatorLevelChanged"); }
    void onRosterChanged(const KyRosterInfo &) override { add("onRosterChanged"); }
    void onVideoStreamChanged(const KyArray<KyVideoStreamInfo> &) override { add("onVideoStreamChanged"); }
    void onConfInfoChanged(const KyConfInfo &) override { add("onConfInfoChanged"); }
    void onRecordResult(const KyCloudRecordState &, int, const char *, const char *) override { add("onRecordResult"); }
    void onConfMgmtChanged(const KyConfMgmtInfo &) override { add("onConfMgmtChanged"); }
    void onDynUpsDidFinishDownloadModule(KyDynUpsModuleType, const KyDynUpsInfo &) override
    {
        add("onDynUpsDidFinishDownloadModule");
    }
    void onResUsageReport(int, int, int, int) override { add("onResUsageReport"); }
    void onGetIMPermissionsResult(bool) override { add("onGetIMPermissionsResult"); }
    void onGetCloudConfig(const KyCloudConfigResult &r) override
    {
        add("onGetCloudConfig", std::to_string(r.code) + "," + text(r.message));
    }

    // Answers the simulator gives today.
    void onServerConfigChanged(const KyServerConfig &c) override
    {
        {
            // The lock ends with this inner block because add() takes the same mutex. The pages
            // are stored before the event is added, so a test woken by "onServerConfigChanged"
            // reads the addresses of that answer and not those of the one before.
            std::lock_guard<std::mutex> lock(m_mutex);
            m_serverConfig = {text(c.text1),          text(c.myMeetingsUrl), text(c.addressBookUrl),
                              text(c.cloudFolderUrl), text(c.myLiveUrl),     text(c.meetingDetailsUrl),
                              text(c.text7),          text(c.text8),         text(c.messageCentreUrl),
                              text(c.invitationUrl)};
        }
        add("onServerConfigChanged", text(c.myMeetingsUrl));
    }
    // The page addresses of the last server configuration: chat, my meetings, address book, cloud folder, my live,
    // meeting details, participants, call centre, message centre, invitation.
    std::vector<std::string> serverConfigPages()
    {
        // Empty until the first configuration arrives. Each later one replaces the whole list.
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_serverConfig;
    }
    void onApiGatewayInfoChanged(const KyApiGatewayInfo &) override { add("onApiGatewayInfoChanged"); }
    void onDeviceConfigResult(const KyDeviceConfigResult &r) override
    {
        add("onDeviceConfigResult", std::to_string(r.count));
    }
    void onGetEnterpriseInfoResult(const KyEnterpriseInfoResult &) override { add("onGetEnterpriseInfoResult"); }
    void onClientConfigResult(const KyClientConfigResult &r) override
    {
        add("onClientConfigResult", std::to_string(r.code) +
                                        ",showRecording=" + std::to_string(r.features.showRecording) +
                                        ",startMeetingInvite=" + std::to_string(r.startMeetingInvite));
    }
    // Joins the ids in the order received, so the test can compare order and repeats as one
    // string. The comma goes in only when something is already there: 18, 2 and 21 become
    // "18,2,21", and an empty list becomes an empty string.
    void onReportCapabilityResult(const KyCapabilityResult &r) override
    {
        std::string ids;
        for (int32_t id : r.capabilities)
            ids += (ids.empty() ? "" : ",") + std::to_string(id);
        add("onReportCapabilityResult", ids);
    }
    void onMeetingRoomConfigResult(const KyCloudMeetingRoomResult &r) override
    {
        add("onMeetingRoomConfigResult", std::to_string(r.code) + "," + text(r.meetingNumber));
    }
    // The second value tells whether the character list is empty, so the expected "0,0" means code
    // 0 with a list that holds something.
    void onGetDefaultNameCharactersResult(const KyDefaultNameCharactersResult &r) override
    {
        add("onGetDefaultNameCharactersResult", std::to_string(r.code) + "," + std::to_string(r.characters.empty()));
    }
    void onGetEnterpriseConfigResult(bool inEnterprise) override
    {
        add("onGetEnterpriseConfigResult", inEnterprise ? "1" : "0");
    }
    void onChangePasswordResult(const KyBaseResult &r) override
    {
        add("onChangePasswordResult", std::to_string(r.code));
    }

private:
    // Guarded by m_mutex, like the events.
    std::vector<std::string> m_serverConfig;
    // The caller must hold m_mutex. It counts by walking the whole record, which stays short
    // because the slots clear it.
    int countLocked(const std::string &name) const
    {
        int n = 0;
        for (const Event &e : m_events)
            n += e.name == name ? 1 : 0;
        return n;
    }

    // Guards m_events and m_serverConfig, which the SDK's thread writes and the test's thread
    // reads. It is not recursive, so no method may call another locking one while it holds it.
    std::mutex m_mutex;
    std::condition_variable m_changed;
    // In order of arrival. Several tests compare this order, so events must only be appended.
    std::vector<Event> m_events;
};

// Reduces a record to its sequence of callbacks. Comparing that with a full list finds a missing,
// an extra and a misplaced answer in one check.
std::vector<std::string> names(const std::vector<Event> &events)
{
    std::vector<std::string> out;
    for (const Event &e : events)
        out.push_back(e.name);
    return out;
}

// Reads the names of this process's threads from Linux's /proc, where each thread has a directory
// under /proc/self/task with its name in the file comm. The kernel keeps at most 15 characters of
// a name; "PyxaSimService" has 14 and so can be compared in full.
QStringList threadNames()
{
    QStringList out;
    const QDir tasks(QStringLiteral("/proc/self/task"));
    for (const QString &task : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile comm(tasks.filePath(task + QStringLiteral("/comm")));
        // A thread may end between the listing and this open, in which case its file is gone and
        // the thread is skipped. The name ends in a newline, which trimmed() removes.
        if (comm.open(QIODevice::ReadOnly))
            out << QString::fromUtf8(comm.readAll()).trimmed();
    }
    return out;
}

// The callbacks of a successful sign-in, in order. onLoginStateChanged stands twice, once for
// signing in and once for the outcome. The tests wait for the last entry,
// onGetEnterpriseInfoResult, because by then the seven before it have arrived. An answer added to
// the simulator's sign-in must be added here at its place.
const std::vector<std::string> kSignedInAnswers = {
    "onLoginStateChanged",   "onLoginStateChanged",  "onApiGatewayInfoChanged", "onNetworkStateChanged",
    "onServerConfigChanged", "onDeviceConfigResult", "onGetUserFullInfo",       "onGetEnterpriseInfoResult"};

// Selects which sign-in call of the SDK the helper signIn() makes, so that one data table can
// cover them all.
enum SignInKind {
    PasswordLogin,
    AutoLogin,
    VerifyCodeLogin,
    TokenLogin,
    AnonymousLogin,
};

constexpr const char *kDemoPassword = KY_SIM_DEMO_PASSWORD;
// This value and those below are passed to the SDK so that secretsNeverReachTheCallLogFile can
// search the call log for them. Each is a text of its own, so a match points to the one field it
// was given for.
constexpr const char *kSdkCredential = "cred-secret-123";
constexpr const char *kClientId = "client-id-456";
constexpr const char *kClientSecret = "client-secret-789";
constexpr const char *kProxyPassword = "proxy-pass-321";
constexpr const char *kRoomPassword = "room-pass-654";

} // namespace

// Makes the enum usable as a test data column with QFETCH. The macro specialises a Qt template and
// has to stand at global scope, which is why it comes after the unnamed namespace has closed.
Q_DECLARE_METATYPE(SignInKind)

class TestSimSdk : public QObject
{
    Q_OBJECT

private:
    // Nothing here unloads the library, because m_sdk, m_control and the resolved functions all
    // point into it.
    QLibrary m_library;
    // Obtained from the library in initTestCase() and not deleted here. The same object serves
    // every slot.
    IPyxaSDK *m_sdk = nullptr;
    PyxaSim::IPyxaSimControl *m_control = nullptr;
    // The SDK gets a bare pointer to it in init(). As a member it outlives all the slots,
    // including the one that shuts the SDK down.
    Recorder m_recorder;
    QString m_callLogPath;
    QByteArray m_logDir;
    // The thread the SDK calls back from. It holds the default id, meaning none, until the first
    // row of signIn() stores the thread it saw. Later slots compare their callbacks with it, so
    // they need signIn() to have run before.
    std::thread::id m_serviceThread;

    // Builds a start-up record that is complete apart from the two arguments. Both are passed on
    // as they are, null included, so that initRejectsABadRecord() can hand in bad ones. The
    // credentials are filled in each time, which puts them into the call log for the later search.
    KyInitConfig config(const char *server, const char *logDir)
    {
        KyInitConfig c;
        c.serverAddress = server;
        c.logDir = logDir;
        c.sdkCredential = kSdkCredential;
        c.clientId = kClientId;
        c.clientSecret = kClientSecret;
        c.proxy.password = kProxyPassword;
        c.platform = "windows";
        return c;
    }

    // Gives the different sign-in calls one shape, an account and a secret. The secret is a
    // password, a verification code or a token, depending on the kind. This overload takes
    // arguments and is a plain helper; the slot of the same name runs the table.
    void signIn(SignInKind kind, const char *account, const char *secret)
    {
        switch (kind) {
        case PasswordLogin:
            m_sdk->login(account, secret, "true");
            break;
        case AutoLogin:
            m_sdk->autoLogin(account, secret, true);
            break;
        case VerifyCodeLogin:
            m_sdk->loginVantorByVerifyCode(account, secret, "", true);
            break;
        // The braces are needed: without them the later case label would jump past the
        // initialisation of param, which C++ does not allow.
        case TokenLogin: {
            KyTokenLoginParam param;
            param.loginToken = secret;
            param.loginType = "login";
            m_sdk->login(account, param);
            break;
        }
        // There is no secret to pass here. The account text is the name the guest appears under,
        // as the "Guest A" row expects.
        case AnonymousLogin:
            m_sdk->anomousLogin(account, false);
            break;
        }
    }

    // Signs out and forgets the answers, so that the next slot starts signed out with an empty record.
    void signOut()
    {
        // Cleared first, so that the wait below is met by the answer to this logout and not by a
        // state change recorded earlier.
        m_recorder.clear();
        m_sdk->logout();
        QVERIFY(m_recorder.waitFor("onLoginStateChanged"));
        // The wait above returns at the first answer, while the report of the lost connection may
        // still be on its way. sync() lets the service thread finish what is queued, so the second
        // clear() removes that too and nothing leaks into the next slot.
        QVERIFY(m_control->sync(5000));
        m_recorder.clear();
    }

private slots:
    // Sets the simulator's environment before the library is loaded, so the values are in place
    // however early the library reads them. Then it fetches the two entry points that the other
    // slots work through.
    void initTestCase()
    {
        m_callLogPath = KyTest::sandboxDir() + QStringLiteral("/calls.log");
        qputenv("PYXA_SIM_CALL_LOG", QFile::encodeName(m_callLogPath));
        // Removes a scenario set in the caller's environment. The tests expect the demo accounts
        // at the start.
        qunsetenv("PYXA_SIM_SCENARIO");
        m_logDir = QFile::encodeName(KyTest::sandboxDir() + QStringLiteral("/logs/nested"));

        // QLibrary adds the platform's prefix and suffix, so on Linux this loads libPyxaSDK.so.
        // The absolute path keeps it to the copy beside the test instead of one found on the
        // library search path.
        m_library.setFileName(QCoreApplication::applicationDirPath() + QStringLiteral("/PyxaSDK"));
        QVERIFY2(m_library.load(), qPrintable(m_library.errorString()));
        auto entry = reinterpret_cast<GetPyxaSdkInstanceFunction>(m_library.resolve("getPyxaSdkInstance"));
        auto control = reinterpret_cast<GetPyxaSimControlFunction>(m_library.resolve("getPyxaSimControl"));
        // resolve() returns null for a symbol the library does not export, so both pointers are
        // checked before they are called.
        QVERIFY(entry && control);
        m_sdk = entry();
        m_control = control();
        QVERIFY(m_sdk && m_control);
        // A second request must return the same object, since the slots share its state throughout
        // the process.
        QCOMPARE(entry(), m_sdk);
    }

    // Each row spoils one part of the start-up record and leaves the rest usable, so a refusal can
    // only be due to that part.
    void initRejectsABadRecord_data()
    {
        QTest::addColumn<QByteArray>("server");
        QTest::addColumn<QByteArray>("logDir");
        QTest::addColumn<bool>("withCallbacks");
        const QByteArray dir = QFile::encodeName(KyTest::sandboxDir());
        // A marker for a null pointer. A null QByteArray would not do, because its constData()
        // points to an empty string, which is the separate "empty" case. The slot turns the marker
        // back into nullptr.
        const QByteArray null("<null>");
        QTest::newRow("no port") << QByteArray("sim.kyselqa.invalid") << dir << true;
        QTest::newRow("empty port") << QByteArray("sim.kyselqa.invalid:") << dir << true;
        QTest::newRow("port 0") << QByteArray("sim.kyselqa.invalid:0") << dir << true;
        // 65535 is the highest port a 16-bit number can hold, so this is the first value beyond
        // the range.
        QTest::newRow("port 65536") << QByteArray("sim.kyselqa.invalid:65536") << dir << true;
        QTest::newRow("port not a number") << QByteArray("sim.kyselqa.invalid:https") << dir << true;
        QTest::newRow("no host") << QByteArray(":443") << dir << true;
        QTest::newRow("a URL, not an address") << QByteArray("https://sim.kyselqa.invalid:443") << dir << true;
        QTest::newRow("empty address") << QByteArray("") << dir << true;
        QTest::newRow("null address") << null << dir << true;
        QTest::newRow("empty log directory") << QByteArray("sim.kyselqa.invalid:443") << QByteArray("") << true;
        QTest::newRow("null log directory") << QByteArray("sim.kyselqa.invalid:443") << null << true;
        // The path names something that exists on Linux but is a regular file, so it cannot serve
        // as a directory or be made into one.
        QTest::newRow("log directory is a file")
            << QByteArray("sim.kyselqa.invalid:443") << QByteArray("/proc/self/status") << true;
        QTest::newRow("no callback interface") << QByteArray("sim.kyselqa.invalid:443") << dir << false;
    }

    // Has to run before the init() that succeeds: the checks below rely on no service thread
    // having been started in this process.
    void initRejectsABadRecord()
    {
        QFETCH(QByteArray, server);
        QFETCH(QByteArray, logDir);
        QFETCH(bool, withCallbacks);
        const KyInitConfig c = config(server == "<null>" ? nullptr : server.constData(),
                                      logDir == "<null>" ? nullptr : logDir.constData());
        QCOMPARE(m_sdk->init(withCallbacks ? &m_recorder : nullptr, c), int(KyError_INVALID_ARGUMENT));
        // Nothing started: there is no thread to answer from.
        QVERIFY(!m_control->post([](IPyxaSDKCallbacks &) {}));
        // The short timeout is enough, as there is no thread that could answer. A true here would
        // mean that a refused init() had left one running.
        QVERIFY(!m_control->sync(100));
    }

    void initStartsTheServiceAndWritesTheLog()
    {
        // The log directory lies two levels below the sandbox and nothing in this test creates it,
        // so the check that follows shows that init() does.
        const KyInitConfig c = config("sim.kyselqa.invalid:443", m_logDir.constData());
        QCOMPARE(m_sdk->init(&m_recorder, c), int(KyError_NONE));
        QVERIFY(QFileInfo(QFile::decodeName(m_logDir)).isDir());
        m_sdk->log("first line of the client");
        // A null line must add nothing to the file. The line count below would be 3 if it wrote
        // even an empty line.
        m_sdk->log(nullptr);
        QFile file(QFile::decodeName(m_logDir) + QStringLiteral("/PyxaSDK.log"));
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QList<QByteArray> lines = file.readAll().split('\n');
        QCOMPARE(lines.size(), 2); // one line and the final newline
        // The leading space in the expected ending shows that the line holds something in front of
        // the client's text.
        QVERIFY(lines.first().endsWith(" first line of the client"));
        // sync() succeeds now, where it failed after a refused init(), so the service thread is
        // running. The empty record then shows that start-up alone reports nothing to the client.
        QVERIFY(m_control->sync(5000));
        QVERIFY(m_recorder.events().empty());
    }

    // An error of 0 marks a row that signs in, and displayName is then the name expected back. The
    // other rows give the expected error and leave the name empty.
    void signIn_data()
    {
        QTest::addColumn<SignInKind>("kind");
        QTest::addColumn<QByteArray>("account");
        QTest::addColumn<QByteArray>("secret");
        QTest::addColumn<int>("error");
        QTest::addColumn<QByteArray>("displayName");

        const QByteArray phone("+86-13800000000");
        QTest::newRow("password") << PasswordLogin << QByteArray("demo") << QByteArray(kDemoPassword) << 0
                                  << QByteArray("Demo User");
        QTest::newRow("password, account by phone")
            << PasswordLogin << phone << QByteArray(kDemoPassword) << 0 << QByteArray("Demo User");
        QTest::newRow("automatic") << AutoLogin << QByteArray("demo") << QByteArray(kDemoPassword) << 0
                                   << QByteArray("Demo User");
        QTest::newRow("verification code")
            << VerifyCodeLogin << phone << QByteArray("123456") << 0 << QByteArray("Demo User");
        QTest::newRow("token") << TokenLogin << QByteArray("demo") << QByteArray("demo-token") << 0
                               << QByteArray("Demo User");
        QTest::newRow("anonymous") << AnonymousLogin << QByteArray("Guest A") << QByteArray() << 0
                                   << QByteArray("Guest A");
        QTest::newRow("wrong password") << PasswordLogin << QByteArray("demo") << QByteArray("wrong") << 2001
                                        << QByteArray();
        // Shows that passwords are compared with regard to case. The row needs a demo password
        // with at least one lower-case letter, or toUpper() would leave it unchanged and the
        // sign-in would succeed.
        QTest::newRow("password of another case")
            << PasswordLogin << QByteArray("demo") << QByteArray(kDemoPassword).toUpper() << 2001 << QByteArray();
        // The empty QByteArray reaches the SDK as an empty string and not as a null pointer,
        // because constData() does not return null.
        QTest::newRow("empty password") << AutoLogin << QByteArray("demo") << QByteArray() << 2001 << QByteArray();
        QTest::newRow("unknown account") << PasswordLogin << QByteArray("nobody") << QByteArray(kDemoPassword) << 2001
                                         << QByteArray();
        QTest::newRow("wrong code") << VerifyCodeLogin << phone << QByteArray("654321") << 2001 << QByteArray();
        QTest::newRow("wrong token") << TokenLogin << QByteArray("demo") << QByteArray("stolen") << 2001
                                     << QByteArray();
    }

    // Runs each way of signing in and checks the complete sequence of answers, their thread and,
    // after a success, the sign-out. Each row ends signed out, which the next one relies on.
    void signIn()
    {
        QFETCH(SignInKind, kind);
        QFETCH(QByteArray, account);
        QFETCH(QByteArray, secret);
        QFETCH(int, error);
        QFETCH(QByteArray, displayName);

        m_recorder.clear();
        signIn(kind, account.constData(), secret.constData());
        // The two outcomes end differently. A success is complete with its last answer, the
        // enterprise information; a refusal consists of two login states and nothing else.
        if (error == 0)
            QVERIFY(m_recorder.waitFor("onGetEnterpriseInfoResult"));
        else
            QVERIFY(m_recorder.waitFor("onLoginStateChanged", 2));
        // Gives a surplus callback the chance to arrive before the snapshot, so that the
        // comparison of the full sequence would catch it.
        QVERIFY(m_control->sync(5000));
        const std::vector<Event> events = m_recorder.events();

        // Signing in first, then the outcome; a success brings the account's world along.
        QCOMPARE(events.front().detail, std::string("1,0,,0,"));
        if (error == 0) {
            QCOMPARE(names(events), kSignedInAnswers);
            // Compares state, error and display name only. The user id and the message that follow
            // are cut off, because the table does not list them.
            QCOMPARE(QByteArray::fromStdString(events[1].detail).split(',').mid(0, 3),
                     (QList<QByteArray>{"0", "0", displayName}));
            QCOMPARE(events[3].detail, std::string("1"));
        } else {
            QCOMPARE(names(events), (std::vector<std::string>{"onLoginStateChanged", "onLoginStateChanged"}));
            // A refusal carries no account: the name is empty and the user id is 0, which gives
            // for example "3,2001,,0," followed by the message.
            QCOMPARE(events[1].detail, "3," + std::to_string(error) + ",,0,用户名或密码不正确");
        }

        // Every answer comes from the SDK's own thread, the same one each time.
        if (m_serviceThread == std::thread::id())
            m_serviceThread = events.front().thread;
        for (const Event &e : events) {
            QVERIFY(e.thread != std::this_thread::get_id());
            QVERIFY(e.thread == m_serviceThread);
        }

        // Signs out by hand instead of through signOut(), which would discard the two answers that
        // are checked here.
        if (error == 0) {
            m_recorder.clear();
            m_sdk->logout();
            QVERIFY(m_recorder.waitFor("onNetworkStateChanged"));
            const std::vector<Event> out = m_recorder.events();
            QCOMPARE(names(out), (std::vector<std::string>{"onLoginStateChanged", "onNetworkStateChanged"}));
            // Signing out reports the same state 3 as a refused sign-in, but with error 0. A
            // client has to look at the error to tell the two apart.
            QCOMPARE(out[0].detail, std::string("3,0,,0,"));
            QCOMPARE(out[1].detail, std::string("0"));
        }
    }

    // An empty scenario keeps the demo one in force, and a scriptedCode of -1 means that nothing
    // is scripted. The code 0 is a case of its own, so it cannot stand for "none".
    void scriptedAndScenarioOutcomes_data()
    {
        QTest::addColumn<QByteArray>("scenario");
        QTest::addColumn<int>("scriptedCode");
        QTest::addColumn<QByteArray>("account");
        QTest::addColumn<QByteArray>("password");
        QTest::addColumn<QByteArray>("outcome");

        // The scripted reason has to reach the client unchanged in the message field, here a piece
        // of JSON that names an account.
        QTest::newRow("scripted two-step answer")
            << QByteArray() << 2043 << QByteArray("demo") << QByteArray(kDemoPassword)
            << QByteArray("3,2043,,0,{\"account\":\"+86-13800000000\"}");
        // Scripting code 0 does not force a success. The password is still checked, so the wrong
        // one gives 2001.
        QTest::newRow("scripted code 0 keeps the normal check")
            << QByteArray() << 0 << QByteArray("demo") << QByteArray("wrong")
            << QByteArray("3,2001,,0,用户名或密码不正确");
        QTest::newRow("scenario error") << QByteArray(R"({"errors": {"login": {"code": 3080, "reason": "policy"}}})")
                                        << -1 << QByteArray("demo") << QByteArray(kDemoPassword)
                                        << QByteArray("3,3080,,0,policy");
        // An error may be given as a bare number as well as an object. It then has no reason, and
        // the message field stays empty.
        QTest::newRow("scenario error as a number")
            << QByteArray(R"({"errors": {"login": 4104}})") << -1 << QByteArray("demo") << QByteArray(kDemoPassword)
            << QByteArray("3,4104,,0,");
        QTest::newRow("scenario account")
            << QByteArray(R"({"accounts": [{"account": "alice", "password": "pw-1", "userId": 7,
                                            "displayName": "Alice"}]})")
            << -1 << QByteArray("alice") << QByteArray("pw-1") << QByteArray("0,0,Alice,7,");
        // Accounts named in a scenario take the place of the demo accounts instead of joining
        // them, so "demo" is unknown here even with its right password.
        QTest::newRow("scenario replaces the demo accounts")
            << QByteArray(R"({"accounts": [{"account": "alice", "password": "pw-1"}]})") << -1 << QByteArray("demo")
            << QByteArray(kDemoPassword) << QByteArray("3,2001,,0,用户名或密码不正确");
    }

    void scriptedAndScenarioOutcomes()
    {
        QFETCH(QByteArray, scenario);
        QFETCH(int, scriptedCode);
        QFETCH(QByteArray, account);
        QFETCH(QByteArray, password);
        QFETCH(QByteArray, outcome);

        if (!scenario.isEmpty()) {
            std::string error;
            QVERIFY2(m_control->loadScenario(scenario.constData(), &error), error.c_str());
        }
        // Applies from -1 upwards exclusive: code 0 is scripted too. The rows after the scripted
        // ones expect outcomes of their own, so a script must not outlast the row that set it.
        if (scriptedCode >= 0)
            m_control->scriptResult("login", scriptedCode, "{\"account\":\"+86-13800000000\"}");

        m_recorder.clear();
        m_sdk->login(account.constData(), password.constData(), "false");
        QVERIFY(m_recorder.waitFor("onLoginStateChanged", 2));
        // Index 0 is the "signing in" state, index 1 the outcome.
        QCOMPARE(QByteArray::fromStdString(m_recorder.events()[1].detail), outcome);

        // State 0 is the signed-in one, so only such a row leaves a session behind that has to be
        // ended.
        if (outcome.startsWith("0,"))
            signOut();
        // Brings the demo accounts back and removes the scenario's errors. Without this the next
        // row, or the next slot, would sign in against the scenario of this one.
        m_control->loadDemoScenario();
    }

    void badScenariosAreRefused_data()
    {
        QTest::addColumn<QByteArray>("scenario");
        QTest::newRow("not JSON") << QByteArray("{accounts: ");
        QTest::newRow("not an object") << QByteArray("[1, 2]");
        QTest::newRow("empty") << QByteArray();
    }

    void badScenariosAreRefused()
    {
        QFETCH(QByteArray, scenario);
        std::string error;
        // The refusal must also say why, hence the check that error has been filled.
        QVERIFY(!m_control->loadScenario(scenario.constData(), &error));
        QVERIFY(!error.empty());
        QVERIFY(!m_control->loadScenarioFile("/nonexistent/scenario.json", &error));

        // The scenario in force stays: the demo account still signs in.
        m_recorder.clear();
        // A sign-in is the proof that a refused scenario has changed nothing. Had it been applied
        // in part, the demo account could be gone.
        m_sdk->login("demo", kDemoPassword, "true");
        QVERIFY(m_recorder.waitFor("onGetEnterpriseInfoResult"));
        signOut();
    }

    // The operation is a name that the slot turns into a call, callback is the answer to wait for,
    // and detail is its recorded text. A row with a new operation also needs a branch in the slot;
    // without one nothing is called and the wait times out.
    void configurationAnswers_data()
    {
        QTest::addColumn<QByteArray>("operation");
        QTest::addColumn<QByteArray>("callback");
        QTest::addColumn<QByteArray>("detail");

        QTest::newRow("client configuration") << QByteArray("getClientConfig") << QByteArray("onClientConfigResult")
                                              << QByteArray("0,showRecording=1,startMeetingInvite=1");
        // The service's own pages come from its web server on a loopback port ("*": the port).
        QTest::newRow("server configuration") << QByteArray("getServerConfig") << QByteArray("onServerConfigChanged")
                                              << QByteArray("http://127.0.0.1:*/mymeetings.html?locale=zh-CN");
        QTest::newRow("capabilities: the supported ids, once, in the reported order")
            << QByteArray("reportCapability") << QByteArray("onReportCapabilityResult") << QByteArray("18,2,21");
        QTest::newRow("own meeting room")
            << QByteArray("getMeetingRoomConfig") << QByteArray("onMeetingRoomConfigResult") << QByteArray("0,9100001");
        QTest::newRow("name characters") << QByteArray("getDefaultServerConfig")
                                         << QByteArray("onGetDefaultNameCharactersResult") << QByteArray("0,0");
        QTest::newRow("cloud configuration")
            << QByteArray("getCloudConfig") << QByteArray("onGetCloudConfig") << QByteArray("0,{}");
        QTest::newRow("enterprise of the account")
            << QByteArray("getEnterpriseConfig") << QByteArray("onGetEnterpriseConfigResult") << QByteArray("0");
        QTest::newRow("password change with the right old password")
            << QByteArray("changePassword") << QByteArray("onChangePasswordResult") << QByteArray("0");
    }

    void configurationAnswers()
    {
        QFETCH(QByteArray, operation);
        QFETCH(QByteArray, callback);
        QFETCH(QByteArray, detail);

        // Each row signs in first and then clears the record, so that the answer under test is the
        // only event left to compare.
        m_recorder.clear();
        m_sdk->login("demo", kDemoPassword, "true");
        QVERIFY(m_recorder.waitFor("onGetEnterpriseInfoResult"));
        m_recorder.clear();

        if (operation == "getClientConfig") {
            m_sdk->getClientConfig("all");
        } else if (operation == "getServerConfig") {
            m_sdk->getServerConfig();
        } else if (operation == "reportCapability") {
            // 99 is not among the supported ids and falls out, and the second 18 and the second 2
            // are dropped as repeats. What remains, in the order of first mention, is 18, 2, 21.
            const int32_t ids[] = {18, 2, 99, 18, 21, 2};
            m_sdk->reportCapability(KyArray<int32_t>(ids, 6));
        } else if (operation == "getMeetingRoomConfig") {
            m_sdk->getMeetingRoomConfig();
        } else if (operation == "getDefaultServerConfig") {
            m_sdk->getDefaultServerConfig();
        } else if (operation == "getCloudConfig") {
            m_sdk->getCloudConfig("", false);
        } else if (operation == "getEnterpriseConfig") {
            m_sdk->getEnterpriseConfig("demo");
        } else if (operation == "changePassword") {
            // The new password equals the old one, so the change succeeds and the later slots can
            // still sign in with kDemoPassword.
            m_sdk->changePassword("demo", kDemoPassword, kDemoPassword, "");
        }
        QVERIFY(m_recorder.waitFor(callback.toStdString()));
        const std::vector<Event> events = m_recorder.events();
        // Signing in also triggers some of these callbacks. Exactly one event here means that the
        // answer belongs to the operation and that the clear above came late enough.
        QCOMPARE(events.size(), size_t(1));
        const QByteArray actual = QByteArray::fromStdString(events[0].detail);
        // Only the port is left open. escape() makes every special character literal, so the "*"
        // becomes "\*", which is then replaced by "[0-9]+". The dots and the question mark of the
        // address keep their plain meaning, and the anchors require the whole text to match.
        if (detail.contains('*')) {
            const QString pattern = QRegularExpression::escape(QString::fromUtf8(detail))
                                        .replace(QStringLiteral("\\*"), QStringLiteral("[0-9]+"));
            QVERIFY2(QRegularExpression(QLatin1Char('^') + pattern + QLatin1Char('$')).match(actual).hasMatch(),
                     actual.constData());
        } else {
            QCOMPARE(actual, detail);
        }
        QVERIFY(events[0].thread == m_serviceThread);
        signOut();
    }

    // Every page the service's configuration names, in the demo and in each shipped scenario, is one the simulator
    // serves itself: a page shipped beside the library, from its folder (the H5 bundles' pages) or through the
    // service's web server on a loopback port, so nothing asks for the unreachable service host.
    void everyPageIsServedLocally_data()
    {
        // One row for the demo, marked by an empty path, and one for each scenario file found when
        // the test runs. A scenario added to the folder is covered without a change here.
        QTest::addColumn<QString>("scenario");
        QTest::newRow("demo") << QString();
        const QDir dir(QString::fromUtf8(KyTest::scenarioPath(KY_SIM_SCENARIO_DIR)));
        const QStringList files = dir.entryList({QStringLiteral("*.json")}, QDir::Files, QDir::Name);
        // Guards against a wrong or empty folder, which would otherwise leave the demo row alone
        // and let the test pass without looking at any scenario.
        QVERIFY(files.contains(QStringLiteral("chat.json")));
        for (const QString &file : files)
            QTest::newRow(qPrintable(file)) << dir.filePath(file);
    }

    void everyPageIsServedLocally()
    {
        QFETCH(QString, scenario);
        std::string error;
        if (scenario.isEmpty())
            m_control->loadDemoScenario();
        else
            QVERIFY2(m_control->loadScenarioFile(scenario.toUtf8().constData(), &error), error.c_str());
        m_recorder.clear();
        m_sdk->getServerConfig();
        QVERIFY(m_recorder.waitFor("onServerConfigChanged"));
        // canonicalPath() resolves symbolic links and is empty if the folder does not exist. The
        // pages below are made canonical as well, so the comparison of the two paths holds in a
        // build tree that uses links.
        const QString pages = QDir(QCoreApplication::applicationDirPath() + QStringLiteral("/simsdk-pages"))
                                  .canonicalPath();
        QVERIFY(!pages.isEmpty());
        for (const std::string &address : m_recorder.serverConfigPages()) {
            const QUrl url(QString::fromStdString(address));
            // The scheme and the host are checked but not the port, which the web server may
            // choose anew.
            const bool served = url.scheme() == QLatin1String("http") && url.host() == QLatin1String("127.0.0.1");
            QVERIFY2(url.isLocalFile() || served, address.c_str());
            // Maps an address of the web server to its file: "/mymeetings.html" becomes that name
            // inside the pages folder, and url.path() leaves out the query, such as
            // "?locale=zh-CN". canonicalFilePath() is empty for a missing file, so this also
            // checks that the page exists.
            const QString file =
                QFileInfo(url.isLocalFile() ? url.toLocalFile() : pages + url.path()).canonicalFilePath();
            // The added slash makes the folder name complete. Without it a neighbouring folder
            // whose name merely begins with "simsdk-pages" would pass.
            QVERIFY2(!file.isEmpty() && file.startsWith(pages + QLatin1Char('/')), address.c_str());
        }
        m_control->loadDemoScenario();
    }

    // The service's web server answers a page of the folder, an attachment of its file store and its API, and
    // nothing outside the folder or beside those: paths are taken as they come on the wire.
    void webServerServesTheFolderOnly_data()
    {
        // The request is the complete first line to send, the status is the expected code, and
        // header is a text that the answer must contain, or empty if only the status matters.
        QTest::addColumn<QByteArray>("request");
        QTest::addColumn<QByteArray>("status");
        QTest::addColumn<QByteArray>("header");
        QTest::newRow("a page") << QByteArray("GET /members.html HTTP/1.0") << QByteArray("200")
                                << QByteArray("Content-Type: text/html");
        QTest::newRow("a bundle's page") << QByteArray("GET /bundles/4/members/index.html?x=1 HTTP/1.0")
                                         << QByteArray("200") << QByteArray("Content-Type: text/html");
        QTest::newRow("an attachment") << QByteArray("GET /files/agenda.txt HTTP/1.0") << QByteArray("200")
                                       << QByteArray("Content-Disposition: attachment; filename=\"agenda.txt\"");
        QTest::newRow("out through ..") << QByteArray("GET /../libPyxaSDK.so HTTP/1.0")
                                        << QByteArray("404") << QByteArray();
        // "%2e" is an encoded dot, so after decoding this is the same way out as in the row above.
        // The server has to judge the decoded path.
        QTest::newRow("out through encoded ..") << QByteArray("GET /bundles/%2e%2e/%2e%2e/libPyxaSDK.so HTTP/1.0")
                                                << QByteArray("404") << QByteArray();
        // "%2f" decodes to a slash. An attachment is asked for by its bare name, so a name that
        // contains a separator is not found, although members.html itself exists.
        QTest::newRow("an attachment's name with a separator")
            << QByteArray("GET /files/..%2fmembers.html HTTP/1.0") << QByteArray("404") << QByteArray();
        QTest::newRow("a folder") << QByteArray("GET /bundles HTTP/1.0") << QByteArray("404") << QByteArray();
        QTest::newRow("a page posted to") << QByteArray("POST /members.html HTTP/1.0") << QByteArray("405")
                                          << QByteArray();
        // The refusal still carries the cross-origin header, so a page loaded from elsewhere can
        // read the answer to its request.
        QTest::newRow("the API without a call") << QByteArray("GET /api/members?conferenceNo=9200001 HTTP/1.0")
                                                << QByteArray("404") << QByteArray("Access-Control-Allow-Origin: *");
        QTest::newRow("the API's unknown call") << QByteArray("POST /api/dropEveryone?conferenceNo=1 HTTP/1.0")
                                                << QByteArray("404") << QByteArray();
    }

    void webServerServesTheFolderOnly()
    {
        QFETCH(QByteArray, request);
        QFETCH(QByteArray, status);
        QFETCH(QByteArray, header);
        m_recorder.clear();
        m_sdk->getServerConfig();
        QVERIFY(m_recorder.waitFor("onServerConfigChanged"));
        // Any of the pages served over http gives the port, as they come from the same server.
        // Pages given as local files have no port and are passed over.
        QUrl site;
        for (const std::string &address : m_recorder.serverConfigPages()) {
            if (QUrl(QString::fromStdString(address)).scheme() == QLatin1String("http"))
                site = QUrl(QString::fromStdString(address));
        }
        QVERIFY(site.isValid() && site.port() > 0);
        // A plain socket sends the request line exactly as the row has it. An HTTP client may tidy
        // ".." out of a path before sending, and the server would then not see the cases this test
        // is about.
        QTcpSocket socket;
        // Keeps a proxy configured for the application or the system from being used for the
        // loopback connection.
        socket.setProxy(QNetworkProxy::NoProxy);
        socket.connectToHost(QHostAddress::LocalHost, quint16(site.port()));
        QVERIFY(socket.waitForConnected(5000));
        // The empty line ends the request's header. As an HTTP/1.0 request it asks for no lasting
        // connection, so the end of the answer is the server closing it.
        socket.write(request + "\r\nHost: 127.0.0.1\r\n\r\n");
        QByteArray answer;
        // Reads until the server closes the connection, or until nothing has come for 5 seconds.
        while (socket.state() == QAbstractSocket::ConnectedState && socket.waitForReadyRead(5000))
            answer += socket.readAll();
        // Bytes that arrived together with the close are still in the buffer when the loop ends,
        // so they are collected here.
        answer += socket.readAll();
        // The space after the status makes the code complete.
        QVERIFY2(answer.startsWith("HTTP/1.0 " + status + ' '), answer.left(200).constData());
        if (!header.isEmpty())
            QVERIFY2(answer.contains(header), answer.left(400).constData());
    }

    // Pairs each secret with the masked form of its field. The secrets got into the call log
    // through earlier slots: the credentials through init(), the verification code and the token
    // through the rows of signIn(). This slot therefore cannot pass on its own.
    void secretsNeverReachTheCallLogFile_data()
    {
        QTest::addColumn<QByteArray>("secret");
        QTest::addColumn<QByteArray>("maskedField");
        QTest::newRow("sign-in password") << QByteArray(kDemoPassword) << QByteArray("\"password\":\"***\"");
        QTest::newRow("SDK credential") << QByteArray(kSdkCredential) << QByteArray("\"sdkCredential\":\"***\"");
        QTest::newRow("client id") << QByteArray(kClientId) << QByteArray("\"clientId\":\"***\"");
        QTest::newRow("client secret") << QByteArray(kClientSecret) << QByteArray("\"clientSecret\":\"***\"");
        // The whole proxy object is compared, because "password" masked by itself would also match
        // the sign-in's field and prove nothing about the proxy.
        QTest::newRow("proxy password")
            << QByteArray(kProxyPassword)
            << QByteArray("\"proxy\":{\"host\":\"\",\"port\":0,\"user\":\"\",\"password\":\"***\"}");
        QTest::newRow("verification code") << QByteArray("123456") << QByteArray("\"code\":\"***\"");
        QTest::newRow("token") << QByteArray("demo-token") << QByteArray("\"loginToken\":\"***\"");
        // This password is inside a JSON text passed as one argument, so the masking has to look
        // into the value and not only at the names of arguments.
        QTest::newRow("room password inside a JSON argument")
            << QByteArray(kRoomPassword) << QByteArray("\"json\":{\"displayName\":\"Room\",\"password\":\"***\"}");
    }

    void secretsNeverReachTheCallLogFile()
    {
        QFETCH(QByteArray, secret);
        QFETCH(QByteArray, maskedField);

        // The room password is the one secret no earlier slot has passed, so it is sent here,
        // before the file is read.
        const QByteArray json = "{\"displayName\":\"Room\",\"password\":\"" + QByteArray(kRoomPassword) + "\"}";
        m_sdk->updateConfConfig(json.constData(), "room-1");
        QVERIFY(m_control->waitForOperation("updateConfConfig", 1, 1000));

        QFile file(m_callLogPath);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray written = file.readAll();
        // Makes sure that the file really holds the logged calls. The check for a missing secret
        // would also pass on an empty file. The account name stays readable, as it is not among
        // the masked fields.
        QVERIFY(written.contains(" login {\"account\":\"demo\","));
        QVERIFY(written.contains(maskedField));
        QVERIFY2(!written.contains(secret), secret.constData());

        // Tests still read the values through the control interface.
        bool seenInTheClear = false;
        // Finding the value in the log kept in memory also shows that it was passed to the SDK at
        // all. Its absence from the file is then due to the masking and not to a call that was
        // never made.
        for (const PyxaSim::CallLogEntry &entry : m_control->callLog())
            seenInTheClear = seenInTheClear || QByteArray::fromStdString(entry.arguments).contains(secret);
        QVERIFY(seenInTheClear);
    }

    void callLogKeepsOrderAndCanBeAwaited()
    {
        // waitForOperation() is used with counts below, so calls logged by earlier slots have to
        // go first.
        m_control->clearCallLog();
        QVERIFY(m_control->callLog().empty());
        m_sdk->getServerConfig();
        m_sdk->setSpeakerVolume(40);
        const KyUnityLayoutRequest requests[] = {{"101", 12, 0, 16, -1, false, false}};
        const KyArray<KyUnityLayoutRequest> list(requests, 1);
        m_sdk->changeLayout(&list);
        // A missing list is logged as null, which sets it apart from a list without entries.
        m_sdk->changeLayout(nullptr);
        QVERIFY(m_control->waitForOperation("changeLayout", 2, 1000));
        QVERIFY(!m_control->waitForOperation("changeLayout", 3, 50));

        const std::vector<PyxaSim::CallLogEntry> log = m_control->callLog();
        // One entry each for getServerConfig and setSpeakerVolume and two for changeLayout. The
        // third changeLayout that was waited for above must not have appeared.
        QCOMPARE(log.size(), size_t(4));
        QCOMPARE(log[0].operation, std::string("getServerConfig"));
        QCOMPARE(log[0].arguments, std::string("{}"));
        QCOMPARE(log[1].arguments, std::string("{\"volume\":40}"));
        QCOMPARE(log[2].arguments, std::string("{\"requests\":[{\"windowId\":\"101\",\"layoutMode\":12,\"pageIndex\":0,"
                                               "\"maxCells\":16,\"lockedIndex\":-1,\"localContent\":false,"
                                               "\"shareJoin\":false}]}"));
        QCOMPARE(log[3].arguments, std::string("{\"requests\":null}"));
        // Equal times are allowed, since two calls in quick succession may fall on the same clock
        // reading.
        for (size_t i = 1; i < log.size(); ++i)
            QVERIFY(log[i].monotonicNs >= log[i - 1].monotonicNs);
        // getServerConfig above has an answer on its way. It is let through here, so that it does
        // not turn up in the next slot's record.
        QVERIFY(m_control->sync(5000));
    }

    void postedCodeRunsOnTheServiceThreadInOrder()
    {
        m_recorder.clear();
        // There is deliberately no wait after this call. The posted code must come behind the
        // sign-in through the queue's order alone, which the nine events, eight for the sign-in
        // and one posted, then show.
        m_sdk->login("demo", kDemoPassword, "true");
        std::thread::id ranOn;
        // ranOn is written on the service thread and read here without a lock of its own. That
        // works because the write comes before onKickOut is recorded, and the test reads it only
        // after waitFor() has seen that event under the recorder's mutex.
        QVERIFY(m_control->post([&ranOn](IPyxaSDKCallbacks &cb) {
            ranOn = std::this_thread::get_id();
            cb.onKickOut(static_cast<KyKickOutReason>(4022));
        }));
        QVERIFY(m_recorder.waitFor("onKickOut"));
        const std::vector<Event> events = m_recorder.events();
        // Queued behind the sign-in that was asked for first.
        QCOMPARE(events.back().name, std::string("onKickOut"));
        QCOMPARE(events.back().detail, std::string("4022"));
        QCOMPARE(events.size(), kSignedInAnswers.size() + 1);
        QVERIFY(ranOn == m_serviceThread);
        QVERIFY(events.back().thread == m_serviceThread);
        signOut();

        // A scripted answer replaces the built-in one, on the same thread.
        m_control->scriptAnswer("getServerConfig", [](IPyxaSDKCallbacks &cb) { cb.onKeepAliveTimeOut(); });
        // The script answers with a callback that getServerConfig does not normally cause, so the
        // two cannot be confused. After sync() the count of 0 shows that the built-in answer was
        // replaced and not merely preceded.
        m_sdk->getServerConfig();
        QVERIFY(m_recorder.waitFor("onKeepAliveTimeOut"));
        QVERIFY(m_control->sync(5000));
        QCOMPARE(m_recorder.count("onServerConfigChanged"), 0);
        // Without this, later slots that ask for the server configuration would get the scripted
        // answer instead.
        m_control->clearScripts();
        m_recorder.clear();
    }

    void delayedWorkFollowsTheSimulatedClock()
    {
        // At speed 0 only advanceClock() moves the time, so the steps below are exact to the
        // millisecond, however slow the machine is.
        m_control->setClockSpeed(0);
        std::string error;
        QVERIFY(m_control->loadScenario(R"({"errors": {"network": {"afterMs": 5000}}})", &error));
        m_recorder.clear();
        m_sdk->login("demo", kDemoPassword, "true");
        QVERIFY(m_recorder.waitFor("onGetEnterpriseInfoResult"));
        // Due 1000 ms from now, while the scenario's loss of the network is due at 5000. The steps
        // below stop 1 ms before each and then reach it: 999, 1000, 4999, 5000.
        QVERIFY(m_control->postAfter(1000, [](IPyxaSDKCallbacks &cb) { cb.onKeepAliveTimeOut(); }));
        // The sign-in itself reports a network state. Waiting and clearing here leaves the later
        // counts with the scheduled loss alone.
        QVERIFY(m_control->sync(5000));
        m_recorder.clear();

        const int64_t start = m_control->clockMs();
        QTest::qWait(50);
        QCOMPARE(m_control->clockMs(), start); // frozen
        m_control->advanceClock(999);
        // Read without any wait, here and below. The test relies on advanceClock() returning only
        // after the work that fell due has run.
        QCOMPARE(m_recorder.count("onKeepAliveTimeOut"), 0);
        m_control->advanceClock(1);
        QCOMPARE(m_recorder.count("onKeepAliveTimeOut"), 1);
        m_control->advanceClock(3999);
        QCOMPARE(m_recorder.count("onNetworkStateChanged"), 0);
        m_control->advanceClock(1);
        QCOMPARE(m_recorder.count("onNetworkStateChanged"), 1);
        QCOMPARE(m_recorder.events().back().detail, std::string("0"));

        // A loss scheduled for a session that has ended meanwhile never comes.
        signOut();
        // This second session gets a loss of its own, again after 5000 ms. It is signed out before
        // that, and the 10000 ms that follow go well past the time at which the loss would have
        // come.
        m_sdk->login("demo", kDemoPassword, "true");
        QVERIFY(m_recorder.waitFor("onGetEnterpriseInfoResult"));
        signOut();
        m_control->advanceClock(10000);
        QCOMPARE(m_recorder.count("onNetworkStateChanged"), 0);

        // The next slots expect the demo scenario and a clock that runs by itself.
        m_control->loadDemoScenario();
        m_control->setClockSpeed(1);
    }

    // The session's scripted events are timed from the sign-in, even when the clock moves between the signed-in
    // answer and the moment they are scheduled (a test that saw the answer may move it at once).
    void sessionEventsAreTimedFromTheSignIn()
    {
        m_control->setClockSpeed(0);
        std::string error;
        QVERIFY(m_control->loadScenario(R"({"errors": {"network": {"afterMs": 1000, "restoreAfterMs": 2000}}})",
                                        &error));
        // The SDK's thread stops at the signed-in answer until the clock has moved on.
        std::promise<void> parked;
        std::promise<void> release;
        // The hook below is stored in a std::function, which must be copyable. A plain std::future
        // can only be moved, a shared one can be copied into the lambda.
        std::shared_future<void> released = release.get_future().share();
        // The hook refers to local variables of this slot, so it must not outlive it. The guard
        // removes it on every way out, including the early return of a failed check.
        const auto unhook = qScopeGuard([this] { m_recorder.onSignedIn = nullptr; });
        m_recorder.onSignedIn = [&parked, released] {
            parked.set_value();
            released.wait();
        };
        m_recorder.clear();
        const int64_t before = m_control->clockMs();
        m_sdk->login("demo", kDemoPassword, "true");
        // Once this is ready, the SDK's thread is inside the signed-in callback, and what follows
        // in the sign-in, such as scheduling the session's events, cannot have happened yet.
        QCOMPARE(parked.get_future().wait_for(std::chrono::seconds(5)), std::future_status::ready);
        // advanceClock() waits for due work, which the parked service thread cannot do. Called on
        // this thread it might not return, and release would never be set, so it gets a thread of
        // its own.
        std::thread mover([this] { m_control->advanceClock(1000); });
        // The clock has to have moved before the SDK's thread goes on, or the case under test
        // would not arise.
        QTRY_VERIFY(m_control->clockMs() >= before + 1000);
        // Must come before the join: the mover may be waiting for the very thread that this lets
        // go.
        release.set_value();
        mover.join();
        QVERIFY(m_recorder.waitFor("onGetEnterpriseInfoResult"));
        QVERIFY(m_control->sync(5000));
        // Joins the network states in order of arrival, so "10" reads as connected and then lost.
        // Order and number are checked in one comparison.
        const auto network = [this] {
            std::string states;
            for (const Event &event : m_recorder.events()) {
                if (event.name == "onNetworkStateChanged")
                    states += event.detail;
            }
            return states;
        };
        // The sign-in's own "connected", then the loss that fell due with the clock already at sign-in + 1000.
        QCOMPARE(network(), std::string("10"));
        // The clock now stands at sign-in + 3000, by which time the connection has been restored.
        // That adds one more "1".
        m_control->advanceClock(2000);
        QCOMPARE(network(), std::string("101"));

        signOut();
        m_control->loadDemoScenario();
        m_control->setClockSpeed(1);
    }

    // Calls the interface from end to end with the poorest arguments its types allow. Where a call
    // returns something, the neutral result is checked; the rest must merely come back. The calls
    // that only queue work are proven by the sync() at the end, which needs a living service
    // thread.
    void everyOperationToleratesNullArguments()
    {
        // Null pointers, empty lists and out-of-range values: nothing may crash, answers still come.
        IPyxaSDK &s = *m_sdk;
        uint32_t renderId = 0;
        KyVideoFrame frame;
        int x = 1, y = 1, w = 1, h = 1;
        const KyArray<uint32_t> noIds;
        const KyArray<int32_t> noCapabilities;
        const KyArray<KyMediaManualItem> noItems;
        const KyLine line;
        KyLine badLine;
        badLine.pointCount = 3; // a count without points
        // Lies outside the enum's range, to check that the device calls test the value before they
        // use it to pick a list.
        const auto badType = static_cast<KyMediaDevType>(99);

        s.reboot();
        s.updateRestServer(nullptr);
        s.setUserAgent(nullptr);
        s.setProxy(static_cast<KyProxyType>(-1), KyNetProxy());
        s.validateSocksProxy(KyNetProxy());
        s.netTest();
        s.getRouteList();
        s.saveRouteCode(nullptr);
        s.deleteRouteCode();
        s.loginKyAccount(nullptr, nullptr, nullptr, nullptr);
        s.loginExtToken(nullptr);
        s.loginExtToken(nullptr, nullptr);
        s.loginExtUserId(nullptr, nullptr, nullptr, nullptr);
        s.login(nullptr, nullptr, nullptr);
        s.loginVantorByVerifyCode(nullptr, nullptr, nullptr, false);
        s.loginWithExtId(nullptr, nullptr, nullptr, false);
        s.reserved18();
        s.anomousLogin(nullptr, false);
        KyTokenLoginParam nullToken;
        // The fields are set to null one by one, so that the call meets null inside the record too
        // and not only as an argument.
        nullToken.loginPath = nullptr;
        nullToken.loginToken = nullptr;
        nullToken.loginType = nullptr;
        s.login(nullptr, nullToken);
        s.oauthCodeLogin(nullptr, nullptr, nullptr, nullptr);
        s.newUserRegistration(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
        s.SSOLogin(nullptr, nullptr);
        s.thirdPartyLogin(nullptr, nullptr, nullptr);
        s.autoLogin(nullptr, nullptr, false);
        s.logout();
        s.sendVerifyCode(nullptr, static_cast<KyVerificationCodeType>(9), nullptr,
                         static_cast<KyVerificationCodeDevice>(9));
        s.checkVerifyCode(nullptr, nullptr);
        s.forgetCodeChangeCode(nullptr, nullptr, nullptr, KyVerificationCodeDevice_SMS);
        s.changePassword(nullptr, nullptr, nullptr, nullptr);
        s.updateProfile(static_cast<KyUserProfileType>(42), nullptr);
        s.getSSOInfoWithEmail(nullptr);
        s.getEnterpriseConfig(nullptr);
        s.getUnreadNotificationMsgsCount();
        s.getThirdLoginCompanyInfo();
        s.getClientConfig(nullptr);
        s.getServerConfig();
        s.getUserServerConfig();
        s.getDefaultServerConfig();
        s.getLiveDomainUrl();
        s.getMeetingRoomConfig();
        s.updateConfConfig(nullptr, nullptr);
        s.getConfigForChargeMeeting(nullptr);
        s.updateConfigForChargeMeeting(nullptr, nullptr);
        s.getMeetingCapacity(nullptr);
        s.setEnableCallRecovery(true);
        s.setNoDisturbInCall(true);
        s.setNoDisturbInHosting(true);
        s.callHistory();
        s.makeCall(nullptr, nullptr, static_cast<KyCallMode>(-3), nullptr, nullptr, nullptr, false, false);
        s.dropCall();
        s.endMeeting(nullptr, nullptr);
        s.acceptCall(false, false);
        s.rejectCall();
        s.dropCall();
        s.queryParticipantInfo(nullptr);
        s.requestingTheLatestMeetingInterFace();
        s.queryMeetingConlictInfo();
        s.endConlictMeeting(nullptr);
        s.setVideoProfile(static_cast<KyVideoProfile>(-1));
        s.setRenderResources(noIds);
        s.setVideoRenderConfig(false, noIds, 0);
        s.setLocalPreviewFlip(true);
        s.openOtherLocalPreview(0);
        s.closeOtherLocalPreview(0);
        s.startCamera();
        s.stopCamera();
        s.clearLocalPreview();
        s.clearOtherLocalPreview(renderId);
        QVERIFY(!s.getVideoFrame(nullptr, false, frame, static_cast<KyVideoFormat>(0)));
        s.getSpeakerPeakMeter();
        s.setSpeakerVolume(150);
        // Volumes are limited to 0-100: 150 is kept as 100, and the -4 below as 0.
        QCOMPARE(s.getSpeakerVolume(), 100);
        s.setMicVolume(-4);
        QCOMPARE(s.getMicVolume(), 0);
        s.getMicPeakMeter();
        s.startAudioCapture();
        s.stopAudioCapture();
        s.setAudioPeakMeterEnabled(true);
        s.getAudioPeakMeters();
        s.reserved80();
        s.reserved81();
        s.reserved82();
        QCOMPARE(s.getMonitorList().size(), 0);
        // An unknown type gives an empty list, above the range as well as below it on the next
        // line.
        QCOMPARE(s.getDevList(badType).size(), 0);
        QCOMPARE(s.getDevList(static_cast<KyMediaDevType>(-1)).size(), 0);
        QCOMPARE(s.getAudioPCMFormat().numChannels, 2);
        s.chooseDev(badType, nullptr, nullptr, false);
        s.chooseDev(KyMediaDevType_CAMERA, nullptr, nullptr, false);
        s.startPlayWavFile(nullptr, -1);
        s.stopPlayWavfile();
        // The listening test stays on after this slot.
        // audioTestsMoveTheMetersAndVolumeChangesAreReported() switches it off before it expects
        // the meters to rest.
        s.enableListnerTest(true);
        s.upgradeCheck(nullptr, nullptr, nullptr);
        s.upgradeDownload();
        s.upgradeStopDownload();
        s.startContentSharing(static_cast<KyDualStreamMode>(77), false, false);
        s.stopContentSharing();
        KyContentInfo content;
        content.name = nullptr;
        s.startContentCapture(static_cast<KyContentCaptureType>(77), content, false);
        s.pauseContentCapture();
        s.resumeContentCapture();
        s.stopContentCapture();
        s.setNotIgnoreCaptureWnd(nullptr);
        s.setNotExcludeWnd(nullptr);
        QCOMPARE(s.getTopLevelAppList().size(), 0);
        QVERIFY(!s.getAppWindowVisibleArea(nullptr, x, y, w, h));
        // All four started at 1, so a sum of 0 shows that the failed call has reset them and does
        // not leave the caller with old values.
        QCOMPARE(x + y + w + h, 0);
        QVERIFY(!s.getMonitorThumbnail(nullptr, frame));
        s.updateContentCaptureRegion(nullptr, 0, 0, 0, 0);
        QCOMPARE(s.getMediaFileType(nullptr).type, KyMediaFileType_NOT_PLAYABLE);
        s.seekContentCapture(-1);
        s.adjustContentVolume(-1.0f);
        s.setEnableMutilContent(true);
        s.needSpeakerChanged(true);
        s.setEnableDualScreenMode(true);
        s.startWhiteboard();
        s.stopWhiteboard();
        s.cleanWhiteboard();
        s.sendWhiteboardLine(line);
        s.sendWhiteboardLine(badLine);
        s.startAnnotation();
        s.stopAnnotation();
        s.cleanAnnotation();
        s.sendAnnotationLine(badLine);
        s.notifyAnnotationState(true);
        s.sendSpeakingRequest(true);
        s.sendSpeakingEnd();
        KyApplySpeaking speaking;
        speaking.callUri = nullptr;
        speaking.displayName = nullptr;
        s.applySpeaking(speaking);
        s.submitSignatureInfos(nullptr, nullptr);
        s.getMeetingRoomInfoForInstant(nullptr, nullptr, nullptr, false);
        s.getSensitiveWords();
        s.getWatermarkInformation(nullptr);
        s.setUserNameInMeeting(nullptr, nullptr, nullptr, nullptr, nullptr);
        s.dialDtmf(-1, nullptr, nullptr);
        s.farEndHardwareControlForUri(nullptr, static_cast<KyFECCCommand>(-1), -1);
        s.changeCallMode(-1, KyCallMode_WAITING_ROOM, false, false);
        s.setVideoMute(true);
        s.setMicMute(true);
        s.reserved133();
        s.reserved134();
        s.changeLayout(nullptr);
        s.endGroup(nullptr, nullptr);
        QCOMPARE(s.getStatistics().rtt, 0);
        QCOMPARE(s.getDetailStatistics().roster.length, 0);
        s.eventReport(nullptr, nullptr, nullptr);
        s.logUpload(-1, nullptr);
        // An unknown type has no bit. The next line shows the rule for a valid one: the type is
        // the bit's position, so 3 gives 1 << 3 = 8.
        QCOMPARE(s.getDumpFlagValue(static_cast<KyDumpType>(-1)), 0u);
        QCOMPARE(s.getDumpFlagValue(static_cast<KyDumpType>(3)), 8u);
        s.setMediaDumpMask(~0u);
        s.saveDump();
        s.saveAudioDump();
        s.enableAudioDump();
        s.disableAEDumper();
        s.markAEDumper();
        s.enableAEDumper(nullptr, 0);
        s.enableEB(true);
        s.startAIFace(true, static_cast<KyFaceType>(9));
        s.reserved152();
        s.setVirtualBgMode(static_cast<KyVirtualBgMode>(9));
        s.setVirtualBgImg(nullptr);
        s.setVideoFilterEffect(static_cast<KyFilterStyle>(99), -1);
        s.setVideoBeautyEffect(static_cast<KyBeautyStyle>(99), -1);
        s.setVideoDenoiserOptions(true, KyVideoDenoiserOptions());
        s.setVideoLowLightEnhanceOptions(true, KyVideoLowLightEnhanceOptions());
        s.setRemoteContentSharpenEnabled(true);
        s.startCloudRecord(false);
        s.stopCloudRecord();
        KyLocalRecordBusinessInfo business;
        business.title = nullptr;
        s.startLocalRecord(nullptr, KyLocalRecordType(), KyLocalRecordMode(), KyVideoResolution(), false, business);
        s.stopLocalRecord(nullptr);
        s.updateLocalRecordLayout(KyLocalRecordLayout());
        KyLocalRecordStorePath storePath;
        storePath.folder = nullptr;
        s.setRecordingsFilePath(storePath);
        s.nearExpireVodNoticeRequest(true, true, true);
        s.sendTranslationLanguageConfig(nullptr, nullptr, nullptr, nullptr);
        s.audioCaptureLimitSourceKey(0, false, false);
        s.clearAudioCaptureLimitSourceKey(false);
        s.closeExtraMediaSession(-1);
        s.openExtraMediaSession(KySessionInfo());
        s.updataExtraMediaSession(KySessionInfo());
        s.setAudioCompressLimit(0, -1.0f);
        s.getHostMeetingUrl(nullptr);
        s.meetingControlMuteRequest(nullptr, nullptr, nullptr, nullptr);
        s.getMeetingControlConfig(nullptr, nullptr);
        s.updateEnableUnmuteQuerySettings(true);
        s.setAICaptionLanguage(static_cast<KyAICaptionLanguage>(9));
        s.setDynUpsModuleFilePath(nullptr);
        s.requestDynUpsModuleWithType(static_cast<KyDynUpsModuleType>(-1), nullptr);
        // The answer names the type that was asked for, even though no module information was
        // passed along.
        QCOMPARE(s.getDynUpsModuleInfoWithType(static_cast<KyDynUpsModuleType>(5), nullptr).type,
                 static_cast<KyDynUpsModuleType>(5));
        s.reportAppInfo(-1);
        s.updateNetworkAddress(nullptr, nullptr);
        s.updateLocale(nullptr);
        s.downloadFile(nullptr, nullptr);
        s.cancelDownload(nullptr);
        uint8_t out[4] = {};
        QVERIFY(!s.AESCTR_decrypt(nullptr, 0, nullptr, 0, nullptr, 0));
        QVERIFY(!s.AESCTR_decrypt(out, 3, out, 4, out, 4)); // no AES key of 3 bytes
        s.reportCapability(noCapabilities);
        s.replyMeetingControlMuteAction(true, nullptr);
        s.getAuthSync(nullptr);
        s.orientationChanged(-1);
        s.reserved192();
        s.reserved193();
        s.reserved194();
        s.openLanguageChannel(-1, nullptr, false, false);
        s.openLanguageTranslatorChanel(-1, nullptr, false);
        s.resetLanguageChannel(true);
        QCOMPARE(s.getLastLanguageId(), -1);
        s.refeshTranslateConfig(false, false);
        s.refreshTranslatorConfig(false);
        s.cryptoInit(nullptr, nullptr);
        s.setEncryptor(-1);
        s.setManualMedia(noItems);
        s.putContentData(nullptr, -1, -1, -1, -1);
        QCOMPARE(s.inputExternalVideoData(frame, KyVideoFormat()), 0);
        s.reserved206();
        QVERIFY(!s.convertYUV2ARGB(frame, nullptr, 0));
        KySynchronousAccountInfo cached;
        cached.text0 = nullptr;
        s.synchronousLoginCacheInfo(cached);
        s.clearCacheLoginInfo();
        s.setResourceRootPath(nullptr);
        QVERIFY(s.createGLRender(nullptr) == nullptr);
        s.destoryGLRender(nullptr);
        QVERIFY(!s.drawGLFrame(nullptr, frame));
        s.getCloudConfig(nullptr, true);
        s.getMeetingInvitedPermission();
        s.setLowPerfMode(true);
        s.reConnectWsRightNow();

        // The service thread answered all of it and is still alive.
        QVERIFY(m_control->sync(10000));
        // The sign-in calls with null arguments were answered too, not silently dropped.
        QVERIFY(m_recorder.count("onLoginStateChanged") > 0);
        // Whatever state the calls have left is ended here, and their many answers are removed
        // from the record.
        signOut();
    }

    void gettersAnswerFromKeptState()
    {
        // Held by reference on purpose. After chooseDev() the same object is read again without
        // asking anew, so the test also shows that the list is updated in place and not replaced.
        const KyArray<KyMediaDevInfo> &cameras = m_sdk->getDevList(KyMediaDevType_CAMERA);
        QCOMPARE(cameras.size(), 2);
        QCOMPARE(QByteArray(cameras[0].name), QByteArray("Simulated Camera 1"));
        QVERIFY(cameras[0].isDefault && cameras[0].inUse && !cameras[1].inUse);
        m_sdk->chooseDev(KyMediaDevType_CAMERA, "sim-camera-2", "", false);
        // Choosing a device moves the mark from the first camera to the second. There is one
        // camera in use at a time.
        QVERIFY(!cameras[0].inUse && cameras[1].inUse);
        QCOMPARE(m_sdk->getDevList(KyMediaDevType_MICROPHONE).size(), 2);
        QCOMPARE(m_sdk->getDevList(KyMediaDevType_SPEAKER).size(), 1);

        // None of these files is created by the test, so the kind comes from the name alone. "MP4"
        // in capitals shows that the extension's case does not matter.
        QCOMPARE(m_sdk->getMediaFileType(u"/videos/talk.MP4").type, KyMediaFileType_AUDIO_VIDEO);
        QCOMPARE(m_sdk->getMediaFileType(u"song.mp3").type, KyMediaFileType_AUDIO_ONLY);
        QCOMPARE(m_sdk->getMediaFileType(u"notes.txt").type, KyMediaFileType_NOT_PLAYABLE);

        // AES-128 in counter mode from a zero counter block, as the older client's saved passwords need.
        const uint8_t key[16] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15};
        const uint8_t cipher[] = {0xa9, 0xcd, 0x5f, 0x17, 0xe4, 0xe3, 0x32, 0xe7,
                                  0x01, 0x3b, 0xa1, 0x12, 0xc0, 0xbb, 0xab};
        // Counter mode needs no padding, so 15 bytes of input give 15 characters. The buffer
        // starts as zeros, which ends the text for the comparison below.
        uint8_t plain[64] = {};
        QVERIFY(m_sdk->AESCTR_decrypt(key, 16, cipher, int(sizeof cipher), plain, int(sizeof plain)));
        QCOMPARE(QByteArray(reinterpret_cast<const char *>(plain)), QByteArray("old client pass"));
        // Room for 4 bytes cannot take 15. The call refuses instead of writing a part.
        QVERIFY(!m_sdk->AESCTR_decrypt(key, 16, cipher, int(sizeof cipher), plain, 4)); // not enough room

        // A 2x2 I420 picture of mid grey.
        uint8_t i420[6] = {126, 126, 126, 126, 128, 128};
        // I420 stores a brightness byte for each pixel and one U and one V byte for each 2x2
        // block, so this picture takes 4 + 1 + 1 = 6 bytes.
        KyVideoFrame grey;
        grey.data = i420;
        grey.size = 6;
        grey.width = 2;
        grey.height = 2;
        // Four bytes for each pixel, so 2 * 2 * 4 = 16. With 15, as in the last check, the
        // conversion is refused.
        uint8_t argb[16] = {};
        QVERIFY(m_sdk->convertYUV2ARGB(grey, argb, sizeof argb));
        // Brightness in video range runs from 16 to 235, so 126 becomes (126 - 16) * 255 / 219,
        // which rounds to 128. The colour bytes of 128 are neutral, so the three colour channels
        // come out equal. The fourth byte is the opacity.
        QCOMPARE(int(argb[0]), 128);
        QCOMPARE(int(argb[1]), 128);
        QCOMPARE(int(argb[2]), 128);
        QCOMPARE(int(argb[3]), 255);
        QVERIFY(!m_sdk->convertYUV2ARGB(grey, argb, 15));
    }

    void audioTestsMoveTheMetersAndVolumeChangesAreReported()
    {
        // No test runs (an earlier slot left the listening test on).
        m_sdk->enableListnerTest(false);
        m_sdk->stopPlayWavfile();
        QCOMPARE(m_sdk->getMicPeakMeter(), 0);
        QCOMPARE(m_sdk->getSpeakerPeakMeter(), 0);
        // The listening test: both meters run through levels within 0-100, one step per 100 ms.
        auto levels = [this](int (IPyxaSDK::*meter)()) {
            // Collects the different values, so its size tells whether the meter moves. A meter
            // stuck at one level gives a size of 1.
            QSet<int> seen;
            for (int step = 0; step < 12; ++step) {
                const int level = (m_sdk->*meter)();
                // A level out of range ends the run with a set of one element. That fails the
                // callers' check for more than 5 values, so no separate check is needed.
                if (level < 0 || level > 100)
                    return QSet<int>{-1};
                seen.insert(level);
                // Moves the clock by one step of the meter, so the twelve readings cover 1200 ms
                // of simulated time without waiting for it.
                m_control->advanceClock(100);
            }
            return seen;
        };
        m_sdk->enableListnerTest(true);
        QVERIFY(levels(&IPyxaSDK::getMicPeakMeter).size() > 5);
        QVERIFY(levels(&IPyxaSDK::getSpeakerPeakMeter).size() > 5);
        m_sdk->enableListnerTest(false);
        // The meter has to fall back to 0 at once, without the clock moving on.
        QCOMPARE(m_sdk->getMicPeakMeter(), 0);

        // The ring sound, its path in GBK: the speaker meter runs only when the file exists.
        const QString folder = KyTest::sandboxDir() + QStringLiteral("/铃声");
        // The folder's name is not ASCII, so its bytes differ between GBK and UTF-8. The checks of
        // the call log and the log file below would fail if the path were passed on unconverted.
        QVERIFY(QDir().mkpath(folder));
        QFile ring(folder + QStringLiteral("/ring.wav"));
        // An empty file is enough, since the simulator's meter depends on the file being there and
        // not on its sound.
        QVERIFY(ring.open(QIODevice::WriteOnly));
        ring.close();
        QTextCodec *gbk = QTextCodec::codecForName("GBK");
        m_control->clearCallLog();
        m_sdk->startPlayWavFile(gbk->fromUnicode(ring.fileName()).constData(), 0);
        QVERIFY(QByteArray::fromStdString(m_control->callLog().back().arguments).contains(ring.fileName().toUtf8()));
        QVERIFY(levels(&IPyxaSDK::getSpeakerPeakMeter).size() > 5);
        // Playing a sound moves the speaker meter alone, unlike the listening test, which moves
        // both.
        QCOMPARE(m_sdk->getMicPeakMeter(), 0);
        m_sdk->stopPlayWavfile();
        QCOMPARE(m_sdk->getSpeakerPeakMeter(), 0);
        m_sdk->startPlayWavFile(gbk->fromUnicode(folder + QStringLiteral("/missing.wav")).constData(), 0);
        QCOMPARE(m_sdk->getSpeakerPeakMeter(), 0);
        m_sdk->stopPlayWavfile();
        QFile log(QFile::decodeName(m_logDir) + QStringLiteral("/PyxaSDK.log"));
        QVERIFY(log.open(QIODevice::ReadOnly));
        const QByteArray written = log.readAll();
        QVERIFY(written.contains("startPlayWavFile " + ring.fileName().toUtf8() + " (file found)"));
        QVERIFY(written.contains("/missing.wav (no such file)"));

        // A volume set by the client, and one changed by the system.
        m_recorder.clear();
        m_sdk->setMicVolume(30);
        QVERIFY(m_recorder.waitFor("onAudioVolumeChanged"));
        // An unknown kind of volume is refused and must cause no report. The comparison at the end
        // would show it as a third entry.
        QVERIFY(!m_control->changeSystemVolume(static_cast<KyAudioDataType>(7), 5));
        QVERIFY(m_control->changeSystemVolume(KyAudioDataType_SPEAKER, 12));
        QVERIFY(m_recorder.waitFor("onAudioVolumeChanged", 2));
        QCOMPARE(m_sdk->getSpeakerVolume(), 12);
        std::vector<std::string> reports;
        for (const Event &event : m_recorder.events()) {
            if (event.name == "onAudioVolumeChanged")
                reports.push_back(event.detail);
        }
        // Type 1 is the microphone, set through the SDK and so marked "self"; type 0 is the
        // speaker, changed from outside and marked "system".
        QCOMPARE(reports, (std::vector<std::string>{"1,self", "0,system"}));
    }

    // Has to stay the last slot: the SDK answers nothing after shutdown(), and the other slots
    // need it running.
    void shutdownJoinsBothThreadsAndSilencesTheSdk()
    {
        // A call is made so that the media thread exists as well and the test can see both threads
        // end.
        m_sdk->makeCall("9200001", "", KyCallMode_NORMAL, "Demo User", "", "", false, false);
        // A thread takes its name once it runs.
        QTRY_VERIFY(threadNames().contains(QStringLiteral("PyxaSimService")));
        QTRY_VERIFY(threadNames().contains(QStringLiteral("PyxaSimMedia")));
        QVERIFY(m_control->sync(5000));
        m_recorder.clear();

        // A callback in progress when shutdown starts is finished before shutdown returns; what is queued behind
        // it never runs.
        std::promise<void> started;
        // Signals that it has begun and then stays busy for 200 ms, so that shutdown() is called
        // while this callback is still in progress.
        QVERIFY(m_control->post([&started](IPyxaSDKCallbacks &cb) {
            started.set_value();
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
            cb.onKickOut(static_cast<KyKickOutReason>(1));
        }));
        // Four more callbacks queue up behind the running one, and the server configuration's
        // answer behind them. None of them may be delivered.
        for (int i = 2; i <= 5; ++i)
            QVERIFY(m_control->post([i](IPyxaSDKCallbacks &cb) { cb.onKickOut(static_cast<KyKickOutReason>(i)); }));
        m_sdk->getServerConfig();
        // Without this wait shutdown() might come before the first callback has started, and then
        // that one would be dropped as well.
        started.get_future().wait();

        m_sdk->shutdown();
        // The one is the callback that was running. It reports only after its pause, so a count of
        // 1 right after the return shows that shutdown() waited for it.
        QCOMPARE(m_recorder.count("onKickOut"), 1);
        const size_t atReturn = m_recorder.events().size();
        // The threads have ended their work; the system forgets them a moment after they return.
        QTRY_VERIFY(!threadNames().contains(QStringLiteral("PyxaSimService")));
        QTRY_VERIFY(!threadNames().contains(QStringLiteral("PyxaSimMedia")));

        // The queue takes no more work, and post() says so by returning false, as it did before
        // init().
        QVERIFY(!m_control->post([](IPyxaSDKCallbacks &cb) { cb.onKeepAliveTimeOut(); }));
        m_sdk->getServerConfig();
        m_sdk->login("demo", kDemoPassword, "true");
        m_sdk->log("after shutdown");
        // sync() is of no use without a service thread, so a fixed time is given in which a late
        // callback would show up. The number of events must be the same as when shutdown()
        // returned.
        QTest::qWait(300);
        QCOMPARE(m_recorder.events().size(), atReturn);

        QFile file(QFile::decodeName(m_logDir) + QStringLiteral("/PyxaSDK.log"));
        QVERIFY(file.open(QIODevice::ReadOnly));
        // The log is closed to the client too: a line written after shutdown() is dropped without
        // an error.
        QVERIFY(!file.readAll().contains("after shutdown"));
    }
};

// The class with Q_OBJECT is defined in a .cpp file, so the code moc generates for it has to be
// included below, after the definition.
KY_TEST_MAIN(TestSimSdk)
#include "tst_simsdk.moc"
