#pragma once

#include <QAbstractNativeEventFilter>
#include <QObject>
#include <QSize>

class QWidget;
class QWindow;

// Keeps what every top-level widget window tells the X11 window manager within ICCCM and EWMH, whichever window
// manager runs:
// - WM_NORMAL_HINTS: minimum, base and maximum sizes within the window's screen. Qt leaves the base size at -1 x -1
//   while it announces a resize step of 1 x 1 under high-DPI scaling, and announces maximum sizes far beyond any
//   screen; some window managers follow such hints literally and make the window 65535 pixels wide.
// - WM_TRANSIENT_FOR: a dialog, tool window, pop-up or tooltip with a parent widget belongs to its parent's window.
// - Stacking: a window shown while a modal window blocks it does not end above the modal window.
// - A window the person cannot resize (a frameless window without the kit's resizing or maximising, marked with the
//   property named by fixedSizeProperty()) announces its size as its minimum and maximum size: tiling managers float
//   such a window instead of stretching it over a tile, and no manager offers to resize it.
// - WM_NAME: the title as UTF-8 (UTF8_STRING), the same text as _NET_WM_NAME. Qt writes WM_NAME through the C
//   library's locale, which garbles or drops a Chinese title under a locale that cannot encode it.
//
// Qt rewrites WM_NORMAL_HINTS whenever a widget's size constraints change and right before a window maps; the keeper
// corrects the window's own size constraints before the window maps (the Show event comes first) and again whenever
// WM_NORMAL_HINTS of one of its windows changes later. GUI thread only; outside X11 it does nothing.
class KyWindowHints : public QObject, public QAbstractNativeEventFilter
{
    Q_OBJECT

public:
    // Starts keeping the hints of every top-level widget window of the application; later calls do nothing.
    static void install();
    // Brings the window's size hints and transient owner in line now (a top-level widget with a native window).
    static void apply(QWidget *window);
    // The smallest size in logical pixels whose native size covers a screen of `nativeSize` device pixels at the
    // scale factor `ratio` (at most a pixel more than the screen where the scale is fractional).
    static QSize fittingSize(const QSize &nativeSize, qreal ratio);
    // The boolean widget property that marks a top-level window of a fixed size.
    static const char *fixedSizeProperty();
    // Before a window of a fixed size is maximised or made full screen (`untilNormal`), or made resizable: the
    // manager is told its own limits again. Back in the normal state it announces its size once more.
    static void releaseFixedSize(QWidget *window, bool untilNormal = true);

    bool nativeEventFilter(const QByteArray &eventType, void *message, long *result) override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    KyWindowHints();
    static void applySizes(QWindow *window);
    static void writeName(QWidget *window);
    static void announceFixedSize(QWidget *window, bool requestedSize);
    static void pinForMap(QWidget *window);
    static void unpin(QWidget *window);
    static void keepModalAbove(QWidget *window);
};
