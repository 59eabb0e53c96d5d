#include "kymeetingdataprovider.h"

#include "apputils.h"
#include "kycache.h"
#include "kycachekeys.h"
#include "kymeetingdataprovider_p.h"
#include "logmessage.h"
#include "pyxasdkadaptor.h"

#include <QDateTime>

using namespace KyMeetingDataProviderPrivate;

namespace {
constexpr const char *kTag = "UI";

// What each videoOperation source may do: start or stop the camera, send the video mute, send the microphone mute.
struct SourceRights
{
    bool camera;
    bool videoMute;
    bool micMute;
};

SourceRights rightsOf(int source)
{
    switch (source) {
    case KyMeetingDataProvider::SourceAll:
    case KyMeetingDataProvider::SourceAllSync:
        return {true, true, true};
    case KyMeetingDataProvider::SourceMicrophone:
        return {false, false, true};
    case KyMeetingDataProvider::SourceCamera:
        return {true, true, false};
    case KyMeetingDataProvider::SourceConnect:
        // The connect hands the call's microphone choice to the SDK: whatever it was told between placing the call
        // and now must not leave a live microphone behind a window that shows it muted.
        return {true, false, true};
    case KyMeetingDataProvider::SourceCameraOnly:
        return {true, false, false};
    case KyMeetingDataProvider::SourceStateOnly:
    case KyMeetingDataProvider::SourceRename:
    default:
        return {false, false, false};
    }
}

// Energy reports between two log lines.
constexpr qint64 kMicEnergyLogEvery = 100;
// A remote speaker this loud while our output is silent earns the system-muted pop-up.
constexpr int kAudibleSpeakerEnergy = 60;
// The CPU warning: not before this many seconds of the call, only while the client itself is light and the
// machine is nearly saturated.
constexpr qint64 kCpuWarningAfterSecs = 60;
constexpr int kCpuWarningMaxAppCpu = 40;
constexpr int kCpuWarningMinTotalCpu = 96;

qint64 nowMs()
{
    return QDateTime::currentMSecsSinceEpoch();
}

void stopLocalCamera(PyxaSdkAdaptor *adaptor)
{
    constexpr int kStopReason = 1;
    adaptor->clearLocalPreview();
    adaptor->stopCamera(kStopReason);
}
} // namespace

void KyMeetingDataProvider::videoOperation(const KyLocalVideoInfo &info, int source)
{
    PyxaSdkAdaptor *adaptor = PyxaSdkAdaptor::getInstance();
    bool videoChanged = info.vm != m_localVideoInfo.vm;
    bool audioChanged = info.stream.audioMute != m_localVideoInfo.stream.audioMute;
    bool stateChanged = videoChanged || info.audioOnly != m_localVideoInfo.audioOnly;
    // The first operation of a call brings the SDK in line with the record whatever it was before.
    if (m_firstVideoOperation) {
        m_firstVideoOperation = false;
        videoChanged = audioChanged = stateChanged = true;
    }
    const SourceRights rights = rightsOf(source);
    const bool syncVideo = videoChanged && rights.videoMute;
    const bool syncAudio = audioChanged && rights.micMute;

    m_localVideoInfo = info;
    m_lastVideoOperationSource = source;
    if (stateChanged)
        m_localVideoInfo.stream.videoState = m_localVideoInfo.videoStateForFlags();

    if (m_callInfo.participants.inWaitingRoom) {
        // Nothing is sent from the waiting room: the choice is kept for when the host lets the user in.
        if (!adaptor->isCameraClosed() || !adaptor->isVideoMuted())
            stopLocalCamera(adaptor);
        saveWaitingRoomMuteFlags();
        return;
    }

    if (rights.camera) {
        if (m_localVideoInfo.vm)
            stopLocalCamera(adaptor);
        else
            adaptor->startCamera(false, 1);
    }
    if (syncVideo) {
        adaptor->setVideoMute(m_localVideoInfo.vm);
        // The service's reports name the state being left, not the new one.
        reportStatistics(kStatisticsLocalMedia,
                         adaptor->isCameraClosed() ? QStringLiteral("videoUnmute") : QStringLiteral("videoMute"));
    }
    adaptor->setMicMute(m_localVideoInfo.stream.audioMute, syncAudio);
}

void KyMeetingDataProvider::audioOperation(bool sync)
{
    SpeakingInfo &s = m_callInfo.speaking;
    logMessage(kTag, 2, "%s, sync %d Muteflag %d", "KyMeetingDataProvider::audioOperation", sync, s.speakingState);
    s.previousSpeakingState = s.speakingState;
    PyxaSdkAdaptor *adaptor = PyxaSdkAdaptor::getInstance();
    switch (s.speakingState) {
    case KyMK::CMF_None: {
        // One command for one toggle: the record's operation sends the new state when the record changes; only a
        // record that already held it (it went out of step with the SDK) needs the command here.
        const bool muted = !adaptor->isMicMuted();
        KyLocalVideoInfo changed = m_localVideoInfo;
        changed.stream.audioMute = muted;
        const bool recordSends = m_firstVideoOperation || muted != m_localVideoInfo.stream.audioMute;
        adaptor->setMicMute(muted, !recordSends);
        videoOperation(changed, SourceMicrophone);
        // Named after the state being left, as the service's reports expect.
        reportStatistics(kStatisticsLocalMedia,
                         adaptor->isMicMuted() ? QStringLiteral("audioUnmute") : QStringLiteral("audioMute"));
        break;
    }
    case KyMK::CMF_Mute:
        adaptor->sendSpeakingRequest();
        s.speakingState = KyMK::CMF_RequestUnMute;
        break;
    case KyMK::CMF_RequestUnMute:
        adaptor->cancelSpeakingRequest();
        s.speakingState = KyMK::CMF_Mute;
        break;
    case KyMK::CMF_UnMute:
        adaptor->sendSpeakingEnd();
        s.speakingState = KyMK::CMF_Mute;
        break;
    }
}

void KyMeetingDataProvider::saveWaitingRoomMuteFlags()
{
    KyCache *cache = KyCache::instance();
    cache->set(m_localVideoInfo.vm, KyCacheKeys::settingVideoMuteOfWaitingRoom());
    cache->set(m_localVideoInfo.stream.audioMute, KyCacheKeys::settingAudioMuteOfWaitingRoom());
}

void KyMeetingDataProvider::restoreWaitingRoomMuteFlags()
{
    const KyCache *cache = KyCache::instance();
    m_localVideoInfo.vm = cache->getBool(KyCacheKeys::settingVideoMuteOfWaitingRoom(), false);
    m_localVideoInfo.stream.audioMute = cache->getBool(KyCacheKeys::settingAudioMuteOfWaitingRoom(), false);
}

bool KyMeetingDataProvider::setMicEnergyReported(int energy)
{
    if (energy == m_localVideoInfo.micEnergy)
        return false;
    m_localVideoInfo.micEnergy = energy;
    ++m_micEnergyReports;
    if (m_micEnergyReports % kMicEnergyLogEvery == 0) {
        const qint64 now = nowMs();
        logMessage(kTag, 2, "%s, %lld", "KyMeetingDataProvider::setMicEnergyReported",
                   static_cast<long long>(now - m_micEnergyLastLogMs));
        m_micEnergyLastLogMs = now;
    }
    return true;
}

bool KyMeetingDataProvider::needPoppedUpDetectSpeaker(const QVector<PyxaSDK::KySpeakersInfoPut> &speakers)
{
    PyxaSdkAdaptor *adaptor = PyxaSdkAdaptor::getInstance();
    const bool muted = adaptor->isAudioDeviceMuted();
    const int volume = adaptor->getLocalSpeakerVolume();
    const bool silent = muted || volume == 0;
    if (m_speakerPopped || !silent) {
        m_speakerSeenOnce = false;
        logMessage(kTag, 2, "%s,isMute:%d,volume:%d,oppped:%d", "KyMeetingDataProvider::needPoppedUpDetectSpeaker",
                   muted, volume, m_speakerPopped);
        return false;
    }
    const QString self = adaptor->getCallUri();
    const bool remoteSpeaking = std::any_of(speakers.begin(), speakers.end(), [&](const PyxaSDK::KySpeakersInfoPut &s) {
        return s.energy >= kAudibleSpeakerEnergy && text(s.callUri) != self;
    });
    if (!remoteSpeaking)
        return false;
    // One loud report could be a blip: the pop-up waits for a second one.
    if (!m_speakerSeenOnce) {
        m_speakerSeenOnce = true;
        return false;
    }
    adaptor->needSpeakerChanged(false);
    m_speakerPopped = true;
    return true;
}

bool KyMeetingDataProvider::needShowCpuWarning(int appCpu, int totalCpu)
{
    if (!m_cpuWarningArmed)
        return false;
    const qint64 sinceStart = currentSecs() - m_callStartSecs;
    if (sinceStart < kCpuWarningAfterSecs || appCpu > kCpuWarningMaxAppCpu || totalCpu < kCpuWarningMinTotalCpu)
        return false;
    logMessage(kTag, 2, "show cpu high level info count: %lld", static_cast<long long>(sinceStart));
    m_cpuWarningArmed = false;
    return true;
}

void KyMeetingDataProvider::setShareAudioOptions(int options, bool received)
{
    if (received)
        m_shareContentOptions |= options;
    else
        m_shareContentOptions &= ~options;
    logMessage(kTag, 2, "track audio capture value, meeting window received:%d, options=%d", received,
               m_shareContentOptions);
    KyCache::instance()->set(static_cast<qint32>(m_shareContentOptions), KyCacheKeys::shareContentOptions());
}
