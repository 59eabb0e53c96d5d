/*
 * Keeps listeners per event name in three maps sorted by level and turns a received QuickEvent
 * into a method call. Subscribing and unsubscribing change the maps under the write lock, while
 * publishing collects its receivers through _receiversLocked under the read lock and posts one
 * event to each. Later, in the listener's event(), dispatchQuickEvent builds the method name and
 * hands the stored values to Qt's call by name.
 */
#include "quickapplication.h"

#include <QDebug>
#include <QGenericArgument>
#include <QThread>

#include <array>

std::atomic<bool> QuickApplication::debugTrace{false};
QReadWriteLock QuickApplication::registryLock;
QuickApplication::ListenerMap QuickApplication::disorderListeners;
QuickApplication::ListenerMap QuickApplication::lowLevelListeners;
QuickApplication::ListenerMap QuickApplication::highLevelListeners;

namespace {
constexpr int kHighLevel = 100;
constexpr int kMaxDispatchedArgs = 10;

void removeFirstEntry(QMap<QByteArray, QMap<int, QObject *>> &map, QObject *listener)
{
    for (auto name = map.begin(); name != map.end(); ++name) {
        for (auto entry = name->begin(); entry != name->end(); ++entry) {
            if (entry.value() == listener) {
                // The erase invalidates the iterator, so the inner loop has to stop here while the
                // outer one goes on to the next name. An object at levels 5 and 20 of one name
                // loses only level 5 per call.
                name->erase(entry);
                break;
            }
        }
    }
}

void appendListeners(QList<QObject *> &out, const QMap<QByteArray, QMap<int, QObject *>> &map,
                     const QByteArray &eventName)
{
    const auto name = map.constFind(eventName);
    if (name != map.constEnd())
        out.append(name->values());
}
} // namespace

bool QuickApplication::subscibeEvent(QObject *listener, QByteArray eventName, const int &level)
{
    QWriteLocker lock(&registryLock);
    if (debugTrace.load(std::memory_order_relaxed)) {
        qDebug() << "subscibeEvent:-----------------";
        qDebug() << "listener:" << listener << "event:" << eventName
                 << "level:" << (level < 0 ? QStringLiteral("Disorder") : QString::number(level))
                 << "thread:" << QThread::currentThread();
    }
    if (level < 0) {
        QMap<int, QObject *> inner = disorderListeners.value(eventName);
        // One past the highest key keeps subscription order across gaps: with keys 0 and 2 left
        // the next listener gets 3, whereas the entry count, 2, would overwrite one.
        const int sequence = inner.isEmpty() ? 0 : inner.lastKey() + 1;
        inner.insert(sequence, listener);
        disorderListeners.insert(eventName, inner);
    } else if (level < kHighLevel) {
        lowLevelListeners[eventName].insert(level, listener);
    } else {
        highLevelListeners[eventName].insert(level, listener);
    }
    return true;
}

bool QuickApplication::UnsubscribeEvent(QObject *listener)
{
    QWriteLocker lock(&registryLock);
    if (debugTrace.load(std::memory_order_relaxed)) {
        qDebug() << "UnSubscibeEvent:-----------------";
        qDebug() << "listener:" << listener << "thread:" << QThread::currentThread();
    }
    removeFirstEntry(disorderListeners, listener);
    removeFirstEntry(highLevelListeners, listener);
    removeFirstEntry(lowLevelListeners, listener);
    return true;
}

QMetaObject::Connection QuickApplication::connectUnsubscribeOnDestroyed(QObject *listener)
{
    if (!listener)
        return {};
    // No context object: the call is direct, inside the listener's destructor, on whatever thread destroys it.
    return QObject::connect(listener, &QObject::destroyed,
                            [listener]() { QuickApplication::UnsubscribeEvent(listener); });
}

// The caller must already hold registryLock, which is not recursive. For receivers sharing a
// thread, the order of the three appends is the order of delivery, since the events are posted
// with equal priority.
QList<QObject *> QuickApplication::_receiversLocked(const QByteArray &eventName)
{
    QList<QObject *> receivers;
    appendListeners(receivers, lowLevelListeners, eventName);
    appendListeners(receivers, disorderListeners, eventName);
    appendListeners(receivers, highLevelListeners, eventName);
    return receivers;
}

void QuickApplication::_tracePublish(const QByteArray &eventName, Qt::ConnectionType type,
                                     const QList<QByteArray> &types)
{
    qDebug() << "publishEvent:-----------------";
    qDebug() << "event:" << eventName << "connection:" << type << "arguments:" << types
             << "thread:" << QThread::currentThread();
}

void QuickApplication::_traceReceiver(QObject *receiver)
{
    if (receiver)
        qDebug() << receiver;
    else
        qDebug() << "---------------";
}

bool dispatchQuickEvent(QObject *receiver, QEvent *event)
{
    // The type number comes from Qt's registry, and the static_cast below relies on this check.
    if (!event || event->type() != QuickEvent::Type)
        return false;
    const auto *quick = static_cast<const QuickEvent *>(event);
    const QByteArray method = QByteArrayLiteral("on_") + quick->eventName();

    // The event holds the values for the whole call, so pointers into them stay valid.
    const QList<QSharedPointer<QVariant>> values = quick->args();
    std::array<QGenericArgument, kMaxDispatchedArgs> args;
    // Unfilled slots keep an empty type name, where invokeMethod stops counting arguments. With
    // int, int and QString, slots 0 to 2 are filled and the signature ends in (int,int,QString). A
    // null pointer in between would also cut off the values after it.
    for (int i = 0; i < kMaxDispatchedArgs && i < values.size(); ++i) {
        QVariant *value = values.at(i).data();
        if (value)
            args[i] = QGenericArgument(value->typeName(), value->data());
    }
    // The call is direct when the receiver lives in the current thread, as it does in its own
    // event loop. The result is ignored.
    QMetaObject::invokeMethod(receiver, method.constData(), Qt::AutoConnection, args[0], args[1], args[2], args[3],
                              args[4], args[5], args[6], args[7], args[8], args[9]);
    return true;
}
