/*
 * Keeps a list of layout items and gives their widgets one common rectangle, so they lie on top of
 * each other.
 */
#include "framelayout.h"

#include <QWidget>

FrameLayout::FrameLayout(QWidget *parent, int margin, int hSpacing, int vSpacing) : QLayout()
{
    Q_UNUSED(parent)
    Q_UNUSED(hSpacing)
    Q_UNUSED(vSpacing)
    setContentsMargins(margin, margin, margin, margin);
}

FrameLayout::~FrameLayout()
{
    // Deletes the layout items only; the widgets belong to their parent widget.
    qDeleteAll(_items);
}

void FrameLayout::addItem(QLayoutItem *item)
{
    _items.append(item);
}

QLayoutItem *FrameLayout::itemAt(int index) const
{
    return index >= 0 && index < _items.size() ? _items.at(index) : nullptr;
}

QLayoutItem *FrameLayout::takeAt(int index)
{
    // The caller takes over the item. Null for a bad index ends the usual loop that takes item 0
    // until none is left.
    return index >= 0 && index < _items.size() ? _items.takeAt(index) : nullptr;
}

int FrameLayout::count() const
{
    return _items.size();
}

QSize FrameLayout::sizeHint() const
{
    QSize hint;
    // Takes the larger value in each direction: hints of 100x20 and 60x50 give 100x50.
    for (const QLayoutItem *item : _items)
        hint = hint.expandedTo(item->sizeHint());
    return hint;
}

QSize FrameLayout::minimumSize() const
{
    return sizeHint();
}

void FrameLayout::setGeometry(const QRect &rect)
{
    QLayout::setGeometry(rect);
    const QRect area = rect.marginsRemoved(contentsMargins());
    for (QLayoutItem *item : qAsConst(_items)) {
        QWidget *widget = item->widget();
        if (widget && !widget->inherits("SubtitleBar"))
            widget->setGeometry(area);
    }
}
