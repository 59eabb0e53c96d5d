/*
 * Keeps a subscriber list and one shared clone of the last event per event type, and turns each
 * publication into posted copies. Subscribing also sets up one destruction watch per object,
 * however many types it takes, which unsubscribing or destruction ends. Nothing here locks the
 * maps, so calls on the bus belong on one thread.
 */
#include "kyeventbus.h"

#include <QCoreApplication>
#include <QMutex>

#include <atomic>

namespace {
std::atomic<KyEventBus *> g_instance{nullptr};
QMutex g_instanceMutex;

void postClone(QObject *receiver, const KyEvent &event)
{
    // postEvent takes ownership of the heap event, so each receiver needs a clone of its own.
    QCoreApplication::postEvent(receiver, event.clone(), Qt::NormalEventPriority);
}
} // namespace

KyEventBus *KyEventBus::instance()
{
    // The acquire pairs with the release store below, so a thread that sees the pointer also sees
    // the constructed bus. The second load runs under the mutex and can be relaxed.
    KyEventBus *bus = g_instance.load(std::memory_order_acquire);
    if (!bus) {
        QMutexLocker lock(&g_instanceMutex);
        bus = g_instance.load(std::memory_order_relaxed);
        if (!bus) {
            // Lives until the process ends, like every process-wide service of the client.
            bus = new KyEventBus;
            g_instance.store(bus, std::memory_order_release);
        }
    }
    return bus;
}

KyEventBus::KyEventBus() = default;

KyEventBus::~KyEventBus() = default;

void KyEventBus::subscribe(QObject *subscriber, int eventType)
{
    if (!subscriber)
        return;
    QList<QObject *> &list = m_subscribers[eventType];
    if (list.contains(subscriber))
        return;
    list.append(subscriber);
    _watch(subscriber);
}

void KyEventBus::subscribeAll(QObject *subscriber, const QList<int> &eventTypes)
{
    for (int type : eventTypes)
        subscribe(subscriber, type);
}

void KyEventBus::subscribeWithReplay(QObject *subscriber, const QList<int> &eventTypes)
{
    if (!subscriber)
        return;
    for (int type : eventTypes) {
        const auto sticky = m_stickyEvents.constFind(type);
        if (sticky != m_stickyEvents.constEnd())
            postClone(subscriber, **sticky);
    }
    subscribeAll(subscriber, eventTypes);
}

void KyEventBus::unsubscribe(QObject *subscriber)
{
    _dropSubscriber(subscriber);
    const auto watched = m_watched.find(subscriber);
    if (watched != m_watched.end()) {
        // If the entry stayed, a later subscribe would find it in _watch and leave the object
        // unwatched. Copies already posted remain queued.
        disconnect(*watched);
        m_watched.erase(watched);
    }
}

void KyEventBus::publish(const KyEvent *event)
{
    if (!event)
        return;
    const int type = static_cast<int>(event->type());
    // Stored before the subscriber lookup, so an event without listeners can still be replayed
    // later.
    m_stickyEvents.insert(type, std::shared_ptr<KyEvent>(event->clone()));

    const auto list = m_subscribers.constFind(type);
    if (list == m_subscribers.constEnd())
        return;
    // A copy: posting cannot change the list today, but the walk must not depend on that.
    const QList<QObject *> receivers = *list;
    for (QObject *receiver : receivers)
        postClone(receiver, *event);
}

void KyEventBus::removeStickyEvent(int eventType)
{
    m_stickyEvents.remove(eventType);
}

QList<QObject *> KyEventBus::subscribersOf(int eventType) const
{
    return m_subscribers.value(eventType);
}

const KyEvent *KyEventBus::stickyEvent(int eventType) const
{
    // The pointer lasts only until the type's next publish or removal, which drops the bus's
    // reference. A type without an event gives null.
    return m_stickyEvents.value(eventType).get();
}

void KyEventBus::_watch(QObject *subscriber)
{
    if (m_watched.contains(subscriber))
        return;
    // Direct: the lists must forget the object inside its destructor, before anything can publish again.
    m_watched.insert(subscriber, connect(
                                     subscriber, &QObject::destroyed, this,
                                     [this, subscriber]() {
                                         // The pointer serves only as a key here, as the object's
                                         // derived parts are already destroyed.
                                         _dropSubscriber(subscriber);
                                         m_watched.remove(subscriber);
                                     },
                                     Qt::DirectConnection));
}

void KyEventBus::_dropSubscriber(QObject *subscriber)
{
    for (auto it = m_subscribers.begin(); it != m_subscribers.end(); ++it)
        it->removeAll(subscriber);
}
