#include "exceptionmanager.h"

#include "kycrashhandler.h"
#include "kycreateonce.h"
#include "kysignalcrashhandler.h"
#include "logmessage.h"

#include <QAtomicPointer>
#include <QDir>
#include <QFile>
#include <QStandardPaths>

namespace {
// The start is bounded: a handler that never becomes ready must not hold up the application's start.
constexpr int kHandlerReadyTimeoutMs = 3000;
const QLatin1String kDumpMarker(".dmp");

QStringList entriesOf(const QDir &dir)
{
    return dir.entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System, QDir::Unsorted);
}
} // namespace

ExceptionManager *ExceptionManager::instance()
{
    static QAtomicPointer<ExceptionManager> s_instance;
    return kyCreateOnce(s_instance, [] { return new ExceptionManager(std::make_unique<KySignalCrashHandler>()); });
}

ExceptionManager::ExceptionManager(std::unique_ptr<KyCrashHandler> handler, QObject *parent)
    : QObject(parent), m_handler(std::move(handler))
{}

ExceptionManager::~ExceptionManager() = default;

void ExceptionManager::init(const QString &appName, const QString &databaseDir)
{
    m_appName = appName;
    m_dumpDir = databaseDir;
    // A failed start leaves the client running without crash capture, silently.
    startCrashpadHandler(m_dumpDir);
    m_dumpDir += QLatin1Char('/') + QLatin1String(KyCrashHandler::kReportsSubdir) + QLatin1Char('/');
}

bool ExceptionManager::startCrashpadHandler(const QString &databaseDir)
{
    if (!m_handler || !m_handler->start(databaseDir))
        return false;
    return m_handler->waitUntilReady(kHandlerReadyTimeoutMs);
}

void ExceptionManager::checkAndUpload()
{
    // Before init there is no dump directory; an empty path would mean the working directory.
    if (m_dumpDir.isEmpty())
        return;

    const QDir dumpDir(m_dumpDir);
    if (dumpDir.exists()) {
        for (const QString &name : entriesOf(dumpDir)) {
            if (name.contains(kDumpMarker)) {
                logMessage("UI", 2, "%s cacheDir: %s, find dmp file: %s", "ExceptionManager::checkAndUpload",
                           qUtf8Printable(m_dumpDir), qUtf8Printable(name));
                emit uploadCrashDump();
                break;
            }
        }
    }

    // Every name would contain an empty application name: without one, nothing is taken over.
    if (m_appName.isEmpty())
        return;
    const QDir collected(QDir::cleanPath(QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation) +
                                         QLatin1String("/../CrashDumps")));
    bool tookOurDump = false;
    if (collected.exists()) {
        for (const QString &name : entriesOf(collected)) {
            if (!name.contains(m_appName))
                continue;
            logMessage("UI", 2, "%s localAppdataDir: %s, find dmp file: %s", "ExceptionManager::checkAndUpload",
                       qUtf8Printable(collected.absolutePath()), qUtf8Printable(name));
            // A dump that cannot be copied stays where it is and is tried again at the next check.
            const QString source = collected.filePath(name);
            if (QFile::copy(source, m_dumpDir + name)) {
                QFile::remove(source);
                tookOurDump = true;
            }
        }
    }
    if (tookOurDump) {
        logMessage("UI", 2, "%s cacheDir: %s, find dmp bExistOurAppDump: %d", "ExceptionManager::checkAndUpload",
                   qUtf8Printable(m_dumpDir), int(tookOurDump));
        emit uploadCrashDump();
    }
}

void ExceptionManager::removeOldDumps()
{
    if (m_dumpDir.isEmpty())
        return;
    const QDir dumpDir(m_dumpDir);
    if (!dumpDir.exists())
        return;
    for (const QString &name : entriesOf(dumpDir)) {
        if (name.contains(kDumpMarker))
            QFile::remove(dumpDir.filePath(name));
    }
}

void ExceptionManager::onLogUploadResult(int resultCode, int uploadKind)
{
    if (resultCode == 0 && uploadKind == kCrashDumpUploadKind)
        removeOldDumps();
}
