// The login window's registration: the three registration pages (number with the agreement, SMS code, name and
// password), the personal-information page of a code sign-in without an account, the password and display-name
// rules of new accounts, and the agreement sentence with its links.

#include "loginwindow.h"

#include "apputils.h"
#include "kycapability.h"
#include "kycloudconfigpresenter.h"
#include "kytoast.h"
#include "kytoastdialog.h"
#include "loginwindowhelpers.h"
#include "loginwindowpages.h"
#include "logmessage.h"
#include "pyxasdkadaptor.h"
#include "ui_loginwindow.h"

#include <QAbstractButton>
#include <QDesktopServices>
#include <QFontMetrics>
#include <QLabel>
#include <QRegExp>
#include <QRegExpValidator>
#include <QTimer>
#include <QUrl>

#include <algorithm>

using namespace LoginWindowPages;
using LoginWindowHelpers::errorDescription;
using LoginWindowHelpers::kResendSeconds;
using LoginWindowHelpers::kTickMs;
using LoginWindowHelpers::paintRed;

namespace {
// Creates accounts in two ways. The registration pages run in sequence:
// on_bt_register1_next_clicked requests an SMS code, _onRegisterCodeResult opens the code page,
// onCheckVerifyCodeResult opens the last page, and on_bt_register3_finish_clicked sends
// everything. That last step reads the number and the code from the earlier pages again, so those
// fields must keep their text until then. The personal-information page registers in one step with
// the number and code from the sign-in page. The password rule and the resend button helpers also
// serve password recovery.
constexpr int kAbilityDynamicErrorCode = 18;
// Both limits are inclusive and count QString units, so a character outside the basic Unicode
// plane counts as two.
constexpr int kMinPasswordLength = 8;
constexpr int kMaxPasswordLength = 16;
constexpr int kCodeDigits = 6;
// The 30 symbols of which a strong password needs one.
constexpr char kPasswordSymbols[] = "-().&@?'\"#,/+!$%*~`^=_{}|[];:\\";
// The selector has to fit the class of the button handed to _showResendCountdown or
// _showResendReady; the recovery page passes a QToolButton rule for its own button.
constexpr char kResendWaitingStyle[] = "QPushButton{color:rgba(57,57,70,0.4)}";
constexpr char kResendReadyStyle[] = "QPushButton{color:rgba(56,118,255,1)}";
constexpr char kAgreementStyle[] = " font: 12px;spacing:5px;color: rgba(57, 57, 70, 0.8); ";
// The places are, in order: opening text, service address, service title, joining word, privacy
// address, privacy title. agreementHtml fills them with one multi-argument arg() call, so a
// percent sequence such as %20 inside an address is not mistaken for a place.
constexpr char kAgreementHtml[] =
    "<html><head/><body><p> %1 <a href=\"%2\"><span style = \" text-decoration:none\">%3 </span></a>%4 "
    "<a href=\"%5\"><span style=\"text-decoration:none\">%6 </span></a></p></body></html>";
// Marks a line break while the sentence is still plain text (no text of the sentence contains it).
constexpr QChar kBreak(0x2029);

// Just the exact text "true" counts; an empty or differently written value means that no agreement
// has to be ticked.
bool licenseShown()
{
    return KyCloudConfigPresenter::instance()->value(QStringLiteral("showLicenseInfo")) == QLatin1String("true");
}

} // namespace

// ---------------------------------------------------------------------------------------------------------------------
// Rules for new accounts

bool LoginWindow::passwordRuleHolds(const QString &password, bool strong)
{
    // "Abcdefg1" has 8 characters and all three classes, so it passes the plain rule but fails the
    // strong one for lack of a symbol. "Abcdef1!" passes both.
    if (password.size() < kMinPasswordLength || password.size() > kMaxPasswordLength)
        return false;
    // Each class must occur at least once, anywhere in the password. Characters outside the three
    // classes are not refused, they just do not count towards the rule.
    for (const char *klass : {"[A-Z]", "[a-z]", "[0-9]"}) {
        if (QRegExp(QLatin1String(klass)).indexIn(password) < 0)
            return false;
    }
    if (!strong)
        return true;
    const QString symbols = QLatin1String(kPasswordSymbols);
    return std::any_of(password.cbegin(), password.cend(), [&symbols](QChar c) { return symbols.contains(c); });
}

// Works on m_newPassword, so a caller must store the field's text there first; otherwise the
// previous password is judged.
bool LoginWindow::checkPasswordRule(bool strong) const
{
    return passwordRuleHolds(m_newPassword, strong);
}

// ---------------------------------------------------------------------------------------------------------------------
// Step 1: the number and the agreement

void LoginWindow::on_bt_register_clicked()
{
    // With an agreement to accept, the button stays disabled until on_checkBox_clicked enables it;
    // without one it is usable at once.
    ui->bt_register1_next->setEnabled(!licenseShown());
    // The fields show China; the number is built with the same code, not one chosen earlier on another page.
    m_areaCode = 86;
    ui->le_register1_countrycode->setText(QStringLiteral("+86"));
    ui->le_register1_countryname->setText(tr("中国"));
    ui->le_register1_phonenum->setValidator(
        new QRegExpValidator(QRegExp(QStringLiteral("[0-9]+$")), ui->le_register1_phonenum));
    ui->le_register1_phonenum->setPlaceholderText(tr("请输入您的手机号"));
    ui->stackedWidget->setCurrentIndex(PageRegister1);
}

// Runs for the user's clicks but not for setChecked(), so the untick in
// on_bt_register1_back_clicked does not come through here; on_bt_register_clicked sets the button
// anew on the next visit.
void LoginWindow::on_checkBox_clicked(bool checked)
{
    ui->bt_register1_next->setEnabled(checked);
}

// Unlike a click handler, this also runs when code changes the box, which matters for the order in
// initSetupPersonalInfo.
void LoginWindow::on_checkBox_2_stateChanged(int state)
{
    ui->pushButton_setupPersonalInfo_ok->setEnabled(state != 0);
}

void LoginWindow::on_bt_register1_next_clicked()
{
    // Raised before the request, so that _onRegisterCodeResult gets the answer instead of the
    // sign-in code handling.
    m_registerRequest = true;
    m_registerNumber = getAreacodeString() + ui->le_register1_phonenum->text();
    _requestCode(m_registerNumber, PyxaSDK::KyVerificationCodeType_REGISTRATION, PyxaSDK::KyVerificationCodeDevice_SMS);
    ui->le_register2_verificationcode->clear();
}

// Any result but 0 keeps the user on the number page with the error. The flag drops in both cases,
// so a later answer counts as registration only after another press of next.
void LoginWindow::_onRegisterCodeResult(int result)
{
    paintRed(ui->label_register1_info);
    paintRed(ui->lb_register2__warning);
    m_registerRequest = false;
    if (result != 0) {
        ui->label_register1_info->setText(AppUtils::elideForWidget(ui->label_register1_info, errorDescription(result)));
        // on_bt_register1_back_clicked hides this label, so setting the text alone could leave the
        // error invisible.
        ui->label_register1_info->show();
        return;
    }
    ui->label_register1_info->clear();
    ui->lb_register2__warning->clear();
    ui->le_register2_verificationcode->setPlaceholderText(tr("请输入验证码"));
    ui->le_register2_verificationcode->setDigitsOnly(kCodeDigits);
    ui->lb_register2_notice->setText(tr("已向%1发送验证码短信").arg(m_registerNumber));
    ui->stackedWidget->setCurrentIndex(PageRegister2);
    // The first countdown starts with the successful answer, so a failed request does not block
    // the resend button.
    _startRegisterCountdown();
}

void LoginWindow::on_bt_register1_back_clicked()
{
    ui->stackedWidget->setCurrentIndex(PageLogin);
    ui->le_register1_phonenum->clear();
    ui->label_register1_info->hide();
    ui->checkBox->setChecked(false);
    ui->lb_verify_error->clear();
}

// ---------------------------------------------------------------------------------------------------------------------
// Step 2: the code

QString LoginWindow::_registerNumberWithoutPlus() const
{
    // Area code 86 and the digits 123 give "86-123". The resend and the code check use this form,
    // while the first request and the final registration build theirs with getAreacodeString().
    return QStringLiteral("%1-").arg(m_areaCode) + ui->le_register1_phonenum->text();
}

// Stopping and starting the timer gives the first second its full length even if an earlier
// countdown was still running.
void LoginWindow::_startRegisterCountdown()
{
    m_registerTimer->stop();
    m_registerCountdown = kResendSeconds;
    _showResendCountdown(ui->bt_register2_resend, m_registerCountdown, kResendWaitingStyle);
    m_registerTimer->start(kTickMs);
}

// Shared by the registration and recovery pages. With 5 seconds left the button reads "5s后重新发送";
// text, disabled state and colour change together so that the button cannot look ready while it is
// locked.
void LoginWindow::_showResendCountdown(QAbstractButton *button, int seconds, const char *style)
{
    button->setText(QString::number(seconds) + tr("s后重新发送"));
    button->setEnabled(false);
    button->setStyleSheet(QLatin1String(style));
}

void LoginWindow::_showResendReady(QAbstractButton *button, const char *style)
{
    button->setText(tr("重新发送"));
    button->setEnabled(true);
    button->setStyleSheet(QLatin1String(style));
}

// The count reaches 0 with the button still locked; the tick after that unlocks it and ends the
// timer.
void LoginWindow::onTimerEvent()
{
    if (m_registerCountdown > 0) {
        --m_registerCountdown;
        _showResendCountdown(ui->bt_register2_resend, m_registerCountdown, kResendWaitingStyle);
        return;
    }
    _showResendReady(ui->bt_register2_resend, kResendReadyStyle);
    m_registerTimer->stop();
}

void LoginWindow::on_bt_register2_resend_clicked()
{
    // Asked without the registration flag: its answer is taken as a sign-in code answer and shows nothing here.
    m_registerNumber = _registerNumberWithoutPlus();
    _requestCode(m_registerNumber, PyxaSDK::KyVerificationCodeType_REGISTRATION, PyxaSDK::KyVerificationCodeDevice_SMS);
    // Runs without waiting for the answer, so the button is locked again right after the press.
    _startRegisterCountdown();
    ui->lb_register2__warning->clear();
}

void LoginWindow::on_bt_register2_next_clicked()
{
    m_registerNumber = _registerNumberWithoutPlus();
    // Neither the length nor an empty code is checked here. The page stays open until
    // onCheckVerifyCodeResult brings the verdict.
    PyxaSdkAdaptor::getInstance()->checkVerifyCode(m_registerNumber.toUtf8().constData(),
                                                   ui->le_register2_verificationcode->text().toUtf8().constData());
}

void LoginWindow::onCheckVerifyCodeResult(int result)
{
    if (result != 0) {
        // The label needs no colouring here: _onRegisterCodeResult painted it red before it opened
        // this page.
        ui->lb_register2__warning->setText(errorDescription(result));
        return;
    }
    ui->le_register3_name->setPlaceholderText(tr("请输入您的名称"));
    ui->le_register3_code->setPlaceholderText(tr("密码由8-16位数字、大小写字母组成"));
    ui->le_register3_email->setPlaceholderText(tr("请输入您的企业邮箱"));
    ui->le_register3_name->clear();
    ui->le_register3_code->clear();
    ui->le_register3_email->clear();
    ui->bt_register3_warning->clear();
    // Set directly as well, because setChecked(false) emits toggled only when the switch was on;
    // with the switch already off, on_code_switch_toggled would not run.
    ui->le_register3_code->setEchoMode(QLineEdit::Password);
    ui->code_switch->setChecked(false);
    ui->stackedWidget->setCurrentIndex(PageRegister3);
}

// A running countdown is dropped and the button freed, so returning to the code page does not find
// it locked with no timer to release it.
void LoginWindow::on_bt_register2_back_clicked()
{
    if (m_registerTimer->isActive()) {
        m_registerCountdown = 0;
        m_registerTimer->stop();
        _showResendReady(ui->bt_register2_resend, kResendReadyStyle);
        // Has to follow _showResendReady, which writes the resend wording to the same button.
        ui->bt_register2_resend->setText(tr("发送"));
    }
    ui->stackedWidget->setCurrentIndex(PageRegister1);
}

// ---------------------------------------------------------------------------------------------------------------------
// Step 3: name, password and e-mail address

void LoginWindow::on_code_switch_toggled(bool checked)
{
    ui->le_register3_code->setEchoMode(checked ? QLineEdit::Normal : QLineEdit::Password);
}

void LoginWindow::on_codetransform_toggled(bool checked)
{
    ui->lineEdit__setupPersonalInfo_pwd->setEchoMode(checked ? QLineEdit::Normal : QLineEdit::Password);
}

// Connected to textEdited, which setText() does not emit, so writing the filtered name back does
// not run this slot again. An empty field is left alone, as there is nothing to filter.
void LoginWindow::on_le_register3_name_textEdited(QString text)
{
    if (text.isEmpty())
        return;
    const NameCheck check = checkDisplayName(text, m_defaultNameCharacters);
    if (check.accepted())
        return;
    paintRed(ui->bt_register3_warning);
    ui->bt_register3_warning->setText(tr("不支持输入表情和特殊符号"));
    // setText() puts the cursor at the end, even when the refused character was typed in the
    // middle of the name.
    ui->le_register3_name->setText(check.filtered);
}

void LoginWindow::on_bt_register3_finish_clicked()
{
    const QString name = ui->le_register3_name->text();
    // The code from the second page goes out again with the registration, although checkVerifyCode
    // has already accepted it.
    const QString code = ui->le_register2_verificationcode->text();
    const QString email = ui->le_register3_email->text();
    m_newPassword = ui->le_register3_code->text();
    // New accounts are held to the plain rule; a symbol is allowed but not required.
    if (!checkPasswordRule(false)) {
        paintRed(ui->bt_register3_warning);
        ui->bt_register3_warning->setText(tr("密码由8-16位数字、大小写字母组成"));
        return;
    }
    // The e-mail address is optional: an empty one is sent as it is, and only a filled field has
    // to be well formed.
    if (!email.isEmpty() && !AppUtils::isValidEmail(email)) {
        paintRed(ui->bt_register3_warning);
        ui->bt_register3_warning->setText(tr("邮件格式错误"));
        return;
    }
    // Locked after the local checks have passed, so that a second press cannot send the
    // registration twice. The early returns above leave it enabled, and onRegisterNewUserError
    // unlocks it after a refusal.
    ui->bt_register3_finish->setEnabled(false);
    // Built afresh because m_registerNumber has by now been overwritten with the form from
    // _registerNumberWithoutPlus.
    const QString phone = getAreacodeString() + ui->le_register1_phonenum->text();
    PyxaSdkAdaptor::getInstance()->newUserRegistration(email.toUtf8().constData(), phone.toUtf8().constData(),
                                                       name.toUtf8().constData(), m_newPassword.toUtf8().constData(),
                                                       code.toUtf8().constData());
}

void LoginWindow::on_bt_register3_back_clicked()
{
    ui->stackedWidget->setCurrentIndex(PageRegister2);
}

void LoginWindow::onRegisterNewUserError(const PyxaSDK::KyNewRegisterResult &result)
{
    ui->bt_register3_finish->setEnabled(true);
    logMessage("UI", 2, "onAuthCompositeResult str = %s code = %d", result.text4.c_str(), result.code);
    const QString message = QString::fromUtf8(result.message.c_str());
    // The service's own message is shown only if the capability is supported and the text is not
    // empty; otherwise the user sees the local description of the code.
    const bool serviceText = KyCapability::instance()->isSupported(kAbilityDynamicErrorCode) && !message.isEmpty();
    KyToast::instance()->showToast(serviceText ? message : errorDescription(result.code), this);
}

// ---------------------------------------------------------------------------------------------------------------------
// The personal-information page: a code sign-in for a number without an account

void LoginWindow::initSetupPersonalInfo()
{
    ui->lineEdit_setupPersonalInfo_name->setPlaceholderText(tr("请输入用户名"));
    ui->lineEdit__setupPersonalInfo_pwd->setPlaceholderText(tr("密码由8～16位数字、大小写字母组成"));
    ui->lineEdit_setupPersonalInfo_name->clear();
    ui->lineEdit__setupPersonalInfo_pwd->clear();
    ui->lb_setupPersonalInfo_error->clear();
    ui->codetransform->setChecked(false);
    ui->lineEdit__setupPersonalInfo_pwd->setEchoMode(QLineEdit::Password);
    ui->checkBox_2->setCheckState(Qt::Unchecked);
    // Must come after the box is unticked: that change can run on_checkBox_2_stateChanged, which
    // would leave the button disabled even when no agreement is shown.
    ui->pushButton_setupPersonalInfo_ok->setEnabled(!licenseShown());
    _updateAgreementLabels();
    for (QLabel *label : {ui->lb_register1_1, ui->lb_setupPersonalInfo_policy})
        label->setStyleSheet(QLatin1String(kAgreementStyle));
}

void LoginWindow::on_lineEdit_setupPersonalInfo_name_textEdited(QString text)
{
    if (text.isEmpty())
        return;
    // An accepted name is written back in its simplified form and a refused one in its filtered
    // form. Neither write runs this slot again, since textEdited reports just the user's own
    // edits.
    const NameCheck check = checkDisplayName(text, m_defaultNameCharacters);
    if (check.accepted()) {
        ui->lb_setupPersonalInfo_error->clear();
        ui->lineEdit_setupPersonalInfo_name->setText(check.simplified);
        return;
    }
    paintRed(ui->lb_setupPersonalInfo_error);
    ui->lb_setupPersonalInfo_error->setText(tr("不支持输入表情和特殊符号"));
    ui->lineEdit_setupPersonalInfo_name->setText(check.filtered);
}

void LoginWindow::on_pushButton_setupPersonalInfo_ok_clicked()
{
    m_newPassword = ui->lineEdit__setupPersonalInfo_pwd->text();
    if (!checkPasswordRule(false)) {
        paintRed(ui->lb_setupPersonalInfo_error);
        ui->lb_setupPersonalInfo_error->setText(tr("密码由8-16位数字、大小写字母组成"));
        return;
    }
    // Number and code come from the sign-in page, whose fields must still hold what the user
    // entered there. The e-mail argument is empty because this page does not ask for one.
    const QString phone = getAreacodeString() + ui->le_phone->text();
    PyxaSdkAdaptor::getInstance()->newUserRegistration(
        "", phone.toUtf8().constData(), ui->lineEdit_setupPersonalInfo_name->text().toUtf8().constData(),
        m_newPassword.toUtf8().constData(), ui->le_verify->text().toUtf8().constData());
}

void LoginWindow::on_button_setupPersonalInfo_back_clicked()
{
    ui->stackedWidget->setCurrentIndex(PageLogin);
    ui->account_verify_stackw->setCurrentIndex(1);
    // A running countdown makes the send button ready at its next tick.
    m_verifyCountdown = 0;
    ui->le_phone->clear();
    ui->le_verify->clear();
    ui->lb_verify_error->clear();
}

// ---------------------------------------------------------------------------------------------------------------------
// The agreement sentence

QString LoginWindow::agreementHtml(const QFontMetrics &metrics, int width, const QString &serviceUrl,
                                   const QString &privacyUrl)
{
    // Joined with '#', measured and broken as one text, then split at '#' again into the four
    // parts for the template. No translation may therefore contain '#', or the later parts would
    // land in the wrong places. A width of 0 or less skips the breaking.
    const QStringList parts{tr("我已阅读并同意"), tr("《服务协议》"), tr("和"), tr("《隐私政策》")};
    QString joined = parts.join(QLatin1Char('#'));
    // The label shows the parts with a space after each and one before the first: a line is measured with them.
    const auto shownWidth = [&metrics](const QString &line) {
        return AppUtils::textWidth(metrics, QLatin1Char(' ') + QString(line).replace(QLatin1Char('#'), QLatin1Char(' ')));
    };
    // Too wide for the label: break the plain sentence where a line would overflow, after the line's last word or
    // part where it has one (a word is not cut in two), else between two characters.
    if (width > 0 && shownWidth(joined + QLatin1Char('#')) > width) {
        QString broken;
        QString line;
        // Breaks are considered before a character that would overflow, but not before a space or
        // '#', which stay at the end of their line. The check for an empty line keeps at least one
        // character per line, even in a label narrower than that character.
        for (const QChar c : qAsConst(joined)) {
            if (c != QLatin1Char('#') && c != QLatin1Char(' ') && !line.isEmpty() &&
                shownWidth(line + c + QLatin1Char('#')) > width) {
                int cut = qMax(line.lastIndexOf(QLatin1Char(' ')), line.lastIndexOf(QLatin1Char('#'))) + 1;
                if (cut <= 0)
                    cut = line.size();
                broken += line.left(cut) + kBreak;
                line.remove(0, cut);
            }
            line += c;
        }
        joined = broken + line;
    }
    // Escaping comes before the break marks are replaced; the other way round, the <br/> tags
    // would be escaped too and appear as text.
    QStringList html;
    for (const QString &part : joined.split(QLatin1Char('#')))
        html << part.toHtmlEscaped().replace(kBreak, QStringLiteral("<br/>"));
    // The addresses come from the configuration: escaped, so none can end the attribute or add markup.
    return QString::fromLatin1(kAgreementHtml)
        .arg(html.value(0), serviceUrl.toHtmlEscaped(), html.value(1), html.value(2), privacyUrl.toHtmlEscaped(),
             html.value(3));
}

// The breaks are fixed for the width and font each label has at this moment, so a later change of
// size, language or configured address shows only after another call.
void LoginWindow::_updateAgreementLabels()
{
    const bool english = uiLanguage() == QLatin1String("en_US");
    KyCloudConfigPresenter *config = KyCloudConfigPresenter::instance();
    const QString service =
        config->value(english ? QStringLiteral("serviceLicenseEnUrl") : QStringLiteral("serviceLicenseUrl"));
    const QString privacy =
        config->value(english ? QStringLiteral("privacyLicenseEnUrl") : QStringLiteral("privacyLicenseUrl"));
    for (QLabel *label : {ui->lb_register1_1, ui->lb_setupPersonalInfo_policy})
        label->setText(agreementHtml(label->fontMetrics(), label->width(), service, privacy));
}

// Meant to run once per window: a second call would connect the signal again, and each click would
// then open the link twice.
void LoginWindow::_initAgreementLinks()
{
    for (QLabel *label : {ui->lb_register1_1, ui->lb_setupPersonalInfo_policy}) {
        // The label hands the link over instead of opening it, so only web addresses reach the browser.
        label->setOpenExternalLinks(false);
        connect(label, &QLabel::linkActivated, this, &LoginWindow::_openAgreementLink);
    }
}

void LoginWindow::_openAgreementLink(const QString &link)
{
    const QUrl url(link);
    // Other schemes, such as file, are not opened. The log line names just the scheme, not the
    // whole address.
    const QString scheme = url.scheme().toLower();
    if (url.isValid() && (scheme == QLatin1String("http") || scheme == QLatin1String("https"))) {
        QDesktopServices::openUrl(url);
        return;
    }
    logMessage("UI", 2, "%s refused agreement link with scheme %s", "LoginWindow::_openAgreementLink",
               scheme.toUtf8().constData());
}
