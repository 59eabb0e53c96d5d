#include "livesidebarweb.h"

#include "sidebarwindow.h"

void LiveSideBarWeb::registerMaker()
{
    KyLiveSideBar::setMaker([](QWidget *parent) -> KyLiveSideBar * { return new SideBarWindow(parent); });
}
