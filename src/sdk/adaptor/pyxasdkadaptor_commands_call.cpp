/*
 * Forwards call, meeting, camera, audio and content requests to the SDK object and mirrors part of
 * the resulting state in the adaptor: the mute flags, the camera and preview flags, the speaker
 * volume and the device settings. That mirror lets the adaptor answer or decide without asking the
 * SDK again, so a command that changes a mirrored value must keep both sides in step. Most texts
 * travel as UTF-8, but the wave-file path and the instant-meeting query go out as GBK through
 * _toGbk. Queries fall back to zero, false, null or an empty object when there is no SDK. One
 * method also installs a callback through which AppUtils reads media file details from the SDK.
 */
#include "pyxasdkadaptor.h"

#include "apputils.h"

#include <QTextCodec>

#include <algorithm>

// Call, meeting-control, camera, audio and content commands. GUI thread; each checks for the SDK object first and
// does nothing, or returns its empty value, without it.

namespace {
// Room of the SDK's wide-character path buffer, terminating NUL included.
constexpr int kMediaPathCapacity = 1024;

// Writes a flag as one digit for the log entries of the mute commands.
QString flagDigit(bool flag)
{
    return flag ? QStringLiteral("1") : QStringLiteral("0");
}
} // namespace

// Gives the GBK bytes that some SDK calls are fed instead of UTF-8. The difference matters beyond
// ASCII: the character U+4E2D is the two bytes D6 D0 in GBK but three bytes in UTF-8. The result
// owns its bytes, so a caller must keep it alive while it uses constData().
QByteArray PyxaSdkAdaptor::_toGbk(const QString &text)
{
    // Looked up once, on the first call, and then reused. Qt owns the codec, so it must not be
    // deleted. If Qt has no GBK codec the pointer stays null and the system's local encoding is
    // used instead.
    static QTextCodec *const gbk = QTextCodec::codecForName("GBK");
    return gbk ? gbk->fromUnicode(text) : text.toLocal8Bit();
}

// ---------------------------------------------------------------------------------------------------------------------
// Calls and meeting control

void PyxaSdkAdaptor::makeCall(const std::string &number, const std::string &password, KyCallMode mode,
                              const std::string &displayName, const std::string &liveId, const std::string &scheduleId,
                              bool videoMute, bool audioMute)
{
    PyxaSDK::IPyxaSDK *sdk = m_sdk.load();
    if (!sdk)
        return;
    // The number is logged, the meeting password is not.
    log(QStringLiteral("makeCall : %1").arg(QString::fromStdString(number)));
    sdk->makeCall(number.c_str(), password.c_str(), mode, displayName.c_str(), liveId.c_str(), scheduleId.c_str(),
                  videoMute, audioMute);
    // Metering is switched on with every outgoing call, after the call has been placed, so that
    // getAudioPeakMeters and the single peak readings have levels to report. A former
    // setAudioPeakMeterEnabled(false) therefore does not outlast a new call.
    sdk->setAudioPeakMeterEnabled(true);
}

void PyxaSdkAdaptor::acceptCall(bool videoMute, bool audioMute)
{
    PyxaSDK::IPyxaSDK *sdk = m_sdk.load();
    if (!sdk)
        return;
    // Someone who answers a call is not its host. The mark is cleared before the SDK accepts, so
    // anything that looks at m_userInfo while the call is being set up does not find the host flag
    // of an earlier meeting.
    m_userInfo.host = false;
    sdk->acceptCall(videoMute, audioMute);
}

void PyxaSdkAdaptor::rejectCall()
{
    if (PyxaSDK::IPyxaSDK *sdk = m_sdk.load())
        sdk->rejectCall();
}

void PyxaSdkAdaptor::dropCall()
{
    if (PyxaSDK::IPyxaSDK *sdk = m_sdk.load())
        sdk->dropCall();
}

void PyxaSdkAdaptor::endMeeting(const std::string &confMgmtUrl, const std::string &number)
{
    if (PyxaSDK::IPyxaSDK *sdk = m_sdk.load())
        sdk->endMeeting(confMgmtUrl.c_str(), number.c_str());
}

void PyxaSdkAdaptor::changeCallMode(int callIndex, KyCallMode mode, bool micMuted, bool flag)
{
    if (PyxaSDK::IPyxaSDK *sdk = m_sdk.load())
        sdk->changeCallMode(callIndex, mode, micMuted, flag);
}

// An empty vector is not filtered out; it reaches the SDK as an array of no requests. The SDK gets
// a pointer to a local array, so it may use that array during the call but not afterwards.
void PyxaSdkAdaptor::changeLayout(const QVector<PyxaSDK::KyUnityLayoutRequest> &requests)
{
    PyxaSDK::IPyxaSDK *sdk = m_sdk.load();
    if (!sdk)
        return;
    // The array lives for the call only; the requests' texts belong to the caller.
    const PyxaSDK::KyArray<PyxaSDK::KyUnityLayoutRequest> array(requests.constData(), requests.size());
    sdk->changeLayout(&array);
}

void PyxaSdkAdaptor::endGroup(const QString &callId, const QString &number)
{
    if (PyxaSDK::IPyxaSDK *sdk = m_sdk.load())
        sdk->endGroup(callId.toUtf8().constData(), number.toUtf8().constData());
}

void PyxaSdkAdaptor::dialDtmf(int callIndex, const std::string &remoteUri, const std::string &digits)
{
    if (PyxaSDK::IPyxaSDK *sdk = m_sdk.load())
        sdk->dialDtmf(callIndex, remoteUri.c_str(), digits.c_str());
}

void PyxaSdkAdaptor::farEndHardwareControlForUri(const char *callUri, PyxaSDK::KyFECCCommand command, int value)
{
    if (PyxaSDK::IPyxaSDK *sdk = m_sdk.load())
        sdk->farEndHardwareControlForUri(callUri, command, value);
}

void PyxaSdkAdaptor::queryParticipantInfo(const char *number)
{
    if (PyxaSDK::IPyxaSDK *sdk = m_sdk.load())
        sdk->queryParticipantInfo(number);
}

void PyxaSdkAdaptor::endConlictMeeting(const char *meetingId)
{
    if (PyxaSDK::IPyxaSDK *sdk = m_sdk.load())
        sdk->endConlictMeeting(meetingId);
}

void PyxaSdkAdaptor::queryMeetingConlictInfo()
{
    if (PyxaSDK::IPyxaSDK *sdk = m_sdk.load())
        sdk->queryMeetingConlictInfo();
}

void PyxaSdkAdaptor::requestingTheLatestMeetingInterFace()
{
    if (PyxaSDK::IPyxaSDK *sdk = m_sdk.load())
        sdk->requestingTheLatestMeetingInterFace();
}

void PyxaSdkAdaptor::callHistory()
{
    if (PyxaSDK::IPyxaSDK *sdk = m_sdk.load())
        sdk->callHistory();
}

void PyxaSdkAdaptor::getSensitiveWords()
{
    if (PyxaSDK::IPyxaSDK *sdk = m_sdk.load())
        sdk->getSensitiveWords();
}

void PyxaSdkAdaptor::getMeetingRoomInfoForInstant(const QString &number, const QString &meetingId,
                                                  const QString &scheduleId, bool flag)
{
    PyxaSDK::IPyxaSDK *sdk = m_sdk.load();
    if (!sdk)
        return;
    // Each GBK text gets its own named array, because the pointers taken from them must all hold
    // until the SDK call has returned. The log entry further down uses the original texts, which
    // are still readable Unicode.
    const QByteArray gbkNumber = _toGbk(number);
    const QByteArray gbkMeetingId = _toGbk(meetingId);
    const QByteArray gbkScheduleId = _toGbk(scheduleId);
    sdk->getMeetingRoomInfoForInstant(gbkNumber.constData(), gbkMeetingId.constData(), gbkScheduleId.constData(), flag);
    log(QStringLiteral("%1 number:%2, meetingId:%3, scheduleId:%4")
            .arg(QStringLiteral("PyxaSdkAdaptor::getMeetingRoomInfoForInstant"), number, meetingId, scheduleId));
}

void PyxaSdkAdaptor::getMeetingCapacity(const QString &number)
{
    PyxaSDK::IPyxaSDK *sdk = m_sdk.load();
    // An empty number is dropped silently: no request is made, so the caller should not wait for
    // an answer.
    if (sdk && !number.isEmpty())
        sdk->getMeetingCapacity(number.toUtf8().constData());
}

void PyxaSdkAdaptor::getMeetingControlConfig(const QString &number, const QString &scheduleId)
{
    if (PyxaSDK::IPyxaSDK *sdk = m_sdk.load())
        sdk->getMeetingControlConfig(number.toUtf8().constData(), scheduleId.toUtf8().constData());
}

void PyxaSdkAdaptor::meetingControlMuteRequest(const QString &meetingId, const QString &confUri, const QString &uri,
                                               const QString &encryption)
{
    if (PyxaSDK::IPyxaSDK *sdk = m_sdk.load()) {
        sdk->meetingControlMuteRequest(meetingId.toUtf8().constData(), confUri.toUtf8().constData(),
                                       uri.toUtf8().constData(), encryption.toUtf8().constData());
    }
}

void PyxaSdkAdaptor::replyMeetingControlMuteAction(bool accept, const char *text)
{
    if (PyxaSDK::IPyxaSDK *sdk = m_sdk.load())
        sdk->replyMeetingControlMuteAction(accept, text);
}

void PyxaSdkAdaptor::updateEnableUnmuteQuerySettings(bool enable)
{
    if (PyxaSDK::IPyxaSDK *sdk = m_sdk.load())
        sdk->updateEnableUnmuteQuerySettings(enable);
}

void PyxaSdkAdaptor::setUserNameInMeeting(const QString &callId, const QString &number, const QString &callUri,
                                          const QString &newName, const QString &confText)
{
    if (PyxaSDK::IPyxaSDK *sdk = m_sdk.load()) {
        sdk->setUserNameInMeeting(callId.toUtf8().constData(), number.toUtf8().constData(),
                                  callUri.toUtf8().constData(), newName.toUtf8().constData(),
                                  confText.toUtf8().constData());
    }
}

// Raising and withdrawing the hand are one SDK call with opposite flags; cancelSpeakingRequest
// passes false.
void PyxaSdkAdaptor::sendSpeakingRequest()
{
    if (PyxaSDK::IPyxaSDK *sdk = m_sdk.load())
        sdk->sendSpeakingRequest(true);
}

void PyxaSdkAdaptor::cancelSpeakingRequest()
{
    if (PyxaSDK::IPyxaSDK *sdk = m_sdk.load())
        sdk->sendSpeakingRequest(false);
}

// Ends a turn at speaking through an SDK call of its own, unlike cancelSpeakingRequest, which
// takes back a request.
void PyxaSdkAdaptor::sendSpeakingEnd()
{
    if (PyxaSDK::IPyxaSDK *sdk = m_sdk.load())
        sdk->sendSpeakingEnd();
}

void PyxaSdkAdaptor::applySpeaking(const PyxaSDK::KyApplySpeaking &request)
{
    if (PyxaSDK::IPyxaSDK *sdk = m_sdk.load())
        sdk->applySpeaking(request);
}

void PyxaSdkAdaptor::submitSignatureInfos(const char *url, const char *questionnaireId)
{
    if (PyxaSDK::IPyxaSDK *sdk = m_sdk.load())
        sdk->submitSignatureInfos(url, questionnaireId);
}

void PyxaSdkAdaptor::getWatermarkInformation(const std::string &number)
{
    if (PyxaSDK::IPyxaSDK *sdk = m_sdk.load())
        sdk->getWatermarkInformation(number.c_str());
}

void PyxaSdkAdaptor::setEnableCallRecovery(bool enable)
{
    PyxaSDK::IPyxaSDK *sdk = m_sdk.load();
    if (!sdk)
        return;
    // The setting is written to m_deviceConfig before it is sent, and the two do-not-disturb
    // setters below keep the same order. A value given while there is no SDK object is not
    // remembered, so it has to be given again later.
    m_deviceConfig.callRecovery = enable;
    sdk->setEnableCallRecovery(enable);
}

void PyxaSdkAdaptor::setNoDisturbInCall(bool enable)
{
    PyxaSDK::IPyxaSDK *sdk = m_sdk.load();
    if (!sdk)
        return;
    m_deviceConfig.noDisturbInCall = enable;
    sdk->setNoDisturbInCall(enable);
}

// Kept apart from setNoDisturbInCall: each has its own field and its own SDK call, so changing one
// leaves the other as it was.
void PyxaSdkAdaptor::setNoDisturbInHosting(bool enable)
{
    PyxaSDK::IPyxaSDK *sdk = m_sdk.load();
    if (!sdk)
        return;
    m_deviceConfig.noDisturbInHosting = enable;
    sdk->setNoDisturbInHosting(enable);
}

// ---------------------------------------------------------------------------------------------------------------------
// Camera, preview and video. The SDK has one camera device; the camera (a meeting's video) and the preview (a
// settings page) share it, so each side starts the device only when the other has not, and stops it only when the
// other no longer needs it.

void PyxaSdkAdaptor::startCamera(bool, int)
{
    PyxaSDK::IPyxaSDK *sdk = m_sdk.load();
    if (!sdk)
        return;
    log(QStringLiteral("startCamera"));
    // m_cameraClosed speaks for the meeting's side alone, not for the device: it can be true while
    // a preview keeps the device running. A second start without a stop between them finds it
    // false and does nothing.
    if (m_cameraClosed) {
        sdk->startCamera();
        m_cameraClosed = false;
    }
}

void PyxaSdkAdaptor::stopCamera(int)
{
    PyxaSDK::IPyxaSDK *sdk = m_sdk.load();
    if (!sdk)
        return;
    log(QStringLiteral("stopCamera"));
    // A running preview keeps the device on. Example: startCamera starts it, startPreview finds it
    // running, stopCamera leaves it on because m_inPreview is true, and stopPreview at last turns
    // it off: one start and one stop.
    if (!m_inPreview)
        sdk->stopCamera();
    // Set even when the device was left running for the preview. Without this, stopPreview would
    // believe the meeting still needs the camera and never stop it.
    m_cameraClosed = true;
}

void PyxaSdkAdaptor::startPreview()
{
    PyxaSDK::IPyxaSDK *sdk = m_sdk.load();
    if (!sdk)
        return;
    m_inPreview = true;
    // While the meeting has the camera open, the device is already running and the preview simply
    // joins it.
    if (m_cameraClosed)
        sdk->startCamera();
}

void PyxaSdkAdaptor::stopPreview()
{
    PyxaSDK::IPyxaSDK *sdk = m_sdk.load();
    if (!sdk)
        return;
    m_inPreview = false;
    // Stops the device only if the meeting's side is closed as well. Closing a settings page
    // during a meeting therefore leaves the meeting's picture running.
    if (m_cameraClosed)
        sdk->stopCamera();
}

void PyxaSdkAdaptor::setVideoMute(bool mute)
{
    PyxaSDK::IPyxaSDK *sdk = m_sdk.load();
    if (!sdk)
        return;
    log(QStringLiteral("setVideoMute : %1").arg(flagDigit(mute)));
    sdk->setVideoMute(mute);
    // Records the requested state, since the SDK call gives no result to check here. It does not
    // touch m_cameraClosed: muting the video and stopping the camera are tracked separately.
    m_videoMuted = mute;
}

void PyxaSdkAdaptor::openOtherLocalPreview(uint32_t renderId)
{
    PyxaSDK::IPyxaSDK *sdk = m_sdk.load();
    if (!sdk)
        return;
    // Zero means there is no renderer, so nothing is opened for it. The log entry is still
    // written, and a 0 there shows that the SDK was not called.
    if (renderId != 0)
        sdk->openOtherLocalPreview(renderId);
    log(QStringLiteral("%1,%2").arg(QStringLiteral("PyxaSdkAdaptor::openOtherLocalPreview")).arg(renderId));
}

void PyxaSdkAdaptor::closeOtherLocalPreview(uint32_t renderId)
{
    PyxaSDK::IPyxaSDK *sdk = m_sdk.load();
    if (!sdk)
        return;
    // Same rule as in openOtherLocalPreview: id 0 is logged but not forwarded.
    if (renderId != 0)
        sdk->closeOtherLocalPreview(renderId);
    log(QStringLiteral("%1,%2").arg(QStringLiteral("PyxaSdkAdaptor::closeOtherLocalPreview")).arg(renderId));
}

void PyxaSdkAdaptor::clearOtherLocalPreview(uint32_t &renderId)
{
    PyxaSDK::IPyxaSDK *sdk = m_sdk.load();
    // Id 0 is skipped here too, this time without a log entry. The id is a reference, so the SDK
    // receives the caller's own variable, not a copy made by this method.
    if (sdk && renderId != 0)
        sdk->clearOtherLocalPreview(renderId);
}

void PyxaSdkAdaptor::clearLocalPreview()
{
    if (PyxaSDK::IPyxaSDK *sdk = m_sdk.load())
        sdk->clearLocalPreview();
}

void PyxaSdkAdaptor::setLocalPreviewFlip(bool flip)
{
    if (PyxaSDK::IPyxaSDK *sdk = m_sdk.load())
        sdk->setLocalPreviewFlip(flip);
}

void PyxaSdkAdaptor::setVideoProfile(PyxaSDK::KyVideoProfile profile)
{
    if (PyxaSDK::IPyxaSDK *sdk = m_sdk.load())
        sdk->setVideoProfile(profile);
}

// The array is a temporary built from the vector, and it lasts until the SDK call returns. An
// empty vector is passed on as an array of no ids.
void PyxaSdkAdaptor::setRenderResources(const QVector<uint32_t> &renderIds)
{
    if (PyxaSDK::IPyxaSDK *sdk = m_sdk.load())
        sdk->setRenderResources(PyxaSDK::KyArray<uint32_t>(renderIds.constData(), renderIds.size()));
}

void PyxaSdkAdaptor::setVideoRenderConfig(bool flag, const QVector<uint32_t> &localRenderIds, uint32_t contentRenderId)
{
    if (PyxaSDK::IPyxaSDK *sdk = m_sdk.load()) {
        sdk->setVideoRenderConfig(flag, PyxaSDK::KyArray<uint32_t>(localRenderIds.constData(), localRenderIds.size()),
                                  contentRenderId);
    }
}

bool PyxaSdkAdaptor::getVideoFrame(const QString &sourceId, bool flag, KyVideoFrame &frame,
                                   PyxaSDK::KyVideoFormat format)
{
    PyxaSDK::IPyxaSDK *sdk = m_sdk.load();
    // Without an SDK object the frame is left untouched, so the caller must test the result before
    // using it.
    return sdk ? sdk->getVideoFrame(sourceId.toUtf8().constData(), flag, frame, format) : false;
}

int PyxaSdkAdaptor::inputExternalVideoData(const KyVideoFrame &frame, PyxaSDK::KyVideoFormat format)
{
    PyxaSDK::IPyxaSDK *sdk = m_sdk.load();
    // A result of 0 is also what the SDK itself might return, so 0 alone does not prove that the
    // SDK was missing.
    return sdk ? sdk->inputExternalVideoData(frame, format) : 0;
}

// Writes into memory the caller owns, with argbRoom telling the SDK how much there is. On false
// from a missing SDK nothing has been written.
bool PyxaSdkAdaptor::convertYUV2ARGB(const KyVideoFrame &i420, uint8_t *argb, uint32_t argbRoom)
{
    PyxaSDK::IPyxaSDK *sdk = m_sdk.load();
    return sdk ? sdk->convertYUV2ARGB(i420, argb, argbRoom) : false;
}

// The adaptor does not store the renderer it returns. The caller must check it for null, hand it
// to drawGLFrame for each frame, and give it back through destoryGLRender while the SDK object
// still exists, as that call does nothing without one.
void *PyxaSdkAdaptor::createGLRender(void *window)
{
    PyxaSDK::IPyxaSDK *sdk = m_sdk.load();
    return sdk ? sdk->createGLRender(window) : nullptr;
}

void PyxaSdkAdaptor::destoryGLRender(void *render)
{
    if (PyxaSDK::IPyxaSDK *sdk = m_sdk.load())
        sdk->destoryGLRender(render);
}

bool PyxaSdkAdaptor::drawGLFrame(void *render, const KyVideoFrame &frame)
{
    PyxaSDK::IPyxaSDK *sdk = m_sdk.load();
    return sdk ? sdk->drawGLFrame(render, frame) : false;
}

// ---------------------------------------------------------------------------------------------------------------------
// Audio

void PyxaSdkAdaptor::setMicMute(bool mute, bool toSdk)
{
    PyxaSDK::IPyxaSDK *sdk = m_sdk.load();
    if (!sdk)
        return;
    log(QStringLiteral("setMicMute : %1").arg(flagDigit(mute)));
    // With toSdk false the adaptor takes over a state without sending it, which suits a mute that
    // the SDK already knows about. The member and the signal below are updated in both cases.
    if (toSdk)
        sdk->setMicMute(mute);
    m_micMuted = mute;
    // Emitted after m_micMuted is set, so a directly connected slot that reads the state sees the
    // new value. It is emitted even if the value did not change, so slots must cope with repeats.
    emit sigMicStatusChangd(mute);
}

void PyxaSdkAdaptor::startAudioCapture()
{
    PyxaSDK::IPyxaSDK *sdk = m_sdk.load();
    if (!sdk)
        return;
    log(QStringLiteral("startAudioCapture"));
    sdk->startAudioCapture();
}

void PyxaSdkAdaptor::stopAudioCapture()
{
    PyxaSDK::IPyxaSDK *sdk = m_sdk.load();
    if (!sdk)
        return;
    log(QStringLiteral("stopAudioCapture"));
    sdk->stopAudioCapture();
}

void PyxaSdkAdaptor::chooseDev(KyMediaDevType type, const char *id, const char *name, bool flag)
{
    PyxaSDK::IPyxaSDK *sdk = m_sdk.load();
    if (!sdk)
        return;
    // A newly chosen speaker starts out as not muted in the adaptor's view, so the mute state of
    // the former device is not carried over. Choosing a microphone or camera leaves the flag
    // alone.
    if (type == PyxaSDK::KyMediaDevType_SPEAKER)
        m_audioDeviceMuted = false;
    sdk->chooseDev(type, id, name, flag);
    // The null check protects the log text only; the SDK has already received the original
    // pointer. The id is filled in last, so a percent sign in it is not taken for a placeholder.
    log(QStringLiteral("Device => type %1, change to %2").arg(int(type)).arg(QString::fromUtf8(id ? id : "")));
}

PyxaSdkAdaptor::KyArray<PyxaSdkAdaptor::KyMediaDevInfo> PyxaSdkAdaptor::getDevList(KyMediaDevType type)
{
    PyxaSDK::IPyxaSDK *sdk = m_sdk.load();
    return sdk ? sdk->getDevList(type) : KyArray<KyMediaDevInfo>();
}

// Makes no SDK call. The object is tested just to keep the signal quiet while there is no SDK.
void PyxaSdkAdaptor::deviceChanged(KyMediaDevType type, const KyMediaDevInfo &device,
                                   const KyArray<KyMediaDevInfo> &devices)
{
    if (m_sdk.load())
        emit sigDeviceChangedForMeeting(type, device, devices);
}

// Always asks the SDK and refreshes the remembered volume, so this is the one to use when the
// volume may have been changed outside the adaptor. The 0 returned without an SDK is not stored.
int PyxaSdkAdaptor::getSpeakerVolume()
{
    PyxaSDK::IPyxaSDK *sdk = m_sdk.load();
    if (!sdk)
        return 0;
    m_localSpeakerVolume = sdk->getSpeakerVolume();
    return m_localSpeakerVolume;
}

int PyxaSdkAdaptor::getLocalSpeakerVolume()
{
    PyxaSDK::IPyxaSDK *sdk = m_sdk.load();
    if (!sdk)
        return 0;
    // A negative value means that no volume has been remembered yet. From -1, the first call asks
    // the SDK, stores say 40 and returns it; later calls return 40 without asking, until
    // getSpeakerVolume or setSpeakerVolume replaces it.
    if (m_localSpeakerVolume < 0)
        m_localSpeakerVolume = sdk->getSpeakerVolume();
    return m_localSpeakerVolume;
}

void PyxaSdkAdaptor::setSpeakerVolume(int volume)
{
    PyxaSDK::IPyxaSDK *sdk = m_sdk.load();
    if (!sdk)
        return;
    // Remembering the requested volume first lets getLocalSpeakerVolume return it at once. The
    // value is not clamped here, so if the SDK settles on a different one, the two agree again
    // only after getSpeakerVolume.
    m_localSpeakerVolume = volume;
    sdk->setSpeakerVolume(volume);
}

// The microphone volume has no remembered copy; each call asks the SDK, and setMicVolume stores
// nothing.
int PyxaSdkAdaptor::getMicVolume()
{
    PyxaSDK::IPyxaSDK *sdk = m_sdk.load();
    return sdk ? sdk->getMicVolume() : 0;
}

int PyxaSdkAdaptor::getMicPeakMeter()
{
    PyxaSDK::IPyxaSDK *sdk = m_sdk.load();
    return sdk ? sdk->getMicPeakMeter() : 0;
}

int PyxaSdkAdaptor::getSpeakerPeakMeter()
{
    PyxaSDK::IPyxaSDK *sdk = m_sdk.load();
    return sdk ? sdk->getSpeakerPeakMeter() : 0;
}

void PyxaSdkAdaptor::setMicVolume(int volume)
{
    if (PyxaSDK::IPyxaSDK *sdk = m_sdk.load())
        sdk->setMicVolume(volume);
}

void PyxaSdkAdaptor::enableListnerTest(bool enable)
{
    if (PyxaSDK::IPyxaSDK *sdk = m_sdk.load())
        sdk->enableListnerTest(enable);
}

void PyxaSdkAdaptor::setAudioPeakMeterEnabled(bool enable)
{
    if (PyxaSDK::IPyxaSDK *sdk = m_sdk.load())
        sdk->setAudioPeakMeterEnabled(enable);
}

void PyxaSdkAdaptor::needSpeakerChanged(bool enable)
{
    if (PyxaSDK::IPyxaSDK *sdk = m_sdk.load())
        sdk->needSpeakerChanged(enable);
}

void PyxaSdkAdaptor::setAudioCompressLimit(int value, float volume)
{
    if (PyxaSDK::IPyxaSDK *sdk = m_sdk.load())
        sdk->setAudioCompressLimit(value, volume);
}

void PyxaSdkAdaptor::audioCaptureLimitSourceKey(int value, bool flag1, bool flag2)
{
    if (PyxaSDK::IPyxaSDK *sdk = m_sdk.load())
        sdk->audioCaptureLimitSourceKey(value, flag1, flag2);
}

void PyxaSdkAdaptor::clearAudioCaptureLimitSourceKey(bool flag)
{
    if (PyxaSDK::IPyxaSDK *sdk = m_sdk.load())
        sdk->clearAudioCaptureLimitSourceKey(flag);
}

// Without an SDK object this returns a default-made record, and getAudioPCMFormat below does the
// same. Callers should not take such a record for a real measurement or format.
PyxaSDK::KyAudioMeterInfo PyxaSdkAdaptor::getAudioPeakMeters()
{
    PyxaSDK::IPyxaSDK *sdk = m_sdk.load();
    return sdk ? sdk->getAudioPeakMeters() : PyxaSDK::KyAudioMeterInfo();
}

PyxaSDK::KyAudioPCMFormat PyxaSdkAdaptor::getAudioPCMFormat()
{
    PyxaSDK::IPyxaSDK *sdk = m_sdk.load();
    return sdk ? sdk->getAudioPCMFormat() : PyxaSDK::KyAudioPCMFormat();
}

void PyxaSdkAdaptor::startPlayWavFile(const QString &path, int times)
{
    PyxaSDK::IPyxaSDK *sdk = m_sdk.load();
    if (!sdk)
        return;
    // The path goes out as GBK, not UTF-8. The temporary byte array lives to the end of this
    // statement, which covers the SDK call but nothing after it. The log entry that follows shows
    // the original path.
    sdk->startPlayWavFile(_toGbk(path).constData(), times);
    log(QStringLiteral("[#214599] %1 filePath = %2").arg(QStringLiteral("PyxaSdkAdaptor::startPlayWavFile"), path));
}

void PyxaSdkAdaptor::stopPlayWavfile()
{
    PyxaSDK::IPyxaSDK *sdk = m_sdk.load();
    if (!sdk)
        return;
    sdk->stopPlayWavfile();
    log(QStringLiteral("[#214599] %1").arg(QStringLiteral("PyxaSdkAdaptor::stopPlayWavfile")));
}

// ---------------------------------------------------------------------------------------------------------------------
// Content sharing, whiteboard and annotation

void PyxaSdkAdaptor::startContentSharing(PyxaSDK::KyDualStreamMode mode, bool flag1, bool flag2)
{
    if (PyxaSDK::IPyxaSDK *sdk = m_sdk.load())
        sdk->startContentSharing(mode, flag1, flag2);
}

void PyxaSdkAdaptor::stopContentSharing()
{
    PyxaSDK::IPyxaSDK *sdk = m_sdk.load();
    if (!sdk)
        return;
    // Cleared before the SDK is told to stop, so code that runs during the stop already finds
    // sharing ended. startContentSharing does not set the flag.
    m_contentSharing = false;
    sdk->stopContentSharing();
}

void PyxaSdkAdaptor::startContentCapture(PyxaSDK::KyContentCaptureType type, const PyxaSDK::KyContentInfo &info,
                                         bool flag)
{
    if (PyxaSDK::IPyxaSDK *sdk = m_sdk.load())
        sdk->startContentCapture(type, info, flag);
}

void PyxaSdkAdaptor::pauseContentCapture()
{
    if (PyxaSDK::IPyxaSDK *sdk = m_sdk.load())
        sdk->pauseContentCapture();
}

void PyxaSdkAdaptor::resumeContentCapture()
{
    if (PyxaSDK::IPyxaSDK *sdk = m_sdk.load())
        sdk->resumeContentCapture();
}

void PyxaSdkAdaptor::stopContentCapture()
{
    if (PyxaSDK::IPyxaSDK *sdk = m_sdk.load())
        sdk->stopContentCapture();
}

void PyxaSdkAdaptor::seekContentCapture(int64_t positionMs)
{
    if (PyxaSDK::IPyxaSDK *sdk = m_sdk.load())
        sdk->seekContentCapture(positionMs);
}

void PyxaSdkAdaptor::adjustContentVolume(float volume)
{
    if (PyxaSDK::IPyxaSDK *sdk = m_sdk.load())
        sdk->adjustContentVolume(volume);
}

// The region is given by its edges in the order top, bottom, left, right. getAppWindowVisibleArea
// reports a position and a size instead, so its numbers must be converted: x 100 and w 300 become
// left 100 and right 400.
void PyxaSdkAdaptor::updateContentCaptureRegion(const std::string &monitorName, int top, int bottom, int left,
                                                int right)
{
    if (PyxaSDK::IPyxaSDK *sdk = m_sdk.load())
        sdk->updateContentCaptureRegion(monitorName.c_str(), top, bottom, left, right);
}

// Passes the UTF-16 path on unchanged, so the length check and the room behind the pointer are the
// caller's business. The provider installed below shows the expected form: a zero-ended text in a
// buffer of kMediaPathCapacity units.
PyxaSDK::KyMediaFileInfo PyxaSdkAdaptor::getMediaFileType(const char16_t *path)
{
    PyxaSDK::IPyxaSDK *sdk = m_sdk.load();
    return sdk ? sdk->getMediaFileType(path) : PyxaSDK::KyMediaFileInfo();
}

void PyxaSdkAdaptor::_installMediaFileInfoProvider()
{
    // The lambda captures this and stays with AppUtils, so the adaptor must outlive it, or the
    // provider must be replaced before the adaptor is destroyed. The SDK object is looked up anew
    // at each query, which lets the provider be installed before the SDK exists.
    AppUtils::setMediaFileInfoProvider([this](const QString &nativePath) {
        // Returned as it stands when the path is too long, so such a file simply has no details.
        AppUtils::MediaFileInfo answer;
        // The SDK reads a fixed buffer; a path that does not fit is never cut short into another file's name.
        if (nativePath.size() >= kMediaPathCapacity)
            return answer;
        // Filling the whole buffer with zeros supplies the terminator, as the copy below does not
        // write one. The longest path let through has 1023 units, which leaves exactly one zero at
        // the end; one of 1024 units would fill the buffer and is turned away above.
        char16_t buffer[kMediaPathCapacity] = {};
        // size() counts UTF-16 units, the same unit the buffer is made of, so a character outside
        // the basic plane takes two places in both. Using char16_t keeps this right on platforms
        // where wchar_t is four bytes wide.
        std::copy_n(reinterpret_cast<const char16_t *>(nativePath.utf16()), nativePath.size(), buffer);
        // Goes through the adaptor's own method instead of the SDK directly, so a missing SDK
        // gives a default record here and not a crash.
        const PyxaSDK::KyMediaFileInfo info = getMediaFileType(buffer);
        answer.kind = info.type;
        answer.width = info.width;
        answer.height = info.height;
        return answer;
    });
}

void PyxaSdkAdaptor::setNotIgnoreCaptureWnd(WId window)
{
    // Qt hands out the window id as an integer while the SDK takes a pointer; the cast changes the
    // type but not the value. The pointer is a window handle and must not be dereferenced.
    if (PyxaSDK::IPyxaSDK *sdk = m_sdk.load())
        sdk->setNotIgnoreCaptureWnd(reinterpret_cast<void *>(window));
}

void PyxaSdkAdaptor::setNotExcludeWnd(WId window)
{
    if (PyxaSDK::IPyxaSDK *sdk = m_sdk.load())
        sdk->setNotExcludeWnd(reinterpret_cast<void *>(window));
}

PyxaSdkAdaptor::KyArray<PyxaSDK::KyString> PyxaSdkAdaptor::getTopLevelAppList()
{
    PyxaSDK::IPyxaSDK *sdk = m_sdk.load();
    return sdk ? sdk->getTopLevelAppList() : KyArray<PyxaSDK::KyString>();
}

PyxaSdkAdaptor::KyArray<PyxaSDK::KyString> PyxaSdkAdaptor::getMonitorList()
{
    PyxaSDK::IPyxaSDK *sdk = m_sdk.load();
    return sdk ? sdk->getMonitorList() : KyArray<PyxaSDK::KyString>();
}

bool PyxaSdkAdaptor::getMonitorThumbnail(const char *monitorName, KyVideoFrame &thumbnail)
{
    PyxaSDK::IPyxaSDK *sdk = m_sdk.load();
    // Without an SDK object thumbnail keeps its former contents, so a frame reused from an earlier
    // monitor would still hold the old picture. Check the result first.
    return sdk ? sdk->getMonitorThumbnail(monitorName, thumbnail) : false;
}

bool PyxaSdkAdaptor::getAppWindowVisibleArea(WId window, int &x, int &y, int &w, int &h)
{
    PyxaSDK::IPyxaSDK *sdk = m_sdk.load();
    // The four numbers are written by the SDK alone. When this returns false for want of an SDK
    // they keep the values the caller gave them, so they need either a check of the result or
    // sensible starting values.
    return sdk ? sdk->getAppWindowVisibleArea(reinterpret_cast<void *>(window), x, y, w, h) : false;
}

void PyxaSdkAdaptor::setEnableMutilContent(bool enable)
{
    if (PyxaSDK::IPyxaSDK *sdk = m_sdk.load())
        sdk->setEnableMutilContent(enable);
}

void PyxaSdkAdaptor::setEnableDualScreenMode(bool enable)
{
    if (PyxaSDK::IPyxaSDK *sdk = m_sdk.load())
        sdk->setEnableDualScreenMode(enable);
}

void PyxaSdkAdaptor::putContentData(const uint8_t *buffer, int length, int width, int height, int format)
{
    PyxaSDK::IPyxaSDK *sdk = m_sdk.load();
    if (!sdk)
        return;
    log("PyxaSdkAdaptor::putContentData");
    // The pixels are passed from the caller's buffer without a copy being made here, so the buffer
    // must stay valid and unchanged until the call returns.
    sdk->putContentData(buffer, length, width, height, format);
}

void PyxaSdkAdaptor::startWhiteboard()
{
    if (PyxaSDK::IPyxaSDK *sdk = m_sdk.load())
        sdk->startWhiteboard();
}

void PyxaSdkAdaptor::stopWhiteboard()
{
    if (PyxaSDK::IPyxaSDK *sdk = m_sdk.load())
        sdk->stopWhiteboard();
}

void PyxaSdkAdaptor::cleanWhiteboard()
{
    PyxaSDK::IPyxaSDK *sdk = m_sdk.load();
    if (!sdk)
        return;
    log("(whiteboard Log) PyxaSdkAdaptor clean whiteboard");
    sdk->cleanWhiteboard();
}

void PyxaSdkAdaptor::sendWhiteboardLine(const PyxaSDK::KyLine &line)
{
    if (PyxaSDK::IPyxaSDK *sdk = m_sdk.load())
        sdk->sendWhiteboardLine(line);
}

void PyxaSdkAdaptor::startAnnotation()
{
    if (PyxaSDK::IPyxaSDK *sdk = m_sdk.load())
        sdk->startAnnotation();
}

void PyxaSdkAdaptor::stopAnnotation()
{
    if (PyxaSDK::IPyxaSDK *sdk = m_sdk.load())
        sdk->stopAnnotation();
}

void PyxaSdkAdaptor::cleanAnnotation()
{
    PyxaSDK::IPyxaSDK *sdk = m_sdk.load();
    if (!sdk)
        return;
    log("(whiteboard Log) PyxaSdkAdaptor clean whiteboard");
    sdk->cleanAnnotation();
}

void PyxaSdkAdaptor::sendAnnotationLine(const PyxaSDK::KyLine &line)
{
    if (PyxaSDK::IPyxaSDK *sdk = m_sdk.load())
        sdk->sendAnnotationLine(line);
}

void PyxaSdkAdaptor::notifyAnnotationState(bool active)
{
    PyxaSDK::IPyxaSDK *sdk = m_sdk.load();
    if (!sdk)
        return;
    // Only the end of annotation is recorded here, and before the SDK hears of it. Passing true
    // informs the SDK but leaves m_annotationActive as it was, so do not rely on this call to set
    // the flag.
    if (!active)
        m_annotationActive = false;
    sdk->notifyAnnotationState(active);
}
