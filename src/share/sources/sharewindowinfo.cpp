#include "sharewindowinfo.h"

namespace {
// Windows of the desktop shell itself, compared byte for byte.
constexpr const char *kShellClasses[] = {
    "Shell_TrayWnd",
    "Shell_SecondaryTrayWnd",
    "Progman",
    "Windows.UI.Core.CoreWindow",
    "ApplicationManager_ImmersiveShellWindow",
    "Windows.Internal.Shell.TabProxyWindow",
    "Xaml_WindowedPopupClass",
};
// The frame that hosts a store app's core window.
constexpr char kStoreAppFrameClass[] = "ApplicationFrameWindow";
} // namespace

bool isShareableWindow(const ShareWindowInfo &window, quint32 currentProcessId)
{
    if (!window.visible || window.hasOwner || window.processId == currentProcessId || window.toolWindow ||
        window.shellWindow)
        return false;
    for (const char *shellClass : kShellClasses) {
        if (window.className == shellClass)
            return false;
    }
    if (window.className != kStoreAppFrameClass)
        return true;
    // An empty frame left behind by a suspended store app is not worth offering, unless it is minimised (its core
    // window comes back when restored).
    if (window.hasCoreWindowChild || window.minimised)
        return true;
    return !window.noActivate && !window.thickFrame;
}

QString cutWindowTitle(const QString &title)
{
    if (title.size() <= ShareWindowInfo::kMaxTitleLength)
        return title;
    int length = ShareWindowInfo::kMaxTitleLength;
    if (title.at(length - 1).isHighSurrogate())
        --length;
    return title.left(length);
}
