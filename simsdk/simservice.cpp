/*
 * Runs jobs one after another on a QThread by queueing them to a context object that lives there.
 * A generation counter ties each job to the run it was posted in, so one left over from an earlier
 * run does nothing. Delayed jobs pass through the same queue into a map sorted by due time; runDue
 * takes out those the clock has reached and arm sets a single timer for the next.
 */
#include "simservice.h"

#include "simclock.h"

#include <QThread>
#include <QTimer>

#include <chrono>
#include <future>
#include <memory>

SimService::SimService(const char *name, SimClock &clock) : m_name(name), m_clock(clock) {}

SimService::~SimService()
{
    stop();
}

void SimService::reap()
{
    QThread *thread = nullptr;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // A thread cannot wait for itself, so on the stopping thread this leaves the pointer for a
        // later caller. Taking it under the lock lets one caller alone delete it.
        if (m_stopping && QThread::currentThread() != m_stopping) {
            thread = m_stopping;
            m_stopping = nullptr;
        }
    }
    if (thread) {
        thread->wait();
        delete thread;
    }
}

void SimService::start()
{
    reap();
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_running)
        return;
    const uint64_t generation = ++m_generation;
    m_thread = new QThread;
    m_thread->setObjectName(QString::fromLatin1(m_name));
    m_context = new QObject;
    m_context->moveToThread(m_thread);
    // The context, and the timer it owns, are destroyed on their own thread when its loop ends.
    QObject::connect(m_thread, &QThread::finished, m_context, &QObject::deleteLater);
    m_current = m_thread;
    m_timer = nullptr;
    m_running = true;
    m_thread->start();
    // Queued while the lock is still held, so it comes before any job post() can add, and m_timer
    // exists by the time the first delayed job is stored.
    QMetaObject::invokeMethod(
        m_context,
        [this, generation] {
            if (generation != m_generation)
                return;
            m_delayed.clear();
            m_timer = new QTimer(m_context);
            m_timer->setSingleShot(true);
            QObject::connect(m_timer, &QTimer::timeout, m_context, [this] { runDue(); });
        },
        Qt::QueuedConnection);
}

void SimService::stop()
{
    QThread *thread = nullptr;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (m_running) {
            m_running = false;
            // Queued jobs and the loop in runDue see the new number at once, while quit() takes
            // effect only after the running job returns.
            ++m_generation;
            m_thread->quit();
            thread = m_thread;
            m_thread = nullptr;
            m_context = nullptr;
            // m_current stays set here, so isCurrentThread() remains true for the rest of the job
            // that called stop().
            if (QThread::currentThread() == thread) {
                m_stopping = thread;
                thread = nullptr;
            } else {
                m_current = nullptr;
            }
        }
    }
    if (thread) {
        // Not under the lock: the job still running may post (and be dropped) before the loop ends.
        thread->wait();
        delete thread;
    }
    reap();
}

bool SimService::isRunning() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_running;
}

bool SimService::isCurrentThread() const
{
    const QThread *current = m_current;
    return current && QThread::currentThread() == current;
}

bool SimService::post(Job job)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (!m_running || !job)
        return false;
    const uint64_t generation = m_generation;
    QMetaObject::invokeMethod(
        m_context,
        [this, generation, job = std::move(job)] {
            if (generation == m_generation)
                job();
        },
        Qt::QueuedConnection);
    return true;
}

bool SimService::postAfter(int64_t simulatedMs, Job job)
{
    return postAt(m_clock.nowMs() + (simulatedMs > 0 ? simulatedMs : 0), std::move(job));
}

bool SimService::postAt(int64_t due, Job job)
{
    return post([this, due, job = std::move(job)]() mutable {
        // The sequence number breaks ties: keys (5000, 7) and (5000, 8) run in the order they were
        // stored.
        m_delayed.emplace(std::make_pair(due, m_delayedSequence++), std::move(job));
        runDue();
    });
}

void SimService::wakeTimers()
{
    post([this] { runDue(); });
}

void SimService::runDue()
{
    const uint64_t generation = m_generation;
    while (!m_delayed.empty() && generation == m_generation) {
        auto first = m_delayed.begin();
        if (first->first.first > m_clock.nowMs())
            break;
        // Moved out and erased before it runs, so a nested runDue cannot run it twice.
        Job job = std::move(first->second);
        m_delayed.erase(first);
        job();
    }
    arm();
}

void SimService::arm()
{
    if (!m_timer)
        return;
    if (m_delayed.empty()) {
        m_timer->stop();
        return;
    }
    const int64_t delay = m_clock.realDelayUntil(m_delayed.begin()->first.first);
    // With a negative delay the timer stays off until wakeTimers() or a new delayed job. Longer
    // waits are cut to 86400000 ms to fit an int; a timer that fires early finds nothing due and
    // is armed again.
    if (delay < 0)
        m_timer->stop();
    else
        m_timer->start(static_cast<int>(delay > 86400000 ? 86400000 : delay));
}

bool SimService::sync(int timeoutMs)
{
    if (isCurrentThread())
        return true;
    // Shared with the job, which may still set it after the wait below has timed out.
    auto done = std::make_shared<std::promise<void>>();
    std::future<void> finished = done->get_future();
    if (!post([done] { done->set_value(); }))
        return false;
    return finished.wait_for(std::chrono::milliseconds(timeoutMs)) == std::future_status::ready;
}
