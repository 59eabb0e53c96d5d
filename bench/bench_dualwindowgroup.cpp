// The multi-share window group on the simulated SDK (offscreen unless a platform is given):
//  - 10,000 frames through onVideoFrameReady over 8 filled windows, the ids mixed (call URIs, source ids, unknown
//    ids), beside a QHash look-up of the same ids (the floor: finding the window without handing anything over);
//  - 1,000 layout responses of 25 streams spread over 9 windows, beside filling a QHash from window id to stream
//    with the same responses; once with the sharers keeping their windows, once with them moving on every time
//    (every window then swaps its native cell, which costs the reparenting and the style sheets' polish).
// Best and median of a few runs, in milliseconds.

#include "benchsimsdk.h"
#include "fakemeetingcontroller.h"
#include "kycache.h"
#include "kycachekeys.h"
#include "kydualwindowgroup.h"
#include "kyrendermanager.h"
#include "sdkvideoframewrapper.h"
#include "videocell.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QHash>
#include <QTemporaryDir>

#include <cstdio>
#include <memory>
#include <vector>

namespace {
using BenchSimSdk::Figures;
using BenchSimSdk::msSince;
using BenchSimSdk::summarise;

constexpr int kRuns = 7;
constexpr int kFrames = 10000;
constexpr int kFrameWindows = 8;
constexpr int kResponses = 1000;
constexpr int kStreams = 25;
constexpr int kResponseWindows = 9;
constexpr int kMovingRuns = 3;   // about half a minute each
constexpr int kMovingTurns = 45; // responses each in a turn of its own, every window's cell moving

std::unique_ptr<KyDualWindowGroup> multiGroup(FakeController *controller, int windows)
{
    PyxaSdkAdaptor::getInstance()->setMultiContent(true);
    PyxaSdkAdaptor::getInstance()->setMultiShareWindowCount(windows);
    return std::make_unique<KyDualWindowGroup>(controller);
}

PyxaSDK::KyVideoStreamInfo stream(int sharer, const QString &windowId, uint32_t renderId)
{
    PyxaSDK::KyVideoStreamInfo info;
    info.callUri = PyxaSDK::KyString(QStringLiteral("sharer%1@pyxa").arg(sharer).toStdString());
    info.sourceId = PyxaSDK::KyString(QStringLiteral("content-%1").arg(sharer).toStdString());
    info.displayName = PyxaSDK::KyString(QStringLiteral("Sharer %1").arg(sharer).toStdString());
    info.windowId = PyxaSDK::KyString(windowId.toStdString());
    info.isContent = true;
    info.streamFlags = VideoCell::kContentStreamFlag;
    info.renderId = renderId;
    info.videoState = 5;
    return info;
}

QVector<uint32_t> remoteIds()
{
    QSet<uint32_t> local;
    for (int origin = 1; origin <= 5; ++origin)
        local.insert(KyRenderManager::instance()->localRenderId(origin));
    QVector<uint32_t> ids;
    for (QWidget *widget : QApplication::allWidgets()) {
        auto *cell = qobject_cast<VideoCell *>(widget);
        if (cell && cell != KyRenderManager::instance()->localContentCell() && !local.contains(cell->renderId()))
            ids.append(cell->renderId());
    }
    return ids;
}

void print(const char *what, const Figures &measured, const Figures &floor)
{
    std::printf("%-44s best %8.2f ms  median %8.2f ms   QHash floor: best %6.2f ms  median %6.2f ms\n", what,
                measured.best, measured.median, floor.best, floor.median);
}
} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir sandbox;
    BenchSimSdk::isolate(sandbox.path());
    QApplication app(argc, argv);
    if (!BenchSimSdk::start(sandbox.path()))
        return 1;
    VideoCell::registerFactory();
    KyRenderManager::instance()->setRemoteRenderCount(kResponseWindows + 1);
    KyCache::instance()->openUserStore(1);
    KyCache::instance()->set(true, KyCacheKeys::settingMultiShareWindow());
    const QVector<uint32_t> renderIds = remoteIds();
    if (renderIds.size() < kResponseWindows) {
        std::fprintf(stderr, "too few pooled cells\n");
        return 1;
    }

    // Frames: 8 windows filled by one response, then frames with call URIs, source ids and ids of no window.
    FakeController frameController;
    std::unique_ptr<KyDualWindowGroup> frameGroup = multiGroup(&frameController, kFrameWindows);
    QVector<PyxaSDK::KyVideoStreamInfo> fill;
    for (int i = 0; i < kFrameWindows; ++i)
        fill.append(stream(i, frameGroup->items().at(i)->windowId, renderIds.at(i)));
    frameGroup->setVideoStreams(fill);
    QStringList ids;
    for (int i = 0; i < kFrames; ++i) {
        const int sharer = i % (kFrameWindows + 2); // two of every ten match no window
        ids.append(i % 2 ? QStringLiteral("sharer%1@pyxa").arg(sharer) : QStringLiteral("content-%1").arg(sharer));
    }
    SDKVideoFrameWrapper frame;
    frame.width = 16;
    frame.height = 9;
    std::vector<double> frames;
    std::vector<double> frameFloor;
    QHash<QString, int> byId;
    for (int i = 0; i < kFrameWindows; ++i) {
        byId.insert(QStringLiteral("sharer%1@pyxa").arg(i), i);
        byId.insert(QStringLiteral("content-%1").arg(i), i);
    }
    for (int run = 0; run < kRuns; ++run) {
        QElapsedTimer timer;
        timer.start();
        for (const QString &id : qAsConst(ids))
            frameGroup->onVideoFrameReady(id, frame);
        frames.push_back(msSince(timer));
        app.processEvents();
        timer.restart();
        int found = 0;
        for (const QString &id : qAsConst(ids))
            found += byId.value(id, -1) >= 0;
        frameFloor.push_back(msSince(timer));
        if (found == 0)
            return 1;
    }

    // Responses: 25 streams over 9 windows. Steady: every response the same (the sharers keep their windows, the
    // usual case). Moving: the sharers move one window on in every response, so every window changes its cell.
    FakeController responseController;
    std::unique_ptr<KyDualWindowGroup> responseGroup = multiGroup(&responseController, kResponseWindows);
    const auto responsesOf = [&](bool moving) {
        std::vector<QVector<PyxaSDK::KyVideoStreamInfo>> responses;
        for (int r = 0; r < kResponses; ++r) {
            QVector<PyxaSDK::KyVideoStreamInfo> response;
            for (int s = 0; s < kStreams; ++s) {
                const int window = (s + (moving ? r : 0)) % kResponseWindows;
                response.append(stream(s % kResponseWindows, responseGroup->items().at(window)->windowId,
                                       renderIds.at(s % kResponseWindows)));
            }
            responses.push_back(response);
        }
        return responses;
    };
    const auto measure = [&](const std::vector<QVector<PyxaSDK::KyVideoStreamInfo>> &responses, int runs,
                             std::vector<double> &layouts, std::vector<double> &floor, std::vector<double> &turn) {
        for (int run = 0; run < runs; ++run) {
            QElapsedTimer timer;
            timer.start();
            for (const auto &response : responses)
                responseGroup->setVideoStreams(response);
            layouts.push_back(msSince(timer));
            // The next turn of the event loop: the cells of a burst's last response placed, the windows' delayed
            // shows of this run (timed apart, not counted in the responses' figure).
            timer.restart();
            app.processEvents();
            turn.push_back(msSince(timer));
            timer.restart();
            QHash<QString, QString> byWindow;
            for (const auto &response : responses) {
                byWindow.clear();
                for (const PyxaSDK::KyVideoStreamInfo &info : response)
                    byWindow.insert(VideoCell::recordText(info.windowId), VideoCell::recordText(info.callUri));
            }
            floor.push_back(msSince(timer));
        }
    };
    std::vector<double> steady;
    std::vector<double> steadyFloor;
    std::vector<double> steadyTurn;
    measure(responsesOf(false), kRuns, steady, steadyFloor, steadyTurn);
    std::vector<double> moving;
    std::vector<double> movingFloor;
    std::vector<double> movingTurn;
    measure(responsesOf(true), kMovingRuns, moving, movingFloor, movingTurn);

    // One response per turn of the event loop, the sharers moving on each time: every window takes another native
    // cell (a burst of responses above places only its last one, which here equals its first).
    const std::vector<QVector<PyxaSDK::KyVideoStreamInfo>> movingResponses = responsesOf(true);
    std::vector<double> perTurn;
    std::vector<double> perTurnFloor;
    for (int r = 1; r <= kMovingTurns; ++r) {
        QElapsedTimer timer;
        timer.start();
        responseGroup->setVideoStreams(movingResponses.at(size_t(r)));
        app.processEvents();
        perTurn.push_back(msSince(timer));
        timer.restart();
        QHash<QString, QString> byWindow;
        for (const PyxaSDK::KyVideoStreamInfo &info : movingResponses.at(size_t(r)))
            byWindow.insert(VideoCell::recordText(info.windowId), VideoCell::recordText(info.callUri));
        perTurnFloor.push_back(msSince(timer));
    }

    print("10,000 onVideoFrameReady over 8 windows", summarise(frames), summarise(frameFloor));
    print("1,000 responses of 25 streams into 9 windows", summarise(steady), summarise(steadyFloor));
    print("  the same, the sharers moving on each time", summarise(moving), summarise(movingFloor));
    const Figures steadyNext = summarise(steadyTurn);
    const Figures movingNext = summarise(movingTurn);
    std::printf("  next turn after the steady responses       best %8.2f ms  median %8.2f ms\n", steadyNext.best,
                steadyNext.median);
    std::printf("  next turn after the moving responses       best %8.2f ms  median %8.2f ms\n", movingNext.best,
                movingNext.median);
    print("one moving response per turn, 9 cells move", summarise(perTurn), summarise(perTurnFloor));
    responseGroup.reset();
    frameGroup.reset();
    return 0;
}
