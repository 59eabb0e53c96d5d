/*
 * Hands each request's address to the parent view and then aborts the request, so no content is
 * served; without a KyWebView parent it only aborts.
 */
#include "kyweburlschemehandler.h"

#include "kywebview.h"

#include <QWebEngineUrlRequestJob>

KyWebUrlSchemeHandler::KyWebUrlSchemeHandler(QObject *parent) : QWebEngineUrlSchemeHandler(parent) {}

KyWebView *KyWebUrlSchemeHandler::webView() const
{
    return qobject_cast<KyWebView *>(parent());
}

void KyWebUrlSchemeHandler::requestStarted(QWebEngineUrlRequestJob *job)
{
    if (KyWebView *view = webView())
        view->handleUrl(job->requestUrl());
    job->fail(QWebEngineUrlRequestJob::RequestAborted);
}

#include "moc_kyweburlschemehandler.cpp"
