// The my-meetings page against the signed-in demo account of the simulated SDK: the address it builds from the
// server configuration, the language, the account, the customisation key, the cloud switches and the capabilities;
// and, in a real browser with loopback pages, its join and host links turned into signals.

#include "apputils.h"
#include "kyuilanguage.h"
#include "baselabel.h"
#include "h5manager.h"
#include "homesimkit.h"
#include "kyclientschemes.h"
#include "kycloudconfigpresenter.h"
#include "kytest.h"
#include "kytestpageserver.h"
#include "kywebclick.h"
#include "kywebenginestartup.h"
#include "kywebview.h"
#include "mymeetingspage.h"
#include "pyxasimcontrol.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>

namespace {
// Upper bound in milliseconds for the signal waits and polls below. A wait ends as soon as its
// condition holds, so a large value slows down failing runs but not passing ones.
constexpr int kTimeoutMs = 20000;

void registerSchemes()
{
    // The class name is needed here: a bare registerSchemes() would call this function itself
    // without end.
    KyClientSchemes::registerSchemes();
    KyWebEngineStartup::deferGraphics();
}
// Runs the function during static initialisation, ahead of main, because QtWebEngine accepts
// custom URL schemes only before the application object exists.
Q_CONSTRUCTOR_FUNCTION(registerSchemes)

// A configuration answer of the service carrying these switches.
void serviceSends(const QMap<QString, QString> &switches)
{
    QJsonObject ui;
    // The values go in as JSON strings, not booleans: showContact set to "false" becomes
    // {"ui":{"showContact":"false"}}. The page is thus tested on the text, which matters for
    // values such as "True" and "".
    for (auto it = switches.cbegin(); it != switches.cend(); ++it)
        ui.insert(it.key(), it.value());
    PyxaSdkAdaptor::KyCloudConfigResult result;
    result.code = 0;
    result.message = QJsonDocument(QJsonObject{{QStringLiteral("ui"), ui}}).toJson().toStdString();
    KyCloudConfigPresenter::instance()->onCloudConfigResult(result);
}

// Gives the same value to all three switches that count as a complete answer for the page; an
// answer without them takes the other path in loadsOnlyWhenAsked.
QMap<QString, QString> allSwitches(const QString &value)
{
    return {{"showCreateMeeting", value}, {"enableMeetingShare", value}, {"showContact", value}};
}
} // namespace

// A test first sets the state the page reads (server configuration, account, switches, language),
// then makes a page and checks its address, its loads or its signals. The simulated SDK, the
// loopback server and the language are shared by the whole run, so what one test sets stays until
// it is set again or cleanup() restores it.
class TestMyMeetingsPage : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    KyTestPageServer m_server;
    // Null until initTestCase has started the demo; the helpers use it unchecked, so none may run
    // before that.
    PyxaSim::IPyxaSimControl *m_control = nullptr;
    QString m_language = QStringLiteral("zh_CN");

    // The service's server configuration with this my-meetings address (index 2).
    bool serveMyMeetingsAt(const QString &address)
    {
        // The entries are ready-made JSON texts, quotes included, so that joining them with commas
        // gives a valid array. The address is put between the quotes unescaped and must therefore
        // hold no quote or backslash.
        QStringList texts;
        for (int i = 0; i < 14; ++i)
            texts << QStringLiteral("\"\"");
        texts[2] = QStringLiteral("\"%1\"").arg(address);
        std::string error;
        const QByteArray scenario = "{\"server\":{\"serverConfig\":[" + texts.join(QLatin1Char(',')).toUtf8() + "]}}";
        if (!m_control->loadScenario(scenario.constData(), &error))
            return false;
        // wait() looks for an emission after it has begun, so this relies on the answer coming
        // through the event loop and not from inside getServerConfig().
        QSignalSpy server(PyxaSdkAdaptor::getInstance(), &PyxaSdkAdaptor::sigServerConfig);
        PyxaSdkAdaptor::getInstance()->getServerConfig();
        return server.wait(kTimeoutMs);
    }

    // The account's full information as the service sends it, with or without hidden meeting creation.
    bool accountHidesCreation(bool hidden)
    {
        QSignalSpy info(PyxaSdkAdaptor::getInstance(), &PyxaSdkAdaptor::sigGetUserFullInfoResult);
        m_control->post([hidden](PyxaSDK::IPyxaSDKCallbacks &callbacks) {
            PyxaSDK::KyAccountInfo account;
            account.userId = 1;
            account.displayName = "demo";
            account.flag120 = hidden;
            callbacks.onGetUserFullInfo(account, 0);
        });
        // The signal alone is not enough: the adaptor must also report the value just sent,
        // otherwise the caller would go on with the flag of an earlier row.
        return info.wait(kTimeoutMs) && PyxaSdkAdaptor::getInstance()->isCreationHidden() == hidden;
    }

    // The list page's requests (the browser also asks for an icon).
    QStringList listRequests() const
    {
        // The pattern is anchored at the start and open at the end, so "/mymeetings?l=en-US&..."
        // counts and "/favicon.ico" does not.
        return m_server.requests.filter(QRegularExpression(QStringLiteral("^/mymeetings")));
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        // The reader looks at m_language at each call, so assigning the member is enough to change
        // the language, but nothing tells a page about it. That is why loadsOnlyWhenAsked sends
        // the event itself.
        KyUiLanguage::setReader([this] { return m_language; });
        m_control = HomeSimKit::startDemoWithOwnRoom(m_dir.filePath(QStringLiteral("logs")), kTimeoutMs);
        QVERIFY(m_control);
        // The title "list" is what the tests wait for to know that this page, and not a failed
        // load, is in the view.
        const QByteArray list = "<!DOCTYPE html><html><head><title>list</title></head><body>list</body></html>";
        m_server.setPage(QStringLiteral("/mymeetings"), list);
        QVERIFY(m_server.listen(QHostAddress::LocalHost));
        H5Manager::getInstance()->init();
    }

    // Runs after every data row, also when a failed check has left the test early. Without it the
    // language and the "ck" value set by a buildUrl row would reach the tests that follow.
    void cleanup()
    {
        m_language = QStringLiteral("zh_CN");
        AppUtils::setCloudConfigReader(
            [](const QString &key) { return KyCloudConfigPresenter::instance()->value(key); });
    }

    void buildUrl_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("language");
        QTest::addColumn<bool>("hidden");
        QTest::addColumn<QString>("ck");
        QTest::addColumn<QStringList>("switches");
        QTest::addColumn<QString>("expected");
        // The order is create, share, contact, as buildUrl() reads the list by index.
        const QStringList off{"false", "false", "false"};
        const QStringList on{"true", "true", "true"};
        // Here zh-CN in the address becomes en-US, the empty own key gives customizedkey=talvix,
        // and each switch at "false" adds its hide item. The abilities value decodes to [0,0].
        QTest::newRow("English, creation hidden, switches off")
            << "https://svc.test/m?x=1&lang=zh-CN"
            << "en_US" << true << "" << off
            << "https://svc.test/m?x=1&lang=en-US&hideScheduleCreate=true&customizedkey=talvix&hideCreateMeeting=true"
               "&hideMeetingShare=true&hideContact=true&abilities=%5B0%2C0%5D";
        QTest::newRow("two placeholders, own key, switches on")
            << "https://svc.test/m?a=zh-CN&b=zh-CN"
            << "zh_TW" << false << "vantor" << on << "https://svc.test/m?a=zh-TW&b=zh-TW&abilities=%5B0%2C0%5D";
        // Only the exact text "true" switches something on: "True" adds hideCreateMeeting, "" adds
        // hideMeetingShare, and "true" leaves hideContact out. Without zh-CN in the address, no
        // language is added.
        QTest::newRow("no placeholder, other own key, True and empty are off")
            << "https://svc.test/m?x=1"
            << "zh_CN" << false << "vododorir" << QStringList{"True", "", "true"}
            << "https://svc.test/m?x=1&hideCreateMeeting=true&hideMeetingShare=true&abilities=%5B0%2C0%5D";
        QTest::newRow("private product key is a customer key, encoded")
            << "https://svc.test/m?x=zh-CN"
            << "zh_CN" << false << "vantor-private" << on
            << "https://svc.test/m?x=zh-CN&customizedkey=vantor-private&abilities=%5B0%2C0%5D";
        // The key is percent-encoded, & to %26 and the space to %20; left raw, "a&b c" would end
        // the value after "a" and begin another parameter.
        QTest::newRow("key with a parameter separator")
            << "https://svc.test/m?x=1"
            << "zh_CN" << false << "a&b c" << on
            << "https://svc.test/m?x=1&customizedkey=a%26b%20c&abilities=%5B0%2C0%5D";
    }

    void buildUrl()
    {
        QFETCH(QString, address);
        QFETCH(QString, language);
        QFETCH(bool, hidden);
        QFETCH(QString, ck);
        QFETCH(QStringList, switches);
        QFETCH(QString, expected);
        QVERIFY(serveMyMeetingsAt(address));
        QVERIFY(accountHidesCreation(hidden));
        serviceSends(
            {{"showCreateMeeting", switches[0]}, {"enableMeetingShare", switches[1]}, {"showContact", switches[2]}});
        // Answers "ck" from the row and passes other keys on to the presenter, so the switches
        // sent just above still take effect.
        AppUtils::setCloudConfigReader([ck](const QString &key) {
            return key == QLatin1String("ck") ? ck : KyCloudConfigPresenter::instance()->value(key);
        });
        m_language = language;
        MyMeetingsPage page;
        QCOMPARE(page.buildUrl(), expected);
        QCOMPARE(page.url(), expected);
    }

    // Showing loads nothing; reload and a language change load the address built anew; a cloud answer with all
    // three switches loads once, one without them not at all.
    void loadsOnlyWhenAsked()
    {
        const QString address = m_server.url(QStringLiteral("/mymeetings?l=zh-CN"));
        QVERIFY(serveMyMeetingsAt(address));
        MyMeetingsPage page;
        page.resize(800, 600);
        page.show();
        QTest::qWait(200);
        // The server's request list is not cleared in this class. It is empty here because
        // buildUrl() loads nothing and Qt Test runs the slots in declaration order, with the
        // loading tests placed after this one.
        QCOMPARE(listRequests(), QStringList());

        // The title can arrive before the load's end: wait for the end, so that it is not counted below.
        QSignalSpy finished(page.webView(), &KyWebView::sigLoadFinished);
        page.reload();
        QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 1, kTimeoutMs);
        QCOMPARE(page.webView()->title(), QStringLiteral("list"));
        QCOMPARE(listRequests().size(), 1);
        // The trailing & shows that the built address with its added items was requested, not the
        // bare configured one.
        QVERIFY(listRequests().last().startsWith(QStringLiteral("/mymeetings?l=zh-CN&")));

        finished.clear();
        serviceSends(allSwitches(QStringLiteral("false")));
        QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 1, kTimeoutMs);
        // Not waited for, since no load should follow; an unwanted one would raise the totals
        // checked below.
        serviceSends({{"showLiveRecord", "false"}});
        m_language = QStringLiteral("en_US");
        QEvent change(QEvent::LanguageChange);
        QCoreApplication::sendEvent(&page, &change);
        QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 2, kTimeoutMs);
        // Leaves time for a surplus load to finish before the final count. The three requests are
        // those of reload(), the full switch answer and the language change.
        QTest::qWait(300);
        QCOMPARE(finished.count(), 2);
        QCOMPARE(listRequests().size(), 3);
        QVERIFY(listRequests().last().startsWith(QStringLiteral("/mymeetings?l=en-US&")));
    }

    void links_data()
    {
        QTest::addColumn<QString>("link");
        QTest::addColumn<QVariantList>("started");
        QTest::addColumn<QVariantList>("hosted");
        QTest::newRow("call with every value")
            << "vantor://call?number=123&scheduledMeetingId=9&startTime=1700000000000&x=1"
            << QVariantList{"123", "9", "1700000000000"} << QVariantList{};
        // %2B86-1 decodes to +86-1 and is put straight before the number 123, giving "+86-1123".
        // The absent meeting id and start time come out as empty strings, not as missing
        // arguments.
        QTest::newRow("country code up to the next parameter")
            << "vantor://call?cCode=%2B86-1&number=123" << QVariantList{"+86-1123", "", ""} << QVariantList{};
        QTest::newRow("own room of a user")
            << "vantor://calluserroom?uid=123&name=a" << QVariantList{"uid=123", "", ""} << QVariantList{};
        // The link still counts as handled, as links() waits for actionHandled() in this row too.
        QTest::newRow("country code alone raises nothing")
            << "vantor://call?cCode=0086" << QVariantList{} << QVariantList{};
        // The hosted values are the meeting id, the number and the title, in the order of the
        // signal's arguments and not of the link.
        QTest::newRow("host link, decoded title to the end")
            << "vantor://hostmeeting?number=9200001&scheduledMeetingId=7&title=A%26B%20c" << QVariantList{}
            << QVariantList{"7", "9200001", "A&B c"};
        QTest::newRow("host link without an id")
            << "vantor://hostmeeting?number=9200001&title=T" << QVariantList{} << QVariantList{"", "9200001", "T"};
    }

    // The links a loopback list page opens: the call and host requests come out decoded, and the list stays.
    void links()
    {
        QFETCH(QString, link);
        QFETCH(QVariantList, started);
        QFETCH(QVariantList, hosted);
        QVERIFY(serveMyMeetingsAt(m_server.url(QStringLiteral("/mymeetings?x=1"))));
        MyMeetingsPage page;
        page.resize(800, 600);
        page.show();
        page.reload();
        QTRY_COMPARE_WITH_TIMEOUT(page.webView()->title(), QStringLiteral("list"), kTimeoutMs);
        QSignalSpy starts(&page, &MyMeetingsPage::sigMeetingStart);
        QSignalSpy hosts(&page, &MyMeetingsPage::sigCompereStart);
        QVERIFY(!page.actionHandled());
        QVERIFY(KyTest::clickLink(page.webView(), link));
        // Waiting for the handled flag before counting gives the rows that expect no signal a
        // point at which the link has been dealt with; a count taken earlier would be 0 in any
        // case.
        QTRY_VERIFY_WITH_TIMEOUT(page.actionHandled(), kTimeoutMs);
        QCOMPARE(starts.count(), started.isEmpty() ? 0 : 1);
        if (!started.isEmpty())
            QCOMPARE(starts.first(), started);
        QCOMPARE(hosts.count(), hosted.isEmpty() ? 0 : 1);
        if (!hosted.isEmpty())
            QCOMPARE(hosts.first(), hosted);
        QCOMPARE(page.webView()->url().path(), QStringLiteral("/mymeetings"));
        QVERIFY(page.webView()->isVisible());
    }

    // A failed load hides the view (the failure panel stays); after a link was acted on it no longer does.
    void failedLoadHidesTheViewUntilAnAction()
    {
        // Relies on nothing listening on loopback port 1, so that the load ends with a failure.
        QVERIFY(serveMyMeetingsAt(QStringLiteral("http://127.0.0.1:1/down")));
        MyMeetingsPage page;
        page.resize(800, 600);
        page.show();
        QSignalSpy finished(page.webView(), &KyWebView::sigLoadFinished);
        page.reload();
        QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 1, kTimeoutMs);
        QVERIFY(!finished.first().first().toBool());
        QVERIFY(!page.webView()->isVisible());

        QVERIFY(serveMyMeetingsAt(m_server.url(QStringLiteral("/mymeetings?x=1"))));
        page.reload();
        QTRY_COMPARE_WITH_TIMEOUT(page.webView()->title(), QStringLiteral("list"), kTimeoutMs);
        // Polled separately because the title can arrive before the load has ended and the view is
        // shown again.
        QTRY_VERIFY_WITH_TIMEOUT(page.webView()->isVisible(), kTimeoutMs);
        QVERIFY(KyTest::clickLink(page.webView(), QStringLiteral("vantor://call?number=1")));
        QTRY_VERIFY_WITH_TIMEOUT(page.actionHandled(), kTimeoutMs);
        QVERIFY(serveMyMeetingsAt(QStringLiteral("http://127.0.0.1:1/down")));
        // Drops the results of the earlier loads, so that the count of 1 below belongs to the
        // second failure.
        finished.clear();
        page.reload();
        QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 1, kTimeoutMs);
        QVERIFY(page.webView()->isVisible());
    }
};

KY_TEST_MAIN(TestMyMeetingsPage)
#include "tst_mymeetingspage_x11.moc"
