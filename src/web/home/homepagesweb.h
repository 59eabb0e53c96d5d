#pragma once

// The browser module's pages of the home window (the cloud folder, the address book, the message centre, my live and
// my meetings); the module's entry installs their makers.
extern "C" void kyWebRegisterHomePages();
