#include "imwebenginepage.h"

#include "pyxasdkadaptor.h"

IMWebEnginePage::IMWebEnginePage(QObject *parent) : KyWebEnginePage(parent) {}

void IMWebEnginePage::javaScriptConsoleMessage(JavaScriptConsoleMessageLevel level, const QString &message, int,
                                               const QString &)
{
    // The chat page's frames write here too: one escaped line with the page's origin.
    PyxaSdkAdaptor::getInstance()->log(QStringLiteral("level: %1, origin: %2, message: %3")
                                           .arg(int(level))
                                           .arg(consoleOrigin(url()), consoleText(message)));
}

// Any other page may load in the view: the bridge answers only the origins the view itself loaded (KyWebView), so
// a page elsewhere gets none of it. Script, data: and blob: documents and local files the view does not hold stay
// refused.
bool IMWebEnginePage::acceptNavigationRequest(const QUrl &url, NavigationType type, bool isMainFrame)
{
    const QString text = url.toString();
    if (text.contains(QLatin1String("saveChatMsg"))) {
        // The chat page's own request; a frame or a page elsewhere does not save the record.
        return claimAction(url, type, isMainFrame, false, "IMWebEnginePage::acceptNavigationRequest",
                           [this, text] { emit sigSaveChatMsg(text); });
    }
    return !refusesNavigation(url, type, isMainFrame);
}

#include "moc_imwebenginepage.cpp"
