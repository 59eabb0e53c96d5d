// The meeting window's connections to its call-state page, which is a browser page. They are compiled with the
// browser's classes.
#include "meetingwindow.h"

#include "imeetingcontroller.h"
#include "meetingcalllife.h"
#include "meetinghoststate.h"
#include "meetingstatewidget.h"

void MeetingWindow::_connectStateWidgetSignals()
{
    connect(_stateWidget, &MeetingStateWidget::sigLeaveMeeting, _hostState,
            &MeetingHostState::onLeaveMeetingFromWaitingRoom);
    connect(_stateWidget, &MeetingStateWidget::sigPasswordConfirm, _callLife, &MeetingCallLife::redialWithPassword);
    connect(_stateWidget, &MeetingStateWidget::sigInviateRefuse, this, [this] {
        if (IMeetingController *controller = _controller())
            controller->rejectCall();
    });
    connect(_stateWidget, &MeetingStateWidget::sigOutgoingHangup, _callLife, &MeetingCallLife::hangUpOutgoingCall);
}
