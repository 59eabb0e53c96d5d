/*
 * Turns mouse moves on the table's viewport into enter, move and leave signals for cells, with the
 * last reported cell kept in _hoverIndex. Moves over A, A, B and then empty space give enter A,
 * move A, leave A, enter B, leave B.
 */
#include "kytableview.h"

#include <QMouseEvent>

KyTableView::KyTableView(QWidget *parent) : QTableView(parent)
{
    // The scroll area passes mouse tracking on to its viewport, whose moves the filter sees.
    setAttribute(Qt::WA_MouseTracking);
    viewport()->installEventFilter(this);
}

void KyTableView::leaveHover()
{
    if (!_hoverIndex.isValid())
        return;
    // Emitted before the reset, because the stored index is the argument.
    emit onHoverLeave(_hoverIndex);
    _hoverIndex = QModelIndex();
}

bool KyTableView::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == viewport()) {
        if (event->type() == QEvent::MouseMove) {
            const QModelIndex index = indexAt(static_cast<QMouseEvent *>(event)->pos());
            if (!index.isValid()) {
                leaveHover();
            } else if (index == _hoverIndex) {
                emit onHoverMove(_hoverIndex);
            } else {
                if (_hoverIndex.isValid())
                    emit onHoverLeave(_hoverIndex);
                _hoverIndex = index;
                emit onHoverEnter(_hoverIndex);
            }
        } else if (event->type() == QEvent::Leave) {
            leaveHover();
        }
    }
    // The hover code consumes nothing; the base class decides whether the event goes on.
    return QTableView::eventFilter(watched, event);
}
