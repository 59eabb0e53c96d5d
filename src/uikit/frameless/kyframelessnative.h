#pragma once

#include <QList>
#include <QPoint>

class QWidget;

// The few native window services the kit needs, in their Linux form: the compositing manager's presence on X11,
// the taskbar state and the window manager's own move loop. Under a non-X11 platform (offscreen, Wayland) they
// answer with what that platform can do.
class KyFramelessNative
{
public:
    KyFramelessNative() = delete;

    static bool isX11();
    // True when an X11 compositing manager owns the selection _NET_WM_CM_S<n> of the default screen n. Outside X11
    // translucent windows are always composed, so the answer is true there.
    static bool isCompositingManagerRunning();
    // The same for X screen n (the selection _NET_WM_CM_S<n>).
    static bool isCompositingManagerRunning(int screen);
    // Whether the taskbar hides itself. Linux desktops give no portable answer and a maximised window must never
    // cover a panel, so this is always false.
    static bool isTaskbarAutoHide();
    // Hands the drag to the window manager's move loop; false when the platform or window manager has none. The
    // place where the drag began (`pressGlobal`, logical pixels; the pointer's place when null) stays under the
    // pointer. The window receives the button's release at once: the manager has the pointer from then on.
    static bool startSystemMove(QWidget *window, const QPoint &pressGlobal = QPoint());
    // True when an X11 window manager runs (an EWMH manager names its check window on the root window, and that
    // window names itself; any manager holds the root window's substructure redirection). Without one nobody keeps dialogs above their windows: the client stacks its own
    // windows. Outside X11 the platform stacks windows, so the answer is true there.
    static bool hasWindowManager();
    // True when the running window manager announces the EWMH hint `name` (one of _NET_SUPPORTED on the root
    // window, its check window alive); false without one that does, and outside X11.
    static bool windowManagerSupports(const char *name);
    // Tells the window manager that a top-level window which belongs to another one (its transient parent is set)
    // is a dialog of it and stays out of task bars and pagers: a window that Qt announces as a normal window gets
    // the dialog type. X11 only; for a window not yet mapped (the state of a mapped one is the manager's).
    static void markOwned(QWidget *window);
    // Mirrors a normal top-level window's transient parent into WM_TRANSIENT_FOR (removed without one), which Qt
    // leaves out for that type. X11 only.
    static void writeTransientFor(QWidget *window);
    // The root window's children, bottom to top (X11 only; empty elsewhere). Without a window manager these are
    // the top-level windows themselves.
    static QList<unsigned int> stackingOrder();
    // The window manager's stacking of its client windows, bottom to top (EWMH _NET_CLIENT_LIST_STACKING on the root
    // window; empty without a manager or outside X11).
    static QList<unsigned int> clientStackingOrder();
    // The atom of _NET_CLIENT_LIST_STACKING, for following its changes (0 outside X11).
    static unsigned int clientStackingAtom();
    // Puts a top-level window directly above another one (X11 only, without a window manager: managed windows sit
    // in frames and are no siblings).
    static void stackAbove(unsigned int window, unsigned int sibling);
    // The root's child that holds the window: a reparenting window manager's frame, or the window itself. 0 when the
    // window is gone, and outside X11.
    static unsigned int rootChildOf(unsigned int window);
    // Whether `window` is stacked above `other` among the root's children (each by the child that holds it). False
    // when either is not on the screen, and outside X11.
    static bool isStackedAbove(unsigned int window, unsigned int other);
};
