#include "kyapplication.h"
#include "kycommandline.h"
#include "kyoutlookservice.h"
#include "kysqlcipherdriver.h"
#include "kystartup.h"
#include "kyunixsignalwatcher.h"
#include "kywebenginestartup.h"
#include "kywebmodule.h"
#include "loginrequests.h"

// Start-up and shut-down. A process lives one of two lives, decided by the application object: it forwards its
// launch argument to the running instance and ends, or it serves: services, the first windows, the event loop,
// then the shut-down order. The SDK is started by the application object's constructor, before any window.
int main(int argc, char *argv[])
{
    // Before anything else: a launch URL's secrets leave the command line other users can read, and everything
    // below works on the copy.
    KyCommandLine commandLine(argc, argv);
    argv = commandLine.argv();
    // The account database's driver is part of the executable (its SQLCipher stays private to it).
    KySqlCipherDriver::registerDriver();
    KyStartup::prepareBeforeApplication();
    // The browser starts on first use; its GL context is made then, not while the application object is built.
    KyWebEngineStartup::deferGraphics();
    // The browser's classes are in the module beside the executable, loaded on first use. Its entry teaches the
    // browser the custom schemes and installs the seams of the classes that own browser parts.
    KyWebModule::setModuleFile(KyStartup::webModuleFile());
    const QString appId = KyStartup::applicationId();

    KyApplication app(appId, argc, argv);
    KyStartup::raiseWindowShieldIfSigningIn();
    if (app.isRunning())
        return KyStartup::forward(app) ? 0 : KyStartup::kExitForwardFailed;

    KyUnixSignalWatcher sessionEnd;
    QObject::connect(&sessionEnd, &KyUnixSignalWatcher::endRequested, &app, &QCoreApplication::quit);

    KyStartup::bringUpServices(appId);
    KyStartup::logArguments(argc, argv);
    KyStartup::showFirstWindows();
    KyStartup::loadWebModuleWhenIdle();
    // Every login window, the first one and those made later, answers the add-in's sign-in request.
    QObject::connect(KyOutLookService::instance(), &KyOutLookService::needLogin, LoginRequests::instance(),
                     &LoginRequests::needLogin);

    app.exec();
    KyStartup::shutDown();
    return 0;
}
