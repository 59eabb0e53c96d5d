#include "kysqlcipherdriver.h"

#include "kysqlcipherresult.h"
#include "logmessage.h"

#define SQLITE_HAS_CODEC 1
#include <sqlcipher/sqlite3.h>

#include <openssl/evp.h>
#include <openssl/rand.h>

#include <atomic>

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMutex>
#include <QSet>
#include <QSqlDatabase>
#include <QSqlField>
#include <QSqlRecord>
#include <QStringList>
#include <QVariant>

namespace {
constexpr int kDefaultBusyTimeoutMs = 5000;
const QLatin1String kCipherOption("QSQLITE_USE_CIPHER");
const QLatin1String kBusyTimeoutOption("QSQLITE_BUSY_TIMEOUT");
const QLatin1String kReadOnlyOption("QSQLITE_OPEN_READONLY");
const QLatin1String kSqlCipher("sqlcipher");

// SQLCipher 3's key derivation as the databases were written with it: PBKDF2-HMAC-SHA1 over the file's salt (its
// first 16 bytes), 64,000 rounds, a 256-bit key.
constexpr int kSaltBytes = 16;
constexpr int kKdfRounds = 64000;
constexpr int kRawKeyBytes = 32;

// Deriving the key from a password takes tens of milliseconds, and the account database is opened for every read
// and write. Each file's derived key is therefore kept for the life of the process, in memory only, together with
// the salt and a digest of the password it was derived from, and given to SQLCipher as a raw key at the next open.
// A key that does not open the file (other cipher settings, a replaced file) is remembered as such, and that file
// is opened with the password as before.
struct DerivedKey
{
    QByteArray salt;
    QByteArray passwordDigest;
    QByteArray rawKey; // empty: the derived key did not open the file
};

QMutex g_keyMutex;
QHash<QString, DerivedKey> g_derivedKeys;
std::atomic<int> g_derivations{0};

void wipe(QByteArray &secret)
{
    secret.fill('\0');
    secret.clear();
}

QByteArray deriveKey(const QByteArray &password, const QByteArray &salt)
{
    ++g_derivations;
    QByteArray rawKey(kRawKeyBytes, '\0');
    if (PKCS5_PBKDF2_HMAC(password.constData(), password.size(),
                          reinterpret_cast<const unsigned char *>(salt.constData()), salt.size(), kKdfRounds,
                          EVP_sha1(), rawKey.size(), reinterpret_cast<unsigned char *>(rawKey.data())) != 1) {
        wipe(rawKey);
    }
    return rawKey;
}

QByteArray fileSalt(const QString &databaseName)
{
    QFile file(databaseName);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    const QByteArray salt = file.read(kSaltBytes);
    return salt.size() == kSaltBytes ? salt : QByteArray();
}

QByteArray passwordDigest(const QByteArray &password)
{
    return QCryptographicHash::hash(password, QCryptographicHash::Sha256);
}

// SQLCipher's raw-key form, x'<hex>': used as is, without a derivation. With a salt appended, a new file is
// written with that salt, so the file is the same as one keyed with the password.
QByteArray rawKeySpec(const QByteArray &rawKey, const QByteArray &salt)
{
    return "x'" + rawKey.toHex() + salt.toHex() + "'";
}

// Opens and keys a handle, then reads the schema: SQLCipher checks the key only when it first reads a page.
int openKeyed(const QString &databaseName, int flags, int busyTimeout, const QByteArray &key, sqlite3 **db)
{
    int rc = sqlite3_open_v2(QFile::encodeName(databaseName).constData(), db, flags, nullptr);
    if (rc != SQLITE_OK)
        return rc;
    sqlite3_busy_timeout(*db, busyTimeout);
    if (!key.isEmpty())
        rc = sqlite3_key(*db, key.constData(), key.size());
    if (rc == SQLITE_OK)
        rc = sqlite3_exec(*db, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr);
    return rc;
}

// Opens and keys a handle with a derived key (and, for a new file, its salt); the handle is closed on failure.
bool openWithRawKey(const QString &databaseName, int flags, int busyTimeout, const QByteArray &rawKey,
                    const QByteArray &salt, sqlite3 **db)
{
    QByteArray spec = rawKeySpec(rawKey, salt);
    const int rc = openKeyed(databaseName, flags, busyTimeout, spec, db);
    wipe(spec);
    if (rc == SQLITE_OK)
        return true;
    sqlite3_close_v2(*db);
    *db = nullptr;
    return false;
}

// Opens an existing encrypted file with the derived key of its salt and this password, deriving it at the first
// open of the file in the process. False when there is no usable derived key; the handle is then closed.
bool openWithDerivedKey(const QString &databaseName, int flags, int busyTimeout, const QByteArray &password,
                        sqlite3 **db)
{
    const QByteArray salt = fileSalt(databaseName);
    if (salt.isEmpty())
        return false;
    const QString file = QFileInfo(databaseName).absoluteFilePath();
    const QByteArray digest = passwordDigest(password);
    QMutexLocker lock(&g_keyMutex);
    auto known = g_derivedKeys.find(file);
    if (known == g_derivedKeys.end() || known->salt != salt || known->passwordDigest != digest) {
        // Derived under the lock, so a worker and the GUI thread opening at once derive it once.
        const QByteArray rawKey = deriveKey(password, salt);
        if (known != g_derivedKeys.end())
            wipe(known->rawKey);
        known = g_derivedKeys.insert(file, DerivedKey{salt, digest, rawKey});
    }
    if (known->rawKey.isEmpty())
        return false;
    if (openWithRawKey(databaseName, flags, busyTimeout, known->rawKey, QByteArray(), db))
        return true;
    // Not this file's key: the password path opens it (or reports why it cannot) from now on.
    wipe(known->rawKey);
    return false;
}

// Creates a file that does not exist yet (or is still empty: nothing was ever written to it) with a salt of our own
// and the key derived from it, given to SQLCipher as a raw key with that salt: the file is the one SQLCipher writes
// for the password, and the key is kept like an existing file's, so the file's next open does not derive it again.
// Connections that open the empty file before it is first written share the salt, or the second writer's pages
// could not be read with the first one's key. False when no key could be made; the caller then keys with the
// password.
bool createWithDerivedKey(const QString &databaseName, int flags, int busyTimeout, const QByteArray &password,
                          sqlite3 **db)
{
    const QString file = QFileInfo(databaseName).absoluteFilePath();
    const QByteArray digest = passwordDigest(password);
    QMutexLocker lock(&g_keyMutex);
    auto known = g_derivedKeys.find(file);
    if (known == g_derivedKeys.end() || known->passwordDigest != digest || known->rawKey.isEmpty()) {
        QByteArray salt(kSaltBytes, '\0');
        if (RAND_bytes(reinterpret_cast<unsigned char *>(salt.data()), salt.size()) != 1)
            return false;
        const QByteArray rawKey = deriveKey(password, salt);
        if (rawKey.isEmpty())
            return false;
        if (known != g_derivedKeys.end())
            wipe(known->rawKey);
        known = g_derivedKeys.insert(file, DerivedKey{salt, digest, rawKey});
    }
    return openWithRawKey(databaseName, flags, busyTimeout, known->rawKey, known->salt, db);
}

bool isNewFile(const QString &databaseName)
{
    const QFileInfo info(databaseName);
    return !info.exists() || (info.isFile() && info.size() == 0);
}

// A database whose pages fail to decrypt or to parse is lost to the client; the callers only see a failed open,
// so the loss is logged here, once per file and process however often the file is opened.
void reportDamaged(const QString &databaseName, int rc)
{
    static QMutex mutex;
    static QSet<QString> reported;
    {
        QMutexLocker lock(&mutex);
        if (reported.contains(databaseName))
            return;
        reported.insert(databaseName);
    }
    logMessage("UI", 2, "%s the account database is damaged or not readable with its key (%s)",
               "KySqlCipherDriver::open", sqlite3_errstr(rc));
}

QVariant::Type typeOfDeclaration(const QString &declaredType)
{
    const QString type = declaredType.toLower();
    if (type.contains(QLatin1String("int")))
        return QVariant::LongLong;
    if (type.contains(QLatin1String("bool")))
        return QVariant::Bool;
    if (type.contains(QLatin1String("real")) || type.contains(QLatin1String("floa")) ||
        type.contains(QLatin1String("doub")))
        return QVariant::Double;
    if (type.contains(QLatin1String("blob")))
        return QVariant::ByteArray;
    return QVariant::String;
}
} // namespace

void KySqlCipherDriver::registerDriver()
{
    // QSqlDatabase keeps the creator for the life of the process; registering the same name twice would leak the
    // first one, hence the once-only initialisation.
    static const bool registered = [] {
        QSqlDatabase::registerSqlDriver(QString::fromLatin1(kDriverName), new QSqlDriverCreator<KySqlCipherDriver>);
        return true;
    }();
    Q_UNUSED(registered)
}

int KySqlCipherDriver::keyDerivations()
{
    return g_derivations;
}

KySqlCipherDriver::KySqlCipherDriver(QObject *parent) : QSqlDriver(parent) {}

KySqlCipherDriver::~KySqlCipherDriver()
{
    close();
}

bool KySqlCipherDriver::hasFeature(DriverFeature feature) const
{
    switch (feature) {
    case Transactions:
    case BLOB:
    case Unicode:
    case PreparedQueries:
    case PositionalPlaceholders:
    case LastInsertId:
    case SimpleLocking:
    case LowPrecisionNumbers:
    case FinishQuery:
        return true;
    case QuerySize:
    case NamedPlaceholders:
    case BatchOperations:
    case EventNotifications:
    case MultipleResultSets:
    case CancelQuery:
        return false;
    }
    return false;
}

bool KySqlCipherDriver::open(const QString &databaseName, const QString &user, const QString &password,
                             const QString &host, int port, const QString &connectOptions)
{
    Q_UNUSED(user)
    Q_UNUSED(host)
    Q_UNUSED(port)
    if (isOpen())
        close();

    QString cipher;
    int busyTimeout = kDefaultBusyTimeoutMs;
    bool readOnly = false;
    const QStringList options = connectOptions.split(QLatin1Char(';'), Qt::SkipEmptyParts);
    for (const QString &option : options) {
        const int equals = option.indexOf(QLatin1Char('='));
        const QString name = option.left(equals).trimmed();
        const QString value = equals < 0 ? QString() : option.mid(equals + 1).trimmed();
        if (name == kCipherOption) {
            cipher = value;
        } else if (name == kBusyTimeoutOption) {
            bool ok = false;
            const int timeout = value.toInt(&ok);
            if (ok && timeout >= 0)
                busyTimeout = timeout;
        } else if (name == kReadOnlyOption) {
            readOnly = true;
        }
    }
    if (!cipher.isEmpty() && cipher != kSqlCipher) {
        setLastError(QSqlError(QStringLiteral("Unsupported cipher"), cipher, QSqlError::ConnectionError));
        setOpenError(true);
        return false;
    }

    const int flags = readOnly ? SQLITE_OPEN_READONLY : (SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
    sqlite3 *db = nullptr;
    QByteArray key = password.toUtf8();
    int rc = SQLITE_OK;
    bool keyed = false;
    if (!key.isEmpty()) {
        if (!readOnly && isNewFile(databaseName))
            keyed = createWithDerivedKey(databaseName, flags, busyTimeout, key, &db);
        if (!keyed)
            keyed = openWithDerivedKey(databaseName, flags, busyTimeout, key, &db);
        if (!keyed)
            ++g_derivations; // SQLCipher derives the key from the password itself below
    }
    if (!keyed)
        rc = openKeyed(databaseName, flags, busyTimeout, key, &db);
    wipe(key);
    if (rc == SQLITE_NOTADB || rc == SQLITE_CORRUPT)
        reportDamaged(databaseName, rc);
    if (rc != SQLITE_OK) {
        setLastError(makeError(db, QStringLiteral("Error opening database"), QSqlError::ConnectionError, rc));
        sqlite3_close_v2(db);
        setOpenError(true);
        return false;
    }

    m_db = db;
    setOpen(true);
    setOpenError(false);
    return true;
}

void KySqlCipherDriver::close()
{
    if (!m_db)
        return;
    // close_v2 keeps the connection alive until statements still held by queries are finalised, so those queries
    // stay safe to destroy after the connection has closed.
    sqlite3_close_v2(m_db);
    m_db = nullptr;
    setOpen(false);
    setOpenError(false);
}

QSqlResult *KySqlCipherDriver::createResult() const
{
    return new KySqlCipherResult(this);
}

bool KySqlCipherDriver::execute(const char *sql, const QString &failureText)
{
    if (!m_db)
        return false;
    const int rc = sqlite3_exec(m_db, sql, nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) {
        setLastError(makeError(m_db, failureText, QSqlError::TransactionError, rc));
        return false;
    }
    return true;
}

bool KySqlCipherDriver::beginTransaction()
{
    return execute("BEGIN", QStringLiteral("Unable to begin transaction"));
}

bool KySqlCipherDriver::commitTransaction()
{
    return execute("COMMIT", QStringLiteral("Unable to commit transaction"));
}

bool KySqlCipherDriver::rollbackTransaction()
{
    return execute("ROLLBACK", QStringLiteral("Unable to rollback transaction"));
}

QList<QVariantList> KySqlCipherDriver::selectRows(const QString &sql) const
{
    QList<QVariantList> rows;
    if (!m_db)
        return rows;
    sqlite3_stmt *statement = nullptr;
    if (sqlite3_prepare16_v2(m_db, sql.utf16(), -1, &statement, nullptr) != SQLITE_OK) {
        sqlite3_finalize(statement);
        return rows;
    }
    const int columns = sqlite3_column_count(statement);
    while (sqlite3_step(statement) == SQLITE_ROW) {
        QVariantList row;
        for (int i = 0; i < columns; ++i) {
            if (sqlite3_column_type(statement, i) == SQLITE_NULL) {
                row.append(QVariant());
            } else {
                const auto *text = static_cast<const ushort *>(sqlite3_column_text16(statement, i));
                row.append(QString::fromUtf16(text, sqlite3_column_bytes16(statement, i) / 2));
            }
        }
        rows.append(row);
    }
    sqlite3_finalize(statement);
    return rows;
}

QStringList KySqlCipherDriver::tables(QSql::TableType type) const
{
    QStringList names;
    const auto collect = [&](const char *sql) {
        for (const QVariantList &row : selectRows(QString::fromLatin1(sql)))
            names.append(row.value(0).toString());
    };
    if (type & QSql::Tables)
        collect("SELECT name FROM sqlite_master WHERE type='table' AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\'");
    if (type & QSql::Views)
        collect("SELECT name FROM sqlite_master WHERE type='view'");
    if (type & QSql::SystemTables) {
        names.append(QStringLiteral("sqlite_master"));
        collect("SELECT name FROM sqlite_master WHERE type='table' AND name LIKE 'sqlite\\_%' ESCAPE '\\'");
    }
    return names;
}

QSqlRecord KySqlCipherDriver::record(const QString &tableName) const
{
    QSqlRecord result;
    // table_info rows: cid, name, type, notnull, dflt_value, pk.
    const QString sql = QStringLiteral("PRAGMA table_info(%1)").arg(escapeIdentifier(tableName, TableName));
    for (const QVariantList &row : selectRows(sql)) {
        QSqlField field(row.value(1).toString(), typeOfDeclaration(row.value(2).toString()), tableName);
        field.setRequired(row.value(3).toInt() != 0);
        field.setDefaultValue(row.value(4));
        result.append(field);
    }
    return result;
}

QString KySqlCipherDriver::escapeIdentifier(const QString &identifier, IdentifierType type) const
{
    if (isIdentifierEscaped(identifier, type))
        return identifier;
    QString escaped = identifier;
    escaped.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + escaped + QLatin1Char('"');
}

sqlite3 *KySqlCipherDriver::connection() const
{
    return m_db;
}

QSqlError KySqlCipherDriver::makeError(sqlite3 *db, const QString &driverText, QSqlError::ErrorType type, int code)
{
    const char *message = db ? sqlite3_errmsg(db) : sqlite3_errstr(code);
    return QSqlError(driverText, QString::fromUtf8(message), type, QString::number(code));
}
