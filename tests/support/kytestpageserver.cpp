/*
 * Collects the bytes of each accepted connection until the blank line that ends the request
 * headers, then writes one response and closes. Pages and the route are looked up when a request
 * is complete, so a test may change them between requests, while the key and certificate are read
 * once per connection. The URL builders and the connection handler both go by whether the key is
 * null.
 */
#include "kytestpageserver.h"

#include <QUrlQuery>

#include <QSslSocket>
#include <QTcpSocket>
#include <QVariant>

void KyTestPageServer::setPage(const QString &path, const QByteArray &body, const QByteArray &type,
                               const QByteArray &extraHeaders)
{
    m_pages.insert(path, Answer{body, type, extraHeaders, "200 OK"});
}

QString KyTestPageServer::url(const QString &path) const
{
    return QStringLiteral("http://127.0.0.1:%1%2").arg(serverPort()).arg(path);
}

QUrl KyTestPageServer::url(const QString &host, const QString &path) const
{
    QUrl address;
    // Set the key before building addresses, or the scheme will not match what later connections
    // speak.
    address.setScheme(key.isNull() ? QStringLiteral("http") : QStringLiteral("https"));
    address.setHost(host);
    address.setPort(serverPort());
    address.setPath(path);
    return address;
}

QUrl KyTestPageServer::url(const QString &host, const QString &path, const QString &script) const
{
    QUrl address = url(host, path);
    if (!script.isEmpty()) {
        QUrlQuery query;
        // Encoded first, so that a "&" in the script travels as "%26" instead of starting another
        // query item.
        query.addQueryItem(QStringLiteral("run"), QString::fromLatin1(QUrl::toPercentEncoding(script)));
        address.setQuery(query);
    }
    return address;
}

std::optional<KyTestPageServer::Answer> KyTestPageServer::_answer(const QUrl &target) const
{
    // The query plays no part here: "/a?run=x" finds the page set for "/a".
    const auto found = m_pages.constFind(target.path());
    if (found != m_pages.constEnd())
        return *found;
    if (m_route)
        return m_route(target);
    return Answer{"not found", "text/plain", QByteArray(), "404 Not Found"};
}

void KyTestPageServer::incomingConnection(qintptr descriptor)
{
    QTcpSocket *socket = nullptr;
    if (key.isNull()) {
        socket = new QTcpSocket(this);
        socket->setSocketDescriptor(descriptor);
    } else {
        auto *tls = new QSslSocket(this);
        tls->setSocketDescriptor(descriptor);
        tls->setLocalCertificate(certificate);
        tls->setPrivateKey(key);
        tls->startServerEncryption();
        socket = tls;
    }
    connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
        // A request may arrive in several pieces; the property keeps what came so far, separately
        // for each socket.
        const QByteArray request = socket->property("request").toByteArray() + socket->readAll();
        socket->setProperty("request", request);
        if (!request.contains("\r\n\r\n"))
            return;
        // "GET /a?run=x HTTP/1.1" gives "/a?run=x".
        const QUrl target(QString::fromLatin1(request.split(' ').value(1)));
        requests << target.toString();
        const std::optional<Answer> answer = _answer(target);
        if (!answer)
            return;
        QByteArray head = "HTTP/1.1 " + answer->status + "\r\n";
        if (!answer->type.isEmpty())
            head += "Content-Type: " + answer->type + "\r\n";
        socket->write(head + answer->extraHeaders + "Content-Length: " + QByteArray::number(answer->body.size()) +
                      "\r\nConnection: close\r\n\r\n" + answer->body);
        // Pending bytes are still sent before the socket closes.
        socket->disconnectFromHost();
    });
}
