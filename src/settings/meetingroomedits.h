#pragma once

#include "meetingroomsavequeue.h"
#include "pyxasdkrecords.h"

#include <QObject>
#include <QString>
#include <QVariant>
#include <QVariantMap>

#include <functional>

class QTimer;

// The meeting-room edits of one settings page (the meeting-room page and the recording page keep one each): each
// edit goes into the page's working copy of the room and into the set of changes not saved yet; a round of edits is
// saved `delayMs` after its first edit, by the page's `save` (which sends the changes with send()).
class MeetingRoomEdits : public QObject
{
    Q_OBJECT

public:
    MeetingRoomEdits(QObject *page, int delayMs, std::function<void()> save);

    // Puts the edit into `room` and into the changes to save.
    void record(PyxaSDK::KyCloudMeetingRoomResult &room, const QString &key, const QVariant &value);
    // Starts the delay to the next save, unless one runs already.
    void scheduleSave();
    bool isSaveScheduled() const { return m_scheduled; }

    // The changes not sent yet.
    QVariantMap &pending() { return m_pending; }
    const QVariantMap &pending() const { return m_pending; }

    // Sends the changes not sent yet as one save of `roomId` through the save queue, on the page's behalf, and
    // forgets them; `handler` gets the answer with the changes that save carried. Nothing is sent when there are none.
    void send(const QString &roomId, MeetingRoomSaveQueue::ResultHandler handler);
    // Puts saved changes into the adaptor's copy of the room, the one the pages load from.
    static void commitSaved(const QVariantMap &sent);

private:
    QObject *m_page = nullptr;
    QVariantMap m_pending;
    bool m_scheduled = false;
    QTimer *m_timer = nullptr;
};
