#pragma once

#include <QByteArray>
#include <QString>
#include <QVector>

// What the adaptor keeps and reads beyond the SDK, in the client's storage, which stands on the floor above it: the
// entries of the key-value cache the adaptor owns, the signed-in user's store it opens and closes with the sign-in,
// the client's capability list, the service's address and a server change left for the sign-out.
//
// The storage installs its implementation when the program starts (before the application object is made); an
// adaptor that needs it earlier, or in a program without storage, ends the process with a message naming it.
// Any thread.
class IAdaptorStorage
{
public:
    // The cache entries the adaptor reads or writes.
    enum class Entry {
        AudioCaptureName,      // text: the chosen microphone
        AudioPlayName,         // text: the chosen speaker
        VideoDeviceName,       // text: the chosen camera's name
        VideoCaptureId,        // text: the chosen camera's id
        CaptureSetting,        // int: the SDK's capture setting at start-up
        RenderSetting,         // int: the SDK's render setting at start-up
        Proxy,                 // text: the proxy settings, JSON
        ErrorCodeCachePath,    // text: the downloaded error-code table
        ServerName,            // text: the stored server host
        WsTimeStamp,           // text: the last notification time stamp, decimal
        Switch188,             // bool: the server switches of the client configuration
        ProfileGuidance,       // bool
        ProfileEnterprise,     // bool
        FeedbackService,       // bool
        Feedback288,           // bool
        StartMeetingInvite,    // bool
        MeetingInvite,         // bool
        StartMeetingWx,        // bool
        NameCharacters,        // bytes: the characters a display name may hold
        DefaultNameCharacters, // bytes: the same, the service's default
        LowPerfChecked,        // bool: the user has chosen the low-performance mode
        LowPerfState,          // bool: the low-performance mode
    };

    virtual ~IAdaptorStorage() = default;

    virtual QString text(Entry entry) const = 0;
    virtual qint32 int32(Entry entry, qint32 fallback) const = 0;
    virtual bool flag(Entry entry, bool fallback) const = 0;
    virtual void setText(Entry entry, const QString &value) = 0;
    // The bytes as they are (up to a NUL).
    virtual void setBytes(Entry entry, const QByteArray &value) = 0;
    virtual void setFlag(Entry entry, bool value) = 0;

    virtual void openUserStore(qint32 userId) = 0;
    virtual void closeUserStore() = 0;

    // The client's capability ids, for the SDK's start-up record; whether the service supports one.
    virtual QVector<qint32> localCapabilities() const = 0;
    virtual bool isCapabilitySupported(qint32 id) const = 0;
    // The service's address, "host:httpsPort".
    virtual QString serverAddress() const = 0;
    // A server change the settings left for the sign-out: handed to the SDK now, and no longer pending.
    virtual void applyPendingServerChange() = 0;

    // The installed storage; ends the process when none is.
    static IAdaptorStorage *instance();
    static void install(IAdaptorStorage *storage);
};
