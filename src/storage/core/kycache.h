#pragma once

#include <QByteArrayList>
#include <QObject>
#include <QString>
#include <QStringList>

// The typed key-value cache. Keys are URL-shaped texts ("vantor://qt.app.service/logoUrl"); the host picks the
// store: "qt.app.service" the application store shared by every account, "qt.user.service" the store of the
// signed-in account. Keys of any other host reach no store: reads give the default, writes are dropped. Getters
// never fail; they fall back to the caller's default (or the empty value).
//
// Every operation may be called from any thread: the GUI thread and the SDK's callback threads both use it.
class KyCache : public QObject
{
    Q_OBJECT

public:
    // The process-wide cache, created (with the application store open) on the first call from any thread.
    static KyCache *instance();

    virtual void openUserStore(qint32 userId) = 0;
    virtual void closeUserStore() = 0;

    // Value first, key second.
    virtual void set(const QStringList &value, const QString &key) = 0;
    // The bytes up to the terminating NUL, stored as they are.
    virtual void set(const char *value, const QString &key) = 0;
    virtual void set(const QString &value, const QString &key) = 0;
    virtual void set(double value, const QString &key) = 0;
    virtual void set(float value, const QString &key) = 0;
    virtual void set(quint64 value, const QString &key) = 0;
    virtual void set(qint64 value, const QString &key) = 0;
    virtual void set(quint32 value, const QString &key) = 0;
    virtual void set(qint32 value, const QString &key) = 0;
    virtual void set(bool value, const QString &key) = 0;

    virtual QString getString(const QString &key) const = 0;
    // Each element is the UTF-8 text that was stored; the caller converts it.
    virtual QByteArrayList getStringList(const QString &key) const = 0;
    virtual bool getBool(const QString &key, bool defaultValue) const = 0;
    virtual qint32 getInt32(const QString &key, qint32 defaultValue) const = 0;
    virtual quint32 getUInt32(const QString &key, quint32 defaultValue) const = 0;
    virtual qint64 getInt64(const QString &key, qint64 defaultValue) const = 0;
    virtual quint64 getUInt64(const QString &key, quint64 defaultValue) const = 0;
    virtual float getFloat(const QString &key, float defaultValue) const = 0;
    virtual double getDouble(const QString &key, double defaultValue) const = 0;

    // The store is chosen by the first key's host; every key of the list is looked up in that store only.
    virtual void removeKeys(const QStringList &keys) = 0;
    virtual void remove(const QString &key) = 0;
    virtual bool contains(const QString &key) const = 0;

protected:
    using QObject::QObject;
};
