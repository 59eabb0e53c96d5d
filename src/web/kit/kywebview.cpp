/*
 * Shows a web page in a widget and decides what that page may reach of the client. A load the
 * client starts is checked first, and its file or origin is recorded, so that the page can be
 * recognised when its address shows; the web channel is then attached or taken off to match. With
 * a presenter, _load first maps the address to a local bundle and goes on in a callback. The
 * loading and failure views lie over the page as children of the host widget, and m_loadInProgress
 * ties a finished load to the one _load began.
 */
#include "kywebview.h"

#include "apppaths.h"
#include "h5manager.h"
#include "kyclientschemes.h"
#include "kyuicompat.h"
#include "kywebbridge.h"
#include "kywebenginepage.h"
#include "kywebenginestartup.h"
#include "kywebguard.h"
#include "kywebviewdatahandler.h"
#include "kywebviewdynupsmodule.h"
#include "kywebviewpresenter.h"
#include "loadingview.h"
#include "logmessage.h"
#include "webloadfailview.h"

#include <QAction>
#include <QChildEvent>
#include <QContextMenuEvent>
#include <QCursor>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMenu>
#include <QNetworkProxyFactory>
#include <QScreen>
#include <QWebChannel>
#include <QWebEngineHttpRequest>
#include <QWheelEvent>

namespace {
constexpr char kBridgeName[] = "qtBridge";
constexpr char kBlankPage[] = "about:blank";
constexpr int kHostConsoleModule = 4;
// The developer tools take 70 % of the screen's width, at an aspect of 0.6.
constexpr double kDevToolsWidthShare = 0.7;
constexpr double kDevToolsAspect = 0.6;
// Line numbers the bridge's log lines carry.
constexpr int kGatewayLine = 224;
constexpr int kSetCacheLine = 236;
constexpr int kGetCacheLine = 245;

// The bytes are a temporary: constData() of the result holds only within the statement that calls
// this.
QByteArray logUrl(const QString &url)
{
    return KyWebGuard::maskedUrl(url).toUtf8();
}

// Scheme, host and port: what the bridge's pages are told apart by.
QString originOf(const QUrl &url)
{
    // The scheme's port is filled in, so an https address without a port and one that writes 443
    // give the same text and compare equal. Any scheme but https falls back to 80.
    const QString scheme = url.scheme().toLower();
    const int port = url.port(scheme == QLatin1String("https") ? 443 : 80);
    return QStringLiteral("%1://%2:%3").arg(scheme, url.host().toLower()).arg(port);
}

bool isWebScheme(const QString &scheme)
{
    return scheme == QLatin1String("http") || scheme == QLatin1String("https");
}
} // namespace

KyWebView::KyWebView(QWidget *parent, KyWebViewDynUpsModule *module)
    : QWebEngineView(parent), m_menu(new QMenu), m_module(module)
{
    KyWebEngineStartup::ensureStarted();
    // Pages follow the system's proxy configuration, unless start-up applied the user's own proxy: that one stays.
    if (!KyWebGuard::hasApplicationProxy())
        QNetworkProxyFactory::setUseSystemConfiguration(true);

    // The channel must exist before setPage below, which hands it to the page.
    m_webChannel = new QWebChannel(this);
    auto *bridge = new KyWebBridge(this);
    m_webChannel->registerObject(QString::fromLatin1(kBridgeName), bridge);
    logMessage("UI", 3, "%s, webChannel track - register webview, key: qtBridge, value: %p", "KyWebView::KyWebView",
               static_cast<void *>(bridge));

    // The new page still has an empty address, which isBridgePage accepts, so it gets the channel
    // at once.
    setPage(new KyWebEnginePage(this));

    m_openInBrowserAction = m_menu->addAction(tr("浏览器打开"));
    m_refreshAction = m_menu->addAction(tr("刷新"));
    m_openDevToolsAction = m_menu->addAction(tr("Open Dev Tool"));
    m_closeDevToolsAction = m_menu->addAction(tr("Close Dev Tool"));
    connect(m_openInBrowserAction, &QAction::triggered, this,
            [this] { KyWebGuard::openExternally(url(), "KyWebView::openInBrowser"); });
    connect(m_refreshAction, &QAction::triggered, this, &QWebEngineView::reload);
    connect(m_openDevToolsAction, &QAction::triggered, this, &KyWebView::_openDevTools);
    // The tools view is made on first use, so the pointer is looked up when the action fires.
    connect(m_closeDevToolsAction, &QAction::triggered, this, [this] {
        if (m_devToolsView)
            m_devToolsView->close();
    });

    connect(this, &QWebEngineView::loadFinished, this, &KyWebView::kyLoadFinished);
    // A load the client starts shows its address at once; a page's own navigation when it commits.
    connect(this, &QWebEngineView::urlChanged, this, &KyWebView::_updateBridgeAttachment);
    // m_currentUrl is the address the client last asked for; after a page's own navigation it can
    // differ from the one on show.
    connect(this, &QWebEngineView::renderProcessTerminated, this,
            [this](QWebEnginePage::RenderProcessTerminationStatus status, int exitCode) {
                logMessage("UI", 2,
                           "[KyWebViewLog] KyWebView::renderProcessTerminated url = %s, terminationStatus = %d, "
                           "exitCode = %d",
                           logUrl(m_currentUrl).constData(), static_cast<int>(status), exitCode);
            });
    setContextMenuPolicy(Qt::DefaultContextMenu);

    // Without a module there is no presenter: _load then opens addresses as they are, and
    // redirectMmsPage does nothing.
    if (m_module)
        m_presenter = new KyWebViewPresenter(m_module, this);
}

KyWebView::~KyWebView()
{
    if (m_dataHandler)
        m_dataHandler->deleteLater();
    // A page that is not ours (setPage) outlives the view: it must not keep the channel.
    if (QWebEnginePage *current = page())
        current->setWebChannel(nullptr);
    // Deleted by hand, after the page has let go of it, instead of being left to the destruction
    // of the view's children.
    delete m_webChannel;
    m_webChannel = nullptr;
    // None of these dies with the view: the tools view is a window without a parent, and the other
    // two belong to the host widget.
    for (QWidget *widget : {static_cast<QWidget *>(m_devToolsView.data()), static_cast<QWidget *>(m_loadingView.data()),
                            static_cast<QWidget *>(m_failView.data())}) {
        if (widget) {
            widget->close();
            widget->deleteLater();
        }
    }
    if (m_presenter) {
        // deleteLater keeps the presenter alive until the event loop runs, so it is detached
        // first.
        m_presenter->detach();
        m_presenter->deleteLater();
        m_presenter = nullptr;
    }
    // The menu was made without a parent, so nothing else deletes it.
    delete m_menu;
}

void KyWebView::load(const QUrl &url)
{
    if (_refusesLoad(url))
        return;
    // Recorded before the load starts, because urlChanged can come at once and makes
    // _updateBridgeAttachment look the address up.
    _allowBridgeFor(url);
    _load(url, false);
}

// Opens an address under a stricter rule than load(): only a service page passes, and false means
// that nothing was changed.
bool KyWebView::loadRequested(const QUrl &url)
{
    if (!KyWebGuard::isServicePage(url)) {
        logMessage("UI", 2, "%s refused url = %s", "KyWebView::loadRequested",
                   logUrl(url.toString().left(512)).constData());
        return false;
    }
    // Kept apart from m_bridgeOrigins on purpose: such a page counts for isClientLoadedPage and
    // its navigations may act, but it gets no bridge unless its origin was also recorded by
    // _allowBridgeFor.
    m_requestedOrigins.insert(originOf(url));
    _load(url, false);
    return true;
}

// The wider of the two page tests: every bridge page passes, and so does a web page whose origin
// came in through loadRequested.
bool KyWebView::isClientLoadedPage(const QUrl &url) const
{
    if (isBridgePage(url))
        return true;
    return isWebScheme(url.scheme().toLower()) && !url.host().isEmpty() && m_requestedOrigins.contains(originOf(url));
}

void KyWebView::_load(const QUrl &url, bool endsRedirect)
{
    // Keeps the address as asked for, also when a local file is opened in its place.
    m_currentUrl = url.toString();
    // kyLoadFinished reports an end only while this is set.
    m_loadInProgress = true;
    if (m_presenter) {
        // The mapping may answer after the view is gone, or while it is being torn down and the
        // presenter is already null.
        const QPointer<KyWebView> self(this);
        m_presenter->toLocalUrl(url, [self, url, endsRedirect](const QUrl &local) {
            if (self && self->m_presenter)
                self->_loadMapped(url, local, endsRedirect);
        });
        return;
    }
    // A hideLoadingView() call made earlier ends here: each load decides anew whether the loading
    // view appears.
    m_loadingViewSuppressed = false;
    _showLoadingView();
    logMessage("UI", 2, "[KyWebViewLog] KyWebView::load url = %s", logUrl(url.toString()).constData());
    QWebEngineView::load(url);
}

void KyWebView::_loadMapped(const QUrl &url, const QUrl &local, bool endsRedirect)
{
    // A local bundle opens from disk in no time: no loading view for it.
    const QUrl &target = local.isValid() ? local : url;
    // An invalid local address means that no bundle stands in for the page, so the original
    // address is loaded, with the loading view.
    m_loadingViewSuppressed = local.isValid();
    _showLoadingView();
    logMessage("UI", 2, "[KyWebViewLog] KyWebView::load url = %s", logUrl(target.toString()).constData());
    // The redirect lasts until its load starts: the texts were needed by this mapping, not by later ones.
    if (endsRedirect) {
        m_redirectPageName.clear();
        m_redirectParams.clear();
    }
    QWebEngineView::load(target);
}

// A request is loaded as given, without mapping to a local bundle, and an earlier
// hideLoadingView() still counts.
void KyWebView::load(const QWebEngineHttpRequest &request)
{
    if (_refusesLoad(request.url()))
        return;
    _allowBridgeFor(request.url());
    m_currentUrl = request.url().toString();
    if (!m_currentUrl.isEmpty() && m_currentUrl != QLatin1String(kBlankPage) && !m_loadingViewSuppressed &&
        parentWidget())
        _presentLoadingView();
    logMessage("UI", 2, "[KyWebViewLog] %s url = %s", "KyWebView::load", logUrl(m_currentUrl).constData());
    QWebEngineView::load(request);
}

// Neither maps the address nor shows the loading view; it shares only the refusal and the bridge
// record with load().
void KyWebView::setUrl(const QUrl &url)
{
    if (_refusesLoad(url))
        return;
    _allowBridgeFor(url);
    m_currentUrl = url.toString();
    QWebEngineView::setUrl(url);
}

void KyWebView::setPage(QWebEnginePage *page)
{
    QWebEngineView::setPage(page);
    // Judged by the address the page already shows, since a page handed in may have been used
    // before. Later changes are followed by _updateBridgeAttachment.
    if (page)
        page->setWebChannel(isBridgePage(page->url()) ? m_webChannel : nullptr);
}

void KyWebView::setViewDataHandler(KyWebViewDataHandler *handler)
{
    // The view takes the handler over: its destructor schedules the deletion.
    m_dataHandler = handler;
}

// The key goes to the log only; whatever it says, the object is published as qtBridge.
void KyWebView::registerWebChannelObject(const QString &key, QObject *obj)
{
    if (!m_webChannel)
        return;
    // One object answers to the name: the one it replaces leaves the channel.
    if (QObject *previous = m_webChannel->registeredObjects().value(QString::fromLatin1(kBridgeName)))
        m_webChannel->deregisterObject(previous);
    // The object replaced is taken off the channel but not deleted; the view's first bridge
    // remains its child.
    m_webChannel->registerObject(QString::fromLatin1(kBridgeName), obj);
    logMessage("UI", 3, "%s, webChannel track - register obj, key:%s, value: %p, obj name:%s",
               "KyWebView::registerWebChannelObject", key.toUtf8().constData(), static_cast<void *>(obj),
               obj ? obj->metaObject()->className() : "");
}

void KyWebView::registerScheme(const QString &scheme)
{
    // Duplicates go and the earliest entry stays, so the order of first registration decides which
    // entry interceptingString finds.
    m_registeredSchemes.append(scheme);
    m_registeredSchemes.removeDuplicates();
}

void KyWebView::unregisterScheme(const QString &scheme)
{
    m_registeredSchemes.removeAll(scheme);
}

void KyWebView::setRegisterVantor(bool on)
{
    // While on, a vantor address is searched for registered texts like a web address; while off,
    // its scheme itself must be registered.
    m_registerVantor = on;
}

// Returns -1 when nothing is registered, 1 when the address is not intercepted, and 0 when
// callScheme reported it. KyWebEnginePage leaves the decision to its base class below zero and
// otherwise takes the navigation as accepted by the view.
int KyWebView::handleUrl(const QUrl &url)
{
    if (m_registeredSchemes.isEmpty())
        return -1;
    const QString registered = interceptingString(url);
    if (registered.isNull())
        return 1;
    emit callScheme(QUrl(url), registered);
    return 0;
}

// Gives the registered entry that matches, or a null string for none; callers test isNull().
QString KyWebView::interceptingString(const QUrl &url) const
{
    const QString scheme = url.scheme();
    if (scheme.isEmpty() || scheme == QLatin1String("https") || scheme == QLatin1String("http") ||
        scheme == QLatin1String("file") || (m_registerVantor && scheme == QLatin1String("vantor"))) {
        // The whole address is searched, path and query included, and case counts. With "abc"
        // registered, an https address whose path holds abc is intercepted and "abc" is returned.
        const QString text = url.url();
        for (const QString &registered : qAsConst(m_registeredSchemes)) {
            if (text.contains(registered))
                return registered;
        }
        return QString();
    }
    // Other schemes must match in full. QUrl gives schemes in lower case, so an entry with
    // capitals finds nothing here.
    if (m_registeredSchemes.contains(scheme))
        return scheme;
    return QString();
}

bool KyWebView::isRequestRejectedByScheme() const
{
    // A page of another class has no such record and counts as not rejected.
    const auto *kyPage = qobject_cast<const KyWebEnginePage *>(page());
    return kyPage && !kyPage->isAcceptedRequest();
}

void KyWebView::hideLoadingView()
{
    // Only sets the flag that later steps read; a loading view already on show is not touched
    // here.
    m_loadingViewSuppressed = true;
}

void KyWebView::hideLoadFailView()
{
    if (m_failView && m_failView->isVisible())
        m_failView->hide();
}

void KyWebView::ignoreFailDisplay(bool ignore)
{
    // Affects the failure view only: kyLoadFinished still emits sigLoadFinished(false).
    m_ignoreFailDisplay = ignore;
}

void KyWebView::forceUpdate(const QUrl &url)
{
    if (_refusesLoad(url))
        return;
    _allowBridgeFor(url);
    logMessage("UI", 2, "[KyWebViewLog] %s url = %s", "KyWebView::forceUpdate", logUrl(url.toString()).constData());
    // Calls the base class and not load(), so there is no mapping and no loading view, and
    // m_currentUrl keeps its value.
    QWebEngineView::load(url);
}

QUrl KyWebView::currentlyUrl()
{
    // The address the browser shows, which for a mapped page is the local one, unlike
    // m_currentUrl.
    return QWebEngineView::url();
}

KyWebViewRedirectInfo KyWebView::redirectInfo()
{
    // Both texts are empty unless a redirect is under way.
    return {m_redirectPageName, m_redirectParams};
}

QString KyWebView::getApiGatewayParams()
{
    logMessage("UI", 2, "line: %d, func: %s", kGatewayLine, "KyWebView::getApiGatewayParams");
    if (!m_dataHandler)
        return QString();
    // The answer holds the access token, the security key and the signing secret.
    const QUrl origin = page() ? page()->url() : QUrl();
    // The test uses the address on show now, not the one last asked for, and counts the bundle
    // folders as well.
    if (!KyWebGuard::isTrustedPage(origin, _bundleDirs())) {
        logMessage("UI", 2, "%s refused for url = %s", "KyWebView::getApiGatewayParams",
                   logUrl(origin.toString()).constData());
        return QString();
    }
    return m_dataHandler->getApiGatewayParams();
}

void KyWebView::setCacheData(QString key, QString value)
{
    logMessage("UI", 2, "line: %d, func: %s", kSetCacheLine, "KyWebView::setCacheData");
    if (m_dataHandler)
        m_dataHandler->setCacheData(key, value);
}

QString KyWebView::getCacheData(QString key)
{
    logMessage("UI", 2, "line: %d, func: %s", kGetCacheLine, "KyWebView::getCacheData");
    return m_dataHandler ? m_dataHandler->getCacheData(key) : QString();
}

void KyWebView::setMeetingWebviewMinSize(float minWidth, float minHeight)
{
    emit sigSetMeetingWebviewMinSize(minWidth, minHeight);
}

void KyWebView::closeWindow()
{
    // Only passes the wish on; the view does not close itself here.
    emit sigCloseWindow();
}

void KyWebView::noticeCenter(QString msg)
{
    emit sigOnMessage(msg);
}

void KyWebView::PrintLog(QString msg)
{
    // The page's words, marked as such and kept on one line: a page cannot write lines that pass for the client's.
    logMessage("UI", 2, "[KyWebViewLog] %s %s", "KyWebView::PrintLog",
               (QStringLiteral("page> ") + KyWebBridge::pageLogText(msg)).toUtf8().constData());
}

void KyWebView::redirectMmsPage(QString pageName, QString addParams)
{
    logMessage("UI", 2, "[KyWebViewLog] %s pageName = %s, addParams = %s", "KyWebView::redirectMmsPage",
               pageName.toUtf8().constData(), logUrl(addParams).constData());
    if (!m_module || !m_presenter || m_module->moduleType() != kHostConsoleModule)
        return;
    // Stored before the mapping starts, so that redirectInfo() can answer while it runs.
    m_redirectPageName = pageName;
    m_redirectParams = addParams;
    const QPointer<KyWebView> self(this);
    // Starts from the page on show, not from m_currentUrl.
    m_presenter->toLocalUrl(currentlyUrl(), [self](const QUrl &mapped) {
        if (!self)
            return;
        if (!mapped.isValid()) {
            // Without a usable package there is no page to redirect to; the console stays as it is.
            self->m_redirectPageName.clear();
            self->m_redirectParams.clear();
            return;
        }
        // _load maps the address a second time, and the two texts must last through that; the true
        // makes _loadMapped clear them afterwards.
        self->_load(mapped, true);
    });
}

void KyWebView::onScheduleMeetingFinished()
{
    logMessage("UI", 2, "[KyWebViewLog] %s", "KyWebView::onScheduleMeetingFinished");
    emit sigScheduleMeetingFinished();
}

bool KyWebView::event(QEvent *event)
{
    // The browser's render widget arrives as a polished child: watch it for the zoom guard.
    if (event->type() == QEvent::ChildPolished) {
        // Installing the same filter on a child again does not make it run twice.
        if (QObject *child = static_cast<QChildEvent *>(event)->child())
            child->installEventFilter(this);
    }
    return QWebEngineView::event(event);
}

bool KyWebView::eventFilter(QObject *watched, QEvent *event)
{
    // Control must be the only modifier: Control with the wheel is swallowed, while Control and
    // Shift with the wheel passes.
    if (event->type() == QEvent::Wheel &&
        static_cast<QWheelEvent *>(event)->modifiers() == Qt::KeyboardModifiers(Qt::ControlModifier))
        return true;
    return QWebEngineView::eventFilter(watched, event);
}

void KyWebView::contextMenuEvent(QContextMenuEvent *event)
{
    const bool enabled = AppPaths::isWebViewDebuggingEnabled();
    logMessage("UI", 2, "%s isWebViewDebuggingEnabled = %d", "KyWebView::contextMenuEvent", enabled ? 1 : 0);
    // Accepted even when the menu stays closed, so that the event does not travel on to the parent
    // widget.
    event->accept();
    if (enabled)
        m_menu->popup(QCursor::pos());
}

void KyWebView::resizeEvent(QResizeEvent *event)
{
    QWebEngineView::resizeEvent(event);
    resizeLoadView();
}

void KyWebView::closeEvent(QCloseEvent *event)
{
    QWebEngineView::closeEvent(event);
    // Whatever object holds the name goes, be it the first bridge or a later one. A view shown
    // again after this needs registerWebChannelObject to have a bridge.
    _deregisterObject(m_webChannel ? m_webChannel->registeredObjects().value(QString::fromLatin1(kBridgeName))
                                   : nullptr);
    if (m_devToolsView)
        m_devToolsView->close();
}

void KyWebView::hideEvent(QHideEvent *event)
{
    QWebEngineView::hideEvent(event);
    // The tools are a window of their own and would otherwise stay on screen.
    if (m_devToolsView)
        m_devToolsView->hide();
}

void KyWebView::kyLoadFinished(bool ok)
{
    // One end is reported for each load begun in _load; a page's later navigations finish without
    // a signal from here.
    if (!m_loadInProgress) {
        logMessage("UI", 2, "%s", "[KyWebViewLog] KyWebView::loadFinished no enter loadProcess");
        return;
    }
    // m_loadInProgress stays set, so a later end can still complete this load.
    if (isRequestRejectedByScheme()) {
        logMessage("UI", 2, "%s", "[KyWebViewLog] KyWebView::loadFinished request is rejected by scheme");
        return;
    }
    logMessage("UI", 2, "[KyWebViewLog] KyWebView::loadFinished success = %d, url = %s", ok ? 1 : 0,
               logUrl(m_currentUrl).constData());
    // Cleared before the signal below: a slot that starts a new load sets it again, and clearing
    // it afterwards would lose that load's end.
    m_loadInProgress = false;

    QWidget *host = parentWidget();
    if (!m_loadingViewSuppressed && host && m_loadingView) {
        m_loadingView->stop();
        m_loadingView->hide();
    }
    // Without a host widget there is nothing to lay the failure view over; the signal still tells
    // of the failure.
    if (host && !ok && !m_ignoreFailDisplay) {
        if (!m_failView) {
            m_failView = new WebLoadFailView(host);
            connect(m_failView, &WebLoadFailView::sigRefreshBtnDidClicked, this, &KyWebView::kyFailReLoad);
        }
        // A view just made has had no resize event yet, so it is placed before it shows.
        resizeLoadView();
        m_failView->show();
        m_failView->raise();
    }
    emit sigLoadFinished(ok);
}

void KyWebView::kyLoadStarted()
{
    emit sigLoadStarted();
}

void KyWebView::kyFailReLoad()
{
    if (m_failView)
        m_failView->hide();
    // No reload happens here: the receiver of the signal has to start one.
    emit sigLoadFailedRefresh();
}

void KyWebView::_showLoadingView()
{
    if (m_currentUrl.isEmpty() || m_currentUrl == QLatin1String(kBlankPage))
        return;
    if (!m_loadingViewSuppressed && parentWidget())
        _presentLoadingView();
    // Hidden even when the loading view is suppressed, so an old failure does not cover a new
    // local page.
    if (m_failView)
        m_failView->hide();
}

void KyWebView::_presentLoadingView()
{
    // Both callers have checked that there is a parent widget.
    if (!m_loadingView)
        m_loadingView = new LoadingView(parentWidget());
    resizeLoadView();
    m_loadingView->show();
    m_loadingView->raise();
    m_loadingView->start();
    // Sent together with the loading view, so a load that shows none, such as a local bundle's,
    // does not send it from here.
    emit sigLoadStarted();
}

void KyWebView::resizeLoadView()
{
    // In the host's coordinates, since both views are siblings of this one: a view at 10, 20 of
    // size 300 by 200 gives them that same rectangle.
    const QRect area(pos(), size());
    if (m_loadingView)
        m_loadingView->setGeometry(area);
    if (m_failView)
        m_failView->setGeometry(area);
}

void KyWebView::_openDevTools()
{
    if (!m_devToolsView) {
        m_devToolsView = new QWebEngineView;
        connect(m_devToolsView, &QWebEngineView::loadFinished, m_devToolsView,
                [](bool ok) { logMessage("UI", 2, "_devToolWebView loadFinished success = %d", ok ? 1 : 0); });
    }
    // The size follows the screen that holds the view's top left corner, or the primary one if
    // none is found.
    QScreen *screen = KyUiCompat::screenAt(geometry().topLeft());
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    const int screenWidth = screen ? screen->geometry().width() : 0;
    // A screen 1920 wide gives a window of 1344 by 806, the fraction being dropped.
    const int width = static_cast<int>(screenWidth * kDevToolsWidthShare);
    const int height = static_cast<int>(width * kDevToolsAspect);
    m_devToolsView->setWindowTitle(tr("Dev Tools"));
    m_devToolsView->load(QUrl(AppPaths::webEngineDebugUrl()));
    m_devToolsView->resize(width, height);
    m_devToolsView->show();
    m_devToolsView->raise();
}

void KyWebView::_deregisterObject(QObject *obj)
{
    // Looks for the object itself and not its name, so null, an object that is not registered or a
    // channel already gone is passed over.
    if (!obj || !m_webChannel || !m_webChannel->registeredObjects().values().contains(obj))
        return;
    logMessage("UI", 3, "%s, webChannel track - deregister obj, value: %p, obj name:%s", "KyWebView::_deregisterObject",
               static_cast<void *>(obj), obj->metaObject()->className());
    m_webChannel->deregisterObject(obj);
}

QStringList KyWebView::bundleDirs() const
{
    return _bundleDirs();
}

QStringList KyWebView::_bundleDirs() const
{
    // Built on each call, because the presenter's folder can be empty; an empty one is left out of
    // the list.
    QStringList dirs{AppPaths::dynUpsDir()};
    if (m_presenter && !m_presenter->packageDir().isEmpty())
        dirs << m_presenter->packageDir();
    return dirs;
}

bool KyWebView::servesBridge() const
{
    return page() && isBridgePage(page()->url());
}

// Decides by address alone whether a page may use the bridge; attaching the channel and every
// bridge call rest on this answer.
bool KyWebView::isBridgePage(const QUrl &url) const
{
    const QString scheme = url.scheme().toLower();
    // A view that has shown nothing yet, or a blank document, holds no page of anyone's.
    if (url.isEmpty() || url.toString() == QLatin1String(kBlankPage))
        return true;
    if (scheme == QLatin1String("qrc") || KyClientSchemes::isClientScheme(scheme))
        return true;
    if (url.isLocalFile())
        return isAllowedLocalPage(url.toLocalFile());
    // The whole origin must match: a page loaded over https on port 443 admits each path there,
    // but not the same host over http or on port 8443.
    return isWebScheme(scheme) && !url.host().isEmpty() && m_bridgeOrigins.contains(originOf(url));
}

bool KyWebView::_refusesLoad(const QUrl &url) const
{
    // A script address would run in the page on show; a data: or blob: document belongs to nobody.
    if (!KyWebEnginePage::isPageMadeDocument(url))
        return false;
    // Cut to 512 characters because a data: address can hold a whole document.
    logMessage("UI", 2, "%s refused main frame url = %s", "KyWebView::load",
               logUrl(url.toString().left(512)).constData());
    return true;
}

bool KyWebView::isAllowedLocalPage(const QString &file) const
{
    // The canonical path has links and ".." resolved, so a path that leads out of a bundle folder
    // is judged by where it ends. It is empty for a file that does not exist, which is refused.
    const QString canonical = QFileInfo(file).canonicalFilePath();
    if (canonical.isEmpty())
        return false;
    // A file the client loaded is allowed by itself; its neighbours in the folder are not.
    if (m_clientFiles.contains(canonical))
        return true;
    for (const QString &dir : _bundleDirs()) {
        if (KyWebGuard::isInsideDir(canonical, dir))
            return true;
    }
    return false;
}

// Records what isBridgePage later looks up. Resource pages and the client's schemes need no entry,
// as they pass by scheme, and a file that does not exist is not recorded.
void KyWebView::_allowBridgeFor(const QUrl &url)
{
    if (url.isLocalFile()) {
        const QString canonical = QFileInfo(url.toLocalFile()).canonicalFilePath();
        if (!canonical.isEmpty())
            m_clientFiles.insert(canonical);
    } else if (isWebScheme(url.scheme().toLower()) && !url.host().isEmpty()) {
        m_bridgeOrigins.insert(originOf(url));
    }
}

void KyWebView::_updateBridgeAttachment()
{
    QWebEnginePage *current = page();
    if (!current || !m_webChannel)
        return;
    // The channel is set only when the answer differs from the page's present state, so moving
    // within allowed pages leaves the connection alone.
    const bool serves = isBridgePage(current->url());
    if (serves && current->webChannel() != m_webChannel) {
        current->setWebChannel(m_webChannel);
    } else if (!serves && current->webChannel()) {
        logMessage("UI", 2, "%s no bridge for url = %s", "KyWebView::_updateBridgeAttachment",
                   logUrl(current->url().toString()).constData());
        current->setWebChannel(nullptr);
    }
}

#include "moc_kywebview.cpp"
