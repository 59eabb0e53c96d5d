#pragma once

#include "ipyxasdk.h"
#include "pyxasimcontrol.h"
#include "simcalllog.h"
#include "simcallstate.h"
#include "simclock.h"
#include "simcontentcapture.h"
#include "simdescribe.h"
#include "simlayout.h"
#include "simpreview.h"
#include "simscenario.h"
#include "simservice.h"
#include "simupgradedownload.h"
#include "simvideopainter.h"

#include <atomic>
#include <cstdio>
#include <deque>
#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

class QString;

// The simulator implements the SDK's own interface; its sources use the SDK's names unqualified.
using namespace PyxaSDK;

// The simulated SDK object. Operations arrive on the client's threads; each is written to the call log and, when it
// has an answer, queued to the service thread, which calls the client back from there (never from the caller's
// stack). Getters answer at once from state kept here. Time-based behaviour runs on the simulated clock.
//
// Threads: the service thread starts with a successful `init` and stops in `shutdown`; the media thread starts with
// the first call and stops at hang-up or `shutdown`. `shutdown` joins both, so no callback comes after it returns.
// State shared with the callers' threads is guarded by m_mutex; the signed-in session lives on the service thread.
class SimSdk final : public IPyxaSDK
{
public:
    static SimSdk &instance();

    int init(IPyxaSDKCallbacks *callbacks, const KyInitConfig &config) override;
    void shutdown() override;
    void reboot() override;
    void updateRestServer(const char *server) override;
    void setUserAgent(const char *userAgent) override;
    void setProxy(KyProxyType type, const KyNetProxy &proxy) override;
    void validateSocksProxy(const KyNetProxy &proxy) override;
    void netTest() override;
    void getRouteList() override;
    void saveRouteCode(const char *routeCode) override;
    void deleteRouteCode() override;
    void loginKyAccount(const char *account, const char *credential, const char *text3, const char *text4) override;
    void loginExtToken(const char *token) override;
    void loginExtToken(const char *token, const char *text2) override;
    void loginExtUserId(const char *extUserId, const char *text2, const char *text3, const char *text4) override;
    void login(const char *account, const char *password, const char *strongPassword) override;
    void loginVantorByVerifyCode(const char *account, const char *code, const char *text, bool flag) override;
    void loginWithExtId(const char *externalId, const char *externalUserId, const char *displayName,
                        bool flag) override;
    void reserved18() override;
    void anomousLogin(const char *displayName, bool onlyCustomized) override;
    void login(const char *account, const KyTokenLoginParam &param) override;
    void oauthCodeLogin(const char *code, const char *text2, const char *text3, const char *text4) override;
    void newUserRegistration(const char *email, const char *phone, const char *displayName, const char *password,
                             const char *code, const char *strongPassword) override;
    void SSOLogin(const char *code, const char *type) override;
    void thirdPartyLogin(const char *code, const char *type, const char *personId) override;
    void autoLogin(const char *account, const char *password, bool strongPassword) override;
    void logout() override;
    void sendVerifyCode(const char *number, KyVerificationCodeType type, const char *areaCode,
                        KyVerificationCodeDevice device) override;
    void checkVerifyCode(const char *number, const char *code) override;
    void forgetCodeChangeCode(const char *account, const char *newPassword, const char *code,
                              KyVerificationCodeDevice device) override;
    void changePassword(const char *account, const char *oldPassword, const char *newPassword,
                        const char *code) override;
    void updateProfile(KyUserProfileType type, const char *value) override;
    void getSSOInfoWithEmail(const char *text) override;
    void getEnterpriseConfig(const char *account) override;
    void getUnreadNotificationMsgsCount() override;
    void getThirdLoginCompanyInfo() override;
    void getClientConfig(const char *type) override;
    void getServerConfig() override;
    void getUserServerConfig() override;
    void getDefaultServerConfig() override;
    void getLiveDomainUrl() override;
    void getMeetingRoomConfig() override;
    void updateConfConfig(const char *json, const char *id) override;
    void getConfigForChargeMeeting(const char *number) override;
    void updateConfigForChargeMeeting(const char *json, const char *number) override;
    void getMeetingCapacity(const char *number) override;
    void setEnableCallRecovery(bool enable) override;
    void setNoDisturbInCall(bool enable) override;
    void setNoDisturbInHosting(bool enable) override;
    void callHistory() override;
    void makeCall(const char *number, const char *password, KyCallMode mode, const char *displayName,
                  const char *liveId, const char *scheduleId, bool videoMute, bool audioMute) override;
    void dropCall() override;
    void endMeeting(const char *confMgmtUrl, const char *number) override;
    void acceptCall(bool videoMute, bool audioMute) override;
    void rejectCall() override;
    void queryParticipantInfo(const char *number) override;
    void requestingTheLatestMeetingInterFace() override;
    void queryMeetingConlictInfo() override;
    void endConlictMeeting(const char *meetingId) override;
    void setVideoProfile(KyVideoProfile profile) override;
    void setRenderResources(const KyArray<uint32_t> &renderIds) override;
    void setVideoRenderConfig(bool flag, const KyArray<uint32_t> &localRenderIds, uint32_t contentRenderId) override;
    void setLocalPreviewFlip(bool flip) override;
    void openOtherLocalPreview(uint32_t renderId) override;
    void closeOtherLocalPreview(uint32_t renderId) override;
    void startCamera() override;
    void stopCamera() override;
    void clearLocalPreview() override;
    void clearOtherLocalPreview(uint32_t &renderId) override;
    bool getVideoFrame(const char *sourceId, bool flag, KyVideoFrame &frame, KyVideoFormat format) override;
    int getSpeakerPeakMeter() override;
    int getSpeakerVolume() override;
    void setSpeakerVolume(int volume) override;
    int getMicPeakMeter() override;
    int getMicVolume() override;
    void setMicVolume(int volume) override;
    void startAudioCapture() override;
    void stopAudioCapture() override;
    void setAudioPeakMeterEnabled(bool enable) override;
    const KyAudioMeterInfo &getAudioPeakMeters() override;
    void reserved80() override;
    void reserved81() override;
    void reserved82() override;
    const KyArray<KyString> &getMonitorList() override;
    const KyArray<KyMediaDevInfo> &getDevList(KyMediaDevType type) override;
    const KyAudioPCMFormat &getAudioPCMFormat() override;
    void chooseDev(KyMediaDevType type, const char *id, const char *name, bool flag) override;
    void startPlayWavFile(const char *path, int times) override;
    void stopPlayWavfile() override;
    void enableListnerTest(bool enable) override;
    void upgradeCheck(const char *platform, const char *text2, const char *text3) override;
    void upgradeDownload() override;
    void upgradeStopDownload() override;
    void startContentSharing(KyDualStreamMode mode, bool flag1, bool flag2) override;
    void stopContentSharing() override;
    void startContentCapture(KyContentCaptureType type, const KyContentInfo &info, bool flag) override;
    void pauseContentCapture() override;
    void resumeContentCapture() override;
    void stopContentCapture() override;
    void setNotIgnoreCaptureWnd(void *window) override;
    void setNotExcludeWnd(void *window) override;
    const KyArray<KyString> &getTopLevelAppList() override;
    bool getAppWindowVisibleArea(void *window, int &x, int &y, int &w, int &h) override;
    bool getMonitorThumbnail(const char *monitorName, KyVideoFrame &thumbnail) override;
    void updateContentCaptureRegion(const char *monitorName, int top, int bottom, int left, int right) override;
    KyMediaFileInfo getMediaFileType(const char16_t *path) override;
    void seekContentCapture(int64_t positionMs) override;
    void adjustContentVolume(float volume) override;
    void setEnableMutilContent(bool enable) override;
    void needSpeakerChanged(bool enable) override;
    void setEnableDualScreenMode(bool enable) override;
    void startWhiteboard() override;
    void stopWhiteboard() override;
    void cleanWhiteboard() override;
    void sendWhiteboardLine(const KyLine &line) override;
    void startAnnotation() override;
    void stopAnnotation() override;
    void cleanAnnotation() override;
    void sendAnnotationLine(const KyLine &line) override;
    void notifyAnnotationState(bool active) override;
    void sendSpeakingRequest(bool request) override;
    void sendSpeakingEnd() override;
    void applySpeaking(const KyApplySpeaking &request) override;
    void submitSignatureInfos(const char *url, const char *questionnaireId) override;
    void getMeetingRoomInfoForInstant(const char *number, const char *meetingId, const char *scheduleId,
                                      bool flag) override;
    void getSensitiveWords() override;
    void getWatermarkInformation(const char *number) override;
    void setUserNameInMeeting(const char *callId, const char *number, const char *callUri, const char *newName,
                              const char *confText) override;
    void dialDtmf(int callIndex, const char *remoteUri, const char *digits) override;
    void farEndHardwareControlForUri(const char *callUri, KyFECCCommand command, int value) override;
    void changeCallMode(int callIndex, KyCallMode mode, bool micMuted, bool flag) override;
    void setVideoMute(bool mute) override;
    void setMicMute(bool mute) override;
    void reserved133() override;
    void reserved134() override;
    void changeLayout(const KyArray<KyUnityLayoutRequest> *requests) override;
    void endGroup(const char *callId, const char *number) override;
    const KyStatistics &getStatistics() override;
    const KyDetailStatistics &getDetailStatistics() override;
    void eventReport(const char *category, const char *name, const char *detail) override;
    void log(const char *line) override;
    void logUpload(int kind, const char *comment) override;
    uint32_t getDumpFlagValue(KyDumpType type) override;
    void setMediaDumpMask(uint32_t mask) override;
    void saveDump() override;
    void saveAudioDump() override;
    void enableAudioDump() override;
    void disableAEDumper() override;
    void markAEDumper() override;
    void enableAEDumper(const char *folder, uint32_t value) override;
    void enableEB(bool enable) override;
    void startAIFace(bool start, KyFaceType type) override;
    void reserved152() override;
    void setVirtualBgMode(KyVirtualBgMode mode) override;
    void setVirtualBgImg(const char *path) override;
    void setVideoFilterEffect(KyFilterStyle style, int level) override;
    void setVideoBeautyEffect(KyBeautyStyle style, int level) override;
    void setVideoDenoiserOptions(bool enable, const KyVideoDenoiserOptions &options) override;
    void setVideoLowLightEnhanceOptions(bool enable, const KyVideoLowLightEnhanceOptions &options) override;
    void setRemoteContentSharpenEnabled(bool enable) override;
    void startCloudRecord(bool flag) override;
    void stopCloudRecord() override;
    void startLocalRecord(const char *id, KyLocalRecordType type, KyLocalRecordMode mode, KyVideoResolution resolution,
                          bool flag, const KyLocalRecordBusinessInfo &info) override;
    void stopLocalRecord(const char *bizId) override;
    void updateLocalRecordLayout(const KyLocalRecordLayout &layout) override;
    void setRecordingsFilePath(const KyLocalRecordStorePath &path) override;
    void nearExpireVodNoticeRequest(bool ignore, bool notThisWeek, bool viewDetails) override;
    void sendTranslationLanguageConfig(const char *number, const char *account, const char *meetingId,
                                       const char *json) override;
    void audioCaptureLimitSourceKey(int value, bool flag1, bool flag2) override;
    void clearAudioCaptureLimitSourceKey(bool flag) override;
    void closeExtraMediaSession(int sessionId) override;
    void openExtraMediaSession(const KySessionInfo &session) override;
    void updataExtraMediaSession(const KySessionInfo &session) override;
    void setAudioCompressLimit(int value, float volume) override;
    void getHostMeetingUrl(const char *number) override;
    void meetingControlMuteRequest(const char *meetingId, const char *confUri, const char *uri,
                                   const char *encryption) override;
    void getMeetingControlConfig(const char *number, const char *scheduleId) override;
    void updateEnableUnmuteQuerySettings(bool enable) override;
    void setAICaptionLanguage(KyAICaptionLanguage language) override;
    void setDynUpsModuleFilePath(const char *dir) override;
    void requestDynUpsModuleWithType(KyDynUpsModuleType type, const char *text) override;
    KyDynUpsInfo getDynUpsModuleInfoWithType(KyDynUpsModuleType type, const char *text) override;
    void reportAppInfo(int64_t value) override;
    void updateNetworkAddress(const char *ip, const char *mac) override;
    void updateLocale(const char *locale) override;
    void downloadFile(const char *url, const char *dir) override;
    void cancelDownload(const char *url) override;
    bool AESCTR_decrypt(const uint8_t *key, int keyLength, const uint8_t *input, int inputLength, uint8_t *output,
                        int outputRoom) override;
    void reportCapability(const KyArray<int32_t> &capabilities) override;
    void replyMeetingControlMuteAction(bool accept, const char *text) override;
    void getAuthSync(const char *host) override;
    void orientationChanged(int orientation) override;
    void reserved192() override;
    void reserved193() override;
    void reserved194() override;
    void openLanguageChannel(int languageId, const char *text, bool micMuted, bool originalClosed) override;
    void openLanguageTranslatorChanel(int languageId, const char *text, bool micMuted) override;
    void resetLanguageChannel(bool leaveAll) override;
    int getLastLanguageId() override;
    void refeshTranslateConfig(bool micMuted, bool originalClosed) override;
    void refreshTranslatorConfig(bool micMuted) override;
    void cryptoInit(const char *key, const char *keyId) override;
    void setEncryptor(int64_t encryptor) override;
    void setManualMedia(const KyArray<KyMediaManualItem> &items) override;
    void putContentData(const uint8_t *buffer, int length, int width, int height, int format) override;
    int inputExternalVideoData(const KyVideoFrame &frame, KyVideoFormat format) override;
    void reserved206() override;
    bool convertYUV2ARGB(const KyVideoFrame &i420, uint8_t *argb, uint32_t argbRoom) override;
    void synchronousLoginCacheInfo(const KySynchronousAccountInfo &info) override;
    void clearCacheLoginInfo() override;
    void setResourceRootPath(const char *dir) override;
    void *createGLRender(void *window) override;
    void destoryGLRender(void *render) override;
    bool drawGLFrame(void *render, const KyVideoFrame &frame) override;
    void getCloudConfig(const char *enterpriseId, bool signedIn) override;
    void getMeetingInvitedPermission() override;
    void setLowPerfMode(bool enable) override;
    void reConnectWsRightNow() override;

    // Control interface
    SimCallLog &callLog() { return m_log; }
    bool post(PyxaSim::CallbackJob job);
    bool postAfter(int64_t simulatedMs, PyxaSim::CallbackJob job);
    bool sync(int timeoutMs);
    bool loadScenario(const std::string &json, std::string *error);
    // Replaces the scenario's "upgrade" section (JSON object text; "{}" offers nothing newer).
    bool setUpgrade(const std::string &json, std::string *error);
    void loadDemoScenario();
    void scriptResult(const std::string &operation, int code, const std::string &reason);
    void scriptAnswer(const std::string &operation, PyxaSim::CallbackJob answer);
    void clearScripts();
    int64_t clockMs() const { return m_clock.nowMs(); }
    void advanceClock(int64_t ms);
    void setClockSpeed(double factor);
    // Hot-plug (simsdk_devices.cpp): the list changes at once, then one device-change report follows on the service
    // thread. False when nothing changed or no report could be queued (before init, after shutdown).
    bool plugDevices(KyMediaDevType type, const std::vector<PyxaSim::DeviceSpec> &devices);
    bool unplugDevices(KyMediaDevType type, const std::vector<std::string> &ids);
    bool setDefaultDevice(KyMediaDevType type, const std::string &id);
    // A volume changed outside the client (the system's mixer): reported with changedBySelf false.
    bool changeSystemVolume(KyAudioDataType kind, int volume);
    // The shared application window as the control interface sets it (simsdk_sharing.cpp).
    struct SimAppWindow
    {
        int x = 0;
        int y = 0;
        int width = 0;
        int height = 0;
        bool isClosed = false;
        bool isOccluded = false;
    };
    bool setAppWindowState(const SimAppWindow &state);
    SimAppWindow appWindowState() const;
    // The local content capture (simsdk_sharing.cpp).
    PyxaSim::ContentCaptureReport contentCaptureReport() const;

    // The streams of the last layout answer (simsdk_layout.cpp), window after window: render id, participant,
    // video state (5 while video flows) and layout index. Empty outside a call. Any thread; whoever draws test
    // pictures into the render targets reads it.
    std::vector<SimStreamAnswer> lastLayoutAnswer() const;

private:
    SimSdk();

    struct Arg
    {
        const char *name;
        std::function<void(SimJsonWriter &)> write;
    };
    template <typename T> static Arg arg(const char *name, const T &value)
    {
        return {name, [name, &value](SimJsonWriter &w) { SimDescribe::describe(w, name, value); }};
    }
    static Arg jsonArg(const char *name, const char *text);
    static Arg bytesArg(const char *name, const void *bytes, int length);
    // A text the SDK takes in GBK, logged decoded (simsdk_devices.cpp).
    static Arg gbkArg(const char *name, const char *gbkText);
    void record(const char *operation, std::initializer_list<Arg> args = {});

    // Queues the answer of `operation` to the service thread; a scripted answer replaces `builtIn` there.
    void answer(const char *operation, std::function<void(IPyxaSDKCallbacks &)> builtIn);
    // The scripted result of `operation` (control script first, then the scenario's errors), if any.
    std::optional<SimError> scriptedResult(const std::string &operation) const;
    int scriptedNumber(const char *operation, int fallback) const;
    SimScenario scenario() const;
    IPyxaSDKCallbacks *callbacks() const;
    // One chunk of a running loopback download, then the next one later; service thread.
    struct SimDownload;
    void downloadStep(const std::shared_ptr<SimDownload> &download);
    // Hands the camera's frames to the client as "LocalPreviewID" (simsdk_preview.cpp).
    void startPreviewSink();
    // The AI-effects right of the account, after sign-in (simsdk_preview.cpp).
    void reportVirtualBackgroundRight(IPyxaSDKCallbacks &cb, const SimScenario &scenario);
    void rebuildDeviceListsLocked();
    // Rebuilds the lists after a hot-plug, keeping each type's device in use while it is still there.
    void republishDeviceListsLocked();
    bool reportDeviceChange(KyMediaDevType type);
    void writeSdkLog(const char *line);
    // The package of a module type in the bundle folder (simsdk_h5.cpp); only the type when there is none.
    KyDynUpsInfo dynUpsPackage(KyDynUpsModuleType type) const;
    // Scheduled meetings and instant rooms (simsdk_rooms.cpp): the answer to the latest-meeting request, and the
    // name of the room or meeting of a number ("" when the scenario has none).
    KyTheLatestMeetingResult latestMeeting() const;
    std::string instantRoomName(const std::string &number) const;

    // Sign-in, on the service thread.
    enum class Credential {
        Password,   // account (name, phone or e-mail) and password
        VerifyCode, // account and verification code
        Token,      // an account's token
        Guest,      // anonymous participant with a display name
        FirstAccount,
        NewAccount, // registration: phone and display name
        SsoCode,    // the single-sign-on or authority code an account is bound to
    };
    struct SignInRequest
    {
        Credential kind = Credential::Password;
        std::string account;
        std::string secret;
        std::string displayName;
    };
    void signIn(const char *operation, SignInRequest request);
    std::optional<SimAccount> resolveAccount(const SimScenario &scenario, const SignInRequest &request);
    // A two-step account's factor: true when it completes a sign-in whose other factor passed in this session; else
    // it is remembered as the first factor.
    bool passSecondFactor(const SimAccount &account, Credential factor);
    // The failure record carries the sign-in's kind as its login type ("sso" for single sign-on).
    void failSignIn(IPyxaSDKCallbacks &cb, int code, const std::string &reason, const std::string &loginType = {});
    void completeSignIn(IPyxaSDKCallbacks &cb, const SimScenario &scenario, const SimAccount &account);
    KyAccountInfo accountInfo(const SimAccount &account) const;
    KyServerConfig serverConfig(const SimScenario &scenario) const;
    KyClientConfigResult clientConfig(const SimScenario &scenario) const;
    KyCloudMeetingRoomResult meetingRoomConfig() const;
    // A successful room save: the room-level values and the "configs" object into the session's room.
    void applyRoomSave(const std::string &json);
    // Ends the call in progress (service thread): content and whiteboard stop, then "disconnected" with `reason`.
    void endCall(IPyxaSDKCallbacks &cb, const std::string &reason);
    // Connects `callee` (service thread): makeCall, or an accepted invitation (no password asked).
    bool refuseContentOnly(IPyxaSDKCallbacks &cb, const std::string &callee);
    void placeCall(IPyxaSDKCallbacks &cb, const std::string &callee, const std::string &given, bool invited,
                   bool localVideoMuted);
    // Live, captions, interpretation and recording reports of a connected scenario meeting (simsdk_meetingextras.cpp).
    void reportMeetingExtras(IPyxaSDKCallbacks &cb, const SimMeeting &meeting, uint64_t generation);
    // The recognised captions of the meeting while the local caption language is not 0 (service thread).
    void speakCaptions(KyAICaptionLanguage language);
    void scheduleCaptions(uint64_t generation, uint64_t run);

    // Layout answers, media reports and invitations (simsdk_layout.cpp); service thread unless said otherwise.
    // The records a connected call reports first: conference property and management record; starts the media
    // reports of the call.
    void reportConnected(IPyxaSDKCallbacks &cb, const SimScenario &scenario);
    // The waiting room of the call just connected (simsdk_meeting.cpp): the admission of a held caller and the
    // host's waiting counts, on the simulated clock.
    void scheduleWaitingRoom(uint64_t generation, const KyCallStateInfo &connected);
    // Someone joined, left or changed their video: the media thread's view follows and the last layout requests
    // are answered again.
    void onPresenceChanged(IPyxaSDKCallbacks &cb);
    void answerLayout(IPyxaSDKCallbacks &cb);
    // Hands the painter the flowing streams of the last answer (m_layoutMutex held).
    void paintLastAnswer(); // m_layoutMutex held
    SimLayoutInput layoutInput() const;
    void publishMediaView();
    // Hands what the call's statistics report to the callers' threads (m_statisticsView, under m_mutex); the
    // service thread calls it whenever the call starts or ends, someone joins or leaves, or sharing or the camera
    // changes. getStatistics and getDetailStatistics build their records from it.
    void publishStatisticsView();
    // Media thread: step `tick` (100 ms each, counted from `startMs`) of the call's periodic reports.
    void mediaTick(uint64_t generation, int64_t startMs, uint64_t tick);
    // Service thread: runs `job` `afterMs` simulated ms after the current session signed in. The session's events are
    // posted after its signed-in state went out, and a test may move the clock in between; timed from the sign-in
    // they keep their place and spacing all the same.
    bool postAfterSignIn(int64_t afterMs, SimService::Job job);
    void scheduleInvitations(const SimScenario &scenario, uint64_t session);
    // The device configuration of the scenario (cells per page and the user's call switches), simsdk_calls.cpp.
    static KyDeviceConfigResult deviceConfigAnswer(const SimScenario &scenario);
    void changeDeviceConfig(const std::function<void(SimDeviceConfig &)> &change);
    void scheduleScheduleEvents(const SimScenario &scenario, uint64_t session);
    // The service's own messages to a session (simsdk_notices.cpp), service thread: notices, the keep-alive
    // time-out, the failure of the user information and the kick-out (the account's, else the scenario's).
    void scheduleSessionEvents(const SimScenario &scenario, const SimAccount &account, uint64_t session);
    void answerUnreadCount(IPyxaSDKCallbacks &cb);
    void answerNearExpiry(IPyxaSDKCallbacks &cb);

    void acceptInvitation(IPyxaSDKCallbacks &cb, bool videoMuted);
    // Call life from the service's side (simsdk_calllife.cpp), service thread: a meeting whose room is busy in
    // another meeting refuses the call (true: refused); a meeting with an end time ends the connected call.
    bool refuseForConflict(IPyxaSDKCallbacks &cb, const SimMeeting &meeting, const std::string &callee);
    void scheduleServiceEnd(const SimMeeting &meeting, uint64_t generation);
    // endConlictMeeting's answer code; 0 ends the other meeting.
    int32_t endConflict(const std::string &meetingId);
    // A remote participant's call URI, from their place in the meeting's list.
    std::string participantUri(const std::string &name) const;
    // The signed-in user's call URI; empty when signed out.
    std::string localUri() const;

    // The host's control of the local participant (simsdk_hostcontrol.cpp), service thread: the meeting's
    // management record as the connect reports it, the meeting's host actions scheduled for this call, one action
    // played as the SDK's callbacks.
    KyConfMgmtInfo managementRecord(const SimScenario &scenario) const;
    void scheduleHostActions(uint64_t generation, const SimMeeting &meeting);
    void playHostAction(IPyxaSDKCallbacks &cb, const SimHostAction &step);
    // The host console's calls to the service's API (SimFileServer), from the server's thread: run on the service
    // thread; the HTTP status and the JSON answer.
    int serveConsoleCall(const std::string &method, const std::string &path, const std::string &query,
                         std::string *json);
    std::pair<int, std::string> consoleCall(const std::string &method, const std::string &path,
                                            const std::string &number);
    // Interactive tools (simsdk_interactivetools.cpp), service thread: the meeting's tool events scheduled for this
    // call, and the sign-in answer of the running sign-in.
    void scheduleInteractiveTools(uint64_t generation, const SimMeeting &meeting);
    KySubmitSignResult signInAnswer();
    // Sharing (simsdk_sharing.cpp): the scenario's remote whiteboard, timed from the call start of `generation`.
    void scheduleRemoteWhiteboard(uint64_t generation);
    // The meeting's annotation strokes over the local share that started in call `generation`.
    void scheduleAnnotationStrokes(uint64_t generation);
    // A stroke the client drew over a remote share: the sharer's screen shows it, so the content video does; an
    // eraser stroke takes away the strokes it touches. Clearing takes them all (a clean, the call's end).
    void markSharedContent(const std::string &targetUri, const std::string &colour, int32_t width,
                           const std::vector<KyLinePoint> &points);
    void clearSharedMarks();
    // The whiteboard's strokes (simsdk_sharing.cpp): the scenario's, drawn after a start; a line kept and told to
    // the client; the fetch-all answer replaying every kept line.
    void whiteboardStarted();
    void scheduleWhiteboardStrokes();
    void deliverWhiteboardLine(IPyxaSDKCallbacks &cb, const SimCallState::WhiteboardLine &line);
    // A "WxH" in the file's name (such as "clip_3840x2160.mp4") is the video's size; otherwise nothing changes.
    static void mediaSizeFromName(const QString &path, int32_t &width, int32_t &height);
    // Media-file playback of a capture of type 3 (simsdk_mediafile.cpp): the file plays on the simulated clock and
    // every media-file event comes from the media thread (started here when no call runs it).
    struct MediaPlayback
    {
        uint64_t run = 0; // bumped by every change: a tick of an older run does nothing
        bool active = false;
        bool paused = false;
        int64_t durationMs = 0;
        int64_t positionMs = 0; // at anchorMs
        int64_t anchorMs = 0;   // simulated clock
    };
    void startMediaPlayback(const std::string &path);
    void pauseMediaPlayback();
    void resumeMediaPlayback();
    void seekMediaPlayback(int64_t positionMs);
    void stopMediaPlayback();
    void mediaPlaybackTick(uint64_t run);
    void sendMediaFileEvent(int32_t type, int64_t positionMs, int64_t durationMs, bool reapplyVolume);
    // The type and video size of a file: by its suffix and a "WxH" in its name, then the scenario's entry.
    KyMediaFileInfo mediaFileInfo(const QString &file) const;
    // A WAV header's duration, else the scenario's "media" entry for the file name, else 20 s.
    int64_t mediaDurationMs(const std::string &path) const;

    SimClock m_clock;
    SimCallLog m_log;
    // Service thread: a sign-in was started and not stopped in the current call.
    bool m_signInRunning = false;
    SimService m_service{"PyxaSimService", m_clock};
    SimService m_media{"PyxaSimMedia", m_clock};

    mutable std::mutex m_mutex; // guards everything down to the service-thread section
    IPyxaSDKCallbacks *m_callbacks = nullptr;
    SimScenario m_scenario;
    std::map<std::string, SimError> m_scriptedResults;
    std::map<std::string, PyxaSim::CallbackJob> m_scriptedAnswers;
    std::string m_serverAddress;
    // The route chosen with saveRouteCode (empty: the system default); the next getRouteList reports it.
    std::string m_savedRouteCode;
    std::string m_logDir;
    std::string m_appDataDir; // the init record's data root; upgrade packages go into its "app" folder
    // The proxy the client handed over with setProxy (HTTP, else SOCKS5): the package download goes through it.
    SimUpgradeProxy m_httpProxy;
    SimUpgradeProxy m_socksProxy;
    // Bumped by every upgradeDownload and upgradeStopDownload: a running download stops when it changes.
    std::atomic<int> m_upgradeRun{0};
    std::string m_dynUpsDir; // the H5 bundle folder (setDynUpsModuleFilePath, else PYXA_SIM_DYNUPS_DIR)
    // Downloads from a loopback web server, written out in chunks on the simulated clock (simsdk_meeting.cpp).
    std::map<std::string, std::shared_ptr<SimDownload>> m_downloads;
    int m_speakerVolume = 80;
    int m_micVolume = 80;
    bool m_micMuted = false;
    bool m_videoMuted = false;
    int m_lastLanguageId = -1;             // the listening channel opened last; -1 after a reset
    std::deque<std::string> m_deviceTexts; // backing store of the device lists' C strings
    KyArray<KyMediaDevInfo> m_deviceLists[3];
    KyAudioPCMFormat m_pcmFormat;
    KyAudioMeterInfo m_meters;
    // The audio tests: the level meters move while one runs, measured from the start of the first.
    bool m_ringPlaying = false;
    bool m_listenerTest = false;
    int64_t m_audioTestStartMs = 0;
    // The call as its statistics see it, published by the service thread.
    struct StatisticsView
    {
        bool active = false;
        std::string localName;
        bool localVideoMuted = false;
        bool localSharing = false;
        struct Remote
        {
            SimParticipant who;
            std::string uri;
        };
        std::vector<Remote> present; // the remote participants in joining order
        std::vector<Remote> sharers; // those of them sharing content, in the meeting's order of sharers
        std::string encryption;
        SimNetworkFigures network;
    };
    StatisticsView m_statisticsView;
    // The records the last getStatistics and getDetailStatistics lent, and the texts their entries point at; all
    // rebuilt only by the next call of the same operation.
    KyStatistics m_statistics;
    std::deque<std::string> m_statisticsTexts;
    KyDetailStatistics m_detailStatistics;
    KyArray<KyString> m_monitors;
    KyArray<KyString> m_topLevelApps;
    mutable std::mutex m_appWindowMutex;
    SimAppWindow m_appWindow;

    std::mutex m_sdkLogMutex;
    std::FILE *m_sdkLog = nullptr;
    qint64 m_stampMinute = -1; // guarded by m_sdkLogMutex, as is the offset
    qint64 m_stampOffsetMs = 0;

    // Service thread only.
    std::optional<SimAccount> m_session;
    // A two-step sign-in whose first factor passed: the account's name and that factor's kind.
    struct TwoStepPending
    {
        std::string account;
        Credential firstFactor;
    };
    std::optional<TwoStepPending> m_twoStepPending;
    uint64_t m_sessionGeneration = 0;
    int64_t m_signedInAtMs = 0; // simulated time of the current session's sign-in (service thread)
    // The notices delivered in this session and the last one (service thread); the session whose near-expiry
    // notice was answered.
    int m_noticesDelivered = 0;
    std::string m_lastNotice;
    uint64_t m_nearExpirySession = 0;
    int32_t m_nextGuestId = 90001;
    SimCallState m_call; // calls, content, recording (simsdk_meeting.cpp)
    // The folder of the last setRecordingsFilePath (UTF-8); local recordings are written there.
    std::string m_recordingsFolder;

    // What the media thread and tools read of the call (simsdk_layout.cpp), guarded by m_layoutMutex.
    struct MediaView
    {
        bool active = false;
        uint64_t generation = 0;
        std::vector<std::string> presentUris; // joining order
        std::string speakerUri;               // the rotating active speaker
        int32_t networkLevel = 4;
        // Face recognition (simsdk_faces.cpp): the faces of the participants present, by call URI, with the face
        // id the service gives each; the local participant's own nameplate.
        struct Face
        {
            int32_t id = 0;
            SimFace face;
        };
        std::map<std::string, Face> faces;
        std::string localUri;
        SimFace localNameplate;
    };
    // Face recognition (simsdk_faces.cpp): the authorisation after sign-in; the faces the media view carries
    // (m_layoutMutex held); a step of the media thread's face results; the face of a participant's test picture.
    void reportFaceAuthorisation(IPyxaSDKCallbacks &cb, const SimScenario &scenario, const SimAccount &account);
    void publishFacesLocked();
    void reportFaces(IPyxaSDKCallbacks &cb, const MediaView &view, uint64_t tick);
    const SimFace *faceOf(const std::string &participantName) const;

    mutable std::mutex m_layoutMutex;
    MediaView m_mediaView;
    std::vector<SimStreamAnswer> m_lastLayoutAnswer;
    // Draws into the render surfaces of the streams last answered with video flowing; follows every new answer.
    SimVideoPainter m_painter;
    std::vector<uint32_t> m_renderIds; // the client's render pool (setRenderResources), guarded by m_layoutMutex
    // The client's own cells for the local camera (setVideoRenderConfig), guarded by m_layoutMutex.
    std::vector<uint32_t> m_localRenderIds;
    // Strokes drawn over each remote sharer's screen, by the sharer's call URI, oldest first; guarded by
    // m_layoutMutex.
    std::map<std::string, std::vector<SimVideoPainter::Mark>> m_sharedMarks;
    // Grabs the shared screen or window (or pictures a stream or camera) and shows it in the content render target.
    SimContentCapture m_contentCapture;
    SimPreview m_preview; // the local camera with its AI effects (simsdk_preview.cpp)
    std::mutex m_mediaFileMutex;
    MediaPlayback m_mediaFile; // guarded by m_mediaFileMutex

    // Face work the client asked for: detection (type 0) and the nameplate (type 2) last for one call; the
    // nameplate broadcast switch (enableEB) stays until changed. Written on the client's thread, read by the media
    // thread.
    std::atomic<bool> m_faceDetecting{false};
    std::atomic<bool> m_nameplateWork{false};
    std::atomic<bool> m_nameplateBroadcast{false};
};
