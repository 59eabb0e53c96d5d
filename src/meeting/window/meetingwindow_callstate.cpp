// The meeting window's call state: a connected call hides the call-state page, starts the duration clock and asks for
// the first layout; a disconnected call goes back to the password page, shows why it ended (a toast or a dialog whose
// answer ends the meeting) and finishes the meeting after the delay of its reason, writing the end reason first.
// The waiting room and the call-centre page come with their features.
#include "meetingwindow.h"

#include "applyrequesetdetaildialog.h"
#include "closemeetingalert.h"
#include "dialogfactory.h"
#include "errorcodehelper.h"
#include "imeetingcontroller.h"
#include "kyaivideosetting.h"
#include "kycache.h"
#include "kycachekeys.h"
#include "kycontainerwidget.h"
#include "kyeventbus.h"
#include "kylayoutcontroller.h"
#include "kymeetingdataprovider.h"
#include "kytoast.h"
#include "kytoastdialog.h"
#include "kytoolbar.h"
#include "kytoolbarcontroller.h"
#include "kyvideocontainerwidget.h"
#include "logmessage.h"
#include "meetingcaptions.h"
#include "meetingdevices.h"
#include "meetingnotifywidget.h"
#include "meetingstatewidget.h"
#include "meetingwindowui.h"
#include "quickapplication.h"
#include "subtitlebar.h"
#include "translateadapator.h"

#include <QCoreApplication>
#include <QTimer>

namespace {
constexpr int kDurationTickMs = 1000;
// A share-join meeting opens the share picker this long after it connects.
constexpr int kSharePickerDelayMs = 1000;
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
// The notice of speaking requests, which ends with the call.
constexpr int kNoticeSpeakingRequest = 16;
} // namespace

void MeetingWindow::_handleCallStateChanged()
{
    KyMeetingDataProvider *provided = _provider();
    if (!provided)
        return;
    const PyxaSDK::KyCallStateInfo state = provided->callStateInfo();
    // The interpretation choices name the meeting they belong to.
    if (Translate::TransLateAdapator *translation = _captions->translateAdapter())
        translation->callStateInfo = state;
    switch (state.callState) {
    case kCallConnected:
        _handleCallStateConnected(state);
        break;
    case kCallDisconnected:
        _handleCallStateDisconnected(state);
        break;
    case kCallConnecting:
        if (!state.invalidPassword && _stateWidget)
            _stateWidget->setState(MeetingStateWidget::Outgoing);
        else if (_stateWidget)
            _stateWidget->raise();
        break;
    default:
        break;
    }
}

// In order: the page back in place, what belonged to a previous call reset, the duration clock and the first layout,
// the page hidden, the ring stopped, and the SDK's audio-processing dump started afresh.
void MeetingWindow::_handleCallStateConnected(const PyxaSDK::KyCallStateInfo &state)
{
    KyMeetingDataProvider *provided = _provider();
    // The accepted call is up: an end reported from now on is its own.
    _droppedForInvitation = false;
    // Every call is checked afresh for sensitive display names before its first share.
    _sensitiveWordState = 0;
    _returnStatePageToLayout();
    if (provided && provided->connectedCallChanged()) {
        _closeCallPopups();
        _resetCallBoundState();
    }
    QTimer::singleShot(kNoticeBarDelayMs, this, [this, onHold = state.isOnHold] {
        if (SubtitleBar *subtitles = _captions->subtitleBar()) {
            if (_captions->isCaptionShown() && !_captions->captionText().isEmpty()) {
                _captions->applyConfCaption();
                subtitles->show();
            } else {
                subtitles->hide();
            }
        }
        if (!_notifyWidget)
            return;
        if (onHold)
            _notifyWidget->close();
        else if (isVisible() && !isMinimized())
            _notifyWidget->show();
        logMessage("UI", 2, "%s, notify widget is visible: %d", "MeetingWindow::_handleCallStateConnected",
                   int(_notifyWidget->isVisible()));
    });
    KyEventBus::instance()->removeStickyEvent(kLaunchEventType);
    if (_captions->isCaptionShown())
        _captions->applyConfCaption();
    if (KyToolBar *bar = _toolBarController->toolBar())
        bar->showToolBar();
    // A disconnect hid the bottom bar; a call that connects again in this window (a new password, a conflict
    // resolved) brings it back. A share-join meeting shows it only while it does not share.
    if (!_isShareJoinMode())
        _ui->bottom_bar_holder->show();
    _durationSeconds = 0;
    _durationTicks = 0;
    _durationTimer->start(kDurationTickMs);
    if (state.hasOnHoldState) {
        if (state.isOnHold) {
            _layoutController->leaveLockedMode(kLockedModeLeft, false);
            _closeCallPopups();
        }
        _handleOnholdState(state.isOnHold, QString::fromUtf8(state.onHoldTip.c_str()));
    } else {
        QuickApplication::publishEvent(QByteArrayLiteral("sigMediaOnhold"), Qt::AutoConnection, false);
    }
    _layoutController->onAction(KyLayoutController::ActionConnected);
    if (provided && provided->callInfo().numberType != QLatin1String(kConference)) {
        logMessage("UI", 2, "%s", "MeetingWindow::_handleCallStateConnected");
        _updateInfoShowState(0, false);
        _refreshMeetingNumber(false, QString());
    }
    if (!state.isOnHold && state.callNewType != kCallCentreCall && _stateWidget)
        _stateWidget->setState(MeetingStateWidget::Hidden);
    if (_isShareJoinMode())
        _prepareShareJoin(state.isOnHold);
    stopPlayAudioRing();
    // A new call: its wrong passwords are counted afresh.
    _passwordPromptCount = 0;
    _isConnected = true;
    _startAEDumper();
    _closeMember(_devices->aiVideoSetting());
    _refreshHostControls();
    _refreshMeetingTitle();
    // The host of this call decides afresh about renaming and listening: nothing carries over from the last one.
    _renameAllowed = false;
    _resetListenForbidden();
    _initIMParams();
}

// A share-join meeting: the notice bar's share button follows the content-sharing state, and unless the user waits
// in the waiting room the share picker opens a moment later (not when the state forbids starting a share).
void MeetingWindow::_prepareShareJoin(bool onHold)
{
    KyMeetingDataProvider *provided = _provider();
    if (_notifyWidget && provided)
        _notifyWidget->setContentShareButtonState(provided->contentStateRef()->flag,
                                                  provided->contentStateRef()->flag2);
    if (onHold)
        return;
    QTimer::singleShot(kSharePickerDelayMs, this, [this] {
        KyMeetingDataProvider *now = _provider();
        if (_isClosing || (now && now->contentStateRef()->flag && now->contentStateRef()->flag2))
            return;
        showShareWidget();
    });
}

void MeetingWindow::_handleCallStateDisconnected(const PyxaSDK::KyCallStateInfo &state)
{
    const int code = state.sdkError;
    const QString reason = QString::fromUtf8(state.disconnectReason.c_str());
    stopPlayAudioRing();
    if (_videoContainer)
        _videoContainer->clearAllFaces();
    if (_dialogFactory)
        _dialogFactory->hideDialog(DialogFactory::DialogType_CameraRequest);
    if (_ui->bottom_bar_holder->isVisible())
        _ui->bottom_bar_holder->hide();
    _durationTimer->stop();

    if (_schemeAccept) {
        // This disconnect is the old call ending for a launched meeting: consume it once, so the launched meeting's
        // own end later finishes normally.
        _schemeAccept = false;
        if (IMeetingController *controller = _controller())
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
            if (_isClosing || !_stateWidget)
                return;
            _stateWidget->setState(locked ? MeetingStateWidget::PasswordLocked : MeetingStateWidget::Password);
            _stateWidget->raise();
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
            _showEndToast(text, _notifyWidget);
        _scheduleFinish(kRefusalFinishMs);
    } else if (!reason.isEmpty()) {
        _endReason = reason;
        if (reason.contains(QLatin1String("CCC")) && _stateWidget)
            _stateWidget->setStyleSheet(QStringLiteral("QWidget{background:black}"));
        _sdkAdaptor->clearLocalPreview();
        _sdkAdaptor->stopCamera(1);
        if (reason.contains(QLatin1String(kReasonCameraRequired))) {
            if (_stateWidget)
                _stateWidget->setState(MeetingStateWidget::Hidden);
            _dialogFactory->showDialog(DialogFactory::DialogType_CameraRequired, this);
        } else if (reason.contains(QLatin1String(kReasonRoomInUse))) {
            _sdkAdaptor->queryMeetingConlictInfo();
        } else if (reason.contains(QLatin1String(kReasonNotStarted))) {
            _dialogFactory->showDialog(DialogFactory::DialogType_MeetingNotStarted, this);
        } else if (reason.contains(QLatin1String(kReasonRejected))) {
            _scheduleFinish(kRefusalFinishMs);
        } else if (reason.contains(QLatin1String(kReasonNormalHangUp))) {
            KyMeetingDataProvider *provided = _provider();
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
                text = tr("会议连接已断开");
            if (_stateWidget)
                _stateWidget->setState(MeetingStateWidget::Hidden);
            if (_notifyWidget)
                _notifyWidget->hide();
            if (_videoContainer)
                _videoContainer->clearItems();
            _showEndToast(text, _overlayContainer ? static_cast<QWidget *>(_overlayContainer) : this);
            _scheduleFinish(kOtherReasonFinishMs);
        }
    } else {
        if (_stateWidget)
            _stateWidget->setState(MeetingStateWidget::Hidden);
        _showEndToast(tr("号码不正确"), _notifyWidget);
        _scheduleFinish(kRefusalFinishMs);
    }

    if (_applyRequestDetailDialog)
        _applyRequestDetailDialog->close();
    if (_notifyWidget)
        _notifyWidget->hideNotify(kNoticeSpeakingRequest);
}

void MeetingWindow::_showEndToast(const QString &text, QWidget *parent)
{
    KyToast::instance()->showColorToast(text, parent ? parent : this, 1, QStringLiteral("#ffffff"),
                                        QStringLiteral("#000000"), false, QString(), false);
}

// Bound to the window: a finish still pending when the window goes away never runs.
void MeetingWindow::_scheduleFinish(int delayMs)
{
    QTimer::singleShot(delayMs, this, &MeetingWindow::singleShotSlot);
}

// The delayed end of a meeting: the reason is kept for a rejoin offer, then the meeting finishes.
void MeetingWindow::singleShotSlot()
{
    // Ended already (hang-up, kick-out, a dialog's answer): a late timer must not finish it a second time.
    if (_isClosing)
        return;
    if (_closeAlert)
        _closeAlert->deleteLater();
    _closeAlert = nullptr;
    _isClosing = true;
    const QString reason = _endReason.isEmpty() ? QStringLiteral("call_disconnected") : _endReason;
    KyCache::instance()->set(reason, KyCacheKeys::meetingResumeEndReason());
    logMessage("UI", 2, "%s, reason: %s", "MeetingWindow::singleShotSlot", reason.toUtf8().constData());
    _finishMeeting(reason);
}

void MeetingWindow::_finishMeeting(const QString &reason)
{
    KyCache::instance()->set(reason, KyCacheKeys::meetingResumeEndReason());
    _isClosing = true;
    KyMeetingDataProvider *provided = _provider();
    if (provided && provided->meetingConfig().quitWhenCallFinish) {
        hide();
        QTimer::singleShot(kQuitDelayMs, this, [] { QCoreApplication::quit(); });
        return;
    }
    if (IMeetingController *controller = _controller())
        controller->finishMeeting(reason);
}

void MeetingWindow::startPlayAudioRing(const QString &path, bool loop)
{
    _sdkAdaptor->startPlayWavFile(path, loop ? 0 : 1);
    logMessage("UI", 2, "%s %s", "MeetingWindow::startPlayAudioRing", path.toUtf8().constData());
}

void MeetingWindow::stopPlayAudioRing()
{
    _sdkAdaptor->stopPlayWavfile();
    logMessage("UI", 2, "%s", "MeetingWindow::stopPlayAudioRing");
}
