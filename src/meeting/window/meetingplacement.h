#pragma once

#include "kyhookmanager.h"

#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QSize>
#include <QString>

#include "kymeetingtitleinfo.h"

class BaseFramelessWidget;
class IMeetingController;
class ImageButton;
class InfoShow;
class KyAICaptionHandler;
class KyLayoutController;
class KyMeetingDataProvider;
class KyToolBarController;
class KyVideoContainerWidget;
class MeetingNotifyWidget;
class MeetingSettings;
class annotationdelegate;
class QEvent;
class QLabel;
class QScreen;
class QToolButton;
class QVBoxLayout;
class QWidget;

// The meeting window's states and placement: minimising (refused while a screen is shared in dual-screen mode 3) and
// restoring, normal and maximised size, Escape, the sizes and states the window announces through the window hooks,
// screens (fitting a window larger than its screen), the dual-screen placement, the title bar's information popup and
// its diagnostics and the activation marks. Owned by the window, whose event handlers forward here and which it
// reaches through Window; the bars themselves dock, float and show through the tool bar's actions, which follow
// what placement reports by signals, as the other concerns do. GUI thread only.
class MeetingPlacement : public QObject
{
    Q_OBJECT

public:
    // What placement works with of the meeting window: the window itself, the parts of its title bar, its video area
    // and bars, and what it asks of the window's other concerns. The parts are made after this object: each is asked
    // for when it is used, and may be null before it is made and after the window released it.
    class Window
    {
    public:
        virtual ~Window() = default;
        // The meeting window itself (there from the start).
        virtual BaseFramelessWidget *widget() const = 0;
        virtual IMeetingController *controller() const = 0;
        virtual KyMeetingDataProvider *provider() const = 0;
        // The meeting was joined only to share content.
        virtual bool isShareJoinMode() const = 0;
        // A UI event to the meeting's windows, as the meeting kit passes them on.
        virtual void notifyUIEvent(int code, int filter) const = 0;
        virtual MeetingNotifyWidget *noticeBar() const = 0;
        virtual MeetingSettings *moreMenu() const = 0;
        virtual KyVideoContainerWidget *videoContainer() const = 0;
        virtual KyLayoutController *layoutController() const = 0;
        virtual KyToolBarController *toolBarController() const = 0;
        // The title bar, the window's layout it heads, and its buttons and meeting number.
        virtual QWidget *titleBar() const = 0;
        virtual QVBoxLayout *windowLayout() const = 0;
        virtual QToolButton *infoButton() const = 0;
        virtual QLabel *meetingNumberLabel() const = 0;
        virtual ImageButton *minButton() const = 0;
        virtual ImageButton *maxButton() const = 0;
        // The overlay tool window over the video area, or the window itself when there is none.
        virtual QWidget *overlayParent() const = 0;
        // The live side bar's width while it shows, else 0.
        virtual int liveSideBarWidth() const = 0;
        virtual bool inWaitingRoom() const = 0;
        // The video area is drawn translucent (a compositor shows what lies under the window).
        virtual bool translucentVideoWindow() const = 0;
        // An application window is shared, and the annotation frame of the share in focus.
        virtual bool focusesAppShare() const = 0;
        virtual annotationdelegate *focusAnnotation() const = 0;
        virtual KyAICaptionHandler *aiCaptions() const = 0;
        // The meeting is ending.
        virtual bool meetingClosing() const = 0;
        // The record the meeting information pop-up is filled from.
        virtual KyMeetingTitleInfo meetingTitleRecord() const = 0;
    };

    MeetingPlacement(const Window &window, QObject *parent);

    // The window was minimised by the meeting (a button, a share) and has not been shown again since.
    bool isMeetingWindowMin() const { return _meetingWindowMin; }
    void setMeetingWindowMin(bool minimised) { _meetingWindowMin = minimised; }
    bool isFittedToScreen() const { return _fittedToScreen; }
    // The last size while neither full screen, maximised nor minimised.
    QSize normalSize() const { return _normalSize; }
    InfoShow *infoPopup() const;
    // The window is on its way to full screen (the tool bar's full-screen button and the maximise button set it).
    bool isFullScreenSwitching() const { return _fullScreenSwitching; }
    void setFullScreenSwitching(bool switching) { _fullScreenSwitching = switching; }

    // Minimising and restoring.
    void handleMinimized(bool clickAction);
    void handleMinimized();
    void delayHandleMinimizedProcessing();
    void recoveryMeetingwindowShow();
    void onDualWindowMinimized();
    void onDualWindowClosed();
    // Normal and maximised size, Escape.
    void onMaxOrNormal();
    void handleShortcut();
    // The window hooks' notice of a coming size or state.
    void onMeetingWindowSizeStateChanged(MeetingWindowChangedParam &param);
    // Screens and the dual display.
    void onGeometryChanged();
    void onDualDisplayChanged();
    void handleDualShareMainWindowPos();
    // The window moved to another screen (after the frameless kit's own handling).
    void onScreenChanged(const QScreen *screen);
    void fitToScreen();

    // What the window's event handlers forward.
    void onWindowStateChanged();
    void onWindowMoved();
    // The window takes a new size (remembered while it is neither full screen, maximised nor minimised).
    void onResizing(const QSize &size);
    // Activation and deactivation of the window.
    void onActivationChanged(bool active);
    void onTitleBarEvent(QEvent *event);
    // Hover on the title bar's information button or on the popup itself.
    void onInfoButtonHover(bool entered);
    void onInfoPopupHover(bool entered);
    // The pointer moved over the window at `at` (window coordinates).
    void onMouseMoved(const QPoint &at);
    void onMousePressed(const QPoint &at) { _pressPos = at; }
    // The frameless kit's notices before a state change and the window's own resizes, announced as the window
    // hooks would announce them.
    void announceWindowChange(QEvent *event);
    // While an application window is shared: the shared window's frame leaves the top-most band and the meeting
    // window comes to the front above it.
    void raiseAboveSharedWindow();
    // The recording choice, the received-content menu and the bubble close when the window changes size or is
    // clicked.
    void closeTransientMenus();
    void showInfoPopup(bool show);
    void setInfoIconHovered(bool hovered);
    // The window's release: the popup goes with it.
    void releaseInfoPopup();

signals:
    void sigWindowsMaxOrNormal();
    // The dual-screen group closed the window (not through the window's own close button): the meeting is left.
    void dualScreenClosed();
    // The window is about to be maximised: the bottom bar hides until it is.
    void maximising();
    // The recording choice and the received-content menu close (the window changes size or is clicked).
    void transientMenusClosing();
    // Both bars dock (suspend false) or float for the size the window is about to take, before it takes it.
    void toolBarSuspendChanging(bool suspend, int width, int height, bool keepShadow);
    // The window's state changed, or it came to another screen (a moment later): the bars follow the "always show"
    // setting.
    void windowStateChanged();
    void screenChanged();
    // The window moved: the conference caption and the bubble above the participants button follow.
    void windowMoved();
    // The dual display changed: annotation follows it.
    void dualDisplayChanged();

private:
    void _refreshMaxButton();
    void _setTitleBarSuspendForSize(bool suspend, int width);
    void _clearMaxButtonHover();

    const Window &_window;
    // The meeting window itself.
    BaseFramelessWidget &_w;
    QPointer<InfoShow> _infoShow;
    bool _meetingWindowMin = false;
    bool _infoIconHovered = true;
    bool _fullScreenSwitching = false;
    QSize _normalSize;
    bool _fittedToScreen = false;
    bool _mouseOnInfoShow = false;
    QPoint _pressPos;
    QString _screenName;
    bool _titleBarLogPending = false;
    // Just activated, active, and suppressed (for a moment while a shared window takes the focus).
    struct ActivationMarks
    {
        bool justActivated = true;
        bool active = true;
        bool suppressed = false;
    } _activationMarks;
};
