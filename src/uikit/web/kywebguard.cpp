#include "kywebguard.h"

#include "kysecretmask.h"
#include "logmessage.h"
#include "pyxasdkadaptor.h"
#include "uiconfig.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QNetworkProxy>

namespace {
// The host of a server text that may be a bare host, "host:port" or a full address.
QString hostOf(const QString &text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return QString();
    const QUrl url = trimmed.contains(QLatin1String("://")) ? QUrl(trimmed) : QUrl(QStringLiteral("//") + trimmed);
    return url.host();
}
} // namespace

bool KyWebGuard::isTrustedPage(const QUrl &page, const QStringList &bundleDirs)
{
    const QString scheme = page.scheme();
    if (scheme == QLatin1String("https") || scheme == QLatin1String("http"))
        return isServiceHost(page.host());
    if (!page.isLocalFile())
        return false;
    const QString file = page.toLocalFile();
    for (const QString &dir : bundleDirs) {
        if (isInsideDir(file, dir))
            return true;
    }
    return false;
}

bool KyWebGuard::isServiceHost(const QString &host)
{
    if (host.isEmpty())
        return false;
    const PyxaSDK::KyServerConfig server = PyxaSdkAdaptor::getInstance()->serverConfig();
    const auto text = [](const PyxaSDK::KyString &value) { return QString::fromUtf8(value.data, value.length); };
    // The REST host and the hosts of the service's own pages, as the server configuration names them.
    const QStringList serviceHosts{hostOf(UIConfig::instance()->host), hostOf(text(server.text0)),
                                   hostOf(text(server.myMeetingsUrl)),  hostOf(text(server.addressBookUrl)),
                                   hostOf(text(server.cloudFolderUrl)), hostOf(text(server.myLiveUrl)),
                                   hostOf(text(server.meetingDetailsUrl)), hostOf(text(server.messageCentreUrl))};
    for (const QString &serviceHost : serviceHosts) {
        if (!serviceHost.isEmpty() && host.compare(serviceHost, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

bool KyWebGuard::isServicePage(const QUrl &url)
{
    const QString scheme = url.scheme().toLower();
    return (scheme == QLatin1String("https") || scheme == QLatin1String("http")) && isServiceHost(url.host());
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
