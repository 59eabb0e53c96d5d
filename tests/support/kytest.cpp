#include "kytest.h"

#include <QCoreApplication>
#include <QDir>
#include <QHash>
#include <QProcess>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <cstdlib>

#include <unistd.h>

#ifdef KY_TEST_GL_DRIVER
#include <dlfcn.h>
#endif

namespace {
QTemporaryDir *sandbox()
{
    // Lives until exit; QTemporaryDir removes the folder when destroyed.
    static QTemporaryDir dir(QDir::tempPath() + QStringLiteral("/kytest-XXXXXX"));
    return &dir;
}
// Sanitizer builds: the X server's GL driver (Mesa's DRI driver, which a browser page or a GL context loads) keeps
// blocks for as long as it is loaded, and it is unloaded when the X connection closes, before LeakSanitizer looks,
// which then reports those blocks from an unknown module that no suppression can name. Held loaded, the driver's
// own data still points at them, so they are not leaks. The offscreen platform too makes its GL contexts on the X
// server when there is one.
void keepGlDriverLoaded()
{
#ifdef KY_TEST_GL_DRIVER
    if (!qEnvironmentVariableIsEmpty("DISPLAY"))
        dlopen(KY_TEST_GL_DRIVER, RTLD_LAZY | RTLD_LOCAL | RTLD_NODELETE);
#endif
}
} // namespace

void KyTest::isolateEnvironment()
{
    keepGlDriverLoaded();
    const QString root = sandbox()->path();
    for (const char *name : {"XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME"}) {
        const QString dir = root + QLatin1Char('/') + QString::fromLatin1(name).toLower();
        QDir().mkpath(dir);
        qputenv(name, QFile::encodeName(dir));
    }
    // The client's single-instance socket lives in the runtime folder: a client a test starts must not hand its
    // arguments to a client that another test (or another checkout's test run) has running.
    const QString runtime = root + QStringLiteral("/xdg_runtime_dir");
    QDir().mkpath(runtime);
    QFile::setPermissions(runtime, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime));
}

QString KyTest::sandboxDir()
{
    return sandbox()->path();
}

bool KyTest::canActAsOtherUser()
{
    return geteuid() == 0 && !QStandardPaths::findExecutable(QStringLiteral("setpriv")).isEmpty();
}

QByteArray KyTest::exchangeAsOtherUser(quint16 port, const QByteArray &message, bool *finished)
{
    // bash's /dev/tcp is the client: nobody may run /bin/bash, whatever the test's own tools are.
    static const QString script =
        QStringLiteral("exec 3<>/dev/tcp/127.0.0.1/\"$1\" || exit 2; printf '%s' \"$2\" >&3; exec cat <&3");
    QProcess process;
    QSignalSpy done(&process, qOverload<int, QProcess::ExitStatus>(&QProcess::finished));
    process.start(QStringLiteral("setpriv"),
                  {QStringLiteral("--reuid=65534"), QStringLiteral("--regid=65534"), QStringLiteral("--clear-groups"),
                   QStringLiteral("/bin/bash"), QStringLiteral("-c"), script, QStringLiteral("client"),
                   QString::number(port), QString::fromUtf8(message)});
    *finished = process.waitForStarted(10000) && (done.count() > 0 || done.wait(20000));
    if (!*finished) {
        process.kill();
        process.waitForFinished(5000);
    }
    return process.readAllStandardOutput();
}

QStringList KyTest::childCommands(qint64 parent)
{
    QStringList commands;
    for (const QString &pid : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
        QFile command(QStringLiteral("/proc/%1/cmdline").arg(pid));
        if (!stat.open(QIODevice::ReadOnly) || !command.open(QIODevice::ReadOnly))
            continue;
        // The parent is the second field after the parenthesised command name (which may hold spaces).
        const QByteArray text = stat.readAll();
        if (text.mid(text.lastIndexOf(')') + 2).split(' ').value(1).toLongLong() == parent)
            commands << QString::fromLocal8Bit(command.readAll().replace('\0', ' ')).trimmed();
    }
    return commands;
}

const char *KyTest::scenarioPath(const char *fileName)
{
    static QHash<QByteArray, QByteArray> paths;
    QByteArray &path = paths[QByteArray(fileName)];
    if (path.isEmpty())
        path = QFile::encodeName(QCoreApplication::applicationDirPath() + QStringLiteral("/scenarios/") +
                                 QString::fromUtf8(fileName));
    return path.constData();
}
