// The chat window is a browser page: it is made and connected here, with the browser's classes.
#include "immanager.h"

#include "imwindow.h"

void IMManager::_makeChatWindow()
{
    m_chatWindow = new IMWindow;
    IMManager *owner = getInstance();
    connect(m_chatWindow, &IMWindow::sigMessageFromH5, owner, &IMManager::onMessageFromH5);
    connect(m_chatWindow, &IMWindow::sigWithdrawMsg, owner, &IMManager::onWithdrawMsg);
    connect(m_chatWindow, &IMWindow::sigIMFileSaveAs, owner, &IMManager::onIMFileSaveAs);
    connect(m_chatWindow, &IMWindow::sigIMFileOpen, owner, &IMManager::onIMFileOpen);
    connect(m_chatWindow, &IMWindow::sigIMFileCancelDownload, owner, &IMManager::onIMFileCancelDownload);
    connect(m_chatWindow, &IMWindow::sigIMWindowDidClosed, owner, &IMManager::onIMWindowDidClosed);
    connect(m_chatWindow, &IMWindow::sigIMWindowDidHide, owner, &IMManager::onIMWindowDidHide);
    connect(m_chatWindow, &IMWindow::sigIMWindowDidDeminiaturize, owner, &IMManager::onIMWindowDidDeminiaturize);
}
