/*
 * Turns a scenario's JSON text into a SimScenario and supplies the built-in demo scenario that
 * such a text modifies. fromJson parses into a copy of demo(), section by section, and hands the
 * copy over only at the end. The small readers (text, flag, number, texts) never fail: a missing
 * or wrongly typed value becomes the caller's fallback or an empty result. Some section parsers
 * build a fresh record, while those for rooms, the client configuration and the server write over
 * an existing one and keep what the text leaves out. Placeholders in addresses are resolved while
 * parsing, so the finished scenario holds addresses ready for use. The lookups hand out pointers
 * into the scenario's own lists.
 */
#include "simscenario.h"
#include "simsdk_notices.h"

#include "simfileserver.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QUrl>

#include <algorithm>
#include <cstring>
#include <utility>

#include <dlfcn.h>

#ifndef KY_SIM_DEMO_PASSWORD
#error "KY_SIM_DEMO_PASSWORD must be defined by the build"
#endif

namespace {

// Accepts JSON strings only and converts nothing: a meeting number written as 9200001 without
// quotes yields the fallback. An empty string is still a string, so "" replaces a non-empty
// fallback; passing the current value as fallback is how the in-place parsers keep it.
std::string text(const QJsonObject &o, const char *key, const std::string &fallback = std::string())
{
    const QJsonValue v = o.value(QLatin1String(key));
    return v.isString() ? v.toString().toStdString() : fallback;
}

// Strict like text(): the number 1 or the string "true" is not a JSON boolean and gives the
// fallback.
bool flag(const QJsonObject &o, const char *key, bool fallback)
{
    const QJsonValue v = o.value(QLatin1String(key));
    return v.isBool() ? v.toBool() : fallback;
}

// Reads through a double, so whole numbers are exact up to 2^53 and a fraction is cut towards
// zero: 2.9 gives 2 and -2.9 gives -2. A number written as a string gives the fallback.
int64_t number(const QJsonObject &o, const char *key, int64_t fallback)
{
    const QJsonValue v = o.value(QLatin1String(key));
    if (!v.isDouble())
        return fallback;
    // A number beyond 64 bits has no integer; the text's times and counts end well inside the range.
    constexpr double kLimit = 9.2e18;
    // The clamp has to come before the cast, because casting a double outside the range of int64_t
    // is undefined. 9.2e18 lies just below 2^63, about 9.223e18, so 1e30 becomes
    // 9200000000000000000.
    return static_cast<int64_t>(std::clamp(v.toDouble(), -kLimit, kLimit));
}

// An element that is not a string becomes an empty string instead of being skipped, so the later
// elements keep their positions; serverConfig depends on that. Anything but an array gives an
// empty list.
std::vector<std::string> texts(const QJsonValue &v)
{
    std::vector<std::string> out;
    for (const QJsonValue &e : v.toArray())
        out.push_back(e.toString().toStdString());
    return out;
}

std::string withPages(std::string t)
{
    // "@pages@": the pages' folder; "@files@" and "@site@": the address of the service's web server, which starts
    // when a scenario first names it; "@api@": the address of its API, percent-encoded for a query item.
    const std::pair<const char *, std::string (*)()> places[] = {{"@pages@", &SimScenario::pagesUrl},
                                                                  {"@files@", &SimScenario::siteUrl},
                                                                  {"@site@", &SimScenario::siteUrl},
                                                                  {"@api@", &SimScenario::apiQueryValue}};
    for (const auto &place : places) {
        const size_t at = t.find(place.first);
        if (at != std::string::npos)
            t.replace(at, std::strlen(place.first), place.second());
    }
    return t;
}

// A room section: every field left out keeps the account's current value.
void parseMeetingRoom(const QJsonObject &room, SimAccount &a)
{
    // The section is spread over two records: the room's number, name, password and address book
    // scope live on the account itself, the rest in its meetingRoom. Each read passes the current
    // value as its fallback, which allows several sections to be laid over one another.
    SimMeetingRoom &r = a.meetingRoom;
    a.addressBookScope = flag(room, "addressBookScope", a.addressBookScope);
    r.id = text(room, "id", r.id);
    a.roomNumber = text(room, "meetingNumber", a.roomNumber);
    a.roomName = text(room, "displayName", a.roomName);
    a.roomPassword = text(room, "password", a.roomPassword);
    r.meetingControlPassword = text(room, "meetingControlPassword", r.meetingControlPassword);
    r.autoMute = static_cast<int32_t>(number(room, "autoMute", r.autoMute));
    // Unlike the flags below, config is replaced as a whole and not merged. A value that is not an
    // object is stored as "{}".
    if (room.contains(QLatin1String("config")))
        r.config = QJsonDocument(room.value(QLatin1String("config")).toObject())
                       .toJson(QJsonDocument::Compact)
                       .toStdString();
    // Merged key by key: flags the section does not name stay as they are, and a named flag whose
    // value is not a boolean becomes false.
    const QJsonObject flags = room.value(QLatin1String("flags")).toObject();
    for (auto it = flags.begin(); it != flags.end(); ++it)
        r.flags[it.key().toStdString()] = it.value().toBool();
    const QJsonObject charge = room.value(QLatin1String("chargeMeeting")).toObject();
    r.onlyScheduledCall = text(charge, "onlyScheduledCall", r.onlyScheduledCall);
    r.approvalRequired = text(charge, "approvalRequired", r.approvalRequired);
    const QJsonObject capacity = room.value(QLatin1String("capacity")).toObject();
    r.upgradable = static_cast<int32_t>(number(capacity, "upgradable", r.upgradable));
    // The current address passes through withPages again when the section leaves it out. That is
    // harmless when a second section is laid over the first, since a resolved address has no
    // placeholder left to replace.
    r.upgradeUrl = withPages(text(capacity, "upgradeUrl", r.upgradeUrl));
    r.capacityZhCN = text(capacity, "zh_CN", r.capacityZhCN);
    r.capacityZhTW = text(capacity, "zh_TW", r.capacityZhTW);
    r.capacityOther = text(capacity, "other", r.capacityOther);
}

// Starts from a blank SimAccount, so nothing is taken over from the demo account, even for an
// entry with the same name. Fields left out get the fallbacks given here.
SimAccount parseAccount(const QJsonObject &o)
{
    SimAccount a;
    a.account = text(o, "account");
    a.password = text(o, "password");
    a.userId = static_cast<int32_t>(number(o, "userId", 0));
    // Falls back to the account name, which therefore has to be read first: {"account": "ann"} is
    // displayed as "ann".
    a.displayName = text(o, "displayName", a.account);
    a.avatar = text(o, "avatar");
    a.callUri = text(o, "callUri");
    a.phone = text(o, "phone");
    a.email = text(o, "email");
    a.verifyCode = text(o, "verifyCode");
    a.token = text(o, "token");
    a.roomNumber = text(o, "roomNumber");
    a.roomName = text(o, "roomName");
    a.roomPassword = text(o, "roomPassword");
    a.mustChangePassword = flag(o, "mustChangePassword", false);
    a.strongPassword = flag(o, "strongPassword", false);
    a.enterprise = flag(o, "enterprise", false);
    a.enterpriseId = text(o, "enterpriseId");
    a.enterpriseName = text(o, "enterpriseName");
    a.coHost = flag(o, "coHost", false);
    a.manager = flag(o, "manager", false);
    a.ssoCode = text(o, "ssoCode");
    a.loginError = static_cast<int32_t>(number(o, "loginError", 0));
    a.loginErrorReason = text(o, "loginErrorReason");
    // The fallback -1 keeps "left out" apart from 0, which is a valid delay of no time at all. The
    // other optional delays in these parsers follow the same convention.
    a.kickOutAfterMs = static_cast<int64_t>(number(o, "kickOutAfterMs", -1));
    a.kickOutReason = static_cast<int32_t>(number(o, "kickOutReason", 0));
    for (const QJsonValue &v : o.value(QLatin1String("callHistory")).toArray()) {
        const QJsonObject h = v.toObject();
        SimHistoryRecord r;
        r.displayName = text(h, "displayName");
        r.number = text(h, "number");
        r.avatar = withPages(text(h, "avatar"));
        r.callType = static_cast<int32_t>(number(h, "callType", 0));
        r.kind = text(h, "kind", r.kind);
        r.minutesAgo = number(h, "minutesAgo", 0);
        a.callHistory.push_back(r);
    }
    a.twoStep = flag(o, "twoStep", false);
    a.addressBookScope = flag(o, "addressBookScope", false);
    // Read last because it writes to fields already filled above. With "roomNumber" "9100001" and
    // a meetingRoom whose "meetingNumber" is "9100002", the account ends up with 9100002; if the
    // section leaves the number out, 9100001 stays.
    if (o.contains(QLatin1String("meetingRoom")))
        parseMeetingRoom(o.value(QLatin1String("meetingRoom")).toObject(), a);
    return a;
}

// Changes the configuration in place. An empty object changes nothing, so parseServer can call
// this without first checking that the section exists.
void parseClientConfig(const QJsonObject &o, SimClientConfig &c)
{
    c.accountStatus = static_cast<int32_t>(number(o, "accountStatus", c.accountStatus));
    c.logoUrl = text(o, "logoUrl", c.logoUrl);
    c.enableChangeName = flag(o, "enableChangeName", c.enableChangeName);
    c.largeMeeting = flag(o, "largeMeeting", c.largeMeeting);
    c.localRecording = flag(o, "localRecording", c.localRecording);
    c.showAttendee = flag(o, "showAttendee", c.showAttendee);
    c.showHostMeeting = flag(o, "showHostMeeting", c.showHostMeeting);
    c.showInviteMeeting = flag(o, "showInviteMeeting", c.showInviteMeeting);
    c.showJoinMeeting = flag(o, "showJoinMeeting", c.showJoinMeeting);
    c.showScheduleMeeting = flag(o, "showScheduleMeeting", c.showScheduleMeeting);
    c.showLive = flag(o, "showLive", c.showLive);
    c.nameModifyLocked = flag(o, "nameModifyLocked", c.nameModifyLocked);
    // A list present in the text replaces the current one completely, and an empty list removes
    // every feature. The key has to be tested because value() on a missing key would also give an
    // empty array.
    if (o.contains(QLatin1String("features"))) {
        c.features.clear();
        for (const QJsonValue &e : o.value(QLatin1String("features")).toArray()) {
            const QJsonObject f = e.toObject();
            c.features.push_back({text(f, "name"), flag(f, "enabled", false), withPages(text(f, "url"))});
        }
    }
    c.cloudRecordingAllowed = flag(o, "cloudRecordingAllowed", c.cloudRecordingAllowed);
    c.showRecording = flag(o, "showRecording", c.showRecording);
    c.applySpeak = flag(o, "applySpeak", c.applySpeak);
    c.contentLive = flag(o, "contentLive", c.contentLive);
    c.hdRecording = flag(o, "hdRecording", c.hdRecording);
    c.multiContent = flag(o, "multiContent", c.multiContent);
    c.multiShareWindowCount = static_cast<int32_t>(number(o, "multiShareWindowCount", c.multiShareWindowCount));
    // Switches are merged by name, in contrast to the lists around them: {"feedback288": false}
    // over the demo turns off that one switch and leaves uiConfig188 on.
    const QJsonObject switches = o.value(QLatin1String("switches")).toObject();
    for (auto it = switches.begin(); it != switches.end(); ++it)
        c.switches[it.key().toStdString()] = it.value().toBool();
    if (o.contains(QLatin1String("shareChannels")))
        c.shareChannels = texts(o.value(QLatin1String("shareChannels")));
    if (o.contains(QLatin1String("virtualBackgroundUrls")))
        c.virtualBackgroundUrls = texts(o.value(QLatin1String("virtualBackgroundUrls")));
    c.virtualBackgroundInitValue = flag(o, "virtualBackgroundInitValue", c.virtualBackgroundInitValue);
}

// Works on the server settings already in s, which fromJson takes from the demo. Single values
// left out stay; the lists serverConfig, capabilities and routeGroups are replaced whole when
// their key is present.
void parseServer(const QJsonObject &o, SimServer &s)
{
    if (o.contains(QLatin1String("serverConfig"))) {
        s.serverConfig = texts(o.value(QLatin1String("serverConfig")));
        // The position of an entry is its meaning, so the list must have the fourteen entries that
        // demo() also fills. A shorter list is padded with empty strings, not with the demo's
        // values, and a longer one is cut.
        s.serverConfig.resize(14);
        // "@pages@" stands for the folder of the simulated service's pages beside the library.
        for (std::string &t : s.serverConfig)
            t = withPages(t);
    }
    if (o.contains(QLatin1String("capabilities"))) {
        s.capabilities.clear();
        for (const QJsonValue &e : o.value(QLatin1String("capabilities")).toArray())
            s.capabilities.push_back(e.toInt());
    }
    // Two spellings are accepted: an object is stored as compact JSON, a string is stored exactly
    // as written, without being parsed. Any other type, or a missing key, keeps the current text.
    const QJsonValue cloud = o.value(QLatin1String("cloudConfig"));
    if (cloud.isObject())
        s.cloudConfig = QJsonDocument(cloud.toObject()).toJson(QJsonDocument::Compact).toStdString();
    else if (cloud.isString())
        s.cloudConfig = cloud.toString().toStdString();
    s.liveDomainUrl = text(o, "liveDomainUrl", s.liveDomainUrl);
    s.nameCharacters = text(o, "nameCharacters", s.nameCharacters);
    s.defaultNameCharacters = text(o, "defaultNameCharacters", s.defaultNameCharacters);
    s.cellsPerPage = static_cast<int32_t>(number(o, "cellsPerPage", s.cellsPerPage));
    s.faceRecognition = flag(o, "faceRecognition", s.faceRecognition);
    // The groups replace the current ones together. A group without routes is still kept, with an
    // empty route list, and its kind is "default" unless the text gives another.
    if (o.contains(QLatin1String("routeGroups"))) {
        s.routeGroups.clear();
        for (const QJsonValue &g : o.value(QLatin1String("routeGroups")).toArray()) {
            const QJsonObject group = g.toObject();
            SimRouteGroup routeGroup;
            routeGroup.name = text(group, "name");
            routeGroup.kind = text(group, "kind", "default");
            for (const QJsonValue &r : group.value(QLatin1String("routes")).toArray()) {
                const QJsonObject route = r.toObject();
                routeGroup.routes.push_back(
                    {text(route, "code"), static_cast<int32_t>(number(route, "networkType", 0))});
            }
            s.routeGroups.push_back(routeGroup);
        }
    }
    s.virtualBackground = flag(o, "virtualBackground", s.virtualBackground);
    parseClientConfig(o.value(QLatin1String("clientConfig")).toObject(), s.clientConfig);
}

// "box" is [left, top, right, bottom] in 1/10000 of the frame; values outside 0..10000 are clamped.
SimFace parseFace(const QJsonObject &o)
{
    SimFace face;
    face.name = text(o, "name");
    face.organisation = text(o, "organisation");
    face.extraLine = text(o, "extra");
    const QJsonArray box = o.value(QLatin1String("box")).toArray();
    // Only a box of exactly four values is used; with any other length the four edges keep the
    // values a new SimFace has.
    if (box.size() == 4) {
        // The pointers are in the order of the JSON array, so index i reads and writes the same
        // edge. [-5, 2500, 5000, 12000] gives left 0, top 2500, right 5000, bottom 10000. Clamping
        // first means that the result fits into uint16_t. toInt takes whole numbers only, so 0.25
        // reads as 0.
        uint16_t *edges[] = {&face.left, &face.top, &face.right, &face.bottom};
        for (int i = 0; i < 4; ++i)
            *edges[i] = static_cast<uint16_t>(qBound(0, box.at(i).toInt(), 10000));
    }
    return face;
}

// Builds one meeting from a blank SimMeeting. Its hostActions are collected from three places: the
// "hostActions" list, the participants' raised hands and the unmute request. They stand in the
// order of reading, not of time, so a reader of the list must go by afterMs.
SimMeeting parseMeeting(const QJsonObject &o)
{
    SimMeeting m;
    m.number = text(o, "number");
    m.password = text(o, "password");
    m.topic = text(o, "topic");
    m.startTime = number(o, "startTime", 0);
    m.scheduleId = text(o, "scheduleId");
    m.startInMs = number(o, "startInMs", 0);
    m.remindAfterMs = number(o, "remindAfterMs", -1);
    m.hostAccount = text(o, "host");
    m.contentSharer = text(o, "contentSharer");
    for (const QJsonValue &sv : o.value(QLatin1String("contentSharers")).toArray())
        m.contentSharers.push_back(sv.toString().toStdString());
    m.whiteboardSharer = text(o, "whiteboardSharer");
    m.whiteboardAfterMs = number(o, "whiteboardAfterMs", -1);
    // One reader for both stroke lists, which have the same form and differ only in their key.
    // Colour, width and tag fall back to the values of a new SimAnnotationStroke.
    const auto strokes = [&o](const char *key) {
        std::vector<SimAnnotationStroke> list;
        for (const QJsonValue &sv : o.value(QLatin1String(key)).toArray()) {
            const QJsonObject so = sv.toObject();
            SimAnnotationStroke stroke;
            stroke.afterMs = number(so, "afterMs", 0);
            for (const QJsonValue &pv : so.value(QLatin1String("points")).toArray()) {
                const QJsonArray pair = pv.toArray();
                // A point must be a pair. Other entries are dropped and the rest close up:
                // [[0,0],[100],[200,50]] gives the two points (0,0) and (200,50).
                if (pair.size() == 2)
                    stroke.points.emplace_back(pair.at(0).toInt(), pair.at(1).toInt());
            }
            stroke.color = text(so, "color", stroke.color);
            stroke.width = static_cast<int32_t>(number(so, "width", stroke.width));
            stroke.tag = static_cast<int32_t>(number(so, "tag", stroke.tag));
            // Keeps the number of pieces at 1 or more, so that 0 or a negative number in the text
            // cannot leave a stroke without a piece.
            stroke.pieces = std::max<int32_t>(1, static_cast<int32_t>(number(so, "pieces", 1)));
            list.push_back(stroke);
        }
        return list;
    };
    m.annotationStrokes = strokes("annotationStrokes");
    m.whiteboardStrokes = strokes("whiteboardStrokes");
    m.recording = flag(o, "recording", false);
    if (o.contains(QLatin1String("recordMode"))) {
        // Kept as JSON text: the text "1" and the number 1 are different record modes for the client.
        const QJsonArray wrapped{o.value(QLatin1String("recordMode"))};
        // A QJsonDocument holds an object or an array at its top level, not a bare value, hence
        // the array around it. Compact output adds no white space, so cutting one character from
        // each end removes just the brackets: [1] gives 1, and ["1"] gives "1" with its quotes.
        const QByteArray array = QJsonDocument(wrapped).toJson(QJsonDocument::Compact);
        m.recordMode = array.mid(1, array.size() - 2).toStdString();
    }
    m.othersRecordAfterMs = number(o, "othersRecordAfterMs", -1);
    m.waitingRoom = flag(o, "waitingRoom", false);
    m.admitAfterMs = number(o, "admitAfterMs", -1);
    m.holdTip = text(o, "holdTip");
    for (const QJsonValue &wv : o.value(QLatin1String("waiting")).toArray()) {
        const QJsonObject w = wv.toObject();
        m.waiting.push_back({number(w, "afterMs", 0), static_cast<int32_t>(number(w, "count", 0))});
    }
    m.encryption = text(o, "encryption");
    const QJsonObject network = o.value(QLatin1String("network")).toObject();
    // Figures the network object leaves out, or all of them when there is no such object, keep the
    // defaults of the new meeting.
    const auto figure = [&network](const char *key, int32_t fallback) {
        return static_cast<int32_t>(number(network, key, fallback));
    };
    m.network.rtt = figure("rtt", m.network.rtt);
    m.network.rxBandwidth = figure("rxBandwidth", m.network.rxBandwidth);
    m.network.rxJitter = figure("rxJitter", m.network.rxJitter);
    m.network.rxLoss = figure("rxLoss", m.network.rxLoss);
    m.network.txBandwidth = figure("txBandwidth", m.network.txBandwidth);
    m.network.txJitter = figure("txJitter", m.network.txJitter);
    m.network.txLoss = figure("txLoss", m.network.txLoss);
    m.onlyOwnerInvite = flag(o, "onlyOwnerInvite", false);
    m.callerIsHost = flag(o, "callerIsHost", false);
    m.watermark = text(o, "watermark");
    m.joinLink = text(o, "joinLink");
    m.dialNumber = text(o, "dialNumber");
    m.otherNumber = text(o, "otherNumber");
    m.voiceInput = text(o, "voiceInput");
    m.networkLevel = static_cast<int32_t>(number(o, "networkLevel", m.networkLevel));
    m.endAfterMs = number(o, "endAfterMs", m.endAfterMs);
    m.endReason = text(o, "endReason", m.endReason);
    m.peerDeviceType = text(o, "peerDeviceType", m.peerDeviceType);
    // Assigned only when the text has an object here; null or a missing key leaves m.conflict as
    // the new meeting has it. An empty object does count as a conflict, with empty texts and both
    // codes 0.
    const QJsonValue conflict = o.value(QLatin1String("conflict"));
    if (conflict.isObject()) {
        const QJsonObject c = conflict.toObject();
        SimConflict other;
        other.meetingId = text(c, "meetingId");
        other.number = text(c, "number");
        other.title = text(c, "title");
        other.queryCode = static_cast<int32_t>(number(c, "queryCode", 0));
        other.endCode = static_cast<int32_t>(number(c, "endCode", 0));
        m.conflict = other;
    }
    for (const QJsonValue &av : o.value(QLatin1String("hostActions")).toArray()) {
        const QJsonObject a = av.toObject();
        SimHostAction step;
        step.afterMs = number(a, "afterMs", 0);
        // "muteSpk on" may also be written as the action "muteSpk" with the value "on".
        const QStringList words =
            a.value(QLatin1String("action")).toString().split(QLatin1Char(' '), Qt::SkipEmptyParts);
        // value(0) gives an empty string for an empty list, where at(0) would be out of range, so
        // an entry without "action" still makes a step, with an empty action name.
        step.action = words.value(0).toStdString();
        // The value is kept as text whatever its JSON type: 3 becomes "3" and true becomes "true".
        // An explicit value wins over the second word, so "muteSpk on" with the value "off" gives
        // "off". Words after the second are not used.
        const QJsonValue value = a.value(QLatin1String("value"));
        if (value.isDouble())
            step.value = std::to_string(value.toInt());
        else if (value.isBool())
            step.value = value.toBool() ? "true" : "false";
        else if (value.isString())
            step.value = value.toString().toStdString();
        else if (words.size() > 1)
            step.value = words.value(1).toStdString();
        m.hostActions.push_back(step);
    }
    for (const QJsonValue &pv : o.value(QLatin1String("participants")).toArray()) {
        const QJsonObject p = pv.toObject();
        SimParticipant participant;
        participant.displayName = text(p, "displayName");
        participant.avatar = text(p, "avatar");
        participant.deviceType = text(p, "deviceType", participant.deviceType);
        participant.audioMuted = flag(p, "audioMuted", false);
        participant.videoMuted = flag(p, "videoMuted", false);
        participant.joinAfterMs = number(p, "joinAfterMs", 0);
        participant.leaveAfterMs = number(p, "leaveAfterMs", -1);
        // The face is filled only from an object, so a participant without one keeps the face
        // member as constructed, which differs from a face with empty texts.
        if (p.value(QLatin1String("face")).isObject())
            participant.face = parseFace(p.value(QLatin1String("face")).toObject());
        participant.fecc = static_cast<int32_t>(number(p, "fecc", 0));
        // A delay of 0 or more also becomes a host action below, carrying the participant's name:
        // "Ann" with 5000 adds a "speakRequest" at 5000 ms with the value "Ann". The default -1
        // adds nothing. The name must already be read at that point.
        participant.applySpeakAfterMs = number(p, "applySpeakAfterMs", -1);
        participant.audioCodec = text(p, "audioCodec", participant.audioCodec);
        const auto bitrate = [&p](const char *key, int32_t fallback) {
            return static_cast<int32_t>(number(p, key, fallback));
        };
        participant.audioBitrate = bitrate("audioBitrate", participant.audioBitrate);
        participant.videoBitrate = bitrate("videoBitrate", participant.videoBitrate);
        participant.contentAudioBitrate = bitrate("contentAudioBitrate", participant.contentAudioBitrate);
        participant.contentVideoBitrate = bitrate("contentVideoBitrate", participant.contentVideoBitrate);
        // A raised hand is the host-side speaking request of that participant.
        if (participant.applySpeakAfterMs >= 0)
            m.hostActions.push_back({participant.applySpeakAfterMs, "speakRequest", participant.displayName});
        m.participants.push_back(participant);
    }
    m.hostUnmuteRequestAfterMs = number(o, "hostUnmuteRequestAfterMs", -1);
    // The check is >= 0 and not > 0, so 0 still asks at once. The action is appended after those
    // of the participants, and its value is empty because it concerns no named participant.
    if (m.hostUnmuteRequestAfterMs >= 0)
        m.hostActions.push_back({m.hostUnmuteRequestAfterMs, "unmuteRequest", std::string()});
    m.live = text(o, "live");
    // Written only when the key exists, so a scenario that says nothing about support stays
    // distinguishable from one that says false. A present value that is not a boolean counts as
    // false.
    if (o.contains(QLatin1String("aiCaptionSupport")))
        m.aiCaptionSupport = flag(o, "aiCaptionSupport", false);
    m.chatOffAfterMs = number(o, "chatOffAfterMs", -1);
    for (const QJsonValue &cv : o.value(QLatin1String("captions")).toArray()) {
        const QJsonObject c = cv.toObject();
        SimAICaption caption;
        caption.afterMs = number(c, "afterMs", 0);
        caption.speaker = text(c, "speaker");
        caption.text = text(c, "text");
        caption.translation = text(c, "translation");
        // "en" is the one language that gives 2; everything else, including a missing key, gives
        // 1.
        caption.sourceLanguage = text(c, "language", "zh") == "en" ? 2 : 1;
        caption.key = text(c, "key");
        m.captions.push_back(caption);
    }
    m.captionLoopMs = number(o, "captionLoopMs", -1);
    for (const QJsonValue &cv : o.value(QLatin1String("confCaptions")).toArray()) {
        const QJsonObject c = cv.toObject();
        SimCaption caption;
        caption.afterMs = number(c, "afterMs", 0);
        caption.action = text(c, "action", caption.action);
        caption.content = text(c, "content");
        caption.location = text(c, "location", caption.location);
        caption.scroll = static_cast<int32_t>(number(c, "scroll", 0));
        caption.fontSize = text(c, "fontSize", caption.fontSize);
        caption.transparency = text(c, "transparency", caption.transparency);
        caption.backgroundColor = text(c, "backgroundColor", caption.backgroundColor);
        caption.fontColor = text(c, "fontColor", caption.fontColor);
        m.confCaptions.push_back(caption);
    }
    // Each entry is a complete state and not a change to the one before: a field left out goes to
    // 0, empty or false, even if the previous entry had set it. Channels must be repeated in every
    // entry that should have them.
    for (const QJsonValue &iv : o.value(QLatin1String("interpretation")).toArray()) {
        const QJsonObject i = iv.toObject();
        SimInterpretation push;
        push.afterMs = number(i, "afterMs", 0);
        push.type = static_cast<int32_t>(number(i, "type", 0));
        for (const QJsonValue &chv : i.value(QLatin1String("channels")).toArray()) {
            const QJsonObject ch = chv.toObject();
            push.channels.push_back(
                {static_cast<int32_t>(number(ch, "languageId", 0)), text(ch, "nameZh"), text(ch, "nameEn")});
        }
        push.assignedLanguageId = static_cast<int32_t>(number(i, "assignedLanguageId", 0));
        push.assignedNameZh = text(i, "assignedNameZh");
        push.assignedNameEn = text(i, "assignedNameEn");
        push.originalEnabled = flag(i, "originalEnabled", false);
        push.sourceLanguageId = static_cast<int32_t>(number(i, "sourceLanguageId", 0));
        push.targetLanguageId = static_cast<int32_t>(number(i, "targetLanguageId", 0));
        push.leave = flag(i, "leave", false);
        push.isTranslator = flag(i, "isTranslator", false);
        m.interpretation.push_back(push);
    }
    for (const QJsonValue &tv : o.value(QLatin1String("interactiveTools")).toArray()) {
        const QJsonObject t = tv.toObject();
        SimInteractiveTool tool;
        tool.afterMs = number(t, "afterMs", 0);
        tool.errorCode = static_cast<int32_t>(number(t, "errorCode", 0));
        // The one flag of a tool that is true unless the text says otherwise, so an unsupported
        // tool has to be written out explicitly.
        tool.supported = flag(t, "supported", true);
        tool.eventType = static_cast<int32_t>(number(t, "eventType", 0));
        tool.toolKind = static_cast<int32_t>(number(t, "toolKind", 0));
        tool.toolCode = static_cast<int32_t>(number(t, "toolCode", 0));
        tool.hasCountdown = flag(t, "hasCountdown", false);
        tool.remainingSeconds = static_cast<int32_t>(number(t, "remainingSeconds", 0));
        tool.endUtcTime = number(t, "endUtcTime", -1);
        tool.url = text(t, "url");
        tool.resultUrl = text(t, "resultUrl");
        tool.questionnaireId = text(t, "questionnaireId");
        tool.meetingId = text(t, "meetingId");
        tool.resultType = text(t, "resultType");
        const QJsonObject texts = t.value(QLatin1String("texts")).toObject();
        // JSON keys are strings while the tool's texts are indexed by number: {"3": "Start"} is
        // stored under 3. A key that is not a number converts to 0, so several such keys share one
        // entry and the last one read stays.
        for (auto it = texts.begin(); it != texts.end(); ++it)
            tool.texts[it.key().toInt()] = it.value().toString().toStdString();
        m.interactiveTools.push_back(tool);
    }
    m.signInResult = text(o, "signInResult", m.signInResult);
    for (const QJsonValue &rv : o.value(QLatin1String("recordIdle")).toArray()) {
        const QJsonObject r = rv.toObject();
        m.recordIdle.push_back({number(r, "afterMs", 0), static_cast<int32_t>(number(r, "err", 0)), text(r, "reason")});
    }
    return m;
}

// Used for all three device kinds. The "default" mark is taken as written, so a list may have no
// marked device or more than one. Anything but an array gives an empty list.
std::vector<SimDevice> parseDevices(const QJsonValue &v)
{
    std::vector<SimDevice> out;
    for (const QJsonValue &dv : v.toArray()) {
        const QJsonObject d = dv.toObject();
        out.push_back({text(d, "id"), text(d, "name"), flag(d, "default", false)});
    }
    return out;
}

} // namespace

// Builds a new scenario on each call. It asks for siteUrl() every time, and so does every fromJson
// whose text is a JSON object, even if that text brings its own server section.
SimScenario SimScenario::demo()
{
    SimScenario s;

    SimAccount demo;
    demo.account = "demo";
    // Comes from the build's definition; the #error near the top stops a build that lacks it.
    demo.password = KY_SIM_DEMO_PASSWORD;
    demo.userId = 10001;
    demo.displayName = "Demo User";
    demo.phone = "+86-13800000000";
    demo.email = "demo@sim.kyselqa.invalid";
    demo.verifyCode = "123456";
    demo.token = "demo-token";
    demo.roomNumber = "9100001";
    demo.roomName = "Demo User's Room";
    demo.strongPassword = true;
    demo.ssoCode = "demo-sso-code";
    // A few earlier calls: a colleague, the demo meeting, the own room, a phone and the hidden service number.
    const std::string avatars = pagesUrl() + "/avatars/";
    // The fields are positional: name, number, avatar, call type, kind and age in minutes. The
    // ages run from the newest to the oldest: 60 * 26 is 1560 minutes, a little over a day, and 60
    // * 50 is 3000, a little over two days.
    demo.callHistory = {{"Ann", "1234", avatars + "ann.png", 0, "SOFT", 30},
                        {"Simulated meeting", "9200001", std::string(), 0, "CONFERENCE", 90},
                        {demo.roomName, demo.roomNumber, std::string(), 0, "CONFERENCE", 60 * 26},
                        {"Front desk", "13800001111", std::string(), 1, "PHONE", 60 * 27},
                        {"Service", "100188", std::string(), 2, "SOFT", 60 * 50}};
    s.accounts.push_back(demo);
    // This is the number of the "Front desk" call in the history, and the service number on the
    // next line is that of the "Service" call; a change to one belongs in both places.
    s.phoneNumbers = {"13800001111"};
    s.serviceNumbers = {"100188"};
    s.authorities = {{"sim-ca", "Simulated Certification Authority", "https://ca.sim.kyselqa.invalid/login"}};
    s.ssoDomains = {{"sim-enterprise", "sim-enterprise.invalid", pagesUrl() + "/sso.html", true}};

    // Every page of the service opens from the pages the simulator ships, so nothing asks for the unreachable
    // service host: the service's own pages from its web server on a loopback port, the pages of its H5 bundles
    // (the chat, address book, cloud folder and message centre) from the folder, as the bundles lie on disk.
    const std::string local = pagesUrl() + "/";
    const std::string site = siteUrl();
    // If the web server has no address, the same pages are taken from the folder as file URLs, so
    // the entries below are built the same way in both cases.
    const std::string pages = (site.empty() ? pagesUrl() : site) + "/";
    const std::string bundles = local + "bundles/";
    // Fourteen entries told apart by position only; adding or moving one also affects the size
    // parseServer enforces and every scenario that lists its own. Without a web server
    // apiQueryValue() is empty and the members page gets an "api" item with no value.
    s.server.serverConfig = {"sim.kyselqa.invalid",
                             local + "chat/index.html",
                             pages + "mymeetings.html?locale=zh-CN",
                             bundles + "7/contact/index.html?locale=zh-CN",
                             bundles + "8/myFolder/index.html?locale=zh-CN",
                             pages + "mylive.html?locale=zh-CN",
                             pages + "meetingdetail.html",
                             pages + "members.html?locale=zh-CN&api=" + apiQueryValue(),
                             pages + "callcenter.html?locale=zh-CN",
                             "https",
                             "sim.kyselqa.invalid",
                             "sim",
                             bundles + "11/messageCenter/index.html?locale=zh-CN",
                             pages + "invite.html?locale=zh-CN"};
    s.server.capabilities = {1, 2, 6, 7, 10, 13, 15, 16, 18, 21, 24, 25, 27, 29, 30, 31, 32};
    s.server.cloudConfig = "{}";
    s.server.liveDomainUrl = "https://live.sim.kyselqa.invalid";
    // The doubled backslashes keep the escapes as plain text: the string contains a backslash,
    // u4e00 and so on, not the characters they denote.
    s.server.nameCharacters = "\\u4e00-\\u9fa5;a-z;A-Z;0-9;_;-";
    s.server.defaultNameCharacters = s.server.nameCharacters;
    s.server.clientConfig.switches = {
        {"uiConfig188", true},        {"profileGuidance", false},   {"feedbackService", true}, {"feedback288", true},
        {"profileEnterprise", false}, {"startMeetingInvite", true}, {"meetingInvite", true}};
    s.server.clientConfig.shareChannels = {"wx"};
    s.server.clientConfig.features = {{"course", true, "https://course.sim.kyselqa.invalid/index.html"}};

    // The account's own room must also exist as a meeting. Its number and topic are copied from
    // the account so that the two cannot drift apart; it has no participants.
    SimMeeting own;
    own.number = demo.roomNumber;
    own.topic = demo.roomName;
    own.hostAccount = demo.account;
    SimMeeting demoMeeting;
    demoMeeting.number = "9200001";
    demoMeeting.topic = "Simulated meeting";
    demoMeeting.hostAccount = demo.account;
    const char *names[] = {"Alice", "Bob", "Carol", "Dave"};
    // Alice joins after 1000 ms, Bob after 2000, Carol after 3000 and Dave after 4000. The odd
    // indexes, Bob and Dave, have their microphones muted; Dave, index 3, has his camera off as
    // well, so the muted and unmuted combinations differ between tiles.
    for (int i = 0; i < 4; ++i) {
        SimParticipant p;
        p.displayName = names[i];
        p.joinAfterMs = 1000 * (i + 1);
        p.audioMuted = i % 2 == 1;
        p.videoMuted = i == 3;
        demoMeeting.participants.push_back(p);
    }
    // The demo's one scheduled meeting, two hours after it is asked for.
    SimMeeting planning;
    planning.number = "9200050";
    planning.topic = "Weekly planning";
    planning.hostAccount = demo.account;
    planning.scheduleId = "sim-schedule-1";
    // 7,200,000 ms, which fits a 32-bit int. It is relative, so the meeting lies ahead whenever
    // the demo is used, and startTime is left alone.
    planning.startInMs = 2 * 60 * 60 * 1000;
    s.meetings = {own, demoMeeting, planning};

    s.devices.cameras = {{"sim-camera-1", "Simulated Camera 1", true}, {"sim-camera-2", "Simulated Camera 2", false}};
    s.devices.microphones = {{"sim-mic-1", "Simulated Microphone 1", true},
                             {"sim-mic-2", "Simulated Microphone 2", false}};
    s.devices.speakers = {{"sim-speaker-1", "Simulated Speaker", true}};
    return s;
}

// Returns false only for text that is not valid JSON or whose root is not an object; wrongly typed
// values further down fall back quietly. On failure out is untouched and error, which may be null,
// receives the reason. On success error is not written, so the return value is what tells the two
// apart.
bool SimScenario::fromJson(const std::string &json, SimScenario &out, std::string *error)
{
    QJsonParseError parseError{};
    const QJsonDocument document = QJsonDocument::fromJson(QByteArray::fromStdString(json), &parseError);
    if (parseError.error != QJsonParseError::NoError || !document.isObject()) {
        if (error)
            *error = parseError.error != QJsonParseError::NoError ? parseError.errorString().toStdString()
                                                                  : std::string("the scenario is not a JSON object");
        return false;
    }
    const QJsonObject root = document.object();

    // Sections the text leaves out keep the demo's.
    SimScenario s = demo();
    // Presence of the key decides, not its content: {"accounts": []} leaves no listed account,
    // while leaving the key out keeps the demo's. Most list sections below work the same way and
    // replace the demo's entries instead of adding to them.
    if (root.contains(QLatin1String("accounts"))) {
        s.accounts.clear();
        for (const QJsonValue &v : root.value(QLatin1String("accounts")).toArray())
            s.accounts.push_back(parseAccount(v.toObject()));
    }
    // Accounts added after the others (the demo's, when "accounts" is left out): a scenario that only adds
    // accounts keeps the demo account with its configured password.
    for (const QJsonValue &v : root.value(QLatin1String("moreAccounts")).toArray())
        s.accounts.push_back(parseAccount(v.toObject()));
    // Meeting rooms by account name, for accounts the scenario does not list itself (the demo's); "*" for every
    // account, before its own entry.
    const QJsonObject rooms = root.value(QLatin1String("meetingRooms")).toObject();
    // Has to run after both account lists are complete, so that "*" reaches the added accounts
    // too. With autoMute 1 under "*" and 0 under "demo", the demo account ends with 0 and the
    // others with 1. Both are laid over any meetingRoom given in the account itself.
    for (SimAccount &account : s.accounts) {
        for (const QString &name : {QStringLiteral("*"), QString::fromStdString(account.account)}) {
            const QJsonValue room = rooms.value(name);
            if (room.isObject())
                parseMeetingRoom(room.toObject(), account);
        }
    }
    if (root.contains(QLatin1String("h5Bundles"))) {
        s.h5Bundles.clear();
        for (const QJsonValue &v : root.value(QLatin1String("h5Bundles")).toArray())
            s.h5Bundles.push_back(v.toInt());
    }
    // Merged into the demo's server, unlike the sections that clear first: a section holding just
    // cellsPerPage keeps all the demo's page addresses.
    if (root.contains(QLatin1String("server")))
        parseServer(root.value(QLatin1String("server")).toObject(), s.server);
    if (root.contains(QLatin1String("meetings"))) {
        s.meetings.clear();
        for (const QJsonValue &v : root.value(QLatin1String("meetings")).toArray())
            s.meetings.push_back(parseMeeting(v.toObject()));
    }
    // The section replaces all the device lists together. One that names only cameras leaves no
    // microphones and no speakers, and sets speakerChannels to 2.
    if (root.contains(QLatin1String("devices"))) {
        const QJsonObject d = root.value(QLatin1String("devices")).toObject();
        s.devices.microphones = parseDevices(d.value(QLatin1String("microphones")));
        s.devices.speakers = parseDevices(d.value(QLatin1String("speakers")));
        s.devices.cameras = parseDevices(d.value(QLatin1String("cameras")));
        s.devices.speakerChannels = d.value(QLatin1String("speakerChannels")).toInt(2);
    }
    // An error may be given as a bare number, which sets the code and leaves the other fields at
    // their defaults, or as an object with reason and times. {"login": 5} is thus the short form
    // of {"login": {"code": 5}}. A value of another type still makes an entry, with code 0.
    const QJsonObject errors = root.value(QLatin1String("errors")).toObject();
    for (auto it = errors.begin(); it != errors.end(); ++it) {
        SimError err;
        if (it.value().isDouble()) {
            err.code = it.value().toInt();
        } else {
            const QJsonObject e = it.value().toObject();
            err.code = static_cast<int32_t>(number(e, "code", 0));
            err.reason = text(e, "reason");
            err.afterMs = number(e, "afterMs", -1);
            err.restoreAfterMs = number(e, "restoreAfterMs", -1);
        }
        s.errors[it.key().toStdString()] = err;
    }
    if (root.contains(QLatin1String("authorities"))) {
        s.authorities.clear();
        for (const QJsonValue &v : root.value(QLatin1String("authorities")).toArray()) {
            const QJsonObject o = v.toObject();
            s.authorities.push_back({text(o, "id"), text(o, "name"), text(o, "loginUrl")});
        }
    }
    if (root.contains(QLatin1String("ssoDomains"))) {
        s.ssoDomains.clear();
        for (const QJsonValue &v : root.value(QLatin1String("ssoDomains")).toArray()) {
            const QJsonObject o = v.toObject();
            s.ssoDomains.push_back(
                {text(o, "domain"), text(o, "emailSuffix"), text(o, "url"), flag(o, "embedded", true)});
        }
    }
    // "incomingCalls" and "invitations" share one list: an entry of kind "meeting" joins at once, any other rings.
    if (root.contains(QLatin1String("invitations")) || root.contains(QLatin1String("incomingCalls"))) {
        // Cleared once, before both keys are read, so that the second key does not wipe out the
        // first; a text with either key drops the whole earlier list.
        s.invitations.clear();
        // Entries from "incomingCalls" come before those from "invitations", whatever their times.
        // The kind is checked under both keys, so the key an entry stands under does not decide
        // how it behaves.
        for (const char *key : {"incomingCalls", "invitations"}) {
            for (const QJsonValue &v : root.value(QLatin1String(key)).toArray()) {
                const QJsonObject o = v.toObject();
                s.invitations.push_back({text(o, "callerName"), text(o, "number"), number(o, "afterMs", 0),
                                         number(o, "cancelAfterMs", -1), text(o, "kind") == "meeting"});
            }
        }
    }
    if (root.contains(QLatin1String("deviceConfig"))) {
        const QJsonObject o = root.value(QLatin1String("deviceConfig")).toObject();
        // Replaced as a whole: a switch the section leaves out becomes false instead of keeping
        // its earlier value.
        s.deviceConfig = {flag(o, "callRecovery", false), flag(o, "noDisturbInCall", false),
                          flag(o, "noDisturbInHosting", false)};
    }
    if (root.contains(QLatin1String("phoneNumbers")))
        s.phoneNumbers = texts(root.value(QLatin1String("phoneNumbers")));
    if (root.contains(QLatin1String("serviceNumbers")))
        s.serviceNumbers = texts(root.value(QLatin1String("serviceNumbers")));
    if (root.contains(QLatin1String("scheduleEvents"))) {
        s.scheduleEvents.clear();
        for (const QJsonValue &v : root.value(QLatin1String("scheduleEvents")).toArray()) {
            const QJsonObject o = v.toObject();
            s.scheduleEvents.push_back(
                {number(o, "afterMs", 0), static_cast<int32_t>(number(o, "event", 0)), flag(o, "live", false)});
        }
    }
    if (root.contains(QLatin1String("media"))) {
        s.mediaFiles.clear();
        // Each key names one entry, and properties left out are -1, which keeps "not given" apart
        // from a real 0 such as type 0.
        const QJsonObject files = root.value(QLatin1String("media")).toObject();
        for (auto it = files.begin(); it != files.end(); ++it) {
            const QJsonObject o = it.value().toObject();
            s.mediaFiles[it.key().toStdString()] = {
                number(o, "durationMs", -1), static_cast<int32_t>(number(o, "type", -1)),
                static_cast<int32_t>(number(o, "width", -1)), static_cast<int32_t>(number(o, "height", -1))};
        }
    }
    if (root.contains(QLatin1String("netTest"))) {
        // Replaces the whole record. Left out, the count is 20 and the interval 50 ms, together
        // about one second; the address is empty and the port 0.
        const QJsonObject o = root.value(QLatin1String("netTest")).toObject();
        s.netTest = {text(o, "address"), static_cast<int>(number(o, "port", 0)), static_cast<int>(number(o, "probes", 20)),
                     static_cast<int>(number(o, "intervalMs", 50))};
    }
    if (root.contains(QLatin1String("authSync"))) {
        const QJsonObject o = root.value(QLatin1String("authSync")).toObject();
        s.authSync = {static_cast<int32_t>(number(o, "error", 0)), static_cast<int32_t>(number(o, "authType", 1)),
                      text(o, "authThirdUrl")};
    }
    if (root.contains(QLatin1String("upgrade")))
        s.upgrade = upgradeFromJson(root.value(QLatin1String("upgrade")).toObject());
    parseSessionEvents(root, s.sessionEvents);
    // The only write to out, made after every section is read, so a caller never sees a
    // half-filled scenario. Pointers obtained earlier from out's findAccount or findSsoDomain
    // refer to the replaced lists and must not be used afterwards.
    out = s;
    return true;
}

// Starts from a blank record, so an upgrade section replaces any earlier one completely. Only url
// has its placeholders resolved; the checksum and the notes are carried as written.
SimUpgrade SimScenario::upgradeFromJson(const QJsonObject &o)
{
    SimUpgrade upgrade;
    upgrade.version = text(o, "version");
    upgrade.fileName = text(o, "fileName");
    upgrade.url = withPages(text(o, "url"));
    upgrade.sha256 = text(o, "sha256");
    upgrade.releaseNotes = text(o, "releaseNotes");
    upgrade.minVersion = static_cast<int32_t>(number(o, "minVersion", 0));
    return upgrade;
}

// Returns the first account whose name, phone or e-mail equals the text exactly, including case
// and punctuation: the demo's phone matches only with its "+86-" prefix. List order decides
// between accounts that match by different fields. The pointer stays valid only while the accounts
// list is unchanged.
const SimAccount *SimScenario::findAccount(const std::string &nameOrPhone) const
{
    // An account entry without a name has an empty one, and empty input would match it below.
    if (nameOrPhone.empty())
        return nullptr;
    for (const SimAccount &a : accounts) {
        if (a.account == nameOrPhone || (!a.phone.empty() && a.phone == nameOrPhone) ||
            (!a.email.empty() && a.email == nameOrPhone))
            return &a;
    }
    return nullptr;
}

// Takes either a domain name or an e-mail address, ignoring case and outer spaces. For the demo, "
// Sim-Enterprise " matches by domain, and an address ending in "@sim-enterprise.invalid" by its
// suffix; that suffix without an "@" matches nothing. The pointer is valid as long as ssoDomains
// is unchanged.
const SimSsoDomain *SimScenario::findSsoDomain(const std::string &text) const
{
    const QString wanted = QString::fromStdString(text).trimmed().toLower();
    if (wanted.isEmpty())
        return nullptr;
    // The last "@" separates the suffix; -1 means there is none and selects the comparison by
    // domain.
    const int at = wanted.lastIndexOf(QLatin1Char('@'));
    for (const SimSsoDomain &d : ssoDomains) {
        if (at < 0 && wanted == QString::fromStdString(d.domain).toLower())
            return &d;
        // Text ending in "@" leaves an empty remainder, which would equal an empty suffix; the
        // check for an empty suffix keeps domains without one from matching it.
        if (at >= 0 && !d.emailSuffix.empty() && wanted.mid(at + 1) == QString::fromStdString(d.emailSuffix).toLower())
            return &d;
    }
    return nullptr;
}

std::string SimScenario::siteUrl()
{
    return SimFileServer::address();
}

// Encoding turns ":" into %3A and "/" into %2F, so the whole address survives as one value inside
// another page's query; the result ends in "%2Fapi". With no server it is empty, not a lone
// encoded "/api".
std::string SimScenario::apiQueryValue()
{
    const std::string site = siteUrl();
    return site.empty() ? std::string() : QUrl::toPercentEncoding(QString::fromStdString(site + "/api")).toStdString();
}

// Returns the folder as a file URL without a trailing slash, so callers add their own "/". If the
// library cannot be located the result is empty.
std::string SimScenario::pagesUrl()
{
    // Beside the library the client loaded, wherever the build or the install put it.
    Dl_info info{};
    // dladdr reports the shared object that contains the given address, here this very function.
    // That works because pagesUrl is static and its pointer is a plain code address.
    if (!dladdr(reinterpret_cast<void *>(&SimScenario::pagesUrl), &info) || !info.dli_fname)
        return std::string();
    const QString library = QString::fromLocal8Bit(info.dli_fname);
    // Cuts the file name off the path: /opt/sim/libsim.so gives /opt/sim, and the pages are then
    // looked for in /opt/sim/simsdk-pages.
    const QString dir = library.left(library.lastIndexOf(QLatin1Char('/')));
    return QUrl::fromLocalFile(dir + QStringLiteral("/simsdk-pages")).toString().toStdString();
}
