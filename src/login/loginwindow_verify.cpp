// The login window's verification codes: the code tab's request, countdown and sign-in, the one answer every code
// request of the window shares, and the two-step verification pages (a code after a password, a password after a
// code).

#include "loginwindow.h"

#include "apputils.h"
#include "kyplaintext.h"
#include "loginwindowhelpers.h"
#include "loginwindowpages.h"
#include "logmessage.h"
#include "pyxasdkadaptor.h"
#include "ui_loginwindow.h"

#include <QPushButton>
#include <QTimer>

using namespace LoginWindowPages;
using LoginWindowHelpers::errorDescription;
using LoginWindowHelpers::isQorn;
using LoginWindowHelpers::kResendSeconds;
using LoginWindowHelpers::kTickMs;

namespace {
constexpr int kSentNoticeMs = 2000;
constexpr char kSendWaitingStyle[] = "QPushButton{color: rgba(155, 155, 155);border: none;}";
constexpr char kSendReadyStyle[] = "QPushButton{color: rgba(0, 76, 255);border: none;}";
} // namespace

QString LoginWindow::_resendText(int seconds)
{
    return QString::number(seconds) + tr("秒后可重新发送");
}

void LoginWindow::_requestCode(const QString &account, PyxaSDK::KyVerificationCodeType type,
                               PyxaSDK::KyVerificationCodeDevice device)
{
    PyxaSdkAdaptor::getInstance()->sendVerifyCode(account.toUtf8().constData(), type, "", device);
    m_codeSent = false;
}

// ---------------------------------------------------------------------------------------------------------------------
// The code tab

void LoginWindow::onPhoneleTextChange(QString text)
{
    if (!text.isEmpty())
        return;
    ui->bt_login->setEnabled(false);
    ui->label_login_error->hide();
}

void LoginWindow::onverifyleTextChange(QString text)
{
    ui->bt_login->setEnabled(!text.isEmpty() && m_codeSent && !ui->le_phone->text().isEmpty());
}

void LoginWindow::onVerifySendClicked()
{
    const QString wrongNumber = tr("手机号输入有误，请重新输入");
    if (ui->le_phone->text().isEmpty()) {
        _setVerifyError(wrongNumber);
        ui->lb_verify_error->show();
        return;
    }
    const QString prefix = getAreacodeString();
    const QString number = prefix + ui->le_phone->text();
    // Only Chinese mobile numbers are checked here; other countries' numbers are the service's to judge.
    if (prefix.contains(QLatin1String("+86")) && !AppUtils::isValidPhoneNumber(number)) {
        _setVerifyError(wrongNumber);
        ui->lb_verify_error->show();
        return;
    }
    ui->lb_verify_error->hide();
    _requestCode(number, PyxaSDK::KyVerificationCodeType_SIGN_IN, PyxaSDK::KyVerificationCodeDevice_SMS);

    m_verifySendButton->setStyleSheet(QLatin1String(kSendWaitingStyle));
    m_verifySendButton->setEnabled(false);
    m_verifyCountdown = kResendSeconds;
    m_verifySendButton->setText(_resendText(m_verifyCountdown));
    m_verifyTimer->start(kTickMs);

    _setVerifyError(tr("验证码已发送"));
    ui->lb_verify_error->show();
}

void LoginWindow::_setVerifySendReady()
{
    m_verifySendButton->setEnabled(true);
    m_verifySendButton->setStyleSheet(QLatin1String(kSendReadyStyle));
    m_verifySendButton->setText(tr("发送验证码"));
}

void LoginWindow::onVerifyCountdown()
{
    --m_verifyCountdown;
    if (m_verifyCountdown < 1) {
        _setVerifySendReady();
        m_verifyTimer->stop();
        return;
    }
    m_verifySendButton->setText(_resendText(m_verifyCountdown));
}

void LoginWindow::onSendVerifyCodeCallback(QString jsonStr)
{
    Q_UNUSED(jsonStr)
}

// ---------------------------------------------------------------------------------------------------------------------
// The answer to every code request: recovery, registration, two-step and sign-in, tried in this order.

void LoginWindow::onVerifyCodeResult(int result, const QString &jsonStr)
{
    m_codeSent = true;
    if (m_findPwdRequest) {
        _onFindPasswordCodeResult(result);
        return;
    }
    if (m_registerRequest) {
        _onRegisterCodeResult(result);
        return;
    }
    if (m_twoStepCodeRequest) {
        // The countdown goes on either way: the user waits before asking again.
        _setTsvcError(result == 0 ? tr("验证码已发送") : errorDescription(result));
        m_twoStepCodeRequest = false;
        return;
    }
    if (result == 0) {
        m_codeError = false;
        QTimer::singleShot(kSentNoticeMs, this, [this] {
            ui->lb_verify_error->hide();
            ui->lb_verify_error->setText(tr("验证码错误"));
        });
        return;
    }
    // A refused request only speaks on the code tab; elsewhere (a resend of another page) it changes nothing.
    if (ui->stackedWidget->currentIndex() != PageLogin || ui->account_verify_stackw->currentIndex() != 1)
        return;
    m_codeError = true;
    ui->lb_verify_error->show();
    _setVerifyError(isQorn() ? jsonStr : errorDescription(result));
    _setVerifySendReady();
    m_verifyTimer->stop();
}

// ---------------------------------------------------------------------------------------------------------------------
// Two-step verification

void LoginWindow::onTwoStepVerifySendClicked()
{
    if (ui->le_tsvc_account->text().isEmpty())
        return;
    _requestCode(getAreacodeString() + ui->le_tsvc_account->text(), PyxaSDK::KyVerificationCodeType_SIGN_IN,
                 PyxaSDK::KyVerificationCodeDevice_SMS);
    ui->bt_tsvc_getCaptcha->setEnabled(false);
    m_twoStepCountdown = kResendSeconds;
    ui->bt_tsvc_getCaptcha->setText(_resendText(m_twoStepCountdown));
    m_twoStepTimer->start(kTickMs);
    m_twoStepCodeRequest = true;
}

void LoginWindow::onTwoStepVerifyCountdown()
{
    const int left = m_twoStepCountdown;
    m_twoStepCountdown = left - 1;
    if (left <= 1) {
        ui->bt_tsvc_getCaptcha->setEnabled(true);
        ui->bt_tsvc_getCaptcha->setText(tr("发送验证码"));
        m_twoStepTimer->stop();
        return;
    }
    ui->bt_tsvc_getCaptcha->setText(_resendText(m_twoStepCountdown));
}

void LoginWindow::onTwoStepVerifyLoginClicked()
{
    PyxaSdkAdaptor *adaptor = PyxaSdkAdaptor::getInstance();
    const int page = ui->stackedWidget->currentIndex();
    if (page == PageTwoStepPassword) {
        const QString account = getAreacodeString() + ui->le_tsvp_account->text();
        const QString password = ui->le_tsvp_pwd->text();
        if (password.isEmpty()) {
            _setTsvpError(tr("请输入密码"));
            return;
        }
        adaptor->login(account.toStdString(), password.toStdString());
        adaptor->setLoginType(PyxaSdkAdaptor::LoginTypeVerifyCode);
        m_twoStepLogin = true;
    } else if (page == PageTwoStepCode) {
        const QString account = getAreacodeString() + ui->le_tsvc_account->text();
        const QString code = ui->le_tsvc_captcha->text();
        if (code.isEmpty()) {
            _setTsvcError(tr("请输入验证码"));
            return;
        }
        m_loginCode = code;
        adaptor->loginVantorByVerifyCode(account.toUtf8().constData(), code.toUtf8().constData(), "", true);
        m_twoStepLogin = true;
    }
}

void LoginWindow::on_bt_tsvc_back_clicked()
{
    ui->stackedWidget->setCurrentIndex(PageLogin);
    ui->label_login_error->clear();
    ui->lb_verify_error->clear();
}

void LoginWindow::on_bt_tsvp_back_clicked()
{
    ui->stackedWidget->setCurrentIndex(PageLogin);
    ui->lb_tsvc_error->clear();
    ui->lb_tsvp_error->clear();
}

void LoginWindow::_fitTwoStepTips()
{
    // The form's texts are kept whole once, so each show fits them afresh to the labels' current widths.
    if (m_tsvcTips.isNull()) {
        m_tsvcTips = ui->lb_tsvc_tips->text();
        m_tsvpTips = ui->lb_tsvp_tips->text();
    }
    KyPlainText::set(ui->lb_tsvc_tips, AppUtils::elideForWidget(ui->lb_tsvc_tips, qAsConst(m_tsvcTips)));
    KyPlainText::set(ui->lb_tsvp_tips, AppUtils::elideForWidget(ui->lb_tsvp_tips, qAsConst(m_tsvpTips)));
}
