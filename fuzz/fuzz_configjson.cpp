// The client's configuration JSON read from disk, through the real readers: the local cloud configuration
// "all_config.json" beside the executable (KyCloudConfigPresenter::loadLocalJson), a downloaded error-code table
// (ErrorCodeHelper::loadErrorCodes), the service's cloud configuration answer (the same table's other source) and
// the proxy settings kept as JSON in the key-value store (ProxySettings). No fault; a file that does not parse
// changes nothing; a string member of the local file that nothing else sets becomes that key's value; a usable
// error-code table gives its own texts and an unusable one the built-in table; proxy settings survive a write and a
// read, with every port in range.
//
// Input: one digit choosing the reader ('0' local configuration, '1' error-code table, '2' server answer, '3' proxy
// settings), then the file's bytes.
#include "apppaths.h"
#include "errorcodehelper.h"
#include "fuzzcheck.h"
#include "fuzzsandbox.h"
#include "jsonhelper.h"
#include "kycloudconfigpresenter.h"
#include "kyresources.h"
#include "proxysettings.h"

#include <QCoreApplication>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {
QString g_dir;

// Keys the built-in defaults hold, and a few only the files set, to watch for changes.
const QStringList &watchedKeys()
{
    static const QStringList keys{QStringLiteral("showChat"), QStringLiteral("host"), QStringLiteral("httpPort"),
                                  QStringLiteral("appNameEn"), QStringLiteral("enterpriseid"),
                                  QStringLiteral("proxyHost"), QStringLiteral("privacyLicenseUrl")};
    return keys;
}

QStringList snapshot()
{
    QStringList values;
    for (const QString &key : watchedKeys())
        values << KyCloudConfigPresenter::instance()->value(key);
    return values;
}

void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    KY_FUZZ_CHECK(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    KY_FUZZ_CHECK(file.write(bytes) == bytes.size());
}

// Whether `key` could be set by anything but the root member of that name: a group member or a proxy text naming
// it, or one of the English addresses the merge fills in.
bool setElsewhere(const QJsonObject &root, const QString &key)
{
    if (key.endsWith(QLatin1String("EnUrl")))
        return true;
    for (auto member = root.constBegin(); member != root.constEnd(); ++member) {
        if (!member.value().isObject())
            continue;
        const QJsonObject group = member.value().toObject();
        if (group.contains(key))
            return true;
        for (auto item = group.constBegin(); item != group.constEnd(); ++item) {
            if (item.value().isString() && item.value().toString().contains(key))
                return true;
        }
    }
    return false;
}

void localConfiguration(const QByteArray &bytes)
{
    writeFile(localCloudConfigPath(), bytes);
    const QStringList before = snapshot();
    KyCloudConfigPresenter::instance()->loadLocalJson();
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &error);
    if (error.error != QJsonParseError::NoError) {
        KY_FUZZ_CHECK(snapshot() == before);
        return;
    }
    const QJsonObject root = document.object();
    for (auto member = root.constBegin(); member != root.constEnd(); ++member) {
        if (member.value().isString() && !setElsewhere(root, member.key()))
            KY_FUZZ_CHECK(KyCloudConfigPresenter::instance()->value(member.key()) == member.value().toString());
    }
}

void errorCodeTable(const QByteArray &bytes)
{
    const QString path = g_dir + QStringLiteral("/errorcode.json");
    writeFile(path, bytes);
    ErrorCodeHelper *helper = ErrorCodeHelper::instance();
    helper->loadErrorCodes(path);
    // The table is read as text, which drops every carriage return (not only those before a line feed).
    QByteArray text = bytes;
    text.replace("\r", "");
    QJsonParseError error{};
    const QJsonObject root = QJsonDocument::fromJson(text, &error).object();
    const char *const languages[] = {"zh_CN", "zh_TW", "en_US"};
    bool usable = error.error == QJsonParseError::NoError;
    for (const char *language : languages)
        usable = usable && root.value(QLatin1String(language)).isObject();
    if (!usable) {
        // The built-in table's texts.
        KY_FUZZ_CHECK(!helper->descriptionForKey(QStringLiteral("SIG:404"), QStringLiteral("zh_CN")).isEmpty());
        return;
    }
    for (const char *language : languages) {
        const QJsonObject texts = root.value(QLatin1String(language)).toObject();
        for (auto it = texts.constBegin(); it != texts.constEnd(); ++it)
            KY_FUZZ_CHECK(helper->descriptionForKey(it.key(), QLatin1String(language)) == it.value().toString());
    }
    // Back to the built-in table for the next input.
    helper->loadErrorCodes(QString());
}

void serverAnswer(const QByteArray &bytes)
{
    PyxaSdkAdaptor::KyCloudConfigResult result;
    result.message = PyxaSDK::KyString(bytes.constData(), bytes.size());
    const QStringList before = snapshot();
    KyCloudConfigPresenter::instance()->onCloudConfigResult(result);
    bool wellFormed = false;
    // The whole text, NUL bytes included (QString::fromUtf8 of a QByteArray would stop at the first).
    const QVariant parsed = JsonHelper::tryParse(QString::fromUtf8(bytes.constData(), bytes.size()), wellFormed);
    if (!wellFormed || parsed.userType() != QMetaType::QVariantMap) {
        KY_FUZZ_CHECK(snapshot() == before);
        return;
    }
    // The proxy keys are the local installation's: the service never sets them.
    KY_FUZZ_CHECK(snapshot().at(watchedKeys().indexOf(QStringLiteral("proxyHost"))) ==
                  before.at(watchedKeys().indexOf(QStringLiteral("proxyHost"))));
}

void proxySettings(const QByteArray &bytes)
{
    const ProxySettings read =
        ProxySettings::fromVariantMap(JsonHelper::parse(QString::fromUtf8(bytes.constData(), bytes.size())).toMap());
    for (int port : {read.port, read.udpPort, read.socks5Port})
        KY_FUZZ_CHECK(port >= 0 && port <= 65535);
    const QString stored = JsonHelper::serializeStr(read.toVariantMap());
    const ProxySettings again = ProxySettings::fromVariantMap(JsonHelper::parse(stored).toMap());
    KY_FUZZ_CHECK(again == read);
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    g_dir = KyFuzz::isolateEnvironment();
    static QCoreApplication app(*argc, *argv);
    KyResources::init();
    // "Beside the executable" is the sandbox, where each input becomes the local file.
    AppPaths::setApplicationDirForTesting(g_dir);
    ErrorCodeHelper::instance()->loadErrorCodes(QString());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0)
        return 0;
    const QByteArray bytes(reinterpret_cast<const char *>(data) + 1, int(size - 1));
    switch (data[0] % 4) {
    case 0:
        localConfiguration(bytes);
        break;
    case 1:
        errorCodeTable(bytes);
        break;
    case 2:
        serverAnswer(bytes);
        break;
    default:
        proxySettings(bytes);
        break;
    }
    return 0;
}
