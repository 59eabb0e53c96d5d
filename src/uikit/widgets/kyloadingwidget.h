#pragma once

#include <QImage>
#include <QWidget>

class QTimer;

// A spinner: the white loading image, turned by 10 degrees every 25 ms while rotating. The timer and the rotating
// flag are separate, so a running timer with the flag off keeps the image upright.
class KyLoadingWidget : public QWidget
{
    Q_OBJECT

public:
    explicit KyLoadingWidget(QWidget *parent = nullptr);

    QTimer *timer() const { return _timer; }
    bool isRotating() const { return _rotating; }
    void setRotating(bool rotating) { _rotating = rotating; }
    int angle() const { return _angle; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void tick();

    QImage _image;
    QTimer *_timer;
    bool _rotating = false;
    int _angle = 0;
};
