#pragma once

#include "kywebenginepage.h"

// The page of the live-management console window. A chat link of the console ("/nop/live/chat" or "/build/chat")
// carries the live-management address the meeting window needs: a service address in the main frame of the page
// the window loaded is reported (sigSetLiveManagerUrl); it still loads. Every navigation loads; the view's own
// navigation filter is not asked. Console messages and certificate errors are handled by the base.
class MyLiveH5WebEnginePage : public KyWebEnginePage
{
    Q_OBJECT

public:
    explicit MyLiveH5WebEnginePage(QObject *parent = nullptr);

signals:
    void sigSetLiveManagerUrl(QString url);

protected:
    bool acceptNavigationRequest(const QUrl &url, NavigationType type, bool isMainFrame) override;
};
