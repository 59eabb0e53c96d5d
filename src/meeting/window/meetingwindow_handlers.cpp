// How the meeting window is left: its close button, the controller's close, the leave alert and ending the meeting
// for all; and the window's own close and paint events.
#include "imeetingsharing.h"
#include "meetingannotation.h"
#include "meetingwindow.h"

#include "baselabel.h"
#include "closelater.h"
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
#include "kymeetingdataprovider.h"
#include "kytoolbarcontroller.h"
#include "kyvideocontainerwidget.h"
#include "logmessage.h"
#include "meetingcalllife.h"
#include "meetingcontrol.h"
#include "meetinghoststate.h"
#include "meetingrecording.h"
#include "meetingsharebar.h"
#include "meetingtoolbaractions.h"
#include "meetingwindowui.h"
#include "recordfinishnotice.h"
#include "recordview.h"
#include "whiteboard.h"

#include <QDateTime>
#include <QDesktopServices>
#include <QLabel>
#include <QScreen>
#include <QUrl>

namespace {
// The leave alert needs more room for its English texts.
constexpr int kCloseAlertHeightEnglish = 188;
} // namespace

// The close button: ask whether to leave (or end the meeting for all), then leave.
void MeetingWindow::onCloseAction()
{
    _passiveClose = true;
    _toolBarActions->setHangUpPending(false);
    closeAndDeleteLater(_hostState->inviteLink());
    closeAndDeleteLater(_recording->recordNotice());
    if (_control->groupHandler() && !_control->groupHandler()->leaveGroupOnClose())
        return;
    _leaveMeeting(true);
}

void MeetingWindow::_handleCloseWindow()
{
    _control->restartHowlingState();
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
            self->_toolBarActions->setHangUpPending(false);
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
    _callLife->setClosing();
    const bool live = _liveSideBarShown();
    // A leave the hang-up button started is a user hang-up, now that it is confirmed.
    KyCache::instance()->set(_toolBarActions->isHangUpPending() ? QStringLiteral("user hangup")
                             : live                             ? QStringLiteral("STATE:200")
                                                                : QStringLiteral("from close dialog"),
                             KyCacheKeys::meetingResumeEndReason());
    _sharing->onCloseShare(0);
    KyMeetingDataProvider *provided = _provider();
    if (provided && provided->contentStateRef()->state == 1) {
        provided->contentStateRef()->state = 0;
        _annotation->closeWhiteboardWindow();
        _sharing->closeShareToolbar("sharetool hide 2");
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
    _callLife->finishMeeting(QStringLiteral("STATE:200"));
}

// The frameless helper paints the window's background; the window draws nothing itself.
void MeetingWindow::paintEvent(QPaintEvent *event)
{
    Q_UNUSED(event)
}

void MeetingWindow::closeEvent(QCloseEvent *event)
{
    _callLife->handlePassiveClose();
    IMManager::getInstance()->reset();
    _sharing->onCloseShareSelectionWidget();
    BaseFramelessWidget::closeEvent(event);
}
