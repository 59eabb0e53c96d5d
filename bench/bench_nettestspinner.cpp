// One step of the network test's turning spinner: the picture turned about its centre into a transparent picture of
// the same size (NetTestDialog::rotatedSpinner, what runs every 15 ms while a test runs), beside the floor: Qt's own
// QPixmap::transformed of the same picture by the same angle. Prints microseconds per step, best of a few runs.

#include "kyresources.h"
#include "nettestdialog.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTransform>

#include <algorithm>
#include <cstdio>
#include <functional>

namespace {
constexpr int kSteps = 720; // ten turns at 5 degrees a step
constexpr int kRuns = 5;

double microsecondsPerStep(const std::function<QPixmap(int)> &step)
{
    double best = 1e300;
    for (int run = 0; run < kRuns; ++run) {
        QElapsedTimer timer;
        timer.start();
        qint64 checksum = 0;
        for (int i = 0; i < kSteps; ++i)
            checksum += step((i * 5) % 365).width();
        const double us = double(timer.nsecsElapsed()) / 1000.0 / kSteps;
        if (checksum <= 0)
            return -1;
        best = std::min(best, us);
    }
    return best;
}
} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    KyResources::init();
    const QPixmap picture(QStringLiteral(":/res/RouteLInes/networktest_testing@2x@3x.png"));
    if (picture.isNull()) {
        std::fprintf(stderr, "spinner picture missing\n");
        return 1;
    }
    const double step = microsecondsPerStep([&](int angle) { return NetTestDialog::rotatedSpinner(picture, angle); });
    const double floor = microsecondsPerStep(
        [&](int angle) { return picture.transformed(QTransform().rotate(angle), Qt::SmoothTransformation); });
    std::printf("spinner %dx%d, %d steps, best of %d\n", picture.width(), picture.height(), kSteps, kRuns);
    std::printf("  NetTestDialog::rotatedSpinner      %8.1f us/step\n", step);
    std::printf("  QPixmap::transformed (floor)       %8.1f us/step\n", floor);
    std::printf("  ratio                              %8.2f\n", step / floor);
    return 0;
}
