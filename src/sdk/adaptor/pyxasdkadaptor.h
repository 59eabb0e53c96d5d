#pragma once

#include "ipyxasdk.h"
#include "kycallrecord.h"
#include "kymeetingkitconfigs.h"
#include "kystatisticsrecord.h"
#include "kyuiline.h"
#include "sdkmetatypes.h"
#include "sdkvideoframewrapper.h"

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <QVector>
#include <qwindowdefs.h>

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

class SDKVideoFramePool;

Q_DECLARE_METATYPE(std::string)

// The client's one gateway to the meeting SDK: loads libPyxaSDK beside the executable, starts the SDK, forwards the
// client's commands and turns the SDK's callbacks into Qt signals. One object per process (getInstance), never
// deleted before the process ends; it never deletes the SDK object nor unloads the library.
//
// Threads. Commands, accessors and start-up run on the GUI thread, which owns the object (the constructor moves it
// there). Callbacks arrive on SDK threads. Every member below the "state" line belongs to the GUI thread: a callback
// never touches it. A callback converts what the SDK lends it into owned values (texts to QString, records copied
// with their own copy operations) while still on the SDK thread, and hands a closure over those copies to _onGui,
// which runs it on the GUI thread in arrival order. The closure updates the cached state, writes its log line,
// emits the signal and publishes the named event, in that order, so a receiver always sees the state already
// updated and never a half-written record. Closures are bound to the adaptor's lifetime: one still queued when the
// object goes is dropped. Signals are therefore emitted on the GUI thread.
//
// Only the SDK pointer and the closed flag are read off the GUI thread (log() is called by the logger from any
// thread); both are atomics.
//
// The source is split by concern: pyxasdkadaptor.cpp (object, start-up, logging, shut-down, user agent, cached-state
// accessors), pyxasdkadaptor_commands*.cpp (commands, by family), pyxasdkadaptor_callbacks_account.cpp and
// pyxasdkadaptor_callbacks_meeting.cpp (IPyxaSDKCallbacks overrides).
class PyxaSdkAdaptor : public QObject, public PyxaSDK::IPyxaSDKCallbacks
{
    Q_OBJECT

public:
    // SDK types under the bare names the signals use; the same names are their registered Qt meta-type names.
    using KyAccountInfo = PyxaSDK::KyAccountInfo;
    using KyAICaptionInfo = PyxaSDK::KyAICaptionInfo;
    using KyApplySpeakInfo = PyxaSDK::KyApplySpeakInfo;
    using KyAudioDataType = PyxaSDK::KyAudioDataType;
    using KyAuthSyncResult = PyxaSDK::KyAuthSyncResult;
    using KyBaseResult = PyxaSDK::KyBaseResult;
    using KyCallableInfo = PyxaSDK::KyCallableInfo;
    using KyCallInfo = PyxaSDK::KyCallInfo;
    using KyCallMode = PyxaSDK::KyCallMode;
    using KyCallStateInfo = PyxaSDK::KyCallStateInfo;
    using KyCallUserInfo = PyxaSDK::KyCallUserInfo;
    using KyCapabilityResult = PyxaSDK::KyCapabilityResult;
    using KyClientConfigResult = PyxaSDK::KyClientConfigResult;
    using KyCloudConfigResult = PyxaSDK::KyCloudConfigResult;
    using KyCloudMeetingRoomResult = PyxaSDK::KyCloudMeetingRoomResult;
    using KyCloudRecordState = PyxaSDK::KyCloudRecordState;
    using KyConfCaption = PyxaSDK::KyConfCaption;
    using KyConfInfo = PyxaSDK::KyConfInfo;
    using KyConfMgmtInfo = PyxaSDK::KyConfMgmtInfo;
    using KyConfProperty = PyxaSDK::KyConfProperty;
    using KyContentState = PyxaSDK::KyContentState;
    using KyDeviceConfigResult = PyxaSDK::KyDeviceConfigResult;
    using KyDownloadProgress = PyxaSDK::KyDownloadProgress;
    using KyDownloadStatusInfo = PyxaSDK::KyDownloadStatusInfo;
    using KyDumpType = PyxaSDK::KyDumpType;
    using KyDynUpsInfo = PyxaSDK::KyDynUpsInfo;
    using KyDynUpsModuleType = PyxaSDK::KyDynUpsModuleType;
    using KyEnterpriseInfoResult = PyxaSDK::KyEnterpriseInfoResult;
    using KyError = PyxaSDK::KyError;
    using KyFace = PyxaSDK::KyFace;
    using KyIMPermission = PyxaSDK::KyIMPermission;
    using KyInOutInfo = PyxaSDK::KyInOutInfo;
    using KyInteractiveToolInfo = PyxaSDK::KyInteractiveToolInfo;
    using KyKickOutReason = PyxaSDK::KyKickOutReason;
    using KyLocalRecordErrorType = PyxaSDK::KyLocalRecordErrorType;
    using KyLocalRecording = PyxaSDK::KyLocalRecording;
    using KyLoginState = PyxaSDK::KyLoginState;
    using KyMediaDevErrorParam = PyxaSDK::KyMediaDevErrorParam;
    using KyMediaDevInfo = PyxaSDK::KyMediaDevInfo;
    using KyMediaDevType = PyxaSDK::KyMediaDevType;
    using KyMediaFileEventArg = PyxaSDK::KyMediaFileEventArg;
    using KyMediaFileEventType = PyxaSDK::KyMediaFileEventType;
    using KyMeetingCapacityInfo = PyxaSDK::KyMeetingCapacityInfo;
    using KyMeetingConlictInfo = PyxaSDK::KyMeetingConlictInfo;
    using KyMeetingControlMuteChangeParam = PyxaSDK::KyMeetingControlMuteChangeParam;
    using KyMeetingRoomInfoForInstant = PyxaSDK::KyMeetingRoomInfoForInstant;
    using KyNetTestResult = PyxaSDK::KyNetTestResult;
    using KyNewRegisterResult = PyxaSDK::KyNewRegisterResult;
    using KyOnlySchemeMeetingInfo = PyxaSDK::KyOnlySchemeMeetingInfo;
    using KyRosterInfo = PyxaSDK::KyRosterInfo;
    using KyRouteListResult = PyxaSDK::KyRouteListResult;
    using KyScheduleEvent = PyxaSDK::KyScheduleEvent;
    using KyScheduleMeetingInfo = PyxaSDK::KyScheduleMeetingInfo;
    using KyServerConfig = PyxaSDK::KyServerConfig;
    using KySpeakersInfoPut = PyxaSDK::KySpeakersInfoPut;
    using KySSOInfo = PyxaSDK::KySSOInfo;
    using KySubmitSignResult = PyxaSDK::KySubmitSignResult;
    using KySyncMuteStatus = PyxaSDK::KySyncMuteStatus;
    using KyTheLatestMeetingResult = PyxaSDK::KyTheLatestMeetingResult;
    using KyThirdPlatformInfo = PyxaSDK::KyThirdPlatformInfo;
    using KyTranlationSource = PyxaSDK::KyTranlationSource;
    using KyUpdateProfileResult = PyxaSDK::KyUpdateProfileResult;
    using KyUpgradeCheckResult = PyxaSDK::KyUpgradeCheckResult;
    using KyVideoFrame = PyxaSDK::KyVideoFrame;
    using KyVideoStatus = PyxaSDK::KyVideoStatus;
    using KyVideoStreamInfo = PyxaSDK::KyVideoStreamInfo;
    using KyWatermarkInfo = PyxaSDK::KyWatermarkInfo;
    using KyWhiteBoardInfo = PyxaSDK::KyWhiteBoardInfo;
    template <typename T> using KyArray = PyxaSDK::KyArray<T>;

    // How the current account signed in.
    enum LoginType : int {
        LoginTypeNone = 0,
        LoginTypePassword = 1,
        LoginTypeVerifyCode = 2,
    };

    // What the SDK reports about the signed-in user. The numbered texts are named after their byte position in the
    // SDK record they come from.
    struct UserInfo
    {
        QString displayName;
        QString profilePicture;
        QString meetingRoomNumber;
        QString meetingRoomName;
        QString meetingRoomText36;
        QString meetingRoomText44;
        QString accountText40;
        QString accountText48;
        QString accountText72;
        QString accountText112;
        bool accountFlag120 = false;
        int32_t userId = 0;
        bool coChair = false;
        bool host = false;
        PyxaSDK::KyCloudMeetingRoomResult meetingRoomConfig;
        PyxaSDK::KyClientConfigResult clientConfig;
        // Meeting-control switches, from the meeting-control configuration's bytes 12, 13 and 14.
        bool meetingControl12 = false;
        bool meetingControl13 = false;
        bool meetingControl14 = false;
        // The signed-in profile the sign-in windows copy from the account record (setAccountProfile), and the
        // texts of the current sign-in that the login window writes.
        QString signInAccount;
        QString signInPassword;
        int32_t accountInt56 = 0;
        bool accountFlag68 = false;
        bool mustChangePassword = false;
        bool strongPassword = false;
        // Whether the e-mail address (accountText40) was verified, as the settings keep it.
        bool emailVerified = false;
        // Address-book users may be offered as a room's call-in scope (from the sign-in's account record).
        bool addressBookScope = false;
    };

    // Seam: the failure box of start-up: caption and text, one OK button, no owner; tests capture it (nullptr
    // restores the default). It is worded in KyUiLanguage's language; without a reader, the system locale's.
    using MessageBoxFunction = std::function<void(const QString &caption, const QString &text)>;
    static void setMessageBoxFunction(MessageBoxFunction function);

    static PyxaSdkAdaptor *getInstance();

    // ---------------------------------------------------------------------------------------------------------------
    // Start-up, logging and shut-down (pyxasdkadaptor.cpp)

    // Loads the library on first use and starts the SDK with the start-up record built from `configs`. Returns the
    // SDK's result, or 2 when there is no SDK object (the failure box was shown).
    KyError init(const KyMeetingKitConfigs &configs);
    void shutdown();
    bool isSdkClosed() const;
    // One line into the SDK's log (UTF-8); dropped without an SDK object or after shutdown. Any thread.
    void log(const QString &text);
    void log(const char *text);
    void setUserAgent();

    // ---------------------------------------------------------------------------------------------------------------
    // Commands. GUI thread; each does nothing, or returns its empty value, without an SDK object. QString arguments
    // reach the SDK as UTF-8, std::string and C strings unchanged, except where a comment names another encoding.
    // pyxasdkadaptor_commands.cpp: server address and capability report; pyxasdkadaptor_commands_account.cpp:
    // sign-in, account, server and proxy; pyxasdkadaptor_commands_call.cpp: calls, camera, audio and content;
    // pyxasdkadaptor_commands_misc.cpp: recording, effects, H5 addresses, downloads and diagnostics.

    // Stores the address as the start-up record's server and hands it to the SDK; getCloudServer keeps answering
    // the start-up address.
    void updateRestServer(const QString &server);
    void reportCapability(const QVector<PyxaSDK::KyAbilityType> &abilities);

    // The password-enhanced flag of the account imported from an older client, used by login and autoLogin for a
    // 128-character (already encrypted) password. Default: no imported accounts, false. nullptr restores it.
    using ImportedStrongPasswordReader = std::function<bool(const QString &account)>;
    static void setImportedStrongPasswordReader(ImportedStrongPasswordReader reader);

    // Sign-in. The strong-password flag comes from the password (see setImportedStrongPasswordReader).
    void login(const std::string &account, const std::string &password);
    void login(const std::string &account, const PyxaSDK::KyTokenLoginParam &param);
    void autoLogin(const std::string &account, const std::string &password);
    void loginVantorByVerifyCode(const char *account, const char *code, const char *text, bool flag);
    void anomousLogin(const std::string &displayName, bool onlyCustomized);
    void loginWithExtId(const std::string &externalId, const std::string &externalUserId,
                        const std::string &displayName, bool flag);
    void loginKyAccount(const QString &account, const QString &credential, const QString &text3, const QString &text4);
    void loginExtUserId(const QString &extUserId, const QString &text2, const QString &text3, const QString &text4);
    void oauthCodeLogin(const QString &code, const QString &text2, const QString &text3, const QString &text4);
    void loginExtToken(const QString &token);
    void loginExtToken(const QString &token, const QString &text2);
    void SSOLogin(const char *code, const char *type);
    void thirdPartyLogin(const char *code, const char *type, const char *personId);
    void logout();
    void synchronousLoginCacheInfo(const PyxaSDK::KySynchronousAccountInfo &info);
    void clearCacheLoginInfo();

    // Account.
    void newUserRegistration(const char *email, const char *phone, const char *displayName, const char *password,
                             const char *code);
    void sendVerifyCode(const char *number, PyxaSDK::KyVerificationCodeType type, const char *areaCode,
                        PyxaSDK::KyVerificationCodeDevice device);
    void checkVerifyCode(const char *number, const char *code);
    void forgetCodeChangeCode(const char *account, const char *newPassword, const char *code,
                              PyxaSDK::KyVerificationCodeDevice device);
    void changePassword(const char *account, const char *oldPassword, const char *newPassword, const char *code);
    // An avatar (type 2) is first compressed to 270 x 270 within 5 MiB; the compressed copy is removed when the
    // result arrives.
    void updateProfile(PyxaSDK::KyUserProfileType type, const char *value);
    void getSSOInfoWithEmail(const char *text);
    void getEnterpriseConfig(const char *account);
    void getThirdLoginCompanyInfo();
    void getUnreadNotificationMsgsCount();
    void getAuthSync(const QString &host);

    // Server, configuration and network.
    void reboot();
    void getClientConfig(const char *type);
    void getServerConfig();
    void getUserServerConfig();
    void getDefaultServerConfig();
    void getLiveDomainUrl();
    void getMeetingRoomConfig();
    void getMeetingInvitedPermission();
    void getCloudConfig(const QString &enterpriseId, bool signedIn);
    void setResourceRootPath(const QString &dir);
    void updateLocale(const QString &locale);
    void updateNetworkAddress(const QString &ip, const QString &mac);
    void getRouteList();
    void deleteRouteCode();
    void saveRouteCode(const char *routeCode);
    void netTest();
    // Only while disconnected.
    void reConnectWsRightNow();

    // Proxies. A port text that is not a number sends port 0.
    void setProxy(PyxaSDK::KyProxyType type, const PyxaSDK::KyNetProxy &proxy);
    void setMediaProxy(const QString &host, const QString &port);
    void setSocksProxyParam(const QString &host, const QString &port, const QString &user, const QString &password);
    void validateSocksProxy(const char *host, int port, const char *user, const char *password);

    // Calls and meeting control.
    void makeCall(const std::string &number, const std::string &password, KyCallMode mode,
                  const std::string &displayName, const std::string &liveId, const std::string &scheduleId,
                  bool videoMute, bool audioMute);
    void acceptCall(bool videoMute, bool audioMute);
    void rejectCall();
    void dropCall();
    void endMeeting(const std::string &confMgmtUrl, const std::string &number);
    void changeCallMode(int callIndex, KyCallMode mode, bool micMuted, bool flag);
    void changeLayout(const QVector<PyxaSDK::KyUnityLayoutRequest> &requests);
    void endGroup(const QString &callId, const QString &number);
    void dialDtmf(int callIndex, const std::string &remoteUri, const std::string &digits);
    void farEndHardwareControlForUri(const char *callUri, PyxaSDK::KyFECCCommand command, int value);
    void queryParticipantInfo(const char *number);
    void endConlictMeeting(const char *meetingId);
    void queryMeetingConlictInfo();
    void requestingTheLatestMeetingInterFace();
    void callHistory();
    void getSensitiveWords();
    // The three texts go to the SDK in GBK.
    void getMeetingRoomInfoForInstant(const QString &number, const QString &meetingId, const QString &scheduleId,
                                      bool flag);
    // Nothing for an empty number.
    void getMeetingCapacity(const QString &number);
    void getMeetingControlConfig(const QString &number, const QString &scheduleId);
    void meetingControlMuteRequest(const QString &meetingId, const QString &confUri, const QString &uri,
                                   const QString &encryption);
    void replyMeetingControlMuteAction(bool accept, const char *text);
    void updateEnableUnmuteQuerySettings(bool enable);
    void setUserNameInMeeting(const QString &callId, const QString &number, const QString &callUri,
                              const QString &newName, const QString &confText);
    void sendSpeakingRequest();
    void cancelSpeakingRequest();
    void sendSpeakingEnd();
    void applySpeaking(const PyxaSDK::KyApplySpeaking &request);
    void submitSignatureInfos(const char *url, const char *questionnaireId);
    void getWatermarkInformation(const std::string &number);
    // Each also updates the cached device configuration.
    void setEnableCallRecovery(bool enable);
    void setNoDisturbInCall(bool enable);
    void setNoDisturbInHosting(bool enable);

    // Camera and preview. The device runs while the camera is open or a preview is shown: starting an open camera
    // calls nothing, and whichever of camera and preview stops last stops the device.
    void startCamera(bool flag = false, int reason = 0);
    void stopCamera(int reason = 0);
    void startPreview();
    void stopPreview();
    void setVideoMute(bool mute);
    // Nothing for render id 0.
    void openOtherLocalPreview(uint32_t renderId);
    void closeOtherLocalPreview(uint32_t renderId);
    void clearOtherLocalPreview(uint32_t &renderId);
    void clearLocalPreview();
    void setLocalPreviewFlip(bool flip);
    void setVideoProfile(PyxaSDK::KyVideoProfile profile);
    void setRenderResources(const QVector<uint32_t> &renderIds);
    void setVideoRenderConfig(bool flag, const QVector<uint32_t> &localRenderIds, uint32_t contentRenderId);
    bool getVideoFrame(const QString &sourceId, bool flag, KyVideoFrame &frame, PyxaSDK::KyVideoFormat format);
    int inputExternalVideoData(const KyVideoFrame &frame, PyxaSDK::KyVideoFormat format);
    bool convertYUV2ARGB(const KyVideoFrame &i420, uint8_t *argb, uint32_t argbRoom);
    void *createGLRender(void *window);
    void destoryGLRender(void *render);
    bool drawGLFrame(void *render, const KyVideoFrame &frame);

    // Audio. setMicMute tells the SDK only when toSdk is set; the cached flag and its signal follow either way.
    void setMicMute(bool mute, bool toSdk = true);
    void startAudioCapture();
    void stopAudioCapture();
    void chooseDev(KyMediaDevType type, const char *id, const char *name, bool flag);
    // A copy of the SDK's list: its ids and names still point into the SDK's storage and are valid only until the
    // SDK's next device list. Keepers copy the texts.
    KyArray<KyMediaDevInfo> getDevList(KyMediaDevType type);
    void deviceChanged(KyMediaDevType type, const KyMediaDevInfo &device, const KyArray<KyMediaDevInfo> &devices);
    int getSpeakerVolume();
    int getLocalSpeakerVolume();
    void setSpeakerVolume(int volume);
    int getMicVolume();
    int getMicPeakMeter();
    int getSpeakerPeakMeter();
    void setMicVolume(int volume);
    void enableListnerTest(bool enable);
    void setAudioPeakMeterEnabled(bool enable);
    void needSpeakerChanged(bool enable);
    void setAudioCompressLimit(int value, float volume);
    void audioCaptureLimitSourceKey(int value, bool flag1, bool flag2);
    void clearAudioCaptureLimitSourceKey(bool flag);
    PyxaSDK::KyAudioMeterInfo getAudioPeakMeters();
    PyxaSDK::KyAudioPCMFormat getAudioPCMFormat();
    // The path goes to the SDK in GBK.
    void startPlayWavFile(const QString &path, int times);
    void stopPlayWavfile();

    // Content sharing, whiteboard and annotation.
    void startContentSharing(PyxaSDK::KyDualStreamMode mode, bool flag1, bool flag2);
    void stopContentSharing();
    void startContentCapture(PyxaSDK::KyContentCaptureType type, const PyxaSDK::KyContentInfo &info, bool flag);
    void pauseContentCapture();
    void resumeContentCapture();
    void stopContentCapture();
    void seekContentCapture(int64_t positionMs);
    void adjustContentVolume(float volume);
    void updateContentCaptureRegion(const std::string &monitorName, int top, int bottom, int left, int right);
    PyxaSDK::KyMediaFileInfo getMediaFileType(const char16_t *path);
    void setNotIgnoreCaptureWnd(WId window);
    void setNotExcludeWnd(WId window);
    KyArray<PyxaSDK::KyString> getTopLevelAppList();
    KyArray<PyxaSDK::KyString> getMonitorList();
    bool getMonitorThumbnail(const char *monitorName, KyVideoFrame &thumbnail);
    bool getAppWindowVisibleArea(WId window, int &x, int &y, int &w, int &h);
    void setEnableMutilContent(bool enable);
    void setEnableDualScreenMode(bool enable);
    void putContentData(const uint8_t *buffer, int length, int width, int height, int format);
    void startWhiteboard();
    void stopWhiteboard();
    void cleanWhiteboard();
    void sendWhiteboardLine(const PyxaSDK::KyLine &line);
    void startAnnotation();
    void stopAnnotation();
    void cleanAnnotation();
    void sendAnnotationLine(const PyxaSDK::KyLine &line);
    void notifyAnnotationState(bool active);

    // Recording and live.
    void startCloudRecord(bool flag);
    void stopCloudRecord();
    void startLocalRecord(const char *id, PyxaSDK::KyLocalRecordType type, PyxaSDK::KyLocalRecordMode mode,
                          PyxaSDK::KyVideoResolution resolution, bool flag,
                          const PyxaSDK::KyLocalRecordBusinessInfo &info);
    void stopLocalRecord(const char *bizId);
    void updateLocalRecordLayout(const PyxaSDK::KyLocalRecordLayout &layout);
    void setRecordingsFilePath(const PyxaSDK::KyLocalRecordStorePath &path);
    void nearExpireVodNoticeRequest(bool ignore, bool notThisWeek, bool viewDetails);

    // Effects and AI.
    void setVirtualBgMode(PyxaSDK::KyVirtualBgMode mode);
    // The path goes to the SDK in the system's local 8-bit encoding.
    void setVirtualBgImg(const QString &path);
    void setVideoFilterEffect(PyxaSDK::KyFilterStyle style, int level);
    void setVideoBeautyEffect(PyxaSDK::KyBeautyStyle style, int level);
    void setVideoDenoiserOptions(bool enable, const PyxaSDK::KyVideoDenoiserOptions &options);
    void setVideoLowLightEnhanceOptions(bool enable, const PyxaSDK::KyVideoLowLightEnhanceOptions &options);
    void setRemoteContentSharpenEnabled(bool enable);
    void setManualMedia(const QVector<PyxaSDK::KyMediaManualItem> &items);
    void setAICaptionLanguage(PyxaSDK::KyAICaptionLanguage language);
    void setLowPerfMode(bool enable);
    void startAIFace(bool start, PyxaSDK::KyFaceType type);
    void enablePulseHelper(bool enable);
    void startScreenCapture(bool start);

    // Interpretation and extra media sessions.
    void openLanguageChannel(int languageId, const char *text, bool micMuted, bool originalClosed);
    void openLanguageTranslatorChanel(int languageId, const char *text, bool micMuted);
    void resetLanguageChannel(bool leaveAll);
    int getLastLanguageId();
    void refeshTranslateConfig(bool micMuted, bool originalClosed);
    void refreshTranslatorConfig(bool micMuted);
    void sendTranslationLanguageConfig(const char *number, const char *account, const char *meetingId,
                                       const char *json);
    void openExtraMediaSession(const PyxaSDK::KySessionInfo &session);
    void updataExtraMediaSession(const PyxaSDK::KySessionInfo &session);
    void closeExtraMediaSession(int sessionId);

    // Meeting configuration. updateConfConfig merges the given JSON over the cached meeting-room configuration.
    void updateConfConfig(const QString &json, const QString &id);
    void getConfigForChargeMeeting(const QString &number);
    void updateConfigForChargeMeeting(const QString &json, const QString &number);
    void getHostMeetingUrl(const QString &number);
    // The same request for one owner: the service answers requests in order, and each answer goes to the owner of the
    // oldest unanswered request only (an owner destroyed meanwhile loses its answer; nobody else gets it).
    // sigHostMeetingUrl still follows every answer.
    using HostMeetingUrlAnswer = std::function<void(const QString &url, const QString &displayName)>;
    void getHostMeetingUrl(const QString &number, QObject *owner, HostMeetingUrlAnswer answer);

    // H5 bundles, downloads and upgrade. downloadFile needs an existing directory and a valid URL; the directory
    // goes to the SDK in GBK.
    void requestDynUpsModuleWithType(KyDynUpsModuleType type, const QString &text);
    KyDynUpsInfo getDynUpsModuleInfoWithType(KyDynUpsModuleType type, const QString &text);
    void setDynUpsModuleFilePath(const QString &dir);
    void clearDynUpsCache();
    void downloadFile(const QString &url, const QString &dir);
    void cancelDownload(const char *url);
    void upgradeCheck(const char *platform, const char *text2, const char *text3);
    void upgradeDownload();
    void upgradeStopDownload();

    // Parameters and addresses for web pages. They carry the security key and gateway secrets: never log them.
    QString getApiGatewayParams();
    QString getIMH5Url();
    QString getQuizH5UrlParam();
    QString convertUrlToCustomWithCK(const QString &url, bool flag) const;
    // Whether video windows may be translucent; decided on first use when the client configuration has not
    // arrived yet.
    bool enableTranslucenceVideoWindow();

    // Diagnostics, logs and dumps.
    void eventReport(const QString &category, const QString &name, const QString &detail);
    void orientationChanged(int orientation);
    void reportAppInfo(int64_t value);
    void AElogUpload();
    void crashUpload();
    void logUpload(const char *comment);
    bool AESCTR_decrypt(const uint8_t *key, int keyLength, const uint8_t *input, int inputLength, uint8_t *output,
                        int outputRoom);
    void setMediaDumpMask(uint32_t mask);
    uint32_t getDumpFlagValue(KyDumpType type);
    void saveDump();
    void saveAudioDump();
    void enableAudioDump();
    void enableAEDumper(const char *folder, uint32_t value);
    void disableAEDumper();
    void markAEDumper();
    void enableEB(bool enable);
    // Copies; the statistics' texts point into the SDK's table until its next query.
    // An owning copy of the SDK's statistics, taken at once on the calling thread.
    KyStatisticsRecord getStatistics();
    PyxaSDK::KyDetailStatistics getDetailStatistics();
    void cryptoInit(const QString &key, const QString &keyId);
    void setEncryptor(int64_t encryptor);
    void sendCallBinaryMessage(const char *data, int length);

    // ---------------------------------------------------------------------------------------------------------------
    // Cached-state accessors (pyxasdkadaptor.cpp). GUI thread, no SDK call.

    QString getCloudServer() const;
    KyLoginState loginState() const;
    LoginType getLoginType() const;
    void setLoginType(LoginType type);
    // Emits sigLoginResult again with the last reported state, for a listener that connected late.
    void getLoginState();
    bool isAnomousLogin() const;
    QString getCallUri() const;
    QString getLocalCalluri() const;
    QString getSecurityKey() const;
    QString currentLocalIP() const;
    bool isConnected() const;
    bool isVideoMuted() const;
    bool isMicMuted() const;
    bool isCameraClosed() const;
    bool isContentSharing() const;
    bool isInPreview() const;
    bool isAudioDeviceMuted() const;
    bool aiVideoCanUse() const;
    // English captions are not offered while restricted: the last caption-language answer said they are not
    // supported (false until it arrives).
    bool isEnglishCaptionRestricted() const;
    // Several contents at once and how many share windows they may open: false and 0 until set.
    bool isMultiContent() const;
    void setMultiContent(bool on);
    int32_t multiShareWindowCount() const;
    void setMultiShareWindowCount(int32_t count);
    // 0 turns the image views' initials avatars on; 1 from construction.
    int userAvatarMode() const;
    // The signed-in account's flag that hides creating scheduled meetings (its full information, byte 120).
    bool isScheduleCreateHidden() const;
    bool isMeetingInvitedPermission() const;
    // The client configuration's speaking-request switch: participants may raise a hand, and requests reach hosts.
    bool isApplySpeakEnabled() const;
    QString liveDomainUrl() const;
    KyDeviceConfigResult getDeviceConfig() const;
    KyServerConfig serverConfig() const;
    KyEnterpriseInfoResult getEnterpriseInfo() const;
    QMap<KyDumpType, bool> getDumpStateMap() const;
    void setDumpStateMap(const QMap<KyDumpType, bool> &map);
    void getMeetingNumAndMeetingId(QString &number, QString &meetingId) const;
    QList<KyCallRecord> currentCallHestoryList() const;
    // Puts the record at the front of the call history.
    void insertCallHestoryList(const KyCallRecord &record);
    void clearCallHestoryList();
    bool isMyMeetingRoom(const QString &number) const;
    // Forgets the display name and the meeting-room number.
    void reUserInfo();
    bool isChairHost() const;
    bool isMeetingHost() const;
    // Clears all three flags isMeetingHost() reads (host, co-host, and the meeting-control host switch): the host
    // rights end with the call, and the meeting window clears them when it goes. The co-host flag is isChairHost().
    void resetHostFlags();
    QString meetingResult() const;

    // ---------------------------------------------------------------------------------------------------------------
    // The signed-in account (pyxasdkadaptor_profile.cpp). GUI thread, no SDK call. Each reads or writes the one
    // value the adaptor keeps in its user information; nothing here holds a copy of its own.

    // The user's display name: from the sign-in report, the full information, a rename, or setAccountProfile.
    QString userDisplayName() const;
    // The account and password texts of the current sign-in, as the login window typed them (empty until it
    // writes them). The password only lives in memory: it is never logged nor stored here.
    QString userAccount() const;
    void setUserAccount(const QString &account);
    QString userPassword() const;
    void setUserPassword(const QString &password);
    // The user profile id (the account record's user id), which also keys the user store.
    int32_t userId() const;
    // The user id in decimal: the user's identifier text.
    QString userIdText() const;
    // The avatar address; the avatar editor writes the new one after an upload.
    QString userAvatarUrl() const;
    void setUserAvatarUrl(const QString &url);
    // The account must replace its initial password; the login window does not hand over while it is set.
    bool isMustChangePassword() const;
    void setMustChangePassword(bool mustChange);
    // New passwords need a symbol. From the account record, or from the enterprise answer after a sign-in that was
    // refused for an expired or no longer accepted password.
    bool isStrongPassword() const;
    void setStrongPassword(bool strong);
    // The user's own cloud meeting room, from the last successful meeting-room configuration.
    QString ownRoomNumber() const;
    QString ownRoomName() const;
    QString ownRoomPassword() const;
    KyCloudMeetingRoomResult meetingRoomConfig() const;
    // The settings pages copy a received room record here and commit their saved working copy.
    void setMeetingRoomConfig(const KyCloudMeetingRoomResult &config);
    // Replaces the display name; emits sigUserNameChanged when it changed.
    void setUserDisplayName(const QString &name);
    // The e-mail address (written after a successful change) and its verified flag (true once the service says
    // the address was verified, false after a change). Empty and false until written.
    QString userEmail() const;
    void setUserEmail(const QString &email);
    bool isEmailVerified() const;
    void setEmailVerified(bool verified);
    // The last successful client configuration (recording switches and the like).
    KyClientConfigResult clientConfig() const;
    // The meeting-room settings' switches: the call-in scope of address-book users (from the sign-in), and the
    // client configuration's multi-channel content sharing and high-resolution cloud recording.
    bool isAddressBookScopeEnabled() const;
    bool isContentLiveEnabled() const;
    bool isHdRecordingEnabled() const;
    // Creating scheduled meetings is hidden for this account (the same flag as isScheduleCreateHidden).
    bool isCreationHidden() const;
    // The account belongs to an enterprise: its enterprise id is not empty.
    bool isUserInEnterprise() const;
    // The signed-in account's enterprise id; empty when it belongs to no enterprise.
    QString enterpriseId() const;
    // The account may manage its enterprise (the account record's management flag, kept since the sign-in).
    bool isAccountManager() const;
    // The user's phone number as the account's full information gives it: area code and number joined by "-".
    QString phoneNumber() const;
    // Copies a successful sign-in's account record into the profile: call URI, display name, avatar address, the
    // texts 40 and 48, the enterprise id, the user id, the number 56, the flag 68, and the must-change and
    // strong-password flags. The avatar editor names its file after getCallUri() and userId(). Emits
    // sigUserNameChanged and sigUserProfileChanged when the name or the avatar changed.
    void setAccountProfile(const KyAccountInfo &info);

signals:
    // Start-up and network
    void initResult(int errorCode);
    void sigSocksProxyValidateCompleted(const QString &errorCode);
    void sigConnectionChanged(bool connected, const QString &localIP);
    void sigNetTestJson(const KyNetTestResult &result);
    void sigGetRouteListResult(const KyRouteListResult &routList);
    void sigSaveRouteCodeResult(int result);
    void sigDeleteRouteCodeResult(int code);

    // Sign-in and account
    void sigLoginResult(KyLoginState state, int error, const KyAccountInfo &info);
    void sigUserNameChanged();
    void sigUserProfileChanged();
    void sigGetUserFullInfoError();
    void sigGetUserFullInfoResult();
    void sigKickOut(KyKickOutReason code);
    void sigRegisterNewUserError(const KyNewRegisterResult &result);
    void sigVerifyCodeResult(int result, const QString &jsonStr);
    void sigSendVerifyCodeJson(const QString &jsonStr);
    void sigCheckVerifyCodeResult(int code);
    void sigPasswordChange(bool isSuccess, const QString &errorMsg);

    // Server and client configuration
    void sigServerConfig(const KyServerConfig &serverConf);
    void sigAuthCompositeCode(int code);
    void sigUpdateProfileResult(const KyUpdateProfileResult &result);
    void sigClientConfigResult(const KyClientConfigResult &result);
    void sigGetEnterpriseConfigResponse(bool ifInEnterprise);
    void sigGetUnreadNotificationMsgsCountResponse(int unreadNum, const QString &jsonMsg);
    void sigUserServerConfigResult(const QString &response);
    void sigUDefaultServerConfigResult(const QString &response);
    void sigDeviceConfig(const KyDeviceConfigResult &result);
    void sigGetThirdCompanyInfo(const std::vector<KyThirdPlatformInfo> &result);
    void sigGetSSOInfo(const KySSOInfo &ssoinfo, const QString &errorInfo);
    void sigMeetingRoomConfig(const KyCloudMeetingRoomResult &result);
    void sigUpdateConfConfigJson(int code);
    void sigGetChargeMeetingConfConfigJson(const KyOnlySchemeMeetingInfo &info);
    void sigUpdateChargeMeetingConfConfigJson(const KyBaseResult &result);
    void sigGetMeetingCapacityJson(const KyMeetingCapacityInfo &result);
    void sigValidateMailSuccess();
    void sigKeepAliveTimeOut();
    void sigCallHistory(const QList<KyCallRecord> &records);
    void sigUserInfoByNumberResult(const KyCallUserInfo &result);

    // Calls and invitations
    void sigConfStateChanged(const KyCallStateInfo &callStateInfo);
    void sigCallInvited(const KyCallInfo &callInfo);
    void sigInvitedCanceled();
    void sigInvitedToMeeting(const QString &callNumber, const QString &displayName);
    void sigCallError(int error);
    void sigRecvLiveNotification(int callIndex, bool isStart, const QString &uri, const QString &callUri);
    void sigGetParticipantInfo(const KyCallableInfo &info);
    void sigLatestMeeting(const KyTheLatestMeetingResult &result);
    void sigQueryMeetingConlictInfo(const KyMeetingConlictInfo &info);
    void sigEndConlictMeeting(int code);
    void sigScheduleMeetingNotification(const KyScheduleMeetingInfo &model);
    void sigScheduledEvent(KyScheduleEvent event, bool live);

    // Media and devices
    void sigVideoFrameReady(const QString &dataSourceId, const SDKVideoFrameWrapper &videoFrame);
    void sigMicEnergyReported(int energy);
    void sigAudioVolumeChanged(KyAudioDataType audioype, bool changedBySelf);
    void sigHowlingDetected(bool detected);
    void sigVideoStateChanged(KyVideoStatus status);
    void sigDeviceChanged(KyMediaDevType devType);
    void sigDeviceError(const KyMediaDevErrorParam &param);
    void sigMicStatusChangd(bool mute);
    void sigDeviceChangedForMeeting(KyMediaDevType devType, const KyMediaDevInfo &devInfo,
                                    const KyArray<KyMediaDevInfo> &devs);
    void sigUpgradeCheckResult(const KyUpgradeCheckResult &result);
    void sigUpgradeDownloadResult(int code, const QString &body);
    void sigUpgradeDownloadPercent(double percent);

    // Content sharing, whiteboard and annotation
    void sigContentStateChanged(KyContentState state);
    void sigOnAppWindowCaptureState(bool isClosed, bool isOccluded, bool isPaused);
    void sigOnAppWindowCaptureState_NoExternalScreen(bool isClosed, bool isOccluded, bool isPaused);
    void sigMediaFileEvent(KyMediaFileEventType mediaType, const KyMediaFileEventArg &arg);
    void sigMediaFileStart(bool hasAudio, bool hasVideo);
    void sigMediaFileStop(bool hasAudio, bool hasVideo);
    void sigAppArea(int x, int y, int w, int h);
    void sigWhiteboardStart(const KyWhiteBoardInfo &whiteBoardInfo);
    void sigWhiteboardStop();
    void sigWhiteboardReceiveLine(const KyUI::UILine &line);
    void sigWhiteboardClean();
    void sigAnnotationStart();
    void sigAnnotationStoped();
    void sigAnnotationReceiveLine(const KyUI::UILine &line);
    void sigAnnotationClean();
    void sigAnnotationLineRecvFeedback(const std::string &uuid);

    // Meeting
    void sigMeetingRoomInfoForInstant(const KyMeetingRoomInfoForInstant &info);
    void sigConfHandupCancelled();
    void sigInOutReminder(const std::vector<KyInOutInfo> &infos);
    void sigConfCaptionChanged(const KyConfCaption &notify);
    void sigSubmitSignatureInfosResult(const KySubmitSignResult &result);
    void sigOnInformation(int callIndex, const KyApplySpeakInfo &info);
    void sigModifyUserNameInMeetingResult(const KyBaseResult &result);
    void sigNeedChangeCallMode(int callIndex, KyCallMode callMode, const std::string &reason);
    void sigInteractiveToolInfoResult(const KyInteractiveToolInfo &result);
    void sigSensitiveWords(const QStringList &words);
    void sigWatermarkInformationg(const KyWatermarkInfo &watermarkInfo);
    void sigNetworkIndicatorLevel(int level);
    void sigConfPropertyChanged(const KyConfProperty &confProperty);
    void sigEnableContentLive(bool enableContentLive);
    void sigHostByPWResult(bool isHost, bool state);
    void sigCochairResult(bool isHost, bool isCochair);
    void sigIMPermissionDidChanged(const KyIMPermission &permission);
    void sigReceiveNotificationMsg(const QString &jsonMsg);
    void sigMeetingControlNameModify(const QString &meetindId, bool isChangable);
    void sigMeetingControlEnableSort(const QString &meetingId);
    void sigMeetingControlMuteChange(const QString &operation);
    void sigMeetingControlVideoMuteActionChange(const KyMeetingControlMuteChangeParam &operation);
    void sigSpeakerChanged(const QVector<KySpeakersInfoPut> &speakers);
    void sigRosterChanged(const KyRosterInfo &info);
    void sigStreamChanged(const std::vector<KyVideoStreamInfo> &streams);
    void sigConfMemberChanged(const KyConfInfo &confInfo);
    void sigEndGroupResponse(const KyBaseResult &result);

    // Logs, AI features and recording
    void sigUplogResult(bool isSuccess);
    void sigCanUseVideoVirtualBackground(bool canUse);
    void sigCanUseFaceRecognition(bool canUse, const QString &enterprise);
    void sigAIFaceInfoResult(const KyFace &face);
    void sigRecvCloudRecordResponse(KyCloudRecordState response, int err, const QString &reason);
    void sigRecordErrorResponse(const KyBaseResult &result);
    void sigLocalRecordStatusChanged(bool isInRecord, const QString &bizId);
    void sigNearExpiredVodNotice(const QString &name, int count, int cleanDays);
    void sigLocalRecordResult(bool isSuccess, KyLocalRecordErrorType code, const QString &filePath,
                              const QString &bizId);
    void sigLocalRecordDbChanged(const std::vector<KyLocalRecording> &records);

    // Interpretation, meeting control, downloads and the rest
    void sigTranslatioWSMessageRecieved(const KyTranlationSource &msg);
    // The service's answer to sendTranslationLanguageConfig: the SDK's code and the service's JSON text.
    void sigTranslationLanguageConfigResult(int code, const QString &data);
    void sigHostMeetingUrl(const QString &url, const QString &displayName);
    void sigConfMgmtChanged(const KyConfMgmtInfo &confMgmtInfo);
    void sigMeetingControlMuteResult(const KyBaseResult &result);
    void sigMeetingControlConfig(int code);
    void sigDownloadResult(const KyDownloadStatusInfo &info);
    void sigDownloadProgress(const KyDownloadProgress &progress);
    void sigReportCapabilityResult(const KyCapabilityResult &result);
    void sigAuthSyncResult(const KyAuthSyncResult &result);
    void sigCloudRecordPermissionChanged(bool authorized);
    void sigResUsageReport(int appCpu, int totalCpu, int appMem, int totalMem);
    void sigAICaptionLanguageSupportResult(bool support);
    void sigAICaptionInfoChanged(const KyAICaptionInfo &captionInfo);
    void sigCloudConfigResult(const KyCloudConfigResult &config);
    void sigSyncMuteStatus(int callindex, const std::vector<KySyncMuteStatus> &infos);
    void sigMeetingInvitedPermission(bool isPermission);

private:
    // -----------------------------------------------------------------------------------------------------------------
    // Callbacks (pyxasdkadaptor_callbacks_account.cpp: slots 0 to 44, delivery, account and configuration;
    // pyxasdkadaptor_callbacks_meeting.cpp: slots 45 to 142, calls, media and meeting). Each override runs on an SDK
    // thread, copies what it is lent and hands the rest to _onGui. Reached through the interface only.

public:
    // The system facts reported once per successful sign-in (event "systemInfo": "OSVersion", "CPU", "MemorySize",
    // "GPU", "osSubType"). The statistics reporter lives above this layer and installs where they go; until then
    // (or with nullptr) the report is dropped.
    using SystemInfoReporter = std::function<void(const QString &event, const QVariantMap &info)>;
    static void setSystemInfoReporter(SystemInfoReporter reporter);
    static void reportSystemInfo();

private:
    void onError(KyError error) override;
    void onSocksProxyValidateResult(const char *errorCode) override;
    void onNetworkStateChanged(bool connected, const char *localIp) override;
    void onWsConnectStateChanged(bool connected, const char *text) override;
    void onNetTestResult(const KyNetTestResult &result) override;
    void onGetRouteListResult(const KyRouteListResult &result) override;
    void onSaveRouteCodeResult(const KyBaseResult &result) override;
    void onDeleteRouteCodeResult(const KyBaseResult &result) override;
    void onLoginStateChanged(KyLoginState state, KyError error, const KyAccountInfo &account) override;
    void onGetUserFullInfo(const KyAccountInfo &account, int code) override;
    void onKickOut(KyKickOutReason reason) override;
    void onRegisterNewUserError(const KyNewRegisterResult &result) override;
    void onSendVerifyCodeShortMessageResult(const KyBaseResult &result) override;
    void onCheckVerifyCodeResult(const KyBaseResult &result) override;
    void onSyncWSTimeStampToUI(long long timestamp) override;
    void onChangePasswordResult(const KyBaseResult &result) override;
    void onServerConfigChanged(const KyServerConfig &config) override;
    void onAuthCompositeResult(const KyBaseResult &result) override;
    void onUpdateProfileResult(const KyUpdateProfileResult &result) override;
    void onClientConfigResult(const KyClientConfigResult &result) override;
    void onGetEnterpriseConfigResult(bool inEnterprise) override;
    void onGetUnreadNotificationMsgsCountResult(int unread, const char *json) override;
    void onGetExclusiveNameCharactersResult(const PyxaSDK::KyExclusiveNameCharactersResult &result) override;
    void onGetDefaultNameCharactersResult(const PyxaSDK::KyDefaultNameCharactersResult &result) override;
    void onDeviceConfigResult(const KyDeviceConfigResult &result) override;
    void onGetThirdPlatformsResult(const PyxaSDK::KyThirdPlatformsResult &result) override;
    void onGetEnterpriseDomainNameResult(const PyxaSDK::KyEnterpriseDomainNameResult &result) override;
    void onGetEnterpriseInfoResult(const KyEnterpriseInfoResult &result) override;
    void onMeetingRoomConfigResult(const KyCloudMeetingRoomResult &result) override;
    void onUpdateConfConfigResult(const KyBaseResult &result) override;
    void onGetConfConfigAboutScheduledCallResult(const KyOnlySchemeMeetingInfo &info) override;
    void onUpdateConfConfigAboutScheduledCallResult(const KyBaseResult &result) override;
    void onGetConfCapacityResult(const KyMeetingCapacityInfo &info) override;
    void onSetNoDisturbInCallResult(const KyBaseResult &result) override;
    void onSetNoDisturbInHostingResult(const KyBaseResult &result) override;
    void onSetRecoveryConfAfterReconnectionResult(const KyBaseResult &result) override;
    void onUserNameChanged(int userId, const char *name) override;
    void onUIDisplayChanged(const KyArray<PyxaSDK::KyUIDisplayChanged> &items) override;
    void onUserHasValidateEmail() override;
    void onApiGatewayInfoChanged(const PyxaSDK::KyApiGatewayInfo &info) override;
    void onKeepAliveTimeOut() override;
    void onGetLiveDomainUrlResult(const PyxaSDK::KyLiveDomainUrlResult &result) override;
    void onGetCallHistoryResult(const PyxaSDK::KyCallHistoryResult &result) override;
    void onUserInfoByNumberResult(const KyCallUserInfo &info) override;

    void onCallStateChanged(const KyCallStateInfo &info) override;
    void onCallInvited(bool invited, const KyCallInfo &info) override;
    void onMeetingInvited(const char *callNumber, const char *displayName) override;
    void onMeetingLocked(const char *meetingId, bool locked) override;
    void onCallError(int error) override;
    void onLiveStatusNotification(int callIndex, bool isStart, const char *uri, const char *callUri) override;
    void onGetParticipantInfoResult(const KyCallableInfo &info) override;
    void onGetScheduledMeetingInfoResult(const KyTheLatestMeetingResult &result) override;
    void onGetMeetingConlictInfoResult(const KyMeetingConlictInfo &info) override;
    void onEndMeetingConflictResult(const KyBaseResult &result) override;
    void onScheduleMeetingNotification(const KyScheduleMeetingInfo &info) override;
    void onScheduleMeetingChanged(KyScheduleEvent event, bool live) override;
    void onVideoFrameReady(const char *sourceId, const KyVideoFrame &frame) override;
    void onMicEnergyChanged(int energy) override;
    void onAudioVolumeChanged(KyAudioDataType type, bool bySelf) override;
    void onAudioSpeakerMuteChanged(bool muted) override;
    void onHowlingDetected(bool detected) override;
    void onVideoStatusChanged(KyVideoStatus status) override;
    void onDeviceChanged(const KyMediaDevType &type) override;
    void onMediaDeviceError(const KyMediaDevErrorParam &param) override;
    void onUpgradeCheckResult(const KyUpgradeCheckResult &result) override;
    void onUpgradeDownloadResult(const KyBaseResult &result) override;
    void onUpgradeDownloadProgressChanged(double percent) override;
    void onContentStateChanged(KyContentState state) override;
    void onAppWindowCaptureStateChanged(bool isClosed, bool isOccluded, bool isPaused) override;
    void onAppWindowCapture_noExternalScreenStateChanged(bool isClosed, bool isOccluded, bool isPaused) override;
    void onShareMediaFileStatusChanged(const KyMediaFileEventType &type, const KyMediaFileEventArg &arg) override;
    void onMediaFileStart(bool hasAudio, bool hasVideo) override;
    void onMediaFileStop(bool hasAudio, bool hasVideo) override;
    void onAppWindowVisibleArea(int x, int y, int w, int h) override;
    void onWhiteboardStart(const KyWhiteBoardInfo &info) override;
    void onWhiteboardStop() override;
    void onWhiteboardReceiveLine(const PyxaSDK::IKyPaintLineParam &line) override;
    void onWhiteboardClean() override;
    void onAnnotationStart() override;
    void onAnnotationStop() override;
    void onAnnotationReceiveLine(const PyxaSDK::IKyPaintLineParam &line) override;
    void onAnnotationClean() override;
    void onAnnotationLineRecvFeedback(const char *uuid) override;
    void onMeetingRoomInfoForInstant(const KyMeetingRoomInfoForInstant &info) override;
    void onConfHandupCancelledResult() override;
    void onConfInOutNotification(const KyArray<KyInOutInfo> &infos) override;
    void onConfCaptionChanged(const KyConfCaption &caption) override;
    void onSignInResult(const KySubmitSignResult &result) override;
    void onApplySpeakingResult(int callIndex, const KyApplySpeakInfo &info) override;
    void onSetUserNameInMeetingResult(const KyBaseResult &result) override;
    void onConfCallModeChanged(int callIndex, KyCallMode mode, const char *reason) override;
    void onInteractiveToolInfoResult(const KyInteractiveToolInfo &info) override;
    void onGetSensitiveWordsResult(const PyxaSDK::KySensitiveWordsInfo &result) override;
    void onGetWatermarkResult(const KyWatermarkInfo &info) override;
    void onMicStatusChanged(bool muted) override;
    void onNetworkIndicatorLevelChanged(int level) override;
    void onConfPropertyChanged(const KyConfProperty &property) override;
    void onHostAuthorityChanged(bool isHost) override;
    void onCoChairAuthorityChanged(bool isCoChair) override;
    void onIMPermissionChanged(const KyIMPermission &permission) override;
    void onReceiveNotificationMsg(const char *json) override;
    void onModifyNameAuthority(const char *meetingId, bool changeable) override;
    void onMeetingControlEnableSort(const char *meetingId) override;
    void onMeetingControlMuteActionChange(const char *operation) override;
    void onMeetingControlVideoMuteActionChange(const KyMeetingControlMuteChangeParam &param) override;
    void onSpeakersChanged(KyArray<KySpeakersInfoPut> &speakers) override;
    void onRosterChanged(const KyRosterInfo &info) override;
    void onVideoStreamChanged(const KyArray<KyVideoStreamInfo> &streams) override;
    void onConfInfoChanged(const KyConfInfo &info) override;
    void onEndDynamicGroupResult(const KyBaseResult &result) override;
    void onLogUploadResult(const PyxaSDK::KyLogUploadResult &result) override;
    void onCanUseVideoVirtualBackground(bool canUse) override;
    void onCanUseFaceRecognition(bool canUse, const char *enterprise) override;
    void onAIFaceInfoResult(const KyFace &face) override;
    void onRecordResult(const KyCloudRecordState &state, int err, const char *recordInfo, const char *reason) override;
    void onRecordErrorResult(const KyBaseResult &result) override;
    void onLocalRecordStatusChanged(bool inRecord, const char *bizId) override;
    void onNearExpiredVodNoticeInfo(PyxaSDK::KyNearExpiredVodNoticeInfo &info) override;
    void onLocalRecordResult(bool ok, KyLocalRecordErrorType code, const char *filePath, const char *bizId) override;
    void onLocalRecordDbChanged(const std::vector<KyLocalRecording> &records) override;
    void onTranslationLanguageConfigResult(const PyxaSDK::KyTranslationLanguageConfigResult &result) override;
    void onTranslatioWSMessageRecieved(const KyTranlationSource &message) override;
    void onHostMeetingUrlResult(const char *url, const char *displayName) override;
    void onConfMgmtChanged(const KyConfMgmtInfo &info) override;
    void onMeetingControlMuteResult(const KyBaseResult &result) override;
    void onGetMeetingControlConfigResult(const PyxaSDK::KyMeetingControlConfigInfo &result) override;
    void onDynUpsDidFinishDownloadModule(KyDynUpsModuleType type, const KyDynUpsInfo &info) override;
    void onDownloadStatusChanged(const KyDownloadStatusInfo &info) override;
    void onDownloadProgressChanged(const KyDownloadProgress &progress) override;
    void onReportCapabilityResult(const KyCapabilityResult &result) override;
    void onAuthSyncResult(const KyAuthSyncResult &result) override;
    void onCloudRecordPermissionChanged(bool authorized) override;
    void onResUsageReport(int appCpu, int totalCpu, int appMem, int totalMem) override;
    void onGetIMPermissionsResult(bool enabled) override;
    void onAICaptionLanguageSupportResult(bool support) override;
    void onAICaptionInfoChanged(const KyAICaptionInfo &info) override;
    void onGetCloudConfig(const KyCloudConfigResult &result) override;
    void onSyncMuteStatus(int callIndex, KyArray<KySyncMuteStatus> &items) override;
    void onMeetingInvitedPermisssion(bool allowed) override;

    // The crash manager's two signals (connected once, by _connectCrashReporting).
    void _uploadCrashDump();
    void _logCrashDumpPath(QString &path);

    PyxaSdkAdaptor();
    ~PyxaSdkAdaptor() override;
    Q_DISABLE_COPY(PyxaSdkAdaptor)

    // Runs `update` on the GUI thread after every update queued before it; dropped once the adaptor is gone. The
    // closure must own everything it reads from the callback (no SDK pointer, no borrowed text).
    void _onGui(std::function<void()> update);

    // Start-up steps.
    QByteArray _startupLogDir(const QString &customLogDir);
    void _initHttpProxy();
    void _showLoadFailure();
    // Loads the error-code texts from the cached file named by the cache key errorCode/cachePath.
    void _loadErrorCodeTexts();
    // Connects the crash manager's dump-upload request to the SDK's log upload and logs the dump path it reports.
    void _connectCrashReporting();
    // A start-up line straight into the SDK's log: written as soon as the SDK object exists, before the SDK has
    // started, so that the start-up lines reach the log that init opens.
    void _sdkLog(const QString &text);
    static void _logSink(const char *line);

    // Command helpers (pyxasdkadaptor_commands*.cpp). The two decisions run when the client configuration arrives
    // (the configuration callback calls the translucency decision first), or on first use.
    void _initEnableTranslucenceVideoWindow();
    void _initlowPerfList();
    // AppUtils' media-file seam answered by the SDK's getMediaFileType.
    void _installMediaFileInfoProvider();
    // Texts the SDK takes in GBK (a few meeting texts and file paths).
    static QByteArray _toGbk(const QString &text);
    // The buffer pool of a video source (SDK threads). Pools of sources that sent nothing for a while are dropped on
    // the way; _dropFramePools drops every pool (the call ended).
    std::shared_ptr<SDKVideoFramePool> _framePool(const char *sourceId);
    void _dropFramePools();

    // -----------------------------------------------------------------------------------------------------------------
    // State. GUI thread only, except the two atomics.

    std::atomic<PyxaSDK::IPyxaSDK *> m_sdk{nullptr};
    std::atomic<bool> m_sdkClosed{true};
    bool m_libraryLoaded = false;

    // Start-up record and the texts it points into; the SDK may keep the pointers for as long as the adaptor lives.
    PyxaSDK::KyInitConfig m_initConfig;
    QByteArray m_serverAddress; // the start-up address, answered by getCloudServer
    QByteArray m_recordServer;  // the record's server field, replaced by updateRestServer
    QByteArray m_logDir;        // local 8-bit encoding
    QByteArray m_appDataDir;
    QByteArray m_sdkDomain;
    QByteArray m_sdkCredential;
    QByteArray m_config4;
    QByteArray m_buildNumber;
    QByteArray m_clientId;
    QByteArray m_clientSecret;
    QByteArray m_systemProduct;
    QByteArray m_systemName;
    QByteArray m_config7;
    QByteArray m_config8;
    QByteArray m_appName;
    QByteArray m_config9;
    QByteArray m_config10;
    QByteArray m_config11;
    QByteArray m_userAgent;

    UserInfo m_userInfo;
    QString m_locale;
    bool m_videoMuted = false;
    bool m_micMuted = false;
    // Unanswered host-console requests, oldest first (GUI thread).
    struct HostMeetingUrlRequest
    {
        QPointer<QObject> owner;
        HostMeetingUrlAnswer answer;
    };
    QList<HostMeetingUrlRequest> m_hostMeetingUrlRequests;
    bool m_connected = false;
    bool m_cameraClosed = true;
    bool m_contentSharing = false;
    bool m_inPreview = false;
    QString m_callUri;
    QString m_securityKey;
    QString m_localIp;
    bool m_anonymousLogin = false;
    KyDeviceConfigResult m_deviceConfig; // count starts at 16 (constructor)
    KyLoginState m_loginState = PyxaSDK::KyLoginState_SIGNED_OUT;
    QList<KyCallRecord> m_callHistory;
    QByteArray m_apiGatewayToken;
    QByteArray m_apiGatewaySecret;
    KyServerConfig m_serverConfig;
    QMap<KyDumpType, bool> m_dumpStateMap;
    LoginType m_loginType = LoginTypeNone;
    KyLoginState m_lastLoginState = PyxaSDK::KyLoginState_SIGNED_OUT;
    KyError m_lastLoginError = PyxaSDK::KyError_NONE;
    KyAccountInfo m_accountInfo;
    bool m_audioDeviceMuted = false;
    bool m_aiVideoCanUse = false;
    bool m_englishCaptionRestricted = false;
    bool m_multiContent = false;
    int32_t m_multiShareWindowCount = 0;
    int m_userAvatarMode = 1;
    bool m_ignoreFirstDisconnect = true;
    bool m_meetingInvitedPermission = false;
    bool m_annotationActive = false;
    bool m_aiFaceStarted = false;
    QByteArray m_profileUpload;
    KyEnterpriseInfoResult m_enterpriseInfo;
    bool m_translucentVideoWindow = true;
    bool m_translucentDecided = false;
    int32_t m_localSpeakerVolume = -1;
    QString m_liveDomainUrl;
    QString m_meetingNumber;
    QString m_meetingId;

    // Frame buffer pools by video source, used on the SDK's threads (hence the lock).
    struct FramePoolEntry
    {
        std::shared_ptr<SDKVideoFramePool> pool;
        qint64 lastUseMs = 0;
    };
    std::mutex m_framePoolsLock;
    std::unordered_map<std::string, FramePoolEntry> m_framePools;
    qint64 m_framePoolsSweptMs = 0;
};
