// The meeting window's states and placement: minimising (refused while a screen is shared in dual-screen mode 3)
// and restoring, normal and maximised size, Escape, the sizes and states the window announces through the window
// hooks, screens (fitting a window larger than its screen, screen and display changes, sleep), showing and hiding,
// resizing, the mouse, the information popup, the duration clock, the dual-screen placement, a launch link that
// arrives during a meeting, and the event filter that ties them together.
// The bars themselves dock, float and show through the tool bar's operations.
#include "meetingannotation.h"
#include "meetingsharing.h"
#include "meetingwindow.h"

#include "annotationdelegate.h"
#include "closemeetingalert.h"
#include "contenttoolmenu.h"
#include "contenttoolwidget.h"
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
#include "meetinglayout.h"
#include "meetingrecording.h"
#include "meetingsettings.h"
#include "meetingtoolbaractions.h"
#include "meetingwindowui.h"
#include "qtsingleapplication.h"
#include "quickapplication.h"
#include "recordview.h"
#include "shareitemfocuswidget.h"
#include "sharetoolbar.h"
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
constexpr int kMinimizeDelayMs = 50;
constexpr int kRestoreLayoutFlagMs = 1000;
constexpr int kStateSettleMs = 100;
constexpr int kFitDelayMs = 200;
constexpr int kInfoCloseDelayMs = 300;
constexpr int kTitleBarLogDelayMs = 1000;
constexpr int kMaxButtonHoverDelayMs = 10;
// Ticks of the one-second duration clock between two writes of the resume time.
constexpr int kResumeTimeEveryTicks = 30;

constexpr int kContentNone = 0;
constexpr int kContentReceiving = 1;
constexpr int kContentSharing = 2;
constexpr int kDisplaySingle = 4;
constexpr int kDisplayDualShare = 3;
constexpr int kDisplayDualShareOther = 1;
// Tool bar button 2 is the full-screen button, whose picture follows the window state.
constexpr int kFullScreenButton = KyToolBarButton::KyToolBarButtonType_FullScreen;

const QString kIconMaxed = QStringLiteral(":/res/meeting/ic_meeting_over.png");
const QString kIconMax = QStringLiteral(":/res/meeting/meeting_max.png");
const QString kIconInfoHover = QStringLiteral(":/res/meeting/icon_info_hover.png");
const QString kIconInfoNormal = QStringLiteral(":/res/meeting/icon_info_normal.png");

void publishMinimised(bool minimised)
{
    QuickApplication::publishEvent(QByteArrayLiteral("sigMeetingwindowMin"), Qt::AutoConnection, minimised);
}

// The screen a dual-screen share shows: the sharing feature names it; until it does, the primary screen (where a
// screen share starts).
QString sharedScreenNameOrPrimary()
{
    QScreen *primary = QGuiApplication::primaryScreen();
    return primary ? primary->name() : QString();
}
} // namespace

InfoShow *MeetingWindow::infoPopup() const
{
    return _infoShow;
}

// The live side bar is the window's side bar while a live broadcast is shown beside the meeting.
bool MeetingWindow::_liveSideBarShown() const
{
    return _ui->wgt_sidebar && _ui->wgt_sidebar->isVisible();
}

bool MeetingWindow::_inWaitingRoom() const
{
    KyMeetingDataProvider *provided = _provider();
    return provided && provided->callInfo().participants.inWaitingRoom;
}

// ---------------------------------------------------------------------------------------------------------------
// Minimising and restoring

void MeetingWindow::handleMinimized(bool clickAction)
{
    KyMeetingDataProvider *provided = _provider();
    const int content = provided ? provided->contentStateRef()->state : kContentNone;
    const int display = provided ? provided->displayModeRef()->mode : kDisplaySingle;
    if (display == kDisplayDualShare && content == kContentSharing) {
        KyToast::instance()->showToast(tr("共享过程中不能最小化窗口"), _notifyWidget);
        return;
    }
    if (_meetingSettings && _meetingSettings->isVisible())
        _meetingSettings->hide();
    if (!clickAction && content != kContentSharing)
        return;
    _meetingWindowMin = true;
    if (_videoContainer)
        _videoContainer->setLayoutFlag(true);
    publishMinimised(true);
    QTimer::singleShot(kMinimizeDelayMs, this, &MeetingWindow::delayHandleMinimizedProcessing);
}

void MeetingWindow::handleMinimized()
{
    handleMinimized(false);
}

void MeetingWindow::delayHandleMinimizedProcessing()
{
    showMinimized();
    notifyUIEvent(11, 8);
    // The shared application's frame must stay visible above the other windows while the meeting window is away.
    if (_sharing->shareFocusWidget() && _sharing->shareFocusWidget()->isAppShare())
        if (annotationdelegate *annotation = _sharing->shareFocusWidget()->annotationDelegate())
            annotation->setStayOnTop(true);
}

void MeetingWindow::showMinimized()
{
    // Native video surfaces and the overlay tool window would stay on screen without their window.
    if (_videoContainer)
        _videoContainer->hide();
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

void MeetingWindow::onDualWindowMinimized()
{
    if (isMinimized())
        handleMinimized(true);
}

void MeetingWindow::onDualWindowClosed()
{
    KyMeetingDataProvider *provided = _provider();
    // The dual-screen group marks a close made by its own close button before it reports.
    if (provided && provided->displayModeRef()->flag4)
        onCloseAction();
    else
        _callLife->handlePassiveClose();
}

void MeetingWindow::recoveryMeetingwindowShow()
{
    _meetingWindowMin = false;
    QTimer::singleShot(kRestoreLayoutFlagMs, this, [this] {
        if (_videoContainer)
            _videoContainer->setLayoutFlag(_meetingWindowMin);
    });
    publishMinimised(false);
    notifyUIEvent(20, 16);
    _layoutController->onAction(KyLayoutController::ActionWindowShown);
    QTimer::singleShot(kStateSettleMs, this, [this] {
        if (isFullScreen()) {
            activateWindow();
            BaseFramelessWidget::showFullScreen();
        } else if (isMaximized()) {
            activateWindow();
            showMaximized();
        } else {
            handleDualShareMainWindowPos();
        }
    });
}

// ---------------------------------------------------------------------------------------------------------------
// Normal and maximised size, Escape, state changes

void MeetingWindow::onMaxOrNormal()
{
    if (KyAICaptionHandler *aiCaptions = _captions->aiCaptionHandler())
        aiCaptions->setViewHidden(true);
    if (_meetingSettings && _meetingSettings->isVisible())
        _meetingSettings->hide();
    KyToolBar *bar = _toolBarController ? _toolBarController->toolBar() : nullptr;
    if (!isFullScreen() && !isMaximized()) {
        _ui->bt_max->setIcon(kIconMaxed);
        if (_notifyWidget && !_notifyWidget->isClosed())
            _notifyWidget->hide();
        _toolBarActions->setBottomBarVisible(false);
        _fullScreenSwitching = true;
        QTimer::singleShot(kStateSettleMs, this, [this] {
            _fullScreenSwitching = false;
            showMaximized();
        });
    } else {
        if (bar)
            bar->refreshButton(kFullScreenButton);
        if (_notifyWidget && !_notifyWidget->isClosed())
            _notifyWidget->showNormal();
        showNormal();
        _ui->bt_max->setIcon(kIconMax);
    }
    _closeTransientMenus();
}

// The recording choice, the received-content menu and the bubble close when the window changes size or is clicked.
void MeetingWindow::_closeTransientMenus()
{
    if (RecordView *view = _recording->recordView())
        view->hideRecordingSelectionMenu();
    _sharing->closeContentMenus();
}

void MeetingWindow::handleShortcut()
{
    if (isFullScreen() || isMaximized())
        emit sigWindowsMaxOrNormal();
}

void MeetingWindow::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::WindowStateChange)
        _onWindowStateChanged();
    BaseFramelessWidget::changeEvent(event);
}

void MeetingWindow::_onWindowStateChanged()
{
    if (_notifyWidget && !_notifyWidget->isVisible() && !_notifyWidget->isClosed() && !isMinimized())
        _notifyWidget->show();
    QTimer::singleShot(kStateSettleMs, this, &MeetingWindow::_refreshMaxButton);
    _toolBarActions->applyToolBarShowMode();
    if (KyToolBar *bar = _toolBarController ? _toolBarController->toolBar() : nullptr)
        bar->refreshButton(kFullScreenButton);
    if (KyAICaptionHandler *aiCaptions = _captions->aiCaptionHandler()) {
        const QMargins margins = contentsMargins();
        const int sideBar = _liveSideBarShown() ? _ui->wgt_sidebar->width() : 0;
        aiCaptions->setDisplayArea(margins.left(), margins.top(), margins.right() + sideBar, margins.bottom());
    }
}

void MeetingWindow::_refreshMaxButton()
{
    if (isFullScreen()) {
        _ui->bt_max->setIcon(kIconMaxed);
        _ui->bt_min->hide();
    } else {
        _ui->bt_max->setIcon(isMaximized() ? kIconMaxed : kIconMax);
        _ui->bt_min->show();
    }
}

// ---------------------------------------------------------------------------------------------------------------
// Sizes and states announced through the window hooks

// The frameless kit tells the window just before a state change; the window's own resizes come after Qt's. Both
// reach the hooks' entry points in native pixels, as the system would report them.
void MeetingWindow::_announceWindowChange(QEvent *event)
{
    KyHookManager *hooks = KyHookManager::instance();
    switch (int(event->type())) {
    case KyFramelessEvent::ShowMaximized:
        hooks->meetingWindowWillChangeState(this, KyShowCommand::ShowMaximized);
        break;
    case KyFramelessEvent::ShowNormal:
        hooks->meetingWindowWillChangeState(this, KyShowCommand::ShowNormal);
        break;
    case KyFramelessEvent::ShowFullScreen:
        // A full-screen window is a window the size of its screen.
        if (QScreen *own = screen())
            hooks->meetingWindowWillResize(this, own->size() * own->devicePixelRatio());
        break;
    case QEvent::Resize:
        if (!isMinimized())
            hooks->meetingWindowWillResize(this, static_cast<QResizeEvent *>(event)->size() * devicePixelRatioF());
        break;
    default:
        break;
    }
}

void MeetingWindow::onMeetingWindowSizeStateChanged(MeetingWindowChangedParam &param)
{
    QScreen *own = screen();
    if (!own)
        return;
    const QSize screenSize = own->size();
    QSize size;
    bool full = false;
    bool compact = true;
    if (param.sizeChanged) {
        if (param.size.width() == 0 || param.size.height() == 0)
            return;
        const qreal ratio = own->devicePixelRatio();
        size = QSize(qRound(param.size.width() / ratio), qRound(param.size.height() / ratio));
        full = size == screenSize;
        compact = !((size.width() == screenSize.width() && size.height() != screenSize.height()) || full);
    } else {
        switch (param.showCommand) {
        case KyShowCommand::ShowNormal:
        case KyShowCommand::ShowNoActivate:
        case KyShowCommand::ShowNA:
            size = _normalSize;
            break;
        case KyShowCommand::ShowMaximized:
            size = own->availableSize();
            compact = false;
            break;
        default:
            return;
        }
    }
    // Both bars dock or float for the size the window is about to take, before it takes it.
    if (KyCache::instance()->getBool(KyCacheKeys::settingAlwaysShowToolbar(), true)) {
        _setTitleBarSuspendForSize(false, size.width());
        _toolBarActions->setToolBarSuspend(false, size.width(), size.height(), false);
    } else if (!full) {
        _setTitleBarSuspendForSize(false, size.width());
        _toolBarActions->setToolBarSuspend(true, size.width(), size.height(), compact);
        QTimer::singleShot(kMaxButtonHoverDelayMs, this, &MeetingWindow::_clearMaxButtonHover);
    } else {
        _setTitleBarSuspendForSize(true, size.width());
        _toolBarActions->setToolBarSuspend(true, size.width(), size.height(), compact);
    }
}

// A floating title bar lies over the video area (full screen); otherwise it is the window's first row again.
void MeetingWindow::_setTitleBarSuspendForSize(bool suspend, int width)
{
    QWidget *bar = _ui->titlebar;
    if (suspend && !_inWaitingRoom()) {
        bar->hide();
        QWidget *parent = _overlayParent();
        if (bar->parentWidget() != parent)
            bar->setParent(parent);
        bar->setGeometry(0, 0, width, bar->height());
        bar->show();
        bar->raise();
        return;
    }
    if (bar->parentWidget() != this)
        bar->setParent(this);
    if (_ui->verticalLayout->indexOf(bar) < 0)
        _ui->verticalLayout->insertWidget(0, bar);
    bar->show();
}

// A button under the pointer when the window changes size keeps its hover picture otherwise.
void MeetingWindow::_clearMaxButtonHover()
{
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(_ui->bt_max, &leave);
    KyToolBar *bar = _toolBarController ? _toolBarController->toolBar() : nullptr;
    if (!bar)
        return;
    for (KyToolBarButton *button : bar->findChildren<KyToolBarButton *>()) {
        if (button->type() == kFullScreenButton) {
            QEvent buttonLeave(QEvent::Leave);
            QCoreApplication::sendEvent(button, &buttonLeave);
            break;
        }
    }
}

// ---------------------------------------------------------------------------------------------------------------
// Screens

void MeetingWindow::onGeometryChanged()
{
    QScreen *own = screen();
    if (!own)
        return;
    const QRect available = own->availableGeometry();
    if (width() > available.width() || height() > available.height()) {
        QTimer::singleShot(kFitDelayMs, this, &MeetingWindow::_fitToScreen);
    } else if (_fittedToScreen) {
        setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        setMinimumSize(0, 0);
        _fittedToScreen = false;
    }
    connect(own, &QScreen::logicalDotsPerInchChanged, this, &MeetingWindow::onGeometryChanged, Qt::UniqueConnection);
}

void MeetingWindow::_fitToScreen()
{
    QScreen *own = screen();
    if (!own)
        return;
    const QRect available = own->availableGeometry();
    if (width() <= available.width() && height() <= available.height())
        return;
    setFixedSize(available.size());
    move(available.topLeft());
    _fittedToScreen = true;
}

void MeetingWindow::onLogicalDotsPerInchChanged() {}

void MeetingWindow::onScreenChanged(const QScreen *screen)
{
    BaseFramelessWidget::onScreenChanged(screen);
    if (_notifyWidget && !_notifyWidget->isClosed())
        _notifyWidget->show();
    if (!_translucentVideoWindow) {
        // One pixel larger and back: native video surfaces lay themselves out again on the new screen.
        QTimer::singleShot(0, this, [this] {
            resize(width() + 1, height() + 1);
            resize(width() - 1, height() - 1);
        });
    }
    logMessage(kUi, 2, "meeting window onScreenChanged:%s", screen ? qUtf8Printable(screen->objectName()) : "");
    // The new screen's geometry is the one to follow now, and the window may be larger than it.
    if (QScreen *own = this->screen()) {
        connect(own, &QScreen::geometryChanged, this, &MeetingWindow::onGeometryChanged, Qt::UniqueConnection);
        onGeometryChanged();
    }
}

bool MeetingWindow::onScreenDisplayChanged(bool changed, QRect &nativeRect)
{
    BaseFramelessWidget::onScreenDisplayChanged(changed, nativeRect);
    if (_sharing->shareToolbar() && _sharing->shareToolbar()->isVisible())
        _sharing->shareToolbar()->onScreenGeometryChanged();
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

// ---------------------------------------------------------------------------------------------------------------
// Showing, hiding, resizing

void MeetingWindow::showEvent(QShowEvent *event)
{
    logMessage(kUi, 2, "%s, isVis:%d, isMin:%d, mw:%d", "MeetingWindow::showEvent", int(isVisible()),
               int(isMinimized()), int(_meetingWindowMin));
    _raiseAboveSharedWindow();
    BaseFramelessWidget::showEvent(event);
    if (_overlayContainer)
        _overlayContainer->show();
    if (_videoContainer)
        _videoContainer->show();
    notifyUIEvent(12, 8);
    KyMeetingDataProvider *provided = _provider();
    if (provided && provided->canShowLocalVideoWindow())
        _layoutController->leaveLockedMode(KyLayoutController::kModeNoLayout, true);
    if (auto *app = qobject_cast<QtSingleApplication *>(QCoreApplication::instance()))
        app->setActivationWindow(this, true);
    if (_meetingWindowMin)
        recoveryMeetingwindowShow();
    if (_captions->languageSwitch())
        QTimer::singleShot(kStateSettleMs, this, [this] {
            if (TranslatePassView *languageSwitch = _captions->languageSwitch()) {
                _captions->placeLanguageSwitch();
                languageSwitch->show();
                languageSwitch->raise();
            }
        });
    if (_captions->subtitleBar() && !_captions->captionText().isEmpty())
        _captions->subtitleBar()->show();
    if (!_inWaitingRoom() && _notifyWidget && !_notifyWidget->isClosed() && !isMinimized()) {
        _notifyWidget->show();
        _notifyWidget->raise();
    }
    _toolBarActions->applyToolBarShowMode();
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

void MeetingWindow::resizeEvent(QResizeEvent *event)
{
    if (!isFullScreen() && !isMaximized() && !isMinimized())
        _normalSize = event->size();
    BaseFramelessWidget::resizeEvent(event);
    _announceWindowChange(event);
    if (_captions->isCaptionShown())
        _captions->applyConfCaption();
    if (_captions->translatorDialog())
        centerDialogOnParent(_captions->translatorDialog(), this);
    if (_captions->translationDialog())
        _toolBarActions->placeAboveToolBarButton(_captions->translationDialog(),
                                                 KyToolBarButton::KyToolBarButtonType_Participants);
    _toolBarActions->publishBubblePos(_overlayParent(), KyToolBarButton::KyToolBarButtonType_More);
    _ui->bt_info_show->setIconSize(QSize(16, 16));
    if (!isMaximized() && !isFullScreen() && KyWindowHelpers::isLargerThanScreen(this) && _liveSideBarShown())
        _fitToScreen();
    if (RecordView *view = _recording->recordView())
        view->showRecordingSelectionMenu(true);
    if (_sharing->contentToolWidget())
        _sharing->contentToolWidget()->move(width() / 2 - _sharing->contentToolWidget()->width() / 2, 0);
    if (_captions->languageSwitch())
        _captions->placeLanguageSwitch();
    if (KyAICaptionHandler *aiCaptions = _captions->aiCaptionHandler())
        aiCaptions->setViewHidden(false);
    if (_notifyWidget)
        _notifyWidget->resize(_ui->video_holder->size());
}

// ---------------------------------------------------------------------------------------------------------------
// Mouse

void MeetingWindow::mousePressEvent(QMouseEvent *event)
{
    BaseFramelessWidget::mousePressEvent(event);
    _pressPos = event->pos();
    event->ignore();
    KyToolBar *bar = _toolBarController ? _toolBarController->toolBar() : nullptr;
    if (event->button() == Qt::LeftButton) {
        if (_meetingSettings && _meetingSettings->isVisible()) {
            _meetingSettings->hide();
            if (bar)
                bar->setHoldVisible(false);
        }
    } else if (event->button() == Qt::RightButton) {
        if (_meetingSettings && _meetingSettings->isVisible())
            _meetingSettings->hide();
        if (_hostState->isConnected() && !_inWaitingRoom()) {
            _toolBarActions->setBottomBarVisible(true);
            if (bar)
                bar->showToolBar();
        }
        _closeTransientMenus();
    }
}

void MeetingWindow::mouseMoveEvent(QMouseEvent *event)
{
    BaseFramelessWidget::mouseMoveEvent(event);
    event->ignore();
    const QRect button(_ui->bt_info_show->mapTo(this, QPoint(0, 0)), _ui->bt_info_show->size());
    const QPoint at = event->pos();
    // Edges included on all four sides.
    _setInfoIconHovered(at.x() >= button.left() && at.x() <= button.left() + button.width() && at.y() >= button.top() &&
                        at.y() <= button.top() + button.height());
}

void MeetingWindow::mouseDoubleClickEvent(QMouseEvent *event)
{
    BaseFramelessWidget::mouseDoubleClickEvent(event);
    KyMeetingDataProvider *provided = _provider();
    const int mode = provided ? int(provided->meetingMode()) : 0;
    if (mode == KyMK::KyMeetingMode_ShareJoinMeeting || mode == KyMK::KyMeetingMode_CCC ||
        event->button() != Qt::LeftButton)
        return;
    if (_ui->titlebar->rect().contains(_ui->titlebar->mapFrom(this, event->pos())))
        return;
    KyCellHit hit;
    _layoutController->onVideoAreaDoubleClicked(event, hit);
    if (provided && !hit.id.isEmpty() && provided->callInfo().participants.contentPresent &&
        provided->whiteboardStateRef()->action != 0 && _videoContainer &&
        _videoContainer->layoutMode() != KyLayoutController::kModeLocked &&
        provided->displayModeRef()->mode == kDisplaySingle) {
        provided->whiteboardStateRef()->value2 = 1;
        _annotation->stopAnnotation(false);
    }
    if (RecordView *view = _recording->recordView())
        view->updateLocalRecordLayoutIfNeeded();
}

void MeetingWindow::_setInfoIconHovered(bool hovered)
{
    if (hovered && !_infoIconHovered) {
        _ui->bt_info_show->setIcon(QIcon(kIconInfoHover));
        _infoIconHovered = true;
    } else if (!hovered && _infoIconHovered) {
        _ui->bt_info_show->setIcon(QIcon(kIconInfoNormal));
        _infoIconHovered = false;
    }
}

// ---------------------------------------------------------------------------------------------------------------
// Event filter, moves, title bar diagnostics

bool MeetingWindow::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if (_sharing->zoomHintBubble() && (watched == this || watched == _overlayContainer) &&
        (type == QEvent::Move || type == QEvent::Resize))
        _sharing->placeZoomHint();
    if (watched == _ui->bt_info_show) {
        if (type == QEvent::HoverEnter) {
            _showInfoPopup(true);
        } else if (type == QEvent::HoverLeave) {
            QTimer::singleShot(kInfoCloseDelayMs, this, [this] {
                if (_mouseOnInfoShow)
                    return;
                logMessage(kUi, 3, "will set info_show visible false, delay 300, %s", "MeetingWindow::eventFilter");
                _showInfoPopup(false);
            });
        }
    } else if (_infoShow && watched == _infoShow.data()) {
        if (type == QEvent::HoverEnter) {
            _mouseOnInfoShow = true;
        } else if (type == QEvent::HoverLeave) {
            _mouseOnInfoShow = false;
            const QPoint cursor = QCursor::pos();
            const QRect popup(_infoShow->mapToGlobal(QPoint(0, 0)), _infoShow->size());
            if (!popup.contains(cursor)) {
                logMessage(kUi, 3,
                           "will set info_show visible false, %s, cursor x = %d, y = %d, info x = %d, y = %d, w = %d, "
                           "h = %d",
                           "MeetingWindow::eventFilter", cursor.x(), cursor.y(), popup.x(), popup.y(), popup.width(),
                           popup.height());
                QTimer::singleShot(kInfoCloseDelayMs, this, [this] { _showInfoPopup(false); });
            }
        }
    } else if (watched == _ui->tv_meeting_time && type == QEvent::MouseButtonDblClick) {
        const Qt::MouseButton button = static_cast<QMouseEvent *>(event)->button();
        if (button == Qt::RightButton) {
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
        if (type == QEvent::ZOrderChange || type == QEvent::WindowActivate)
            QTimer::singleShot(0, this, [this] { _ui->bottom_bar_holder->raise(); });
    } else if (watched == _ui->bottom_bar_holder) {
        if (type == QEvent::Resize && _hostState->isConnected() && !_inWaitingRoom())
            QTimer::singleShot(kStateSettleMs, this, [this] { _toolBarActions->setBottomBarVisible(true); });
        else if (type == QEvent::Show || type == QEvent::Hide)
            QTimer::singleShot(0, _captions, &MeetingCaptions::refreshAICaptionViewAnchor);
    } else if (watched == this) {
        switch (int(type)) {
        case QEvent::Move:
            onWindowMoveEvent(event);
            if (_meetingSettings && _meetingSettings->isVisible())
                _meetingSettings->hide();
            break;
        case QEvent::WindowActivate:
            if (!_activationMarks.active) {
                _activationMarks.justActivated = true;
                _activationMarks.active = true;
            }
            notifyUIEvent(13, 8);
            break;
        case QEvent::WindowDeactivate:
            if (_activationMarks.active && !_activationMarks.suppressed) {
                _activationMarks.justActivated = false;
                _activationMarks.active = false;
            }
            break;
        case kLaunchEventType:
            _onLaunchEvent(event);
            break;
        case KyFramelessEvent::ShowMaximized:
        case KyFramelessEvent::ShowNormal:
        case KyFramelessEvent::ShowFullScreen:
            _announceWindowChange(event);
            break;
        default:
            break;
        }
    } else if (watched == _ui->titlebar) {
        _onTitleBarEvent(event);
    }
    return BaseFramelessWidget::eventFilter(watched, event);
}

void MeetingWindow::onWindowMoveEvent(QEvent *event)
{
    Q_UNUSED(event)
    logMessage(kUi, 2, "%s,moving:%d,visible:%d, closed:%d", "MeetingWindow::onWindowMoveEvent", int(isMoving()),
               int(_notifyWidget && _notifyWidget->isVisible()), int(_notifyWidget && _notifyWidget->isClosed()));
    if (SubtitleBar *subtitles = _captions->subtitleBar()) {
        _captions->applyConfCaption();
        subtitles->setVisible(!_captions->captionText().isEmpty());
    }
    QScreen *own = screen();
    const QString name = own ? own->name() : QString();
    if (name != _screenName) {
        _screenName = name;
        // Everything placed by size is placed again for the new screen.
        QResizeEvent resize(size(), size());
        QCoreApplication::sendEvent(this, &resize);
        QTimer::singleShot(0, _toolBarActions, &MeetingToolBarActions::applyToolBarShowMode);
    }
    logMessage(kUi, 3, "will set info_show visible false, %s", "MeetingWindow::onWindowMoveEvent");
    _showInfoPopup(false);
    _toolBarActions->placeMeetingBubble(true);
}

void MeetingWindow::_onTitleBarEvent(QEvent *event)
{
    QWidget *bar = _ui->titlebar;
    const auto parentName = [bar] {
        return bar->parentWidget() ? bar->parentWidget()->objectName().toUtf8() : QByteArray();
    };
    switch (event->type()) {
    case QEvent::Move: {
        const QRect g = bar->geometry();
        logMessage(kUi, 2, "title bar moved,  isVisible: %d, parent:%s, geometry:(%d,%d,%d,%d) ", int(bar->isVisible()),
                   parentName().constData(), g.x(), g.y(), g.width(), g.height());
        break;
    }
    case QEvent::Show:
    case QEvent::Hide:
        if (_titleBarLogPending)
            break;
        _titleBarLogPending = true;
        QTimer::singleShot(kTitleBarLogDelayMs, this, [this, bar, parentName] {
            _titleBarLogPending = false;
            if (_callLife->isClosing())
                return;
            const QRect g = bar->geometry();
            logMessage(kUi, 2, "title bar isVisible: %d, parent:%s, geometry:(%d,%d,%d,%d) ", int(bar->isVisible()),
                       parentName().constData(), g.x(), g.y(), g.width(), g.height());
        });
        break;
    case QEvent::ParentChange:
        logMessage(kUi, 2, "title bar change parent: %s", parentName().constData());
        break;
    default:
        break;
    }
}

// ---------------------------------------------------------------------------------------------------------------
// Information popup and title

void MeetingWindow::_showInfoPopup(bool show)
{
    if (!show) {
        logMessage(kUi, 3, "will close info_show");
        _closeMember(_infoShow);
        _infoShow = nullptr;
        if (_infoIconHovered) {
            _ui->bt_info_show->setIcon(QIcon(kIconInfoNormal));
            _infoIconHovered = false;
        }
        return;
    }
    QWidget *parent = _overlayParent();
    if (!_infoShow) {
        _infoShow = new InfoShow(parent);
        _infoShow->setAttribute(Qt::WA_Hover);
        _infoShow->installEventFilter(this);
    }
    if (_infoShow->isVisible())
        return;

    KyMeetingDataProvider *provided = _provider();
    if (provided) {
        const KyMeetingDataProvider::CallInfo call = provided->callInfo();
        if (call.numberType == QLatin1String("CONFERENCE")) {
            const KyMeetingTitleInfo info = _hostState->meetingTitleRecord();
            // Compact: the title shows the number already, or only the owner may invite and this user is no host.
            const bool compact =
                call.displayConfNo || (provided->confProperty().onlyOwnerInvite && !_sdkAdaptor->isMeetingHost());
            _infoShow->setLinkEnabled(info.linkEnabled);
            _infoShow->setMeetingInfo(info, compact);
        } else {
            _infoShow->showPeerName(_ui->tv_meeting_number->text());
        }
    }

    QPoint at = _ui->bt_info_show->mapTo(this, QPoint(0, 0));
    if (at.x() < 0)
        at.rx() += width();
    if (at.y() < 0)
        at.ry() += height();
    // Inside the window itself the popup opens under the button; the overlay already starts below the title bar.
    if (parent == this)
        at.ry() += _ui->bt_info_show->height();
    const int x = at.x() + _ui->bt_info_show->width() / 2 - _infoShow->width() / 2;
    const int shift = x < 0 ? x - 4 : 0;
    _infoShow->setArrowOffset(shift);
    _infoShow->move(x - shift + 1, at.y() + 6);
    _infoShow->show();
    _infoShow->raise();
}

// ---------------------------------------------------------------------------------------------------------------
// Duration clock

void MeetingWindow::onTimerEvent()
{
    ++_durationTicks;
    ++_durationSeconds;
    _recording->tickNotice();
    _annotation->updateAnnotationCursor();
    _ui->tv_meeting_time->setText(_inWaitingRoom() ? QString() : durationText(_durationSeconds));
    KyMeetingDataProvider *provided = _provider();
    if (provided && _toolBarController) {
        _toolBarController->setCameraEnabled(provided->callInfo().callModeFlag);
        _toolBarController->setCameraClosed(_sdkAdaptor->isCameraClosed());
    }
    // The home window offers a rejoin while the resume time is recent; refresh it now and then, not every second.
    if (_durationTicks % kResumeTimeEveryTicks == 0) {
        const qint64 now = QDateTime::currentSecsSinceEpoch();
        logMessage(kUi, 2, "resume: %s now:%d", "MeetingWindow::onTimerEvent", int(now));
        KyCache::instance()->set(now, KyCacheKeys::meetingResumeLastTime());
    }
    if (_meetingSettings && provided)
        _meetingSettings->updateSettingButtonEnable(4, !provided->isAnnotationDisabled() && _videoContainer &&
                                                           _videoContainer->layoutMode() != 1 &&
                                                           provided->callInfo().participants.contentPresent);
}

// "mm:ss" below an hour, "hh:mm:ss" from then on (hours grow past two digits).
QString MeetingWindow::durationText(qint64 seconds)
{
    const auto part = [](qint64 value) { return QString::number(value).rightJustified(2, QLatin1Char('0')); };
    const qint64 hours = seconds / 3600;
    const qint64 minutes = seconds % 3600 / 60;
    const qint64 rest = seconds % 60;
    if (hours > 0)
        return QStringLiteral("%1:%2:%3").arg(part(hours), part(minutes), part(rest));
    return QStringLiteral("%1:%2").arg(part(minutes), part(rest));
}

// ---------------------------------------------------------------------------------------------------------------
// Dual screen

void MeetingWindow::onDualDisplayChanged()
{
    KyMeetingDataProvider *provided = _provider();
    if (!provided)
        return;
    _annotation->reapplyAnnotationOnDisplayChange();
    const int display = provided->displayModeRef()->mode;
    if (display == kDisplayDualShare || display == kDisplayDualShareOther)
        handleDualShareMainWindowPos();
    _layoutController->onAction(KyLayoutController::ActionDualDisplayChanged);
}

void MeetingWindow::handleDualShareMainWindowPos()
{
    KyMeetingDataProvider *provided = _provider();
    const int content = provided ? provided->contentStateRef()->state : kContentNone;
    const int display = provided ? provided->displayModeRef()->mode : kDisplaySingle;
    if (content != kContentReceiving)
        activateWindow();
    showNormal();
    overrideWindowState(Qt::WindowNoState);
    _raiseAboveSharedWindow();
    logMessage(kUi, 2, "line: %d, func: %s", 3185, "MeetingWindow::handleDualShareMainWindowPos");
    QScreen *primary = QGuiApplication::primaryScreen();
    if (display == kDisplayDualShare && primary && primary->name().contains(sharedScreenNameOrPrimary()) &&
        screen() == primary && _notifyWidget)
        _notifyWidget->hide();
    QTimer::singleShot(kStateSettleMs, this, [this, display] {
        QScreen *first = QGuiApplication::primaryScreen();
        if (!first)
            return;
        if (display == kDisplayDualShare) {
            // The meeting window leaves the shared screen for the other one.
            KyMeetingDataProvider *placed = _provider();
            QScreen *other = placed ? placed->otherScreen() : nullptr;
            if (other && first->name().contains(sharedScreenNameOrPrimary()))
                moveToScreenCenter(other);
            return;
        }
        moveToScreenCenter(first);
    });
}

void MeetingWindow::_raiseAboveSharedWindow()
{
    if (!_sharing->shareFocusWidget() || !_sharing->shareFocusWidget()->isAppShare())
        return;
    if (annotationdelegate *annotation = _sharing->shareFocusWidget()->annotationDelegate())
        annotation->setStayOnTop(false);
    const WId own = winId();
    KyWindowPlacement::bringAboveOthers(own);
    KyWindowPlacement::setForeground(own);
}

// ---------------------------------------------------------------------------------------------------------------
// A launch link during a meeting

void MeetingWindow::_onLaunchEvent(QEvent *event)
{
    const auto *awake = dynamic_cast<const KyAwakeEvent *>(event);
    if (!awake || !awake->hasNumber())
        return;
    if (awake->awakeType() != KyAwakeEvent::KindJoinMeeting && awake->awakeType() != KyAwakeEvent::KindWxWorkLocal)
        return;
    // The posted event goes when this handler returns; the alert's answer comes later.
    std::shared_ptr<KyAwakeEvent> launch(static_cast<KyAwakeEvent *>(awake->clone()));
    if (_closeAlert)
        _closeAlert->deleteLater();
    _closeAlert = new CloseMeetingAlert(_notifyWidget);
    QPointer<MeetingWindow> self(this);
    _closeAlert->showWithType(CloseMeetingAlertType_JoinOther, [self, launch](CloseMeetingAlertClickedType answer) {
        if (self && answer == CloseMeetingAlertClickedType_Leave)
            self->_joinLaunchedMeeting(*launch);
    });
}

void MeetingWindow::_joinLaunchedMeeting(const KyAwakeEvent &event)
{
    KyMeetingDataProvider *provided = _provider();
    IMeetingController *controller = _controller();
    if (!provided || !controller)
        return;
    KyMeetingConfig config = provided->meetingConfig();
    config.schemeTopic = event.topic();
    config.quitWhenCallFinish = event.quitWhenCallFinish();
    controller->setMeetingConfig(config);

    _sdkAdaptor->stopCamera(1);
    _sdkAdaptor->dropCall();
    // The old call's disconnect reports the acceptance instead of finishing the meeting.
    _callLife->setSchemeAccept(true);

    const bool contentOnly = event.contentOnlyMode();
    controller->setMeetingMode(contentOnly ? KyMK::KyMeetingMode_ShareJoinMeeting : KyMK::KyMeetingMode_Normal);
    if (_videoContainer)
        _videoContainer->setLayoutMode(KyLayoutController::kModeNoLayout, false);
    if (_notifyWidget) {
        _notifyWidget->clearNotices();
        if (!contentOnly)
            _notifyWidget->setContentShareHidden(true);
    }
    if (_stateWidget)
        _stateWidget->setState(KyCallStatePage::Outgoing);
    controller->makeCall(provided->newMakeCallInfo(&event));
}
