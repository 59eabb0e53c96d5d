// The address book page in real QtWebEngine: the address it prepares and loads (requested from a loopback server
// standing in for the configured address), its bundle, the load-result rule with the failure view's refresh, and
// the links of the page turned into calls and hosted meetings through the real page object.

#include "addressbookpage.h"
#include "homeh5kit.h"
#include "kytest.h"
#include "kywebclick.h"
#include "kywebview.h"
#include "webloadfailview.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

using namespace HomeH5Kit;

// One loopback server and one signed-in SDK session, set up by initTestCase, serve every test,
// while each test builds its own page in a fresh window. The server's request list shows which
// address was really asked for; signals, view visibility and captured log lines show what the page
// made of it. init empties the requests and the log before each data row, so counts start from
// zero. Scheme registration hangs on static initialisation because that runs before main.
Q_CONSTRUCTOR_FUNCTION(registerSchemes)

namespace {
// The configured "/contacts?locale=zh-CN&a=1" with the interface language "en_US".
const QString kContacts = QStringLiteral("/contacts?locale=en_US&a=1");

// Creates the parent folders first, since QFile::open makes a file but not its directories. An
// existing file is replaced whole.
void writeFile(const QString &path, const QByteArray &content)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(content);
}
} // namespace

class TestAddressBookPage : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    FixtureServer m_server;
    PyxaSim::IPyxaSimControl *m_control = nullptr;

    // A page in a window of its own. The window is the page's parent and deletes it, so a test
    // only lets this object go out of scope.
    struct Shown
    {
        QWidget window;
        AddressBookPage *page = nullptr;

        explicit Shown(const QString &url = QString())
        {
            window.resize(600, 400);
            page = new AddressBookPage(url, &window);
            page->setGeometry(0, 0, 600, 400);
            // Shown last: a child added to a window that is already visible stays hidden until
            // shown itself, and isVisible() is true only while the ancestors are shown too.
            window.show();
        }
    };

private slots:
    // The server must listen before start, because start writes the server's port into the
    // configured addresses.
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
        // The configuration presenter is a singleton, so the "ck" of the previous row would
        // otherwise carry over. With an empty value the prepared address ends in
        // "customizedkey=talvix".
        cloudConfigSends({{QStringLiteral("ck"), QString()}});
        m_server.requests.clear();
        KyLogCapture::clear();
    }

    // `expected` is the request target as the server records it. An empty name falls back to
    // "talvix"; "vantor" and "vododorir" add no item.
    void reloadPreparesTheAddress_data()
    {
        QTest::addColumn<QString>("appName");
        QTest::addColumn<QString>("expected");
        QTest::newRow("other name") << "acme" << kContacts + "&customizedkey=acme";
        QTest::newRow("default name") << "" << kContacts + "&customizedkey=talvix";
        QTest::newRow("vantor") << "vantor" << kContacts;
        QTest::newRow("vododorir") << "vododorir" << kContacts;
    }

    // Nothing loads before reload; reload takes the configured address, with the interface language and the
    // customisation item once per preparation.
    void reloadPreparesTheAddress()
    {
        QFETCH(QString, appName);
        QFETCH(QString, expected);
        // Sent before the page exists, because the address given to the constructor is already
        // prepared with it.
        cloudConfigSends({{QStringLiteral("ck"), appName}});
        // A path other than the configured one, so that a request for "/contacts" proves where
        // reload took its address from.
        Shown shown(m_server.address(QStringLiteral("/other?locale=zh-CN")));
        // Cutting kContacts off `expected` leaves the customisation suffix: for "acme" the page
        // holds "/other?locale=en_US&customizedkey=acme".
        QCOMPARE(shown.page->pageUrl(),
                 m_server.address(QStringLiteral("/other?locale=en_US")) + expected.mid(kContacts.size()));
        // No signal tells that nothing was loaded, so a stray request gets a fixed time to arrive.
        QTest::qWait(200);
        QCOMPARE(m_server.requests, QStringList());
        QSignalSpy finished(shown.page, &AddressBookPage::sigLoadFinished);
        shown.page->reload();
        QCOMPARE(m_server.waitForRequest(1), expected);
        shown.page->reload();
        QCOMPARE(m_server.waitForRequest(2), expected);
        // The second reload may replace the first load before it finishes, so one finished load is
        // enough.
        QTRY_VERIFY_WITH_TIMEOUT(finished.count() >= 1, kPageTimeoutMs);
        QVERIFY(shown.page->webView()->isVisible());
    }

    // With a bundle of type 7 the page opens its "contact" entry with the query and fragment carried over.
    void bundleOpensTheContactEntry()
    {
        const QString package = AppPaths::dynUpsDir() + QStringLiteral("/7");
        writeFile(package + QStringLiteral("/package.json"),
                  "{\"platform\":\"win-qt\",\"version\":\"1.0.0\",\"forceUpdate\":false,"
                  "\"entry\":{\"contact\":\"contact/index.html\"}}");
        writeFile(package + QStringLiteral("/contact/index.html"),
                  "<!DOCTYPE html><html><head><title>bundle contact</title></head><body>contact</body></html>");
        Shown shown;
        shown.page->reload();
        // This title exists only in the bundle's file; the server's pages have titles starting
        // with "page:".
        QVERIFY(waitForTitle(shown.page->webView(), QStringLiteral("bundle contact")));
        // The canonical path has symbolic links resolved, as the address the view reports has.
        const QString local = QUrl::fromLocalFile(QDir(package).canonicalPath()).toString();
        QCOMPARE(shown.page->webView()->url().toString(),
                 local + QStringLiteral("/contact/index.html?locale=en_US&a=1&customizedkey=talvix"));
        QCOMPARE(m_server.requests, QStringList());
        // Left behind, the bundle would send later reloads to the local file instead of the
        // server.
        QVERIFY(QDir(package).removeRecursively());
    }

    // A first failed load hides the view; the failure view's refresh asks for the stored address again. After a
    // handled link, a failed load keeps the view shown.
    void failedLoadHidesUntilAnActionWasHandled()
    {
        Shown shown(m_server.address(QStringLiteral("/fail?locale=zh-CN")));
        QSignalSpy viewFinished(shown.page->webView(), &KyWebView::sigLoadFinished);
        QSignalSpy finished(shown.page, &AddressBookPage::sigLoadFinished);
        // Loaded directly, as reload would switch to the configured address, which does not fail.
        shown.page->webView()->load(QUrl(shown.page->pageUrl()));
        QTRY_COMPARE_WITH_TIMEOUT(viewFinished.count(), 1, kPageTimeoutMs);
        QVERIFY(!shown.page->webView()->isVisible());
        QCOMPARE(finished.count(), 0);
        auto *failView = shown.window.findChild<WebLoadFailView *>();
        QVERIFY(failView && failView->isVisible());
        const QString stored = m_server.requests.first();
        // Emitting the view's signal stands in for a click on refresh.
        emit shown.page->webView()->sigLoadFailedRefresh();
        QCOMPARE(m_server.waitForRequest(2), stored);
        QTRY_COMPARE_WITH_TIMEOUT(viewFinished.count(), 2, kPageTimeoutMs);

        // The link names neither a call nor a hosted meeting, yet it counts as handled.
        shown.page->onOpenMyLiveH5Window(QStringLiteral("vantor://nothing"));
        QVERIFY(shown.page->isActionHandled());
        shown.page->webView()->load(QUrl(shown.page->pageUrl()));
        QTRY_COMPARE_WITH_TIMEOUT(viewFinished.count(), 3, kPageTimeoutMs);
        QVERIFY(shown.page->webView()->isVisible());
        // Three loads failed, and the page passed on only the one after the handled link.
        QCOMPARE(finished.count(), 1);
    }

    // `meeting` lists number or uid, scheduled meeting id, password and an item empty in these
    // rows; `compere` lists id, number and title. An empty list means the signal must not come.
    // Country code 86 with number 34 gives "8634", while the text "null" as code adds nothing.
    void linksBecomeCalls_data()
    {
        QTest::addColumn<QString>("link");
        QTest::addColumn<QStringList>("meeting");
        QTest::addColumn<QStringList>("compere");
        const QStringList none;
        QTest::newRow("country code before the number")
            << "vantor://call?cCode=86&number=34&scheduledMeetingId=5" << QStringList{"8634", "5", "", ""} << none;
        QTest::newRow("no country code") << "vantor://call?number=34&cCode=null" << QStringList{"34", "", "", ""}
                                         << none;
        QTest::newRow("room call") << "vantor://calluserroom?uid=12" << QStringList{"uid=12", "", "", ""} << none;
        QTest::newRow("call of a user") << "vantor://call?uid=7&scheduledMeetingId=9"
                                        << QStringList{"uid=7", "9", "", ""} << none;
        QTest::newRow("password third") << "vantor://call?number=34&password=s3cret"
                                        << QStringList{"34", "", "s3cret", ""} << none;
        QTest::newRow("host") << "vantor://hostmeeting?number=90&title=Weekly&scheduledMeetingId=77" << none
                              << QStringList{"77", "90", "Weekly"};
        // The last three rows put one kind's name into another's title, so a search of the whole
        // link would choose wrongly.
        QTest::newRow("room call titled hostmeeting")
            << "vantor://calluserroom?uid=3&title=hostmeeting" << QStringList{"uid=3", "", "", ""} << none;
        QTest::newRow("host of a meeting titled call")
            << "vantor://hostmeeting?number=91&title=call%20me" << none << QStringList{"", "91", "call me"};
        QTest::newRow("number with call in it")
            << "vantor://call?number=34&title=calluserroom" << QStringList{"34", "", "", ""} << none;
    }

    // Links of the page, through the real page object: the kind is the address's host, the items its query.
    void linksBecomeCalls()
    {
        QFETCH(QString, link);
        QFETCH(QStringList, meeting);
        QFETCH(QStringList, compere);
        Shown shown;
        shown.page->webView()->load(QUrl(m_server.address(QStringLiteral("/contacts"))));
        QVERIFY(waitForTitle(shown.page->webView(), QStringLiteral("page:/contacts")));
        QSignalSpy meetingStart(shown.page, &AddressBookPage::sigMeetingStart);
        QSignalSpy compereStart(shown.page, &AddressBookPage::sigCompereStart);
        QVERIFY(KyTest::clickLink(shown.page->webView(), link));
        // The click reaches the page object through the browser asynchronously, so the signals are
        // counted only once the flag is set.
        QVERIFY(waitUntil([&shown] { return shown.page->isActionHandled(); }));
        QCOMPARE(meetingStart.count(), meeting.isEmpty() ? 0 : 1);
        QCOMPARE(compereStart.count(), compere.isEmpty() ? 0 : 1);
        if (!meeting.isEmpty()) {
            QStringList got;
            for (const QVariant &value : meetingStart.first())
                got << value.toString();
            QCOMPARE(got, meeting);
        }
        if (!compere.isEmpty()) {
            QStringList got;
            for (const QVariant &value : compereStart.first())
                got << value.toString();
            QCOMPARE(got, compere);
        }
        // The page stays where it was.
        QCOMPARE(shown.page->webView()->title(), QStringLiteral("page:/contacts"));
        // Each link leaves one log line, in which the password's value is replaced by "***".
        const QStringList lines = KyLogCapture::lines().filter(QStringLiteral("onOpenMyLiveH5Window:vantor://"));
        QCOMPARE(lines.size(), 1);
        QVERIFY(!lines.first().contains(QLatin1String("s3cret")));
        if (link.contains(QLatin1String("password=")))
            QVERIFY(lines.first().contains(QLatin1String("password=***")));
    }
};

KY_TEST_MAIN(TestAddressBookPage)
#include "tst_addressbookpage.moc"
