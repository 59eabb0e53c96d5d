// The built client joins the interactive-tools meeting by its launch link with simsdk/scenarios/interactive-tools.json
// on the X server of the test: the scripted quiz start reaches the meeting window, whose manager reports it to the
// statistics and shows the quiz dialog. A screenshot of that moment is kept beside the test's output for a person to
// look at.

#include "kycache.h"
#include "kycachekeys.h"
#include "kytest.h"

#include <QDir>
#include <QFile>
#include <QPixmap>
#include <QProcess>
#include <QScreen>

namespace {
constexpr int kWaitMs = 30000;
const QString kJoinUrl = QStringLiteral("vantor://joinmeeting?number=9200064&displayName=Tester");

QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}
} // namespace

class TestInteractiveToolsClient : public QObject
{
    Q_OBJECT

private slots:
    void scriptedQuizShowsItsDialog()
    {
        // The client keeps its data under its own name; accept the privacy notice there before it starts.
        const QString testName = QCoreApplication::applicationName();
        QCoreApplication::setApplicationName(QStringLiteral("KySelQA"));
        KyCache::instance()->set(true, KyCacheKeys::privacyDisplayed());
        QCoreApplication::setApplicationName(testName);

        const QString callLog = KyTest::sandboxDir() + QStringLiteral("/interactivetools-calls.log");
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("PYXA_SIM_CALL_LOG"), callLog);
        environment.insert(QStringLiteral("PYXA_SIM_SCENARIO"), QStringLiteral(KY_INTERACTIVE_TOOLS_SCENARIO));
        environment.insert(QStringLiteral("QTWEBENGINE_CHROMIUM_FLAGS"), QStringLiteral("--no-sandbox --disable-gpu"));
        QProcess client;
        client.setProcessEnvironment(environment);
        client.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        client.setStandardOutputFile(QProcess::nullDevice());
        client.start(QCoreApplication::applicationDirPath() + QStringLiteral("/KySelQA"), {kJoinUrl});
        QVERIFY(client.waitForStarted(kWaitMs));

        // The quiz start is reported to the statistics as it is routed, with its dialog on screen.
        QTRY_VERIFY_WITH_TIMEOUT(readAll(callLog).contains("changeLayout"), kWaitMs);
        QTRY_VERIFY_WITH_TIMEOUT(readAll(callLog).contains("\"sta-msgCallback\""), kWaitMs);
        QVERIFY(readAll(callLog).contains("\"answer\""));
        QTest::qWait(500);
        const QPixmap screen = QGuiApplication::primaryScreen()->grabWindow(0);
        QVERIFY(!screen.isNull());
        const QString shot =
            QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("interactivetools-quiz.png"));
        QVERIFY(screen.save(shot));
        qInfo("screenshot: %s", qPrintable(shot));
        QVERIFY(client.state() == QProcess::Running);

        client.terminate();
        QVERIFY(client.waitForFinished(kWaitMs));
    }
};

KY_TEST_MAIN(TestInteractiveToolsClient)
#include "tst_interactivetools_client.moc"
