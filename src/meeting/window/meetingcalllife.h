#pragma once

#include "callcenterwebviewdelegate.h"
#include "pyxasdkadaptor.h"

#include <QObject>
#include <QPointer>
#include <QString>

class ApplyRequesetDetailDialog;
class DialogFactory;
class FrameLayout;
class IMeetingController;
class IMeetingSharing;
class InvitedCallingDialog;
class KyContainerWidget;
class KyLayoutController;
class KyMeetingDataProvider;
class KyToolBarController;
class KyVideoContainerWidget;
class MeetingNotifyWidget;
class MeetingSettings;
class KyCallStatePage;
class QWidget;
namespace Translate {
class TransLateAdapator;
}
struct MeetingWindowFrame;

// What the call life uses of the meeting window: its widgets (any of them may be gone: nullptr then) and the steps
// other parts of the window own.
class MeetingCallLifeDelegate
{
public:
    virtual ~MeetingCallLifeDelegate() = default;

    virtual QWidget *hostWindow() = 0;
    virtual const MeetingWindowFrame &frame() = 0;
    virtual KyMeetingDataProvider *provider() = 0;
    virtual IMeetingController *controller() = 0;
    virtual KyToolBarController *toolBarController() = 0;
    virtual KyCallStatePage *stateWidget() = 0;
    // The layout of the video area that holds the call-state page, and the overlay tool window over the area.
    virtual FrameLayout *stateLayout() = 0;
    virtual KyContainerWidget *overlayContainer() = 0;
    virtual MeetingNotifyWidget *notifyWidget() = 0;
    virtual KyVideoContainerWidget *videoContainer() = 0;
    virtual KyLayoutController *layoutController() = 0;
    virtual DialogFactory *dialogFactory() = 0;
    virtual MeetingSettings *meetingSettings() = 0;
    virtual ApplyRequesetDetailDialog *applyRequestDetailDialog() = 0;
    // The notice bar's interactive-tool notices end with the call.
    virtual void clearInteractiveTools() = 0;
    virtual Translate::TransLateAdapator *translateAdapter() = 0;
    virtual bool isShareJoinMode() = 0;

    // Popups that belong to one call (device and dial-pad dialogs, the invitation, the settings).
    virtual void closeCallPopups() = 0;
    // The interpretation, face-option and rename dialogs of the old call, after accepting a new one.
    virtual void closeAcceptedCallDialogs() = 0;
    virtual void closeAiVideoSetting() = 0;
    // The leave alert goes: the meeting ends without it.
    virtual void dropCloseAlert() = 0;
    // The whiteboard window and the share tool bar of a whiteboard share that ended.
    virtual void closeWhiteboardWindows() = 0;
    // The window's sharing: a kick-out closes the share, a new call resets its checks of the participants' names.
    virtual IMeetingSharing *sharing() = 0;
    virtual void setMicMute(bool mute) = 0;
    virtual void restartHowlingState() = 0;
    virtual void recoveryMeetingwindowShow() = 0;
    // A connect: the duration clock starts afresh; a disconnect stops it.
    virtual void restartDurationClock() = 0;
    virtual void stopDurationClock() = 0;
    // The subtitle bar and the caption follow the caption state after a connect.
    virtual void refreshSubtitleBar() = 0;
    virtual void reapplyCaption() = 0;
    virtual void refreshCaptionAnchor() = 0;
    // What a new call resets of the meeting control (renaming, listening, chat).
    virtual void resetControlForNewCall() = 0;
    virtual void prepareShareJoin(bool onHold) = 0;
    virtual void refreshMeetingTitle() = 0;
    // The host state.
    virtual void refreshHostControls() = 0;
    virtual void refreshMeetingInfo() = 0;
    virtual void handleOnholdState(bool isOnHold, const QString &tip) = 0;
    virtual void markConnected() = 0;
    virtual void relayoutAfterAccept() = 0;
    // A close from outside the window or its own: the leave without the alert.
    virtual void leaveOnPassiveClose() = 0;
};

// The meeting window's part of a call's life: ringing, the outgoing page, an incoming call (the incoming page before
// a meeting, the modal InvitedCallingDialog during one), accepting and rejecting it, hanging up an outgoing call,
// dialling again with a password, kick-out, conflicting meetings, DTMF digits and the call-centre page; and the call
// state (data code 4): a connected call hides the call-state page, starts the duration clock and asks for the first
// layout; a disconnected call goes back to the password page, shows why it ended (a toast or a dialog whose answer
// ends the meeting) and finishes the meeting after the delay of its reason, writing the end reason first.
//
// An invitation during a meeting runs its dialog in a nested event loop (exec): the cancellation (UI event 3) and the
// next invitation arrive inside that loop and close the dialog. Each invitation's dialog carries its own answer
// connections, and the participant-information answer is connected for the latest invitation only, so one
// acceptance calls acceptCall once and no answer reaches a deleted dialog.
//
// Owned by the window, which passes its delegate (owned by this object). GUI thread only.
class MeetingCallLife : public QObject, public CallCenterWebViewDelegate
{
    Q_OBJECT

public:
    MeetingCallLife(MeetingCallLifeDelegate *delegate, QObject *parent);
    ~MeetingCallLife() override;

    // UI events 1 to 7: outgoing, incoming, the invitation cancelled, accepting (before and after), rejected.
    void handleOutgoingCall();
    void handleIncomingCall();
    void handleInviteCancelled();
    void handleAcceptingCall(bool beforeAccept);
    void handleCallRejected(bool inMeeting);
    // Data code 4.
    void handleCallStateChanged();
    void onMeetingModeChanged();
    void showCalleeOnOutgoingPage(const QString &displayName, const QString &avatar, const QString &number);
    // What the share-closing operation does after the sharing windows are gone: 1 hangs up, 2 ends a kick-out.
    void endCallAfterShareClosed(int mode);
    // Writes the end reason and ends the meeting (or quits the application when the meeting configuration says so).
    void finishMeeting(const QString &reason);
    void startPlayAudioRing(const QString &path, bool loop);
    void stopPlayAudioRing();
    // Closes the invitation dialog (an answer it gives goes as usual) and deletes it later.
    void closeInvitation();

    // The meeting is ending: nothing starts a second end.
    bool isClosing() const { return _isClosing; }
    void setClosing() { _isClosing = true; }
    // A launched meeting replaces the running one: the old call's end is not the window's end.
    bool isSchemeAccept() const { return _schemeAccept; }
    void setSchemeAccept(bool accept) { _schemeAccept = accept; }
    // The far end the dial pad sends to.
    PyxaSDK::KyVideoStreamInfo dtmfTarget() const { return _dtmfTarget; }
    void setDtmfTarget(const PyxaSDK::KyVideoStreamInfo &target) { _dtmfTarget = target; }
    InvitedCallingDialog *invitedCallingDialog() const;

    // CallCenterWebViewDelegate
    void onCallCenterPageClosed() override;
    void onCallCenterWebViewHidden() override;
    void onCallCenterWebViewShown() override;

public slots:
    void onCallError(int error);
    // The far end the dial pad last sent to, else the call's own.
    QString getCallUri();
    void onKickOut(PyxaSdkAdaptor::KyKickOutReason code);
    // The delayed end of a meeting: the reason is kept for a rejoin offer, then the meeting finishes.
    void singleShotSlot();
    void onDtmfDialogKeyChanged(QString key);
    // A close requested from outside the window (the controller, the window's own close, the dual-screen group).
    void handlePassiveClose();
    void onEndConlictMeeting(int code);
    void onQueryMeetingConlictInfo(PyxaSdkAdaptor::KyMeetingConlictInfo info);
    // The call-state page's password and hang-up buttons.
    void redialWithPassword(const QString &password);
    void hangUpOutgoingCall();

private:
    void _acceptInvitationInMeeting();
    void _showMeetingConflictDialog(const QString &meetingId, const QString &number, const QString &title);
    void _closeCallPopups();
    void _resetCallBoundState();
    void _startAEDumper();
    // Puts the call-state page back into the window's layout when the overlay holds it.
    void _returnStatePageToLayout();
    void _closeInvitedCallingDialog();
    // The incoming page's accept button.
    QMetaObject::Connection _connectIncomingAccept();
    void _handleCallStateConnected(const PyxaSDK::KyCallStateInfo &state);
    void _handleCallStateDisconnected(const PyxaSDK::KyCallStateInfo &state);
    void _scheduleFinish(int delayMs);
    void _showEndToast(const QString &text, QWidget *parent);

    MeetingCallLifeDelegate *_d = nullptr;
    PyxaSdkAdaptor *_sdkAdaptor = nullptr;
    QPointer<InvitedCallingDialog> _invitedCallingDialog;
    // One answer path per invitation: the previous invitation's connections go before the next is shown.
    QMetaObject::Connection _participantInfoConnection;
    QMetaObject::Connection _incomingAcceptConnection;
    PyxaSDK::KyVideoStreamInfo _dtmfTarget;
    bool _schemeAccept = false;
    // An invitation was accepted while a call was connected: that call was dropped for it, and its end is still
    // to come.
    bool _droppedForInvitation = false;
    bool _isClosing = false;
    // Disconnects for a wrong password since the call last connected.
    int _passwordPromptCount = 0;
    QString _endReason;
};
