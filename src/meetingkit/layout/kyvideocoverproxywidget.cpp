#include "kyvideocoverproxywidget.h"

#include <QGridLayout>

KyVideoCoverProxyWidget::KyVideoCoverProxyWidget(QWidget *parent) : QWidget(parent)
{
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint);
    setAttribute(Qt::WA_TranslucentBackground, false);
    setAttribute(Qt::WA_StyledBackground, true);
    setStyleSheet(QStringLiteral("background-color:transparent;"));
}

void KyVideoCoverProxyWidget::addOverlay(QWidget *widget, Qt::Alignment alignment)
{
    // A pooled cell's proxy carries nothing until the cell is first bound: the grid comes with the first overlay.
    if (!m_layout) {
        m_layout = new QGridLayout(this);
        m_layout->setContentsMargins(0, 0, 0, 0);
    }
    m_layout->addWidget(widget, 0, 0, 1, 1, alignment);
}

void KyVideoCoverProxyWidget::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // Style sheets of the overlays can bring margins back; the overlays must cover the whole cell.
    if (m_layout)
        m_layout->setContentsMargins(0, 0, 0, 0);
}
