#pragma once

#include <QWebEnginePage>

class KyWebView;

// The page of a KyWebView: asks its view for a decision on every navigation (KyWebView::handleUrl), logs the
// page's console, and refuses TLS certificate errors. Page classes of other subsystems derive from it, keep the
// certificate and console behaviour and replace the navigation filter with their own.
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

    // Whether the navigation is one no page may make: a data:, javascript: or blob: main frame, or a local file as
    // main frame that its view does not allow (KyWebView::isAllowedLocalPage; without such a view, any local file
    // but one the client loads itself, a typed navigation). Logged.
    bool refusesNavigation(const QUrl &url, NavigationType type, bool isMainFrame) const;
    // data:, javascript: and blob: addresses: documents made by a page, never a page of the service.
    static bool isPageMadeDocument(const QUrl &url);

protected:
    void javaScriptConsoleMessage(JavaScriptConsoleMessageLevel level, const QString &message, int lineNumber,
                                  const QString &sourceID) override;
    bool certificateError(const QWebEngineCertificateError &error) override;
    bool acceptNavigationRequest(const QUrl &url, NavigationType type, bool isMainFrame) override;

private:
    bool m_accepted = true;
};
