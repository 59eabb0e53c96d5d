/*
 * Gives the meeting-control manager a function that builds its tool window, so the manager can
 * create one without naming the browser-based class. The window's reports are wired to the manager
 * before it is handed over.
 */
#include "interactivetoolwindowweb.h"

#include "interactivetoolh5window.h"
#include "meetingcontrolmanager.h"

void InteractiveToolWindowWeb::registerMaker()
{
    MeetingControlManager::setToolWindowMaker(
        [](MeetingControlManager *manager, QWidget *parent) -> InteractiveToolWindow * {
            auto *window = new InteractiveToolH5Window(parent);
            // The manager is the receiver, so Qt drops these connections when either side is
            // destroyed.
            QObject::connect(window, &InteractiveToolH5Window::sigHideQuizWindow, manager,
                             &MeetingControlManager::handleHideMeetingControlWindow);
            QObject::connect(window, &InteractiveToolH5Window::sigEvaluationDidSubmitted, manager,
                             &MeetingControlManager::handleEvaluationDidSubmitted);
            QObject::connect(window, &InteractiveToolH5Window::sigQuizDidSubmitted, manager,
                             &MeetingControlManager::onQuizDidSubmitted);
            return window;
        });
}
