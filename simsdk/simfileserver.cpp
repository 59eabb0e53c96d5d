#include "simfileserver.h"

#include "simscenario.h"

#include <QDir>
#include <QFile>
#include <QHostAddress>
#include <QNetworkProxy>
#include <QSemaphore>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>
#include <QUrl>

#include <mutex>

namespace {
constexpr int kMaxRequestBytes = 16 * 1024;

QByteArray response(const QByteArray &status, const QByteArray &headers, const QByteArray &body)
{
    return "HTTP/1.0 " + status + "\r\n" + headers + "Content-Length: " + QByteArray::number(body.size()) +
           "\r\nConnection: close\r\n\r\n" + body;
}

// The answer to one request line ("GET /files/NAME HTTP/1.x").
QByteArray answer(const QString &folder, const QByteArray &requestLine)
{
    const QList<QByteArray> parts = requestLine.trimmed().split(' ');
    if (parts.size() < 2 || (parts.at(0) != "GET" && parts.at(0) != "HEAD"))
        return response("405 Method Not Allowed", QByteArray(), QByteArray());
    const QString path = QUrl::fromPercentEncoding(parts.at(1).split('?').first());
    const QString name = path.startsWith(QLatin1String("/files/")) ? path.mid(7) : QString();
    // Only a name the folder lists: no separators, no way out of it.
    const QStringList names = QDir(folder).entryList(QDir::Files);
    if (name.isEmpty() || !names.contains(name))
        return response("404 Not Found", QByteArray(), QByteArray());
    QFile file(QDir(folder).filePath(name));
    if (!file.open(QIODevice::ReadOnly))
        return response("404 Not Found", QByteArray(), QByteArray());
    const QByteArray body = parts.at(0) == "HEAD" ? QByteArray() : file.readAll();
    return response("200 OK",
                    "Content-Type: application/octet-stream\r\nContent-Disposition: attachment; filename=\"" +
                        name.toUtf8() + "\"\r\n",
                    body);
}

class FileServerThread : public QThread
{
public:
    explicit FileServerThread(const QString &folder) : m_folder(folder) {}

    // Starts the thread and waits until it listens; the port, or 0.
    quint16 begin()
    {
        start();
        m_ready.acquire();
        return m_port;
    }

protected:
    void run() override
    {
        QTcpServer server;
        server.setProxy(QNetworkProxy::NoProxy);
        if (server.listen(QHostAddress::LocalHost, 0))
            m_port = server.serverPort();
        QObject::connect(&server, &QTcpServer::newConnection, &server, [this, &server] {
            while (QTcpSocket *socket = server.nextPendingConnection()) {
                QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
                QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
                    QByteArray request = socket->property("request").toByteArray() + socket->readAll();
                    if (request.size() > kMaxRequestBytes) {
                        socket->abort();
                        socket->deleteLater();
                        return;
                    }
                    socket->setProperty("request", request);
                    if (!request.contains("\r\n\r\n"))
                        return;
                    socket->write(answer(m_folder, request.left(request.indexOf('\n'))));
                    socket->disconnectFromHost();
                });
            }
        });
        const bool listening = m_port != 0;
        m_ready.release();
        if (listening)
            exec();
    }

private:
    const QString m_folder;
    QSemaphore m_ready;
    quint16 m_port = 0;
};
} // namespace

namespace SimFileServer {
std::string address()
{
    static std::once_flag started;
    static std::string url;
    std::call_once(started, [] {
        const QString pages = QUrl(QString::fromStdString(SimScenario::pagesUrl())).toLocalFile();
        // Lives as long as the process: a page may name its files at any time.
        auto *thread = new FileServerThread(pages + QStringLiteral("/files"));
        const quint16 port = thread->begin();
        if (port != 0)
            url = "http://127.0.0.1:" + std::to_string(port);
    });
    return url;
}
} // namespace SimFileServer
