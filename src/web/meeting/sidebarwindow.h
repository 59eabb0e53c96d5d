#pragma once

#include "kylivesidebar.h"
#include "kywebviewdynupsmodule.h"

class KyWebView;
class QUrl;

// The meeting window's side panel in live mode (KyLiveSideBar): the live-management page in one web view filling the
// panel. Its addresses open from the locally downloaded H5 bundle of the live module (type 6) at the entry
// "liveManage" when there is one.
class SideBarWindow : public KyLiveSideBar, public KyWebViewDynUpsModule
{
    Q_OBJECT

public:
    static constexpr int kModuleType = 6;

    explicit SideBarWindow(QWidget *parent = nullptr);

    void loadUrl(const QString &url) override;
    KyWebView *webView() const { return _webView; }

    // KyWebViewDynUpsModule
    PyxaSDK::KyDynUpsModuleType moduleType() override;
    QString entry(const QMap<QString, QVariant> &entryMap) override;
    QString extraQuery() override;

private:
    KyWebView *_webView = nullptr;
};
