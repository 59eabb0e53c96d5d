// Cost of AI captions during a meeting: 10 captions a second of 300 characters each (Chinese and Latin in turn,
// partial captions growing under a key before the next key starts) through the caption panel, each followed by one
// turn of the event loop; printed as microseconds per caption, best of a few runs, beside the floor: laying out the
// same text once with QTextLayout at the row's width. Then the host's scrolling caption bar running for 10 s: the
// process's CPU time as a share of the wall time (offscreen).

#include "benchsmoke.h"
#include "kyaicaptionitemview.h"
#include "kyaicaptionview.h"
#include "subtitlebar.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QTextLayout>
#include <QTimer>

#include <sys/resource.h>

#include <algorithm>
#include <cstdio>
#include <functional>

namespace {
constexpr int kCaptionsPerSecond = 10;
constexpr int kSeconds = 30;
constexpr int kCaptions = kCaptionsPerSecond * kSeconds;
constexpr int kLength = 300;
constexpr int kPartialsPerKey = 5;
const int kRuns = BenchSmoke::scaled(3);
const int kScrollSeconds = BenchSmoke::scaled(10);

QString textOf(int step)
{
    const bool chinese = (step / kPartialsPerKey) % 2 == 0;
    const QString unit =
        chinese ? QStringLiteral("今天我们讨论字幕的设计和实现，") : QStringLiteral("the caption design ");
    QString text;
    while (text.size() < kLength)
        text += unit;
    return text.left(kLength - (kPartialsPerKey - 1 - step % kPartialsPerKey) * 10);
}

PyxaSDK::KyAICaptionInfo captionAt(int step)
{
    PyxaSDK::KyAICaptionInfo info;
    const std::string text = textOf(step).toStdString();
    info.text = PyxaSDK::KyString(text);
    info.translation = PyxaSDK::KyString(text);
    info.sourceLanguage = PyxaSDK::KyAICaptionLanguage_CHINESE;
    info.targetLanguage = PyxaSDK::KyAICaptionLanguage_ENGLISH;
    info.speakerName = PyxaSDK::KyString(step % 2 ? "Alice" : "Bob Anderson-Smith");
    info.captionKey = PyxaSDK::KyString(std::to_string(step / kPartialsPerKey));
    return info;
}

double microsecondsPerCaption(const std::function<void(int)> &apply)
{
    double best = 1e300;
    for (int run = 0; run < kRuns; ++run) {
        QElapsedTimer timer;
        timer.start();
        for (int step = 0; step < kCaptions; ++step) {
            apply(step);
            QCoreApplication::processEvents();
        }
        best = std::min(best, double(timer.nsecsElapsed()) / 1000.0 / kCaptions);
    }
    return best;
}

double cpuSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_utime.tv_sec + usage.ru_stime.tv_sec + (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}
} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);

    QWidget window;
    window.resize(1280, 720);
    auto *view = new KyAICaptionView(&window);
    view->setGeometry(0, 720 - 77, 1280, 77);
    window.show();
    const double viewUs = microsecondsPerCaption([&](int step) { view->showCaptionInfo(captionAt(step)); });

    const QLabel *label = view->row1()->textLabel();
    const QFont font = label->font();
    const int width = label->width();
    const double floorUs = microsecondsPerCaption([&](int step) {
        QTextLayout layout(textOf(step), font);
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine())
            line.setLineWidth(width);
        layout.endLayout();
    });
    std::printf("caption panel: %d captions of %d characters (%d a second): %.1f us per caption; floor (QTextLayout "
                "of the same text at %d px): %.1f us per caption\n",
                kCaptions, kLength, kCaptionsPerSecond, viewUs, width, floorUs);

    SubtitleBar bar(&window);
    bar.setCaption(0, true, 1, 1280, 720, Qt::white, QColor(0x1F, 0x4E, 0x79, 0x99),
                   QStringLiteral("欢迎参加字幕演示：主持人的字幕会从右向左滚动 Welcome to the caption demo"), 0, 0);
    QElapsedTimer wall;
    wall.start();
    const double cpuStart = cpuSeconds();
    QEventLoop loop;
    QTimer::singleShot(kScrollSeconds * 1000, &loop, &QEventLoop::quit);
    loop.exec();
    const double share = (cpuSeconds() - cpuStart) / (double(wall.nsecsElapsed()) / 1e9);
    std::printf("scrolling caption bar: %.2f %% of one core over %d s\n", share * 100.0, kScrollSeconds);
    return 0;
}
