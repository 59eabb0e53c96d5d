#include "kystatisticsmanager.h"

#include "jsonhelper.h"
#include "kycreateonce.h"
#include "pyxasdkadaptor.h"

#include <QAtomicPointer>
#include <QRandomGenerator>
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
    send(categoryName(category), name, QString());
}

void KyStatisticsManager::reportJson(int category, const QString &name, const QVariant &data)
{
    send(categoryName(category), name, QString::fromUtf8(JsonHelper::serialize(data)));
}

void KyStatisticsManager::reportJson(int category, const QString &name, const QJsonObject &data)
{
    reportJson(category, name, QVariant(data.toVariantMap()));
}

void KyStatisticsManager::setJoinType(int type)
{
    static const char *const kinds[] = {"initiativeJoin", "passiveJoin", "ahrefJoin"};
    if (type >= 0 && type < 3)
        _joinType = QLatin1String(kinds[type]);
}

void KyStatisticsManager::send(const QString &category, const QString &name, const QString &payload)
{
    // The adaptor hands the three texts to the SDK as UTF-8.
    PyxaSdkAdaptor::getInstance()->eventReport(category, name, payload);
}

void KyStatisticsManager::newClickSeqId()
{
    static const char kAlphabet[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";
    constexpr int kAlphabetSize = int(sizeof(kAlphabet)) - 1;
    QRandomGenerator *generator = QRandomGenerator::global();
    QString id;
    id.reserve(kClickSeqIdLength);
    for (int i = 0; i < kClickSeqIdLength; ++i)
        id += QLatin1Char(kAlphabet[generator->bounded(kAlphabetSize)]);
    _clickSeqId = id;
}

void KyStatisticsManager::reportClick(const QString &clickType)
{
    newClickSeqId();
    const QVariantMap click{{QStringLiteral("clickType"), clickType},
                            {QStringLiteral("click"), QStringLiteral("button")},
                            {QStringLiteral("clickSeqId"), _clickSeqId}};
    send(categoryName(OperClick), clickType, QString::fromUtf8(JsonHelper::serialize(click)));
}

void KyStatisticsManager::reportJoinMeeting(bool micMuteDefault, bool cameraMuteDefault, bool micMuted,
                                            bool cameraClosed)
{
    const bool ownJoin = _joinType == QLatin1String("initiativeJoin");
    const QVariantMap join{{QStringLiteral("appName"), QStringLiteral("standardWindow")},
                           {QStringLiteral("callType"), _joinType},
                           {QStringLiteral("videoMute"), ownJoin ? cameraMuteDefault : cameraClosed},
                           {QStringLiteral("audioMute"), ownJoin ? micMuteDefault : micMuted}};
    send(categoryName(StaConfStatus), QStringLiteral("callIn"), QString::fromUtf8(JsonHelper::serialize(join)));
}

void KyStatisticsManager::reportJoinSetting(const QString &conferenceNumber, bool audioMute, bool videoMute)
{
    const QVariantMap inner{{QStringLiteral("clickType"), QStringLiteral("joinMeeting")},
                            {QStringLiteral("ConferenceNo"), conferenceNumber},
                            {QStringLiteral("videoMute"), videoMute},
                            {QStringLiteral("audioMute"), audioMute}};
    const QVariantMap setting{{QStringLiteral("setting"), QString::fromUtf8(JsonHelper::serialize(inner))}};
    send(categoryName(OperClick), QStringLiteral("joinMeeting"), QString::fromUtf8(JsonHelper::serialize(setting)));
}
