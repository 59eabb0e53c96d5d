/*
 * Swaps a running call for the meeting a launch event names, once the user agrees. onLaunchEvent
 * filters and copies the event and shows the leave alert; the answer arrives in a callback, and
 * only Leave leads on to _joinLaunchedMeeting. That method stores the launch settings, drops the
 * old call, resets the window's widgets and places the new call last.
 */
#include "meetinglaunchjoin.h"

#include "closemeetingalert.h"
#include "imeetingcontroller.h"
#include "kyawakeevent.h"
#include "kycallstatepage.h"
#include "kylayoutcontroller.h"
#include "kymakecallinfo.h"
#include "kymeetingdataprovider.h"
#include "kyvideocontainerwidget.h"
#include "meetingnotifywidget.h"
#include "pyxasdkadaptor.h"

#include <QPointer>

#include <memory>

MeetingLaunchJoin::MeetingLaunchJoin(const Window &window, QObject *parent) : QObject(parent), _window(window) {}

void MeetingLaunchJoin::onLaunchEvent(QEvent *event)
{
    // The cast gives null for a null event as well as for another event type, so one test covers
    // both.
    const auto *awake = dynamic_cast<const KyAwakeEvent *>(event);
    if (!awake || !awake->hasNumber())
        return;
    if (awake->awakeType() != KyAwakeEvent::KindJoinMeeting && awake->awakeType() != KyAwakeEvent::KindWxWorkLocal)
        return;
    // The posted event goes when this handler returns; the alert's answer comes later.
    std::shared_ptr<KyAwakeEvent> launch(static_cast<KyAwakeEvent *>(awake->clone()));
    CloseMeetingAlert *alert = _window.remakeLeaveAlert();
    if (!alert)
        return;
    // The answer may come after this object is destroyed; the guarded pointer is null by then and
    // the callback does nothing.
    QPointer<MeetingLaunchJoin> self(this);
    alert->showWithType(CloseMeetingAlertType_JoinOther, [self, launch](CloseMeetingAlertClickedType answer) {
        if (self && answer == CloseMeetingAlertClickedType_Leave)
            self->_joinLaunchedMeeting(*launch);
    });
}

void MeetingLaunchJoin::_joinLaunchedMeeting(const KyAwakeEvent &event)
{
    IMeetingController *controller = _window.controller();
    // Without a controller or provider the method returns before dropCall, so the running call
    // stays up.
    KyMeetingDataProvider *provided = controller ? controller->dataProvider() : nullptr;
    if (!provided)
        return;
    // Changes a copy of the current configuration, so the fields not set here keep their values.
    KyMeetingConfig config = provided->meetingConfig();
    config.schemeTopic = event.topic();
    config.quitWhenCallFinish = event.quitWhenCallFinish();
    controller->setMeetingConfig(config);

    PyxaSdkAdaptor *sdk = PyxaSdkAdaptor::getInstance();
    sdk->stopCamera(1);
    sdk->dropCall();
    // The old call's disconnect reports the acceptance instead of finishing the meeting.
    emit callDroppedForLaunch();

    const bool contentOnly = event.contentOnlyMode();
    controller->setMeetingMode(contentOnly ? KyMK::KyMeetingMode_ShareJoinMeeting : KyMK::KyMeetingMode_Normal);
    if (KyVideoContainerWidget *video = _window.videoContainer())
        video->setLayoutMode(KyLayoutController::kModeNoLayout, false);
    if (MeetingNotifyWidget *notices = _window.noticeBar()) {
        notices->clearNotices();
        if (!contentOnly)
            notices->setContentShareHidden(true);
    }
    if (KyCallStatePage *page = _window.callStatePage())
        page->setState(KyCallStatePage::Outgoing);
    controller->makeCall(provided->newMakeCallInfo(&event));
}
