#pragma once

#include <QString>

// When the home window shows its two once-per-user guides. The home window gathers the inputs and calls these; each
// "take" function marks the guide as shown in the user store when it says yes.
namespace HomeGuideRules {
// Whether `userId` is one of the identifiers of the migrated list, each of which is followed by "-" ("7-9-"). Whole
// items only: user 12 is not listed in "123-".
bool isListedFirstVideoUser(const QString &userIds, const QString &userId);

// The first-call guide is due when no meeting window exists, the guide was not shown to this user and the user had
// no first call in an older client.
bool isFirstVideoDue(bool meetingWindowExists, bool used, const QString &userIds, const QString &userId);
// The same over the cache keys; when due, "setting/usedFristVideo" becomes true and the caller shows the guide.
bool takeFirstVideoTurn(bool meetingWindowExists, const QString &userId);

// The device-default guide is due when neither mute default is set and it was never shown.
bool isDeviceDefaultGuideDue(bool micMuteDefault, bool cameraMuteDefault, bool displayed);
// The same over the cache keys; when due, "setting/cameraMicGuideDisplayed" becomes true.
bool takeDeviceDefaultGuideTurn();
} // namespace HomeGuideRules
