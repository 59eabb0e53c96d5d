#pragma once

#include <QStringList>
#include <QTcpServer>

class QTcpSocket;

// An HTTP proxy on 127.0.0.1 for tests: absolute-URI requests ("GET http://host/path HTTP/1.1") and CONNECT
// tunnels, each sent to the test's loopback server at the target port whatever host it names. It keeps every request
// line it served.
class KyHttpTestProxy : public QTcpServer
{
    Q_OBJECT

public:
    explicit KyHttpTestProxy(QObject *parent = nullptr);

    // Listens on 127.0.0.1 at a free port.
    bool start();
    void setTargetPort(quint16 port) { m_targetPort = port; }

    QStringList requestLines() const { return m_requestLines; }
    int requestCount() const { return m_requestLines.size(); }

protected:
    void incomingConnection(qintptr descriptor) override;

private:
    void _onData(QTcpSocket *socket);

    quint16 m_targetPort = 0;
    QStringList m_requestLines;
};
