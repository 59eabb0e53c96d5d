// The avatar editor on a 4000 x 3000 JPEG (offscreen): 200 drag moves and 10 zoom steps, each with the editor's
// capture (grab, encode, write of the cropped file), beside moving a QLabel's pixmap by the same offsets (the floor:
// one repaint of a 270 x 270 picture). Prints milliseconds per event, best of a few runs.

#include "edituserheadwidget.h"
#include "edituserprofilewidget.h"
#include "kyresources.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <functional>

namespace {
constexpr int kMoves = 200;
constexpr int kZoomSteps = 10;
constexpr int kRuns = 3;

QString makeJpeg(const QString &folder)
{
    QImage image(4000, 3000, QImage::Format_RGB32);
    QPainter painter(&image);
    for (int i = 0; i < 40; ++i) {
        painter.fillRect(i * 100, 0, 100, 3000, QColor::fromHsv(i * 9, 180, 220));
        painter.drawEllipse(i * 100, i * 70, 300, 300);
    }
    painter.end();
    const QString path = folder + QStringLiteral("/big.jpg");
    image.save(path, "JPG", 90);
    return path;
}

void sendMouse(QWidget *widget, QEvent::Type type, const QPoint &pos, Qt::MouseButton button, Qt::MouseButtons buttons)
{
    QMouseEvent event(type, pos, widget->mapToGlobal(pos), button, buttons, Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
}

// The offset of move i: back and forth across the view, so the clamping and the picture's edges both take part.
QPoint moveAt(int i)
{
    const int phase = i % 40;
    return QPoint(135 + (phase < 20 ? phase * 6 : (40 - phase) * 6) - 60, 135 + (i % 10) * 3 - 15);
}

double bestMs(int events, const std::function<void()> &work)
{
    double best = 1e300;
    for (int run = 0; run < kRuns; ++run) {
        QElapsedTimer timer;
        timer.start();
        work();
        QApplication::processEvents();
        best = std::min(best, timer.nsecsElapsed() / 1e6 / events);
    }
    return best;
}
} // namespace

int main(int argc, char **argv)
{
    QTemporaryDir dir;
    qputenv("XDG_DATA_HOME", dir.filePath(QStringLiteral("data")).toUtf8());
    qputenv("XDG_CONFIG_HOME", dir.filePath(QStringLiteral("config")).toUtf8());
    qputenv("XDG_CACHE_HOME", dir.filePath(QStringLiteral("cache")).toUtf8());
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    KyResources::init();
    const QString jpeg = makeJpeg(dir.path());

    EditUserHeadWidget editor;
    editor.setImagePath(jpeg);
    editor.show();
    QApplication::processEvents();
    EditUserProfileWidget *view = editor.cropView();

    const double dragMs = bestMs(kMoves, [view] {
        sendMouse(view, QEvent::MouseButtonPress, QPoint(135, 135), Qt::LeftButton, Qt::LeftButton);
        for (int i = 0; i < kMoves; ++i) {
            sendMouse(view, QEvent::MouseMove, moveAt(i), Qt::NoButton, Qt::LeftButton);
            QApplication::processEvents();
        }
        sendMouse(view, QEvent::MouseButtonRelease, moveAt(kMoves - 1), Qt::LeftButton, Qt::NoButton);
    });
    const double zoomMs = bestMs(2 * kZoomSteps, [&editor] {
        for (int i = 0; i < kZoomSteps; ++i) {
            editor.on_btn_max_clicked();
            QApplication::processEvents();
        }
        for (int i = 0; i < kZoomSteps; ++i) {
            editor.on_btn_min_clicked();
            QApplication::processEvents();
        }
    });

    // The floor: a label showing a 270 x 270 piece of the same picture, moved by the same offsets.
    QWidget host;
    host.resize(270, 270);
    QLabel label(&host);
    label.setPixmap(QPixmap(jpeg).scaled(360, 270, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    label.resize(360, 270);
    host.show();
    QApplication::processEvents();
    const double floorMs = bestMs(kMoves, [&label] {
        for (int i = 0; i < kMoves; ++i) {
            label.move(moveAt(i) - QPoint(135, 135));
            label.repaint();
            QApplication::processEvents();
        }
    });

    std::printf("avatar editor, 4000 x 3000 JPEG: drag move %.3f ms, zoom step %.3f ms; floor (QLabel move) %.3f ms\n",
                dragMs, zoomMs, floorMs);
    return 0;
}
