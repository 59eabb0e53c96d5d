/*
 * Turns the press, hold, release and leave events of a button into camera operation codes. A press
 * starts a single-shot timer and a clock; the timer sends the continuous code, while an earlier
 * release sends the step code. _pressed ties a release to its press, and _continuousSent records
 * that a movement still needs its stop code.
 */
#include "kyfeccbutton.h"

#include <QMouseEvent>
#include <QTimer>

namespace {
// A table is needed because the codes follow no single pattern: pan and tilt alternate continuous
// and step (0, 1, 2, 3), while zoom has both continuous codes first (10, 11, then 12, 13).
struct DirectionCodes
{
    KyFECCButton::UIFeccOperation continuous;
    KyFECCButton::UIFeccOperation step;
};

// By direction: left, right, up, down, zoom in, zoom out.
constexpr DirectionCodes kCodes[] = {
    {KyFECCButton::FeccLeftContinuous, KyFECCButton::FeccLeftStep},
    {KyFECCButton::FeccRightContinuous, KyFECCButton::FeccRightStep},
    {KyFECCButton::FeccUpContinuous, KyFECCButton::FeccUpStep},
    {KyFECCButton::FeccDownContinuous, KyFECCButton::FeccDownStep},
    {KyFECCButton::FeccZoomInContinuous, KyFECCButton::FeccZoomInStep},
    {KyFECCButton::FeccZoomOutContinuous, KyFECCButton::FeccZoomOutStep},
};
constexpr int kDirectionCount = int(sizeof(kCodes) / sizeof(kCodes[0]));
} // namespace

KyFECCButton::KyFECCButton(QWidget *parent) : QPushButton(parent), _holdTimer(new QTimer(this))
{
    qRegisterMetaType<KyFECCButton::UIFeccOperation>("KyFECCButton::UIFeccOperation");
    _holdTimer->setSingleShot(true);
    connect(_holdTimer, &QTimer::timeout, this, &KyFECCButton::onHoldTimeout);
}

KyFECCButton::~KyFECCButton()
{
    _holdTimer->stop();
}

KyFECCButton::UIFeccOperation KyFECCButton::continuousOperation(int direction)
{
    return direction >= 0 && direction < kDirectionCount ? kCodes[direction].continuous : FeccNone;
}

KyFECCButton::UIFeccOperation KyFECCButton::stepOperation(int direction)
{
    return direction >= 0 && direction < kDirectionCount ? kCodes[direction].step : FeccNone;
}

// Relies on the enum's numbering: 0 to 3 give 4, 5 to 8 give 9, 10 to 13 give 14. Stop codes and
// unknown values give FeccNone.
KyFECCButton::UIFeccOperation KyFECCButton::stopOperation(int operation)
{
    if (operation >= FeccLeftContinuous && operation <= FeccRightStep)
        return FeccPanStop;
    if (operation >= FeccUpContinuous && operation <= FeccDownStep)
        return FeccTiltStop;
    if (operation >= FeccZoomInContinuous && operation <= FeccZoomOutStep)
        return FeccZoomStop;
    return FeccNone;
}

void KyFECCButton::stopHoldTimer()
{
    _holdTimer->stop();
}

void KyFECCButton::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton) {
        _pressTime.start();
        _holdTimer->start(kHoldMs);
        _pressed = true;
        _continuousSent = false;
    }
    QPushButton::mousePressEvent(event);
}

void KyFECCButton::onHoldTimeout()
{
    _holdTimer->stop();
    _continuousSent = true;
    emit sigFECCOperationOccurred(continuousOperation(_direction));
}

// For direction 0, a release after 120 ms sends FeccLeftStep and then FeccPanStop; after 500 ms
// the timer has already sent FeccLeftContinuous, so only FeccPanStop follows.
void KyFECCButton::mouseReleaseEvent(QMouseEvent *event)
{
    QPushButton::mouseReleaseEvent(event);
    if (!_pressed)
        return;
    if (!rect().contains(event->pos())) {
        // Outside the button a press sends nothing more, but a movement it started must end.
        _pressed = false;
        _holdTimer->stop();
        _stopContinuous();
        return;
    }
    _pressed = false;
    if (_pressTime.elapsed() < kHoldMs)
        emit sigFECCOperationOccurred(stepOperation(_direction));
    _holdTimer->stop();
    _continuousSent = false;
    emit sigFECCOperationOccurred(stopOperation(stepOperation(_direction)));
}

void KyFECCButton::leaveEvent(QEvent *event)
{
    _pressed = false;
    _holdTimer->stop();
    _stopContinuous();
    QPushButton::leaveEvent(event);
}

void KyFECCButton::_stopContinuous()
{
    if (!_continuousSent)
        return;
    // Cleared before the signal, so a slot that leads back here does not send a second stop code.
    _continuousSent = false;
    emit sigFECCOperationOccurred(stopOperation(continuousOperation(_direction)));
}
