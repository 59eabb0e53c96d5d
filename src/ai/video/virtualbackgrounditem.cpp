/*
 * Draws the tiles of the background list and tells a click on a tile from a click on its close
 * mark. paint reads the AIItem from the model, picks the clear, add or picture form, and records
 * where it last drew a close mark. editorEvent later compares the release position with that
 * recorded rectangle, so hit testing depends on a hovered tile having been painted first. Scaled
 * pictures are kept in QPixmapCache, as hovering repaints often.
 */
#include "virtualbackgrounditem.h"

#include "aiitem.h"
#include "kyaivideomanager.h"

#include <QBitmap>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPixmapCache>

namespace {
const QColor kSelectedFrame(56, 118, 255, 255);
const QColor kHoverFrame(96, 146, 255, 255);
const QColor kPlainTile(229, 231, 241, 255);
const QColor kAddTextHover(96, 146, 255, 255);
const QColor kAddText(57, 57, 70, 153);
constexpr int kMarkSide = 24;
constexpr int kPictureRadius = 3;

// One rectangle for the whole process, shared by every instance of the delegate. paint overwrites
// it with each close mark it draws, and editorEvent reads it.
QRect &sharedCloseRect()
{
    static QRect rect;
    return rect;
}

qreal ratioOf(const QPainter *painter)
{
    return painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
}

// The picture scaled to exactly `size` device pixels with rounded corners cut by a bitmap mask.
QPixmap roundedPicture(const QString &path, const QSize &size, qreal ratio)
{
    // Every hover repaints the list: keep the finished tile, keyed by the file's time so a rewritten picture is
    // read again.
    const QString key = QStringLiteral("aivideo:%1:%2:%3x%4@%5")
                            .arg(path)
                            .arg(QFileInfo(path).lastModified().toMSecsSinceEpoch())
                            .arg(size.width())
                            .arg(size.height())
                            .arg(ratio);
    QPixmap cached;
    if (QPixmapCache::find(key, &cached))
        return cached;
    // A picture that fails to load is not cached, so a later repaint tries again and shows the
    // file once it can be read.
    QPixmap source(path);
    if (source.isNull())
        return QPixmap();
    // For a 100x60 tile at ratio 2 this makes 200x120 pixels; setting the ratio below brings the
    // drawn size back to 100x60.
    QPixmap scaled = source.scaled(size * ratio, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    QBitmap mask(scaled.size());
    // Bits of color0 are transparent and bits of color1 opaque, so only the rounded rectangle
    // filled below stays visible.
    mask.fill(Qt::color0);
    QPainter maskPainter(&mask);
    maskPainter.setRenderHint(QPainter::Antialiasing);
    maskPainter.setPen(Qt::NoPen);
    maskPainter.setBrush(Qt::color1);
    maskPainter.drawRoundedRect(QRect(QPoint(), scaled.size()), kPictureRadius, kPictureRadius);
    // Painting has to be finished before the bitmap is used as a mask.
    maskPainter.end();
    scaled.setMask(mask);
    scaled.setDevicePixelRatio(ratio);
    QPixmapCache::insert(key, scaled);
    return scaled;
}
} // namespace

VirtualBackgroundItem::VirtualBackgroundItem(QSize pictureSize, int hMargin, int vMargin, QObject *parent,
                                             bool embedded)
    : QAbstractItemDelegate(parent), m_pictureSize(pictureSize), m_hMargin(hMargin), m_vMargin(vMargin),
      m_embedded(embedded)
{}

// Returns a copy, so a caller cannot move the hit area. The rectangle is null until a close mark
// has been drawn.
QRect VirtualBackgroundItem::closeRect()
{
    return sharedCloseRect();
}

QSize VirtualBackgroundItem::sizeHint(const QStyleOptionViewItem &, const QModelIndex &) const
{
    return QSize(m_pictureSize.width() + 8 + 2 * m_hMargin, m_pictureSize.height() + 8 + 2 * m_vMargin);
}

void VirtualBackgroundItem::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    const AIItem item = index.data(kItemRole).value<AIItem>();
    if (item.name.isEmpty())
        return;
    painter->save();
    painter->setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    const bool hovered = option.state & QStyle::State_MouseOver;
    // Taken from the cell rather than from m_pictureSize, so the tile stretches with the cell; at
    // the size from sizeHint, outer is the picture size plus 8 each way.
    const QRect outer = option.rect.adjusted(m_hMargin, m_vMargin, -m_hMargin, -m_vMargin);
    const QRect inner = outer.adjusted(kFrameWidth, kFrameWidth, -kFrameWidth, -kFrameWidth);
    if (item.selected || hovered) {
        painter->setPen(QPen(item.selected ? kSelectedFrame : kHoverFrame, kFrameWidth));
        painter->setBrush(Qt::NoBrush);
        painter->drawRoundedRect(outer, kRadius, kRadius);
    }
    if (item.index == AIItem::kClearIndex || item.index == AIItem::kAddIndex) {
        _paintPlainTile(painter, inner);
        if (item.index == AIItem::kClearIndex) {
            // Relies on the white pen and tile brush that _paintPlainTile leaves set on the
            // painter.
            painter->drawRoundedRect(inner, kPictureRadius, kPictureRadius);
            const QRect mark(inner.left() + inner.width() / 2 - kMarkSide / 2,
                             inner.top() + inner.height() / 2 - kMarkSide / 2, kMarkSide, kMarkSide);
            painter->drawPixmap(mark, QPixmap(item.selected ? QStringLiteral(":/res/aiicons/clear_s.png")
                                                            : QStringLiteral(":/res/aiicons/clear.png")));
        } else {
            _paintAdd(painter, inner, hovered);
        }
    } else {
        QString path = KyAIVideoManager::getInstance()->iconPath(item);
        // A file of the same name with this suffix takes precedence for as long as it exists. The
        // path is part of the cache key, so the two pictures never share an entry.
        const QString pending = path + QStringLiteral("_tmp");
        if (QFile::exists(pending))
            path = pending;
        const QPixmap picture = roundedPicture(path, inner.size(), ratioOf(painter));
        if (!picture.isNull())
            painter->drawPixmap(inner, picture);
        // The caption is drawn over the picture, and appears even if the picture could not be
        // loaded. A picture height of 60 gives 12 pixel type, 59 gives 10.
        if (item.index == 0) {
            QFont font = option.font;
            font.setWeight(QFont::Normal);
            font.setPixelSize(m_pictureSize.height() >= 60 ? 12 : 10);
            painter->setFont(font);
            painter->setPen(Qt::white);
            painter->drawText(inner, Qt::AlignCenter, tr("背景虚化"));
        }
    }
    // Drawn last so that it lies over picture and frame. For an inner area 100 wide at (10, 10)
    // the mark starts at (102, 4), reaching above the picture's top edge.
    if (hovered && !item.fixed) {
        // The mark sits on the picture's top-right corner.
        const QRect mark(inner.left() + inner.width() - 8, inner.top() - 6, kCloseSize, kCloseSize);
        painter->drawPixmap(mark, QPixmap(QStringLiteral(":/res/aiicons/close.png")));
        // Stored in the coordinates of option.rect, the viewport's, which are also those of the
        // mouse position tested in editorEvent.
        sharedCloseRect() = mark;
    }
    painter->restore();
}

// Changes pen and brush without restoring them; paint's own save and restore cover this.
void VirtualBackgroundItem::_paintPlainTile(QPainter *painter, const QRect &inner) const
{
    painter->setPen(Qt::white);
    painter->setBrush(kPlainTile);
    painter->drawRoundedRect(inner, kRadius, kRadius);
}

// Stacks icon and caption as one block, centred vertically when embedded and otherwise starting 12
// below the top of the area. Embedded with a picture height above 60, the block is 12 + 16 + 6 =
// 34, so an area 60 high leaves 13 above it.
void VirtualBackgroundItem::_paintAdd(QPainter *painter, const QRect &inner, bool hovered) const
{
    const QRect area = inner.adjusted(2, 2, -2, -2);
    const int icon = m_embedded ? 12 : 10;
    const bool large = m_pictureSize.height() > 60;
    const int lineHeight = large ? 16 : 14;
    const int block = icon + lineHeight + (m_embedded ? 6 : 4);
    const int blockTop = m_embedded ? area.top() + (area.height() - block) / 2 : area.top() + 12;
    const QRect iconRect(area.left() + (area.width() - icon) / 2, blockTop, icon, icon);
    painter->drawPixmap(iconRect, QPixmap(hovered ? QStringLiteral(":/res/aiicons/add_hover.png")
                                                  : QStringLiteral(":/res/aiicons/add.png")));
    QFont font = painter->font();
    font.setWeight(QFont::Normal);
    font.setPixelSize(large ? 12 : 10);
    painter->setFont(font);
    painter->setPen(hovered ? kAddTextHover : kAddText);
    // The gap of 6 or 4 under the icon is the same one counted in block, which leaves lineHeight
    // for the text; change both together.
    const int textTop = iconRect.top() + icon + 4 + (m_embedded ? 2 : 0);
    const QRect textRect(QPoint(area.left(), textTop), QPoint(area.right(), blockTop + block));
    painter->drawText(textRect, Qt::AlignCenter, tr("添加图片"));
}

bool VirtualBackgroundItem::editorEvent(QEvent *event, QAbstractItemModel *, const QStyleOptionViewItem &,
                                        const QModelIndex &index)
{
    if (event->type() != QEvent::MouseButtonRelease)
        return true;
    const auto *mouse = static_cast<QMouseEvent *>(event);
    if (mouse->button() != Qt::LeftButton)
        return true;
    const AIItem item = index.data(kItemRole).value<AIItem>();
    const QRect mark = sharedCloseRect();
    // A fixed tile always reports a plain click, even under the recorded mark. Before any mark has
    // been drawn the rectangle is invalid, so every release counts as a plain click.
    if (!item.fixed && mark.isValid() && mark.contains(mouse->pos()))
        emit onDidClickCloseBtn(index);
    else
        emit onDidClick(index);
    return true;
}
