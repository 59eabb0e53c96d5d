#include "kywebenginepage.h"

#include "h5manager.h"
#include "kyclientschemes.h"
#include "kyschemegate.h"
#include "kywebbridge.h"
#include "kywebenginestartup.h"
#include "kywebguard.h"
#include "kywebview.h"
#include "logmessage.h"

#include <QPointer>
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
    KySchemeGate::watchUserInput();
    m_gate = new KyNavigationGate(this);
    setUrlRequestInterceptor(m_gate);
    connect(this, &QWebEnginePage::urlChanged, this, &KyWebEnginePage::_onUrlChanged);
    connect(this, &QWebEnginePage::loadFinished, this, &KyWebEnginePage::_onLoadFinished);
}

void KyWebEnginePage::_onUrlChanged(const QUrl &url)
{
    // The address under way is shown now (a page's own history change names its own origin and leaves it).
    if (!m_underWay.isEmpty() && KySchemeGate::originOf(url) == KySchemeGate::originOf(m_underWay))
        m_underWay.clear();
}

void KyWebEnginePage::_onLoadFinished()
{
    // A navigation that ended without showing its address (a download, an empty answer) is no longer under way.
    if (!m_underWay.isEmpty() && KySchemeGate::originOf(QWebEnginePage::url()) != KySchemeGate::originOf(m_underWay))
        m_underWay.clear();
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
    // Any page or frame writes here: one escaped line, marked with the page's origin, never a line of its own.
    logMessage("UI", 2, "WebLog level: %d origin: %s message: %s", static_cast<int>(level),
               consoleOrigin(url()).toUtf8().constData(), consoleText(message).toUtf8().constData());
    Q_UNUSED(lineNumber)
    Q_UNUSED(sourceID)
}

QString KyWebEnginePage::consoleOrigin(const QUrl &page)
{
    return KySchemeGate::originOf(page).left(kMaxOriginChars);
}

QString KyWebEnginePage::consoleText(const QString &message)
{
    // The browser's own messages quote addresses, secrets included.
    return KyWebBridge::pageLogText(KyWebGuard::maskedUrl(message));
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

KyWebView *KyWebEnginePage::shownBy() const
{
    return webView() ? webView() : qobject_cast<KyWebView *>(QWebEnginePage::view());
}

bool KyWebEnginePage::mayAct(const QUrl &url, NavigationType type, bool isMainFrame, bool needsClick,
                             const char *caller) const
{
    const KyWebView *view = shownBy();
    KySchemeGate::Navigation navigation;
    navigation.mainFrame = isMainFrame;
    navigation.typed = type == NavigationTypeTyped;
    navigation.linkClicked = type == NavigationTypeLinkClicked;
    navigation.clientLoadedPage = view && view->isClientLoadedPage(QWebEnginePage::url());
    navigation.redirectOfAnotherOrigin =
        type == NavigationTypeRedirect && !m_underWay.isEmpty() && view && !view->isClientLoadedPage(m_underWay);
    const char *reason =
        KySchemeGate::refusalReason(navigation, needsClick, [view] { return KySchemeGate::takeUserGesture(view); });
    if (reason)
        KySchemeGate::logRefusal(caller, url, reason);
    return !reason;
}

bool KyWebEnginePage::_passesClientScheme(const QUrl &url, NavigationType type, bool isMainFrame) const
{
    static const char *const kName = "KyWebEnginePage::acceptNavigationRequest";
    if (!mayAct(url, type, isMainFrame, KySchemeGate::need(url) == KySchemeGate::Need::PersonsClick, kName))
        return false;
    m_gate->claim(url, type == NavigationTypeTyped, type == NavigationTypeRedirect,
                  KyNavigationGate::Kind::SchemeHandler, {}, kName);
    return true;
}

bool KyWebEnginePage::claimAction(const QUrl &url, NavigationType type, bool isMainFrame, bool needsClick,
                                  const char *caller, std::function<void()> action, KyNavigationGate::Kind kind)
{
    if (!mayAct(url, type, isMainFrame, needsClick, caller))
        return false;
    m_gate->claim(url, type == NavigationTypeTyped, type == NavigationTypeRedirect, kind, std::move(action), caller);
    return true;
}

bool KyWebEnginePage::refusesNavigation(const QUrl &url, NavigationType type, bool isMainFrame) const
{
    // A message the gate stopped on its way: the page stays where it is, and the refusal was logged already.
    if (KyNavigationGate::isStopAddress(url))
        return true;
    if (KyClientSchemes::isClientScheme(url.scheme()))
        return !_passesClientScheme(url, type, isMainFrame);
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
    } else {
        // Where the main frame goes next; a server's redirect on the way moves it on.
        m_underWay = url;
    }
    return refused;
}

bool KyWebEnginePage::acceptNavigationRequest(const QUrl &url, NavigationType type, bool isMainFrame)
{
    static const char *const kName = "KyWebEnginePage::acceptNavigationRequest";
    KyWebView *view = webView();
    // An address the view intercepts is a message to the view's owner: it reaches the owner only from the main frame
    // of a page the client loaded, once the request shows that page started it. An address of the client's schemes
    // that the view does not intercept goes on to the scheme handler, under the same rule.
    const bool clientScheme = KyClientSchemes::isClientScheme(url.scheme());
    const bool intercepted = view && !view->interceptingString(url).isNull();
    if (clientScheme && (KyNavigationGate::isStopAddress(url) || !intercepted))
        return !refusesNavigation(url, type, isMainFrame);
    if (intercepted) {
        QPointer<KyWebView> owner(view);
        const bool needsClick = clientScheme && KySchemeGate::need(url) == KySchemeGate::Need::PersonsClick;
        if (!claimAction(url, type, isMainFrame, needsClick, kName, [owner, url] {
                if (owner)
                    owner->handleUrl(url);
            }))
            return false;
        // The view intercepted it: the load that ends, stopped, is no failure of the page.
        m_accepted = false;
        logMessage("UI", 2, "%s intercepted request, url = %s", kName,
                   KyWebGuard::maskedUrl(url.toString()).toUtf8().constData());
        return true;
    }
    const int rc = view ? view->handleUrl(url) : -1;
    if (refusesNavigation(url, type, isMainFrame))
        return false;
    if (rc < 0)
        return QWebEnginePage::acceptNavigationRequest(url, type, isMainFrame);
    m_accepted = true;
    return true;
}

#include "moc_kywebenginepage.cpp"
