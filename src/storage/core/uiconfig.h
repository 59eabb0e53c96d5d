#pragma once

#include <QObject>
#include <QString>

#include <functional>

// The address of the service: REST host, HTTP port and HTTPS port, kept in the application store, and the
// application's display name. GUI thread; the one call from elsewhere, updateRestServer, arrives as a queued
// meta-object call.
//
// The REST address goes to the SDK through the adaptor. Seam, installed by the cloud configuration above (accepts
// nullptr to restore the default): setCloudConfigReader, a cloud-configuration value by key. Default: every key reads
// empty.
class UIConfig : public QObject
{
    Q_OBJECT

public:
    using CloudConfigReader = std::function<QString(const QString &key)>;

    static void setCloudConfigReader(CloudConfigReader reader);
    // The UI language, KyUiLanguage's ("zh_CN", "zh_TW", "en_US"); without a reader, the system locale's name.
    static QString uiLanguage();

    // The service's public cloud host, the ports, and the domain every zone server's host name contains.
    static QString defaultHost();
    static QString defaultHttpPort();
    static QString defaultHttpsPort();
    static QString zoneDomain();

    // Created on first use with the defaults, then loaded from the store.
    static UIConfig *instance();

    // Reads the three keys; an empty key takes its field's default, which is written back. Host first, then the
    // HTTP port, then the HTTPS port.
    void loadServerConfig();
    // Back to the defaults, then loadServerConfig (stored values win).
    void reloadServerConfig();
    void saveServerConfig();
    // Hands "host:httpsPort" to the SDK, then saves the three fields. Callers assign the fields first.
    Q_INVOKABLE void updateRestServer();
    // Hands the default host alone to the SDK; fields and store stay as they are.
    void useDefaultRestServer();
    // The stored host; when none is stored, the default host (and the current host field is stored).
    QString serverName();
    bool isZoneServer() const;
    // Set by the settings page when it resets the server; the sign-out report then applies and clears it.
    void setServerChangePending(bool pending);
    bool isServerChangePending() const;
    // The stored display name; when none is stored, the cloud value for the UI language, stored even when empty.
    QString appName();

    QString host;
    QString httpPort;
    QString httpsPort;

private:
    UIConfig();

    void _setDefaults();

    bool m_serverChangePending = false;
};
