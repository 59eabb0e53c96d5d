// The join page's call history: 500 records refilled into the list, one keystroke filtered over them, and one
// viewport of rows painted with 50 avatars already in the avatar cache, beside the same rows as a plain
// QStandardItemModel in a QListView with the default delegate (the floor). Offscreen; prints milliseconds, best of a
// few runs.

#include "baselineedit.h"
#include "callrecorditem.h"
#include "joinmeetingpage.h"
#include "kyavatarcache.h"
#include "kyresources.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QImage>
#include <QListView>
#include <QPainter>
#include <QSortFilterProxyModel>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <QTreeView>
#include <QUrl>

#include <algorithm>
#include <cstdio>
#include <functional>

namespace {
constexpr int kRuns = 7;
constexpr int kRecords = 500;
constexpr int kAvatars = 50;

double bestMs(const std::function<void()> &work)
{
    double best = 1e12;
    for (int run = 0; run < kRuns; ++run) {
        QElapsedTimer timer;
        timer.start();
        work();
        best = std::min(best, timer.nsecsElapsed() / 1e6);
    }
    return best;
}

// Records whose first kAvatars carry an avatar already in the cache folder; the others draw their default picture.
QList<KyCallRecord> makeRecords(const QString &pictureDir)
{
    KyAvatarCache *cache = KyAvatarCache::instance();
    QDir().mkpath(cache->cacheDir());
    QList<KyCallRecord> records;
    for (int i = 0; i < kRecords; ++i) {
        KyCallRecord record;
        record.displayName = QStringLiteral("Caller %1").arg(i);
        record.meetingNumber = QString::number(8000000 + i * 7);
        record.timeText = QStringLiteral("12:%1").arg(i % 60, 2, 10, QLatin1Char('0'));
        record.callKind = QStringLiteral("SOFT");
        if (i < kAvatars) {
            const QString source = QDir(pictureDir).filePath(QStringLiteral("a%1.png").arg(i));
            QImage picture(96, 96, QImage::Format_ARGB32);
            picture.fill(QColor::fromHsv(i * 7 % 360, 160, 220));
            picture.save(source);
            record.avatarUrl = QUrl::fromLocalFile(source).toString();
            picture.save(cache->cacheFilePath(record.avatarUrl));
        }
        records << record;
    }
    return records;
}

void paintViewport(QAbstractItemView *view)
{
    QImage image(view->viewport()->size(), QImage::Format_ARGB32_Premultiplied);
    view->viewport()->render(&image);
}
} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir sandbox;
    qputenv("XDG_DATA_HOME", sandbox.filePath(QStringLiteral("data")).toUtf8());
    qputenv("XDG_CONFIG_HOME", sandbox.filePath(QStringLiteral("config")).toUtf8());
    qputenv("XDG_CACHE_HOME", sandbox.filePath(QStringLiteral("cache")).toUtf8());
    QApplication app(argc, argv);
    KyResources::init();

    const QList<KyCallRecord> records = makeRecords(sandbox.path());
    JoinMeetingPage page(nullptr);
    page.resize(954, 692);
    page.show();
    QTreeView *tree = page.form()->tvw_cdr;

    QStandardItemModel plain;
    QListView list;
    list.setModel(&plain);
    list.resize(tree->viewport()->size());
    list.show();
    QSortFilterProxyModel plainFilter;
    plainFilter.setSourceModel(&plain);

    const double refill = bestMs([&] { page.onCallHistoryCallback(records); });
    const double refillFloor = bestMs([&] {
        plain.clear();
        for (const KyCallRecord &record : records)
            plain.appendRow(new QStandardItem(record.displayName + record.meetingNumber));
    });
    std::printf("refill of %d records:          %8.3f ms   floor (plain model rows): %8.3f ms\n", kRecords, refill,
                refillFloor);

    // One keystroke: from "80" to "801", each run starting from the same text.
    const double keystroke = bestMs([&] {
        page.onMeetingNumberChanged(QStringLiteral("80"));
        page.onMeetingNumberChanged(QStringLiteral("801"));
    });
    const double keystrokeFloor = bestMs([&] {
        plainFilter.setFilterFixedString(QStringLiteral("80"));
        plainFilter.setFilterFixedString(QStringLiteral("801"));
    });
    std::printf("keystroke filter (two steps):  %8.3f ms   floor (plain proxy):      %8.3f ms\n", keystroke,
                keystrokeFloor);

    page.onMeetingNumberChanged(QString());
    // Both views lay their rows out before their paint is measured.
    QCoreApplication::processEvents();
    paintViewport(tree);
    paintViewport(&list);
    const double paint = bestMs([&] { paintViewport(tree); });
    const double paintFloor = bestMs([&] { paintViewport(&list); });
    std::printf("viewport paint (%d avatars):   %8.3f ms   floor (QListView default): %8.3f ms\n", kAvatars, paint,
                paintFloor);
    return 0;
}
