/*
 * Matches bare result codes to the saves they answer by keeping the sent saves in a first-in,
 * first-out list.
 */
#include "meetingroomsavequeue.h"

#include "jsonhelper.h"
#include "pyxasdkadaptor.h"

MeetingRoomSaveQueue *MeetingRoomSaveQueue::instance()
{
    static MeetingRoomSaveQueue *queue = new MeetingRoomSaveQueue;
    return queue;
}

MeetingRoomSaveQueue::MeetingRoomSaveQueue()
{
    connect(PyxaSdkAdaptor::getInstance(), &PyxaSdkAdaptor::sigUpdateConfConfigJson, this,
            &MeetingRoomSaveQueue::_onResult);
}

void MeetingRoomSaveQueue::save(QObject *owner, const QVariantMap &changes, const QString &roomId,
                                ResultHandler handler)
{
    if (changes.isEmpty())
        return;
    PyxaSdkAdaptor *adaptor = PyxaSdkAdaptor::getInstance();
    // Listed before the call, so that the entry is there even if the answer arrives during it.
    m_inFlight.append({owner, changes, std::move(handler)});
    // The text carries both passwords: it is never logged.
    adaptor->updateConfConfig(JsonHelper::serializeStr(changes), roomId);
}

void MeetingRoomSaveQueue::_onResult(int code)
{
    if (m_inFlight.isEmpty())
        return;
    // Taken out even when the owner is gone, or later answers would be matched to the wrong entry.
    const Entry entry = m_inFlight.takeFirst();
    if (entry.owner && entry.handler)
        entry.handler(code, entry.sent);
}
