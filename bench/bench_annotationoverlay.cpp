// Cost of one repaint of a screen overlay holding 500 received strokes of 200 points at 1920 x 1080 (offscreen),
// beside the floor: a widget drawing the same polylines with a bare QPainter (same pen, antialiased) on every
// paint. Prints milliseconds per repaint, best of a few runs.

#include "annotation.h"
#include "benchsmoke.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPainter>
#include <QRandomGenerator>

#include <algorithm>
#include <cstdio>

namespace {
constexpr int kWidth = 1920;
constexpr int kHeight = 1080;
const int kStrokes = BenchSmoke::scaled(500, 20);
constexpr int kPoints = 200;
constexpr int kFrames = 10;
const int kRuns = BenchSmoke::scaled(3);

// The floor widget: its polylines are already in widget pixels, so a paint does no scaling or
// lookup, only the drawing itself.
class PlainPolylines : public QWidget
{
public:
    QVector<QPolygon> lines;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // Source mode replaces the covered pixels instead of blending the pen over them.
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        QPen pen(QColor(0xff, 0x66, 0x66), 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
        painter.setPen(pen);
        for (const QPolygon &line : qAsConst(lines))
            painter.drawPolyline(line);
    }
};

// Uses repaint(), which paints before it returns; update() would merge the ten requests into one
// paint. The widget must be visible, since repaint() does nothing on a hidden one.
double millisecondsPerRepaint(QWidget *widget)
{
    double best = 1e300;
    for (int run = 0; run < kRuns; ++run) {
        QElapsedTimer timer;
        timer.start();
        for (int frame = 0; frame < kFrames; ++frame)
            widget->repaint();
        best = std::min(best, timer.nsecsElapsed() / 1e6 / kFrames);
    }
    return best;
}
} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);

    Annotation overlay(nullptr, true, nullptr, 0, 0);
    overlay.resize(kWidth, kHeight);
    PlainPolylines plain;
    plain.setAttribute(Qt::WA_TranslucentBackground);
    plain.setWindowFlags(Qt::FramelessWindowHint);
    plain.resize(kWidth, kHeight);

    // A fixed seed gives the same strokes in every run, so results can be compared.
    QRandomGenerator random(57);
    for (int s = 0; s < kStrokes; ++s) {
        KyUI::UILine line;
        line.color = QStringLiteral("#ff6666ff");
        line.id = QString::number(s);
        line.width = 3;
        line.penType = 2;
        line.finished = true;
        QPoint point(random.bounded(1000), random.bounded(1000));
        for (int p = 0; p < kPoints; ++p) {
            // The upper bound is exclusive, so each step is -8 to 8 on both axes. The clamp below
            // keeps the walk inside the 0 to 1000 grid.
            point += QPoint(random.bounded(-8, 9), random.bounded(-8, 9));
            point = QPoint(qBound(0, point.x(), 1000), qBound(0, point.y(), 1000));
            line.points << point;
        }
        // The order matters: the overlay is handed the stroke in grid coordinates, and only then
        // are the points scaled to pixels for the floor. The factors are 1.92 and 1.08, so grid
        // point (500, 500) becomes (960, 540).
        overlay.onAnnotationRecvLine(line);
        line.scalePoints(kWidth / 1000.0f, kHeight / 1000.0f);
        plain.lines << QPolygon(line.points);
    }
    overlay.show();
    plain.show();
    // Handles the events queued by showing both windows, so that they don't fall into the first
    // timed run.
    QCoreApplication::processEvents();

    std::printf("screen overlay, %d strokes x %d points, %dx%d: %.2f ms per repaint\n", kStrokes, kPoints, kWidth,
                kHeight, millisecondsPerRepaint(&overlay));
    std::printf("floor, bare QPainter polylines:                     %.2f ms per repaint\n",
                millisecondsPerRepaint(&plain));
    return 0;
}
