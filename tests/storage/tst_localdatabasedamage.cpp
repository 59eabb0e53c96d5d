#include "apppaths.h"
#include "kylogcapture.h"
#include "kysqlcipherdriver.h"
#include "kytest.h"
#include "logmessage.h"

#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

// The account database as the client opens it (AppPaths), damaged where opening does not look: a file left with
// 0 bytes, and a page after the first. Each is logged once, naming the account database. The checks run once per
// process, so the two cases run in this order and share the file.
namespace {
constexpr int kPageSize = 4096;
} // namespace

class TestLocalDatabaseDamage : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        KySqlCipherDriver::registerDriver();
        QVERIFY(QDir().mkpath(AppPaths::appDataRoot()));
        KyLog::setSink(&KyLogCapture::captureLine);
    }

    void cleanupTestCase() { KyLog::setSink(nullptr); }

    void emptyFileIsLogged()
    {
        QFile file(AppPaths::localDatabaseFile());
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();
        KyLogCapture::clear();
        for (int i = 0; i < 2; ++i) {
            QSqlDatabase db = AppPaths::openLocalDatabase();
            QVERIFY(db.open());
            db.close();
        }
        QCOMPARE(KyLogCapture::lines(),
                 QStringList{QStringLiteral("UI AppPaths::openLocalDatabase the account database is an empty "
                                            "file (0 bytes): its accounts are lost")});
    }

    void damagedLaterPageIsLogged()
    {
        {
            QSqlDatabase db = AppPaths::openLocalDatabase();
            QVERIFY2(db.open(), qPrintable(db.lastError().text()));
            QSqlQuery query(db);
            QVERIFY(query.exec(QStringLiteral("create table login_info(username text primary key,password text)")));
            QVERIFY(query.exec(QStringLiteral("create table filler(v text)")));
            QVERIFY(db.transaction());
            QVERIFY(query.prepare(QStringLiteral("insert into filler(v) values(?)")));
            for (int i = 0; i < 200; ++i) {
                query.addBindValue(QString(200, QLatin1Char('a' + i % 26)));
                QVERIFY(query.exec());
            }
            QVERIFY(query.exec(QStringLiteral("insert into login_info values('amy', 'pw')")));
            QVERIFY(db.commit());
            db.close();
        }
        // The last page holds filler rows only: the accounts still read, so only a full read finds the damage.
        QFile file(AppPaths::localDatabaseFile());
        QVERIFY(file.open(QIODevice::ReadWrite));
        const qint64 pages = file.size() / kPageSize;
        QVERIFY(pages > 4);
        QVERIFY(file.seek((pages - 1) * kPageSize + 100));
        QVERIFY(file.write(QByteArray(64, '\xA5')) == 64);
        file.close();

        KyLogCapture::clear();
        for (int i = 0; i < 2; ++i) {
            QSqlDatabase db = AppPaths::openLocalDatabase();
            QVERIFY(db.open());
            AppPaths::checkLocalDatabase(db);
            QSqlQuery accounts(QStringLiteral("select username from login_info"), db);
            QVERIFY(accounts.next());
            db.close();
        }
        const QStringList log = KyLogCapture::lines();
        QCOMPARE(log.size(), 1);
        QVERIFY2(log.first().startsWith(QLatin1String("UI AppPaths::checkLocalDatabase the account database is "
                                                      "damaged")),
                 qPrintable(log.first()));
    }
};

KY_TEST_MAIN(TestLocalDatabaseDamage)
#include "tst_localdatabasedamage.moc"
