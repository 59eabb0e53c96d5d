#pragma once

#include <QString>

#include <functional>

class BaseFramelessDialog;
class MeetingControlManager;
class QWidget;

// The interactive tools' window as the meeting-control manager drives it. The window is a browser page
// (InteractiveToolH5Window), made by the browser module through the maker its entry installs
// (MeetingControlManager::setToolWindowMaker), which also connects the window's reports to the manager's slots.
class InteractiveToolWindow
{
public:
    using Maker = std::function<InteractiveToolWindow *(MeetingControlManager *manager, QWidget *parent)>;

    virtual ~InteractiveToolWindow() = default;

    // The window itself: placed, shown and closed by the manager.
    virtual BaseFramelessDialog *dialog() = 0;
    virtual void setTitle(const QString &title) = 0;
    // Loads the address when it differs from the one loaded last (and forgets an early submission then).
    virtual void setUrl(const QString &url) = 0;
    // Tells the page that the tool ended at `endTime` (milliseconds since 1970 UTC, decimal).
    virtual void setEndTime(const QString &endTime) = 0;
};
