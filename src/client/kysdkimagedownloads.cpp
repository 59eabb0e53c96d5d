/*
 * Carries image downloads both ways between the image downloader and the SDK adaptor: requests go
 * through the installed backend, results come back through a signal connection made by install.
 */
#include "kysdkimagedownloads.h"

#include "kyimagedownloader.h"
#include "pyxasdkadaptor.h"

void KySdkImageDownloads::install()
{
    // Static, so the address given to the downloader stays valid after install returns.
    static KySdkImageDownloads backend;
    KyImageDownloader *downloads = KyImageDownloader::instance();
    // A repeated call stops here; connecting again would deliver each result twice.
    if (downloads->backend() == &backend)
        return;
    downloads->setBackend(&backend);
    QObject::connect(PyxaSdkAdaptor::getInstance(), &PyxaSdkAdaptor::sigDownloadResult, downloads,
                     [downloads](const PyxaSdkAdaptor::KyDownloadStatusInfo &info) {
                         KyImageDownloadStatus status;
                         status.code = info.code;
                         // The adaptor has already re-encoded the SDK's path to UTF-8.
                         status.filePath = QByteArray(info.filePath.data, info.filePath.length);
                         // The explicit length means no terminating NUL is needed.
                         status.url = QString::fromUtf8(info.url.data, info.url.length);
                         downloads->deliverResult(status);
                     });
}

void KySdkImageDownloads::downloadFile(const QString &url, const QString &dir)
{
    PyxaSdkAdaptor::getInstance()->downloadFile(url, dir);
}

int KySdkImageDownloads::userAvatarMode() const
{
    return PyxaSdkAdaptor::getInstance()->userAvatarMode();
}
