// The built client joins the demo meeting by its launch link with the host-control scenario on the X server of the
// test: the host's scripted forced mute reaches the meeting window, which shows the forced-mute toast and the muted
// microphone button ("举手发言"). A screenshot of that moment is kept beside the test's output for a person to look
// at.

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
const QString kJoinUrl = QStringLiteral("vantor://joinmeeting?number=9200001&displayName=Tester");

QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}
} // namespace

class TestMeetingWindowHostControl : public QObject
{
    Q_OBJECT

private slots:
    void scriptedForcedMuteIsShown()
    {
        // The client keeps its data under its own name; accept the privacy notice there before it starts.
        const QString testName = QCoreApplication::applicationName();
        QCoreApplication::setApplicationName(QStringLiteral("KySelQA"));
        KyCache::instance()->set(true, KyCacheKeys::privacyDisplayed());
        QCoreApplication::setApplicationName(testName);

        const QString callLog = KyTest::sandboxDir() + QStringLiteral("/hostcontrol-calls.log");
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("PYXA_SIM_CALL_LOG"), callLog);
        environment.insert(QStringLiteral("PYXA_SIM_SCENARIO"), QStringLiteral(KY_HOST_CONTROL_SCENARIO));
        environment.insert(QStringLiteral("QTWEBENGINE_CHROMIUM_FLAGS"), QStringLiteral("--no-sandbox --disable-gpu"));
        QProcess client;
        client.setProcessEnvironment(environment);
        client.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        client.setStandardOutputFile(QProcess::nullDevice());
        client.start(QCoreApplication::applicationDirPath() + QStringLiteral("/KySelQA"), {kJoinUrl});
        QVERIFY(client.waitForStarted(kWaitMs));

        // The window logs each management update with the speaking state it applies: 1 is the forced mute, and
        // the command flag says the host just gave it (the toast is up for two seconds from then).
        QTRY_VERIFY_WITH_TIMEOUT(readAll(callLog).contains("changeLayout"), kWaitMs);
        QTRY_VERIFY_WITH_TIMEOUT(readAll(callLog).contains("speakingState:1 muteCommand:1"), kWaitMs);
        QTest::qWait(300);
        const QPixmap screen = QGuiApplication::primaryScreen()->grabWindow(0);
        QVERIFY(!screen.isNull());
        const QString shot = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("hostcontrol.png"));
        QVERIFY(screen.save(shot));
        qInfo("screenshot: %s", qPrintable(shot));
        QVERIFY(client.state() == QProcess::Running);

        client.terminate();
        QVERIFY(client.waitForFinished(kWaitMs));
    }
};

KY_TEST_MAIN(TestMeetingWindowHostControl)
#include "tst_meetingwindow_hostcontrol.moc"
