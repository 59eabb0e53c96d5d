// The network test dialogs as real widgets (offscreen): progress, spinner, pages, levels, results of the modal run
// and the detail table; and the whole test against the simulated SDK measuring a real UDP echo on 127.0.0.1.

#include "commonsettingspage.h"
#include "kytest.h"
#include "nettestdialog.h"
#include "nettestdtdialog.h"
#include "pyxasdkadaptor.h"
#include "simsdkfixture.h"
#include "ui_nettestdialog.h"
#include "ui_nettestdtdialog.h"

#include <QElapsedTimer>
#include <QNetworkDatagram>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>
#include <QTranslator>
#include <QUdpSocket>

#include <functional>

namespace {
// Bounds each polled wait, and in a Driver the whole list of steps together.
constexpr int kWaitMs = 15000;

// Sends every datagram back but every fifth.
class LossyEcho : public QObject
{
public:
    // Port 0 lets the system pick a free port, which the scenario then gets from port(). The
    // socket is served by the event loop of the test's thread, so echoes go out only while that
    // loop runs, as it does inside the dialog's modal run.
    LossyEcho()
    {
        m_socket.bind(QHostAddress(QHostAddress::LocalHost), 0);
        connect(&m_socket, &QUdpSocket::readyRead, this, [this] {
            // One readyRead can stand for several datagrams, so everything waiting is read before
            // returning.
            while (m_socket.hasPendingDatagrams()) {
                const QNetworkDatagram datagram = m_socket.receiveDatagram();
                // Counted before the test, so numbers 5, 10, 15 and 20 get no reply: 4 lost out of
                // 20 probes, or 20 per cent.
                if (++m_count % 5 != 0)
                    m_socket.writeDatagram(datagram.makeReply(datagram.data()));
            }
        });
    }
    // Returns 0 when the bind failed, which a case can check before using it.
    quint16 port() const { return m_socket.localPort(); }

private:
    QUdpSocket m_socket;
    int m_count = 0;
};

// Acts inside the modal run of the test dialog, where the test's own waits cannot run: each step waits (polled) for
// its condition, then acts. Past the deadline it records the step that never came and closes the dialog's modal run.
class Driver : public QObject
{
public:
    // `what` names the step in a failure message, `ready` is asked on every poll, and `act` may be
    // empty for a step that only waits.
    struct Step
    {
        QString what;
        std::function<bool()> ready;
        std::function<void()> act;
    };

    // The deadline counts from here and not from the first step, so build the driver right before
    // the call that opens the dialog. Its timer fires in the dialog's own event loop.
    explicit Driver(QList<Step> steps) : m_steps(std::move(steps))
    {
        m_clock.start();
        connect(&m_timer, &QTimer::timeout, this, &Driver::poll);
        m_timer.start(20);
    }

    // Empty when every step ran; otherwise the step that timed out.
    QString missed;
    bool finished() const { return m_steps.isEmpty(); }

private:
    void poll()
    {
        // Steps whose conditions already hold run in the same poll. Each is taken off the list
        // before it acts, so an action that lets events run cannot make a nested poll repeat it.
        while (!m_steps.isEmpty() && m_steps.first().ready()) {
            const Step step = m_steps.takeFirst();
            if (step.act)
                step.act();
        }
        if (m_steps.isEmpty()) {
            m_timer.stop();
        } else if (m_clock.elapsed() > kWaitMs) {
            // The name is saved before the list is cleared; the test compares it with an empty
            // string once the modal call has returned.
            missed = m_steps.first().what;
            m_steps.clear();
            m_timer.stop();
            // Without this the modal call would never return and the test would hang instead of
            // failing with the missed step.
            if (QWidget *modal = QApplication::activeModalWidget())
                modal->close();
        }
    }

    // The front entry is the one being waited for; later ones are not asked until it has run.
    QList<Step> m_steps;
    QTimer m_timer;
    QElapsedTimer m_clock;
};

// Builds the simulated SDK's setup for one network test. The address defaults to this machine, and
// callers pass another one only to provoke the unreachable case.
QString scenario(quint16 port, int probes, int intervalMs, const char *address = "127.0.0.1")
{
    return QStringLiteral(R"({"netTest": {"address": "%1", "port": %2, "probes": %3, "intervalMs": %4}})")
        .arg(QLatin1String(address))
        .arg(port)
        .arg(probes)
        .arg(intervalMs);
}
} // namespace

// The first cases drive the dialogs directly, calling their slots in place of timers and SDK
// answers. The last three go through CommonSettingsPage and the simulated SDK; each loads its own
// scenario first and counts netTest calls from a baseline, because the call log is shared.
class TestNetTestDialog : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    PyxaSim::IPyxaSimControl *m_control = nullptr;

    // The caller's QVERIFY would only say that loading failed, so the reason is printed here.
    bool load(const QString &json)
    {
        std::string error;
        const bool ok = m_control->loadScenario(json.toUtf8().constData(), &error);
        if (!ok)
            qWarning("%s", error.c_str());
        return ok;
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

    void startTestShowsTheTestingPage()
    {
        NetTestDialog dialog;
        // A dialog that has not been started stands on the error page, so the page index alone
        // does not prove that a test failed.
        QCOMPARE(dialog.form()->stackedWidget->currentIndex(), int(NetTestDialog::PageError));
        QCOMPARE(dialog.windowTitle(), QStringLiteral("网络测试"));
        QVERIFY(!dialog.spinnerPicture().isNull());
        dialog.startTest(QStringLiteral("专线"));
        QCOMPARE(dialog.form()->stackedWidget->currentIndex(), int(NetTestDialog::PageTesting));
        // The route line is split over two labels, the second holding the colon and the route
        // name, so they are joined for the comparison.
        QCOMPARE(dialog.form()->label->text() + dialog.form()->lb_line->text(), QStringLiteral("当前线路: 专线"));
        // The start value has no per cent sign; the sign comes with the first tick.
        QCOMPARE(dialog.form()->labelProgress->text(), QStringLiteral("0"));
        QCOMPARE(dialog.progressTicks(), 0);
        QVERIFY(dialog.isProgressRunning());
        QVERIFY(dialog.isSpinnerRunning());
        // The spinner turns on its own.
        QTRY_VERIFY_WITH_TIMEOUT(!dialog.form()->lb_net_test->pixmap(Qt::ReturnByValue).isNull(), kWaitMs);
    }

    // n seconds of testing show the truncated per cent; never 100.
    void progress_data()
    {
        QTest::addColumn<int>("ticks");
        QTest::addColumn<QString>("shown");
        // The rows fit a curve that flattens: 3.5 a tick up to 20 (70), 1 a tick up to 30 (80),
        // half a tick up to 50 (90), then 9 over the next 40 ticks, and 99 from there on. Tick 3
        // gives 10.5, shown as 10; tick 55 gives 91.125, shown as 91.
        const QList<QPair<int, int>> pairs = {{1, 3},   {2, 7},   {3, 10},  {10, 35}, {20, 70}, {21, 71},
                                              {30, 80}, {31, 80}, {32, 81}, {50, 90}, {51, 90}, {54, 90},
                                              {55, 91}, {60, 92}, {89, 98}, {90, 99}, {91, 99}, {500, 99}};
        for (const auto &pair : pairs)
            QTest::addRow("%d", pair.first) << pair.first << QStringLiteral("%1%").arg(pair.second);
    }

    void progress()
    {
        QFETCH(int, ticks);
        QFETCH(QString, shown);
        NetTestDialog dialog;
        dialog.startTest(QStringLiteral("a"));
        // Calling the slot directly stands in for the seconds, so the row with 500 ticks takes no
        // real time.
        for (int i = 0; i < ticks; ++i)
            dialog.onTimeout();
        QCOMPARE(dialog.form()->labelProgress->text(), shown);
        // A new test starts over.
        dialog.startTest(QStringLiteral("b"));
        QCOMPARE(dialog.form()->labelProgress->text(), QStringLiteral("0"));
        // The extra tick shows that the count was reset and not just the label: after 500 old
        // ticks a kept count would give 99%.
        dialog.onTimeout();
        QCOMPARE(dialog.form()->labelProgress->text(), QStringLiteral("3%"));
    }

    // The angle is the process's: a step goes on from where any dialog left it, and 360 is followed by 0.
    void spinnerWrapsAtAFullTurn()
    {
        NetTestDialog dialog;
        bool wrapped = false;
        // Steps of 5 from 0 to 360 make 73 different angles, so 80 steps pass the wrap from any
        // starting angle.
        for (int i = 0; i < 80; ++i) {
            const int before = NetTestDialog::spinnerAngle();
            dialog.spinnerStep();
            const int after = NetTestDialog::spinnerAngle();
            // 360 is itself a value the angle takes; only the step after it goes to 0.
            QCOMPARE(after, before >= 360 ? 0 : before + 5);
            wrapped = wrapped || before == 360;
        }
        QVERIFY(wrapped);
        NetTestDialog other;
        const int before = NetTestDialog::spinnerAngle();
        other.spinnerStep();
        QCOMPARE(NetTestDialog::spinnerAngle(), before >= 360 ? 0 : before + 5);
        // The turned picture keeps the picture's size.
        const QPixmap turned = NetTestDialog::rotatedSpinner(dialog.spinnerPicture(), 45);
        // Turned by 45 degrees, a square picture needs a box about 1.4 times as wide, so this
        // angle would reveal a result that was not cut back to size.
        QCOMPARE(turned.size(), dialog.spinnerPicture().size());
    }

    // A result three seconds into the test: the testing page showed 10 %, the result page comes at once.
    void resultStopsTheTest()
    {
        NetTestDialog dialog;
        dialog.startTest(QStringLiteral("a"));
        for (int i = 0; i < 3; ++i)
            dialog.onTimeout();
        QCOMPARE(dialog.form()->labelProgress->text(), QStringLiteral("10%"));
        // The first level is for receiving, the second for sending; the two opposite values would
        // show a mix-up.
        dialog.showResult(4, 0);
        QCOMPARE(dialog.form()->stackedWidget->currentIndex(), int(NetTestDialog::PageResult));
        QVERIFY(!dialog.isProgressRunning());
        QVERIFY(!dialog.isSpinnerRunning());
        QCOMPARE(dialog.form()->labelDownResult->text(), QStringLiteral("很弱"));
        QCOMPARE(dialog.form()->labelUpResult->text(), QStringLiteral("非常好"));
        const QImage down = dialog.form()->labelImageDown->pixmap(Qt::ReturnByValue).toImage();
        // Images in different pixel formats do not compare equal, so the file's picture is first
        // converted to the format the label's pixmap came back in.
        QCOMPARE(down, QImage(QStringLiteral(":/res/net_test/net_test_recv_veak.png")).convertToFormat(down.format()));
    }

    void levels_data()
    {
        QTest::addColumn<int>("level");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("name");
        QTest::newRow("0") << 0 << "非常好"
                           << "nice";
        QTest::newRow("1") << 1 << "较好"
                           << "good";
        QTest::newRow("2") << 2 << "一般"
                           << "commonly";
        QTest::newRow("3") << 3 << "较弱"
                           << "poor";
        QTest::newRow("4") << 4 << "很弱"
                           << "veak";
        // Levels past either end count as the weakest, so an unexpected value never looks like a
        // good connection.
        QTest::newRow("5") << 5 << "很弱"
                           << "veak";
        QTest::newRow("-1") << -1 << "很弱"
                            << "veak";
    }

    void levels()
    {
        QFETCH(int, level);
        QFETCH(QString, text);
        QFETCH(QString, name);
        QCOMPARE(NetTestDialog::levelText(level), text);
        for (const bool receive : {true, false}) {
            const QString picture = NetTestDialog::levelPicture(level, receive);
            QCOMPARE(picture, QStringLiteral(":/res/net_test/net_test_%1_%2.png")
                                  .arg(receive ? QStringLiteral("recv") : QStringLiteral("send"), name));
            // A correct path is not enough: the picture must also be in the resources and load.
            QVERIFY2(!QPixmap(picture).isNull(), qPrintable(picture));
        }
    }

    // The error page is only a page: the timers go on behind it until the dialog closes.
    void errorPageLeavesTheTimersToTheClose()
    {
        NetTestDialog dialog;
        dialog.show();
        dialog.startTest(QStringLiteral("a"));
        dialog.showErrorPage();
        QCOMPARE(dialog.form()->stackedWidget->currentIndex(), int(NetTestDialog::PageError));
        QCOMPARE(dialog.form()->lb_error->text(), QStringLiteral("无法链接到服务器，请联系您的IT管理员"));
        QVERIFY(dialog.isProgressRunning());
        QVERIFY(dialog.isSpinnerRunning());
        dialog.close();
        QVERIFY(!dialog.isProgressRunning());
        QVERIFY(!dialog.isSpinnerRunning());
    }

    // The modal run ends with 1 for "重新测试" (either page), 2 for "查看详情" and 0 for the close button.
    void modalResults_data()
    {
        // The page number is this test's own switch: 1 calls showResult, any other value
        // showErrorPage. The button column holds object names, which findChild looks up.
        QTest::addColumn<int>("page");
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("result");
        QTest::newRow("retry on the result page") << 1 << "generalNetTestButton1" << 1;
        QTest::newRow("details") << 1 << "generalNetTestButton0" << 2;
        QTest::newRow("retry on the error page") << 2 << "btn_ReTest" << 1;
        QTest::newRow("close on the result page") << 1 << "closeButton" << 0;
        QTest::newRow("close on the error page") << 2 << "closeButton" << 0;
    }

    void modalResults()
    {
        QFETCH(int, page);
        QFETCH(QString, button);
        QFETCH(int, result);
        NetTestDialog dialog;
        dialog.startTest(QStringLiteral("a"));
        if (page == 1)
            dialog.showResult(0, 0);
        else
            dialog.showErrorPage();
        // With a delay of 0 the click waits for the event loop that exec() starts, when the dialog
        // is on screen. findChild also finds buttons on hidden pages, so the visibility check
        // proves that the right page is in front.
        QTimer::singleShot(0, &dialog, [&dialog, button] {
            auto *target = dialog.findChild<QPushButton *>(button);
            QVERIFY(target && target->isVisible());
            QTest::mouseClick(target, Qt::LeftButton);
        });
        QCOMPARE(dialog.exec(), result);
        // Leaves out the retry from the error page, where neither a result nor the close button
        // has ended the progress; showResult stops it on the result page.
        if (result == 0 || page == 1)
            QVERIFY(!dialog.isProgressRunning());
    }

    // A new language rewrites the form and what the dialog put into it, keeping the route and the figures.
    void languageChange()
    {
        NetTestDialog dialog;
        // The route, the percentage and the level texts are set by code, not by the form, so each
        // could be lost or left in the old language when the form's texts are written again.
        dialog.startTest(QStringLiteral("专线"));
        dialog.onTimeout();
        dialog.showResult(4, 0);
        NetTestDTDialog details;
        details.setDetails(1, 2, 3, 4, 5, 6, 7, 8);
        QTranslator english;
        QVERIFY(english.load(QStringLiteral(":/translations/en_US.qm")));
        QVERIFY(QCoreApplication::installTranslator(&english));
        // The change reaches the windows through the event loop.
        QTRY_COMPARE_WITH_TIMEOUT(dialog.form()->titleLabel->text(), QStringLiteral("Network Test"), kWaitMs);
        // Each window gets its own change event, so both are waited for before the plain
        // comparisons below.
        QTRY_COMPARE_WITH_TIMEOUT(details.form()->label_17->text(), QStringLiteral("Jitter"), kWaitMs);
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Network Test"));
        // The route name is data and stays as given, while the texts around it change.
        QCOMPARE(dialog.form()->lb_line->text(), QStringLiteral(": 专线"));
        QCOMPARE(dialog.form()->labelProgress->text(), QStringLiteral("3%"));
        QCOMPARE(dialog.form()->labelDownResult->text(), QStringLiteral("weak"));
        QCOMPARE(dialog.form()->labelUpResult->text(), QStringLiteral("nice"));
        QCOMPARE(details.form()->lb_Dih->text(), QStringLiteral("1ms"));
        // Removing the translator sends the change event again and brings back the Chinese source
        // texts, which later cases compare against.
        QVERIFY(QCoreApplication::removeTranslator(&english));
        QTRY_COMPARE_WITH_TIMEOUT(dialog.form()->titleLabel->text(), QStringLiteral("网络测试"), kWaitMs);
        QCOMPARE(dialog.form()->labelDownResult->text(), QStringLiteral("很弱"));
    }

    void detailTable()
    {
        NetTestDTDialog dialog;
        QCOMPARE(dialog.windowTitle(), QStringLiteral("查看详情"));
        // The values come in pairs, receive before send: jitter, loss, disorder, round trip. Each
        // is cut to a whole number, not rounded: 25.7 shows as 25ms and 999.9 as 999‰. The
        // bandwidth is not among them and reads 2048K on both sides.
        dialog.setDetails(0.4, 25.7, 12.99, 0, 3.5, 999.9, 80.2, 1.0);
        const Ui::NetTestDTDialog *form = dialog.form();
        const QStringList receive = {form->lb_bw->text(), form->lb_Net->text(), form->lb_Dih->text(),
                                     form->lb_Time->text(), form->lb_out->text()};
        const QStringList send = {form->lb_bw_2->text(), form->lb_Net_2->text(), form->lb_Dih_2->text(),
                                  form->lb_Time_2->text(), form->lb_out_2->text()};
        QCOMPARE(receive, (QStringList{"2048K", "12%", "0ms", "80ms", "3‰"}));
        QCOMPARE(send, (QStringList{"2048K", "0%", "25ms", "1ms", "999‰"}));
        const QStringList heads = {form->label_12->text(), form->label_16->text(), form->label_17->text(),
                                   form->label_18->text(), form->label_19->text()};
        QCOMPARE(heads, (QStringList{"测试带宽", "网络丢包", "抖动", "往返时间", "乱序"}));
    }

    // A real measurement: the echo drops every fifth of twenty probes, so the SDK reports a loss of 20 per cent and
    // the weakest level; the details show what it measured.
    void measuresALossyEcho()
    {
        LossyEcho echo;
        QVERIFY(echo.port() != 0);
        QVERIFY(load(scenario(echo.port(), 20, 10)));
        QSignalSpy answers(PyxaSdkAdaptor::getInstance(), &PyxaSdkAdaptor::sigNetTestJson);
        const int calls = SimSdkFixture::count(m_control, QStringLiteral("netTest"));
        CommonSettingsPage page;
        QString route;
        QString downText;
        Driver driver({{QStringLiteral("the result page"),
                        [&] {
                            // The page may have no dialog before the click is handled, hence the
                            // null check ahead of the page index.
                            return page.netTestDialog() &&
                                   page.netTestDialog()->form()->stackedWidget->currentIndex() ==
                                       NetTestDialog::PageResult;
                        },
                        [&] {
                            route = page.netTestDialog()->form()->lb_line->text();
                            downText = page.netTestDialog()->form()->labelDownResult->text();
                            QTest::mouseClick(page.netTestDialog()->form()->generalNetTestButton0, Qt::LeftButton);
                        }}});
        // Returns only after the driver's click has ended the modal run, so everything below looks
        // at a finished test.
        page.onNetTestClicked();
        // Checked first, since a step that never came would explain the mismatches that follow.
        QCOMPARE(driver.missed, QString());
        QCOMPARE(route, QStringLiteral(": 系统默认"));
        QCOMPARE(downText, QStringLiteral("很弱"));
        QCOMPARE(SimSdkFixture::count(m_control, QStringLiteral("netTest")), calls + 1);
        QCOMPARE(answers.count(), 1);
        const auto result = answers.at(0).at(0).value<PyxaSdkAdaptor::KyNetTestResult>();
        QCOMPARE(result.result, 0);
        // Four of the twenty probes stay unanswered, and the same 20 per cent is reported for both
        // directions.
        QCOMPARE(result.rxLoss, 20.0);
        QCOMPARE(result.txLoss, 20.0);
        QCOMPARE(result.rxLevel, 4);
        QCOMPARE(result.rxDisorder, 0.0);
        // The round trip is really measured and differs between machines, so only its sign can be
        // checked.
        QVERIFY(result.rxRtt > 0);
        QVERIFY(!page.isNetTestPending());

        // "查看详情" ended the run with the details of that answer.
        QVERIFY(page.netTestDetailDialog() && page.netTestDetailDialog()->isVisible());
        QCOMPARE(page.netTestDetailDialog()->form()->lb_Net->text(), QStringLiteral("20%"));
        QCOMPARE(page.netTestDetailDialog()->form()->lb_Net_2->text(), QStringLiteral("20%"));
        QCOMPARE(page.netTestDetailDialog()->form()->lb_bw->text(), QStringLiteral("2048K"));
        page.netTestDetailDialog()->close();
    }

    // Closed while the SDK still measures and opened again: the progress starts over, no second test is asked for,
    // and the one answer ends the new run.
    void anOutstandingTestIsReused()
    {
        LossyEcho echo;
        // Ten probes at an interval of 300 keep the measurement going long enough for the dialog
        // to be closed and opened again before the answer.
        QVERIFY(load(scenario(echo.port(), 10, 300)));
        const int calls = SimSdkFixture::count(m_control, QStringLiteral("netTest"));
        CommonSettingsPage page;
        {
            // Waits only for the dialog to be visible, so the close comes while the test is still
            // running.
            Driver driver({{QStringLiteral("the testing page"),
                            [&] { return page.netTestDialog() && page.netTestDialog()->isVisible(); },
                            [&] { QTest::mouseClick(page.netTestDialog()->form()->closeButton, Qt::LeftButton); }}});
            page.onNetTestClicked();
            QCOMPARE(driver.missed, QString());
        }
        // Closing ends the dialog's run but not the SDK's request, which stays pending on the
        // page.
        QVERIFY(page.isNetTestPending());
        QVERIFY(!page.netTestDialog()->isProgressRunning());

        QString progress;
        int callsOnRestart = -1;
        // This driver has its own deadline, counted from here. The dialog made by the first run is
        // still there, so its steps need no null check.
        Driver driver(
            {{QStringLiteral("the testing page again"), [&] { return page.netTestDialog()->isVisible(); },
              [&] {
                  // Read within a poll or so of the dialog showing, before the first tick turns
                  // the text into 3%.
                  progress = page.netTestDialog()->form()->labelProgress->text();
                  // Taken while the test still runs: one call so far, the first run's. The count
                  // after the answer shows that none was added later either.
                  callsOnRestart = SimSdkFixture::count(m_control, QStringLiteral("netTest"));
              }},
             {QStringLiteral("the result page"),
              [&] { return page.netTestDialog()->form()->stackedWidget->currentIndex() == NetTestDialog::PageResult; },
              [&] { QTest::mouseClick(page.netTestDialog()->form()->closeButton, Qt::LeftButton); }}});
        page.onNetTestClicked();
        QCOMPARE(driver.missed, QString());
        QCOMPARE(progress, QStringLiteral("0"));
        QCOMPARE(callsOnRestart, calls + 1);
        QCOMPARE(SimSdkFixture::count(m_control, QStringLiteral("netTest")), calls + 1);
        QVERIFY(!page.isNetTestPending());
        // The run ended with the close button, so no detail dialog was made.
        QVERIFY(!page.netTestDetailDialog());
    }

    // No echo named, or one that is not on this machine: the service cannot be reached. Retry asks again.
    void unreachableShowsTheErrorPage_data()
    {
        QTest::addColumn<QString>("json");
        QTest::newRow("no echo") << QStringLiteral(R"({"netTest": {}})");
        // The address comes from a range reserved for documentation.
        QTest::newRow("not loopback") << scenario(40000, 5, 10, "192.0.2.1");
    }

    void unreachableShowsTheErrorPage()
    {
        QFETCH(QString, json);
        QVERIFY(load(json));
        const int calls = SimSdkFixture::count(m_control, QStringLiteral("netTest"));
        CommonSettingsPage page;
        // Visibility is part of the condition because a fresh dialog already stands on the error
        // page before any test has run.
        const auto onErrorPage = [&] {
            return page.netTestDialog() && page.netTestDialog()->isVisible() &&
                   page.netTestDialog()->form()->stackedWidget->currentIndex() == NetTestDialog::PageError;
        };
        // The middle step has no action and only waits for the second netTest call. Without it the
        // last step could take the error page left by the first attempt for the second one's and
        // close too early.
        Driver driver(
            {{QStringLiteral("the error page"), onErrorPage,
              [&] { QTest::mouseClick(page.netTestDialog()->form()->btn_ReTest, Qt::LeftButton); }},
             {QStringLiteral("a second test"),
              [&] { return SimSdkFixture::count(m_control, QStringLiteral("netTest")) == calls + 2; }, nullptr},
             {QStringLiteral("the error page again"), onErrorPage,
              [&] { QTest::mouseClick(page.netTestDialog()->form()->closeButton, Qt::LeftButton); }}});
        // One click covers both attempts: the retry asks again inside this call, which returns
        // once the close button has been pressed.
        page.onNetTestClicked();
        QCOMPARE(driver.missed, QString());
        // 1 is the result of a test that could not reach its echo; the measured run above ends
        // with 0.
        QCOMPARE(page.lastNetTestResult().result, 1);
    }
};

KY_TEST_MAIN(TestNetTestDialog)
#include "tst_nettestdialog.moc"
