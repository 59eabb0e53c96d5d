// Annotation of the own share and of received content (switching, the tool actions, the cursor, pictures) and the
// whiteboard window, as the meeting window decides them.
#include "meetingannotation.h"
#include "imeetingsharing.h"
#include "kycontainerwidget.h"
#include "meetingsharecodes.h"

#include "annotation_toolbar.h"
#include "annotation_toolbar_save.h"
#include "annotationdelegate.h"
#include "annotationhandler.h"
#include "closelater.h"
#include "imeetingcontroller.h"
#include "kycallstatepage.h"
#include "kylayoutcontroller.h"
#include "kymeetingdataprovider.h"
#include "kystatisticsmanager.h"
#include "kyvideocontainerwidget.h"
#include "logmessage.h"
#include "meetingnotifywidget.h"
#include "meetingsharebar.h"
#include "recordview.h"
#include "videocell.h"
#include "whiteboard.h"
#include <QCursor>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QMouseEvent>
#include <QTimer>

using namespace MeetingShareCodes;

// ---------------------------------------------------------------------------------------------------------------------
// Annotation

namespace {
constexpr int kAnnotationFirstPlacementMs = 1000;
// A forbidden annotation of the own share closes with its cell this long after the update.
constexpr int kAnnotationCloseDelayMs = 1000;
} // namespace

// Only stores what it is given. The handler is fetched in init, which has to run before annotation
// is toggled or stopped, because those paths use the handler directly.
MeetingAnnotation::MeetingAnnotation(const Window &window, IMeetingSharing &sharing, QObject *parent)
    : QObject(parent), _window(window), _sharing(sharing)
{}

void MeetingAnnotation::init()
{
    // The handler is a shared instance that owns the way to the tool bar and the save dialog. Both
    // are optional here: without one, its connection is left out and the rest still works.
    _annotationHandler = AnnotationHandler::instance();
    if (auto *bar = qobject_cast<Annotation_ToolBar *>(_annotationHandler->toolBar()))
        connect(bar, &Annotation_ToolBar::sigAnnotationAction, this, &MeetingAnnotation::_onAnnotationToolBarAction);
    if (annotation_toolbar_save *save = _annotationHandler->saveDialog())
        connect(save, &annotation_toolbar_save::saveFileFolderPath, this,
                [this](QString &folder) { _saveAnnotationPictures(folder); });
    // Runs once; with this object as context, the timer does nothing if the object is destroyed
    // first.
    QTimer::singleShot(kAnnotationFirstPlacementMs, this, &MeetingAnnotation::_placeAnnotationToolBar);
}

whiteboard *MeetingAnnotation::whiteboardWindow() const
{
    return _whiteboard;
}

void MeetingAnnotation::startSdkAnnotation()
{
    // Touches the SDK and the flag only. The annotation state, the tool bar and the cells stay as
    // they are; toggleAnnotation is the method that switches those as well.
    PyxaSdkAdaptor::getInstance()->startAnnotation();
    _startedAnnotation = true;
}

void MeetingAnnotation::closeWhiteboardWindow()
{
    // Clearing the member at once lets startWhiteboardView make a new window while the old one
    // still waits for deletion. The content state is not changed here, unlike in onWhiteboardStop.
    closeAndDeleteLater(_whiteboard);
    _whiteboard = nullptr;
}

void MeetingAnnotation::_placeAnnotationToolBar()
{
    // The tool bar is moved in screen coordinates, just below the title bar. With the holder's
    // corner at (100, 50) and a title bar 40 high it goes to (100, 90).
    const QPoint origin = _window.videoHolder()->mapToGlobal(QPoint(0, 0));
    _annotationHandler->moveToolBar(QPoint(origin.x(), origin.y() + _window.titleBarHeight()));
    _annotationHandler->resetToolBar();
}

void MeetingAnnotation::onPushAnnotation()
{
    toggleAnnotation();
}

void MeetingAnnotation::onDualWindowAnnotationButtonClicked()
{
    // Unlike onPushAnnotation, this entry checks the permission itself and ignores the click while
    // annotation is disabled.
    KyMeetingDataProvider *provided = _window.provider();
    if (provided && !provided->isAnnotationDisabled())
        toggleAnnotation();
}

void MeetingAnnotation::toggleAnnotation()
{
    KyMeetingDataProvider *provided = _window.provider();
    if (!provided)
        return;
    // Annotation needs something to draw on: content present, content requested, or an own share.
    // With none of the three the call returns before any state is changed.
    const KyMeetingDataProvider::ParticipantInfo participants = provided->callParticipantInfo();
    if (!participants.contentPresent && !participants.contentRequested &&
        provided->contentStateRef()->state != kContentSharing)
        return;
    KyMeetingDataProvider::WhiteboardState *board = provided->whiteboardStateRef();
    // A nonzero action counts as on, so it turns to 0, and 0 turns to 1. The new value is stored
    // before the calls below because applyAnnotationState reads it from the provider.
    board->action = board->action ? 0 : 1;
    const bool on = board->action != 0;
    _window.videoContainer()->setContentDragBlocked(on);
    if (_sharing.shareBar())
        _sharing.shareBar()->setAnnotationActive(on);
    if (on) {
        PyxaSdkAdaptor::getInstance()->startAnnotation();
        _startedAnnotation = true;
        _window.layoutController()->updatePageButtons();
    } else {
        // The stop path clears the action again, hides the tool bar and gives mouse events back to
        // the call state page, so those steps are not repeated for this branch alone.
        stopAnnotation(false);
    }
    // When switching off in single mode, stopAnnotation has just handed the video container a null
    // tool bar; this call hands it the real one again, with the active flag false.
    applyAnnotationState(false);
    if (annotationdelegate *focus = _sharing.focusAnnotation())
        focus->onAnnotationSwitch(on);
    // Over the meeting window the tool bar floats with the window: above its video, below its dialogs (the share
    // chooser).
    if (_window.overlayContainer())
        _window.overlayContainer()->setFloatingPart(_annotationHandler->toolBar(), on);
    if (on)
        _annotationHandler->showToolBar();
    else
        _annotationHandler->hideToolBar();
}

bool MeetingAnnotation::endOnEscape()
{
    // Returns true only if a close was requested, which needs a provider, annotation switched on
    // and a visible tool bar. Annotation is not stopped here: the tool bar is asked to close, and
    // what follows comes from its actions.
    KyMeetingDataProvider *provided = _window.provider();
    auto *bar = qobject_cast<Annotation_ToolBar *>(_annotationHandler ? _annotationHandler->toolBar() : nullptr);
    if (!provided || !provided->whiteboardStateRef()->action || !bar || !bar->isVisible())
        return false;
    bar->requestClose();
    return true;
}

void MeetingAnnotation::setWhiteboardSavePath(const QString &path)
{
    // Reaches only a whiteboard that is open now. One made later takes its path from the meeting
    // configuration in startWhiteboardView.
    if (_whiteboard)
        _whiteboard->setSavePicturePath(path);
}

void MeetingAnnotation::onSharedContentGone()
{
    if (_annotationHandler)
        _annotationHandler->resetToolBar();
    stopAnnotation(false);
}

void MeetingAnnotation::followFocusSource(const QString &sourceId, bool annotate)
{
    // The remembered id is what reapplyAnnotationAfterLayout compares with the content on show. It
    // is kept when annotation stops, so it says which source was annotated last, not that
    // annotation is running.
    if (annotate)
        _annotationSourceId = sourceId;
    else
        stopAnnotation(false);
}

void MeetingAnnotation::followSharePermissions(bool annotationDisabled, bool whiteboardDisabled, bool contentShared)
{
    KyMeetingDataProvider *provided = _window.provider();
    // Only a withdrawn permission acts on annotation itself; giving it back enables the button
    // further down but starts nothing.
    if (annotationDisabled) {
        if (provided && provided->whiteboardStateRef()->action != 0)
            stopAnnotation(false);
        if (contentShared) {
            QTimer::singleShot(kAnnotationCloseDelayMs, this, [this] {
                // The focus frame is asked for when the timer fires, not when it is set, since the
                // share may have ended and taken the frame with it in between.
                if (annotationdelegate *focus = _sharing.focusAnnotation())
                    focus->onAnnotationCellAction(AnnotationAction::Close);
            });
        }
    }
    if (MeetingShareBar *bar = _sharing.shareBar())
        bar->setButtonEnabled(kToolbarAnnotateButton, !annotationDisabled);
    // The option is the permission turned round: whiteboardDisabled true passes false. A
    // whiteboard made later gets the same value from the provider.
    if (_whiteboard)
        _whiteboard->setOption(!whiteboardDisabled);
}

// The common way out of annotation. With onlyInSingleMode true it does nothing in other display
// modes, and in single mode it skips applyAnnotationState; callers that want the cells or the
// second window updated pass false.
void MeetingAnnotation::stopAnnotation(bool onlyInSingleMode)
{
    KyMeetingDataProvider *provided = _window.provider();
    if (!provided)
        return;
    if (onlyInSingleMode && provided->displayModeRef()->mode != kDisplaySingle)
        return;
    _sharing.setOverlayLowered();
    // Cleared before applyAnnotationState runs below, which would otherwise report annotation as
    // still active.
    provided->whiteboardStateRef()->action = 0;
    _window.videoContainer()->setContentDragBlocked(false);
    // updateAnnotationCursor may have made this page let mouse events through to the content;
    // without the reset it would go on missing its own clicks.
    if (_window.callStatePage())
        _window.callStatePage()->setAttribute(Qt::WA_TransparentForMouseEvents, false);
    _annotationHandler->hideToolBar();
    if (_window.overlayContainer())
        _window.overlayContainer()->setFloatingPart(_annotationHandler->toolBar(), false);
    if (!onlyInSingleMode)
        applyAnnotationState(true);
    _window.layoutController()->updatePageButtons();
    // The focus frame belongs to an own share, so it is told only while the content state says
    // this endpoint is sharing.
    if (_sharing.focusAnnotation() && provided->contentStateRef()->state == kContentSharing)
        _sharing.focusAnnotation()->onAnnotationSwitch(false);
}

void MeetingAnnotation::applyAnnotationState(bool withoutToolBar)
{
    KyMeetingDataProvider *provided = _window.provider();
    IMeetingController *controller = _window.controller();
    if (!provided || !controller)
        return;
    // In single mode the video container takes the state directly. Otherwise only a UI event is
    // sent and its receivers read the provider, so withoutToolBar has no effect in that branch.
    if (provided->displayModeRef()->mode == kDisplaySingle) {
        const KyMeetingDataProvider::WhiteboardState *board = provided->whiteboardStateRef();
        _window.videoContainer()->setAnnotationState(withoutToolBar ? nullptr : _annotationHandler->toolBar(),
                                                     board->action != 0, board->value3 != 0);
    } else {
        controller->notifyUIEvent(kUiEventDualAnnotationState, kFilterDual);
    }
}

void MeetingAnnotation::onSponsorAnnotationAction(AnnotationAction action)
{
    switch (action) {
    case Pencil:
    case MarkPen:
    case Eraser:
        // A drawing tool needs the shared application window in front. With the meeting window
        // minimised the raise is skipped, but the tool is still remembered.
        if (_sharing.sharesAppWindow() && !_window.isMeetingWindowMin())
            _sharing.raiseSharedWindow(_sharing.sharedWindow());
        _sponsorTool = action;
        break;
    case Mouse:
        _sponsorTool = Mouse;
        break;
    default:
        break;
    }
    // The button shows as active for the drawing tools only: Pencil gives true, while Mouse, Close
    // and Save give false. Save therefore clears the mark although annotation goes on.
    if (_sharing.shareBar())
        _sharing.shareBar()->setAnnotationActive(action != Mouse && action != Close && action != Save);
    if (action == Close)
        stopAnnotation(false);
    else if (action == Save)
        _showAnnotationSaveDialog();
}

// Save: only while content live is on and the overlay shows; the folder dialog answers through saveFileFolderPath.
void MeetingAnnotation::_showAnnotationSaveDialog()
{
    KyMeetingDataProvider *provided = _window.provider();
    // The last test keeps a second Save from opening the dialog again while it is shown. Own
    // shares and received content both come through here.
    if (!provided || provided->whiteboardStateRef()->value3 == 0 || _annotationHandler->isSaveDialogShown())
        return;
    _annotationHandler->setSaveNamePrefix(provided->callInfo().name);
    _annotationHandler->showModal();
}

void MeetingAnnotation::onRecvAnnotationAction(AnnotationAction action, bool isRaised)
{
    KyMeetingDataProvider *provided = _window.provider();
    IMeetingController *controller = _window.controller();
    if (!provided || !controller)
        return;
    if (isRaised) {
        // A raise notice carries no tool change, so the action is ignored. The bottom bar is
        // lifted on the next turn of the event loop, after the current event is handled, to end up
        // on top.
        QTimer::singleShot(0, this, [this] { _window.bottomBarHolder()->raise(); });
        return;
    }
    switch (action) {
    case Mouse:
        // Mouse pauses drawing but leaves annotation switched on. The flag is written before the
        // event is sent, so a receiver that reads the provider sees the new value.
        provided->displayModeRef()->annotation = false;
        controller->notifyUIEvent(kUiEventDualAnnotationAction, kFilterDual);
        if (_window.callStatePage())
            _window.callStatePage()->setAttribute(Qt::WA_TransparentForMouseEvents, false);
        _recvAnnotation = false;
        break;
    case Pencil:
    case MarkPen:
    case Eraser:
        provided->displayModeRef()->annotation = true;
        _recvTool = action;
        // From here updateAnnotationCursor may show the pen or eraser; it needs this flag as well
        // as the switched-on state.
        _recvAnnotation = true;
        controller->notifyUIEvent(kUiEventDualAnnotationAction, kFilterDual);
        break;
    case Close:
        // A Close that arrives within kRecvCloseGuardMs of the last accepted one is dropped, so
        // the stop steps do not run again for it. The timer opens the guard again.
        if (_recvCloseGuard)
            return;
        _recvCloseGuard = true;
        stopAnnotation(false);
        if (_sharing.shareBar())
            _sharing.shareBar()->setAnnotationActive(false);
        QTimer::singleShot(kRecvCloseGuardMs, this, [this] { _recvCloseGuard = false; });
        break;
    case Save:
        _showAnnotationSaveDialog();
        break;
    default:
        break;
    }
}

void MeetingAnnotation::_onAnnotationToolBarAction(AnnotationAction action)
{
    KyMeetingDataProvider *provided = _window.provider();
    // Of the tool bar's actions only Close matters here, and it stops annotation only for an own
    // media share with no content requested. In other cases this handler does nothing.
    if (action != Close || !provided)
        return;
    if (!provided->callParticipantInfo().contentRequested && _sharing.sharesMedia())
        stopAnnotation(false);
}

QString MeetingAnnotation::annotationPicturePath(const QString &folder) const
{
    KyMeetingDataProvider *provided = _window.provider();
    const QString name = provided ? VideoCell::recordText(provided->localVideoInfo().stream.displayName) : QString();
    // The display name can be set by the host: it must not lead the file out of the folder.
    const QDir dir(folder);
    const QString base = VideoCell::safeFileName(name) + QLatin1Char('_') +
                         QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMddhhmmss"));
    // The time has a resolution of one second, so two saves can get the same base. If base.png and
    // base(1).png exist, the loop stops at base(2).png.
    QString path = dir.filePath(base + QStringLiteral(".png"));
    for (int n = 1; QFileInfo::exists(path); ++n)
        path = dir.filePath(base + QStringLiteral("(%1).png").arg(n));
    return path;
}

void MeetingAnnotation::_saveAnnotationPictures(const QString &folder)
{
    // There are two sources of pictures: the video container's cells and, for an own share, the
    // focus frame. An empty folder skips the first, while the second is still called and gets the
    // empty string.
    if (!folder.isEmpty())
        _window.videoContainer()->takeSnapshots(folder);
    KyMeetingDataProvider *provided = _window.provider();
    if (!provided || provided->contentStateRef()->state != kContentSharing || !_sharing.focusAnnotation())
        return;
    _sharing.focusAnnotation()->saveTo(folder.isEmpty() ? folder : annotationPicturePath(folder));
}

void MeetingAnnotation::updateAnnotationCursor()
{
    KyMeetingDataProvider *provided = _window.provider();
    IMeetingController *controller = _window.controller();
    if (!provided || !controller)
        return;
    const bool single = provided->displayModeRef()->mode == kDisplaySingle;
    const bool alertShown = _window.leaveAlertShown();
    // The pen or eraser needs three things: annotation on, a drawing tool chosen for received
    // content and no leave alert. Otherwise the arrow and normal mouse handling come back in the
    // last branch.
    if (provided->whiteboardStateRef()->action != 0 && _recvAnnotation && !alertShown) {
        KyCellHit hit;
        QWidget *target = nullptr;
        if (single) {
            hit.point = _window.videoContainer()->mapFromGlobal(QCursor::pos());
            _window.videoContainer()->cellAt(hit);
            target = _window.noticeBar();
        } else {
            // Outside single mode the cursor is left to the receivers of this notification; the
            // null target skips the cell test below.
            controller->notifyDataChanged(kDataCodeDualCursorTarget, kFilterDual);
            target = nullptr;
        }
        if (target) {
            // Only a content cell under the mouse gets the drawing cursor; a camera cell, the
            // local preview or an empty spot gets the arrow.
            if (!hit.id.isEmpty() && hit.id != QLatin1String("LocalPreviewID") && hit.isContent) {
                // The page then lets mouse events pass to what lies under it, so strokes can reach
                // the content.
                if (single && _window.callStatePage())
                    _window.callStatePage()->setAttribute(Qt::WA_TransparentForMouseEvents, true);
                _setAnnotationCursor(target, _recvTool == Eraser ? kCursorEraser : kCursorPen);
            } else if (!_window.isTestResizing()) {
                if (_window.callStatePage())
                    _window.callStatePage()->setAttribute(Qt::WA_TransparentForMouseEvents, false);
                _setAnnotationCursor(target, kCursorArrow);
            }
        }
    } else {
        if (_window.callStatePage())
            _window.callStatePage()->setAttribute(Qt::WA_TransparentForMouseEvents, false);
        _setAnnotationCursor(_window.noticeBar(), kCursorArrow);
    }
    if (provided->contentStateRef()->state == kContentSharing && _sharing.sharesAppWindow()) {
        int x = 0, y = 0, w = 0, h = 0;
        PyxaSdkAdaptor::getInstance()->getAppWindowVisibleArea(_sharing.sharedWindow(), x, y, w, h);
    }
}

void MeetingAnnotation::_setAnnotationCursor(QWidget *target, int kind)
{
    // An unchanged kind on the same widget returns early, which saves loading and scaling the
    // picture on repeated updates. A new widget gets its cursor even if the kind is the same.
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
    // The eraser acts at the centre of its picture, the pen at its own hot spot, used for both x
    // and y.
    const int hot = eraser ? kCursorSize / 2 : kPenHotSpot;
    target->setCursor(QCursor(picture, hot, hot));
}

// After a layout response: annotation asked for by a layout action, or the running annotation on a new content cell.
void MeetingAnnotation::reapplyAnnotationAfterLayout()
{
    KyMeetingDataProvider *provided = _window.provider();
    if (!provided)
        return;
    const PyxaSDK::KyVideoStreamInfo content = _window.videoContainer()->contentVideoInfo();
    const QString sourceId = VideoCell::recordText(content.sourceId);
    // Without content on show the method leaves before the request below is used up, so value2
    // stays 2 and a later layout response with content can still serve it.
    if (sourceId.isEmpty())
        return;
    KyMeetingDataProvider::WhiteboardState *board = provided->whiteboardStateRef();
    // Annotation that is running is renewed only on the source it was started for; other content
    // is left without it.
    if (board->action != 0 && sourceId == _annotationSourceId)
        applyAnnotationState(false);
    if (board->value2 == 2) {
        // Reset first so that one request starts annotation once: value2 goes from 2 to 0 and
        // action becomes 1. The new source is remembered for the comparison above at the next
        // layout response.
        board->value2 = 0;
        board->action = 1;
        _window.videoContainer()->setContentDragBlocked(true);
        _annotationSourceId = sourceId;
        _annotationHandler->showToolBar();
        applyAnnotationState(false);
    }
}

// A double-click on a camera cell while annotating shown content leaves annotation; the layout controller turns
// the request (1) into 2 and the next layout response starts annotation again on the content.
void MeetingAnnotation::reapplyAnnotationOnDisplayChange()
{
    KyMeetingDataProvider *provided = _window.provider();
    if (!provided || provided->whiteboardStateRef()->action == 0)
        return;
    // A copy, not the pointer: the provider's state can change before the timer fires, and value3
    // is wanted as it was now. The provider itself is fetched again, as it may be gone by then.
    const KyMeetingDataProvider::WhiteboardState before = *provided->whiteboardStateRef();
    QTimer::singleShot(kDisplayChangeReapplyMs, this, [this, before] {
        KyMeetingDataProvider *now = _window.provider();
        if (!now)
            return;
        applyAnnotationState(false);
        // In single mode applyAnnotationState has already served the container. In the other modes
        // it only sent an event, so the container is given the tool bar here, with annotation
        // marked inactive.
        if (now->displayModeRef()->mode != kDisplaySingle)
            _window.videoContainer()->setAnnotationState(_annotationHandler->toolBar(), false, before.value3 != 0);
    });
}

void MeetingAnnotation::onAnnotationStart()
{
    // Notes the SDK's report only; tool bar and cells are not touched.
    _sdkAnnotation = true;
}

void MeetingAnnotation::onAnnotationStop()
{
    // Passing false runs the full stop in whatever display mode is current, including the update
    // of the cells.
    stopAnnotation(false);
}

// ---------------------------------------------------------------------------------------------------------------------
// Whiteboard

void MeetingAnnotation::startWhiteboardView(bool fromSdk, PyxaSdkAdaptor::KyWhiteBoardInfo info)
{
    KyMeetingDataProvider *provided = _window.provider();
    IMeetingController *controller = _window.controller();
    if (!provided || !controller)
        return;
    KyMeetingDataProvider::ContentState *content = provided->contentStateRef();
    if (content->state != kContentWhiteboard) {
        // The whiteboard takes the place of shared content, so a running content share is stopped
        // before the state is overwritten.
        if (PyxaSdkAdaptor::getInstance()->isContentSharing())
            PyxaSdkAdaptor::getInstance()->stopContentSharing();
        content->state = kContentWhiteboard;
        content->secondState = kContentWhiteboard;
    }
    // A second start finds the window and skips this block: no new window, tool bar or event, only
    // the sharer's name and ownership are refreshed below.
    if (!_whiteboard) {
        _whiteboard = new whiteboard(nullptr);
        _whiteboard->setOption(!provided->isWhiteboardDisabled());
        _whiteboard->setSavePicturePath(provided->meetingConfig().whiteboardSavePath);
        connect(_whiteboard, &whiteboard::closewhiteboard, this, &MeetingAnnotation::onRecvCloseWhiteboardflag);
        _whiteboard->showAndActivate(true);
        _sharing.showShareToolbar(kToolbarModePlain);
        // A start that came from the SDK must not be sent back to it. Only a local start calls the
        // SDK and is counted in the statistics.
        if (!fromSdk) {
            PyxaSdkAdaptor::getInstance()->startWhiteboard();
            KyStatisticsManager::getInstance()->reportJson(
                kStatisticsConfOperation, QStringLiteral("content"),
                QVariantMap{{QStringLiteral("contentType"), QStringLiteral("whiteboard")}});
        }
        controller->notifyUIEvent(kUiEventContentState, kFilterMeetingAndDual);
    }
    _whiteboard->setSharerName(VideoCell::recordText(info.displayName));
    // True when the sharer's id equals the local call address, so it tells an own whiteboard from
    // one shared by somebody else.
    content->flag2 =
        VideoCell::recordText(info.sharerId) == VideoCell::recordText(provided->localVideoInfo().stream.callUri);
    if (_window.isShareJoinMode() && _window.noticeBar())
        _window.noticeBar()->setContentShareState(true);
}

void MeetingAnnotation::onWhiteboardStart(PyxaSdkAdaptor::KyWhiteBoardInfo info)
{
    startWhiteboardView(true, info);
}

void MeetingAnnotation::onWhiteboardStop()
{
    // The window goes whatever the state is, and the member is cleared before the closing steps
    // run. If onRecvCloseWhiteboardflag has already set the state to none, the test below keeps it
    // from running twice.
    closeAndDeleteLater(_whiteboard);
    _whiteboard = nullptr;
    KyMeetingDataProvider *provided = _window.provider();
    if (provided && provided->contentStateRef()->state == kContentWhiteboard)
        onRecvCloseWhiteboardflag();
}

void MeetingAnnotation::onRecvCloseWhiteboardflag()
{
    // Restores the controls and the content state but does not delete the whiteboard window;
    // onWhiteboardStop and closeWhiteboardWindow do that.
    _sharing.restoreShareJoinControls();
    _sharing.closeShareToolbar("sharetool hide 7");
    KyMeetingDataProvider *provided = _window.provider();
    if (provided) {
        provided->contentStateRef()->state = kContentNone;
        provided->contentStateRef()->flag2 = false;
    }
    // Sent last, so receivers that read the provider already find the content state none.
    if (IMeetingController *controller = _window.controller())
        controller->notifyUIEvent(kUiEventContentState, kFilterMeetingAndDual);
}

// The whiteboard asks the SDK to stop and answers with closewhiteboard.
void MeetingAnnotation::closeWhiteboardOnRequest()
{
    // The connection is made on request and belongs to the current window. UniqueConnection keeps
    // repeated requests from calling onCloseWhiteboard several times for one signal.
    if (_whiteboard)
        connect(this, &MeetingAnnotation::closeWhiteboard, _whiteboard.data(), &whiteboard::onCloseWhiteboard,
                Qt::UniqueConnection);
    emit closeWhiteboard();
}
