#pragma once

#include "callcenterwebviewdelegate.h"
#include "meetingwindowparts.h"
#include "pyxasdkadaptor.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>

class FrameLayout;
class InvitedCallingDialog;
class MeetingSettings;
class QWidget;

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
// What belongs to the rest of the window (its other concerns' dialogs, the clock, the captions, the host state) the
// call life does not touch: it reports each step of the call by a signal, and the window, which composes its
// concerns, connects them. Connected directly, they run at the point of the call's handling they are emitted at.
// GUI thread only.
class MeetingCallLife : public QObject, public CallCenterWebViewDelegate
{
    Q_OBJECT

public:
    // What the call life needs of its window besides the common parts: the layout of the video area that holds the
    // call-state page (the overlay takes the page while an incoming call floats over the video), the more menu and
    // the share-join mode. The bottom bar's holder hides while no call is connected; the sharing closes for a
    // kick-out, checks each new call's names afresh and takes the tool bar of an ended whiteboard share.
    struct WindowParts : MeetingWindowParts
    {
        std::function<FrameLayout *()> stateLayout;
        std::function<MeetingSettings *()> moreMenu;
        std::function<bool()> shareJoinMode;
    };

    MeetingCallLife(WindowParts parts, QObject *parent);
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
    // The call was dropped for a launched meeting: its disconnect is not the window's end.
    void onCallDroppedForLaunch() { _schemeAccept = true; }
    // The far end the dial pad sends to.
    PyxaSDK::KyVideoStreamInfo dtmfTarget() const { return _dtmfTarget; }
    void setDtmfTarget(const PyxaSDK::KyVideoStreamInfo &target) { _dtmfTarget = target; }
    InvitedCallingDialog *invitedCallingDialog() const;

    // CallCenterWebViewDelegate
    void onCallCenterPageClosed() override;
    void onCallCenterWebViewHidden() override;
    void onCallCenterWebViewShown() override;

signals:
    // Every call state (data code 4), before the call life handles it.
    void callStateReported(const PyxaSDK::KyCallStateInfo &state);
    // A close from outside the window or its own close button: the meeting is left without the alert.
    void passiveLeaveRequested();
    // A new call is about to replace the current one (before the SDK takes it): what belongs to the old call's host
    // requests and howling state goes.
    void acceptingCall();
    // The SDK took the new call: the microphone follows the invitation (micMuted), and the dialogs of the old call
    // (interpretation, face options, renaming) and its interactive-tool notices go.
    void callAccepted(bool micMuted);
    // An invitation accepted during a meeting replaced that meeting; its members are laid out when they arrive.
    void invitationAccepted();
    // The whiteboard share of the replaced meeting ended: its window goes.
    void whiteboardEnded();
    // Popups that belong to one call close (device and dial-pad dialogs, the invitation, the settings).
    void callPopupsClosing();
    // A different call connected in this window: its interactive-tool notices and host requests do not carry over.
    void connectedCallChanged();
    // The call connected: the duration clock starts afresh and the conference caption is laid out again.
    void callConnected();
    // A connected call reports whether the local participant waits in the waiting room (isOnHold), with the tip.
    void holdStateReported(bool isOnHold, const QString &tip);
    // A moment after a connect, before the notice bar follows: the subtitle bar follows the caption state.
    void noticeBarFollowing();
    // The connect is handled: the title bar, the host controls and the meeting control follow the new call.
    // pointToPoint: the call is not a conference; onHold: the local participant waits in the waiting room.
    void callEstablished(bool pointToPoint, bool onHold);
    // The call disconnected: the duration clock stops.
    void callDisconnected();
    // The end of a call was shown: the host's request details go.
    void disconnectHandled();
    // The meeting finishes on its own after a disconnect: no leave alert may stay over it.
    void finishingWithoutAlert();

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

    WindowParts _window;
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
