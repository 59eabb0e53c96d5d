// The browser module's entry: KyWebModule calls it once, right after loading the module (or, where the browser's
// classes are linked in, on first use), before anything else of the module is used. It teaches the browser the
// client's schemes and fills the seams through which the classes outside the module reach their browser parts.
#include "avatorrotataanimationwidget.h"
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

extern "C" __attribute__((visibility("default"))) void kyWebModuleRegister()
{
    KyClientSchemes::registerSchemes();
    KyClientSchemes::registerHandlerInstaller();
    AvatorRotataAnimationWidget::registerFactory();
    CompereConsoleWeb::registerMaker();
    H5LoadWidgetWeb::registerMaker();
    IMChatWindowWeb::registerMaker();
    InteractiveToolWindowWeb::registerMaker();
    InviteLinkWeb::registerMaker();
    KyHiddenWebPageWeb::registerMaker();
    livePlayerWideget::registerFactory();
    kyWebRegisterCallStatePage();
    kyWebRegisterHomePages();
    kyWebRegisterLiveSideBar();
}
