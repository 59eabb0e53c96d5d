#include "kytestproxypipe.h"

#include <QTcpSocket>

KyTestProxyPipe::KyTestProxyPipe(QTcpSocket *client, QTcpSocket *upstream, QObject *parent)
    : QObject(parent), m_client(client), m_upstream(upstream)
{
    client->setParent(this);
    upstream->setParent(this);
    connect(client, &QTcpSocket::readyRead, this, [this] { m_upstream->write(m_client->readAll()); });
    connect(upstream, &QTcpSocket::readyRead, this, [this] { m_client->write(m_upstream->readAll()); });
    connect(client, &QTcpSocket::disconnected, this, &KyTestProxyPipe::_close);
    connect(upstream, &QTcpSocket::disconnected, this, &KyTestProxyPipe::_close);
    // Bytes that arrived before the pipe existed.
    if (client->bytesAvailable() > 0)
        upstream->write(client->readAll());
    if (upstream->bytesAvailable() > 0)
        client->write(upstream->readAll());
}

void KyTestProxyPipe::_close()
{
    if (!m_closing) {
        m_closing = true;
        if (m_upstream->bytesAvailable() > 0)
            m_client->write(m_upstream->readAll());
        if (m_client->bytesAvailable() > 0)
            m_upstream->write(m_client->readAll());
        // Each side closes once what it still has to send is out.
        m_client->disconnectFromHost();
        m_upstream->disconnectFromHost();
    }
    // Deleting a socket that is still sending would drop the rest.
    if (m_client->state() == QAbstractSocket::UnconnectedState &&
        m_upstream->state() == QAbstractSocket::UnconnectedState)
        deleteLater();
}
