#pragma once

#include <QAbstractItemDelegate>
#include <QModelIndex>
#include <QSize>

// Paints a tile of the beauty or the filter list (icon square with its name under it) from the AIItem a cell holds
// under Qt::UserRole + 1, and turns left-button releases into clicks.
class VideoEffectItem : public QAbstractItemDelegate
{
    Q_OBJECT

public:
    static constexpr int kItemRole = Qt::UserRole + 1;
    static constexpr int kFrameWidth = 2;
    static constexpr int kRadius = 5;
    static constexpr int kBeautyIconSide = 28;

    VideoEffectItem(QSize iconSize, int hMargin, int vMargin, bool beauty, QObject *parent);

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    bool editorEvent(QEvent *event, QAbstractItemModel *model, const QStyleOptionViewItem &option,
                     const QModelIndex &index) override;

    int labelHeight() const { return m_labelHeight; }
    int labelFontSize() const { return m_labelFontSize; }

signals:
    void onDidClick(QModelIndex index);

private:
    int m_icon = 0;
    int m_hMargin = 0;
    int m_vMargin = 0;
    bool m_beauty = false;
    int m_labelHeight = 18;
    int m_labelFontSize = 12;
};
