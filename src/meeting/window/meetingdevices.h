#pragma once

#include "pyxasdkadaptor.h"

#include <QObject>
#include <QPointer>

#include <functional>

class MeetingDeviceDialog;
class FaceOptionsDialog;
class IMeetingController;
class KyAIVideoSetting;
class KyMeetingDataProvider;
class KyToolBarController;
class MeetingNotifyWidget;
class QWidget;

// The meeting window's devices: the in-meeting audio and video settings dialog, the effects window and the face
// options of the more menu, the camera-permission prompt's way to the system's privacy settings, the SDK's device
// changes, device errors and video status, the content-capture pause flag, and what the far-end camera control may
// do. GUI thread only.
class MeetingDevices : public QObject
{
    Q_OBJECT

public:
    // What the devices need of their window, handed in once. The functions are asked each time: the parts they
    // return are made later, or come and go. What other concerns do for a device setting, the devices report by
    // signals.
    struct WindowParts
    {
        // The window: the dialogs are centred on it and belong to it.
        QWidget *window = nullptr;
        std::function<KyMeetingDataProvider *()> provider;
        std::function<IMeetingController *()> controller;
        std::function<KyToolBarController *()> toolBar;
        std::function<MeetingNotifyWidget *()> noticeBar;
        // The share options the window reports (a share with sound when not 0).
        std::function<int()> shareOptions;
        std::function<bool()> inWaitingRoom;
        // The stream the far-end camera control talks to.
        std::function<PyxaSDK::KyVideoStreamInfo()> cameraTarget;
    };

    MeetingDevices(WindowParts parts, QObject *parent);
    ~MeetingDevices() override;

    // Opens the system's camera privacy settings (the camera-permission prompt's "go to settings"). Tests replace it;
    // nullptr restores the default, which starts the desktop's privacy settings when a known settings program is
    // installed and otherwise logs that there is none.
    using PrivacySettingsOpener = std::function<void()>;
    static void setCameraPrivacyOpener(PrivacySettingsOpener opener);
    // The camera-permission prompt's "go to settings".
    void openCameraPrivacy();

    // The in-meeting audio and video settings dialog (the more menu's settings entry, the share tool bar's).
    void showAudioDialog();
    void showAiVideoSetting();
    void showFaceOptions();
    MeetingDeviceDialog *audioDialog() const;
    KyAIVideoSetting *aiVideoSetting() const;
    FaceOptionsDialog *faceOptionsDialog() const;
    // The dialogs of one call: the face options and the audio dialog close with its popups; the face options go when
    // a new call is accepted, the AI video setting when a call connects.
    void closeCallPopups();
    void closeFaceOptions();
    void closeAiVideoSetting();
    // The waiting room hides the face options.
    void hideFaceOptions();

signals:
    // The share-with-sound option changed: the share sources follow it.
    void shareSoundOptionChanged();
    // The "always show" setting of the tool bar changed: the title bar and the bottom bar follow it.
    void toolBarShowModeChanged();
    // The camera refused the application: the camera-permission prompt shows.
    void cameraPermissionNeeded();

public slots:
    // What the far-end camera control may do with the stream it talks to: 0 nothing.
    int getFeccOri();
    void onVideoStateChanged(PyxaSdkAdaptor::KyVideoStatus status);
    void onRecvPauseFlag(bool paused);
    void onDeviceChangedForMeeting(PyxaSdkAdaptor::KyMediaDevType type, PyxaSdkAdaptor::KyMediaDevInfo info,
                                   const PyxaSDK::KyArray<PyxaSdkAdaptor::KyMediaDevInfo> &devices);
    void updateCameraBtnState(bool enabled);
    void onDeviceError(const PyxaSdkAdaptor::KyMediaDevErrorParam &param);

private:
    void _onAudioCaptureWhenShareChanged(bool capture);
    void _onToolBarAlwaysShowChanged(bool always);

    WindowParts _parts;
    QPointer<MeetingDeviceDialog> _audioDialog;
    QPointer<FaceOptionsDialog> _faceOptionsDialog;
    QPointer<KyAIVideoSetting> _aiVideoSetting;
    bool _contentCapturePaused = false;
};
