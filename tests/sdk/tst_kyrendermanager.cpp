// The render pool with the meeting kit's cells, against the simulated SDK: which render ids reach the SDK, how the
// remote pool follows the reported cell count, and that cells replaced by a rebuild outlive their use. The manager
// is one per process; the pool-size rows build on each other.

#include "kyrendermanager.h"
#include "kytest.h"
#include "pyxasdkadaptor.h"
#include "pyxasimcontrol.h"
#include "simsdkfixture.h"
#include "videocell.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <QPointer>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <memory>

using namespace PyxaSDK;

namespace {
constexpr int kWaitMs = 10000;

QVector<uint32_t> ids(const QJsonValue &list)
{
    QVector<uint32_t> result;
    for (const QJsonValue &id : list.toArray())
        result << uint32_t(id.toDouble());
    return result;
}

void flushDeferredDeletes()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
} // namespace

class TestKyRenderManager : public QObject
{
    Q_OBJECT

    PyxaSdkAdaptor *m_adaptor = nullptr;
    PyxaSim::IPyxaSimControl *m_control = nullptr;
    KyRenderManager *m_manager = nullptr;
    QTemporaryDir m_dir;
    QVector<uint32_t> m_localIds; // as handed to the SDK at creation
    uint32_t m_contentId = 0;
    QVector<uint32_t> m_remoteIds; // the last pool handed to the SDK

    // Reports a device configuration from the SDK's thread and waits until the adaptor has passed it on.
    void reportCellCount(int count)
    {
        QSignalSpy configs(m_adaptor, &PyxaSdkAdaptor::sigDeviceConfig);
        QVERIFY(m_control->post([count](IPyxaSDKCallbacks &cb) {
            KyDeviceConfigResult result;
            result.count = count;
            cb.onDeviceConfigResult(result);
        }));
        QVERIFY(configs.wait(kWaitMs));
    }

    VideoCell *remote(int index) { return static_cast<VideoCell *>(m_manager->videoCell(m_remoteIds.value(index))); }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        VideoCell::registerFactory();
        m_adaptor = PyxaSdkAdaptor::getInstance();
        QCOMPARE(SimSdkFixture::startAdaptor(m_dir.filePath(QStringLiteral("logs"))), 0);
        m_control = SimSdkFixture::control();
        QVERIFY(m_control);
    }

    void creationHandsTheSdkEveryTarget()
    {
        QVERIFY(!QFile::exists(QStringLiteral(":/packs/KyMeetingkit/pack.txt")));
        m_control->clearCallLog();
        m_manager = KyRenderManager::instance();
        QVERIFY(QFile::exists(QStringLiteral(":/packs/KyMeetingkit/pack.txt")));

        const QList<QJsonObject> configs = SimSdkFixture::arguments(m_control, "setVideoRenderConfig");
        QCOMPARE(configs.size(), 1);
        QCOMPARE(configs.first().value(QStringLiteral("flag")).toBool(), false);
        m_localIds = ids(configs.first().value(QStringLiteral("localRenderIds")));
        m_contentId = uint32_t(configs.first().value(QStringLiteral("contentRenderId")).toDouble());
        QCOMPARE(m_localIds.size(), 5);
        QVERIFY(m_contentId != 0 && !m_localIds.contains(m_contentId) && !m_localIds.contains(0));

        // The adaptor starts with a configuration of 16 cells: a pool of 20.
        const QList<QJsonObject> pools = SimSdkFixture::arguments(m_control, "setRenderResources");
        QCOMPARE(pools.size(), 1);
        m_remoteIds = ids(pools.first().value(QStringLiteral("renderIds")));
        QCOMPARE(m_remoteIds.size(), 20);
        QCOMPARE(m_manager->remoteRenderCount(), 20);
        QVERIFY(!m_remoteIds.contains(0));

        // The factory's flag: false for the first two local cells, the content cell and the pool.
        const QList<bool> localFlags = {false, false, true, true, true};
        for (int i = 0; i < 5; ++i)
            QCOMPARE(static_cast<VideoCell *>(m_manager->videoCell(m_localIds[i]))->isPlainSurface(), localFlags[i]);
        QVERIFY(!static_cast<VideoCell *>(m_manager->localContentCell())->isPlainSurface());
        QVERIFY(!remote(0)->isPlainSurface());
    }

    void localTargetsByOrigin_data()
    {
        QTest::addColumn<int>("origin");
        QTest::addColumn<int>("localIndex"); // -1: the content cell
        QTest::newRow("4: first") << 4 << 0;
        QTest::newRow("7: first") << 7 << 0;
        QTest::newRow("0: first") << 0 << 0;
        QTest::newRow("1: second") << 1 << 1;
        QTest::newRow("3: third") << 3 << 2;
        QTest::newRow("2: fourth") << 2 << 3;
        QTest::newRow("5: fifth") << 5 << 4;
        QTest::newRow("6: content") << 6 << -1;
    }

    void localTargetsByOrigin()
    {
        QFETCH(int, origin);
        QFETCH(int, localIndex);
        const uint32_t expected = localIndex < 0 ? m_contentId : m_localIds[localIndex];
        QCOMPARE(m_manager->localRenderId(origin), expected);
        auto *cell = static_cast<VideoCell *>(m_manager->getKyVideoCell(0, origin));
        QVERIFY(cell);
        QCOMPARE(cell->renderId(), expected);
        QVERIFY(!cell->isRecycled());
    }

    void lookupsByRenderId()
    {
        QVERIFY(!m_manager->videoCell(0xfffffff0u));
        QVERIFY(!m_manager->getKyVideoCell(0xfffffff0u, 0));
        // A recycled remote cell handed out by either lookup is taken from the pool.
        VideoCell *cell = remote(3);
        QVERIFY(cell);
        cell->setRecycle(true);
        QVERIFY(cell->isRecycled());
        QCOMPARE(m_manager->getKyVideoCell(m_remoteIds[3], 0), cell);
        QVERIFY(!cell->isRecycled());
        cell->setRecycle(true);
        QCOMPARE(m_manager->videoCell(m_remoteIds[3]), cell);
        QVERIFY(!cell->isRecycled());
        QCOMPARE(m_manager->videoCell(m_contentId), m_manager->localContentCell());
    }

    void poolFollowsTheReportedCount_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("poolSize");
        QTest::addColumn<bool>("rebuilt");
        QTest::newRow("16 again") << 16 << 20 << false;
        QTest::newRow("21") << 21 << 25 << true;
        QTest::newRow("21 again") << 21 << 25 << false;
        QTest::newRow("20") << 20 << 20 << true;
        QTest::newRow("0") << 0 << 20 << false;
        QTest::newRow("100") << 100 << 104 << true;
    }

    void poolFollowsTheReportedCount()
    {
        QFETCH(int, count);
        QFETCH(int, poolSize);
        QFETCH(bool, rebuilt);
        m_control->clearCallLog();
        reportCellCount(count);

        const QList<QJsonObject> pools = SimSdkFixture::arguments(m_control, "setRenderResources");
        QCOMPARE(pools.size(), rebuilt ? 1 : 0);
        QCOMPARE(m_manager->remoteRenderCount(), poolSize);
        if (rebuilt) {
            const QVector<uint32_t> previous =
                std::exchange(m_remoteIds, ids(pools.first().value(QStringLiteral("renderIds"))));
            QCOMPARE(m_remoteIds.size(), poolSize);
            QVERIFY(remote(poolSize - 1));
            // The old cells are out of the pool at once.
            QVERIFY(!m_manager->videoCell(previous.first()));
        }
        flushDeferredDeletes();
    }

    // Replaced cells go with a deferred deletion, and only once nothing shows or holds them.
    void replacedCellsOutliveTheirUse()
    {
        QPointer<VideoCell> idle = remote(0);
        QPointer<VideoCell> shownAlone = remote(1);
        QPointer<VideoCell> inLayout = remote(2);
        QPointer<VideoCell> hiddenInLayout = remote(3);
        auto layout = std::make_unique<QWidget>();
        auto closedLayout = std::make_unique<QWidget>();
        shownAlone->show();
        inLayout->setParent(layout.get());
        layout->show();
        hiddenInLayout->setParent(closedLayout.get());
        QVERIFY(shownAlone->isVisible() && inLayout->isVisible());

        m_manager->setRemoteRenderCount(m_manager->remoteRenderCount()); // the same size: nothing happens
        m_manager->setRemoteRenderCount(21);
        QCOMPARE(m_manager->remoteRenderCount(), 25);
        // Nothing is deleted before the event loop runs.
        QVERIFY(idle && shownAlone && inLayout && hiddenInLayout);

        flushDeferredDeletes();
        QVERIFY(!idle);
        QVERIFY(shownAlone && inLayout && hiddenInLayout);

        shownAlone->close();
        QVERIFY(shownAlone); // closing hides; the deletion is deferred
        flushDeferredDeletes();
        QVERIFY(!shownAlone);

        // A layout hiding the cell still holds it; it goes when the layout lets go of it.
        inLayout->hide();
        flushDeferredDeletes();
        QVERIFY(inLayout);
        inLayout->setParent(nullptr);
        flushDeferredDeletes();
        QVERIFY(!inLayout);

        // A layout deleting its cells takes them along; the pool does not touch them again.
        closedLayout.reset();
        QVERIFY(!hiddenInLayout);
        m_manager->setRemoteRenderCount(16);
        flushDeferredDeletes();
        QCOMPARE(m_manager->remoteRenderCount(), 20);
    }

    void resetResendsTheCurrentIds()
    {
        m_remoteIds =
            ids(SimSdkFixture::arguments(m_control, "setRenderResources").last().value(QStringLiteral("renderIds")));
        m_control->clearCallLog();
        m_manager->resetVideoRenderResources();

        const QList<QJsonObject> configs = SimSdkFixture::arguments(m_control, "setVideoRenderConfig");
        QCOMPARE(configs.size(), 1);
        QCOMPARE(ids(configs.first().value(QStringLiteral("localRenderIds"))), m_localIds);
        QCOMPARE(uint32_t(configs.first().value(QStringLiteral("contentRenderId")).toDouble()), m_contentId);
        const QList<QJsonObject> pools = SimSdkFixture::arguments(m_control, "setRenderResources");
        QCOMPARE(pools.size(), 1);
        QCOMPARE(ids(pools.first().value(QStringLiteral("renderIds"))), m_remoteIds);
    }
};

KY_TEST_MAIN(TestKyRenderManager)
#include "tst_kyrendermanager.moc"
