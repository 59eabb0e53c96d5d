#pragma once

#include <QString>

// How the home window's H5 pages (address book, cloud folder) turn the configured addresses of the service into
// the addresses they load. The configured addresses carry their own query, so every item added here begins with "&".
namespace HomeH5Address {
// Every "zh-CN" (case-sensitive) replaced by the interface language code, unchanged with its underscore ("en_US").
QString withLanguage(const QString &url);
// "&customizedkey=<application name>" unless the application is one of the service's own two; else empty.
QString customizedKeyItem();
// withLanguage, the adaptor's customisation of the address, then customizedKeyItem.
QString prepare(const QString &url);
} // namespace HomeH5Address
