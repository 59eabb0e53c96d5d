/*
 * Keeps a two-option switch's public calls and Qt events thin by passing them to a private object
 * that holds the state and draws. The setters for radius, texts and colours drop an unchanged
 * value; otherwise they store it and schedule a repaint. The resize event that Qt delivers before
 * the first paint fills in the rectangles which drawing and hit testing use.
 */
#include "kyswitchbutton.h"

#include "kyswitchbuttonprivate.h"

#include <QMouseEvent>
#include <QPainter>

KySwitchButton::KySwitchButton(QWidget *parent) : QWidget(parent), d(new KySwitchButtonPrivate(this)) {}

KySwitchButton::~KySwitchButton()
{
    // The glide timer is a child of the widget and goes later, with QObject's children; deleting d
    // first drops its timeout connection, so no tick can reach a dead object.
    delete d;
}

int KySwitchButton::borderRadius() const
{
    return d->borderRadius;
}

QString KySwitchButton::textOn() const
{
    return d->textOn;
}

QString KySwitchButton::textOff() const
{
    return d->textOff;
}

QColor KySwitchButton::backgroundColor() const
{
    return d->backgroundColor;
}

QColor KySwitchButton::sliderColor() const
{
    return d->sliderColor;
}

QColor KySwitchButton::textColor() const
{
    return d->textColor;
}

QColor KySwitchButton::checkedTextColor() const
{
    return d->checkedTextColor;
}

int KySwitchButton::fontSize() const
{
    return d->fontSize;
}

bool KySwitchButton::isChecked() const
{
    return d->checked;
}

void KySwitchButton::setBorderRadius(int radius)
{
    if (d->borderRadius == radius)
        return;
    d->borderRadius = radius;
    update();
}

void KySwitchButton::setTextOn(const QString &text)
{
    if (d->textOn == text)
        return;
    d->textOn = text;
    update();
}

void KySwitchButton::setTextOff(const QString &text)
{
    if (d->textOff == text)
        return;
    d->textOff = text;
    update();
}

void KySwitchButton::setBackgroundColor(const QColor &color)
{
    if (d->backgroundColor == color)
        return;
    d->backgroundColor = color;
    update();
}

void KySwitchButton::setSliderColor(const QColor &color)
{
    if (d->sliderColor == color)
        return;
    d->sliderColor = color;
    update();
}

void KySwitchButton::setTextColor(const QColor &color)
{
    if (d->textColor == color)
        return;
    d->textColor = color;
    update();
}

void KySwitchButton::setCheckedTextColor(const QColor &color)
{
    if (d->checkedTextColor == color)
        return;
    d->checkedTextColor = color;
    update();
}

void KySwitchButton::setFontSize(int size)
{
    d->fontSize = size;
}

void KySwitchButton::setChecked(bool checked)
{
    d->checked = checked;
    // Puts the slider in its end position at once. This is the private object's method, not
    // QWidget::updateGeometry(), which notifies layouts.
    d->updateGeometry();
    update();
}

void KySwitchButton::mousePressEvent(QMouseEvent *event)
{
    // QWidget's handler ignores the press, so it also travels on to the parent widget.
    QWidget::mousePressEvent(event);
    if (event->button() == Qt::LeftButton)
        d->click(event->pos());
}

void KySwitchButton::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    d->updateGeometry();
}

void KySwitchButton::paintEvent(QPaintEvent *event)
{
    QWidget::paintEvent(event);
    QPainter painter(this);
    d->paint(painter);
}
