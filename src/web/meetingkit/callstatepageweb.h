#pragma once

// The browser module's call-state panel (MeetingStateWidget); the module's entry installs its maker.
extern "C" void kyWebRegisterCallStatePage();
