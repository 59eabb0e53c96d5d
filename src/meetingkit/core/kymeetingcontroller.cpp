#include "kymeetingcontroller.h"

#include "ilayoutwindow.h"
#include "kycompereconsole.h"
#include "kymeetingcallback.h"
#include "kymeetingcodes.h"
#include "kyrendermanager.h"
#include "kysdktext.h"
#include "kystatisticsmanager.h"
#include "kywebguard.h"
#include "kywindowhelpers.h"
#include "logmessage.h"
#include "pyxasdkadaptor.h"
#include "sdkmetatypes.h"

#include <QCoreApplication>
#include <QFile>
#include <QJsonDocument>
#include <QVariantMap>
#include <QWidget>

namespace {
constexpr const char *kTag = "[UIMController]";
constexpr const char *kUiTag = "UI";
constexpr int kCallConnected = 0;
constexpr int kCallConnecting = 2;
constexpr int kCallCentreCallType = 1;
constexpr int kStatisticsUserOperation = 2;
const char kVersionResource[] = ":/raw/meetingkit.version";
const char kVersionKey[] = "meetingkit version";
const char kUnknownVersion[] = "xxxxx";

using KySdkText::text;

QByteArray utf8(const PyxaSDK::KyString &value)
{
    return QByteArray(value.c_str(), value.length);
}

// The call state's record is registered once per process: windows of several meetings share its name.
void registerCallStateType()
{
    static const int id = KySdkMetaTypes::registerAs<PyxaSDK::KyCallStateInfo>("KyCallStateInfo");
    Q_UNUSED(id)
}
} // namespace

KyMeetingController::KyMeetingController() : QObject(nullptr)
{
    KyRenderManager::instance()->resetVideoRenderResources();
    m_notifier.setListener(&m_windowController);
    _connectAdaptor();
    PyxaSdkAdaptor::getInstance()->getClientConfig("uicustomization");
}

KyMeetingController::~KyMeetingController()
{
    if (!m_compereWindowAdopted && m_compereWindow) {
        m_compereWindow->close();
        m_compereWindow->deleteLater();
    }
    _logCompereWindowDestroyed();
    m_windowController.release();
}

void KyMeetingController::_connectAdaptor()
{
    using namespace KySdkMetaTypes;
    PyxaSdkAdaptor *adaptor = PyxaSdkAdaptor::getInstance();
    registerAs<PyxaSDK::KyConfProperty>("KyConfProperty");
    connect(adaptor, &PyxaSdkAdaptor::sigConfPropertyChanged, this, &KyMeetingController::onConfPropertyChanged);
    registerAs<std::vector<PyxaSDK::KyVideoStreamInfo>>("std::vector<KyVideoStreamInfo>");
    connect(adaptor, &PyxaSdkAdaptor::sigStreamChanged, this, &KyMeetingController::onVideoStreamChanged);
    registerCallStateType();
    connect(adaptor, &PyxaSdkAdaptor::sigConfStateChanged, this, &KyMeetingController::onConfStateChanged);
    registerAs<PyxaSDK::KyConfInfo>("KyConfInfo");
    connect(adaptor, &PyxaSdkAdaptor::sigConfMemberChanged, this, &KyMeetingController::onConfMemberChanged);
    registerAs<PyxaSDK::KyConfMgmtInfo>("KyConfMgmtInfo");
    connect(adaptor, &PyxaSdkAdaptor::sigConfMgmtChanged, this, &KyMeetingController::onConfMgmtChanged);
    registerAs<PyxaSDK::KyMeetingRoomInfoForInstant>("KyMeetingRoomInfoForInstant");
    connect(adaptor, &PyxaSdkAdaptor::sigMeetingRoomInfoForInstant, this,
            &KyMeetingController::onMeetingRoomInfoForInstant);
    registerAs<PyxaSDK::KyWatermarkInfo>("KyWatermarkInfo");
    connect(adaptor, &PyxaSdkAdaptor::sigWatermarkInformationg, this, &KyMeetingController::onWatermarkInformation);
    registerAs<QVector<PyxaSDK::KySpeakersInfoPut>>("QVector<KySpeakersInfoPut>");
    connect(adaptor, &PyxaSdkAdaptor::sigSpeakerChanged, this, &KyMeetingController::onSpeakerChanged);
    registerAs<PyxaSDK::KyDeviceConfigResult>("KyDeviceConfigResult");
    connect(adaptor, &PyxaSdkAdaptor::sigDeviceConfig, this, &KyMeetingController::onDeviceConfig);
    connect(adaptor, &PyxaSdkAdaptor::sigMicEnergyReported, this, &KyMeetingController::onMicEnergyReported);
    connect(adaptor, &PyxaSdkAdaptor::sigConfHandupCancelled, this, &KyMeetingController::onConfHandupCancelled);
    connect(adaptor, &PyxaSdkAdaptor::sigNeedChangeCallMode, this, &KyMeetingController::onNeedChangeCallMode);
    connect(adaptor, &PyxaSdkAdaptor::sigInvitedCanceled, this, &KyMeetingController::onInvitedCanceled);
    connect(adaptor, &PyxaSdkAdaptor::sigClientConfigResult, this, &KyMeetingController::onClientConfigResult);
    connect(adaptor, &PyxaSdkAdaptor::sigResUsageReport, this, &KyMeetingController::onResUsageReport);
    // A meeting still running when the application quits hangs up and closes its windows itself.
    connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, this,
            [this] { closeWindow(KyMK::KyMeetingWindowCloseForm_CloseAndQuit); });
}

// ---------------------------------------------------------------------------------------------------------------------
// Layout road

void KyMeetingController::requestLayout()
{
    QVector<PyxaSDK::KyUnityLayoutRequest> requests;
    m_windowController.appendLayoutRequests(requests);
    if (!requests.isEmpty())
        PyxaSdkAdaptor::getInstance()->changeLayout(requests);
}

void KyMeetingController::onVideoStreamChanged(const std::vector<PyxaSDK::KyVideoStreamInfo> &streams)
{
    logMessage(kTag, 2, "%s, stream size: %d", "KyMeetingController::onVideoStreamChanged",
               static_cast<int>(streams.size()));
    QMap<int, KyWindowStreams> sorted;
    m_provider.sortVideoStreams(
        streams, sorted, [this](const QString &windowId) { return m_windowController.containsWindowId(windowId); });
    m_windowController.distributeStreams(sorted);
}

void KyMeetingController::onVideoFrameReady(const QString &sourceId, const SDKVideoFrameWrapper &frame)
{
    if (PyxaSdkAdaptor::getInstance()->isSdkClosed()) {
        logMessage(kTag, 2, "Layoust: %s sdk has shutdown, cancle it", "KyMeetingController::onVideoFrameReady");
        return;
    }
    m_windowController.forwardVideoFrame(sourceId, frame);
}

void KyMeetingController::logMeetingKitVersion()
{
    QFile file(QString::fromLatin1(kVersionResource));
    if (!file.open(QIODevice::ReadOnly)) {
        logMessage(kUiTag, 2, "%s, print meetingkit version failed", "KyMeetingController::logMeetingKitVersion");
        return;
    }
    const QVariantMap map = QJsonDocument::fromJson(file.readAll()).toVariant().toMap();
    const QString version =
        map.value(QString::fromLatin1(kVersionKey), QString::fromLatin1(kUnknownVersion)).toString();
    logMessage(kUiTag, 2, "%s, print meetingkit version : %s", "KyMeetingController::logMeetingKitVersion",
               version.toUtf8().constData());
}

// ---------------------------------------------------------------------------------------------------------------------
// Calls

void KyMeetingController::makeCall(const KyMakeCallInfo &info)
{
    const QString stored = m_provider.callInfo().number;
    if (stored.isEmpty() || stored != info.number)
        notifyUIEvent(KyMeetingCodes::UIEvent::ShowOutgoingCall, KyMeetingCodes::Filter::All);
    m_provider.setMakeCallInfo(info);
    m_provider.startCall();
}

void KyMeetingController::acceptCall(bool videoMute, bool audioMute)
{
    using namespace KyMeetingCodes;
    const bool connected = !m_provider.callInfo().connectedCallId.isEmpty();
    m_provider.setAcceptCallInfo(audioMute, videoMute);
    notifyUIEvent(UIEvent::AcceptCallBegin, Filter::All);
    notifyDataChanged(DataChanged::Watermark, Filter::All);
    PyxaSdkAdaptor *adaptor = PyxaSdkAdaptor::getInstance();
    if (connected)
        adaptor->dropCall();
    adaptor->acceptCall(videoMute, audioMute);
    hideCompereWindow();
    notifyUIEvent(UIEvent::AcceptCallDone, Filter::All);
    emitAcceptedCall();
}

void KyMeetingController::rejectCall()
{
    using namespace KyMeetingCodes;
    // The caller gave up already: the SDK has nothing left to reject.
    if (m_provider.invitedCallInfo().canceled)
        return;
    PyxaSdkAdaptor *adaptor = PyxaSdkAdaptor::getInstance();
    if (!m_provider.callInfo().connectedCallId.isEmpty()) {
        adaptor->rejectCall();
        notifyUIEvent(UIEvent::RejectCallInMeeting, Filter::All);
        return;
    }
    adaptor->stopCamera(1);
    adaptor->rejectCall();
    adaptor->dropCall();
    notifyUIEvent(UIEvent::RejectCallOutsideMeeting, Filter::All);
}

void KyMeetingController::onMeetingInvited(const InvitedCallInfo &info)
{
    // A meeting joined only to share takes no calls: the SDK refuses this one, and nothing else happens. The full
    // rejection would stop the camera and drop the call, which here is the share-join meeting itself.
    if (m_provider.meetingMode() == KyMK::KyMeetingMode_ShareJoinMeeting) {
        PyxaSdkAdaptor::getInstance()->rejectCall();
        return;
    }
    m_provider.setInvitedCallInfo(info);
    notifyUIEvent(KyMeetingCodes::UIEvent::ShowIncomingCall, KyMeetingCodes::Filter::All);
}

void KyMeetingController::finishMeeting(const QString &reason)
{
    setMeetingFinished();
    if (m_callback)
        m_callback->onMeetingFinished(reason);
}

void KyMeetingController::closeWindow(KyMK::KyMeetingWindowCloseFrom from)
{
    m_provider.setCloseFrom(from);
    if (from == KyMK::KyMeetingWindowCloseForm_CloseAndQuit) {
        PyxaSdkAdaptor *adaptor = PyxaSdkAdaptor::getInstance();
        adaptor->stopCamera(1);
        adaptor->dropCall();
    }
    notifyUIEvent(KyMeetingCodes::UIEvent::CloseWindow, KyMeetingCodes::Filter::All);
    m_windowController.release();
}

void KyMeetingController::setMeetingMode(KyMK::KyMeetingMode mode)
{
    if (m_windowsCreated && m_provider.meetingMode() == mode)
        return;
    m_provider.setMeetingMode(mode);
    if (!m_windowsCreated) {
        m_windowsCreated = true;
        m_windowController.createWindows(this);
    }
    m_windowController.applyMeetingMode();
}

// ---------------------------------------------------------------------------------------------------------------------
// Codes

void KyMeetingController::notifyUIEvent(int code, int filter)
{
    if (code == KyMeetingCodes::UIEvent::MeetingWindowMinimised && m_provider.callInfo().participants.inWaitingRoom)
        m_provider.restoreWaitingRoomMuteFlags();
    m_notifier.notifyUIEvent(code, filter);
}

void KyMeetingController::notifyDataChanged(int code, int filter)
{
    m_notifier.notifyDataChanged(code, filter);
}

void KyMeetingController::setViewConfig(const KyViewConfig &config)
{
    m_provider.setViewConfig(config);
    notifyDataChanged(KyMeetingCodes::DataChanged::ViewConfig, KyMeetingCodes::Filter::All);
}

void KyMeetingController::setMeetingConfig(const KyMeetingConfig &config)
{
    m_provider.setMeetingConfig(config);
    notifyDataChanged(KyMeetingCodes::DataChanged::MeetingConfig, KyMeetingCodes::Filter::All);
}

void KyMeetingController::setConfProperty(const PyxaSDK::KyConfProperty &property)
{
    onConfPropertyChanged(property);
}

void KyMeetingController::videoOperation(const KyLocalVideoInfo &info, int source)
{
    m_provider.videoOperation(info, source);
    notifyDataChanged(KyMeetingCodes::DataChanged::LocalAudioVideo, KyMeetingCodes::Filter::All);
}

void KyMeetingController::audioOperation(bool sync)
{
    using namespace KyMeetingCodes;
    m_provider.audioOperation(sync);
    if (m_provider.speakingState().speakingState == KyMK::CMF_None)
        notifyDataChanged(DataChanged::LocalAudioVideo, Filter::All);
    notifyDataChanged(sync ? DataChanged::SpeakingStateSync : DataChanged::SpeakingState, Filter::All);
}

void KyMeetingController::setShareAudioOptions(int options, int received)
{
    m_provider.setShareAudioOptions(options, received != 0);
}

void KyMeetingController::emitSchemeMeetingAccept()
{
    if (m_callback)
        m_callback->onSchemeMeetingAccept();
}

void KyMeetingController::emitEndMeetingUploadLog()
{
    if (m_callback)
        m_callback->onEndMeetingUploadLog();
}

void KyMeetingController::emitQuitLive()
{
    if (m_callback)
        m_callback->onQuitLive();
}

void KyMeetingController::emitCloseLive()
{
    if (m_callback)
        m_callback->onCloseLive();
}

void KyMeetingController::emitAcceptedCall()
{
    if (m_callback)
        m_callback->onAcceptedCall();
}

// ---------------------------------------------------------------------------------------------------------------------
// Meeting events

void KyMeetingController::onConfStateChanged(const PyxaSDK::KyCallStateInfo &info)
{
    using namespace KyMeetingCodes;
    PyxaSdkAdaptor::getInstance()->log(
        QStringLiteral("onConfStateChanged displayName: %1, disconnectReason:%2, errorDesc:%3, callnewtype:%4, "
                       "sdkError:%5, displayConfNo:%6, commonStr:%7, _numberType:%8, callstate:%9 invalidpwd:%10")
            .arg(text(info.displayName), text(info.disconnectReason), text(info.errorDesc))
            .arg(info.callNewType)
            .arg(info.sdkError)
            .arg(info.displayConfNo)
            .arg(text(info.commonStr), text(info.numberType))
            .arg(info.callState)
            .arg(int(info.invalidPassword)));
    m_provider.setCallStateInfo(info);
    if (info.callState == kCallConnected) {
        if (info.callNewType == kCallCentreCallType)
            setMeetingMode(KyMK::KyMeetingMode_CCC);
        else
            notifyDataChanged(DataChanged::DualNotInWaitingRoom, Filter::DualScreen);
    }
    notifyDataChanged(DataChanged::CallState, Filter::All);
    if (info.callState == kCallConnected || info.callState == kCallConnecting)
        notifyDataChanged(DataChanged::LocalAudioVideo, Filter::All);
}

void KyMeetingController::onConfMemberChanged(const PyxaSDK::KyConfInfo &info)
{
    logMessage(kUiTag, 2,
               "(layoutLog)onConfMemberChanged totalEpCount:%d totalPeopleNum:%d,totalDisplayPeopleNum:%d,"
               "hasContent:%d,chairman:%s,holdcount:%d",
               info.totalEpCount, info.totalPeopleNum, info.totalDisplayPeopleNum, info.hasContent,
               utf8(info.chairman).constData(), info.holdcount);
    m_provider.setConfInfo(info);
    notifyDataChanged(KyMeetingCodes::DataChanged::ConfMembers, KyMeetingCodes::Filter::All);
}

void KyMeetingController::onConfPropertyChanged(const PyxaSDK::KyConfProperty &property)
{
    m_provider.setConfProperty(property);
    notifyDataChanged(KyMeetingCodes::DataChanged::ConfProperty, KyMeetingCodes::Filter::All);
}

void KyMeetingController::onConfMgmtChanged(const PyxaSDK::KyConfMgmtInfo &info)
{
    using namespace KyMeetingCodes;
    // The management address carries the meeting's security key: logged masked.
    logMessage(kUiTag, 2,
               "(layoutLog)onConfMgmtChanged: chirmanUri:%s confMgmtUrl:%s muteSpk:%s muteMic:%s commonJson:%s "
               "disableMute:%d disableRecord:%d disableContent:%d disableWhiteboard:%d feccIsDisabled:%d "
               "disableAnnotation:%d",
               utf8(info.chairman).constData(), KyWebGuard::maskedUrl(text(info.confMgmtUrl)).toUtf8().constData(),
               utf8(info.muteSpk).constData(), utf8(info.muteMic).constData(), utf8(info.commonJson).constData(),
               int(info.disableMute), int(info.disableRecord), int(info.disableContent), int(info.disableWhiteboard),
               int(info.feccIsDisabled), int(info.disableAnnotation));
    m_provider.setConfMgmtInfo(info);
    notifyDataChanged(DataChanged::ConfMgmt, Filter::All);
    notifyDataChanged(DataChanged::LocalAudioVideo, Filter::All);
}

void KyMeetingController::onMeetingRoomInfoForInstant(const PyxaSDK::KyMeetingRoomInfoForInstant &info)
{
    m_provider.setMeetingRoomInfo(info);
    notifyDataChanged(KyMeetingCodes::DataChanged::MeetingRoomInfo, KyMeetingCodes::Filter::All);
}

void KyMeetingController::onWatermarkInformation(const PyxaSDK::KyWatermarkInfo &info)
{
    m_provider.setWatermarkInfo(info);
    notifyDataChanged(KyMeetingCodes::DataChanged::Watermark, KyMeetingCodes::Filter::All);
}

void KyMeetingController::onClientConfigResult(const PyxaSDK::KyClientConfigResult &result)
{
    m_provider.setClientConfig(result);
}

void KyMeetingController::onSpeakerChanged(const QVector<PyxaSDK::KySpeakersInfoPut> &speakers)
{
    using namespace KyMeetingCodes;
    const bool minimised = m_notifier.testStateBit(StateBit::MeetingWindowMinimised);
    const bool cccHidden = m_notifier.testStateBit(StateBit::CallCentreConnectedHidden);
    if (minimised || (m_provider.meetingMode() == KyMK::KyMeetingMode_CCC && !cccHidden)) {
        logMessage(kUiTag, 2, "%s, minimized:%d,connect ccc %d", "KyMeetingController::onSpeakerChanged",
                   int(minimised), int(cccHidden));
        return;
    }
    if (m_provider.needPoppedUpDetectSpeaker(speakers))
        notifyDataChanged(DataChanged::SystemMutedPopup, Filter::All);
}

void KyMeetingController::onDeviceConfig(const PyxaSDK::KyDeviceConfigResult &result)
{
    if (result.count > 0)
        m_provider.setCellsPerPage(result.count);
}

void KyMeetingController::onMicEnergyReported(int energy)
{
    if (m_provider.setMicEnergyReported(energy))
        notifyDataChanged(KyMeetingCodes::DataChanged::MicEnergy, KyMeetingCodes::Filter::All);
}

void KyMeetingController::onConfHandupCancelled()
{
    const KyMK::KyConfMicMuteFlag state = m_provider.speakingState().speakingState;
    if (state != KyMK::CMF_Mute && state != KyMK::CMF_RequestUnMute)
        return;
    m_provider.setSpeakingState(KyMK::CMF_Mute);
    notifyUIEvent(KyMeetingCodes::UIEvent::HandupCancelled, KyMeetingCodes::Filter::All);
}

void KyMeetingController::onNeedChangeCallMode(int callIndex, PyxaSDK::KyCallMode mode, const std::string &reason)
{
    m_provider.setCallReason(callIndex, mode, QString::fromStdString(reason));
    notifyUIEvent(KyMeetingCodes::UIEvent::CallModeChanged, KyMeetingCodes::Filter::All);
}

void KyMeetingController::onInvitedCanceled()
{
    m_provider.setInvitationCanceled();
    notifyUIEvent(KyMeetingCodes::UIEvent::InvitationCanceled, KyMeetingCodes::Filter::Meeting);
}

void KyMeetingController::onResUsageReport(int appCpu, int totalCpu, int appMemory, int totalMemory)
{
    Q_UNUSED(appMemory)
    Q_UNUSED(totalMemory)
    if (m_provider.needShowCpuWarning(appCpu, totalCpu))
        notifyDataChanged(KyMeetingCodes::DataChanged::CpuTooHigh, KyMeetingCodes::Filter::Meeting);
}

// ---------------------------------------------------------------------------------------------------------------------
// Host console

void KyMeetingController::setCompereWindow(KyCompereConsole *window)
{
    if (!window || window == m_compereWindow)
        return;
    if (window->getHostNumber() == m_provider.callInfo().number) {
        destroyCompereWindow();
        m_compereWindowAdopted = true;
        m_compereWindow = window;
        return;
    }
    window->hide();
}

void KyMeetingController::destroyCompereWindow()
{
    if (!m_compereWindowAdopted) {
        if (m_compereWindow) {
            m_compereWindow->close();
            m_compereWindow->deleteLater();
            m_compereWindow = nullptr;
        }
        m_compereWindowDestroyed = true;
    }
    _logCompereWindowDestroyed();
}

KyCompereConsole *KyMeetingController::_ensureCompereWindow()
{
    // Made at first use, not with the controller: its web view starts the browser's processes, which a meeting
    // whose console is never opened does without.
    if (!m_compereWindow && !m_compereWindowAdopted && !m_compereWindowDestroyed) {
        m_compereWindow = KyCompereConsole::create(nullptr);
        m_compereWindow->hide();
        // The console belongs to the meeting window: window managers keep it above it, and neither task bars nor
        // tiling managers treat it as a main window of its own.
        for (ILayoutWindow *window : m_windowController.windows()) {
            if (window->windowType() == KyMeetingCodes::WindowType::Meeting) {
                if (auto *widget = dynamic_cast<QWidget *>(window))
                    KyWindowHelpers::setOwner(m_compereWindow, widget);
                break;
            }
        }
    }
    return m_compereWindow;
}

void KyMeetingController::_logCompereWindowDestroyed()
{
    logMessage(kTag, 2, "%s, _outSideSetCompereWindow:%d", "KyMeetingController::destroyCompereWindow",
               int(m_compereWindowAdopted));
}

void KyMeetingController::loadCompereWindow(bool waitingTab)
{
    QString url = m_provider.confMgmtUrl();
    if (url.isEmpty() || !_ensureCompereWindow())
        return;
    if (waitingTab)
        url += url.contains(QLatin1Char('?')) ? QStringLiteral("&tab=waited") : QStringLiteral("?tab=waited");
    const QString topic = m_provider.meetingConfig().schemeTopic;
    const QString title = topic.isEmpty() ? m_provider.callInfo().roomTexts.value(0) : topic;
    m_compereWindow->loadCompere(title, url, false);
}

void KyMeetingController::setCompereTitle(const QString &title)
{
    if (m_compereWindow)
        m_compereWindow->setWindowTitle(title);
}

bool KyMeetingController::isCompereVisible()
{
    return m_compereWindow && m_compereWindow->isVisible();
}

void KyMeetingController::hideCompereWindow()
{
    if (m_compereWindow)
        m_compereWindow->hide();
}

void KyMeetingController::openMeetingControl()
{
    if (!_ensureCompereWindow())
        return;
    if (m_compereWindow->getHostNumber() == m_provider.callInfo().number) {
        m_compereWindow->showNormal();
        m_compereWindow->raise();
    } else {
        KyStatisticsManager::getInstance()->report(kStatisticsUserOperation, QStringLiteral("meetingCtrl"));
    }
    loadCompereWindow(false);
}
