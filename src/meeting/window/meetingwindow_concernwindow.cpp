// The meeting window's side of its placement, sharing, annotation and launch-link join: the parts of the window each
// of them works with, asked for when used.
#include "meetingwindow.h"

#include "closemeetingalert.h"
#include "imagebutton.h"
#include "imeetingsharing.h"
#include "kycallstatepage.h"
#include "kycontainerwidget.h"
#include "kyvideocontainerwidget.h"
#include "meetingannotation.h"
#include "meetingcalllife.h"
#include "meetingcaptions.h"
#include "meetingcontrol.h"
#include "meetingdevices.h"
#include "meetinghoststate.h"
#include "meetinglaunchjoin.h"
#include "meetingplacement.h"
#include "meetingrecording.h"
#include "meetingsettings.h"
#include "meetingwindowui.h"

#include <QLabel>
#include <QToolButton>

// Lets placement, sharing, annotation and the launch-link join reach the meeting window through
// four narrow interfaces, all served by one adapter. Almost every call reads the window's member
// at that moment, so a concern sees parts created or replaced later and must expect null for those
// not there. _makeConcerns creates the adapter before the concerns, whose constructors take a
// reference to it, and _releaseConcernWindow deletes it. The adapter keeps no state of its own
// beyond the reference to the window.
class MeetingWindow::ConcernWindow final : public MeetingAnnotation::Window,
                                           public MeetingPlacement::Window,
                                           public IMeetingSharing::Window,
                                           public MeetingLaunchJoin::Window
{
public:
    explicit ConcernWindow(MeetingWindow &window) : _w(window) {}

    BaseFramelessWidget *widget() const override { return &_w; }
    IMeetingController *controller() const override { return _w._controller(); }
    KyMeetingDataProvider *provider() const override { return _w._provider(); }
    bool isShareJoinMode() const override { return _w._isShareJoinMode(); }
    void notifyUIEvent(int code, int filter) const override { _w.notifyUIEvent(code, filter); }
    MeetingNotifyWidget *noticeBar() const override { return _w._notifyWidget; }
    MeetingSettings *moreMenu() const override { return _w._meetingSettings; }
    DialogFactory *dialogFactory() const override { return _w._dialogFactory; }
    KyVideoContainerWidget *videoContainer() const override { return _w._videoContainer; }
    KyLayoutController *layoutController() const override { return _w._layoutController; }
    KyToolBarController *toolBarController() const override { return _w._toolBarController; }
    KyContainerWidget *overlayContainer() const override { return _w._overlayContainer; }
    KyCallStatePage *callStatePage() const override { return _w._stateWidget; }
    QWidget *overlayParent() const override { return _w._overlayParent(); }

    // This and the getters below test _ui first, so without it callers get null, or 0 for a size,
    // and have to handle that.
    QWidget *titleBar() const override { return _w._ui ? _w._ui->titlebar : nullptr; }
    int titleBarHeight() const override { return _w._ui ? _w._ui->titlebar->height() : 0; }
    QVBoxLayout *windowLayout() const override { return _w._ui ? _w._ui->verticalLayout : nullptr; }
    QLabel *meetingNumberLabel() const override { return _w._ui ? _w._ui->tv_meeting_number : nullptr; }
    QToolButton *infoButton() const override { return _w._ui ? _w._ui->bt_info_show : nullptr; }
    QHBoxLayout *titleToolsLayout() const override { return _w._ui ? _w._ui->title_tools_button_container : nullptr; }
    QHBoxLayout *titleLeftLayout() const override { return _w._ui ? _w._ui->horizontalLayout_2 : nullptr; }
    ImageButton *minButton() const override { return _w._ui ? _w._ui->bt_min : nullptr; }
    ImageButton *maxButton() const override { return _w._ui ? _w._ui->bt_max : nullptr; }
    QWidget *videoHolder() const override { return _w._ui ? _w._ui->video_holder : nullptr; }
    QWidget *bottomBar() const override { return _w._ui ? _w._ui->bottom_bar : nullptr; }
    QWidget *bottomBarHolder() const override { return _w._ui ? _w._ui->bottom_bar_holder : nullptr; }
    int liveSideBarWidth() const override
    {
        // The width counts only while the live sidebar is shown; otherwise it is 0, so callers can
        // add it without a test of their own.
        return _w._ui && _w._liveSideBarShown() ? _w._ui->wgt_sidebar->width() : 0;
    }

    // An alert that exists but is hidden counts as not shown.
    bool leaveAlertShown() const override { return _w._closeAlert && _w._closeAlert->isVisible(); }
    CloseMeetingAlert *remakeLeaveAlert() const override
    {
        // deleteLater leaves the old alert alive until control returns to the event loop, so this
        // can be called even from one of its own handlers.
        if (_w._closeAlert)
            _w._closeAlert->deleteLater();
        // The window's member is replaced, so leaveAlertShown follows the new alert from now on.
        // The caller still has to show it. The method can be const because it changes the window
        // behind the reference, not the adapter.
        _w._closeAlert = new CloseMeetingAlert(_w._notifyWidget);
        return _w._closeAlert;
    }
    bool isTestResizing() const override { return _w.isTestResizing(); }
    // The MeetingPlacement constructor already receives this adapter before _placement is
    // assigned, hence the test.
    bool isMeetingWindowMin() const override { return _w._placement && _w._placement->isMeetingWindowMin(); }
    bool inWaitingRoom() const override { return _w._inWaitingRoom(); }
    bool translucentVideoWindow() const override { return _w._translucentVideoWindow; }

    // What placement and sharing ask of the other concerns.
    bool focusesAppShare() const override { return _w._sharing->focusesAppShare(); }
    // The getters in this group use their concern without a null test, so they may be called only
    // once it exists. The MeetingPlacement constructor, for one, must not ask for anything from
    // _sharing, which is created after it.
    annotationdelegate *focusAnnotation() const override { return _w._sharing->focusAnnotation(); }
    KyAICaptionHandler *aiCaptions() const override { return _w._captions->aiCaptionHandler(); }
    bool meetingClosing() const override { return _w._callLife->isClosing(); }
    QString callUri() const override { return _w._callLife->getCallUri(); }
    KyMeetingTitleInfo meetingTitleRecord() const override { return _w._hostState->meetingTitleRecord(); }
    QString lockTips() const override { return _w._hostState->lockTips(); }
    QString networkText() const override { return _w._control->networkText(); }
    QStringList sensitiveWords() const override { return _w._control->sensitiveWords(); }
    QString recordButtonState() const override { return _w._recording->recordButtonState(); }
    MeetingDeviceDialog *audioDialog() const override { return _w._devices->audioDialog(); }

private:
    // Not owned: the window must outlive the adapter.
    MeetingWindow &_w;
};

// The order matters: the adapter comes first because every concern is built on it, and sharing
// comes before annotation, whose constructor takes it by reference.
void MeetingWindow::_makeConcerns()
{
    _concernWindow = new ConcernWindow(*this);
    _placement = new MeetingPlacement(*_concernWindow, this);
    _sharing = IMeetingSharing::create(*_concernWindow, this);
    _annotation = new MeetingAnnotation(*_concernWindow, *_sharing, this);
    // Sharing and annotation need each other, so the second half of the link is set once both
    // exist.
    _sharing->setAnnotation(_annotation);
    _launchJoin = new MeetingLaunchJoin(*_concernWindow, this);
    // A leave requested from sharing goes through the leave alert, as true asks for it, rather
    // than ending the call directly.
    connect(_sharing, &IMeetingSharing::leaveRequested, this, [this] { _leaveMeeting(true); });
}

// The adapter is a plain object with no parent to delete it, so it is released by hand. The
// concerns were given references to it and must make no more calls through them afterwards.
// Setting the pointer to null makes a second call harmless.
void MeetingWindow::_releaseConcernWindow()
{
    delete _concernWindow;
    _concernWindow = nullptr;
}
