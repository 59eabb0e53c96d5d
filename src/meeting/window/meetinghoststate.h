#pragma once

#include "kymeetingtitleinfo.h"
#include "meetingwindowparts.h"
#include "pyxasdkrecords.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>

class GroupHandler;
class InviteLink;
class MeetingTipsView;
class PyxaSdkAdaptor;
class QTimer;
class QWidget;
class WaitingRoomBubbleView;

// The meeting window's meeting-wide state: the meeting configuration the embedding application sets, the instant
// meeting room, the local user's host role and what follows from it (tool bar, host console title, invite dialog,
// meeting-info button), the encryption tip under the lock button, the meeting number in the title bar, and both
// sides of the waiting room: the held participant's waiting-room page and the host's waiting count (badges, the
// bubble above the participants button) with the rest of the conference-member handling and the join tone.
// What other concerns of the window own (the annotation, the tool bar's bottom bar, the devices' and the control's
// dialogs, the ring) the host state does not touch: it reports what happened by a signal, and the window, which
// composes its concerns, connects them. Connected directly, they run at the point they are emitted at.
// GUI thread only.
class MeetingHostState : public QObject
{
    Q_OBJECT

public:
    // What the host state needs of its window besides the common parts (the call-state page shows the waiting room;
    // the sharing's tool bar, device-type table, chooser and share follow the host role and the waiting room).
    struct WindowParts : MeetingWindowParts
    {
        // The breakout group this endpoint is in, whose name the title bar shows.
        std::function<GroupHandler *()> group;
        // The window is minimised into its small form.
        std::function<bool()> windowMinimised;
        // Puts a popup of the window (the waiting-room bubble) above a tool-bar button.
        std::function<void(QWidget *popup, int buttonId)> placeAboveToolBarButton;
    };

    MeetingHostState(WindowParts parts, QObject *parent);
    ~MeetingHostState() override;

    bool isHost() const { return _isHost; }
    // Sets the host flag alone, without what a change of the host role brings (changeHostState).
    void setHost(bool host) { _isHost = host; }
    bool invitePermission() const { return _invitePermission; }
    bool participantsEnabled() const { return _participantsEnabled; }
    // A call connected: the join tone is played once the meeting has members.
    bool isConnected() const { return _isConnected; }
    // A call connected: the title bar (with the meeting-info button and number when the call is not a conference)
    // and the host controls follow it.
    void onCallEstablished(bool pointToPoint);
    // An invitation accepted during a meeting replaced it: the host controls follow, and the new meeting's members
    // are laid out when they arrive even while the window is small.
    void onInvitationAccepted();

    WaitingRoomBubbleView *waitingRoomBubble() const;
    QTimer *waitingRoomBubbleTimer() const { return _waitingRoomBubbleTimer; }
    int waitingRoomPromptedCount() const { return _waitingRoomPromptedCount; }
    MeetingTipsView *lockTipsView() const;
    InviteLink *inviteLink() const;
    void setInviteLink(InviteLink *link);
    // The invite dialog, made on first use, filled with the meeting's record.
    void showInviteLink();
    void closeInviteLink();
    // Closes the invite dialog (a popup of one call), keeping it.
    void hideInviteLink();

    // Data code 2: a new meeting configuration from the embedding application.
    void handleMeetingConfig();
    // Data code 3: the instant meeting room's information arrived.
    void handleMeetingRoomInfoForInstant();
    // Data code 5: the conference members changed.
    void handleConfMemberChanged();
    // Data code 7: the conference property changed; the host state and the camera button follow it.
    void refreshCameraButton();
    void changeHostState(bool isHost);
    void refreshHostControls();
    // Mode 0 recomputes the meeting-info button, 1 forces it shown, 2 forces it hidden.
    void updateInfoShowState(int mode, bool force);
    QString lockTips();
    void showLockTips();
    void hideLockTips();
    void refreshMeetingNumber(bool fromTitle, const QString &number);
    // The breakout group changed: the title bar names the group, or the meeting again.
    void refreshGroupTitle();
    // The title bar after a connect or a room record: the meeting-info button and the meeting number.
    void refreshMeetingTitle();
    // The local participant was put into the waiting room (isOnHold) or let in.
    void handleOnholdState(bool isOnHold, const QString &tip);
    // The host answered whether participants may invite.
    void onInvitedPermission(bool isPermission);
    // The record the meeting information pop-up and the invitation dialog are filled from.
    KyMeetingTitleInfo meetingTitleRecord() const;

signals:
    // The meeting configuration changed its live address or the whiteboard's picture folder.
    void liveUrlChanged(const QString &url);
    void whiteboardSavePathChanged(const QString &path);
    // The local participant was put into the waiting room: the rename dialog and the host requests' details go.
    void heldInWaitingRoom();
    // The waiting-room page is about to show over a connected call: the bottom bar hides, the howling state starts
    // afresh, the more menu hides and the AI captions stop.
    void waitingRoomShown();
    // The local participant was let in: the AI captions come back as the caption button last showed them.
    void waitingRoomLeft();
    // Camera and microphone came back as the record holds them (leaving) or were stored (entering).
    void holdMediaApplied(bool micMuted);
    // Popups the waiting room closes: the face options and the mute request; entering it (isOnHold) the dial pad too.
    void holdPopupsClosing(bool isOnHold);
    // The waiting room was entered or left: the tool bars follow.
    void holdStateApplied();
    // The waiting-room page's leave button.
    void leaveRequested();
    // The shared content went while the whiteboard was annotated: the annotation stops.
    void sharedContentGone();
    // The focus source changed: annotating follows it (annotate) or stops.
    void focusSourceChanged(const QString &sourceId, bool annotate);
    // The join tone (and the ring it stops while the waiting room opens or closes).
    void ringRequested(const QString &path, bool loop);
    void ringStopRequested();

public slots:
    // The waiting-room page's leave button.
    void onLeaveMeetingFromWaitingRoom();
    void onWaitingRoomNeverPromptBtnClicked();
    // Opens the host console at its waiting tab.
    void onWaitingRoomCheckBtnClicked();
    void onWaitingRoomCloseBtnClicked();

private:
    void _composeMeetingNumber(const QString &number);
    void _applyOnholdMedia(bool isOnHold);
    void _closeHoldPopups(bool isOnHold);
    void _handleWaitingRoomCount(int count);
    void _playJoinTone(const PyxaSDK::KyConfInfo &info);
    void _hideWaitingRoomBubble();

    WindowParts _window;
    PyxaSdkAdaptor *_sdkAdaptor = nullptr;
    bool _isHost = false;
    bool _invitePermission = true;
    bool _participantsEnabled = true;
    bool _confNoShown = false;
    bool _isConnected = false;
    QPointer<InviteLink> _inviteLink;
    QPointer<MeetingTipsView> _lockTipsView;
    QPointer<WaitingRoomBubbleView> _waitingRoomBubble;
    QTimer *_waitingRoomBubbleTimer = nullptr;
    int _waitingRoomPromptedCount = 0;
    bool _waitingRoomNeverPrompt = false;
    bool _joinToneDone = false;
    bool _relayoutAfterAccept = false;
};
