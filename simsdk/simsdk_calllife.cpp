// Call life from the service's side: a meeting whose room is already in another meeting refuses the call with
// "CHARGE:670" until the client ends that other meeting, and a meeting with an end time ends the connected call by
// itself, with its end reason.

#include "simsdk.h"

namespace {
constexpr int32_t kCallDisconnected = 1;
constexpr const char *kRoomInAnotherMeeting = "CHARGE:670";
constexpr int32_t kNotFound = 404;
} // namespace

bool SimSdk::refuseForConflict(IPyxaSDKCallbacks &cb, const SimMeeting &meeting, const std::string &callee)
{
    if (!meeting.conflict)
        return false;
    m_call.pendingConflict = meeting.conflict;
    KyCallStateInfo refused;
    refused.callState = kCallDisconnected;
    refused.number = callee;
    refused.numberType = "CONFERENCE";
    refused.disconnectReason = kRoomInAnotherMeeting;
    cb.onCallStateChanged(refused);
    return true;
}

int32_t SimSdk::endConflict(const std::string &meetingId)
{
    if (!m_call.pendingConflict || m_call.pendingConflict->meetingId != meetingId)
        return kNotFound;
    const int32_t code = m_call.pendingConflict->endCode;
    if (code != 0)
        return code;
    m_call.pendingConflict.reset();
    // The other meeting is over: the scenario's meeting no longer names it, so the next call connects.
    std::lock_guard<std::mutex> lock(m_mutex);
    for (SimMeeting &meeting : m_scenario.meetings) {
        if (meeting.conflict && meeting.conflict->meetingId == meetingId)
            meeting.conflict.reset();
    }
    return 0;
}

void SimSdk::scheduleServiceEnd(const SimMeeting &meeting, uint64_t generation)
{
    if (meeting.endAfterMs < 0)
        return;
    const std::string reason = meeting.endReason;
    m_service.postAfter(meeting.endAfterMs, [this, generation, reason] {
        IPyxaSDKCallbacks *later = callbacks();
        // The call that asked for this end is over already (hung up, replaced): nothing to end.
        if (!later || !m_call.active || m_call.generation != generation)
            return;
        endCall(*later, reason);
    });
}
