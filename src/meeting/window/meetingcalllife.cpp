#include "meetingcalllife.h"

#include "imeetingsharing.h"
#include "kyawakeevent.h"

#include "aifacemanager.h"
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

MeetingCallLife::MeetingCallLife(WindowParts parts, QObject *parent)
    : QObject(parent), _window(std::move(parts)), _sdkAdaptor(PyxaSdkAdaptor::getInstance())
{}

MeetingCallLife::~MeetingCallLife() = default;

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
    KyMeetingDataProvider *provided = _window.provider();
    const KyMK::KyMeetingWindowCloseFrom from =
        provided ? provided->closeFrom() : KyMK::KyMeetingWindowCloseForm_FromNone;
    logMessage("UI", 2, "Meeting: close from %d", int(from));
    if (from != KyMK::KyMeetingWindowCloseForm_FromNone) {
        if (IMeetingController *controller = _window.controller())
            controller->closeWindow(KyMK::KyMeetingWindowCloseForm_FromNone);
        return;
    }
    emit passiveLeaveRequested();
}

// ---------------------------------------------------------------------------------------------------------------------
// Outgoing and incoming calls

void MeetingCallLife::handleOutgoingCall()
{
    if (_window.statePage())
        _window.statePage()->setState(KyCallStatePage::Outgoing);
    _window.window->show();
    startPlayAudioRing(AppPaths::ringSoundFile(), true);
}

void MeetingCallLife::showCalleeOnOutgoingPage(const QString &displayName, const QString &avatar, const QString &number)
{
    if (!_window.statePage())
        return;
    if (auto *name = _window.statePage()->findChild<QLabel *>(QStringLiteral("tv_outgoing_name"))) {
        const QString callee = displayName.isEmpty() ? number : displayName;
        KyPlainText::set(
            name, name->fontMetrics().elidedText(QCoreApplication::translate("MeetingWindow", "正在呼叫") + callee,
                                                 Qt::ElideRight, kCalleeNameWidth));
    }
    _window.statePage()->setOutgoingAvatar(avatar);
}

void MeetingCallLife::handleIncomingCall()
{
    startPlayAudioRing(AppPaths::ringSoundFile(), true);
    KyMeetingDataProvider *provided = _window.provider();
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
        QWindow *handle = _window.window->windowHandle();
        QScreen *screen = handle && handle->screen() ? handle->screen() : QGuiApplication::primaryScreen();
        if (screen)
            dialog->move(screen->geometry().center() - dialog->rect().center());
        connect(dialog, &InvitedCallingDialog::accepted, this, &MeetingCallLife::_acceptInvitationInMeeting);
        connect(dialog, &InvitedCallingDialog::rejected, this, [this] {
            if (IMeetingController *controller = _window.controller())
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

    if (!_window.statePage())
        return;
    _window.statePage()->setState(KyCallStatePage::Incoming);
    // The video area's native surfaces would cover the page: it floats in the overlay window until the call connects.
    if (_window.overlayContainer() &&
        KyContainerWidget::containerOf(_window.statePage()) != _window.overlayContainer()) {
        _window.stateLayout()->removeWidget(_window.statePage());
        _window.overlayContainer()->addWidget(_window.statePage());
    }
    _window.statePage()->show();
    _window.statePage()->raise();
    _window.statePage()->setInviteName(KyPlainText::isolated(inviter) +
                                       QCoreApplication::translate("MeetingWindow", "邀请您视频通话"));
    disconnect(_incomingAcceptConnection);
    _incomingAcceptConnection = _connectIncomingAccept();
    _participantInfoConnection = connect(_sdkAdaptor, &PyxaSdkAdaptor::sigGetParticipantInfo, _window.statePage(),
                                         [this](const PyxaSdkAdaptor::KyCallableInfo &info) {
                                             if (_window.statePage())
                                                 _window.statePage()->setIncomingAvatar(participantPicture(info));
                                         });
    _sdkAdaptor->queryParticipantInfo(inviterNumber.constData());
}

QMetaObject::Connection MeetingCallLife::_connectIncomingAccept()
{
    return connect(_window.statePage(), &KyCallStatePage::sigInviateAccept, this, [this] {
        KyMeetingDataProvider *current = _window.provider();
        IMeetingController *controller = _window.controller();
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
    KyMeetingDataProvider *provided = _window.provider();
    IMeetingController *controller = _window.controller();
    if (!provided || !controller)
        return;
    if (_window.moreMenu() && !_window.moreMenu()->isHidden())
        _window.moreMenu()->setSpeakingState(provided->speakingState().confMgmtInfo);
    const InvitedCallInfo invitation = provided->invitedCallInfo();
    // A connected meeting is dropped for the invitation: its end, reported after this, does not end the window.
    _droppedForInvitation = !provided->callInfo().connectedCallId.isEmpty();
    controller->acceptCall(invitation.vm, invitation.am);
    IMManager::getInstance()->reset();
    KyMeetingDataProvider::ContentState *content = provided->contentStateRef();
    if (content->state == kContentWhiteboard) {
        _sdkAdaptor->stopWhiteboard();
        content->state = 0;
        emit whiteboardEnded();
        _window.sharing->restoreShareJoinControls();
        _window.sharing->closeShareToolbar("sharetool hide 4", false);
    }
    // The members of the new meeting arrive while the window may still float: they are laid out when they do.
    emit invitationAccepted();
}

void MeetingCallLife::handleInviteCancelled()
{
    stopPlayAudioRing();
    KyMeetingDataProvider *provided = _window.provider();
    if (provided && !provided->callInfo().number.isEmpty())
        _closeInvitedCallingDialog();
    else if (_window.statePage())
        _window.statePage()->setState(KyCallStatePage::Hidden);
}

void MeetingCallLife::handleCallRejected(bool inMeeting)
{
    stopPlayAudioRing();
    if (inMeeting) {
        if (_window.statePage())
            _window.statePage()->setState(KyCallStatePage::Hidden);
        return;
    }
    finishMeeting(QStringLiteral("STATE:200"));
}

// Before the SDK takes the new call, what belongs to the old one goes; after it, the devices follow the invitation.
void MeetingCallLife::handleAcceptingCall(bool beforeAccept)
{
    IMeetingController *controller = _window.controller();
    KyMeetingDataProvider *provided = _window.provider();
    if (beforeAccept) {
        emit acceptingCall();
        _window.dialogs()->hideDialog(DialogFactory::DialogType_CameraRequest);
        _window.dialogs()->closeDialog(DialogFactory::DialogType_EchoDetected);
        _window.toolBar()->setCaptionAvailable(false);
        if (KyToolBar *bar = _window.toolBar()->toolBar())
            bar->refreshButton(kCaptionButton);
        _window.toolBar()->setCallCenterState(false, false);
        if (controller)
            controller->notifyUIEvent(KyMeetingCodes::UIEvent::CallCentrePageShown, KyMeetingCodes::Filter::None);
        if (_window.noticeBar())
            _window.noticeBar()->hideNotify(kNoticeSpeakingRequest);
        if (_window.moreMenu())
            _window.moreMenu()->setDisplayName(QString());
        if (_window.noticeBar())
            _window.noticeBar()->hideNotify(kNoticeCaption);
        QuickApplication::publishEvent(QByteArrayLiteral("sigUpdateCloudRecordingStateWhenAcceptedCall"),
                                       Qt::AutoConnection, true);
        QuickApplication::publishEvent(QByteArrayLiteral("sigAcceptCall"), Qt::AutoConnection, true);
        stopPlayAudioRing();
        _window.layoutController()->onAction(KyLayoutController::ActionResetCallViews);
        // Painted now: the SDK's work for the new call follows on this turn.
        if (_window.noticeBar())
            _window.noticeBar()->repaint();
        return;
    }

    if (!provided || !controller)
        return;
    const KyLocalVideoInfo first = provided->localVideoInfo();
    KyLocalVideoInfo second = provided->localVideoInfo();
    second.vm = first.vm;
    second.audioOnly = false;
    controller->videoOperation(second, kCameraSource);
    emit callAccepted(first.stream.audioMute);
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
    KyMeetingDataProvider *provided = _window.provider();
    IMeetingController *controller = _window.controller();
    if (!provided || !controller)
        return;
    KyMakeCallInfo info = provided->newMakeCallInfo();
    info.pwd = password;
    info.callMode = _window.shareJoinMode() ? kCallModeContentOnly : kCallModeNormal;
    controller->makeCall(info);
    startPlayAudioRing(AppPaths::ringSoundFile(), true);
}

void MeetingCallLife::onKickOut(PyxaSdkAdaptor::KyKickOutReason code)
{
    Q_UNUSED(code)
    _window.sharing->onCloseShare(kShareCloseKickOut);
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
    _window.dialogs()->showDialog(DialogFactory::DialogType_MeetingConflict, _window.window, args);
}

// The other meeting was ended on request: this meeting is dialled again with the user's mute-on-join settings.
void MeetingCallLife::onEndConlictMeeting(int code)
{
    if (code != 0) {
        finishMeeting(QStringLiteral("STATE:200"));
        showErrorAfterFinish(ErrorCodeHelper::instance()->apiErrorDescription(code));
        return;
    }
    KyMeetingDataProvider *provided = _window.provider();
    IMeetingController *controller = _window.controller();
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
    emit callPopupsClosing();
    QuickApplication::publishEvent(QByteArrayLiteral("sigMeetingwindowHideView"), Qt::AutoConnection, true);
}

// A different call connected in this window: nothing of the previous call's state may carry over.
void MeetingCallLife::_resetCallBoundState()
{
    _sdkAdaptor->resetHostFlags();
    if (_window.noticeBar())
        _window.noticeBar()->clearNotices();
    emit connectedCallChanged();
    AIFaceManager *faces = AIFaceManager::getInstance();
    faces->startAIFace(false, PyxaSDK::KyFaceType_FACE_DETECTION);
    // No display mode until the person chooses one again (0 would be the name-plate mode).
    constexpr int kNoFaceDisplayMode = -1;
    faces->notiFDMode(kNoFaceDisplayMode);
    if (_window.videoContainer())
        _window.videoContainer()->clearAllFaces();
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
    if (!_window.statePage() || !_window.overlayContainer() ||
        KyContainerWidget::containerOf(_window.statePage()) != _window.overlayContainer())
        return;
    _window.overlayContainer()->removeWidget(_window.statePage());
    _window.stateLayout()->addWidget(_window.statePage());
}

// ---------------------------------------------------------------------------------------------------------------------
// DTMF

// The digits go to the far end shown in the first cell; without one nothing is sent.
void MeetingCallLife::onDtmfDialogKeyChanged(QString key)
{
    if (!_window.videoContainer() || _window.videoContainer()->itemCount() == 0)
        return;
    const PyxaSDK::KyVideoStreamInfo first = _window.videoContainer()->firstVideoInfo();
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
    KyMeetingDataProvider *provided = _window.provider();
    if (!provided)
        return;
    switch (provided->meetingMode()) {
    case KyMK::KyMeetingMode_Normal:
        _window.toolBar()->setShareJoinMode(false);
        _window.toolBar()->setMoreBadgeSuppressed(false);
        break;
    case KyMK::KyMeetingMode_ShareJoinMeeting:
        _window.toolBar()->setShareJoinMode(true);
        _window.toolBar()->setMoreBadgeSuppressed(true);
        break;
    case KyMK::KyMeetingMode_CCC: {
        if (_window.noticeBar())
            _window.noticeBar()->setPagingDisabled(true);
        const QString url = provided->callCentreUrl();
        _returnStatePageToLayout();
        if (_window.statePage()) {
            _window.statePage()->loadCallCenterPage(url);
            _window.statePage()->setState(KyCallStatePage::CallCenter);
        }
        _window.toolBar()->setCallCenterState(true, false);
        if (IMeetingController *controller = _window.controller())
            controller->notifyUIEvent(KyMeetingCodes::UIEvent::CallCentrePageShown, KyMeetingCodes::Filter::None);
        break;
    }
    default:
        break;
    }
}

void MeetingCallLife::onCallCenterPageClosed()
{
    if (_window.noticeBar())
        _window.noticeBar()->setPagingDisabled(true);
    if (_window.statePage())
        _window.statePage()->setState(KyCallStatePage::Hidden);
}

void MeetingCallLife::onCallCenterWebViewHidden()
{
    _window.toolBar()->setCallCenterState(true, true);
    if (IMeetingController *controller = _window.controller())
        controller->notifyUIEvent(KyMeetingCodes::UIEvent::CallCentrePageHidden, KyMeetingCodes::Filter::None);
    if (_window.noticeBar())
        _window.noticeBar()->setPagingDisabled(true);
    KyMeetingDataProvider *provided = _window.provider();
    const QString uri = provided ? provided->callParticipantInfo().cccCallId : QString();
    _sdkAdaptor->log(QStringLiteral("hidewebWebview cccCalluri") + uri);
    if (_window.statePage())
        _window.statePage()->setState(KyCallStatePage::Hidden);
}

void MeetingCallLife::onCallCenterWebViewShown()
{
    _window.toolBar()->setCallCenterState(true, false);
    if (IMeetingController *controller = _window.controller())
        controller->notifyUIEvent(KyMeetingCodes::UIEvent::CallCentrePageShown, KyMeetingCodes::Filter::None);
    if (_window.statePage())
        _window.statePage()->setState(KyCallStatePage::CallCenter);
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
    KyMeetingDataProvider *provided = _window.provider();
    if (!provided)
        return;
    const PyxaSDK::KyCallStateInfo state = provided->callStateInfo();
    emit callStateReported(state);
    switch (state.callState) {
    case kCallConnected:
        _handleCallStateConnected(state);
        break;
    case kCallDisconnected:
        _handleCallStateDisconnected(state);
        break;
    case kCallConnecting:
        if (!state.invalidPassword && _window.statePage())
            _window.statePage()->setState(KyCallStatePage::Outgoing);
        else if (_window.statePage())
            _window.statePage()->raise();
        break;
    default:
        break;
    }
}

// In order: the page back in place, what belonged to a previous call reset, the duration clock and the first layout,
// the page hidden, the ring stopped, and the SDK's audio-processing dump started afresh.
void MeetingCallLife::_handleCallStateConnected(const PyxaSDK::KyCallStateInfo &state)
{
    KyMeetingDataProvider *provided = _window.provider();
    // The accepted call is up: an end reported from now on is its own.
    _droppedForInvitation = false;
    // Every call is checked afresh for sensitive display names before its first share.
    _window.sharing->resetSensitiveWordCheck();
    _returnStatePageToLayout();
    if (provided && provided->connectedCallChanged()) {
        _closeCallPopups();
        _resetCallBoundState();
    }
    QTimer::singleShot(kNoticeBarDelayMs, this, [this, onHold = state.isOnHold] {
        emit noticeBarFollowing();
        if (!_window.noticeBar())
            return;
        if (onHold)
            _window.noticeBar()->close();
        else if (_window.window->isVisible() && !_window.window->isMinimized())
            _window.noticeBar()->show();
        logMessage("UI", 2, "%s, notify widget is visible: %d", "MeetingWindow::_handleCallStateConnected",
                   int(_window.noticeBar()->isVisible()));
    });
    KyEventBus::instance()->removeStickyEvent(KyAwakeEvent::EventType);
    emit callConnected();
    if (KyToolBar *bar = _window.toolBar()->toolBar())
        bar->showToolBar();
    // A disconnect hid the bottom bar; a call that connects again in this window (a new password, a conflict
    // resolved) brings it back. A share-join meeting shows it only while it does not share.
    if (!_window.shareJoinMode())
        _window.frame->bottomBarHolder->show();
    if (state.hasOnHoldState) {
        if (state.isOnHold) {
            _window.layoutController()->leaveLockedMode(kLockedModeLeft, false);
            _closeCallPopups();
        }
        emit holdStateReported(state.isOnHold, QString::fromUtf8(state.onHoldTip.c_str()));
    } else {
        QuickApplication::publishEvent(QByteArrayLiteral("sigMediaOnhold"), Qt::AutoConnection, false);
    }
    _window.layoutController()->onAction(KyLayoutController::ActionConnected);
    const bool pointToPoint = provided && provided->callInfo().numberType != QLatin1String(kConference);
    if (pointToPoint)
        logMessage("UI", 2, "%s", "MeetingWindow::_handleCallStateConnected");
    if (!state.isOnHold && state.callNewType != kCallCentreCall && _window.statePage())
        _window.statePage()->setState(KyCallStatePage::Hidden);
    stopPlayAudioRing();
    // A new call: its wrong passwords are counted afresh.
    _passwordPromptCount = 0;
    _startAEDumper();
    emit callEstablished(pointToPoint, state.isOnHold);
}

void MeetingCallLife::_handleCallStateDisconnected(const PyxaSDK::KyCallStateInfo &state)
{
    const int code = state.sdkError;
    const QString reason = QString::fromUtf8(state.disconnectReason.c_str());
    stopPlayAudioRing();
    if (_window.videoContainer())
        _window.videoContainer()->clearAllFaces();
    if (_window.dialogs())
        _window.dialogs()->hideDialog(DialogFactory::DialogType_CameraRequest);
    if (_window.frame->bottomBarHolder->isVisible())
        _window.frame->bottomBarHolder->hide();
    emit callDisconnected();

    if (_schemeAccept) {
        // This disconnect is the old call ending for a launched meeting: consume it once, so the launched meeting's
        // own end later finishes normally.
        _schemeAccept = false;
        if (IMeetingController *controller = _window.controller())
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
            if (_isClosing || !_window.statePage())
                return;
            _window.statePage()->setState(locked ? KyCallStatePage::PasswordLocked : KyCallStatePage::Password);
            _window.statePage()->raise();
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
            _showEndToast(text, _window.noticeBar());
        _scheduleFinish(kRefusalFinishMs);
    } else if (!reason.isEmpty()) {
        _endReason = reason;
        if (reason.contains(QLatin1String("CCC")) && _window.statePage())
            _window.statePage()->setStyleSheet(QStringLiteral("QWidget{background:black}"));
        _sdkAdaptor->clearLocalPreview();
        _sdkAdaptor->stopCamera(1);
        if (reason.contains(QLatin1String(kReasonCameraRequired))) {
            if (_window.statePage())
                _window.statePage()->setState(KyCallStatePage::Hidden);
            _window.dialogs()->showDialog(DialogFactory::DialogType_CameraRequired, _window.window);
        } else if (reason.contains(QLatin1String(kReasonRoomInUse))) {
            _sdkAdaptor->queryMeetingConlictInfo();
        } else if (reason.contains(QLatin1String(kReasonNotStarted))) {
            _window.dialogs()->showDialog(DialogFactory::DialogType_MeetingNotStarted, _window.window);
        } else if (reason.contains(QLatin1String(kReasonRejected))) {
            _scheduleFinish(kRefusalFinishMs);
        } else if (reason.contains(QLatin1String(kReasonNormalHangUp))) {
            KyMeetingDataProvider *provided = _window.provider();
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
            if (_window.statePage())
                _window.statePage()->setState(KyCallStatePage::Hidden);
            if (_window.noticeBar())
                _window.noticeBar()->hide();
            if (_window.videoContainer())
                _window.videoContainer()->clearItems();
            _showEndToast(text, _window.overlayContainer() ? static_cast<QWidget *>(_window.overlayContainer())
                                                           : _window.window);
            _scheduleFinish(kOtherReasonFinishMs);
        }
    } else {
        if (_window.statePage())
            _window.statePage()->setState(KyCallStatePage::Hidden);
        _showEndToast(QCoreApplication::translate("MeetingWindow", "号码不正确"), _window.noticeBar());
        _scheduleFinish(kRefusalFinishMs);
    }

    emit disconnectHandled();
    if (_window.noticeBar())
        _window.noticeBar()->hideNotify(kNoticeSpeakingRequest);
}

void MeetingCallLife::_showEndToast(const QString &text, QWidget *parent)
{
    KyToast::instance()->showColorToast(text, parent ? parent : _window.window, 1, QStringLiteral("#ffffff"),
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
    emit finishingWithoutAlert();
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
    KyMeetingDataProvider *provided = _window.provider();
    if (provided && provided->meetingConfig().quitWhenCallFinish) {
        _window.window->hide();
        QTimer::singleShot(kQuitDelayMs, this, [] { QCoreApplication::quit(); });
        return;
    }
    if (IMeetingController *controller = _window.controller())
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
