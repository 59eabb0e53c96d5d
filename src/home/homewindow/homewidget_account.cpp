// The home window's account events and notices: the four ways it hands over to a new login window (logout, the
// answer to a password reset, a kick-out, a forced return after the keep-alive or the user information failed), the
// password notices of the account status, the message centre with its announcements and unread bell, the red dots
// of live and scheduled events, the notice of recordings about to expire, the upgrade and network strips and the
// first-video guide with its guide call.

#include "homewidget.h"

#include "apputils.h"
#include "commonsettingspage.h"
#include "customprofile.h"
#include "dialogcontext.h"
#include "firstvideodialog.h"
#include "homeguiderules.h"
#include "homeleftmenuitembutton.h"
#include "joinmeetingpage.h"
#include "kycache.h"
#include "kycachekeys.h"
#include "kycloudconfigpresenter.h"
#include "kydialog.h"
#include "kydialogbutton.h"
#include "kyfolderpage.h"
#include "kyframelesshelper.h"
#include "kynoticecenter.h"
#include "loginwindow.h"
#include "logmessage.h"
#include "schedulemeetingdialog.h"
#include "ui_homewidget.h"

#include <QDebug>
#include <QPointer>
#include <QTimer>
#include <QWindow>

namespace {
// The forced return shows the login window's kick-out notice with this reason (signed out by the service).
constexpr int kForcedReturnReason = 4022;
// A kick-out hands over this long after the service announced it.
constexpr int kKickOutDelayMs = 500;
// Account status codes of the client configuration.
constexpr int kStatusPasswordWillExpire = 201;
constexpr int kStatusPasswordResetByAdmin = 202;
constexpr int kStatusPasswordPolicyChanged = 203;
// The check box of the password-expiry notice and that of the recording-expiry notice.
constexpr int kPasswordCheckBox = KyDialog::CheckBox2;
constexpr int kVodCheckBox = KyDialog::CheckBox3;
// Message windows come up once their page had a moment to start loading; a notice reaches a page that had time
// to load.
constexpr int kWindowShowDelayMs = 100;
constexpr int kNoticeHandOverMs = 2000;
constexpr int kAnnouncementWidth = 420;
// A closed message detail window goes a while later.
constexpr int kDetailDeleteDelayMs = 2000;
// The recording-expiry notice shows this long after the service reported it.
constexpr int kVodNoticeDelayMs = 2000;
// A scheduled meeting was cancelled: its reminder goes.
constexpr int kScheduleEventCancelled = 3;
// The red dots sit this far left of the right edge of their entry.
constexpr int kDotInset = 36;
// The download state after which the strips may show the tip.
constexpr int kDownloadStateTip = 2;
// The network resume waits this long after the connection returned.
constexpr int kResumeAfterNetworkMs = 3000;
constexpr int kGuideCallDelayMs = 100;

constexpr char kBellUnread[] = ":/res/SettingsPage/menu_notice_unread.png";
constexpr char kBellNormal[] = ":/res/SettingsPage/menu_notice_normal.png";

// The warning strips in their two states.
constexpr char kStripTextOnline[] = "background-color: rgba(206,226,255,0.0); color: #3876FF;";
constexpr char kStripTextOffline[] = "background-color: rgba(255, 99, 99, 0.0); color: #F94B4B;";
constexpr char kStripOnline[] = "background-color: rgba(206,226,255,0.37);";
constexpr char kStripOffline[] = "background-color: rgba(255, 99, 99, 0.13);";
constexpr char kTipIconStyle[] = "QPushButton{border:none;background:transparent;}";
constexpr char kTipIconOnline[] = ":/res/meeting/version_tip.png";
constexpr char kTipIconOffline[] = ":/res/login/proxy_socks5_test_error.png";

QString liveDotKey()
{
    return KyCacheKeys::settingLiveRedPoint() + QString::number(PyxaSdkAdaptor::getInstance()->userId());
}

// Places a red dot at the right end of its entry, centred on the entry's height.
void placeDot(QWidget *dot, QWidget *entry)
{
    dot->move(entry->x() + entry->width() - kDotInset, int((entry->height() - dot->height()) * 0.5));
}
} // namespace

KyDialog *HomeWidget::passwordNotice() const
{
    return m_passwordDialog;
}

KyDialog *HomeWidget::vodExpireNotice() const
{
    return m_vodExpireDialog;
}

FirstVideoDialog *HomeWidget::firstVideoDialog() const
{
    return m_firstVideoDialog;
}

// ---------------------------------------------------------------------------------------------------------------------
// Endings

LoginWindow *HomeWidget::_openLoginWindow(int mode)
{
    close();
    deleteLater();
    auto *login = new LoginWindow(mode, nullptr);
    return login;
}

void HomeWidget::onLogout()
{
    if (m_leaving)
        return;
    m_leaving = true;
    logMessage("UI", 2, "%s", "HomeWidget::onLogout");
    PyxaSdkAdaptor *adaptor = PyxaSdkAdaptor::getInstance();
    adaptor->reUserInfo();
    adaptor->clearDynUpsCache();
    _openLoginWindow(1)->show();
}

void HomeWidget::onkicKout(PyxaSdkAdaptor::KyKickOutReason code)
{
    const int reason = static_cast<int>(code);
    QTimer::singleShot(kKickOutDelayMs, this, [this, reason] {
        if (m_leaving)
            return;
        m_leaving = true;
        logMessage("UI", 2, "logout: %s code:%d", "HomeWidget::onkicKout", reason);
        PyxaSdkAdaptor *adaptor = PyxaSdkAdaptor::getInstance();
        adaptor->reUserInfo();
        adaptor->logout();
        LoginWindow *login = _openLoginWindow(2);
        login->setKickoutReason(reason);
        login->show();
        // The login window shows its kick-out notice once it hears the signed-out state.
        adaptor->getLoginState();
    });
}

void HomeWidget::onKeepAliveTimeOut()
{
    logMessage("UI", 2, "%s", "HomeWidget::onKeepAliveTimeOut");
    m_kickOutPending = true;
    // A running meeting is not interrupted: the meeting's end carries the return out.
    if (!m_facade)
        kickOutToLogin();
}

void HomeWidget::onUserFullInfoError()
{
    logMessage("UI", 2, "%s", "HomeWidget::onUserFullInfoError");
    m_kickOutPending = true;
    // This window holds the only reference to a running meeting: the call is hung up and the meeting ends before
    // the window goes, so it does not run on signed out with nobody to handle its end.
    if (m_facade) {
        PyxaSdkAdaptor::getInstance()->dropCall();
        onMeetingEnd(QString());
    }
    kickOutToLogin();
}

void HomeWidget::kickOutToLogin()
{
    if (!m_kickOutPending)
        return;
    m_kickOutPending = false;
    if (m_leaving)
        return;
    m_leaving = true;
    logMessage("UI", 2, "%s", "HomeWidget::kickOutToLogin");
    close();
    deleteLater();
    PyxaSdkAdaptor *adaptor = PyxaSdkAdaptor::getInstance();
    adaptor->logout();
    adaptor->clearCallHestoryList();
    adaptor->reUserInfo();
    auto *login = new LoginWindow(2, nullptr);
    login->setKickoutReason(kForcedReturnReason);
    login->show();
    login->showKickoutNotice();
}

// ---------------------------------------------------------------------------------------------------------------------
// Password notices

void HomeWidget::onAccountStatusDidUpdated(const PyxaSdkAdaptor::KyClientConfigResult &accountStatus)
{
    // Only the first client configuration after the sign-in speaks of the password.
    disconnect(PyxaSdkAdaptor::getInstance(), &PyxaSdkAdaptor::sigClientConfigResult, this,
               &HomeWidget::onAccountStatusDidUpdated);
    const int status = accountStatus.features.accountStatus;
    logMessage("UI", 2, "%s errorCode=%d", "HomeWidget::onAccountStatusDidUpdated", status);
    if (m_leaving)
        return;
    if (PyxaSdkAdaptor::getInstance()->getLoginType() == PyxaSdkAdaptor::LoginTypeVerifyCode) {
        logMessage("UI", 2, "%s, login by captcha!", "HomeWidget::onAccountStatusDidUpdated");
        return;
    }
    switch (status) {
    case kStatusPasswordWillExpire:
        showPasswordWillExpireDialog();
        break;
    case kStatusPasswordResetByAdmin:
        if (CustomProfile::instance()->customType() != QLatin1String("qorn"))
            showPasswordResetByAdminDialog();
        break;
    case kStatusPasswordPolicyChanged:
        showPasswordPolicyChangedDialog();
        break;
    default:
        break;
    }
}

KyDialog *HomeWidget::_passwordNotice(const QString &subTitle, const QString &message, bool resetAnswer)
{
    if (m_passwordDialog)
        return m_passwordDialog;
    auto *dialog = new KyDialog(KyDialog::ContentText, KyDialog::BottomButtons, this);
    dialog->setObjectName(QStringLiteral("home_passwordNotice"));
    dialog->setShowMask(true);
    dialog->hideCloseButton();
    dialog->setSubTitle(subTitle);
    dialog->setMessage(message);
    m_passwordDialog = dialog;
    if (resetAnswer) {
        dialog->addButton(tr("我知道了"), KyDialogButton::Blue);
        connect(dialog, &KyDialog::clickedButton, this, [this, dialog] {
            KyDialog::closeAndDelete(dialog);
            m_passwordDialog = nullptr;
            PyxaSdkAdaptor::getInstance()->logout();
            onLogout();
        });
    }
    return dialog;
}

void HomeWidget::showPasswordWillExpireDialog()
{
    if (KyCache::instance()->getBool(KyCacheKeys::settingNotShowPwdWillExpired(), false))
        return;
    if (m_passwordDialog) {
        m_passwordDialog->showCenter(this, false);
        return;
    }
    KyDialog *dialog =
        _passwordNotice(tr("密码即将到期"), tr("管理员提高了密码的安全性，您的密码即将到期，请您尽快修改密码"), false);
    dialog->addButton(tr("修改密码"), KyDialogButton::Blue);
    dialog->addButton(tr("取消"), KyDialogButton::White);
    dialog->addCheckBox(tr("不再提醒"), kPasswordCheckBox);
    // The choice is kept as soon as the box changes, whichever button ends the notice.
    connect(dialog, &KyDialog::sigCheckBoxChange, this, [](KyDialog::CheckBoxType type, bool state) {
        if (type == kPasswordCheckBox)
            KyCache::instance()->set(state, KyCacheKeys::settingNotShowPwdWillExpired());
    });
    connect(dialog, &KyDialog::clickedButton, this, [this, dialog](int sign) {
        KyDialog::closeAndDelete(dialog);
        m_passwordDialog = nullptr;
        if (sign != 0)
            return;
        onSetChange();
        ui->ckbt_set->setChecked(true);
        commonSettingsPage()->showChangePasswordDialog();
    });
    dialog->showCenter(this, false);
}

void HomeWidget::showPasswordResetByAdminDialog()
{
    _passwordNotice(tr("重新登录"), tr("企业管理员重置您的密码，请重新登录"), true)->showCenter(this, false);
}

void HomeWidget::showPasswordPolicyChangedDialog()
{
    _passwordNotice(tr("重新登录"), tr("管理员提高了密码的安全性，重置密码后，才能登录"), true)
        ->showCenter(this, false);
}

// ---------------------------------------------------------------------------------------------------------------------
// Messages and reminders

void HomeWidget::setNoticeUnread(bool unread)
{
    ui->ckbt_notice->setIcon(QLatin1String(unread ? kBellUnread : kBellNormal));
    ui->ckbt_notice->refreshState();
}

void HomeWidget::_bringUp(QWidget *window)
{
    KyFramelessHelper::moveToFrameLessCenter(window, this);
    window->show();
    window->activateWindow();
    window->raise();
}

void HomeWidget::onReceiveNotificationMsg(const QString &jsonStr)
{
    if (KyCloudConfigPresenter::instance()->value(CloudConfigKey::showNotificationBellIcon()) != QLatin1String("true"))
        return;
    logMessage("UI", 2, "%s = %s", "HomeWidget::onReceiveNotificationMsg", jsonStr.toUtf8().constData());
    _makeNoticeWindows();
    if (m_noticeCenter->hasShowType(jsonStr)) {
        if (m_facade) {
            // Dealt with at the meeting's end.
            m_noticeDuringMeeting = true;
            m_lastNotice = jsonStr;
            if (!m_noticeCenter->isVisible())
                return;
        } else if (!m_announcement->isVisible() && !m_noticeCenter->isVisible()) {
            // The announcement pops up once the unread count is known.
            m_unreadRequest = true;
            m_lastNotice = jsonStr;
            PyxaSdkAdaptor::getInstance()->getUnreadNotificationMsgsCount();
        }
    } else if (!m_noticeCenter->isVisible()) {
        setNoticeUnread(true);
        if (m_facade || !isVisible())
            m_unreadNotice = true;
    }
    if (m_noticeCenter->isVisible()) {
        QTimer::singleShot(kNoticeHandOverMs, this, [this, jsonStr] {
            if (m_noticeCenter->isVisible())
                m_noticeCenter->sendMessage(jsonStr);
        });
    }
}

void HomeWidget::_showAnnouncement(const QString &notice, int unreadNum)
{
    _makeNoticeWindows();
    m_announcement->resize(kAnnouncementWidth,
                           m_announcement->messageWindowHeight(notice, unreadNum > 0 ? unreadNum - 1 : 0));
    m_announcement->sendMessage(notice);
}

void HomeWidget::onUnreadNotificationMsgsCountResponse(int unreadNum, const QString &jsonStr)
{
    logMessage("UI", 3, "%s unread:%d", "HomeWidget::onUnreadNotificationMsgsCountResponse", unreadNum);
    if (m_unreadRequest) {
        m_unreadRequest = false;
        const QString notice = m_lastNotice;
        QTimer::singleShot(kNoticeHandOverMs, this,
                           [this, notice, unreadNum] { _showAnnouncement(notice, unreadNum); });
        return;
    }
    if (m_firstUnreadResponse && !jsonStr.isEmpty()) {
        m_firstUnreadResponse = false;
        QTimer::singleShot(kNoticeHandOverMs, this,
                           [this, jsonStr, unreadNum] { _showAnnouncement(jsonStr, unreadNum); });
    }
    setNoticeUnread(unreadNum > 0);
}

void HomeWidget::onAnnouncementWebHeight(int height)
{
    logMessage("UI", 2, "%s show %d", "HomeWidget::onAnnouncementWebHeight", height);
    QTimer::singleShot(kWindowShowDelayMs, this, [this] { _bringUp(announcementWindow()); });
}

void HomeWidget::onOpenNotificationCenter()
{
    _makeNoticeWindows();
    m_announcement->hide();
    if (!m_noticeCenter->isVisible()) {
        setNoticeUnread(false);
        QTimer::singleShot(kWindowShowDelayMs, this, [this] { _bringUp(m_noticeCenter); });
    }
    m_noticeCenter->loadNotice(tr("消息中心"), KyNoticeCenter::NoticeList);
}

void HomeWidget::onNoticeChange()
{
    _makeNoticeWindows();
    setNoticeUnread(false);
    m_noticeCenter->loadNotice(tr("消息中心"), KyNoticeCenter::NoticeList);
    QTimer::singleShot(kWindowShowDelayMs, this, [this] { _bringUp(m_noticeCenter); });
}

void HomeWidget::onNoticeH5Message(const QString &msg)
{
    logMessage("UI", 3, "%s msg:%s", "HomeWidget::onReceiveH5Msg", msg.toUtf8().constData());
    // Each opened message gets a detail window of its own.
    auto *detail = KyNoticeCenter::create(this);
    detail->setObjectName(QStringLiteral("home_noticeDetail"));
    detail->loadNotice(noticeCenter()->hasShowType(msg) ? tr("公告") : tr("消息"), KyNoticeCenter::NoticeDetail);
    const QPointer<KyNoticeCenter> window(detail);
    QTimer::singleShot(kNoticeHandOverMs, this, [window, msg] {
        if (window)
            window->sendMessage(msg);
    });
    _bringUp(detail);
    _closeNoticeDetailOnAction(detail);
}

void HomeWidget::_closeNoticeDetailOnAction(KyNoticeCenter *detail)
{
    const QPointer<KyNoticeCenter> window(detail);
    connect(detail, &KyNoticeCenter::sigCloseAction, this, [this, window] {
        if (!window)
            return;
        window->close();
        QTimer::singleShot(kDetailDeleteDelayMs, this, [window] {
            if (window)
                window->deleteLater();
        });
    });
}

void HomeWidget::_makeNoticeWindows()
{
    if (m_noticeCenter)
        return;
    m_noticeCenter = KyNoticeCenter::create(this);
    m_noticeCenter->setObjectName(QStringLiteral("home_noticeCenter"));
    m_noticeCenter->hideLoadingView();
    m_noticeCenter->hide();
    m_announcement = KyNoticeCenter::create(this);
    m_announcement->setObjectName(QStringLiteral("home_announcement"));
    m_announcement->resize(kAnnouncementWidth, 0);
    m_announcement->loadNotice(tr("公告"), KyNoticeCenter::NoticeAnnouncement);
    m_announcement->hide();
    m_spareNotice = KyNoticeCenter::create(this);
    m_spareNotice->setObjectName(QStringLiteral("home_spareNotice"));
    m_spareNotice->hide();
    connect(m_noticeCenter, &KyNoticeCenter::onReceiveH5Msg, this, &HomeWidget::onNoticeH5Message);
    connect(m_announcement, &KyNoticeCenter::onReceiveH5Msg, this, &HomeWidget::onNoticeH5Message);
    for (KyNoticeCenter *window : {m_noticeCenter, m_announcement, m_spareNotice})
        connect(window, &KyNoticeCenter::sigCloseAction, window, &QWidget::hide);
}

void HomeWidget::onScheduleEvent(PyxaSdkAdaptor::KyScheduleEvent event, bool live)
{
    logMessage("UI", 2, "%s event:%d live:%d", "HomeWidget::onScheduleEvent", int(event), int(live));
    if (live) {
        m_liveDotHidden = false;
        KyCache::instance()->set(QStringLiteral("0"), liveDotKey());
        placeDot(ui->live_L, ui->ckbt_conf_live);
        ui->live_L->show();
        return;
    }
    KyCache::instance()->set(true, KyCacheKeys::scheduleMeetingRedPoint());
    ui->schedule_L->show();
    placeDot(ui->schedule_L, ui->ckbt_conf_me);
    m_scheduleDot = true;
    if (int(event) == kScheduleEventCancelled)
        _closeReminder();
}

void HomeWidget::refreshAfterShow()
{
    _refreshName();
    _selectMeetingsPage(ui->confStackedWidget->currentIndex());
    m_joinPage->loadMuteDefaults();
    // The live dot shows while a live event was not looked at ("0"); an absent key hides it.
    m_liveDotHidden = KyCache::instance()->getString(liveDotKey()) != QLatin1String("0");
    placeDot(ui->live_L, ui->ckbt_conf_live);
    ui->live_L->setHidden(m_liveDotHidden);
}

void HomeWidget::onNearExpiredVodNotice(const QString &name, int count, int cleanDays)
{
    logMessage("UI", 2, "%s count:%d days:%d", "HomeWidget::onNearExpiredVodNotice", count, cleanDays);
    QTimer::singleShot(kVodNoticeDelayMs, this,
                       [this, name, count, cleanDays] { showNearExpiredVodNotice(name, count, cleanDays); });
}

void HomeWidget::showNearExpiredVodNotice(const QString &name, int count, int cleanDays)
{
    if (m_leaving)
        return;
    if (!m_vodExpireDialog) {
        auto *dialog = new KyDialog(KyDialog::ContentText, KyDialog::BottomButtons, this);
        dialog->setObjectName(QStringLiteral("home_vodExpireNotice"));
        // The file name is the user's own text: it is shown as it is, never read as markup.
        dialog->setMessageTextFormat(Qt::PlainText);
        dialog->setSubTitle(tr("录制文件即将到期提醒"));
        dialog->addButton(tr("我知道了"), KyDialogButton::White);
        dialog->addButton(tr("查看详情"), KyDialogButton::Blue);
        dialog->addCheckBox(tr("本周不再提醒"), kVodCheckBox);
        m_vodExpireDialog = dialog;
        // A new notice is answered afresh.
        m_vodNotThisWeek = false;
        m_vodViewDetails = false;
        m_vodIgnore = false;
        connect(dialog, &KyDialog::sigCheckBoxChange, this, [this](KyDialog::CheckBoxType type, bool state) {
            if (type != kVodCheckBox)
                return;
            qDebug() << "near expire notice, not this week:" << state;
            m_vodNotThisWeek = state;
        });
        connect(dialog, &KyDialog::clickedButton, this, [this, dialog](int sign) {
            KyDialog::closeAndDelete(dialog);
            m_vodExpireDialog = nullptr;
            qDebug() << "near expire notice, button:" << sign;
            if (sign != 0)
                m_vodViewDetails = true;
            else
                m_vodIgnore = true;
            PyxaSdkAdaptor::getInstance()->nearExpireVodNoticeRequest(m_vodIgnore, m_vodNotThisWeek, m_vodViewDetails);
            if (!m_vodViewDetails)
                return;
            ui->ckbt_folder->setChecked(true);
            _selectOuterPage(OuterFolder, false);
            folderPage()->openFolder(true);
        });
        // The close button keeps the notice for the next report.
        connect(dialog, &KyDialog::sigCloseAction, this, [this] {
            PyxaSdkAdaptor::getInstance()->nearExpireVodNoticeRequest(m_vodIgnore, m_vodNotThisWeek, m_vodViewDetails);
        });
    }
    // A notice shown again tells the latest figures.
    m_vodExpireDialog->setMessage(QStringLiteral("“") + name + QStringLiteral("”") + tr("等") + QString::number(count) +
                                  tr("个文件将于") + QString::number(cleanDays) +
                                  tr("天后到期，到期后文件将被删除，若需保留文件请前往下载"));
    m_vodExpireDialog->showCenter(this, false);
}

// ---------------------------------------------------------------------------------------------------------------------
// Upgrade tips and the network strips

void HomeWidget::_armUpgradeTip()
{
    DialogContext *upgrade = DialogContext::instance();
    // One connection for the window's life: every answer is handled once.
    connect(upgrade, &DialogContext::sigNeedTipsVisible, this, &HomeWidget::onShowUpgradTipsView, Qt::UniqueConnection);
    upgrade->checkNeedUpdateTipsAsync();
}

void HomeWidget::onUpgradeVersionCheckResult(bool isNeedUpgrad)
{
    DialogContext *upgrade = DialogContext::instance();
    logMessage("UI", 2, "Upgrade: %s needUpgrade:%d isForceUpgrade:%d", "HomeWidget::onUpgradeVersionCheckResult",
               int(isNeedUpgrad), int(upgrade->isForceUpgrade));
    // A forced upgrade brings its own dialog; the window stays covered.
    if (isNeedUpgrad && upgrade->isForceUpgrade)
        m_cover->show();
    if (upgrade->isForceUpgrade || !isNeedUpgrad)
        return;
    upgrade->isDialogDownload = false;
    m_needUpgrade = true;
    m_internalUpgrade = upgrade->isEnableInternalAppUpgrade();
    _armUpgradeTip();
}

void HomeWidget::onShowUpgradTipsView(bool bShow)
{
    logMessage("UI", 2, "%s show:%d", "HomeWidget::onShowUpgradTipsView", int(bShow));
    showHideWarning(bShow);
    // No tip: the new version downloads in the background.
    if (!bShow && m_internalUpgrade)
        DialogContext::instance()->beginDownloadAction(m_needUpgrade, true);
}

void HomeWidget::onDownloadState(int state)
{
    if (state != kDownloadStateTip || !DialogContext::instance()->needUpdateAppTipsVisible())
        return;
    logMessage("UI", 2, "%s show warning 1", "HomeWidget::onDownloadState");
    showHideWarning(true);
}

void HomeWidget::onLoadUpgradeState(bool close)
{
    if (close) {
        m_internalUpgrade = false;
        _armUpgradeTip();
        return;
    }
    logMessage("UI", 2, "%s show warning !close 0", "HomeWidget::onLoadUpgradeState");
    showHideWarning(false);
}

void HomeWidget::onNetworkStateChanged(bool connected)
{
    logMessage("UI", 2, "%s connected:%d", "HomeWidget::onNetworkStateChanged", int(connected));
    const QString text = connected ? tr("发现新版本，立即更新！") : tr("无法连接服务器，请检查网络设置");
    for (QPushButton *button : {ui->bt_p1_warning, ui->bt_p2_warning, ui->bt_p3_warning, ui->bt_p4_warning}) {
        button->setEnabled(connected);
        button->setText(text);
        button->setStyleSheet(QLatin1String(connected ? kStripTextOnline : kStripTextOffline));
    }
    for (QPushButton *icon : {ui->bt_version_tip1, ui->bt_version_tip2, ui->bt_version_tip3, ui->bt_version_tip4}) {
        icon->setIcon(QIcon(QLatin1String(connected ? kTipIconOnline : kTipIconOffline)));
        icon->setStyleSheet(QLatin1String(kTipIconStyle));
        icon->setCursor(connected ? Qt::PointingHandCursor : Qt::ArrowCursor);
        // The icons lead to the upgrade's details only while the service is reachable; one connection each.
        if (connected)
            connect(icon, &QPushButton::clicked, this, &HomeWidget::showDetailUpgradeDialog, Qt::UniqueConnection);
        else
            disconnect(icon, &QPushButton::clicked, this, &HomeWidget::showDetailUpgradeDialog);
    }
    for (QWidget *strip : {ui->widget_p1_warning, ui->widget_p2_warning, ui->widget_p3_warning, ui->widget_p4_warning})
        strip->setStyleSheet(QLatin1String(connected ? kStripOnline : kStripOffline));
    if (!connected) {
        logMessage("UI", 2, "%s show warning disconnected", "HomeWidget::onNetworkStateChanged");
        showHideWarning(true);
        return;
    }
    // Back online: the strips follow the upgrade tip again, and a meeting that dropped with the line may resume.
    m_internalUpgrade = false;
    _armUpgradeTip();
    QTimer::singleShot(kResumeAfterNetworkMs, this, &HomeWidget::_meetingResume);
}

// ---------------------------------------------------------------------------------------------------------------------
// The first-video guide

void HomeWidget::onRefreshUIFeatures()
{
    if (!isVisible())
        return;
    // With the cloud configuration in charge, its "showGuideCallPage" decides.
    if (KyCloudConfigPresenter::instance()->isPriorityCloudControl())
        return;
    if (!KyCache::instance()->getBool(KyCacheKeys::uiConfig188(), true))
        return;
    m_cover->resize(ui->trueWidget->size());
    presentFirstVideoDialog();
}

void HomeWidget::presentFirstVideoDialog()
{
    // Shown once per user, never during a meeting, never to a user of an older client who had the first call.
    if (!HomeGuideRules::takeFirstVideoTurn(m_facade != nullptr, PyxaSdkAdaptor::getInstance()->userIdText()))
        return;
    m_cover->show();
    if (!m_firstVideoDialog) {
        // A modal dialog of the home window (its WM_TRANSIENT_FOR): window managers keep it above the home window,
        // and the dialog base centres it on the home window at each show, following the home window while the
        // window manager still places it.
        m_firstVideoDialog = new FirstVideoDialog(window());
        m_firstVideoDialog->setObjectName(QStringLiteral("home_firstVideo"));
        connect(m_firstVideoDialog, &FirstVideoDialog::sigCall188, this, &HomeWidget::goCall188);
    }
    m_firstVideoDialog->show();
}

void HomeWidget::goCall188(bool onlyCloseCover)
{
    m_cover->hide();
    if (!onlyCloseCover)
        m_guideCallTimer->start(kGuideCallDelayMs);
    if (m_firstVideoDialog) {
        FirstVideoDialog *guide = m_firstVideoDialog;
        m_firstVideoDialog = nullptr;
        guide->close();
        guide->deleteLater();
    }
}

void HomeWidget::onGuideCallTimer()
{
    m_guideCallTimer->stop();
    onStartMeeting(AppUtils::hiddenServiceNumber());
}
