/*
 * Draws a button from two labels laid out inside it, an image above a text, instead of the
 * button's own icon and text. The button filters its own events and turns them, together with
 * toggled(), into a target state. The next paint compares that with the applied state and, if they
 * differ, lets applyState set picture, text colour and style sheet. Setters mostly store values
 * that the next application of their state picks up.
 */
#include "imagebutton.h"

#include <QEvent>
#include <QFontInfo>
#include <QLabel>
#include <QPixmap>
#include <QVBoxLayout>

namespace {
const char kTransparentBackground[] = "background-color:transparent;";
} // namespace

ImageButton::ImageButton(QWidget *parent)
    : QPushButton(parent), _imageLabel(new QLabel), _textLabel(new QLabel), _layout(new QVBoxLayout)
{
    _imageLabel->setObjectName(QStringLiteral("imageLabel"));
    _imageLabel->setAlignment(Qt::AlignCenter);
    _imageLabel->setScaledContents(true);
    _textLabel->setObjectName(QStringLiteral("textLabel"));
    _textLabel->setAlignment(Qt::AlignCenter);
    _textLabel->setScaledContents(false);

    // The button's own icon and both labels start without size, so an image or text that is never
    // set takes no room.
    QPushButton::setIconSize(_zeroSize);
    _imageLabel->setFixedSize(_zeroSize);
    _textLabel->setFixedSize(_zeroSize);

    _layout->addWidget(_imageLabel, 0, Qt::AlignHCenter);
    _layout->addWidget(_textLabel, 0, Qt::AlignHCenter);
    _layout->setSpacing(_spacing);
    _layout->setContentsMargins(0, 0, 0, 0);
    _layout->setAlignment(Qt::AlignCenter);
    // The labels were created without parent; installing the layout makes them children of the
    // button.
    setLayout(_layout);

    setStyleSheet(styleSheet() + QStringLiteral("border:none;"));
    _imageLabel->setStyleSheet(QStringLiteral("QLabel{background-color:transparent;}"));

    // Covers setChecked() from code as well as clicks, which the mouse events below would not.
    connect(this, &QAbstractButton::toggled, this,
            [this](bool checked) { setTargetState(checked ? Checked : Normal); });

    applyTextColor(_textColor);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // As its own filter, the button sees each event before its normal handlers do.
    installEventFilter(this);
}

void ImageButton::setIcon(const QString &icon)
{
    // Both are compared because _currentIcon may hold the hover or checked path while _icon is
    // already the wanted one.
    if (_icon == icon && _currentIcon == icon)
        return;
    _icon = icon;
    _currentIcon = icon;
    // In the other states the picture is not loaded here; applying Normal takes it from _icon.
    if (_appliedState == Normal)
        refreshState();
}

void ImageButton::setHoverIcon(const QString &icon)
{
    _hoverIcon = icon;
    // A hover already on screen gets the new picture at once, without waiting for a state change.
    if (_appliedState == Hover)
        applyState();
}

void ImageButton::setCheckedIcon(const QString &icon)
{
    _checkedIcon = icon;
}

void ImageButton::setTextColor(const QColor &color)
{
    _textColor = color;
    applyTextColor(color);
}

void ImageButton::setTextCheckedColor(const QColor &color)
{
    _textCheckedColor = color;
}

void ImageButton::setTextHoverColor(const QColor &color)
{
    _textHoverColor = color;
}

void ImageButton::setFontWeight(int weight)
{
    // Takes effect with the next font change, when eventFilter writes the label's font sheet.
    _fontWeight = weight;
}

void ImageButton::setCheckedBackground(const QString &fragment)
{
    _checkedBackground = fragment;
}

void ImageButton::setHoverBackground(const QString &color)
{
    _hoverBackground = color;
    update();
}

void ImageButton::setNormalBackground(const QString &color)
{
    _normalBackground = color;
    update();
}

void ImageButton::setIconSize(const QSize &size)
{
    // The base class stores the size, and the label is then fixed to it; as its contents are
    // scaled, the picture fills that size whatever its own.
    QAbstractButton::setIconSize(size);
    _imageLabel->resize(iconSize());
    _imageLabel->setFixedSize(iconSize());
}

void ImageButton::setSpacing(int spacing)
{
    _spacing = spacing;
    _layout->setSpacing(spacing);
}

void ImageButton::setText(const QString &text)
{
    if (_textLabel->text() == text)
        return;
    _textLabel->setText(text);
    layoutTextLabel();
}

QString ImageButton::text() const
{
    return _textLabel->text();
}

void ImageButton::refreshState()
{
    _imageLabel->setPixmap(_currentIcon.isEmpty() ? QPixmap() : QPixmap(_currentIcon));
}

QRect ImageButton::imageGeometry() const
{
    return _imageLabel->geometry();
}

bool ImageButton::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != this)
        return QPushButton::eventFilter(watched, event);
    // Picks the target state for the event; the event itself is passed on in every case handled
    // here.
    switch (event->type()) {
    case QEvent::Enter:
        // Hover also replaces Checked while the pointer is over the button; leaving brings Checked
        // back. A disabled button shows no hover.
        setTargetState(isEnabled() ? Hover : Normal);
        break;
    case QEvent::Leave:
        setTargetState(isChecked() ? Checked : Normal);
        break;
    case QEvent::MouseButtonPress:
        setTargetState(Hover);
        break;
    // This runs before the button handles the release, so isChecked() is still the old value. On
    // an unchecked checkable button the target stays Hover here, then toggled(true) makes it
    // Checked.
    case QEvent::MouseButtonRelease:
        // A checkable button gets its final state from toggled() once the release has been handled.
        setTargetState(isChecked() ? Checked : (_targetState == Hover ? Hover : Normal));
        break;
    case QEvent::Show:
    case QEvent::ScreenChangeInternal:
        // No target is ever NoState, so the comparison in paintEvent must find a difference and
        // apply the state again.
        _appliedState = NoState;
        break;
    case QEvent::Resize:
        _appliedState = NoState;
        // The text label is as wide as the button, so it has to follow each resize.
        layoutTextLabel();
        break;
    case QEvent::LanguageChange:
        applyState();
        break;
    case QEvent::FontChange: {
        const QFont current = font();
        // pixelSize() is -1 for a font given in points; QFontInfo then supplies the size in
        // pixels.
        const int pixelSize = current.pixelSize() > 0 ? current.pixelSize() : QFontInfo(current).pixelSize();
        _textLabel->setStyleSheet(
            QStringLiteral("font: %1px \"%2\";font-weight:%3").arg(pixelSize).arg(current.family()).arg(_fontWeight));
        layoutTextLabel();
        break;
    }
    default:
        break;
    }
    return QPushButton::eventFilter(watched, event);
}

void ImageButton::paintEvent(QPaintEvent *event)
{
    QPushButton::paintEvent(event);
    if (_targetState == _appliedState)
        return;
    // Recorded before applyState, which reads it to choose the look. It also ends the cycle: the
    // repaint caused by the changes finds both states equal and returns above.
    _appliedState = _targetState;
    applyState();
}

void ImageButton::setTargetState(int state)
{
    if (_targetState == state)
        return;
    // Only the last target before a paint counts: Normal to Hover and back to Normal between two
    // paints applies nothing.
    _targetState = state;
    update();
}

void ImageButton::applyState()
{
    switch (_appliedState) {
    case Normal:
        // The checked fragment goes first, because applyBackground may then replace the whole
        // sheet by the normal colour.
        applyCheckedBackground();
        applyTextColor(_textColor);
        _currentIcon = _icon;
        applyBackground();
        refreshState();
        break;
    case Hover:
        // Without a hover picture the one on show stays, be it the normal or the checked one.
        if (!_hoverIcon.isEmpty()) {
            _currentIcon = _hoverIcon;
            refreshState();
        }
        applyBackground();
        applyTextColor(_textHoverColor);
        break;
    case Checked:
        applyCheckedBackground();
        applyTextColor(_textCheckedColor);
        applyBackground();
        if (!_checkedIcon.isEmpty()) {
            _currentIcon = _checkedIcon;
            refreshState();
        }
        break;
    default:
        break;
    }
}

void ImageButton::applyTextColor(const QColor &color)
{
    // The hover and checked colours are invalid until set; the text then keeps the colour it has.
    if (!color.isValid())
        return;
    QPalette palette = _textLabel->palette();
    // Setting all three groups keeps the text colour the same when the window is inactive or the
    // button disabled.
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        palette.setBrush(group, QPalette::Window, color);
        palette.setBrush(group, QPalette::WindowText, color);
    }
    _textLabel->setPalette(palette);
}

void ImageButton::applyBackground()
{
    // With neither colour set, a sheet given from outside stays untouched. In the checked state
    // nothing is replaced either, which keeps the fragment added by applyCheckedBackground.
    if (_hoverBackground.isEmpty() && _normalBackground.isEmpty())
        return;
    if (_appliedState == Hover && !_hoverBackground.isEmpty())
        setStyleSheet(QStringLiteral("background-color:") + _hoverBackground + QStringLiteral(";border:none;"));
    else if (_appliedState == Normal && !_normalBackground.isEmpty())
        setStyleSheet(QStringLiteral("background-color:") + _normalBackground + QStringLiteral(";border:none;"));
}

void ImageButton::applyCheckedBackground()
{
    if (_checkedBackground.isEmpty())
        return;
    QString sheet = styleSheet();
    // The contains() tests keep the fragment from piling up, as the same state is applied again
    // after each show or resize. The text label is made transparent so that the button's checked
    // background shows behind the text.
    if (_appliedState == Checked) {
        if (!sheet.contains(_checkedBackground))
            setStyleSheet(sheet + _checkedBackground);
        const QString labelSheet = _textLabel->styleSheet();
        if (!labelSheet.contains(QLatin1String(kTransparentBackground)))
            _textLabel->setStyleSheet(labelSheet + QLatin1Char(';') + QLatin1String(kTransparentBackground));
        return;
    }
    // In any other state the exact fragment is cut out and the rest of the sheet stays.
    if (sheet.contains(_checkedBackground))
        setStyleSheet(sheet.remove(_checkedBackground));
}

void ImageButton::layoutTextLabel()
{
    if (_textLabel->text().isEmpty()) {
        _textLabel->setFixedSize(_zeroSize);
        return;
    }
    // A button 120 pixels wide with a font height of 16 gives a 120x16 label, one line high.
    _textSize = QSize(width(), _textLabel->fontMetrics().height());
    _textLabel->setFixedSize(_textSize);
}
