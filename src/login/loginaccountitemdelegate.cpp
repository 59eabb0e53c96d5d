#include "loginaccountitemdelegate.h"

#include <QMouseEvent>
#include <QPainter>

namespace {
constexpr char kDeleteIcon[] = ":/res/login/icon-item-delete.png";
const QColor kHighlight(QStringLiteral("#3876FF"));
constexpr int kRowHeight = 32;
constexpr int kIconSize = 12;
constexpr int kIconRightGap = 10;
constexpr int kIconTop = 10;
constexpr int kTextLeft = 5;
constexpr int kTextTop = 7;
constexpr int kTextPixelSize = 14;
} // namespace

LoginAccountItemDelegate::LoginAccountItemDelegate(QObject *parent)
    : QStyledItemDelegate(parent), m_deleteImage(QString::fromLatin1(kDeleteIcon))
{}

LoginAccountItemDelegate::~LoginAccountItemDelegate() = default;

QRect LoginAccountItemDelegate::deleteIconRect(const QRect &row)
{
    return QRect(row.right() + 1 - kIconRightGap - kIconSize, row.top() + kIconTop, kIconSize, kIconSize);
}

void LoginAccountItemDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                                     const QModelIndex &index) const
{
    if (!index.isValid())
        return;
    painter->save();
    const QString text = index.data(Qt::DisplayRole).toString().trimmed();
    const bool highlighted = option.state & (QStyle::State_MouseOver | QStyle::State_Selected);
    if (highlighted) {
        painter->setPen(Qt::NoPen);
        painter->fillRect(option.rect, kHighlight);
        painter->setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
        painter->drawImage(deleteIconRect(option.rect), m_deleteImage);
    }
    QFont font(QStringLiteral("Microsoft YaHei"));
    font.setPixelSize(kTextPixelSize);
    painter->setFont(font);
    painter->setPen(highlighted ? Qt::white : Qt::black);
    const QRect textRect = option.rect.adjusted(kTextLeft, kTextTop, 0, 0);
    painter->drawText(textRect, Qt::AlignLeft | Qt::AlignTop, text);
    painter->restore();
}

QSize LoginAccountItemDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    Q_UNUSED(index)
    return QSize(option.rect.width(), kRowHeight);
}

bool LoginAccountItemDelegate::editorEvent(QEvent *event, QAbstractItemModel *model, const QStyleOptionViewItem &option,
                                           const QModelIndex &index)
{
    if (event->type() == QEvent::MouseButtonPress) {
        const auto *press = static_cast<QMouseEvent *>(event);
        if (press->button() != Qt::LeftButton)
            return false;
        if (deleteIconRect(option.rect).contains(press->pos()))
            emit removeItem(index.row());
        return true;
    }
    return QStyledItemDelegate::editorEvent(event, model, option, index);
}
