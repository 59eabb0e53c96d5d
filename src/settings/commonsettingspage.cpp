/*
 * Runs the general settings page: it fills the form from the SDK adaptor, the UI configuration and
 * the user cache, passes the user's edits on, and takes the answers as adaptor signals. Name and
 * e-mail changes both go through updateProfile and come back to one slot, which tells them apart
 * by m_profileUpdateKind. A new server address is stored in UIConfig together with a pending mark
 * while the account is signed out. The rows of the route box run parallel to m_routeItems, shifted
 * by one for the default entry. Several handlers open dialogs with event loops of their own and
 * check afterwards that the page still exists.
 */
#include "commonsettingspage.h"

#include "apputils.h"
#include "baselabel.h"
#include "commonsettingsform.h"
#include "kybubblewidget.h"
#include "kycache.h"
#include "kycachekeys.h"
#include "kycapability.h"
#include "kycloudconfigpresenter.h"
#include "kycombobox.h"
#include "kydialog.h"
#include "kyhostrule.h"
#include "kylangevent.h"
#include "kytoast.h"
#include "kytoastdialog.h"
#include "logmessage.h"
#include "nettestdialog.h"
#include "nettestdtdialog.h"
#include "proxydialog.h"
#include "pyxasdkadaptor.h"
#include "quickapplication.h"
#include "quickeventnames.h"
#include "sdkmetatypes.h"
#include "uiconfig.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QRegularExpression>
#include <QTimer>

namespace {
constexpr int kRouteCapability = 7;
// The result of the net test dialog that makes onNetTestClicked start over. There 0 just ends the
// test, and any other value opens the details.
constexpr int kTestAgain = 1;
constexpr int kNameMaxLength = 40;
// Counted in UTF-16 units like the maximum above: a single Chinese character has size 1 and is
// refused, two are accepted.
constexpr int kNameMinLength = 2;
// This code and the next are looked at only when the service sends no message of its own; a
// message from the service is shown as it came.
constexpr int kNameTakenCode = 3069;
constexpr int kEmailTakenCode = 600001;
const char *const kErrorToastIcon = ":/res/login/proxy_socks5_test_error.png";
const char *const kErrorToastBackground = "rgba(57,57,70,0.8)";

// Emoji and symbols: everything outside printable ASCII, Latin-1 letters, the CJK blocks, the CJK compatibility
// forms, the full-width forms and general punctuation.
const QString &builtInNamePattern()
{
    static const QString pattern = QStringLiteral("[^\\u0020-\\u007E\\u00A0-\\u00BE\\u2E80-\\uA4CF\\uFE30-\\uFE4F"
                                                  "\\uFF00-\\uFFEF\\u2000-\\u201f\r\n]");
    return pattern;
}

// Replaces each "\uXXXX" by the character it names.
QString decodeEscapes(const QString &source)
{
    // Four hex digits exactly; anything shorter stays in the text as it is.
    static const QRegularExpression escape(QStringLiteral("(\\\\u[0-9a-fA-F]{4})"));
    QString text = source;
    int from = 0;
    for (;;) {
        const QRegularExpressionMatch match = escape.match(text, from);
        if (!match.hasMatch())
            break;
        const int at = match.capturedStart(1);
        // Skips the backslash and the "u" and reads the four digits after them as base 16.
        const QChar character(ushort(text.midRef(at + 2, 4).toUShort(nullptr, 16)));
        text.replace(at, 6, character);
        from = at + 1;
    }
    return text;
}

// Works on a copy, so the caller can still compare the result with what was typed.
QString removeAll(const QString &text, const QRegularExpression &pattern)
{
    QString result = text;
    result.remove(pattern);
    return result;
}

// Looks a text up at run time. The literals passed in are marked with QT_TRANSLATE_NOOP where they
// are written, since the translation tools cannot see through a variable.
QString routeText(const char *text)
{
    return QCoreApplication::translate("CommonSettingsPage", text);
}

// Holds the one factory shared by all pages. As a function-local static it is ready whenever the
// setter is called, even before a page exists; until then it is empty, which onPasswordClicked
// checks.
CommonSettingsPage::PasswordDialogFactory &passwordFactory()
{
    static CommonSettingsPage::PasswordDialogFactory factory;
    return factory;
}

CommonSettingsPage::LanguageList &languageList()
{
    static CommonSettingsPage::LanguageList list;
    return list;
}

// Maps language codes to the names shown. A source that has been set replaces the built-in three
// altogether. QMap sorts by key, so the built-in list appears as en_US, zh_CN, zh_TW.
QMap<QString, QString> supportedLanguages()
{
    if (languageList())
        return languageList()();
    return {{QStringLiteral("en_US"), QStringLiteral("English")},
            {QStringLiteral("zh_CN"), QStringLiteral("中文（简体）")},
            {QStringLiteral("zh_TW"), QStringLiteral("中文（繁體）")}};
}

QString currentLanguage()
{
    return BaseLabel::language();
}
} // namespace

// Takes effect for dialogs made from now on: a page that already has its dialog keeps using it,
// because onPasswordClicked calls the factory only when the pointer is empty.
void CommonSettingsPage::setPasswordDialogFactory(PasswordDialogFactory factory)
{
    passwordFactory() = std::move(factory);
}

// Has to be set before a page is made, since the language box is filled once, in the constructor.
void CommonSettingsPage::setLanguageSource(LanguageList supported)
{
    languageList() = std::move(supported);
}

// The order of the steps matters: the form comes first because the handlers use m_form, the
// current values are loaded next, and requests to the adaptor follow the connects that receive
// their answers.
CommonSettingsPage::CommonSettingsPage(QWidget *parent) : BasePagerWidget(parent)
{
    PyxaSdkAdaptor *adaptor = PyxaSdkAdaptor::getInstance();

    // A plain struct without a Qt parent, so the destructor deletes it.
    m_form = new Ui::CommonSettingsForm;
    m_form->setupUi(this);

    QuickApplication::connectUnsubscribeOnDestroyed(this);
    QuickApplication::subscibeEvent(this, QuickEventNames::sigLowPerfMode, -1);

    // These are the keys onCloudConfigChanged knows how to apply. A new key needs an entry in both
    // places.
    KyCloudConfigPresenter::instance()->registerInterface(
        this, {QStringLiteral("showChangePassword"), QStringLiteral("showMailbox"), QStringLiteral("showNetTest"),
               QStringLiteral("showServerConfig"), QStringLiteral("commonShareSettingSwitchPC")});

    setStyleSheet(readStyleSheet(QStringLiteral(":/stylesheet/style_settings_common.qss")));

    // Qt can queue a signal only if its argument types are registered, so this precedes the
    // connects that use them.
    KySdkMetaTypes::registerAs<PyxaSDK::KyUserProfileType>("KyUserProfileType");
    KySdkMetaTypes::registerAs<PyxaSDK::KyNetTestResult>("KyNetTestResult");
    KySdkMetaTypes::registerAs<PyxaSDK::KyRouteListResult>("KyRouteListResult");
    KySdkMetaTypes::registerAs<PyxaSDK::KyBaseResult>("KyBaseResult");
    KySdkMetaTypes::registerAs<PyxaSDK::KyUpdateProfileResult>("KyUpdateProfileResult");
    KySdkMetaTypes::registerAs<PyxaSDK::KyClientConfigResult>("KyClientConfigResult");

    m_form->error_label->hide();
    m_form->et_name->setText(adaptor->userDisplayName());
    // The name a failed update puts back, until the first client configuration brings the adaptor's.
    m_lastDisplayName = adaptor->userDisplayName();
    UIConfig *config = UIConfig::instance();
    m_form->et_host->setText(config->host);
    m_form->et_http_port->setText(config->httpPort);
    m_form->et_https_port->setText(config->httpsPort);
    m_form->lb_name_error->hide();
    // The name-character lists received before the page was made (the adaptor keeps each answer in the user store);
    // the answers to the page's own requests below replace them.
    m_userNameCharacters = KyCache::instance()->getString(KyCacheKeys::nameSupportCharacters());
    m_defaultNameCharacters = KyCache::instance()->getString(KyCacheKeys::nameDefaultSupportCharacters());
    m_form->cb_enter_sound->setChecked(KyCache::instance()->getBool(KyCacheKeys::settingEnterSound(), true));

    refreshEmail();
    _loadAutoLogin();

    connect(adaptor, &PyxaSdkAdaptor::sigClientConfigResult, this, &CommonSettingsPage::onClientConfigCallback);

    loadLang();
    _initFaceSwitch();
    _initContentEnhance();

    m_form->lb_symbol->clear();
    m_form->lb_symbol->hide();

    m_alwaysShowToolbar = KyCache::instance()->getBool(KyCacheKeys::settingAlwaysShowToolbar(), true);
    m_form->cb_alwaysShowToolbar->setChecked(m_alwaysShowToolbar);
    const PyxaSDK::KyDeviceConfigResult device = adaptor->getDeviceConfig();
    m_form->cb_no_disturb_in_call->setChecked(device.noDisturbInCall);
    m_form->cb_hostMeeting_noDisturb->setChecked(device.noDisturbInHosting);
    m_form->cb_recall->setChecked(device.callRecovery);

    // The first timer ends the lock of the name field after a failed update, the second takes the
    // warning about symbols away. Both are single-shot, and starting one that already runs begins
    // its time anew.
    m_nameRestoreTimer = new QTimer(this);
    m_nameRestoreTimer->setSingleShot(true);
    m_nameRestoreTimer->setInterval(kNameLockMs);
    m_symbolTimer = new QTimer(this);
    m_symbolTimer->setSingleShot(true);
    m_symbolTimer->setInterval(kSymbolWarningMs);
    m_form->et_name->setMaxLength(kNameMaxLength);

    connect(m_form->et_name, &QLineEdit::editingFinished, this, &CommonSettingsPage::onNameEditingFinished);
    // textEdited reports typing only, not setText. That is what lets onNametextEdited correct the
    // field without calling itself again.
    connect(m_form->et_name, &QLineEdit::textEdited, this, &CommonSettingsPage::onNametextEdited);
    connect(m_form->bt_change_email, &QPushButton::clicked, this, &CommonSettingsPage::onEmailClicked);
    connect(m_form->bt_change_host, &QPushButton::clicked, this, &CommonSettingsPage::onChangeHostClicked);
    connect(m_form->bt_reset_host, &QPushButton::clicked, this, &CommonSettingsPage::onResetHostClicked);
    connect(m_form->bt_logout, &QPushButton::clicked, this, &CommonSettingsPage::onLogoutClicked);
    connect(m_form->bt_set_proxy, &QPushButton::clicked, this, &CommonSettingsPage::onSetProxyClicked);
    connect(m_form->bt_net_test, &QPushButton::clicked, this, &CommonSettingsPage::onNetTestClicked);
    connect(m_form->bt_change_pwd, &QPushButton::clicked, this, &CommonSettingsPage::onPasswordClicked);
    connect(adaptor, &PyxaSdkAdaptor::sigNetTestJson, this, &CommonSettingsPage::onNetTestCallback);
    connect(adaptor, &PyxaSdkAdaptor::sigUpdateProfileResult, this, &CommonSettingsPage::onUpdateProfileResult);
    connect(adaptor, &PyxaSdkAdaptor::sigGetRouteListResult, this, &CommonSettingsPage::onRouteListRecvdata);
    connect(adaptor, &PyxaSdkAdaptor::sigSaveRouteCodeResult, this, &CommonSettingsPage::onSaveRouteRecvdata);
    connect(adaptor, &PyxaSdkAdaptor::sigDeleteRouteCodeResult, this, &CommonSettingsPage::onDeleteRouteRecvdata);
    connect(adaptor, &PyxaSdkAdaptor::sigUserServerConfigResult, this,
            &CommonSettingsPage::onUserServerConfigRecvdata);
    connect(adaptor, &PyxaSdkAdaptor::sigUDefaultServerConfigResult, this,
            &CommonSettingsPage::onDefaultServerConfigRecvdata);
    connect(adaptor, &PyxaSdkAdaptor::sigValidateMailSuccess, this, &CommonSettingsPage::onValidateMailSuccess);
    // The page is given as context object, so the connection ends with it and the lambda cannot
    // run on a deleted page.
    connect(adaptor, &PyxaSdkAdaptor::sigUserNameChanged, this,
            [this] { m_form->et_name->setText(PyxaSdkAdaptor::getInstance()->userDisplayName()); });
    connect(m_nameRestoreTimer, &QTimer::timeout, this, &CommonSettingsPage::onChangeNameTimeout);
    connect(m_symbolTimer, &QTimer::timeout, this, &CommonSettingsPage::slotHideFinishedLabel);

    // Sends the requests for the routes and the name characters, so it stands after the connects
    // to their answers.
    loadRoute();

    // Decides which password dialog onPasswordClicked opens. The value known now serves until the
    // answer to getEnterpriseConfig below replaces it.
    m_inEnterprise = adaptor->isUserInEnterprise();

    _initDualWindow();
    _initShareWindows();
    _initLowPerfMode();
    _loadShareSound();

    connect(adaptor, &PyxaSdkAdaptor::sigGetEnterpriseConfigResponse, this,
            [this](bool inEnterprise) { m_inEnterprise = inEnterprise; });
    adaptor->getEnterpriseConfig(adaptor->userAccount().toUtf8().constData());

    // In a private build the e-mail address is for reading only: no button, no editing and no note
    // about activation.
    if (AppUtils::isPrivateBuild()) {
        m_form->bt_change_email->hide();
        m_form->et_email->setEnabled(false);
        m_form->lb_emailNote->hide();
    }

    // The route section has no widget of its own, so its title and its box are switched one by
    // one.
    const bool routes = KyCapability::instance()->isSupported(kRouteCapability);
    m_form->label_2->setVisible(routes);
    m_form->cob_route->setVisible(routes);
}

CommonSettingsPage::~CommonSettingsPage()
{
    // Comes first, so that no configuration change is delivered to a page that is being taken
    // apart.
    KyCloudConfigPresenter::instance()->unregisterInterface(this);
    if (m_dualTipBubble)
        m_dualTipBubble->deleteLater();
    // Frees only the struct with the pointers. The widgets themselves are children of the page and
    // are deleted by the base class.
    delete m_form;
    m_form = nullptr;
    // These dialogs are not children of the page: the two for the net test belong to its window
    // and the e-mail notice has no parent, so they would outlive the page if they were not deleted
    // here.
    for (QWidget *dialog : {static_cast<QWidget *>(m_netTestDetailDialog), static_cast<QWidget *>(m_netTestDialog),
                            static_cast<QWidget *>(m_emailNotice)}) {
        if (dialog) {
            dialog->close();
            delete dialog;
        }
    }
}

// ---------------------------------------------------------------------------------------------------------------------
// Account operations the home window calls

void CommonSettingsPage::refreshAccountInfo()
{
    refreshEmail();
    _loadShareSound();
}

// Shows one of three states in the title and on the button: verified (修改), not verified (验证) and
// no address (设置). The button leads to onEmailClicked in each of them. It overwrites texts of
// retranslateUi and so must follow it.
void CommonSettingsPage::refreshEmail()
{
    PyxaSdkAdaptor *adaptor = PyxaSdkAdaptor::getInstance();
    const QString email = adaptor->userEmail();
    if (!email.isEmpty()) {
        m_form->et_email->setText(email);
        if (adaptor->isEmailVerified()) {
            m_form->tv_title_email->setText(tr("邮箱（已验证）"));
            m_form->bt_change_email->setText(tr("修改"));
        } else {
            m_form->tv_title_email->setText(tr("邮箱（未验证）"));
            m_form->bt_change_email->setText(tr("验证"));
        }
    } else {
        m_form->tv_title_email->setText(tr("邮箱（未设置）"));
        m_form->bt_change_email->setText(tr("设置"));
    }
}

void CommonSettingsPage::setNameModifyForbidden(bool forbidden)
{
    m_nameForbidden = forbidden;
    m_form->et_name->setEnabled(!forbidden);
}

void CommonSettingsPage::showChangePasswordDialog()
{
    onPasswordClicked();
}

// Closes the dialogs without deleting them here; one that still exists is shown again by the next
// onPasswordClicked.
void CommonSettingsPage::closePasswordDialogs()
{
    for (QDialog *dialog : {m_simplePasswordDialog.data(), m_strongPasswordDialog.data()}) {
        if (dialog)
            dialog->close();
    }
}

// Null until onPasswordClicked has made the dialog of that kind, and again after that dialog was
// deleted.
QDialog *CommonSettingsPage::passwordDialog(bool strongRule) const
{
    return strongRule ? m_strongPasswordDialog : m_simplePasswordDialog;
}

void CommonSettingsPage::onCloudConfigChanged(QMap<QString, QString> changes)
{
    // A key missing from the changes leaves its widgets as they are. A key that is present shows
    // them only for exactly "true"; "1" or "TRUE" would hide them.
    const auto apply = [&changes](const char *key, std::initializer_list<QWidget *> widgets) {
        const auto it = changes.constFind(QLatin1String(key));
        if (it == changes.constEnd())
            return;
        for (QWidget *widget : widgets)
            widget->setVisible(it.value() == QLatin1String("true"));
    };
    apply("showChangePassword", {m_form->bt_change_pwd});
    apply("showMailbox", {m_form->bt_change_email});
    apply("showNetTest", {m_form->bt_net_test});
    // Seven widgets, because the server section has no widget around it; the sharing section below
    // needs just one.
    apply("showServerConfig", {m_form->fl_http_port, m_form->fl_https_port, m_form->fl_host, m_form->tv_content_host,
                               m_form->tv_title_host, m_form->bt_change_host, m_form->bt_reset_host});
    apply("commonShareSettingSwitchPC", {m_form->widget_share_content});
}

// ---------------------------------------------------------------------------------------------------------------------
// Display name and e-mail

QString CommonSettingsPage::filterName(const QString &text, const QString &userSet, const QString &defaultSet)
{
    // The user's own set goes before the default one, and the built-in class serves when both are
    // empty. The two sets name the allowed characters, while the built-in class matches the ones
    // to remove.
    const QString source = !userSet.isEmpty() ? userSet : !defaultSet.isEmpty() ? defaultSet : QString();
    static const QRegularExpression builtIn(decodeEscapes(builtInNamePattern()));
    if (source.isEmpty())
        return removeAll(text, builtIn);

    QString ranges = decodeEscapes(source);
    // Left in place, the last semicolon would end the pattern with "[]", which PCRE reads as a
    // class that is not closed, and the whole set would count as invalid.
    if (ranges.endsWith(QLatin1Char(';')))
        ranges.chop(1);
    ranges.replace(QLatin1Char(';'), QLatin1String("]|["));
    const QRegularExpression allowed(QLatin1Char('[') + ranges + QLatin1Char(']'));
    // A malformed set from the service would reject every character: the built-in class takes over.
    if (!allowed.isValid()) {
        logMessage("UI", 1, "%s invalid name characters: %s", "CommonSettingsPage::filterName",
                   qUtf8Printable(source));
        return removeAll(text, builtIn);
    }
    // Keeps what matches, in its order, instead of removing what does not.
    QString result;
    QRegularExpressionMatchIterator it = allowed.globalMatch(text);
    while (it.hasNext())
        result += it.next().captured(0);
    return result;
}

void CommonSettingsPage::onNametextEdited(const QString &text)
{
    if (text.isEmpty())
        return;
    QString working = text;
    // Blanks at either end go as soon as they are typed, so a blank stays only between other
    // characters. This correction raises no warning.
    if (text.startsWith(QLatin1Char(' ')) || text.endsWith(QLatin1Char(' '))) {
        working = text.trimmed();
        m_form->et_name->setText(working);
    }
    const QString result = filterName(working, m_userNameCharacters, m_defaultNameCharacters);
    // True only when the filter dropped something. The warning then stays until the timer has run
    // out after the last such edit.
    if (result != working) {
        m_form->et_name->setText(result);
        showLabelFinished();
        m_symbolTimer->start();
    }
}

void CommonSettingsPage::onNameEditingFinished()
{
    // Marks the coming answer as one for the name. onUpdateProfileResult has no other way to tell,
    // so the last request decides for both kinds.
    m_profileUpdateKind = 0;
    PyxaSdkAdaptor *adaptor = PyxaSdkAdaptor::getInstance();
    const QString name = m_form->et_name->text();
    // Covers the empty field as well: the known name is put back and nothing is sent.
    if (name.size() < kNameMinLength) {
        m_form->et_name->setText(adaptor->userDisplayName());
        return;
    }
    adaptor->updateProfile(PyxaSDK::KyUserProfileType_DISPLAY_NAME, name.toUtf8().constData());
}

void CommonSettingsPage::slotHideFinishedLabel()
{
    m_form->lb_symbol->clear();
    m_form->lb_symbol->hide();
}

void CommonSettingsPage::showLabelFinished()
{
    m_form->lb_symbol->setText(tr("不支持输入表情和特殊符号"));
    m_form->lb_symbol->show();
}

void CommonSettingsPage::onEmailClicked()
{
    const QString email = m_form->et_email->text();
    if (!AppUtils::isValidEmail(email)) {
        KyToast::instance()->showToast(tr("邮箱格式有误"), this);
        return;
    }
    // Set before the request, so the mark is right however soon the answer comes.
    m_profileUpdateKind = 1;
    PyxaSdkAdaptor::getInstance()->updateProfile(PyxaSDK::KyUserProfileType_EMAIL, email.toUtf8().constData());
}

void CommonSettingsPage::onUpdateProfileResult(const PyxaSDK::KyUpdateProfileResult &result)
{
    // Avatar changes are reported through the same signal but do not start on this page, so they
    // must not touch the name or the e-mail.
    if (result.profileType == PyxaSDK::KyUserProfileType_AVATAR)
        return;
    PyxaSdkAdaptor *adaptor = PyxaSdkAdaptor::getInstance();
    // Failures of both kinds go to _showNameError, which sorts out the e-mail case by its code.
    if (result.code != 0) {
        _showNameError(QString::fromUtf8(result.message.c_str()), result.code);
        return;
    }
    if (m_profileUpdateKind == 1) {
        // The adaptor gets the new address from the field, as the answer is not used for it. A new
        // address begins as not verified, and refreshEmail reads both values back from the
        // adaptor, so it comes after them.
        adaptor->setUserEmail(m_form->et_email->text());
        adaptor->setEmailVerified(false);
        refreshEmail();
        // An earlier notice goes first, so that at most one exists and the destructor has just one
        // to delete.
        if (m_emailNotice) {
            m_emailNotice->close();
            delete m_emailNotice;
        }
        auto *notice = new KyDialog(KyDialog::ContentText, KyDialog::BottomButtons, nullptr);
        m_emailNotice = notice;
        notice->hideCloseButton();
        notice->setWindowTitle(tr("提示"));
        notice->setTitle(tr("验证邮箱"));
        notice->setMessage(
            tr("邮箱已修改成功，验证邮件已发送至您的邮箱，请查收。点击邮件中的“激活”按钮，完成邮箱验证。"));
        notice->addButton(tr("确定"), KyDialogButton::Blue);
        notice->setFixedHeight(currentLanguage() == QLatin1String("en_US") ? 196 : 176);
        // The button only closes the notice; the object is deleted by the next notice or by the
        // destructor.
        connect(notice, &KyDialog::clickedButton, notice, &QWidget::close);
        notice->showCenter(this, true);
    } else {
        adaptor->setUserDisplayName(m_form->et_name->text());
    }
}

// Handles every failed update, not just those of the name. A taken e-mail address without a
// message gets a plain toast and leaves the name field alone. In the other cases the field goes
// back to the adaptor's name and is locked for kNameLockMs.
void CommonSettingsPage::_showNameError(const QString &serverMessage, int code)
{
    PyxaSdkAdaptor *adaptor = PyxaSdkAdaptor::getInstance();
    QString message = serverMessage;
    bool toastShown = false;
    if (message.isEmpty() && code == kNameTakenCode) {
        message = tr("无法使用该名称，请重新输入");
        // Restores the adaptor's name before the field is filled from it further down.
        if (!m_lastDisplayName.isEmpty())
            adaptor->setUserDisplayName(m_lastDisplayName);
        KyToast::instance()->showColorToast(message, this, 3, QStringLiteral("white"),
                                            QLatin1String(kErrorToastBackground), true,
                                            QLatin1String(kErrorToastIcon), false);
        // Beside the name field: 205 px to the right of it and 30 px above.
        if (QWidget *toast = KyToast::instance()->currentToast())
            toast->move(m_form->et_name->mapTo(this, QPoint(205, -30)));
        toastShown = true;
    } else if (message.isEmpty() && code == kEmailTakenCode) {
        KyToast::instance()->showToast(tr("邮箱已存在，请重新输入"), this);
        return;
    }
    // Reads the adaptor rather than the field, which still holds the rejected text.
    m_form->et_name->setText(adaptor->userDisplayName());
    if (!toastShown)
        KyToast::instance()->showColorToast(message, this, 0, QStringLiteral("white"),
                                            QLatin1String(kErrorToastBackground), true,
                                            QLatin1String(kErrorToastIcon), true);
    // onChangeNameTimeout unlocks the field when this timer ends.
    m_nameRestoreTimer->start();
    m_form->et_name->setEnabled(false);
    m_lastDisplayName = adaptor->userDisplayName();
}

void CommonSettingsPage::onChangeNameTimeout()
{
    m_form->lb_name_error->hide();
    m_form->et_name->setEnabled(true);
}

void CommonSettingsPage::onValidateMailSuccess()
{
    // The adaptor comes first, because refreshEmail takes the state from it.
    PyxaSdkAdaptor::getInstance()->setEmailVerified(true);
    refreshEmail();
}

// The set counts from the next edit on; text already in the field is not filtered again. An empty
// answer lets the default set take over in filterName.
void CommonSettingsPage::onUserServerConfigRecvdata(const QString &characters)
{
    m_userNameCharacters = characters;
}

void CommonSettingsPage::onDefaultServerConfigRecvdata(const QString &characters)
{
    m_defaultNameCharacters = characters;
}

// Serves as a sign that the client configuration has arrived: the result itself is not read, the
// values come from the adaptor and the loaders.
void CommonSettingsPage::onClientConfigCallback(const PyxaSDK::KyClientConfigResult &result)
{
    Q_UNUSED(result)
    m_lastDisplayName = PyxaSdkAdaptor::getInstance()->userDisplayName();
    _initShareWindows();
    _loadShareSound();
}

// ---------------------------------------------------------------------------------------------------------------------
// Server address

bool CommonSettingsPage::isValidHost(const QString &host)
{
    return KyHostRule::isValidHost(host);
}

// The pattern comes first and limits the text to five digits, so toInt cannot overflow. "70000"
// passes the pattern and fails the range, as does "0"; "+80" and an empty text already fail the
// pattern.
bool CommonSettingsPage::isValidPort(const QString &port)
{
    static const QRegularExpression digits(QStringLiteral("^[0-9]{1,5}$"));
    if (!digits.match(port).hasMatch())
        return false;
    const int value = port.toInt();
    return value >= 1 && value <= 65535;
}

// Checks the address, then both ports, and stops at the first failure with a text in error_label;
// nothing has been stored or signed out by then.
void CommonSettingsPage::onChangeHostClicked()
{
    const QString host = m_form->et_host->text();
    if (!isValidHost(host)) {
        m_form->error_label->setText(tr("服务器地址输入非法，请输入有效的地址或IP"));
        m_form->error_label->show();
        return;
    }
    const QString httpPort = m_form->et_http_port->text();
    const QString httpsPort = m_form->et_https_port->text();
    // A port the SDK cannot use is refused before the account is signed out: the address is stored and handed to the
    // SDK as "host:port" at every start, and the SDK refuses a start-up record whose port is no number from 1 to
    // 65535, so the client could not reach any service again (not even to put the address right).
    if (!isValidPort(httpPort) || !isValidPort(httpsPort)) {
        m_form->error_label->setText(tr("端口号输入错误"));
        m_form->error_label->show();
        return;
    }
    _applyServer(host, httpPort, httpsPort, "CommonSettingsPage::onChangeHostClicked");
}

void CommonSettingsPage::onResetHostClicked()
{
    KyCloudConfigPresenter *presenter = KyCloudConfigPresenter::instance();
    const QString host = presenter->value(QStringLiteral("host"));
    const QString httpPort = presenter->value(QStringLiteral("httpPort"));
    const QString httpsPort = presenter->value(QStringLiteral("httpsPort"));
    // The fields are filled as well, so that they show the values _applyServer is about to store.
    m_form->et_host->setText(host);
    m_form->et_http_port->setText(httpPort);
    m_form->et_https_port->setText(httpsPort);
    _applyServer(host, httpPort, httpsPort, "CommonSettingsPage::onResetHostClicked");
}

// The new address reaches the SDK when it reports the signed-out state (the adaptor applies the pending change).
void CommonSettingsPage::_applyServer(const QString &host, const QString &httpPort, const QString &httpsPort,
                                      const char *function)
{
    m_form->error_label->hide();
    logMessage("UI", 2, "Logout: %s", function);
    PyxaSdkAdaptor::getInstance()->logout();
    UIConfig *config = UIConfig::instance();
    config->host = host;
    config->httpPort = httpPort;
    config->httpsPort = httpsPort;
    // Set after the three values, so whoever finds the mark also finds the complete address.
    config->setServerChangePending(true);
    // Comes last, when the sign-out is requested and the new address is stored.
    emit sigLogout();
}

// ---------------------------------------------------------------------------------------------------------------------
// Language and routes

void CommonSettingsPage::_prepareComboBox(QComboBox *box)
{
    // Prepares a list box for a scrolling page. The default focus policy of a combo box accepts
    // focus from the wheel, which would get past the focus test in eventFilter; with TabFocus a
    // turn of the wheel cannot focus the box.
    box->setStyle(KyComboBox::plainStyle());
    box->setView(new QListView(box));
    box->setFocusPolicy(Qt::TabFocus);
    box->installEventFilter(this);
}

void CommonSettingsPage::loadLang()
{
    QComboBox *box = m_form->cob_lang;
    _prepareComboBox(box);
    const QString language = currentLanguage();
    const QMap<QString, QString> languages = supportedLanguages();
    // The first row stays selected when the current language is not in the list. With the built-in
    // languages, zh_CN gives index 1.
    int index = 0;
    for (auto it = languages.cbegin(); it != languages.cend(); ++it) {
        box->addItem(it.value(), it.key());
        logMessage("UI", 3, "%s, supported lang: %s", "CommonSettingsPage::loadLang", qUtf8Printable(it.key()));
        if (it.key() == language)
            index = box->count() - 1;
    }
    logMessage("UI", 3, "%s, locale init index:%d, %s", "CommonSettingsPage::loadLang", index,
               qUtf8Printable(language));
    box->setCurrentIndex(index);
    // Connected only after filling and selecting, since both would otherwise look like a choice by
    // the user and post a language change.
    connect(box, &QComboBox::currentTextChanged, this, &CommonSettingsPage::onSelectLange);
}

// Takes the language code from the item data, not from the shown name.
void CommonSettingsPage::onSelectLange(const QString &text)
{
    Q_UNUSED(text)
    const QString code = m_form->cob_lang->currentData().toString();
    logMessage("UI", 2, "locale loaded lang：%s", qUtf8Printable(code));
    if (code != currentLanguage())
        PyxaSdkAdaptor::getInstance()->callHistory();
    // Posted, not sent: the change happens after this slot has returned to the event loop. Qt owns
    // the event from here on and deletes it.
    QCoreApplication::postEvent(QCoreApplication::instance(), new KyLangEvent(code), Qt::NormalEventPriority);
}

void CommonSettingsPage::loadRoute()
{
    logMessage("UI", 3, "%s Enter", "CommonSettingsPage::loadRoute");
    PyxaSdkAdaptor *adaptor = PyxaSdkAdaptor::getInstance();
    adaptor->getDefaultServerConfig();
    adaptor->getRouteList();
    adaptor->getUserServerConfig();
    QComboBox *box = m_form->cob_route;
    _prepareComboBox(box);
    m_currentRouteIndex = 0;
    // Row 0 stands for no route of one's own. Its data is empty, and it stays when a new list
    // replaces the other rows.
    box->addItem(tr("系统默认"), QString());
    // Has to follow addItem: the first entry of an empty box becomes current at once, and
    // onSelectRoute would take that for a choice of row 0 and delete the saved route.
    connect(box, &QComboBox::currentTextChanged, this, &CommonSettingsPage::onSelectRoute);
}

// The number is the position in the group, counted from 1, plus the index of the group, counted
// from 0. The first route of the second group, named "A", public and external, reads "公共线路2:A-外网"
// in Chinese.
QString CommonSettingsPage::_routeLabel(const RouteItem &item)
{
    return routeText(item.privateLine ? QT_TRANSLATE_NOOP("CommonSettingsPage", "自有线路")
                                      : QT_TRANSLATE_NOOP("CommonSettingsPage", "公共线路")) +
           QString::number(item.position + item.groupIndex) + QLatin1Char(':') + item.groupName + QLatin1Char('-') +
           routeText(item.external ? QT_TRANSLATE_NOOP("CommonSettingsPage", "外网")
                                   : QT_TRANSLATE_NOOP("CommonSettingsPage", "内网"));
}

void CommonSettingsPage::onRouteListRecvdata(const PyxaSDK::KyRouteListResult &result)
{
    QComboBox *box = m_form->cob_route;
    // A failed request leaves the list alone and selects the last known row again.
    if (result.code != 0) {
        box->setCurrentIndex(m_currentRouteIndex);
        return;
    }
    const QString saved = QString::fromUtf8(result.savedRouteCode.c_str());
    if (saved.isEmpty())
        m_currentRouteIndex = 0;

    // Each answer is the whole list: it replaces the entries of the previous one.
    {
        // While the rows are taken out, the current one may change. Unblocked, that would reach
        // onSelectRoute and delete the saved route.
        const QSignalBlocker blocker(box);
        while (box->count() > 1)
            box->removeItem(box->count() - 1);
        box->setCurrentIndex(0);
    }
    m_routeItems.clear();
    for (int g = 0; g < result.groups.size(); ++g) {
        const PyxaSDK::KyRouteGroup &group = result.groups[g];
        const QString name = QString::fromUtf8(group.name.c_str());
        // Only the kind "default" counts as public; any other kind is a private line.
        const bool privateLine = QString::fromUtf8(group.kind.c_str()) != QLatin1String("default");
        for (int p = 1; p <= group.routes.size(); ++p) {
            const PyxaSDK::KyRouteEntry &entry = group.routes[p - 1];
            RouteItem item;
            item.privateLine = privateLine;
            item.groupName = name;
            item.code = QString::fromUtf8(entry.code.c_str());
            item.external = entry.networkType == 1;
            item.position = p;
            item.groupIndex = g;
            {
                const QSignalBlocker blocker(box);
                box->addItem(_routeLabel(item), item.code);
            }
            m_routeItems.append(item);
            // The item has just been appended, so the size of the list is its row in the box: the
            // third route makes the size 3 and stands in row 3, behind the default entry in row 0.
            if (!saved.isEmpty() && item.code == saved)
                m_currentRouteIndex = m_routeItems.size();
        }
    }
    // An index kept from a longer earlier list can point past the end and falls back to the
    // default entry.
    if (m_currentRouteIndex >= box->count())
        m_currentRouteIndex = 0;
    // Signals are no longer blocked here, so moving from row 0 to a saved route runs
    // onSelectRoute, which passes the same code to the adaptor. Staying on row 0 emits nothing.
    box->setCurrentIndex(m_currentRouteIndex);
}

void CommonSettingsPage::onSelectRoute(const QString &text)
{
    Q_UNUSED(text)
    QComboBox *box = m_form->cob_route;
    const int index = box->currentIndex();
    // A box without a current entry reports -1, and there is nothing to save then.
    if (index < 0)
        return;
    const QString code = box->currentData().toString();
    m_currentRouteIndex = index;
    PyxaSdkAdaptor *adaptor = PyxaSdkAdaptor::getInstance();
    // Choosing the default entry removes the saved code instead of saving an empty one.
    if (index == 0)
        adaptor->deleteRouteCode();
    else
        adaptor->saveRouteCode(code.toUtf8().constData());
}

void CommonSettingsPage::_retranslateRoutes()
{
    QComboBox *box = m_form->cob_route;
    // A new text for the current row is reported like a selection, so without the blocker a
    // language change would send the route to the SDK again.
    const QSignalBlocker blocker(box);
    if (box->count() > 0)
        box->setItemText(0, tr("系统默认"));
    // Row i belongs to item i - 1. The second bound keeps the access inside the list should the
    // box hold more rows.
    for (int i = 1; i < box->count() && i - 1 < m_routeItems.size(); ++i)
        box->setItemText(i, _routeLabel(m_routeItems.at(i - 1)));
}

// ---------------------------------------------------------------------------------------------------------------------
// Network, password and sign-out

void CommonSettingsPage::onSetProxyClicked()
{
    auto *dialog = new ProxyDialog(nullptr);
    dialog->setWindowFlags(Qt::SubWindow | Qt::FramelessWindowHint);
    dialog->setMaskHost(QApplication::activeWindow());
    dialog->setShowMask(true);
    // Runs an event loop of its own and returns when the dialog is closed. Nothing of the page is
    // used after it, only the local pointer.
    dialog->exec();
    delete dialog;
}

// True while an answer is still awaited. The mark counts only with a started clock and only up to
// m_netTestPendingLimitMs.
bool CommonSettingsPage::isNetTestPending() const
{
    // An answer lost on the way must not block every later test: the mark lapses after its limit.
    return m_netTestPending && m_netTestSentAt.isValid() && m_netTestSentAt.elapsed() < m_netTestPendingLimitMs;
}

// Each round shows the dialog for one test. "Again" during a pending test sends no second request;
// the dialog then waits for the answer already on its way.
void CommonSettingsPage::onNetTestClicked()
{
    // exec below runs an event loop in which the page can be deleted, so this guard is tested
    // before any member is used again.
    const QPointer<CommonSettingsPage> self(this);
    for (;;) {
        if (!isNetTestPending()) {
            PyxaSdkAdaptor::getInstance()->netTest();
            m_netTestPending = true;
            m_netTestSentAt.start();
        }
        const QString route = m_form->cob_route->currentText();
        if (!m_netTestDialog)
            m_netTestDialog = new NetTestDialog(window());
        m_netTestDialog->startTest(route);
        m_netTestDialog->show();
        const int result = m_netTestDialog->exec();
        logMessage("UI", 2, "%s result = %d", "CommonSettingsPage::onNetTestClicked", result);
        // The order counts: m_netTestDialog is a member and may be read only when the page still
        // exists.
        if (!self || !m_netTestDialog)
            return;
        if (result == kTestAgain)
            continue;
        if (result != 0)
            onNetTestDTClcked();
        return;
    }
}

// Shows the figures of the last answer received, which onNetTestCallback keeps in m_lastNetTest.
// The dialog is made once and then reused with new figures.
void CommonSettingsPage::onNetTestDTClcked()
{
    if (!m_netTestDetailDialog)
        m_netTestDetailDialog = new NetTestDTDialog(window());
    const PyxaSDK::KyNetTestResult &r = m_lastNetTest;
    m_netTestDetailDialog->setDetails(r.rxJitter, r.txJitter, r.rxLoss, r.txLoss, r.rxDisorder, r.txDisorder, r.rxRtt,
                                      r.txRtt);
    m_netTestDetailDialog->show();
}

void CommonSettingsPage::onNetTestCallback(const PyxaSDK::KyNetTestResult &result)
{
    // Kept before the dialog is looked at, so the details are there even if no dialog exists. The
    // pending mark is lifted for a failed test too, which allows the next one.
    m_lastNetTest = result;
    m_netTestPending = false;
    logMessage("UI", 2, "%s result = %d rx = %d tx = %d", "CommonSettingsPage::onNetTestCallback", int(result.result),
               int(result.rxLevel), int(result.txLevel));
    if (!m_netTestDialog)
        return;
    if (result.result != 0)
        m_netTestDialog->showErrorPage();
    else if (!m_netTestDialog->isHidden())
        m_netTestDialog->showResult(result.rxLevel, result.txLevel);
}

void CommonSettingsPage::onPasswordClicked()
{
    const bool strong = m_inEnterprise;
    // A reference to the member, so the assignment below fills the right one of the two. Each kind
    // of dialog is made on first use and, being held by a QPointer, made anew if it has been
    // deleted.
    QPointer<QDialog> &dialog = strong ? m_strongPasswordDialog : m_simplePasswordDialog;
    if (!dialog) {
        if (!passwordFactory()) {
            logMessage("UI", 1, "%s no password dialog", "CommonSettingsPage::onPasswordClicked");
            return;
        }
        dialog = passwordFactory()(strong, window());
        // The factory may return null; nothing is shown then, and the next click asks it again.
        if (!dialog)
            return;
    }
    dialog->show();
    // Brings a dialog that is already open to the front instead of leaving it behind other
    // windows.
    dialog->raise();
    dialog->activateWindow();
}

void CommonSettingsPage::onLogoutClicked()
{
    auto *dialog = new KyDialog(KyDialog::ContentText, KyDialog::BottomButtons, nullptr);
    dialog->hideCloseButton();
    dialog->setSubTitle(tr("退出登录"));
    dialog->setMessage(tr("您确定要退出登录吗？"));
    dialog->addButton(tr("取消"), KyDialogButton::White);
    dialog->addButton(tr("确定"), KyDialogButton::Blue);
    // The page may be deleted while the question is on screen, so no member is used before the
    // check below.
    const QPointer<CommonSettingsPage> self(this);
    const int result = dialog->showCenter(QApplication::activeWindow(), true);
    // The dialog has no parent and is deleted before the check, so it is freed even when the page
    // is gone.
    delete dialog;
    // Only result 1 signs out; every other way of leaving the dialog changes nothing.
    if (!self || result != 1)
        return;
    logMessage("UI", 2, "Logout: %s", "CommonSettingsPage::onLogoutClicked");
    PyxaSdkAdaptor *adaptor = PyxaSdkAdaptor::getInstance();
    adaptor->logout();
    adaptor->clearCallHestoryList();
    adaptor->reUserInfo();
    // Emitted last, after the adaptor has been told to sign out and to drop the call list.
    emit sigLogout();
}

// ---------------------------------------------------------------------------------------------------------------------
// Events

bool CommonSettingsPage::event(QEvent *event)
{
    // An event taken by dispatchQuickEvent ends here; the others go the usual way and reach
    // handlers such as hideEvent and changeEvent.
    return dispatchQuickEvent(this, event) || BasePagerWidget::event(event);
}

// Swallows the wheel over a list box without focus, so that scrolling the page with the pointer on
// a box does not change the language or the route. A focused box still reacts.
bool CommonSettingsPage::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Wheel) {
        auto *box = qobject_cast<QComboBox *>(watched);
        if (box && !box->hasFocus())
            return true;
    }
    return BasePagerWidget::eventFilter(watched, event);
}

void CommonSettingsPage::hideEvent(QHideEvent *event)
{
    // Edits that were not applied are dropped.
    UIConfig *config = UIConfig::instance();
    // After a server change the configuration already holds the new address, so the applied values
    // stay in the fields.
    m_form->et_host->setText(config->host);
    m_form->et_http_port->setText(config->httpPort);
    m_form->et_https_port->setText(config->httpsPort);
    BasePagerWidget::hideEvent(event);
}

void CommonSettingsPage::changeEvent(QEvent *event)
{
    // The destructor sets m_form to null, and the check keeps a late event from using it.
    if (event->type() == QEvent::LanguageChange && m_form) {
        m_form->retranslateUi(this);
        _retranslateRoutes();
        // Stands after retranslateUi, which has just put the general e-mail texts back in place of
        // those for the current state.
        refreshEmail();
    }
    BasePagerWidget::changeEvent(event);
}
