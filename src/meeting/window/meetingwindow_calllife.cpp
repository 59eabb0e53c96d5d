// The meeting window's side of its call life: the parts of the window MeetingCallLife works with, the window's
// concerns following each step of the call, and the share-join preparation after a connect.
#include "meetingwindow.h"

#include "closemeetingalert.h"
#include "grouphandler.h"
#include "imeetingsharing.h"
#include "kycallstatepage.h"
#include "kymeetingdataprovider.h"
#include "kyvideocontainerwidget.h"
#include "meetingannotation.h"
#include "meetingcalllife.h"
#include "meetingcaptions.h"
#include "meetingclock.h"
#include "meetingcontrol.h"
#include "meetingdevices.h"
#include "meetinghoststate.h"
#include "meetingnotices.h"
#include "meetingplacement.h"
#include "meetingrecording.h"
#include "meetingsettings.h"
#include "meetingtoolbaractions.h"

#include <QTimer>

namespace {
// A share-join meeting opens the share picker this long after it connects.
constexpr int kSharePickerDelayMs = 1000;
} // namespace

MeetingCallLife *MeetingWindow::_makeCallLife()
{
    MeetingCallLife::WindowParts parts;
    static_cast<MeetingWindowParts &>(parts) = _windowParts();
    parts.stateLayout = [this] { return _stateLayout; };
    parts.moreMenu = [this] { return _meetingSettings.data(); };
    parts.shareJoinMode = [this] { return _isShareJoinMode(); };
    return new MeetingCallLife(std::move(parts), this);
}

MeetingWindowParts MeetingWindow::_windowParts()
{
    MeetingWindowParts parts;
    parts.window = this;
    parts.frame = &_frame;
    parts.provider = [this] { return _provider(); };
    parts.controller = [this] { return _controller(); };
    parts.toolBar = [this] { return _toolBarController; };
    parts.noticeBar = [this] { return _notifyWidget.data(); };
    parts.statePage = [this] { return _stateWidget.data(); };
    parts.overlayContainer = [this] { return _overlayContainer; };
    parts.videoContainer = [this] { return _videoContainer.data(); };
    parts.layoutController = [this] { return _layoutController; };
    parts.dialogs = [this] { return _dialogFactory; };
    parts.sharing = _sharing;
    return parts;
}

// The concerns follow the call in the order they are connected here, at the point of the call's handling each step
// is reported at.
void MeetingWindow::_connectCallLife()
{
    MeetingCallLife *life = _callLife;
    connect(life, &MeetingCallLife::callStateReported, _captions, &MeetingCaptions::followCallState);
    connect(life, &MeetingCallLife::passiveLeaveRequested, this, &MeetingWindow::_leaveOnPassiveClose);

    connect(life, &MeetingCallLife::acceptingCall, _control, &MeetingControl::onAcceptingCall);
    connect(life, &MeetingCallLife::callAccepted, _control, &MeetingControl::onCallAccepted);
    connect(life, &MeetingCallLife::callAccepted, _captions, &MeetingCaptions::closeInterpretation);
    connect(life, &MeetingCallLife::callAccepted, _devices, &MeetingDevices::closeFaceOptions);
    connect(life, &MeetingCallLife::callAccepted, _notices, &MeetingNotices::clearInteractiveTools);
    connect(life, &MeetingCallLife::whiteboardEnded, _annotation, &MeetingAnnotation::closeWhiteboardWindow);
    connect(life, &MeetingCallLife::invitationAccepted, _placement, &MeetingPlacement::recoveryMeetingwindowShow);
    connect(life, &MeetingCallLife::invitationAccepted, _hostState, &MeetingHostState::onInvitationAccepted);

    connect(life, &MeetingCallLife::callPopupsClosing, _devices, &MeetingDevices::closeCallPopups);
    connect(life, &MeetingCallLife::callPopupsClosing, _toolBarActions, &MeetingToolBarActions::hideDialPad);
    connect(life, &MeetingCallLife::callPopupsClosing, _hostState, &MeetingHostState::hideInviteLink);
    connect(life, &MeetingCallLife::callPopupsClosing, this, &MeetingWindow::_hideMeetingSettings);
    connect(life, &MeetingCallLife::connectedCallChanged, _notices, &MeetingNotices::clearInteractiveTools);
    connect(life, &MeetingCallLife::connectedCallChanged, _control, &MeetingControl::onConnectedCallChanged);

    connect(life, &MeetingCallLife::callConnected, _captions, &MeetingCaptions::onCallConnected);
    connect(life, &MeetingCallLife::callConnected, _clock, &MeetingClock::restart);
    connect(life, &MeetingCallLife::holdStateReported, _hostState, &MeetingHostState::handleOnholdState);
    connect(life, &MeetingCallLife::noticeBarFollowing, _captions, &MeetingCaptions::refreshSubtitleBar);
    connect(life, &MeetingCallLife::callEstablished, _hostState, &MeetingHostState::onCallEstablished);
    connect(life, &MeetingCallLife::callEstablished, this, &MeetingWindow::_prepareShareJoin);
    connect(life, &MeetingCallLife::callEstablished, _devices, &MeetingDevices::closeAiVideoSetting);
    // The host of this call decides afresh about renaming and listening: nothing carries over from the last one.
    connect(life, &MeetingCallLife::callEstablished, _control, &MeetingControl::onCallConnected);

    connect(life, &MeetingCallLife::callDisconnected, _clock, &MeetingClock::stop);
    connect(life, &MeetingCallLife::disconnectHandled, _control, &MeetingControl::closeRequestDetails);
    connect(life, &MeetingCallLife::finishingWithoutAlert, this, &MeetingWindow::_dropCloseAlert);
}

void MeetingWindow::_hideMeetingSettings()
{
    if (_meetingSettings && _meetingSettings->isVisible())
        _meetingSettings->hide();
}

void MeetingWindow::_dropCloseAlert()
{
    if (_closeAlert)
        _closeAlert->deleteLater();
    _closeAlert = nullptr;
}

// A close from outside the window or its own close button: the leave without the alert, unless the breakout group
// holds the leave.
void MeetingWindow::_leaveOnPassiveClose()
{
    _passiveClose = true;
    _toolBarActions->setHangUpPending(false);
    _recording->closeNotice();
    if (_control->groupHandler() && !_control->groupHandler()->leaveGroupOnClose())
        return;
    _leaveMeeting(false);
}

void MeetingWindow::onMeetingModeChanged()
{
    _callLife->onMeetingModeChanged();
    KyMeetingDataProvider *provided = _provider();
    if (provided && provided->meetingMode() == KyMK::KyMeetingMode_Normal)
        _captions->refreshAICaptionViewAnchor();
}

// A share-join meeting that connected: the notice bar's share button follows the content-sharing state, and unless
// the user waits in the waiting room the share picker opens a moment later (not when the state forbids starting a
// share).
void MeetingWindow::_prepareShareJoin(bool pointToPoint, bool onHold)
{
    Q_UNUSED(pointToPoint)
    if (!_isShareJoinMode())
        return;
    KyMeetingDataProvider *provided = _provider();
    if (_notifyWidget && provided)
        _notifyWidget->setContentShareButtonState(provided->contentStateRef()->flag,
                                                  provided->contentStateRef()->flag2);
    if (onHold)
        return;
    QTimer::singleShot(kSharePickerDelayMs, this, [this] {
        KyMeetingDataProvider *now = _provider();
        if (_callLife->isClosing() || (now && now->contentStateRef()->flag && now->contentStateRef()->flag2))
            return;
        _sharing->showShareWidget();
    });
}
