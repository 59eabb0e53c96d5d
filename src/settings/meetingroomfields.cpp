/*
 * Maps JSON keys to the fields of the room record, so that listing, reading and writing run from
 * the same tables. Room-level texts and the settings inside roomConfig have a table each, while
 * autoMute is handled by hand in keys(), value() and apply(). A lookup yields a table row, whose
 * member pointer reaches the field; for roomConfig its kind also picks the type of the QVariant. A
 * new boolean, number or text in roomConfig therefore needs just a new row in kConfigFields.
 */
#include "meetingroomfields.h"

namespace {

using PyxaSDK::KyCloudMeetingRoomResult;
using PyxaSDK::KyMeetingRoomConfig;
using PyxaSDK::KyString;

// How a key is sent: a boolean, an integer 0/1 standing for a switch, any integer, or a text.
enum class JsonKind { Boolean, Switch01, Integer, Text };

// One field of the room configuration. Exactly one of the member pointers is set.
struct ConfigField
{
    const char *key;
    JsonKind kind;
    // value() and apply() test text first, then flag, and take number when both are null, so a row
    // with no pointer set would go through a null member pointer.
    bool KyMeetingRoomConfig::*flag;
    int32_t KyMeetingRoomConfig::*number;
    KyString KyMeetingRoomConfig::*text;
};

// The kind is given apart from the field's C++ type because the two can differ:
// separateRecordAudio is a bool in the record but travels as 0 or 1.
constexpr ConfigField flagField(const char *key, JsonKind kind, bool KyMeetingRoomConfig::*member)
{
    return {key, kind, member, nullptr, nullptr};
}

constexpr ConfigField numberField(const char *key, JsonKind kind, int32_t KyMeetingRoomConfig::*member)
{
    return {key, kind, nullptr, member, nullptr};
}

constexpr ConfigField textField(const char *key, KyString KyMeetingRoomConfig::*member)
{
    return {key, JsonKind::Text, nullptr, nullptr, member};
}

const ConfigField kConfigFields[] = {
    flagField("hrRecord", JsonKind::Boolean, &KyMeetingRoomConfig::hrRecord),
    numberField("onlyMainImage", JsonKind::Switch01, &KyMeetingRoomConfig::onlyMainImage),
    flagField("addDeviceName", JsonKind::Boolean, &KyMeetingRoomConfig::addDeviceName),
    numberField("allowCallScope", JsonKind::Integer, &KyMeetingRoomConfig::allowCallScope),
    numberField("multipleRecord", JsonKind::Switch01, &KyMeetingRoomConfig::multipleRecord),
    flagField("separateRecordAudio", JsonKind::Switch01, &KyMeetingRoomConfig::separateRecordAudio),
    flagField("allowSeparateRecord", JsonKind::Switch01, &KyMeetingRoomConfig::allowSeparateRecord),
    flagField("forceRecord", JsonKind::Switch01, &KyMeetingRoomConfig::forceRecord),
    flagField("inoutReminder", JsonKind::Boolean, &KyMeetingRoomConfig::inoutReminder),
    numberField("recordMode", JsonKind::Integer, &KyMeetingRoomConfig::recordMode),
    numberField("watermark", JsonKind::Integer, &KyMeetingRoomConfig::watermark),
    textField("mediaEncrypt", &KyMeetingRoomConfig::mediaEncrypt),
    textField("recordingResolution", &KyMeetingRoomConfig::recordingResolution),
    flagField("translate", JsonKind::Boolean, &KyMeetingRoomConfig::translate),
    flagField("displayConfNo", JsonKind::Boolean, &KyMeetingRoomConfig::displayConfNo),
    flagField("enableWaitingRoom", JsonKind::Boolean, &KyMeetingRoomConfig::enableWaitingRoom),
    flagField("allowEnterBeforePresenter", JsonKind::Boolean, &KyMeetingRoomConfig::allowEnterBeforePresenter),
    flagField("enableContentLive", JsonKind::Boolean, &KyMeetingRoomConfig::enableContentLive),
    flagField("enableContentLiveOnHold", JsonKind::Boolean, &KyMeetingRoomConfig::enableContentLiveOnHold),
    flagField("forceVideoOn", JsonKind::Boolean, &KyMeetingRoomConfig::forceVideoOn),
    flagField("onlyScheduledCall", JsonKind::Boolean, &KyMeetingRoomConfig::onlyScheduledCall),
    flagField("subtitle", JsonKind::Boolean, &KyMeetingRoomConfig::subtitle),
    flagField("transcription", JsonKind::Boolean, &KyMeetingRoomConfig::transcription),
    flagField("onlyOwnerInvite", JsonKind::Boolean, &KyMeetingRoomConfig::onlyOwnerInvite),
};

// The room-level texts.
struct RoomText
{
    const char *key;
    KyString KyCloudMeetingRoomResult::*member;
};

const RoomText kRoomTexts[] = {
    {"displayName", &KyCloudMeetingRoomResult::displayName},
    {"password", &KyCloudMeetingRoomResult::password},
    {"meetingControlPassword", &KyCloudMeetingRoomResult::meetingControlPassword},
};

const char *const kAutoMute = "autoMute";

// The comparison is case-sensitive and the first matching row wins. The returned pointer refers to
// the static table, so it stays valid.
const ConfigField *configField(const QString &key)
{
    for (const ConfigField &field : kConfigFields) {
        if (key == QLatin1String(field.key))
            return &field;
    }
    return nullptr;
}

const RoomText *roomText(const QString &key)
{
    for (const RoomText &field : kRoomTexts) {
        if (key == QLatin1String(field.key))
            return &field;
    }
    return nullptr;
}

QString utf8(const KyString &text)
{
    // The stored length bounds the read, not a terminating zero.
    return QString::fromUtf8(text.c_str(), text.length);
}

// Gives a number the QVariant type its key needs: 5 becomes true for Boolean and 1 for Switch01,
// and stays 5 for Integer. Text has no numeric form and yields an invalid QVariant.
QVariant typed(JsonKind kind, int32_t number)
{
    switch (kind) {
    case JsonKind::Boolean:
        return number != 0;
    case JsonKind::Switch01:
        return number != 0 ? 1 : 0;
    case JsonKind::Integer:
        return int(number);
    case JsonKind::Text:
        break;
    }
    return QVariant();
}

} // namespace

QStringList MeetingRoomFields::keys()
{
    QStringList all;
    for (const RoomText &field : kRoomTexts)
        all << QLatin1String(field.key);
    all << QLatin1String(kAutoMute);
    for (const ConfigField &field : kConfigFields)
        all << QLatin1String(field.key);
    return all;
}

QVariant MeetingRoomFields::value(const KyCloudMeetingRoomResult &room, const QString &key)
{
    if (const RoomText *field = roomText(key))
        return utf8(room.*(field->member));
    if (key == QLatin1String(kAutoMute))
        return int(room.autoMute);
    const ConfigField *field = configField(key);
    if (!field)
        return QVariant();
    if (field->text)
        return utf8(room.roomConfig.*(field->text));
    // A bool field is passed on as 1 or 0, so that typed() can turn it into either a boolean or an
    // integer.
    if (field->flag)
        return typed(field->kind, room.roomConfig.*(field->flag) ? 1 : 0);
    return typed(field->kind, room.roomConfig.*(field->number));
}

// Only keys of kConfigFields are looked up: checked gives true for addDeviceName but the integer 1
// for onlyMainImage. Text keys, autoMute and unknown keys give an invalid QVariant.
QVariant MeetingRoomFields::checkValue(const QString &key, bool checked)
{
    const ConfigField *field = configField(key);
    return field ? typed(field->kind, checked ? 1 : 0) : QVariant();
}

// The conversions are QVariant's own: a value that cannot be read as a number is stored as 0, and
// the result is still true. False means only that the key is unknown, and the record is then
// unchanged.
bool MeetingRoomFields::apply(KyCloudMeetingRoomResult &room, const QString &key, const QVariant &value)
{
    if (const RoomText *field = roomText(key)) {
        room.*(field->member) = value.toString().toUtf8().constData();
        return true;
    }
    if (key == QLatin1String(kAutoMute)) {
        room.autoMute = value.toInt();
        return true;
    }
    const ConfigField *field = configField(key);
    if (!field)
        return false;
    if (field->text)
        room.roomConfig.*(field->text) = value.toString().toUtf8().constData();
    else if (field->flag)
        room.roomConfig.*(field->flag) = value.toBool();
    else
        room.roomConfig.*(field->number) = value.toInt();
    return true;
}

// Fields whose keys are not in the changes keep their values. Unknown keys are passed over, since
// the result of apply() is not used.
void MeetingRoomFields::applyAll(KyCloudMeetingRoomResult &room, const QVariantMap &changes)
{
    for (auto it = changes.cbegin(); it != changes.cend(); ++it)
        apply(room, it.key(), it.value());
}
