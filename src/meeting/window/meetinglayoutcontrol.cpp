/*
 * Passes layout responses, call-mode changes and local media state on to the meeting window's
 * widgets. Layout requests go out under the window's id as text; a response is applied with hooks
 * blocked, and onLayoutFinished lifts the block. Media state is read afresh from the data provider
 * on each update, and in the waiting room the mute states go to the call-state page instead of the
 * tool bar.
 */
#include "meetinglayoutcontrol.h"

#include "audiomodedialog.h"
#include "kycallstatepage.h"
#include "kyhookmanager.h"
#include "kylayoutcontroller.h"
#include "kymeetingcodes.h"
#include "kymeetingdataprovider.h"
#include "kytoast.h"
#include "kytoastdialog.h"
#include "kytoolbar.h"
#include "kytoolbarcontroller.h"
#include "kyvideocontainerwidget.h"
#include "logmessage.h"
#include "meetingnotifywidget.h"
#include "meetingsharebar.h"
#include "quickapplication.h"
#include "recordview.h"

#include <QCoreApplication>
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
// Sources 0 and 3 are in both tables and refresh both buttons; 1 and 4 reach only the microphone,
// 2 and 5 only the camera.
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

MeetingLayoutControl::MeetingLayoutControl(WindowParts parts, QObject *parent)
    : QObject(parent), _parts(std::move(parts))
{}

MeetingLayoutControl::~MeetingLayoutControl() = default;

AudioModeDialog *MeetingLayoutControl::audioModeDialog() const
{
    return _audioModeDialog;
}

void MeetingLayoutControl::appendLayoutRequests(QVector<PyxaSDK::KyUnityLayoutRequest> &requests)
{
    // Made once: the request keeps pointing at this text for as long as it lives.
    if (_layoutWindowName.isEmpty())
        _layoutWindowName = QByteArray::number(static_cast<qulonglong>(_parts.window->winId()));
    _parts.layoutController()->appendLayoutRequest(requests, _layoutWindowName);
}

// Applies a response or drops it whole: a dropped one reaches no widget and emits no signal.
void MeetingLayoutControl::onLayoutResponse(const KyWindowStreams &streams)
{
    KyVideoContainerWidget *video = _parts.videoContainer();
    const bool schemeAccept = _parts.schemeAccept();
    const bool windowMin = _parts.windowMinimised();
    // An accepted scheme holds responses back only while the container is in no-layout mode; a
    // minimised window drops them in any mode.
    const bool schemeHold = schemeAccept && video->layoutMode() == KyVideoContainerWidget::kNoLayout;
    if (schemeHold || windowMin) {
        logMessage(kLayoutTag, 2, "%s,schemeAccept:%d,curLayoutMode:%d,windowMin:%d", "MeetingWindow::onLayoutResponse",
                   schemeAccept, video->lastLayoutMode(), windowMin);
        return;
    }
    // Blocked only once the response is taken: a dropped one is followed by no finished layout that would unblock.
    KyHookManager::instance()->setBlocking(true);
    _parts.layoutController()->onLayoutResponse(streams);

    // With layoutMode 14 the button goes off; with another mode and lastLayoutMode 14 it comes
    // back. A mode of 1 after a last mode of 2 matches neither branch, so the button keeps its
    // state.
    if (video->layoutMode() == kBlankLayoutMode)
        _parts.toolBar()->setLayoutEnabled(false);
    else if (video->lastLayoutMode() == kBlankLayoutMode)
        _parts.toolBar()->setLayoutEnabled(true);

    KyMeetingDataProvider *provided = _parts.provider();
    MeetingNotifyWidget *notice = _parts.noticeBar();
    if (provided && provided->meetingMode() == kCallCenterMeetingMode &&
        provided->callParticipantInfo().cccCallId.isEmpty() && video->itemCount() > 1 && notice)
        notice->setPagingDisabled(false);

    // An empty response falls back to the local stream, so listeners still get a first stream;
    // with no provider either, nothing is emitted.
    if (!streams.streams.isEmpty())
        emit firstStreamChanged(streams.streams.first());
    else if (provided)
        emit firstStreamChanged(provided->localVideoInfo().stream);

    emit layoutApplied();
    QuickApplication::publishEvent(QByteArrayLiteral("sigStreamChanged"), Qt::AutoConnection, true);
    if (RecordView *view = _parts.recordView())
        view->updateLocalRecordLayoutIfNeeded();
}

// Until appendLayoutRequests has stored a name, only an empty id matches.
bool MeetingLayoutControl::containsWindowId(const QString &windowId) const
{
    if (_layoutWindowName.isEmpty())
        return windowId.isEmpty();
    return windowId == QString::fromLatin1(_layoutWindowName);
}

void MeetingLayoutControl::onLayoutFinished()
{
    if (RecordView *view = _parts.recordView())
        view->updateLocalRecordLayoutIfNeeded();
    // One turn later, so whatever the finished layout still posts runs while the hooks are blocked; the hook manager
    // itself lifts the block a second after this.
    QTimer::singleShot(0, this, [] { KyHookManager::instance()->setBlocking(false); });
}

// Reason 717 with call mode 1 switches to audio-only and 718 switches back; 717 with another mode,
// like other reasons, returns without a change.
void MeetingLayoutControl::applyCallModeChange()
{
    KyMeetingDataProvider *provided = _parts.provider();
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
    // A true vm means the camera is closed, and it is set in both directions: going back to video
    // enables the camera button again but still asks for a closed camera.
    local.vm = true;
    local.audioOnly = audioOnly;
    _parts.videoOperation(local, kCallModeChangeSource);
    _parts.toolBar()->setCameraEnabled(!audioOnly);
    if (MeetingShareBar *shareToolbar = _parts.shareToolbar())
        shareToolbar->setButtonEnabled(kShareCameraButton, !audioOnly);
    if (!_audioModeDialog)
        _audioModeDialog = new AudioModeDialog(nullptr);
    _audioModeDialog->setMode(audioOnly ? 1 : 0);
    _audioModeDialog->show();
    _audioModeDialog->raise();
}

void MeetingLayoutControl::updateWatermark()
{
    KyMeetingDataProvider *provided = _parts.provider();
    if (!provided)
        return;
    const PyxaSDK::KyWatermarkInfo info = provided->watermarkInfo();
    _parts.videoContainer()->setWatermarkInfo(info);
    if (MeetingNotifyWidget *notice = _parts.noticeBar())
        notice->setWatermark(info, _parts.shareJoinMode());
}

void MeetingLayoutControl::updateMicEnergy()
{
    KyMeetingDataProvider *provided = _parts.provider();
    if (!provided)
        return;
    const KyLocalVideoInfo local = provided->localVideoInfo();
    _parts.toolBar()->setMicEnergy(local.micEnergy);
    _parts.videoContainer()->updateLocalVideoInfo(local);
    if (MeetingShareBar *shareToolbar = _parts.shareToolbar())
        shareToolbar->setMicLevel(local.micEnergy);
}

// The container is refreshed for every source; the buttons follow only when the last operation's
// source is in their table. Source 2, for example, updates the camera button and leaves the
// microphone's alone.
void MeetingLayoutControl::onLocalMediaChanged()
{
    KyMeetingDataProvider *provided = _parts.provider();
    if (!provided)
        return;
    const KyLocalVideoInfo local = provided->localVideoInfo();
    const int source = provided->lastVideoOperationSource();
    _parts.videoContainer()->updateLocalVideoInfo(local);
    if (contains(kMicSources, source))
        _applyMicMuted(local.stream.audioMute);
    if (contains(kCameraSources, source))
        _applyCameraClosed(local.vm);
}

// The share bar is updated in either case. In the waiting room the state then goes to the
// call-state page and the tool bar is left alone.
void MeetingLayoutControl::_applyMicMuted(bool muted)
{
    if (MeetingShareBar *shareToolbar = _parts.shareToolbar())
        shareToolbar->setMicState(!muted);
    KyMeetingDataProvider *provided = _parts.provider();
    if (provided && provided->callParticipantInfo().inWaitingRoom) {
        if (KyCallStatePage *state = _parts.stateWidget())
            state->setWaitingRoomAudioMute(muted);
        return;
    }
    // While the speaking state is other than CMF_None, a mute change must not overwrite the tool
    // bar's microphone state. Otherwise 2 stands for muted and 1 for open; a missing provider
    // counts as no speaking state.
    if (!provided || provided->speakingState().speakingState == KyMK::CMF_None)
        _parts.toolBar()->setMicState(muted ? 2 : 1);
}

// The share bar takes the camera as on, hence the negation, while the waiting-room page and the
// tool bar take it as closed. Unlike the microphone, the camera button ignores the speaking state.
void MeetingLayoutControl::_applyCameraClosed(bool closed)
{
    if (MeetingShareBar *shareToolbar = _parts.shareToolbar())
        shareToolbar->setCameraState(!closed);
    KyMeetingDataProvider *provided = _parts.provider();
    if (provided && provided->callParticipantInfo().inWaitingRoom) {
        if (KyCallStatePage *state = _parts.stateWidget())
            state->setWaitingRoomVideoMute(closed);
        return;
    }
    _parts.toolBar()->setCameraClosed(closed);
}

// Translations are looked up by context and source text, so changing either one here loses the
// match and the Chinese text itself is shown.
void MeetingLayoutControl::showSpeakerMutedToast()
{
    KyToast::instance()->showColorToast(
        QCoreApplication::translate("MeetingWindow", "检测到系统已静音,您可能无法听到其他人的声音，建议调整音量"),
        _parts.noticeBar(), 0, QStringLiteral("#CC393946"), QStringLiteral("white"), true, QString(), false);
}

void MeetingLayoutControl::showCpuToast()
{
    KyToast::instance()->showColorToast(
        QCoreApplication::translate("MeetingWindow", "系统cpu占用过高，请检查其他应用使用情况"), _parts.noticeBar(), 0,
        QStringLiteral("#4A4A4A"), QStringLiteral("white"), false, QString(), true);
}
