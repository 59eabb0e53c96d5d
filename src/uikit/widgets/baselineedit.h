#pragma once

#include <QColor>
#include <QLineEdit>
#include <QSize>

class ImageButton;
class QHBoxLayout;

// The client's text field with a button at its right end. In clear mode (the default) the button is a clear
// button shown only while the field has the focus and holds text; a click on it empties the field and keeps the
// focus. setDropDownStyle turns the field into a read-only selector whose button is a down arrow that reports
// clicks through actionClicked(). With setPlaceholderWraps the field draws its placeholder itself, on as many lines
// as the field's width needs, and its height hint grows to hold them.
class BaseLineEdit : public QLineEdit
{
    Q_OBJECT

public:
    explicit BaseLineEdit(QWidget *parent = nullptr);

    void refreshActionButton();
    void setClearMode(bool clearMode);
    void setActionIcon(const QString &icon);
    void setActionHoverIcon(const QString &icon);
    void setActionIconSize(const QSize &size);
    void setActionVisible(bool visible);
    void setActionRightMargin(int margin);
    void setReadOnly(bool readOnly);
    void setDropDownStyle();
    void setDigitsOnly(int maxLength);
    void setPlaceholderWraps(bool wraps);
    // Hides QLineEdit's setter: a wrapping placeholder changes the field's height hint.
    void setPlaceholderText(const QString &text);
    QSize sizeHint() const override;

signals:
    void actionClicked();
    void clicked();
    void focusIn();
    void focusOut();

public slots:
    void actionClick();
    void updateCloseButton(const QString &text);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void setRightTextMargin(int margin);
    void _hidePlaceholderColor();
    QRect _placeholderRect() const;

    ImageButton *_actionButton;
    bool _focused = false;
    int _buttonRightMargin = 16;
    QHBoxLayout *_buttonLayout;
    bool _clearMode = true;
    int _iconWidth = 16;
    int _iconHeight = 16;
    bool _placeholderWraps = false;
    QColor _placeholderColor;
};
