#include "repassworddialog.h"

#include "kyplaintext.h"
#include "passwordchangerequests.h"
#include "passworddialog.h"
#include "pyxasdkadaptor.h"
#include "ui_repassworddialog.h"

#include <QEvent>
#include <QGraphicsDropShadowEffect>
#include <QKeyEvent>

namespace {
const char kStyleSheet[] = ":/stylesheet/style_RePassword.qss";
const char kNewSwitch[] = "cb_newSwitch";
const char kCheckSwitch[] = "cb_checkSwitch";
constexpr int kSignInByCode = 1;
constexpr int kShadowBlur = 5;
} // namespace

RePasswordDialog::RePasswordDialog(const QString &account, const QString &currentPassword, const QString &verifyCode,
                                   int signInMode, bool twoStepSignIn, QWidget *parent)
    : BaseFramelessDialog(parent), ui(new Ui::RePasswordDialog), account(account), currentPassword(currentPassword),
      verifyCode(verifyCode), signInMode(signInMode), twoStepSignIn(twoStepSignIn)
{
    ui->setupUi(this);
    KyFramelessHoster *hoster = this;
    setStyleSheet(hoster->readStyleSheet(QLatin1String(kStyleSheet)));
    setAttribute(Qt::WA_TranslucentBackground);
    auto *shadow = new QGraphicsDropShadowEffect(this);
    shadow->setOffset(0, 0);
    shadow->setColor(Qt::gray);
    shadow->setBlurRadius(kShadowBlur);
    ui->trueWidget->setGraphicsEffect(shadow);

    connect(ui->bt_close, &QPushButton::clicked, this, &QWidget::close);
    connect(ui->bt_cancel, &QPushButton::clicked, this, &RePasswordDialog::onCancleClicked);

    ui->lb_err1->hide();
    ui->lb_err2->hide();
    ui->bt_ok->setEnabled(false);
    // Return belongs to the dialog (keyPressEvent), not to whichever button would be the default.
    ui->bt_ok->setAutoDefault(false);
    ui->bt_cancel->setAutoDefault(false);
    ui->le_checkPassword->installEventFilter(this);

    connect(ui->le_newPassword, &QLineEdit::editingFinished, this, &RePasswordDialog::onNewPasswordEditingFinsh);
    connect(ui->le_checkPassword, &QLineEdit::editingFinished, this, &RePasswordDialog::onVerifyPasswordEditingFinsh);
    connect(ui->le_newPassword, &QLineEdit::textChanged, this, &RePasswordDialog::onNewPasswordEdit);
    connect(ui->le_checkPassword, &QLineEdit::textChanged, this, &RePasswordDialog::onVerPasswordEdit);
    connect(ui->bt_ok, &QPushButton::clicked, this, &RePasswordDialog::onChangeButtonClicked);
    connect(ui->cb_newSwitch, &QCheckBox::clicked, this, &RePasswordDialog::on_switch_toggled);
    connect(ui->cb_checkSwitch, &QCheckBox::clicked, this, &RePasswordDialog::on_switch_toggled);

    connect(PasswordChangeRequests::instance(), &PasswordChangeRequests::answered, this,
            [this](QObject *requester, bool isSuccess, const QString &errorMsg) {
                if (requester == this)
                    onPasswordChangeCallback(isSuccess, errorMsg);
            });

    const PyxaSdkAdaptor *adaptor = PyxaSdkAdaptor::getInstance();
    if (!adaptor->isStrongPassword())
        ui->label_5->setText(tr("• 包含数字、大小写字母"));
    if (adaptor->isMustChangePassword())
        ui->label_2->setText(tr("请修改初始密码"));
}

RePasswordDialog::~RePasswordDialog()
{
    // Hiding the dialog during its destruction takes the focus from a field, whose editingFinished must not reach
    // this half-destroyed dialog.
    ui->le_newPassword->disconnect(this);
    ui->le_checkPassword->disconnect(this);
    delete ui;
}

bool RePasswordDialog::onNewPasswordEditingFinsh()
{
    const QString newPassword = ui->le_newPassword->text();
    if (newPassword != currentPassword && PassWordDialog::passwordMatchesRule(newPassword)) {
        ui->lb_err1->hide();
        return true;
    }
    _showNewPasswordError(newPassword == currentPassword ? tr("您修改的密码与上次相同，请重新输入修改的密码")
                                                         : _ruleMessage());
    return false;
}

bool RePasswordDialog::onVerifyPasswordEditingFinsh()
{
    const bool same = ui->le_checkPassword->text() == ui->le_newPassword->text();
    ui->lb_err2->setVisible(!same);
    return same;
}

void RePasswordDialog::onNewPasswordEdit(QString text)
{
    if (!text.isEmpty() && text == currentPassword)
        _showNewPasswordError(tr("您修改的密码与上次相同，请重新输入修改的密码"));
    else
        ui->lb_err1->hide();
    ui->bt_ok->setEnabled(!text.isEmpty() && !ui->le_checkPassword->text().isEmpty());
}

void RePasswordDialog::onVerPasswordEdit(QString text)
{
    ui->bt_ok->setEnabled(!text.isEmpty() && !ui->le_newPassword->text().isEmpty());
}

void RePasswordDialog::onChangeButtonClicked()
{
    if (!onNewPasswordEditingFinsh() || !onVerifyPasswordEditingFinsh())
        return;
    m_sentPassword = ui->le_checkPassword->text();
    PasswordChangeRequests *requests = PasswordChangeRequests::instance();
    if (signInMode == kSignInByCode) {
        // A sign-in by code has no old password; the code proves the account instead.
        requests->send(this, account, QString(), m_sentPassword, verifyCode);
        return;
    }
    const bool withCode = PyxaSdkAdaptor::getInstance()->isMustChangePassword() && twoStepSignIn;
    requests->send(this, account, currentPassword, m_sentPassword, withCode ? verifyCode : QString());
}

void RePasswordDialog::onPasswordChangeCallback(bool isSuccess, QString errorMsg)
{
    Q_UNUSED(errorMsg)
    if (isSuccess)
        accept();
    emit sgPasswordChange(isSuccess, m_sentPassword, account);
}

void RePasswordDialog::on_switch_toggled(bool checked)
{
    const QString name = sender() ? sender()->objectName() : QString();
    QLineEdit *field = nullptr;
    if (name == QLatin1String(kNewSwitch))
        field = ui->le_newPassword;
    else if (name == QLatin1String(kCheckSwitch))
        field = ui->le_checkPassword;
    if (field)
        field->setEchoMode(checked ? QLineEdit::Normal : QLineEdit::Password);
}

void RePasswordDialog::onCancleClicked()
{
    PyxaSdkAdaptor *adaptor = PyxaSdkAdaptor::getInstance();
    if (adaptor->isMustChangePassword()) {
        adaptor->logout();
        adaptor->clearCacheLoginInfo();
    }
    close();
}

bool RePasswordDialog::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == ui->le_checkPassword && event->type() == QEvent::FocusIn)
        onNewPasswordEditingFinsh();
    return BaseFramelessDialog::eventFilter(watched, event);
}

void RePasswordDialog::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Return)
        onChangeButtonClicked();
}

void RePasswordDialog::_showNewPasswordError(const QString &text)
{
    KyPlainText::set(ui->lb_err1, text);
    ui->lb_err1->show();
}

QString RePasswordDialog::_ruleMessage() const
{
    return PyxaSdkAdaptor::getInstance()->isStrongPassword() ? tr("密码必须由8-16位数字、大小写字母和字符组成")
                                                             : tr("密码必须由8~16位数字、大小写字母组成");
}
