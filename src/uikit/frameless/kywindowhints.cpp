#include "kywindowhints.h"

#include "kyframelessnative.h"
#include "kyplacementsync.h"
#include "kywindowhelpers.h"

#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QWindowStateChangeEvent>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <QX11Info>
#include <qpa/qplatformscreen.h>
#include <qpa/qplatformwindow.h>

#include <xcb/xcb.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <cstdlib>

namespace {
// Marks a native window whose screen changes the keeper follows.
const char kFollowedProperty[] = "_ky_window_hints_followed";
// Marks a native window whose limits are pinned to its size until the window manager has mapped it.
const char kPinnedProperty[] = "_ky_window_hints_pinned";
// Longest title read back, in 32-bit units.
constexpr uint32_t kMaxTitleLength = 4096;

bool isManagedTopLevel(const QWidget *widget)
{
    return widget && widget->isWindow() && widget->windowType() != Qt::Desktop && widget->internalWinId() &&
           widget->windowHandle();
}

bool belongsToOwner(Qt::WindowType type)
{
    switch (type) {
    case Qt::Dialog:
    case Qt::Sheet:
    case Qt::Drawer:
    case Qt::Tool:
    case Qt::Popup:
    case Qt::ToolTip:
        return true;
    default:
        return false;
    }
}

// The window a window belongs to: its parent, else its transient parent.
const QWindow *ownerWindow(const QWindow *window)
{
    return window->parent() ? window->parent() : window->transientParent();
}

// Whether the window is the other one or belongs to it, directly or through its owners.
bool isWithin(const QWindow *window, const QWindow *other)
{
    for (const QWindow *w = window; w; w = ownerWindow(w)) {
        if (w == other)
            return true;
    }
    return false;
}

// Qt's rule of what a modal window blocks: every window that is not the modal one or one of its own (transient)
// children; a window-modal one only the windows that share one of its owners.
bool isBlockedBy(const QWindow *window, const QWindow *modal)
{
    if (isWithin(window, modal))
        return false;
    if (modal->modality() == Qt::ApplicationModal)
        return true;
    for (const QWindow *w = window; w; w = ownerWindow(w)) {
        for (const QWindow *m = ownerWindow(modal); m; m = ownerWindow(m)) {
            if (m == w)
                return true;
        }
    }
    return false;
}

// Windows the window manager stacks by their own rules, or not at all: pop-ups and tooltips open above what opened
// them, override-redirect windows lie outside the manager's stacking.
bool stacksFreely(const QWidget *widget)
{
    const Qt::WindowType type = widget->windowType();
    return type == Qt::Popup || type == Qt::ToolTip ||
           (widget->windowFlags() & (Qt::BypassWindowManagerHint | Qt::X11BypassWindowManagerHint));
}

xcb_atom_t internAtom(xcb_connection_t *connection, const QByteArray &name)
{
    xcb_intern_atom_reply_t *reply = xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 0, uint16_t(name.size()), name.constData()), nullptr);
    const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    std::free(reply);
    return atom;
}
// The keyboard focus is nowhere, or on the root window (where it falls back when the focused window goes).
bool focusIsLost()
{
    xcb_connection_t *connection = QX11Info::connection();
    xcb_get_input_focus_reply_t *reply =
        xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr);
    if (!reply)
        return false;
    const xcb_window_t focus = reply->focus;
    std::free(reply);
    return focus == XCB_NONE || focus == XCB_INPUT_FOCUS_POINTER_ROOT || focus == QX11Info::appRootWindow();
}
} // namespace

KyWindowHints::KyWindowHints() : QObject(QCoreApplication::instance()) {}

void KyWindowHints::install()
{
    static KyWindowHints *keeper = nullptr;
    if (keeper || !QCoreApplication::instance() || !KyFramelessNative::isX11())
        return;
    keeper = new KyWindowHints;
    QCoreApplication::instance()->installEventFilter(keeper);
    QCoreApplication::instance()->installNativeEventFilter(keeper);
    // What the hints are for, the window manager's placing, reaches Qt in full.
    KyPlacementSync::install();
}

const char *KyWindowHints::fixedSizeProperty()
{
    return "_ky_fixed_size";
}

QSize KyWindowHints::fittingSize(const QSize &nativeSize, qreal ratio)
{
    if (ratio <= 0)
        ratio = 1;
    // Qt rounds logical sizes to native ones. The limit is the smallest logical size whose native size covers the
    // screen: one that falls short of it, even by a pixel, keeps a window manager from making the window full
    // screen or maximising it to the whole screen. The small allowance keeps an exact quotient (1920 / 1.25) from
    // going one over through the division.
    const auto fit = [ratio](int native) {
        int logical = int(std::ceil(native / ratio - 1e-6));
        while (logical > 0 && qRound((logical - 1) * ratio) >= native)
            --logical;
        while (qRound(logical * ratio) < native)
            ++logical;
        return logical;
    };
    return QSize(fit(nativeSize.width()), fit(nativeSize.height()));
}

void KyWindowHints::applySizes(QWindow *window)
{
    QScreen *screen = window ? window->screen() : nullptr;
    if (!screen)
        return;
    const QSize native =
        screen->handle() ? screen->handle()->geometry().size() : screen->geometry().size() * screen->devicePixelRatio();
    const QSize limit = fittingSize(native, screen->devicePixelRatio());
    if (limit.isEmpty())
        return;
    const QSize base = window->baseSize();
    if (base.width() < 0 || base.height() < 0)
        window->setBaseSize(QSize(qMax(0, base.width()), qMax(0, base.height())));
    const QSize maximum = window->maximumSize().boundedTo(limit);
    if (window->maximumSize() != maximum)
        window->setMaximumSize(maximum);
    const QSize minimum = window->minimumSize().boundedTo(maximum);
    if (window->minimumSize() != minimum)
        window->setMinimumSize(minimum);
}

void KyWindowHints::apply(QWidget *widget)
{
    if (!isManagedTopLevel(widget) || !KyFramelessNative::isX11())
        return;
    QWindow *window = widget->windowHandle();
    if (belongsToOwner(widget->windowType()) && !window->transientParent() && widget->parentWidget()) {
        QWidget *owner = widget->parentWidget()->window();
        if (owner && owner->windowHandle() && owner->windowHandle() != window)
            window->setTransientParent(owner->windowHandle());
    }
    // A window that belongs to another stays out of task bars and pagers.
    if (window->transientParent())
        KyFramelessNative::markOwned(widget);
    if (!window->property(kFollowedProperty).toBool()) {
        window->setProperty(kFollowedProperty, true);
        connect(window, &QWindow::screenChanged, window, [window] { applySizes(window); });
    }
    applySizes(window);
    announceFixedSize(widget, false);
}

namespace {
// WM_SIZE_HINTS: flags, x, y, width, height, min, max, increment, aspect (two pairs), base, gravity.
constexpr uint32_t kSizeHintFields = 18;
constexpr uint32_t kUSSize = 1 << 1, kPSize = 1 << 3, kPMinSize = 1 << 4, kPMaxSize = 1 << 5;

bool readSizeHints(xcb_connection_t *connection, xcb_window_t id, uint32_t (&hints)[kSizeHintFields])
{
    xcb_get_property_reply_t *reply = xcb_get_property_reply(
        connection,
        xcb_get_property(connection, 0, id, XCB_ATOM_WM_NORMAL_HINTS, XCB_ATOM_WM_SIZE_HINTS, 0, kSizeHintFields),
        nullptr);
    if (!reply)
        return false;
    std::fill(std::begin(hints), std::end(hints), 0u);
    if (reply->type == XCB_ATOM_WM_SIZE_HINTS && reply->format == 32)
        std::memcpy(hints, xcb_get_property_value(reply),
                    std::min<size_t>(sizeof hints, size_t(xcb_get_property_value_length(reply))));
    std::free(reply);
    return true;
}

void writeSizeHints(xcb_connection_t *connection, xcb_window_t id, const uint32_t (&hints)[kSizeHintFields])
{
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, id, XCB_ATOM_WM_NORMAL_HINTS, XCB_ATOM_WM_SIZE_HINTS, 32,
                        kSizeHintFields, hints);
    xcb_flush(connection);
}

// Marks a window of a fixed size on its way to maximised or full screen: its own limits stand until it is back in
// the normal state.
const char kReleasedProperty[] = "_ky_window_hints_released";

bool isFixedSize(const QWidget *widget)
{
    return isManagedTopLevel(widget) && widget->property(KyWindowHints::fixedSizeProperty()).toBool() &&
           !widget->property(kReleasedProperty).toBool() &&
           !(widget->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen));
}

// The screen's size in native pixels; empty when unknown.
QSize nativeScreenSize(const QWidget *widget)
{
    const QScreen *screen = widget->windowHandle()->screen();
    if (!screen)
        return QSize();
    return screen->handle() ? screen->handle()->geometry().size() : screen->geometry().size() * screen->devicePixelRatio();
}

QSize nativeSizeOf(const QWidget *widget)
{
    const QPlatformWindow *platform = widget->windowHandle()->handle();
    return platform ? platform->geometry().size() : widget->size() * widget->devicePixelRatioF();
}
} // namespace

void KyWindowHints::announceFixedSize(QWidget *widget, bool requestedSize)
{
    xcb_connection_t *connection = QX11Info::connection();
    if (!connection || !isFixedSize(widget))
        return;
    const auto id = xcb_window_t(widget->internalWinId());
    uint32_t hints[kSizeHintFields];
    if (!readSizeHints(connection, id, hints))
        return;
    // Right after Qt wrote the hints, their size is the one it has just asked for (written before the configure
    // request goes out); otherwise, and without one, the window's present size.
    uint32_t width = hints[3], height = hints[4];
    if (!requestedSize || !(hints[0] & (kUSSize | kPSize)) || !width || !height) {
        const QSize native = nativeSizeOf(widget);
        width = uint32_t(qMax(0, native.width()));
        height = uint32_t(qMax(0, native.height()));
    }
    // A window larger than the screen is announced at the screen's size.
    const QSize screen = nativeScreenSize(widget);
    if (!screen.isEmpty()) {
        width = qMin(width, uint32_t(screen.width()));
        height = qMin(height, uint32_t(screen.height()));
    }
    if (!width || !height)
        return;
    if ((hints[0] & kPMinSize) && (hints[0] & kPMaxSize) && hints[5] == width && hints[6] == height &&
        hints[7] == width && hints[8] == height)
        return;
    hints[0] |= kPMinSize | kPMaxSize;
    hints[5] = hints[7] = width;
    hints[6] = hints[8] = height;
    writeSizeHints(connection, id, hints);
}

void KyWindowHints::pinForMap(QWidget *widget)
{
    QWindow *window = widget->windowHandle();
    const bool pinned = window->property(kPinnedProperty).toBool();
    if (!isFixedSize(widget)) {
        if (pinned)
            unpin(widget);
        return;
    }
    // Qt writes the window's limits right before it maps it, and a tiling manager decides at the map whether the
    // window floats; written afterwards they come too late. Once mapped, the window's own limits return (a later
    // resize by the client must not meet limits of the old size) and the fixed size is announced over them.
    QSize size = widget->size();
    if (const QScreen *screen = window->screen())
        size = size.boundedTo(fittingSize(nativeScreenSize(widget), screen->devicePixelRatio()));
    window->setProperty(kPinnedProperty, true);
    window->setMinimumSize(size);
    window->setMaximumSize(size);
}

void KyWindowHints::unpin(QWidget *widget)
{
    QWindow *window = widget->windowHandle();
    window->setProperty(kPinnedProperty, false);
    window->setMinimumSize(widget->minimumSize());
    window->setMaximumSize(widget->maximumSize());
    applySizes(window);
    announceFixedSize(widget, false);
}

void KyWindowHints::releaseFixedSize(QWidget *widget, bool untilNormal)
{
    xcb_connection_t *connection = QX11Info::connection();
    if (!connection || !isManagedTopLevel(widget) || !widget->property(fixedSizeProperty()).toBool())
        return;
    if (widget->windowHandle()->property(kPinnedProperty).toBool())
        unpin(widget);
    widget->setProperty(kReleasedProperty, untilNormal);
    // The window's own limits again (those Qt announces, within the screen), so that the manager may make it larger.
    applySizes(widget->windowHandle());
    const auto id = xcb_window_t(widget->internalWinId());
    uint32_t hints[kSizeHintFields];
    if (!readSizeHints(connection, id, hints))
        return;
    const qreal ratio = widget->devicePixelRatioF();
    const QSize minimum = widget->windowHandle()->minimumSize() * ratio;
    const QSize maximum = widget->windowHandle()->maximumSize() * ratio;
    hints[0] |= kPMinSize | kPMaxSize;
    hints[5] = uint32_t(qMax(0, minimum.width()));
    hints[6] = uint32_t(qMax(0, minimum.height()));
    hints[7] = uint32_t(qBound(1, maximum.width(), QWIDGETSIZE_MAX));
    hints[8] = uint32_t(qBound(1, maximum.height(), QWIDGETSIZE_MAX));
    writeSizeHints(connection, id, hints);
}

void KyWindowHints::keepModalAbove(QWidget *widget)
{
    QWidget *modal = QApplication::activeModalWidget();
    // A modal window being shown is not blocked: it is the newest modal one once it shows.
    if (!modal || modal == widget || widget->windowModality() != Qt::NonModal || !widget->windowHandle() ||
        !modal->windowHandle() || stacksFreely(widget))
        return;
    if (!isBlockedBy(widget->windowHandle(), modal->windowHandle()))
        return;
    // Queued: at the Show event the new window's map request is not out yet, and the window manager handles the
    // two in the order they were asked.
    QPointer<QWidget> guard(modal);
    QTimer::singleShot(0, modal, [guard] {
        if (!guard || !guard->isVisible())
            return;
        guard->raise();
        // What belongs to the modal window (its own dialogs and pop-ups) stays above it.
        for (QWidget *top : QApplication::topLevelWidgets()) {
            if (top != guard && top->isVisible() && top->windowHandle() &&
                isWithin(top->windowHandle(), guard->windowHandle()))
                top->raise();
        }
        // The input goes to the modal window: it takes the focus once it is viewable (a focus request for a window
        // not yet mapped is refused by the X server).
        if (guard->windowHandle() && guard->windowHandle()->isExposed())
            guard->activateWindow();
    });
}

void KyWindowHints::writeName(QWidget *widget)
{
    if (!isManagedTopLevel(widget))
        return;
    xcb_connection_t *connection = QX11Info::connection();
    if (!connection)
        return;
    static const xcb_atom_t netWmName = internAtom(connection, QByteArrayLiteral("_NET_WM_NAME"));
    static const xcb_atom_t utf8String = internAtom(connection, QByteArrayLiteral("UTF8_STRING"));
    if (netWmName == XCB_ATOM_NONE || utf8String == XCB_ATOM_NONE)
        return;
    const auto id = xcb_window_t(widget->internalWinId());
    // _NET_WM_NAME carries exactly the title Qt made of the window title (with the application name where Qt
    // adds it), already as UTF-8.
    xcb_get_property_reply_t *reply = xcb_get_property_reply(
        connection, xcb_get_property(connection, 0, id, netWmName, utf8String, 0, kMaxTitleLength), nullptr);
    if (!reply)
        return;
    if (reply->type == utf8String && reply->format == 8) {
        const int length = xcb_get_property_value_length(reply);
        xcb_change_property(connection, XCB_PROP_MODE_REPLACE, id, XCB_ATOM_WM_NAME, utf8String, 8, uint32_t(length),
                            xcb_get_property_value(reply));
        xcb_flush(connection);
    }
    std::free(reply);
}

bool KyWindowHints::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if (type == QEvent::WindowActivate && watched->isWidgetType() && static_cast<QWidget *>(watched)->isWindow()) {
        // The modal window comes to the top when it takes the focus (a window manager that stacks by its own rules
        // honours a raise of the focused window only); a blocked window that takes it hands it on.
        auto *widget = static_cast<QWidget *>(watched);
        if (widget == QApplication::activeModalWidget())
            widget->raise();
        else
            keepModalAbove(widget);
    }
    if (type == QEvent::Expose && watched->isWindowType() && QApplication::activeModalWidget()) {
        // Once the window manager has mapped a blocked window (and stacked it as it likes), the modal window is
        // raised again: a raise asked before the map may be undone by it.
        auto *window = static_cast<QWindow *>(watched);
        if (window->isExposed()) {
            for (QWidget *top : QApplication::topLevelWidgets()) {
                if (top->windowHandle() == window) {
                    keepModalAbove(top);
                    break;
                }
            }
        }
    }
    if ((type == QEvent::Resize || type == QEvent::WindowStateChange) && watched->isWidgetType()) {
        auto *widget = static_cast<QWidget *>(watched);
        if (type == QEvent::WindowStateChange && widget->property(kReleasedProperty).toBool() &&
            !(widget->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)) &&
            (static_cast<QWindowStateChangeEvent *>(event)->oldState() &
             (Qt::WindowMaximized | Qt::WindowFullScreen)))
            widget->setProperty(kReleasedProperty, false);
        if (isManagedTopLevel(widget) && widget->windowHandle()->property(kPinnedProperty).toBool())
            pinForMap(widget);
        announceFixedSize(widget, false);
    }
    if (type == QEvent::Expose && watched->isWindowType() && watched->property(kPinnedProperty).toBool() &&
        static_cast<QWindow *>(watched)->isExposed()) {
        for (QWidget *top : QApplication::topLevelWidgets()) {
            if (top->windowHandle() == watched) {
                unpin(top);
                break;
            }
        }
    }
    if (type == QEvent::Hide && watched->isWidgetType() && static_cast<QWidget *>(watched)->isWindow()) {
        // Without a window manager nobody gives the focus on when the focused window goes: it falls back to the
        // root, and keys reach no window. A window that belongs to another hands it back to its owner then.
        // The server is asked only after the event, and only for a window that has an owner.
        auto *widget = static_cast<QWidget *>(watched);
        if (QWidget *owner = isManagedTopLevel(widget) ? KyWindowHelpers::ownerOf(widget) : nullptr) {
            QTimer::singleShot(0, owner, [owner] {
                if (owner->isVisible() && !owner->isMinimized() && !KyFramelessNative::hasWindowManager() &&
                    focusIsLost())
                    owner->activateWindow();
            });
        }
    }
    if ((type == QEvent::Show || type == QEvent::WindowTitleChange) && watched->isWidgetType()) {
        auto *widget = static_cast<QWidget *>(watched);
        if (isManagedTopLevel(widget)) {
            // The Show event comes after the native window is made and before it maps: what the window manager
            // reads at the map is already sane.
            if (type == QEvent::Show) {
                apply(widget);
                pinForMap(widget);
                keepModalAbove(widget);
            }
            writeName(widget);
        }
    }
    return QObject::eventFilter(watched, event);
}

bool KyWindowHints::nativeEventFilter(const QByteArray &eventType, void *message, long *result)
{
    Q_UNUSED(result)
    if (eventType != "xcb_generic_event_t")
        return false;
    const auto *event = static_cast<const xcb_generic_event_t *>(message);
    if ((event->response_type & ~0x80) != XCB_PROPERTY_NOTIFY)
        return false;
    const auto *notify = reinterpret_cast<const xcb_property_notify_event_t *>(event);
    if (notify->atom != XCB_ATOM_WM_NORMAL_HINTS || notify->state != XCB_PROPERTY_NEW_VALUE)
        return false;
    // Qt wrote the widget's own constraints again (a changed minimum or maximum size): bring them back within the
    // screen. The corrected write reports here once more and finds nothing left to change.
    QWidget *widget = QWidget::find(WId(notify->window));
    if (isManagedTopLevel(widget)) {
        applySizes(widget->windowHandle());
        announceFixedSize(widget, true);
    }
    return false;
}
