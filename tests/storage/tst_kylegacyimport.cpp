// The import of the previous Windows client's Access database through QODBC. No Access file can be written on this
// platform, so the test's own ODBC driver (accessodbcdriver.c) serves an SQLite file with the old tables under the
// Access driver's name and connection-string keys; the statements, the binding and the ODBC path are the real
// ones. Passwords are encrypted here with AES-128-CTR and decrypted by the simulated SDK through the adaptor.

#include "apppaths.h"
#include "kycache.h"
#include "kycachekeys.h"
#include "kydatamigrationmanager.h"
#include "kysqlcipherdriver.h"
#include "kytest.h"
#include "localdatabaserows.h"
#include "pyxasdkadaptor.h"
#include "pyxasimcontrol.h"
#include "simsdkfixture.h"
#include "uiconfig.h"

#include <QDir>
#include <QJsonObject>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>

#include <openssl/evp.h>

namespace {
constexpr int kWaitMs = 10000;
// The password that the import must send in its connection string. initTestCase also hands it to
// the test ODBC driver through the environment, and verifyNoSecretLogged searches the log for it.
const QString kPassword = QStringLiteral(KY_LEGACY_ACCESS_DB_PASSWORD);
const QByteArray kKey = QByteArrayLiteral(KY_LEGACY_PASSWORD_KEY);
// Written into the old proxy row as the proxy's password, so that verifyNoSecretLogged can tell
// whether the import copies that row into the log.
const QString kProxySecret = QStringLiteral("proxySecret");
// 60 letters and 4 digits make 64 ASCII characters, which are 64 bytes in UTF-8 and exactly four
// AES blocks. The distinct ending shows up a result that was cut short.
const QString kMax64 = QString(60, QLatin1Char('p')) + QStringLiteral("1234");

// The old client's folder lies beside the application's own data root: cleanPath resolves the ".."
// in the text of the path. init() deletes this folder recursively, so it must stay inside the
// test's data area.
QString oldDir()
{
    return QDir::cleanPath(AppPaths::appDataRoot() + QStringLiteral("/../Vantor/VantorClient"));
}

QString oldDatabase()
{
    return oldDir() + QStringLiteral("/plinth.mdb");
}

// AES-128 in counter mode from a zero counter block, as the previous client stored its passwords, in Base64.
QString encrypt(const QString &password)
{
    const QByteArray plain = password.toUtf8();
    // Counter mode is a stream mode without padding, so the cipher text is as long as the plain
    // text: the 8 bytes of "pw-alice" give 8 bytes, or 12 characters in Base64. For the same
    // reason no final encryption step is needed.
    QByteArray cipher(plain.size(), '\0');
    const unsigned char iv[16] = {};
    EVP_CIPHER_CTX *ctx = EVP_CIPHER_CTX_new();
    int written = 0;
    // OpenSSL takes 16 bytes from the key pointer and 16 from the counter block without being told
    // their lengths, so kKey must hold at least 16 bytes.
    EVP_EncryptInit_ex(ctx, EVP_aes_128_ctr(), nullptr, reinterpret_cast<const unsigned char *>(kKey.constData()), iv);
    EVP_EncryptUpdate(ctx, reinterpret_cast<unsigned char *>(cipher.data()), &written,
                      reinterpret_cast<const unsigned char *>(plain.constData()), int(plain.size()));
    EVP_CIPHER_CTX_free(ctx);
    return QString::fromLatin1(cipher.toBase64());
}

// The values in commonStringTable are stored as Base64 of their UTF-8 text, while the keys beside
// them stay plain.
QString base64(const QString &text)
{
    return QString::fromLatin1(text.toUtf8().toBase64());
}

// Makes an SQL text literal by doubling the apostrophes inside: o'brien becomes 'o''brien'. The
// fixture needs it because its statements are put together as text, without bound values.
QString quoted(const QString &text)
{
    return QLatin1Char('\'') + QString(text).replace(QLatin1Char('\''), QStringLiteral("''")) + QLatin1Char('\'');
}

// The old tables of a complete installation. `brokenCommonStrings` gives commonStringTable columns that its
// statements do not name, so every lookup in it fails.
QStringList oldTables(bool brokenCommonStrings)
{
    // The statements run one at a time in this order, so each table is created before its rows are
    // inserted. The four users differ on purpose: one signs in automatically, one has an
    // apostrophe and a non-ASCII password, one has the 64-character password and one has an empty
    // password.
    QStringList s{
        QStringLiteral("create table serverAddress12(address text)"),
        QStringLiteral("insert into serverAddress12 values('{\"isUserAssignDomain\":true,\"mDisplayAddress\":"
                       "\"meet.old.test\",\"mHttpPort\":\"8081\",\"mHttpsPort\":\"8444\"}')"),
        QStringLiteral("create table proxyTableV0(proxy text)"),
        QStringLiteral("insert into proxyTableV0 values(%1)")
            .arg(quoted(QStringLiteral("{\"type\":1,\"host\":\"proxy.old.test\",\"port\":3128,\"user\":\"bob\","
                                       "\"password\":\"%1\"}")
                            .arg(kProxySecret))),
        QStringLiteral("create table UserLoginAutoInfo(account text, a text, b text, info text)"),
        // 2^32 + 77: the user store takes the low 32 bits.
        QStringLiteral(
            "insert into UserLoginAutoInfo values('alice', '', '', '{\"userProfile\":{\"id\":4294967373}}')"),
        QStringLiteral("create table users(account text, flag integer, password text, autologin integer)"),
        QStringLiteral("insert into users values('alice', 1, %1, 1)").arg(quoted(encrypt(QStringLiteral("pw-alice")))),
        QStringLiteral("insert into users values('o''brien', 0, %1, 0)")
            .arg(quoted(encrypt(QStringLiteral("秘密-pw")))),
        QStringLiteral("insert into users values('max64', 0, %1, 0)").arg(quoted(encrypt(kMax64))),
        QStringLiteral("insert into users values('nopw', 0, '', 0)"),
        QStringLiteral("create table customerConfig(config text)"),
        QStringLiteral("insert into customerConfig values('{\"haveShowedPrivacyPolicy\":false}')"),
        QStringLiteral("create table EnteringTone(tone integer)"),
        QStringLiteral("insert into EnteringTone values(0)"),
        QStringLiteral("create table FirstExperience(id text)"),
        QStringLiteral("insert into FirstExperience values('7')"),
        QStringLiteral("insert into FirstExperience values('9')"),
        QStringLiteral("create table AnnotateInfo(info text)"),
        QStringLiteral("insert into AnnotateInfo values('{\"ForbidOthersAnnotate\":true}')"),
        QStringLiteral("create table EntpriseDomain(domain text, remember integer)"),
        QStringLiteral("insert into EntpriseDomain values('sso.old.test', 1)"),
    };
    // The table exists but has the columns k and v, so a statement fails on the column name and
    // not on a missing table. The tables above are complete in both variants.
    if (brokenCommonStrings) {
        s << QStringLiteral("create table commonStringTable(k text, v text)");
        return s;
    }
    s << QStringLiteral("create table commonStringTable(commonStringKey text, commonString text)");
    // Only two of the four users get a LoginUserPwdEnhance entry, one false and one true. The
    // other two stay without one and so cover the default.
    const QList<QPair<QString, QString>> strings{
        {QStringLiteral("LoginUserPwdEnhance_alice"), QStringLiteral("{\"EnhancePwd\":false}")},
        {QStringLiteral("LoginUserPwdEnhance_max64"), QStringLiteral("{\"EnhancePwd\":true}")},
        {QStringLiteral("LocalAppSetting_alice"),
         QStringLiteral("{\"DefaultMicCameraConfig\":{\"IsSettingDisableMic\":true,\"IsSettingDisableCamera\":false,"
                        "\"LocalVideoPreviewFlipping\":true,\"IsUnmuteAudioQuery\":true,"
                        "\"IsShownSetDefaultBeforeMeeting\":true,\"IsShownSetDefaultAfterMeeting\":false}}")},
        {QStringLiteral("LocalSetting_alice"),
         QStringLiteral("{\"EnableShareAudio\":true,\"EnableFluentMode\":false,\"hideMiniWindowInSharing\":true,"
                        "\"mFaceDetectSetting\":3}")},
        {QStringLiteral("enableShowToolbarIncall"), QStringLiteral("FALSE")},
    };
    for (const auto &entry : strings)
        s << QStringLiteral("insert into commonStringTable values(%1, %2)")
                 .arg(quoted(entry.first), quoted(base64(entry.second)));
    return s;
}
} // namespace

// Runs the import against a freshly written old database and checks the account database, the
// cache, the server settings and the simulated SDK's log. The singletons live for the whole run,
// so init() puts the files, the flag and the log back before each test. A test that changes the
// environment must restore it itself.
class TestKyLegacyImport : public QObject
{
    Q_OBJECT

    PyxaSdkAdaptor *m_adaptor = nullptr;
    // Available only once the adaptor has started. It supplies the log lines and the recorded SDK
    // calls that the checks below read.
    PyxaSim::IPyxaSimControl *m_control = nullptr;
    KyDataMigrationManager *m_manager = nullptr;
    KyCache *m_cache = nullptr;
    // Holds odbcinst.ini and the logs folder. ODBCSYSINI points here, so the folder has to last as
    // long as the tests open ODBC connections.
    QTemporaryDir m_dir;

    static void writeOldDatabase(const QStringList &statements)
    {
        QVERIFY(QDir().mkpath(oldDir()));
        // Starts from an empty file: with an older one still there, the "create table" statements
        // would fail. SQLite creates the file again when it is opened.
        QFile::remove(oldDatabase());
        {
            // The connection has its own name, so the default connection is left alone. The inner
            // block destroys the query and the database handle before removeDatabase, which Qt
            // requires for a connection that is no longer in use.
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("fixture"));
            db.setDatabaseName(oldDatabase());
            QVERIFY2(db.open(), qPrintable(db.lastError().text()));
            for (const QString &statement : statements) {
                QSqlQuery query(db);
                QVERIFY2(query.exec(statement),
                         qPrintable(statement + QStringLiteral(": ") + query.lastError().text()));
            }
            db.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("fixture"));
    }

    // Compares the start of each line literally, spaces included: "UI SynWin:  win db path:" has
    // two spaces after the colon and matches only in that form.
    bool logged(const QString &prefix)
    {
        const QStringList lines = SimSdkFixture::logLines(m_control);
        return std::any_of(lines.begin(), lines.end(), [&](const QString &line) { return line.startsWith(prefix); });
    }

    // Looks for the database password, the AES key and the proxy password. It sees only what the
    // log holds at that moment, so it has to be called before the log is cleared.
    void verifyNoSecretLogged()
    {
        for (const QString &line : SimSdkFixture::logLines(m_control)) {
            QVERIFY2(!line.contains(kPassword), qPrintable(line));
            QVERIFY2(!line.contains(QString::fromLatin1(kKey)), qPrintable(line));
            QVERIFY2(!line.contains(kProxySecret), qPrintable(line));
        }
    }

    // The previous client's leftovers are still there, and the import runs again at the next start.
    void verifyOldDataKept()
    {
        QVERIFY(QFile::exists(oldDatabase()));
        // The fallback is the opposite of the expected value, so a flag that is missing from the
        // cache fails the check as well. The other getBool checks in this class choose their
        // fallback in the same way.
        QVERIFY(!m_cache->getBool(KyCacheKeys::synchronizedWinAppInfo(), true));
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        // The ODBC driver manager looks up drivers in the odbcinst.ini of the folder named by
        // ODBCSYSINI. The file and the variable must therefore be in place before the first ODBC
        // connection, and the section name must equal the driver name that the import asks for.
        QFile ini(m_dir.filePath(QStringLiteral("odbcinst.ini")));
        QVERIFY(ini.open(QIODevice::WriteOnly));
        ini.write("[Microsoft Access Driver (*.mdb)]\nDescription=Access files, served by SQLite\nDriver=" +
                  QByteArray(KY_TEST_ACCESS_DRIVER) + "\n");
        ini.close();
        qputenv("ODBCSYSINI", QFile::encodeName(m_dir.path()));
        // The password that the test driver accepts. unreadableDatabaseKeepsEverything changes it
        // for one import to make the connection fail.
        qputenv("KY_TEST_ODBC_PASSWORD", kPassword.toUtf8());

        // The imported accounts go into the encrypted account database, so its driver has to be
        // registered before an import runs.
        KySqlCipherDriver::registerDriver();
        m_cache = KyCache::instance();
        m_adaptor = PyxaSdkAdaptor::getInstance();
        QCOMPARE(SimSdkFixture::startAdaptor(m_dir.filePath(QStringLiteral("logs"))), 0);
        m_control = SimSdkFixture::control();
        QVERIFY(m_control);
        m_manager = KyDataMigrationManager::instance();
    }

    void cleanupTestCase() { m_adaptor->shutdown(); }

    void init()
    {
        // With the flag still set from an earlier test, the import would log that it is done and
        // read nothing.
        m_cache->set(false, KyCacheKeys::synchronizedWinAppInfo());
        // Without this, rows of an earlier import would be counted among the results of the next
        // one.
        QFile::remove(AppPaths::localDatabaseFile());
        QDir(oldDir()).removeRecursively();
        m_control->clearCallLog();
    }

    // Follows one full import from the old tables to each place it writes to, then starts it again
    // to show that the flag stops it, and last uses an imported account setting in a sign-in.
    void importMovesEverythingOnce()
    {
        writeOldDatabase(oldTables(false));
        // A second file in the old folder, so that the check further down proves the whole folder
        // is removed and not just the database.
        QFile leftover(oldDir() + QStringLiteral("/settings.ini"));
        QVERIFY(leftover.open(QIODevice::WriteOnly));
        leftover.close();

        QVERIFY(m_manager->synchronizeWinAppInfos());

        // Accounts, with their passwords decrypted by the SDK; the auto-login account decides login_auto.
        QCOMPARE(localDatabaseRows(QStringLiteral("select * from login_info order by username")),
                 (QStringList{QStringLiteral("alice|pw-alice"), QStringLiteral("max64|") + kMax64,
                              QStringLiteral("nopw|"), QStringLiteral("o'brien|秘密-pw")}));
        QCOMPARE(localDatabaseRows(QStringLiteral("select * from login_auto")), QStringList{QStringLiteral("TRUE")});
        // There are four accounts but three decryptions, because the one with the empty password
        // has nothing to decrypt.
        QVERIFY(m_control->waitForOperation("AESCTR_decrypt", 3, kWaitMs));
        const MigratedAccount alice = m_manager->findWinAccount(QStringLiteral("alice"));
        QVERIFY(alice.flag && alice.autoLogin && !alice.passwordEnhanced);
        QCOMPARE(alice.password, QStringLiteral("pw-alice"));
        // Without a stored flag an account counts as password-enhanced.
        QVERIFY(m_manager->findWinAccount(QStringLiteral("o'brien")).passwordEnhanced);
        // This account has a stored flag of true, while the one above has none. Both give true, by
        // different ways.
        QVERIFY(m_manager->findWinAccount(QStringLiteral("max64")).passwordEnhanced);

        // Application store and server settings.
        UIConfig *server = UIConfig::instance();
        QCOMPARE(server->host, QStringLiteral("meet.old.test"));
        QCOMPARE(server->httpPort, QStringLiteral("8081"));
        QCOMPARE(server->httpsPort, QStringLiteral("8444"));
        QCOMPARE(m_cache->getString(KyCacheKeys::serverConfigServerName()), QStringLiteral("meet.old.test"));
        QVERIFY(m_cache->getString(KyCacheKeys::settingProxy()).contains(QStringLiteral("proxy.old.test")));
        // The old row holds haveShowedPrivacyPolicy as false, yet true is expected here: the value
        // is not simply copied.
        QVERIFY(m_cache->getBool(KyCacheKeys::privacyDisplayed(), false));
        QCOMPARE(m_cache->getBool(KyCacheKeys::settingEnterSound(), true), false);
        // Each id is followed by a dash, the last one too: the rows 7 and 9 become "7-9-".
        QCOMPARE(m_cache->getString(KyCacheKeys::firstVideoUserIds()), QStringLiteral("7-9-"));
        QCOMPARE(m_cache->getString(KyCacheKeys::loginSso_Domain()), QStringLiteral("sso.old.test"));
        QVERIFY(m_cache->getBool(KyCacheKeys::loginSso_RememberDomain(), false));

        // The auto-login user's store (id 77).
        QVERIFY(m_cache->getBool(KyCacheKeys::settingRequestUnmute(), false));
        QVERIFY(m_cache->getBool(KyCacheKeys::settingVideoMirror(), false));
        QVERIFY(m_cache->getBool(KyCacheKeys::settingCameraMicSettingDisplayed(), false));
        // Asks for the key itself, since a read with a fallback could not tell a missing value
        // from a stored one.
        QVERIFY(!m_cache->contains(KyCacheKeys::settingCameraMicGuideDisplayed()));
        QVERIFY(m_cache->getBool(KyCacheKeys::settingMicMuteDefault(), false));
        QCOMPARE(m_cache->getBool(KyCacheKeys::settingCameraMuteDefault(), true), false);
        QVERIFY(m_cache->getBool(KyCacheKeys::settingsFaceDetectEnable(), false));
        // The old value is the upper-case text FALSE, not JSON as in the other entries of that
        // table.
        QCOMPARE(m_cache->getBool(KyCacheKeys::settingAlwaysShowToolbar(), true), false);
        // Share audio 0x1, hidden small window 0x8, no annotation by others 0x4; fluent mode off.
        QCOMPARE(m_cache->getInt32(KyCacheKeys::shareContentOptions(), -1), 0xd);
        m_cache->closeUserStore();
        // Opening store 77 by its id and reading the same value again proves that the import wrote
        // to that store and not to another one that happened to be open.
        m_cache->openUserStore(77);
        QCOMPARE(m_cache->getInt32(KyCacheKeys::shareContentOptions(), -1), 0xd);
        m_cache->closeUserStore();

        // Done: the old database and folder are gone, the flag is set, and no secret reached the log.
        QVERIFY(!QFile::exists(oldDatabase()));
        QVERIFY(!QFileInfo::exists(oldDir()));
        QVERIFY(m_cache->getBool(KyCacheKeys::synchronizedWinAppInfo(), false));
        verifyNoSecretLogged();

        // The next start only says so.
        writeOldDatabase(oldTables(false));
        // Emptied so that the check for a missing "win db path" line looks at the second start
        // only; the first import may have logged it.
        m_control->clearCallLog();
        QVERIFY(m_manager->synchronizeWinAppInfos());
        QVERIFY(logged(QStringLiteral("UI SynWin: need syn:1")));
        QVERIFY(!logged(QStringLiteral("UI SynWin:  win db path:")));
        // The file written for the second start is still there, so the import did not go on to its
        // clean-up.
        QVERIFY(QFile::exists(oldDatabase()));

        // The adaptor's password sign-in takes the imported accounts' flag for an already encrypted password.
        const std::string encrypted(128, 'e');
        m_adaptor->autoLogin("alice", encrypted);
        m_adaptor->autoLogin("o'brien", encrypted);
        QVERIFY(m_control->waitForOperation("autoLogin", 2, kWaitMs));
        QList<bool> strong;
        for (const QJsonObject &arguments : SimSdkFixture::arguments(m_control, QStringLiteral("autoLogin")))
            strong << arguments.value(QStringLiteral("strongPassword")).toBool();
        // The flag follows passwordEnhanced of the imported accounts, in the order of the calls:
        // false was stored for the first, and the second has no entry and counts as true.
        QCOMPARE(strong, (QList<bool>{false, true}));
    }

    void failedStatementKeepsTheOldData()
    {
        writeOldDatabase(oldTables(true));
        QVERIFY(!m_manager->synchronizeWinAppInfos());
        // A single failing table is enough to keep the old database and leave the flag unset,
        // although the accounts themselves were imported.
        verifyOldDataKept();
        // What could be read was still imported.
        QCOMPARE(localDatabaseRows(QStringLiteral("select username from login_info order by username")).size(), 4);
    }

    void unreadableDatabaseKeepsEverything_data()
    {
        QTest::addColumn<bool>("withFile");
        QTest::addColumn<QByteArray>("driverPassword");
        // Only an old database that is there is tried again at the next start.
        QTest::addColumn<bool>("doneAfter");
        // The driver is told to expect another password than the import sends, so the file exists
        // but cannot be opened.
        QTest::newRow("wrong password") << true << QByteArray("not-the-password") << false;
        // The password is right here, so the missing file alone makes the connection fail. With
        // nothing left to import, the flag is set.
        QTest::newRow("no database file") << false << kPassword.toUtf8() << true;
    }

    void unreadableDatabaseKeepsEverything()
    {
        QFETCH(bool, withFile);
        QFETCH(QByteArray, driverPassword);
        QFETCH(bool, doneAfter);
        if (withFile)
            writeOldDatabase(oldTables(false));
        qputenv("KY_TEST_ODBC_PASSWORD", driverPassword);
        const bool result = m_manager->synchronizeWinAppInfos();
        // Restored before the first check, because a failing QVERIFY returns at once and would
        // leave the wrong password to the tests that follow.
        qputenv("KY_TEST_ODBC_PASSWORD", kPassword.toUtf8());

        QVERIFY(!result);
        // Both rows go through the same steps: a first connection, a retry and then the final
        // error, each with its own log line.
        QVERIFY(logged(QStringLiteral("UI SynWin:  win db connect failed!")));
        QVERIFY(logged(QStringLiteral("UI SynWin: retry win db connect failed!")));
        QVERIFY(logged(QStringLiteral("SynWin: win db open failed:")));
        QCOMPARE(m_cache->getBool(KyCacheKeys::synchronizedWinAppInfo(), !doneAfter), doneAfter);
        // A failed import neither deletes an old database that is there nor creates one that was
        // missing.
        QCOMPARE(QFile::exists(oldDatabase()), withFile);
        verifyNoSecretLogged();
    }
};

KY_TEST_MAIN(TestKyLegacyImport)
#include "tst_kylegacyimport.moc"
