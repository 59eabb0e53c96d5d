#include "proxysettings.h"

namespace {
constexpr int kMaxPort = 65535;
} // namespace

QVariantMap ProxySettings::toVariantMap() const
{
    return {
        {QStringLiteral("type"), type},
        {QStringLiteral("host"), host},
        {QStringLiteral("port"), port},
        {QStringLiteral("udpType"), udpType},
        {QStringLiteral("udpHost"), udpHost},
        {QStringLiteral("udpPort"), udpPort},
        {QStringLiteral("socks5Type"), socks5Type},
        {QStringLiteral("socks5Host"), socks5Host},
        {QStringLiteral("socks5Port"), socks5Port},
        {QStringLiteral("username"), username},
        {QStringLiteral("password"), password},
        {QStringLiteral("authChecked"), authChecked},
        {QStringLiteral("displayName"), displayName},
    };
}

ProxySettings ProxySettings::fromVariantMap(const QVariantMap &map)
{
    ProxySettings s;
    s.type = map.value(QStringLiteral("type")).toInt();
    s.host = map.value(QStringLiteral("host")).toString();
    s.port = portFrom(map.value(QStringLiteral("port")));
    s.udpType = map.value(QStringLiteral("udpType")).toInt();
    s.udpHost = map.value(QStringLiteral("udpHost")).toString();
    s.udpPort = portFrom(map.value(QStringLiteral("udpPort")));
    s.socks5Type = map.value(QStringLiteral("socks5Type")).toInt();
    s.socks5Host = map.value(QStringLiteral("socks5Host")).toString();
    s.socks5Port = portFrom(map.value(QStringLiteral("socks5Port")));
    s.username = map.value(QStringLiteral("username")).toString();
    s.password = map.value(QStringLiteral("password")).toString();
    s.authChecked = map.value(QStringLiteral("authChecked")).toBool();
    s.displayName = map.value(QStringLiteral("displayName")).toString();
    return s;
}

int ProxySettings::portFrom(const QVariant &value)
{
    if (value.userType() == QMetaType::QString)
        return portFromText(value.toString());
    // A port is never narrowed to 16 bits: 70000 would quietly become 4464.
    bool ok = false;
    const qlonglong port = value.toLongLong(&ok);
    return ok && port >= 1 && port <= kMaxPort ? int(port) : 0;
}

bool ProxySettings::operator==(const ProxySettings &other) const
{
    return toVariantMap() == other.toVariantMap();
}

int ProxySettings::portFromText(const QString &text)
{
    if (text.isEmpty() || text.size() > 5)
        return 0;
    for (const QChar c : text) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return 0;
    }
    const int port = text.toInt();
    return port <= kMaxPort ? port : 0;
}
