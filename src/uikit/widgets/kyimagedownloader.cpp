/*
 * Tracks the addresses between request and result: a request for one already in the set is
 * refused, and its view is served by the broadcast of the first.
 */
#include "kyimagedownloader.h"

#include "kyimagedownloadbackend.h"
#include "logmessage.h"

namespace {
// The adaptor's avatar-mode value from its construction on: text avatars off.
constexpr int kDefaultAvatarMode = 1;
} // namespace

KyImageDownloader *KyImageDownloader::instance()
{
    static KyImageDownloader *downloader = new KyImageDownloader;
    return downloader;
}

KyImageDownloader::KyImageDownloader()
{
    qRegisterMetaType<KyImageDownloadStatus>("KyImageDownloadStatus");
}

void KyImageDownloader::setBackend(KyImageDownloadBackend *backend)
{
    _backend = backend;
    _inFlight.clear();
}

bool KyImageDownloader::downloadFile(const QString &url, const QString &dir)
{
    if (!_backend) {
        logMessage("UI", 2, "%s no downloader, url=%s", "KyImageDownloader::downloadFile", url.toUtf8().constData());
        return false;
    }
    if (_inFlight.contains(url))
        return false;
    // Marked before the call, so a backend that delivers its result from within downloadFile still
    // clears the mark.
    _inFlight.insert(url);
    _backend->downloadFile(url, dir);
    return true;
}

int KyImageDownloader::userAvatarMode() const
{
    return _backend ? _backend->userAvatarMode() : kDefaultAvatarMode;
}

void KyImageDownloader::deliverResult(const KyImageDownloadStatus &status)
{
    // Removed before the signal, so a receiver can request the same address again at once.
    _inFlight.remove(status.url);
    emit sigDownloadResult(status);
}
