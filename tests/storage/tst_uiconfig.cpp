// Server settings in the application store and the REST address handed to the SDK (the simulated one, through the
// adaptor). The object is one per process and loads the store when first used, so the first slot sees an empty store.

#include "kycache.h"
#include "kycachekeys.h"
#include "kymeetingkitconfigs.h"
#include "kytest.h"
#include "kyuilanguage.h"
#include "pyxasdkadaptor.h"
#include "simsdkfixture.h"
#include "uiconfig.h"

#include <QTemporaryDir>
#include <QThread>

// Qt Test runs these slots in the order they are declared, and the cases lean on that: the one
// UIConfig object and the one KyCache carry fields and stored values from slot to slot. For
// example, the "host" saved by updateRestServerHandsHostAndHttpsPortThenSaves is what the next two
// cases expect in the store, so a case that is moved or run alone can fail.
class TestUIConfig : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    PyxaSim::IPyxaSimControl *m_control = nullptr;

    // Reads the store past UIConfig, so that a case can tell a saved value from one held only in
    // the object's fields.
    static QString stored(const QString &key) { return KyCache::instance()->getString(key); }

    // The addresses handed to the SDK since the call log was last cleared.
    QStringList handed() const
    {
        // One entry per recorded call, in call order, so comparing the whole list also checks how
        // often the SDK was called.
        QStringList servers;
        for (const QJsonObject &call : SimSdkFixture::arguments(m_control, QStringLiteral("updateRestServer")))
            servers << call.value(QStringLiteral("server")).toString();
        return servers;
    }

private slots:
    void initTestCase()
    {
        // Started with an address of its own, the adaptor leaves the server settings unread.
        QVERIFY(m_dir.isValid());
        KyMeetingKitConfigs configs = KyMeetingKitConfigs::withBuildCredentials();
        configs.customLogDir = m_dir.path();
        configs.serverAddress = QStringLiteral("127.0.0.1:443");
        QCOMPARE(int(PyxaSdkAdaptor::getInstance()->init(configs)), 0);
        m_control = SimSdkFixture::control();
        QVERIFY(m_control);
        // Drops what init() recorded, so that the first case can check that creating UIConfig
        // hands no address to the SDK.
        m_control->clearCallLog();
    }

    void cleanupTestCase()
    {
        PyxaSdkAdaptor::getInstance()->shutdown();
        KyUiLanguage::setReader(nullptr);
        UIConfig::setCloudConfigReader(nullptr);
    }

    void firstUseWritesTheDefaultsIntoAnEmptyStore()
    {
        // Has to come before the first UIConfig::instance() of the process, because creating the
        // object already fills the store.
        QVERIFY(stored(KyCacheKeys::serverConfigServerName()).isEmpty());
        UIConfig *config = UIConfig::instance();
        QCOMPARE(UIConfig::instance(), config);
        QCOMPARE(stored(KyCacheKeys::serverConfigServerName()), UIConfig::defaultHost());
        QCOMPARE(stored(KyCacheKeys::serverConfigHttpPort()), QStringLiteral("80"));
        QCOMPARE(stored(KyCacheKeys::serverConfigHttpsPort()), QStringLiteral("443"));
        QCOMPARE(config->host, UIConfig::defaultHost());
        QCOMPARE(config->httpsPort, QStringLiteral("443"));
        QVERIFY(handed().isEmpty());
    }

    void reloadLetsStoredValuesWin()
    {
        UIConfig *config = UIConfig::instance();
        KyCache::instance()->set(QStringLiteral("meet.example.org"), KyCacheKeys::serverConfigServerName());
        KyCache::instance()->set(QStringLiteral("8080"), KyCacheKeys::serverConfigHttpPort());
        // An empty stored port counts as missing: the reload puts 443 into both the field and the
        // store.
        KyCache::instance()->set(QString(), KyCacheKeys::serverConfigHttpsPort());
        // A value that is neither stored nor the default, so finding 443 afterwards proves that
        // the reload replaced the field.
        config->httpsPort = QStringLiteral("1");
        config->reloadServerConfig();
        QCOMPARE(config->host, QStringLiteral("meet.example.org"));
        QCOMPARE(config->httpPort, QStringLiteral("8080"));
        QCOMPARE(config->httpsPort, QStringLiteral("443"));
        QCOMPARE(stored(KyCacheKeys::serverConfigHttpsPort()), QStringLiteral("443"));
    }

    void updateRestServerHandsHostAndHttpsPortThenSaves_data()
    {
        QTest::addColumn<bool>("fromOtherThread");
        QTest::newRow("direct") << false;
        QTest::newRow("by name from an SDK thread") << true;
    }

    void updateRestServerHandsHostAndHttpsPortThenSaves()
    {
        QFETCH(bool, fromOtherThread);
        UIConfig *config = UIConfig::instance();
        config->host = QStringLiteral("host");
        config->httpPort = QStringLiteral("8080");
        config->httpsPort = QStringLiteral("8443");
        m_control->clearCallLog();
        if (fromOtherThread) {
            // The sign-out report reaches it this way: queued to the GUI thread.
            QThread *worker = QThread::create(
                [config] { QMetaObject::invokeMethod(config, "updateRestServer", Qt::AutoConnection); });
            worker->start();
            // wait() blocks this thread without running its event loop, so the call queued by the
            // worker is still pending at the check below. Had it run directly on the worker, the
            // address would already be in the log.
            QVERIFY(worker->wait(5000));
            delete worker;
            QVERIFY(handed().isEmpty());
        } else {
            config->updateRestServer();
        }
        // QTRY_COMPARE turns the event loop, which is what lets the queued call run; in the direct
        // row it passes at once. The address takes the HTTPS port, 8443, while the HTTP port,
        // 8080, is only saved.
        QTRY_COMPARE(handed(), QStringList({QStringLiteral("host:8443")}));
        QCOMPARE(stored(KyCacheKeys::serverConfigServerName()), QStringLiteral("host"));
        QCOMPARE(stored(KyCacheKeys::serverConfigHttpPort()), QStringLiteral("8080"));
        QCOMPARE(stored(KyCacheKeys::serverConfigHttpsPort()), QStringLiteral("8443"));
    }

    void defaultRestServerLeavesFieldsAndStore()
    {
        UIConfig *config = UIConfig::instance();
        config->host = QStringLiteral("zone1.zone.kyselqa.com");
        m_control->clearCallLog();
        config->useDefaultRestServer();
        // The default address goes out as the bare host, without a port.
        QCOMPARE(handed(), QStringList({UIConfig::defaultHost()}));
        QCOMPARE(config->host, QStringLiteral("zone1.zone.kyselqa.com"));
        QCOMPARE(stored(KyCacheKeys::serverConfigServerName()), QStringLiteral("host"));
    }

    void serverNameFallsBackToTheDefault()
    {
        UIConfig *config = UIConfig::instance();
        // The field still holds the zone host from the case before, so the answer "host" shows
        // that serverName() reads the store.
        QCOMPARE(config->serverName(), QStringLiteral("host"));
        KyCache::instance()->remove(KyCacheKeys::serverConfigServerName());
        config->host = QStringLiteral("current.example.org");
        // With the key gone, the answer is the default host and not the field, yet after the call
        // the store holds the field's value.
        QCOMPARE(config->serverName(), UIConfig::defaultHost());
        QCOMPARE(stored(KyCacheKeys::serverConfigServerName()), QStringLiteral("current.example.org"));
    }

    void zoneServerIsACaseSensitiveSubstring_data()
    {
        QTest::addColumn<QString>("host");
        QTest::addColumn<bool>("zone");
        QTest::newRow("zone host") << "bj." + UIConfig::zoneDomain() << true;
        QTest::newRow("upper case") << UIConfig::zoneDomain().toUpper() << false;
        QTest::newRow("public cloud") << UIConfig::defaultHost() << false;
    }

    void zoneServerIsACaseSensitiveSubstring()
    {
        QFETCH(QString, host);
        QFETCH(bool, zone);
        UIConfig::instance()->host = host;
        QCOMPARE(UIConfig::instance()->isZoneServer(), zone);
    }

    void appNameComesFromTheCloudValueOfTheLanguage_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("name");
        QTest::newRow("zh_TW") << "zh_TW"
                               << "cloud appNameTw";
        QTest::newRow("zh_CN") << "zh_CN"
                               << "cloud appNameCn";
        QTest::newRow("en_US") << "en_US"
                               << "cloud appNameEn";
        QTest::newRow("other language") << "fr_FR"
                                        << "";
    }

    void appNameComesFromTheCloudValueOfTheLanguage()
    {
        QFETCH(QString, language);
        QFETCH(QString, name);
        // A stored name wins over the cloud value, so the name left by the previous row has to go
        // first.
        KyCache::instance()->remove(KyCacheKeys::globalInfoAppName());
        // Captured by value: the reader stays installed after this row's variables are gone.
        KyUiLanguage::setReader([language] { return language; });
        UIConfig::setCloudConfigReader([](const QString &key) { return QStringLiteral("cloud ") + key; });
        QCOMPARE(UIConfig::instance()->appName(), name);
        // For fr_FR the name is empty, and only contains() can tell a stored empty name from no
        // entry.
        QVERIFY(KyCache::instance()->contains(KyCacheKeys::globalInfoAppName()));
        QCOMPARE(stored(KyCacheKeys::globalInfoAppName()), name);

        // Once a name is stored, the language no longer matters.
        KyUiLanguage::setReader([] { return QStringLiteral("en_US"); });
        if (!name.isEmpty())
            QCOMPARE(UIConfig::instance()->appName(), name);
    }
};

KY_TEST_MAIN(TestUIConfig)
#include "tst_uiconfig.moc"
