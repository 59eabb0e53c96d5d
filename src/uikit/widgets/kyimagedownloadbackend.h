#pragma once

#include <QString>

// What the image views need of the meeting SDK, installed by the SDK adaptor's layer with
// KyImageDownloader::setBackend (the UI kit sits below the adaptor and never links it). Called on the GUI thread.
class KyImageDownloadBackend
{
public:
    virtual ~KyImageDownloadBackend() = default;

    // Starts a download of url into dir. The file is expected under dir with the lower-case hexadecimal MD5 of
    // url's UTF-8 bytes as its name; the outcome comes back through KyImageDownloader::deliverResult.
    virtual void downloadFile(const QString &url, const QString &dir) = 0;
    // The adaptor's avatar-mode value: 0 turns text avatars on.
    virtual int userAvatarMode() const = 0;
};
