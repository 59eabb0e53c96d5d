// The video container against the render pool of the simulated SDK (offscreen): the layout button's cycle and the
// locked mode, paging, streams bound to pooled cells and given back to the pool, the speaker frame and the content
// watermark, frames by source id, and the recording view of the area.

#include "audionameview.h"
#include "kybluerectwidget.h"
#include "kyrendermanager.h"
#include "kytest.h"
#include "kyvideocontainerwidget.h"
#include "kywatermark.h"
#include "pyxasdkadaptor.h"
#include "simsdkfixture.h"
#include "videocell.h"

#include <QResource>
#include <QTemporaryDir>

#include <memory>

namespace {

// A pool cell that keeps the frames it was handed.
class RecordingCell : public VideoCell
{
public:
    using VideoCell::VideoCell;
    void onVideoFrame(SDKVideoFrameWrapper frame, bool mirrored) override
    {
        ++frames;
        lastMirrored = mirrored;
        VideoCell::onVideoFrame(frame, mirrored);
    }
    int frames = 0;
    bool lastMirrored = false;
};

struct Stream
{
    const char *callUri;
    int flags;
    QRectF fractions;
};

} // namespace

class TestKyVideoContainerWidget : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    QVector<uint32_t> m_pool;
    std::unique_ptr<KyVideoContainerWidget> m_container;

    PyxaSDK::KyVideoStreamInfo record(const Stream &stream, int index, uint32_t renderId)
    {
        PyxaSDK::KyVideoStreamInfo info;
        info.callUri = stream.callUri;
        info.sourceId = stream.callUri;
        info.displayName = stream.callUri;
        info.videoState = 5;
        info.streamFlags = stream.flags;
        info.isContent = (stream.flags & 16) != 0;
        info.isActiveSpeaker = (stream.flags & 1) != 0;
        info.layoutX = float(stream.fractions.x());
        info.layoutY = float(stream.fractions.y());
        info.layoutWidth = float(stream.fractions.width());
        info.layoutHeight = float(stream.fractions.height());
        info.layoutIndex = index;
        info.renderId = renderId;
        return info;
    }

    QVector<PyxaSDK::KyVideoStreamInfo> grid(int count, int firstPoolIndex = 0, int contentAt = -1)
    {
        QVector<PyxaSDK::KyVideoStreamInfo> list;
        static const QByteArray names[] = {"a@pc", "b@pc", "c@pc", "d@pc", "e@pc", "f@pc"};
        for (int i = 0; i < count; ++i) {
            const QRectF place((i % 2) * 0.5, (i / 2) * 0.5, 0.5, 0.5);
            const int flags = i == contentAt ? 16 : 0;
            list.append(record({names[i].constData(), flags, place}, i, m_pool[firstPoolIndex + i]));
        }
        return list;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        QResource::registerResource(QCoreApplication::applicationDirPath() + "/KyMeetingkit.rcc");
        KyVideoCell::setFactory([](QWidget *parent, bool plainSurface) -> KyVideoCell * {
            return new RecordingCell(parent, plainSurface);
        });
        QCOMPARE(SimSdkFixture::startAdaptor(m_dir.filePath(QStringLiteral("logs"))), 0);
        PyxaSim::IPyxaSimControl *control = SimSdkFixture::control();
        QVERIFY(control);
        control->clearCallLog();
        KyRenderManager::instance();
        const QJsonObject pool = SimSdkFixture::lastArguments(control, QStringLiteral("setRenderResources"));
        for (const QJsonValue &id : pool.value(QStringLiteral("renderIds")).toArray())
            m_pool.append(uint32_t(id.toDouble()));
        QVERIFY(m_pool.size() >= 20);
    }

    void init()
    {
        m_container = std::make_unique<KyVideoContainerWidget>();
        m_container->resize(1600, 900);
        m_container->show();
    }

    void cleanup() { m_container.reset(); }

    void lockedModeLeavesByTheButton_data()
    {
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("fromPage");
        QTest::addColumn<bool>("content");
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("page");
        QTest::newRow("from 0 with content") << 0 << 1 << true << 3 << 1;
        QTest::newRow("from 0 without content") << 0 << 1 << false << 1 << 2;
        QTest::newRow("from 1") << 1 << 3 << false << 0 << 1;
        QTest::newRow("from 6 page 3") << 6 << 3 << true << 6 << 3;
    }

    void lockedModeLeavesByTheButton()
    {
        QFETCH(int, from);
        QFETCH(int, fromPage);
        QFETCH(bool, content);
        QFETCH(int, mode);
        QFETCH(int, page);
        m_container->setLayoutMode(from, false);
        m_container->meetingLayout()->setLayoutPageNum(fromPage);
        m_container->setLayoutMode(8, true);
        QCOMPARE(m_container->lastLayoutMode(), from);
        m_container->setVideoStreamList(grid(1, 0, content ? 0 : -1));
        QSignalSpy unlocked(m_container.get(), &KyVideoContainerWidget::sigUnlockedCell);
        QVERIFY(!m_container->autoLayoutMode());
        QCOMPARE(m_container->layoutMode(), mode);
        QCOMPARE(m_container->layoutPageNum(), page);
        QCOMPARE(unlocked.count(), 1);
        QCOMPARE(unlocked.first().first().toBool(), true);
    }

    void modesAndPages()
    {
        // Mode 12 stores the paged gallery: mode 1 with paging, the page left alone.
        m_container->setLayoutMode(1, false);
        m_container->meetingLayout()->setLayoutPageNum(3);
        m_container->setLayoutMode(12, false);
        QCOMPARE(m_container->layoutMode(), 1);
        QCOMPARE(m_container->layoutPageNum(), 3);
        QVERIFY(m_container->isPagingEnabled());
        // Mode 8 keeps the paging flag and the remembered mode.
        m_container->setLayoutMode(8, false);
        QVERIFY(!m_container->isPagingEnabled()); // reported false while locked
        m_container->setLayoutMode(8, false);
        QCOMPARE(m_container->lastLayoutMode(), 1);
        QCOMPARE(m_container->lastPageNum(), 3);
        m_container->leaveLockedMode(16, false);
        QCOMPARE(m_container->layoutMode(), 1);
        QCOMPARE(m_container->layoutPageNum(), 3);
        QVERIFY(m_container->isPagingEnabled());

        // Previous page: page 2 of mode 1 lands on mode 0 page 1, page 1 of mode 1 does nothing.
        m_container->meetingLayout()->setLayoutPageNum(2);
        QVERIFY(m_container->updatePrePage());
        QCOMPARE(m_container->layoutMode(), 0);
        QCOMPARE(m_container->layoutPageNum(), 1);
        m_container->setLayoutMode(1, true);
        QVERIFY(!m_container->updatePrePage());
        // A locked cell on page 1 never goes to page 0.
        m_container->setLayoutMode(8, true);
        QVERIFY(m_container->updatePrePage());
        QCOMPARE(m_container->layoutPageNum(), 1);

        // Next page from a content layout lands on page 2 of mode 1.
        m_container->setLayoutMode(4, false);
        QVERIFY(m_container->updateNextPage());
        QCOMPARE(m_container->layoutMode(), 1);
        QCOMPARE(m_container->layoutPageNum(), 2);

        // The button without content: 0 goes to page 2 of mode 1 with paging, anything else back to 0.
        m_container->setLayoutMode(0, false);
        QVERIFY(m_container->autoLayoutMode());
        QCOMPARE(m_container->layoutMode(), 1);
        QCOMPARE(m_container->layoutPageNum(), 2);
        QVERIFY(m_container->isPagingEnabled());
        QVERIFY(m_container->autoLayoutMode());
        QCOMPARE(m_container->layoutMode(), 0);
        QCOMPARE(m_container->layoutPageNum(), 1);
    }

    void streamsTakeCellsFromThePoolAndGiveThemBack()
    {
        KyRenderManager *pool = KyRenderManager::instance();
        QVector<PyxaSDK::KyVideoStreamInfo> list = grid(4, 0, 3);
        // A stream without a pooled cell is dropped.
        list.append(record({"ghost@pc", 0, QRectF(0, 0, 0.1, 0.1)}, 4, 0xfffffff0u));
        PyxaSDK::KyWatermarkInfo watermark;
        watermark.watermarkText = "Mark";
        m_container->setWatermarkInfo(watermark);
        m_container->setLayoutMode(0, false);
        QSignalSpy finished(m_container.get(), &KyVideoContainerWidget::sigVideoLayoutFinished);
        m_container->setVideoStreamList(list);
        QCOMPARE(finished.count(), 1);
        QCOMPARE(m_container->itemCount(), 4);
        QVector<VideoCell *> cells = m_container->recordVideoCells();
        for (int i = 0; i < 4; ++i) {
            QCOMPARE(cells[i], static_cast<VideoCell *>(pool->videoCell(m_pool[i])));
            QCOMPARE(cells[i]->parentWidget(), m_container.get());
            QVERIFY(cells[i]->isVisible());
        }
        QCOMPARE(cells[3]->watermark()->text(), QStringLiteral("Mark"));
        QCOMPARE(QString::fromUtf8(m_container->contentVideoInfo().callUri.data), QStringLiteral("d@pc"));

        // An empty list gives every cell back: no parent, hidden; the next list takes the same pool cells.
        m_container->setVideoStreamList({});
        QCOMPARE(m_container->itemCount(), 0);
        for (VideoCell *cell : cells) {
            QVERIFY(!cell->parent());
            QVERIFY(cell->isHidden());
            QVERIFY(cell->isRecycled());
        }
        m_container->setVideoStreamList(grid(2));
        QCOMPARE(m_container->recordVideoCells(), (QVector<VideoCell *>{cells[0], cells[1]}));
        QVERIFY(!cells[0]->isRecycled());

        // A smaller list gives the cells it no longer shows back hidden in place: the next page takes them again
        // with the native windows they have.
        m_container->setVideoStreamList(grid(4, 0, 3));
        const WId window = cells[3]->effectiveWinId();
        m_container->setVideoStreamList(grid(2));
        QVERIFY(cells[3]->isRecycled() && cells[3]->isHidden());
        QCOMPARE(cells[3]->parentWidget(), m_container.get());
        m_container->setVideoStreamList(grid(4, 0, 3));
        QVERIFY(!cells[3]->isRecycled() && cells[3]->isVisible());
        QCOMPARE(cells[3]->effectiveWinId(), window);
        m_container->setVideoStreamList(grid(2));

        // A container that goes returns its cells to the pool, those it holds in place too.
        m_container.reset();
        QVERIFY(!cells[0]->parent() && cells[0]->isRecycled());
        QVERIFY(!cells[3]->parent() && cells[3]->isRecycled());
    }

    void speakerFrameFollowsModeAndPage_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("page");
        QTest::addColumn<bool>("content");
        QTest::addColumn<bool>("framed");
        QTest::newRow("mode 1 page 1") << 1 << 1 << false << true;
        QTest::newRow("mode 0 page 1 without content") << 0 << 1 << false << false;
        QTest::newRow("mode 0 page 1 with content") << 0 << 1 << true << true;
        QTest::newRow("mode 2 with content") << 2 << 1 << true << true;
        QTest::newRow("mode 2 without content") << 2 << 1 << false << false;
        QTest::newRow("mode 3 with content") << 3 << 1 << true << false;
        QTest::newRow("mode 6 page 2") << 6 << 2 << false << true;
    }

    void speakerFrameFollowsModeAndPage()
    {
        QFETCH(int, mode);
        QFETCH(int, page);
        QFETCH(bool, content);
        QFETCH(bool, framed);
        m_container->setLayoutMode(mode, false);
        m_container->meetingLayout()->setLayoutPageNum(page);
        QVector<PyxaSDK::KyVideoStreamInfo> list = grid(content ? 2 : 1, 4, content ? 1 : -1);
        list[0].streamFlags |= 1;
        list[0].isActiveSpeaker = true;
        m_container->setVideoStreamList(list);
        VideoCell *speaker = m_container->meetingLayout()->speakerCell();
        QVERIFY(speaker);
        QCOMPARE(speaker->focusFrame()->isShown(), framed);
    }

    void framesReachTheCellsOfTheirSource()
    {
        QVector<PyxaSDK::KyVideoStreamInfo> list = grid(3, 12);
        list[2].sourceId = "LocalPreviewID";
        list[2].streamFlags = 8;
        m_container->setVideoStreamList(list);
        KyLocalVideoInfo local;
        local.stream = list[2];
        local.flipping = true;
        m_container->setLocalVideoInfo(local);
        QVector<RecordingCell *> cells;
        for (VideoCell *cell : m_container->recordVideoCells())
            cells.append(static_cast<RecordingCell *>(cell));
        QCOMPARE(cells.size(), 3);

        SDKVideoFrameWrapper frame;
        frame.mirror = true;
        m_container->onVideoFrameReady(QStringLiteral("b@pc"), frame);
        frame.mirror = false;
        // The local camera is mirrored by the local flipping setting, not by the frame's flag.
        m_container->onVideoFrameReady(QStringLiteral("LocalPreviewID"), frame);
        m_container->onVideoFrameReady(QStringLiteral("nobody"), frame);
        QCOMPARE(cells[0]->frames, 0);
        QCOMPARE(cells[1]->frames, 1);
        QVERIFY(cells[1]->lastMirrored);
        QCOMPARE(cells[2]->frames, 1);
        QVERIFY(cells[2]->lastMirrored);

        // Cells given back to the pool get no more frames.
        m_container->setVideoStreamList({});
        m_container->onVideoFrameReady(QStringLiteral("b@pc"), frame);
        QCOMPARE(cells[1]->frames, 1);
    }

    void localUpdatesChangeOnlyWhatChanged()
    {
        QVector<PyxaSDK::KyVideoStreamInfo> list = grid(2, 16);
        list[1].sourceId = "LocalPreviewID";
        list[1].streamFlags = 8;
        list[1].displayName = "Me";
        m_container->setVideoStreamList(list);
        KyLocalVideoInfo local;
        local.stream = list[1];
        m_container->setLocalVideoInfo(local);
        VideoCell *cell = m_container->meetingLayout()->localCell();
        QVERIFY(cell);

        // Audio-only mode: the record from the provider has no rectangle; the cell keeps the SDK's.
        KyLocalVideoInfo update = local;
        update.stream.displayName = "Me too";
        update.stream.layoutX = update.stream.layoutY = update.stream.layoutWidth = update.stream.layoutHeight = 0;
        update.stream.videoState = 7;
        update.audioOnly = true;
        m_container->updateLocalVideoInfo(update);
        QCOMPARE(cell->nameView()->name(), QStringLiteral("Me too"));
        const PyxaSDK::KyVideoStreamInfo shown = cell->videoStreamInfo();
        QCOMPARE(shown.videoState, 7);
        QCOMPARE(shown.layoutX, 0.5f);
        QCOMPARE(shown.layoutWidth, 0.5f);
        QVERIFY(m_container->localVideoInfo().audioOnly);
    }

    void recordingView()
    {
        m_container->setLayoutMode(1, false);
        m_container->setVideoStreamList(grid(2, 10));
        QVERIFY(!m_container->recordFullScreenVideoCell());
        const KyRectProportion second = m_container->getVideoCellRectProportion(QStringLiteral("b@pc"), false);
        QCOMPARE(second.left, 0.5f);
        QCOMPARE(second.width, 0.5f);
        m_container->setLayoutMode(8, false);
        QCOMPARE(m_container->recordFullScreenVideoCell(), m_container->recordVideoCells().first());
    }
};

KY_TEST_MAIN(TestKyVideoContainerWidget)
#include "tst_kyvideocontainerwidget.moc"
