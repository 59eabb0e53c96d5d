// The built client on an X server of its own, driven by real pointer and key input (xdotool): demo signs in, joins
// the demo meeting 9200001 it hosts and opens "参会者" on the tool bar. The host console window shows the service's
// members page from its local bundle, which lists the meeting's members through the service's API, and its
// "全体静音" reaches the service. Screenshots are kept beside the test executable (compere_client_*.png).

#include "kyclienttest.h"
#include "kyframelessnative.h"
#include "kytest.h"

#include <QFile>
#include <QProcess>
#include <QStandardPaths>

namespace {
constexpr int kWaitMs = 60000;

// Places in the windows, from their top-left corners (the tool bar's from the meeting window's bottom-left).
const QPoint kAccountField(167, 111);
const QPoint kPasswordField(167, 157);
const QPoint kSignInButton(167, 254);
const QPoint kJoinNumberField(604, 114);
const QPoint kJoinButton(936, 114);
const QPoint kInvitationClose(445, 17);
const QPoint kMembersButtonFromBottomLeft(261, -31);
// The console page's "全体静音", the first of its buttons under the page's header.
const QPoint kMuteAllButton(61, 147);

const QSize kSignInMin(300, 400), kSignInMax(400, 500);
const QSize kHomeMin(1000, 560), kHomeMax(1100, 620);
const QSize kMeetingMin(900, 630), kMeetingMax(1010, 680);
const QSize kConsoleMin(1020, 690), kConsoleMax(1080, 730);
const QSize kDialogMin(400, 200), kDialogMax(480, 260);
} // namespace

class TestMeetingWindowCompereClient : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        if (QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty())
            QSKIP("xdotool is not installed");
        if (!KyFramelessNative::isX11())
            QSKIP("needs an X server");
        KyClientTest::acceptPrivacyNotice();
    }

    void consoleListsMembersAndMutesAll()
    {
        const QString callLog = KyTest::sandboxDir() + QStringLiteral("/compere-calls.log");
        QFile::remove(callLog);
        QProcess client;
        QVERIFY(KyClientTest::start(client, QString(), callLog, QString(), kWaitMs));
        const qint64 pid = client.processId();

        QRect signIn;
        QTRY_VERIFY_WITH_TIMEOUT(!(signIn = KyClientTest::windowSized(pid, kSignInMin, kSignInMax)).isEmpty(),
                                 kWaitMs);
        QTest::qWait(1000);
        KyClientTest::replaceText(signIn.topLeft() + kAccountField, QStringLiteral("demo"));
        KyClientTest::replaceText(signIn.topLeft() + kPasswordField, QStringLiteral(KY_SIM_DEMO_PASSWORD));
        KyClientTest::restingClickAt(signIn.topLeft() + kSignInButton);

        QRect home;
        QTRY_VERIFY_WITH_TIMEOUT(!(home = KyClientTest::windowSized(pid, kHomeMin, kHomeMax)).isEmpty(), kWaitMs);
        // The first call's invitation comes with the first sign-in: closed by its ×.
        QRect invitation;
        if (QTest::qWaitFor(
                [&] { return !(invitation = KyClientTest::windowSized(pid, kDialogMin, kDialogMax)).isEmpty(); },
                5000)) {
            KyClientTest::restingClickAt(invitation.topLeft() + kInvitationClose);
            QTRY_VERIFY_WITH_TIMEOUT(KyClientTest::windowSized(pid, kDialogMin, kDialogMax).isEmpty(), kWaitMs);
        }
        KyClientTest::replaceText(home.topLeft() + kJoinNumberField, QStringLiteral("9200001"));
        KyClientTest::restingClickAt(home.topLeft() + kJoinButton);

        QRect meeting;
        QTRY_VERIFY_WITH_TIMEOUT(!(meeting = KyClientTest::windowSized(pid, kMeetingMin, kMeetingMax)).isEmpty(),
                                 kWaitMs);
        // Everyone is in (the last of the demo's four joins after four seconds).
        QTRY_VERIFY_WITH_TIMEOUT(KyClientTest::readFile(callLog).contains("Dave"), kWaitMs);
        KyClientTest::restingClickAt(meeting.bottomLeft() + kMembersButtonFromBottomLeft);

        QRect console;
        QTRY_VERIFY_WITH_TIMEOUT(!(console = KyClientTest::windowSized(pid, kConsoleMin, kConsoleMax)).isEmpty(),
                                 kWaitMs);
        // The page asks the service who is in the meeting it names.
        QTRY_VERIFY_WITH_TIMEOUT(
            KyClientTest::readFile(callLog).contains("conferenceMembers {\"conferenceNo\":\"9200001\"}"), kWaitMs);
        QTest::qWait(500);
        KyClientTest::keepScreenshot(QStringLiteral("compere_client_members.png"));
        QVERIFY(!KyClientTest::readFile(callLog).contains("muteAll"));

        KyClientTest::restingClickAt(console.topLeft() + kMuteAllButton);
        QTRY_VERIFY_WITH_TIMEOUT(KyClientTest::readFile(callLog).contains("muteAll {\"conferenceNo\":\"9200001\"}"),
                                 kWaitMs);
        QTest::qWait(500);
        bool saved = false;
        KyClientTest::keepScreenshot(QStringLiteral("compere_client_muted.png"), &saved);
        QVERIFY(saved);

        client.terminate();
        QVERIFY(client.waitForFinished(kWaitMs));
    }
};

KY_TEST_MAIN(TestMeetingWindowCompereClient)
#include "tst_meetingwindow_compere_client.moc"
