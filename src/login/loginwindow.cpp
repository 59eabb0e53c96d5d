#include "loginwindow.h"

#include "basetitlebar.h"
#include "dialogcontext.h"
#include "events/kyeventbus.h"
#include "kyawakeevent.h"
#include "kycache.h"
#include "kycachekeys.h"
#include "kymeetingwindow.h"
#include "loginmenu.h"
#include "logmessage.h"
#include "proxydialog.h"
#include "pyxasdkadaptor.h"
#include "qtsingleapplication.h"
#include "serverconfigdialog.h"

#include <QApplication>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>
#include <QVBoxLayout>

namespace {
const char kStyleSheet[] = "#loginPlaceholder QLabel { color: #393946; font-size: 14px; }";
// Call modes of makeCall: an ordinary call, and a content-only (share-join) call.
constexpr int kCallModeNormal = 0;
constexpr int kCallModeContentOnly = 6;

bool cachedBool(const QString &key)
{
    return KyCache::instance()->getBool(key, false);
}
} // namespace

LoginWindow::LoginWindow(QWidget *parent, int mode) : BaseFramelessWidget(parent), m_mode(mode)
{
    setObjectName(QStringLiteral("loginPlaceholder"));
    setStyleSheet(QLatin1String(kStyleSheet));
    auto *layout = new QVBoxLayout(this);
    auto *titleBar = new BaseTitleBar(this);
    layout->addWidget(titleBar);
    auto *menuRow = new QHBoxLayout;
    menuRow->addStretch();
    m_moreButton = new QPushButton(this);
    m_moreButton->setObjectName(QStringLiteral("bt_more"));
    menuRow->addWidget(m_moreButton);
    layout->addLayout(menuRow);
    m_text = new QLabel(this);
    m_text->setWordWrap(true);
    m_text->setAlignment(Qt::AlignCenter);
    layout->addWidget(m_text, 1);
    m_scheme = new QLabel(this);
    m_scheme->setAlignment(Qt::AlignCenter);
    layout->addWidget(m_scheme);
    _buildMeetingForm();
    layout->addWidget(m_meetingRow->parentWidget());
    setTitleBar(titleBar);
    resize(480, 420);
    if (QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    initLoginMenu();
    _retranslate();
    logMessage("UI", 2, "%s mode=%d", "LoginWindow::LoginWindow", m_mode);
    KyEventBus::instance()->subscribeWithReplay(this, {KyAwakeEvent::EventType});

    PyxaSdkAdaptor *sdk = PyxaSdkAdaptor::getInstance();
    connect(sdk, &PyxaSdkAdaptor::sigLoginResult, this, &LoginWindow::onLoginResult);
    connect(sdk, &PyxaSdkAdaptor::sigCallInvited, this, &LoginWindow::onCallInvited);
    connect(sdk, &PyxaSdkAdaptor::sigMeetingRoomConfig, this, &LoginWindow::_updateMeetingForm);
}

LoginWindow::~LoginWindow()
{
    KyEventBus::instance()->unsubscribe(this);
    delete m_proxyDialog;
    if (m_facade)
        m_facade->closeWindow(KyMK::KyMeetingWindowCloseForm_FromLogin);
}

void LoginWindow::_buildMeetingForm()
{
    auto *form = new QWidget(this);
    form->setObjectName(QStringLiteral("meetingForm"));
    auto *rows = new QVBoxLayout(form);
    auto *signInRow = new QHBoxLayout;
    m_account = new QLineEdit(form);
    m_account->setObjectName(QStringLiteral("tv_account"));
    m_password = new QLineEdit(form);
    m_password->setObjectName(QStringLiteral("tv_password"));
    m_password->setEchoMode(QLineEdit::Password);
    m_signIn = new QPushButton(form);
    m_signIn->setObjectName(QStringLiteral("bt_login"));
    signInRow->addWidget(m_account);
    signInRow->addWidget(m_password);
    signInRow->addWidget(m_signIn);
    rows->addLayout(signInRow);

    m_meetingRow = new QWidget(form);
    auto *meetingRow = new QHBoxLayout(m_meetingRow);
    meetingRow->setContentsMargins(0, 0, 0, 0);
    m_start = new QPushButton(m_meetingRow);
    m_start->setObjectName(QStringLiteral("bt_start_meeting"));
    m_number = new QLineEdit(m_meetingRow);
    m_number->setObjectName(QStringLiteral("tv_meeting_number"));
    m_join = new QPushButton(m_meetingRow);
    m_join->setObjectName(QStringLiteral("bt_join_meeting"));
    meetingRow->addWidget(m_start);
    meetingRow->addWidget(m_number);
    meetingRow->addWidget(m_join);
    rows->addWidget(m_meetingRow);
    m_status = new QLabel(form);
    m_status->setObjectName(QStringLiteral("lb_status"));
    m_status->setAlignment(Qt::AlignCenter);
    rows->addWidget(m_status);

    connect(m_signIn, &QPushButton::clicked, this, &LoginWindow::onSignInClicked);
    connect(m_password, &QLineEdit::returnPressed, this, &LoginWindow::onSignInClicked);
    connect(m_start, &QPushButton::clicked, this, &LoginWindow::onStartMeetingClicked);
    connect(m_join, &QPushButton::clicked, this, &LoginWindow::onJoinMeetingClicked);
    connect(m_number, &QLineEdit::textChanged, this, &LoginWindow::_updateMeetingForm);
    _updateMeetingForm();
}

void LoginWindow::_updateMeetingForm()
{
    m_meetingRow->setVisible(m_signedIn);
    m_signIn->setEnabled(!m_signedIn);
    m_account->setEnabled(!m_signedIn);
    m_password->setEnabled(!m_signedIn);
    m_start->setEnabled(m_signedIn && !PyxaSdkAdaptor::getInstance()->ownRoomNumber().isEmpty());
    m_join->setEnabled(m_signedIn && !m_number->text().trimmed().isEmpty());
}

void LoginWindow::onSignInClicked()
{
    const QString account = m_account->text().trimmed();
    if (account.isEmpty() || m_password->text().isEmpty() || m_signedIn)
        return;
    m_status->setText(tr("正在登录…"));
    m_signIn->setEnabled(false);
    logMessage("UI", 2, "%s", "LoginWindow::onSignInClicked");
    PyxaSdkAdaptor::getInstance()->login(account.toStdString(), m_password->text().toStdString());
}

void LoginWindow::onLoginResult(PyxaSDK::KyLoginState state, int error, const PyxaSDK::KyAccountInfo &info)
{
    Q_UNUSED(info)
    if (state == PyxaSDK::KyLoginState_SIGNING_IN)
        return;
    m_signedIn = state == PyxaSDK::KyLoginState_SIGNED_IN;
    logMessage("UI", 2, "%s state=%d error=%d", "LoginWindow::onLoginResult", static_cast<int>(state), error);
    // The password is not kept once the SDK has answered.
    m_password->clear();
    m_status->setText(m_signedIn ? tr("已登录：%1").arg(PyxaSdkAdaptor::getInstance()->userDisplayName())
                                 : tr("登录失败（%1）").arg(error));
    // The own room's number comes with the room's configuration.
    if (m_signedIn)
        PyxaSdkAdaptor::getInstance()->getMeetingRoomConfig();
    _updateMeetingForm();
}

KyMeetingWindow *LoginWindow::_openFacade(bool shareJoin)
{
    m_facade = KyMeetingWindow::create(shareJoin, nullptr);
    connect(m_facade, &KyMeetingWindow::sigMeetingFinished, this, &LoginWindow::onMeetingFinished);
    m_facade->showWindow();
    m_facade->activateWindow();
    hide();
    return m_facade;
}

void LoginWindow::onStartMeetingClicked()
{
    const QString room = PyxaSdkAdaptor::getInstance()->ownRoomNumber();
    if (!m_signedIn || room.isEmpty() || m_facade)
        return;
    m_number->setText(room);
    onJoinMeetingClicked();
}

void LoginWindow::onJoinMeetingClicked()
{
    const QString number = m_number->text().trimmed();
    if (!m_signedIn || number.isEmpty() || m_facade)
        return;
    logMessage("UI", 2, "%s number=%s", "LoginWindow::onJoinMeetingClicked", number.toUtf8().constData());
    KyMeetingWindow *facade = _openFacade(false);
    facade->makeCall(number, PyxaSdkAdaptor::getInstance()->userDisplayName(), QString(),
                     cachedBool(KyCacheKeys::settingCameraMuteDefault()),
                     cachedBool(KyCacheKeys::settingMicMuteDefault()), QString(), QString(), kCallModeNormal, 0);
}

void LoginWindow::_joinFromScheme(const KyAwakeEvent &event)
{
    if (m_facade && !m_facade->isMeetingFinished()) {
        logMessage("UI", 2, "%s a meeting is open, launch join ignored", "LoginWindow::_joinFromScheme");
        return;
    }
    if (m_facade) {
        m_facade->closeWindow(KyMK::KyMeetingWindowCloseForm_FromLogin);
        m_facade = nullptr;
    }
    QString name = PyxaSdkAdaptor::getInstance()->userDisplayName();
    if (name.isEmpty())
        name = event.displayName();
    const bool cameraOff =
        event.hasAutoVideoMute() ? event.autoVideoMute() : cachedBool(KyCacheKeys::settingCameraMuteDefault());
    const bool micMuted =
        event.hasAutoAudioMute() ? event.autoAudioMute() : cachedBool(KyCacheKeys::settingMicMuteDefault());
    KyMeetingWindow *facade = _openFacade(event.contentOnlyMode());
    facade->makeCall(event.number(), name, event.pwd(), cameraOff, micMuted, QString(), QString(),
                     event.contentOnlyMode() ? kCallModeContentOnly : kCallModeNormal, 1);
    facade->setSchemeTopic(event.topic());
    facade->setQuitWhenCallFinish(event.quitWhenCallFinish());
}

void LoginWindow::onCallInvited(const PyxaSDK::KyCallInfo &callInfo)
{
    if (!m_facade || m_facade->isMeetingFinished()) {
        if (m_facade)
            m_facade->closeWindow(KyMK::KyMeetingWindowCloseForm_FromLogin);
        _openFacade(false);
    }
    m_facade->onMeetingInvited(PyxaSdkAdaptor::getInstance()->userDisplayName(), callInfo,
                               cachedBool(KyCacheKeys::settingCameraMuteDefault()),
                               cachedBool(KyCacheKeys::settingMicMuteDefault()));
}

void LoginWindow::onMeetingFinished(const QString &reason)
{
    logMessage("UI", 2, "%s reason=%s", "LoginWindow::onMeetingFinished", reason.toUtf8().constData());
    if (m_facade)
        m_facade->closeWindow(KyMK::KyMeetingWindowCloseForm_FromLogin);
    m_facade = nullptr;
    show();
    activateWindow();
}

void LoginWindow::initLoginMenu()
{
    if (m_loginMenu) {
        m_loginMenu->disconnect(this);
        m_moreButton->setMenu(nullptr);
        m_loginMenu->menu()->deleteLater();
        m_loginMenu->deleteLater();
    }
    m_loginMenu = new LoginMenu(this, m_moreButton);
    m_moreButton->setMenu(m_loginMenu->menu());
    connect(m_loginMenu, &LoginMenu::sigSetServerActionTriggered, this, &LoginWindow::onActionServerConfig);
    connect(m_loginMenu, &LoginMenu::sigSetProxyActionTriggered, this, &LoginWindow::onActionProxy);
    connect(m_loginMenu, &LoginMenu::sigAboutActionTriggered, this, &LoginWindow::onActionAbout);
}

void LoginWindow::onActionAbout()
{
    DialogContext::instance()->onAboutExec();
}

void LoginWindow::onActionServerConfig()
{
    ServerConfigDialog dialog;
    connect(&dialog, &ServerConfigDialog::sigOKButtonClicked, this,
            [] { logMessage("UI", 2, "%s server settings applied", "LoginWindow::onActionServerConfig"); });
    dialog.exec();
}

void LoginWindow::onActionProxy()
{
    delete m_proxyDialog;
    m_proxyDialog = new ProxyDialog;
    m_proxyDialog->exec();
}

void LoginWindow::handlePendingScheme()
{
    if (!m_pending)
        return;
    std::unique_ptr<KyEvent> pending = std::move(m_pending);
    if (const auto *event = dynamic_cast<const KyAwakeEvent *>(pending.get()))
        handleScheme(*event);
}

void LoginWindow::handleScheme(const KyAwakeEvent &event)
{
    if (event.awakeType() < KyAwakeEvent::KindJoinMeeting)
        return;
    m_handledUrl = event.rawUrl();
    m_handledNumber = event.number();
    logMessage("UI", 2, "%s kind=%d number=%s", "LoginWindow::handleScheme", event.awakeType(),
               m_handledNumber.toUtf8().constData());
    _retranslate();
    KyEventBus::instance()->removeStickyEvent(KyAwakeEvent::EventType);
    if (!m_handledNumber.isEmpty() &&
        (event.awakeType() == KyAwakeEvent::KindJoinMeeting || event.awakeType() == KyAwakeEvent::KindWxWorkLocal))
        _joinFromScheme(event);
}

bool LoginWindow::event(QEvent *event)
{
    if (event->type() == QEvent::Type(KyAwakeEvent::EventType)) {
        if (const auto *awake = dynamic_cast<const KyAwakeEvent *>(event)) {
            QWidget *modal = QApplication::activeModalWidget();
            if (modal && modal != this)
                m_pending.reset(awake->clone());
            else
                handleScheme(*awake);
        }
        return true;
    }
    return BaseFramelessWidget::event(event);
}

void LoginWindow::showEvent(QShowEvent *event)
{
    BaseFramelessWidget::showEvent(event);
    if (auto *app = qobject_cast<QtSingleApplication *>(QCoreApplication::instance()))
        app->setActivationWindow(this, true);
    logMessage("UI", 2, "%s", "LoginWindow::showEvent");
}

void LoginWindow::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        _retranslate();
    BaseFramelessWidget::changeEvent(event);
}

void LoginWindow::_retranslate()
{
    setWindowTitle(tr("登录"));
    m_moreButton->setText(tr("设置"));
    m_text->setText(tr("登录窗口（占位）：账号与登录功能完成前的临时窗口"));
    m_scheme->setText(m_handledNumber.isEmpty() ? QString() : tr("收到启动链接，会议号：%1").arg(m_handledNumber));
    m_account->setPlaceholderText(tr("账号"));
    m_password->setPlaceholderText(tr("密码"));
    m_signIn->setText(tr("登录"));
    m_start->setText(tr("开始会议"));
    m_number->setPlaceholderText(tr("会议号"));
    m_join->setText(tr("加入会议"));
}
