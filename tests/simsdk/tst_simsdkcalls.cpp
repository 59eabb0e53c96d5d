// What the simulated SDK answers around a call, seen through the client's adaptor: the records a connected call
// reports, the media thread's periodic reports on the simulated clock, and the invitations of a scenario.

#include "kytest.h"
#include "pyxasdkadaptor.h"
#include "pyxasimcontrol.h"
#include "simsdkfixture.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QUrlQuery>

using namespace PyxaSDK;

namespace {
constexpr int kWaitMs = 10000;

const char *kScenario = R"({
  "server": {"cellsPerPage": 9},
  "meetings": [{"number": "9300001", "topic": "Invited", "host": "demo", "networkLevel": 2,
                "participants": [{"displayName": "Alice", "joinAfterMs": 0},
                                 {"displayName": "Bob", "joinAfterMs": 0}]}],
  "invitations": [{"callerName": "Alice", "number": "9300001", "afterMs": 500},
                  {"callerName": "Bob", "number": "9300001", "afterMs": 2000, "cancelAfterMs": 1000},
                  {"callerName": "Carol", "number": "9300001", "afterMs": 4000}]
})";

QString text(const KyString &value)
{
    return QString::fromUtf8(value.c_str());
}
} // namespace

class TestSimSdkCalls : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    PyxaSdkAdaptor *m_adaptor = nullptr;
    PyxaSim::IPyxaSimControl *m_control = nullptr;

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        m_adaptor = PyxaSdkAdaptor::getInstance();
        QCOMPARE(SimSdkFixture::startAdaptor(m_dir.filePath(QStringLiteral("logs"))), 0);
        m_control = SimSdkFixture::control();
        QVERIFY(m_control);
        std::string error;
        QVERIFY2(m_control->loadScenario(kScenario, &error), error.c_str());
        m_control->setClockSpeed(0);
    }

    // Invitations arrive after sign-in on the simulated clock; one the caller gives up on is withdrawn; rejecting
    // answers nothing; accepting connects the inviting meeting with the records of a connected call.
    void invitationsAndTheRecordsOfAConnectedCall()
    {
        QSignalSpy invited(m_adaptor, &PyxaSdkAdaptor::sigCallInvited);
        QSignalSpy canceled(m_adaptor, &PyxaSdkAdaptor::sigInvitedCanceled);
        m_adaptor->login("demo", KY_SIM_DEMO_PASSWORD);
        QTRY_VERIFY_WITH_TIMEOUT(m_adaptor->loginState() == KyLoginState_SIGNED_IN, kWaitMs);
        QVERIFY(m_control->sync(kWaitMs));
        QCOMPARE(invited.size(), 0);

        m_control->advanceClock(500);
        QTRY_COMPARE_WITH_TIMEOUT(invited.size(), 1, kWaitMs);
        const KyCallInfo first = invited.first().first().value<KyCallInfo>();
        QCOMPARE(text(first.number), QStringLiteral("9300001"));
        QCOMPARE(QByteArray::fromBase64(first.displayName.c_str()), QByteArray("Alice"));

        // Rejected: the service is told, the client hears nothing.
        QSignalSpy states(m_adaptor, &PyxaSdkAdaptor::sigConfStateChanged);
        m_adaptor->rejectCall();
        QVERIFY(m_control->sync(kWaitMs));
        QCoreApplication::processEvents();
        QCOMPARE(states.size(), 0);

        // Bob's invitation is withdrawn a second after it came; accepting afterwards connects nothing.
        m_control->advanceClock(1500);
        QTRY_COMPARE_WITH_TIMEOUT(invited.size(), 2, kWaitMs);
        m_control->advanceClock(1000);
        QTRY_COMPARE_WITH_TIMEOUT(canceled.size(), 1, kWaitMs);
        m_adaptor->acceptCall(false, false);
        QVERIFY(m_control->sync(kWaitMs));
        QCoreApplication::processEvents();
        QCOMPARE(states.size(), 0);

        // A pending invitation accepted: the meeting connects and reports itself.
        QSignalSpy property(m_adaptor, &PyxaSdkAdaptor::sigConfPropertyChanged);
        QSignalSpy management(m_adaptor, &PyxaSdkAdaptor::sigConfMgmtChanged);
        QSignalSpy members(m_adaptor, &PyxaSdkAdaptor::sigConfMemberChanged);
        QSignalSpy devices(m_adaptor, &PyxaSdkAdaptor::sigDeviceConfig);
        m_control->advanceClock(1000);
        QTRY_COMPARE_WITH_TIMEOUT(invited.size(), 3, kWaitMs);
        m_adaptor->acceptCall(true, false);
        QTRY_VERIFY_WITH_TIMEOUT(!states.isEmpty() && states.last().first().value<KyCallStateInfo>().callState == 0,
                                 kWaitMs);
        QCOMPARE(text(states.last().first().value<KyCallStateInfo>().number), QStringLiteral("9300001"));
        QTRY_VERIFY_WITH_TIMEOUT(!devices.isEmpty() && !members.isEmpty(), kWaitMs);
        QCOMPARE(property.size(), 1);
        QCOMPARE(management.size(), 1);
        const KyConfMgmtInfo mgmt = management.first().first().value<KyConfMgmtInfo>();
        QCOMPARE(text(mgmt.chairman), QStringLiteral("10001@SOFT"));
        const QUrlQuery query{QUrl(text(mgmt.confMgmtUrl))};
        QVERIFY(text(mgmt.confMgmtUrl).contains(QLatin1String("members")));
        QVERIFY(query.hasQueryItem(QStringLiteral("locale")));
        QCOMPARE(query.queryItemValue(QStringLiteral("conferenceNo")), QStringLiteral("9300001"));
        const KyConfInfo conf = members.last().first().value<KyConfInfo>();
        QCOMPARE(conf.holdcount, 0);
        QCOMPARE(int(conf.entries.size()), conf.totalPeopleNum);
        QCOMPARE(devices.last().first().value<KyDeviceConfigResult>().count, 9);
    }

    // While the call runs the media thread reports on the simulated clock: the microphone's energy ten times a
    // second while unmuted, a rotating active speaker, the meeting's network level and a low resource usage.
    void mediaReportsFollowTheSimulatedClock()
    {
        QSignalSpy energy(m_adaptor, &PyxaSdkAdaptor::sigMicEnergyReported);
        QSignalSpy speakers(m_adaptor, &PyxaSdkAdaptor::sigSpeakerChanged);
        QSignalSpy network(m_adaptor, &PyxaSdkAdaptor::sigNetworkIndicatorLevel);
        QSignalSpy usage(m_adaptor, &PyxaSdkAdaptor::sigResUsageReport);
        m_control->advanceClock(5000);
        QTRY_COMPARE_WITH_TIMEOUT(usage.size(), 1, kWaitMs);
        QTRY_VERIFY_WITH_TIMEOUT(energy.size() >= 45, kWaitMs);
        QVERIFY(energy.size() <= 50);
        QCOMPARE(speakers.size(), 2);
        const QString firstSpeaker = text(speakers.at(0).first().value<QVector<KySpeakersInfoPut>>().first().callUri);
        const QString secondSpeaker = text(speakers.at(1).first().value<QVector<KySpeakersInfoPut>>().first().callUri);
        QVERIFY(!firstSpeaker.isEmpty() && firstSpeaker != secondSpeaker);
        QCOMPARE(network.size(), 1);
        QCOMPARE(network.first().first().toInt(), 2);
        QVERIFY(usage.first().at(1).toInt() < 50);

        // Muted: no energy; after hang-up nothing at all.
        m_adaptor->setMicMute(true, true);
        QVERIFY(m_control->sync(kWaitMs));
        energy.clear();
        m_control->advanceClock(1000);
        QVERIFY(m_control->sync(kWaitMs));
        QCoreApplication::processEvents();
        QCOMPARE(energy.size(), 0);
        m_adaptor->dropCall();
        QVERIFY(m_control->sync(kWaitMs));
        usage.clear();
        m_control->advanceClock(10000);
        QVERIFY(m_control->sync(kWaitMs));
        QCoreApplication::processEvents();
        QCOMPARE(usage.size(), 0);
    }
};

KY_TEST_MAIN(TestSimSdkCalls)

#include "tst_simsdkcalls.moc"
