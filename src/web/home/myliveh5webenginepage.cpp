#include "myliveh5webenginepage.h"

#include "kyschemegate.h"
#include "kywebguard.h"

#include <QUrl>

MyLiveH5WebEnginePage::MyLiveH5WebEnginePage(QObject *parent) : KyWebEnginePage(parent) {}

bool MyLiveH5WebEnginePage::acceptNavigationRequest(const QUrl &url, NavigationType type, bool isMainFrame)
{
    if (refusesNavigation(url, type, isMainFrame))
        return false;
    const QString text = url.toString();
    if (text.contains(QLatin1String("/nop/live/chat")) || text.contains(QLatin1String("/build/chat"))) {
        // The live-management address is built on this one, with the account's security key: only the console's
        // own main frame hands it over, and only an address of the service. The page goes there either way.
        static const char *const kName = "MyLiveH5WebEnginePage::acceptNavigationRequest";
        if (!KyWebGuard::isServicePage(url))
            KySchemeGate::logRefusal(kName, url, "not a page of the service");
        else
            claimAction(
                url, type, isMainFrame, false, kName, [this, text] { emit sigSetLiveManagerUrl(text); },
                KyNavigationGate::Kind::Passage);
    }
    return true;
}

#include "moc_myliveh5webenginepage.cpp"
