/*
 * Carries out one SOCKS5 handshake on a blocking socket and turns its result into a status string.
 * The greeting, the optional login and the CONNECT request follow in that order, and the first
 * step that fails ends the run. The read and write helpers share one deadline, so time spent in
 * one step is no longer there for the next.
 */
#include "simsocksprobe.h"

#include <QByteArray>
#include <QDeadlineTimer>
#include <QHostAddress>
#include <QNetworkProxy>
#include <QTcpServer>
#include <QTcpSocket>

#include <initializer_list>

namespace SimSocksProbe {
namespace {
constexpr char kVersion = 0x05;
constexpr char kNoAuth = 0x00;
constexpr char kUserPassword = 0x02;
// Unsigned because 0xFF held in a signed char is -1; the method byte is cast the same way before
// it is compared.
constexpr unsigned char kNoAcceptable = 0xFF;
// The login exchange has a version number of its own, separate from kVersion.
constexpr char kAuthVersion = 0x01;
constexpr char kConnect = 0x01;
constexpr char kIpv4 = 0x01;
constexpr char kDomain = 0x03;
constexpr char kIpv6 = 0x04;

// QByteArray has no list constructor.
QByteArray bytes(std::initializer_list<char> list)
{
    return QByteArray(list.begin(), int(list.size()));
}

// Closed is kept apart from Timeout because a hang-up during the login is taken as wrong
// credentials.
enum class Read { Ok, Timeout, Closed };

// Reads exactly `count` bytes before the deadline.
Read readExactly(QTcpSocket &socket, int count, const QDeadlineTimer &deadline, QByteArray &out)
{
    out.clear();
    while (out.size() < count) {
        // The buffer is looked at before the connection state, so bytes that arrived before the
        // peer hung up still count. Asking only for what is missing leaves the start of the next
        // reply in the socket for the next call.
        if (socket.bytesAvailable() > 0) {
            out += socket.read(count - out.size());
            continue;
        }
        if (socket.state() != QAbstractSocket::ConnectedState)
            return Read::Closed;
        if (deadline.hasExpired())
            return Read::Timeout;
        if (!socket.waitForReadyRead(int(qMax<qint64>(1, deadline.remainingTime()))) && socket.bytesAvailable() == 0)
            return socket.state() == QAbstractSocket::ConnectedState && deadline.hasExpired() ? Read::Timeout
                                                                                              : Read::Closed;
    }
    return Read::Ok;
}

std::string failure(Read read)
{
    return read == Read::Timeout ? "SOCK_ERROR_TIMEOUT" : "SOCK_ERROR_UNKNOWN";
}

bool writeAll(QTcpSocket &socket, const QByteArray &bytes, const QDeadlineTimer &deadline)
{
    socket.write(bytes);
    // write() may only fill the buffer, and one wait may send just a part of it, so this repeats
    // until nothing is left.
    while (socket.bytesToWrite() > 0) {
        if (deadline.hasExpired() || !socket.waitForBytesWritten(int(qMax<qint64>(1, deadline.remainingTime()))))
            return false;
    }
    return true;
}
} // namespace

bool isLoopbackHost(const std::string &host)
{
    const QString text = QString::fromStdString(host);
    if (text.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0)
        return true;
    const QHostAddress address(text);
    return !address.isNull() && address.isLoopback();
}

std::string run(const std::string &host, int port, const std::string &user, const std::string &password, int timeoutMs)
{
    if (!isLoopbackHost(host) || port <= 0 || port > 65535)
        return "SOCK_ERROR_NETWORK";
    const QDeadlineTimer deadline(timeoutMs);

    // The CONNECT target: a listener of our own, so the check never leaves this machine.
    QTcpServer probe;
    probe.setProxy(QNetworkProxy::NoProxy);
    // Without a port argument the system picks a free one, read back through serverPort() below.
    // The proxy's connection completes in the listen queue, so nothing here has to accept it.
    if (!probe.listen(QHostAddress::LocalHost))
        return "SOCK_ERROR_UNKNOWN";

    // The client's application proxy lives in this process too: the check must reach the proxy directly.
    QTcpSocket socket;
    socket.setProxy(QNetworkProxy::NoProxy);
    const QString name = QString::fromStdString(host);
    socket.connectToHost(name.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0
                             ? QHostAddress(QHostAddress::LocalHost).toString()
                             : name,
                         quint16(port));
    if (!socket.waitForConnected(int(qMax<qint64>(1, deadline.remainingTime()))))
        return deadline.hasExpired() ? "SOCK_ERROR_TIMEOUT" : "SOCK_ERROR_NETWORK";

    QByteArray reply;
    // The greeting is 05 02 00 02: the version, the number of methods offered, then the two
    // methods.
    if (!writeAll(socket, bytes({kVersion, 0x02, kNoAuth, kUserPassword}), deadline))
        return "SOCK_ERROR_TIMEOUT";
    Read read = readExactly(socket, 2, deadline, reply);
    if (read != Read::Ok)
        return failure(read);
    if (reply.at(0) != kVersion)
        return "SOCK_ERROR_UNKNOWN";
    const char method = reply.at(1);
    // A method that was not offered, such as 0x01, is treated like an outright refusal.
    if (static_cast<unsigned char>(method) == kNoAcceptable || (method != kNoAuth && method != kUserPassword))
        return "SOCK_ERROR_AUTH_METHOD";

    if (method == kUserPassword) {
        // Both fields are at most 255 bytes long on the wire.
        const QByteArray name8 = QByteArray::fromStdString(user).left(255);
        const QByteArray secret = QByteArray::fromStdString(password).left(255);
        // Each field follows its length byte: user "ab" with password "xyz" gives 01 02 61 62 03
        // 78 79 7A. The lengths are taken after the cut to 255, so they match the bytes sent.
        QByteArray request;
        request += kAuthVersion;
        request += char(name8.size());
        request += name8;
        request += char(secret.size());
        request += secret;
        if (!writeAll(socket, request, deadline))
            return "SOCK_ERROR_TIMEOUT";
        read = readExactly(socket, 2, deadline, reply);
        if (read == Read::Closed)
            return "SOCK_ERROR_USER_PASSWORD"; // proxies may hang up at once on wrong credentials
        if (read != Read::Ok)
            return failure(read);
        if (reply.at(1) != 0x00)
            return "SOCK_ERROR_USER_PASSWORD";
    }

    const quint16 target = probe.serverPort();
    QByteArray connect = bytes({kVersion, kConnect, 0x00, kIpv4, 127, 0, 0, 1});
    // The port goes high byte first: 8080 is 0x1F90 and is sent as 1F 90.
    connect += char(target >> 8);
    connect += char(target & 0xFF);
    if (!writeAll(socket, connect, deadline))
        return "SOCK_ERROR_TIMEOUT";
    // These four bytes are the version, the result, a reserved byte and the address kind, which is
    // enough to tell how much follows.
    read = readExactly(socket, 4, deadline, reply);
    if (read != Read::Ok)
        return failure(read);
    if (reply.at(0) != kVersion)
        return "SOCK_ERROR_UNKNOWN";
    if (reply.at(1) != 0x00)
        return "SOCK_ERROR_SERVER_REFUSED";
    // The bound address that follows: its length depends on its kind.
    int rest = 0;
    QByteArray length;
    switch (reply.at(3)) {
    case kIpv4:
        rest = 4 + 2;
        break;
    case kIpv6:
        rest = 16 + 2;
        break;
    case kDomain:
        read = readExactly(socket, 1, deadline, length);
        if (read != Read::Ok)
            return failure(read);
        // The cast keeps a length of 200 from turning into -56 where char is signed; with the two
        // port bytes, 202 bytes remain.
        rest = static_cast<unsigned char>(length.at(0)) + 2;
        break;
    default:
        return "SOCK_ERROR_UNKNOWN";
    }
    // The address itself is not used, but the reply counts as complete only once all of it has
    // arrived.
    read = readExactly(socket, rest, deadline, reply);
    if (read != Read::Ok)
        return failure(read);
    return "OK";
}
} // namespace SimSocksProbe
