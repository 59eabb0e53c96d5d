#include "interactivetoolh5webenginepage.h"

#include "h5manager.h"
#include "kyclientschemes.h"
#include "kywebguard.h"
#include "logmessage.h"

namespace {
bool sameOrigin(const QUrl &a, const QUrl &b)
{
    return a.scheme().compare(b.scheme(), Qt::CaseInsensitive) == 0 &&
           a.host().compare(b.host(), Qt::CaseInsensitive) == 0 && a.port() == b.port();
}
} // namespace

InteractiveToolH5WebEnginePage::InteractiveToolH5WebEnginePage(QObject *parent) : KyWebEnginePage(parent) {}

void InteractiveToolH5WebEnginePage::setToolUrl(const QUrl &url)
{
    m_toolUrl = url;
}

bool InteractiveToolH5WebEnginePage::acceptNavigationRequest(const QUrl &url, NavigationType type, bool isMainFrame)
{
    static const char *const kName = "InteractiveToolH5WebEnginePage::acceptNavigationRequest";
    const QString scheme = url.scheme().toLower();
    const bool report = scheme == QLatin1String("zelvo-close");
    const bool toolSite = m_toolUrl.isValid() && sameOrigin(url, m_toolUrl);
    logMessage("UI", 2, "%s requestUrl: %s", kName,
               KyWebGuard::maskedUrl(url.toString().toLower()).toUtf8().constData());
    // The page leaves the tool's site: a web link opens in the system's browser, anything else goes nowhere. Decided
    // before the base's filter, which takes a main-frame address it lets through for the page's next place.
    if (isMainFrame && !toolSite && !KyClientSchemes::isClientScheme(scheme)) {
        if (scheme == QLatin1String("http") || scheme == QLatin1String("https"))
            KyWebGuard::openExternally(url, kName);
        else
            logMessage("UI", 2, "%s refused", kName);
        return false;
    }
    if (refusesNavigation(url, type, isMainFrame))
        return false;
    // A report is a message, not a place: accepting it would end in a failed load that hides the page. Only the
    // scheme's own addresses report (the filter above let through only the main frame of the tool's page).
    if (report) {
        const QString what = url.host().toLower();
        if (what == QLatin1String("closepublishanswer"))
            emit sigHideQuizWindow();
        else if (what == QLatin1String("submitevaluation"))
            emit sigEvaluationDidSubmitted();
        else if (what == QLatin1String("submitanswer"))
            emit sigQuizDidSubmitted(url.path().startsWith(QLatin1String("/time=before"), Qt::CaseInsensitive) ? 1 : 0);
        else if (what == QLatin1String("nosubmitanswer"))
            emit sigQuizDidSubmitted(2);
        return false;
    }
    if (!isMainFrame)
        return KyWebEnginePage::acceptNavigationRequest(url, type, isMainFrame);
    if (toolSite)
        return true;
    // Another address of the client's schemes: the tool page does not act through them.
    logMessage("UI", 2, "%s refused", kName);
    return false;
}

#include "moc_interactivetoolh5webenginepage.cpp"
