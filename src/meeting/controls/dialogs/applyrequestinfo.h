#pragma once

#include <QString>
#include <QStringList>

// One speaking request as the meeting window passes it on from the SDK's notification.
struct ApplyRequestInfo
{
    QString name; // display name, Base64 of its UTF-8 bytes
    QString type; // "requestSpeak" raises the hand; any other text withdraws the request
    QString id;   // the participant; the key of the request
    QString time; // milliseconds since the epoch, decimal
    QStringList extra;
};
