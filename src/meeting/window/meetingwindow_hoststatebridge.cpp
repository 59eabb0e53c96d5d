// The meeting window's side of its host state: what MeetingHostState uses of the window's widgets and steps.
#include "meetingwindow.h"

#include "applyrequesetdetaildialog.h"
#include "dtmfdialog.h"
#include "faceoptionsdialog.h"
#include "grouphandler.h"
#include "kycontainerwidget.h"
#include "kymodifynamedialog.h"
#include "kyvideocontainerwidget.h"
#include "meetingcalllife.h"
#include "meetinghoststate.h"
#include "meetingmuterequestdialog.h"
#include "meetingsettings.h"
#include "meetingstatewidget.h"
#include "recordfinishnotice.h"
#include "sharetoolbar.h"
#include "whiteboard.h"

class MeetingWindow::HostStateBridge : public MeetingHostStateDelegate
{
public:
    explicit HostStateBridge(MeetingWindow &window) : _w(window) {}

    QWidget *hostWindow() override { return &_w; }
    Ui::MeetingWindow *ui() override { return _w._ui; }
    KyMeetingDataProvider *provider() override { return _w._provider(); }
    IMeetingController *controller() override { return _w._controller(); }
    KyToolBarController *toolBarController() override { return _w._toolBarController; }
    QWidget *overlay() override { return static_cast<QWidget *>(_w._overlayContainer); }
    MeetingStateWidget *stateWidget() override { return _w._stateWidget; }
    MeetingNotifyWidget *notifyWidget() override { return _w._notifyWidget; }
    KyVideoContainerWidget *videoContainer() override { return _w._videoContainer; }
    KyLayoutController *layoutController() override { return _w._layoutController; }
    ShareToolbar *shareToolbar() override { return _w._shareToolbar; }
    whiteboard *whiteboardWindow() override { return _w._whiteboard; }
    GroupHandler *groupHandler() override { return _w._groupHandler; }
    AnnotationHandler *annotationHandler() override { return _w._annotationHandler; }
    KyAICaptionHandler *aiCaptionHandler() override { return _w._aiCaptionHandler; }
    DialogFactory *dialogFactory() override { return _w._dialogFactory; }
    MeetingSettings *meetingSettings() override { return _w._meetingSettings; }
    ApplyRequesetDetailDialog *applyRequestDetailDialog() override { return _w._applyRequestDetailDialog; }
    MeetingMuteRequestDialog *muteRequestDialog() override { return _w._muteRequestDialog; }
    FaceOptionsDialog *faceOptionsDialog() override { return _w._faceOptionsDialog; }
    void closeModifyNameDialog() override
    {
        _w._closeMember(_w._modifyNameDialog.data());
        _w._modifyNameDialog = nullptr;
    }
    void closeDtmfDialog() override
    {
        _w._closeMember(_w._dtmfDialog);
        _w._dtmfDialog = nullptr;
    }
    void closeRecordNotice() override
    {
        _w._closeMember(_w._recordFinishNotice);
        _w._recordFinishNotice = nullptr;
    }

    bool isMinimisedView() override { return _w._meetingWindowMin; }
    void enterLiveMode(const QString &url) override { _w.enterLiveMode(url); }
    void setBottomBarVisible(bool visible) override { _w._setBottomBarVisible(visible); }
    void applyToolBarShowMode() override { _w._applyToolBarShowMode(); }
    void placeAboveToolBarButton(QWidget *popup, int buttonId) override
    {
        _w._placeAboveToolBarButton(popup, buttonId);
    }
    void setMicMute(bool mute) override { _w._setMicMute(mute); }
    void restartHowlingState() override { _w.restartHowlingState(); }
    void disableContentZoom(const QString &displayName) override { _w.onContentZoomEnable(false, displayName); }
    void closeShareSelection() override { _w.onCloseShareSelectionWidget(); }
    void closeShare(int reason) override { _w.onCloseShare(reason); }
    void refreshFocusCaption() override { _w.refreshFocusCaption(); }
    void refreshContentRequestBubble() override { _w.refreshContentRequestBubble(); }
    void stopAnnotation(bool onlyInSingleMode) override { _w.stopAnnotation(onlyInSingleMode); }
    void setAnnotationSource(const QString &sourceId) override { _w._annotationSourceId = sourceId; }
    void leaveMeeting(bool showAlert) override { _w._leaveMeeting(showAlert); }
    void startPlayAudioRing(const QString &path, bool loop) override { _w._callLife->startPlayAudioRing(path, loop); }
    void stopPlayAudioRing() override { _w._callLife->stopPlayAudioRing(); }

private:
    MeetingWindow &_w;
};

MeetingHostState *MeetingWindow::_makeHostState()
{
    return new MeetingHostState(new HostStateBridge(*this), this);
}
