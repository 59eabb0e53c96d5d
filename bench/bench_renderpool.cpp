// Growing the remote render pool from 100 to 104 cells (the meeting kit's cells, their render ids handed to the
// simulated SDK) beside creating the same number of plain native QWidgets (the floor: one native window each,
// nothing handed anywhere). Also prints the deferred deletion of the 100 replaced cells. Best and median of a few
// runs, in milliseconds. Runs on the platform given (xcb under an X server for real windows), else offscreen.

#include "benchsimsdk.h"
#include "kyrendermanager.h"
#include "pyxasdkadaptor.h"
#include "videocell.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QWidget>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

namespace {
using BenchSimSdk::Figures;
using BenchSimSdk::msSince;
using BenchSimSdk::summarise;

constexpr int kRuns = 15;
constexpr int kReportedBefore = 96; // a pool of 100
constexpr int kReportedAfter = 100; // a pool of 104
constexpr int kCells = kReportedAfter + KyRenderManager::kRemoteCellHeadroom;

void flushDeferredDeletes()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir sandbox;
    BenchSimSdk::isolate(sandbox.path());
    QApplication app(argc, argv);
    if (!BenchSimSdk::start(sandbox.path()))
        return 1;
    VideoCell::registerFactory();
    KyRenderManager *manager = KyRenderManager::instance();

    std::vector<double> grow;
    std::vector<double> release;
    std::vector<double> floor;
    for (int run = 0; run < kRuns; ++run) {
        manager->setRemoteRenderCount(kReportedBefore);
        flushDeferredDeletes();

        QElapsedTimer timer;
        timer.start();
        manager->setRemoteRenderCount(kReportedAfter);
        grow.push_back(msSince(timer));

        timer.start();
        flushDeferredDeletes();
        release.push_back(msSince(timer));

        std::vector<std::unique_ptr<QWidget>> widgets;
        widgets.reserve(kCells);
        timer.start();
        for (int i = 0; i < kCells; ++i) {
            widgets.push_back(std::make_unique<QWidget>());
            widgets.back()->setAttribute(Qt::WA_NativeWindow);
            widgets.back()->winId();
        }
        floor.push_back(msSince(timer));
    }

    const Figures g = summarise(grow);
    const Figures r = summarise(release);
    const Figures f = summarise(floor);
    std::printf("platform %s, %d runs\n", qPrintable(QGuiApplication::platformName()), kRuns);
    std::printf("grow pool 100 -> %d cells, ids to the SDK : best %8.2f ms  median %8.2f ms  (%.1f us/cell)\n", kCells,
                g.best, g.median, g.median * 1000 / kCells);
    std::printf("floor: %d plain native QWidgets          : best %8.2f ms  median %8.2f ms  (%.1f us/widget)\n", kCells,
                f.best, f.median, f.median * 1000 / kCells);
    std::printf("deferred deletion of the 100 replaced cells: best %8.2f ms  median %8.2f ms\n", r.best, r.median);
    std::printf("grow / floor (median): %.2f\n", g.median / f.median);
    return 0;
}
