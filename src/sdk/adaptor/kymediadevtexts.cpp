/*
 * Interns device texts in one mutex-guarded set and builds device records whose id and name point
 * into it; both list forms go through the single-record copy.
 */
#include "kymediadevtexts.h"

#include <mutex>
#include <string>
#include <unordered_set>

namespace KyMediaDevTexts {

// A null text is stored as the empty string, so the result is never null; equal texts give the
// same pointer, since insert returns the element already there.
const char *intern(const char *text)
{
    // Elements of a node-based set never move, so the pointers handed out stay valid.
    static std::mutex mutex;
    // Allocated and never deleted, so the pointers stay valid even while static objects are
    // destroyed at exit.
    static std::unordered_set<std::string> *const store = new std::unordered_set<std::string>;
    std::lock_guard<std::mutex> lock(mutex);
    return store->insert(text ? text : "").first->c_str();
}

PyxaSDK::KyMediaDevInfo copy(const PyxaSDK::KyMediaDevInfo &device)
{
    PyxaSDK::KyMediaDevInfo owned = device;
    owned.id = intern(device.id);
    owned.name = intern(device.name);
    return owned;
}

PyxaSDK::KyArray<PyxaSDK::KyMediaDevInfo> copy(const PyxaSDK::KyArray<PyxaSDK::KyMediaDevInfo> &devices)
{
    PyxaSDK::KyArray<PyxaSDK::KyMediaDevInfo> owned(devices.size());
    for (int32_t i = 0; i < devices.size(); ++i)
        owned[i] = copy(devices[i]);
    return owned;
}

QList<PyxaSDK::KyMediaDevInfo> toList(const PyxaSDK::KyArray<PyxaSDK::KyMediaDevInfo> &devices)
{
    QList<PyxaSDK::KyMediaDevInfo> list;
    for (const PyxaSDK::KyMediaDevInfo &device : devices)
        list.append(copy(device));
    return list;
}

} // namespace KyMediaDevTexts
