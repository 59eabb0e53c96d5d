#pragma once

#include "pyxasdkadaptor.h"

#include <QObject>
#include <QWidget>

#include <functional>

class BaseFramelessWidget;
class DialogFactory;
class IMeetingController;
class ImageButton;
class KyBubbleWidget;
class KyContainerWidget;
class KyLayoutController;
class KyMeetingBubbleView;
class KyMeetingDataProvider;
class KyToolBarController;
class KyVideoContainerWidget;
class MeetingAnnotation;
class MeetingDeviceDialog;
class MeetingNotifyWidget;
class MeetingSettings;
class MeetingShareBar;
class QHBoxLayout;
class QLabel;
class QToolButton;
class annotationdelegate;

// The meeting window's sharing, as the window and its other concerns see it: the share flows from the share button
// to the end of a share, the share tool bar, the focus frame around a shared area and the controls over received
// content. Sharing builds on the window's floor, so the window makes it through create(), which the sharing library
// fills as the program loads (a program without it ends with a message when a meeting window is made). GUI thread
// only.
class IMeetingSharing : public QObject
{
    Q_OBJECT

public:
    // What sharing works with of the meeting window: the window itself, the parts of its title bar, its video area
    // and bars, and the other concerns a share involves. The parts are made after the sharing: each is asked for when
    // it is used, and may be null before it is made and after the window released it.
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
        virtual MeetingNotifyWidget *noticeBar() const = 0;
        virtual MeetingSettings *moreMenu() const = 0;
        virtual DialogFactory *dialogFactory() const = 0;
        virtual KyVideoContainerWidget *videoContainer() const = 0;
        virtual KyLayoutController *layoutController() const = 0;
        virtual KyToolBarController *toolBarController() const = 0;
        // The overlay tool window over the video area (null without one).
        virtual KyContainerWidget *overlayContainer() const = 0;
        // The title bar: its middle part (meeting number and information button, and the tools' place beside them),
        // the layout on its left that takes the information button while the zoom controls show, and the window's
        // buttons.
        virtual QWidget *titleBar() const = 0;
        virtual QLabel *meetingNumberLabel() const = 0;
        virtual QToolButton *infoButton() const = 0;
        virtual QHBoxLayout *titleToolsLayout() const = 0;
        virtual QHBoxLayout *titleLeftLayout() const = 0;
        virtual ImageButton *minButton() const = 0;
        virtual ImageButton *maxButton() const = 0;
        // The bottom bar and the holder it lies in.
        virtual QWidget *bottomBar() const = 0;
        virtual QWidget *bottomBarHolder() const = 0;
        // What the share tool bar shows of the meeting: the encryption tip, the network level's text, the record
        // button's last published state.
        virtual QString lockTips() const = 0;
        virtual QString networkText() const = 0;
        virtual QString recordButtonState() const = 0;
        // The display names a share is refused for.
        virtual QStringList sensitiveWords() const = 0;
        // The in-meeting audio dialog while it is open, else null.
        virtual MeetingDeviceDialog *audioDialog() const = 0;
        // The meeting is ending.
        virtual bool meetingClosing() const = 0;
        // The local endpoint's own call address.
        virtual QString callUri() const = 0;
    };

    using Factory = std::function<IMeetingSharing *(const Window &window, QObject *parent)>;
    static void setFactory(Factory factory);
    // The window's sharing, made by the installed factory; ends the process when none is installed.
    static IMeetingSharing *create(const Window &window, QObject *parent);

    explicit IMeetingSharing(QObject *parent) : QObject(parent) {}

    // The window's annotation and whiteboard, which a share starts, stops and hands the focus frame to.
    virtual void setAnnotation(MeetingAnnotation *annotation) = 0;

    // The share tool bar, null while there is none.
    virtual MeetingShareBar *shareBar() const = 0;
    // Shows the share tool bar in `mode`, made on first use.
    virtual void showShareToolbar(int mode) = 0;
    // Closes the share tool bar, logging `logText` when there was one; `forget` drops it at once (otherwise it stays
    // reachable until it is deleted).
    virtual void closeShareToolbar(const char *logText, bool forget = true) = 0;
    // The share options the chooser keeps (the share sound among them).
    virtual int shareOptions() = 0;
    // The device-type code of a call's device-type name, by the table the share tool bar's buttons follow.
    virtual int deviceType(const QString &numberType) const = 0;

    // What this endpoint shares: an application window (which one), a media file or another video source.
    virtual bool sharesAppWindow() const = 0;
    virtual WId sharedWindow() const = 0;
    virtual bool sharesMedia() const = 0;
    virtual void raiseSharedWindow(WId window) = 0;

    // The annotation of the focus frame around a shared area (null without a frame), and whether the frame is the
    // one of an application-window share.
    virtual annotationdelegate *focusAnnotation() const = 0;
    virtual bool focusesAppShare() const = 0;
    // Annotation switched off: the annotation overlay of a shared window counts as lowered.
    virtual void setOverlayLowered() = 0;

    // The source chooser, when open: lists the sources again; `onlyOtherSources` leaves only the other video sources
    // (the host took the content permission) and refreshes its page.
    virtual void reloadShareSources() = 0;
    virtual void restrictShareSources(bool onlyOtherSources) = 0;

    // The received-content zoom menu is open; its tool strip takes its place at the top of the window again.
    virtual bool isContentMenuOpen() const = 0;
    virtual void placeContentTools() = 0;
    virtual KyBubbleWidget *zoomHintBubble() const = 0;
    // Under the title bar's zoom button, centred on it.
    virtual void placeZoomHint() = 0;
    // The received-content zoom menu and its hint close (the window changes size, a tool bar button is clicked).
    virtual void closeContentMenus() = 0;
    // The host's bubble for content requests, and its refresh.
    virtual KyMeetingBubbleView *meetingBubbleView() const = 0;
    virtual void refreshContentRequestBubble() = 0;
    virtual void refreshFocusCaption() = 0;

    // UI event 18: the content state changed.
    virtual void onContentStateUIEvent() = 0;
    // In share-join mode the notice bar's share state and the bottom bar come back.
    virtual void restoreShareJoinControls() = 0;
    // The next close of the share keeps the window as it is (the waiting-room entry).
    virtual void keepWindowOnNextClose() = 0;
    // A new call: the sensitive-word test of the participants' names runs again.
    virtual void resetSensitiveWordCheck() = 0;
    // The window goes: the desktop's windows are no longer watched, and the sharing windows close (each where the
    // window's release closes it).
    virtual void releaseSystemWidgetHook() = 0;
    virtual void closeFocusWidget() = 0;
    virtual void closeTipsWidget() = 0;
    virtual void closeToolbarAndSelection() = 0;

signals:
    // The share tool bar's hang-up: the meeting is left as by the window's close button.
    void leaveRequested();
    // A share minimised the meeting window (or its end restores it).
    void meetingWindowMinChanged(bool minimised);
    // The share closed for a hang-up (1) or a kick-out (2): the call ends.
    void callEndRequested(int mode);
    // The share tool bar's settings, keypad and chat buttons.
    void audioSettingsRequested();
    void dialPadRequested();
    void chatRequested();
    // The content-request bubble's check button: the host console opens at its waiting tab.
    void waitingListRequested();
    // A share tool bar was made: the record button shows the state last published.
    void shareToolbarMade();

public slots:
    virtual void onAppWindowCaptureState(bool isClosed, bool isOccluded, bool isPaused) = 0;
    virtual void onAppWindowCaptureState_NoExternalScreen(bool isClosed, bool isOccluded, bool isPaused) = 0;
    virtual void onContentStateChagend(PyxaSdkAdaptor::KyContentState state) = 0;
    // The shared window's visible area as the SDK reports it.
    virtual void onAppArea(int x, int y, int w, int h) = 0;
    virtual void onCloseShare(int reason) = 0;
    virtual void onCloseShareSelectionWidget() = 0;
    virtual void shareButtonClicked() = 0;
    virtual void showShareWidget() = 0;
    // The notice bar's share button: stops the whiteboard or the share, or opens the chooser.
    virtual void onNoticeShareClicked() = 0;
    virtual void onContentZoomEnable(bool enable, QString displayName) = 0;
};
