#pragma once

#include <QColor>
#include <QString>
#include <QWidget>

class KySwitchButtonPrivate;

// A two-option switch painted by itself: a dark rounded track with the two option texts side by side and a
// translucent slider over the selected one. A click on the other half selects it at once (isChecked() answers the
// new value right away); the slider then glides there in 30 ms steps and sigCheckedChanged follows at the end of
// the glide. setChecked moves the slider without a glide and without the signal.
class KySwitchButton : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(int borderRadius READ borderRadius WRITE setBorderRadius)
    Q_PROPERTY(QString textOn READ textOn WRITE setTextOn)
    Q_PROPERTY(QString textOff READ textOff WRITE setTextOff)
    Q_PROPERTY(QColor backgroundColor READ backgroundColor WRITE setBackgroundColor)
    Q_PROPERTY(QColor sliderColor READ sliderColor WRITE setSliderColor)
    Q_PROPERTY(QColor textColor READ textColor WRITE setTextColor)
    Q_PROPERTY(QColor checkedTextColor READ checkedTextColor WRITE setCheckedTextColor)
    Q_PROPERTY(int fontSize READ fontSize WRITE setFontSize)

public:
    explicit KySwitchButton(QWidget *parent = nullptr);
    ~KySwitchButton() override;

    int borderRadius() const;
    QString textOn() const;
    QString textOff() const;
    QColor backgroundColor() const;
    QColor sliderColor() const;
    QColor textColor() const;
    // Kept for style code that reads it back; the painting does not use it.
    QColor checkedTextColor() const;
    int fontSize() const;
    // True while the left option (textOn) is selected.
    bool isChecked() const;

    void setBorderRadius(int radius);
    void setTextOn(const QString &text);
    void setTextOff(const QString &text);
    void setBackgroundColor(const QColor &color);
    // An invalid colour draws no slider.
    void setSliderColor(const QColor &color);
    void setTextColor(const QColor &color);
    void setCheckedTextColor(const QColor &color);
    // Takes effect at the next repaint.
    void setFontSize(int size);
    void setChecked(bool checked);

signals:
    void sigCheckedChanged(bool checked);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    friend class KySwitchButtonPrivate;
    KySwitchButtonPrivate *d;
};
