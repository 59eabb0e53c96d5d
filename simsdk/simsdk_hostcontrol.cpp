// The host's control of the local participant, as a scenario meeting scripts it in "hostActions": each action is
// played on the service thread `afterMs` after the call connected (simulated clock), as the callbacks a real
// service sends when a host uses the host console. Actions of an ended call are dropped.
//
// The host console's own calls (the service's API its page reaches over HTTP): "members" lists who is in the
// meeting, "muteAll" and "unmuteAll" (POST) switch every other participant's microphone; the service answers the
// local participant's console only while the local participant hosts the running meeting the call names.
#include "simsdk.h"

#include <QByteArray>
#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QUrlQuery>

#include <chrono>
#include <future>
#include <memory>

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

int SimSdk::serveConsoleCall(const std::string &method, const std::string &path, const std::string &query,
                             std::string *json)
{
    const QUrlQuery items(QString::fromStdString(query));
    const std::string number = items.queryItemValue(QStringLiteral("conferenceNo")).toStdString();
    auto done = std::make_shared<std::promise<std::pair<int, std::string>>>();
    std::future<std::pair<int, std::string>> answer = done->get_future();
    if (!m_service.post([this, method, path, number, done] { done->set_value(consoleCall(method, path, number)); }))
        return 503;
    constexpr auto kWait = std::chrono::seconds(5);
    if (answer.wait_for(kWait) != std::future_status::ready)
        return 503;
    const std::pair<int, std::string> result = answer.get();
    *json = result.second;
    return result.first;
}

std::pair<int, std::string> SimSdk::consoleCall(const std::string &method, const std::string &path,
                                                const std::string &number)
{
    const auto error = [](int status, const char *text) {
        const QJsonObject body{{QStringLiteral("error"), QLatin1String(text)}};
        return std::make_pair(status, QJsonDocument(body).toJson(QJsonDocument::Compact).toStdString());
    };
    if (!m_call.active || number.empty() || number != m_call.meeting.number)
        return error(404, "no such meeting");
    if (!m_session || m_session->account != m_call.meeting.hostAccount)
        return error(403, "not the host");
    const bool post = method == "POST";
    if (post && (path == "muteAll" || path == "unmuteAll")) {
        const bool mute = path == "muteAll";
        record(mute ? "muteAll" : "unmuteAll", {arg("conferenceNo", number)});
        for (SimParticipant &p : m_call.meeting.participants) {
            if (std::find(m_call.present.begin(), m_call.present.end(), p.displayName) != m_call.present.end())
                p.audioMuted = mute;
        }
        if (IPyxaSDKCallbacks *cb = callbacks())
            answerLayout(*cb);
    } else if (!post && path == "members") {
        record("conferenceMembers", {arg("conferenceNo", number)});
    } else {
        return error(404, "no such call");
    }
    bool micMuted = false;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        micMuted = m_micMuted;
    }
    QJsonArray members;
    const QString host = QString::fromStdString(m_session->displayName);
    members.append(QJsonObject{{QStringLiteral("name"), host},
                               {QStringLiteral("host"), true},
                               {QStringLiteral("audioMuted"), micMuted},
                               {QStringLiteral("videoMuted"), m_call.localVideoMuted}});
    for (const std::string &name : m_call.present) {
        for (const SimParticipant &p : m_call.meeting.participants) {
            if (p.displayName != name)
                continue;
            members.append(QJsonObject{{QStringLiteral("name"), QString::fromStdString(name)},
                                       {QStringLiteral("host"), false},
                                       {QStringLiteral("audioMuted"), p.audioMuted},
                                       {QStringLiteral("videoMuted"), p.videoMuted}});
        }
    }
    const QJsonObject body{{QStringLiteral("conferenceNo"), QString::fromStdString(number)},
                           {QStringLiteral("members"), members}};
    return {200, QJsonDocument(body).toJson(QJsonDocument::Compact).toStdString()};
}
