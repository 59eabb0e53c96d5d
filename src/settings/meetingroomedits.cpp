/*
 * Gathers a page's edits and sends them in batches: record() changes the working copy and the
 * pending set, the timer or the page itself starts the save, and commitSaved() updates the
 * adaptor's copy afterwards.
 */
#include "meetingroomedits.h"

#include "meetingroomfields.h"
#include "pyxasdkadaptor.h"

#include <QTimer>

#include <utility>

MeetingRoomEdits::MeetingRoomEdits(QObject *page, int delayMs, std::function<void()> save) : QObject(page), m_page(page)
{
    m_timer = new QTimer(this);
    m_timer->setSingleShot(true);
    m_timer->setInterval(delayMs);
    connect(m_timer, &QTimer::timeout, this, [this, save] {
        save();
        m_scheduled = false;
    });
}

void MeetingRoomEdits::record(PyxaSDK::KyCloudMeetingRoomResult &room, const QString &key, const QVariant &value)
{
    MeetingRoomFields::apply(room, key, value);
    m_pending.insert(key, value);
}

void MeetingRoomEdits::scheduleSave()
{
    // A running delay is not restarted: with 3000 ms, edits at 0 s and 2 s leave together at 3 s.
    if (m_scheduled)
        return;
    m_timer->start();
    m_scheduled = true;
}

void MeetingRoomEdits::send(const QString &roomId, MeetingRoomSaveQueue::ResultHandler handler)
{
    if (m_pending.isEmpty())
        return;
    // Emptied before the save, so edits made while it is unanswered go into the next one.
    const QVariantMap changes = std::exchange(m_pending, QVariantMap());
    MeetingRoomSaveQueue::instance()->save(m_page, changes, roomId, std::move(handler));
}

void MeetingRoomEdits::commitSaved(const QVariantMap &sent)
{
    PyxaSdkAdaptor *adaptor = PyxaSdkAdaptor::getInstance();
    PyxaSDK::KyCloudMeetingRoomResult cached = adaptor->meetingRoomConfig();
    MeetingRoomFields::applyAll(cached, sent);
    adaptor->setMeetingRoomConfig(cached);
}
