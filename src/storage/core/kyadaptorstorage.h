#pragma once

#include "iadaptorstorage.h"

// The adaptor's storage: its entries in the key-value cache under their keys, the user store, the capability list
// and the server settings. Installed into the adaptor as the program starts; holds no state of its own.
class KyAdaptorStorage : public IAdaptorStorage
{
public:
    QString text(Entry entry) const override;
    qint32 int32(Entry entry, qint32 fallback) const override;
    bool flag(Entry entry, bool fallback) const override;
    void setText(Entry entry, const QString &value) override;
    void setBytes(Entry entry, const QByteArray &value) override;
    void setFlag(Entry entry, bool value) override;

    void openUserStore(qint32 userId) override;
    void closeUserStore() override;

    QVector<qint32> localCapabilities() const override;
    bool isCapabilitySupported(qint32 id) const override;
    QString serverAddress() const override;
    void applyPendingServerChange() override;

    // The key of an entry.
    static QString key(Entry entry);
};
