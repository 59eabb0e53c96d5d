#pragma once

// The browser module's live-mode side panel (SideBarWindow); the module's entry installs its maker.
extern "C" void kyWebRegisterLiveSideBar();
