#pragma once

#include <QWidget>

// Stacking, activation and show state of top-level windows by native handle: what the meeting window and the
// sharing windows ask of the window manager (keep a window in the top-most band or take it out, bring it to the
// foreground, ask which window is active, whether one is minimised, show it in a given way).
//
// The client's own windows are handled through Qt (raise, activate, the stay-on-top hint of their QWindow); windows
// of other applications through EWMH/ICCCM requests to the root window over xcb (_NET_ACTIVE_WINDOW,
// _NET_WM_STATE_ABOVE / _HIDDEN / _MAXIMIZED_*, WM_CHANGE_STATE), which the window manager carries out. Without an
// X11 display (offscreen) only the own windows are handled. Tests replace the whole layer with a recording backend.
//
// GUI thread only.
namespace KyWindowPlacement {

// The show commands understood by showWindow (the values KyHookManager's show commands use).
enum ShowCommand {
    Hide = 0,
    ShowNormal = 1,
    ShowMinimized = 2,
    ShowMaximized = 3,
    ShowNoActivate = 4,
    Show = 5,
    Minimize = 6,
    ShowMinNoActive = 7,
    ShowNA = 8,
    Restore = 9,
};

// What the layer does with a handle; the default one is the X11/Qt implementation above.
class Backend
{
public:
    virtual ~Backend() = default;
    // true: the window joins the top-most band (stays above normal windows); false: it leaves it. No move, no resize.
    virtual void setTopMost(WId window, bool topMost) = 0;
    virtual void setForeground(WId window) = 0;
    // The active window, 0 when none is known.
    virtual WId foreground() = 0;
    virtual bool isMinimized(WId window) = 0;
    virtual void showWindow(WId window, int showCommand) = 0;
};

// Replaces the layer's backend (the caller keeps ownership; null restores the default one).
void setBackend(Backend *backend);
Backend *backend();

void setTopMost(WId window, bool topMost);
// Takes the window into the top-most band and out again: it ends up above the other normal windows, without
// staying there.
void bringAboveOthers(WId window);
void setForeground(WId window);
WId foreground();
bool isMinimized(WId window);
void showWindow(WId window, int showCommand);

} // namespace KyWindowPlacement
