/*
 * Sends the client's own capability ids to the service through the SDK adaptor and keeps the ids
 * that come back. Support queries and the bit masks read that answer, not the local list. A signal
 * follows each answer that replaces the kept ids.
 */
#include "kycapability.h"

#include "kycreateonce.h"
#include "pyxasdkadaptor.h"

#include <QAtomicPointer>

namespace {
// The client's list as the service knows it; 29 stands twice on purpose.
const QVector<qint32> kLocalCapabilities = {2, 18, 21, 10, 6, 13, 1, 7, 15, 16, 27, 29, 30, 31, 32, 29, 24, 25};
constexpr qint32 kMaskBits = 31; // bits 0 to 30 of each mask
constexpr int kMaskCount = 2;
} // namespace

KyCapability *KyCapability::instance()
{
    static QAtomicPointer<KyCapability> instance;
    return kyCreateOnce(instance, [] { return new KyCapability; });
}

KyCapability::KyCapability() : m_localIds(kLocalCapabilities)
{
    // The answer comes on an SDK thread; the connection hands it to the GUI thread, where this object lives.
    qRegisterMetaType<PyxaSDK::KyCapabilityResult>("KyCapabilityResult");
    connect(PyxaSdkAdaptor::getInstance(), &PyxaSdkAdaptor::sigReportCapabilityResult, this,
            &KyCapability::onReportCapabilityResult);
}

bool KyCapability::isSupported(qint32 id) const
{
    return m_serverIds.contains(id);
}

bool KyCapability::isValid() const
{
    return m_lastResult.code == 0;
}

QVector<qint32> KyCapability::localCapabilities() const
{
    return m_localIds;
}

void KyCapability::reportCapability()
{
    QVector<PyxaSDK::KyAbilityType> abilities;
    abilities.reserve(m_localIds.size());
    for (qint32 id : m_localIds)
        abilities.append(static_cast<PyxaSDK::KyAbilityType>(id));
    PyxaSdkAdaptor::getInstance()->reportCapability(abilities);
}

void KyCapability::toBitMask(QVector<qint64> &masks) const
{
    qint64 bits[kMaskCount] = {0, 0};
    for (qint32 id : m_serverIds) {
        // Two masks of 31 bits hold ids 0 to 61; a negative id would give a negative shift or
        // index.
        if (id < 0 || id >= kMaskBits * kMaskCount)
            continue;
        // Id 32 gives 32 / 31 = 1 and 32 % 31 = 1, so it sets bit 1 of the second mask.
        bits[id / kMaskBits] |= qint64(1) << (id % kMaskBits);
    }
    masks.append(bits[0]);
    masks.append(bits[1]);
}

void KyCapability::onReportCapabilityResult(const PyxaSDK::KyCapabilityResult &result)
{
    m_lastResult = result;
    // An empty answer keeps the earlier ids and emits nothing, but its code is already stored, so
    // isValid() can change without a signal.
    if (result.capabilities.empty())
        return;
    m_serverIds.clear();
    for (int32_t id : result.capabilities)
        m_serverIds.append(id);
    emit sigCapabilityUpdated();
}
