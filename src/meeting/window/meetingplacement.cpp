/*
 * Governs how the meeting window sits on the screen: minimising, restoring, maximising, fitting
 * its screen, and its place during a dual-screen share. Window events arrive through the public
 * methods, and several act again after a short single-shot timer, so that they read the settled
 * state. announceWindowChange() tells the hooks of a coming state or size, and
 * onMeetingWindowSizeStateChanged() docks or floats the bars for it beforehand. The info popup and
 * its hover handling live here too. The methods share a minimised flag, the last normal size, a
 * fitted mark and hover marks; other concerns are told by signals.
 */
#include "meetingplacement.h"

#include "annotationdelegate.h"
#include "baseframelesswidget.h"
#include "closelater.h"
#include "imagebutton.h"
#include "imeetingcontroller.h"
#include "infoshow.h"
#include "kyaicaptionhandler.h"
#include "kycache.h"
#include "kycachekeys.h"
#include "kyframelessevent.h"
#include "kylayoutcontroller.h"
#include "kymeetingdataprovider.h"
#include "kytoast.h"
#include "kytoastdialog.h"
#include "kytoolbar.h"
#include "kytoolbarbutton.h"
#include "kytoolbarcontroller.h"
#include "kyvideocontainerwidget.h"
#include "kywindowplacement.h"
#include "logmessage.h"
#include "meetingnotifywidget.h"
#include "meetingsettings.h"
#include "pyxasdkadaptor.h"
#include "quickapplication.h"

#include <QCursor>
#include <QGuiApplication>
#include <QLabel>
#include <QResizeEvent>
#include <QScreen>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
constexpr char kUi[] = "UI";
constexpr int kMinimizeDelayMs = 50;
constexpr int kRestoreLayoutFlagMs = 1000;
constexpr int kStateSettleMs = 100;
constexpr int kFitDelayMs = 200;
constexpr int kInfoCloseDelayMs = 300;
constexpr int kTitleBarLogDelayMs = 1000;
constexpr int kMaxButtonHoverDelayMs = 10;

// Values compared with contentStateRef()->state. kContentNone also stands in when there is no
// provider.
constexpr int kContentNone = 0;
constexpr int kContentReceiving = 1;
constexpr int kContentSharing = 2;
// Values compared with displayModeRef()->mode. kDisplaySingle also stands in when there is no
// provider.
constexpr int kDisplaySingle = 4;
constexpr int kDisplayDualShare = 3;
constexpr int kDisplayDualShareOther = 1;
// Tool bar button 2 is the full-screen button, whose picture follows the window state.
constexpr int kFullScreenButton = KyToolBarButton::KyToolBarButtonType_FullScreen;

const QString kIconMaxed = QStringLiteral(":/res/meeting/ic_meeting_over.png");
// The meeting window's own maximise icon, the one it starts with (the kit's "meeting_max" is drawn for light title
// bars and shows as a small dim square on this one).
const QString kIconMax = QStringLiteral(":/res/meeting/title_max.png");
const QString kIconInfoHover = QStringLiteral(":/res/meeting/icon_info_hover.png");
const QString kIconInfoNormal = QStringLiteral(":/res/meeting/icon_info_normal.png");

// Minimising and recovery publish the same event name; the flag tells receivers which of the two
// happened.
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

// The window is bound as a reference once, so widget() must already return it here and it must
// outlive the use of this object.
MeetingPlacement::MeetingPlacement(const Window &window, QObject *parent)
    : QObject(parent), _window(window), _w(*window.widget())
{}

InfoShow *MeetingPlacement::infoPopup() const
{
    return _infoShow;
}

// clickAction marks an explicit minimise; without it the call goes on only while content is being
// shared. The refusal comes first and holds for both kinds: display 3 with content 2 shows the
// toast and stops, while display 3 with content 1 and a click does minimise.
void MeetingPlacement::handleMinimized(bool clickAction)
{
    KyMeetingDataProvider *provided = _window.provider();
    const int content = provided ? provided->contentStateRef()->state : kContentNone;
    const int display = provided ? provided->displayModeRef()->mode : kDisplaySingle;
    if (display == kDisplayDualShare && content == kContentSharing) {
        KyToast::instance()->showToast(QCoreApplication::translate("MeetingWindow", "共享过程中不能最小化窗口"),
                                       _window.noticeBar());
        return;
    }
    if (_window.moreMenu() && _window.moreMenu()->isVisible())
        _window.moreMenu()->hide();
    if (!clickAction && content != kContentSharing)
        return;
    // Flag, layout flag and event are set before the window goes down, so their receivers are
    // prepared when showMinimized() runs after the delay.
    _meetingWindowMin = true;
    if (_window.videoContainer())
        _window.videoContainer()->setLayoutFlag(true);
    publishMinimised(true);
    QTimer::singleShot(kMinimizeDelayMs, this, &MeetingPlacement::delayHandleMinimizedProcessing);
}

void MeetingPlacement::handleMinimized()
{
    handleMinimized(false);
}

// The last step of handleMinimized(), run by its timer. The stay-on-top setting made here is taken
// back by raiseAboveSharedWindow().
void MeetingPlacement::delayHandleMinimizedProcessing()
{
    _w.showMinimized();
    _window.notifyUIEvent(11, 8);
    // The shared application's frame must stay visible above the other windows while the meeting window is away.
    if (_window.focusesAppShare())
        if (annotationdelegate *annotation = _window.focusAnnotation())
            annotation->setStayOnTop(true);
}

void MeetingPlacement::onDualWindowMinimized()
{
    // The meeting window's own state decides whether there is anything to do. Passing true keeps
    // the call from being dropped when no content is being shared.
    if (_w.isMinimized())
        handleMinimized(true);
}

void MeetingPlacement::onDualWindowClosed()
{
    // With the mark set, the close applies to the meeting window itself. Without it, or without a
    // provider, just the end of the dual-screen view is reported.
    KyMeetingDataProvider *provided = _window.provider();
    // The dual-screen group marks a close made by its own close button before it reports.
    if (provided && provided->displayModeRef()->flag4)
        _w.onCloseAction();
    else
        emit dualScreenClosed();
}

// Undoes handleMinimized() in stages: the flag and the event at once, the window's state after 100
// ms and the container's layout flag after 1000 ms.
void MeetingPlacement::recoveryMeetingwindowShow()
{
    _meetingWindowMin = false;
    // The timer passes on the flag's value at that moment instead of a fixed false: a window
    // minimised again within the second keeps its layout flag set.
    QTimer::singleShot(kRestoreLayoutFlagMs, this, [this] {
        if (_window.videoContainer())
            _window.videoContainer()->setLayoutFlag(_meetingWindowMin);
    });
    publishMinimised(false);
    _window.notifyUIEvent(20, 16);
    _window.layoutController()->onAction(KyLayoutController::ActionWindowShown);
    QTimer::singleShot(kStateSettleMs, this, [this] {
        // Qt can hold the full-screen and maximised states together, so full screen is asked first
        // and wins.
        if (_w.isFullScreen()) {
            _w.activateWindow();
            // The qualified name calls the base class's version directly, bypassing any override
            // in the window's class.
            _w.BaseFramelessWidget::showFullScreen();
        } else if (_w.isMaximized()) {
            _w.activateWindow();
            _w.showMaximized();
        } else {
            // A window in neither state goes through the dual-share placement, which also centres
            // it on a screen when no share is running.
            handleDualShareMainWindowPos();
        }
    });
}

// A toggle with two outcomes: a full-screen or maximised window goes back to normal, and any other
// is maximised.
void MeetingPlacement::onMaxOrNormal()
{
    if (KyAICaptionHandler *aiCaptions = _window.aiCaptions())
        aiCaptions->setViewHidden(true);
    if (_window.moreMenu() && _window.moreMenu()->isVisible())
        _window.moreMenu()->hide();
    KyToolBar *bar = _window.toolBarController() ? _window.toolBarController()->toolBar() : nullptr;
    if (!_w.isFullScreen() && !_w.isMaximized()) {
        // The icon is set ahead of the change; _refreshMaxButton() sets it again from the real
        // state once that has settled.
        _window.maxButton()->setIcon(kIconMaxed);
        if (_window.noticeBar() && !_window.noticeBar()->isClosed())
            _window.noticeBar()->hide();
        emit maximising();
        // The mark covers the wait for the timer, not the change itself: the callback clears it
        // before showMaximized(), so whatever that call sets off already reads false.
        _fullScreenSwitching = true;
        QTimer::singleShot(kStateSettleMs, this, [this] {
            _fullScreenSwitching = false;
            _w.showMaximized();
        });
    } else {
        if (bar)
            bar->refreshButton(kFullScreenButton);
        if (_window.noticeBar() && !_window.noticeBar()->isClosed())
            _window.noticeBar()->showNormal();
        _w.showNormal();
        _window.maxButton()->setIcon(kIconMax);
    }
    closeTransientMenus();
}

// The recording choice, the received-content menu and the bubble close when the window changes size or is clicked.
void MeetingPlacement::closeTransientMenus()
{
    emit transientMenusClosing();
}

void MeetingPlacement::handleShortcut()
{
    // The innermost mode ends first: annotation, then full screen or the maximised state.
    if (_w.isFullScreen() || _w.isMaximized())
        emit sigWindowsMaxOrNormal();
}

void MeetingPlacement::onWindowStateChanged()
{
    // A notice bar that was merely hidden, as onMaxOrNormal() does before maximising, comes back
    // with the next state change. A closed one stays away, and a minimised window shows none.
    if (_window.noticeBar() && !_window.noticeBar()->isVisible() && !_window.noticeBar()->isClosed() &&
        !_w.isMinimized())
        _window.noticeBar()->show();
    QTimer::singleShot(kStateSettleMs, this, &MeetingPlacement::_refreshMaxButton);
    emit windowStateChanged();
    if (KyToolBar *bar = _window.toolBarController() ? _window.toolBarController()->toolBar() : nullptr)
        bar->refreshButton(kFullScreenButton);
    if (KyAICaptionHandler *aiCaptions = _window.aiCaptions()) {
        const QMargins margins = _w.contentsMargins();
        // The side bar's width is added to the right margin, so captions keep clear of it: a
        // margin of 8 and a side bar of 300 pass 308.
        const int sideBar = _window.liveSideBarWidth();
        aiCaptions->setDisplayArea(margins.left(), margins.top(), margins.right() + sideBar, margins.bottom());
    }
}

// Full screen and maximised share one icon, but the minimise button is hidden in full screen only.
// The other branch must show it again, or it would stay away after full screen.
void MeetingPlacement::_refreshMaxButton()
{
    if (_w.isFullScreen()) {
        _window.maxButton()->setIcon(kIconMaxed);
        _window.minButton()->hide();
    } else {
        _window.maxButton()->setIcon(_w.isMaximized() ? kIconMaxed : kIconMax);
        _window.minButton()->show();
    }
}

// The frameless kit tells the window just before a state change; the window's own resizes come after Qt's. Both
// reach the hooks' entry points in native pixels, as the system would report them.
void MeetingPlacement::announceWindowChange(QEvent *event)
{
    KyHookManager *hooks = KyHookManager::instance();
    // The cast lets the frameless kit's event numbers and Qt's own share one switch.
    switch (int(event->type())) {
    case KyFramelessEvent::ShowMaximized:
        hooks->meetingWindowWillChangeState(&_w, KyShowCommand::ShowMaximized);
        break;
    case KyFramelessEvent::ShowNormal:
        hooks->meetingWindowWillChangeState(&_w, KyShowCommand::ShowNormal);
        break;
    // Reported as a size, because onMeetingWindowSizeStateChanged() recognises full screen by
    // comparing sizes. A 1920 x 1080 screen at ratio 1.5 is sent as 2880 x 1620.
    case KyFramelessEvent::ShowFullScreen:
        // A full-screen window is a window the size of its screen.
        if (QScreen *own = _w.screen())
            hooks->meetingWindowWillResize(&_w, own->size() * own->devicePixelRatio());
        break;
    case QEvent::Resize:
        // The size of a minimised window is not passed on, so the bars keep the places they had.
        if (!_w.isMinimized())
            hooks->meetingWindowWillResize(&_w, static_cast<QResizeEvent *>(event)->size() * _w.devicePixelRatioF());
        break;
    default:
        break;
    }
}

// Works out the coming size in logical pixels, then places both bars for it. A size with a zero
// side, a show command not listed or a window without a screen leaves the bars as they are.
void MeetingPlacement::onMeetingWindowSizeStateChanged(MeetingWindowChangedParam &param)
{
    QScreen *own = _w.screen();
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
        // Native to logical pixels: 2880 x 1620 at ratio 1.5 gives 1920 x 1080. Rounding matters
        // because the next line needs exact equality; a width of 1708 at ratio 1.25 is 1366.4 and
        // must count as 1366.
        size = QSize(qRound(param.size.width() / ratio), qRound(param.size.height() / ratio));
        full = size == screenSize;
        // In effect, compact is false for any window as wide as its screen. On a 1920 x 1080
        // screen, 1920 x 1040 gives false and 1280 x 720 gives true.
        compact = !((size.width() == screenSize.width() && size.height() != screenSize.height()) || full);
    } else {
        switch (param.showCommand) {
        case KyShowCommand::ShowNormal:
        case KyShowCommand::ShowNoActivate:
        case KyShowCommand::ShowNA:
            // A restore command carries no size, so the last one recorded by onResizing() is used.
            size = _normalSize;
            break;
        case KyShowCommand::ShowMaximized:
            // full stays false here even if the available area is the whole screen, so a maximised
            // window keeps its title bar docked.
            size = own->availableSize();
            compact = false;
            break;
        default:
            return;
        }
    }
    // Both bars dock or float for the size the window is about to take, before it takes it.
    if (KyCache::instance()->getBool(KyCacheKeys::settingAlwaysShowToolbar(), true)) {
        // With the setting on, neither bar floats, not even at full-screen size.
        _setTitleBarSuspendForSize(false, size.width());
        emit toolBarSuspendChanging(false, size.width(), size.height(), false);
    } else if (!full) {
        // With the setting off and the window short of full screen, the title bar is docked while
        // the tool bar floats.
        _setTitleBarSuspendForSize(false, size.width());
        emit toolBarSuspendChanging(true, size.width(), size.height(), compact);
        QTimer::singleShot(kMaxButtonHoverDelayMs, this, &MeetingPlacement::_clearMaxButtonHover);
    } else {
        // At full-screen size both bars float, except that the title bar stays docked in the
        // waiting room.
        _setTitleBarSuspendForSize(true, size.width());
        emit toolBarSuspendChanging(true, size.width(), size.height(), compact);
    }
}

// A floating title bar lies over the video area (full screen); otherwise it is the window's first row again.
void MeetingPlacement::_setTitleBarSuspendForSize(bool suspend, int width)
{
    QWidget *bar = _window.titleBar();
    if (suspend && !_window.inWaitingRoom()) {
        bar->hide();
        QWidget *parent = _window.overlayParent();
        // Qt hides a widget when it gets a new parent, so the show() below is needed. Comparing
        // first avoids a needless parent change on repeated calls.
        if (bar->parentWidget() != parent)
            bar->setParent(parent);
        // No layout places the floating bar, so its geometry is set by hand. The width is the
        // coming one, as the window may not have taken it yet.
        bar->setGeometry(0, 0, width, bar->height());
        bar->show();
        bar->raise();
        return;
    }
    // The parent is put right before the layout is touched. The index test keeps a bar that is
    // already docked from being inserted a second time.
    if (bar->parentWidget() != &_w)
        bar->setParent(&_w);
    if (_window.windowLayout()->indexOf(bar) < 0)
        _window.windowLayout()->insertWidget(0, bar);
    bar->show();
}

// A button under the pointer when the window changes size keeps its hover picture otherwise.
void MeetingPlacement::_clearMaxButtonHover()
{
    // sendEvent() delivers before it returns, so an event on the stack is enough.
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(_window.maxButton(), &leave);
    KyToolBar *bar = _window.toolBarController() ? _window.toolBarController()->toolBar() : nullptr;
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

// Handles both directions: a window larger than the available area is fitted after a delay, and
// one that fits again loses the limits an earlier fit left on it.
void MeetingPlacement::onGeometryChanged()
{
    QScreen *own = _w.screen();
    if (!own)
        return;
    const QRect available = own->availableGeometry();
    if (_w.width() > available.width() || _w.height() > available.height()) {
        QTimer::singleShot(kFitDelayMs, this, &MeetingPlacement::fitToScreen);
    } else if (_fittedToScreen) {
        // fitToScreen() fixes the size, which sets minimum and maximum alike; until both are reset
        // the user cannot resize the window. The mark keeps limits from being reset when no fit
        // was made.
        _w.setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        _w.setMinimumSize(0, 0);
        _fittedToScreen = false;
    }
    // This runs on every geometry change, and the unique connection keeps the slot from being
    // attached repeatedly. That check needs a member function; it does not work with a lambda.
    connect(own, &QScreen::logicalDotsPerInchChanged, this, &MeetingPlacement::onGeometryChanged, Qt::UniqueConnection);
}

// The argument serves the log alone; the steps below ask the window for its own screen.
void MeetingPlacement::onScreenChanged(const QScreen *screen)
{
    if (_window.noticeBar() && !_window.noticeBar()->isClosed())
        _window.noticeBar()->show();
    if (!_window.translucentVideoWindow()) {
        // One pixel larger and back: native video surfaces lay themselves out again on the new screen.
        QTimer::singleShot(0, &_w, [this] {
            _w.resize(_w.width() + 1, _w.height() + 1);
            _w.resize(_w.width() - 1, _w.height() - 1);
        });
    }
    logMessage(kUi, 2, "meeting window onScreenChanged:%s", screen ? qUtf8Printable(screen->objectName()) : "");
    // The new screen's geometry is the one to follow now, and the window may be larger than it.
    if (QScreen *own = _w.screen()) {
        // Screens used earlier stay connected. That does no harm, because onGeometryChanged()
        // measures against the window's current screen, whichever one sent the signal.
        connect(own, &QScreen::geometryChanged, this, &MeetingPlacement::onGeometryChanged, Qt::UniqueConnection);
        onGeometryChanged();
    }
}

void MeetingPlacement::fitToScreen()
{
    QScreen *own = _w.screen();
    if (!own)
        return;
    const QRect available = own->availableGeometry();
    // Checked again because the window may have shrunk or changed screens during the delay.
    if (_w.width() <= available.width() && _w.height() <= available.height())
        return;
    // A 2560 x 1400 window on a screen with 1920 x 1040 available becomes exactly 1920 x 1040.
    // Moving it to the area's corner, not to (0, 0), keeps it off a task bar at the top or left.
    _w.setFixedSize(available.size());
    _w.move(available.topLeft());
    _fittedToScreen = true;
}

// Called for each mouse move, so the icon is set only when the hover state really changes.
void MeetingPlacement::setInfoIconHovered(bool hovered)
{
    if (hovered && !_infoIconHovered) {
        _window.infoButton()->setIcon(QIcon(kIconInfoHover));
        _infoIconHovered = true;
    } else if (!hovered && _infoIconHovered) {
        _window.infoButton()->setIcon(QIcon(kIconInfoNormal));
        _infoIconHovered = false;
    }
}

void MeetingPlacement::onWindowMoved()
{
    logMessage(kUi, 2, "%s,moving:%d,visible:%d, closed:%d", "MeetingWindow::onWindowMoveEvent", int(_w.isMoving()),
               int(_window.noticeBar() && _window.noticeBar()->isVisible()),
               int(_window.noticeBar() && _window.noticeBar()->isClosed()));
    emit windowMoved();
    QScreen *own = _w.screen();
    const QString name = own ? own->name() : QString();
    if (name != _screenName) {
        _screenName = name;
        // Everything placed by size is placed again for the new screen.
        QResizeEvent resize(_w.size(), _w.size());
        // Old and new size are equal, so this resize just makes the handlers run. They finish
        // before sendEvent() returns, and screenChanged() follows on a later pass of the event
        // loop.
        QCoreApplication::sendEvent(&_w, &resize);
        QTimer::singleShot(0, this, &MeetingPlacement::screenChanged);
    }
    logMessage(kUi, 3, "will set info_show visible false, %s", "MeetingWindow::onWindowMoveEvent");
    showInfoPopup(false);
}

void MeetingPlacement::onTitleBarEvent(QEvent *event)
{
    QWidget *bar = _window.titleBar();
    // The name is looked up at each call, so the delayed log line below shows the parent of that
    // moment.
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
        // The first show or hide starts a one-second wait and later ones within it are folded in,
        // so a burst of changes logs one line with the final state.
        if (_titleBarLogPending)
            break;
        _titleBarLogPending = true;
        QTimer::singleShot(kTitleBarLogDelayMs, this, [this, bar, parentName] {
            _titleBarLogPending = false;
            if (_window.meetingClosing())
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

void MeetingPlacement::showInfoPopup(bool show)
{
    if (!show) {
        logMessage(kUi, 3, "will close info_show");
        // Deletion comes later, so the pointer is cleared at once; the next show builds a new
        // popup instead of using the closing one.
        closeAndDeleteLater(_infoShow);
        _infoShow = nullptr;
        if (_infoIconHovered) {
            _window.infoButton()->setIcon(QIcon(kIconInfoNormal));
            _infoIconHovered = false;
        }
        return;
    }
    QWidget *parent = _window.overlayParent();
    if (!_infoShow) {
        _infoShow = new InfoShow(parent);
        _infoShow->setAttribute(Qt::WA_Hover);
        // The window filters the popup's events, which lets it forward enter and leave to
        // onInfoPopupHover().
        _infoShow->installEventFilter(&_w);
    }
    // A popup already on screen keeps its contents and position; they are refreshed when it is
    // next shown.
    if (_infoShow->isVisible())
        return;

    KyMeetingDataProvider *provided = _window.provider();
    if (provided) {
        const KyMeetingDataProvider::CallInfo call = provided->callInfo();
        if (call.numberType == QLatin1String("CONFERENCE")) {
            const KyMeetingTitleInfo info = _window.meetingTitleRecord();
            // Compact: the title shows the number already, or only the owner may invite and this user is no host.
            const bool compact = call.displayConfNo || (provided->confProperty().onlyOwnerInvite &&
                                                        !PyxaSdkAdaptor::getInstance()->isMeetingHost());
            _infoShow->setLinkEnabled(info.linkEnabled);
            _infoShow->setMeetingInfo(info, compact);
        } else {
            // In a call that is no conference, the number label's text is shown as the peer's
            // name.
            _infoShow->showPeerName(_window.meetingNumberLabel()->text());
        }
    }

    QPoint at = _window.infoButton()->mapTo(&_w, QPoint(0, 0));
    if (at.x() < 0)
        at.rx() += _w.width();
    if (at.y() < 0)
        at.ry() += _w.height();
    // Inside the window itself the popup opens under the button; the overlay already starts below the title bar.
    if (parent == &_w)
        at.ry() += _window.infoButton()->height();
    // Centres the popup under the button, and one that would cross the left edge is pushed back
    // in. A button at 10, 20 wide, with a popup 200 wide gives x = -80 and shift = -84, so the
    // popup lands at 5 and the arrow is offset by the same -84. At x = 300 the shift is 0 and the
    // popup lands at 301.
    const int x = at.x() + _window.infoButton()->width() / 2 - _infoShow->width() / 2;
    const int shift = x < 0 ? x - 4 : 0;
    _infoShow->setArrowOffset(shift);
    _infoShow->move(x - shift + 1, at.y() + 6);
    _infoShow->show();
    _infoShow->raise();
}

// The signal goes out before the window is placed, and the layout controller hears last. The
// window moves in the two dual-share modes only.
void MeetingPlacement::onDualDisplayChanged()
{
    KyMeetingDataProvider *provided = _window.provider();
    if (!provided)
        return;
    emit dualDisplayChanged();
    const int display = provided->displayModeRef()->mode;
    if (display == kDisplayDualShare || display == kDisplayDualShareOther)
        handleDualShareMainWindowPos();
    _window.layoutController()->onAction(KyLayoutController::ActionDualDisplayChanged);
}

void MeetingPlacement::handleDualShareMainWindowPos()
{
    KyMeetingDataProvider *provided = _window.provider();
    const int content = provided ? provided->contentStateRef()->state : kContentNone;
    const int display = provided ? provided->displayModeRef()->mode : kDisplaySingle;
    // While shared content is being received, the window is not activated, so this step does not
    // take the focus.
    if (content != kContentReceiving)
        _w.activateWindow();
    _w.showNormal();
    // Sets Qt's own record of the state without asking the platform, so no maximised or
    // full-screen bit is left in it.
    _w.overrideWindowState(Qt::WindowNoState);
    raiseAboveSharedWindow();
    logMessage(kUi, 2, "line: %d, func: %s", 3185, "MeetingWindow::handleDualShareMainWindowPos");
    QScreen *primary = QGuiApplication::primaryScreen();
    if (display == kDisplayDualShare && primary && primary->name().contains(sharedScreenNameOrPrimary()) &&
        _w.screen() == primary && _window.noticeBar())
        _window.noticeBar()->hide();
    // The display mode is the one from the time of the call, but the screens are looked up when
    // the timer fires, since one may have been unplugged by then.
    QTimer::singleShot(kStateSettleMs, this, [this, display] {
        QScreen *first = QGuiApplication::primaryScreen();
        if (!first)
            return;
        if (display == kDisplayDualShare) {
            // The meeting window leaves the shared screen for the other one.
            KyMeetingDataProvider *placed = _window.provider();
            QScreen *other = placed ? placed->otherScreen() : nullptr;
            // With no other screen the window stays where it is.
            if (other && first->name().contains(sharedScreenNameOrPrimary()))
                _w.moveToScreenCenter(other);
            return;
        }
        // Every mode other than kDisplayDualShare centres the window on the primary screen.
        _w.moveToScreenCenter(first);
    });
}

void MeetingPlacement::raiseAboveSharedWindow()
{
    if (!_window.focusesAppShare())
        return;
    // The annotation layer gives up its top place first; otherwise it would still lie above the
    // window raised below.
    if (annotationdelegate *annotation = _window.focusAnnotation())
        annotation->setStayOnTop(false);
    const WId own = _w.winId();
    KyWindowPlacement::bringAboveOthers(own);
    KyWindowPlacement::setForeground(own);
}

// ---------------------------------------------------------------------------------------------------------------
// What the window's event handlers forward

void MeetingPlacement::onResizing(const QSize &size)
{
    // Records normal sizes only: this value stands for the coming size when the window is
    // restored, and a maximised or full-screen size would place the bars wrongly.
    if (!_w.isFullScreen() && !_w.isMaximized() && !_w.isMinimized())
        _normalSize = size;
}

void MeetingPlacement::onActivationChanged(bool active)
{
    // justActivated is set only on the step from inactive to active, so repeated activations do
    // not set it again. While suppressed is set, a deactivation is ignored and both marks stay as
    // they were.
    if (active) {
        if (!_activationMarks.active) {
            _activationMarks.justActivated = true;
            _activationMarks.active = true;
        }
    } else if (_activationMarks.active && !_activationMarks.suppressed) {
        _activationMarks.justActivated = false;
        _activationMarks.active = false;
    }
}

void MeetingPlacement::onInfoButtonHover(bool entered)
{
    if (entered) {
        showInfoPopup(true);
        return;
    }
    // The wait gives the pointer time to travel from the button to the popup. Once there,
    // onInfoPopupHover() has set _mouseOnInfoShow and the popup stays open.
    QTimer::singleShot(kInfoCloseDelayMs, this, [this] {
        if (_mouseOnInfoShow)
            return;
        logMessage(kUi, 3, "will set info_show visible false, delay 300, %s", "MeetingWindow::eventFilter");
        showInfoPopup(false);
    });
}

void MeetingPlacement::onInfoPopupHover(bool entered)
{
    if (entered) {
        _mouseOnInfoShow = true;
        return;
    }
    _mouseOnInfoShow = false;
    if (!_infoShow)
        return;
    // The cursor is read afresh, in global coordinates like the rectangle below, because a leave
    // event can arrive with the pointer still over the popup; then nothing closes.
    const QPoint cursor = QCursor::pos();
    const QRect popup(_infoShow->mapToGlobal(QPoint(0, 0)), _infoShow->size());
    if (!popup.contains(cursor)) {
        logMessage(kUi, 3,
                   "will set info_show visible false, %s, cursor x = %d, y = %d, info x = %d, y = %d, w = %d, "
                   "h = %d",
                   "MeetingWindow::eventFilter", cursor.x(), cursor.y(), popup.x(), popup.y(), popup.width(),
                   popup.height());
        QTimer::singleShot(kInfoCloseDelayMs, this, [this] { showInfoPopup(false); });
    }
}

void MeetingPlacement::onMouseMoved(const QPoint &at)
{
    QWidget *info = _window.infoButton();
    const QRect button(info->mapTo(&_w, QPoint(0, 0)), info->size());
    // Edges included on all four sides.
    setInfoIconHovered(at.x() >= button.left() && at.x() <= button.left() + button.width() && at.y() >= button.top() &&
                       at.y() <= button.top() + button.height());
}

// Unlike showInfoPopup(false), this leaves the info icon as it is.
void MeetingPlacement::releaseInfoPopup()
{
    closeLater(_infoShow);
}
