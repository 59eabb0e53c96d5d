/*
 * Draws one image stretched over the widget and turned about its centre. A repeating timer,
 * created here but not started, advances the angle and asks for a repaint.
 */
#include "kyloadingwidget.h"

#include <QPainter>
#include <QTimer>

namespace {
constexpr int kTickMs = 25;
constexpr int kStepDegrees = 10;
constexpr int kFullTurn = 360;
} // namespace

KyLoadingWidget::KyLoadingWidget(QWidget *parent)
    : QWidget(parent), _image(QStringLiteral(":res/Common/loading_white.png")), _timer(new QTimer(this))
{
    _timer->setInterval(kTickMs);
    connect(_timer, &QTimer::timeout, this, &KyLoadingWidget::tick);
}

void KyLoadingWidget::tick()
{
    // The wrap comes before the step, so the angle runs 10, 20 ... 360, 10. The equality test is
    // enough because the step of 10 divides 360 exactly.
    if (_angle == kFullTurn)
        _angle = 0;
    _angle += kStepDegrees;
    update();
}

void KyLoadingWidget::paintEvent(QPaintEvent *event)
{
    {
        QPainter painter(this);
        painter.setPen(Qt::NoPen);
        painter.setBrush(Qt::NoBrush);
        painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
        if (_rotating) {
            const int cx = width() / 2;
            const int cy = height() / 2;
            painter.translate(cx, cy);
            painter.rotate(_angle);
            painter.translate(-cx, -cy);
        }
        painter.drawImage(rect(), _image);
    }
    QWidget::paintEvent(event);
}
