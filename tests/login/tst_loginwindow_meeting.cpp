// The login window's ways into a meeting against the simulated SDK: the join page, which signs in first; a launch
// URL that joins without sign-in (through the join-by-link window); and an invitation the SDK reports. Each places its
// call through a meeting facade whose meeting window is real, and the window comes back when the meeting finishes.

#include "events/kyeventbus.h"
#include "kyawakeevent.h"
#include "kycache.h"
#include "kycachekeys.h"
#include "kyhomewindow.h"
#include "kymeetingwindow.h"
#include "kysqlcipherdriver.h"
#include "kytest.h"
#include "loginwindow.h"
#include "meetingwindow.h"
#include "pyxasdkadaptor.h"
#include "pyxasimcontrol.h"
#include "registerwithphone.h"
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

class TestHomeWindow : public KyHomeWindow
{
public:
    void refreshAfterShow() override {}
    void scheduleMeetingNotification(const KyScheduleMeetingInfo &) override {}
};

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
        // Launch URLs are acted on once the privacy notice was accepted.
        KyCache::instance()->set(true, KyCacheKeys::privacyDisplayed());
        KySqlCipherDriver::registerDriver();
        VideoCell::registerFactory();
        MeetingWindow::registerFactory();
        // The meeting of a signed-in account ends in the home window: a small one stands in here.
        KyHomeWindow::setFactory([]() -> KyHomeWindow * { return new TestHomeWindow; });
        m_adaptor = PyxaSdkAdaptor::getInstance();
        QCOMPARE(SimSdkFixture::startAdaptor(m_dir.filePath(QStringLiteral("logs"))), 0);
        m_control = SimSdkFixture::control();
        QVERIFY(m_control);
    }

    void cleanup()
    {
        m_adaptor->dropCall();
        QVERIFY(m_control->sync(kWaitMs));
        KyEventBus::instance()->removeStickyEvent(KyAwakeEvent::EventType);
        QCoreApplication::processEvents();
        m_control->clearCallLog();
    }

    // A launch URL with a number joins without sign-in through the join-by-link window: mode, mute flags and topic
    // from the URL, ignore-AV 1.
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
        KyEventBus::instance()->publish(event.get());
        QTRY_VERIFY_WITH_TIMEOUT(SimSdkFixture::count(m_control, QStringLiteral("anomousLogin")) >= 1, kWaitMs);
        QTRY_VERIFY_WITH_TIMEOUT(SimSdkFixture::count(m_control, QStringLiteral("makeCall")) >= 1, kWaitMs);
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

    // The join page asks for a sign-in first: the phone registration window opens, its login link brings page 0
    // back with the join pending, and the demo account's sign-in places the call with the page's number, name and
    // boxes instead of handing over. The meeting of a signed-in account ends in the home window.
    void joinPageSignsInThenJoins()
    {
        auto *login = new LoginWindow(0, nullptr);
        QPointer<LoginWindow> guard(login);
        login->show();
        Ui::LoginWindow *form = login->form();
        login->onJoinMeetingChange();
        form->tv_meeting_number->setText(QStringLiteral("9200001"));
        form->tv_display_name->setText(QStringLiteral("Joiner"));
        form->cb_camera->setChecked(true);
        QVERIFY(form->bt_join_meeting_2->isEnabled());
        form->bt_join_meeting_2->click();
        QPointer<RegisterWithPhone> registration(login->registerWindow());
        QVERIFY(registration);
        QVERIFY(!login->isVisible());
        emit registration->gotoLogin(true, QPoint(10, 10), false);
        QVERIFY(login->isVisible());
        QCOMPARE(form->stackedWidget->currentIndex(), 0);
        QTRY_VERIFY_WITH_TIMEOUT(!registration, kWaitMs);

        form->tv_account->lineEdit()->setText(QStringLiteral("demo"));
        form->tv_password->setText(QStringLiteral(KY_SIM_DEMO_PASSWORD));
        form->bt_login->click();
        QTRY_VERIFY_WITH_TIMEOUT(SimSdkFixture::count(m_control, QStringLiteral("makeCall")) >= 1, kWaitMs);
        const QJsonObject call = SimSdkFixture::lastArguments(m_control, QStringLiteral("makeCall"));
        QCOMPARE(call.value(QStringLiteral("number")).toString(), QStringLiteral("9200001"));
        QCOMPARE(call.value(QStringLiteral("displayName")).toString(), QStringLiteral("Joiner"));
        QCOMPARE(call.value(QStringLiteral("mode")).toInt(), 0);
        QCOMPARE(call.value(QStringLiteral("videoMute")).toBool(), true);
        QTRY_VERIFY_WITH_TIMEOUT(shownMeetingWindow(), kWaitMs);
        QVERIFY(!login->isVisible());

        QPointer<KyMeetingWindow> facade = login->meetingFacade();
        QVERIFY(facade);
        m_adaptor->dropCall();
        QTRY_VERIFY_WITH_TIMEOUT(!guard, kWaitMs);
        QTRY_VERIFY_WITH_TIMEOUT(!facade, kWaitMs);
        KyHomeWindow *home = nullptr;
        for (QWidget *w : QApplication::topLevelWidgets()) {
            if (auto *window = qobject_cast<KyHomeWindow *>(w); window && window->isVisible())
                home = window;
        }
        QVERIFY(home);
        delete home;
        m_adaptor->logout();
    }

    // A wrong password brings the sign-in page back with its error line.
    void wrongPasswordShowsTheErrorLine()
    {
        LoginWindow login(1, nullptr);
        login.show();
        Ui::LoginWindow *form = login.form();
        form->tv_account->lineEdit()->setText(QStringLiteral("demo"));
        form->tv_password->setText(QStringLiteral("wrong"));
        form->bt_login->click();
        QTRY_VERIFY_WITH_TIMEOUT(form->label_login_error->isVisible(), kWaitMs);
        QCOMPARE(form->stackedWidget->currentIndex(), 0);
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
