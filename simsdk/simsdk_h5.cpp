// Local H5 bundles of the simulated service.
//
// The bundle folder is the one the client names (setDynUpsModuleFilePath), else the folder in PYXA_SIM_DYNUPS_DIR.
// A module type has a package when the folder holds "<type>/package.json":
//
//   {"platform": "win-qt", "version": "1.0.2", "entry": {"members": "members/index.html"}, "forceUpdate": false}
//
// The look-up answers that package (filePath = the "<type>" folder in the local 8-bit encoding, entry = the compact
// JSON text of "entry"). Without one, a type the scenario names in "h5Bundles" answers the simulated service's own
// bundle beside the library ("simsdk-pages/bundles/<type>", from simsdk/h5/bundles); else a record with the type alone.
// A request for a module announces its package as freshly downloaded (onDynUpsDidFinishDownloadModule with
// fromDownLoadFinish set) when there is one; tests announce other packages through the control interface's post.

#include "simscenario.h"
#include "simsdk.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QString>
#include <QUrl>

#include <algorithm>
#include <cstdlib>

namespace {
constexpr char kManifest[] = "package.json";

std::string str(const char *text)
{
    return text ? std::string(text) : std::string();
}

// The package of a module type in a bundle folder; false when the folder has none.
bool readPackage(const QString &root, KyDynUpsModuleType type, KyDynUpsInfo &info)
{
    const QString folder = QDir(root).filePath(QString::number(static_cast<qint64>(type)));
    QFile manifest(QDir(folder).filePath(QString::fromLatin1(kManifest)));
    if (!manifest.open(QIODevice::ReadOnly))
        return false;
    const QJsonObject package = QJsonDocument::fromJson(manifest.readAll()).object();
    if (package.isEmpty())
        return false;

    const QJsonValue entry = package.value(QLatin1String("entry"));
    const QByteArray entryText =
        entry.isObject() ? QJsonDocument(entry.toObject()).toJson(QJsonDocument::Compact) : entry.toString().toUtf8();
    const QByteArray path = QFile::encodeName(QDir::cleanPath(folder));
    info.platform = package.value(QLatin1String("platform")).toString().toStdString();
    info.version = package.value(QLatin1String("version")).toString().toStdString();
    info.filePath = KyString(path.constData(), path.size());
    info.entry = KyString(entryText.constData(), entryText.size());
    info.forceUpdate = package.value(QLatin1String("forceUpdate")).toBool();
    return true;
}
} // namespace

void SimSdk::setDynUpsModuleFilePath(const char *dir)
{
    record("setDynUpsModuleFilePath", {arg("dir", dir)});
    std::lock_guard<std::mutex> lock(m_mutex);
    m_dynUpsDir = str(dir);
}

void SimSdk::requestDynUpsModuleWithType(KyDynUpsModuleType type, const char *text)
{
    record("requestDynUpsModuleWithType", {arg("type", type), arg("text", text)});
    KyDynUpsInfo package = dynUpsPackage(type);
    package.fromDownLoadFinish = true;
    const bool found = !package.filePath.empty();
    answer("requestDynUpsModuleWithType", [type, package, found](IPyxaSDKCallbacks &cb) {
        if (found)
            cb.onDynUpsDidFinishDownloadModule(type, package);
    });
}

KyDynUpsInfo SimSdk::getDynUpsModuleInfoWithType(KyDynUpsModuleType type, const char *text)
{
    record("getDynUpsModuleInfoWithType", {arg("type", type), arg("text", text)});
    return dynUpsPackage(type);
}

KyDynUpsInfo SimSdk::dynUpsPackage(KyDynUpsModuleType type) const
{
    KyDynUpsInfo info;
    info.type = type;
    std::string root;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        root = m_dynUpsDir;
    }
    if (root.empty()) {
        if (const char *fromEnvironment = std::getenv("PYXA_SIM_DYNUPS_DIR"))
            root = fromEnvironment;
    }
    if (!root.empty() && readPackage(QString::fromStdString(root), type, info))
        return info;

    const std::vector<int> shipped = scenario().h5Bundles;
    if (std::find(shipped.begin(), shipped.end(), static_cast<int>(type)) != shipped.end()) {
        const QString pages = QUrl(QString::fromStdString(SimScenario::pagesUrl())).toLocalFile();
        readPackage(pages + QStringLiteral("/bundles"), type, info);
    }
    return info;
}
