#pragma once

#include "kyjsonframer.h"

#include <QAbstractSocket>
#include <QObject>
#include <QPointer>
#include <QString>

class QTcpServer;
class QTimer;
class QTcpSocket;

// A TCP endpoint on the loopback address that serves one local client at a time: a new connection replaces the
// previous client, which is closed first and reported Disconnected. Peers speak JSON objects written back to back with
// nothing between them; bytes are kept until a whole object has arrived, so a recvMsg text is always one complete
// object (embedded NULs included), however the peer's writes were split or merged on the way. Only connections whose
// peer runs as this process's own user are served: on a shared machine another account must not reach the signed-in
// user's client. GUI thread (socket notifications arrive on the thread that owns the object).
class KyTcpHelper : public QObject
{
    Q_OBJECT

public:
    enum EpType {
        Client = 0,
        Server = 1,
    };
    Q_ENUM(EpType)

    enum State {
        Ok = 0,           // the server is listening
        Error = 1,        // listening failed after all attempts
        Disconnected = 2, // the client disconnected
    };
    Q_ENUM(State)

    // An object longer than this many bytes is refused whole: it is read to its end and dropped, and nothing
    // inside it is served.
    static constexpr int kMaxPendingBytes = 1024 * 1024;
    // Attempts in a row of one listen: the first and three retries, no pause between them.
    static constexpr int kListenAttempts = 4;
    // Time between two listens while the port is taken by another program.
    static constexpr int kDefaultRetryIntervalMs = 5000;

    explicit KyTcpHelper(QObject *parent);
    ~KyTcpHelper() override;

    // Listens on 127.0.0.1 at `port` (listenWithRetry), then reports the outcome through stateChanged (Server, Ok or
    // Error, empty text). While the port stays taken it listens again every retry interval and reports again only
    // when the outcome changes, so the endpoint comes up as soon as the port is free.
    void startServer(int port);
    // Stops listening (and retrying); the current client stays connected and keeps talking.
    void stopServer();
    void setRetryInterval(int milliseconds);
    // Writes the text as UTF-8 to the current client, nothing added before or after it; without a connected client
    // the text is dropped and logged (the endpoint keeps no queue).
    void sendMsg(const QString &msg);

    bool isListening() const;

signals:
    void stateChanged(KyTcpHelper::EpType type, KyTcpHelper::State state, const QString &error = QString());
    void recvMsg(const QString &msg);

private slots:
    void newConnection();
    void acceptError(QAbstractSocket::SocketError socketError);
    void readyRead();
    void clientError(QAbstractSocket::SocketError socketError);
    void clientConnected();
    void clientDisconnected();

private:
    // Up to kListenAttempts listens in a row; true once one succeeds.
    bool listenWithRetry(int port);
    void _listenAndReport();

    QTcpServer *m_server = nullptr;
    QPointer<QTcpSocket> m_client;
    int m_retries = 0;
    KyJsonFramer m_framer{kMaxPendingBytes};

    QTimer *m_retry;
    int m_port = 0;
    bool m_reported = false;
    State m_lastState = Error;
};
