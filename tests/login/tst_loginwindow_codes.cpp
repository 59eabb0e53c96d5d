// The login window's verification-code sign-in and two-step verification against the simulated SDK (offscreen):
// the code request with its number check, countdown and refusal, sign-in by code to the home window stand-in, the
// two-step pages after a password and after a code, and a code sign-in of a number without an account, which
// registers on the personal-information page.

#include "homewidget.h"
#include "kytest.h"
#include "loginflowkit.h"
#include "loginwindow.h"
#include "pyxasdkadaptor.h"
#include "simsdkfixture.h"
#include "ui_loginwindow.h"

#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>

using LoginFlowKit::kWaitMs;

namespace {
QPushButton *sendButton(LoginWindow *login)
{
    return login->findChild<QPushButton *>(QStringLiteral("bt_verify_send"));
}

QTimer *timer(LoginWindow *login, const char *name)
{
    return login->findChild<QTimer *>(QLatin1String(name));
}
} // namespace

class TestLoginWindowCodes : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    PyxaSim::IPyxaSimControl *m_control = nullptr;

    // On the code tab with `number` (after choosing `areaCode` unless 86): the send button clicked.
    LoginWindow *requestCode(const QString &number, int areaCode = 86)
    {
        LoginWindow *login = LoginFlowKit::openLogin();
        login->form()->bt_verify_login->click();
        if (areaCode != 86)
            LoginFlowKit::chooseAreaCode(login, areaCode);
        login->form()->le_phone->setText(number);
        sendButton(login)->click();
        return login;
    }

    // Requests a code for `number`, waits for the answer and signs in with `code`.
    LoginWindow *signInByCode(const QString &number, const QString &code, int areaCode = 86)
    {
        // The code is typed once the request was answered, as a person does with the code received.
        QSignalSpy answered(PyxaSdkAdaptor::getInstance(), &PyxaSdkAdaptor::sigVerifyCodeResult);
        LoginWindow *login = requestCode(number, areaCode);
        [&] { QTRY_COMPARE_WITH_TIMEOUT(answered.count(), 1, kWaitMs); }();
        login->form()->le_verify->setText(code);
        [&] { QTRY_VERIFY_WITH_TIMEOUT(login->form()->bt_login->isEnabled(), kWaitMs); }();
        login->form()->bt_login->click();
        return login;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        m_control = LoginFlowKit::start(m_dir.filePath(QStringLiteral("logs")));
        QVERIFY(m_control);
    }

    void init() { QVERIFY(LoginFlowKit::reset(m_control)); }
    void cleanup() { QVERIFY(LoginFlowKit::closeWindows(m_control)); }

    // Chinese numbers must have 11 digits before anything is sent; other countries' numbers go as typed. A sent
    // request counts down from 60 on the disabled button and says so on the error line.
    void codeRequest_data()
    {
        QTest::addColumn<int>("areaCode");
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("sent");
        QTest::newRow("empty") << 86 << QString() << QString();
        QTest::newRow("+86, 10 digits") << 86 << QStringLiteral("1380013800") << QString();
        QTest::newRow("+86, 12 digits") << 86 << QStringLiteral("138001380001") << QString();
        QTest::newRow("+86, 11 digits") << 86 << QStringLiteral("13800138000") << QStringLiteral("+86-13800138000");
        QTest::newRow("+1, 3 digits") << 1 << QStringLiteral("123") << QStringLiteral("+1-123");
    }
    void codeRequest()
    {
        QFETCH(int, areaCode);
        QFETCH(QString, number);
        QFETCH(QString, sent);
        LoginWindow *login = requestCode(number, areaCode);
        QLabel *line = login->form()->lb_verify_error;
        QVERIFY(!line->isHidden());
        if (sent.isEmpty()) {
            QCOMPARE(line->text(), QStringLiteral("手机号输入有误，请重新输入"));
            QVERIFY(sendButton(login)->isEnabled());
            QVERIFY(m_control->sync(kWaitMs));
            QCOMPARE(SimSdkFixture::count(m_control, QStringLiteral("sendVerifyCode")), 0);
            return;
        }
        QCOMPARE(line->text(), QStringLiteral("验证码已发送"));
        QVERIFY(m_control->waitForOperation("sendVerifyCode", 1, kWaitMs));
        const QJsonObject call = SimSdkFixture::lastArguments(m_control, QStringLiteral("sendVerifyCode"));
        QCOMPARE(call.value(QStringLiteral("number")).toString(), sent);
        QCOMPARE(call.value(QStringLiteral("type")).toInt(), 0);
        QCOMPARE(call.value(QStringLiteral("areaCode")).toString(), QString());
        QCOMPARE(call.value(QStringLiteral("device")).toInt(), 0);
        QPushButton *send = sendButton(login);
        QVERIFY(!send->isEnabled());
        QCOMPARE(send->text(), QStringLiteral("60秒后可重新发送"));
        QTRY_COMPARE_WITH_TIMEOUT(send->text(), QStringLiteral("59秒后可重新发送"), kWaitMs);
        // The accepted answer hides the line two seconds later.
        QTRY_VERIFY_WITH_TIMEOUT(line->isHidden(), kWaitMs);
    }

    // The sign-in countdown ends after 60 ticks with the button ready and the timer stopped.
    void countdownEnds()
    {
        LoginWindow *login = requestCode(QStringLiteral("13800138000"));
        QTimer *ticks = timer(login, "verifyResendTimer");
        QVERIFY(ticks->isActive());
        ticks->stop();
        for (int i = 0; i < 59; ++i)
            QMetaObject::invokeMethod(ticks, "timeout");
        QCOMPARE(sendButton(login)->text(), QStringLiteral("1秒后可重新发送"));
        ticks->start();
        QMetaObject::invokeMethod(ticks, "timeout");
        QCOMPARE(sendButton(login)->text(), QStringLiteral("发送验证码"));
        QVERIFY(sendButton(login)->isEnabled());
        QVERIFY(!ticks->isActive());
    }

    // A refused request makes the button ready at once with the error table's text; signing in then only logs.
    void refusedRequest()
    {
        m_control->scriptResult("sendVerifyCode", 2035, "too often");
        LoginWindow *login = requestCode(QStringLiteral("13800138000"));
        QLabel *line = login->form()->lb_verify_error;
        QTRY_COMPARE_WITH_TIMEOUT(line->text(), QStringLiteral("申请验证码过于频繁，请稍后再申请"), kWaitMs);
        QVERIFY(line->isVisible());
        QVERIFY(sendButton(login)->isEnabled());
        QCOMPARE(sendButton(login)->text(), QStringLiteral("发送验证码"));
        QVERIFY(!timer(login, "verifyResendTimer")->isActive());

        login->form()->le_verify->setText(QStringLiteral("123456"));
        login->onLoginClicked();
        QCOMPARE(login->form()->stackedWidget->currentIndex(), 0);
        QTRY_VERIFY_WITH_TIMEOUT(SimSdkFixture::logLines(m_control)
                                     .join(QLatin1Char('\n'))
                                     .contains(QStringLiteral("push login but verfycode is error")),
                                 kWaitMs);
        QCOMPARE(SimSdkFixture::count(m_control, QStringLiteral("loginVantorByVerifyCode")), 0);
    }

    // Before the request is answered the sign-in button stays disabled and a sign-in only logs.
    void signInBeforeAnswer()
    {
        m_control->scriptAnswer("sendVerifyCode", [](PyxaSDK::IPyxaSDKCallbacks &) {});
        LoginWindow *login = requestCode(QStringLiteral("13800138000"));
        QVERIFY(m_control->waitForOperation("sendVerifyCode", 1, kWaitMs));
        login->form()->le_verify->setText(QStringLiteral("123456"));
        QVERIFY(!login->form()->bt_login->isEnabled());
        login->onLoginClicked();
        QVERIFY(m_control->sync(kWaitMs));
        QCOMPARE(login->form()->stackedWidget->currentIndex(), 0);
        QCOMPARE(SimSdkFixture::count(m_control, QStringLiteral("loginVantorByVerifyCode")), 0);
    }

    // The demo's number and code reach the home window.
    void codeSignInReachesHome()
    {
        LoginWindow *login = signInByCode(QStringLiteral("13800000000"), QStringLiteral("123456"));
        Q_UNUSED(login)
        QTRY_VERIFY_WITH_TIMEOUT(LoginFlowKit::shownHome(), kWaitMs);
        const QJsonObject call = SimSdkFixture::lastArguments(m_control, QStringLiteral("loginVantorByVerifyCode"));
        QCOMPARE(call.value(QStringLiteral("account")).toString(), QStringLiteral("+86-13800000000"));
        QCOMPARE(call.value(QStringLiteral("code")).toString(), QStringLiteral("123456"));
        QCOMPARE(call.value(QStringLiteral("text")).toString(), QString());
        QCOMPARE(call.value(QStringLiteral("flag")).toBool(), true);
        QCOMPARE(LoginFlowKit::shownHome()->displayNameLabel()->text(), QStringLiteral("Demo User"));
    }

    // A password answered 2043 opens the code page with the account's calling code fixed; its code request and
    // sign-in go to the account's full number.
    void twoStepAfterPassword()
    {
        LoginWindow *login = LoginFlowKit::openLogin();
        login->form()->tv_account->lineEdit()->setText(QStringLiteral("twostep"));
        login->form()->tv_password->setText(QLatin1String(LoginFlowKit::kTwoStepPassword));
        login->form()->bt_login->click();
        QTRY_COMPARE_WITH_TIMEOUT(login->form()->stackedWidget->currentIndex(), 9, kWaitMs);
        QCOMPARE(login->form()->le_tsvc_countryCode->text(), QStringLiteral("+44"));
        QVERIFY(!login->form()->le_tsvc_countryCode->isEnabled());
        QCOMPARE(login->form()->le_tsvc_account->text(), QStringLiteral("7700900123"));
        QCOMPARE(login->areaCode(), 44);

        login->form()->bt_tsvc_login->click();
        QCOMPARE(login->form()->lb_tsvc_error->text(), QStringLiteral("请输入验证码"));

        m_control->clearCallLog();
        login->form()->bt_tsvc_getCaptcha->click();
        QCOMPARE(login->form()->bt_tsvc_getCaptcha->text(), QStringLiteral("60秒后可重新发送"));
        QVERIFY(!login->form()->bt_tsvc_getCaptcha->isEnabled());
        QTRY_COMPARE_WITH_TIMEOUT(login->form()->lb_tsvc_error->text(), QStringLiteral("验证码已发送"), kWaitMs);
        QCOMPARE(SimSdkFixture::lastArguments(m_control, QStringLiteral("sendVerifyCode"))
                     .value(QStringLiteral("number"))
                     .toString(),
                 QStringLiteral("+44-7700900123"));
        QTRY_COMPARE_WITH_TIMEOUT(login->form()->bt_tsvc_getCaptcha->text(), QStringLiteral("59秒后可重新发送"),
                                  kWaitMs);

        login->form()->le_tsvc_captcha->setText(QStringLiteral("654321"));
        login->form()->bt_tsvc_login->click();
        QTRY_VERIFY_WITH_TIMEOUT(LoginFlowKit::shownHome(), kWaitMs);
        QCOMPARE(SimSdkFixture::lastArguments(m_control, QStringLiteral("loginVantorByVerifyCode"))
                     .value(QStringLiteral("account"))
                     .toString(),
                 QStringLiteral("+44-7700900123"));
    }

    // A code answered 2043 opens the password page; an empty password is refused there, the account's password
    // signs in as a two-step password sign-in.
    void twoStepAfterCode()
    {
        LoginWindow *login = signInByCode(QStringLiteral("7700900123"), QStringLiteral("654321"), 44);
        QTRY_COMPARE_WITH_TIMEOUT(login->form()->stackedWidget->currentIndex(), 8, kWaitMs);
        QCOMPARE(login->form()->le_tsvp_countryCode->text(), QStringLiteral("+44"));
        QVERIFY(!login->form()->le_tsvp_countryCode->isEnabled());
        QCOMPARE(login->form()->le_tsvp_account->text(), QStringLiteral("7700900123"));

        login->form()->bt_tsvp_login->click();
        QVERIFY(login->form()->lb_tsvp_error->isVisible());
        QCOMPARE(login->form()->lb_tsvp_error->text(), QStringLiteral("请输入密码"));

        // A wrong password keeps the page with the table's text.
        login->form()->le_tsvp_pwd->setText(QStringLiteral("Wrong@2024"));
        login->form()->bt_tsvp_login->click();
        QTRY_COMPARE_WITH_TIMEOUT(login->form()->lb_tsvp_error->text(), QStringLiteral("用户名或密码不正确"), kWaitMs);
        QCOMPARE(login->form()->stackedWidget->currentIndex(), 8);

        login->form()->le_tsvp_pwd->setText(QLatin1String(LoginFlowKit::kTwoStepPassword));
        login->form()->bt_tsvp_login->click();
        QCOMPARE(PyxaSdkAdaptor::getInstance()->getLoginType(), PyxaSdkAdaptor::LoginTypeVerifyCode);
        QTRY_VERIFY_WITH_TIMEOUT(LoginFlowKit::shownHome(), kWaitMs);
        QCOMPARE(SimSdkFixture::lastArguments(m_control, QStringLiteral("login")).value(QStringLiteral("account")),
                 QJsonValue(QStringLiteral("+44-7700900123")));
    }

    // The back buttons of the two-step pages return to the sign-in page and clear their error lines.
    void twoStepBack()
    {
        LoginWindow *login = LoginFlowKit::openLogin();
        for (QPushButton *back : {login->form()->bt_tsvc_back, login->form()->bt_tsvp_back}) {
            login->form()->stackedWidget->setCurrentIndex(back == login->form()->bt_tsvc_back ? 9 : 8);
            login->form()->lb_tsvp_error->setText(QStringLiteral("x"));
            login->form()->lb_verify_error->setText(QStringLiteral("x"));
            back->click();
            QCOMPARE(login->form()->stackedWidget->currentIndex(), 0);
        }
        QCOMPARE(login->form()->lb_tsvp_error->text(), QString());
    }

    // A number without an account: its code sign-in opens the personal-information page, whose password rule
    // holds the registration back; "完成" registers the number and signs in, and the password works afterwards.
    void unknownNumberRegisters()
    {
        LoginWindow *login = signInByCode(QStringLiteral("13900000000"), QStringLiteral("112233"));
        QTRY_COMPARE_WITH_TIMEOUT(login->form()->stackedWidget->currentIndex(), 10, kWaitMs);
        QCOMPARE(login->form()->lineEdit_setupPersonalInfo_name->placeholderText(), QStringLiteral("请输入用户名"));
        QCOMPARE(login->form()->lineEdit__setupPersonalInfo_pwd->echoMode(), QLineEdit::Password);
        QVERIFY(login->form()->lb_register1_1->text().contains(QStringLiteral("《服务协议》")));

        login->form()->lineEdit_setupPersonalInfo_name->setText(QStringLiteral("New Person"));
        login->form()->lineEdit__setupPersonalInfo_pwd->setText(QStringLiteral("abcdefg1"));
        login->form()->checkBox_2->setChecked(true);
        login->form()->pushButton_setupPersonalInfo_ok->click();
        QCOMPARE(login->form()->lb_setupPersonalInfo_error->text(), QStringLiteral("密码由8-16位数字、大小写字母组成"));
        QCOMPARE(SimSdkFixture::count(m_control, QStringLiteral("newUserRegistration")), 0);

        login->form()->lineEdit__setupPersonalInfo_pwd->setText(QStringLiteral("Abcdefg1"));
        login->form()->pushButton_setupPersonalInfo_ok->click();
        QTRY_VERIFY_WITH_TIMEOUT(LoginFlowKit::shownHome(), kWaitMs);
        const QJsonObject call = SimSdkFixture::lastArguments(m_control, QStringLiteral("newUserRegistration"));
        QCOMPARE(call.value(QStringLiteral("email")).toString(), QString());
        QCOMPARE(call.value(QStringLiteral("phone")).toString(), QStringLiteral("+86-13900000000"));
        QCOMPARE(call.value(QStringLiteral("displayName")).toString(), QStringLiteral("New Person"));
        QCOMPARE(call.value(QStringLiteral("password")).toString(), QStringLiteral("Abcdefg1"));
        QCOMPARE(call.value(QStringLiteral("code")).toString(), QStringLiteral("112233"));

        PyxaSdkAdaptor *adaptor = PyxaSdkAdaptor::getInstance();
        adaptor->logout();
        QTRY_COMPARE_WITH_TIMEOUT(adaptor->loginState(), PyxaSDK::KyLoginState_SIGNED_OUT, kWaitMs);
        adaptor->login("+86-13900000000", "Abcdefg1");
        QTRY_COMPARE_WITH_TIMEOUT(adaptor->loginState(), PyxaSDK::KyLoginState_SIGNED_IN, kWaitMs);
    }

    // "返回" on the personal-information page goes back to an empty code tab.
    void personalInfoBack()
    {
        LoginWindow *login = signInByCode(QStringLiteral("13900000001"), QStringLiteral("112233"));
        QTRY_COMPARE_WITH_TIMEOUT(login->form()->stackedWidget->currentIndex(), 10, kWaitMs);
        login->form()->button_setupPersonalInfo_back->click();
        QCOMPARE(login->form()->stackedWidget->currentIndex(), 0);
        QCOMPARE(login->form()->account_verify_stackw->currentIndex(), 1);
        QVERIFY(login->form()->le_phone->text().isEmpty());
        QVERIFY(login->form()->le_verify->text().isEmpty());
        // The running countdown makes the send button ready at its next tick.
        QMetaObject::invokeMethod(timer(login, "verifyResendTimer"), "timeout");
        QCOMPARE(sendButton(login)->text(), QStringLiteral("发送验证码"));
    }
};

KY_TEST_MAIN(TestLoginWindowCodes)
#include "tst_loginwindow_codes.moc"
