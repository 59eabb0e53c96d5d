#pragma once

#include "quickevent.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QList>
#include <QMap>
#include <QMetaObject>
#include <QMetaType>
#include <QObject>
#include <QReadWriteLock>
#include <QSharedPointer>
#include <QVariant>

#include <atomic>

// Registry and publication of named events.
//
// A listener subscribes to an event name at a level: negative levels are unordered (served in subscription order),
// 0..99 and 100 and above are ordered by level, one listener per level and name. A publication posts one QuickEvent
// to each listener, low levels first, then the unordered ones, then the high levels. Any thread may publish; the
// listener's "on_" + name method always runs later on the listener's own thread, from its event loop
// (dispatchQuickEvent in its event() override).
//
// Every argument type must be a Qt meta-type registered under the exact name that the listener's method signature
// uses (records under their bare names, e.g. "KyCallStateInfo").
//
// Locking: one non-recursive read/write lock over the three maps. Subscribing and unsubscribing take it for
// writing; publishing takes it for reading while it collects the receivers and posts, so a listener that
// unsubscribes from its destructor (connectUnsubscribeOnDestroyed) is never posted to once it has left.
class QuickApplication
{
public:
    QuickApplication() = delete;

    // Always returns true. A later listener at the same level 0 or above replaces the earlier one for that name;
    // in the unordered tier the same object subscribed twice is stored twice.
    static bool subscibeEvent(QObject *listener, QByteArray eventName, const int &level);
    // Removes the first entry of the listener per name and tier. Always returns true.
    static bool UnsubscribeEvent(QObject *listener);
    // Connects the object's destroyed signal (direct) to UnsubscribeEvent for it. Call it before each
    // subscibeEvent, so that each subscription is undone when the object goes.
    static QMetaObject::Connection connectUnsubscribeOnDestroyed(QObject *listener);

    // Posts the event to every listener of the name, each with its own copies of the arguments. The connection
    // type only shows in the trace: delivery is always a posted event.
    template <typename... Args>
    static void publishEvent(QByteArray eventName, Qt::ConnectionType type, const Args &...args);

    template <typename T> static QSharedPointer<QVariant> packArg(const T &value)
    {
        return QSharedPointer<QVariant>(new QVariant(QVariant::fromValue(value)));
    }

    // Development trace of subscriptions, unsubscriptions and publications on the Qt debug channel; off.
    static std::atomic<bool> debugTrace;

private:
    using ListenerMap = QMap<QByteArray, QMap<int, QObject *>>;

    static QList<QObject *> _receiversLocked(const QByteArray &eventName);
    static void _tracePublish(const QByteArray &eventName, Qt::ConnectionType type, const QList<QByteArray> &types);
    static void _traceReceiver(QObject *receiver);

    static QReadWriteLock registryLock;
    static ListenerMap disorderListeners;
    static ListenerMap lowLevelListeners;
    static ListenerMap highLevelListeners;
};

// The body of every listener's event() override: turns a QuickEvent into the call of "on_" + its name with its
// first ten arguments and reports it handled (true), whether or not such a method exists. Returns false for every
// other event, which then goes to the base class's handler:
//
//     bool MyWidget::event(QEvent *e) { return dispatchQuickEvent(this, e) || QWidget::event(e); }
bool dispatchQuickEvent(QObject *receiver, QEvent *event);

template <typename... Args>
void QuickApplication::publishEvent(QByteArray eventName, Qt::ConnectionType type, const Args &...args)
{
    if (debugTrace.load(std::memory_order_relaxed))
        _tracePublish(eventName, type, QList<QByteArray>{QByteArray(QMetaType::typeName(qMetaTypeId<Args>()))...});
    if (eventName.isEmpty())
        return;

    QReadLocker lock(&registryLock);
    const QList<QObject *> receivers = _receiversLocked(eventName);
    for (QObject *receiver : receivers) {
        if (debugTrace.load(std::memory_order_relaxed))
            _traceReceiver(receiver);
        if (!receiver)
            continue;
        auto *event = new QuickEvent;
        event->setArgs(QList<QSharedPointer<QVariant>>{packArg(args)...});
        event->setEventName(eventName);
        QCoreApplication::postEvent(receiver, event, Qt::NormalEventPriority);
    }
}
