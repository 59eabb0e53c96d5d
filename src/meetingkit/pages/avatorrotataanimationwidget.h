#pragma once

#include "kyrotatinganimation.h"

#include <QPixmap>
#include <QTimer>

// The turning ring drawn around the caller's and the callee's avatars on the call-state pages, also the call-centre
// view's loading spinner. While started it turns its picture by 10 degrees every 25 ms (a turn per 900 ms); stopped,
// it paints the picture unrotated. GUI thread.
class AvatorRotataAnimationWidget : public KyRotatingAnimation
{
    Q_OBJECT

public:
    explicit AvatorRotataAnimationWidget(QWidget *parent = nullptr);

    // Makes the call-centre view's spinner this widget. The browser module's entry calls it.
    static void registerFactory();

    void start() override;
    void stop() override;
    bool isRunning() const;
    // The current turn in degrees: 10 .. 360 once started, 0 before the first tick.
    int angle() const;
    // Ticks seen since construction.
    int tickCount() const;

public slots:
    void onTimeout();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QPixmap m_image;
    // The picture scaled to the widget's size, kept between ticks so a tick only rotates it.
    QPixmap m_scaled;
    QTimer m_timer;
    int m_ticks = 0;
    bool m_running = false;
    int m_angle = 0;
};
