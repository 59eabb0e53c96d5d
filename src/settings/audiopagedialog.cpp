#include "audiopagedialog.h"

#include "audiomanager.h"
#include "audiosettingspage.h"
#include "buttonhoverwatcher.h"
#include "kybubblewidget.h"
#include "kycache.h"
#include "kycachekeys.h"
#include "logmessage.h"
#include "pyxasdkadaptor.h"
#include "sdkmetatypes.h"
#include "sdkvideoframewrapper.h"
#include "videocapturemanager.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSlider>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {
constexpr int kWidth = 460;
constexpr int kHeight = 635;
constexpr int kMinWidth = 420;
constexpr int kMinHeight = 492;
constexpr int kVolumeDelayMs = 100;
// The microphone slider stops one short of the SDK's range.
constexpr int kMicSliderMax = 99;
constexpr int kBubbleArrowBottom = 2;
const char *const kHintIcon = ":/res/SettingsPage/waitcomment.png";
const char *const kHintIconHover = ":/res/SettingsPage/iwaitcomment.png";

QLabel *sectionLabel(QWidget *parent, const char *name, const QString &text)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    label->setFixedWidth(72);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return label;
}

QCheckBox *checkBox(QWidget *parent, const char *name, const QString &text)
{
    auto *box = new QCheckBox(text, parent);
    box->setObjectName(QLatin1String(name));
    return box;
}

QComboBox *deviceBox(QWidget *parent, const char *name)
{
    auto *box = new QComboBox(parent);
    box->setObjectName(QLatin1String(name));
    box->setFocusPolicy(Qt::NoFocus);
    AudioSettingsPage::prepareDeviceBox(box);
    return box;
}

QToolButton *volumeIcon(QWidget *parent, const char *name, const char *whatsThis)
{
    auto *icon = new QToolButton(parent);
    icon->setObjectName(QLatin1String(name));
    icon->setWhatsThis(QLatin1String(whatsThis));
    icon->setFocusPolicy(Qt::NoFocus);
    icon->setFixedSize(16, 16);
    return icon;
}

QPushButton *hintButton(QWidget *parent, const char *name)
{
    auto *button = new QPushButton(parent);
    button->setObjectName(QLatin1String(name));
    button->setIcon(QIcon(QLatin1String(kHintIcon)));
    button->setIconSize(QSize(12, 12));
    button->setFixedSize(16, 16);
    button->setFlat(true);
    return button;
}

// A row of widgets followed by a stretch.
QHBoxLayout *row(std::initializer_list<QWidget *> widgets, int stretchAt = -1)
{
    auto *layout = new QHBoxLayout;
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(6);
    int i = 0;
    for (QWidget *widget : widgets)
        layout->addWidget(widget, i++ == stretchAt ? 1 : 0);
    if (stretchAt < 0)
        layout->addStretch();
    return layout;
}
} // namespace

AudioPageDialog::AudioPageDialog(QWidget *parent) : MeetingDeviceDialog(parent)
{
    _buildForm();
    setWindowFlags(windowFlags() | Qt::Tool);
    setFramelessStyleSheet(QStringLiteral(":/stylesheet/style_audiopagedialog.qss"));
    setTitleBar(_topBar);
    setContentContainer(findChild<QWidget *>(QStringLiteral("widget")));
    roundCorner(findChild<QWidget *>(QStringLiteral("widget_container")), KyFL::All);

    KySdkMetaTypes::registerAs<SDKVideoFrameWrapper>("SDKVideoFrameWrapper");
    KySdkMetaTypes::registerAs<KyMediaDevType>("KyMediaDevType");
    KySdkMetaTypes::registerAs<KyAudioDataType>("KyAudioDataType");

    PyxaSdkAdaptor *adaptor = PyxaSdkAdaptor::getInstance();
    connect(_cameraBox, QOverload<int>::of(&QComboBox::currentIndexChanged), this, &AudioPageDialog::onCameraSelected);
    connect(_speakerBox, QOverload<int>::of(&QComboBox::activated), this, &AudioPageDialog::onSpeakerComboActivated);
    connect(_micBox, QOverload<int>::of(&QComboBox::activated), this, &AudioPageDialog::onMicComboActivated);
    connect(_speakerSlider, &QSlider::sliderReleased, this, &AudioPageDialog::onSliderVolumeOutChange);
    connect(_micSlider, &QSlider::sliderReleased, this, &AudioPageDialog::onSliderVolumeInChange);
    // Keyboard, wheel and clicks on the groove are applied at once; a drag when the handle is released.
    connect(_speakerSlider, &QSlider::valueChanged, this, [this] { _applySliderVolume(_speakerSlider); });
    connect(_micSlider, &QSlider::valueChanged, this, [this] { _applySliderVolume(_micSlider); });
    connect(VideoCaptureManager::instance(), &VideoCaptureManager::devicesListUpdated, this,
            &AudioPageDialog::onUpdateVideoDevices);
    connect(_alwaysShowBar, &QCheckBox::clicked, this, &AudioPageDialog::onCallingAlwaysShowBar);
    connect(adaptor, &PyxaSdkAdaptor::sigAudioVolumeChanged, this, &AudioPageDialog::onAudioVolumeChanged);
    connect(AudioManager::instance(), &AudioManager::sigdeviceChanged, this, &AudioPageDialog::onDeviceChanged);

    KyCache *cache = KyCache::instance();
    _dualWindow->setChecked(cache->getBool(KyCacheKeys::settingDualWindow(), false));
    connect(_dualWindow, &QCheckBox::clicked, this, [this](bool checked) {
        KyCache::instance()->set(checked, KyCacheKeys::settingDualWindow());
        emit sigDualWindowDisplayChanged(checked);
    });
    _attachHint(_dualTips, _dualBubble, tr("在两个显示器上分别显示参会者的视频和屏幕共享内容"));

    _perMode->setChecked(cache->getBool(KyCacheKeys::settingPerModeState(), false));
    connect(_perMode, &QCheckBox::clicked, this, [](bool checked) {
        KyCache *store = KyCache::instance();
        store->set(checked, KyCacheKeys::settingPerModeState());
        // The adaptor's own low-performance choice leaves the mode to the user from now on.
        store->set(true, KyCacheKeys::settingPerModeUserHaveBeenChecked());
        PyxaSdkAdaptor::getInstance()->setLowPerfMode(checked);
    });
    _attachHint(_perModeTips, _perModeBubble, tr("当前设备性能不足时，优先保障音视频不卡顿"));

    // Read here only: a change on the settings page reaches the next meeting window's dialog.
    const bool autoAdjust = cache->getBool(KyCacheKeys::settingAutoAdjustMicEnergy(), false);
    for (QWidget *control : {static_cast<QWidget *>(_micIconLow), static_cast<QWidget *>(_micSlider),
                             static_cast<QWidget *>(_micIconHigh)})
        control->setEnabled(!autoAdjust);

    _mirrorOn = cache->getBool(KyCacheKeys::settingVideoMirror(), false);
    _mirror->setChecked(_mirrorOn);
    connect(_mirror, &QCheckBox::stateChanged, this, [](int state) {
        const bool flip = state != Qt::Unchecked;
        PyxaSdkAdaptor::getInstance()->setLocalPreviewFlip(flip);
        KyCache::instance()->set(flip, KyCacheKeys::settingVideoMirror());
    });

    QMetaObject::connectSlotsByName(this);
    onMicVolumeScalerChanged();
    onSpkearVolumeScalerChanged();
}

AudioPageDialog::~AudioPageDialog()
{
    disconnect(VideoCaptureManager::instance(), &VideoCaptureManager::devicesListUpdated, this,
               &AudioPageDialog::onUpdateVideoDevices);
}

void AudioPageDialog::_buildForm()
{
    setObjectName(QStringLiteral("AudioPageDialog"));
    resize(kWidth, kHeight);
    setMinimumSize(kMinWidth, kMinHeight);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto *container = new QWidget(this);
    container->setObjectName(QStringLiteral("widget_container"));
    outer->addWidget(container);
    auto *containerColumn = new QVBoxLayout(container);
    containerColumn->setContentsMargins(0, 0, 0, 0);
    containerColumn->setSpacing(0);

    _topBar = new QWidget(container);
    _topBar->setObjectName(QStringLiteral("widget_topbar"));
    _topBar->setFixedHeight(40);
    auto *title = new QLabel(tr("设置"), _topBar);
    title->setObjectName(QStringLiteral("lb_title"));
    title->setStyleSheet(QStringLiteral("color:#FFFFFF"));
    auto *close = new QPushButton(_topBar);
    close->setObjectName(QStringLiteral("bt_close"));
    close->setFixedSize(24, 24);
    auto *topRow = new QHBoxLayout(_topBar);
    topRow->setContentsMargins(16, 0, 10, 0);
    topRow->addWidget(title);
    topRow->addStretch();
    topRow->addWidget(close);
    containerColumn->addWidget(_topBar);

    auto *content = new QWidget(container);
    content->setObjectName(QStringLiteral("widget"));
    containerColumn->addWidget(content, 1);
    auto *grid = new QGridLayout(content);
    grid->setContentsMargins(24, 16, 24, 24);
    grid->setHorizontalSpacing(12);
    grid->setVerticalSpacing(10);

    // Microphone
    _micBox = deviceBox(content, "cb_mic");
    _micIconLow = volumeIcon(content, "volume_setting_out_l", "style_icon_left");
    _micSlider = new QSlider(Qt::Horizontal, content);
    _micSlider->setObjectName(QStringLiteral("slider_volume_in"));
    _micSlider->setRange(0, kMicSliderMax);
    _micIconHigh = volumeIcon(content, "volume_setting_out_r", "style_icon_r");
    grid->addWidget(sectionLabel(content, "lb_audioIn", tr("音频输入")), 0, 0);
    grid->addWidget(_micBox, 0, 1);
    grid->addLayout(row({_micIconLow, _micSlider, _micIconHigh}, 1), 1, 1);

    // Speaker
    _speakerBox = deviceBox(content, "cb_speaker");
    _speakerSlider = new QSlider(Qt::Horizontal, content);
    _speakerSlider->setObjectName(QStringLiteral("slider_volume_out_2"));
    _speakerSlider->setRange(0, 100);
    _speakerSlider->setValue(0);
    grid->addWidget(sectionLabel(content, "lb_audioOut", tr("音频输出")), 2, 0);
    grid->addWidget(_speakerBox, 2, 1);
    grid->addLayout(row({volumeIcon(content, "volume_setting_l_2", "style_icon_left"), _speakerSlider,
                         volumeIcon(content, "volume_setting_r_2", "style_icon_r")},
                        1),
                    3, 1);

    // Camera
    _cameraBox = deviceBox(content, "cb_camera");
    _mirror = checkBox(content, "checkBox_isFlip", tr("视频镜像"));
    grid->addWidget(sectionLabel(content, "lb_videoIn", tr("视频输入")), 4, 0);
    grid->addWidget(_cameraBox, 4, 1);
    grid->addWidget(_mirror, 5, 1);

    _share = checkBox(content, "checkBox_share", tr("共享内容时采集电脑声音"));
    grid->addWidget(sectionLabel(content, "lb_Share", tr("共享")), 6, 0);
    grid->addWidget(_share, 6, 1);

    _dualWindow = checkBox(content, "cb_dual_window", tr("启用双显示器模式"));
    _dualTips = hintButton(content, "bt_dual_tips");
    grid->addWidget(sectionLabel(content, "lb_dual", tr("双显示器")), 7, 0);
    grid->addLayout(row({_dualWindow, _dualTips}), 7, 1);

    _alwaysShowBar = checkBox(content, "cb_always_showbar", tr("始终显示会议操作栏"));
    grid->addWidget(sectionLabel(content, "lb_calling", tr("通话")), 8, 0);
    grid->addWidget(_alwaysShowBar, 8, 1);

    _perMode = checkBox(content, "cb_perMode", tr("节能模式"));
    _perModeTips = hintButton(content, "pb_perMode");
    grid->addWidget(sectionLabel(content, "label_perMode", tr("模式")), 9, 0);
    grid->addLayout(row({_perMode, _perModeTips}), 9, 1);
    grid->setRowStretch(10, 1);
    grid->setColumnStretch(1, 1);

    // The wheel over a list box would switch devices in the middle of a meeting.
    for (QComboBox *box : {_micBox, _speakerBox, _cameraBox})
        box->installEventFilter(this);
}

void AudioPageDialog::_attachHint(QPushButton *button, QPointer<KyBubbleWidget> &bubble, const QString &text)
{
    auto *watcher = new ButtonHoverWatcher(button);
    watcher->setEnterAction([this, button, &bubble, text] {
        button->setIcon(QIcon(QLatin1String(kHintIconHover)));
        if (!bubble)
            bubble = new KyBubbleWidget(QString(), this, kBubbleArrowBottom);
        bubble->setText(text);
        bubble->show();
        const QPoint topLeft = button->mapToGlobal(QPoint(0, 0));
        bubble->move(topLeft.x() + button->width() / 2 - bubble->width() / 2, topLeft.y() - bubble->height());
    });
    watcher->setLeaveAction([button, &bubble] {
        if (bubble)
            bubble->hide();
        button->setIcon(QIcon(QLatin1String(kHintIcon)));
    });
    button->installEventFilter(watcher);
}

// ---------------------------------------------------------------------------------------------------------------------
// Options

void AudioPageDialog::setAudioCaptureWhenShare(bool capture)
{
    _captureWhenShare = capture;
    _share->setChecked(capture);
    logMessage("UI", 2, "track audio capture value, set cache:%d", capture);
}

void AudioPageDialog::on_checkBox_share_stateChanged(int state)
{
    _captureWhenShare = state != Qt::Unchecked;
    logMessage("UI", 2, "track audio capture value, value change:%d", _captureWhenShare);
    emit sigAudioCaptureWhenShare(_captureWhenShare);
}

void AudioPageDialog::onCallingAlwaysShowBar(bool always)
{
    emit sigToolBarAlwaysShow(always);
}

void AudioPageDialog::on_bt_close_clicked()
{
    close();
}

// ---------------------------------------------------------------------------------------------------------------------
// Showing

void AudioPageDialog::showEvent(QShowEvent *event)
{
    KyCache *cache = KyCache::instance();
    const QString speakerName = cache->getString(KyCacheKeys::deviceConfigAudioPlayName());
    const QString micName = cache->getString(KyCacheKeys::deviceConfigAudioCaptureName());
    logMessage("UI", 2, "Audio: %s dbSpeakerName:%s dbMicName:%s", "AudioPageDialog::showEvent",
               speakerName.toUtf8().constData(), micName.toUtf8().constData());

    // The stored camera becomes current; of several cameras of that name the one in use, which it need not switch.
    _knownCameras = VideoCaptureManager::instance()->captureList();
    QString selectedId;
    for (const KyVideoCapture &camera : _knownCameras) {
        if (camera.isSelected)
            selectedId = camera.id;
    }
    _fillCameras(selectedId);
    onCameraSelected();

    AudioSettingsPage::fillDeviceBox(_speakerBox,
                                     AudioManager::instance()->getDevList(PyxaSDK::KyMediaDevType_SPEAKER));
    AudioSettingsPage::fillDeviceBox(_micBox, AudioManager::instance()->getDevList(PyxaSDK::KyMediaDevType_MICROPHONE));
    _dualWindow->setChecked(cache->getBool(KyCacheKeys::settingDualWindow(), false));
    onMicVolumeScalerChanged();
    onSpkearVolumeScalerChanged();
    // The meeting window writes this setting; a false value leaves the box as it is.
    if (cache->getBool(KyCacheKeys::settingAlwaysShowToolbar(), true))
        _alwaysShowBar->setChecked(true);
    MeetingDeviceDialog::showEvent(event);
}

// ---------------------------------------------------------------------------------------------------------------------
// Cameras

void AudioPageDialog::_fillCameras(const QString &preferredId)
{
    const QString storedName = KyCache::instance()->getString(KyCacheKeys::deviceConfigVideoDeviceName());
    // The stored camera first (the current one first among several of that name), then the others in the
    // manager's order; cameras without a name are not listed.
    QList<KyVideoCapture> ordered;
    for (const KyVideoCapture &camera : _knownCameras) {
        if (!camera.name.isEmpty() && camera.name == storedName)
            ordered.append(camera);
    }
    std::stable_partition(ordered.begin(), ordered.end(),
                          [&](const KyVideoCapture &camera) { return camera.id == preferredId; });
    for (const KyVideoCapture &camera : _knownCameras) {
        if (!camera.name.isEmpty() && camera.name != storedName)
            ordered.append(camera);
    }
    const QSignalBlocker quiet(_cameraBox);
    _cameraBox->clear();
    for (const KyVideoCapture &camera : ordered)
        _cameraBox->addItem(camera.name, QVariant::fromValue(camera));
    if (_cameraBox->count() > 0)
        _cameraBox->setCurrentIndex(0);
}

int AudioPageDialog::_cameraRow(const QString &id) const
{
    for (int i = 0; i < _cameraBox->count(); ++i) {
        if (_cameraBox->itemData(i, Qt::UserRole).value<KyVideoCapture>().id == id)
            return i;
    }
    return -1;
}

QString AudioPageDialog::_currentCameraId() const
{
    const QVariant data = _cameraBox->currentData(Qt::UserRole);
    return data.canConvert<KyVideoCapture>() ? data.value<KyVideoCapture>().id : QString();
}

void AudioPageDialog::onCameraSelected()
{
    const QVariant data = _cameraBox->currentData(Qt::UserRole);
    if (_cameraBox->currentIndex() < 0 || !data.canConvert<KyVideoCapture>())
        return;
    const KyVideoCapture camera = data.value<KyVideoCapture>();
    VideoCaptureManager::instance()->selectCapture(camera.id, true);
    KyCache::instance()->set(camera.name, KyCacheKeys::deviceConfigVideoDeviceName());
}

void AudioPageDialog::onUpdateVideoDevices()
{
    const QList<KyVideoCapture> cameras = VideoCaptureManager::instance()->captureList();
    auto contains = [](const QList<KyVideoCapture> &list, const QString &id) {
        return std::any_of(list.begin(), list.end(), [&](const KyVideoCapture &c) { return c.id == id; });
    };
    QList<KyVideoCapture> added;
    for (const KyVideoCapture &camera : cameras) {
        if (!contains(_knownCameras, camera.id))
            added.append(camera);
    }
    QList<KyVideoCapture> removed;
    for (const KyVideoCapture &camera : _knownCameras) {
        if (!contains(cameras, camera.id))
            removed.append(camera);
    }
    _knownCameras = cameras;

    if (!added.isEmpty() && removed.isEmpty()) {
        // Plugged: shown on top as current; the camera manager decides itself whether to switch to it.
        const QSignalBlocker quiet(_cameraBox);
        for (auto it = added.crbegin(); it != added.crend(); ++it) {
            if (!it->name.isEmpty())
                _cameraBox->insertItem(0, it->name, QVariant::fromValue(*it));
        }
        if (_cameraBox->count() > 0)
            _cameraBox->setCurrentIndex(0);
    } else if (added.isEmpty() && !removed.isEmpty()) {
        // Unplugged: rows go by id, so of two cameras of one model the right one leaves. A change of the
        // current row selects the camera that became current.
        for (const KyVideoCapture &camera : removed) {
            const int row = _cameraRow(camera.id);
            if (row >= 0)
                _cameraBox->removeItem(row);
        }
        if (_cameraBox->count() > 0)
            _cameraBox->setCurrentIndex(0);
    } else if (!added.isEmpty()) {
        // Other cameras under the same count (or both at once): the list is made again.
        const QString current = _currentCameraId();
        _fillCameras(contains(cameras, current) ? current : QString());
        onCameraSelected();
    }
}

// ---------------------------------------------------------------------------------------------------------------------
// Microphone and speaker

void AudioPageDialog::onMicComboActivated(int index)
{
    logMessage("UI", 2, "Audio: %s index:%d text:%s", "AudioPageDialog::onMicComboActivated", index,
               _micBox->itemText(index).toUtf8().constData());
    AudioManager::instance()->chooseDev(PyxaSDK::KyMediaDevType_MICROPHONE, index);
}

void AudioPageDialog::onSpeakerComboActivated(int index)
{
    logMessage("UI", 2, "Audio: %s index:%d text:%s", "AudioPageDialog::onSpeakerComboActivated", index,
               _speakerBox->itemText(index).toUtf8().constData());
    AudioManager::instance()->chooseDev(PyxaSDK::KyMediaDevType_SPEAKER, index);
}

void AudioPageDialog::onDeviceChanged(KyMediaDevType devType, const QList<KyMediaDevInfo> &devs)
{
    logMessage("UI", 2, "%s devType:%d", "AudioPageDialog::onDeviceChanged", int(devType));
    if (devType == PyxaSDK::KyMediaDevType_MICROPHONE)
        AudioSettingsPage::fillDeviceBox(_micBox, devs);
    else if (devType == PyxaSDK::KyMediaDevType_SPEAKER)
        AudioSettingsPage::fillDeviceBox(_speakerBox, devs);
}

void AudioPageDialog::onSliderVolumeOutChange()
{
    PyxaSdkAdaptor::getInstance()->setSpeakerVolume(_speakerSlider->value());
}

void AudioPageDialog::onSliderVolumeInChange()
{
    PyxaSdkAdaptor::getInstance()->setMicVolume(_micSlider->value());
}

void AudioPageDialog::_applySliderVolume(QSlider *slider)
{
    if (_volumeFromSdk || slider->isSliderDown())
        return;
    if (slider == _speakerSlider)
        onSliderVolumeOutChange();
    else
        onSliderVolumeInChange();
}

void AudioPageDialog::onSpkearVolumeScalerChanged()
{
    QTimer::singleShot(kVolumeDelayMs, this, &AudioPageDialog::_refreshSpeakerVolume);
}

void AudioPageDialog::onMicVolumeScalerChanged()
{
    QTimer::singleShot(kVolumeDelayMs, this, &AudioPageDialog::_refreshMicVolume);
}

void AudioPageDialog::_refreshSpeakerVolume()
{
    const int volume = PyxaSdkAdaptor::getInstance()->getSpeakerVolume();
    logMessage("UI", 2, "Audio: AudioPageDialog::onSpkearVolumeScalerChanged speaker volume change %f", double(volume));
    _volumeFromSdk = true;
    _speakerSlider->setValue(volume);
    _volumeFromSdk = false;
}

void AudioPageDialog::_refreshMicVolume()
{
    const int volume = PyxaSdkAdaptor::getInstance()->getMicVolume();
    logMessage("UI", 2, "Audio: AudioPageDialog::onMicVolumeScalerChanged mic volume change %f", double(volume));
    _volumeFromSdk = true;
    _micSlider->setValue(volume);
    _volumeFromSdk = false;
}

void AudioPageDialog::onAudioVolumeChanged(KyAudioDataType audioype, bool changedBySelf)
{
    Q_UNUSED(changedBySelf)
    if (audioype == PyxaSDK::KyAudioDataType_SPEAKER)
        onSpkearVolumeScalerChanged();
    else
        onMicVolumeScalerChanged();
}

bool AudioPageDialog::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Wheel && (watched == _micBox || watched == _speakerBox || watched == _cameraBox)) {
        if (!static_cast<QWidget *>(watched)->hasFocus())
            return true;
    }
    return MeetingDeviceDialog::eventFilter(watched, event);
}
