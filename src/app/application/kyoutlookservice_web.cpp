// The add-in's page: a hidden browser view with the service as its "qtBridge". Compiled with the browser's classes.
#include "kyoutlookservice.h"

#include "kywebenginestartup.h"

#include <QCoreApplication>
#include <QPointer>
#include <QWebChannel>
#include <QWebEnginePage>
#include <QWebEngineView>

namespace {
QPointer<QWebEngineView> g_view;

// The browser goes with the application object; a page still alive then is torn down with it, so the view goes
// first.
void deleteView()
{
    delete g_view.data();
}
} // namespace

QWebEnginePage *KyOutLookService::_page()
{
    // Made on the first load: the browser starts with the page, well after the first window.
    if (!m_page) {
        KyWebEngineStartup::ensureStarted();
        m_channel = new QWebChannel(this);
        m_channel->registerObject(QStringLiteral("qtBridge"), this);
        m_view = new QWebEngineView;
        m_page = new QWebEnginePage(m_view);
        m_view->setPage(m_page);
        m_page->setWebChannel(m_channel);
        g_view = m_view;
        qAddPostRoutine(&deleteView);
    }
    return m_page;
}

void KyOutLookService::_loadPage(const QUrl &url)
{
    _page()->load(url);
}

void KyOutLookService::_runPageScript(const QString &script, std::function<void(const QVariant &)> done)
{
    _page()->runJavaScript(script, [done = std::move(done)](const QVariant &result) { done(result); });
}
