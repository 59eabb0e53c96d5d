#pragma once

#include "basewidget.h"

class QToolButton;

// The colour strip that pops up under the colour button of the annotation tool bar and of the whiteboard palette.
// It numbers its colours 1 black, 2 blue, 3 red, 4 yellow.
class paint_toolbar_color : public BaseWidget
{
    Q_OBJECT

public:
    explicit paint_toolbar_color(QWidget *parent = nullptr);

    // A hover over an owner's colour button: the popup (created on first use as a floating strip) shows 5 px below
    // the button and the owner's countdown starts again at 3 seconds. True when the popup was created now.
    static bool popUnder(paint_toolbar_color *&popup, QWidget *button, int &countdown);
    // One second of an owner's countdown: the popup hides when the countdown runs out.
    static void countDown(int &countdown, QWidget *popup);
    // The plain-then-selected style of an image button under ":/res/AnnotationBoard/".
    static QString buttonStyle(const QString &image, bool selected);
    // The dark panel the tool bar, the palette and the popup paint under their buttons: rounded where windows are
    // composited, square otherwise.
    static void paintPanel(QWidget *widget, bool composition);

signals:
    void sendColorNum(int num);

protected:
    void paintEvent(QPaintEvent *event) override;
};
