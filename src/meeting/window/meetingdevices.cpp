#include "meetingdevices.h"

#include "closelater.h"
#include "faceoptionsdialog.h"
#include "imeetingcontroller.h"
#include "kyaivideosetting.h"
#include "kycache.h"
#include "kycachekeys.h"
#include "kymeetingdataprovider.h"
#include "kyplaintext.h"
#include "kysystemsettings.h"
#include "kytoast.h"
#include "kytoastdialog.h"
#include "kytoolbar.h"
#include "kytoolbarcontroller.h"
#include "kywindowhelpers.h"
#include "logmessage.h"
#include "meetingdevicedialog.h"
#include "meetingnotifywidget.h"

#include <QCoreApplication>
#include <QTimer>

namespace {
constexpr char kUiTag[] = "UI";
// A call mode without speaking requests.
constexpr int kCallModeNoSpeaking = 6;
// The dual-screen display changed: data code 16 to the dual-screen window group (filter 4).
constexpr int kDualDisplayDataCode = 16;
constexpr int kDualWindowFilter = 4;
// The audio device kind whose change restarts the capture.
constexpr int kAudioDeviceType = 1;
// A device error of this kind is a refused camera.
constexpr int kCameraRefused = 2;
// Video statuses and the notice-bar state they would set.
constexpr int kVideoNoticeState = 1;
constexpr int kVideoStatusLastBad = 5;
// The far-end stream record: state 1 with a first int 0 has no camera to turn.
constexpr int kStreamStateNoCamera = 1;

MeetingDevices::PrivacySettingsOpener &privacyOpener()
{
    static MeetingDevices::PrivacySettingsOpener opener;
    return opener;
}
} // namespace

MeetingDevices::MeetingDevices(WindowParts parts, QObject *parent) : QObject(parent), _parts(std::move(parts)) {}

MeetingDevices::~MeetingDevices() = default;

KyAIVideoSetting *MeetingDevices::aiVideoSetting() const
{
    return _aiVideoSetting;
}

FaceOptionsDialog *MeetingDevices::faceOptionsDialog() const
{
    return _faceOptionsDialog;
}

void MeetingDevices::setCameraPrivacyOpener(PrivacySettingsOpener opener)
{
    privacyOpener() = std::move(opener);
}

void MeetingDevices::closeCallPopups()
{
    if (_faceOptionsDialog)
        _faceOptionsDialog->close();
    if (_audioDialog)
        _audioDialog->close();
}

void MeetingDevices::hideFaceOptions()
{
    if (_faceOptionsDialog)
        _faceOptionsDialog->hide();
}

void MeetingDevices::closeFaceOptions()
{
    closeLater(_faceOptionsDialog);
}

void MeetingDevices::closeAiVideoSetting()
{
    closeLater(_aiVideoSetting);
}

MeetingDeviceDialog *MeetingDevices::audioDialog() const
{
    return _audioDialog;
}

void MeetingDevices::updateCameraBtnState(bool enabled)
{
    // The slot's value is the camera's mute state.
    _parts.toolBar()->setCameraClosed(enabled);
}

void MeetingDevices::showAudioDialog()
{
    logMessage(kUiTag, 2, "%s Enter", "MeetingWindow::showAudioDialog");
    if (!_audioDialog) {
        _audioDialog = MeetingDeviceDialog::create();
        connect(_audioDialog, &MeetingDeviceDialog::sigAudioCaptureWhenShare, this,
                &MeetingDevices::_onAudioCaptureWhenShareChanged);
        connect(_audioDialog, &MeetingDeviceDialog::sigDualWindowDisplayChanged, this, [this](bool) {
            if (IMeetingController *controller = _parts.controller())
                controller->notifyDataChanged(kDualDisplayDataCode, kDualWindowFilter);
        });
        connect(_audioDialog, &MeetingDeviceDialog::sigToolBarAlwaysShow, this,
                &MeetingDevices::_onToolBarAlwaysShowChanged);
    }
    {
        // Setting the box reports a change like the user's: the window's own value must not restart a share.
        const QSignalBlocker quiet(_audioDialog.data());
        _audioDialog->setAudioCaptureWhenShare(_parts.shareOptions() != 0);
    }
    KyWindowHelpers::setOwner(_audioDialog, _parts.window);
    KyWindowHelpers::centreOnOwner(_audioDialog, _parts.window);
    _audioDialog->show();
    _audioDialog->raise();
}

void MeetingDevices::_onAudioCaptureWhenShareChanged(bool capture)
{
    if (IMeetingController *controller = _parts.controller())
        controller->setShareAudioOptions(1, capture ? 1 : 0);
    emit shareSoundOptionChanged();
    // Restarting a running share with the new sound option belongs to the sharing feature.
    if (PyxaSdkAdaptor::getInstance()->isContentSharing())
        logMessage(kUiTag, 2, "%s share sound:%d while sharing", "MeetingWindow::_onAudioCaptureWhenShareChanged",
                   capture);
}

void MeetingDevices::_onToolBarAlwaysShowChanged(bool always)
{
    if (KyToolBar *bar = _parts.toolBar()->toolBar())
        bar->setAlwaysShow(always ? 1 : 0);
    KyCache::instance()->set(always, KyCacheKeys::settingAlwaysShowToolbar());
    logMessage(kUiTag, 2, "title bar always visible:%d", always);
    emit toolBarShowModeChanged();
}

void MeetingDevices::showAiVideoSetting()
{
    if (!_aiVideoSetting) {
        KyMeetingDataProvider *provided = _parts.provider();
        const bool banned = provided && provided->confProperty().virtualBgBanned;
        _aiVideoSetting =
            KyAIVideoSetting::create(false, PyxaSdkAdaptor::getInstance()->aiVideoCanUse(), banned, nullptr);
    }
    KyWindowHelpers::setOwner(_aiVideoSetting, _parts.window);
    KyWindowHelpers::centreOnOwner(_aiVideoSetting, _parts.window);
    _aiVideoSetting->show();
    _aiVideoSetting->raise();
    _aiVideoSetting->activateWindow();
}

void MeetingDevices::showFaceOptions()
{
    if (!_faceOptionsDialog)
        _faceOptionsDialog = new FaceOptionsDialog(nullptr);
    _faceOptionsDialog->show();
    _faceOptionsDialog->raise();
    _faceOptionsDialog->moveToCenter(_parts.window);
}

void MeetingDevices::onDeviceChangedForMeeting(PyxaSdkAdaptor::KyMediaDevType type, PyxaSdkAdaptor::KyMediaDevInfo info,
                                               const PyxaSDK::KyArray<PyxaSdkAdaptor::KyMediaDevInfo> &devices)
{
    Q_UNUSED(devices)
    const QString name = QString::fromUtf8(info.name);
    KyToast::instance()->showToast(QCoreApplication::translate("MeetingWindow", "设备已切换为:") +
                                       KyPlainText::isolated(name),
                                   _parts.noticeBar());
    logMessage(kUiTag, 2, "Audio: %s type:%d devId:%s", "MeetingWindow::onDeviceChangedForMeeting", int(type), info.id);
    if (int(type) == kAudioDeviceType)
        PyxaSdkAdaptor::getInstance()->startAudioCapture();
    if (_audioDialog && _audioDialog->isVisible())
        _audioDialog->raise();
}

void MeetingDevices::onDeviceError(const PyxaSdkAdaptor::KyMediaDevErrorParam &param)
{
    logMessage(kUiTag, 2, "%s kind:%d", "MeetingWindow::onDeviceError", param.errorKind);
    if (_parts.window->isHidden() || param.errorKind != kCameraRefused)
        return;
    // Shown without blocking the slot that reported the error: the prompt runs its own loop.
    QTimer::singleShot(0, this, &MeetingDevices::cameraPermissionNeeded);
}

// The notice bar has nothing to show for its state 1: the texts are worked out and logged only.
void MeetingDevices::onVideoStateChanged(PyxaSdkAdaptor::KyVideoStatus status)
{
    const int value = int(status);
    if (value > kVideoStatusLastBad || value < 0)
        return;
    const bool on = value != 0;
    const QString text = value == 1 ? QCoreApplication::translate("MeetingWindow", "本地网络不佳")
                         : on       ? QCoreApplication::translate("MeetingWindow", "网络状况不佳")
                                    : QString();
    logMessage(kUiTag, 2, "%s notice state:%d on:%d %s", "MeetingWindow::onVideoStateChanged", kVideoNoticeState, on,
               qUtf8Printable(text));
}

int MeetingDevices::getFeccOri()
{
    KyMeetingDataProvider *provided = _parts.provider();
    const PyxaSDK::KyVideoStreamInfo target = _parts.cameraTarget();
    // The stream record's orientation is its first unnamed int (int68).
    const int orientation = target.int68;
    if (orientation < 0 || _parts.inWaitingRoom() || (provided && provided->callInfo().callMode == kCallModeNoSpeaking))
        return 0;
    if (target.videoState == kStreamStateNoCamera && target.audioStatus == 0)
        return 0;
    if (target.callUri.empty())
        return 0;
    return orientation;
}

void MeetingDevices::onRecvPauseFlag(bool paused)
{
    _contentCapturePaused = paused;
    if (paused)
        PyxaSdkAdaptor::getInstance()->pauseContentCapture();
    else
        PyxaSdkAdaptor::getInstance()->resumeContentCapture();
}

// The camera-permission prompt's "go to settings".
void MeetingDevices::openCameraPrivacy()
{
    if (privacyOpener())
        privacyOpener()();
    else
        KySystemSettings::openCameraPrivacy();
}
