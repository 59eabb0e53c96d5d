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
#include <QJsonDocument>
#include <QProcess>
#include <QScopeGuard>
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
// "挂断" on the meeting window's tool bar and the guide's "取消", from the bottom right of their windows.
const QPoint kHangUp(-44, -33);
const QPoint kGuideCancel(-191, -44);

bool logged(const QString &callLog, const QString &operation, const QString &text = QString())
{
    for (const SimCalls::Call &call : SimCalls::fromFile(callLog)) {
        if (call.operation == operation && (text.isEmpty() || call.line().contains(text)))
            return true;
    }
    return false;
}

bool madeCallTo(const QString &callLog, const QString &number)
{
    for (const SimCalls::Call &call : SimCalls::fromFile(callLog)) {
        if (call.operation == QLatin1String("makeCall") &&
            QJsonDocument(call.arguments).toJson().contains(number.toUtf8()))
            return true;
    }
    return false;
}

QColor onScreen(const QPoint &point)
{
    return QGuiApplication::primaryScreen()->grabWindow(0, point.x(), point.y(), 1, 1).toImage().pixelColor(0, 0);
}

// The client's one visible window between `minWidth` and `maxWidth` wide (the guide, which has no role of its own);
// null when it shows none or more than one such window.
QRect soleWindow(qint64 pid, int minWidth, int maxWidth)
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
        const QRect home = KyClientTest::settledWindow(client.processId(), "home", kWaitMs).rect;
        QVERIFY(home.isValid());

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
        QTest::addColumn<QByteArray>("role");
        QTest::addColumn<QPoint>("closeButton");
        QTest::newRow("login window") << QString() << false << QByteArray("login") << kLoginClose;
        QTest::newRow("home window closed to the tray") << kDemoSignIn << false << QByteArray("home") << kHomeClose;
        QTest::newRow("login window after a launch-link meeting")
            << kJoinUrl << true << QByteArray("login") << kLoginClose;
    }
    void secondStartBringsBackTheClosedWindow()
    {
        QFETCH(QString, url);
        QFETCH(bool, meetingFirst);
        QFETCH(QByteArray, role);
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
            const QRect meeting = KyClientTest::settledWindow(pid, "meeting", kWaitMs).rect;
            QVERIFY(meeting.isValid());
            const QList<QRect> before = KyClientTest::visibleWindows(pid);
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

        const QRect window = KyClientTest::settledWindow(pid, role, kWaitMs).rect;
        QVERIFY(window.isValid());
        clickFromTopRight(window, closeButton);
        QTRY_VERIFY_WITH_TIMEOUT(KyClientTest::visibleWindows(pid).isEmpty(), kWaitMs);
        QVERIFY(client.state() == QProcess::Running);

        int exitCode = -1;
        QVERIFY(startSecond(client, &exitCode));
        QCOMPARE(exitCode, 0);
        QTRY_VERIFY_WITH_TIMEOUT(logged(callLog, QStringLiteral("log"), QStringLiteral("Wake up KySelqa")), kWaitMs);
        QTRY_COMPARE_WITH_TIMEOUT(KyClientTest::windowWithRole(pid, role).rect, window, kWaitMs);
        KyClientTest::keepScreenshot(QStringLiteral("secondstart_back_%1.png").arg(tag));

        client.terminate();
        QVERIFY(client.waitForFinished(kWaitMs));
    }

    // A meeting joined from the home window by a person's own input (the number typed, "加入会议" clicked) and left
    // with "挂断". The home window comes back dimmed under the camera and microphone guide of the first meeting's end,
    // a dialog of its own centred on it; the person leaves the guide up, or dismisses it and closes the home window
    // to the tray. With another program's window over the place, a second start brings the client back: the guide
    // above the home window it dims when it is up, and the input on the client's top window.
    void secondStartAfterAMeetingFromTheHomeWindow_data()
    {
        QTest::addColumn<bool>("closeToTray");
        QTest::newRow("guide left up") << false;
        QTest::newRow("home window closed to the tray") << true;
    }
    void secondStartAfterAMeetingFromTheHomeWindow()
    {
        QFETCH(bool, closeToTray);
        if (QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty())
            QSKIP("xdotool is not installed");
        const QString callLog =
            KyTest::sandboxDir() + QStringLiteral("/secondstart-home-meeting-%1.log").arg(closeToTray);
        // Every case is the account's first meeting end: the guide shows once per account.
        const QString testName = QCoreApplication::applicationName();
        QCoreApplication::setApplicationName(QStringLiteral("KySelQA"));
        KyCache::instance()->openUserStore(10001);
        KyCache::instance()->remove(KyCacheKeys::settingCameraMicGuideDisplayed());
        KyCache::instance()->closeUserStore();
        QCoreApplication::setApplicationName(testName);

        QProcess client;
        QVERIFY(KyClientTest::start(client, kDemoSignIn, callLog, QString(), kWaitMs));
        // One client instance per user: a failed case does not leave its client to the next one.
        const auto stop = qScopeGuard([&client] {
            client.kill();
            client.waitForFinished(kWaitMs);
        });
        const qint64 pid = client.processId();
        QTRY_VERIFY_WITH_TIMEOUT(logged(callLog, QStringLiteral("callHistory")), kWaitMs);
        const QRect home = KyClientTest::settledWindow(pid, "home", kWaitMs).rect;
        QVERIFY(home.isValid());

        // The join page's number field and its "加入会议" button, at the top of the page.
        QVERIFY(KyClientTest::joinFromHome(home, QStringLiteral("9200001"), callLog, kWaitMs));
        QTRY_VERIFY_WITH_TIMEOUT(logged(callLog, QStringLiteral("changeLayout")), kWaitMs);
        QVERIFY(madeCallTo(callLog, QStringLiteral("9200001")));
        const QRect meeting = KyClientTest::settledWindow(pid, "meeting", kWaitMs).rect;
        QVERIFY(meeting.isValid());
        // "挂断" at the right end of the tool bar, which shows while the pointer is over the window.
        const QPoint hangUp(meeting.right() + 1 + kHangUp.x(), meeting.bottom() + 1 + kHangUp.y());
        KyClientTest::moveTo(hangUp);
        QVERIFY(KyClientTest::waitUntilStill(QRect(hangUp - QPoint(30, 20), QSize(60, 40)), kWaitMs));
        KyClientTest::restingClickAt(hangUp);
        QTRY_VERIFY_WITH_TIMEOUT(logged(callLog, QStringLiteral("log"), QStringLiteral("HomeWidget::onMeetingEnd")),
                                 kWaitMs);

        // The home window where it was, and the guide centred on it.
        QTRY_COMPARE_WITH_TIMEOUT(KyClientTest::windowWithRole(pid, "home").rect, home, kWaitMs);
        QRect guide;
        QTRY_VERIFY_WITH_TIMEOUT((guide = soleWindow(pid, 300, 700)).isValid(), kWaitMs);
        const QString guidePlace =
            QStringLiteral("guide %1,%2 %3x%4").arg(guide.x()).arg(guide.y()).arg(guide.width()).arg(guide.height());
        QVERIFY2((guide.center() - home.center()).manhattanLength() <= 4, qPrintable(guidePlace));
        // A blank corner of the guide's card, as a person sees it.
        const QRect card(guide.topLeft() + QPoint(12, 12), QSize(40, 40));
        QImage cardShown;
        QTRY_VERIFY_WITH_TIMEOUT(
            (cardShown = KyClientTest::keepScreenshot(QStringLiteral("secondstart_home_meeting_guide.png")).copy(card))
                    .pixelColor(20, 20)
                    .lightness() > 200,
            kWaitMs);
        quint32 expected = 0;
        QRect expectedRect = guide;
        if (closeToTray) {
            // "取消" dismisses the guide; the home window's close button then sends it to the tray.
            KyClientTest::clickAt(QPoint(guide.right() + 1, guide.bottom() + 1) + kGuideCancel);
            QTRY_VERIFY_WITH_TIMEOUT(!soleWindow(pid, 300, 700).isValid(), kWaitMs);
            clickFromTopRight(home, kHomeClose);
            QTRY_VERIFY_WITH_TIMEOUT(KyClientTest::visibleWindows(pid).isEmpty(), kWaitMs);
            expectedRect = home;
        }

        KyX11OtherClient cover(home.adjusted(-20, -20, 20, 20), kCover);
        QVERIFY(cover.isValid());
        QTRY_COMPARE_WITH_TIMEOUT(onScreen(home.center()), kCover, kWaitMs);
        int exitCode = -1;
        QVERIFY(startSecond(client, &exitCode));
        QCOMPARE(exitCode, 0);
        QTRY_VERIFY_WITH_TIMEOUT(logged(callLog, QStringLiteral("log"), QStringLiteral("Wake up KySelqa")), kWaitMs);
        // The home window is back over the other program's window, in its place.
        QTRY_VERIFY_WITH_TIMEOUT(onScreen(home.topLeft() + QPoint(30, home.height() / 2)) != kCover, kWaitMs);
        QCOMPARE(KyClientTest::windowWithRole(pid, "home").rect, home);
        if (!closeToTray) {
            // The guide is above the home window it dims: its card shows as before.
            const auto cardBack = [&] {
                return QGuiApplication::primaryScreen()
                           ->grabWindow(0, card.x(), card.y(), card.width(), card.height())
                           .toImage()
                           .convertToFormat(QImage::Format_RGB32) == cardShown.convertToFormat(QImage::Format_RGB32);
            };
            QTRY_VERIFY_WITH_TIMEOUT(cardBack(), kWaitMs);
        }
        // The window on top takes what a person types.
        for (const KyClientTest::ClientWindow &window : KyClientTest::windowsOf(pid)) {
            if (window.rect == expectedRect)
                expected = window.id;
        }
        QVERIFY(expected != 0);
        QTRY_COMPARE_WITH_TIMEOUT(KyClientTest::focusedWindow(), expected, kWaitMs);
        KyClientTest::keepScreenshot(QStringLiteral("secondstart_home_meeting_back_%1.png").arg(closeToTray));

        client.terminate();
        QVERIFY(client.waitForFinished(kWaitMs));
    }
};

KY_TEST_MAIN(TestSecondStartClient)
#include "tst_secondstart_client.moc"
