// The login window's sign-in: the account tab's fields and button, automatic sign-in, the answers of every sign-in,
// the enterprise password policy with the forced password change, and the saved accounts of the combo box.

#include "loginwindow.h"

#include "apputils.h"
#include "customprofile.h"
#include "dialogcontext.h"
#include "errors/errorcodehelper.h"
#include "joinmeetingwithurl.h"
#include "kyawakeevent.h"
#include "kycache.h"
#include "kycachekeys.h"
#include "kycapability.h"
#include "kyhookmanager.h"
#include "kyhostrule.h"
#include "kymeetingwindow.h"
#include "kystatisticsmanager.h"
#include "kytoast.h"
#include "kytoastdialog.h"
#include "kywindowhelpers.h"
#include "loginaccountitemdelegate.h"
#include "loginaccountstore.h"
#include "loginwindowhelpers.h"
#include "loginwindowpages.h"
#include "logmessage.h"
#include "pyxasdkadaptor.h"
#include "registerwithphone.h"
#include "repassworddialog.h"
#include "ui_loginwindow.h"
#include "uiconfig.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QListView>
#include <QRegularExpression>
#include <QStandardItemModel>
#include <QTimer>

using namespace LoginWindowPages;

namespace {
constexpr int kAutoLoginDelayMs = 500;
constexpr int kAbilityDynamicErrorCode = 18;
constexpr char kLoginTypeSso[] = "sso";
constexpr char kTrue[] = "TRUE";
constexpr char kFalse[] = "FALSE";
constexpr int kStatisticsOperSetting = 1;
constexpr int kWrongPasswordLimit = 3;
// The built-in display-name pattern: every character outside these ranges is refused.
constexpr char kBuiltInNamePattern[] =
    "[^\\u0020-\\u007E\\u00A0-\\u00BE\\u2E80-\\uA4CF\\uFE30-\\uFE4F\\uFF00-\\uFFEF\\u2000-\\u201f\r\n]";

// Error codes of the sign-in answers.
enum LoginError {
    ErrorNone = 0,
    ErrorTimeout = 5,
    ErrorUnreachable = 28,
    ErrorSsoFailed = 1001,
    ErrorLicense = 1030,
    ErrorWrongPassword = 2001,
    ErrorUnknownAccount = 2004,
    ErrorEnterprisePassword = 2040,
    ErrorTwoStep = 2043,
    ErrorPasswordExpired = 3080,
    ErrorQornMessage = 3403,
    ErrorLocked = 4103,
    ErrorWrongCredentials = 4104,
    ErrorAuthExpired = 5705,
};

QString utf8(const PyxaSDK::KyString &text)
{
    return QString::fromUtf8(text.c_str());
}

using LoginWindowHelpers::errorDescription;
using LoginWindowHelpers::isQorn;

// Replaces every "\uXXXX" of a pattern text by its character.
QString decodeUnicodeEscapes(QString pattern)
{
    static const QRegularExpression escape(QStringLiteral("\\\\u([0-9a-fA-F]{4})"));
    QRegularExpressionMatch match;
    int from = 0;
    while ((match = escape.match(pattern, from)).hasMatch()) {
        const QChar character(match.captured(1).toUShort(nullptr, 16));
        pattern.replace(match.capturedStart(), match.capturedLength(), character);
        from = match.capturedStart() + 1;
    }
    return pattern;
}
} // namespace

// ---------------------------------------------------------------------------------------------------------------------
// The display-name rule

LoginWindow::NameCheck LoginWindow::checkDisplayName(const QString &text, const QString &serviceCharacters)
{
    NameCheck check;
    check.simplified = text.simplified();
    QString list = serviceCharacters;
    if (list.endsWith(QLatin1Char(';')))
        list.chop(1);
    if (!list.isEmpty()) {
        const QRegularExpression allowed(
            QStringLiteral("[%1]").arg(decodeUnicodeEscapes(list).replace(QLatin1Char(';'), QStringLiteral("]|["))));
        // A list that is no valid pattern would refuse every name: the built-in pattern applies instead.
        if (allowed.isValid()) {
            QRegularExpressionMatchIterator it = allowed.globalMatch(check.simplified);
            while (it.hasNext())
                check.filtered += it.next().captured(0);
            return check;
        }
        logMessage("UI", 2, "%s invalid name characters, built-in pattern used", "LoginWindow::checkDisplayName");
    }
    static const QRegularExpression refused(decodeUnicodeEscapes(QLatin1String(kBuiltInNamePattern)));
    check.filtered = check.simplified;
    check.filtered.remove(refused);
    return check;
}

// ---------------------------------------------------------------------------------------------------------------------
// Account tab input

QString LoginWindow::_savedPassword(const QString &account, bool *found) const
{
    for (const QPair<QString, QString> &pair : _historyUserInfo) {
        if (pair.first == account) {
            if (found)
                *found = true;
            return pair.second;
        }
    }
    if (found)
        *found = false;
    return QString();
}

void LoginWindow::onAccountTextChange(QString text)
{
    if (text.isEmpty()) {
        ui->bt_login->setEnabled(false);
        return;
    }
    bool saved = false;
    const QString password = _savedPassword(text, &saved);
    if (saved)
        ui->tv_password->setText(password);
    const bool domainMissing = AppUtils::isPrivateBuild() && ui->tv_domain->text().isEmpty();
    ui->bt_login->setEnabled(!ui->tv_password->text().isEmpty() && !domainMissing);
}

void LoginWindow::onAccountPwdChange(QString text)
{
    if (text.isEmpty()) {
        ui->bt_login->setEnabled(false);
        ui->label_login_error->hide();
        return;
    }
    const bool domainMissing = AppUtils::isPrivateBuild() && ui->tv_domain->text().isEmpty();
    ui->bt_login->setEnabled(!ui->tv_account->currentText().isEmpty() && !domainMissing);
}

void LoginWindow::onAccountDomChange(QString text)
{
    Q_UNUSED(text)
    // A domain the user edits must be applied (onQuickModifyHost) before a sign-in.
    if (!m_programmaticDomain)
        ui->bt_login->setEnabled(false);
    m_programmaticDomain = false;
}

void LoginWindow::onAccountComboCurrentIndexChanged(QString text)
{
    bool saved = false;
    const QString password = _savedPassword(text, &saved);
    if (saved) {
        ui->tv_password->setText(password);
        m_failedAccount.clear();
        m_failedCount = 0;
        ui->label_login_error->hide();
    }
    if (!ui->tv_password->text().isEmpty())
        ui->cb_remember_password->setChecked(true);
}

void LoginWindow::onAccountComboEditTextChanged()
{
    const QString text = ui->tv_account->currentText();
    if (text.isEmpty())
        ui->tv_password->clear();
    else
        ui->tv_password->setText(_savedPassword(text));
    if (_historyUserInfo.isEmpty()) {
        ui->cb_remember_password->setChecked(true);
        ui->cb_auto_login->setChecked(true);
    }
}

void LoginWindow::onAutoLoginChecked(bool checked)
{
    if (checked)
        ui->cb_remember_password->setChecked(true);
}

void LoginWindow::onRemenberPwdChecked(bool checked)
{
    if (!checked)
        ui->cb_auto_login->setChecked(false);
}

bool LoginWindow::_validPrivateHost(const QString &host)
{
    if (KyHostRule::isValidHost(host))
        return true;
    _setLoginError(tr("服务器地址输入非法，请输入有效的地址或IP"));
    return false;
}

void LoginWindow::onQuickModifyHost()
{
    const QString domain = ui->tv_domain->text();
    if (domain.isEmpty()) {
        ui->bt_login->setEnabled(false);
        ui->login_linelabel->hide();
        return;
    }
    const QString host = domain.section(QLatin1Char(':'), 0, 0);
    if (!_validPrivateHost(host))
        return;
    ui->label_login_error->hide();
    UIConfig *server = UIConfig::instance();
    server->host = host;
    server->updateRestServer();
    if (!ui->tv_account->currentText().isEmpty())
        ui->bt_login->setEnabled(true);
}

// ---------------------------------------------------------------------------------------------------------------------
// Signing in

void LoginWindow::onLoginClicked()
{
    logMessage("UI", 2, "%s Enter", "LoginWindow::onLoginClicked");
    PyxaSdkAdaptor *adaptor = PyxaSdkAdaptor::getInstance();
    adaptor->clearCallHestoryList();
    adaptor->reUserInfo();

    UIConfig *server = UIConfig::instance();
    if (AppUtils::isPrivateBuild()) {
        const QString domain = ui->tv_domain->text();
        QString host = domain;
        QString port;
        if (domain.contains(QLatin1Char(':'))) {
            host = domain.section(QLatin1Char(':'), 0, 0);
            port = domain.section(QLatin1Char(':'), -1);
        }
        if (!_validPrivateHost(host))
            return;
        if (!port.isEmpty())
            server->httpsPort = port;
        server->host = host;
    }
    server->updateRestServer();

    const bool codeTab = ui->account_verify_stackw->currentIndex() == 1;
    if (codeTab && !isQorn() && (m_codeError || !m_codeSent)) {
        logMessage("UI", 2, "push login but verfycode is error");
        return;
    }

    ui->stackedWidget->setCurrentIndex(PageLogging);
    if (codeTab) {
        const QString account = getAreacodeString() + ui->le_phone->text();
        m_loginCode = ui->le_verify->text();
        adaptor->loginVantorByVerifyCode(account.toUtf8().constData(), m_loginCode.toUtf8().constData(), "", true);
        m_loginAccount = ui->le_phone->text();
        m_twoStepLogin = false;
        return;
    }
    m_loginAccount = ui->tv_account->currentText();
    m_loginPassword = ui->tv_password->text();
    adaptor->login(m_loginAccount.toStdString(), m_loginPassword.toStdString());
    m_twoStepLogin = false;
}

void LoginWindow::loadAutoLoginStatus()
{
    if (KyCache::instance()->getString(KyCacheKeys::loginAutoLoginStatus()) != QLatin1String(kTrue)) {
        ui->cb_auto_login->setChecked(false);
        return;
    }
    ui->cb_auto_login->setChecked(true);
    // Only the window of the start signs in by itself, not one after a sign-out or a kick-out.
    if (m_mode != 0)
        return;
    ui->bt_login->setEnabled(false);
    if (!_historyUserInfo.isEmpty()) {
        m_loginAccount = _historyUserInfo.first().first;
        m_loginPassword = _historyUserInfo.first().second;
    }
    m_autoLoginTimer->start(kAutoLoginDelayMs);
}

bool LoginWindow::isAutoLoginTimerActive() const
{
    return m_autoLoginTimer->isActive();
}

void LoginWindow::onAutoLogin()
{
    logMessage("UI", 2, "%s Enter", "LoginWindow::onAutoLogin");
    m_autoLoginTimer->stop();
    if (m_thirdAuth)
        return;
    if (m_loginAccount.isEmpty() || m_loginPassword.isEmpty()) {
        // Nothing saved to sign in with: a token sign-in turns automatic sign-in on but keeps no account. A launch
        // URL put aside for the automatic sign-in is acted on now; a restart hands its own URL back this way, so an
        // account signed in by a token signs in again with it.
        if (m_launchEvent && !m_joinWindow)
            handlePendingScheme();
        return;
    }
    ui->bt_login->setEnabled(true);
    ui->stackedWidget->setCurrentIndex(PageLogging);
    updateLoginAccountToDB(m_loginAccount, m_loginPassword);
    m_twoStepLogin = false;
    PyxaSdkAdaptor::getInstance()->autoLogin(m_loginAccount.toStdString(), m_loginPassword.toStdString());
    m_autoLoginStarted = true;
}

// The add-in needs a signed-in client: sign in with the fields as they are, unless a sign-in is done, running or
// about to start by itself.
void LoginWindow::onNeedLogin()
{
    if (m_lastLoginState == PyxaSDK::KyLoginState_SIGNED_IN || m_lastLoginState == PyxaSDK::KyLoginState_SIGNING_IN)
        return;
    if (ui->cb_auto_login->isChecked() && m_mode == 0)
        return;
    if (ui->account_verify_stackw->currentIndex() == 1)
        onAccountLoginChange();
    if (!isActiveWindow() && !m_facade) {
        showNormal();
        setWindowState((windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
    }
    onLoginClicked();
}

// ---------------------------------------------------------------------------------------------------------------------
// Sign-in answers

void LoginWindow::onLoginResult(PyxaSDK::KyLoginState state, int error, const PyxaSDK::KyAccountInfo &info)
{
    PyxaSdkAdaptor *adaptor = PyxaSdkAdaptor::getInstance();
    // The join-by-link window started this sign-in and handles its answer.
    if (m_joinWindow) {
        if (state == PyxaSDK::KyLoginState_SIGNED_IN && error == ErrorNone)
            adaptor->setAccountProfile(info);
        if (KyHookManager::instance()->isSDKLogining() && m_launchEvent && !m_launchEvent->externalId().isEmpty() &&
            state == PyxaSDK::KyLoginState_SIGNED_OUT && error != ErrorNone)
            AppUtils::showErrorAndQuit(tr("externalId参数错误，请检查参数是否正确！"));
        return;
    }
    m_lastLoginState = static_cast<int>(state);
    if (state == PyxaSDK::KyLoginState_SIGNED_IN && error == ErrorNone)
        _loginSucceeded(info);
    else if (state == PyxaSDK::KyLoginState_SIGNED_OUT)
        _loginFailed(error, info);
}

void LoginWindow::_loginSucceeded(const PyxaSDK::KyAccountInfo &info)
{
    PyxaSdkAdaptor *adaptor = PyxaSdkAdaptor::getInstance();
    KyCache *cache = KyCache::instance();
    // 1.
    DialogContext::instance()->isUserStartDownload = false;
    adaptor->resetHostFlags();
    cache->set(QString(), KyCacheKeys::logoUrl());
    // 2. The H5 bundles stay cached across an automatic sign-in.
    if (!m_autoLoginStarted)
        adaptor->clearDynUpsCache();
    // 3.
    if (m_registerWindow) {
        m_registerWindow->close();
        m_registerWindow->deleteLater();
        m_registerWindow = nullptr;
    }
    // 4. An initial password is replaced before anything else.
    if (info.mustChangePassword) {
        ui->stackedWidget->setCurrentIndex(PageLogin);
        adaptor->setAccountProfile(info);
        emit sigPasswordSecurityDidChanged();
        if (!m_pendingJoin)
            _runForcedPasswordChange();
        return;
    }
    // 5.
    const bool codeTab = ui->account_verify_stackw->currentIndex() == 1;
    if (!codeTab) {
        const int page = ui->stackedWidget->currentIndex();
        if (page == PageLogging || page == PageRegister3 || page == PageTwoStepCode) {
            QString account = m_loginAccount;
            QString password = m_loginPassword;
            if (page == PageRegister3) {
                account = ui->le_register1_phonenum->text();
                password = ui->le_register3_code->text();
            }
            updateLoginAccountToDB(account, ui->cb_remember_password->isChecked() ? password : QString());
        }
        cache->set(QLatin1String(ui->cb_auto_login->isChecked() ? kTrue : kFalse), KyCacheKeys::loginAutoLoginStatus());
        adaptor->setUserAccount(m_loginAccount);
        adaptor->setUserPassword(m_loginPassword);
    } else {
        cache->set(QLatin1String(kFalse), KyCacheKeys::loginAutoLoginStatus());
    }
    // 6.
    adaptor->setAccountProfile(info);
    emit sigPasswordSecurityDidChanged();
    // 7. A token sign-in from a launch URL signs in by itself next time.
    if (m_launchEvent && m_launchEvent->loginType() == QLatin1String("login"))
        cache->set(QLatin1String(kTrue), KyCacheKeys::loginAutoLoginStatus());
    // 8.
    adaptor->updateEnableUnmuteQuerySettings(cache->getBool(KyCacheKeys::settingRequestUnmute(), false));
    KyStatisticsManager::getInstance()->reportJson(kStatisticsOperSetting, QStringLiteral("mmsCapabilities"),
                                                   QJsonObject{{QStringLiteral("languageSelection"), true}});
    adaptor->getMeetingRoomConfig();
    // 9. The hand-over follows on the server configuration.
    disconnect(adaptor, &PyxaSdkAdaptor::sigGetEnterpriseConfigResponse, this, nullptr);
    m_autoLoginStarted = false;
}

QString LoginWindow::_serverMessage(const PyxaSDK::KyAccountInfo &info) const
{
    const QString message = utf8(info.message);
    if (KyCapability::instance()->isSupported(kAbilityDynamicErrorCode) && !message.isEmpty())
        return message;
    return QString();
}

QString LoginWindow::_wrongPasswordText() const
{
    return AppUtils::isPrivateBuild() ? tr("用户名或密码不正确") : tr("如果忘记密码请点击“忘记了”找回密码");
}

void LoginWindow::_loginFailed(int error, const PyxaSDK::KyAccountInfo &info)
{
    // 1.
    m_autoLoginStarted = false;
    if (!m_twoStepLogin)
        ui->stackedWidget->setCurrentIndex(PageLogin);
    // 2. Consecutive wrong passwords of one account.
    const QString current = ui->tv_account->currentText();
    if (error == ErrorWrongPassword || error == ErrorUnknownAccount) {
        if (m_failedAccount != current) {
            m_failedAccount = current;
            m_failedCount = 0;
        }
        ++m_failedCount;
    }
    // 3. A sign-out (the service ended the session).
    if (error == ErrorNone) {
        if (m_mode == 2)
            showKickoutNotice();
        return;
    }
    // 4.
    const int page = ui->stackedWidget->currentIndex();
    const bool codeTab = ui->account_verify_stackw->currentIndex() == 1;
    logMessage("UI", 2, "Login: error:%d currentIndex:%d _loginclickcount account: %s, errorCount:%d", error,
               ui->account_verify_stackw->currentIndex(), m_failedAccount.toUtf8().constData(), m_failedCount);
    const QString message = utf8(info.message);
    const QString serverMessage = _serverMessage(info);
    const auto serverOr = [&serverMessage](int code) {
        return serverMessage.isEmpty() ? errorDescription(code) : serverMessage;
    };

    if (codeTab && page != PageTwoStepPassword) {
        // E. The verification-code tab.
        ui->lb_verify_error->show();
        switch (error) {
        case ErrorTwoStep:
            _gotoTwoStepVerify(message);
            break;
        case 1000004:
        case 2016:
        case 40000017:
        case ErrorLocked:
        case 10005000:
            _setVerifyError(errorDescription(error));
            break;
        case ErrorUnknownAccount:
            initSetupPersonalInfo();
            ui->stackedWidget->setCurrentIndex(PageSetupPersonalInfo);
            break;
        default:
            if (error == ErrorQornMessage && isQorn())
                _setVerifyError(message);
            break;
        }
    } else {
        // F. The account tab; the rows are tried in this order.
        if (error == ErrorPasswordExpired || error == ErrorEnterprisePassword) {
            _setLoginError(serverOr(ErrorPasswordExpired));
            _reconnectEnterpriseHandler(page == PageTwoStepPassword ? ui->le_tsvp_account->text()
                                                                    : ui->tv_account->currentText());
        } else if (error == ErrorLicense || error == ErrorLocked) {
            m_failedAccount.clear();
            m_failedCount = 0;
            _setLoginError(serverOr(ErrorLocked));
        } else if (error == ErrorTwoStep) {
            _gotoTwoStepVerify(message);
        } else if (error == ErrorWrongCredentials) {
            _setLoginError(_wrongPasswordText());
        } else if (error == ErrorQornMessage && isQorn()) {
            _setLoginError(message);
        } else if (error == ErrorAuthExpired) {
            _setLoginError(tr("您的登录认证已经失效，请重新登录"));
        } else if (m_failedAccount == current && m_failedCount >= kWrongPasswordLimit) {
            _setLoginError(_wrongPasswordText());
        } else if (error == ErrorUnreachable) {
            _setLoginError(tr("无法连接服务器，请稍后重试"));
        } else if (error == ErrorTimeout ||
                   (error == ErrorSsoFailed && utf8(info.loginType) == QLatin1String(kLoginTypeSso))) {
            _setLoginError(tr("登录超时，请检查您的网络或者本机防火墙配置"));
        } else {
            _setLoginError(serverOr(error));
        }
    }

    // G.
    if (utf8(info.loginType) == QLatin1String(kLoginTypeSso)) {
        logMessage("UI", 2, "sso: login fail & update sdk server");
        UIConfig::instance()->updateRestServer();
    }
    if (m_twoStepLogin) {
        if (page == PageTwoStepCode)
            _setTsvcError(errorDescription(error));
        else if (page == PageTwoStepPassword)
            _setTsvpError(errorDescription(error));
        if (error == ErrorEnterprisePassword)
            _reconnectEnterpriseHandler(ui->le_tsvp_account->text());
    }
}

void LoginWindow::_gotoTwoStepVerify(const QString &json)
{
    QString code;
    QString number;
    const QJsonObject object = QJsonDocument::fromJson(json.toUtf8()).object();
    if (object.contains(QLatin1String("account"))) {
        const QString account = object.value(QLatin1String("account")).toString();
        code = account.section(QLatin1Char('-'), 0, 0);
        number = account.section(QLatin1Char('-'), -1);
        // Every number this window builds from now on carries the account's calling code.
        if (!account.isEmpty())
            m_areaCode = code.toInt();
    }
    if (ui->account_verify_stackw->currentIndex() == 0) {
        if (number.isEmpty()) {
            // Only a leading "+code-" is the calling code; digits elsewhere belong to the number.
            static const QRegularExpression prefix(QStringLiteral("^(\\+\\d+)-"));
            number = ui->tv_account->currentText();
            const QRegularExpressionMatch match = prefix.match(number);
            if (match.hasMatch()) {
                if (code.isEmpty())
                    code = match.captured(1);
                number.remove(0, match.capturedLength());
            }
        }
        ui->le_tsvc_countryCode->setText(code.isEmpty() ? QStringLiteral("+86") : code);
        ui->le_tsvc_countryCode->setEnabled(false);
        ui->le_tsvc_account->setText(number);
        ui->stackedWidget->setCurrentIndex(PageTwoStepCode);
    } else {
        ui->le_tsvp_countryCode->setText(code.isEmpty() ? QStringLiteral("+86") : code);
        ui->le_tsvp_countryCode->setEnabled(false);
        ui->le_tsvp_account->setText(number.isEmpty() ? ui->le_phone->text() : number);
        ui->stackedWidget->setCurrentIndex(PageTwoStepPassword);
    }
    ui->lb_tsvp_error->hide();
    ui->lb_tsvc_error->hide();
}

// ---------------------------------------------------------------------------------------------------------------------
// Enterprise password policy and the forced password change

void LoginWindow::onGetEnterprise(bool ifEnhanceword)
{
    Q_UNUSED(ifEnhanceword)
}

void LoginWindow::_reconnectEnterpriseHandler(const QString &account)
{
    PyxaSdkAdaptor *adaptor = PyxaSdkAdaptor::getInstance();
    disconnect(adaptor, &PyxaSdkAdaptor::sigGetEnterpriseConfigResponse, this, nullptr);
    connect(adaptor, &PyxaSdkAdaptor::sigGetEnterpriseConfigResponse, this, [this](bool strong) {
        PyxaSdkAdaptor::getInstance()->setStrongPassword(strong);
        emit sigPasswordSecurityDidChanged();
        _runForcedPasswordChange();
        ui->label_login_error->hide();
    });
    adaptor->getEnterpriseConfig(account.toUtf8().constData());
}

void LoginWindow::_runForcedPasswordChange()
{
    const bool codeTab = ui->account_verify_stackw->currentIndex() == 1;
    auto *dialog =
        new RePasswordDialog(m_loginAccount, m_loginPassword, m_loginCode, codeTab ? 1 : 0, m_twoStepLogin, nullptr);
    dialog->setWindowFlags(dialog->windowFlags() | Qt::SubWindow | Qt::FramelessWindowHint);
    connect(dialog, &RePasswordDialog::sgPasswordChange, this, &LoginWindow::onChangePWResult);
    centerDialogOnParent(dialog, nullptr);
    dialog->exec();
    delete dialog;
}

void LoginWindow::onChangePWResult(bool isSuccess, QString curPWD, QString curAccount)
{
    if (!isSuccess)
        return;
    if (m_loginAccount.isEmpty())
        m_loginAccount = curAccount;
    updateLoginAccountToDB(m_loginAccount, curPWD);
    ui->label_login_error->hide();
    m_loginPassword = curPWD;
    onAutoLogin();
}

void LoginWindow::onAuthCompositeResult(int code)
{
    KyToast::instance()->showToast(errorDescription(code), this);
}

void LoginWindow::onDefaultServerConfigRecvdata(QString response)
{
    m_defaultNameCharacters = response;
}

// ---------------------------------------------------------------------------------------------------------------------
// Saved accounts

void LoginWindow::loadLoginAccountFromDB()
{
    _historyUserInfo = LoginAccountStore::load();
}

void LoginWindow::updateLoginAccountToDB(const QString &account, const QString &password)
{
    LoginAccountStore::save(account, password);
}

void LoginWindow::deleteAccountInfo(QString account)
{
    for (int i = 0; i < _historyUserInfo.size(); ++i) {
        if (_historyUserInfo.at(i).first == account) {
            _historyUserInfo.removeAt(i);
            break;
        }
    }
    LoginAccountStore::remove(account);
}

void LoginWindow::setAccountMessage()
{
    auto *view = new QListView(ui->tv_account);
    auto *model = new QStandardItemModel(ui->tv_account);
    for (const QPair<QString, QString> &pair : _historyUserInfo) {
        model->appendRow(new QStandardItem(pair.first));
        logMessage("UI", 2, "%s, historyUserInfo: %s", "LoginWindow::setAccountMessage",
                   pair.first.toUtf8().constData());
    }
    ui->tv_account->setView(view);
    auto *delegate = new LoginAccountItemDelegate(this);
    connect(delegate, &LoginAccountItemDelegate::removeItem, this, [this, model](int row) {
        QStandardItem *item = model->item(row);
        if (!item)
            return;
        const QString account = item->text();
        model->removeRow(row);
        ui->tv_account->hidePopup();
        deleteAccountInfo(account);
    });
    ui->tv_account->setItemDelegate(delegate);
    ui->tv_account->setModel(model);
    if (_historyUserInfo.isEmpty())
        logMessage("UI", 2, "%s, _historyUserInfo.isEmpty", "LoginWindow::setAccountMessage");
    else
        ui->tv_password->setText(_historyUserInfo.first().second.trimmed());
}
