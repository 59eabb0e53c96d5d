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
    if (m_closing)
        return;
    m_closing = true;
    if (m_upstream->bytesAvailable() > 0)
        m_client->write(m_upstream->readAll());
    if (m_client->bytesAvailable() > 0)
        m_upstream->write(m_client->readAll());
    m_client->disconnectFromHost();
    m_upstream->disconnectFromHost();
    deleteLater();
}
