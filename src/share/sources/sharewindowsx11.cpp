// The window walk on X11: one connection of its own per call, every request sent before the first reply is read
// (one round trip for the whole walk rather than one per window), and every reply read with its error so that a
// window that vanishes mid-walk is simply left out: with xcb, failed requests never reach Xlib's default error
// handler, which would end the process.

#include "sharewindowinfo.h"

#include <QList>
#include <QtGlobal>

#include <xcb/xcb.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace {

// Each enumerator is the index of its name in kAtomNames and of its value in an Atoms array.
// AtomCount has to stay last, because it sizes both arrays.
enum Atom {
    NetClientListStacking,
    NetClientList,
    NetSupportingWmCheck,
    NetWmPid,
    NetWmName,
    NetWmWindowType,
    NetWmState,
    NetWmStateHidden,
    NetWmStateSkipTaskbar,
    Utf8String,
    TypeUtility,
    TypeToolbar,
    TypeMenu,
    TypeDropdownMenu,
    TypePopupMenu,
    TypeTooltip,
    TypeNotification,
    TypeSplash,
    TypeDock,
    TypeDesktop,
    AtomCount
};

// The order must match the enumeration above: a swapped pair still compiles and silently queries
// the wrong property. An enumerator added without a name here leaves a null pointer at the end,
// which internAtoms would pass to strlen.
constexpr const char *kAtomNames[AtomCount] = {
    "_NET_CLIENT_LIST_STACKING",
    "_NET_CLIENT_LIST",
    "_NET_SUPPORTING_WM_CHECK",
    "_NET_WM_PID",
    "_NET_WM_NAME",
    "_NET_WM_WINDOW_TYPE",
    "_NET_WM_STATE",
    "_NET_WM_STATE_HIDDEN",
    "_NET_WM_STATE_SKIP_TASKBAR",
    "UTF8_STRING",
    "_NET_WM_WINDOW_TYPE_UTILITY",
    "_NET_WM_WINDOW_TYPE_TOOLBAR",
    "_NET_WM_WINDOW_TYPE_MENU",
    "_NET_WM_WINDOW_TYPE_DROPDOWN_MENU",
    "_NET_WM_WINDOW_TYPE_POPUP_MENU",
    "_NET_WM_WINDOW_TYPE_TOOLTIP",
    "_NET_WM_WINDOW_TYPE_NOTIFICATION",
    "_NET_WM_WINDOW_TYPE_SPLASH",
    "_NET_WM_WINDOW_TYPE_DOCK",
    "_NET_WM_WINDOW_TYPE_DESKTOP",
};

// Property lengths are counted in 32-bit units: 256 units hold a title of 255 characters in any UTF-8.
constexpr uint32_t kTextUnits = 256;
// Room for 64 atoms in a window's type or state list; further entries are not fetched.
constexpr uint32_t kListUnits = 64;
// Room for 65536 window ids, which is 256 KiB of property data.
constexpr uint32_t kWindowListUnits = 1u << 16;

using Atoms = std::array<xcb_atom_t, AtomCount>;

// Must also run for a connection that failed to open: xcb_connect then still returns an object,
// and xcb_disconnect is what releases it.
struct ConnectionCloser
{
    void operator()(xcb_connection_t *connection) const { xcb_disconnect(connection); }
};
using Connection = std::unique_ptr<xcb_connection_t, ConnectionCloser>;

// xcb allocates replies with malloc, so they need free rather than delete.
template <typename T> struct Freer
{
    void operator()(T *reply) const { std::free(reply); }
};
using PropertyReply = std::unique_ptr<xcb_get_property_reply_t, Freer<xcb_get_property_reply_t>>;

// The reply, or null when the request failed (its error is dropped here, never reported elsewhere).
PropertyReply propertyReply(xcb_connection_t *connection, xcb_get_property_cookie_t cookie, bool *failed = nullptr)
{
    // A missing property is not an error: the server answers with type None and no data. Null is
    // left for real failures, such as a window destroyed since it was listed or a broken
    // connection.
    xcb_generic_error_t *error = nullptr;
    PropertyReply reply(xcb_get_property_reply(connection, cookie, &error));
    if (error) {
        std::free(error);
        reply.reset();
    }
    // The flag is raised but never lowered, so a caller can pass the same variable to several
    // calls and test it once at the end.
    if (failed && !reply)
        *failed = true;
    return reply;
}

// Only queues the request; propertyReply waits for the answer. The two zeros leave the property in
// place and read it from its start. If the stored type differs from the requested one, the server
// reports the real type but sends no data, so the readers below get an empty value.
xcb_get_property_cookie_t askProperty(xcb_connection_t *connection, xcb_window_t window, xcb_atom_t property,
                                      xcb_atom_t type, uint32_t units)
{
    return xcb_get_property(connection, 0, window, property, type, 0, units);
}

template <typename T> QVector<T> values32(const xcb_get_property_reply_t *reply)
{
    // Stays empty for a failed request, for an absent property (format 0) and for items of another
    // width.
    QVector<T> values;
    if (!reply || reply->format != 32)
        return values;
    // The length is in bytes, so 12 bytes give 3 values. xcb packs 32-bit items at four bytes
    // each, unlike Xlib, which widens them to long.
    const int count = xcb_get_property_value_length(reply) / 4;
    const auto *data = static_cast<const uint32_t *>(xcb_get_property_value(reply));
    values.reserve(count);
    for (int i = 0; i < count; ++i)
        values.append(T(data[i]));
    return values;
}

QByteArray bytes(const xcb_get_property_reply_t *reply)
{
    if (!reply || reply->format != 8)
        return {};
    // The explicit length is needed because property data has no terminating null and may contain
    // nulls, as WM_CLASS does. The bytes are copied, so the result outlives the reply.
    return QByteArray(static_cast<const char *>(xcb_get_property_value(reply)), xcb_get_property_value_length(reply));
}

Atoms internAtoms(xcb_connection_t *connection)
{
    // All 20 requests go out before the first answer is awaited, so the names cost one round trip
    // together. The 0 passed as only_if_exists makes the server create unknown names, so a name no
    // client has used yet still gets an atom.
    std::array<xcb_intern_atom_cookie_t, AtomCount> cookies;
    for (int i = 0; i < AtomCount; ++i)
        cookies[i] = xcb_intern_atom(connection, 0, uint16_t(std::strlen(kAtomNames[i])), kAtomNames[i]);
    Atoms atoms{};
    for (int i = 0; i < AtomCount; ++i) {
        xcb_generic_error_t *error = nullptr;
        xcb_intern_atom_reply_t *reply = xcb_intern_atom_reply(connection, cookies[i], &error);
        std::free(error);
        // A failed lookup is stored as XCB_ATOM_NONE. Code that compares against these atoms has
        // to skip that value in the data it reads, or it would match every atom that failed.
        atoms[i] = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
        std::free(reply);
    }
    return atoms;
}

// A window manager that follows the desktop conventions names a check window on the root, and that window names
// itself; a name left behind by a window manager that has gone points at nothing.
bool windowManagerRunning(xcb_connection_t *connection, xcb_window_t root, const Atoms &atoms)
{
    const xcb_atom_t check = atoms[NetSupportingWmCheck];
    const QVector<xcb_window_t> named = values32<xcb_window_t>(
        propertyReply(connection, askProperty(connection, root, check, XCB_ATOM_WINDOW, 1)).get());
    // No property on the root, or one that holds no window, means that no conforming window
    // manager has announced itself.
    if (named.isEmpty() || named.first() == XCB_WINDOW_NONE)
        return false;
    const QVector<xcb_window_t> self = values32<xcb_window_t>(
        propertyReply(connection, askProperty(connection, named.first(), check, XCB_ATOM_WINDOW, 1)).get());
    // If the root names window 0x400001, that window must carry the same property holding
    // 0x400001. A destroyed window makes the request fail, and an unrelated window that reuses the
    // id lacks the property; both give false.
    return !self.isEmpty() && self.first() == named.first();
}

// Bottom to top.
QVector<xcb_window_t> stackingOrder(xcb_connection_t *connection, xcb_window_t root, const Atoms &atoms,
                                    bool windowManager)
{
    if (windowManager) {
        // The stacking list is preferred, and the plain list is asked for only when the first is
        // absent or unreadable. A list that exists but is empty is a valid answer and ends the
        // search.
        for (const Atom list : {NetClientListStacking, NetClientList}) {
            const PropertyReply reply = propertyReply(
                connection, askProperty(connection, root, atoms[list], XCB_ATOM_WINDOW, kWindowListUnits));
            if (reply && reply->type != XCB_ATOM_NONE)
                return values32<xcb_window_t>(reply.get());
        }
        // The root's children are no substitute here: many window managers wrap clients in frame
        // windows, and the walk would then list the frames, which lack the clients' properties.
        return {};
    }
    // Without a window manager the clients are direct children of the root, and the server returns
    // children in stacking order, lowest first.
    xcb_generic_error_t *error = nullptr;
    std::unique_ptr<xcb_query_tree_reply_t, Freer<xcb_query_tree_reply_t>> tree(
        xcb_query_tree_reply(connection, xcb_query_tree(connection, root), &error));
    std::free(error);
    if (!tree)
        return {};
    const xcb_window_t *children = xcb_query_tree_children(tree.get());
    // The child array lies inside the reply, so it is copied before the reply is freed.
    return QVector<xcb_window_t>(children, children + xcb_query_tree_children_length(tree.get()));
}

// The unanswered requests for one window. The property cookies share one type, so the compiler
// cannot catch a mix-up: the order of the fields must match the order of the initialisers in
// readTopLevelWindows.
struct Pending
{
    xcb_window_t window;
    xcb_get_window_attributes_cookie_t attributes;
    xcb_get_property_cookie_t transientFor;
    xcb_get_property_cookie_t pid;
    xcb_get_property_cookie_t types;
    xcb_get_property_cookie_t states;
    xcb_get_property_cookie_t wmClass;
    xcb_get_property_cookie_t netName;
    xcb_get_property_cookie_t name;
};

QString titleOf(const xcb_get_property_reply_t *netName, const xcb_get_property_reply_t *name, xcb_atom_t utf8)
{
    // The presence of _NET_WM_NAME decides, not its content: an existing but empty one gives an
    // empty title, and WM_NAME is not consulted.
    if (netName && netName->type != XCB_ATOM_NONE)
        return cutWindowTitle(QString::fromUtf8(bytes(netName)));
    if (!name || name->type == XCB_ATOM_NONE)
        return {};
    const QByteArray text = bytes(name);
    // WM_NAME was requested with any type, so its encoding is taken from the type in the reply;
    // everything but UTF8_STRING is read as Latin-1.
    return cutWindowTitle(name->type == utf8 ? QString::fromUtf8(text) : QString::fromLatin1(text));
}

// "instance\0class\0": the class part, else the instance.
QByteArray classOf(const xcb_get_property_reply_t *reply)
{
    // "xterm\0XTerm\0" splits into "xterm", "XTerm" and an empty tail, which gives "XTerm".
    // "xterm\0" has an empty second part and gives "xterm"; a missing property gives an empty
    // result.
    const QList<QByteArray> parts = bytes(reply).split('\0');
    if (parts.size() >= 2 && !parts.at(1).isEmpty())
        return parts.at(1);
    return parts.value(0);
}

} // namespace

QVector<ShareWindowInfo> readTopLevelWindows()
{
    // Every early return here gives an empty list, so a caller cannot tell an unreachable display
    // from one without windows.
    if (qEnvironmentVariableIsEmpty("DISPLAY"))
        return {};
    int screenNumber = 0;
    // Declared before everything that uses the connection, so it is closed last; the screen data
    // read below belongs to it. The display name also selects the screen: ":0.1" sets screenNumber
    // to 1.
    Connection connection(xcb_connect(nullptr, &screenNumber));
    xcb_connection_t *c = connection.get();
    if (xcb_connection_has_error(c))
        return {};
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(c));
    for (int i = 0; i < screenNumber && screens.rem; ++i)
        xcb_screen_next(&screens);
    // The iterator runs out when the display name asks for a screen the server does not have.
    if (!screens.rem)
        return {};
    const xcb_window_t root = screens.data->root;

    const Atoms atoms = internAtoms(c);
    const bool windowManager = windowManagerRunning(c, root, atoms);
    QVector<xcb_window_t> order = stackingOrder(c, root, atoms, windowManager);
    // From here on the topmost window comes first, and the result keeps that order.
    std::reverse(order.begin(), order.end());

    QVector<Pending> pending;
    pending.reserve(order.size());
    for (const xcb_window_t window : order) {
        // Queues eight requests without waiting for an answer. Reading a reply inside this loop
        // would bring back a round trip per window.
        pending.append({window, xcb_get_window_attributes(c, window),
                        askProperty(c, window, XCB_ATOM_WM_TRANSIENT_FOR, XCB_ATOM_WINDOW, 1),
                        askProperty(c, window, atoms[NetWmPid], XCB_ATOM_CARDINAL, 1),
                        askProperty(c, window, atoms[NetWmWindowType], XCB_ATOM_ATOM, kListUnits),
                        askProperty(c, window, atoms[NetWmState], XCB_ATOM_ATOM, kListUnits),
                        askProperty(c, window, XCB_ATOM_WM_CLASS, XCB_ATOM_STRING, kTextUnits),
                        askProperty(c, window, atoms[NetWmName], atoms[Utf8String], kTextUnits),
                        askProperty(c, window, XCB_ATOM_WM_NAME, XCB_GET_PROPERTY_TYPE_ANY, kTextUnits)});
    }

    QVector<ShareWindowInfo> windows;
    windows.reserve(pending.size());
    for (const Pending &request : pending) {
        // Every reply is collected, even after a failure, so that none is left queued on the connection.
        bool failed = false;
        xcb_generic_error_t *error = nullptr;
        std::unique_ptr<xcb_get_window_attributes_reply_t, Freer<xcb_get_window_attributes_reply_t>> attributes(
            xcb_get_window_attributes_reply(c, request.attributes, &error));
        // Skipping the window on failure also protects the later read of map_state, which needs a
        // valid attributes reply.
        if (error || !attributes)
            failed = true;
        std::free(error);
        const PropertyReply transientFor = propertyReply(c, request.transientFor, &failed);
        const PropertyReply pid = propertyReply(c, request.pid, &failed);
        const PropertyReply types = propertyReply(c, request.types, &failed);
        const PropertyReply states = propertyReply(c, request.states, &failed);
        const PropertyReply wmClass = propertyReply(c, request.wmClass, &failed);
        const PropertyReply netName = propertyReply(c, request.netName, &failed);
        const PropertyReply name = propertyReply(c, request.name, &failed);
        if (failed)
            continue;

        ShareWindowInfo info;
        info.window = WId(request.window);
        // A managed window counts as visible even while unmapped, because window managers commonly
        // unmap minimised windows and those on other desktops. Without a manager the map state is
        // the only evidence.
        info.visible = windowManager || attributes->map_state != XCB_MAP_STATE_UNMAPPED;
        const QVector<xcb_window_t> owner = values32<xcb_window_t>(transientFor.get());
        info.hasOwner = !owner.isEmpty() && owner.first() != XCB_WINDOW_NONE;
        // Stays 0 when the window does not state its process.
        info.processId = values32<quint32>(pid.get()).value(0);
        // A window may list several types in order of preference; one match anywhere in the list
        // is enough to set a flag.
        for (const xcb_atom_t type : values32<xcb_atom_t>(types.get())) {
            if (type == XCB_ATOM_NONE)
                continue;
            if (type == atoms[TypeDock] || type == atoms[TypeDesktop])
                info.shellWindow = true;
            for (const Atom tool : {TypeUtility, TypeToolbar, TypeMenu, TypeDropdownMenu, TypePopupMenu, TypeTooltip,
                                    TypeNotification, TypeSplash}) {
                if (type == atoms[tool])
                    info.toolWindow = true;
            }
        }
        for (const xcb_atom_t state : values32<xcb_atom_t>(states.get())) {
            if (state == XCB_ATOM_NONE)
                continue;
            // A window that asks to stay off the taskbar is treated like a tool window, whatever
            // its declared type.
            if (state == atoms[NetWmStateSkipTaskbar])
                info.toolWindow = true;
            if (state == atoms[NetWmStateHidden])
                info.minimised = true;
        }
        info.className = classOf(wmClass.get());
        info.title = titleOf(netName.get(), name.get(), atoms[Utf8String]);
        windows.append(info);
    }
    return windows;
}
