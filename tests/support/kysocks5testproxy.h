#pragma once

#include <QByteArray>
#include <QTcpServer>

class QTcpSocket;

// A SOCKS5 proxy on 127.0.0.1 for tests (RFC 1928 CONNECT, RFC 1929 user/password). Every CONNECT goes to the
// test's loopback server when a target port is set, else to the requested loopback address; other addresses are
// refused. It counts what it served and can require credentials, offer no acceptable method, refuse every CONNECT
// or stall (accept connections and never answer).
class KySocks5TestProxy : public QTcpServer
{
    Q_OBJECT

public:
    enum class Mode { Normal, NoAcceptableMethod, RefuseConnect, Stall };

    explicit KySocks5TestProxy(QObject *parent = nullptr);

    // Listens on 127.0.0.1 at a free port.
    bool start();
    void setMode(Mode mode) { m_mode = mode; }
    // Empty credentials: no authentication is asked for.
    void requireCredentials(const QByteArray &user, const QByteArray &password);
    void setTargetPort(quint16 port) { m_targetPort = port; }

    int connectionCount() const { return m_connections; }
    int connectRequestCount() const { return m_connectRequests; }
    int rejectedLoginCount() const { return m_rejectedLogins; }

protected:
    void incomingConnection(qintptr descriptor) override;

private:
    void _onData(QTcpSocket *socket);

    Mode m_mode = Mode::Normal;
    QByteArray m_user;
    QByteArray m_password;
    quint16 m_targetPort = 0;
    int m_connections = 0;
    int m_connectRequests = 0;
    int m_rejectedLogins = 0;
};
