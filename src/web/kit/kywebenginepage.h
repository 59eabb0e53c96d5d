#pragma once

#include "kynavigationgate.h"

#include <QWebEnginePage>

#include <functional>

class KyWebView;

// The page of a KyWebView: asks its view for a decision on every navigation (KyWebView::handleUrl), logs the
// page's console (one escaped line per message, with the page's origin), and refuses TLS certificate errors. Page
// classes of other subsystems derive from it, keep the certificate and console behaviour and replace the navigation
// filter with their own.
//
// Its parent object is the KyWebView that shows it; a page with another parent makes no decision of its own and
// accepts what QWebEnginePage accepts. Whatever the filter, no page's main frame becomes a data:, javascript: or
// blob: document or a local file its view did not load or does not hold in its bundle folders (refusesNavigation,
// which every page class asks before it accepts).
class KyWebEnginePage : public QWebEnginePage
{
    Q_OBJECT

public:
    explicit KyWebEnginePage(QObject *parent = nullptr);

    // Whether the last navigation the view decided on was accepted; true until the first refusal.
    bool isAcceptedRequest() const;
    KyWebView *webView() const;

    // Certificate errors are refused unless this switch is on: a private deployment with its own certificates may
    // turn it on. Its start value is the build setting KY_WEB_ACCEPT_CERTIFICATE_ERRORS (off). Process-wide.
    static void setAcceptCertificateErrors(bool accept);
    static bool acceptsCertificateErrors();

    // Whether the navigation is one no page may make: a data:, javascript: or blob: main frame, a local file as
    // main frame that its view does not allow (KyWebView::isAllowedLocalPage; without such a view, any local file
    // but one the client loads itself, a typed navigation), or an address of the client's schemes that may not act
    // (mayAct, with the click its action needs, KySchemeGate::need), and the gate's stop address (silently). Logged.
    // An address of the client's schemes it lets through is claimed for the scheme handler, which may act once the
    // request shows the page itself started it (KyNavigationGate); a main-frame address it lets through is taken as
    // where the page goes next (mayAct judges a server's redirect by it). Ask once per navigation, as the last word
    // of a filter that accepts what it lets through.
    bool refusesNavigation(const QUrl &url, NavigationType type, bool isMainFrame) const;
    // Whether a navigation may make the client act: the client's own load (a typed navigation), or the main frame
    // of a page the client loaded into its view (KyWebView::isClientLoadedPage); a server's redirect only when that
    // server's address is such a page too. With `needsClick`, only a link the person clicked in the view (the click
    // is spent). A refusal is logged once with `caller`, the address masked.
    bool mayAct(const QUrl &url, NavigationType type, bool isMainFrame, bool needsClick, const char *caller) const;
    // The one way a filter makes the client act on a page's navigation: when mayAct allows it, the action is claimed
    // and runs once the request shows that the shown page's own origin started it (KyNavigationGate); the filter then
    // returns true so that the request is made. False, logged, when mayAct refuses. A Message ends where the page is;
    // a Passage goes on to its address; an address of the client's schemes (SchemeHandler) goes on to the scheme
    // handler, which may act on it too.
    bool claimAction(const QUrl &url, NavigationType type, bool isMainFrame, bool needsClick, const char *caller,
                     std::function<void()> action, KyNavigationGate::Kind kind = KyNavigationGate::Kind::Message);
    KyNavigationGate *navigationGate() const { return m_gate; }
    // The view that shows the page: its parent, or the view it was given to (a page without parent).
    KyWebView *shownBy() const;
    // The origin a console line names, and the message as the line holds it: secrets masked, one escaped line.
    static QString consoleOrigin(const QUrl &page);
    static QString consoleText(const QString &message);
    static constexpr int kMaxOriginChars = 256;
    // data:, javascript: and blob: addresses: documents made by a page, never a page of the service.
    static bool isPageMadeDocument(const QUrl &url);

protected:
    void javaScriptConsoleMessage(JavaScriptConsoleMessageLevel level, const QString &message, int lineNumber,
                                  const QString &sourceID) override;
    bool certificateError(const QWebEngineCertificateError &error) override;
    bool acceptNavigationRequest(const QUrl &url, NavigationType type, bool isMainFrame) override;

private:
    bool _passesClientScheme(const QUrl &url, NavigationType type, bool isMainFrame) const;
    void _onUrlChanged(const QUrl &url);
    void _onLoadFinished();

    KyNavigationGate *m_gate = nullptr;
    bool m_accepted = true;
    // The main frame's navigation away from the shown page: the address let through last (each server redirect on
    // the way moves it on), until that address is shown or the load ends elsewhere. A server's redirect answers for
    // the server that sent it, not for the page still shown.
    mutable QUrl m_underWay;
};
