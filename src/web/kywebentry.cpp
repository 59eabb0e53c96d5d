// The browser module's entry: KyWebModule calls it once, right after loading the module (or, where the browser's
// classes are linked in, on first use), before anything else of the module is used. It teaches the browser the
// client's schemes and fills the seams through which the classes outside the module reach their browser parts.
#include "callstatepageweb.h"
#include "compereconsoleweb.h"
#include "h5loadwidgetweb.h"
#include "homepagesweb.h"
#include "imchatwindowweb.h"
#include "interactivetoolwindowweb.h"
#include "invitelinkweb.h"
#include "kyclientschemes.h"
#include "kyhiddenwebpageweb.h"
#include "liveplayerwideget.h"
#include "livesidebarweb.h"
#include "ssologinwebpage.h"

// The window pages of the home window and the meeting window. Where the browser's classes are linked in rather than
// loaded, a program takes them only when it links those windows' libraries and asks for them by name
// (ky_link_web_where_needed): weak references here do not bring them. The module holds them all.
extern "C" {
void kyWebRegisterCallStatePage() __attribute__((weak));
void kyWebRegisterHomePages() __attribute__((weak));
void kyWebRegisterLiveSideBar() __attribute__((weak));
}

extern "C" __attribute__((visibility("default"))) void kyWebModuleRegister()
{
    KyClientSchemes::registerSchemes();
    KyClientSchemes::registerHandlerInstaller();
    CompereConsoleWeb::registerMaker();
    H5LoadWidgetWeb::registerMaker();
    IMChatWindowWeb::registerMaker();
    InteractiveToolWindowWeb::registerMaker();
    InviteLinkWeb::registerMaker();
    KyHiddenWebPageWeb::registerMaker();
    SSOLoginWebPage::registerFactory();
    livePlayerWideget::registerFactory();
    for (void (*registerPart)() : {kyWebRegisterCallStatePage, kyWebRegisterHomePages, kyWebRegisterLiveSideBar})
        if (registerPart)
            registerPart();
}
