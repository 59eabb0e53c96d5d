#pragma once

// The shape the X server keeps for a window (X Shape extension), for tests that check what of a window shows.
#include <QList>
#include <QPoint>
#include <QRect>
#include <QX11Info>

#include <xcb/shape.h>
#include <xcb/xcb.h>

#include <cstdlib>

namespace KyX11Shape {

// The bounding shape's rectangles (one covering the window when it has no shape).
inline QList<QRect> boundingShape(quint32 window)
{
    xcb_connection_t *c = QX11Info::connection();
    xcb_shape_get_rectangles_reply_t *reply =
        xcb_shape_get_rectangles_reply(c, xcb_shape_get_rectangles(c, window, XCB_SHAPE_SK_BOUNDING), nullptr);
    QList<QRect> rects;
    if (!reply)
        return rects;
    const xcb_rectangle_t *r = xcb_shape_get_rectangles_rectangles(reply);
    for (int i = 0; i < xcb_shape_get_rectangles_rectangles_length(reply); ++i)
        rects << QRect(r[i].x, r[i].y, r[i].width, r[i].height);
    std::free(reply);
    return rects;
}

inline bool shapeCovers(const QList<QRect> &rects, const QPoint &point)
{
    for (const QRect &rect : rects) {
        if (rect.contains(point))
            return true;
    }
    return false;
}

} // namespace KyX11Shape
