#pragma once

#include "pyxasdkrecords.h"

#include <QObject>
#include <QVector>

// The optional features client and server agree on, as capability ids (values of PyxaSDK::KyAbilityType): the
// client's own fixed list, which goes to the SDK in the start-up record and in a capability report, and the ids of
// the server's last non-empty answer. GUI thread, except instance().
//
// The object hears the server's answers from the SDK adaptor (its sigReportCapabilityResult) from its creation on,
// and reports the local list through the adaptor.
class KyCapability : public QObject
{
    Q_OBJECT

public:
    // Created on first use from any thread; never destroyed.
    static KyCapability *instance();

    // False for every id until the server's first non-empty answer.
    bool isSupported(qint32 id) const;
    // Whether the server's list has come (a non-empty answer): before it, an unsupported id means nothing yet.
    bool hasServerList() const { return !m_serverIds.isEmpty(); }
    // Whether the last answer's code is 0 (true before any answer).
    bool isValid() const;
    QVector<qint32> localCapabilities() const;
    void reportCapability();
    // Appends two masks built from the server ids: ids 0 to 30 set that bit of the first, ids 31 to 61 bit (id - 31)
    // of the second. Other ids have no bit.
    void toBitMask(QVector<qint64> &masks) const;

    // The server's answer. An answer with an empty list is kept as the last answer but changes no server id.
    void onReportCapabilityResult(const PyxaSDK::KyCapabilityResult &result);

signals:
    void sigCapabilityUpdated();

private:
    KyCapability();

    const QVector<qint32> m_localIds;
    PyxaSDK::KyCapabilityResult m_lastResult;
    QVector<qint32> m_serverIds;
};
