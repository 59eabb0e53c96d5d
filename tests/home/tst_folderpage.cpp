// The cloud folder page in real QtWebEngine: the addresses it builds and loads (requested from a loopback server
// standing in for the configured address), its reloads on cloud-configuration notices, the load-result rule with
// the network state, the callbacks other pages address to it and the file window.

#include "folderpage.h"
#include "homeh5kit.h"
#include "kynetworkdetector.h"
#include "kytest.h"
#include "kywebenginepage.h"
#include "kywebview.h"
#include "webloadfailview.h"

#include <QTemporaryDir>
#include <QUrlQuery>

using namespace HomeH5Kit;

Q_CONSTRUCTOR_FUNCTION(registerSchemes)

namespace {
// The folder address as the page builds it from "/cloud?locale=zh-CN" with the interface language "en_US".
const QString kFolder = QStringLiteral("/cloud?locale=en_US");
} // namespace

class TestFolderPage : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    FixtureServer m_server;
    PyxaSim::IPyxaSimControl *m_control = nullptr;

    // The page, shown in a window of the test, as the home window's stack holds it.
    struct Shown
    {
        QWidget window;
        FolderPage *page = nullptr;

        Shown()
        {
            window.resize(600, 400);
            page = new FolderPage(QStringLiteral("http://127.0.0.1/cloud?locale=zh-CN"), &window);
            page->setGeometry(0, 0, 600, 400);
            window.show();
        }
    };

    bool setOnline(bool online)
    {
        const auto report = [this](bool connected) {
            return m_control->post(
                [connected](PyxaSDK::IPyxaSDKCallbacks &cb) { cb.onNetworkStateChanged(connected, "127.0.0.1"); });
        };
        // The adaptor drops the first disconnect it hears of, so two are sent.
        if (!report(online) || (!online && !report(online)))
            return false;
        return waitUntil([online] { return KyNetworkDetector::getInstance()->isOnline() == online; }, 10000);
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        QVERIFY(m_server.listen(QHostAddress::LocalHost));
        m_control = start(m_dir.filePath(QStringLiteral("logs")), m_server);
        QVERIFY(m_control);
    }

    void cleanupTestCase() { stop(); }

    void init()
    {
        cloudConfigSends({{QStringLiteral("showContact"), QStringLiteral("true")}, {QStringLiteral("ck"), QString()}});
        m_server.requests.clear();
        KyLogCapture::clear();
    }

    // The address carries its items in a fixed order; the public share follows capability 15 or 16, the contact
    // tab the cloud configuration and the application name decides on the customisation item.
    void openFolderBuildsTheAddress_data()
    {
        QTest::addColumn<QList<int>>("capabilities");
        QTest::addColumn<QString>("showContact");
        QTest::addColumn<QString>("appName");
        QTest::addColumn<bool>("sortByCleanTime");
        QTest::addColumn<QString>("expected");
        QTest::newRow("capability 15, sorted")
            << QList<int>{1, 15} << "true"
            << "" << true << kFolder + "&hidePublicShare=false&customizedkey=talvix&sort=cleanTime";
        QTest::newRow("capability 16, contacts hidden")
            << QList<int>{16} << "false"
            << "" << false << kFolder + "&hidePublicShare=false&customizedkey=talvix&hideContact=true";
        QTest::newRow("neither, the service's own name")
            << QList<int>{1, 2} << "true"
            << "vantor" << true << kFolder + "&hidePublicShare=true&sort=cleanTime";
        QTest::newRow("neither, no contact switch")
            << QList<int>{1} << ""
            << "vododorir" << false << kFolder + "&hidePublicShare=true&hideContact=true";
    }

    void openFolderBuildsTheAddress()
    {
        QFETCH(QList<int>, capabilities);
        QFETCH(QString, showContact);
        QFETCH(QString, appName);
        QFETCH(bool, sortByCleanTime);
        QFETCH(QString, expected);
        QVERIFY(serviceSupports(m_control, m_server, capabilities));
        cloudConfigSends({{QStringLiteral("showContact"), showContact}, {QStringLiteral("ck"), appName}});

        Shown shown;
        // Registration is answered at once, before the view exists: nothing loads until openFolder.
        QTest::qWait(200);
        QCOMPARE(m_server.requests, QStringList());
        QSignalSpy finished(shown.page, &FolderPage::sigLoadFinished);
        shown.page->openFolder(sortByCleanTime);
        QCOMPARE(m_server.waitForRequest(1), expected);
        QCOMPARE(shown.page->pageUrl(), m_server.address(expected));
        QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 1, kPageTimeoutMs);
        QVERIFY(shown.page->webView()->isVisible());
        QVERIFY(serviceSupports(m_control, m_server, {}));
    }

    // Every later notice of the contact switch reloads the folder, without the clean-time sort.
    void contactSwitchReloadsWithoutSort()
    {
        Shown shown;
        shown.page->openFolder(true);
        QVERIFY(m_server.waitForRequest(1).endsWith(QLatin1String("&sort=cleanTime")));
        cloudConfigSends({{QStringLiteral("showContact"), QStringLiteral("false")}});
        QCOMPARE(m_server.waitForRequest(2), kFolder + "&hidePublicShare=false&customizedkey=talvix&hideContact=true");
        cloudConfigSends({{QStringLiteral("showContact"), QStringLiteral("true")}});
        QCOMPARE(m_server.waitForRequest(3), kFolder + "&hidePublicShare=false&customizedkey=talvix");
    }

    // A failed load of a folder-building page is the page's own while online (the view stays); offline it hides
    // the view and the failure view's refresh loads the stored address again.
    void failedBuildPageFollowsTheNetwork_data()
    {
        QTest::addColumn<bool>("online");
        QTest::newRow("online") << true;
        QTest::newRow("offline") << false;
    }

    void failedBuildPageFollowsTheNetwork()
    {
        QFETCH(bool, online);
        Shown shown;
        shown.page->openFolder(false);
        // The folder page's own load ends before the failing one starts, so its result is not counted below.
        QSignalSpy folderLoaded(shown.page->webView(), &KyWebView::sigLoadFinished);
        QVERIFY(waitForTitle(shown.page->webView(), QStringLiteral("page:/cloud")));
        QTRY_VERIFY_WITH_TIMEOUT(!folderLoaded.isEmpty(), kPageTimeoutMs);
        QVERIFY(setOnline(online));
        QSignalSpy finished(shown.page->webView(), &KyWebView::sigLoadFinished);
        QSignalSpy shownSignal(shown.page, &FolderPage::sigLoadFinished);
        shown.page->webView()->load(QUrl(m_server.address(QStringLiteral("/fail/buildMyFolder?x=1"))));
        QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 1, kPageTimeoutMs);
        QCOMPARE(finished.first().first().toBool(), false);
        QCOMPARE(shown.page->webView()->isVisible(), online);
        QCOMPARE(shownSignal.count(), online ? 1 : 0);
        QVERIFY(!KyLogCapture::lines().filter(QStringLiteral("FolderPage loadFinished isOk=0, url=")).isEmpty());
        if (!online) {
            auto *failView = shown.window.findChild<WebLoadFailView *>();
            QVERIFY(failView && failView->isVisible());
            const int before = m_server.requests.size();
            const QString stored = m_server.requests.first();
            emit shown.page->webView()->sigLoadFailedRefresh();
            QCOMPARE(m_server.waitForRequest(before + 1), stored);
        }
        QVERIFY(setOnline(true));
    }

    // "vantor://noticeparent" from a page of another view: only a function name of a notice for the folder page
    // runs, as a call of that function in the folder page.
    void noticeParentRunsOnlyNamedFunctions_data()
    {
        QTest::addColumn<QString>("callback");
        QTest::addColumn<QString>("fromPage");
        QTest::addColumn<int>("refreshCalls");
        QTest::newRow("function") << "refresh"
                                  << "folder" << 1;
        QTest::newRow("function call") << "refresh()"
                                       << "folder" << 1;
        QTest::newRow("another page's notice") << "refresh"
                                               << "contact" << 0;
        QTest::newRow("script") << "alert(1);x"
                                << "folder" << 0;
        QTest::newRow("script with a call") << "refresh();refresh"
                                            << "folder" << 0;
        QTest::newRow("no callback") << ""
                                     << "folder" << 0;
    }

    void noticeParentRunsOnlyNamedFunctions()
    {
        QFETCH(QString, callback);
        QFETCH(QString, fromPage);
        QFETCH(int, refreshCalls);
        Shown shown;
        shown.page->openFolder(false);
        QVERIFY(waitForTitle(shown.page->webView(), QStringLiteral("page:/cloud")));
        QVERIFY(waitUntil([&shown] { return evaluate(shown.page->webView(), "typeof window.refresh") == "function"; }));

        QWidget other;
        auto *view = new KyWebView(&other);
        other.resize(300, 200);
        other.show();
        view->load(QUrl(m_server.address(QStringLiteral("/other"))));
        QVERIFY(waitForTitle(view, QStringLiteral("page:/other")));
        QSignalSpy notices(H5Manager::getInstance(), &H5Manager::sigNoticeParentCallback);
        QUrl address(QStringLiteral("vantor://noticeparent"));
        QUrlQuery query;
        query.addQueryItem(QStringLiteral("callback"), QString::fromLatin1(QUrl::toPercentEncoding(callback)));
        query.addQueryItem(QStringLiteral("fromPage"), fromPage);
        address.setQuery(query);
        // Percent-encoded, the address holds no quote.
        view->page()->runJavaScript(
            QStringLiteral("window.location.href = '%1';").arg(address.toString(QUrl::FullyEncoded)));
        QTRY_COMPARE_WITH_TIMEOUT(notices.count(), 1, kPageTimeoutMs);
        QCOMPARE(notices.first().at(1).toString(), callback);
        // A call that runs is answered before this round trip through the same page.
        QCOMPARE(evaluate(shown.page->webView(), QStringLiteral("window.refreshCalls")).toInt(), refreshCalls);
        QVERIFY(!KyLogCapture::lines()
                     .filter(QStringLiteral("FolderPage::onNoticeParentCallback,noticeParent: url:"))
                     .isEmpty());
    }

    // The file window takes web addresses only; it is a window of its own. The page named the address, so the page
    // it shows never gets the bridge, and an address off the service's hosts is not loaded at all.
    void fileWindowLoadsOnlyWebAddresses()
    {
        Shown shown;
        QVERIFY(!shown.page->fileView()->parentWidget());
        shown.page->openUrl(QStringLiteral("file:///etc/passwd"));
        shown.page->openUrl(QStringLiteral("javascript:alert(1)"));
        QVERIFY(!shown.page->fileView()->isVisible());
        QTest::qWait(200);
        QVERIFY(shown.page->fileView()->url().isEmpty());
        QCOMPARE(KyLogCapture::lines().filter(QStringLiteral("FolderPage::openUrl refused")).size(), 2);

        shown.page->openUrl(m_server.address(QStringLiteral("/file/report.pdf")));
        QVERIFY(shown.page->fileView()->isVisible());
        QVERIFY(shown.page->fileView()->isWindow());
        QCOMPARE(m_server.waitForRequest(1), QStringLiteral("/file/report.pdf"));
        KyWebView *view = shown.page->fileView();
        QVERIFY(waitForTitle(view, QStringLiteral("page:/file/report.pdf")));
        QVERIFY(!view->isBridgePage(view->url()));
        QVERIFY(!view->servesBridge());
        QVERIFY(!view->page()->webChannel());
        QCOMPARE(evaluate(view, QStringLiteral("typeof window.bridge")).toString(), QStringLiteral("undefined"));

        // The same server under a name that is no service host.
        const QUrl foreign(QStringLiteral("http://localhost:%1/file/other.pdf").arg(m_server.serverPort()));
        shown.page->openUrl(foreign.toString());
        QVERIFY(!view->isBridgePage(foreign));
        QTest::qWait(300);
        QCOMPARE(m_server.requests.size(), 1);
        QCOMPARE(view->url(), QUrl(m_server.address(QStringLiteral("/file/report.pdf"))));
        QVERIFY(!KyLogCapture::lines().filter(QStringLiteral("KyWebView::loadRequested refused")).isEmpty());
    }
};

KY_TEST_MAIN(TestFolderPage)
#include "tst_folderpage.moc"
