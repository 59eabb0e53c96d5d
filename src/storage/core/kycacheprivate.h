#pragma once

#include "kycache.h"

#include <mutex>
#include <shared_mutex>
#include <string>
#include <vector>

class MMKV;

// The cache on MMKV. Files live below the data root's "Cache/" folder: the application store directly in it, each
// user store in a folder named by its store id. A store id is the MD5 hex of a fixed text of the build (plus
// "-<user id>" for a user store); it doubles as the store's encryption key, so the fixed texts must never change.
//
// Reads are dominated by what surrounds MMKV's own look-up: routing the key to its store and converting it to UTF-8.
// The fixed keys (KyCacheKeys) are string literals, so every accessor call hands back the same static text; the
// constructor works out their stores and bytes once and a call finds them by the text's address. Any other key text
// takes the general path.
//
// Threading: the application store is opened before instance() returns and never closed, so it is used without a
// lock. The user store handle is swapped and closed only under the write side of m_userLock; every use of it holds
// the read side, so MMKV reads and writes on several threads run in parallel (MMKV serialises within a store) while
// no thread can touch a store that is being closed. m_switchMutex orders whole open/close operations, including the
// folder migration, without blocking readers.
class KyCachePrivate : public KyCache
{
    Q_OBJECT

public:
    enum class Store { None, Application, User };

    KyCachePrivate();
    // Unregisters MMKV's error and log handlers; the stores stay open (the object lives until exit).
    ~KyCachePrivate() override;

    void openUserStore(qint32 userId) override;
    void closeUserStore() override;

    void set(const QStringList &value, const QString &key) override;
    void set(const char *value, const QString &key) override;
    void set(const QString &value, const QString &key) override;
    void set(double value, const QString &key) override;
    void set(float value, const QString &key) override;
    void set(quint64 value, const QString &key) override;
    void set(qint64 value, const QString &key) override;
    void set(quint32 value, const QString &key) override;
    void set(qint32 value, const QString &key) override;
    void set(bool value, const QString &key) override;

    QString getString(const QString &key) const override;
    QByteArrayList getStringList(const QString &key) const override;
    bool getBool(const QString &key, bool defaultValue) const override;
    qint32 getInt32(const QString &key, qint32 defaultValue) const override;
    quint32 getUInt32(const QString &key, quint32 defaultValue) const override;
    qint64 getInt64(const QString &key, qint64 defaultValue) const override;
    quint64 getUInt64(const QString &key, quint64 defaultValue) const override;
    float getFloat(const QString &key, float defaultValue) const override;
    double getDouble(const QString &key, double defaultValue) const override;

    void removeKeys(const QStringList &keys) override;
    void remove(const QString &key) override;
    bool contains(const QString &key) const override;

    // Opens the application store; called once, by instance(), before the object is handed out.
    void openApplicationStore();

    // The store a key belongs to, by its host (lower-cased; scheme and path are not examined).
    static Store storeForKey(const QString &key);
    // "<data root>/Cache/", the folder of the application store and of every user folder.
    static QString cacheRoot();
    static QString computeApplicationStoreId();
    static QString computeUserStoreId(qint32 userId);
    // The current-layout folder of a user store; created, with the older layout moved into it, when missing.
    static QString userStorePath(const QString &userStoreId);
    // The older layout ("<data root>/Cache<id>") is moved into newDir; it is removed only after a complete copy.
    static bool migrateOldUserFolder(const QString &userStoreId, const QString &newDir);
    static bool copyFolder(const QString &sourceDir, const QString &targetDir, bool overwrite);

    QString applicationStoreId() const;
    // The id of the last user store opened (kept after it is closed); empty before the first open.
    QString userStoreId() const;
    // The MMKV id of the open user store, empty while none is open.
    QString openUserStoreId() const;

    // True when `key` is one of the fixed texts of KyCacheKeys (the very text an accessor returns, not an equal copy),
    // whose store and UTF-8 bytes were worked out once.
    bool isKnownKey(const QString &key) const;

private:
    // A fixed key: its text's address and length, its store and its bytes.
    struct KnownKey
    {
        const QChar *text = nullptr;
        int size = 0;
        Store store = Store::None;
        std::string bytes;
    };

    void addKnownKey(QString key);
    const KnownKey *findKnownKey(const QString &key) const;

    // `operation(store, keyBytes)` on the key's store, or `fallback` when the key reaches none.
    template <typename Result, typename Operation>
    Result withStore(const QString &key, Result fallback, Operation &&operation) const;
    template <typename Result, typename Operation>
    Result onStore(Store store, Result fallback, Operation &&operation) const;

    // Open addressing on the text's address; filled by the constructor and never changed, so readers need no lock.
    std::vector<KnownKey> m_knownKeys;
    size_t m_knownMask = 0;

    QString m_applicationStoreId;
    QString m_userStoreId;
    MMKV *m_applicationStore = nullptr;
    MMKV *m_userStore = nullptr;

    // Standard (pthread) locks rather than Qt's: thread sanitizer builds see their ordering, while Qt's futex-based
    // locks in the uninstrumented Qt library would look like no synchronisation at all.
    mutable std::shared_mutex m_userLock;
    std::mutex m_switchMutex;
};
