#pragma once

#include "pyxasdkrecords.h"

#include <QMetaType>
#include <QPoint>
#include <QString>
#include <QVector>

#include <cstdint>

namespace KyUI {

// One freehand stroke of annotation or the whiteboard, as Qt values: drawn locally or received from the SDK.
struct UILine
{
    int32_t tag = 0;                             // delivered with a received stroke, 0 for own strokes
    QString color = QStringLiteral("#00000000"); // #rrggbb from the tool bar, #rrggbbaa as received
    QString id;                                  // stroke id of a received stroke
    QString sourceId;                            // call URI of the participant whose content it annotates
    int32_t width = 0;
    int32_t penType = 0; // 0 none, 1 pen, 2 highlighter, 3 eraser
    bool finished = false;
    QVector<QPoint> points;

    // Every point becomes (x·sx, y·sy), each product in single precision and truncated toward zero.
    void scalePoints(float sx, float sy);

    // Converts the SDK's stroke record; texts are read as UTF-8. A transparent colour (alpha "00", the
    // "#00000000" senders use for erasing) makes an eraser stroke, any other a highlighter stroke.
    static UILine fromSdkLine(const PyxaSDK::IKyPaintLineParam &line);
    static bool isErasingColor(const QString &color);
};

} // namespace KyUI

Q_DECLARE_METATYPE(KyUI::UILine)
