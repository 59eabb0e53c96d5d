#pragma once

#include <QElapsedTimer>
#include <QPushButton>

class QTimer;

// One button of the far-end camera control: a short click sends one step of movement, holding it for 300 ms starts
// a continuous movement, and letting go stops it. The owner gives each button its direction (0 left, 1 right, 2 up,
// 3 down, 4 zoom in, 5 zoom out) and passes the emitted operation codes to the SDK unchanged.
//
// A continuous movement is always stopped: a release outside the button or the pointer leaving it also sends the
// stop code once the continuous code went out, so the remote camera never keeps moving on its own.
class KyFECCButton : public QPushButton
{
    Q_OBJECT

public:
    // The SDK's far-end camera commands; 24 names no command (nothing is sent for it).
    enum UIFeccOperation {
        FeccLeftContinuous = 0,
        FeccLeftStep = 1,
        FeccRightContinuous = 2,
        FeccRightStep = 3,
        FeccPanStop = 4,
        FeccUpContinuous = 5,
        FeccUpStep = 6,
        FeccDownContinuous = 7,
        FeccDownStep = 8,
        FeccTiltStop = 9,
        FeccZoomInContinuous = 10,
        FeccZoomOutContinuous = 11,
        FeccZoomInStep = 12,
        FeccZoomOutStep = 13,
        FeccZoomStop = 14,
        FeccNone = 24,
    };
    Q_ENUM(UIFeccOperation)

    static constexpr int kHoldMs = 300;

    explicit KyFECCButton(QWidget *parent = nullptr);
    ~KyFECCButton() override;

    void setDirection(int direction) { _direction = direction; }
    int direction() const { return _direction; }
    // Stops a pending hold (a direction that was just disallowed must not start moving).
    void stopHoldTimer();

    static UIFeccOperation continuousOperation(int direction);
    static UIFeccOperation stepOperation(int direction);
    // The stop code that ends the movement of any operation.
    static UIFeccOperation stopOperation(int operation);

signals:
    void sigFECCOperationOccurred(KyFECCButton::UIFeccOperation op);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    void onHoldTimeout();
    // After a continuous operation went out: the stop code, once.
    void _stopContinuous();

    QTimer *_holdTimer;
    bool _pressed = false;
    bool _continuousSent = false;
    QElapsedTimer _pressTime;
    int _direction = -1;
};

Q_DECLARE_METATYPE(KyFECCButton::UIFeccOperation)
