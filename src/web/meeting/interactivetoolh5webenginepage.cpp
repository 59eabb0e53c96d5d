#include "interactivetoolh5webenginepage.h"

#include "kywebguard.h"
#include "logmessage.h"

namespace {
// The reports of the tool pages, as the lowered address contains them.
constexpr char kClosePublishAnswer[] = "zelvo-close://closepublishanswer";
constexpr char kSubmitEvaluation[] = "zelvo-close://submitevaluation";
constexpr char kSubmitAnswer[] = "zelvo-close://submitanswer";
constexpr char kSubmitAnswerBefore[] = "zelvo-close://submitanswer/time=before";
constexpr char kNoSubmitAnswer[] = "zelvo-close://nosubmitanswer";
} // namespace

InteractiveToolH5WebEnginePage::InteractiveToolH5WebEnginePage(QObject *parent) : KyWebEnginePage(parent) {}

void InteractiveToolH5WebEnginePage::_report(const QString &lowered)
{
    if (lowered.contains(QLatin1String(kClosePublishAnswer)))
        emit sigHideQuizWindow();
    if (lowered.contains(QLatin1String(kSubmitEvaluation)))
        emit sigEvaluationDidSubmitted();
    if (lowered.contains(QLatin1String(kSubmitAnswer)))
        emit sigQuizDidSubmitted(lowered.contains(QLatin1String(kSubmitAnswerBefore)) ? 1 : 0);
    if (lowered.contains(QLatin1String(kNoSubmitAnswer)))
        emit sigQuizDidSubmitted(2);
}

// Every navigation is accepted: the tool's page may go where its links lead, inside this window. Only the reports
// make the client act, and those through the gate: the tool page's own main frame, started by that page.
bool InteractiveToolH5WebEnginePage::acceptNavigationRequest(const QUrl &url, NavigationType type, bool isMainFrame)
{
    static const char *const kName = "InteractiveToolH5WebEnginePage::acceptNavigationRequest";
    const QString lowered = url.toString().toLower();
    logMessage("UI", 2, "%s requestUrl: %s", kName, KyWebGuard::maskedUrl(lowered).toUtf8().constData());
    if (KyNavigationGate::isStopAddress(url))
        return !refusesNavigation(url, type, isMainFrame);
    const bool report =
        lowered.contains(QLatin1String(kClosePublishAnswer)) || lowered.contains(QLatin1String(kSubmitEvaluation)) ||
        lowered.contains(QLatin1String(kSubmitAnswer)) || lowered.contains(QLatin1String(kNoSubmitAnswer));
    if (report)
        return claimAction(url, type, isMainFrame, false, kName, [this, lowered] { _report(lowered); });
    return true;
}

#include "moc_interactivetoolh5webenginepage.cpp"
