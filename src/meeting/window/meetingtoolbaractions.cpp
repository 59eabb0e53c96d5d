/*
 * Turns tool bar clicks into menu, call and window actions, and keeps the title bar, the bottom
 * bar and the popups around them in step with the window's state. A click acts through the
 * functions in `_parts` or leaves as a signal, and ends by placing the meeting bubble again. The
 * bar's visibility reports set `_toolBarVisible`, which the popup placement then reads to know how
 * much height the bar takes. Both bars are either docked in the window's layouts or floated on the
 * overlay, so positions are worked out in window coordinates and then moved into the parent's.
 * During the switch to full screen the reports are ignored until the switching flag is cleared.
 */
#include "meetingtoolbaractions.h"

#include "aifacemanager.h"
#include "baseframelesswidget.h"
#include "closelater.h"
#include "dtmfdialog.h"
#include "imeetingcontroller.h"
#include "immanager.h"
#include "kyaicaptionhandler.h"
#include "kycache.h"
#include "kycachekeys.h"
#include "kylayoutcontroller.h"
#include "kymeetingbubbletype.h"
#include "kymeetingdataprovider.h"
#include "kypopupguard.h"
#include "kytoolbar.h"
#include "kytoolbarcontroller.h"
#include "kywindowhelpers.h"
#include "logmessage.h"
#include "meetingnotifywidget.h"
#include "meetingsettings.h"
#include "meetingsharebar.h"
#include "meetingwindowframe.h"
#include "quickapplication.h"
#include "waitingroombubbleview.h"

#include <QCoreApplication>
#include <QLayout>
#include <QPushButton>
#include <QResizeEvent>
#include <QTimer>

namespace {
constexpr char kUiTag[] = "UI";
// The full-screen switch waits this long, so the bottom bar is gone before the window grows.
constexpr int kFullScreenDelayMs = 100;
constexpr int kMoreMenuDelayMs = 100;
// The bubble is placed this long after the event that asked for it, so the heights are read once
// that event has been handled.
constexpr int kBubbleDelayMs = 10;
constexpr int kSuspendDelayMs = 10;
// The more menu keeps this distance from the window's shadow.
constexpr int kMoreMenuMargin = 3;
// Popups over a tool bar button keep this gap above the bar unless the window fills the screen.
constexpr int kPopupGap = 4;
// Height given to the floating bar; when docked, the bar gets its height from the layout instead.
constexpr int kBottomBarHeight = 56;
// More-menu entries this file shows or hides.
constexpr int kEntryFace = 5;
constexpr int kEntryRename = 7;
// Hidden when there is no data provider or the call mode takes no speaking requests.
constexpr int kEntryApplySpeak = 8;
// A call mode without speaking requests.
constexpr int kCallModeNoSpeaking = 6;
constexpr int kCallStateConnected = 0;
// The camera source of videoOperation.
constexpr int kCameraSource = 2;
} // namespace

// `_parts` is declared before `_window` and `_frame` in the class, so it is filled first and the
// two pointers read the moved-in copy. Declaring them ahead of it would make them read an unset
// member.
MeetingToolBarActions::MeetingToolBarActions(WindowParts parts, QObject *parent)
    : QObject(parent), _parts(std::move(parts)), _window(_parts.window), _frame(_parts.frame)
{}

MeetingToolBarActions::~MeetingToolBarActions() = default;

// Without a data provider the call counts as not connected, so callers need no null check of their
// own.
bool MeetingToolBarActions::_isCallConnected() const
{
    KyMeetingDataProvider *provided = _parts.provider();
    return provided && provided->callStateInfo().callState == kCallStateConnected;
}

// ---------------------------------------------------------------------------------------------------------------------
// Clicks

void MeetingToolBarActions::toolBarClickEvent(KyToolBarButton::KyToolBarButtonType type)
{
    MeetingNotifyWidget *noticeBar = _parts.noticeBar();
    const QRect notice = noticeBar ? noticeBar->geometry() : QRect();
    logMessage(kUiTag, 2, "%s, type:%d meetingsettings pos is, px:%d, py:%d, pw:%d, ph:%d",
               "MeetingWindow::toolBarClickEvent", int(type), notice.x(), notice.y(), notice.width(), notice.height());
    // The menu's state is taken before the click acts, so the cases below decide on what the user
    // saw when clicking.
    MeetingSettings *menu = _parts.moreMenu();
    const bool menuShown = menu && menu->isVisible();
    switch (type) {
    case KyToolBarButton::KyToolBarButtonType_More:
        // Which entries the menu offers can change during a call, so they are brought up to date
        // on the click, before the menu opens.
        _refreshApplySpeakButton();
        if (menu) {
            menu->setButtonVisible(kEntryRename, _parts.renameAllowed());
            if (!menuShown) {
                menu->setButtonVisible(kEntryFace, AIFaceManager::getInstance()->isAuth());
                // The timer is bound to this object, so nothing fires once it is destroyed.
                // `_showMoreMenu` asks for the menu again, as it may have gone in the meantime.
                QTimer::singleShot(kMoreMenuDelayMs, this, &MeetingToolBarActions::_showMoreMenu);
            } else {
                menu->hide();
                logMessage(kUiTag, 2, "%s meetingsettings is hidden", "MeetingWindow::toolBarClickEvent");
            }
        }
        break;
    case KyToolBarButton::KyToolBarButtonType_FullScreen:
        if (menuShown)
            menu->hide();
        if (_window->isFullScreen()) {
            _window->showNormal();
        } else {
            // The order matters. The flag goes up first, so that `toolBarVisible` ignores reports
            // that could bring the bar back during the wait; the bar is then hidden directly.
            // After 100 ms the flag goes down before the window grows, so that reports caused by
            // the new size are handled again.
            emit fullScreenSwitchingChanged(true);
            setBottomBarVisible(false);
            QTimer::singleShot(kFullScreenDelayMs, this, [this] {
                emit fullScreenSwitchingChanged(false);
                _window->showFullScreen();
            });
        }
        break;
    case KyToolBarButton::KyToolBarButtonType_Participants:
        if (IMeetingController *controller = _parts.controller())
            controller->openMeetingControl();
        break;
    case KyToolBarButton::KyToolBarButtonType_Share:
        emit shareButtonClicked();
        break;
    case KyToolBarButton::KyToolBarButtonType_Layout:
        _parts.layoutController()->onAction(KyLayoutController::ActionLayoutButton);
        break;
    case KyToolBarButton::KyToolBarButtonType_Camera: {
        KyMeetingDataProvider *provided = _parts.provider();
        IMeetingController *controller = _parts.controller();
        if (provided && controller) {
            // The toggle is made on a local copy and sent as a request: with `vm` false, the
            // controller is asked for true.
            KyLocalVideoInfo local = provided->localVideoInfo();
            local.vm = !local.vm;
            // A click on the camera always asks for video, also out of an audio-only call.
            local.audioOnly = false;
            controller->videoOperation(local, kCameraSource);
        }
        // Sent even when no provider or controller was there to take the request, so receivers
        // should read the actual camera state rather than assume it changed.
        emit cameraButtonClicked();
        break;
    }
    case KyToolBarButton::KyToolBarButtonType_Mic:
        if (IMeetingController *controller = _parts.controller())
            controller->audioOperation(true);
        break;
    case KyToolBarButton::KyToolBarButtonType_HangUp:
        // The end reason is stored only once the leave is confirmed: a cancelled leave keeps the meeting, and a
        // crash after it must still offer the rejoin.
        _hangUpPending = true;
        // The flag is already set here, because receivers of the signals sent from this call may
        // ask `isHangUpPending()`. Nothing in this class clears it again; that is done through
        // `setHangUpPending(false)`.
        _handleHangUp();
        break;
    case KyToolBarButton::KyToolBarButtonType_Invite:
        emit inviteButtonClicked();
        break;
    default:
        break;
    }

    emit toolBarClicked(int(type));
    // The More button is left out because its own case has already opened or closed the menu.
    // Visibility is asked afresh, since the full-screen case may have hidden the menu.
    if (type != KyToolBarButton::KyToolBarButtonType_More && menu && menu->isVisible())
        menu->hide();
    KyToolBar *bar = _parts.toolBar()->toolBar();
    if (type == KyToolBarButton::KyToolBarButtonType_CaptionMenu && bar)
        _parts.captions()->showMenu(_parts.overlayParent(), bar->buttonForId(type));
    if (type == KyToolBarButton::KyToolBarButtonType_Caption) {
        // Toggled first, so that `isCaptionOpened()` below gives the new state to the caption
        // view.
        _parts.toolBar()->toggleCaptionOpened();
        KyAICaptionHandler *aiCaptions = _parts.captions();
        aiCaptions->showView(_parts.overlayParent(), _frame->bottomBarHolder, _parts.toolBar()->isCaptionOpened());
        aiCaptions->attachTo(noticeBar);
        emit captionViewToggled();
    }
    placeMeetingBubble(true);
}

// ---------------------------------------------------------------------------------------------------------------------
// Popups

void MeetingToolBarActions::_showMoreMenu()
{
    MeetingSettings *menu = _parts.moreMenu();
    if (!menu)
        return;
    // The guard is told which button opened the menu, or null when there is no tool bar.
    if (KyPopupGuard *guard = KyPopupGuard::of(menu)) {
        KyToolBar *bar = _parts.toolBar() ? _parts.toolBar()->toolBar() : nullptr;
        guard->setOpener(bar ? bar->buttonForId(KyToolBarButton::KyToolBarButtonType_More) : nullptr);
    }
    // The menu's parent is the overlay, which covers the video area only: its place above the tool bar is worked
    // out in the window and taken into the overlay's coordinates, or its lower entries end up under the bar.
    const int shadow = _window->shadowOffset();
    // The point just inside the window's left shadow, level with the top of the bottom bar, in
    // window coordinates.
    const QPoint corner(shadow + kMoreMenuMargin, _frame->bottomBarHolder->mapTo(_window, QPoint(0, 0)).y());
    QWidget *parent = menu->parentWidget();
    QPoint inParent = corner;
    if (parent && parent != _window)
        inParent = _frame->videoHolder->mapFrom(_window, corner);
    // The menu must not reach below its parent. If the bar's top is at 640 in the window and the
    // video area starts at 40, the point becomes 600; with a parent 590 high, `bottom` is 590, and
    // a menu 300 high goes to y = 590 - 300 - 3 = 287.
    const int bottom = parent ? qMin(inParent.y(), parent->height()) : inParent.y();
    const QPoint place(qMax(0, inParent.x()), bottom - menu->height() - kMoreMenuMargin);
    // A pop-up window: placed before it maps, where it grabs the pointer.
    KyPopupGuard::moveInParent(menu, place);
    menu->show();
    // The first show may have changed its height: its bottom stays above the bar.
    KyPopupGuard::moveInParent(menu, QPoint(place.x(), bottom - menu->height() - kMoreMenuMargin));
}

void MeetingToolBarActions::placeMeetingBubbleLater()
{
    placeMeetingBubble(true);
}

// A deferred call only starts a timer that calls this again with false. The parts are looked up
// anew on that second pass, so a bubble or bar that went away in between ends it quietly.
void MeetingToolBarActions::placeMeetingBubble(bool deferred)
{
    if (!_parts.meetingBubble())
        return;
    if (deferred) {
        QTimer::singleShot(kBubbleDelayMs, this, [this] { placeMeetingBubble(false); });
        return;
    }
    KyToolBar *bar = _parts.toolBar()->toolBar();
    MeetingNotifyWidget *noticeBar = _parts.noticeBar();
    if (!bar || !noticeBar)
        return;
    QWidget *bubble = _parts.meetingBubble();
    const int x = int(bar->buttonPopupX(KyToolBarButton::KyToolBarButtonType_Participants));
    // With a notice widget 600 high, a bubble of 40 and a bar of 56, y starts at 560 and becomes
    // 504 when the bar is visible. With the "always show" setting on, the bar's height is added
    // back, which gives 560 again.
    int y = noticeBar->height() - bubble->height();
    if (_toolBarVisible)
        y -= bar->height();
    if (KyCache::instance()->getBool(KyCacheKeys::settingAlwaysShowToolbar(), false))
        y += bar->height();
    bubble->move(x, y);
}

// Puts the popup's bottom edge on the bar's top edge, or on the parent's bottom edge while the bar
// is hidden. For a parent 700 high, a bar holder of 56 and a popup of 200, y is 444, or 440 with
// the gap of a normal window. A null popup, or one without a parent, is ignored, so callers may
// pass a failed lookup.
void MeetingToolBarActions::placeAboveToolBarButton(QWidget *popup, int buttonId)
{
    KyToolBar *bar = _parts.toolBar()->toolBar();
    if (!popup || !popup->parentWidget() || !bar)
        return;
    const int x = int(bar->buttonPopupX(buttonId));
    int y =
        popup->parentWidget()->height() - (_toolBarVisible ? _frame->bottomBarHolder->height() : 0) - popup->height();
    if (!_window->isMaximized() && !_window->isFullScreen())
        y -= kPopupGap;
    popup->move(x, y);
    popup->raise();
}

void MeetingToolBarActions::ownPopup(QWidget *popup)
{
    KyWindowHelpers::setOwner(popup, _window);
}

// Publishes a position instead of moving a widget. `widget` is the area the bubble stands in, not
// the bubble, so y is where the bubble's bottom edge belongs: 700 - 56 - 4 = 640 for an area 700
// high in a normal window with the bar shown.
void MeetingToolBarActions::publishBubblePos(QWidget *widget, int buttonId)
{
    KyToolBar *bar = _parts.toolBar()->toolBar();
    if (!widget || !bar)
        return;
    const qreal x = bar->buttonPopupX(buttonId);
    qreal y = widget->height() - (_toolBarVisible ? _frame->bottomBarHolder->height() : 0);
    if (!_window->isMaximized() && !_window->isFullScreen())
        y -= kPopupGap;
    QuickApplication::publishEvent(QByteArrayLiteral("sigHandleMeetingWindowBubblePos"), Qt::AutoConnection,
                                   QPointF(x, y).toPoint(), KyMK::KyMeetingBubbleTYPE_IM);
}

// ---------------------------------------------------------------------------------------------------------------------
// Visibility of the bars

void MeetingToolBarActions::toolBarVisible(bool visible)
{
    // The window is on its way to full screen: the bar's reports until then describe the old size.
    if (_parts.fullScreenSwitching())
        return;
    // Stored before anything is placed, since the popup placement below reads it.
    _toolBarVisible = visible;
    const bool waiting = _parts.inWaitingRoom();
    // Outside full screen the title bar is left alone here. In full screen it comes and goes with
    // the bar, but the waiting room or an open content menu keeps it shown.
    if (_window->isFullScreen())
        _frame->titleBar->setVisible(waiting || _parts.contentMenuOpen() || visible);
    if (_isCallConnected() && !waiting) {
        KyToolBar *bar = _parts.toolBar()->toolBar();
        MeetingSettings *menu = _parts.moreMenu();
        const bool menuShown = menu && menu->isVisible();
        // An open more menu holds the bar on screen, since the menu stands right above it; the bar
        // is told to hold as well, so that both agree.
        setBottomBarVisible(menuShown || visible);
        if (bar)
            bar->setHoldVisible(menuShown);
    }
    // Skipped only when the bar hides in the waiting room.
    if (visible || !waiting) {
        // The waiting room bubble may not exist; the lookup then gives null, which the placement
        // ignores.
        placeAboveToolBarButton(_window->findChild<WaitingRoomBubbleView *>(),
                                KyToolBarButton::KyToolBarButtonType_Participants);
        publishBubblePos(_parts.overlayParent(), KyToolBarButton::KyToolBarButtonType_More);
        placeMeetingBubble(true);
    }
    if (QPushButton *exitLive = _parts.exitLiveButton())
        exitLive->setVisible(visible);
}

void MeetingToolBarActions::setBottomBarVisible(bool visible)
{
    QWidget *holder = _frame->bottomBarHolder;
    // The waiting room and a minimised window win over the caller's wish: the bar is hidden even
    // for `visible` true, and no signal is sent on this path.
    if (_parts.inWaitingRoom() || _window->isMinimized()) {
        holder->hide();
        return;
    }
    if (!visible)
        holder->hide();
    else if (_window->isVisible())
        holder->show();
    // Sent on each call that gets here, whether or not the holder's state changed, so receivers
    // must cope with repeats.
    emit bottomBarVisibilityChanged();
}

// ---------------------------------------------------------------------------------------------------------------------
// Docked and floating bars

void MeetingToolBarActions::_dockBottomBar()
{
    // Calling this on a docked bar does nothing. Otherwise the holder goes to the end of the call
    // column. Qt hides a widget when its parent changes, so the callers show the bar again
    // afterwards.
    QWidget *holder = _frame->bottomBarHolder;
    if (holder->parentWidget() != _frame->callArea) {
        holder->setParent(_frame->callArea);
        _frame->callColumn->addWidget(holder);
    }
}

// Docks the bar, or floats it for a window of the given size. The size is passed in because the
// window may still be about to grow to it.
void MeetingToolBarActions::setToolBarSuspend(bool suspend, int width, int height, bool keepShadow)
{
    _toolBarSuspended = suspend;
    const int shadow = _window->shadowOffset();
    MeetingNotifyWidget *noticeBar = _parts.noticeBar();
    logMessage(kUiTag, 1, "%s rect:%d,%d %dx%d notice height:%d window height:%d shadow:%d",
               "MeetingWindow::_setToolBarSuspend", _window->mapToGlobal(QPoint()).x(),
               _window->mapToGlobal(QPoint()).y(), width, _frame->titleBar->height(),
               noticeBar ? noticeBar->height() : 0, _window->height(), shadow);
    QWidget *holder = _frame->bottomBarHolder;
    if (!suspend) {
        _dockBottomBar();
        if (_isCallConnected())
            setBottomBarVisible(true);
        return;
    }
    setBottomBarVisible(false);
    if (holder->parentWidget() != _parts.overlayParent())
        holder->setParent(_parts.overlayParent());
    // The caller decides whether the coming window state has a shadow to keep clear of.
    const int s = keepShadow ? shadow : 0;
    const int side = _parts.liveMode() ? _frame->sideBar->width() : 0;
    // For 1000 x 700 with a shadow of 10 and a live side bar of 200, this gives x = 10, y = 700 -
    // 10 - 56 = 634 and a width of 1000 - 20 - 200 = 780. If the video area starts at (10, 50) in
    // the window, the shift below makes the position (0, 584).
    QRect target(s, height - s - kBottomBarHeight, width - 2 * s - side, kBottomBarHeight);
    // The overlay covers the video area only: the window's bottom edge lies that much higher in it.
    if (holder->parentWidget() != _window)
        target.translate(-_frame->videoHolder->mapTo(_window, QPoint(0, 0)));
    if (holder->pos() == target.topLeft() && holder->width() == target.width())
        return;
    holder->setGeometry(target);
    const bool barShown = _isCallConnected() && !_parts.inWaitingRoom();
    // Taken only when both width and height differ from the window's. The bar stays hidden on this
    // path. The posted event is allocated on the heap because Qt's event queue takes ownership of
    // it.
    if (width != _window->width() && height != _window->height()) {
        // The window itself has not grown yet: the bar lays out for the coming size now.
        if (barShown)
            QCoreApplication::postEvent(holder, new QResizeEvent(target.size(), holder->size()));
        return;
    }
    if (barShown)
        setBottomBarVisible(true);
}

// Does the same as `setToolBarSuspend`, but for the window's present size, and it sets the
// geometry each time without hiding the bar first.
void MeetingToolBarActions::_setBottomBarSuspend(bool suspend)
{
    _toolBarSuspended = suspend;
    if (!suspend) {
        _dockBottomBar();
        if (_isCallConnected())
            setBottomBarVisible(true);
        return;
    }
    QWidget *holder = _frame->bottomBarHolder;
    if (holder->parentWidget() != _parts.overlayParent())
        holder->setParent(_parts.overlayParent());
    // A window that is full screen, maximised or minimised gets no shadow margin.
    const int s =
        _window->isFullScreen() || _window->isMaximized() || _window->isMinimized() ? 0 : _window->shadowOffset();
    const int side = _parts.liveMode() ? _frame->sideBar->width() : 0;
    QRect target(s, _window->height() - s - kBottomBarHeight, _window->width() - 2 * s - side, kBottomBarHeight);
    if (holder->parentWidget() != _window)
        target.translate(-_frame->videoHolder->mapTo(_window, QPoint(0, 0)));
    holder->setGeometry(target);
    // Moving the holder to another parent has hidden it, so a connected call outside the waiting
    // room needs it shown again.
    if (_isCallConnected() && !_parts.inWaitingRoom())
        setBottomBarVisible(true);
}

void MeetingToolBarActions::_setTitleBarSuspend(bool suspend)
{
    QWidget *title = _frame->titleBar;
    if (suspend) {
        // In the waiting room a request to float is dropped, and the title bar stays where it is.
        if (_parts.inWaitingRoom())
            return;
        title->hide();
        title->setParent(_parts.overlayParent());
        title->setGeometry(0, 0, _window->width(), title->height());
        // Needed after `setParent`, which leaves the widget hidden.
        title->show();
        return;
    }
    if (title->parentWidget() != _window)
        title->setParent(_window);
    // Index 0 keeps the title bar at the top of the window's column, whatever else was added while
    // it floated.
    _frame->windowColumn->insertWidget(0, title);
    title->show();
}

void MeetingToolBarActions::applyToolBarShowMode()
{
    // The bar's own show mode goes with where it stands: a bar docked in the window's layout stays shown, or every
    // hide and show would give its height to the video and take it back, moving whatever is centred there; a
    // floating bar hides again (unless a menu of it is open). Changed only when it differs: setting it shows the bar.
    KyToolBarController *controller = _parts.toolBar ? _parts.toolBar() : nullptr;
    KyToolBar *bar = controller ? controller->toolBar() : nullptr;
    if (KyCache::instance()->getBool(KyCacheKeys::settingAlwaysShowToolbar(), true)) {
        if (bar && bar->showMode() != 1)
            bar->setAlwaysShow(1);
        _setTitleBarSuspend(false);
        _setBottomBarSuspend(false);
        return;
    }
    if (bar && bar->showMode() == 1)
        controller->applyAlwaysShow();
    // Floating waits a moment while docking above happens at once, so `_suspendBars` acts on the
    // window state it finds when the timer fires.
    QTimer::singleShot(kSuspendDelayMs, this, &MeetingToolBarActions::_suspendBars);
}

void MeetingToolBarActions::_suspendBars()
{
    // Only a full-screen window floats its title bar; otherwise the title bar is docked and just
    // the bottom bar floats over the content.
    if (_window->isFullScreen()) {
        _setTitleBarSuspend(true);
        _setBottomBarSuspend(true);
        return;
    }
    _setTitleBarSuspend(false);
    _setBottomBarSuspend(true);
    // The maximise button moved away from under the cursor without seeing it leave.
    QEvent leave(QEvent::Leave);
    // Sent rather than posted: it is delivered before the call returns, so the event can live on
    // the stack.
    QCoreApplication::sendEvent(_frame->maxButton, &leave);
}

// ---------------------------------------------------------------------------------------------------------------------
// Camera, microphone, hang-up, invite

void MeetingToolBarActions::_refreshApplySpeakButton()
{
    MeetingSettings *menu = _parts.moreMenu();
    if (!menu)
        return;
    KyMeetingDataProvider *provided = _parts.provider();
    // The client configuration's speaking-request switch is not kept by the adaptor yet: the call mode decides.
    const bool offered = provided && provided->callInfo().callMode != kCallModeNoSpeaking;
    menu->setButtonVisible(kEntryApplySpeak, offered);
}

void MeetingToolBarActions::_handleHangUp()
{
    // Sent before the group is asked, so receivers hear of the click even when the leave is then
    // held back.
    emit hangingUp();
    KyMeetingDataProvider *provided = _parts.provider();
    // True asks for the leave alert, through the signal's `showAlert`; without a provider it is
    // false.
    const bool hostWithOthers = provided && provided->isHostWithOthers();
    if (_parts.groupHoldsLeave())
        return;
    emit leaveRequested(hostWithOthers);
}

// ---------------------------------------------------------------------------------------------------------------------
// Chat and dial pad

void MeetingToolBarActions::toggleChat()
{
    IMManager *chat = IMManager::getInstance();
    chat->loadAndToggleIM();
    // Read after the toggle, so the badge and the share bar show the count as it stands once the
    // chat has opened or closed.
    const int unread = chat->unreadCount();
    if (MeetingSettings *menu = _parts.moreMenu())
        menu->setChatBadgeVisible(unread != 0 && !_parts.shareJoinMode());
    if (MeetingShareBar *shareToolbar = _parts.shareToolbar())
        shareToolbar->setChatUnreadCount(unread);
}

void MeetingToolBarActions::onIMLoadHost()
{
    KyMeetingDataProvider *provided = _parts.provider();
    // Without a provider the chat is told that the local user does not host.
    IMManager::getInstance()->setHost(provided && provided->hasHostRights(true));
}

void MeetingToolBarActions::showDialPad()
{
    // The dialog is made on first use and then reused. The guarded pointer turns null if the
    // dialog is deleted elsewhere, so a new one is made then. Connecting only here keeps one key
    // press from being reported several times.
    if (!_dtmfDialog) {
        _dtmfDialog = new DtmfDialog(nullptr);
        connect(_dtmfDialog, &DtmfDialog::sigDtmfDialogKeyChanged, this, &MeetingToolBarActions::dialPadKeyPressed);
    }
    // A reused dialog would otherwise still show the digits of its last use.
    _dtmfDialog->clearValue();
    ownPopup(_dtmfDialog);
    KyWindowHelpers::centreOnOwner(_dtmfDialog, _window);
    _dtmfDialog->show();
    _dtmfDialog->raise();
}

// Null until the dial pad is first shown, and again once the dialog has been deleted.
DtmfDialog *MeetingToolBarActions::dtmfDialog() const
{
    return _dtmfDialog;
}

void MeetingToolBarActions::hideDialPad()
{
    if (_dtmfDialog)
        _dtmfDialog->close();
}

void MeetingToolBarActions::closeHoldPopups(bool isOnHold)
{
    // Leaving the hold state does nothing, so a dial pad opened since then stays.
    if (isOnHold)
        closeDtmfDialog();
}

void MeetingToolBarActions::hideBottomBar()
{
    setBottomBarVisible(false);
}

void MeetingToolBarActions::closeDtmfDialog()
{
    closeLater(_dtmfDialog);
}
