#include "kywebmodule.h"

#include <QtTest>

#include <dlfcn.h>

// The module loader with a small real module: nothing without a file, then one load whose symbols the whole process
// sees (the executable's calls into the module are bound against the global scope) and one run of the initializer.
class TestKyWebModule : public QObject
{
    Q_OBJECT

private slots:
    void withoutFileNothingLoads()
    {
        KyWebModule::ensureLoaded();
        QVERIFY(!KyWebModule::isLoaded());
        QVERIFY(!dlsym(RTLD_DEFAULT, "kyWebModuleProbe"));
    }

    void loadsOnceWithGlobalSymbols()
    {
        int initialized = 0;
        KyWebModule::setModuleFile(QStringLiteral(KY_WEB_MODULE_PROBE), [&initialized] {
            // The module's symbols are there when the initializer runs.
            QVERIFY(dlsym(RTLD_DEFAULT, "kyWebModuleProbe"));
            ++initialized;
        });
        KyWebModule::ensureLoaded();
        KyWebModule::ensureLoaded();
        QVERIFY(KyWebModule::isLoaded());
        QCOMPARE(initialized, 1);
        auto probe = reinterpret_cast<int (*)()>(dlsym(RTLD_DEFAULT, "kyWebModuleProbe"));
        QVERIFY(probe);
        QCOMPARE(probe(), 42);
    }
};

QTEST_GUILESS_MAIN(TestKyWebModule)
#include "tst_kywebmodule.moc"
