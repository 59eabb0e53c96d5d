#pragma once

#include <QPointer>
#include <QWidget>

class QAbstractScrollArea;
class QPushButton;
class QSlider;

// A slim scroll bar laid over the right edge of a scroll area: an up button, a slider and a down button. Once
// attached, the slider and the area's own vertical scroll bar follow each other both ways. The area's range is
// copied into the slider each time the bar is shown.
class BaseScrollBar : public QWidget
{
    Q_OBJECT

public:
    explicit BaseScrollBar(QWidget *parent = nullptr);

    // Becomes a child of the area (not owned by the bar). A null area is ignored.
    void attachTo(QAbstractScrollArea *area);
    QAbstractScrollArea *area() const { return _area; }
    QSlider *slider() const { return _slider; }

protected:
    void showEvent(QShowEvent *event) override;

private slots:
    void on_up_bt_clicked();
    void on_down_bt_clicked();
    void on_down_bt_released();
    void on_up_bt_released();
    void on_down_bt_pressed();
    void on_up_bt_pressed();

private:
    void relayout();

    QPushButton *_upButton;
    QSlider *_slider;
    QPushButton *_downButton;
    QPointer<QAbstractScrollArea> _area;
};
