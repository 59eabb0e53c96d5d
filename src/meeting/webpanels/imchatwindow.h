#pragma once

#include <QString>

#include <functional>

class IMManager;
class QWidget;

// The chat window as the chat manager drives it. The window is a browser page (IMWindow), made by the browser module
// through the maker its entry installs (IMManager::setChatWindowMaker), which also connects the window's reports to
// the manager's slots.
class IMChatWindow
{
public:
    using Maker = std::function<IMChatWindow *(IMManager *manager)>;

    virtual ~IMChatWindow() = default;

    // The window itself: shown, hidden, docked and deleted by the manager.
    virtual QWidget *widget() = 0;
    // Closes without waiting for the page (shut-down); the page's close script is still sent.
    virtual void closeNow() = 0;
    // Loads a non-empty address; an empty one loads nothing.
    virtual void loadChatUrl(const QString &url) = 0;
    virtual void setHold(bool hold) = 0;
    virtual void setHost(bool host) = 0;
    virtual void imFileDownloadProgress(const QString &msgId, double progress) = 0;
    virtual void imFileDownloadStatus(const QString &msgId, int status) = 0;
};
