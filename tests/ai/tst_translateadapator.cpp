// The interpretation adapter against the simulated SDK's call log: host assignments told to the service, the state it
// keeps across a reset, the original-sound volume, the language icons, the service's answer to a channel choice and
// the microphone refresh of listeners and interpreters.

#include "kytest.h"
#include "pyxasdkadaptor.h"
#include "pyxasimcontrol.h"
#include "simsdkfixture.h"
#include "translateadapator.h"

#include <QSignalSpy>
#include <QTemporaryDir>

namespace {
// Longest wait, in milliseconds, for a logged call or an answer signal. Both waits end early once
// the event is there.
constexpr int kWaitMs = 10000;

// Interpretation between Chinese (id 1) and English (id 3); the host may assign a channel.
PyxaSDK::KyTranlationSource interpretation(int type, int assigned, bool originalEnabled, bool translator)
{
    // Fields not set here keep their defaults; one test relies on this when it expects an unset
    // text to read as empty. The source and target languages are the same for each message.
    PyxaSDK::KyTranlationSource message;
    message.type = type;
    const PyxaSDK::KyTranslationChannel channels[] = {{1, "中文", "Chinese"}, {3, "英语", "English"}};
    // The 2 must match the number of entries in `channels`; an entry added to the array alone
    // would be left out.
    message.channels = PyxaSDK::KyArray<PyxaSDK::KyTranslationChannel>(channels, 2);
    message.assignedLanguageId = assigned;
    message.originalEnabled = originalEnabled;
    // The assigned names describe channel 3 whatever `assigned` is, so a message built with -1
    // still carries the English names.
    message.assignedNameZh = "英语";
    message.assignedNameEn = "English";
    message.sourceLanguageId = 1;
    message.targetLanguageId = 3;
    message.isTranslator = translator;
    return message;
}
} // namespace

// The tests share one adapter, and its reset() deliberately keeps the last assignment. A test may
// therefore find the language of an earlier one and has to send its own message before it checks
// these fields.
class TestTranslateAdapator : public QObject
{
    Q_OBJECT

    PyxaSim::IPyxaSimControl *m_control = nullptr;
    QTemporaryDir m_dir;
    Translate::TransLateAdapator *m_adapter = nullptr;

    // The arguments of the calls of `operation` logged since the last clear, once `count` of them are there.
    QList<QJsonObject> calls(const char *operation, int count)
    {
        // On a timeout the empty list makes the caller's size check fail. Callers that use
        // value(0) get an empty object, whose missing number reads as 0, so they fail too instead
        // of crashing.
        if (!m_control->waitForOperation(operation, count, kWaitMs))
            return {};
        return SimSdkFixture::arguments(m_control, QLatin1String(operation));
    }

    // Does not wait. A result of 0 says only that no such call has been logged so far.
    int count(const char *operation) { return SimSdkFixture::count(m_control, QLatin1String(operation)); }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        QCOMPARE(SimSdkFixture::startAdaptor(m_dir.filePath(QStringLiteral("logs"))), 0);
        m_control = SimSdkFixture::control();
        QVERIFY(m_control);
        m_adapter = Translate::TransLateAdapator::getInstance();
        QCOMPARE(Translate::TransLateAdapator::getInstance(), m_adapter);
        // The lookup is by text and gives UnknownType for an unregistered name, so the
        // registration has to use exactly this spelling, without the namespace.
        QVERIFY(QMetaType::type("TranlationSource") != QMetaType::UnknownType);
        // Set once for the whole run. The assignment rows expect this number and meeting id after
        // init() has called reset(), so reset() must leave callStateInfo alone.
        m_adapter->callStateInfo.number = PyxaSDK::KyString("9001234");
        m_adapter->callStateInfo.meetingId = PyxaSDK::KyString("mt-42");
    }

    void init()
    {
        // reset() logs a resetLanguageChannel call of its own, so the log is cleared after it. In
        // the other order, the tests that count these calls would be one too high.
        m_adapter->reset();
        m_control->clearCallLog();
        // One data row changes the account, so it is set back for each test.
        PyxaSdkAdaptor::getInstance()->setUserAccount(QStringLiteral("demo"));
    }

    // A host assignment is told to the service with the exact JSON and the account in UTF-8; the channel is not
    // opened here. Any other message only updates the state.
    void messagesUpdateTheStateAndTellTheServiceOfAssignments_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<bool>("originalEnabled");
        QTest::addColumn<QString>("account");
        QTest::addColumn<bool>("toldService");
        // The non-ASCII account shows that the name survives the conversion on its way to the
        // service. In these rows only type 2 counts as an assignment.
        QTest::newRow("assigned, original off") << 2 << false << QStringLiteral("名字") << true;
        QTest::newRow("assigned, original on") << 2 << true << QStringLiteral("demo") << true;
        QTest::newRow("channels only") << 1 << false << QStringLiteral("demo") << false;
        QTest::newRow("other type") << 5 << true << QStringLiteral("demo") << false;
    }

    void messagesUpdateTheStateAndTellTheServiceOfAssignments()
    {
        QFETCH(int, type);
        QFETCH(bool, originalEnabled);
        QFETCH(QString, account);
        QFETCH(bool, toldService);
        PyxaSdkAdaptor::getInstance()->setUserAccount(account);
        // Both spies are set up before the message, because sigTranslationChanged is expected by
        // the time dealWsMsg() returns; its count is checked without a wait.
        QSignalSpy changed(m_adapter, &Translate::TransLateAdapator::sigTranslationChanged);
        QSignalSpy answered(m_adapter, &Translate::TransLateAdapator::sigTranslationConfig);
        m_adapter->dealWsMsg(interpretation(type, 3, originalEnabled, false));
        // Only the service's answer may open the channel, later.
        QCOMPARE(count("openLanguageChannel"), 0);

        QCOMPARE(changed.count(), 1);
        QCOMPARE(changed.first().at(1).toBool(), false);
        // The message says "enabled" and the adapter stores "closed", so the value is inverted:
        // originalEnabled false gives isOriginalClosed() true.
        QCOMPARE(m_adapter->isOriginalClosed(), !originalEnabled);
        const Translate::TranlationSource source = m_adapter->translationSource();
        QVERIFY(source.valid);
        QCOMPARE(source.type, type);
        // QCOMPARE needs the same type on both sides, hence the cast here and the std::string
        // values below.
        QCOMPARE(int(source.channels.size()), 2);
        QCOMPARE(source.channels[0].nameZh, std::string("中文"));
        QCOMPARE(source.channels[1].languageId, 3);
        QCOMPARE(source.languageId, 3);
        QCOMPARE(source.channelNameEn, std::string("English"));
        QCOMPARE(source.text1, std::string()); // a null text reads as empty

        if (toldService) {
            const QList<QJsonObject> configs = calls("sendTranslationLanguageConfig", 1);
            QCOMPARE(configs.size(), 1);
            // The objects are compared as a whole, so a missing or an additional key fails, while
            // the order of the keys does not matter.
            const QJsonObject expected{{QStringLiteral("confNo"), QStringLiteral("9001234")},
                                       {QStringLiteral("languageId"), 3},
                                       {QStringLiteral("meetingId"), QStringLiteral("mt-42")},
                                       {QStringLiteral("originalEnable"), originalEnabled}};
            QCOMPARE(configs.first().value(QStringLiteral("json")).toObject(), expected);
            // The number and the meeting id travel twice, inside the JSON and as separate
            // arguments, and both copies must agree.
            QCOMPARE(configs.first().value(QStringLiteral("number")).toString(), QStringLiteral("9001234"));
            QCOMPARE(configs.first().value(QStringLiteral("meetingId")).toString(), QStringLiteral("mt-42"));
            QCOMPARE(configs.first().value(QStringLiteral("account")).toString(), account);
            // The accepted assignment comes back and opens the channel it names.
            QVERIFY(answered.wait(kWaitMs));
            QCOMPARE(answered.first().first().toBool(), true);
            // This call comes from the answer, not from the message: the count was still 0 right
            // after dealWsMsg().
            QCOMPARE(calls("openLanguageChannel", 1).value(0).value(QStringLiteral("languageId")).toInt(), 3);
        } else {
            QCOMPARE(count("sendTranslationLanguageConfig"), 0);
            QCOMPARE(answered.count(), 0);
        }
    }

    // The service's answer to a choice: the echoed channel is opened again; a refusal or an empty answer fails.
    void theServiceAnswerReopensTheChannel_data()
    {
        QTest::addColumn<int>("scriptedCode");
        QTest::addColumn<bool>("success");
        QTest::newRow("accepted") << 0 << true;
        QTest::newRow("refused") << 7 << false;
    }

    void theServiceAnswerReopensTheChannel()
    {
        QFETCH(int, scriptedCode);
        QFETCH(bool, success);
        // Code 0 scripts nothing and leaves the simulator to its normal answer, which accepts the
        // choice.
        if (scriptedCode)
            m_control->scriptResult("sendTranslationLanguageConfig", scriptedCode, "refused");
        QSignalSpy config(m_adapter, &Translate::TransLateAdapator::sigTranslationConfig);
        // The last argument false means the channel is not opened at once, so an
        // openLanguageChannel call found later can come only from the service's answer.
        m_adapter->configLanguage(3, false, false);
        QVERIFY(config.wait(kWaitMs));
        // A failing QCOMPARE leaves the function at once. Clearing the script before the
        // comparisons keeps the scripted refusal from reaching later tests.
        m_control->clearScripts();
        QCOMPARE(config.count(), 1);
        QCOMPARE(config.first().first().toBool(), success);
        if (success) {
            const QList<QJsonObject> opened = calls("openLanguageChannel", 1);
            QCOMPARE(opened.size(), 1);
            QCOMPARE(opened.first().value(QStringLiteral("languageId")).toInt(), 3);
            QCOMPARE(opened.first().value(QStringLiteral("originalClosed")).toBool(), false);
            QCOMPARE(m_adapter->lastLanguageId(), 3);
        } else {
            QCOMPARE(count("openLanguageChannel"), 0);
        }
    }

    // Answers that never reach the parser or carry the service's own refusal emit false and open nothing.
    void malformedAnswersFail_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("data");
        // Each row breaks one condition only. Code 0 is not enough without data, a non-zero SDK
        // code outweighs a good body, and the service's own code 500 outweighs a usable
        // languageId.
        QTest::newRow("code 0, empty data") << 0 << QString();
        QTest::newRow("sdk code") << 1 << QStringLiteral("{\"code\":0,\"data\":{\"languageId\":3}}");
        QTest::newRow("service code") << 0 << QStringLiteral("{\"code\":500,\"data\":{\"languageId\":3}}");
    }

    void malformedAnswersFail()
    {
        QFETCH(int, code);
        QFETCH(QString, data);
        QSignalSpy config(m_adapter, &Translate::TransLateAdapator::sigTranslationConfig);
        // The handler is called directly, so the signal is expected before it returns and no wait
        // is needed.
        m_adapter->onConfigLanguageResult(code, data);
        QCOMPARE(config.count(), 1);
        QCOMPARE(config.first().first().toBool(), false);
        QCOMPARE(count("openLanguageChannel"), 0);
    }

    // Opening with the channel asked for opens it at once with the original-sound choice.
    void aChoiceOpensTheChannelWhenAsked()
    {
        QSignalSpy answered(m_adapter, &Translate::TransLateAdapator::sigTranslationConfig);
        // The second argument is the original-sound choice, logged as originalClosed; the third
        // asks for the channel to be opened without waiting for the answer.
        m_adapter->configLanguage(1, true, true);
        const QList<QJsonObject> opened = calls("openLanguageChannel", 1);
        QCOMPARE(opened.size(), 1);
        QCOMPARE(opened.first().value(QStringLiteral("languageId")).toInt(), 1);
        QCOMPARE(opened.first().value(QStringLiteral("text")).toString(), QString());
        QCOMPARE(opened.first().value(QStringLiteral("originalClosed")).toBool(), true);
        QVERIFY(m_adapter->isOriginalClosed());
        // Waits for the answer although its content is not checked, so that it cannot arrive
        // during the next test and disturb its spies or its call log.
        QVERIFY(answered.wait(kWaitMs));
    }

    // The end of a call clears the flags and channels but keeps the last assignment; the volume goes back to 0.5
    // without an SDK call, while a change of volume goes to the SDK at once.
    void resetKeepsTheLastAssignment()
    {
        // Sent as an interpreter with channels and an assignment, so that there is something to
        // clear and something to keep when reset() runs.
        m_adapter->dealWsMsg(interpretation(1, 3, false, true));
        m_adapter->setOriginalVolume(0.3f);
        const QList<QJsonObject> limits = calls("setAudioCompressLimit", 1);
        QCOMPARE(limits.size(), 1);
        QCOMPARE(limits.first().value(QStringLiteral("value")).toInt(), 0);
        // The volume is a float widened to double, about 0.300000012. Comparing with the literal
        // 0.3 would fail, so the expected value is widened in the same way.
        QCOMPARE(limits.first().value(QStringLiteral("volume")).toDouble(), double(0.3f));
        QCOMPARE(m_adapter->originalVolume(), 0.3f);

        m_adapter->resetOriginal();
        // resetOriginal() logs leaveAll false, whereas the full reset() further down logs true.
        QCOMPARE(calls("resetLanguageChannel", 1).value(0).value(QStringLiteral("leaveAll")).toBool(), false);
        QCOMPARE(m_adapter->originalVolume(), 0.5f);
        QVERIFY(!m_adapter->isOriginalClosed());

        // The volume is already back at 0.5 here. Moving it away again is what lets the check
        // after reset() show that reset() restores it too.
        m_adapter->setOriginalVolume(0.3f);
        m_adapter->reset();
        // Index 1 is the call from reset(); index 0 is the earlier one from resetOriginal().
        QCOMPARE(calls("resetLanguageChannel", 2).value(1).value(QStringLiteral("leaveAll")).toBool(), true);
        // The two calls come from the two setOriginalVolume() calls. A third would mean that one
        // of the resets had sent its 0.5 to the SDK.
        QCOMPARE(count("setAudioCompressLimit"), 2);
        QCOMPARE(m_adapter->originalVolume(), 0.5f);
        const Translate::TranlationSource source = m_adapter->translationSource();
        QVERIFY(!source.valid);
        QVERIFY(!source.isTranslator);
        QVERIFY(source.channels.empty());
        QCOMPARE(source.languageId, 3);
        QCOMPARE(source.channelNameZh, std::string("英语"));
        QCOMPARE(source.channelNameEn, std::string("English"));
        QCOMPARE(source.targetLanguageId, 3);
    }

    // Listeners and interpreters refresh their own SDK configuration when the microphone changes.
    void muteRefreshesTheConfiguration_data()
    {
        QTest::addColumn<bool>("translator");
        // The names are matched as text against the simulator's log, so they must be spelled
        // exactly as they are logged.
        QTest::addColumn<QString>("operation");
        QTest::newRow("listener") << false << QStringLiteral("refeshTranslateConfig");
        QTest::newRow("interpreter") << true << QStringLiteral("refreshTranslatorConfig");
    }

    void muteRefreshesTheConfiguration()
    {
        QFETCH(bool, translator);
        QFETCH(QString, operation);
        // Type 1 sends no assignment to the service. Original sound is disabled in the message,
        // which is why the listener row expects originalClosed to be true.
        m_adapter->dealWsMsg(interpretation(1, -1, false, translator));
        PyxaSdkAdaptor *adaptor = PyxaSdkAdaptor::getInstance();
        const bool muted = adaptor->isMicMuted();
        // The state is flipped rather than set to a fixed value, so this is a real change whatever
        // the microphone was before.
        adaptor->setMicMute(!muted, true);
        // The temporary byte array lives until the end of this statement, long enough for the
        // call; a pointer stored from it beforehand would dangle.
        const QList<QJsonObject> refreshed = calls(operation.toLatin1().constData(), 1);
        QCOMPARE(refreshed.size(), 1);
        QCOMPARE(refreshed.first().value(QStringLiteral("micMuted")).toBool(), !muted);
        if (!translator)
            QCOMPARE(refreshed.first().value(QStringLiteral("originalClosed")).toBool(), true);
        // init() does not touch the microphone, so the test restores the shared adaptor's state
        // itself.
        adaptor->setMicMute(muted, true);
    }

    void languageIcons_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("stem");
        // Case is ignored but the whole name must match: "ENGLISH" gives "us1", while " english"
        // with its leading space gives an empty stem, as do an unknown and an empty name.
        const QList<QPair<QString, QString>> rows{{"English", "us1"},      {"ENGLISH", "us1"},
                                                  {"english", "us1"},      {"Chinese", "china1"},
                                                  {"Arabic", "arab2"},     {"German", "germany"},
                                                  {"Russian", "russia2"},  {"French", "france1"},
                                                  {"Korean", "korea1"},    {"Japanese", "janpan1"},
                                                  {"Spanish", "spanish3"}, {"Italian", "italy1"},
                                                  {"Portuguese", ""},      {"", ""},
                                                  {" english", ""}};
        for (const auto &row : rows)
            QTest::newRow(qPrintable(row.first.isEmpty() ? QStringLiteral("empty") : row.first))
                << row.first << row.second;
    }

    void languageIcons()
    {
        QFETCH(QString, name);
        QFETCH(QString, stem);
        Translate::TranslationChannel channel;
        // Only the English name is filled in, so the icon must be found without the id or the
        // Chinese name.
        channel.nameEn = name.toStdString();
        QCOMPARE(Translate::TransLateAdapator::languageIcon(channel), stem);
    }
};

KY_TEST_MAIN(TestTranslateAdapator)
#include "tst_translateadapator.moc"
