// The meeting window's handlers whose behaviour comes with the features that own them (window states, call state,
// waiting room, meeting control, chat, tool bar, network, sharing, annotation, recording, captions, received
// content). Until a feature is built its handlers log that they were reached and otherwise leave the window as it is.
#include "meetingwindow.h"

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
#include "kymakecallinfo.h"
#include "kymeetingdataprovider.h"
#include "kyshareselectionwidget.h"
#include "kytoolbarcontroller.h"
#include "kyvideocontainerwidget.h"
#include "logmessage.h"
#include "meetingwindowui.h"
#include "recordfinishnotice.h"
#include "recordview.h"

#include <QDateTime>
#include <QLabel>
#include <QScreen>

#define KY_PENDING() _notImplemented(__func__)

namespace {
// The leave alert needs more room for its English texts.
constexpr int kCloseAlertHeightEnglish = 188;
// Ticks of the one-second duration clock between two writes of the resume time.
constexpr int kResumeTimeEveryTicks = 30;
} // namespace

// Closes a popup the window made on demand and deletes it on a later turn.
void MeetingWindow::_closeMember(QWidget *widget)
{
    if (!widget)
        return;
    widget->close();
    widget->deleteLater();
}

// Window states and placement.
void MeetingWindow::hideEvent(QHideEvent *event)
{
    BaseFramelessWidget::hideEvent(event);
}

void MeetingWindow::showEvent(QShowEvent *event)
{
    BaseFramelessWidget::showEvent(event);
}

void MeetingWindow::showNormal()
{
    BaseFramelessWidget::showNormal();
}

void MeetingWindow::showMaximized()
{
    BaseFramelessWidget::showMaximized();
}

void MeetingWindow::onLogicalDotsPerInchChanged() {}

void MeetingWindow::onScreenChanged(const QScreen *screen)
{
    BaseFramelessWidget::onScreenChanged(screen);
}

bool MeetingWindow::onScreenDisplayChanged(bool changed, QRect &nativeRect)
{
    return BaseFramelessWidget::onScreenDisplayChanged(changed, nativeRect);
}

bool MeetingWindow::onDormancyStateChanged(bool sleeping)
{
    BaseFramelessWidget::onDormancyStateChanged(sleeping);
    // Sleep ends the meeting for this user; waking up must not end it a second time.
    if (sleeping && !_isClosing)
        _closeMeeting(false);
    return false;
}

void MeetingWindow::onTimerEvent()
{
    ++_durationTicks;
    ++_durationSeconds;
    updateAnnotationCursor();
    KyMeetingDataProvider *provided = _provider();
    const bool waiting = provided && provided->callInfo().participants.inWaitingRoom;
    _ui->tv_meeting_time->setText(waiting ? QString() : durationText(_durationSeconds));
    // The home window offers a rejoin while the resume time is recent; refresh it now and then, not every second.
    if (_durationTicks % kResumeTimeEveryTicks == 0) {
        const qint64 now = QDateTime::currentSecsSinceEpoch();
        logMessage("UI", 2, "resume: %s now:%d", "MeetingWindow::onTimerEvent", int(now));
        KyCache::instance()->set(now, KyCacheKeys::meetingResumeLastTime());
    }
}

// "mm:ss" below an hour, "hh:mm:ss" from then on (hours grow past two digits).
QString MeetingWindow::durationText(qint64 seconds)
{
    const auto part = [](qint64 value) { return QString::number(value).rightJustified(2, QLatin1Char('0')); };
    const qint64 hours = seconds / 3600;
    const qint64 minutes = seconds % 3600 / 60;
    const qint64 rest = seconds % 60;
    if (hours > 0)
        return QStringLiteral("%1:%2:%3").arg(part(hours), part(minutes), part(rest));
    return QStringLiteral("%1:%2").arg(part(minutes), part(rest));
}

void MeetingWindow::onMaxOrNormal()
{
    if (isMaximized())
        showNormal();
    else
        showMaximized();
}

void MeetingWindow::delayHandleMinimizedProcessing()
{
    KY_PENDING();
}
void MeetingWindow::onGeometryChanged() {}
void MeetingWindow::onDualDisplayChanged()
{
    _reapplyAnnotationOnDisplayChange();
    KY_PENDING();
}
void MeetingWindow::onDualWindowMinimized()
{
    KY_PENDING();
}
void MeetingWindow::onDualWindowClosed()
{
    KY_PENDING();
}

void MeetingWindow::handleMinimized(bool clickAction)
{
    Q_UNUSED(clickAction)
    showMinimized();
}

void MeetingWindow::handleMinimized()
{
    handleMinimized(false);
}

// The close button: ask whether to leave (or end the meeting for all), then leave.
void MeetingWindow::onCloseAction()
{
    _passiveClose = true;
    _closeMember(_inviteLink);
    _closeMember(_recordFinishNotice);
    if (_groupHandler && !_groupHandler->leaveGroupOnClose())
        return;
    _leaveMeeting(true);
}
void MeetingWindow::recoveryMeetingwindowShow()
{
    KY_PENDING();
}

void MeetingWindow::onMeetingWindowSizeStateChanged(MeetingWindowChangedParam &param)
{
    Q_UNUSED(param)
}

void MeetingWindow::handleShortcut()
{
    KY_PENDING();
}

// Call state and call end.
void MeetingWindow::onCallError(int error)
{
    Q_UNUSED(error)
}

QString MeetingWindow::getCallUri()
{
    return QString::fromUtf8(_dtmfTarget.callUri.c_str());
}

void MeetingWindow::onKickOut(PyxaSdkAdaptor::KyKickOutReason code)
{
    Q_UNUSED(code)
    KY_PENDING();
}

void MeetingWindow::onDtmfDialogKeyChanged(QString key)
{
    Q_UNUSED(key)
    KY_PENDING();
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
    _closeMember(_recordFinishNotice);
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
        if (_recordView)
            _recordView->confirmLeaveWhileRecording(false, count, waitingRoom, _notifyWidget, this);
        return;
    }
    if (_closeAlert)
        _closeAlert->deleteLater();
    _closeAlert = new CloseMeetingAlert(_overlayContainer ? static_cast<QWidget *>(_overlayContainer) : this);
    if (BaseLabel::language() == QLatin1String("en_US"))
        _closeAlert->setFixedHeight(kCloseAlertHeightEnglish);
    int type = CloseMeetingAlertType_ExitOnClose;
    // A host with others in the meeting may end it for everybody.
    if (!_passiveClose && _sdkAdaptor->isMeetingHost() && count >= 2)
        type =
            _sdkAdaptor->isMyMeetingRoom(call.number) ? CloseMeetingAlertType_LeaveOrEnd : CloseMeetingAlertType_Leave;
    QPointer<MeetingWindow> self(this);
    _closeAlert->showWithType(type, [self, count, waitingRoom](CloseMeetingAlertClickedType answer) {
        if (!self || !self->_recordView || answer == CloseMeetingAlertClickedType_Cancel)
            return;
        self->_recordView->confirmLeaveWhileRecording(answer == CloseMeetingAlertClickedType_EndForAll, count,
                                                      waitingRoom, self->_notifyWidget, self);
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
    KyCache::instance()->set(QStringLiteral("from close dialog"), KyCacheKeys::meetingResumeEndReason());
    onCloseShare(0);
    _sdkAdaptor->clearLocalPreview();
    _sdkAdaptor->stopCamera(1);
    KyMeetingDataProvider *provided = _provider();
    if (endForAll && provided) {
        const KyMeetingDataProvider::CallInfo call = provided->callInfo();
        _sdkAdaptor->endMeeting(std::string(call.speaking.confMgmtInfo.confMgmtUrl.c_str()),
                                call.number.toUtf8().toStdString());
    } else {
        _sdkAdaptor->dropCall();
    }
    setMouseTracking(false);
    _finishMeeting(QStringLiteral("STATE:200"));
}

void MeetingWindow::onEndConlictMeeting(int code)
{
    Q_UNUSED(code)
    KY_PENDING();
}

void MeetingWindow::onQueryMeetingConlictInfo(PyxaSdkAdaptor::KyMeetingConlictInfo info)
{
    Q_UNUSED(info)
    KY_PENDING();
}

// Waiting room.
void MeetingWindow::onLeaveMeetingFromWaitingRoom()
{
    KY_PENDING();
}
void MeetingWindow::onWaitingRoomNeverPromptBtnClicked()
{
    KY_PENDING();
}
void MeetingWindow::onWaitingRoomCheckBtnClicked()
{
    KY_PENDING();
}
void MeetingWindow::onWaitingRoomCloseBtnClicked() {}

void MeetingWindow::onMeetingModeChanged()
{
    KY_PENDING();
}

// Meeting control.
void MeetingWindow::onHostOrCochairResult(bool isHost, bool state)
{
    Q_UNUSED(isHost)
    Q_UNUSED(state)
    KY_PENDING();
}

void MeetingWindow::onUserInfoByNumber(PyxaSdkAdaptor::KyCallUserInfo info)
{
    Q_UNUSED(info)
    KY_PENDING();
}

void MeetingWindow::onInOutReminder(std::vector<PyxaSdkAdaptor::KyInOutInfo> infos)
{
    Q_UNUSED(infos)
    KY_PENDING();
}

void MeetingWindow::onInformationResult(int callIndex, PyxaSdkAdaptor::KyApplySpeakInfo info)
{
    Q_UNUSED(callIndex)
    Q_UNUSED(info)
    KY_PENDING();
}

void MeetingWindow::onSgUnmuteAction(QVariantMap info)
{
    Q_UNUSED(info)
    KY_PENDING();
}

void MeetingWindow::onMeetingControlMuteResult(PyxaSdkAdaptor::KyBaseResult result)
{
    Q_UNUSED(result)
    KY_PENDING();
}

void MeetingWindow::onMeetingControlNameChangable(QString meetingId, bool isChangable)
{
    Q_UNUSED(meetingId)
    Q_UNUSED(isChangable)
    KY_PENDING();
}

void MeetingWindow::changeLocalUserName(QString name)
{
    Q_UNUSED(name)
    KY_PENDING();
}

void MeetingWindow::onModifyUserNameInMeetingResult(PyxaSdkAdaptor::KyBaseResult result)
{
    Q_UNUSED(result)
    KY_PENDING();
}

void MeetingWindow::onGetMeetingControlConfigResult(int code)
{
    Q_UNUSED(code)
    KY_PENDING();
}

void MeetingWindow::onGetSensitiveWords(QStringList words)
{
    // Looked for among the participants' names when the share selection opens.
    _sensitiveWords = words;
}

void MeetingWindow::onMeetingControlEnableSort(QString meetingId)
{
    Q_UNUSED(meetingId)
    KY_PENDING();
}

void MeetingWindow::onMeetingControlMuteChange(QString operation)
{
    Q_UNUSED(operation)
    KY_PENDING();
}

void MeetingWindow::onSyncMuteStatus(int callIndex, std::vector<PyxaSdkAdaptor::KySyncMuteStatus> infos)
{
    Q_UNUSED(callIndex)
    Q_UNUSED(infos)
    KY_PENDING();
}

void MeetingWindow::meetingControlVideoMuteAction(PyxaSdkAdaptor::KyMeetingControlMuteChangeParam param)
{
    Q_UNUSED(param)
    KY_PENDING();
}

void MeetingWindow::sendApplySpeakingRequest(bool isSpeak)
{
    Q_UNUSED(isSpeak)
}

// Chat permission and bubbles.
void MeetingWindow::on_sigClientConfigResult(PyxaSDK::KyClientConfigResult result)
{
    Q_UNUSED(result)
    KY_PENDING();
}

void MeetingWindow::on_sigIMPermissionResult(bool result)
{
    Q_UNUSED(result)
    KY_PENDING();
}

void MeetingWindow::on_sigIMPermissionDidChanged(QVariantMap userInfo)
{
    Q_UNUSED(userInfo)
    KY_PENDING();
}

void MeetingWindow::on_sigHandleShowIMBubbleView(bool show)
{
    Q_UNUSED(show)
    KY_PENDING();
}

void MeetingWindow::on_sigMeetingInvitedPermission(bool isPermission)
{
    Q_UNUSED(isPermission)
    KY_PENDING();
}

void MeetingWindow::on_sigIMUnreadCountDidChanged(int count)
{
    logMessage("UI", 2, "%s, unread: %d", "MeetingWindow::on_sigIMUnreadCountDidChanged", count);
    KY_PENDING();
}

// Tool bar and devices.
int MeetingWindow::getFeccOri()
{
    return 0;
}

void MeetingWindow::onVideoStateChanged(PyxaSdkAdaptor::KyVideoStatus status)
{
    Q_UNUSED(status)
    KY_PENDING();
}

void MeetingWindow::onRecvPauseFlag(bool paused)
{
    Q_UNUSED(paused)
    KY_PENDING();
}

void MeetingWindow::onDeviceChangedForMeeting(PyxaSdkAdaptor::KyMediaDevType type, PyxaSdkAdaptor::KyMediaDevInfo info,
                                              const PyxaSDK::KyArray<PyxaSdkAdaptor::KyMediaDevInfo> &devices)
{
    Q_UNUSED(type)
    Q_UNUSED(info)
    Q_UNUSED(devices)
    KY_PENDING();
}

void MeetingWindow::updateCameraBtnState(bool enabled)
{
    Q_UNUSED(enabled)
    KY_PENDING();
}

void MeetingWindow::toolBarClickEvent(KyToolBarButton::KyToolBarButtonType type)
{
    logMessage("UI", 2, "%s, button: %d", "MeetingWindow::toolBarClickEvent", static_cast<int>(type));
    if (type == KyToolBarButton::KyToolBarButtonType_Share) {
        shareButtonClicked();
        return;
    }
    KY_PENDING();
}

void MeetingWindow::toolBarVisible(bool visible)
{
    Q_UNUSED(visible)
}

// Notice bar.
void MeetingWindow::onNotifyBtnClicked(MeetingNotifyWidget::NotifyType type)
{
    Q_UNUSED(type)
    KY_PENDING();
}

// Network level and howling.
void MeetingWindow::onNetworkIndicatorLevel(int level)
{
    Q_UNUSED(level)
}

void MeetingWindow::onCloseNetWorkDataShow()
{
    KY_PENDING();
}

void MeetingWindow::onHowlingDetected(bool detected)
{
    Q_UNUSED(detected)
    KY_PENDING();
}

void MeetingWindow::restartHowlingState()
{
    KY_PENDING();
}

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

// Recording and live.
void MeetingWindow::onLiveStateChanged(int callIndex, bool isStart, QString uri, QString callUri)
{
    Q_UNUSED(callIndex)
    Q_UNUSED(isStart)
    Q_UNUSED(uri)
    Q_UNUSED(callUri)
    KY_PENDING();
}

void MeetingWindow::on_sigHandleCloudRecordIdleState(int err, QString reason)
{
    Q_UNUSED(err)
    Q_UNUSED(reason)
    KY_PENDING();
}

void MeetingWindow::on_sigSetCloudRecordState(PyxaSDK::KyCloudRecordState state)
{
    Q_UNUSED(state)
    KY_PENDING();
}

void MeetingWindow::on_sigSetMeetingwindowRecordAction(QString type, bool flag)
{
    // The recording question before leaving was answered: leave (or end for all) now.
    if (type == QLatin1String("realCloseMeeting")) {
        _closeMeeting(flag);
        return;
    }
    KY_PENDING();
}

void MeetingWindow::onSRecordErrorRecvdata(PyxaSdkAdaptor::KyBaseResult result)
{
    Q_UNUSED(result)
    KY_PENDING();
}

RecordLayoutInfo MeetingWindow::recordLayoutInfo()
{
    RecordLayoutInfo info;
    info.layoutRect = rect();
    info.menuParent = this;
    return info;
}

// Captions and interpretation.
void MeetingWindow::onConfCaptionChanged(PyxaSdkAdaptor::KyConfCaption caption)
{
    Q_UNUSED(caption)
    KY_PENDING();
}

void MeetingWindow::onTranslateStateChanged(Translate::TranlationSource source, bool isTranslator)
{
    Q_UNUSED(source)
    Q_UNUSED(isTranslator)
    KY_PENDING();
}

void MeetingWindow::onTranslationConfigResult(bool success)
{
    Q_UNUSED(success)
    KY_PENDING();
}

void MeetingWindow::onCloseTranslationDialog()
{
    KY_PENDING();
}

void MeetingWindow::onConfigTranslationSuccess(int languageid, bool closeOriginal)
{
    Q_UNUSED(languageid)
    Q_UNUSED(closeOriginal)
    KY_PENDING();
}

void MeetingWindow::onTranslatorSureConfig(Translate::TranlationSource source)
{
    Q_UNUSED(source)
    KY_PENDING();
}

void MeetingWindow::_onRefreshAISubtitleView(bool support)
{
    Q_UNUSED(support)
    KY_PENDING();
}

void MeetingWindow::_refreshAICaptionBtnState()
{
    KY_PENDING();
}

void MeetingWindow::_refreshAICaptionViewVisible(bool visible)
{
    Q_UNUSED(visible)
    KY_PENDING();
}

void MeetingWindow::_refreshAICaptionViewAnchor()
{
    KY_PENDING();
}
void MeetingWindow::_refreshAICaptionViewMargins()
{
    KY_PENDING();
}

// What the share toolbar shows of the meeting.
QString MeetingWindow::lockTips()
{
    return QString();
}

QString MeetingWindow::networkText()
{
    return QString();
}

QString MeetingWindow::meetingNumber()
{
    return _ui->tv_meeting_number->text();
}

void MeetingWindow::onRosterChanged(PyxaSdkAdaptor::KyRosterInfo info)
{
    Q_UNUSED(info)
}

// The call-centre page.
void MeetingWindow::onCallCenterPageClosed()
{
    KY_PENDING();
}
void MeetingWindow::onCallCenterWebViewHidden()
{
    KY_PENDING();
}
void MeetingWindow::onCallCenterWebViewShown()
{
    KY_PENDING();
}

// The more menu's far-end camera and the dialog factory's callbacks.
KyCameraControlTarget MeetingWindow::cameraControlTarget()
{
    KyCameraControlTarget target;
    target.dialogParent = this;
    return target;
}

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
    default:
        // The echo prompt, the host's camera request and the camera permission come with their features.
        KY_PENDING();
        break;
    }
}

// Window events.
bool MeetingWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == this && event->type() == static_cast<QEvent::Type>(kLaunchEventType)) {
        KY_PENDING();
        return true;
    }
    return BaseFramelessWidget::eventFilter(watched, event);
}

void MeetingWindow::mousePressEvent(QMouseEvent *event)
{
    BaseFramelessWidget::mousePressEvent(event);
}

void MeetingWindow::mouseDoubleClickEvent(QMouseEvent *event)
{
    BaseFramelessWidget::mouseDoubleClickEvent(event);
    _onVideoAreaDoubleClicked(event);
}

void MeetingWindow::mouseMoveEvent(QMouseEvent *event)
{
    BaseFramelessWidget::mouseMoveEvent(event);
}

// The frameless helper paints the window's background; the window draws nothing itself.
void MeetingWindow::paintEvent(QPaintEvent *event)
{
    Q_UNUSED(event)
}

void MeetingWindow::resizeEvent(QResizeEvent *event)
{
    BaseFramelessWidget::resizeEvent(event);
}

void MeetingWindow::closeEvent(QCloseEvent *event)
{
    handlePassiveClose();
    IMManager::getInstance()->reset();
    onCloseShareSelectionWidget();
    BaseFramelessWidget::closeEvent(event);
}

void MeetingWindow::changeEvent(QEvent *event)
{
    BaseFramelessWidget::changeEvent(event);
}
