// What the simulated SDK reports of a connected meeting beyond its roster, seen through the client's adaptor: the
// live broadcast, the AI caption support, conference captions, interpretation messages and cloud recordings the
// service ends (the live-captions scenario), and device errors and video status through the control interface.

#include "kytest.h"
#include "pyxasdkadaptor.h"
#include "pyxasimcontrol.h"
#include "simsdkfixture.h"

#include <QSignalSpy>
#include <QTemporaryDir>

using namespace PyxaSDK;

namespace {
constexpr int kWaitMs = 10000;

QString text(const KyString &value)
{
    return QString::fromUtf8(value.c_str());
}
} // namespace

class TestSimMeetingExtras : public QObject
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
        m_control =
            SimSdkFixture::startSignedInDemo(m_dir.filePath(QStringLiteral("logs")), KY_SIM_DEMO_PASSWORD, kWaitMs);
        QVERIFY(m_control);
        std::string error;
        QVERIFY2(m_control->loadScenarioFile(KyTest::scenarioPath("live-captions.json"), &error), error.c_str());
    }

    // Connected: the live runs for this endpoint and captions are supported; later the captions, the interpretation
    // messages and the recording end come on the simulated clock, and nothing of them once the call ended.
    void liveCaptionsInterpretationAndRecordingEnd()
    {
        QSignalSpy support(m_adaptor, &PyxaSdkAdaptor::sigAICaptionLanguageSupportResult);
        QSignalSpy live(m_adaptor, &PyxaSdkAdaptor::sigRecvLiveNotification);
        QSignalSpy captions(m_adaptor, &PyxaSdkAdaptor::sigConfCaptionChanged);
        QSignalSpy interpretation(m_adaptor, &PyxaSdkAdaptor::sigTranslatioWSMessageRecieved);
        QSignalSpy records(m_adaptor, &PyxaSdkAdaptor::sigRecvCloudRecordResponse);
        m_adaptor->makeCall("9300001", "", KyCallMode(0), "Tess", "", "", false, false);
        QTRY_COMPARE_WITH_TIMEOUT(live.size(), 1, kWaitMs);
        QCOMPARE(live.first().at(1).toBool(), true);
        QCOMPARE(live.first().at(2).toString(), QStringLiteral("https://live.sim.kyselqa.invalid/9300001"));
        QCOMPARE(live.first().at(3).toString(), m_adaptor->getCallUri());
        QCOMPARE(support.size(), 1);
        QCOMPARE(support.first().first().toBool(), true);

        m_control->advanceClock(3000);
        QTRY_COMPARE_WITH_TIMEOUT(captions.size(), 1, kWaitMs);
        const KyConfCaption first = captions.first().first().value<KyConfCaption>();
        QCOMPARE(text(first.content), QStringLiteral("欢迎参加直播"));
        QCOMPARE(text(first.opacity), QStringLiteral("50"));
        QCOMPARE(text(first.location), QStringLiteral("bottom"));

        m_control->advanceClock(9000);
        QTRY_COMPARE_WITH_TIMEOUT(interpretation.size(), 2, kWaitMs);
        const KyTranlationSource assigned = interpretation.last().first().value<KyTranlationSource>();
        QCOMPARE(assigned.type, 2);
        QCOMPARE(assigned.assignedLanguageId, 1);
        QCOMPARE(text(assigned.assignedNameZh), QStringLiteral("英语"));
        QCOMPARE(assigned.channels.count, 2);

        m_control->advanceClock(18000);
        QTRY_VERIFY_WITH_TIMEOUT(!records.isEmpty(), kWaitMs);
        QCOMPARE(int(records.last().at(0).value<KyCloudRecordState>()), 0);
        QCOMPARE(records.last().at(1).toInt(), 3905);
        QCOMPARE(captions.size(), 4);
        QCOMPARE(text(captions.last().first().value<KyConfCaption>().action), QStringLiteral("cancel"));

        // A call that ended hears nothing more of its schedule.
        QSignalSpy state(m_adaptor, &PyxaSdkAdaptor::sigConfStateChanged);
        m_control->loadScenario(R"({"meetings": [{"number": "9300001", "host": "demo",
            "confCaptions": [{"afterMs": 1000, "content": "late"}]}]})",
                                nullptr);
        m_adaptor->makeCall("9300001", "", KyCallMode(0), "Tess", "", "", false, false);
        QTRY_VERIFY_WITH_TIMEOUT(!state.isEmpty() && state.last().first().value<KyCallStateInfo>().callState == 0,
                                 kWaitMs);
        m_adaptor->dropCall();
        QVERIFY(m_control->sync(kWaitMs));
        const int before = captions.size();
        m_control->advanceClock(2000);
        QVERIFY(m_control->sync(kWaitMs));
        QCoreApplication::processEvents();
        QCOMPARE(captions.size(), before);
    }

    void deviceErrorAndVideoStatus()
    {
        QSignalSpy errors(m_adaptor, &PyxaSdkAdaptor::sigDeviceError);
        QSignalSpy status(m_adaptor, &PyxaSdkAdaptor::sigVideoStateChanged);
        QVERIFY(m_control->reportDeviceError(2));
        QVERIFY(m_control->reportVideoStatus(3));
        QTRY_COMPARE_WITH_TIMEOUT(errors.size(), 1, kWaitMs);
        QCOMPARE(errors.first().first().value<KyMediaDevErrorParam>().errorKind, 2);
        QTRY_COMPARE_WITH_TIMEOUT(status.size(), 1, kWaitMs);
        QCOMPARE(int(status.first().first().value<KyVideoStatus>()), 3);
    }
};

KY_TEST_MAIN(TestSimMeetingExtras)
#include "tst_simmeetingextras.moc"
