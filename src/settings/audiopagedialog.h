#pragma once

#include "kyvideocapture.h"
#include "meetingdevicedialog.h"
#include "pyxasdkrecords.h"

#include <QList>
#include <QPointer>

class KyBubbleWidget;
class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QSlider;
class QToolButton;

// The settings window the meeting window opens during a meeting: microphone, speaker and camera with the volumes
// and mirroring, and the sharing-sound, dual-monitor, always-show-tool-bar and energy-saving options. Devices,
// volumes, mirroring and energy saving take effect through the device managers and the SDK adaptor; the sharing
// sound, dual-monitor and tool-bar choices go to the meeting window by signals, which applies them.
//
// The meeting window creates it once, without parent, and keeps it: closing only hides it, and every showing
// re-reads the device lists, the volumes and the stored options. Its texts stay in the language it was built in.
class AudioPageDialog : public MeetingDeviceDialog
{
    Q_OBJECT

public:
    using KyMediaDevType = PyxaSDK::KyMediaDevType;
    using KyMediaDevInfo = PyxaSDK::KyMediaDevInfo;
    using KyAudioDataType = PyxaSDK::KyAudioDataType;

    explicit AudioPageDialog(QWidget *parent = nullptr);
    ~AudioPageDialog() override;

    void setAudioCaptureWhenShare(bool capture) override;
    bool audioCaptureWhenShare() const { return _captureWhenShare; }

public slots:
    void onCameraSelected();
    void onSpeakerComboActivated(int index);
    void onMicComboActivated(int index);
    void on_bt_close_clicked();
    void onSliderVolumeOutChange();
    void onSliderVolumeInChange();
    void on_checkBox_share_stateChanged(int state);
    void onSpkearVolumeScalerChanged();
    void onMicVolumeScalerChanged();
    void onAudioVolumeChanged(KyAudioDataType audioype, bool changedBySelf);
    void onUpdateVideoDevices();
    void onDeviceChanged(KyMediaDevType devType, const QList<KyMediaDevInfo> &devs);
    void onCallingAlwaysShowBar(bool always);

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void _buildForm();
    void _refreshSpeakerVolume();
    void _refreshMicVolume();
    void _applySliderVolume(QSlider *slider);
    // Lists the named cameras of the known list, the stored camera first (`preferredId` first among several of
    // that name), and makes row 0 current, without reacting to the rows while they are made.
    void _fillCameras(const QString &preferredId);
    int _cameraRow(const QString &id) const;
    QString _currentCameraId() const;
    void _attachHint(QPushButton *button, QPointer<KyBubbleWidget> &bubble, const QString &text);

    QWidget *_topBar = nullptr;
    QComboBox *_micBox = nullptr;
    QToolButton *_micIconLow = nullptr;
    QToolButton *_micIconHigh = nullptr;
    QSlider *_micSlider = nullptr;
    QComboBox *_speakerBox = nullptr;
    QSlider *_speakerSlider = nullptr;
    QComboBox *_cameraBox = nullptr;
    QCheckBox *_mirror = nullptr;
    QCheckBox *_share = nullptr;
    QCheckBox *_dualWindow = nullptr;
    QPushButton *_dualTips = nullptr;
    QCheckBox *_alwaysShowBar = nullptr;
    QCheckBox *_perMode = nullptr;
    QPushButton *_perModeTips = nullptr;

    bool _mirrorOn = false;
    bool _captureWhenShare = false;
    // Set while a volume read back from the SDK moves a slider: that value is the device's already.
    bool _volumeFromSdk = false;
    QList<KyVideoCapture> _knownCameras;
    QPointer<KyBubbleWidget> _dualBubble;
    QPointer<KyBubbleWidget> _perModeBubble;
};
