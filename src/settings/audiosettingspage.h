#pragma once

#include "basepagerwidget.h"
#include "kymediamanualtype.h"
#include "pyxasdkrecords.h"

#include <QList>
#include <QPointer>

#include <functional>

class KyBubbleWidget;
class QCheckBox;
class QComboBox;
class QLabel;
class QProgressBar;
class QPushButton;
class QSlider;
class QSplitter;
class QTimer;
class QToolButton;

// The audio page of the home window's settings: speaker and microphone lists, their volumes, the two device tests
// with level meters, and the per-user audio options. The lists are the audio manager's; volumes, meters and tests go
// through the SDK adaptor.
//
// The two tests form one state machine (idle, speaker test, microphone test). Stopping the microphone test lets the
// SDK wind the listening test down for 500 ms before the page counts it as stopped; that wait runs on a single-shot
// timer of the page, and a start asked for meanwhile (the other test, or the microphone again) runs when it ends.
// Leaving the page and stopTests cancel such a start.
class AudioSettingsPage : public BasePagerWidget
{
    Q_OBJECT

public:
    using KyMediaDevType = PyxaSDK::KyMediaDevType;
    using KyMediaDevInfo = PyxaSDK::KyMediaDevInfo;
    using KyAudioDataType = PyxaSDK::KyAudioDataType;

    explicit AudioSettingsPage(QWidget *parent = nullptr);
    ~AudioSettingsPage() override;

    // The home window calls it whenever its settings stack switches to this page.
    void loadMeetingOptions();
    // The same, under the name the home window's settings stack knows.
    void refreshMuteOption() { loadMeetingOptions(); }
    // Stops the microphone test, then the speaker test (before an incoming call is answered).
    void stopTests();

    void pageWillAppear() override {}

    bool isSpeakerTestRunning() const { return _speakerTesting; }
    bool isMicTestRunning() const { return _micTesting; }

signals:
    void clickMediaManual(KyMediaManualType type);

public slots:
    void onSpeakerClicked();
    void onMicClicked();
    void onSpeakerComboActivated(int index);
    void onMicComboActivated(int index);
    void onSliderVolumeOutChange();
    void onSliderVolumeInChange();
    void onTimeoutOutEnergyChange();
    void onTimeoutInEnergyChange();
    void onMuteClicked();
    void onDeviceChanged(KyMediaDevType devType, const QList<KyMediaDevInfo> &devs);
    void onAudioVolumeChanged(KyAudioDataType audioype, bool changedBySelf);

public:
    // Fills a list box from a device list: the last flagged entry is current, row 0 when none is; the name
    // "System Default" shows as its translation. Shared with the in-meeting device dialog.
    static void fillDeviceBox(QComboBox *box, const QList<KyMediaDevInfo> &devs);
    // Gives a list box the look the style sheets draw: the "windows" style and a plain list as popup.
    static void prepareDeviceBox(QComboBox *box);

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void changeEvent(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void _buildForm();
    void _retranslate();
    void _setupComboBoxes();
    void _setupMicOptions();
    void _applyAutoAdjustMicEnergy(bool on);
    void _refreshList(KyMediaDevType type);
    void _refreshSpeakerVolume();
    void _refreshMicVolume();
    void _applySliderVolume(QSlider *slider);

    void _startMicTest();
    // `then` runs once the stop has completed (at once when no test runs).
    void _stopMicTest(std::function<void()> then = {});
    void _finishMicStop();
    void _startSpeakerTest();
    void _stopSpeakerTest();
    bool _micStopPending() const;
    void _updateTips();

    void _showUnmuteHint();
    void _hideUnmuteHint();

    QLabel *_speakerHeading = nullptr;
    QLabel *_speakerTips = nullptr;
    QComboBox *_speakerBox = nullptr;
    QProgressBar *_speakerMeter = nullptr;
    QToolButton *_speakerIconLow = nullptr;
    QToolButton *_speakerIconHigh = nullptr;
    QSlider *_speakerSlider = nullptr;
    QPushButton *_speakerCheck = nullptr;
    QSplitter *_speakerSplitter = nullptr;
    QLabel *_micTips = nullptr;
    QLabel *_micHeading = nullptr;
    QComboBox *_micBox = nullptr;
    QProgressBar *_micMeter = nullptr;
    QToolButton *_micIconLow = nullptr;
    QToolButton *_micIconHigh = nullptr;
    QSlider *_micSlider = nullptr;
    QCheckBox *_autoAdjustMicEnergy = nullptr;
    QPushButton *_micCheck = nullptr;
    QSplitter *_micSplitter = nullptr;
    QLabel *_meetingHeading = nullptr;
    QCheckBox *_micMuteDefault = nullptr;
    QCheckBox *_echoAutoMute = nullptr;
    QCheckBox *_requestUnmute = nullptr;
    QPushButton *_unmuteHintButton = nullptr;
    QLabel *_manualSetting = nullptr;

    QTimer *_speakerMeterTimer = nullptr;
    QTimer *_micMeterTimer = nullptr;
    QTimer *_micStopTimer = nullptr;
    std::function<void()> _afterMicStop;
    bool _speakerTesting = false;
    bool _micTesting = false;
    // Set while a volume read back from the SDK moves a slider: that value is the device's already.
    bool _volumeFromSdk = false;
    QPointer<KyBubbleWidget> _unmuteBubble;
};
