#pragma once

#include <QString>

#include <functional>

// The client's browser module. The executable holds no code of the embedded browser: its browser pages, views and
// scheme handlers are in a module beside it, loaded on first use, so that the browser's libraries stay off the way
// to the first window. Code outside the module calls ensureLoaded before it makes or calls anything of the module.
//
// Start-up names the module's file (setModuleFile). Without a file, as in tests and tools that link the browser's
// classes in, ensureLoaded has nothing to do. GUI thread.
class KyWebModule
{
public:
    KyWebModule() = delete;

    // `initializer` runs once, right after the module is loaded, before anything else of it is used.
    static void setModuleFile(const QString &file, std::function<void()> initializer);
    // Loads the module once. A module that cannot be loaded ends the process: nothing of it could be used.
    static void ensureLoaded();
    static bool isLoaded();
};
