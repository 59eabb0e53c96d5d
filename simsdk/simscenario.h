#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

class QJsonObject;

// What the simulated service knows: its accounts, its configuration answers, its meetings and the local devices, and
// the failures it should produce. Read from JSON (format in README.md); the built-in demo is used when no scenario is
// given.
// One earlier call of an account, as the service's call history lists it.
struct SimHistoryRecord
{
    std::string displayName;
    std::string number;
    std::string avatar;   // an address the client downloads ("@pages@" stands for the simulator's pages)
    int32_t callType = 0; // 0 outgoing, 1 incoming, 2 missed
    std::string kind = "CONFERENCE";
    int64_t minutesAgo = 0; // the call's time, counted back from the answer
};

// The account's cloud meeting room as the service keeps it (meetingRoomConfig): the room-level values beside the
// account's roomNumber, roomName and roomPassword, the room configuration by the JSON keys the client sends
// ("hrRecord", "allowCallScope", ...), the availability flags by their record names ("canTranslate", ...), the
// scheduled-call (charge-meeting) texts and the capacity answer. updateConfConfig and
// updateConfigForChargeMeeting change the session's copy, so the next query shows the change.
struct SimMeetingRoom
{
    std::string id; // empty: "room-<userId>"
    std::string meetingControlPassword;
    int32_t autoMute = 0;
    std::string config = "{}"; // JSON object text
    std::map<std::string, bool> flags;
    std::string onlyScheduledCall = "false";
    std::string approvalRequired = "false";
    int32_t upgradable = 0;
    std::string upgradeUrl;
    // The room's capacity as the service words it for each language (a room of the service's smallest plan unless
    // a scenario names another).
    std::string capacityZhCN = "25方";
    std::string capacityZhTW = "25方";
    std::string capacityOther = "25 participants";
};

struct SimAccount
{
    std::string account;
    std::string password;
    int32_t userId = 0;
    std::string displayName;
    std::string avatar;
    std::string callUri; // empty: "<userId>@SOFT"
    std::string phone;
    std::string email;
    std::string verifyCode;
    std::string token;
    std::string roomNumber;
    std::string roomName;
    std::string roomPassword;
    bool mustChangePassword = false;
    bool strongPassword = false;
    bool enterprise = false;
    bool manager = false; // the account may manage its enterprise (the account record's management flag)
    std::string enterpriseId;
    std::string enterpriseName;
    bool coHost = false;
    std::string ssoCode; // the code a single sign-on or an authority hands back for this account
    // A sign-in of this account with the right secret fails with this code and reason (0: it succeeds).
    int32_t loginError = 0;
    std::string loginErrorReason;
    // The service signs this account out this long after a sign-in (onKickOut with kickOutReason); -1: never.
    int64_t kickOutAfterMs = -1;
    int32_t kickOutReason = 0;
    // Calls this account made or took before the session, listed after the session's own calls.
    std::vector<SimHistoryRecord> callHistory;
    // Two-step sign-in: the first factor (password or code) is answered 2043 with {"account": phone}; the other
    // factor then completes the sign-in in the same session.
    bool twoStep = false;
    // Address-book users may be offered as the room's call-in scope.
    bool addressBookScope = false;
    SimMeetingRoom meetingRoom;
};

struct SimClientFeature
{
    std::string name;
    bool enabled = false;
    std::string url;
};

struct SimClientConfig
{
    int32_t accountStatus = 0;
    std::string logoUrl;
    bool enableChangeName = true;
    bool largeMeeting = false;
    bool localRecording = true;
    bool showAttendee = true;
    bool showHostMeeting = true;
    bool showInviteMeeting = true;
    bool showJoinMeeting = true;
    bool showScheduleMeeting = true;
    bool showLive = true;
    bool nameModifyLocked = false;
    // The feature list: the training entry is the feature "course" with its page.
    std::vector<SimClientFeature> features;
    bool cloudRecordingAllowed = true;
    bool showRecording = true;
    bool applySpeak = true;
    bool contentLive = false; // the meeting-room settings offer multi-channel content sharing
    bool hdRecording = false; // two cloud-recording resolutions when a room names no maximum
    // Shared contents may open windows of their own, up to this many.
    bool multiContent = false;
    int32_t multiShareWindowCount = 0;
    std::map<std::string, bool> switches; // "uiConfig188", "profileGuidance", ... (see README.md)
    std::vector<std::string> shareChannels;
    std::vector<std::string> virtualBackgroundUrls;
    bool virtualBackgroundInitValue = true;
};

// A group of network routes the service offers: public ("default") or the enterprise's own lines.
struct SimRouteEntry
{
    std::string code;
    int32_t networkType = 0; // 1: the external network
};

struct SimRouteGroup
{
    std::string name;
    std::string kind; // "default" for a public group
    std::vector<SimRouteEntry> routes;
};

struct SimServer
{
    std::vector<std::string> serverConfig; // 14 texts in record order
    std::vector<int32_t> capabilities;
    std::string cloudConfig; // JSON text
    std::string liveDomainUrl;
    std::string nameCharacters;
    std::string defaultNameCharacters;
    int32_t cellsPerPage = 16;
    SimClientConfig clientConfig;
    // Face recognition allowed for the accounts of this service (reported after sign-in with the enterprise name).
    bool faceRecognition = false;
    // The route list of getRouteList.
    std::vector<SimRouteGroup> routeGroups{{"Default", "default", {{"sim-default", 1}}}};
    // AI video effects (virtual backgrounds, beauty, filters) allowed for the accounts of this service.
    bool virtualBackground = true;
};

// Where the test picture of a participant shows a face, and who the service recognises in it. The box is in
// 1/10000 of the video frame, as face results carry it.
struct SimFace
{
    std::string name;
    std::string organisation;
    std::string extraLine;
    uint16_t left = 4000;
    uint16_t top = 3000;
    uint16_t right = 6000;
    uint16_t bottom = 7000;
};

struct SimParticipant
{
    std::string displayName;
    std::string avatar;
    std::string deviceType = "SOFT";
    bool audioMuted = false;
    bool videoMuted = false;
    int64_t joinAfterMs = 0;
    int64_t leaveAfterMs = -1; // -1: stays
    std::optional<SimFace> face;
    int32_t fecc = 0;               // far-end camera capability of their stream (0x2 pan, 0x4 tilt, 0x10 zoom)
    int64_t applySpeakAfterMs = -1; // raises a hand this long after the call connected; -1: never
    // What the call's statistics report of the streams received from them (kbps). A share of theirs carries sound
    // only with a contentAudioBitrate above 0.
    std::string audioCodec = "OPUS";
    int32_t audioBitrate = 48;
    int32_t videoBitrate = 768;
    int32_t contentAudioBitrate = 0;
    int32_t contentVideoBitrate = 1024;
};

// The network figures the call's statistics report (ms, kbps, per cent).
struct SimNetworkFigures
{
    int32_t rtt = 36;
    int32_t rxBandwidth = 4096;
    int32_t rxJitter = 4;
    int32_t rxLoss = 0;
    int32_t txBandwidth = 2048;
    int32_t txJitter = 3;
    int32_t txLoss = 0;
};

// Another meeting the user's room is already in: a call to the meeting that names it is refused with "CHARGE:670"
// until the client ends that meeting (endConlictMeeting with its id).
struct SimConflict
{
    std::string meetingId;
    std::string number;
    std::string title;
    int32_t queryCode = 0; // what queryMeetingConlictInfo answers (0: the meeting's details)
    int32_t endCode = 0;   // what endConlictMeeting answers (0: ended)
};

// One change of the number of people a host sees waiting in the waiting room, on the simulated clock after the
// call connected.
struct SimWaitingStep
{
    int64_t afterMs = 0;
    int32_t count = 0;
};

// A conference caption the host pushes, `afterMs` after the call connected (onConfCaptionChanged).
struct SimCaption
{
    int64_t afterMs = 0;
    std::string action = "add"; // "cancel" removes the caption
    std::string content;
    std::string location = "bottom"; // "top", "middle", anything else the bottom
    int32_t scroll = 0;
    std::string fontSize = "middle";
    std::string transparency = "50"; // 0 to 100
    std::string backgroundColor = "#000000";
    std::string fontColor = "#FFFFFF";
};

// A recognised caption the service speaks while the local caption language is not 0, `afterMs` after the language
// was switched on (onAICaptionInfoChanged). A partial caption grows under one key; a new key starts a new caption.
struct SimAICaption
{
    int64_t afterMs = 0;
    std::string speaker;
    std::string text;
    std::string translation;
    int32_t sourceLanguage = 1; // 1 Chinese, 2 English; the translation is in the other one
    std::string key;
};

struct SimInterpretationChannel
{
    int32_t languageId = 0;
    std::string nameZh;
    std::string nameEn;
};

// An interpretation message of the service, `afterMs` after the call connected (onTranslatioWSMessageRecieved).
struct SimInterpretation
{
    int64_t afterMs = 0;
    int32_t type = 0; // 2: the host assigned (channel > 0) or closed this endpoint's listening channel
    std::vector<SimInterpretationChannel> channels;
    int32_t assignedLanguageId = 0;
    std::string assignedNameZh;
    std::string assignedNameEn;
    bool originalEnabled = false;
    int32_t sourceLanguageId = 0;
    int32_t targetLanguageId = 0;
    bool leave = false;
    bool isTranslator = false;
};

// Cloud recording stopped by the service, `afterMs` after the call connected: an idle record result with an error.
struct SimRecordIdle
{
    int64_t afterMs = 0;
    int32_t err = 0;
    std::string reason;
};

// One step of the host's control of the local participant, replayed on the simulated clock after the call connects
// (simsdk_hostcontrol.cpp names the actions and the callbacks they become).
struct SimHostAction
{
    int64_t afterMs = 0;
    std::string action;
    std::string value; // "on"/"off" for "muteSpk", the level of "networkLevel", a name for "speakRequest"
};

// An interactive-tool event of the service (sign-in, quiz, vote, evaluation), `afterMs` after the call connected
// (onInteractiveToolInfoResult). Texts are the service's wording by index; an empty meeting id means the call's.
struct SimInteractiveTool
{
    int64_t afterMs = 0;
    int32_t errorCode = 0;
    bool supported = true;
    int32_t eventType = 0; // 0 start, 1 stop, 2 result published, 3 result closed
    int32_t toolKind = 0;
    int32_t toolCode = 0;
    bool hasCountdown = false;
    int32_t remainingSeconds = 0;
    int64_t endUtcTime = -1; // -1: the wall-clock time when the event is sent (plus the countdown for a start)
    std::string url;         // a name without "://" is a page shipped with the simulator ("tools/quiz.html")
    std::string resultUrl;
    std::string questionnaireId;
    std::string meetingId;
    std::string resultType;
    std::map<int32_t, std::string> texts;
};

// A stroke another participant draws over the local participant's share, `afterMs` after that share starts: its
// points in the 0..1000 space, delivered in `pieces` parts of one stroke id (all but the last unfinished).
struct SimAnnotationStroke
{
    int64_t afterMs = 0;
    std::vector<std::pair<int32_t, int32_t>> points;
    std::string color = "#ff6666ff";
    int32_t width = 3;
    int32_t tag = 0;
    int32_t pieces = 1;
};

struct SimMeeting
{
    std::string number;
    std::string password;
    std::string topic;
    std::string hostAccount;
    std::string contentSharer;
    // Further participants sharing at the same time (multi-share), after contentSharer.
    std::vector<std::string> contentSharers;
    // A participant who starts a whiteboard this long after the call connects (-1: nobody does).
    std::string whiteboardSharer;
    int64_t whiteboardAfterMs = -1;
    // Strokes others draw over the local share (sent through onAnnotationReceiveLine).
    std::vector<SimAnnotationStroke> annotationStrokes;
    // Strokes a participant draws on the whiteboard, afterMs after it starts (whoever starts it); 0..1000 space.
    std::vector<SimAnnotationStroke> whiteboardStrokes;
    bool recording = false;
    // The "recordMode" of the recording information (JSON text of the value, "" for none).
    std::string recordMode;
    // Someone else starts cloud recording this long after the call connects (-1: nobody does).
    int64_t othersRecordAfterMs = -1;
    // The caller is held in the waiting room when the call connects (with holdTip as the tip) and let in
    // admitAfterMs later (-1: never).
    bool waitingRoom = false;
    int64_t admitAfterMs = -1;
    std::string holdTip;
    // What the host hears of the waiting room: the counts reported in the conference information.
    std::vector<SimWaitingStep> waiting;
    // The media encryption the call's statistics name ("" for none), and their network figures.
    std::string encryption;
    SimNetworkFigures network;
    // Only the meeting room's owner may invite (the conference property).
    bool onlyOwnerInvite = false;
    // The caller hosts the meeting even without signing in as its host account.
    bool callerIsHost = false;
    std::string watermark; // the watermark text getWatermarkInformation answers for this meeting
    // How others join, reported in the meeting's instant-room information (empty: the built-in values): the client
    // join link, the one-tap telephone number, a further number and what to key in at the voice prompt. The
    // password goes into the same record.
    std::string joinLink;
    std::string dialNumber;
    std::string otherNumber;
    std::string voiceInput;
    // A scheduled meeting's start in milliseconds since 1970 (0: not scheduled) and its schedule id.
    int64_t startTime = 0;
    std::string scheduleId;
    // The same relative to the moment the next meeting is asked for (0: use startTime).
    int64_t startInMs = 0;
    // The service reminds the signed-in user of this scheduled meeting this long after a sign-in
    // (onScheduleMeetingNotification, on the simulated clock); -1: never.
    int64_t remindAfterMs = -1;
    std::vector<SimParticipant> participants;
    // The far end's device type the call-state reports name ("CONFERENCE" for a meeting).
    std::string peerDeviceType = "CONFERENCE";
    int32_t networkLevel = 4; // what the media thread reports during a call (onNetworkIndicatorLevelChanged)
    // The service ends a connected call this long after it connected (-1: never), with this reason.
    int64_t endAfterMs = -1;
    std::string endReason = "STATE:200";
    std::optional<SimConflict> conflict;
    // A live broadcast's page address: once connected the service reports the live running, started by this endpoint.
    std::string live;
    // Answered once connected when given (onAICaptionLanguageSupportResult): true offers captions in English too.
    std::optional<bool> aiCaptionSupport;
    // Chat is on once connected (onIMPermissionChanged with the call's meeting id); the service switches it off
    // this long after the connect (-1: never).
    int64_t chatOffAfterMs = -1;
    std::vector<SimCaption> confCaptions;
    std::vector<SimAICaption> captions;
    // The recognised captions start again this long after they started (-1: they are spoken once).
    int64_t captionLoopMs = -1;
    std::vector<SimInterpretation> interpretation;
    std::vector<SimRecordIdle> recordIdle;
    // The host asks the local user to unmute this long after the call connected (-1: never).
    int64_t hostUnmuteRequestAfterMs = -1;
    std::vector<SimHostAction> hostActions;
    std::vector<SimInteractiveTool> interactiveTools;
    // What submitSignatureInfos answers while a sign-in of this meeting runs ("VOTE_EXPIRED" when none runs).
    std::string signInResult = "SUCCESS";
};

struct SimDevice
{
    std::string id;
    std::string name;
    bool isDefault = false;
};

struct SimDevices
{
    std::vector<SimDevice> microphones;
    std::vector<SimDevice> speakers;
    std::vector<SimDevice> cameras;
    // Channels of the playback format (getAudioPCMFormat): 1 is a mono speaker.
    int speakerChannels = 2;
};

// A failure (or a scripted number) an operation answers with instead of its normal answer.
struct SimError
{
    int32_t code = 0;
    std::string reason;
    int64_t afterMs = -1; // time-based failures: when, after the triggering operation
    int64_t restoreAfterMs = -1; // a dropped connection comes back this long after the drop
};

// The echo service the network test measures against ("netTest"); no address: the test fails (result 1).
struct SimNetTest
{
    std::string address;
    int port = 0;
    int probes = 20;
    int intervalMs = 50;
};

// The newer client version the service offers ("upgrade"); no version: nothing newer (an empty check result).
// upgradeDownload fetches `url` (an HTTP address on this machine only) into "<appDataDir>/app/<fileName>".
struct SimUpgrade
{
    std::string version;
    std::string fileName;
    std::string url;
    std::string sha256;
    std::string releaseNotes;
    int32_t minVersion = 0; // major × 10000 + minor × 100 + patch under which the upgrade is forced
};

// A certification authority offered for other-platform sign-in.
struct SimAuthority
{
    std::string id;
    std::string name;
    std::string loginUrl;
};

// An enterprise that signs in by single sign-on: found by its domain or by an e-mail address with its suffix.
struct SimSsoDomain
{
    std::string domain;
    std::string emailSuffix;
    std::string url;
    bool embedded = true; // the sign-on page in the client's own web window, else the system browser
};

// An incoming call after sign-in: `callerName` invites the user into meeting `number`.
struct SimInvitation
{
    std::string callerName;
    std::string number;
    int64_t afterMs = 0;        // after sign-in, on the simulated clock
    int64_t cancelAfterMs = -1; // after the invitation arrived; -1: the caller waits
    // An invitation to join a meeting at once (onMeetingInvited) rather than a call that rings (onCallInvited).
    bool joinMeeting = false;
};

// The user's call switches the service reports with the device configuration (onDeviceConfigResult): call recovery
// after a drop, and no disturbance in a call and while hosting. The settings' setters change them.
struct SimDeviceConfig
{
    bool callRecovery = false;
    bool noDisturbInCall = false;
    bool noDisturbInHosting = false;
};

// What getAuthSync answers: the service's authorisation mode for the sign-in pages (1 account and password, 2
// verification code) or an error.
struct SimAuthSync
{
    int32_t error = 0;
    int32_t authType = 1;
    std::string authThirdUrl;
};

// A change of the user's schedule announced `afterMs` after a sign-in, on the simulated clock.
struct SimScheduleEvent
{
    int64_t afterMs = 0;
    int32_t event = 0;
    bool live = false;
};

// What the simulated SDK reports for a media file of this name (the last path component); -1: not set.
struct SimMediaFile
{
    int64_t durationMs = -1;
    int32_t type = -1;
    int32_t width = -1;
    int32_t height = -1;
};

// What the service tells a signed-in user on its own, each counted from the sign-in on the simulated clock
// (simsdk_notices.cpp).
struct SimNotice
{
    int64_t afterMs = 0;
    std::string json; // the notice as the service sends it (onReceiveNotificationMsg)
};
struct SimNearExpiry
{
    bool set = false;
    std::string name;
    int32_t count = 0;
    int32_t days = 0;
};
struct SimSessionEvents
{
    std::vector<SimNotice> notices;
    // Answered to the first nearExpireVodNoticeRequest of each sign-in.
    SimNearExpiry nearExpiry;
    // For accounts without a kick-out of their own; -1: never.
    int64_t kickOutAfterMs = -1;
    int32_t kickOutReason = 0;
    int64_t keepAliveTimeoutAfterMs = -1;
    // The full user information fails (onGetUserFullInfo with code 10002000); -1: never.
    int64_t userInfoErrorAfterMs = -1;
    // Further losses of the connection: {afterMs, restoreAfterMs (-1: not restored)}.
    std::vector<std::pair<int64_t, int64_t>> networkLosses;
};

struct SimScenario
{
    std::vector<SimAccount> accounts;
    SimServer server;
    std::vector<SimMeeting> meetings;
    SimDevices devices;
    std::map<std::string, SimError> errors;
    std::vector<SimAuthority> authorities;
    std::vector<SimSsoDomain> ssoDomains;
    std::vector<SimInvitation> invitations;
    SimDeviceConfig deviceConfig;
    SimAuthSync authSync;
    // Numbers a content-only call cannot share to: the service refuses them with onCallError (1008 phone numbers,
    // 1009 special service numbers).
    std::vector<std::string> phoneNumbers;
    std::vector<std::string> serviceNumbers;
    // Changes of the signed-in user's schedule the service announces after a sign-in (onScheduleMeetingChanged).
    std::vector<SimScheduleEvent> scheduleEvents;
    // Media files by file name: duration, type and video size the SDK reports for them.
    std::map<std::string, SimMediaFile> mediaFiles;
    // Module types whose H5 bundle the simulated service ships beside the library ("simsdk-pages/bundles/<type>"),
    // answered when the client's bundle folder has no package of that type; the host console's (4) unless a
    // scenario names its own list.
    std::vector<int> h5Bundles{4};
    SimNetTest netTest;
    SimSessionEvents sessionEvents;
    SimUpgrade upgrade;

    static SimScenario demo();
    // False with `error` set when the text is not a scenario; `out` is left unchanged then.
    static bool fromJson(const std::string &json, SimScenario &out, std::string *error);
    // The "upgrade" section's object.
    static SimUpgrade upgradeFromJson(const QJsonObject &section);

    const SimAccount *findAccount(const std::string &nameOrPhone) const;
    // The enterprise whose domain is `text` or whose e-mail suffix ends the address `text` (case-insensitive).
    const SimSsoDomain *findSsoDomain(const std::string &text) const;
    // The folder of the pages shipped with the simulator ("simsdk-pages" beside the library), as a file URL.
    static std::string pagesUrl();
    // The same pages as the service's web server serves them over loopback HTTP ("http://127.0.0.1:PORT", no
    // slash at the end); empty when the server could not start.
    static std::string siteUrl();
    // The address of the service's API under it, percent-encoded as the value of a query item ("api" of the host
    // console's address, whose page lies in a local bundle).
    static std::string apiQueryValue();
};
