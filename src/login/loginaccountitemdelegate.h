#pragma once

#include <QImage>
#include <QStyledItemDelegate>

// Draws one saved account of the account combo box's pop-up: 32 px high, the account text, and on the hovered or
// selected row a blue background with a delete icon at its right end. A left press on the icon emits removeItem
// with the row; any left press is taken so that the pop-up decides the choice itself.
class LoginAccountItemDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    explicit LoginAccountItemDelegate(QObject *parent);
    ~LoginAccountItemDelegate() override;

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;

    // The 12 x 12 square of the delete icon in a row's rectangle.
    static QRect deleteIconRect(const QRect &row);

signals:
    void removeItem(int index);

protected:
    bool editorEvent(QEvent *event, QAbstractItemModel *model, const QStyleOptionViewItem &option,
                     const QModelIndex &index) override;

private:
    QImage m_deleteImage;
};
