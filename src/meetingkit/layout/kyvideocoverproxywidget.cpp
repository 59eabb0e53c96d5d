#include "kyvideocoverproxywidget.h"

#include <QEvent>
#include <QGridLayout>

KyVideoCoverProxyWidget::KyVideoCoverProxyWidget(QWidget *parent) : QWidget(parent)
{
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint);
    setAttribute(Qt::WA_TranslucentBackground, false);
    setAttribute(Qt::WA_StyledBackground, true);
    setStyleSheet(QStringLiteral("background-color:transparent;"));
    m_nativeTopLevel = window();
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

bool KyVideoCoverProxyWidget::event(QEvent *event)
{
    const bool handled = QWidget::event(event);
    if (event->type() == QEvent::ParentChange && window() != m_nativeTopLevel) {
        QWidget *top = window();
        m_nativeTopLevel = top;
        // The proxy moves between the cell's window and the overlay above it. Its native window (the video surfaces
        // beside it make it native) keeps the visual it was made with when reparented, and the overlay is an alpha
        // window where the cell's window is opaque: the backing store of the one cannot be drawn into a window of
        // the other's depth. Made anew, it takes its new parent's visual.
        if (internalWinId() && !isWindow()) {
            const bool shown = isVisible();
            if (shown)
                hide();
            destroy(true, true);
            create();
            if (shown)
                show();
        }
    }
    return handled;
}

void KyVideoCoverProxyWidget::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // Style sheets of the overlays can bring margins back; the overlays must cover the whole cell.
    if (m_layout)
        m_layout->setContentsMargins(0, 0, 0, 0);
}
