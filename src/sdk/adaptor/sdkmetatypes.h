/*
 * Makes the SDK's types known to Qt in two stages, both driven by the same two lists of type
 * names. At compile time the lists are expanded with Q_DECLARE_METATYPE, which lets the types go
 * into a QVariant. At run time registerAll expands them again with registerAs, which adds the
 * short names that queued signals are looked up by. A type added to a list therefore gets both
 * stages at once, while a container or a type from outside the lists has to be written out by
 * hand.
 */
#pragma once

#include "ipyxasdk.h"
#include "kycallrecord.h"
#include "kyuiline.h"
#include "sdkvideoframewrapper.h"

#include <QList>
#include <QMetaType>
#include <QVector>

#include <vector>

// Every SDK record and enumeration as a Qt meta-type, so that signals and the event bus can queue them across threads.
// Include this header where SDK types go into QVariant or queued connections.

#define KY_SDK_RECORD_TYPES(X)                                                                                         \
    X(KyNetProxy)                                                                                                      \
    X(KyInitConfig) X(KyBaseResult) X(KyNetTestResult) X(KyRouteEntry) X(KyRouteGroup) X(KyRouteListResult) X(         \
        KyAccountInfo) X(KyTokenLoginParam) X(KySynchronousAccountInfo) X(KyNewRegisterResult)                         \
        X(KyUpdateProfileResult) X(KyEnterpriseInfoResult) X(KyApiGatewayInfo) X(KyThirdPlatformInfo) X(               \
            KyThirdPlatformsResult) X(KySSOInfo) X(KyEnterpriseDomainNameResult) X(KyAuthSyncResult) X(KyServerConfig) \
            X(KyExclusiveNameCharactersResult) X(KyDefaultNameCharactersResult) X(KyDeviceConfigResult) X(             \
                KyLiveDomainUrlResult) X(KyCloudConfigResult) X(KyCapabilityResult) X(KyUIDisplayChanged)              \
                X(KyClientDeviceLists) X(KyClientFeatureConfig) X(KyClientOptions) X(KyVirtualBgConfig) X(             \
                    KyClientConfigResult) X(KyMeetingRoomConfig) X(KyCloudMeetingRoomResult)                           \
                    X(KyOnlySchemeMeetingInfo) X(KyMeetingCapacityInfo) X(KyMeetingRoomInfoForInstant) X(              \
                        KyTheLatestMeetingResult) X(KyScheduleMeetingInfo) X(KyMeetingConlictInfo)                     \
                        X(KyCallHistoryEntry) X(KyCallHistoryResult) X(KyNearExpiredVodNoticeInfo) X(                  \
                            KyCallStateInfo) X(KyCallInfo) X(KyCallableInfo) X(KyCallUserInfo) X(KyConfInfoEntry)      \
                            X(KyConfInfo) X(KyRosterInfo) X(KyConfGroupInfo) X(KyConfMgmtInfo) X(KyConfProperty) X(    \
                                KyInOutInfo) X(KySpeakersInfoPut) X(KySyncMuteStatus) X(KyVideoStreamInfo)             \
                                X(KyUnityLayoutRequest) X(KyWatermarkInfo) X(KyIMPermission) X(                        \
                                    KyMeetingControlConfigInfo) X(KyMeetingControlMuteChangeParam) X(KyApplySpeakInfo) \
                                    X(KyApplySpeaking) X(KyConfCaption) X(KySensitiveWordsInfo) X(                     \
                                        KyLogUploadResult) X(KyInteractiveToolEvent) X(KyInteractiveToolContentText)   \
                                        X(KyInteractiveToolInfo) X(KySubmitSignResult) X(KyMediaDevInfo) X(            \
                                            KyMediaDevErrorParam) X(KyVideoFrame) X(KyAudioPCMFormat)                  \
                                            X(KyAudioMeterInfo) X(KyVideoDenoiserOptions) X(                           \
                                                KyVideoLowLightEnhanceOptions) X(KyMediaManualItem) X(KySessionInfo)   \
                                                X(KyAudioStreamStats) X(KyVideoStreamStats) X(KyStreamGroupStats)      \
                                                    X(KyStatistics) X(KyDetailStatistics) X(KyContentInfo) X(          \
                                                        KyMediaFileInfo) X(KyMediaFileEventArg) X(KyWhiteBoardInfo)    \
                                                        X(KyLinePoint) X(KyLine) X(IKyPaintLineParam) X(               \
                                                            KyLocalRecordSourceInfo) X(KyLocalRecordLayoutElement)     \
                                                            X(KyLocalRecordLayout) X(KyLocalRecordStorePath)           \
                                                                X(KyLocalRecordBusinessInfo) X(KyLocalRecording) X(    \
                                                                    KyUpgradeCheckResult) X(KyDownloadStatusInfo)      \
                                                                    X(KyDownloadProgress) X(KyDynUpsInfo) X(           \
                                                                        KyFacePosition) X(KyFaceDetailInfo) X(KyFace)  \
                                                                        X(KyAICaptionInfo) X(KyTranslationChannel)     \
                                                                            X(KyTranlationSource)                      \
                                                                                X(KyTranslationLanguageConfigResult)

// X is applied to the bare type name, without the namespace, so that one entry can serve as a type
// (`PyxaSDK::T`) and as text (`#T` gives "KyLoginState"). Nothing separates the entries, so X has
// to expand to something complete in itself; the registering macro brings its own semicolon for
// that reason. An entry must name a type of PyxaSDK and appear once in the two lists together: a
// second one would specialise QMetaTypeId twice for the same type and stop the build.
#define KY_SDK_ENUM_TYPES(X)                                                                                           \
    X(KyError)                                                                                                         \
    X(KyLoginState) X(KyKickOutReason) X(KyProxyType) X(KyVerificationCodeType) X(KyVerificationCodeDevice)            \
        X(KyUserProfileType) X(KyCallMode) X(KyMediaDevType) X(KyAudioDataType) X(KyVideoStatus) X(KyContentState)     \
            X(KyMediaFileEventType) X(KyMediaFileType) X(KyDualStreamMode) X(KyContentCaptureType) X(KyVideoProfile)   \
                X(KyVideoFormat) X(KyFECCCommand) X(KyScheduleEvent) X(KyDumpType) X(KyVirtualBgMode) X(KyBeautyStyle) \
                    X(KyFilterStyle) X(KyAICaptionLanguage) X(KyFaceType) X(KyLocalRecordType) X(KyLocalRecordMode)    \
                        X(KyVideoResolution) X(KyLocalRecordErrorType) X(KyCloudRecordState) X(KyAVSessionType)        \
                            X(KyDynUpsModuleType) X(KyAbilityType)

// The namespace is added here because Q_DECLARE_METATYPE specialises a Qt template and has to
// stand at global scope with the full type name. KyLoginState thus becomes
// Q_DECLARE_METATYPE(PyxaSDK::KyLoginState), which makes "PyxaSDK::KyLoginState" its primary name;
// the short "KyLoginState" is added only when registerAll runs.
#define KY_DECLARE_SDK_METATYPE(T) Q_DECLARE_METATYPE(PyxaSDK::T)
// The types must be complete at this point, so the SDK header has to be included above. KyArray
// gets declarations of its own below because Qt does not know that template; for QList, QVector
// and std::vector Qt derives the declaration from the declared element type.
KY_SDK_RECORD_TYPES(KY_DECLARE_SDK_METATYPE)
KY_SDK_ENUM_TYPES(KY_DECLARE_SDK_METATYPE)
#undef KY_DECLARE_SDK_METATYPE

Q_DECLARE_METATYPE(PyxaSDK::KyArray<PyxaSDK::KyMediaDevInfo>)
Q_DECLARE_METATYPE(PyxaSDK::KyArray<PyxaSDK::KyFaceDetailInfo>)

namespace KySdkMetaTypes {
// Registers every SDK record and enumeration under its name without the namespace ("KyCallStateInfo"), the
// containers the signals carry ("std::vector<KyVideoStreamInfo>", "QVector<KySpeakersInfoPut>", ...) and the client
// records ("KyCallRecord", alias "CallRecordModel", and "QList<CallRecordModel>"). Safe to call any number of times
// from any thread; a name that is already known for the same type becomes an alias of the existing registration.
void registerAll();

// Registers T under `name`; returns the meta-type id. Registering a name again for the same type is an alias.
template <typename T> int registerAs(const char *name)
{
    // T needs a public default constructor, copy constructor and destructor, since Qt copies the
    // arguments of a queued signal and destroys the copies after delivery. `name` should be
    // spelled as in the signal's signature, and one name must stand for one type only. Aliases
    // share an id: "KyCallRecord" and "CallRecordModel", both registered with T = KyCallRecord,
    // return the same number.
    return qRegisterMetaType<T>(name);
}
} // namespace KySdkMetaTypes
