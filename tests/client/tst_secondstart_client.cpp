// The built client signed in as the demo account (its launch link with the demo's sign-in token) on an X server of
// the test's own: once the home window shows, another program's window is put over it; starting the client a second
// time hands over to the first one, which brings its home window back to the front. Screenshots before and after are
// kept beside the test's output for a person to look at.
//
// A window a person closed with its close button (the login window, the home window, which goes to the tray, and
// the login window that a meeting joined by a launch link left behind) comes back on the second start too; the
// clicks go through xdotool.

#include "kycache.h"
#include "kycachekeys.h"
#include "kyclienttest.h"
#include "kytest.h"
#include "kyx11otherclient.h"
#include "simcalls.h"

#include <QGuiApplication>
#include <QProcess>
#include <QScreen>
#include <QStandardPaths>

namespace {
constexpr int kWaitMs = 30000;
const QString kDemoSignIn =
    QStringLiteral("vantor://joinmeeting?loginType=login&loginPath=/sso&loginToken=demo-token&userName=demo");
const QString kJoinUrl = QStringLiteral("vantor://joinmeeting?number=9200001&displayName=Tester");
const QColor kCover(0x30, 0xb0, 0x40);
// Where a person clicks the close buttons, from the window's top right corner.
const QPoint kLoginClose(-31, 20);
const QPoint kHomeClose(-24, 17);
const QPoint kMeetingClose(-16, 16);

bool logged(const QString &callLog, const QString &operation, const QString &text = QString())
{
    for (const SimCalls::Call &call : SimCalls::fromFile(callLog)) {
        if (call.operation == operation && (text.isEmpty() || call.line().contains(text)))
            return true;
    }
    return false;
}

QColor onScreen(const QPoint &point)
{
    return QGuiApplication::primaryScreen()->grabWindow(0, point.x(), point.y(), 1, 1).toImage().pixelColor(0, 0);
}

// The client's one visible window between `minWidth` and `maxWidth` wide; null when it shows none or more than one
// such window.
QRect soleWindow(qint64 pid, int minWidth, int maxWidth = 1600)
{
    QRect sole;
    for (const QRect &window : KyClientTest::visibleWindows(pid)) {
        if (window.width() < minWidth || window.width() > maxWidth)
            continue;
        if (sole.isValid())
            return QRect();
        sole = window;
    }
    return sole;
}

// A second start without arguments: it hands the wake-up text to the running client and ends with 0.
bool startSecond(const QProcess &client, int *exitCode)
{
    QProcess second;
    second.setProcessEnvironment(client.processEnvironment());
    second.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    second.setStandardOutputFile(QProcess::nullDevice());
    second.start(QCoreApplication::applicationDirPath() + QStringLiteral("/KySelQA"), QStringList());
    if (!second.waitForFinished(kWaitMs))
        return false;
    *exitCode = second.exitCode();
    return true;
}

void clickFromTopRight(const QRect &window, const QPoint &offset)
{
    KyClientTest::clickAt(QPoint(window.right() + 1, window.top()) + offset);
}
} // namespace

class TestSecondStartClient : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        KyClientTest::acceptPrivacyNotice();
        // The demo (user 10001) had its first call in an older client: the first-video guide, a window of its own,
        // stays away, so the home window is the client's one window.
        const QString testName = QCoreApplication::applicationName();
        QCoreApplication::setApplicationName(QStringLiteral("KySelQA"));
        KyCache::instance()->set(QStringLiteral("10001-"), KyCacheKeys::firstVideoUserIds());
        QCoreApplication::setApplicationName(testName);
    }

    void secondStartBringsTheHomeWindowToTheFront()
    {
        const QString callLog = KyTest::sandboxDir() + QStringLiteral("/secondstart-calls.log");
        QProcess client;
        QVERIFY(KyClientTest::start(client, kDemoSignIn, callLog, QString(), kWaitMs));
        // The hand-over to the home window asks for the call history; the home window is then the one shown.
        QTRY_VERIFY_WITH_TIMEOUT(logged(callLog, QStringLiteral("callHistory")), kWaitMs);
        QRect home;
        const auto homeShown = [&] {
            const QList<QRect> shown = KyClientTest::visibleWindows(client.processId());
            home = shown.size() == 1 ? shown.first() : QRect();
            return home.width() >= 1006;
        };
        QTRY_VERIFY_WITH_TIMEOUT(homeShown(), kWaitMs);

        // Another program's window over the middle of the home window.
        const QRect covered(home.center() - QPoint(150, 100), QSize(300, 200));
        KyX11OtherClient cover(covered, kCover);
        QVERIFY(cover.isValid());
        QTRY_COMPARE_WITH_TIMEOUT(onScreen(home.center()), kCover, kWaitMs);
        KyClientTest::keepScreenshot(QStringLiteral("secondstart_covered.png"));

        // The second start forwards to the first instance and ends; the first raises its home window.
        QProcess second;
        second.setProcessEnvironment(client.processEnvironment());
        second.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        second.setStandardOutputFile(QProcess::nullDevice());
        second.start(QCoreApplication::applicationDirPath() + QStringLiteral("/KySelQA"), QStringList());
        QVERIFY(second.waitForFinished(kWaitMs));
        QCOMPARE(second.exitCode(), 0);
        QTRY_VERIFY_WITH_TIMEOUT(logged(callLog, QStringLiteral("log"), QStringLiteral("Wake up KySelqa")), kWaitMs);
        QTRY_VERIFY_WITH_TIMEOUT(onScreen(home.center()) != kCover, kWaitMs);
        // The home window itself is there, at the same place, and still the client's one window.
        QCOMPARE(KyClientTest::visibleWindows(client.processId()), QList<QRect>{home});
        bool saved = false;
        KyClientTest::keepScreenshot(QStringLiteral("secondstart_front.png"), &saved);
        QVERIFY(saved);

        QVERIFY(client.state() == QProcess::Running);
        client.terminate();
        QVERIFY(client.waitForFinished(kWaitMs));
    }

    // The window a person closed comes back, in its place, on the second start.
    void secondStartBringsBackTheClosedWindow_data()
    {
        QTest::addColumn<QString>("url");
        QTest::addColumn<bool>("meetingFirst");
        QTest::addColumn<int>("minWidth");
        QTest::addColumn<int>("maxWidth");
        QTest::addColumn<QPoint>("closeButton");
        QTest::newRow("login window") << QString() << false << 300 << 600 << kLoginClose;
        QTest::newRow("home window closed to the tray") << kDemoSignIn << false << 1006 << 1600 << kHomeClose;
        QTest::newRow("login window after a launch-link meeting") << kJoinUrl << true << 300 << 600 << kLoginClose;
    }
    void secondStartBringsBackTheClosedWindow()
    {
        QFETCH(QString, url);
        QFETCH(bool, meetingFirst);
        QFETCH(int, minWidth);
        QFETCH(int, maxWidth);
        QFETCH(QPoint, closeButton);
        if (QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty())
            QSKIP("xdotool is not installed");
        const QString tag = QString::fromLatin1(QTest::currentDataTag()).replace(QLatin1Char(' '), QLatin1Char('-'));
        const QString callLog = KyTest::sandboxDir() + QStringLiteral("/secondstart-%1.log").arg(tag);
        QProcess client;
        QVERIFY(KyClientTest::start(client, url, callLog, QString(), kWaitMs));
        const qint64 pid = client.processId();

        if (meetingFirst) {
            // The link's meeting, left by the meeting window's close button and the alert's "确定".
            QTRY_VERIFY_WITH_TIMEOUT(logged(callLog, QStringLiteral("changeLayout")), kWaitMs);
            // The meeting window is the client's largest window (its video cells are native windows of their own).
            QRect meeting;
            QList<QRect> before;
            const auto meetingShown = [&] {
                before = KyClientTest::visibleWindows(pid);
                meeting = QRect();
                for (const QRect &window : before) {
                    if (window.width() * window.height() > meeting.width() * meeting.height())
                        meeting = window;
                }
                return meeting.width() >= 900;
            };
            QTRY_VERIFY_WITH_TIMEOUT(meetingShown(), kWaitMs);
            clickFromTopRight(meeting, kMeetingClose);
            QRect alert;
            const auto alertShown = [&] {
                alert = QRect();
                for (const QRect &window : KyClientTest::visibleWindows(pid)) {
                    const QPoint offset = window.center() - meeting.center();
                    if (!before.contains(window) && window.width() < meeting.width() / 2 && window.height() > 100 &&
                        qAbs(offset.x()) <= 40 && qAbs(offset.y()) <= 40)
                        alert = window;
                }
                return alert.isValid();
            };
            QTRY_VERIFY_WITH_TIMEOUT(alertShown(), kWaitMs);
            KyClientTest::clickAt(QPoint(alert.right() - 62, alert.bottom() - 42));
            QTRY_VERIFY_WITH_TIMEOUT(
                logged(callLog, QStringLiteral("log"), QStringLiteral("LoginWindow::onMeetingEnd reason=STATE:200")),
                kWaitMs);
        }

        QRect window;
        QTRY_VERIFY_WITH_TIMEOUT((window = soleWindow(pid, minWidth, maxWidth)).isValid(), kWaitMs);
        clickFromTopRight(window, closeButton);
        QTRY_VERIFY_WITH_TIMEOUT(KyClientTest::visibleWindows(pid).isEmpty(), kWaitMs);
        QVERIFY(client.state() == QProcess::Running);

        int exitCode = -1;
        QVERIFY(startSecond(client, &exitCode));
        QCOMPARE(exitCode, 0);
        QTRY_VERIFY_WITH_TIMEOUT(logged(callLog, QStringLiteral("log"), QStringLiteral("Wake up KySelqa")), kWaitMs);
        QTRY_COMPARE_WITH_TIMEOUT(soleWindow(pid, minWidth, maxWidth), window, kWaitMs);
        KyClientTest::keepScreenshot(QStringLiteral("secondstart_back_%1.png").arg(tag));

        client.terminate();
        QVERIFY(client.waitForFinished(kWaitMs));
    }
};

KY_TEST_MAIN(TestSecondStartClient)
#include "tst_secondstart_client.moc"
