/*
 * Joins a meeting from the launch event that started or woke the client. The event arrives through
 * the event bus and eventFilter, and a copy of it fills the form and later decides how to sign in.
 * Joining, by button or timer, hides the window and starts one of three sign-ins; the result
 * either ends the window through joinWithUrlEnd or shows it again, with a message if there was an
 * error. The two check boxes act on the adaptor immediately, so the mute states found at
 * construction are restored unless a call follows. While a registration window is open, sign-in
 * results are left to it.
 */
#include "joinmeetingwithurl.h"
#include "registerwithphone.h"

#include "apputils.h"
#include "basepagerwidget.h"
#include "dialogcontext.h"
#include "errorcodehelper.h"
#include "events/kyeventbus.h"
#include "kyawakeevent.h"
#include "kycache.h"
#include "kycachekeys.h"
#include "kycapability.h"
#include "kycloudconfigpresenter.h"
#include "kyhookmanager.h"
#include "kyplaintext.h"
#include "kyuicompat.h"
#include "loginmenu.h"
#include "logmessage.h"
#include "proxydialog.h"
#include "qtsingleapplication.h"
#include "serverconfigdialog.h"
#include "uiconfig.h"

#include <QCheckBox>
#include <QFrame>
#include <QGraphicsDropShadowEffect>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QScreen>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>

namespace {
const char kAllowRegisterKey[] = "allowRegisterAccount";
const char kFlatButtonStyle[] = "QPushButton{border:none;background:transparent;}";
// The service's capability under which a failed sign-in's own message is shown instead of the code's description.
constexpr qint32 kServiceMessageCapability = 18;
constexpr int kAutoJoinDelayMs = 1000;

// The phone registration window of this target unless a test installs another.
joinmeetingwithurl::RegisterWindowSeam &registerWindowSeam()
{
    // The two functions belong together: the cast in the second holds only for windows made by the
    // first, so a replacement has to supply a matching pair. The window is created without a
    // parent, which is why this class deletes it itself.
    static joinmeetingwithurl::RegisterWindowSeam seam{
        [] { return new RegisterWithPhone(nullptr, QPoint(), QString()); },
        [](QWidget *window) { static_cast<RegisterWithPhone *>(window)->resetSendCodeButton(); }};
    return seam;
}

QPushButton *makeButton(QWidget *parent, const char *name)
{
    auto *button = new QPushButton(parent);
    button->setObjectName(QLatin1String(name));
    button->setCursor(Qt::PointingHandCursor);
    return button;
}

QLineEdit *makeEdit(QWidget *parent, const char *name)
{
    auto *edit = new QLineEdit(parent);
    edit->setObjectName(QLatin1String(name));
    edit->setFixedHeight(36);
    edit->setTextMargins(10, 0, 0, 0);
    return edit;
}
} // namespace

void joinmeetingwithurl::setRegisterWindowSeam(RegisterWindowSeam seam)
{
    registerWindowSeam() = std::move(seam);
}

joinmeetingwithurl::joinmeetingwithurl(QWidget *parent, bool autoJoin) : BaseWidget(parent, true, true)
{
    setupForm();
    // The centre may lie on no screen; the primary one is used then, and without any screen the
    // geometry stays as it is.
    QScreen *screen = KyUiCompat::screenAt(geometry().center());
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (screen)
        setGeometry(QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, size(), screen->availableGeometry()));

    // Only this key is asked for, the one onCloudConfigChanged looks up. The destructor takes the
    // registration back.
    KyCloudConfigPresenter::instance()->registerInterface(this, {QLatin1String(kAllowRegisterKey)});

    // Installed before the subscription, so that no event the bus delivers can arrive ahead of the
    // filter. The form already exists at this point, as applyLaunchEvent writes into it.
    installEventFilter(this);
    KyEventBus::instance()->subscribeWithReplay(this, {KyAwakeEvent::EventType});

    KyUiCompat::setWindowFlag(this, Qt::FramelessWindowHint, true);
    setAttribute(Qt::WA_TranslucentBackground);
    m_form.registerButton->setFlat(true);
    m_form.registerButton->setStyleSheet(QLatin1String(kFlatButtonStyle));
    m_form.back->setFlat(true);
    m_form.back->setStyleSheet(QLatin1String(kFlatButtonStyle));
    setStyleSheet(BasePagerWidget::readStyleSheet(QStringLiteral(":/stylesheet/style_joinMeetingWithUrl.qss")));

    m_form.number->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("^[0-9]*$")), m_form.number));
    // The call that follows always takes the launch event's number, so the field only shows it.
    m_form.number->setReadOnly(true);
    // An empty name leaves the field to its placeholder text.
    const QString homeName = AppUtils::homeDirName();
    if (!homeName.isEmpty())
        m_form.name->setText(homeName);
    m_form.error->hide();

    auto *shadow = new QGraphicsDropShadowEffect(m_form.frame);
    shadow->setOffset(0, 0);
    shadow->setColor(QColor(0, 0, 0, 0x4D));
    shadow->setBlurRadius(10);
    m_form.frame->setGraphicsEffect(shadow);

    connect(m_form.closeButton, &QPushButton::clicked, this, &QWidget::close);
    connect(m_form.minimumButton, &QPushButton::clicked, this, &QWidget::showMinimized);
    PyxaSdkAdaptor *adaptor = PyxaSdkAdaptor::getInstance();
    connect(adaptor, &PyxaSdkAdaptor::sigLoginResult, this, &joinmeetingwithurl::onLoginResult);

    // Read before the boxes are set: setupForm has already connected their slots, so a setChecked
    // that changes a box also changes the adaptor, and the user's own states would be lost.
    m_savedMicMuted = adaptor->isMicMuted();
    m_savedVideoMuted = adaptor->isVideoMuted();
    // The boxes start as the call would decide without a choice of the launch URL: the user's stored defaults.
    // Like every change of a box, this acts on the adaptor at once (the saved states come back at destruction).
    m_form.camera->setChecked(KyCache::instance()->getBool(KyCacheKeys::settingCameraMuteDefault(), false));
    m_form.mute->setChecked(KyCache::instance()->getBool(KyCacheKeys::settingMicMuteDefault(), false));

    if (autoJoin)
        autoJoinMeeting();
    if (AppUtils::isPrivateBuild())
        m_form.registerButton->hide();
    initLoginMenu();
}

joinmeetingwithurl::~joinmeetingwithurl()
{
    KyCloudConfigPresenter::instance()->unregisterInterface(this);
    KyEventBus::instance()->unsubscribe(this);
    // m_callFollows is set only after a successful sign-in. In that case the choice made in the
    // boxes has to survive this window, so the earlier states are not put back.
    if (!m_callFollows) {
        PyxaSdkAdaptor *adaptor = PyxaSdkAdaptor::getInstance();
        adaptor->setMicMute(m_savedMicMuted, true);
        adaptor->setVideoMute(m_savedVideoMuted);
    }
    delete m_awakeEvent;
    delete m_proxyDialog;
    // A registration window still open has no parent: it goes with the window that opened it, once the event that
    // destroys this window (possibly that window's own sign-in result) has reached it too.
    if (m_registerWindow)
        m_registerWindow->deleteLater();
}

void joinmeetingwithurl::setupForm()
{
    setObjectName(QStringLiteral("joinmeetingwithurl"));
    // The frame of 320 x 420 plus a margin of 2 on each side gives 324 x 424; the margin leaves
    // room for part of the frame's shadow.
    setFixedSize(324, 424);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(2, 2, 2, 2);
    m_form.frame = new QFrame(this);
    m_form.frame->setObjectName(QStringLiteral("frame"));
    m_form.frame->setFixedSize(320, 420);
    outer->addWidget(m_form.frame);

    auto *layout = new QVBoxLayout(m_form.frame);
    layout->setContentsMargins(30, 8, 8, 16);
    layout->setSpacing(0);

    auto *titleRow = new QHBoxLayout;
    titleRow->setSpacing(4);
    titleRow->addStretch();
    m_form.moreButton = makeButton(m_form.frame, "more_button");
    m_form.minimumButton = makeButton(m_form.frame, "minimum_button");
    m_form.closeButton = makeButton(m_form.frame, "close_button");
    for (QPushButton *button : {m_form.moreButton, m_form.minimumButton, m_form.closeButton}) {
        button->setFixedSize(24, 24);
        titleRow->addWidget(button);
    }
    layout->addLayout(titleRow);

    auto *body = new QVBoxLayout;
    // The right margin of 22 adds to the outer 8 and matches the 30 on the left, which centres the
    // fields at a width of 260. The title buttons sit outside this layout and reach further right.
    body->setContentsMargins(0, 0, 22, 0);
    body->setSpacing(0);
    m_form.title = new QLabel(m_form.frame);
    m_form.title->setObjectName(QStringLiteral("label"));
    QFont titleFont = m_form.title->font();
    titleFont.setPointSize(16);
    m_form.title->setFont(titleFont);
    m_form.title->setAlignment(Qt::AlignCenter);
    body->addSpacing(6);
    body->addWidget(m_form.title);
    body->addSpacing(28);

    m_form.number = makeEdit(m_form.frame, "meetingNumberlineEdit");
    m_form.name = makeEdit(m_form.frame, "nameEdit");
    body->addWidget(m_form.number);
    body->addSpacing(16);
    body->addWidget(m_form.name);
    body->addSpacing(6);

    m_form.error = new QLabel(m_form.frame);
    m_form.error->setObjectName(QStringLiteral("error_label"));
    m_form.error->setWordWrap(true);
    body->addWidget(m_form.error);
    body->addSpacing(10);

    m_form.camera = new QCheckBox(m_form.frame);
    m_form.camera->setObjectName(QStringLiteral("camera_checkBox"));
    m_form.mute = new QCheckBox(m_form.frame);
    m_form.mute->setObjectName(QStringLiteral("mute_checkBox"));
    body->addWidget(m_form.camera);
    body->addSpacing(10);
    body->addWidget(m_form.mute);
    body->addSpacing(22);

    m_form.join = makeButton(m_form.frame, "joinMeetingButton");
    m_form.join->setFixedHeight(36);
    // Disabled until applyLaunchEvent brings a number.
    m_form.join->setEnabled(false);
    body->addWidget(m_form.join);
    body->addStretch();

    auto *bottomRow = new QHBoxLayout;
    m_form.back = makeButton(m_form.frame, "backButton");
    m_form.back->setIcon(QIcon(QStringLiteral(":/res/login/ic_back.svg")));
    m_form.registerButton = makeButton(m_form.frame, "registerPushButton");
    bottomRow->addWidget(m_form.back);
    bottomRow->addStretch();
    bottomRow->addWidget(m_form.registerButton);
    body->addLayout(bottomRow);
    layout->addLayout(body);

    retranslate();
    // Connects slots such as on_backButton_clicked by object name, so the names given above must
    // match the slot names and the widgets must exist by now. The close and minimize buttons have
    // no such slots and are connected in the constructor.
    QMetaObject::connectSlotsByName(this);
}

void joinmeetingwithurl::retranslate()
{
    m_form.title->setText(tr("加入会议"));
    m_form.number->setPlaceholderText(tr("输入终端号/会议号"));
    m_form.name->setPlaceholderText(tr("会议中显示的名字"));
    m_form.camera->setText(tr("入会时关闭摄像头"));
    m_form.mute->setText(tr("入会时静音"));
    m_form.join->setText(tr("加入会议"));
    m_form.back->setText(tr("返回"));
    m_form.registerButton->setText(tr("注册账号"));
}

void joinmeetingwithurl::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    BaseWidget::changeEvent(event);
}

void joinmeetingwithurl::autoJoinMeeting()
{
    // Calls the slot directly, so the button's disabled state does not hold it back; a launch
    // event that has not arrived by then is caught by the check inside the slot. With this window
    // as context, the call is dropped if the window is destroyed first.
    QTimer::singleShot(kAutoJoinDelayMs, this, &joinmeetingwithurl::on_joinMeetingButton_clicked);
}

void joinmeetingwithurl::setDisplayName(const QString &name)
{
    // An empty name keeps what the field already shows, for instance the home folder's name.
    if (!name.isEmpty())
        m_form.name->setText(name);
}

void joinmeetingwithurl::closeRegisterWindow()
{
    if (!m_registerWindow)
        return;
    // Deletion is deferred, but the pointer is cleared at once: as long as it is set,
    // onLoginResult ignores sign-in results and the register button would bring back the old
    // window.
    m_registerWindow->hide();
    m_registerWindow->deleteLater();
    m_registerWindow.clear();
}

void joinmeetingwithurl::reshowRegisterWindow()
{
    if (!m_registerWindow)
        return;
    m_registerWindow->show();
    // An installed seam may leave this function empty.
    if (registerWindowSeam().resetSendCodeButton)
        registerWindowSeam().resetSendCodeButton(m_registerWindow);
}

void joinmeetingwithurl::showRegisterWindow()
{
    on_registerPushButton_clicked();
}

bool joinmeetingwithurl::joinCameraOff() const
{
    return m_form.camera->isChecked();
}

bool joinmeetingwithurl::joinMicMuted() const
{
    return m_form.mute->isChecked();
}

// Without the key among the changes the button stays as it is. With it, only the exact text "true"
// shows the button and any other value hides it.
void joinmeetingwithurl::onCloudConfigChanged(QMap<QString, QString> changes)
{
    const auto it = changes.constFind(QLatin1String(kAllowRegisterKey));
    if (it != changes.constEnd())
        m_form.registerButton->setVisible(it.value() == QLatin1String("true"));
}

bool joinmeetingwithurl::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() > 1000) {
        logMessage("UI", 2, "scheme: %s type: %d awake:%d", "joinmeetingwithurl::eventFilter", int(event->type()),
                   int(KyAwakeEvent::EventType));
    }
    if (watched == this && event->type() == QEvent::Type(KyAwakeEvent::EventType)) {
        // The type number alone does not prove the class, so the cast is checked before the event
        // is used.
        if (const auto *awake = dynamic_cast<const KyAwakeEvent *>(event))
            applyLaunchEvent(*awake);
    }
    // The launch event is not consumed here; it goes on to the base class like the others.
    return BaseWidget::eventFilter(watched, event);
}

void joinmeetingwithurl::applyLaunchEvent(const KyAwakeEvent &event)
{
    delete m_awakeEvent;
    // The delivered event is not kept beyond its handler, so a copy is built from its URL and
    // type. It replaces the copy of an earlier launch and stays until the next one, the back
    // button or the destructor.
    m_awakeEvent = new KyAwakeEvent(event.rawUrl(), event.awakeType());
    m_form.number->setText(m_awakeEvent->number());
    // The call takes the URL's own choice when it makes one; without it the box keeps what it shows.
    if (m_awakeEvent->hasAutoVideoMute())
        m_form.camera->setChecked(m_awakeEvent->autoVideoMute());
    if (m_awakeEvent->hasAutoAudioMute())
        m_form.mute->setChecked(m_awakeEvent->autoAudioMute());
    m_form.join->setEnabled(!m_awakeEvent->number().isEmpty());
}

void joinmeetingwithurl::on_joinMeetingButton_clicked()
{
    // Shown without a launch event (after a meeting whose event was already used): there is nothing to join.
    if (!m_awakeEvent) {
        logMessage("UI", 2, "%s no launch event", "joinmeetingwithurl::on_joinMeetingButton_clicked");
        return;
    }
    // Hidden while the sign-in runs; onLoginResult shows the window again if it ends signed out.
    hide();
    const KyAwakeEvent &event = *m_awakeEvent;
    PyxaSdkAdaptor *adaptor = PyxaSdkAdaptor::getInstance();
    // The kinds of sign-in are tried in a fixed order: external identity, then login token, then
    // anonymous. Each of the first two needs both of its parts, so an external id without a user
    // id falls through to the next check.
    if (!event.externalId().isEmpty() && !event.externalUserId().isEmpty()) {
        if (event.displayName().isEmpty() || event.number().isEmpty()) {
            // Nothing can be sent; the window stays reachable instead of leaving nothing on screen.
            logMessage("UI", 2, "%s external identity without name or number",
                       "joinmeetingwithurl::on_joinMeetingButton_clicked");
            show();
            return;
        }
        adaptor->loginWithExtId(event.externalId().toStdString(), event.externalUserId().toStdString(),
                                event.displayName().toStdString(), false);
        return;
    }
    if (!event.loginPath().isEmpty() && !event.loginToken().isEmpty()) {
        // The parameter struct receives bare pointers into these arrays. They are named locals so
        // that they live until login returns; temporaries would be gone before the call.
        const QByteArray path = event.loginPath().toUtf8();
        const QByteArray token = event.loginToken().toUtf8();
        const QByteArray type = event.loginType().toUtf8();
        PyxaSDK::KyTokenLoginParam param;
        param.loginPath = path.constData();
        param.loginToken = token.constData();
        param.withMcuDetect = event.withMcuDetect();
        param.loginType = type.constData();
        adaptor->login(m_form.name->text().toStdString(), param);
        return;
    }
    // Applies to the anonymous sign-in alone: a launch without an access server, while a zone
    // server is configured, goes to the default server. The switch has to come before the sign-in
    // starts.
    if (event.accessServer().isEmpty() && UIConfig::instance()->isZoneServer())
        UIConfig::instance()->useDefaultRestServer();
    const bool onlyCustomized =
        KyCloudConfigPresenter::instance()->value(QStringLiteral("onlyCustomizedCanaccessed")) == QLatin1String("true");
    // Uses the name in the field, which the user may have edited, whereas the external sign-in
    // above takes the name from the event.
    adaptor->anomousLogin(m_form.name->text().toStdString(), onlyCustomized);
}

void joinmeetingwithurl::onLoginResult(PyxaSDK::KyLoginState state, int error, PyxaSDK::KyAccountInfo info)
{
    // The adaptor's signal reaches this window for the registration window's sign-ins too.
    // Reacting would show this window, or end it, while the other one is still in use.
    if (m_registerWindow)
        return;
    if (state == PyxaSDK::KyLoginState_SIGNED_IN) {
        // The login window destroys this window in its handler: nothing of it is touched afterwards.
        m_callFollows = true;
        emit joinWithUrlEnd(frameGeometry().topLeft(), true);
        return;
    }
    // Other states between the two leave the hidden window as it is.
    if (state != PyxaSDK::KyLoginState_SIGNED_OUT)
        return;
    show();
    // The window returns without a message when there is no error, or when the hook manager
    // reports a sign-in of its own in progress.
    if (error == 0 || KyHookManager::instance()->isSDKLogining()) {
        m_form.error->hide();
        return;
    }
    QString text = QString::fromStdString(info.message.str());
    // The service's own message needs both the capability and some text; otherwise the error
    // code's description is shown.
    if (!KyCapability::instance()->isSupported(kServiceMessageCapability) || text.isEmpty())
        text = ErrorCodeHelper::instance()->apiErrorDescription(error);
    KyPlainText::set(m_form.error, text);
    m_form.error->show();
}

void joinmeetingwithurl::on_backButton_clicked()
{
    close();
    logMessage("UI", 2, "%s", "joinmeetingwithurl::on_backButton_clicked");
    UIConfig::instance()->updateRestServer();
    logMessage("UI", 2, "scheme: %s clearPending", "joinmeetingwithurl::on_backButton_clicked");
    // Removes the stored event from the bus, so that a later subscription with replay does not
    // bring this launch back.
    KyEventBus::instance()->removeStickyEvent(KyAwakeEvent::EventType);
    if (m_awakeEvent) {
        m_awakeEvent->deleteLater();
        // Cleared at once although deletion is deferred: an automatic join still waiting on its
        // timer then finds no event and returns, and the destructor does not delete the copy a
        // second time.
        m_awakeEvent = nullptr;
    }
    emit joinWithUrlEnd(frameGeometry().topLeft(), false);
}

void joinmeetingwithurl::on_registerPushButton_clicked()
{
    hide();
    // A window opened earlier is shown again as it was, and its signal is already connected.
    if (m_registerWindow) {
        m_registerWindow->show();
        return;
    }
    const RegisterWindowSeam &seam = registerWindowSeam();
    QWidget *window = seam.create ? seam.create() : nullptr;
    // This window was hidden above, so it has to come back if no registration window could be
    // made; otherwise neither would be on screen.
    if (!window) {
        logMessage("UI", 2, "%s no registration window", "joinmeetingwithurl::on_registerPushButton_clicked");
        show();
        return;
    }
    m_registerWindow = window;
    window->show();
    // Connected by text because the seam returns a plain QWidget. The signature is matched only at
    // run time, so a window from another seam must declare gotoLogin with exactly these argument
    // types.
    connect(window, SIGNAL(gotoLogin(bool, QPoint, bool)), this, SLOT(registerWithPhone_gotologin(bool, QPoint, bool)));
}

void joinmeetingwithurl::registerWithPhone_gotologin(bool back, QPoint point, bool autoSchemeJoinmMeeting)
{
    // Runs inside the registration window's own signal; that window touches nothing of itself after emitting.
    QWidget *window = m_registerWindow.data();
    // Cleared before anything else happens, so that sign-in results are handled here again.
    m_registerWindow.clear();
    if (window) {
        window->hide();
        delete window;
    }
    if (back) {
        logMessage("UI", 2, "%s", "joinmeetingwithurl::registerWithPhone_gotologin");
        UIConfig::instance()->updateRestServer();
        // Nothing of this window is touched after the signal, since its receiver may destroy it.
        // With back set this window ends too and passes the join flag on; without it, the code
        // below returns to this window at the place the registration window reported.
        emit joinWithUrlEnd(point, autoSchemeJoinmMeeting);
        return;
    }
    show();
    move(point);
}

void joinmeetingwithurl::on_camera_checkBox_stateChanged(int state)
{
    // A checked box means the camera is off. This also runs when code changes the box, for example
    // from a launch event.
    PyxaSdkAdaptor::getInstance()->setVideoMute(state == Qt::Checked);
}

void joinmeetingwithurl::on_mute_checkBox_stateChanged(int state)
{
    PyxaSdkAdaptor::getInstance()->setMicMute(state == Qt::Checked, true);
}

void joinmeetingwithurl::initLoginMenu()
{
    // A second call replaces the menu: the old one is disconnected and taken off the button before
    // its deletion is scheduled, so the button does not keep a menu that is about to go.
    if (m_loginMenu) {
        m_loginMenu->disconnect(this);
        m_form.moreButton->setMenu(nullptr);
        m_loginMenu->menu()->deleteLater();
        m_loginMenu->deleteLater();
    }
    m_loginMenu = new LoginMenu(this, m_form.moreButton);
    m_form.moreButton->setMenu(m_loginMenu->menu());
    connect(m_loginMenu, &LoginMenu::sigSetServerActionTriggered, this, &joinmeetingwithurl::onActionServerConfig);
    connect(m_loginMenu, &LoginMenu::sigSetProxyActionTriggered, this, &joinmeetingwithurl::onActionProxy);
    connect(m_loginMenu, &LoginMenu::sigAboutActionTriggered, this, &joinmeetingwithurl::onActionAbout);
}

void joinmeetingwithurl::onActionAbout()
{
    DialogContext::instance()->onAboutExec();
}

void joinmeetingwithurl::onActionServerConfig()
{
    ServerConfigDialog dialog;
    connect(&dialog, &ServerConfigDialog::sigOKButtonClicked, this, [] {
        // The host is read when the dialog reports OK and not when it opens, so the value is the
        // one in effect at that moment.
        if (AppUtils::isPrivateBuild())
            PyxaSdkAdaptor::getInstance()->getAuthSync(UIConfig::instance()->host);
    });
    dialog.exec();
}

void joinmeetingwithurl::onActionProxy()
{
    // The dialog is kept after exec returns and is deleted at the next opening or by the
    // destructor; deleting null the first time does nothing.
    delete m_proxyDialog;
    m_proxyDialog = new ProxyDialog;
    m_proxyDialog->exec();
}

void joinmeetingwithurl::showEvent(QShowEvent *event)
{
    // The plain handling: the window keeps the place the login window or the registration window gave it.
    QWidget::showEvent(event);
    // The cast gives null under another application class, and the step is skipped. Otherwise each
    // showing makes this the window that a second start of the client brings to the front.
    if (auto *app = qobject_cast<QtSingleApplication *>(QCoreApplication::instance()))
        app->setActivationWindow(this, true);
}

void joinmeetingwithurl::paintEvent(QPaintEvent *event)
{
    // The background is translucent: only the children and the frame's shadow are painted.
    Q_UNUSED(event)
}
