#pragma once

#include <QColor>
#include <QString>
#include <QWidget>

class ImageButton;
class QLabel;

// The compact icon-and-text button of the small floating window shown while the screen is shared (hide window,
// camera, microphone, leave). Its owner switches it between on and off when the camera or microphone changes; the
// state only chooses the hover colour (blue while on, red while off). A disabled button shows its disabled icon
// and gray text whatever the pointer does. The corner label is the owner's to fill and show.
class MenuButton : public QWidget
{
    Q_OBJECT

public:
    MenuButton(const QString &text, const QString &normalIcon, const QString &hoverIcon, const QString &disabledIcon,
               QWidget *parent, int minimumWidth, int height, int fontPixelSize);

    virtual void setButtonState(const QString &text, const QString &normalIcon, const QString &hoverIcon, bool on);
    virtual void switchState(const QString &text, const QString &normalIcon, const QString &hoverIcon);
    virtual void setButtonEnabled(bool enabled);

    // New content for a reused button: state on, the disabled flag stored as given (the image button's own
    // enabled state and colours stay), and a width that grows to the text but never shrinks.
    void resetContent(const QString &text, const QString &normalIcon, const QString &hoverIcon, bool disabled);
    // Flips the state; while the pointer is over the button the new state's hover look shows at once.
    void toggle(const QString &text, const QString &normalIcon, const QString &hoverIcon);

    bool isHovered() const { return _hovered; }
    bool isOn() const { return _on; }
    ImageButton *imageButton() const { return _button; }
    QLabel *cornerLabel() const { return _corner; }

signals:
    void clicked();

public slots:
    void onClicked();

protected:
    void enterEvent(QEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    QColor _hoverColor() const;
    // Text colour and hover colour together, so the image button's own hover handling shows the same.
    void _showTextColor(const QColor &color);
    // The image button shows this icon in every state of its own.
    void _showIcon(const QString &icon);
    void _storeContent(const QString &text, const QString &normalIcon, const QString &hoverIcon);

    ImageButton *_button;
    QLabel *_corner;
    QString _text;
    QString _hoverIcon;
    QString _normalIcon;
    QString _disabledIcon;
    const QString _onColor = QStringLiteral("#53BBFF");
    QColor _normalTextColor = QColor(255, 255, 255, 255);
    bool _on = true;
    bool _disabled = false;
    bool _hovered = false;
};
