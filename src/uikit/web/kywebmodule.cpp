#include "kywebmodule.h"

#include "logmessage.h"

#include <QElapsedTimer>
#include <QLibrary>

namespace {
struct ModuleState
{
    QString file;
    std::function<void()> initializer;
    bool loaded = false;
};

ModuleState &state()
{
    static ModuleState module;
    return module;
}
} // namespace

void KyWebModule::setModuleFile(const QString &file, std::function<void()> initializer)
{
    state().file = file;
    state().initializer = std::move(initializer);
}

void KyWebModule::ensureLoaded()
{
    ModuleState &module = state();
    if (module.loaded || module.file.isEmpty())
        return;
    QElapsedTimer timer;
    timer.start();
    // Global symbols: the executable's calls into the module are bound when first made, against the global scope.
    QLibrary library(module.file);
    library.setLoadHints(QLibrary::ExportExternalSymbolsHint | QLibrary::ResolveAllSymbolsHint);
    if (!library.load()) {
        const QByteArray error = library.errorString().toUtf8();
        logMessage("UI", 1, "KyWebModule::ensureLoaded failed: %s", error.constData());
        qFatal("The browser module cannot be loaded: %s", error.constData());
    }
    module.loaded = true;
    if (module.initializer)
        module.initializer();
    logMessage("UI", 2, "KyWebModule::ensureLoaded %s in %lld ms", module.file.toUtf8().constData(),
               static_cast<long long>(timer.elapsed()));
}

bool KyWebModule::isLoaded()
{
    return state().loaded;
}
