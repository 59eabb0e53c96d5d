#include "kycacheprivate.h"

#include "apppaths.h"
#include "logmessage.h"
#include "kycachekeys.h"

#include <MMKV.h>

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUrl>

#include <string>
#include <vector>

namespace {
constexpr char kApplicationHost[] = "qt.app.service";
constexpr char kUserHost[] = "qt.user.service";
constexpr char kApplicationPrefix[] = "vantor://qt.app.service/";
constexpr char kUserPrefix[] = "vantor://qt.user.service/";

// Fixed texts of this build; see the root CMakeLists.txt. Never logged: their digests are the stores' keys.
constexpr char kApplicationStoreText[] = KY_CACHE_APP_STORE_TEXT;
constexpr char kUserStoreText[] = KY_CACHE_USER_STORE_TEXT;

// Set on the thread that loads a store while MMKV finds its files damaged; MMKV reports that through the error and
// log handlers, on the loading thread.
thread_local bool t_damageFound = false;

MMKVRecoverStrategic discardOnError(const std::string &, MMKVErrorType)
{
    t_damageFound = true;
    return OnErrorDiscard;
}

// MMKV's messages are dropped, but a failed checksum is noted: MMKV may go back to the last state it confirmed
// without asking the error handler, which loses the later writes all the same.
void watchLog(MMKVLogLevel level, const char *, int, const char *, const std::string &message)
{
    static const std::string crcFailed = "check crc ";
    if (level == MMKVLogError && message.compare(0, crcFailed.size(), crcFailed) == 0)
        t_damageFound = true;
}

// Keys are ASCII in practice; converting them directly avoids an intermediate QByteArray on every call. The two
// plain loops (test, then narrow) vectorise; an early exit inside one loop would not.
void toUtf8(const QString &text, std::string &out)
{
    const int size = text.size();
    const auto *chars = reinterpret_cast<const ushort *>(text.constData());
    ushort bits = 0;
    for (int i = 0; i < size; ++i)
        bits |= chars[i];
    if (bits >= 0x80) {
        const QByteArray bytes = text.toUtf8();
        out.assign(bytes.constData(), size_t(bytes.size()));
        return;
    }
    out.resize(size_t(size));
    char *target = &out[0];
    for (int i = 0; i < size; ++i)
        target[i] = char(chars[i]);
}

std::string utf8(const QString &text)
{
    std::string out;
    toUtf8(text, out);
    return out;
}

// The key of a single-key call, converted into a per-thread buffer: after the first calls on a thread, looking up
// a key allocates nothing. Valid until the thread's next call.
const std::string &keyBytes(const QString &key)
{
    thread_local std::string buffer;
    toUtf8(key, buffer);
    return buffer;
}

// A store file that exists with no bytes at all lost its content (MMKV never leaves one so): MMKV starts it empty
// without a word.
bool isEmptyFile(const QString &path)
{
    const QFileInfo info(path);
    return info.isFile() && info.size() == 0;
}

// MMKV reads a store's files on its first use, and that first load writes fields that its setters then read
// without the store's lock. Loading here, on the opening thread and before the handle is shared, keeps that work
// off the callers' threads (a damaged store is discarded at open) and leaves no first load to race with. Lost data
// leaves one line naming the store, never its id: the ids double as the stores' keys. The application store opens
// before the SDK writes the log, so the line waits for it.
MMKV *loaded(MMKV *store, const char *storeName, bool wasEmptyFile)
{
    if (!store)
        return store;
    t_damageFound = false;
    store->count();
    if (t_damageFound || wasEmptyFile)
        logMessageWhenReady("UI", 2, "%s the %s store was damaged and its data discarded", "KyCache", storeName);
    t_damageFound = false;
    return store;
}

std::string fileName(const QString &path)
{
    const QByteArray bytes = QFile::encodeName(path);
    return std::string(bytes.constData(), size_t(bytes.size()));
}

QString md5Hex(const QString &text)
{
    return QString::fromLatin1(QCryptographicHash::hash(text.toLatin1(), QCryptographicHash::Md5).toHex());
}

bool isAsciiLetter(ushort c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool isAsciiDigit(ushort c)
{
    return c >= '0' && c <= '9';
}

// Compares an ASCII host with a lower-case name, ignoring ASCII case (what the URL parser's lower-casing gives).
bool hostIs(const QChar *host, int size, const char *name)
{
    for (int i = 0; i < size; ++i) {
        ushort c = host[i].unicode();
        if (c >= 'A' && c <= 'Z')
            c = ushort(c + ('a' - 'A'));
        if (name[i] == '\0' || c != ushort(name[i]))
            return false;
    }
    return name[size] == '\0';
}

// Created through the data root's own creation, which makes the root user-only.
void makeCacheRoot()
{
    QString root = AppPaths::appDataRoot();
    AppPaths::ensureSubdir(root, QStringLiteral("Cache"));
}

KyCachePrivate::Store storeForHost(const QString &host)
{
    if (host == QLatin1String(kApplicationHost))
        return KyCachePrivate::Store::Application;
    if (host == QLatin1String(kUserHost))
        return KyCachePrivate::Store::User;
    return KyCachePrivate::Store::None;
}
} // namespace

KyCachePrivate::KyCachePrivate()
{
    const QVector<KyCacheKeys::KeyInfo> &keys = KyCacheKeys::allKeys();
    // At most half full, so a probe rarely goes past its first slot.
    size_t slotCount = 16;
    while (slotCount < size_t(keys.size()) * 2)
        slotCount *= 2;
    m_knownKeys.resize(slotCount);
    m_knownMask = slotCount - 1;
    for (const KyCacheKeys::KeyInfo &info : keys)
        addKnownKey(info.accessor());
}

namespace {
size_t slotOf(const QChar *text, size_t mask)
{
    // Literals are at least 2-byte aligned; the multiplication spreads the remaining bits.
    return size_t((quintptr(text) >> 1) * quintptr(0x9E3779B97F4A7C15ULL) >> 40) & mask;
}
} // namespace

void KyCachePrivate::addKnownKey(QString key)
{
    // Only a literal keeps its address for the life of the process; anything else would match by accident.
    if (key.data_ptr()->ref.isStatic()) {
        size_t slot = slotOf(key.constData(), m_knownMask);
        while (m_knownKeys[slot].text && m_knownKeys[slot].text != key.constData())
            slot = (slot + 1) & m_knownMask;
        KnownKey &known = m_knownKeys[slot];
        known.text = key.constData();
        known.size = key.size();
        known.store = storeForKey(key);
        known.bytes = utf8(key);
    }
}

const KyCachePrivate::KnownKey *KyCachePrivate::findKnownKey(const QString &key) const
{
    const QChar *text = key.constData();
    size_t slot = slotOf(text, m_knownMask);
    for (;;) {
        const KnownKey &known = m_knownKeys[slot];
        if (known.text == text)
            // A text made over the literal's characters with another length is not the key.
            return known.size == key.size() ? &known : nullptr;
        if (!known.text)
            return nullptr;
        slot = (slot + 1) & m_knownMask;
    }
}

bool KyCachePrivate::isKnownKey(const QString &key) const
{
    return findKnownKey(key) != nullptr;
}

KyCachePrivate::~KyCachePrivate()
{
    MMKV::unRegisterErrorHandler();
    MMKV::unRegisterLogHandler();
}

KyCachePrivate::Store KyCachePrivate::storeForKey(const QString &key)
{
    // Every key the client uses has the plain form scheme "://" host ["/" path], nearly always with one of the two
    // usual prefixes. For that form the URL parser's answer is the host lower-cased, so it is read here directly.
    // Anything else (user info, a port, percent escapes, non-ASCII, no scheme) goes through QUrl in tolerant mode,
    // which decides exactly as the URL parser always would.
    if (key.startsWith(QLatin1String(kApplicationPrefix)))
        return Store::Application;
    if (key.startsWith(QLatin1String(kUserPrefix)))
        return Store::User;

    const QChar *chars = key.constData();
    const int size = key.size();
    int i = 0;
    if (size > 0 && isAsciiLetter(chars[0].unicode())) {
        i = 1;
        while (i < size) {
            const ushort c = chars[i].unicode();
            if (!isAsciiLetter(c) && !isAsciiDigit(c) && c != '+' && c != '-' && c != '.')
                break;
            ++i;
        }
        if (size - i >= 3 && chars[i] == QLatin1Char(':') && chars[i + 1] == QLatin1Char('/') &&
            chars[i + 2] == QLatin1Char('/')) {
            const int hostStart = i + 3;
            int hostEnd = hostStart;
            bool plain = true;
            while (hostEnd < size) {
                const ushort c = chars[hostEnd].unicode();
                if (c == '/' || c == '?' || c == '#')
                    break;
                if (!isAsciiLetter(c) && !isAsciiDigit(c) && c != '.' && c != '-') {
                    plain = false;
                    break;
                }
                ++hostEnd;
            }
            if (plain) {
                const QChar *host = chars + hostStart;
                const int hostSize = hostEnd - hostStart;
                if (hostIs(host, hostSize, kApplicationHost))
                    return Store::Application;
                if (hostIs(host, hostSize, kUserHost))
                    return Store::User;
                return Store::None;
            }
        }
    }
    return storeForHost(QUrl(key, QUrl::TolerantMode).host(QUrl::FullyDecoded));
}

QString KyCachePrivate::cacheRoot()
{
    return AppPaths::appDataRoot() + QStringLiteral("/Cache/");
}

QString KyCachePrivate::computeApplicationStoreId()
{
    return md5Hex(QString::fromLatin1(kApplicationStoreText));
}

QString KyCachePrivate::computeUserStoreId(qint32 userId)
{
    return md5Hex(QString::fromLatin1(kUserStoreText) + QLatin1Char('-') + QString::number(userId));
}

QString KyCachePrivate::userStorePath(const QString &userStoreId)
{
    const QString root = cacheRoot();
    if (!QFileInfo::exists(root))
        makeCacheRoot();
    const QString dir = root + userStoreId;
    if (!QFileInfo::exists(dir)) {
        QDir().mkpath(dir);
        migrateOldUserFolder(userStoreId, dir);
    }
    return dir;
}

bool KyCachePrivate::migrateOldUserFolder(const QString &userStoreId, const QString &newDir)
{
    const QString oldDir = AppPaths::appDataRoot() + QStringLiteral("/Cache") + userStoreId;
    if (!QFileInfo(oldDir).isDir())
        return true;
    // A partial copy leaves the older folder in place: it is the only complete copy of that user's data.
    if (!copyFolder(oldDir, newDir, false))
        return false;
    QDir(oldDir).removeRecursively();
    return true;
}

bool KyCachePrivate::copyFolder(const QString &sourceDir, const QString &targetDir, bool overwrite)
{
    QDir target(targetDir);
    if (!target.exists() && !target.mkdir(target.absolutePath()))
        return false;

    const QFileInfoList entries = QDir(sourceDir).entryInfoList(
        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::NoSort);
    for (const QFileInfo &entry : entries) {
        const QString destination = targetDir + QLatin1Char('/') + entry.fileName();
        if (entry.isDir() && !entry.isSymLink()) {
            if (!copyFolder(entry.filePath(), destination, overwrite))
                return false;
            continue;
        }
        // Only regular files (or links to them) are copied; a dangling link, a pipe or a device counts as a
        // failed copy rather than being skipped or blocking on open.
        if (!entry.isFile())
            return false;
        if (overwrite && QFileInfo::exists(destination))
            QFile::remove(destination);
        if (!QFile::copy(entry.filePath(), destination))
            return false;
    }
    return true;
}

void KyCachePrivate::openApplicationStore()
{
    const QString root = cacheRoot();
    if (!QFileInfo::exists(root))
        makeCacheRoot();

    MMKV::initializeMMKV(fileName(QDir::cleanPath(root)), MMKVLogInfo, &watchLog);
    // MMKV keeps one error and one log handler for the process. They are installed once, before the first store
    // loads: installing them again on every user switch would only rewrite the same pointers while other threads
    // read them.
    MMKV::registerErrorHandler(&discardOnError);
    MMKV::registerLogHandler(&watchLog);

    m_applicationStoreId = computeApplicationStoreId();
    const std::string id = m_applicationStoreId.toStdString();
    std::string cryptKey = id;
    const bool wasEmpty = isEmptyFile(QDir(root).filePath(m_applicationStoreId));
    m_applicationStore = loaded(MMKV::mmkvWithID(id, MMKV_SINGLE_PROCESS, &cryptKey), "application", wasEmpty);
}

void KyCachePrivate::openUserStore(qint32 userId)
{
    std::lock_guard<std::mutex> switching(m_switchMutex);

    const QString id = computeUserStoreId(userId);
    const QString dir = userStorePath(id);
    const std::string mmapId = id.toStdString();
    {
        std::unique_lock<std::shared_mutex> locker(m_userLock);
        m_userStoreId = id;
        if (m_userStore && m_userStore->mmapID() == mmapId)
            return;
    }

    // The new store loads while readers keep using the old one; the handles are swapped under the write lock,
    // and the old store is closed once no reader can reach it any more.
    std::string cryptKey = mmapId;
    std::string rootPath = fileName(dir);
    const bool wasEmpty = isEmptyFile(QDir(dir).filePath(id));
    MMKV *store = loaded(MMKV::mmkvWithID(mmapId, MMKV_SINGLE_PROCESS, &cryptKey, &rootPath), "user", wasEmpty);

    MMKV *previous = nullptr;
    {
        std::unique_lock<std::shared_mutex> locker(m_userLock);
        previous = m_userStore;
        m_userStore = store;
    }
    if (previous)
        previous->close();
}

void KyCachePrivate::closeUserStore()
{
    std::lock_guard<std::mutex> switching(m_switchMutex);
    MMKV *previous = nullptr;
    {
        std::unique_lock<std::shared_mutex> locker(m_userLock);
        previous = m_userStore;
        m_userStore = nullptr;
    }
    if (previous)
        previous->close();
}

QString KyCachePrivate::applicationStoreId() const
{
    return m_applicationStoreId;
}

QString KyCachePrivate::userStoreId() const
{
    std::shared_lock<std::shared_mutex> locker(m_userLock);
    return m_userStoreId;
}

QString KyCachePrivate::openUserStoreId() const
{
    std::shared_lock<std::shared_mutex> locker(m_userLock);
    return m_userStore ? QString::fromStdString(m_userStore->mmapID()) : QString();
}

template <typename Result, typename Operation>
Result KyCachePrivate::onStore(Store store, Result fallback, Operation &&operation) const
{
    switch (store) {
    case Store::Application:
        return m_applicationStore ? operation(m_applicationStore) : fallback;
    case Store::User: {
        std::shared_lock<std::shared_mutex> locker(m_userLock);
        return m_userStore ? operation(m_userStore) : fallback;
    }
    case Store::None:
        break;
    }
    return fallback;
}

template <typename Result, typename Operation>
Result KyCachePrivate::withStore(const QString &key, Result fallback, Operation &&operation) const
{
    if (const KnownKey *known = findKnownKey(key))
        return onStore(known->store, fallback, [&](MMKV *store) { return operation(store, known->bytes); });
    return onStore(storeForKey(key), fallback, [&](MMKV *store) { return operation(store, keyBytes(key)); });
}

void KyCachePrivate::set(const QStringList &value, const QString &key)
{
    withStore(key, false, [&](MMKV *store, const std::string &name) {
        std::vector<std::string> items;
        items.reserve(size_t(value.size()));
        for (const QString &item : value)
            items.push_back(item.toStdString());
        return store->set(items, name);
    });
}

void KyCachePrivate::set(const char *value, const QString &key)
{
    withStore(key, false, [&](MMKV *store, const std::string &name) { return store->set(value, name); });
}

void KyCachePrivate::set(const QString &value, const QString &key)
{
    withStore(key, false, [&](MMKV *store, const std::string &name) { return store->set(value.toStdString(), name); });
}

void KyCachePrivate::set(double value, const QString &key)
{
    withStore(key, false, [&](MMKV *store, const std::string &name) { return store->set(value, name); });
}

void KyCachePrivate::set(float value, const QString &key)
{
    withStore(key, false, [&](MMKV *store, const std::string &name) { return store->set(value, name); });
}

void KyCachePrivate::set(quint64 value, const QString &key)
{
    withStore(key, false, [&](MMKV *store, const std::string &name) { return store->set(uint64_t(value), name); });
}

void KyCachePrivate::set(qint64 value, const QString &key)
{
    withStore(key, false, [&](MMKV *store, const std::string &name) { return store->set(int64_t(value), name); });
}

void KyCachePrivate::set(quint32 value, const QString &key)
{
    withStore(key, false, [&](MMKV *store, const std::string &name) { return store->set(uint32_t(value), name); });
}

void KyCachePrivate::set(qint32 value, const QString &key)
{
    withStore(key, false, [&](MMKV *store, const std::string &name) { return store->set(int32_t(value), name); });
}

void KyCachePrivate::set(bool value, const QString &key)
{
    withStore(key, false, [&](MMKV *store, const std::string &name) { return store->set(value, name); });
}

QString KyCachePrivate::getString(const QString &key) const
{
    const KnownKey *known = findKnownKey(key);
    return withStore(key, QString(), [&](MMKV *store, const std::string &name) {
        thread_local std::string value;
        if (!store->getString(name, value))
            return QString();
        if (!known)
            return QString::fromUtf8(value.data(), int(value.size()));
        // A fixed key is read again and again for the same value: each thread keeps the last text it made for each
        // fixed key and hands out a shared copy while the stored bytes are unchanged.
        struct LastText
        {
            bool made = false;
            std::string bytes;
            QString text;
        };
        thread_local std::vector<LastText> lastTexts;
        if (lastTexts.size() != m_knownKeys.size())
            lastTexts.resize(m_knownKeys.size());
        LastText &last = lastTexts[size_t(known - m_knownKeys.data())];
        if (!last.made || last.bytes != value) {
            last.text = QString::fromUtf8(value.data(), int(value.size()));
            last.bytes = value;
            last.made = true;
        }
        return last.text;
    });
}

QByteArrayList KyCachePrivate::getStringList(const QString &key) const
{
    return withStore(key, QByteArrayList(), [&](MMKV *store, const std::string &name) {
        std::vector<std::string> items;
        QByteArrayList result;
        if (!store->getVector(name, items))
            return result;
        result.reserve(int(items.size()));
        for (const std::string &item : items)
            result.append(QByteArray(item.data(), int(item.size())));
        return result;
    });
}

bool KyCachePrivate::getBool(const QString &key, bool defaultValue) const
{
    return withStore(key, defaultValue,
                     [&](MMKV *store, const std::string &name) { return store->getBool(name, defaultValue); });
}

qint32 KyCachePrivate::getInt32(const QString &key, qint32 defaultValue) const
{
    return withStore(key, defaultValue,
                     [&](MMKV *store, const std::string &name) { return qint32(store->getInt32(name, defaultValue)); });
}

quint32 KyCachePrivate::getUInt32(const QString &key, quint32 defaultValue) const
{
    return withStore(key, defaultValue, [&](MMKV *store, const std::string &name) {
        return quint32(store->getUInt32(name, defaultValue));
    });
}

qint64 KyCachePrivate::getInt64(const QString &key, qint64 defaultValue) const
{
    return withStore(key, defaultValue, [&](MMKV *store, const std::string &name) {
        return qint64(store->getInt64(name, int64_t(defaultValue)));
    });
}

quint64 KyCachePrivate::getUInt64(const QString &key, quint64 defaultValue) const
{
    return withStore(key, defaultValue, [&](MMKV *store, const std::string &name) {
        return quint64(store->getUInt64(name, uint64_t(defaultValue)));
    });
}

float KyCachePrivate::getFloat(const QString &key, float defaultValue) const
{
    return withStore(key, defaultValue,
                     [&](MMKV *store, const std::string &name) { return store->getFloat(name, defaultValue); });
}

double KyCachePrivate::getDouble(const QString &key, double defaultValue) const
{
    return withStore(key, defaultValue,
                     [&](MMKV *store, const std::string &name) { return store->getDouble(name, defaultValue); });
}

void KyCachePrivate::removeKeys(const QStringList &keys)
{
    if (keys.isEmpty())
        return;
    withStore(keys.first(), false, [&](MMKV *store, const std::string &) {
        std::vector<std::string> present;
        for (const QString &key : keys) {
            std::string name = utf8(key);
            if (store->containsKey(name))
                present.push_back(std::move(name));
        }
        if (!present.empty())
            store->removeValuesForKeys(present);
        return true;
    });
}

void KyCachePrivate::remove(const QString &key)
{
    withStore(key, false, [&](MMKV *store, const std::string &name) {
        if (store->containsKey(name))
            store->removeValueForKey(name);
        return true;
    });
}

bool KyCachePrivate::contains(const QString &key) const
{
    return withStore(key, false, [&](MMKV *store, const std::string &name) { return store->containsKey(name); });
}
