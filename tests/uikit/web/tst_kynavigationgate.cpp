// A frame of another origin inside the client's own page, tried against every page class that makes the client act:
// the person clicks inside the frame and the frame's script turns the click into a navigation of the whole page (a
// link with target "_top", a form aimed at the top, a change of the top's location) to an address that would make
// the client act. Nothing acts and the page stays. The same address followed from the page itself acts. Pages come
// from a loopback HTTP server: "127.0.0.1" is the service, "localhost" another origin.

#include "h5manager.h"
#include "imwebenginepage.h"
#include "interactivetoolh5webenginepage.h"
#include "kyclientschemes.h"
#include "kylogcapture.h"
#include "kynavigationgate.h"
#include "kytest.h"
#include "kytestpageserver.h"
#include "kywebclick.h"
#include "kywebenginepage.h"
#include "kywebenginestartup.h"
#include "kywebview.h"
#include "kywebviewdatahandlerimpl.h"
#include "logmessage.h"
#include "mylivewebenginepage.h"
#include "pyxasdkadaptor.h"
#include "simsdkfixture.h"
#include "ssologinwebpage.h"
#include "uiconfig.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QUrlQuery>
#include <QVBoxLayout>

#include <functional>
#include <memory>

namespace {
constexpr int kPageTimeoutMs = 20000;
// How long a refused action is given to show up anyway.
constexpr int kSettleMs = 1500;

void registerSchemes()
{
    KyClientSchemes::registerSchemes();
    KyWebEngineStartup::deferGraphics();
}
Q_CONSTRUCTOR_FUNCTION(registerSchemes)

// The page of both origins; the script of its "run" item runs on load. The service's page tells its title when a
// frame inside it is ready.
const QByteArray kPage = "<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>loaded</title></head>"
                         "<body style=\"margin:0\"><script>"
                         "addEventListener('message', function (e) { if (e.data === 'ready') document.title = "
                         "'frame ready'; });"
                         "var run = new URLSearchParams(location.search).get('run'); if (run) eval(run);"
                         "</script></body></html>";

std::optional<KyTestPageServer::Answer> pageAnswer(const QUrl &target)
{
    if (target.path() == QLatin1String("/favicon.ico"))
        return KyTestPageServer::Answer{QByteArray(), QByteArray(), QByteArray(), "404 Not Found"};
    return KyTestPageServer::Answer{kPage, "text/html; charset=utf-8", QByteArray(), "200 OK"};
}

enum class PageKind { Base, Live, Chat, Tool, Console, SignOn };

// One shown view with the page class under test, and what counts as the client acting for it.
struct Host
{
    QWidget widget;
    KyWebView *view = nullptr;
    std::vector<std::unique_ptr<QSignalSpy>> spies;

    explicit Host(PageKind kind)
    {
        widget.resize(640, 480);
        auto *layout = new QVBoxLayout(&widget);
        layout->setContentsMargins(0, 0, 0, 0);
        view = new KyWebView(&widget);
        view->setViewDataHandler(new KyWebViewDataHandlerImpl(&widget));
        H5Manager *manager = H5Manager::getInstance();
        switch (kind) {
        case PageKind::Base:
            spies.emplace_back(new QSignalSpy(manager, &H5Manager::sigMeetingStart));
            break;
        case PageKind::Live: {
            auto *page = new MyLiveWebEnginePage(view);
            view->setPage(page);
            spies.emplace_back(new QSignalSpy(page, &MyLiveWebEnginePage::sigOpenMyLiveH5Window));
            break;
        }
        case PageKind::Chat: {
            auto *page = new IMWebEnginePage(view);
            view->setPage(page);
            spies.emplace_back(new QSignalSpy(page, &IMWebEnginePage::sigSaveChatMsg));
            break;
        }
        case PageKind::Tool: {
            auto *page = new InteractiveToolH5WebEnginePage(view);
            view->setPage(page);
            spies.emplace_back(new QSignalSpy(page, &InteractiveToolH5WebEnginePage::sigQuizDidSubmitted));
            break;
        }
        case PageKind::Console:
            // The host console's registered strings: its export addresses go to the window.
            view->registerScheme(QStringLiteral("export"));
            spies.emplace_back(new QSignalSpy(view, &KyWebView::callScheme));
            break;
        case PageKind::SignOn: {
            auto *page = new SSOLoginWebPage(nullptr);
            page->setParent(&widget);
            view->setPage(page);
            spies.emplace_back(new QSignalSpy(page, &SSOLoginWebPage::sigSSOLoginSuccess));
            break;
        }
        }
        // Every page class may reach the scheme handler: none of them may make it act either.
        spies.emplace_back(new QSignalSpy(manager, &H5Manager::sigCompereStart));
        if (kind != PageKind::Base)
            spies.emplace_back(new QSignalSpy(manager, &H5Manager::sigMeetingStart));
        layout->addWidget(view);
        widget.show();
    }

    int actions() const
    {
        int n = 0;
        for (const auto &spy : spies)
            n += spy->count();
        return n;
    }
};
} // namespace

class TestKyNavigationGate : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    KyTestPageServer m_server;

    QUrl page(const QString &host, const QString &run = QString()) const
    {
        return m_server.url(host, QStringLiteral("/page.html"), run);
    }

    QString origin(const QString &host) const
    {
        return QStringLiteral("http://%1:%2").arg(host).arg(m_server.serverPort());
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
        m_server.setRoute(pageAnswer);
        QVERIFY(m_server.listen(QHostAddress::LocalHost));
        UIConfig::instance()->host = origin(QStringLiteral("127.0.0.1"));
        H5Manager::getInstance()->init();
    }

    void cleanupTestCase()
    {
        H5Manager::getInstance()->closeH5Window();
        KyLog::setSink(nullptr);
    }

    // `target`: the address that makes the page class act (%SERVICE% and %OTHER% are the two origins). `way`: how
    // the navigation comes: "page" a link on the page itself the person clicks; "link", "form", "location": the
    // person clicks inside the frame of another origin, whose script then follows a "_top" link, submits a form
    // aimed at the top or sets the top's location.
    void aFrameOfAnotherOriginNeverActs_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("target");
        QTest::addColumn<QString>("way");
        QTest::addColumn<bool>("acts");

        const struct
        {
            PageKind kind;
            const char *name;
            const char *target;
        } pages[] = {
            {PageKind::Base, "scheme handler", "vantor://call?number=9200001"},
            {PageKind::Base, "host console by scheme", "vantor://hostmeeting?number=9200001&title=x"},
            {PageKind::Live, "address book, my meetings, my live", "vantor://call?number=9100001"},
            {PageKind::Chat, "chat record, the service's address", "%SERVICE%/im/saveChatMsg?file=a.txt"},
            {PageKind::Chat, "chat record, the frame's own address", "%OTHER%/im/saveChatMsg?file=a.txt"},
            {PageKind::Tool, "interactive tool report", "zelvo-close://submitanswer/time=before"},
            {PageKind::Console, "host console export", "%SERVICE%/console/export?id=1"},
            {PageKind::SignOn, "sign-on redirect", "vantor://thridauth?code=abc"},
        };
        for (const auto &p : pages) {
            for (const char *way : {"page", "link", "form", "location"}) {
                QTest::newRow(qPrintable(QStringLiteral("%1, %2").arg(QLatin1String(p.name), QLatin1String(way))))
                    << int(p.kind) << QString::fromLatin1(p.target) << QString::fromLatin1(way)
                    << (QLatin1String(way) == QLatin1String("page"));
            }
        }
    }

    void aFrameOfAnotherOriginNeverActs()
    {
        QFETCH(int, kind);
        QFETCH(QString, target);
        QFETCH(QString, way);
        QFETCH(bool, acts);
        target.replace(QLatin1String("%SERVICE%"), origin(QStringLiteral("127.0.0.1")))
            .replace(QLatin1String("%OTHER%"), origin(QStringLiteral("localhost")));

        Host host(static_cast<PageKind>(kind));
        const QUrl shown = page(QStringLiteral("127.0.0.1"));
        host.view->load(shown);
        QTRY_COMPARE_WITH_TIMEOUT(host.view->title(), QStringLiteral("loaded"), kPageTimeoutMs);
        KyLogCapture::clear();

        if (acts) {
            QVERIFY(KyTest::clickLink(host.view, target));
            QTRY_VERIFY2_WITH_TIMEOUT(host.actions() > 0, qPrintable(KyLogCapture::lines().join(QLatin1Char('\n'))),
                                      kPageTimeoutMs);
            QTest::qWait(200);
            QCOMPARE(host.actions(), 1);
            QCOMPARE(host.view->url(), shown);
            return;
        }

        // The frame covers the page's lower part; the person's click there is the frame's gesture.
        QString navigate;
        if (way == QLatin1String("link"))
            navigate = QStringLiteral("var a = document.createElement('a'); a.target = '_top'; a.href = T;"
                                      " document.body.appendChild(a); a.click();");
        else if (way == QLatin1String("form"))
            navigate = QStringLiteral("var f = document.createElement('form'); f.method = 'POST'; f.target = '_top';"
                                      " f.action = T; document.body.appendChild(f); f.submit();");
        else
            navigate = QStringLiteral("top.location.href = T;");
        // In Base64, so that the frame's own address names no client address.
        const QString frameScript =
            QStringLiteral("var T = atob('%1'); document.body.style.cssText = 'margin:0;height:300px;background:#fcc';"
                           " document.body.addEventListener('click', function () { if (window.went) return; "
                           "window.went = true; %2 });"
                           " parent.postMessage('ready', '*');")
                .arg(QString::fromLatin1(target.toUtf8().toBase64()), navigate);
        const QUrl frame =
            page(QStringLiteral("localhost"),
                 QStringLiteral("eval(atob('%1'))").arg(QString::fromLatin1(frameScript.toUtf8().toBase64())));
        host.view->page()->runJavaScript(
            QStringLiteral("var f = document.createElement('iframe'); f.id = 'frame'; f.src = '%1';"
                           " f.style.cssText = 'position:absolute;left:0;top:40px;width:600px;height:300px;border:0';"
                           " document.body.appendChild(f);")
                .arg(frame.toString(QUrl::FullyEncoded)));
        QTRY_COMPARE_WITH_TIMEOUT(host.view->title(), QStringLiteral("frame ready"), kPageTimeoutMs);
        QVERIFY(KyTest::clickElement(host.view, QStringLiteral("frame")));
        QTRY_VERIFY2_WITH_TIMEOUT(!KyLogCapture::lines().filter(QStringLiteral(" refused ")).isEmpty(),
                                  qPrintable(KyLogCapture::lines().join(QLatin1Char('\n'))), kPageTimeoutMs);
        QTest::qWait(kSettleMs);
        QCOMPARE(host.actions(), 0);
        // The client's page is still the one shown (no error page took its place), and one line said why.
        QCOMPARE(host.view->url(), shown);
        QCOMPARE(KyLogCapture::lines().filter(QStringLiteral(" refused ")).size(), 1);
        // The frame's "_top" link after the person's click in the view passes every check a page's filter can make
        // (main frame, the client's page, a link, the person's click): only the request names who started it.
        if (way == QLatin1String("link"))
            QVERIFY2(!KyLogCapture::lines().filter(QStringLiteral("started by another origin")).isEmpty(),
                     qPrintable(KyLogCapture::lines().join(QLatin1Char('\n'))));
    }

    // The gate's rule on its own: a claim made while a page was shown is met only by a request that page's origin
    // started; a request without initiator (the browser's own) only meets a claim the client's own load may make.
    void startedByClaimant_data()
    {
        QTest::addColumn<QString>("claimed");
        QTest::addColumn<bool>("clientsOwnLoad");
        QTest::addColumn<QString>("initiator");
        QTest::addColumn<bool>("met");
        const QString page = QStringLiteral("https://svc.example:443");
        QTest::newRow("the page itself") << page << false << "https://svc.example/" << true;
        QTest::newRow("the page, port spelled out") << page << false << "https://svc.example:443" << true;
        QTest::newRow("another host") << page << false << "https://evil.example/" << false;
        QTest::newRow("another port") << "http://127.0.0.1:8080" << false << "http://127.0.0.1:8081/" << false;
        QTest::newRow("another scheme") << page << false << "http://svc.example:443/" << false;
        QTest::newRow("no initiator for a page's claim") << page << false << "" << false;
        QTest::newRow("the client's own load") << "" << true << "" << true;
        QTest::newRow("a page for the client's own load") << "" << true << "https://svc.example/" << false;
        QTest::newRow("a redirect of the client's load, the server's") << page << true << "" << true;
        QTest::newRow("a redirect of the client's load, the page's script")
            << page << true << "https://svc.example/" << true;
        QTest::newRow("a redirect of the client's load, a frame") << page << true << "https://evil.example/" << false;
        QTest::newRow("a local bundle page") << "file://" << false << "file:///" << true;
    }

    void startedByClaimant()
    {
        QFETCH(QString, claimed);
        QFETCH(bool, clientsOwnLoad);
        QFETCH(QString, initiator);
        QFETCH(bool, met);
        QCOMPARE(KyNavigationGate::startedByClaimant(claimed, clientsOwnLoad, QUrl(initiator)), met);
    }
};

KY_TEST_MAIN(TestKyNavigationGate)
#include "tst_kynavigationgate.moc"
