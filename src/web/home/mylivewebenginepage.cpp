#include "mylivewebenginepage.h"

#include <QUrl>

namespace {
// Links that leave the page for the client, tested in this order.
const char *const kHandOverLinks[] = {"/live/liveVideo/pcclient/manage", "vantor://call?", "vantor://hostmeeting?",
                                      "vantor://calluserroom?"};
constexpr char kLogPing[] = "vantor://log?tag=nop";
constexpr char kLivePath[] = "/live/liveVideo/";
const char *const kInvitationCodeFiles[] = {"/tempinvicationcodes", "/liveinvitationcodes"};
} // namespace

MyLiveWebEnginePage::MyLiveWebEnginePage(QObject *parent) : KyWebEnginePage(parent) {}

void MyLiveWebEnginePage::javaScriptConsoleMessage(JavaScriptConsoleMessageLevel, const QString &, int, const QString &)
{}

bool MyLiveWebEnginePage::acceptNavigationRequest(const QUrl &url, NavigationType type, bool isMainFrame)
{
    static const char *const kName = "MyLiveWebEnginePage::acceptNavigationRequest";
    const QString text = url.toString();
    for (const char *link : kHandOverLinks) {
        if (text.contains(QLatin1String(link))) {
            // Each of these joins, calls, hosts or opens a window: only a link the person clicked in this page, and
            // only when this page itself made the navigation.
            const QString handedOver = QUrl::fromPercentEncoding(text.toUtf8());
            return claimAction(url, type, isMainFrame, true, kName,
                               [this, handedOver] { emit sigOpenMyLiveH5Window(handedOver); });
        }
    }
    if (text.contains(QLatin1String(kLogPing)))
        return false;
    if (text.contains(QLatin1String(kLivePath))) {
        for (const char *file : kInvitationCodeFiles) {
            if (text.contains(QLatin1String(file))) {
                // A download into the user's folder: a link the person clicked on this page.
                if (!claimAction(
                        url, type, isMainFrame, true, kName, [this, text] { emit sigDownloadInvitationCodes(text); },
                        KyNavigationGate::Kind::Passage))
                    return false;
                break;
            }
        }
    }
    return !refusesNavigation(url, type, isMainFrame);
}

#include "moc_mylivewebenginepage.cpp"
