/*
 * Builds a tab title from two stacked labels, the text and a thin line under it. The constructor
 * and setTitle both pass the text on and then call fitWidth, because the fixed width is computed
 * from the current text and does not follow it by itself. Selection changes only the line's
 * visibility and the text colour, so it leaves the width alone.
 */
#include "basetabbartitlewidget.h"
#include "kyplaintext.h"

#include <QFontMetrics>
#include <QLabel>
#include <QVBoxLayout>

namespace {
constexpr int kTitleHeight = 26;
constexpr int kLineWidth = 40;
constexpr int kLineHeight = 2;
constexpr int kFontPixels = 12;
constexpr int kMinWidth = 50;
} // namespace

BaseTabBarTitleWidget::BaseTabBarTitleWidget(QWidget *parent, const QString &title)
    : QWidget(parent), _title(new QLabel(this)), _line(new QLabel(this))
{
    _title->setObjectName(QStringLiteral("title"));
    _title->setFixedHeight(kTitleHeight);
    _line->setObjectName(QStringLiteral("line"));
    _line->setFixedSize(kLineWidth, kLineHeight);
    auto *layout = new QVBoxLayout(this);
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(_title, 0, Qt::AlignHCenter);
    layout->addWidget(_line, 0, Qt::AlignHCenter);
    resize(400, 28);

    _line->setStyleSheet(QStringLiteral("background:rgb(56, 118, 255)"));
    _line->hide();
    _title->setStyleSheet(QStringLiteral("font-size: 12px; color: rgba(57,57,70,204);"));
    KyPlainText::set(_title, title);
    // The pixel size is also set on the font itself, since fitWidth measures with the label's
    // font().
    QFont font = _title->font();
    font.setPixelSize(kFontPixels);
    _title->setFont(font);
    fitWidth();
}

void BaseTabBarTitleWidget::fitWidth()
{
    // Text 30 pixels wide gives the minimum of 50, text 90 pixels wide gives 90.
    setFixedWidth(qMax(kMinWidth, QFontMetrics(_title->font()).horizontalAdvance(_title->text())));
}

void BaseTabBarTitleWidget::setSelected(bool selected)
{
    _line->setVisible(selected);
    _title->setStyleSheet(selected ? QStringLiteral("font-size: 12px;color:rgb(56, 118, 255);")
                                   : QStringLiteral("font-size: 12px;color:rgba(57,57,70,204);"));
}

void BaseTabBarTitleWidget::setTitle(const QString &title)
{
    KyPlainText::set(_title, title);
    fitWidth();
}
