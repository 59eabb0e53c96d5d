// The import from the previous Windows client's Access database.

#include "accessdb.h"
#include "apppaths.h"
#include "apputils.h"
#include "kycache.h"
#include "kycachekeys.h"
#include "kydatamigrationmanager.h"
#include "logmessage.h"
#include "pyxasdkadaptor.h"
#include "uiconfig.h"
#include "json/jsonhelper.h"

#include <QDir>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlRecord>

#include <cstring>

namespace {
// The previous client's fixed secrets, from the build configuration.
const char kAccessPassword[] = KY_LEGACY_ACCESS_DB_PASSWORD;
// This array and kPasswordKeyLength go to AESCTR_decrypt as a bare pointer and a length, so the
// two must agree.
const char kPasswordKey[] = KY_LEGACY_PASSWORD_KEY;
constexpr int kPasswordKeyLength = 16;
// sizeof also counts the literal's closing null, hence the minus 1. A build configured with a key
// of another length stops here instead of decrypting with the wrong bytes.
static_assert(sizeof(kPasswordKey) - 1 == kPasswordKeyLength, "the stored passwords' key is 16 bytes (AES-128)");
// Sizes of the output buffer in _decryptPassword; the private build reads its passwords into the
// larger one.
constexpr int kPasswordRoom = 64;
constexpr int kPrivateBuildPasswordRoom = 128;

// The result still contains "..", which the caller resolves with cleanPath: a root of /a/b gives
// /a/b/../Vantor/VantorClient and then /a/Vantor/VantorClient.
QString oldClientDir()
{
    return AppPaths::appDataRoot() + (AppUtils::isPrivateBuild() ? QStringLiteral("/../Vantor/VantorClientPrivate")
                                                                 : QStringLiteral("/../Vantor/VantorClient"));
}

// The returned array is a temporary that lives to the end of the full statement, so constData()
// may be used inside a logMessage call but must not be kept in a variable.
QByteArray utf8(const QString &text)
{
    return text.toUtf8();
}

void sdkLog(const QString &text)
{
    PyxaSdkAdaptor::getInstance()->log(text);
}

// Text that does not parse to an object gives an empty map, so later lookups read as false, 0 or
// an empty string rather than failing.
QVariantMap parseObject(const QString &json)
{
    return JsonHelper::parse(json).toMap();
}

// Values of commonStringTable: Base64 of UTF-8 text.
QString decodeCommonString(const QString &value)
{
    return QString::fromUtf8(QByteArray::fromBase64(value.toUtf8()));
}

// An index past the end of the row gives an empty string, so a table with fewer columns than
// expected does not stop the import.
QString text(const QVariantList &row, int index)
{
    return row.value(index).toString();
}

// Copies the record the query stands on, so next() must have succeeded first. The copy stays
// usable after the query moves on or is destroyed.
QVariantList rowValues(const QSqlQuery &query)
{
    QVariantList values;
    const int count = query.record().count();
    for (int i = 0; i < count; ++i)
        values.append(query.value(i));
    return values;
}
} // namespace

// Runs the import once and returns true when it is complete, now or at an earlier start. False
// means that the database could not be opened or that a step failed.
bool KyDataMigrationManager::synchronizeWinAppInfos()
{
    KyCache *cache = KyCache::instance();
    const bool done = cache->getBool(KyCacheKeys::synchronizedWinAppInfo(), false);
    logMessage("UI", 2, "SynWin: need syn:%d", done ? 1 : 0);
    if (done)
        return true;

    const QString dataDir = QDir::cleanPath(oldClientDir());
    const QString databasePath = dataDir + QStringLiteral("/plinth.mdb");
    logMessage("UI", 2, "SynWin:  win db path:%s exists:%d", utf8(databasePath).constData(),
               QFileInfo::exists(databasePath) ? 1 : 0);

    AccessDB *access = AccessDB::instance();
    const QString password = QString::fromLatin1(kAccessPassword);
    // Both attempts use the same path and password and differ only in the last argument; the
    // import gives up only when both fail.
    if (!access->connect(databasePath, QString(), password, true)) {
        logMessage("UI", 2, "SynWin:  win db connect failed!");
        if (!access->connect(databasePath, QString(), password, false)) {
            logMessage("UI", 2, "SynWin: retry win db connect failed!");
            // Without the file there is nothing to import, now or later: later starts skip the driver. A file that
            // is there but could not be opened is tried again at the next start.
            if (!QFileInfo::exists(databasePath))
                cache->set(true, KyCacheKeys::synchronizedWinAppInfo());
            return false;
        }
    }

    // State shared by the import steps, reset for each run. The table list must be filled before
    // the first lookup, because a name not in it counts as a missing table. Names are kept in
    // lower case and lowered again on lookup, so UserLoginAutoInfo matches whatever case the
    // driver reports.
    m_importFailed = false;
    m_accessTables.clear();
    for (const QString &table : access->database().tables())
        m_accessTables.append(table.toLower());

    _importServerAddress();
    _importProxy();
    // This step comes before those that need the account name, which is part of their lookup keys.
    // It also opens that user's store before the later steps write their settings.
    const QString autoLoginAccount = _importAutoLoginUser();
    _importAccounts(autoLoginAccount);
    _importPrivacy(autoLoginAccount);
    _importEnteringTone();
    _importFirstExperience();
    _importDeviceDefaults(autoLoginAccount);
    _importSharingSettings(autoLoginAccount);
    _importToolbar();
    _importAnnotation();
    _importSsoDomain();

    // Closed on the failed path as well, and before _removeOldData deletes the file behind the
    // connection.
    access->close();
    // Set by a failed statement, an unreadable password or a failed save. Missing tables and empty
    // results do not set it, so a database that never had some table can still complete.
    if (m_importFailed) {
        // Kept for the next start, which imports again.
        logMessage("UI", 2, "SynWin: import incomplete, win db kept");
        return false;
    }
    // Reached only after a complete import, since this deletes the source. The outcome of the
    // removal is not passed back, so the import is marked done even if files remain.
    _removeOldData(databasePath, dataDir);
    cache->set(true, KyCacheKeys::synchronizedWinAppInfo());
    return true;
}

// Drops the failure flag, so a caller cannot tell a failed lookup from a missing entry: both give
// true. It uses the table list of the last import and also gives true while that list is empty.
bool KyDataMigrationManager::readPwdEnhance(const QString &account)
{
    bool ok = true;
    return _readPwdEnhance(account, &ok);
}

// Common exit for failed statements. The mark it sets lasts until the next run, so callers can
// simply return its result and the old database is still kept.
KyDataMigrationManager::Lookup KyDataMigrationManager::_selectFailed(const QString &table, const QSqlQuery &query)
{
    logMessage("UI", 2, "SynWin: select %s error: %s", utf8(table).constData(),
               utf8(query.lastError().text()).constData());
    m_importFailed = true;
    return Lookup::Failed;
}

// The table name serves only for the existence check and the log; the statement is run as given.
// The row is written only when the result is Lookup::Row.
KyDataMigrationManager::Lookup KyDataMigrationManager::_firstRow(const QString &table, const QString &statement,
                                                                 QVariantList *row)
{
    if (!m_accessTables.contains(table.toLower()))
        return Lookup::MissingTable;
    QSqlQuery query = AccessDB::instance()->query();
    if (!query.exec(statement))
        return _selectFailed(table, query);
    if (!query.next())
        return Lookup::NoRow;
    *row = rowValues(query);
    return Lookup::Row;
}

// The name is joined into the statement, so it must be a fixed table name and never data. Rows are
// added to the caller's list, which must start empty, because the result is judged from that list.
KyDataMigrationManager::Lookup KyDataMigrationManager::_allRows(const QString &table, QList<QVariantList> *rows)
{
    if (!m_accessTables.contains(table.toLower()))
        return Lookup::MissingTable;
    QSqlQuery query = AccessDB::instance()->query();
    if (!query.exec(QStringLiteral("select * from ") + table))
        return _selectFailed(table, query);
    while (query.next())
        rows->append(rowValues(query));
    return rows->isEmpty() ? Lookup::NoRow : Lookup::Row;
}

// Hands back the stored text still in Base64; callers pass it through decodeCommonString.
KyDataMigrationManager::Lookup KyDataMigrationManager::_commonString(const QString &key, QString *value)
{
    static const QString kTable = QStringLiteral("commonStringTable");
    if (!m_accessTables.contains(kTable.toLower()))
        return Lookup::MissingTable;
    // The key carries an account name: bound, never spliced into the statement.
    QSqlQuery query = AccessDB::instance()->query();
    if (!query.prepare(QStringLiteral("select commonString from commonStringTable where commonStringKey=?")))
        return _selectFailed(kTable, query);
    query.addBindValue(key);
    if (!query.exec())
        return _selectFailed(kTable, query);
    if (!query.next())
        return Lookup::NoRow;
    *value = query.value(0).toString();
    return Lookup::Row;
}

// Sets ok to false on failure and otherwise leaves it alone, so _importAccounts can use one flag
// for the whole loop.
bool KyDataMigrationManager::_readPwdEnhance(const QString &account, bool *ok)
{
    QString value;
    switch (_commonString(QStringLiteral("LoginUserPwdEnhance_") + account, &value)) {
    case Lookup::Row:
        logMessage("UI", 2, "SynWin: syn commonStringTable 07 %s", utf8(value).constData());
        // A row that exists but has no EnhancePwd, or does not parse, gives false, whereas a
        // missing row gives true below.
        return parseObject(decodeCommonString(value)).value(QStringLiteral("EnhancePwd")).toBool();
    case Lookup::Failed:
        *ok = false;
        return true;
    case Lookup::NoRow:
    case Lookup::MissingTable:
        break;
    }
    logMessage("UI", 2, "SynWin: syn commonStringTable 07 not found pwd enhance");
    return true;
}

// Returns the plain text of a stored password. Only a failed decryption clears ok.
QString KyDataMigrationManager::_decryptPassword(const QString &base64, bool *ok)
{
    // An account without a stored password is normal and must not keep the import from completing.
    if (base64.isEmpty())
        return QString();
    const QByteArray cipher = QByteArray::fromBase64(base64.toUtf8());
    const bool privateBuild = AppUtils::isPrivateBuild();
    // Filled with zeros, because the end of the text is found by looking for null bytes and not
    // from a returned length.
    QByteArray plain(privateBuild ? kPrivateBuildPasswordRoom : kPasswordRoom, '\0');
    const bool decrypted = PyxaSdkAdaptor::getInstance()->AESCTR_decrypt(
        reinterpret_cast<const uint8_t *>(kPasswordKey), kPasswordKeyLength,
        reinterpret_cast<const uint8_t *>(cipher.constData()), int(cipher.size()),
        reinterpret_cast<uint8_t *>(plain.data()), int(plain.size()));
    if (!decrypted) {
        *ok = false;
        return QString();
    }
    if (privateBuild)
        return QString::fromUtf8(plain).remove(QChar(0));
    // The text ends before the first null: six password bytes followed by zeros give end 6 and
    // left(6). Without a null, indexOf gives -1 and the whole buffer is taken.
    const int end = plain.indexOf('\0');
    return QString::fromUtf8(plain.left(end < 0 ? plain.size() : end));
}

void KyDataMigrationManager::_importServerAddress()
{
    QVariantList row;
    if (_firstRow(QStringLiteral("serverAddress12"), QStringLiteral("select * from serverAddress12"), &row) !=
        Lookup::Row)
        return;
    const QString json = text(row, 0);
    logMessage("UI", 2, "SynWin: syn server 01 %s", utf8(json).constData());
    sdkLog(json);
    const QVariantMap address = parseObject(json);
    // Only an address the user entered is carried over; otherwise the configured server stays as
    // it is.
    if (!address.value(QStringLiteral("isUserAssignDomain")).toBool())
        return;
    UIConfig *server = UIConfig::instance();
    server->host = address.value(QStringLiteral("mDisplayAddress")).toString();
    server->httpPort = address.value(QStringLiteral("mHttpPort")).toString();
    server->httpsPort = address.value(QStringLiteral("mHttpsPort")).toString();
    // Called once host and both ports are set, so that it works from the complete new address.
    server->updateRestServer();
}

void KyDataMigrationManager::_importProxy()
{
    QVariantList row;
    if (_firstRow(QStringLiteral("proxyTableV0"), QStringLiteral("select * from proxyTableV0"), &row) != Lookup::Row)
        return;
    // The object may carry the proxy's credentials: only its kind goes to the log.
    const QString json = text(row, 0);
    const uint type = parseObject(json).value(QStringLiteral("type")).toUInt();
    logMessage("UI", 2, "SynWin: syn proxyTableV0 02 type:%u", type);
    // A missing or unreadable type also reads as 0, so in that case the current proxy setting is
    // left untouched. Otherwise the object is stored whole, as JSON text.
    if (type != 0)
        KyCache::instance()->set(json, KyCacheKeys::settingProxy());
}

// Returns the account in column 0, or an empty string when there is none. Later steps take the
// empty string to mean that nobody was logged in automatically.
QString KyDataMigrationManager::_importAutoLoginUser()
{
    QVariantList row;
    if (_firstRow(QStringLiteral("UserLoginAutoInfo"), QStringLiteral("select * from UserLoginAutoInfo"), &row) !=
        Lookup::Row)
        return QString();
    const QString account = text(row, 0);
    logMessage("UI", 2, "SynWin: syn UserLoginAutoInfo 03 %s", utf8(account).constData());
    const QVariantMap profile = parseObject(text(row, 3)).value(QStringLiteral("userProfile")).toMap();
    const qint64 userId = profile.value(QStringLiteral("id")).toLongLong();
    // Keeps the low 32 bits of the id and reads them as signed, so 3000000000 becomes -1294967296.
    KyCache::instance()->openUserStore(qint32(quint32(quint64(userId))));
    return account;
}

void KyDataMigrationManager::_importAccounts(const QString &autoLoginAccount)
{
    QList<QVariantList> rows;
    // The failure is already marked by _selectFailed. A missing or empty table goes on with an
    // empty list.
    if (_allRows(QStringLiteral("users"), &rows) == Lookup::Failed)
        return;
    // Rows are read first: the password-enhanced lookups run statements of their own on the same connection.
    QList<MigratedAccount> accounts;
    MigratedAccount current;
    bool ok = true;
    for (const QVariantList &row : rows) {
        MigratedAccount account;
        account.account = text(row, 0);
        logMessage("UI", 2, "SynWin: syn users 04 %s", utf8(account.account).constData());
        account.flag = row.value(1).toBool();
        account.autoLogin = row.value(3).toBool();
        account.passwordEnhanced = _readPwdEnhance(account.account, &ok);
        bool decrypted = true;
        account.password = _decryptPassword(text(row, 2), &decrypted);
        // The account is still saved, with an empty password. Clearing ok keeps the old database,
        // so the next start can try the password again.
        if (!decrypted) {
            logMessage("UI", 2, "SynWin: syn users 04 password of %s not readable", utf8(account.account).constData());
            ok = false;
        }
        // Copied after all fields are filled, because current is a separate copy and would miss
        // later changes.
        if (account.account == autoLoginAccount)
            current = account;
        accounts.append(account);
    }
    if (!saveLoginInfoToDB(accounts))
        ok = false;
    // Without an auto-login account there is no login_auto row to write.
    if (!current.account.isEmpty() && !SynchronizeWinCurLoginInfoToDB(current))
        ok = false;
    // Kept even when a save failed, so m_accounts holds what was read and not what was stored.
    m_accounts = accounts;
    if (!ok)
        m_importFailed = true;
}

void KyDataMigrationManager::_importPrivacy(const QString &autoLoginAccount)
{
    KyCache *cache = KyCache::instance();
    QVariantList row;
    if (_firstRow(QStringLiteral("customerConfig"), QStringLiteral("select * from customerConfig"), &row) ==
        Lookup::Row) {
        const QString json = text(row, 0);
        logMessage("UI", 2, "SynWin: syn customerConfig 05 %s", utf8(json).constData());
        if (parseObject(json).value(QStringLiteral("haveShowedPrivacyPolicy")).toBool()) {
            cache->set(true, KyCacheKeys::privacyDisplayed());
            return;
        }
    }
    // Reached when the table or row is missing, the select failed or the flag is false. An
    // auto-login account then counts as having seen the policy. Nothing here ever sets the value
    // to false.
    if (!autoLoginAccount.isEmpty())
        cache->set(true, KyCacheKeys::privacyDisplayed());
}

void KyDataMigrationManager::_importEnteringTone()
{
    QVariantList row;
    if (_firstRow(QStringLiteral("EnteringTone"), QStringLiteral("select * from EnteringTone"), &row) != Lookup::Row)
        return;
    const bool on = row.value(0).toBool();
    sdkLog(QStringLiteral("SynWin: win EnteringTone:%1").arg(on ? 1 : 0));
    KyCache::instance()->set(on, KyCacheKeys::settingEnterSound());
}

void KyDataMigrationManager::_importFirstExperience()
{
    QList<QVariantList> rows;
    if (_allRows(QStringLiteral("FirstExperience"), &rows) != Lookup::Row)
        return;
    QString ids;
    for (const QVariantList &row : rows) {
        // Each id is followed by a hyphen, the last one too: rows 12 and 7 give "12-" and then
        // "12-7-".
        ids += text(row, 0) + QLatin1Char('-');
        KyCache::instance()->set(ids, KyCacheKeys::firstVideoUserIds());
    }
}

void KyDataMigrationManager::_importDeviceDefaults(const QString &autoLoginAccount)
{
    QString value;
    if (_commonString(QStringLiteral("LocalAppSetting_") + autoLoginAccount, &value) != Lookup::Row)
        return;
    logMessage("UI", 2, "SynWin: syn commonStringTable 06 %s", utf8(value).constData());
    const QVariantMap config =
        parseObject(decodeCommonString(value)).value(QStringLiteral("DefaultMicCameraConfig")).toMap();
    const auto flag = [&config](const char *name) { return config.value(QString::fromLatin1(name)).toBool(); };
    KyCache *cache = KyCache::instance();
    cache->set(flag("IsUnmuteAudioQuery"), KyCacheKeys::settingRequestUnmute());
    cache->set(flag("LocalVideoPreviewFlipping"), KyCacheKeys::settingVideoMirror());
    // The two "shown" marks are written only when true, so an old false cannot clear a mark
    // already set here. The other settings are written either way, and a missing name counts as
    // false.
    if (flag("IsShownSetDefaultBeforeMeeting"))
        cache->set(true, KyCacheKeys::settingCameraMicSettingDisplayed());
    if (flag("IsShownSetDefaultAfterMeeting"))
        cache->set(true, KyCacheKeys::settingCameraMicGuideDisplayed());
    cache->set(flag("IsSettingDisableMic"), KyCacheKeys::settingMicMuteDefault());
    cache->set(flag("IsSettingDisableCamera"), KyCacheKeys::settingCameraMuteDefault());
}

void KyDataMigrationManager::_importSharingSettings(const QString &autoLoginAccount)
{
    QString value;
    if (_commonString(QStringLiteral("LocalSetting_") + autoLoginAccount, &value) != Lookup::Row)
        return;
    const QVariantMap settings = parseObject(decodeCommonString(value));
    const qint64 faceDetect = settings.value(QStringLiteral("mFaceDetectSetting")).toLongLong();
    // Only the lowest bit decides: 3 turns the setting on and 2 turns it off.
    KyCache::instance()->set((faceDetect & 1) != 0, KyCacheKeys::settingsFaceDetectEnable());
    setShareOption2(settings.value(QStringLiteral("EnableFluentMode")).toBool());
    setShareOption1(settings.value(QStringLiteral("EnableShareAudio")).toBool());
    setShareOption8(settings.value(QStringLiteral("hideMiniWindowInSharing")).toBool());
}

void KyDataMigrationManager::_importToolbar()
{
    QString value;
    if (_commonString(QStringLiteral("enableShowToolbarIncall"), &value) != Lookup::Row)
        return;
    const QString flag = decodeCommonString(value);
    // The decoded value is plain text, not JSON. Empty, "0" and "false" in any case mean off; any
    // other text, such as "1", means on.
    const bool on = !(flag.isEmpty() || flag == QLatin1String("0") ||
                      flag.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0);
    KyCache::instance()->set(on, KyCacheKeys::settingAlwaysShowToolbar());
}

void KyDataMigrationManager::_importAnnotation()
{
    QVariantList row;
    if (_firstRow(QStringLiteral("AnnotateInfo"), QStringLiteral("select * from AnnotateInfo"), &row) != Lookup::Row)
        return;
    // This table holds its JSON directly, without the Base64 layer of commonStringTable.
    setShareOption4(parseObject(text(row, 0)).value(QStringLiteral("ForbidOthersAnnotate")).toBool());
}

void KyDataMigrationManager::_importSsoDomain()
{
    QVariantList row;
    if (_firstRow(QStringLiteral("EntpriseDomain"), QStringLiteral("SELECT * FROM `EntpriseDomain`"), &row) !=
        Lookup::Row)
        return;
    KyCache *cache = KyCache::instance();
    // The domain is emptied first and written last, so the new domain is never stored beside the
    // previous remember flag.
    cache->set(QString(), KyCacheKeys::loginSso_Domain());
    cache->set(row.value(1).toBool(), KyCacheKeys::loginSso_RememberDomain());
    cache->set(text(row, 0), KyCacheKeys::loginSso_Domain());
}

// The database lies inside dataDir and is removed first, by itself. Each result is only logged, so
// a failure in one removal does not prevent the other.
void KyDataMigrationManager::_removeOldData(const QString &databasePath, const QString &dataDir)
{
    static const char kName[] = "KyDataMigrationManager::synchronizeWinAppInfos";
    if (AppUtils::removePath(databasePath))
        logMessage("UI", 2, "%s AppDataLocation isDeleted is True", kName);
    if (AppUtils::removePath(dataDir))
        logMessage("UI", 2, "%s AppDataLoca isDeleted is True", kName);
}
