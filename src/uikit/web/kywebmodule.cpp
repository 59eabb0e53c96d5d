#include "kywebmodule.h"

#include "logmessage.h"

#include <QElapsedTimer>
#include <QLibrary>

namespace {
struct ModuleState
{
    QString file;
    KyWebModule::Entry linkedEntry = nullptr;
    bool loaded = false;
};

ModuleState &state()
{
    static ModuleState module;
    return module;
}

[[noreturn]] void fail(const char *what, const QString &detail)
{
    const QByteArray text = detail.toUtf8();
    logMessage("UI", 1, "KyWebModule::ensureLoaded failed: %s: %s", what, text.constData());
    qFatal("The browser module cannot be loaded: %s: %s", what, text.constData());
}
} // namespace

void KyWebModule::setModuleFile(const QString &file)
{
    state().file = file;
}

void KyWebModule::setLinkedEntry(Entry entry)
{
    state().linkedEntry = entry;
}

void KyWebModule::ensureLoaded()
{
    ModuleState &module = state();
    if (module.loaded)
        return;
    if (module.linkedEntry) {
        module.loaded = true;
        module.linkedEntry();
        return;
    }
    if (module.file.isEmpty())
        return;
    QElapsedTimer timer;
    timer.start();
    // The module links the client's libraries the executable has already loaded: it binds to those same copies.
    QLibrary library(module.file);
    library.setLoadHints(QLibrary::ResolveAllSymbolsHint);
    if (!library.load())
        fail("load", library.errorString());
    const auto entry = reinterpret_cast<Entry>(library.resolve(kEntryName));
    if (!entry)
        fail(kEntryName, library.errorString());
    module.loaded = true;
    entry();
    logMessage("UI", 2, "KyWebModule::ensureLoaded %s in %lld ms", module.file.toUtf8().constData(),
               static_cast<long long>(timer.elapsed()));
}

bool KyWebModule::isLoaded()
{
    return state().loaded;
}

void KyWebModule::missingSeam(const char *name)
{
    logMessage("UI", 1, "KyWebModule: no browser module registered the seam %s", name);
    qFatal("No browser module registered the seam %s: the browser's classes are neither loaded nor linked in", name);
}
