#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantMap>

#include <functional>

// The room saves of the settings pages that wait for the service's answer. The meeting-room and the recording page
// both save the same room, and the SDK answers every save with a bare result code, in the order of the saves; so
// the queue, not the pages, listens to the answers and hands each to the page whose save it answers, with the very
// changes that save carried. A page never acts on another page's answer, and a successful answer commits no more
// than what was sent.
//
// One per process, created on first use; GUI thread only. A page that is destroyed before its answer arrives is
// skipped (the entry only holds a guarded pointer).
class MeetingRoomSaveQueue : public QObject
{
    Q_OBJECT

public:
    using ResultHandler = std::function<void(int code, const QVariantMap &sent)>;

    static MeetingRoomSaveQueue *instance();

    // Sends `changes` as one save of the room `roomId` (PyxaSdkAdaptor::updateConfConfig); `handler` runs with the
    // answer's code, on `owner`'s behalf, unless `owner` is gone by then. Nothing is sent for an empty set.
    void save(QObject *owner, const QVariantMap &changes, const QString &roomId, ResultHandler handler);
    // Saves sent and not answered yet.
    int pending() const { return m_inFlight.size(); }

private:
    MeetingRoomSaveQueue();
    void _onResult(int code);

    struct Entry
    {
        QPointer<QObject> owner;
        QVariantMap sent;
        ResultHandler handler;
    };
    QList<Entry> m_inFlight;
};
