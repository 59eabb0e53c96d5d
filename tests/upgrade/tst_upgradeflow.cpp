// The upgrade flow end to end against the simulated SDK: real check answers from its "upgrade" section, a real HTTP
// download from a loopback server the test runs (directly or through a stored HTTP proxy), the package's digest, the
// installer (a script that leaves a marker) started from the "app" folder, and the dialogs driven from inside their
// exec().

#include "aboutdialog.h"
#include "apppaths.h"
#include "dialogcontext.h"
#include "kycache.h"
#include "kycachekeys.h"
#include "kycloudconfigpresenter.h"
#include "kyhttptestproxy.h"
#include "kytest.h"
#include "login_upgrade_manager.h"
#include "proxydialog.h"
#include "pyxasdkadaptor.h"
#include "simsdkfixture.h"
#include "upgradedialog.h"
#include "upgradingdialog.h"
#include "json/jsonhelper.h"

#include "../login/modalrunner.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QRegularExpression>
#include <QPushButton>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTimer>

namespace {
constexpr int kWaitMs = 20000;
const QString kRunning = QStringLiteral("3.10.2.100");

// Serves one body over HTTP on 127.0.0.1 in `chunks` parts, one every 60 ms, so a download's progress moves.
class ChunkedServer : public QTcpServer
{
public:
    QByteArray body;
    int chunks = 8;
    int requests = 0;

protected:
    void incomingConnection(qintptr descriptor) override
    {
        auto *socket = new QTcpSocket(this);
        socket->setSocketDescriptor(descriptor);
        connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
            if (!socket->readAll().contains("\r\n\r\n") || socket->property("answered").toBool())
                return;
            socket->setProperty("answered", true);
            ++requests;
            socket->write("HTTP/1.1 200 OK\r\nContent-Type: application/octet-stream\r\nContent-Length: " +
                          QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n");
            const int step = qMax(1, (body.size() + chunks - 1) / chunks);
            auto *timer = new QTimer(socket);
            auto offset = std::make_shared<int>(0);
            connect(timer, &QTimer::timeout, socket, [this, socket, timer, step, offset] {
                socket->write(body.mid(*offset, step));
                *offset += step;
                if (*offset >= body.size()) {
                    timer->stop();
                    socket->disconnectFromHost();
                }
            });
            timer->start(60);
        });
    }
};

QString sha256Of(const QByteArray &data)
{
    return QString::fromLatin1(QCryptographicHash::hash(data, QCryptographicHash::Sha256).toHex());
}

bool writeFile(const QString &path, const QByteArray &data)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    return file.write(data) == data.size();
}
} // namespace

class TestUpgradeFlow : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    PyxaSim::IPyxaSimControl *m_control = nullptr;
    ChunkedServer m_server;
    QByteArray m_installer;
    QString m_marker;
    int m_quits = 0;

    DialogContext *context() const { return DialogContext::instance(); }
    QString packagePath(const QString &name) const { return QDir(AppPaths::appDir()).filePath(name); }

    // The service's offer; `sha256` empty means the installer's own digest.
    void offer(const QString &version, const QString &fileName, int minVersion, QString sha256 = QString())
    {
        if (sha256.isEmpty())
            sha256 = sha256Of(m_installer);
        const QJsonObject section{
            {QStringLiteral("version"), version},
            {QStringLiteral("fileName"), fileName},
            {QStringLiteral("url"), QStringLiteral("http://127.0.0.1:%1/pkg/%2").arg(m_server.serverPort()).arg(fileName)},
            {QStringLiteral("sha256"), sha256},
            {QStringLiteral("releaseNotes"), QStringLiteral("notes")},
            {QStringLiteral("minVersion"), minVersion}};
        std::string error;
        QVERIFY2(m_control->setUpgrade(QJsonDocument(section).toJson().constData(), &error), error.c_str());
    }

    // A check of the home window's kind, handled before this returns.
    void autoCheck()
    {
        QSignalSpy answered(PyxaSdkAdaptor::getInstance(), &PyxaSdkAdaptor::sigUpgradeCheckResult);
        context()->upgradeCheck(UpgradeCheckFromTypeAuto);
        QVERIFY(answered.wait(kWaitMs));
    }

    // Starts the download from the upgrade dialog's button (the dialog itself not shown) and waits for its result and
    // for the package's check, which ends beside the GUI thread.
    void downloadFromDialog()
    {
        QSignalSpy result(PyxaSdkAdaptor::getInstance(), &PyxaSdkAdaptor::sigUpgradeDownloadResult);
        context()->onUpgradeClicked(UpgradeDialogTypeNewVersion);
        QCOMPARE(context()->upgradeState(), 2);
        QVERIFY(result.wait(kWaitMs));
        QTRY_VERIFY_WITH_TIMEOUT(!context()->isVerifyingPackage(), kWaitMs);
    }

    bool installerRan() const { return QFile::exists(m_marker); }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        qunsetenv("http_proxy");
        qunsetenv("HTTP_PROXY");
        // The running version the client reports.
        const QString appDir = m_dir.filePath(QStringLiteral("bin"));
        QVERIFY(QDir().mkpath(appDir));
        QVERIFY(writeFile(QDir(appDir).filePath(QStringLiteral("userDefineVersion.txt")), kRunning.toUtf8()));

        QCOMPARE(SimSdkFixture::startAdaptor(m_dir.filePath(QStringLiteral("logs"))), 0);
        m_control = SimSdkFixture::control();
        QVERIFY(m_control);
        // After the SDK was loaded from beside the executable.
        AppPaths::setApplicationDirForTesting(appDir);
        DialogContext::setQuitHandler([this] { ++m_quits; });
        // This build downloads and installs new versions itself.
        PyxaSdkAdaptor::KyCloudConfigResult cloud;
        cloud.message = QJsonDocument(QJsonObject{{QStringLiteral("upgrade"),
                                                   QJsonObject{{QStringLiteral("WindowsUpgrade"), QStringLiteral("false")}}}})
                            .toJson()
                            .toStdString();
        KyCloudConfigPresenter::instance()->onCloudConfigResult(cloud);
        context()->init();

        m_marker = m_dir.filePath(QStringLiteral("installer-ran"));
        m_installer = "#!/bin/sh\necho ran > '" + m_marker.toUtf8() + "'\n";
        // Large enough to arrive in several parts.
        m_installer += QByteArray(64 * 1024, '#') + "\n";
        m_server.body = m_installer;
        QVERIFY(m_server.listen(QHostAddress::LocalHost));
    }

    void init()
    {
        QFile::remove(m_marker);
        QDir(AppPaths::appDir()).removeRecursively();
        m_quits = 0;
        context()->onLogout();
        context()->isForceUpgrade = false;
        login_upgrade_manager::instance()->setForceUpgrade(false);
        context()->setMeetingWindowShowState(false);
        m_control->clearScripts();
        m_control->clearCallLog();
    }

    void cleanupTestCase()
    {
        DialogContext::setQuitHandler(nullptr);
        PyxaSdkAdaptor::getInstance()->shutdown();
    }

    // From the About dialog: the check finds a newer version, "立即更新" downloads it while the bar moves, the
    // verified package's installer starts (user-only executable) and the dialog closes; with a stored HTTP proxy
    // the download goes through it.
    void aboutDialogDownloadsAndStartsTheInstaller_data()
    {
        QTest::addColumn<bool>("throughProxy");
        QTest::newRow("direct") << false;
        QTest::newRow("stored HTTP proxy") << true;
    }

    void aboutDialogDownloadsAndStartsTheInstaller()
    {
        QFETCH(bool, throughProxy);
        KyHttpTestProxy proxy;
        if (throughProxy) {
            QVERIFY(proxy.start());
            proxy.setTargetPort(m_server.serverPort());
            ProxySettings settings;
            settings.type = 1;
            settings.host = QStringLiteral("127.0.0.1");
            settings.port = proxy.serverPort();
            KyCache::instance()->set(JsonHelper::serializeStr(settings.toVariantMap()), KyCacheKeys::settingProxy());
            ProxyDialog::setProxyFormCache();
        }
        const QString name = QStringLiteral("client-3.10.2.101.run");
        offer(QStringLiteral("3.10.2.101"), name, 0);

        QString title;
        QList<int> percents;
        QSignalSpy states(context(), &DialogContext::sigUpgradeState);
        // Connections that end with this test.
        QObject scope;
        connect(context(), &DialogContext::sigDownloadPercent, &scope, [&percents](int p) { percents.append(p); });
        bool sawDownloaded = false;
        QPointer<UpgradeDialog> upgradeDialog = context()->upgradeDialog();
        connect(context(), &DialogContext::sigDownloadState, &scope, [&] {
            sawDownloaded = upgradeDialog && upgradeDialog->state() == UpgradeDialogTypeDownLoaded;
        });
        ModalWatcher about([](QWidget *modal) {
            QVERIFY(qobject_cast<AboutDialog *>(modal));
            modal->findChild<QPushButton *>(QStringLiteral("bt_up"))->click();
        });
        std::unique_ptr<ModalWatcher> update;
        QTimer armUpdate;
        connect(&armUpdate, &QTimer::timeout, &scope, [&] {
            auto *dialog = qobject_cast<UpgradeDialog *>(QApplication::activeModalWidget());
            if (!dialog || update)
                return;
            update = std::make_unique<ModalWatcher>([&title](QWidget *modal) {
                title = modal->findChild<QLabel *>(QStringLiteral("lb_title"))->text();
                modal->findChild<QPushButton *>(QStringLiteral("bt_ok"))->click();
            });
        });
        armUpdate.start(5);
        context()->onAboutExec();
        armUpdate.stop();

        QCOMPARE(title, QStringLiteral("检测到新版本"));
        QTRY_VERIFY_WITH_TIMEOUT(installerRan(), kWaitMs);
        QVERIFY(sawDownloaded);
        QVERIFY(!context()->upgradeDialog()->isVisible());
        QVERIFY2(percents.size() >= 3, qPrintable(QString::number(percents.size())));
        QCOMPARE(percents.last(), 100);
        QVERIFY(percents.first() < 100);
        QCOMPARE(states.last().at(0).toInt(), 4);
        QCOMPARE(QFile::permissions(packagePath(name)) & 0x7777,
                 QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadUser | QFile::WriteUser |
                     QFile::ExeUser);
        QCOMPARE(QFile::permissions(AppPaths::appDir()) & (QFile::ReadOther | QFile::WriteOther | QFile::ExeOther |
                                                           QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup),
                 QFile::Permissions());
        if (throughProxy) {
            QVERIFY2(proxy.requestLines().join(QLatin1Char('\n')).contains(QStringLiteral("GET http://127.0.0.1:%1/pkg/%2")
                                                                               .arg(m_server.serverPort())
                                                                               .arg(name)),
                     qPrintable(proxy.requestLines().join(QLatin1Char('\n'))));
            KyCache::instance()->set(QString(), KyCacheKeys::settingProxy());
            PyxaSdkAdaptor::getInstance()->setProxy(PyxaSDK::KyProxyType_HTTP, PyxaSDK::KyNetProxy());
        }
    }

    // A package that does not match its digest, or that changed after it was verified, is removed and not run
    // (state 5); the digest is compared trimmed and in any letter case, and one that is not a digest never matches.
    void packageDigests_data()
    {
        QTest::addColumn<QString>("digest");
        QTest::addColumn<bool>("tamperAfterVerifying");
        QTest::addColumn<int>("state");
        QTest::addColumn<bool>("runs");
        const QString good = sha256Of(m_installer);
        QTest::newRow("matches") << good << false << int(UpgradeDialogTypeDownLoaded) << true;
        QTest::newRow("upper case, padded") << (QStringLiteral(" ") + good.toUpper() + QStringLiteral("\n")) << false
                                            << int(UpgradeDialogTypeDownLoaded) << true;
        QTest::newRow("wrong") << sha256Of("other") << false << int(UpgradeDialogTypeDownLoadFailed) << false;
        QTest::newRow("not a digest") << QStringLiteral("error") << false << int(UpgradeDialogTypeDownLoadFailed)
                                      << false;
        QTest::newRow("changed after verifying") << good << true << int(UpgradeDialogTypeDownLoadFailed) << false;
    }

    void packageDigests()
    {
        QFETCH(QString, digest);
        QFETCH(bool, tamperAfterVerifying);
        QFETCH(int, state);
        QFETCH(bool, runs);
        const QString name = QStringLiteral("client.run");
        offer(QStringLiteral("3.10.2.101"), name, 0, digest);
        autoCheck();
        QVERIFY(context()->isNeedUpgrade);
        downloadFromDialog();
        if (tamperAfterVerifying) {
            QCOMPARE(context()->upgradeDialog()->state(), UpgradeDialogTypeDownLoaded);
            QVERIFY(context()->isPackageSha256Valid());
            QVERIFY(writeFile(packagePath(name), "#!/bin/sh\ntouch '" + m_marker.toUtf8() + "'\n"));
        }
        // The state-4 button starts the installer.
        if (context()->upgradeDialog()->state() == UpgradeDialogTypeDownLoaded)
            context()->onUpgradeClicked(UpgradeDialogTypeDownLoaded);
        QTRY_VERIFY_WITH_TIMEOUT(!context()->isVerifyingPackage(), kWaitMs);
        QCOMPARE(int(context()->upgradeDialog()->state()), state);
        if (runs) {
            QTRY_VERIFY_WITH_TIMEOUT(installerRan(), kWaitMs);
        } else {
            QVERIFY(!QFile::exists(packagePath(name)));
            QVERIFY(m_control->sync(kWaitMs));
            QCoreApplication::processEvents();
            QVERIFY(!installerRan());
        }
    }

    // While the started installer runs, the busy dialog shows and its indicator turns in 18-degree steps; the
    // installer's end takes it away, and the client keeps running.
    void upgradingDialogShowsWhileTheInstallerRuns()
    {
        const QByteArray plain = m_installer;
        const QString release = m_dir.filePath(QStringLiteral("release"));
        QFile::remove(release);
        m_installer = "#!/bin/sh\necho ran > '" + m_marker.toUtf8() + "'\nwhile [ ! -e '" + release.toUtf8() +
                      "' ]; do sleep 0.05; done\n";
        m_server.body = m_installer;
        const QString name = QStringLiteral("client.run");
        offer(QStringLiteral("3.10.2.101"), name, 0);
        autoCheck();
        downloadFromDialog();
        m_installer = plain;
        m_server.body = plain;
        QCOMPARE(context()->upgradeDialog()->state(), UpgradeDialogTypeDownLoaded);
        QVERIFY(!context()->upgradingDialog() || !context()->upgradingDialog()->isVisible());

        context()->onUpgradeClicked(UpgradeDialogTypeDownLoaded);
        UpgradingDialog *busy = context()->upgradingDialog();
        QVERIFY(busy);
        QVERIFY(busy->isVisible());
        QTRY_VERIFY_WITH_TIMEOUT(installerRan(), kWaitMs);
        QVERIFY(busy->timer()->isActive());
        const int before = busy->angle();
        QSignalSpy ticks(busy->timer(), &QTimer::timeout);
        QVERIFY(ticks.wait(kWaitMs));
        QCOMPARE(busy->angle(), (before + UpgradingDialog::kStepDegrees * ticks.count()) % 360);
        QVERIFY(busy->isVisible());

        QVERIFY(writeFile(release, "go"));
        QTRY_VERIFY_WITH_TIMEOUT(!busy->isVisible(), kWaitMs);
        QVERIFY(!busy->timer()->isActive());
        QCOMPARE(m_quits, 0);
    }

    // The indicator's steps wrap at a full turn.
    void upgradingIndicatorWrapsAtAFullTurn()
    {
        UpgradingDialog dialog;
        for (int i = 0; i < 19; ++i)
            dialog.step();
        QCOMPARE(dialog.angle(), (19 * UpgradingDialog::kStepDegrees) % 360);
        QCOMPARE(dialog.angle(), 342);
        dialog.step();
        QCOMPARE(dialog.angle(), 0);
        QVERIFY(!dialog.timer()->isActive());
    }

    // A package name from the service is a plain file name in the "app" folder; anything else makes the check a
    // failed one, and the service's download writes nothing outside the folder.
    void packageNameStaysInTheFolder()
    {
        const QString outside = QDir(AppPaths::appDataRoot()).filePath(QStringLiteral("x"));
        QFile::remove(outside);
        offer(QStringLiteral("3.10.2.101"), QStringLiteral("../x"), 0);
        QSignalSpy found(context(), &DialogContext::sigUpgradeVersionCheckResult);
        autoCheck();
        QVERIFY(!context()->isNeedUpgrade);
        QCOMPARE(found.count(), 0);
        const int requests = m_server.requests;
        QSignalSpy result(PyxaSdkAdaptor::getInstance(), &PyxaSdkAdaptor::sigUpgradeDownloadResult);
        PyxaSdkAdaptor::getInstance()->upgradeDownload();
        QVERIFY(result.wait(kWaitMs));
        QVERIFY(result.first().at(0).toInt() != 0);
        QVERIFY(!QFile::exists(outside));
        QCOMPARE(m_server.requests, requests);
        QVERIFY(QDir(AppPaths::appDir()).entryList(QDir::Files).isEmpty());
    }

    // Nothing newer from a manual check: the download folder is emptied, the later tip stays away, and the dialog
    // says the client is up to date; a failed check says so instead.
    void manualCheckResults_data()
    {
        QTest::addColumn<bool>("fails");
        QTest::addColumn<QString>("title");
        QTest::newRow("nothing newer") << false << QStringLiteral("已经是最新版本");
        QTest::newRow("check failed") << true << QStringLiteral("检测升级失败");
    }

    void manualCheckResults()
    {
        QFETCH(bool, fails);
        QFETCH(QString, title);
        QVERIFY(writeFile(packagePath(QStringLiteral("old.run")), "old"));
        offer(QStringLiteral("3.10.2"), QStringLiteral("client.run"), 0);
        if (fails) {
            m_control->scriptAnswer("upgradeCheck", [](PyxaSDK::IPyxaSDKCallbacks &cb) {
                PyxaSDK::KyUpgradeCheckResult failed;
                failed.code = 7;
                cb.onUpgradeCheckResult(failed);
            });
        }
        QString shown;
        int state = -1;
        ModalWatcher watcher([&](QWidget *modal) {
            auto *dialog = qobject_cast<UpgradeDialog *>(modal);
            QVERIFY(dialog);
            // The title wraps to the dialog's width.
            shown = dialog->findChild<QLabel *>(QStringLiteral("lb_title"))->text().remove(QRegularExpression(QStringLiteral("\\s")));
            state = dialog->state();
            dialog->reject();
        });
        context()->onUpgradeCheckClicked(UpgradeCheckFromTypeAboutPage);
        QCOMPARE(context()->upgradeState(), 1);
        QTRY_VERIFY_WITH_TIMEOUT(watcher.seen, kWaitMs);
        QCOMPARE(shown, title);
        QCOMPARE(state, int(UpgradeDialogTypeLatest));
        QTRY_COMPARE_WITH_TIMEOUT(context()->upgradeState(), 0, kWaitMs);
        QCOMPARE(QFile::exists(packagePath(QStringLiteral("old.run"))), fails);
        QCOMPARE(bool(context()->hideUpdateDialog), !fails);
    }

    // A minimum version above the running one forces the upgrade: no later button, and leaving the dialog quits.
    void forcedUpgradeQuitsWhenLeft()
    {
        offer(QStringLiteral("3.10.3.1"), QStringLiteral("client.run"), 31003);
        bool laterShown = true;
        ModalWatcher watcher([&laterShown](QWidget *modal) {
            auto *dialog = qobject_cast<UpgradeDialog *>(modal);
            QVERIFY(dialog);
            QCOMPARE(dialog->state(), UpgradeDialogTypeForce);
            laterShown = dialog->findChild<QPushButton *>(QStringLiteral("bt_cancel"))->isVisible();
            QMetaObject::invokeMethod(dialog, "closeUpgrade");
        });
        QSignalSpy found(context(), &DialogContext::sigUpgradeVersionCheckResult);
        autoCheck();
        QVERIFY(watcher.seen);
        QVERIFY(!laterShown);
        QVERIFY(context()->isForceUpgrade);
        QCOMPARE(found.count(), 1);
        QVERIFY(m_quits >= 1);
    }

    // While a meeting window shows, the forced dialog waits; it comes 2000 ms after the window hides, and when the
    // window showed again meanwhile it waits for the next hide.
    void forcedUpgradeWaitsForTheMeetingWindow()
    {
        offer(QStringLiteral("3.10.3.1"), QStringLiteral("client.run"), 31003);
        context()->setMeetingWindowShowState(true);
        QSignalSpy found(context(), &DialogContext::sigUpgradeVersionCheckResult);
        autoCheck();
        QCOMPARE(found.count(), 0);
        QVERIFY(!QApplication::activeModalWidget());

        // Hidden and shown again before the delay ends: still nothing.
        const QString held = QStringLiteral("meetingwindow is show ,upgrad close");
        const auto heldCount = [this, &held] {
            int n = 0;
            for (const QString &line : SimSdkFixture::logLines(m_control))
                n += line.contains(held) ? 1 : 0;
            return n;
        };
        QCOMPARE(heldCount(), 1);
        context()->setMeetingWindowShowState(false);
        context()->setMeetingWindowShowState(true);
        QTRY_COMPARE_WITH_TIMEOUT(heldCount(), 2, kWaitMs);
        QCOMPARE(found.count(), 0);

        ModalWatcher watcher([](QWidget *modal) {
            auto *dialog = qobject_cast<UpgradeDialog *>(modal);
            QVERIFY(dialog);
            QCOMPARE(dialog->state(), UpgradeDialogTypeForce);
            dialog->reject();
        });
        context()->setMeetingWindowShowState(false);
        QTRY_VERIFY_WITH_TIMEOUT(watcher.seen, kWaitMs);
        QCOMPARE(found.count(), 1);
        QTRY_VERIFY_WITH_TIMEOUT(m_quits >= 1, kWaitMs);
    }
};

KY_TEST_MAIN(TestUpgradeFlow)
#include "tst_upgradeflow.moc"
