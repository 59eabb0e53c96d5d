#include "meetingcalllife.h"

#include "imeetingsharing.h"
#include "kyawakeevent.h"

#include "aifacemanager.h"
#include "applyrequesetdetaildialog.h"
#include "apppaths.h"
#include "dialogfactory.h"
#include "errorcodehelper.h"
#include "framelayout.h"
#include "imeetingcontroller.h"
#include "immanager.h"
#include "invitedcallingdialog.h"
#include "kyavatarcache.h"
#include "kycache.h"
#include "kycachekeys.h"
#include "kycallstatepage.h"
#include "kycontainerwidget.h"
#include "kyeventbus.h"
#include "kylayoutcontroller.h"
#include "kymakecallinfo.h"
#include "kymeetingcodes.h"
#include "kymeetingdataprovider.h"
#include "kyplaintext.h"
#include "kysdktext.h"
#include "kytoast.h"
#include "kytoastdialog.h"
#include "kytoolbar.h"
#include "kytoolbarcontroller.h"
#include "kyvideocontainerwidget.h"
#include "logmessage.h"
#include "meetingnotifywidget.h"
#include "meetingsettings.h"
#include "meetingwindowframe.h"
#include "quickapplication.h"
#include "translateadapator.h"

#include <QCoreApplication>
#include <QDir>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QTimer>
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

using KySdkText::text;

// The participant's own picture, else the default picture of its kind of device.
QString participantPicture(const PyxaSdkAdaptor::KyCallableInfo &info)
{
    const QString avatar = text(info.avatarUrl);
    return avatar.isEmpty() ? defaultAvatarPath(text(info.deviceType)) : avatar;
}

} // namespace

MeetingCallLife::MeetingCallLife(MeetingCallLifeDelegate *delegate, QObject *parent)
    : QObject(parent), _d(delegate), _sdkAdaptor(PyxaSdkAdaptor::getInstance())
{}

MeetingCallLife::~MeetingCallLife()
{
    delete _d;
}

InvitedCallingDialog *MeetingCallLife::invitedCallingDialog() const
{
    return _invitedCallingDialog;
}

void MeetingCallLife::closeInvitation()
{
    if (_invitedCallingDialog) {
        _invitedCallingDialog->close();
        _invitedCallingDialog->deleteLater();
    }
    _invitedCallingDialog = nullptr;
}

void MeetingCallLife::onCallError(int error)
{
    Q_UNUSED(error)
}

QString MeetingCallLife::getCallUri()
{
    const QString target = QString::fromUtf8(_dtmfTarget.callUri.c_str());
    return target.isEmpty() ? _sdkAdaptor->getCallUri() : target;
}

void MeetingCallLife::handlePassiveClose()
{
    KyMeetingDataProvider *provided = _d->provider();
    const KyMK::KyMeetingWindowCloseFrom from =
        provided ? provided->closeFrom() : KyMK::KyMeetingWindowCloseForm_FromNone;
    logMessage("UI", 2, "Meeting: close from %d", int(from));
    if (from != KyMK::KyMeetingWindowCloseForm_FromNone) {
        if (IMeetingController *controller = _d->controller())
            controller->closeWindow(KyMK::KyMeetingWindowCloseForm_FromNone);
        return;
    }
    _d->leaveOnPassiveClose();
}

// ---------------------------------------------------------------------------------------------------------------------
// Outgoing and incoming calls

void MeetingCallLife::handleOutgoingCall()
{
    if (_d->stateWidget())
        _d->stateWidget()->setState(KyCallStatePage::Outgoing);
    _d->hostWindow()->show();
    startPlayAudioRing(AppPaths::ringSoundFile(), true);
}

void MeetingCallLife::showCalleeOnOutgoingPage(const QString &displayName, const QString &avatar, const QString &number)
{
    if (!_d->stateWidget())
        return;
    if (auto *name = _d->stateWidget()->findChild<QLabel *>(QStringLiteral("tv_outgoing_name"))) {
        const QString callee = displayName.isEmpty() ? number : displayName;
        KyPlainText::set(
            name, name->fontMetrics().elidedText(QCoreApplication::translate("MeetingWindow", "正在呼叫") + callee,
                                                 Qt::ElideRight, kCalleeNameWidth));
    }
    _d->stateWidget()->setOutgoingAvatar(avatar);
}

void MeetingCallLife::handleIncomingCall()
{
    startPlayAudioRing(AppPaths::ringSoundFile(), true);
    KyMeetingDataProvider *provided = _d->provider();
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
        QWindow *handle = _d->hostWindow()->windowHandle();
        QScreen *screen = handle && handle->screen() ? handle->screen() : QGuiApplication::primaryScreen();
        if (screen)
            dialog->move(screen->geometry().center() - dialog->rect().center());
        connect(dialog, &InvitedCallingDialog::accepted, this, &MeetingCallLife::_acceptInvitationInMeeting);
        connect(dialog, &InvitedCallingDialog::rejected, this, [this] {
            if (IMeetingController *controller = _d->controller())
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

    if (!_d->stateWidget())
        return;
    _d->stateWidget()->setState(KyCallStatePage::Incoming);
    // The video area's native surfaces would cover the page: it floats in the overlay window until the call connects.
    if (_d->overlayContainer() && KyContainerWidget::containerOf(_d->stateWidget()) != _d->overlayContainer()) {
        _d->stateLayout()->removeWidget(_d->stateWidget());
        _d->overlayContainer()->addWidget(_d->stateWidget());
    }
    _d->stateWidget()->show();
    _d->stateWidget()->raise();
    _d->stateWidget()->setInviteName(KyPlainText::isolated(inviter) +
                                     QCoreApplication::translate("MeetingWindow", "邀请您视频通话"));
    disconnect(_incomingAcceptConnection);
    _incomingAcceptConnection = _connectIncomingAccept();
    _participantInfoConnection = connect(_sdkAdaptor, &PyxaSdkAdaptor::sigGetParticipantInfo, _d->stateWidget(),
                                         [this](const PyxaSdkAdaptor::KyCallableInfo &info) {
                                             if (_d->stateWidget())
                                                 _d->stateWidget()->setIncomingAvatar(participantPicture(info));
                                         });
    _sdkAdaptor->queryParticipantInfo(inviterNumber.constData());
}

QMetaObject::Connection MeetingCallLife::_connectIncomingAccept()
{
    return connect(_d->stateWidget(), &KyCallStatePage::sigInviateAccept, this, [this] {
        KyMeetingDataProvider *current = _d->provider();
        IMeetingController *controller = _d->controller();
        if (!current || !controller)
            return;
        const InvitedCallInfo accepted = current->invitedCallInfo();
        controller->acceptCall(accepted.vm, accepted.am);
    });
}

// The dialog goes without answering: closing it would decline, and by now the stored invitation may be a newer one
// (or the caller gave up).
void MeetingCallLife::_closeInvitedCallingDialog()
{
    disconnect(_participantInfoConnection);
    if (_invitedCallingDialog) {
        _invitedCallingDialog->disconnect(this);
        _invitedCallingDialog->close();
        _invitedCallingDialog->deleteLater();
    }
}

void MeetingCallLife::_acceptInvitationInMeeting()
{
    KyMeetingDataProvider *provided = _d->provider();
    IMeetingController *controller = _d->controller();
    if (!provided || !controller)
        return;
    if (_d->meetingSettings() && !_d->meetingSettings()->isHidden())
        _d->meetingSettings()->setSpeakingState(provided->speakingState().confMgmtInfo);
    const InvitedCallInfo invitation = provided->invitedCallInfo();
    // A connected meeting is dropped for the invitation: its end, reported after this, does not end the window.
    _droppedForInvitation = !provided->callInfo().connectedCallId.isEmpty();
    controller->acceptCall(invitation.vm, invitation.am);
    // The members of the new meeting arrive while the window may still float: lay them out when they do.
    _d->relayoutAfterAccept();
    IMManager::getInstance()->reset();
    KyMeetingDataProvider::ContentState *content = provided->contentStateRef();
    if (content->state == kContentWhiteboard) {
        _sdkAdaptor->stopWhiteboard();
        content->state = 0;
        _d->closeWhiteboardWindows();
    }
    _d->recoveryMeetingwindowShow();
    _d->refreshHostControls();
}

void MeetingCallLife::handleInviteCancelled()
{
    stopPlayAudioRing();
    KyMeetingDataProvider *provided = _d->provider();
    if (provided && !provided->callInfo().number.isEmpty())
        _closeInvitedCallingDialog();
    else if (_d->stateWidget())
        _d->stateWidget()->setState(KyCallStatePage::Hidden);
}

void MeetingCallLife::handleCallRejected(bool inMeeting)
{
    stopPlayAudioRing();
    if (inMeeting) {
        if (_d->stateWidget())
            _d->stateWidget()->setState(KyCallStatePage::Hidden);
        return;
    }
    finishMeeting(QStringLiteral("STATE:200"));
}

// Before the SDK takes the new call, what belongs to the old one goes; after it, the devices follow the invitation.
void MeetingCallLife::handleAcceptingCall(bool beforeAccept)
{
    IMeetingController *controller = _d->controller();
    KyMeetingDataProvider *provided = _d->provider();
    if (beforeAccept) {
        if (_d->applyRequestDetailDialog())
            _d->applyRequestDetailDialog()->close();
        _d->dialogFactory()->hideDialog(DialogFactory::DialogType_CameraRequest);
        _d->dialogFactory()->closeDialog(DialogFactory::DialogType_EchoDetected);
        _d->toolBarController()->setCaptionAvailable(false);
        if (KyToolBar *bar = _d->toolBarController()->toolBar())
            bar->refreshButton(kCaptionButton);
        _d->toolBarController()->setCallCenterState(false, false);
        if (controller)
            controller->notifyUIEvent(KyMeetingCodes::UIEvent::CallCentrePageShown, KyMeetingCodes::Filter::None);
        _d->restartHowlingState();
        if (_d->notifyWidget())
            _d->notifyWidget()->hideNotify(kNoticeSpeakingRequest);
        if (_d->meetingSettings())
            _d->meetingSettings()->setDisplayName(QString());
        if (_d->notifyWidget())
            _d->notifyWidget()->hideNotify(kNoticeCaption);
        QuickApplication::publishEvent(QByteArrayLiteral("sigUpdateCloudRecordingStateWhenAcceptedCall"),
                                       Qt::AutoConnection, true);
        QuickApplication::publishEvent(QByteArrayLiteral("sigAcceptCall"), Qt::AutoConnection, true);
        stopPlayAudioRing();
        _d->layoutController()->onAction(KyLayoutController::ActionResetCallViews);
        // Painted now: the SDK's work for the new call follows on this turn.
        if (_d->notifyWidget())
            _d->notifyWidget()->repaint();
        return;
    }

    if (!provided || !controller)
        return;
    const KyLocalVideoInfo first = provided->localVideoInfo();
    KyLocalVideoInfo second = provided->localVideoInfo();
    second.vm = first.vm;
    second.audioOnly = false;
    controller->videoOperation(second, kCameraSource);
    _d->setMicMute(first.stream.audioMute);
    _d->closeAcceptedCallDialogs();
}

// ---------------------------------------------------------------------------------------------------------------------
// Hanging up, dialling again, kick-out

void MeetingCallLife::hangUpOutgoingCall()
{
    _isClosing = true;
    stopPlayAudioRing();
    _sdkAdaptor->clearLocalPreview();
    _sdkAdaptor->stopCamera(1);
    _sdkAdaptor->dropCall();
    finishMeeting(QStringLiteral("STATE:200"));
}

void MeetingCallLife::redialWithPassword(const QString &password)
{
    KyMeetingDataProvider *provided = _d->provider();
    IMeetingController *controller = _d->controller();
    if (!provided || !controller)
        return;
    KyMakeCallInfo info = provided->newMakeCallInfo();
    info.pwd = password;
    info.callMode = _d->isShareJoinMode() ? kCallModeContentOnly : kCallModeNormal;
    controller->makeCall(info);
    startPlayAudioRing(AppPaths::ringSoundFile(), true);
}

void MeetingCallLife::onKickOut(PyxaSdkAdaptor::KyKickOutReason code)
{
    Q_UNUSED(code)
    _d->sharing()->onCloseShare(kShareCloseKickOut);
}

void MeetingCallLife::endCallAfterShareClosed(int mode)
{
    if (mode == kShareCloseHangUp) {
        _isClosing = true;
        _sdkAdaptor->stopCamera(1);
        _sdkAdaptor->dropCall();
        finishMeeting(QStringLiteral("STATE:200"));
    } else if (mode == kShareCloseKickOut) {
        _isClosing = true;
        _sdkAdaptor->logout();
        _sdkAdaptor->stopCamera(1);
        const QString reason = QStringLiteral("hangup");
        KyCache::instance()->set(reason, KyCacheKeys::meetingResumeEndReason());
        finishMeeting(reason);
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

void MeetingCallLife::onQueryMeetingConlictInfo(PyxaSdkAdaptor::KyMeetingConlictInfo info)
{
    if (info.code != 0) {
        finishMeeting(QStringLiteral("STATE:200"));
        showErrorAfterFinish(ErrorCodeHelper::instance()->apiErrorDescription(info.code));
        return;
    }
    _showMeetingConflictDialog(text(info.meetingId), text(info.meetingNumber), text(info.title));
}

void MeetingCallLife::_showMeetingConflictDialog(const QString &meetingId, const QString &number, const QString &title)
{
    const QVariantMap args{
        {QStringLiteral("meetingid"), meetingId}, {QStringLiteral("number"), number}, {QStringLiteral("title"), title}};
    _d->dialogFactory()->showDialog(DialogFactory::DialogType_MeetingConflict, _d->hostWindow(), args);
}

// The other meeting was ended on request: this meeting is dialled again with the user's mute-on-join settings.
void MeetingCallLife::onEndConlictMeeting(int code)
{
    if (code != 0) {
        finishMeeting(QStringLiteral("STATE:200"));
        showErrorAfterFinish(ErrorCodeHelper::instance()->apiErrorDescription(code));
        return;
    }
    KyMeetingDataProvider *provided = _d->provider();
    IMeetingController *controller = _d->controller();
    if (!provided || !controller)
        return;
    KyMakeCallInfo info = provided->newMakeCallInfo();
    info.vm = KyCache::instance()->getBool(KyCacheKeys::settingCameraMuteDefault(), false);
    info.am = KyCache::instance()->getBool(KyCacheKeys::settingMicMuteDefault(), false);
    controller->makeCall(info);
}

// ---------------------------------------------------------------------------------------------------------------------
// Connected call helpers

void MeetingCallLife::_closeCallPopups()
{
    _d->closeCallPopups();
    QuickApplication::publishEvent(QByteArrayLiteral("sigMeetingwindowHideView"), Qt::AutoConnection, true);
}

// A different call connected in this window: nothing of the previous call's state may carry over.
void MeetingCallLife::_resetCallBoundState()
{
    _sdkAdaptor->resetHostFlags();
    if (_d->notifyWidget())
        _d->notifyWidget()->clearNotices();
    _d->clearInteractiveTools();
    AIFaceManager *faces = AIFaceManager::getInstance();
    faces->startAIFace(false, PyxaSDK::KyFaceType_FACE_DETECTION);
    // No display mode until the person chooses one again (0 would be the name-plate mode).
    constexpr int kNoFaceDisplayMode = -1;
    faces->notiFDMode(kNoFaceDisplayMode);
    if (_d->videoContainer())
        _d->videoContainer()->clearAllFaces();
    if (_d->applyRequestDetailDialog())
        _d->applyRequestDetailDialog()->clearRequests();
    IMManager::getInstance()->reset();
}

// The SDK's audio-processing dump starts afresh at every connect, in an emptied folder.
void MeetingCallLife::_startAEDumper()
{
    QDir(AppPaths::aeDumperDir()).removeRecursively();
    const QByteArray folder = AppPaths::aeDumperDir().toUtf8();
    _sdkAdaptor->enableAEDumper(folder.constData(), kAEDumperValue);
}

void MeetingCallLife::_returnStatePageToLayout()
{
    if (!_d->stateWidget() || !_d->overlayContainer() ||
        KyContainerWidget::containerOf(_d->stateWidget()) != _d->overlayContainer())
        return;
    _d->overlayContainer()->removeWidget(_d->stateWidget());
    _d->stateLayout()->addWidget(_d->stateWidget());
}

// ---------------------------------------------------------------------------------------------------------------------
// DTMF

// The digits go to the far end shown in the first cell; without one nothing is sent.
void MeetingCallLife::onDtmfDialogKeyChanged(QString key)
{
    if (!_d->videoContainer() || _d->videoContainer()->itemCount() == 0)
        return;
    const PyxaSDK::KyVideoStreamInfo first = _d->videoContainer()->firstVideoInfo();
    const QString remote = text(first.callUri);
    if (remote.isEmpty())
        return;
    _dtmfTarget = first;
    _sdkAdaptor->dialDtmf(0, remote.toStdString(), key.toStdString());
}

// ---------------------------------------------------------------------------------------------------------------------
// Meeting mode and the call-centre page

void MeetingCallLife::onMeetingModeChanged()
{
    KyMeetingDataProvider *provided = _d->provider();
    if (!provided)
        return;
    switch (provided->meetingMode()) {
    case KyMK::KyMeetingMode_Normal:
        _d->toolBarController()->setShareJoinMode(false);
        _d->toolBarController()->setMoreBadgeSuppressed(false);
        _d->refreshCaptionAnchor();
        break;
    case KyMK::KyMeetingMode_ShareJoinMeeting:
        _d->toolBarController()->setShareJoinMode(true);
        _d->toolBarController()->setMoreBadgeSuppressed(true);
        break;
    case KyMK::KyMeetingMode_CCC: {
        if (_d->notifyWidget())
            _d->notifyWidget()->setPagingDisabled(true);
        const QString url = provided->callCentreUrl();
        _returnStatePageToLayout();
        if (_d->stateWidget()) {
            _d->stateWidget()->loadCallCenterPage(url);
            _d->stateWidget()->setState(KyCallStatePage::CallCenter);
        }
        _d->toolBarController()->setCallCenterState(true, false);
        if (IMeetingController *controller = _d->controller())
            controller->notifyUIEvent(KyMeetingCodes::UIEvent::CallCentrePageShown, KyMeetingCodes::Filter::None);
        break;
    }
    default:
        break;
    }
}

void MeetingCallLife::onCallCenterPageClosed()
{
    if (_d->notifyWidget())
        _d->notifyWidget()->setPagingDisabled(true);
    if (_d->stateWidget())
        _d->stateWidget()->setState(KyCallStatePage::Hidden);
}

void MeetingCallLife::onCallCenterWebViewHidden()
{
    _d->toolBarController()->setCallCenterState(true, true);
    if (IMeetingController *controller = _d->controller())
        controller->notifyUIEvent(KyMeetingCodes::UIEvent::CallCentrePageHidden, KyMeetingCodes::Filter::None);
    if (_d->notifyWidget())
        _d->notifyWidget()->setPagingDisabled(true);
    KyMeetingDataProvider *provided = _d->provider();
    const QString uri = provided ? provided->callParticipantInfo().cccCallId : QString();
    _sdkAdaptor->log(QStringLiteral("hidewebWebview cccCalluri") + uri);
    if (_d->stateWidget())
        _d->stateWidget()->setState(KyCallStatePage::Hidden);
}

void MeetingCallLife::onCallCenterWebViewShown()
{
    _d->toolBarController()->setCallCenterState(true, false);
    if (IMeetingController *controller = _d->controller())
        controller->notifyUIEvent(KyMeetingCodes::UIEvent::CallCentrePageShown, KyMeetingCodes::Filter::None);
    if (_d->stateWidget())
        _d->stateWidget()->setState(KyCallStatePage::CallCenter);
}

// ---------------------------------------------------------------------------------------------------------------------
// The call state

namespace {
constexpr int kCallConnected = 0;
constexpr int kCallDisconnected = 1;
constexpr int kCallConnecting = 2;
// callNewType of a call-centre call, which keeps its page.
constexpr int kCallCentreCall = 1;

// The end of a call, by the SDK's error code or its disconnect reason.
constexpr int kSdkErrorNotConnected = 1002;
constexpr int kSdkErrorWrongPassword = 1005;
constexpr int kSdkErrorInvalidNumber = 1006;
constexpr int kSdkErrorPasswordLocked = 1010;
constexpr const char *kReasonInvalidPassword = "InvalidConfPasswd";
constexpr const char *kReasonHandledElsewhere = "SIG:491";
constexpr const char *kReasonCameraRequired = "SIG:402";
constexpr const char *kReasonRoomInUse = "CHARGE:670";
constexpr const char *kReasonNotStarted = "CHARGE:671";
constexpr const char *kReasonRejected = "SIG:422";
constexpr const char *kReasonNormalHangUp = "STATE:200";
constexpr const char *kConference = "CONFERENCE";
// Three wrong passwords after the first prompt are allowed; the next password disconnect ends the meeting.
constexpr int kPasswordPromptsAllowed = 3;
constexpr int kPasswordPageDelayMs = 500;
constexpr int kRefusalFinishMs = 3000;
constexpr int kOtherReasonFinishMs = 2000;
constexpr int kConferenceFinishMs = 1000;
constexpr int kPointToPointFinishMs = 1;
constexpr int kQuitDelayMs = 500;
// The notice bar follows the connect after this delay (a held call closes it).
constexpr int kNoticeBarDelayMs = 500;
// The layout mode a held call leaves the locked cell for.
constexpr int kLockedModeLeft = 16;
} // namespace

void MeetingCallLife::handleCallStateChanged()
{
    KyMeetingDataProvider *provided = _d->provider();
    if (!provided)
        return;
    const PyxaSDK::KyCallStateInfo state = provided->callStateInfo();
    // The interpretation choices name the meeting they belong to.
    if (_d->translateAdapter())
        _d->translateAdapter()->callStateInfo = state;
    switch (state.callState) {
    case kCallConnected:
        _handleCallStateConnected(state);
        break;
    case kCallDisconnected:
        _handleCallStateDisconnected(state);
        break;
    case kCallConnecting:
        if (!state.invalidPassword && _d->stateWidget())
            _d->stateWidget()->setState(KyCallStatePage::Outgoing);
        else if (_d->stateWidget())
            _d->stateWidget()->raise();
        break;
    default:
        break;
    }
}

// In order: the page back in place, what belonged to a previous call reset, the duration clock and the first layout,
// the page hidden, the ring stopped, and the SDK's audio-processing dump started afresh.
void MeetingCallLife::_handleCallStateConnected(const PyxaSDK::KyCallStateInfo &state)
{
    KyMeetingDataProvider *provided = _d->provider();
    // The accepted call is up: an end reported from now on is its own.
    _droppedForInvitation = false;
    // Every call is checked afresh for sensitive display names before its first share.
    _d->sharing()->resetSensitiveWordCheck();
    _returnStatePageToLayout();
    if (provided && provided->connectedCallChanged()) {
        _closeCallPopups();
        _resetCallBoundState();
    }
    QTimer::singleShot(kNoticeBarDelayMs, this, [this, onHold = state.isOnHold] {
        _d->refreshSubtitleBar();
        if (!_d->notifyWidget())
            return;
        if (onHold)
            _d->notifyWidget()->close();
        else if (_d->hostWindow()->isVisible() && !_d->hostWindow()->isMinimized())
            _d->notifyWidget()->show();
        logMessage("UI", 2, "%s, notify widget is visible: %d", "MeetingWindow::_handleCallStateConnected",
                   int(_d->notifyWidget()->isVisible()));
    });
    KyEventBus::instance()->removeStickyEvent(KyAwakeEvent::EventType);
    _d->reapplyCaption();
    if (KyToolBar *bar = _d->toolBarController()->toolBar())
        bar->showToolBar();
    // A disconnect hid the bottom bar; a call that connects again in this window (a new password, a conflict
    // resolved) brings it back. A share-join meeting shows it only while it does not share.
    if (!_d->isShareJoinMode())
        _d->frame().bottomBarHolder->show();
    _d->restartDurationClock();
    if (state.hasOnHoldState) {
        if (state.isOnHold) {
            _d->layoutController()->leaveLockedMode(kLockedModeLeft, false);
            _closeCallPopups();
        }
        _d->handleOnholdState(state.isOnHold, QString::fromUtf8(state.onHoldTip.c_str()));
    } else {
        QuickApplication::publishEvent(QByteArrayLiteral("sigMediaOnhold"), Qt::AutoConnection, false);
    }
    _d->layoutController()->onAction(KyLayoutController::ActionConnected);
    if (provided && provided->callInfo().numberType != QLatin1String(kConference)) {
        logMessage("UI", 2, "%s", "MeetingWindow::_handleCallStateConnected");
        _d->refreshMeetingInfo();
    }
    if (!state.isOnHold && state.callNewType != kCallCentreCall && _d->stateWidget())
        _d->stateWidget()->setState(KyCallStatePage::Hidden);
    if (_d->isShareJoinMode())
        _d->prepareShareJoin(state.isOnHold);
    stopPlayAudioRing();
    // A new call: its wrong passwords are counted afresh.
    _passwordPromptCount = 0;
    _d->markConnected();
    _startAEDumper();
    _d->closeAiVideoSetting();
    _d->refreshHostControls();
    _d->refreshMeetingTitle();
    // The host of this call decides afresh about renaming and listening: nothing carries over from the last one.
    _d->resetControlForNewCall();
}

void MeetingCallLife::_handleCallStateDisconnected(const PyxaSDK::KyCallStateInfo &state)
{
    const int code = state.sdkError;
    const QString reason = QString::fromUtf8(state.disconnectReason.c_str());
    stopPlayAudioRing();
    if (_d->videoContainer())
        _d->videoContainer()->clearAllFaces();
    if (_d->dialogFactory())
        _d->dialogFactory()->hideDialog(DialogFactory::DialogType_CameraRequest);
    if (_d->frame().bottomBarHolder->isVisible())
        _d->frame().bottomBarHolder->hide();
    _d->stopDurationClock();

    if (_schemeAccept) {
        // This disconnect is the old call ending for a launched meeting: consume it once, so the launched meeting's
        // own end later finishes normally.
        _schemeAccept = false;
        if (IMeetingController *controller = _d->controller())
            controller->emitSchemeMeetingAccept();
        return;
    }

    if (_droppedForInvitation) {
        // The meeting left for an accepted invitation has ended; the accepted call goes on in this window.
        _droppedForInvitation = false;
        logMessage("UI", 2, "%s, the call dropped for an invitation ended",
                   "MeetingWindow::_handleCallStateDisconnected");
        return;
    }

    // The wrong-password reason counts in its own spelling only; another spelling is an end like any other.
    if (code == kSdkErrorWrongPassword || code == kSdkErrorPasswordLocked ||
        reason == QLatin1String(kReasonInvalidPassword)) {
        const bool locked = code == kSdkErrorPasswordLocked;
        QTimer::singleShot(kPasswordPageDelayMs, this, [this, locked] {
            // The meeting may have ended meanwhile (the fourth wrong password): no page over a finished meeting.
            if (_isClosing || !_d->stateWidget())
                return;
            _d->stateWidget()->setState(locked ? KyCallStatePage::PasswordLocked : KyCallStatePage::Password);
            _d->stateWidget()->raise();
        });
        if (_passwordPromptCount++ == kPasswordPromptsAllowed)
            singleShotSlot();
    } else if (code == kSdkErrorNotConnected || code == kSdkErrorInvalidNumber ||
               reason == QLatin1String(kReasonHandledElsewhere)) {
        _sdkAdaptor->stopCamera(1);
        QString text = ErrorCodeHelper::instance()->callResponseDescription(code, reason);
        // A positive code other than the two above has no text of its own: the reason's entry of the error table.
        if (text.isEmpty())
            text = ErrorCodeHelper::instance()->descriptionForKey(reason);
        if (!text.isEmpty())
            _showEndToast(text, _d->notifyWidget());
        _scheduleFinish(kRefusalFinishMs);
    } else if (!reason.isEmpty()) {
        _endReason = reason;
        if (reason.contains(QLatin1String("CCC")) && _d->stateWidget())
            _d->stateWidget()->setStyleSheet(QStringLiteral("QWidget{background:black}"));
        _sdkAdaptor->clearLocalPreview();
        _sdkAdaptor->stopCamera(1);
        if (reason.contains(QLatin1String(kReasonCameraRequired))) {
            if (_d->stateWidget())
                _d->stateWidget()->setState(KyCallStatePage::Hidden);
            _d->dialogFactory()->showDialog(DialogFactory::DialogType_CameraRequired, _d->hostWindow());
        } else if (reason.contains(QLatin1String(kReasonRoomInUse))) {
            _sdkAdaptor->queryMeetingConlictInfo();
        } else if (reason.contains(QLatin1String(kReasonNotStarted))) {
            _d->dialogFactory()->showDialog(DialogFactory::DialogType_MeetingNotStarted, _d->hostWindow());
        } else if (reason.contains(QLatin1String(kReasonRejected))) {
            _scheduleFinish(kRefusalFinishMs);
        } else if (reason.contains(QLatin1String(kReasonNormalHangUp))) {
            KyMeetingDataProvider *provided = _d->provider();
            const bool conference = provided && provided->callInfo().numberType == QLatin1String(kConference);
            _scheduleFinish(conference ? kConferenceFinishMs : kPointToPointFinishMs);
        } else {
            QString text = QString::fromUtf8(state.errorDesc.c_str());
            if (text.isEmpty())
                text = ErrorCodeHelper::instance()
                           ->descriptionForKey(reason)
                           .split(QLatin1Char('\n'))
                           .join(QStringLiteral(" \n"));
            // A reason the error table does not know still tells the person why the meeting went away.
            if (text.trimmed().isEmpty())
                text = QCoreApplication::translate("MeetingWindow", "会议连接已断开");
            if (_d->stateWidget())
                _d->stateWidget()->setState(KyCallStatePage::Hidden);
            if (_d->notifyWidget())
                _d->notifyWidget()->hide();
            if (_d->videoContainer())
                _d->videoContainer()->clearItems();
            _showEndToast(text,
                          _d->overlayContainer() ? static_cast<QWidget *>(_d->overlayContainer()) : _d->hostWindow());
            _scheduleFinish(kOtherReasonFinishMs);
        }
    } else {
        if (_d->stateWidget())
            _d->stateWidget()->setState(KyCallStatePage::Hidden);
        _showEndToast(QCoreApplication::translate("MeetingWindow", "号码不正确"), _d->notifyWidget());
        _scheduleFinish(kRefusalFinishMs);
    }

    if (_d->applyRequestDetailDialog())
        _d->applyRequestDetailDialog()->close();
    if (_d->notifyWidget())
        _d->notifyWidget()->hideNotify(kNoticeSpeakingRequest);
}

void MeetingCallLife::_showEndToast(const QString &text, QWidget *parent)
{
    KyToast::instance()->showColorToast(text, parent ? parent : _d->hostWindow(), 1, QStringLiteral("#ffffff"),
                                        QStringLiteral("#000000"), false, QString(), false);
}

// Bound to the window: a finish still pending when the window goes away never runs.
void MeetingCallLife::_scheduleFinish(int delayMs)
{
    QTimer::singleShot(delayMs, this, &MeetingCallLife::singleShotSlot);
}

// The delayed end of a meeting: the reason is kept for a rejoin offer, then the meeting finishes.
void MeetingCallLife::singleShotSlot()
{
    // Ended already (hang-up, kick-out, a dialog's answer): a late timer must not finish it a second time.
    if (_isClosing)
        return;
    _d->dropCloseAlert();
    _isClosing = true;
    const QString reason = _endReason.isEmpty() ? QStringLiteral("call_disconnected") : _endReason;
    KyCache::instance()->set(reason, KyCacheKeys::meetingResumeEndReason());
    logMessage("UI", 2, "%s, reason: %s", "MeetingWindow::singleShotSlot", reason.toUtf8().constData());
    finishMeeting(reason);
}

void MeetingCallLife::finishMeeting(const QString &reason)
{
    KyCache::instance()->set(reason, KyCacheKeys::meetingResumeEndReason());
    _isClosing = true;
    KyMeetingDataProvider *provided = _d->provider();
    if (provided && provided->meetingConfig().quitWhenCallFinish) {
        _d->hostWindow()->hide();
        QTimer::singleShot(kQuitDelayMs, this, [] { QCoreApplication::quit(); });
        return;
    }
    if (IMeetingController *controller = _d->controller())
        controller->finishMeeting(reason);
}

void MeetingCallLife::startPlayAudioRing(const QString &path, bool loop)
{
    _sdkAdaptor->startPlayWavFile(path, loop ? 0 : 1);
    logMessage("UI", 2, "%s %s", "MeetingWindow::startPlayAudioRing", path.toUtf8().constData());
}

void MeetingCallLife::stopPlayAudioRing()
{
    _sdkAdaptor->stopPlayWavfile();
    logMessage("UI", 2, "%s", "MeetingWindow::stopPlayAudioRing");
}
