// Server settings in the application store and the REST address handed to the SDK. The object is one per process
// and loads the store when first used, so the first slot sees an empty store.

#include "kycache.h"
#include "kyuilanguage.h"
#include "kycachekeys.h"
#include "kytest.h"
#include "uiconfig.h"

#include <QThread>

class TestUIConfig : public QObject
{
    Q_OBJECT

    QStringList m_handed;

    static QString stored(const QString &key) { return KyCache::instance()->getString(key); }

private slots:
    void initTestCase()
    {
        UIConfig::setRestServerFunction([this](const QString &server) {
            QCOMPARE(QThread::currentThread(), qApp->thread());
            m_handed << server;
        });
    }

    void cleanupTestCase()
    {
        UIConfig::setRestServerFunction(nullptr);
        KyUiLanguage::setReader(nullptr);
        UIConfig::setCloudConfigReader(nullptr);
    }

    void firstUseWritesTheDefaultsIntoAnEmptyStore()
    {
        QVERIFY(stored(KyCacheKeys::serverConfigServerName()).isEmpty());
        UIConfig *config = UIConfig::instance();
        QCOMPARE(UIConfig::instance(), config);
        QCOMPARE(stored(KyCacheKeys::serverConfigServerName()), UIConfig::defaultHost());
        QCOMPARE(stored(KyCacheKeys::serverConfigHttpPort()), QStringLiteral("80"));
        QCOMPARE(stored(KyCacheKeys::serverConfigHttpsPort()), QStringLiteral("443"));
        QCOMPARE(config->host, UIConfig::defaultHost());
        QCOMPARE(config->httpsPort, QStringLiteral("443"));
        QVERIFY(m_handed.isEmpty());
    }

    void reloadLetsStoredValuesWin()
    {
        UIConfig *config = UIConfig::instance();
        KyCache::instance()->set(QStringLiteral("meet.example.org"), KyCacheKeys::serverConfigServerName());
        KyCache::instance()->set(QStringLiteral("8080"), KyCacheKeys::serverConfigHttpPort());
        KyCache::instance()->set(QString(), KyCacheKeys::serverConfigHttpsPort());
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
        m_handed.clear();
        if (fromOtherThread) {
            // The sign-out report reaches it this way: queued to the GUI thread.
            QThread *worker = QThread::create(
                [config] { QMetaObject::invokeMethod(config, "updateRestServer", Qt::AutoConnection); });
            worker->start();
            QVERIFY(worker->wait(5000));
            delete worker;
            QVERIFY(m_handed.isEmpty());
        } else {
            config->updateRestServer();
        }
        QTRY_COMPARE(m_handed, QStringList({QStringLiteral("host:8443")}));
        QCOMPARE(stored(KyCacheKeys::serverConfigServerName()), QStringLiteral("host"));
        QCOMPARE(stored(KyCacheKeys::serverConfigHttpPort()), QStringLiteral("8080"));
        QCOMPARE(stored(KyCacheKeys::serverConfigHttpsPort()), QStringLiteral("8443"));
    }

    void defaultRestServerLeavesFieldsAndStore()
    {
        UIConfig *config = UIConfig::instance();
        config->host = QStringLiteral("zone1.zone.kyselqa.com");
        m_handed.clear();
        config->useDefaultRestServer();
        QCOMPARE(m_handed, QStringList({UIConfig::defaultHost()}));
        QCOMPARE(config->host, QStringLiteral("zone1.zone.kyselqa.com"));
        QCOMPARE(stored(KyCacheKeys::serverConfigServerName()), QStringLiteral("host"));
    }

    void serverNameFallsBackToTheDefault()
    {
        UIConfig *config = UIConfig::instance();
        QCOMPARE(config->serverName(), QStringLiteral("host"));
        KyCache::instance()->remove(KyCacheKeys::serverConfigServerName());
        config->host = QStringLiteral("current.example.org");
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
        KyCache::instance()->remove(KyCacheKeys::globalInfoAppName());
        KyUiLanguage::setReader([language] { return language; });
        UIConfig::setCloudConfigReader([](const QString &key) { return QStringLiteral("cloud ") + key; });
        QCOMPARE(UIConfig::instance()->appName(), name);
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
