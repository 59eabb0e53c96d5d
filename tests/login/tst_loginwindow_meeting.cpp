// The login window's ways into a meeting against the simulated SDK, as far as they go until the sign-in issue: the
// account tab with the demo account, then the join page with a typed number and with the account's own room; a launch
// URL that joins without sign-in; and an invitation the SDK reports. Each places its call through a meeting facade
// whose meeting window is real, and the window comes back when the meeting finishes.

#include "kyawakeevent.h"
#include "kymeetingwindow.h"
#include "kytest.h"
#include "loginwindow.h"
#include "meetingwindow.h"
#include "pyxasdkadaptor.h"
#include "pyxasimcontrol.h"
#include "simsdkfixture.h"
#include "ui_loginwindow.h"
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
        LoginWindow login(0, nullptr);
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

    // The demo account signs in through the account tab; the join page follows with the account's name and its own
    // room, joins a typed number with the page's two check boxes, then the own room.
    void signInThenJoinAndStart()
    {
        LoginWindow login(0, nullptr);
        login.show();
        Ui::LoginWindow *form = login.form();
        QVERIFY(!form->bt_login->isEnabled());
        form->tv_account->lineEdit()->setText(QStringLiteral("demo"));
        form->tv_password->setText(QStringLiteral(KY_SIM_DEMO_PASSWORD));
        QCOMPARE(form->tv_password->echoMode(), QLineEdit::Password);
        QVERIFY(form->bt_login->isEnabled());
        form->bt_login->click();
        QCOMPARE(form->stackedWidget->currentIndex(), 2);
        QTRY_COMPARE_WITH_TIMEOUT(form->stackedWidget->currentIndex(), 1, kWaitMs);
        QVERIFY(form->tv_password->text().isEmpty());
        QCOMPARE(form->tv_display_name->text(), m_adaptor->userDisplayName());
        QTRY_VERIFY_WITH_TIMEOUT(!form->tv_meeting_number->text().isEmpty(), kWaitMs);
        QCOMPARE(form->tv_meeting_number->text(), m_adaptor->ownRoomNumber());

        form->tv_meeting_number->setText(QStringLiteral("9200001"));
        form->cb_camera->setChecked(true);
        QVERIFY(form->bt_join_meeting_2->isEnabled());
        form->bt_join_meeting_2->click();
        QVERIFY(m_control->waitForOperation("makeCall", 1, kWaitMs));
        QJsonObject call = SimSdkFixture::lastArguments(m_control, QStringLiteral("makeCall"));
        QCOMPARE(call.value(QStringLiteral("number")).toString(), QStringLiteral("9200001"));
        QCOMPARE(call.value(QStringLiteral("displayName")).toString(), m_adaptor->userDisplayName());
        QCOMPARE(call.value(QStringLiteral("mode")).toInt(), 0);
        QCOMPARE(call.value(QStringLiteral("videoMute")).toBool(), true);
        QTRY_VERIFY_WITH_TIMEOUT(shownMeetingWindow(), kWaitMs);
        QVERIFY(!login.isVisible());
        finishMeeting(login);

        m_control->clearCallLog();
        form->tv_meeting_number->setText(m_adaptor->ownRoomNumber());
        form->bt_join_meeting_2->click();
        QVERIFY(m_control->waitForOperation("makeCall", 1, kWaitMs));
        call = SimSdkFixture::lastArguments(m_control, QStringLiteral("makeCall"));
        QCOMPARE(call.value(QStringLiteral("number")).toString(), m_adaptor->ownRoomNumber());
        finishMeeting(login);
    }

    // A wrong password brings the sign-in page back with its error line.
    void wrongPasswordShowsTheErrorLine()
    {
        LoginWindow login(0, nullptr);
        login.show();
        Ui::LoginWindow *form = login.form();
        form->tv_account->lineEdit()->setText(QStringLiteral("demo"));
        form->tv_password->setText(QStringLiteral("wrong"));
        form->bt_login->click();
        QTRY_VERIFY_WITH_TIMEOUT(form->label_login_error->isVisible(), kWaitMs);
        QCOMPARE(form->stackedWidget->currentIndex(), 0);
        QVERIFY(form->tv_password->text().isEmpty());
    }

    // An invitation opens a facade that shows the incoming call.
    void invitationOpensAMeeting()
    {
        LoginWindow login(0, nullptr);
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
