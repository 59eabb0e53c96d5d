// The statistics reporter against the simulated SDK's call log: categories, the click, join and join-setting events,
// click ids, both payload forms, and nothing sent before the SDK is loaded. Payloads are compared as parsed JSON.

#include "kystatisticsmanager.h"
#include "kytest.h"
#include "pyxasdkadaptor.h"
#include "simsdkfixture.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>

namespace {
// Text that does not parse, or whose top level is not an object, gives an empty object instead of
// an error, so a typo in an expected value shows up as a mismatch against {}.
QJsonObject object(const char *json)
{
    return QJsonDocument::fromJson(QByteArray(json)).object();
}
} // namespace

// The cases share one reporter, one started adaptor and one call log that keeps growing, so after
// initTestCase they read the newest entry or count from a baseline taken at their start. A check
// for a fixed total would break as soon as a case or row is added before it.
class TestKyStatisticsManager : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    // Null until initTestCase has started the adaptor; last() and the counts need it set.
    PyxaSim::IPyxaSimControl *m_control = nullptr;

    // Gives the newest eventReport call only, so read it right after the report under test, before
    // another one is sent.
    QJsonObject last() const { return SimSdkFixture::lastArguments(m_control, QStringLiteral("eventReport")); }

private slots:
    // Qt Test finds this slot by its name and runs it after the last case, wherever it stands in
    // the class.
    void cleanupTestCase() { PyxaSdkAdaptor::getInstance()->shutdown(); }

    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        // Before the SDK runs the reporter works and sends nothing.
        KyStatisticsManager::getInstance()->report(KyStatisticsManager::OperClick, QStringLiteral("early"));
        // Has to come after the early report above; started first, the adaptor would leave nothing
        // to show about reporting without an SDK.
        QCOMPARE(SimSdkFixture::startAdaptor(m_dir.filePath(QStringLiteral("logs"))), 0);
        m_control = SimSdkFixture::control();
        QVERIFY(m_control);
        // Zero also shows that the early report was not kept back and sent during the start.
        QCOMPARE(SimSdkFixture::count(m_control, QStringLiteral("eventReport")), 0);
    }

    void categories_data()
    {
        QTest::addColumn<int>("category");
        QTest::addColumn<QString>("categoryName");
        // Numbers 0 to 4 have a name each; 7 and -1 lie outside on either side and must give an
        // empty category, not a dropped report or a neighbour's name.
        QTest::newRow("0") << 0 << "oper-click";
        QTest::newRow("1") << 1 << "oper-setting";
        QTest::newRow("2") << 2 << "oper-confOperation";
        QTest::newRow("3") << 3 << "sta-confStatus";
        QTest::newRow("4") << 4 << "sta-msgCallback";
        QTest::newRow("7: empty name, still sent") << 7 << "";
        QTest::newRow("-1") << -1 << "";
    }

    void categories()
    {
        QFETCH(int, category);
        QFETCH(QString, categoryName);
        const int before = SimSdkFixture::count(m_control, QStringLiteral("eventReport"));
        KyStatisticsManager::getInstance()->report(category, QStringLiteral("名字"));
        // Read without waiting: the call has to be in the log by the time report() returns.
        QCOMPARE(SimSdkFixture::count(m_control, QStringLiteral("eventReport")), before + 1);
        // The whole object is compared, so an extra key fails as well. A report without details
        // carries an empty string as its detail, and the Chinese name has to come through
        // unchanged.
        QCOMPARE(last(), (QJsonObject{{"category", categoryName}, {"name", QStringLiteral("名字")}, {"detail", ""}}));
    }

    // Callers hand over a variant map or a JSON object; both leave as the same object.
    void reportJsonTakesBothForms()
    {
        KyStatisticsManager *statistics = KyStatisticsManager::getInstance();
        const QJsonObject expected = object(R"({"count": 3, "on": true, "what": "内容"})");
        // The keys are given in another order than in the expected text; JSON objects compare by
        // key and value, so the order does not matter.
        statistics->reportJson(KyStatisticsManager::OperConfOperation, QStringLiteral("content"),
                               QVariantMap{{"what", QStringLiteral("内容")}, {"on", true}, {"count", 3}});
        QCOMPARE(last().value(QStringLiteral("detail")).toObject(), expected);
        statistics->reportJson(KyStatisticsManager::OperSetting, QStringLiteral("content"), expected);
        // The second call uses another category, which proves that the detail compared next is its
        // own and not the equal one left by the first call.
        QCOMPARE(last().value(QStringLiteral("category")).toString(), QStringLiteral("oper-setting"));
        QCOMPARE(last().value(QStringLiteral("detail")).toObject(), expected);
    }

    // The inner object travels as JSON text inside a string.
    void joinSettingEmbedsTheInnerObjectAsText()
    {
        // The two flags differ, so swapping audio and video would show in the result.
        KyStatisticsManager::getInstance()->reportJoinSetting(QStringLiteral("123"), true, false);
        const QJsonObject args = last();
        QCOMPARE(args.value(QStringLiteral("category")).toString(), QStringLiteral("oper-click"));
        QCOMPARE(args.value(QStringLiteral("name")).toString(), QStringLiteral("joinMeeting"));
        const QJsonValue setting = args.value(QStringLiteral("detail")).toObject().value(QStringLiteral("setting"));
        // Checked first because toString() on a nested object returns an empty string, and the
        // comparison below would then fail without showing that the type was wrong.
        QVERIFY(setting.isString());
        QCOMPARE(QJsonDocument::fromJson(setting.toString().toUtf8()).object(),
                 object(R"({"clickType": "joinMeeting", "ConferenceNo": "123", "audioMute": true,
                            "videoMute": false})"));
    }

    // The mute-on-join defaults for a join of the user's own, the states at the time for other joins.
    void joinMeeting_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("callType");
        QTest::addColumn<bool>("mute");
        QTest::newRow("own join: the defaults") << 0 << "initiativeJoin" << true;
        QTest::newRow("answered: the states") << 1 << "passiveJoin" << false;
        // Depends on the row before it: kind 1 set passiveJoin, and the unknown kind 5 leaves that
        // in place. Moved elsewhere or run alone, this row would inherit a different kind.
        QTest::newRow("kind 5 keeps the last kind") << 5 << "passiveJoin" << false;
        QTest::newRow("link join: the states") << 2 << "ahrefJoin" << false;
    }

    void joinMeeting()
    {
        QFETCH(int, kind);
        QFETCH(QString, callType);
        QFETCH(bool, mute);
        KyStatisticsManager *statistics = KyStatisticsManager::getInstance();
        statistics->setJoinType(kind);
        // The first two flags are the defaults, the last two the current states. Kind 0 therefore
        // reports both mutes as true, and the other rows report false.
        statistics->reportJoinMeeting(true, true, false, false);
        const QJsonObject args = last();
        QCOMPARE(args.value(QStringLiteral("category")).toString(), QStringLiteral("sta-confStatus"));
        QCOMPARE(args.value(QStringLiteral("name")).toString(), QStringLiteral("callIn"));
        QCOMPARE(args.value(QStringLiteral("detail")).toObject(),
                 (QJsonObject{
                     {"appName", "standardWindow"}, {"callType", callType}, {"audioMute", mute}, {"videoMute", mute}}));
    }

    // A thousand clicks in a row (many within one millisecond): every id well-formed and none repeated.
    void clickIdsAreDistinct()
    {
        KyStatisticsManager *statistics = KyStatisticsManager::getInstance();
        const int before = SimSdkFixture::count(m_control, QStringLiteral("eventReport"));
        for (int i = 0; i < 1000; ++i)
            statistics->reportClick(QStringLiteral("joinMeetingBtn"));
        // The log still holds the reports of earlier cases; the entries from index `before` on
        // belong to this one.
        const QList<QJsonObject> all = SimSdkFixture::arguments(m_control, QStringLiteral("eventReport"));
        QCOMPARE(all.size(), before + 1000);
        const QRegularExpression wellFormed(QStringLiteral("^[0-9A-Z]{32}$"));
        QSet<QString> ids;
        for (int i = before; i < all.size(); ++i) {
            QCOMPARE(all.at(i).value(QStringLiteral("name")).toString(), QStringLiteral("joinMeetingBtn"));
            const QJsonObject click = all.at(i).value(QStringLiteral("detail")).toObject();
            QCOMPARE(click.value(QStringLiteral("click")).toString(), QStringLiteral("button"));
            QCOMPARE(click.value(QStringLiteral("clickType")).toString(), QStringLiteral("joinMeetingBtn"));
            const QString id = click.value(QStringLiteral("clickSeqId")).toString();
            QVERIFY2(wellFormed.match(id).hasMatch(), qPrintable(id));
            ids.insert(id);
        }
        // A set keeps equal ids once, so a single repeat among the thousand would leave 999.
        QCOMPARE(ids.size(), 1000);
        // After a click the reporter still hands out the id it sent last, so the getter must agree
        // with the newest log entry.
        QCOMPARE(statistics->clickSeqId(),
                 all.last().value(QStringLiteral("detail")).toObject().value("clickSeqId").toString());
    }
};

KY_TEST_MAIN(TestKyStatisticsManager)
#include "tst_kystatisticsmanager.moc"
