#include "kyhdpiscaling.h"

#include "kyframelessnative.h"
#include "kysysteminfo.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QVariant>

#include <xcb/xcb.h>

namespace {
const char kCompositionProperty[] = "__vantor_wm_compose";

// The number of X screens of the display the client will open (0 when it opens none: another platform or no
// display). Asked before the application object exists, so over a short connection of its own.
int xScreenCount()
{
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    if ((!platform.isEmpty() && !platform.startsWith("xcb")) || qEnvironmentVariableIsEmpty("DISPLAY"))
        return 0;
    xcb_connection_t *connection = xcb_connect(nullptr, nullptr);
    int count = 0;
    if (!xcb_connection_has_error(connection))
        count = xcb_setup_roots_length(xcb_get_setup(connection));
    xcb_disconnect(connection);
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
