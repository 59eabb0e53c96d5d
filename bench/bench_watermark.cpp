// Cost of the meeting watermark on a 1920 x 1080 widget: rendering the whole tiled pattern again (the text
// changes before each repaint) at device pixel ratio 1 and 2, and repainting from the cached pattern, beside
// the floor: a widget drawing the same tiles straight with QPainter::drawText on every paint. Prints
// milliseconds per repaint, best of a few runs. Without an argument it runs itself once per pixel ratio.

#include "benchsmoke.h"
#include "kywatermark.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPainter>
#include <QProcess>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>

namespace {
constexpr int kWidth = 1920;
constexpr int kHeight = 1080;
constexpr int kFrames = 30;
const int kRuns = BenchSmoke::scaled(5);

// The same tiles as the watermark (same font, steps and rotation), drawn as plain text every time.
class PlainTiles : public QWidget
{
public:
    QString text;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QFont font(QStringLiteral("Microsoft YaHei"));
        font.setPixelSize(14);
        const QFontMetrics metrics(font);
        const int textWidth = metrics.horizontalAdvance(text) + 2;
        const int line = metrics.height();
        const double angle = M_PI / 6.0;
        const int a = qRound(line * 0.5 * std::sin(angle));
        const int b = qRound(line * 0.5 / std::cos(angle));
        const int stepX = 160 + 1 + qRound(std::cos(angle) * textWidth) + a;
        const int stepY = 120 + qRound(std::sin(angle) * textWidth) + b;
        QPainter painter(this);
        painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
        painter.setFont(font);
        painter.setPen(QColor(255, 255, 255, 55));
        for (int x = 1 + 20 + a; x < width(); x += stepX) {
            for (int y = height() - 20; y > 0; y -= stepY) {
                painter.resetTransform();
                painter.translate(x, y);
                painter.rotate(-30);
                painter.drawText(0, 0, text);
            }
        }
    }
};

double millisecondsPerRepaint(QWidget *widget, const std::function<void(int)> &change = nullptr)
{
    double best = 1e300;
    for (int run = 0; run < kRuns; ++run) {
        QElapsedTimer timer;
        timer.start();
        for (int frame = 0; frame < kFrames; ++frame) {
            if (change)
                change(frame);
            widget->repaint();
        }
        best = std::min(best, timer.nsecsElapsed() / 1e6 / kFrames);
    }
    return best;
}
} // namespace

int main(int argc, char **argv)
{
    if (argc < 2) {
        // One process per pixel ratio: the ratio is fixed when the application starts.
        int failed = 0;
        for (const char *ratio : {"1", "2"}) {
            QProcess child;
            child.setProcessChannelMode(QProcess::ForwardedChannels);
            child.start(QString::fromLocal8Bit(argv[0]), {QString::fromLatin1(ratio)});
            child.waitForFinished(-1);
            failed |= child.exitCode();
        }
        return failed;
    }
    qputenv("QT_SCALE_FACTOR", argv[1]);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);

    const QString texts[2] = {QStringLiteral("张三 13800001234"), QStringLiteral("李四 13900005678")};

    KyWatermark mark;
    mark.resize(kWidth, kHeight);
    mark.setText(texts[0]);
    mark.show();
    QApplication::processEvents();

    PlainTiles plain;
    plain.text = texts[0];
    plain.resize(kWidth, kHeight);
    plain.show();
    QApplication::processEvents();

    const double regenerate = millisecondsPerRepaint(&mark, [&](int frame) { mark.setText(texts[frame % 2]); });
    const double cached = millisecondsPerRepaint(&mark);
    const double floor = millisecondsPerRepaint(&plain, [&](int frame) { plain.text = texts[frame % 2]; });

    std::printf("watermark %dx%d at device pixel ratio %.0f (ms per repaint, best of %d x %d)\n", kWidth, kHeight,
                mark.devicePixelRatioF(), kRuns, kFrames);
    std::printf("  regenerate pattern:            %8.3f\n", regenerate);
    std::printf("  cached pattern:                %8.3f\n", cached);
    std::printf("  floor, plain drawText tiles:   %8.3f\n", floor);
    return 0;
}
