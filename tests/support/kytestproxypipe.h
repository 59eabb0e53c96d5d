#pragma once

#include <QObject>

class QTcpSocket;

// Joins two connected loopback sockets of a test proxy: bytes flow both ways, and when either side closes, the other
// is closed after what it still has to send. Both sockets are deleted with the pipe, which deletes itself once both
// have closed.
class KyTestProxyPipe : public QObject
{
    Q_OBJECT

public:
    KyTestProxyPipe(QTcpSocket *client, QTcpSocket *upstream, QObject *parent = nullptr);

private:
    void _close();

    QTcpSocket *m_client;
    QTcpSocket *m_upstream;
    bool m_closing = false;
};
