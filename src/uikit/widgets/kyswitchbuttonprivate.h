#pragma once

#include <QColor>
#include <QObject>
#include <QRect>
#include <QString>

class KySwitchButton;
class QPainter;
class QPoint;
class QTimer;

// State and glide of a KySwitchButton. Owned by the button (deleted in its destructor, no Qt parent); the glide
// timer is a child of the button, so it never outlives the widget it repaints.
class KySwitchButtonPrivate : public QObject
{
    Q_OBJECT

public:
    explicit KySwitchButtonPrivate(KySwitchButton *button);

    // Track and slider rectangles from the widget's size and the checked state; no glide.
    void updateGeometry();
    // A left click at p: selects the half under it and starts the glide when that changes the state.
    void click(const QPoint &p);
    void paint(QPainter &painter) const;

    KySwitchButton *q;
    int borderRadius = 3;
    QString textOn;
    QString textOff;
    QColor backgroundColor{38, 39, 48, 229};
    QColor sliderColor{255, 255, 255, 51};
    QColor textColor{255, 255, 255, 255};
    QColor checkedTextColor{255, 255, 255, 153};
    int fontSize = 12;
    int sliderMargin = 1;
    QRect backgroundRect;
    QRect sliderRect;
    int targetX = 0;
    int step = 0;
    QTimer *animationTimer;
    bool checked = true;

private slots:
    void _updateValue();
};
