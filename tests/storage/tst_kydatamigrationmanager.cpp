// The migration of the older SQLite tables of the encrypted account database, the language, the cached token
// sign-in and the account tables, on a real SQLCipher database and a real key-value cache, with the simulated SDK
// (loaded by the adaptor from beside the test) receiving the token sign-in.

#include "apppaths.h"
#include "events/kylangevent.h"
#include "kycache.h"
#include "kycachekeys.h"
#include "kydatamigrationmanager.h"
#include "kysqlcipherdriver.h"
#include "kytest.h"
#include "localdatabaserows.h"
#include "pyxasdkadaptor.h"
#include "pyxasimcontrol.h"
#include "simsdkfixture.h"

#include <QJsonObject>
#include <QSettings>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>

namespace {
// Upper bound, in milliseconds, for waiting on a call that must come. The check that a second call
// does not come uses 200 ms instead, since a wait for nothing always runs its full length.
constexpr int kWaitMs = 10000;

// Records the language events posted to the application object.
class LanguageEvents : public QObject
{
public:
    QStringList languages;

    // Watches without consuming: the base class returns false, so each event still goes on to its
    // receiver.
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // The type is compared first because static_cast does no check of its own.
        if (event->type() == QEvent::Type(KyLangEvent::EventType))
            languages << static_cast<KyLangEvent *>(event)->language();
        return QObject::eventFilter(watched, event);
    }
};

// Opens the settings file anew on each call. Used as a temporary, the object writes its pending
// changes when it is destroyed at the end of the statement, so a later call sees them.
QSettings registry()
{
    return QSettings(AppPaths::registrySettingsFile(AppPaths::urlProtocolRegistryKey()), QSettings::IniFormat);
}
} // namespace

// The slots share one adaptor, one cache and one manager for the whole run, so values written by
// one test are still in the cache for the next. init() resets the import flags, the language and
// both files; a test that depends on another key being absent or having a certain value has to
// arrange that itself.
class TestKyDataMigrationManager : public QObject
{
    Q_OBJECT

    PyxaSdkAdaptor *m_adaptor = nullptr;
    // Taken from the fixture only after the adaptor has started, and not deleted here.
    PyxaSim::IPyxaSimControl *m_control = nullptr;
    KyDataMigrationManager *m_manager = nullptr;
    KyCache *m_cache = nullptr;
    QTemporaryDir m_dir;

    // A fresh account database holding what the statements make.
    static void writeDatabase(const QStringList &statements)
    {
        // Deleting the old file first lets a test call this twice without its create statements
        // meeting tables from the first call. The result is ignored because the file may not exist
        // yet.
        QFile::remove(AppPaths::localDatabaseFile());
        QSqlDatabase db = AppPaths::openLocalDatabase();
        QVERIFY2(db.open(), qPrintable(db.lastError().text()));
        for (const QString &statement : statements) {
            // Declared inside the loop so that each query is destroyed before the connection is
            // closed.
            QSqlQuery query(db);
            QVERIFY2(query.exec(statement), qPrintable(statement + QStringLiteral(": ") + query.lastError().text()));
        }
        db.close();
    }

    // The credentials of every synchronousLoginCacheInfo call the SDK received.
    QList<QJsonObject> handedOver()
    {
        QList<QJsonObject> calls;
        // A call without a credentials object would still add an empty one, so the length of the
        // list equals the number of calls received.
        for (const QJsonObject &arguments :
             SimSdkFixture::arguments(m_control, QStringLiteral("synchronousLoginCacheInfo")))
            calls << arguments.value(QStringLiteral("credentials")).toObject();
        return calls;
    }

private slots:
    // The order matters: the cipher driver is registered before any test opens the database, and
    // the simulator's control is asked for only after the adaptor has reported 0.
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        KySqlCipherDriver::registerDriver();
        m_cache = KyCache::instance();
        m_adaptor = PyxaSdkAdaptor::getInstance();
        QCOMPARE(SimSdkFixture::startAdaptor(m_dir.filePath(QStringLiteral("logs"))), 0);
        m_control = SimSdkFixture::control();
        QVERIFY(m_control);
        m_manager = KyDataMigrationManager::instance();
    }

    void cleanupTestCase() { m_adaptor->shutdown(); }

    // Qt Test runs this before every test function and again before each row of a data-driven one.
    void init()
    {
        // A flag left at true by an earlier test would make the manager skip its import. The flags
        // are stored as false rather than removed, which the failure tests rely on when they read
        // them with a default of true.
        for (const QString &flag : {KyCacheKeys::synchronizedDataBaseToMMKV(),
                                    KyCacheKeys::synchronizedLoginCacheInfo(), KyCacheKeys::synchronizedWinAppInfo()})
            m_cache->set(false, flag);
        // The language is cleared both in the cache and in the settings file, so that a data row
        // giving neither really starts with neither.
        m_cache->remove(KyCacheKeys::settingLang());
        QFile::remove(registry().fileName());
        QFile::remove(AppPaths::localDatabaseFile());
        // Keeps calls made in earlier tests out of what handedOver() returns.
        m_control->clearCallLog();
    }

    void oldTablesReachTheCacheOnce()
    {
        // The second audio row must be ignored: only the first row of the table is copied. The
        // boolean columns are texts, '1' for shown and an empty text for not remembered.
        writeDatabase({
            QStringLiteral("create table audio_video_device(play text, capture text, video text)"),
            QStringLiteral("insert into audio_video_device values('Speakers', 'Microphone', 'Camera')"),
            QStringLiteral("insert into audio_video_device values('second', 'row', 'ignored')"),
            QStringLiteral("create table login_auto(auto_login_status text)"),
            QStringLiteral("insert into login_auto values('TRUE')"),
            QStringLiteral("create table server_ports(server text, http text, https text)"),
            QStringLiteral("insert into server_ports values('meet.example.test', '8080', '8443')"),
            QStringLiteral("create table common_info(app text, firm text)"),
            QStringLiteral("insert into common_info values('会议', 'Firm')"),
            QStringLiteral("create table privacy(shown text)"),
            QStringLiteral("insert into privacy values('1')"),
            QStringLiteral("create table ssologin_info(remember text)"),
            QStringLiteral("insert into ssologin_info values('')"),
            QStringLiteral("create table ssologinCompany_info(domain text)"),
            QStringLiteral("insert into ssologinCompany_info values('corp.example.test')"),
        });
        // Set to true beforehand and later read with a default of true, so a result of false can
        // only come from the import having written the empty text as false.
        m_cache->set(true, KyCacheKeys::loginSso_RememberDomain());

        QVERIFY(m_manager->synchronizeDataBaseToMMKV());
        const QList<QPair<QString, QString>> texts{
            {KyCacheKeys::deviceConfigAudioPlayName(), QStringLiteral("Speakers")},
            {KyCacheKeys::deviceConfigAudioCaptureName(), QStringLiteral("Microphone")},
            {KyCacheKeys::deviceConfigVideoDeviceName(), QStringLiteral("Camera")},
            {KyCacheKeys::loginAutoLoginStatus(), QStringLiteral("TRUE")},
            {KyCacheKeys::serverConfigServerName(), QStringLiteral("meet.example.test")},
            {KyCacheKeys::serverConfigHttpPort(), QStringLiteral("8080")},
            {KyCacheKeys::serverConfigHttpsPort(), QStringLiteral("8443")},
            {KyCacheKeys::globalInfoAppName(), QStringLiteral("会议")},
            {KyCacheKeys::globalInfoFirmName(), QStringLiteral("Firm")},
            {KyCacheKeys::loginSso_Domain(), QStringLiteral("corp.example.test")},
        };
        for (const auto &text : texts)
            QCOMPARE(m_cache->getString(text.first), text.second);
        // The default is the opposite of the expected value, so a key that was never written fails
        // the check. The other boolean reads follow the same pattern.
        QCOMPARE(m_cache->getBool(KyCacheKeys::privacyDisplayed(), false), true);
        // An empty text reads as "not remembered".
        QCOMPARE(m_cache->getBool(KyCacheKeys::loginSso_RememberDomain(), true), false);
        QVERIFY(m_cache->getBool(KyCacheKeys::synchronizedDataBaseToMMKV(), false));

        // The next start opens neither the database (which would create the file) nor writes the cache.
        m_cache->set(QStringLiteral("changed.example.test"), KyCacheKeys::serverConfigServerName());
        // Removal must succeed here, so the later check for a missing file shows that the second
        // call did not make a new one.
        QVERIFY(QFile::remove(AppPaths::localDatabaseFile()));
        QVERIFY(m_manager->synchronizeDataBaseToMMKV());
        QCOMPARE(m_cache->getString(KyCacheKeys::serverConfigServerName()), QStringLiteral("changed.example.test"));
        QVERIFY(!QFile::exists(AppPaths::localDatabaseFile()));
    }

    // Covers both cases at once: privacy exists but has no row, while server_ports does not exist.
    // Neither counts as a failure, so the import is still marked as done.
    void missingOrEmptyTablesWriteNothing()
    {
        writeDatabase({QStringLiteral("create table privacy(shown text)")});
        // An earlier test may have filled these keys, and init() does not clear them.
        m_cache->remove(KyCacheKeys::privacyDisplayed());
        m_cache->remove(KyCacheKeys::serverConfigServerName());
        QVERIFY(m_manager->synchronizeDataBaseToMMKV());
        // contains() tells an absent key from one that was written as false or as an empty text,
        // which a read with a default would not.
        QVERIFY(!m_cache->contains(KyCacheKeys::privacyDisplayed()));
        QVERIFY(!m_cache->contains(KyCacheKeys::serverConfigServerName()));
        QVERIFY(m_cache->getBool(KyCacheKeys::synchronizedDataBaseToMMKV(), false));
    }

    void withoutADatabaseFileBothImportsAreDoneAndNoFileIsMade()
    {
        QVERIFY(!QFile::exists(AppPaths::localDatabaseFile()));
        QVERIFY(m_manager->synchronizeDataBaseToMMKV());
        QVERIFY(m_manager->synchronousCacheLoginInfo());
        QVERIFY(m_cache->getBool(KyCacheKeys::synchronizedDataBaseToMMKV(), false));
        QVERIFY(m_cache->getBool(KyCacheKeys::synchronizedLoginCacheInfo(), false));
        QVERIFY(handedOver().isEmpty());
        QVERIFY(!QFile::exists(AppPaths::localDatabaseFile()));
    }

    void failingStatementLeavesTheFlagUnset()
    {
        // A view over a table that is gone: it exists, but selecting from it fails.
        writeDatabase({
            QStringLiteral("create view audio_video_device as select * from gone"),
            QStringLiteral("create table server_ports(server text, http text, https text)"),
            QStringLiteral("insert into server_ports values('kept.example.test', '80', '443')"),
        });
        // One failing table makes the whole step return false, although the remaining tables are
        // still processed.
        QVERIFY(!m_manager->synchronizeDataBaseToMMKV());
        // init() stored false, and the default is true, so this passes only if the stored false is
        // still there.
        QVERIFY(!m_cache->getBool(KyCacheKeys::synchronizedDataBaseToMMKV(), true));
        // The other tables are copied all the same, and the old data stays for the next start.
        QCOMPARE(m_cache->getString(KyCacheKeys::serverConfigServerName()), QStringLiteral("kept.example.test"));
        // The helper returns one string per row with the columns joined by '|'.
        QCOMPARE(localDatabaseRows(QStringLiteral("select * from server_ports")),
                 QStringList{QStringLiteral("kept.example.test|80|443")});

        // Once the statement succeeds, the step is done.
        writeDatabase({QStringLiteral("create table audio_video_device(play text, capture text, video text)")});
        // The flag was still false, so the import runs again; the table is empty now, which counts
        // as success.
        QVERIFY(m_manager->synchronizeDataBaseToMMKV());
        QVERIFY(m_cache->getBool(KyCacheKeys::synchronizedDataBaseToMMKV(), false));
    }

    // The posted column also gives the registry value expected afterwards: its first entry, or no
    // value at all when the list is empty.
    void languageIsSettled_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("inRegistry"); // null: no "Language" value
        QTest::addColumn<QStringList>("posted");
        QTest::newRow("registry differs and wins")
            << QStringLiteral("zh_CN") << QStringLiteral("en_US") << QStringList{QStringLiteral("en_US")};
        // A null QString means that the side is not set up at all, as opposed to holding an empty
        // text.
        QTest::newRow("stored only, written back")
            << QStringLiteral("zh_TW") << QString() << QStringList{QStringLiteral("zh_TW")};
        QTest::newRow("registry only") << QString() << QStringLiteral("en_US") << QStringList{QStringLiteral("en_US")};
        QTest::newRow("neither") << QString() << QString() << QStringList();
    }

    void languageIsSettled()
    {
        QFETCH(QString, stored);
        QFETCH(QString, inRegistry);
        QFETCH(QStringList, posted);
        // Null skips the write, leaving the key absent after init() removed it.
        if (!stored.isNull())
            m_cache->set(stored, KyCacheKeys::settingLang());
        if (!inRegistry.isNull())
            registry().setValue(QStringLiteral("Language"), inRegistry);

        LanguageEvents events;
        // Installed before the migration so that no event can slip past, and removed again before
        // the checks.
        qApp->installEventFilter(&events);
        QVERIFY(m_manager->synchronizeDataBaseToMMKV());
        // The language event is posted, not sent, and no event loop runs here. This delivers the
        // pending events of that type to the application object at once, where the filter sees
        // them.
        QCoreApplication::sendPostedEvents(qApp, KyLangEvent::EventType);
        qApp->removeEventFilter(&events);

        QCOMPARE(events.languages, posted);
        // value(0) of an empty list is an empty string, and so is a missing setting read as text.
        // The check after this one therefore tells a missing value from an empty one.
        QCOMPARE(registry().value(QStringLiteral("Language")).toString(), posted.value(0));
        QCOMPARE(registry().contains(QStringLiteral("Language")), !posted.isEmpty());
    }

    void tokenSignInReachesTheSdk()
    {
        QStringList columns{QStringLiteral("account text")};
        // Gives 21 columns, account followed by c1 to c20, so the number in a name is also the
        // index of the column. They have no declared type, so SQLite keeps the integers and texts
        // as inserted.
        for (int i = 1; i <= 20; ++i)
            columns << QStringLiteral("c%1").arg(i);
        writeDatabase({
            QStringLiteral("create table login_info_cached(%1)").arg(columns.join(QLatin1Char(','))),
            // Column 1 holds 2^32 + 1, cut to the 32-bit field; column 19 is not used.
            QStringLiteral("insert into login_info_cached values('tokenLoginUserName', 4294967297, 't2', 't3', 't4', "
                           "'t5', -7, 't7', 't8', 1, '令牌', 1, 0, 1, 0, 't15', 't16', 't17', 't18', 'unused', "
                           "1234567890123)"),
            QStringLiteral("insert into login_info_cached(account, c2) values('someone else', 'other')"),
        });
        QVERIFY(m_manager->synchronousCacheLoginInfo());
        // The SDK may receive the call after the manager has returned, so the log is read only
        // once the call has arrived.
        QVERIFY(m_control->waitForOperation("synchronousLoginCacheInfo", 1, kWaitMs));
        const QList<QJsonObject> calls = handedOver();
        // The row of 'someone else' must not lead to a call of its own.
        QCOMPARE(calls.size(), 1);

        // Record field (named after its byte offset) and the column value it carries.
        const QList<QPair<const char *, QVariant>> fields{
            {"text0", QStringLiteral("t2")},
            {"text4", QStringLiteral("t3")},
            {"text8", QStringLiteral("t4")},
            {"text12", QStringLiteral("t5")},
            {"int16", 1},
            {"int20", -7},
            {"text24", QStringLiteral("t7")},
            {"text28", QStringLiteral("t8")},
            {"flag32", true},
            {"text36", QStringLiteral("令牌")},
            {"flag40", true},
            {"flag41", false},
            {"flag42", true},
            {"flag43", false},
            {"text44", QStringLiteral("t15")},
            {"text48", QStringLiteral("t16")},
            {"text52", QStringLiteral("t17")},
            {"text56", QStringLiteral("t18")},
            {"int64", qint64(1234567890123)},
            {"text72", QString()},
            {"flag76", false},
        };
        for (const auto &field : fields) {
            // text72 and flag76 take no column but must still be present, as empty and false.
            // QVariant compares numbers by value, so c1, 4294967297 minus 4294967296, matches the
            // int 1 in int16.
            const QJsonValue value = calls.first().value(QString::fromLatin1(field.first));
            QVERIFY2(!value.isUndefined() && value.toVariant() == field.second, field.first);
        }
        QVERIFY(m_cache->getBool(KyCacheKeys::synchronizedLoginCacheInfo(), false));

        // Handed over once: the next start does nothing.
        QVERIFY(m_manager->synchronousCacheLoginInfo());
        QVERIFY(!m_control->waitForOperation("synchronousLoginCacheInfo", 2, 200));
    }

    void tokenSignInWithoutItsRowHandsOverNothing_data()
    {
        QTest::addColumn<QStringList>("statements");
        // The table has only three columns, so the import must find that its row is missing
        // without needing the other columns.
        QTest::newRow("other rows only") << QStringList{
            QStringLiteral("create table login_info_cached(account text, c1 integer, c2 text)"),
            QStringLiteral("insert into login_info_cached values('someone else', 1, 'x')"),
        };
        // With no statements, writeDatabase() still replaces the old file and opens a database
        // without tables.
        QTest::newRow("no table") << QStringList();
    }

    void tokenSignInWithoutItsRowHandsOverNothing()
    {
        QFETCH(QStringList, statements);
        writeDatabase(statements);
        QVERIFY(m_manager->synchronousCacheLoginInfo());
        // Nothing to hand over counts as done, so later starts do not look again.
        QVERIFY(m_cache->getBool(KyCacheKeys::synchronizedLoginCacheInfo(), false));
        QVERIFY(handedOver().isEmpty());
    }

    void failedTokenStatementLeavesTheFlagUnset()
    {
        // As with the audio table, the view exists but cannot be read, which has to be told apart
        // from a table that does not exist.
        writeDatabase({QStringLiteral("create view login_info_cached as select * from gone")});
        QVERIFY(!m_manager->synchronousCacheLoginInfo());
        QVERIFY(!m_cache->getBool(KyCacheKeys::synchronizedLoginCacheInfo(), true));
    }

    void accountsAreReplacedWithBoundValues()
    {
        // The doubled quote is SQL for one apostrophe, so the stored name is o'brien. It is the
        // primary key, so saving that account again has to replace the row; a plain insert would
        // be refused.
        writeDatabase({
            QStringLiteral("create table login_info(username text primary key,password text)"),
            QStringLiteral("insert into login_info values('o''brien', 'old')"),
        });
        // The fourth value is the auto-login setting, which decides between TRUE and FALSE in
        // login_auto below. The apostrophes in name and password would end a quoted SQL text early
        // if they were pasted into the statement.
        MigratedAccount apostrophe{QStringLiteral("o'brien"), QStringLiteral("new'pw"), false, true, false};
        MigratedAccount plain{QStringLiteral("alice"), QStringLiteral("secret"), false, false, false};
        QVERIFY(m_manager->saveLoginInfoToDB({apostrophe, plain}));
        QCOMPARE(localDatabaseRows(QStringLiteral("select * from login_info order by username")),
                 (QStringList{QStringLiteral("alice|secret"), QStringLiteral("o'brien|new'pw")}));

        // The test never creates login_auto, so the manager has to make it. The second call must
        // replace the row: one entry is expected after each.
        QVERIFY(m_manager->SynchronizeWinCurLoginInfoToDB(apostrophe));
        QCOMPARE(localDatabaseRows(QStringLiteral("select * from login_auto")), QStringList{QStringLiteral("TRUE")});
        QVERIFY(m_manager->SynchronizeWinCurLoginInfoToDB(plain));
        QCOMPARE(localDatabaseRows(QStringLiteral("select * from login_auto")), QStringList{QStringLiteral("FALSE")});
        QCOMPARE(localDatabaseRows(QStringLiteral("select * from login_info order by username")),
                 (QStringList{QStringLiteral("alice|secret"), QStringLiteral("o'brien|new'pw")}));

        // Without a name nothing is written.
        QVERIFY(!m_manager->SynchronizeWinCurLoginInfoToDB(MigratedAccount{}));
        QCOMPARE(localDatabaseRows(QStringLiteral("select * from login_auto")), QStringList{QStringLiteral("FALSE")});
    }

    void failedAccountWritesAreReported_data()
    {
        QTest::addColumn<QStringList>("statements");
        QTest::addColumn<bool>("autoLogin");
        QTest::addColumn<bool>("saveResult");
        // Selecting from this view works but SQLite refuses to write to it, so both functions
        // fail.
        QTest::newRow("login_info cannot be written")
            << QStringList{QStringLiteral("create view login_info as select 'x' as username, 'y' as password")} << true
            << false;
        // Auto-login is true, so the row would be 'TRUE', which the constraint rejects. Saving the
        // accounts does not touch this table and succeeds; only the call for the current account
        // fails.
        QTest::newRow("login_auto refuses the row")
            << QStringList{QStringLiteral("create table login_auto(auto_login_status text "
                                          "check(auto_login_status = 'FALSE'))")}
            << true << true;
    }

    void failedAccountWritesAreReported()
    {
        QFETCH(QStringList, statements);
        QFETCH(bool, autoLogin);
        QFETCH(bool, saveResult);
        writeDatabase(statements);
        const MigratedAccount account{QStringLiteral("alice"), QStringLiteral("secret"), false, autoLogin, false};
        QCOMPARE(m_manager->saveLoginInfoToDB({account}), saveResult);
        QVERIFY(!m_manager->SynchronizeWinCurLoginInfoToDB(account));
    }

    // The number in each setter's name is the bit it changes within one stored integer, and the
    // other bits must survive each change.
    void shareOptionsAreStoredAsAWhole()
    {
        m_cache->openUserStore(4711);
        // Options 1, 2 and 8 are cleared first so that bits left in the store cannot affect the
        // result; 4 and 1 are then set, giving 4 + 1 = 5. The default of -1 would reveal a value
        // that was never stored.
        m_manager->setShareOption1(false);
        m_manager->setShareOption2(false);
        m_manager->setShareOption8(false);
        m_manager->setShareOption4(true);
        m_manager->setShareOption1(true);
        QCOMPARE(m_cache->getInt32(KyCacheKeys::shareContentOptions(), -1), 5);
        // Clearing 4 takes 5 down to 1. Setting 8 and 2 afterwards gives 1 + 8 + 2 = 11, which is
        // 0xb.
        m_manager->setShareOption4(false);
        QCOMPARE(m_cache->getInt32(KyCacheKeys::shareContentOptions(), -1), 1);
        m_manager->setShareOption8(true);
        m_manager->setShareOption2(true);
        QCOMPARE(m_cache->getInt32(KyCacheKeys::shareContentOptions(), -1), 0xb);
        m_cache->closeUserStore();
    }

    void unknownAccountIsAnEmptyRecord()
    {
        // A failed lookup is recognised by its empty account name, as the function returns a
        // record either way.
        const MigratedAccount none = m_manager->findWinAccount(QStringLiteral("nobody"));
        QVERIFY(none.account.isEmpty() && none.password.isEmpty());
        QVERIFY(!none.flag && !none.autoLogin && !none.passwordEnhanced);
    }
};

KY_TEST_MAIN(TestKyDataMigrationManager)
#include "tst_kydatamigrationmanager.moc"
