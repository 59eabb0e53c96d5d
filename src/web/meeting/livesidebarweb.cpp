/*
 * Installs a maker that creates the live side panel as a SideBarWindow.
 */
#include "livesidebarweb.h"

#include "sidebarwindow.h"

void kyWebRegisterLiveSideBar()
{
    KyLiveSideBar::setMaker([](QWidget *parent) -> KyLiveSideBar * { return new SideBarWindow(parent); });
}
