// Layout and video of a call, the records a call reports when it connects, the media thread's periodic reports and
// invitations.
//
// changeLayout keeps the client's requests and answers them with onVideoStreamChanged while a call runs: per
// requesting window the local participant, the remote participants present and the content while its sharer is in
// the meeting, placed by the requested mode and page (simlayout.cpp). The last requests are answered again whenever
// someone joins, leaves or changes their video. The media thread reports the microphone energy, a rotating active
// speaker, the network level and resource usage for as long as the call lasts.

#include "simsdk.h"

#include <QByteArray>
#include <QDateTime>

#include <algorithm>

namespace {
// The periods below are counted in these ticks, so changing this length changes them all: 20 ticks
// are 2 s, 30 are 3 s and 50 are 5 s.
constexpr int64_t kMediaTickMs = 100;       // microphone energy at about 10 Hz
constexpr uint64_t kSpeakerEveryTicks = 20; // a new active speaker every 2 s
constexpr uint64_t kNetworkEveryTicks = 30;
constexpr uint64_t kUsageEveryTicks = 50;
constexpr int32_t kEnergyBase = 20;
constexpr int32_t kEnergySpan = 60;
constexpr int32_t kSpeakerEnergy = 80;
// Usage of a healthy call: far below the client's warning.
constexpr int kAppCpu = 3;
constexpr int kTotalCpu = 12;
constexpr int kAppMemoryMb = 180;
constexpr int kTotalMemoryMb = 8192;
// A remote participant's id is this number plus the position in the meeting's participant list, so
// the first is 20001 and the third 20003.
constexpr int32_t kFirstRemoteId = 20001;
constexpr const char *kGuestName = "Guest";
// How long a reminded meeting lasts.
constexpr int64_t kReminderMeetingLengthMs = 60 * 60 * 1000;

// A URI given by the scenario wins; without one, user id 1234 becomes "1234@SOFT".
std::string uriOf(int32_t userId, const std::string &given)
{
    return given.empty() ? std::to_string(userId) + "@SOFT" : given;
}

// Encodes the bytes of the text as they are. Call invitations carry the caller's name in this
// form, while meeting invitations carry it plain.
std::string base64(const std::string &text)
{
    return QByteArray::fromStdString(text).toBase64().toStdString();
}
} // namespace

// Null and an empty array have the same effect: the kept requests are replaced by none, and
// answerLayout then sends nothing. Requests made without an active call are kept too, until
// publishMediaView runs while no call is active.
void SimSdk::changeLayout(const KyArray<KyUnityLayoutRequest> *requests)
{
    record("changeLayout", {arg("requests", requests)});
    // The window ids are the client's texts: copied before the call returns.
    std::vector<SimLayoutRequest> copies;
    if (requests) {
        for (const KyUnityLayoutRequest &r : *requests) {
            // A null window id becomes an empty string, because a std::string must not be built
            // from a null pointer.
            copies.push_back({r.windowId ? std::string(r.windowId) : std::string(), r.layoutMode, r.pageIndex,
                              r.maxCells, r.lockedIndex, r.shareJoin});
        }
    }
    answer("changeLayout", [this, copies](IPyxaSDKCallbacks &cb) {
        // Stored before answering, since answerLayout takes the requests from m_call and not from
        // a parameter.
        m_call.layoutRequests = copies;
        if (m_call.active)
            answerLayout(cb);
    });
}

// Returns a copy made under the lock, so the caller can go on reading it while answerLayout
// replaces the original.
std::vector<SimStreamAnswer> SimSdk::lastLayoutAnswer() const
{
    std::lock_guard<std::mutex> lock(m_layoutMutex);
    return m_lastLayoutAnswer;
}

// The id comes from the position in the scenario's participant list, not among those present, so a
// person keeps the same URI while others join and leave. A name that is not in the list becomes
// "name@SOFT".
std::string SimSdk::participantUri(const std::string &name) const
{
    const std::vector<SimParticipant> &people = m_call.meeting.participants;
    for (size_t i = 0; i < people.size(); ++i) {
        if (people[i].displayName == name)
            return std::to_string(kFirstRemoteId + static_cast<int32_t>(i)) + "@" + people[i].deviceType;
    }
    return name + "@SOFT";
}

// Empty while there is no session.
std::string SimSdk::localUri() const
{
    return m_session ? uriOf(m_session->userId, m_session->callUri) : std::string();
}

// Each field is filled only when its source exists: the chairman stays unset for an unknown host
// account, and the address stays unset when the server configuration has too few entries.
KyConfMgmtInfo SimSdk::managementRecord(const SimScenario &scenario) const
{
    KyConfMgmtInfo management;
    const SimAccount *host = scenario.findAccount(m_call.meeting.hostAccount);
    if (host)
        management.chairman = uriOf(host->userId, host->callUri);
    // The members page of the service (it carries the page's "locale"), for this conference.
    constexpr size_t kMembersPage = 7;
    // The page is the entry at index 7, so the list needs at least eight entries.
    if (scenario.server.serverConfig.size() > kMembersPage) {
        // The conference number joins an existing query with "&" or opens one with "?":
        // "members?locale=en" becomes "members?locale=en&conferenceNo=123", and "members" becomes
        // "members?conferenceNo=123".
        const std::string &members = scenario.server.serverConfig[kMembersPage];
        management.confMgmtUrl =
            members + (members.find('?') == std::string::npos ? "?" : "&") + "conferenceNo=" + m_call.meeting.number;
    }
    return management;
}

// Gathers what SimLayout needs from the call, the session and the two guarded states. It locks
// m_mutex and m_layoutMutex itself, so the caller must hold neither.
SimLayoutInput SimSdk::layoutInput() const
{
    SimLayoutInput input;
    if (m_session) {
        input.local.name = m_session->displayName;
        input.local.callUri = uriOf(m_session->userId, m_session->callUri);
    } else {
        input.local.name = kGuestName;
    }
    input.local.videoMuted = m_call.localVideoMuted;
    {
        // The inner block releases m_mutex before m_layoutMutex is taken further down, so the two
        // are not held together here.
        std::lock_guard<std::mutex> lock(m_mutex);
        input.local.audioMuted = m_micMuted;
    }
    // Remotes are listed in the order of m_call.present, not in the order of the scenario's
    // participant list.
    for (const std::string &name : m_call.present) {
        SimLayoutPerson person;
        person.name = name;
        person.callUri = participantUri(name);
        for (const SimParticipant &p : m_call.meeting.participants) {
            if (p.displayName == name) {
                person.audioMuted = p.audioMuted;
                person.videoMuted = p.videoMuted;
                person.fecc = p.fecc;
            }
        }
        // The main sharer goes to the front whatever the join order. With A, B and C present, B as
        // contentSharer and A and C as further sharers, the list becomes B, A, C.
        if (name == m_call.meeting.contentSharer) {
            input.contentPresent = true;
            input.contentSharer = person;
            input.contentSharers.insert(input.contentSharers.begin(), person);
        }
        const std::vector<std::string> &more = m_call.meeting.contentSharers;
        // The name test keeps the main sharer from being listed twice when the scenario also names
        // them among the further sharers.
        if (name != m_call.meeting.contentSharer && std::find(more.begin(), more.end(), name) != more.end())
            input.contentSharers.push_back(person);
        input.remotes.push_back(person);
    }
    input.cellsPerPage = scenario().server.cellsPerPage;
    // The speaker, the render ids and the last answer are copied under one lock, so they belong to
    // the same moment.
    std::lock_guard<std::mutex> lock(m_layoutMutex);
    input.speakerUri = m_mediaView.speakerUri;
    input.renderIds = m_renderIds;
    input.previous = m_lastLayoutAnswer;
    return input;
}

// Without requests there is no callback and the last answer stays. Otherwise the new answer is
// computed, stored, painted and then reported to the client.
void SimSdk::answerLayout(IPyxaSDKCallbacks &cb)
{
    if (m_call.layoutRequests.empty())
        return;
    // Computed before the lock below, because layoutInput locks m_layoutMutex itself and a
    // std::mutex cannot be locked twice by one thread.
    const std::vector<KyVideoStreamInfo> streams = SimLayout::answer(m_call.layoutRequests, layoutInput());
    {
        std::lock_guard<std::mutex> lock(m_layoutMutex);
        // The answer and the painted streams change under the same lock, so setVideoRenderConfig
        // cannot repaint between the two steps.
        m_lastLayoutAnswer = SimLayout::summarize(streams);
        paintLastAnswer();
    }
    const KyArray<KyVideoStreamInfo> array(streams.data(), static_cast<int32_t>(streams.size()));
    // Called after the lock is released, so a client that calls setRenderResources or
    // setVideoRenderConfig from inside this callback does not deadlock.
    cb.onVideoStreamChanged(array);
}

// Copies into m_mediaView what the media thread needs of m_call, since mediaTick reads that copy
// under m_layoutMutex. It has to run after each change of the call or of who is present, or the
// ticks go on with the old state.
void SimSdk::publishMediaView()
{
    publishStatisticsView();
    std::lock_guard<std::mutex> lock(m_layoutMutex);
    m_mediaView.active = m_call.active;
    m_mediaView.generation = m_call.generation;
    m_mediaView.networkLevel = m_call.meeting.networkLevel;
    m_mediaView.presentUris.clear();
    for (const std::string &name : m_call.present)
        m_mediaView.presentUris.push_back(participantUri(name));
    // The speaker who left stops speaking.
    if (std::find(m_mediaView.presentUris.begin(), m_mediaView.presentUris.end(), m_mediaView.speakerUri) ==
        m_mediaView.presentUris.end())
        m_mediaView.speakerUri.clear();
    // Runs with m_layoutMutex still held from above.
    publishFacesLocked();
    // When the call is over, its requests and last answer are dropped, so they do not carry over
    // into the next call. Painting the empty answer takes the streams off the painter.
    if (!m_call.active) {
        m_lastLayoutAnswer.clear();
        m_call.layoutRequests.clear();
        paintLastAnswer();
    }
}

// Turns the last answer into the painter's streams. It takes no lock, so the caller must hold
// m_layoutMutex. The whole list is handed over each time, so a stream missing from the answer is
// no longer painted.
void SimSdk::paintLastAnswer()
{
    std::vector<SimVideoPainter::Stream> painted;
    bool localPainted = false;
    for (const SimStreamAnswer &stream : m_lastLayoutAnswer) {
        if (stream.videoState != SimLayout::kVideoFlowing)
            continue;
        // The local camera draws into the client's own cells, never into a pooled id.
        if (stream.local && !stream.content) {
            // The local person can appear in several requested windows, but the client's cells are
            // the same for all of them. With cells 5, 0 and 6 and two windows, ids 5 and 6 are
            // added once each.
            if (localPainted)
                continue;
            localPainted = true;
            for (const uint32_t id : m_localRenderIds) {
                if (id != 0)
                    painted.push_back(SimVideoPainter::Stream{id, stream.participantName});
            }
            continue;
        }
        if (stream.renderId == 0)
            continue;
        SimVideoPainter::Stream one{stream.renderId, stream.participantName};
        // Only a remote participant's camera stream gets a face box, not the local picture or
        // shared content.
        if (const SimFace *face = stream.local || stream.content ? nullptr : faceOf(stream.participantName))
            one.face = SimVideoPainter::FaceBox{face->left, face->top, face->right, face->bottom};
        // Marks belong to content shared by a remote participant and are looked up by that
        // participant's URI.
        if (stream.content && !stream.local) {
            const auto marks = m_sharedMarks.find(participantUri(stream.participantName));
            if (marks != m_sharedMarks.end())
                one.marks = marks->second;
        }
        painted.push_back(one);
    }
    m_painter.setStreams(std::move(painted));
}

// The view is published first because that clears a speaker who left, and answerLayout then reads
// the speaker from it. After the call has ended, only the publishing takes place.
void SimSdk::onPresenceChanged(IPyxaSDKCallbacks &cb)
{
    publishMediaView();
    if (m_call.active)
        answerLayout(cb);
}

void SimSdk::reportConnected(IPyxaSDKCallbacks &cb, const SimScenario &scenario)
{
    KyConfProperty property;
    property.onlyOwnerInvite = m_call.meeting.onlyOwnerInvite;
    cb.onConfPropertyChanged(property);

    cb.onConfMgmtChanged(managementRecord(scenario));

    // Must come before the first tick is posted: mediaTick stops for good when the view is not
    // active or carries another generation.
    publishMediaView();
    // Ties the chain of ticks to this call, so ticks left from an earlier call end by themselves
    // once the view shows another generation.
    const uint64_t generation = m_call.generation;
    const int64_t startMs = m_clock.nowMs();
    m_media.postAfter(kMediaTickMs, [this, generation, startMs] { mediaTick(generation, startMs, 1); });
}

// Sends the reports due at this tick and then posts the next one. The chain ends when the call is
// over, another call has replaced it or no callbacks are set; nothing has to cancel it.
void SimSdk::mediaTick(uint64_t generation, int64_t startMs, uint64_t tick)
{
    IPyxaSDKCallbacks *cb = callbacks();
    MediaView view;
    {
        std::lock_guard<std::mutex> lock(m_layoutMutex);
        if (!m_mediaView.active || m_mediaView.generation != generation)
            return;
        // The turn moves by one every 20 ticks: with three people present, tick 20 picks index 1,
        // tick 40 index 2 and tick 60 index 0. The test for an empty list also prevents a modulo
        // by zero.
        if (tick % kSpeakerEveryTicks == 0 && !m_mediaView.presentUris.empty()) {
            const size_t turn = (tick / kSpeakerEveryTicks) % m_mediaView.presentUris.size();
            m_mediaView.speakerUri = m_mediaView.presentUris[turn];
        }
        // The callbacks below work on this copy, so they run without the lock.
        view = m_mediaView;
    }
    if (!cb)
        return;
    bool micMuted = false;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        micMuted = m_micMuted;
    }
    // A muted microphone reports no energy at all. Otherwise the value runs from 20 to 79 in steps
    // of 7 that wrap: tick 1 gives 27, tick 8 gives 76 and tick 9 gives 23.
    if (!micMuted)
        cb->onMicEnergyChanged(kEnergyBase + static_cast<int32_t>((tick * 7) % kEnergySpan));
    if (tick % kSpeakerEveryTicks == 0 && !view.speakerUri.empty()) {
        KyArray<KySpeakersInfoPut> speakers(1);
        speakers[0].energy = kSpeakerEnergy;
        speakers[0].callUri = view.speakerUri;
        cb->onSpeakersChanged(speakers);
    }
    if (tick % kNetworkEveryTicks == 0)
        cb->onNetworkIndicatorLevelChanged(view.networkLevel);
    if (tick % kUsageEveryTicks == 0)
        cb->onResUsageReport(kAppCpu, kTotalCpu, kAppMemoryMb, kTotalMemoryMb);
    reportFaces(*cb, view, tick);
    // Ticks keep their place on the clock: after a step of the simulated clock the missed ones follow at once.
    const int64_t dueMs = startMs + static_cast<int64_t>(tick + 1) * kMediaTickMs;
    // The due time is counted from the start of the call, so delays do not add up. If the clock
    // jumps to 1100 ms after the start during tick 1, ticks 2 to 11 are posted with no delay and
    // tick 12 with 100 ms.
    m_media.postAfter(std::max<int64_t>(0, dueMs - m_clock.nowMs()),
                      [this, generation, startMs, tick] { mediaTick(generation, startMs, tick + 1); });
}

// ---------------------------------------------------------------------------------------------------------------------
// Invitations

void SimSdk::scheduleInvitations(const SimScenario &scenario, uint64_t session)
{
    for (const SimInvitation &invitation : scenario.invitations) {
        // Numbered when scheduled, so two invitations with the same meeting number can still be
        // told apart by the cancellation below.
        const uint64_t id = ++m_call.invitationSequence;
        postAfterSignIn(invitation.afterMs, [this, session, id, invitation] {
            IPyxaSDKCallbacks *cb = callbacks();
            // An invitation scheduled for an earlier session is dropped.
            if (!cb || !m_session || session != m_sessionGeneration)
                return;
            // A meeting invitation is only announced. It is not kept as pending, so
            // acceptInvitation does not see it, and its cancelAfterMs is not used.
            if (invitation.joinMeeting) {
                cb->onMeetingInvited(invitation.number.c_str(), invitation.callerName.c_str());
                return;
            }
            // Kept before the client is told, so it is already pending when the answer comes. A
            // later call invitation replaces it.
            m_call.invitation = SimCallState::Invitation{id, invitation.number, invitation.callerName};
            KyCallInfo info;
            info.number = invitation.number;
            info.displayName = base64(invitation.callerName);
            cb->onCallInvited(true, info);
            // A negative time means the caller does not cancel.
            if (invitation.cancelAfterMs < 0)
                return;
            m_service.postAfter(invitation.cancelAfterMs, [this, id, info] {
                IPyxaSDKCallbacks *later = callbacks();
                // Cancels only the invitation it was set for. If it was accepted, nothing is
                // pending; if invitation 2 has replaced invitation 1, the ids differ and the timer
                // of 1 does nothing.
                if (!later || !m_call.invitation || m_call.invitation->id != id)
                    return;
                m_call.invitation.reset();
                later->onCallInvited(false, info);
            });
        });
    }
}

void SimSdk::scheduleScheduleEvents(const SimScenario &scenario, uint64_t session)
{
    for (const SimScheduleEvent &change : scenario.scheduleEvents) {
        postAfterSignIn(change.afterMs, [this, session, change] {
            IPyxaSDKCallbacks *cb = callbacks();
            if (!cb || !m_session || session != m_sessionGeneration)
                return;
            cb->onScheduleMeetingChanged(static_cast<KyScheduleEvent>(change.event), change.live);
        });
    }
    // Reminders of scheduled meetings: the meeting's times (relative starts count from the reminder), its title,
    // number, schedule id and the host's display name.
    for (const SimMeeting &meeting : scenario.meetings) {
        // A negative time or an empty schedule id means that no reminder is sent.
        if (meeting.remindAfterMs < 0 || meeting.scheduleId.empty())
            continue;
        const SimAccount *host = scenario.findAccount(meeting.hostAccount);
        // When the host account is not found, the account text itself stands in for the display
        // name.
        const std::string initiator = host ? host->displayName : meeting.hostAccount;
        postAfterSignIn(meeting.remindAfterMs, [this, session, meeting, initiator] {
            IPyxaSDKCallbacks *cb = callbacks();
            if (!cb || !m_session || session != m_sessionGeneration)
                return;
            KyScheduleMeetingInfo info;
            info.startTime =
                meeting.startInMs > 0 ? QDateTime::currentMSecsSinceEpoch() + meeting.startInMs : meeting.startTime;
            // The end is derived, not scripted: one hour after whichever start was chosen above.
            info.endTime = info.startTime + kReminderMeetingLengthMs;
            info.title = meeting.topic;
            info.meetingNumber = meeting.number;
            info.scheduleId = meeting.scheduleId;
            info.initiator = initiator;
            cb->onScheduleMeetingNotification(info);
        });
    }
}

// Does nothing when no invitation is pending, for instance after the caller has cancelled.
void SimSdk::acceptInvitation(IPyxaSDKCallbacks &cb, bool videoMuted)
{
    if (!m_call.invitation)
        return;
    // Copied first, because the reset on the next line destroys the invitation that holds the
    // number. The reset also makes a cancellation that is still scheduled have no effect.
    const std::string number = m_call.invitation->number;
    m_call.invitation.reset();
    m_call.localName = m_session ? m_session->displayName : std::string();
    placeCall(cb, number, std::string(), true, videoMuted);
}
