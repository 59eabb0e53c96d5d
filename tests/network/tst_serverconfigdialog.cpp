// The server address dialog against real MMKV and the simulated SDK: the host rule and the port check, what an
// accepted address does (the SDK's REST server, the stored keys, the signal), restoring the deployment's values and
// the hover borders.

#include "kycache.h"
#include "kycloudconfigpresenter.h"
#include "kytest.h"
#include "pyxasdkadaptor.h"
#include "serverconfigdialog.h"
#include "simsdkfixture.h"
#include "uiconfig.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <memory>

namespace {
const QString kInvalidHost = QStringLiteral("服务器地址输入非法，请输入有效的地址或IP");
const QString kInvalidPort = QStringLiteral("端口号输入错误");
// The keys are spelled out here instead of being taken from the program, so a changed key, which
// would lose the addresses users have already stored, fails the test.
const QString kHostKey = QStringLiteral("vantor://qt.app.service/serverConfig/serverName");
const QString kHttpKey = QStringLiteral("vantor://qt.app.service/serverConfig/httpPort");
const QString kHttpsKey = QStringLiteral("vantor://qt.app.service/serverConfig/httpsPort");

// Plays the configuration service's answer by calling the presenter's result handler directly,
// with code 0 and the values wrapped in a "server" object. The presenter outlives a single test,
// so a test that changes a value has to send the old one again.
void serviceSends(const QJsonObject &values)
{
    PyxaSdkAdaptor::KyCloudConfigResult result;
    result.code = 0;
    result.message = QJsonDocument(QJsonObject{{QStringLiteral("server"), values}}).toJson().toStdString();
    KyCloudConfigPresenter::instance()->onCloudConfigResult(result);
}
} // namespace

class TestServerConfigDialog : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    PyxaSim::IPyxaSimControl *m_control = nullptr;
    std::unique_ptr<ServerConfigDialog> m_dialog;

    // Matches both the widget type and the object name, and gives null when either differs.
    // Renaming a widget in the dialog therefore means changing the name in these tests too.
    template <typename T> T *child(const char *name) const { return m_dialog->findChild<T *>(QLatin1String(name)); }

    void open()
    {
        // Cleared before the dialog is built, so that an SDK call made while it is being built or
        // shown would be counted as well.
        m_control->clearCallLog();
        m_dialog = std::make_unique<ServerConfigDialog>();
        m_dialog->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_dialog.get()));
    }

    // setText() does not ask a validator, so letters and blanks reach the check behind the OK
    // button just as the row gives them.
    void fill(const QString &host, const QString &http, const QString &https)
    {
        child<QLineEdit>("serverNameEntryLogin")->setText(host);
        child<QLineEdit>("httpPortEntryLogin")->setText(http);
        child<QLineEdit>("httpsPortEntryLogin")->setText(https);
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        QCOMPARE(SimSdkFixture::startAdaptor(m_dir.filePath(QStringLiteral("logs"))), 0);
        m_control = SimSdkFixture::control();
        QVERIFY(m_control);
        KyCloudConfigPresenter::instance();
    }

    // The server settings live in a singleton and in the store, and both outlast a test. Setting
    // and saving them here gives every test and row the same start, which the checks for "nothing
    // was stored" rely on.
    void init()
    {
        UIConfig *server = UIConfig::instance();
        server->host = UIConfig::defaultHost();
        server->httpPort = QStringLiteral("80");
        server->httpsPort = QStringLiteral("443");
        server->saveServerConfig();
    }

    // Destroys the dialog after each test, also after a failed one, and so before the adaptor is
    // shut down.
    void cleanup() { m_dialog.reset(); }
    void cleanupTestCase() { PyxaSdkAdaptor::getInstance()->shutdown(); }

    void opensWithTheServerInUse()
    {
        // Changed in memory only, without saving. The fields must therefore show the settings in
        // use and not the stored copy, which still holds the values from init().
        UIConfig::instance()->host = QStringLiteral("meet.example.test");
        UIConfig::instance()->httpsPort = QStringLiteral("8443");
        open();
        QCOMPARE(child<QLineEdit>("serverNameEntryLogin")->text(), QStringLiteral("meet.example.test"));
        QCOMPARE(child<QLineEdit>("httpPortEntryLogin")->text(), QStringLiteral("80"));
        QCOMPARE(child<QLineEdit>("httpsPortEntryLogin")->text(), QStringLiteral("8443"));
        QCOMPARE(child<QLineEdit>("serverNameEntryLogin")->maxLength(), 100);
        // The label holds a single blank, not an empty text, while there is no error.
        QCOMPARE(child<QLabel>("error_label")->text(), QStringLiteral(" "));
        QCOMPARE(m_dialog->windowTitle(), QStringLiteral("设置服务器"));
    }

    void okButton_data()
    {
        QTest::addColumn<QString>("host");
        QTest::addColumn<QString>("http");
        QTest::addColumn<QString>("https");
        QTest::addColumn<QString>("error"); // empty: accepted

        QTest::newRow("ipv4 with 80 and 443") << "10.0.0.1"
                                              << "80"
                                              << "443" << QString();
        // The host rule looks at the form of the text, not at the size of the numbers, so 999
        // passes as part of an address.
        QTest::newRow("numbers are not range-checked") << "999.1.1.1"
                                                       << "80"
                                                       << "443" << QString();
        // A label may end with a hyphen, while the row further down shows that it may not start
        // with one. 65535 is the highest port there is and must still pass.
        QTest::newRow("name with a hyphen at a label's end") << "meet-.example-1.test"
                                                             << "8080"
                                                             << "65535" << QString();
        // A single label without a dot is refused, however familiar the name; the next row does
        // the same with a short one.
        QTest::newRow("localhost") << "localhost"
                                   << "80"
                                   << "443" << kInvalidHost;
        QTest::newRow("ab") << "ab"
                            << "80"
                            << "443" << kInvalidHost;
        // The text is not trimmed before the check, so one blank too many is an error.
        QTest::newRow("trailing blank") << "10.0.0.1 "
                                        << "80"
                                        << "443" << kInvalidHost;
        // In a regular expression "$" also matches just before a final line break, so this row
        // makes sure that the whole text is checked.
        QTest::newRow("trailing line break") << "10.0.0.1\n"
                                             << "80"
                                             << "443" << kInvalidHost;
        // The port has its own field, so a host that brings one along is refused.
        QTest::newRow("host with a port") << "10.0.0.1:443"
                                          << "80"
                                          << "443" << kInvalidHost;
        QTest::newRow("label starting with a hyphen") << "-a.example.test"
                                                      << "80"
                                                      << "443" << kInvalidHost;
        QTest::newRow("empty http port") << "10.0.0.1"
                                         << ""
                                         << "443" << kInvalidPort;
        // Both ports are wrong here, and the dialog still shows the one shared message.
        QTest::newRow("letters") << "10.0.0.1"
                                 << "abc"
                                 << "def" << kInvalidPort;
        // The first port is fine, so this error can only come from the second: 70000 is above
        // 65535.
        QTest::newRow("https port 70000") << "10.0.0.1"
                                          << "80"
                                          << "70000" << kInvalidPort;
        // 0 is a number but not a usable port, so the accepted range starts at 1.
        QTest::newRow("port 0") << "10.0.0.1"
                                << "0"
                                << "443" << kInvalidPort;
        // Ports are not trimmed either; the leading blank alone makes this one wrong.
        QTest::newRow("port with a blank") << "10.0.0.1"
                                           << "80"
                                           << " 443" << kInvalidPort;
    }

    void okButton()
    {
        QFETCH(QString, host);
        QFETCH(QString, http);
        QFETCH(QString, https);
        QFETCH(QString, error);

        open();
        // Set up before the click, because the signal is emitted while the click is being handled.
        QSignalSpy applied(m_dialog.get(), &ServerConfigDialog::sigOKButtonClicked);
        fill(host, http, https);
        QTest::mouseClick(child<QPushButton>("generalSetServerOKButton"), Qt::LeftButton);

        KyCache *cache = KyCache::instance();
        // A refused address must leave no trace: the dialog stays open with its message, no signal
        // is sent, the SDK is not called and the store still holds the host that init() saved.
        if (!error.isEmpty()) {
            QCOMPARE(child<QLabel>("error_label")->text(), error);
            QVERIFY(m_dialog->isVisible());
            QCOMPARE(applied.count(), 0);
            QCOMPARE(SimSdkFixture::count(m_control, QStringLiteral("updateRestServer")), 0);
            QCOMPARE(cache->getString(kHostKey), UIConfig::defaultHost());
            return;
        }
        QCOMPARE(applied.count(), 1);
        QVERIFY(!m_dialog->isVisible());
        QCOMPARE(SimSdkFixture::lastArguments(m_control, QStringLiteral("updateRestServer"))
                     .value(QStringLiteral("server"))
                     .toString(),
                 host + QLatin1Char(':') + https);
        QCOMPARE(cache->getString(kHostKey), host);
        QCOMPARE(cache->getString(kHttpKey), http);
        QCOMPARE(cache->getString(kHttpsKey), https);
    }

    void restoreTakesTheDeploymentsValues()
    {
        // Only the https port is sent, with a value that differs from the 443 set in init(), so
        // the check below can tell the deployment's value from the one in use.
        serviceSends(QJsonObject{{QStringLiteral("httpsPort"), QStringLiteral("8443")}});
        const QString host = KyCloudConfigPresenter::instance()->value(QStringLiteral("host"));
        QVERIFY(!host.isEmpty());
        open();
        // Typed values that must all be replaced; if one survived, it would show up in the SDK
        // call or in the field.
        fill(QStringLiteral("typed.example.test"), QStringLiteral("1"), QStringLiteral("2"));
        QSignalSpy applied(m_dialog.get(), &ServerConfigDialog::sigOKButtonClicked);
        QTest::mouseClick(child<QPushButton>("generalSetServerDefaultButton"), Qt::LeftButton);

        // Restoring applies the values at once, as OK does, without a second click.
        QCOMPARE(applied.count(), 1);
        QVERIFY(!m_dialog->isVisible());
        QCOMPARE(SimSdkFixture::lastArguments(m_control, QStringLiteral("updateRestServer"))
                     .value(QStringLiteral("server"))
                     .toString(),
                 host + QStringLiteral(":8443"));
        // The dialog is hidden but not destroyed, so its fields can still be read.
        QCOMPARE(child<QLineEdit>("httpsPortEntryLogin")->text(), QStringLiteral("8443"));
        QCOMPARE(KyCache::instance()->getString(kHttpsKey), QStringLiteral("8443"));
        // Gives the presenter its usual port back for the tests that follow.
        serviceSends(QJsonObject{{QStringLiteral("httpsPort"), QStringLiteral("443")}});
    }

    void cancelStoresNothing()
    {
        open();
        // These values would pass the check, so only the cancel button can be the reason that
        // nothing is stored.
        fill(QStringLiteral("10.0.0.9"), QStringLiteral("80"), QStringLiteral("443"));
        QTest::mouseClick(child<QPushButton>("generalSetServerCancelButton"), Qt::LeftButton);
        QVERIFY(!m_dialog->isVisible());
        QCOMPARE(SimSdkFixture::count(m_control, QStringLiteral("updateRestServer")), 0);
        QCOMPARE(KyCache::instance()->getString(kHostKey), UIConfig::defaultHost());
    }

    void hoverTurnsOnlyThatRowBlue()
    {
        open();
        QWidget *https = child<QWidget>("widget_5");
        QEvent enter(QEvent::Enter);
        // The event is sent straight to the widget, so the result does not depend on where the
        // real pointer is.
        QApplication::sendEvent(https, &enter);
        // The whole style sheet is compared. The selector names the row itself, which keeps the
        // border from spreading to the widgets inside it.
        QCOMPARE(https->styleSheet(), QStringLiteral("#widget_5{border:1px solid rgba(56,118,255,1);}"));
        // The other two rows must keep their grey border while this one is blue.
        for (const char *row : {"widget_2", "widget_4"})
            QVERIFY(child<QWidget>(row)->styleSheet().contains(QLatin1String("rgba(216,216,216,1)")));
        // Leaving has to bring the grey border back, or the row would stay blue.
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(https, &leave);
        QCOMPARE(https->styleSheet(), QStringLiteral("#widget_5{border:1px solid rgba(216,216,216,1);}"));
    }
};

KY_TEST_MAIN(TestServerConfigDialog)
#include "tst_serverconfigdialog.moc"
