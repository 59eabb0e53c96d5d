// What the meeting window uses of the network subsystem, against the simulated SDK: usage events in its call log,
// the online state from its network callback, the statistics window's refresh and close, the debug panel.

#include "kydebugwidget.h"
#include "kynetworkdetector.h"
#include "kystatisticsmanager.h"
#include "kytest.h"
#include "networkdatashow.h"
#include "pyxasdkadaptor.h"
#include "simsdkfixture.h"

#include <QCheckBox>
#include <QJsonObject>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTextEdit>

// Lets a meta-object pointer travel in a QVariant, which the "meta" column of metaObjects_data()
// needs.
Q_DECLARE_METATYPE(const QMetaObject *)

class TestNetworkStandIns : public QObject
{
    Q_OBJECT

private:
    // Holds the logs the SDK writes. As a member it outlives cleanupTestCase(), so the directory
    // is removed only after the adaptor has been shut down.
    QTemporaryDir m_dir;
    // Set once in initTestCase(). If a check there fails, QTest runs none of the test functions,
    // so they use the pointer without testing it.
    PyxaSim::IPyxaSimControl *m_control = nullptr;

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        // Created before the SDK answers anything, as start-up does: offline, as the adaptor is.
        QVERIFY(!KyNetworkDetector::getInstance()->isOnline());
        QCOMPARE(SimSdkFixture::startAdaptor(m_dir.filePath(QStringLiteral("logs"))), 0);
        m_control = SimSdkFixture::control();
        QVERIFY(m_control);
    }

    void cleanupTestCase() { PyxaSdkAdaptor::getInstance()->shutdown(); }

    void metaObjects_data()
    {
        // The signatures are looked up as text at run time, so they must be in Qt's normalized
        // form: parameter types only, with no names or extra spaces.
        QTest::addColumn<const QMetaObject *>("meta");
        QTest::addColumn<QStringList>("signalList");
        QTest::addColumn<QStringList>("slotList");
        QTest::newRow("KyNetworkDetector") << &KyNetworkDetector::staticMetaObject
                                           << QStringList{"sigNetworkStateChanged(bool)"} << QStringList{"stop()"};
        QTest::newRow("NetWorkDataShow") << &NetWorkDataShow::staticMetaObject << QStringList{"closeNetWorkDataShow()"}
                                         << QStringList{"onTimeout()"};
        QTest::newRow("KyStatisticsManager")
            << &KyStatisticsManager::staticMetaObject << QStringList() << QStringList();
        QTest::newRow("KyDebugWidget") << &KyDebugWidget::staticMetaObject << QStringList() << QStringList();
    }

    void metaObjects()
    {
        // indexOfSignal() and indexOfSlot() return -1 for a signature the class does not have, and
        // they also search base classes. A row with empty lists runs neither loop.
        QFETCH(const QMetaObject *, meta);
        QFETCH(QStringList, signalList);
        QFETCH(QStringList, slotList);
        for (const QString &signal : signalList)
            QVERIFY2(meta->indexOfSignal(qPrintable(signal)) >= 0, qPrintable(signal));
        for (const QString &slot : slotList)
            QVERIFY2(meta->indexOfSlot(qPrintable(slot)) >= 0, qPrintable(slot));
    }

    void reportsLeaveThroughTheSdk_data()
    {
        // An invalid QVariant in "data" selects report(), a valid one reportJson(). The category
        // number goes in and its text is expected back, as in 2 giving "oper-confOperation".
        QTest::addColumn<int>("category");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QVariant>("data");
        QTest::addColumn<QString>("categoryName");
        QTest::newRow("layout") << 2 << "layout" << QVariant() << "oper-confOperation";
        QTest::newRow("subtitle") << 4 << "subtitle" << QVariant() << "sta-msgCallback";
        // A category without a text is still reported, with an empty category name, rather than
        // dropped.
        QTest::newRow("unknown category") << 7 << "x" << QVariant() << "";
        QTest::newRow("json") << 1 << "mmsCapabilities" << QVariant(QVariantMap{{"languageSelection", true}})
                              << "oper-setting";
    }

    void reportsLeaveThroughTheSdk()
    {
        QFETCH(int, category);
        QFETCH(QString, name);
        QFETCH(QVariant, data);
        QFETCH(QString, categoryName);
        KyStatisticsManager *statistics = KyStatisticsManager::getInstance();
        if (data.isValid())
            statistics->reportJson(category, name, data);
        else
            statistics->report(category, name);
        // Read without waiting, so the event has to be in the call log by the time report() or
        // reportJson() returns.
        const QJsonObject args = SimSdkFixture::lastArguments(m_control, QStringLiteral("eventReport"));
        QCOMPARE(args.value(QStringLiteral("category")).toString(), categoryName);
        // For the unknown category this is the telling check: a missing key also reads as an empty
        // string, while the name "x" can only come from the reported event.
        QCOMPARE(args.value(QStringLiteral("name")).toString(), name);
        if (data.isValid())
            QCOMPARE(args.value(QStringLiteral("detail")).toObject().value(QStringLiteral("languageSelection")),
                     QJsonValue(true));
    }

    void joinType()
    {
        KyStatisticsManager *statistics = KyStatisticsManager::getInstance();
        // The order matters. 5 is set while "passiveJoin" is in force, so finding that text again
        // shows that a number out of range leaves the value alone. 0 then shows that the value can
        // still change.
        statistics->setJoinType(1);
        QCOMPARE(statistics->joinType(), QStringLiteral("passiveJoin"));
        statistics->setJoinType(5);
        QCOMPARE(statistics->joinType(), QStringLiteral("passiveJoin"));
        statistics->setJoinType(0);
        QCOMPARE(statistics->joinType(), QStringLiteral("initiativeJoin"));
    }

    void onlineFollowsTheConnection()
    {
        KyNetworkDetector *detector = KyNetworkDetector::getInstance();
        // Attached before the first report, so that no change is missed.
        QSignalSpy changes(detector, &KyNetworkDetector::sigNetworkStateChanged);
        // Queues a call on the SDK's callback interface and tells whether it was accepted. The
        // effect shows up later, hence the polling after each report.
        const auto report = [this](bool connected) {
            return m_control->post(
                [connected](PyxaSDK::IPyxaSDKCallbacks &cb) { cb.onNetworkStateChanged(connected, "127.0.0.1"); });
        };
        QVERIFY(report(true));
        QTRY_VERIFY_WITH_TIMEOUT(detector->isOnline(), 10000);
        // The adaptor drops the first disconnect it hears of, so two are sent.
        QVERIFY(report(false));
        QVERIFY(report(false));
        QTRY_VERIFY_WITH_TIMEOUT(!detector->isOnline(), 10000);
        // Three reports were sent but the state turned only twice, offline to online and back. The
        // count relies on the detector being offline when the test begins.
        QCOMPARE(changes.count(), 2);
        QCOMPARE(changes.at(0).at(0).toBool(), true);
        QCOMPARE(changes.at(1).at(0).toBool(), false);
    }

    // Outside a call the record is empty: the network rows with zeros, no content section, an empty encryption
    // name and the participants header alone. Closing emits the signal and stops the refresh; hiding stops it too.
    void statisticsWindowRefreshesWhileShown()
    {
        // Has no parent and is deleted at the end of the test. The checks made after the close
        // button was clicked rely on closing not deleting the window.
        auto *window = new NetWorkDataShow;
        QSignalSpy closed(window, &NetWorkDataShow::closeNetWorkDataShow);
        QVERIFY(!window->isRefreshing());
        window->show();
        QVERIFY(window->isRefreshing());
        // Showing the window only starts the refresh. The table is filled by a later tick, which
        // needs the event loop that the next line runs.
        QCOMPARE(window->table()->rowCount(), 0);
        QTRY_VERIFY_WITH_TIMEOUT(window->table()->rowCount() > 0, 10000);
        // The trailing spaces in the third and fourth texts belong to the cells, since the
        // comparison is exact.
        const QStringList firstColumn{"网络探测", "通道名称", "发送 ",  "接收 ",
                                      "媒体加密", "加密算法", "与会者", "名称"};
        QCOMPARE(window->table()->rowCount(), firstColumn.size());
        for (int row = 0; row < firstColumn.size(); ++row)
            QCOMPARE(window->cellText(row, 0), firstColumn.at(row));
        // The first row is a section heading, one cell across the full width.
        QCOMPARE(window->table()->columnSpan(0, 0), NetWorkDataShow::kColumns);
        // The label takes columns 0 to 2, so the algorithm's name sits in column 3, which is the
        // cell read next.
        QCOMPARE(window->table()->columnSpan(5, 0), 3);
        QCOMPARE(window->cellText(5, 3), QString());
        for (int column = 1; column < NetWorkDataShow::kColumns; ++column)
            QCOMPARE(window->cellText(2, column), QStringLiteral("0"));
        // Shows that the rows came from reading the SDK's statistics.
        QVERIFY(SimSdkFixture::count(m_control, QStringLiteral("getStatistics")) > 0);

        window->hide();
        QVERIFY(!window->isRefreshing());
        // Showing the window again has to restart the refresh, otherwise the check after the click
        // could not tell that closing stops it.
        window->show();
        QVERIFY(window->isRefreshing());
        QTest::mouseClick(window->findChild<QPushButton *>(QStringLiteral("bt_close")), Qt::LeftButton);
        // Exactly one, so the earlier hide() did not emit the signal.
        QCOMPARE(closed.count(), 1);
        QVERIFY(!window->isRefreshing());
        delete window;
    }

    // Ticked boxes (by dump type) give the mask of their SDK flags and a map of exactly those types; a panel built
    // afterwards starts from what was applied, not from what another panel merely ticked.
    void debugPanelAppliesDumpChoices_data()
    {
        QTest::addColumn<QList<int>>("types");
        // The numbers serve as bit positions in the mask: 6 and 10 give 64 + 1024 = 1088. The row
        // with every box gives 13932, the empty one 0.
        QTest::newRow("RTPOutputCVTX and DecInputPVRX") << QList<int>{6, 10};
        QTest::newRow("none") << QList<int>{};
        QTest::newRow("all") << QList<int>{10, 3, 9, 2, 12, 5, 13, 6};
    }

    void debugPanelAppliesDumpChoices()
    {
        QFETCH(QList<int>, types);
        // Dump type to the object name of its check box.
        const QHash<int, QString> boxes{{10, "cb_decInputPVRX"},  {3, "cb_decInputCVRX"},  {9, "cb_encOutputPVTX"},
                                        {2, "cb_encOutputCVTX"},  {12, "cb_rtpInputPVRX"}, {5, "cb_rtpInputCVRX"},
                                        {13, "cb_rtpOutputPVTX"}, {6, "cb_rtpOutputCVTX"}};
        PyxaSdkAdaptor *adaptor = PyxaSdkAdaptor::getInstance();
        // Applied before the panel is built, because the panel takes its initial ticks from the
        // adaptor.
        adaptor->setDumpStateMap({{static_cast<PyxaSDK::KyDumpType>(2), true}});
        KyDebugWidget panel;
        QVERIFY(panel.findChild<QCheckBox *>(QStringLiteral("cb_encOutputCVTX"))->isChecked());
        uint32_t expectedMask = 0;
        QMap<PyxaSDK::KyDumpType, bool> expectedMap;
        for (auto it = boxes.cbegin(); it != boxes.cend(); ++it) {
            auto *box = panel.findChild<QCheckBox *>(it.value());
            QVERIFY2(box, qPrintable(it.value()));
            // Every box is set either way, so the tick seeded for type 2 survives only in rows
            // that list it.
            box->setChecked(types.contains(it.key()));
        }
        for (int type : types) {
            expectedMask |= 1u << type;
            expectedMap.insert(static_cast<PyxaSDK::KyDumpType>(type), true);
        }
        // The call log still holds the calls of earlier rows, so only the increase by one is
        // meaningful.
        const int before = SimSdkFixture::count(m_control, QStringLiteral("setMediaDumpMask"));
        QTest::mouseClick(panel.findChild<QPushButton *>(QStringLiteral("bt_updateDump")), Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(SimSdkFixture::count(m_control, QStringLiteral("setMediaDumpMask")), before + 1,
                                  10000);
        QCOMPARE(SimSdkFixture::lastArguments(m_control, QStringLiteral("setMediaDumpMask"))
                     .value(QStringLiteral("mask"))
                     .toVariant()
                     .toUInt(),
                 expectedMask);
        // Boxes left unticked must be absent, not present with false: a map that kept the seeded
        // type 2 would fail for the first row.
        QCOMPARE(adaptor->getDumpStateMap(), expectedMap);

        // Ticked but not applied: the next panel does not see it.
        panel.findChild<QCheckBox *>(QStringLiteral("cb_rtpInputPVRX"))->setChecked(!types.contains(12));
        KyDebugWidget second;
        for (auto it = boxes.cbegin(); it != boxes.cend(); ++it)
            QCOMPARE(second.findChild<QCheckBox *>(it.value())->isChecked(), types.contains(it.key()));
    }

    void debugPanelShowsStatisticsOnRefreshOnly()
    {
        KyDebugWidget panel;
        QCOMPARE(panel.windowTitle(), QStringLiteral("Statistics"));
        auto *tabs = panel.findChild<QTabWidget *>(QStringLiteral("tabWidget"));
        QCOMPARE(tabs->count(), 11);
        QCOMPARE(tabs->tabText(tabs->currentIndex()), QStringLiteral("ARX"));
        // Taken after the panel was built, so reads made by its constructor do not count.
        const int reads = SimSdkFixture::count(m_control, QStringLiteral("getDetailStatistics"));
        QCoreApplication::processEvents(); // no timer of its own: nothing is read again until Refresh
        QCOMPARE(SimSdkFixture::count(m_control, QStringLiteral("getDetailStatistics")), reads);
        QTest::mouseClick(panel.findChild<QPushButton *>(QStringLiteral("Refresh")), Qt::LeftButton);
        // Compared straight after the click, so the button has to read before its handler returns.
        QCOMPARE(SimSdkFixture::count(m_control, QStringLiteral("getDetailStatistics")), reads + 1);
        // Fetched after the count was compared, so that the test's own read is not mistaken for
        // the panel's.
        const PyxaSDK::KyDetailStatistics detail = PyxaSdkAdaptor::getInstance()->getDetailStatistics();
        QCOMPARE(panel.findChild<QTextEdit *>(QStringLiteral("vrx_text"))->toPlainText(),
                 QString::fromLatin1(detail.vrx.c_str()));
        QCOMPARE(panel.findChild<QTextEdit *>(QStringLiteral("roster_text"))->toPlainText(),
                 QString::fromUtf8(detail.roster.c_str()));

        const int saves = SimSdkFixture::count(m_control, QStringLiteral("saveAudioDump"));
        QTest::mouseClick(panel.findChild<QPushButton *>(QStringLiteral("bt_saveDump")), Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(SimSdkFixture::count(m_control, QStringLiteral("saveAudioDump")), saves + 1, 10000);
    }
};

// The moc output is included below because the Q_OBJECT class is defined in this .cpp file.
// Without it the meta-object through which QTest finds the test functions would be undefined.
KY_TEST_MAIN(TestNetworkStandIns)
#include "tst_networkstandins.moc"
