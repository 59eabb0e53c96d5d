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
// The host of a server text that may be a bare host, "host:port" or a full address.
QString hostOf(const QString &text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return QString();
    const QUrl url = trimmed.contains(QLatin1String("://")) ? QUrl(trimmed) : QUrl(QStringLiteral("//") + trimmed);
    return url.host();
}

bool containsHost(const QStringList &hosts, const QString &host)
{
    for (const QString &known : hosts) {
        if (!known.isEmpty() && host.compare(known, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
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
    const QStringList serviceHosts{hostOf(UIConfig::instance()->host),
                                   hostOf(QString::fromUtf8(server.text0.data, server.text0.length))};
    return containsHost(serviceHosts, host);
}

bool KyWebGuard::isServicePageHost(const QString &host)
{
    if (host.isEmpty())
        return false;
    if (isServiceHost(host))
        return true;
    const PyxaSDK::KyServerConfig server = PyxaSdkAdaptor::getInstance()->serverConfig();
    const auto text = [](const PyxaSDK::KyString &value) { return QString::fromUtf8(value.data, value.length); };
    // The cloud configuration names the zone server the client is pointed at (its server settings' default).
    const QStringList pageHosts{hostOf(text(server.myMeetingsUrl)),
                                hostOf(text(server.addressBookUrl)),
                                hostOf(text(server.cloudFolderUrl)),
                                hostOf(text(server.myLiveUrl)),
                                hostOf(text(server.meetingDetailsUrl)),
                                hostOf(text(server.messageCentreUrl)),
                                hostOf(KyCloudConfigPresenter::instance()->value(QStringLiteral("host")))};
    return containsHost(pageHosts, host);
}

bool KyWebGuard::isServicePage(const QUrl &url)
{
    const QString scheme = url.scheme().toLower();
    return (scheme == QLatin1String("https") || scheme == QLatin1String("http")) && isServicePageHost(url.host());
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
