#pragma once

#include "kycloudconfiginterface.h"
#include "kyfolderpage.h"
#include "kywebviewdynupsmodule.h"

#include <QString>

class KyWebView;
class QGridLayout;

// The home window's cloud folder page: the service's H5 folder page (the user's folder and the shared folders) in a
// web view whose addresses open from the locally downloaded H5 bundle of module type 8 when there is one, at the
// entry "myFolder". It never loads on its own: the home window calls openFolder when the user switches to it.
//
// It also runs the callbacks that H5 pages address to the folder page ("vantor://noticeparent", through the H5
// manager) and opens the file addresses pages hand over in fileView, a browser window of its own. GUI thread.
class FolderPage : public KyFolderPage, public KyWebViewDynUpsModule, public KyCloudConfigInterface
{
    Q_OBJECT

public:
    FolderPage(const QString &url, QWidget *parent = nullptr);
    ~FolderPage() override;

    // Builds the folder address afresh from the server configuration and loads it; sortByCleanTime asks the page
    // for the recordings that are soonest cleaned up first.
    void openFolder(bool sortByCleanTime) override;
    // Loads an http or https address of a service host into fileView as a page's request (KyWebView::loadRequested:
    // the page gets no bridge) and shows it; other addresses are refused and logged.
    void openUrl(const QString &url) override;

    KyWebView *webView() const { return m_webView; }
    KyWebView *fileView() const { return m_fileView; }
    QString pageUrl() const override { return m_pageUrl; }

    PyxaSDK::KyDynUpsModuleType moduleType() override;
    QString entry(const QMap<QString, QVariant> &entryMap) override;
    QString extraQuery() override;
    void onCloudConfigChanged(QMap<QString, QString> changes) override;

public slots:
    // A page of any view asked the folder page to run a callback. Only notices for the folder page whose callback
    // is a function name (a dotted identifier, optionally with "()") run, as a call of that function.
    void onNoticeParentCallback(QString url, QString callback, QString fromPage);

protected:
    void changeEvent(QEvent *event) override;

private:
    void onLoadFinished(bool ok);

    QGridLayout *m_grid = nullptr;
    QString m_pageUrl;
    KyWebView *m_webView = nullptr;
    KyWebView *m_fileView = nullptr;
};
