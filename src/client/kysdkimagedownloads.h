#pragma once

#include "kyimagedownloadbackend.h"

// Connects the UI kit's image downloads to the meeting SDK: requests go to the adaptor's downloadFile, and every
// download status the adaptor reports (also for downloads the avatar cache started) is handed to the image views.
// The UI kit sits below the adaptor, so the application installs this once at start-up.
class KySdkImageDownloads : public KyImageDownloadBackend
{
public:
    // Installs the process-wide backend and the result forwarding; call once, on the GUI thread, after the
    // adaptor exists.
    static void install();

    void downloadFile(const QString &url, const QString &dir) override;
    int userAvatarMode() const override;
};
