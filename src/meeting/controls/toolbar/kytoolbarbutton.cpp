#include "kytoolbarbutton.h"

#include "kytoolbar.h"

#include <QFont>
#include <QFontMetrics>
#include <QLabel>

namespace {
constexpr int kMinTitleWidth = 50;
constexpr int kButtonHeight = 41;
constexpr char kBadgeSheet[] = "background-color: rgba(239, 55, 55, 1); color: white; border-radius: %1px; "
                               "font-weight: 500; font-family: \"Microsoft YaHei\"; font-size: %2px;";

int textWidth(const QString &text, int pixelSize, const QString &family = QString(), int weight = QFont::Normal)
{
    QFont font;
    if (!family.isEmpty())
        font.setFamily(family);
    font.setWeight(weight);
    font.setPixelSize(pixelSize);
    return QFontMetrics(font).horizontalAdvance(text);
}
} // namespace

KyToolBarButton::KyToolBarButton(KyToolBar *parent)
    : ImageButton(parent), _countLabel(new QLabel(this)), _badgeLabel(new QLabel(this))
{
    QFont font = this->font();
    font.setWeight(QFont::Normal);
    font.setPixelSize(11);
    setFont(font);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    setIconSize(QSize(28, 23));
    setSpacing(3);

    _countLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    _countLabel->setStyleSheet(QStringLiteral("QLabel{border:0px;color: white;font-size: 8px;}"));
    _countLabel->setFixedSize(50, 20);
    _countLabel->hide();

    _badgeLabel->setAlignment(Qt::AlignCenter);
    _badgeLabel->setStyleSheet(QStringLiteral("background-color: rgba(239, 55, 55, 1); color: white; "
                                              "border-radius: 9px; font-weight: 500; font-size: 12px;"));
    _badgeLabel->hide();
}

KyToolBarButton::~KyToolBarButton() = default;

void KyToolBarButton::setTitle(const QString &title)
{
    // The tool bar asks again with the same title at every refresh; measuring it is what costs.
    if (!_titleWidthKnown || title != _measuredTitle) {
        _measuredTitle = title;
        _titleWidth = textWidth(title, 11);
        _titleWidthKnown = true;
    }
    const int width = qMax(kMinTitleWidth, _titleWidth);
    setMinimumWidth(width);
    setMaximumWidth(width);
    setMinimumHeight(kButtonHeight);
    setMaximumHeight(kButtonHeight);
    setText(title);
}

void KyToolBarButton::setStateIcon(const QString &path, int which)
{
    if (which == 0 || which == 2)
        setIcon(path);
    if (which == 1 || which == 2)
        setHoverIcon(path);
}

void KyToolBarButton::setStateTextColor(const QColor &color, int which)
{
    if (which == 0 || which == 2)
        setTextColor(color);
    if (which == 1 || which == 2)
        setTextHoverColor(color);
}

void KyToolBarButton::setCountLabelColor(const QColor &color, bool styleIsOne)
{
    if (styleIsOne)
        return;
    QPalette palette = _countLabel->palette();
    palette.setColor(_countLabel->backgroundRole(), color);
    palette.setColor(_countLabel->foregroundRole(), color);
    _countLabel->setPalette(palette);
}

int KyToolBarButton::_badgeTextWidth(const QString &text, int style)
{
    if (style != _measuredBadgeStyle || text != _badgeText) {
        if (style == 0)
            _badgeWidth = textWidth(text, 8);
        else if (style == 1)
            _badgeWidth = qMax(textWidth(text, 12) + 4, 18);
        else
            _badgeWidth = qMax(textWidth(text, 10, QStringLiteral("Microsoft YaHei"), 0) + 4, 14);
        _badgeText = text;
        _measuredBadgeStyle = style;
    }
    return _badgeWidth;
}

void KyToolBarButton::setBadge(int number, int style)
{
    switch (style) {
    case 0: {
        if (number < 1) {
            _countLabel->hide();
            return;
        }
        const QString text = QString::number(number);
        const int w = _badgeTextWidth(text, style);
        const int r = imageGeometry().right();
        const int width = qMax(this->width(), w + r + 6);
        setMinimumWidth(width);
        setMaximumWidth(width);
        _countLabel->setFixedSize(w, 10);
        _countLabel->move(r + 2, 0);
        _countLabel->setText(text);
        _countLabel->show();
        return;
    }
    case 1:
    case 2: {
        if (number <= 0) {
            _badgeLabel->hide();
            return;
        }
        const bool large = style == 1;
        const int height = large ? 18 : 14;
        const QString text = large ? (number > 99 ? QStringLiteral("...") : QString::number(number))
                                   : (number > 999 ? QStringLiteral("999+") : QString::number(number));
        const int w = _badgeTextWidth(text, style);
        // Set only when the size changes: a style sheet set anew re-polishes the label at every refresh.
        if (_badgeStyle != style) {
            _badgeLabel->setStyleSheet(QString::fromLatin1(kBadgeSheet).arg(large ? 9 : 7).arg(large ? 12 : 10));
            _badgeStyle = style;
        }
        _badgeLabel->setText(text);
        _badgeLabel->setFixedSize(w, height);
        _badgeLabel->move(this->width() - w, (this->height() - height) / 2 - (large ? 5 : 10));
        _badgeLabel->show();
        return;
    }
    default:
        return;
    }
}

void KyToolBarButton::setArrowMode(bool arrow)
{
    _arrowMode = arrow;
    if (!arrow)
        return;
    setFixedSize(12, 40);
    setIconSize(QSize(12, 12));
    setNormalBackground(QStringLiteral("#00FFFFFF"));
    setHoverBackground(QStringLiteral("#33FFFFFF"));
    setContentsMargins(0, 0, 0, 10);
}
