// Who may make the client act through its URL schemes, tried in real views: a page the client loaded, a page of
// another origin it hands over to, frames, redirects, images, scripts, fetches and links, clicked by a person (mouse
// events on the view's input surface) or by a script. Pages come from a loopback HTTP server: "127.0.0.1" is the
// service's host, "localhost" another origin.

#include "h5manager.h"
#include "kyclientschemes.h"
#include "kycloudconfigpresenter.h"
#include "kylogcapture.h"
#include "kyschemegate.h"
#include "kytest.h"
#include "kytestpageserver.h"
#include "kyvideopreviewwindow.h"
#include "kywebclick.h"
#include "kywebenginepage.h"
#include "kywebenginestartup.h"
#include "kywebguard.h"
#include "kywebview.h"
#include "kywebviewdatahandlerimpl.h"
#include "liveplayerwideget.h"
#include "logmessage.h"
#include "mylivewebenginepage.h"
#include "pyxasdkadaptor.h"
#include "simsdkfixture.h"
#include "uiconfig.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QUrlQuery>
#include <QVBoxLayout>

#include <functional>
#include <memory>

namespace {
constexpr int kPageTimeoutMs = 20000;
constexpr char kCall[] = "vantor://call?number=9200001&scheduledMeetingId=7&password=s3cret";

void registerSchemes()
{
    KyClientSchemes::registerSchemes();
    KyWebEngineStartup::deferGraphics();
}
Q_CONSTRUCTOR_FUNCTION(registerSchemes)

bool waitUntil(const std::function<bool()> &done)
{
    QElapsedTimer clock;
    clock.start();
    while (!done()) {
        if (clock.elapsed() > kPageTimeoutMs)
            return false;
        QTest::qWait(20);
    }
    return true;
}

bool logged(const QString &fragment)
{
    return waitUntil([&fragment] { return !KyLogCapture::lines().filter(fragment).isEmpty(); });
}

// Every page: one link ("go") where a person's click lands, and the script of its "run" item, run on load.
const QByteArray kPage = "<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>loaded</title></head>"
                         "<body style=\"margin:0\"><a id=\"go\" href=\"about:blank\" style=\"display:block;"
                         "width:300px;height:120px;background:#ddd\">go</a><script>"
                         "var run = new URLSearchParams(location.search).get('run'); if (run) eval(run);"
                         "</script></body></html>";

// The page server's answers: "/redirect?to=X" answers 302 to X, "/hang" never answers, anything else is the page
// above.
std::optional<KyTestPageServer::Answer> pageAnswer(const QUrl &target)
{
    // A picture that never comes: the page that asks for it keeps loading.
    if (target.path() == QLatin1String("/hang"))
        return std::nullopt;
    if (target.path() == QLatin1String("/redirect")) {
        const QByteArray to = QUrlQuery(target).queryItemValue(QStringLiteral("to"), QUrl::FullyDecoded).toUtf8();
        return KyTestPageServer::Answer{QByteArray(), QByteArray(), "Location: " + to + "\r\n", "302 Found"};
    }
    if (target.path() == QLatin1String("/favicon.ico"))
        return KyTestPageServer::Answer{QByteArray(), QByteArray(), QByteArray(), "404 Not Found"};
    return KyTestPageServer::Answer{kPage, "text/html; charset=utf-8", QByteArray(), "200 OK"};
}

// One shown view with the page class under test, as the client's windows hold theirs.
struct Host
{
    QWidget widget;
    KyWebView *view = nullptr;
    MyLiveWebEnginePage *livePage = nullptr;

    explicit Host(bool liveFilter)
    {
        widget.resize(640, 400);
        auto *layout = new QVBoxLayout(&widget);
        layout->setContentsMargins(0, 0, 0, 0);
        view = new KyWebView(&widget);
        view->setViewDataHandler(new KyWebViewDataHandlerImpl(&widget));
        if (liveFilter) {
            livePage = new MyLiveWebEnginePage(view);
            view->setPage(livePage);
        }
        layout->addWidget(view);
        widget.show();
    }
};

// What the client did on the scheme's behalf: the H5 manager's signals, the live filter's hand-over, a window.
struct Actions
{
    std::vector<std::unique_ptr<QSignalSpy>> spies;

    explicit Actions(MyLiveWebEnginePage *livePage)
    {
        H5Manager *m = H5Manager::getInstance();
        spies.emplace_back(new QSignalSpy(m, &H5Manager::sigMeetingStart));
        spies.emplace_back(new QSignalSpy(m, &H5Manager::sigCompereStart));
        spies.emplace_back(new QSignalSpy(m, &H5Manager::sigFileDownloadUrl));
        spies.emplace_back(new QSignalSpy(m, &H5Manager::sigLiveStart));
        spies.emplace_back(new QSignalSpy(m, &H5Manager::sigLiveCompereStart));
        spies.emplace_back(new QSignalSpy(m, &H5Manager::sigLivePlayback));
        spies.emplace_back(new QSignalSpy(m, &H5Manager::sigOpenNotificationCenter));
        spies.emplace_back(new QSignalSpy(m, &H5Manager::sigAnnouncementWebHeight));
        if (livePage)
            spies.emplace_back(new QSignalSpy(livePage, &MyLiveWebEnginePage::sigOpenMyLiveH5Window));
    }

    int count() const
    {
        int n = H5Manager::getInstance()->videoPreviewWindow() ? 1 : 0;
        for (const auto &spy : spies)
            n += spy->count();
        return n;
    }
};
} // namespace

class TestKySchemeGate : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    KyTestPageServer m_server;

    QUrl page(const QString &host, const QString &run = QString()) const
    {
        return m_server.url(host, QStringLiteral("/page.html"), run);
    }

    QUrl servicePage(const QString &run = QString()) const { return page(QStringLiteral("127.0.0.1"), run); }
    QUrl foreignPage(const QString &run = QString()) const { return page(QStringLiteral("localhost"), run); }

    QString expand(QString text, const QString &target) const
    {
        QUrl redirect = servicePage();
        redirect.setPath(QStringLiteral("/redirect"));
        redirect.setQuery(QStringLiteral("to=") + QString::fromLatin1(QUrl::toPercentEncoding(target)));
        text.replace(QLatin1String("%OWNREDIRECT%"), redirect.toString(QUrl::FullyEncoded));
        redirect.setHost(QStringLiteral("localhost"));
        text.replace(QLatin1String("%REDIRECT%"), redirect.toString(QUrl::FullyEncoded));
        text.replace(QLatin1String("%TARGET%"), target);
        return text;
    }

    // Points the page's link at the address.
    static bool arm(KyWebView *view, const QString &address)
    {
        view->page()->runJavaScript(
            QStringLiteral("document.getElementById('go').href = '%1'; document.title = 'armed';").arg(address));
        return waitUntil([view] { return view->title() == QLatin1String("armed"); });
    }

    // Shows the service's page, or the foreign page it hands over to by a script redirect.
    static bool show(Host &host, const QUrl &url, bool handOver, const QUrl &foreign)
    {
        host.view->load(url);
        if (!waitUntil([&] { return host.view->title() == QLatin1String("loaded"); }))
            return false;
        if (!handOver)
            return true;
        host.view->page()->runJavaScript(QStringLiteral("location.replace('%1');").arg(foreign.toString()));
        return waitUntil([&] {
            return host.view->url().host() == QLatin1String("localhost") &&
                   host.view->title() == QLatin1String("loaded");
        });
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        QCOMPARE(SimSdkFixture::startAdaptor(m_dir.filePath(QStringLiteral("logs"))), 0);
        PyxaSdkAdaptor *adaptor = PyxaSdkAdaptor::getInstance();
        QSignalSpy serverConfig(adaptor, &PyxaSdkAdaptor::sigServerConfig);
        adaptor->loginVantorByVerifyCode("demo", "123456", "", false);
        QTRY_VERIFY_WITH_TIMEOUT(serverConfig.count() > 0, 10000);
        KyLog::setSink(&KyLogCapture::captureLine);
        livePlayerWideget::registerFactory();
        m_server.setRoute(pageAnswer);
        QVERIFY(m_server.listen(QHostAddress::LocalHost));
        // The service is the loopback server, with its scheme and port.
        UIConfig::instance()->host = QStringLiteral("http://127.0.0.1:%1").arg(m_server.serverPort());
        H5Manager::getInstance()->init();
    }

    void cleanupTestCase()
    {
        H5Manager::getInstance()->closeH5Window();
        KyLog::setSink(nullptr);
    }

    void cleanup() { H5Manager::getInstance()->closeVideoPreview(); }

    // `script` runs in the main frame, `frameScript` in a frame of another origin inside it, and `href` is the link a
    // person clicks (each may be empty); %TARGET% is the client's address, %REDIRECT% another origin's redirect to
    // it, %OWNREDIRECT% the service's. `handOver`: the client's page first hands the view over to a page of another
    // origin. `refusal` is the log text of the refusal (empty: the browser itself refuses, the script then titles the
    // page "done").
    void onlyAPersonsClickOnTheClientsPageActs_data()
    {
        QTest::addColumn<bool>("liveFilter");
        QTest::addColumn<bool>("handOver");
        QTest::addColumn<QString>("target");
        QTest::addColumn<QString>("script");
        QTest::addColumn<QString>("frameScript");
        QTest::addColumn<QString>("href");
        QTest::addColumn<QString>("refusal");
        QTest::addColumn<bool>("acts");

        const QString call = QLatin1String(kCall);
        const QString handler = QStringLiteral("no navigation of a page the client loaded");
        const QString frame = QStringLiteral("var f = document.createElement('iframe'); f.src = '%1';"
                                             " document.body.appendChild(f);");

        for (const bool live : {false, true}) {
            const QString f = live ? QStringLiteral("live filter: ") : QString();
            QTest::newRow(qPrintable(f + "client's page, the person clicks the link")) << live << false << call << ""
                                                                                       << ""
                                                                                       << "%TARGET%"
                                                                                       << "" << true;
            QTest::newRow(qPrintable(f + "client's page, a script clicks the link"))
                << live << false << call << "var a = document.getElementById('go'); a.href = '%TARGET%'; a.click();"
                << ""
                << ""
                << "no click of the person" << false;
            QTest::newRow(qPrintable(f + "client's page, a script navigates"))
                << live << false << call << "location.href = '%TARGET%';"
                << ""
                << ""
                << "not a link" << false;
            QTest::newRow(qPrintable(f + "client's page, a frame of the address"))
                << live << false << call << frame.arg(QStringLiteral("%TARGET%")) << ""
                << ""
                << "not the main frame" << false;
            QTest::newRow(qPrintable(f + "client's page, a foreign frame navigates")) << live << false << call << ""
                                                                                      << "location.href = '%TARGET%';"
                                                                                      << ""
                                                                                      << "not the main frame" << false;
            QTest::newRow(qPrintable(f + "foreign page, a script navigates"))
                << live << true << call << "location.href = '%TARGET%';"
                << ""
                << ""
                << "not a page the client loaded" << false;
            QTest::newRow(qPrintable(f + "foreign page, the person clicks the link"))
                << live << true << call << ""
                << ""
                << "%TARGET%"
                << "not a page the client loaded" << false;
        }
        // The live filter's own hand-over: the live console's address.
        QTest::newRow("live filter: a foreign frame opens the live console")
            << true << false << QStringLiteral("http://localhost/live/liveVideo/pcclient/manage?x=1") << ""
            << "location.href = '%TARGET%';"
            << ""
            << "not the main frame" << false;
        QTest::newRow("live filter: the person clicks the live console on the client's page")
            << true << false << QStringLiteral("http://127.0.0.1/live/liveVideo/pcclient/manage?x=1") << ""
            << ""
            << "%TARGET%"
            << "" << true;
        // (The live filter hands over any link whose text names a call, this one's query included.)
        QTest::newRow("client's page, the person clicks a link that redirects")
            << false << false << call << ""
            << ""
            << "%REDIRECT%"
            << "a redirect of another origin" << false;
        // A page's report needs no click, and a script's navigation reaches the filter as a redirect: a server's
        // redirect answers for that server, not for the page the view still shows.
        const QString report = QStringLiteral("vantor://notice-center?height=80&password=s3cret");
        QTest::newRow("client's page, a script navigates to a page report")
            << false << false << report << "location.href = '%TARGET%';"
            << ""
            << ""
            << "" << true;
        QTest::newRow("client's page, the person clicks a link another origin redirects to a page report")
            << false << false << report << ""
            << ""
            << "%REDIRECT%"
            << "a redirect of another origin" << false;
        QTest::newRow("client's page, a script navigates to another origin that redirects to a page report")
            << false << false << report << "location.href = '%REDIRECT%';"
            << ""
            << ""
            << "a redirect of another origin" << false;
        QTest::newRow("client's page, the person clicks a link the service redirects to a page report")
            << false << false << report << ""
            << ""
            << "%OWNREDIRECT%"
            << "" << true;
        // Requests that are no navigation reach only the scheme handler, which finds no sanction.
        QTest::newRow("client's page, an image") << false << false << call << "new Image().src = '%TARGET%';"
                                                 << ""
                                                 << "" << handler << false;
        QTest::newRow("client's page, a script element")
            << false << false << call
            << "var s = document.createElement('script'); s.src = '%TARGET%'; document.body.appendChild(s);"
            << ""
            << "" << handler << false;
        QTest::newRow("client's page, a fetch") << false << false << call
                                                << "fetch('%TARGET%').then(function () { document.title = 'done'; },"
                                                   " function () { document.title = 'done'; });"
                                                << ""
                                                << ""
                                                << "" << false;
        QTest::newRow("client's page, a foreign frame's image") << false << false << call << ""
                                                                << "new Image().src = '%TARGET%';"
                                                                << "" << handler << false;
        QTest::newRow("foreign page, an image") << false << true << call << "new Image().src = '%TARGET%';"
                                                << ""
                                                << "" << handler << false;
        QTest::newRow("foreign page, a preview by image")
            << false << true << QStringLiteral("zelvo-open://open?url=aHR0cDovL2xvY2FsaG9zdC94")
            << "new Image().src = '%TARGET%';"
            << ""
            << "" << handler << false;
        QTest::newRow("client's page, the person clicks a preview of a foreign address")
            << false << false << QStringLiteral("zelvo-open://open?url=aHR0cDovL2xvY2FsaG9zdC94") << ""
            << ""
            << "%TARGET%"
            << "H5Manager::onVideoPreview refused" << false;
    }

    void onlyAPersonsClickOnTheClientsPageActs()
    {
        QFETCH(bool, liveFilter);
        QFETCH(bool, handOver);
        QFETCH(QString, target);
        QFETCH(QString, script);
        QFETCH(QString, frameScript);
        QFETCH(QString, href);
        QFETCH(QString, refusal);
        QFETCH(bool, acts);

        Host host(liveFilter);
        QVERIFY(show(host, servicePage(), handOver, foreignPage()));
        Actions actions(host.livePage);
        KyLogCapture::clear();
        if (!script.isEmpty())
            host.view->page()->runJavaScript(expand(script, target));
        if (!frameScript.isEmpty()) {
            // In Base64, so that the frame's own address names no client address.
            const QString run = QStringLiteral("eval(atob('%1'))")
                                    .arg(QString::fromLatin1(expand(frameScript, target).toUtf8().toBase64()));
            host.view->page()->runJavaScript(
                QStringLiteral("var f = document.createElement('iframe'); f.src = '%1'; document.body.appendChild(f);")
                    .arg(foreignPage(run).toString(QUrl::FullyEncoded)));
        }
        if (!href.isEmpty()) {
            QVERIFY(arm(host.view, expand(href, target)));
            QVERIFY(KyTest::clickElement(host.view, QStringLiteral("go")));
        }

        if (acts) {
            QVERIFY(waitUntil([&] { return actions.count() > 0; }));
            QCOMPARE(actions.count(), 1);
            return;
        }
        if (refusal.isEmpty())
            QVERIFY(waitUntil([&] { return host.view->title() == QLatin1String("done"); }));
        else
            QVERIFY2(logged(refusal), qPrintable(KyLogCapture::lines().join(QLatin1Char('\n'))));
        // The refusal is the decision on that very request: nothing acted, and the address's secrets stay out of
        // the log.
        QCOMPARE(actions.count(), 0);
        QVERIFY(KyLogCapture::lines().filter(QStringLiteral("s3cret")).isEmpty());
    }

    // A navigation that starts while the client's page is still loading (a picture that never comes): another
    // origin's redirect to a page report is still that origin's.
    void redirectWhileThePageStillLoadsIsTheServers()
    {
        Host host(false);
        QSignalSpy finished(host.view->page(), &QWebEnginePage::loadFinished);
        host.view->load(servicePage(
            QStringLiteral("var i = document.createElement('img'); i.src = '/hang'; document.body.appendChild(i);")));
        QVERIFY(waitUntil([&] { return host.view->title() == QLatin1String("loaded"); }));
        QTest::qWait(200);
        QVERIFY(finished.isEmpty());
        Actions actions(nullptr);
        KyLogCapture::clear();
        host.view->page()->runJavaScript(
            expand(QStringLiteral("location.href = '%REDIRECT%';"), QStringLiteral("vantor://notice-center?height=9")));
        QVERIFY2(logged(QStringLiteral("a redirect of another origin")),
                 qPrintable(KyLogCapture::lines().join(QLatin1Char('\n'))));
        QCOMPARE(actions.count(), 0);
    }

    // The origins whose pages a window loads when a page asks: the service's, the zone server the cloud
    // configuration names included; scheme, host and port each count.
    void servicePagesAreTheServicesHosts_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<bool>("service");
        QTest::newRow("the REST host") << "http://127.0.0.1:%PORT%/live/x" << true;
        QTest::newRow("the REST host, another port") << "http://127.0.0.1:%OTHERPORT%/live/x" << false;
        QTest::newRow("the REST host, its default port") << "http://127.0.0.1/live/x" << false;
        QTest::newRow("the REST host over https") << "https://127.0.0.1:%PORT%/live/x" << false;
        QTest::newRow("the zone server over http") << "http://%ZONE%/live/x" << false;
        QTest::newRow("the zone server") << "https://%ZONE%/live/x?a=1" << true;
        QTest::newRow("the zone server in capitals") << "HTTPS://%ZONE_UPPER%/x" << true;
        QTest::newRow("the zone server, another scheme") << "ftp://%ZONE%/x" << false;
        QTest::newRow("a host ending like the zone server") << "https://x%ZONE%/x" << false;
        QTest::newRow("the zone server below another host") << "https://%ZONE%.example.net/x" << false;
        QTest::newRow("another host") << "http://localhost/x" << false;
    }

    void servicePagesAreTheServicesHosts()
    {
        QFETCH(QString, address);
        QFETCH(bool, service);
        const QString zone = KyCloudConfigPresenter::instance()->value(QStringLiteral("host"));
        QVERIFY(!zone.isEmpty());
        address.replace(QLatin1String("%ZONE_UPPER%"), zone.toUpper()).replace(QLatin1String("%ZONE%"), zone);
        address.replace(QLatin1String("%PORT%"), QString::number(m_server.serverPort()))
            .replace(QLatin1String("%OTHERPORT%"), QString::number(m_server.serverPort() + 1));
        QCOMPARE(KyWebGuard::isServicePage(QUrl(address)), service);
    }

    // A preview the person asked for on the client's page opens a window; the page it shows, one a page named, gets
    // no bridge. The service's host serves it here.
    void previewShowsAServicePageWithoutBridge()
    {
        Host host(false);
        QVERIFY(show(host, servicePage(), false, QUrl()));
        const QUrl shown = servicePage(QStringLiteral("document.title = 'preview'"));
        const QString target = QStringLiteral("zelvo-open://open?url=") +
                               QString::fromLatin1(shown.toString(QUrl::FullyEncoded).toUtf8().toBase64());
        QVERIFY(arm(host.view, target));
        QVERIFY(KyTest::clickElement(host.view, QStringLiteral("go")));
        H5Manager *manager = H5Manager::getInstance();
        QVERIFY(waitUntil([manager] { return manager->videoPreviewWindow() != nullptr; }));
        auto *player = qobject_cast<livePlayerWideget *>(manager->videoPreviewWindow());
        QVERIFY(player);
        QVERIFY(waitUntil([player] { return player->webView()->title() == QLatin1String("preview"); }));
        QVERIFY(!player->webView()->servesBridge());
        QVERIFY(!player->webView()->page()->webChannel());
    }

    // A page's console text is one escaped line of the log, marked with the page's origin.
    void consoleStaysOneEscapedLine()
    {
        Host host(false);
        QVERIFY(show(host, servicePage(), true, foreignPage()));
        KyLogCapture::clear();
        host.view->page()->runJavaScript(
            QStringLiteral("console.log('hello\\n[2026-12-15 12:00:00] UI forged line\\r\\u2028end');"));
        QVERIFY(logged(QStringLiteral("WebLog level:")));
        const QStringList lines = KyLogCapture::lines().filter(QStringLiteral("WebLog level:"));
        QCOMPARE(lines.size(), 1);
        const QString expected = QStringLiteral("origin: http://localhost:%1 message: hello\\n[2026-12-15 12:00:00] UI "
                                                "forged line\\r\\u2028end")
                                     .arg(m_server.serverPort());
        QVERIFY2(lines.first().endsWith(expected), qPrintable(lines.first()));
        QVERIFY(!lines.first().contains(QLatin1Char('\n')));
    }
};

KY_TEST_MAIN(TestKySchemeGate)
#include "tst_kyschemegate.moc"
