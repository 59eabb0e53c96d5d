#pragma once

#include "pyxasdkadaptor.h"

#include <QDateTime>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QVariantMap>

#include <functional>
#include <vector>

class ApplyRequesetDetailDialog;
class DialogFactory;
class GroupHandler;
class IMeetingController;
class ImageButton;
class KyAICaptionHandler;
class KyMeetingDataProvider;
class KyModifyNameDialog;
class KyToolBarController;
class MeetingMuteRequestDialog;
class MeetingNotifyWidget;
class MeetingSettings;
class MeetingTipsView;
class NetWorkDataShow;
class QLayout;
class MeetingShareBar;

// The meeting under the host's control, owned by the meeting window: the conference-management update (breakout
// groups, permissions, microphone and listening), the speaking-request cycle, the host's mute, unmute and camera
// requests, renaming the local participant and the small meeting-control results; the chat permission and its
// badges; the network level button with its tip and the statistics window; the howling (acoustic feedback) handling.
//
// It reaches the window only through the parts handed in at construction (Window); what other concerns do for an
// update, it reports by signals at their place in it. GUI thread only.
class MeetingControl : public QObject
{
    Q_OBJECT

public:
    // What the control needs of its window. The widgets live as long as the window; the functions are asked each
    // time, since what they stand for comes and goes.
    struct Window
    {
        // The window itself: the parent of the prompts, the reference of positions.
        QWidget *widget = nullptr;
        ImageButton *netLevelButton = nullptr;
        QLayout *titleLayout = nullptr;
        QWidget *videoHolder = nullptr;
        QWidget *bottomBarHolder = nullptr;
        // The overlay tool window over the video, or null when there is none.
        QWidget *overlay = nullptr;
        KyToolBarController *toolBar = nullptr;
        DialogFactory *dialogs = nullptr;
        QPointer<MeetingNotifyWidget> notifyWidget;
        QPointer<MeetingSettings> settings;
        std::function<KyMeetingDataProvider *()> provider;
        std::function<IMeetingController *()> controller;
        std::function<MeetingShareBar *()> shareToolbar;
        std::function<KyAICaptionHandler *()> captions;
        std::function<bool()> minimised;
        std::function<bool()> shareJoinMode;
        // An invitation is ringing (its dialog is shown).
        std::function<bool()> ringing;
        std::function<bool()> participantsEnabled;
    };

    MeetingControl(Window window, QObject *parent = nullptr);
    ~MeetingControl() override;

    bool isRenameAllowed() const { return _renameAllowed; }
    bool isSortEnabled() const { return _sortEnabled; }
    QStringList sensitiveWords() const { return _sensitiveWords; }
    int netLevel() const { return _netLevel; }
    NetWorkDataShow *netDataShow() const;
    MeetingTipsView *netTipsView() const;
    bool isHowlingActive() const { return _howlingActive; }
    bool isMicMutedByHowling() const { return _micMutedByHowling; }
    KyModifyNameDialog *modifyNameDialog() const;
    GroupHandler *groupHandler() const;
    ApplyRequesetDetailDialog *applyRequestDetailDialog() const;
    MeetingMuteRequestDialog *muteRequestDialog() const;
    // Tests put a breakout-group handler or an open rename dialog in place, as the conference-management update and
    // the more menu's rename entry would.
    void setGroupHandler(GroupHandler *handler);
    void setModifyNameDialog(KyModifyNameDialog *dialog);
    // Whether the host forbade listening; lives for the process and is cleared when a call connects.
    static bool isListenForbidden();
    // The wall clock that times clicks on the network button. Tests replace it; nullptr restores the system clock.
    using Clock = std::function<QDateTime()>;
    static void setClock(Clock clock);

    // The tip text for the level shown, also the share tool bar's network text.
    QString networkText() const;
    // A call connected: its host decides afresh about renaming and listening, and the chat loads for it.
    void onCallConnected();
    // Data code 6: the conference-management information changed.
    void handleConfMgmtChanged();
    // Data codes 13 and 14: the speaking state changed (14 also updates the share tool bar).
    void handleAudioOperation(bool sync);
    // The tool bar's microphone switch and the local record's microphone flag.
    void setMicMute(bool mute);
    void closeModifyNameDialog();
    // A new call replaces the current one: the host requests' details close and the howling state starts afresh;
    // once the SDK took it, the microphone follows the invitation and the old call's rename dialog goes.
    void onAcceptingCall();
    void onCallAccepted(bool micMuted);
    // A different call connected in this window: the host requests of the last one are cleared.
    void onConnectedCallChanged();
    void closeRequestDetails();
    // The local participant was put into the waiting room: the rename dialog and the requests' details go.
    void onHeldInWaitingRoom();
    void closeMuteRequest();
    // Closes the popups the control made (the window goes).
    void closePopups();
    // The dialog factory's answers to the prompts this feature shows.
    void onEchoDialogAnswer(int sign);
    void onCameraRequestAnswer(int sign);

signals:
    // A host or co-host result: the local user's host role is now `host`.
    void hostRoleChanged(bool host);
    // What decides the host controls changed (a host or co-host result, the meeting control's or the client's
    // configuration).
    void hostControlsChanged();
    // The local participant went into a breakout group: what belongs to the main meeting closes. Its group type
    // changed: the title bar names the group, or the meeting again.
    void enteredGroup();
    void groupChanged();
    // The breakout group leaves the meeting.
    void leaveRequested(bool showAlert);
    // The conference-management update: sharing content was forbidden or allowed; the chairman; annotation and the
    // whiteboard forbidden or allowed (contentShared: this endpoint shares).
    void contentPermissionChanged(bool contentDisabled);
    void chairmanChanged(const QString &chairman);
    void sharePermissionsChanged(bool annotationDisabled, bool whiteboardDisabled, bool contentShared);
    // The host answered whether participants may invite.
    void invitePermissionChanged(bool permitted);
    // The callee of an outgoing call is known: the outgoing page shows it.
    void calleeKnown(const QString &name, const QString &avatar, const QString &number);
    // A point-to-point call: the local camera shows behind the outgoing page while the callee is rung.
    void localPreviewDue();

public slots:
    // Meeting control.
    void onHostOrCochairResult(bool isHost, bool state);
    void onUserInfoByNumber(PyxaSdkAdaptor::KyCallUserInfo info);
    void onInOutReminder(std::vector<PyxaSdkAdaptor::KyInOutInfo> infos);
    void onInformationResult(int callIndex, PyxaSdkAdaptor::KyApplySpeakInfo info);
    void onSgUnmuteAction(QVariantMap info);
    void onMeetingControlMuteResult(PyxaSdkAdaptor::KyBaseResult result);
    void onMeetingControlNameChangable(QString meetingId, bool isChangable);
    void changeLocalUserName(QString name);
    void onModifyUserNameInMeetingResult(PyxaSdkAdaptor::KyBaseResult result);
    void onGetMeetingControlConfigResult(int code);
    void onGetSensitiveWords(QStringList words);
    void onMeetingControlEnableSort(QString meetingId);
    void onMeetingControlMuteChange(QString operation);
    void onSyncMuteStatus(int callIndex, std::vector<PyxaSdkAdaptor::KySyncMuteStatus> infos);
    void meetingControlVideoMuteAction(PyxaSdkAdaptor::KyMeetingControlMuteChangeParam param);
    void sendApplySpeakingRequest(bool isSpeak);
    // Chat permission and bubbles (named bus events the window hands on).
    void on_sigClientConfigResult(PyxaSDK::KyClientConfigResult result);
    void on_sigIMPermissionResult(bool result);
    void on_sigIMPermissionDidChanged(QVariantMap userInfo);
    void on_sigHandleShowIMBubbleView(bool show);
    void on_sigMeetingInvitedPermission(bool isPermission);
    void on_sigIMUnreadCountDidChanged(int count);
    // Network level and howling.
    void onNetworkIndicatorLevel(int level);
    void onCloseNetWorkDataShow();
    void onHowlingDetected(bool detected);
    void restartHowlingState();

private:
    KyMeetingDataProvider *_provider() const;
    IMeetingController *_controller() const;
    MeetingShareBar *_shareToolbar() const;
    void _ensureGroupHandler(const KyMeetingDataProvider &provided);
    void _applyListenMute(const QString &muteSpk);
    void _showModifyNameDialog();
    void _meetingToast(const QString &text, bool singleLine, bool toolWindow);
    void _plainToast(const QString &text);
    void _applyLocalAudioMuted(bool muted, int source);
    void _openLocalCamera(bool open);
    // Chat.
    void _initIMParams();
    void _enableIM(const QVariantMap &map);
    // Network level.
    QString _networkIconPath(bool hover) const;
    void _showNetworkTips();
    void _hideNetworkTips();
    void _onNetLevelClicked();
    // Howling.
    void _onAudioVolumeChanged(PyxaSdkAdaptor::KyAudioDataType type, bool changedBySelf);
    void _restoreMicAfterHowling();

    Window _window;
    PyxaSdkAdaptor *_sdkAdaptor = nullptr;
    QPointer<GroupHandler> _groupHandler;
    QPointer<MeetingMuteRequestDialog> _muteRequestDialog;
    QPointer<ApplyRequesetDetailDialog> _applyRequestDetailDialog;
    QPointer<KyModifyNameDialog> _modifyNameDialog;
    QPointer<NetWorkDataShow> _netDataShow;
    QPointer<MeetingTipsView> _netTipsView;
    bool _renameAllowed = false;
    bool _sortEnabled = false;
    QStringList _sensitiveWords;
    // The name sent with the last rename request: the result applies it even when the dialog is gone.
    QString _pendingName;
    int _netLevel = 4;
    int _netClickCount = 0;
    QDateTime _netFirstClickTime;
    QDateTime _netSecondClickTime;
    bool _netDataShowOpened = false;
    bool _audioVolumeConnected = false;
    // The howling handling's saved state, which the echo dialog's answer restores.
    bool _howlingActive = false;
    int _speakerVolume = 0;
    bool _micMutedByHowling = false;
};
