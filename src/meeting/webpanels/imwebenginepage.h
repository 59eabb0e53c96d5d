#pragma once

#include "kywebenginepage.h"

#include <QString>
#include <QUrl>

// The page of the chat view (and of the waiting room's call-centre view). A navigation whose address contains
// "saveChatMsg" (letter case kept) is the page's request to save the chat record: it is refused, and reported when
// the main frame of the page the client loaded made it (mayAct). The page holds the bridge, so a main-frame
// navigation stays on the origin of the address the client itself loaded; a link or redirect elsewhere goes to the
// system browser (http and https) or nowhere. The page's console goes to the SDK log, one escaped line with the
// page's origin.
class IMWebEnginePage : public KyWebEnginePage
{
    Q_OBJECT

public:
    explicit IMWebEnginePage(QObject *parent = nullptr);

    // The origin (scheme, host, port) the page may show: set by every load the client starts itself.
    QUrl allowedOrigin() const { return m_origin; }

signals:
    void sigSaveChatMsg(QString url);

protected:
    void javaScriptConsoleMessage(JavaScriptConsoleMessageLevel level, const QString &message, int lineNumber,
                                  const QString &sourceID) override;
    bool acceptNavigationRequest(const QUrl &url, NavigationType type, bool isMainFrame) override;

private:
    QUrl m_origin;
};
