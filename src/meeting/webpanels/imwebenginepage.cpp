#include "imwebenginepage.h"

#include "kywebguard.h"
#include "logmessage.h"
#include "pyxasdkadaptor.h"

namespace {
QUrl originOf(const QUrl &url)
{
    QUrl origin;
    origin.setScheme(url.scheme().toLower());
    origin.setHost(url.host().toLower());
    origin.setPort(url.port());
    return origin;
}
} // namespace

IMWebEnginePage::IMWebEnginePage(QObject *parent) : KyWebEnginePage(parent) {}

void IMWebEnginePage::javaScriptConsoleMessage(JavaScriptConsoleMessageLevel level, const QString &message, int,
                                               const QString &)
{
    // The chat page's frames write here too: one escaped line with the page's origin.
    PyxaSdkAdaptor::getInstance()->log(QStringLiteral("level: %1, origin: %2, message: %3")
                                           .arg(int(level))
                                           .arg(consoleOrigin(url()), consoleText(message)));
}

bool IMWebEnginePage::acceptNavigationRequest(const QUrl &url, NavigationType type, bool isMainFrame)
{
    const QString text = url.toString();
    if (text.contains(QLatin1String("saveChatMsg"))) {
        // The chat page's own request; a frame or a page elsewhere does not save the record.
        if (mayAct(url, type, isMainFrame, false, "IMWebEnginePage::acceptNavigationRequest"))
            emit sigSaveChatMsg(text);
        return false;
    }
    if (refusesNavigation(url, type, isMainFrame))
        return false;
    if (!isMainFrame)
        return true;
    // A typed navigation is a load the client started (KyWebView::load): its origin is the page's own.
    if (type == NavigationTypeTyped || m_origin.isEmpty()) {
        m_origin = originOf(url);
        return true;
    }
    if (originOf(url) == m_origin)
        return true;
    logMessage("UI", 2, "%s refused url = %s", "IMWebEnginePage::acceptNavigationRequest",
               KyWebGuard::maskedUrl(text).toUtf8().constData());
    KyWebGuard::openExternally(url, "IMWebEnginePage::acceptNavigationRequest");
    return false;
}
