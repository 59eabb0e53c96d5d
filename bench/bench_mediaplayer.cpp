// 1,000 progress events of a shared media file reaching the player: the time label's text and width, the knob's
// place and the bar's gradient style, then the event loop paints. Beside the floor: the same text set on a plain
// QLabel and the position on a plain QSlider, painted the same way. Prints microseconds per event (median of a few
// runs). No SDK is loaded (the player's SDK calls do nothing). Runs on the offscreen platform unless one is chosen.

#include "kyresourcemanager.h"
#include "sharemediaplayer.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QSlider>
#include <QVBoxLayout>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {
constexpr int kEvents = 1000;
constexpr int kRuns = 5;
constexpr int kDurationMs = 3600000;

double medianUsPerEvent(const std::function<void(int)> &event)
{
    std::vector<double> times;
    for (int run = 0; run < kRuns; ++run) {
        QElapsedTimer clock;
        clock.start();
        for (int i = 0; i < kEvents; ++i) {
            event(i);
            QCoreApplication::processEvents();
        }
        times.push_back(clock.nsecsElapsed() / 1e3 / kEvents);
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

int positionOf(int i)
{
    return i * (kDurationMs / kEvents);
}
} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &) {});
    QApplication app(argc, argv);
    if (!KyResourceManager::registerResource(QStringLiteral("ZuZivezo.rcc")))
        std::fprintf(stderr, "ZuZivezo.rcc not found: pictures will be empty\n");

    ShareMediaPlayer player(false);
    player.show();
    PyxaSDK::KyMediaFileEventArg opened;
    opened.durationMs = kDurationMs;
    player.onMediaFileEvent(PyxaSDK::KyMediaFileEventType_DURATION, opened);
    QCoreApplication::processEvents();
    const double playerUs = medianUsPerEvent([&player](int i) {
        PyxaSDK::KyMediaFileEventArg arg;
        arg.positionMs = positionOf(i);
        arg.durationMs = kDurationMs;
        player.onMediaFileEvent(PyxaSDK::KyMediaFileEventType_PROGRESS, arg);
    });

    QWidget plain;
    plain.resize(960, 56);
    auto *layout = new QVBoxLayout(&plain);
    auto *slider = new QSlider(Qt::Horizontal, &plain);
    slider->setRange(0, kDurationMs);
    auto *label = new QLabel(&plain);
    layout->addWidget(slider);
    layout->addWidget(label);
    plain.show();
    QCoreApplication::processEvents();
    const QString duration = ShareMediaPlayer::timeText(kDurationMs);
    const double floorUs = medianUsPerEvent([&](int i) {
        label->setText(QStringLiteral("<font color = #e5ffffff >%1/</font><font color = #99ffffff >%2</font>")
                           .arg(ShareMediaPlayer::timeText(positionOf(i)), duration));
        slider->setValue(positionOf(i));
    });

    std::printf("progress event, media player: %.1f us per event\n", playerUs);
    std::printf("floor (QLabel text + QSlider value): %.1f us per event\n", floorUs);
    std::printf("ratio: %.2f\n", playerUs / floorUs);
    return 0;
}
