// The built client joins the interactive-tools meeting by its launch link with simsdk/scenarios/interactive-tools.json
// on the X server of the test: the scripted quiz start reaches the meeting window, whose manager reports it to the
// statistics and shows the quiz dialog. A screenshot of that moment is kept beside the test's output for a person to
// look at.

#include "kyclienttest.h"
#include "kytest.h"

#include <QFile>
#include <QProcess>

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
        KyClientTest::acceptPrivacyNotice();

        const QString callLog = KyTest::sandboxDir() + QStringLiteral("/interactivetools-calls.log");
        QProcess client;
        QVERIFY(KyClientTest::start(client, kJoinUrl, callLog, QString::fromUtf8(KyTest::scenarioPath(KY_INTERACTIVE_TOOLS_SCENARIO)), kWaitMs));

        // The quiz start is reported to the statistics as it is routed, with its dialog on screen.
        QTRY_VERIFY_WITH_TIMEOUT(readAll(callLog).contains("changeLayout"), kWaitMs);
        QTRY_VERIFY_WITH_TIMEOUT(readAll(callLog).contains("\"sta-msgCallback\""), kWaitMs);
        QVERIFY(readAll(callLog).contains("\"answer\""));
        QVERIFY(KyClientTest::settledWindow(client.processId(), "meeting", kWaitMs).id != 0);
        bool saved = false;
        QVERIFY(!KyClientTest::keepScreenshot(QStringLiteral("interactivetools-quiz.png"), &saved).isNull());
        QVERIFY(saved);
        QVERIFY(client.state() == QProcess::Running);

        client.terminate();
        QVERIFY(client.waitForFinished(kWaitMs));
    }
};

KY_TEST_MAIN(TestInteractiveToolsClient)
#include "tst_interactivetools_client.moc"
