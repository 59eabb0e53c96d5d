#pragma once

// The browser module's hidden page (KyHiddenWebPage); the module's entry installs its maker.
namespace KyHiddenWebPageWeb {
void registerMaker();
}
