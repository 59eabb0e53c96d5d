// A burst of 1,000 join/leave reminders handed to the notice bar of a shown window (each one elides its name,
// builds its row, shifts the four rows and restarts the auto-hide), then one pass of the event loop to paint; beside
// the floor: the same rich texts set in turn on four plain QLabels of a shown window, painted the same way.
// Prints milliseconds per burst (median of a few runs). Runs on the offscreen platform unless one is chosen.

#include "inoutreminderview.h"
#include "meetingnotifywidget.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QVBoxLayout>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {
constexpr int kBurst = 1000;
constexpr int kRuns = 7;

QString nameOf(int i)
{
    return QStringLiteral("参会者 %1 Participant").arg(i);
}

double medianMs(const std::function<void()> &burst)
{
    std::vector<double> times;
    for (int run = 0; run < kRuns; ++run) {
        QElapsedTimer clock;
        clock.start();
        burst();
        QCoreApplication::processEvents();
        times.push_back(clock.nsecsElapsed() / 1e6);
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}
} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);

    QWidget meeting;
    meeting.resize(1280, 720);
    auto *notify = new MeetingNotifyWidget(&meeting, false);
    notify->resize(meeting.size());
    meeting.show();
    QCoreApplication::processEvents();

    const double remindersMs = medianMs([notify] {
        for (int i = 0; i < kBurst; ++i)
            notify->addInoutReminder(nameOf(i), i % 3 == 0 ? QStringLiteral("out") : QStringLiteral("in"));
    });

    // The floor gets the finished rows, so it pays only for the labels themselves.
    QStringList texts;
    for (int i = 0; i < kBurst; ++i)
        texts << QStringLiteral("<font style = 'color:#92BFFF;'>%1</font>%2")
                     .arg(nameOf(i), i % 3 == 0 ? QStringLiteral(" 离开了会议") : QStringLiteral(" 加入了会议"));
    QWidget plain;
    auto *layout = new QVBoxLayout(&plain);
    QLabel *labels[4];
    for (QLabel *&label : labels) {
        label = new QLabel(&plain);
        label->setTextFormat(Qt::RichText);
        layout->addWidget(label);
    }
    plain.resize(300, 156);
    plain.show();
    QCoreApplication::processEvents();
    const double floorMs = medianMs([&] {
        for (int i = 0; i < kBurst; ++i)
            labels[i % 4]->setText(texts.at(i));
    });

    std::printf("notice bar, %d reminders:            %.2f ms per burst (%.1f us each)\n", kBurst, remindersMs,
                remindersMs * 1000 / kBurst);
    std::printf("floor (4 QLabels, same texts):       %.2f ms per burst (%.1f us each)\n", floorMs,
                floorMs * 1000 / kBurst);
    std::printf("ratio: %.2f\n", remindersMs / floorMs);
    return 0;
}
