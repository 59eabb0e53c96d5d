#pragma once

#include <QObject>
#include <QString>

#include <functional>

class QLabel;
class QTimer;

// The meeting duration in the title bar: a one-second clock while a call runs, which shows the duration (nothing in
// the waiting room), lets the window do its own once-a-second work and now and then refreshes the resume time the
// home window offers a rejoin by. Owned by the window. GUI thread only.
class MeetingClock : public QObject
{
    Q_OBJECT

public:
    // The meeting duration as the title bar shows it.
    static QString durationText(qint64 seconds);

    // What the clock needs of the window: the label it writes and whether the user waits in the waiting room.
    struct Window
    {
        QLabel *label = nullptr;
        std::function<bool()> inWaitingRoom;
    };
    MeetingClock(Window window, QObject *parent);

    // A new call: from zero again, one tick a second.
    void restart();
    void stop();
    // The window's release: the clock stops for good.
    void release();
    // One second more.
    void onTimerEvent();

signals:
    // Each second of a running call, before the label shows it: the window's own once-a-second work.
    void ticked();

private:
    Window _window;
    QTimer *_timer = nullptr;
    qint64 _seconds = 0;
    qint64 _ticks = 0;
};
