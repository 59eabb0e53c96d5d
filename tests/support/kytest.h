#pragma once

#include <QApplication>
#include <QString>
#include <QtTest>

namespace KyTest {
// Points XDG_DATA_HOME, XDG_CONFIG_HOME, XDG_CACHE_HOME and XDG_RUNTIME_DIR at a fresh temporary folder, so the test never touches
// the user's files and tests can run in parallel. Call before the application object exists.
void isolateEnvironment();
// The temporary folder of isolateEnvironment().
QString sandboxDir();

// Whether this process may run a program as another local user (it runs as root).
bool canActAsOtherUser();
// Connects to 127.0.0.1 at `port` as the user nobody, writes `message` and returns what came back until the
// connection was closed; the event loop runs meanwhile. `*finished` tells whether the connection ended in time.
QByteArray exchangeAsOtherUser(quint16 port, const QByteArray &message, bool *finished);
// The command lines (arguments joined by spaces) of the running processes whose parent is `parent`.
QStringList childCommands(qint64 parent);
// A scenario of the simulated SDK by its file name ("gallery.json"; "" for the folder, with a trailing slash), where
// the build copied it beside the test executables (bin/scenarios/). The compiled tests name no folder of the
// checkout, so every checkout's build takes them from the compiler cache. Valid until the test ends.
const char *scenarioPath(const char *fileName);
} // namespace KyTest

// QTEST_MAIN with an isolated data root and the resource bundle registered.
#define KY_TEST_MAIN(TestObject)                                                                                       \
    int main(int argc, char **argv)                                                                                    \
    {                                                                                                                  \
        KyTest::isolateEnvironment();                                                                                  \
        QApplication app(argc, argv);                                                                                  \
        KyResources::init();                                                                                           \
        TestObject tc;                                                                                                 \
        QTEST_SET_MAIN_SOURCE_PATH                                                                                     \
        return QTest::qExec(&tc, argc, argv);                                                                          \
    }

#include "kyresources.h"
