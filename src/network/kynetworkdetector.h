#pragma once

#include <QObject>

// Whether the client is online, meaning whether the meeting SDK's connection to the service is up.
//
// It follows the adaptor's connection signal and smooths it: each report arms its own check 1000 ms later, and each
// check publishes the state reported most recently (not the state of its own report) when it differs from the
// published one. A change reversed before any pending check runs never reaches listeners. GUI thread.
class KyNetworkDetector : public QObject
{
    Q_OBJECT

public:
    // How long after a report its check runs.
    static constexpr int kSettleMs = 1000;

    // Created on first use under a mutex (tested again inside the lock); never destroyed.
    static KyNetworkDetector *getInstance();

    bool isOnline() const { return _isOnline_byWs; }

signals:
    void sigNetworkStateChanged(bool isOnline);

public slots:
    // Does nothing.
    void stop();

private:
    KyNetworkDetector();
    void _onConnectionChanged(bool connected);
    void _onSettleTimeout();

    // The published state, and the state the adaptor reported last.
    bool _isOnline_byWs;
    bool _isOnline_byWs_tmp = false;
};
