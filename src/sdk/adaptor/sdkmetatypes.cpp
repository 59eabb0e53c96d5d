/*
 * Gives the SDK types, their containers and the client records the run-time names under which Qt
 * looks up a signal's argument types. Where a queued connection is resolved by name, registerAll
 * has to run first, since Qt refuses to queue an argument of a type it does not know.
 */
#include "sdkmetatypes.h"

#include <mutex>

namespace KySdkMetaTypes {

void registerAll()
{
    static std::once_flag once;
    // Callers that arrive during the first run wait for it, so on return the names below are
    // known.
    std::call_once(once, [] {
#define KY_REGISTER_SDK_METATYPE(T) registerAs<PyxaSDK::T>(#T);
        KY_SDK_RECORD_TYPES(KY_REGISTER_SDK_METATYPE)
        KY_SDK_ENUM_TYPES(KY_REGISTER_SDK_METATYPE)
#undef KY_REGISTER_SDK_METATYPE

        using namespace PyxaSDK;
        registerAs<KyArray<KyMediaDevInfo>>("KyArray<KyMediaDevInfo>");
        registerAs<KyArray<KyFaceDetailInfo>>("KyArray<KyFaceDetailInfo>");
        registerAs<std::vector<KyVideoStreamInfo>>("std::vector<KyVideoStreamInfo>");
        registerAs<std::vector<KyInOutInfo>>("std::vector<KyInOutInfo>");
        registerAs<std::vector<KySyncMuteStatus>>("std::vector<KySyncMuteStatus>");
        registerAs<std::vector<KyThirdPlatformInfo>>("std::vector<KyThirdPlatformInfo>");
        registerAs<std::vector<KyLocalRecording>>("std::vector<KyLocalRecording>");
        registerAs<std::vector<KyUIDisplayChanged>>("std::vector<KyUIDisplayChanged>");
        registerAs<QVector<KySpeakersInfoPut>>("QVector<KySpeakersInfoPut>");
        registerAs<QList<KyMediaDevInfo>>("QList<KyMediaDevInfo>");

        registerAs<KyCallRecord>("KyCallRecord");
        // The same type under a second spelling: Qt looks up the text written in the signal's
        // signature, not the C++ type behind it.
        registerAs<KyCallRecord>("CallRecordModel");
        registerAs<QList<KyCallRecord>>("QList<KyCallRecord>");
        registerAs<QList<KyCallRecord>>("QList<CallRecordModel>");
        registerAs<SDKVideoFrameWrapper>("SDKVideoFrameWrapper");
        registerAs<KyUI::UILine>("KyUI::UILine");
        registerAs<KyUI::UILine>("UILine");
    });
}

} // namespace KySdkMetaTypes
