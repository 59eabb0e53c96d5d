// Captions of the simulated SDK seen through the client's adaptor, with the captions scenario: the English support
// answered after the connect, the host's caption, and recognised captions spoken only while the local caption
// language is not 0 (partial captions growing under one key before the next key), from the start at every switch.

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

// "key:text" of each caption received.
QStringList keyed(const QSignalSpy &spy)
{
    QStringList list;
    for (const QList<QVariant> &arguments : spy) {
        const KyAICaptionInfo info = arguments.first().value<KyAICaptionInfo>();
        list << text(info.captionKey) + QLatin1Char(':') + text(info.text);
    }
    return list;
}
} // namespace

class TestSimCaptions : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    PyxaSdkAdaptor *m_adaptor = nullptr;
    PyxaSim::IPyxaSimControl *m_control = nullptr;

    // Lets the service thread take every job due by now, then the adaptor's queued signals arrive.
    void settle()
    {
        QVERIFY(m_control->sync(kWaitMs));
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        m_adaptor = PyxaSdkAdaptor::getInstance();
        m_control =
            SimSdkFixture::startSignedInDemo(m_dir.filePath(QStringLiteral("logs")), KY_SIM_DEMO_PASSWORD, kWaitMs);
        QVERIFY(m_control);
    }

    void captionsFollowTheCaptionLanguage()
    {
        std::string error;
        QVERIFY2(m_control->loadScenarioFile(KyTest::scenarioPath("captions.json"), &error), error.c_str());
        QSignalSpy support(m_adaptor, &PyxaSdkAdaptor::sigAICaptionLanguageSupportResult);
        QSignalSpy host(m_adaptor, &PyxaSdkAdaptor::sigConfCaptionChanged);
        QSignalSpy captions(m_adaptor, &PyxaSdkAdaptor::sigAICaptionInfoChanged);
        m_adaptor->makeCall("9200001", "", KyCallMode(0), "Tess", "", "", false, false);
        QTRY_COMPARE_WITH_TIMEOUT(support.size(), 1, kWaitMs);
        QCOMPARE(support.first().first().toBool(), true);
        QVERIFY(!m_adaptor->isEnglishCaptionRestricted());

        // Off: nobody's speech is recognised, the host's caption comes all the same.
        m_control->advanceClock(6000);
        QTRY_COMPARE_WITH_TIMEOUT(host.size(), 1, kWaitMs);
        const KyConfCaption banner = host.first().first().value<KyConfCaption>();
        QCOMPARE(banner.scroll, 1);
        QCOMPARE(text(banner.location), QStringLiteral("top"));
        settle();
        QCOMPARE(captions.size(), 0);

        m_adaptor->setAICaptionLanguage(KyAICaptionLanguage_CHINESE);
        settle();
        m_control->advanceClock(3000);
        QTRY_COMPARE_WITH_TIMEOUT(captions.size(), 4, kWaitMs);
        QCOMPARE(keyed(captions), (QStringList{"a1:大家好", "a1:大家好，今天我们讨论",
                                               "a1:大家好，今天我们讨论字幕的设计", "b1:Thanks Alice"}));
        const KyAICaptionInfo first = captions.first().first().value<KyAICaptionInfo>();
        QCOMPARE(text(first.speakerName), QStringLiteral("Alice"));
        QCOMPARE(text(first.translation), QStringLiteral("Hello everyone"));
        QCOMPARE(first.sourceLanguage, KyAICaptionLanguage_CHINESE);
        QCOMPARE(first.targetLanguage, KyAICaptionLanguage_ENGLISH);
        const KyAICaptionInfo english = captions.last().first().value<KyAICaptionInfo>();
        QCOMPARE(english.sourceLanguage, KyAICaptionLanguage_ENGLISH);
        QCOMPARE(english.targetLanguage, KyAICaptionLanguage_CHINESE);

        // Off again: the rest of the script is dropped; on again: it starts from the beginning.
        m_adaptor->setAICaptionLanguage(KyAICaptionLanguage_OFF);
        settle();
        m_control->advanceClock(4000);
        settle();
        QCOMPARE(captions.size(), 4);
        m_adaptor->setAICaptionLanguage(KyAICaptionLanguage_ENGLISH);
        settle();
        m_control->advanceClock(500);
        QTRY_COMPARE_WITH_TIMEOUT(captions.size(), 5, kWaitMs);
        QCOMPARE(keyed(captions).last(), QStringLiteral("a1:大家好"));

        // The script repeats while on, and ends with the call.
        m_control->advanceClock(8000);
        settle();
        m_control->advanceClock(1000);
        QTRY_COMPARE_WITH_TIMEOUT(captions.size(), 11, kWaitMs);
        QCOMPARE(keyed(captions).last(), QStringLiteral("a1:大家好"));
        m_adaptor->dropCall();
        settle();
        const int before = captions.size();
        m_control->advanceClock(20000);
        settle();
        QCOMPARE(captions.size(), before);
    }

    // A meeting whose service does not offer English captions says so after the connect.
    void englishNotSupported()
    {
        std::string error;
        QVERIFY2(m_control->loadScenario(
                     R"({"meetings": [{"number": "9400001", "host": "demo", "aiCaptionSupport": false}]})", &error),
                 error.c_str());
        QSignalSpy support(m_adaptor, &PyxaSdkAdaptor::sigAICaptionLanguageSupportResult);
        m_adaptor->makeCall("9400001", "", KyCallMode(0), "Tess", "", "", false, false);
        QTRY_COMPARE_WITH_TIMEOUT(support.size(), 1, kWaitMs);
        QCOMPARE(support.first().first().toBool(), false);
        QVERIFY(m_adaptor->isEnglishCaptionRestricted());
        m_adaptor->dropCall();
    }
};

KY_TEST_MAIN(TestSimCaptions)
#include "tst_simcaptions.moc"
