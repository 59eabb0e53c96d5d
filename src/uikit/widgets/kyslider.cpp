#include "kyslider.h"

#include <QPainter>

namespace {
const QColor kMarkColor(0, 145, 255);
constexpr int kLineWidth = 3;
constexpr int kDotWidth = 4;
// The handle's half width, by which its centre runs ahead of the plain value ratio towards either end.
constexpr double kHandleHalf = 5.0;
// The line stops this far short of the handle.
constexpr int kLineGap = 9;
// Values strictly between these two draw the dot only.
constexpr int kLineFromAbove = 60;
constexpr int kLineFromBelow = 40;
} // namespace

KySlider::KySlider(QWidget *parent) : QSlider(parent) {}

KySlider::KySlider(Qt::Orientation orientation, QWidget *parent) : QSlider(orientation, parent) {}

void KySlider::paintEvent(QPaintEvent *event)
{
    QSlider::paintEvent(event);

    const int min = minimum();
    const int max = maximum();
    const int middle = (min + max) / 2;
    const int v = value();
    // A range of one value (or one whose upper half is empty) has no distance to show.
    if (v == middle || max == min || max == middle)
        return;

    const int w = width();
    const int h = height();
    const double span = max - min;
    const double toHandle = kHandleHalf / (max - middle) * (v - middle) + (v >= middle ? kHandleHalf : -kHandleHalf);
    const int handleX = int((v - min) / span * w - toHandle);
    const int middleX = int((middle - min) / span * w);
    if (handleX == middleX || (v > middle) != (handleX > middleX))
        return;

    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPen pen(kMarkColor);
    pen.setWidth(kLineWidth);
    painter.setPen(pen);
    if (v >= kLineFromAbove)
        painter.drawLine(middleX, h / 2, handleX - kLineGap, h / 2);
    else if (v <= kLineFromBelow)
        painter.drawLine(middleX, h / 2, handleX + kLineGap, h / 2);
    pen.setWidth(kDotWidth);
    painter.setPen(pen);
    painter.drawPoint(middleX, h / 2);
}
