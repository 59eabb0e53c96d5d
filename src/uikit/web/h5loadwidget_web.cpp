// The H5 window's web view, made on first use. Compiled with the browser's classes.
#include "h5loadwidget.h"

#include "kywebenginepage.h"
#include "kywebview.h"
#include "kywebviewdatahandlerimpl.h"
#include "ui_h5loadwidget.h"

namespace {
H5LoadWidget::PageFactory &pageFactory()
{
    static H5LoadWidget::PageFactory registered;
    return registered;
}
} // namespace

void H5LoadWidget::setSingleSignOnPageFactory(PageFactory factory)
{
    pageFactory() = std::move(factory);
}

KyWebView *H5LoadWidget::_ensureWebView()
{
    if (m_webView)
        return m_webView;
    m_webView = new KyWebView(nullptr, nullptr);
    m_webView->setViewDataHandler(new KyWebViewDataHandlerImpl(this));
    connect(m_webView, &KyWebView::sigScheduleMeetingFinished, this, &H5LoadWidget::onScheduleMeetingFinished);
    if (pageFactory()) {
        m_page = pageFactory()(this);
        if (m_page)
            m_webView->setPage(m_page);
    }
    ui->gridLayout_2->addWidget(m_webView);
    // The popup's close button lies over the page's corner: the view, made later, would cover it and take its
    // clicks.
    if (m_popupClose)
        m_popupClose->raise();
    return m_webView;
}
