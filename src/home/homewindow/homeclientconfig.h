#pragma once

#include "pyxasdkadaptor.h"
#include "pyxasdkrecords.h"

#include <QString>

// The fields of the service's client configuration that decide the home window's modules, read by name.
namespace HomeClientConfig {

inline bool showInviteMeeting(const PyxaSDK::KyClientConfigResult &r)
{
    return r.features.showInviteMeeting;
}
inline bool showHostMeeting(const PyxaSDK::KyClientConfigResult &r)
{
    return r.features.showHostMeeting;
}
inline bool showJoinMeeting(const PyxaSDK::KyClientConfigResult &r)
{
    return r.features.showJoinMeeting;
}
inline bool showScheduleMeeting(const PyxaSDK::KyClientConfigResult &r)
{
    return r.features.showScheduleMeeting;
}
inline bool showLive(const PyxaSDK::KyClientConfigResult &r)
{
    return r.features.showLive;
}
// The display-name editor is forbidden when an administrator locked the name or the account may not change it.
inline bool nameModifyForbidden(const PyxaSDK::KyClientConfigResult &r)
{
    return r.features.nameModifyLocked || !r.features.enableChangeName;
}

struct Feature
{
    bool found = false;
    bool enabled = false;
    QString url;
};
// The first entry of the feature list with the name, if any.
inline Feature feature(const PyxaSDK::KyClientConfigResult &r, const char *name)
{
    for (const PyxaSDK::KyClientFeature &entry : r.featureList) {
        if (QLatin1String(entry.name.c_str()) == QLatin1String(name))
            return {true, entry.enabled, QString::fromUtf8(entry.url.c_str())};
    }
    return {};
}
// The signed-in account may manage its enterprise (the account record's management flag).
inline bool isAccountManager()
{
    return PyxaSdkAdaptor::getInstance()->isAccountManager();
}
} // namespace HomeClientConfig
