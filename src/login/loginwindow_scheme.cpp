// The login window's launch URLs, the join page, the calls it places itself and the hand-over to the home window.

#include "loginwindow.h"

#include "apppaths.h"
#include "apputils.h"
#include "customprofile.h"
#include "events/kyeventbus.h"
#include "joinmeetingwithurl.h"
#include "kyawakeevent.h"
#include "kycache.h"
#include "kycachekeys.h"
#include "kycloudconfigpresenter.h"
#include "kyhomewindow.h"
#include "kyhookmanager.h"
#include "kymeetingwindow.h"
#include "loginwindowpages.h"
#include "logmessage.h"
#include "pyxasdkadaptor.h"
#include "registerwithphone.h"
#include "thirdloginwindow.h"
#include "ui_loginwindow.h"
#include "uiconfig.h"

#include <QDir>
#include <QTimer>

using namespace LoginWindowPages;

namespace {
// Call modes of makeCall: an ordinary call, and a content-only (share-join) call.
constexpr int kCallModeNormal = 0;
constexpr int kCallModeContentOnly = 6;
constexpr int kOtherPlatformDelayMs = 1000;
constexpr int kAeDumperRemoveDelayMs = 1000;
constexpr int kLogLineAnonymousCall = 1591;

bool cachedBool(const QString &key)
{
    return KyCache::instance()->getBool(key, false);
}

QByteArray utf8(const QString &text)
{
    return text.toUtf8();
}
} // namespace

joinmeetingwithurl *LoginWindow::joinWindow() const
{
    return m_joinWindow;
}

RegisterWithPhone *LoginWindow::registerWindow() const
{
    return m_registerWindow;
}

KyHomeWindow *LoginWindow::homeWindow() const
{
    return m_homeWindow;
}

ThirdLoginWindow *LoginWindow::thirdLoginWindow() const
{
    return m_thirdLoginWindow;
}

KyMeetingWindow *LoginWindow::meetingFacade() const
{
    return m_facade;
}

// ---------------------------------------------------------------------------------------------------------------------
// Launch events

void LoginWindow::_clearPending(const char *caller)
{
    logMessage("UI", 2, "scheme: %s clearPending", caller);
    KyEventBus::instance()->removeStickyEvent(KyAwakeEvent::EventType);
    if (m_launchEvent)
        m_launchEvent->deleteLater();
    m_launchEvent = nullptr;
}

void LoginWindow::handlePendingScheme()
{
    if (m_launchEvent)
        handleScheme(*m_launchEvent);
}

void LoginWindow::handleScheme(const KyAwakeEvent &event)
{
    const char *name = "LoginWindow::handleScheme";
    // 1., 2. The window's own copy replaces the one it held (the given event may be that one).
    logMessage("UI", 3, "%s Enter", name);
    auto *copy = static_cast<KyAwakeEvent *>(event.clone());
    if (m_launchEvent)
        m_launchEvent->deleteLater();
    m_launchEvent = copy;

    // 3. The privacy notice first; its acceptance runs handlePendingScheme.
    if (KyCloudConfigPresenter::instance()->value(QStringLiteral("showLicenseInfo")) == QLatin1String("true") &&
        !cachedBool(KyCacheKeys::privacyDisplayed())) {
        logMessage("UI", 2, "%s, need visible privacy displayed", name);
        return;
    }
    // 4.
    if (CustomProfile::instance()->customType() == QLatin1String("qorn")) {
        show();
        logMessage("UI", 2, "qorn login just show loginwindow");
        return;
    }
    // 5., 6. An automatic sign-in goes first; the hand-over acts on a held event with a number.
    m_joinDisplayName = copy->displayName();
    if (m_autoLoginTimer->isActive() || m_autoLoginStarted) {
        m_autoLoginStarted = false;
        return;
    }
    // 7. A sign-on code is only taken while this client waits for one: the other-platform window opened a sign-in
    // page in the system browser. Any other page could otherwise sign the client in with an account of its choice.
    const int kind = copy->awakeType();
    if (kind == KyAwakeEvent::KindThirdAuth) {
        if (!m_thirdLoginWindow || !m_thirdLoginWindow->hasOpenedBrowserSignIn()) {
            logMessage("UI", 2, "%s sign-on code without a pending sign-on, ignored", name);
            show();
            raise();
            activateWindow();
            return;
        }
        m_thirdAuth = true;
    }
    // 8., 9.
    if (m_joinDisplayName.isEmpty())
        m_joinDisplayName = AppUtils::homeDirName();
    logMessage("UI", 2, "%s type:%d number:%s name:%s", name, kind, utf8(copy->number()).constData(),
               utf8(m_joinDisplayName).constData());

    // 10. The URL's server serves this run only: the SDK gets it, the stored settings stay, so a page cannot send
    // later sign-ins (the automatic one with the saved password included) to a server it picked.
    if (!copy->accessServer().isEmpty()) {
        const QString port = copy->httpsPort().isEmpty() ? UIConfig::instance()->httpsPort : copy->httpsPort();
        PyxaSdkAdaptor::getInstance()->updateRestServer(QStringLiteral("%1:%2").arg(copy->accessServer(), port));
    }

    // 11. Other-platform authorisation.
    if (kind == KyAwakeEvent::KindThirdAuth) {
        ui->stackedWidget->setCurrentIndex(PageLogging);
        if (m_thirdLoginWindow) {
            m_thirdLoginWindow->hide();
            show();
            m_thirdLoginWindow->deleteLater();
            m_thirdLoginWindow = nullptr;
        }
        UIConfig::instance()->useDefaultRestServer();
        QTimer::singleShot(kOtherPlatformDelayMs, this, &LoginWindow::_otherPlatformSignIn);
        return;
    }
    // 12.
    if (kind != KyAwakeEvent::KindJoinMeeting && kind != KyAwakeEvent::KindWxWorkLocal)
        return;
    // 13. A meeting number: the join-by-link window signs in and hands back.
    if (!copy->number().isEmpty()) {
        hide();
        if (!m_joinWindow) {
            m_joinWindow = new joinmeetingwithurl(nullptr, true);
            m_joinWindow->setDisplayName(copy->displayName());
            m_joinWindow->show();
            connect(m_joinWindow, &joinmeetingwithurl::joinWithUrlEnd, this, &LoginWindow::joinMeetingClose);
        } else {
            m_joinWindow->setDisplayName(copy->displayName());
            if (m_joinWindow->hasRegisterWindow())
                m_joinWindow->closeRegisterWindow();
            m_joinWindow->show();
            m_joinWindow->autoJoinMeeting();
        }
        return;
    }
    // 14. A sign-in token.
    if (copy->loginType() == QLatin1String("login") && !copy->loginPath().isEmpty() && !copy->loginToken().isEmpty()) {
        const QByteArray path = copy->loginPath().toUtf8();
        const QByteArray token = copy->loginToken().toUtf8();
        const QByteArray type = copy->loginType().toUtf8();
        PyxaSDK::KyTokenLoginParam param;
        param.loginPath = path.constData();
        param.loginToken = token.constData();
        param.withMcuDetect = copy->withMcuDetect();
        param.loginType = type.constData();
        ui->stackedWidget->setCurrentIndex(PageLogging);
        // Nothing of a token sign-in goes to the saved accounts.
        m_loginAccount.clear();
        m_loginPassword.clear();
        PyxaSdkAdaptor::getInstance()->login(copy->userName().toStdString(), param);
        m_twoStepLogin = false;
    }
}

void LoginWindow::_otherPlatformSignIn()
{
    if (!m_launchEvent)
        return;
    const QByteArray code = m_launchEvent->code().toUtf8();
    const QByteArray type = m_launchEvent->typeText().toUtf8();
    const QString personId = m_launchEvent->personId();
    PyxaSdkAdaptor *adaptor = PyxaSdkAdaptor::getInstance();
    if (personId.isEmpty() || personId == QLatin1String("null"))
        adaptor->SSOLogin(code.constData(), type.constData());
    else
        adaptor->thirdPartyLogin(code.constData(), type.constData(), personId.toUtf8().constData());
}

// ---------------------------------------------------------------------------------------------------------------------
// Windows handing back

void LoginWindow::onThirdLoginWindowClose(bool isLogin, QPoint pos)
{
    if (m_thirdLoginWindow) {
        m_thirdLoginWindow->hide();
        m_thirdLoginWindow->deleteLater();
        m_thirdLoginWindow = nullptr;
    }
    move(pos);
    show();
    if (isLogin)
        ui->stackedWidget->setCurrentIndex(PageLogging);
}

void LoginWindow::joinMeetingClose(QPoint pos, bool autoSchemeJoinMeeting)
{
    // The call that follows takes the choices the user made in that window.
    if (m_joinWindow) {
        m_joinWindowChoices = autoSchemeJoinMeeting;
        m_joinCameraOff = m_joinWindow->joinCameraOff();
        m_joinMicMuted = m_joinWindow->joinMicMuted();
    }
    if (!autoSchemeJoinMeeting)
        _clearPending("LoginWindow::joinMeetingClose");
    if (m_joinWindow) {
        // The window emitted from its own handler: it goes once that returned.
        m_joinWindow->close();
        m_joinWindow->deleteLater();
        m_joinWindow = nullptr;
    }
    move(pos);
    // Signed in for a launch URL's meeting: the meeting window comes with the server configuration, so this window
    // is not shown in between. Any other hand-back (back, a registration that chose to sign in) shows it.
    if (autoSchemeJoinMeeting && m_launchEvent && !m_launchEvent->number().isEmpty() &&
        PyxaSdkAdaptor::getInstance()->loginState() == PyxaSDK::KyLoginState_SIGNED_IN) {
        logMessage("UI", 2, "%s meeting follows, stays hidden", "LoginWindow::joinMeetingClose");
        return;
    }
    show();
}

void LoginWindow::registerWindowClose(bool gotoLogin, QPoint pos, bool autoSchemeJoinMeeting)
{
    if (m_registerWindow) {
        m_registerWindow->hide();
        m_registerWindow->deleteLater();
        m_registerWindow = nullptr;
    }
    move(pos);
    show();
    if (!autoSchemeJoinMeeting)
        _clearPending("LoginWindow::registerWindowClose");
    if (gotoLogin)
        ui->stackedWidget->setCurrentIndex(PageLogin);
    else
        m_pendingJoin = false;
}

// ---------------------------------------------------------------------------------------------------------------------
// The join page

void LoginWindow::onMeetingTextChange(QString text)
{
    if (text.isEmpty())
        ui->bt_join_meeting_2->setEnabled(false);
    else if (!ui->tv_display_name->text().isEmpty())
        ui->bt_join_meeting_2->setEnabled(true);
}

void LoginWindow::onDisplayTextChange(QString text)
{
    if (text.isEmpty()) {
        ui->bt_join_meeting_2->setEnabled(false);
        return;
    }
    if (!ui->tv_meeting_number->text().isEmpty())
        ui->bt_join_meeting_2->setEnabled(true);
    const NameCheck check = checkDisplayName(text, m_defaultNameCharacters);
    if (check.accepted()) {
        ui->lb_joinmeeting_error->setText(QString());
        return;
    }
    QPalette palette = ui->lb_joinmeeting_error->palette();
    palette.setColor(QPalette::WindowText, Qt::red);
    ui->lb_joinmeeting_error->setPalette(palette);
    ui->lb_joinmeeting_error->setText(tr("不支持输入表情和特殊符号"));
    // Runs this slot again at once for the filtered name.
    ui->tv_display_name->setText(check.filtered);
}

void LoginWindow::onJoinMeetingClicked()
{
    m_pendingJoin = true;
    const QRect frame = frameGeometry();
    m_registerWindow = new RegisterWithPhone(nullptr, frame.topLeft(), ui->tv_display_name->text());
    hide();
    m_registerWindow->show();
    connect(m_registerWindow, &RegisterWithPhone::gotoLogin, this, &LoginWindow::registerWindowClose);
}

// ---------------------------------------------------------------------------------------------------------------------
// Calls placed by this window

KyMeetingWindow *LoginWindow::_openFacade(bool shareJoin)
{
    m_facade = KyMeetingWindow::create(shareJoin, nullptr);
    connect(m_facade, &KyMeetingWindow::sigMeetingFinished, this, &LoginWindow::onMeetingEnd);
    m_facade->showWindow();
    m_facade->activateWindow();
    hide();
    return m_facade;
}

void LoginWindow::_createMeetingWindow()
{
    if (m_facade)
        return;
    m_facade = KyMeetingWindow::create(m_launchEvent && m_launchEvent->contentOnlyMode(), nullptr);
    m_facade->showWindow();
    m_facade->activateWindow();
}

void LoginWindow::_makeAnnoymouseCall()
{
    if (m_anonymousCallPlaced || !m_launchEvent || !m_facade)
        return;
    m_anonymousCallPlaced = true;
    logMessage("UI", 2, "line: %d, func: %s", kLogLineAnonymousCall, "LoginWindow::_makeAnnoymouseCall");
    const KyAwakeEvent &event = *m_launchEvent;
    QString name = PyxaSdkAdaptor::getInstance()->userDisplayName();
    if (name.isEmpty())
        name = m_joinDisplayName;
    bool cameraOff =
        event.hasAutoVideoMute() ? event.autoVideoMute() : cachedBool(KyCacheKeys::settingCameraMuteDefault());
    bool micMuted = event.hasAutoAudioMute() ? event.autoAudioMute() : cachedBool(KyCacheKeys::settingMicMuteDefault());
    // A join that went through the join-by-link window takes the boxes the user saw there.
    if (m_joinWindowChoices) {
        cameraOff = m_joinCameraOff;
        micMuted = m_joinMicMuted;
    }
    m_facade->makeCall(event.number(), name, event.pwd(), cameraOff, micMuted, QString(), QString(),
                       event.contentOnlyMode() ? kCallModeContentOnly : kCallModeNormal, 1);
    m_facade->setSchemeTopic(event.topic());
    m_facade->setQuitWhenCallFinish(event.quitWhenCallFinish());
    connect(m_facade, &KyMeetingWindow::sigMeetingFinished, this, &LoginWindow::onMeetingEnd, Qt::UniqueConnection);
    hide();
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

void LoginWindow::_removeAeDumperLater()
{
    QTimer::singleShot(kAeDumperRemoveDelayMs, this, [] {
        QDir dumps(AppPaths::aeDumperDir());
        if (dumps.exists())
            dumps.removeRecursively();
    });
}

void LoginWindow::onMeetingEnd(QString reason)
{
    logMessage("UI", 2, "%s reason=%s", "LoginWindow::onMeetingEnd", utf8(reason).constData());
    PyxaSdkAdaptor *adaptor = PyxaSdkAdaptor::getInstance();
    // 1.
    m_anonymousCallPlaced = false;
    if (m_facade)
        m_facade->closeWindow(KyMK::KyMeetingWindowCloseForm_FromLogin);
    m_facade = nullptr;
    // 2. After an anonymous meeting that did not end normally the launch event stays for a later sign-in.
    const bool anonymous = adaptor->isAnomousLogin();
    if (!anonymous || reason == QLatin1String("STATE:200"))
        _clearPending("LoginWindow::onMeetingEnd");
    // 3.
    _removeAeDumperLater();
    m_joinWindowChoices = false;
    // 4.
    if (anonymous || m_externalSignIn) {
        logMessage("UI", 2, "end meeting anomoislogin");
        adaptor->logout();
        m_externalSignIn = false;
        if (!m_joinWindow) {
            m_joinWindow = new joinmeetingwithurl(nullptr, false);
            connect(m_joinWindow, &joinmeetingwithurl::joinWithUrlEnd, this, &LoginWindow::joinMeetingClose);
        }
        if (m_joinWindow->hasRegisterWindow()) {
            m_joinWindow->reshowRegisterWindow();
        } else if ((reason == QLatin1String("CHARGE:628") || reason == QLatin1String("CHARGE:627")) &&
                   !AppUtils::isPrivateBuild(false)) {
            m_joinWindow->showRegisterWindow();
        } else {
            m_joinWindow->hide();
            m_joinWindow->deleteLater();
            m_joinWindow = nullptr;
            show();
        }
        m_joinDisplayName.clear();
        return;
    }
    // 5. A signed-in account ends in the home window.
    if (!m_homeWindow)
        m_homeWindow = KyHomeWindow::create();
    if (!m_homeWindow) {
        show();
        return;
    }
    m_homeWindow->show();
    close();
    deleteLater();
}

// ---------------------------------------------------------------------------------------------------------------------
// The hand-over

void LoginWindow::onServerConfig(const PyxaSDK::KyServerConfig &config)
{
    Q_UNUSED(config)
    PyxaSdkAdaptor *adaptor = PyxaSdkAdaptor::getInstance();
    // 1.
    m_serverConfigReceived = true;
    adaptor->callHistory();
    // 2. The window shield of a silent sign-in ends here.
    KyHookManager *hooks = KyHookManager::instance();
    if (hooks->isSDKLogining())
        m_externalSignIn = true;
    hooks->restorePatchedFunctions();
    hooks->setSDKLogining(false);
    // 3.
    if (!m_thirdAuth) {
        // 4. A launch URL's meeting.
        if (m_launchEvent && !m_launchEvent->number().isEmpty()) {
            logMessage("UI", 2, "Scheme: %s 01", "LoginWindow::onServerConfig");
            adaptor->getClientConfig("all");
            _requestNameCharacters();
            if (m_wsConnected) {
                _createMeetingWindow();
                _makeAnnoymouseCall();
            }
            return;
        }
        // 5. The join page's meeting, after the sign-in it asked for.
        if (m_pendingJoin) {
            logMessage("UI", 2, "Scheme: %s 02", "LoginWindow::onServerConfig");
            _requestNameCharacters();
            m_facade = KyMeetingWindow::create(false, nullptr);
            m_facade->showWindow();
            m_facade->activateWindow();
            KyCache::instance()->set(false, KyCacheKeys::settingUseMicCameraMuteDefault());
            m_facade->makeCall(ui->tv_meeting_number->text(), ui->tv_display_name->text(), QString(),
                               ui->cb_camera->isChecked(), ui->cb_mic->isChecked(), QString(), QString(),
                               kCallModeNormal, 0);
            connect(m_facade, &KyMeetingWindow::sigMeetingFinished, this, &LoginWindow::onMeetingEnd);
            m_pendingJoin = false;
            hide();
            return;
        }
    }
    // 6.
    _showHomeWindow();
}

void LoginWindow::_requestNameCharacters()
{
    // The home window asks for them itself when it is made; a meeting placed from here has no home window yet, and
    // the default list this window asked for before the sign-in went to no user store.
    PyxaSdkAdaptor *adaptor = PyxaSdkAdaptor::getInstance();
    adaptor->getDefaultServerConfig();
    adaptor->getUserServerConfig();
}

void LoginWindow::_showHomeWindow()
{
    PyxaSdkAdaptor *adaptor = PyxaSdkAdaptor::getInstance();
    if (adaptor->isMustChangePassword())
        return;
    // A configuration that arrives without a signed-in account (a sign-out under way) hands nothing over.
    if (adaptor->loginState() != PyxaSDK::KyLoginState_SIGNED_IN) {
        logMessage("UI", 2, "%s not signed in, no hand-over", "LoginWindow::onServerConfig");
        return;
    }
    if (!m_homeWindow)
        m_homeWindow = KyHomeWindow::create();
    if (!m_homeWindow) {
        logMessage("UI", 2, "%s no home window registered", "LoginWindow::onServerConfig");
        return;
    }
    m_homeWindow->show();
    m_homeWindow->refreshAfterShow();
    if (m_scheduleInfo && m_scheduleInfo->title.length > 1 && m_scheduleInfo->scheduleId.length > 1)
        m_homeWindow->scheduleMeetingNotification(*m_scheduleInfo);
    close();
    deleteLater();
}

void LoginWindow::onWSConnectionChanged(bool connected, const QString &localIP)
{
    Q_UNUSED(localIP)
    if (!connected)
        return;
    m_wsConnected = true;
    if (m_launchEvent && !m_launchEvent->number().isEmpty()) {
        logMessage("UI", 2, "Scheme: %s 001", "LoginWindow::onWSConnectionChanged");
        if (m_serverConfigReceived) {
            _createMeetingWindow();
            _makeAnnoymouseCall();
        }
    }
}

void LoginWindow::onScheduleMeetingNotification(const PyxaSDK::KyScheduleMeetingInfo &info)
{
    m_scheduleInfo = std::make_unique<PyxaSDK::KyScheduleMeetingInfo>(info);
}
