#include "registerwithphone.h"

#include "apputils.h"
#include "baselabel.h"
#include "dialogcontext.h"
#include "errorcodehelper.h"
#include "kycapability.h"
#include "kycloudconfigpresenter.h"
#include "kyframelesshelper.h"
#include "kyplaintext.h"
#include "kywindowhelpers.h"
#include "loginmenu.h"
#include "logmessage.h"
#include "phoneareaselect.h"
#include "proxydialog.h"
#include "qtsingleapplication.h"
#include "serverconfigdialog.h"

#include <QDesktopServices>
#include <QEvent>
#include <QFrame>
#include <QGraphicsDropShadowEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>

namespace {
constexpr int kWidth = 328;
constexpr int kHeight = 428;
constexpr int kCountdownSeconds = 60;
constexpr int kResendIntervalMs = 1000;
// The service's answer to a registration code request for a number that has an account already.
constexpr int kNumberRegistered = 2032;
// Capability id: the service words its own registration refusals.
constexpr qint32 kCapabilityRegisterMessage = 18;
constexpr int kPickerHeight = 230;
const char kStyleSheet[] = ":/stylesheet/style_registerWithPhone.qss";
const char kIdleStyle[] = "QPushButton{color: #3876FF;}";
const char kCountingStyle[] = "QPushButton{color: rgba(57, 57, 70, 0.5);}";
const char kServiceLinkOpen[] = "<a href=\"%1\"><span style=\" text-decoration: none; color:#3876FF;\">";
const char kPrivacyLinkOpen[] = "<a href=\"%2\"><span style=\" text-decoration: none; color:#3876FF;\">";
const char kLinkClose[] = "</span></a>";
const char kServiceKey[] = "serviceLicenseUrl";
const char kServiceEnKey[] = "serviceLicenseEnUrl";
const char kPrivacyKey[] = "privacyLicenseUrl";
const char kPrivacyEnKey[] = "privacyLicenseEnUrl";
const char kShowLicenseKey[] = "showLicenseInfo";

QPushButton *titleButton(const char *name, const char *icon, QWidget *parent)
{
    auto *button = new QPushButton(parent);
    button->setObjectName(QLatin1String(name));
    button->setFixedSize(10, 10);
    button->setFocusPolicy(Qt::NoFocus);
    button->setIcon(QIcon(QLatin1String(icon)));
    button->setIconSize(QSize(10, 10));
    return button;
}

QFrame *rowFrame(const char *name, QWidget *parent)
{
    auto *frame = new QFrame(parent);
    frame->setObjectName(QLatin1String(name));
    frame->setFixedHeight(36);
    return frame;
}
} // namespace

// The widgets of the window, named as the style sheet and connect-by-name know them.
struct RegisterWithPhone::Form
{
    QFrame *content_frame = nullptr;
    QWidget *widget_5 = nullptr;
    QPushButton *btn_more = nullptr;
    QPushButton *btn_min = nullptr;
    QPushButton *btn_close = nullptr;
    QLabel *title_label = nullptr;
    QFrame *phonecontent_frame = nullptr;
    QPushButton *areacode_number_button = nullptr;
    QPushButton *arrow_button = nullptr;
    QLineEdit *phone_lineedit = nullptr;
    QFrame *verificationcontent_frame = nullptr;
    QLabel *verification_code_label = nullptr;
    QLineEdit *verification_lineedit = nullptr;
    QPushButton *sendcode_button = nullptr;
    QLabel *error_label = nullptr;
    QPushButton *verification_button = nullptr;
    QLabel *agreement_label = nullptr;
    QPushButton *back_button = nullptr;
    QLabel *login_label = nullptr;

    void setupUi(QWidget *window);
};

void RegisterWithPhone::Form::setupUi(QWidget *window)
{
    window->setObjectName(QStringLiteral("RegisterWithPhone"));
    window->setFixedSize(kWidth, kHeight);
    auto *outer = new QVBoxLayout(window);
    outer->setContentsMargins(4, 4, 4, 4);
    content_frame = new QFrame(window);
    content_frame->setObjectName(QStringLiteral("content_frame"));
    content_frame->setFixedSize(320, 420);
    outer->addWidget(content_frame);

    auto *column = new QVBoxLayout(content_frame);
    column->setContentsMargins(0, 0, 0, 16);
    column->setSpacing(0);

    widget_5 = new QWidget(content_frame);
    widget_5->setObjectName(QStringLiteral("widget_5"));
    widget_5->setFixedSize(320, 30);
    auto *titleRow = new QHBoxLayout(widget_5);
    titleRow->setContentsMargins(0, 0, 10, 0);
    titleRow->setSpacing(12);
    titleRow->addStretch();
    btn_more = titleButton("btn_more", ":/res/meeting/more_normal.png", widget_5);
    btn_min = titleButton("btn_min", ":/res/titlebar/ic_min.png", widget_5);
    btn_close = titleButton("btn_close", ":/res/titlebar/ic_close.png", widget_5);
    titleRow->addWidget(btn_more);
    titleRow->addWidget(btn_min);
    titleRow->addWidget(btn_close);
    column->addWidget(widget_5);

    auto *body = new QVBoxLayout;
    body->setContentsMargins(24, 10, 24, 0);
    body->setSpacing(12);
    column->addLayout(body);

    title_label = new QLabel(content_frame);
    title_label->setObjectName(QStringLiteral("title_label"));
    title_label->setFixedHeight(22);
    title_label->setAlignment(Qt::AlignCenter);
    body->addWidget(title_label);
    body->addSpacing(8);

    phonecontent_frame = rowFrame("phonecontent_frame", content_frame);
    phonecontent_frame->setMinimumWidth(270);
    auto *phoneRow = new QHBoxLayout(phonecontent_frame);
    phoneRow->setContentsMargins(1, 1, 1, 1);
    phoneRow->setSpacing(0);
    areacode_number_button = new QPushButton(QStringLiteral("+86"), phonecontent_frame);
    areacode_number_button->setObjectName(QStringLiteral("areacode_number_button"));
    areacode_number_button->setFixedHeight(34);
    areacode_number_button->setMinimumWidth(44);
    arrow_button = new QPushButton(phonecontent_frame);
    arrow_button->setObjectName(QStringLiteral("arrow_button"));
    arrow_button->setFixedSize(16, 34);
    arrow_button->setIcon(QIcon(QStringLiteral(":/res/home/ic_arrow_down.png")));
    arrow_button->setIconSize(QSize(8, 6));
    phone_lineedit = new QLineEdit(phonecontent_frame);
    phone_lineedit->setObjectName(QStringLiteral("phone_lineedit"));
    phone_lineedit->setFixedHeight(34);
    phoneRow->addWidget(areacode_number_button);
    phoneRow->addWidget(arrow_button);
    phoneRow->addWidget(phone_lineedit, 1);
    body->addWidget(phonecontent_frame);

    verificationcontent_frame = rowFrame("verificationcontent_frame", content_frame);
    auto *codeRow = new QHBoxLayout(verificationcontent_frame);
    codeRow->setContentsMargins(1, 1, 1, 1);
    codeRow->setSpacing(0);
    verification_code_label = new QLabel(verificationcontent_frame);
    verification_code_label->setObjectName(QStringLiteral("verification_code_label"));
    verification_code_label->setFixedWidth(66);
    verification_code_label->setAlignment(Qt::AlignCenter);
    verification_lineedit = new QLineEdit(verificationcontent_frame);
    verification_lineedit->setObjectName(QStringLiteral("verification_lineedit"));
    verification_lineedit->setFixedHeight(34);
    sendcode_button = new QPushButton(verificationcontent_frame);
    sendcode_button->setObjectName(QStringLiteral("sendcode_button"));
    sendcode_button->setFixedHeight(34);
    sendcode_button->setMinimumWidth(84);
    codeRow->addWidget(verification_code_label);
    codeRow->addWidget(verification_lineedit, 1);
    codeRow->addWidget(sendcode_button);
    body->addWidget(verificationcontent_frame);

    error_label = new QLabel(QStringLiteral(" "), content_frame);
    error_label->setObjectName(QStringLiteral("error_label"));
    error_label->setMinimumSize(30, 30);
    error_label->setWordWrap(true);
    body->addWidget(error_label);

    verification_button = new QPushButton(content_frame);
    verification_button->setObjectName(QStringLiteral("verification_button"));
    verification_button->setFixedSize(272, 36);
    body->addWidget(verification_button);

    agreement_label = new QLabel(content_frame);
    agreement_label->setObjectName(QStringLiteral("agreement_label"));
    agreement_label->setFixedWidth(272);
    agreement_label->setWordWrap(true);
    agreement_label->setTextFormat(Qt::RichText);
    body->addWidget(agreement_label);
    body->addStretch();

    auto *bottomRow = new QHBoxLayout;
    bottomRow->setContentsMargins(0, 0, 0, 0);
    back_button = new QPushButton(content_frame);
    back_button->setObjectName(QStringLiteral("back_button"));
    back_button->setIconSize(QSize(16, 16));
    login_label = new QLabel(content_frame);
    login_label->setObjectName(QStringLiteral("login_label"));
    login_label->setFixedHeight(17);
    login_label->setTextFormat(Qt::RichText);
    bottomRow->addWidget(back_button);
    bottomRow->addStretch();
    bottomRow->addWidget(login_label);
    body->addLayout(bottomRow);
}

RegisterWithPhone::RegisterWithPhone(QWidget *parent, QPoint pos, QString displayName)
    : BaseWidget(parent, true, true), form(new Form), displayName(std::move(displayName))
{
    if (!pos.isNull())
        move(pos);
    form->setupUi(this);
    // The position only chooses the screen: the window is centred on it.
    centerDialogOnParent(this, nullptr);

    KyCloudConfigPresenter::instance()->registerInterface(
        this, {QLatin1String(kServiceKey), QLatin1String(kServiceEnKey), QLatin1String(kPrivacyKey),
               QLatin1String(kPrivacyEnKey), QLatin1String(kShowLicenseKey)});

    setStyleSheet(KyFramelessHelper::readStyleSheet(QLatin1String(kStyleSheet)));
    setAttribute(Qt::WA_TranslucentBackground);
    auto *shadow = new QGraphicsDropShadowEffect(form->content_frame);
    shadow->setOffset(0, 0);
    shadow->setColor(QColor(0, 0, 0, 0x4D));
    shadow->setBlurRadius(10);
    form->content_frame->setGraphicsEffect(shadow);

    // The window keeps no reference to the menu: it is a child of the window.
    auto *menu = new LoginMenu(this, form->btn_more);
    form->btn_more->setMenu(menu->menu());
    connect(menu, &LoginMenu::sigSetServerActionTriggered, this, &RegisterWithPhone::onActionServerConfig);
    connect(menu, &LoginMenu::sigSetProxyActionTriggered, this, &RegisterWithPhone::onActionProxy);
    connect(menu, &LoginMenu::sigAboutActionTriggered, this, &RegisterWithPhone::onActionAbout);

    connect(form->agreement_label, &QLabel::linkActivated, this, &RegisterWithPhone::agreementOnClick);
    connect(form->login_label, &QLabel::linkActivated, this, &RegisterWithPhone::gotoLoginOnclick);
    form->phone_lineedit->setTextMargins(10, 0, 0, 0);
    form->verification_lineedit->setTextMargins(10, 0, 0, 0);
    const QRegularExpression digits(QStringLiteral("[0-9]+$"));
    form->phone_lineedit->setValidator(new QRegularExpressionValidator(digits, form->phone_lineedit));
    form->verification_lineedit->setValidator(new QRegularExpressionValidator(digits, form->verification_lineedit));
    form->error_label->setText(QStringLiteral(" "));
    _retranslate();

    connect(form->btn_min, &QPushButton::clicked, this, &QWidget::showMinimized);
    connect(form->arrow_button, &QPushButton::clicked, this, &RegisterWithPhone::on_areacode_number_button_clicked);
    PyxaSdkAdaptor *adaptor = PyxaSdkAdaptor::getInstance();
    connect(adaptor, &PyxaSdkAdaptor::sigLoginResult, this, &RegisterWithPhone::onLoginResult);
    connect(adaptor, &PyxaSdkAdaptor::sigVerifyCodeResult, this, &RegisterWithPhone::onVerificationCodeResult);
    connect(adaptor, &PyxaSdkAdaptor::sigRegisterNewUserError, this, &RegisterWithPhone::onRegisterNewUserError);

    resendTimer = new QTimer(this);
    connect(resendTimer, &QTimer::timeout, this, &RegisterWithPhone::timeout);
    countdown = kCountdownSeconds;
    QMetaObject::connectSlotsByName(this);
    logMessage("UI", 2, "%s", "RegisterWithPhone::RegisterWithPhone");
}

RegisterWithPhone::~RegisterWithPhone()
{
    KyCloudConfigPresenter::instance()->unregisterInterface(this);
    form->agreement_label->disconnect(this);
    form->login_label->disconnect(this);
}

QString RegisterWithPhone::_phoneText() const
{
    return form->areacode_number_button->text() + QLatin1Char('-') + form->phone_lineedit->text();
}

void RegisterWithPhone::resetSendCodeButton()
{
    _setSendButtonReady();
    form->verification_lineedit->clear();
}

void RegisterWithPhone::_setSendButtonReady()
{
    resendTimer->stop();
    m_counting = false;
    form->sendcode_button->setStyleSheet(QLatin1String(kIdleStyle));
    form->sendcode_button->setText(tr("发送验证码"));
    form->sendcode_button->setEnabled(true);
}

void RegisterWithPhone::_setCountingText()
{
    form->sendcode_button->setText(QString::number(countdown) + tr("s后重新发送"));
}

void RegisterWithPhone::_showMessage(const QString &text)
{
    KyPlainText::set(form->error_label, text);
    form->error_label->show();
}

void RegisterWithPhone::on_areacode_number_button_clicked()
{
    if (!m_areaSelect) {
        m_areaSelect = new PhoneAreaSelect(0, form->content_frame);
        QPointer<QPushButton> button = form->areacode_number_button;
        m_areaSelect->selectedCallback = [button](int code, const QString &) {
            if (button)
                button->setText(QLatin1Char('+') + QString::number(code));
        };
    }
    const QRect row = form->phonecontent_frame->geometry();
    m_areaSelect->move(row.x(), row.y() + row.height());
    m_areaSelect->show();
    m_areaSelect->raise();
    m_areaSelect->setPopupSize(row.width(), kPickerHeight);
}

void RegisterWithPhone::on_sendcode_button_clicked()
{
    const QString phone = _phoneText();
    if (!AppUtils::isValidPhoneNumber(phone)) {
        _showMessage(tr("请输入正确的手机号码"));
        return;
    }
    form->error_label->setText(QStringLiteral(" "));
    countdown = kCountdownSeconds;
    PyxaSdkAdaptor::getInstance()->sendVerifyCode(phone.toUtf8().constData(),
                                                  PyxaSDK::KyVerificationCodeType_REGISTRATION, "",
                                                  PyxaSDK::KyVerificationCodeDevice_SMS);
    form->sendcode_button->setStyleSheet(QLatin1String(kCountingStyle));
    m_counting = true;
    _setCountingText();
    form->sendcode_button->setEnabled(false);
    resendTimer->start(kResendIntervalMs);
}

void RegisterWithPhone::timeout()
{
    --countdown;
    _setCountingText();
    if (countdown <= 0)
        _setSendButtonReady();
}

void RegisterWithPhone::onVerificationCodeResult(int result, QString jsonStr)
{
    Q_UNUSED(jsonStr)
    if (result == kNumberRegistered) {
        // The number has an account: ask for a sign-in code instead; the countdown runs on.
        PyxaSdkAdaptor::getInstance()->sendVerifyCode(_phoneText().toUtf8().constData(),
                                                      PyxaSDK::KyVerificationCodeType_SIGN_IN, "",
                                                      PyxaSDK::KyVerificationCodeDevice_SMS);
        registerMode = false;
        return;
    }
    if (result == 0)
        return;
    // No code is coming: say why and let the user ask again at once rather than wait out the countdown.
    _showMessage(ErrorCodeHelper::instance()->apiErrorDescription(result));
    _setSendButtonReady();
}

void RegisterWithPhone::on_verification_button_clicked()
{
    hide();
    m_verifiedPhone = _phoneText();
    const QByteArray phone = m_verifiedPhone.toUtf8();
    const QByteArray code = form->verification_lineedit->text().toUtf8();
    PyxaSdkAdaptor *adaptor = PyxaSdkAdaptor::getInstance();
    if (registerMode)
        adaptor->newUserRegistration("", phone.constData(), displayName.toUtf8().constData(), "", code.constData());
    else
        adaptor->loginVantorByVerifyCode(phone.constData(), code.constData(), "", false);
}

void RegisterWithPhone::onLoginResult(PyxaSDK::KyLoginState state, int error, PyxaSDK::KyAccountInfo info)
{
    if (state == PyxaSDK::KyLoginState_SIGNED_IN && error == 0) {
        PyxaSdkAdaptor *adaptor = PyxaSdkAdaptor::getInstance();
        adaptor->setAccountProfile(info);
        adaptor->setUserPassword(QString());
        // The account the user proved is the phone number; the change-password dialog sends it later.
        adaptor->setUserAccount(m_verifiedPhone.isEmpty() ? _phoneText() : m_verifiedPhone);
        deleteLater();
        return;
    }
    if (state == PyxaSDK::KyLoginState_SIGNED_OUT) {
        show();
        if (error != 0)
            _showMessage(ErrorCodeHelper::instance()->apiErrorDescription(error));
        else
            form->error_label->setText(QStringLiteral(" "));
    }
}

void RegisterWithPhone::onRegisterNewUserError(PyxaSDK::KyNewRegisterResult result)
{
    show();
    const QString message = QString::fromStdString(result.message.str());
    if (KyCapability::instance()->isSupported(kCapabilityRegisterMessage) && !message.isEmpty())
        _showMessage(message);
    else
        _showMessage(ErrorCodeHelper::instance()->apiErrorDescription(result.code));
}

void RegisterWithPhone::gotoLoginOnclick()
{
    const QPoint pos = frameGeometry().topLeft();
    emit gotoLogin(true, pos, true);
}

void RegisterWithPhone::on_back_button_clicked()
{
    const QPoint pos = frameGeometry().topLeft();
    emit gotoLogin(false, pos, false);
}

void RegisterWithPhone::on_btn_close_clicked()
{
    close();
}

void RegisterWithPhone::agreementOnClick(QString link)
{
    // The addresses come from the service's configuration: only web pages go to the system browser.
    const QUrl url(link);
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || (scheme != QLatin1String("http") && scheme != QLatin1String("https"))) {
        logMessage("UI", 2, "%s refused a link that is not a web page", "RegisterWithPhone::agreementOnClick");
        return;
    }
    QDesktopServices::openUrl(url);
}

void RegisterWithPhone::onActionAbout()
{
    DialogContext::instance()->onAboutExec();
}

void RegisterWithPhone::onActionServerConfig()
{
    auto *dialog = new ServerConfigDialog;
    dialog->exec();
    delete dialog;
}

void RegisterWithPhone::onActionProxy()
{
    auto *dialog = new ProxyDialog;
    dialog->exec();
    delete dialog;
}

void RegisterWithPhone::_setAgreementText()
{
    KyCloudConfigPresenter *presenter = KyCloudConfigPresenter::instance();
    const bool english = BaseLabel::language() == QLatin1String("en_US");
    const QString service = presenter->value(QLatin1String(english ? kServiceEnKey : kServiceKey));
    const QString privacy = presenter->value(QLatin1String(english ? kPrivacyEnKey : kPrivacyKey));
    // The addresses are the service's text: escaped, so they cannot add markup or leave the href attribute.
    const QString text = tr("点击验证即表示同意") + QLatin1String(kServiceLinkOpen) + tr("《服务协议》") +
                         QLatin1String(kLinkClose) + tr("和") + QLatin1String(kPrivacyLinkOpen) + tr("《隐私政策》") +
                         QLatin1String(kLinkClose);
    form->agreement_label->setText(text.arg(service.toHtmlEscaped(), privacy.toHtmlEscaped()));
}

void RegisterWithPhone::onCloudConfigChanged(QMap<QString, QString> changes)
{
    bool rebuild = false;
    for (auto it = changes.cbegin(); it != changes.cend(); ++it) {
        if (it.key() == QLatin1String(kShowLicenseKey))
            form->agreement_label->setVisible(it.value() == QLatin1String("true"));
        else if (it.key() == QLatin1String(kServiceKey) || it.key() == QLatin1String(kServiceEnKey) ||
                 it.key() == QLatin1String(kPrivacyKey) || it.key() == QLatin1String(kPrivacyEnKey))
            rebuild = true;
    }
    if (rebuild)
        _setAgreementText();
}

void RegisterWithPhone::showEvent(QShowEvent *e)
{
    // Not the base's handling: showing the window again must not move it back to the centre.
    QWidget::showEvent(e);
    if (auto *app = qobject_cast<QtSingleApplication *>(QCoreApplication::instance()))
        app->setActivationWindow(this, true);
}

void RegisterWithPhone::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        _retranslate();
    BaseWidget::changeEvent(event);
}

void RegisterWithPhone::_retranslate()
{
    setWindowTitle(tr("验证手机号码"));
    form->title_label->setText(tr("验证手机号码"));
    form->verification_code_label->setText(tr("验证码"));
    if (m_counting)
        _setCountingText();
    else
        form->sendcode_button->setText(tr("发送验证码"));
    form->verification_button->setText(tr("验证"));
    form->back_button->setText(tr("返回"));
    form->phone_lineedit->setPlaceholderText(tr("输入手机号"));
    form->verification_lineedit->setPlaceholderText(tr("输入验证码"));
    form->login_label->setText(QLatin1String("<style>a {color:#3876FF;text-decoration: none}</style>") +
                               tr("已有账号，") + QLatin1String("<a href=\"login\">") + tr("登录入会") +
                               QLatin1String("</a>"));
    _setAgreementText();
}
