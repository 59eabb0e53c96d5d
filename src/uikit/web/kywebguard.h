#pragma once

#include <QString>
#include <QStringList>
#include <QUrl>

// The checks the embedded browser makes before it hands a page a secret, passes an address to the system or writes
// an address into the log. Static; GUI thread.
class KyWebGuard
{
public:
    KyWebGuard() = delete;

    // Whether a page may read the API-gateway parameters (token, key, secret): a page of a service origin
    // (isServiceOrigin), or a local file inside one of the bundle folders.
    static bool isTrustedPage(const QUrl &page, const QStringList &bundleDirs);
    // Whether the address is of the service's own origin: scheme, host and port of the REST host of the server
    // settings or of the SDK's server configuration. A server text with its scheme names that scheme (http only
    // there); a bare host, with or without port, is https. Letter case of scheme and host ignored.
    static bool isServiceOrigin(const QUrl &url);
    // An address of a service origin, of the origin of one of the service's page addresses in the server
    // configuration, or of the zone server of the cloud configuration: what a window may load because a page asked
    // for it.
    static bool isServicePage(const QUrl &url);
    // "scheme://host:port" of an http or https address, the port filled in from the scheme; empty for any other.
    static QString originOf(const QUrl &url);
    // Whether the file lies inside the folder once both are resolved (symbolic links followed, "." and ".." taken
    // out). A missing file or folder is never inside.
    static bool isInsideDir(const QString &filePath, const QString &dir);

    // Hands an http or https address to the system's browser; refuses (and logs, with `caller`) anything else:
    // file: addresses and other protocol handlers would run local programs.
    static bool openExternally(const QUrl &url, const char *caller);

    // The address text with the values of items that carry secrets (security key, tokens, secrets, passwords)
    // replaced by "***" wherever they stand (KySecretMask). For every logged address.
    static QString maskedUrl(const QString &url);

    // Whether start-up applied a proxy of its own to the application (an HTTP or SOCKS proxy from the user's
    // settings), which the web views must leave in place.
    static bool hasApplicationProxy();
};
