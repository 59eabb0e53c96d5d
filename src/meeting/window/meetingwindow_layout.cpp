// The meeting window as a layout window of the meeting kit: UI-event and data-changed codes, the layout exchange with
// the SDK, and the two warnings it shows by itself.
#include "meetingannotation.h"
#include "meetingsharing.h"
#include "meetingwindow.h"

#include "audiomodedialog.h"
#include "imeetingcontroller.h"
#include "kycallstatepage.h"
#include "kyhookmanager.h"
#include "kylayoutcontroller.h"
#include "kymeetingcodes.h"
#include "kymeetingdataprovider.h"
#include "kytoast.h"
#include "kytoastdialog.h"
#include "kytoolbarcontroller.h"
#include "kyvideocontainerwidget.h"
#include "logmessage.h"
#include "meetingcalllife.h"
#include "meetingcontrol.h"
#include "meetinghoststate.h"
#include "meetingnotifywidget.h"
#include "quickapplication.h"
#include "recordview.h"
#include "sharetoolbar.h"

#include <QTimer>

namespace {
constexpr char kLayoutTag[] = "[UILayout]";
// Layout mode of the blank layout that takes the layout button away.
constexpr int kBlankLayoutMode = 14;
// The share tool bar's camera button (its type bit).
constexpr int kShareCameraButton = 32;
// Meeting mode of a call-centre call.
constexpr int kCallCenterMeetingMode = 2;
// Sources of videoOperation whose changes reach the microphone and the camera buttons.
constexpr int kMicSources[] = {0, 1, 3, 4};
constexpr int kCameraSources[] = {0, 2, 3, 5};
// The call mode of an audio-only call (PyxaSDK::KyCallMode).
constexpr int kAudioOnlyCallMode = 1;
constexpr int kCallModeChangeSource = 2;

template <size_t N> bool contains(const int (&values)[N], int value)
{
    for (int v : values)
        if (v == value)
            return true;
    return false;
}
} // namespace

void MeetingWindow::onUIEvent(int code)
{
    switch (code) {
    case 1:
        _callLife->handleOutgoingCall();
        break;
    case 2:
        _callLife->handleIncomingCall();
        break;
    case 3:
        _callLife->handleInviteCancelled();
        break;
    case 4:
    case 5:
        _callLife->handleAcceptingCall(code == 4);
        break;
    case 6:
    case 7:
        _callLife->handleCallRejected(code == 6);
        break;
    case 8:
        _handleCloseWindow();
        break;
    case 9:
        // The host put the raised hand down again: muted by the host, raising the hand offered.
        _toolBarController->setMicState(3);
        break;
    case 10:
        _applyCallModeChange();
        break;
    case 16:
        onDualWindowMinimized();
        break;
    case 17:
        onDualWindowClosed();
        break;
    case 18:
        _sharing->onContentStateUIEvent();
        break;
    case 21:
        _annotation->onDualWindowAnnotationButtonClicked();
        break;
    case 24:
        recoveryMeetingwindowShow();
        break;
    case 25:
        show();
        break;
    case 26:
        hide();
        break;
    case 27:
        activateWindow();
        break;
    default:
        break;
    }
}

void MeetingWindow::onDataChanged(int code)
{
    switch (code) {
    case 1:
        setRecordVisilbe();
        break;
    case 2:
        _hostState->handleMeetingConfig();
        break;
    case 3:
        _hostState->handleMeetingRoomInfoForInstant();
        break;
    case 4:
        _callLife->handleCallStateChanged();
        break;
    case 5:
        _hostState->handleConfMemberChanged();
        break;
    case 6:
        _control->handleConfMgmtChanged();
        break;
    case 7:
        _hostState->refreshCameraButton();
        break;
    case 8:
        _updateWatermark();
        break;
    case 9:
        _showSpeakerMutedToast();
        break;
    case 10:
        _updateMicEnergy();
        break;
    case 11:
        _onLocalMediaChanged();
        break;
    case 13:
    case 14:
        _control->handleAudioOperation(code == 14);
        break;
    case 15:
        onDualDisplayChanged();
        break;
    case 21:
        // A content cell of a dual-screen window reported a tool bar action.
        if (KyMeetingDataProvider *provided = _provider()) {
            const KyMeetingDataProvider::DualWindowAnnotation *action = provided->dualWindowAnnotationRef();
            _annotation->onRecvAnnotationAction(AnnotationAction(action->value), action->flag);
        }
        break;
    case 22:
        _showCpuToast();
        break;
    default:
        break;
    }
}

void MeetingWindow::appendLayoutRequests(QVector<PyxaSDK::KyUnityLayoutRequest> &requests)
{
    // Made once: the request keeps pointing at this text for as long as it lives.
    if (_layoutWindowName.isEmpty())
        _layoutWindowName = QByteArray::number(static_cast<qulonglong>(winId()));
    _layoutController->appendLayoutRequest(requests, _layoutWindowName);
}

void MeetingWindow::onLayoutResponse(const KyWindowStreams &streams)
{
    const bool schemeHold =
        _callLife->isSchemeAccept() && _videoContainer->layoutMode() == KyVideoContainerWidget::kNoLayout;
    if (schemeHold || _meetingWindowMin) {
        logMessage(kLayoutTag, 2, "%s,schemeAccept:%d,curLayoutMode:%d,windowMin:%d", "MeetingWindow::onLayoutResponse",
                   _callLife->isSchemeAccept(), _videoContainer->lastLayoutMode(), _meetingWindowMin);
        return;
    }
    // Blocked only once the response is taken: a dropped one is followed by no finished layout that would unblock.
    KyHookManager::instance()->setBlocking(true);
    _layoutController->onLayoutResponse(streams);

    if (_videoContainer->layoutMode() == kBlankLayoutMode)
        _toolBarController->setLayoutEnabled(false);
    else if (_videoContainer->lastLayoutMode() == kBlankLayoutMode)
        _toolBarController->setLayoutEnabled(true);

    KyMeetingDataProvider *provided = _provider();
    if (provided && provided->meetingMode() == kCallCenterMeetingMode &&
        provided->callParticipantInfo().cccCallId.isEmpty() && _videoContainer->itemCount() > 1 && _notifyWidget)
        _notifyWidget->setPagingDisabled(false);

    if (!streams.streams.isEmpty())
        _callLife->setDtmfTarget(streams.streams.first());
    else if (provided)
        _callLife->setDtmfTarget(provided->localVideoInfo().stream);

    _annotation->reapplyAnnotationAfterLayout();
    QuickApplication::publishEvent(QByteArrayLiteral("sigStreamChanged"), Qt::AutoConnection, true);
    if (_recordView)
        _recordView->updateLocalRecordLayoutIfNeeded();
}

int MeetingWindow::windowType()
{
    return kWindowType;
}

bool MeetingWindow::containsWindowId(const QString &windowId)
{
    if (_layoutWindowName.isEmpty())
        return windowId.isEmpty();
    return windowId == QString::fromLatin1(_layoutWindowName);
}

void MeetingWindow::release()
{
    close();
    deleteLater();
}

void MeetingWindow::onVideoFrameReady(const QString &sourceId, const SDKVideoFrameWrapper &frame)
{
    _videoContainer->onVideoFrameReady(sourceId, frame);
}

void MeetingWindow::onLayoutFinished()
{
    if (_recordView)
        _recordView->updateLocalRecordLayoutIfNeeded();
    // One turn later, so whatever the finished layout still posts runs while the hooks are blocked; the hook manager
    // itself lifts the block a second after this.
    QTimer::singleShot(0, this, [] { KyHookManager::instance()->setBlocking(false); });
}

void MeetingWindow::_applyCallModeChange()
{
    KyMeetingDataProvider *provided = _provider();
    if (!provided)
        return;
    const KyMK::CallReason reason = provided->callReason();
    const int callMode = provided->callInfo().callMode;
    bool audioOnly = false;
    if (reason == KyMK::CR_SIG_717 && callMode == kAudioOnlyCallMode)
        audioOnly = true;
    else if (reason != KyMK::CR_SIG_718)
        return;

    KyLocalVideoInfo local = provided->localVideoInfo();
    local.vm = true;
    local.audioOnly = audioOnly;
    videoOperation(local, kCallModeChangeSource);
    _toolBarController->setCameraEnabled(!audioOnly);
    if (_sharing->shareToolbar())
        _sharing->shareToolbar()->setButtonEnabled(kShareCameraButton, !audioOnly);
    if (!_audioModeDialog)
        _audioModeDialog = new AudioModeDialog(nullptr);
    _audioModeDialog->setMode(audioOnly ? 1 : 0);
    _audioModeDialog->show();
    _audioModeDialog->raise();
}

void MeetingWindow::_updateWatermark()
{
    KyMeetingDataProvider *provided = _provider();
    if (!provided)
        return;
    const PyxaSDK::KyWatermarkInfo info = provided->watermarkInfo();
    _videoContainer->setWatermarkInfo(info);
    if (_notifyWidget)
        _notifyWidget->setWatermark(info, _isShareJoinMode());
}

void MeetingWindow::_updateMicEnergy()
{
    KyMeetingDataProvider *provided = _provider();
    if (!provided)
        return;
    const KyLocalVideoInfo local = provided->localVideoInfo();
    _toolBarController->setMicEnergy(local.micEnergy);
    _videoContainer->updateLocalVideoInfo(local);
    if (_sharing->shareToolbar())
        _sharing->shareToolbar()->setMicLevel(local.micEnergy);
}

void MeetingWindow::_onLocalMediaChanged()
{
    KyMeetingDataProvider *provided = _provider();
    if (!provided)
        return;
    const KyLocalVideoInfo local = provided->localVideoInfo();
    const int source = provided->lastVideoOperationSource();
    _videoContainer->updateLocalVideoInfo(local);
    if (contains(kMicSources, source))
        _applyMicMuted(local.stream.audioMute);
    if (contains(kCameraSources, source))
        _applyCameraClosed(local.vm);
}

void MeetingWindow::_applyMicMuted(bool muted)
{
    if (_sharing->shareToolbar())
        _sharing->shareToolbar()->setMicState(!muted);
    KyMeetingDataProvider *provided = _provider();
    if (provided && provided->callParticipantInfo().inWaitingRoom) {
        if (_stateWidget)
            _stateWidget->setWaitingRoomAudioMute(muted);
        return;
    }
    if (!provided || provided->speakingState().speakingState == KyMK::CMF_None)
        _toolBarController->setMicState(muted ? 2 : 1);
}

void MeetingWindow::_applyCameraClosed(bool closed)
{
    if (_sharing->shareToolbar())
        _sharing->shareToolbar()->setCameraState(!closed);
    KyMeetingDataProvider *provided = _provider();
    if (provided && provided->callParticipantInfo().inWaitingRoom) {
        if (_stateWidget)
            _stateWidget->setWaitingRoomVideoMute(closed);
        return;
    }
    _toolBarController->setCameraClosed(closed);
}

void MeetingWindow::_showSpeakerMutedToast()
{
    KyToast::instance()->showColorToast(tr("检测到系统已静音,您可能无法听到其他人的声音，建议调整音量"), _notifyWidget,
                                        0, QStringLiteral("#CC393946"), QStringLiteral("white"), true, QString(),
                                        false);
}

void MeetingWindow::_showCpuToast()
{
    KyToast::instance()->showColorToast(tr("系统cpu占用过高，请检查其他应用使用情况"), _notifyWidget, 0,
                                        QStringLiteral("#4A4A4A"), QStringLiteral("white"), false, QString(), true);
}
