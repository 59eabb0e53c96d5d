// The network detector on real timers, with the connection reports posted from the simulated SDK's service thread
// at the times of each case. The detector's settle steps are counted in the SDK log, so a case ends once every
// report's check has run.

#include "kynetworkdetector.h"
#include "kytest.h"
#include "pyxasdkadaptor.h"
#include "simsdkfixture.h"

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTemporaryDir>

namespace {
constexpr int kWaitMs = 20000;
// A report posted this much later than planned has moved past a check it was meant to precede or follow.
constexpr qint64 kSlackMs = 80;

struct Report
{
    int atMs;
    bool connected;
};
using Reports = QList<Report>;
using Emissions = QList<bool>;
} // namespace
Q_DECLARE_METATYPE(Reports)

class TestKyNetworkDetector : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    PyxaSim::IPyxaSimControl *m_control = nullptr;

    bool post(bool connected, int afterMs = 0)
    {
        const auto job = [connected](PyxaSDK::IPyxaSDKCallbacks &cb) {
            cb.onNetworkStateChanged(connected, "127.0.0.1");
        };
        return afterMs > 0 ? m_control->postAfter(afterMs, job) : m_control->post(job);
    }

    int settleSteps() const
    {
        return SimSdkFixture::logLines(m_control).filter(QStringLiteral("KyNetworkDetector::_onSettleTimeout")).size();
    }

    // Reports `connected` and waits until it is published, so a case starts from a known state with no check pending.
    bool publish(bool connected)
    {
        KyNetworkDetector *detector = KyNetworkDetector::getInstance();
        if (detector->isOnline() == connected)
            return true;
        const int steps = settleSteps();
        if (!post(connected))
            return false;
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < kWaitMs && (detector->isOnline() != connected || settleSteps() < steps + 1))
            QTest::qWait(20);
        return detector->isOnline() == connected;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        QCOMPARE(SimSdkFixture::startAdaptor(m_dir.filePath(QStringLiteral("logs"))), 0);
        m_control = SimSdkFixture::control();
        QVERIFY(m_control);
    }

    void cleanupTestCase() { PyxaSdkAdaptor::getInstance()->shutdown(); }

    // Made after the SDK started and before it reported anything: offline, as the adaptor says. The adaptor drops the
    // first disconnect after its start; the connect that follows is published once, a second after it came.
    void startsOfflineAndPublishesTheFirstConnect()
    {
        PyxaSdkAdaptor *adaptor = PyxaSdkAdaptor::getInstance();
        QVERIFY(!adaptor->isConnected());
        KyNetworkDetector *detector = KyNetworkDetector::getInstance();
        QVERIFY(!detector->isOnline());

        QElapsedTimer clock;
        qint64 arrived = -1;
        bool onlineOnArrival = true;
        connect(adaptor, &PyxaSdkAdaptor::sigConnectionChanged, this, [&](bool connected) {
            if (connected) {
                arrived = clock.elapsed();
                onlineOnArrival = detector->isOnline();
            }
        });
        qint64 published = -1;
        connect(detector, &KyNetworkDetector::sigNetworkStateChanged, this, [&] { published = clock.elapsed(); });
        QSignalSpy reports(adaptor, &PyxaSdkAdaptor::sigConnectionChanged);
        QSignalSpy changes(detector, &KyNetworkDetector::sigNetworkStateChanged);
        clock.start();
        QVERIFY(post(false));
        QVERIFY(post(true));
        QTRY_COMPARE_WITH_TIMEOUT(changes.count(), 1, kWaitMs);
        QCOMPARE(changes.at(0).at(0).toBool(), true);
        QVERIFY(detector->isOnline());
        QCOMPARE(reports.count(), 1);
        QVERIFY(!onlineOnArrival);
        // Coarse timers may fire a little early; never much.
        QVERIFY2(published - arrived >= KyNetworkDetector::kSettleMs - 100,
                 qPrintable(QStringLiteral("published %1 ms after the report").arg(published - arrived)));
        disconnect(adaptor, nullptr, this, nullptr);
        disconnect(detector, nullptr, this, nullptr);
        QTRY_VERIFY_WITH_TIMEOUT(settleSteps() >= 1, kWaitMs);
        QCOMPARE(changes.count(), 1);
    }

    void smoothing_data()
    {
        QTest::addColumn<bool>("initial");
        QTest::addColumn<Reports>("reports");
        QTest::addColumn<Emissions>("emissions");
        QTest::newRow("connected at 0, disconnected at 300")
            << false << Reports{{0, true}, {300, false}} << Emissions{};
        QTest::newRow("disconnected at 0, connected at 1500")
            << true << Reports{{0, false}, {1500, true}} << Emissions{false, true};
        QTest::newRow("offline at 0, online at 900, offline at 1100")
            << false << Reports{{0, false}, {900, true}, {1100, false}} << Emissions{true, false};
        QTest::newRow("the published state again") << true << Reports{{0, true}, {200, true}} << Emissions{};
    }

    // Each report arms its own check a second later; a check publishes the state reported last when it differs.
    void smoothing()
    {
        QFETCH(bool, initial);
        QFETCH(Reports, reports);
        QFETCH(Emissions, emissions);
        QVERIFY(publish(initial));
        KyNetworkDetector *detector = KyNetworkDetector::getInstance();
        PyxaSdkAdaptor *adaptor = PyxaSdkAdaptor::getInstance();

        QElapsedTimer clock;
        QList<qint64> arrivals;
        // Which report was the latest when each emission came.
        QList<int> reportsBefore;
        connect(adaptor, &PyxaSdkAdaptor::sigConnectionChanged, this, [&] { arrivals << clock.elapsed(); });
        QSignalSpy changes(detector, &KyNetworkDetector::sigNetworkStateChanged);
        connect(detector, &KyNetworkDetector::sigNetworkStateChanged, this,
                [&] { reportsBefore << int(arrivals.size()); });
        const int steps = settleSteps();
        clock.start();
        for (const Report &report : reports)
            QVERIFY(post(report.connected, report.atMs));
        QTRY_VERIFY_WITH_TIMEOUT(settleSteps() >= steps + reports.size(), kWaitMs);
        disconnect(adaptor, nullptr, this, nullptr);
        disconnect(detector, nullptr, this, nullptr);

        QCOMPARE(arrivals.size(), reports.size());
        for (int i = 1; i < reports.size(); ++i) {
            const qint64 planned = reports.at(i).atMs - reports.at(i - 1).atMs;
            const qint64 actual = arrivals.at(i) - arrivals.at(i - 1);
            if (qAbs(actual - planned) > kSlackMs)
                QSKIP(qPrintable(QStringLiteral("the machine moved report %1 by %2 ms").arg(i).arg(actual - planned)));
        }
        Emissions got;
        for (const QList<QVariant> &change : changes)
            got << change.at(0).toBool();
        QCOMPARE(got, emissions);
        QCOMPARE(detector->isOnline(), emissions.isEmpty() ? initial : emissions.last());
        if (QByteArray(QTest::currentDataTag()).startsWith("offline at 0")) {
            // Online from the first report's check (the second report had come), offline from the second's (the
            // third had come).
            QCOMPARE(reportsBefore, (QList<int>{2, 3}));
        }
    }

    // A scenario's network loss after sign-in and its end, on the simulated clock: offline, then online again.
    void scenarioLossComesBack()
    {
        QVERIFY(publish(true));
        std::string error;
        QVERIFY(
            m_control->loadScenario(R"({"errors": {"network": {"afterMs": 1000, "restoreAfterMs": 2000}}})", &error));
        m_control->setClockSpeed(0);
        PyxaSdkAdaptor *adaptor = PyxaSdkAdaptor::getInstance();
        KyNetworkDetector *detector = KyNetworkDetector::getInstance();
        QSignalSpy changes(detector, &KyNetworkDetector::sigNetworkStateChanged);
        adaptor->login("demo", KY_SIM_DEMO_PASSWORD);
        QTRY_COMPARE_WITH_TIMEOUT(int(adaptor->loginState()), int(PyxaSDK::KyLoginState_SIGNED_IN), kWaitMs);
        m_control->advanceClock(1000);
        QTRY_VERIFY_WITH_TIMEOUT(!detector->isOnline(), kWaitMs);
        m_control->advanceClock(2000);
        QTRY_VERIFY_WITH_TIMEOUT(detector->isOnline(), kWaitMs);
        QCOMPARE(changes.count(), 2);
        QCOMPARE(changes.at(0).at(0).toBool(), false);
        QCOMPARE(changes.at(1).at(0).toBool(), true);
    }
};

KY_TEST_MAIN(TestKyNetworkDetector)
#include "tst_kynetworkdetector.moc"
