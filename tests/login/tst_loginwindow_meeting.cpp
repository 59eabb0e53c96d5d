// The placeholder login window's ways into a meeting against the simulated SDK: the sign-in form with the demo
// account, then "join meeting" with a typed number and "start meeting" for the account's own room; a launch URL that
// joins without sign-in; and an invitation the SDK reports. Each places its call through a meeting facade whose
// meeting window is real, and the window comes back when the meeting finishes.

#include "kyawakeevent.h"
#include "kymeetingwindow.h"
#include "kytest.h"
#include "loginwindow.h"
#include "meetingwindow.h"
#include "pyxasdkadaptor.h"
#include "pyxasimcontrol.h"
#include "simsdkfixture.h"
#include "videocell.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <memory>

using namespace PyxaSDK;

namespace {
constexpr int kWaitMs = 10000;

MeetingWindow *shownMeetingWindow()
{
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (auto *meeting = qobject_cast<MeetingWindow *>(w); meeting && meeting->isVisible())
            return meeting;
    }
    return nullptr;
}
} // namespace

class TestLoginWindowMeeting : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    PyxaSdkAdaptor *m_adaptor = nullptr;
    PyxaSim::IPyxaSimControl *m_control = nullptr;

    // The far end hangs up: the meeting finishes, the facade goes and the login window returns.
    void finishMeeting(LoginWindow &login)
    {
        QPointer<KyMeetingWindow> facade = login.meetingFacade();
        QVERIFY(facade);
        QSignalSpy finished(facade.data(), &KyMeetingWindow::sigMeetingFinished);
        m_adaptor->dropCall();
        QTRY_VERIFY_WITH_TIMEOUT(!finished.isEmpty(), kWaitMs);
        QTRY_VERIFY_WITH_TIMEOUT(!facade, kWaitMs);
        QTRY_VERIFY_WITH_TIMEOUT(login.isVisible(), kWaitMs);
        QVERIFY(!login.meetingFacade());
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        VideoCell::registerFactory();
        MeetingWindow::registerFactory();
        m_adaptor = PyxaSdkAdaptor::getInstance();
        QCOMPARE(SimSdkFixture::startAdaptor(m_dir.filePath(QStringLiteral("logs"))), 0);
        m_control = SimSdkFixture::control();
        QVERIFY(m_control);
    }

    void cleanup()
    {
        m_adaptor->dropCall();
        QVERIFY(m_control->sync(kWaitMs));
        QCoreApplication::processEvents();
        m_control->clearCallLog();
    }

    // A launch URL with a number joins without sign-in: mode, mute flags and topic from the URL, ignore-AV 1.
    void launchUrlJoinsWithoutSignIn_data()
    {
        QTest::addColumn<QString>("url");
        QTest::addColumn<int>("mode");
        QTest::addColumn<bool>("videoMute");
        QTest::addColumn<QString>("name");
        QTest::newRow("plain") << QStringLiteral("vantor://joinmeeting?number=9200001&displayName=Tester") << 0 << false
                               << QStringLiteral("Tester");
        QTest::newRow("content only")
            << QStringLiteral("vantor://joinmeeting?number=9200001&displayName=Viewer&contentOnlyMode=true"
                              "&autoVideoMute=true&topic=Review")
            << 6 << true << QStringLiteral("Viewer");
    }
    void launchUrlJoinsWithoutSignIn()
    {
        QFETCH(QString, url);
        QFETCH(int, mode);
        QFETCH(bool, videoMute);
        QFETCH(QString, name);
        LoginWindow login;
        login.show();
        std::unique_ptr<KyAwakeEvent> event(KyAwakeEvent::fromSchemeUrl(url));
        QVERIFY(event);
        login.handleScheme(*event);
        QVERIFY(m_control->waitForOperation("makeCall", 1, kWaitMs));
        const QJsonObject call = SimSdkFixture::lastArguments(m_control, QStringLiteral("makeCall"));
        QCOMPARE(call.value(QStringLiteral("number")).toString(), QStringLiteral("9200001"));
        QCOMPARE(call.value(QStringLiteral("displayName")).toString(), name);
        QCOMPARE(call.value(QStringLiteral("mode")).toInt(), mode);
        QCOMPARE(call.value(QStringLiteral("videoMute")).toBool(), videoMute);
        QVERIFY(!login.isVisible());
        if (mode == 0)
            QTRY_VERIFY_WITH_TIMEOUT(shownMeetingWindow(), kWaitMs);
        finishMeeting(login);
    }

    // The demo account signs in through the form, joins the typed number, then starts its own room.
    void signInThenJoinAndStart()
    {
        LoginWindow login;
        login.show();
        QVERIFY(!login.joinButton()->isVisible());
        login.accountEdit()->setText(QStringLiteral("demo"));
        login.passwordEdit()->setText(QStringLiteral(KY_SIM_DEMO_PASSWORD));
        QCOMPARE(login.passwordEdit()->echoMode(), QLineEdit::Password);
        login.signInButton()->click();
        QTRY_VERIFY_WITH_TIMEOUT(login.isSignedIn(), kWaitMs);
        QVERIFY(login.passwordEdit()->text().isEmpty());
        QVERIFY(login.joinButton()->isVisible());
        QVERIFY(!login.joinButton()->isEnabled());

        login.numberEdit()->setText(QStringLiteral("9200001"));
        login.joinButton()->click();
        QVERIFY(m_control->waitForOperation("makeCall", 1, kWaitMs));
        QJsonObject call = SimSdkFixture::lastArguments(m_control, QStringLiteral("makeCall"));
        QCOMPARE(call.value(QStringLiteral("number")).toString(), QStringLiteral("9200001"));
        QCOMPARE(call.value(QStringLiteral("displayName")).toString(), m_adaptor->userDisplayName());
        QCOMPARE(call.value(QStringLiteral("mode")).toInt(), 0);
        QTRY_VERIFY_WITH_TIMEOUT(shownMeetingWindow(), kWaitMs);
        QVERIFY(!login.isVisible());
        finishMeeting(login);

        m_control->clearCallLog();
        QTRY_VERIFY_WITH_TIMEOUT(login.startButton()->isEnabled(), kWaitMs);
        login.startButton()->click();
        QVERIFY(m_control->waitForOperation("makeCall", 1, kWaitMs));
        call = SimSdkFixture::lastArguments(m_control, QStringLiteral("makeCall"));
        QCOMPARE(call.value(QStringLiteral("number")).toString(), m_adaptor->ownRoomNumber());
        finishMeeting(login);
    }

    // An invitation opens a facade that shows the incoming call.
    void invitationOpensAMeeting()
    {
        LoginWindow login;
        KyCallInfo info;
        info.number = "9200001";
        emit m_adaptor->sigCallInvited(info);
        QVERIFY(login.meetingFacade());
        QVERIFY(!login.meetingFacade()->isMeetingFinished());
        login.meetingFacade()->rejectCall();
    }
};

KY_TEST_MAIN(TestLoginWindowMeeting)
#include "tst_loginwindow_meeting.moc"
