#pragma once

#include <QString>
#include <QVariant>
#include <QVector>

// The fixed keys of the key-value cache (KyCache). Each accessor returns the full key text,
// "vantor://<store host>/<path>"; it builds the text only and never touches a store. Readers and writers always go
// through the accessor and use the value kind listed in allKeys().
namespace KyCacheKeys {

enum class Store { Application, User };
// The KyCache operation a key is read with.
enum class Kind { Bool, Int32, Int64, Text, TextList };

struct KeyInfo
{
    QString (*accessor)();
    const char *path;
    Store store;
    Kind kind;
    // The default readers pass; invalid for texts and lists (always the empty value) and for keys nobody reads.
    QVariant readerDefault;
};

// Every key, in path order.
const QVector<KeyInfo> &allKeys();

// Effect kind 0, 1 and 2 choose settingVideovirtualbg, settingVideobeauty and settingVideofilter; any other kind
// gives an empty key, which reaches no store.
QString videoEffectKey(int effectKind);

QString captureVideo();
QString compatibilityConferenceNumber();
QString compatibilityConferenceTimestamp();
QString deviceConfigAudioCaptureName();
QString deviceConfigAudioPlayName();
QString deviceConfigVideoDeviceName();
QString errorCodeCachePath();
QString firstVideoUserIds();
QString globalInfoAppName();
QString globalInfoFirmName();
QString h5ConfigInfo();
// Text "TRUE" or "FALSE"; automatic sign-in is on only for "TRUE"
QString loginAutoLoginStatus();
QString loginSso_Domain();
QString loginSso_RememberDomain();
QString logoUrl();
QString meetingResumeAccount();
QString meetingResumeEndReason();
// Written as uint32 (seconds since 1970), read back as int64
QString meetingResumeLastTime();
QString meetingResumeMeetingid();
QString meetingResumeNum();
QString nameDefaultSupportCharacters();
QString nameSupportCharacters();
QString privacyDisplayed();
QString scheduleMeetingRedPoint();
QString serverConfigHttpPort();
QString serverConfigHttpsPort();
QString serverConfigServerName();
// Read with true, except where the meeting window passes false
QString settingAlwaysShowToolbar();
QString settingAudioMuteOfWaitingRoom();
QString settingAutoAdjustMicEnergy();
QString settingBackNoise();
QString settingBackNoiseData();
QString settingCameraMicGuideDisplayed();
QString settingCameraMicSettingDisplayed();
QString settingCameraMuteDefault();
QString settingCleanReplyVoice();
QString settingCleanReplyVoiceData();
QString settingCpature();
QString settingCpatureData();
QString settingDecodeSpeed();
QString settingDecodeSpeedData();
QString settingDualWindow();
QString settingEchoAutoMute();
QString settingEchoLocalShareWindow();
QString settingEncodeSpeed();
QString settingEncodeSpeedData();
QString settingEnhanceVoice();
QString settingEnhanceVoicePermission();
QString settingEnterSound();
QString settingLang();
// Used with the signed-in user id appended in decimal; "0" hides the marker, anything else or nothing shows it
QString settingLiveRedPoint();
QString settingLocalRecordingFilePath();
QString settingMicMuteDefault();
QString settingMultiShareWindow();
QString settingNotShowPwdWillExpired();
QString settingPerModeState();
QString settingPerModeUserHaveBeenChecked();
// One JSON object as text: "type", "host", "port", "udpType", "udpHost", "udpPort"
QString settingProxy();
QString settingRemoteVirtualBgUrls();
QString settingRender();
QString settingRenderData();
QString settingRequestUnmute();
QString settingSelectedRemoteVirtualBgUrl();
QString settingUsedFristVideo();
QString settingUseMicCameraMuteDefault();
QString settingUseOsHandle();
QString settingUseOsHandleData();
// The chosen item; "_<item name>" appended holds that item's strength (int32)
QString settingVideobeauty();
QString settingVideoContentEnhance();
QString settingVideoDenoising();
// The chosen item; "_<item name>" appended holds that item's strength (int32)
QString settingVideofilter();
QString settingVideoLightAdjust();
QString settingVideoLightAdjustLevel();
QString settingVideoLightAdjustSwitch();
QString settingVideoMirror();
QString settingVideoMuteOfWaitingRoom();
QString settingVideovirtualbg();
QString settingVideovirtualbglist();
QString settingWsTimeStamp();
QString settingsFaceDetectEnable();
// Bit set: 0x1 computer audio, 0x2 fluent mode, 0x4 no annotation by others, 0x8 hide the small video
QString shareContentOptions();
QString synchronizedDataBaseToMMKV();
QString synchronizedLoginCacheInfo();
QString synchronizedWinAppInfo();
QString uiConfig188();
QString uiConfigFeedback288();
QString uiConfigFeedbackService();
QString uiConfigMeeting_Invite();
QString uiConfigProfileEnterprise();
QString uiConfigProfileGuidance();
QString uiConfigStartMeeting_Invite();
QString uiConfigStartMeeting_Wx();

} // namespace KyCacheKeys
