// The meeting window's side of its call life: what MeetingCallLife uses of the window's widgets and steps, and the
// share-join preparation after a connect.
#include "meetingwindow.h"

#include "applyrequesetdetaildialog.h"
#include "closelater.h"
#include "closemeetingalert.h"
#include "dtmfdialog.h"
#include "faceoptionsdialog.h"
#include "grouphandler.h"
#include "imeetingsharing.h"
#include "invitelink.h"
#include "kyaivideosetting.h"
#include "kycallstatepage.h"
#include "kycontainerwidget.h"
#include "kymeetingdataprovider.h"
#include "kymodifynamedialog.h"
#include "kyvideocontainerwidget.h"
#include "logmessage.h"
#include "meetingannotation.h"
#include "meetingcalllife.h"
#include "meetingcaptions.h"
#include "meetingclock.h"
#include "meetingcontrol.h"
#include "meetingdevicedialog.h"
#include "meetingdevices.h"
#include "meetinghoststate.h"
#include "meetingnotices.h"
#include "meetingplacement.h"
#include "meetingrecording.h"
#include "meetingsettings.h"
#include "meetingsharebar.h"
#include "meetingtoolbaractions.h"
#include "recordfinishnotice.h"
#include "subtitlebar.h"
#include "translateadapator.h"
#include "translatepassview.h"
#include "translationdialog.h"
#include "translatordialog.h"
#include "whiteboard.h"

#include <QTimer>

namespace {
// A share-join meeting opens the share picker this long after it connects.
constexpr int kSharePickerDelayMs = 1000;
} // namespace

// Gives MeetingCallLife its view of the window without exposing the window itself: as a nested
// class it may read the window's private members, and it adds no state of its own beyond the
// reference to the window. Calls run one way, from the call life through an override to the window
// or to the concern that owns the work, such as _captions, _hostState or _control. Most overrides
// only forward; those with a body fix an order of steps or a condition that the call life need not
// know.
class MeetingWindow::CallLifeBridge : public MeetingCallLifeDelegate
{
public:
    explicit CallLifeBridge(MeetingWindow &window) : _w(window) {}

    // The getters read the window's member at each call instead of keeping a copy, so a widget
    // created, replaced or dropped later is seen at the next call. Some can be null, as the checks
    // on _notifyWidget and _meetingSettings elsewhere here show.
    QWidget *hostWindow() override { return &_w; }
    // A reference to the window's own member, not a snapshot: later changes to the frame show
    // through it, and it is valid only as long as the window lives.
    const MeetingWindowFrame &frame() override { return _w._frame; }
    KyMeetingDataProvider *provider() override { return _w._provider(); }
    IMeetingController *controller() override { return _w._controller(); }
    KyToolBarController *toolBarController() override { return _w._toolBarController; }
    KyCallStatePage *stateWidget() override { return _w._stateWidget; }
    FrameLayout *stateLayout() override { return _w._stateLayout; }
    KyContainerWidget *overlayContainer() override { return _w._overlayContainer; }
    MeetingNotifyWidget *notifyWidget() override { return _w._notifyWidget; }
    KyVideoContainerWidget *videoContainer() override { return _w._videoContainer; }
    KyLayoutController *layoutController() override { return _w._layoutController; }
    DialogFactory *dialogFactory() override { return _w._dialogFactory; }
    MeetingSettings *meetingSettings() override { return _w._meetingSettings; }
    ApplyRequesetDetailDialog *applyRequestDetailDialog() override { return _w._control->applyRequestDetailDialog(); }
    void clearInteractiveTools() override { _w._notices->clearInteractiveTools(); }
    Translate::TransLateAdapator *translateAdapter() override { return _w._captions->translateAdapter(); }
    bool isShareJoinMode() override { return _w._isShareJoinMode(); }

    void closeCallPopups() override
    {
        // The casts bring four unrelated dialog types to one pointer type, which the braced list
        // needs. A popup that was never opened may be null and is skipped.
        for (QWidget *popup : {static_cast<QWidget *>(_w._devices->faceOptionsDialog()),
                               static_cast<QWidget *>(_w._devices->audioDialog()),
                               static_cast<QWidget *>(_w._toolBarActions->dtmfDialog()),
                               static_cast<QWidget *>(_w._hostState->inviteLink())}) {
            if (popup)
                popup->close();
        }
        // The settings are hidden rather than closed, and left alone when they are not showing.
        if (_w._meetingSettings && _w._meetingSettings->isVisible())
            _w._meetingSettings->hide();
    }
    void closeAcceptedCallDialogs() override
    {
        // The adapter can be missing, while the dialogs below are dealt with either way.
        if (Translate::TransLateAdapator *translation = _w._captions->translateAdapter())
            translation->reset();
        closeAndDeleteLater(_w._captions->translationDialog());
        closeAndDeleteLater(_w._captions->translatorDialog());
        closeAndDeleteLater(_w._captions->languageSwitch());
        // Here the face options are also scheduled for deletion, whereas closeCallPopups() only
        // closes them.
        closeAndDeleteLater(_w._devices->faceOptionsDialog());
        closeAndDeleteLater(_w._control->modifyNameDialog());
        _w._notices->clearInteractiveTools();
    }
    void closeAiVideoSetting() override { closeAndDeleteLater(_w._devices->aiVideoSetting()); }
    void dropCloseAlert() override
    {
        // deleteLater() leaves the alert alive until control returns to the event loop, so this
        // may run while one of the alert's own signals is still being handled.
        if (_w._closeAlert)
            _w._closeAlert->deleteLater();
        // Cleared at once, so a second call before the deferred deletion finds nothing to do.
        _w._closeAlert = nullptr;
    }
    void closeWhiteboardWindows() override
    {
        _w._annotation->closeWhiteboardWindow();
        _w._sharing->restoreShareJoinControls();
        _w._sharing->closeShareToolbar("sharetool hide 4", false);
    }
    IMeetingSharing *sharing() override { return _w._sharing; }
    void setMicMute(bool mute) override { _w._control->setMicMute(mute); }
    void restartHowlingState() override { _w._control->restartHowlingState(); }
    void recoveryMeetingwindowShow() override { _w._placement->recoveryMeetingwindowShow(); }
    void restartDurationClock() override { _w._clock->restart(); }
    void stopDurationClock() override { _w._clock->stop(); }
    void refreshSubtitleBar() override
    {
        SubtitleBar *subtitles = _w._captions->subtitleBar();
        if (!subtitles)
            return;
        // Both conditions must hold: captions switched on with an empty text still hide the bar,
        // so no empty strip stays on screen.
        if (_w._captions->isCaptionShown() && !_w._captions->captionText().isEmpty()) {
            // Applied before show(), so the bar does not appear with the caption still to be
            // applied.
            _w._captions->applyConfCaption();
            subtitles->show();
        } else {
            subtitles->hide();
        }
    }
    void reapplyCaption() override
    {
        // Unlike refreshSubtitleBar(), this neither looks at the text nor shows or hides the bar
        // itself.
        if (_w._captions->isCaptionShown())
            _w._captions->applyConfCaption();
    }
    void refreshCaptionAnchor() override { _w._captions->refreshAICaptionViewAnchor(); }
    void resetControlForNewCall() override { _w._control->onCallConnected(); }
    // The share-join mode is not tested on this path, so the caller has to ask isShareJoinMode()
    // first; otherwise an ordinary meeting would get the share picker too.
    void prepareShareJoin(bool onHold) override { _w._prepareShareJoin(onHold); }
    void refreshMeetingTitle() override { _w._hostState->refreshMeetingTitle(); }
    void refreshHostControls() override { _w._hostState->refreshHostControls(); }
    void refreshMeetingInfo() override
    {
        _w._hostState->updateInfoShowState(0, false);
        _w._hostState->refreshMeetingNumber(false, QString());
    }
    void handleOnholdState(bool isOnHold, const QString &tip) override
    {
        _w._hostState->handleOnholdState(isOnHold, tip);
    }
    void markConnected() override { _w._hostState->setConnected(); }
    void relayoutAfterAccept() override { _w._hostState->setRelayoutAfterAccept(); }
    void leaveOnPassiveClose() override
    {
        // The flag, the pending hang-up and the record notice are settled before the group is
        // asked, so they take effect even when the leave stops at the check below.
        _w._passiveClose = true;
        _w._toolBarActions->setHangUpPending(false);
        closeAndDeleteLater(_w._recording->recordNotice());
        // Without a group handler the leave goes straight on. With one, a false from
        // leaveGroupOnClose() ends the step here and _leaveMeeting() is not called.
        if (_w._control->groupHandler() && !_w._control->groupHandler()->leaveGroupOnClose())
            return;
        _w._leaveMeeting(false);
    }

private:
    // Bound once and not owned: the window must outlive every call made through the bridge.
    MeetingWindow &_w;
};

MeetingCallLife *MeetingWindow::_makeCallLife()
{
    // The bridge is handed over as a raw pointer and the window keeps none to it here; its later
    // calls come from the call life alone.
    return new MeetingCallLife(new CallLifeBridge(*this), this);
}

void MeetingWindow::onMeetingModeChanged()
{
    // _callLife is used unchecked, so it must be set before the first mode change arrives.
    _callLife->onMeetingModeChanged();
}

// A share-join meeting: the notice bar's share button follows the content-sharing state, and unless the user waits
// in the waiting room the share picker opens a moment later (not when the state forbids starting a share).
void MeetingWindow::_prepareShareJoin(bool onHold)
{
    // Without a provider or a notice bar only the button update is skipped; the picker is still
    // scheduled.
    KyMeetingDataProvider *provided = _provider();
    if (_notifyWidget && provided)
        _notifyWidget->setContentShareButtonState(provided->contentStateRef()->flag,
                                                  provided->contentStateRef()->flag2);
    // Returning before the timer is set means a held call gets no picker from this call, even if
    // the hold ends within the delay.
    if (onHold)
        return;
    // With the window as context object, the timer is dropped if the window is destroyed within
    // the 1000 ms, so the lambda never runs on a dead window.
    QTimer::singleShot(kSharePickerDelayMs, this, [this] {
        // Fetched again because the provider and its sharing state may have changed during the
        // delay.
        KyMeetingDataProvider *now = _provider();
        // Both flags must be set to keep the picker shut: flag set with flag2 clear still opens
        // it, and so does a missing provider. A call life that is already closing stops it in any
        // case.
        if (_callLife->isClosing() || (now && now->contentStateRef()->flag && now->contentStateRef()->flag2))
            return;
        _sharing->showShareWidget();
    });
}
