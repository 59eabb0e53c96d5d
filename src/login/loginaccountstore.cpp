#include "loginaccountstore.h"

#include "apppaths.h"
#include "logmessage.h"

#include <QDir>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

#include <future>
#include <mutex>

namespace {
constexpr char kCreateTable[] = "create table login_info(username text primary key,password text)";
constexpr char kDeleteRow[] = "delete from login_info where username=?";
constexpr char kInsertRow[] = "insert into login_info(username, password)values(?, ?)";

QByteArray utf8(const QString &text)
{
    return text.toUtf8();
}

QByteArray errorText(const QSqlError &error)
{
    return error.text().toUtf8();
}

// The database opened, or an invalid handle after logging the failure.
bool openDatabase(QSqlDatabase &db, const char *caller, const QString &connection = QString())
{
    // A first start may find no data folder yet.
    QDir().mkpath(QFileInfo(AppPaths::localDatabaseFile()).absolutePath());
    db = AppPaths::openLocalDatabase(connection);
    if (db.open()) {
        AppPaths::checkLocalDatabase(db);
        return true;
    }
    logMessage("UI", 2, "%s open db error: %s", caller, errorText(db.lastError()).constData());
    return false;
}

bool deleteRow(QSqlDatabase &db, const QString &account, QSqlError &error)
{
    QSqlQuery query(db);
    if (query.prepare(QLatin1String(kDeleteRow))) {
        query.addBindValue(account);
        if (query.exec())
            return true;
    }
    error = query.lastError();
    return false;
}

// The saved password of the account, or a null text when it has no row.
QString storedPassword(QSqlDatabase &db, const QString &account)
{
    QSqlQuery query(db);
    if (!query.prepare(QStringLiteral("select password from login_info where username=?")))
        return QString();
    query.addBindValue(account);
    if (!query.exec() || !query.next())
        return QString();
    const QString password = query.value(0).toString();
    return password.isNull() ? QStringLiteral("") : password;
}

using Account = LoginAccountStore::Account;

QList<Account> readAccounts(const QString &connection)
{
    const char *name = "LoginWindow::loadLoginAccountFromDB";
    QList<Account> accounts;
    QSqlDatabase db;
    if (!openDatabase(db, name, connection))
        return accounts;
    {
        QSqlQuery master(db);
        if (!master.exec(QStringLiteral("select * from sqlite_master where name='login_info'")) || !master.next()) {
            QSqlQuery create(db);
            if (!create.exec(QLatin1String(kCreateTable)))
                logMessage("UI", 2, "%s create table error: %s", name, errorText(create.lastError()).constData());
        }
        QSqlQuery select(db);
        if (!select.exec(QStringLiteral("select * from login_info"))) {
            logMessage("UI", 2, "%s select error: %s", name, errorText(select.lastError()).constData());
        } else {
            while (select.next()) {
                const QString account = select.value(0).toString().trimmed();
                if (account.isEmpty()) {
                    logMessage("UI", 2, "%s account is empty", name);
                    continue;
                }
                // The row read last was saved last and comes first.
                accounts.prepend(Account(account, select.value(1).toString()));
                logMessage("UI", 2, "%s select from login_info account: %s", name, utf8(account).constData());
            }
        }
    }
    db.close();
    return accounts;
}

// The connection of the prefetch's worker: a Qt connection belongs to the thread that made it.
const char kPrefetchConnection[] = "LoginAccountStore.prefetch";

std::mutex g_prefetchMutex;
std::future<QList<Account>> g_prefetch;

std::future<QList<Account>> takePrefetch()
{
    std::lock_guard<std::mutex> lock(g_prefetchMutex);
    return std::move(g_prefetch);
}

// A write must neither run beside the worker nor be hidden by the worker's older result.
void dropPrefetch()
{
    std::future<QList<Account>> pending = takePrefetch();
    if (pending.valid())
        pending.wait();
}

} // namespace

QList<LoginAccountStore::Account> LoginAccountStore::load()
{
    std::future<QList<Account>> pending = takePrefetch();
    if (pending.valid())
        return pending.get();
    return readAccounts(QString());
}

void LoginAccountStore::prefetch()
{
    std::lock_guard<std::mutex> lock(g_prefetchMutex);
    if (g_prefetch.valid())
        return;
    g_prefetch = std::async(std::launch::async, [] {
        const QString connection = QLatin1String(kPrefetchConnection);
        QList<Account> accounts = readAccounts(connection);
        QSqlDatabase::removeDatabase(connection);
        return accounts;
    });
}

bool LoginAccountStore::save(const QString &account, const QString &password)
{
    dropPrefetch();
    const char *name = "LoginWindow::updateLoginAccountToDB";
    if (account.isEmpty()) {
        logMessage("UI", 2, "%s name is empty", name);
        return false;
    }
    QSqlDatabase db;
    if (!openDatabase(db, name))
        return false;
    bool saved = false;
    {
        QSqlError error;
        if (!deleteRow(db, account, error)) {
            logMessage("UI", 2, "%s sql: %s .error: %s", name, kDeleteRow, errorText(error).constData());
        } else {
            QSqlQuery insert(db);
            saved = insert.prepare(QLatin1String(kInsertRow));
            if (saved) {
                insert.addBindValue(account);
                insert.addBindValue(password);
                saved = insert.exec();
            }
            if (saved)
                logMessage("UI", 2, "%s insert into login_info (username: %s), success.", name,
                           utf8(account).constData());
            else
                logMessage("UI", 2, "%s sql: insert into login_info .error: %s", name,
                           errorText(insert.lastError()).constData());
        }
    }
    db.close();
    return saved;
}

bool LoginAccountStore::remove(const QString &account)
{
    dropPrefetch();
    const char *name = "LoginWindow::deleteAccountInfo";
    QSqlDatabase db;
    if (!openDatabase(db, name))
        return false;
    QSqlError error;
    const bool removed = deleteRow(db, account, error);
    if (!removed)
        logMessage("UI", 2, "%s delete account error: %s", name, errorText(error).constData());
    db.close();
    return removed;
}

bool LoginAccountStore::updateRememberedPassword(const QString &account, const QString &password)
{
    dropPrefetch();
    const char *name = "LoginAccountStore::updateRememberedPassword";
    if (account.isEmpty())
        return false;
    QSqlDatabase db;
    if (!openDatabase(db, name))
        return false;
    const QString stored = storedPassword(db, account);
    db.close();
    if (stored.isEmpty())
        return false;
    return save(account, password);
}
