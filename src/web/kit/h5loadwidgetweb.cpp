// The H5 window's browser part: its web view and, when the login subsystem registered one, the single-sign-on page.
#include "h5loadwidgetweb.h"

#include "h5loadwidget.h"
#include "kywebenginepage.h"
#include "kywebview.h"
#include "kywebviewdatahandlerimpl.h"
#include "ssologinwebpage.h"

#include <QGridLayout>

namespace {
class H5LoadWidgetWebPart : public H5LoadWidget::WebPart
{
public:
    H5LoadWidgetWebPart(H5LoadWidget *window, QGridLayout *layout)
    {
        m_view = new KyWebView(nullptr, nullptr);
        m_view->setViewDataHandler(new KyWebViewDataHandlerImpl(window));
        QObject::connect(m_view, &KyWebView::sigScheduleMeetingFinished, window,
                         &H5LoadWidget::onScheduleMeetingFinished);
        m_page = new SSOLoginWebPage(window);
        m_view->setPage(m_page);
        layout->addWidget(m_view);
    }

    // The view first: the page it shows must outlive it.
    ~H5LoadWidgetWebPart() override
    {
        delete m_view;
        delete m_page;
    }

    KyWebView *view() const override { return m_view; }
    void load(const QUrl &url) override { m_view->load(url); }

private:
    KyWebView *m_view = nullptr;
    KyWebEnginePage *m_page = nullptr;
};
} // namespace

void H5LoadWidgetWeb::registerMaker()
{
    H5LoadWidget::setWebPartMaker(
        [](H5LoadWidget *window, QGridLayout *layout) { return new H5LoadWidgetWebPart(window, layout); });
}
