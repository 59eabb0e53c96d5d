/*
 * Builds the player window on the frame from LiveFrameForm and puts a single browser view in its
 * content area. Addresses come in through loadUrl, which loads them as a page's request; links
 * marked "openbrowser" come back through callScheme to onCallScheme, which decodes the target and
 * hands it to the system's browser. Closing the window deletes it, and the destructor emits
 * closeWindow, so code that holds a pointer must not use it after that signal.
 */
#include "liveplayerwideget.h"

#include "kyuicompat.h"
#include "kywebguard.h"
#include "kywebview.h"
#include "kywebviewdatahandlerimpl.h"
#include "liveframeform.h"
#include "logmessage.h"
#include "uiconfig.h"

#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QWebEngineSettings>

namespace {
constexpr QSize kInitialSize(700, 470);
constexpr char kStyleSheet[] = ":/stylesheet/style_myliveh5window.qss";
constexpr int kBlackAfterLoadMs = 500;
constexpr int kCentreDelayMs = 100;
} // namespace

livePlayerWideget::livePlayerWideget(QWidget *parent) : KyVideoPreviewWindow(parent)
{
    setObjectName(QStringLiteral("livePlayerWideget"));
    // The form is a local that only carries pointers: its widgets are children of this window and
    // outlive it. Only the maximise button is kept, because its icon changes later.
    LiveFrameForm form(this);
    m_maxButton = form.maxButton;
    resize(kInitialSize);
    setTitleBar(form.titleBar, false);
    setBackgroundColor(Qt::white);
    setContentContainer(form.container);
    setAttribute(Qt::WA_DeleteOnClose);
    setFramelessStyleSheet(QLatin1String(kStyleSheet));
    setWindowTitle(UIConfig::instance()->appName());

    m_webView = new KyWebView(nullptr, nullptr);
    m_webView->setViewDataHandler(new KyWebViewDataHandlerImpl(this));
    m_webView->setPage(m_webView->page());
    form.containerLayout->addWidget(m_webView, 0, 0);
    QWebEngineSettings *settings = m_webView->page()->settings();
    settings->setAttribute(QWebEngineSettings::PluginsEnabled, true);
    settings->setAttribute(QWebEngineSettings::FullScreenSupportEnabled, true);
    // Every link with "openbrowser" in it is reported instead of loaded.
    m_webView->setRegisterVantor(true);
    m_webView->registerScheme(QStringLiteral("openbrowser"));
    connect(m_webView, &KyWebView::callScheme, this, &livePlayerWideget::onCallScheme);
    // The result of the load is ignored, so the background turns black after a failed load too.
    // With this window as the timer's context, nothing runs if the window is destroyed within the
    // half second.
    connect(m_webView, &KyWebView::sigLoadFinished, this,
            [this] { QTimer::singleShot(kBlackAfterLoadMs, this, [this] { setBackgroundColor(Qt::black); }); });
    connect(form.minButton, &QPushButton::clicked, this, &QWidget::showMinimized);
    connect(form.closeButton, &QPushButton::clicked, this, &QWidget::close);
    connect(m_maxButton, &QPushButton::clicked, this, &livePlayerWideget::_toggleMaximised);
    // Runs from the event loop after construction; a window destroyed before the 100 ms are over
    // is skipped.
    QTimer::singleShot(kCentreDelayMs, this, [this] { moveToScreenCenter(nullptr); });
}

livePlayerWideget::~livePlayerWideget()
{
    // Sent while the view still exists, so a directly connected slot can still use webView().
    emit closeWindow();
    delete m_webView;
}

void livePlayerWideget::registerFactory()
{
    KyVideoPreviewWindow::setFactory([]() -> KyVideoPreviewWindow * { return new livePlayerWideget(nullptr); });
}

void livePlayerWideget::loadUrl(const QString &url)
{
    logMessage("UI", 2, " %s loadUrl : %s", "livePlayerWideget::loadUrl",
               KyWebGuard::maskedUrl(url).toUtf8().constData());
    // Pages name what the player shows: a service page at most, and never one with the bridge.
    m_webView->loadRequested(QUrl(url));
}

void livePlayerWideget::onCallScheme(QUrl url, QString)
{
    const QString text = url.toString();
    if (!text.contains(QLatin1String("openbrowser?")))
        return;
    const int at = text.indexOf(QLatin1String("url="));
    if (at < 0)
        return;
    // Skips the four characters of "url=" and decodes everything up to the end of the link, so the
    // Base64 text has to be the last item.
    const QUrl target(QString::fromUtf8(QByteArray::fromBase64(text.mid(at + 4).toUtf8())));
    // Only web addresses leave for the system's browser: a file or another handler would run local programs.
    KyWebGuard::openExternally(target, "livePlayerWideget::onCallScheme");
}

void livePlayerWideget::_toggleMaximised()
{
    LiveFrameForm::toggleMaximised(this, m_maxButton);
}

void livePlayerWideget::mouseDoubleClickEvent(QMouseEvent *)
{
    // The event is not passed to the base: a double click restores a minimised window and
    // otherwise does nothing.
    if (isMinimized())
        showNormal();
}

void livePlayerWideget::resizeWidthWithinScreen(int width)
{
    // Limits the width to the screen's free area and keeps the height: 3000 on a screen with 1920
    // available gives 1920. Without a screen the requested width is used as it is.
    const QScreen *screen = KyUiCompat::screen(this);
    resize(screen ? qMin(width, screen->availableGeometry().width()) : width, height());
}

void livePlayerWideget::resizeHeightWithinScreen(int height)
{
    const QScreen *screen = KyUiCompat::screen(this);
    resize(width(), screen ? qMin(height, screen->availableGeometry().height()) : height);
}

KyWebView *livePlayerWideget::webView() const
{
    return m_webView;
}

#include "moc_liveplayerwideget.cpp"
