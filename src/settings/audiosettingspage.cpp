/*
 * Lets the user pick the microphone and speaker, set their volumes, test both and store a few
 * meeting options. Device lists come from AudioManager, and a choice goes back to it as a row
 * number; volumes, tests and level readings go through PyxaSdkAdaptor, and options are kept in
 * KyCache. Showing the page refills lists and volumes and starts audio capture, while hiding it
 * ends the tests and the capture. The two tests exclude each other: the microphone test stops with
 * a delay, so whatever has to follow it waits in _afterMicStop. _volumeFromSdk keeps volumes read
 * from the device from being sent back.
 */
#include "audiosettingspage.h"

#include "apppaths.h"
#include "apputils.h"
#include "audiomanager.h"
#include "buttonhoverwatcher.h"
#include "kybubblewidget.h"
#include "kycache.h"
#include "kycachekeys.h"
#include "kycombobox.h"
#include "logmessage.h"
#include "pyxasdkadaptor.h"
#include "sdkmetatypes.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QListView>
#include <QMouseEvent>
#include <QProgressBar>
#include <QPushButton>
#include <QSlider>
#include <QSplitter>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
// Ten level readings a second while a test runs.
constexpr int kMeterIntervalMs = 100;
// Volumes are read back this long after the page is shown or a change is signalled, not inside the
// handler itself. The microphone has its own, longer delay.
constexpr int kSpeakerVolumeDelayMs = 100;
constexpr int kMicVolumeDelayMs = 150;
// The SDK winds the listening test down before the microphone counts as free again.
constexpr int kMicStopWaitMs = 500;
// Expert media option of the automatic microphone level, and its two values.
constexpr int32_t kManualItemAutoGain = 3;
constexpr int32_t kAutoGainOn = 1;
constexpr int32_t kAutoGainOff = 2;
constexpr int kBubbleArrowBottom = 2;
const char *const kHintIcon = ":/res/SettingsPage/waitcomment.png";
const char *const kHintIconHover = ":/res/SettingsPage/iwaitcomment.png";

QToolButton *volumeIcon(QWidget *parent, const char *name, const char *whatsThis)
{
    auto *icon = new QToolButton(parent);
    icon->setObjectName(QLatin1String(name));
    icon->setWhatsThis(QLatin1String(whatsThis));
    icon->setFocusPolicy(Qt::NoFocus);
    icon->setFixedSize(16, 16);
    return icon;
}

// The range matches the volumes exchanged with the SDK, which go in and out without scaling. A
// value outside 0 to 100 is clamped by QSlider.
QSlider *volumeSlider(QWidget *parent, const char *name)
{
    auto *slider = new QSlider(Qt::Horizontal, parent);
    slider->setObjectName(QLatin1String(name));
    slider->setRange(0, 100);
    slider->setValue(0);
    return slider;
}

QProgressBar *levelMeter(QWidget *parent, const char *name)
{
    auto *meter = new QProgressBar(parent);
    meter->setObjectName(QLatin1String(name));
    meter->setRange(0, 100);
    // A new QProgressBar has a value below its minimum, so the 0 is set explicitly to start with a
    // valid empty bar.
    meter->setValue(0);
    meter->setTextVisible(false);
    meter->setFixedHeight(6);
    return meter;
}

// The list pane (box, meter, volume row and what follows) and the button pane of one device column; the handle
// between them does not move.
QSplitter *deviceColumn(QWidget *parent, const char *name, QWidget *listPane, QWidget *buttonPane)
{
    auto *splitter = new QSplitter(Qt::Horizontal, parent);
    splitter->setObjectName(QLatin1String(name));
    splitter->setChildrenCollapsible(false);
    splitter->setHandleWidth(16);
    splitter->addWidget(listPane);
    splitter->addWidget(buttonPane);
    return splitter;
}
} // namespace

// The form is built first because the connections and set-up steps below use its widgets. The
// constructor fills neither the device boxes nor the volumes: the boxes stay empty and the sliders
// at 0 until the page is shown or a device or volume signal arrives.
AudioSettingsPage::AudioSettingsPage(QWidget *parent) : BasePagerWidget(parent)
{
    _buildForm();
    setStyleSheet(readStyleSheet(QStringLiteral(":/stylesheet/style_settings_audio.qss")));
    // A QLabel has no clicked signal for plain text, so eventFilter turns a press on this one into
    // clickMediaManual.
    _manualSetting->installEventFilter(this);

    PyxaSdkAdaptor *adaptor = PyxaSdkAdaptor::getInstance();
    // Qt can deliver a queued signal only if its argument types are registered, so this comes
    // before the connections.
    KySdkMetaTypes::registerAs<KyMediaDevInfo>("KyMediaDevInfo");
    KySdkMetaTypes::registerAs<KyAudioDataType>("KyAudioDataType");
    KySdkMetaTypes::registerAs<KyMediaDevType>("KyMediaDevType");
    connect(_speakerCheck, &QPushButton::clicked, this, &AudioSettingsPage::onSpeakerClicked);
    connect(_micCheck, &QPushButton::clicked, this, &AudioSettingsPage::onMicClicked);
    connect(_speakerSlider, &QSlider::sliderReleased, this, &AudioSettingsPage::onSliderVolumeOutChange);
    connect(_micSlider, &QSlider::sliderReleased, this, &AudioSettingsPage::onSliderVolumeInChange);
    // Keyboard, wheel and clicks on the groove move the slider without a handle to release: applied at once, or
    // the slider would show a volume the device does not have.
    connect(_speakerSlider, &QSlider::valueChanged, this, [this] { _applySliderVolume(_speakerSlider); });
    connect(_micSlider, &QSlider::valueChanged, this, [this] { _applySliderVolume(_micSlider); });
    connect(_requestUnmute, &QCheckBox::clicked, this, &AudioSettingsPage::onMuteClicked);
    connect(adaptor, &PyxaSdkAdaptor::sigAudioVolumeChanged, this, &AudioSettingsPage::onAudioVolumeChanged);

    _speakerMeterTimer = new QTimer(this);
    connect(_speakerMeterTimer, &QTimer::timeout, this, &AudioSettingsPage::onTimeoutOutEnergyChange);
    _micMeterTimer = new QTimer(this);
    connect(_micMeterTimer, &QTimer::timeout, this, &AudioSettingsPage::onTimeoutInEnergyChange);
    _micStopTimer = new QTimer(this);
    // Single shot, because one run of this timer stands for one microphone stop in progress, and
    // _micStopPending reads its active state.
    _micStopTimer->setSingleShot(true);
    _micStopTimer->setInterval(kMicStopWaitMs);
    connect(_micStopTimer, &QTimer::timeout, this, &AudioSettingsPage::_finishMicStop);

    _setupComboBoxes();
    _setupMicOptions();
    // Runs before the stateChanged connection below, so that showing the stored value does not
    // write it to the cache again. A later call would only store the value it has just read.
    loadMeetingOptions();
    connect(_micMuteDefault, &QCheckBox::stateChanged, this,
            [](int state) { KyCache::instance()->set(state == Qt::Checked, KyCacheKeys::settingMicMuteDefault()); });
    // Stays connected while the page is hidden, so the boxes follow device changes then too;
    // onDeviceChanged checks visibility before it touches the capture.
    connect(AudioManager::instance(), &AudioManager::sigdeviceChanged, this, &AudioSettingsPage::onDeviceChanged);

    // Handle 0 of a QSplitter lies before the first pane and is hidden; handle 1 is the one
    // between the two panes. Disabling it takes the mouse away from it.
    _speakerSplitter->handle(1)->setEnabled(false);
    _micSplitter->handle(1)->setEnabled(false);

    // The button is both the watched object and the parent of the watcher, so the filter lives
    // exactly as long as the button needs it.
    auto *hintWatcher = new ButtonHoverWatcher(_unmuteHintButton);
    hintWatcher->setEnterAction([this] { _showUnmuteHint(); });
    hintWatcher->setLeaveAction([this] { _hideUnmuteHint(); });
    _unmuteHintButton->installEventFilter(hintWatcher);
}

AudioSettingsPage::~AudioSettingsPage()
{
    logMessage("UI", 2, "%s Enter", "AudioSettingsPage::~AudioSettingsPage");
}

void AudioSettingsPage::_buildForm()
{
    setObjectName(QStringLiteral("AudioSettingsPage"));
    auto *root = new QVBoxLayout(this);
    root->setContentsMargins(40, 24, 40, 24);
    root->setSpacing(10);

    _speakerHeading = new QLabel(this);
    _speakerHeading->setObjectName(QStringLiteral("label"));
    auto *speakerList = new QWidget(this);
    auto *speakerListColumn = new QVBoxLayout(speakerList);
    speakerListColumn->setContentsMargins(0, 0, 0, 0);
    _speakerBox = new QComboBox(speakerList);
    _speakerBox->setObjectName(QStringLiteral("cb_speaker"));
    _speakerBox->setFocusPolicy(Qt::NoFocus);
    _speakerMeter = levelMeter(speakerList, "pb_volume_out");
    auto *speakerVolumeRow = new QHBoxLayout;
    _speakerIconLow = volumeIcon(speakerList, "volume_setting_l", "style_icon_left");
    _speakerSlider = volumeSlider(speakerList, "slider_volume_out");
    _speakerIconHigh = volumeIcon(speakerList, "volume_setting_r", "style_icon_r");
    speakerVolumeRow->addWidget(_speakerIconLow);
    speakerVolumeRow->addWidget(_speakerSlider, 1);
    speakerVolumeRow->addWidget(_speakerIconHigh);
    speakerListColumn->addWidget(_speakerBox);
    speakerListColumn->addWidget(_speakerMeter);
    speakerListColumn->addLayout(speakerVolumeRow);
    auto *speakerButtonPane = new QWidget(this);
    auto *speakerButtonColumn = new QVBoxLayout(speakerButtonPane);
    speakerButtonColumn->setContentsMargins(0, 0, 0, 0);
    _speakerCheck = new QPushButton(speakerButtonPane);
    _speakerCheck->setObjectName(QStringLiteral("pb_speaker_check"));
    speakerButtonColumn->addWidget(_speakerCheck);
    speakerButtonColumn->addStretch();
    _speakerSplitter = deviceColumn(this, "splitter_2", speakerList, speakerButtonPane);
    _speakerTips = new QLabel(this);
    _speakerTips->setObjectName(QStringLiteral("lb_speaker_tips"));

    _micHeading = new QLabel(this);
    _micHeading->setObjectName(QStringLiteral("label_4"));
    auto *micList = new QWidget(this);
    auto *micListColumn = new QVBoxLayout(micList);
    micListColumn->setContentsMargins(0, 0, 0, 0);
    _micBox = new QComboBox(micList);
    _micBox->setObjectName(QStringLiteral("cb_mic"));
    _micBox->setEditable(false);
    _micBox->setFocusPolicy(Qt::NoFocus);
    _micMeter = levelMeter(micList, "pb_volume_in");
    auto *micVolumeRow = new QHBoxLayout;
    _micIconLow = volumeIcon(micList, "volume_setting_out_l", "style_icon_left");
    _micSlider = volumeSlider(micList, "slider_volume_in");
    _micSlider->setPageStep(10);
    _micIconHigh = volumeIcon(micList, "volume_setting_out_r", "style_icon_r");
    micVolumeRow->addWidget(_micIconLow);
    micVolumeRow->addWidget(_micSlider, 1);
    micVolumeRow->addWidget(_micIconHigh);
    _autoAdjustMicEnergy = new QCheckBox(micList);
    _autoAdjustMicEnergy->setObjectName(QStringLiteral("cb_autoAdjustMicEnergy"));
    micListColumn->addWidget(_micBox);
    micListColumn->addWidget(_micMeter);
    micListColumn->addLayout(micVolumeRow);
    micListColumn->addWidget(_autoAdjustMicEnergy);
    auto *micButtonPane = new QWidget(this);
    auto *micButtonColumn = new QVBoxLayout(micButtonPane);
    micButtonColumn->setContentsMargins(0, 0, 0, 0);
    _micCheck = new QPushButton(micButtonPane);
    _micCheck->setObjectName(QStringLiteral("pb_mic_check"));
    micButtonColumn->addWidget(_micCheck);
    micButtonColumn->addStretch();
    _micSplitter = deviceColumn(this, "splitter", micList, micButtonPane);
    _micTips = new QLabel(this);
    _micTips->setObjectName(QStringLiteral("lb_mic_tips"));
    // Set before _retranslate runs at the end of this method, since the tip text is elided for
    // this label there.
    _micTips->setFixedWidth(460);

    _meetingHeading = new QLabel(this);
    _meetingHeading->setObjectName(QStringLiteral("label_meeting"));
    _micMuteDefault = new QCheckBox(this);
    _micMuteDefault->setObjectName(QStringLiteral("checkBox_mic"));
    _echoAutoMute = new QCheckBox(this);
    _echoAutoMute->setObjectName(QStringLiteral("cb_echoAutoMute"));
    auto *unmuteRow = new QHBoxLayout;
    unmuteRow->setSpacing(4);
    _requestUnmute = new QCheckBox(this);
    _requestUnmute->setObjectName(QStringLiteral("cb_mute"));
    _unmuteHintButton = new QPushButton(this);
    _unmuteHintButton->setObjectName(QStringLiteral("mutecomment_btn"));
    _unmuteHintButton->setIcon(QIcon(QLatin1String(kHintIcon)));
    _unmuteHintButton->setIconSize(QSize(12, 12));
    _unmuteHintButton->setFixedSize(16, 16);
    _unmuteHintButton->setFlat(true);
    unmuteRow->addWidget(_requestUnmute);
    unmuteRow->addWidget(_unmuteHintButton);
    unmuteRow->addStretch();
    _manualSetting = new QLabel(this);
    _manualSetting->setObjectName(QStringLiteral("lb_audioManualSetting"));
    _manualSetting->setStyleSheet(QStringLiteral("color: rgb(56, 118, 255);"));
    _manualSetting->setCursor(Qt::PointingHandCursor);

    root->addWidget(_speakerHeading);
    root->addWidget(_speakerSplitter);
    root->addWidget(_speakerTips);
    root->addSpacing(12);
    root->addWidget(_micHeading);
    root->addWidget(_micSplitter);
    root->addWidget(_micTips);
    root->addSpacing(12);
    root->addWidget(_meetingHeading);
    root->addWidget(_micMuteDefault);
    root->addWidget(_echoAutoMute);
    root->addLayout(unmuteRow);
    root->addSpacing(8);
    root->addWidget(_manualSetting, 0, Qt::AlignLeft);
    root->addStretch();
    // QSplitter treats the sizes as proportions if the real width differs, so the list pane gets
    // three quarters of the space and the button pane one quarter.
    _speakerSplitter->setSizes({360, 120});
    _micSplitter->setSizes({360, 120});
    _retranslate();
}

// Called once when the form is built and again on each language change. Device names are not
// covered here, so changeEvent refills the boxes as well; the hint bubble gets its text whenever
// it is shown.
void AudioSettingsPage::_retranslate()
{
    _speakerHeading->setText(tr("音频输出"));
    _speakerTips->setText(tr("如果您无法听到声音, 请切换扬声器"));
    _speakerCheck->setText(tr("检测扬声器"));
    _micHeading->setText(tr("音频输入"));
    _autoAdjustMicEnergy->setText(tr("自动调整麦克风音量"));
    _micCheck->setText(tr("检测麦克风"));
    _meetingHeading->setText(tr("会议"));
    _micMuteDefault->setText(tr("入会时麦克风静音"));
    _echoAutoMute->setText(tr("检测到回音时自动静音"));
    _requestUnmute->setText(tr("请求解除静音的权限"));
    _manualSetting->setText(tr("高级设置"));
    QString micTips = tr("已检测到语音输入，如果无法听到自己的声音，请检测扬声器");
    _micTips->setText(AppUtils::elideForWidget(_micTips, micTips));
}

void AudioSettingsPage::prepareDeviceBox(QComboBox *box)
{
    // QWidget::setStyle does not take ownership, so the style has to outlive the box. The view, in
    // contrast, belongs to the box.
    box->setStyle(KyComboBox::plainStyle());
    box->setView(new QListView(box));
}

void AudioSettingsPage::_setupComboBoxes()
{
    for (QComboBox *box : {_micBox, _speakerBox}) {
        prepareDeviceBox(box);
        box->installEventFilter(this);
    }
    // No test is running yet, so this hides both tips.
    _updateTips();
    // The activated signal comes from a choice by the user and not from setCurrentIndex, so
    // refilling a box does not choose a device again.
    connect(_speakerBox, QOverload<int>::of(&QComboBox::activated), this, &AudioSettingsPage::onSpeakerComboActivated);
    connect(_micBox, QOverload<int>::of(&QComboBox::activated), this, &AudioSettingsPage::onMicComboActivated);
}

void AudioSettingsPage::_setupMicOptions()
{
    KyCache *cache = KyCache::instance();
    const bool autoAdjust = cache->getBool(KyCacheKeys::settingAutoAdjustMicEnergy(), false);
    // The clicked signal is not emitted by setChecked, so the stored state is applied by a direct
    // call below. With nothing stored, that call enables the slider, stores false and sends
    // kAutoGainOff.
    connect(_autoAdjustMicEnergy, &QCheckBox::clicked, this, &AudioSettingsPage::_applyAutoAdjustMicEnergy);
    _autoAdjustMicEnergy->setChecked(autoAdjust);
    _applyAutoAdjustMicEnergy(autoAdjust);

    // Written back at once, so the meeting window finds the option on even before anyone touched it.
    const bool echoAutoMute = cache->getBool(KyCacheKeys::settingEchoAutoMute(), true);
    connect(_echoAutoMute, &QCheckBox::clicked, this,
            [](bool checked) { KyCache::instance()->set(checked, KyCacheKeys::settingEchoAutoMute()); });
    _echoAutoMute->setChecked(echoAutoMute);
    cache->set(echoAutoMute, KyCacheKeys::settingEchoAutoMute());
}

// While the automatic level is on, the manual volume controls are disabled. The choice is stored
// first and then read back to pick the option value: on gives 1, off gives 2. This also runs
// during construction, so the SDK receives the setting without a click.
void AudioSettingsPage::_applyAutoAdjustMicEnergy(bool on)
{
    for (QWidget *control : {static_cast<QWidget *>(_micSlider), static_cast<QWidget *>(_micIconLow),
                             static_cast<QWidget *>(_micIconHigh)})
        control->setEnabled(!on);
    KyCache *cache = KyCache::instance();
    cache->set(on, KyCacheKeys::settingAutoAdjustMicEnergy());
    PyxaSDK::KyMediaManualItem item;
    item.name = kManualItemAutoGain;
    item.type = cache->getBool(KyCacheKeys::settingAutoAdjustMicEnergy(), false) ? kAutoGainOn : kAutoGainOff;
    PyxaSdkAdaptor::getInstance()->setManualMedia({item});
}

// Only brings the check boxes in line with the cache; both options count as off when nothing is
// stored. Setting _requestUnmute here does not reach onMuteClicked, which listens to clicked, so
// the SDK is not told.
void AudioSettingsPage::loadMeetingOptions()
{
    KyCache *cache = KyCache::instance();
    _micMuteDefault->setCheckState(cache->getBool(KyCacheKeys::settingMicMuteDefault(), false) ? Qt::Checked
                                                                                               : Qt::Unchecked);
    _requestUnmute->setChecked(cache->getBool(KyCacheKeys::settingRequestUnmute(), false));
}

void AudioSettingsPage::onMuteClicked()
{
    // Unlike the option to join muted, which is only stored, this one is also passed to the SDK at
    // once.
    const bool on = _requestUnmute->isChecked();
    KyCache::instance()->set(on, KyCacheKeys::settingRequestUnmute());
    PyxaSdkAdaptor::getInstance()->updateEnableUnmuteQuerySettings(on);
}

// ---------------------------------------------------------------------------------------------------------------------
// Device lists

void AudioSettingsPage::fillDeviceBox(QComboBox *box, const QList<KyMediaDevInfo> &devs)
{
    // Rows are rebuilt in the order of the list, one for each device. That order matters, because
    // the activated handlers pass the row number to chooseDev; sorting or skipping entries here
    // would make the number point to another device.
    box->clear();
    int selected = -1;
    for (const KyMediaDevInfo &dev : devs) {
        // Read before the item is added, so count() is the row this device is about to get: if the
        // second of three devices is in use, count() is 1 and row 1 is selected. Should several be
        // marked, the last one wins.
        if (dev.inUse)
            selected = box->count();
        const QString name = QString::fromUtf8(dev.name);
        // Only the displayed text of the default entry is translated; the item data keeps the
        // device record with its original name.
        const QString text = name == QLatin1String(AudioManager::kDefaultLabel) ? tr("系统默认") : name;
        box->addItem(text, QVariant::fromValue(dev));
    }
    // Without a device in use the first row is shown. With an empty list there is no row 0, and
    // the box stays without a selection.
    box->setCurrentIndex(selected >= 0 ? selected : 0);
}

void AudioSettingsPage::_refreshList(KyMediaDevType type)
{
    // Every type other than the microphone ends up in the speaker box, so call this with those two
    // types only.
    fillDeviceBox(type == PyxaSDK::KyMediaDevType_MICROPHONE ? _micBox : _speakerBox,
                  AudioManager::instance()->getDevList(type));
}

void AudioSettingsPage::onMicComboActivated(int index)
{
    logMessage("UI", 2, "Audio: %s index:%d text:%s", "AudioSettingsPage::onMicComboActivated", index,
               _micBox->itemText(index).toUtf8().constData());
    AudioManager::instance()->chooseDev(PyxaSDK::KyMediaDevType_MICROPHONE, index);
}

void AudioSettingsPage::onSpeakerComboActivated(int index)
{
    logMessage("UI", 2, "Audio: %s index:%d text:%s", "AudioSettingsPage::onSpeakerComboActivated", index,
               _speakerBox->itemText(index).toUtf8().constData());
    AudioManager::instance()->chooseDev(PyxaSDK::KyMediaDevType_SPEAKER, index);
}

void AudioSettingsPage::onDeviceChanged(KyMediaDevType devType, const QList<KyMediaDevInfo> &devs)
{
    logMessage("UI", 2, "%s devType:%d", "AudioSettingsPage::onDeviceChanged", int(devType));
    // The list delivered with the signal is used directly instead of asking AudioManager again.
    // Types other than microphone and speaker are ignored.
    if (devType == PyxaSDK::KyMediaDevType_MICROPHONE) {
        fillDeviceBox(_micBox, devs);
        // Capture is requested again for the changed microphone only while the page is on screen;
        // hideEvent has stopped it otherwise, and a hidden page must not start it.
        if (isVisible())
            PyxaSdkAdaptor::getInstance()->startAudioCapture();
    } else if (devType == PyxaSDK::KyMediaDevType_SPEAKER) {
        fillDeviceBox(_speakerBox, devs);
    }
}

// ---------------------------------------------------------------------------------------------------------------------
// Volumes

void AudioSettingsPage::onSliderVolumeOutChange()
{
    // Reached when the handle is released and, through _applySliderVolume, for changes made
    // without dragging. The slider value is sent as it is.
    PyxaSdkAdaptor::getInstance()->setSpeakerVolume(_speakerSlider->value());
}

void AudioSettingsPage::onSliderVolumeInChange()
{
    PyxaSdkAdaptor::getInstance()->setMicVolume(_micSlider->value());
}

// Runs on every value change of either slider and filters out two cases: a value just read from
// the SDK, which would otherwise be sent back, and the steps of a drag. Dragging from 20 to 60
// therefore sends one volume, 60, on release, while a key press sends its new value immediately.
void AudioSettingsPage::_applySliderVolume(QSlider *slider)
{
    // A drag is applied when the handle is released.
    if (_volumeFromSdk || slider->isSliderDown())
        return;
    if (slider == _speakerSlider)
        onSliderVolumeOutChange();
    else
        onSliderVolumeInChange();
}

// setValue emits valueChanged before it returns, so the flag only has to be set around that one
// call. If the volume equals the current value, no signal is emitted at all.
void AudioSettingsPage::_refreshSpeakerVolume()
{
    const int volume = PyxaSdkAdaptor::getInstance()->getSpeakerVolume();
    logMessage("UI", 2, "Audio: AudioSettingsPage::onSpkearVolumeScalerChanged volume:%d", volume);
    _volumeFromSdk = true;
    _speakerSlider->setValue(volume);
    _volumeFromSdk = false;
}

// Works like _refreshSpeakerVolume and shares its flag. Both run in the page's own event loop and
// clear the flag before returning, so they cannot get in each other's way.
void AudioSettingsPage::_refreshMicVolume()
{
    const int volume = PyxaSdkAdaptor::getInstance()->getMicVolume();
    logMessage("UI", 2, "Audio: AudioSettingsPage::onMicVolumeScalerChanged scaler:%f", double(volume));
    _volumeFromSdk = true;
    _micSlider->setValue(volume);
    _volumeFromSdk = false;
}

void AudioSettingsPage::onAudioVolumeChanged(KyAudioDataType audioype, bool changedBySelf)
{
    // Changes made by this application are read back too, so the slider ends up at the volume the
    // SDK reports.
    Q_UNUSED(changedBySelf)
    logMessage("UI", 2, "Audio: %s type:%d", "AudioSettingsPage::onAudioVolumeChanged", int(audioype));
    // Every type but the speaker is handled as the microphone. The page is the context of the
    // delayed call, so the call is dropped if the page is destroyed first.
    if (audioype == PyxaSDK::KyAudioDataType_SPEAKER)
        QTimer::singleShot(kSpeakerVolumeDelayMs, this, &AudioSettingsPage::_refreshSpeakerVolume);
    else
        QTimer::singleShot(kMicVolumeDelayMs, this, &AudioSettingsPage::_refreshMicVolume);
}

// ---------------------------------------------------------------------------------------------------------------------
// Tests

bool AudioSettingsPage::_micStopPending() const
{
    // Together with _micTesting this gives three states: idle (not testing, timer off), running
    // (testing, timer off) and stopping (testing, timer on). _micTesting stays true through the
    // whole wait.
    return _micStopTimer->isActive();
}

void AudioSettingsPage::_startMicTest()
{
    // Must be checked before _micTesting, which is still true during a stop: otherwise the request
    // would be taken for a test already running and be lost. Here it is kept and carried out by
    // _finishMicStop.
    if (_micStopPending()) {
        _afterMicStop = [this] { _startMicTest(); };
        return;
    }
    if (_micTesting)
        return;
    _micTesting = true;
    PyxaSdkAdaptor::getInstance()->enableListnerTest(true);
    _micCheck->setText(tr("停止"));
    _micMeterTimer->start(kMeterIntervalMs);
    _micMeter->setValue(0);
}

// Ends the microphone test and then runs `then`, which may be empty. If no test is running, `then`
// is called before this method returns; otherwise it is called when the stop completes,
// kMicStopWaitMs later. Callers must not rely on either timing.
void AudioSettingsPage::_stopMicTest(std::function<void()> then)
{
    if (_micStopPending()) {
        // The latest wish wins; an empty one cancels a start asked for before.
        _afterMicStop = std::move(then);
        return;
    }
    if (!_micTesting) {
        _updateTips();
        if (then)
            then();
        return;
    }
    // The SDK is told at once, but the button text, the meter and _micTesting change only in
    // _finishMicStop. Until then the button still offers to stop.
    PyxaSdkAdaptor::getInstance()->enableListnerTest(false);
    _afterMicStop = std::move(then);
    _micStopTimer->start();
}

void AudioSettingsPage::_finishMicStop()
{
    // Cleared before the follow-up runs, since that may be _startMicTest, which returns early
    // while the flag is set. The single-shot timer is already inactive at this point, so the stop
    // no longer counts as pending either.
    _micTesting = false;
    _micCheck->setText(tr("检测麦克风"));
    _micMeterTimer->stop();
    _micMeter->setValue(0);
    if (_unmuteBubble)
        _unmuteBubble->hide();
    _updateTips();
    // Taken out of the member before it is called, because the follow-up may start a test and lead
    // to a new entry there. The explicit reset is needed as a moved-from std::function has no
    // defined content.
    std::function<void()> then = std::move(_afterMicStop);
    _afterMicStop = nullptr;
    if (then)
        then();
}

// Does not look at the microphone test itself. onSpeakerClicked passes it to _stopMicTest as the
// follow-up, which keeps the two tests apart.
void AudioSettingsPage::_startSpeakerTest()
{
    if (_speakerTesting)
        return;
    _speakerTesting = true;
    PyxaSdkAdaptor::getInstance()->startPlayWavFile(AppPaths::ringSoundFile(), 0);
    _speakerCheck->setText(tr("停止"));
    _speakerMeterTimer->start(kMeterIntervalMs);
    _updateTips();
}

// Takes effect immediately, with no waiting phase as for the microphone, and may be called when no
// speaker test is running; then it only updates the tips.
void AudioSettingsPage::_stopSpeakerTest()
{
    if (_speakerTesting) {
        PyxaSdkAdaptor::getInstance()->stopPlayWavfile();
        _speakerCheck->setText(tr("检测扬声器"));
        _speakerMeterTimer->stop();
        _speakerMeter->setValue(0);
        _speakerTesting = false;
    }
    _updateTips();
}

void AudioSettingsPage::_updateTips()
{
    // A microphone test being stopped still counts as running until its stop completes.
    _micTips->setVisible(_micTesting);
    _speakerTips->setVisible(_speakerTesting);
}

void AudioSettingsPage::onMicClicked()
{
    // A click during the stopping phase counts as a wish to start again: it goes to the other
    // branch, where _startMicTest queues the restart. It also replaces a speaker test that was
    // waiting for the same stop.
    if (_micTesting && !_micStopPending()) {
        _stopMicTest();
    } else {
        _stopSpeakerTest();
        _startMicTest();
    }
    _updateTips();
}

void AudioSettingsPage::onSpeakerClicked()
{
    if (_speakerTesting) {
        _stopSpeakerTest();
    } else {
        // With no microphone test the sound starts within this call. With one running, it starts
        // about half a second later, from _finishMicStop.
        _stopMicTest([this] { _startSpeakerTest(); });
    }
    _updateTips();
}

void AudioSettingsPage::stopTests()
{
    // The empty follow-up also cancels a test still waiting for the microphone to stop, so nothing
    // starts after this call.
    _stopMicTest();
    _stopSpeakerTest();
}

void AudioSettingsPage::onTimeoutInEnergyChange()
{
    // QProgressBar ignores a value outside its range, so a reading beyond 0 to 100 leaves the bar
    // where it was.
    _micMeter->setValue(PyxaSdkAdaptor::getInstance()->getMicPeakMeter());
}

void AudioSettingsPage::onTimeoutOutEnergyChange()
{
    _speakerMeter->setValue(PyxaSdkAdaptor::getInstance()->getSpeakerPeakMeter());
}

// ---------------------------------------------------------------------------------------------------------------------
// Widget handlers

void AudioSettingsPage::showEvent(QShowEvent *event)
{
    logMessage("UI", 2, "%s Enter", "AudioSettingsPage::showEvent");
    // Filled on every showing from AudioManager's current lists, which also brings the selection
    // back to the device in use.
    _refreshList(PyxaSDK::KyMediaDevType_SPEAKER);
    _refreshList(PyxaSDK::KyMediaDevType_MICROPHONE);
    QTimer::singleShot(kSpeakerVolumeDelayMs, this, &AudioSettingsPage::_refreshSpeakerVolume);
    QTimer::singleShot(kMicVolumeDelayMs, this, &AudioSettingsPage::_refreshMicVolume);
    AudioManager::startAudioCapture();
    BasePagerWidget::showEvent(event);
}

void AudioSettingsPage::hideEvent(QHideEvent *event)
{
    // The tests end before the capture does. Calling this without a follow-up drops any queued
    // start, so no test begins on a hidden page; _finishMicStop may still run after the page has
    // gone and resets the button and meter.
    _stopMicTest();
    _stopSpeakerTest();
    PyxaSdkAdaptor::getInstance()->stopAudioCapture();
    logMessage("UI", 2, "%s", "AudioSettingsPage::hideEvent");
    BasePagerWidget::hideEvent(event);
}

void AudioSettingsPage::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange) {
        _retranslate();
        // The boxes hold the translated name of the default device as plain item text, so they
        // have to be filled again to change language.
        _refreshList(PyxaSDK::KyMediaDevType_MICROPHONE);
        _refreshList(PyxaSDK::KyMediaDevType_SPEAKER);
    }
    BasePagerWidget::changeEvent(event);
}

bool AudioSettingsPage::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Wheel && (watched == _micBox || watched == _speakerBox)) {
        // The boxes take no focus, so the wheel never changes a device.
        if (!static_cast<QWidget *>(watched)->hasFocus())
            return true;
    } else if (event->type() == QEvent::MouseButtonPress && watched == _manualSetting) {
        // Compares the full set of pressed buttons, so the press counts only when the left button
        // is the only one down. Returning true ends the handling of the event here.
        if (static_cast<QMouseEvent *>(event)->buttons() == Qt::LeftButton) {
            emit clickMediaManual(KyMediaManualAudio);
            return true;
        }
    }
    return BasePagerWidget::eventFilter(watched, event);
}

// ---------------------------------------------------------------------------------------------------------------------
// Unmute hint

void AudioSettingsPage::_showUnmuteHint()
{
    _unmuteHintButton->setIcon(QIcon(QLatin1String(kHintIconHover)));
    // Created on first use and then reused; the page owns it as its parent.
    if (!_unmuteBubble)
        _unmuteBubble = new KyBubbleWidget(QString(), this, kBubbleArrowBottom);
    _unmuteBubble->setText(tr("主持人解除本地静音时，需要本人确认"));
    // Shown before it is moved, so that the width and height used below are those of the bubble
    // with its current text.
    _unmuteBubble->show();
    const QPoint topLeft = _unmuteHintButton->mapToGlobal(QPoint(0, 0));
    // Centres the bubble over the button, with its lower edge at the button's top. For a button 16
    // wide at x 200 and a bubble 120 wide, x is 200 + 8 - 60 = 148, which puts both centres at
    // 208.
    _unmuteBubble->move(topLeft.x() + _unmuteHintButton->width() / 2 - _unmuteBubble->width() / 2,
                        topLeft.y() - _unmuteBubble->height());
}

void AudioSettingsPage::_hideUnmuteHint()
{
    // The pointer can leave before a bubble was ever made, so it may still be null here; the icon
    // is reset in either case.
    if (_unmuteBubble)
        _unmuteBubble->hide();
    _unmuteHintButton->setIcon(QIcon(QLatin1String(kHintIcon)));
}
