// The service's interactive tools as a scenario meeting scripts them in "interactiveTools": each event is sent on the
// service thread `afterMs` after the call connected (simulated clock) with the call's meeting id, as the information
// record the SDK delivers; the sign-in submission answers the meeting's "signInResult" while a sign-in runs. Events of
// an ended call are dropped.
#include "simsdk.h"

#include <QDateTime>

using namespace PyxaSDK;

namespace {
constexpr int32_t kStart = 0;
constexpr int32_t kStop = 1;

bool isSignIn(const SimInteractiveTool &tool)
{
    return tool.toolKind == 1 || tool.toolKind >= 5 || (tool.toolKind == 0 && tool.toolCode == 2);
}

std::string pageAddress(const std::string &url)
{
    if (url.empty() || url.find("://") != std::string::npos)
        return url;
    return SimScenario::pagesUrl() + "/" + url;
}
} // namespace

void SimSdk::scheduleInteractiveTools(uint64_t generation, const SimMeeting &meeting)
{
    m_signInRunning = false;
    for (const SimInteractiveTool &tool : meeting.interactiveTools) {
        m_service.postAfter(tool.afterMs, [this, generation, tool] {
            IPyxaSDKCallbacks *cb = callbacks();
            if (!cb || !m_call.active || m_call.generation != generation)
                return;
            KyInteractiveToolInfo info;
            info.errorCode = tool.errorCode;
            info.supported = tool.supported;
            std::vector<KyInteractiveToolContentText> texts;
            for (const auto &entry : tool.texts) {
                KyInteractiveToolContentText item;
                item.index = entry.first;
                item.text = entry.second;
                texts.push_back(item);
            }
            info.contentTexts = KyArray<KyInteractiveToolContentText>(texts.data(), static_cast<int32_t>(texts.size()));
            KyInteractiveToolEvent &event = info.event;
            event.eventType = tool.eventType;
            event.toolKind = tool.toolKind;
            event.toolCode = tool.toolCode;
            event.hasCountdown = tool.hasCountdown;
            event.remainingSeconds = tool.remainingSeconds;
            const int64_t now = QDateTime::currentMSecsSinceEpoch();
            event.endUtcTime = tool.endUtcTime >= 0       ? tool.endUtcTime
                               : tool.eventType == kStart ? now + int64_t(tool.remainingSeconds) * 1000
                                                          : now;
            event.url = pageAddress(tool.url);
            event.resultUrl = pageAddress(tool.resultUrl);
            event.questionnaireId = tool.questionnaireId;
            event.meetingId = tool.meetingId.empty() ? m_call.meetingId : tool.meetingId;
            event.resultType = tool.resultType;
            if (isSignIn(tool) && tool.eventType == kStart)
                m_signInRunning = true;
            else if (isSignIn(tool) && tool.eventType == kStop)
                m_signInRunning = false;
            cb->onInteractiveToolInfoResult(info);
        });
    }
}

KySubmitSignResult SimSdk::signInAnswer()
{
    KySubmitSignResult result;
    result.resultCode = m_signInRunning && m_call.active ? m_call.meeting.signInResult : std::string("VOTE_EXPIRED");
    return result;
}
