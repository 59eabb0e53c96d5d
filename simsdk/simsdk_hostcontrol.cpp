// The host's control of the local participant, as a scenario meeting scripts it in "hostActions": each action is
// played on the service thread `afterMs` after the call connected (simulated clock), as the callbacks a real
// service sends when a host uses the host console. Actions of an ended call are dropped.
#include "simsdk.h"

#include <QByteArray>
#include <QDateTime>
#include <QJsonDocument>
#include <QJsonObject>

using namespace PyxaSDK;

namespace {
std::string base64(const std::string &text)
{
    return QByteArray::fromStdString(text).toBase64().toStdString();
}
} // namespace

void SimSdk::scheduleHostActions(uint64_t generation, const SimMeeting &meeting)
{
    m_call.hostDisableMute = false;
    m_call.hostMuteSpk.clear();
    for (const SimHostAction &step : meeting.hostActions) {
        m_service.postAfter(step.afterMs, [this, generation, step] {
            IPyxaSDKCallbacks *cb = callbacks();
            if (!cb || !m_call.active || m_call.generation != generation)
                return;
            playHostAction(*cb, step);
        });
    }
}

void SimSdk::playHostAction(IPyxaSDKCallbacks &cb, const SimHostAction &step)
{
    const std::string &action = step.action;
    // The management record carries a microphone command once; a forced mute and a listening ban stay.
    const auto management = [&](const std::string &muteMic) {
        KyConfMgmtInfo info = managementRecord(scenario());
        info.muteMic = muteMic;
        info.disableMute = m_call.hostDisableMute;
        info.muteSpk = m_call.hostMuteSpk;
        cb.onConfMgmtChanged(info);
    };
    if (action == "forcemute") {
        m_call.hostDisableMute = true;
        management("forcemute");
    } else if (action == "mute" || action == "unmute") {
        m_call.hostDisableMute = false;
        management(action);
    } else if (action == "muteSpk") {
        m_call.hostMuteSpk = step.value;
        management(std::string());
    } else if (action == "unmuteRequest") {
        // The host console asks a muted participant to unmute; the client answers with meetingControlMuteRequest.
        QJsonObject request{{QStringLiteral("meetingId"), QString::fromStdString(m_call.meetingId)},
                            {QStringLiteral("confUri"), QString::fromStdString(m_call.meeting.number)},
                            {QStringLiteral("uri"), QString::fromStdString(localUri())},
                            {QStringLiteral("encryption"), QStringLiteral("0")}};
        const QByteArray text = QJsonDocument(request).toJson(QJsonDocument::Compact);
        cb.onMeetingControlMuteActionChange(text.constData());
    } else if (action == "cameraClose" || action == "cameraOpenRequest") {
        KyMeetingControlMuteChangeParam param;
        param.cameraClosedByHost = action == "cameraClose";
        cb.onMeetingControlVideoMuteActionChange(param);
    } else if (action == "renameAllowed") {
        cb.onModifyNameAuthority(m_call.meetingId.c_str(), step.value != "false" && step.value != "0");
    } else if (action == "speakRequest") {
        // A participant raises a hand: the request names them (Base64 of the UTF-8 name) and is keyed by their URI.
        const std::string name = step.value.empty() ? std::string("Alice") : step.value;
        KyApplySpeakInfo info;
        info.requester = base64(name);
        info.operation = "requestSpeak";
        info.target = participantUri(name);
        info.time = std::to_string(QDateTime::currentMSecsSinceEpoch() + m_clock.nowMs());
        cb.onApplySpeakingResult(0, info);
    } else if (action == "cochair") {
        // The host makes the participant co-host ("on", true) or takes the role back.
        cb.onCoChairAuthorityChanged(step.value == "on" || step.value == "true" || step.value == "1");
    } else if (action == "howling") {
        cb.onHowlingDetected(true);
    } else if (action == "networkLevel") {
        // The periodic reports carry the new level from now on.
        m_call.meeting.networkLevel = static_cast<int32_t>(std::atoi(step.value.c_str()));
        publishMediaView();
        cb.onNetworkIndicatorLevelChanged(m_call.meeting.networkLevel);
    }
}
