// Raw video frames through the meeting kit under gallery load: 25 streams at 30 frames a second (750 frames a
// second, small I420 pictures) posted on the simulated SDK's service thread for 5 s, each through the adaptor's
// callback (copy on the SDK thread, hop to the GUI thread), the meeting controller and three fake meeting windows.
// Printed: the GUI thread's CPU time per frame and the depth of the GUI thread's backlog (frames handed to the
// adaptor and not yet seen by the last window), median and maximum, beside the floor: a plain queued invokeMethod of
// the controller's same slot from the same thread at the same cadence, with a frame made beforehand.
//
// Runs by hand under an X server (the controller's host console is a web window):
//   xvfb-run -a bench/bench_meetingframes      (about 15 s; data folders go to a temporary directory)

#include "benchsmoke.h"
#include "kyabslayoutwindow.h"
#include "kymeetingcodes.h"
#include "kymeetingcontroller.h"
#include "kymeetingwindow.h"
#include "kymeetingwindowimpl.h"
#include "kywindowcontroller.h"
#include "pyxasdkadaptor.h"
#include "pyxasimcontrol.h"

#include <QApplication>
#include <QLibrary>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <climits>
#include <cstdio>
#include <ctime>
#include <functional>
#include <thread>
#include <vector>

using namespace PyxaSDK;

namespace {
constexpr int kStreams = 25;
constexpr int kFrameRate = 30;
const int kSeconds = BenchSmoke::scaled(5);
constexpr int kWidth = 320;
constexpr int kHeight = 180;
constexpr uint32_t kFrameBytes = kWidth * kHeight * 3 / 2; // I420
const int kFrames = kStreams * kFrameRate * kSeconds;

qint64 nowNs()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

qint64 threadCpuNs()
{
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return qint64(ts.tv_sec) * 1000000000 + ts.tv_nsec;
}

// Counts what reaches it; the meeting window (type 0) is the last to get a frame.
class CountingWindow : public KyAbsLayoutWindow
{
public:
    CountingWindow(ILayoutProvider *provider, int type, std::atomic<int> *last)
        : KyAbsLayoutWindow(provider), m_type(type), m_last(last)
    {}

    void appendLayoutRequests(QVector<KyUnityLayoutRequest> &) override {}
    void onLayoutResponse(const KyWindowStreams &) override {}
    int windowType() override { return m_type; }
    bool containsWindowId(const QString &) override { return false; }
    void release() override { delete this; }
    void onVideoFrameReady(const QString &, const SDKVideoFrameWrapper &frame) override
    {
        m_bytes += frame.size;
        if (m_type == KyMeetingCodes::WindowType::ShareFloat)
            ++*m_last;
    }
    void onUIEvent(int) override {}
    void onDataChanged(int) override {}

private:
    const int m_type;
    std::atomic<int> *m_last;
    qint64 m_bytes = 0;
};

struct Run
{
    double guiUsPerFrame = 0;
    int medianDepth = 0;
    int maxDepth = 0;
    int delivered = 0;
};

// Posts `send(cb, stream)` on the SDK's service thread at the gallery cadence while the GUI thread delivers; the
// backlog (handed over, not yet at the last window) is sampled every 2 ms on the GUI thread.
Run measure(PyxaSim::IPyxaSimControl *control, std::atomic<int> &delivered,
            const std::function<void(IPyxaSDKCallbacks &, int stream)> &send)
{
    delivered = 0;
    std::atomic<int> handed{0};
    std::vector<int> depths;
    depths.reserve(kFrames);
    QTimer sampler;
    QObject::connect(&sampler, &QTimer::timeout, [&] { depths.push_back(handed - delivered); });
    sampler.start(2);

    std::thread pacer([&] {
        const qint64 start = nowNs();
        const qint64 step = 1000000000LL / kFrameRate;
        for (int tick = 0; tick < kFrameRate * kSeconds; ++tick) {
            std::this_thread::sleep_for(std::chrono::nanoseconds(std::max<qint64>(0, start + tick * step - nowNs())));
            for (int stream = 0; stream < kStreams; ++stream) {
                control->post([&, stream](IPyxaSDKCallbacks &cb) {
                    send(cb, stream);
                    ++handed;
                });
            }
        }
        control->sync(20000);
    });
    const qint64 cpu0 = threadCpuNs();
    const qint64 deadline = nowNs() + qint64(kSeconds + 20) * 1000000000;
    while (delivered < kFrames && nowNs() < deadline)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    const qint64 cpu = threadCpuNs() - cpu0;
    pacer.join();
    sampler.stop();

    Run run;
    run.delivered = delivered;
    run.guiUsPerFrame = double(cpu) / 1000.0 / std::max(1, int(delivered));
    if (!depths.empty()) {
        std::sort(depths.begin(), depths.end());
        run.medianDepth = depths[depths.size() / 2];
        run.maxDepth = depths.back();
    }
    return run;
}
} // namespace

int main(int argc, char **argv)
{
    QTemporaryDir sandbox;
    for (const char *name : {"XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME"})
        qputenv(name, sandbox.path().toUtf8());
    QApplication app(argc, argv);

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

    std::atomic<int> delivered{0};
    using namespace KyMeetingCodes;
    for (int type : {WindowType::ShareFloat, WindowType::DualScreen, WindowType::Meeting}) {
        KyWindowController::registerWindowFactory(
            type, [type, &delivered](ILayoutProvider *p) { return new CountingWindow(p, type, &delivered); });
    }
    KyMeetingWindow *facade = KyMeetingWindow::create(false, nullptr);
    KyMeetingController *controller = static_cast<KyMeetingWindowImpl *>(facade)->controller();
    // The meeting window's own hook-up of the adaptor's frames.
    QObject::connect(adaptor, &PyxaSdkAdaptor::sigVideoFrameReady, controller,
                     [controller](const QString &source, const SDKVideoFrameWrapper &frame) {
                         controller->onVideoFrameReady(source, frame);
                     });

    std::vector<std::vector<uint8_t>> buffers(kStreams, std::vector<uint8_t>(kFrameBytes));
    std::vector<QByteArray> sources;
    for (int s = 0; s < kStreams; ++s) {
        std::fill(buffers[size_t(s)].begin(), buffers[size_t(s)].end(), uint8_t(16 + s));
        sources.push_back("remote-" + QByteArray::number(s));
    }

    const Run kit = measure(control, delivered, [&](IPyxaSDKCallbacks &cb, int stream) {
        KyVideoFrame f;
        f.data = buffers[size_t(stream)].data();
        f.size = kFrameBytes;
        f.width = kWidth;
        f.height = kHeight;
        cb.onVideoFrameReady(sources[size_t(stream)].constData(), f);
    });

    // The floor: the same slot invoked queued with a frame made beforehand, no copy and no adaptor.
    SDKVideoFrameWrapper prepared;
    prepared.size = kFrameBytes;
    const QString source = QStringLiteral("remote-0");
    const Run floor = measure(control, delivered, [&](IPyxaSDKCallbacks &, int) {
        QMetaObject::invokeMethod(
            controller, [controller, &source, &prepared] { controller->onVideoFrameReady(source, prepared); },
            Qt::QueuedConnection);
    });

    std::printf("%d streams x %d fps (%d frames/s, %dx%d I420) for %d s through adaptor, controller, 3 windows\n",
                kStreams, kFrameRate, kStreams * kFrameRate, kWidth, kHeight, kSeconds);
    std::printf("  kit:   delivered %5d of %d   GUI time %6.2f us/frame   backlog median %3d max %4d frames\n",
                kit.delivered, kFrames, kit.guiUsPerFrame, kit.medianDepth, kit.maxDepth);
    std::printf("  floor: delivered %5d of %d   GUI time %6.2f us/frame   backlog median %3d max %4d frames"
                "   (queued invokeMethod of the same slot)\n",
                floor.delivered, kFrames, floor.guiUsPerFrame, floor.medianDepth, floor.maxDepth);
    facade->closeWindow(KyMK::KyMeetingWindowCloseForm_FromNone);
    QCoreApplication::processEvents();
    adaptor->shutdown();
    return kit.delivered == kFrames && floor.delivered == kFrames ? 0 : 1;
}
