/*
 * Creates the dialog's web view, fills its host widget without margins and closes the dialog when
 * the page asks.
 */
#include "invitelink.h"

#include "kywebview.h"
#include "ui_invitelink.h"

#include <QHBoxLayout>

void InviteLink::_makeWebView()
{
    m_webView = new KyWebView(this, nullptr);
    auto *h5Layout = new QHBoxLayout(m_ui->widget_H5);
    h5Layout->setContentsMargins(0, 0, 0, 0);
    h5Layout->addWidget(m_webView);
    connect(m_webView, &KyWebView::sigCloseWindow, this, &QWidget::close);
}
