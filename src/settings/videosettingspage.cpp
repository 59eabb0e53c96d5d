/*
 * Shows a live camera picture above a scrolling list of camera options. The options live in
 * KyCache: setup reads them into the widgets, a change by the user is written back, and the
 * denoise and low-light settings also go to the SDK adaptor. The camera list is rebuilt from
 * VideoCaptureManager on each show and each device update. The picture is drawn by a cell taken
 * from KyRenderManager: showEvent fetches it and starts the preview, a short timer puts it into
 * the overlay container, and hideEvent stops the preview and lets the cell go.
 */
#include "videosettingspage.h"

#include "baselabel.h"
#include "buttonhoverwatcher.h"
#include "kyaivideomanager.h"
#include "kybubblewidget.h"
#include "kycache.h"
#include "kycachekeys.h"
#include "kycombobox.h"
#include "kycontainerwidget.h"
#include "kydialog.h"
#include "kyrendermanager.h"
#include "kyslider.h"
#include "kysystemsettings.h"
#include "kyvideocell.h"
#include "logmessage.h"
#include "pyxasdkadaptor.h"
#include "sdkmetatypes.h"
#include "videocapturemanager.h"

#include <QCheckBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QListView>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

namespace {
constexpr int kPreviewHeight = 365;
// The cell joins the overlay container this long after the page shows.
constexpr int kShowCellDelayMs = 10;
// The page offers a switch for denoising but no choice of mode or level, so these two values go
// out with every denoiser call, whether it switches on or off.
constexpr int kDenoiseMode = 0;
constexpr int kDenoiseLevel = 50;
constexpr int kDefaultLightLevel = 50;
// These two are also the indexes of the entries in comboBox_lightadjust, and the index is what
// gets stored. The order of the addItem calls must therefore match them.
constexpr int kLightModeAutomatic = 0;
constexpr int kLightModeManual = 1;
constexpr int kCameraMaxVisibleItems = 3;
constexpr int kBubbleArrowBottom = 2;
// The troubleshooting bubble overlaps its label by this much.
constexpr int kTroubleBubbleOverlap = 8;
constexpr int kAccessDialogHeightEnglish = 196;
constexpr int kAccessDialogHeight = 176;
// The value of clickedButton that opens the system's camera privacy settings; with any other value
// the dialog just closes.
constexpr int kAccessButtonSettings = 1;
const char *const kHintIcon = ":/res/SettingsPage/waitcomment.png";
const char *const kHintIconHover = ":/res/SettingsPage/iwaitcomment.png";
const char *const kStyleSheet = ":/stylesheet/style_settings_video.qss";

QCheckBox *checkBox(QWidget *parent, const char *name)
{
    auto *box = new QCheckBox(parent);
    box->setObjectName(QLatin1String(name));
    return box;
}

QPushButton *iconButton(QWidget *parent, const char *name, const char *icon, int iconSize)
{
    auto *button = new QPushButton(parent);
    button->setObjectName(QLatin1String(name));
    button->setFocusPolicy(Qt::NoFocus);
    button->setStyleSheet(QStringLiteral(" border: none;"));
    button->setIcon(QIcon(QLatin1String(icon)));
    button->setIconSize(QSize(iconSize, iconSize));
    // Leaves two pixels around the icon on each side: a 12 pixel icon gets a 16 pixel button.
    button->setFixedSize(iconSize + 4, iconSize + 4);
    return button;
}

QLabel *label(QWidget *parent, const char *name)
{
    auto *text = new QLabel(parent);
    text->setObjectName(QLatin1String(name));
    return text;
}

void prepareBox(KyComboBox *box)
{
    box->setStyle(KyComboBox::plainStyle());
    box->setView(new QListView(box));
}

// Where a bubble goes to stand centred above `anchor`, its lower edge `overlap` pixels into it.
QPoint bubbleTopLeft(const QWidget *anchor, const QWidget *bubble, int overlap)
{
    const QPoint topLeft = anchor->mapToGlobal(QPoint(0, 0));
    // An anchor 100 wide at (200, 300) and a bubble of 60 by 40 with an overlap of 8 give (220,
    // 268), which puts the bubble's lower edge at 308.
    return QPoint(topLeft.x() + anchor->width() / 2 - bubble->width() / 2, topLeft.y() - bubble->height() + overlap);
}
} // namespace

// The form comes first, because everything after it works on the widgets it creates. The preview
// layout must also exist before the page is first shown, since the timer in showEvent puts the
// cell into it.
VideoSettingsPage::VideoSettingsPage(QWidget *parent) : BasePagerWidget(parent)
{
    _buildForm();
    setStyleSheet(readStyleSheet(QLatin1String(kStyleSheet)));
    label_troubleshooting->installEventFilter(this);
    label_videoManualSetting->installEventFilter(this);

    prepareBox(cb_camera);
    connect(VideoCaptureManager::instance(), &VideoCaptureManager::devicesListUpdated, this,
            &VideoSettingsPage::updateDevicesList);
    connect(cb_camera, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &VideoSettingsPage::onCameraSelected);

    _setupPreview();
    _setupOptions();

    cb_camera->setMaxVisibleItems(kCameraMaxVisibleItems);
    // Has to follow prepareBox, which gives the box a new view; a policy set on the earlier view
    // would be lost with it.
    cb_camera->view()->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);

    PyxaSdkAdaptor *adaptor = PyxaSdkAdaptor::getInstance();
    KyAIVideoManager::getInstance()->onCanUseVideoVirtualBackground(adaptor->aiVideoCanUse());
    KySdkMetaTypes::registerAs<KyMediaDevErrorParam>("KyMediaDevErrorParam");
    connect(adaptor, &PyxaSdkAdaptor::sigDeviceError, this, &VideoSettingsPage::onDeviceError);
}

// A page destroyed while it is showing no longer gets its own hideEvent, because this class's part
// is gone by the time the base destructor runs. The camera and the cell are therefore given back
// here as well.
VideoSettingsPage::~VideoSettingsPage()
{
    PyxaSdkAdaptor *adaptor = PyxaSdkAdaptor::getInstance();
    if (!adaptor->isCameraClosed())
        adaptor->stopCamera(1);
    delete troubleBubble;
    if (cell) {
        // Out of the container first: the cell belongs to the pool, not to this page's object tree.
        cell->setRecycle(true);
        if (KyContainerWidget *container = KyContainerWidget::containerOf(frame_gl))
            container->removeWidget(cell);
        cell = nullptr;
    }
    // The dialog is built without a parent, so the object tree does not free it and the page has
    // to.
    if (accessDialog)
        accessDialog->deleteLater();
}

KyVideoCell *VideoSettingsPage::previewCell() const
{
    return cell;
}

KyDialog *VideoSettingsPage::cameraAccessDialog() const
{
    return accessDialog;
}

void VideoSettingsPage::_buildForm()
{
    setObjectName(QStringLiteral("VideoSettingsPage"));
    auto *root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    root->setSpacing(0);

    frame_gl = new QWidget(this);
    frame_gl->setObjectName(QStringLiteral("frame_gl"));
    frame_gl->setAttribute(Qt::WA_StyledBackground, true);
    // Equal minimum and maximum fix the height of the preview; extra height goes to the scroll
    // area, which has the stretch factor.
    frame_gl->setMinimumHeight(kPreviewHeight);
    frame_gl->setMaximumHeight(kPreviewHeight);
    root->addWidget(frame_gl);

    scrollArea = new QScrollArea(this);
    scrollArea->setObjectName(QStringLiteral("scrollArea"));
    scrollArea->setWidgetResizable(true);
    scrollArea->setFrameShape(QFrame::NoFrame);
    scroll_holder = new QWidget(scrollArea);
    scroll_holder->setObjectName(QStringLiteral("scroll_holder"));
    scroll_holder->setAttribute(Qt::WA_StyledBackground, true);
    scrollArea->setWidget(scroll_holder);
    root->addWidget(scrollArea, 1);

    auto *column = new QVBoxLayout(scroll_holder);
    column->setContentsMargins(40, 20, 40, 20);
    column->setSpacing(10);

    label_9 = label(scroll_holder, "label_9");
    label_9->setWhatsThis(QStringLiteral("style_title"));
    cb_camera = new KyComboBox(scroll_holder);
    cb_camera->setObjectName(QStringLiteral("cb_camera"));
    cb_camera->setFixedHeight(32);
    cb_camera->setFocusPolicy(Qt::NoFocus);
    check_camera_mirror = checkBox(scroll_holder, "check_camera_mirror");
    check_camera_mirror->setCheckable(true);

    auto *denoiseRow = new QHBoxLayout;
    denoiseRow->setSpacing(4);
    check_videodenoising = checkBox(scroll_holder, "check_videodenoising");
    check_videodenoising->setFixedHeight(24);
    videoDenoiser_btn = iconButton(scroll_holder, "videoDenoiser_btn", kHintIcon, 12);
    denoiseRow->addWidget(check_videodenoising);
    denoiseRow->addWidget(videoDenoiser_btn);
    denoiseRow->addStretch();

    auto *lightRow = new QHBoxLayout;
    lightRow->setSpacing(4);
    check_lightadjust = checkBox(scroll_holder, "check_lightadjust");
    check_lightadjust->setFixedHeight(24);
    lightadjust_btn = iconButton(scroll_holder, "lightadjust_btn", kHintIcon, 12);
    comboBox_lightadjust = new KyComboBox(scroll_holder);
    // onComboActivated compares its sender's name with this one, so the two must be changed
    // together.
    comboBox_lightadjust->setObjectName(QStringLiteral("comboBox_lightadjust"));
    comboBox_lightadjust->setMinimumSize(96, 24);
    comboBox_lightadjust->setFixedHeight(24);
    comboBox_lightadjust->setFocusPolicy(Qt::NoFocus);
    darkIcon = iconButton(scroll_holder, "darkIcon", ":/res/SettingsPage/ToDark@2x.png", 16);
    Slider_lightadjust = new KySlider(Qt::Horizontal, scroll_holder);
    Slider_lightadjust->setObjectName(QStringLiteral("Slider_lightadjust"));
    Slider_lightadjust->setMinimumWidth(120);
    lightIcon = iconButton(scroll_holder, "lightIcon", ":/res/SettingsPage/ToLight@2x.png", 16);
    lightRow->addWidget(check_lightadjust);
    lightRow->addWidget(lightadjust_btn);
    lightRow->addSpacing(12);
    lightRow->addWidget(comboBox_lightadjust);
    lightRow->addSpacing(12);
    lightRow->addWidget(darkIcon);
    lightRow->addWidget(Slider_lightadjust);
    lightRow->addWidget(lightIcon);
    lightRow->addStretch();

    label_meeting = label(scroll_holder, "label_meeting");
    label_meeting->setWhatsThis(QStringLiteral("style_title"));
    checkBox_video = checkBox(scroll_holder, "checkBox_video");

    auto *troubleRow = new QHBoxLayout;
    troubleRow->setSpacing(4);
    label_notice = label(scroll_holder, "label_notice");
    label_troubleshooting = label(scroll_holder, "label_troubleshooting");
    label_troubleshooting->setCursor(Qt::PointingHandCursor);
    troubleRow->addWidget(label_notice);
    troubleRow->addWidget(label_troubleshooting);
    troubleRow->addStretch();
    label_videoManualSetting = label(scroll_holder, "label_videoManualSetting");
    label_videoManualSetting->setCursor(Qt::PointingHandCursor);

    column->addWidget(label_9);
    column->addWidget(cb_camera);
    column->addWidget(check_camera_mirror);
    column->addLayout(denoiseRow);
    column->addLayout(lightRow);
    column->addSpacing(12);
    column->addWidget(label_meeting);
    column->addWidget(checkBox_video);
    column->addSpacing(12);
    column->addLayout(troubleRow);
    column->addWidget(label_videoManualSetting, 0, Qt::AlignLeft);
    column->addStretch();
    // Comes last, when all the labels and check boxes it writes to exist.
    _retranslate();
}

// Leaves out the entries of comboBox_lightadjust: they are added in _setupOptions, after the first
// run of this method, and changeEvent renews them.
void VideoSettingsPage::_retranslate()
{
    label_9->setText(tr("视频输入"));
    check_camera_mirror->setText(tr("视频镜像"));
    check_videodenoising->setText(tr("视频降噪"));
    check_lightadjust->setText(tr("强弱光环境调节"));
    label_meeting->setText(tr("会议"));
    checkBox_video->setText(tr("入会时关闭摄像头"));
    label_notice->setText(tr("看不到视频?"));
    label_troubleshooting->setText(tr("点击进行故障排查"));
    label_videoManualSetting->setText(tr("专业调试模式"));
}

void VideoSettingsPage::_setupPreview()
{
    previewing = false;
    previewLayout = new QHBoxLayout;
    previewLayout->setContentsMargins(0, 0, 0, 0);
    previewLayout->setSpacing(0);
    // The pointer is not kept. The destructor and moveEvent find the container again through
    // containerOf with the same frame_gl.
    KyContainerWidget *container = KyContainerWidget::create(frame_gl);
    container->setLayout(previewLayout);
    container->hide();
    // The container is translucent by default; behind the preview it must be solid.
    container->setAttribute(Qt::WA_TranslucentBackground, false);
    // Registration lets the type travel as an argument of queued signal connections.
    qRegisterMetaType<SDKVideoFrameWrapper>("SDKVideoFrameWrapper");
}

// Puts the stored options into the widgets and connects them. Whether a connection comes before or
// after the value is set matters only for signals that also answer to calls from code, such as
// valueChanged and stateChanged; clicked and activated answer to the user alone.
void VideoSettingsPage::_setupOptions()
{
    KyCache *cache = KyCache::instance();

    check_camera_mirror->setChecked(cache->getBool(KyCacheKeys::settingVideoMirror(), false));
    // Since setChecked emits no clicked, restoring the state here and in showEvent neither stores
    // anything nor emits isFlip.
    connect(check_camera_mirror, &QCheckBox::clicked, this, &VideoSettingsPage::_onMirrorClicked);

    for (QPushButton *button : {videoDenoiser_btn, lightadjust_btn}) {
        auto *watcher = new ButtonHoverWatcher(button);
        // The captured button tells _showHelpBubble which of the two help texts to show and whose
        // icon to change.
        watcher->setEnterAction([this, button] { _showHelpBubble(button); });
        watcher->setLeaveAction([this, button] { _hideHelpBubble(button); });
        button->installEventFilter(watcher);
    }

    // Written back at once, so that the meeting finds the choice even before anyone touched it.
    const bool denoise = cache->getBool(KyCacheKeys::settingVideoDenoising(), false);
    connect(check_videodenoising, &QCheckBox::clicked, this, &VideoSettingsPage::_onDenoiseClicked);
    check_videodenoising->setChecked(denoise);
    cache->set(denoise, KyCacheKeys::settingVideoDenoising());
    PyxaSDK::KyVideoDenoiserOptions denoiseOptions;
    denoiseOptions.mode = kDenoiseMode;
    denoiseOptions.level = kDenoiseLevel;
    // Setting the box above emitted no clicked, so the stored choice has to be sent to the SDK
    // here.
    PyxaSdkAdaptor::getInstance()->setVideoDenoiserOptions(denoise, denoiseOptions);

    comboBox_lightadjust->hide();
    _setLightLevelRowVisible(false);
    const bool lightSwitch = cache->getBool(KyCacheKeys::settingVideoLightAdjustSwitch(), false);
    connect(check_lightadjust, &QCheckBox::clicked, this, &VideoSettingsPage::_onLightSwitchClicked);
    check_lightadjust->setChecked(lightSwitch);
    // Called by hand because setChecked emits no clicked. It shows the controls that fit the
    // stored switch: with the switch on and mode 0 only the combo box appears, with mode 1 the
    // slider and its two icons as well.
    _onLightSwitchClicked(lightSwitch);

    prepareBox(comboBox_lightadjust);
    comboBox_lightadjust->addItem(tr("自动"));
    comboBox_lightadjust->addItem(tr("手动"));
    // activated answers only to a choice by the user, so the setCurrentIndex below does not run
    // the slot.
    connect(comboBox_lightadjust, QOverload<int>::of(&QComboBox::activated), this,
            &VideoSettingsPage::onComboActivated);
    comboBox_lightadjust->setCurrentIndex(
        cache->getInt32(KyCacheKeys::settingVideoLightAdjust(), kLightModeAutomatic));

    // The range must be set before the value, which a slider cuts to its range: under QSlider's
    // default of 0 to 99 a stored 100 would become 99.
    Slider_lightadjust->setRange(0, 100);
    connect(Slider_lightadjust, &QSlider::valueChanged, this, &VideoSettingsPage::onLightAdjustSliderChange);
    const qint32 level = cache->getInt32(KyCacheKeys::settingVideoLightAdjustLevel(), kDefaultLightLevel);
    // When the level differs from the slider's present value, valueChanged already stores and
    // sends it. An equal value emits nothing, so the calls below store and send it in either case.
    Slider_lightadjust->setValue(level);
    cache->set(level, KyCacheKeys::settingVideoLightAdjustLevel());
    applyLowLightOptions();

    checkBox_video->setChecked(cache->getBool(KyCacheKeys::settingCameraMuteDefault(), false));
    // Connected after the box is set, so restoring it writes nothing. stateChanged does answer to
    // later setChecked calls, among them the one in reloadVideoDefault, which then writes back the
    // value just read.
    connect(checkBox_video, &QCheckBox::stateChanged, this, [](int state) {
        KyCache::instance()->set(state == Qt::Checked, KyCacheKeys::settingCameraMuteDefault());
    });
}

// Brings the box into line with the cache when the value was written there by something other than
// this box.
void VideoSettingsPage::reloadVideoDefault()
{
    checkBox_video->setChecked(KyCache::instance()->getBool(KyCacheKeys::settingCameraMuteDefault(), false));
}

// ---------------------------------------------------------------------------------------------------------------------
// Cameras

void VideoSettingsPage::updateDevicesList()
{
    // A rebuild is no choice of the user's: nothing is stored or switched meanwhile.
    disconnect(cb_camera, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
               &VideoSettingsPage::onCameraSelected);
    const QList<KyVideoCapture> captures = VideoCaptureManager::instance()->captureList();
    cb_camera->clear();
    for (const KyVideoCapture &capture : captures) {
        // The selected capture goes to the front so that index 0, made current below, is the
        // camera in use: A, B (selected), C becomes B, A, C. With none selected the order stays as
        // it was.
        if (capture.isSelected)
            cb_camera->insertItem(0, capture.name, QVariant::fromValue(capture));
        else
            cb_camera->addItem(capture.name, QVariant::fromValue(capture));
    }
    cb_camera->setCurrentIndex(0);
    // Connected again only after the current index is set. Each run must get here, or later
    // choices would go unnoticed; the matching disconnect keeps it at one connection, as two would
    // run the slot twice per choice.
    connect(cb_camera, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &VideoSettingsPage::onCameraSelected);
}

// Takes the capture from the entry's own data. The index would not do, because updateDevicesList
// moves the selected capture to the front and the box then no longer follows the order of
// captureList.
void VideoSettingsPage::onCameraSelected()
{
    const KyVideoCapture capture = cb_camera->currentData().value<KyVideoCapture>();
    logMessage("UI", 2, "%s id:%s", "VideoSettingsPage::onCameraSelected", capture.id.toUtf8().constData());
    VideoCaptureManager::instance()->selectCapture(capture.id, false);
    KyCache *cache = KyCache::instance();
    cache->set(capture.name, KyCacheKeys::deviceConfigVideoDeviceName());
    cache->set(capture.id, KyCacheKeys::captureVideo());
}

// ---------------------------------------------------------------------------------------------------------------------
// Options

void VideoSettingsPage::_onMirrorClicked(bool checked)
{
    KyCache::instance()->set(checked, KyCacheKeys::settingVideoMirror());
    // Nothing here turns the picture itself; the choice is stored and passed on through this
    // signal.
    emit isFlip(checked);
}

void VideoSettingsPage::_onDenoiseClicked(bool checked)
{
    KyCache::instance()->set(checked, KyCacheKeys::settingVideoDenoising());
    PyxaSDK::KyVideoDenoiserOptions options;
    options.mode = kDenoiseMode;
    options.level = kDenoiseLevel;
    PyxaSdkAdaptor::getInstance()->setVideoDenoiserOptions(checked, options);
}

void VideoSettingsPage::_setLightLevelRowVisible(bool visible)
{
    // The casts give the braced list a single element type, which cannot be deduced from a
    // KySlider pointer beside QPushButton pointers.
    for (QWidget *widget : {static_cast<QWidget *>(Slider_lightadjust), static_cast<QWidget *>(darkIcon),
                            static_cast<QWidget *>(lightIcon)})
        widget->setVisible(visible);
}

// Stores the switch before anything else, since applyLowLightOptions reads it from the cache. Mode
// and level are left untouched when switching off, so switching on again brings back the earlier
// choice.
void VideoSettingsPage::_onLightSwitchClicked(bool checked)
{
    KyCache *cache = KyCache::instance();
    cache->set(checked, KyCacheKeys::settingVideoLightAdjustSwitch());
    comboBox_lightadjust->setVisible(checked);
    _setLightLevelRowVisible(checked &&
                             cache->getInt32(KyCacheKeys::settingVideoLightAdjust(), kLightModeAutomatic) != 0);
    applyLowLightOptions();
}

void VideoSettingsPage::onComboActivated(int index)
{
    // sender() is null when the slot is called directly instead of by a signal, so such a call
    // changes nothing.
    if (!sender() || sender()->objectName() != QLatin1String("comboBox_lightadjust"))
        return;
    _setLightLevelRowVisible(index != kLightModeAutomatic);
    // Must come before applyLowLightOptions, which takes the mode from the cache and not from the
    // box.
    KyCache::instance()->set(qint32(index), KyCacheKeys::settingVideoLightAdjust());
    applyLowLightOptions();
}

void VideoSettingsPage::onLightAdjustSliderChange(int value)
{
    // The slider tracks its handle: every step of a drag is stored and sent.
    KyCache::instance()->set(qint32(value), KyCacheKeys::settingVideoLightAdjustLevel());
    applyLowLightOptions();
}

// Sends the switch, mode and level together, all read from the cache, so callers store their
// change first. Any stored mode other than 0 counts as manual, for example 2 becomes 1. The level
// goes along even in automatic mode or with the switch off.
void VideoSettingsPage::applyLowLightOptions()
{
    KyCache *cache = KyCache::instance();
    const bool on = cache->getBool(KyCacheKeys::settingVideoLightAdjustSwitch(), false);
    PyxaSDK::KyVideoLowLightEnhanceOptions options;
    options.mode = cache->getInt32(KyCacheKeys::settingVideoLightAdjust(), kLightModeAutomatic) != 0
                       ? kLightModeManual
                       : kLightModeAutomatic;
    options.level = cache->getInt32(KyCacheKeys::settingVideoLightAdjustLevel(), kDefaultLightLevel);
    PyxaSdkAdaptor::getInstance()->setVideoLowLightEnhanceOptions(on, options);
}

// ---------------------------------------------------------------------------------------------------------------------
// Preview

void VideoSettingsPage::showEvent(QShowEvent *event)
{
    logMessage("UI", 2, "%s Enter", "VideoSettingsPage::showEvent");
    // The constructor does not fill the camera list, so showing the page does, without waiting for
    // a device update.
    updateDevicesList();
    check_camera_mirror->setChecked(KyCache::instance()->getBool(KyCacheKeys::settingVideoMirror(), false));
    if (!cell) {
        // The result may be null. The preview then still starts, with render id 0, and the timer
        // finds nothing to show.
        cell = KyRenderManager::instance()->getKyVideoCell(0, kPreviewCellOrigin);
        if (cell)
            cell->setLocalPreviewMode(true);
    }
    // The flag allows one start for each stop, so a further show event without a stop in between
    // does not start the preview again.
    if (!previewing) {
        previewing = true;
        PyxaSdkAdaptor *adaptor = PyxaSdkAdaptor::getInstance();
        adaptor->startPreview();
        adaptor->openOtherLocalPreview(cell ? cell->renderId() : 0);
    }
    QTimer::singleShot(kShowCellDelayMs, this, [this] {
        // The page may have been hidden during the delay, and hideEvent has then let the cell go.
        // If the page is destroyed first, the timer does not fire at all, since the page is its
        // context object.
        if (!cell)
            return;
        // Two shows in quick succession leave two timers pending; the check keeps the second from
        // adding the same cell again.
        if (previewLayout->indexOf(cell) < 0)
            previewLayout->addWidget(cell);
        cell->show();
    });
    BasePagerWidget::showEvent(event);
}

void VideoSettingsPage::hideEvent(QHideEvent *event)
{
    // Must come before _releaseCell: stopping needs the cell's render id, and with the cell gone
    // it would pass 0 instead of the id the preview was opened with.
    stopLocalPreview();
    _releaseCell();
    BasePagerWidget::hideEvent(event);
}

// Undoes what showEvent started. Once it has run, `previewing` is false and a further call does
// nothing, so an early stop and the one in hideEvent do not clash.
void VideoSettingsPage::stopLocalPreview()
{
    if (!previewing)
        return;
    PyxaSdkAdaptor *adaptor = PyxaSdkAdaptor::getInstance();
    adaptor->clearLocalPreview();
    adaptor->stopCamera(1);
    adaptor->stopPreview();
    uint32_t renderId = cell ? cell->renderId() : 0;
    adaptor->clearOtherLocalPreview(renderId);
    adaptor->closeOtherLocalPreview(renderId);
    previewing = false;
}

void VideoSettingsPage::_releaseCell()
{
    if (!cell)
        return;
    cell->setRecycle(true);
    previewLayout->removeWidget(cell);
    // Makes the next showEvent ask for a cell again and a timer still pending return without
    // effect.
    cell = nullptr;
}

// The container lies over frame_gl and does not follow it by itself, so it is told to take up its
// place again whenever the page moves.
void VideoSettingsPage::moveEvent(QMoveEvent *event)
{
    BasePagerWidget::moveEvent(event);
    if (KyContainerWidget *container = KyContainerWidget::containerOf(frame_gl))
        container->updatePosition();
}

// ---------------------------------------------------------------------------------------------------------------------
// Camera access

void VideoSettingsPage::onDeviceError(KyMediaDevErrorParam param)
{
    // Only the page itself counts: a settings page that is not the current one is hidden, whatever the home
    // window's own state.
    if (isHidden() || param.errorKind != kCameraAccessRefused)
        return;
    logMessage("UI", 2, "%s kind:%d", "VideoSettingsPage::onDeviceError", param.errorKind);
    // While the dialog is open, further errors bring up the same one instead of stacking new ones.
    // After a button click it is built anew, so its texts then follow the current language.
    if (!accessDialog) {
        auto *dialog = new KyDialog(KyDialog::ContentText, KyDialog::BottomButtons, nullptr);
        dialog->setSubTitle(tr("允许访问您的摄像头"));
        dialog->setMessage(
            tr("当您入会前预览本地画面，在会议中开启摄像头，使用虚拟背景、美颜时，需要开启视频权限；如果您未授"
               "权视频权限，则无法使用上述功能"));
        dialog->addButton(tr("取消"), KyDialogButton::White);
        dialog->addButton(tr("前往设置"), KyDialogButton::Blue);
        // Both spellings of the language tag count as English and give 196; every other language
        // gives 176.
        const QString language = BaseLabel::language();
        // The height is the least the dialog takes; a message that needs more lines makes it taller.
        dialog->setMinimumHeight(language == QLatin1String("en-US") || language == QLatin1String("en_US")
                                     ? kAccessDialogHeightEnglish
                                     : kAccessDialogHeight);
        connect(dialog, &KyDialog::clickedButton, this, [this, dialog](int sign) {
            dialog->close();
            // The dialog is the sender of the signal being handled here, so it may only be deleted
            // once control is back in the event loop.
            dialog->deleteLater();
            // Lets the next refusal build a new dialog and keeps the destructor away from this
            // one.
            accessDialog = nullptr;
            if (sign == kAccessButtonSettings)
                KySystemSettings::openCameraPrivacy();
        });
        accessDialog = dialog;
    }
    accessDialog->showCenter(this, true);
}

// ---------------------------------------------------------------------------------------------------------------------
// Bubbles and links

void VideoSettingsPage::_showHelpBubble(QPushButton *button)
{
    button->setIcon(QIcon(QLatin1String(kHintIconHover)));
    if (!helpBubble)
        helpBubble = new KyBubbleWidget(QString(), this, kBubbleArrowBottom);
    helpBubble->setText(button == videoDenoiser_btn ? tr("实时降低视频画面噪声，使画面更清晰")
                                                    : tr("在会议场景光照不足或过强时，改善视频体验"));
    helpBubble->show();
    // Placed last because bubbleTopLeft uses the bubble's width and height, which depend on the
    // text and are not settled before the bubble is shown.
    helpBubble->move(bubbleTopLeft(button, helpBubble, 0));
}

// The bubble is dropped and not kept for later, so the next hover builds a new one. The icon is
// reset even when there is no bubble.
void VideoSettingsPage::_hideHelpBubble(QPushButton *button)
{
    if (helpBubble) {
        helpBubble->hide();
        helpBubble->deleteLater();
        helpBubble = nullptr;
    }
    button->setIcon(QIcon(QLatin1String(kHintIcon)));
}

// A second click while the bubble is open reuses it and only sets its text and place again.
void VideoSettingsPage::_showTroubleBubble()
{
    if (!troubleBubble)
        troubleBubble = new KyBubbleWidget(QString(), this, kBubbleArrowBottom);
    troubleBubble->setText(tr("● 请确认你的摄像头已接通并开启。\n● 检查视频选项以使用正确的网络摄像头。\n● "
                              "请确认其他程序没有占用你的摄像头。\n● 请换一个USB口连接你的摄像头。\n● 重启你的电脑。"));
    troubleBubble->show();
    troubleBubble->move(bubbleTopLeft(label_troubleshooting, troubleBubble, kTroubleBubbleOverlap));
}

// Runs each time the mouse leaves the label, also when nothing was clicked and there is no bubble
// to close.
void VideoSettingsPage::_closeTroubleBubble()
{
    if (!troubleBubble)
        return;
    troubleBubble->close();
    troubleBubble->deleteLater();
    troubleBubble = nullptr;
}

bool VideoSettingsPage::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    // The type is tested first, because the cast to QMouseEvent holds only for mouse events.
    const bool leftPress =
        type == QEvent::MouseButtonPress && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton;
    if (watched == label_troubleshooting) {
        if (leftPress) {
            _showTroubleBubble();
            // Returning true keeps the press from the label; events not handled here go on to the
            // base class.
            return true;
        }
        if (type == QEvent::Leave) {
            _closeTroubleBubble();
            return true;
        }
    } else if (watched == label_videoManualSetting && leftPress) {
        emit clickMediaManual(KyMediaManualVideo);
        return true;
    }
    return BasePagerWidget::eventFilter(watched, event);
}

void VideoSettingsPage::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange) {
        _retranslate();
        // Renaming the entries in place keeps the current choice and the order that the stored
        // mode relies on, and nothing is stored or sent.
        comboBox_lightadjust->setItemText(0, tr("自动"));
        comboBox_lightadjust->setItemText(1, tr("手动"));
    }
    BasePagerWidget::changeEvent(event);
}
