// The share toolbar's application-wide event filter: 10,000 synthetic mouse moves delivered to another window (as the
// window system delivers them: to the window, which passes them to the widget under the pointer) while the bar is
// shown and its filter sees every event, beside the same moves with no bar (the floor). A third line gives the
// same moves over the bar's own window, where the hover rule runs for each. Prints nanoseconds per move, best and
// median of a few runs. Runs on the offscreen platform unless one is chosen.

#include "benchsimsdk.h"
#include "kyresourcemanager.h"
#include "sharetoolbar.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QMouseEvent>
#include <QPushButton>
#include <QTemporaryDir>
#include <QWindow>

#include <cstdio>
#include <vector>

namespace {
constexpr int kMoves = 10000;
constexpr int kRuns = 7;

// Moves over `target`, sent to its top-level window the way the platform plug-in sends them.
void moveOver(QWidget *target)
{
    QWidget *top = target->window();
    QWindow *window = top->windowHandle();
    const QPoint origin = target->mapTo(top, QPoint(0, 0));
    for (int i = 0; i < kMoves; ++i) {
        const QPoint local = origin + QPoint(i % target->width(), (i / 7) % target->height());
        const QPoint global = top->mapToGlobal(local);
        QMouseEvent move(QEvent::MouseMove, local, local, global, Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(window, &move);
    }
}

BenchSimSdk::Figures nsPerMove(QWidget *target)
{
    std::vector<double> ns;
    for (int run = 0; run < kRuns; ++run) {
        QElapsedTimer clock;
        clock.start();
        moveOver(target);
        ns.push_back(double(clock.nsecsElapsed()) / kMoves);
        QCoreApplication::processEvents();
    }
    return BenchSimSdk::summarise(ns);
}
} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir sandbox;
    BenchSimSdk::isolate(sandbox.path());
    // The offscreen platform warns on size-hint changes of top-level windows: printing that would be timed too.
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &) {});
    QApplication app(argc, argv);

    QWidget other;
    other.setObjectName(QStringLiteral("OtherWindow"));
    other.setGeometry(100, 300, 800, 500);
    auto *button = new QPushButton(QStringLiteral("target"), &other);
    button->setGeometry(0, 0, 800, 500);
    other.show();
    QCoreApplication::processEvents();

    const BenchSimSdk::Figures floor = nsPerMove(button);

    auto *toolbar = new ShareToolbar(nullptr, QString(), false, 0, false);
    toolbar->show();
    QCoreApplication::processEvents();
    const BenchSimSdk::Figures shown = nsPerMove(button);
    // Over the bar the hover rule runs (and keeps the bar expanded).
    const BenchSimSdk::Figures overBar = nsPerMove(toolbar);
    delete toolbar;

    std::printf("%d moves over another window, bar shown:  best %7.0f ns  median %7.0f ns per move\n", kMoves,
                shown.best, shown.median);
    std::printf("floor (same moves, no bar):                  best %7.0f ns  median %7.0f ns per move\n", floor.best,
                floor.median);
    std::printf("ratio (median): %.2f\n", shown.median / floor.median);
    std::printf("%d moves over the bar (hover rule):       best %7.0f ns  median %7.0f ns per move\n", kMoves,
                overBar.best, overBar.median);
    return 0;
}
