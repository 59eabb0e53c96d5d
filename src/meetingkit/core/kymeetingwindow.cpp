#include "kymeetingwindow.h"

#include "kymeetingwindowimpl.h"
#include "logmessage.h"

#include <QMetaType>
#include <QWidget>

#include <exception>

KyMeetingWindow::KyMeetingWindow(QObject *parent) : QObject(parent) {}

KyMeetingWindow *KyMeetingWindow::create(bool shareJoinMode, QWidget *parent)
{
    // The two slots may be invoked queued by name.
    qRegisterMetaType<KyMeetingWindowCloseForm>("KyMeetingWindowCloseForm");
    qRegisterMetaType<PyxaSDK::KyCallInfo>("KyCallInfo");

    // Building the facade builds its controller (provider, windows' controller, notifier, adaptor hook-up and the
    // hidden host console); a failure there unwinds what the constructors finished.
    KyMeetingWindowImpl *facade = nullptr;
    try {
        facade = new KyMeetingWindowImpl(parent);
    } catch (const std::exception &error) {
        logMessage("UI", 2, "%s, construct failed: %s", "KyMeetingWindow::create", error.what());
        return nullptr;
    }
    try {
        facade->controller()->setCallback(facade);
        facade->setMeetingMode(shareJoinMode);
    } catch (const std::exception &error) {
        logMessage("UI", 2, "%s, start failed: %s", "KyMeetingWindow::create", error.what());
        facade->controller()->setCallback(nullptr);
        // The controller's destructor releases the windows made so far and the host console.
        delete facade;
        return nullptr;
    }
    return facade;
}
