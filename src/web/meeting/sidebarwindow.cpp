/*
 * Fills the live side panel with one web view and answers the questions about its downloaded
 * bundle: the module type, the entry and any extra query. An address given to loadUrl() goes
 * straight to the view.
 */
#include "sidebarwindow.h"

#include "kywebenginepage.h"
#include "kywebview.h"
#include "kywebviewdatahandlerimpl.h"
#include "logmessage.h"

#include <QGridLayout>
#include <QUrl>

namespace {
constexpr char kEntryKey[] = "liveManage";
} // namespace

SideBarWindow::SideBarWindow(QWidget *parent) : KyLiveSideBar(parent)
{
    setStyleSheet(QStringLiteral("background-color: rgb(36, 41, 54);"));
    auto *layout = new QGridLayout(this);
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);
    _webView = new KyWebView(this, this);
    _webView->setViewDataHandler(new KyWebViewDataHandlerImpl(this));
    _webView->setPage(new KyWebEnginePage(_webView));
    layout->addWidget(_webView, 0, 0);
    // A failed load leaves only a log line; the panel itself stays as it is.
    connect(_webView, &KyWebView::sigLoadFinished, this, [](bool ok) {
        if (!ok)
            logMessage("UI", 2, "SideBarWindow loadUrl failed %d", 0);
    });
}

void SideBarWindow::loadUrl(const QString &url)
{
    _webView->load(QUrl(url));
}

PyxaSDK::KyDynUpsModuleType SideBarWindow::moduleType()
{
    return static_cast<PyxaSDK::KyDynUpsModuleType>(kModuleType);
}

QString SideBarWindow::entry(const QMap<QString, QVariant> &entryMap)
{
    // A map without the key yields an invalid variant, which reads as an empty string, so a bundle
    // lacking this entry is no error here.
    return entryMap.value(QLatin1String(kEntryKey)).toString();
}

QString SideBarWindow::extraQuery()
{
    return QString();
}

#include "moc_sidebarwindow.cpp"
