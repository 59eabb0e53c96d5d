#include "avatorrotataanimationwidget.h"
#include "h5manager.h"
#include "kyapplication.h"
#include "kyoutlookservice.h"
#include "kystartup.h"
#include "kyunixsignalwatcher.h"
#include "kywebenginestartup.h"
#include "liveplayerwideget.h"
#include "loginrequests.h"
#include "ssologinwebpage.h"

// Start-up and shut-down. A process lives one of two lives, decided by the application object: it forwards its
// launch argument to the running instance and ends, or it serves: services, the first windows, the event loop,
// then the shut-down order. The SDK is started by the application object's constructor, before any window.
int main(int argc, char *argv[])
{
    KyStartup::prepareBeforeApplication();
    // The browser takes custom schemes only before the application object exists.
    H5Manager::registerSchemes();
    // The browser starts on first use; its GL context is made then, not while the application object is built.
    KyWebEngineStartup::deferGraphics();
    // Windows of higher subsystems that the web kit creates.
    SSOLoginWebPage::registerFactory();
    livePlayerWideget::registerFactory();
    AvatorRotataAnimationWidget::registerFactory();
    const QString appId = KyStartup::applicationId();

    KyApplication app(appId, argc, argv);
    if (app.previousInstanceStayed())
        return KyStartup::kExitPreviousInstanceStayed;
    KyStartup::raiseWindowShieldIfSigningIn();
    if (app.isRunning())
        return KyStartup::forward(app, argc, argv) ? 0 : KyStartup::kExitForwardFailed;

    KyUnixSignalWatcher sessionEnd;
    QObject::connect(&sessionEnd, &KyUnixSignalWatcher::endRequested, &app, &QCoreApplication::quit);

    KyStartup::bringUpServices(appId);
    KyStartup::logArguments(argc, argv);
    KyStartup::showFirstWindows();
    // Every login window, the first one and those made later, answers the add-in's sign-in request.
    QObject::connect(KyOutLookService::instance(), &KyOutLookService::needLogin, LoginRequests::instance(),
                     &LoginRequests::needLogin);

    app.exec();
    KyStartup::shutDown();
    return 0;
}
