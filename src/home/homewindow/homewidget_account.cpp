// The home window's account events (sign-out, kick-out), its messages and reminders, and its upgrade, network and
// first-video notices. Only signing out, being kicked out and the message centre work yet; the other slots are here
// so that the window's connections are complete, and their behaviour comes later.

#include "homewidget.h"

#include "homeleftmenuitembutton.h"
#include "loginwindow.h"
#include "logmessage.h"
#include "noticecenterweb.h"
#include "ui_homewidget.h"

#include <QTimer>

namespace {
// Kick-out reason that also starts the notice at once (the account signed in elsewhere).
constexpr int kKickoutSignedInElsewhere = 4022;
// The message centre comes up once its page had a moment to start loading.
constexpr int kNoticeShowDelayMs = 100;
} // namespace

void HomeWidget::onLogout()
{
    // The general settings page has signed the account out of the SDK already.
    if (m_leaving)
        return;
    m_leaving = true;
    logMessage("UI", 2, "%s", "HomeWidget::onLogout");
    auto *login = new LoginWindow(1, nullptr);
    login->show();
    hide();
    deleteLater();
}

void HomeWidget::onkicKout(PyxaSdkAdaptor::KyKickOutReason code)
{
    if (m_leaving)
        return;
    m_leaving = true;
    const int reason = static_cast<int>(code);
    logMessage("UI", 2, "%s code:%d", "HomeWidget::onkicKout", reason);
    auto *login = new LoginWindow(2, nullptr);
    login->setKickoutReason(reason);
    login->show();
    if (reason == kKickoutSignedInElsewhere)
        login->startKickoutNotice();
    hide();
    deleteLater();
}

void HomeWidget::onAccountStatusDidUpdated(const PyxaSdkAdaptor::KyClientConfigResult &accountStatus)
{
    Q_UNUSED(accountStatus)
}

void HomeWidget::onKeepAliveTimeOut()
{
    logMessage("UI", 2, "%s", "HomeWidget::onKeepAliveTimeOut");
}

void HomeWidget::kickOutToLogin()
{
    if (!m_kickOutPending)
        return;
    m_kickOutPending = false;
}

void HomeWidget::onUserFullInfoError()
{
    logMessage("UI", 2, "%s", "HomeWidget::onUserFullInfoError");
}

void HomeWidget::onScheduleEvent(PyxaSdkAdaptor::KyScheduleEvent event, bool live)
{
    Q_UNUSED(event)
    Q_UNUSED(live)
}

void HomeWidget::onNearExpiredVodNotice(const QString &name, int count, int cleanDays)
{
    logMessage("UI", 2, "%s count:%d days:%d", "HomeWidget::onNearExpiredVodNotice", count, cleanDays);
    Q_UNUSED(name)
}

void HomeWidget::onUnreadNotificationMsgsCountResponse(int unreadNum, const QString &jsonStr)
{
    Q_UNUSED(jsonStr)
    m_firstUnreadResponse = false;
    logMessage("UI", 3, "%s unread:%d", "HomeWidget::onUnreadNotificationMsgsCountResponse", unreadNum);
}

void HomeWidget::onReceiveNotificationMsg(const QString &jsonStr)
{
    Q_UNUSED(jsonStr)
}

void HomeWidget::onAnnouncementWebHeight(int height)
{
    Q_UNUSED(height)
}

void HomeWidget::onOpenNotificationCenter()
{
    onNoticeChange();
}

void HomeWidget::onNoticeChange()
{
    m_noticeCenter->loadNotice(tr("消息中心"), NoticeCenterWeb::NoticeList);
    QTimer::singleShot(kNoticeShowDelayMs, m_noticeCenter, [notice = m_noticeCenter] {
        notice->show();
        notice->raise();
        notice->activateWindow();
    });
}

void HomeWidget::onNoticeH5Message(const QString &msg)
{
    logMessage("UI", 3, "%s msg:%s", "HomeWidget::onReceiveH5Msg", msg.toUtf8().constData());
}

void HomeWidget::onNetworkStateChanged(bool connected)
{
    logMessage("UI", 2, "%s connected:%d", "HomeWidget::onNetworkStateChanged", int(connected));
}

void HomeWidget::onUpgradeVersionCheckResult(bool isNeedUpgrad)
{
    Q_UNUSED(isNeedUpgrad)
}

void HomeWidget::onDownloadState(int state)
{
    Q_UNUSED(state)
}

void HomeWidget::onLoadUpgradeState(bool close)
{
    Q_UNUSED(close)
}

void HomeWidget::onShowUpgradTipsView(bool bShow)
{
    Q_UNUSED(bShow)
}

void HomeWidget::goCall188(bool onlyCloseCover)
{
    Q_UNUSED(onlyCloseCover)
}

void HomeWidget::onRefreshUIFeatures() {}

void HomeWidget::onGuideCallTimer() {}

void HomeWidget::presentFirstVideoDialog() {}
