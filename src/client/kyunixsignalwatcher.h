#pragma once

#include <QObject>

class QSocketNotifier;

// Turns the end-of-session request of this desktop (SIGTERM, also SIGINT and SIGHUP) into a Qt signal on the GUI
// thread, so that the application quits through its event loop and start-up's shut-down order runs, as it does for
// the end-of-session message on the desktop system the client was first written for.
//
// One per process at a time: the signal handler writes the signal number into a socket pair, whose read end a
// QSocketNotifier watches. The destructor restores the default handlers.
class KyUnixSignalWatcher : public QObject
{
    Q_OBJECT

public:
    explicit KyUnixSignalWatcher(QObject *parent = nullptr);
    ~KyUnixSignalWatcher() override;

signals:
    void endRequested(int signalNumber);

private:
    void _onReadable();

    QSocketNotifier *m_notifier = nullptr;
};
