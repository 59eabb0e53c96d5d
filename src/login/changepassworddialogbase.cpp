#include "changepassworddialogbase.h"

#include "errorcodehelper.h"
#include "loginaccountstore.h"
#include "passwordchangerequests.h"
#include "pyxasdkadaptor.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {
// Refusals with a text of their own; any other refusal reads as a wrong current password.
constexpr int kTooFrequent = 1000016;
constexpr int kTooManyWrongPasswords = 1000017;
} // namespace

ChangePasswordDialogBase::ChangePasswordDialogBase(QWidget *parent) : BaseFramelessDialog(parent) {}

void ChangePasswordDialogBase::_setUpForm(const Form &form, const QString &styleSheet)
{
    m_form = form;
    setFramelessStyleSheet(styleSheet);
    setShowMask(true);
    setTitleBar(form.titleBar);
    setFramelessAttribute(KyFL::Moveable, false);

    connect(form.closeButton, &QPushButton::clicked, this, &QWidget::close);
    connect(form.cancel, &QPushButton::clicked, this, &QDialog::reject);

    form.currentError->hide();
    form.newError->hide();
    form.verifyError->hide();
    form.ok->setEnabled(false);

    for (QLineEdit *field : {form.current, form.newPassword, form.verify})
        connect(field, &QLineEdit::textChanged, this, [this] { updateOkButton(); });
    connect(form.ok, &QPushButton::clicked, this, [this] { sendChange(); });
    connect(form.newPassword, &QLineEdit::editingFinished, this, [this] { checkNewPassword(); });
    connect(form.verify, &QLineEdit::editingFinished, this, [this] { checkVerifyPassword(); });
}

// Hiding a dialog that is being destroyed takes the focus from its field, whose editingFinished would then run the
// checks (and the rule of a subclass that is already gone): the fields stop talking to us first.
ChangePasswordDialogBase::~ChangePasswordDialogBase()
{
    for (QLineEdit *field : {m_form.current, m_form.newPassword, m_form.verify}) {
        if (field)
            field->disconnect(this);
    }
}

void ChangePasswordDialogBase::_connectAnswers(std::function<void(bool, const QString &)> onAnswer)
{
    connect(PasswordChangeRequests::instance(), &PasswordChangeRequests::answered, this,
            [this, onAnswer](QObject *requester, bool isSuccess, const QString &errorMsg) {
                if (requester == this)
                    onAnswer(isSuccess, errorMsg);
            });
}

QString ChangePasswordDialogBase::_currentSignInPassword() const
{
    return PyxaSdkAdaptor::getInstance()->userPassword();
}

void ChangePasswordDialogBase::updateOkButton()
{
    const QString current = m_form.current->text();
    const QString newPassword = m_form.newPassword->text();
    const QString verify = m_form.verify->text();
    const QString signInPassword = _currentSignInPassword();

    if (current.isEmpty() || current == signInPassword)
        m_form.currentError->hide();
    if (newPassword.isEmpty() || (passesRule(newPassword) && newPassword != signInPassword))
        m_form.newError->hide();
    if (verify.isEmpty() || verify == newPassword)
        m_form.verifyError->hide();
    m_form.ok->setEnabled(!current.isEmpty() && !newPassword.isEmpty() && !verify.isEmpty() && passesRule(newPassword));
}

bool ChangePasswordDialogBase::checkNewPassword()
{
    const QString newPassword = m_form.newPassword->text();
    if (!passesRule(newPassword)) {
        m_form.newError->setText(ruleMessage());
        m_form.newError->show();
        return false;
    }
    if (newPassword == _currentSignInPassword()) {
        m_form.newError->setText(sameAsLastMessage());
        m_form.newError->show();
        return false;
    }
    m_form.newError->hide();
    return true;
}

bool ChangePasswordDialogBase::checkVerifyPassword()
{
    const bool same = m_form.verify->text() == m_form.newPassword->text();
    m_form.verifyError->setVisible(!same);
    return same;
}

void ChangePasswordDialogBase::sendChange()
{
    m_form.currentError->hide();
    if (!checkNewPassword() || !checkVerifyPassword())
        return;
    m_sentPassword = m_form.newPassword->text();
    PasswordChangeRequests::instance()->send(this, PyxaSdkAdaptor::getInstance()->userAccount(), m_form.current->text(),
                                             m_sentPassword, QString());
}

bool ChangePasswordDialogBase::handleAnswer(bool isSuccess, const QString &errorMsg)
{
    if (isSuccess) {
        PyxaSdkAdaptor *adaptor = PyxaSdkAdaptor::getInstance();
        adaptor->setUserPassword(m_sentPassword);
        // A remembered password must follow the change, or the next automatic sign-in fails.
        LoginAccountStore::updateRememberedPassword(adaptor->userAccount(), m_sentPassword);
        m_sentPassword.clear();
        // Neither password stays in the hidden dialog for the rest of the session.
        m_form.current->clear();
        m_form.newPassword->clear();
        m_form.verify->clear();
        m_form.currentError->hide();
        m_form.newError->hide();
        m_form.verifyError->hide();
        accept();
        return true;
    }
    // The whole code decides: a longer code that merely begins with these digits is another refusal.
    QString text = wrongPasswordMessage();
    for (const int code : {kTooFrequent, kTooManyWrongPasswords}) {
        if (errorMsg == QString::number(code))
            text = ErrorCodeHelper::instance()->apiErrorDescription(code);
    }
    m_form.currentError->setText(text);
    m_form.currentError->show();
    return false;
}
