#pragma once

#include <QObject>

#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <utility>

class QThread;
class QTimer;
class SimClock;

// One thread of the simulator with an event loop. Jobs run in the order they were posted; delayed jobs run when the
// simulated clock reaches their time. stop() joins the thread and drops what has not run yet, so nothing posted to
// this thread runs after stop() returns. Stopped threads can be started again; jobs of an earlier run never run.
class SimService
{
public:
    using Job = std::function<void()>;

    SimService(const char *name, SimClock &clock);
    ~SimService();

    void start();
    // Called from the thread itself (a job that stops its own thread) it only ends the loop; the join happens at the
    // next start() or stop() from another thread.
    void stop();
    bool isRunning() const;
    bool isCurrentThread() const;

    bool post(Job job);
    bool postAfter(int64_t simulatedMs, Job job);
    // Runs the job when the clock reaches `dueMs`: a series of jobs timed from one moment keeps its spacing even when
    // the clock moves while they are being posted.
    bool postAt(int64_t dueMs, Job job);
    // Runs the delayed jobs that became due and re-arms the timer; call after the clock moved or changed speed.
    void wakeTimers();
    bool sync(int timeoutMs);

private:
    void reap();
    void runDue();
    void arm();

    const char *m_name;
    SimClock &m_clock;
    mutable std::mutex m_mutex;
    QThread *m_thread = nullptr;   // the running thread
    QObject *m_context = nullptr;  // lives on it and dies with it
    QThread *m_stopping = nullptr; // a thread that stopped itself and still has to be joined
    std::atomic<QThread *> m_current{nullptr};
    QTimer *m_timer = nullptr; // lives on the thread
    bool m_running = false;
    std::atomic<uint64_t> m_generation{0};
    // Touched only on the thread.
    std::multimap<std::pair<int64_t, uint64_t>, Job> m_delayed;
    uint64_t m_delayedSequence = 0;
};
