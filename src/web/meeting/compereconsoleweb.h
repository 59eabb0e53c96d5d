#pragma once

// The browser module's host console (CompereWindow); the module's entry installs its maker.
namespace CompereConsoleWeb {
void registerMaker();
}
