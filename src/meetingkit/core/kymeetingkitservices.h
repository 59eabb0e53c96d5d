#pragma once

#include <QString>

#include <functional>

// What the meeting kit needs of the application object, installed by start-up (the kit never links the
// application). Any thread may read; each setter accepts nullptr to restore the default.
class KyMeetingKitServices
{
public:
    KyMeetingKitServices() = delete;

    // The UI language, KyUiLanguage's ("zh_CN", "zh_TW", "en_US"); without a reader "zh_CN", the application's own
    // default.
    static QString language();

    // Sets or clears keep-awake flags of the process (2 keeps the display on). Default: nothing.
    using SystemRequiredFlagSetter = std::function<void(quint32 flags, bool on)>;
    static void setSystemRequiredFlagSetter(SystemRequiredFlagSetter setter);
    static void setSystemRequiredFlag(quint32 flags, bool on);
};
