#include "kybundlewebwidget.h"

#include "kywebmodule.h"
#include "kywebview.h"
#include "kywebviewdatahandlerimpl.h"

#include <QVBoxLayout>

KyBundleWebWidget::KyBundleWebWidget(int moduleType, const QString &entryKey, QWidget *parent)
    : QWidget(parent), m_moduleType(moduleType), m_entryKey(entryKey)
{
    KyWebModule::ensureLoaded();
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_webView = new KyWebView(this, this);
    m_webView->setViewDataHandler(new KyWebViewDataHandlerImpl(this));
    layout->addWidget(m_webView);
}

void KyBundleWebWidget::load(const QUrl &url)
{
    m_webView->load(url);
}

KyWebView *KyBundleWebWidget::webView() const
{
    return m_webView;
}

PyxaSDK::KyDynUpsModuleType KyBundleWebWidget::moduleType()
{
    return static_cast<PyxaSDK::KyDynUpsModuleType>(m_moduleType);
}

QString KyBundleWebWidget::entry(const QMap<QString, QVariant> &entryMap)
{
    return entryMap.value(m_entryKey).toString();
}

QString KyBundleWebWidget::extraQuery()
{
    return QString();
}
