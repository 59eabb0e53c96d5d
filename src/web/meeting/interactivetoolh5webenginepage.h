#pragma once

#include "kywebenginepage.h"

#include <QUrl>

// The page of the interactive tool window. The service's tool pages report what the participant did by navigating
// to "zelvo-close://" addresses; the page turns those into signals and refuses them (they lead nowhere). Other main
// frame navigations stay inside the tool page's origin; an http(s) link elsewhere opens in the system's browser.
class InteractiveToolH5WebEnginePage : public KyWebEnginePage
{
    Q_OBJECT

public:
    explicit InteractiveToolH5WebEnginePage(QObject *parent = nullptr);

    // The tool page the window loads: its origin is the one the page may navigate within.
    void setToolUrl(const QUrl &url);

signals:
    void sigHideQuizWindow();
    void sigEvaluationDidSubmitted();
    void sigQuizDidSubmitted(int status);

protected:
    bool acceptNavigationRequest(const QUrl &url, NavigationType type, bool isMainFrame) override;

private:
    QUrl m_toolUrl;
};
