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
    // The native window takes mouse input only inside the rectangles (window coordinates, device pixels); an empty
    // list lets all input fall through to what lies below. On X11 this is the window's SHAPE input region; nothing
    // on other platforms (offscreen).
    static void transparentInputEvent(unsigned int winId, const QList<QRect> &rects);
    // The same for what the native window shows (its SHAPE bounding region): an empty list shows nothing at all,
    // which QWidget::setMask cannot express.
    static void shapeVisibleArea(unsigned int winId, const QList<QRect> &rects);
    // Takes the bounding shape away again: the native window shows all of itself.
    static void resetVisibleArea(unsigned int winId);
    // Takes the input shape away again: the native window takes input wherever it shows.
    static void resetInputArea(unsigned int winId);
    // The X11 root spans every screen, so window 0 is grabbed on the primary screen at global coordinates; elsewhere
    // each screen's own grab at coordinates relative to it.
    static QPixmap grabDesktop(const QRect &globalArea);
};
