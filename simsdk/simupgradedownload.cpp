/*
 * Fetches a file over plain HTTP with a blocking socket and parses the answer by hand. The URL is
 * checked and split first, then the proxy settings decide where the socket connects and what the
 * request line says. A polling loop cuts the header off the incoming bytes and writes the rest to
 * the target. Once the target is open, a failure or a stop removes it again, so a partial package
 * is not left behind. Both callbacks run on the calling thread.
 */
#include "simupgradedownload.h"

#include <QFile>
#include <QNetworkProxy>
#include <QTcpSocket>
#include <QUrl>

namespace {
// Limits the connect, the sending and each silent stretch separately, not the download as a whole.
constexpr int kTimeoutMs = 10000;
// Also bounds how long a stop request waits while no data arrives.
constexpr int kPollMs = 100;

SimUpgradeDownloadOutcome failed(const char *message)
{
    return {1, message};
}
} // namespace

bool simIsLoopbackHttp(const std::string &url)
{
    const QUrl address(QString::fromStdString(url));
    const QString host = address.host().toLower();
    return address.isValid() && address.scheme() == QLatin1String("http") &&
           (host == QLatin1String("127.0.0.1") || host == QLatin1String("localhost"));
}

SimUpgradeDownloadOutcome simUpgradeDownload(const std::string &url, const std::string &target,
                                             const SimUpgradeProxy &proxy, const std::function<void(double)> &progress,
                                             const std::function<bool()> &stopped)
{
    if (!simIsLoopbackHttp(url))
        return failed("only packages on this machine are served");
    const QUrl address(QString::fromStdString(url));
    // Sent as a number so that a proxy does not have to resolve the name itself.
    const QString host = address.host() == QLatin1String("localhost") ? QStringLiteral("127.0.0.1") : address.host();
    const quint16 port = static_cast<quint16>(address.port(80));
    // Stays percent-encoded because a raw space would split the request line: "/a b" is sent as
    // "/a%20b".
    QByteArray path = address.path(QUrl::FullyEncoded).toUtf8();
    if (path.isEmpty())
        path = "/";
    if (address.hasQuery())
        path += "?" + address.query(QUrl::FullyEncoded).toUtf8();

    QTcpSocket socket;
    QByteArray requestTarget = path;
    // A proxy without a host or a port is ignored, and the connection is made directly.
    const bool httpProxy = proxy.type == 1 && !proxy.host.empty() && proxy.port > 0;
    if (httpProxy) {
        // A forward proxy takes the absolute address.
        socket.setProxy(QNetworkProxy::NoProxy);
        requestTarget = "http://" + host.toUtf8() + ":" + QByteArray::number(port) + path;
        socket.connectToHost(QString::fromStdString(proxy.host), static_cast<quint16>(proxy.port));
    } else if (proxy.type == 3 && !proxy.host.empty() && proxy.port > 0) {
        // Qt does the SOCKS5 handshake inside connectToHost, so the request afterwards is the same
        // as for a direct connection.
        socket.setProxy(QNetworkProxy(QNetworkProxy::Socks5Proxy, QString::fromStdString(proxy.host),
                                      static_cast<quint16>(proxy.port), QString::fromStdString(proxy.user),
                                      QString::fromStdString(proxy.password)));
        socket.connectToHost(host, port);
    } else {
        socket.setProxy(QNetworkProxy::NoProxy);
        socket.connectToHost(host, port);
    }
    if (!socket.waitForConnected(kTimeoutMs))
        return failed("cannot connect");
    // "Connection: close" makes the server hang up after the body, which marks the end when no
    // length is given.
    QByteArray request = "GET " + requestTarget + " HTTP/1.1\r\nHost: " + host.toUtf8() + ":" +
                         QByteArray::number(port) + "\r\nConnection: close\r\n";
    if (httpProxy && !proxy.user.empty()) {
        const QByteArray credentials = QByteArray::fromStdString(proxy.user + ":" + proxy.password).toBase64();
        request += "Proxy-Authorization: Basic " + credentials + "\r\n";
    }
    socket.write(request + "\r\n");
    if (!socket.waitForBytesWritten(kTimeoutMs))
        return failed("cannot send the request");

    QFile file(QString::fromStdString(target));
    QFile::remove(file.fileName());
    if (!file.open(QIODevice::WriteOnly))
        return failed("cannot write the package");
    const auto abandon = [&file](SimUpgradeDownloadOutcome outcome) {
        file.remove();
        return outcome;
    };

    QByteArray header;
    bool haveHeader = false;
    // -1 means that no Content-Length was seen.
    qint64 total = -1;
    qint64 received = 0;
    int idleMs = 0;
    for (;;) {
        if (stopped())
            return abandon({2, "stopped"});
        // Once the connection is closed the wait is skipped, and what is still buffered gets read.
        const bool open = socket.state() == QAbstractSocket::ConnectedState;
        if (open && !socket.waitForReadyRead(kPollMs) && socket.bytesAvailable() == 0) {
            // Any data resets the count, so it takes 100 empty polls in a row to reach the limit.
            idleMs += kPollMs;
            if (idleMs >= kTimeoutMs)
                return abandon(failed("timed out"));
            continue;
        }
        idleMs = 0;
        QByteArray data = socket.readAll();
        if (!haveHeader) {
            // The header may arrive in pieces, so they are collected until the blank line shows
            // up.
            header += data;
            const int end = header.indexOf("\r\n\r\n");
            if (end < 0) {
                if (!open && socket.bytesAvailable() == 0)
                    return abandon(failed("no answer"));
                continue;
            }
            const QList<QByteArray> lines = header.left(end).split('\n');
            // In "HTTP/1.1 200 OK" the second word is the status; redirects are refused like any
            // other code.
            if (lines.isEmpty() || lines.first().split(' ').value(1) != "200")
                return abandon(failed("the server refused the package"));
            for (const QByteArray &line : lines) {
                const QByteArray trimmed = line.trimmed();
                if (trimmed.toLower().startsWith("content-length:"))
                    total = trimmed.mid(15).trimmed().toLongLong();
            }
            // Skips the four bytes of the blank line; what remains is the start of the body.
            data = header.mid(end + 4);
            haveHeader = true;
        }
        if (!data.isEmpty()) {
            if (file.write(data) != data.size())
                return abandon(failed("cannot write the package"));
            received += data.size();
            // 50 of 200 bytes reports 25. A length of 0 is left out, as it would divide by zero.
            if (total > 0)
                progress(100.0 * double(received) / double(total));
        }
        if (total >= 0 && received >= total)
            break;
        if (socket.state() != QAbstractSocket::ConnectedState && socket.bytesAvailable() == 0) {
            // With a known length, closing at 600 of 1000 bytes is a failure; without one, closing
            // is the normal end.
            if (total >= 0)
                return abandon(failed("the connection closed early"));
            break;
        }
    }
    file.close();
    // The loop reported nothing in these cases, so completion is reported here.
    if (total <= 0)
        progress(100.0);
    return {0, "ok"};
}
