// The meeting window's notices: the notice bar's buttons, the dialog factory's answers and the more menu's far-end
// camera record.
#include "meetingnotices.h"

#include "applyrequesetdetaildialog.h"
#include "dialogfactory.h"
#include "imeetingcontroller.h"
#include "kymakecallinfo.h"
#include "kymeetingdataprovider.h"
#include "meetingcontrolmanager.h"
#include "pyxasdkadaptor.h"

#include <QRect>

MeetingNotices::MeetingNotices(Window window, QObject *parent) : QObject(parent), _window(std::move(window)) {}

MeetingNotices::~MeetingNotices()
{
    // The QPointer reads null once the manager has been destroyed elsewhere, so it is not deleted
    // twice here.
    if (_meetingControlManager)
        _meetingControlManager->deleteLater();
}

void MeetingNotices::attachNoticeBar(MeetingNotifyWidget *bar)
{
    _notifyWidget = bar;
    // Until this has run, interactive-tool clicks and clearInteractiveTools() find no manager and
    // do nothing.
    _meetingControlManager = new MeetingControlManager(bar, bar);
    connect(bar, &MeetingNotifyWidget::sigNotifyBtnClicked, this, &MeetingNotices::onNotifyBtnClicked);
}

void MeetingNotices::clearInteractiveTools()
{
    if (_meetingControlManager)
        _meetingControlManager->clear();
}

DialogFactory *MeetingNotices::dialogFactory() const
{
    // Calling an empty std::function throws, so an unset one is answered with null; callers must
    // expect null either way.
    return _window.dialogs ? _window.dialogs() : nullptr;
}

// Notice bar.
void MeetingNotices::onNotifyBtnClicked(MeetingNotifyWidget::NotifyType type)
{
    // The click ends here even when there is no manager. Types without a branch in this method are
    // ignored.
    if (type == MeetingNotifyWidget::NotifyInteractiveTool) {
        if (_meetingControlManager)
            _meetingControlManager->handleNotifyClicked();
        return;
    }
    // "详情" of the speaking-request notice: the host's list of raised hands.
    if (type == MeetingNotifyWidget::NotifySpeakRequest) {
        // The dialog is asked for at each click and may be absent. show() alone would leave an
        // already open but covered dialog where it is, hence raise().
        if (ApplyRequesetDetailDialog *requests = _window.speakingRequests()) {
            requests->show();
            requests->raise();
        }
        return;
    }
    // " 解锁 " of the main-screen-locked notice: back to the layout and page the user locked from.
    if (type == MeetingNotifyWidget::NotifyScreenLocked) {
        emit unlockRequested();
        return;
    }
}

// The more menu's far-end camera.
KyCameraControlTarget MeetingNotices::cameraControlTarget()
{
    KyCameraControlTarget target;
    target.capability = _window.farEndCameraCapability();
    target.callUri = _window.farEndCallUri();
    // With no far-end URI from the window, the target names the call the SDK adaptor reports.
    if (target.callUri.isEmpty())
        target.callUri = PyxaSdkAdaptor::getInstance()->getCallUri();
    target.dialogParent = _notifyWidget;
    target.participantId = _window.farEndParticipantId();
    // Just the size of the geometry is used, so the anchor counts from the window's own top-left
    // corner. A 1280 x 720 window with a bottom bar 60 high gives (1250, 620).
    const QRect bounds = _window.widget->geometry();
    target.anchorX = bounds.width() - 30;
    target.anchorY = bounds.height() - 40 - _window.bottomBarHolder->height();
    return target;
}

// The prompts that end a call (camera required, meeting not started, conflict) end the meeting when dismissed.
void MeetingNotices::dialogClosed(int type)
{
    if (type == DialogFactory::DialogType_CameraRequired || type == DialogFactory::DialogType_MeetingNotStarted ||
        type == DialogFactory::DialogType_MeetingConflict)
        emit finishRequested(QStringLiteral("STATE:200"));
}

void MeetingNotices::dialogButtonClicked(int type, int sign)
{
    switch (type) {
    case DialogFactory::DialogType_CameraRequired:
        // Sign 1 is the answer that goes on with the call; every other sign ends the meeting.
        if (sign == 1) {
            // Join again with the camera on.
            KyMeetingDataProvider *provided = _window.provider();
            IMeetingController *controller = _window.controller();
            // Without a provider or a controller the answer has no effect: no new call is made and
            // no end is reported.
            if (!provided || !controller)
                return;
            KyMakeCallInfo info = provided->newMakeCallInfo();
            // The new record takes its password from the current call's record, so the user is not
            // asked for it again here.
            info.pwd = provided->callInfo().password;
            info.vm = false;
            info.ignoreAV = 1;
            controller->makeCall(info);
        } else {
            emit finishRequested(QStringLiteral("STATE:200"));
        }
        break;
    case DialogFactory::DialogType_HostBroadcastContent:
        if (IMeetingController *controller = _window.controller())
            controller->loadCompereWindow(true);
        break;
    // Whichever button was pressed, these two end the meeting, just as dismissing them does in
    // dialogClosed().
    case DialogFactory::DialogType_MeetingNotStarted:
    case DialogFactory::DialogType_MeetingConflict:
        emit finishRequested(QStringLiteral("STATE:200"));
        break;
    case DialogFactory::DialogType_EchoDetected:
        // The sign is passed on unread; its meaning is left to the receiver of the signal, as with
        // the camera request below.
        emit echoAnswered(sign);
        break;
    case DialogFactory::DialogType_CameraRequest:
        emit cameraRequestAnswered(sign);
        break;
    case DialogFactory::DialogType_CameraPermission:
        if (sign == 1)
            emit cameraPrivacyRequested();
        break;
    default:
        break;
    }
}
