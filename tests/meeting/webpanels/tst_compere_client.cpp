// The built client on the X server of the test joins the demo account's own room (9100001) by its launch link on
// the simulated service, whose host console bundle (type 4) is shipped beside the simulator; a click on the tool
// bar's participants button opens the host console on the bundle's members page. A screenshot of the console is
// kept beside the test's output for a person to look at. Clicks go through xdotool.

#include "kyclienttest.h"
#include "kytest.h"

#include <QFile>
#include <QProcess>
#include <QStandardPaths>

namespace {
constexpr int kWaitMs = 30000;
const QString kJoinUrl = QStringLiteral("vantor://joinmeeting?number=9100001&displayName=Tester");
// The participants button of the meeting tool bar, from the meeting window's bottom-left corner at its normal size.
const QPoint kParticipantsButtonOffset(262, -31);

QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}
} // namespace

class TestCompereClient : public QObject
{
    Q_OBJECT

private slots:
    void participantsButtonOpensTheConsole()
    {
        if (QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty())
            QSKIP("xdotool is not installed");
        KyClientTest::acceptPrivacyNotice();
        const QString scenario = KyTest::sandboxDir() + QStringLiteral("/compere.json");
        QFile file(scenario);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("{\"h5Bundles\": [4]}");
        file.close();

        const QString callLog = KyTest::sandboxDir() + QStringLiteral("/compere-calls.log");
        QProcess client;
        QVERIFY(KyClientTest::start(client, kJoinUrl, callLog, scenario, kWaitMs));
        QTRY_VERIFY_WITH_TIMEOUT(readAll(callLog).contains("changeLayout"), kWaitMs);

        const QRect meeting = KyClientTest::settledWindow(client.processId(), "meeting", kWaitMs).rect;
        QVERIFY(meeting.width() >= 900);
        QVERIFY(KyClientTest::clickMeetingToolButton(meeting, kParticipantsButtonOffset, kWaitMs));
        QTRY_VERIFY_WITH_TIMEOUT(readAll(callLog).contains("CompereWindow::loadCompere"), kWaitMs);
        QTRY_VERIFY_WITH_TIMEOUT(readAll(callLog).contains("CompereWindow::showEvent"), kWaitMs);
        // The address was logged without its secrets, and the console shows: 1000 x 680 inside the shadow margins.
        QVERIFY(readAll(callLog).contains("conferenceNo=9100001"));
        QRect console;
        const auto consoleShown = [&] {
            for (const QRect &window : KyClientTest::visibleWindows(client.processId())) {
                if (window.width() >= 1000 && window.width() < 1100 && window.height() >= 680 &&
                    window.height() < 780)
                    console = window;
            }
            return console.isValid();
        };
        QTRY_VERIFY_WITH_TIMEOUT(consoleShown(), kWaitMs);
        // The page has painted.
        QVERIFY(KyClientTest::waitUntilStill(console, kWaitMs));
        bool saved = false;
        KyClientTest::keepScreenshot(QStringLiteral("compere-console.png"), &saved);
        QVERIFY(saved);
        QVERIFY(client.state() == QProcess::Running);

        client.terminate();
        QVERIFY(client.waitForFinished(kWaitMs));
    }
};

KY_TEST_MAIN(TestCompereClient)
#include "tst_compere_client.moc"
