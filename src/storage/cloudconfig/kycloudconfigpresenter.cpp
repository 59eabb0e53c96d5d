#include "kycloudconfigpresenter.h"

#include "apppaths.h"
#include "apputils.h"
#include "jsonhelper.h"
#include "kycloudconfiginterface.h"
#include "kycreateonce.h"
#include "logmessage.h"
#include "uiconfig.h"

#include <QAtomicPointer>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QReadLocker>
#include <QWriteLocker>

namespace {
constexpr auto kLocalFileName = "all_config.json";
constexpr auto kPackageMenuGroup = "packageConfigurationMenu";
constexpr auto kClientProxy = "clientProxy";
constexpr auto kEnterpriseId = "enterpriseid";
constexpr auto kPriorityCloudControl = "priorityCloudControlConfig";

QAtomicPointer<KyCloudConfigPresenter> g_instance;

// The text of a configuration value: strings unchanged, "true"/"false", numbers in their shortest decimal form;
// containers and null read as empty.
QString valueText(const QVariant &value)
{
    switch (value.userType()) {
    case QMetaType::QVariantMap:
    case QMetaType::QVariantList:
    case QMetaType::QVariantHash:
    case QMetaType::QStringList:
    case QMetaType::UnknownType:
        return QString();
    default:
        return value.toString();
    }
}

bool isGroup(const QVariant &value)
{
    return value.userType() == QMetaType::QVariantMap;
}

QString logText(const QMap<QString, QString> &values, const char *key)
{
    return values.value(QString::fromLatin1(key));
}
} // namespace

QString localCloudConfigPath()
{
    // Start-up reads the file before the application object exists; the executable's own path stands in for the
    // application directory until then.
    const QString dir = QCoreApplication::instance() ? AppPaths::applicationDir()
                                                     : QFileInfo(QStringLiteral("/proc/self/exe")).canonicalPath();
    return QDir::cleanPath(dir + QDir::separator() + QLatin1String(kLocalFileName));
}

int cloudConfigIntValue(const QString &value, int fallback)
{
    bool ok = false;
    const int number = value.toInt(&ok, 10);
    return ok ? number : fallback;
}

KyCloudConfigPresenter *KyCloudConfigPresenter::instance()
{
    return kyCreateOnce(g_instance, [] { return new KyCloudConfigPresenter; });
}

KyCloudConfigPresenter::KyCloudConfigPresenter() : QObject(nullptr), m_model(new KyCloudConfigModel)
{
    m_model->setParent(this);
    for (const char *key :
         {"showLicenseInfo", "showLicenseInfoType", "allowAnonymousConference", "allowRegisterAccount",
          "allowThirdCountLogin", "host", "httpPort", "httpsPort", "licenseDialogContent"})
        m_groupIgnore.insert(QString::fromLatin1(key), QString::fromLatin1(kPackageMenuGroup));
    m_ignoredKeys = QStringList{QStringLiteral("enterpriseIconiOS"), QStringLiteral("enterpriseIconAndroid")};

    qRegisterMetaType<PyxaSdkAdaptor::KyCloudConfigResult>("KyCloudConfigResult");
    // The SDK reports on its own threads; the adaptor hands its signals to the GUI thread.
    PyxaSdkAdaptor *adaptor = PyxaSdkAdaptor::getInstance();
    connect(adaptor, &PyxaSdkAdaptor::sigLoginResult, this, &KyCloudConfigPresenter::onLoginStateChanged);
    connect(adaptor, &PyxaSdkAdaptor::sigCloudConfigResult, this, &KyCloudConfigPresenter::onCloudConfigResult);

    // Lower layers read the configuration through these; the presenter is never deleted, so they stay valid.
    const auto reader = [](const QString &key) { return KyCloudConfigPresenter::instance()->value(key); };
    AppUtils::setCloudConfigReader(reader);
    UIConfig::setCloudConfigReader(reader);
    AppUtils::setPrivateBuildOverrideHandler([] { KyCloudConfigPresenter::instance()->ensureDefaults(); });
}

void KyCloudConfigPresenter::loadLocalJson()
{
    const QString path = localCloudConfigPath();
    logMessage("UI", 2, "%s  %s", "KyCloudConfigPresenter::loadLocalJson", qUtf8Printable(path));

    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return;
    const QByteArray bytes = file.readAll();
    file.close();
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &error);
    if (error.error != QJsonParseError::NoError)
        return;

    // QVariantMap walks members in ascending order of name.
    const QVariantMap root = document.object().toVariantMap();
    ValueMap values;
    for (auto member = root.cbegin(); member != root.cend(); ++member) {
        if (member.value().userType() == QMetaType::QString) {
            values.insert(member.key(), member.value().toString());
            continue;
        }
        if (!isGroup(member.value()))
            continue;
        const QVariantMap group = member.value().toMap();
        for (auto item = group.cbegin(); item != group.cend(); ++item) {
            if (_skipGroupMember(member.key(), item.key()))
                continue;
            if (item.key() == QLatin1String(kClientProxy)) {
                // The proxy settings arrive as a JSON object inside a text.
                const QJsonDocument proxy = QJsonDocument::fromJson(valueText(item.value()).toLocal8Bit());
                if (!proxy.isObject())
                    continue;
                const QVariantMap proxyValues = proxy.object().toVariantMap();
                for (auto p = proxyValues.cbegin(); p != proxyValues.cend(); ++p)
                    values.insert(p.key(), valueText(p.value()));
                continue;
            }
            values.insert(item.key(), valueText(item.value()));
        }
    }
    // Nobody is registered yet at start-up.
    QWriteLocker lock(&m_valuesLock);
    m_model->setData(values);
}

void KyCloudConfigPresenter::requestCloudConfig(bool signedIn, const QString &enterpriseId)
{
    if (!QFileInfo::exists(localCloudConfigPath()))
        return;

    QString id;
    if (!signedIn || isPriorityCloudControl())
        id = value(QLatin1String(kEnterpriseId)); // the installation's enterprise
    else
        id = enterpriseId; // the signed-in account's enterprise
    if (id.isEmpty())
        return;
    PyxaSdkAdaptor::getInstance()->getCloudConfig(id, signedIn);
}

QString KyCloudConfigPresenter::value(const QString &key) const
{
    QReadLocker lock(&m_valuesLock);
    return m_model->value(key);
}

bool KyCloudConfigPresenter::isPriorityCloudControl() const
{
    return value(QLatin1String(kPriorityCloudControl)) == QLatin1String("true");
}

void KyCloudConfigPresenter::ensureDefaults()
{
    if (isPriorityCloudControl() || QFileInfo::exists(localCloudConfigPath()))
        return;
    QWriteLocker lock(&m_valuesLock);
    m_model->loadDefaultData();
}

void KyCloudConfigPresenter::registerInterface(KyCloudConfigInterface *object, const QStringList &keys)
{
    if (!object)
        return;
    m_registry.insert(object, keys);
    ValueMap current;
    for (const QString &key : keys)
        current.insert(key, value(key));
    object->onCloudConfigChanged(current);
}

void KyCloudConfigPresenter::unregisterInterface(KyCloudConfigInterface *object)
{
    m_registry.remove(object);
}

void KyCloudConfigPresenter::_forgetDestroyed(KyCloudConfigInterface *object)
{
    if (KyCloudConfigPresenter *presenter = g_instance.loadAcquire())
        presenter->m_registry.remove(object);
}

void KyCloudConfigPresenter::onLoginStateChanged(PyxaSdkAdaptor::KyLoginState state, int error,
                                                 const PyxaSdkAdaptor::KyAccountInfo &info)
{
    Q_UNUSED(error)
    if (state == PyxaSDK::KyLoginState_SIGNED_IN)
        requestCloudConfig(true, QString::fromStdString(info.enterpriseId.str()));
    else if (state == PyxaSDK::KyLoginState_SIGNED_OUT) // sign-in failed
        requestCloudConfig(false, QString());
}

void KyCloudConfigPresenter::onCloudConfigResult(const PyxaSdkAdaptor::KyCloudConfigResult &result)
{
    if (result.code != 0)
        return;
    // A text that is not a JSON object (the lenient reader turns a broken one into an empty map) changes nothing:
    // an empty merge would still refill emptied keys with their defaults.
    bool wellFormed = false;
    const QVariant parsed = JsonHelper::tryParse(QString::fromStdString(result.message.str()), wellFormed);
    if (!wellFormed || !isGroup(parsed))
        return;

    const QVariantMap groups = parsed.toMap();
    ValueMap values;
    // Groups and members in ascending order of name: when two groups carry a key, the later group wins.
    for (auto group = groups.cbegin(); group != groups.cend(); ++group) {
        const QVariantMap members = group.value().toMap(); // a member that is not an object is an empty group
        for (auto item = members.cbegin(); item != members.cend(); ++item) {
            if (_skipGroupMember(group.key(), item.key()) || m_model->proxyKeys().contains(item.key()))
                continue;
            values.insert(item.key(), valueText(item.value()));
        }
    }

    logMessage("UI", 2, "%s, show appUpgrade:%s, windows upgrade:%s, ck:%s, address:%s",
               "KyCloudConfigPresenter::onCloudConfigResult", qUtf8Printable(logText(values, "showAppUpgrade")),
               qUtf8Printable(logText(values, "WindowsUpgrade")), qUtf8Printable(logText(values, "ck")),
               qUtf8Printable(logText(values, "WindowsAddress")));

    ValueMap changes;
    {
        QWriteLocker lock(&m_valuesLock);
        changes = m_model->setData(values);
    }
    _notify(changes);
}

bool KyCloudConfigPresenter::_skipGroupMember(const QString &group, const QString &name) const
{
    const auto ignored = m_groupIgnore.constFind(name);
    if (ignored != m_groupIgnore.cend() && ignored.value() == group)
        return true;
    return m_ignoredKeys.contains(name);
}

void KyCloudConfigPresenter::_notify(const ValueMap &changes)
{
    if (changes.isEmpty())
        return;
    // A page may register, unregister or destroy pages (itself included) while it is told: walk a snapshot and
    // skip whoever has left the registry in the meantime.
    const QList<KyCloudConfigInterface *> objects = m_registry.keys();
    for (KyCloudConfigInterface *object : objects) {
        const auto entry = m_registry.constFind(object);
        if (entry == m_registry.cend())
            continue;
        ValueMap changed;
        for (const QString &key : entry.value()) {
            const auto change = changes.constFind(key);
            if (change != changes.cend())
                changed.insert(key, change.value());
        }
        if (!changed.isEmpty())
            object->onCloudConfigChanged(changed);
    }
}
