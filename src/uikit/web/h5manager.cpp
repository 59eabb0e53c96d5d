#include "h5manager.h"

#include "h5loadwidget.h"
#include "kycache.h"
#include "kycachekeys.h"
#include "kyvideopreviewwindow.h"
#include "kywebenginestartup.h"
#include "kywebguard.h"
#include "kywebmodule.h"
#include "logmessage.h"

#include <QCoreApplication>
#include <QThread>
#include <QTimer>
#include <QUrl>
#include <QUrlQuery>

namespace {
// The preview window is placed once the page had a moment to size it.
constexpr int kPreviewShowDelayMs = 100;
} // namespace

H5Manager *H5Manager::getInstance()
{
    static H5Manager manager;
    return &manager;
}

H5Manager::H5Manager() = default;

H5Manager::~H5Manager()
{
    // At process exit the application object may be gone already; widgets cannot be deleted then.
    if (QCoreApplication::instance())
        _dropVideoPreview();
}

namespace {
KyWebSeam<H5Manager::SchemeHandlerInstaller> &installerSeam()
{
    static KyWebSeam<H5Manager::SchemeHandlerInstaller> seam("H5Manager::SchemeHandlerInstaller");
    return seam;
}
} // namespace

void H5Manager::setSchemeHandlerInstaller(SchemeHandlerInstaller installer)
{
    installerSeam().set(std::move(installer));
}

void H5Manager::_installSchemeHandler()
{
    if (!m_schemeHandler)
        m_schemeHandler = installerSeam().get()(this);
}

H5LoadWidget *H5Manager::init()
{
    logMessage("UI", 2, "%s", "H5Manager::init");
    if (!m_handlerPending) {
        m_handlerPending = true;
        // The default profile starts the browser and its helper processes; the handler goes onto it as the browser
        // starts, before any page exists that could ask for one of the schemes.
        KyWebEngineStartup::whenStarted([] { getInstance()->_installSchemeHandler(); });
    }
    if (!m_h5Window)
        m_h5Window = new H5LoadWidget(nullptr, false);
    return m_h5Window;
}

void H5Manager::closeH5Window()
{
    logMessage("UI", 2, "%s", "H5Manager::closeH5Window");
    if (m_h5Window) {
        // Shut-down calls this after the event loop has ended, when a deferred deletion would never run and the
        // window's page would outlive the browser profile.
        if (QThread::currentThread()->loopLevel() > 0)
            m_h5Window->deleteLater();
        else
            delete m_h5Window.data();
        m_h5Window = nullptr;
    }
    _dropVideoPreview();
}

void H5Manager::closeVideoPreview()
{
    _dropVideoPreview();
}

H5LoadWidget *H5Manager::h5Window() const
{
    return m_h5Window;
}

KyVideoPreviewWindow *H5Manager::videoPreviewWindow() const
{
    return m_videoPreview;
}

void H5Manager::_dropVideoPreview()
{
    KyVideoPreviewWindow *window = m_videoPreview;
    m_videoPreview = nullptr;
    if (window) {
        window->close();
        delete window;
    }
}

void H5Manager::onVideoPreview(QString url)
{
    // A page names what the preview shows: a service page at most (the window loads it without the bridge).
    if (!KyWebGuard::isServicePage(QUrl(url))) {
        logMessage("UI", 2, "%s refused url = %s", "H5Manager::onVideoPreview",
                   KyWebGuard::maskedUrl(url.left(512)).toUtf8().constData());
        return;
    }
    if (!m_videoPreview) {
        m_videoPreview = KyVideoPreviewWindow::create();
        if (!m_videoPreview) {
            logMessage("UI", 2, "%s no preview window", "H5Manager::onVideoPreview");
            return;
        }
        connect(m_videoPreview, &KyVideoPreviewWindow::closeWindow, this, [this] { m_videoPreview = nullptr; });
    }
    m_videoPreview->loadUrl(url);

    const QUrlQuery query{QUrl(url)};
    const QString width = query.queryItemValue(QStringLiteral("customWidth"));
    if (!width.isEmpty())
        m_videoPreview->resizeWidthWithinScreen(width.toInt());
    const QString height = query.queryItemValue(QStringLiteral("customHeight"));
    if (!height.isEmpty())
        m_videoPreview->resizeHeightWithinScreen(height.toInt());

    QTimer::singleShot(kPreviewShowDelayMs, this, [this] {
        if (!m_videoPreview)
            return;
        m_videoPreview->moveToScreenCenter(nullptr);
        m_videoPreview->show();
        m_videoPreview->raise();
    });
}

void H5Manager::onMeetingStart(QString callNumber, QString scheduledMeetingId)
{
    KyCache::instance()->set(true, KyCacheKeys::settingUseMicCameraMuteDefault());
    emit sigMeetingStart(callNumber, scheduledMeetingId);
}

void H5Manager::onCompereStart(QString scheduledMeetingId, QString meetingNum, QString name)
{
    emit sigCompereStart(scheduledMeetingId, meetingNum, name);
}

void H5Manager::onFileDownloadUrl(QString url)
{
    KyWebGuard::openExternally(QUrl(url), "H5Manager::onFileDownloadUrl");
}

void H5Manager::onThirdLogin(QString url)
{
    emit sigThirdLogin(url);
}

void H5Manager::onLiveStart(QString url)
{
    emit sigLiveStart(url);
}

void H5Manager::onLiveCompereStart(QString url)
{
    emit sigLiveCompereStart(url);
}

void H5Manager::onLivePlayback(QString url)
{
    emit sigLivePlayback(url);
}

void H5Manager::onNoticeParentCallback(QString url, QString callback, QString fromPage)
{
    emit sigNoticeParentCallback(url, callback, fromPage);
}

void H5Manager::onAnnouncementWebHeight(int height)
{
    emit sigAnnouncementWebHeight(height);
}

void H5Manager::onOpenNotificationCenter()
{
    emit sigOpenNotificationCenter();
}
