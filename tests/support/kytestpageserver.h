#pragma once

// A loopback HTTP/1.1 server for the tests that load real pages: it answers each path with the page registered for
// it; a path with no page goes to the route when one is set (which may leave the request unanswered), else it is
// answered 404. Each connection closes after one answer. With a certificate and a key it speaks TLS. It records the
// request targets (path with query). GUI thread.

#include <QByteArray>
#include <QHash>
#include <QSslCertificate>
#include <QSslKey>
#include <QString>
#include <QStringList>
#include <QTcpServer>
#include <QUrl>

#include <functional>
#include <optional>

class KyTestPageServer : public QTcpServer
{
public:
    struct Answer
    {
        QByteArray body;
        // No Content-Type header when empty.
        QByteArray type = "text/html; charset=utf-8";
        // Whole header lines, each ending in "\r\n".
        QByteArray extraHeaders;
        QByteArray status = "200 OK";
    };
    // The answer for a request target; no answer keeps the request waiting until the client gives up.
    using Route = std::function<std::optional<Answer>(const QUrl &target)>;

    void setPage(const QString &path, const QByteArray &body, const QByteArray &type = "text/html; charset=utf-8",
                 const QByteArray &extraHeaders = QByteArray());
    void setRoute(Route route) { m_route = std::move(route); }

    // http://127.0.0.1:<port><path>
    QString url(const QString &path) const;
    // http (https with a key) on `host` at the server's port.
    QUrl url(const QString &host, const QString &path) const;
    // The same with the query item "run" holding `script` (none when empty): the tests' pages run it on load.
    QUrl url(const QString &host, const QString &path, const QString &script) const;

    QSslCertificate certificate;
    QSslKey key;
    QStringList requests;

protected:
    void incomingConnection(qintptr descriptor) override;

private:
    std::optional<Answer> _answer(const QUrl &target) const;

    QHash<QString, Answer> m_pages;
    Route m_route;
};
