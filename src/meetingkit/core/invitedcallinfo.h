#pragma once

#include "pyxasdkrecords.h"

#include <QMetaType>
#include <QString>

// An incoming call as the kit keeps it. The data provider adds two texts decoded from the SDK's call record.
struct InvitedCallInfo
{
    QString displayName;
    PyxaSDK::KyCallInfo callInfo;
    bool vm = false; // accept with video muted
    bool am = false; // accept with audio muted
    // Set by the data provider: the caller's name decoded from the call record's Base64 text, and its number.
    QString decodedName;
    QString callerNumber;
    // The caller gave up (the SDK's invitation-cancelled report): rejecting it then calls nothing.
    bool canceled = false;
};

Q_DECLARE_METATYPE(InvitedCallInfo)
