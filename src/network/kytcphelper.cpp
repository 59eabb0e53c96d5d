#include "kytcphelper.h"

#include "logmessage.h"

#include <QFile>
#include <QHostAddress>
#include <QMetaType>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <QtEndian>

#include <cstring>

#ifdef Q_OS_LINUX
#include <unistd.h>
#endif

namespace {
constexpr qint64 kNoOwner = -1;

#ifdef Q_OS_LINUX
// The 16 bytes of the address in IPv6 form, IPv4 as IPv4-mapped: how both kernel tables can be compared.
QByteArray ipv6Bytes(const QHostAddress &address)
{
    bool isIpv4 = false;
    const quint32 ipv4 = address.toIPv4Address(&isIpv4);
    QByteArray bytes(16, '\0');
    if (isIpv4) {
        bytes[10] = char(0xff);
        bytes[11] = char(0xff);
        for (int i = 0; i < 4; ++i)
            bytes[12 + i] = char((ipv4 >> (24 - 8 * i)) & 0xff);
    } else {
        const Q_IPV6ADDR ipv6 = address.toIPv6Address();
        std::memcpy(bytes.data(), ipv6.c, 16);
    }
    return bytes;
}

// One "ADDRESS:PORT" column of /proc/net/tcp or tcp6. The kernel prints the address as 32-bit words of network-order
// bytes read in host order, and the port as a plain number.
bool parseEndpoint(const QByteArray &text, QByteArray *address, quint16 *port)
{
    const int colon = text.indexOf(':');
    if ((colon != 8 && colon != 32) || text.size() != colon + 5)
        return false;
    QByteArray bytes;
    for (int word = 0; word < colon / 8; ++word) {
        bool ok = false;
        const quint32 value = text.mid(word * 8, 8).toUInt(&ok, 16);
        if (!ok)
            return false;
        char raw[4];
        std::memcpy(raw, &value, 4);
        bytes.append(raw, 4);
    }
    bool ok = false;
    *port = quint16(text.mid(colon + 1).toUInt(&ok, 16));
    *address = bytes.size() == 4 ? ipv6Bytes(QHostAddress(qFromBigEndian<quint32>(bytes.constData()))) : bytes;
    return ok;
}

// The user owning the local TCP socket bound to `from` and connected to `to`; kNoOwner when the kernel lists none.
qint64 socketOwner(const QHostAddress &fromAddress, quint16 fromPort, const QHostAddress &toAddress, quint16 toPort)
{
    const QByteArray from = ipv6Bytes(fromAddress);
    const QByteArray to = ipv6Bytes(toAddress);
    for (const char *table : {"/proc/net/tcp", "/proc/net/tcp6"}) {
        QFile file(QString::fromLatin1(table));
        if (!file.open(QIODevice::ReadOnly))
            continue;
        file.readLine(); // column titles
        for (QByteArray line = file.readLine(); !line.isEmpty(); line = file.readLine()) {
            // sl local_address rem_address st tx_queue:rx_queue tr:tm->when retrnsmt uid ...
            const QList<QByteArray> fields = line.simplified().split(' ');
            // A socket in TIME_WAIT (06) has no owner any more; the kernel lists it as root's.
            if (fields.size() < 8 || fields.at(3) == "06")
                continue;
            QByteArray local, remote;
            quint16 localPort = 0, remotePort = 0;
            if (!parseEndpoint(fields.at(1), &local, &localPort) || !parseEndpoint(fields.at(2), &remote, &remotePort))
                continue;
            if (localPort != fromPort || remotePort != toPort || local != from || remote != to)
                continue;
            bool ok = false;
            const qint64 uid = fields.at(7).toLongLong(&ok);
            return ok ? uid : kNoOwner;
        }
    }
    return kNoOwner;
}
#endif

// Whether the program at the other end of the accepted connection runs as this process's user. The peer is local
// (the server listens on the loopback address), so its socket is in this machine's tables.
bool peerIsOwnUser(const QTcpSocket &socket, qint64 *owner)
{
#ifdef Q_OS_LINUX
    *owner = socketOwner(socket.peerAddress(), socket.peerPort(), socket.localAddress(), socket.localPort());
    return *owner == qint64(geteuid());
#else
    // Other systems offer no such table here; the loopback address keeps other machines out.
    *owner = kNoOwner;
    return true;
#endif
}
} // namespace

KyTcpHelper::KyTcpHelper(QObject *parent) : QObject(parent), m_retry(new QTimer(this))
{
    qRegisterMetaType<KyTcpHelper::State>("KyTcpHelper::State");
    qRegisterMetaType<KyTcpHelper::EpType>("KyTcpHelper::EpType");
    m_retry->setSingleShot(true);
    m_retry->setInterval(kDefaultRetryIntervalMs);
    connect(m_retry, &QTimer::timeout, this, &KyTcpHelper::_listenAndReport);
}

// The client socket is a child of the server and goes with it.
KyTcpHelper::~KyTcpHelper()
{
    if (m_server) {
        m_server->close();
        m_server->deleteLater();
    }
}

void KyTcpHelper::startServer(int port)
{
    m_retry->stop();
    if (m_server && m_server->isListening())
        m_server->close();
    m_port = port;
    m_retries = 0;
    m_reported = false;
    _listenAndReport();
}

void KyTcpHelper::stopServer()
{
    m_retry->stop();
    if (m_server)
        m_server->close();
}

bool KyTcpHelper::isListening() const
{
    return m_server && m_server->isListening();
}

void KyTcpHelper::setRetryInterval(int milliseconds)
{
    m_retry->setInterval(milliseconds);
}

bool KyTcpHelper::listenWithRetry(int port)
{
    if (!m_server) {
        m_server = new QTcpServer(this);
        connect(m_server, &QTcpServer::newConnection, this, &KyTcpHelper::newConnection);
        connect(m_server, &QTcpServer::acceptError, this, &KyTcpHelper::acceptError);
    }
    for (;;) {
        if (m_server->listen(QHostAddress(QHostAddress::LocalHost), quint16(port))) {
            m_retries = 0;
            return true;
        }
        logMessage("UI", 2, "%s port %d attempt %d: %s", "KyTcpHelper::listenWithRetry", port, m_retries + 1,
                   m_server->errorString().toUtf8().constData());
        if (m_retries > kListenAttempts - 2)
            return false;
        ++m_retries;
    }
}

void KyTcpHelper::_listenAndReport()
{
    m_retries = 0;
    const bool listening = listenWithRetry(m_port);
    if (!listening)
        m_retry->start();
    const State state = listening ? Ok : Error;
    // Another program may hold the port for hours: one report when it is lost, one when it is won.
    if (m_reported && state == m_lastState)
        return;
    m_reported = true;
    m_lastState = state;
    emit stateChanged(Server, state, QString());
}

void KyTcpHelper::sendMsg(const QString &msg)
{
    if (!m_client || m_client->state() != QAbstractSocket::ConnectedState) {
        logMessage("UI", 2, "%s no client, %d characters dropped", "KyTcpHelper::sendMsg", int(msg.size()));
        return;
    }
    m_client->write(msg.toUtf8());
    // What fits into the socket goes now; the event loop writes the rest.
    m_client->flush();
}

void KyTcpHelper::newConnection()
{
    while (QTcpSocket *socket = m_server->nextPendingConnection()) {
        // Refused before it replaces the current client: a stranger cannot cut off the user's own add-in either.
        qint64 owner = kNoOwner;
        if (!peerIsOwnUser(*socket, &owner)) {
            logMessage("UI", 2, "%s refused a connection from port %d of user %lld", "KyTcpHelper::newConnection",
                       int(socket->peerPort()), owner);
            socket->abort();
            socket->deleteLater();
            continue;
        }
        if (QTcpSocket *old = m_client) {
            // Closed while still connected to this endpoint, so its disconnection is reported like any other. A
            // close that has to wait for unsent bytes is cut short: the old client is replaced now.
            const bool wasConnected = old->state() == QAbstractSocket::ConnectedState;
            old->close();
            if (old->state() != QAbstractSocket::UnconnectedState) {
                old->disconnect(this);
                old->abort();
                if (wasConnected)
                    emit stateChanged(Client, Disconnected, QString());
            }
            old->disconnect(this);
            old->deleteLater();
        }
        m_framer.reset();
        m_client = socket;
        connect(socket, &QTcpSocket::readyRead, this, &KyTcpHelper::readyRead);
        connect(socket, &QTcpSocket::connected, this, &KyTcpHelper::clientConnected);
        connect(socket, &QTcpSocket::disconnected, this, &KyTcpHelper::clientDisconnected);
        connect(socket, &QAbstractSocket::errorOccurred, this, &KyTcpHelper::clientError);
    }
}

void KyTcpHelper::acceptError(QAbstractSocket::SocketError) {}

void KyTcpHelper::clientError(QAbstractSocket::SocketError) {}

void KyTcpHelper::clientConnected() {}

void KyTcpHelper::readyRead()
{
    // Reached only through the current client's connection: a replaced socket was disconnected from this slot.
    if (!m_client)
        return;
    int refused = 0;
    const QList<QByteArray> objects = m_framer.feed(m_client->readAll(), &refused);
    if (refused > 0)
        logMessage("UI", 2, "%s refused %d message(s) longer than %d bytes", "KyTcpHelper::readyRead", refused,
                   kMaxPendingBytes);
    // With its length: QString::fromUtf8(QByteArray) would stop at an embedded NUL.
    for (const QByteArray &object : objects)
        emit recvMsg(QString::fromUtf8(object.constData(), object.size()));
}

// The socket stays the current client until a new connection replaces it.
void KyTcpHelper::clientDisconnected()
{
    emit stateChanged(Client, Disconnected, QString());
}
