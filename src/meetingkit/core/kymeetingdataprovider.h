#pragma once

#include "invitedcallinfo.h"
#include "kylocalvideoinfo.h"
#include "kymakecallinfo.h"
#include "kymeetingconfig.h"
#include "kymk.h"
#include "kyviewconfig.h"
#include "kywindowstreams.h"
#include "pyxasdkrecords.h"

#include <QDateTime>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <QVector>

#include <functional>
#include <vector>

class KyAwakeEvent;
class QScreen;

// Everything the meeting kit knows about the current meeting, and the decisions that follow from it: which call to
// place, the meeting's display name, how many video pages there are, which local media calls are due, whether a
// pop-up is due, and the resume information of the last meeting in the application store.
//
// A plain member of the meeting controller, which calls the store operations when an SDK event arrives or the
// facade changes something; the windows read it with copy accessors (change a copy, hand it back through the
// controller) and write a few shared records through the pointer accessors. GUI thread only.
//
// Source: kymeetingdataprovider.cpp (state, call and conference records, addresses),
// kymeetingdataprovider_streams.cpp (stream sorting), kymeetingdataprovider_media.cpp (local audio and video).
class KyMeetingDataProvider
{
public:
    // The conference part of the call info.
    struct ParticipantInfo
    {
        PyxaSDK::KyConfInfo confInfo;
        bool anotherChairman = false; // the chairman is set and is not this endpoint
        bool contentPresent = false;
        bool contentRequested = false; // the record's content-request count is positive
        bool inWaitingRoom = false;
        int participantCount = 0;
        QString currentText;
        QString previousText;
        int contentRequestCount = 0; // people asking to share content, and the count of the report before
        int previousContentRequestCount = 0;
        QString cccCallId; // the call URI of a call-centre ("@IVR") stream
        int cellsPerPage = 16;
        int pageCount = 1;
    };

    // The conference-management part of the call info.
    struct SpeakingInfo
    {
        PyxaSDK::KyConfMgmtInfo confMgmtInfo;
        bool muteCommand = false;
        bool muted = false;
        KyMK::KyConfMicMuteFlag speakingState = KyMK::CMF_None;
        KyMK::KyConfMicMuteFlag previousSpeakingState = KyMK::CMF_None;
        QString hostGivenName;
    };

    // The current call, copied whole by callInfo().
    struct CallInfo
    {
        QString connectedCallId;
        bool displayConfNo = false;
        bool largeMeeting = false; // from the client configuration; kept across calls
        bool callModeFlag = false;
        bool serviceNumber = false;
        int callKind = 0;
        QString number;
        QString name;
        QString password;
        QString liveId;
        QString scheduleId;
        int callMode = 0; // a PyxaSDK::KyCallMode value
        QString namesText;
        QString meetingDisplayName;
        QString numberType;
        QString confText;
        QString remoteDisplayName;
        QString fallbackNumber;
        // The instant meeting room's texts: its name first, the number last.
        QStringList roomTexts = QStringList() << QString() << QString() << QString() << QString() << QString()
                                              << QString() << QString();
        int roomValue = 1;
        ParticipantInfo participants;
        SpeakingInfo speaking;
    };

    // Written by the content-sharing windows.
    struct ContentState
    {
        int state = 0; // 2: sharing
        int options = 0;
        bool flag = false;
        bool flag2 = false;
        int secondState = 0; // the sharing windows' own value; 2 asks for the first page when sharing stops
    };

    // Shared with the dual-screen group and the floating share window.
    struct DisplayModeState
    {
        int mode = 4;
        bool flag1 = false;
        bool echoLocalShareWindow = false;
        bool notInWaitingRoom = true;
        bool flag4 = false;
        bool annotation = false;
        QString title;
        QString text2;
        int number = 0;
    };

    struct DualWindowAnnotation
    {
        int value = 0;
        bool flag = false;
        QString text;
    };

    struct WhiteboardState
    {
        int action = 0;
        int value2 = 0;
        int value3 = 0;
    };

    // Sources of videoOperation: which SDK calls a change may make.
    enum VideoSource {
        SourceAll = 0,
        SourceMicrophone = 1, // microphone mute only
        SourceCamera = 2,     // camera and video mute
        SourceAllSync = 3,
        SourceStateOnly = 4, // nothing reaches the SDK
        SourceConnect = 5,   // the camera only
        SourceCameraOnly = 6,
        SourceRename = 7,
    };

    // What the meeting title shows.
    struct MeetingTitleInfo
    {
        QStringList roomTexts; // the instant room's texts; the first is the call's name when the room has none
        int roomValue = 1;
        QString inviteLink;
        bool showInviteLink = true;
        QString number;
    };

    // Maps a window id of the SDK's answer to the type of the window that claims it (4 when none does).
    using WindowTypeLookup = std::function<int(const QString &windowId)>;

    // The wall clock behind the call start, the CPU warning and the resume times. Tests replace it; nullptr
    // restores the system clock. GUI thread.
    using Clock = std::function<QDateTime()>;
    static void setClock(Clock clock);

    KyMeetingDataProvider();
    ~KyMeetingDataProvider();
    KyMeetingDataProvider(const KyMeetingDataProvider &) = delete;
    KyMeetingDataProvider &operator=(const KyMeetingDataProvider &) = delete;

    // ---------------------------------------------------------------------------------------------------------------
    // Read accessors (copies)

    PyxaSDK::KyCallStateInfo callStateInfo() const { return m_callStateInfo; }
    bool connectedCallChanged() const { return m_connectedCallChanged; }
    KyMK::KyMeetingMode meetingMode() const { return m_meetingMode; }
    KyViewConfig viewConfig() const { return m_viewConfig; }
    KyViewConfig previousViewConfig() const { return m_previousViewConfig; }
    KyMeetingConfig meetingConfig() const { return m_meetingConfig; }
    KyMeetingConfig previousMeetingConfig() const { return m_previousMeetingConfig; }
    KyLocalVideoInfo localVideoInfo() const { return m_localVideoInfo; }
    CallInfo callInfo() const { return m_callInfo; }
    ParticipantInfo callParticipantInfo() const { return m_callInfo.participants; }
    // The same record without the copy, for the handlers of every member report (500 entries in a large meeting);
    // valid until the next store operation.
    const ParticipantInfo &callParticipantInfoRef() const { return m_callInfo.participants; }
    SpeakingInfo speakingState() const { return m_callInfo.speaking; }
    InvitedCallInfo invitedCallInfo() const { return m_invitedCallInfo; }
    PyxaSDK::KyMeetingRoomInfoForInstant meetingRoomInfo() const { return m_meetingRoomInfo; }
    PyxaSDK::KyWatermarkInfo watermarkInfo() const { return m_watermarkInfo; }
    KyMK::KyMeetingWindowCloseFrom closeFrom() const { return m_closeFrom; }
    KyMK::CallReason callReason() const { return m_callReason; }
    PyxaSDK::KyConfProperty confProperty() const { return m_confProperty; }
    int lastVideoOperationSource() const { return m_lastVideoOperationSource; }
    int shareContentOptions() const { return m_shareContentOptions; }
    bool isWhiteboardDisabled() const { return m_disableWhiteboard; }
    bool isContentDisabled() const { return m_disableContent; }
    bool isAnnotationDisabled() const { return m_disableAnnotation; }

    // Pointers to the shared records the windows write directly.
    ContentState *contentStateRef() { return &m_contentState; }
    DisplayModeState *displayModeRef() { return &m_displayMode; }
    DualWindowAnnotation *dualWindowAnnotationRef() { return &m_dualWindowAnnotation; }
    WhiteboardState *whiteboardStateRef() { return &m_whiteboardState; }

    // ---------------------------------------------------------------------------------------------------------------
    // Derived accessors

    // The number, else the fallback number, else the name.
    QString meetingNumberText() const;
    // The instant room's texts with the invite link (when set) and its visibility, the number, and the name when
    // the room has no name.
    MeetingTitleInfo meetingTitleInfo() const;
    // The instant room's first two texts are both set.
    bool hasRoomNames() const;
    // The call-centre page for the current call.
    QString callCentreUrl() const;
    // The service's call-centre page as configured, without the items of a call.
    static QUrl callCentreAddress();
    // The host console page: the conference-management address for the room's owner or a host, else the members
    // page.
    QString confMgmtUrl() const;
    // The room is the user's own or the user is host; a co-host counts only with `withCoHost`.
    bool hasHostRights(bool withCoHost) const;
    // Host rights without co-host, more than one participant, and both the connected-call id and the number set.
    bool isHostWithOthers() const;
    bool canShowLocalVideoWindow() const;
    bool hasContentToShow(bool ignoreLocalContent) const;
    bool isTranslucentVideoWindowEnabled() const;
    // The first screen that is not the primary one, or null.
    QScreen *otherScreen() const;
    // A new call: from the launch event when given, else a copy of the current call.
    KyMakeCallInfo newMakeCallInfo(const KyAwakeEvent *event = nullptr) const;

    // ---------------------------------------------------------------------------------------------------------------
    // Store operations (the controller calls them)

    void setMakeCallInfo(const KyMakeCallInfo &info);
    // Places the stored call with the SDK.
    void startCall();
    void setAcceptCallInfo(bool audioMuted, bool videoMuted);
    void setInvitedCallInfo(const InvitedCallInfo &info);
    // Marks the stored invitation as cancelled by the caller.
    void setInvitationCanceled() { m_invitedCallInfo.canceled = true; }
    void setCallStateInfo(const PyxaSDK::KyCallStateInfo &info);
    void setConfInfo(const PyxaSDK::KyConfInfo &info);
    void setConfMgmtInfo(const PyxaSDK::KyConfMgmtInfo &info);
    void setConfProperty(const PyxaSDK::KyConfProperty &property);
    void setClientConfig(const PyxaSDK::KyClientConfigResult &result);
    void setCellsPerPage(int cellsPerPage);
    void setMeetingRoomInfo(const PyxaSDK::KyMeetingRoomInfoForInstant &info);
    void setWatermarkInfo(const PyxaSDK::KyWatermarkInfo &info);
    void setViewConfig(const KyViewConfig &config);
    void setMeetingConfig(const KyMeetingConfig &config);
    void setCallReason(int callIndex, int callMode, const QString &reason);
    void setSpeakingState(KyMK::KyConfMicMuteFlag state);
    void setCloseFrom(KyMK::KyMeetingWindowCloseFrom from);
    void setMeetingMode(KyMK::KyMeetingMode mode);
    void setShareContentOptions(int options);

    // ---------------------------------------------------------------------------------------------------------------
    // Streams (kymeetingdataprovider_streams.cpp)

    // Sorts the SDK's streams into one entry per window type, completing local streams from the local record; the
    // call-centre id and the names text go into the call info.
    void sortVideoStreams(const std::vector<PyxaSDK::KyVideoStreamInfo> &streams, QMap<int, KyWindowStreams> &out,
                          const WindowTypeLookup &windowTypeOf);

    // ---------------------------------------------------------------------------------------------------------------
    // Local audio and video (kymeetingdataprovider_media.cpp)

    // Applies the requested local record; `source` (VideoSource) decides which SDK calls are allowed.
    void videoOperation(const KyLocalVideoInfo &info, int source);
    // One microphone or speaking-request step by the speaking state.
    void audioOperation(bool sync);
    // The waiting room keeps its own camera and microphone choice.
    void saveWaitingRoomMuteFlags();
    void restoreWaitingRoomMuteFlags();
    // True when the energy changed (data code 10 is due).
    bool setMicEnergyReported(int energy);
    // True when the system-muted pop-up is due (data code 9).
    bool needPoppedUpDetectSpeaker(const QVector<PyxaSDK::KySpeakersInfoPut> &speakers);
    // True once per call when the CPU warning is due (data code 22).
    bool needShowCpuWarning(int appCpu, int totalCpu);
    void setShareAudioOptions(int options, bool received);

private:
    void _initLocalVideoInfo();
    void _startCallBookkeeping();
    void _parseCommonText(const QString &commonText);
    void _onConnected(const PyxaSDK::KyCallStateInfo &info);
    void _onDisconnected(const PyxaSDK::KyCallStateInfo &info);
    void _updatePageCount();
    QString _membersUrl() const;

    PyxaSDK::KyConfProperty m_confProperty;
    PyxaSDK::KyCallStateInfo m_callStateInfo;
    bool m_connectedCallChanged = false;
    KyMK::KyMeetingMode m_meetingMode = KyMK::KyMeetingMode_Normal;
    KyViewConfig m_viewConfig;
    KyViewConfig m_previousViewConfig;
    KyMeetingConfig m_meetingConfig;
    KyMeetingConfig m_previousMeetingConfig;
    KyLocalVideoInfo m_localVideoInfo;
    CallInfo m_callInfo;
    InvitedCallInfo m_invitedCallInfo;
    KyMK::KyMeetingWindowCloseFrom m_closeFrom = KyMK::KyMeetingWindowCloseForm_FromNone;
    PyxaSDK::KyWatermarkInfo m_watermarkInfo;
    ContentState m_contentState;
    int m_shareContentOptions = 0;
    bool m_disableWhiteboard = false;
    bool m_disableContent = false;
    bool m_disableAnnotation = false;
    PyxaSDK::KyMeetingRoomInfoForInstant m_meetingRoomInfo;
    bool m_speakerSeenOnce = false;
    bool m_speakerPopped = false;
    qint64 m_micEnergyReports = 0;
    qint64 m_micEnergyLastLogMs = 0;
    KyMK::CallReason m_callReason = KyMK::CR_None;
    int m_callReasonMode = 0;
    DisplayModeState m_displayMode;
    DualWindowAnnotation m_dualWindowAnnotation;
    WhiteboardState m_whiteboardState;
    qint64 m_callStartSecs = 0;
    bool m_cpuWarningArmed = true;
    bool m_firstVideoOperation = false;
    int m_lastVideoOperationSource = 0;
};
