#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

// Points the per-user folders (data, configuration, cache, runtime, home) at a temporary folder of the process, so
// that a fuzz target that writes the key-value store, settings or downloads never touches the user's files. Call
// before the application object exists; the folder is removed at exit.
namespace KyFuzz {
inline QString isolateEnvironment()
{
    static QTemporaryDir sandbox(QDir::tempPath() + QStringLiteral("/kyfuzz-XXXXXX"));
    const QByteArray root = QFile::encodeName(sandbox.path());
    for (const char *name : {"XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME"}) {
        const QByteArray dir = root + '/' + QByteArray(name).toLower();
        QDir().mkpath(QFile::decodeName(dir));
        qputenv(name, dir);
    }
    const QByteArray runtime = root + "/runtime";
    QDir().mkpath(QFile::decodeName(runtime));
    QFile::setPermissions(QFile::decodeName(runtime), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    qputenv("XDG_RUNTIME_DIR", runtime);
    qputenv("HOME", root);
    return sandbox.path();
}
} // namespace KyFuzz
