// Cost of the face overlays during a meeting with face recognition on: 10 results a second with 10 faces each, for
// 60 simulated seconds, applied to 9 overlays (a 3 x 3 gallery, scan-box mode: boxes moved, label panels filled),
// beside the floor: the same number of plain QLabels moved and relabelled. Each result ends with the event loop
// run once (deferred deletions, layouts, paints), as in the client. Prints microseconds per result, best of a few
// runs (offscreen).

#include "benchsmoke.h"
#include "faceview.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {
constexpr int kOverlays = 9;
constexpr int kFaces = 10;
constexpr int kResultsPerSecond = 10;
const int kSeconds = BenchSmoke::scaled(60, 2);
const int kResults = kResultsPerSecond * kSeconds;
const int kRuns = BenchSmoke::scaled(3);
constexpr int kScanMode = 1;

PyxaSDK::KyFace resultAt(int step)
{
    PyxaSDK::KyFace face;
    face.type = 0;
    face.details = PyxaSDK::KyArray<PyxaSDK::KyFaceDetailInfo>(kFaces);
    for (int i = 0; i < kFaces; ++i) {
        PyxaSDK::KyFaceDetailInfo &d = face.details[i];
        d.id = i + 1;
        // Faces drift a little from one result to the next, as people move.
        const int drift = (step * 7 + i * 13) % 200;
        d.position = {i + 1, uint16_t(i * 900 + drift), uint16_t(3000 + drift), uint16_t(i * 900 + 700 + drift),
                      uint16_t(6000 + drift)};
    }
    return face;
}

QList<FaceInfo> namesAt(int step)
{
    QList<FaceInfo> list;
    for (int i = 0; i < kFaces; ++i) {
        FaceInfo info;
        info.id = i + 1;
        // Most results repeat the texts; every second one names someone anew.
        info.name = QStringLiteral("Participant %1 (%2)").arg(i + 1).arg(step / kResultsPerSecond);
        info.organisation = QStringLiteral("Department %1").arg(i % 3);
        list << info;
    }
    return list;
}

double microsecondsPerResult(const std::function<void(int)> &apply)
{
    double best = 1e300;
    for (int run = 0; run < kRuns; ++run) {
        QElapsedTimer timer;
        timer.start();
        for (int step = 0; step < kResults; ++step) {
            apply(step);
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QCoreApplication::processEvents();
        }
        best = std::min(best, double(timer.nsecsElapsed()) / 1000.0 / kResults);
    }
    return best;
}
} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);

    QWidget gallery;
    gallery.resize(1920, 1080);
    std::vector<FaceView *> overlays;
    for (int i = 0; i < kOverlays; ++i) {
        auto *view = new FaceView(&gallery);
        view->setGeometry((i % 3) * 640, (i / 3) * 360, 640, 360);
        view->setVideoWidth(1280);
        view->setVideoDimension(720);
        overlays.push_back(view);
    }
    gallery.show();
    // The first records of an overlay only set its mode and type.
    for (FaceView *view : overlays) {
        for (int i = 0; i < 2; ++i)
            view->updateFaces(resultAt(0), 0, kScanMode);
    }
    const double overlaysUs = microsecondsPerResult([&](int step) {
        const PyxaSDK::KyFace face = resultAt(step);
        const QList<FaceInfo> names = namesAt(step);
        for (FaceView *view : overlays) {
            view->updateFaces(face, 0, kScanMode);
            view->updateFaceInfoList(names);
        }
    });

    QWidget plain;
    plain.resize(1920, 1080);
    std::vector<QLabel *> labels;
    for (int i = 0; i < kOverlays * kFaces; ++i)
        labels.push_back(new QLabel(&plain));
    plain.show();
    const double floorUs = microsecondsPerResult([&](int step) {
        const PyxaSDK::KyFace face = resultAt(step);
        const QList<FaceInfo> names = namesAt(step);
        for (int o = 0; o < kOverlays; ++o) {
            for (int i = 0; i < kFaces; ++i) {
                QLabel *label = labels[size_t(o * kFaces + i)];
                const PyxaSDK::KyFacePosition &p = face.details[i].position;
                label->setGeometry((o % 3) * 640 + p.left * 640 / 10000, (o / 3) * 360 + p.top * 360 / 10000, 120, 40);
                label->setText(names[i].name);
            }
        }
    });

    std::printf("face overlays: %d results (%d faces, %d overlays): %.1f us per result; floor (%d QLabels moved and "
                "relabelled): %.1f us per result\n",
                kResults, kFaces, kOverlays, overlaysUs, kOverlays * kFaces, floorUs);
    return 0;
}
