// The saved accounts: saving 20 accounts one by one (each opens, deletes, inserts and closes) and loading them all,
// on the encrypted account database through LoginAccountStore, beside the same statements on a plain QSQLITE file
// (the floor: no cipher). Prints milliseconds per round, best of a few runs. Runs in a temporary data root.

#include "apppaths.h"
#include "kysqlcipherdriver.h"
#include "loginaccountstore.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QVariant>

#include <algorithm>
#include <cstdio>
#include <functional>

namespace {
constexpr int kAccounts = 20;
constexpr int kRuns = 5;

QString account(int i)
{
    return QStringLiteral("user%1@example.invalid").arg(i);
}

double bestMs(const std::function<void()> &round)
{
    double best = 1e18;
    for (int run = 0; run < kRuns; ++run) {
        QElapsedTimer timer;
        timer.start();
        round();
        best = std::min(best, timer.nsecsElapsed() / 1e6);
    }
    return best;
}

// The same statements on a plain SQLite file, opened and closed per operation like the store.
struct PlainStore
{
    QString file;

    QSqlDatabase open() const
    {
        QSqlDatabase db = QSqlDatabase::database(QStringLiteral("plain"), false);
        if (!db.isValid())
            db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("plain"));
        db.setDatabaseName(file);
        db.open();
        return db;
    }
    void save(const QString &name, const QString &password) const
    {
        QSqlDatabase db = open();
        {
            QSqlQuery remove(db);
            remove.prepare(QStringLiteral("delete from login_info where username=?"));
            remove.addBindValue(name);
            remove.exec();
            QSqlQuery insert(db);
            insert.prepare(QStringLiteral("insert into login_info(username, password)values(?, ?)"));
            insert.addBindValue(name);
            insert.addBindValue(password);
            insert.exec();
        }
        db.close();
    }
    int load() const
    {
        QSqlDatabase db = open();
        int rows = 0;
        {
            QSqlQuery select(db);
            select.exec(QStringLiteral("select * from login_info"));
            while (select.next())
                rows += select.value(0).toString().isEmpty() ? 0 : 1;
        }
        db.close();
        return rows;
    }
};
} // namespace

int main(int argc, char **argv)
{
    QTemporaryDir sandbox;
    qputenv("XDG_DATA_HOME", QFile::encodeName(sandbox.path() + QStringLiteral("/data")));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(sandbox.path() + QStringLiteral("/config")));
    QCoreApplication app(argc, argv);
    KySqlCipherDriver::registerDriver();

    PlainStore plain{sandbox.path() + QStringLiteral("/plain.db")};
    {
        QSqlDatabase db = plain.open();
        QSqlQuery(db).exec(QStringLiteral("create table login_info(username text primary key,password text)"));
        db.close();
    }
    LoginAccountStore::load(); // creates the encrypted table

    volatile int sink = 0;
    const double cipherSave = bestMs([] {
        for (int i = 0; i < kAccounts; ++i)
            LoginAccountStore::save(account(i), QStringLiteral("Password%1!").arg(i));
    });
    const double plainSave = bestMs([&plain] {
        for (int i = 0; i < kAccounts; ++i)
            plain.save(account(i), QStringLiteral("Password%1!").arg(i));
    });
    const double cipherLoad = bestMs([&sink] { sink = sink + LoginAccountStore::load().size(); });
    const double plainLoad = bestMs([&plain, &sink] { sink = sink + plain.load(); });

    std::printf("%d accounts        SQLCipher ms   QSQLITE ms    ratio\n", kAccounts);
    std::printf("save (one by one) %12.2f %11.2f %8.2fx\n", cipherSave, plainSave, cipherSave / plainSave);
    std::printf("load              %12.2f %11.2f %8.2fx\n", cipherLoad, plainLoad, cipherLoad / plainLoad);
    return sink < 0 ? 1 : 0;
}
