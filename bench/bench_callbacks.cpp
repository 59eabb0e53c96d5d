// The adaptor's callback path under meeting load, with the simulated SDK beside the executable.
//
// 1. Media load: for 10 s the SDK's service thread delivers four 1080p I420 streams at 30 frames a second and
//    microphone-energy reports at 20 Hz. Printed: the delivery latency from the SDK's call of the callback to the
//    receiver on the GUI thread (median and 99th percentile, frames and energy apart) and the adaptor's CPU share
//    (its time inside the callbacks on the SDK thread plus the GUI thread's time), as a share of one core. References:
//    a bare queued hop of an empty closure from the same thread at the same cadence (latency), and a plain memcpy of
//    the same frames (CPU), both in a tight loop and at the same cadence into warm buffers.
// 2. One video-stream report of 100 streams: the time inside the callback on the SDK thread (the deep copy and the
//    hand-off to the GUI thread) and the time until the receiver on the GUI thread has it. Reference: copying the same
//    100 records into a vector.
//
// Runs by hand: bench/bench_callbacks (about 40 s). The data folders go to a temporary directory.

#include "benchsmoke.h"
#include "pyxasdkadaptor.h"
#include "pyxasimcontrol.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QLibrary>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <climits>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <functional>
#include <thread>
#include <vector>

using namespace PyxaSDK;

namespace {
constexpr int kStreams = 4;
constexpr int kFrameRate = 30;
constexpr int kEnergyRate = 20;
constexpr int kWidth = 1920;
constexpr int kHeight = 1080;
constexpr uint32_t kFrameBytes = kWidth * kHeight * 3 / 2; // I420
const int kLoadSeconds = BenchSmoke::scaled(10);
const int kReferenceSeconds = BenchSmoke::scaled(5);
constexpr int kManyStreams = 100;
constexpr int kStreamReports = 1000;

qint64 nowNs()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

qint64 cpuNs(clockid_t clock)
{
    timespec ts{};
    clock_gettime(clock, &ts);
    return qint64(ts.tv_sec) * 1000000000 + ts.tv_nsec;
}

struct Percentiles
{
    double median = 0;
    double p99 = 0;
};

Percentiles percentiles(std::vector<qint64> values)
{
    Percentiles p;
    if (values.empty())
        return p;
    std::sort(values.begin(), values.end());
    p.median = values[values.size() / 2] / 1000.0;
    p.p99 = values[std::min(values.size() - 1, values.size() * 99 / 100)] / 1000.0;
    return p;
}

// Calls `event(kind, stream, seq)` on the SDK's service thread on the media cadence for `seconds`: four frames every
// 1/30 s and one energy report every 1/20 s. Returns the number of events.
int paceMediaLoad(PyxaSim::IPyxaSimControl *control, int seconds,
                  const std::function<void(IPyxaSDKCallbacks &, bool frame, int stream, int seq)> &event)
{
    const qint64 start = nowNs();
    const qint64 frameStep = 1000000000LL / kFrameRate;
    const qint64 energyStep = 1000000000LL / kEnergyRate;
    const int frameTicks = seconds * kFrameRate;
    const int energyTicks = seconds * kEnergyRate;
    int frameTick = 0, energyTick = 0, seq = 0;
    while (frameTick < frameTicks || energyTick < energyTicks) {
        const qint64 nextFrame = frameTick < frameTicks ? start + frameTick * frameStep : LLONG_MAX;
        const qint64 nextEnergy = energyTick < energyTicks ? start + energyTick * energyStep : LLONG_MAX;
        const qint64 due = std::min(nextFrame, nextEnergy);
        std::this_thread::sleep_for(std::chrono::nanoseconds(std::max<qint64>(0, due - nowNs())));
        if (due == nextFrame) {
            for (int stream = 0; stream < kStreams; ++stream) {
                const int s = seq++;
                control->post([&event, stream, s](IPyxaSDKCallbacks &cb) { event(cb, true, stream, s); });
            }
            ++frameTick;
        } else {
            const int s = seq++;
            control->post([&event, s](IPyxaSDKCallbacks &cb) { event(cb, false, 0, s); });
            ++energyTick;
        }
    }
    // The jobs borrow `event`: they all run before it goes.
    control->sync(10000);
    return seq;
}

// Runs the GUI thread's loop until `done` holds or `timeoutMs` passes.
void runUntil(const std::function<bool()> &done, int timeoutMs)
{
    // Sleeps between events like a GUI thread does; the tick only bounds the wait.
    const qint64 deadline = nowNs() + qint64(timeoutMs) * 1000000;
    QTimer tick;
    tick.start(50);
    while (!done() && nowNs() < deadline)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}
} // namespace

int main(int argc, char **argv)
{
    QTemporaryDir sandbox;
    for (const char *name : {"XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME"})
        qputenv(name, sandbox.path().toUtf8());
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);

    PyxaSdkAdaptor *adaptor = PyxaSdkAdaptor::getInstance();
    KyMeetingKitConfigs configs = KyMeetingKitConfigs::withBuildCredentials();
    configs.customLogDir = sandbox.filePath(QStringLiteral("logs"));
    if (adaptor->init(configs) != 0) {
        std::fprintf(stderr, "the simulated SDK did not start (libPyxaSDK.so beside the executable?)\n");
        return 1;
    }
    QLibrary library(QCoreApplication::applicationDirPath() + QStringLiteral("/PyxaSDK"));
    const auto getControl = reinterpret_cast<GetPyxaSimControlFunction>(library.resolve("getPyxaSimControl"));
    PyxaSim::IPyxaSimControl *control = getControl ? getControl() : nullptr;
    if (!control)
        return 1;

    // ---- 1. Media load through the adaptor
    const int events = kLoadSeconds * (kFrameRate * kStreams + kEnergyRate);
    std::vector<qint64> sentNs(size_t(events) + 1, 0);
    std::vector<std::vector<uint8_t>> buffers(kStreams, std::vector<uint8_t>(kFrameBytes));
    for (int s = 0; s < kStreams; ++s)
        std::memset(buffers[size_t(s)].data(), 16 + s, kFrameBytes);
    std::atomic<qint64> sdkSideCpu{0};
    std::vector<qint64> frameLatency, energyLatency;
    int received = 0;

    QObject receiver;
    QObject::connect(adaptor, &PyxaSdkAdaptor::sigVideoFrameReady, &receiver,
                     [&](const QString &, const SDKVideoFrameWrapper &frame) {
                         frameLatency.push_back(nowNs() - sentNs[size_t(frame.int16)]);
                         ++received;
                     });
    QObject::connect(adaptor, &PyxaSdkAdaptor::sigMicEnergyReported, &receiver, [&](int seq) {
        energyLatency.push_back(nowNs() - sentNs[size_t(seq)]);
        ++received;
    });
    const QByteArray sources[kStreams] = {"remote-1", "remote-2", "remote-3", "remote-4"};
    const auto throughAdaptor = [&](IPyxaSDKCallbacks &cb, bool frame, int stream, int seq) {
        const qint64 cpu0 = cpuNs(CLOCK_THREAD_CPUTIME_ID);
        sentNs[size_t(seq)] = nowNs();
        if (frame) {
            KyVideoFrame f;
            f.data = buffers[size_t(stream)].data();
            f.size = kFrameBytes;
            f.width = kWidth;
            f.height = kHeight;
            f.int16 = seq; // carried unchanged to the receiver
            cb.onVideoFrameReady(sources[stream].constData(), f);
        } else {
            cb.onMicEnergyChanged(seq);
        }
        sdkSideCpu += cpuNs(CLOCK_THREAD_CPUTIME_ID) - cpu0;
    };

    const qint64 wall0 = nowNs();
    const qint64 gui0 = cpuNs(CLOCK_THREAD_CPUTIME_ID);
    const qint64 process0 = cpuNs(CLOCK_PROCESS_CPUTIME_ID);
    int posted = 0;
    std::thread pacer([&] { posted = paceMediaLoad(control, kLoadSeconds, throughAdaptor); });
    runUntil([&] { return received == events; }, (kLoadSeconds + 10) * 1000);
    pacer.join();
    runUntil([&] { return received == posted; }, 5000);
    const double wall = double(nowNs() - wall0);
    const double guiCpu = double(cpuNs(CLOCK_THREAD_CPUTIME_ID) - gui0);
    const double processCpu = double(cpuNs(CLOCK_PROCESS_CPUTIME_ID) - process0);

    // Reference for the CPU share: the same frames copied with memcpy alone.
    std::vector<uint8_t> target(kFrameBytes);
    const qint64 copy0 = cpuNs(CLOCK_THREAD_CPUTIME_ID);
    for (int i = 0; i < kLoadSeconds * kFrameRate * kStreams; ++i) {
        std::memcpy(target.data(), buffers[size_t(i % kStreams)].data(), kFrameBytes);
        target[size_t(i) % kFrameBytes] ^= 1; // keeps the copies from being folded away
    }
    const double memcpyCpu = double(cpuNs(CLOCK_THREAD_CPUTIME_ID) - copy0);

    // Reference for the latency: an empty closure hopped to the GUI thread from the same thread, same cadence.
    std::vector<qint64> hopLatency;
    int hops = 0;
    const auto bareHop = [&](IPyxaSDKCallbacks &, bool, int, int) {
        const qint64 sent = nowNs();
        QMetaObject::invokeMethod(
            &receiver,
            [&, sent] {
                hopLatency.push_back(nowNs() - sent);
                ++hops;
            },
            Qt::QueuedConnection);
    };
    int hopEvents = 0;
    std::thread hopPacer([&] { hopEvents = paceMediaLoad(control, kReferenceSeconds, bareHop); });
    runUntil([&] { return hops == kReferenceSeconds * (kFrameRate * kStreams + kEnergyRate); },
             (kReferenceSeconds + 10) * 1000);
    hopPacer.join();
    runUntil([&] { return hops == hopEvents; }, 5000);

    // Reference for the CPU share under the same conditions: the same frames copied on the same thread at the same
    // cadence into one warm buffer per stream (no pool, no hop). Paced copies meet colder caches than the tight loop
    // above, so this is the floor a copy-then-hop design can reach.
    std::vector<std::vector<uint8_t>> warm(kStreams, std::vector<uint8_t>(kFrameBytes));
    std::atomic<qint64> pacedCopyCpu{0};
    const auto pacedCopy = [&](IPyxaSDKCallbacks &, bool frame, int stream, int) {
        if (!frame)
            return;
        const qint64 cpu0 = cpuNs(CLOCK_THREAD_CPUTIME_ID);
        std::vector<uint8_t> &to = warm[size_t(stream)];
        std::memcpy(to.data(), buffers[size_t(stream)].data(), kFrameBytes);
        pacedCopyCpu += cpuNs(CLOCK_THREAD_CPUTIME_ID) - cpu0;
    };
    const qint64 paced0 = nowNs();
    paceMediaLoad(control, kReferenceSeconds, pacedCopy);
    const double pacedWall = double(nowNs() - paced0);

    // The two CPU figures above come from runs seconds apart, and a paced copy's cost moves with the cache and clock
    // state of the moment. For the comparison itself both paths run in one paced run, frame by frame: each frame goes
    // through the adaptor and is copied into a warm buffer, the order alternating so neither always meets the source
    // cold. The GUI thread's time in that run counts on the adaptor's side.
    std::atomic<qint64> mixedAdaptorCpu{0}, mixedCopyCpu{0};
    int mixedReceived = 0, mixedFrames = 0;
    QObject mixedReceiver;
    QObject::disconnect(adaptor, nullptr, &receiver, nullptr);
    QObject::connect(adaptor, &PyxaSdkAdaptor::sigVideoFrameReady, &mixedReceiver,
                     [&](const QString &, const SDKVideoFrameWrapper &) { ++mixedReceived; });
    const auto mixed = [&](IPyxaSDKCallbacks &cb, bool frame, int stream, int seq) {
        if (!frame)
            return;
        const auto viaAdaptor = [&] {
            const qint64 cpu0 = cpuNs(CLOCK_THREAD_CPUTIME_ID);
            KyVideoFrame f;
            f.data = buffers[size_t(stream)].data();
            f.size = kFrameBytes;
            f.width = kWidth;
            f.height = kHeight;
            f.int16 = seq;
            cb.onVideoFrameReady(sources[stream].constData(), f);
            mixedAdaptorCpu += cpuNs(CLOCK_THREAD_CPUTIME_ID) - cpu0;
        };
        const auto plainCopy = [&] {
            const qint64 cpu0 = cpuNs(CLOCK_THREAD_CPUTIME_ID);
            std::memcpy(warm[size_t(stream)].data(), buffers[size_t(stream)].data(), kFrameBytes);
            mixedCopyCpu += cpuNs(CLOCK_THREAD_CPUTIME_ID) - cpu0;
        };
        if ((seq / kStreams) % 2) {
            viaAdaptor();
            plainCopy();
        } else {
            plainCopy();
            viaAdaptor();
        }
    };
    const qint64 mixedGui0 = cpuNs(CLOCK_THREAD_CPUTIME_ID);
    std::thread mixedPacer([&] { mixedFrames = paceMediaLoad(control, kLoadSeconds, mixed); });
    runUntil([&] { return mixedReceived == kLoadSeconds * kFrameRate * kStreams; }, (kLoadSeconds + 10) * 1000);
    mixedPacer.join();
    const double mixedGuiCpu = double(cpuNs(CLOCK_THREAD_CPUTIME_ID) - mixedGui0);
    (void)mixedFrames;

    const Percentiles frames = percentiles(frameLatency);
    const Percentiles energy = percentiles(energyLatency);
    const Percentiles hop = percentiles(hopLatency);
    std::printf("media load: %d x 1080p I420 at %d fps + mic energy at %d Hz for %d s, delivered %d of %d\n", kStreams,
                kFrameRate, kEnergyRate, kLoadSeconds, received, posted);
    std::printf("  frame delivery latency, SDK call -> GUI receiver:   median %8.1f us   p99 %8.1f us\n", frames.median,
                frames.p99);
    std::printf("  energy delivery latency, SDK call -> GUI receiver:  median %8.1f us   p99 %8.1f us\n", energy.median,
                energy.p99);
    std::printf("  reference (bare queued hop, same cadence):          median %8.1f us   p99 %8.1f us\n", hop.median,
                hop.p99);
    std::printf("  adaptor CPU (SDK-thread callbacks + GUI thread):   %6.2f %% of one core (%.2f + %.2f)\n",
                100.0 * (double(sdkSideCpu) + guiCpu) / wall, 100.0 * double(sdkSideCpu) / wall, 100.0 * guiCpu / wall);
    std::printf("  reference (memcpy of the same frames alone):       %6.2f %% of one core\n",
                100.0 * memcpyCpu / wall);
    std::printf("  reference (memcpy at the same cadence, warm buffers): %4.2f %% of one core\n",
                100.0 * double(pacedCopyCpu) / pacedWall);
    std::printf("  whole process, simulator and pacing included:     %6.2f %% of one core\n",
                100.0 * processCpu / wall);
    std::printf("  same run, frame by frame: adaptor %.2f s CPU (GUI %.2f s) vs plain copy %.2f s = %.2fx "
                "(floor 1.5x), %d of %d frames delivered\n",
                (double(mixedAdaptorCpu) + mixedGuiCpu) / 1e9, mixedGuiCpu / 1e9, double(mixedCopyCpu) / 1e9,
                (double(mixedAdaptorCpu) + mixedGuiCpu) / std::max(1.0, double(mixedCopyCpu)), mixedReceived,
                kLoadSeconds * kFrameRate * kStreams);

    // ---- 2. One video-stream report of 100 streams
    KyArray<KyVideoStreamInfo> streams(kManyStreams);
    for (int i = 0; i < kManyStreams; ++i) {
        KyVideoStreamInfo &s = streams[i];
        const std::string n = std::to_string(i);
        s.sourceId = "source-" + n;
        s.displayName = "参会者 " + n;
        s.callUri = n + "@SOFT";
        s.text24 = "SOFT";
        s.windowId = "main";
        s.renderId = uint32_t(1000 + i);
        s.videoWidth = kWidth;
        s.videoHeight = kHeight;
    }
    std::vector<qint64> copyNs, deliveryNs, referenceNs;
    qint64 reportStart = 0;
    int reports = 0;
    QObject::connect(adaptor, &PyxaSdkAdaptor::sigStreamChanged, &receiver,
                     [&](const std::vector<KyVideoStreamInfo> &) {
                         deliveryNs.push_back(nowNs() - reportStart);
                         ++reports;
                     });
    for (int r = 0; r < kStreamReports; ++r) {
        control->post([&](IPyxaSDKCallbacks &cb) {
            const qint64 ref0 = cpuNs(CLOCK_THREAD_CPUTIME_ID);
            const std::vector<KyVideoStreamInfo> plain(streams.begin(), streams.end());
            referenceNs.push_back(cpuNs(CLOCK_THREAD_CPUTIME_ID) - ref0);
            // Thread time for the callback: the GUI thread it wakes may take the core before the callback returns.
            const qint64 cpu0 = cpuNs(CLOCK_THREAD_CPUTIME_ID);
            reportStart = nowNs();
            cb.onVideoStreamChanged(streams);
            copyNs.push_back(cpuNs(CLOCK_THREAD_CPUTIME_ID) - cpu0);
        });
        runUntil([&] { return reports == r + 1; }, 5000);
    }
    const Percentiles copy = percentiles(copyNs);
    const Percentiles delivery = percentiles(deliveryNs);
    const Percentiles reference = percentiles(referenceNs);
    std::printf("video-stream report of %d streams, %d reports\n", kManyStreams, kStreamReports);
    std::printf("  inside the callback (copy + hand-off, thread CPU): median %8.1f us   p99 %8.1f us\n", copy.median,
                copy.p99);
    std::printf("  callback start -> GUI receiver:                    median %8.1f us   p99 %8.1f us\n",
                delivery.median, delivery.p99);
    std::printf("  reference (100 records copied to a vector, CPU):   median %8.1f us   p99 %8.1f us\n",
                reference.median, reference.p99);

    adaptor->shutdown();
    return 0;
}
