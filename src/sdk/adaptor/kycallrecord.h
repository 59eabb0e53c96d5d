#pragma once

#include <QImage>
#include <QList>
#include <QMetaType>
#include <QString>

#include <cstdint>

// One line of the call history shown on the home page, built by the adaptor from an SDK call-history entry.
struct KyCallRecord
{
    QString displayName;
    QString meetingNumber;
    QString timeText;
    QImage avatarImage;
    QImage roomImage;
    QImage typeImage;
    QString callKind;
    QString avatarUrl;
    int32_t value = 0;
    int32_t callType = 0; // 0 outgoing, 1 incoming, 2 missed, 3 own meeting room
    bool isOwnRoom = false;
};

Q_DECLARE_METATYPE(KyCallRecord)
