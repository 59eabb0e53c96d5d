#include "kyuicompat.h"

#include "kyframelessnative.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QX11Info>

#include <xcb/shape.h>
#include <xcb/xcb.h>

#include <vector>

#include <cstdlib>

namespace {
// Qt's logical screen size may be off by a few pixels from the native size divided by the ratio.
constexpr int kGeometryTolerance = 5;
} // namespace

QScreen *KyUiCompat::screen(const QWidget *widget)
{
    return widget ? widget->screen() : nullptr;
}

void KyUiCompat::placeOnScreen(QWidget *topLevel, QScreen *screen)
{
    if (!topLevel || !screen || !topLevel->isWindow())
        return;
    QWindow *window = topLevel->windowHandle();
    if (!window) {
        // A screen of the same desktop is reached by moving; only another desktop needs the native window now.
        if (screen->virtualSiblings().contains(topLevel->screen()))
            return;
        topLevel->winId();
        window = topLevel->windowHandle();
    }
    if (window && window->screen() != screen)
        window->setScreen(screen);
}

QScreen *KyUiCompat::screenAt(const QPoint &globalPos)
{
    return QGuiApplication::screenAt(globalPos);
}

QRect KyUiCompat::screenGeometry(const QScreen *screen)
{
    if (!screen)
        return QRect();
    const QRect g = screen->geometry();
    const qreal ratio = screen->devicePixelRatio();
    return QRect(g.topLeft(), QSize(qRound(g.width() * ratio), qRound(g.height() * ratio)));
}

bool KyUiCompat::isScreenGeometryChanged(const QScreen *screen)
{
    if (!screen)
        return false;
    return isScreenGeometryChanged(screenGeometry(screen), screen->devicePixelRatio(), screen->geometry());
}

bool KyUiCompat::isScreenGeometryChanged(const QRect &nativeRect, qreal devicePixelRatio, const QRect &geometry)
{
    const qreal ratio = devicePixelRatio > 0 ? devicePixelRatio : 1.0;
    const QRect logical(nativeRect.topLeft(),
                        QSize(qRound(nativeRect.width() / ratio), qRound(nativeRect.height() / ratio)));
    if (geometry.topLeft() != logical.topLeft())
        return true;
    return std::abs(geometry.width() - logical.width()) >= kGeometryTolerance ||
           std::abs(geometry.height() - logical.height()) >= kGeometryTolerance;
}

void KyUiCompat::setWindowFlag(QWidget *widget, Qt::WindowType flag, bool on)
{
    if (widget)
        widget->setWindowFlag(flag, on);
}

QPixmap KyUiCompat::grab(WId window)
{
    if (!window)
        return QPixmap();
    if (QWidget *widget = QWidget::find(window))
        return widget->grab();
    QScreen *screen = QGuiApplication::primaryScreen();
    return screen ? screen->grabWindow(window) : QPixmap();
}

namespace {
void setShape(xcb_shape_kind_t kind, unsigned int winId, const QList<QRect> &rects)
{
    if (!winId || !KyFramelessNative::isX11())
        return;
    std::vector<xcb_rectangle_t> shape;
    shape.reserve(size_t(rects.size()));
    for (const QRect &rect : rects) {
        if (rect.isEmpty())
            continue;
        shape.push_back({qint16(rect.x()), qint16(rect.y()), quint16(rect.width()), quint16(rect.height())});
    }
    // Nothing shown: a compositing manager that reads the shape back may take an empty list of rectangles for a
    // window with no shape at all and draw it whole (metacity does, even with its compositing turned off). One
    // pixel outside the window shows nothing just the same, and reads back as a shape.
    if (shape.empty() && kind == XCB_SHAPE_SK_BOUNDING)
        shape.push_back({-1, -1, 1, 1});
    xcb_connection_t *connection = QX11Info::connection();
    xcb_shape_rectangles(connection, XCB_SHAPE_SO_SET, kind, XCB_CLIP_ORDERING_UNSORTED, winId, 0, 0,
                         quint32(shape.size()), shape.data());
    xcb_flush(connection);
}
} // namespace

void KyUiCompat::transparentInputEvent(unsigned int winId, const QList<QRect> &rects)
{
    setShape(XCB_SHAPE_SK_INPUT, winId, rects);
}

void KyUiCompat::shapeVisibleArea(unsigned int winId, const QList<QRect> &rects)
{
    setShape(XCB_SHAPE_SK_BOUNDING, winId, rects);
}

namespace {
// No mask: the region is the whole window again, and follows its size.
void resetShape(xcb_shape_kind_t kind, unsigned int winId)
{
    if (!winId || !KyFramelessNative::isX11())
        return;
    xcb_connection_t *connection = QX11Info::connection();
    xcb_shape_mask(connection, XCB_SHAPE_SO_SET, kind, winId, 0, 0, XCB_NONE);
    xcb_flush(connection);
}
} // namespace

void KyUiCompat::resetVisibleArea(unsigned int winId)
{
    resetShape(XCB_SHAPE_SK_BOUNDING, winId);
}

void KyUiCompat::resetInputArea(unsigned int winId)
{
    resetShape(XCB_SHAPE_SK_INPUT, winId);
}

QPixmap KyUiCompat::grabDesktop(const QRect &globalArea)
{
    QScreen *primary = QGuiApplication::primaryScreen();
    if (!primary || globalArea.isEmpty())
        return QPixmap();
    if (KyFramelessNative::isX11())
        return primary->grabWindow(0, globalArea.x(), globalArea.y(), globalArea.width(), globalArea.height());
    QScreen *screen = QGuiApplication::screenAt(globalArea.center());
    if (!screen)
        screen = primary;
    const QPoint origin = screen->geometry().topLeft();
    return screen->grabWindow(0, globalArea.x() - origin.x(), globalArea.y() - origin.y(), globalArea.width(),
                              globalArea.height());
}
