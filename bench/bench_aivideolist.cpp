// Painting the virtual-background list of the settings page with 9 custom and 10 remote pictures (plus "clear",
// "blur" and the built-in tiles' place taken by the remote ones, as in remote mode), one full repaint of every tile
// at a time, as a hover or a selection change repaints the list. The floor: QStyledItemDelegate painting the same
// thumbnails from the cells' decoration, scaled into the same rectangles. Prints microseconds per full repaint, best
// of a few runs (offscreen, a fresh data root in a temporary folder).

#include "kyaivideomanager.h"
#include "kycache.h"
#include "kycachekeys.h"
#include "virtualbackgrounditem.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QImage>
#include <QPainter>
#include <QStandardItemModel>
#include <QStyledItemDelegate>
#include <QTemporaryDir>
#include <QUrl>

#include <algorithm>
#include <cstdio>
#include <functional>

namespace {
constexpr int kCustom = 9;
constexpr int kRemote = 10;
constexpr int kColumns = 5;
constexpr int kRepaints = 50;
constexpr int kRuns = 3;
// The floor is told this size for its decorations, and the tile delegate is built with it. 112 x
// 63 keeps the 16:9 shape of the 1280 x 720 sources.
const QSize kPicture(112, 63);
constexpr int kMargin = 4;

// Each seed gives a different background hue and ellipse position, so the pictures differ from one
// another. Hues wrap at 360: seed 20 gives 20 * 23 = 460, hence 100. With the largest seed used,
// 29, the ellipse is centred at x = 1460 with a radius of 200, so its left edge at 1260 still
// falls inside the picture.
QImage photo(int seed)
{
    QImage image(1280, 720, QImage::Format_RGB32);
    QPainter painter(&image);
    painter.fillRect(image.rect(), QColor::fromHsv(seed * 23 % 360, 120, 220));
    painter.setBrush(QColor::fromHsv(seed * 71 % 360, 200, 160));
    painter.drawEllipse(QPoint(300 + seed * 40, 360), 200, 150);
    return image;
}

// Times kRepaints calls of paintAll per run and keeps the fastest run, which drops runs slowed by
// other load. Creating and ending the QPainter is part of the measured time for both delegates, so
// it weighs on both figures alike.
double microsecondsPerRepaint(const std::function<void(QPainter &)> &paintAll)
{
    QImage canvas(kColumns * 128, 5 * 79, QImage::Format_ARGB32_Premultiplied);
    double best = 1e300;
    for (int run = 0; run < kRuns; ++run) {
        QElapsedTimer timer;
        timer.start();
        for (int i = 0; i < kRepaints; ++i) {
            // The painter is scoped to one pass: it has to end before the next one can begin on
            // the same canvas.
            QPainter painter(&canvas);
            paintAll(painter);
        }
        best = std::min(best, double(timer.nsecsElapsed()) / 1000.0 / kRepaints);
    }
    return best;
}
} // namespace

int main(int argc, char **argv)
{
    // Declared first so that it is destroyed last: the folder is removed only after the
    // application object and the models are gone.
    QTemporaryDir sandbox;
    // The variables are set before the application object and the singletons exist, so that paths
    // and the platform plugin are resolved from them and the user's own data stays out of the run.
    qputenv("XDG_DATA_HOME", sandbox.filePath(QStringLiteral("data")).toUtf8());
    qputenv("XDG_CONFIG_HOME", sandbox.filePath(QStringLiteral("config")).toUtf8());
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    KyCache::instance()->openUserStore(1);
    KyAIVideoManager *manager = KyAIVideoManager::getInstance();
    manager->onCanUseVideoVirtualBackground(true);

    // Nine custom pictures through the file chooser, ten remote ones already downloaded.
    const QString source = sandbox.filePath(QStringLiteral("photo.jpg"));
    // The chooser returns the same path every time. The loop below therefore overwrites that file
    // before each addItem, which makes every addition start from a new picture.
    KyAIVideoManager::setFileChooser(
        [&](QWidget *, const QString &, const QString &, const QString &) { return source; });
    for (int i = 0; i < kCustom; ++i) {
        photo(i).save(source, "JPG");
        manager->addItem(nullptr);
    }
    QStringList urls;
    for (int i = 0; i < kRemote; ++i) {
        // Zero-padded to two digits: vbr_00.jpg to vbr_09.jpg. The URL built below shares only
        // this file name with the picture saved in the background folder; its directory is the
        // sandbox root.
        const QString name = QStringLiteral("vbr_%1.jpg").arg(i, 2, 10, QLatin1Char('0'));
        photo(20 + i).save(QDir(manager->backgroundFolder()).filePath(name), "JPG");
        urls << QUrl::fromLocalFile(sandbox.filePath(name)).toString();
    }
    KyCache::instance()->set(urls, KyCacheKeys::settingRemoteVirtualBgUrls());
    PyxaSDK::KyClientConfigResult config;
    config.virtualBackground.initValue = false;
    config.virtualBackground.urls = PyxaSDK::KyArray<PyxaSDK::KyString>(kRemote);
    for (int i = 0; i < kRemote; ++i)
        config.virtualBackground.urls[i] = urls.at(i).toStdString();
    QList<AIItem> list;
    // Connected before the config is delivered, because main never runs an event loop: the list is
    // filled by a signal emitted during a call. Only section 0 is kept, and a later emission
    // replaces an earlier one.
    QObject::connect(manager, &KyAIVideoManager::onItemsChanged, [&](const QList<AIItem> &items, int section) {
        if (section == 0)
            list = items;
    });
    manager->onClientConfigCallback(config);

    QStandardItemModel model;
    QStandardItemModel floorModel;
    for (int i = 0; i < list.size(); ++i) {
        auto *cell = new QStandardItem(list.at(i).name);
        cell->setData(QVariant::fromValue(list.at(i)), VirtualBackgroundItem::kItemRole);
        model.setItem(i / kColumns, i % kColumns, cell);
        auto *plain = new QStandardItem();
        // Entries with a negative index get no decoration in the floor model. The pixmaps are
        // loaded here, outside the timed part, so the floor measures painting and not decoding.
        if (list.at(i).index >= 0)
            plain->setData(QPixmap(manager->iconPath(list.at(i))), Qt::DecorationRole);
        floorModel.setItem(i / kColumns, i % kColumns, plain);
    }
    VirtualBackgroundItem tiles(kPicture, kMargin, kMargin, nullptr, true);
    QStyledItemDelegate floor;
    QStyleOptionViewItem option;
    const QSize cell = tiles.sizeHint(option, QModelIndex());
    // Builds the closure that paints the whole list with one delegate. Both delegates get the same
    // rectangles, sized by the tile delegate's hint: item 7 lands in row 1, column 2, at (2 *
    // width, 1 * height). The flag is captured by value because the parameter is gone when the
    // closure runs; the delegate and model are objects of main and outlive it.
    const auto paintWith = [&](QAbstractItemDelegate &delegate, QStandardItemModel &cells, bool decoration) {
        return [&, decoration](QPainter &painter) {
            for (int i = 0; i < list.size(); ++i) {
                QStyleOptionViewItem tile;
                tile.rect = QRect(QPoint((i % kColumns) * cell.width(), (i / kColumns) * cell.height()), cell);
                if (decoration) {
                    tile.decorationSize = kPicture;
                    tile.features |= QStyleOptionViewItem::HasDecoration;
                }
                delegate.paint(&painter, tile, cells.index(i / kColumns, i % kColumns));
            }
        };
    };
    const double ours = microsecondsPerRepaint(paintWith(tiles, model, false));
    const double reference = microsecondsPerRepaint(paintWith(floor, floorModel, true));
    std::printf("background list, %d tiles (%d custom, %d remote)\n", int(list.size()), kCustom, kRemote);
    std::printf("  VirtualBackgroundItem:  %9.1f us per full repaint\n", ours);
    std::printf("  QStyledItemDelegate:    %9.1f us per full repaint (floor)\n", reference);
    // Above 1 the tile delegate is slower than the floor: 300 us against 200 us prints 1.50.
    std::printf("  ratio: %.2f\n", ours / reference);
    return 0;
}
