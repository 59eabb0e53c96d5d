// The whiteboard receiving 10,000 strokes (2,000 strokes of five 8-point pieces each) right after its catch-up, so
// the burst is shown by one repaint 500 ms later, then one redraw after a resize; beside the floor: the same strokes
// drawn into a QImage of the canvas's size with a bare QPainter (same pens, antialiased). Offscreen, on the simulated
// SDK. Prints milliseconds of GUI-thread work, best of a few runs.

#include "benchsimsdk.h"
#include "benchsmoke.h"
#include "whiteboard.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPainter>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <cstdio>
#include <vector>

namespace {
constexpr int kStrokes = 2000;
constexpr int kPieces = 5;
constexpr int kPoints = 8;
const int kRuns = BenchSmoke::scaled(3);

std::vector<KyUI::UILine> makeLines()
{
    QRandomGenerator random(58);
    std::vector<KyUI::UILine> lines;
    lines.reserve(kStrokes * kPieces);
    const QStringList colours{QStringLiteral("#181818ff"), QStringLiteral("#2081bfff"), QStringLiteral("#ff6666ff")};
    for (int s = 0; s < kStrokes; ++s) {
        const QString id = QStringLiteral("stroke-%1").arg(s);
        QPoint at(random.bounded(1000), random.bounded(1000));
        for (int p = 0; p < kPieces; ++p) {
            KyUI::UILine line;
            line.id = id;
            line.color = colours.at(s % colours.size());
            line.width = s % 10 == 0 ? 25 : 2 + s % 3;
            line.penType = 2;
            line.finished = p + 1 == kPieces;
            for (int i = 0; i < kPoints; ++i) {
                at = QPoint(qBound(0, at.x() + random.bounded(-20, 21), 1000),
                            qBound(0, at.y() + random.bounded(-20, 21), 1000));
                line.points.append(at);
            }
            lines.push_back(line);
        }
    }
    return lines;
}

double floorMs(const std::vector<KyUI::UILine> &lines, const QSize &canvasSize, const QSize &window)
{
    QElapsedTimer timer;
    timer.start();
    QImage image(canvasSize, QImage::Format_ARGB32);
    image.fill(QColor(235, 235, 235));
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    QPen pen;
    pen.setCapStyle(Qt::RoundCap);
    pen.setJoinStyle(Qt::RoundJoin);
    for (const KyUI::UILine &line : lines) {
        pen.setWidth(line.width);
        pen.setColor(line.width == 25 ? QColor(235, 235, 235) : QColor(line.color.left(7)));
        painter.setPen(pen);
        QPolygon polygon;
        for (const QPoint &point : line.points)
            polygon << QPoint(point.x() * window.width() / 1000, point.y() * window.height() / 1000);
        painter.drawPolyline(polygon);
    }
    painter.end();
    return BenchSimSdk::msSince(timer);
}
} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir sandbox;
    BenchSimSdk::isolate(sandbox.path());
    QApplication app(argc, argv);
    if (!BenchSimSdk::start(sandbox.path()))
        return 1;
    const std::vector<KyUI::UILine> lines = makeLines();

    std::vector<double> apply, redraw, floor;
    QSize canvasSize, windowSize;
    for (int run = 0; run < kRuns; ++run) {
        whiteboard board;
        board.resize(1120, 662);
        board.show();
        // A line in the first second turns on the deferred repaint for the burst that follows the catch-up.
        board.onWhiteboardRecvLine(lines.front());
        while (board.isFetchPending())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);

        QElapsedTimer timer;
        timer.start();
        qint64 cpu = BenchSimSdk::threadCpuNs();
        for (const KyUI::UILine &line : lines)
            board.onWhiteboardRecvLine(line);
        board.repaint(); // what the 500 ms single shot does
        apply.push_back(double(BenchSimSdk::threadCpuNs() - cpu) / 1e6);

        board.resize(1280, 760);
        cpu = BenchSimSdk::threadCpuNs();
        board.repaint(); // redraws the canvas
        board.repaint(); // shows it
        redraw.push_back(double(BenchSimSdk::threadCpuNs() - cpu) / 1e6);
        canvasSize = board.canvas().size();
        windowSize = board.size();
        floor.push_back(floorMs(lines, canvasSize, windowSize));
    }
    const auto a = BenchSimSdk::summarise(apply);
    const auto r = BenchSimSdk::summarise(redraw);
    const auto f = BenchSimSdk::summarise(floor);
    std::printf("whiteboard, %d received strokes applied + one repaint: best %.1f ms, median %.1f ms\n",
                int(lines.size()), a.best, a.median);
    std::printf("whiteboard, one resize redraw of them (%dx%d canvas): best %.1f ms, median %.1f ms\n",
                canvasSize.width(), canvasSize.height(), r.best, r.median);
    std::printf("floor, bare QPainter polylines into a QImage of that size: best %.1f ms, median %.1f ms\n", f.best,
                f.median);
    return 0;
}
