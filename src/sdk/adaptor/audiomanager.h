#pragma once

#include "pyxasdkrecords.h"
#include "sdkmetatypes.h"

#include <QList>
#include <QObject>
#include <QString>

class QTimer;

// The two audio device lists (microphones, speakers) as the settings pages show them: "System Default" first, then
// the devices the SDK reports, one entry selected. The user's choice is remembered by device name in the
// application store and re-applied when the device set changes; when the chosen device goes, the system default
// device takes over. Forwards the SDK's volume reports.
//
// One object per process (instance), never destroyed. GUI thread: the adaptor's device reports arrive queued and are
// debounced per type (2 s after the last report). Every device record kept or emitted here points its texts into
// KyMediaDevTexts, never into the SDK's list, which the SDK frees with its next list.
class AudioManager : public QObject
{
    Q_OBJECT

public:
    using KyMediaDevType = PyxaSDK::KyMediaDevType;
    using KyMediaDevInfo = PyxaSDK::KyMediaDevInfo;
    using KyAudioDataType = PyxaSDK::KyAudioDataType;
    template <typename T> using KyArray = PyxaSDK::KyArray<T>;

    // Name, and id, of the first entry of both lists.
    static constexpr const char *kDefaultLabel = "System Default";
    static constexpr const char *kDefaultId = "999";
    static constexpr int kDebounceMs = 2000;

    static AudioManager *instance();

    // The entries of the type's list (inUse means selected); empty for a type other than microphone or speaker.
    QList<KyMediaDevInfo> getDevList(KyMediaDevType type) const;
    // The user picks the entry at `index` of the type's list.
    void chooseDev(KyMediaDevType type, int index);
    static void startAudioCapture();

signals:
    void sigdeviceChanged(KyMediaDevType devType, const QList<KyMediaDevInfo> &devs);
    void sigDeviceChangedForMeeting(KyMediaDevType devType, const KyMediaDevInfo &devInfo,
                                    const KyArray<KyMediaDevInfo> &devs);
    void sigAudioVolumeChanged(KyAudioDataType audioype, bool changedBySelf);

public slots:
    void onDeviceChanged(KyMediaDevType devType);
    void onAudioVolumeChanged(KyAudioDataType audioype, bool changedBySelf);

private:
    AudioManager();
    Q_DISABLE_COPY(AudioManager)

    struct Side
    {
        KyArray<KyMediaDevInfo> devices; // the SDK's last list, texts copied
        QList<KyMediaDevInfo> entries;   // shown to the user
        QTimer *timer = nullptr;
        QString storedName;
    };

    void init();
    void _initDevsList();
    void _initSide(KyMediaDevType type);
    void _onMicDeviceChange();
    void _onSpeakerDeviceChange();
    void _onDeviceChange(KyMediaDevType type);
    // "System Default" first, selected when it is the stored name; then every device, selected when its name is
    // the stored one (selectStored) or never.
    void _rebuildEntries(Side &side, bool selectStored);
    void _storeName(KyMediaDevType type, const QString &name);
    Side *_side(KyMediaDevType type);
    const Side *_side(KyMediaDevType type) const;
    static void _dump(const char *title, const KyArray<KyMediaDevInfo> &devices);

    Side m_mic;
    Side m_speaker;
};
