/*
 * Stands between a page's script and its KyWebView. A call from the page enters a slot here,
 * _viewFor decides at that moment whether the page on show may be served, and only then does the
 * view do the work. Answers travel the other way as signals, relayed one to one from the view. A
 * refused call has no effect, and a refused getter returns an empty string.
 */
#include "kywebbridge.h"

#include "kywebguard.h"
#include "kywebview.h"
#include "logmessage.h"

#include <QWebEnginePage>

KyWebBridge::KyWebBridge(KyWebView *view) : QObject(view), m_view(view)
{
    // These relays do not ask _viewFor. A page hears them through the web channel, which the view
    // takes off a page that may not use the bridge.
    connect(view, &KyWebView::callScheme, this, &KyWebBridge::callScheme);
    connect(view, &KyWebView::sigLoadFinished, this, &KyWebBridge::sigLoadFinished);
    connect(view, &KyWebView::sigLoadStarted, this, &KyWebBridge::sigLoadStarted);
    connect(view, &KyWebView::sigLoadFailedRefresh, this, &KyWebBridge::sigLoadFailedRefresh);
    connect(view, &KyWebView::sigOnMessage, this, &KyWebBridge::sigOnMessage);
    connect(view, &KyWebView::sigCloseWindow, this, &KyWebBridge::sigCloseWindow);
    connect(view, &KyWebView::sigSetMeetingWebviewMinSize, this, &KyWebBridge::sigSetMeetingWebviewMinSize);
    connect(view, &KyWebView::sigScheduleMeetingFinished, this, &KyWebBridge::sigScheduleMeetingFinished);
}

QString KyWebBridge::pageLogText(const QString &text)
{
    QString line;
    // The cut comes before the escaping, so the result can be longer than kMaxPageLogChars.
    const QString cut = text.left(kMaxPageLogChars);
    line.reserve(cut.size() + 16);
    for (const QChar c : cut) {
        const ushort u = c.unicode();
        // Doubled so that a backslash followed by n in the page's text stays distinct from an
        // escaped line feed.
        if (c == QLatin1Char('\\')) {
            line += QLatin1String("\\\\");
        } else if (u == '\n') {
            line += QLatin1String("\\n");
        } else if (u == '\r') {
            line += QLatin1String("\\r");
        } else if (u == '\t') {
            line += QLatin1String("\\t");
        } else if (u < 0x20 || u == 0x7f || (u >= 0x80 && u < 0xa0) || u == 0x2028 || u == 0x2029 || u == 0x85) {
            // Line and paragraph separators and the other control characters of either plane.
            line += QStringLiteral("\\u%1").arg(u, 4, 16, QLatin1Char('0'));
        } else {
            line += c;
        }
    }
    // A text of 2500 characters ends as its first 2000, escaped, and then "...(2500 characters)".
    if (text.size() > kMaxPageLogChars)
        line += QStringLiteral("...(%1 characters)").arg(text.size());
    return line;
}

KyWebView *KyWebBridge::_viewFor(const char *method) const
{
    if (!m_view)
        return nullptr;
    // Asked on each call and not remembered, because the page can navigate while this object lives
    // on.
    if (!m_view->servesBridge()) {
        const QUrl page = m_view->page() ? m_view->page()->url() : QUrl();
        logMessage("UI", 2, "%s refused for url = %s", method,
                   KyWebGuard::maskedUrl(page.toString()).toUtf8().constData());
        return nullptr;
    }
    return m_view;
}

QString KyWebBridge::getApiGatewayParams()
{
    // The view checks the page once more before it answers, so a page served here can still get an
    // empty string.
    KyWebView *view = _viewFor("KyWebView::getApiGatewayParams");
    return view ? view->getApiGatewayParams() : QString();
}

void KyWebBridge::setCacheData(QString key, QString value)
{
    if (KyWebView *view = _viewFor("KyWebView::setCacheData"))
        view->setCacheData(key, value);
}

QString KyWebBridge::getCacheData(QString key)
{
    KyWebView *view = _viewFor("KyWebView::getCacheData");
    return view ? view->getCacheData(key) : QString();
}

void KyWebBridge::setMeetingWebviewMinSize(float minWidth, float minHeight)
{
    if (KyWebView *view = _viewFor("KyWebView::setMeetingWebviewMinSize"))
        view->setMeetingWebviewMinSize(minWidth, minHeight);
}

void KyWebBridge::closeWindow()
{
    // The view answers with sigCloseWindow, which comes back through the constructor's relay, so
    // the page hears it too.
    if (KyWebView *view = _viewFor("KyWebView::closeWindow"))
        view->closeWindow();
}

void KyWebBridge::noticeCenter(QString msg)
{
    if (KyWebView *view = _viewFor("KyWebView::noticeCenter"))
        view->noticeCenter(msg);
}

void KyWebBridge::PrintLog(QString msg)
{
    if (KyWebView *view = _viewFor("KyWebView::PrintLog"))
        view->PrintLog(msg);
}

void KyWebBridge::redirectMmsPage(QString pageName, QString addParams)
{
    if (KyWebView *view = _viewFor("KyWebView::redirectMmsPage"))
        view->redirectMmsPage(pageName, addParams);
}

void KyWebBridge::onScheduleMeetingFinished()
{
    if (KyWebView *view = _viewFor("KyWebView::onScheduleMeetingFinished"))
        view->onScheduleMeetingFinished();
}

#include "moc_kywebbridge.cpp"
