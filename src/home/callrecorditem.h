#pragma once

#include "baseqstyleitemdelegate.h"

#include <QString>

// The painter of the join page's call-history rows: avatar with its call-type badge, name over number with the
// typed text highlighted, the call time at the right and, under the mouse, the row's call button ("呼叫", or "进入" on
// the own room's made-up row). A release inside that button, or a double click, emits callButtonClicked; any other
// release emits itemClicked. Rows carry their KyCallRecord under role Qt::UserRole + 1.
class CallRecordItem : public BaseQStyleItemDelegate
{
    Q_OBJECT

public:
    static constexpr int kRecordRole = Qt::UserRole + 1;

    explicit CallRecordItem(QObject *parent = nullptr);
    ~CallRecordItem() override;

    void setFilterText(const QString &text);
    QString filterText() const { return m_filterText; }

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;

    // The call button of a row in view coordinates: narrower on the own room's row, placed further right.
    QRect callButtonRect(const QRect &row, bool ownRoom) const;

protected:
    bool editorEvent(QEvent *event, QAbstractItemModel *model, const QStyleOptionViewItem &option,
                     const QModelIndex &index) override;

private:
    // Draws `text` into `box` with the first occurrence of the filter text in the highlight colour; the caller has
    // checked that the text contains it.
    void drawHighlightedText(QPainter *painter, const QString &text, const QRect &box) const;

    QString m_filterText;
};
