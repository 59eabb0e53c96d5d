// The meeting window as a layout window of the meeting kit: UI-event and data-changed codes handed to the parts that
// act on them, and the layout exchange with the SDK, which the layout control does.
#include "meetingwindow.h"

#include "annotationaction.h"
#include "imeetingsharing.h"
#include "kymeetingdataprovider.h"
#include "kytoolbarcontroller.h"
#include "kyvideocontainerwidget.h"
#include "meetingannotation.h"
#include "meetingcalllife.h"
#include "meetingcontrol.h"
#include "meetinghoststate.h"
#include "meetinglayoutcontrol.h"
#include "meetingnotifywidget.h"
#include "meetingplacement.h"
#include "meetingrecording.h"

// Turns the meeting kit's numbered notifications into calls on the window's parts, and passes
// layout requests, layout responses and video frames on to the widgets behind them. UI-event codes
// and data-changed codes are two separate number spaces: 10 is a call mode change here but a
// microphone level update in onDataChanged. The window keeps no record of the codes, so each one
// acts at once on whatever state the parts and the data provider hold at that moment.
void MeetingWindow::onUIEvent(int code)
{
    switch (code) {
    case 1:
        _callLife->handleOutgoingCall();
        break;
    case 2:
        _callLife->handleIncomingCall();
        break;
    case 3:
        _callLife->handleInviteCancelled();
        break;
    case 4:
    case 5:
        // Codes 4 and 5 share one handler and differ in its flag: 4 passes true, 5 passes false.
        _callLife->handleAcceptingCall(code == 4);
        break;
    case 6:
    case 7:
        // The same pairing as for accepting: 6 passes true and 7 passes false.
        _callLife->handleCallRejected(code == 6);
        break;
    case 8:
        _handleCloseWindow();
        break;
    case 9:
        // The host put the raised hand down again: muted by the host, raising the hand offered.
        _toolBarController->setMicState(3);
        break;
    case 10:
        _layoutControl->applyCallModeChange();
        break;
    case 16:
        _placement->onDualWindowMinimized();
        break;
    case 17:
        _placement->onDualWindowClosed();
        break;
    case 18:
        _sharing->onContentStateUIEvent();
        break;
    case 21:
        _annotation->onDualWindowAnnotationButtonClicked();
        break;
    case 24:
        _placement->recoveryMeetingwindowShow();
        break;
    case 25:
        show();
        break;
    case 26:
        hide();
        break;
    case 27:
        activateWindow();
        break;
    // Codes without a case, such as 11 or 19, are dropped silently, so a new code has no effect
    // until it gets a case here.
    default:
        break;
    }
}

void MeetingWindow::onDataChanged(int code)
{
    switch (code) {
    case 1:
        _recording->setRecordVisilbe();
        break;
    case 2:
        _hostState->handleMeetingConfig();
        break;
    case 3:
        _hostState->handleMeetingRoomInfoForInstant();
        break;
    case 4:
        _callLife->handleCallStateChanged();
        break;
    case 5:
        _hostState->handleConfMemberChanged();
        break;
    case 6:
        _control->handleConfMgmtChanged();
        break;
    case 7:
        _hostState->refreshCameraButton();
        break;
    case 8:
        _layoutControl->updateWatermark();
        break;
    case 9:
        _layoutControl->showSpeakerMutedToast();
        break;
    case 10:
        _layoutControl->updateMicEnergy();
        break;
    case 11:
        _layoutControl->onLocalMediaChanged();
        break;
    case 13:
    case 14:
        // 14 passes true and 13 passes false.
        _control->handleAudioOperation(code == 14);
        break;
    case 15:
        _placement->onDualDisplayChanged();
        break;
    case 21:
        // A content cell of a dual-screen window reported a tool bar action.
        if (KyMeetingDataProvider *provided = _provider()) {
            // The code carries no payload: the action and its flag are read from the provider's
            // record, which must be filled before code 21 is sent.
            const KyMeetingDataProvider::DualWindowAnnotation *action = provided->dualWindowAnnotationRef();
            // The stored number is cast to the enum without a range check, so its values must stay
            // in step with AnnotationAction.
            _annotation->onRecvAnnotationAction(AnnotationAction(action->value), action->flag);
        }
        break;
    case 22:
        _layoutControl->showCpuToast();
        break;
    default:
        break;
    }
}

void MeetingWindow::appendLayoutRequests(QVector<PyxaSDK::KyUnityLayoutRequest> &requests)
{
    // The requests go into the caller's own list, which is passed by reference.
    _layoutControl->appendLayoutRequests(requests);
}

void MeetingWindow::onLayoutResponse(const KyWindowStreams &streams)
{
    _layoutControl->onLayoutResponse(streams);
}

int MeetingWindow::windowType()
{
    return kWindowType;
}

bool MeetingWindow::containsWindowId(const QString &windowId)
{
    return _layoutControl->containsWindowId(windowId);
}

void MeetingWindow::release()
{
    close();
    // Deletion waits for the event loop, so methods of this window still on the call stack can
    // finish first. Callers must not use the pointer after release().
    deleteLater();
}

void MeetingWindow::onVideoFrameReady(const QString &sourceId, const SDKVideoFrameWrapper &frame)
{
    _videoContainer->onVideoFrameReady(sourceId, frame);
}
