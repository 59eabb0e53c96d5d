#pragma once

#include <QWebEngineUrlSchemeHandler>

class KyWebView;

// A per-view scheme handler that passes each request's address to its view's navigation decision
// (KyWebView::handleUrl), so the view's callScheme reports it. Its parent object is that view. Installed on no
// profile by the client; the process-wide handler of the client's schemes is MySchemeHandler.
class KyWebUrlSchemeHandler : public QWebEngineUrlSchemeHandler
{
    Q_OBJECT

public:
    explicit KyWebUrlSchemeHandler(QObject *parent = nullptr);

    KyWebView *webView() const;
    // The decision's result plays no part; the request is failed afterwards so that it never stays pending.
    void requestStarted(QWebEngineUrlRequestJob *job) override;
};
