#pragma once

#include <QString>
#include <QVariantMap>

// The installation's proxy configuration: an HTTP proxy (SDK and embedded browser), a media forwarding address and
// a SOCKS5 proxy with optional credentials. Stored as one JSON object whose keys are the field names; see
// ProxyDialog for where it is read, applied and written.
struct ProxySettings
{
    int type = 0; // HTTP: 0 none, 1 manual, 2 the system's proxy
    QString host;
    int port = 0;
    int udpType = 0; // media forwarding: 0 off, 1 manual
    QString udpHost;
    int udpPort = 0;
    int socks5Type = 0; // SOCKS5: 0 off, 1 manual
    QString socks5Host;
    int socks5Port = 0;
    QString username;
    QString password; // kept as typed; the record lives in the encrypted application store and is never logged
    bool authChecked = false;
    QString displayName; // carried through unchanged

    // All thirteen keys; a QVariantMap, so they serialise in sorted order.
    QVariantMap toVariantMap() const;
    // Each field from its key: a missing key gives the default, a value of another kind converts as a QVariant
    // does, and a port outside 1-65535 reads as 0.
    static ProxySettings fromVariantMap(const QVariantMap &map);
    // The port a number or a text of decimal digits stands for: 1-65535, else 0.
    static int portFrom(const QVariant &value);
    static int portFromText(const QString &text);

    bool operator==(const ProxySettings &other) const;
};
