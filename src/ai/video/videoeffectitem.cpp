/*
 * Draws square effect tiles with a centred name below each, and reports left-button releases on
 * them as clicks. sizeHint reserves the cell, paint lays out the same distances inside it, and
 * editorEvent emits the index that was hit. The delegate keeps no selection of its own: paint
 * reads the AIItem from the model each time, so a new choice shows once the model holds it and the
 * cell is repainted.
 */
#include "videoeffectitem.h"

#include "aiitem.h"
#include "kyaivideomanager.h"

#include <QMouseEvent>
#include <QPainter>

namespace {
const QColor kSelectedFrame(56, 118, 255, 255);
const QColor kHoverFrame(96, 146, 255, 255);
const QColor kTile(223, 225, 231, 153);
const QColor kLabel(57, 57, 70, 153);
const QColor kSelectedLabel(56, 118, 255, 255);
constexpr int kMarkSide = 24;
constexpr int kSmallIcon = 60;
} // namespace

// Only the width of iconSize is kept, as tiles are square. A width of 59 gets the 16 pixel label
// with 10 pixel type, while 60 keeps the defaults of 18 and 12.
VideoEffectItem::VideoEffectItem(QSize iconSize, int hMargin, int vMargin, bool beauty, QObject *parent)
    : QAbstractItemDelegate(parent), m_icon(iconSize.width()), m_hMargin(hMargin), m_vMargin(vMargin), m_beauty(beauty)
{
    if (m_icon < kSmallIcon) {
        m_labelHeight = 16;
        m_labelFontSize = 10;
    }
}

// Must match the layout in paint: with icon 60, vMargin 6 and label 18 the height is 96, and paint
// puts the label at 6 + 68 + 4 = 78, ending exactly at 96.
QSize VideoEffectItem::sizeHint(const QStyleOptionViewItem &, const QModelIndex &) const
{
    return QSize(m_icon + 8 + 2 * m_hMargin, m_icon + 8 + m_vMargin + m_labelHeight + 4);
}

void VideoEffectItem::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    const AIItem item = index.data(kItemRole).value<AIItem>();
    // A cell without an AIItem yields a default-constructed one; leaving before save() keeps the
    // painter's state stack balanced.
    if (item.name.isEmpty())
        return;
    painter->save();
    painter->setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    const bool hovered = option.state & QStyle::State_MouseOver;
    const QRect outer(option.rect.topLeft() + QPoint(m_hMargin, m_vMargin), QSize(m_icon + 8, m_icon + 8));
    const QRect inner(outer.topLeft() + QPoint(kFrameWidth, kFrameWidth), QSize(m_icon + 4, m_icon + 4));
    if (item.selected || hovered) {
        painter->setPen(QPen(item.selected ? kSelectedFrame : kHoverFrame, kFrameWidth));
        painter->setBrush(Qt::NoBrush);
        painter->drawRoundedRect(outer, kRadius, kRadius);
    }
    painter->setPen(Qt::white);
    painter->setBrush(kTile);
    painter->drawRoundedRect(inner, kRadius, kRadius);
    if (item.index == 0) {
        // The tile is square, so one offset serves both axes: an inner width of 64 gives 32 - 12 =
        // 20.
        const int d = inner.width() / 2 - kMarkSide / 2;
        painter->drawPixmap(QRect(inner.topLeft() + QPoint(d, d), QSize(kMarkSide, kMarkSide)),
                            QPixmap(item.selected ? QStringLiteral(":/res/aiicons/clear_s.png")
                                                  : QStringLiteral(":/res/aiicons/clear.png")));
    } else {
        const QPixmap picture(KyAIVideoManager::getInstance()->iconPath(item));
        if (!picture.isNull()) {
            if (m_beauty) {
                const qreal ratio = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
                // Scaled in device pixels and then tagged with the ratio, so at ratio 2 a 56 pixel
                // image fills the 28 pixel square without blurring.
                QPixmap scaled = picture.scaled(QSize(kBeautyIconSide, kBeautyIconSide) * ratio, Qt::IgnoreAspectRatio,
                                                Qt::SmoothTransformation);
                scaled.setDevicePixelRatio(ratio);
                const QRect square(inner.left() + (inner.width() - kBeautyIconSide) / 2,
                                   inner.top() + (inner.height() - kBeautyIconSide) / 2, kBeautyIconSide,
                                   kBeautyIconSide);
                painter->drawPixmap(square, scaled);
            } else {
                painter->drawPixmap(inner, picture);
            }
        }
    }
    QFont font = option.font;
    font.setWeight(QFont::Normal);
    font.setPixelSize(m_labelFontSize);
    painter->setFont(font);
    painter->setPen(item.selected ? kSelectedLabel : kLabel);
    const QRect label(outer.left(), outer.top() + outer.height() + 4, outer.width(), m_labelHeight);
    painter->drawText(label, Qt::AlignHCenter | Qt::AlignTop, item.displayName);
    painter->restore();
}

bool VideoEffectItem::editorEvent(QEvent *event, QAbstractItemModel *, const QStyleOptionViewItem &,
                                  const QModelIndex &index)
{
    // The type is tested before the cast, since other kinds of event arrive here too.
    if (event->type() == QEvent::MouseButtonRelease && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton)
        emit onDidClick(index);
    return true;
}
