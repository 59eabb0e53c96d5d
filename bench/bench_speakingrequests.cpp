// The host's list of speaking requests under a wave of raised hands: 300 participants raise a hand one after
// another, then all 300 lower it, each notification rebuilding the sorted rows (a name-and-time widget per row), then
// the event loop paints. Beside the floor: the same rows added to and removed from a plain QListWidget of text items,
// one item per notification. Prints microseconds per update for each half (one run: every update rebuilds all rows,
// so a run takes minutes). Runs on the offscreen platform unless one is chosen.

#include "applyrequesetdetaildialog.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QListWidget>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {
constexpr int kHands = 300;
constexpr int kRuns = 1;
constexpr qint64 kFirstRequestMs = 1700000000000;

struct Figures
{
    double raiseUs = 0;
    double lowerUs = 0;
};

QString nameOf(int i)
{
    return QStringLiteral("参会者 %1").arg(i);
}

// Times the raises and the lowerings separately, each followed by the event loop (deferred deletions included); the
// median per half over the runs.
Figures medianUsPerUpdate(const std::function<void()> &setUp, const std::function<void(int, bool)> &update)
{
    std::vector<double> raises;
    std::vector<double> lowers;
    for (int run = 0; run < kRuns; ++run) {
        setUp();
        QElapsedTimer clock;
        clock.start();
        for (int i = 0; i < kHands; ++i) {
            update(i, true);
            QCoreApplication::processEvents();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
        raises.push_back(clock.nsecsElapsed() / 1e3 / kHands);
        clock.restart();
        for (int i = 0; i < kHands; ++i) {
            update(i, false);
            QCoreApplication::processEvents();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
        lowers.push_back(clock.nsecsElapsed() / 1e3 / kHands);
    }
    std::sort(raises.begin(), raises.end());
    std::sort(lowers.begin(), lowers.end());
    return {raises[raises.size() / 2], lowers[lowers.size() / 2]};
}
} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &) {});
    QApplication app(argc, argv);

    ApplyRequesetDetailDialog dialog;
    // Raised in reverse time order, so every update sorts for real; lowered oldest first.
    const Figures list = medianUsPerUpdate(
        [&dialog] {
            dialog.clearRequests();
            dialog.show();
        },
        [&dialog](int i, bool raise) {
            ApplyRequestInfo request;
            request.name = QString::fromLatin1(nameOf(i).toUtf8().toBase64());
            request.type = raise ? QStringLiteral("requestSpeak") : QStringLiteral("cancelSpeak");
            request.id = QString::number(i);
            request.time = QString::number(kFirstRequestMs + (kHands - i) * 1000);
            dialog.updateRequest(request);
        });

    QListWidget plain;
    plain.resize(420, 400);
    const Figures floor = medianUsPerUpdate(
        [&plain] {
            plain.clear();
            plain.show();
        },
        [&plain](int i, bool raise) {
            if (raise)
                plain.insertItem(0, nameOf(i) + QStringLiteral("\t09:00"));
            else
                delete plain.takeItem(plain.count() - 1);
        });

    std::printf("speaking requests, %d hands (us per update, %d run)\n", kHands, kRuns);
    std::printf("  raise:  ApplyRequesetDetailDialog %9.1f   plain QListWidget %7.1f\n", list.raiseUs, floor.raiseUs);
    std::printf("  lower:  ApplyRequesetDetailDialog %9.1f   plain QListWidget %7.1f\n", list.lowerUs, floor.lowerUs);
    return 0;
}
