#pragma once

// A loopback HTTP/1.1 server for the home pages' web tests: it answers each path with the body registered for it
// (text/html unless another type is given), 404 otherwise, and closes each connection after one answer. It records
// the request paths with their queries. GUI thread.

#include <QByteArray>
#include <QHash>
#include <QStringList>
#include <QTcpServer>
#include <QTcpSocket>
#include <QUrl>

class HomePageServer : public QTcpServer
{
public:
    struct Answer
    {
        QByteArray body;
        QByteArray type;
        QByteArray extraHeaders;
    };

    void setPage(const QString &path, const QByteArray &body, const QByteArray &type = "text/html; charset=utf-8",
                 const QByteArray &extraHeaders = QByteArray())
    {
        m_answers.insert(path, Answer{body, type, extraHeaders});
    }

    // http://127.0.0.1:<port><path>
    QString url(const QString &path) const
    {
        return QStringLiteral("http://127.0.0.1:%1%2").arg(serverPort()).arg(path);
    }

    QStringList requests;

protected:
    void incomingConnection(qintptr descriptor) override
    {
        auto *socket = new QTcpSocket(this);
        socket->setSocketDescriptor(descriptor);
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
            const QByteArray request = socket->property("request").toByteArray() + socket->readAll();
            socket->setProperty("request", request);
            if (!request.contains("\r\n\r\n"))
                return;
            const QUrl target(QString::fromLatin1(request.split(' ').value(1)));
            requests << target.toString();
            const auto found = m_answers.constFind(target.path());
            const bool known = found != m_answers.constEnd();
            const Answer answer = known ? *found : Answer{"not found", "text/plain", QByteArray()};
            socket->write((known ? "HTTP/1.1 200 OK\r\n" : "HTTP/1.1 404 Not Found\r\n") +
                          ("Content-Type: " + answer.type + "\r\n" + answer.extraHeaders + "Content-Length: " +
                           QByteArray::number(answer.body.size()) + "\r\nConnection: close\r\n\r\n") +
                          answer.body);
            socket->disconnectFromHost();
        });
    }

private:
    QHash<QString, Answer> m_answers;
};
