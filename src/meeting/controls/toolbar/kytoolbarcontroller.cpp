/*
 * Feeds the meeting tool bar: setters, bus events, SDK management updates and cloud switches
 * change the state held here, and the bar reads it back through the button methods. A change that
 * touches one or two buttons ends in _refresh, while one that can show, hide or widen buttons
 * across the row ends in _relayout. State is stored before either call, so answers given during
 * the call already reflect it. Titles, icons, colours and badges are not cached but worked out at
 * each question. Clicks and visibility changes travel the other way, to the delegate.
 */
#include "kytoolbarcontroller.h"

#include "immanager.h"
#include "kycache.h"
#include "kycachekeys.h"
#include "kycloudconfigpresenter.h"
#include "kytoolbar.h"
#include "kytoolbarcontrollerdelegate.h"
#include "pyxasdkadaptor.h"
#include "quickapplication.h"
#include "quickeventnames.h"

#include <QWidget>

namespace {
using Type = KyToolBarButton::KyToolBarButtonType;

// Button ids in row order, using the values of KyToolBarButtonType. The two groups together hold
// each of the twelve ids once, so a new type needs an entry here as well as cases in the switches
// below. The caption menu (11) directly follows the caption button (10).
constexpr int kGroup0Types[] = {1, 2, 12, 3, 4, 5, 6, 10, 11};
constexpr int kGroup1Types[] = {7, 8, 9};
constexpr int kGroup0Count = int(sizeof(kGroup0Types) / sizeof(int));
constexpr int kGroup1Count = int(sizeof(kGroup1Types) / sizeof(int));
constexpr int kMicEnergyPerLevel = 10;

const QString kShowMeetingRecord = QStringLiteral("showMeetingRecord");
const QString kShowLiveRecord = QStringLiteral("showLiveRecord");
const QString kShowShareConfig = QStringLiteral("showShareConfig");
const QString kShowMeetingShare = QStringLiteral("showMeetingShare");
// Despite its name this key governs the invite button, not the share button, and it is consulted
// only under priority cloud control.
const QString kEnableMeetingShare = QStringLiteral("enableMeetingShare");

// Only the exact text "true" counts as on. An empty value, "1" or "True" reads as off, which hides
// the button that depends on the switch.
bool cloudSwitchOn(const QString &key)
{
    return KyCloudConfigPresenter::instance()->value(key) == QLatin1String("true");
}

QString meetingIcon(const char *name)
{
    return QStringLiteral(":/res/meeting/") + QLatin1String(name) + QStringLiteral(".png");
}

QString subtitleIcon(const char *name)
{
    return QStringLiteral(":/res/subtitle/") + QLatin1String(name) + QStringLiteral(".png");
}
} // namespace

// Member defaults are set before the body runs, so the bar can be given this object as its
// delegate right away and still get sensible answers.
KyToolBarController::KyToolBarController(QObject *parent, QWidget *window) : QObject(parent), _window(window)
{
    _toolBar = new KyToolBar(window, this);
    _toolBar->setBackgroundColor(QColor(36, 41, 54, 255));
    _toolBar->setButtonSpacing(20);

    QuickApplication::connectUnsubscribeOnDestroyed(this);
    QuickApplication::subscibeEvent(this, QuickEventNames::sigMeetingSettingsIsHidden, -1);
    QuickApplication::subscibeEvent(this, QuickEventNames::sigRecordingSelectionMenuIsShowed, -1);
    QuickApplication::subscibeEvent(this, QuickEventNames::sigAICaptionMenuVisible, -1);
    QuickApplication::subscibeEvent(this, QuickEventNames::sigIMUnreadCountDidChanged, -1);
    QuickApplication::subscibeEvent(this, QuickEventNames::sigIMPermissionDidChanged, -1);
    connect(PyxaSdkAdaptor::getInstance(), &PyxaSdkAdaptor::sigConfMgmtChanged, this,
            &KyToolBarController::onConfMgmtChanged);
    // These are the same five keys that onCloudConfigChanged compares. Keep the two lists in step
    // when a switch is added.
    KyCloudConfigPresenter::instance()->registerInterface(
        this, {kShowMeetingRecord, kShowLiveRecord, kShowShareConfig, kShowMeetingShare, kEnableMeetingShare});
}

// The bar belongs to the window and goes with it; until then it must not call back into this controller.
KyToolBarController::~KyToolBarController()
{
    KyCloudConfigPresenter::instance()->unregisterInterface(this);
    if (_toolBar)
        _toolBar->setDelegate(nullptr);
}

// Bus notifications arrive as events and go to the on_sig slots through dispatchQuickEvent.
// Whatever it does not take must still reach QObject::event, which handles queued slot calls,
// deferred deletion and timers.
bool KyToolBarController::event(QEvent *event)
{
    return dispatchQuickEvent(this, event) || QObject::event(event);
}

// Both arguments must deduce the same T, so a bool member needs a bool value. The template is
// defined in this source file and can therefore be used only by the methods here. The member is
// written before the refresh so that a question asked by the bar during it sees the new value.
template <typename T> void KyToolBarController::_store(T &member, T value, std::initializer_list<int> buttons)
{
    if (member == value)
        return;
    member = value;
    for (int type : buttons)
        _refresh(type);
}

// The bar can be gone while the controller lives on. The setters then still record their state,
// and only the drawing step is skipped.
void KyToolBarController::_refresh(int type)
{
    if (_toolBar)
        _toolBar->refreshButton(type);
}

void KyToolBarController::_relayout()
{
    if (_toolBar)
        _toolBar->relayout();
}

// The delegate is held as a plain pointer and is not owned. Null is accepted, since each use
// checks for it; a delegate that dies before the controller has to be cleared here first.
void KyToolBarController::setDelegate(KyToolBarControllerDelegate *delegate)
{
    _delegate = delegate;
}

// No comparison with the old value is needed, because refreshMoreBadge decides for itself whether
// anything has to change. Suppressing takes a shown badge off at once.
void KyToolBarController::setMoreBadgeSuppressed(bool suppressed)
{
    _moreBadgeSuppressed = suppressed;
    refreshMoreBadge();
}

// The mode hides six buttons (more, layout, record, camera, microphone and invite), so the row is
// laid out again instead of refreshing single buttons.
void KyToolBarController::setShareJoinMode(bool on)
{
    if (_shareJoinMode == on)
        return;
    _shareJoinMode = on;
    _relayout();
}

// Both flags are compared and stored together so that one call causes at most one layout. The
// conversation flag matters only while the call centre mode is active: (true, false) hides the
// camera and microphone buttons, and (true, true) brings them back unless share join mode hides
// them.
void KyToolBarController::setCallCenterState(bool active, bool conversation)
{
    if (_callCenterMode == active && _callCenterConversation == conversation)
        return;
    _callCenterMode = active;
    _callCenterConversation = conversation;
    _relayout();
}

// Live mode reaches several buttons: it hides hang-up, changes the participants title and selects
// which cloud switch governs recording.
void KyToolBarController::setLiveMode(bool on)
{
    if (_liveMode == on)
        return;
    _liveMode = on;
    _relayout();
}

void KyToolBarController::setMeetingHost(bool host)
{
    _store(_meetingHost, host, {Type::KyToolBarButtonType_Participants, Type::KyToolBarButtonType_HangUp});
}

void KyToolBarController::setHostLeaveMode(bool on)
{
    _store(_hostLeaveMode, on, {Type::KyToolBarButtonType_HangUp});
}

void KyToolBarController::setNonConferenceCall(bool on)
{
    _store(_nonConferenceCall, on, {Type::KyToolBarButtonType_Invite});
}

void KyToolBarController::setInviteRestricted(bool restricted)
{
    _store(_inviteRestricted, restricted, {Type::KyToolBarButtonType_Invite});
}

void KyToolBarController::setParticipantsEnabled(bool enabled)
{
    _store(_participantsEnabled, enabled, {Type::KyToolBarButtonType_Participants});
}

void KyToolBarController::setParticipantCount(int count)
{
    _participantCount = count;
    _refresh(Type::KyToolBarButtonType_Participants);
}

// This number becomes the badge of the participants button, whereas the participant count is part
// of its title.
void KyToolBarController::setWaitingRoomCount(int count)
{
    _store(_waitingRoomCount, count, {Type::KyToolBarButtonType_Participants});
}

void KyToolBarController::setLayoutEnabled(bool enabled)
{
    _store(_layoutEnabled, enabled, {Type::KyToolBarButtonType_Layout});
}

void KyToolBarController::setRecordIdle(bool idle)
{
    _store(_recordIdle, idle, {Type::KyToolBarButtonType_Record});
}

void KyToolBarController::setRecordEnabled(bool enabled)
{
    _store(_recordEnabled, enabled, {Type::KyToolBarButtonType_Record});
}

void KyToolBarController::setRecordHidden(bool hidden)
{
    _store(_recordHidden, hidden, {Type::KyToolBarButtonType_Record});
}

// Closing can change two flags, the closed state and the enabled state. Both are settled before
// the single refresh, so the button is not drawn with a half-updated pair.
void KyToolBarController::setCameraClosed(bool closed)
{
    if (_cameraClosed == closed)
        return;
    _cameraClosed = closed;
    // A closed camera can always be opened again from its button.
    if (closed && !_cameraEnabled)
        _cameraEnabled = true;
    _refresh(Type::KyToolBarButtonType_Camera);
}

void KyToolBarController::setCameraEnabled(bool enabled)
{
    _store(_cameraEnabled, enabled, {Type::KyToolBarButtonType_Camera});
}

// A repeated state is dropped, except 0, the initial value, for which the button has neither title
// nor icon. So 2 followed by 2 refreshes once, while 0 refreshes on every call.
void KyToolBarController::setMicState(int state)
{
    if (state == _micState && _micState != 0)
        return;
    _micState = state;
    _refresh(Type::KyToolBarButtonType_Mic);
}

// Integer division turns the energy into a level, and the button is refreshed only when the level
// moves: 52 and 57 both give 5, and 60 gives 6. The level becomes part of an icon file name in
// buttonIcon, so the range of energies passed in must match the level images in the resources.
void KyToolBarController::setMicEnergy(int energy)
{
    _store(_micLevel, energy / kMicEnergyPerLevel, {Type::KyToolBarButtonType_Mic});
}

// Losing captions also resets the opened state, so they come back closed when they become
// available again. Gaining availability leaves the opened state alone.
void KyToolBarController::setCaptionAvailable(bool available)
{
    _captionAvailable = available;
    if (!available)
        _captionOpened = false;
    _refresh(Type::KyToolBarButtonType_Caption);
    _refresh(Type::KyToolBarButtonType_CaptionMenu);
}

void KyToolBarController::setCaptionEnabled(bool enabled)
{
    _store(_captionEnabled, enabled, {Type::KyToolBarButtonType_Caption, Type::KyToolBarButtonType_CaptionMenu});
}

void KyToolBarController::setCaptionMenuAvailable(bool available)
{
    _captionMenuAvailable = available;
    _refresh(Type::KyToolBarButtonType_CaptionMenu);
}

// The only place that can set the opened state to true. It is cleared either by a second toggle or
// by setCaptionAvailable(false).
void KyToolBarController::toggleCaptionOpened()
{
    _captionOpened = !_captionOpened;
    _refresh(Type::KyToolBarButtonType_Caption);
    _refresh(Type::KyToolBarButtonType_CaptionMenu);
}

void KyToolBarController::onConfMgmtChanged(const PyxaSDK::KyConfMgmtInfo &info)
{
    // Compared before the members are overwritten. The share button is disabled only when both
    // flags are set, so with content disabled and the whiteboard still allowed it stays enabled.
    const bool changed = _contentDisabled != info.disableContent || _whiteboardDisabled != info.disableWhiteboard;
    _contentDisabled = info.disableContent;
    _whiteboardDisabled = info.disableWhiteboard;
    if (changed)
        _refresh(Type::KyToolBarButtonType_Share);
}

void KyToolBarController::on_sigMeetingSettingsIsHidden(bool isHidden)
{
    // Must be stored first, because both calls below read it: an open menu holds the bar up and
    // takes the badge off the button.
    _moreMenuHidden = isHidden;
    applyAlwaysShow();
    refreshMoreBadge();
}

void KyToolBarController::on_sigRecordingSelectionMenuIsShowed(bool isShowed)
{
    _recordingMenuShown = isShowed;
    applyAlwaysShow();
}

void KyToolBarController::on_sigAICaptionMenuVisible(bool isVisible)
{
    _captionMenuShown = isVisible;
    applyAlwaysShow();
}

// The count itself is read from the chat manager.
void KyToolBarController::on_sigIMUnreadCountDidChanged(int)
{
    refreshMoreBadge();
}

// The map is not used; refreshMoreBadge asks the chat manager for the current permission.
void KyToolBarController::on_sigIMPermissionDidChanged(const QVariantMap &)
{
    refreshMoreBadge();
}

// Keeps _moreBadgeShown in line with chat permission, unread count, suppression and the more menu.
// With 5 unread and the menu closed the flag is true; opening the menu makes it false and
// buttonBadgeNumber answers 0; closing it restores the badge. A move from 5 to 6 unread leaves the
// flag as it is and goes straight to the layout.
void KyToolBarController::refreshMoreBadge()
{
    IMManager *chat = IMManager::getInstance();
    if (chat->imPermission() != 0 && chat->unreadCount() != 0 && !_moreBadgeSuppressed) {
        // The open more menu shows the count itself, so the badge sits on the button only while it is closed.
        if (_moreBadgeShown != _moreMenuHidden) {
            _moreBadgeShown = _moreMenuHidden;
            _refresh(Type::KyToolBarButtonType_More);
        }
        // The badge can widen the more button: the whole row is laid out again.
        _relayout();
    } else if (_moreBadgeShown) {
        // Cleared before the refresh so that buttonBadgeNumber already answers 0. The flag starts
        // as true, so the first call with nothing to show also passes here once; later ones do
        // nothing.
        _moreBadgeShown = false;
        _refresh(Type::KyToolBarButtonType_More);
    }
}

void KyToolBarController::onCloudConfigChanged(QMap<QString, QString> changes)
{
    for (auto it = changes.constBegin(); it != changes.constEnd(); ++it) {
        const QString &key = it.key();
        // Both record keys refresh the button whatever the live mode, and isButtonHidden then
        // picks the one that applies. The new values in the map are not used.
        if (key == kShowMeetingRecord || key == kShowLiveRecord)
            _refresh(Type::KyToolBarButtonType_Record);
        else if (key == kShowShareConfig || key == kShowMeetingShare)
            _refresh(Type::KyToolBarButtonType_Share);
        else if (key == kEnableMeetingShare)
            _refresh(Type::KyToolBarButtonType_Invite);
    }
}

// While any of the three menus is open the bar stays up.
void KyToolBarController::applyAlwaysShow()
{
    // The setting counts as on when the cache has no value for it. It is read only when this
    // method runs and nothing in this class watches it, so code that changes the setting has to
    // call this method afterwards. Note that _moreMenuHidden has the opposite sense to the other
    // two menu flags.
    const bool always = KyCache::instance()->getBool(KyCacheKeys::settingAlwaysShowToolbar(), true) ||
                        _recordingMenuShown || !_moreMenuHidden || _captionMenuShown;
    if (_toolBar)
        _toolBar->setAlwaysShow(always ? 1 : 0);
}

// Asked from the window each time. No setter here refreshes the full-screen button when the window
// changes mode, so its title and icon follow only when the bar next asks.
bool KyToolBarController::_isFullScreen() const
{
    return _window && _window->isFullScreen();
}

// Group 0 is the first table; any other group number is treated as group 1, here and in
// buttonType.
int KyToolBarController::buttonCount(int group)
{
    return group == 0 ? kGroup0Count : kGroup1Count;
}

// A position outside the table gives 0, which is no button id. For example, position 2 is invite
// (12) in group 0 and hang-up (9) in group 1.
int KyToolBarController::buttonType(int pos, int group)
{
    if (group == 0)
        return pos >= 0 && pos < kGroup0Count ? kGroup0Types[pos] : 0;
    return pos >= 0 && pos < kGroup1Count ? kGroup1Types[pos] : 0;
}

// Only the type decides; position and group are ignored, as in the other button methods below. The
// caption menu has no case and so gets an empty title.
QString KyToolBarController::buttonTitle(int, int, int type)
{
    switch (type) {
    case Type::KyToolBarButtonType_More:
        return tr("更多");
    case Type::KyToolBarButtonType_FullScreen:
        return _isFullScreen() ? tr("取消全屏") : tr("全屏");
    case Type::KyToolBarButtonType_Participants: {
        // Live mode takes precedence over the host role. The count is appended outside tr, so
        // translations hold only the words: a host with 12 participants sees 主持会议(12).
        const QString title = _liveMode ? tr("主持直播") : _meetingHost ? tr("主持会议") : tr("参会者");
        return title + QStringLiteral("(%1)").arg(_participantCount);
    }
    case Type::KyToolBarButtonType_Share:
        return tr("共享");
    case Type::KyToolBarButtonType_Layout:
        return tr("窗口布局");
    case Type::KyToolBarButtonType_Record:
        return _recordIdle ? tr("开始录制") : tr("停止录制");
    case Type::KyToolBarButtonType_Camera:
        return _cameraClosed ? tr("打开摄像头") : tr("关闭摄像头");
    case Type::KyToolBarButtonType_Mic:
        switch (_micState) {
        case 1:
            return tr("静音");
        case 2:
            return tr("取消静音");
        case 3:
            return tr("举手发言");
        case 4:
            return tr("取消举手");
        default:
            return QString();
        }
    case Type::KyToolBarButtonType_HangUp:
        return _hostLeaveMode ? tr("离开") : tr("挂断");
    case Type::KyToolBarButtonType_Caption:
        return _captionOpened && _captionEnabled ? tr("关闭字幕") : tr("开启字幕");
    case Type::KyToolBarButtonType_Invite:
        return tr("邀请");
    default:
        return QString();
    }
}

QColor KyToolBarController::buttonTextColor(int, int, int)
{
    return Qt::white;
}

QColor KyToolBarController::buttonHoverTextColor(int, int, int type)
{
    // Red marks a closed camera, a muted microphone, opened captions and, in every state, hang-up.
    // Microphone states 3 and 4, which concern raising a hand, keep the blue.
    const bool red = (type == Type::KyToolBarButtonType_Camera && _cameraClosed) ||
                     (type == Type::KyToolBarButtonType_Mic && _micState == 2) ||
                     type == Type::KyToolBarButtonType_HangUp ||
                     (type == Type::KyToolBarButtonType_Caption && _captionOpened);
    return red ? QColor(QStringLiteral("#FF6666")) : QColor(QStringLiteral("#53BBFF"));
}

QColor KyToolBarController::buttonDisabledTextColor(int, int, int)
{
    return Qt::gray;
}

QString KyToolBarController::buttonIcon(int, int, int type)
{
    switch (type) {
    case Type::KyToolBarButtonType_More:
        return meetingIcon("more_normal");
    case Type::KyToolBarButtonType_FullScreen:
        return meetingIcon(_isFullScreen() ? "quit_full_screen_normal" : "full_screen_normal");
    case Type::KyToolBarButtonType_Participants:
        return meetingIcon("meeting_normal");
    case Type::KyToolBarButtonType_Share:
        return meetingIcon("share_normal");
    case Type::KyToolBarButtonType_Layout:
        return meetingIcon("switch_layout_normal");
    case Type::KyToolBarButtonType_Record:
        return meetingIcon(_recordIdle ? "start_record_normal" : "stop_record_normal");
    case Type::KyToolBarButtonType_Camera:
        return meetingIcon(_cameraClosed ? "open_camera_click" : "camera_normal");
    case Type::KyToolBarButtonType_Mic:
        switch (_micState) {
        case 1:
            return QStringLiteral(":/res/meeting/mic_normal_lev%1@3x.png").arg(_micLevel);
        case 2:
            return meetingIcon("open_mic_click");
        case 3:
            return meetingIcon("hands_up_normal");
        case 4:
            return meetingIcon("hands_down_normal");
        default:
            return QString();
        }
    case Type::KyToolBarButtonType_HangUp:
        return meetingIcon("drop_call_normal");
    case Type::KyToolBarButtonType_Caption:
        return subtitleIcon(_captionOpened ? "ic_subtitle_btn_opened" : "ic_subtitle_btn_normal");
    case Type::KyToolBarButtonType_CaptionMenu:
        return subtitleIcon("ic_indicator_normal");
    case Type::KyToolBarButtonType_Invite:
        return meetingIcon("invited");
    default:
        return QString();
    }
}

QString KyToolBarController::buttonHoverIcon(int, int, int type)
{
    switch (type) {
    case Type::KyToolBarButtonType_More:
        return meetingIcon("more_hover");
    case Type::KyToolBarButtonType_FullScreen:
        return meetingIcon(_isFullScreen() ? "quit_full_screen_hover" : "full_screen_hover");
    case Type::KyToolBarButtonType_Participants:
        return meetingIcon("meeting_hover");
    case Type::KyToolBarButtonType_Share:
        return meetingIcon("share_hover");
    case Type::KyToolBarButtonType_Layout:
        return meetingIcon("switch_layout_hover");
    case Type::KyToolBarButtonType_Record:
        return meetingIcon(_recordIdle ? "start_record_hover" : "stop_record_hover");
    case Type::KyToolBarButtonType_Camera:
        return meetingIcon(_cameraClosed ? "open_camera_hover" : "camera_hover");
    case Type::KyToolBarButtonType_Mic:
        switch (_micState) {
        case 1:
            return meetingIcon("mic_hover");
        case 2:
            return meetingIcon("open_mic_click_hover");
        case 3:
            return meetingIcon("hands_up_hover");
        case 4:
            return meetingIcon("hands_down_hover");
        default:
            return QString();
        }
    case Type::KyToolBarButtonType_HangUp:
        return meetingIcon("drop_call_hover");
    case Type::KyToolBarButtonType_Caption:
        return subtitleIcon(_captionOpened ? "ic_subtitle_btn_opened_hover" : "ic_subtitle_btn_hover");
    case Type::KyToolBarButtonType_CaptionMenu:
        return subtitleIcon("ic_indicator_hover");
    case Type::KyToolBarButtonType_Invite:
        return meetingIcon("invited_hover");
    default:
        return QString();
    }
}

// Covers the same seven types that isButtonEnabled can report as disabled. A type that becomes
// disableable needs a case in both, or it gets an empty icon path here.
QString KyToolBarController::buttonDisabledIcon(int, int, int type)
{
    switch (type) {
    case Type::KyToolBarButtonType_Participants:
        return meetingIcon("meeting_disable");
    case Type::KyToolBarButtonType_Share:
        return meetingIcon("share_disable");
    case Type::KyToolBarButtonType_Layout:
        return meetingIcon("switch_layout_disable");
    case Type::KyToolBarButtonType_Record:
        return meetingIcon(_recordIdle ? "start_record_disable" : "stop_record_disable");
    case Type::KyToolBarButtonType_Camera:
        return meetingIcon(_cameraEnabled ? "camera_normal" : "camera_disabled");
    case Type::KyToolBarButtonType_Caption:
        return subtitleIcon("ic_subitlte_disable");
    case Type::KyToolBarButtonType_CaptionMenu:
        return subtitleIcon("ic_indicator_normal");
    default:
        return QString();
    }
}

// Being disabled is separate from being hidden: isButtonHidden does not look at these enable
// flags. Types without a case, such as the microphone and hang-up, stay enabled.
bool KyToolBarController::isButtonEnabled(int, int, int type)
{
    switch (type) {
    case Type::KyToolBarButtonType_Participants:
        return _participantsEnabled;
    case Type::KyToolBarButtonType_Share:
        return !(_contentDisabled && _whiteboardDisabled);
    case Type::KyToolBarButtonType_Layout:
        return _layoutEnabled;
    case Type::KyToolBarButtonType_Record:
        return _recordEnabled;
    case Type::KyToolBarButtonType_Camera:
        return _cameraEnabled;
    case Type::KyToolBarButtonType_Caption:
    case Type::KyToolBarButtonType_CaptionMenu:
        return _captionEnabled;
    default:
        return true;
    }
}

// Combines the window's modes with the cloud switches, which are looked up at each call. A button
// is hidden as soon as one of its conditions holds, so a single setter turning its own flag off
// does not necessarily bring the button back.
bool KyToolBarController::isButtonHidden(int, int, int type)
{
    switch (type) {
    case Type::KyToolBarButtonType_More:
    case Type::KyToolBarButtonType_Layout:
        return _shareJoinMode || _callCenterMode;
    case Type::KyToolBarButtonType_FullScreen:
    case Type::KyToolBarButtonType_Participants:
        return _callCenterMode;
    case Type::KyToolBarButtonType_Share:
        // The second switch counts only while the first is on.
        return _callCenterMode || !cloudSwitchOn(kShowMeetingShare) || !cloudSwitchOn(kShowShareConfig);
    case Type::KyToolBarButtonType_Record:
        // The window sets the record-hidden flag when recording is not to be offered in this meeting.
        return _shareJoinMode || _callCenterMode || _recordHidden ||
               !cloudSwitchOn(_liveMode ? kShowLiveRecord : kShowMeetingRecord);
    // In call centre mode these two appear only during a conversation; share join mode hides them
    // even then.
    case Type::KyToolBarButtonType_Camera:
    case Type::KyToolBarButtonType_Mic:
        return _shareJoinMode || (_callCenterMode && !_callCenterConversation);
    case Type::KyToolBarButtonType_HangUp:
        return _liveMode;
    case Type::KyToolBarButtonType_Caption:
        return !_captionAvailable;
    // The menu belongs to the caption button and disappears with it, whatever its own availability
    // flag says.
    case Type::KyToolBarButtonType_CaptionMenu:
        return !_captionAvailable || !_captionMenuAvailable;
    case Type::KyToolBarButtonType_Invite:
        return _callCenterMode || _isInviteSwitchedOff() || _shareJoinMode || _nonConferenceCall || _inviteRestricted;
    default:
        return false;
    }
}

void KyToolBarController::buttonClicked(int, int, int type)
{
    // The meeting window acts first; the bus event then informs the other subscribers (the more menu among them).
    if (_delegate)
        _delegate->toolBarClickEvent(static_cast<KyToolBarButton::KyToolBarButtonType>(type));
    // Published even when no delegate is set. It passes only the button id, so a subscriber
    // needing more has to look up the state itself.
    QuickApplication::publishEvent(QuickEventNames::sigToolBarClickEvent, Qt::AutoConnection, type);
}

// With priority cloud control the service's switch decides; otherwise the user's cached client configuration.
bool KyToolBarController::_isInviteSwitchedOff() const
{
    KyCloudConfigPresenter *cloud = KyCloudConfigPresenter::instance();
    if (cloud->isPriorityCloudControl())
        return !cloudSwitchOn(kEnableMeetingShare);
    // The result is negated because the cache stores whether inviting is allowed. A missing cached
    // entry defaults to true and leaves the button visible, whereas a missing cloud value reads as
    // off and hides it.
    return !KyCache::instance()->getBool(KyCacheKeys::uiConfigMeeting_Invite(), true);
}

// Zero stands for nothing to show. The unread count is read from the chat manager at the moment of
// asking, while _moreBadgeShown only decides whether it may appear.
int KyToolBarController::buttonBadgeNumber(int, int, int type)
{
    if (type == Type::KyToolBarButtonType_Participants)
        return _waitingRoomCount;
    if (type == Type::KyToolBarButtonType_More)
        return _moreBadgeShown ? IMManager::getInstance()->unreadCount() : 0;
    return 0;
}

// The styles are those of KyToolBarButton::setBadge. With 120 in both places, the more button
// shows "..." and the participants button still shows the number, since its limit is 999.
int KyToolBarController::buttonBadgeStyle(int, int, int type)
{
    if (type == Type::KyToolBarButtonType_More)
        return 1;
    return type == Type::KyToolBarButtonType_Participants ? 2 : 0;
}

void KyToolBarController::toolBarVisibilityChanged(bool visible)
{
    if (_delegate)
        _delegate->toolBarVisible(visible);
}
