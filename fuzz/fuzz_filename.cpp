// File names from outside (chat files, console exports, invitation codes, upgrade packages, snapshots): the safe
// name is what is shown and what is written, and the file it names lies inside the folder it is joined to. Each
// input is a name; the file is really created in a folder of its own and the folder listed.
#include "fuzzcheck.h"
#include "kyfilename.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

namespace {
QTemporaryDir *g_root = nullptr;
}

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    static QCoreApplication app(*argc, *argv);
    static QTemporaryDir root;
    g_root = &root;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString dir = g_root->path() + QStringLiteral("/folder");
    QDir().mkpath(dir);
    const QString name = QString::fromUtf8(reinterpret_cast<const char *>(data), int(size));

    const QString shown = KyFileName::safe(name);
    KY_FUZZ_CHECK(!shown.isEmpty());
    KY_FUZZ_CHECK(KyFileName::isSafe(shown));
    KY_FUZZ_CHECK(KyFileName::safe(shown) == shown);
    KY_FUZZ_CHECK(shown.toUtf8().size() <= KyFileName::kMaxBytes);
    KY_FUZZ_CHECK(QString::fromUtf8(shown.toUtf8()) == shown);
    KY_FUZZ_CHECK(!shown.startsWith(QLatin1Char(':')) && !shown.startsWith(QLatin1Char('.')));
    KY_FUZZ_CHECK(!shown.contains(QLatin1Char('/')) && !shown.contains(QLatin1Char('\\')) && !shown.contains(QChar(0)));

    const QString path = KyFileName::pathInside(dir, name);
    KY_FUZZ_CHECK(path == dir + QLatin1Char('/') + shown);
    KY_FUZZ_CHECK(QDir::cleanPath(path) == path);
    const QFileInfo info(path);
    KY_FUZZ_CHECK(info.fileName() == shown);
    KY_FUZZ_CHECK(info.absolutePath() == dir);

    // Written, the folder holds exactly the file of the shown name.
    QFile file(path);
    KY_FUZZ_CHECK(file.open(QIODevice::WriteOnly));
    file.close();
    const QStringList listed =
        QDir(dir).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    KY_FUZZ_CHECK(listed == QStringList{shown});
    KY_FUZZ_CHECK(QFile::remove(path));
    return 0;
}
