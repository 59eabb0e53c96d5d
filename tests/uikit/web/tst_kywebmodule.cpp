#include "kyhiddenwebpage.h"
#include "kywebmodule.h"

#include <QtTest>

#include <cstdio>
#include <dlfcn.h>

#include <functional>

// The module loader and the seams it fills: a small real module whose symbols the whole process sees and whose entry
// runs once; the entry of a test that links the browser's classes in, run on the first use of a seam; and a seam
// reached with no module behind it, which ends the process with the seam's name (run in a child process).
namespace {
constexpr int kChildWaitMs = 30000;
const char kSeamName[] = "TestSeam::maker";

KyWebSeam<std::function<int()>> &testSeam()
{
    static KyWebSeam<std::function<int()>> seam(kSeamName);
    return seam;
}

int g_linkedEntries = 0;

void linkedEntry()
{
    ++g_linkedEntries;
    testSeam().set([] { return 42; });
}

// The child's scenarios: the test binary run with "--child <scenario>".
int runChild(const QByteArray &scenario)
{
    // Whatever the test links, the scenario decides which entry there is.
    KyWebModule::setLinkedEntry(nullptr);
    if (scenario == "linked") {
        KyWebModule::setLinkedEntry(&linkedEntry);
        const int first = testSeam().get()();
        const int second = testSeam().get()();
        printf("value %d %d entries %d\n", first, second, g_linkedEntries);
        return 0;
    }
    if (scenario == "missing-seam") {
        testSeam().get();
        return 0;
    }
    if (scenario == "missing-hidden-page") {
        // One of the client's seams: the add-in service's page.
        KyHiddenWebPage::create(nullptr);
        return 0;
    }
    if (scenario == "missing-module") {
        KyWebModule::setModuleFile(QStringLiteral("/nonexistent/libKySelQAWeb.so"));
        KyWebModule::ensureLoaded();
        return 0;
    }
    return 2;
}
} // namespace

class TestKyWebModule : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // The in-process cases load the probe module, not the entry the test may link.
        KyWebModule::setLinkedEntry(nullptr);
    }

    void withoutFileNothingLoads()
    {
        KyWebModule::ensureLoaded();
        QVERIFY(!KyWebModule::isLoaded());
        QVERIFY(!dlopen(KY_WEB_MODULE_PROBE, RTLD_NOW | RTLD_NOLOAD));
    }

    void loadsOnceAndRunsTheEntry()
    {
        KyWebModule::setModuleFile(QStringLiteral(KY_WEB_MODULE_PROBE));
        KyWebModule::ensureLoaded();
        KyWebModule::ensureLoaded();
        QVERIFY(KyWebModule::isLoaded());
        void *module = dlopen(KY_WEB_MODULE_PROBE, RTLD_NOW | RTLD_NOLOAD);
        QVERIFY(module);
        // Its symbols stay its own: nothing else in the process binds to them.
        QVERIFY(!dlsym(RTLD_DEFAULT, "kyWebModuleProbeEntries"));
        auto entries = reinterpret_cast<int (*)()>(dlsym(module, "kyWebModuleProbeEntries"));
        QVERIFY(entries);
        QCOMPARE(entries(), 1);
        dlclose(module);
    }

    void child_data()
    {
        QTest::addColumn<QByteArray>("scenario");
        QTest::addColumn<bool>("succeeds");
        QTest::addColumn<QByteArray>("output");
        // The linked entry runs once, on the first use of a seam, and fills it.
        QTest::newRow("linked entry") << QByteArray("linked") << true << QByteArray("value 42 42 entries 1");
        // No module behind the seam: the process ends, naming the seam.
        QTest::newRow("missing seam") << QByteArray("missing-seam") << false
                                      << QByteArray("No browser module registered the seam TestSeam::maker");
        QTest::newRow("missing client seam")
            << QByteArray("missing-hidden-page") << false
            << QByteArray("No browser module registered the seam KyHiddenWebPage::Maker");
        QTest::newRow("missing module") << QByteArray("missing-module") << false
                                        << QByteArray("The browser module cannot be loaded: load");
    }

    void child()
    {
        QFETCH(QByteArray, scenario);
        QFETCH(bool, succeeds);
        QFETCH(QByteArray, output);
        QProcess process;
        process.start(QCoreApplication::applicationFilePath(),
                      {QStringLiteral("--child"), QString::fromLatin1(scenario)});
        QVERIFY(process.waitForFinished(kChildWaitMs));
        const QByteArray out = process.readAllStandardOutput() + process.readAllStandardError();
        QVERIFY2(out.contains(output), out.constData());
        const bool clean = process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
        QCOMPARE(clean, succeeds);
    }
};

int main(int argc, char *argv[])
{
    if (argc == 3 && qstrcmp(argv[1], "--child") == 0) {
        QCoreApplication app(argc, argv);
        return runChild(argv[2]);
    }
    QCoreApplication app(argc, argv);
    TestKyWebModule test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_kywebmodule.moc"
