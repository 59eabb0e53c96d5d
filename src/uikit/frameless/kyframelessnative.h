#pragma once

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
    // Hands the drag to the window manager's move loop; false when the platform or window manager has none.
    static bool startSystemMove(QWidget *window);
};
