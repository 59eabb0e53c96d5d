#pragma once

#include "pyxasdkrecords.h"

#include <QList>

// Owned copies of the SDK's device records. The SDK lends a device's id and name from its own list storage and frees
// them with its next list (a hot-plug), so keepers of device records (the device managers, the signals they emit)
// point them into this process-wide store instead. Each distinct text is stored once and kept until the process
// ends: there are only ever a handful of devices. Any thread.
namespace KyMediaDevTexts {

// The same text, from the store.
const char *intern(const char *text);
PyxaSDK::KyMediaDevInfo copy(const PyxaSDK::KyMediaDevInfo &device);
PyxaSDK::KyArray<PyxaSDK::KyMediaDevInfo> copy(const PyxaSDK::KyArray<PyxaSDK::KyMediaDevInfo> &devices);
QList<PyxaSDK::KyMediaDevInfo> toList(const PyxaSDK::KyArray<PyxaSDK::KyMediaDevInfo> &devices);

} // namespace KyMediaDevTexts
