#include "kyhdpiscaling.h"

#include "kyframelessnative.h"
#include "kysysteminfo.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QVariant>

#include <xcb/xcb.h>

namespace {
const char kCompositionProperty[] = "__vantor_wm_compose";

// The short connection of xScreenCount, left open until the application object has its own. Closed first, it could
// be the display's last client: the X server then resets (on Xvfb or a bare Xorg it also compiles its keymap again,
// about 100 ms) and the application object's connection waits for that.
xcb_connection_t *g_screenCountConnection = nullptr;

void closeScreenCountConnection()
{
    if (g_screenCountConnection) {
        xcb_disconnect(g_screenCountConnection);
        g_screenCountConnection = nullptr;
    }
}

// The number of X screens of the display the client will open (0 when it opens none: another platform or no
// display). Asked before the application object exists, so over a short connection of its own.
int xScreenCount()
{
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    if ((!platform.isEmpty() && !platform.startsWith("xcb")) || qEnvironmentVariableIsEmpty("DISPLAY"))
        return 0;
    if (!g_screenCountConnection) {
        xcb_connection_t *connection = xcb_connect(nullptr, nullptr);
        if (xcb_connection_has_error(connection)) {
            xcb_disconnect(connection);
            return 0;
        }
        g_screenCountConnection = connection;
        // Runs in the application object's constructor, once its platform connection is open.
        if (!QCoreApplication::instance())
            qAddPreRoutine(&closeScreenCountConnection);
    }
    const int count = xcb_setup_roots_length(xcb_get_setup(g_screenCountConnection));
    if (QCoreApplication::instance())
        closeScreenCountConnection();
    return count;
}
} // namespace

void KyHDPIScaling::initDpiScaling()
{
    // Qt 5.15 maps positions wrongly inside native child windows on any X screen but the first once it scales (the
    // title bar of a window on the second screen then misses every click). A display of several X screens keeps
    // unscaled device pixels; one X screen of several monitors scales as usual.
    if (xScreenCount() > 1) {
        QCoreApplication::setAttribute(Qt::AA_DisableHighDpiScaling);
        QCoreApplication::setAttribute(Qt::AA_UseHighDpiPixmaps);
        return;
    }
    QCoreApplication::setAttribute(Qt::AA_EnableHighDpiScaling);
    QCoreApplication::setAttribute(Qt::AA_UseHighDpiPixmaps);
    QGuiApplication::setHighDpiScaleFactorRoundingPolicy(Qt::HighDpiScaleFactorRoundingPolicy::PassThrough);
}

bool KyHDPIScaling::isWMCompositionEnable()
{
    const QVariant value = qApp ? qApp->property(kCompositionProperty) : QVariant();
    if (value.isValid())
        return value.toBool();
    return KyFramelessNative::isCompositingManagerRunning();
}

void KyHDPIScaling::setWMCompositionEnable(bool on)
{
    if (qApp)
        qApp->setProperty(kCompositionProperty, on);
}

bool KyHDPIScaling::isWidgetCompositionEnabled()
{
    if (KySystemInfo::isFTCpu())
        return false;
    return isWMCompositionEnable();
}

bool KyHDPIScaling::isCompositionEnabled()
{
    if (KySystemInfo::isWindows7())
        return false;
    return isWidgetCompositionEnabled();
}
