// Scheduled meetings and instant rooms of the scenario, as the meeting queries answer them.

#include "simsdk.h"

#include <QDateTime>

#include <algorithm>

namespace {
constexpr int kNoScheduledMeeting = 1;
constexpr int64_t kScheduledLengthMs = 60 * 60 * 1000;
} // namespace

KyTheLatestMeetingResult SimSdk::latestMeeting() const
{
    const SimScenario current = scenario();
    // The scheduled meeting that starts first; a meeting without a start time is an instant room. Relative starts
    // count from now.
    const int64_t now = QDateTime::currentMSecsSinceEpoch();
    const auto startOf = [now](const SimMeeting &m) { return m.startInMs > 0 ? now + m.startInMs : m.startTime; };
    const SimMeeting *next = nullptr;
    for (const SimMeeting &meeting : current.meetings) {
        if (startOf(meeting) > 0 && (!next || startOf(meeting) < startOf(*next)))
            next = &meeting;
    }
    KyTheLatestMeetingResult result;
    if (!next) {
        result.code = kNoScheduledMeeting;
        return result;
    }
    result.title = next->topic;
    result.meetingNumber = next->number;
    result.scheduleId = next->scheduleId;
    result.startTime = startOf(*next);
    result.endTime = result.startTime + kScheduledLengthMs;
    return result;
}

std::string SimSdk::instantRoomName(const std::string &number) const
{
    if (number.empty())
        return std::string();
    const SimScenario current = scenario();
    const auto meeting = std::find_if(current.meetings.begin(), current.meetings.end(),
                                      [&](const SimMeeting &m) { return m.number == number; });
    if (meeting != current.meetings.end())
        return meeting->topic;
    const auto owner = std::find_if(current.accounts.begin(), current.accounts.end(),
                                    [&](const SimAccount &a) { return a.roomNumber == number; });
    return owner != current.accounts.end() ? owner->roomName : std::string();
}
