// What a scenario meeting reports once the call connected beyond its roster: the chat permission, the live broadcast
// it runs, the AI caption support answer, the host's conference captions, interpretation messages and cloud
// recordings the service stops, each on the simulated clock for as long as the call lasts.
#include "simsdk.h"

#include <utility>

using namespace PyxaSDK;

namespace {
// Turns the meeting data of a scenario into callbacks, some sent at once and the rest from delayed
// jobs on the service. The records for captions and interpretation are built before they are
// queued, so a job carries its own copy. A job looks up the callbacks again when it fires and
// compares the call's generation with the one it was queued for. AI captions are bound to a run
// number as well, which speakCaptions raises and scheduleCaptions checks.
constexpr int32_t kCloudRecordIdle = 0;
constexpr int32_t kCloudRecordByOthers = 2;

KyConfCaption captionRecord(const SimCaption &c)
{
    KyConfCaption record;
    record.action = c.action;
    record.content = c.content;
    record.location = c.location;
    record.scroll = c.scroll;
    record.fontSize = c.fontSize;
    record.opacity = c.transparency;
    record.backgroundColor = c.backgroundColor;
    record.fontColor = c.fontColor;
    return record;
}

KyTranlationSource interpretationRecord(const SimInterpretation &i)
{
    KyTranlationSource record;
    record.type = i.type;
    // The array gets its full length first because the loop writes by index instead of appending.
    record.channels = KyArray<KyTranslationChannel>(static_cast<int32_t>(i.channels.size()));
    for (size_t n = 0; n < i.channels.size(); ++n) {
        record.channels.elements[n].languageId = i.channels[n].languageId;
        record.channels.elements[n].nameZh = i.channels[n].nameZh;
        record.channels.elements[n].nameEn = i.channels[n].nameEn;
    }
    record.assignedLanguageId = i.assignedLanguageId;
    record.originalEnabled = i.originalEnabled;
    record.assignedNameZh = i.assignedNameZh;
    record.assignedNameEn = i.assignedNameEn;
    record.sourceLanguageId = i.sourceLanguageId;
    record.targetLanguageId = i.targetLanguageId;
    record.leave = i.leave;
    record.isTranslator = i.isTranslator;
    return record;
}
} // namespace

void SimSdk::reportMeetingExtras(IPyxaSDKCallbacks &cb, const SimMeeting &meeting, uint64_t generation)
{
    // Tests whether the scenario holds an answer, not what the answer says; without one no
    // callback is made.
    if (meeting.aiCaptionSupport)
        cb.onAICaptionLanguageSupportResult(*meeting.aiCaptionSupport);
    if (!meeting.live.empty()) {
        // Held in a local string so that the pointer passed on stays valid through the callback;
        // without a session the URI is empty.
        const std::string own = m_session ? std::string(accountInfo(*m_session).callUri.c_str()) : std::string();
        cb.onLiveStatusNotification(0, true, meeting.live.c_str(), own.c_str());
    }
    // Each job runs only while the call that scheduled it lasts.
    const auto later = [this, generation](int64_t afterMs, std::function<void(IPyxaSDKCallbacks &)> job) {
        m_service.postAfter(afterMs, [this, generation, job = std::move(job)] {
            IPyxaSDKCallbacks *callbacks = this->callbacks();
            // An active call alone is not enough: if call 4 ends and call 5 begins before the
            // delay is over, the job finds an active call but 5 is not 4, and it drops out.
            if (callbacks && m_call.active && m_call.generation == generation)
                job(*callbacks);
        });
    };
    const auto chat = [this](const char *on) {
        KyIMPermission permission;
        permission.firstChatSwitch = on;
        permission.meetingId = m_call.meetingId;
        permission.secondChatSwitch = on;
        permission.waitingRoomChatSwitch = on;
        return permission;
    };
    cb.onIMPermissionChanged(chat("on"));
    // A negative delay leaves chat on for the whole call; 0 still goes through the queue, after
    // the "on" sent above.
    if (meeting.chatOffAfterMs >= 0) {
        const KyIMPermission off = chat("off");
        later(meeting.chatOffAfterMs, [off](IPyxaSDKCallbacks &c) { c.onIMPermissionChanged(off); });
    }
    for (const SimCaption &caption : meeting.confCaptions) {
        // Converted here so that the job needs nothing from `meeting` when it fires. The delays
        // are not chained: captions with 1000 and 3000 are due 1 and 3 seconds from now.
        const KyConfCaption record = captionRecord(caption);
        later(caption.afterMs, [record](IPyxaSDKCallbacks &c) { c.onConfCaptionChanged(record); });
    }
    for (const SimInterpretation &push : meeting.interpretation) {
        const KyTranlationSource record = interpretationRecord(push);
        later(push.afterMs, [record](IPyxaSDKCallbacks &c) { c.onTranslatioWSMessageRecieved(record); });
    }
    if (meeting.othersRecordAfterMs >= 0) {
        // Someone else starts cloud recording: state 2, with the meeting's recording information.
        later(meeting.othersRecordAfterMs, [this](IPyxaSDKCallbacks &c) {
            // Set before the callback, so code that runs in answer to it already finds the
            // recording marked as running.
            m_call.cloudRecording = true;
            c.onRecordResult(static_cast<KyCloudRecordState>(kCloudRecordByOthers), 0, simRecordInfo(m_call).c_str(),
                             "");
        });
    }
    for (const SimRecordIdle &idle : meeting.recordIdle) {
        // These delays also count from now, not from the start of the recording: with a start at
        // 2000 and an idle entry at 5000, state 2 is reported after 2 seconds and state 0 after 5.
        later(idle.afterMs, [this, idle](IPyxaSDKCallbacks &c) {
            m_call.cloudRecording = false;
            c.onRecordResult(static_cast<KyCloudRecordState>(kCloudRecordIdle), idle.err, "", idle.reason.c_str());
        });
    }
}

// Runs on the service thread. Each change of the language ends the captions of the one before; while it is not 0
// in a call the scenario's captions are spoken from the start.
void SimSdk::speakCaptions(KyAICaptionLanguage language)
{
    // Raised before the early return below, so that switching captions off also invalidates the
    // jobs already queued for the old run.
    const uint64_t run = ++m_call.captionRun;
    m_call.captionLanguage = language;
    if (!m_call.active || language == KyAICaptionLanguage_OFF || m_call.meeting.captions.empty())
        return;
    scheduleCaptions(m_call.generation, run);
}

void SimSdk::scheduleCaptions(uint64_t generation, uint64_t run)
{
    // The generation catches a new call, the run a change of language within the same call.
    const auto current = [this, generation, run] {
        return m_call.active && m_call.generation == generation && m_call.captionRun == run;
    };
    for (const SimAICaption &caption : m_call.meeting.captions) {
        KyAICaptionInfo record;
        record.text = caption.text;
        record.translation = caption.translation;
        record.sourceLanguage = static_cast<KyAICaptionLanguage>(caption.sourceLanguage);
        // Depends on the source alone: English goes to Chinese, any other source to English.
        record.targetLanguage = caption.sourceLanguage == KyAICaptionLanguage_ENGLISH ? KyAICaptionLanguage_CHINESE
                                                                                      : KyAICaptionLanguage_ENGLISH;
        record.speakerName = caption.speaker;
        record.captionKey = caption.key;
        m_service.postAfter(caption.afterMs, [this, current, record] {
            IPyxaSDKCallbacks *cb = callbacks();
            if (cb && current())
                cb->onAICaptionInfoChanged(record);
        });
    }
    // The next round is timed from the start of this one, not from its last caption. With a loop
    // of 10000 and a caption at 12000, that caption still arrives 2 seconds into round two, as
    // both rounds share one run. Zero or less plays the captions once.
    if (m_call.meeting.captionLoopMs > 0) {
        m_service.postAfter(m_call.meeting.captionLoopMs, [this, current, generation, run] {
            if (current())
                scheduleCaptions(generation, run);
        });
    }
}
