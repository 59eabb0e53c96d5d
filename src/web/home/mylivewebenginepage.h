#pragma once

#include "kywebenginepage.h"

// The page of the service's my-meetings, my-live and address-book views. It turns the links those pages open into
// signals for the widget that owns the view, in this order:
//  1. a live-console, call, host or own-room link ("/live/liveVideo/pcclient/manage", "vantor://call?",
//     "vantor://hostmeeting?", "vantor://calluserroom?") is not loaded; it is handed over percent-decoded
//     (sigOpenMyLiveH5Window) only when the person clicked it in the main frame of a page the client loaded into
//     the view (KyWebEnginePage::mayAct), else the refusal is logged;
//  2. the pages' "vantor://log?tag=nop" ping is dropped silently;
//  3. an invitation-code file of a live broadcast is reported (sigDownloadInvitationCodes) and loads, so that the
//     browser's download starts.
// Everything else loads unless the base refuses it (refusesNavigation: other addresses of the client's schemes act
// only under the same conditions). The view's own navigation filter is not asked, so every finished load is reported.
// The pages log heavily to their console: console messages are dropped. Certificate errors are refused as by the base.
class MyLiveWebEnginePage : public KyWebEnginePage
{
    Q_OBJECT

public:
    explicit MyLiveWebEnginePage(QObject *parent = nullptr);

signals:
    void sigOpenMyLiveH5Window(QString url);
    void sigDownloadInvitationCodes(QString url);

protected:
    void javaScriptConsoleMessage(JavaScriptConsoleMessageLevel level, const QString &message, int lineNumber,
                                  const QString &sourceID) override;
    bool acceptNavigationRequest(const QUrl &url, NavigationType type, bool isMainFrame) override;
};
