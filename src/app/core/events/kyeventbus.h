#pragma once

#include "kyevent.h"

#include <QHash>
#include <QList>
#include <QMap>
#include <QMetaObject>
#include <QObject>

#include <memory>

// Carries KyEvent objects by event type from a publisher to every object subscribed to that type, and keeps the
// last event of each type (its sticky event) for objects that subscribe later with replay.
//
// Threading: subscription, publication and removal happen on the GUI thread; only the creation of the instance is
// guarded. Delivery is always a posted copy, so a subscriber never runs inside publish().
//
// Ownership: the bus never takes the caller's event; it keeps its own clone as the sticky event and posts further
// clones, which Qt's event queue deletes after delivery. Subscribers are not owned. The bus watches each
// subscriber's destruction and drops it from every list then, so a subscriber that forgets to unsubscribe is never
// posted to after it is gone.
class KyEventBus : public QObject
{
    Q_OBJECT

public:
    static KyEventBus *instance();

    // Appends the object to the type's list unless it is already there.
    void subscribe(QObject *subscriber, int eventType);
    void subscribeAll(QObject *subscriber, const QList<int> &eventTypes);
    // Posts the sticky event of each listed type (once per list entry) to the object, then subscribes it to all of
    // them. Both happen in one call on the GUI thread, so no publication can fall in between.
    void subscribeWithReplay(QObject *subscriber, const QList<int> &eventTypes);
    // Removes the object from every type's list; a type whose list becomes empty keeps its (empty) entry.
    void unsubscribe(QObject *subscriber);

    // Replaces the type's sticky event by a clone of the event and posts a fresh clone to each subscriber of the
    // type, in subscription order. A null event is ignored; the caller keeps its event.
    void publish(const KyEvent *event);
    void removeStickyEvent(int eventType);

    // The current subscribers of a type, in subscription order.
    QList<QObject *> subscribersOf(int eventType) const;
    // The bus's own sticky event of a type, or null. It stays owned by the bus.
    const KyEvent *stickyEvent(int eventType) const;

private:
    KyEventBus();
    ~KyEventBus() override;

    void _watch(QObject *subscriber);
    void _dropSubscriber(QObject *subscriber);

    QMap<int, QList<QObject *>> m_subscribers;
    QMap<int, std::shared_ptr<KyEvent>> m_stickyEvents;
    // One destroyed-connection per subscribed object, made on its first subscription, undone when it leaves.
    QHash<QObject *, QMetaObject::Connection> m_watched;
};
