// The meeting window's connections to its call-state page, which is a browser page. They are compiled with the
// browser's classes.
#include "meetingwindow.h"

#include "imeetingcontroller.h"
#include "kymeetingdataprovider.h"
#include "meetingstatewidget.h"

void MeetingWindow::_connectStateWidgetSignals()
{
    connect(_stateWidget, &MeetingStateWidget::sigLeaveMeeting, this, &MeetingWindow::onLeaveMeetingFromWaitingRoom);
    connect(_stateWidget, &MeetingStateWidget::sigPasswordConfirm, this, &MeetingWindow::_redialWithPassword);
    connect(_stateWidget, &MeetingStateWidget::sigInviateRefuse, this, [this] {
        if (IMeetingController *controller = _controller())
            controller->rejectCall();
    });
    connect(_stateWidget, &MeetingStateWidget::sigOutgoingHangup, this, &MeetingWindow::_hangUpOutgoingCall);
}

QMetaObject::Connection MeetingWindow::_connectIncomingAccept()
{
    return connect(_stateWidget, &MeetingStateWidget::sigInviateAccept, this, [this] {
        KyMeetingDataProvider *current = _provider();
        IMeetingController *controller = _controller();
        if (!current || !controller)
            return;
        const InvitedCallInfo accepted = current->invitedCallInfo();
        controller->acceptCall(accepted.vm, accepted.am);
    });
}
