/*
 * Checks the SQLITECIPHER driver for Qt SQL against real files: encryption, password checks, bound
 * values, results, transactions, errors and the reuse of derived keys. initTestCase registers the
 * driver and creates accounts.db with two rows, which later tests open again and count, so a test
 * that changes them has to undo it. Connections mostly go through withConnection, which opens a
 * scope for the handle and removes the connection afterwards. The sqlcipher command-line tool
 * serves as an independent reader of the files. The last test turns to the application's own
 * default connection and expects that no named connection is left over.
 */
#include "apppaths.h"
#include "kylogcapture.h"
#include "kysqlcipherdriver.h"
#include "kytest.h"
#include "logmessage.h"

#include <QProcess>
#include <QScopeGuard>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStandardPaths>

namespace {
const QString kDriver = QStringLiteral("SQLITECIPHER");
// The connection option that selects the cipher. openChecksThePassword also opens the file without
// it and with an unknown cipher.
const QString kCipher = QStringLiteral("QSQLITE_USE_CIPHER=sqlcipher");
const QString kPassword = QStringLiteral("s3cret-pw");

// Created by initTestCase and shared by the tests, which expect exactly two rows in login_info.
QString accountsFile()
{
    return KyTest::sandboxDir() + QStringLiteral("/accounts.db");
}

// Only sets the connection up; the caller opens it. The caller also has to let the returned handle
// go out of scope before it removes the connection by name.
QSqlDatabase cipherConnection(const QString &name, const QString &file, const QString &password,
                              const QString &options = kCipher)
{
    QSqlDatabase db = QSqlDatabase::addDatabase(kDriver, name);
    db.setDatabaseName(file);
    db.setPassword(password);
    db.setConnectOptions(options);
    return db;
}

// Runs the sqlcipher command-line tool on the file with the script on its input; returns what it printed.
QString runSqlcipherTool(const QString &file, const QByteArray &script)
{
    const QString tool = QStandardPaths::findExecutable(QStringLiteral("sqlcipher"));
    // The text returned here contains none of the strings the callers look for, so a missing tool
    // fails their checks instead of passing unnoticed.
    if (tool.isEmpty())
        return QStringLiteral("sqlcipher tool missing");
    QProcess process;
    // The tool reports errors such as "not a database" on its error output. Merging the channels
    // brings them into the returned text, where the tests search for them.
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(tool, {QStringLiteral("-batch"), file});
    process.write(script);
    // Closing the input marks the end of the script, and the tool exits when it gets there.
    // Without it the wait below would run to its limit of 30 seconds.
    process.closeWriteChannel();
    process.waitForFinished(30000);
    return QString::fromUtf8(process.readAll());
}

// Runs the body with a connection that is removed afterwards (handles must be gone before removeDatabase).
template <typename Body>
void withConnection(const QString &name, const QString &file, const QString &password, Body body,
                    const QString &options = kCipher)
{
    {
        QSqlDatabase db = cipherConnection(name, file, password, options);
        // A QVERIFY that fails inside the body returns from the body only, so the connection is
        // still closed and removed, and the next test can use the name again.
        body(db);
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
}
} // namespace

// Qt Test runs the slots in the order of their declaration. Most of them share accounts.db, the
// rest use files of their own or a database in memory.
class TestKySqlCipherDriver : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // Registered twice on purpose: a repeated call must leave the driver available.
        KySqlCipherDriver::registerDriver();
        KySqlCipherDriver::registerDriver();
        QVERIFY(QSqlDatabase::isDriverAvailable(kDriver));

        // Writes the two rows that later tests rely on, one through positional and one through
        // named placeholders, inside one transaction.
        withConnection(QStringLiteral("setup"), accountsFile(), kPassword, [](QSqlDatabase &db) {
            QVERIFY2(db.open(), qPrintable(db.lastError().text()));
            QSqlQuery query(db);
            QVERIFY(query.exec(QStringLiteral("create table login_info(username text primary key,password text)")));
            QVERIFY(db.transaction());
            QVERIFY(query.prepare(QStringLiteral("insert into login_info(username, password)values(?, ?)")));
            query.addBindValue(QStringLiteral("o'brien"));
            query.addBindValue(QStringLiteral("pw1"));
            QVERIFY2(query.exec(), qPrintable(query.lastError().text()));
            QVERIFY(query.prepare(QStringLiteral("insert into login_info(username, password)values(:user, :pass)")));
            // Bound in the reverse of the statement's order, so the row is right only if the
            // values are matched by name. Later tests read this row back by its columns.
            query.bindValue(QStringLiteral(":pass"), QStringLiteral("密码"));
            query.bindValue(QStringLiteral(":user"), QStringLiteral("李明"));
            QVERIFY2(query.exec(), qPrintable(query.lastError().text()));
            QVERIFY(db.commit());
        });
    }

    void fileIsUnreadableWithoutThePassword()
    {
        QFile file(accountsFile());
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray content = file.readAll();
        // A plain SQLite file starts with this text and keeps table names and row text as readable
        // bytes, so the three checks would fail on an unencrypted file.
        QVERIFY(!content.startsWith("SQLite format 3"));
        QVERIFY(!content.contains("login_info"));
        QVERIFY(!content.contains("o'brien"));

        QVERIFY2(runSqlcipherTool(accountsFile(), "select count(*) from sqlite_master;\n")
                     .contains(QLatin1String("not a database")),
                 "the sqlcipher tool read the file without a key");
        // The key has to be set before the first statement that reads the file. That another
        // program can read the rows shows that the driver writes the usual SQLCipher format.
        const QString withKey = runSqlcipherTool(
            accountsFile(), "PRAGMA key='" + kPassword.toUtf8() + "';\nselect username from login_info order by 1;\n");
        QVERIFY2(withKey.contains(QLatin1String("o'brien")) && withKey.contains(QStringLiteral("李明")),
                 qPrintable(withKey));
    }

    void systemSqliteInTheSameProcessKeepsItsOwnLibrary()
    {
        // Qt's QSQLITE plugin uses the system SQLite: it must neither read the encrypted file nor end up running
        // SQLCipher's copy of the sqlite3_* functions.
        {
            QSqlDatabase plain = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("plain"));
            plain.setDatabaseName(accountsFile());
            // Opening succeeds even on the encrypted file, because SQLite does not read the
            // content until the first statement needs it. The error therefore appears at the query
            // below.
            QVERIFY(plain.open());
            QSqlQuery query(plain);
            QVERIFY(!query.exec(QStringLiteral("select count(*) from sqlite_master")));
            QVERIFY2(query.lastError().databaseText().contains(QLatin1String("not a database")),
                     qPrintable(query.lastError().text()));
            // Asks the library and not the file, so it works on this connection although the file
            // cannot be read.
            QVERIFY(query.exec(QStringLiteral("select sqlite_version()")) && query.next());
            const QString systemVersion = query.value(0).toString();

            // Opened while the plain connection is still open, so both libraries are at work in
            // the process at the same time.
            withConnection(QStringLiteral("cipher"), accountsFile(), kPassword, [&](QSqlDatabase &db) {
                QVERIFY(db.open());
                QSqlQuery cipherQuery(db);
                QVERIFY(cipherQuery.exec(QStringLiteral("select sqlite_version()")) && cipherQuery.next());
                // The version tells which library answered. The check needs the system's SQLite
                // and the one inside SQLCipher to have different version numbers.
                QVERIFY2(cipherQuery.value(0).toString() != systemVersion, qPrintable(systemVersion));
            });
            plain.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("plain"));
    }

    void openChecksThePassword_data()
    {
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("options");
        // An empty error text means that the open must succeed; otherwise it is a part of the
        // message expected from the failed open.
        QTest::addColumn<QString>("error");
        QTest::newRow("right password") << kPassword << kCipher << QString();
        QTest::newRow("password, no cipher option") << kPassword << QString() << QString();
        // Differs from the right password in its last character only.
        QTest::newRow("wrong password") << QStringLiteral("s3cret-pX") << kCipher << QStringLiteral("not a database");
        QTest::newRow("no password") << QString() << kCipher << QStringLiteral("not a database");
        QTest::newRow("unknown cipher") << kPassword << QStringLiteral("QSQLITE_USE_CIPHER=rc4")
                                        << QStringLiteral("cipher");
    }

    void openChecksThePassword()
    {
        QFETCH(QString, password);
        QFETCH(QString, options);
        QFETCH(QString, error);
        withConnection(
            QStringLiteral("check"), accountsFile(), password,
            [&](QSqlDatabase &db) {
                // Unlike the plain driver above, this one must report a wrong password from open()
                // itself and not from the first query.
                QCOMPARE(db.open(), error.isEmpty());
                if (error.isEmpty()) {
                    QSqlQuery query(QStringLiteral("select count(*) from login_info"), db);
                    QVERIFY(query.next());
                    QCOMPARE(query.value(0).toInt(), 2);
                } else {
                    QVERIFY2(db.lastError().text().contains(error), qPrintable(db.lastError().text()));
                    QCOMPARE(db.lastError().type(), QSqlError::ConnectionError);
                    // The message must not give the password away. An empty password is left out
                    // because each string contains the empty string, and the check would fail
                    // without reason.
                    if (!password.isEmpty())
                        QVERIFY(!db.lastError().text().contains(password));
                }
            },
            options);
    }

    // The callers only see a failed open; the log says the data is lost, once however often it is opened.
    void damagedDatabaseIsLoggedOnce()
    {
        const QString damaged = KyTest::sandboxDir() + QStringLiteral("/damaged.db");
        QFile file(damaged);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // 8192 bytes of the same letter are no database under whatever password, so this stands
        // for a file that is lost and not for a mistyped password.
        file.write(QByteArray(8192, 'x'));
        file.close();
        KyLogCapture::clear();
        // Sends the log lines to the capture for the two opens. The sink is reset before the
        // checks, so a failing check cannot leave it in place for later tests.
        KyLog::setSink(&KyLogCapture::captureLine);
        for (int i = 0; i < 2; ++i) {
            withConnection(QStringLiteral("damaged"), damaged, kPassword,
                           [](QSqlDatabase &db) { QVERIFY(!db.open()); });
        }
        KyLog::setSink(nullptr);
        const QStringList log = KyLogCapture::lines();
        // Two failed opens of the same file, one line in the log.
        QCOMPARE(log.size(), 1);
        QVERIFY2(log.first().contains(QLatin1String("account database is damaged")), qPrintable(log.first()));
    }

    void boundValuesRoundTrip_data()
    {
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<bool>("named");
        // The values are picked for what a wrong binding would damage. -9007199254740993 is -(2^53
        // + 1), which a double cannot hold, so a detour through double would change its last
        // digit. The blob is given its length of 4 explicitly, because it has a nul as its second
        // byte and would otherwise end there.
        const QList<QPair<const char *, QVariant>> values{
            {"integer", QVariant(42)},
            {"64-bit integer", QVariant(Q_INT64_C(-9007199254740993))},
            {"double", QVariant(2.5)},
            {"text with apostrophe", QVariant(QStringLiteral("it's; drop table x"))},
            {"chinese text", QVariant(QStringLiteral("会议 😀"))},
            {"blob with nul bytes", QVariant(QByteArray("a\0b\xff", 4))},
            {"null", QVariant()},
        };
        // Each value is tested with both kinds of placeholder: seven values give 14 rows.
        for (const auto &value : values) {
            QTest::newRow(QByteArray(value.first).append(", positional").constData()) << value.second << false;
            QTest::newRow(QByteArray(value.first).append(", named").constData()) << value.second << true;
        }
    }

    void boundValuesRoundTrip()
    {
        QFETCH(QVariant, value);
        QFETCH(bool, named);
        // A database in memory starts empty each time, so the fixed key 7 never meets a row of an
        // earlier run. It is opened without a password.
        withConnection(QStringLiteral("values"), QStringLiteral(":memory:"), QString(), [&](QSqlDatabase &db) {
            QVERIFY(db.open());
            QSqlQuery query(db);
            // The column v has no declared type, so SQLite keeps a value in the type it was bound
            // with instead of converting it to the column's type.
            QVERIFY(query.exec(QStringLiteral("create table vals(k integer primary key, v)")));
            if (named) {
                QVERIFY(query.prepare(QStringLiteral("insert into vals(k, v) values(:k, :v)")));
                // Bound in the opposite order to the statement, so a driver that ignored the names
                // would swap key and value.
                query.bindValue(QStringLiteral(":v"), value);
                query.bindValue(QStringLiteral(":k"), 7);
            } else {
                QVERIFY(query.prepare(QStringLiteral("insert into vals(k, v) values(?, ?)")));
                query.addBindValue(7);
                query.addBindValue(value);
            }
            QVERIFY2(query.exec(), qPrintable(query.lastError().text()));
            QCOMPARE(query.numRowsAffected(), 1);
            // A column declared "integer primary key" is SQLite's row id, so the last insert id is
            // the key bound above and not a counted number.
            QCOMPARE(query.lastInsertId().toLongLong(), qint64(7));

            QVERIFY(query.prepare(QStringLiteral("select v from vals where k = :k")));
            query.bindValue(QStringLiteral(":k"), 7);
            QVERIFY(query.exec());
            QVERIFY(query.next());
            // A null is compared through isNull alone; the other values are compared in full as
            // well.
            QCOMPARE(query.isNull(0), value.isNull());
            if (!value.isNull())
                QCOMPARE(query.value(0), value);
            QVERIFY(!query.next());
        });
    }

    void rowsSchemaAndTransactions()
    {
        withConnection(QStringLiteral("rows"), accountsFile(), kPassword, [](QSqlDatabase &db) {
            QVERIFY(db.open());
            QVERIFY(db.tables().contains(QStringLiteral("login_info")));
            // tables() without an argument lists only user tables. SQLite's own schema table
            // appears when system tables are asked for.
            QVERIFY(!db.tables().contains(QStringLiteral("sqlite_master")));
            QVERIFY(db.tables(QSql::SystemTables).contains(QStringLiteral("sqlite_master")));
            const QSqlRecord table = db.record(QStringLiteral("login_info"));
            QCOMPARE(table.count(), 2);
            QCOMPARE(table.fieldName(0), QStringLiteral("username"));
            // The type comes from the column's declaration "text", not from a stored value.
            QCOMPARE(table.field(1).type(), QVariant::String);

            QSqlQuery query(db);
            // Looks for a table by name in the schema: one row when it exists, and below no row
            // for login_auto, which this file does not have. An empty result is a successful
            // statement, not an error.
            QVERIFY(query.exec(QStringLiteral("select * from sqlite_master where name='login_info'")));
            QVERIFY(query.next());
            QVERIFY(query.exec(QStringLiteral("select * from sqlite_master where name='login_auto'")));
            QVERIFY(!query.next());

            // Scrolling back and forth over a result.
            QVERIFY(query.exec(QStringLiteral("select username, password from login_info order by username")));
            QCOMPARE(query.record().fieldName(1), QStringLiteral("password"));
            // Jumps to the end, back to the start and then to a row number, which a result that
            // can only step forward could not do. By default SQLite sorts text by its bytes, so
            // the ASCII name comes first and the Chinese one last.
            QVERIFY(query.last());
            QCOMPARE(query.value(0).toString(), QStringLiteral("李明"));
            QVERIFY(query.first());
            QCOMPARE(query.value(QStringLiteral("password")).toString(), QStringLiteral("pw1"));
            QVERIFY(query.seek(1));
            QCOMPARE(query.value(1).toString(), QStringLiteral("密码"));
            // Rows count from 0, so seek(1) stands on the second and last row and there is no next
            // one.
            QVERIFY(!query.next());
            query.finish();

            // A repeated named placeholder takes the same value at every place.
            QVERIFY(query.prepare(QStringLiteral("select :x || '-' || :x")));
            // One call fills both places of :x, which gives "ab-ab". A driver that counted places
            // instead of names would leave the second one unbound.
            query.bindValue(QStringLiteral(":x"), QStringLiteral("ab"));
            QVERIFY(query.exec() && query.next());
            QCOMPARE(query.value(0).toString(), QStringLiteral("ab-ab"));

            QVERIFY(db.transaction());
            // Deletes both rows inside the transaction. The rollback brings them back, and the
            // tests that follow depend on that.
            QVERIFY(query.exec(QStringLiteral("delete from login_info")));
            QCOMPARE(query.numRowsAffected(), 2);
            QVERIFY(db.rollback());
            QVERIFY(query.exec(QStringLiteral("select count(*) from login_info")) && query.next());
            QCOMPARE(query.value(0).toInt(), 2);
            // The rollback has already ended the transaction, so a commit has nothing to finish
            // and must report an error.
            QVERIFY(!db.commit());
            QCOMPARE(db.lastError().type(), QSqlError::TransactionError);
        });
    }

    void statementErrorsAreReported_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("error");
        QTest::newRow("missing table") << QStringLiteral("select * from login_cached")
                                       << QStringLiteral("no such table");
        QTest::newRow("syntax") << QStringLiteral("selec 1") << QStringLiteral("syntax error");
        // The statement has to be refused as a whole. If the delete ran, the count of two rows in
        // the test would show it.
        QTest::newRow("two statements") << QStringLiteral("select 1; delete from login_info")
                                        << QStringLiteral("multiple statements");
        // The user name is the primary key and this one is already in the table, so the insert
        // breaks the unique rule. The doubled apostrophe is the SQL way to write a single one.
        QTest::newRow("constraint") << QStringLiteral("insert into login_info values('o''brien', 'x')")
                                    << QStringLiteral("UNIQUE");
    }

    void statementErrorsAreReported()
    {
        QFETCH(QString, sql);
        QFETCH(QString, error);
        withConnection(QStringLiteral("errors"), accountsFile(), kPassword, [&](QSqlDatabase &db) {
            QVERIFY(db.open());
            QSqlQuery query(db);
            QVERIFY(!query.exec(sql));
            QCOMPARE(query.lastError().type(), QSqlError::StatementError);
            QVERIFY2(query.lastError().text().contains(error), qPrintable(query.lastError().text()));
            // The same query object must work again after the error, and the failed statement must
            // have left both rows alone.
            QVERIFY(query.exec(QStringLiteral("select count(*) from login_info")) && query.next());
            QCOMPARE(query.value(0).toInt(), 2);

            QVERIFY(query.prepare(QStringLiteral("insert into login_info(username, password) values(?, ?)")));
            // Two placeholders but one value: the statement has to fail instead of storing a null
            // for the missing password.
            query.addBindValue(QStringLiteral("only one"));
            QVERIFY(!query.exec());
        });
    }

    // The key derived at the first open is reused for the file: what it writes stays readable with the password
    // alone, another password is still refused, and a new file under the same name opens with its own key.
    void theKeptKeyFollowsTheFileAndThePassword()
    {
        const QString file = KyTest::sandboxDir() + QStringLiteral("/kept-key.db");
        // Leaves exactly one row with the given value, whether the file is new or was written
        // before. It opens and removes the connection each time, so each call is a new open of the
        // file.
        const auto write = [&file](const QString &value) {
            withConnection(QStringLiteral("kept"), file, kPassword, [&value](QSqlDatabase &db) {
                QVERIFY2(db.open(), qPrintable(db.lastError().text()));
                QSqlQuery query(db);
                QVERIFY(query.exec(QStringLiteral("create table if not exists t(v text)")));
                QVERIFY(query.exec(QStringLiteral("delete from t")));
                QVERIFY(query.prepare(QStringLiteral("insert into t values(?)")));
                query.addBindValue(value);
                QVERIFY(query.exec());
            });
        };
        // Returns the stored value, or a marker that tells a refused open from an empty table. The
        // two markers keep a failed comparison readable.
        const auto read = [&file](const QString &password) {
            QString value = QStringLiteral("<not opened>");
            withConnection(QStringLiteral("kept"), file, password, [&value](QSqlDatabase &db) {
                if (!db.open())
                    return;
                QSqlQuery query(QStringLiteral("select v from t"), db);
                value = query.next() ? query.value(0).toString() : QStringLiteral("<no row>");
            });
            return value;
        };

        write(QStringLiteral("first"));
        // Opened twice more: the second time with the kept key.
        QCOMPARE(read(kPassword), QStringLiteral("first"));
        write(QStringLiteral("second"));
        QCOMPARE(read(kPassword), QStringLiteral("second"));
        // The tool runs as its own process and derives the key from the password itself, so it can
        // read "second" only if the kept key is the one that belongs to this file and password.
        const QString tool = runSqlcipherTool(file, "PRAGMA key='" + kPassword.toUtf8() + "';\nselect v from t;\n");
        QVERIFY2(tool.contains(QLatin1String("second")), qPrintable(tool));
        // A kept key for this file must not let another password in. The read after it shows that
        // the refused attempt did not spoil the access with the right one.
        QCOMPARE(read(QStringLiteral("s3cret-pX")), QStringLiteral("<not opened>"));
        QCOMPARE(read(kPassword), QStringLiteral("second"));

        // Replaced by a new database (a new salt) under the same name.
        QVERIFY(QFile::remove(file));
        // SQLCipher mixes the file's random salt into the key, so the key kept for the deleted
        // file does not fit the new one. A driver that went by the file name alone would fail at
        // the read that follows.
        write(QStringLiteral("replaced"));
        QCOMPARE(read(kPassword), QStringLiteral("replaced"));
    }

    // A new file's key is derived once for the process: at its creation, not again at its later opens. Two
    // connections that open it before either wrote share that key, and the file is the one the password opens.
    void aNewFileDerivesItsKeyOnce()
    {
        const QString file = KyTest::sandboxDir() + QStringLiteral("/new-file.db");
        // The counter covers the whole process and earlier tests have raised it, so only the
        // difference from this value says something.
        const int before = KySqlCipherDriver::keyDerivations();
        // Declared outside the inner block, so it runs after the handles in it are gone, also when
        // a failed check leaves the test early.
        const auto removeConnections = qScopeGuard([] {
            QSqlDatabase::removeDatabase(QStringLiteral("first"));
            QSqlDatabase::removeDatabase(QStringLiteral("second"));
        });
        {
            QSqlDatabase first = cipherConnection(QStringLiteral("first"), file, kPassword);
            QSqlDatabase second = cipherConnection(QStringLiteral("second"), file, kPassword);
            // Both connections open before a table exists, so neither can take its key from what
            // the other has already written.
            QVERIFY2(first.open(), qPrintable(first.lastError().text()));
            QVERIFY2(second.open(), qPrintable(second.lastError().text()));
            QSqlQuery create(first);
            QVERIFY(create.exec(QStringLiteral("create table t(v text)")));
            QVERIFY(create.exec(QStringLiteral("insert into t values('first')")));
            QSqlQuery insert(second);
            // Works only if both use the same key: the second connection has to read the table
            // that the first one created and then write to the same file.
            QVERIFY2(insert.exec(QStringLiteral("insert into t values('second')")),
                     qPrintable(insert.lastError().text()));
        }
        // Three more opens, each on a new connection, must find both rows without deriving a key
        // again.
        for (int open = 0; open < 3; ++open) {
            withConnection(QStringLiteral("again"), file, kPassword, [](QSqlDatabase &db) {
                QVERIFY2(db.open(), qPrintable(db.lastError().text()));
                QSqlQuery query(QStringLiteral("select count(*) from t"), db);
                QVERIFY(query.next());
                QCOMPARE(query.value(0).toInt(), 2);
            });
        }
        // Five opens in all, two at the creation and three later, but a single derivation.
        QCOMPARE(KySqlCipherDriver::keyDerivations() - before, 1);

        // Reads the file with the password alone, which shows that the shared key was really the
        // one derived from it.
        const QString tool = runSqlcipherTool(file, "PRAGMA key='" + kPassword.toUtf8() + "';\nselect v from t;\n");
        QVERIFY2(tool.contains(QLatin1String("first")) && tool.contains(QLatin1String("second")), qPrintable(tool));
    }

    void openLocalDatabaseKeepsOneDefaultConnection()
    {
        // The data root exists by the time the account database is opened (the log folder is made first).
        QVERIFY(QDir().mkpath(AppPaths::appDataRoot()));
        // A default connection of another driver is replaced by the cipher driver's.
        QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"));
        {
            // Takes the place of the plain default connection made above: the driver name must now
            // be the cipher's, with its option and the account file set.
            QSqlDatabase db = AppPaths::openLocalDatabase();
            QCOMPARE(db.driverName(), kDriver);
            QCOMPARE(db.connectOptions(), kCipher);
            QCOMPARE(db.databaseName(), AppPaths::localDatabaseFile());
            QVERIFY2(db.open(), qPrintable(db.lastError().text()));
            QSqlQuery query(db);
            QVERIFY(query.exec(QStringLiteral("create table login_auto(auto_login_status text)")));
            QVERIFY(query.exec(QStringLiteral("insert into login_auto values('TRUE')")));
        }
        {
            // The handle from the first block is gone, but the connection stays registered and was
            // not closed. This call must return that same open connection, and the test does not
            // call open() again.
            QSqlDatabase again = AppPaths::openLocalDatabase();
            QCOMPARE(again.driverName(), kDriver);
            // Only the default connection may be left. A named connection that an earlier test had
            // not removed would also fail here.
            QCOMPARE(QSqlDatabase::connectionNames(), QStringList{QLatin1String(QSqlDatabase::defaultConnection)});
            QVERIFY(again.isOpen());
            QSqlQuery query(QStringLiteral("select auto_login_status from login_auto"), again);
            QVERIFY(query.next());
            QCOMPARE(query.value(0).toString(), QStringLiteral("TRUE"));
            again.close();
        }
        QFile file(AppPaths::localDatabaseFile());
        QVERIFY(file.open(QIODevice::ReadOnly));
        // The first 16 bytes of a plain SQLite file are this text and a closing nul. Their absence
        // shows that the account database is encrypted on disk.
        QVERIFY(!file.read(16).startsWith("SQLite format 3"));
    }
};

KY_TEST_MAIN(TestKySqlCipherDriver)
#include "tst_kysqlcipherdriver.moc"
