// Sorting the SDK's answer of 100 video streams for three meeting windows with the data provider (window lookup
// cached per id, local streams completed, names text, avatar requests for streams without video), beside the floor:
// copying the same records into one QVector per window. Run under QT_QPA_PLATFORM=offscreen.
#include "benchsmoke.h"
#include "kymeetingdataprovider.h"
#include "kyrendermanager.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QHash>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {
const int kRuns = BenchSmoke::scaled(15);
const int kSortsPerRun = BenchSmoke::scaled(2000, 20);
constexpr int kStreams = 100;
const char *const kWindowIds[] = {"1001", "1002", "1003"};
const int kWindowTypes[] = {0, 1, 3};

std::vector<PyxaSDK::KyVideoStreamInfo> sdkAnswer()
{
    std::vector<PyxaSDK::KyVideoStreamInfo> streams;
    for (int i = 0; i < kStreams; ++i) {
        PyxaSDK::KyVideoStreamInfo s;
        const int window = i % 3;
        s.windowId = kWindowIds[window];
        s.callUri = "user" + std::to_string(i) + "@SOFT";
        s.displayName = "Participant " + std::to_string(i);
        s.sourceId = "source-" + std::to_string(i);
        // One local camera per window, and one participant in four without video.
        s.streamFlags = i < 3 ? 8 : 0;
        s.videoState = i % 4 == 0 ? 2 : 5;
        s.layoutMode = 12;
        s.layoutIndex = i / 3;
        s.layoutWidth = 0.25f;
        s.layoutHeight = 0.25f;
        streams.push_back(s);
    }
    return streams;
}

// The controller's lookup: the windows in list order, the first claiming the id gives its type.
int windowTypeOf(const QString &id)
{
    for (int w = 0; w < 3; ++w) {
        if (id == QLatin1String(kWindowIds[w]))
            return kWindowTypes[w];
    }
    return 4;
}

double medianUs(const std::function<void()> &work)
{
    std::vector<double> times;
    for (int r = 0; r < kRuns; ++r) {
        QElapsedTimer clock;
        clock.start();
        for (int n = 0; n < kSortsPerRun; ++n)
            work();
        times.push_back(clock.nsecsElapsed() / 1e3 / kSortsPerRun);
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}
} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    KyRenderManager::instance(); // built once, as the controller's constructor does
    KyMeetingDataProvider provider;
    const std::vector<PyxaSDK::KyVideoStreamInfo> streams = sdkAnswer();

    std::size_t sink = 0;
    const double sortUs = medianUs([&] {
        QMap<int, KyWindowStreams> out;
        provider.sortVideoStreams(streams, out, &windowTypeOf);
        sink += static_cast<std::size_t>(out.size());
    });
    const double floorUs = medianUs([&] {
        QHash<QString, int> typeOfId;
        QVector<PyxaSDK::KyVideoStreamInfo> perWindow[3];
        for (const PyxaSDK::KyVideoStreamInfo &s : streams) {
            const QString id = QString::fromUtf8(s.windowId.c_str());
            auto it = typeOfId.constFind(id);
            if (it == typeOfId.constEnd())
                it = typeOfId.insert(id, windowTypeOf(id));
            perWindow[it.value() == 0 ? 0 : it.value() == 1 ? 1 : 2].append(s);
        }
        sink += static_cast<std::size_t>(perWindow[0].size());
    });
    std::printf("sortVideoStreams, %d streams for 3 windows: %.1f us per answer\n", kStreams, sortUs);
    std::printf("floor (copy into per-window QVectors):     %.1f us per answer\n", floorUs);
    std::printf("ratio: %.2f (sink %zu)\n", sortUs / floorUs, sink);
    return 0;
}
