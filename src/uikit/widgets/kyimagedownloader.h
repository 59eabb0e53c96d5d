#pragma once

#include <QByteArray>
#include <QMetaType>
#include <QObject>
#include <QSet>
#include <QString>

class KyImageDownloadBackend;

// The outcome of one download as the SDK reports it.
struct KyImageDownloadStatus
{
    int code = 0; // 2: finished
    // The stored file's path as the adaptor passes it on: UTF-8 bytes (the adaptor re-encodes the SDK's GBK path).
    QByteArray filePath;
    // The address that was requested.
    QString url;
};
Q_DECLARE_METATYPE(KyImageDownloadStatus)

// The image views' one way to the SDK's downloads: a process-wide object (created on first use, never destroyed)
// in front of the backend that the SDK adaptor's layer installs.
//
// - downloadFile passes a request to the backend, once per address while that address is in flight, so several
//   views showing the same picture start one download;
// - deliverResult takes every download status the adaptor reports (also for downloads others started), ends the
//   address's flight and hands the status to every view through sigDownloadResult; each view keeps the statuses
//   of its own address.
// Without a backend nothing is downloaded and the text-avatar mode is off (value 1, as the adaptor starts).
// GUI thread only.
class KyImageDownloader : public QObject
{
    Q_OBJECT

public:
    static constexpr int kFinished = 2;

    static KyImageDownloader *instance();

    // Not owned; nullptr removes it. Addresses in flight are forgotten with the old backend.
    void setBackend(KyImageDownloadBackend *backend);
    KyImageDownloadBackend *backend() const { return _backend; }

    // False when there is no backend, or when the address is already in flight (then no new request is made).
    bool downloadFile(const QString &url, const QString &dir);
    bool isInFlight(const QString &url) const { return _inFlight.contains(url); }
    int userAvatarMode() const;

public slots:
    void deliverResult(const KyImageDownloadStatus &status);

signals:
    void sigDownloadResult(const KyImageDownloadStatus &status);

private:
    KyImageDownloader();

    KyImageDownloadBackend *_backend = nullptr;
    QSet<QString> _inFlight;
};
