/*
 * Sends window requests (on top, foreground, show, minimize) to a backend that can be replaced.
 * For a given window, the default backend first checks whether the id is a top-level widget of
 * this process and then uses Qt; for other ids it talks to the X server, mostly through client
 * messages that the window manager may or may not honour. Without X11, or with id 0, requests for
 * such windows do nothing and isMinimized() answers false.
 */
#include "kywindowplacement.h"

#include "kyframelessnative.h"

#include <QApplication>
#include <QByteArray>
#include <QVector>
#include <QWindow>
#include <QX11Info>

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#include <memory>

namespace {

// ICCCM WM_STATE values and the EWMH _NET_WM_STATE actions.
constexpr uint32_t kIconicState = 3;
constexpr uint32_t kStateRemove = 0;
constexpr uint32_t kStateAdd = 1;
// The source indication of a request made by an ordinary application (EWMH).
constexpr uint32_t kSourceApplication = 1;

// XCB replies are allocated with malloc, so they must go back through free(), not delete.
template <typename T> using Reply = std::unique_ptr<T, decltype(&std::free)>;

xcb_atom_t atom(xcb_connection_t *connection, const char *name)
{
    // Waits for a server round trip on each call. The 0 makes the server create a missing atom, so
    // XCB_ATOM_NONE comes back only when the request itself fails.
    Reply<xcb_intern_atom_reply_t> reply(
        xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 0, uint16_t(std::strlen(name)), name), nullptr),
        &std::free);
    return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
}

// The 32-bit values of a window property, empty when it is not set.
QVector<uint32_t> property32(xcb_connection_t *connection, xcb_window_t window, xcb_atom_t name, xcb_atom_t type)
{
    QVector<uint32_t> values;
    if (name == XCB_ATOM_NONE)
        return values;
    // Another client's window may be gone by the time it is asked: the error means the same as an unset property.
    xcb_generic_error_t *error = nullptr;
    // Reads at most 1024 units of 32 bits; a longer property is cut off there.
    Reply<xcb_get_property_reply_t> reply(
        xcb_get_property_reply(connection, xcb_get_property(connection, 0, window, name, type, 0, 1024), &error),
        &std::free);
    std::free(error);
    if (!reply || reply->format != 32)
        return values;
    const auto *data = static_cast<const uint32_t *>(xcb_get_property_value(reply.get()));
    // The length is in bytes, four to a value. XCB packs these values as uint32_t on 64-bit
    // systems too, unlike Xlib, which hands them out as longs.
    const int count = xcb_get_property_value_length(reply.get()) / 4;
    for (int i = 0; i < count; ++i)
        values << data[i];
    return values;
}

// The Qt widget whose native top-level window this is, or null for another application's window.
QWidget *ownWindow(WId window)
{
    // QWidget::find() knows only this process's widgets. A native child widget also ends as null
    // here, so its id takes the X11 path.
    QWidget *widget = window ? QWidget::find(window) : nullptr;
    return widget && widget->isWindow() ? widget : nullptr;
}

void activateOwn(QWidget *widget)
{
    // raise() only changes the stacking order; the calls after it ask for activation and with it
    // the keyboard focus.
    widget->raise();
    // The window manager lets an activation through that comes as the user's request.
    if (QWindow *handle = widget->windowHandle())
        handle->requestActivate();
    widget->activateWindow();
}

// The methods that take a window try the Qt path first and return from it, so X11 requests go out
// only for ids that ownWindow() does not recognise. foreground() works the other way round: the X
// server is asked first and Qt is the fallback.
class DefaultBackend : public KyWindowPlacement::Backend
{
public:
    void setTopMost(WId window, bool topMost) override
    {
        if (QWidget *own = ownWindow(window)) {
            // On the native window only: changing the widget's flags would hide and re-create it.
            if (QWindow *handle = own->windowHandle())
                handle->setFlag(Qt::WindowStaysOnTopHint, topMost);
            if (topMost)
                own->raise();
            return;
        }
        if (!x11() || !window)
            return;
        xcb_connection_t *c = QX11Info::connection();
        // The values are action, first state, second state (none here), source and an unused 0:
        // switching on sends 1, ABOVE, 0, 1, 0.
        sendToRoot(c, xcb_window_t(window), atom(c, "_NET_WM_STATE"),
                   {topMost ? kStateAdd : kStateRemove, atom(c, "_NET_WM_STATE_ABOVE"), 0, kSourceApplication, 0});
        // Switching off sends no restack request, so bringAboveOthers() can clear the state
        // without asking for a lower place.
        if (topMost)
            raise(c, xcb_window_t(window));
        // XCB queues requests in the client; without the flush they could wait there until a later
        // call sends them.
        xcb_flush(c);
    }

    void setForeground(WId window) override
    {
        if (QWidget *own = ownWindow(window)) {
            activateOwn(own);
            return;
        }
        if (!x11() || !window)
            return;
        xcb_connection_t *c = QX11Info::connection();
        // The values are source, time stamp and the sender's own active window, which is left at
        // 0.
        sendToRoot(c, xcb_window_t(window), atom(c, "_NET_ACTIVE_WINDOW"),
                   {kSourceApplication, XCB_CURRENT_TIME, 0, 0, 0});
        raise(c, xcb_window_t(window));
        xcb_flush(c);
    }

    WId foreground() override
    {
        if (x11()) {
            xcb_connection_t *c = QX11Info::connection();
            const QVector<uint32_t> active =
                property32(c, QX11Info::appRootWindow(), atom(c, "_NET_ACTIVE_WINDOW"), XCB_ATOM_WINDOW);
            // An unset property and the value XCB_NONE both fall through to Qt's active window; if
            // there is none either, the result is 0.
            if (!active.isEmpty() && active.first() != XCB_NONE)
                return WId(active.first());
        }
        // No window manager publishes the active window: the client knows its own.
        QWidget *own = QApplication::activeWindow();
        return own ? own->winId() : 0;
    }

    bool isMinimized(WId window) override
    {
        if (QWidget *own = ownWindow(window))
            return own->isMinimized();
        if (!x11() || !window)
            return false;
        xcb_connection_t *c = QX11Info::connection();
        const xcb_window_t w = xcb_window_t(window);
        const xcb_atom_t wmState = atom(c, "WM_STATE");
        // ICCCM uses WM_STATE as both the name and the type of this property, hence the same atom
        // twice. Its first value is the state, 3 for iconic.
        const QVector<uint32_t> state = property32(c, w, wmState, wmState);
        if (!state.isEmpty() && state.first() == kIconicState)
            return true;
        // Reached when WM_STATE is unset or not iconic: the window's EWMH state list may still
        // hold the hidden atom.
        return property32(c, w, atom(c, "_NET_WM_STATE"), XCB_ATOM_ATOM).contains(atom(c, "_NET_WM_STATE_HIDDEN"));
    }

    void showWindow(WId window, int showCommand) override
    {
        if (QWidget *own = ownWindow(window)) {
            showOwn(own, showCommand);
            return;
        }
        if (!x11() || !window)
            return;
        xcb_connection_t *c = QX11Info::connection();
        const xcb_window_t w = xcb_window_t(window);
        const xcb_atom_t netState = atom(c, "_NET_WM_STATE");
        const xcb_atom_t maxVert = atom(c, "_NET_WM_STATE_MAXIMIZED_VERT");
        const xcb_atom_t maxHorz = atom(c, "_NET_WM_STATE_MAXIMIZED_HORZ");
        switch (showCommand) {
        case KyWindowPlacement::Hide:
            xcb_unmap_window(c, w);
            break;
        case KyWindowPlacement::ShowMinimized:
        case KyWindowPlacement::Minimize:
        case KyWindowPlacement::ShowMinNoActive:
            // ICCCM: a client asks its window manager to iconify a window with WM_CHANGE_STATE.
            sendToRoot(c, w, atom(c, "WM_CHANGE_STATE"), {kIconicState, 0, 0, 0, 0});
            break;
        case KyWindowPlacement::ShowMaximized:
            // Mapped first, because the EWMH state message is meant for mapped windows. Both
            // directions travel in one message, so the window is maximized in a single change.
            xcb_map_window(c, w);
            sendToRoot(c, w, netState, {kStateAdd, maxVert, maxHorz, kSourceApplication, 0});
            sendToRoot(c, w, atom(c, "_NET_ACTIVE_WINDOW"), {kSourceApplication, XCB_CURRENT_TIME, 0, 0, 0});
            break;
        case KyWindowPlacement::ShowNormal:
        case KyWindowPlacement::Restore:
            // Mapping is how a client leaves the iconic state under ICCCM. Both commands also
            // clear maximization, so Restore asks for the normal size even for a window that was
            // maximized before it was minimized.
            xcb_map_window(c, w);
            sendToRoot(c, w, netState, {kStateRemove, maxVert, maxHorz, kSourceApplication, 0});
            sendToRoot(c, w, netState, {kStateRemove, atom(c, "_NET_WM_STATE_HIDDEN"), 0, kSourceApplication, 0});
            sendToRoot(c, w, atom(c, "_NET_ACTIVE_WINDOW"), {kSourceApplication, XCB_CURRENT_TIME, 0, 0, 0});
            break;
        default:
            // Shown in its current state; only Show activates.
            xcb_map_window(c, w);
            if (showCommand == KyWindowPlacement::Show)
                sendToRoot(c, w, atom(c, "_NET_ACTIVE_WINDOW"), {kSourceApplication, XCB_CURRENT_TIME, 0, 0, 0});
            break;
        }
        xcb_flush(c);
    }

private:
    // The platform check comes first, so QX11Info is asked for a connection only on X11.
    static bool x11() { return KyFramelessNative::isX11() && QX11Info::connection(); }

    static void showOwn(QWidget *own, int showCommand)
    {
        // Groups the commands as the X11 switch does; a value without a case is shown but not
        // activated.
        switch (showCommand) {
        case KyWindowPlacement::Hide:
            own->hide();
            break;
        case KyWindowPlacement::ShowMinimized:
        case KyWindowPlacement::Minimize:
        case KyWindowPlacement::ShowMinNoActive:
            own->showMinimized();
            break;
        case KyWindowPlacement::ShowMaximized:
            own->showMaximized();
            activateOwn(own);
            break;
        case KyWindowPlacement::ShowNormal:
        case KyWindowPlacement::Restore:
            own->showNormal();
            activateOwn(own);
            break;
        default:
            own->show();
            if (showCommand == KyWindowPlacement::Show)
                activateOwn(own);
            break;
        }
    }

    // A client message about the window, sent to the root window where the window manager listens (EWMH).
    static void sendToRoot(xcb_connection_t *c, xcb_window_t window, xcb_atom_t type,
                           std::initializer_list<uint32_t> data)
    {
        // atom() gives this value when its request failed, and then there is no message type to
        // send.
        if (type == XCB_ATOM_NONE)
            return;
        xcb_client_message_event_t event;
        // Clears the fields not set below, so that no stray stack bytes go to the server.
        std::memset(&event, 0, sizeof(event));
        event.response_type = XCB_CLIENT_MESSAGE;
        event.format = 32;
        event.window = window;
        event.type = type;
        // data32 has room for five values, so data must not be longer; the callers above pass
        // exactly five.
        int i = 0;
        for (uint32_t value : data)
            event.data.data32[i++] = value;
        // The mask picks the clients that selected these events on the root window; redirect can
        // be held by one client only, the window manager.
        xcb_send_event(c, 0, QX11Info::appRootWindow(),
                       XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                       reinterpret_cast<const char *>(&event));
    }

    // Without a window manager nobody acts on the requests: restack the window directly too (a managed window's
    // restack request goes to its manager, which may honour it).
    static void raise(xcb_connection_t *c, xcb_window_t window)
    {
        const uint32_t above = XCB_STACK_MODE_ABOVE;
        // One mask bit is set, so the value list is a single number. With no sibling named, the
        // window is asked to the top of the whole stack.
        xcb_configure_window(c, window, XCB_CONFIG_WINDOW_STACK_MODE, &above);
    }
};

KyWindowPlacement::Backend *&currentBackend()
{
    static KyWindowPlacement::Backend *backend = nullptr;
    return backend;
}

} // namespace

namespace KyWindowPlacement {

void setBackend(Backend *replacement)
{
    // The pointer is kept but not owned: the object has to stay alive until another call replaces
    // it. Null brings the default backend back.
    currentBackend() = replacement;
}

Backend *backend()
{
    static DefaultBackend defaultBackend;
    // Read again at each call, so a replacement takes effect with the next request.
    Backend *replacement = currentBackend();
    return replacement ? replacement : &defaultBackend;
}

void setTopMost(WId window, bool topMost)
{
    backend()->setTopMost(window, topMost);
}

void bringAboveOthers(WId window)
{
    // The first call raises the window, the second gives up the on-top state so that others can
    // cover it later. A window that was on top before loses that state too.
    setTopMost(window, true);
    setTopMost(window, false);
}

void setForeground(WId window)
{
    backend()->setForeground(window);
}

WId foreground()
{
    return backend()->foreground();
}

bool isMinimized(WId window)
{
    return backend()->isMinimized(window);
}

void showWindow(WId window, int showCommand)
{
    backend()->showWindow(window, showCommand);
}

} // namespace KyWindowPlacement
