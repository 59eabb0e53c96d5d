// The meeting window's side of its host state: the parts of the window MeetingHostState works with, and the window's
// concerns following what it reports (the meeting configuration, the waiting room, the focus source, the join tone).
#include "meetingwindow.h"

#include "grouphandler.h"
#include "imeetingsharing.h"
#include "kycallstatepage.h"
#include "kycontainerwidget.h"
#include "kyvideocontainerwidget.h"
#include "meetingannotation.h"
#include "meetingcalllife.h"
#include "meetingcaptions.h"
#include "meetingcontrol.h"
#include "meetingdevices.h"
#include "meetinghoststate.h"
#include "meetingplacement.h"
#include "meetingrecording.h"
#include "meetingtoolbaractions.h"

MeetingHostState *MeetingWindow::_makeHostState()
{
    MeetingHostState::WindowParts parts;
    static_cast<MeetingWindowParts &>(parts) = _windowParts();
    parts.group = [this] { return _control ? _control->groupHandler() : nullptr; };
    parts.windowMinimised = [this] { return _placement->isMeetingWindowMin(); };
    parts.placeAboveToolBarButton = [this](QWidget *popup, int buttonId) {
        _toolBarActions->placeAboveToolBarButton(popup, buttonId);
    };
    return new MeetingHostState(std::move(parts), this);
}

// The concerns follow the host state in the order they are connected here, at the point each change is reported at.
void MeetingWindow::_connectHostState()
{
    MeetingHostState *host = _hostState;
    connect(host, &MeetingHostState::liveUrlChanged, _recording, &MeetingRecording::enterLiveMode);
    connect(host, &MeetingHostState::whiteboardSavePathChanged, _annotation, &MeetingAnnotation::setWhiteboardSavePath);

    connect(host, &MeetingHostState::heldInWaitingRoom, _control, &MeetingControl::onHeldInWaitingRoom);
    connect(host, &MeetingHostState::waitingRoomShown, _toolBarActions, &MeetingToolBarActions::hideBottomBar);
    connect(host, &MeetingHostState::waitingRoomShown, _control, &MeetingControl::restartHowlingState);
    connect(host, &MeetingHostState::waitingRoomShown, this, &MeetingWindow::_hideMeetingSettings);
    connect(host, &MeetingHostState::waitingRoomShown, _captions, &MeetingCaptions::suspendAiCaptions);
    connect(host, &MeetingHostState::waitingRoomLeft, _captions, &MeetingCaptions::resumeAiCaptions);
    connect(host, &MeetingHostState::holdMediaApplied, _control, &MeetingControl::setMicMute);
    connect(host, &MeetingHostState::holdPopupsClosing, _toolBarActions, &MeetingToolBarActions::closeHoldPopups);
    connect(host, &MeetingHostState::holdPopupsClosing, _control, &MeetingControl::closeMuteRequest);
    connect(host, &MeetingHostState::holdPopupsClosing, _devices, &MeetingDevices::hideFaceOptions);
    connect(host, &MeetingHostState::holdStateApplied, _toolBarActions, &MeetingToolBarActions::applyToolBarShowMode);
    connect(host, &MeetingHostState::leaveRequested, this, &MeetingWindow::_leaveFromWaitingRoom);

    connect(host, &MeetingHostState::sharedContentGone, _annotation, &MeetingAnnotation::onSharedContentGone);
    connect(host, &MeetingHostState::focusSourceChanged, _annotation, &MeetingAnnotation::followFocusSource);
    connect(host, &MeetingHostState::ringRequested, _callLife, &MeetingCallLife::startPlayAudioRing);
    connect(host, &MeetingHostState::ringStopRequested, _callLife, &MeetingCallLife::stopPlayAudioRing);
}

// The waiting-room page's leave button: a breakout group may hold the leave back, its own notice taking over.
void MeetingWindow::_leaveFromWaitingRoom()
{
    _recording->closeNotice();
    if (_control->groupHandler() && !_control->groupHandler()->leaveGroupOnClose())
        return;
    _leaveMeeting(false);
}
