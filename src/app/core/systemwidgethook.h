#pragma once

#include <QWidget>

class SystemWidgetHookDelegate;

// Reports, to one process-wide delegate, each top-level window of the desktop that is created or destroyed, while a
// window of the client is registered. On an X server the notifications are the root window's substructure events
// (CreateNotify, DestroyNotify), read through a native event filter; other platforms (offscreen) report nothing.
// The delegate is called from the GUI thread's event loop, never from inside the native event filter.
//
// A parentless widget that is never shown; the meeting window creates it, registers its own window when sharing
// starts and unregisters when it ends. Destroying the hook unregisters it and forgets its delegate.
class SystemWidgetHook : public QWidget
{
    Q_OBJECT

public:
    explicit SystemWidgetHook(SystemWidgetHookDelegate *delegate);
    ~SystemWidgetHook() override;

    // Does nothing when that window is already registered.
    void registerShellHook(WId window);
    void unregisterShellHook();

    // Whether the X notifications are being watched (a window is registered on an X server).
    static bool isWatching();
};
