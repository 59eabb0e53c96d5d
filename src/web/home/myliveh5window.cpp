/*
 * Frames the live-management console in its own window and relays what it asks for. Requests
 * arrive from H5Manager and from the window's page object, and each slot re-emits them unchanged
 * as a signal of this window, so the owner connects to this class alone. Addresses go in through
 * loadUrl, which treats client schemes and service pages differently; isLoadable lets a caller ask
 * beforehand.
 */
#include "myliveh5window.h"

#include "basepagerwidget.h"
#include "h5manager.h"
#include "kyclientschemes.h"
#include "kyplaintext.h"
#include "kywebguard.h"
#include "kywebview.h"
#include "kywebviewdatahandlerimpl.h"
#include "liveframeform.h"
#include "myliveh5webenginepage.h"

#include <QWebEngineSettings>

namespace {
constexpr int kModuleType = 6;
constexpr char kEntryKey[] = "chat";
constexpr char kStyleSheet[] = ":/stylesheet/style_myliveh5window.qss";
} // namespace

MyLiveH5Window::MyLiveH5Window(QWidget *parent) : BaseFramelessWidget(parent)
{
    setObjectName(QStringLiteral("MyLiveH5Window"));
    // Only the struct is temporary; the widgets it points to belong to this window, so the
    // pointers copied from it stay valid.
    LiveFrameForm form(this);
    m_title = form.title;
    m_minButton = form.minButton;
    m_maxButton = form.maxButton;
    m_closeButton = form.closeButton;
    setStyleSheet(BasePagerWidget::readStyleSheet(QLatin1String(kStyleSheet)));
    resize(1260, 562);
    // The title bar's own buttons are handled here, not by the base.
    setTitleBar(form.titleBar, false);
    addExcludeItem(m_minButton);
    addExcludeItem(m_maxButton);
    addExcludeItem(m_closeButton);
    setMoveEnable(true);
    moveToScreenCenter(nullptr);
    setTitle(tr("直播"));

    m_webView = new KyWebView(this, this);
    m_webView->setViewDataHandler(new KyWebViewDataHandlerImpl(this));
    // The page is a child of the view and has to exist before the connections below, which listen
    // to its signal.
    m_page = new MyLiveH5WebEnginePage(m_webView);
    m_webView->setPage(m_page);
    form.containerLayout->addWidget(m_webView, 0, 0);

    H5Manager *manager = H5Manager::getInstance();
    connect(manager, &H5Manager::sigLiveStart, this, &MyLiveH5Window::onEnterMyLiveMeeting);
    connect(manager, &H5Manager::sigLiveCompereStart, this, &MyLiveH5Window::onMyLiveOpenMeetingControl);
    connect(m_page, &MyLiveH5WebEnginePage::sigSetLiveManagerUrl, this, &MyLiveH5Window::onSetLiveManagerUrl);
    connect(m_minButton, &QPushButton::clicked, this, &QWidget::showMinimized);
    // The signal goes out before close(). MyLivePage answers it with deleteLater and drops its
    // pointer; since that deletion is deferred, close() still runs on a living window. Closing the
    // window from code does not pass here and sends no sigSetLiveEnd.
    connect(m_closeButton, &QPushButton::clicked, this, [this] {
        emit sigSetLiveEnd();
        close();
    });
    connect(m_maxButton, &QPushButton::clicked, this, &MyLiveH5Window::onMaxOrNormal);
}

// The view goes before the page it shows (the page is its child).
MyLiveH5Window::~MyLiveH5Window() = default;

void MyLiveH5Window::setTitle(const QString &text)
{
    setWindowTitle(text);
    KyPlainText::set(m_title, text);
}

// Static, so the caller can test an address before any window is built or shown.
bool MyLiveH5Window::isLoadable(const QUrl &url)
{
    return KyClientSchemes::isClientScheme(url.scheme()) || KyWebGuard::isServicePage(url);
}

void MyLiveH5Window::loadUrl(const QString &url)
{
    // A page's link names the address: a service page without the bridge, or a client's address (a call the person
    // clicked), which the client's own load passes to the scheme handler.
    const QUrl address(url);
    if (KyClientSchemes::isClientScheme(address.scheme()))
        m_webView->load(address);
    else if (!m_webView->loadRequested(address))
        return;
    // Reached only for an address that was taken; a refused one returns above and leaves the
    // page's settings as they were.
    m_webView->page()->settings()->setAttribute(QWebEngineSettings::PluginsEnabled, true);
}

void MyLiveH5Window::onEnterMyLiveMeeting(QString requestUrl)
{
    emit sigEnterMyLiveMeeting(requestUrl);
}

void MyLiveH5Window::onSetLiveManagerUrl(QString requestUrl)
{
    emit sigSetLiveManagerUrl(requestUrl);
}

void MyLiveH5Window::onMyLiveOpenMeetingControl(QString requestUrl)
{
    emit sigMyLiveOpenMeetingControl(requestUrl);
}

void MyLiveH5Window::onMaxOrNormal()
{
    LiveFrameForm::toggleMaximised(this, m_maxButton);
}

PyxaSDK::KyDynUpsModuleType MyLiveH5Window::moduleType()
{
    return static_cast<PyxaSDK::KyDynUpsModuleType>(kModuleType);
}

// Gives an empty string when the map has no "chat" entry.
QString MyLiveH5Window::entry(const QMap<QString, QVariant> &entryMap)
{
    return entryMap.value(QLatin1String(kEntryKey)).toString();
}

QString MyLiveH5Window::extraQuery()
{
    return QString();
}

#include "moc_myliveh5window.cpp"
