// The browser's part of the H5 manager: the schemes and their handler. Compiled with the browser's classes.
#include "h5manager.h"

#include "myschemehandler.h"

#include <QWebEngineProfile>
#include <QWebEngineUrlScheme>

namespace {
constexpr const char *kSchemes[] = {
    "vantor", "zelvo-call", "zelvo-controlmeeting", "zelvo-open", "zelvo-controllive", "zelvo-playback", "zelvo-close"};
} // namespace

void H5Manager::registerSchemes()
{
    for (const char *name : kSchemes) {
        // Path syntax: the browser leaves the address text as the page wrote it.
        QWebEngineUrlScheme scheme(name);
        scheme.setSyntax(QWebEngineUrlScheme::Syntax::Path);
        QWebEngineUrlScheme::registerScheme(scheme);
    }
}

bool H5Manager::isClientScheme(const QString &scheme)
{
    for (const char *name : kSchemes) {
        if (scheme.compare(QLatin1String(name), Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

void H5Manager::_installSchemeHandler()
{
    if (m_schemeHandler)
        return;
    m_schemeHandler = new MySchemeHandler(this);
    connect(m_schemeHandler, &MySchemeHandler::sigVideoPreview, this, &H5Manager::onVideoPreview);
    connect(m_schemeHandler, &MySchemeHandler::sigMeetingStart, this, &H5Manager::onMeetingStart);
    connect(m_schemeHandler, &MySchemeHandler::sigCompereStart, this, &H5Manager::onCompereStart);
    connect(m_schemeHandler, &MySchemeHandler::sigFileDownloadUrl, this, &H5Manager::onFileDownloadUrl);
    connect(m_schemeHandler, &MySchemeHandler::sigThirdLogin, this, &H5Manager::onThirdLogin);
    connect(m_schemeHandler, &MySchemeHandler::sigLiveStart, this, &H5Manager::onLiveStart);
    connect(m_schemeHandler, &MySchemeHandler::sigLiveCompereStart, this, &H5Manager::onLiveCompereStart);
    connect(m_schemeHandler, &MySchemeHandler::sigLivePlayback, this, &H5Manager::onLivePlayback);
    connect(m_schemeHandler, &MySchemeHandler::sigNoticeParentCallback, this, &H5Manager::onNoticeParentCallback);
    connect(m_schemeHandler, &MySchemeHandler::sigAnnouncementWebHeight, this, &H5Manager::onAnnouncementWebHeight);
    connect(m_schemeHandler, &MySchemeHandler::sigOpenNotificationCenter, this, &H5Manager::onOpenNotificationCenter);
    QWebEngineProfile *profile = QWebEngineProfile::defaultProfile();
    for (const char *name : kSchemes)
        profile->installUrlSchemeHandler(QByteArray(name), m_schemeHandler);
}
