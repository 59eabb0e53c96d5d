#pragma once

#include <functional>

// The operating system's own settings pages that the client sends the user to. Linux has no single settings
// application: the camera privacy page is the desktop's camera panel where a known settings program is installed
// (GNOME Settings, KDE System Settings), and otherwise the request is only logged.
//
// Seam: setCameraPrivacyOpener replaces the opening (tests capture it); nullptr restores the default. Any thread.
class KySystemSettings
{
public:
    using Opener = std::function<void()>;

    static void openCameraPrivacy();
    static void setCameraPrivacyOpener(Opener opener);

private:
    static void _openCameraPrivacyDefault();
};
