// The meeting window's side of its host state: what MeetingHostState uses of the window's widgets and steps.
#include "meetingwindow.h"

#include "applyrequesetdetaildialog.h"
#include "dtmfdialog.h"
#include "faceoptionsdialog.h"
#include "grouphandler.h"
#include "imeetingsharing.h"
#include "kycallstatepage.h"
#include "kycontainerwidget.h"
#include "kymodifynamedialog.h"
#include "kyvideocontainerwidget.h"
#include "meetingannotation.h"
#include "meetingcalllife.h"
#include "meetingcaptions.h"
#include "meetingcontrol.h"
#include "meetingdevices.h"
#include "meetinghoststate.h"
#include "meetingmuterequestdialog.h"
#include "meetingplacement.h"
#include "meetingrecording.h"
#include "meetingsettings.h"
#include "meetingtoolbaractions.h"
#include "recordfinishnotice.h"
#include "whiteboard.h"

// Gives MeetingHostState a narrow way into the meeting window: each override forwards to the
// window itself or to one of its parts and keeps no state of its own. Lookups run afresh on every
// call, so a dialog or handler replaced later is picked up without telling the host state. The
// calls go through the window's part pointers without a null test, so those parts must exist
// before the host state uses them. Being nested in MeetingWindow, the class may reach its private
// members. _makeHostState binds a bridge to the window.
class MeetingWindow::HostStateBridge : public MeetingHostStateDelegate
{
public:
    explicit HostStateBridge(MeetingWindow &window) : _w(window) {}

    QWidget *hostWindow() override { return &_w; }
    // Hands out a reference and not a snapshot: the caller sees later changes to the frame, and
    // must not keep it beyond the window's life.
    const MeetingWindowFrame &frame() override { return _w._frame; }
    // Can be null, and so can controller(): the window's own methods test both results before
    // using them.
    KyMeetingDataProvider *provider() override { return _w._provider(); }
    IMeetingController *controller() override { return _w._controller(); }
    KyToolBarController *toolBarController() override { return _w._toolBarController; }
    QWidget *overlay() override { return static_cast<QWidget *>(_w._overlayContainer); }
    KyCallStatePage *stateWidget() override { return _w._stateWidget; }
    MeetingNotifyWidget *notifyWidget() override { return _w._notifyWidget; }
    KyVideoContainerWidget *videoContainer() override { return _w._videoContainer; }
    KyLayoutController *layoutController() override { return _w._layoutController; }
    IMeetingSharing *sharing() override { return _w._sharing; }
    whiteboard *whiteboardWindow() override { return _w._annotation->whiteboardWindow(); }
    // May return null. _handleHangUp tests this same result before it asks the handler whether the
    // group may be left.
    GroupHandler *groupHandler() override { return _w._control->groupHandler(); }
    AnnotationHandler *annotationHandler() override { return _w._annotation->handler(); }
    KyAICaptionHandler *aiCaptionHandler() override { return _w._captions->aiCaptionHandler(); }
    DialogFactory *dialogFactory() override { return _w._dialogFactory; }
    MeetingSettings *meetingSettings() override { return _w._meetingSettings; }
    ApplyRequesetDetailDialog *applyRequestDetailDialog() override { return _w._control->applyRequestDetailDialog(); }
    MeetingMuteRequestDialog *muteRequestDialog() override { return _w._control->muteRequestDialog(); }
    FaceOptionsDialog *faceOptionsDialog() override { return _w._devices->faceOptionsDialog(); }
    void closeModifyNameDialog() override { _w._control->closeModifyNameDialog(); }
    void closeDtmfDialog() override { _w._toolBarActions->closeDtmfDialog(); }
    void closeRecordNotice() override { _w._recording->closeNotice(); }

    bool isMinimisedView() override { return _w._placement->isMeetingWindowMin(); }
    void enterLiveMode(const QString &url) override { _w._recording->enterLiveMode(url); }
    void setBottomBarVisible(bool visible) override { _w._toolBarActions->setBottomBarVisible(visible); }
    void applyToolBarShowMode() override { _w._toolBarActions->applyToolBarShowMode(); }
    void placeAboveToolBarButton(QWidget *popup, int buttonId) override
    {
        _w._toolBarActions->placeAboveToolBarButton(popup, buttonId);
    }
    void setMicMute(bool mute) override { _w._control->setMicMute(mute); }
    void restartHowlingState() override { _w._control->restartHowlingState(); }
    void stopAnnotation(bool onlyInSingleMode) override { _w._annotation->stopAnnotation(onlyInSingleMode); }
    void setAnnotationSource(const QString &sourceId) override { _w._annotation->setAnnotationSourceId(sourceId); }
    // Leaving stays with the window and not with a part. The hang-up path ends in the same method,
    // passing true for showAlert when the provider reports a host with others.
    void leaveMeeting(bool showAlert) override { _w._leaveMeeting(showAlert); }
    void startPlayAudioRing(const QString &path, bool loop) override { _w._callLife->startPlayAudioRing(path, loop); }
    void stopPlayAudioRing() override { _w._callLife->stopPlayAudioRing(); }

private:
    // A reference does not keep the window alive, so no call may reach the bridge once the window
    // is destroyed.
    MeetingWindow &_w;
};

MeetingHostState *MeetingWindow::_makeHostState()
{
    return new MeetingHostState(new HostStateBridge(*this), this);
}
