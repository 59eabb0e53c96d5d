#pragma once

#include <QColor>
#include <QPushButton>
#include <QSize>
#include <QString>

class QLabel;
class QVBoxLayout;

// The push button of toolbars and home menus: an icon above a text, with its own icon, text colour and background
// for the normal, hover/pressed and checked states. Style sheets set them with qproperty-<name>.
//
// State changes only record the target state and schedule a repaint; the next paint applies it. Showing,
// resizing and a screen change forget the applied state, so the paint after them applies it again.
class ImageButton : public QPushButton
{
    Q_OBJECT
    Q_PROPERTY(QString icon READ icon WRITE setIcon)
    Q_PROPERTY(QString hoverIcon READ hoverIcon WRITE setHoverIcon)
    Q_PROPERTY(QString checkedIcon READ checkedIcon WRITE setCheckedIcon)
    Q_PROPERTY(QColor textColor READ textColor WRITE setTextColor)
    Q_PROPERTY(QColor textCheckedColor READ textCheckedColor WRITE setTextCheckedColor)
    Q_PROPERTY(QColor textHoverColor READ textHoverColor WRITE setTextHoverColor)
    Q_PROPERTY(int fontWeight READ fontWeight WRITE setFontWeight)
    Q_PROPERTY(QString checkedBackground READ checkedBackground WRITE setCheckedBackground)

public:
    enum State { Normal = 0, Hover = 1, Checked = 2, NoState = 3 };

    explicit ImageButton(QWidget *parent = nullptr);

    QString icon() const { return _icon; }
    void setIcon(const QString &icon);
    QString hoverIcon() const { return _hoverIcon; }
    void setHoverIcon(const QString &icon);
    QString checkedIcon() const { return _checkedIcon; }
    void setCheckedIcon(const QString &icon);
    QColor textColor() const { return _textColor; }
    void setTextColor(const QColor &color);
    QColor textCheckedColor() const { return _textCheckedColor; }
    void setTextCheckedColor(const QColor &color);
    QColor textHoverColor() const { return _textHoverColor; }
    void setTextHoverColor(const QColor &color);
    int fontWeight() const { return _fontWeight; }
    void setFontWeight(int weight);
    // A style-sheet fragment added to the button's sheet while it is checked.
    QString checkedBackground() const { return _checkedBackground; }
    void setCheckedBackground(const QString &fragment);

    // Colours (style-sheet colour texts).
    void setHoverBackground(const QString &color);
    void setNormalBackground(const QString &color);

    void setIconSize(const QSize &size);
    void setSpacing(int spacing);
    void setText(const QString &text);
    QString text() const;

    // Shows the current icon (nothing when it is empty).
    void refreshState();
    QRect imageGeometry() const;
    // The icon path shown now.
    QString currentIcon() const { return _currentIcon; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void setTargetState(int state);
    void applyState();
    void applyTextColor(const QColor &color);
    void applyBackground();
    void applyCheckedBackground();
    void layoutTextLabel();

    QLabel *_imageLabel;
    QLabel *_textLabel;
    QVBoxLayout *_layout;
    QString _icon;
    QString _checkedIcon;
    QString _hoverIcon;
    QString _currentIcon;
    QColor _textColor = Qt::white;
    QColor _textCheckedColor;
    QColor _textHoverColor;
    int _targetState = Normal;
    int _appliedState = NoState;
    int _fontWeight = 400;
    int _spacing = 0;
    QSize _textSize{0, 0};
    QSize _zeroSize{0, 0};
    QString _hoverBackground;
    QString _normalBackground;
    QString _checkedBackground;
};
