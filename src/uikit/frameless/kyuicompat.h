#pragma once

#include <QList>
#include <QPixmap>
#include <QPoint>
#include <QRect>
#include <QWindow>
#include <qnamespace.h>

class QScreen;
class QWidget;

// Static helpers that hide platform and Qt-version differences from the window kit.
class KyUiCompat
{
public:
    KyUiCompat() = delete;

    static QScreen *screen(const QWidget *widget);
    static QScreen *screenAt(const QPoint &globalPos);
    // Makes the top-level widget's window belong to the screen before it is moved there: a screen of another X
    // screen (a display without a common desktop) is not reached by moving alone. Nothing for a null screen or a
    // child widget.
    static void placeOnScreen(QWidget *topLevel, QScreen *screen);
    // The screen's rectangle in device pixels: its origin and its logical size times its device pixel ratio. A
    // null screen gives a null rectangle.
    static QRect screenGeometry(const QScreen *screen);
    // Whether Qt's geometry of the screen disagrees with its native rectangle (moved, or a size off by 5 or more
    // logical pixels once the device pixel ratio is taken out).
    static bool isScreenGeometryChanged(const QScreen *screen);
    static bool isScreenGeometryChanged(const QRect &nativeRect, qreal devicePixelRatio, const QRect &geometry);
    static void setWindowFlag(QWidget *widget, Qt::WindowType flag, bool on);
    // A picture of a native window's contents: through the widget when the window is one of ours, else through
    // the screen. Null on failure.
    static QPixmap grab(WId window);
    // Nothing on this platform; callers expect nothing from it.
    static void transparentInputEvent(unsigned int winId, const QList<QRect> &rects);
};
