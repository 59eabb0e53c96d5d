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

    // Whether a page may read the API-gateway parameters (token, key, secret): an http or https page whose host is
    // the service's (isServiceHost), or a local file inside one of the bundle folders.
    static bool isTrustedPage(const QUrl &page, const QStringList &bundleDirs);
    // The REST host of the server settings, or the host of the SDK's server configuration; letter case ignored.
    static bool isServiceHost(const QString &host);
    // A service host, the host of one of the service's page addresses in the server configuration, or the zone server
    // of the cloud configuration.
    static bool isServicePageHost(const QString &host);
    // An http or https address of isServicePageHost: what a window may load because a page asked for it.
    static bool isServicePage(const QUrl &url);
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
