#include "kyframelessnative.h"

#include <QByteArray>
#include <QCursor>
#include <QGuiApplication>
#include <QWidget>
#include <QVector>
#include <QWindow>
#include <QX11Info>
#include <QtPlatformHeaders/QXcbWindowFunctions>
#include <qpa/qwindowsysteminterface.h>

#include <xcb/xcb.h>

#include <cstdlib>

namespace {
// The first window in the root's or a window's property, or none.
xcb_window_t windowProperty(xcb_connection_t *connection, xcb_window_t window, xcb_atom_t property)
{
    // A window named by a property may be gone (a manager that died): that error only means "none".
    xcb_generic_error_t *error = nullptr;
    xcb_get_property_reply_t *reply = xcb_get_property_reply(
        connection, xcb_get_property(connection, 0, window, property, XCB_ATOM_WINDOW, 0, 1), &error);
    std::free(error);
    xcb_window_t found = XCB_NONE;
    if (reply && reply->type == XCB_ATOM_WINDOW && reply->format == 32 && xcb_get_property_value_length(reply) >= 4)
        found = *static_cast<xcb_window_t *>(xcb_get_property_value(reply));
    std::free(reply);
    return found;
}

xcb_atom_t internAtom(xcb_connection_t *connection, const QByteArray &name)
{
    xcb_intern_atom_reply_t *reply = xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 0, quint16(name.size()), name.constData()), nullptr);
    const xcb_atom_t atom = reply ? reply->atom : XCB_NONE;
    std::free(reply);
    return atom;
}

// True when an EWMH window manager runs: the root names its check window, and that window names itself (a manager
// that died leaves the root's property behind, its check window gone).
bool ewmhManagerRuns(xcb_connection_t *connection)
{
    static const xcb_atom_t check = internAtom(connection, QByteArrayLiteral("_NET_SUPPORTING_WM_CHECK"));
    const xcb_window_t child = windowProperty(connection, QX11Info::appRootWindow(), check);
    return child != XCB_NONE && windowProperty(connection, child, check) == child;
}
} // namespace

bool KyFramelessNative::isX11()
{
    return QGuiApplication::platformName() == QLatin1String("xcb") && QX11Info::isPlatformX11();
}

bool KyFramelessNative::isCompositingManagerRunning()
{
    if (!isX11())
        return true;
    return isCompositingManagerRunning(QX11Info::appScreen());
}

bool KyFramelessNative::isCompositingManagerRunning(int screen)
{
    if (!isX11())
        return true;
    xcb_connection_t *connection = QX11Info::connection();
    if (!connection)
        return false;
    // A compositing manager owns this selection for as long as it runs (EWMH).
    const QByteArray name = "_NET_WM_CM_S" + QByteArray::number(screen);
    xcb_intern_atom_reply_t *atom =
        xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 0, name.size(), name.constData()), nullptr);
    if (!atom)
        return false;
    const xcb_atom_t selection = atom->atom;
    std::free(atom);
    xcb_get_selection_owner_reply_t *owner =
        xcb_get_selection_owner_reply(connection, xcb_get_selection_owner(connection, selection), nullptr);
    if (!owner)
        return false;
    const bool owned = owner->owner != XCB_NONE;
    std::free(owner);
    return owned;
}

bool KyFramelessNative::isTaskbarAutoHide()
{
    return false;
}

bool KyFramelessNative::startSystemMove(QWidget *window, const QPoint &pressGlobal)
{
    if (!window)
        return false;
    QWindow *handle = window->windowHandle();
    if (!handle)
        return false;
    if (!isX11())
        return handle->startSystemMove();
    // Asked of the window manager here rather than through Qt: Qt names the pointer position of the last event the
    // top-level window itself received, and on a window whose native children take the pointer (the meeting
    // window's video) that is a stale or empty place; the manager then keeps that place under the pointer and the
    // window jumps. The press's grab is let go first, so the manager can take the pointer (EWMH).
    if (!windowManagerSupports("_NET_WM_MOVERESIZE"))
        return false;
    xcb_connection_t *connection = QX11Info::connection();
    const xcb_window_t root = QX11Info::appRootWindow();
    xcb_query_pointer_reply_t *pointer =
        xcb_query_pointer_reply(connection, xcb_query_pointer(connection, root), nullptr);
    if (!pointer)
        return false;
    int x = pointer->root_x;
    int y = pointer->root_y;
    std::free(pointer);
    if (!pressGlobal.isNull()) {
        // The way the pointer went since the press, in native pixels, taken back.
        const QPointF travelled = QPointF(QCursor::pos() - pressGlobal) * window->devicePixelRatioF();
        x -= qRound(travelled.x());
        y -= qRound(travelled.y());
    }
    static const xcb_atom_t moveResize = internAtom(connection, QByteArrayLiteral("_NET_WM_MOVERESIZE"));
    constexpr uint32_t kMove = 8;              // _NET_WM_MOVERESIZE_MOVE
    constexpr uint32_t kLeftButton = 1;
    constexpr uint32_t kNormalApplication = 1; // source indication
    xcb_client_message_event_t message = {};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = xcb_window_t(handle->winId());
    message.type = moveResize;
    message.data.data32[0] = uint32_t(x);
    message.data.data32[1] = uint32_t(y);
    message.data.data32[2] = kMove;
    message.data.data32[3] = kLeftButton;
    message.data.data32[4] = kNormalApplication;
    xcb_ungrab_pointer(connection, XCB_CURRENT_TIME);
    xcb_send_event(connection, 0, root, XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char *>(&message));
    xcb_flush(connection);
    // The manager's loop ends with the release it receives itself: Qt would think the button held until the next
    // press, and the window would take the pointer's moves for a drag.
    const QPointF global = QCursor::pos();
    QWindowSystemInterface::handleMouseEvent(handle, handle->mapFromGlobal(global.toPoint()), global, Qt::NoButton,
                                             Qt::LeftButton, QEvent::MouseButtonRelease);
    return true;
}

unsigned int KyFramelessNative::clientStackingAtom()
{
    if (!isX11())
        return 0;
    static const xcb_atom_t atom = internAtom(QX11Info::connection(), QByteArrayLiteral("_NET_CLIENT_LIST_STACKING"));
    return atom;
}

QList<unsigned int> KyFramelessNative::clientStackingOrder()
{
    QList<unsigned int> order;
    if (!isX11())
        return order;
    xcb_connection_t *connection = QX11Info::connection();
    // Long enough for any desktop's client list.
    constexpr uint32_t kMaxWindows = 4096;
    xcb_get_property_reply_t *reply =
        xcb_get_property_reply(connection,
                               xcb_get_property(connection, 0, QX11Info::appRootWindow(), clientStackingAtom(),
                                                XCB_ATOM_WINDOW, 0, kMaxWindows),
                               nullptr);
    if (reply && reply->type == XCB_ATOM_WINDOW && reply->format == 32) {
        const auto *windows = static_cast<const xcb_window_t *>(xcb_get_property_value(reply));
        const int count = xcb_get_property_value_length(reply) / 4;
        for (int i = 0; i < count; ++i)
            order << windows[i];
    }
    std::free(reply);
    return order;
}

bool KyFramelessNative::hasWindowManager()
{
    if (!isX11())
        return true;
    xcb_connection_t *connection = QX11Info::connection();
    if (ewmhManagerRuns(connection))
        return true;
    const xcb_window_t root = QX11Info::appRootWindow();
    // A manager without EWMH (twm): it holds the root window's substructure redirection, which only one client can
    // (ICCCM); a compositing manager alone does not take it.
    xcb_get_window_attributes_reply_t *attributes =
        xcb_get_window_attributes_reply(connection, xcb_get_window_attributes(connection, root), nullptr);
    const bool redirected = attributes && (attributes->all_event_masks & XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT);
    std::free(attributes);
    return redirected;
}

bool KyFramelessNative::windowManagerSupports(const char *name)
{
    if (!isX11())
        return false;
    xcb_connection_t *connection = QX11Info::connection();
    if (!ewmhManagerRuns(connection))
        return false;
    static const xcb_atom_t supportedAtom = internAtom(connection, QByteArrayLiteral("_NET_SUPPORTED"));
    const xcb_window_t root = QX11Info::appRootWindow();
    const xcb_atom_t wanted = internAtom(connection, QByteArray(name));
    constexpr uint32_t kMaxAtoms = 1024;
    xcb_get_property_reply_t *reply = xcb_get_property_reply(
        connection, xcb_get_property(connection, 0, root, supportedAtom, XCB_ATOM_ATOM, 0, kMaxAtoms), nullptr);
    bool supported = false;
    if (reply && reply->type == XCB_ATOM_ATOM && reply->format == 32) {
        const auto *atoms = static_cast<const xcb_atom_t *>(xcb_get_property_value(reply));
        const int count = xcb_get_property_value_length(reply) / 4;
        for (int i = 0; i < count && !supported; ++i)
            supported = atoms[i] == wanted;
    }
    std::free(reply);
    return supported;
}

QList<unsigned int> KyFramelessNative::stackingOrder()
{
    QList<unsigned int> order;
    if (!isX11())
        return order;
    xcb_connection_t *connection = QX11Info::connection();
    xcb_query_tree_reply_t *tree =
        xcb_query_tree_reply(connection, xcb_query_tree(connection, QX11Info::appRootWindow()), nullptr);
    if (!tree)
        return order;
    const xcb_window_t *children = xcb_query_tree_children(tree);
    for (int i = 0; i < xcb_query_tree_children_length(tree); ++i)
        order << children[i];
    std::free(tree);
    return order;
}

void KyFramelessNative::stackAbove(unsigned int window, unsigned int sibling)
{
    if (!isX11() || !window || !sibling)
        return;
    xcb_connection_t *connection = QX11Info::connection();
    const uint32_t values[] = {sibling, XCB_STACK_MODE_ABOVE};
    xcb_configure_window(connection, window, XCB_CONFIG_WINDOW_SIBLING | XCB_CONFIG_WINDOW_STACK_MODE, values);
    xcb_flush(connection);
}

unsigned int KyFramelessNative::rootChildOf(unsigned int window)
{
    if (!isX11() || !window)
        return XCB_NONE;
    xcb_connection_t *connection = QX11Info::connection();
    xcb_window_t current = window;
    // Frames nest a few levels deep at most; the bound only guards against a tree that changes under the walk.
    for (int depth = 0; depth < 16; ++depth) {
        xcb_generic_error_t *error = nullptr;
        xcb_query_tree_reply_t *tree = xcb_query_tree_reply(connection, xcb_query_tree(connection, current), &error);
        std::free(error);
        if (!tree)
            return XCB_NONE;
        const xcb_window_t parent = tree->parent;
        const xcb_window_t root = tree->root;
        std::free(tree);
        if (parent == root || parent == XCB_NONE)
            return current;
        current = parent;
    }
    return current;
}

bool KyFramelessNative::isStackedAbove(unsigned int window, unsigned int other)
{
    const unsigned int holder = rootChildOf(window);
    const unsigned int otherHolder = rootChildOf(other);
    if (holder == XCB_NONE || otherHolder == XCB_NONE || holder == otherHolder)
        return false;
    const QList<unsigned int> order = stackingOrder();
    const int at = order.indexOf(holder);
    const int otherAt = order.indexOf(otherHolder);
    return at >= 0 && otherAt >= 0 && at > otherAt;
}

void KyFramelessNative::writeTransientFor(QWidget *window)
{
    // Qt writes WM_TRANSIENT_FOR, when it maps the window, for the types it counts as transient (dialogs, tools,
    // pop-ups) only: a shown normal window's owner is written here, and taken away again when it has none.
    if (!isX11() || !window || !window->isWindow() || window->windowType() != Qt::Window || !window->windowHandle())
        return;
    xcb_connection_t *connection = QX11Info::connection();
    if (!connection)
        return;
    const auto id = xcb_window_t(window->internalWinId());
    const QWindow *owner = window->windowHandle()->transientParent();
    if (owner && owner->handle()) {
        const auto ownerId = xcb_window_t(owner->winId());
        xcb_change_property(connection, XCB_PROP_MODE_REPLACE, id, XCB_ATOM_WM_TRANSIENT_FOR, XCB_ATOM_WINDOW, 32, 1,
                            &ownerId);
    } else {
        xcb_delete_property(connection, id, XCB_ATOM_WM_TRANSIENT_FOR);
    }
    xcb_flush(connection);
}

void KyFramelessNative::markOwned(QWidget *window)
{
    if (!isX11() || !window || !window->isWindow() || !window->windowHandle())
        return;
    QWindow *handle = window->windowHandle();
    if (window->windowType() == Qt::Window) {
        // Qt writes the owner (WM_TRANSIENT_FOR) when it maps a window only for the types it counts as transient,
        // and takes it away for the others: the native window becomes a dialog, the widget stays what it is. A
        // window already shown gets its owner written now.
        if (handle->type() == Qt::Window)
            handle->setFlags((handle->flags() & ~Qt::WindowType_Mask) | Qt::Dialog);
        QXcbWindowFunctions::setWmWindowType(handle, QXcbWindowFunctions::Dialog);
        if (handle->isVisible())
            writeTransientFor(window);
    }
    xcb_connection_t *connection = QX11Info::connection();
    if (!connection || handle->isVisible())
        return;
    // Qt keeps the atoms it finds in _NET_WM_STATE when it writes its own ones before the map.
    static const xcb_atom_t state = internAtom(connection, QByteArrayLiteral("_NET_WM_STATE"));
    static const xcb_atom_t skipTaskbar = internAtom(connection, QByteArrayLiteral("_NET_WM_STATE_SKIP_TASKBAR"));
    static const xcb_atom_t skipPager = internAtom(connection, QByteArrayLiteral("_NET_WM_STATE_SKIP_PAGER"));
    if (state == XCB_ATOM_NONE || skipTaskbar == XCB_ATOM_NONE || skipPager == XCB_ATOM_NONE)
        return;
    const auto id = xcb_window_t(window->internalWinId());
    xcb_get_property_reply_t *reply = xcb_get_property_reply(
        connection, xcb_get_property(connection, 0, id, state, XCB_ATOM_ATOM, 0, 64), nullptr);
    QVector<xcb_atom_t> atoms;
    if (reply && reply->type == XCB_ATOM_ATOM && reply->format == 32) {
        const auto *data = static_cast<const xcb_atom_t *>(xcb_get_property_value(reply));
        atoms = QVector<xcb_atom_t>(data, data + xcb_get_property_value_length(reply) / 4);
    }
    std::free(reply);
    bool changed = false;
    for (xcb_atom_t atom : {skipTaskbar, skipPager}) {
        if (!atoms.contains(atom)) {
            atoms.append(atom);
            changed = true;
        }
    }
    if (changed)
        xcb_change_property(connection, XCB_PROP_MODE_REPLACE, id, state, XCB_ATOM_ATOM, 32, uint32_t(atoms.size()),
                            atoms.constData());
}
