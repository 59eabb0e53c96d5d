#include "kymeetingwindowimpl.h"

#include "invitedcallinfo.h"
#include "logmessage.h"

#include <QDir>

namespace {
using namespace KyMeetingCodes;
} // namespace

KyMeetingWindowImpl::KyMeetingWindowImpl(QObject *parent) : KyMeetingWindow(parent) {}

KyMeetingWindowImpl::~KyMeetingWindowImpl() = default;

template <typename Change> void KyMeetingWindowImpl::_changeMeetingConfig(Change change)
{
    KyMeetingConfig config = m_controller.dataProvider()->meetingConfig();
    change(config);
    m_controller.setMeetingConfig(config);
}

template <typename Change> bool KyMeetingWindowImpl::_changeViewConfig(Change change)
{
    KyViewConfig config = m_controller.dataProvider()->viewConfig();
    change(config);
    m_controller.setViewConfig(config);
    return true;
}

void KyMeetingWindowImpl::makeCall(const QString &number, const QString &displayName, const QString &password,
                                   bool videoMute, bool audioMute, const QString &liveId, const QString &scheduleId,
                                   int callMode, int ignoreAV)
{
    KyMakeCallInfo info;
    info.number = number;
    info.name = displayName;
    info.pwd = password;
    info.vm = videoMute;
    info.am = audioMute;
    info.liveId = liveId;
    info.scheduleId = scheduleId;
    info.callMode = callMode;
    info.ignoreAV = ignoreAV;
    m_controller.makeCall(info);
}

void KyMeetingWindowImpl::acceptCall(bool videoMute, bool audioMute)
{
    m_controller.acceptCall(videoMute, audioMute);
}

void KyMeetingWindowImpl::rejectCall()
{
    m_controller.rejectCall();
}

void KyMeetingWindowImpl::setStartScheduledStartTime(const QString &time)
{
    _changeMeetingConfig([&](KyMeetingConfig &config) { config.startScheduledStartTime = time; });
}

void KyMeetingWindowImpl::setMeetingMode(bool shareJoin)
{
    m_controller.setMeetingMode(shareJoin ? KyMK::KyMeetingMode_ShareJoinMeeting : KyMK::KyMeetingMode_Normal);
}

void KyMeetingWindowImpl::setLiveUrl(const QString &url)
{
    _changeMeetingConfig([&](KyMeetingConfig &config) { config.liveUrl = url; });
}

bool KyMeetingWindowImpl::isMeetingFinished()
{
    return m_controller.isMeetingFinished();
}

bool KyMeetingWindowImpl::isCompereVisible()
{
    return m_controller.isCompereVisible();
}

void KyMeetingWindowImpl::setCompereWindow(KyCompereConsole *window)
{
    m_controller.setCompereWindow(window);
}

void KyMeetingWindowImpl::setSchemeTopic(const QString &topic)
{
    if (topic.isEmpty())
        return;
    _changeMeetingConfig([&](KyMeetingConfig &config) { config.schemeTopic = topic; });
}

void KyMeetingWindowImpl::setQuitWhenCallFinish(bool quit)
{
    _changeMeetingConfig([&](KyMeetingConfig &config) { config.quitWhenCallFinish = quit; });
}

void KyMeetingWindowImpl::showWindow()
{
    m_controller.notifyUIEvent(UIEvent::ShowWindow, Filter::Meeting);
}

void KyMeetingWindowImpl::activateWindow()
{
    m_controller.notifyUIEvent(UIEvent::ActivateWindow, Filter::Meeting);
}

void KyMeetingWindowImpl::hideWindow()
{
    m_controller.notifyUIEvent(UIEvent::HideWindow, Filter::Meeting);
}

bool KyMeetingWindowImpl::setWhiteBoardSavePath(const QString &directory)
{
    if (directory.isEmpty() || !QDir(directory).exists()) {
        logMessage("UI", 2, "%s,error path: %s not exists", "KyMeetingWindowImpl::setWhiteBoardSavePath",
                   directory.toUtf8().constData());
        return false;
    }
    _changeMeetingConfig([&](KyMeetingConfig &config) { config.whiteboardSavePath = directory; });
    return true;
}

bool KyMeetingWindowImpl::setInviteVisible(bool visible)
{
    return _changeViewConfig([&](KyViewConfig &config) { config.inviteVisible = visible; });
}

bool KyMeetingWindowImpl::setInviteLink(const QString &link)
{
    _changeMeetingConfig([&](KyMeetingConfig &config) { config.strInviteLink = link; });
    return true;
}

bool KyMeetingWindowImpl::setShowInviteLink(bool show)
{
    return _changeViewConfig([&](KyViewConfig &config) { config.showInviteLink = show; });
}

bool KyMeetingWindowImpl::setRecordBtnVisible(bool visible)
{
    return _changeViewConfig([&](KyViewConfig &config) { config.recordBtnVisible = visible; });
}

bool KyMeetingWindowImpl::setRemoteControlCameraBtnVisible(bool visible)
{
    return _changeViewConfig([&](KyViewConfig &config) { config.remoteControlCameraBtnVisible = visible; });
}

bool KyMeetingWindowImpl::setKeyBoardBtnVisible(bool visible)
{
    return _changeViewConfig([&](KyViewConfig &config) { config.keyBoardBtnVisible = visible; });
}

bool KyMeetingWindowImpl::setMeetingTitle(const QString &title)
{
    _changeMeetingConfig([&](KyMeetingConfig &config) { config.meetingTitle = title; });
    return true;
}

bool KyMeetingWindowImpl::setAiVirtualBGSelfUploadVisible(bool visible)
{
    return _changeViewConfig([&](KyViewConfig &config) { config.aiVirtualBGSelfUploadVisible = visible; });
}

bool KyMeetingWindowImpl::setCameraFlip(bool flip)
{
    _changeMeetingConfig([&](KyMeetingConfig &config) { config.cameraFlip = flip; });
    return true;
}

void KyMeetingWindowImpl::closeWindow(KyMeetingWindowCloseForm form)
{
    m_controller.closeWindow(form);
    deleteLater();
}

void KyMeetingWindowImpl::onMeetingInvited(QString displayName, KyCallInfo callInfo, bool videoMute, bool audioMute)
{
    InvitedCallInfo info;
    info.displayName = displayName;
    info.callInfo = callInfo;
    info.vm = videoMute;
    info.am = audioMute;
    m_controller.onMeetingInvited(info);
}

void KyMeetingWindowImpl::onMeetingFinished(const QString &reason)
{
    emit sigMeetingFinished(reason);
}

void KyMeetingWindowImpl::onSchemeMeetingAccept()
{
    emit sigSchemeMeetingAccept();
}

void KyMeetingWindowImpl::onEndMeetingUploadLog()
{
    emit sigEndMeetingUploadLog();
}

void KyMeetingWindowImpl::onQuitLive()
{
    emit sigQuitLive();
}

void KyMeetingWindowImpl::onCloseLive()
{
    emit sigCloseLive();
}

void KyMeetingWindowImpl::onAcceptedCall()
{
    emit sigAcceptedCall();
}
