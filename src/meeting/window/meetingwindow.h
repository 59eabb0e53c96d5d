#pragma once

#include "annotationaction.h"
#include "baseframelesswidget.h"
#include "callcenterwebviewdelegate.h"
#include "contenttoolmenudelegate.h"
#include "idialogcallback.h"
#include "kyabslayoutwindow.h"
#include "kyhookmanager.h"
#include "kymeetingtitleinfo.h"
#include "kyshareselectionwidgetdatasource.h"
#include "kytoolbar.h"
#include "kytoolbarbutton.h"
#include "kytoolbarcontrollerdelegate.h"
#include "meetingnotifywidget.h"
#include "meetingsettingshandler.h"
#include "pyxasdkadaptor.h"
#include "sharetoolbarmeetinginfoprovider.h"
#include "systemwidgethookdelegate.h"
#include "tranlationsource.h"

#include <QByteArray>
#include <QColor>
#include <QDateTime>
#include <QPointer>
#include <QRect>
#include <QSharedPointer>
#include <QVariantMap>

#include <functional>

#include <vector>

class AnnotationHandler;
class ApplyRequesetDetailDialog;
class AudioModeDialog;
class AudioPageDialog;
class CloseMeetingAlert;
class DialogFactory;
class DtmfDialog;
class FaceOptionsDialog;
class FrameLayout;
class GroupHandler;
class InfoShow;
class KyAwakeEvent;
class InviteLink;
class IMeetingController;
class InvitedCallingDialog;
class KyAICaptionHandler;
class KyAIVideoSetting;
class KyBubbleWidget;
class KyContainerWidget;
class KyDebugWidget;
class KyLayoutController;
class KyMeetingDataProvider;
class KyMeetingBubbleView;
class KyModifyNameDialog;
class KyShareSelectionWidget;
class KyToolBarController;
class KyVideoContainerWidget;
class MeetingCaptions;
class MeetingDevices;
class MeetingLayoutControl;
class MeetingRecording;
class MeetingControlManager;
class MeetingMuteRequestDialog;
class MeetingSettings;
class MeetingStateWidget;
class MeetingTipsView;
class WaitingRoomBubbleView;
class NetWorkDataShow;
class QPushButton;
class QScreen;
class QTimer;
class RecordView;
class ShareConfidentialityTipsWidget;
class ShareItemFocusWidget;
class ShareMediaPlayer;
class ShareOtherSourceSelect;
class ShareOtherSourceVideo;
class ShareToolbar;
class SideBarWindow;
class SubtitleBar;
class SystemWidgetHook;
class TranslatePassView;
class TranslationDialog;
class TranslatorDialog;
class ContentToolMenu;
class ContentToolWidget;
class recordFinishNotice;
class whiteboard;
namespace Translate {
class TransLateAdapator;
}
namespace Ui {
class MeetingWindow;
}

// The in-call main window: title bar, video area (call-state page and video container stacked in video_holder, the
// notice bar above them in an overlay tool window), bottom tool bar and an optional side bar. It is the meeting
// kit's layout window of type 0, made by the kit's window controller through the maker registerFactory installs and
// ended by release().
//
// While it exists it keeps the display awake and the window hooks installed. It receives named bus events on its
// "on_" slots and the launch event (1002) in its event filter. GUI thread only.
//
// The behaviour of most slots comes with the feature that owns it (call state, waiting room, sharing, annotation,
// recording, captions...): until then such a slot only logs that it was reached.
class MeetingWindow : public BaseFramelessWidget,
                      public KyAbsLayoutWindow,
                      public KyShareSelectionWidgetDataSource,
                      public ShareToolbarMeetingInfoProvider,
                      public SystemWidgetHookDelegate,
                      public CallCenterWebViewDelegate,
                      public KyToolBarControllerDelegate,
                      public MeetingSettingsHandler,
                      public ContentToolMenuDelegate,
                      public IDialogCallback
{
    Q_OBJECT

public:
    static constexpr int kWindowType = 0;
    // The meeting duration as the title bar shows it.
    static QString durationText(qint64 seconds);
    // The launch event of KyEventBus the window watches.
    static constexpr int kLaunchEventType = 1002;
    // The window hooks stay blocked this long after a layout finished (KyHookManager's own delay).
    static constexpr int kHookReleaseMs = 1000;

    MeetingWindow(ILayoutProvider *provider, QWidget *parent = nullptr);
    ~MeetingWindow() override;

    // Installs the maker of window type 0 in the kit's window controller (start-up).
    static void registerFactory();

    // The named bus events the window listens to, in subscription order.
    static QList<QByteArray> subscribedEvents();

    // ILayoutWindow
    void onUIEvent(int code) override;
    void onDataChanged(int code) override;
    void appendLayoutRequests(QVector<PyxaSDK::KyUnityLayoutRequest> &requests) override;
    void onLayoutResponse(const KyWindowStreams &streams) override;
    void onMeetingModeChanged() override;
    int windowType() override;
    bool containsWindowId(const QString &windowId) override;
    void release() override;
    void onVideoFrameReady(const QString &sourceId, const SDKVideoFrameWrapper &frame) override;

    // KyShareSelectionWidgetDataSource
    QVector<ShareSource> screenSources() override;
    QVector<ShareSource> fixedSources() override;
    QVector<ShareSource> windowSources() override;
    int shareOptions() override;
    bool needReplaceConfirm(const ShareSource &source) override;

    // ShareToolbarMeetingInfoProvider
    QString lockTips() override;
    QString networkText() override;
    QString meetingNumber() override;
    bool isMainWindowIconic() override;

    // SystemWidgetHookDelegate
    void onSystemWidgetChanged() override;

    // CallCenterWebViewDelegate
    void onCallCenterPageClosed() override;
    void onCallCenterWebViewHidden() override;
    void onCallCenterWebViewShown() override;

    // MeetingSettingsHandler
    KyCameraControlTarget cameraControlTarget() override;
    // IDialogCallback
    void dialogClosed(int type) override;
    void dialogButtonClicked(int type, int sign) override;

    // The layout exchange and what the data codes change.
    MeetingLayoutControl *layoutControl() const { return _layoutControl; }
    KyVideoContainerWidget *videoContainer() const;
    MeetingNotifyWidget *notifyWidget() const { return _notifyWidget; }
    MeetingStateWidget *stateWidget() const;
    KyToolBarController *toolBarController() const { return _toolBarController; }
    MeetingSettings *meetingSettings() const;
    DtmfDialog *dtmfDialog() const;
    bool isMeetingWindowMin() const { return _meetingWindowMin; }
    void setMeetingWindowMin(bool minimised) { _meetingWindowMin = minimised; }
    void setSchemeAccept(bool accept) { _schemeAccept = accept; }
    // Window states and placement: what tests and the sharing windows read.
    bool isFittedToScreen() const { return _fittedToScreen; }
    QSize normalSize() const { return _normalSize; }
    InfoShow *infoPopup() const;
    // The last "on_" bus event delivered (its name), for the window's own diagnostics.
    QByteArray lastBusEvent() const { return _lastBusEvent; }

    // Meeting configuration, host state, meeting number and waiting room: what the window shows of them.
    bool isHost() const { return _isHost; }
    WaitingRoomBubbleView *waitingRoomBubble() const;
    QTimer *waitingRoomBubbleTimer() const { return _waitingRoomBubbleTimer; }
    int waitingRoomPromptedCount() const { return _waitingRoomPromptedCount; }
    MeetingTipsView *lockTipsView() const;

signals:
    void closeWhiteboard();
    void sigWindowsMaxOrNormal();

public slots:
    // Window states and placement.
    void hideEvent(QHideEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void showNormal() override;
    void showMaximized() override;
    void showMinimized() override;
    void onLogicalDotsPerInchChanged() override;
    void onScreenChanged(const QScreen *screen) override;
    bool onScreenDisplayChanged(bool changed, QRect &nativeRect) override;
    bool onDormancyStateChanged(bool sleeping) override;
    void onTimerEvent();
    void onMaxOrNormal();
    void delayHandleMinimizedProcessing();
    void onGeometryChanged();
    void onDualDisplayChanged();
    void onDualWindowMinimized();
    void onDualWindowClosed();
    void handleMinimized(bool clickAction);
    void handleMinimized();
    void onCloseAction() override;
    void recoveryMeetingwindowShow();
    void onMeetingWindowSizeStateChanged(MeetingWindowChangedParam &param);
    void handleShortcut();
    void handleDualShareMainWindowPos();
    // Call state and call end.
    void onCallError(int error);
    QString getCallUri();
    void onKickOut(PyxaSdkAdaptor::KyKickOutReason code);
    void singleShotSlot();
    void onDtmfDialogKeyChanged(QString key);
    void handlePassiveClose();
    void onEndConlictMeeting(int code);
    void onQueryMeetingConlictInfo(PyxaSdkAdaptor::KyMeetingConlictInfo info);
    // Waiting room.
    void onLeaveMeetingFromWaitingRoom();
    void onWaitingRoomNeverPromptBtnClicked();
    void onWaitingRoomCheckBtnClicked();
    void onWaitingRoomCloseBtnClicked();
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
    // Chat permission and bubbles.
    void on_sigClientConfigResult(PyxaSDK::KyClientConfigResult result);
    void on_sigIMPermissionResult(bool result);
    void on_sigIMPermissionDidChanged(QVariantMap userInfo);
    void on_sigHandleShowIMBubbleView(bool show);
    void on_sigMeetingInvitedPermission(bool isPermission);
    void on_sigIMUnreadCountDidChanged(int count);
    // Tool bar.
    void toolBarClickEvent(KyToolBarButton::KyToolBarButtonType type) override;
    void toolBarVisible(bool visible) override;
    // Notice bar.
    void onNotifyBtnClicked(MeetingNotifyWidget::NotifyType type);
    // Network level and howling.
    void onNetworkIndicatorLevel(int level);
    void onCloseNetWorkDataShow();
    void onHowlingDetected(bool detected);
    void restartHowlingState();
    // Sharing.
    void onAppWindowCaptureState(bool isClosed, bool isOccluded, bool isPaused);
    void onAppWindowCaptureState_NoExternalScreen(bool isClosed, bool isOccluded, bool isPaused);
    void onContentStateChagend(PyxaSdkAdaptor::KyContentState state);
    void onCloseShare(int reason);
    void onCloseShare();
    void onCloseShareSelectionWidget();
    void shareButtonClicked();
    // Annotation and whiteboard.
    void onWhiteboardStart(PyxaSdkAdaptor::KyWhiteBoardInfo info);
    void onWhiteboardStop();
    void onAnnotationStart();
    void onAnnotationStop();
    void onRecvCloseWhiteboardflag();
    void onPushAnnotation();
    void onRecvAnnotationAction(AnnotationAction action, bool isRaised);
    void onSponsorAnnotationAction(AnnotationAction action);
    void onDualWindowAnnotationButtonClicked();
    // Share tool bar and received-content controls.
    int contentToolMenuSectionNumber() override;
    QString contentToolMenuSectionTitle(int section) override;
    int contentToolMenuIndexNumberOfSection(int section) override;
    QString contentToolMenuIndexTitleOfSection(int section, int index) override;
    int contentToolMenuLineOfSection(int section) override;
    void contentToolMenuIndexPathClicked(int section, int index) override;
    bool contentToolMenuAnnotationState() override;
    void onContentZoomEnable(bool enable, QString displayName);
    // The roster report: nothing to do here.
    void onRosterChanged(PyxaSdkAdaptor::KyRosterInfo info);

protected:
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void _subscribeBusEvents();
    void _registerMetaTypes();
    void _initStyle();
    void _initTitleBar();
    void _initVideoArea();
    void _initToolBar();
    void _connectCallStatePage();
    // The call-state page's signals (meetingwindow_web.cpp, with the browser).
    void _connectStateWidgetSignals();
    QMetaObject::Connection _connectIncomingAccept();
    void _initMeetingSettings();
    void _connectServices();
    void _initAnnotation();
    void _onIMLoadHost();
    void _toggleChat();
    void _showDialPad();
    KyMeetingDataProvider *_provider() const;
    IMeetingController *_controller() const;
    bool _isShareJoinMode() const;
    void _closeMember(QWidget *widget);

    // The call state (data code 4).
    void _handleCallStateChanged();
    void _handleCallStateConnected(const PyxaSDK::KyCallStateInfo &state);
    void _handleCallStateDisconnected(const PyxaSDK::KyCallStateInfo &state);
    // Writes the end reason and ends the meeting (or quits the application when the meeting configuration says so).
    void _finishMeeting(const QString &reason);
    void _scheduleFinish(int delayMs);
    void _showEndToast(const QString &text, QWidget *parent);
    // UI event 8: the controller closes the window.
    void _handleCloseWindow();
    // The leave alert (the close button) or, without it, straight to the recording question.
    void _leaveMeeting(bool showAlert);
    void _closeMeeting(bool endForAll);
    void startPlayAudioRing(const QString &path, bool loop);

    // Window states and placement (meetingwindow_windowstate.cpp).
    void _onWindowStateChanged();
    void _refreshMaxButton();
    void _setTitleBarSuspendForSize(bool suspend, int width);
    void _clearMaxButtonHover();
    void _closeTransientMenus();
    void _fitToScreen();
    void onWindowMoveEvent(QEvent *event);
    void _onTitleBarEvent(QEvent *event);
    void _showInfoPopup(bool show);
    void _setInfoIconHovered(bool hovered);
    void _refreshMeetingTitle();
    void _prepareShareJoin(bool onHold);
    void _onLaunchEvent(QEvent *event);
    void _joinLaunchedMeeting(const KyAwakeEvent &event);
    // The frameless kit's notices before a state change and the window's own resizes, announced as the window
    // hooks would announce them.
    void _announceWindowChange(QEvent *event);
    // The overlay tool window over the video area, or the window itself when there is none.
    bool _liveSideBarShown() const;
    bool _inWaitingRoom() const;
    // While an application window is shared: the shared window's frame leaves the top-most band and the meeting
    // window comes to the front above it.
    void _raiseAboveSharedWindow();
    void stopPlayAudioRing();

    void _notImplemented(const char *what) const;

    // Meeting configuration, host state, meeting number and waiting room (meetingwindow_hoststate.cpp). Its test
    // drives the steps that no public path reaches yet (the invite dialog, the breakout group, the title refresh).
    friend class TestMeetingWindowHostState;
    void _handleMeetingConfig();
    void _handleMeetingRoomInfoForInstant();
    void _changeHostState(bool isHost);
    void _refreshHostControls();
    // Mode 0 recomputes the meeting-info button, 1 forces it shown, 2 forces it hidden.
    void _updateInfoShowState(int mode, bool force);
    QString _getLockTips();
    void _showLockTips();
    void _hideLockTips();
    void _refreshMeetingNumber(bool fromTitle, const QString &number);
    void _composeMeetingNumber(const QString &number);
    void _refreshCameraButton();
    void _handleOnholdState(bool isOnHold, const QString &tip);
    void _applyOnholdMedia(bool isOnHold);
    void _closeHoldPopups(bool isOnHold);
    void _handleConfMemberChanged();
    void _handleWaitingRoomCount(int count);
    void _playJoinTone(const PyxaSDK::KyConfInfo &info);
    void _hideWaitingRoomBubble();

    Ui::MeetingWindow *_ui = nullptr;
    PyxaSdkAdaptor *_sdkAdaptor = nullptr;
    QPointer<MeetingStateWidget> _stateWidget;
    FrameLayout *_stateLayout = nullptr;
    QPointer<MeetingNotifyWidget> _notifyWidget;
    QPointer<whiteboard> _whiteboard;
    QPointer<KyShareSelectionWidget> _shareSelectionWidget;
    QPointer<ShareMediaPlayer> _shareMediaPlayer;
    QPointer<ShareOtherSourceSelect> _otherSourceSelect;
    QPointer<ShareOtherSourceVideo> _otherSourceVideo;
    QPointer<CloseMeetingAlert> _closeAlert;
    QPointer<MeetingSettings> _meetingSettings;
    QPointer<ShareItemFocusWidget> _shareFocusWidget;
    QPointer<NetWorkDataShow> _netDataShow;
    QPointer<KyDebugWidget> _debugWidget;
    QPointer<InfoShow> _infoShow;
    QPointer<DtmfDialog> _dtmfDialog;
    QPointer<InviteLink> _inviteLink;
    QPointer<GroupHandler> _groupHandler;
    QPointer<MeetingMuteRequestDialog> _muteRequestDialog;
    QPointer<KyModifyNameDialog> _modifyNameDialog;
    QPointer<ShareConfidentialityTipsWidget> _shareTipsWidget;
    QPointer<MeetingControlManager> _meetingControlManager;
    QTimer *_durationTimer = nullptr;
    QPointer<ApplyRequesetDetailDialog> _applyRequestDetailDialog;
    AnnotationHandler *_annotationHandler = nullptr;
    QPointer<MeetingTipsView> _netTipsView;
    QPointer<InvitedCallingDialog> _invitedCallingDialog;
    QPointer<ShareToolbar> _shareToolbar;
    SystemWidgetHook *_systemWidgetHook = nullptr;
    KyToolBarController *_toolBarController = nullptr;
    QPointer<KyMeetingBubbleView> _meetingBubbleView;
    QPointer<ContentToolWidget> _contentToolWidget;
    QPointer<ContentToolMenu> _contentToolMenu;
    QPointer<KyBubbleWidget> _bubbleWidget;
    DialogFactory *_dialogFactory = nullptr;
    QPointer<KyVideoContainerWidget> _videoContainer;
    KyLayoutController *_layoutController = nullptr;
    KyContainerWidget *_overlayContainer = nullptr;

    // Plain state.
    bool _schemeAccept = false;
    // An invitation was accepted while a call was connected: that call was dropped for it, and its end is still
    // to come.
    bool _droppedForInvitation = false;
    bool _meetingWindowMin = false;
    bool _infoIconHovered = true;
    bool _translucentVideoWindow = false;
    bool _startedAnnotation = false;
    bool _mediaFilePickerOpen = false;
    bool _isConnected = false;
    bool _isClosing = false;
    // The close came from outside the window or from its own close button.
    bool _passiveClose = false;
    // Disconnects for a wrong password since the call last connected.
    int _passwordPromptCount = 0;
    QString _endReason;
    qint64 _durationSeconds = 0;
    qint64 _durationTicks = 0;
    QString _mediaFileFolder;
    QByteArray _lastBusEvent;

    // ---- Call life: ringing, outgoing and incoming calls, accepting, hang-up, redial, kick-out, conflicts, DTMF,
    // the call-centre page (meetingwindow_calllife.cpp) ----
    void _handleOutgoingCall();
    void _showCalleeOnOutgoingPage(const QString &displayName, const QString &avatar, const QString &number);
    void _handleIncomingCall();
    void _acceptInvitationInMeeting();
    void _handleInviteCancelled();
    void _handleCallRejected(bool inMeeting);
    void _handleAcceptingCall(bool beforeAccept);
    void _hangUpOutgoingCall();
    void _redialWithPassword(const QString &password);
    // What the share-closing operation does after the sharing windows are gone: 1 hangs up, 2 ends a kick-out.
    void _endCallAfterShareClosed(int mode);
    void _showMeetingConflictDialog(const QString &meetingId, const QString &number, const QString &title);
    // Popups that belong to one call: closed (kept) when the call changes or is put on hold.
    void _closeCallPopups();
    void _resetCallBoundState();
    void _startAEDumper();
    // Puts the call-state page back into the window's layout when the overlay holds it.
    void _returnStatePageToLayout();
    void _setMicMute(bool mute);
    void _closeInvitedCallingDialog();

    // The howling handling's saved state, which the echo dialog's answer restores.
    bool _howlingActive = false;
    int _speakerVolume = 0;
    bool _micMutedByHowling = false;
    // One answer path per invitation: the previous invitation's connections go before the next is shown.
    QMetaObject::Connection _participantInfoConnection;
    QMetaObject::Connection _incomingAcceptConnection;
    // Window states and placement.
    bool _fullScreenSwitching = false;
    // The last size while neither full screen, maximised nor minimised.
    QSize _normalSize;
    bool _fittedToScreen = false;
    bool _mouseOnInfoShow = false;
    QPoint _pressPos;
    QString _screenName;
    bool _titleBarLogPending = false;
    // Shared with the application-window share: just activated (read and cleared there), active, and suppressed
    // (set there for a moment while the shared window takes the focus).
    struct ActivationMarks
    {
        bool justActivated = true;
        bool active = true;
        bool suppressed = false;
    } _activationMarks;
    // Meeting configuration, host state, meeting number and waiting room.
    bool _isHost = false;
    bool _invitePermission = true;
    bool _participantsEnabled = true;
    bool _confNoShown = false;
    QPointer<MeetingTipsView> _lockTipsView;
    QPointer<WaitingRoomBubbleView> _waitingRoomBubble;
    QTimer *_waitingRoomBubbleTimer = nullptr;
    int _waitingRoomPromptedCount = 0;
    bool _waitingRoomNeverPrompt = false;
    bool _joinToneDone = false;
    bool _relayoutAfterAccept = false;
    bool _keepWindowOnShareClose = false;
    // The content source whose annotations the video container shows.
    QString _annotationSourceId;
    // --- Tool bar and devices, recording and live, captions and interpretation -------------------------------------
public:
    // Devices: the settings dialogs of the more menu, device reports, the camera privacy settings.
    MeetingDevices *devices() const { return _devices; }
    // Recording and live broadcasting.
    MeetingRecording *recording() const { return _recording; }
    // Captions and interpretation.
    MeetingCaptions *captions() const { return _captions; }
    bool isToolBarSuspended() const { return _toolBarSuspended; }

private slots:
    // The share tool bar, made on first use, with the remembered record-button state replayed into it. Minimal form
    // until the sharing feature's own builder takes over.
    ShareToolbar *_getShareToolbar() { return _getShareToolbar(0); }

private:
    void _showMoreMenu();
    void _placeMeetingBubble(bool deferred);
    void _placeAboveToolBarButton(QWidget *popup, int buttonId);
    // Makes a window without a parent (device dialog, keypad, effects window) one of this window's own: transient
    // for it, so a window manager and the overlay keep it above the meeting window and its overlay.
    void _ownPopup(QWidget *popup);
    void _publishBubblePos(QWidget *widget, int buttonId);
    void _setBottomBarVisible(bool visible);
    void _setToolBarSuspend(bool suspend, int width, int height, bool keepShadow);
    void _setBottomBarSuspend(bool suspend);
    void _setTitleBarSuspend(bool suspend);
    void _applyToolBarShowMode();
    void _suspendBars();
    void _dockBottomBar();
    void _refreshApplySpeakButton();
    void _handleHangUp();
    void _showInviteLink();
    // The overlay tool window over the video, or the window itself when there is none.
    QWidget *_overlayParent();
    bool _isCallConnected() const;

    bool _toolBarVisible = true;
    bool _toolBarSuspended = false;
    // The hang-up button was clicked: the end reason "user hangup" is stored once the leave is confirmed.
    bool _hangUpPending = false;
    // Whether the local user may rename himself (the meeting-control feature keeps it up to date).
    MeetingRecording *_recording = nullptr;
    MeetingCaptions *_captions = nullptr;
    MeetingLayoutControl *_layoutControl = nullptr;
    MeetingDevices *_devices = nullptr;
    // ---------------------------------------------------------------------------------------------------------------
    // Meeting control, chat permission, network level and howling (meetingwindow_control.cpp).
public:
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
    DialogFactory *dialogFactory() const { return _dialogFactory; }
    // Whether the host forbade listening; lives for the process and is cleared when a call connects.
    static bool isListenForbidden();
    // The wall clock that times clicks on the network button. Tests replace it; nullptr restores the system clock.
    using Clock = std::function<QDateTime()>;
    static void setClock(Clock clock);

private:
    void _initMeetingControl();
    void _handleConfMgmtChanged();
    void _ensureGroupHandler(const KyMeetingDataProvider &provided);
    void _handleAudioOperation(bool sync);
    void _applyListenMute(const QString &muteSpk);
    static void _resetListenForbidden();
    void _showModifyNameDialog();
    void _closeModifyNameDialog();
    void _meetingToast(const QString &text, bool singleLine, bool toolWindow);
    void _plainToast(const QString &text);
    void _applyLocalAudioMuted(bool muted, int source);
    void _openLocalCamera(bool open);
    void _showLocalPreviewBehindOutgoingPage();
    // Chat.
    void _initIMParams();
    void _enableIM(const QVariantMap &map);
    // Network level. The tip text for the level shown is also the share tool bar's network text.
    QString _networkTipsText() const;
    QString _networkIconPath(bool hover) const;
    void _showNetworkTips();
    void _hideNetworkTips();
    void _onNetLevelClicked();
    // Howling.
    void _onAudioVolumeChanged(PyxaSdkAdaptor::KyAudioDataType type, bool changedBySelf);
    void _restoreMicAfterHowling();
    void _onEchoDialogAnswer(int sign);
    void _onCameraRequestAnswer(int sign);
    // The tool bar's microphone switch (owned by the tool-bar feature; the same steps until it lands).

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
    // ---------------------------------------------------------------------------------------------------------------
    // Sharing, the share toolbar, received-content zoom, annotation and whiteboard (meetingwindow_share.cpp).
public:
    // Picks media files for a share: (parent, caption, folder, filter) -> chosen paths. Tests replace it; an empty
    // function restores QFileDialog::getOpenFileNames.
    using MediaFileDialog = std::function<QStringList(QWidget *parent, const QString &caption, const QString &folder,
                                                      const QString &filter)>;
    static void setMediaFileDialog(MediaFileDialog dialog);
    // Player action 6 (stop in progress) keeps the SDK's state 0 from ending the share this long.
    static constexpr int kMediaStopGuardMs = 1000;
    // A second close of annotation on received content within this time is ignored.
    static constexpr int kRecvCloseGuardMs = 1000;
    static constexpr int kContentRequestBubbleMs = 20000;
    // The chooser's title of screen `index` of the screen list.
    static QString shareScreenTitle(int index, bool primary);
    // A region in device-independent pixels as the SDK captures it: each value times the ratio, rounded up.
    static QRect regionInDevicePixels(const QRect &logical, qreal ratio);

    // The share the window runs or last ran.
    ShareSource currentShareSource() const { return _shareSource; }
    // The capture region of a region share (device pixels).
    QRect shareRegion() const { return _shareRegion; }
    ShareToolbar *shareToolbar() const;
    KyShareSelectionWidget *shareSelectionWidget() const;
    ShareMediaPlayer *shareMediaPlayer() const;
    ShareItemFocusWidget *shareFocusWidget() const;
    ShareConfidentialityTipsWidget *shareTipsWidget() const;
    whiteboard *whiteboardWindow() const;
    ContentToolWidget *contentToolWidget() const;
    ContentToolMenu *contentToolMenu() const;
    KyBubbleWidget *zoomHintBubble() const;
    KyMeetingBubbleView *meetingBubbleView() const;
    bool isRestartPending() const { return _restartPending; }
    bool isMediaStopping() const { return _mediaStop; }
    // The cursor kind annotation last set: 0 pen, 1 eraser, 2 arrow, -1 none yet.
    int annotationCursorKind() const { return _cursorKind; }

    // The name of the screen that shows what this endpoint shares (empty when no screen can be told).
    QString sharedScreenName();
    void startShare();
    void OpenShare();
    // UI event 18: the content state changed.
    void onContentStateUIEvent();
    void openMediaFiles(bool addMore);
    void showOtherSourceSelect();
    void refreshFocusCaption();
    // The host's bubble for pending content requests.
    void refreshContentRequestBubble();
    void showShareToolbar(int mode);
    void toggleAnnotation();
    void stopAnnotation(bool onlyInSingleMode);
    void applyAnnotationState(bool withoutToolBar);
    void startWhiteboardView(bool fromSdk, PyxaSdkAdaptor::KyWhiteBoardInfo info);
    void raiseSharedWindow(WId window);
    void updateAnnotationCursor();
    // Where an annotation picture of the own share goes in `folder`: never an existing file, always inside the folder.
    QString annotationPicturePath(const QString &folder) const;

public slots:
    void showShareWidget();
    void onShareOptionChanged(int options);
    // The audio dialog changed the share sound.
    void onShareSoundChanged(bool on);

private:
    ShareToolbar *_getShareToolbar(int mode);
    void _onShareClick(const ShareSource &source);
    void _startShareKind(const ShareSource &source);
    void _onMediaAction(int action);
    void _onShareToolbarEvent(int event);
    void _restoreShareJoinControls();
    // Hang-up (1) and kick-out (2) after the sharing windows are closed. The same member of the call-life code
    // replaces this one when both meet.
    void _centreOnScreen(QWidget *widget, QScreen *screen);
    void _createFocusWidget(bool regionMode, bool windowMode);
    void _startFocusAnnotation();
    void _onAppArea(int x, int y, int w, int h);
    void _onAnnotationToolBarAction(AnnotationAction action);
    void _saveAnnotationPictures(const QString &folder);
    void _showAnnotationSaveDialog();
    void _placeAnnotationToolBar();
    void _toggleContentToolMenu();
    void _placeZoomHint();
    void _closeWhiteboardOnRequest();
    void _onNoticeShareClicked();
    void _reapplyAnnotationAfterLayout();
    void _reapplyAnnotationOnDisplayChange();
    void _bringToFront(WId window);
    void _setAnnotationCursor(QWidget *target, int kind);

    ShareSource _shareSource;
    QRect _shareRegion;
    // The other-source choice: type 1 an online source (name = its address), 0 a video input (name = device id).
    int _otherSourceType = 0;
    QString _otherSourceName;
    bool _restartPending = false;
    bool _userPause = false;
    bool _sharedWindowOccluded = false;
    bool _noExternalScreen = false;
    bool _mediaStop = false;
    bool _selectionSound = false;
    bool _toolbarHangUp = false;
    // Application windows are left out of the selection while set.
    bool _windowSharingOff = false;
    // Set by the waiting-room entry before it closes the share: the window keeps its state.
    // 0 not tested, 1 a word was found among the names, 2 the anti-fraud tip was shown.
    int _sensitiveWordState = 0;
    WId _rememberedForeground = 0;
    int _sponsorTool = 0;
    int _recvTool = 0;
    bool _recvAnnotation = false;
    bool _sdkAnnotation = false;
    bool _recvCloseGuard = false;
    bool _overlayLowered = false;
    bool _bringToFrontSuppressed = false;
    int _cursorKind = -1;
    QPointer<QWidget> _cursorWidget;
    bool _zoomHintDue = true;
    QRect _lastAppArea;
    bool _appAreaMoving = false;

    // Meeting information pop-up and invitation dialog (meetingwindow_invitation.cpp): the record both are filled
    // from, built from the data provider's title texts.
    KyMeetingTitleInfo _meetingTitleRecord() const;
};
