// The meeting window's own events: showing, hiding, resizing, state changes, screens (screen and display changes,
// sleep), the mouse and the event filter that ties them together. The states and the placement
// themselves are MeetingPlacement's; these handlers forward to it.
#include "imeetingsharing.h"
#include "meetingannotation.h"
#include "meetingwindow.h"

#include "annotationdelegate.h"
#include "closemeetingalert.h"
#include "imeetingcontroller.h"
#include "infoshow.h"
#include "kyaicaptionhandler.h"
#include "kyawakeevent.h"
#include "kybubblewidget.h"
#include "kycache.h"
#include "kycachekeys.h"
#include "kycallstatepage.h"
#include "kycontainerwidget.h"
#include "kydebugwidget.h"
#include "kyeventbus.h"
#include "kyframelessevent.h"
#include "kylayoutcontroller.h"
#include "kymakecallinfo.h"
#include "kymeetingdataprovider.h"
#include "kytoast.h"
#include "kytoastdialog.h"
#include "kytoolbar.h"
#include "kytoolbarbutton.h"
#include "kytoolbarcontroller.h"
#include "kyvideocontainerwidget.h"
#include "kywindowhelpers.h"
#include "kywindowplacement.h"
#include "logmessage.h"
#include "meetingcalllife.h"
#include "meetingcaptions.h"
#include "meetinghoststate.h"
#include "meetinglaunchjoin.h"
#include "meetinglayout.h"
#include "meetingplacement.h"
#include "meetingrecording.h"
#include "meetingsettings.h"
#include "meetingsharebar.h"
#include "meetingtoolbaractions.h"
#include "meetingwindowui.h"
#include "qtsingleapplication.h"
#include "quickapplication.h"
#include "recordview.h"
#include "subtitlebar.h"
#include "translatepassview.h"
#include "translationdialog.h"
#include "translatordialog.h"

#include <QCursor>
#include <QDateTime>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QScreen>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <memory>

namespace {
constexpr char kUi[] = "UI";
// Wait in milliseconds between a show, or a resize of the tool bar's holder, and the follow-up
// work that the handlers below put on a timer.
constexpr int kStateSettleMs = 100;
// The display mode in which a double-click on a video cell may stop annotation; in other modes
// mouseDoubleClickEvent leaves it running.
constexpr int kDisplaySingle = 4;
} // namespace

// The live side bar is the window's side bar while a live broadcast is shown beside the meeting.
bool MeetingWindow::_liveSideBarShown() const
{
    // Qt reports a child as visible only while its ancestors are too, so this is also false while
    // the window itself is hidden.
    return _ui->wgt_sidebar && _ui->wgt_sidebar->isVisible();
}

bool MeetingWindow::_inWaitingRoom() const
{
    // Without a data provider the answer is false, so callers treat a window that has no meeting
    // data as being outside the waiting room.
    KyMeetingDataProvider *provided = _provider();
    return provided && provided->callInfo().participants.inWaitingRoom;
}

void MeetingWindow::showMinimized()
{
    // Native video surfaces and the overlay tool window would stay on screen without their window.
    if (_videoContainer)
        _videoContainer->hide();
    // Both containers may not exist yet, hence the null checks. showEvent shows them again, so a
    // hide added here needs its counterpart there.
    if (_overlayContainer)
        _overlayContainer->hide();
    BaseFramelessWidget::showMinimized();
}

void MeetingWindow::showMaximized()
{
    BaseFramelessWidget::showMaximized();
}

void MeetingWindow::showNormal()
{
    BaseFramelessWidget::showNormal();
}

void MeetingWindow::changeEvent(QEvent *event)
{
    // Qt has already updated the window state when this event arrives, so the placement can read
    // the new state directly.
    if (event->type() == QEvent::WindowStateChange)
        _placement->onWindowStateChanged();
    BaseFramelessWidget::changeEvent(event);
}

void MeetingWindow::onLogicalDotsPerInchChanged() {}

void MeetingWindow::onScreenChanged(const QScreen *screen)
{
    BaseFramelessWidget::onScreenChanged(screen);
    _placement->onScreenChanged(screen);
}

bool MeetingWindow::onScreenDisplayChanged(bool changed, QRect &nativeRect)
{
    // The rectangle goes to the base class by reference, so it may be adjusted there. The base's
    // return value is dropped and the caller gets false in either case.
    BaseFramelessWidget::onScreenDisplayChanged(changed, nativeRect);
    // The share bar may be missing or hidden; only a visible one has to follow the new screen
    // geometry.
    if (_sharing->shareBar() && _sharing->shareBar()->isBarVisible())
        _sharing->shareBar()->onScreenGeometryChanged();
    return false;
}

bool MeetingWindow::onDormancyStateChanged(bool sleeping)
{
    BaseFramelessWidget::onDormancyStateChanged(sleeping);
    // Sleep ends the meeting for this user; waking up must not end it a second time.
    if (sleeping && !_callLife->isClosing())
        _closeMeeting(false);
    return false;
}

// Brings back what showMinimized and hideEvent took off the screen, then lets the layout, the tool
// bar and the captions catch up. Parts that depend on settled geometry wait for a timer.
void MeetingWindow::showEvent(QShowEvent *event)
{
    logMessage(kUi, 2, "%s, isVis:%d, isMin:%d, mw:%d", "MeetingWindow::showEvent", int(isVisible()),
               int(isMinimized()), int(_placement->isMeetingWindowMin()));
    _placement->raiseAboveSharedWindow();
    BaseFramelessWidget::showEvent(event);
    if (_overlayContainer)
        _overlayContainer->show();
    if (_videoContainer)
        _videoContainer->show();
    notifyUIEvent(12, 8);
    KyMeetingDataProvider *provided = _provider();
    // A null provider skips this step, so the layout keeps its mode until a later show finds local
    // video allowed.
    if (provided && provided->canShowLocalVideoWindow())
        _layoutController->leaveLockedMode(KyLayoutController::kModeNoLayout, true);
    // The cast gives null when the application object is of another class. Otherwise this window
    // becomes the one that is activated when a second instance sends its message.
    if (auto *app = qobject_cast<QtSingleApplication *>(QCoreApplication::instance()))
        app->setActivationWindow(this, true);
    // The placement keeps its own minimised flag apart from Qt's isMinimized(), so it has to be
    // told that the window is back.
    if (_placement->isMeetingWindowMin())
        _placement->recoveryMeetingwindowShow();
    if (_captions->languageSwitch())
        QTimer::singleShot(kStateSettleMs, this, [this] {
            // Asked for again because the view may have gone during the 100 ms wait. It is placed
            // before it is shown, so it does not appear at its old position first. With the window
            // as context, the timer does not fire after the window is destroyed.
            if (TranslatePassView *languageSwitch = _captions->languageSwitch()) {
                _captions->placeLanguageSwitch();
                languageSwitch->show();
                languageSwitch->raise();
            }
        });
    // hideEvent hides the subtitle bar whatever it holds; here it returns only if there is text,
    // so no empty bar appears.
    if (_captions->subtitleBar() && !_captions->captionText().isEmpty())
        _captions->subtitleBar()->show();
    // A notice the user has closed stays closed, and none is shown in the waiting room or while
    // the window is still minimised.
    if (!_inWaitingRoom() && _notifyWidget && !_notifyWidget->isClosed() && !isMinimized()) {
        _notifyWidget->show();
        _notifyWidget->raise();
    }
    _toolBarActions->applyToolBarShowMode();
    // effectiveWinId() gives the handle of the nearest native ancestor when the video area has
    // none of its own, and does not force one to be created. The number is stored before the
    // notification goes out, so listeners that read it get the new value.
    QTimer::singleShot(kStateSettleMs, this, [this] {
        if (KyMeetingDataProvider *shown = _provider())
            // The dual-screen group follows the video area it mirrors by its native handle.
            shown->displayModeRef()->number = int(_ui->video_holder->effectiveWinId());
        notifyDataChanged(19, 4);
    });
}

void MeetingWindow::hideEvent(QHideEvent *event)
{
    if (_meetingSettings && _meetingSettings->isVisible())
        _meetingSettings->hide();
    logMessage(kUi, 2, "line: %d, func: %s", 2423, "MeetingWindow::hideEvent");
    // As a child the state page disappears with this window; only when it is a top-level window of
    // its own must it be hidden explicitly.
    if (_stateWidget && _stateWidget->isWindow())
        _stateWidget->hide();
    if (_notifyWidget)
        _notifyWidget->hide();
    if (SubtitleBar *subtitles = _captions->subtitleBar())
        subtitles->hide();
    if (TranslatePassView *languageSwitch = _captions->languageSwitch())
        languageSwitch->hide();
    BaseFramelessWidget::hideEvent(event);
}

// The placement hears of the new size before the base class handles it and announces the change
// afterwards. The rest moves the dialogs, bubbles and overlays that are positioned by code against
// the window, so a new floating part needs a line here.
void MeetingWindow::resizeEvent(QResizeEvent *event)
{
    _placement->onResizing(event->size());
    BaseFramelessWidget::resizeEvent(event);
    _placement->announceWindowChange(event);
    if (_captions->isCaptionShown())
        _captions->applyConfCaption();
    if (_captions->translatorDialog())
        centerDialogOnParent(_captions->translatorDialog(), this);
    if (_captions->translationDialog())
        _toolBarActions->placeAboveToolBarButton(_captions->translationDialog(),
                                                 KyToolBarButton::KyToolBarButtonType_Participants);
    _toolBarActions->publishBubblePos(_overlayParent(), KyToolBarButton::KyToolBarButtonType_More);
    _ui->bt_info_show->setIconSize(QSize(16, 16));
    // Applies only to a normal window that has the side bar open. A maximised or full-screen
    // window is left alone, since its size comes from that state.
    if (!isMaximized() && !isFullScreen() && KyWindowHelpers::isLargerThanScreen(this) && _liveSideBarShown())
        _placement->fitToScreen();
    if (RecordView *view = _recording->recordView())
        view->showRecordingSelectionMenu(true);
    _sharing->placeContentTools();
    if (_captions->languageSwitch())
        _captions->placeLanguageSwitch();
    if (KyAICaptionHandler *aiCaptions = _captions->aiCaptionHandler())
        aiCaptions->setViewHidden(false);
    // The notice is sized by hand to cover the video area, so it has to be given the new size on
    // each resize.
    if (_notifyWidget)
        _notifyWidget->resize(_ui->video_holder->size());
}

void MeetingWindow::mousePressEvent(QMouseEvent *event)
{
    BaseFramelessWidget::mousePressEvent(event);
    _placement->onMousePressed(event->pos());
    // Left unaccepted after handling, so Qt can offer the press to a parent widget if there is
    // one.
    event->ignore();
    KyToolBar *bar = _toolBarController ? _toolBarController->toolBar() : nullptr;
    if (event->button() == Qt::LeftButton) {
        if (_meetingSettings && _meetingSettings->isVisible()) {
            _meetingSettings->hide();
            // The tool bar's hold ends together with the settings panel. A left press with no
            // panel open leaves the hold as it is.
            if (bar)
                bar->setHoldVisible(false);
        }
    } else if (event->button() == Qt::RightButton) {
        if (_meetingSettings && _meetingSettings->isVisible())
            _meetingSettings->hide();
        // The bars come up only in a connected call outside the waiting room. The menus below are
        // closed in either case.
        if (_hostState->isConnected() && !_inWaitingRoom()) {
            _toolBarActions->setBottomBarVisible(true);
            if (bar)
                bar->showToolBar();
        }
        _placement->closeTransientMenus();
    }
}

void MeetingWindow::mouseMoveEvent(QMouseEvent *event)
{
    BaseFramelessWidget::mouseMoveEvent(event);
    event->ignore();
    _placement->onMouseMoved(event->pos());
}

void MeetingWindow::mouseDoubleClickEvent(QMouseEvent *event)
{
    BaseFramelessWidget::mouseDoubleClickEvent(event);
    KyMeetingDataProvider *provided = _provider();
    // Without a provider the mode is 0 and the provider checks further down fail, but the layout
    // still receives the double-click.
    const int mode = provided ? int(provided->meetingMode()) : 0;
    if (mode == KyMK::KyMeetingMode_ShareJoinMeeting || mode == KyMK::KyMeetingMode_CCC ||
        event->button() != Qt::LeftButton)
        return;
    // The position is in window coordinates and has to be mapped into the title bar's own. With
    // the bar at the top and 32 pixels high, y = 20 lies inside it and ends the handling here,
    // while y = 40 goes on to the video area.
    if (_ui->titlebar->rect().contains(_ui->titlebar->mapFrom(this, event->pos())))
        return;
    // Filled in by the layout controller. An empty id means that no cell was hit, and annotation
    // is then left alone.
    KyCellHit hit;
    _layoutController->onVideoAreaDoubleClicked(event, hit);
    if (provided && !hit.id.isEmpty() && provided->callInfo().participants.contentPresent &&
        provided->whiteboardStateRef()->action != 0 && _videoContainer &&
        _videoContainer->layoutMode() != KyLayoutController::kModeLocked &&
        provided->displayModeRef()->mode == kDisplaySingle) {
        // Set before the stop, so code that runs during stopAnnotation already sees the new value.
        provided->whiteboardStateRef()->value2 = 1;
        _annotation->stopAnnotation(false);
    }
    if (RecordView *view = _recording->recordView())
        view->updateLocalRecordLayoutIfNeeded();
}

// Sees events of the watched parts before they do. One branch at most runs for each event, chosen
// by the watched object; only a left double-click on the meeting time is consumed, and the rest go
// on to the base class.
bool MeetingWindow::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    // Stands outside the chain below because the window is also a branch there, and its moves have
    // to reach both.
    if (_sharing->zoomHintBubble() && (watched == this || watched == _overlayContainer) &&
        (type == QEvent::Move || type == QEvent::Resize))
        _sharing->placeZoomHint();
    if (watched == _ui->bt_info_show) {
        // The button and its popup report hovering separately, so the placement can tell a pointer
        // that moved from one to the other from one that left both.
        if (type == QEvent::HoverEnter || type == QEvent::HoverLeave)
            _placement->onInfoButtonHover(type == QEvent::HoverEnter);
    } else if (_placement->infoPopup() && watched == _placement->infoPopup()) {
        if (type == QEvent::HoverEnter || type == QEvent::HoverLeave)
            _placement->onInfoPopupHover(type == QEvent::HoverEnter);
    } else if (watched == _ui->tv_meeting_time && type == QEvent::MouseButtonDblClick) {
        const Qt::MouseButton button = static_cast<QMouseEvent *>(event)->button();
        if (button == Qt::RightButton) {
            // Created on the first right double-click and reused afterwards. Without a parent it
            // is a top-level window of its own.
            if (!_debugWidget)
                _debugWidget = new KyDebugWidget(nullptr);
            _debugWidget->show();
        } else if (button == Qt::LeftButton) {
            KyToast::instance()->showToast(tr("回声数据已收集 将在通话结束后自动上传"), _notifyWidget);
            if (IMeetingController *controller = _controller())
                controller->emitEndMeetingUploadLog();
            return true;
        }
    } else if (_notifyWidget && watched == _notifyWidget.data()) {
        // A change in stacking order may put the notice above the tool bars' holder. The zero
        // timer raises the holder once the current event has been dealt with.
        if (type == QEvent::ZOrderChange || type == QEvent::WindowActivate)
            QTimer::singleShot(0, this, [this] { _ui->bottom_bar_holder->raise(); });
    } else if (watched == _ui->bottom_bar_holder) {
        // The state is checked when the resize arrives, not again when the timer fires 100 ms
        // later.
        if (type == QEvent::Resize && _hostState->isConnected() && !_inWaitingRoom())
            QTimer::singleShot(kStateSettleMs, this, [this] { _toolBarActions->setBottomBarVisible(true); });
        else if (type == QEvent::Show || type == QEvent::Hide)
            QTimer::singleShot(0, _captions, &MeetingCaptions::refreshAICaptionViewAnchor);
    } else if (watched == this) {
        // Switched on as int because the application's own event numbers are not enumerators of
        // QEvent::Type.
        switch (int(type)) {
        case QEvent::Move:
            _placement->onWindowMoved();
            if (_meetingSettings && _meetingSettings->isVisible())
                _meetingSettings->hide();
            break;
        case QEvent::WindowActivate:
            _placement->onActivationChanged(true);
            notifyUIEvent(13, 8);
            break;
        case QEvent::WindowDeactivate:
            _placement->onActivationChanged(false);
            break;
        case KyAwakeEvent::EventType:
            _launchJoin->onLaunchEvent(event);
            break;
        case KyFramelessEvent::ShowMaximized:
        case KyFramelessEvent::ShowNormal:
        case KyFramelessEvent::ShowFullScreen:
            // Reports these state changes through the same call as resizeEvent, so listeners have
            // one source for both.
            _placement->announceWindowChange(event);
            break;
        default:
            break;
        }
    } else if (watched == _ui->titlebar) {
        _placement->onTitleBarEvent(event);
    }
    return BaseFramelessWidget::eventFilter(watched, event);
}
