/*
 * Generates the cache key accessors and the list describing them from one table, so that the two
 * cannot drift apart. KY_CACHE_KEYS applies a macro given by the caller to every row: the first
 * pass turns rows into function definitions, the second, inside allKeys(), turns the same rows
 * into KeyInfo values. The prefix macros supply the scheme and host, which decide the store
 * KyCache uses. Nothing here opens or reads a store; the only shared state is the constant list,
 * built on first use.
 */
#include "kycachekeys.h"

// One line per key: accessor, path, store, kind, reader default. The full key text is a compile-time literal, so an
// accessor call costs no allocation.
#define KY_CACHE_KEY_PREFIX_Application "vantor://qt.app.service/"
// The ending of each prefix macro's name has to equal the word in the table's store column, since
// the accessor macro pastes the two together. The same word must also be an enumerator of Store. A
// further store therefore needs a prefix here, an enumerator in the header and support in KyCache
// for its host. The closing slash belongs to the prefix, so paths in the table begin without one.
#define KY_CACHE_KEY_PREFIX_User "vantor://qt.user.service/"

// Names must be unique, or the accessor is defined twice and compilation fails. A repeated path in
// the same store does compile, but both accessors then share one stored value. Changing a path or
// store changes the key text, so values saved under the old text are no longer found; renaming
// only the accessor keeps them. Keep the rows in path order, as the header promises. Every row but
// the last ends in a backslash, and a line comment inside the table would swallow all the rows
// after it. A valid default has the type its kind names, such as qint64 for Int64.
#define KY_CACHE_KEYS(X)                                                                                               \
    X(captureVideo, "capture/video", Application, Text, QVariant())                                                    \
    X(compatibilityConferenceNumber, "compatibility/conference/number", User, Text, QVariant())                        \
    X(compatibilityConferenceTimestamp, "compatibility/conference/timestamp", User, Int64, QVariant())                 \
    X(deviceConfigAudioCaptureName, "deviceConfig/audioCaptureName", Application, Text, QVariant())                    \
    X(deviceConfigAudioPlayName, "deviceConfig/audioPlayName", Application, Text, QVariant())                          \
    X(deviceConfigVideoDeviceName, "deviceConfig/videoDeviceName", Application, Text, QVariant())                      \
    X(errorCodeCachePath, "errorCode/cachePath", Application, Text, QVariant())                                        \
    X(firstVideoUserIds, "firstVideoUserIds", Application, Text, QVariant())                                           \
    X(globalInfoAppName, "globalInfo/appName", Application, Text, QVariant())                                          \
    X(globalInfoFirmName, "globalInfo/firmName", Application, Text, QVariant())                                        \
    X(h5ConfigInfo, "h5ConfigInfo", User, Text, QVariant())                                                            \
    X(loginAutoLoginStatus, "login/autoLoginStatus", Application, Text, QVariant())                                    \
    X(loginSso_Domain, "login/sso_Domain", Application, Text, QVariant())                                              \
    X(loginSso_RememberDomain, "login/sso_RememberDomain", Application, Bool, QVariant(false))                         \
    X(logoUrl, "logoUrl", Application, Text, QVariant())                                                               \
    X(meetingResumeAccount, "meetingResume/account", Application, Text, QVariant())                                    \
    X(meetingResumeEndReason, "meetingResume/endReason", Application, Text, QVariant())                                \
    X(meetingResumeLastTime, "meetingResume/lastTime", Application, Int64, QVariant(qint64(0)))                        \
    X(meetingResumeMeetingid, "meetingResume/meetingid", Application, Text, QVariant())                                \
    X(meetingResumeNum, "meetingResume/num", Application, Text, QVariant())                                            \
    X(nameDefaultSupportCharacters, "nameDefaultSupportCharacters", User, Text, QVariant())                            \
    X(nameSupportCharacters, "nameSupportCharacters", User, Text, QVariant())                                          \
    X(privacyDisplayed, "privacyDisplayed", Application, Bool, QVariant(false))                                        \
    X(scheduleMeetingRedPoint, "scheduleMeetingRedPoint", User, Bool, QVariant(false))                                 \
    X(serverConfigHttpPort, "serverConfig/httpPort", Application, Text, QVariant())                                    \
    X(serverConfigHttpsPort, "serverConfig/httpsPort", Application, Text, QVariant())                                  \
    X(serverConfigServerName, "serverConfig/serverName", Application, Text, QVariant())                                \
    X(settingAlwaysShowToolbar, "setting/alwaysShowToolbar", User, Bool, QVariant(true))                               \
    X(settingAudioMuteOfWaitingRoom, "setting/audioMuteOfWaitingRoom", User, Bool, QVariant(false))                    \
    X(settingAutoAdjustMicEnergy, "setting/autoAdjustMicEnergy", User, Bool, QVariant(false))                          \
    X(settingBackNoise, "setting/backNoise", User, Int32, QVariant(qint32(0)))                                         \
    X(settingBackNoiseData, "setting/backNoiseData", User, Int32, QVariant(qint32(0)))                                 \
    X(settingCameraMicGuideDisplayed, "setting/cameraMicGuideDisplayed", User, Bool, QVariant(false))                  \
    X(settingCameraMicSettingDisplayed, "setting/cameraMicSettingDisplayed", User, Bool, QVariant(false))              \
    X(settingCameraMuteDefault, "setting/cameraMuteDefault", User, Bool, QVariant(false))                              \
    X(settingCleanReplyVoice, "setting/cleanReplyVoice", User, Int32, QVariant(qint32(0)))                             \
    X(settingCleanReplyVoiceData, "setting/cleanReplyVoiceData", User, Int32, QVariant(qint32(0)))                     \
    X(settingCpature, "setting/cpature", Application, Int32, QVariant(qint32(0)))                                      \
    X(settingCpatureData, "setting/cpatureData", Application, Int32, QVariant(qint32(0)))                              \
    X(settingDecodeSpeed, "setting/decodeSpeed", Application, Int32, QVariant(qint32(0)))                              \
    X(settingDecodeSpeedData, "setting/decodeSpeedData", Application, Int32, QVariant(qint32(0)))                      \
    X(settingDualWindow, "setting/dualWindow", User, Bool, QVariant(false))                                            \
    X(settingEchoAutoMute, "setting/echoAutoMute", User, Bool, QVariant(true))                                         \
    X(settingEchoLocalShareWindow, "setting/echoLocalShareWindow", User, Bool, QVariant(false))                        \
    X(settingEncodeSpeed, "setting/encodeSpeed", Application, Int32, QVariant(qint32(0)))                              \
    X(settingEncodeSpeedData, "setting/encodeSpeedData", Application, Int32, QVariant(qint32(0)))                      \
    X(settingEnhanceVoice, "setting/enhanceVoice", User, Bool, QVariant(false))                                        \
    X(settingEnhanceVoicePermission, "setting/enhanceVoicePermission", User, Bool, QVariant(false))                    \
    X(settingEnterSound, "setting/enterSound", Application, Bool, QVariant(true))                                      \
    X(settingLang, "setting/lang", Application, Text, QVariant())                                                      \
    X(settingLiveRedPoint, "setting/liveRedPoint", User, Text, QVariant())                                             \
    X(settingLocalRecordingFilePath, "setting/localRecordingFilePath", User, Text, QVariant())                         \
    X(settingMicMuteDefault, "setting/micMuteDefault", User, Bool, QVariant(false))                                    \
    X(settingMultiShareWindow, "setting/multiShareWindow", User, Bool, QVariant(false))                                \
    X(settingNotShowPwdWillExpired, "setting/notShowPwdWillExpired", User, Bool, QVariant(false))                      \
    X(settingPerModeState, "setting/perModeState", User, Bool, QVariant(false))                                        \
    X(settingPerModeUserHaveBeenChecked, "setting/perModeUserHaveBeenChecked", User, Bool, QVariant(false))            \
    X(settingProxy, "setting/proxy", Application, Text, QVariant())                                                    \
    X(settingRemoteVirtualBgUrls, "setting/remoteVirtualBgUrls", User, TextList, QVariant())                           \
    X(settingRender, "setting/render", Application, Int32, QVariant(qint32(0)))                                        \
    X(settingRenderData, "setting/renderData", Application, Int32, QVariant(qint32(0)))                                \
    X(settingRequestUnmute, "setting/requestUnmute", User, Bool, QVariant(false))                                      \
    X(settingSelectedRemoteVirtualBgUrl, "setting/selectedRemoteVirtualBgUrl", User, Text, QVariant())                 \
    X(settingUsedFristVideo, "setting/usedFristVideo", User, Bool, QVariant(false))                                    \
    X(settingUseMicCameraMuteDefault, "setting/useMicCameraMuteDefault", User, Bool, QVariant(false))                  \
    X(settingUseOsHandle, "setting/useOsHandle", User, Int32, QVariant(qint32(0)))                                     \
    X(settingUseOsHandleData, "setting/useOsHandleData", User, Int32, QVariant(qint32(2)))                             \
    X(settingVideobeauty, "setting/videobeauty", User, Text, QVariant())                                               \
    X(settingVideoContentEnhance, "setting/videoContentEnhance", User, Bool, QVariant(false))                          \
    X(settingVideoDenoising, "setting/videoDenoising", User, Bool, QVariant(false))                                    \
    X(settingVideofilter, "setting/videofilter", User, Text, QVariant())                                               \
    X(settingVideoLightAdjust, "setting/videoLightAdjust", User, Int32, QVariant(qint32(0)))                           \
    X(settingVideoLightAdjustLevel, "setting/videoLightAdjustLevel", User, Int32, QVariant(qint32(50)))                \
    X(settingVideoLightAdjustSwitch, "setting/videoLightAdjustSwitch", User, Bool, QVariant(false))                    \
    X(settingVideoMirror, "setting/videoMirror", User, Bool, QVariant(false))                                          \
    X(settingVideoMuteOfWaitingRoom, "setting/videoMuteOfWaitingRoom", User, Bool, QVariant(false))                    \
    X(settingVideovirtualbg, "setting/videovirtualbg", User, Text, QVariant())                                         \
    X(settingVideovirtualbglist, "setting/videovirtualbglist", User, TextList, QVariant())                             \
    X(settingWsTimeStamp, "setting/wsTimeStamp", User, Text, QVariant())                                               \
    X(settingsFaceDetectEnable, "settings/faceDetect/enable", User, Bool, QVariant(false))                             \
    X(shareContentOptions, "shareContent/options", User, Int32, QVariant(qint32(0)))                                   \
    X(synchronizedDataBaseToMMKV, "synchronized/dataBaseToMMKV", Application, Bool, QVariant(false))                   \
    X(synchronizedLoginCacheInfo, "synchronized/loginCacheInfo", Application, Bool, QVariant(false))                   \
    X(synchronizedWinAppInfo, "synchronized/winAppInfo", Application, Bool, QVariant(false))                           \
    X(uiConfig188, "uiConfig/188", User, Bool, QVariant(true))                                                         \
    X(uiConfigFeedback288, "uiConfig/feedback288", User, Bool, QVariant(true))                                         \
    X(uiConfigFeedbackService, "uiConfig/feedbackService", User, Bool, QVariant(true))                                 \
    X(uiConfigMeeting_Invite, "uiConfig/meeting_Invite", User, Bool, QVariant(true))                                   \
    X(uiConfigProfileEnterprise, "uiConfig/profileEnterprise", User, Bool, QVariant())                                 \
    X(uiConfigProfileGuidance, "uiConfig/profileGuidance", User, Bool, QVariant())                                     \
    X(uiConfigStartMeeting_Invite, "uiConfig/startMeeting_Invite", User, Bool, QVariant(true))                         \
    X(uiConfigStartMeeting_Wx, "uiConfig/startMeeting_Wx", User, Bool, QVariant(true))

#define KY_DEFINE_ACCESSOR(name, path, store, kind, readerDefault)                                                     \
    QString KyCacheKeys::name()                                                                                        \
    {                                                                                                                  \
        return QStringLiteral(KY_CACHE_KEY_PREFIX_##store path);                                                       \
    }
// No separators are needed, as each row expands to a complete function. The definitions are
// qualified with the namespace, so each accessor must already be declared in the header: a row
// without a declaration fails to compile, while a declaration without a row fails at link time
// once it is called.
KY_CACHE_KEYS(KY_DEFINE_ACCESSOR)

const QVector<KyCacheKeys::KeyInfo> &KyCacheKeys::allKeys()
{
// The values must follow the field order of KeyInfo, which is filled by position. For settingLang
// this gives the address of the accessor, "setting/lang", Store::Application, Kind::Text and an
// invalid QVariant. The path is stored without scheme and host; call the accessor to get the full
// key. The trailing comma separates the rows, and the one left after the last row is allowed in a
// braced list.
#define KY_KEY_INFO(name, path, store, kind, readerDefault)                                                            \
    KeyInfo{&KyCacheKeys::name, path, Store::store, Kind::kind, readerDefault},
    // Built once, on the first call, and the language makes concurrent first callers wait for it.
    // Only accessor addresses are recorded, so no accessor runs while the list is filled. Keys
    // formed by adding a suffix, such as settingLiveRedPoint with a user id or settingVideobeauty
    // with an item name, do not appear: code that walks the list meets only their base keys.
    static const QVector<KeyInfo> keys{KY_CACHE_KEYS(KY_KEY_INFO)};
#undef KY_KEY_INFO
    // The reference stays valid after the call because the list has static storage; callers share
    // one constant list and need no copy.
    return keys;
}

QString KyCacheKeys::videoEffectKey(int effectKind)
{
    // The kinds are plain integers, so the compiler cannot report one that lacks a case. A new
    // kind has to be added here by hand, along with its row in the table and its declaration.
    switch (effectKind) {
    case 0:
        return settingVideovirtualbg();
    case 1:
        return settingVideobeauty();
    case 2:
        return settingVideofilter();
    // Takes negative numbers as well as 3 and above. Appending an item name to the empty result
    // still gives no known host, so such a strength key reaches no store either: reads return the
    // caller's default and writes are dropped.
    default:
        return QString();
    }
}
