/*
 * Gives the chat manager a factory for its web chat window. Each call makes an IMWindow and
 * connects its message, file and window signals to the manager before handing it over.
 */
#include "imchatwindowweb.h"

#include "immanager.h"
#include "imwindow.h"

void IMChatWindowWeb::registerMaker()
{
    IMManager::setChatWindowMaker([](IMManager *owner) -> IMChatWindow * {
        // Created without a parent, so Qt's object tree will not delete it.
        auto *window = new IMWindow;
        QObject::connect(window, &IMWindow::sigMessageFromH5, owner, &IMManager::onMessageFromH5);
        QObject::connect(window, &IMWindow::sigWithdrawMsg, owner, &IMManager::onWithdrawMsg);
        QObject::connect(window, &IMWindow::sigIMFileSaveAs, owner, &IMManager::onIMFileSaveAs);
        QObject::connect(window, &IMWindow::sigIMFileOpen, owner, &IMManager::onIMFileOpen);
        QObject::connect(window, &IMWindow::sigIMFileCancelDownload, owner, &IMManager::onIMFileCancelDownload);
        QObject::connect(window, &IMWindow::sigIMWindowDidClosed, owner, &IMManager::onIMWindowDidClosed);
        QObject::connect(window, &IMWindow::sigIMWindowDidHide, owner, &IMManager::onIMWindowDidHide);
        QObject::connect(window, &IMWindow::sigIMWindowDidDeminiaturize, owner, &IMManager::onIMWindowDidDeminiaturize);
        return window;
    });
}
