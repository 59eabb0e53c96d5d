/*
 * Works out the track and slider rectangles, turns a click into a timed glide and paints the
 * result. click() flips the state, sets the step and starts the timer; each tick shifts sliderRect
 * until it reaches its end, then the timer stops and the button signals. updateGeometry() has to
 * run before the first click, because the slider's width also decides which half was hit.
 */
#include "kyswitchbuttonprivate.h"

#include "kyswitchbutton.h"

#include <QPainter>
#include <QTimer>

namespace {
constexpr int kGlideIntervalMs = 30;
// The glide covers a tenth of the track per tick.
constexpr int kGlideSteps = 10;
} // namespace

KySwitchButtonPrivate::KySwitchButtonPrivate(KySwitchButton *button) : q(button), animationTimer(new QTimer(button))
{
    animationTimer->setInterval(kGlideIntervalMs);
    connect(animationTimer, &QTimer::timeout, this, &KySwitchButtonPrivate::_updateValue);
}

void KySwitchButtonPrivate::updateGeometry()
{
    const int m = sliderMargin;
    backgroundRect = QRect(0, 0, q->width(), q->height());
    // Integer division: a width of 102 with margin 1 gives a slider 50 wide, at x 1 when checked
    // and x 50 when not.
    const int half = (q->width() - 2 * m) / 2;
    sliderRect = QRect(checked ? m : half, m, half, q->height() - 2 * m);
}

void KySwitchButtonPrivate::click(const QPoint &p)
{
    const bool left = QRect(0, 0, sliderRect.width(), sliderRect.height()).contains(p);
    // During a glide, a click on the other half turns the slider around from where it is, and one
    // signal follows with the final state.
    if (left == checked)
        return;
    checked = left;
    // A track narrower than ten pixels would give a zero step and a glide that never arrives.
    step = qMax(1, backgroundRect.width() / kGlideSteps);
    targetX = checked ? sliderMargin : sliderRect.width();
    animationTimer->start();
}

void KySwitchButtonPrivate::_updateValue()
{
    const int m = sliderMargin;
    const int x = sliderRect.left();
    int d = 0;
    if (checked) {
        if (x > targetX)
            d = -step;
        if (x + d <= m) {
            d = m - x;
            animationTimer->stop();
        }
    } else {
        if (x < targetX)
            d = step;
        // The last step is cut to land on the end. With width 102 the step is 10, so from x 1 the
        // slider goes to 11, 21, 31, 41 and 51: five ticks, about 150 ms.
        if (x + d >= sliderRect.width()) {
            d = sliderRect.width() + m - x;
            animationTimer->stop();
        }
    }
    sliderRect.translate(d, 0);
    q->update();
    if (!animationTimer->isActive())
        emit q->sigCheckedChanged(checked);
}

void KySwitchButtonPrivate::paint(QPainter &painter) const
{
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(backgroundColor);
    painter.drawRoundedRect(backgroundRect, borderRadius, borderRadius);

    if (sliderColor.isValid()) {
        painter.setBrush(sliderColor);
        painter.drawRoundedRect(sliderRect, borderRadius, borderRadius);
    }

    QFont font = painter.font();
    font.setPixelSize(fontSize);
    painter.setFont(font);
    painter.setPen(textColor);
    // Drawn after the slider, so that its translucent fill lies under the text.
    painter.drawText(QRect(0, 0, sliderRect.width(), sliderRect.height()), Qt::AlignCenter, textOn);
    painter.drawText(QRect(sliderRect.width(), 0, backgroundRect.width() - sliderRect.width(), backgroundRect.height()),
                     Qt::AlignCenter, textOff);
}
