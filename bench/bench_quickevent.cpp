// Delivery cost of one named event to eight listeners, published from a worker thread, beside a plain queued
// QMetaObject::invokeMethod of the same slot (the reference). Prints nanoseconds per delivery, best of a few runs.

#include "benchsmoke.h"
#include "events/quickapplication.h"
#include "events/quickeventnames.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QThread>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

namespace {
constexpr int kListeners = 8;
const int kPublications = BenchSmoke::scaled(20000, 200);
const int kRuns = BenchSmoke::scaled(5);

// Shaped like a call-state record: a few texts and numbers, copied whole into every delivery.
struct BenchCallState
{
    QString number;
    QString displayName;
    QString meetingId;
    QString reason;
    int state = 0;
    int callMode = 0;
    int error = 0;
    bool isContent = false;
};
} // namespace
Q_DECLARE_METATYPE(BenchCallState)

namespace {
int g_delivered = 0;
int g_expected = 0;
QEventLoop *g_loop = nullptr;

class Listener : public QObject
{
    Q_OBJECT

public:
    qint64 checksum = 0;

public slots:
    void on_sigConfStateChanged(BenchCallState info)
    {
        checksum += info.state + info.number.size();
        if (++g_delivered == g_expected && g_loop)
            g_loop->quit();
    }

protected:
    bool event(QEvent *e) override { return dispatchQuickEvent(this, e) || QObject::event(e); }
};

double nanosecondsPerDelivery(const std::function<void()> &publish)
{
    g_delivered = 0;
    g_expected = kListeners * kPublications;
    QEventLoop loop;
    g_loop = &loop;
    QElapsedTimer timer;
    timer.start();
    std::unique_ptr<QThread> worker(QThread::create(publish));
    worker->start();
    loop.exec();
    const qint64 elapsed = timer.nsecsElapsed();
    worker->wait();
    g_loop = nullptr;
    return double(elapsed) / g_expected;
}
} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    qRegisterMetaType<BenchCallState>("BenchCallState");

    std::vector<std::unique_ptr<Listener>> listeners;
    for (int i = 0; i < kListeners; ++i) {
        listeners.push_back(std::make_unique<Listener>());
        QuickApplication::connectUnsubscribeOnDestroyed(listeners.back().get());
        QuickApplication::subscibeEvent(listeners.back().get(), QuickEventNames::sigConfStateChanged, -1);
    }

    BenchCallState info;
    info.number = QStringLiteral("9001234567");
    info.displayName = QStringLiteral("会议室 A");
    info.meetingId = QStringLiteral("6f1c2a9e-44b0-4c55-8a0e-2c0f5d7b9e11");
    info.reason = QStringLiteral("connected");
    info.state = 3;
    info.callMode = 1;

    const auto named = [&info] {
        for (int i = 0; i < kPublications; ++i)
            QuickApplication::publishEvent(QByteArray(QuickEventNames::sigConfStateChanged), Qt::AutoConnection, info);
    };
    const auto queued = [&info, &listeners] {
        for (int i = 0; i < kPublications; ++i) {
            for (const auto &listener : listeners)
                QMetaObject::invokeMethod(listener.get(), "on_sigConfStateChanged", Qt::QueuedConnection,
                                          Q_ARG(BenchCallState, info));
        }
    };

    double bestNamed = 1e300;
    double bestQueued = 1e300;
    for (int run = 0; run < kRuns; ++run) {
        bestNamed = std::min(bestNamed, nanosecondsPerDelivery(named));
        bestQueued = std::min(bestQueued, nanosecondsPerDelivery(queued));
    }

    std::printf("named event, %d listeners x %d publications from a worker thread\n", kListeners, kPublications);
    std::printf("  named event (QuickApplication::publishEvent):      %8.0f ns per delivery\n", bestNamed);
    std::printf("  reference (queued QMetaObject::invokeMethod):      %8.0f ns per delivery\n", bestQueued);
    std::printf("  ratio named / reference:                           %8.2f\n", bestNamed / bestQueued);
    return 0;
}

#include "bench_quickevent.moc"
