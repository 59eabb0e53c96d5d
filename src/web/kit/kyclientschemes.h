#pragma once

#include <QString>

// The client's own URL schemes ("vantor", "zelvo-call", ...), which pages use to make the client act, and the
// handler that takes them on the browser's default profile for the H5 manager.
namespace KyClientSchemes {
// Registers the seven schemes with the browser, once; before the browser starts (the browser module's entry does).
void registerSchemes();
// Whether the scheme is one of the client's own; letter case ignored.
bool isClientScheme(const QString &scheme);
// Fills H5Manager's seam: its scheme handler (MySchemeHandler) installed on the default profile.
void registerHandlerInstaller();
} // namespace KyClientSchemes
