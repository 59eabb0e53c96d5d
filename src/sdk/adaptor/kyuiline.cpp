/*
 * Scales strokes and turns SDK stroke records into UILine values, with the colour alone deciding
 * between eraser and highlighter. Texts are decoded by their given length, so they need no
 * terminating zero.
 */
#include "kyuiline.h"

namespace KyUI {

// Scaling works in place and loses fractions: x = 5 scaled by 0.5 gives 2, and scaling back by 2
// gives 4, not 5.
void UILine::scalePoints(float sx, float sy)
{
    for (QPoint &point : points) {
        point.setX(int(float(point.x()) * sx));
        point.setY(int(float(point.y()) * sy));
    }
}

// Only a fully transparent "#rrggbbaa" erases: black ("#000000ff") or dark blue strokes of other clients also contain
// "#0" and must paint.
bool UILine::isErasingColor(const QString &color)
{
    return color.size() == 9 && color.startsWith(QLatin1Char('#')) && color.endsWith(QLatin1String("00"));
}

UILine UILine::fromSdkLine(const PyxaSDK::IKyPaintLineParam &line)
{
    constexpr int32_t kPenDefault = 2;
    constexpr int32_t kPenEraser = 3;

    UILine ui;
    ui.tag = line.tag;
    ui.width = line.width;
    ui.finished = line.finished;
    ui.color = QString::fromUtf8(line.color.c_str(), line.color.length);
    ui.id = QString::fromUtf8(line.strokeId.c_str(), line.strokeId.length);
    ui.sourceId = QString::fromUtf8(line.targetUri.c_str(), line.targetUri.length);
    ui.penType = isErasingColor(ui.color) ? kPenEraser : kPenDefault;
    // A null array or a count of zero or less leaves the stroke without points.
    if (line.points && line.pointCount > 0) {
        ui.points.reserve(line.pointCount);
        for (int32_t i = 0; i < line.pointCount; ++i)
            ui.points.append(QPoint(line.points[i].x, line.points[i].y));
    }
    return ui;
}

} // namespace KyUI
