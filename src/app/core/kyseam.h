#pragma once

#include <QMutex>
#include <QMutexLocker>

#include <utility>

// A function that start-up (or a test) installs and any thread may call: it is read as a copy under the seam's own
// lock, so a call never races an installation and runs outside the lock.
template <typename T> class KySeam
{
public:
    T get() const
    {
        QMutexLocker lock(&m_mutex);
        return m_value;
    }

    void set(T value)
    {
        QMutexLocker lock(&m_mutex);
        m_value = std::move(value);
    }

private:
    mutable QMutex m_mutex;
    T m_value;
};
