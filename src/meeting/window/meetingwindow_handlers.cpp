// The meeting window's handlers whose behaviour comes with the features that own them (window states, call state,
// waiting room, meeting control, chat, tool bar, network, sharing, annotation, recording, captions, received
// content). Until a feature is built its handlers log that they were reached and otherwise leave the window as it is.
#include "meetingwindow.h"

#include "applyrequesetdetaildialog.h"
#include "baselabel.h"
#include "closemeetingalert.h"
#include "dialogfactory.h"
#include "grouphandler.h"
#include "imeetingcontroller.h"
#include "immanager.h"
#include "invitelink.h"
#include "kycache.h"
#include "kycachekeys.h"
#include "kycontainerwidget.h"
#include "kylayoutcontroller.h"
#include "kymakecallinfo.h"
#include "kymeetingdataprovider.h"
#include "kyshareselectionwidget.h"
#include "kytoolbarcontroller.h"
#include "kyvideocontainerwidget.h"
#include "logmessage.h"
#include "meetingcontrolmanager.h"
#include "meetingdevices.h"
#include "meetinglayoutcontrol.h"
#include "meetingrecording.h"
#include "meetingwindowui.h"
#include "recordfinishnotice.h"
#include "recordview.h"
#include "sharetoolbar.h"
#include "whiteboard.h"

#include <QDateTime>
#include <QDesktopServices>
#include <QLabel>
#include <QScreen>
#include <QUrl>

#define KY_PENDING() _notImplemented(__func__)

namespace {
// The leave alert needs more room for its English texts.
constexpr int kCloseAlertHeightEnglish = 188;
} // namespace

// Closes a popup the window made on demand and deletes it on a later turn.
void MeetingWindow::_closeMember(QWidget *widget)
{
    if (!widget)
        return;
    widget->close();
    widget->deleteLater();
}

// The close button: ask whether to leave (or end the meeting for all), then leave.
void MeetingWindow::onCloseAction()
{
    _passiveClose = true;
    _hangUpPending = false;
    _closeMember(_inviteLink);
    _closeMember(_recording->recordNotice());
    if (_groupHandler && !_groupHandler->leaveGroupOnClose())
        return;
    _leaveMeeting(true);
}

// Call state and call end.
void MeetingWindow::onCallError(int error)
{
    Q_UNUSED(error)
}

// The far end the dial pad last sent to, else the call's own.
QString MeetingWindow::getCallUri()
{
    const QString target = QString::fromUtf8(_layoutControl->dtmfTarget().callUri.c_str());
    return target.isEmpty() ? _sdkAdaptor->getCallUri() : target;
}

// A close requested from outside the window (the controller, the window's own close, the dual-screen group).
void MeetingWindow::handlePassiveClose()
{
    KyMeetingDataProvider *provided = _provider();
    const KyMK::KyMeetingWindowCloseFrom from =
        provided ? provided->closeFrom() : KyMK::KyMeetingWindowCloseForm_FromNone;
    logMessage("UI", 2, "Meeting: close from %d", int(from));
    if (from != KyMK::KyMeetingWindowCloseForm_FromNone) {
        if (IMeetingController *controller = _controller())
            controller->closeWindow(KyMK::KyMeetingWindowCloseForm_FromNone);
        return;
    }
    _passiveClose = true;
    _hangUpPending = false;
    _closeMember(_recording->recordNotice());
    if (_groupHandler && !_groupHandler->leaveGroupOnClose())
        return;
    _leaveMeeting(false);
}

void MeetingWindow::_handleCloseWindow()
{
    restartHowlingState();
    KyMeetingDataProvider *provided = _provider();
    logMessage("UI", 2, "%s %d--1", "MeetingWindow::_handleCloseWindow",
               provided ? int(provided->closeFrom()) : int(KyMK::KyMeetingWindowCloseForm_FromNone));
    close();
}

void MeetingWindow::_leaveMeeting(bool showAlert)
{
    KyMeetingDataProvider *provided = _provider();
    if (!provided)
        return;
    const KyMeetingDataProvider::CallInfo call = provided->callInfo();
    const int count = call.participants.participantCount;
    const bool waitingRoom = call.participants.inWaitingRoom;
    if (!showAlert) {
        if (RecordView *view = _recording->recordView())
            view->confirmLeaveWhileRecording(false, count, waitingRoom, _notifyWidget, this);
        return;
    }
    if (_closeAlert)
        _closeAlert->deleteLater();
    _closeAlert = new CloseMeetingAlert(_overlayContainer ? static_cast<QWidget *>(_overlayContainer) : this);
    if (BaseLabel::language() == QLatin1String("en_US"))
        _closeAlert->setFixedHeight(kCloseAlertHeightEnglish);
    int type = CloseMeetingAlertType_ExitOnClose;
    // A host with others in the meeting may end it for everybody; a co-host may only leave.
    if (!_passiveClose && provided->hasHostRights(false) && count >= 2)
        type =
            _sdkAdaptor->isMyMeetingRoom(call.number) ? CloseMeetingAlertType_LeaveOrEnd : CloseMeetingAlertType_Leave;
    QPointer<MeetingWindow> self(this);
    _closeAlert->showWithType(type, [self, count, waitingRoom](CloseMeetingAlertClickedType answer) {
        if (self && answer == CloseMeetingAlertClickedType_Cancel)
            self->_hangUpPending = false;
        if (!self || !self->_recording->recordView() || answer == CloseMeetingAlertClickedType_Cancel)
            return;
        self->_recording->recordView()->confirmLeaveWhileRecording(answer == CloseMeetingAlertClickedType_EndForAll,
                                                                   count, waitingRoom, self->_notifyWidget, self);
    });
}

// Leaves (or ends for all) the meeting: stops what runs, drops the call and finishes with a normal hang-up.
void MeetingWindow::_closeMeeting(bool endForAll)
{
    _sdkAdaptor->stopPlayWavfile();
    logMessage("UI", 2, "%s", "MeetingWindow::stopPlayAudioRing");
    _sdkAdaptor->rejectCall();
    if (_videoContainer)
        _videoContainer->clearItems();
    disconnect(_sdkAdaptor, &PyxaSdkAdaptor::sigVideoFrameReady, this, nullptr);
    _isClosing = true;
    const bool live = _liveSideBarShown();
    // A leave the hang-up button started is a user hang-up, now that it is confirmed.
    KyCache::instance()->set(_hangUpPending ? QStringLiteral("user hangup")
                             : live         ? QStringLiteral("STATE:200")
                                            : QStringLiteral("from close dialog"),
                             KyCacheKeys::meetingResumeEndReason());
    onCloseShare(0);
    KyMeetingDataProvider *provided = _provider();
    if (provided && provided->contentStateRef()->state == 1) {
        provided->contentStateRef()->state = 0;
        _closeMember(_whiteboard);
        _whiteboard = nullptr;
        if (_shareToolbar) {
            logMessage("UI", 2, "sharetool hide 2");
            _closeMember(_shareToolbar);
            _shareToolbar = nullptr;
        }
    }
    _sdkAdaptor->clearLocalPreview();
    _sdkAdaptor->stopCamera(1);
    if (endForAll && provided) {
        const KyMeetingDataProvider::CallInfo call = provided->callInfo();
        _sdkAdaptor->endMeeting(std::string(call.speaking.confMgmtInfo.confMgmtUrl.c_str()),
                                call.number.toUtf8().toStdString());
    } else {
        _sdkAdaptor->dropCall();
    }
    setMouseTracking(false);
    if (live)
        if (IMeetingController *controller = _controller())
            controller->emitCloseLive();
    _finishMeeting(QStringLiteral("STATE:200"));
}

// Meeting control.

void MeetingWindow::sendApplySpeakingRequest(bool isSpeak)
{
    Q_UNUSED(isSpeak)
}

// Chat permission and bubbles.

// Notice bar.
void MeetingWindow::onNotifyBtnClicked(MeetingNotifyWidget::NotifyType type)
{
    if (type == MeetingNotifyWidget::NotifyInteractiveTool) {
        if (_meetingControlManager)
            _meetingControlManager->handleNotifyClicked();
        return;
    }
    // "详情" of the speaking-request notice: the host's list of raised hands.
    if (type == MeetingNotifyWidget::NotifySpeakRequest) {
        if (_applyRequestDetailDialog) {
            _applyRequestDetailDialog->show();
            _applyRequestDetailDialog->raise();
        }
        return;
    }
    // " 解锁 " of the main-screen-locked notice: back to the layout and page the user locked from.
    if (type == MeetingNotifyWidget::NotifyScreenLocked) {
        if (_layoutController)
            _layoutController->leaveLockedMode(KyLayoutController::kModeNoLayout, true);
        return;
    }
}

// Network level and howling.

// Sharing.

// The shell reported a top-level window created or destroyed while the share selection is open: its window list
// is rebuilt, except while the media-file picker (a modal dialog of our own) is open.
void MeetingWindow::onSystemWidgetChanged()
{
    if (_mediaFilePickerOpen || !_shareSelectionWidget)
        return;
    _shareSelectionWidget->reloadSources();
    _shareSelectionWidget->updatePage();
}

// Annotation and whiteboard.

// Share tool bar and received-content controls.

QString MeetingWindow::lockTips()
{
    return _getLockTips();
}

QString MeetingWindow::meetingNumber()
{
    return _ui->tv_meeting_number->text();
}

void MeetingWindow::onRosterChanged(PyxaSdkAdaptor::KyRosterInfo info)
{
    Q_UNUSED(info)
}

// The more menu's far-end camera and the dialog factory's callbacks.

// The prompts that end a call (camera required, meeting not started, conflict) end the meeting when dismissed.
void MeetingWindow::dialogClosed(int type)
{
    if (type == DialogFactory::DialogType_CameraRequired || type == DialogFactory::DialogType_MeetingNotStarted ||
        type == DialogFactory::DialogType_MeetingConflict)
        _finishMeeting(QStringLiteral("STATE:200"));
}

void MeetingWindow::dialogButtonClicked(int type, int sign)
{
    switch (type) {
    case DialogFactory::DialogType_CameraRequired:
        if (sign == 1) {
            // Join again with the camera on.
            KyMeetingDataProvider *provided = _provider();
            IMeetingController *controller = _controller();
            if (!provided || !controller)
                return;
            KyMakeCallInfo info = provided->newMakeCallInfo();
            info.pwd = provided->callInfo().password;
            info.vm = false;
            info.ignoreAV = 1;
            controller->makeCall(info);
        } else {
            _finishMeeting(QStringLiteral("STATE:200"));
        }
        break;
    case DialogFactory::DialogType_HostBroadcastContent:
        if (IMeetingController *controller = _controller())
            controller->loadCompereWindow(true);
        break;
    case DialogFactory::DialogType_MeetingNotStarted:
    case DialogFactory::DialogType_MeetingConflict:
        _finishMeeting(QStringLiteral("STATE:200"));
        break;
    case DialogFactory::DialogType_EchoDetected:
        _onEchoDialogAnswer(sign);
        break;
    case DialogFactory::DialogType_CameraRequest:
        _onCameraRequestAnswer(sign);
        break;
    case DialogFactory::DialogType_CameraPermission:
        if (sign == 1)
            _devices->openCameraPrivacy();
        break;
    default:
        break;
    }
}

// The frameless helper paints the window's background; the window draws nothing itself.
void MeetingWindow::paintEvent(QPaintEvent *event)
{
    Q_UNUSED(event)
}

void MeetingWindow::closeEvent(QCloseEvent *event)
{
    handlePassiveClose();
    IMManager::getInstance()->reset();
    onCloseShareSelectionWidget();
    BaseFramelessWidget::closeEvent(event);
}
