#include "kystatisticsmanager.h"

#include "jsonhelper.h"
#include "kycreateonce.h"
#include "pyxasdkadaptor.h"

#include <QAtomicPointer>
#include <QRandomGenerator>
#include <QTime>
#include <QVariantMap>

KyStatisticsManager *KyStatisticsManager::getInstance()
{
    static QAtomicPointer<KyStatisticsManager> instance;
    return kyCreateOnce(instance, [] { return new KyStatisticsManager; });
}

KyStatisticsManager::KyStatisticsManager() = default;

QString KyStatisticsManager::categoryName(int category)
{
    switch (category) {
    case OperClick:
        return QStringLiteral("oper-click");
    case OperSetting:
        return QStringLiteral("oper-setting");
    case OperConfOperation:
        return QStringLiteral("oper-confOperation");
    case StaConfStatus:
        return QStringLiteral("sta-confStatus");
    case StaMsgCallback:
        return QStringLiteral("sta-msgCallback");
    default:
        return QString();
    }
}

void KyStatisticsManager::report(int category, const QString &name)
{
    _send(categoryName(category), name, QString());
}

void KyStatisticsManager::reportJson(int category, const QString &name, const QVariant &data)
{
    _send(categoryName(category), name, QString::fromUtf8(JsonHelper::serialize(data)));
}

void KyStatisticsManager::setJoinType(int type)
{
    static const char *const kinds[] = {"initiativeJoin", "passiveJoin", "ahrefJoin"};
    if (type >= 0 && type < 3)
        _joinType = QLatin1String(kinds[type]);
}

void KyStatisticsManager::_send(const QString &category, const QString &name, const QString &payload)
{
    PyxaSdkAdaptor::getInstance()->eventReport(category, name, payload);
}

// A click id only groups one click's events on the service; seeded from the time of day like every click before.
void KyStatisticsManager::_newClickSeqId()
{
    static const char kAlphabet[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";
    const QTime now = QTime::currentTime();
    QRandomGenerator generator(quint32(now.second() * 1000 + now.msec()));
    QString id;
    for (int i = 0; i < 32; ++i)
        id += QLatin1Char(kAlphabet[generator.bounded(36)]);
    _clickSeqId = id;
}

void KyStatisticsManager::reportClick(const QString &clickType)
{
    _newClickSeqId();
    const QVariantMap click{{QStringLiteral("clickType"), clickType},
                            {QStringLiteral("click"), QStringLiteral("button")},
                            {QStringLiteral("clickSeqId"), _clickSeqId}};
    _send(categoryName(OperClick), clickType, QString::fromUtf8(JsonHelper::serialize(click)));
}

void KyStatisticsManager::reportJoinMeeting(bool micMuteDefault, bool cameraMuteDefault, bool micMuted,
                                            bool cameraClosed)
{
    const bool ownJoin = _joinType == QLatin1String("initiativeJoin");
    const QVariantMap join{{QStringLiteral("appName"), QStringLiteral("standardWindow")},
                           {QStringLiteral("callType"), _joinType},
                           {QStringLiteral("videoMute"), ownJoin ? cameraMuteDefault : cameraClosed},
                           {QStringLiteral("audioMute"), ownJoin ? micMuteDefault : micMuted}};
    _send(categoryName(StaConfStatus), QStringLiteral("callIn"), QString::fromUtf8(JsonHelper::serialize(join)));
}

void KyStatisticsManager::reportJoinSetting(const QString &conferenceNumber, bool audioMute, bool videoMute)
{
    const QVariantMap inner{{QStringLiteral("clickType"), QStringLiteral("joinMeeting")},
                            {QStringLiteral("ConferenceNo"), conferenceNumber},
                            {QStringLiteral("videoMute"), videoMute},
                            {QStringLiteral("audioMute"), audioMute}};
    const QVariantMap setting{{QStringLiteral("setting"), QString::fromUtf8(JsonHelper::serialize(inner))}};
    _send(categoryName(OperClick), QStringLiteral("joinMeeting"), QString::fromUtf8(JsonHelper::serialize(setting)));
}
