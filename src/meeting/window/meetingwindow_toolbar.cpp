// The meeting window's tool bar and devices: what a tool bar click does, how the title bar, the bottom bar and the
// popups follow the bar's visibility, how both bars dock into the window's layout or float over the content, the
// local camera and microphone, the hang-up and invite buttons, the in-meeting settings dialogs, and the reactions to
// the SDK's device changes, device errors, video status and the content-capture pause flag.
#include "meetingannotation.h"
#include "meetingsharing.h"
#include "meetingwindow.h"

#include "aifacemanager.h"
#include "audiopagedialog.h"
#include "contenttoolmenu.h"
#include "dialogfactory.h"
#include "faceoptionsdialog.h"
#include "grouphandler.h"
#include "imeetingcontroller.h"
#include "invitelink.h"
#include "kyaicaptionhandler.h"
#include "kyaivideosetting.h"
#include "kybubblewidget.h"
#include "kycache.h"
#include "kycachekeys.h"
#include "kycontainerwidget.h"
#include "kylayoutcontroller.h"
#include "kymeetingbubbletype.h"
#include "kymeetingbubbleview.h"
#include "kymeetingdataprovider.h"
#include "kyplaintext.h"
#include "kypopupguard.h"
#include "kyshareselectionwidget.h"
#include "kysystemsettings.h"
#include "kytoast.h"
#include "kytoastdialog.h"
#include "kytoolbar.h"
#include "kytoolbarcontroller.h"
#include "kywindowhelpers.h"
#include "logmessage.h"
#include "meetingcalllife.h"
#include "meetingcaptions.h"
#include "meetingcontrol.h"
#include "meetinghoststate.h"
#include "meetinglayoutcontrol.h"
#include "meetingrecording.h"
#include "meetingsettings.h"
#include "meetingwindowui.h"
#include "quickapplication.h"
#include "recordfinishnotice.h"
#include "recordview.h"
#include "sharetoolbar.h"
#include "subtitlebar.h"
#include "waitingroombubbleview.h"

#include <QCoreApplication>
#include <QLayout>
#include <QPushButton>
#include <QResizeEvent>
#include <QScreen>
#include <QTimer>
#include <QWindow>

namespace {
constexpr char kUiTag[] = "UI";
// The full-screen switch waits this long, so the bottom bar is gone before the window grows.
constexpr int kFullScreenDelayMs = 100;
constexpr int kMoreMenuDelayMs = 100;
constexpr int kBubbleDelayMs = 10;
constexpr int kSuspendDelayMs = 10;
// The more menu keeps this distance from the window's shadow.
constexpr int kMoreMenuMargin = 3;
// Popups over a tool bar button keep this gap above the bar unless the window fills the screen.
constexpr int kPopupGap = 4;
constexpr int kBottomBarHeight = 56;
// More-menu entries this file shows or hides.
constexpr int kEntryFace = 5;
constexpr int kEntryRename = 7;
constexpr int kEntryApplySpeak = 8;
// A call mode without speaking requests.
constexpr int kCallModeNoSpeaking = 6;
constexpr int kCallStateConnected = 0;
// The camera source of videoOperation.
constexpr int kCameraSource = 2;
} // namespace

QWidget *MeetingWindow::_overlayParent()
{
    return _overlayContainer ? static_cast<QWidget *>(_overlayContainer) : this;
}

bool MeetingWindow::_isCallConnected() const
{
    KyMeetingDataProvider *provided = _provider();
    return provided && provided->callStateInfo().callState == kCallStateConnected;
}

// ---------------------------------------------------------------------------------------------------------------------
// Clicks

void MeetingWindow::toolBarClickEvent(KyToolBarButton::KyToolBarButtonType type)
{
    const QRect notice = _notifyWidget ? _notifyWidget->geometry() : QRect();
    logMessage(kUiTag, 2, "%s, type:%d meetingsettings pos is, px:%d, py:%d, pw:%d, ph:%d",
               "MeetingWindow::toolBarClickEvent", int(type), notice.x(), notice.y(), notice.width(), notice.height());
    const bool menuShown = _meetingSettings && _meetingSettings->isVisible();
    switch (type) {
    case KyToolBarButton::KyToolBarButtonType_More:
        _refreshApplySpeakButton();
        if (_meetingSettings) {
            _meetingSettings->setButtonVisible(kEntryRename, _control->isRenameAllowed());
            if (!menuShown) {
                _meetingSettings->setButtonVisible(kEntryFace, AIFaceManager::getInstance()->isAuth());
                QTimer::singleShot(kMoreMenuDelayMs, this, &MeetingWindow::_showMoreMenu);
            } else {
                _meetingSettings->hide();
                logMessage(kUiTag, 2, "%s meetingsettings is hidden", "MeetingWindow::toolBarClickEvent");
            }
        }
        break;
    case KyToolBarButton::KyToolBarButtonType_FullScreen:
        if (menuShown)
            _meetingSettings->hide();
        if (isFullScreen()) {
            showNormal();
        } else {
            _fullScreenSwitching = true;
            _setBottomBarVisible(false);
            QTimer::singleShot(kFullScreenDelayMs, this, [this] {
                _fullScreenSwitching = false;
                showFullScreen();
            });
        }
        break;
    case KyToolBarButton::KyToolBarButtonType_Participants:
        if (IMeetingController *controller = _controller())
            controller->openMeetingControl();
        break;
    case KyToolBarButton::KyToolBarButtonType_Share:
        _sharing->shareButtonClicked();
        break;
    case KyToolBarButton::KyToolBarButtonType_Layout:
        _layoutController->onAction(KyLayoutController::ActionLayoutButton);
        break;
    case KyToolBarButton::KyToolBarButtonType_Camera: {
        KyMeetingDataProvider *provided = _provider();
        IMeetingController *controller = _controller();
        if (provided && controller) {
            KyLocalVideoInfo local = provided->localVideoInfo();
            local.vm = !local.vm;
            // A click on the camera always asks for video, also out of an audio-only call.
            local.audioOnly = false;
            controller->videoOperation(local, kCameraSource);
        }
        _hostState->refreshCameraButton();
        break;
    }
    case KyToolBarButton::KyToolBarButtonType_Mic:
        if (IMeetingController *controller = _controller())
            controller->audioOperation(true);
        break;
    case KyToolBarButton::KyToolBarButtonType_HangUp:
        _passiveClose = false;
        // The end reason is stored only once the leave is confirmed: a cancelled leave keeps the meeting, and a
        // crash after it must still offer the rejoin.
        _hangUpPending = true;
        _handleHangUp();
        break;
    case KyToolBarButton::KyToolBarButtonType_Invite:
        _showInviteLink();
        break;
    default:
        break;
    }

    _sharing->closeContentMenus();
    if (type != KyToolBarButton::KyToolBarButtonType_More && _meetingSettings && _meetingSettings->isVisible())
        _meetingSettings->hide();
    KyToolBar *bar = _toolBarController->toolBar();
    if (type == KyToolBarButton::KyToolBarButtonType_CaptionMenu && bar)
        _captions->aiCaptionHandler()->showMenu(_overlayParent(), bar->buttonForId(type));
    if (type == KyToolBarButton::KyToolBarButtonType_Caption) {
        _toolBarController->toggleCaptionOpened();
        KyAICaptionHandler *aiCaptions = _captions->aiCaptionHandler();
        aiCaptions->showView(_overlayParent(), _ui->bottom_bar_holder, _toolBarController->isCaptionOpened());
        aiCaptions->attachTo(_notifyWidget);
        _captions->refreshAICaptionViewMargins();
        _captions->refreshAICaptionViewAnchor();
    }
    _placeMeetingBubble(true);
    if (RecordView *view = _recording->recordView())
        view->on_sigToolBarClickEvent(int(type));
}

// ---------------------------------------------------------------------------------------------------------------------
// Popups

void MeetingWindow::_showMoreMenu()
{
    if (!_meetingSettings)
        return;
    if (KyPopupGuard *guard = KyPopupGuard::of(_meetingSettings)) {
        KyToolBar *bar = _toolBarController ? _toolBarController->toolBar() : nullptr;
        guard->setOpener(bar ? bar->buttonForId(KyToolBarButton::KyToolBarButtonType_More) : nullptr);
    }
    // The menu's parent is the overlay, which covers the video area only: its place above the tool bar is worked
    // out in the window and taken into the overlay's coordinates, or its lower entries end up under the bar.
    const int shadow = shadowOffset();
    const QPoint corner(shadow + kMoreMenuMargin, _ui->bottom_bar_holder->mapTo(this, QPoint(0, 0)).y());
    QWidget *parent = _meetingSettings->parentWidget();
    QPoint inParent = corner;
    if (parent && parent != this)
        inParent = _ui->video_holder->mapFrom(this, corner);
    const int bottom = parent ? qMin(inParent.y(), parent->height()) : inParent.y();
    const QPoint place(qMax(0, inParent.x()), bottom - _meetingSettings->height() - kMoreMenuMargin);
    // A pop-up window: placed before it maps, where it grabs the pointer.
    KyPopupGuard::moveInParent(_meetingSettings, place);
    _meetingSettings->show();
    // The first show may have changed its height: its bottom stays above the bar.
    KyPopupGuard::moveInParent(_meetingSettings,
                               QPoint(place.x(), bottom - _meetingSettings->height() - kMoreMenuMargin));
}

void MeetingWindow::_placeMeetingBubble(bool deferred)
{
    if (!_sharing->meetingBubbleView())
        return;
    if (deferred) {
        QTimer::singleShot(kBubbleDelayMs, this, [this] { _placeMeetingBubble(false); });
        return;
    }
    KyToolBar *bar = _toolBarController->toolBar();
    if (!bar || !_notifyWidget)
        return;
    const int x = int(bar->buttonPopupX(KyToolBarButton::KyToolBarButtonType_Participants));
    int y = _notifyWidget->height() - _sharing->meetingBubbleView()->height();
    if (_toolBarVisible)
        y -= bar->height();
    if (KyCache::instance()->getBool(KyCacheKeys::settingAlwaysShowToolbar(), false))
        y += bar->height();
    _sharing->meetingBubbleView()->move(x, y);
}

void MeetingWindow::_placeAboveToolBarButton(QWidget *popup, int buttonId)
{
    KyToolBar *bar = _toolBarController->toolBar();
    if (!popup || !popup->parentWidget() || !bar)
        return;
    const int x = int(bar->buttonPopupX(buttonId));
    int y =
        popup->parentWidget()->height() - (_toolBarVisible ? _ui->bottom_bar_holder->height() : 0) - popup->height();
    if (!isMaximized() && !isFullScreen())
        y -= kPopupGap;
    popup->move(x, y);
    popup->raise();
}

void MeetingWindow::_ownPopup(QWidget *popup)
{
    if (!popup || !popup->isWindow())
        return;
    popup->winId();
    QWindow *handle = popup->windowHandle();
    if (handle && windowHandle() && handle->transientParent() != windowHandle())
        handle->setTransientParent(windowHandle());
}

void MeetingWindow::_publishBubblePos(QWidget *widget, int buttonId)
{
    KyToolBar *bar = _toolBarController->toolBar();
    if (!widget || !bar)
        return;
    const qreal x = bar->buttonPopupX(buttonId);
    qreal y = widget->height() - (_toolBarVisible ? _ui->bottom_bar_holder->height() : 0);
    if (!isMaximized() && !isFullScreen())
        y -= kPopupGap;
    QuickApplication::publishEvent(QByteArrayLiteral("sigHandleMeetingWindowBubblePos"), Qt::AutoConnection,
                                   QPointF(x, y).toPoint(), KyMK::KyMeetingBubbleTYPE_IM);
}

// ---------------------------------------------------------------------------------------------------------------------
// Visibility of the bars

void MeetingWindow::toolBarVisible(bool visible)
{
    // The window is on its way to full screen: the bar's reports until then describe the old size.
    if (_fullScreenSwitching)
        return;
    _toolBarVisible = visible;
    const bool waiting = _inWaitingRoom();
    if (isFullScreen())
        _ui->titlebar->setVisible(waiting || _sharing->contentToolMenu() || visible);
    if (_isCallConnected() && !waiting) {
        KyToolBar *bar = _toolBarController->toolBar();
        const bool menuShown = _meetingSettings && _meetingSettings->isVisible();
        _setBottomBarVisible(menuShown || visible);
        if (bar)
            bar->setHoldVisible(menuShown);
    }
    if (visible || !waiting) {
        _placeAboveToolBarButton(findChild<WaitingRoomBubbleView *>(),
                                 KyToolBarButton::KyToolBarButtonType_Participants);
        _publishBubblePos(_overlayParent(), KyToolBarButton::KyToolBarButtonType_More);
        _placeMeetingBubble(true);
    }
    if (QPushButton *exitLive = _recording->exitLiveButton())
        exitLive->setVisible(visible);
}

void MeetingWindow::_setBottomBarVisible(bool visible)
{
    QWidget *holder = _ui->bottom_bar_holder;
    if (_inWaitingRoom() || isMinimized()) {
        holder->hide();
        return;
    }
    if (!visible)
        holder->hide();
    else if (isVisible())
        holder->show();
    _captions->refreshAICaptionViewAnchor();
    // The caption strip follows the new free area.
    if (_captions->subtitleBar() && _captions->subtitleBar()->isVisible())
        _captions->applyConfCaption();
}

// ---------------------------------------------------------------------------------------------------------------------
// Docked and floating bars

void MeetingWindow::_dockBottomBar()
{
    QWidget *holder = _ui->bottom_bar_holder;
    if (holder->parentWidget() != _ui->wgt_call) {
        holder->setParent(_ui->wgt_call);
        _ui->verticalLayout_2->addWidget(holder);
    }
}

void MeetingWindow::_setToolBarSuspend(bool suspend, int width, int height, bool keepShadow)
{
    _toolBarSuspended = suspend;
    const int shadow = shadowOffset();
    logMessage(kUiTag, 1, "%s rect:%d,%d %dx%d notice height:%d window height:%d shadow:%d",
               "MeetingWindow::_setToolBarSuspend", mapToGlobal(QPoint()).x(), mapToGlobal(QPoint()).y(), width,
               _ui->titlebar->height(), _notifyWidget ? _notifyWidget->height() : 0, this->height(), shadow);
    QWidget *holder = _ui->bottom_bar_holder;
    if (!suspend) {
        _dockBottomBar();
        if (_isCallConnected())
            _setBottomBarVisible(true);
        return;
    }
    _setBottomBarVisible(false);
    if (holder->parentWidget() != _overlayParent())
        holder->setParent(_overlayParent());
    const int s = keepShadow ? shadow : 0;
    const int side = _recording->isLiveMode() ? _ui->wgt_sidebar->width() : 0;
    QRect target(s, height - s - kBottomBarHeight, width - 2 * s - side, kBottomBarHeight);
    // The overlay covers the video area only: the window's bottom edge lies that much higher in it.
    if (holder->parentWidget() != this)
        target.translate(-_ui->video_holder->mapTo(this, QPoint(0, 0)));
    if (holder->pos() == target.topLeft() && holder->width() == target.width())
        return;
    holder->setGeometry(target);
    const bool barShown = _isCallConnected() && !_inWaitingRoom();
    if (width != this->width() && height != this->height()) {
        // The window itself has not grown yet: the bar lays out for the coming size now.
        if (barShown)
            QCoreApplication::postEvent(holder, new QResizeEvent(target.size(), holder->size()));
        return;
    }
    if (barShown)
        _setBottomBarVisible(true);
}

void MeetingWindow::_setBottomBarSuspend(bool suspend)
{
    _toolBarSuspended = suspend;
    if (!suspend) {
        _dockBottomBar();
        if (_isCallConnected())
            _setBottomBarVisible(true);
        return;
    }
    QWidget *holder = _ui->bottom_bar_holder;
    if (holder->parentWidget() != _overlayParent())
        holder->setParent(_overlayParent());
    const int s = isFullScreen() || isMaximized() || isMinimized() ? 0 : shadowOffset();
    const int side = _recording->isLiveMode() ? _ui->wgt_sidebar->width() : 0;
    QRect target(s, height() - s - kBottomBarHeight, width() - 2 * s - side, kBottomBarHeight);
    if (holder->parentWidget() != this)
        target.translate(-_ui->video_holder->mapTo(this, QPoint(0, 0)));
    holder->setGeometry(target);
    if (_isCallConnected() && !_inWaitingRoom())
        _setBottomBarVisible(true);
}

void MeetingWindow::_setTitleBarSuspend(bool suspend)
{
    QWidget *title = _ui->titlebar;
    if (suspend) {
        if (_inWaitingRoom())
            return;
        title->hide();
        title->setParent(_overlayParent());
        title->setGeometry(0, 0, width(), title->height());
        title->show();
        return;
    }
    if (title->parentWidget() != this)
        title->setParent(this);
    _ui->verticalLayout->insertWidget(0, title);
    title->show();
}

void MeetingWindow::_applyToolBarShowMode()
{
    if (KyCache::instance()->getBool(KyCacheKeys::settingAlwaysShowToolbar(), true)) {
        _setTitleBarSuspend(false);
        _setBottomBarSuspend(false);
        return;
    }
    QTimer::singleShot(kSuspendDelayMs, this, &MeetingWindow::_suspendBars);
}

void MeetingWindow::_suspendBars()
{
    if (isFullScreen()) {
        _setTitleBarSuspend(true);
        _setBottomBarSuspend(true);
        return;
    }
    _setTitleBarSuspend(false);
    _setBottomBarSuspend(true);
    // The maximise button moved away from under the cursor without seeing it leave.
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(_ui->bt_max, &leave);
}

// ---------------------------------------------------------------------------------------------------------------------
// Camera, microphone, hang-up, invite

void MeetingWindow::_refreshApplySpeakButton()
{
    if (!_meetingSettings)
        return;
    KyMeetingDataProvider *provided = _provider();
    // The client configuration's speaking-request switch is not kept by the adaptor yet: the call mode decides.
    const bool offered = provided && provided->callInfo().callMode != kCallModeNoSpeaking;
    _meetingSettings->setButtonVisible(kEntryApplySpeak, offered);
}

void MeetingWindow::_handleHangUp()
{
    _hostState->closeInviteLink();
    _recording->closeNotice();
    KyMeetingDataProvider *provided = _provider();
    const bool hostWithOthers = provided && provided->isHostWithOthers();
    if (_control->groupHandler() && !_control->groupHandler()->leaveGroupOnClose())
        return;
    _leaveMeeting(hostWithOthers);
}

void MeetingWindow::_showInviteLink()
{
    _hostState->showInviteLink();
}

// ---------------------------------------------------------------------------------------------------------------------
// The settings dialogs of the more menu

// ---------------------------------------------------------------------------------------------------------------------
// Devices and media reports
