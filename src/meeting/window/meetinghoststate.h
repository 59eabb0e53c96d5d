#pragma once

#include "kymeetingtitleinfo.h"
#include "pyxasdkrecords.h"

#include <QObject>
#include <QPointer>
#include <QString>

class AnnotationHandler;
class ApplyRequesetDetailDialog;
class DialogFactory;
class FaceOptionsDialog;
class GroupHandler;
class IMeetingController;
class InviteLink;
class KyAICaptionHandler;
class KyLayoutController;
class KyMeetingDataProvider;
class KyToolBarController;
class KyVideoContainerWidget;
class MeetingMuteRequestDialog;
class MeetingNotifyWidget;
class MeetingSettings;
class KyCallStatePage;
class MeetingTipsView;
class PyxaSdkAdaptor;
class QTimer;
class QWidget;
class IMeetingSharing;
class WaitingRoomBubbleView;
class whiteboard;
struct MeetingWindowFrame;

// What the host state uses of the meeting window: its widgets (any of them may be gone: nullptr then) and the steps
// other parts of the window own.
class MeetingHostStateDelegate
{
public:
    virtual ~MeetingHostStateDelegate() = default;

    virtual QWidget *hostWindow() = 0;
    virtual const MeetingWindowFrame &frame() = 0;
    virtual KyMeetingDataProvider *provider() = 0;
    virtual IMeetingController *controller() = 0;
    virtual KyToolBarController *toolBarController() = 0;
    // The overlay tool window over the video area (nullptr when there is none).
    virtual QWidget *overlay() = 0;
    virtual KyCallStatePage *stateWidget() = 0;
    virtual MeetingNotifyWidget *notifyWidget() = 0;
    virtual KyVideoContainerWidget *videoContainer() = 0;
    virtual KyLayoutController *layoutController() = 0;
    // The window's sharing: its tool bar, the device-type table, the chooser, the share and the bubbles over it.
    virtual IMeetingSharing *sharing() = 0;
    virtual whiteboard *whiteboardWindow() = 0;
    virtual GroupHandler *groupHandler() = 0;
    virtual AnnotationHandler *annotationHandler() = 0;
    virtual KyAICaptionHandler *aiCaptionHandler() = 0;
    virtual DialogFactory *dialogFactory() = 0;
    virtual MeetingSettings *meetingSettings() = 0;
    virtual ApplyRequesetDetailDialog *applyRequestDetailDialog() = 0;
    virtual MeetingMuteRequestDialog *muteRequestDialog() = 0;
    virtual FaceOptionsDialog *faceOptionsDialog() = 0;
    // Closed, deleted later and forgotten.
    virtual void closeModifyNameDialog() = 0;
    virtual void closeDtmfDialog() = 0;
    virtual void closeRecordNotice() = 0;

    // The window is minimised into its small form.
    virtual bool isMinimisedView() = 0;
    virtual void enterLiveMode(const QString &url) = 0;
    virtual void setBottomBarVisible(bool visible) = 0;
    virtual void applyToolBarShowMode() = 0;
    virtual void placeAboveToolBarButton(QWidget *popup, int buttonId) = 0;
    virtual void setMicMute(bool mute) = 0;
    virtual void restartHowlingState() = 0;
    virtual void stopAnnotation(bool onlyInSingleMode) = 0;
    virtual void setAnnotationSource(const QString &sourceId) = 0;
    virtual void leaveMeeting(bool showAlert) = 0;
    virtual void startPlayAudioRing(const QString &path, bool loop) = 0;
    virtual void stopPlayAudioRing() = 0;
};

// The meeting window's meeting-wide state: the meeting configuration the embedding application sets, the instant
// meeting room, the local user's host role and what follows from it (tool bar, host console title, invite dialog,
// meeting-info button), the encryption tip under the lock button, the meeting number in the title bar, and both
// sides of the waiting room: the held participant's waiting-room page and the host's waiting count (badges, the
// bubble above the participants button) with the rest of the conference-member handling and the join tone.
// Owned by the window, which passes its delegate (owned by this object). GUI thread only.
class MeetingHostState : public QObject
{
    Q_OBJECT

public:
    MeetingHostState(MeetingHostStateDelegate *delegate, QObject *parent);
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
    // The title bar after a connect or a room record: the meeting-info button and the meeting number.
    void refreshMeetingTitle();
    // The local participant was put into the waiting room (isOnHold) or let in.
    void handleOnholdState(bool isOnHold, const QString &tip);
    // The host answered whether participants may invite.
    void onInvitedPermission(bool isPermission);
    // The record the meeting information pop-up and the invitation dialog are filled from.
    KyMeetingTitleInfo meetingTitleRecord() const;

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

    MeetingHostStateDelegate *_d = nullptr;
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
