#pragma once

#include "kywebviewdynupshander.h"

#include <QPointer>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <QWebEngineView>

class KyWebBridge;
class KyWebViewDataHandler;
class KyWebViewDynUpsModule;
class KyWebViewPresenter;
class LoadingView;
class QAction;
class QMenu;
class QWebChannel;
class QWebEngineHttpRequest;
class WebLoadFailView;

// The view every H5 page of the service runs in. It publishes a KyWebBridge to the page as the bridge object
// "qtBridge" over a QWebChannel (the page sees the bridge's slots and signals, which forward to the view's slots and
// repeat its signals, and nothing of the widget itself), decides on the page's navigations
// (handleUrl, with the page's KyWebEnginePage), covers itself with a loading view while a remote page loads and with
// a failure view when a load fails, offers browser tools on a right click once web-view debugging is on, and, when it
// belongs to a page with a locally downloaded H5 bundle, loads the bundle's entry file instead of the remote address
// (through its KyWebViewPresenter, whose look-up runs off the GUI thread). GUI thread.
//
// The bridge serves only the pages the client loaded on purpose (servesBridge): the origins of the addresses given
// to load and setUrl, the local files so loaded, the view's local bundle folders and qrc:. While the view shows any
// other page the channel is taken off the page, and a call that still arrives is refused.
//
// Ownership. The channel and the first page are children of the view. The presenter, the data handler, the loading
// and failure views (children of the view's parent widget) and the developer-tools view are released by deferred
// deletion when the view goes; the presenter is detached first so that a late look-up never reaches a dead view.
// The menu has no parent and is deleted with the view. A page given to setPage stays its owner's; the module is the
// page the view belongs to and outlives the view.
class KyWebView : public QWebEngineView, public KyWebViewDynUpsHander
{
    Q_OBJECT

public:
    explicit KyWebView(QWidget *parent = nullptr, KyWebViewDynUpsModule *module = nullptr);
    ~KyWebView() override;

    // Maps the address to the module's local bundle when the view has a module, then loads it.
    void load(const QUrl &url);
    // Loads an address a page asked for (a preview, a playback, a live console): only an http or https address of
    // a service host (KyWebGuard::isServicePage), and its origin never becomes one the bridge serves. Anything else
    // is refused and logged; false then.
    bool loadRequested(const QUrl &url);
    void load(const QWebEngineHttpRequest &request);
    void setUrl(const QUrl &url);
    void setPage(QWebEnginePage *page);
    // The view takes the handler over.
    void setViewDataHandler(KyWebViewDataHandler *handler);
    // The object replaces the view's bridge as the page's "qtBridge" (the key names it in the log only). It must
    // check servesBridge before it serves a call, as KyWebBridge does.
    void registerWebChannelObject(const QString &key, QObject *obj);
    // Whether the page the view shows now may use the bridge; isBridgePage for any address.
    bool servesBridge() const;
    bool isBridgePage(const QUrl &url) const;
    // Whether the page shows what the client loaded into the view: a bridge page (isBridgePage), or the origin of an
    // address it loaded because a page asked (loadRequested), which gets no bridge. Such a page may ask the client
    // to act (KyWebEnginePage::mayAct).
    bool isClientLoadedPage(const QUrl &url) const;
    // Whether the local file may be a page of this view: one inside its bundle folders, or one the client loaded
    // into it itself (load, setUrl). A page never navigates to any other local file.
    bool isAllowedLocalPage(const QString &file) const;

    // Navigation policy: registered scheme names and address fragments are intercepted (callScheme, then refused).
    void registerScheme(const QString &scheme);
    void unregisterScheme(const QString &scheme);
    void setRegisterVantor(bool on);
    // -1 no decision (nothing registered), 0 intercepted, 1 accepted.
    int handleUrl(const QUrl &url);
    // The registered string that would intercept the address (handleUrl), without reporting it; null when none.
    QString interceptingString(const QUrl &url) const;
    bool isRequestRejectedByScheme() const;
    // The folders of the view's local bundles: the client's bundle folder and the package the view last opened.
    QStringList bundleDirs() const;

    // Suppresses the loading view of later loads (one already shown stays).
    void hideLoadingView();
    void hideLoadFailView();
    void ignoreFailDisplay(bool ignore);

    void forceUpdate(const QUrl &url) override;
    QUrl currentlyUrl() override;
    KyWebViewRedirectInfo redirectInfo() override;

public slots:
    // What the bridge forwards (KyWebBridge); the view itself is not published.
    // Answered only to a page of the service's host or of a local bundle folder; other pages get an empty text.
    QString getApiGatewayParams();
    void setCacheData(QString key, QString value);
    QString getCacheData(QString key);
    void setMeetingWebviewMinSize(float minWidth, float minHeight);
    void closeWindow();
    void noticeCenter(QString msg);
    void PrintLog(QString msg);
    // Host console only (module type 4): reopens the console's bundle at another page of it.
    void redirectMmsPage(QString pageName, QString addParams);
    void onScheduleMeetingFinished();

signals:
    void callScheme(QUrl url, QString scheme);
    void sigLoadFinished(bool flag);
    void sigLoadStarted();
    void sigLoadFailedRefresh();
    void sigOnMessage(QString msg);
    void sigCloseWindow();
    void sigSetMeetingWebviewMinSize(float widthm, float height);
    void sigScheduleMeetingFinished();

protected:
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private slots:
    void kyLoadFinished(bool ok);
    void kyLoadStarted();
    void kyFailReLoad();

private:
    void _load(const QUrl &url, bool endsRedirect);
    void _loadMapped(const QUrl &url, const QUrl &local, bool endsRedirect);
    void _showLoadingView();
    // The loading view over the view (created on first need); the caller checks that it may show.
    void _presentLoadingView();
    void resizeLoadView();
    void _openDevTools();
    void _deregisterObject(QObject *obj);
    // Addresses no view loads (data:, javascript:, blob:), logged.
    bool _refusesLoad(const QUrl &url) const;
    // The origin of an address the client loads becomes one the bridge serves.
    void _allowBridgeFor(const QUrl &url);
    // Gives the page the channel while it shows a bridge page, and takes it away otherwise.
    void _updateBridgeAttachment();
    QStringList _bundleDirs() const;

    QStringList m_registeredSchemes;
    QMenu *m_menu = nullptr;
    QAction *m_openInBrowserAction = nullptr;
    QAction *m_refreshAction = nullptr;
    QAction *m_openDevToolsAction = nullptr;
    QAction *m_closeDevToolsAction = nullptr;
    QPointer<QWebEngineView> m_devToolsView;
    bool m_registerVantor = false;
    bool m_loadingViewSuppressed = false;
    bool m_ignoreFailDisplay = false;
    bool m_loadInProgress = false;
    QString m_currentUrl;
    QPointer<LoadingView> m_loadingView;
    QPointer<WebLoadFailView> m_failView;
    QWebChannel *m_webChannel = nullptr;
    QSet<QString> m_bridgeOrigins;
    QSet<QString> m_requestedOrigins;
    QSet<QString> m_clientFiles;
    KyWebViewDataHandler *m_dataHandler = nullptr;
    KyWebViewPresenter *m_presenter = nullptr;
    KyWebViewDynUpsModule *m_module = nullptr;
    QString m_redirectPageName;
    QString m_redirectParams;
};
