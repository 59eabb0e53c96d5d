#include "kywebenginepage.h"

#include "kywebenginestartup.h"
#include "kywebguard.h"
#include "kywebview.h"
#include "logmessage.h"

#include <QWebEngineCertificateError>
#include <QWebEngineProfile>
#include <QWebEngineSettings>

#include <atomic>

namespace {
std::atomic<bool> g_acceptCertificateErrors{KY_WEB_ACCEPT_CERTIFICATE_ERRORS != 0};
} // namespace

// The base class takes the default profile, which starts the browser: the start-up work comes first.
KyWebEnginePage::KyWebEnginePage(QObject *parent) : QWebEnginePage((KyWebEngineStartup::ensureStarted(), parent))
{
    // A local page reads no other local file and no remote address with a script: a page that got onto the disk
    // (a bundle is the service's download) must not carry the user's files away. Local pages still load their own
    // scripts, styles and pictures. Every page of the client is on this profile and is one of these.
    static const bool restricted = [] {
        QWebEngineSettings *settings = QWebEngineProfile::defaultProfile()->settings();
        settings->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, false);
        settings->setAttribute(QWebEngineSettings::LocalContentCanAccessFileUrls, false);
        return true;
    }();
    Q_UNUSED(restricted)
}

bool KyWebEnginePage::isAcceptedRequest() const
{
    return m_accepted;
}

KyWebView *KyWebEnginePage::webView() const
{
    return qobject_cast<KyWebView *>(parent());
}

void KyWebEnginePage::setAcceptCertificateErrors(bool accept)
{
    g_acceptCertificateErrors.store(accept);
}

bool KyWebEnginePage::acceptsCertificateErrors()
{
    return g_acceptCertificateErrors.load();
}

void KyWebEnginePage::javaScriptConsoleMessage(JavaScriptConsoleMessageLevel level, const QString &message,
                                               int lineNumber, const QString &sourceID)
{
    logMessage("UI", 2, "WebLog level: %d message: %s", static_cast<int>(level), message.toUtf8().constData());
    QWebEnginePage::javaScriptConsoleMessage(level, message, lineNumber, sourceID);
}

bool KyWebEnginePage::certificateError(const QWebEngineCertificateError &error)
{
    logMessage("UI", 2, "%s error = %d, url = %s", "KyWebEnginePage::certificateError", static_cast<int>(error.error()),
               KyWebGuard::maskedUrl(error.url().toString()).toUtf8().constData());
    // Pages hold the bridge and the gateway parameters: a connection that cannot be verified is not continued.
    return acceptsCertificateErrors();
}

bool KyWebEnginePage::isPageMadeDocument(const QUrl &url)
{
    const QString scheme = url.scheme().toLower();
    return scheme == QLatin1String("data") || scheme == QLatin1String("javascript") || scheme == QLatin1String("blob");
}

bool KyWebEnginePage::refusesNavigation(const QUrl &url, NavigationType type, bool isMainFrame) const
{
    if (!isMainFrame)
        return false;
    bool refused = isPageMadeDocument(url);
    if (!refused && url.isLocalFile()) {
        // Local files are the service's downloaded bundles; a page that reached any other file could read it.
        // The view that shows the page decides, also for a page that is not its child (the sign-on page).
        const KyWebView *view = webView() ? webView() : qobject_cast<const KyWebView *>(QWebEnginePage::view());
        refused = view ? !view->isAllowedLocalPage(url.toLocalFile()) : type != NavigationTypeTyped;
    }
    if (refused) {
        logMessage("UI", 2, "%s refused main frame url = %s", "KyWebEnginePage::refusesNavigation",
                   KyWebGuard::maskedUrl(url.toString().left(512)).toUtf8().constData());
    }
    return refused;
}

bool KyWebEnginePage::acceptNavigationRequest(const QUrl &url, NavigationType type, bool isMainFrame)
{
    KyWebView *view = webView();
    const int rc = view ? view->handleUrl(url) : -1;
    // An address the view intercepts is a message to the client, not a place (a bundle page's relative command
    // address is a local file that does not exist): it is refused either way, after its receivers ran.
    if (rc != 0 && refusesNavigation(url, type, isMainFrame))
        return false;
    if (rc < 0)
        return QWebEnginePage::acceptNavigationRequest(url, type, isMainFrame);
    m_accepted = rc > 0;
    if (rc == 0) {
        logMessage("UI", 2, "%s intercepted request, url = %s", "KyWebEnginePage::acceptNavigationRequest",
                   KyWebGuard::maskedUrl(url.toString()).toUtf8().constData());
    }
    return rc > 0;
}
