/*
 * Reads one request head per client connection, then joins the client to an upstream socket. Bytes
 * collect in a socket property until the blank line that ends the head; the request line is then
 * recorded and a connection opened to the target port on loopback, so that port has to be set
 * before a request completes. Once connected, a CONNECT gets its 200 answer, another method has
 * its rewritten request sent upstream, and KyTestProxyPipe takes over both sockets.
 */
#include "kyhttptestproxy.h"

#include "kytestproxypipe.h"

#include <QHostAddress>
#include <QNetworkProxy>
#include <QTcpSocket>
#include <QUrl>

namespace {
const char kBuffer[] = "httpProxyBuffer";
const char kPiped[] = "httpProxyPiped";
} // namespace

KyHttpTestProxy::KyHttpTestProxy(QObject *parent) : QTcpServer(parent)
{
    // An application-wide proxy would otherwise apply to this listening socket as well.
    setProxy(QNetworkProxy::NoProxy);
}

bool KyHttpTestProxy::start()
{
    return listen(QHostAddress::LocalHost);
}

void KyHttpTestProxy::incomingConnection(qintptr descriptor)
{
    auto *socket = new QTcpSocket(this);
    socket->setSocketDescriptor(descriptor);
    connect(socket, &QTcpSocket::disconnected, socket, [socket] {
        if (!socket->property(kPiped).toBool())
            socket->deleteLater();
    });
    connect(socket, &QTcpSocket::readyRead, this, [this, socket] {
        if (!socket->property(kPiped).toBool())
            _onData(socket);
    });
}

void KyHttpTestProxy::_onData(QTcpSocket *socket)
{
    QByteArray buffer = socket->property(kBuffer).toByteArray() + socket->readAll();
    const int headerEnd = buffer.indexOf("\r\n\r\n");
    if (headerEnd < 0) {
        socket->setProperty(kBuffer, buffer);
        return;
    }
    // Set before the upstream connects: later readyRead signals then leave their bytes in the
    // socket, and no second head is parsed on this connection.
    socket->setProperty(kPiped, true);
    const int lineEnd = buffer.indexOf("\r\n");
    const QByteArray line = buffer.left(lineEnd);
    m_requestLines << QString::fromLatin1(line);
    const QList<QByteArray> parts = line.split(' ');
    const bool tunnel = parts.value(0) == "CONNECT";

    QByteArray forward;
    if (!tunnel) {
        // Origin form for the server: the path and query of the absolute URI.
        const QUrl url(QString::fromLatin1(parts.value(1)));
        QByteArray target = url.path(QUrl::FullyEncoded).toLatin1();
        if (target.isEmpty())
            target = "/";
        if (url.hasQuery())
            target += '?' + url.query(QUrl::FullyEncoded).toLatin1();
        forward = parts.value(0) + ' ' + target + ' ' + parts.value(2) + buffer.mid(lineEnd);
    }

    auto *upstream = new QTcpSocket(this);
    upstream->setProxy(QNetworkProxy::NoProxy);
    connect(upstream, &QTcpSocket::connected, socket, [socket, upstream, tunnel, forward] {
        // From here on the pipe handles a closed side; the error handler below is for connecting only.
        upstream->disconnect(socket);
        if (tunnel)
            socket->write("HTTP/1.1 200 Connection established\r\n\r\n");
        else
            upstream->write(forward);
        new KyTestProxyPipe(socket, upstream, socket->parent());
    });
    connect(upstream, &QTcpSocket::errorOccurred, socket, [socket, upstream] {
        socket->write("HTTP/1.1 502 Bad Gateway\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
        socket->disconnectFromHost();
        upstream->deleteLater();
    });
    upstream->connectToHost(QHostAddress::LocalHost, m_targetPort);
}
