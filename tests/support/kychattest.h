#pragma once

// The chat manager's inputs as tests give them: a permission record as the SDK pushes it, and an unread count as
// the state machine keeps it (without a loaded page).

#include "immanager.h"
#include "imstatusmanager.h"
#include "pyxasdkadaptor.h"

#include <QString>

namespace KyChatTest {

inline PyxaSdkAdaptor::KyIMPermission permission(const QString &chat, const QString &meetingId,
                                                 const QString &waitingRoom = QString(),
                                                 const QString &secondChat = QString())
{
    PyxaSdkAdaptor::KyIMPermission record;
    record.firstChatSwitch = chat.toStdString();
    record.meetingId = meetingId.toStdString();
    record.secondChatSwitch = secondChat.toStdString();
    record.waitingRoomChatSwitch = waitingRoom.toStdString();
    return record;
}

// Chat on ("on") or off ("off") for the meeting whose parameters the manager holds.
inline void setChat(const QString &chat, const QString &waitingRoom = QString())
{
    IMManager *manager = IMManager::getInstance();
    manager->onUpdatePermission(
        permission(chat, manager->meetingInfo().value(QStringLiteral("meetingId")).toString(), waitingRoom));
}

inline void setUnread(int count)
{
    IMManager::getInstance()->statusManager()->handleEvent(
        IMStatusEvent{IMStatusManager::kCount, QString::number(count)});
}

} // namespace KyChatTest
