#pragma once

#include <QByteArray>
#include <QString>
#include <QVector>
#include <qwindowdefs.h>

// What the window walk knows of one top-level window, read from the window system into neutral fields so that the
// listing rules (isShareableWindow) do not depend on where they came from. On X11 (readTopLevelWindows):
// - visible: managed by the window manager (minimised included) or, with none, mapped;
// - hasOwner: WM_TRANSIENT_FOR names a window;
// - toolWindow: a utility, tool bar, menu, pop-up, tooltip, notification or splash type, or skip-taskbar;
// - shellWindow: a dock or desktop type;
// - className: the class part of WM_CLASS;
// - minimised: hidden by the window manager (_NET_WM_STATE_HIDDEN).
// The store-app frame's fields (hasCoreWindowChild, noActivate, thickFrame) have no X11 counterpart and stay false.
struct ShareWindowInfo
{
    WId window = 0;
    quint32 processId = 0;
    QByteArray className;
    QString title; // at most kMaxTitleLength characters
    bool visible = false;
    bool hasOwner = false;
    bool toolWindow = false;
    bool shellWindow = false;
    bool minimised = false;
    bool hasCoreWindowChild = false;
    bool noActivate = false;
    bool thickFrame = false;

    static constexpr int kMaxTitleLength = 255;
};

// Whether the window is listed as a shareable application window, for a walk run by process `currentProcessId`:
// visible, without owner, of another process, no tool window, no shell window (by type or by one of the shell class
// names, compared case-sensitively), and a store-app frame only when it hosts its core window, is minimised, or is
// neither a no-activate nor a resizable frame.
bool isShareableWindow(const ShareWindowInfo &window, quint32 currentProcessId);

// The title cut to ShareWindowInfo::kMaxTitleLength characters, never inside a surrogate pair.
QString cutWindowTitle(const QString &title);

// The top-level windows of the X server named by DISPLAY, front to back: the window manager's stacking list
// reversed, or, without a window manager, the root window's children top first. Opens and closes a connection of its
// own on every call (never the toolkit's), so it may run on any thread. A window that vanishes during the walk is
// left out; no X error ever reaches an error handler. Empty when no server can be reached.
QVector<ShareWindowInfo> readTopLevelWindows();
