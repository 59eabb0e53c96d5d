#include "loginwindow.h"

#include "apputils.h"
#include "dialogcontext.h"
#include "events/kyeventbus.h"
#include "imagebutton.h"
#include "joinmeetingwithurl.h"
#include "kickoutdialog.h"
#include "kyawakeevent.h"
#include "kycache.h"
#include "kycachekeys.h"
#include "kycapability.h"
#include "kycloudconfigpresenter.h"
#include "kyframelesshelper.h"
#include "kymeetingwindow.h"
#include "kyplaintext.h"
#include "kyseam.h"
#include "kyuilanguage.h"
#include "kywindowhelpers.h"
#include "loginmenu.h"
#include "loginrequests.h"
#include "loginwindowinputs.h"
#include "loginwindowpages.h"
#include "logmessage.h"
#include "phoneareaselect.h"
#include "proxydialog.h"
#include "pyxasdkadaptor.h"
#include "qtsingleapplication.h"
#include "registerwithphone.h"
#include "sdkmetatypes.h"
#include "serverconfigdialog.h"
#include "thirdloginwindow.h"
#include "ui_loginwindow.h"
#include "uiconfig.h"

#include <QAction>
#include <QApplication>
#include <QDesktopServices>
#include <QHBoxLayout>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QTimer>
#include <QUrl>

namespace {
constexpr char kStyleSheet[] = ":/stylesheet/style_login.qss";
constexpr int kEyeButtonWidth = 28;
constexpr int kEyeIconSize = 16;
constexpr char kArrowDownIcon[] = ":/res/home/arraw_down@2x.png";
constexpr char kServicePath[] = "/agreement/vantor-agreement.html";
constexpr char kPrivacyPath[] = "/agreement/privacy-agreement.html";
constexpr char kVerifySendStyle[] = "QPushButton{color: rgb(0, 76, 255);font-weight: 23;font-size: 12px;border: none;}";
constexpr char kAccountEditStyle[] = "BaseLineEdit{font: 14px;}";
const QColor kPlaceholderColor(57, 57, 70, 153);
// Height of the picker shared by the recovery and registration pages.
constexpr int kForgetPickerHeight = 195;
// The picker hangs 2 px left of its anchor and 3 px below it, 4 px wider than it.
constexpr int kPickerLeftShift = 2;
constexpr int kPickerDrop = 3;
constexpr int kPickerExtraWidth = 4;
constexpr int kDeploymentPrivate = 1;
constexpr int kDeploymentPublic = 2;
// Capability ids of the server's answer.
constexpr int kAbilityPublicServer = 15;
constexpr int kAbilityPrivateServerV6 = 16;
constexpr int kAbilitySingleEmailFindPwd = 1;
constexpr int kAbilityIMSendDocument = 6;
constexpr int kAbilityIMSendImage = 13;
constexpr int kAbilityChangeSitePath = 7;
constexpr int kAbilityAPIGateway = 2;
constexpr int kAbilityDynamicErrorCode = 18;
constexpr int kAbilityMeetingControlVideo = 21;
// Authorisation modes of the sign-in pages.
constexpr int kAuthAccountPassword = 1;
constexpr int kAuthVerificationCode = 2;
constexpr int kKickoutDelayMs = 1000;

using namespace LoginWindowPages;

const char *const kCloudKeys[] = {"allowRegisterAccount", "showLoginForgotPwd",       "allowThirdCountLogin",
                                  "allowLoginType",       "allowAnonymousConference", "serviceLicenseUrl",
                                  "serviceLicenseEnUrl",  "privacyLicenseUrl",        "privacyLicenseEnUrl",
                                  "showLicenseInfo"};

void setPlaceholderColor(QWidget *widget)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::PlaceholderText, kPlaceholderColor);
    widget->setPalette(palette);
}

// A drop-down field: read-only with an invisible selection, its arrow shown or not.
void makeDropDown(BaseLineEdit *edit, bool arrow)
{
    edit->setReadOnly(true);
    edit->setDropDownStyle();
    edit->setActionVisible(arrow);
    edit->setClearMode(false);
}
} // namespace

LoginWindow::LoginWindow(int mode, QWidget *parent)
    : BaseFramelessWidget(parent), ui(std::make_unique<Ui::LoginWindow>()), m_mode(mode)
{
    // 1. The form on the window; the window filters its own events (launch events). The window's style sheet is
    // in place before the form's widgets are made, so each is styled once when first shown rather than restyled
    // with the whole tree afterwards.
    setStyleSheet(KyFramelessHelper::readStyleSheet(QLatin1String(kStyleSheet)));
    ui->setupUi(this);
    installEventFilter(this);

    // 2. Cloud-configuration switches (answered at once with the current values).
    QStringList keys;
    for (const char *key : kCloudKeys)
        keys << QLatin1String(key);
    KyCloudConfigPresenter::instance()->registerInterface(this, keys);

    // 3. Launch events, with the last one stored replayed.
    KyEventBus::instance()->subscribeWithReplay(this, {KyAwakeEvent::EventType});

    // 4. Place, title bar.
    centerDialogOnParent(this, nullptr);
    setWindowTitle(UIConfig::instance()->appName());
    // Session managers, window-manager rules and the tests tell the client's windows apart by their role.
    setWindowRole(QStringLiteral("login"));
    setTitleBar(ui->widget_5, false);
    addExcludeItem(ui->bt_close);
    addExcludeItem(ui->bt_minimize);
    addExcludeItem(ui->bt_more);

    // 5. The two sign-in tabs.
    connect(ui->bt_account_login, &QPushButton::clicked, this, &LoginWindow::onAccountLoginChange);
    connect(ui->bt_verify_login, &QPushButton::clicked, this, &LoginWindow::onVerifyLoginChange);

    // 6. The SDK records that arrive through queued signals.
    KySdkMetaTypes::registerAll();

    // 7. The adaptor.
    PyxaSdkAdaptor *adaptor = PyxaSdkAdaptor::getInstance();
    connect(adaptor, &PyxaSdkAdaptor::sigScheduleMeetingNotification, this,
            &LoginWindow::onScheduleMeetingNotification);
    connect(adaptor, &PyxaSdkAdaptor::sigLoginResult, this, &LoginWindow::onLoginResult);
    connect(adaptor, &PyxaSdkAdaptor::sigSendVerifyCodeJson, this, &LoginWindow::onSendVerifyCodeCallback);
    connect(adaptor, &PyxaSdkAdaptor::sigServerConfig, this, &LoginWindow::onServerConfig);
    connect(adaptor, &PyxaSdkAdaptor::sigConnectionChanged, this, &LoginWindow::onWSConnectionChanged);
    connect(adaptor, &PyxaSdkAdaptor::sigGetEnterpriseConfigResponse, this, &LoginWindow::onGetEnterprise);
    connect(adaptor, &PyxaSdkAdaptor::sigVerifyCodeResult, this, &LoginWindow::onVerifyCodeResult);
    connect(adaptor, &PyxaSdkAdaptor::sigCheckVerifyCodeResult, this, &LoginWindow::onCheckVerifyCodeResult);
    connect(adaptor, &PyxaSdkAdaptor::sigAuthCompositeCode, this, &LoginWindow::onAuthCompositeResult);
    connect(adaptor, &PyxaSdkAdaptor::sigRegisterNewUserError, this, &LoginWindow::onRegisterNewUserError);
    connect(KyCapability::instance(), &KyCapability::sigCapabilityUpdated, this, &LoginWindow::onCapabilityUpdated);
    connect(adaptor, &PyxaSdkAdaptor::sigAuthSyncResult, this, &LoginWindow::onAuthSyncResult);
    // An invitation before the hand-over goes to a meeting of this window; the home window takes them afterwards.
    connect(adaptor, &PyxaSdkAdaptor::sigCallInvited, this, &LoginWindow::onCallInvited);

    // 8. The form's controls.
    connect(ui->bt_quickModifyHost, &QToolButton::clicked, this, &LoginWindow::onQuickModifyHost);
    connect(ui->bt_login, &QPushButton::clicked, this, &LoginWindow::onLoginClicked);
    connect(ui->bt_close, &QPushButton::clicked, this, &QWidget::hide);
    connect(ui->bt_minimize, &QPushButton::clicked, this, [this] { showMinimized(); });
    connect(ui->tv_account, &QComboBox::editTextChanged, this, &LoginWindow::onAccountComboEditTextChanged);
    connect(ui->tv_account, SIGNAL(currentIndexChanged(QString)), this,
            SLOT(onAccountComboCurrentIndexChanged(QString)));
    connect(ui->tv_password, &QLineEdit::returnPressed, this, &LoginWindow::onLoginClicked);
    connect(ui->cb_auto_login, &QCheckBox::clicked, this, &LoginWindow::onAutoLoginChecked);
    connect(ui->cb_remember_password, &QCheckBox::clicked, this, &LoginWindow::onRemenberPwdChecked);
    connect(ui->bt_join_meeting_2, &QPushButton::clicked, this, &LoginWindow::onJoinMeetingClicked);
    connect(ui->join_resgister_btn, &QPushButton::clicked, this, &LoginWindow::on_bt_register_clicked);

    // 9.
    m_serverConfigReceived = false;
    m_wsConnected = false;
    initUi();

    // 10. The four country pickers; each is re-parented to the window when first opened.
    m_loginAreaSelect = new PhoneAreaSelect(0, nullptr);
    m_forgetAreaSelect = new PhoneAreaSelect(1, nullptr);
    m_tsvpAreaSelect = new PhoneAreaSelect(1, nullptr);
    m_tsvcAreaSelect = new PhoneAreaSelect(1, nullptr);

    // 11. The add-in's sign-in request, the default server configuration and the capability report.
    connect(LoginRequests::instance(), &LoginRequests::needLogin, this, &LoginWindow::onNeedLogin);
    connect(adaptor, &PyxaSdkAdaptor::sigUDefaultServerConfigResult, this, &LoginWindow::onDefaultServerConfigRecvdata);
    adaptor->getDefaultServerConfig();
    KyCapability::instance()->reportCapability();
}

LoginWindow::~LoginWindow()
{
    KyCloudConfigPresenter::instance()->unregisterInterface(this);
    KyEventBus::instance()->unsubscribe(this);
    for (PhoneAreaSelect *picker : {m_loginAreaSelect, m_forgetAreaSelect, m_tsvpAreaSelect, m_tsvcAreaSelect}) {
        // A picker re-parented to the window goes with it; one never opened has no parent.
        if (picker) {
            picker->selectedCallback = nullptr;
            if (picker->parent() != this)
                delete picker;
        }
    }
    if (m_loginMenu)
        m_loginMenu->deleteLater();
    delete m_kickoutDialog;
    delete m_proxyDialog;
    if (m_thirdLoginWindow)
        m_thirdLoginWindow->deleteLater();
    if (m_facade)
        m_facade->closeWindow(KyMK::KyMeetingWindowCloseForm_FromLogin);
    if (m_launchEvent)
        m_launchEvent->deleteLater();
    // The hand-over's windows are top-level windows of their own; the ones still open go with this window.
    if (m_joinWindow)
        m_joinWindow->deleteLater();
    if (m_registerWindow)
        m_registerWindow->deleteLater();
}

QString LoginWindow::uiLanguage()
{
    return KyUiLanguage::current(QStringLiteral("zh_CN"));
}

// ---------------------------------------------------------------------------------------------------------------------
// Initialisation

void LoginWindow::initUi()
{
    // 1.
    m_pendingJoin = false;
    m_autoLoginTimer = new QTimer(this);
    m_autoLoginTimer->setSingleShot(true);
    m_verifyTimer = new QTimer(this);
    m_kickoutDialog = new KickoutDialog(nullptr);

    // 2.
    ui->label_login_error->hide();
    ui->lb_verify_error->hide();
    ui->widget_19->hide();
    ui->lb_left_top_corner->hide();
    ui->widget_24->hide();
    ui->wgt_privacy->hide();
    ui->bt_login->setEnabled(false);

    // 3.
    _initWidgets();
    ui->stackedWidget->setCurrentIndex(PageLogin);
    ui->account_verify_stackw->setCurrentIndex(0);

    // 4.
    // Each resend countdown has its own timer: one shared count would fall twice as fast while two of them run.
    m_findPwdTimer = new QTimer(this);
    m_registerTimer = new QTimer(this);
    m_twoStepTimer = new QTimer(this);
    m_verifyTimer->setObjectName(QStringLiteral("verifyResendTimer"));
    m_findPwdTimer->setObjectName(QStringLiteral("findPasswordResendTimer"));
    m_registerTimer->setObjectName(QStringLiteral("registerResendTimer"));
    m_twoStepTimer->setObjectName(QStringLiteral("twoStepResendTimer"));
    connect(m_findPwdTimer, &QTimer::timeout, this, &LoginWindow::onFindPasswordCountdown);
    connect(m_registerTimer, &QTimer::timeout, this, &LoginWindow::onTimerEvent);
    connect(m_twoStepTimer, &QTimer::timeout, this, &LoginWindow::onTwoStepVerifyCountdown);
    connect(m_verifyTimer, &QTimer::timeout, this, &LoginWindow::onVerifyCountdown);
    connect(m_verifySendButton, &QPushButton::clicked, this, &LoginWindow::onVerifySendClicked);

    // 5.
    connect(ui->le_phone, &QLineEdit::textChanged, this, &LoginWindow::onPhoneleTextChange);
    connect(ui->le_verify, &QLineEdit::textChanged, this, &LoginWindow::onverifyleTextChange);
    connect(ui->tv_account->lineEdit(), &QLineEdit::textChanged, this, &LoginWindow::onAccountTextChange);
    connect(ui->tv_password, &QLineEdit::textChanged, this, &LoginWindow::onAccountPwdChange);
    connect(ui->tv_domain, &QLineEdit::textChanged, this, &LoginWindow::onAccountDomChange);
    connect(ui->tv_meeting_number, &QLineEdit::textChanged, this, &LoginWindow::onMeetingTextChange);
    connect(ui->tv_display_name, &QLineEdit::textChanged, this, &LoginWindow::onDisplayTextChange);
    connect(ui->bt_join_meeting, &QPushButton::clicked, this, &LoginWindow::onJoinMeetingChange);
    connect(ui->bt_back, &QPushButton::clicked, this, &LoginWindow::onJoinPageBackClicked);

    // 6.
    _refreshDeploymentUi();
    ui->tv_domain->setText(UIConfig::instance()->host);

    // 7. Saved accounts, then automatic sign-in with the first of them.
    loadLoginAccountFromDB();
    setAccountMessage();
    connect(m_autoLoginTimer, &QTimer::timeout, this, &LoginWindow::onAutoLogin);
    initLoginMenu();

    // 8.
    _initCountryPickers();
    m_areaCode = 86;

    // 9.
    const auto showFindPassword = [this] {
        ui->phoneNum->clear();
        ui->label_phoneNum->clear();
        ui->label_phoneNum->hide();
        ui->stackedWidget->setCurrentIndex(PageForgetCode1);
    };
    connect(ui->bt_forgetCode, &QToolButton::clicked, this, showFindPassword);
    connect(ui->bt_tsvp_forgetPwd, &QToolButton::clicked, this, showFindPassword);
    connect(ui->bt_tsvp_login, &QPushButton::clicked, this, &LoginWindow::onTwoStepVerifyLoginClicked);
    connect(ui->bt_tsvc_login, &QPushButton::clicked, this, &LoginWindow::onTwoStepVerifyLoginClicked);
    connect(ui->bt_tsvc_getCaptcha, &QToolButton::clicked, this, &LoginWindow::onTwoStepVerifySendClicked);

    // 10.
    connect(this, &LoginWindow::sigPasswordSecurityDidChanged, this, &LoginWindow::onPasswordSecurityDidChanged);
    connect(PyxaSdkAdaptor::getInstance(), &PyxaSdkAdaptor::sigGetEnterpriseConfigResponse, this, [this](bool strong) {
        PyxaSdkAdaptor::getInstance()->setStrongPassword(strong);
        emit sigPasswordSecurityDidChanged();
    });

    // 11.
    fitLoginTabWidths();
    setFocusPolicy(Qt::StrongFocus);
    connect(ui->bt_emailFindCode, &QPushButton::clicked, this, &LoginWindow::setFindPasswordMode);
    setFindPasswordMode(true);
    _initAgreementLinks();
    connect(PyxaSdkAdaptor::getInstance(), &PyxaSdkAdaptor::sigPasswordChange, this,
            &LoginWindow::_onRecoveryPasswordChange);
    connect(ui->account_verify_stackw, &QStackedWidget::currentChanged, this,
            &LoginWindow::onAccountVerifyStackChanged);
    loadAutoLoginStatus();
}

void LoginWindow::_initWidgets()
{
    LoginWindowInputs::applyFieldRules(this, AppUtils::isPrivateBuild(), UIConfig::instance()->host,
                                       AppUtils::homeDirName());

    // The send-code button sits inside the right end of the code field.
    m_verifySendButton = new QPushButton(tr("发送验证码"), ui->le_verify);
    m_verifySendButton->setObjectName(QStringLiteral("bt_verify_send"));
    m_verifySendButton->setStyleSheet(QLatin1String(kVerifySendStyle));
    m_verifySendButton->setCursor(Qt::PointingHandCursor);
    auto *sendLayout = new QHBoxLayout(ui->le_verify);
    sendLayout->setContentsMargins(0, 0, 10, 0);
    sendLayout->addWidget(m_verifySendButton, 0, Qt::AlignRight);

    // The account combo edits through a kit line edit.
    auto *accountEdit = new BaseLineEdit(ui->tv_account);
    accountEdit->setObjectName(QStringLiteral("tv_account_edit"));
    accountEdit->setStyleSheet(QLatin1String(kAccountEditStyle));
    ui->tv_account->setLineEdit(accountEdit);
    setPlaceholderColor(accountEdit);
    setPlaceholderColor(ui->tv_password);
    // setLineEdit drops the placeholder the rules gave the combo's former line edit.
    LoginWindowInputs::applyFieldRules(ui->tv_account, AppUtils::isPrivateBuild(), QString(), QString());

    // Every form field with a clear button of its own has it switched off.
    for (BaseLineEdit *edit : findChildren<BaseLineEdit *>())
        edit->setClearMode(false);
    accountEdit->setClearMode(true);

    // Country fields: "+86" and "中国" until a picker chooses.
    makeDropDown(ui->le_select_countryCode, true);
    ui->le_select_countryCode->setText(QStringLiteral("+86"));
    makeDropDown(ui->le_countryCode, false);
    ui->le_countryCode->setText(QStringLiteral("+86"));
    makeDropDown(ui->le_countryName, true);
    ui->le_countryName->setText(tr("中国"));
    makeDropDown(ui->le_register1_countrycode, false);
    ui->le_register1_countrycode->setText(QStringLiteral("+86"));
    makeDropDown(ui->le_register1_countryname, true);
    ui->le_register1_countryname->setText(tr("中国"));
    ui->le_custom_name->hide();

    for (QWidget *widget : {static_cast<QWidget *>(ui->bt_forgetCode), static_cast<QWidget *>(ui->bt_back_2),
                            static_cast<QWidget *>(ui->bt_next), static_cast<QWidget *>(ui->bt_tsvp_forgetPwd)})
        widget->setCursor(Qt::PointingHandCursor);
    for (QWidget *widget : {ui->le_tsvc_countryCode, ui->le_tsvc_account, ui->le_tsvp_countryCode, ui->le_tsvp_account})
        widget->setFocusPolicy(Qt::NoFocus);
    ui->le_tsvp_pwd->setEchoMode(QLineEdit::Password);
    // The title row's image buttons draw their whole 10 x 10 as the icon.
    for (ImageButton *button : {ui->bt_more, ui->bt_minimize, ui->bt_close})
        button->setIconSize(QSize(10, 10));
    // bt_eye sits flush beside the new-password field, inside the row's border like the resend button above it;
    // it takes only its icon's room, so the field keeps the rest of the row.
    ui->lineEdit_newCode->setActionRightMargin(0);
    ui->hbox_39->setContentsMargins(1, 1, 1, 1);
    ui->hbox_39->setSpacing(0);
    ui->bt_eye->setFixedWidth(kEyeButtonWidth);
    // An image button shows its picture at its icon size, which is none until given.
    ui->bt_eye->setIconSize(QSize(kEyeIconSize, kEyeIconSize));
    // The password rule in the field's placeholder is longer than the row, in Chinese and in English: the field
    // shows it on as many lines as it needs and grows in height, the row with it (the form's height stays the
    // least); the eye stays in the middle of the row.
    ui->lineEdit_newCode->setMaximumHeight(QWIDGETSIZE_MAX);
    ui->lineEdit_newCode->setPlaceholderWraps(true);
    ui->hbox_39->setAlignment(ui->bt_eye, Qt::AlignVCenter);
}

void LoginWindow::_initCountryPickers()
{
    connect(ui->le_select_countryCode, &BaseLineEdit::clicked, this, &LoginWindow::countryCodebylogin);
    connect(ui->le_select_countryCode, &BaseLineEdit::actionClicked, this, &LoginWindow::countryCodebylogin);
    for (BaseLineEdit *edit :
         {ui->le_countryCode, ui->le_countryName, ui->le_register1_countrycode, ui->le_register1_countryname}) {
        connect(edit, &BaseLineEdit::clicked, this, &LoginWindow::countryCodebyForgetCode);
        connect(edit, &BaseLineEdit::actionClicked, this, &LoginWindow::countryCodebyForgetCode);
    }
    const QIcon arrow{QString::fromLatin1(kArrowDownIcon)};
    QAction *tsvp = ui->le_tsvp_countryCode->addAction(arrow, QLineEdit::TrailingPosition);
    connect(tsvp, &QAction::triggered, this, &LoginWindow::countryCodebyTwoStepVerifyPwd);
    QAction *tsvc = ui->le_tsvc_countryCode->addAction(arrow, QLineEdit::TrailingPosition);
    connect(tsvc, &QAction::triggered, this, &LoginWindow::countryCodebyTwoStepVerifyCaptcha);
}

void LoginWindow::_refreshDeploymentUi()
{
    const bool privateBuild = AppUtils::isPrivateBuild();
    ui->tv_account->lineEdit()->setPlaceholderText(privateBuild ? tr("账号/邮箱") : tr("手机号/邮箱"));
    ui->widget_19->setVisible(privateBuild);
    ui->tv_domain->setPlaceholderText(tr("域名"));
    ui->tv_password->setPlaceholderText(tr("密码"));
    if (privateBuild) {
        m_programmaticDomain = true;
        ui->tv_domain->setText(UIConfig::instance()->host);
    }
}

void LoginWindow::fitLoginTabWidths()
{
    for (QPushButton *tab : {ui->bt_account_login, ui->bt_verify_login}) {
        const QFontMetrics metrics(tab->font());
        tab->setFixedWidth(AppUtils::textWidth(metrics, tab->text()) + metrics.lineSpacing());
    }
}

// ---------------------------------------------------------------------------------------------------------------------
// Error lines

void LoginWindow::_showFittedError(QLabel *label, const QString &text)
{
    // The line is shown as it is; only the break our English text for an unreachable server writes as "<br/>"
    // is taken as one.
    QString shown = text;
    shown.replace(QLatin1String("<br/>"), QLatin1String("\n"));
    KyPlainText::set(label, AppUtils::elideForWidget(label, shown));
    label->show();
}

void LoginWindow::_setLoginError(const QString &text)
{
    _showFittedError(ui->label_login_error, text);
}

void LoginWindow::_setPhoneNumError(const QString &text)
{
    _showFittedError(ui->label_phoneNum, text);
}

void LoginWindow::_setTsvpError(const QString &text)
{
    _showFittedError(ui->lb_tsvp_error, text);
}

void LoginWindow::_setTsvcError(const QString &text)
{
    _showFittedError(ui->lb_tsvc_error, text);
}

void LoginWindow::_setVerifyError(const QString &text)
{
    ui->lb_verify_error->setContentsMargins(0, 0, 0, 0);
    ui->lb_verify_error->setAlignment(Qt::AlignLeft);
    KyPlainText::set(ui->lb_verify_error, AppUtils::elideForWidget(ui->lb_verify_error, text));
}

// ---------------------------------------------------------------------------------------------------------------------
// Cloud switches, capabilities and the authorisation mode

void LoginWindow::onCloudConfigChanged(QMap<QString, QString> changes)
{
    const QLatin1String on("true");
    for (auto it = changes.cbegin(); it != changes.cend(); ++it) {
        const QString &key = it.key();
        const QString &value = it.value();
        if (key == QLatin1String("allowRegisterAccount")) {
            ui->bt_register->setVisible(value == on);
            ui->join_resgister_btn->setVisible(value == on);
        } else if (key == QLatin1String("showLoginForgotPwd")) {
            ui->bt_forgetCode->setVisible(value == on);
        } else if (key == QLatin1String("allowThirdCountLogin")) {
            ui->bt_other_login->setVisible(value == on);
        } else if (key == QLatin1String("allowLoginType")) {
            ui->bt_verify_login->setVisible(value.contains(QLatin1String("allowVerificationLogin")));
            ui->bt_account_login->setVisible(value.contains(QLatin1String("allowAccountPasswordLogin")));
        } else if (key == QLatin1String("allowAnonymousConference")) {
            ui->bt_join_meeting->setVisible(value == on);
        } else if (key == QLatin1String("showLicenseInfo")) {
            const bool show = value == on;
            ui->widget_13->setVisible(show);
            ui->widget_22->setVisible(show);
            ui->wgt_privacy->setVisible(show);
            // With the agreement in force its check box enables the two buttons.
            ui->bt_register1_next->setEnabled(!show);
            ui->pushButton_setupPersonalInfo_ok->setEnabled(!show);
        }
        if (key.endsWith(QLatin1String("LicenseUrl")) || key.endsWith(QLatin1String("LicenseEnUrl")))
            _updateAgreementLabels();
        _updateLineLabel();
    }
}

void LoginWindow::_updateLineLabel()
{
    ui->line_label->setVisible(!ui->bt_join_meeting->isHidden() && !ui->bt_other_login->isHidden());
}

void LoginWindow::onCapabilityUpdated()
{
    KyCapability *capability = KyCapability::instance();
    const bool valid = capability->isValid();
    logMessage("UI", 2,
               "%s isValid = %d, KyAbilityPublicServer = %d, KyAbilityPrivateServerV6 = %d, "
               "KyAbilitySingleEmailFindPwd = %d, KyAbilityIMSendDocument = %d, KyAbilityIMSendImage = %d, "
               "KyAbilityChangeSitePath = %d, KyAbilityAPIGateway = %d, KyAbilityDynamicErrorCode = %d, "
               "KyAbilityMeetingControlVideo = %d",
               "LoginWindow::onCapabilityUpdated", valid, capability->isSupported(kAbilityPublicServer),
               capability->isSupported(kAbilityPrivateServerV6), capability->isSupported(kAbilitySingleEmailFindPwd),
               capability->isSupported(kAbilityIMSendDocument), capability->isSupported(kAbilityIMSendImage),
               capability->isSupported(kAbilityChangeSitePath), capability->isSupported(kAbilityAPIGateway),
               capability->isSupported(kAbilityDynamicErrorCode), capability->isSupported(kAbilityMeetingControlVideo));

    const bool privateKind = valid ? !capability->isSupported(kAbilityPublicServer) : AppUtils::isPrivateBuild();
    AppUtils::setPrivateBuildOverride(privateKind ? kDeploymentPrivate : kDeploymentPublic);
    if (privateKind)
        PyxaSdkAdaptor::getInstance()->getAuthSync(UIConfig::instance()->host);

    ui->bt_emailFindCode->setVisible(capability->isSupported(kAbilitySingleEmailFindPwd));
    _refreshDeploymentUi();
}

void LoginWindow::onAuthSyncResult(const PyxaSDK::KyAuthSyncResult &result)
{
    logMessage("UI", 2, "(TCC) onAuthSyncResult error = %d, authType = %d, authThirdUrl = %s", result.error,
               result.authType, result.authThirdUrl.c_str());
    if (result.error == 0 && result.authType == kAuthAccountPassword) {
        ui->bt_verify_login->hide();
        ui->bt_account_login->show();
        ui->account_verify_stackw->setCurrentIndex(0);
        ui->bt_account_login->setChecked(true);
    } else if (result.error == 0 && result.authType == kAuthVerificationCode) {
        ui->bt_account_login->hide();
        ui->bt_verify_login->show();
        ui->account_verify_stackw->setCurrentIndex(1);
        ui->bt_verify_login->setChecked(true);
    } else {
        ui->bt_account_login->show();
        ui->bt_verify_login->setVisible(!AppUtils::isPrivateBuild());
        ui->account_verify_stackw->setCurrentIndex(0);
        ui->bt_account_login->setChecked(true);
    }
}

// ---------------------------------------------------------------------------------------------------------------------
// Pages

void LoginWindow::onAccountLoginChange()
{
    ui->account_verify_stackw->setCurrentIndex(0);
    const bool complete = !ui->tv_account->currentText().isEmpty() && !ui->tv_password->text().isEmpty();
    ui->bt_login->setEnabled(complete);
    if (!complete)
        ui->label_login_error->hide();
    fitLoginTabWidths();
}

void LoginWindow::onVerifyLoginChange()
{
    ui->lb_verify_error->clear();
    ui->account_verify_stackw->setCurrentIndex(1);
    ui->bt_login->setEnabled(!ui->le_phone->text().isEmpty() && !ui->le_verify->text().isEmpty());
    fitLoginTabWidths();
}

void LoginWindow::onAccountVerifyStackChanged(int index)
{
    const QString account = ui->tv_account->currentText();
    if (index != 1 || account.isEmpty())
        return;
    const LoginWindowInputs::PhoneSplit split =
        LoginWindowInputs::splitAccountText(account, [this](const QString &digits) {
            return m_loginAreaSelect ? m_loginAreaSelect->matchAreaCode(digits) : QString();
        });
    if (!split.digits) {
        ui->le_phone->clear();
        return;
    }
    if (split.code.isEmpty())
        return;
    m_areaCode = split.code.mid(1).toInt();
    ui->le_select_countryCode->setText(split.code);
    ui->le_phone->setText(split.number);
}

void LoginWindow::onJoinMeetingChange()
{
    ui->stackedWidget->setCurrentIndex(PageJoin);
    ui->lb_verify_error->clear();
    _updateJoinButton();
}

void LoginWindow::onJoinPageBackClicked()
{
    ui->stackedWidget->setCurrentIndex(PageLogin);
}

void LoginWindow::_updateJoinButton()
{
    ui->bt_join_meeting_2->setEnabled(!ui->tv_display_name->text().isEmpty() &&
                                      !ui->tv_meeting_number->text().isEmpty());
}

QString LoginWindow::getAreacodeString() const
{
    return QStringLiteral("+%1-").arg(m_areaCode);
}

// ---------------------------------------------------------------------------------------------------------------------
// Country pickers

void LoginWindow::_togglePicker(PhoneAreaSelect *picker, QWidget *anchor, int height,
                                std::function<void(int, QString)> onChoice)
{
    if (!picker || !anchor)
        return;
    if (picker->isVisible()) {
        picker->hide();
        return;
    }
    if (picker->parentWidget() != this)
        picker->setParent(this);
    const QPoint below = anchor->mapTo(this, QPoint(0, anchor->height()));
    picker->move(below.x() - kPickerLeftShift, below.y() + kPickerDrop);
    picker->setPopupSize(anchor->width() + kPickerExtraWidth, height > 0 ? height : picker->height());
    picker->selectedCallback = std::move(onChoice);
    picker->show();
    picker->raise();
}

void LoginWindow::countryCodebylogin()
{
    _togglePicker(m_loginAreaSelect, ui->Widget_VerigyCode_login, 0, [this](int code, const QString &) {
        m_areaCode = code;
        ui->le_select_countryCode->setText(QStringLiteral("+%1").arg(code));
    });
}

void LoginWindow::countryCodebyForgetCode()
{
    const bool registering = ui->stackedWidget->currentIndex() == PageRegister1;
    QWidget *anchor = registering ? ui->widget_12 : ui->widget_11;
    _togglePicker(m_forgetAreaSelect, anchor, kForgetPickerHeight, [this, registering](int code, const QString &name) {
        m_areaCode = code;
        BaseLineEdit *codeEdit = registering ? ui->le_register1_countrycode : ui->le_countryCode;
        BaseLineEdit *nameEdit = registering ? ui->le_register1_countryname : ui->le_countryName;
        codeEdit->setText(QStringLiteral("+%1").arg(code));
        nameEdit->setText(name);
    });
}

void LoginWindow::countryCodebyTwoStepVerifyPwd()
{
    _togglePicker(m_tsvpAreaSelect, ui->wgt_tsvp_account, 0, [this](int code, const QString &) {
        m_areaCode = code;
        ui->le_tsvp_countryCode->setText(QStringLiteral("+%1").arg(code));
    });
}

void LoginWindow::countryCodebyTwoStepVerifyCaptcha()
{
    _togglePicker(m_tsvcAreaSelect, ui->wgt_tsvc_account, 0, [this](int code, const QString &) {
        m_areaCode = code;
        ui->le_tsvc_countryCode->setText(QStringLiteral("+%1").arg(code));
    });
}

// ---------------------------------------------------------------------------------------------------------------------
// Login menu and agreement pages

void LoginWindow::initLoginMenu()
{
    if (m_loginMenu) {
        m_loginMenu->disconnect(this);
        ui->bt_more->setMenu(nullptr);
        m_loginMenu->menu()->deleteLater();
        m_loginMenu->deleteLater();
    }
    m_loginMenu = new LoginMenu(this, ui->bt_more);
    ui->bt_more->setMenu(m_loginMenu->menu());
    connect(m_loginMenu, &LoginMenu::sigSetServerActionTriggered, this, &LoginWindow::onActionServerConfig);
    connect(m_loginMenu, &LoginMenu::sigSetProxyActionTriggered, this, &LoginWindow::onActionProxy);
    connect(m_loginMenu, &LoginMenu::sigAboutActionTriggered, this, &LoginWindow::onActionAbout);
}

void LoginWindow::onLogicalDotsPerInchChanged()
{
    initLoginMenu();
}

void LoginWindow::onScreenChanged(const QScreen *screen)
{
    Q_UNUSED(screen)
    initLoginMenu();
}

void LoginWindow::onActionAbout()
{
    DialogContext::instance()->onAboutExec();
}

void LoginWindow::onActionServerConfig()
{
    auto *dialog = new ServerConfigDialog(nullptr);
    connect(dialog, &ServerConfigDialog::sigOKButtonClicked, this, [this] {
        if (AppUtils::isPrivateBuild()) {
            m_programmaticDomain = true;
            ui->tv_domain->setText(UIConfig::instance()->host);
        }
        ui->label_login_error->hide();
    });
    dialog->exec();
    delete dialog;
}

void LoginWindow::onActionProxy()
{
    delete m_proxyDialog;
    m_proxyDialog = new ProxyDialog(nullptr);
    m_proxyDialog->exec();
}

void LoginWindow::_openAgreement(const char *path)
{
    QUrl url;
    url.setScheme(QStringLiteral("https"));
    url.setHost(QStringLiteral(KY_AGREEMENT_HOST));
    url.setPath(QLatin1String(path));
    QDesktopServices::openUrl(url);
}

void LoginWindow::onService()
{
    _openAgreement(kServicePath);
}

void LoginWindow::onPrivacy()
{
    _openAgreement(kPrivacyPath);
}

void LoginWindow::on_bt_other_login_clicked()
{
    if (m_thirdLoginWindow)
        m_thirdLoginWindow->deleteLater();
    const QRect frame = frameGeometry();
    m_thirdLoginWindow = new ThirdLoginWindow(nullptr, QPoint(frame.x(), frame.y()));
    connect(m_thirdLoginWindow, &ThirdLoginWindow::sigThirdLoginWindowClose, this,
            &LoginWindow::onThirdLoginWindowClose);
    m_thirdLoginWindow->show();
    hide();
    ui->lb_verify_error->clear();
}

// ---------------------------------------------------------------------------------------------------------------------
// Events

bool LoginWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() > QEvent::Type(1000)) {
        logMessage("UI", 2, "scheme: %s type: %d awake:%d", "LoginWindow::eventFilter", int(event->type()),
                   KyAwakeEvent::EventType);
        if (watched == this && event->type() == QEvent::Type(KyAwakeEvent::EventType)) {
            if (const auto *awake = dynamic_cast<const KyAwakeEvent *>(event)) {
                // The privacy notice decides first; its answer hands the kept copy over.
                QWidget *modal = QApplication::activeModalWidget();
                if (modal && modal != this) {
                    if (m_launchEvent)
                        m_launchEvent->deleteLater();
                    m_launchEvent = static_cast<KyAwakeEvent *>(awake->clone());
                } else {
                    handleScheme(*awake);
                }
            }
        }
    }
    return BaseFramelessWidget::eventFilter(watched, event);
}

void LoginWindow::showEvent(QShowEvent *event)
{
    BaseFramelessWidget::showEvent(event);
    // The first visible window of a start-up: its time stamp in the log is what start-up timing is read from.
    logMessage("UI", 2, "%s", "LoginWindow::showEvent");
    if (auto *app = qobject_cast<QtSingleApplication *>(QCoreApplication::instance()))
        app->setActivationWindow(this, true);
    fitLoginTabWidths();
    _fitTwoStepTips();
    _updateAgreementLabels();
}

void LoginWindow::mousePressEvent(QMouseEvent *event)
{
    Q_UNUSED(event)
    for (PhoneAreaSelect *picker : {m_loginAreaSelect, m_forgetAreaSelect}) {
        if (picker && picker->isVisible())
            picker->hide();
    }
}

void LoginWindow::hideEvent(QHideEvent *event)
{
    Q_UNUSED(event)
}

// ---------------------------------------------------------------------------------------------------------------------
// Kick-out

void LoginWindow::setKickoutReason(int reason)
{
    m_kickoutReason = reason;
}

void LoginWindow::showKickoutNotice()
{
    if (m_mode != 2 || m_kickoutScheduled)
        return;
    m_kickoutScheduled = true;
    m_kickoutDialog->setKickoutReason(m_kickoutReason);
    QTimer::singleShot(kKickoutDelayMs, this, &LoginWindow::_runKickoutNotice);
}

void LoginWindow::_runKickoutNotice()
{
    const int result = m_kickoutDialog->exec();
    m_mode = 0;
    m_kickoutScheduled = false;
    if (result > 0)
        onLoginClicked();
}
