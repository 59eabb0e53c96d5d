// The built client started with a join link on the X server of the test, the privacy notice already accepted in its
// data root: it places the call for the link's number without signing in and shows the meeting window (a screenshot
// of the screen is kept beside the test's output for a person to look at).

#include "kycache.h"
#include "kycachekeys.h"
#include "kytest.h"
#include "simcalls.h"

#include <QDir>
#include <QFile>
#include <QPixmap>
#include <QProcess>
#include <QScreen>

namespace {
constexpr int kWaitMs = 30000;
const QString kJoinUrl = QStringLiteral("vantor://joinmeeting?number=9200001&displayName=Tester");
} // namespace

class TestLaunchJoin : public QObject
{
    Q_OBJECT

    // Starts the built client with the join link, its SDK calls logged to `callLog`, on `scenario` when given.
    static void startClient(QProcess &client, const QString &callLog, const QString &scenario = QString())
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("PYXA_SIM_CALL_LOG"), callLog);
        if (!scenario.isEmpty())
            environment.insert(QStringLiteral("PYXA_SIM_SCENARIO"), scenario);
        environment.insert(QStringLiteral("QTWEBENGINE_CHROMIUM_FLAGS"), QStringLiteral("--no-sandbox --disable-gpu"));
        client.setProcessEnvironment(environment);
        client.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        client.setStandardOutputFile(QProcess::nullDevice());
        client.start(QCoreApplication::applicationDirPath() + QStringLiteral("/KySelQA"), {kJoinUrl});
        QVERIFY(client.waitForStarted(kWaitMs));
    }

private slots:
    void initTestCase()
    {
        // The client keeps its data under its own name; accept the notice there before it starts.
        const QString testName = QCoreApplication::applicationName();
        QCoreApplication::setApplicationName(QStringLiteral("KySelQA"));
        KyCache::instance()->set(true, KyCacheKeys::privacyDisplayed());
        QCoreApplication::setApplicationName(testName);
    }

    void joinLinkShowsTheMeetingWindow()
    {
        const QString callLog = KyTest::sandboxDir() + QStringLiteral("/client-calls.log");
        QProcess client;
        startClient(client, callLog);

        const auto joined = [&] {
            for (const SimCalls::Call &call : SimCalls::fromFile(callLog)) {
                if (call.operation == QLatin1String("changeLayout"))
                    return true;
            }
            return false;
        };
        QTRY_VERIFY_WITH_TIMEOUT(joined(), kWaitMs);
        QString number;
        for (const SimCalls::Call &call : SimCalls::fromFile(callLog)) {
            if (call.operation == QLatin1String("makeCall"))
                number = QString::fromUtf8(QJsonDocument(call.arguments).toJson(QJsonDocument::Compact));
        }
        QVERIFY2(number.contains(QStringLiteral("9200001")), qPrintable(number));
        QVERIFY(client.state() == QProcess::Running);

        // The meeting window asked for its layout, so it is on screen: keep what a person would see.
        QTest::qWait(1500);
        const QPixmap screen = QGuiApplication::primaryScreen()->grabWindow(0);
        QVERIFY(!screen.isNull());
        const QString shot = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("launchjoin.png"));
        QVERIFY(screen.save(shot));
        qInfo("screenshot: %s", qPrintable(shot));

        client.terminate();
        QVERIFY(client.waitForFinished(kWaitMs));
    }

    // The service ends the joined meeting: the client stores why, finishes the meeting and shows its first window
    // again, still running.
    void meetingEndedByTheServiceReturnsToTheFirstWindow()
    {
        const QString scenario = KyTest::sandboxDir() + QStringLiteral("/ends.json");
        QFile file(scenario);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(R"({"meetings":[{"number":"9200001","topic":"Weekly sync","endAfterMs":3000,"endReason":"SIG:599",
            "participants":[{"displayName":"Alice","joinAfterMs":500}]}]})");
        file.close();
        const QString callLog = KyTest::sandboxDir() + QStringLiteral("/client-ends.log");
        QProcess client;
        startClient(client, callLog, scenario);

        const auto logged = [&](const QString &text) {
            for (const SimCalls::Call &call : SimCalls::fromFile(callLog)) {
                if (call.operation == QLatin1String("log") &&
                    call.arguments.value(QStringLiteral("line")).toString().contains(text))
                    return true;
            }
            return false;
        };
        QTRY_VERIFY_WITH_TIMEOUT(logged(QStringLiteral("LoginWindow::onMeetingFinished reason=SIG:599")), kWaitMs);
        QVERIFY(logged(QStringLiteral("MeetingWindow::singleShotSlot, reason: SIG:599")));
        QVERIFY(client.state() == QProcess::Running);
        client.terminate();
        QVERIFY(client.waitForFinished(kWaitMs));
    }
};

KY_TEST_MAIN(TestLaunchJoin)
#include "tst_launchjoin.moc"
