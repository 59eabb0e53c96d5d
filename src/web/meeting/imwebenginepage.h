#pragma once

#include "kywebenginepage.h"

#include <QString>

// The page of the chat view (and of the waiting room's call-centre view). A navigation whose address contains
// "saveChatMsg" (letter case kept) is the page's request to save the chat record: it is refused, and reported when
// the main frame of the page the client loaded made it (mayAct). Other navigations load in the view; a page of another
// origin than those the client loaded gets no bridge (KyWebView) and its scheme links do not act. The page's console
// goes to the SDK log, one escaped line with the page's origin.
class IMWebEnginePage : public KyWebEnginePage
{
    Q_OBJECT

public:
    explicit IMWebEnginePage(QObject *parent = nullptr);

signals:
    void sigSaveChatMsg(QString url);

protected:
    void javaScriptConsoleMessage(JavaScriptConsoleMessageLevel level, const QString &message, int lineNumber,
                                  const QString &sourceID) override;
    bool acceptNavigationRequest(const QUrl &url, NavigationType type, bool isMainFrame) override;
};
