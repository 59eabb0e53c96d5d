/*
 * Draws one request row from two labels, a name and a time, side by side. setRequest formats the
 * time first, because its drawn width decides how much of the decoded name fits. The text getters
 * return what the labels hold, so nameText may give a shortened name.
 */
#include "applyrequestdetailitem.h"
#include "kyplaintext.h"

#include <QDateTime>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>

namespace {
// Room kept between the name and the time.
constexpr int kGap = 50;
} // namespace

// The initial width of 400 matters beyond looks: setRequest measures against width(), which may
// happen before a list has laid the row out.
ApplyRequestDetailItem::ApplyRequestDetailItem(QListWidget *parent) : BaseWidget(parent, false, false)
{
    setObjectName(QStringLiteral("ApplyRequestDetailItem"));
    resize(400, 61);
    auto *row = new QHBoxLayout(this);
    row->setSpacing(0);
    row->setContentsMargins(0, 0, 0, 0);
    _name = new QLabel(this);
    _name->setObjectName(QStringLiteral("lb_name"));
    _name->setStyleSheet(QStringLiteral("font-size: 12px;color: #CC393946;"));
    _time = new QLabel(this);
    _time->setObjectName(QStringLiteral("lb_time"));
    _time->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    _time->setStyleSheet(QStringLiteral("font-size: 12px;color: #80393946;"));
    row->addWidget(_name);
    row->addWidget(_time);
    // A plain QWidget subclass paints its style sheet background only with this attribute. The
    // type selector below keeps the white fill off the child labels.
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("ApplyRequestDetailItem{background-color: white;}"));
}

QString ApplyRequestDetailItem::decodeName(const QString &base64)
{
    return QString::fromUtf8(QByteArray::fromBase64(base64.toUtf8()));
}

void ApplyRequestDetailItem::setRequest(const QString &name, qint64 time)
{
    const QString timeText = QDateTime::fromMSecsSinceEpoch(time).toString(QStringLiteral("hh:mm"));
    // The labels' style sheets size their fonts: measure with the fonts they will draw with.
    _name->ensurePolished();
    _time->ensurePolished();
    // At a width of 400 and a time text 30 pixels wide, the name gets 400 - 30 - 50 = 320 pixels
    // before it is elided.
    const int room = width() - QFontMetrics(_time->font()).horizontalAdvance(timeText) - kGap;
    // Other participants choose their names: never read them as markup.
    KyPlainText::set(_name, QFontMetrics(_name->font()).elidedText(decodeName(name), Qt::ElideRight, room));
    KyPlainText::set(_time, timeText);
}

QString ApplyRequestDetailItem::nameText() const
{
    return _name->text();
}

QString ApplyRequestDetailItem::timeText() const
{
    return _time->text();
}
