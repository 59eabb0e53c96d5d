/*
 * Runs a push button that can press itself. startCountdown stores the seconds and starts a
 * one-second timer, timerEvent hands each tick to updateCountdownTitle, and the last tick emits
 * the same signal as a click. _timerId doubles as the flag for a running countdown, with -1 for
 * none, and showTitle reads it to choose between the filled-in template and the plain title.
 */
#include "kydialogbutton.h"

#include <QHideEvent>
#include <QTimerEvent>

namespace {
const char kWhiteStyle[] =
    "QPushButton {background-color: white;border: 1px solid #D8D8D8;border-radius: 3px;font-size: 12px;"
    "font-family: \"Microsoft YaHei\";color: rgba(57, 57, 70, 204);padding-left: 9px;padding-right: 9px;}"
    "QPushButton:hover {background-color: #FBFBFB;}QPushButton:pressed {background-color: #EFEFEF;}";
const char kBlueStyle[] =
    "QPushButton {border-radius: 3px;"
    "background-color: qlineargradient(spread:pad, x1:0, y1:0, x2:1, y2:0, stop:0 #69AEFF, stop:1 #3876FF);"
    "color: white;font-size: 12px;font-family: \"Microsoft YaHei\";font-weight: 400;"
    "padding-left: 9px;padding-right: 9px;}"
    "QPushButton:hover {"
    "background-color: qlineargradient(spread:pad, x1:0, y1:0, x2:1, y2:0, stop:0 #87BEFF, stop:1 #6393FD);}"
    "QPushButton:pressed {"
    "background-color: qlineargradient(spread:pad, x1:0, y1:0, x2:1, y2:0, stop:0 #69AEFF, stop:1 #3876FF);}";
const char kRedStyle[] =
    "QPushButton {border-radius:3px;background-color: #F94B4B;color: white;font-family: \"Microsoft YaHei\";"
    "font-size: 12px;font-weight: 400;padding-left: 9px;padding-right: 9px;}";
constexpr int kCountdownIntervalMs = 1000;
} // namespace

KyDialogButton::KyDialogButton(int type, QWidget *parent) : QPushButton(parent), _type(type)
{
    switch (_type) {
    case White:
        setStyleSheet(QLatin1String(kWhiteStyle));
        break;
    case Blue:
        setStyleSheet(QLatin1String(kBlueStyle));
        break;
    case Red:
        setStyleSheet(QLatin1String(kRedStyle));
        break;
    default:
        break;
    }
    resize(80, 32);
    setMinimumWidth(80);
    setMinimumHeight(32);
    connect(this, &QPushButton::clicked, this, [this] {
        // Stopped before the signal, so a receiver that runs its own event loop cannot get a
        // second report from the timer.
        stopCountdown();
        emit sigClicked(_sign);
    });
}

void KyDialogButton::setTitle(const QString &title)
{
    _title = title;
    showTitle();
}

void KyDialogButton::startCountdown(int seconds)
{
    // On a restart the old timer would otherwise keep ticking with its id lost.
    stopCountdown();
    _countdown = seconds;
    _timerId = startTimer(kCountdownIntervalMs, Qt::CoarseTimer);
    // Has to follow startTimer, because the number is filled in only while _timerId is set.
    showTitle();
}

void KyDialogButton::stopCountdown()
{
    if (_timerId == -1)
        return;
    // The text keeps the last count shown.
    killTimer(_timerId);
    _timerId = -1;
}

void KyDialogButton::updateCountdownTitle()
{
    // Started with 3, the button shows 3, then 2 and 1 on the first two ticks; the third tick
    // reaches 0 and reports the click without showing it.
    if (_countdown > 0)
        --_countdown;
    if (_countdown > 0) {
        showTitle();
        return;
    }
    if (_timerId != -1) {
        killTimer(_timerId);
        _timerId = -1;
    }
    emit sigClicked(_sign);
}

void KyDialogButton::timerEvent(QTimerEvent *event)
{
    if (event->timerId() == _timerId) {
        updateCountdownTitle();
        return;
    }
    QPushButton::timerEvent(event);
}

// Hidden with its dialog (not minimised): the question is over, so the countdown must not answer it later.
void KyDialogButton::hideEvent(QHideEvent *event)
{
    if (!event->spontaneous())
        stopCountdown();
    QPushButton::hideEvent(event);
}

void KyDialogButton::showTitle()
{
    // The number goes into a copy, so _title keeps its "%1" for the next tick.
    if (_timerId != -1)
        setText(QString(_title).replace(QLatin1String("%1"), QString::number(_countdown)));
    else
        setText(_title);
}
