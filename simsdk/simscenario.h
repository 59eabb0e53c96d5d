#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

// What the simulated service knows: its accounts, its configuration answers, its meetings and the local devices, and
// the failures it should produce. Read from JSON (format in README.md); the built-in demo is used when no scenario is
// given.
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
    std::string enterpriseId;
    std::string enterpriseName;
    bool coHost = false;
    std::string ssoCode; // the code a single sign-on or an authority hands back for this account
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
    bool cloudRecordingAllowed = true;
    bool showRecording = true;
    std::map<std::string, bool> switches; // "uiConfig188", "profileGuidance", ... (see README.md)
    std::vector<std::string> shareChannels;
    std::vector<std::string> virtualBackgroundUrls;
    bool virtualBackgroundInitValue = true;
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
};

struct SimMeeting
{
    std::string number;
    std::string password;
    std::string topic;
    std::string hostAccount;
    std::string contentSharer;
    // A participant who starts a whiteboard this long after the call connects (-1: nobody does).
    std::string whiteboardSharer;
    int64_t whiteboardAfterMs = -1;
    bool recording = false;
    bool waitingRoom = false;
    std::string watermark; // the watermark text getWatermarkInformation answers for this meeting
    // A scheduled meeting's start in milliseconds since 1970 (0: not scheduled) and its schedule id.
    int64_t startTime = 0;
    std::string scheduleId;
    std::vector<SimParticipant> participants;
    int32_t networkLevel = 4; // what the media thread reports during a call (onNetworkIndicatorLevelChanged)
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
};

// A failure (or a scripted number) an operation answers with instead of its normal answer.
struct SimError
{
    int32_t code = 0;
    std::string reason;
    int64_t afterMs = -1; // time-based failures: when, after the triggering operation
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

    static SimScenario demo();
    // False with `error` set when the text is not a scenario; `out` is left unchanged then.
    static bool fromJson(const std::string &json, SimScenario &out, std::string *error);

    const SimAccount *findAccount(const std::string &nameOrPhone) const;
    // The enterprise whose domain is `text` or whose e-mail suffix ends the address `text` (case-insensitive).
    const SimSsoDomain *findSsoDomain(const std::string &text) const;
    // The folder of the pages shipped with the simulator ("simsdk-pages" beside the library), as a file URL.
    static std::string pagesUrl();
};
