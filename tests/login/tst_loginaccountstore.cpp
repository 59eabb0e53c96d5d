// The saved accounts on a real SQLCipher file in the test's own data root: the order of the last saves, passwords
// kept as given, texts that would break a statement built by hand, deletion, the rewrite after a password change,
// the prefetch on a worker thread, and a file that the system SQLite cannot read without the key.

#include "apppaths.h"
#include "kysqlcipherdriver.h"
#include "kytest.h"
#include "loginaccountstore.h"

#include "../storage/localdatabaserows.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

using Account = LoginAccountStore::Account;

class TestLoginAccountStore : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { KySqlCipherDriver::registerDriver(); }

    void init()
    {
        // Every case starts from an empty table.
        for (const Account &account : LoginAccountStore::load())
            QVERIFY(LoginAccountStore::remove(account.first));
        QVERIFY(LoginAccountStore::load().isEmpty());
    }

    // A, B, then A again: the last saved comes first; each account has one row.
    void lastSavedComesFirst()
    {
        QVERIFY(LoginAccountStore::save(QStringLiteral("alice"), QStringLiteral("pa")));
        QVERIFY(LoginAccountStore::save(QStringLiteral("bob"), QString()));
        QCOMPARE(LoginAccountStore::load(),
                 (QList<Account>{{QStringLiteral("bob"), QString()}, {QStringLiteral("alice"), QStringLiteral("pa")}}));
        QVERIFY(LoginAccountStore::save(QStringLiteral("alice"), QStringLiteral("pa2")));
        QCOMPARE(LoginAccountStore::load(), (QList<Account>{{QStringLiteral("alice"), QStringLiteral("pa2")},
                                                            {QStringLiteral("bob"), QString()}}));
        QCOMPARE(localDatabaseRows(QStringLiteral("select count(*) from login_info")), QStringList{"2"});
    }

    // Texts that would end or change a statement put together by hand go through unchanged; white space around a
    // password is kept, around an account dropped when read; an empty account is refused.
    void awkwardTexts_data()
    {
        QTest::addColumn<QString>("account");
        QTest::addColumn<QString>("password");
        QTest::newRow("single quote") << QStringLiteral("o'brien@example.invalid") << QStringLiteral("it's");
        QTest::newRow("statement") << QStringLiteral("x'); drop table login_info; --") << QStringLiteral("p");
        QTest::newRow("phone and spaces") << QStringLiteral("+44-7700900123") << QStringLiteral(" pw ");
        QTest::newRow("chinese") << QStringLiteral("张三") << QStringLiteral("密码");
    }
    void awkwardTexts()
    {
        QFETCH(QString, account);
        QFETCH(QString, password);
        QVERIFY(LoginAccountStore::save(account, password));
        QCOMPARE(LoginAccountStore::load(), (QList<Account>{{account, password}}));
        QVERIFY(LoginAccountStore::remove(account));
        QVERIFY(LoginAccountStore::load().isEmpty());
        QVERIFY(!LoginAccountStore::save(QString(), password));
        QVERIFY(LoginAccountStore::load().isEmpty());
    }

    // After a password change the row follows when it remembers a password, and stays empty when it does not.
    void passwordChangeRewritesRememberedRow()
    {
        QVERIFY(LoginAccountStore::save(QStringLiteral("kept"), QStringLiteral("old")));
        QVERIFY(LoginAccountStore::save(QStringLiteral("forgotten"), QString()));
        QVERIFY(LoginAccountStore::updateRememberedPassword(QStringLiteral("kept"), QStringLiteral("new")));
        QVERIFY(!LoginAccountStore::updateRememberedPassword(QStringLiteral("forgotten"), QStringLiteral("new")));
        QVERIFY(!LoginAccountStore::updateRememberedPassword(QStringLiteral("unknown"), QStringLiteral("new")));
        const QList<Account> accounts = LoginAccountStore::load();
        QVERIFY(accounts.contains({QStringLiteral("kept"), QStringLiteral("new")}));
        QVERIFY(accounts.contains({QStringLiteral("forgotten"), QString()}));
        QCOMPARE(accounts.size(), 2);
    }

    // The file holds the row, but only through the key: the system SQLite finds no database in it.
    // A prefetch read on its worker is what the next load returns, once; a save after it is not hidden by the older
    // result, and the worker leaves no connection behind.
    void prefetchIsTakenOnceAndNeverHidesAWrite()
    {
        QVERIFY(LoginAccountStore::save(QStringLiteral("alice"), QStringLiteral("pa")));
        LoginAccountStore::prefetch();
        QCOMPARE(LoginAccountStore::load(), (QList<Account>{{QStringLiteral("alice"), QStringLiteral("pa")}}));
        QVERIFY(QSqlDatabase::connectionNames().size() <= 1);

        LoginAccountStore::prefetch();
        QVERIFY(LoginAccountStore::save(QStringLiteral("bob"), QString()));
        QCOMPARE(LoginAccountStore::load(), (QList<Account>{{QStringLiteral("bob"), QString()},
                                                            {QStringLiteral("alice"), QStringLiteral("pa")}}));
        LoginAccountStore::prefetch();
        QVERIFY(LoginAccountStore::remove(QStringLiteral("bob")));
        QCOMPARE(LoginAccountStore::load(), (QList<Account>{{QStringLiteral("alice"), QStringLiteral("pa")}}));
    }

    void fileIsEncrypted()
    {
        QVERIFY(LoginAccountStore::save(QStringLiteral("secret-user"), QStringLiteral("secret-password")));
        QFile file(AppPaths::localDatabaseFile());
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        QVERIFY(!bytes.contains("secret-password"));
        QVERIFY(!bytes.contains("login_info"));
        {
            QSqlDatabase plain = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("plain"));
            plain.setDatabaseName(AppPaths::localDatabaseFile());
            QVERIFY(plain.open());
            QSqlQuery query(plain);
            QVERIFY(!query.exec(QStringLiteral("select * from login_info")));
            QVERIFY2(query.lastError().databaseText().contains(QLatin1String("not a database")),
                     qPrintable(query.lastError().text()));
            plain.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("plain"));
        QCOMPARE(localDatabaseRows(QStringLiteral("select * from login_info")),
                 QStringList{QStringLiteral("secret-user|secret-password")});
    }
};

KY_TEST_MAIN(TestLoginAccountStore)
#include "tst_loginaccountstore.moc"
