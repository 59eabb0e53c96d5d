// The adaptor's callbacks, driven from the simulated SDK's own thread: through the control interface (post: any
// callback with chosen values) or through the simulated service's answers to the adaptor's commands. Every signal
// must arrive on the GUI thread with the cached state already updated. The adaptor and the SDK are one per process;
// the network test runs first because the adaptor drops only the first lost connection of its life.

#include "apputils.h"
#include "errorcodehelper.h"
#include "kycache.h"
#include "kycachekeys.h"
#include "kytest.h"

#include "pyxasdkadaptor.h"
#include "pyxasimcontrol.h"
#include "quickapplication.h"
#include "quickeventnames.h"
#include "simsdkfixture.h"
#include "uiconfig.h"
#include <QCryptographicHash>

#include <QDateTime>
#include <QJsonObject>
#include <QPointer>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QThread>
#include <QTranslator>

#include <cstring>
#include <functional>
#include <vector>

using namespace PyxaSDK;
using Job = PyxaSim::CallbackJob;
// Lets a Job be a column type in QTest tables, so configurationAnswersWriteTheCache can fetch the
// callback to run from its data row. The macro specialises a Qt template and has to stand at
// global scope, outside the unnamed namespace below.
Q_DECLARE_METATYPE(Job)

namespace {
// Upper bound for a wait, not a delay: QSignalSpy::wait and the QTRY macros return as soon as
// their condition holds, so a large value costs time only when a test fails.
constexpr int kWaitMs = 10000;

// Join and leave times count from the same start: Alice joins at 100 ms and leaves at 300 ms, not
// 300 ms after she joined. rosterFollowsTheScenario depends on these numbers, and
// callStateIsCachedBeforeTheSignal on both meeting numbers and the password, so change them
// together.
const char *kScenario = R"({
  "meetings": [
    {"number": "9300001", "topic": "Weekly", "host": "demo",
     "participants": [{"displayName": "Alice", "joinAfterMs": 100, "leaveAfterMs": 300},
                      {"displayName": "Bob", "joinAfterMs": 200}]},
    {"number": "9300002", "password": "2468", "topic": "Locked", "host": "demo"}
  ]
})";

// Every text is derived from the id, so a test can work out what the adaptor should return: 7
// gives the call URI "7@SOFT" and the key "sk-7". loginStatesSwitchTheUserStore rebuilds both
// strings from this pattern.
KyAccountInfo account(int32_t userId)
{
    KyAccountInfo info;
    info.userId = userId;
    info.callUri = std::to_string(userId) + "@SOFT";
    info.securityKey = "sk-" + std::to_string(userId);
    info.displayName = "用户" + std::to_string(userId);
    return info;
}

// Seconds since the epoch at noon of `date`, as the SDK writes call-history times (milliseconds appended).
std::string noonMillis(const QDate &date)
{
    // QDateTime takes the date and time as local time, so an entry for today is expected to read
    // "12:00" in whatever time zone the test runs. The milliseconds are added as text: 1700000000
    // becomes "1700000000000".
    return std::to_string(QDateTime(date, QTime(12, 0)).toSecsSinceEpoch()) + "000";
}

// Receives the adaptor's named events like any subscriber does.
class EventListener : public QObject
{
    Q_OBJECT

public:
    QList<KyCallStateInfo> callStates;
    QList<KyClientConfigResult> clientConfigs;

    // Listeners are locals of a single test while the event source lives on for the whole run, so
    // each subscription has to end with the object. Declare the listener before triggering the
    // event, since it hears nothing sent earlier.
    EventListener()
    {
        QuickApplication::connectUnsubscribeOnDestroyed(this);
        QuickApplication::subscibeEvent(this, QuickEventNames::sigConfStateChanged, -1);
        QuickApplication::connectUnsubscribeOnDestroyed(this);
        QuickApplication::subscibeEvent(this, QuickEventNames::sigClientConfigResult, -1);
    }

public slots:
    // The parameter types carry their namespace because moc records them as written; a lookup by
    // type name does not see the using directive above.
    void on_sigConfStateChanged(PyxaSDK::KyCallStateInfo info) { callStates << info; }
    void on_sigClientConfigResult(PyxaSDK::KyClientConfigResult result) { clientConfigs << result; }

protected:
    // Named events get the first look. Whatever dispatchQuickEvent does not take goes on to
    // QObject, which still needs its own events, such as queued calls and deferred deletion.
    bool event(QEvent *e) override { return dispatchQuickEvent(this, e) || QObject::event(e); }
};
} // namespace

// Drives one adaptor and one simulated SDK through all tests, which Qt Test runs in the order they
// are declared. State such as the signed-in user, the cache and the call log survives from one
// test to the next, so a test signs in the user it needs and clears the call log before counting.
// A typical test sets up spies and probes, posts a callback, waits for the signal or calls
// barrier(), and then compares both the signal's arguments and the adaptor's cached state.
class TestAdaptorCallbacks : public QObject
{
    Q_OBJECT

    PyxaSdkAdaptor *m_adaptor = nullptr;
    // Borrowed from the fixture in initTestCase; nothing here deletes it.
    PyxaSim::IPyxaSimControl *m_control = nullptr;
    // Holds the error table, the logs and the download files. QTemporaryDir removes the directory
    // when the test object is destroyed.
    QTemporaryDir m_dir;
    // Owns the probes of one test; every emission they see must be on the GUI thread.
    QScopedPointer<QObject> m_probes;
    // Filled by the connected lambdas during a test and compared with the GUI thread in cleanup(),
    // so a test gets the thread check just by using probe().
    QList<QThread *> m_deliveryThreads;

    // The job runs later on the SDK's thread, so it must own what it uses: capture by value, not
    // by reference to locals. On a refused job QVERIFY marks the test as failed but returns only
    // from this helper; the calling test runs on.
    void post(Job job) { QVERIFY(m_control->post(std::move(job))); }

    // Everything posted before has reached the GUI thread once the keep-alive signal queued behind it arrives:
    // the adaptor delivers in arrival order.
    void barrier()
    {
        // The spy has to exist before the job is posted, because it records only what is emitted
        // after its construction. This also makes "nothing arrived" testable: once the marker is
        // here, an earlier callback that produced no signal will not produce one later.
        QSignalSpy marker(m_adaptor, &PyxaSdkAdaptor::sigKeepAliveTimeOut);
        post([](IPyxaSDKCallbacks &cb) { cb.onKeepAliveTimeOut(); });
        QVERIFY(marker.wait(kWaitMs));
    }

    // Runs `probe` inside every emission of `signal`, before any queued receiver sees it.
    template <typename Signal, typename Probe> void probe(Signal signal, Probe probe)
    {
        // The probes object is the connection's context, so deleting it in cleanup() disconnects
        // every lambda. That matters because the probes capture locals of the test by reference.
        // The direct connection runs the lambda on the emitting thread; a queued one would run on
        // the GUI thread in any case, and the recorded thread would prove nothing.
        connect(
            m_adaptor, signal, m_probes.data(),
            [this, probe] {
                m_deliveryThreads << QThread::currentThread();
                probe();
            },
            Qt::DirectConnection);
    }

    // Returns once sigLoginResult has arrived, so the caller can use that user's store at once. It
    // expects a signal on every call, also when another user, or the same one, was signed in
    // before.
    void signIn(int32_t userId)
    {
        QSignalSpy results(m_adaptor, &PyxaSdkAdaptor::sigLoginResult);
        const KyAccountInfo info = account(userId);
        post([info](IPyxaSDKCallbacks &cb) { cb.onLoginStateChanged(KyLoginState_SIGNED_IN, KyError_NONE, info); });
        QVERIFY(results.wait(kWaitMs));
    }

private slots:
    // Runs once, and the order counts: the table has to be written, closed and registered in the
    // cache before startAdaptor, because start-up is when it is read. The control interface is
    // fetched only after the start.
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        // A newer error-code table that an earlier run downloaded; start-up loads it instead of the built-in one.
        const QString table = m_dir.filePath(QStringLiteral("errorcode.json"));
        QFile tableFile(table);
        QVERIFY(tableFile.open(QIODevice::WriteOnly));
        tableFile.write(R"({"version": "downloaded-7", "zh_CN": {"SIG:420": "号码有误"}, "zh_TW": {},
                            "en_US": {"SIG:420": "Wrong number"}})");
        // Closing flushes the buffered text, so the loader finds the complete JSON on disk.
        tableFile.close();
        // The cache takes the value first and the key second, here and throughout these tests.
        // Both are often strings, so the compiler does not catch a swap.
        KyCache::instance()->set(table, KyCacheKeys::errorCodeCachePath());

        m_adaptor = PyxaSdkAdaptor::getInstance();
        QCOMPARE(SimSdkFixture::startAdaptor(m_dir.filePath(QStringLiteral("logs"))), 0);
        m_control = SimSdkFixture::control();
        QVERIFY(m_control);
        std::string error;
        QVERIFY2(m_control->loadScenario(kScenario, &error), error.c_str());
        // At speed 0 simulated time stands still, and participants move only when a test calls
        // advanceClock. This keeps the roster steps independent of how fast the machine is.
        m_control->setClockSpeed(0);
    }

    // Qt Test calls this before each test function and before each data row, so rows do not share
    // probes or recorded threads.
    void init()
    {
        m_probes.reset(new QObject);
        m_deliveryThreads.clear();
    }

    // Runs when the test's locals are already gone. The probes therefore go first: a signal
    // delivered afterwards must not reach a lambda that refers to those locals. A test without
    // probes leaves the list empty and passes.
    void cleanup()
    {
        m_probes.reset();
        for (QThread *thread : qAsConst(m_deliveryThreads))
            QCOMPARE(thread, qApp->thread());
    }

    // The version and the English text both come from the file written in initTestCase, which
    // shows that the cached path won over the built-in table. Code 12345 is asked about before and
    // after the answer, so it is the callback, not the start-up, that turns the capability on.
    void startUpWiresTheErrorTexts()
    {
        ErrorCodeHelper *texts = ErrorCodeHelper::instance();
        QCOMPARE(texts->version(), QStringLiteral("downloaded-7"));
        QCOMPARE(texts->descriptionForKey(QStringLiteral("SIG:420"), QStringLiteral("en_US")),
                 QStringLiteral("Wrong number"));
        // Dynamic texts follow the service's capability answer.
        QVERIFY(!texts->isCapabilityEnabled(12345));
        QSignalSpy answers(m_adaptor, &PyxaSdkAdaptor::sigReportCapabilityResult);
        post([](IPyxaSDKCallbacks &cb) {
            KyCapabilityResult result;
            const int32_t ids[] = {KyAbilityDynamicErrorCode};
            result.capabilities = KyArray<int32_t>(ids, 1);
            cb.onReportCapabilityResult(result);
        });
        QVERIFY(answers.wait(kWaitMs));
        QVERIFY(texts->isCapabilityEnabled(12345));
    }

    // Three reports go in (lost, connected, lost) and two signals come out (connected, lost).
    // Since only the first loss in the process is dropped, a test placed before this one that
    // reports a lost connection would use up that exception and make the count here 3.
    void firstLostConnectionIsSwallowed()
    {
        QSignalSpy changes(m_adaptor, &PyxaSdkAdaptor::sigConnectionChanged);
        QList<bool> connectedAtSignal;
        // Reads isConnected() while the signal is being emitted. Checking it after the test would
        // show only the final value and could not tell whether the cache was updated before or
        // after the emission.
        probe(&PyxaSdkAdaptor::sigConnectionChanged, [&] { connectedAtSignal << m_adaptor->isConnected(); });
        m_control->clearCallLog();

        post([](IPyxaSDKCallbacks &cb) { cb.onNetworkStateChanged(false, "127.0.0.1"); });
        post([](IPyxaSDKCallbacks &cb) { cb.onNetworkStateChanged(true, "127.0.0.1"); });
        post([](IPyxaSDKCallbacks &cb) { cb.onNetworkStateChanged(false, "127.0.0.1"); });
        // The wait ends at the second signal; the barrier then lets a possible third one arrive,
        // so that the exact comparison below also rules out extra signals.
        QTRY_COMPARE_WITH_TIMEOUT(changes.count(), 2, kWaitMs);
        barrier();

        QCOMPARE(changes.count(), 2);
        QCOMPARE(changes.at(0).at(0).toBool(), true);
        QCOMPARE(changes.at(0).at(1).toString(), QStringLiteral("127.0.0.1"));
        QCOMPARE(changes.at(1).at(0).toBool(), false);
        QCOMPARE(connectedAtSignal, QList<bool>({true, false}));
        QCOMPARE(m_adaptor->currentLocalIP(), QStringLiteral("127.0.0.1"));
        // Each delivered report tells the SDK the address; only the connected one reports the stored time stamp.
        QCOMPARE(SimSdkFixture::count(m_control, "updateNetworkAddress"), 2);
        // The expected address comes from the same helper on the same machine, so the check holds
        // whatever the loopback interface reports there.
        QCOMPARE(
            SimSdkFixture::lastArguments(m_control, "updateNetworkAddress").value(QStringLiteral("mac")).toString(),
            AppUtils::macAddressForIp(QStringLiteral("127.0.0.1")));
        QCOMPARE(SimSdkFixture::count(m_control, "reportAppInfo"), 1);
    }

    // Posts sign-in 7, sign-out, sign-in 7, sign-in 8, kick-out and sign-in 8. That makes five
    // login results, because the kick-out has a signal of its own. One key is read at each signal
    // to see whose store is open: a closed store, or one where the key was never written, gives an
    // empty string.
    void loginStatesSwitchTheUserStore()
    {
        KyCache *cache = KyCache::instance();
        const QString key = KyCacheKeys::nameSupportCharacters(); // any key of the user store
        // A snapshot taken inside the emission. The signal's arguments alone would not show
        // whether the adaptor's getters and the store had already moved to the new user.
        struct AtSignal
        {
            int state;
            QString callUri;
            QString securityKey;
            QString stored;
        };
        QList<AtSignal> seen;
        probe(&PyxaSdkAdaptor::sigLoginResult, [&] {
            seen << AtSignal{int(m_adaptor->loginState()), m_adaptor->getCallUri(), m_adaptor->getSecurityKey(),
                             cache->getString(key)};
        });
        QStringList storedAtKickOut;
        probe(&PyxaSdkAdaptor::sigKickOut, [&] { storedAtKickOut << cache->getString(key); });

        // Signed in as 7: the store is open when the signal arrives, and a value written then stays.
        signIn(7);
        // Written after the first snapshot, so that one still holds an empty string. The value has
        // to come back in the third snapshot, when 7 signs in again, and must not show up for 8.
        cache->set(QStringLiteral("seven"), key);
        QCOMPARE(cache->getString(key), QStringLiteral("seven"));

        // Signed out: closed before the signal. A server change waiting for the sign-out goes to the SDK now.
        UIConfig::instance()->setServerChangePending(true);
        m_control->clearCallLog();
        // Created after signIn(7), so that its wait can be satisfied only by the sign-out.
        QSignalSpy results(m_adaptor, &PyxaSdkAdaptor::sigLoginResult);
        post([](IPyxaSDKCallbacks &cb) {
            cb.onLoginStateChanged(KyLoginState_SIGNED_OUT, KyError_NONE, KyAccountInfo());
        });
        QVERIFY(results.wait(kWaitMs));
        // The pending mark is cleared and the server address sent exactly once; the call log was
        // emptied just before the sign-out, so earlier calls do not count.
        QVERIFY(!UIConfig::instance()->isServerChangePending());
        QCOMPARE(SimSdkFixture::count(m_control, "updateRestServer"), 1);

        // Back as 7 the value is there; as 8 it is not; a kick-out closes 8's store before its signal.
        signIn(7);
        signIn(8);
        cache->set(QStringLiteral("eight"), key);
        QSignalSpy kicks(m_adaptor, &PyxaSdkAdaptor::sigKickOut);
        // The number is cast to the enum so that the comparison below shows the reason passing
        // through the adaptor unchanged.
        post([](IPyxaSDKCallbacks &cb) { cb.onKickOut(static_cast<KyKickOutReason>(4)); });
        QVERIFY(kicks.wait(kWaitMs));
        QCOMPARE(kicks.at(0).at(0).value<KyKickOutReason>(), static_cast<KyKickOutReason>(4));
        signIn(8);

        QCOMPARE(seen.size(), 5);
        const QList<int> states = {0, 3, 0, 0, 0};
        // Read together with the states and users by index. The second entry is empty because the
        // store was closed at sign-out, the fourth because 8 had stored nothing yet, and the fifth
        // is "eight" because the value outlived the kick-out.
        const QStringList stored = {QString(), QString(), QStringLiteral("seven"), QString(), QStringLiteral("eight")};
        // 0 marks the sign-out, where there is no user to compare; the loop skips the call URI and
        // key for it.
        const QList<int> users = {7, 0, 7, 8, 8};
        for (int i = 0; i < seen.size(); ++i) {
            QCOMPARE(seen[i].state, states[i]);
            QCOMPARE(seen[i].stored, stored[i]);
            if (users[i] != 0) {
                QCOMPARE(seen[i].callUri, QStringLiteral("%1@SOFT").arg(users[i]));
                QCOMPARE(seen[i].securityKey, QStringLiteral("sk-%1").arg(users[i]));
            }
        }
        // One kick-out, and an empty read although "eight" had just been written: the store was
        // closed before the signal went out.
        QCOMPARE(storedAtKickOut, QStringList({QString()}));
    }

    // Four answers give three results and one error, but a single name change and a single picture
    // change. If the failed answer's empty fields reached the cached user, the fourth answer would
    // look like a change from "" back to "Anna" and both change counts would be 2.
    void failedFullUserInfoKeepsTheCachedUser()
    {
        QSignalSpy nameChanges(m_adaptor, &PyxaSdkAdaptor::sigUserNameChanged);
        QSignalSpy profileChanges(m_adaptor, &PyxaSdkAdaptor::sigUserProfileChanged);
        QSignalSpy results(m_adaptor, &PyxaSdkAdaptor::sigGetUserFullInfoResult);
        QSignalSpy errors(m_adaptor, &PyxaSdkAdaptor::sigGetUserFullInfoError);
        // User 8 is the one the previous test leaves signed in, so these answers concern the
        // current user. Name and picture are replaced in each report, since the change signals
        // depend on them.
        auto report = [this](const char *name, const char *picture, int code) {
            KyAccountInfo info = account(8);
            info.displayName = name;
            info.profilePicture = picture;
            post([info, code](IPyxaSDKCallbacks &cb) { cb.onGetUserFullInfo(info, code); });
        };

        report("Anna", "https://a.invalid/1.png", 0);
        report("Anna", "https://a.invalid/1.png", 0); // unchanged: only the result signal
        report("", "", 10002000);                     // an error carries no user
        report("Anna", "https://a.invalid/1.png", 0); // so nothing changed since the first answer
        barrier();

        QCOMPARE(nameChanges.count(), 1);
        QCOMPARE(profileChanges.count(), 1);
        QCOMPARE(results.count(), 3);
        QCOMPARE(errors.count(), 1);
    }

    // The states column lists the callState values in the order they must arrive. Each call starts
    // with 2; 0 follows when the meeting was joined and 1 when the call ended, and only the latter
    // carries a reason.
    void callStateIsCachedBeforeTheSignal_data()
    {
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QList<int>>("states");
        QTest::addColumn<QString>("reason");
        QTest::newRow("scenario meeting") << "9300001" << QString() << QList<int>{2, 0} << QString();
        QTest::newRow("unknown number") << "9399999" << QString() << QList<int>{2, 1} << "SIG:420";
        QTest::newRow("wrong password") << "9300002"
                                        << "1111" << QList<int>{2, 1} << "SIG:469";
        QTest::newRow("right password") << "9300002"
                                        << "2468" << QList<int>{2, 0} << QString();
    }

    // Listener, spy and probe are all in place before makeCall, because the states come from
    // another thread and may arrive as soon as the GUI thread processes events.
    void callStateIsCachedBeforeTheSignal()
    {
        QFETCH(QString, number);
        QFETCH(QString, password);
        QFETCH(QList<int>, states);
        QFETCH(QString, reason);
        EventListener listener;
        QSignalSpy changes(m_adaptor, &PyxaSdkAdaptor::sigConfStateChanged);
        QStringList cachedAtConnect;
        // Asks the adaptor for its cached number and meeting id at the moment of each signal,
        // joined as "number|id". Later this is compared with the id the signal itself carried.
        probe(&PyxaSdkAdaptor::sigConfStateChanged, [&] {
            QString meetingNumber, meetingId;
            m_adaptor->getMeetingNumAndMeetingId(meetingNumber, meetingId);
            cachedAtConnect << meetingNumber + QLatin1Char('|') + meetingId;
        });

        m_adaptor->makeCall(number.toStdString(), password.toStdString(), KyCallMode_NORMAL, "Tester", "", "", false,
                            false);
        QTRY_COMPARE_WITH_TIMEOUT(changes.count(), states.size(), kWaitMs);
        // Waited for separately: the spy records the signal itself, while the listener gets the
        // same change as an event, which may be delivered later.
        QTRY_COMPARE_WITH_TIMEOUT(listener.callStates.size(), states.size(), kWaitMs);

        for (int i = 0; i < states.size(); ++i) {
            const auto info = changes.at(i).at(0).value<KyCallStateInfo>();
            QCOMPARE(info.callState, states[i]);
            QCOMPARE(QString::fromUtf8(info.number.c_str()), number);
            QCOMPARE(listener.callStates.at(i).callState, states[i]);
        }
        const auto last = changes.last().at(0).value<KyCallStateInfo>();
        QCOMPARE(QString::fromUtf8(last.disconnectReason.c_str()), reason);
        // Only a joined call has a meeting id to compare, such as one beginning with
        // "sim-9300001", and only a joined call has to be ended. Hanging up and waiting for state
        // 1 leaves no open call for the next row.
        if (states.last() == 0) {
            const QString meetingId = QString::fromUtf8(last.meetingId.c_str());
            QVERIFY(meetingId.startsWith(QStringLiteral("sim-") + number));
            QCOMPARE(cachedAtConnect.last(), number + QLatin1Char('|') + meetingId);

            m_adaptor->dropCall();
            QTRY_COMPARE_WITH_TIMEOUT(changes.count(), states.size() + 1, kWaitMs);
            QCOMPARE(changes.last().at(0).value<KyCallStateInfo>().callState, 1);
        }
    }

    void rosterFollowsTheScenario()
    {
        QSignalSpy members(m_adaptor, &PyxaSdkAdaptor::sigConfMemberChanged);
        QSignalSpy rosters(m_adaptor, &PyxaSdkAdaptor::sigRosterChanged);
        QSignalSpy comings(m_adaptor, &PyxaSdkAdaptor::sigInOutReminder);
        QSignalSpy states(m_adaptor, &PyxaSdkAdaptor::sigConfStateChanged);
        // Reads the newest member report, so it may be called only after at least one has arrived.
        auto people = [&] { return members.last().at(0).value<KyConfInfo>().totalPeopleNum; };

        m_adaptor->makeCall("9300001", "", KyCallMode_NORMAL, "Tester", "", "", false, false);
        // The first report counts only the caller: simulated time stands still, so neither Alice
        // nor Bob has joined yet.
        QTRY_COMPARE_WITH_TIMEOUT(members.count(), 1, kWaitMs);
        QCOMPARE(people(), 1);
        // The chairman is named by call URI, as the client compares it with its own.
        QCOMPARE(QString::fromUtf8(members.last().at(0).value<KyConfInfo>().chairman.c_str()),
                 QStringLiteral("10001@SOFT"));

        // The clock reaches 100, 200 and 300 ms: Alice joins (2 people with the caller), Bob joins
        // (3), Alice leaves (2).
        const int steps[] = {100, 100, 100};
        const int expected[] = {2, 3, 2};
        const char *actions[] = {"join", "join", "leave"};
        const char *names[] = {"Alice", "Bob", "Alice"};
        for (int i = 0; i < 3; ++i) {
            m_control->advanceClock(steps[i]);
            // One report came from joining and one more comes with each step, hence i + 2. Waiting
            // before the next advance keeps last() on the change of this step.
            QTRY_COMPARE_WITH_TIMEOUT(members.count(), i + 2, kWaitMs);
            QCOMPARE(people(), expected[i]);
            QCOMPARE(rosters.last().at(0).value<KyRosterInfo>().totalCount, expected[i]);
            const auto change = comings.last().at(0).value<std::vector<KyInOutInfo>>();
            QCOMPARE(int(change.size()), 1);
            QCOMPARE(change[0].displayName.str(), std::string(names[i]));
            QCOMPARE(change[0].action.str(), std::string(actions[i]));
        }

        // After hanging up, the participants' later moves are not reported.
        m_adaptor->dropCall();
        QTRY_COMPARE_WITH_TIMEOUT(states.last().at(0).value<KyCallStateInfo>().callState, 1, kWaitMs);
        const int before = members.count();
        m_control->advanceClock(1000);
        barrier();
        QCOMPARE(members.count(), before);
    }

    void configurationAnswersWriteTheCache_data()
    {
        QTest::addColumn<Job>("job");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QVariant>("expected"); // bool or text; invalid: the key is not written

        // Builds a callback in which only the invite flag and the channel list vary; the other
        // switches are fixed, so the rows differ in nothing else. The values are captured by copy
        // because the job runs long after the data function has returned.
        auto clientConfig = [](bool invite, std::vector<std::string> channels) -> Job {
            return [invite, channels](IPyxaSDKCallbacks &cb) {
                KyClientConfigResult r;
                r.switch188 = false;
                r.profileGuidance = true;
                r.feedbackService = true;
                r.profileEnterprise = true;
                r.startMeetingInvite = invite;
                r.meetingInvite = true;
                r.shareChannels = KyArray<KyString>(int32_t(channels.size()));
                for (size_t i = 0; i < channels.size(); ++i)
                    r.shareChannels[int32_t(i)] = channels[i];
                cb.onClientConfigResult(r);
            };
        };
        const Job withWx = clientConfig(true, {"qq", "wx"});
        QTest::newRow("188 switch") << withWx << KyCacheKeys::uiConfig188() << QVariant(false);
        QTest::newRow("profile guidance") << withWx << KyCacheKeys::uiConfigProfileGuidance() << QVariant(true);
        // Expects false although the answer sets feedbackService to true, so this key is not a
        // plain copy of that field.
        QTest::newRow("feedback 288") << withWx << KyCacheKeys::uiConfigFeedback288() << QVariant(false);
        QTest::newRow("invite in meeting") << withWx << KyCacheKeys::uiConfigMeeting_Invite() << QVariant(true);
        // The key is stored the other way round: false when "wx" is offered, true when it is not.
        QTest::newRow("wx offered") << withWx << KyCacheKeys::uiConfigStartMeeting_Wx() << QVariant(false);
        // "WX" and "wxwork" must not count as "wx", which pins the match to the whole name with
        // its exact case. A case-insensitive or substring search would store false here.
        QTest::newRow("wx not offered") << clientConfig(true, {"qq", "WX", "wxwork"})
                                        << KyCacheKeys::uiConfigStartMeeting_Wx() << QVariant(true);
        QTest::newRow("no start invite: wx untouched")
            << clientConfig(false, {"qq"}) << KyCacheKeys::uiConfigStartMeeting_Wx() << QVariant();
        // The explicit Job is needed because the column was declared with that type; a bare lambda
        // has a type of its own.
        QTest::newRow("exclusive name characters") << Job([](IPyxaSDKCallbacks &cb) {
            KyExclusiveNameCharactersResult r;
            r.characters = "a-z;\\u4e00-\\u9fa5";
            cb.onGetExclusiveNameCharactersResult(r);
        }) << KyCacheKeys::nameSupportCharacters() << QVariant(QStringLiteral("a-z;\\u4e00-\\u9fa5"));
        QTest::newRow("default name characters") << Job([](IPyxaSDKCallbacks &cb) {
            KyDefaultNameCharactersResult r;
            r.characters = "0-9";
            cb.onGetDefaultNameCharactersResult(r);
        }) << KyCacheKeys::nameDefaultSupportCharacters()
                                                 << QVariant(QStringLiteral("0-9"));
        QTest::newRow("newer web-socket time stamp")
            << Job([](IPyxaSDKCallbacks &cb) { cb.onSyncWSTimeStampToUI(1700000000500LL); })
            << KyCacheKeys::settingWsTimeStamp() << QVariant(QStringLiteral("1700000000500"));
        // The runner stores 1700000000000 beforehand. 1700000000500 is larger and replaces it;
        // 1600000000000 is smaller and has to leave it alone.
        QTest::newRow("older web-socket time stamp")
            << Job([](IPyxaSDKCallbacks &cb) { cb.onSyncWSTimeStampToUI(1600000000000LL); })
            << KyCacheKeys::settingWsTimeStamp() << QVariant(QStringLiteral("1700000000000"));
    }

    void configurationAnswersWriteTheCache()
    {
        QFETCH(Job, job);
        QFETCH(QString, key);
        QFETCH(QVariant, expected);
        // Signing in opens the user store. The key is then removed, so that a value left by an
        // earlier row or test cannot make this row pass.
        signIn(7);
        KyCache *cache = KyCache::instance();
        cache->remove(key);
        if (key == KyCacheKeys::settingWsTimeStamp())
            cache->set(QStringLiteral("1700000000000"), key);

        post(job);
        barrier();

        // An invalid variant means the callback must not create the key at all. For a bool the
        // default passed to getBool is the opposite of the expected value, so a key that was never
        // written fails instead of passing by accident.
        if (!expected.isValid())
            QVERIFY(!cache->contains(key));
        else if (expected.type() == QVariant::Bool)
            QCOMPARE(cache->getBool(key, !expected.toBool()), expected.toBool());
        else
            QCOMPARE(cache->getString(key), expected.toString());
    }

    void clientConfigurationIsAnnouncedAndAsksForTheHistory()
    {
        signIn(7);
        EventListener listener;
        QSignalSpy results(m_adaptor, &PyxaSdkAdaptor::sigClientConfigResult);
        m_control->clearCallLog();
        // The failed answer goes first. If it were announced too, there would be two results and
        // the first would lack the logo address.
        for (int code : {5, 0}) {
            post([code](IPyxaSDKCallbacks &cb) {
                KyClientConfigResult r;
                r.code = code;
                r.features.logoUrl = "https://logo.invalid/x.png";
                cb.onClientConfigResult(r);
            });
        }
        barrier();
        QTRY_COMPARE_WITH_TIMEOUT(listener.clientConfigs.size(), 1, kWaitMs);
        // Only the good answer is announced, by signal and by event; both ask for the call history.
        QCOMPARE(results.count(), 1);
        QCOMPARE(results.at(0).at(0).value<KyClientConfigResult>().features.logoUrl.str(),
                 std::string("https://logo.invalid/x.png"));
        QCOMPARE(listener.clientConfigs.at(0).features.logoUrl.str(), std::string("https://logo.invalid/x.png"));
        // The log was cleared after the sign-in, so both history requests come from the two
        // answers, the failed one included.
        QVERIFY(m_control->waitForOperation("callHistory", 2, kWaitMs));

        // Display switches change the cached record and are announced by event only.
        post([](IPyxaSDKCallbacks &cb) {
            // One batch with a repeated key and an unknown one. It leads to a single event, the
            // last value for a key wins (true, then false, gives false), and the unknown key does
            // no harm. The logo address is still there afterwards, so the cached record was
            // changed in place, not replaced.
            KyArray<KyUIDisplayChanged> items(3);
            items[0].key = "showRecording";
            items[0].value = true;
            items[1].key = "unknown";
            items[1].value = true;
            items[2].key = "showRecording";
            items[2].value = false;
            cb.onUIDisplayChanged(items);
        });
        QTRY_COMPARE_WITH_TIMEOUT(listener.clientConfigs.size(), 2, kWaitMs);
        QCOMPARE(results.count(), 1);
        QCOMPARE(listener.clientConfigs.at(1).features.showRecording, false);
        QCOMPARE(listener.clientConfigs.at(1).features.logoUrl.str(), std::string("https://logo.invalid/x.png"));
    }

    // Both spellings of the English locale must behave alike. The own-room flag alternates, so
    // each language is tested with the room in the history and without it.
    void callHistoryRecords_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<bool>("ownRoomCalled");
        QTest::newRow("en_US") << "en_US" << false;
        QTest::newRow("en-US") << "en-US" << true;
        QTest::newRow("zh_CN") << "zh_CN" << false;
        QTest::newRow("zh_TW") << "zh_TW" << true;
    }

    void callHistoryRecords()
    {
        QFETCH(QString, locale);
        QFETCH(bool, ownRoomCalled);
        const bool english = locale.startsWith(QLatin1String("en"));
        QTranslator translator;
        // The source texts are Chinese, so only the English rows install a translation. It has to
        // be active before the history is posted, because the adaptor turns the times into text
        // while it handles the answer.
        if (english) {
            QVERIFY(translator.load(QStringLiteral(":/translations/en_US.qm")));
            qApp->installTranslator(&translator);
        }
        signIn(7);
        KyCache::instance()->set(false, KyCacheKeys::uiConfig188()); // hides the service number
        m_adaptor->updateLocale(locale);
        // The room has to be known before the history arrives, since the records are built with
        // regard to it; hence the wait and the check that the adaptor recognises the number.
        QSignalSpy rooms(m_adaptor, &PyxaSdkAdaptor::sigMeetingRoomConfig);
        post([](IPyxaSDKCallbacks &cb) {
            KyCloudMeetingRoomResult room;
            room.meetingNumber = "9100001";
            room.displayName = "My Room";
            cb.onMeetingRoomConfigResult(room);
        });
        QVERIFY(rooms.wait(kWaitMs));
        QVERIFY(m_adaptor->isMyMeetingRoom(QStringLiteral("9100001")));

        const QDate today = QDate::currentDate();
        const QDate earlierThisYear(today.year(), 1, 1);
        const QDate otherYear(today.year() - 2, 3, 4);
        // On 1 January that date is today, and on 2 January it is yesterday; both have a text of
        // their own, so the month-and-day case is tested only from the third day of the year on.
        const bool haveEarlierThisYear = today.dayOfYear() > 2;
        // One history entry as the service sends it, together with the time text expected for it.
        // The hidden service number has an empty text because its record must not appear and is
        // never compared.
        struct Line
        {
            std::string number;
            std::string time;
            int32_t callType;
            QString timeText;
        };
        QVector<Line> lines = {
            {"8000001", noonMillis(today), 0, QStringLiteral("12:00")},
            {"8000002", noonMillis(today.addDays(-1)), 1,
             english ? QStringLiteral("Yesterday") : QStringLiteral("昨天")},
            {AppUtils::hiddenServiceNumber().toStdString(), noonMillis(today), 0, QString()},
            {"8000003", noonMillis(otherYear), 2,
             otherYear.toString(english ? QStringLiteral("yy/MM/dd") : QStringLiteral("yy年MM月dd日"))},
        };
        if (haveEarlierThisYear)
            lines.append({"8000004", noonMillis(earlierThisYear), 0,
                          english ? QStringLiteral("01/01") : QStringLiteral("01月01日")});
        if (ownRoomCalled)
            lines.append({"9100001", noonMillis(today), 0, QStringLiteral("12:00")});

        QSignalSpy histories(m_adaptor, &PyxaSdkAdaptor::sigCallHistory);
        post([lines](IPyxaSDKCallbacks &cb) {
            KyCallHistoryResult result;
            result.entries = KyArray<KyCallHistoryEntry>(lines.size());
            for (int i = 0; i < lines.size(); ++i) {
                result.entries[i].displayName = "Caller " + lines[i].number;
                result.entries[i].number = lines[i].number;
                result.entries[i].callType = lines[i].callType;
                result.entries[i].callKind = "CONFERENCE";
                result.entries[i].time = lines[i].time;
            }
            cb.onGetCallHistoryResult(result);
        });
        QVERIFY(histories.wait(kWaitMs));
        qApp->removeTranslator(&translator);

        const auto records = histories.at(0).at(0).value<QList<KyCallRecord>>();
        // The list sent with the signal and the one the adaptor keeps must have the same length.
        QCOMPARE(records.size(), m_adaptor->currentCallHestoryList().size());
        QList<Line> expected;
        for (const Line &line : lines) {
            if (line.number != AppUtils::hiddenServiceNumber().toStdString())
                expected.append(line);
        }
        // The own room leads the list: added in front when it was never called, marked in place when it was.
        const int offset = ownRoomCalled ? 0 : 1;
        // With the 1 January entry and no call to the own room, five lines go in, the service
        // number drops out, and the room is put in front: 4 + 1 = 5 records. When the room was
        // called, six lines go in and five come out, with nothing added.
        QCOMPARE(records.size(), expected.size() + offset);
        if (!ownRoomCalled) {
            const KyCallRecord &own = records.first();
            QVERIFY(own.isOwnRoom);
            QCOMPARE(own.meetingNumber, QStringLiteral("9100001"));
            QCOMPARE(own.displayName, QStringLiteral("My Room"));
            QCOMPARE(own.callType, 3);
            QCOMPARE(own.callKind, QStringLiteral("CONFERENCE"));
        }
        for (int i = 0; i < expected.size(); ++i) {
            const KyCallRecord &record = records.at(i + offset);
            QCOMPARE(record.meetingNumber.toStdString(), expected[i].number);
            QCOMPARE(record.timeText, expected[i].timeText);
            QVERIFY(!record.isOwnRoom);
            // A room that was called keeps its place and its time and has isOwnRoom unset; only
            // its call type changes, from the 0 that was sent to 3. The flag is expected only on
            // the record added in front.
            QCOMPARE(record.callType, expected[i].number == "9100001" ? 3 : expected[i].callType);
        }
    }

    void rawFramesAreCopied_data()
    {
        QTest::addColumn<quint32>("size");
        QTest::addColumn<bool>("delivered");
        // A 1080p I420 frame has 3,110,400 bytes. The limit 0x32A000 is 3,317,760 bytes and still
        // passes; 3,317,761 is dropped whole, not cut short.
        QTest::newRow("1080p I420") << quint32(1920 * 1080 * 3 / 2) << true;
        QTest::newRow("at the limit") << quint32(0x32A000) << true;
        QTest::newRow("one byte over") << quint32(0x32A000 + 1) << false;
    }

    void rawFramesAreCopied()
    {
        QFETCH(quint32, size);
        QFETCH(bool, delivered);
        // i * 131 alone repeats every 256 bytes, so a block copied to the wrong place could go
        // unnoticed. The i >> 11 term shifts the pattern by one every 2048 bytes: byte 0 is 0,
        // byte 2048 is 1.
        auto pattern = [](size_t i) { return uint8_t((i * 131 + (i >> 11)) & 0xff); };
        QList<SDKVideoFrameWrapper> frames;
        QStringList sources;
        connect(m_adaptor, &PyxaSdkAdaptor::sigVideoFrameReady, m_probes.data(),
                [&](const QString &source, const SDKVideoFrameWrapper &frame) {
                    m_deliveryThreads << QThread::currentThread();
                    sources << source;
                    frames << frame;
                });

        post([size, pattern](IPyxaSDKCallbacks &cb) {
            std::vector<uint8_t> bytes(size);
            for (size_t i = 0; i < bytes.size(); ++i)
                bytes[i] = pattern(i);
            KyVideoFrame frame;
            frame.data = bytes.data();
            frame.size = size;
            frame.width = 1920;
            frame.height = 1080;
            frame.int16 = 7;
            frame.int20 = 8;
            frame.int24 = 9;
            frame.mirror = true;
            cb.onVideoFrameReady("remote-1", frame);
            // The SDK reuses its buffer as soon as the call returns.
            std::memset(bytes.data(), 0, bytes.size());
        });
        // Serves both outcomes: an accepted frame has been delivered by now, and for a rejected
        // one the empty list is final.
        barrier();

        QCOMPARE(frames.size(), delivered ? 1 : 0);
        if (!delivered)
            return;
        const SDKVideoFrameWrapper &frame = frames.first();
        QCOMPARE(sources.first(), QStringLiteral("remote-1"));
        QCOMPARE(frame.size, size);
        QCOMPARE(frame.width, 1920);
        QCOMPARE(frame.height, 1080);
        QCOMPARE(frame.int16, 7);
        QCOMPARE(frame.int20, 8);
        QCOMPARE(frame.int24, 9);
        QCOMPARE(frame.mirror, true);
        std::vector<uint8_t> original(size);
        for (size_t i = 0; i < original.size(); ++i)
            original[i] = pattern(i);
        // The source buffer was zeroed and freed before this point, so the bytes can match only if
        // the adaptor made its own copy during the callback.
        QVERIFY(std::memcmp(frame.data(), original.data(), size) == 0);
    }

    // Frames of one source are copied into the buffers its receivers let go; a frame still held keeps its bytes, and
    // another source has buffers of its own.
    void framesOfASourceReuseTheirBuffers()
    {
        QList<SDKVideoFrameWrapper> held;
        QVector<const uint8_t *> buffers;
        QVector<uint8_t> firstBytes;
        connect(m_adaptor, &PyxaSdkAdaptor::sigVideoFrameReady, m_probes.data(),
                [&](const QString &, const SDKVideoFrameWrapper &frame) {
                    buffers << frame.data();
                    firstBytes << frame.data()[0];
                    // Keeping a copy of the wrapper is what holds the first frame's buffer. The
                    // other frames are let go when the receiver returns, and only their addresses
                    // and first bytes are noted.
                    if (frame.int16 == 1)
                        held << frame;
                });
        // The barrier makes each frame arrive and be released before the next one is posted.
        // Without it frames 2 and 3 could be under way together, and frame 3 would need a second
        // buffer. The source is captured as a pointer, so pass string literals only.
        const auto send = [this](const char *source, int sequence, uint8_t fill) {
            post([=](IPyxaSDKCallbacks &cb) {
                std::vector<uint8_t> bytes(4096, fill);
                KyVideoFrame frame;
                frame.data = bytes.data();
                frame.size = uint32_t(bytes.size());
                frame.int16 = sequence;
                cb.onVideoFrameReady(source, frame);
            });
            barrier();
        };
        send("pooled-1", 1, 0x11); // held by the receiver
        send("pooled-1", 2, 0x22); // dropped after delivery
        send("pooled-1", 3, 0x33); // into frame 2's buffer
        send("pooled-2", 4, 0x44);

        QCOMPARE(buffers.size(), 4);
        QVERIFY(buffers[1] != buffers[0]);
        QCOMPARE(buffers[2], buffers[1]);
        QVERIFY(buffers[3] != buffers[0] && buffers[3] != buffers[1]);
        QCOMPARE(firstBytes, (QVector<uint8_t>{0x11, 0x22, 0x33, 0x44}));
        QCOMPARE(held.first().data()[0], uint8_t(0x11));
        // Checks the last of the 4096 bytes as well as the first, so that a partly overwritten
        // buffer would show.
        QCOMPARE(held.first().data()[4095], uint8_t(0x11));
    }

    void downloadPathArrivesAsUtf8()
    {
        // A folder name outside ASCII goes to the SDK in GBK and comes back in GBK; receivers get UTF-8.
        const QString folder = m_dir.filePath(QStringLiteral("下载目录"));
        QVERIFY(QDir().mkpath(folder));
        const QString source = m_dir.filePath(QStringLiteral("会议纪要.txt"));
        QFile file(source);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(QByteArray(100000, 'k'));
        file.close();
        const QString url = QUrl::fromLocalFile(source).toString();

        QSignalSpy progress(m_adaptor, &PyxaSdkAdaptor::sigDownloadProgress);
        QSignalSpy results(m_adaptor, &PyxaSdkAdaptor::sigDownloadResult);
        // The body is empty on purpose: the probe only records the delivery thread, which
        // cleanup() then checks.
        probe(&PyxaSdkAdaptor::sigDownloadResult, [] {});
        m_adaptor->downloadFile(url, folder);
        QVERIFY(results.wait(kWaitMs));

        const auto info = results.at(0).at(0).value<KyDownloadStatusInfo>();
        // The file is saved under the MD5 of its URL as 32 hex digits, which keeps the target name
        // plain ASCII. The readable name comes back separately in fileName.
        const QString target =
            folder + QLatin1Char('/') +
            QString::fromLatin1(QCryptographicHash::hash(url.toUtf8(), QCryptographicHash::Md5).toHex());
        QCOMPARE(info.code, 2);
        QCOMPARE(QString::fromUtf8(info.filePath.c_str(), info.filePath.length), target);
        QCOMPARE(info.fileName.str(), QStringLiteral("会议纪要.txt").toStdString());
        QCOMPARE(info.url.str(), url.toStdString());
        QCOMPARE(QFileInfo(target).size(), qint64(100000));
        // At least one intermediate report must come before the final one, and the last must be
        // exactly 100.
        QVERIFY(progress.count() >= 2);
        QCOMPARE(progress.last().at(0).value<KyDownloadProgress>().progress, 100.0);
    }

    // The colour ends in its alpha digits, and these choose the pen: 00 gives 3 (erase), ff gives
    // 2 (paint). Opaque black and the transparent dark blue show that the red, green and blue
    // digits play no part.
    void paintLinesAreConverted_data()
    {
        QTest::addColumn<bool>("annotation");
        QTest::addColumn<QByteArray>("color");
        QTest::addColumn<int>("penType");
        QTest::newRow("annotation, transparent erases") << true << QByteArray("#00000000") << 3;
        QTest::newRow("annotation, opaque black paints") << true << QByteArray("#000000ff") << 2;
        QTest::newRow("whiteboard, transparent erases") << false << QByteArray("#0A0B0C00") << 3;
        QTest::newRow("whiteboard, dark blue paints") << false << QByteArray("#0A0B0Cff") << 2;
    }

    void paintLinesAreConverted()
    {
        QFETCH(bool, annotation);
        QFETCH(QByteArray, color);
        QFETCH(int, penType);
        // Both signals have the same parameter list, so one expression can pick either and the
        // rest of the test is shared.
        QSignalSpy lines(m_adaptor, annotation ? &PyxaSdkAdaptor::sigAnnotationReceiveLine
                                               : &PyxaSdkAdaptor::sigWhiteboardReceiveLine);
        const std::string colour = color.toStdString();
        post([annotation, colour](IPyxaSDKCallbacks &cb) {
            // The points live only as long as the job runs, and the line refers to them by pointer
            // and count. The adaptor must therefore copy them within the callback; the comparison
            // at the end takes place after the array is gone.
            const KyLinePoint points[] = {{10, 20}, {30, 40}, {990, 5}};
            IKyPaintLineParam line;
            line.tag = 4;
            line.width = 6;
            line.color = colour;
            line.strokeId = "stroke-1";
            line.targetUri = "10001@SOFT";
            line.points = points;
            line.pointCount = 3;
            line.finished = true;
            if (annotation)
                cb.onAnnotationReceiveLine(line);
            else
                cb.onWhiteboardReceiveLine(line);
        });
        QVERIFY(lines.wait(kWaitMs));
        const auto ui = lines.at(0).at(0).value<KyUI::UILine>();
        QCOMPARE(ui.color, QString::fromLatin1(color));
        QCOMPARE(ui.penType, penType);
        QCOMPARE(ui.tag, 4);
        QCOMPARE(ui.width, 6);
        QCOMPARE(ui.id, QStringLiteral("stroke-1"));
        // The names change on the way: strokeId arrives as id and targetUri as sourceId.
        QCOMPARE(ui.sourceId, QStringLiteral("10001@SOFT"));
        QCOMPARE(ui.finished, true);
        QCOMPARE(ui.points, QVector<QPoint>({{10, 20}, {30, 40}, {990, 5}}));
    }

    void firstAnnotationLineTellsTheSdkOnce()
    {
        auto line = [](IPyxaSDKCallbacks &cb) {
            IKyPaintLineParam stroke;
            stroke.color = "#FF0000";
            cb.onAnnotationReceiveLine(stroke);
        };
        // Any content state but "sharing" ends annotation; the next remote stroke starts it again, once.
        post([](IPyxaSDKCallbacks &cb) { cb.onContentStateChanged(KyContentState_STOPPED); });
        // Wait until the stop has been handled before clearing the log, so that no call it causes
        // is counted with those of the strokes.
        barrier();
        m_control->clearCallLog();
        // Two strokes in a row and one notification: the first one starts annotation, and the
        // second finds it already active.
        post(line);
        post(line);
        barrier();
        QCOMPARE(SimSdkFixture::count(m_control, "notifyAnnotationState"), 1);
        QCOMPARE(
            SimSdkFixture::lastArguments(m_control, "notifyAnnotationState").value(QStringLiteral("active")).toBool(),
            true);
    }
};

// The test class and the listener are declared in a .cpp file, so the moc output has to be
// included here as well; without it their signal and slot tables are missing at link time.
KY_TEST_MAIN(TestAdaptorCallbacks)
#include "tst_adaptorcallbacks.moc"
