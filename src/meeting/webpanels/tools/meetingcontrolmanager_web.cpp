// The interactive tools' window is a browser page: it is made and connected here, with the browser's classes.
#include "meetingcontrolmanager.h"

#include "interactivetoolh5window.h"
#include "meetingnotifywidget.h"

void MeetingControlManager::_makeToolWindow()
{
    _toolWindow = new InteractiveToolH5Window(_notifyWidget);
    connect(_toolWindow, &InteractiveToolH5Window::sigHideQuizWindow, this,
            &MeetingControlManager::handleHideMeetingControlWindow);
    connect(_toolWindow, &InteractiveToolH5Window::sigEvaluationDidSubmitted, this,
            &MeetingControlManager::handleEvaluationDidSubmitted);
    connect(_toolWindow, &InteractiveToolH5Window::sigQuizDidSubmitted, this, &MeetingControlManager::onQuizDidSubmitted);
}
