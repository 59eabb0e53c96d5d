#pragma once

#include <QAtomicPointer>
#include <QMutex>
#include <QMutexLocker>

// The process-wide object kept in `slot`, made by `create` on first use from any thread. The creation is guarded by
// a function-local QMutex of the caller's own (each caller's lambda is a type of its own, so each gets its own
// instantiation and mutex), and the slot is checked again inside the lock so that only one object is ever made.
// The object is never destroyed.
template <typename T, typename Create> T *kyCreateOnce(QAtomicPointer<T> &slot, Create create)
{
    T *existing = slot.loadAcquire();
    if (existing)
        return existing;
    static QMutex mutex;
    QMutexLocker lock(&mutex);
    existing = slot.loadAcquire();
    if (!existing) {
        existing = create();
        slot.storeRelease(existing);
    }
    return existing;
}
