#include "waitingroombubbleview.h"

#include "imagebutton.h"
#include "kyplaintext.h"

#include <QCoreApplication>
#include <QFile>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
constexpr int kArrowHeight = 8;
constexpr float kArrowMiddle = 15 + 7.5f;
} // namespace

WaitingRoomBubbleView::WaitingRoomBubbleView(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("WaitingRoomBubbleView"));
    QVBoxLayout *column = addContainer(this, 0);
    _container = column->parentWidget();

    auto *row1 = new QHBoxLayout;
    row1->setSpacing(3);
    row1->setContentsMargins(12, 0, 8, 0);
    _num = new QLabel(QStringLiteral("5"), _container);
    _num->setObjectName(QStringLiteral("lb_num"));
    _num->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    setPointSize(_num, 12);
    _tips = new QLabel(tr("人在等候室"), _container);
    _tips->setObjectName(QStringLiteral("lb_tips"));
    setPointSize(_tips, 12);
    row1->addWidget(_num);
    row1->addWidget(_tips);
    row1->addWidget(addCloseButton(_container));

    auto *row2 = new QHBoxLayout;
    row2->setSpacing(6);
    row2->setContentsMargins(22, 0, 12, 0);
    auto *never = new QPushButton(tr("不再提醒"), _container);
    never->setObjectName(QStringLiteral("btn_never_prompt"));
    setPointSize(never, 10);
    auto *view = new QPushButton(tr("查看等候室"), _container);
    view->setObjectName(QStringLiteral("btn_view"));
    view->setMinimumHeight(20);
    view->setMaximumSize(60, 20);
    setPointSize(view, 10);
    row2->addWidget(never);
    row2->addWidget(view);
    column->addLayout(row1, 1);
    column->addLayout(row2, 2);

    QMetaObject::connectSlotsByName(this);
    resize(160, 76);
    QFile sheet(QStringLiteral(":/stylesheet/style_waitingroombubbleview.qss"));
    // The sheet goes through the translator like the texts, so a language can carry a look of its own.
    setStyleSheet(sheet.open(QIODevice::ReadOnly)
                      ? QCoreApplication::translate("WaitingRoomBubbleView", sheet.readAll().constData())
                      : QString());
    setAttribute(Qt::WA_TranslucentBackground);
}

QVBoxLayout *WaitingRoomBubbleView::addContainer(QWidget *bubble, int topMargin)
{
    auto *grid = new QGridLayout(bubble);
    grid->setSpacing(0);
    grid->setContentsMargins(0, 0, 0, kArrowHeight);
    auto *container = new QWidget(bubble);
    container->setObjectName(QStringLiteral("widget_container"));
    container->setMinimumWidth(40);
    grid->addWidget(container, 0, 0);
    auto *column = new QVBoxLayout(container);
    column->setSpacing(0);
    column->setContentsMargins(0, topMargin, 0, 0);
    return column;
}

ImageButton *WaitingRoomBubbleView::addCloseButton(QWidget *container)
{
    auto *close = new ImageButton(container);
    close->setObjectName(QStringLiteral("wrb_btn_close"));
    close->setFixedSize(12, 12);
    close->setIconSize(QSize(8, 8));
    close->setIcon(QStringLiteral(":/res/meeting/bubble_close.png"));
    return close;
}

void WaitingRoomBubbleView::setPointSize(QWidget *widget, int points)
{
    QFont font = widget->font();
    font.setPointSize(points);
    widget->setFont(font);
}

void WaitingRoomBubbleView::setWaitingInfo(int count, const QString &text)
{
    _num->setText(QString::number(count));
    KyPlainText::set(_tips, text);
}

float WaitingRoomBubbleView::translateX(float targetX) const
{
    return targetX - kArrowMiddle;
}

void WaitingRoomBubbleView::on_btn_never_prompt_clicked()
{
    close();
    emit sigNeverPromptBtnClicked();
}

void WaitingRoomBubbleView::on_btn_view_clicked()
{
    close();
    emit sigCheckBtnClicked();
}

void WaitingRoomBubbleView::on_wrb_btn_close_clicked()
{
    close();
    emit sigCloseBtnClicked();
}

void WaitingRoomBubbleView::paintArrow(QWidget *bubble, int containerHeight)
{
    QPainter painter(bubble);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::white);
    QPainterPath arrow;
    arrow.moveTo(15, containerHeight);
    arrow.lineTo(22, bubble->height());
    arrow.lineTo(30, containerHeight);
    arrow.closeSubpath();
    painter.drawPath(arrow);
}

void WaitingRoomBubbleView::paintEvent(QPaintEvent *event)
{
    paintArrow(this, _container->height());
    QWidget::paintEvent(event);
}
