// Annotation of the own share and of received content (switching, the tool actions, the cursor, pictures) and the
// whiteboard window, as the meeting window decides them.
#include "meetingwindow.h"
#include "meetingwindow_share_p.h"

#include "annotationdelegate.h"
#include "annotationhandler.h"
#include "closemeetingalert.h"
#include "imeetingcontroller.h"
#include "kylayoutcontroller.h"
#include "kymeetingdataprovider.h"
#include "kystatisticsmanager.h"
#include "kyvideocontainerwidget.h"
#include "logmessage.h"
#include "meetingstatewidget.h"
#include "meetingwindowui.h"
#include "recordview.h"
#include "shareitemfocuswidget.h"
#include "sharetoolbar.h"
#include "videocell.h"
#include "whiteboard.h"
#include <QCursor>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QMouseEvent>
#include <QTimer>

using namespace MeetingWindowShare;

// ---------------------------------------------------------------------------------------------------------------------
// Annotation

void MeetingWindow::_placeAnnotationToolBar()
{
    // The position is in global coordinates: the video holder's top-left corner, moved down by the
    // height of the title bar. With the holder at (100, 200) and a title bar 40 high, the bar goes
    // to (100, 240).
    const QPoint origin = _ui->video_holder->mapToGlobal(QPoint(0, 0));
    _annotationHandler->moveToolBar(QPoint(origin.x(), origin.y() + _ui->titlebar->height()));
    _annotationHandler->resetToolBar();
}

void MeetingWindow::onPushAnnotation()
{
    toggleAnnotation();
}

// Unlike onPushAnnotation, which toggles unconditionally, this entry first checks that annotation
// is not disabled for the meeting.
void MeetingWindow::onDualWindowAnnotationButtonClicked()
{
    KyMeetingDataProvider *provided = _provider();
    if (provided && !provided->isAnnotationDisabled())
        toggleAnnotation();
}

// Flips the board's action flag and brings everything that depends on it into line. The flag has
// to change first, because applyAnnotationState reads it back from the provider instead of taking
// it as an argument.
void MeetingWindow::toggleAnnotation()
{
    KyMeetingDataProvider *provided = _provider();
    if (!provided)
        return;
    const KyMeetingDataProvider::ParticipantInfo participants = provided->callParticipantInfo();
    // There must be something to draw on: received content that is present or requested, or
    // content being shared from here. Without any of these the call ends before the flag is
    // flipped, so a refused toggle leaves no trace.
    if (!participants.contentPresent && !participants.contentRequested &&
        provided->contentStateRef()->state != kContentSharing)
        return;
    KyMeetingDataProvider::WhiteboardState *board = provided->whiteboardStateRef();
    // Any non-zero action counts as on, so 1 goes to 0 and 0 goes to 1.
    board->action = board->action ? 0 : 1;
    const bool on = board->action != 0;
    _videoContainer->setContentDragBlocked(on);
    if (_shareToolbar)
        _shareToolbar->setAnnotationActive(on);
    if (on) {
        _sdkAdaptor->startAnnotation();
        _startedAnnotation = true;
        _layoutController->updatePageButtons();
    } else {
        stopAnnotation(false);
    }
    // Runs for both directions. When switching off in single display mode, stopAnnotation has just
    // given the container a null tool bar, and this call passes the tool bar again with the active
    // flag false.
    applyAnnotationState(false);
    if (_shareFocusWidget)
        _shareFocusWidget->annotationDelegate()->onAnnotationSwitch(on);
    if (on)
        _annotationHandler->showToolBar();
    else
        _annotationHandler->hideToolBar();
}

// Ends annotation from any state; calling it when action is already 0 is harmless to the flag.
// With onlyInSingleMode set it does nothing in other display modes, and even in single mode it
// skips applyAnnotationState, so the container's annotation state is left for the caller to
// update.
void MeetingWindow::stopAnnotation(bool onlyInSingleMode)
{
    KyMeetingDataProvider *provided = _provider();
    if (!provided)
        return;
    if (onlyInSingleMode && provided->displayModeRef()->mode != kDisplaySingle)
        return;
    _overlayLowered = true;
    provided->whiteboardStateRef()->action = 0;
    _videoContainer->setContentDragBlocked(false);
    // updateAnnotationCursor may have made the call-state page transparent for the mouse while the
    // pointer was over content. Without this reset the page would go on ignoring clicks after
    // annotation ended.
    if (_stateWidget)
        _stateWidget->setAttribute(Qt::WA_TransparentForMouseEvents, false);
    _annotationHandler->hideToolBar();
    // Has to come after action was cleared above, otherwise the old active state would be applied
    // again.
    if (!onlyInSingleMode)
        applyAnnotationState(true);
    _layoutController->updatePageButtons();
    if (_shareFocusWidget && provided->contentStateRef()->state == kContentSharing)
        _shareFocusWidget->annotationDelegate()->onAnnotationSwitch(false);
}

// Passes the board's current state to whoever shows the content: directly to the video container
// in single display mode, otherwise as a UI event filtered to the dual side. withoutToolBar
// therefore only matters in single mode.
void MeetingWindow::applyAnnotationState(bool withoutToolBar)
{
    KyMeetingDataProvider *provided = _provider();
    IMeetingController *controller = _controller();
    if (!provided || !controller)
        return;
    if (provided->displayModeRef()->mode == kDisplaySingle) {
        const KyMeetingDataProvider::WhiteboardState *board = provided->whiteboardStateRef();
        _videoContainer->setAnnotationState(withoutToolBar ? nullptr : _annotationHandler->toolBar(),
                                            board->action != 0, board->value3 != 0);
    } else {
        controller->notifyUIEvent(kUiEventDualAnnotationState, kFilterDual);
    }
}

// Handles the tool choice for the own share. Pencil, MarkPen, Eraser and Mouse are remembered in
// _sponsorTool, while Close and Save act at once and leave the remembered tool as it was.
void MeetingWindow::onSponsorAnnotationAction(AnnotationAction action)
{
    switch (action) {
    case Pencil:
    case MarkPen:
    case Eraser:
        // Drawing on a shared application needs that application's window in front, but it is not
        // raised while the meeting window is minimised.
        if (_shareSource.kind == ShareSource::AppWindow && !_meetingWindowMin)
            raiseSharedWindow(_shareSource.window);
        _sponsorTool = action;
        break;
    case Mouse:
        _sponsorTool = Mouse;
        break;
    default:
        break;
    }
    // Only drawing choices light the button: Pencil gives true, while Mouse, Close and Save give
    // false.
    if (_shareToolbar)
        _shareToolbar->setAnnotationActive(action != Mouse && action != Close && action != Save);
    if (action == Close)
        stopAnnotation(false);
    else if (action == Save)
        _showAnnotationSaveDialog();
}

// Save: only while content live is on and the overlay shows; the folder dialog answers through saveFileFolderPath.
void MeetingWindow::_showAnnotationSaveDialog()
{
    KyMeetingDataProvider *provided = _provider();
    if (!provided || provided->whiteboardStateRef()->value3 == 0 || _annotationHandler->isSaveDialogShown())
        return;
    _annotationHandler->setSaveNamePrefix(provided->callInfo().name);
    _annotationHandler->showModal();
}

// Handles the tool choice for received content. The pen tools and Mouse only record the choice in
// _recvTool and _recvAnnotation; the pointer itself changes when updateAnnotationCursor next reads
// them.
void MeetingWindow::onRecvAnnotationAction(AnnotationAction action, bool isRaised)
{
    KyMeetingDataProvider *provided = _provider();
    IMeetingController *controller = _controller();
    if (!provided || !controller)
        return;
    // With isRaised set, the action is ignored and only the bottom bar is brought back to the
    // front. The zero timer defers that until control returns to the event loop, after the
    // stacking change in progress. The window is the timer's context, so nothing runs once it is
    // destroyed.
    if (isRaised) {
        QTimer::singleShot(0, this, [this] { _ui->bottom_bar_holder->raise(); });
        return;
    }
    switch (action) {
    case Mouse:
        // The flag is written before the event goes out, so a handler that reads the provider
        // finds the new value. The pen tools below keep the same order.
        provided->displayModeRef()->annotation = false;
        controller->notifyUIEvent(kUiEventDualAnnotationAction, kFilterDual);
        if (_stateWidget)
            _stateWidget->setAttribute(Qt::WA_TransparentForMouseEvents, false);
        _recvAnnotation = false;
        break;
    case Pencil:
    case MarkPen:
    case Eraser:
        provided->displayModeRef()->annotation = true;
        _recvTool = action;
        _recvAnnotation = true;
        controller->notifyUIEvent(kUiEventDualAnnotationAction, kFilterDual);
        break;
    case Close:
        // A second Close arriving within kRecvCloseGuardMs of the first is dropped, so
        // stopAnnotation runs once for a burst. _recvAnnotation stays set here, but the cursor
        // still returns to the arrow because stopAnnotation has cleared action.
        if (_recvCloseGuard)
            return;
        _recvCloseGuard = true;
        stopAnnotation(false);
        if (_shareToolbar)
            _shareToolbar->setAnnotationActive(false);
        QTimer::singleShot(kRecvCloseGuardMs, this, [this] { _recvCloseGuard = false; });
        break;
    case Save:
        _showAnnotationSaveDialog();
        break;
    default:
        break;
    }
}

// Reacts to Close alone, and only when the share source is a media file or another video source
// and no content is requested from the far end. In other cases annotation is left running.
void MeetingWindow::_onAnnotationToolBarAction(AnnotationAction action)
{
    KyMeetingDataProvider *provided = _provider();
    if (action != Close || !provided)
        return;
    const int kind = _shareSource.kind;
    if (!provided->callParticipantInfo().contentRequested &&
        (kind == ShareSource::MediaFile || kind == ShareSource::OtherVideoSource))
        stopAnnotation(false);
}

QString MeetingWindow::annotationPicturePath(const QString &folder) const
{
    KyMeetingDataProvider *provided = _provider();
    const QString name = provided ? VideoCell::recordText(provided->localVideoInfo().stream.displayName) : QString();
    // The display name can be set by the host: it must not lead the file out of the folder.
    const QDir dir(folder);
    const QString base = VideoCell::safeFileName(name) + QLatin1Char('_') +
                         QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMddhhmmss"));
    // An existing picture is not chosen again: if base.png exists, the loop tries base(1).png,
    // then base(2).png, until a name is free. This matters because the time in the name has a
    // resolution of one second.
    QString path = dir.filePath(base + QStringLiteral(".png"));
    for (int n = 1; QFileInfo::exists(path); ++n)
        path = dir.filePath(base + QStringLiteral("(%1).png").arg(n));
    return path;
}

// Saves up to two kinds of picture: snapshots from the video container, and the annotated own
// share through its focus widget. The second needs content sharing to be running.
void MeetingWindow::_saveAnnotationPictures(const QString &folder)
{
    if (!folder.isEmpty())
        _videoContainer->takeSnapshots(folder);
    KyMeetingDataProvider *provided = _provider();
    if (!provided || provided->contentStateRef()->state != kContentSharing || !_shareFocusWidget)
        return;
    // An empty folder is passed on unchanged. Sending it through annotationPicturePath would turn
    // it into a file name relative to the current working directory.
    _shareFocusWidget->annotationDelegate()->saveTo(folder.isEmpty() ? folder : annotationPicturePath(folder));
}

// Chooses the pointer from the current state and position, so it has to be called again whenever
// either changes. Pen or eraser needs a running annotation, a drawing tool chosen for received
// content and no visible leave alert; otherwise the arrow is restored.
void MeetingWindow::updateAnnotationCursor()
{
    KyMeetingDataProvider *provided = _provider();
    IMeetingController *controller = _controller();
    if (!provided || !controller)
        return;
    const bool single = provided->displayModeRef()->mode == kDisplaySingle;
    const bool alertShown = _closeAlert && _closeAlert->isVisible();
    if (provided->whiteboardStateRef()->action != 0 && _recvAnnotation && !alertShown) {
        KyCellHit hit;
        QWidget *target = nullptr;
        if (single) {
            // cellAt works on the point stored in the hit, so the global cursor position has to be
            // converted to the container's coordinates first.
            hit.point = _videoContainer->mapFromGlobal(QCursor::pos());
            _videoContainer->cellAt(hit);
            target = _notifyWidget;
        } else {
            // Outside single mode the content is not under this window's pointer handling, so the
            // dual side is notified and the null target skips the cursor code below.
            controller->notifyDataChanged(kDataCodeDualCursorTarget, kFilterDual);
            target = nullptr;
        }
        if (target) {
            // The drawing cursor appears only over a content cell. An empty id means no cell was
            // hit, and the local preview is excluded by its id.
            if (!hit.id.isEmpty() && hit.id != QLatin1String("LocalPreviewID") && hit.isContent) {
                // The call-state page is made transparent for the mouse here so that strokes reach
                // the widgets beneath it.
                if (single && _stateWidget)
                    _stateWidget->setAttribute(Qt::WA_TransparentForMouseEvents, true);
                _setAnnotationCursor(target, _recvTool == Eraser ? kCursorEraser : kCursorPen);
            } else if (!isTestResizing()) {
                if (_stateWidget)
                    _stateWidget->setAttribute(Qt::WA_TransparentForMouseEvents, false);
                _setAnnotationCursor(target, kCursorArrow);
            }
        }
    } else {
        if (_stateWidget)
            _stateWidget->setAttribute(Qt::WA_TransparentForMouseEvents, false);
        _setAnnotationCursor(_notifyWidget, kCursorArrow);
    }
    if (provided->contentStateRef()->state == kContentSharing && _shareSource.kind == ShareSource::AppWindow) {
        int x = 0, y = 0, w = 0, h = 0;
        _sdkAdaptor->getAppWindowVisibleArea(_shareSource.window, x, y, w, h);
    }
}

void MeetingWindow::_setAnnotationCursor(QWidget *target, int kind)
{
    // Repeated calls with the same kind on the same widget end here, which avoids loading and
    // scaling the picture on each pointer update. A change of either kind or widget sets the
    // cursor again.
    if (!target || (kind == _cursorKind && target == _cursorWidget))
        return;
    _cursorKind = kind;
    _cursorWidget = target;
    if (kind == kCursorArrow) {
        target->setCursor(Qt::ArrowCursor);
        return;
    }
    const bool eraser = kind == kCursorEraser;
    const QPixmap picture = QPixmap(eraser ? QStringLiteral(":/res/AnnotationBoard/mouseeraser.png")
                                           : QStringLiteral(":/res/AnnotationBoard/mousepen.png"))
                                .scaled(kCursorSize, kCursorSize, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    // The eraser acts at its centre, the pen at a fixed offset equal in x and y. The picture is
    // scaled to a square, so half the size is the centre on both axes: a size of 32 would give
    // (16, 16).
    const int hot = eraser ? kCursorSize / 2 : kPenHotSpot;
    target->setCursor(QCursor(picture, hot, hot));
}

// After a layout response: annotation asked for by a layout action, or the running annotation on a new content cell.
void MeetingWindow::_reapplyAnnotationAfterLayout()
{
    KyMeetingDataProvider *provided = _provider();
    if (!provided)
        return;
    const PyxaSDK::KyVideoStreamInfo content = _videoContainer->contentVideoInfo();
    const QString sourceId = VideoCell::recordText(content.sourceId);
    // Without a content source nothing is consumed: a pending value2 of 2 stays and is looked at
    // again on the next layout response.
    if (sourceId.isEmpty())
        return;
    KyMeetingDataProvider::WhiteboardState *board = provided->whiteboardStateRef();
    // The same content may have moved to a new cell in the layout, so the running state is applied
    // once more.
    if (board->action != 0 && sourceId == _annotationSourceId)
        applyAnnotationState(false);
    // A value of 2 is a one-time request to start. From action 0 and value2 2, this response sets
    // action 1 and value2 0 and stores the source id; the next response with that id takes only
    // the branch above. Setting action directly also avoids toggleAnnotation, which would switch
    // off an annotation already running.
    if (board->value2 == 2) {
        board->value2 = 0;
        board->action = 1;
        _videoContainer->setContentDragBlocked(true);
        _annotationSourceId = sourceId;
        _annotationHandler->showToolBar();
        applyAnnotationState(false);
    }
}

// A double-click on a camera cell while annotating shown content leaves annotation; the layout controller turns
// the request (1) into 2 and the next layout response starts annotation again on the content.
void MeetingWindow::_reapplyAnnotationOnDisplayChange()
{
    KyMeetingDataProvider *provided = _provider();
    if (!provided || provided->whiteboardStateRef()->action == 0)
        return;
    // Copied by value because the state may change before the timer fires; value3 from before the
    // display change is the one used later.
    const KyMeetingDataProvider::WhiteboardState before = *provided->whiteboardStateRef();
    QTimer::singleShot(kDisplayChangeReapplyMs, this, [this, before] {
        // The provider is fetched again because the one checked above may be gone after the delay.
        // The display mode is likewise read only now.
        KyMeetingDataProvider *now = _provider();
        if (!now)
            return;
        applyAnnotationState(false);
        // Outside single mode applyAnnotationState only sends the dual event, so the container
        // here is told separately that annotation is not active on it.
        if (now->displayModeRef()->mode != kDisplaySingle)
            _videoContainer->setAnnotationState(_annotationHandler->toolBar(), false, before.value3 != 0);
    });
}

void MeetingWindow::onAnnotationStart()
{
    _sdkAnnotation = true;
}

void MeetingWindow::onAnnotationStop()
{
    stopAnnotation(false);
}

// ---------------------------------------------------------------------------------------------------------------------
// Whiteboard

void MeetingWindow::startWhiteboardView(bool fromSdk, PyxaSdkAdaptor::KyWhiteBoardInfo info)
{
    // Serves both a local start and the SDK's report of one, told apart by fromSdk. It may run
    // again while the whiteboard window exists: the window is then kept, and only the sharer's
    // name and flag2 are refreshed.
    KyMeetingDataProvider *provided = _provider();
    IMeetingController *controller = _controller();
    if (!provided || !controller)
        return;
    KyMeetingDataProvider::ContentState *content = provided->contentStateRef();
    if (content->state != kContentWhiteboard) {
        // Content sharing is stopped before the state becomes whiteboard, so the two never claim
        // the content state together.
        if (_sdkAdaptor->isContentSharing())
            _sdkAdaptor->stopContentSharing();
        content->state = kContentWhiteboard;
        content->secondState = kContentWhiteboard;
    }
    if (!_whiteboard) {
        // Created without a parent, so it is a top-level window that Qt does not delete along with
        // this one; onWhiteboardStop closes it through _closeMember.
        _whiteboard = new whiteboard(nullptr);
        _whiteboard->setOption(!provided->isWhiteboardDisabled());
        _whiteboard->setSavePicturePath(provided->meetingConfig().whiteboardSavePath);
        connect(_whiteboard, &whiteboard::closewhiteboard, this, &MeetingWindow::onRecvCloseWhiteboardflag);
        _whiteboard->showAndActivate(true);
        showShareToolbar(kToolbarModePlain);
        // When the SDK reported the start, the whiteboard is already running, so it is neither
        // started again nor counted in the statistics.
        if (!fromSdk) {
            _sdkAdaptor->startWhiteboard();
            KyStatisticsManager::getInstance()->reportJson(
                kStatisticsConfOperation, QStringLiteral("content"),
                QVariantMap{{QStringLiteral("contentType"), QStringLiteral("whiteboard")}});
        }
        controller->notifyUIEvent(kUiEventContentState, kFilterMeetingAndDual);
    }
    _whiteboard->setSharerName(VideoCell::recordText(info.displayName));
    // True when the sharer's id equals the local call URI, that is, when the whiteboard is this
    // participant's own.
    content->flag2 =
        VideoCell::recordText(info.sharerId) == VideoCell::recordText(provided->localVideoInfo().stream.callUri);
    if (_isShareJoinMode() && _notifyWidget)
        _notifyWidget->setContentShareState(true);
}

void MeetingWindow::onWhiteboardStart(PyxaSdkAdaptor::KyWhiteBoardInfo info)
{
    startWhiteboardView(true, info);
}

void MeetingWindow::onWhiteboardStop()
{
    _closeMember(_whiteboard);
    _whiteboard = nullptr;
    KyMeetingDataProvider *provided = _provider();
    // The clean-up runs only while the content state still says whiteboard. If closewhiteboard
    // already ran it, the state is none; if other content has taken over, its state and share tool
    // bar must not be cleared.
    if (provided && provided->contentStateRef()->state == kContentWhiteboard)
        onRecvCloseWhiteboardflag();
}

// Restores the controls and content state after a whiteboard ends, reached from the whiteboard's
// own signal or from onWhiteboardStop. It leaves _whiteboard itself alone. The state is reset
// before the event is sent, so listeners see that no content is left.
void MeetingWindow::onRecvCloseWhiteboardflag()
{
    _restoreShareJoinControls();
    if (_shareToolbar)
        logMessage(kUiTag, 2, "sharetool hide 7");
    _closeMember(_shareToolbar);
    _shareToolbar = nullptr;
    KyMeetingDataProvider *provided = _provider();
    if (provided) {
        provided->contentStateRef()->state = kContentNone;
        provided->contentStateRef()->flag2 = false;
    }
    if (IMeetingController *controller = _controller())
        controller->notifyUIEvent(kUiEventContentState, kFilterMeetingAndDual);
}

// The whiteboard asks the SDK to stop and answers with closewhiteboard.
void MeetingWindow::_closeWhiteboardOnRequest()
{
    // The connection is attempted on each request; the unique type keeps a second request from
    // invoking the slot twice for one emit.
    if (_whiteboard)
        connect(this, &MeetingWindow::closeWhiteboard, _whiteboard.data(), &whiteboard::onCloseWhiteboard,
                Qt::UniqueConnection);
    emit closeWhiteboard();
}
