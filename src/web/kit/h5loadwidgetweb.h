#pragma once

// The browser module's part of H5LoadWidget (its view and page); the module's entry installs its maker.
namespace H5LoadWidgetWeb {
void registerMaker();
}
