#pragma once

#include "baseframelesswidget.h"
#include "kyabslayoutwindow.h"
#include "meetingnotifywidget.h"
#include "meetingwindowframe.h"
#include "meetingwindowparts.h"
#include "pyxasdkadaptor.h"

#include <QByteArray>
#include <QPointer>
#include <QRect>

class CloseMeetingAlert;
class DialogFactory;
class FrameLayout;
class IMeetingController;
class KyContainerWidget;
class KyDebugWidget;
class KyLayoutController;
class KyMeetingDataProvider;
class KyToolBarController;
class KyVideoContainerWidget;
class MeetingCaptions;
class MeetingDevices;
class MeetingLaunchJoin;
class MeetingLayoutControl;
class MeetingRecording;
class MeetingToolBarActions;
class MeetingAnnotation;
class MeetingCallLife;
class MeetingClock;
class MeetingControl;
class MeetingHostState;
class MeetingNotices;
class MeetingPlacement;
class MeetingSettings;
class IMeetingSharing;
class KyCallStatePage;
class QScreen;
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
// Each concern with state of its own is an object the window owns and reaches through a narrow interface: call life,
// host state, placement and the duration clock, the tool bar's actions, devices, the layout exchange, recording,
// captions, meeting control, notices, sharing and annotation. The window composes them and hands the kit's codes and
// the bus events on to them.
class MeetingWindow : public BaseFramelessWidget, public KyAbsLayoutWindow
{
    Q_OBJECT

public:
    static constexpr int kWindowType = 0;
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

    // The layout exchange and what the data codes change.
    MeetingLayoutControl *layoutControl() const { return _layoutControl; }
    KyVideoContainerWidget *videoContainer() const;
    MeetingNotifyWidget *notifyWidget() const { return _notifyWidget; }
    KyCallStatePage *stateWidget() const;
    KyToolBarController *toolBarController() const { return _toolBarController; }
    MeetingSettings *meetingSettings() const;
    // Window states and placement: minimising and restoring, sizes, screens, the dual display, the title bar's
    // information popup and a launch link during a meeting.
    MeetingPlacement *placement() const { return _placement; }
    // The meeting duration in the title bar.
    MeetingClock *durationClock() const { return _clock; }

    // Call life and call state: ringing, calls, accepting, hang-up, the call state and the call's end.
    MeetingCallLife *callLife() const { return _callLife; }
    // Meeting configuration, host state, meeting number and waiting room.
    MeetingHostState *hostState() const { return _hostState; }

    // Window states and placement: what the frameless kit tells the window.
    void onLogicalDotsPerInchChanged() override;
    void onScreenChanged(const QScreen *screen) override;
    bool onScreenDisplayChanged(bool changed, QRect &nativeRect) override;
    bool onDormancyStateChanged(bool sleeping) override;

public slots:
    void showNormal() override;
    void showMaximized() override;
    void showMinimized() override;
    void onCloseAction() override;

protected:
    void hideEvent(QHideEvent *event) override;
    void showEvent(QShowEvent *event) override;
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
    // The call-state page's signals.
    void _connectStateWidgetSignals();
    void _initMeetingSettings();
    void _connectServices();
    KyMeetingDataProvider *_provider() const;
    IMeetingController *_controller() const;
    bool _isShareJoinMode() const;

    // Call life and call state (meetingcalllife.cpp), with the parts of the window it works with and the concerns
    // that follow its steps (meetingwindow_calllife.cpp).
    MeetingCallLife *_makeCallLife();
    // The parts of the window the call life and the host state both work with.
    MeetingWindowParts _windowParts();
    void _connectCallLife();
    void _leaveOnPassiveClose();
    void _hideMeetingSettings();
    void _dropCloseAlert();
    MeetingCallLife *_callLife = nullptr;
    // UI event 8: the controller closes the window.
    void _handleCloseWindow();
    // The leave alert (the close button) or, without it, straight to the recording question.
    void _leaveMeeting(bool showAlert);
    void _closeMeeting(bool endForAll);

    // What placement, sharing, annotation and the launch-link join work with of the window
    // (meetingwindow_concernwindow.cpp), made before them and released with the window.
    class ConcernWindow;
    ConcernWindow *_concernWindow = nullptr;
    void _makeConcerns();
    void _releaseConcernWindow();
    // Window states and placement (meetingplacement.cpp); the window's event handlers forward to it
    // (meetingwindow_windowstate.cpp).
    MeetingPlacement *_placement = nullptr;
    // A launch link that arrives during a meeting (meetinglaunchjoin.cpp).
    MeetingLaunchJoin *_launchJoin = nullptr;
    // The title bar's meeting duration (meetingclock.cpp), made with the video area.
    MeetingClock *_clock = nullptr;
    void _prepareShareJoin(bool pointToPoint, bool onHold);
    // The overlay tool window over the video area, or the window itself when there is none.
    bool _liveSideBarShown() const;
    bool _inWaitingRoom() const;

    // Meeting configuration, host state, meeting number and waiting room (meetinghoststate.cpp), with the parts of
    // the window it works with and the concerns that follow it (meetingwindow_hoststate.cpp).
    MeetingHostState *_makeHostState();
    void _connectHostState();
    void _leaveFromWaitingRoom();
    // What the window's concerns do for each other's reports (meetingwindow.cpp).
    void _connectConcerns();
    void _onChairmanChanged(const QString &chairman);
    void _showLocalPreview();
    MeetingHostState *_hostState = nullptr;

    Ui::MeetingWindow *_ui = nullptr;
    // What the concerns see of the form, filled once the form is set up.
    MeetingWindowFrame _frame;
    PyxaSdkAdaptor *_sdkAdaptor = nullptr;
    QPointer<KyCallStatePage> _stateWidget;
    FrameLayout *_stateLayout = nullptr;
    QPointer<MeetingNotifyWidget> _notifyWidget;
    QPointer<CloseMeetingAlert> _closeAlert;
    QPointer<MeetingSettings> _meetingSettings;
    QPointer<KyDebugWidget> _debugWidget;
    KyToolBarController *_toolBarController = nullptr;
    DialogFactory *_dialogFactory = nullptr;
    QPointer<KyVideoContainerWidget> _videoContainer;
    KyLayoutController *_layoutController = nullptr;
    KyContainerWidget *_overlayContainer = nullptr;

    // Plain state.
    bool _translucentVideoWindow = false;
    // The close came from outside the window or from its own close button.
    bool _passiveClose = false;
    // --- Tool bar, devices, layout exchange, recording and live, captions and interpretation ------------------------
public:
    // What the tool bar's buttons do, the bars' docking and the popups over the bar.
    MeetingToolBarActions *toolBarActions() const { return _toolBarActions; }
    // Devices: the settings dialogs of the more menu, device reports, the camera privacy settings.
    MeetingDevices *devices() const { return _devices; }
    // Recording and live broadcasting.
    MeetingRecording *recording() const { return _recording; }
    // Captions and interpretation.
    MeetingCaptions *captions() const { return _captions; }

private:
    // The overlay tool window over the video, or the window itself when there is none.
    QWidget *_overlayParent();

    MeetingToolBarActions *_toolBarActions = nullptr;
    MeetingRecording *_recording = nullptr;
    MeetingCaptions *_captions = nullptr;
    MeetingLayoutControl *_layoutControl = nullptr;
    MeetingDevices *_devices = nullptr;
    // ---------------------------------------------------------------------------------------------------------------
    // Meeting control, chat permission, network level and howling (MeetingControl).
public:
    MeetingControl *control() const { return _control; }
    // The notice bar's buttons, the dialog factory's answers, the more menu's far-end camera (MeetingNotices).
    MeetingNotices *notices() const { return _notices; }

private:
    // Make the meeting control and the notices with what they need of the window.
    void _initMeetingControl();
    void _initNotices();

    MeetingControl *_control = nullptr;
    MeetingNotices *_notices = nullptr;
    // ---------------------------------------------------------------------------------------------------------------
    // Sharing, the share toolbar, received-content zoom (IMeetingSharing), annotation and whiteboard
    // (MeetingAnnotation): the objects that run them for the window.
public:
    IMeetingSharing *sharing() const { return _sharing; }
    MeetingAnnotation *annotation() const { return _annotation; }

private:
    IMeetingSharing *_sharing = nullptr;
    MeetingAnnotation *_annotation = nullptr;
};
