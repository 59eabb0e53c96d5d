#pragma once

#include <QByteArray>
#include <QHash>
#include <QObject>
#include <QString>

#include <memory>

class QLocalServer;
class QLocalSocket;
class QLockFile;

// The channel between the processes of one application identifier and one user: an instance lock and a local
// server that the lock holder listens on. A second process finds the lock taken and sends its text to that server,
// which acknowledges it and emits messageReceived.
//
// Both files live in the user's runtime directory (XDG_RUNTIME_DIR, private to the user), named from the identifier
// and the user id; the server accepts only the same user (QLocalServer::UserAccessOption). Without a usable runtime
// directory they go to the temporary directory, still per user by name and by the socket's access rights.
//
// Wire form of a message: a 32-bit big-endian byte count, then the text in UTF-8; the answer is the four bytes
// "ack\n". The server reads without blocking, so a peer that stalls (a stopped process) never holds up the GUI
// thread; such a connection is dropped after kPeerReadLimitMs.
//
// GUI thread (or the thread that owns the peer); sendMessage blocks the calling thread until it is answered or its
// time is up.
class KyLocalPeer : public QObject
{
    Q_OBJECT

public:
    static constexpr int kPeerReadLimitMs = 10000;
    static constexpr int kMaxMessageBytes = 1024 * 1024;

    // An empty identifier stands for the executable's path, so that one installation is one instance.
    explicit KyLocalPeer(const QString &appId, QObject *parent = nullptr);
    ~KyLocalPeer() override;

    // True while another process holds the instance lock. The first call that finds none takes the lock and starts
    // listening; from then on it answers false.
    bool isClient();
    // Tests every pollMs until no other process holds the lock (then this one does) or limitMs have passed.
    // True when this process holds the lock at the end.
    bool waitUntilSoleInstance(int limitMs, int pollMs);
    // True only when the running instance received the whole text and acknowledged it within timeoutMs (connecting,
    // writing and the answer together).
    bool sendMessage(const QString &message, int timeoutMs);

    QString applicationId() const { return m_appId; }
    // Full paths of the server socket and of the lock file.
    QString serverName() const { return m_serverName; }
    QString lockFileName() const;
    bool isListening() const;

signals:
    void messageReceived(const QString &message);

private:
    void _listen();
    void _onNewConnection();
    void _readFrom(QLocalSocket *socket);

    QString m_appId;
    QString m_serverName;
    std::unique_ptr<QLockFile> m_lock;
    bool m_lockHeld = false;
    QLocalServer *m_server = nullptr;
    // Bytes received so far per connection, until its message is complete.
    QHash<QLocalSocket *, QByteArray> m_pending;
};
