// Linked into the tests, benchmarks and tools that link the browser's classes instead of loading the module: they
// fill the module's seams through the same entry, which runs as the application object is made (as early as the
// client's module could load), so that a test may still replace what it installs.
#include "kywebmodule.h"

#include <QCoreApplication>

extern "C" void kyWebModuleRegister();

namespace {
const bool g_linked = [] {
    KyWebModule::setLinkedEntry(&kyWebModuleRegister);
    return true;
}();

void runLinkedEntry()
{
    KyWebModule::ensureLoaded();
}
} // namespace

Q_COREAPP_STARTUP_FUNCTION(runLinkedEntry)
