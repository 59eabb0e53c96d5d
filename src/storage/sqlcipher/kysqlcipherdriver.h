#pragma once

#include <QSqlDriver>
#include <QSqlError>

struct sqlite3;

// A Qt SQL driver over SQLCipher, registered in this process as "SQLITECIPHER" (the account database's driver).
//
// Connect options (";"-separated): "QSQLITE_USE_CIPHER=sqlcipher" keys the database with the connection's
// password (a new file is created encrypted); "QSQLITE_BUSY_TIMEOUT=<ms>" (default 5000); "QSQLITE_OPEN_READONLY".
// A password given without a cipher option is applied the same way, so it never silently yields a clear file;
// any other cipher name is refused. open() reads the schema once, so a wrong password, a missing one, or a file that
// is not a database fails at open ("file is not a database") rather than at the first statement. The key derived
// from a password is kept in memory for the process, per file, so only a file's first open (or its creation) pays for
// the derivation.
//
// SQLCipher is linked statically and its symbols stay inside our binaries, so Qt's "QSQLITE" plugin or an ODBC
// driver using the system SQLite can be loaded into the same process without either binding to the other's code.
//
// Like every Qt SQL driver, one instance belongs to one connection and is used from the thread that opened it.
class KySqlCipherDriver : public QSqlDriver
{
    Q_OBJECT

public:
    static constexpr const char *kDriverName = "SQLITECIPHER";

    // Makes the driver available to QSqlDatabase::addDatabase under kDriverName. Idempotent; any thread.
    static void registerDriver();

    // How many times this process has derived a key from a password so far (ours or SQLCipher's own); any thread.
    static int keyDerivations();

    explicit KySqlCipherDriver(QObject *parent = nullptr);
    ~KySqlCipherDriver() override;

    bool hasFeature(DriverFeature feature) const override;
    bool open(const QString &databaseName, const QString &user, const QString &password, const QString &host, int port,
              const QString &connectOptions) override;
    void close() override;
    QSqlResult *createResult() const override;

    bool beginTransaction() override;
    bool commitTransaction() override;
    bool rollbackTransaction() override;

    QStringList tables(QSql::TableType type) const override;
    QSqlRecord record(const QString &tableName) const override;
    QString escapeIdentifier(const QString &identifier, IdentifierType type) const override;

    // The open connection, or null; used by the driver's results.
    sqlite3 *connection() const;

    // A QSqlError from the connection's last failure (error code as the native code).
    static QSqlError makeError(sqlite3 *db, const QString &driverText, QSqlError::ErrorType type, int code);

private:
    bool execute(const char *sql, const QString &failureText);
    QList<QVariantList> selectRows(const QString &sql) const;

    sqlite3 *m_db = nullptr;
};
