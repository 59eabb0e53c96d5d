// What the meeting window uses of the network subsystem, against the simulated SDK: usage events in its call log,
// the online state from its network callback, the statistics window's refresh and close, the debug panel.

#include "kydebugwidget.h"
#include "kynetworkdetector.h"
#include "kystatisticsmanager.h"
#include "kytest.h"
#include "networkcellwidget.h"
#include "networkdatashow.h"
#include "pyxasdkadaptor.h"
#include "simsdkfixture.h"

#include <QCheckBox>
#include <QImage>
#include <QJsonObject>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTextEdit>

Q_DECLARE_METATYPE(const QMetaObject *)

namespace {
constexpr int kWaitMs = 10000;

// Two calls to look at the statistics window with. 9400011: one person shares (video only), a name that looks like
// rich text and one that needs UTF-8. 9400012: three people whose audio bit rates tie at the top, all three sharing
// with sound at the same rates; the codec tells the streams apart.
const char *kCalls = R"({
  "meetings": [
    {"number": "9400011", "host": "demo", "encryption": "SM4", "contentSharer": "Ünï 张",
     "network": {"rtt": 51, "rxBandwidth": 3000, "rxJitter": 7, "rxLoss": 2, "txBandwidth": 1500, "txJitter": 6,
                 "txLoss": 1},
     "participants": [{"displayName": "<b>A</b>"}, {"displayName": "Ünï 张"},
                      {"displayName": "Zoë", "joinAfterMs": 5000}]},
    {"number": "9400012", "host": "demo", "contentSharer": "P1", "contentSharers": ["P2", "P3"],
     "participants": [
       {"displayName": "P1", "audioCodec": "A1", "audioBitrate": 32, "contentAudioBitrate": 32},
       {"displayName": "P2", "audioCodec": "A2", "audioBitrate": 48, "contentAudioBitrate": 48},
       {"displayName": "P3", "audioCodec": "A3", "audioBitrate": 48, "contentAudioBitrate": 48}]}]
})";
} // namespace

class TestNetworkContracts : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    PyxaSim::IPyxaSimControl *m_control = nullptr;

    // Joins `number` of the scenario above as "Demo"; everyone is present when it returns.
    void joinCall(const char *number)
    {
        std::string error;
        QVERIFY2(m_control->loadScenario(kCalls, &error), error.c_str());
        m_control->setClockSpeed(0);
        PyxaSdkAdaptor::getInstance()->makeCall(number, "", PyxaSDK::KyCallMode_NORMAL, "Demo", "", "", false, false);
        QVERIFY(m_control->sync(kWaitMs));
        m_control->advanceClock(1);
        QVERIFY(m_control->sync(kWaitMs));
    }

    void leaveCall()
    {
        PyxaSdkAdaptor::getInstance()->dropCall();
        QVERIFY(m_control->sync(kWaitMs));
        m_control->setClockSpeed(1);
    }

    // Waits for `count` more rebuilds of a shown window (each reads the statistics once).
    static bool rebuilt(PyxaSim::IPyxaSimControl *control, int count)
    {
        const int target = SimSdkFixture::count(control, QStringLiteral("getStatistics")) + count;
        return QTest::qWaitFor([&] { return SimSdkFixture::count(control, QStringLiteral("getStatistics")) >= target; },
                               kWaitMs);
    }

    static int rowOf(const NetWorkDataShow &window, const QString &firstCell, int from = 0)
    {
        for (int row = from; row < window.table()->rowCount(); ++row) {
            if (window.cellText(row, 0) == firstCell)
                return row;
        }
        return -1;
    }

    void metaObjects_data()
    {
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
        QTest::addColumn<int>("category");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QVariant>("data");
        QTest::addColumn<QString>("categoryName");
        QTest::newRow("layout") << 2 << "layout" << QVariant() << "oper-confOperation";
        QTest::newRow("subtitle") << 4 << "subtitle" << QVariant() << "sta-msgCallback";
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
        const QJsonObject args = SimSdkFixture::lastArguments(m_control, QStringLiteral("eventReport"));
        QCOMPARE(args.value(QStringLiteral("category")).toString(), categoryName);
        QCOMPARE(args.value(QStringLiteral("name")).toString(), name);
        if (data.isValid())
            QCOMPARE(args.value(QStringLiteral("detail")).toObject().value(QStringLiteral("languageSelection")),
                     QJsonValue(true));
    }

    void joinType()
    {
        KyStatisticsManager *statistics = KyStatisticsManager::getInstance();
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
        QSignalSpy changes(detector, &KyNetworkDetector::sigNetworkStateChanged);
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
        QCOMPARE(changes.count(), 2);
        QCOMPARE(changes.at(0).at(0).toBool(), true);
        QCOMPARE(changes.at(1).at(0).toBool(), false);
    }

    // Outside a call the record is empty: the network rows with zeros, no content section, an empty encryption
    // name and the participants header alone. Closing emits the signal and stops the refresh; hiding stops it too.
    void statisticsWindowRefreshesWhileShown()
    {
        auto *window = new NetWorkDataShow;
        QSignalSpy closed(window, &NetWorkDataShow::closeNetWorkDataShow);
        QVERIFY(!window->isRefreshing());
        window->show();
        QVERIFY(window->isRefreshing());
        QCOMPARE(window->table()->rowCount(), 0);
        QTRY_VERIFY_WITH_TIMEOUT(window->table()->rowCount() > 0, 10000);
        const QStringList firstColumn{"网络探测", "通道名称", "发送 ",  "接收 ",
                                      "媒体加密", "加密算法", "与会者", "名称"};
        QCOMPARE(window->table()->rowCount(), firstColumn.size());
        for (int row = 0; row < firstColumn.size(); ++row)
            QCOMPARE(window->cellText(row, 0), firstColumn.at(row));
        QCOMPARE(window->table()->columnSpan(0, 0), NetWorkDataShow::kColumns);
        QCOMPARE(window->table()->columnSpan(5, 0), 3);
        QCOMPARE(window->cellText(5, 3), QString());
        for (int column = 1; column < NetWorkDataShow::kColumns; ++column)
            QCOMPARE(window->cellText(2, column), QStringLiteral("0"));
        QVERIFY(SimSdkFixture::count(m_control, QStringLiteral("getStatistics")) > 0);

        window->hide();
        QVERIFY(!window->isRefreshing());
        window->show();
        QVERIFY(window->isRefreshing());
        QTest::mouseClick(window->findChild<QPushButton *>(QStringLiteral("bt_close")), Qt::LeftButton);
        QCOMPARE(closed.count(), 1);
        QVERIFY(!window->isRefreshing());
        delete window;
    }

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

    // Each border type draws exactly its edges, data cells (no top edge) included, so the cells join into a ruled
    // grid; a section title has none.
    void cellBordersByType_data()
    {
        QTest::addColumn<int>("borderType");
        QTest::addColumn<QString>("edges"); // of left, top, right, bottom
        QTest::newRow("first header cell") << 0 << "LTRB";
        QTest::newRow("other header cells") << 1 << "TRB";
        QTest::newRow("first data cell") << 2 << "LRB";
        QTest::newRow("other data cells") << 3 << "RB";
        QTest::newRow("section title") << 4 << "";
    }

    void cellBordersByType()
    {
        QFETCH(int, borderType);
        QFETCH(QString, edges);
        NetworkCellWidget cell(nullptr, borderType, true);
        cell.setText(QStringLiteral("48"));
        cell.resize(120, 40);
        const QImage image = cell.grab().toImage();
        const QRgb rule = qRgb(168, 168, 168);
        const auto drawn = [&](int x, int y) { return image.pixel(x, y) == rule; };
        QString found;
        if (drawn(0, 20))
            found += QLatin1Char('L');
        if (drawn(60, 0))
            found += QLatin1Char('T');
        if (drawn(119, 20))
            found += QLatin1Char('R');
        if (drawn(60, 39))
            found += QLatin1Char('B');
        QCOMPARE(found, edges);
    }

    // A call with one shared video stream: the network rows with both sums, a content section of exactly title,
    // header and one received row, and received names decoded; a name that looks like rich text shows as typed.
    // Sharing the own screen adds its stream to the send usage and a row to the content section.
    void statisticsWindowShowsTheCall()
    {
        joinCall("9400011");
        NetWorkDataShow window;
        window.show();
        QTRY_VERIFY_WITH_TIMEOUT(window.table()->rowCount() > 0, kWaitMs);
        QCOMPARE(window.cellText(0, 0), QStringLiteral("网络探测"));
        QCOMPARE(window.cellText(1, 2), QStringLiteral("使用带宽(kbps)"));
        // Send: own audio 48 + own video 1024. Receive: two voices of 48, two cameras of 768, one share of 1024.
        const QStringList send{"发送 ", "1500", "1072", "1", "51", "6"};
        const QStringList receive{"接收 ", "3000", "2656", "2", "51", "7"};
        for (int column = 0; column < NetWorkDataShow::kColumns; ++column) {
            QCOMPARE(window.cellText(2, column), send.at(column));
            QCOMPARE(window.cellText(3, column), receive.at(column));
        }
        QCOMPARE(window.cellText(4, 0), QStringLiteral("内容分享"));
        QCOMPARE(window.cellText(6, 0), QStringLiteral("视频接收 "));
        QCOMPARE(window.table()->columnSpan(6, 0), 2);
        QCOMPARE(window.cellText(6, 3), QStringLiteral("1920x1080"));
        QCOMPARE(window.cellText(7, 0), QStringLiteral("媒体加密"));
        QCOMPARE(window.cellText(8, 3), QStringLiteral("SM4"));

        QStringList received;
        for (int row = rowOf(window, QStringLiteral("名称")); row < window.table()->rowCount(); ++row) {
            if (window.cellText(row, 1) != QStringLiteral("视频接收 "))
                continue;
            received << window.cellText(row, 0);
            auto *label = window.table()->cellWidget(row, 0)->findChild<QLabel *>();
            QCOMPARE(label->textFormat(), Qt::PlainText);
        }
        QCOMPARE(received, (QStringList{"<b>A</b>", "Ünï 张"}));

        // Sharing adds a content row: the send figures change in the cell the grid kept, and the rows below move
        // down with their spans (the title that was row 7 spans the whole row, the new content row two columns).
        const QWidget *sendUsed = window.table()->cellWidget(2, 2);
        const int rows = window.table()->rowCount();
        PyxaSdkAdaptor::getInstance()->startContentSharing(PyxaSDK::KyDualStreamMode(), false, false);
        QVERIFY(m_control->sync(kWaitMs));
        QTRY_COMPARE_WITH_TIMEOUT(window.cellText(2, 2), QStringLiteral("2608"), kWaitMs);
        QCOMPARE(window.table()->cellWidget(2, 2), sendUsed);
        QCOMPARE(window.table()->rowCount(), rows + 1);
        QCOMPARE(window.cellText(7, 0), QStringLiteral("视频发送 "));
        QCOMPARE(window.table()->columnSpan(7, 0), 2);
        QVERIFY(!window.table()->cellWidget(7, 1));
        QCOMPARE(window.cellText(7, 3), QStringLiteral("1920x1080"));
        QCOMPARE(window.cellText(8, 0), QStringLiteral("媒体加密"));
        QCOMPARE(window.table()->columnSpan(8, 0), NetWorkDataShow::kColumns);
        QCOMPARE(window.cellText(8, 2), QString());
        QCOMPARE(window.table()->columnSpan(9, 0), 3);
        QCOMPARE(window.cellText(9, 3), QStringLiteral("SM4"));
        leaveCall();
    }

    // Audio bit rates 32, 48, 48: the content section shows the last of the highest (the third), the participants
    // section the first (the second). A half-way scroll survives rebuilds, also when a row goes; minimising stops
    // the refresh and restoring starts it again; closing stops it for good.
    void statisticsWindowChoosesAndKeepsItsPlace()
    {
        joinCall("9400012");
        NetWorkDataShow window;
        QSignalSpy closed(&window, &NetWorkDataShow::closeNetWorkDataShow);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QTRY_VERIFY_WITH_TIMEOUT(window.table()->rowCount() > 0, kWaitMs);
        const int contentAudio = rowOf(window, QStringLiteral("音频接收 "));
        QVERIFY(contentAudio > 0);
        QCOMPARE(window.cellText(contentAudio, 2), QStringLiteral("A3"));
        QCOMPARE(window.cellText(contentAudio, 5), QStringLiteral("48"));
        const int people = rowOf(window, QStringLiteral("名称"));
        QVERIFY(people > contentAudio);
        QCOMPARE(window.cellText(people + 1, 1), QStringLiteral("音频接收 "));
        QCOMPARE(window.cellText(people + 1, 2), QStringLiteral("A2"));
        QCOMPARE(window.cellText(people + 1, 0), QString());

        QScrollBar *bar = window.table()->verticalScrollBar();
        QTRY_VERIFY_WITH_TIMEOUT(bar->maximum() > 2, kWaitMs);
        const int halfWay = bar->maximum() / 2;
        bar->setValue(halfWay);
        const int rows = window.table()->rowCount();
        QVERIFY(rebuilt(m_control, 2));
        QCOMPARE(bar->value(), halfWay);
        PyxaSdkAdaptor::getInstance()->setMicMute(true);
        QVERIFY(m_control->sync(kWaitMs));
        QTRY_COMPARE_WITH_TIMEOUT(window.table()->rowCount(), rows - 1, kWaitMs);
        QCOMPARE(bar->value(), halfWay);

        QTest::mouseClick(window.findChild<QPushButton *>(QStringLiteral("bt_min")), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(window.isMinimized(), kWaitMs);
        QVERIFY(!window.isRefreshing());
        window.showNormal();
        QTRY_VERIFY_WITH_TIMEOUT(window.isRefreshing(), kWaitMs);
        QVERIFY(rebuilt(m_control, 1));

        QTest::mouseClick(window.findChild<QPushButton *>(QStringLiteral("bt_close")), Qt::LeftButton);
        QCOMPARE(closed.count(), 1);
        QVERIFY(!window.isRefreshing());
        PyxaSdkAdaptor::getInstance()->setMicMute(false);
        leaveCall();
    }

    // Ticked boxes (by dump type) give the mask of their SDK flags and a map of exactly those types; a panel built
    // afterwards starts from what was applied, not from what another panel merely ticked.
    void debugPanelAppliesDumpChoices_data()
    {
        QTest::addColumn<QList<int>>("types");
        QTest::newRow("RTPOutputCVTX and DecInputPVRX") << QList<int>{6, 10};
        QTest::newRow("none") << QList<int>{};
        QTest::newRow("all") << QList<int>{10, 3, 9, 2, 12, 5, 13, 6};
    }

    void debugPanelAppliesDumpChoices()
    {
        QFETCH(QList<int>, types);
        const QHash<int, QString> boxes{{10, "cb_decInputPVRX"},  {3, "cb_decInputCVRX"},  {9, "cb_encOutputPVTX"},
                                        {2, "cb_encOutputCVTX"},  {12, "cb_rtpInputPVRX"}, {5, "cb_rtpInputCVRX"},
                                        {13, "cb_rtpOutputPVTX"}, {6, "cb_rtpOutputCVTX"}};
        PyxaSdkAdaptor *adaptor = PyxaSdkAdaptor::getInstance();
        adaptor->setDumpStateMap({{static_cast<PyxaSDK::KyDumpType>(2), true}});
        KyDebugWidget panel;
        QVERIFY(panel.findChild<QCheckBox *>(QStringLiteral("cb_encOutputCVTX"))->isChecked());
        uint32_t expectedMask = 0;
        QMap<PyxaSDK::KyDumpType, bool> expectedMap;
        for (auto it = boxes.cbegin(); it != boxes.cend(); ++it) {
            auto *box = panel.findChild<QCheckBox *>(it.value());
            QVERIFY2(box, qPrintable(it.value()));
            box->setChecked(types.contains(it.key()));
        }
        for (int type : types) {
            expectedMask |= 1u << type;
            expectedMap.insert(static_cast<PyxaSDK::KyDumpType>(type), true);
        }
        const int before = SimSdkFixture::count(m_control, QStringLiteral("setMediaDumpMask"));
        QTest::mouseClick(panel.findChild<QPushButton *>(QStringLiteral("bt_updateDump")), Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(SimSdkFixture::count(m_control, QStringLiteral("setMediaDumpMask")), before + 1,
                                  10000);
        QCOMPARE(SimSdkFixture::lastArguments(m_control, QStringLiteral("setMediaDumpMask"))
                     .value(QStringLiteral("mask"))
                     .toVariant()
                     .toUInt(),
                 expectedMask);
        QCOMPARE(adaptor->getDumpStateMap(), expectedMap);

        // Ticked but not applied: the next panel does not see it.
        panel.findChild<QCheckBox *>(QStringLiteral("cb_rtpInputPVRX"))->setChecked(!types.contains(12));
        KyDebugWidget second;
        for (auto it = boxes.cbegin(); it != boxes.cend(); ++it)
            QCOMPARE(second.findChild<QCheckBox *>(it.value())->isChecked(), types.contains(it.key()));
    }

    // The eleven texts of a running call, read once when the panel is built and then only on Refresh: someone who
    // joins appears in the roster (UTF-8) after Refresh, not before.
    void debugPanelShowsStatisticsOnRefreshOnly()
    {
        joinCall("9400011");
        KyDebugWidget panel;
        QCOMPARE(panel.windowTitle(), QStringLiteral("Statistics"));
        auto *tabs = panel.findChild<QTabWidget *>(QStringLiteral("tabWidget"));
        QCOMPARE(tabs->count(), 11);
        QCOMPARE(tabs->tabText(tabs->currentIndex()), QStringLiteral("ARX"));
        auto *roster = panel.findChild<QTextEdit *>(QStringLiteral("roster_text"));
        const QString before = QStringLiteral("Demo (local)\n<b>A</b> 20001@SOFT\nÜnï 张 20002@SOFT\n");
        QCOMPARE(roster->toPlainText(), before);
        QVERIFY(panel.findChild<QTextEdit *>(QStringLiteral("cvrx_text"))->toPlainText().contains("1920x1080"));
        // Its title-bar pictures are white: the panel's style sheet gives the bar a dark ground.
        const QImage bar = panel.findChild<QWidget *>(QStringLiteral("titlebar"))->grab().toImage();
        QVERIFY(!bar.isNull());
        QVERIFY(qGray(bar.pixel(4, bar.height() / 2)) < 64);

        const int reads = SimSdkFixture::count(m_control, QStringLiteral("getDetailStatistics"));
        m_control->advanceClock(5000);
        QVERIFY(m_control->sync(kWaitMs));
        QCoreApplication::processEvents(); // no timer of its own: nothing is read again until Refresh
        QCOMPARE(SimSdkFixture::count(m_control, QStringLiteral("getDetailStatistics")), reads);
        QCOMPARE(roster->toPlainText(), before);
        QTest::mouseClick(panel.findChild<QPushButton *>(QStringLiteral("Refresh")), Qt::LeftButton);
        QCOMPARE(SimSdkFixture::count(m_control, QStringLiteral("getDetailStatistics")), reads + 1);
        QCOMPARE(roster->toPlainText(), before + QStringLiteral("Zoë 20003@SOFT\n"));
        const PyxaSDK::KyDetailStatistics detail = PyxaSdkAdaptor::getInstance()->getDetailStatistics();
        QCOMPARE(panel.findChild<QTextEdit *>(QStringLiteral("vrx_text"))->toPlainText(),
                 QString::fromLatin1(detail.vrx.c_str()));
        leaveCall();

        const int saves = SimSdkFixture::count(m_control, QStringLiteral("saveAudioDump"));
        QTest::mouseClick(panel.findChild<QPushButton *>(QStringLiteral("bt_saveDump")), Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(SimSdkFixture::count(m_control, QStringLiteral("saveAudioDump")), saves + 1, 10000);
    }
};

KY_TEST_MAIN(TestNetworkContracts)
#include "tst_networkcontracts.moc"
