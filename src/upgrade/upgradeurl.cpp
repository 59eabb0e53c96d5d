/*
 * Checks the configured download address before handing it to the system browser.
 */
#include "upgradeurl.h"

#include "kycloudconfigpresenter.h"
#include "logmessage.h"

#include <QDesktopServices>
#include <QUrl>

bool openUpgradeDownloadPage()
{
    const QString address = KyCloudConfigPresenter::instance()->value(QStringLiteral("WindowsAddress"));
    const QUrl url(address);
    const QString scheme = url.scheme().toLower();
    // The host is tested as well as the scheme: "https:setup" has an accepted scheme but no host,
    // so it is refused.
    if (!url.isValid() || url.host().isEmpty() ||
        (scheme != QLatin1String("http") && scheme != QLatin1String("https"))) {
        logMessage("UI", 2, "Upgrade: download page not opened, not an http(s) address: %s", qUtf8Printable(address));
        return false;
    }
    return QDesktopServices::openUrl(url);
}
