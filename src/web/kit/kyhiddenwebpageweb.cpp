// A page without a window: a hidden browser view whose "qtBridge" is the caller's object.
#include "kyhiddenwebpageweb.h"

#include "kyhiddenwebpage.h"
#include "kywebenginepage.h"
#include "kywebenginestartup.h"

#include <QCoreApplication>
#include <QPointer>
#include <QWebChannel>
#include <QWebEnginePage>
#include <QWebEngineView>

namespace {
QList<QPointer<QWebEngineView>> &views()
{
    static QList<QPointer<QWebEngineView>> all;
    return all;
}

// The browser goes with the application object; a page still alive then is torn down with it, so the views go
// first.
void deleteViews()
{
    for (const QPointer<QWebEngineView> &view : views())
        delete view.data();
    views().clear();
}

class HiddenWebPage : public KyHiddenWebPage
{
public:
    explicit HiddenWebPage(QObject *bridge)
    {
        KyWebEngineStartup::ensureStarted();
        m_view = new QWebEngineView;
        auto *channel = new QWebChannel(m_view);
        // The page refuses local files and data: documents as main frame; its other navigations are its own.
        m_page = new KyWebEnginePage(m_view);
        channel->registerObject(QStringLiteral("qtBridge"), bridge);
        m_view->setPage(m_page);
        m_page->setWebChannel(channel);
        if (views().isEmpty())
            qAddPostRoutine(&deleteViews);
        views().append(m_view);
    }

    ~HiddenWebPage() override { delete m_view.data(); }

    void load(const QUrl &url) override
    {
        if (m_page)
            m_page->load(url);
    }

    QUrl url() const override { return m_page ? m_page->url() : QUrl(); }

    void runJavaScript(const QString &script, std::function<void(const QVariant &)> done) override
    {
        if (m_page)
            m_page->runJavaScript(script, [done = std::move(done)](const QVariant &result) { done(result); });
    }

private:
    QPointer<QWebEngineView> m_view;
    QPointer<QWebEnginePage> m_page;
};
} // namespace

void KyHiddenWebPageWeb::registerMaker()
{
    KyHiddenWebPage::setMaker([](QObject *bridge) -> KyHiddenWebPage * { return new HiddenWebPage(bridge); });
}
