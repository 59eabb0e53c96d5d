// The built client joins the demo meeting by its launch link with the host-control scenario on the X server of the
// test: the host's scripted forced mute reaches the meeting window, which shows the forced-mute toast and the muted
// microphone button ("举手发言"). A screenshot of that moment is kept beside the test's output for a person to look
// at.

#include "kyclienttest.h"
#include "kytest.h"

#include <QFile>
#include <QProcess>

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
        KyClientTest::acceptPrivacyNotice();

        const QString callLog = KyTest::sandboxDir() + QStringLiteral("/hostcontrol-calls.log");
        QProcess client;
        QVERIFY(KyClientTest::start(client, kJoinUrl, callLog, QString::fromUtf8(KyTest::scenarioPath(KY_HOST_CONTROL_SCENARIO)), kWaitMs));

        // The window logs each management update with the speaking state it applies: 1 is the forced mute, and
        // the command flag says the host just gave it (the toast is up for two seconds from then).
        QTRY_VERIFY_WITH_TIMEOUT(readAll(callLog).contains("changeLayout"), kWaitMs);
        QTRY_VERIFY_WITH_TIMEOUT(readAll(callLog).contains("speakingState:1 muteCommand:1"), kWaitMs);
        QVERIFY(KyClientTest::settledWindow(client.processId(), "meeting", kWaitMs).id != 0);
        bool saved = false;
        QVERIFY(!KyClientTest::keepScreenshot(QStringLiteral("hostcontrol.png"), &saved).isNull());
        QVERIFY(saved);
        QVERIFY(client.state() == QProcess::Running);

        client.terminate();
        QVERIFY(client.waitForFinished(kWaitMs));
    }
};

KY_TEST_MAIN(TestMeetingWindowHostControl)
#include "tst_meetingwindow_hostcontrol.moc"
