#pragma once

#include <QAbstractItemDelegate>
#include <QModelIndex>
#include <QSize>

// Paints a tile of the virtual-background list (the "clear" and "add" tiles, "blur", built-in, remote and custom
// pictures) from the AIItem a cell holds under Qt::UserRole + 1, and turns left-button releases into clicks. A
// hovered custom picture shows a delete mark in its top-right corner; a release on the mark asks for deletion
// instead of selecting. Selection comes from the item, hover from the view (hover events on its viewport).
class VirtualBackgroundItem : public QAbstractItemDelegate
{
    Q_OBJECT

public:
    static constexpr int kItemRole = Qt::UserRole + 1;
    static constexpr int kFrameWidth = 2;
    static constexpr int kRadius = 4;
    static constexpr int kCloseSize = 14;

    VirtualBackgroundItem(QSize pictureSize, int hMargin, int vMargin, QObject *parent, bool embedded);

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    bool editorEvent(QEvent *event, QAbstractItemModel *model, const QStyleOptionViewItem &option,
                     const QModelIndex &index) override;

    // Where the delete mark was last painted, shared by every background list of the process; invalid until the
    // first mark is painted.
    static QRect closeRect();

signals:
    void onDidClick(QModelIndex index);
    void onDidClickCloseBtn(QModelIndex index);

private:
    void _paintPlainTile(QPainter *painter, const QRect &inner) const;
    void _paintAdd(QPainter *painter, const QRect &inner, bool hovered) const;

    QSize m_pictureSize;
    int m_hMargin = 0;
    int m_vMargin = 0;
    bool m_embedded = false;
};
