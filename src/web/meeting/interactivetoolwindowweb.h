#pragma once

// The browser module's interactive tools' window (InteractiveToolH5Window) for the meeting-control manager; the
// module's entry installs its maker.
namespace InteractiveToolWindowWeb {
void registerMaker();
}
