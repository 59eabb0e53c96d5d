#include "kyawakeevent.h"

#include "kysecretmask.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>
#include <QMetaProperty>
#include <QMutex>
#include <QRegularExpression>
#include <QUrl>
#include <QUrlQuery>

namespace {
QMutex g_providerMutex;
std::function<QString()> g_cloudSchemeProvider;

QString cloudScheme()
{
    QMutexLocker lock(&g_providerMutex);
    return g_cloudSchemeProvider ? g_cloudSchemeProvider() : QString();
}

// A text of the Base64 alphabet in whole groups of four is taken for Base64 and replaced by its decoding read as
// UTF-8, whatever that decoding holds: a plain four-letter word has the form too and is decoded like any other.
QString applyBase64Rule(const QString &text, bool *decoded = nullptr)
{
    static const QRegularExpression base64(QRegularExpression::anchoredPattern(
        QStringLiteral("([A-Za-z0-9+/]{4})*([A-Za-z0-9+/]{4}|[A-Za-z0-9+/]{3}=|[A-Za-z0-9+/]{2}==)")));
    const bool matches = base64.match(text).hasMatch();
    if (decoded)
        *decoded = matches;
    return matches ? QString::fromUtf8(QByteArray::fromBase64(text.toLatin1())) : text;
}

// A display name is shown to everyone in the meeting and logged: a secret item that rode along in its value
// ("Tester?pwd=..." from a URL with a second "?") is cut off with what follows it.
QString displayNameOf(const QString &value)
{
    return KySecretMask::beforeSecrets(value);
}

// A meeting or terminal number is letters, digits and ".", "#", "*", "@": whatever rides along after the first other
// character ("9200001+pwd=...", "9200001;pwd=...", an encoded "&") is cut off with it, so no password or token
// taken along reaches the log, the window or the service as part of the number.
QString numberOf(const QString &value)
{
    const QString trimmed = value.trimmed();
    int end = 0;
    while (end < trimmed.size()) {
        const QChar c = trimmed.at(end);
        const bool numberChar = (c >= QLatin1Char('0') && c <= QLatin1Char('9')) ||
                                (c >= QLatin1Char('a') && c <= QLatin1Char('z')) ||
                                (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) || c == QLatin1Char('.') ||
                                c == QLatin1Char('#') || c == QLatin1Char('*') || c == QLatin1Char('@');
        if (!numberChar)
            break;
        ++end;
    }
    return trimmed.left(end);
}

QString jsonText(const QJsonObject &json, const char *key)
{
    const QJsonValue value = json.value(QLatin1String(key));
    return value.isString() ? value.toString() : QString();
}

bool jsonTrueOnly(const QJsonObject &json, const char *key)
{
    return json.value(QLatin1String(key)) == QJsonValue(true);
}

bool jsonMuteFlag(const QJsonObject &json, const char *key)
{
    const QJsonValue value = json.value(QLatin1String(key));
    if (value.isBool())
        return value.toBool();
    return value.isString() && value.toString() == QLatin1String("true");
}
} // namespace

KyAwakeEvent *KyAwakeEvent::fromSchemeUrl(const QString &url)
{
    const QUrl parsed(url, QUrl::TolerantMode);
    const QString scheme = parsed.scheme();
    if (scheme != QLatin1String("vantor") && scheme != QLatin1String("vantor-private") && scheme != cloudScheme())
        return nullptr;

    const QString host = parsed.host(QUrl::FullyDecoded);
    if (host == QLatin1String("joinmeeting"))
        return new KyAwakeEvent(url, KindJoinMeeting);
    if (host == QLatin1String("wxworklocal"))
        return new KyAwakeEvent(url, KindWxWorkLocal);
    if (host == QLatin1String("thridauth"))
        return new KyAwakeEvent(url, KindThirdAuth);
    return new KyAwakeEvent(QString(), KindActivate);
}

KyAwakeEvent::KyAwakeEvent(const QString &url, int kind) : KyEvent(EventType), m_rawUrl(url), m_kind(kind)
{
    // The pointer type is looked up by consumers that find the meta-object by type name.
    static const int metaTypeId = qRegisterMetaType<KyAwakeEvent *>();
    Q_UNUSED(metaTypeId)

    const QUrlQuery query(QUrl(url, QUrl::TolerantMode));
    m_queryHasAutoAudioMute = query.hasQueryItem(QStringLiteral("autoAudioMute"));
    m_queryHasAutoVideoMute = query.hasQueryItem(QStringLiteral("autoVideoMute"));

    // Every property in declaration order, "objectName" first: "param" comes after every field its JSON fills
    // (except contentOnlyMode), so the JSON wins over the plain items.
    QString paramJson;
    const QMetaObject *meta = metaObject();
    for (int i = 0; i < meta->propertyCount(); ++i) {
        const QMetaProperty property = meta->property(i);
        const QString name = QString::fromLatin1(property.name());
        if (!query.hasQueryItem(name))
            continue;
        // Once, fully: "A%2FB" is "A/B", and a "%25" stays a "%" of the value.
        QString value = query.queryItemValue(name, QUrl::FullyDecoded);
        if (name == QLatin1String("param") || name == QLatin1String("pwd") || name == QLatin1String("displayName") ||
            name == QLatin1String("userName") || name == QLatin1String("userPassword")) {
            bool decoded = false;
            value = applyBase64Rule(value, &decoded);
            if (decoded && name == QLatin1String("param"))
                paramJson = value;
        }
        if (name == QLatin1String("topic"))
            value.clear();
        if (name == QLatin1String("displayName"))
            value = displayNameOf(value);
        if (name == QLatin1String("number"))
            value = numberOf(value);
        property.write(this, value);
        if (!paramJson.isEmpty())
            _applyParamJson(paramJson);
    }
}

KyAwakeEvent::~KyAwakeEvent() = default;

KyEvent *KyAwakeEvent::clone() const
{
    return new KyAwakeEvent(m_rawUrl, m_kind);
}

void KyAwakeEvent::setCloudSchemeProvider(std::function<QString()> provider)
{
    QMutexLocker lock(&g_providerMutex);
    g_cloudSchemeProvider = std::move(provider);
}

void KyAwakeEvent::_applyParamJson(const QString &json)
{
    const QJsonObject object = QJsonDocument::fromJson(json.toUtf8()).object();
    m_pwd = applyBase64Rule(jsonText(object, "pwd"));
    m_uid = jsonText(object, "uid");
    m_topic = applyBase64Rule(jsonText(object, "topic"));
    m_number = numberOf(jsonText(object, "number"));
    m_httpPort = jsonText(object, "httpPort");
    m_httpsPort = jsonText(object, "httpsPort");
    m_displayName = displayNameOf(applyBase64Rule(jsonText(object, "displayName")));
    m_accessServer = jsonText(object, "accessServer");
    m_withMcuDetect = jsonTrueOnly(object, "withMcuDetect");
    m_quitWhenCallFinish = jsonTrueOnly(object, "quitWhenCallFinish");
    m_autoAudioMute = jsonMuteFlag(object, "autoAudioMute");
    m_autoVideoMute = jsonMuteFlag(object, "autoVideoMute");
    m_paramHasAutoAudioMute = object.contains(QLatin1String("autoAudioMute"));
    m_paramHasAutoVideoMute = object.contains(QLatin1String("autoVideoMute"));
    m_loginPath = jsonText(object, "loginPath");
    m_loginToken = jsonText(object, "loginToken");
    m_loginType = jsonText(object, "loginType");
    m_userName = applyBase64Rule(jsonText(object, "username"));
    m_userPassword = applyBase64Rule(jsonText(object, "userpwd"));
    m_externalId = jsonText(object, "externalId");
    m_externalUserId = jsonText(object, "externalUserId");
    const QJsonValue contentOnly = object.value(QLatin1String("contentOnlyMode"));
    if (contentOnly.isBool())
        m_contentOnlyMode = contentOnly.toBool();
}
