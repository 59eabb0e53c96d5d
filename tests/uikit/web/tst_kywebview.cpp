// Real pages in QtWebEngine: the "qtBridge" bridge, who gets the gateway parameters, navigations the view
// intercepts, the client's schemes through the H5 manager, certificate errors, local bundles, the loading and
// failure views, the zoom guard and the proxy. Pages come from a loopback HTTP(S) server of the test and from files;
// the simulated SDK answers the adaptor. One browser start serves the whole file.

#include "apppaths.h"
#include "comperewindow.h"
#include "h5loadwidget.h"
#include "h5manager.h"
#include "imwebview.h"
#include "kycache.h"
#include "kycachekeys.h"
#include "kycapability.h"
#include "kyclientschemes.h"
#include "kylogcapture.h"
#include "kytest.h"
#include "kytestpageserver.h"
#include "kywebbridge.h"
#include "kywebclick.h"
#include "kywebenginepage.h"
#include "kywebenginestartup.h"
#include "kywebview.h"
#include "ssologinwebpage.h"
#include "kywebviewdatahandlerimpl.h"
#include "logmessage.h"
#include "pyxasdkadaptor.h"
#include "pyxasimcontrol.h"
#include "simsdkfixture.h"
#include "uiconfig.h"
#include "webloadfailview.h"

#include "addressbookpage.h"
#include "folderpage.h"
#include "myliveh5window.h"
#include "mylivepage.h"
#include "mymeetingspage.h"
#include "noticecenterweb.h"
#include "sidebarwindow.h"

#include <QContextMenuEvent>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QMenu>
#include <QNetworkProxy>
#include <QNetworkProxyFactory>
#include <QOpenGLContext>
#include <QProcess>
#include <QPushButton>
#include <QSignalSpy>
#include <QSslKey>
#include <QSslSocket>
#include <QTemporaryDir>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <functional>
#include <map>
#include <memory>

namespace {
// Upper bound for the waits on pages. The waits end as soon as their condition holds, so the value
// costs time only when something fails.
constexpr int kPageTimeoutMs = 20000;
// Host name the tests expect in the bridge's "configInfo" answer and in the "host" parameter of
// the host console's address. It is compared as text.
constexpr char kSimHost[] = "sim.kyselqa.invalid";

// The browser takes custom schemes only before the application object exists; its GL context waits for the first
// page, as in the client.
void registerSchemes()
{
    KyClientSchemes::registerSchemes();
    KyWebEngineStartup::deferGraphics();
}
// Runs registerSchemes during static initialisation of the test binary, before main can create the
// application object. Calling it from initTestCase would be too late, because the application
// exists by then.
Q_CONSTRUCTOR_FUNCTION(registerSchemes)

QByteArray fixture(const char *name)
{
    // The path is the copy of the script that the Qt WebChannel module carries in its resources.
    // The file is opened for "qwebchannel.js" alone; the other names return literals.
    QFile file(QStringLiteral(":/qtwebchannel/qwebchannel.js"));
    if (QByteArray(name) == "qwebchannel.js")
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    // The body is 6000 pixels high in a view of at most 600, so a wheel turn has something to
    // scroll. ctrlWheelNeverZooms depends on that.
    if (QByteArray(name) == "tall.html")
        return "<!DOCTYPE html><html><head><title>tall</title></head>"
               "<body style=\"margin:0\"><div style=\"height:6000px\">tall</div></body></html>";
    // This page has no script and no bridge, so its title appears as soon as the document is
    // parsed. Callers must wait for "plain" instead of the default "ready".
    if (QByteArray(name) == "plain.html")
        return "<!DOCTYPE html><html><head><title>plain</title></head><body>plain</body></html>";
    // A page that tries what no page may: it lists what it sees on the bridge (window.members), and with "steal" in
    // its query calls the bridge at once. Without a channel its title says "nobridge".
    if (QByteArray(name) == "hostile.html")
        return "<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>loading</title>"
               "<script src=\"qwebchannel.js\"></script></head><body>hostile<script>"
               "if (!(window.qt && qt.webChannelTransport)) { document.title = 'nobridge'; } else "
               "new QWebChannel(qt.webChannelTransport, function (channel) {"
               "  var b = channel.objects.qtBridge; window.bridge = b;"
               "  var internal = ['unwrapQObject', 'unwrapProperties', 'propertyUpdate', 'signalEmitted'];"
               "  window.members = Object.keys(b).filter(function (k) {"
               "    return k.indexOf('__') !== 0 && k.indexOf('(') < 0 && internal.indexOf(k) < 0; }).sort();"
               "  if (location.search.indexOf('steal') >= 0) {"
               "    b.noticeCenter('stolen'); b.PrintLog('stolen'); document.title = 'bridge-called'; return; }"
               "  document.title = 'ready'; });"
               "</script></body></html>";
    // The bridge page: the bridge object becomes window.bridge, then the title says so.
    return "<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>loading</title>"
           "<script src=\"qwebchannel.js\"></script></head><body>bridge<script>"
           "new QWebChannel(qt.webChannelTransport, function (channel) {"
           "  window.bridge = channel.objects.qtBridge; document.title = 'ready'; });"
           "</script></body></html>";
}

// The page server's answers: the fixture pages above (by the last part of the path) and qwebchannel.js; anything
// else is not found.
std::optional<KyTestPageServer::Answer> fixtureAnswer(const QUrl &target)
{
    // The folders in the path do not matter, only the part after the last slash.
    // "/export/report.html" gives "report.html", for which fixture() falls through to the bridge
    // page, while "/console/members" ends in no known name and gets the 404 answer. Tests can
    // therefore invent paths that contain a fragment without adding a route.
    const QByteArray path = target.path().toLatin1();
    const QByteArray name = path.mid(path.lastIndexOf('/') + 1);
    const bool known = name == "qwebchannel.js" || name.endsWith(".html");
    const QByteArray body = known ? fixture(name.constData()) : QByteArray("not found");
    const QByteArray type = name.endsWith(".js") ? "application/javascript" : "text/html; charset=utf-8";
    // An answer is returned for unknown names too, so the optional is filled on each path through
    // this function.
    return KyTestPageServer::Answer{body, type, QByteArray(), known ? "200 OK" : "404 Not Found"};
}

// A widget holding one view, shown, as the windows of the client hold theirs.
struct Host
{
    // Held by value and declared as the owner: the view is created as its child, so destroying a
    // Host destroys the view with it. `view` is a borrowed pointer and must not be deleted by a
    // test.
    QWidget widget;
    KyWebView *view = nullptr;

    // `module` is handed to the view unchanged. The default of null gives a plain view that
    // belongs to no package.
    explicit Host(KyWebViewDynUpsModule *module = nullptr)
    {
        widget.resize(800, 600);
        auto *layout = new QVBoxLayout(&widget);
        layout->setContentsMargins(0, 0, 0, 0);
        view = new KyWebView(&widget, module);
        view->setViewDataHandler(new KyWebViewDataHandlerImpl(&widget));
        layout->addWidget(view);
        // Shown at once because tests click links, send wheel events and compare the visibility of
        // child widgets, and a child of a hidden window does not count as visible.
        widget.show();
    }
};

// Short waits: a long QTest::qWaitFor slice holds the browser's tasks back by seconds.
bool waitUntil(const std::function<bool()> &done)
{
    // The condition is tested before the clock, so one that already holds returns true without
    // waiting. Otherwise it is polled about every 20 ms until kPageTimeoutMs has passed. qWait
    // runs the event loop between polls, and that is what lets titles, signals and log lines
    // arrive.
    QElapsedTimer clock;
    clock.start();
    while (!done()) {
        if (clock.elapsed() > kPageTimeoutMs)
            return false;
        QTest::qWait(20);
    }
    return true;
}

// Matches the beginning of the title, so a title left by an earlier step satisfies the wait at
// once if it starts the same way. Questions put to one page in a row therefore need different
// prefixes, such as "cfg1:" and "cfg2:".
bool waitForTitle(QWebEngineView *view, const QString &prefix)
{
    return waitUntil([view, &prefix] { return view->title().startsWith(prefix); });
}

// Runs the script in the page and waits until the page's title starts with `prefix`; the rest of the title.
QString ask(QWebEngineView *view, const QString &script, const QString &prefix)
{
    // The bridge answers through callbacks, so the script cannot simply return the value. It
    // writes the answer into document.title, and the title is what this function waits for.
    view->page()->runJavaScript(script);
    // On a timeout the result is a marker holding the current title. It differs from the expected
    // values, so the caller's comparison fails and its message shows what the page was doing.
    if (!waitForTitle(view, prefix))
        return QStringLiteral("<timeout: %1>").arg(view->title());
    return view->title().mid(prefix.size());
}

// Browser helper processes started by this process.
int browserHelpers()
{
    // Counts the child commands whose text contains the name of Qt's helper executable. The result
    // is 0 as long as no browser has been started.
    return KyTest::childCommands(QCoreApplication::applicationPid())
        .filter(QStringLiteral("QtWebEngineProcess"))
        .size();
}

// A JavaScript string literal of the text.
QString jsonString(const QString &text)
{
    // The text is wrapped in a one-element array so that the JSON writer does the quoting and
    // escaping, and then the brackets are cut off. For a"b the compact form is ["a\"b"], and
    // dropping the first and last byte leaves "a\"b". Compact output matters here: the indented
    // form would put line breaks inside the brackets.
    const QByteArray array = QJsonDocument(QJsonArray{text}).toJson(QJsonDocument::Compact);
    return QString::fromUtf8(array.mid(1, array.size() - 2));
}

// Creates missing folders and replaces an existing file, so data rows that write to the same path
// each start from the same content.
void writeFile(const QString &path, const QByteArray &content)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(content);
}
} // namespace

// Qt Test runs the slots in the order they are declared, and they share one signed-in adaptor, one
// browser and process-wide settings. The order is part of the test: the start-up check needs a
// process without a browser, and the slots that switch on debugging and change the application
// proxy stand at the end. A new test belongs between them and must undo the global settings it
// changes.
class TestKyWebView : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    // Listens from initTestCase on, and its address is the configured service host. Pages loaded
    // from it by the name "localhost" count as foreign.
    KyTestPageServer m_http;
    // Gets its route in initTestCase, but listens only after the certificate test has made a key
    // and a certificate for it.
    KyTestPageServer m_https;
    PyxaSim::IPyxaSimControl *m_control = nullptr;
    // The process-wide instance, borrowed here; the test class does not delete it.
    PyxaSdkAdaptor *m_adaptor = nullptr;

    // Builds an address on the plain HTTP server. `name` follows a single slash and may contain
    // folders, so "console/members" becomes "/console/members". With "localhost" as the host the
    // same server answers, but the origin differs from the service's.
    QUrl page(const char *name, const QString &host = QStringLiteral("127.0.0.1")) const
    {
        return m_http.url(host, QStringLiteral("/") + QLatin1String(name));
    }

    // A bundle page on disk: the bridge page with its script beside it.
    static void writeBridgePage(const QString &html)
    {
        // The page names its script by the relative address "qwebchannel.js". The script therefore
        // has to be in the same folder, or the page would stay at the title "loading".
        writeFile(html, fixture("bridge.html"));
        writeFile(QFileInfo(html).path() + QStringLiteral("/qwebchannel.js"), fixture("qwebchannel.js"));
    }

    // The default title is set by the bridge and hostile pages inside the web channel's callback.
    // A true result then means that window.bridge can be used, not merely that the document has
    // arrived. Pages without a bridge need their own title passed in.
    static bool loadAndWait(KyWebView *view, const QUrl &url, const QString &title = QStringLiteral("ready"))
    {
        view->load(url);
        return waitForTitle(view, title);
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        m_adaptor = PyxaSdkAdaptor::getInstance();
        // The adaptor has to start before the login below, and 0 is its success value. The
        // simulated control is fetched after that.
        QCOMPARE(SimSdkFixture::startAdaptor(m_dir.filePath(QStringLiteral("logs"))), 0);
        m_control = SimSdkFixture::control();
        QVERIFY(m_control);

        // Signed in: the user store is open, the server configuration and the gateway token have arrived.
        QSignalSpy serverConfig(m_adaptor, &PyxaSdkAdaptor::sigServerConfig);
        // The spy is created before the call, so a signal that arrives during the login is counted
        // as well. The capability step below follows the same pattern.
        m_adaptor->loginVantorByVerifyCode("demo", "123456", "", false);
        QTRY_VERIFY_WITH_TIMEOUT(serverConfig.count() > 0, 10000);
        QSignalSpy capabilities(KyCapability::instance(), &KyCapability::sigCapabilityUpdated);
        KyCapability::instance()->reportCapability();
        QTRY_VERIFY_WITH_TIMEOUT(capabilities.count() > 0, 10000);
        // From here the adaptor uses the folder into which the tests write their packages, the
        // same AppPaths::dynUpsDir() that they build paths from.
        m_adaptor->setDynUpsModuleFilePath(AppPaths::dynUpsDir());
        // From here log lines go to KyLogCapture. Several tests search it, both for lines that
        // must appear and for text that must not.
        KyLog::setSink(&KyLogCapture::captureLine);

        // The service's configured host is the loopback; "localhost" is another origin.
        m_http.setRoute(fixtureAnswer);
        m_https.setRoute(fixtureAnswer);
        QVERIFY(m_http.listen(QHostAddress::LocalHost));
        UIConfig::instance()->host = QStringLiteral("http://127.0.0.1:%1").arg(m_http.serverPort());
        H5Manager::getInstance()->init();
    }

    void cleanupTestCase()
    {
        H5Manager::getInstance()->closeH5Window();
        // The sink is removed after the H5 window has closed, so lines logged during the closing
        // still go to the capture.
        KyLog::setSink(nullptr);
    }

    // Start-up keeps the browser off its path: the H5 window exists without a view, no helper process runs and the
    // shared GL context is not made. The first page (here the H5 window's own) starts the browser, with the scheme
    // handler already on the default profile. Runs first: every later test has the browser running.
    void browserStartsWithTheFirstPage()
    {
        H5Manager *manager = H5Manager::getInstance();
        H5LoadWidget *window = manager->h5Window();
        QVERIFY(window);
        QVERIFY(!window->hasWebView());
        QVERIFY(!KyWebEngineStartup::isStarted());
        QCOMPARE(browserHelpers(), 0);
        // The context object exists already, but isValid() stays false until create() has
        // succeeded. Checking both tells a deferred context from one that is missing altogether.
        QVERIFY(QOpenGLContext::globalShareContext());
        QVERIFY(!QOpenGLContext::globalShareContext()->isValid());

        QSignalSpy started(manager, &H5Manager::sigMeetingStart);
        QElapsedTimer firstUse;
        firstUse.start();
        // The two checks after this call do not wait, so load() has to start the browser and
        // create the shared context before it returns. Only the page itself arrives later.
        window->load(page("bridge.html"));
        QVERIFY(KyWebEngineStartup::isStarted());
        QVERIFY(QOpenGLContext::globalShareContext()->isValid());
        QVERIFY(waitForTitle(window->webView(), QStringLiteral("ready")));
        // A measurement for the log; no limit is attached to it. The page's arrival has a bound of
        // its own through waitForTitle.
        qInfo("first page with the browser started on first use: %lld ms", firstUse.elapsed());
        QVERIFY(browserHelpers() > 0);

        // The page was loaded while the window was hidden. The window is shown just for the click
        // and hidden again before the result is compared.
        window->show();
        QVERIFY(KyTest::clickLink(window->webView(), QStringLiteral("vantor://call?number=8&scheduledMeetingId=1")));
        QTRY_COMPARE_WITH_TIMEOUT(started.count(), 1, kPageTimeoutMs);
        window->hide();
        // The link has no cCode, so the first argument is the bare number "8". With a country code
        // the two are joined, as meetingStartFromPageReachesH5Manager shows.
        QCOMPARE(started.first(), (QVariantList{QStringLiteral("8"), QStringLiteral("1")}));
    }

    void bridgeAnswersConfigInfoAndStoresOnlyPageConfig()
    {
        Host host;
        QVERIFY(loadAndWait(host.view, page("bridge.html")));

        // The masks are read from the same singleton the client uses, so the expected text follows
        // the simulated service. The check that the first mask is not zero makes sure the
        // comparison is about real abilities.
        QVector<qint64> masks;
        KyCapability::instance()->toBitMask(masks);
        QCOMPARE(masks.size(), 2);
        QVERIFY(masks.at(0) != 0);
        // The comparison is on the exact text, so key order and the lack of spaces count. Masks of
        // 5 and 0 would give {"abilities":[5,0],"host":"sim.kyselqa.invalid"}.
        const QString expected = QStringLiteral("{\"abilities\":[%1,%2],\"host\":\"%3\"}")
                                     .arg(masks.at(0))
                                     .arg(masks.at(1))
                                     .arg(QLatin1String(kSimHost));
        const QString ask1 = QStringLiteral("bridge.getCacheData('configInfo', function (r) { document.title = "
                                            "'cfg1:' + r; });");
        QCOMPARE(ask(host.view, ask1, QStringLiteral("cfg1:")), expected);

        // The page writes under "configInfo" and asks for the same key in one script. The answer
        // must still be the client's own text, so a page cannot replace what it is told about the
        // client. What it wrote goes to the cache instead.
        const QString store = QStringLiteral("bridge.setCacheData('configInfo', '{\"page\":1}');"
                                             "bridge.getCacheData('configInfo', function (r) { document.title = "
                                             "'cfg2:' + r; });");
        QCOMPARE(ask(host.view, store, QStringLiteral("cfg2:")), expected);
        // No wait is needed here. The calls reach the bridge in the order the page made them, so
        // once the answer to the second has changed the title, the first has been handled.
        QCOMPARE(KyCache::instance()->getString(KyCacheKeys::h5ConfigInfo()), QStringLiteral("{\"page\":1}"));

        // Another key is not stored: the answer is empty, and the value cached under h5ConfigInfo
        // by the previous step stays as it was.
        const QString other = QStringLiteral("bridge.setCacheData('other', 'x');"
                                             "bridge.getCacheData('other', function (r) { document.title = "
                                             "'other:' + r; });");
        QCOMPARE(ask(host.view, other, QStringLiteral("other:")), QString());
        QCOMPARE(KyCache::instance()->getString(KyCacheKeys::h5ConfigInfo()), QStringLiteral("{\"page\":1}"));
    }

    // The gateway parameters carry the access token, the security key and the signing secret.
    void gatewayParametersOnlyForServicePages_data()
    {
        // `where` names the kind of page and is turned into an address by the test. The rows come
        // in pairs that differ in one thing: the host name for the two web pages, the root folder
        // for the two files.
        QTest::addColumn<QString>("where");
        QTest::addColumn<bool>("answered");
        QTest::newRow("service host") << "service" << true;
        QTest::newRow("foreign host") << "foreign" << false;
        QTest::newRow("local bundle folder") << "bundle" << true;
        QTest::newRow("local file elsewhere") << "elsewhere" << false;
    }

    void gatewayParametersOnlyForServicePages()
    {
        QFETCH(QString, where);
        QFETCH(bool, answered);
        QUrl url;
        if (where == QLatin1String("service")) {
            url = page("bridge.html");
        } else if (where == QLatin1String("foreign")) {
            url = page("bridge.html", QStringLiteral("localhost"));
        } else {
            // Both files have the same relative path and the same content, so the root folder is
            // the only thing that can decide the answer.
            const QString root = where == QLatin1String("bundle") ? AppPaths::dynUpsDir() : m_dir.path();
            const QString html = root + QStringLiteral("/7/gateway/index.html");
            writeBridgePage(html);
            url = QUrl::fromLocalFile(html);
        }
        Host host;
        QVERIFY(loadAndWait(host.view, url));
        // The parameters come as Base64 text, which the page decodes so that their content can be
        // searched. A missing or empty answer skips the decoding and gives an empty string.
        const QString script = QStringLiteral("bridge.getApiGatewayParams(function (r) { document.title = 'gw:' + "
                                              "(r ? atob(r) : ''); });");
        const QString params = ask(host.view, script, QStringLiteral("gw:"));
        // Two checks, because a refusal must be an empty answer and not just one without the
        // signing secret. A timeout fails in either kind of row, since its marker text is neither
        // empty nor contains the secret.
        QCOMPARE(params.contains(QStringLiteral("sim-sign-secret")), answered);
        QCOMPARE(params.isEmpty(), !answered);
    }

    // In these rows a decision of -1 means that nothing is registered, 0 that the address was
    // intercepted, and 1 that something is registered but does not apply. `reported` is the
    // registered text passed along with callScheme; an empty one means that no signal is expected.
    void navigationDecisions_data()
    {
        QTest::addColumn<QStringList>("registered");
        QTest::addColumn<bool>("vantorSwitch");
        QTest::addColumn<QString>("url");
        QTest::addColumn<int>("decision");
        QTest::addColumn<QString>("reported");

        // The switch is on in this row, yet the result is -1: it has no effect without a
        // registered text.
        QTest::newRow("nothing registered") << QStringList{} << true << "vantor://call?number=1" << -1 << "";
        QTest::newRow("fragment in a web address")
            << QStringList{"members"} << false << "https://svc.example/console/members?a=1" << 0 << "members";
        // The registered text does occur in this address, but a fragment counts in web addresses
        // and, with the switch on, in the vantor scheme. Under another scheme it is ignored.
        QTest::newRow("fragment in another scheme")
            << QStringList{"members"} << false << "zelvo-open://members/x" << 1 << "";
        QTest::newRow("maker's scheme, switch off")
            << QStringList{"export"} << false << "vantor://export?f=1" << 1 << "";
        QTest::newRow("maker's scheme, switch on")
            << QStringList{"export"} << true << "vantor://export?f=1" << 0 << "export";
        // Here the registered text is the scheme's own name. It matches with the switch off, so
        // the switch concerns only fragments inside vantor addresses.
        QTest::newRow("maker's scheme registered")
            << QStringList{"vantor"} << false << "vantor://call?number=1" << 0 << "vantor";
        // Both texts occur in the address, and "console" even comes earlier in it. "members" is
        // reported because the order of registration decides, not the position.
        QTest::newRow("first registered wins")
            << QStringList{"members", "console"} << false << "https://svc.example/console/members" << 0 << "members";
        QTest::newRow("no fragment matches")
            << QStringList{"export"} << false << "https://svc.example/console" << 1 << "";
    }

    void navigationDecisions()
    {
        QFETCH(QStringList, registered);
        QFETCH(bool, vantorSwitch);
        QFETCH(QString, url);
        QFETCH(int, decision);
        QFETCH(QString, reported);
        KyWebView view;
        for (const QString &text : registered) {
            view.registerScheme(text);
            // Registered a second time on purpose: the checks below still expect a single signal,
            // so a duplicate must not lead to a second report.
            view.registerScheme(text);
        }
        view.setRegisterVantor(vantorSwitch);
        QSignalSpy intercepted(&view, &KyWebView::callScheme);
        // Calls the decision directly on a view that has loaded nothing, so no browser navigation
        // is involved. The signal is counted right after the call, which requires handleUrl to
        // emit it before returning.
        QCOMPARE(view.handleUrl(QUrl(url)), decision);
        QCOMPARE(intercepted.count(), reported.isEmpty() ? 0 : 1);
        if (!reported.isEmpty()) {
            QCOMPARE(intercepted.first().at(0).toUrl(), QUrl(url));
            QCOMPARE(intercepted.first().at(1).toString(), reported);
        }
    }

    // A page's own navigation to a registered fragment reaches the owner and goes nowhere.
    void interceptedNavigationIsRefused()
    {
        Host host;
        host.view->registerScheme(QStringLiteral("export"));
        QVERIFY(loadAndWait(host.view, page("bridge.html")));
        const QUrl before = host.view->url();
        QSignalSpy intercepted(host.view, &KyWebView::callScheme);
        QSignalSpy finished(host.view, &KyWebView::sigLoadFinished);
        // The server does have a page at this address: its name ends in ".html", so the bridge
        // page would be served. Only the refusal keeps the view where it is.
        const QUrl target = page("export/report.html");
        host.view->page()->runJavaScript(QStringLiteral("window.location.href = '%1';").arg(target.toString()));
        QTRY_COMPARE_WITH_TIMEOUT(intercepted.count(), 1, kPageTimeoutMs);
        QCOMPARE(intercepted.first().at(0).toUrl(), target);
        QCOMPARE(intercepted.first().at(1).toString(), QStringLiteral("export"));
        // The checks that follow are about things that must not happen. The pause gives a
        // navigation that was let through time to change the address or to finish loading.
        QTest::qWait(300);
        QVERIFY(host.view->isRequestRejectedByScheme());
        QCOMPARE(host.view->url(), before);
        QCOMPARE(finished.count(), 0);
        QVERIFY(KyLogCapture::lines().contains(
            QStringLiteral("UI KyWebEnginePage::acceptNavigationRequest intercepted request, url = ") +
            target.toString()));
    }

    // The client's scheme, from a link the person clicks in a page the client loaded, through the one handler on the
    // default profile.
    void meetingStartFromPageReachesH5Manager()
    {
        H5Manager *manager = H5Manager::getInstance();
        // A popup separate from the manager's own window. It is open when the meeting starts so
        // that the test can see it being closed by that.
        H5LoadWidget popup(nullptr, true);
        popup.show();
        QSignalSpy popupClosed(&popup, &H5LoadWidget::sigH5LoadViewClose);
        QSignalSpy started(manager, &H5Manager::sigMeetingStart);
        // Set to false first, so that the true value read after the click can only come from the
        // handling of the link.
        KyCache::instance()->set(false, KyCacheKeys::settingUseMicCameraMuteDefault());

        Host host;
        QVERIFY(loadAndWait(host.view, page("bridge.html")));
        const QUrl before = host.view->url();
        const QString call = QStringLiteral("vantor://call?number=555&cCode=0086&scheduledMeetingId=77");
        QVERIFY(KyTest::clickLink(host.view, call));
        QTRY_COMPARE_WITH_TIMEOUT(started.count(), 1, kPageTimeoutMs);
        // The country code and the number are joined without a separator: "0086" and "555" give
        // "0086555". The scheduled meeting's id is passed on as it stands in the link.
        QCOMPARE(started.first(), (QVariantList{QStringLiteral("0086555"), QStringLiteral("77")}));
        QVERIFY(KyCache::instance()->getBool(KyCacheKeys::settingUseMicCameraMuteDefault(), false));
        QCOMPARE(popupClosed.count(), 1);
        QVERIFY(!popup.isVisible());

        // The request was answered: the page stayed, and the next request is served as well.
        QTest::qWait(300);
        QCOMPARE(host.view->url(), before);
        QSignalSpy compere(manager, &H5Manager::sigCompereStart);
        QVERIFY(KyTest::clickLink(host.view,
                                  QStringLiteral("vantor://hostmeeting?number=9&scheduledMeetingId=5&title=abc")));
        QTRY_COMPARE_WITH_TIMEOUT(compere.count(), 1, kPageTimeoutMs);
        // The argument order differs from sigMeetingStart: here the meeting id comes first, then
        // the number and the title, whatever their order in the link.
        QCOMPARE(compere.first(), (QVariantList{QStringLiteral("5"), QStringLiteral("9"), QStringLiteral("abc")}));
        QCOMPARE(host.view->url(), before);
    }

    void h5WindowModes_data()
    {
        QTest::addColumn<bool>("popup");
        QTest::newRow("normal window") << false;
        QTest::newRow("popup") << true;
    }

    void h5WindowModes()
    {
        QFETCH(bool, popup);
        // Held by a unique_ptr because the test destroys the window itself before its last check.
        auto window = std::make_unique<H5LoadWidget>(nullptr, popup);
        // The view, and the single-sign-on page with it, is made on first use.
        QVERIFY(!window->findChild<KyWebView *>());
        QVERIFY(window->webView());
        // A QPointer turns null when its object is deleted. That makes it possible to check at the
        // end that the sign-on page went away together with the window.
        QPointer<QWebEnginePage> signOnPage = window->webView()->page();
        QVERIFY(qobject_cast<SSOLoginWebPage *>(signOnPage));
        if (popup)
            QCOMPARE(window->size(), QSize(520, 310));
        window->show();
        QCOMPARE(window->findChild<QWidget *>(QStringLiteral("title"))->isVisible(), !popup);
        QVERIFY(!window->findChild<QPushButton *>(QStringLiteral("bt_maximize"))->isVisible());
        QVERIFY(!window->isMaximizedByButton());
        QSignalSpy closed(window.get(), &H5LoadWidget::sigH5LoadViewClose);

        // The page's "scheduling finished" closes a popup only.
        window->webView()->onScheduleMeetingFinished();
        // The spy was connected before the call. A popup emits its close signal and hides, while a
        // normal window does neither and stays open.
        QCOMPARE(closed.count(), popup ? 1 : 0);
        QCOMPARE(window->isVisible(), !popup);

        if (popup) {
            window->show();
            QPushButton *corner = nullptr;
            // The search is limited to direct children, which leaves out buttons nested in other
            // widgets such as the title bar. The loop keeps the last one found, and the geometry
            // check below confirms that it is the corner button.
            for (QPushButton *button : window->findChildren<QPushButton *>(QString(), Qt::FindDirectChildrenOnly))
                corner = button;
            QVERIFY(corner);
            // The popup is 520 wide, so the button starts at x = 488. Being 20 wide it ends at
            // 508, which leaves 12 pixels to the right edge, the same as the distance from the
            // top.
            QCOMPARE(corner->geometry(), QRect(520 - 32, 12, 20, 20));
            QTest::mouseClick(corner, Qt::LeftButton);
            // Two in total: the first close came from the finished scheduling, the second from
            // this click after the popup was shown again.
            QCOMPARE(closed.count(), 2);
            QVERIFY(!window->isVisible());
        } else {
            // The same handler maximises and restores, so two calls must bring the window back to
            // its first state.
            window->onBTMAXClicked();
            QVERIFY(window->isMaximizedByButton());
            window->onBTMAXClicked();
            QVERIFY(!window->isMaximizedByButton());
            QTest::mouseClick(window->findChild<QPushButton *>(QStringLiteral("bt_close")), Qt::LeftButton);
            QCOMPARE(closed.count(), 1);
        }
        window.reset();
        QVERIFY(!signOnPage);
    }

    // A page with an unverifiable certificate would get the bridge; only a deployment setting lets it load.
    void selfSignedCertificateRefusedUnlessAccepted_data()
    {
        QTest::addColumn<bool>("accept");
        QTest::newRow("default") << false;
        QTest::newRow("accepted by the setting") << true;
    }

    void selfSignedCertificateRefusedUnlessAccepted()
    {
        QFETCH(bool, accept);
        if (!QSslSocket::supportsSsl())
            QSKIP("no TLS in this Qt");
        // The key and certificate are made once. The second row finds the key set and reuses the
        // server, which is already listening.
        if (m_https.key.isNull()) {
            QProcess openssl;
            // The certificate signs itself, so no authority vouches for it, which is the error the
            // page has to meet. "-nodes" leaves the key without a passphrase so that QSslKey can
            // read it, and one day of validity is enough for a run.
            openssl.start(QStringLiteral("openssl"),
                          {"req", "-x509", "-newkey", "rsa:2048", "-nodes", "-days", "1", "-subj", "/CN=127.0.0.1",
                           "-keyout", m_dir.filePath("key.pem"), "-out", m_dir.filePath("cert.pem")});
            // A machine without the command skips the test, whereas a command that starts and then
            // fails is a test failure.
            if (!openssl.waitForStarted())
                QSKIP("the openssl command is not installed");
            QVERIFY(openssl.waitForFinished(30000) && openssl.exitCode() == 0);
            QFile key(m_dir.filePath("key.pem"));
            QVERIFY(key.open(QIODevice::ReadOnly));
            m_https.key = QSslKey(key.readAll(), QSsl::Rsa);
            // value(0) yields a null certificate when the file holds none, and the next check
            // catches that before the server starts.
            m_https.certificate = QSslCertificate::fromPath(m_dir.filePath("cert.pem")).value(0);
            QVERIFY(!m_https.key.isNull() && !m_https.certificate.isNull());
            QVERIFY(m_https.listen(QHostAddress::LocalHost));
        }

        // The setting is static and applies to the pages of the whole process, not just to the
        // view created below. It has to be set before the load begins.
        KyWebEnginePage::setAcceptCertificateErrors(accept);
        KyLogCapture::clear();
        Host host;
        QSignalSpy finished(host.view, &KyWebView::sigLoadFinished);
        host.view->load(m_https.url(QStringLiteral("127.0.0.1"), QStringLiteral("/plain.html")));
        QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 1, kPageTimeoutMs);
        // Switched off before the comparisons, because a failing QCOMPARE leaves the slot at once
        // and later tests would then run with the setting still on.
        KyWebEnginePage::setAcceptCertificateErrors(false);
        // The load finishes in both rows and the flag tells them apart. The title check adds that
        // the document itself was shown or withheld.
        QCOMPARE(finished.first().first().toBool(), accept);
        QCOMPARE(host.view->title() == QLatin1String("plain"), accept);
        // The error is logged in both rows, so accepting a certificate still leaves a trace.
        QVERIFY(!KyLogCapture::lines().filter(QStringLiteral("KyWebEnginePage::certificateError error = ")).isEmpty());
    }

    // `type` is the number the page reports for its package, `key` the name it looks up among the
    // package's entries, and `extra` what it adds to the query. The three pages of type 6 share a
    // package and differ only by their key.
    void bundlePagesNameTheirPackages_data()
    {
        QTest::addColumn<QString>("pageName");
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("extra");
        const QString host = QLatin1String(kSimHost);
        QTest::newRow("my meetings") << "MyMeetingsPage" << 5 << "meetingSchedule"
                                     << "";
        // The expected text is built from the adaptor's current values. That works because data
        // functions run after initTestCase, when the server configuration has arrived.
        QTest::newRow("my live") << "MyLivePage" << 6 << "liveList"
                                 << "&h=" + PyxaSdkAdaptor::getInstance()->liveDomainUrl() + "&p=" +
                                        QString::fromUtf8(PyxaSdkAdaptor::getInstance()->serverConfig().text11.c_str());
        QTest::newRow("live console") << "MyLiveH5Window" << 6 << "chat"
                                      << "";
        QTest::newRow("side bar") << "SideBarWindow" << 6 << "liveManage"
                                  << "";
        QTest::newRow("address book") << "AddressBookPage" << 7 << "contact"
                                      << "";
        QTest::newRow("folder") << "FolderPage" << 8 << "myFolder"
                                << "";
        QTest::newRow("notice centre") << "NoticeCenterWeb" << 11 << "messageCenter"
                                       << "";
        QTest::newRow("host console") << "CompereWindow" << 4 << "desktop"
                                      << "&host=" + host;
    }

    void bundlePagesNameTheirPackages()
    {
        QFETCH(QString, pageName);
        QFETCH(int, type);
        QFETCH(QString, key);
        QFETCH(QString, extra);
        // The map holds factories, not widgets, so each row constructs only the page it names.
        // at() throws for a name that is not listed, which exposes a mistyped row.
        const std::map<QString, std::function<QWidget *()>> pages{
            {"MyMeetingsPage", [] { return new MyMeetingsPage; }},
            {"MyLivePage", [] { return new MyLivePage; }},
            {"MyLiveH5Window", [] { return new MyLiveH5Window; }},
            {"SideBarWindow", [] { return new SideBarWindow; }},
            {"AddressBookPage", [] { return new AddressBookPage(QString()); }},
            {"FolderPage", [] { return new FolderPage(QString()); }},
            {"NoticeCenterWeb", [] { return new NoticeCenterWeb; }},
            {"CompereWindow", [] { return new CompereWindow; }},
        };
        std::unique_ptr<QWidget> widget(pages.at(pageName)());
        // A cast from the widget side of the object to its other base class. It gives null if the
        // page does not take part in the package mechanism.
        auto *module = dynamic_cast<KyWebViewDynUpsModule *>(widget.get());
        QVERIFY(module);
        QCOMPARE(int(module->moduleType()), type);
        // Each key has a file name of its own, so a page that asks for the wrong entry gets a
        // visibly different answer. FolderPage, for example, must return "f.html". The empty
        // "redirectPageName" stands for an ordinary opening without a redirect.
        const QVariantMap entries{{"meetingSchedule", "a.html"}, {"liveList", "b.html"}, {"chat", "c.html"},
                                  {"liveManage", "d.html"},      {"contact", "e.html"},  {"myFolder", "f.html"},
                                  {"messageCenter", "g.html"},   {"desktop", "h.html"},  {"members", "i.html"},
                                  {"redirectPageName", ""}};
        QCOMPARE(module->entry(entries), entries.value(key).toString());
        QCOMPARE(module->extraQuery(), extra);
    }

    // The host console opens from its package on disk, and a page inside it redirects to another page of it.
    void hostConsoleOpensFromItsBundle()
    {
        // The folder is named after the package type: CompereWindow reports 4, as the table above
        // shows.
        const QString package = AppPaths::dynUpsDir() + QStringLiteral("/4");
        writeFile(package + QStringLiteral("/package.json"),
                  "{\"platform\":\"win-qt\",\"version\":\"1.0.2\",\"forceUpdate\":false,"
                  "\"entry\":{\"members\":\"members/index.html\",\"desktop\":\"desktop/index.html\"}}");
        writeBridgePage(package + QStringLiteral("/members/index.html"));
        writeBridgePage(package + QStringLiteral("/desktop/index.html"));

        CompereWindow console;
        console.resize(800, 600);
        console.show();
        QSignalSpy loadingShown(console.webView(), &KyWebView::sigLoadStarted);
        // The console is given a web address but opens the package's file. The last path part,
        // "members", selects the entry "members/index.html". The query "a=1" and the fragment
        // "#/x" are carried over, with the locale and host parameters placed between them.
        console.loadCompere(QStringLiteral("Weekly"), page("console/members").toString() + QStringLiteral("?a=1#/x"),
                            true);
        QVERIFY(waitForTitle(console.webView(), QStringLiteral("ready")));
        // canonicalPath() resolves symbolic links, so the comparison also holds where the bundle
        // folder is reached through one.
        const QString local = QStringLiteral("file://") + QDir(package).canonicalPath();
        QCOMPARE(console.webView()->url().toString(),
                 local +
                     QStringLiteral("/members/index.html?a=1&locale=zh-CN&host=%1#/x").arg(QLatin1String(kSimHost)));
        // Opening from the package on disk must not announce a loading phase; the spy was
        // connected before the load, so it would have seen one.
        QCOMPARE(loadingShown.count(), 0);
        // A page of the client's own bundle folder is trusted with the gateway parameters.
        const QString params = ask(console.webView(),
                                   QStringLiteral("bridge.getApiGatewayParams(function (r) { document.title = "
                                                  "'gw:' + r.length; });"),
                                   QStringLiteral("gw:"));
        QVERIFY(params.toInt() > 0);

        // The first argument names an entry of the same package and the second is appended to the
        // query. The address changes from members/index.html to desktop/index.html, "&tab=2"
        // follows the host parameter, and "a=1" and "#/x" are kept.
        console.webView()->page()->runJavaScript(QStringLiteral("bridge.redirectMmsPage('desktop', '&tab=2');"));
        QTRY_COMPARE_WITH_TIMEOUT(
            console.webView()->url().toString(),
            local +
                QStringLiteral("/desktop/index.html?a=1&locale=zh-CN&host=%1&tab=2#/x").arg(QLatin1String(kSimHost)),
            kPageTimeoutMs);
        // The redirect request has to be empty again once it has been carried out, so that it does
        // not apply to a later load.
        QCOMPARE(console.webView()->redirectInfo().pageName, QString());
        QCOMPARE(console.webView()->redirectInfo().params, QString());
    }

    // `loadingShown` is the expected sigLoadStarted and `ok` the flag of sigLoadFinished. The
    // failing rows use port 1 of the loopback, where no server is expected, so the connection is
    // refused without a need for outside network access.
    void loadingAndFailureViews_data()
    {
        QTest::addColumn<bool>("withParent");
        QTest::addColumn<QString>("address");
        QTest::addColumn<bool>("loadingShown");
        QTest::addColumn<bool>("ok");
        QTest::newRow("failed load") << true << "http://127.0.0.1:1/down.html" << true << false;
        QTest::newRow("failed load without parent") << false << "http://127.0.0.1:1/down.html" << false << false;
        QTest::newRow("blank page") << true << "about:blank" << false << true;
    }

    void loadingAndFailureViews()
    {
        QFETCH(bool, withParent);
        QFETCH(QString, address);
        QFETCH(bool, loadingShown);
        QFETCH(bool, ok);
        // Only one of the two owners is filled, depending on the row. `view` borrows from
        // whichever it is, so both must outlive its use.
        std::unique_ptr<Host> host;
        std::unique_ptr<KyWebView> alone;
        KyWebView *view = nullptr;
        if (withParent) {
            host = std::make_unique<Host>();
            view = host->view;
        } else {
            alone = std::make_unique<KyWebView>();
            view = alone.get();
        }
        QSignalSpy started(view, &KyWebView::sigLoadStarted);
        QSignalSpy finished(view, &KyWebView::sigLoadFinished);
        QSignalSpy refresh(view, &KyWebView::sigLoadFailedRefresh);
        view->load(QUrl(address));
        QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 1, kPageTimeoutMs);
        QCOMPARE(finished.first().first().toBool(), ok);
        QCOMPARE(started.count(), loadingShown ? 1 : 0);
        // A view without a parent has no surrounding widget that could hold a failure view, so the
        // remaining checks do not apply.
        if (!withParent)
            return;

        auto *failure = host->widget.findChild<WebLoadFailView *>();
        // After a successful load the failure view may be absent or merely hidden; both count as
        // not shown.
        QCOMPARE(failure != nullptr && failure->isVisible(), !ok);
        if (ok)
            return;
        // The failure view covers the browser view exactly. Refreshing hides it and emits
        // sigLoadFailedRefresh once.
        QCOMPARE(failure->geometry(), view->geometry());
        QTest::mouseClick(failure->findChild<QPushButton *>(QStringLiteral("btn_refresh")), Qt::LeftButton);
        QCOMPARE(refresh.count(), 1);
        QVERIFY(!failure->isVisible());
    }

    // Addresses in the log carry the security key: it never appears in the clear.
    // What a page sees on "qtBridge": the calls and signals pages use, and of the widget and the browser view
    // nothing. The four members every published object carries (objectName, its signal, destroyed, deleteLater)
    // come with the web channel, which refuses a page's deleteLater of an object the client registered.
    void bridgePublishesOnlyPageCalls_data()
    {
        QTest::addColumn<bool>("chat");
        QTest::newRow("web view") << false;
        QTest::newRow("chat view") << true;
    }

    void bridgePublishesOnlyPageCalls()
    {
        QFETCH(bool, chat);
        // This list is the contract with the pages and is checked in both directions below: a name
        // missing from the bridge fails the first loop, an extra one the second. Publishing a new
        // call or signal means adding it here.
        QStringList expected{"getApiGatewayParams",
                             "setCacheData",
                             "getCacheData",
                             "setMeetingWebviewMinSize",
                             "closeWindow",
                             "noticeCenter",
                             "PrintLog",
                             "redirectMmsPage",
                             "onScheduleMeetingFinished",
                             "callScheme",
                             "sigLoadFinished",
                             "sigLoadStarted",
                             "sigLoadFailedRefresh",
                             "sigOnMessage",
                             "sigCloseWindow",
                             "sigSetMeetingWebviewMinSize",
                             "sigScheduleMeetingFinished"};
        if (chat)
            expected << QStringList{
                "messageFromH5",    "withdrawMsg",    "imFileSaveAs",    "imFileOpen",    "imFileCancelDownload",
                "sigMessageFromH5", "sigWithdrawMsg", "sigIMFileSaveAs", "sigIMFileOpen", "sigIMFileCancelDownload"};
        const QStringList channelMembers{"objectName", "objectNameChanged", "destroyed", "deleteLater"};

        QWidget window;
        window.resize(800, 600);
        auto *layout = new QVBoxLayout(&window);
        KyWebView *view = chat ? new IMWebView(&window) : new KyWebView(&window);
        layout->addWidget(view);
        window.setWindowTitle(QStringLiteral("host"));
        window.show();
        QVERIFY(loadAndWait(view, page("hostile.html")));
        // The page has already dropped the web channel's internals: names starting with "__", full
        // signatures containing "(", and the helper functions of its script. What remains is
        // joined with commas for the title and split again here.
        const QStringList seen = ask(view, QStringLiteral("document.title = 'members:' + window.members.join(',');"),
                                     QStringLiteral("members:"))
                                     .split(QLatin1Char(','));
        for (const QString &name : expected)
            QVERIFY2(seen.contains(name), qPrintable(name));
        for (const QString &name : seen)
            QVERIFY2(expected.contains(name) || channelMembers.contains(name), qPrintable(name));

        // Nothing of the widget answers, whatever the page writes or calls.
        const QUrl before = view->url();
        const QRect geometry = view->geometry();
        // The script tries to set a property and to call each widget function by name, and records
        // what was possible. Setting "url" only creates a property on the page's own JavaScript
        // object, so "url set" alone is the expected result. A published function would add its
        // name to the list.
        const QString outcome =
            ask(view,
                QStringLiteral("var r = [];"
                               "try { bridge.url = 'file:///etc/passwd'; r.push('url set'); } catch (e) {}"
                               "['close', 'hide', 'showFullScreen', 'reload', 'setGeometry', 'setUrl',"
                               " 'setStyleSheet', 'setWindowTitle', 'load'].forEach(function (m) {"
                               "  if (typeof bridge[m] === 'function') { bridge[m](); r.push(m); } });"
                               "bridge.deleteLater();"
                               "document.title = 'tried:' + r.join(',');"),
                QStringLiteral("tried:"));
        QCOMPARE(outcome, QStringLiteral("url set"));
        // Calls from the page are carried out asynchronously, so an effect on the view would show
        // up only after a moment.
        QTest::qWait(300);
        QCOMPARE(view->url(), before);
        QCOMPARE(view->geometry(), geometry);
        QVERIFY(view->isVisible());
        QCOMPARE(window.windowTitle(), QStringLiteral("host"));
        // The bridge outlived the page's deleteLater and still serves it.
        QSignalSpy message(view, &KyWebView::sigOnMessage);
        view->page()->runJavaScript(QStringLiteral("bridge.noticeCenter('after');"));
        QTRY_COMPARE_WITH_TIMEOUT(message.count(), 1, kPageTimeoutMs);
        QCOMPARE(message.first().first().toString(), QStringLiteral("after"));
    }

    // A local file or a data:, blob: or javascript: document never becomes the main frame, neither from a page nor
    // through a load of the client's, except the view's own bundles; a bundle page reads no other local file.
    void mainFrameLocalAndDataDocumentsRefused_data()
    {
        // `from` tells who starts the navigation: a page in the bundle folder, a local page
        // outside it that the client loaded, or the client itself through load(). `target` is the
        // kind of document it tries to open.
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("target");
        QTest::newRow("bundle page to a file elsewhere") << "bundle"
                                                         << "secret";
        QTest::newRow("bundle page to data:") << "bundle"
                                              << "data";
        QTest::newRow("bundle page to blob:") << "bundle"
                                              << "blob";
        QTest::newRow("loaded local page to another file") << "loaded"
                                                           << "secret";
        QTest::newRow("client load of data:") << "client"
                                              << "data";
        QTest::newRow("client load of javascript:") << "client"
                                                    << "javascript";
    }

    void mainFrameLocalAndDataDocumentsRefused()
    {
        QFETCH(QString, from);
        QFETCH(QString, target);
        const QString secret = m_dir.filePath(QStringLiteral("private/secret.html"));
        // The title "leaked" is the witness: each target document or script would set it, so its
        // absence shows that none of them ran in the main frame.
        writeFile(secret, "<!DOCTYPE html><html><head><title>leaked</title></head><body>secret</body></html>");
        const QString dataUrl = QStringLiteral("data:text/html,<title>leaked</title>");
        // A bundle page, or a local page the client loaded itself (as the simulated service's pages are).
        const QString html = from == QLatin1String("loaded")
                                 ? m_dir.filePath(QStringLiteral("pages/index.html"))
                                 : AppPaths::dynUpsDir() + QStringLiteral("/7/refuse/index.html");
        writeBridgePage(html);

        Host host;
        QVERIFY(loadAndWait(host.view, QUrl::fromLocalFile(html)));
        const QUrl bundle = host.view->url();
        // Cleared after the first page has loaded, so that a refusal found below belongs to this
        // row's attempt.
        KyLogCapture::clear();
        if (from == QLatin1String("client")) {
            host.view->load(target == QLatin1String("data")
                                ? QUrl(dataUrl)
                                : QUrl(QStringLiteral("javascript:document.title='leaked'")));
        } else if (target == QLatin1String("blob")) {
            // A blob address exists only within the page that created it, so the page has to build
            // it itself and cannot be handed one from here.
            host.view->page()->runJavaScript(QStringLiteral(
                "location.href = URL.createObjectURL(new Blob(['<title>leaked</title>'], {type: 'text/html'}));"));
        } else {
            const QString address =
                target == QLatin1String("secret") ? QUrl::fromLocalFile(secret).toString() : dataUrl;
            // jsonString turns the address into a quoted literal, so quotes or other special
            // characters in it cannot end the script's string early.
            host.view->page()->runJavaScript(QStringLiteral("location.href = %1;").arg(jsonString(address)));
        }
        // The log line is the positive sign that the refusal took place. The pause after it leaves
        // time for a document that was loaded all the same to replace the title or the address.
        QVERIFY(
            waitUntil([] { return KyLogCapture::lines().filter(QStringLiteral("refused main frame")).size() > 0; }));
        QTest::qWait(300);
        QVERIFY(host.view->title() != QLatin1String("leaked"));
        QCOMPARE(host.view->url(), bundle);
    }

    void bundlePageReadsNoOtherLocalFile()
    {
        const QString secret = m_dir.filePath(QStringLiteral("private/secret.txt"));
        writeFile(secret, "s3cret");
        const QString html = AppPaths::dynUpsDir() + QStringLiteral("/7/read/index.html");
        writeBridgePage(html);
        Host host;
        QVERIFY(loadAndWait(host.view, QUrl::fromLocalFile(html)));
        // Each way the request can end sets a title: a successful read, an error event, or an
        // exception from open() or send(). A refusal reads "blocked" whichever of the last two the
        // browser chooses, and a successful read would return "s3cret".
        const QString script = QStringLiteral("var x = new XMLHttpRequest();"
                                              "x.onload = function () { document.title = 'read:' + x.responseText; };"
                                              "x.onerror = function () { document.title = 'read:blocked'; };"
                                              "try { x.open('GET', %1); x.send(); }"
                                              " catch (e) { document.title = 'read:blocked'; }")
                                   .arg(jsonString(QUrl::fromLocalFile(secret).toString()));
        QCOMPARE(ask(host.view, script, QStringLiteral("read:")), QStringLiteral("blocked"));
    }

    // A page of an origin the client did not load gets no channel, and a call that slips through does nothing; the
    // client's next load of its own page has the bridge again.
    void foreignOriginGetsNoBridge()
    {
        Host host;
        QSignalSpy message(host.view, &KyWebView::sigOnMessage);
        QVERIFY(loadAndWait(host.view, page("hostile.html")));
        KyLogCapture::clear();
        // The same server under another name, so the content is identical and only the origin
        // differs.
        const QUrl foreign = m_http.url(QStringLiteral("localhost"), QStringLiteral("/hostile.html"));
        host.view->page()->runJavaScript(
            QStringLiteral("location.href = %1;").arg(jsonString(foreign.toString() + QStringLiteral("?steal=1"))));
        // Waits for either outcome, so a page that did reach the bridge is noticed at once instead
        // of after the whole timeout.
        QVERIFY(waitUntil([&host] {
            return host.view->title() == QLatin1String("nobridge") ||
                   host.view->title() == QLatin1String("bridge-called");
        }));
        QTest::qWait(500);
        QCOMPARE(message.count(), 0);
        // The page's PrintLog call would be logged with the "page> " mark. Together with the
        // message count this covers both calls the page attempts.
        QVERIFY(KyLogCapture::lines().filter(QStringLiteral("page> stolen")).isEmpty());
        QVERIFY(!host.view->servesBridge());
        QVERIFY(!host.view->page()->webChannel());

        // The title is "nobridge" at this point, so waiting for "ready" cannot be satisfied by the
        // old page.
        QVERIFY(loadAndWait(host.view, page("hostile.html")));
        QVERIFY(host.view->page()->webChannel());
        host.view->page()->runJavaScript(QStringLiteral("bridge.noticeCenter('own');"));
        // The spy has been counting since before the first load, so a total of 1 also confirms
        // that no message from the foreign page came in late.
        QTRY_COMPARE_WITH_TIMEOUT(message.count(), 1, kPageTimeoutMs);
    }

    // A page's log text stays one line of the client's log, marked as the page's.
    void pageLogStaysOneEscapedLine()
    {
        Host host;
        QVERIFY(loadAndWait(host.view, page("hostile.html")));
        KyLogCapture::clear();
        // The text passes two levels of escaping: C++ turns \\n into \n, which JavaScript then
        // reads as a real line break. The bridge thus receives control characters and a line
        // separator, not their spelled-out forms.
        host.view->page()->runJavaScript(
            QStringLiteral("bridge.PrintLog('a\\nFAKE [UI] forged\\r\\u001b[31m\\u2028end');"));
        QVERIFY(
            waitUntil([] { return !KyLogCapture::lines().filter(QStringLiteral("KyWebView::PrintLog")).isEmpty(); }));
        const QStringList lines = KyLogCapture::lines().filter(QStringLiteral("KyWebView::PrintLog"));
        // One call must give one log entry. Its end is compared with the escaped text, where the
        // break has become a backslash and an "n".
        QCOMPARE(lines.size(), 1);
        QVERIFY2(lines.first().endsWith(QStringLiteral("page> a\\nFAKE [UI] forged\\r\\u001b[31m\\u2028end")),
                 qPrintable(lines.first()));
        QVERIFY(!lines.first().contains(QLatin1Char('\n')));
    }

    void pageLogText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("line");
        QTest::newRow("plain") << "hello"
                               << "hello";
        QTest::newRow("line breaks") << "a\nb\r\nc"
                                     << "a\\nb\\r\\nc";
        // A backslash in the page's text is doubled, so a typed backslash followed by "n" stays
        // distinguishable from an actual line break, which gets a single backslash.
        QTest::newRow("backslash kept apart") << "a\\nb"
                                              << "a\\\\nb";
        QTest::newRow("escape and separators")
            << QString::fromUtf8("x\x1b[0m\u2028\u0085") << "x\\u001b[0m\\u2028\\u0085";
        QTest::newRow("tab") << "a\tb"
                             << "a\\tb";
        // The text is five characters over the limit. It is cut to the limit and followed by its
        // original length: with a limit of 100, a text of 105 would become 100 characters and
        // "...(105 characters)".
        QTest::newRow("long text cut")
            << QString(KyWebBridge::kMaxPageLogChars + 5, QLatin1Char('x'))
            << QString(KyWebBridge::kMaxPageLogChars, QLatin1Char('x')) +
                   QStringLiteral("...(%1 characters)").arg(KyWebBridge::kMaxPageLogChars + 5);
    }

    void pageLogText()
    {
        QFETCH(QString, text);
        QFETCH(QString, line);
        // The function is static and works on the text alone, so these rows need no view and no
        // page.
        QCOMPARE(KyWebBridge::pageLogText(text), line);
    }

    void loggedAddressesHideSecrets()
    {
        Host host;
        KyLogCapture::clear();
        QUrl url = page("plain.html");
        // Two sensitive parameters with a harmless one between them, to show that the masking
        // replaces just the values and leaves the names, the order and "h=host" readable.
        url.setQuery(QStringLiteral("securityKey=S3CR3T&h=host&token=T0KEN"));
        QVERIFY(loadAndWait(host.view, url, QStringLiteral("plain")));
        const QStringList lines = KyLogCapture::lines();
        // Makes sure the load was logged at all. Without this, the two checks for absent secrets
        // would also pass on an empty log.
        QVERIFY(!lines.filter(QStringLiteral("KyWebView::load url = ")).isEmpty());
        QVERIFY(!lines.filter(QStringLiteral("securityKey=***&h=host&token=***")).isEmpty());
        QVERIFY(lines.filter(QStringLiteral("S3CR3T")).isEmpty());
        QVERIFY(lines.filter(QStringLiteral("T0KEN")).isEmpty());
    }

    void ctrlWheelNeverZooms()
    {
        Host host;
        QVERIFY(loadAndWait(host.view, page("tall.html"), QStringLiteral("tall")));
        // The page is drawn and receives its input in a child widget that QWebEngineView exposes
        // as its focus proxy. Events sent to the view itself would not reach the page.
        QWidget *surface = host.view->focusProxy();
        QVERIFY(surface);
        const QPointF centre(surface->width() / 2.0, surface->height() / 2.0);
        // One notch downwards: an angle delta of -120 in the middle of the surface. The modifiers
        // are the only difference between the two turns, so a different result can only come from
        // the Ctrl key.
        const auto wheel = [&](Qt::KeyboardModifiers modifiers) {
            QWheelEvent event(centre, surface->mapToGlobal(centre.toPoint()), QPoint(), QPoint(0, -120), Qt::NoButton,
                              modifiers, Qt::NoScrollPhase, false);
            QApplication::sendEvent(surface, &event);
        };
        wheel(Qt::ControlModifier);
        // The browser handles wheel input asynchronously, so the zoom factor is read only after it
        // has had time to change.
        QTest::qWait(500);
        QCOMPARE(host.view->zoomFactor(), 1.0);
        // A plain wheel still reaches the page.
        wheel(Qt::NoModifier);
        // Shows that the wheel events of this test do arrive. Without it, the unchanged zoom
        // factor could simply mean that the page received nothing.
        QTRY_VERIFY_WITH_TIMEOUT(host.view->page()->scrollPosition().y() > 0, kPageTimeoutMs);
        QCOMPARE(host.view->zoomFactor(), 1.0);
    }

    // A right click in the page opens the browser tools only once web-view debugging is on.
    void contextMenuOnlyOnceDebuggingIsOn()
    {
        Host host;
        QVERIFY(loadAndWait(host.view, page("plain.html"), QStringLiteral("plain")));
        QWidget *surface = host.view->focusProxy();
        QVERIFY(surface);
        const QPoint centre = surface->rect().center();
        KyLogCapture::clear();
        QTest::mouseClick(surface, Qt::RightButton, Qt::NoModifier, centre);
        // Waits for the log line that reports the switch as 0. It shows that the right click was
        // handled, so the missing popup is a decision and not a click that got lost.
        QVERIFY(waitUntil(
            [] { return !KyLogCapture::lines().filter(QStringLiteral("isWebViewDebuggingEnabled = 0")).isEmpty(); }));
        QTest::qWait(100);
        QVERIFY(!QApplication::activePopupWidget());

        // The switch is process-wide and stays on after this test, which is one reason for its
        // place near the end. The view already exists, so the switch must take effect without a
        // new view or a reload.
        AppPaths::enableWebViewDebugging();
        QTest::mouseClick(surface, Qt::RightButton, Qt::NoModifier, centre);
        QVERIFY(waitUntil([] { return qobject_cast<QMenu *>(QApplication::activePopupWidget()) != nullptr; }));
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        QStringList texts;
        for (QAction *action : menu->actions())
            texts << action->text();
        // The comparison covers the texts and their order, so adding, renaming or moving an entry
        // means changing this list.
        QCOMPARE(texts, (QStringList{"浏览器打开", "刷新", "Open Dev Tool", "Close Dev Tool"}));
        // The popup is closed before the host goes out of scope, so that no open menu is left to
        // take the input of a later test.
        menu->close();
    }

    // Last: a view leaves a proxy that start-up applied from the user's settings in place.
    void applicationProxyStaysInPlace_data()
    {
        // The two ports differ so that the result tells which proxy is in force: 3999 comes from
        // the environment, 3128 from the application's own setting.
        QTest::addColumn<bool>("userProxy");
        QTest::addColumn<int>("expectedPort");
        QTest::newRow("no proxy of the user: the system's") << false << 3999;
        QTest::newRow("the user's proxy") << true << 3128;
    }

    void applicationProxyStaysInPlace()
    {
        QFETCH(bool, userProxy);
        QFETCH(int, expectedPort);
        // Qt reads the system's proxy from this variable on platforms that have no other source
        // for it. It is set before the view is created, because the creation is what may switch to
        // the system's proxy.
        qputenv("http_proxy", "http://127.0.0.1:3999");
        QNetworkProxy::setApplicationProxy(
            userProxy ? QNetworkProxy(QNetworkProxy::HttpProxy, QStringLiteral("127.0.0.1"), 3128)
                      : QNetworkProxy(QNetworkProxy::NoProxy));
        {
            // Creating the view is the step under test. With no user proxy, the lookup below must
            // give the system's port 3999; with one, the view must leave 3128 in place.
            KyWebView view;
            const QList<QNetworkProxy> proxies =
                QNetworkProxyFactory::proxyForQuery(QNetworkProxyQuery(QUrl(QStringLiteral("http://svc.example/"))));
            // value(0) gives a default proxy for an empty list, and its port matches neither
            // expected number, so the row fails without reading past the end.
            QCOMPARE(proxies.value(0).port(), quint16(expectedPort));
        }
        // Both the application proxy and the variable are process-wide. They are put back after
        // the view is gone, so that the next row starts from a clean state.
        QNetworkProxy::setApplicationProxy(QNetworkProxy(QNetworkProxy::NoProxy));
        qunsetenv("http_proxy");
    }
};

KY_TEST_MAIN(TestKyWebView)
#include "tst_kywebview.moc"
