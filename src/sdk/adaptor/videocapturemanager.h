#pragma once

#include "kyvideocapture.h"
#include "pyxasdkrecords.h"
#include "sdkmetatypes.h"

#include <QList>
#include <QObject>
#include <QString>

// The cameras the SDK reports, which one is selected, and handing the selection to the SDK. The selection starts
// with the first camera; it follows a newly plugged camera when exactly one new camera appears and moves to the first
// remaining camera when exactly the selected one goes; otherwise it stays until the user chooses. A selection change
// restarts a running camera or preview on the new device.
//
// One object per process (instance, a function-local static), GUI thread only: the adaptor's device and call-state
// signals arrive queued. The device records kept here point their texts into KyMediaDevTexts, never into the SDK's
// list, which the SDK frees with its next list.
class VideoCaptureManager : public QObject
{
    Q_OBJECT

public:
    using KyMediaDevType = PyxaSDK::KyMediaDevType;
    using KyMediaDevInfo = PyxaSDK::KyMediaDevInfo;
    using KyCallStateInfo = PyxaSDK::KyCallStateInfo;

    static VideoCaptureManager *instance();

    QList<KyVideoCapture> captureList() const;
    // The user's choice; an empty id only records the flag. The id is stored under capture/video.
    void selectCapture(const QString &id, int flag);
    // Hands the camera to the SDK; when `cameraChanged` and the camera or a preview is running, that is restarted
    // on the new device. A non-empty name is stored under deviceConfig/videoDeviceName.
    void updateCapture(const QString &devId, const QString &devName, bool cameraChanged);

signals:
    void devicesListUpdated();

public slots:
    void confStateChanged(const KyCallStateInfo &info);
    void deviceChanged(KyMediaDevType type);

private:
    VideoCaptureManager();
    Q_DISABLE_COPY(VideoCaptureManager)

    void refreshCaptures();
    void _select(const KyMediaDevInfo &device);

    bool m_callConnected = false;
    int32_t m_unused = 0;
    QList<KyVideoCapture> m_captures;
    QList<KyMediaDevInfo> m_devices; // the last camera list taken from the SDK, texts copied
    QString m_selectedId;
    QString m_selectedName;
    int32_t m_lastSelectFlag = 0;
};
