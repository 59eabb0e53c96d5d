#include "kylocalpeer.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QStandardPaths>
#include <QThread>
#include <QTimer>
#include <QtEndian>

#include <unistd.h>

namespace {
const QByteArray kAck = QByteArrayLiteral("ack\n");
constexpr int kHeaderBytes = 4;
constexpr int kPrefixLength = 16;
constexpr int kConnectRetryMs = 50;

QString runtimeDir()
{
    const QString dir = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    return dir.isEmpty() ? QDir::tempPath() : dir;
}

// "<letters and digits of the identifier>-<hash of the identifier>-<user id>": readable, short enough for a
// socket path, and different for every identifier and user.
QString baseName(const QString &appId)
{
    QString prefix;
    for (const QChar c : appId.section(QLatin1Char('/'), -1)) {
        if (c.isLetterOrNumber() && c.unicode() < 128)
            prefix.append(c);
    }
    prefix.truncate(kPrefixLength);
    const QByteArray hash = QCryptographicHash::hash(appId.toUtf8(), QCryptographicHash::Sha1).toHex().left(12);
    return QStringLiteral("kysingleapp-%1-%2-%3").arg(prefix, QString::fromLatin1(hash), QString::number(::getuid()));
}

int remaining(const QDeadlineTimer &deadline)
{
    return int(qMax<qint64>(0, deadline.remainingTime()));
}
} // namespace

KyLocalPeer::KyLocalPeer(const QString &appId, QObject *parent)
    : QObject(parent), m_appId(appId.isEmpty() ? QCoreApplication::applicationFilePath() : appId)
{
    const QString base = runtimeDir() + QLatin1Char('/') + baseName(m_appId);
    m_serverName = base;
    m_lock = std::make_unique<QLockFile>(base + QStringLiteral(".lock"));
    // The lock stays valid however long the instance runs; only a lock whose process has gone counts as stale.
    m_lock->setStaleLockTime(0);
}

KyLocalPeer::~KyLocalPeer()
{
    if (m_server)
        m_server->close();
    if (m_lockHeld)
        m_lock->unlock();
}

QString KyLocalPeer::lockFileName() const
{
    return m_serverName + QStringLiteral(".lock");
}

bool KyLocalPeer::isListening() const
{
    return m_server && m_server->isListening();
}

bool KyLocalPeer::isClient()
{
    if (m_lockHeld)
        return false;
    if (!m_lock->tryLock(0)) {
        if (m_lock->error() == QLockFile::LockFailedError)
            return true;
        // The lock file cannot be written at all: nothing can tell instances apart, so this one serves.
        qWarning("KyLocalPeer: cannot create the instance lock %s", qPrintable(lockFileName()));
        _listen();
        return false;
    }
    m_lockHeld = true;
    _listen();
    return false;
}

bool KyLocalPeer::waitUntilSoleInstance(int limitMs, int pollMs)
{
    QDeadlineTimer deadline(limitMs);
    while (isClient()) {
        if (deadline.hasExpired())
            return false;
        QThread::msleep(quint64(qMin(pollMs, qMax(1, remaining(deadline)))));
    }
    return true;
}

void KyLocalPeer::_listen()
{
    if (m_server)
        return;
    m_server = new QLocalServer(this);
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    if (!m_server->listen(m_serverName) && m_server->serverError() == QAbstractSocket::AddressInUseError) {
        // A socket left by an instance that ended without closing it; this process holds the lock, so nobody
        // else serves it.
        QLocalServer::removeServer(m_serverName);
        m_server->listen(m_serverName);
    }
    if (!m_server->isListening())
        qWarning("KyLocalPeer: cannot listen on %s: %s", qPrintable(m_serverName), qPrintable(m_server->errorString()));
    connect(m_server, &QLocalServer::newConnection, this, &KyLocalPeer::_onNewConnection);
}

void KyLocalPeer::_onNewConnection()
{
    while (QLocalSocket *socket = m_server->nextPendingConnection()) {
        m_pending.insert(socket, QByteArray());
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] { _readFrom(socket); });
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QObject::destroyed, this, [this, socket] { m_pending.remove(socket); });
        QTimer::singleShot(kPeerReadLimitMs, socket, [socket] {
            socket->abort();
            socket->deleteLater();
        });
        _readFrom(socket);
    }
}

void KyLocalPeer::_readFrom(QLocalSocket *socket)
{
    auto it = m_pending.find(socket);
    if (it == m_pending.end())
        return;
    it->append(socket->readAll());
    if (it->size() < kHeaderBytes)
        return;
    const quint32 size = qFromBigEndian<quint32>(it->constData());
    if (size > quint32(kMaxMessageBytes)) {
        m_pending.erase(it);
        socket->abort();
        socket->deleteLater();
        return;
    }
    if (it->size() < kHeaderBytes + int(size))
        return;
    const QString message = QString::fromUtf8(it->constData() + kHeaderBytes, int(size));
    m_pending.erase(it);
    // Acknowledge first: the sender is blocked until it has its answer, whatever the receivers then do.
    socket->write(kAck);
    socket->flush();
    socket->disconnectFromServer();
    emit messageReceived(message);
}

bool KyLocalPeer::sendMessage(const QString &message, int timeoutMs)
{
    const QByteArray text = message.toUtf8();
    if (text.size() > kMaxMessageBytes)
        return false;
    const QDeadlineTimer deadline(qMax(0, timeoutMs));
    QLocalSocket socket;
    // The running instance takes its lock a moment before it listens: keep trying within the time given.
    for (;;) {
        socket.connectToServer(m_serverName);
        if (socket.waitForConnected(remaining(deadline)))
            break;
        if (deadline.hasExpired())
            return false;
        QThread::msleep(quint64(qMin(kConnectRetryMs, remaining(deadline))));
        if (deadline.hasExpired())
            return false;
    }

    QByteArray frame(kHeaderBytes, '\0');
    qToBigEndian<quint32>(quint32(text.size()), frame.data());
    frame.append(text);
    socket.write(frame);
    while (socket.bytesToWrite() > 0) {
        if (!socket.waitForBytesWritten(remaining(deadline)))
            return false;
    }
    QByteArray answer;
    while (answer.size() < kAck.size()) {
        if (!socket.waitForReadyRead(remaining(deadline)))
            return false;
        answer.append(socket.readAll());
    }
    return answer.startsWith(kAck);
}
