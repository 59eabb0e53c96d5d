// The built client on an X server of its own, driven by real pointer and key input (xdotool): demo signs in, joins
// the demo meeting 9200001 it hosts and opens "参会者" on the tool bar. The host console window shows the service's
// members page from its local bundle, which lists the meeting's members through the service's API, and its
// "全体静音" reaches the service. Screenshots are kept beside the test executable (compere_client_*.png).

#include "kyclienttest.h"
#include "kytest.h"

#include <QFile>
#include <QProcess>

namespace {
constexpr int kWaitMs = 60000;

// The tool bar's "参会者" from the meeting window's bottom-left corner.
const QPoint kMembersButtonFromBottomLeft(261, -31);
// The console page's "全体静音", the first of its buttons under the page's header.
const QPoint kMuteAllButton(61, 147);

const QSize kConsoleMin(1020, 690), kConsoleMax(1080, 730);
} // namespace

class TestMeetingWindowCompereClient : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        if (const char *missing = KyClientTest::realInputMissing())
            QSKIP(missing);
        KyClientTest::acceptPrivacyNotice();
    }

    void consoleListsMembersAndMutesAll()
    {
        const QString callLog = KyTest::sandboxDir() + QStringLiteral("/compere-calls.log");
        QFile::remove(callLog);
        QProcess client;
        QVERIFY(KyClientTest::start(client, QString(), callLog, QString(), kWaitMs));
        const qint64 pid = client.processId();

        const QRect home = KyClientTest::signInAsDemo(pid, kWaitMs);
        QVERIFY2(!home.isEmpty(), "no home window after the sign-in");
        QVERIFY(KyClientTest::joinFromHome(home, QStringLiteral("9200001"), callLog, kWaitMs));

        const QRect meeting = KyClientTest::settledWindow(pid, "meeting", kWaitMs).rect;
        QVERIFY2(!meeting.isEmpty(), "no meeting window");
        // Everyone is in (the last of the demo's four joins after four seconds).
        QTRY_VERIFY_WITH_TIMEOUT(KyClientTest::readFile(callLog).contains("Dave"), kWaitMs);
        KyClientTest::restingClickAt(meeting.bottomLeft() + kMembersButtonFromBottomLeft);

        QRect console;
        QTRY_VERIFY_WITH_TIMEOUT(!(console = KyClientTest::windowSized(pid, kConsoleMin, kConsoleMax)).isEmpty(),
                                 kWaitMs);
        // The page asks the service who is in the meeting it names.
        QTRY_VERIFY_WITH_TIMEOUT(
            KyClientTest::readFile(callLog).contains("conferenceMembers {\"conferenceNo\":\"9200001\"}"), kWaitMs);
        QVERIFY(KyClientTest::waitUntilStill(console, kWaitMs));
        KyClientTest::keepScreenshot(QStringLiteral("compere_client_members.png"));
        QVERIFY(!KyClientTest::readFile(callLog).contains("muteAll"));

        KyClientTest::restingClickAt(console.topLeft() + kMuteAllButton);
        QTRY_VERIFY_WITH_TIMEOUT(KyClientTest::readFile(callLog).contains("muteAll {\"conferenceNo\":\"9200001\"}"),
                                 kWaitMs);
        QVERIFY(KyClientTest::waitUntilStill(console, kWaitMs));
        bool saved = false;
        KyClientTest::keepScreenshot(QStringLiteral("compere_client_muted.png"), &saved);
        QVERIFY(saved);

        client.terminate();
        QVERIFY(client.waitForFinished(kWaitMs));
    }
};

KY_TEST_MAIN(TestMeetingWindowCompereClient)
#include "tst_meetingwindow_compere_client.moc"
