// The add-in's page: a hidden browser view whose "qtBridge" forwards the page's one call to the service. Compiled
// with the browser's classes.
#include "kyoutlookservice.h"

#include "kyoutlookbridge.h"
#include "kywebenginepage.h"
#include "kywebenginestartup.h"

#include <QCoreApplication>
#include <QPointer>
#include <QWebChannel>
#include <QWebEnginePage>
#include <QWebEngineView>

namespace {
QPointer<QWebEngineView> g_view;

// The add-in page as loaded: its origin, or the same local file.
bool isAddInPage(const QUrl &a, const QUrl &b)
{
    if (a.isLocalFile() || b.isLocalFile())
        return a.isLocalFile() && b.isLocalFile() && a.toLocalFile() == b.toLocalFile();
    const QString scheme = a.scheme().toLower();
    if (scheme != QLatin1String("http") && scheme != QLatin1String("https"))
        return false;
    const int defaultPort = scheme == QLatin1String("https") ? 443 : 80;
    return scheme == b.scheme().toLower() && !a.host().isEmpty() &&
           a.host().compare(b.host(), Qt::CaseInsensitive) == 0 && a.port(defaultPort) == b.port(defaultPort);
}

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
        m_view = new QWebEngineView;
        // The page refuses local files and data: documents as main frame; its other navigations are its own.
        m_page = new KyWebEnginePage(m_view);
        const QPointer<QWebEnginePage> page(m_page);
        m_channel->registerObject(QStringLiteral("qtBridge"), new KyOutLookBridge(this, [this, page] {
                                      return page && isAddInPage(page->url(), m_loadedUrl);
                                  }));
        m_view->setPage(m_page);
        m_page->setWebChannel(m_channel);
        g_view = m_view;
        qAddPostRoutine(&deleteView);
    }
    return m_page;
}

void KyOutLookService::_loadPage(const QUrl &url)
{
    m_loadedUrl = url;
    _page()->load(url);
}

void KyOutLookService::_runPageScript(const QString &script, std::function<void(const QVariant &)> done)
{
    _page()->runJavaScript(script, [done = std::move(done)](const QVariant &result) { done(result); });
}
