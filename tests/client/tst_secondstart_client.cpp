// The built client signed in as the demo account (its launch link with the demo's sign-in token) on an X server of
// the test's own: once the home window shows, another program's window is put over it; starting the client a second
// time hands over to the first one, which brings its home window back to the front. Screenshots before and after are
// kept beside the test's output for a person to look at.

#include "kycache.h"
#include "kycachekeys.h"
#include "kyclienttest.h"
#include "kytest.h"
#include "kyx11otherclient.h"
#include "simcalls.h"

#include <QGuiApplication>
#include <QProcess>
#include <QScreen>

namespace {
constexpr int kWaitMs = 30000;
const QString kDemoSignIn =
    QStringLiteral("vantor://joinmeeting?loginType=login&loginPath=/sso&loginToken=demo-token&userName=demo");
const QColor kCover(0x30, 0xb0, 0x40);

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
};

KY_TEST_MAIN(TestSecondStartClient)
#include "tst_secondstart_client.moc"
