// The upgrade controller's own rules against the simulated SDK: version comparison, progress reports and their log,
// the new-version tip computed on Qt's pool (cancelled by a second request), the home window's background download
// and what signing out keeps.

#include "apppaths.h"
#include "dialogcontext.h"
#include "kycloudconfigpresenter.h"
#include "kytest.h"
#include "pyxasdkadaptor.h"
#include "simsdkfixture.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QThreadPool>

namespace {
constexpr int kWaitMs = 20000;

int linesWith(PyxaSim::IPyxaSimControl *control, const QString &text)
{
    int count = 0;
    for (const QString &line : SimSdkFixture::logLines(control))
        count += line.contains(text) ? 1 : 0;
    return count;
}
} // namespace

class TestDialogContext : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    PyxaSim::IPyxaSimControl *m_control = nullptr;

    DialogContext *context() const { return DialogContext::instance(); }

    // A newer version found by the home window's check; its package, `size` bytes, already in the folder.
    void offerDownloadedPackage(int size)
    {
        QByteArray package(size, 'p');
        QFile file(QDir(AppPaths::appDir()).filePath(QStringLiteral("client.run")));
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        QCOMPARE(file.write(package), qint64(size));
        file.close();
        const QString digest = QCryptographicHash::hash(package, QCryptographicHash::Sha256).toHex();
        const QJsonObject section{{QStringLiteral("version"), QStringLiteral("99.0.0.1")},
                                  {QStringLiteral("fileName"), QStringLiteral("client.run")},
                                  {QStringLiteral("sha256"), digest},
                                  {QStringLiteral("url"), QStringLiteral("http://127.0.0.1:9/client.run")}};
        std::string error;
        QVERIFY(m_control->setUpgrade(QJsonDocument(section).toJson().constData(), &error));
        QSignalSpy answered(PyxaSdkAdaptor::getInstance(), &PyxaSdkAdaptor::sigUpgradeCheckResult);
        context()->upgradeCheck(UpgradeCheckFromTypeAuto);
        QVERIFY(answered.wait(kWaitMs));
        QVERIFY(context()->isNeedUpgrade);
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        QCOMPARE(SimSdkFixture::startAdaptor(m_dir.filePath(QStringLiteral("logs"))), 0);
        m_control = SimSdkFixture::control();
        QVERIFY(m_control);
        context()->init();
    }

    void init()
    {
        context()->onLogout();
        context()->isForceUpgrade = false;
        QThreadPool::globalInstance()->waitForDone();
        QCoreApplication::processEvents();
        m_control->clearCallLog();
    }

    void cleanupTestCase() { PyxaSdkAdaptor::getInstance()->shutdown(); }

    // Logged when the percentage moved 5 or more since the last logged one; reported every time, truncated.
    void progressIsLoggedEveryFivePercent()
    {
        QSignalSpy percents(context(), &DialogContext::sigDownloadPercent);
        const QString logged = QStringLiteral("Upgrade: DialogContext::onDownloadPercent");
        for (double percent : {3.0, 4.9, 5.0, 7.5, 10.1})
            context()->onDownloadPercent(percent);
        QVERIFY(m_control->sync(kWaitMs));
        QTRY_COMPARE_WITH_TIMEOUT(linesWith(m_control, logged), 2, kWaitMs);
        QList<int> values;
        for (const QList<QVariant> &args : percents)
            values.append(args.at(0).toInt());
        QCOMPARE(values, (QList<int>{3, 4, 5, 7, 10}));
        QVERIFY(context()->isDownloading());
        context()->onUpgradeDownloadResult(1, QStringLiteral("stopped"));
        QVERIFY(!context()->isDownloading());
    }

    void versions_data()
    {
        QTest::addColumn<QString>("candidate");
        QTest::addColumn<QString>("running");
        QTest::addColumn<bool>("newer");
        QTest::newRow("greater build") << "3.10.2.101" << "3.10.2.100" << true;
        QTest::newRow("no build part") << "3.10.2" << "3.10.2.100" << false;
        QTest::newRow("part of 100 or more") << "3.9.100" << "3.10.0" << false;
        QTest::newRow("minor beats patch") << "3.10.0" << "3.9.100" << true;
        QTest::newRow("same") << "3.10.2.5821" << "3.10.2.5821" << false;
        QTest::newRow("junk parts read as 0") << "3.x.1" << "3.0.0.9" << true;
        QTest::newRow("further parts ignored") << "3.10.2.1.9" << "3.10.2.1" << false;
    }

    void versions()
    {
        QFETCH(QString, candidate);
        QFETCH(QString, running);
        QFETCH(bool, newer);
        QCOMPARE(DialogContext::isNewerVersion(candidate, running), newer);
    }

    void minimumVersionNumber()
    {
        // The service sends the minimum version in this form.
        QCOMPARE(DialogContext::versionNumber(QStringLiteral("3.10.2.5821")), 31002);
        QCOMPARE(DialogContext::versionNumber(QStringLiteral("3.10")), 31000);
    }

    // Two requests in a row: the second cancels the first run and starts none, so nothing is delivered; a third
    // starts a run whose answer comes once. The run hashes the package while the GUI thread goes on.
    void tipRequestsCancelAndDeliverOnce()
    {
        offerDownloadedPackage(32 * 1024 * 1024);
        QSignalSpy answers(context(), &DialogContext::sigNeedTipsVisible);
        context()->checkNeedUpdateTipsAsync();
        context()->checkNeedUpdateTipsAsync();
        QThreadPool::globalInstance()->waitForDone();
        QCoreApplication::processEvents();
        QCOMPARE(answers.count(), 0);

        context()->checkNeedUpdateTipsAsync();
        QVERIFY(answers.wait(kWaitMs));
        QThreadPool::globalInstance()->waitForDone();
        QCoreApplication::processEvents();
        QCOMPARE(answers.count(), 1);
        QCOMPARE(answers.first().first().toBool(), true);

        // Deferred by the user: no tip.
        context()->hideUpdateDialog = true;
        context()->checkNeedUpdateTipsAsync();
        QVERIFY(answers.wait(kWaitMs));
        QCOMPARE(answers.last().first().toBool(), false);
    }

    // The tip job hashes a large package on the pool while the GUI thread takes further check results and cloud
    // configuration updates: one answer comes, and the shared state is guarded (this case is the one to run under
    // ThreadSanitizer).
    void tipJobWhileResultsAndCloudUpdatesArrive()
    {
        offerDownloadedPackage(200 * 1024 * 1024);
        QThreadPool::globalInstance()->waitForDone();
        QCoreApplication::processEvents();
        QSignalSpy answers(context(), &DialogContext::sigNeedTipsVisible);
        QSignalSpy checked(PyxaSdkAdaptor::getInstance(), &PyxaSdkAdaptor::sigUpgradeCheckResult);
        context()->checkNeedUpdateTipsAsync();
        int round = 0;
        while (answers.isEmpty() && round < 200) {
            context()->upgradeCheck(UpgradeCheckFromTypeAuto);
            QVERIFY(checked.wait(kWaitMs));
            PyxaSdkAdaptor::KyCloudConfigResult cloud;
            cloud.code = 0;
            // The configuration's values change under the job; none of them changes the decision.
            const QJsonObject values{{QStringLiteral("WindowsUpgrade"), "true"},
                                     {QStringLiteral("WindowsAddress"),
                                      QStringLiteral("https://example.com/download/%1").arg(round++)}};
            cloud.message = QJsonDocument(QJsonObject{{QStringLiteral("upgrade"), values}}).toJson().toStdString();
            KyCloudConfigPresenter::instance()->onCloudConfigResult(cloud);
            QCoreApplication::processEvents();
        }
        QThreadPool::globalInstance()->waitForDone();
        QCoreApplication::processEvents();
        QCOMPARE(answers.count(), 1);
        QCOMPARE(answers.first().first().toBool(), true);
        QVERIFY(round > 0);
        // Back to the default configuration for the cases that follow.
        PyxaSdkAdaptor::KyCloudConfigResult cloud;
        cloud.code = 0;
        const QJsonObject values{{QStringLiteral("WindowsUpgrade"), "true"}, {QStringLiteral("WindowsAddress"), ""}};
        cloud.message = QJsonDocument(QJsonObject{{QStringLiteral("upgrade"), values}}).toJson().toStdString();
        KyCloudConfigPresenter::instance()->onCloudConfigResult(cloud);
    }

    // The home window's background download starts only when needed, not forced, and not already present.
    void backgroundDownload_data()
    {
        QTest::addColumn<bool>("need");
        QTest::addColumn<bool>("forced");
        QTest::addColumn<bool>("packageReady");
        QTest::addColumn<bool>("starts");
        QTest::newRow("needed") << true << false << false << true;
        QTest::newRow("not needed") << false << false << false << false;
        QTest::newRow("forced upgrade") << true << true << false << false;
        QTest::newRow("package already verified") << true << false << true << false;
    }

    void backgroundDownload()
    {
        QFETCH(bool, need);
        QFETCH(bool, forced);
        QFETCH(bool, packageReady);
        QFETCH(bool, starts);
        QDir(AppPaths::appDir()).removeRecursively();
        if (packageReady)
            offerDownloadedPackage(1024);
        context()->hideUpdateDialog = false;
        context()->isForceUpgrade = forced;
        context()->beginDownloadAction(need, true);
        QCOMPARE(context()->isDownloading(), starts);
        QCOMPARE(SimSdkFixture::count(m_control, QStringLiteral("upgradeDownload")), starts ? 1 : 0);
        // Signing out stops the SDK's download but believes it runs until the SDK answers.
        context()->isUserStartDownload = true;
        context()->isDialogDownload = true;
        context()->onLogout();
        QCOMPARE(context()->isDownloading(), starts);
        QVERIFY(!context()->isUserStartDownload);
        QVERIFY(!context()->isDialogDownload);
        QVERIFY(!context()->hideUpdateDialog);
        QVERIFY(SimSdkFixture::count(m_control, QStringLiteral("upgradeStopDownload")) >= 1);
        QSignalSpy result(PyxaSdkAdaptor::getInstance(), &PyxaSdkAdaptor::sigUpgradeDownloadResult);
        if (starts)
            QVERIFY(result.wait(kWaitMs));
        QVERIFY(!context()->isDownloading());
    }

    void homeWindowCalls()
    {
        context()->upgradeCheck(UpgradeCheckFromTypeAuto);
        QCOMPARE(context()->checkType(), UpgradeCheckFromTypeAuto);
        QCOMPARE(SimSdkFixture::lastArguments(m_control, QStringLiteral("upgradeCheck")),
                 (QJsonObject{{QStringLiteral("platform"), QStringLiteral("desktop_pc")},
                              {QStringLiteral("text2"), QStringLiteral("adhoc")},
                              {QStringLiteral("text3"), QStringLiteral("win_qt")}}));
        context()->setMeetingWindowShowState(true);
        QVERIFY(context()->meetingWindowShown());
        context()->setMeetingWindowShowState(false);
        QVERIFY(!context()->meetingWindowShown());
    }
};

KY_TEST_MAIN(TestDialogContext)
#include "tst_dialogcontext.moc"
