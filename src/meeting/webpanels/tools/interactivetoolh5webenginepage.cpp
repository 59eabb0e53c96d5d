#include "interactivetoolh5webenginepage.h"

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
    if (refusesNavigation(url, type, isMainFrame))
        return false;
    static const char *const kName = "InteractiveToolH5WebEnginePage::acceptNavigationRequest";
    const QString s = url.toString().toLower();
    logMessage("UI", 2, "%s requestUrl: %s", kName, KyWebGuard::maskedUrl(s).toUtf8().constData());

    // A report is a message, not a place: accepting it would end in a failed load that hides the page. Only the
    // scheme's own addresses report (the filter above let through only the main frame of the tool's page).
    if (url.scheme().compare(QLatin1String("zelvo-close"), Qt::CaseInsensitive) == 0) {
        const QString report = url.host().toLower();
        if (report == QLatin1String("closepublishanswer"))
            emit sigHideQuizWindow();
        else if (report == QLatin1String("submitevaluation"))
            emit sigEvaluationDidSubmitted();
        else if (report == QLatin1String("submitanswer"))
            emit sigQuizDidSubmitted(url.path().startsWith(QLatin1String("/time=before"), Qt::CaseInsensitive) ? 1 : 0);
        else if (report == QLatin1String("nosubmitanswer"))
            emit sigQuizDidSubmitted(2);
        return false;
    }
    if (!isMainFrame)
        return KyWebEnginePage::acceptNavigationRequest(url, type, isMainFrame);
    // The bridge page stays on the tool's own site; anything else a link points at goes to the system's browser.
    if (m_toolUrl.isValid() && sameOrigin(url, m_toolUrl))
        return true;
    const QString scheme = url.scheme().toLower();
    if (scheme == QLatin1String("http") || scheme == QLatin1String("https"))
        KyWebGuard::openExternally(url, kName);
    else
        logMessage("UI", 2, "%s refused", kName);
    return false;
}
