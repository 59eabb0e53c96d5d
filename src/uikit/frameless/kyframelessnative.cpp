#include "kyframelessnative.h"

#include <QByteArray>
#include <QGuiApplication>
#include <QWidget>
#include <QWindow>
#include <QX11Info>

#include <xcb/xcb.h>

#include <cstdlib>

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

bool KyFramelessNative::startSystemMove(QWidget *window)
{
    if (!window)
        return false;
    QWindow *handle = window->windowHandle();
    return handle && handle->startSystemMove();
}
