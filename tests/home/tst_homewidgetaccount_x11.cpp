// The home window's account events and notices against the simulated SDK (the demo account, the real cache, real
// login windows and message windows on an X server): the four endings and the login window each one opens, the
// password notices of the account status, the bell and the announcement, the notice of recordings about to expire,
// the warning strips on network loss and return and on upgrade answers, and the first-video guide with its call.
// Scenario events run on the simulated clock, which the tests advance.

#include "apppaths.h"
#include "apputils.h"
#include "commonsettingspage.h"
#include "customprofile.h"
#include "dialogcontext.h"
#include "firstvideodialog.h"
#include "folderpage.h"
#include "homewidget.h"
#include "imagebutton.h"
#include "kickoutdialog.h"
#include "kycache.h"
#include "kycachekeys.h"
#include "kycloudconfigpresenter.h"
#include "kycompositingwatcher.h"
#include "kydialog.h"
#include "kydialogbutton.h"
#include "kymeetingwindow.h"
#include "kysqlcipherdriver.h"
#include "kytest.h"
#include "kyx11shape.h"
#include "loginwindow.h"
#include "meetingwindow.h"
#include "noticecenterweb.h"
#include "pyxasdkadaptor.h"
#include "simsdkfixture.h"
#include "ui_homewidget.h"
#include "videocell.h"

#include "../login/modalrunner.h"

#include <QCheckBox>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QPointer>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QThreadPool>
#include <QWindow>

namespace {
// An upper bound in real time, not simulated time. The waits that take it return as soon as their
// condition holds, so a passing run seldom comes near it.
constexpr int kWaitMs = 20000;
constexpr char kUnreadBell[] = ":/res/SettingsPage/menu_notice_unread.png";
constexpr char kNormalBell[] = ":/res/SettingsPage/menu_notice_normal.png";
// The two notices differ in "extra", which is JSON text held inside a JSON string. Here it is an
// empty object, which noticeArrival expects to be handled as a plain message.
constexpr char kOrdinary[] = "{\"msgId\":\"m1\",\"msgType\":1,\"msgDesc\":\"maintenance\",\"extra\":\"{}\"}";
// The escaping has two levels: the C++ literal yields backslash-quote pairs, and parsing the outer
// JSON then yields an inner text with showType 1. That inner value is what sets the announcement
// apart from the ordinary notice.
constexpr char kAnnouncement[] =
    "{\"msgId\":\"a1\",\"msgType\":1,\"msgDesc\":\"new features\",\"extra\":\"{\\\"showType\\\":1}\"}";

// Searches the application's top-level widgets, because the home window opens the login window by
// itself and hands the tests no pointer to it. Hidden login windows are found too, so a size of 1
// means that exactly one exists, not that it is on screen.
QList<LoginWindow *> loginWindows()
{
    QList<LoginWindow *> out;
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (auto *login = qobject_cast<LoginWindow *>(w))
            out << login;
    }
    return out;
}

// A null dialog gives an empty string, which lets a data row state "no notice" as an empty
// expected subtitle. A dialog that does exist must contain the label lb_subTitle_p1, since the
// lookup result is used directly.
QString subTitleOf(QWidget *dialog)
{
    return dialog ? dialog->findChild<QLabel *>(QStringLiteral("lb_subTitle_p1"))->text() : QString();
}

// Returns the first button whose title equals the text exactly, or null. Callers click the result
// directly, so the title they pass must be one the dialog carries.
KyDialogButton *buttonOf(QWidget *dialog, const QString &text)
{
    for (KyDialogButton *button : dialog->findChildren<KyDialogButton *>()) {
        if (button->title() == text)
            return button;
    }
    return nullptr;
}

// Builds the complete argument object expected in the call log. The tests compare whole objects,
// so an additional or missing key fails just as a wrong value does.
QJsonObject expiryAnswer(bool ignore, bool notThisWeek, bool viewDetails)
{
    return {{QStringLiteral("ignore"), ignore},
            {QStringLiteral("notThisWeek"), notThisWeek},
            {QStringLiteral("viewDetails"), viewDetails}};
}

// Where an operation stands in the call log; -1 when it is not there.
int positionOf(PyxaSim::IPyxaSimControl *control, const QString &operation)
{
    // The first match wins, so clear the call log before the steps whose order matters. A missing
    // operation gives -1, which sorts before each real index: a caller comparing two positions
    // must also check that the earlier one is not negative.
    const QList<SimSdkFixture::Call> calls = SimSdkFixture::calls(control);
    for (int i = 0; i < calls.size(); ++i) {
        if (calls.at(i).operation == operation)
            return i;
    }
    return -1;
}

// Counts lines, not occurrences, so a line holding the text twice adds 1. Callers take the count
// before an action and compare it afterwards, which keeps lines logged by earlier steps out of the
// result.
int logLinesWith(PyxaSim::IPyxaSimControl *control, const QString &text)
{
    int count = 0;
    for (const QString &line : SimSdkFixture::logLines(control))
        count += line.contains(text) ? 1 : 0;
    return count;
}
} // namespace

// The adaptor and the simulation control live for the whole run, while a home window belongs to
// one test row. A test first calls signInWith, then sets the cache values it needs, then calls
// openHome, because the window acts on its configuration while openHome is still waiting. Several
// of the endings destroy the home window, after which m_home is null and form() must not be
// called.
class TestHomeWidgetAccountX11 : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    // The process-wide instance, fetched once in initTestCase. Its sign-in survives from one test
    // to the next, so signInWith has to end it before loading another scenario.
    PyxaSdkAdaptor *m_adaptor = nullptr;
    PyxaSim::IPyxaSimControl *m_control = nullptr;
    // A guarded pointer, because the endings delete the home window without the test's help.
    // awaitLoginWindow takes its turning null as the sign that the window is gone, and cleanup can
    // delete it either way.
    QPointer<HomeWidget> m_home;

    Ui::HomeWidget *form() const { return m_home->form(); }

    // Signs the demo in afresh under the scenario (the demo's when empty): scenario events count from a sign-in.
    void signInWith(const QByteArray &scenario)
    {
        // Signing out completes asynchronously, so the state is awaited before the new scenario is
        // loaded. Otherwise the wait after login() could be satisfied by the old sign-in.
        if (m_adaptor->loginState() == PyxaSDK::KyLoginState_SIGNED_IN) {
            m_adaptor->logout();
            QTRY_VERIFY_WITH_TIMEOUT(m_adaptor->loginState() != PyxaSDK::KyLoginState_SIGNED_IN, kWaitMs);
        }
        if (scenario.isEmpty()) {
            m_control->loadDemoScenario();
        } else {
            std::string error;
            // A scenario that fails to load ends the helper here with the simulator's own message,
            // which points to a mistake in the JSON rather than in the window.
            QVERIFY2(m_control->loadScenario(scenario.constData(), &error), error.c_str());
        }
        m_adaptor->login("demo", KY_SIM_DEMO_PASSWORD);
        QTRY_VERIFY_WITH_TIMEOUT(m_adaptor->loginState() == PyxaSDK::KyLoginState_SIGNED_IN, kWaitMs);
    }

    // A shown home window once the service answered its client-configuration request.
    void openHome()
    {
        // A flag set by a connection made before the window exists catches the answer whenever it
        // comes, even while the wait for exposure is running the event loop. A signal wait started
        // after that point would miss an answer that had already arrived.
        bool answered = false;
        const QMetaObject::Connection connection =
            connect(m_adaptor, &PyxaSdkAdaptor::sigClientConfigResult, this, [&answered] { answered = true; });
        m_home = new HomeWidget(nullptr);
        m_home->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_home));
        QTRY_VERIFY_WITH_TIMEOUT(answered, kWaitMs);
        // The lambda refers to a local variable of this function, and its context object outlives
        // the call. The connection therefore has to go before the function returns.
        disconnect(connection);
        // Gives work queued by the answer a chance to run, since callers inspect notices and
        // strips right after openHome returns.
        QCoreApplication::processEvents();
    }

    // Needs an open home window. It clears the call log first, so the count of exactly 1 covers
    // this call alone, and it returns once the call has been logged, not once the meeting is
    // connected.
    void startMeeting()
    {
        m_control->clearCallLog();
        m_home->onStartMeeting(QStringLiteral("9200001"));
        QVERIFY(m_home->meetingFacade());
        QTRY_COMPARE_WITH_TIMEOUT(SimSdkFixture::count(m_control, QStringLiteral("makeCall")), 1, kWaitMs);
    }

    // The login window that replaced the home window, once the home window is gone.
    LoginWindow *awaitLoginWindow()
    {
        // Both conditions are needed: the old window may go before or after the new one appears. A
        // timeout gives null instead of a failed check, because QVERIFY returns without a value
        // and cannot be used in a function that returns a pointer. Callers verify the result
        // themselves.
        if (!QTest::qWaitFor([this] { return m_home.isNull() && loginWindows().size() == 1; }, kWaitMs))
            return nullptr;
        return loginWindows().first();
    }

    // The login window's kick-out notice comes up modally with the reason's text; OK ends it.
    void expectKickoutNotice(const QString &startOfText)
    {
        // The text is copied inside the callback, before OK is clicked, because the dialog may no
        // longer exist once the wait ends. An empty startOfText matches whatever text was read, so
        // callers that pass QString() check that a modal window came up but not its wording.
        QString text;
        ModalWatcher watcher([&text](QWidget *modal) {
            auto *notice = qobject_cast<KickoutDialog *>(modal);
            if (!notice)
                return;
            text = notice->messageLabel()->text();
            notice->okButton()->click();
        });
        QTRY_VERIFY_WITH_TIMEOUT(watcher.seen, kWaitMs);
        QVERIFY2(text.startsWith(startOfText), qPrintable(text));
    }

    QString bell() const { return form()->ckbt_notice->icon(); }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        // These two flags are stored before a window is created, so one that reads them while it
        // is being built already finds them set.
        KyCache::instance()->set(true, KyCacheKeys::privacyDisplayed());
        KyCache::instance()->set(true, KyCacheKeys::settingCameraMicSettingDisplayed());
        KySqlCipherDriver::registerDriver();
        VideoCell::registerFactory();
        MeetingWindow::registerFactory();
        m_adaptor = PyxaSdkAdaptor::getInstance();
        // The logs go into the temporary directory, which QTemporaryDir removes when the test
        // object is destroyed. A return value of 0 counts as a successful start.
        QCOMPARE(SimSdkFixture::startAdaptor(m_dir.filePath(QStringLiteral("logs"))), 0);
        m_control = SimSdkFixture::control();
        QVERIFY(m_control);
        // With the speed at 0 the tests bring scenario events due through advanceClock: an event
        // set for 1000 ms comes with advanceClock(1000). A slow machine therefore cannot trigger
        // it early, while the window is still opening.
        m_control->setClockSpeed(0);
        DialogContext::instance()->init();
    }

    // QtTest runs this after each test function and each data row, failed ones included, so it
    // must cope with whatever a test left behind. The home window may already be gone, in which
    // case the delete does nothing. The sign-in is left as it is, and the next signInWith ends it.
    void cleanup()
    {
        delete m_home;
        // loginWindows() returns its own list, so deleting the windows does not disturb the
        // iteration even though each one leaves the application's list of top-level widgets.
        qDeleteAll(loginWindows());
        m_adaptor->dropCall();
        m_adaptor->setLoginType(PyxaSdkAdaptor::LoginTypePassword);
        DialogContext *upgrade = DialogContext::instance();
        // The dialog context is a singleton that outlives the windows. upgradeAnswers leaves this
        // flag set, and a forced upgrade would otherwise carry over into the next test.
        upgrade->isForceUpgrade = false;
        upgrade->onLogout();
        m_control->clearScripts();
        QCoreApplication::processEvents();
    }

    // ---------------------------------------------------------------------------------------------------------------
    // Endings

    void logoutOpensTheSignInForm()
    {
        signInWith(QByteArray());
        openHome();
        m_control->clearCallLog();
        // The page asks first; its dialog runs its own exec(): confirm it.
        QTimer confirm;
        // The click on the logout button does not return until the question is answered, so the
        // answer has to come from a timer running inside the dialog's own event loop. The timer
        // polls, because the dialog does not exist yet when it is started.
        QObject::connect(&confirm, &QTimer::timeout, [&confirm] {
            auto *dialog = qobject_cast<KyDialog *>(QApplication::activeModalWidget());
            if (!dialog)
                return;
            // Stopped before the click, so that a further tick during the handling of the click
            // cannot answer a second dialog.
            confirm.stop();
            for (KyDialogButton *button : dialog->findChildren<KyDialogButton *>()) {
                // The confirming button is picked by its sign value, which keeps the test
                // independent of the button's wording.
                if (button->sign() == 1)
                    button->click();
            }
        });
        confirm.start(50);
        m_home->commonSettingsPage()->findChild<QPushButton *>(QStringLiteral("bt_logout"))->click();
        LoginWindow *login = awaitLoginWindow();
        QVERIFY(login);
        // Mode 1 is what these tests expect after a sign-out the user chose, here and in
        // resetAnswerSignsOut. The forced endings below expect mode 2 together with a reason.
        QCOMPARE(login->mode(), 1);
        QVERIFY(login->isVisible());
        QCOMPARE(SimSdkFixture::count(m_control, QStringLiteral("logout")), 1);
    }

    void kickOutHandsOverHalfASecondLater()
    {
        signInWith(R"({"kickOutAfterMs": 1000, "kickOutReason": 4001})");
        openHome();
        m_control->clearCallLog();
        // Created before the clock moves. QSignalSpy::wait() counts only emissions that come after
        // it starts, so the test relies on the event arriving through the event loop and not from
        // within advanceClock.
        QSignalSpy kicked(m_adaptor, &PyxaSdkAdaptor::sigKickOut);
        m_control->advanceClock(1000);
        QVERIFY(kicked.wait(kWaitMs));
        // Not at once.
        QVERIFY(m_home);
        QVERIFY(loginWindows().isEmpty());

        // The simulated clock is not advanced again, so the delay before the hand-over has to run
        // on real time. The reason 4001 from the scenario must reach the login window unchanged.
        LoginWindow *login = awaitLoginWindow();
        QVERIFY(login);
        QCOMPARE(login->mode(), 2);
        QCOMPARE(login->kickoutReason(), 4001);
        QCOMPARE(SimSdkFixture::count(m_control, QStringLiteral("logout")), 1);
        // The login window heard the signed-out state and shows why.
        expectKickoutNotice(QStringLiteral("您的账号在另一地点登录"));
    }

    void keepAliveTimeOutWaitsForTheMeeting_data()
    {
        QTest::addColumn<bool>("meeting");
        QTest::newRow("no meeting: back at once") << false;
        QTest::newRow("meeting: back at its end") << true;
    }

    void keepAliveTimeOutWaitsForTheMeeting()
    {
        // Both rows end the same way, in mode 2 with reason 4022, and differ only in when. Without
        // a meeting the return follows the signal. With one, the window must record it as pending
        // and stay open until onMeetingEnd.
        QFETCH(bool, meeting);
        signInWith(R"({"keepAliveTimeoutAfterMs": 1000})");
        openHome();
        if (meeting)
            startMeeting();
        QSignalSpy timedOut(m_adaptor, &PyxaSdkAdaptor::sigKeepAliveTimeOut);
        m_control->advanceClock(1000);
        QVERIFY(timedOut.wait(kWaitMs));
        if (meeting) {
            // The meeting goes on; its end carries the return out.
            QCoreApplication::processEvents();
            // These checks run after a round of event processing, so a return that had merely been
            // queued would already have shown itself.
            QVERIFY(m_home);
            QVERIFY(m_home->isKickOutPending());
            QVERIFY(m_home->meetingFacade());
            QVERIFY(loginWindows().isEmpty());
            // The meeting ends: the forced return follows.
            m_home->onMeetingEnd(QString());
            // Checked without running the event loop in between, so onMeetingEnd itself must clear
            // the pending flag. The window is still alive here, and its replacement is awaited
            // below.
            QVERIFY(!m_home->isKickOutPending());
        }
        LoginWindow *login = awaitLoginWindow();
        QVERIFY(login);
        QCOMPARE(login->mode(), 2);
        QCOMPARE(login->kickoutReason(), 4022);
        expectKickoutNotice(QString());
    }

    // Unlike the keep-alive time-out, this failure does not wait for the meeting. The test never
    // calls onMeetingEnd: the home window has to end the call itself and then sign out.
    void userInfoFailureEndsTheMeetingFirst()
    {
        signInWith(R"({"userInfoErrorAfterMs": 1000})");
        openHome();
        startMeeting();
        const QPointer<KyMeetingWindow> facade = m_home->meetingFacade();
        // Cleared after the meeting has started, so the positions compared below belong to the
        // ending alone.
        m_control->clearCallLog();
        m_control->advanceClock(1000);
        LoginWindow *login = awaitLoginWindow();
        QVERIFY(login);
        QCOMPARE(login->mode(), 2);
        QCOMPARE(login->kickoutReason(), 4022);
        // Awaited separately, because the meeting window may be destroyed later than the home
        // window that owned the call.
        QTRY_VERIFY_WITH_TIMEOUT(facade.isNull(), kWaitMs);
        // The call was hung up before the sign-out.
        const int dropped = positionOf(m_control, QStringLiteral("dropCall"));
        // Without this check a missing dropCall would pass the next comparison: -1 is less than a
        // logout at position 3, for example. A missing logout already fails there, since no valid
        // position is less than -1.
        QVERIFY(dropped >= 0);
        QVERIFY(dropped < positionOf(m_control, QStringLiteral("logout")));
        expectKickoutNotice(QString());
    }

    // ---------------------------------------------------------------------------------------------------------------
    // Password notices

    void accountStatusNotices_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<int>("loginType");
        QTest::addColumn<bool>("silenced");
        QTest::addColumn<QString>("subTitle");
        // Row 202 depends on the build's custom type: for this one the test expects no notice,
        // which the empty subtitle stands for.
        const bool qorn = CustomProfile::instance()->customType() == QLatin1String("qorn");
        const int password = PyxaSdkAdaptor::LoginTypePassword;
        QTest::newRow("201 expiry") << 201 << password << false << "密码即将到期";
        QTest::newRow("201 never prompt") << 201 << password << true << "";
        QTest::newRow("202 reset by admin") << 202 << password << false << (qorn ? "" : "重新登录");
        QTest::newRow("203 policy") << 203 << password << false << "重新登录";
        // The explicit int matters because QtTest checks each value's type against its column, and
        // an enum value does not match a column of int.
        QTest::newRow("201 after an SMS sign-in") << 201 << int(PyxaSdkAdaptor::LoginTypeVerifyCode) << false << "";
        QTest::newRow("0 nothing") << 0 << password << false << "";
    }

    void accountStatusNotices()
    {
        QFETCH(int, status);
        QFETCH(int, loginType);
        QFETCH(bool, silenced);
        QFETCH(QString, subTitle);
        signInWith(QStringLiteral(R"({"server": {"clientConfig": {"accountStatus": %1}}})").arg(status).toUtf8());
        // The stored "never prompt" choice and the sign-in type are both put in place before
        // openHome, because the notice is decided when the configuration arrives, and that happens
        // inside openHome.
        KyCache::instance()->set(silenced, KyCacheKeys::settingNotShowPwdWillExpired());
        m_adaptor->setLoginType(static_cast<PyxaSdkAdaptor::LoginType>(loginType));
        openHome();
        // The comparison also covers the rows without a notice: a null dialog reads as an empty
        // subtitle, so a notice wrongly shown for status 0 would fail by its text.
        QCOMPARE(subTitleOf(m_home->passwordNotice()), subTitle);
        if (m_home->passwordNotice())
            QVERIFY(m_home->passwordNotice()->isVisible());
    }

    void expiryNoticeKeepsNeverPromptAndShowsOnce()
    {
        KyCache::instance()->set(false, KyCacheKeys::settingNotShowPwdWillExpired());
        signInWith(R"({"server": {"clientConfig": {"accountStatus": 201}}})");
        openHome();
        QPointer<KyDialog> notice = m_home->passwordNotice();
        QVERIFY(notice);
        notice->findChild<QCheckBox *>(QStringLiteral("cb_2"))->click();
        // Stored on the change, before any button.
        QVERIFY(KyCache::instance()->getBool(KyCacheKeys::settingNotShowPwdWillExpired(), false));
        buttonOf(notice, QStringLiteral("取消"))->click();
        // The guarded pointer turns null when the dialog is deleted, so this waits for its
        // destruction and not just for it to be hidden.
        QTRY_VERIFY(notice.isNull());
        QVERIFY(KyCache::instance()->getBool(KyCacheKeys::settingNotShowPwdWillExpired(), false));

        // A later configuration of the same window never raises a notice.
        KyCache::instance()->set(false, KyCacheKeys::settingNotShowPwdWillExpired());
        // The stored choice has just been cleared again, so it cannot be what holds the notice
        // back. Only the rule of one notice per window is left to do that.
        PyxaSdkAdaptor::KyClientConfigResult again;
        again.features.accountStatus = 201;
        emit m_adaptor->sigClientConfigResult(again);
        QCoreApplication::processEvents();
        QVERIFY(!m_home->passwordNotice());
    }

    // Status 203 leaves no choice but to sign in again, so acknowledging the notice must sign out
    // once. The login window then opens in mode 1, as after an ordinary logout, and without a
    // kick-out reason to show.
    void resetAnswerSignsOut()
    {
        signInWith(R"({"server": {"clientConfig": {"accountStatus": 203}}})");
        openHome();
        KyDialog *notice = m_home->passwordNotice();
        QVERIFY(notice);
        m_control->clearCallLog();
        buttonOf(notice, QStringLiteral("我知道了"))->click();
        LoginWindow *login = awaitLoginWindow();
        QVERIFY(login);
        QCOMPARE(login->mode(), 1);
        QCOMPARE(SimSdkFixture::count(m_control, QStringLiteral("logout")), 1);
    }

    // ---------------------------------------------------------------------------------------------------------------
    // Messages and reminders

    void noticeArrival_data()
    {
        QTest::addColumn<bool>("announcement");
        QTest::addColumn<bool>("meeting");
        QTest::addColumn<QString>("bellAfter");
        QTest::addColumn<bool>("unreadFlag");
        QTest::addColumn<bool>("duringMeeting");
        QTest::addColumn<bool>("asksCount");
        // Outside a meeting, a message just turns the bell unread, while an announcement leaves
        // the bell alone and asks for the unread count. In a meeting, a message also sets the
        // unread flag, and an announcement is only remembered, with no count requested.
        QTest::newRow("message") << false << false << kUnreadBell << false << false << false;
        QTest::newRow("message in a meeting") << false << true << kUnreadBell << true << false << false;
        QTest::newRow("announcement") << true << false << kNormalBell << false << false << true;
        QTest::newRow("announcement in a meeting") << true << true << kNormalBell << false << true << false;
    }

    void noticeArrival()
    {
        QFETCH(bool, announcement);
        QFETCH(bool, meeting);
        QFETCH(QString, bellAfter);
        QFETCH(bool, unreadFlag);
        QFETCH(bool, duringMeeting);
        QFETCH(bool, asksCount);
        signInWith(QByteArray());
        openHome();
        if (meeting)
            startMeeting();
        // Confirms the starting point, without which the announcement rows, where the bell must
        // not change, would prove nothing.
        QCOMPARE(bell(), QString::fromLatin1(kNormalBell));
        m_control->clearCallLog();
        const QByteArray notice = announcement ? kAnnouncement : kOrdinary;
        QSignalSpy arrived(m_adaptor, &PyxaSdkAdaptor::sigReceiveNotificationMsg);
        // The lambda holds its own copy of the bytes, so the pointer passed to the callback is
        // valid whenever the simulator gets round to running it.
        m_control->post([notice](PyxaSDK::IPyxaSDKCallbacks &cb) { cb.onReceiveNotificationMsg(notice.constData()); });
        QVERIFY(arrived.wait(kWaitMs));
        QCOMPARE(bell(), bellAfter);
        QCOMPARE(m_home->hasUnreadNotice(), unreadFlag);
        QCOMPARE(m_home->isNoticeDuringMeeting(), duringMeeting);
        // Half of the rows expect a count of 0, which means something only after outstanding
        // requests have had the chance to reach the call log. The sync comes first for that
        // reason.
        QVERIFY(m_control->sync(kWaitMs));
        QCOMPARE(SimSdkFixture::count(m_control, QStringLiteral("getUnreadNotificationMsgsCount")), asksCount ? 1 : 0);
    }

    void announcementPopsUpWithTheUnreadCount()
    {
        // The notices go into the scenario as JSON objects, not as quoted strings, so the
        // constants are parsed and written out again. The two-argument arg() fills both places in
        // one pass, so a percent sign in the first text could not be taken for a placeholder.
        const QString scenario = QStringLiteral(R"({"notices": [{"afterMs": 500, "json": %1},
                                                               {"afterMs": 1000, "json": %2}]})")
                                     .arg(QString::fromLatin1(QJsonDocument::fromJson(kOrdinary).toJson()),
                                          QString::fromLatin1(QJsonDocument::fromJson(kAnnouncement).toJson()));
        signInWith(scenario.toUtf8());
        openHome();
        m_control->advanceClock(500);
        QTRY_COMPARE_WITH_TIMEOUT(bell(), QString::fromLatin1(kUnreadBell), kWaitMs);
        // Clicking the bell opens the notice centre and resets the icon at once. The announcement
        // thus arrives with a normal bell, and the last check can tell whether it changed it.
        form()->ckbt_notice->click();
        QCOMPARE(bell(), QString::fromLatin1(kNormalBell));
        QTRY_VERIFY_WITH_TIMEOUT(m_home->noticeCenter()->isVisible(), kWaitMs);
        m_home->noticeCenter()->hide();

        QSignalSpy counted(m_adaptor, &PyxaSdkAdaptor::sigGetUnreadNotificationMsgsCountResponse);
        // The second step of 500 brings the clock to 1000 ms after the sign-in, when the
        // announcement is due.
        m_control->advanceClock(500);
        QVERIFY(counted.wait(kWaitMs));
        // The service counts both notices and sends the last.
        QCOMPARE(counted.first().at(0).toInt(), 2);
        const QString sent = counted.first().at(1).toString();
        QVERIFY(m_home->announcementWindow()->hasShowType(sent));
        // Two seconds later the window takes the size for one further unread notice; the bell stays as it was.
        const int expected = m_home->announcementWindow()->messageWindowHeight(sent, 1);
        // Makes sure the expected height is a real size before the window is compared with it.
        QVERIFY(expected > 0);
        QTRY_COMPARE_WITH_TIMEOUT(m_home->announcementWindow()->height(), expected, kWaitMs);
        QCOMPARE(m_home->announcementWindow()->width(), 420);
        QCOMPARE(bell(), QString::fromLatin1(kNormalBell));
    }

    void nearExpiryNotice()
    {
        signInWith(R"({"nearExpiry": {"name": "周例会录制", "count": 3, "days": 7}})");
        openHome();
        QTRY_VERIFY_WITH_TIMEOUT(m_home->vodExpireNotice() && m_home->vodExpireNotice()->isVisible(), kWaitMs);
        // Guarded, because answering through a button deletes the dialog, and the test waits for
        // that below.
        QPointer<KyDialog> notice = m_home->vodExpireNotice();
        auto *message = notice->findChild<QLabel *>(QStringLiteral("lb_msg_p1"));
        // The label wraps the text to its width.
        QCOMPARE(message->text().remove(QRegularExpression(QStringLiteral("\\s"))),
                 QStringLiteral("“周例会录制”等3个文件将于7天后到期，到期后文件将被删除，若需保留文件请前往下载"));
        QCOMPARE(subTitleOf(notice), QStringLiteral("录制文件即将到期提醒"));

        // "查看详情" with "本周不再提醒" ticked: the three answers, then the folder sorted by clean-up time.
        m_control->clearCallLog();
        notice->findChild<QCheckBox *>(QStringLiteral("cb_3"))->click();
        buttonOf(notice, QStringLiteral("查看详情"))->click();
        QTRY_VERIFY(notice.isNull());
        QVERIFY(m_control->sync(kWaitMs));
        // The ticked box and the chosen button travel in a single request: ignore is false, while
        // notThisWeek and viewDetails are both true.
        QCOMPARE(SimSdkFixture::lastArguments(m_control, QStringLiteral("nearExpireVodNoticeRequest")),
                 expiryAnswer(false, true, true));
        QCOMPARE(m_home->outerStack()->currentIndex(), int(HomeWidget::OuterFolder));
        QVERIFY(form()->ckbt_folder->isChecked());
        QVERIFY(m_home->folderPage()->pageUrl().contains(QStringLiteral("sort=cleanTime")));

        // A later notice starts afresh; its name is shown as it is written. The close button keeps the notice.
        emit m_adaptor->sigNearExpiredVodNotice(QStringLiteral("<b>x</b>"), 1, 2);
        QTRY_VERIFY_WITH_TIMEOUT(m_home->vodExpireNotice() && m_home->vodExpireNotice()->isVisible(), kWaitMs);
        notice = m_home->vodExpireNotice();
        message = notice->findChild<QLabel *>(QStringLiteral("lb_msg_p1"));
        // Recording names are free text. As plain text the label shows the tags literally, where
        // automatic format detection would render the name in bold.
        QCOMPARE(message->textFormat(), Qt::PlainText);
        QVERIFY(message->text()
                    .remove(QRegularExpression(QStringLiteral("\\s")))
                    .startsWith(QStringLiteral("“<b>x</b>”等1个文件将于2天后到期")));
        m_control->clearCallLog();
        notice->findChild<QPushButton *>(QStringLiteral("closeBtn"))->click();
        QVERIFY(m_control->sync(kWaitMs));
        QCOMPARE(SimSdkFixture::lastArguments(m_control, QStringLiteral("nearExpireVodNoticeRequest")),
                 expiryAnswer(false, false, false));
        // Closing reports three times false but must leave the same dialog object in place. The
        // next step relies on it, clicking another button of this very dialog.
        QCOMPARE(m_home->vodExpireNotice(), notice.data());

        // "我知道了" after the earlier "查看详情" reports ignore only and stays on the page.
        m_home->onConfPageChange();
        // The page was switched back to the meetings just before. If viewDetails were still set
        // from the first notice, the click would report it and open the folder again, and the
        // checks below would catch both.
        buttonOf(notice, QStringLiteral("我知道了"))->click();
        QVERIFY(m_control->sync(kWaitMs));
        QCOMPARE(SimSdkFixture::lastArguments(m_control, QStringLiteral("nearExpireVodNoticeRequest")),
                 expiryAnswer(true, false, false));
        QCOMPARE(m_home->outerStack()->currentIndex(), int(HomeWidget::OuterMeetings));
    }

    void scheduleEventsShowTheDots()
    {
        signInWith(R"({"scheduleEvents": [{"afterMs": 500, "event": 1, "live": true},
                                          {"afterMs": 1000, "event": 1, "live": false}]})");
        // Stored as false first, so the true read at the end can only come from the schedule
        // event.
        KyCache::instance()->set(false, KyCacheKeys::scheduleMeetingRedPoint());
        openHome();
        // The key is specific to a user, so it has to be built after the sign-in, when the adaptor
        // knows the user id.
        const QString liveKey = KyCacheKeys::settingLiveRedPoint() + QString::number(m_adaptor->userId());
        KyCache::instance()->set(QStringLiteral("1"), liveKey);
        m_home->refreshAfterShow();
        // "1" in the cache means the live page was already looked at, so the refresh keeps the dot
        // hidden. The live event then writes "0", and that value brings the dot back in a new
        // window.
        QVERIFY(form()->live_L->isHidden());

        m_control->advanceClock(500);
        QTRY_VERIFY_WITH_TIMEOUT(form()->live_L->isVisible(), kWaitMs);
        QCOMPARE(KyCache::instance()->getString(liveKey), QStringLiteral("0"));
        // The dot sits 36 pixels in from the button's right edge. For a button at x 100 with a
        // width of 120, that is 100 + 120 - 36 = 184.
        QCOMPARE(form()->live_L->x(), form()->ckbt_conf_live->x() + form()->ckbt_conf_live->width() - 36);
        m_control->advanceClock(500);
        QTRY_VERIFY_WITH_TIMEOUT(form()->schedule_L->isVisible(), kWaitMs);
        QVERIFY(KyCache::instance()->getBool(KyCacheKeys::scheduleMeetingRedPoint(), false));

        // A new home window shows the live dot while its key says it was not looked at.
        delete m_home;
        openHome();
        m_home->refreshAfterShow();
        // isHidden() looks at the dot's own state, whereas isVisible() would also depend on its
        // parents being shown.
        QVERIFY(!form()->live_L->isHidden());
    }

    // ---------------------------------------------------------------------------------------------------------------
    // Strips and the guide

    void networkLossAndReturn()
    {
        signInWith(QByteArray());
        openHome();
        DialogContext *upgrade = DialogContext::instance();
        const auto lose = [this] {
            m_control->post([](PyxaSDK::IPyxaSDKCallbacks &cb) { cb.onNetworkStateChanged(false, "127.0.0.1"); });
        };
        const auto regain = [this] {
            m_control->post([](PyxaSDK::IPyxaSDKCallbacks &cb) { cb.onNetworkStateChanged(true, "127.0.0.1"); });
        };
        const QString answers = QStringLiteral("HomeWidget::onShowUpgradTipsView");
        // The second round is there to catch handlers that pile up. If each loss or return added
        // another connection, the first round would still pass and the second would log two
        // answers in place of one.
        for (int round = 1; round <= 2; ++round) {
            lose();
            QTRY_VERIFY_WITH_TIMEOUT(!form()->bt_p1_warning->isEnabled(), kWaitMs);
            QVERIFY(m_home->isWarningShown());
            for (QPushButton *text : {form()->bt_p1_warning, form()->bt_p4_warning}) {
                QCOMPARE(text->text(), QStringLiteral("无法连接服务器，请检查网络设置"));
                QCOMPARE(text->styleSheet(),
                         QStringLiteral("background-color: rgba(255, 99, 99, 0.0); color: #F94B4B;"));
            }
            QCOMPARE(form()->widget_p3_warning->styleSheet(),
                     QStringLiteral("background-color: rgba(255, 99, 99, 0.13);"));
            QCOMPARE(form()->bt_version_tip2->cursor().shape(), Qt::ArrowCursor);
            // While the connection is lost the strip carries an error and not an offer, so
            // clicking its icon must request nothing. The number taken here also serves as the
            // base for the click after the return.
            const int requests = upgrade->detailDialogRequests();
            form()->bt_version_tip2->click();
            QCOMPARE(upgrade->detailDialogRequests(), requests);

            // Taken before the network returns, because the answer may be logged as soon as the
            // event loop runs again.
            const int before = logLinesWith(m_control, answers);
            regain();
            QTRY_VERIFY_WITH_TIMEOUT(form()->bt_p1_warning->isEnabled(), kWaitMs);
            QCOMPARE(form()->bt_p2_warning->text(), QStringLiteral("发现新版本，立即更新！"));
            QCOMPARE(form()->bt_p2_warning->styleSheet(),
                     QStringLiteral("background-color: rgba(206,226,255,0.0); color: #3876FF;"));
            QCOMPARE(form()->widget_p1_warning->styleSheet(),
                     QStringLiteral("background-color: rgba(206,226,255,0.37);"));
            QCOMPARE(form()->bt_version_tip1->cursor().shape(), Qt::PointingHandCursor);
            // The tip's answer (no tip now) hides the strips, once per return however often it was armed.
            QTRY_VERIFY_WITH_TIMEOUT(!m_home->isWarningShown(), kWaitMs);
            QCoreApplication::processEvents();
            QVERIFY(m_control->sync(kWaitMs));
            // The strips hide on the first answer, so events are processed and the log is
            // synchronised before counting. A surplus second answer would then show up here.
            QCOMPARE(logLinesWith(m_control, answers), before + 1);
            // Each icon leads to the details once.
            ModalWatcher watcher([](QWidget *modal) { static_cast<QDialog *>(modal)->reject(); });
            // The details open modally and the click does not return until they close, so the
            // watcher rejects the dialog from inside its event loop.
            form()->bt_version_tip3->click();
            QCOMPARE(watcher.seen.data(), static_cast<QWidget *>(upgrade->detailDialog()));
            QCOMPARE(upgrade->detailDialogRequests(), requests + 1);
        }
    }

    void upgradeAnswers()
    {
        // The service offers a newer version whose package is already downloaded and intact.
        const QByteArray package("#!/bin/sh\nexit 0\n");
        const QString packageName = QStringLiteral("upgrade-answers.run");
        // The name and folder must agree with the offer scripted below, or the client would not
        // find the package in place.
        QFile file(QDir(AppPaths::appDir()).filePath(packageName));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(package);
        file.close();
        // The client's own download (the configuration does not send users to the download page).
        const auto ownUpgrade = [](const char *windowsUpgrade) {
            PyxaSdkAdaptor::KyCloudConfigResult result;
            result.code = 0;
            const QJsonObject values{{QStringLiteral("WindowsUpgrade"), QLatin1String(windowsUpgrade)}};
            result.message = QJsonDocument(QJsonObject{{QStringLiteral("upgrade"), values}}).toJson().toStdString();
            KyCloudConfigPresenter::instance()->onCloudConfigResult(result);
        };
        ownUpgrade("false");
        // The presenter is shared by the whole process, so its setting is put back on each way out
        // of the test, including the early return of a failed check.
        const auto restore = qScopeGuard([&ownUpgrade] { ownUpgrade("true"); });
        signInWith(QByteArray());
        // After the sign-in, which loads the scenario afresh; the window's own check comes 3 s after it opens.
        const std::string digest = QCryptographicHash::hash(package, QCryptographicHash::Sha256).toHex().toStdString();
        // The digest is computed from the same bytes that were written to the file, so the package
        // counts as intact. The lambda keeps its own copy, which keeps the pointer given to the
        // offer valid during the callback.
        m_control->scriptAnswer("upgradeCheck", [digest](PyxaSDK::IPyxaSDKCallbacks &cb) {
            PyxaSDK::KyUpgradeCheckResult offer;
            offer.version = "99.0.0.1";
            offer.packageName = "upgrade-answers.run";
            offer.sha256 = digest.c_str();
            offer.downloadPath = "app";
            cb.onUpgradeCheckResult(offer);
        });
        openHome();
        DialogContext *upgrade = DialogContext::instance();
        QVERIFY(upgrade->isEnableInternalAppUpgrade());
        const QString answers = QStringLiteral("HomeWidget::onShowUpgradTipsView");

        // The window's own check finds it: the tip shows and nothing downloads.
        QTRY_VERIFY_WITH_TIMEOUT(m_home->isWarningShown(), kWaitMs);
        QVERIFY(upgrade->isNeedUpgrade);
        QVERIFY(!upgrade->isDownloading());

        // The user deferred it from a dialog: the tip hides and the client's own download no longer applies.
        upgrade->hideUpdateDialog = true;
        emit upgrade->sigLoadUpgradeState(true);
        QTRY_VERIFY_WITH_TIMEOUT(!m_home->isWarningShown(), kWaitMs);
        QVERIFY(!upgrade->isDownloading());
        // The next answer arms the tip again (the last run has ended; a request during a run only cancels it),
        // which stays hidden: the new version downloads in the background.
        QThreadPool::globalInstance()->waitForDone();
        QCoreApplication::processEvents();
        upgrade->isDialogDownload = true;
        emit upgrade->sigUpgradeVersionCheckResult(true);
        // Read straight after the emission, so the window must reset the flag while handling the
        // signal. Left set, it would still mark later downloads as requested from a dialog.
        QVERIFY(!upgrade->isDialogDownload);
        QTRY_VERIFY_WITH_TIMEOUT(SimSdkFixture::count(m_control, QStringLiteral("upgradeDownload")) >= 1, kWaitMs);

        // Forced: the cover stays over the window and nothing is armed.
        upgrade->isForceUpgrade = true;
        // The forced case is shown by something that does not happen: the count must be the same
        // after events have run and the log has been synchronised.
        const int before = logLinesWith(m_control, answers);
        emit upgrade->sigUpgradeVersionCheckResult(true);
        QVERIFY(m_home->cover()->isVisible());
        QCoreApplication::processEvents();
        QVERIFY(m_control->sync(kWaitMs));
        QCOMPARE(logLinesWith(m_control, answers), before);
        m_home->cover()->hide();
    }

    void firstVideoGuide_data()
    {
        QTest::addColumn<QString>("listedIds");
        QTest::addColumn<bool>("used");
        QTest::addColumn<bool>("shown");
        // Each listed id ends with a dash, and the rows take 10001 as the signed-in user's id.
        // "7-10001-" holds the ids 7 and 10001, so the guide stays away. "100011-" holds only
        // 100011: a plain text search would find 10001 inside it, so the last row requires whole
        // ids to be compared.
        QTest::newRow("new user") << "" << false << true;
        QTest::newRow("offered before") << "" << true << false;
        QTest::newRow("listed by an older client") << "7-10001-" << false << false;
        QTest::newRow("only a longer id listed") << "100011-" << false << true;
    }

    void firstVideoGuide()
    {
        QFETCH(QString, listedIds);
        QFETCH(bool, used);
        QFETCH(bool, shown);
        signInWith(QByteArray());
        // All three values are stored before the window opens, because its own configuration may
        // already decide on the guide.
        KyCache::instance()->set(listedIds, KyCacheKeys::firstVideoUserIds());
        KyCache::instance()->set(used, KyCacheKeys::settingUsedFristVideo());
        KyCache::instance()->set(true, KyCacheKeys::uiConfig188());
        openHome();
        // The window's own client configuration may have offered it already.
        m_home->onRefreshUIFeatures();
        // The cover and the guide must agree: both present when it is offered, neither otherwise.
        // The explicit refresh also shows that a second offer does no harm when the guide is
        // already open.
        QCOMPARE(bool(m_home->firstVideoDialog()), shown);
        QCOMPARE(m_home->cover()->isVisible(), shown);
        if (!shown)
            return;
        FirstVideoDialog *guide = m_home->firstVideoDialog();
        QVERIFY(guide->isVisible());
        // A frameless modal dialog that belongs to the home window (its transient parent, WM_TRANSIENT_FOR on X11),
        // centred on it.
        QCOMPARE(guide->windowType(), Qt::Dialog);
        QVERIFY(guide->windowFlags() & Qt::FramelessWindowHint);
        QVERIFY(guide->isModal());
        QVERIFY(guide->windowHandle());
        QCOMPARE(guide->windowHandle()->transientParent(), m_home->windowHandle());
        // A tolerance of 2 allows one pixel of rounding on each axis, which arises when the two
        // windows' sizes differ by an odd number.
        QVERIFY((guide->frameGeometry().center() - m_home->frameGeometry().center()).manhattanLength() <= 2);
        // On the test's X server, without a compositing manager, the rounded card is cut out of its window: no
        // black corners or margin.
        if (QX11Info::isPlatformX11() && !KyCompositingWatcher::instance()->isCompositing()) {
            const auto id = quint32(guide->winId());
            // Shapes are measured in device pixels, while the widget's size is in logical ones. A
            // width of 400 at a ratio of 1.5 puts the centre at 400 * 1.5 / 2 = 300.
            const qreal ratio = guide->devicePixelRatioF();
            QTRY_VERIFY(!KyX11Shape::shapeCovers(KyX11Shape::boundingShape(id), QPoint(1, 1)));
            // Complements the corner check: an empty shape would leave the corner uncovered too,
            // but it would also fail to cover the centre.
            QVERIFY(
                KyX11Shape::shapeCovers(KyX11Shape::boundingShape(id), QPoint(qRound(guide->width() * ratio / 2),
                                                                              qRound(guide->height() * ratio / 2))));
        }
        // Checked while the guide is still open, so the offer is recorded when it is shown and not
        // when it is answered. Leaving the program with the guide open would use it up as well.
        QVERIFY(KyCache::instance()->getBool(KyCacheKeys::settingUsedFristVideo(), false));

        // Closed without the call; never offered again to this user.
        m_control->clearCallLog();
        guide->closeButton()->click();
        QTRY_VERIFY(!m_home->firstVideoDialog());
        QVERIFY(!m_home->cover()->isVisible());
        m_home->onRefreshUIFeatures();
        QVERIFY(!m_home->firstVideoDialog());
        QCoreApplication::processEvents();
        // Events are processed first, because the guide's call button starts its call with a
        // delay; a call wrongly queued by closing would otherwise have less chance to appear.
        QCOMPARE(SimSdkFixture::count(m_control, QStringLiteral("makeCall")), 0);
    }

    void guideCallDialsTheServiceNumber()
    {
        signInWith(QByteArray());
        KyCache::instance()->set(QString(), KyCacheKeys::firstVideoUserIds());
        KyCache::instance()->set(false, KyCacheKeys::settingUsedFristVideo());
        KyCache::instance()->set(true, KyCacheKeys::uiConfig188());
        openHome();
        m_home->onRefreshUIFeatures();
        QVERIFY(m_home->firstVideoDialog());
        m_control->clearCallLog();
        m_home->firstVideoDialog()->callButton()->click();
        // Both checks follow the click without a wait, so the cover and the guide must be gone by
        // the time the click handler returns, ahead of the delayed call.
        QVERIFY(!m_home->cover()->isVisible());
        QVERIFY(!m_home->firstVideoDialog());
        // Not at once: the call follows a moment later.
        QCOMPARE(SimSdkFixture::count(m_control, QStringLiteral("makeCall")), 0);
        QTRY_COMPARE_WITH_TIMEOUT(SimSdkFixture::count(m_control, QStringLiteral("makeCall")), 1, kWaitMs);
        // The number is compared with the one AppUtils supplies and is not repeated here, so the
        // test follows a change of that number.
        QCOMPARE(SimSdkFixture::lastArguments(m_control, QStringLiteral("makeCall")).value(QStringLiteral("number")),
                 QJsonValue(AppUtils::hiddenServiceNumber()));
    }
};

// The class is declared in a .cpp file and uses Q_OBJECT, so the generated moc source has to be
// included after it, as the next line does.
KY_TEST_MAIN(TestHomeWidgetAccountX11)
#include "tst_homewidgetaccount_x11.moc"
