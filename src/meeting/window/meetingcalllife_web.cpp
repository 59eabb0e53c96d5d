// The call life's connection to the call-state page, which is a browser page: compiled with the browser's classes.
#include "meetingcalllife.h"

#include "imeetingcontroller.h"
#include "kymeetingdataprovider.h"
#include "meetingstatewidget.h"

QMetaObject::Connection MeetingCallLife::_connectIncomingAccept()
{
    return connect(_d->stateWidget(), &MeetingStateWidget::sigInviateAccept, this, [this] {
        KyMeetingDataProvider *current = _d->provider();
        IMeetingController *controller = _d->controller();
        if (!current || !controller)
            return;
        const InvitedCallInfo accepted = current->invitedCallInfo();
        controller->acceptCall(accepted.vm, accepted.am);
    });
}
