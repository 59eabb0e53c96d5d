// The meeting layout's geometry (offscreen): the 16:9 available rectangle in its three cases and for a lone content
// stream, cells placed at the SDK's rounded fractions, hit tests over overlapping cells, rectangle fractions for
// recording (a parent of no size gives zeros), recycling on an empty list, the list's order as the stacking order, and
// which cells face results reach.

#include "faceview.h"
#include "kytest.h"
#include "meetinglayout.h"
#include "videocell.h"

#include <QResource>

#include <memory>

namespace {

// Each test function, or data row, gets a new visible area widget holding the layout under test.
// Cells are built from hand-made stream records, handed over as a list, and then asked for their
// geometry, parent, visibility and place in the stack. Where a mode or page matters it is set
// first, then the area and the layout's geometry, then the list. The test keeps pointers to the
// cells it makes, because recycled ones come back without a parent and need an owner. Nothing here
// waits for events: results are compared right after the calls.
PyxaSDK::KyVideoStreamInfo record(const QString &callUri, QRectF fractions, int index, int flags = 0)
{
    PyxaSDK::KyVideoStreamInfo info;
    const QByteArray uri = callUri.toUtf8();
    // The three names carry one string, so a hit's id can be compared with the uri whichever of
    // them it was taken from.
    info.callUri = uri.constData();
    info.sourceId = uri.constData();
    info.displayName = uri.constData();
    info.videoState = 5;
    // Halves and quarters are exact in float, so the narrowing from QRectF moves no expected
    // pixel.
    info.layoutX = float(fractions.x());
    info.layoutY = float(fractions.y());
    info.layoutWidth = float(fractions.width());
    info.layoutHeight = float(fractions.height());
    info.layoutIndex = index;
    info.streamFlags = flags;
    info.isContent = (flags & 16) != 0;
    return info;
}

} // namespace

class TestMeetingLayout : public QObject
{
    Q_OBJECT

    std::unique_ptr<QWidget> m_area;
    MeetingLayout *m_layout = nullptr;
    QVector<VideoCell *> m_cells; // made here, returned to nobody: each recycled cell is deleted at cleanup

    VideoCell *cell(const PyxaSDK::KyVideoStreamInfo &info)
    {
        auto *made = new VideoCell(nullptr, false);
        // Noted before it is used, so cleanup finds the cell even when a comparison ends the test
        // early.
        m_cells.append(made);
        made->suspendUpdates();
        made->setVideoInfo(info);
        return made;
    }

    void apply(QSize area, const QVector<VideoCell *> &cells)
    {
        m_area->resize(area);
        m_layout->setGeometry(QRect(QPoint(0, 0), area));
        m_layout->setVideoCells(cells);
    }

private slots:
    void initTestCase() { QResource::registerResource(QCoreApplication::applicationDirPath() + "/KyMeetingkit.rcc"); }

    void init()
    {
        m_area = std::make_unique<QWidget>();
        m_layout = new MeetingLayout(m_area.get(), 0);
        m_area->show();
    }

    void cleanup()
    {
        // The area goes first and takes the layout with it. The cells must be without a parent by
        // then, since a QWidget deletes its children and qDeleteAll would delete them again.
        m_area.reset();
        qDeleteAll(m_cells);
        m_cells.clear();
    }

    void availableRectangle_data()
    {
        QTest::addColumn<QSize>("area");
        QTest::addColumn<QRectF>("first");
        QTest::addColumn<int>("flags");
        QTest::addColumn<int>("count");
        QTest::addColumn<QRect>("expected");
        const QRectF corner(0, 0, 0.5, 0.5);
        QTest::newRow("1920x1080 corner") << QSize(1920, 1080) << corner << 0 << 2 << QRect(0, 0, 1920, 1080);
        // A width of 1000 allows a height of 562.5, cut to 562, and (1000 - 562) / 2 = 219 centres
        // it.
        QTest::newRow("1000x1000 corner") << QSize(1000, 1000) << corner << 0 << 2 << QRect(0, 219, 1000, 562);
        // Here the height is the limit: 400 * 16 / 9 = 711.1 gives 711, and (1000 - 711) / 2 =
        // 144.5 is cut to 144.
        QTest::newRow("x 0.25 in 1000x400")
            << QSize(1000, 400) << QRectF(0.25, 0, 0.5, 1) << 0 << 2 << QRect(144, 0, 711, 400);
        // The expected box is 599 x 336, not 600 x 337: a height of 337 allows a width of only
        // 599, and 599 * 9 / 16 = 336.9 is cut to 336. The top is (400 - 336) / 2 = 32.
        QTest::newRow("x 0.25 in 600x400")
            << QSize(600, 400) << QRectF(0.25, 0, 0.5, 1) << 0 << 2 << QRect(0, 32, 599, 336);
        QTest::newRow("y 0.25 in 1000x1000")
            << QSize(1000, 1000) << QRectF(0, 0.25, 1, 0.5) << 0 << 2 << QRect(0, 219, 1000, 562);
        // Content fills the whole area only when it is the only cell; the next row adds a second
        // cell and the 16:9 box is back.
        QTest::newRow("lone content 1000x1000") << QSize(1000, 1000) << corner << 16 << 1 << QRect(0, 0, 1000, 1000);
        QTest::newRow("content among others") << QSize(1000, 1000) << corner << 16 << 2 << QRect(0, 219, 1000, 562);
    }

    void availableRectangle()
    {
        QFETCH(QSize, area);
        QFETCH(QRectF, first);
        QFETCH(int, flags);
        QFETCH(int, count);
        QFETCH(QRect, expected);
        QVector<VideoCell *> cells{cell(record(QStringLiteral("a@pc"), first, 0, flags))};
        if (count == 2)
            cells.append(cell(record(QStringLiteral("b@pc"), QRectF(0.5, 0.5, 0.5, 0.5), 1)));
        apply(area, cells);
        QCOMPARE(m_layout->availableRect(), expected);
        // A resize computes it again from the first cell.
        m_layout->setGeometry(QRect(0, 0, 1920, 1080));
        // 1920 x 1080 is 16:9 itself, so one expected value serves every row, the lone content
        // too.
        QCOMPARE(m_layout->availableRect(), QRect(0, 0, 1920, 1080));
    }

    void gridPlacesCellsAtRoundedFractions()
    {
        const QRectF quarters[] = {{0, 0, 0.5, 0.5}, {0.5, 0, 0.5, 0.5}, {0, 0.5, 0.5, 0.5}, {0.5, 0.5, 0.5, 0.5}};
        QVector<VideoCell *> cells;
        for (int i = 0; i < 4; ++i)
            cells.append(cell(record(QStringLiteral("p%1@pc").arg(i), quarters[i], i)));
        m_layout->setLayoutMode(1);
        // 1001 x 563: the fitted box is 1000 x 563 at (0, 0); half of 563 rounds away from zero.
        apply(QSize(1001, 563), cells);
        QCOMPARE(m_layout->availableRect(), QRect(0, 0, 1000, 563));
        QCOMPARE(m_layout->videoCells(), cells);
        // 0.5 * 563 = 281.5 becomes 282 for top and height alike, so the lower row ends at 564,
        // one pixel past the box.
        QCOMPARE(cells[0]->geometry(), QRect(0, 0, 500, 282));
        QCOMPARE(cells[1]->geometry(), QRect(500, 0, 500, 282));
        QCOMPARE(cells[2]->geometry(), QRect(0, 282, 500, 282));
        QCOMPARE(cells[3]->geometry(), QRect(500, 282, 500, 282));
        for (VideoCell *placed : cells) {
            QCOMPARE(placed->parentWidget(), m_area.get());
            QVERIFY(placed->isVisible());
        }

        // The next list in another order swaps the items; a cell that left is recycled.
        cells[1]->suspendUpdates();
        cells[1]->setVideoInfo(record(QStringLiteral("p1@pc"), quarters[0], 0));
        cells[0]->suspendUpdates();
        cells[0]->setVideoInfo(record(QStringLiteral("p0@pc"), quarters[1], 1));
        m_layout->setVideoCells({cells[1], cells[0]});
        QCOMPARE(m_layout->videoCells(), (QVector<VideoCell *>{cells[1], cells[0]}));
        // A recycled cell is detached and hidden but not deleted: the test can still query it, and
        // cleanup frees it.
        QVERIFY(!cells[2]->parent() && cells[2]->isHidden() && cells[2]->isRecycled());
        QVERIFY(!cells[3]->parent() && cells[3]->isRecycled());

        m_layout->setVideoCells({});
        QCOMPARE(m_layout->count(), 0);
        QVERIFY(!cells[0]->parent() && cells[0]->isHidden() && cells[0]->isRecycled());
    }

    // The list's order is the stacking order, whatever lay on top before; a list that comes again as it was keeps it.
    void listOrderIsStackingOrder()
    {
        m_layout->setLayoutMode(6);
        VideoCell *big = cell(record(QStringLiteral("big@pc"), QRectF(0, 0, 1, 1), 0));
        VideoCell *small = cell(record(QStringLiteral("small@pc"), QRectF(0.75, 0.75, 0.25, 0.25), 1));
        const auto widgetsBottomUp = [this] {
            QVector<QWidget *> widgets;
            // Qt keeps child widgets in children() from bottom to top and moves a raised one to
            // the end, so this order is the stacking order.
            for (QObject *child : m_area->children()) {
                if (child->isWidgetType() && static_cast<QWidget *>(child)->isVisible())
                    widgets.append(static_cast<QWidget *>(child));
            }
            return widgets;
        };
        apply(QSize(1600, 900), {big, small});
        QCOMPARE(widgetsBottomUp(), (QVector<QWidget *>{big, small}));

        auto *above = new QWidget(m_area.get());
        above->show();
        above->raise();
        // The first list is the one already in place and the third repeats the second, so a
        // repeated list must rise over the foreign widget too. The records keep index 0 for big
        // and 1 for small throughout, so only the list can explain the order.
        const QVector<QVector<VideoCell *>> lists = {{big, small}, {small, big}, {small, big}, {big, small}};
        for (const QVector<VideoCell *> &list : lists) {
            for (VideoCell *listed : list) {
                listed->suspendUpdates();
                listed->setVideoInfo(listed->videoStreamInfo());
            }
            m_layout->setVideoCells(list);
            QCOMPARE(widgetsBottomUp(), (QVector<QWidget *>{above, list[0], list[1]}));
        }
    }

    void hitTestOverOverlappingCells_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("id");
        QTest::newRow("mode 4: the later one, on top") << 4 << QStringLiteral("small@pc");
        QTest::newRow("mode 6: the later one, on top") << 6 << QStringLiteral("small@pc");
        QTest::newRow("mode 0: the earlier one") << 0 << QStringLiteral("big@pc");
    }

    void hitTestOverOverlappingCells()
    {
        QFETCH(int, mode);
        QFETCH(QString, id);
        m_layout->setLayoutMode(mode);
        apply(QSize(1600, 900), {cell(record(QStringLiteral("big@pc"), QRectF(0, 0, 1, 1), 0)),
                                 cell(record(QStringLiteral("small@pc"), QRectF(0.75, 0.75, 0.25, 0.25), 1))});
        KyCellHit hit;
        // The small cell starts at 0.75 * 1600 = 1200 and 0.75 * 900 = 675, so the point lies in
        // both cells and the mode has to choose.
        hit.point = QPoint(1500, 800);
        m_layout->cellAt(hit);
        QCOMPARE(hit.id, id);
        QCOMPARE(hit.layoutIndex, id == QLatin1String("big@pc") ? 0 : 1);

        KyCellHit miss;
        miss.point = QPoint(-5, -5);
        m_layout->cellAt(miss);
        QVERIFY(miss.id.isEmpty());
    }

    void rectangleFractionsForRecording()
    {
        apply(QSize(1600, 900), {cell(record(QStringLiteral("a@pc"), QRectF(0, 0, 0.5, 0.5), 0)),
                                 cell(record(QStringLiteral("b@pc"), QRectF(0.5, 0.5, 0.5, 0.5), 1))});
        const KyRectProportion b = m_layout->getVideoCellRectProportion(QStringLiteral("b@pc"), false);
        QCOMPARE(b.left, 0.5f);
        QCOMPARE(b.top, 0.5f);
        QCOMPARE(b.width, 0.5f);
        QCOMPARE(b.height, 0.5f);
        QCOMPARE(m_layout->getVideoCellRectProportion(QStringLiteral("b@pc"), true).width, 0.0f);
        QCOMPARE(m_layout->getVideoCellRectProportion(QString(), false).width, 0.0f);

        // A parent of no size: zeros, never infinities.
        m_area->resize(0, 0);
        const KyRectProportion none = m_layout->getVideoCellRectProportion(QStringLiteral("b@pc"), false);
        QCOMPARE(none.left, 0.0f);
        QCOMPARE(none.top, 0.0f);
        QCOMPARE(none.width, 0.0f);
        QCOMPARE(none.height, 0.0f);
    }

    void pageCountLimitsThePage()
    {
        // The number is set before the count, so it is the count that has to pull page 5 back to
        // 3.
        m_layout->setLayoutPageNum(5);
        m_layout->setLayoutPageCount(3);
        QCOMPARE(m_layout->layoutPageNum(), 3);
    }

    void faceResultsReachCellsByPage_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("page");
        QTest::addColumn<int>("cells");
        QTest::addColumn<int>("reached");
        QTest::newRow("mode 1 page 1, six cells: all") << 1 << 1 << 6 << 6;
        // Page 2 cuts off six cells but not four; the rows leave open where between them the limit
        // lies.
        QTest::newRow("mode 1 page 2, six cells: none") << 1 << 2 << 6 << 0;
        QTest::newRow("mode 1 page 2, four cells: all") << 1 << 2 << 4 << 4;
        QTest::newRow("mode 0, three cells: the first") << 0 << 1 << 3 << 1;
        QTest::newRow("one cell: that one") << 3 << 1 << 1 << 1;
    }

    void faceResultsReachCellsByPage()
    {
        QFETCH(int, mode);
        QFETCH(int, page);
        QFETCH(int, cells);
        QFETCH(int, reached);
        m_layout->setLayoutMode(mode);
        m_layout->setLayoutPageNum(page);
        QVector<VideoCell *> list;
        // Every cell carries the participant's uri, so matching by name would reach them all; only
        // mode, page and the number of cells can hold a result back.
        for (int i = 0; i < cells; ++i)
            list.append(cell(record(QStringLiteral("same@pc"), QRectF(0, 0, 0.3, 0.3), i)));
        apply(QSize(1600, 900), list);
        PyxaSDK::KyFace face;
        face.participantId = "same@pc";
        face.int2 = 1;
        face.details = PyxaSDK::KyArray<PyxaSDK::KyFaceDetailInfo>(1);
        m_layout->onFaceChanged(face);
        int count = 0;
        // A cell without a face view counts as not reached. isHidden looks at the view's own
        // state, not at whether its parents are shown.
        for (VideoCell *one : list)
            count += one->existingFaceView() && !one->existingFaceView()->isHidden() ? 1 : 0;
        QCOMPARE(count, reached);
    }
};

KY_TEST_MAIN(TestMeetingLayout)
#include "tst_meetinglayout.moc"
