/*
 * Carries the adaptor's storage calls over to the program's own singletons. An entry is first
 * turned into a cache key by key(), then read or written through KyCache, which picks the store
 * from that key. Capability questions go to KyCapability, and server settings come from UIConfig.
 * The single object registers itself during static initialisation, and the singletons are looked
 * up at each call.
 */
#include "kyadaptorstorage.h"

#include "kycache.h"
#include "kycachekeys.h"
#include "kycapability.h"
#include "uiconfig.h"

#include <QMetaObject>

namespace {
// Filled as the program loads: the adaptor may need its storage before anything else of the program has run.
KyAdaptorStorage g_storage;
// The initialiser exists for its side effect. It must stay below g_storage, because objects of one
// source file are initialised in the order they are defined.
const bool g_installed = [] {
    IAdaptorStorage::install(&g_storage);
    return true;
}();
} // namespace

QString KyAdaptorStorage::key(Entry entry)
{
    switch (entry) {
    case Entry::AudioCaptureName:
        return KyCacheKeys::deviceConfigAudioCaptureName();
    case Entry::AudioPlayName:
        return KyCacheKeys::deviceConfigAudioPlayName();
    case Entry::VideoDeviceName:
        return KyCacheKeys::deviceConfigVideoDeviceName();
    case Entry::VideoCaptureId:
        return KyCacheKeys::captureVideo();
    // The key ending in Data is a separate cache entry from settingCpature, so a write to one
    // leaves the other unchanged. RenderSetting follows the same pattern.
    case Entry::CaptureSetting:
        return KyCacheKeys::settingCpatureData();
    case Entry::RenderSetting:
        return KyCacheKeys::settingRenderData();
    case Entry::Proxy:
        return KyCacheKeys::settingProxy();
    case Entry::ErrorCodeCachePath:
        return KyCacheKeys::errorCodeCachePath();
    case Entry::ServerName:
        return KyCacheKeys::serverConfigServerName();
    case Entry::WsTimeStamp:
        return KyCacheKeys::settingWsTimeStamp();
    case Entry::Switch188:
        return KyCacheKeys::uiConfig188();
    case Entry::ProfileGuidance:
        return KyCacheKeys::uiConfigProfileGuidance();
    case Entry::ProfileEnterprise:
        return KyCacheKeys::uiConfigProfileEnterprise();
    case Entry::FeedbackService:
        return KyCacheKeys::uiConfigFeedbackService();
    case Entry::Feedback288:
        return KyCacheKeys::uiConfigFeedback288();
    case Entry::StartMeetingInvite:
        return KyCacheKeys::uiConfigStartMeeting_Invite();
    case Entry::MeetingInvite:
        return KyCacheKeys::uiConfigMeeting_Invite();
    case Entry::StartMeetingWx:
        return KyCacheKeys::uiConfigStartMeeting_Wx();
    case Entry::NameCharacters:
        return KyCacheKeys::nameSupportCharacters();
    case Entry::DefaultNameCharacters:
        return KyCacheKeys::nameDefaultSupportCharacters();
    case Entry::LowPerfChecked:
        return KyCacheKeys::settingPerModeUserHaveBeenChecked();
    case Entry::LowPerfState:
        return KyCacheKeys::settingPerModeState();
    }
    // Reached only by a value outside the cases above. The empty key belongs to no store, so reads
    // give the fallback and writes are dropped.
    return QString();
}

QString KyAdaptorStorage::text(Entry entry) const
{
    return KyCache::instance()->getString(key(entry));
}

qint32 KyAdaptorStorage::int32(Entry entry, qint32 fallback) const
{
    return KyCache::instance()->getInt32(key(entry), fallback);
}

bool KyAdaptorStorage::flag(Entry entry, bool fallback) const
{
    return KyCache::instance()->getBool(key(entry), fallback);
}

void KyAdaptorStorage::setText(Entry entry, const QString &value)
{
    KyCache::instance()->set(value, key(entry));
}

void KyAdaptorStorage::setBytes(Entry entry, const QByteArray &value)
{
    // constData() selects the const char overload, which stops at the first NUL: the bytes a, b,
    // NUL, c are stored as ab.
    KyCache::instance()->set(value.constData(), key(entry));
}

void KyAdaptorStorage::setFlag(Entry entry, bool value)
{
    KyCache::instance()->set(value, key(entry));
}

void KyAdaptorStorage::openUserStore(qint32 userId)
{
    KyCache::instance()->openUserStore(userId);
}

void KyAdaptorStorage::closeUserStore()
{
    KyCache::instance()->closeUserStore();
}

QVector<qint32> KyAdaptorStorage::localCapabilities() const
{
    return KyCapability::instance()->localCapabilities();
}

bool KyAdaptorStorage::isCapabilitySupported(qint32 id) const
{
    return KyCapability::instance()->isSupported(id);
}

QString KyAdaptorStorage::serverAddress() const
{
    const UIConfig *server = UIConfig::instance();
    return QStringLiteral("%1:%2").arg(server->host, server->httpsPort);
}

void KyAdaptorStorage::applyPendingServerChange()
{
    UIConfig *server = UIConfig::instance();
    if (!server->isServerChangePending())
        return;
    // Cleared before the update, because on the server object's own thread the call below runs at
    // once; a change marked during it then stays pending. From another thread the call is queued.
    server->setServerChangePending(false);
    // The method is found by name at run time, so renaming it would still compile here.
    QMetaObject::invokeMethod(server, "updateRestServer", Qt::AutoConnection);
}
