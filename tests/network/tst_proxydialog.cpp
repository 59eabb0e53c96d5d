// The proxy dialog against real MMKV, the simulated SDK and loopback SOCKS5 proxies: opening states and sizes, the
// drop-down selectors, saving (the stored record, the SDK call, the restart) and the SOCKS5 connection test.

#include "../login/modalrunner.h"
#include "baselineedit.h"
#include "basepullwidget.h"
#include "kyapplication.h"
#include "kycache.h"
#include "kycachekeys.h"
#include "kyprogresshud.h"
#include "kysocks5testproxy.h"
#include "kytest.h"
#include "kytoast.h"
#include "kytoastdialog.h"
#include "proxyalert.h"
#include "proxydialog.h"
#include "pyxasdkadaptor.h"
#include "simsdkfixture.h"
#include "uiconfig.h"
#include "json/jsonhelper.h"

#include <QCheckBox>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTcpServer>
#include <QTemporaryDir>

#include <memory>

namespace {
// Upper limit for waiting on a SOCKS5 answer. The waits end as soon as the answer is there, so
// only a missing one costs the full 15 seconds.
constexpr int kWaitMs = 15000;
// Kept as bytes, the form the test proxy is given. The dialog's fields and records get them
// through fromLatin1(), which loses nothing because both are plain ASCII.
const QByteArray kUser = "alice";
const QByteArray kPassword = "Wonder-1and";

// One process start that was recorded instead of carried out.
struct Started
{
    QString program;
    QStringList arguments;
};
// Filled by the starter that main() installs and emptied by cleanup(), so each test counts its own
// restarts. It is global because that lambda captures nothing.
QList<Started> g_started;

// Used twice, by main() to tell the simulated SDK where to write and by the secret test to read
// the file back, so both have to get the same path.
QString callLogPath()
{
    return KyTest::sandboxDir() + QStringLiteral("/sim-calls.log");
}

// Writes the record as JSON text under the key the dialog reads when it opens, so it has to run
// before the dialog is constructed.
void store(const ProxySettings &settings)
{
    KyCache::instance()->set(JsonHelper::serializeStr(settings.toVariantMap()), KyCacheKeys::settingProxy());
}

// Fills in the SOCKS5 part only and leaves the other two sections at their defaults. The user name
// and password are stored even when auth is false, so that authChecked alone decides whether they
// are shown.
ProxySettings socks5Record(quint16 port, bool auth, const QByteArray &password = kPassword)
{
    ProxySettings s;
    s.socks5Type = 1;
    s.socks5Host = QStringLiteral("127.0.0.1");
    s.socks5Port = port;
    s.username = QString::fromLatin1(kUser);
    s.password = QString::fromLatin1(password);
    s.authChecked = auth;
    return s;
}

// The restart asked the running loop to quit; a loop that is started and ended again clears that request, so the
// next event loop of the test runs normally.
void absorbQuit()
{
    // Queued before exec() so that the loop started next has something to end it. Without it
    // exec() would not return.
    QTimer::singleShot(0, qApp, [] { QCoreApplication::exit(0); });
    QCoreApplication::exec();
}

void clickItem(BasePullWidget *list, int row)
{
    QListWidget *items = list->listWidget();
    // The click goes to the viewport because visualItemRect() gives viewport coordinates. A click
    // on the list widget itself would be off by its frame.
    QTest::mouseClick(items->viewport(), Qt::LeftButton, {}, items->visualItemRect(items->item(row)).center());
}

quint16 closedPort()
{
    QTcpServer server;
    // No port is given, so the system picks a free one.
    server.listen(QHostAddress::LocalHost);
    // Read before close(), since a server that is not listening reports port 0. The number then
    // belongs to nobody, and a connection to it is refused as long as no other process takes it.
    const quint16 port = server.serverPort();
    server.close();
    return port;
}
} // namespace

// Needed so that both types can be columns of the data tables and be read with QFETCH.
Q_DECLARE_METATYPE(ProxySettings)
Q_DECLARE_METATYPE(KySocks5TestProxy::Mode)

class TestProxyDialog : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    // Set in initTestCase(), whose failure keeps the test functions from running, so they use it
    // unchecked.
    PyxaSim::IPyxaSimControl *m_control = nullptr;
    // Made by open() and destroyed by cleanup(), so each data row gets a fresh dialog.
    std::unique_ptr<ProxyDialog> m_dialog;
    QString m_shotPath; // where runTest saves a picture of a failure alert

    template <typename T> T *child(const char *name) const
    {
        // Matches on type as well as name and searches nested children too. The warning gives the
        // name because callers use the result directly.
        T *found = m_dialog->findChild<T *>(QLatin1String(name));
        if (!found)
            qWarning("no child %s", name);
        return found;
    }

    void open(const ProxySettings &stored)
    {
        // The record has to be in the cache before the constructor reads it, and the log is
        // cleared before that as well, so that calls made by opening the dialog can be counted.
        store(stored);
        m_control->clearCallLog();
        m_dialog = std::make_unique<ProxyDialog>();
        m_dialog->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_dialog.get()));
    }

    void choose(const char *selector, int row)
    {
        // The list must be closed at this point, since a click on the selector hides one that is
        // open. The tab with the selector must be the current one.
        QTest::mouseClick(child<BaseLineEdit>(selector), Qt::LeftButton);
        QTRY_VERIFY(m_dialog->pullList() && m_dialog->pullList()->isVisible());
        clickItem(m_dialog->pullList(), row);
        // pullList() turns null only once the list is gone, which may be after the click returns.
        // Waiting here lets callers check the result of the choice at once.
        QTRY_VERIFY(!m_dialog->pullList());
    }

    // Runs a SOCKS5 test and returns what the user is shown: the alert's message, or the toast's text.
    QString runTest(const char *button)
    {
        QString shown;
        // In place before the button is clicked, so that the alert is read and confirmed while the
        // test is waiting. Other modal windows are left alone and do not count as an answer.
        ModalWatcher watcher([this, &shown](QWidget *modal) {
            auto *alert = qobject_cast<ProxyAlert *>(modal);
            if (!alert)
                return;
            shown = alert->message();
            if (!m_shotPath.isEmpty()) {
                // What a person sees: the dialog with the alert over it.
                QImage shot = m_dialog->grab().toImage();
                QPainter painter(&shot);
                painter.drawPixmap((shot.width() - alert->width()) / 2, (shot.height() - alert->height()) / 2,
                                   alert->grab());
                // The painter has to let go of the image before it is saved.
                painter.end();
                shot.save(m_shotPath);
            }
            QTest::mouseClick(alert->findChild<QPushButton *>(QStringLiteral("okBtn")), Qt::LeftButton);
        });
        // A toast left over from an earlier row would otherwise be taken for this run's answer.
        KyToast::instance()->removeToast();
        QTest::mouseClick(child<QPushButton>(button), Qt::LeftButton);
        // Checked straight after the click: a running test shows the overlay and blocks the OK
        // button. The plain texts returned here and below make a failed comparison name the stage
        // that went wrong.
        if (!m_dialog->hud()->isVisible() || child<QPushButton>("bt_ok_socks5")->isEnabled())
            return QStringLiteral("test did not start");
        // The answer comes on one of two ways. An alert is caught by the watcher, which sets the
        // text through its reference; a toast has to be polled for here.
        const bool answered = QTest::qWaitFor(
            [&] {
                if (!shown.isEmpty())
                    return true;
                KyToastDialog *toast = KyToast::instance()->currentToast();
                if (toast && toast->isVisible())
                    shown = toast->text();
                return !shown.isEmpty();
            },
            kWaitMs);
        if (!answered)
            return QStringLiteral("no answer");
        // Once the user has been told the result, the overlay must be gone and the OK button
        // usable again.
        if (m_dialog->hud()->isVisible() || !child<QPushButton>("bt_ok_socks5")->isEnabled())
            return QStringLiteral("still busy");
        return shown;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        // A proxy set on the machine running the tests must not reach the system proxy choice.
        qunsetenv("http_proxy");
        QCOMPARE(SimSdkFixture::startAdaptor(m_dir.filePath(QStringLiteral("logs"))), 0);
        m_control = SimSdkFixture::control();
        QVERIFY(m_control);
    }

    // Runs after each test function and each data row, also after a failed one.
    void cleanup()
    {
        m_dialog.reset();
        g_started.clear();
    }

    void cleanupTestCase() { PyxaSdkAdaptor::getInstance()->shutdown(); }

    void opening_data()
    {
        QTest::addColumn<ProxySettings>("stored");
        QTest::addColumn<int>("tab");
        QTest::addColumn<int>("height");
        QTest::addColumn<bool>("credentialsShown");
        QTest::addColumn<int>("httpApplied");

        ProxySettings http;
        http.type = 1;
        http.host = QStringLiteral("proxy.example.test");
        http.port = 3128;
        // Builds on the manual HTTP record, so this one has all three sections in use.
        ProxySettings all = http;
        all.udpType = 1;
        all.udpHost = QStringLiteral("media.example.test");
        all.udpPort = 5000;
        all.socks5Type = 1;
        all.socks5Host = QStringLiteral("127.0.0.1");
        all.socks5Port = 1080;
        ProxySettings udp;
        udp.udpType = 1;
        udp.udpHost = QStringLiteral("media.example.test");
        udp.udpPort = 5000;

        QTest::newRow("nothing stored") << ProxySettings() << 0 << 400 << false << 0;
        QTest::newRow("manual http") << http << 0 << 400 << false << 1;
        QTest::newRow("media only") << udp << 1 << 400 << false << 0;
        // The dialog opens on the last section in use: SOCKS5 wins over media, and media over
        // HTTP. With nothing stored it opens on the first tab.
        QTest::newRow("all three sections") << all << 2 << 424 << false << 1;
        // The height follows what the SOCKS5 tab shows: 594 with the credential fields, 424
        // without them, and 400 when another tab is open.
        QTest::newRow("socks5 with authentication") << socks5Record(1080, true) << 2 << 594 << true << 0;
        QTest::newRow("socks5 without authentication") << socks5Record(1080, false) << 2 << 424 << false << 0;
    }

    void opening()
    {
        QFETCH(ProxySettings, stored);
        QFETCH(int, tab);
        QFETCH(int, height);
        QFETCH(bool, credentialsShown);
        QFETCH(int, httpApplied);

        open(stored);
        QCOMPARE(m_dialog->windowTitle(), UIConfig::instance()->appName());
        QCOMPARE(child<QTabWidget>("tabWidget")->currentIndex(), tab);
        // The log was cleared just before the dialog was built, so this counts what opening alone
        // sent: one call for a stored manual HTTP proxy, none otherwise.
        QCOMPARE(SimSdkFixture::count(m_control, QStringLiteral("setProxy")), httpApplied);
        if (stored.type == 1) {
            QCOMPARE(child<BaseLineEdit>("le_host")->text(), stored.host);
            QCOMPARE(child<BaseLineEdit>("le_port")->text(), QString::number(stored.port));
            // Not isVisible(): in the row with three sections the SOCKS5 tab is in front, so the
            // field is off screen although it was not hidden itself.
            QVERIFY(!child<BaseLineEdit>("le_host")->isHidden());
            QVERIFY(child<QPushButton>("bt_ok")->isEnabled());
        } else {
            QVERIFY(!child<QPushButton>("bt_ok")->isEnabled());
        }
        // The authentication box is clicked back to its stored state 100 ms after opening.
        QTRY_COMPARE(child<QCheckBox>("cb_auth_socks5")->isChecked(), stored.authChecked);
        // The comparison above can succeed before that delayed click when the box is already in
        // the expected state. 150 ms gets past it, so the height is read after the box has
        // settled.
        QTest::qWait(150);
        QTRY_COMPARE(m_dialog->height(), height);
        QCOMPARE(m_dialog->width(), ProxyDialog::kWidth);
        if (tab == 2) {
            QCOMPARE(child<QWidget>("wgt_auth_socks5")->isVisible(), credentialsShown);
            // There are two test buttons. This one stands in when the credential fields, with the
            // other button, are not shown.
            QCOMPARE(child<QPushButton>("btn_test_socks5_2")->isVisible(), !credentialsShown);
            QCOMPARE(child<QWidget>("wgt_auth_test_socks5")->height(), credentialsShown ? 17 : 32);
        }
    }

    void tabChangesSetTheHeight()
    {
        open(ProxySettings());
        QTabWidget *tabs = child<QTabWidget>("tabWidget");
        // Opens on tab 0, and selecting the current tab changes nothing, so the sequence starts
        // with 2 to make each step a real change.
        for (int index : {2, 0, 2}) {
            tabs->setCurrentIndex(index);
            QCOMPARE(m_dialog->height(), ProxyDialog::kHeightClosed);
            QCOMPARE(m_dialog->sizeState(), 0);
        }
        // Works because the loop ended on tab 2, where this selector is.
        choose("le_type_socks5", 1);
        QCOMPARE(m_dialog->height(), ProxyDialog::kHeightSocks5);
        tabs->setCurrentIndex(0);
        QCOMPARE(m_dialog->height(), ProxyDialog::kHeightClosed);
        tabs->setCurrentIndex(2);
        // The larger height belongs to the tab and comes back with it, so the SOCKS5 choice has to
        // survive the visit to another tab.
        QCOMPARE(m_dialog->height(), ProxyDialog::kHeightSocks5);
        QTest::mouseClick(child<QCheckBox>("cb_auth_socks5"), Qt::LeftButton);
        QCOMPARE(m_dialog->height(), ProxyDialog::kHeightWithAuth);
        QCOMPARE(m_dialog->sizeState(), 2);
    }

    void selectorDropDown()
    {
        open(ProxySettings());
        BaseLineEdit *selector = child<BaseLineEdit>("cmd_type");
        QVERIFY(selector->isReadOnly());
        QCOMPARE(selector->text(), QStringLiteral("不使用代理"));

        QTest::mouseClick(selector, Qt::LeftButton);
        // A QPointer turns null when its object is deleted, so the waits for !list below check
        // that the list was destroyed and not merely hidden.
        QPointer<BasePullWidget> list = m_dialog->pullList();
        QVERIFY(list && list->isVisible());
        QCOMPARE(list->listWidget()->count(), 3);
        // The two leading spaces are part of the item's text.
        QCOMPARE(list->listWidget()->item(2)->text(), QStringLiteral("  同步默认浏览器代理"));
        // The list stands 8 pixels below the selector and sticks out 2 pixels on either side. Its
        // height is 32 for each of the three items plus 9, which makes 105.
        QCOMPARE(list->geometry(),
                 QRect(selector->x() - 2, selector->y() + selector->height() + 8, selector->width() + 4, 3 * 32 + 9));
        // A second click hides the same list; a third shows it again.
        QTest::mouseClick(selector, Qt::LeftButton);
        // Still the same object: hiding by a second click must not delete the list, unlike
        // choosing an item.
        QCOMPARE(m_dialog->pullList(), list.data());
        QVERIFY(!list->isVisible());
        QTest::mouseClick(selector, Qt::LeftButton);
        QVERIFY(list->isVisible());

        clickItem(list, 1);
        QTRY_VERIFY(!list);
        // The chosen text appears in the selector without leading spaces.
        QCOMPARE(selector->text(), QStringLiteral("手动"));
        QVERIFY(child<BaseLineEdit>("le_host")->isVisible());
        QVERIFY(child<BaseLineEdit>("le_port")->isVisible());

        // A press anywhere in the dialog closes an open list.
        QTest::mouseClick(selector, Qt::LeftButton);
        list = m_dialog->pullList();
        QVERIFY(list && list->isVisible());
        // Press and release are sent separately to show that the press alone closes the list. The
        // point lies 5 pixels above the bottom edge, away from the list.
        QTest::mousePress(m_dialog.get(), Qt::LeftButton, {}, QPoint(m_dialog->width() / 2, m_dialog->height() - 5));
        QTRY_VERIFY(!list);
        QTest::mouseRelease(m_dialog.get(), Qt::LeftButton, {}, QPoint(m_dialog->width() / 2, m_dialog->height() - 5));

        // The media and SOCKS5 selectors offer two items; a tab change closes an open list.
        child<QTabWidget>("tabWidget")->setCurrentIndex(1);
        QTest::mouseClick(child<BaseLineEdit>("le_type_udp"), Qt::LeftButton);
        list = m_dialog->pullList();
        QCOMPARE(list->listWidget()->count(), 2);
        child<QTabWidget>("tabWidget")->setCurrentIndex(2);
        QTRY_VERIFY(!list);
    }

    void systemProxySelection()
    {
        open(ProxySettings());
        // Set before the item is chosen, because the environment is read at that moment and not
        // when the dialog opens.
        qputenv("http_proxy", "http://10.20.30.40:8081");
        choose("cmd_type", 2);
        // Removed before the fields are checked, so that they must hold values taken over during
        // the choice.
        qunsetenv("http_proxy");
        QCOMPARE(child<BaseLineEdit>("le_host")->text(), QStringLiteral("10.20.30.40"));
        QCOMPARE(child<BaseLineEdit>("le_port")->text(), QStringLiteral("8081"));
        QVERIFY(!child<QLabel>("label_error")->isVisible());

        // Choosing the same item again has to look the proxy up afresh. There is none now, so the
        // old host is cleared, the error appears and saving is blocked.
        choose("cmd_type", 2);
        QVERIFY(child<BaseLineEdit>("le_host")->text().isEmpty());
        QVERIFY(child<QLabel>("label_error")->isVisible());
        QVERIFY(!child<QPushButton>("bt_ok")->isEnabled());
    }

    void portFieldsTakePortsOnly()
    {
        open(ProxySettings());
        choose("cmd_type", 1);
        BaseLineEdit *port = child<BaseLineEdit>("le_port");
        // The fifth digit would make 70000, above the highest port 65535, so it is refused and
        // 7000 stays.
        QTest::keyClicks(port, QStringLiteral("70000"));
        QCOMPARE(port->text(), QStringLiteral("7000"));
        port->clear();
        // A leading zero and the letter are refused, while 65535 itself, the highest port, is
        // accepted.
        QTest::keyClicks(port, QStringLiteral("0a65535"));
        QCOMPARE(port->text(), QStringLiteral("65535"));
        // A port without a host is not enough to save.
        QVERIFY(!child<QPushButton>("bt_ok")->isEnabled());
        QTest::keyClicks(child<BaseLineEdit>("le_host"), QStringLiteral("p.example.test"));
        QVERIFY(child<QPushButton>("bt_ok")->isEnabled());
    }

    void httpBackToNoProxyRestarts()
    {
        ProxySettings manual;
        manual.type = 1;
        manual.host = QStringLiteral("proxy.example.test");
        manual.port = 3128;
        // A SOCKS5 section is stored as well, to show that dropping the HTTP proxy leaves it as it
        // was.
        manual.socks5Type = 1;
        manual.socks5Host = QStringLiteral("127.0.0.1");
        manual.socks5Port = 1080;
        open(manual);
        // With SOCKS5 stored the dialog opens on that tab, so the HTTP tab has to be selected
        // before its selector can be clicked.
        child<QTabWidget>("tabWidget")->setCurrentIndex(0);
        choose("cmd_type", 0);
        // Opening with a manual HTTP proxy already sent a setProxy call, which must not be
        // mistaken for the one made by saving.
        m_control->clearCallLog();
        QTest::mouseClick(child<QPushButton>("bt_ok"), Qt::LeftButton);
        absorbQuit();

        QVERIFY(!m_dialog->isVisible());
        ProxySettings saved;
        ProxyDialog::_getCacheForProxy(saved);
        // Only the three HTTP fields are reset; the rest must equal what was stored.
        ProxySettings expected = manual;
        expected.type = 0;
        expected.host.clear();
        expected.port = 0;
        QVERIFY(saved == expected);
        const QJsonObject call = SimSdkFixture::lastArguments(m_control, QStringLiteral("setProxy"));
        // The type in the call names the section, 1 here and 3 when SOCKS5 is saved. It is not the
        // stored type, which is 0 by now. The empty host and port 0 are what tell the SDK to stop
        // using the proxy.
        QCOMPARE(call.value(QStringLiteral("type")).toInt(), 1);
        QCOMPARE(call.value(QStringLiteral("proxy")).toObject().value(QStringLiteral("host")).toString(), QString());
        QCOMPARE(call.value(QStringLiteral("proxy")).toObject().value(QStringLiteral("port")).toInt(), 0);
        QCOMPARE(g_started.size(), 1);
        // value(0) gives an empty string for an empty list, so a start without arguments fails the
        // comparison instead of reading past the end.
        QCOMPARE(g_started[0].arguments.value(0), QStringLiteral("reboot"));
    }

    void socks5SaveKeepsTheSecretOutOfTheLogs()
    {
        open(ProxySettings());
        child<QTabWidget>("tabWidget")->setCurrentIndex(2);
        choose("le_type_socks5", 1);
        QTest::keyClicks(child<BaseLineEdit>("le_host_socks5"), QStringLiteral("127.0.0.1"));
        QTest::keyClicks(child<BaseLineEdit>("le_port_socks5"), QStringLiteral("1080"));
        // Ticked before typing, since the credential fields are shown only with authentication on.
        QTest::mouseClick(child<QCheckBox>("cb_auth_socks5"), Qt::LeftButton);
        QTest::keyClicks(child<BaseLineEdit>("le_username_socks5"), QString::fromLatin1(kUser));
        QTest::keyClicks(child<BaseLineEdit>("le_pwd_socks5"), QString::fromLatin1(kPassword));
        QCOMPARE(child<BaseLineEdit>("le_pwd_socks5")->echoMode(), QLineEdit::Password);
        QTest::mouseClick(child<QPushButton>("bt_ok_socks5"), Qt::LeftButton);
        absorbQuit();

        // Parsed directly instead of through the dialog's own reader, so that the key names in the
        // stored record are checked too.
        const QJsonObject stored =
            QJsonDocument::fromJson(KyCache::instance()->getString(KyCacheKeys::settingProxy()).toUtf8()).object();
        // An exact count, so a key that is added to the record or dropped from it shows up here.
        QCOMPARE(stored.keys().size(), 13);
        QCOMPARE(stored.value(QStringLiteral("socks5Type")).toInt(), 1);
        QCOMPARE(stored.value(QStringLiteral("socks5Port")).toInt(), 1080);
        QCOMPARE(stored.value(QStringLiteral("password")).toString(), QString::fromLatin1(kPassword));
        QCOMPARE(stored.value(QStringLiteral("authChecked")).toBool(), true);
        QCOMPARE(stored.value(QStringLiteral("type")).toInt(), 0);

        const QJsonObject call = SimSdkFixture::lastArguments(m_control, QStringLiteral("setProxy"));
        QCOMPARE(call.value(QStringLiteral("type")).toInt(), 3);
        // The SDK has to receive the real password, or the proxy would turn the login down. The
        // masking checked below concerns only what is written to the logs.
        QCOMPARE(call.value(QStringLiteral("proxy")).toObject().value(QStringLiteral("password")).toString(),
                 QString::fromLatin1(kPassword));
        QCOMPARE(g_started.size(), 1);
        QCOMPARE(g_started[0].arguments.value(0), QStringLiteral("reboot"));

        for (const QString &line : SimSdkFixture::logLines(m_control))
            QVERIFY2(!line.contains(QLatin1String(kPassword)), qPrintable(line));
        QFile callLog(callLogPath());
        QVERIFY(callLog.open(QIODevice::ReadOnly));
        const QByteArray logged = callLog.readAll();
        // Shows that the file really holds the call. Without this, an empty log would pass the
        // check for the missing password.
        QVERIFY(logged.contains("setProxy"));
        QVERIFY(logged.contains("\"password\":\"***\""));
        QVERIFY(!logged.contains(kPassword));
    }

    void connectionTest_data()
    {
        QTest::addColumn<KySocks5TestProxy::Mode>("mode");
        QTest::addColumn<QByteArray>("password");
        QTest::addColumn<bool>("closed");
        QTest::addColumn<QString>("shown");

        using Mode = KySocks5TestProxy::Mode;
        // The literals in the last column are converted to QString as UTF-8 by QTest. Success is
        // shown as a toast and the failures as alerts; runTest() returns the text of either.
        QTest::newRow("right credentials") << Mode::Normal << kPassword << false << "代理连接测试成功！";
        QTest::newRow("wrong password") << Mode::Normal << QByteArray("guess") << false
                                        << "代理连接测试失败, 请检查用户名或密码是否正确";
        QTest::newRow("closed port") << Mode::Normal << kPassword << true << "代理连接测试失败, 网络问题";
        QTest::newRow("no acceptable method")
            << Mode::NoAcceptableMethod << kPassword << false << "代理连接测试失败, 认证方式错误";
        QTest::newRow("connect refused") << Mode::RefuseConnect << kPassword << false
                                         << "代理连接测试失败, 服务器拒绝了请求";
        // The proxy never completes the exchange, so this row ends only when a time limit runs
        // out.
        QTest::newRow("stalled proxy") << Mode::Stall << kPassword << false << "代理连接测试失败, 连接超时";
    }

    void connectionTest()
    {
        QFETCH(KySocks5TestProxy::Mode, mode);
        QFETCH(QByteArray, password);
        QFETCH(bool, closed);
        QFETCH(QString, shown);

        KySocks5TestProxy proxy;
        // Started first, because the port is known only once the proxy is listening.
        QVERIFY(proxy.start());
        proxy.setMode(mode);
        proxy.requireCredentials(kUser, kPassword);
        // For the closed port the record points to an address where nothing listens, and the
        // running proxy is not contacted.
        open(socks5Record(closed ? closedPort() : proxy.serverPort(), true, password));
        // The authentication box gets its stored state a moment after opening. Before that the
        // button clicked below is not on screen.
        QTRY_VERIFY(child<QWidget>("wgt_auth_socks5")->isVisible());

        // The wrong password's alert is kept as a picture beside the test.
        if (password != kPassword)
            m_shotPath = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("proxytest.png"));
        QCOMPARE(runTest("btn_test_socks5"), shown);
        // Cleared so that later rows do not overwrite the picture.
        m_shotPath.clear();
        const QJsonObject call = SimSdkFixture::lastArguments(m_control, QStringLiteral("validateSocksProxy"));
        QCOMPARE(call.value(QStringLiteral("proxy")).toObject().value(QStringLiteral("user")).toString(),
                 QString::fromLatin1(kUser));
        // With the right password the exchange gets as far as one connect request. The wrong one
        // is turned down during authentication, before any connect request, so 0 is expected.
        if (mode == KySocks5TestProxy::Mode::Normal && !closed)
            QCOMPARE(proxy.connectRequestCount(), password == kPassword ? 1 : 0);
        // The dialog stays open for another try.
        QVERIFY(m_dialog->isVisible());
    }

    // The dialog's own limit: past it the overlay goes, the buttons come back, the alert names the time-out, and the
    // SDK's late answer changes nothing.
    void testTimeLimitIgnoresTheLateAnswer()
    {
        KySocks5TestProxy proxy;
        QVERIFY(proxy.start());
        proxy.setMode(KySocks5TestProxy::Mode::Stall);
        // Stored without authentication, which is why the second test button is used below.
        open(socks5Record(proxy.serverPort(), false));
        // The normal limit is checked before it is replaced by a short one.
        QCOMPARE(m_dialog->testTimeLimitMs(), ProxyDialog::kTestTimeLimitMs);
        m_dialog->setTestTimeLimitMs(300);
        QSignalSpy answers(PyxaSdkAdaptor::getInstance(), &PyxaSdkAdaptor::sigSocksProxyValidateCompleted);

        QCOMPARE(runTest("btn_test_socks5_2"), QStringLiteral("代理连接测试失败, 连接超时"));
        // The SDK's own time-out produces the same text, so only the missing answer proves that it
        // was the dialog's limit that ran out.
        QCOMPARE(answers.count(), 0);

        // Watches for a second alert. It would be dismissed so that it cannot block the test, and
        // it would be noted in "seen".
        ModalWatcher late([](QWidget *modal) { qobject_cast<QDialog *>(modal)->reject(); });
        QVERIFY(answers.wait(kWaitMs));
        QCOMPARE(answers.at(0).at(0).toString(), QStringLiteral("SOCK_ERROR_TIMEOUT"));
        // Gives the dialog time to react to the answer before checking that it did not.
        QTest::qWait(200);
        QVERIFY(late.seen.isNull());
        QVERIFY(!m_dialog->hud()->isVisible());
        QVERIFY(child<QPushButton>("btn_test_socks5_2")->isEnabled());
    }

    void failureTexts()
    {
        // A code without a text of its own leaves only the common beginning; the code for an
        // unknown error has its own wording.
        QCOMPARE(ProxyDialog::_socksErrorText(QStringLiteral("SOCK_ERROR_SOMETHING")),
                 QStringLiteral("代理连接测试失败, "));
        QCOMPARE(ProxyDialog::_socksErrorText(QStringLiteral("SOCK_ERROR_UNKNOWN")),
                 QStringLiteral("代理连接测试失败, 未知错误"));
        open(ProxySettings());
        QCOMPARE(m_dialog->hud()->message(), QStringLiteral("正在测试…"));
        // The long texts wrap inside their labels.
        QLabel *warning = child<QLabel>("label_warning");
        QString text = warning->text();
        // Line breaks and spaces depend on the font and the label's width, so they are removed and
        // only the wording is compared.
        text.remove(QStringLiteral("<br/>")).remove(QLatin1Char('\n')).remove(QLatin1Char(' '));
        QCOMPARE(text, QStringLiteral("更改代理设置后，客户端会自动重启"));
        // A notice that needs two lines breaks after its comma, not inside a word.
        const QStringList lines = warning->text().split(QLatin1Char('\n'));
        QVERIFY2(lines.size() == 1 ||
                     lines == (QStringList{QStringLiteral("更改代理设置后，"), QStringLiteral("客户端会自动重启")}),
                 qPrintable(warning->text()));
        // Measured with the label's own font, so a line that would be cut off fails here.
        for (const QString &line : lines)
            QVERIFY2(warning->fontMetrics().horizontalAdvance(line) <= warning->width(), qPrintable(line));
    }
};

int main(int argc, char **argv)
{
    // Comes first because the path of the call log lies in the sandbox directory. The variable
    // itself has to be set before the simulated SDK is started.
    KyTest::isolateEnvironment();
    qputenv("PYXA_SIM_CALL_LOG", QFile::encodeName(callLogPath()));
    QApplication app(argc, argv);
    KyResources::init();
    // Restarts are recorded and reported as successful, so no second process is started while the
    // tests run.
    KyApplication::setDetachedStarter([](const QString &program, const QStringList &arguments) {
        g_started.append({program, arguments});
        return true;
    });
    // Uses the application's real reboot function. Its process start ends in the recorder above,
    // and its request to quit is what absorbQuit() clears.
    ProxyDialog::setRebooter(&KyApplication::reboot);
    TestProxyDialog tc;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&tc, argc, argv);
}

#include "tst_proxydialog.moc"
