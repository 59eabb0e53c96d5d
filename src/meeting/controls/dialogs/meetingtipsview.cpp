/*
 * Lays out a white text box below an 8 pixel strip and paints an arrow into that strip. arrowX
 * gives the owner the matching horizontal position for a target widget.
 */
#include "meetingtipsview.h"
#include "kyplaintext.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>

namespace {
constexpr int kArrowTop = 8;
// Used both for painting the point and for placing the bubble, so the two stay in agreement.
constexpr qreal kArrowTip = 18;
} // namespace

MeetingTipsView::MeetingTipsView(QWidget *parent) : BaseWidget(parent, true, true)
{
    resize(131, 34);
    auto *grid = new QGridLayout(this);
    grid->setSpacing(0);
    grid->setContentsMargins(0, kArrowTop, 0, 0);
    _container = new QWidget(this);
    _container->setObjectName(QStringLiteral("widget_container"));
    auto *row = new QHBoxLayout(_container);
    row->setSpacing(0);
    row->setContentsMargins(8, 4, 8, 4);
    _tips = new QLabel(tr("已经使用 SM4 加密"), _container);
    _tips->setObjectName(QStringLiteral("lb_tips"));
    _tips->setAlignment(Qt::AlignCenter);
    row->addWidget(_tips);
    grid->addWidget(_container, 0, 0);
    setStyleSheet(QStringLiteral("#widget_container{background-color: white; border-radius: 2px;}"
                                 "#lb_tips{color: rgb(57, 57, 70); font-size: 12px;}"));
    setAttribute(Qt::WA_TranslucentBackground);
}

void MeetingTipsView::setText(const QString &text)
{
    KyPlainText::set(_tips, text);
}

QString MeetingTipsView::text() const
{
    return _tips->text();
}

qreal MeetingTipsView::arrowX(QWidget *target)
{
    if (!target)
        return 0;
    // A target at x 100 with width 24 has its centre at 112, giving 94; the point at 18 then lands
    // on 112. Dividing by 2.0 keeps the half pixel of an odd width.
    return target->x() + target->width() / 2.0 - kArrowTip;
}

void MeetingTipsView::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::white);
    // Taken from the laid-out container, so the arrow's base meets the box: with the margin of 8
    // the triangle runs from (12, 8) over (18, 0) to (24, 8).
    const qreal top = _container->y();
    QPainterPath arrow;
    arrow.moveTo(12, top);
    arrow.lineTo(kArrowTip, 0);
    arrow.lineTo(24, top);
    arrow.closeSubpath();
    painter.drawPath(arrow);
    BaseWidget::paintEvent(event);
}
