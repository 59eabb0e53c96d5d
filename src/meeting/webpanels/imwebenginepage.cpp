#include "imwebenginepage.h"

#include "pyxasdkadaptor.h"

IMWebEnginePage::IMWebEnginePage(QObject *parent) : KyWebEnginePage(parent) {}

void IMWebEnginePage::javaScriptConsoleMessage(JavaScriptConsoleMessageLevel level, const QString &message, int,
                                               const QString &)
{
    PyxaSdkAdaptor::getInstance()->log(QStringLiteral("level: %1, message: %2").arg(int(level)).arg(message));
}

// Any other page may load in the view: the bridge answers only the origins the view itself loaded (KyWebView), so
// a page elsewhere gets none of it. Script, data: and blob: documents and local files the view does not hold stay
// refused.
bool IMWebEnginePage::acceptNavigationRequest(const QUrl &url, NavigationType type, bool isMainFrame)
{
    const QString text = url.toString();
    if (text.contains(QLatin1String("saveChatMsg"))) {
        emit sigSaveChatMsg(text);
        return false;
    }
    return !refusesNavigation(url, type, isMainFrame);
}
