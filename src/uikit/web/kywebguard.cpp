#include "kywebguard.h"

#include "kycloudconfigpresenter.h"
#include "kysecretmask.h"
#include "logmessage.h"
#include "pyxasdkadaptor.h"
#include "uiconfig.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QNetworkProxy>

namespace {
int defaultPort(const QString &scheme)
{
    return scheme == QLatin1String("http") ? 80 : 443;
}

// The origin a configured server text names: "scheme://host:port" for a full address (http or https only), a bare
// host or "host:port" is https. Empty when the text names none.
QString originOfServer(const QString &text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return QString();
    const bool full = trimmed.contains(QLatin1String("://"));
    return KyWebGuard::originOf(full ? QUrl(trimmed) : QUrl(QStringLiteral("https://") + trimmed));
}

bool containsOrigin(const QStringList &servers, const QUrl &url)
{
    const QString origin = KyWebGuard::originOf(url);
    if (origin.isEmpty())
        return false;
    for (const QString &server : servers) {
        if (originOfServer(server) == origin)
            return true;
    }
    return false;
}

QString text(const PyxaSDK::KyString &value)
{
    return QString::fromUtf8(value.data, value.length);
}
} // namespace

QString KyWebGuard::originOf(const QUrl &url)
{
    const QString scheme = url.scheme().toLower();
    if ((scheme != QLatin1String("https") && scheme != QLatin1String("http")) || url.host().isEmpty())
        return QString();
    return scheme + QStringLiteral("://") + url.host().toLower() + QLatin1Char(':') +
           QString::number(url.port(defaultPort(scheme)));
}

bool KyWebGuard::isTrustedPage(const QUrl &page, const QStringList &bundleDirs)
{
    const QString scheme = page.scheme();
    if (scheme == QLatin1String("https") || scheme == QLatin1String("http"))
        return isServiceOrigin(page);
    if (!page.isLocalFile())
        return false;
    const QString file = page.toLocalFile();
    for (const QString &dir : bundleDirs) {
        if (isInsideDir(file, dir))
            return true;
    }
    return false;
}

bool KyWebGuard::isServiceOrigin(const QUrl &url)
{
    const PyxaSDK::KyServerConfig server = PyxaSdkAdaptor::getInstance()->serverConfig();
    return containsOrigin({UIConfig::instance()->host, text(server.text0)}, url);
}

bool KyWebGuard::isServicePage(const QUrl &url)
{
    if (isServiceOrigin(url))
        return true;
    const PyxaSDK::KyServerConfig server = PyxaSdkAdaptor::getInstance()->serverConfig();
    // The cloud configuration names the zone server the client is pointed at (its server settings' default).
    return containsOrigin({text(server.myMeetingsUrl), text(server.addressBookUrl), text(server.cloudFolderUrl),
                           text(server.myLiveUrl), text(server.meetingDetailsUrl), text(server.messageCentreUrl),
                           KyCloudConfigPresenter::instance()->value(QStringLiteral("host"))},
                          url);
}

bool KyWebGuard::isInsideDir(const QString &filePath, const QString &dir)
{
    if (filePath.isEmpty() || dir.isEmpty())
        return false;
    const QString file = QFileInfo(filePath).canonicalFilePath();
    const QString folder = QFileInfo(dir).canonicalFilePath();
    if (file.isEmpty() || folder.isEmpty())
        return false;
    return file.startsWith(folder + QLatin1Char('/'));
}

bool KyWebGuard::openExternally(const QUrl &url, const char *caller)
{
    const QString scheme = url.scheme().toLower();
    if (scheme != QLatin1String("http") && scheme != QLatin1String("https")) {
        logMessage("UI", 2, "%s refused to open url = %s", caller, maskedUrl(url.toString()).toUtf8().constData());
        return false;
    }
    return QDesktopServices::openUrl(url);
}

QString KyWebGuard::maskedUrl(const QString &url)
{
    return KySecretMask::mask(url);
}

bool KyWebGuard::hasApplicationProxy()
{
    const QNetworkProxy::ProxyType type = QNetworkProxy::applicationProxy().type();
    return type != QNetworkProxy::NoProxy && type != QNetworkProxy::DefaultProxy;
}
