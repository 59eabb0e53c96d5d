// The meeting window under its two steady loads, built through the meeting facade on the simulated SDK:
// - microphone energy: 50 reports a second for 4 s (data code 10, each through the tool bar's microphone button and
//   the local cell), GUI thread CPU time per report;
// - resizing the window with a 5 x 5 gallery answer bound (24 remote cells; the local one has no target outside a
//   call) between two sizes, time per resize including
//   the layout pass it causes, beside the floor: a plain widget with 25 native children laid out in the same grid.
//
// Runs by hand under an X server (the cells are native windows; the controller's host console is a web window):
//   xvfb-run -a -s "-screen 0 1920x1080x24" bench/bench_meetingwindow      (about 10 s)

#include "benchsmoke.h"
#include "kymeetingcontroller.h"
#include "kymeetingwindow.h"
#include "kymeetingwindowimpl.h"
#include "kyrendermanager.h"
#include "kyvideocontainerwidget.h"
#include "kywindowcontroller.h"
#include "meetinglayoutcontrol.h"
#include "meetingwindow.h"
#include "pyxasdkadaptor.h"
#include "pyxasimcontrol.h"
#include "videocell.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QGridLayout>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLibrary>
#include <QPointer>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <string>
#include <vector>

using namespace PyxaSDK;

namespace {
constexpr int kReportsPerSecond = 50;
const int kReportSeconds = BenchSmoke::scaled(4);
constexpr int kCells = 25;
const int kResizes = BenchSmoke::scaled(200, 4);
const QSize kSmall(960, 628);
const QSize kLarge(1440, 900);

qint64 threadCpuNs()
{
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return qint64(ts.tv_sec) * 1000000000 + ts.tv_nsec;
}

struct Stats
{
    double medianUs = 0;
    double maxUs = 0;
};

Stats stats(std::vector<qint64> ns)
{
    Stats s;
    if (ns.empty())
        return s;
    std::sort(ns.begin(), ns.end());
    s.medianUs = ns[ns.size() / 2] / 1000.0;
    s.maxUs = ns.back() / 1000.0;
    return s;
}

// A 5 x 5 gallery answer for the meeting window: equal cells, the local one first.
KyWindowStreams galleryAnswer(const std::string &windowName, const QVector<uint32_t> &renderIds)
{
    KyWindowStreams answer;
    answer.windowType = MeetingWindow::kWindowType;
    answer.layoutMode = 1;
    for (int i = 0; i < kCells; ++i) {
        KyVideoStreamInfo s;
        s.sourceId = i == 0 ? std::string("LocalPreviewID") : "bench-" + std::to_string(i);
        s.displayName = "Person " + std::to_string(i);
        s.callUri = std::to_string(20001 + i) + "@SOFT";
        s.videoState = 5;
        s.layoutIndex = i;
        s.layoutMode = 1;
        s.layoutX = float(i % 5) / 5;
        s.layoutY = float(i / 5) / 5;
        s.layoutWidth = 0.2f;
        s.layoutHeight = 0.2f;
        s.windowId = windowName;
        // The local stream draws into the local target (id 0); the others into the pool's cells, in order.
        s.renderId = i == 0 ? 0 : renderIds.value(i - 1);
        s.streamFlags = i == 0 ? 8 : 0;
        answer.streams.append(s);
    }
    return answer;
}

// Resizes the window back and forth, letting each resize's layout pass run; the time per resize.
Stats timeResizes(QWidget *window)
{
    std::vector<qint64> ns;
    ns.reserve(kResizes);
    QElapsedTimer timer;
    for (int i = 0; i < kResizes; ++i) {
        timer.start();
        window->resize(i % 2 ? kSmall : kLarge);
        QCoreApplication::processEvents();
        ns.push_back(timer.nsecsElapsed());
    }
    return stats(ns);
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
    VideoCell::registerFactory();
    MeetingWindow::registerFactory();
    KyMeetingWindow *facade = KyMeetingWindow::create(false, nullptr);
    KyMeetingController *controller = static_cast<KyMeetingWindowImpl *>(facade)->controller();
    QPointer<MeetingWindow> meeting;
    for (ILayoutWindow *w : controller->windowController().windows()) {
        if (auto *candidate = dynamic_cast<MeetingWindow *>(w))
            meeting = candidate;
    }
    if (!meeting)
        return 1;
    meeting->resize(kSmall);
    meeting->show();
    QCoreApplication::processEvents();

    // Microphone energy at its reporting rate.
    std::vector<qint64> reportNs;
    QTimer ticker;
    QEventLoop loop;
    ticker.setInterval(1000 / kReportsPerSecond);
    QObject::connect(&ticker, &QTimer::timeout, [&] {
        if (!meeting) {
            loop.exit(1);
            return;
        }
        const qint64 start = threadCpuNs();
        meeting->onDataChanged(10);
        reportNs.push_back(threadCpuNs() - start);
        if (int(reportNs.size()) == kReportsPerSecond * kReportSeconds) {
            ticker.stop();
            loop.exit(0);
        }
    });
    ticker.start();
    if (loop.exec() != 0) {
        std::fprintf(stderr, "the meeting window went away\n");
        return 1;
    }
    const Stats energy = stats(reportNs);

    // 25 bound cells.
    QVector<KyUnityLayoutRequest> requests;
    meeting->appendLayoutRequests(requests);
    const std::string windowName = meeting->layoutControl()->layoutWindowName().toStdString();
    // A pool for 25 cells, and its ids as the SDK was given them (the last setRenderResources).
    KyRenderManager::instance()->setRemoteRenderCount(kCells);
    QCoreApplication::processEvents();
    QVector<uint32_t> renderIds;
    QLibrary library(QCoreApplication::applicationDirPath() + QStringLiteral("/PyxaSDK"));
    const auto getControl = reinterpret_cast<GetPyxaSimControlFunction>(library.resolve("getPyxaSimControl"));
    if (PyxaSim::IPyxaSimControl *control = getControl ? getControl() : nullptr) {
        for (const PyxaSim::CallLogEntry &entry : control->callLog()) {
            if (entry.operation != "setRenderResources")
                continue;
            renderIds.clear();
            const QJsonArray ids = QJsonDocument::fromJson(QByteArray::fromStdString(entry.arguments))
                                       .object()
                                       .value(QStringLiteral("renderIds"))
                                       .toArray();
            for (const QJsonValue &id : ids)
                renderIds.append(uint32_t(id.toDouble()));
        }
    }
    meeting->onLayoutResponse(galleryAnswer(windowName, renderIds));
    QCoreApplication::processEvents();
    const int bound = meeting->videoContainer()->itemCount();
    const Stats resize = timeResizes(meeting);

    // The floor: 25 native children in a grid.
    QWidget plain;
    auto *grid = new QGridLayout(&plain);
    for (int i = 0; i < kCells; ++i) {
        auto *child = new QWidget(&plain);
        child->winId();
        grid->addWidget(child, i / 5, i % 5);
    }
    plain.resize(kSmall);
    plain.show();
    QCoreApplication::processEvents();
    const Stats floor = timeResizes(&plain);

    std::printf("microphone energy: %d reports at %d/s   GUI CPU per report median %7.1f us  max %7.1f us\n",
                int(reportNs.size()), kReportsPerSecond, energy.medianUs, energy.maxUs);
    std::printf("resize %dx%d <-> %dx%d, %d times:\n", kSmall.width(), kSmall.height(), kLarge.width(), kLarge.height(),
                kResizes);
    std::printf("  meeting window, %2d bound cells:   median %8.1f us  max %8.1f us\n", bound, resize.medianUs,
                resize.maxUs);
    std::printf("  floor, plain widget, 25 native:   median %8.1f us  max %8.1f us\n", floor.medianUs, floor.maxUs);
    facade->closeWindow(KyMK::KyMeetingWindowCloseForm_FromHome);
    QCoreApplication::processEvents();
    // Outside a call the local stream has no local target yet: the 24 remote cells are bound.
    return bound >= kCells - 1 ? 0 : 2;
}
