// The login window's password recovery: the account page (phone or e-mail), the code and new-password page, its
// resend countdown, and the outcome of the password change.

#include "loginwindow.h"

#include "apputils.h"
#include "kytoast.h"
#include "kytoastdialog.h"
#include "loginwindowhelpers.h"
#include "loginwindowpages.h"
#include "pyxasdkadaptor.h"
#include "ui_loginwindow.h"

#include <QRegExp>
#include <QRegExpValidator>
#include <QTimer>

using namespace LoginWindowPages;
using LoginWindowHelpers::errorDescription;
using LoginWindowHelpers::kResendSeconds;
using LoginWindowHelpers::kTickMs;
using LoginWindowHelpers::paintRed;

namespace {
// Guides a user who lost the password through an account page and a code page, both serving phone
// and e-mail recovery as m_findPwdMode says. on_bt_next_clicked checks the account, keeps it in
// m_findPwdAccount and asks for a code; a good answer in _onFindPasswordCodeResult opens the code
// page and starts the resend countdown. on_bt_finish_clicked checks the new password and the code
// and sends them with the kept account. _onRecoveryPasswordChange takes the answer and, on
// success, fills in the sign-in page. The flags m_findPwdRequest and m_recoveryChangePending tie
// the service's answers to these steps.
constexpr int kCodeDigits = 6;
constexpr int kModePhone = 0;
constexpr int kModeEmail = 1;
// Addresses this long or longer are shown as their two ends around "...".
constexpr int kShortenFrom = 23;
constexpr int kShownEnd = 11;
constexpr char kHideIcon[] = ":/res/login/ic_content_hide.png";
constexpr char kShowIcon[] = ":/res/login/ic_content_show.png";
constexpr char kResendWaitingStyle[] = "QToolButton{color:rgba(57,57,70,0.4)}";
constexpr char kResendReadyStyle[] = "QToolButton{color:rgba(56,118,255,1)}";
constexpr char kEnglishEmailNotice[] = "The verification code has been sent ";

// Every mode other than e-mail maps to SMS, so the callers rule out an unknown mode before they
// use the result.
PyxaSDK::KyVerificationCodeDevice deviceOf(int mode)
{
    return mode == kModeEmail ? PyxaSDK::KyVerificationCodeDevice_EMAIL : PyxaSDK::KyVerificationCodeDevice_SMS;
}
} // namespace

QString LoginWindow::shortenAddress(const QString &address)
{
    // Up to 22 characters come back unchanged, so the two ends of 11 cannot overlap. A
    // 40-character address keeps its first and last 11, loses the 18 between them and comes out 25
    // characters long.
    if (address.size() < kShortenFrom)
        return address;
    return address.left(kShownEnd) + QStringLiteral("...") + address.right(kShownEnd);
}

// ---------------------------------------------------------------------------------------------------------------------
// Page 3: the account

void LoginWindow::setFindPasswordMode(bool phone)
{
    ui->label_phoneNum->clear();
    // Fetched before setValidator() replaces it, because QLineEdit does not delete the old
    // validator. The cast is needed since validator() returns a const pointer and deleteLater() is
    // not const.
    QValidator *previous = const_cast<QValidator *>(ui->phoneNum->validator());
    if (phone) {
        m_findPwdMode = kModePhone;
        ui->lineEdit_verificationCode->setDigitsOnly(kCodeDigits);
        ui->label_findCode->setText(tr("手机号找回密码"));
        ui->widget_11->show();
        ui->widget_emailFindCode->show();
        ui->phoneNum->clear();
        ui->phoneNum->setPlaceholderText(tr("请输入您的手机号"));
        ui->phoneNum->setValidator(new QRegExpValidator(QRegExp(QStringLiteral("[0-9]+$")), ui->phoneNum));
    } else {
        m_findPwdMode = kModeEmail;
        ui->label_findCode->setText(tr("邮箱号找回密码"));
        ui->widget_11->hide();
        ui->widget_emailFindCode->hide();
        ui->phoneNum->clear();
        ui->phoneNum->setPlaceholderText(tr("请输入您的邮箱号"));
        // Lets any text through while typing; the address format is checked in on_bt_next_clicked.
        ui->phoneNum->setValidator(new QRegExpValidator(QRegExp(QStringLiteral(".*")), ui->phoneNum));
    }
    // The field owned the validator it replaced.
    if (previous && previous->parent() == ui->phoneNum)
        previous->deleteLater();
}

// The prompt goes while there is text and comes back, in the wording of the current mode, once the
// field is empty.
void LoginWindow::on_phoneNum_textChanged(QString text)
{
    if (!text.isEmpty())
        ui->phoneNum->setPlaceholderText(QString());
    else if (m_findPwdMode == kModePhone)
        ui->phoneNum->setPlaceholderText(tr("请输入您的手机号"));
    else if (m_findPwdMode == kModeEmail)
        ui->phoneNum->setPlaceholderText(tr("请输入您的邮箱号"));
}

void LoginWindow::on_bt_next_clicked()
{
    const QString text = ui->phoneNum->text();
    QString account;
    if (m_findPwdMode == kModePhone) {
        // The validator keeps non-digits from being typed, so an empty field is the case left to
        // refuse here.
        if (text.isEmpty()) {
            paintRed(ui->label_phoneNum);
            _setPhoneNumError(tr("手机号输入有误，请检查后重新输入"));
            return;
        }
        // The kept account carries the area code, which the field does not show. The comparison
        // below, the resend and the password change work with this combined form.
        account = getAreacodeString() + text;
    } else if (m_findPwdMode == kModeEmail) {
        if (text.isEmpty() || !AppUtils::isValidEmail(text)) {
            paintRed(ui->label_phoneNum);
            _setPhoneNumError(text.isEmpty() ? tr("请输入邮箱") : tr("邮箱格式错误"));
            return;
        }
        account = text;
    } else {
        return;
    }
    // The code sent to this account a moment ago is still good: no second request.
    if (account == m_findPwdAccount && m_findPwdCountdown != 0) {
        // This path skips _onFindPasswordCodeResult, which does the clearing, so a code and
        // password already typed are still there and the countdown runs on.
        ui->stackedWidget->setCurrentIndex(PageForgetCode2);
        return;
    }
    m_findPwdAccount = account;
    // Raised before the request so that its answer is taken as a recovery answer and not as one
    // for a sign-in code.
    m_findPwdRequest = true;
    _requestCode(account, PyxaSDK::KyVerificationCodeType_FIND_PASSWORD, deviceOf(m_findPwdMode));
}

// A result of 0 is success. Any other value is shown on the account page, which stays open so the
// user can correct the account and try again.
void LoginWindow::_onFindPasswordCodeResult(int result)
{
    paintRed(ui->label_phoneNum);
    m_findPwdRequest = false;
    if (result != 0) {
        _setPhoneNumError(errorDescription(result));
        return;
    }
    ui->label_phoneNum->clear();
    ui->label_phoneNum->hide();
    if (m_findPwdMode == kModePhone) {
        ui->lineEdit_verificationCode->setDigitsOnly(kCodeDigits);
        ui->label_findCode_2->setText(tr("手机号找回密码"));
    } else {
        ui->label_findCode_2->setText(tr("邮箱号找回密码"));
    }
    PyxaSdkAdaptor::getInstance()->getEnterpriseConfig(ui->phoneNum->text().toUtf8().constData());

    // The phone notice names the whole number and the e-mail notice the shortened address, except
    // in English, where a fixed sentence without an address is used.
    if (m_findPwdMode == kModePhone)
        ui->label_notice->setText(tr("已向 %1 发送验证码短信").arg(m_findPwdAccount));
    else if (uiLanguage() == QLatin1String("en_US"))
        ui->label_notice->setText(QLatin1String(kEnglishEmailNotice));
    else
        ui->label_notice->setText(tr("已向 %1 发送验证码信息").arg(shortenAddress(m_findPwdAccount)));

    // The member, the icon and the echo mode are reset together: on_bt_eye_clicked flips the
    // member, and a mismatch would make its first press appear to do nothing.
    m_newPasswordShown = false;
    ui->bt_eye->setIcon(QString::fromLatin1(kHideIcon));
    ui->lineEdit_newCode->setEchoMode(QLineEdit::Password);
    ui->lineEdit_verificationCode->clear();
    ui->lineEdit_newCode->clear();
    ui->label_NewPasswordErr->clear();
    ui->stackedWidget->setCurrentIndex(PageForgetCode2);
    _startFindPasswordCountdown();
    // Sets the password hint from the same strength setting that on_bt_finish_clicked enforces.
    onPasswordSecurityDidChanged();
}

// ---------------------------------------------------------------------------------------------------------------------
// Page 4: the code and the new password

void LoginWindow::onPasswordSecurityDidChanged()
{
    ui->lineEdit_newCode->setPlaceholderText(PyxaSdkAdaptor::getInstance()->isStrongPassword()
                                                 ? tr("8-16位数字、大小写字母和字符组成")
                                                 : tr("密码由8~16位数字、大小写字母组成"));
}

// Also used while a countdown runs: the seconds go back to the full value but the active timer is
// left alone, so the next tick may come sooner than kTickMs.
void LoginWindow::_startFindPasswordCountdown()
{
    m_findPwdCountdown = kResendSeconds;
    _showResendCountdown(ui->bt_resend, m_findPwdCountdown, kResendWaitingStyle);
    if (!m_findPwdTimer->isActive())
        m_findPwdTimer->start(kTickMs);
}

// The button becomes ready one tick after the count reaches zero: the tick at 1 stores and shows 0
// with the button still disabled, the next one enables it and stops the timer.
void LoginWindow::onFindPasswordCountdown()
{
    if (m_findPwdCountdown > 0) {
        --m_findPwdCountdown;
        _showResendCountdown(ui->bt_resend, m_findPwdCountdown, kResendWaitingStyle);
        return;
    }
    _showResendReady(ui->bt_resend, kResendReadyStyle);
    m_findPwdTimer->stop();
}

void LoginWindow::on_lineEdit_verificationCode_textChanged(QString text)
{
    ui->lineEdit_verificationCode->setPlaceholderText(text.isEmpty() ? tr("请输入验证码") : QString());
}

void LoginWindow::on_lineEdit_newCode_textChanged(QString text)
{
    Q_UNUSED(text)
}

// The button's own checked state is ignored; m_newPasswordShown alone decides, so resetting that
// member is enough to start hidden again.
void LoginWindow::on_bt_eye_clicked(bool checked)
{
    Q_UNUSED(checked)
    m_newPasswordShown = !m_newPasswordShown;
    ui->bt_eye->setIcon(QString::fromLatin1(m_newPasswordShown ? kShowIcon : kHideIcon));
    ui->lineEdit_newCode->setEchoMode(m_newPasswordShown ? QLineEdit::Normal : QLineEdit::Password);
}

void LoginWindow::on_bt_resend_clicked()
{
    if (m_findPwdMode != kModePhone && m_findPwdMode != kModeEmail)
        return;
    // Asked without the recovery flag: the answer is taken as a sign-in code answer and shows nothing here.
    _requestCode(m_findPwdAccount, PyxaSDK::KyVerificationCodeType_FIND_PASSWORD, deviceOf(m_findPwdMode));
    // Starts at the press and not at the answer, which disables the button at once and prevents a
    // second request in the meantime.
    _startFindPasswordCountdown();
}

void LoginWindow::on_bt_finish_clicked()
{
    // Stored before the check because checkPasswordRule reads m_newPassword, not the field.
    m_newPassword = ui->lineEdit_newCode->text();
    m_findPwdCode = ui->lineEdit_verificationCode->text();
    // Read once, so the rule applied and the rule quoted in the message are the same.
    const bool strong = PyxaSdkAdaptor::getInstance()->isStrongPassword();
    if (!checkPasswordRule(strong)) {
        paintRed(ui->label_NewPasswordErr);
        ui->label_NewPasswordErr->setText(
            AppUtils::elideForWidget(ui->label_NewPasswordErr, strong ? tr("8-16位数字、大小写字母和字符组成")
                                                                      : tr("密码由8~16位数字、大小写字母组成")));
        return;
    }
    // Codes of 4 or 6 characters go on to the service; one of 5, for example, is refused here
    // without a request.
    if (m_findPwdCode.size() != 4 && m_findPwdCode.size() != kCodeDigits) {
        KyToast::instance()->showToast(tr("验证码不正确，请检查后重新输入"), this);
        return;
    }
    if (m_findPwdMode != kModePhone && m_findPwdMode != kModeEmail)
        return;
    ui->label_NewPasswordErr->clear();
    // The sign-in fields take the account and the password only once the service accepted the change.
    m_recoveryChangePending = true;
    // The UTF-8 buffers are temporaries that live until this statement ends, so the pointers are
    // valid just for the duration of the call.
    PyxaSdkAdaptor::getInstance()->forgetCodeChangeCode(m_findPwdAccount.toUtf8().constData(),
                                                        m_newPassword.toUtf8().constData(),
                                                        m_findPwdCode.toUtf8().constData(), deviceOf(m_findPwdMode));
}

// Answers to a password change not started from the recovery page are ignored. The flag drops with
// the first answer, so after a failure the user has to press finish again, with the fields still
// filled.
void LoginWindow::_onRecoveryPasswordChange(bool isSuccess, const QString &errorMsg)
{
    if (!m_recoveryChangePending)
        return;
    m_recoveryChangePending = false;
    if (!isSuccess) {
        paintRed(ui->label_NewPasswordErr);
        // The error arrives as a number in text form: "12" is looked up as 12, and text that is
        // not a number as 0.
        ui->label_NewPasswordErr->setText(
            AppUtils::elideForWidget(ui->label_NewPasswordErr, errorDescription(errorMsg.toInt())));
        return;
    }
    m_loginAccount = m_findPwdAccount;
    m_loginPassword = m_newPassword;
    ui->stackedWidget->setCurrentIndex(PageLogin);
    ui->bt_account_login->setChecked(true);
    onAccountLoginChange();
    // The account first: a changed account text refills the password field from the saved accounts.
    ui->tv_account->setEditText(m_loginAccount);
    ui->tv_password->setText(m_loginPassword);
    ui->label_login_error->hide();
}

// The countdown keeps running, which lets on_bt_next_clicked return to the code page for the same
// account without a new request.
void LoginWindow::on_bt_back_3_clicked()
{
    ui->stackedWidget->setCurrentIndex(PageForgetCode1);
}

// From e-mail recovery this goes back to phone recovery on the same page; a further press there
// leaves for the sign-in page.
void LoginWindow::on_bt_back_2_clicked()
{
    if (m_findPwdMode == kModeEmail)
        setFindPasswordMode(true);
    else if (m_findPwdMode == kModePhone)
        ui->stackedWidget->setCurrentIndex(PageLogin);
}
