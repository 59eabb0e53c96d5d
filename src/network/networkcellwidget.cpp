/*
 * A label inside a widget that paints its own style sheet box. The border type is fixed at
 * construction and only the text can change later, so a grid that needs another border at some
 * place has to replace the cell.
 */
#include "networkcellwidget.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QStyleOption>

NetworkCellWidget::NetworkCellWidget(QWidget *parent, int borderType, bool centred)
    : QWidget(parent), _label(new QLabel(this)), _borderType(borderType)
{
    // Without this the label would guess the format, and a name containing markup would be
    // rendered as rich text.
    _label->setTextFormat(Qt::PlainText);
    _label->setStyleSheet(QStringLiteral("color:rgb(168,168,168);font: 13px;"));
    if (centred)
        _label->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    auto *layout = new QHBoxLayout;
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    layout->addWidget(_label);
    setLayout(layout);

    static const char kLeft[] = "border-left:1px solid rgb(168,168,168);";
    static const char kTop[] = "border-top:1px solid rgb(168,168,168);";
    static const char kRight[] = "border-right:1px solid rgb(168,168,168);";
    static const char kBottom[] = "border-bottom:1px solid rgb(168,168,168);";
    // Neighbours share one line: each data cell draws its right and bottom edge, the first column
    // adds the left one and the header row the top one. A type 3 cell beside a type 2 cell thus
    // uses the latter's right border.
    switch (borderType) {
    case 0:
        setStyleSheet(QLatin1String(kLeft) + QLatin1String(kTop) + QLatin1String(kRight) + QLatin1String(kBottom));
        break;
    case 1:
        setStyleSheet(QLatin1String(kTop) + QLatin1String(kRight) + QLatin1String(kBottom));
        break;
    case 2:
        setStyleSheet(QLatin1String(kLeft) + QLatin1String(kRight) + QLatin1String(kBottom));
        break;
    case 3:
        setStyleSheet(QLatin1String(kRight) + QLatin1String(kBottom));
        break;
    default:
        break;
    }
}

void NetworkCellWidget::setText(const QString &text)
{
    _label->setText(text);
}

QString NetworkCellWidget::text() const
{
    return _label->text();
}

void NetworkCellWidget::paintEvent(QPaintEvent *event)
{
    Q_UNUSED(event)
    QStyleOption option;
    // Gives the style this widget's rectangle, state and palette, which it needs to draw the box.
    option.initFrom(this);
    QPainter painter(this);
    style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, this);
}
