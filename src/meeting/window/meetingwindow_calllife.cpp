// The meeting window's part of a call's life besides its connect and disconnect: ringing, the outgoing page, an
// incoming call (the incoming page before a meeting, the modal InvitedCallingDialog during one), accepting and
// rejecting it, hanging up an outgoing call, dialling again with a password, kick-out, conflicting meetings, DTMF
// digits and the call-centre page.
//
// An invitation during a meeting runs its dialog in a nested event loop (exec): the cancellation (UI event 3) and the
// next invitation arrive inside that loop and close the dialog. Each invitation's dialog carries its own answer
// connections, and the participant-information answer is connected for the latest invitation only, so one
// acceptance calls acceptCall once and no answer reaches a deleted dialog.
#include "meetingwindow.h"

#include "aifacemanager.h"
#include "applyrequesetdetaildialog.h"
#include "apppaths.h"
#include "audiopagedialog.h"
#include "dialogfactory.h"
#include "dtmfdialog.h"
#include "errorcodehelper.h"
#include "faceoptionsdialog.h"
#include "framelayout.h"
#include "imeetingcontroller.h"
#include "immanager.h"
#include "invitedcallingdialog.h"
#include "invitelink.h"
#include "kyavatarcache.h"
#include "kycache.h"
#include "kycachekeys.h"
#include "kycontainerwidget.h"
#include "kylayoutcontroller.h"
#include "kymakecallinfo.h"
#include "kymeetingcodes.h"
#include "kymeetingdataprovider.h"
#include "kymodifynamedialog.h"
#include "kyplaintext.h"
#include "kytoast.h"
#include "kytoastdialog.h"
#include "kytoolbar.h"
#include "kytoolbarcontroller.h"
#include "kyvideocontainerwidget.h"
#include "logmessage.h"
#include "meetingcaptions.h"
#include "meetingcontrolmanager.h"
#include "meetingdevices.h"
#include "meetinglayoutcontrol.h"
#include "meetingnotifywidget.h"
#include "meetingsettings.h"
#include "meetingstatewidget.h"
#include "quickapplication.h"
#include "sharetoolbar.h"
#include "translateadapator.h"
#include "translatepassview.h"
#include "translationdialog.h"
#include "translatordialog.h"
#include "whiteboard.h"

#include <QDir>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QWindow>

namespace {
constexpr int kCalleeNameWidth = 260;
// The whiteboard is the shared content (the content-sharing state).
constexpr int kContentWhiteboard = 1;
// Notices that belong to the call being replaced: speaking requests and the caption notice.
constexpr int kNoticeSpeakingRequest = 16;
constexpr int kNoticeCaption = 2;
// The tool bar's caption button.
constexpr int kCaptionButton = 10;
constexpr int kCallModeNormal = 0;
constexpr int kCallModeContentOnly = 6;
// The camera source of the controller's videoOperation.
constexpr int kCameraSource = 2;
// What the share-closing operation does once the sharing windows are closed.
constexpr int kShareCloseHangUp = 1;
constexpr int kShareCloseKickOut = 2;
// The audio-processing dump keeps this many milliseconds per file.
constexpr uint32_t kAEDumperValue = 500;

QString text(const PyxaSDK::KyString &value)
{
    return QString::fromUtf8(value.c_str());
}

// The participant's own picture, else the default picture of its kind of device.
QString participantPicture(const PyxaSdkAdaptor::KyCallableInfo &info)
{
    const QString avatar = text(info.avatarUrl);
    return avatar.isEmpty() ? defaultAvatarPath(text(info.deviceType)) : avatar;
}

} // namespace

// ---------------------------------------------------------------------------------------------------------------------
// Outgoing and incoming calls

void MeetingWindow::_handleOutgoingCall()
{
    if (_stateWidget)
        _stateWidget->setState(MeetingStateWidget::Outgoing);
    show();
    startPlayAudioRing(AppPaths::ringSoundFile(), true);
}

void MeetingWindow::_showCalleeOnOutgoingPage(const QString &displayName, const QString &avatar, const QString &number)
{
    if (!_stateWidget)
        return;
    if (auto *name = _stateWidget->findChild<QLabel *>(QStringLiteral("tv_outgoing_name"))) {
        const QString callee = displayName.isEmpty() ? number : displayName;
        KyPlainText::set(name,
                         name->fontMetrics().elidedText(tr("正在呼叫") + callee, Qt::ElideRight, kCalleeNameWidth));
    }
    _stateWidget->setOutgoingAvatar(avatar);
}

void MeetingWindow::_handleIncomingCall()
{
    startPlayAudioRing(AppPaths::ringSoundFile(), true);
    KyMeetingDataProvider *provided = _provider();
    if (!provided)
        return;
    const InvitedCallInfo invitation = provided->invitedCallInfo();
    const QString inviter = invitation.decodedName.isEmpty() ? invitation.callerNumber : invitation.decodedName;
    const QByteArray inviterNumber = invitation.callerNumber.toUtf8();
    // Only the latest invitation's picture is wanted.
    disconnect(_participantInfoConnection);

    if (!provided->callInfo().number.isEmpty()) {
        _closeInvitedCallingDialog();
        auto *dialog = new InvitedCallingDialog(nullptr);
        _invitedCallingDialog = dialog;
        dialog->setWindowFlags(dialog->windowFlags() | Qt::WindowStaysOnTopHint | Qt::FramelessWindowHint);
        dialog->setInviterName(inviter);
        QScreen *screen =
            windowHandle() && windowHandle()->screen() ? windowHandle()->screen() : QGuiApplication::primaryScreen();
        if (screen)
            dialog->move(screen->geometry().center() - dialog->rect().center());
        connect(dialog, &InvitedCallingDialog::accepted, this, &MeetingWindow::_acceptInvitationInMeeting);
        connect(dialog, &InvitedCallingDialog::rejected, this, [this] {
            if (IMeetingController *controller = _controller())
                controller->rejectCall();
        });
        _participantInfoConnection = connect(_sdkAdaptor, &PyxaSdkAdaptor::sigGetParticipantInfo, dialog,
                                             [dialog](const PyxaSdkAdaptor::KyCallableInfo &info) {
                                                 dialog->setInviterAvatar(participantPicture(info));
                                             });
        _sdkAdaptor->queryParticipantInfo(inviterNumber.constData());
        dialog->exec();
        return;
    }

    if (!_stateWidget)
        return;
    _stateWidget->setState(MeetingStateWidget::Incoming);
    // The video area's native surfaces would cover the page: it floats in the overlay window until the call connects.
    if (_overlayContainer && KyContainerWidget::containerOf(_stateWidget) != _overlayContainer) {
        _stateLayout->removeWidget(_stateWidget);
        _overlayContainer->addWidget(_stateWidget);
    }
    _stateWidget->show();
    _stateWidget->raise();
    _stateWidget->setInviteName(KyPlainText::isolated(inviter) + tr("邀请您视频通话"));
    disconnect(_incomingAcceptConnection);
    _incomingAcceptConnection = _connectIncomingAccept();
    _participantInfoConnection = connect(_sdkAdaptor, &PyxaSdkAdaptor::sigGetParticipantInfo, _stateWidget,
                                         [this](const PyxaSdkAdaptor::KyCallableInfo &info) {
                                             if (_stateWidget)
                                                 _stateWidget->setIncomingAvatar(participantPicture(info));
                                         });
    _sdkAdaptor->queryParticipantInfo(inviterNumber.constData());
}

// The dialog goes without answering: closing it would decline, and by now the stored invitation may be a newer one
// (or the caller gave up).
void MeetingWindow::_closeInvitedCallingDialog()
{
    disconnect(_participantInfoConnection);
    if (_invitedCallingDialog)
        _invitedCallingDialog->disconnect(this);
    _closeMember(_invitedCallingDialog);
}

void MeetingWindow::_acceptInvitationInMeeting()
{
    KyMeetingDataProvider *provided = _provider();
    IMeetingController *controller = _controller();
    if (!provided || !controller)
        return;
    if (_meetingSettings && !_meetingSettings->isHidden())
        _meetingSettings->setSpeakingState(provided->speakingState().confMgmtInfo);
    const InvitedCallInfo invitation = provided->invitedCallInfo();
    // A connected meeting is dropped for the invitation: its end, reported after this, does not end the window.
    _droppedForInvitation = !provided->callInfo().connectedCallId.isEmpty();
    controller->acceptCall(invitation.vm, invitation.am);
    // The members of the new meeting arrive while the window may still float: lay them out when they do.
    _relayoutAfterAccept = true;
    IMManager::getInstance()->reset();
    KyMeetingDataProvider::ContentState *content = provided->contentStateRef();
    if (content->state == kContentWhiteboard) {
        _sdkAdaptor->stopWhiteboard();
        content->state = 0;
        _closeMember(_whiteboard);
        _restoreShareJoinControls();
        if (_shareToolbar)
            logMessage("UI", 2, "sharetool hide 4");
        _closeMember(_shareToolbar);
    }
    recoveryMeetingwindowShow();
    _refreshHostControls();
}

void MeetingWindow::_handleInviteCancelled()
{
    stopPlayAudioRing();
    KyMeetingDataProvider *provided = _provider();
    if (provided && !provided->callInfo().number.isEmpty())
        _closeInvitedCallingDialog();
    else if (_stateWidget)
        _stateWidget->setState(MeetingStateWidget::Hidden);
}

void MeetingWindow::_handleCallRejected(bool inMeeting)
{
    stopPlayAudioRing();
    if (inMeeting) {
        if (_stateWidget)
            _stateWidget->setState(MeetingStateWidget::Hidden);
        return;
    }
    _finishMeeting(QStringLiteral("STATE:200"));
}

// Before the SDK takes the new call, what belongs to the old one goes; after it, the devices follow the invitation.
void MeetingWindow::_handleAcceptingCall(bool beforeAccept)
{
    IMeetingController *controller = _controller();
    KyMeetingDataProvider *provided = _provider();
    if (beforeAccept) {
        if (_applyRequestDetailDialog)
            _applyRequestDetailDialog->close();
        _dialogFactory->hideDialog(DialogFactory::DialogType_CameraRequest);
        _dialogFactory->closeDialog(DialogFactory::DialogType_EchoDetected);
        _toolBarController->setCaptionAvailable(false);
        if (KyToolBar *bar = _toolBarController->toolBar())
            bar->refreshButton(kCaptionButton);
        _toolBarController->setCallCenterState(false, false);
        if (controller)
            controller->notifyUIEvent(KyMeetingCodes::UIEvent::CallCentrePageShown, KyMeetingCodes::Filter::None);
        restartHowlingState();
        if (_notifyWidget)
            _notifyWidget->hideNotify(kNoticeSpeakingRequest);
        if (_meetingSettings)
            _meetingSettings->setDisplayName(QString());
        if (_notifyWidget)
            _notifyWidget->hideNotify(kNoticeCaption);
        QuickApplication::publishEvent(QByteArrayLiteral("sigUpdateCloudRecordingStateWhenAcceptedCall"),
                                       Qt::AutoConnection, true);
        QuickApplication::publishEvent(QByteArrayLiteral("sigAcceptCall"), Qt::AutoConnection, true);
        stopPlayAudioRing();
        _layoutController->onAction(KyLayoutController::ActionResetCallViews);
        // Painted now: the SDK's work for the new call follows on this turn.
        if (_notifyWidget)
            _notifyWidget->repaint();
        return;
    }

    if (!provided || !controller)
        return;
    const KyLocalVideoInfo first = provided->localVideoInfo();
    KyLocalVideoInfo second = provided->localVideoInfo();
    second.vm = first.vm;
    second.audioOnly = false;
    controller->videoOperation(second, kCameraSource);
    _setMicMute(first.stream.audioMute);
    if (Translate::TransLateAdapator *translation = _captions->translateAdapter())
        translation->reset();
    _closeMember(_captions->translationDialog());
    _closeMember(_captions->translatorDialog());
    _closeMember(_captions->languageSwitch());
    _closeMember(_devices->faceOptionsDialog());
    _closeMember(_modifyNameDialog.data());
    if (_meetingControlManager)
        _meetingControlManager->clear();
}

// ---------------------------------------------------------------------------------------------------------------------
// Hanging up, dialling again, kick-out

void MeetingWindow::_hangUpOutgoingCall()
{
    _isClosing = true;
    stopPlayAudioRing();
    _sdkAdaptor->clearLocalPreview();
    _sdkAdaptor->stopCamera(1);
    _sdkAdaptor->dropCall();
    _finishMeeting(QStringLiteral("STATE:200"));
}

void MeetingWindow::_redialWithPassword(const QString &password)
{
    KyMeetingDataProvider *provided = _provider();
    IMeetingController *controller = _controller();
    if (!provided || !controller)
        return;
    KyMakeCallInfo info = provided->newMakeCallInfo();
    info.pwd = password;
    info.callMode = _isShareJoinMode() ? kCallModeContentOnly : kCallModeNormal;
    controller->makeCall(info);
    startPlayAudioRing(AppPaths::ringSoundFile(), true);
}

void MeetingWindow::onKickOut(PyxaSdkAdaptor::KyKickOutReason code)
{
    Q_UNUSED(code)
    onCloseShare(kShareCloseKickOut);
}

void MeetingWindow::_endCallAfterShareClosed(int mode)
{
    if (mode == kShareCloseHangUp) {
        _isClosing = true;
        _sdkAdaptor->stopCamera(1);
        _sdkAdaptor->dropCall();
        _finishMeeting(QStringLiteral("STATE:200"));
    } else if (mode == kShareCloseKickOut) {
        _isClosing = true;
        _sdkAdaptor->logout();
        _sdkAdaptor->stopCamera(1);
        const QString reason = QStringLiteral("hangup");
        KyCache::instance()->set(reason, KyCacheKeys::meetingResumeEndReason());
        _finishMeeting(reason);
    }
}

// ---------------------------------------------------------------------------------------------------------------------
// Conflicting meetings: the user's room is busy in another meeting ("CHARGE:670")

namespace {
// Finishing the meeting usually closes this window (whoever embeds the meeting closes it when the meeting ends), and
// the window that comes back may cover itself while it asks something: the error stands on its own above them all.
void showErrorAfterFinish(const QString &text)
{
    KyToast::instance()->showStandaloneToast(text);
}
} // namespace

void MeetingWindow::onQueryMeetingConlictInfo(PyxaSdkAdaptor::KyMeetingConlictInfo info)
{
    if (info.code != 0) {
        _finishMeeting(QStringLiteral("STATE:200"));
        showErrorAfterFinish(ErrorCodeHelper::instance()->apiErrorDescription(info.code));
        return;
    }
    _showMeetingConflictDialog(text(info.meetingId), text(info.meetingNumber), text(info.title));
}

void MeetingWindow::_showMeetingConflictDialog(const QString &meetingId, const QString &number, const QString &title)
{
    const QVariantMap args{
        {QStringLiteral("meetingid"), meetingId}, {QStringLiteral("number"), number}, {QStringLiteral("title"), title}};
    _dialogFactory->showDialog(DialogFactory::DialogType_MeetingConflict, this, args);
}

// The other meeting was ended on request: this meeting is dialled again with the user's mute-on-join settings.
void MeetingWindow::onEndConlictMeeting(int code)
{
    if (code != 0) {
        _finishMeeting(QStringLiteral("STATE:200"));
        showErrorAfterFinish(ErrorCodeHelper::instance()->apiErrorDescription(code));
        return;
    }
    KyMeetingDataProvider *provided = _provider();
    IMeetingController *controller = _controller();
    if (!provided || !controller)
        return;
    KyMakeCallInfo info = provided->newMakeCallInfo();
    info.vm = KyCache::instance()->getBool(KyCacheKeys::settingCameraMuteDefault(), false);
    info.am = KyCache::instance()->getBool(KyCacheKeys::settingMicMuteDefault(), false);
    controller->makeCall(info);
}

// ---------------------------------------------------------------------------------------------------------------------
// Connected call helpers

void MeetingWindow::_closeCallPopups()
{
    for (QWidget *popup :
         {static_cast<QWidget *>(_devices->faceOptionsDialog()), static_cast<QWidget *>(_devices->audioDialog()),
          static_cast<QWidget *>(_dtmfDialog.data()), static_cast<QWidget *>(_inviteLink.data())}) {
        if (popup)
            popup->close();
    }
    if (_meetingSettings && _meetingSettings->isVisible())
        _meetingSettings->hide();
    QuickApplication::publishEvent(QByteArrayLiteral("sigMeetingwindowHideView"), Qt::AutoConnection, true);
}

// A different call connected in this window: nothing of the previous call's state may carry over.
void MeetingWindow::_resetCallBoundState()
{
    _sdkAdaptor->resetHostFlags();
    if (_notifyWidget)
        _notifyWidget->clearNotices();
    if (_meetingControlManager)
        _meetingControlManager->clear();
    AIFaceManager *faces = AIFaceManager::getInstance();
    faces->startAIFace(false, PyxaSDK::KyFaceType_FACE_DETECTION);
    // No display mode until the person chooses one again (0 would be the name-plate mode).
    constexpr int kNoFaceDisplayMode = -1;
    faces->notiFDMode(kNoFaceDisplayMode);
    if (_videoContainer)
        _videoContainer->clearAllFaces();
    if (_applyRequestDetailDialog)
        _applyRequestDetailDialog->clearRequests();
    IMManager::getInstance()->reset();
}

// The SDK's audio-processing dump starts afresh at every connect, in an emptied folder.
void MeetingWindow::_startAEDumper()
{
    QDir(AppPaths::aeDumperDir()).removeRecursively();
    const QByteArray folder = AppPaths::aeDumperDir().toUtf8();
    _sdkAdaptor->enableAEDumper(folder.constData(), kAEDumperValue);
}

void MeetingWindow::_returnStatePageToLayout()
{
    if (!_stateWidget || !_overlayContainer || KyContainerWidget::containerOf(_stateWidget) != _overlayContainer)
        return;
    _overlayContainer->removeWidget(_stateWidget);
    _stateLayout->addWidget(_stateWidget);
}

// ---------------------------------------------------------------------------------------------------------------------
// Microphone and camera

// ---------------------------------------------------------------------------------------------------------------------
// DTMF

// The digits go to the far end shown in the first cell; without one nothing is sent.
void MeetingWindow::onDtmfDialogKeyChanged(QString key)
{
    if (!_videoContainer || _videoContainer->itemCount() == 0)
        return;
    const PyxaSDK::KyVideoStreamInfo first = _videoContainer->firstVideoInfo();
    const QString remote = text(first.callUri);
    if (remote.isEmpty())
        return;
    _layoutControl->setDtmfTarget(first);
    _sdkAdaptor->dialDtmf(0, remote.toStdString(), key.toStdString());
}

// ---------------------------------------------------------------------------------------------------------------------
// Meeting mode and the call-centre page

void MeetingWindow::onMeetingModeChanged()
{
    KyMeetingDataProvider *provided = _provider();
    if (!provided)
        return;
    switch (provided->meetingMode()) {
    case KyMK::KyMeetingMode_Normal:
        _toolBarController->setShareJoinMode(false);
        _toolBarController->setMoreBadgeSuppressed(false);
        _captions->refreshAICaptionViewAnchor();
        break;
    case KyMK::KyMeetingMode_ShareJoinMeeting:
        _toolBarController->setShareJoinMode(true);
        _toolBarController->setMoreBadgeSuppressed(true);
        break;
    case KyMK::KyMeetingMode_CCC: {
        if (_notifyWidget)
            _notifyWidget->setPagingDisabled(true);
        const QString url = provided->callCentreUrl();
        _returnStatePageToLayout();
        if (_stateWidget) {
            _stateWidget->loadCallCenterPage(url);
            _stateWidget->setState(MeetingStateWidget::CallCenter);
        }
        _toolBarController->setCallCenterState(true, false);
        if (IMeetingController *controller = _controller())
            controller->notifyUIEvent(KyMeetingCodes::UIEvent::CallCentrePageShown, KyMeetingCodes::Filter::None);
        break;
    }
    default:
        break;
    }
}

void MeetingWindow::onCallCenterPageClosed()
{
    if (_notifyWidget)
        _notifyWidget->setPagingDisabled(true);
    if (_stateWidget)
        _stateWidget->setState(MeetingStateWidget::Hidden);
}

void MeetingWindow::onCallCenterWebViewHidden()
{
    _toolBarController->setCallCenterState(true, true);
    if (IMeetingController *controller = _controller())
        controller->notifyUIEvent(KyMeetingCodes::UIEvent::CallCentrePageHidden, KyMeetingCodes::Filter::None);
    if (_notifyWidget)
        _notifyWidget->setPagingDisabled(true);
    KyMeetingDataProvider *provided = _provider();
    const QString uri = provided ? provided->callParticipantInfo().cccCallId : QString();
    _sdkAdaptor->log(QStringLiteral("hidewebWebview cccCalluri") + uri);
    if (_stateWidget)
        _stateWidget->setState(MeetingStateWidget::Hidden);
}

void MeetingWindow::onCallCenterWebViewShown()
{
    _toolBarController->setCallCenterState(true, false);
    if (IMeetingController *controller = _controller())
        controller->notifyUIEvent(KyMeetingCodes::UIEvent::CallCentrePageShown, KyMeetingCodes::Filter::None);
    if (_stateWidget)
        _stateWidget->setState(MeetingStateWidget::CallCenter);
}
