#pragma once

#include "pyxasdkrecords.h"

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>

// The values of the user's cloud meeting room that the settings pages edit, by the JSON key the service knows each
// under. A value travels with the JSON type the service expects for its key: a boolean, an integer (0/1 for the
// recording switches, also where the record holds a boolean) or a text. Stateless.
class MeetingRoomFields
{
public:
    // Every key the pages may send.
    static QStringList keys();
    // The record's value under `key`, with the key's JSON type; invalid for an unknown key.
    static QVariant value(const PyxaSDK::KyCloudMeetingRoomResult &room, const QString &key);
    // The value a check box stands for: the key's JSON type for checked or not.
    static QVariant checkValue(const QString &key, bool checked);
    // Writes `value` into the record's field under `key`; false for an unknown key.
    static bool apply(PyxaSDK::KyCloudMeetingRoomResult &room, const QString &key, const QVariant &value);
    // Writes each of the changes into the record.
    static void applyAll(PyxaSDK::KyCloudMeetingRoomResult &room, const QVariantMap &changes);
};
