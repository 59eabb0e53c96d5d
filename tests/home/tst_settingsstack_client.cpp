// The built client on an X server of the test's own, signed in (launch link with a sign-in token) as the enterprise
// manager of simsdk/scenarios/settings-stack.json, driven the way a person does it through xdotool: the gear opens
// the settings, each entry of the list brings its page; the meeting-room page asks for the room when it comes and
// sends a pending change when it is left; the About page's "检测升级" asks the service for a new version; double
// clicks on the title bar open the debug panel (left button) and the audio dump switch (right button); a server
// address pasted from the clipboard with its line break is refused on the general page; "退出登录" on
// the general page, once confirmed, signs out, stops the upgrade download and replaces the home window by a login
// window. A screenshot of each page is kept beside the test's output.
//
// Where to click is measured on the home window at its fixed size on this screen (the test's X server is 1600 x 1000
// like the look tool's); the test first checks that the window has that size.

#include "kycache.h"
#include "kycachekeys.h"
#include "kyclienttest.h"
#include "kytest.h"
#include "simcalls.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QProcess>
#include <QScreen>

namespace {
constexpr int kWaitMs = 30000;
const QString kManagerSignIn =
    QStringLiteral("vantor://joinmeeting?loginType=login&loginPath=/sso&loginToken=admin-token&userName=admin");
const QSize kHomeSize(1051, 599);

// Points on the home window, from its top-left corner.
const QPoint kGear(34, 538);
const int kEntryX = 203;
const QPoint kRoomSubtitles(521, 385);
const QPoint kCheckForUpdates(693, 170);
const QPoint kTitleBar(760, 12);
// A blank place of the general page, right of its fields: the wheel scrolls the page there.
const QPoint kGeneralPage(950, 400);
const QPoint kPageTopLeft(420, 40);
const QPoint kLogout(672, 203);
// "确定" of the question, from its window's bottom-right corner.
const QPoint kConfirm(-62, -40);
// The general page scrolled to its top: the server address field, its change button and the error text's place.
const QPoint kHostField(725, 241);
const QPoint kChangeHost(554, 372);
const QRect kServerError(515, 330, 400, 70);
const QColor kErrorRed(252, 1, 7);
// More than a stray pixel: a line of text.
constexpr int kErrorTextPixels = 50;

// The settings entries top to bottom (the effects entry, which has a window of its own, left out) and a point of
// the page each brings with the colour expected there; an invalid colour checks nothing.
struct Entry
{
    const char *name;
    int y;
    QPoint probe;
    QColor colour;
};
const Entry kEntries[] = {
    {"general", 55, {}, QColor()},
    {"meetingroom", 111, {}, QColor()},
    {"recording", 167, {}, QColor()},
    {"audio", 223, {}, QColor()},
    {"video", 280, {}, QColor()},
    {"manager", 392, {647, 146}, QColor(0xF2, 0xF3, 0xF5)},
    {"feedback", 449, {923, 257}, QColor(0xB6, 0xCF, 0xFF)},
    {"about", 505, {605, 94}, QColor(0x38, 0x76, 0xFF)},
};

int countOf(const QString &callLog, const QString &operation, const QString &text = QString())
{
    int count = 0;
    for (const SimCalls::Call &call : SimCalls::fromFile(callLog))
        count += call.operation == operation && (text.isEmpty() || call.line().contains(text)) ? 1 : 0;
    return count;
}

QColor onScreen(const QPoint &point)
{
    return QGuiApplication::primaryScreen()->grabWindow(0, point.x(), point.y(), 1, 1).toImage().pixelColor(0, 0);
}

bool near(const QColor &a, const QColor &b)
{
    constexpr int kSlack = 24;
    return qAbs(a.red() - b.red()) <= kSlack && qAbs(a.green() - b.green()) <= kSlack &&
           qAbs(a.blue() - b.blue()) <= kSlack;
}

void xdotool(const QStringList &arguments)
{
    QProcess::execute(QStringLiteral("xdotool"), arguments);
}

void doubleClickAt(const QPoint &point, int button)
{
    xdotool({QStringLiteral("mousemove"), QString::number(point.x()), QString::number(point.y()),
             QStringLiteral("click"), QStringLiteral("--repeat"), QStringLiteral("2"), QStringLiteral("--delay"),
             QStringLiteral("80"), QString::number(button)});
}

// Hides the client's windows other than the one at `keep` (X level), so they cover nothing.
void unmapOthers(qint64 pid, const QRect &keep)
{
    for (const KyClientTest::ClientWindow &window : KyClientTest::windowsOf(pid)) {
        if (window.rect.size() != keep.size())
            xdotool({QStringLiteral("windowunmap"), QString::number(window.id)});
    }
}
} // namespace

class TestSettingsStackClient : public QObject
{
    Q_OBJECT

    QProcess m_client;
    QString m_callLog;
    QRect m_home;

    QPoint at(const QPoint &offset) const { return m_home.topLeft() + offset; }
    void click(const QPoint &offset) const { KyClientTest::clickAt(at(offset)); }
    // The settings page beside the list of entries.
    QRect page() const { return QRect(at(kPageTopLeft), m_home.bottomRight()); }
    // Clicks an entry of the list and waits until its page is drawn: the page changed (unless it was showing
    // already, as the general page does when the settings open) and came to rest.
    void show(const Entry &entry)
    {
        const QImage before = KyClientTest::grabArea(page());
        click({kEntryX, entry.y});
        if (m_shown != entry.name)
            QVERIFY(KyClientTest::waitForChange(page(), before, kWaitMs));
        else
            QVERIFY(KyClientTest::waitUntilStill(page(), kWaitMs));
        m_shown = entry.name;
    }
    QByteArray m_shown = "general";
    int count(const QString &operation, const QString &text = QString()) const
    {
        return countOf(m_callLog, operation, text);
    }
    QList<QRect> windows() const { return KyClientTest::visibleWindows(m_client.processId()); }
    // Pixels in the colour of the general page's error text, where that text shows under the server ports.
    int redPixels() const
    {
        const QImage shot = QGuiApplication::primaryScreen()->grabWindow(0).toImage();
        const QRect area = kServerError.translated(m_home.topLeft());
        int red = 0;
        for (int y = area.top(); y <= area.bottom(); ++y) {
            for (int x = area.left(); x <= area.right(); ++x)
                red += near(shot.pixelColor(x, y), kErrorRed) ? 1 : 0;
        }
        return red;
    }

private slots:
    void initTestCase()
    {
        KyClientTest::acceptPrivacyNotice();
        // The manager (user 10003) had its first call in an older client: the first-video guide stays away.
        const QString testName = QCoreApplication::applicationName();
        QCoreApplication::setApplicationName(QStringLiteral("KySelQA"));
        KyCache::instance()->set(QStringLiteral("10003-"), KyCacheKeys::firstVideoUserIds());
        QCoreApplication::setApplicationName(testName);

        m_callLog = KyTest::sandboxDir() + QStringLiteral("/settingsstack-calls.log");
        QVERIFY(KyClientTest::start(m_client, kManagerSignIn, m_callLog, QString::fromUtf8(KyTest::scenarioPath(KY_SETTINGS_STACK_SCENARIO)),
                                    kWaitMs));
        QTRY_VERIFY_WITH_TIMEOUT(count(QStringLiteral("callHistory")) > 0, kWaitMs);
        m_home = KyClientTest::settledWindow(m_client.processId(), "home", kWaitMs).rect;
        QCOMPARE(m_home.size(), kHomeSize);
        QVERIFY(KyClientTest::waitUntilStill(m_home, kWaitMs));
        const QImage before = KyClientTest::grabArea(page());
        click(kGear);
        QVERIFY(KyClientTest::waitForChange(page(), before, kWaitMs));
    }

    void cleanupTestCase()
    {
        if (m_client.state() != QProcess::NotRunning) {
            m_client.terminate();
            m_client.waitForFinished(kWaitMs);
        }
    }

    void everyEntryBringsItsPage()
    {
        for (const Entry &entry : kEntries) {
            show(entry);
            bool saved = false;
            KyClientTest::keepScreenshot(QStringLiteral("settingsstack_%1.png").arg(QLatin1String(entry.name)), &saved);
            QVERIFY(saved);
            if (entry.colour.isValid())
                QTRY_VERIFY2_WITH_TIMEOUT(near(onScreen(at(entry.probe)), entry.colour), entry.name, kWaitMs);
        }
    }

    void meetingRoomLoadsOnEntryAndSavesOnLeaving()
    {
        const int asked = count(QStringLiteral("getMeetingRoomConfig"));
        const int saved = count(QStringLiteral("updateConfConfig"));
        show(kEntries[1]);
        QTRY_VERIFY_WITH_TIMEOUT(count(QStringLiteral("getMeetingRoomConfig")) > asked, kWaitMs);
        // The page fills its switches from the answer.
        QVERIFY(KyClientTest::waitUntilStill(page(), kWaitMs));
        const QRect subtitles(at(kRoomSubtitles) - QPoint(20, 12), QSize(40, 24));
        const QImage off = KyClientTest::grabArea(subtitles);
        click(kRoomSubtitles);
        QVERIFY(KyClientTest::waitForChange(subtitles, off, kWaitMs));
        // Leaving the page sends the pending change.
        click({kEntryX, kEntries[2].y});
        QTRY_VERIFY_WITH_TIMEOUT(count(QStringLiteral("updateConfConfig")) > saved, kWaitMs);
    }

    void checkForUpdatesStartsACheck()
    {
        show(kEntries[7]);
        const int before = count(QStringLiteral("upgradeCheck"));
        click(kCheckForUpdates);
        QTRY_VERIFY_WITH_TIMEOUT(count(QStringLiteral("upgradeCheck")) > before, kWaitMs);
    }

    void titleBarDoubleClicksOpenTheDiagnostics()
    {
        QCOMPARE(windows().size(), 1);
        doubleClickAt(at(kTitleBar), 1);
        QTRY_COMPARE_WITH_TIMEOUT(windows().size(), 2, kWaitMs);
        doubleClickAt(at(kTitleBar), 3);
        QTRY_COMPARE_WITH_TIMEOUT(windows().size(), 3, kWaitMs);
        KyClientTest::keepScreenshot(QStringLiteral("settingsstack_diagnostics.png"));
        unmapOthers(m_client.processId(), m_home);
        QTRY_COMPARE_WITH_TIMEOUT(windows(), QList<QRect>{m_home}, kWaitMs);
    }

    // A server address pasted with the line's break (copied from a text) is refused with the page's red error
    // under the ports: no sign-out, nothing sent to the SDK.
    void pastedServerLineIsRefused()
    {
        show(kEntries[0]);
        KyClientTest::moveTo(at(kGeneralPage));
        xdotool({QStringLiteral("click"), QStringLiteral("--repeat"), QStringLiteral("30"), QStringLiteral("--delay"),
                 QStringLiteral("30"), QStringLiteral("4")});
        QVERIFY(KyClientTest::waitUntilStill(page(), kWaitMs));
        QCOMPARE(redPixels(), 0);
        // This test owns the clipboard; the client asks it for the text while the test waits below.
        QGuiApplication::clipboard()->setText(QStringLiteral("srv.test\n"));
        click(kHostField);
        const QRect hostField(at(kHostField) - QPoint(100, 10), QSize(200, 20));
        const QImage typed = KyClientTest::grabArea(hostField);
        xdotool({QStringLiteral("key"), QStringLiteral("--delay"), QStringLiteral("100"), QStringLiteral("ctrl+a"),
                 QStringLiteral("ctrl+v")});
        QVERIFY(KyClientTest::waitForChange(hostField, typed, kWaitMs));
        const int logouts = count(QStringLiteral("logout"));
        const int servers = count(QStringLiteral("updateRestServer"));
        click(kChangeHost);
        QTRY_VERIFY_WITH_TIMEOUT(redPixels() > kErrorTextPixels, kWaitMs);
        KyClientTest::keepScreenshot(QStringLiteral("settingsstack_pasted_server.png"));
        // Whatever the button sent is in the service's log once a later command is: the meeting-room page asks for
        // the room when it comes.
        const int asked = count(QStringLiteral("getMeetingRoomConfig"));
        show(kEntries[1]);
        QTRY_VERIFY_WITH_TIMEOUT(count(QStringLiteral("getMeetingRoomConfig")) > asked, kWaitMs);
        QCOMPARE(count(QStringLiteral("updateRestServer")), servers);
        QCOMPARE(count(QStringLiteral("logout")), logouts);
        QCOMPARE(windows(), QList<QRect>{m_home});
    }

    void logoutBringsUpTheLoginWindow()
    {
        show(kEntries[0]);
        KyClientTest::moveTo(at(kGeneralPage));
        xdotool({QStringLiteral("click"), QStringLiteral("--repeat"), QStringLiteral("10"), QStringLiteral("--delay"),
                 QStringLiteral("50"), QStringLiteral("5")});
        QVERIFY(KyClientTest::waitUntilStill(page(), kWaitMs));
        click(kLogout);
        // The question: a window of its own over the home window.
        QRect question;
        const auto asked = [&] {
            const QList<QRect> shown = windows();
            question = shown.size() == 2 ? shown.at(shown.at(0) == m_home ? 1 : 0) : QRect();
            return m_home.contains(question);
        };
        QTRY_VERIFY_WITH_TIMEOUT(asked(), kWaitMs);
        QVERIFY(KyClientTest::waitUntilStill(question, kWaitMs));
        KyClientTest::keepScreenshot(QStringLiteral("settingsstack_logout_question.png"));
        KyClientTest::clickAt(question.bottomRight() + kConfirm);
        QTRY_VERIFY_WITH_TIMEOUT(count(QStringLiteral("logout")) > 0, kWaitMs);
        // The upgrade controller heard the sign-out too: it stops the service's download.
        QTRY_VERIFY_WITH_TIMEOUT(count(QStringLiteral("upgradeStopDownload")) > 0, kWaitMs);
        QVERIFY(KyClientTest::settledWindow(m_client.processId(), "login", kWaitMs).id != 0);
        QTRY_VERIFY_WITH_TIMEOUT(KyClientTest::windowWithRole(m_client.processId(), "home").id == 0, kWaitMs);
        KyClientTest::keepScreenshot(QStringLiteral("settingsstack_login.png"));
        QVERIFY(m_client.state() == QProcess::Running);
    }
};

KY_TEST_MAIN(TestSettingsStackClient)
#include "tst_settingsstack_client.moc"
