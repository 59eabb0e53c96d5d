#include "kyresourcemanager.h"

#include "apppaths.h"

#include <QDir>
#include <QFileInfo>
#include <QResource>
#include <QStringList>

namespace {
// Names of the packs registered now; GUI thread only, so no lock.
QStringList &registeredPacks()
{
    static QStringList packs;
    return packs;
}
} // namespace

KyResourceManager::KyResourceManager(QObject *parent) : QObject(parent) {}

QString KyResourceManager::_rccFilepath(const QString &name)
{
    const QDir appDir(AppPaths::applicationDir());
    const QString inBin = appDir.filePath(QStringLiteral("bin/") + name);
    if (QFileInfo::exists(inBin))
        return QDir::toNativeSeparators(inBin);
    return QDir::toNativeSeparators(appDir.filePath(name));
}

bool KyResourceManager::registerResource(const QString &name)
{
    if (name.isEmpty() || registeredPacks().contains(name))
        return false;
    // Listed only once Qt took the file, so a pack that was missing or damaged is tried again next time.
    const bool registered = QResource::registerResource(_rccFilepath(name), QString());
    if (registered)
        registeredPacks().append(name);
    return registered;
}

bool KyResourceManager::unregisterResource(const QString &name)
{
    if (name.isEmpty() || !registeredPacks().contains(name))
        return false;
    registeredPacks().removeAll(name);
    return QResource::unregisterResource(_rccFilepath(name), QString());
}
