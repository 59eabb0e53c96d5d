/*
 * Keeps one table of scheme names behind three jobs: making the names known to the browser,
 * recognising them in addresses, and routing their requests to H5Manager. Registration has to come
 * before the browser starts, while the handler is built only when H5Manager runs the installed
 * function.
 */
#include "kyclientschemes.h"

#include "h5manager.h"
#include "myschemehandler.h"

#include <QWebEngineProfile>
#include <QWebEngineUrlScheme>

namespace {
// A name added here is registered, recognised and handled at once; KySchemeGate::need asks for the
// person's click on it unless told otherwise.
constexpr const char *kSchemes[] = {
    "vantor", "zelvo-call", "zelvo-controlmeeting", "zelvo-open", "zelvo-controllive", "zelvo-playback", "zelvo-close"};
} // namespace

void KyClientSchemes::registerSchemes()
{
    // An unknown name yields a default scheme whose name is empty, so the comparison fails and
    // registration goes ahead.
    for (const char *name : kSchemes) {
        // Once: a test may have registered them before the browser's classes were first used.
        if (QWebEngineUrlScheme::schemeByName(QByteArray(name)).name() == name)
            continue;
        // Path syntax: the browser leaves the address text as the page wrote it.
        QWebEngineUrlScheme scheme(name);
        scheme.setSyntax(QWebEngineUrlScheme::Syntax::Path);
        QWebEngineUrlScheme::registerScheme(scheme);
    }
}

// Compares whole names, not prefixes: "ZELVO-Open" matches "zelvo-open", while "zelvo" or an empty
// scheme gives false.
bool KyClientSchemes::isClientScheme(const QString &scheme)
{
    for (const char *name : kSchemes) {
        if (scheme.compare(QLatin1String(name), Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

void KyClientSchemes::registerHandlerInstaller()
{
    // Captures nothing, so it can run long after this function has returned.
    H5Manager::setSchemeHandlerInstaller([](H5Manager *manager) -> QObject * {
        auto *handler = new MySchemeHandler(manager);
        QObject::connect(handler, &MySchemeHandler::sigVideoPreview, manager, &H5Manager::onVideoPreview);
        QObject::connect(handler, &MySchemeHandler::sigMeetingStart, manager, &H5Manager::onMeetingStart);
        QObject::connect(handler, &MySchemeHandler::sigCompereStart, manager, &H5Manager::onCompereStart);
        QObject::connect(handler, &MySchemeHandler::sigFileDownloadUrl, manager, &H5Manager::onFileDownloadUrl);
        QObject::connect(handler, &MySchemeHandler::sigThirdLogin, manager, &H5Manager::onThirdLogin);
        QObject::connect(handler, &MySchemeHandler::sigLiveStart, manager, &H5Manager::onLiveStart);
        QObject::connect(handler, &MySchemeHandler::sigLiveCompereStart, manager, &H5Manager::onLiveCompereStart);
        QObject::connect(handler, &MySchemeHandler::sigLivePlayback, manager, &H5Manager::onLivePlayback);
        QObject::connect(handler, &MySchemeHandler::sigNoticeParentCallback, manager,
                         &H5Manager::onNoticeParentCallback);
        QObject::connect(handler, &MySchemeHandler::sigAnnouncementWebHeight, manager,
                         &H5Manager::onAnnouncementWebHeight);
        QObject::connect(handler, &MySchemeHandler::sigOpenNotificationCenter, manager,
                         &H5Manager::onOpenNotificationCenter);
        // Pages on another profile do not reach this handler.
        QWebEngineProfile *profile = QWebEngineProfile::defaultProfile();
        // One handler object serves every scheme, so it must tell them apart by the request's
        // address; the profile does not take ownership of it.
        for (const char *name : kSchemes)
            profile->installUrlSchemeHandler(QByteArray(name), handler);
        return handler;
    });
}
