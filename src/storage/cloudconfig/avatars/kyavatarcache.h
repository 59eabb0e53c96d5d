#pragma once

#include "kycallrecord.h"
#include "pyxasdkadaptor.h"

#include <QByteArray>
#include <QImage>
#include <QMap>
#include <QObject>
#include <QPixmap>
#include <QSize>
#include <QString>
#include <QStringList>

// Avatar pictures for lists and video cells: participant avatar addresses asked of the SDK, call-history avatars
// downloaded by the SDK into the "Images" folder under the lower-case hex MD5 of their address, initials pictures
// and built-in defaults by device type. sigAvatarCacheFinished names each call URI or address that became available.
//
// One instance per process, created on first use and never deleted. Everything but instance() runs on the GUI
// thread; the SDK's answers arrive through the adaptor's signals on that thread.
class KyAvatarCache : public QObject
{
    Q_OBJECT

public:
    static KyAvatarCache *instance();

    // Asks the SDK once per call URI for the participant's avatar address.
    void cache(const QString &callUri);
    // Downloads the address once per run into the cache folder (a failed download is not retried).
    void cacheFromAvatarURL(const QString &avatarUrl);
    // The record's downloaded avatar, or its default picture (service number, device type) while there is none.
    QImage getAvatar(const KyCallRecord &record);
    // The participant's avatar address, the meeting default of its device type while asked or without avatar, or
    // empty when nothing was asked.
    QString participantAvatar(const QString &callUri) const;
    // Forgets every participant answer (when the meeting window closes).
    void clear();

    bool isCached(const QString &avatarUrl) const;
    QString cacheFilePath(const QString &avatarUrl) const;
    QByteArray _readFile(const QString &avatarUrl) const;
    QString cacheDir() const { return m_cacheDir; }

    // The initials of a name on a blue gradient square of the given size.
    static QPixmap makeTextAvatar(const QString &name, const QSize &size);
    // The one or two characters an initials picture shows: the first Latin letter in upper case, else the last two
    // CJK ideographs, else the first character.
    static QString avatarText(const QString &name);
    // Pixel size of the initials for a picture of that width.
    static int textAvatarFontPixelSize(int width);
    // The cache file name of an address: 32 lower-case hex digits of the MD5 of its UTF-8 bytes.
    static QString fileNameOf(const QString &avatarUrl);

signals:
    void sigAvatarCacheFinished(QString callUri);

private slots:
    void onDownloadResult(const PyxaSdkAdaptor::KyDownloadStatusInfo &info);
    void onGetParticipantInfoResult(const PyxaSdkAdaptor::KyCallableInfo &info);

private:
    KyAvatarCache();

    enum class ParticipantStatus : uint {
        AvatarKnown = 0,
        Asked = 1,
        NoAvatar = 2,
    };
    struct ParticipantAnswer
    {
        ParticipantStatus status = ParticipantStatus::Asked;
        QString avatar;
    };
    enum class FileStatus : uint {
        InFolder = 0,
        Downloading = 1, // also after a failed download, which keeps the address from being tried again
    };

    QMap<QString, ParticipantAnswer> m_participants; // by call URI
    const QString m_cacheDir;
    QStringList m_downloading;         // avatar addresses whose download result is awaited
    QMap<QString, FileStatus> m_files; // by cache file name
};

// Built-in pictures by device type (the text after the last "@" of a call URI): for home lists and for meetings.
QString defaultAvatarPath(const QString &deviceType);
QString defaultMeetingAvatarPath(const QString &deviceType);
// Scales the image to size (when valid) and cuts it to a rounded rectangle of the radius (0 when negative), in place.
void roundImage(QImage &image, const QSize &size, int radius);
