// Applying a window's stream list to the video container: lists of 4, 25 and 49 streams in a square grid, pages
// alternating between two sets of pooled cells (so every pass gives one set back to the pool and takes the other),
// beside the floor: the geometry of the same cells, kept in one widget and bound once, the page's cells given their
// rectangles and shown and the other page's hidden. The cells are native windows (the SDK renders into them); the
// same work on as many plain child widgets is printed for scale. Best and median per pass, in milliseconds.
// Offscreen unless a platform is given.

#include "benchsimsdk.h"
#include "benchsmoke.h"
#include "kyrendermanager.h"
#include "kyvideocontainerwidget.h"
#include "pyxasdkadaptor.h"
#include "pyxasimcontrol.h"
#include "videocell.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLibrary>
#include <QTemporaryDir>
#include <QWidget>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

namespace {
using BenchSimSdk::Figures;
using BenchSimSdk::msSince;
using BenchSimSdk::summarise;

const int kRuns = BenchSmoke::scaled(41, 3); // passes per size, alternating pages
constexpr int kSides[] = {2, 5, 7};
const QSize kArea(1920, 1080);

// One page of a side x side grid; page 1 and page 2 take different cells of the pool.
QVector<PyxaSDK::KyVideoStreamInfo> page(int side, int pageIndex, const QVector<uint32_t> &pool,
                                         std::vector<QByteArray> &names)
{
    QVector<PyxaSDK::KyVideoStreamInfo> list;
    const int count = side * side;
    for (int i = 0; i < count; ++i) {
        names.push_back(QStringLiteral("p%1-%2@pc").arg(pageIndex).arg(i).toUtf8());
        PyxaSDK::KyVideoStreamInfo info;
        info.callUri = names.back().constData();
        info.sourceId = names.back().constData();
        info.displayName = names.back().constData();
        info.videoState = 5;
        info.layoutX = float(i % side) / float(side);
        info.layoutY = float(i / side) / float(side);
        info.layoutWidth = 1.0f / float(side);
        info.layoutHeight = 1.0f / float(side);
        info.layoutIndex = i;
        info.renderId = pool[pageIndex * count + i];
        list.append(info);
    }
    return list;
}
} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir sandbox;
    BenchSimSdk::isolate(sandbox.path());
    QApplication app(argc, argv);
    if (!BenchSimSdk::start(sandbox.path()))
        return 1;
    VideoCell::registerFactory();
    KyRenderManager *manager = KyRenderManager::instance();
    manager->setRemoteRenderCount(100); // 104 cells: two pages of 49
    // The pool's render ids, as the SDK last received them.
    QLibrary library(AppPaths::applicationDir() + QStringLiteral("/PyxaSDK"));
    const auto getControl = reinterpret_cast<GetPyxaSimControlFunction>(library.resolve("getPyxaSimControl"));
    PyxaSim::IPyxaSimControl *control = getControl ? getControl() : nullptr;
    if (!control) {
        std::fprintf(stderr, "no control interface in the simulated SDK\n");
        return 1;
    }
    QVector<uint32_t> pool;
    for (const PyxaSim::CallLogEntry &entry : control->callLog()) {
        if (entry.operation != "setRenderResources")
            continue;
        pool.clear();
        const QJsonObject arguments = QJsonDocument::fromJson(QByteArray::fromStdString(entry.arguments)).object();
        for (const QJsonValue &id : arguments.value(QStringLiteral("renderIds")).toArray())
            pool.append(uint32_t(id.toDouble()));
    }
    if (pool.size() < 2 * 49) {
        std::fprintf(stderr, "the pool holds %d cells, two pages of 49 need 98\n", int(pool.size()));
        return 1;
    }

    KyVideoContainerWidget container;
    container.resize(kArea);
    container.show();
    QWidget plainArea;
    plainArea.resize(kArea);
    plainArea.show();

    std::printf("platform %s, %d passes per size, area %dx%d\n", qPrintable(QGuiApplication::platformName()), kRuns,
                kArea.width(), kArea.height());
    std::vector<QByteArray> names;
    for (int side : kSides) {
        const int count = side * side;
        const QVector<PyxaSDK::KyVideoStreamInfo> pages[2] = {page(side, 0, pool, names), page(side, 1, pool, names)};
        container.setLayoutMode(1, true);

        std::vector<std::unique_ptr<QWidget>> widgets;
        for (int i = 0; i < 2 * count; ++i) {
            widgets.push_back(std::make_unique<QWidget>(&plainArea));
            widgets.back()->show();
        }

        std::vector<double> apply;
        std::vector<double> floor;
        for (int run = 0; run < kRuns; ++run) {
            const int p = run % 2;
            QElapsedTimer timer;
            timer.start();
            container.setVideoStreamList(pages[p]);
            apply.push_back(msSince(timer));

            // For scale: the same rectangles on plain widgets, the other page's widgets hidden.
            timer.start();
            for (int i = 0; i < count; ++i) {
                const PyxaSDK::KyVideoStreamInfo &info = pages[p][i];
                QWidget *widget = widgets[size_t(p * count + i)].get();
                widget->setGeometry(qRound(kArea.width() * info.layoutX), qRound(kArea.height() * info.layoutY),
                                    qRound(kArea.width() * info.layoutWidth),
                                    qRound(kArea.height() * info.layoutHeight));
                widget->show();
                widgets[size_t((1 - p) * count + i)]->hide();
            }
            floor.push_back(msSince(timer));
            QCoreApplication::processEvents();
        }
        container.setVideoStreamList({});

        // The floor: the same cells doing the same visible work without the pool between pages. Both pages' cells
        // stay children of one plain area, bound once and showing their name tags as the page's cells do; a page
        // swap only gives them their rectangles, shows and hides them.
        QWidget cellArea;
        cellArea.resize(kArea);
        cellArea.show();
        std::vector<VideoCell *> cells;
        for (int p = 0; p < 2; ++p) {
            for (int i = 0; i < count; ++i) {
                auto *cell = static_cast<VideoCell *>(manager->videoCell(pages[p][i].renderId));
                manager->getKyVideoCell(pages[p][i].renderId, 0);
                cell->setParent(&cellArea);
                cell->setVideoInfo(pages[p][i]);
                cell->setNameVisible(true);
                cells.push_back(cell);
            }
        }
        std::vector<double> kept;
        for (int run = 0; run < kRuns; ++run) {
            const int p = run % 2;
            QElapsedTimer timer;
            timer.start();
            for (int i = 0; i < count; ++i) {
                const PyxaSDK::KyVideoStreamInfo &info = pages[p][i];
                VideoCell *cell = cells[size_t(p * count + i)];
                cell->setGeometry(qRound(kArea.width() * info.layoutX), qRound(kArea.height() * info.layoutY),
                                  qRound(kArea.width() * info.layoutWidth), qRound(kArea.height() * info.layoutHeight));
                cell->show();
                cells[size_t((1 - p) * count + i)]->hide();
            }
            kept.push_back(msSince(timer));
            QCoreApplication::processEvents();
        }
        for (VideoCell *cell : cells) {
            cell->setVideoInfo(PyxaSDK::KyVideoStreamInfo());
            cell->setRecycle(true);
        }
        QCoreApplication::processEvents();

        const Figures a = summarise(apply);
        const Figures f = summarise(floor);
        const Figures k = summarise(kept);
        std::printf("%2d streams, pooled cells, page swap       : best %8.3f ms  median %8.3f ms\n", count, a.best,
                    a.median);
        std::printf("%2d the same cells, geometry only (floor)  : best %8.3f ms  median %8.3f ms  (ratio %.1f)\n",
                    count, k.best, k.median, a.median / k.median);
        std::printf("%2d plain widgets, geometry (for scale)    : best %8.3f ms  median %8.3f ms  (pass / this %.1f)\n",
                    count, f.best, f.median, a.median / f.median);
    }
    return 0;
}
