// Calls, meeting control, content sharing, whiteboard, annotation, recording, interpretation, upgrade and diagnostics.
//
// A call runs like a small meeting service: makeCall answers "connecting", then "connected" to a scenario meeting (or
// "disconnected" with the service's reason), reports the roster, and lets the meeting's participants join and leave
// on the simulated clock. Content sharing, the whiteboard and recording answer with their state callbacks while the
// call lasts; hanging up (or the host ending the meeting) ends all of it. Downloads copy file:// sources into the
// requested folder with progress reports. The call runs the media thread from makeCall to hang-up.

#include "simsdk.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QString>
#include <QTcpSocket>
#include <QTextCodec>
#include <QUrl>

#include <algorithm>
#include <thread>

namespace {
// Answers a query with no pending conflict, an instant-room request without a number and a cloud
// recording asked for outside a call.
constexpr int kNotFound = 404;
constexpr int kNotSignedIn = 401;
constexpr int kNoPackage = 1;
// Both the value after resetLanguageChannel and what getLastLanguageId falls back on.
constexpr int kNoLanguageChannel = -1;

constexpr int32_t kCallConnected = 0;
constexpr int32_t kCallDisconnected = 1;
constexpr int32_t kCallConnecting = 2;
// The service's reasons (keys of the error-code table).
constexpr const char *kNumberNotFound = "SIG:420";
constexpr const char *kWrongMeetingPassword = "SIG:469";
// The SDK's error code of a wrong meeting password, which takes the client to its password page.
constexpr int32_t kWrongPasswordCode = 1005;
// endMeeting passes this reason to endCall, while dropCall passes an empty one; that is the whole
// difference in what the client is told.
constexpr const char *kMeetingEndedByHost = "SIG:599";
constexpr const char *kInOutJoin = "join";
constexpr const char *kInOutLeave = "leave";
// Cloud-recording states as the simulator reports them.
constexpr int32_t kCloudRecordIdle = 0;
constexpr int32_t kCloudRecording = 1;
// Final states of a download, sent in KyDownloadStatusInfo after the progress reports; a cancelled
// download ends with kDownloadCancelled instead.
constexpr int32_t kDownloadFinished = 2;
constexpr int32_t kDownloadFailed = -1;
// The number of blocks a download is cut into at most. The block size is a quarter rounded up, so
// 10 bytes go as 3, 3, 3 and 1, and 5 bytes as 2, 2 and 1.
constexpr int kDownloadProgressSteps = 4;

// The call kind of a scenario meeting: a meeting whose watermark the client asks for.
constexpr int kMeetingCallKind = 1;

// Turns a null pointer into an empty string and takes a copy, so a job that runs later does not
// depend on the caller's buffer.
std::string str(const char *text)
{
    return text ? std::string(text) : std::string();
}

// A call-state report; the topic and meeting id only for the meeting the call reached.
KyCallStateInfo callState(int32_t state, const std::string &number, const SimCallState *reached = nullptr,
                          const std::string &reason = std::string())
{
    KyCallStateInfo info;
    info.callState = state;
    info.number = number;
    info.numberType = "CONFERENCE";
    info.callKind = std::to_string(kMeetingCallKind);
    info.disconnectReason = reason;
    // Refusals and the connecting state pass no reached call and keep "CONFERENCE" and an empty
    // topic; with one, the meeting's peer device type replaces the number type.
    if (reached) {
        info.displayName = reached->meeting.topic;
        info.meetingId = reached->meetingId;
        info.numberType = reached->meeting.peerDeviceType;
    }
    return info;
}

// Rebuilds the whole conference information from the call state and sends it, followed by the
// roster count. Callers change m_call first and then call this. With two others present, the count
// is 3 and there are three entries, the first left at its defaults for the local participant.
void reportRoster(IPyxaSDKCallbacks &cb, const SimCallState &call)
{
    const int32_t people = 1 + static_cast<int32_t>(call.present.size()); // the local participant and the others
    KyConfInfo conf;
    conf.chairman = call.chairman;
    conf.totalPeopleNum = people;
    conf.totalEpCount = people;
    conf.totalDisplayPeopleNum = people;
    conf.holdcount = call.holdcount;
    // One entry per endpoint: the local participant, then the others in joining order.
    conf.entries.resize(static_cast<size_t>(people));
    for (size_t i = 0; i < call.present.size(); ++i)
        conf.entries[i + 1].text0 = call.present[i];
    const std::string &sharer = call.meeting.contentSharer;
    // True while the scenario's named sharer is among those present, so it turns false when that
    // participant leaves. The local user's own sharing has no part in it.
    conf.hasContent =
        !sharer.empty() && std::find(call.present.begin(), call.present.end(), sharer) != call.present.end();
    cb.onConfInfoChanged(conf);
    KyRosterInfo roster;
    roster.totalCount = people;
    cb.onRosterChanged(roster);
}

void reportInOut(IPyxaSDKCallbacks &cb, const std::string &name, const char *action)
{
    KyArray<KyInOutInfo> change(1);
    change[0].displayName = name;
    change[0].action = action;
    cb.onConfInOutNotification(change);
}

// A file name made from a recording's title: characters no file system takes, and path separators, become "_".
QString safeFileName(const std::string &title)
{
    // Characters are replaced before the name is trimmed, so "Q1/Q2: plan" becomes "Q1_Q2_ plan"
    // and a tab at the edge becomes "_" and stays.
    QString name = QString::fromUtf8(title.c_str());
    for (QChar &c : name) {
        if (c.unicode() < 0x20 || QStringLiteral("/\\:*?\"<>|").contains(c))
            c = QLatin1Char('_');
    }
    name = name.trimmed();
    // A title of blanks is empty after trimming, and "." and ".." name folders, so these get a
    // fixed name instead.
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
        name = QStringLiteral("recording");
    return name;
}

// Writes a small stand-in for the recorded file into the folder (created when missing), never over an older one;
// returns its path, or "" when the folder cannot be written.
std::string writeRecordingFile(const std::string &folderUtf8, const std::string &title, const std::string &bizId)
{
    QString folder = QString::fromUtf8(folderUtf8.c_str());
    // Until setRecordingsFilePath has given a folder, recordings go to a folder of their own under
    // the system's temporary one.
    if (folder.isEmpty())
        folder = QDir::temp().filePath(QStringLiteral("pyxasim-recordings"));
    if (!QDir().mkpath(folder))
        return std::string();
    const QString base = safeFileName(title);
    QString path = QDir(folder).filePath(base + QStringLiteral(".mp4"));
    // Tries the plain name first and then counts up until a name is free: "recording.mp4",
    // "recording(1).mp4", "recording(2).mp4".
    for (int n = 1; QFileInfo::exists(path); ++n)
        path = QDir(folder).filePath(QStringLiteral("%1(%2).mp4").arg(base).arg(n));
    QFile file(path);
    // NewOnly makes the open fail if the file has appeared since the check above, so an existing
    // file is not overwritten even then.
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        return std::string();
    file.write("PyxaSim local recording " + QByteArray::fromStdString(bizId) + "\n");
    return QDir::cleanPath(path).toUtf8().toStdString();
}

// Folders reach the SDK in GBK, as the client sends them.
QString fromGbk(const std::string &bytes)
{
    const QByteArray raw = QByteArray::fromStdString(bytes);
    // Qt returns null when it has no GBK codec; the system's local 8-bit encoding is used in that
    // case, here and in toGbk.
    if (QTextCodec *gbk = QTextCodec::codecForName("GBK"))
        return gbk->toUnicode(raw);
    return QString::fromLocal8Bit(raw);
}

// The way back, for paths handed to the client. Comparisons and file access use the QString, so
// the conversion comes last.
std::string toGbk(const QString &text)
{
    if (QTextCodec *gbk = QTextCodec::codecForName("GBK"))
        return gbk->fromUnicode(text).toStdString();
    return text.toLocal8Bit().toStdString();
}
} // namespace

std::string simRecordInfo(const SimCallState &call)
{
    // The object is left open here so the optional recordMode can follow, and the return closes
    // it.
    std::string info = "{\"meetingId\":\"" + call.meetingId + "\",\"number\":\"" + call.meeting.number + "\"";
    // Goes in without quotes, so the scenario's text must itself be a JSON value, such as 2.
    if (!call.meeting.recordMode.empty())
        info += ",\"recordMode\":" + call.meeting.recordMode;
    return info + "}";
}

// ---------------------------------------------------------------------------------------------------------------------
// Calls

void SimSdk::makeCall(const char *number, const char *password, KyCallMode mode, const char *displayName,
                      const char *liveId, const char *scheduleId, bool videoMute, bool audioMute)
{
    // Arguments are recorded first, then copied, and the call itself is placed in the job given to
    // answer. m_call is read and changed inside such jobs and the m_service timers, not directly
    // in the request methods; new code should do the same.
    record("makeCall", {arg("number", number), arg("password", password), arg("mode", mode),
                        arg("displayName", displayName), arg("liveId", liveId), arg("scheduleId", scheduleId),
                        arg("videoMute", videoMute), arg("audioMute", audioMute)});
    if (callbacks())
        m_media.start();
    {
        // The call starts with the microphone as it asks; a later setMicMute changes it like any other.
        std::lock_guard<std::mutex> lock(m_mutex);
        m_micMuted = audioMute;
    }
    const std::string callee = str(number);
    const std::string given = str(password);
    const bool localVideoMuted = videoMute;
    const bool contentOnly = mode == KyCallMode_CONTENT_ONLY;
    const std::string localName = str(displayName);
    answer("makeCall", [this, callee, given, localVideoMuted, contentOnly, localName](IPyxaSDKCallbacks &cb) {
        // Checked before localName is stored and placeCall runs, because a refused target sends
        // its own complete sequence of states.
        if (contentOnly && refuseContentOnly(cb, callee))
            return;
        m_call.localName = localName;
        placeCall(cb, callee, given, false, localVideoMuted);
    });
}

// The screen cannot be shared to a phone or a special service number: the service says which with a call error and
// the call ends without a reason.
bool SimSdk::refuseContentOnly(IPyxaSDKCallbacks &cb, const std::string &callee)
{
    constexpr int kSharePhoneNumber = 1008;
    constexpr int kShareServiceNumber = 1009;
    const SimScenario current = scenario();
    // The phone list is asked first, so a number found in both lists is reported as a phone
    // number.
    const auto listed = [&callee](const std::vector<std::string> &numbers) {
        return std::find(numbers.begin(), numbers.end(), callee) != numbers.end();
    };
    int error = 0;
    if (listed(current.phoneNumbers))
        error = kSharePhoneNumber;
    else if (listed(current.serviceNumbers))
        error = kShareServiceNumber;
    if (error == 0)
        return false;
    // The refused attempt still replaces a running call, as placeCall does, so that call must end
    // before the new connecting state is reported.
    if (m_call.active)
        endCall(cb, std::string());
    // Raised although no call follows, so timers holding an earlier generation cannot take this
    // attempt for their own call.
    ++m_call.generation;
    cb.onCallStateChanged(callState(kCallConnecting, callee));
    cb.onCallError(error);
    cb.onCallStateChanged(callState(kCallDisconnected, callee));
    return true;
}

// Reports connecting, then works through the refusals in a fixed order: scripted result, unknown
// number, wrong password, conflict. Each refusal returns before m_call is filled. After that it
// fills the state, starts the timers, reports the connection and finally sends the reports that
// need a connected call.
void SimSdk::placeCall(IPyxaSDKCallbacks &cb, const std::string &callee, const std::string &given, bool invited,
                       bool localVideoMuted)
{
    // A new call replaces one still running.
    if (m_call.active)
        endCall(cb, std::string());
    // Timers capture this number and compare it before acting. endCall raises it too: a call with
    // generation 5 leaves 6 behind and the next one takes 7, so a timer of the old call matches
    // neither.
    const uint64_t generation = ++m_call.generation;
    cb.onCallStateChanged(callState(kCallConnecting, callee));

    // The snapshot must live to the end of the method, since the meeting iterator and the host
    // pointer lead into it. The timers outlast it and therefore capture copies.
    const SimScenario current = scenario();
    const auto meeting = std::find_if(current.meetings.begin(), current.meetings.end(),
                                      [&](const SimMeeting &m) { return !callee.empty() && m.number == callee; });
    KyCallStateInfo refused = callState(kCallDisconnected, callee);
    if (const std::optional<SimError> scripted = scriptedResult("makeCall")) {
        // An accepted invitation ignores the scripted result, and a scripted code of 0 lets the
        // call go on to the checks below.
        if (!invited && scripted->code != 0) {
            refused.sdkError = scripted->code;
            // Without a scripted reason one is built from the code, in the form of the other
            // reasons: 486 gives "SIG:486".
            refused.disconnectReason =
                scripted->reason.empty() ? "SIG:" + std::to_string(scripted->code) : scripted->reason;
            cb.onCallStateChanged(refused);
            return;
        }
    }
    // Must come before any use of the iterator; an empty number also ends here, because the search
    // refuses to match one.
    if (meeting == current.meetings.end()) {
        refused.disconnectReason = kNumberNotFound;
        cb.onCallStateChanged(refused);
        return;
    }
    // An accepted invitation needs no password: the caller let the user in.
    if (!invited && !meeting->password.empty() && meeting->password != given) {
        refused.sdkError = kWrongPasswordCode;
        refused.disconnectReason = kWrongMeetingPassword;
        refused.invalidPassword = true;
        cb.onCallStateChanged(refused);
        return;
    }

    // A true result means the attempt is over, so it has to be asked while m_call is still
    // unfilled.
    if (refuseForConflict(cb, *meeting, callee))
        return;

    m_call.active = true;
    m_call.meeting = *meeting;
    // The generation makes the id differ between two calls to the same number, for example
    // "sim-100-5" and "sim-100-7".
    m_call.meetingId = "sim-" + meeting->number + "-" + std::to_string(generation);
    const SimAccount *host = current.findAccount(meeting->hostAccount);
    // The conference names its chairman by call URI, as the client compares it with its own.
    if (host)
        m_call.chairman = host->callUri.empty() ? std::to_string(host->userId) + "@SOFT" : host->callUri;
    else
        m_call.chairman = meeting->hostAccount;
    // The fields from here on are set anew for each call, so that a new call starts with an empty
    // room and without the sharing, whiteboard and recordings of the one before.
    m_call.present.clear();
    m_call.contentSharing = false;
    m_call.whiteboard = false;
    // A scenario meeting may be under recording already; the state is taken over here and reported
    // to the client once the call is connected.
    m_call.cloudRecording = meeting->recording;
    m_call.localRecordings.clear();
    m_call.localVideoMuted = localVideoMuted;
    // Only signed-in users get a history entry. It goes to the front, so the list stays newest
    // first, and calls refused above leave no trace in it.
    if (m_session) {
        const int64_t now = QDateTime::currentSecsSinceEpoch();
        m_call.history.insert(m_call.history.begin(), {meeting->number, meeting->topic, now});
    }
    // The scenario's participants come and go on the simulated clock, for as long as this call lasts. Their
    // timers start before the connect is reported, so a test that advances the clock once it sees the call
    // connected always finds them.
    for (const SimParticipant &p : meeting->participants) {
        const std::string name = p.displayName;
        m_service.postAfter(p.joinAfterMs, [this, generation, name] {
            IPyxaSDKCallbacks *later = callbacks();
            // The timer may fire after the callbacks are gone, the call has ended or another call
            // has begun; in each case it must leave m_call alone.
            if (!later || !m_call.active || m_call.generation != generation)
                return;
            // The list changes before the reports, since reportRoster counts from it. The same
            // holds for the erase in the leave timer.
            m_call.present.push_back(name);
            reportInOut(*later, name, kInOutJoin);
            reportRoster(*later, m_call);
            onPresenceChanged(*later);
        });
        // A negative time means the participant stays until the call ends.
        if (p.leaveAfterMs < 0)
            continue;
        // Counted from the connection, not from the joining: joining at 1000 and leaving at 3000
        // means 2000 ms in the meeting.
        m_service.postAfter(p.leaveAfterMs, [this, generation, name] {
            IPyxaSDKCallbacks *later = callbacks();
            if (!later || !m_call.active || m_call.generation != generation)
                return;
            auto it = std::find(m_call.present.begin(), m_call.present.end(), name);
            // A name not present at this moment gives no report. Only the first match is erased,
            // so of two participants with the same name one remains.
            if (it == m_call.present.end())
                return;
            m_call.present.erase(it);
            reportInOut(*later, name, kInOutLeave);
            reportRoster(*later, m_call);
            onPresenceChanged(*later);
        });
    }
    // Built after m_call is filled, because the topic, the meeting id and the device type are read
    // from it.
    KyCallStateInfo connected = callState(kCallConnected, callee, &m_call);
    m_call.onHold = meeting->waitingRoom;
    m_call.holdcount = 0;
    // A held caller is still reported as connected, with the hold flag and tip added;
    // scheduleWaitingRoom sends the state without the hold later.
    if (m_call.onHold) {
        connected.hasOnHoldState = 1;
        connected.isOnHold = true;
        connected.onHoldTip = meeting->holdTip;
    }
    // Needs m_call.onHold and the finished connected state, as it derives the admitted state from
    // that. It comes before the connected report for the same reason as the participants' timers.
    scheduleWaitingRoom(generation, connected);
    scheduleRemoteWhiteboard(generation);
    cb.onCallStateChanged(connected);
    scheduleServiceEnd(*meeting, generation);
    // A meeting that makes its caller host (the host side of the waiting room, reachable without signing in).
    if (meeting->callerIsHost)
        cb.onHostAuthorityChanged(true);
    reportConnected(cb, current);
    scheduleHostActions(generation, *meeting);
    scheduleInteractiveTools(generation, *meeting);
    reportRoster(cb, m_call);
    cb.onDeviceConfigResult(deviceConfigAnswer(current));
    // A recording that was running before the caller came in is announced here, since no
    // startCloudRecord of this client will do it.
    if (m_call.cloudRecording)
        cb.onRecordResult(static_cast<KyCloudRecordState>(kCloudRecording), 0, simRecordInfo(m_call).c_str(), "");
    onPresenceChanged(cb);
    reportMeetingExtras(cb, m_call.meeting, generation);
}

// The waiting room of the call just connected: the held caller is let in admitAfterMs later with a new connected
// state, and the host hears each waiting count in the conference information.
void SimSdk::scheduleWaitingRoom(uint64_t generation, const KyCallStateInfo &connected)
{
    const SimMeeting &meeting = m_call.meeting;
    // A negative admission time leaves the caller on hold for the whole call.
    if (meeting.waitingRoom && meeting.admitAfterMs >= 0) {
        // A copy of the connected state with the hold removed. hasOnHoldState stays 1, so the
        // client can tell an admission from a call that had no waiting room.
        KyCallStateInfo admitted = connected;
        admitted.isOnHold = false;
        admitted.hasOnHoldState = 1;
        admitted.onHoldTip = std::string();
        m_service.postAfter(meeting.admitAfterMs, [this, generation, admitted] {
            IPyxaSDKCallbacks *later = callbacks();
            // Besides the usual checks the caller must still be on hold, so the admission is
            // reported no more than once.
            if (!later || !m_call.active || m_call.generation != generation || !m_call.onHold)
                return;
            m_call.onHold = false;
            later->onCallStateChanged(admitted);
            reportRoster(*later, m_call);
            onPresenceChanged(*later);
        });
    }
    // These steps run whether or not the caller was held, as they show the host's view of the
    // waiting room.
    for (const SimWaitingStep &step : meeting.waiting) {
        const int32_t count = step.count;
        m_service.postAfter(step.afterMs, [this, generation, count] {
            IPyxaSDKCallbacks *later = callbacks();
            if (!later || !m_call.active || m_call.generation != generation)
                return;
            // The step's count replaces the old one, it is not added: steps of 2, 3 and 0 show
            // exactly these numbers.
            m_call.holdcount = count;
            reportRoster(*later, m_call);
        });
    }
}

// Ends the call in three stages: it reports the end of sharing and whiteboard, clears the state,
// and reports the disconnection last. Callers check m_call.active first, because the disconnection
// is reported unconditionally. A client that reacts to that last callback already finds the call
// inactive.
void SimSdk::endCall(IPyxaSDKCallbacks &cb, const std::string &reason)
{
    m_contentCapture.stop();
    if (m_call.contentSharing)
        cb.onContentStateChanged(KyContentState_STOPPED);
    if (m_call.whiteboard)
        cb.onWhiteboardStop();
    // Must be built before the state is cleared, while the call still has its meeting and its id.
    const KyCallStateInfo ended = callState(kCallDisconnected, m_call.meeting.number, &m_call, reason);
    m_call.active = false;
    // Face work belongs to the call: the next call starts without it.
    m_faceDetecting = false;
    m_nameplateWork = false;
    m_call.onHold = false;
    m_call.holdcount = 0;
    // Outdates the call's timers: participants, waiting room and whatever else compares its
    // generation.
    ++m_call.generation;
    m_call.present.clear();
    clearSharedMarks();
    m_call.contentSharing = false;
    m_call.whiteboard = false;
    m_call.cloudRecording = false;
    m_call.localRecordings.clear();
    // Comes after the clearing, so that the state published is the one without a call.
    publishMediaView();
    cb.onCallStateChanged(ended);
}

void SimSdk::dropCall()
{
    record("dropCall");
    // The media thread stops at once, before the job that ends the call, and regardless of whether
    // a call is active; the next makeCall or acceptCall starts it again.
    m_media.stop();
    answer("dropCall", [this](IPyxaSDKCallbacks &cb) {
        if (m_call.active)
            endCall(cb, std::string());
    });
}

void SimSdk::endMeeting(const char *confMgmtUrl, const char *number)
{
    record("endMeeting", {arg("confMgmtUrl", confMgmtUrl), arg("number", number)});
    m_media.stop();
    // The number and address are recorded but not looked at: the job ends the call that is active,
    // or does nothing without one.
    answer("endMeeting", [this](IPyxaSDKCallbacks &cb) {
        if (m_call.active)
            endCall(cb, kMeetingEndedByHost);
    });
}

void SimSdk::acceptCall(bool videoMute, bool audioMute)
{
    record("acceptCall", {arg("videoMute", videoMute), arg("audioMute", audioMute)});
    // As in makeCall, the media thread is started only when there are callbacks to report to, and
    // before the job that takes the invitation.
    if (callbacks())
        m_media.start();
    answer("acceptCall", [this, videoMute](IPyxaSDKCallbacks &cb) { acceptInvitation(cb, videoMute); });
}

void SimSdk::rejectCall()
{
    record("rejectCall");
    // The caller hears the refusal; the client is told nothing.
    answer("rejectCall", [this](IPyxaSDKCallbacks &) { m_call.invitation.reset(); });
}

void SimSdk::queryParticipantInfo(const char *number)
{
    record("queryParticipantInfo", {arg("number", number)});
    const std::string callUri = str(number);
    // The answer echoes the number as the call address and describes a software endpoint; no
    // scenario lookup takes place, so unknown numbers get the same answer.
    answer("queryParticipantInfo", [callUri](IPyxaSDKCallbacks &cb) {
        KyCallableInfo info;
        info.deviceType = "SOFT";
        info.callUri = callUri;
        cb.onGetParticipantInfoResult(info);
    });
}

void SimSdk::queryMeetingConlictInfo()
{
    record("queryMeetingConlictInfo");
    answer("queryMeetingConlictInfo", [this](IPyxaSDKCallbacks &cb) {
        KyMeetingConlictInfo info;
        // The not-found code stands unless a conflict is pending, in which case the conflict's own
        // query code replaces it along with the meeting's data.
        info.code = kNotFound;
        if (m_call.pendingConflict) {
            const SimConflict &other = *m_call.pendingConflict;
            info.code = other.queryCode;
            info.meetingId = other.meetingId;
            info.meetingNumber = other.number;
            info.title = other.title;
        }
        cb.onGetMeetingConlictInfoResult(info);
    });
}

void SimSdk::endConlictMeeting(const char *meetingId)
{
    record("endConlictMeeting", {arg("meetingId", meetingId)});
    const std::string id = str(meetingId);
    answer("endConlictMeeting", [this, id](IPyxaSDKCallbacks &cb) {
        KyBaseResult result;
        // endConflict does the work and its return value is passed on as the result code, so the
        // client gets an answer for any id.
        result.code = endConflict(id);
        cb.onEndMeetingConflictResult(result);
    });
}

void SimSdk::changeCallMode(int callIndex, KyCallMode mode, bool micMuted, bool flag)
{
    record("changeCallMode",
           {arg("callIndex", callIndex), arg("mode", mode), arg("micMuted", micMuted), arg("flag", flag)});
    // An empty job: this request defines no callback of its own. The speaking requests below and
    // replyMeetingControlMuteAction do the same.
    answer("changeCallMode", {});
}

// changeLayout and the layout answers are in simsdk_layout.cpp.

void SimSdk::endGroup(const char *callId, const char *number)
{
    record("endGroup", {arg("callId", callId), arg("number", number)});
    answer("endGroup", [](IPyxaSDKCallbacks &cb) { cb.onEndDynamicGroupResult(KyBaseResult()); });
}

void SimSdk::dialDtmf(int callIndex, const char *remoteUri, const char *digits)
{
    // Recorded without an answer, like the other requests here that consist of a record call
    // alone; a test can check the recorded arguments.
    record("dialDtmf", {arg("callIndex", callIndex), arg("remoteUri", remoteUri), arg("digits", digits)});
}

void SimSdk::farEndHardwareControlForUri(const char *callUri, KyFECCCommand command, int value)
{
    record("farEndHardwareControlForUri", {arg("callUri", callUri), arg("command", command), arg("value", value)});
}

// ---------------------------------------------------------------------------------------------------------------------
// Meeting control

void SimSdk::sendSpeakingRequest(bool request)
{
    record("sendSpeakingRequest", {arg("request", request)});
    answer("sendSpeakingRequest", {});
}

void SimSdk::sendSpeakingEnd()
{
    record("sendSpeakingEnd");
    answer("sendSpeakingEnd", {});
}

void SimSdk::applySpeaking(const KyApplySpeaking &request)
{
    record("applySpeaking", {arg("request", request)});
    answer("applySpeaking", {});
}

void SimSdk::submitSignatureInfos(const char *url, const char *questionnaireId)
{
    record("submitSignatureInfos", {arg("url", url), arg("questionnaireId", questionnaireId)});
    // The content of the answer comes from signInAnswer when the job runs; the address and the
    // questionnaire id are recorded only.
    answer("submitSignatureInfos", [this](IPyxaSDKCallbacks &cb) { cb.onSignInResult(signInAnswer()); });
}

void SimSdk::getMeetingRoomInfoForInstant(const char *number, const char *meetingId, const char *scheduleId, bool flag)
{
    record("getMeetingRoomInfoForInstant", {gbkArg("number", number), gbkArg("meetingId", meetingId),
                                            gbkArg("scheduleId", scheduleId), arg("flag", flag)});
    const std::string room = str(number);
    const std::string roomName = instantRoomName(room);
    // Stays empty for a room that is no scenario meeting, and then none of the replacements below
    // applies.
    SimMeeting given;
    {
        const SimScenario current = scenario();
        // The loop runs to its end, so with two meetings of the same number the later one counts,
        // whereas placeCall takes the first.
        for (const SimMeeting &m : current.meetings) {
            if (m.number == room)
                given = m;
        }
    }
    answer("getMeetingRoomInfoForInstant", [this, room, roomName, given](IPyxaSDKCallbacks &cb) {
        KyMeetingRoomInfoForInstant info;
        // Without a room number only the code is filled in; the links and numbers keep their
        // defaults.
        if (room.empty()) {
            info.code = kNotFound;
        } else {
            std::string server;
            {
                // The address is copied under the lock and the strings are built after it is
                // released.
                std::lock_guard<std::mutex> lock(m_mutex);
                server = m_serverAddress;
            }
            // The instant-meeting record of a room: a second link, the telephone dial-in and a join link whose
            // "mt" item carries a one-time token, as the service gives them.
            info.link12 = "https://" + server + "/instant/" + room;
            // Built-in dial-in values so that every room has some. Room 100 gets "100#" as its
            // voice input.
            info.phoneDialNumber = "+86 10 5555 0100";
            info.voicePromptInput = room + "#";
            info.joinLink = "https://" + server + "/j/" + room + "?mt=sim" + room;
            info.dialInText = "010-5555-0100 " + room + "#";
            // The name travels Base64-encoded, as the password does below; an empty name or
            // password encodes to an empty text.
            info.roomName = QByteArray::fromStdString(roomName).toBase64().toStdString();
            // A scenario meeting's own values replace the built-in ones; its password travels Base64-encoded.
            if (!given.joinLink.empty())
                info.joinLink = given.joinLink;
            if (!given.dialNumber.empty())
                info.phoneDialNumber = given.dialNumber;
            if (!given.voiceInput.empty())
                info.voicePromptInput = given.voiceInput;
            if (!given.otherNumber.empty())
                info.dialInText = given.otherNumber;
            info.text76 = QByteArray::fromStdString(given.password).toBase64().toStdString();
        }
        cb.onMeetingRoomInfoForInstant(info);
    });
}

void SimSdk::getSensitiveWords()
{
    record("getSensitiveWords");
    answer("getSensitiveWords", [](IPyxaSDKCallbacks &cb) { cb.onGetSensitiveWordsResult(KySensitiveWordsInfo()); });
}

void SimSdk::getWatermarkInformation(const char *number)
{
    record("getWatermarkInformation", {arg("number", number)});
    const std::string asked = str(number);
    answer("getWatermarkInformation", [this, asked](IPyxaSDKCallbacks &cb) {
        KyWatermarkInfo info;
        const SimScenario current = scenario();
        const auto meeting = std::find_if(current.meetings.begin(), current.meetings.end(),
                                          [&](const SimMeeting &m) { return !asked.empty() && m.number == asked; });
        // An unknown or empty number still gets an answer, with the default information and no
        // watermark from a scenario.
        if (meeting != current.meetings.end())
            info.watermarkText = meeting->watermark;
        cb.onGetWatermarkResult(info);
    });
}

void SimSdk::setUserNameInMeeting(const char *callId, const char *number, const char *callUri, const char *newName,
                                  const char *confText)
{
    record("setUserNameInMeeting", {arg("callId", callId), arg("number", number), arg("callUri", callUri),
                                    arg("newName", newName), arg("confText", confText)});
    answer("setUserNameInMeeting", [this](IPyxaSDKCallbacks &cb) {
        // A scripted result is the service refusing the name.
        KyBaseResult result;
        // Without a scripted result the default KyBaseResult is sent. The new name itself is
        // recorded and not kept anywhere here.
        if (const std::optional<SimError> scripted = scriptedResult("setUserNameInMeeting"))
            result.code = scripted->code;
        cb.onSetUserNameInMeetingResult(result);
    });
}

void SimSdk::getHostMeetingUrl(const char *number)
{
    record("getHostMeetingUrl", {arg("number", number)});
    const std::string meeting = str(number);
    answer("getHostMeetingUrl", [this, meeting](IPyxaSDKCallbacks &cb) {
        // The service hosts only meetings it knows: the account's own room and the scenario's meetings.
        bool known = m_session && !meeting.empty() && meeting == m_session->roomNumber;
        if (m_session && !meeting.empty() && !known) {
            const SimScenario current = scenario();
            for (const SimMeeting &m : current.meetings)
                known = known || m.number == meeting;
        }
        if (!known) {
            cb.onHostMeetingUrlResult("", "");
            return;
        }
        // The service's console address; the client opens it from the console's H5 bundle (type 4).
        const SimScenario current = scenario();
        // The first configured server names the host; a placeholder stands in when the scenario
        // configures none.
        const std::string host =
            current.server.serverConfig.empty() ? std::string("sim.kyselqa.invalid") : current.server.serverConfig[0];
        const std::string url = "https://" + host + "/h5/mms/console?conferenceNo=" + meeting;
        cb.onHostMeetingUrlResult(url.c_str(), m_session->displayName.c_str());
    });
}

void SimSdk::meetingControlMuteRequest(const char *meetingId, const char *confUri, const char *uri,
                                       const char *encryption)
{
    record("meetingControlMuteRequest",
           {arg("meetingId", meetingId), arg("confUri", confUri), arg("uri", uri), arg("encryption", encryption)});
    answer("meetingControlMuteRequest", [](IPyxaSDKCallbacks &cb) { cb.onMeetingControlMuteResult(KyBaseResult()); });
}

void SimSdk::getMeetingControlConfig(const char *number, const char *scheduleId)
{
    record("getMeetingControlConfig", {arg("number", number), arg("scheduleId", scheduleId)});
    answer("getMeetingControlConfig", [this](IPyxaSDKCallbacks &cb) {
        KyMeetingControlConfigInfo info;
        // The one case told apart here is a missing session; a signed-in user gets the default
        // configuration for any number.
        if (!m_session)
            info.code = kNotSignedIn;
        cb.onGetMeetingControlConfigResult(info);
    });
}

void SimSdk::updateEnableUnmuteQuerySettings(bool enable)
{
    record("updateEnableUnmuteQuerySettings", {arg("enable", enable)});
}

void SimSdk::replyMeetingControlMuteAction(bool accept, const char *text)
{
    record("replyMeetingControlMuteAction", {arg("accept", accept), arg("text", text)});
    answer("replyMeetingControlMuteAction", {});
}

// ---------------------------------------------------------------------------------------------------------------------
// Content sharing, whiteboard and annotation

void SimSdk::startContentSharing(KyDualStreamMode mode, bool flag1, bool flag2)
{
    record("startContentSharing", {arg("mode", mode), arg("flag1", flag1), arg("flag2", flag2)});
    answer("startContentSharing", [this](IPyxaSDKCallbacks &cb) {
        // A scripted code is the content state the service answers with instead (5: the share limit is reached).
        const std::optional<SimError> scripted = scriptedResult("startContentSharing");
        // A scripted STARTED is treated like no script at all. With any other code, or without a
        // call, sharing is switched off and the client hears the scripted state, or STOPPED when
        // there is none.
        if (!m_call.active || (scripted && scripted->code != KyContentState_STARTED)) {
            m_call.contentSharing = false;
            publishStatisticsView();
            cb.onContentStateChanged(scripted ? static_cast<KyContentState>(scripted->code) : KyContentState_STOPPED);
            return;
        }
        m_call.contentSharing = true;
        // Published before the callback, so a client that reads the statistics on hearing the new
        // state finds the sharing in them.
        publishStatisticsView();
        // Timed from the start before the client hears of it, so a test stepping the clock on the answer finds them.
        scheduleAnnotationStrokes(m_call.generation);
        cb.onContentStateChanged(KyContentState_STARTED);
    });
}

void SimSdk::stopContentSharing()
{
    record("stopContentSharing");
    // The end of sharing ends the capture too.
    m_contentCapture.stop();
    // Runs at once and posts its own stop event, while the content state follows from the job
    // below.
    stopMediaPlayback();
    answer("stopContentSharing", [this](IPyxaSDKCallbacks &cb) {
        // Stopping without a share is silent, so a second stop brings no second STOPPED. endCall
        // clears the same flag after its own report.
        if (!m_call.contentSharing)
            return;
        m_call.contentSharing = false;
        publishStatisticsView();
        cb.onContentStateChanged(KyContentState_STOPPED);
    });
}

void SimSdk::startContentCapture(KyContentCaptureType type, const KyContentInfo &info, bool flag)
{
    record("startContentCapture", {arg("type", type), arg("info", info), arg("flag", flag)});
    // The capture gets its own copy of the description, so the caller's KyContentInfo need not
    // outlive this call.
    SimContentCapture::Source source;
    source.type = type;
    source.name = info.name ? info.name : "";
    // The handle goes through an integer of pointer size first, because C++ does not allow a
    // direct cast from a pointer to a smaller integer.
    source.window = uint32_t(reinterpret_cast<uintptr_t>(info.window));
    source.x = info.x;
    source.y = info.y;
    source.width = info.width;
    source.height = info.height;
    // An earlier media file ends before the new capture starts, so its stop event is posted ahead
    // of the new file's duration and playing events. After this no play is active unless a media
    // file starts one below.
    stopMediaPlayback();
    if (type == KyContentCaptureType_MEDIA_FILE) {
        // A video file shows a test picture of its size; an audio file shows nothing.
        const KyMediaFileInfo media = mediaFileInfo(QFile::decodeName(source.name.c_str()));
        // The caller's size is replaced for media files, with the size from the scenario or the
        // file name for video and with 0 for audio.
        source.width = media.type == KyMediaFileType_AUDIO_VIDEO ? media.width : 0;
        source.height = media.type == KyMediaFileType_AUDIO_VIDEO ? media.height : 0;
    }
    m_contentCapture.start(source);
    // Follows the start of the capture, because startMediaPlayback sets the caption of the capture
    // that is running.
    if (type == KyContentCaptureType_MEDIA_FILE)
        startMediaPlayback(source.name);
    answer("startContentCapture", {});
}

void SimSdk::pauseContentCapture()
{
    record("pauseContentCapture");
    m_contentCapture.pause();
    // Has no effect unless a media file is playing, so screen and window captures pass through
    // here without a media event.
    pauseMediaPlayback();
}

void SimSdk::resumeContentCapture()
{
    record("resumeContentCapture");
    // Picture and clock resume together: the capture first, then the playback with its anchor
    // moved to now.
    m_contentCapture.resume();
    resumeMediaPlayback();
}

void SimSdk::stopContentCapture()
{
    record("stopContentCapture");
    m_contentCapture.stop();
    stopMediaPlayback();
}

void SimSdk::setNotIgnoreCaptureWnd(void *window)
{
    record("setNotIgnoreCaptureWnd", {arg("window", window)});
}

void SimSdk::setNotExcludeWnd(void *window)
{
    record("setNotExcludeWnd", {arg("window", window)});
}

const KyArray<KyString> &SimSdk::getTopLevelAppList()
{
    record("getTopLevelAppList");
    // A reference to the member, not a copy, so the caller sees later changes of the list and must
    // not keep it beyond this object's life.
    return m_topLevelApps;
}

bool SimSdk::getAppWindowVisibleArea(void *window, int &x, int &y, int &w, int &h)
{
    record("getAppWindowVisibleArea", {arg("window", window)});
    const SimAppWindow shared = appWindowState();
    // The four outputs are written before the check, so they are set even when the method returns
    // false.
    x = shared.x;
    y = shared.y;
    w = shared.width;
    h = shared.height;
    // A closed window or an empty area has nothing to show: the method returns false and sends no
    // callback.
    if (shared.isClosed || w <= 0 || h <= 0)
        return false;
    // The captures copy the numbers behind the reference parameters, so the job does not touch the
    // caller's variables when it runs.
    post([x, y, w, h](IPyxaSDKCallbacks &cb) { cb.onAppWindowVisibleArea(x, y, w, h); });
    return true;
}

bool SimSdk::getMonitorThumbnail(const char *monitorName, KyVideoFrame &thumbnail)
{
    record("getMonitorThumbnail", {arg("monitorName", monitorName)});
    (void)thumbnail;
    // Thumbnails are not simulated. The frame is left as the caller passed it, so the return value
    // has to be checked.
    return false;
}

void SimSdk::updateContentCaptureRegion(const char *monitorName, int top, int bottom, int left, int right)
{
    record("updateContentCaptureRegion", {arg("monitorName", monitorName), arg("top", top), arg("bottom", bottom),
                                          arg("left", left), arg("right", right)});
    // The capture takes a name rather than a pointer, so a null name becomes an empty one here.
    m_contentCapture.updateRegion(monitorName ? monitorName : "", top, bottom, left, right);
}

KyMediaFileInfo SimSdk::getMediaFileType(const char16_t *path)
{
    record("getMediaFileType", {arg("path", path)});
    // A null path gives the default information; otherwise the text must end with a zero unit,
    // since no length is passed.
    return path ? mediaFileInfo(QString::fromUtf16(path)) : KyMediaFileInfo();
}

void SimSdk::seekContentCapture(int64_t positionMs)
{
    record("seekContentCapture", {arg("positionMs", static_cast<long long>(positionMs))});
    // The new position is reported by seekMediaPlayback itself, so no answer is given here;
    // without an active media file the request changes nothing.
    seekMediaPlayback(positionMs);
}

void SimSdk::adjustContentVolume(float volume)
{
    record("adjustContentVolume", {arg("volume", volume)});
}

void SimSdk::setEnableMutilContent(bool enable)
{
    record("setEnableMutilContent", {arg("enable", enable)});
}

void SimSdk::needSpeakerChanged(bool enable)
{
    record("needSpeakerChanged", {arg("enable", enable)});
}

void SimSdk::setEnableDualScreenMode(bool enable)
{
    record("setEnableDualScreenMode", {arg("enable", enable)});
}

void SimSdk::putContentData(const uint8_t *buffer, int length, int width, int height, int format)
{
    record("putContentData",
           {bytesArg("buffer", buffer, length), arg("width", width), arg("height", height), arg("format", format)});
}

void SimSdk::startWhiteboard()
{
    record("startWhiteboard");
    answer("startWhiteboard", [this](IPyxaSDKCallbacks &cb) {
        // Outside a call the request stays without a callback, and the whiteboard methods below
        // then return early because the flag was never set.
        if (!m_call.active)
            return;
        m_call.whiteboard = true;
        KyWhiteBoardInfo info;
        // Without a session the whiteboard starts all the same, with the sharer's name and address
        // left empty.
        if (m_session) {
            info.displayName = m_session->displayName;
            info.sharerId = accountInfo(*m_session).callUri;
        }
        whiteboardStarted();
        cb.onWhiteboardStart(info);
    });
}

void SimSdk::stopWhiteboard()
{
    record("stopWhiteboard");
    answer("stopWhiteboard", [this](IPyxaSDKCallbacks &cb) {
        if (!m_call.whiteboard)
            return;
        m_call.whiteboard = false;
        // The strokes go with the board, so a fetch-all on a board started later does not replay
        // them.
        m_call.whiteboardLines.clear();
        cb.onWhiteboardStop();
    });
}

void SimSdk::cleanWhiteboard()
{
    record("cleanWhiteboard");
    answer("cleanWhiteboard", [this](IPyxaSDKCallbacks &cb) {
        if (!m_call.whiteboard)
            return;
        // Cleaning drops the kept strokes but leaves the board open, unlike stopWhiteboard.
        m_call.whiteboardLines.clear();
        cb.onWhiteboardClean();
    });
}

// A stroke is kept for the fetch-all line, which replays every kept stroke to the asker.
void SimSdk::sendWhiteboardLine(const KyLine &line)
{
    record("sendWhiteboardLine", {arg("line", line)});
    // A deep copy: the texts and the point array behind the KyLine are the caller's and are not
    // relied on once this method has returned.
    SimCallState::WhiteboardLine kept;
    kept.strokeId = line.strokeId ? line.strokeId : "";
    kept.color = line.color ? line.color : "";
    kept.width = line.width;
    kept.finished = line.finished;
    // A null array or a count of 0 gives a stroke without points instead of a read through the
    // pointer.
    for (int32_t i = 0; line.points && i < line.pointCount; ++i)
        kept.points.emplace_back(line.points[i].x, line.points[i].y);
    const bool fetchAll = line.fetchAll;
    answer("sendWhiteboardLine", [this, kept, fetchAll](IPyxaSDKCallbacks &cb) {
        if (!m_call.whiteboard)
            return;
        // An ordinary stroke is stored and not sent back. The fetch-all line is a request and is
        // not stored itself, so it does not turn up in a later replay.
        if (!fetchAll) {
            m_call.whiteboardLines.push_back(kept);
            return;
        }
        // The replay runs over a copy, so the list may change during a callback without
        // invalidating the loop.
        const std::vector<SimCallState::WhiteboardLine> lines = m_call.whiteboardLines;
        for (const SimCallState::WhiteboardLine &each : lines)
            deliverWhiteboardLine(cb, each);
    });
}

void SimSdk::startAnnotation()
{
    record("startAnnotation");
    answer("startAnnotation", [this](IPyxaSDKCallbacks &cb) {
        // Annotation keeps no flag of its own: start and stop are confirmed whenever a call is
        // active, even twice in a row.
        if (m_call.active)
            cb.onAnnotationStart();
    });
}

void SimSdk::stopAnnotation()
{
    record("stopAnnotation");
    answer("stopAnnotation", [this](IPyxaSDKCallbacks &cb) {
        if (m_call.active)
            cb.onAnnotationStop();
    });
}

void SimSdk::cleanAnnotation()
{
    record("cleanAnnotation");
    answer("cleanAnnotation", [this](IPyxaSDKCallbacks &cb) {
        if (!m_call.active)
            return;
        // The marks go before the callback, so a client that looks at the shared picture when told
        // finds it clean.
        clearSharedMarks();
        cb.onAnnotationClean();
    });
}

void SimSdk::sendAnnotationLine(const KyLine &line)
{
    record("sendAnnotationLine", {arg("line", line)});
    // The service confirms each stroke by its id; the sharer's screen shows it from then on.
    const std::string strokeId = str(line.strokeId);
    const std::string target = str(line.targetUri);
    const std::string colour = str(line.color);
    const int32_t width = line.width;
    std::vector<KyLinePoint> points;
    // Copies the points for the job; a null array or a count of 0 or less leaves the list empty.
    if (line.points && line.pointCount > 0)
        points.assign(line.points, line.points + line.pointCount);
    answer("sendAnnotationLine", [this, strokeId, target, colour, width, points](IPyxaSDKCallbacks &cb) {
        if (!m_call.active)
            return;
        // The stroke is drawn before it is confirmed, which is what makes the confirmation mean
        // that the sharer's screen shows it.
        markSharedContent(target, colour, width, points);
        cb.onAnnotationLineRecvFeedback(strokeId.c_str());
    });
}

void SimSdk::notifyAnnotationState(bool active)
{
    record("notifyAnnotationState", {arg("active", active)});
}

// ---------------------------------------------------------------------------------------------------------------------
// Recording

void SimSdk::startCloudRecord(bool flag)
{
    record("startCloudRecord", {arg("flag", flag)});
    answer("startCloudRecord", [this](IPyxaSDKCallbacks &cb) {
        const std::optional<SimError> scripted = scriptedResult("startCloudRecord");
        // A refusal leaves cloudRecording as it was, so a recording already running goes on.
        // Without a call or a script, the client gets 404 and "not in a meeting".
        if (!m_call.active || (scripted && scripted->code != 0)) {
            KyBaseResult error;
            error.code = scripted ? scripted->code : kNotFound;
            error.message = scripted ? scripted->reason : std::string("not in a meeting");
            cb.onRecordErrorResult(error);
            return;
        }
        m_call.cloudRecording = true;
        cb.onRecordResult(static_cast<KyCloudRecordState>(kCloudRecording), 0, simRecordInfo(m_call).c_str(), "");
    });
}

void SimSdk::stopCloudRecord()
{
    record("stopCloudRecord");
    answer("stopCloudRecord", [this](IPyxaSDKCallbacks &cb) {
        // Covers a stop outside a call as well, because endCall clears the flag.
        if (!m_call.cloudRecording)
            return;
        m_call.cloudRecording = false;
        cb.onRecordResult(static_cast<KyCloudRecordState>(kCloudRecordIdle), 0, simRecordInfo(m_call).c_str(), "");
    });
}

void SimSdk::startLocalRecord(const char *id, KyLocalRecordType type, KyLocalRecordMode mode,
                              KyVideoResolution resolution, bool flag, const KyLocalRecordBusinessInfo &info)
{
    record("startLocalRecord", {arg("id", id), arg("type", type), arg("mode", mode), arg("resolution", resolution),
                                arg("flag", flag), arg("info", info)});
    const std::string bizId = str(id);
    const std::string title = str(info.title);
    answer("startLocalRecord", [this, bizId, title](IPyxaSDKCallbacks &cb) {
        if (!m_call.active)
            return;
        // Several recordings may run at once, told apart by their id. No file is made at this
        // point; the title is kept because the file name is formed from it when the recording
        // stops.
        m_call.localRecordings.push_back(bizId);
        m_call.localRecordingTitles[bizId] = title;
        cb.onLocalRecordStatusChanged(true, bizId.c_str());
    });
}

void SimSdk::stopLocalRecord(const char *bizId)
{
    record("stopLocalRecord", {arg("bizId", bizId)});
    const std::string id = str(bizId);
    answer("stopLocalRecord", [this, id](IPyxaSDKCallbacks &cb) {
        // An id that is not running is ignored, so a second stop neither reports nor writes
        // another file.
        auto it = std::find(m_call.localRecordings.begin(), m_call.localRecordings.end(), id);
        if (it == m_call.localRecordings.end())
            return;
        m_call.localRecordings.erase(it);
        // Copied out before the entry is erased, since the file is written further down.
        const std::string title = m_call.localRecordingTitles[id];
        m_call.localRecordingTitles.erase(id);
        // Two reports in a fixed order: first that the recording stopped, then whether its file
        // was written and where.
        cb.onLocalRecordStatusChanged(false, id.c_str());
        const std::string path = writeRecordingFile(m_recordingsFolder, title, id);
        // Error 1: the folder could not be written.
        cb.onLocalRecordResult(!path.empty(), static_cast<KyLocalRecordErrorType>(path.empty() ? 1 : 0), path.c_str(),
                               id.c_str());
    });
}

void SimSdk::updateLocalRecordLayout(const KyLocalRecordLayout &layout)
{
    record("updateLocalRecordLayout", {arg("layout", layout)});
}

void SimSdk::setRecordingsFilePath(const KyLocalRecordStorePath &path)
{
    record("setRecordingsFilePath", {arg("path", path)});
    const std::string folder = str(path.folder);
    // Stored in a job like the one of stopLocalRecord, which reads it, so neither needs a lock. A
    // recording already running ends in the new folder, because the folder is looked up at the
    // stop.
    answer("setRecordingsFilePath", [this, folder](IPyxaSDKCallbacks &) { m_recordingsFolder = folder; });
}

void SimSdk::nearExpireVodNoticeRequest(bool ignore, bool notThisWeek, bool viewDetails)
{
    record("nearExpireVodNoticeRequest",
           {arg("ignore", ignore), arg("notThisWeek", notThisWeek), arg("viewDetails", viewDetails)});
    answer("nearExpireVodNoticeRequest", [this](IPyxaSDKCallbacks &cb) { answerNearExpiry(cb); });
}

// ---------------------------------------------------------------------------------------------------------------------
// Interpretation, captions and extra media sessions

void SimSdk::sendTranslationLanguageConfig(const char *number, const char *account, const char *meetingId,
                                           const char *json)
{
    record("sendTranslationLanguageConfig",
           {arg("number", number), arg("account", account), arg("meetingId", meetingId), jsonArg("json", json)});
    // The service echoes the chosen channel; a scripted code stands for a refused choice (no data then).
    KyTranslationLanguageConfigResult result;
    // Decided before the job is made, so the job merely delivers a finished result.
    result.code = scriptedNumber("sendTranslationLanguageConfig", 0);
    if (result.code == 0) {
        // Null or malformed text parses to an empty object, which leads to the language id -1
        // below instead of a failure.
        const QJsonObject config = QJsonDocument::fromJson(QByteArray(json ? json : "")).object();
        // A missing or non-numeric id becomes -1. The input {"languageId":3} gives the message
        // {"code":0,"data":{"languageId":3}}.
        const QJsonObject data{{QStringLiteral("languageId"), config.value(QLatin1String("languageId")).toInt(-1)}};
        const QJsonObject answerJson{{QStringLiteral("code"), 0}, {QStringLiteral("data"), data}};
        result.message = QJsonDocument(answerJson).toJson(QJsonDocument::Compact).toStdString();
    }
    answer("sendTranslationLanguageConfig",
           [result](IPyxaSDKCallbacks &cb) { cb.onTranslationLanguageConfigResult(result); });
}

void SimSdk::audioCaptureLimitSourceKey(int value, bool flag1, bool flag2)
{
    record("audioCaptureLimitSourceKey", {arg("value", value), arg("flag1", flag1), arg("flag2", flag2)});
}

void SimSdk::clearAudioCaptureLimitSourceKey(bool flag)
{
    record("clearAudioCaptureLimitSourceKey", {arg("flag", flag)});
}

void SimSdk::closeExtraMediaSession(int sessionId)
{
    record("closeExtraMediaSession", {arg("sessionId", sessionId)});
}

void SimSdk::openExtraMediaSession(const KySessionInfo &session)
{
    record("openExtraMediaSession", {arg("session", session)});
}

void SimSdk::updataExtraMediaSession(const KySessionInfo &session)
{
    record("updataExtraMediaSession", {arg("session", session)});
}

void SimSdk::setAudioCompressLimit(int value, float volume)
{
    record("setAudioCompressLimit", {arg("value", value), arg("volume", volume)});
}

void SimSdk::setAICaptionLanguage(KyAICaptionLanguage language)
{
    record("setAICaptionLanguage", {arg("language", language)});
    // Caption work is posted to m_service separately from the answer, so this method returns
    // without waiting for it.
    m_service.post([this, language] { speakCaptions(language); });
    answer("setAICaptionLanguage", {});
}

void SimSdk::openLanguageChannel(int languageId, const char *text, bool micMuted, bool originalClosed)
{
    record("openLanguageChannel", {arg("languageId", languageId), arg("text", text), arg("micMuted", micMuted),
                                   arg("originalClosed", originalClosed)});
    std::lock_guard<std::mutex> lock(m_mutex);
    // Kept for getLastLanguageId. Like the reset, this runs directly in the caller's thread and
    // not in a job, hence the lock.
    m_lastLanguageId = languageId;
}

void SimSdk::openLanguageTranslatorChanel(int languageId, const char *text, bool micMuted)
{
    record("openLanguageTranslatorChanel",
           {arg("languageId", languageId), arg("text", text), arg("micMuted", micMuted)});
}

void SimSdk::resetLanguageChannel(bool leaveAll)
{
    record("resetLanguageChannel", {arg("leaveAll", leaveAll)});
    std::lock_guard<std::mutex> lock(m_mutex);
    // Happens for both values of leaveAll, which is recorded but does not change the result.
    m_lastLanguageId = kNoLanguageChannel;
}

int SimSdk::getLastLanguageId()
{
    record("getLastLanguageId");
    // The stored id is read under the lock, which is released before scriptedNumber is called with
    // it as the fallback.
    int last = kNoLanguageChannel;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        last = m_lastLanguageId;
    }
    return scriptedNumber("getLastLanguageId", last);
}

void SimSdk::refeshTranslateConfig(bool micMuted, bool originalClosed)
{
    record("refeshTranslateConfig", {arg("micMuted", micMuted), arg("originalClosed", originalClosed)});
}

void SimSdk::refreshTranslatorConfig(bool micMuted)
{
    record("refreshTranslatorConfig", {arg("micMuted", micMuted)});
}

void SimSdk::orientationChanged(int orientation)
{
    record("orientationChanged", {arg("orientation", orientation)});
}

void SimSdk::reserved192()
{
    record("reserved192");
}

void SimSdk::reserved193()
{
    record("reserved193");
}

void SimSdk::reserved194()
{
    record("reserved194");
}

// ---------------------------------------------------------------------------------------------------------------------
// H5 bundles, downloads, upgrade and diagnostics

// The H5 bundle operations are in simsdk_h5.cpp.

// A download from the loopback web server: its body fetched at once, written out chunk by chunk on the clock.
struct SimSdk::SimDownload
{
    std::string url;
    QString target;
    // The name suggested by the web server, reported at the end. It is not used for the file on
    // disk, whose name comes from the address.
    std::string fileName;
    QByteArray body;
    // Bytes already appended to the target; it is the offset of the next block and the measure of
    // progress.
    qint64 written = 0;
};

namespace {
constexpr int32_t kDownloadCancelled = 3;
// The clock time between two blocks. A body of 1000 bytes goes out in four blocks of 250 and is
// complete after 1000 ms.
constexpr int kDownloadChunkMs = 250;
// Applies to each wait on the socket separately, not to the whole transfer.
constexpr int kLoopbackTimeoutMs = 10000;

// Only the test's or the developer's own web server on this machine: the simulated service reaches no network.
bool isLoopbackSource(const QUrl &url)
{
    // Compares the host exactly and accepts plain http alone. Any other web address falls through
    // to the local-file branch of downloadFile and fails there, without a connection.
    const QString host = url.host().toLower();
    return url.scheme() == QLatin1String("http") &&
           (host == QLatin1String("127.0.0.1") || host == QLatin1String("localhost"));
}

// GET over HTTP/1.0 on a blocking socket of the service thread; the suggested name is the Content-Disposition's
// quoted "filename" as the header has it (quotes included), else the address's last path element.
bool fetchLoopback(const QUrl &url, QByteArray &body, std::string &suggested)
{
    QTcpSocket socket;
    // Using the numeric address for "localhost" avoids a name lookup. The port defaults to 80 when
    // the address has none.
    socket.connectToHost(url.host() == QLatin1String("localhost") ? QStringLiteral("127.0.0.1") : url.host(),
                         static_cast<quint16>(url.port(80)));
    if (!socket.waitForConnected(kLoopbackTimeoutMs))
        return false;
    const QByteArray target = url.path(QUrl::FullyEncoded).toUtf8() +
                              (url.hasQuery() ? "?" + url.query(QUrl::FullyEncoded).toUtf8() : QByteArray());
    // With HTTP/1.0 and "Connection: close" the server ends the body by closing the connection,
    // which is why the loop below reads until then and looks at no length header.
    socket.write("GET " + (target.isEmpty() ? QByteArray("/") : target) + " HTTP/1.0\r\nHost: " + url.host().toUtf8() +
                 "\r\nConnection: close\r\n\r\n");
    if (!socket.waitForBytesWritten(kLoopbackTimeoutMs))
        return false;
    QByteArray response;
    while (socket.state() == QAbstractSocket::ConnectedState && socket.waitForReadyRead(kLoopbackTimeoutMs))
        response += socket.readAll();
    // Picks up what is still buffered when the loop ends, as the connection may close with data
    // unread.
    response += socket.readAll();
    const int headerEnd = response.indexOf("\r\n\r\n");
    if (headerEnd < 0)
        return false;
    const QList<QByteArray> lines = response.left(headerEnd).split('\n');
    // The second word of the status line must be 200: "HTTP/1.0 200 OK" passes, while redirects
    // and errors count as failures. A line without a second word gives an empty value and fails
    // too.
    if (lines.isEmpty() || lines.first().split(' ').value(1) != "200")
        return false;
    body = response.mid(headerEnd + 4);
    // The fallback, set first so that a usable Content-Disposition header can replace it in the
    // loop.
    suggested = url.fileName().toStdString();
    for (const QByteArray &line : lines) {
        const QByteArray trimmed = line.trimmed();
        if (!trimmed.toLower().startsWith("content-disposition:"))
            continue;
        // The quoted name, quotes and all, as the header spells it.
        const int at = trimmed.indexOf("filename=\"");
        // The text searched for is 10 characters long, so the name starts at at + 10. For
        // filename="a.txt" with at 0, the closing quote is at 15, and 7 characters from position 9
        // give the name with both quotes. An empty name puts the closing quote at 10 and is passed
        // over.
        const int close = at < 0 ? -1 : trimmed.indexOf('"', at + 10);
        if (close > at + 10)
            suggested = trimmed.mid(at + 9, close - at - 8).toStdString();
    }
    return true;
}
} // namespace

void SimSdk::downloadFile(const char *url, const char *dir)
{
    record("downloadFile", {arg("url", url), arg("dir", dir)});
    const std::string address = str(url);
    const std::string folderBytes = str(dir);
    answer("downloadFile", [this, address, folderBytes](IPyxaSDKCallbacks &cb) {
        KyDownloadStatusInfo status;
        status.url = address;
        // Set to failed from the start, so each early exit below can send the status as it is;
        // success overwrites it at the end.
        status.code = kDownloadFailed;
        const QUrl source(QString::fromStdString(address));
        const QString folder = fromGbk(folderBytes);
        // The folder has to exist already; unlike the recordings folder it is not created.
        if (!QFileInfo(folder).isDir()) {
            cb.onDownloadStatusChanged(status);
            return;
        }
        // The service stores a download under the lower-case hex MD5 of its address; the client finds cached
        // pictures again by that name.
        const QString target = QDir(folder).filePath(QString::fromLatin1(
            QCryptographicHash::hash(QByteArray::fromStdString(address), QCryptographicHash::Md5).toHex()));

        if (isLoopbackSource(source)) {
            auto download = std::make_shared<SimDownload>();
            download->url = address;
            download->target = target;
            // Any older file of this address goes first. The target is then created empty, because
            // downloadStep opens it anew for each block and appends.
            QFile::remove(target);
            QFile created(target);
            // The fetch comes first in the condition, so a failed one leaves no empty file behind.
            if (!fetchLoopback(source, download->body, download->fileName) || !created.open(QIODevice::WriteOnly)) {
                cb.onDownloadStatusChanged(status);
                return;
            }
            {
                std::lock_guard<std::mutex> lock(m_mutex);
                // Replaces the entry of an unfinished download of the same address; the older
                // one's next step sees a different object here and stops.
                m_downloads[address] = download;
            }
            KyDownloadProgress progress;
            progress.url = address;
            // A first report with the progress at its default tells the client that the transfer
            // has begun, before any block is written.
            cb.onDownloadProgressChanged(progress);
            m_service.postAfter(kDownloadChunkMs, [this, download] { downloadStep(download); });
            return;
        }

        // A local source is copied at once.
        const QFileInfo from(source.isLocalFile() ? source.toLocalFile() : QString());
        QFile input(from.filePath());
        if (!from.isFile() || !input.open(QIODevice::ReadOnly)) {
            cb.onDownloadStatusChanged(status);
            return;
        }
        QFile::remove(target);
        QFile output(target);
        if (!output.open(QIODevice::WriteOnly)) {
            cb.onDownloadStatusChanged(status);
            return;
        }
        const qint64 total = from.size();
        // A quarter of the size rounded up, and at least 1 so that an empty file does not give a
        // block size of 0.
        const qint64 chunk = std::max<qint64>(1, (total + kDownloadProgressSteps - 1) / kDownloadProgressSteps);
        KyDownloadProgress progress;
        progress.url = address;
        cb.onDownloadProgressChanged(progress);
        qint64 copied = 0;
        while (copied < total) {
            const QByteArray block = input.read(chunk);
            // An empty read before the end, or a short write, ends the copy. The partial file is
            // removed, so the client does not find it as a cached picture later.
            if (block.isEmpty() || output.write(block) != block.size()) {
                output.remove();
                cb.onDownloadStatusChanged(status);
                return;
            }
            copied += block.size();
            progress.progress = 100.0 * double(copied) / double(total);
            cb.onDownloadProgressChanged(progress);
        }
        // The loop does not run for an empty file, so its full progress is reported here, without
        // a division by the size of 0.
        if (total == 0) {
            progress.progress = 100.0;
            cb.onDownloadProgressChanged(progress);
        }
        // Closed before the success report, so the client can open a completely written file as
        // soon as it hears of it.
        output.close();
        status.code = kDownloadFinished;
        status.filePath = toGbk(target);
        status.fileName = from.fileName().toStdString();
        cb.onDownloadStatusChanged(status);
    });
}

// Writes one block, reports the progress and either schedules the next step or finishes. The
// object is shared by the timer and m_downloads; the map entry decides whether the download is
// still wanted.
void SimSdk::downloadStep(const std::shared_ptr<SimDownload> &download)
{
    {
        // A cancelled or newer download of the same address has taken this one's place.
        std::lock_guard<std::mutex> lock(m_mutex);
        auto it = m_downloads.find(download->url);
        if (it == m_downloads.end() || it->second != download)
            return;
    }
    IPyxaSDKCallbacks *cb = callbacks();
    if (!cb)
        return;
    KyDownloadStatusInfo status;
    status.url = download->url;
    const qint64 total = download->body.size();
    const qint64 chunk = std::max<qint64>(1, (total + kDownloadProgressSteps - 1) / kDownloadProgressSteps);
    const QByteArray block = download->body.mid(download->written, chunk);
    QFile output(download->target);
    // Opened and closed in each step, so no file handle is held between steps and cancelDownload
    // can remove the file.
    if (!output.open(QIODevice::Append) || output.write(block) != block.size()) {
        // A failed step deletes the partial file and the map entry before it reports, so the
        // address can be requested again at once.
        output.remove();
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_downloads.erase(download->url);
        }
        status.code = kDownloadFailed;
        cb->onDownloadStatusChanged(status);
        return;
    }
    output.close();
    download->written += block.size();
    KyDownloadProgress progress;
    progress.url = download->url;
    // An empty body writes an empty block successfully and counts as 100 percent, so it finishes
    // in its first step.
    progress.progress = total > 0 ? 100.0 * double(download->written) / double(total) : 100.0;
    cb->onDownloadProgressChanged(progress);
    if (download->written < total) {
        m_service.postAfter(kDownloadChunkMs, [this, download] { downloadStep(download); });
        return;
    }
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // Removed before the final report, so a cancelDownload that arrives afterwards finds no
        // entry and leaves the finished file in place.
        m_downloads.erase(download->url);
    }
    status.code = kDownloadFinished;
    status.filePath = toGbk(download->target);
    status.fileName = download->fileName;
    cb->onDownloadStatusChanged(status);
}

void SimSdk::cancelDownload(const char *url)
{
    record("cancelDownload", {arg("url", url)});
    const std::string address = str(url);
    answer("cancelDownload", [this, address](IPyxaSDKCallbacks &cb) {
        std::shared_ptr<SimDownload> running;
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            auto it = m_downloads.find(address);
            // Unknown and finished addresses are ignored without a callback. Local copies are
            // never in the map, as they complete within one job.
            if (it == m_downloads.end())
                return;
            running = it->second;
            // Taking the entry out is what stops the transfer: the step already scheduled looks
            // for it and returns. The shared pointer keeps the object alive for the file removal
            // below.
            m_downloads.erase(it);
        }
        QFile::remove(running->target);
        KyDownloadStatusInfo status;
        status.url = address;
        status.code = kDownloadCancelled;
        cb.onDownloadStatusChanged(status);
    });
}

void SimSdk::upgradeCheck(const char *platform, const char *text2, const char *text3)
{
    record("upgradeCheck", {arg("platform", platform), arg("text2", text2), arg("text3", text3)});
    // The scenario's "upgrade" section; without a version the service offers nothing newer (an empty result).
    answer("upgradeCheck", [this](IPyxaSDKCallbacks &cb) {
        SimUpgrade offer;
        std::string dataDir;
        {
            // Both values are copied under one lock, so the offer and the folder belong to the
            // same moment, and the result is built without holding it.
            std::lock_guard<std::mutex> lock(m_mutex);
            offer = m_scenario.upgrade;
            dataDir = m_appDataDir;
        }
        KyUpgradeCheckResult result;
        if (!offer.version.empty()) {
            result.version = offer.version;
            result.packageName = offer.fileName;
            result.sha256 = offer.sha256;
            result.releaseNotes = offer.releaseNotes;
            // The same "app" folder that upgradeDownload writes to, converted from the client's
            // GBK and back.
            result.downloadPath = toGbk(QDir(fromGbk(dataDir)).filePath(QStringLiteral("app")));
            result.forceBelowVersion = offer.minVersion;
        }
        cb.onUpgradeCheckResult(result);
    });
}

void SimSdk::upgradeDownload()
{
    record("upgradeDownload");
    // Each download takes a new number. A transfer still running sees that the counter has moved
    // on and is told to cancel, so a new request replaces the old one.
    const int run = ++m_upgradeRun;
    SimUpgrade offer;
    std::string dataDir;
    SimUpgradeProxy proxy;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        offer = m_scenario.upgrade;
        dataDir = m_appDataDir;
        // The HTTP proxy has priority; the SOCKS proxy, which may be empty too, is used when no
        // HTTP host is set.
        proxy = !m_httpProxy.host.empty() ? m_httpProxy : m_socksProxy;
    }
    const QString name = QString::fromStdString(offer.fileName);
    // The name must be a single path element so the package lands directly in the "app" folder:
    // "setup.exe" passes, while "..", "a/b" and an empty name are refused.
    const bool plainName = !name.isEmpty() && name != QLatin1String(".") && name != QLatin1String("..") &&
                           !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\'));
    if (offer.url.empty() || !simIsLoopbackHttp(offer.url) || !plainName || dataDir.empty()) {
        // Nothing to fetch, or not from here: fails without any traffic.
        answer("upgradeDownload", [](IPyxaSDKCallbacks &cb) {
            KyBaseResult result;
            result.code = kNoPackage;
            result.message = "no upgrade package";
            cb.onUpgradeDownloadResult(result);
        });
        return;
    }
    const QString folder = QDir(fromGbk(dataDir)).filePath(QStringLiteral("app"));
    QDir().mkpath(folder);
    const std::string target = QDir(folder).filePath(name).toStdString();
    // The transfer blocks, so it runs on a thread of its own; every report goes through the service thread, so none
    // comes after shutdown.
    std::thread([this, run, url = offer.url, target, proxy] {
        // Hands a report to the service thread. The callbacks are looked up when the job runs, not
        // when it is posted, so a report that comes too late is dropped.
        const auto report = [this](std::function<void(IPyxaSDKCallbacks &)> job) {
            m_service.post([this, job = std::move(job)] {
                if (IPyxaSDKCallbacks *cb = callbacks())
                    job(*cb);
            });
        };
        // Blocks this thread until the transfer has ended. The progress function may therefore
        // hold report by reference, and the result is posted after the progress reports made
        // during the call.
        const SimUpgradeDownloadOutcome outcome = simUpgradeDownload(
            url, target, proxy,
            [&report](double percent) {
                report([percent](IPyxaSDKCallbacks &cb) { cb.onUpgradeDownloadProgressChanged(percent); });
            },
            [this, run] { return m_upgradeRun.load() != run; });
        report([outcome](IPyxaSDKCallbacks &cb) {
            KyBaseResult result;
            result.code = outcome.code;
            result.message = outcome.message;
            cb.onUpgradeDownloadResult(result);
        });
    }).detach();
}

void SimSdk::upgradeStopDownload()
{
    record("upgradeStopDownload");
    // Only the counter moves; the transfer notices at its next check and ends by itself, and its
    // outcome is still reported through onUpgradeDownloadResult.
    ++m_upgradeRun;
}

void SimSdk::eventReport(const char *category, const char *name, const char *detail)
{
    record("eventReport", {arg("category", category), arg("name", name), jsonArg("detail", detail)});
}

void SimSdk::logUpload(int kind, const char *comment)
{
    record("logUpload", {arg("kind", kind), arg("comment", comment)});
    answer("logUpload", [this, kind](IPyxaSDKCallbacks &cb) {
        KyLogUploadResult result;
        // Succeeds with 0 unless the scenario scripts another code. The kind is echoed so the
        // client can match the result to its request.
        result.code = scriptedNumber("logUpload", 0);
        result.uploadKind = kind;
        cb.onLogUploadResult(result);
    });
}
