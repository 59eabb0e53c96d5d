// The meeting data provider against the simulated SDK: what it sends (the SDK's call log), what it keeps in the real
// key-value stores, what it writes into the SDK log, and the decisions it takes from the records the SDK reports.
// The adaptor and the SDK are one per process: initTestCase signs in once, each test makes its own provider.

#include "apputils.h"
#include "kyaivideomanager.h"
#include "kyavatarcache.h"
#include "kycache.h"
#include "kycachekeys.h"
#include "kymeetingdataprovider.h"
#include "kystatisticsmanager.h"
#include "kytest.h"
#include "pyxasdkadaptor.h"
#include "pyxasimcontrol.h"
#include "simsdkfixture.h"

#include <QDateTime>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QRegularExpression>
#include <QUrl>
#include <QUrlQuery>

#include <memory>

using namespace PyxaSDK;
using SimSdkFixture::lastArguments;
using SimSdkFixture::logLines;

// The enum needs a meta-type because hostMicrophoneCommands_data uses it as a column: QTest keeps
// each cell in a QVariant and QFETCH reads it back by type. The macro specialises a Qt template,
// so it has to stay outside the namespaces.
Q_DECLARE_METATYPE(KyMK::KyConfMicMuteFlag)

namespace {
// An upper limit, not a delay: the polling macros go on as soon as their condition holds, so only
// a failing wait takes this long.
constexpr int kWaitMs = 10000;
// These values are repeated in kScenario and have to change together with it. The number used for
// calls that must not connect, 000000, is deliberately absent from the scenario's meetings.
constexpr const char *kMeetingNumber = "123456";
constexpr const char *kMeetingPassword = "Pw-778899";
constexpr const char *kAccount = "tester";
constexpr const char *kCallUri = "4242@SOFT";

// The scenario supplies the values that later checks expect: user id 4242 in the members page
// address, "Tess" as the local name, nine cells per page once connected, and a watermark whose
// "+86-" prefix must be gone when shown.
const char *kScenario = R"({
  "accounts": [{"account": "tester", "password": "Tester@2026", "userId": 4242, "displayName": "Tess",
                "callUri": "4242@SOFT", "roomNumber": "9100042"}],
  "server": {"cellsPerPage": 9},
  "meetings": [{"number": "123456", "password": "Pw-778899", "topic": "Review", "host": "tester",
                "watermark": "+86-13800000000 Tess"}]
})";

// Builds the record reported for a connected call. State 0 means connected and 1 ended throughout
// these tests. The call id travels in meetingId and comes back as the meetingId item of the
// members page; onHold is what puts the call into the waiting room.
KyCallStateInfo connectedState(const QString &number, const QString &callId, bool onHold = false)
{
    KyCallStateInfo state;
    state.callState = 0;
    state.number = number.toStdString();
    state.numberType = "CONFERENCE";
    state.meetingId = callId.toStdString();
    state.isOnHold = onHold;
    return state;
}

// The display name is set to the URI, so the name list and the order of sorted streams can be
// checked with one set of strings. The state, flags and mode decide how the provider sorts and
// completes the stream.
KyVideoStreamInfo stream(const char *windowId, const char *callUri, int videoState, int flags = 0, int mode = 0)
{
    KyVideoStreamInfo s;
    s.windowId = windowId;
    s.callUri = callUri;
    s.displayName = callUri;
    s.videoState = videoState;
    s.streamFlags = flags;
    s.layoutMode = mode;
    return s;
}

// Converts through UTF-8, which the Chinese names in these tests need, and gives QCOMPARE two
// QStrings, so a failure prints both texts.
QString text(const KyString &value)
{
    return QString::fromUtf8(value.c_str());
}
} // namespace

// Drives one provider per test or data row through its setters and compares what it then reports,
// stores and sends. The adaptor, the simulated SDK, the key-value store and the managers outlive
// each test, so a test that changes a host flag, a mute state, the camera or a setting has to put
// it back or be followed by tests that set it themselves. Records reach the provider by direct
// calls, or by adaptor signals where a test connects them, and results are read from the provider,
// the cache and the SDK call log.
class TestKyMeetingDataProvider : public QObject
{
    Q_OBJECT

private:
    // Holds the adaptor's logs. It is a member so that the directory lives as long as the whole
    // run and is removed with the test object.
    QTemporaryDir m_dir;
    // The adaptor, the control and the cache are borrowed pointers, set once in initTestCase and
    // not deleted here. Only the provider is owned, and it is replaced for every test.
    PyxaSdkAdaptor *m_adaptor = nullptr;
    PyxaSim::IPyxaSimControl *m_control = nullptr;
    KyCache *m_cache = nullptr;
    std::unique_ptr<KyMeetingDataProvider> m_provider;

    // The SDK operations logged since the last clear, by name.
    int count(const char *operation) { return SimSdkFixture::count(m_control, QLatin1String(operation)); }

    // The usage events reported since the last clear, as "category/name".
    QStringList reports()
    {
        // Keeps one entry per logged call in log order, so an event reported twice shows up twice
        // and fails a comparison with a one-item list.
        QStringList seen;
        for (const QJsonObject &args : SimSdkFixture::arguments(m_control, QStringLiteral("eventReport")))
            seen << args.value(QStringLiteral("category")).toString() + QLatin1Char('/') +
                        args.value(QStringLiteral("name")).toString();
        return seen;
    }

    // A placed call that is not connected (unknown number): the provider's state right after makeCall.
    void placeCall(KyMakeCallInfo info)
    {
        // The parameter is a copy, so filling in the number does not change the caller's record,
        // and cpuWarning can place the same one twice. Only the call record is set here; startCall
        // is not run, so the tests feed connection states by hand.
        if (info.number.isEmpty())
            info.number = QStringLiteral("000000");
        m_provider->setMakeCallInfo(info);
    }

private slots:
    void initTestCase()
    {
        // A failed check here makes QTest skip the test functions, which is why they use the
        // control and the cache without testing for null.
        QVERIFY(m_dir.isValid());
        m_adaptor = PyxaSdkAdaptor::getInstance();
        QCOMPARE(SimSdkFixture::startAdaptor(m_dir.filePath(QStringLiteral("logs"))), 0);
        m_control = SimSdkFixture::control();
        QVERIFY(m_control);
        std::string error;
        // The scenario has to be loaded before the login, because it defines the account being
        // signed in.
        QVERIFY2(m_control->loadScenario(kScenario, &error), error.c_str());
        QSignalSpy signedIn(m_adaptor, &PyxaSdkAdaptor::sigLoginResult);
        m_adaptor->login(kAccount, "Tester@2026");
        // Signing in is asynchronous. The macro runs the event loop while it polls, so queued
        // adaptor signals can be delivered in the meantime.
        QTRY_VERIFY_WITH_TIMEOUT(m_adaptor->loginState() == KyLoginState_SIGNED_IN, kWaitMs);
        // The login window writes the typed account.
        m_adaptor->setUserAccount(QLatin1String(kAccount));
        // Polled rather than read once, as the configuration may arrive after the signed-in state.
        // Waiting here keeps that traffic out of the first test.
        QTRY_COMPARE_WITH_TIMEOUT(m_adaptor->getDeviceConfig().count, 9, kWaitMs);
        m_cache = KyCache::instance();
    }

    void init()
    {
        // Runs before every test and every data row. The log is cleared after the provider is
        // built, so that anything its constructor sends does not count towards a test's totals.
        m_provider.reset(new KyMeetingDataProvider);
        m_control->clearCallLog();
    }

    void cleanup()
    {
        // Runs after failed tests too. That matters for the clock: cpuWarning installs a lambda
        // that refers to one of its local variables, and a check that fails there returns before
        // the test's own reset.
        m_provider.reset();
        KyMeetingDataProvider::setClock(nullptr);
    }

    // What placing a call sends for the camera and the microphone.
    void placedCallMuteFlags_data()
    {
        // The first five columns are what the caller asks for, the last two what must reach the
        // SDK. vm and sentVideoMute concern the camera, am and sentAudioMute the microphone; true
        // means muted.
        QTest::addColumn<int>("callMode");
        QTest::addColumn<bool>("useDefaults");
        QTest::addColumn<int>("ignoreAV");
        QTest::addColumn<bool>("vm");
        QTest::addColumn<bool>("am");
        QTest::addColumn<bool>("sentVideoMute");
        QTest::addColumn<bool>("sentAudioMute");
        // Defaults in the store for every row: camera muted, microphone open.
        QTest::newRow("as asked") << 0 << false << 0 << false << true << false << true;
        // Call mode 6 overrides both inputs: vm and am ask for everything open, and the call still
        // goes out muted. The next row turns the stored defaults on as well, whose open microphone
        // must not win either.
        QTest::newRow("share join mutes both") << 6 << false << 0 << false << false << true << true;
        QTest::newRow("share join beats the defaults") << 6 << true << 0 << false << false << true << true;
        // The request (camera open, microphone muted) is the exact opposite of the stored
        // defaults, so both flags must flip: false and true go in, true and false are sent.
        // Swapped or half-applied defaults would show.
        QTest::newRow("defaults taken") << 0 << true << 0 << false << true << true << false;
        // The same input as the row above except for ignoreAV = 1, which sets the stored defaults
        // aside and sends false and true as asked.
        QTest::newRow("defaults ignored") << 0 << true << 1 << false << true << false << true;
    }

    void placedCallMuteFlags()
    {
        QFETCH(int, callMode);
        QFETCH(bool, useDefaults);
        QFETCH(int, ignoreAV);
        QFETCH(bool, vm);
        QFETCH(bool, am);
        QFETCH(bool, sentVideoMute);
        QFETCH(bool, sentAudioMute);
        // Written for every row because the store keeps its values between rows and tests.
        m_cache->set(useDefaults, KyCacheKeys::settingUseMicCameraMuteDefault());
        m_cache->set(true, KyCacheKeys::settingCameraMuteDefault());
        m_cache->set(false, KyCacheKeys::settingMicMuteDefault());

        KyMakeCallInfo info;
        info.number = QStringLiteral("000000");
        info.name = QStringLiteral("Tess");
        info.vm = vm;
        info.am = am;
        info.callMode = callMode;
        info.ignoreAV = ignoreAV;
        m_provider->setMakeCallInfo(info);
        m_provider->startCall();
        // The scenario has no meeting 000000, so no connection follows; the test only needs the
        // logged request. Waiting for it comes first, since reading the arguments too early could
        // find no entry.
        QVERIFY(m_control->waitForOperation("makeCall", 1, kWaitMs));
        const QJsonObject sent = lastArguments(m_control, QStringLiteral("makeCall"));
        QCOMPARE(sent.value(QStringLiteral("videoMute")).toBool(), sentVideoMute);
        QCOMPARE(sent.value(QStringLiteral("audioMute")).toBool(), sentAudioMute);
        QCOMPARE(sent.value(QStringLiteral("mode")).toInt(), callMode);
        QCOMPARE(KyStatisticsManager::getInstance()->joinType(), QStringLiteral("initiativeJoin"));
        // The waiting room starts from the same choice.
        QCOMPARE(m_cache->getBool(KyCacheKeys::settingVideoMuteOfWaitingRoom(), !sentVideoMute), sentVideoMute);
        // The fallback passed to getBool is the opposite of the expected value, so a key that was
        // not written fails the comparison instead of matching by chance.
        QCOMPARE(m_cache->getBool(KyCacheKeys::settingAudioMuteOfWaitingRoom(), !sentAudioMute), sentAudioMute);
        // Turned off again because the store is shared: left on, the stored defaults would replace
        // vm and am in the calls that later tests place.
        m_cache->set(false, KyCacheKeys::settingUseMicCameraMuteDefault());
    }

    // A whole meeting against the simulated service: resume keys at connect and disconnect, the watermark and the
    // cells per page from the scenario, the host flags ending with the call, and an SDK log free of secrets.
    void meetingRunKeepsResumeKeysAndNoSecrets()
    {
        // The controller's connections, bound to this test's lifetime.
        QObject context;
        // The context object is destroyed when the test returns, which ends both connections
        // before cleanup deletes the provider. Without it the lambdas would stay connected to the
        // long-lived adaptor and call into a null or a later provider.
        connect(m_adaptor, &PyxaSdkAdaptor::sigConfStateChanged, &context,
                [this](const KyCallStateInfo &state) { m_provider->setCallStateInfo(state); });
        connect(m_adaptor, &PyxaSdkAdaptor::sigWatermarkInformationg, &context,
                [this](const KyWatermarkInfo &info) { m_provider->setWatermarkInfo(info); });
        // A left-over reason from an earlier call. Connecting has to clear it, which the empty
        // value checked after the connection proves.
        m_cache->set(QStringLiteral("earlier"), KyCacheKeys::meetingResumeEndReason());

        KyMakeCallInfo info;
        info.number = QLatin1String(kMeetingNumber);
        info.name = QStringLiteral("Tess");
        info.pwd = QLatin1String(kMeetingPassword);
        info.scheduleId = QStringLiteral("S-1");
        m_provider->setMakeCallInfo(info);
        // Taken in whole seconds before the call starts, the same unit as the stored time, so the
        // stored value must lie between this moment and the check.
        const qint64 before = QDateTime::currentSecsSinceEpoch();
        m_provider->startCall();
        QTRY_COMPARE_WITH_TIMEOUT(m_provider->callStateInfo().callState, 0, kWaitMs);

        QCOMPARE(m_cache->getString(KyCacheKeys::meetingResumeNum()), QLatin1String(kMeetingNumber));
        QCOMPARE(m_cache->getString(KyCacheKeys::meetingResumeAccount()), QLatin1String(kAccount));
        // The fallback 0 lies far below the start time, so a missing key fails the range check.
        const qint64 lastTime = m_cache->getUInt32(KyCacheKeys::meetingResumeLastTime(), 0);
        QVERIFY(lastTime >= before && lastTime <= QDateTime::currentSecsSinceEpoch());
        QCOMPARE(m_cache->getString(KyCacheKeys::meetingResumeEndReason()), QString());
        QCOMPARE(m_provider->callInfo().numberType, QStringLiteral("CONFERENCE"));
        QCOMPARE(m_provider->callParticipantInfo().cellsPerPage, 9);
        QCOMPARE(SimSdkFixture::lastArguments(m_control, QStringLiteral("makeCall"))
                     .value(QStringLiteral("number"))
                     .toString(),
                 QLatin1String(kMeetingNumber));
        // A meeting (call kind 1) has its watermark, shown without the country prefix.
        QTRY_COMPARE_WITH_TIMEOUT(text(m_provider->watermarkInfo().watermarkText), QStringLiteral("13800000000 Tess"),
                                  kWaitMs);
        // Exactly one room query may be sent for the call; a second one would mean that the lookup
        // is repeated on a later state or record.
        QVERIFY(count("getMeetingRoomInfoForInstant") == 1);

        // The members page carries the security key; it is opened, and its address logged, during the meeting.
        const QString members = m_provider->confMgmtUrl();
        // The key must not be empty, or the comparison with the address could pass on two empty
        // strings and the log search at the end would have nothing to look for.
        const QString securityKey = m_adaptor->getSecurityKey();
        QVERIFY(!securityKey.isEmpty());
        QCOMPARE(QUrlQuery(QUrl(members)).queryItemValue(QStringLiteral("securityKey")), securityKey);

        // Host rights of the call end with it.
        m_control->post([](IPyxaSDKCallbacks &cb) { cb.onHostAuthorityChanged(true); });
        // The callback is posted, not called directly, so the flag changes some time later and has
        // to be polled. It must be up before the disconnect, or its being down afterwards would
        // prove nothing.
        QTRY_VERIFY_WITH_TIMEOUT(m_adaptor->isMeetingHost(), kWaitMs);
        // A disconnect injected from the service side, with a reason of its own. That reason has
        // to land in the resume key, which connecting had emptied.
        m_control->post([](IPyxaSDKCallbacks &cb) {
            KyCallStateInfo ended;
            ended.callState = 1;
            ended.number = kMeetingNumber;
            ended.disconnectReason = "SIG:422";
            cb.onCallStateChanged(ended);
        });
        QTRY_COMPARE_WITH_TIMEOUT(m_cache->getString(KyCacheKeys::meetingResumeEndReason()), QStringLiteral("SIG:422"),
                                  kWaitMs);
        // Not polled on purpose: by the time the end reason is stored, the host flag must already
        // be down.
        QVERIFY(!m_adaptor->isMeetingHost());
        QVERIFY(m_cache->getUInt32(KyCacheKeys::meetingResumeLastTime(), 0) >= lastTime);

        m_provider->newMakeCallInfo();
        // The log is read only after newMakeCallInfo, so the lines of the whole call and of the
        // reset after it are included. Joining them lets one search cover everything.
        const QString log = logLines(m_control).join(QLatin1Char('\n'));
        // The masked forms are looked for first. They prove that the password and the address were
        // logged at all; otherwise the two checks that the secrets are absent would also pass on a
        // log without those lines.
        QVERIFY(log.contains(QStringLiteral("pwd:\"***\"")));
        QVERIFY(log.contains(QStringLiteral("securityKey=***")));
        QVERIFY2(!log.contains(QLatin1String(kMeetingPassword)), "the meeting password reached the SDK log");
        QVERIFY2(!log.contains(securityKey), "the security key reached the SDK log");
        // The disconnect above was only a posted callback, so the simulated call itself is dropped
        // here before the next test places one.
        m_adaptor->dropCall();
    }

    // The user's own leave: the window stores why before the call is dropped, and the disconnect that follows (no
    // reason of its own) keeps it, so no rejoin is offered for a meeting the user left. Without a stored reason the
    // key stays empty, as for any disconnect nobody asked for.
    void leaveKeepsTheStoredEndReason_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::newRow("hang-up button") << QStringLiteral("user hangup");
        QTest::newRow("confirmed leave") << QStringLiteral("STATE:200");
        QTest::newRow("nothing stored") << QString();
    }

    void leaveKeepsTheStoredEndReason()
    {
        QFETCH(QString, stored);
        QObject context;
        connect(m_adaptor, &PyxaSdkAdaptor::sigConfStateChanged, &context,
                [this](const KyCallStateInfo &state) { m_provider->setCallStateInfo(state); });
        KyMakeCallInfo info;
        info.number = QLatin1String(kMeetingNumber);
        info.name = QStringLiteral("Tess");
        info.pwd = QLatin1String(kMeetingPassword);
        m_provider->setMakeCallInfo(info);
        m_provider->startCall();
        QTRY_COMPARE_WITH_TIMEOUT(m_provider->callStateInfo().callState, 0, kWaitMs);
        // Connecting empties the key. The stored reason is therefore written after this point;
        // written earlier, it would be lost and the test would check nothing.
        QCOMPARE(m_cache->getString(KyCacheKeys::meetingResumeEndReason()), QString());

        m_cache->set(stored, KyCacheKeys::meetingResumeEndReason());
        m_adaptor->dropCall();
        QTRY_COMPARE_WITH_TIMEOUT(m_provider->callStateInfo().callState, 1, kWaitMs);
        // The disconnect must really come without a reason, because that is the case in which the
        // stored one is kept. A disconnect that brings a reason writes it instead, as the
        // "SIG:422" run shows.
        QCOMPARE(text(m_provider->callStateInfo().disconnectReason), QString());
        QCOMPARE(m_cache->getString(KyCacheKeys::meetingResumeEndReason()), stored);
    }

    void pageCount_data()
    {
        // The rows fit one page plus as many as the participants fill, rounded up; someone alone
        // has a single page. Nineteen people at nine per page need 3, so 4 in all. With 200 people
        // at 16 per page, the cap of 112 gives 7 + 1 = 8, while a large meeting has no such cap
        // and gives 13 + 1 = 14.
        QTest::addColumn<int>("participants");
        QTest::addColumn<int>("cellsPerPage");
        QTest::addColumn<bool>("largeMeeting");
        QTest::addColumn<int>("pages");
        QTest::newRow("alone") << 1 << 16 << false << 1;
        QTest::newRow("two") << 2 << 16 << false << 2;
        QTest::newRow("capped at 112") << 200 << 16 << false << 8;
        QTest::newRow("large meeting") << 200 << 16 << true << 14;
        QTest::newRow("page without cells ignored") << 200 << 0 << false << 8;
        QTest::newRow("nine per page") << 19 << 9 << false << 4;
    }

    void pageCount()
    {
        QFETCH(int, participants);
        QFETCH(int, cellsPerPage);
        QFETCH(bool, largeMeeting);
        QFETCH(int, pages);
        // A valid 16 goes in first, so that the row with 0 cells has a value to fall back on: the
        // zero must be dropped, and the result stays 8, as in the capped row. It also keeps a
        // division by zero out of the count.
        m_provider->setCellsPerPage(16);
        m_provider->setCellsPerPage(cellsPerPage);
        KyClientConfigResult config;
        config.features.largeMeeting = largeMeeting;
        m_provider->setClientConfig(config);
        // A failed configuration answer changes nothing.
        config.code = 1;
        // The refused answer carries the opposite flag. Were it applied, 200 participants would
        // give 14 pages instead of 8 or the reverse, and the check of largeMeeting would fail in
        // every row.
        config.features.largeMeeting = !largeMeeting;
        m_provider->setClientConfig(config);
        KyConfInfo members;
        members.totalDisplayPeopleNum = participants;
        m_provider->setConfInfo(members);
        QCOMPARE(m_provider->callParticipantInfo().pageCount, pages);
        QCOMPARE(m_provider->callInfo().largeMeeting, largeMeeting);
    }

    void watermarkText_data()
    {
        // A prefix is a plus sign, a few digits and a hyphen, and is removed wherever it stands in
        // the text: "Tess +1-5550100" becomes "Tess 5550100". Five digits before the hyphen are
        // too many, so that text stays whole. An empty text is replaced by the display name and
        // the typed account.
        QTest::addColumn<QString>("given");
        QTest::addColumn<QString>("shown");
        QTest::newRow("country prefix") << QStringLiteral("+86-13800000000") << QStringLiteral("13800000000");
        QTest::newRow("inside the text") << QStringLiteral("Tess +1-5550100") << QStringLiteral("Tess 5550100");
        QTest::newRow("five digits stay") << QStringLiteral("+12345-6") << QStringLiteral("+12345-6");
        QTest::newRow("none: name and account") << QString() << QStringLiteral("Tess tester");
    }

    void watermarkText()
    {
        QFETCH(QString, given);
        QFETCH(QString, shown);
        KyWatermarkInfo info;
        info.type = 1;
        info.watermarkText = given.toStdString();
        m_provider->setWatermarkInfo(info);
        QCOMPARE(text(m_provider->watermarkInfo().watermarkText), shown);
        // Only the text is rewritten; the type has to pass through as given.
        QCOMPARE(m_provider->watermarkInfo().type, 1);
    }

    // A participant's host console is the members page, with only the items the call has.
    void membersPageItems_data()
    {
        // The id "S 7&x" holds a space and an ampersand, so an address built without encoding
        // would cut the value at "S 7" and add an item named x.
        QTest::addColumn<QString>("scheduleId");
        QTest::addColumn<QString>("confText");
        QTest::newRow("bare") << QString() << QString();
        QTest::newRow("scheduled with conference text") << QStringLiteral("S 7&x") << QStringLiteral("mp-1");
    }

    void membersPageItems()
    {
        QFETCH(QString, scheduleId);
        QFETCH(QString, confText);
        KyMakeCallInfo info;
        info.number = QStringLiteral("9300009");
        info.scheduleId = scheduleId;
        placeCall(info);
        KyCallStateInfo state = connectedState(info.number, QStringLiteral("call-9"));
        // Carries the value expected in the mpvc item; when it is empty, the item must be left out
        // altogether.
        state.confText = confText.toStdString();
        m_provider->setCallStateInfo(state);

        const QUrl url(m_provider->confMgmtUrl());
        const QUrlQuery query(url);
        // The demo service's participants page, with the user id as the bare first item after the page's own.
        QVERIFY2(url.path() == QLatin1String("/members.html") &&
                     url.query(QUrl::FullyEncoded).contains(QRegularExpression(QStringLiteral("^api=[^&]*&4242&version="))),
                 qPrintable(url.toString()));
        QCOMPARE(query.queryItemValue(QStringLiteral("platform")), QStringLiteral("pc"));
        QCOMPARE(query.queryItemValue(QStringLiteral("locale")), QStringLiteral("zh-CN"));
        // queryItemValue returns the first match only, so a second locale item would go unnoticed
        // without this count.
        QCOMPARE(query.allQueryItemValues(QStringLiteral("locale")).size(), 1);
        // A missing or non-numeric item converts to 0, which is outside the range and fails. The
        // accepted range has 10000 values, 1000 up to 10999.
        const int random = query.queryItemValue(QStringLiteral("random")).toInt();
        QVERIFY(random >= 1000 && random <= 10999);
        QCOMPARE(query.queryItemValue(QStringLiteral("conferenceNo")), info.number);
        QCOMPARE(query.queryItemValue(QStringLiteral("meetingId")), QStringLiteral("call-9"));
        // Presence is checked apart from the value, because an absent item and an item with an
        // empty value both read as an empty string.
        QCOMPARE(query.hasQueryItem(QStringLiteral("scheduledMeetingId")), !scheduleId.isEmpty());
        QCOMPARE(query.hasQueryItem(QStringLiteral("mpvc")), !confText.isEmpty());
        // Decoded fully so that the escaped ampersand compares equal to the raw id.
        QCOMPARE(query.queryItemValue(QStringLiteral("scheduledMeetingId"), QUrl::FullyDecoded), scheduleId);
        QCOMPARE(query.queryItemValue(QStringLiteral("mpvc")), confText);
    }

    // The host gets the conference-management page in the UI language; the schedule id rides along.
    void hostGetsTheManagementPage()
    {
        // The flag is raised through the SDK callback, and the test waits for it before it asks
        // for the address: without host rights confMgmtUrl would give the members page.
        m_control->post([](IPyxaSDKCallbacks &cb) { cb.onHostAuthorityChanged(true); });
        QTRY_VERIFY_WITH_TIMEOUT(m_adaptor->isMeetingHost(), kWaitMs);
        KyMakeCallInfo info;
        info.number = QStringLiteral("9300011");
        info.scheduleId = QStringLiteral("S1");
        // The call comes before the management record, because the provider adds the schedule id
        // from the call when that record is set.
        placeCall(info);
        KyConfMgmtInfo mgmt;
        // The address already names another language. It has to be replaced in place, zh-TW by
        // zh-CN, with no second locale item, the token untouched and the schedule id at the end.
        mgmt.confMgmtUrl = "https://ctrl.sim.kyselqa.invalid/m?locale=zh-TW&token=t0k3n";
        m_provider->setConfMgmtInfo(mgmt);
        const QString address = m_provider->confMgmtUrl();
        QCOMPARE(address, QStringLiteral("https://ctrl.sim.kyselqa.invalid/m?locale=zh-CN&token=t0k3n&"
                                         "scheduledMeetingId=S1"));
        const QUrlQuery query{QUrl(address)};
        QCOMPARE(query.queryItemValue(QStringLiteral("locale")), QStringLiteral("zh-CN"));
        QCOMPARE(query.queryItemValue(QStringLiteral("token")), QStringLiteral("t0k3n"));
        QCOMPARE(query.queryItemValue(QStringLiteral("scheduledMeetingId")), QStringLiteral("S1"));
        // The token is part of the page address, so it must not appear in the SDK log in clear
        // text.
        QVERIFY(!logLines(m_control).join(QLatin1Char('\n')).contains(QStringLiteral("t0k3n")));
        QVERIFY(m_provider->hasHostRights(false));
        // Besides setting up the last check, this clears the flag on the shared adaptor, so that
        // later tests start as an ordinary participant.
        m_adaptor->resetHostFlags();
        QVERIFY(!m_provider->hasHostRights(true));
    }

    void scheduleIdJoinsTheManagementAddress_data()
    {
        // The separator depends on the address: "?" starts a query where there is none, "&"
        // continues one. In both rows the ampersand of "S&1" must become %26.
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("expected");
        QTest::newRow("no query yet") << QStringLiteral("https://h/ctrl")
                                      << QStringLiteral("https://h/ctrl?scheduledMeetingId=S%261");
        QTest::newRow("with a query") << QStringLiteral("https://h/ctrl?a=1")
                                      << QStringLiteral("https://h/ctrl?a=1&scheduledMeetingId=S%261");
    }

    void scheduleIdJoinsTheManagementAddress()
    {
        QFETCH(QString, address);
        QFETCH(QString, expected);
        KyMakeCallInfo info;
        info.scheduleId = QStringLiteral("S&1");
        placeCall(info);
        KyConfMgmtInfo mgmt;
        mgmt.confMgmtUrl = address.toStdString();
        m_provider->setConfMgmtInfo(mgmt);
        // Read from the stored record, not from confMgmtUrl(), which shows that the id is joined
        // when the record is set and not when the page is asked for.
        QCOMPARE(text(m_provider->speakingState().confMgmtInfo.confMgmtUrl), expected);
    }

    // A number from a launch address cannot add items of its own to the call-centre page.
    void callCentreNumberStaysOneItem()
    {
        KyMakeCallInfo info;
        // Joined unencoded, this number would end at "12" and bring its own buttonType=mac item
        // into the address.
        info.number = QStringLiteral("12&buttonType=mac");
        placeCall(info);
        const QString address = m_provider->callCentreUrl();
        QVERIFY2(QUrl(address).path() == QLatin1String("/callcenter.html") &&
                     address.contains(QLatin1String("callcenter.html?locale=zh-CN&uri=")),
                 qPrintable(address));
        // Checked on the raw address, since parsing decodes: "&" has to be %26 and "=" has to be
        // %3D.
        QVERIFY(address.contains(QStringLiteral("customer_number=12%26buttonType%3Dmac&")));
        const QUrlQuery query{QUrl(address)};
        QCOMPARE(query.queryItemValue(QStringLiteral("customer_number"), QUrl::FullyDecoded), info.number);
        // The complete list is compared, so a second buttonType would fail even if the page's own
        // value came first.
        QCOMPARE(query.allQueryItemValues(QStringLiteral("buttonType")), QStringList{QStringLiteral("windows")});
        QCOMPARE(query.queryItemValue(QStringLiteral("uri"), QUrl::FullyDecoded), QLatin1String(kCallUri));
        // The time item is in seconds. A missing item reads as 0 and is far outside the 60 seconds
        // allowed for the test to run.
        const qint64 t = query.queryItemValue(QStringLiteral("t")).toLongLong();
        QVERIFY(qAbs(t - QDateTime::currentSecsSinceEpoch()) < 60);
    }

    void hostMicrophoneCommands_data()
    {
        // The command decides muted, while disableMute decides whether a speaking state is kept:
        // with it the state is CMF_Mute or CMF_UnMute and nothing is reported, without it the
        // state is CMF_None and the command is reported as an event.
        QTest::addColumn<QString>("muteMic");
        QTest::addColumn<bool>("disableMute");
        QTest::addColumn<KyMK::KyConfMicMuteFlag>("state");
        QTest::addColumn<bool>("muted");
        QTest::addColumn<QStringList>("reported");
        const QStringList none;
        QTest::newRow("forcemute, speaking controlled") << "forcemute" << true << KyMK::CMF_Mute << true << none;
        QTest::newRow("forcemute, free speaking")
            << "forcemute" << false << KyMK::CMF_None << true << QStringList{"sta-msgCallback/audioMute"};
        QTest::newRow("mute, speaking controlled") << "mute" << true << KyMK::CMF_Mute << true << none;
        QTest::newRow("unmute, speaking controlled") << "unmute" << true << KyMK::CMF_UnMute << false << none;
        // The call starts with an open microphone, as the last row shows, so this command changes
        // nothing and is still reported: the event follows the command, not a change of state.
        QTest::newRow("unmute, free speaking")
            << "unmute" << false << KyMK::CMF_None << false << QStringList{"sta-msgCallback/audioUnmute"};
        QTest::newRow("no command keeps the microphone") << "" << false << KyMK::CMF_None << false << none;
    }

    void hostMicrophoneCommands()
    {
        QFETCH(QString, muteMic);
        QFETCH(bool, disableMute);
        QFETCH(KyMK::KyConfMicMuteFlag, state);
        QFETCH(bool, muted);
        QFETCH(QStringList, reported);
        KyMakeCallInfo info;
        placeCall(info);
        // Cleared after the call is placed, so the counts below cover the management record alone.
        m_control->clearCallLog();
        KyConfMgmtInfo mgmt;
        mgmt.muteMic = muteMic.toStdString();
        mgmt.disableMute = disableMute;
        m_provider->setConfMgmtInfo(mgmt);
        QCOMPARE(m_provider->speakingState().speakingState, state);
        // The same mute state is kept in three places, the speaking state, the local stream and
        // the adaptor, and one command has to move them together.
        QCOMPARE(m_provider->speakingState().muted, muted);
        QCOMPARE(m_provider->localVideoInfo().stream.audioMute, muted);
        QCOMPARE(m_adaptor->isMicMuted(), muted);
        // The host's command is the SDK's own state: nothing is sent back.
        QCOMPARE(count("setMicMute"), 0);
        QCOMPARE(reports(), reported);
    }

    void hostRenameOnlyForThisEndpoint_data()
    {
        QTest::addColumn<QString>("uri");
        QTest::addColumn<bool>("renamed");
        QTest::newRow("this endpoint") << QString::fromLatin1(kCallUri) << true;
        QTest::newRow("another participant") << QStringLiteral("77@SOFT") << false;
    }

    void hostRenameOnlyForThisEndpoint()
    {
        QFETCH(QString, uri);
        QFETCH(bool, renamed);
        // Kept for the row with another participant's URI, where the local name must come through
        // unchanged.
        const QString before = text(m_provider->localVideoInfo().stream.displayName);
        // The new name travels as Base64 of its UTF-8 bytes. A name outside ASCII shows whether
        // the provider decodes both layers.
        const QString tmpName = QString::fromLatin1(QStringLiteral("新名字").toUtf8().toBase64());
        KyConfMgmtInfo mgmt;
        // The rename value is itself JSON inside a string, hence the doubled escapes: the provider
        // has to parse the outer object, then the text it finds there.
        mgmt.commonJson = QStringLiteral("{\"rename\":\"{\\\"uri\\\":\\\"%1\\\",\\\"tmpName\\\":\\\"%2\\\"}\"}")
                              .arg(uri, tmpName)
                              .toStdString();
        m_provider->setConfMgmtInfo(mgmt);
        QCOMPARE(m_provider->speakingState().hostGivenName, renamed ? QStringLiteral("新名字") : QString());
        QCOMPARE(text(m_provider->localVideoInfo().stream.displayName), renamed ? QStringLiteral("新名字") : before);
    }

    void sortLocalContentStream()
    {
        // Both streams come without a URI and with flag 8, which makes the provider fill them in
        // as this endpoint's own. The additional 16 marks the first as shared content; the second
        // is the camera.
        QMap<int, KyWindowStreams> out;
        m_provider->sortVideoStreams({stream("w0", "", 1, 8 | 16, 12), stream("w0", "", 1, 8, 12)}, out,
                                     [](const QString &) { return 0; });
        QCOMPARE(out.size(), 1);
        const KyWindowStreams entry = out.value(0);
        QCOMPARE(entry.streams.size(), 2);
        const KyVideoStreamInfo &content = entry.streams.at(0);
        QCOMPARE(text(content.sourceId), QStringLiteral("LocalContentID"));
        // The SDK reported state 1. Local content is set to 5, the flowing state, while the camera
        // takes the state from the provider's own local record.
        QCOMPARE(content.videoState, 5);
        QVERIFY(content.isContent);
        QCOMPARE(text(content.callUri), QLatin1String(kCallUri));
        const KyVideoStreamInfo &camera = entry.streams.at(1);
        QCOMPARE(text(camera.sourceId), QStringLiteral("LocalPreviewID"));
        QCOMPARE(camera.videoState, m_provider->localVideoInfo().stream.videoState);
        QVERIFY(!camera.isContent);
        QCOMPARE(text(camera.displayName), QStringLiteral("Tess"));
    }

    // Windows by id: one lookup per id, unclaimed ids to type 4, the SDK's order kept, the first mode wins.
    void sortByWindow()
    {
        QStringList asked;
        // Records every question, so the test can prove that three streams in w0 cost a single
        // lookup. Ids other than w0 and w1 answer 4, the type for windows nobody claims.
        const auto lookup = [&asked](const QString &id) {
            asked << id;
            return id == QLatin1String("w0") ? 0 : id == QLatin1String("w1") ? 1 : 4;
        };
        QMap<int, KyWindowStreams> out;
        m_provider->sortVideoStreams({stream("w0", "a@SOFT", 5, 0, 3), stream("w1", "b@SOFT", 5, 0, 9),
                                      stream("w0", "c@SOFT", 5, 0, 7), stream("gone", "d@SOFT", 5, 0, 1),
                                      stream("w0", "e@IVR", 5, 0, 7)},
                                     out, lookup);
        QCOMPARE(asked, (QStringList{QStringLiteral("w0"), QStringLiteral("w1"), QStringLiteral("gone")}));
        // QMap returns its keys in ascending order, so this list does not depend on the order of
        // the streams.
        QCOMPARE(out.keys(), (QList<int>{0, 1, 4}));
        // The streams of w0 carry the modes 3, 7 and 7; the first one seen stays.
        QCOMPARE(out.value(0).layoutMode, 3);
        QCOMPARE(out.value(0).windowType, 0);
        QStringList order;
        for (const KyVideoStreamInfo &s : out.value(0).streams)
            order << text(s.callUri);
        QCOMPARE(order, (QStringList{QStringLiteral("a@SOFT"), QStringLiteral("c@SOFT"), QStringLiteral("e@IVR")}));
        QCOMPARE(out.value(4).streams.size(), 1);
        // The stream whose URI ends in @IVR also supplies the call-centre call id.
        QCOMPARE(m_provider->callParticipantInfo().cccCallId, QStringLiteral("e@IVR"));
        // The list starts with the local name and then follows the order in which the SDK gave the
        // streams, across windows: b and d stand between the streams of w0.
        QCOMPARE(m_provider->callInfo().namesText, QStringLiteral("-Tess-a@SOFT-b@SOFT-c@SOFT-d@SOFT-e@IVR"));
    }

    // Flowing video needs no avatar; any other state asks the SDK for the participant once.
    void avatarsOnlyWithoutVideo()
    {
        QMap<int, KyWindowStreams> out;
        // State 5 is flowing video and state 2 is not, so of these two participants only v2 may
        // cause a query.
        m_provider->sortVideoStreams({stream("w0", "v5@SOFT", 5), stream("w0", "v2@SOFT", 2)}, out,
                                     [](const QString &) { return 0; });
        QVERIFY(m_control->waitForOperation("queryParticipantInfo", 1, kWaitMs));
        // The wait is satisfied by the first query; this count rules out a second one, and the
        // logged number shows whose it was.
        QCOMPARE(count("queryParticipantInfo"), 1);
        QCOMPARE(lastArguments(m_control, QStringLiteral("queryParticipantInfo")).value(QStringLiteral("number")),
                 QStringLiteral("v2@SOFT"));
        QVERIFY(KyAvatarCache::instance()->participantAvatar(QStringLiteral("v5@SOFT")).isEmpty());
    }

    void emptyStreamListGivesNoEntries()
    {
        QMap<int, KyWindowStreams> out;
        m_provider->sortVideoStreams({}, out, [](const QString &) { return 0; });
        QVERIFY(out.isEmpty());
        // Even without streams the text is rebuilt and holds the local name alone.
        QCOMPARE(m_provider->callInfo().namesText, QStringLiteral("-Tess"));
    }

    // The first operation after placing a call sends what its source allows, changed or not.
    void firstVideoOperationSyncs_data()
    {
        // The source limits what may be sent: 1 the microphone, 2 the camera, 3 both, 4 neither.
        // The start of the camera goes with the camera's mute command.
        QTest::addColumn<int>("source");
        QTest::addColumn<int>("videoMutes");
        QTest::addColumn<int>("micMutes");
        QTest::addColumn<bool>("cameraStarted");
        QTest::addColumn<QStringList>("reported");
        // Video on with the camera running: reported by the name of the state left.
        const QStringList videoReport{QStringLiteral("oper-confOperation/videoMute")};
        QTest::newRow("camera button") << 2 << 1 << 0 << true << videoReport;
        QTest::newRow("microphone") << 1 << 0 << 1 << false << QStringList();
        QTest::newRow("all") << 3 << 1 << 1 << true << videoReport;
        QTest::newRow("state only") << 4 << 0 << 0 << false << QStringList();
    }

    void firstVideoOperationSyncs()
    {
        QFETCH(int, source);
        QFETCH(int, videoMutes);
        QFETCH(int, micMutes);
        QFETCH(bool, cameraStarted);
        QFETCH(QStringList, reported);
        // The adaptor is shared, so the camera may still run from an earlier test; stopped first,
        // a start has to appear in the log.
        m_adaptor->stopCamera(1);
        KyMakeCallInfo info;
        placeCall(info);
        m_control->clearCallLog();
        // The provider gets back its own unchanged record, so whatever is sent comes from the
        // first-operation sync and not from a difference.
        m_provider->videoOperation(m_provider->localVideoInfo(), source);
        QCOMPARE(count("setVideoMute"), videoMutes);
        QCOMPARE(count("setMicMute"), micMutes);
        QCOMPARE(count("startCamera"), cameraStarted ? 1 : 0);
        QCOMPARE(reports(), reported);
        QCOMPARE(m_provider->lastVideoOperationSource(), source);
        // The local record shows flowing video in every row, including those whose source sends no
        // camera command.
        QCOMPARE(m_provider->localVideoInfo().stream.videoState, 5);
        // Nothing changed since: the next operation sends nothing.
        m_control->clearCallLog();
        m_provider->videoOperation(m_provider->localVideoInfo(), source);
        QCOMPARE(count("setVideoMute") + count("setMicMute"), 0);
    }

    void waitingRoomOnlyKeepsTheChoice()
    {
        KyMakeCallInfo info;
        info.vm = true;
        // Both devices start muted, so the choice made in the waiting room below is a real change
        // in each of them.
        info.am = true;
        placeCall(info);
        m_provider->setCallStateInfo(connectedState(QStringLiteral("9300010"), QStringLiteral("call-10"), true));
        QVERIFY(!m_provider->displayModeRef()->notInWaitingRoom);
        m_control->clearCallLog();

        // A changed copy is passed in, because the provider compares the wanted state with its
        // own.
        KyLocalVideoInfo wanted = m_provider->localVideoInfo();
        wanted.vm = false;
        wanted.stream.audioMute = false;
        m_provider->videoOperation(wanted, 0);
        // While the call is on hold the choice goes to the store alone. None of the three commands
        // may reach the SDK, or the devices would change before the user is let in.
        QCOMPARE(count("startCamera"), 0);
        QCOMPARE(count("setMicMute"), 0);
        QCOMPARE(count("setVideoMute"), 0);
        // Read with the fallback true, so a key that was not written cannot pass for the chosen
        // false.
        QCOMPARE(m_cache->getBool(KyCacheKeys::settingVideoMuteOfWaitingRoom(), true), false);
        QCOMPARE(m_cache->getBool(KyCacheKeys::settingAudioMuteOfWaitingRoom(), true), false);

        // Let in: the kept choice is restored and applied.
        m_provider->setCallStateInfo(connectedState(QStringLiteral("9300010"), QStringLiteral("call-10"), false));
        // The second state has the same number and call id and differs only in the hold flag, so
        // it is the release from hold, not a new call, that brings the choice back.
        QVERIFY(!m_provider->localVideoInfo().vm);
        QVERIFY(!m_provider->localVideoInfo().stream.audioMute);
        QVERIFY(!m_adaptor->isCameraClosed());
        // Being let in started the camera on the shared adaptor, so it is stopped again for the
        // following tests.
        m_adaptor->stopCamera(1);
    }

    void speakingRequestSteps()
    {
        KyMakeCallInfo info;
        placeCall(info);
        KyConfMgmtInfo mgmt;
        // A forced mute under controlled speaking is the starting point in which the toggle cannot
        // open the microphone and has to ask the host instead.
        mgmt.muteMic = "forcemute";
        mgmt.disableMute = true;
        m_provider->setConfMgmtInfo(mgmt);
        QCOMPARE(m_provider->speakingState().speakingState, KyMK::CMF_Mute);
        m_control->clearCallLog();

        // The first step asks to speak, the next withdraws the request and returns to CMF_Mute,
        // and the third asks again. That gives the requests true, false, true checked below.
        m_provider->audioOperation(false);
        QCOMPARE(m_provider->speakingState().speakingState, KyMK::CMF_RequestUnMute);
        QCOMPARE(m_provider->speakingState().previousSpeakingState, KyMK::CMF_Mute);
        m_provider->audioOperation(true);
        QCOMPARE(m_provider->speakingState().speakingState, KyMK::CMF_Mute);
        m_provider->audioOperation(false);
        QVERIFY(m_control->waitForOperation("sendSpeakingRequest", 3, kWaitMs));
        QList<bool> requests;
        for (const QJsonObject &args : SimSdkFixture::arguments(m_control, QStringLiteral("sendSpeakingRequest")))
            requests << args.value(QStringLiteral("request")).toBool();
        QCOMPARE(requests, (QList<bool>{true, false, true}));
        // Asking is not unmuting: no microphone command may be sent until the host allows it.
        QCOMPARE(count("setMicMute"), 0);

        // Allowed to speak: the step gives the floor back.
        m_provider->setSpeakingState(KyMK::CMF_UnMute);
        // From CMF_UnMute the same call ends the turn: it sends one speaking end, not another
        // request, and goes back to CMF_Mute.
        m_provider->audioOperation(false);
        QCOMPARE(count("sendSpeakingEnd"), 1);
        QCOMPARE(m_provider->speakingState().speakingState, KyMK::CMF_Mute);
    }

    // Free to speak: the toggle leaves the SDK, the adaptor and the local record in one state, with one command to
    // the SDK, also when the adaptor's flag had gone out of step with the record (then the record already holds the
    // new state and only the adaptor's command reaches the SDK).
    void microphoneToggle_data()
    {
        // inStep tells whether the adaptor's flag matches the local record before the toggle;
        // firstOperation leaves the sync of a new call pending, so that it coincides with the
        // toggle.
        QTest::addColumn<bool>("inStep");
        QTest::addColumn<bool>("firstOperation");
        QTest::newRow("in step") << true << false;
        QTest::newRow("adaptor out of step") << false << false;
        QTest::newRow("first operation of the call") << true << true;
    }
    void microphoneToggle()
    {
        QFETCH(bool, inStep);
        QFETCH(bool, firstOperation);
        KyMakeCallInfo info;
        placeCall(info);
        if (!firstOperation)
            m_provider->videoOperation(m_provider->localVideoInfo(), 4); // spends the first-operation sync
        // Sets the adaptor alone to the opposite of the record. For example, with the record open
        // and the adaptor muted, the toggle has to open the adaptor and leave the record as it is.
        if (!inStep)
            m_adaptor->setMicMute(!m_provider->localVideoInfo().stream.audioMute, false);
        // The adaptor's flag is the reference, not the record: the toggle reverses what the
        // adaptor had, and the record has to end at the same value.
        const bool before = m_adaptor->isMicMuted();
        m_control->clearCallLog();
        m_provider->audioOperation(false);
        QCOMPARE(m_adaptor->isMicMuted(), !before);
        QCOMPARE(m_provider->localVideoInfo().stream.audioMute, !before);
        // One command in every row. A sync and a toggle that each sent their own would give two.
        QCOMPARE(count("setMicMute"), 1);
        QCOMPARE(lastArguments(m_control, QStringLiteral("setMicMute")).value(QStringLiteral("mute")).toBool(),
                 !before);
        QCOMPARE(m_provider->speakingState().speakingState, KyMK::CMF_None);
        // The event is named after the state that was left, so unmuting reports audioMute.
        QCOMPARE(reports(), QStringList{before ? QStringLiteral("oper-confOperation/audioMute")
                                               : QStringLiteral("oper-confOperation/audioUnmute")});
    }

    // An accepted invitation starts a fresh call with the caller's number and the invitation's name.
    void acceptedInvitation()
    {
        InvitedCallInfo invitation;
        // Two names with different roles: this one is the local user's name in the meeting, while
        // the one inside callInfo is the caller's and arrives as Base64 of UTF-8.
        invitation.displayName = QStringLiteral("Tess in the meeting");
        invitation.callInfo.number = "7700001";
        invitation.callInfo.displayName = QStringLiteral("王五").toUtf8().toBase64().toStdString();
        m_provider->setInvitedCallInfo(invitation);
        QCOMPARE(m_provider->invitedCallInfo().decodedName, QStringLiteral("王五"));
        // The first argument ends up as the microphone's mute and the second as the camera's, as
        // the checks below show: audioMute is true and vm is false.
        m_provider->setAcceptCallInfo(true, false);
        const KyMeetingDataProvider::CallInfo call = m_provider->callInfo();
        QCOMPARE(call.number, QStringLiteral("7700001"));
        QCOMPARE(call.name, invitation.displayName);
        QCOMPARE(text(m_provider->localVideoInfo().stream.displayName), invitation.displayName);
        QVERIFY(m_provider->localVideoInfo().stream.audioMute);
        QVERIFY(!m_provider->localVideoInfo().vm);
        QCOMPARE(KyStatisticsManager::getInstance()->joinType(), QStringLiteral("passiveJoin"));
        // Connected without a name of its own: the caller's decoded name is the far end's.
        KyCallStateInfo state = connectedState(QString(), QStringLiteral("call-inv"));
        // With number, type and name all empty, the provider has to fall back on the invitation:
        // its number becomes the fallback number, and the title is built as name(number).
        state.numberType = "";
        m_provider->setCallStateInfo(state);
        QCOMPARE(m_provider->callInfo().fallbackNumber, QStringLiteral("7700001"));
        QCOMPARE(m_provider->callInfo().remoteDisplayName, QStringLiteral("王五"));
        QCOMPARE(m_provider->callInfo().meetingDisplayName, QStringLiteral("王五(7700001)"));
        QCOMPARE(m_provider->meetingNumberText(), QStringLiteral("7700001"));
    }

    void conferencePropertyBansVirtualBackgrounds()
    {
        // The ban goes to the process-wide video manager, whose meetingAllows() is its reverse.
        // callModeFlag is likewise the reverse of flag0: true while flag0 is unset, false once it
        // is set.
        KyConfProperty property;
        property.virtualBgBanned = true;
        m_provider->setConfProperty(property);
        QVERIFY(!KyAIVideoManager::getInstance()->meetingAllows());
        QVERIFY(m_provider->callInfo().callModeFlag);
        property.virtualBgBanned = false;
        property.flag0 = true;
        // The second record also lifts the ban, so the shared manager does not stay blocked for
        // later tests.
        m_provider->setConfProperty(property);
        QVERIFY(KyAIVideoManager::getInstance()->meetingAllows());
        QVERIFY(!m_provider->callInfo().callModeFlag);
    }

    // The view configuration decides whether the background list offers adding a picture.
    void viewConfigurationHidesTheUploadTile()
    {
        KyAIVideoManager *manager = KyAIVideoManager::getInstance();
        manager->onCanUseVideoVirtualBackground(true);
        // Reloads the list and looks for the add tile in the last one emitted. The spy is new for
        // each call, so an older list cannot answer. It relies on reloadItems emitting before it
        // returns, as last() needs at least one entry.
        const auto offersAdd = [manager] {
            QSignalSpy lists(manager, &KyAIVideoManager::onItemsChanged);
            manager->reloadItems(0);
            for (const AIItem &item : lists.last().at(0).value<QList<AIItem>>()) {
                if (item.index == AIItem::kAddIndex)
                    return true;
            }
            return false;
        };
        KyViewConfig config;
        config.aiVirtualBGSelfUploadVisible = false;
        m_provider->setViewConfig(config);
        QVERIFY(!offersAdd());
        // Hidden first, then shown: the second half proves that the tile comes back and leaves the
        // shared manager offering it.
        config.aiVirtualBGSelfUploadVisible = true;
        m_provider->setViewConfig(config);
        QVERIFY(offersAdd());
    }

    // A loud remote speaker while the output is muted: the pop-up on the second such report, once per call.
    void systemMutedPopup()
    {
        m_control->post([](IPyxaSDKCallbacks &cb) { cb.onAudioSpeakerMuteChanged(true); });
        QTRY_VERIFY_WITH_TIMEOUT(m_adaptor->isAudioDeviceMuted(), kWaitMs);
        // Makes a report with a single speaker. The tests vary the URI and the energy, where 60 is
        // the lowest value that counts as loud.
        const auto speakers = [](const char *callUri, int energy) {
            KySpeakersInfoPut speaker;
            speaker.callUri = callUri;
            speaker.energy = energy;
            return QVector<KySpeakersInfoPut>{speaker};
        };
        // The report of this endpoint's own voice is ignored even at 90. Were it counted, the
        // pop-up would come one report too early, at the value 60 below.
        QVERIFY(!m_provider->needPoppedUpDetectSpeaker(speakers(kCallUri, 90))); // ourselves
        QVERIFY(!m_provider->needPoppedUpDetectSpeaker(speakers("77@SOFT", 59)));
        QVERIFY(!m_provider->needPoppedUpDetectSpeaker(speakers("77@SOFT", 60))); // seen once
        // A quiet report neither counts nor starts the count again, so the next loud one is the
        // second.
        QVERIFY(!m_provider->needPoppedUpDetectSpeaker(speakers("77@SOFT", 10))); // nothing loud: unchanged
        m_control->clearCallLog();
        QVERIFY(m_provider->needPoppedUpDetectSpeaker(speakers("77@SOFT", 80)));
        // Once the pop-up is due, the provider switches the speaker reports off. Comparing with a
        // JSON false also catches a missing argument, which toBool() would turn into false.
        QCOMPARE(lastArguments(m_control, QStringLiteral("needSpeakerChanged")).value(QStringLiteral("enable")),
                 QJsonValue(false));
        QVERIFY(!m_provider->needPoppedUpDetectSpeaker(speakers("77@SOFT", 80)));
        QVERIFY(!m_provider->needPoppedUpDetectSpeaker(speakers("77@SOFT", 80)));
        // The mute flag belongs to the shared adaptor, so it is taken back for the tests that
        // follow.
        m_control->post([](IPyxaSDKCallbacks &cb) { cb.onAudioSpeakerMuteChanged(false); });
        QTRY_VERIFY_WITH_TIMEOUT(!m_adaptor->isAudioDeviceMuted(), kWaitMs);
    }

    void micEnergyLogsEveryHundredth()
    {
        // Counts the lines the provider wrote about its energy reports by the method name they
        // carry.
        const auto energyLines = [this] {
            return logLines(m_control).filter(QStringLiteral("KyMeetingDataProvider::setMicEnergyReported")).size();
        };
        // A new provider starts at 0, so this is a repeat.
        QVERIFY(!m_provider->setMicEnergyReported(0)); // unchanged: not counted
        // The values alternate 2, 1, 2 and so on, each different from the one before, so all 99
        // count. The last is 2, which makes the next report of 2 a repeat and the 7 after it the
        // hundredth change.
        for (int i = 1; i <= 99; ++i)
            QVERIFY(m_provider->setMicEnergyReported(i % 2 + 1));
        QCOMPARE(energyLines(), 0);
        QVERIFY(!m_provider->setMicEnergyReported(2)); // repeated value: not counted
        QVERIFY(m_provider->setMicEnergyReported(7));
        QCOMPARE(energyLines(), 1);
        QCOMPARE(m_provider->localVideoInfo().micEnergy, 7);
    }

    // Once per call, not before a minute, only while the client is light and the machine nearly saturated.
    void cpuWarning_data()
    {
        // The rows mark the limits from both sides: 59 seconds is too early and 60 is enough, 40
        // per cent for the client still passes and 41 does not, 96 for the machine warns and 95
        // does not.
        QTest::addColumn<int>("afterSecs");
        QTest::addColumn<int>("appCpu");
        QTest::addColumn<int>("totalCpu");
        QTest::addColumn<bool>("warns");
        QTest::newRow("30 s, saturated") << 30 << 10 << 100 << false;
        QTest::newRow("30 s, busy client") << 30 << 90 << 100 << false;
        QTest::newRow("59 s, saturated") << 59 << 40 << 96 << false;
        QTest::newRow("60 s, saturated") << 60 << 40 << 96 << true;
        QTest::newRow("90 s, busy client") << 90 << 41 << 100 << false;
        QTest::newRow("90 s, machine not saturated") << 90 << 10 << 95 << false;
    }

    void cpuWarning()
    {
        QFETCH(int, afterSecs);
        QFETCH(int, appCpu);
        QFETCH(int, totalCpu);
        QFETCH(bool, warns);
        QDateTime now = QDateTime::currentDateTime();
        // The lambda refers to the local variable, so moving it forward moves the provider's clock
        // without waiting. It must be removed before the variable goes away.
        KyMeetingDataProvider::setClock([&now] { return now; });
        KyMakeCallInfo info;
        // The clock is installed before the call is placed, as the minute is counted from that
        // moment.
        placeCall(info);
        now = now.addSecs(afterSecs);
        QCOMPARE(m_provider->needShowCpuWarning(appCpu, totalCpu), warns);
        QVERIFY(!m_provider->needShowCpuWarning(appCpu, totalCpu)); // never twice in a call
        // A new call arms it again.
        placeCall(info);
        now = now.addSecs(afterSecs);
        QCOMPARE(m_provider->needShowCpuWarning(appCpu, totalCpu), warns);
        KyMeetingDataProvider::setClock(nullptr);
    }

    void shareAudioOptions()
    {
        // Sets bits 1 and 4, giving 5, then clears 4, which leaves 1. An implementation that
        // replaced the options instead of changing single bits would not end there.
        m_provider->setShareAudioOptions(1 | 4, true);
        m_provider->setShareAudioOptions(4, false);
        QCOMPARE(m_provider->shareContentOptions(), 1);
        // The fallback -1 cannot be mistaken for the expected 1, so the value must have been
        // stored by the setter.
        QCOMPARE(m_cache->getInt32(KyCacheKeys::shareContentOptions(), -1), 1);
        // reset() gets a provider that is already built, and only then deletes the old one, so the
        // new one reads what the setter stored and not something written on destruction.
        m_provider.reset(new KyMeetingDataProvider);
        QCOMPARE(m_provider->shareContentOptions(), 1);
    }

    // The meeting's title by kind of call.
    void meetingDisplayName_data()
    {
        // The call centre and a conference that asks for it show name(number); the hidden service
        // number appears in brackets without the name; any other conference leaves this title
        // empty. displayConfNo sits in JSON inside a JSON string, so it is found only after a
        // second parse.
        QTest::addColumn<QString>("number");
        QTest::addColumn<int>("callNewType");
        QTest::addColumn<QString>("common");
        QTest::addColumn<QString>("title");
        QTest::newRow("call centre") << "5550001" << 1 << ""
                                     << "Agent(5550001)";
        QTest::newRow("service number") << AppUtils::hiddenServiceNumber() << 0 << ""
                                        << "(" + AppUtils::hiddenServiceNumber() + ")";
        QTest::newRow("conference number shown")
            << "5550002" << 0 << QStringLiteral("{\"confAuxProperties\":\"{\\\"displayConfNo\\\":true}\"}")
            << "Agent(5550002)";
        QTest::newRow("room title kept") << "5550003" << 0 << ""
                                         << "";
    }

    void meetingDisplayName()
    {
        QFETCH(QString, number);
        QFETCH(int, callNewType);
        QFETCH(QString, common);
        QFETCH(QString, title);
        KyMakeCallInfo info;
        info.number = number;
        placeCall(info);
        KyCallStateInfo state = connectedState(number, QStringLiteral("call-t"));
        state.displayName = "Agent";
        state.callNewType = callNewType;
        state.commonStr = common.toStdString();
        m_provider->setCallStateInfo(state);
        QCOMPARE(m_provider->callInfo().meetingDisplayName, title);
        // The name and the number are kept in every row, whatever the title shows, so an empty
        // title does not mean that the caller is unknown.
        QCOMPARE(m_provider->callInfo().name, QStringLiteral("Agent"));
        QCOMPARE(m_provider->meetingNumberText(), number);
    }
};

// The class with Q_OBJECT is defined in this .cpp, so the generated .moc has to be included after
// it; without it the meta-object code would be missing at link time.
KY_TEST_MAIN(TestKyMeetingDataProvider)
#include "tst_kymeetingdataprovider.moc"
