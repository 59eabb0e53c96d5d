/*
 * Speaks the server side of SOCKS5 until a tunnel stands. Each connection carries its step and its
 * unhandled bytes as properties; _onData parses one message per step, waits while it is incomplete
 * and, after the first two steps, calls itself for bytes left over. Greeting leads to Login when a
 * user or password is set, else straight to Request, and an accepted request opens an upstream
 * socket. Once that connects, the success reply goes out and KyTestProxyPipe takes over. The mode
 * can stop a connection at the start, at the greeting or at the request.
 */
#include "kysocks5testproxy.h"

#include "kytestproxypipe.h"

#include <QHostAddress>
#include <QNetworkProxy>
#include <QTcpSocket>

#include <initializer_list>

namespace {
// Per connection, kept as socket properties: the bytes not handled yet and the step reached.
const char kBuffer[] = "socksBuffer";
const char kStep[] = "socksStep";
// Greeting must stay first, because an unset step property reads as 0, and the order matters since
// _onData ignores data from Connecting on.
enum Step { Greeting, Login, Request, Connecting, Done };

constexpr char kVersion = 0x05;

// QByteArray has no list constructor.
QByteArray bytes(std::initializer_list<char> list)
{
    return QByteArray(list.begin(), int(list.size()));
}
constexpr unsigned char kNoAcceptable = 0xFF;
constexpr char kSucceeded = 0x00;
constexpr char kRefused = 0x05;

QByteArray reply(char code)
{
    // A fixed ten bytes: version, code, reserved, IPv4 type, then a zero address and port.
    return bytes({kVersion, code, 0x00, 0x01, 0, 0, 0, 0, 0, 0});
}
} // namespace

KySocks5TestProxy::KySocks5TestProxy(QObject *parent) : QTcpServer(parent)
{
    setProxy(QNetworkProxy::NoProxy);
}

bool KySocks5TestProxy::start()
{
    return listen(QHostAddress::LocalHost);
}

void KySocks5TestProxy::requireCredentials(const QByteArray &user, const QByteArray &password)
{
    m_user = user;
    m_password = password;
}

void KySocks5TestProxy::incomingConnection(qintptr descriptor)
{
    auto *socket = new QTcpSocket(this);
    socket->setSocketDescriptor(descriptor);
    ++m_connections;
    connect(socket, &QTcpSocket::disconnected, socket, [socket] {
        // Until Done the socket is deleted here; the handler is connected ahead of the Stall
        // check, so stalled connections are cleaned up too.
        if (socket->property(kStep).toInt() != Done)
            socket->deleteLater();
    });
    if (m_mode == Mode::Stall)
        return; // read nothing, answer nothing
    connect(socket, &QTcpSocket::readyRead, this, [this, socket] { _onData(socket); });
}

void KySocks5TestProxy::_onData(QTcpSocket *socket)
{
    // From the CONNECT on, the bytes wait for the pipe.
    if (socket->property(kStep).toInt() >= Connecting)
        return;
    QByteArray buffer = socket->property(kBuffer).toByteArray() + socket->readAll();
    const auto keep = [socket, &buffer] { socket->setProperty(kBuffer, buffer); };
    const int step = socket->property(kStep).toInt();

    if (step == Greeting) {
        // The second byte counts the methods offered, so 05 01 00 is complete at 3 bytes.
        if (buffer.size() < 2 || buffer.size() < 2 + static_cast<unsigned char>(buffer.at(1)))
            return keep();
        const QByteArray methods = buffer.mid(2, static_cast<unsigned char>(buffer.at(1)));
        buffer.remove(0, 2 + methods.size());
        // 0x00 is no authentication, 0x02 user name and password; the client must have offered the
        // one wanted here.
        const char wanted = m_user.isEmpty() && m_password.isEmpty() ? 0x00 : 0x02;
        if (m_mode == Mode::NoAcceptableMethod || !methods.contains(wanted)) {
            socket->write(bytes({kVersion, char(kNoAcceptable)}));
            socket->disconnectFromHost();
            return;
        }
        socket->write(bytes({kVersion, wanted}));
        socket->setProperty(kStep, wanted == 0x02 ? Login : Request);
        // Stored before the recursive call, which reads the buffer from the property again; bytes
        // already read raise no further readyRead.
        keep();
        if (!buffer.isEmpty())
            _onData(socket);
        return;
    }

    if (step == Login) {
        if (buffer.size() < 2)
            return keep();
        const int userLength = static_cast<unsigned char>(buffer.at(1));
        if (buffer.size() < 3 + userLength)
            return keep();
        // The password length follows the name: with "user" and "pass" it sits at offset 6, the
        // password starts at 7 and the message takes 11 bytes.
        const int passwordLength = static_cast<unsigned char>(buffer.at(2 + userLength));
        if (buffer.size() < 3 + userLength + passwordLength)
            return keep();
        const QByteArray user = buffer.mid(2, userLength);
        const QByteArray password = buffer.mid(3 + userLength, passwordLength);
        buffer.remove(0, 3 + userLength + passwordLength);
        if (user != m_user || password != m_password) {
            ++m_rejectedLogins;
            socket->write(bytes({0x01, 0x01}));
            socket->disconnectFromHost();
            return;
        }
        socket->write(bytes({0x01, 0x00}));
        socket->setProperty(kStep, Request);
        keep();
        if (!buffer.isEmpty())
            _onData(socket);
        return;
    }

    if (step != Request)
        return;
    // The fifth byte is needed for a host name, whose length it holds.
    if (buffer.size() < 5)
        return keep();
    int addressLength = 0;
    switch (buffer.at(3)) {
    case 0x01:
        addressLength = 4;
        break;
    case 0x04:
        addressLength = 16;
        break;
    case 0x03:
        addressLength = 1 + static_cast<unsigned char>(buffer.at(4));
        break;
    default:
        socket->write(reply(0x08));
        socket->disconnectFromHost();
        return;
    }
    // For "localhost" addressLength is 1 + 9 = 10, so 16 bytes are needed, with the port at
    // offsets 14 and 15, high byte first.
    if (buffer.size() < 4 + addressLength + 2)
        return keep();
    // Counted before the refusals below, so refused requests are included.
    ++m_connectRequests;
    const QByteArray address = buffer.mid(4, addressLength);
    const quint16 port = quint16((static_cast<unsigned char>(buffer.at(4 + addressLength)) << 8) |
                                 static_cast<unsigned char>(buffer.at(5 + addressLength)));
    const char kind = buffer.at(3);
    buffer.remove(0, 4 + addressLength + 2);
    keep();

    QHostAddress target(QHostAddress::LocalHost);
    quint16 targetPort = m_targetPort ? m_targetPort : port;
    // Without a target port the client's own destination is used, but only a loopback IPv4 address
    // or the exact name "localhost"; an IPv6 address is refused.
    if (!m_targetPort) {
        bool loopback = false;
        if (kind == 0x01) {
            target = QHostAddress(quint32(
                (static_cast<unsigned char>(address.at(0)) << 24) | (static_cast<unsigned char>(address.at(1)) << 16) |
                (static_cast<unsigned char>(address.at(2)) << 8) | static_cast<unsigned char>(address.at(3))));
            loopback = target.isLoopback();
        } else if (kind == 0x03) {
            loopback = address.mid(1) == "localhost";
        }
        if (!loopback) {
            socket->write(reply(kRefused));
            socket->disconnectFromHost();
            return;
        }
    }
    if (m_mode == Mode::RefuseConnect) {
        socket->write(reply(kRefused));
        socket->disconnectFromHost();
        return;
    }

    socket->setProperty(kStep, Connecting);
    auto *upstream = new QTcpSocket(this);
    upstream->setProxy(QNetworkProxy::NoProxy);
    connect(upstream, &QTcpSocket::connected, socket, [socket, upstream] {
        // From here on the pipe handles a closed side; the error handler below is for connecting only.
        upstream->disconnect(socket);
        socket->setProperty(kStep, Done);
        // Written before the pipe exists, so the reply precedes any byte from upstream.
        socket->write(reply(kSucceeded));
        new KyTestProxyPipe(socket, upstream, socket->parent());
    });
    connect(upstream, &QTcpSocket::errorOccurred, socket, [socket, upstream] {
        if (socket->property(kStep).toInt() == Done)
            return;
        socket->write(reply(kRefused));
        socket->disconnectFromHost();
        upstream->deleteLater();
    });
    upstream->connectToHost(target, targetPort);
}
