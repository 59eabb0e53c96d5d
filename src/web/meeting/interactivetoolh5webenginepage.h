#pragma once

#include "kywebenginepage.h"

// The page of the interactive tool window. The service's tool pages report what the participant did by navigating
// to "zelvo-close://" addresses; the page turns those into signals once the navigation gate has seen that the tool
// page itself made the navigation (the report then ends where the page is). Every other navigation is accepted.
class InteractiveToolH5WebEnginePage : public KyWebEnginePage
{
    Q_OBJECT

public:
    explicit InteractiveToolH5WebEnginePage(QObject *parent = nullptr);

signals:
    void sigHideQuizWindow();
    void sigEvaluationDidSubmitted();
    void sigQuizDidSubmitted(int status);

protected:
    bool acceptNavigationRequest(const QUrl &url, NavigationType type, bool isMainFrame) override;

private:
    void _report(const QString &lowered);
};
