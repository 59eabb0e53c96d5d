// The face overlay of a video cell as real widgets (offscreen): positions mapped onto the cell, items kept by face
// id across results, the records that only change the overlay's state, the three-second clean-up, the label panels'
// size classes and the electronic nameplate.

#include "facescanitem.h"
#include "faceview.h"
#include "kytest.h"
#include "nameplateitem.h"
#include "titleview.h"

#include <QLabel>

using namespace PyxaSDK;

namespace {
constexpr int kScanMode = 1;
constexpr int kNameplateMode = 0;

struct Box
{
    int faceId;
    uint16_t left, top, right, bottom;
};

KyFace result(int type, std::initializer_list<Box> boxes)
{
    KyFace face;
    face.type = type;
    std::vector<KyFaceDetailInfo> details;
    for (const Box &b : boxes) {
        KyFaceDetailInfo d;
        d.id = b.faceId;
        d.position = {b.faceId, b.left, b.top, b.right, b.bottom};
        details.push_back(d);
    }
    face.details = KyArray<KyFaceDetailInfo>(details.data(), int32_t(details.size()));
    return face;
}

KyFace faces(std::initializer_list<int> ids)
{
    KyFace face = result(0, {});
    std::vector<KyFaceDetailInfo> details;
    for (int id : ids) {
        KyFaceDetailInfo d;
        d.id = id;
        // One column per id, a tenth of the width each.
        d.position = {id, uint16_t(id * 1000), 2000, uint16_t(id * 1000 + 800), 6000};
        details.push_back(d);
    }
    face.details = KyArray<KyFaceDetailInfo>(details.data(), int32_t(details.size()));
    return face;
}

void flushDeletes()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

template <typename T> QList<T *> itemsOf(const FaceView &view)
{
    flushDeletes();
    return view.findChildren<T *>();
}

FaceItem *itemWithId(const FaceView &view, int id)
{
    for (FaceItem *item : view.findChildren<FaceItem *>())
        if (item->faceId() == id)
            return item;
    return nullptr;
}

// Sends records in `mode` at `level` until the overlay takes them: a new mode, then a new type, then a new level each
// only change its state.
void accept(FaceView &view, int type, int level, int mode)
{
    for (int i = 0; i < 3; ++i)
        view.updateFaces(result(type, {}), level, mode);
}
} // namespace

class TestFaceView : public QObject
{
    Q_OBJECT

private slots:
    void mapsPositionsOntoTheOverlay_data()
    {
        QTest::addColumn<QSize>("overlay");
        QTest::addColumn<QSize>("video");
        QTest::addColumn<QRect>("position"); // left, top, right, bottom in 1/10000
        QTest::addColumn<QRect>("expected");
        const QRect face(QPoint(5000, 5000), QPoint(6000, 7000));
        QTest::newRow("wide video, bars above and below")
            << QSize(800, 600) << QSize(1920, 1080) << face << QRect(400, 300, 80, 90);
        QTest::newRow("no video size: the whole overlay")
            << QSize(800, 600) << QSize(0, 0) << face << QRect(400, 300, 80, 120);
        QTest::newRow("tall video, bars left and right")
            << QSize(800, 600) << QSize(720, 1280) << QRect(QPoint(0, 0), QPoint(10000, 10000))
            << QRect(231, 0, 337, 600);
        QTest::newRow("small video scaled up") << QSize(800, 600) << QSize(320, 180)
                                               << QRect(QPoint(0, 0), QPoint(10000, 10000)) << QRect(0, 75, 800, 450);
    }
    void mapsPositionsOntoTheOverlay()
    {
        QFETCH(QSize, overlay);
        QFETCH(QSize, video);
        QFETCH(QRect, position);
        QFETCH(QRect, expected);
        FaceView view;
        view.resize(overlay);
        FaceScanItem item(&view);
        item.setVideoWidth(video.width());
        item.setVideoHeight(video.height());
        const KyFacePosition p{1, uint16_t(position.left()), uint16_t(position.top()), uint16_t(position.right()),
                               uint16_t(position.bottom())};
        QCOMPARE(item.mapToView(p), expected);
    }

    // Known faces keep their items (moved), a new face gets an item, the rest go after the event loop.
    void itemsFollowFacesById()
    {
        FaceView view;
        view.resize(1000, 500);
        accept(view, 0, 0, kScanMode);
        view.updateFaces(faces({1, 2, 3, 5}), 0, kScanMode);
        QCOMPARE(itemsOf<FaceScanItem>(view).size(), 4);
        FaceItem *one = itemWithId(view, 1);
        FaceItem *two = itemWithId(view, 2);
        QVERIFY(one && two);
        QVERIFY(one->isVisible());
        QCOMPARE(one->geometry(), QRect(100, 100, 80, 200));

        KyFace moved = faces({1, 2, 4});
        moved.details[0].position.top = 4000; // face 1 moved down
        view.updateFaces(moved, 0, kScanMode);
        QCOMPARE(view.findChildren<FaceScanItem *>().size(), 5); // deletion is deferred
        const QList<FaceScanItem *> left = itemsOf<FaceScanItem>(view);
        QCOMPARE(left.size(), 3);
        QCOMPARE(itemWithId(view, 1), one);
        QCOMPARE(itemWithId(view, 2), two);
        QCOMPARE(one->geometry(), QRect(100, 200, 80, 100));
        QVERIFY(itemWithId(view, 4));
        QVERIFY(!itemWithId(view, 3));
    }

    // A change of mode only clears the face-following items; the next record draws in the new mode.
    void modeChangeClearsFirst()
    {
        FaceView view;
        view.resize(1000, 500);
        accept(view, 0, 0, kScanMode);
        view.updateFaces(faces({1, 2}), 0, kScanMode);
        QCOMPARE(itemsOf<FaceScanItem>(view).size(), 2);
        view.updateFaces(faces({1, 2}), 0, kNameplateMode);
        QCOMPARE(itemsOf<FaceItem>(view).size(), 0);
        view.updateFaces(faces({1, 2}), 0, kNameplateMode);
        const QList<NameplateItem *> plates = itemsOf<NameplateItem>(view);
        QCOMPARE(plates.size(), 2);
        // Face-following nameplates wait for their texts, under the face.
        QVERIFY(plates.first()->isHidden());
        QCOMPARE(itemsOf<FaceScanItem>(view).size(), 0);
    }

    // Records alternating between detection and nameplate results each change the type, so none is drawn.
    void alternatingTypesDrawNothing()
    {
        FaceView view;
        view.resize(1000, 500);
        accept(view, 0, 0, kScanMode);
        for (int i = 0; i < 6; ++i) {
            KyFace face = faces({1});
            face.type = i % 2 == 0 ? 2 : 0;
            view.updateFaces(face, 0, kScanMode);
        }
        QCOMPARE(itemsOf<FaceItem>(view).size(), 0);
    }

    // Three seconds without a record remove everything; the next record draws again.
    void quietOverlayIsCleared()
    {
        FaceView view;
        view.resize(1000, 500);
        accept(view, 0, 0, kScanMode);
        view.updateFaces(faces({1, 2}), 0, kScanMode);
        QCOMPARE(itemsOf<FaceScanItem>(view).size(), 2);
        QTRY_COMPARE_WITH_TIMEOUT(itemsOf<FaceItem>(view).size(), 0, FaceView::kRefreshMs * 3);
        view.updateFaces(faces({1}), 0, kScanMode);
        QCOMPARE(itemsOf<FaceScanItem>(view).size(), 1);
    }

    // The label panel's size class follows the face's width; it sits centred 10 pixels above the face.
    void labelPanelsBySize_data()
    {
        QTest::addColumn<int>("faceWidth");
        QTest::addColumn<QSize>("panel");
        QTest::newRow("small") << 100 << QSize(182, 90);
        QTest::newRow("medium") << 200 << QSize(248, 120);
        QTest::newRow("large") << 301 << QSize(334, 156);
    }
    void labelPanelsBySize()
    {
        QFETCH(int, faceWidth);
        QFETCH(QSize, panel);
        FaceView view;
        view.resize(1000, 1000);
        accept(view, 0, 0, kScanMode);
        // A face `faceWidth` pixels wide at (300, 400), 200 high.
        const KyFace face = result(0, {{7, 3000, 4000, uint16_t((300 + faceWidth) * 10), 6000}});
        view.updateFaces(face, 0, kScanMode);
        FaceInfo info;
        info.id = 7;
        info.name = QStringLiteral("Ada Lovelace");
        info.organisation = QStringLiteral("Analytical Engine Works");
        view.updateFaceInfoList({info});
        auto *item = qobject_cast<FaceScanItem *>(itemWithId(view, 7));
        QVERIFY(item && item->titleView());
        view.updateFaces(face, 0, kScanMode); // places the new panel
        TitleView *title = item->titleView();
        QVERIFY(title->isVisible());
        QCOMPARE(title->size(), panel);
        QCOMPARE(title->pos(), QPoint(300 + (faceWidth - panel.width()) / 2, 400 - panel.height() - 10));
        QVERIFY(!title->nameLabel()->text().isEmpty());
        QVERIFY(title->nameLabel()->fontMetrics().horizontalAdvance(title->nameLabel()->text()) <= panel.width() - 50);

        // An entry without a name hides the panel.
        info.name.clear();
        view.updateFaceInfoList({info});
        QVERIFY(title->isHidden());
    }

    // A nameplate result at level 1 is drawn with the level-2 sizes and the third pictures, at a fifth of the width
    // and with its bottom at 88 % of the height.
    void electronicNameplate()
    {
        FaceView view;
        view.resize(1000, 500);
        accept(view, 2, 1, kScanMode);
        view.updateFaces(result(2, {{1, 4000, 3000, 6000, 7000}}), 1, kScanMode);
        auto *plate = view.findChild<NameplateItem *>(QStringLiteral("nameplate"));
        QVERIFY(plate);
        QVERIFY(plate->isElectronic());
        QCOMPARE(plate->size(), QSize(196, 76));
        QVERIFY(plate->findChild<QWidget *>(QStringLiteral("nameFrame"))->styleSheet().contains("nameplate_t_3.png"));
        QVERIFY(
            plate->findChild<QWidget *>(QStringLiteral("enterpriseFrame"))->styleSheet().contains("nameplate_b_3.png"));
        FaceInfo info;
        info.id = 1;
        info.name = QStringLiteral("Demo User");
        view.updateFaceInfoList({info});
        QVERIFY(plate->isVisible());
        QCOMPARE(plate->pos(), QPoint(200, 440 - 76));
        QVERIFY(plate->findChild<QWidget *>(QStringLiteral("enterpriseFrame"))->isHidden());

        // Clearing without "all" keeps the electronic nameplate.
        view.cleanUI(false);
        QCOMPARE(itemsOf<NameplateItem>(view).size(), 1);
        view.cleanUI(true);
        QCOMPARE(itemsOf<NameplateItem>(view).size(), 0);
    }
};

KY_TEST_MAIN(TestFaceView)
#include "tst_faceview.moc"
