// The meeting window's call state, in the part the window needs to show a meeting and to end it: a connected call
// hides the call-state page, starts the duration clock and asks for the first layout; a disconnected call writes the
// end reason and finishes the meeting a moment later. Passwords, refusals, the dialogs of the special reasons, the
// waiting room and the call-centre page come with the full call-state handling.
#include "meetingwindow.h"

#include "imeetingcontroller.h"
#include "kycache.h"
#include "kycachekeys.h"
#include "kyeventbus.h"
#include "kylayoutcontroller.h"
#include "kymeetingdataprovider.h"
#include "logmessage.h"
#include "meetingnotifywidget.h"
#include "meetingstatewidget.h"

#include <QTimer>

namespace {
constexpr int kDurationTickMs = 1000;
// How long the last picture of a meeting stays before the meeting finishes.
constexpr int kFinishDelayMs = 1000;
constexpr int kCallConnected = 0;
constexpr int kCallDisconnected = 1;
constexpr int kCallConnecting = 2;
// callNewType of a call-centre call, which keeps its page.
constexpr int kCallCentreCall = 1;
} // namespace

void MeetingWindow::_handleCallStateChanged()
{
    KyMeetingDataProvider *provided = _provider();
    if (!provided)
        return;
    const PyxaSDK::KyCallStateInfo state = provided->callStateInfo();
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

void MeetingWindow::_handleCallStateConnected(const PyxaSDK::KyCallStateInfo &state)
{
    KyEventBus::instance()->removeStickyEvent(kLaunchEventType);
    _durationSeconds = 0;
    _durationTicks = 0;
    _durationTimer->start(kDurationTickMs);
    if (_notifyWidget && isVisible() && !isMinimized())
        _notifyWidget->show();
    _layoutController->onAction(KyLayoutController::ActionConnected);
    if (!state.isOnHold && state.callNewType != kCallCentreCall && _stateWidget)
        _stateWidget->setState(MeetingStateWidget::Hidden);
    _isConnected = true;
}

void MeetingWindow::_handleCallStateDisconnected(const PyxaSDK::KyCallStateInfo &state)
{
    if (_schemeAccept) {
        if (IMeetingController *controller = _controller())
            controller->emitSchemeMeetingAccept();
        return;
    }
    const QString reason = QString::fromUtf8(state.disconnectReason.c_str());
    if (!reason.isEmpty())
        _endReason = reason;
    if (_stateWidget)
        _stateWidget->setState(MeetingStateWidget::Hidden);
    _durationTimer->stop();
    QTimer::singleShot(kFinishDelayMs, this, &MeetingWindow::singleShotSlot);
}

// The delayed end of a meeting: the reason is kept for a rejoin offer, then the meeting finishes.
void MeetingWindow::singleShotSlot()
{
    if (_isClosing)
        return;
    _isClosing = true;
    const QString reason = _endReason.isEmpty() ? QStringLiteral("call_disconnected") : _endReason;
    KyCache::instance()->set(reason, KyCacheKeys::meetingResumeEndReason());
    logMessage("UI", 2, "%s, reason: %s", "MeetingWindow::singleShotSlot", reason.toUtf8().constData());
    if (IMeetingController *controller = _controller())
        controller->finishMeeting(reason);
}
