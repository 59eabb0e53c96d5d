#pragma once

#include "kyseam.h"

#include <QString>

// The client's browser module. The executable holds no code of the embedded browser: its browser pages, views and
// scheme handlers are in a module beside it, loaded on first use, so that the browser's libraries stay off the way
// to the first window. Code outside the module never calls into it directly: each class that owns a browser part
// reaches it through a seam of its own subsystem (KyWebSeam), which the module fills when it loads.
//
// The module exports one entry function (kEntryName, of type Entry) that registers all its seams. ensureLoaded loads
// the module once and calls its entry. Start-up names the module's file (setModuleFile); tests, benchmarks and tools
// that link the browser's classes in name the linked entry instead (setLinkedEntry), which ensureLoaded then calls the
// same way. With neither, ensureLoaded has nothing to do and every seam stays empty. GUI thread.
class KyWebModule
{
public:
    using Entry = void (*)();
    static constexpr const char *kEntryName = "kyWebModuleRegister";

    KyWebModule() = delete;

    static void setModuleFile(const QString &file);
    static void setLinkedEntry(Entry entry);
    // Loads the module and runs its entry once. A module that cannot be loaded, or lacks the entry, ends the process:
    // nothing of it could be used.
    static void ensureLoaded();
    static bool isLoaded();
    // Ends the process: the seam `name` was reached while no module had registered it.
    [[noreturn]] static void missingSeam(const char *name);
};

// A factory (or any function) of the browser module, installed by its entry. get() loads the module first, so its
// callers need not; an empty seam after that is a fault of the build and ends the process with the seam's name.
template <typename T> class KyWebSeam
{
public:
    explicit KyWebSeam(const char *name) : m_name(name) {}

    T get() const
    {
        KyWebModule::ensureLoaded();
        T value = m_value.get();
        if (!value)
            KyWebModule::missingSeam(m_name);
        return value;
    }

    void set(T value) { m_value.set(std::move(value)); }

private:
    const char *m_name;
    KySeam<T> m_value;
};
