/*
 * Shows a centred message on a white rounded panel that it paints itself, and hides again a fixed
 * time after each show.
 */
#include "recordfinishnotice.h"
#include "kyplaintext.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QTimer>

recordFinishNotice::recordFinishNotice(QWidget *parent) : QWidget(parent)
{
    resize(522, 66);
    auto *layout = new QHBoxLayout(this);
    layout->setSpacing(0);
    layout->setContentsMargins(20, 8, 20, 8);
    _description = new QLabel(tr("录制完成，录制视频已保存到云会议室管理员的文件夹中"), this);
    _description->setObjectName(QStringLiteral("label_description"));
    _description->setAlignment(Qt::AlignCenter);
    layout->addWidget(_description);
    setStyleSheet(
        QStringLiteral("#label_description{font-size: 12px; font-weight: 400; color: rgba(57, 57, 70, 0.8);}"));
}

void recordFinishNotice::setText(const QString &text)
{
    KyPlainText::set(_description, text);
    // Replaces the initial 522 by 66 with the size the layout asks for, so an owner that centres
    // the notice has to do so after this call.
    adjustSize();
}

QString recordFinishNotice::text() const
{
    return _description->text();
}

void recordFinishNotice::showEvent(QShowEvent *event)
{
    // The timer armed below has the notice as its receiver, so it does nothing if the notice is
    // destroyed first.
    QWidget::showEvent(event);
    // Each show arms its own timer: showing again within 3 s lets the earlier one hide the notice early.
    QTimer::singleShot(kShowMs, this, &QWidget::hide);
}

void recordFinishNotice::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::transparent);
    painter.setBrush(Qt::white);
    // One pixel less each way, 521 by 65 for the initial size, leaves room for the pen's width at
    // the right and bottom edges.
    painter.drawRoundedRect(rect().adjusted(0, 0, -1, -1), 3, 3);
    QWidget::paintEvent(event);
}
