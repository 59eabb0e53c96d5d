/*
 * Wraps an image button and a corner label in one fixed-size widget and decides their look itself.
 * The flags _on, _disabled and _hovered are the shared state; the state setters and the enter and
 * leave handlers translate them into a text colour and an icon for the inner button. Since
 * _showIcon sets the normal and hover icon alike, the inner button's own hover handling cannot
 * show a different picture. Clicks travel the other way, from the inner button through onClicked
 * to the clicked signal.
 */
#include "menubutton.h"

#include "framelayout.h"
#include "imagebutton.h"

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>

namespace {
const char kOffColor[] = "#ff6666";
const char kCornerStyle[] = "QLabel{border:0px;color: %1; font-size: 8px;}";
constexpr int kFontWeight = 50;
constexpr int kIconTextSpacing = 4;
constexpr QSize kIconSize(30, 23);
constexpr int kLayoutSpacing = 5;

QFont measuredFont(int pixelSize)
{
    QFont font;
    font.setWeight(kFontWeight);
    font.setPixelSize(pixelSize);
    return font;
}
} // namespace

MenuButton::MenuButton(const QString &text, const QString &normalIcon, const QString &hoverIcon,
                       const QString &disabledIcon, QWidget *parent, int minimumWidth, int height, int fontPixelSize)
    : QWidget(parent), _button(new ImageButton(this)), _corner(new QLabel(this)), _hoverIcon(hoverIcon),
      _normalIcon(normalIcon), _disabledIcon(disabledIcon)
{
    const QFont font = measuredFont(fontPixelSize);
    const int textWidth = QFontMetrics(font).horizontalAdvance(text);
    // The wider of text and minimum wins: a text of 80 with a minimum of 60 gives 80. Minimum and
    // maximum are then set equal, so a layout cannot stretch or squeeze the button. The text is
    // measured in the same font that the inner button gets below.
    const int width = textWidth >= minimumWidth ? textWidth : minimumWidth;
    setMinimumWidth(width);
    setMaximumWidth(width);
    setMinimumHeight(height);
    setMaximumHeight(height);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);

    // The corner label's row and the image button share the whole rectangle.
    auto *stack = new FrameLayout(nullptr, 0);
    stack->setSpacing(kLayoutSpacing);
    auto *cornerRow = new QWidget(this);
    auto *row = new QHBoxLayout(cornerRow);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(_corner, 0, Qt::AlignRight | Qt::AlignTop);
    cornerRow->setAttribute(Qt::WA_TransparentForMouseEvents);
    _corner->setStyleSheet(QString::fromLatin1(kCornerStyle).arg(QStringLiteral("white")));
    _corner->hide();
    stack->addWidget(cornerRow);
    stack->addWidget(_button);
    setLayout(stack);

    _button->setSpacing(kIconTextSpacing);
    _button->setIconSize(kIconSize);
    _button->setTextColor(Qt::white);
    _button->setText(text);
    _button->setFont(font);
    _showIcon(normalIcon);
    _button->resize(size());
    _button->setFocusPolicy(Qt::ClickFocus);
    // The corner row lies over the button; it must not take its clicks.
    cornerRow->raise();
    connect(_button, &QPushButton::clicked, this, &MenuButton::onClicked);

    if (cursor().shape() != Qt::PointingHandCursor)
        setCursor(Qt::PointingHandCursor);
}

void MenuButton::onClicked()
{
    emit clicked();
}

QColor MenuButton::_hoverColor() const
{
    // Knows only on and off; callers choose gray themselves when the button is disabled.
    return QColor(_on ? _onColor : QString::fromLatin1(kOffColor));
}

void MenuButton::_showTextColor(const QColor &color)
{
    _button->setTextColor(color);
    _button->setTextHoverColor(color);
}

void MenuButton::_showIcon(const QString &icon)
{
    _button->setHoverIcon(icon);
    _button->setIcon(icon);
}

void MenuButton::_storeContent(const QString &text, const QString &normalIcon, const QString &hoverIcon)
{
    // The icons are only stored here, while the text shows at once. Each caller follows up with
    // _showIcon to pick the one that fits.
    _text = text;
    _button->setText(text);
    _normalIcon = normalIcon;
    _hoverIcon = hoverIcon;
}

void MenuButton::setButtonState(const QString &text, const QString &normalIcon, const QString &hoverIcon, bool on)
{
    _on = on;
    _storeContent(text, normalIcon, hoverIcon);
    _button->setTextColor(_disabled ? QColor(Qt::gray) : _normalTextColor);
    // The normal icon appears even while the pointer is over the button; the hover icon returns
    // with the next enterEvent or toggle.
    _showIcon(_normalIcon);
}

void MenuButton::switchState(const QString &text, const QString &normalIcon, const QString &hoverIcon)
{
    _on = !_on;
    _storeContent(text, normalIcon, hoverIcon);
    _button->setTextColor(_disabled ? QColor(Qt::gray) : _normalTextColor);
    // Unlike toggle, this does not ask _hovered: an enabled button gets the hover icon wherever
    // the pointer is.
    _showIcon(_disabled ? _disabledIcon : _hoverIcon);
}

void MenuButton::setButtonEnabled(bool enabled)
{
    // Only the inner button is disabled below. This widget stays enabled and keeps receiving enter
    // and leave events, so the handlers need the flag to keep the text gray and the disabled icon
    // in place.
    _disabled = !enabled;
    _button->setTextColor(enabled ? _normalTextColor : QColor(Qt::gray));
    _button->setEnabled(enabled);
    // White, not the state's colour: the hover colour comes back when the pointer next enters.
    _button->setTextHoverColor(enabled ? QColor(Qt::white) : QColor(Qt::gray));
    _corner->setStyleSheet(
        QString::fromLatin1(kCornerStyle).arg(enabled ? QStringLiteral("white") : QStringLiteral("gray")));
    _showIcon(enabled ? _normalIcon : _disabledIcon);
}

void MenuButton::resetContent(const QString &text, const QString &normalIcon, const QString &hoverIcon, bool disabled)
{
    _disabled = disabled;
    _on = true;
    _storeContent(text, normalIcon, hoverIcon);
    _showIcon(_normalIcon);
    // At a current width of 60, a text of 75 widens the button to 75, while a text of 40 leaves it
    // at 60.
    const int width = qMax(this->width(), QFontMetrics(_button->font()).horizontalAdvance(text));
    setMinimumWidth(width);
    setMaximumWidth(width);
    _button->resize(size());
}

void MenuButton::toggle(const QString &text, const QString &normalIcon, const QString &hoverIcon)
{
    // Flipped first because _hoverColor reads it: a hovered, enabled button that was on turns to
    // the off colour #ff6666 at once.
    _on = !_on;
    _storeContent(text, normalIcon, hoverIcon);
    if (_hovered) {
        _showTextColor(_disabled ? QColor(Qt::gray) : _hoverColor());
        _showIcon(_disabled ? _disabledIcon : _hoverIcon);
    } else {
        _button->setTextColor(_disabled ? QColor(Qt::gray) : _normalTextColor);
        _showIcon(_disabled ? _disabledIcon : _normalIcon);
    }
}

void MenuButton::enterEvent(QEvent *event)
{
    // Both text colours are set, so the state's colour shows whichever one the inner button paints
    // with.
    _hovered = true;
    _showTextColor(_disabled ? QColor(Qt::gray) : _hoverColor());
    _showIcon(_disabled ? _disabledIcon : _hoverIcon);
    QWidget::enterEvent(event);
}

void MenuButton::leaveEvent(QEvent *event)
{
    _hovered = false;
    // The hover colour may stay as it is, since the next enterEvent sets it again.
    _button->setTextColor(_disabled ? QColor(Qt::gray) : _normalTextColor);
    _showIcon(_disabled ? _disabledIcon : _normalIcon);
    QWidget::leaveEvent(event);
}
