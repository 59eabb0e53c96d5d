// The meeting under the host's control: the conference-management update (breakout groups, permissions, microphone
// and listening), the speaking-request cycle, the host's mute, unmute and camera requests, renaming the local
// participant, and the small meeting-control results. Then the chat permission and its badges, the network level
// button with its tip and the statistics window, and the howling (acoustic feedback) handling.
#include "meetingcontrol.h"

#include "applyrequesetdetaildialog.h"
#include "applyrequestinfo.h"
#include "apputils.h"
#include "baselabel.h"
#include "buttonhoverwatcher.h"
#include "closelater.h"
#include "dialogfactory.h"
#include "grouphandler.h"
#include "imagebutton.h"
#include "imeetingcontroller.h"
#include "immanager.h"
#include "kyaicaptionhandler.h"
#include "kyavatarcache.h"
#include "kycache.h"
#include "kycachekeys.h"
#include "kycapability.h"
#include "kymeetingdataprovider.h"
#include "kymodifynamedialog.h"
#include "kyplaintext.h"
#include "kysdktext.h"
#include "kystatisticsmanager.h"
#include "kytoast.h"
#include "kytoastdialog.h"
#include "kytoolbar.h"
#include "kytoolbarbutton.h"
#include "kytoolbarcontroller.h"
#include "kywindowhelpers.h"
#include "logmessage.h"
#include "meetingmuterequestdialog.h"
#include "meetingnotifywidget.h"
#include "meetingsettings.h"
#include "meetingsharebar.h"
#include "meetingtipsview.h"
#include "networkdatashow.h"
#include "quickapplication.h"

#include <QApplication>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTimer>

namespace {
constexpr char kUiTag[] = "UI";
// Notices of the notice bar this feature shows.
constexpr int kNoticeMainVenue = 5;
// The notice numbers are the keys by which the notice bar shows, updates and hides a notice. The
// number passed to hideNotify has to be the one used in showNotify, or the notice stays up.
constexpr int kNoticeSpeakingRequest = 16;
constexpr int kNoticeListenForbidden = 64;
// More-menu entries.
constexpr int kMenuChat = 2;
constexpr int kMenuRename = 7;
// Tool-bar microphone states.
constexpr int kMicOpen = 1;
constexpr int kMicMuted = 2;
// The host's ban: handleConfMgmtChanged sets it for CMF_Mute. It is kept apart from kMicMuted,
// where the participant's own microphone is merely off.
constexpr int kMicForcedMute = 3;
// A speaking request is pending: handleAudioOperation sets it when the operation started from the
// host's ban.
constexpr int kMicHandRaised = 4;
// Share tool bar hand states.
constexpr int kHandDown = 0;
constexpr int kHandRaised = 2;
constexpr int kHandSpeaking = 3;
constexpr int kMeetingModeShareJoin = 1;
// Compared with the provider's content state; it decides the last argument of
// sharePermissionsChanged.
constexpr int kContentSharing = 2;
constexpr int kLocalPreviewDelayMs = 200;
// The server can close the local camera for the host only with this capability.
constexpr int kCapabilityVideoMute = 21;
constexpr int kStatisticsMeetingOperation = 2;
// Pixels left for the requester's name in the speaking-request notice, measured in the
// application's font family at the point size below. The two belong together: a larger size fits
// fewer letters into the same width.
constexpr int kSpeakerNameWidth = 150;
constexpr int kSpeakerNamePointSize = 14;
// Two clicks on the network button this close together open the statistics window.
constexpr qint64 kNetDoubleClickMs = 1000;
// The statistics window is activated this long after it is shown, through a guarded pointer
// because it may be closed in between.
constexpr int kNetDataShowActivateMs = 100;
// Also the level shown for a report outside 1 to 4, see onNetworkIndicatorLevel.
constexpr int kBestNetLevel = 4;
// The user turned the sound back on in the echo prompt; the camera request agreed.
constexpr int kDialogAgree = 1;

using KySdkText::text;

// One clock for the process, kept in a function so that it exists on first use, whatever the order
// of static initialisation. While none is installed, now() falls back to the system time.
MeetingControl::Clock &installedClock()
{
    static MeetingControl::Clock installed;
    return installed;
}

// The time used to tell a double click on the network button. Both clicks have to be read through
// here, since an installed clock need not agree with the system time.
QDateTime now()
{
    return installedClock() ? installedClock()() : QDateTime::currentDateTime();
}

// Whether the host has forbidden listening; one flag for the process (see _applyListenMute).
bool &listenForbidden()
{
    static bool forbidden = false;
    return forbidden;
}

} // namespace

// ---------------------------------------------------------------------------------------------------------------------
// Set-up and accessors

MeetingControl::MeetingControl(Window window, QObject *parent)
    : QObject(parent), _window(std::move(window)), _sdkAdaptor(PyxaSdkAdaptor::getInstance())
{
    // Both request dialogs live as long as the control and are reused for later requests. They are
    // made without a parent, so closePopups has to dispose of them.
    _muteRequestDialog = new MeetingMuteRequestDialog(nullptr);
    _applyRequestDetailDialog = new ApplyRequesetDetailDialog(nullptr);
    // The hover and click wiring uses the network button without a test, so the window must hand
    // one in; the more menu may be null. The actions hold the control itself, so the button must
    // not report hovering once the control is gone.
    auto *hover = new ButtonHoverWatcher(_window.netLevelButton);
    hover->setEnterAction([this] { _showNetworkTips(); });
    hover->setLeaveAction([this] { _hideNetworkTips(); });
    _window.netLevelButton->installEventFilter(hover);
    connect(_window.netLevelButton, &QPushButton::clicked, this, &MeetingControl::_onNetLevelClicked);
    if (_window.settings)
        connect(_window.settings, &MeetingSettings::sigShowModifyDialog, this, &MeetingControl::_showModifyNameDialog);
}

// Runs closePopups even if the window called it before, so closing twice has to stay harmless.
MeetingControl::~MeetingControl()
{
    closePopups();
}

// The popups the control made; those without a parent would outlive the window.
void MeetingControl::closePopups()
{
    // This also takes a handler handed in through setGroupHandler, not just the child made by
    // _ensureGroupHandler. Deleting a child of this object later is fine: if the parent goes
    // first, Qt drops the posted deletion.
    if (_groupHandler)
        _groupHandler->deleteLater();
    closeLater(_netDataShow);
    closeLater(_applyRequestDetailDialog);
    closeLater(_modifyNameDialog);
    closeLater(_muteRequestDialog);
}

// The answer holds for the whole process, not for one control. It turns true with the host's "on"
// and false with "off" or with the next connected call.
bool MeetingControl::isListenForbidden()
{
    return listenForbidden();
}

// Replaces the time source for all controls in the process. Passing an empty clock brings the
// system time back.
void MeetingControl::setClock(Clock clock)
{
    installedClock() = std::move(clock);
}

// Permissions of the previous call must not carry over: renaming stays refused until
// onMeetingControlNameChangable allows it for this meeting, and a listening ban has to be sent
// again. The chat is then loaded with the new call's numbers.
void MeetingControl::onCallConnected()
{
    _renameAllowed = false;
    listenForbidden() = false;
    _initIMParams();
}

// Asked from the window at each use and not kept, because the answer can change during the
// window's life. Null means there is no provider at the moment, and the callers have to cope with
// that.
KyMeetingDataProvider *MeetingControl::_provider() const
{
    return _window.provider ? _window.provider() : nullptr;
}

IMeetingController *MeetingControl::_controller() const
{
    return _window.controller ? _window.controller() : nullptr;
}

// Null while there is no share tool bar. The speaking and microphone changes are written to the
// main tool bar first and mirrored here when the bar exists.
MeetingShareBar *MeetingControl::_shareToolbar() const
{
    return _window.shareToolbar ? _window.shareToolbar() : nullptr;
}

NetWorkDataShow *MeetingControl::netDataShow() const
{
    return _netDataShow;
}

MeetingTipsView *MeetingControl::netTipsView() const
{
    return _netTipsView;
}

KyModifyNameDialog *MeetingControl::modifyNameDialog() const
{
    return _modifyNameDialog;
}

GroupHandler *MeetingControl::groupHandler() const
{
    return _groupHandler;
}

// The handler is taken as it is: _ensureGroupHandler returns early once one is set, so it neither
// passes the call ids to this one nor connects its signals. closePopups will delete it.
void MeetingControl::setGroupHandler(GroupHandler *handler)
{
    _groupHandler = handler;
}

// The previous dialog is not closed by this. The one handed in is from now on closed and deleted
// by closeModifyNameDialog.
void MeetingControl::setModifyNameDialog(KyModifyNameDialog *dialog)
{
    _modifyNameDialog = dialog;
}

ApplyRequesetDetailDialog *MeetingControl::applyRequestDetailDialog() const
{
    return _applyRequestDetailDialog;
}

MeetingMuteRequestDialog *MeetingControl::muteRequestDialog() const
{
    return _muteRequestDialog;
}

// The meeting's colour toast over the notice bar: dark text on white.
void MeetingControl::_meetingToast(const QString &text, bool singleLine, bool toolWindow)
{
    // The notice bar is passed as the toast's anchor, so the toasts of this class appear in
    // relation to it and not to the window.
    KyToast::instance()->showColorToast(text, _window.notifyWidget, 0, QStringLiteral("#4A4A4A"),
                                        QStringLiteral("white"), singleLine, QString(), toolWindow);
}

void MeetingControl::_plainToast(const QString &text)
{
    KyToast::instance()->showToast(text, _window.notifyWidget);
}

// The local record's microphone flag through the controller, which tells the SDK by `source`.
void MeetingControl::_applyLocalAudioMuted(bool muted, int source)
{
    KyMeetingDataProvider *provided = _provider();
    IMeetingController *controller = _controller();
    if (!provided || !controller)
        return;
    // The flag is changed in a local copy of the record, and the change takes effect through
    // videoOperation. Editing the copy alone would do nothing.
    KyLocalVideoInfo local = provided->localVideoInfo();
    local.stream.audioMute = muted;
    controller->videoOperation(local, source);
}

// Opens or closes the camera through the controller with the camera as the source. Without a
// provider or a controller nothing happens, and the caller isn't told.
void MeetingControl::_openLocalCamera(bool open)
{
    KyMeetingDataProvider *provided = _provider();
    IMeetingController *controller = _controller();
    if (!provided || !controller)
        return;
    KyLocalVideoInfo local = provided->localVideoInfo();
    local.vm = !open;
    local.audioOnly = false;
    controller->videoOperation(local, KyMeetingDataProvider::SourceCamera);
}

// The button changes at once, even if there is no provider or controller to carry the change on.
// The share tool bar isn't touched here; callers that need it in step set it themselves.
void MeetingControl::setMicMute(bool mute)
{
    _window.toolBar->setMicState(mute ? kMicMuted : kMicOpen);
    _applyLocalAudioMuted(mute, KyMeetingDataProvider::SourceMicrophone);
}

// ---------------------------------------------------------------------------------------------------------------------
// Conference management (data code 6) and the speaking state (data codes 13 and 14)

void MeetingControl::_ensureGroupHandler(const KyMeetingDataProvider &provided)
{
    // The handler is made on the first group update and then kept, so its signals are connected
    // once. Connecting again at each update would run the reactions below several times.
    if (_groupHandler)
        return;
    _groupHandler = new GroupHandler(this);
    const KyMeetingDataProvider::CallInfo call = provided.callInfo();
    _groupHandler->setCallIds(call.connectedCallId, call.number);
    // Leading a group gives the participant the host's leave choice, host look and title; losing
    // it takes all three back. The controller is looked up when the signal arrives, not when the
    // connection is made.
    const auto setLeader = [this](bool leader) {
        _window.toolBar->setHostLeaveMode(leader);
        _window.toolBar->setMeetingHost(leader);
        if (IMeetingController *controller = _controller())
            controller->setCompereTitle(leader ? tr("主持会议") : tr("参会者"));
    };
    connect(_groupHandler, &GroupHandler::groupLeaderChanged, this, setLeader);
    connect(_groupHandler, &GroupHandler::groupTypeChanged, this, [this, setLeader](int type) {
        // Back in the main meeting: nobody leads a group any more.
        if (type == 0)
            setLeader(false);
        // Sent after the leader's controls are taken away, so a receiver that runs at once sees
        // the tool bar in its final state.
        emit groupChanged();
    });
    connect(_groupHandler, &GroupHandler::sigGroupLeaveMeeting, this, [this] { emit leaveRequested(false); });
}

// Brings the window in line with a conference-management update. The numbered steps work from the
// call information read at the start, and the signals in between let the window adjust its own
// parts. With no provider the update is dropped.
void MeetingControl::handleConfMgmtChanged()
{
    KyMeetingDataProvider *provided = _provider();
    if (!provided)
        return;
    const KyMeetingDataProvider::CallInfo call = provided->callInfo();
    const KyMeetingDataProvider::SpeakingInfo &speaking = call.speaking;
    const PyxaSDK::KyConfMgmtInfo &management = speaking.confMgmtInfo;
    // Copied, not referenced: the signals sent below may run code that changes the provider's
    // state, while step 5 still goes by the state at entry.
    const KyMeetingDataProvider::ContentState content = *provided->contentStateRef();
    const bool disableWhiteboard = provided->isWhiteboardDisabled();
    const bool disableContent = provided->isContentDisabled();
    const bool disableAnnotation = provided->isAnnotationDisabled();
    const QString chairman = text(call.participants.confInfo.chairman);

    // 1. Breakout groups: a participant moved into a group leaves what belongs to the main meeting behind.
    if (management.groups.size() >= 1) {
        // The handler must exist before the group is passed on. Just the first group of the list
        // is used.
        _ensureGroupHandler(*provided);
        _groupHandler->onGroupInfo(management.groups[0]);
        // Ends a running howling case first, which brings back the saved speaker volume and the
        // microphone; then its prompt is closed, since there is nothing left to answer.
        restartHowlingState();
        _window.dialogs->closeDialog(DialogFactory::DialogType_EchoDetected);
        emit enteredGroup();
    } else {
        // Sent outside a group only, so the content permission of the main meeting is not applied
        // to a participant who sits in a group.
        emit contentPermissionChanged(disableContent);
    }

    // 2. The local participant became chairman: the locked layout is the chairman's to give up.
    emit chairmanChanged(chairman);

    // 3. and 4. The notice bar.
    if (_window.notifyWidget) {
        // The main-venue notice is up exactly while a chairman is named. An update with no
        // chairman takes it down again.
        _window.notifyWidget->setNotifyState(kNoticeMainVenue, !chairman.isEmpty());
        if (provided->meetingMode() == kMeetingModeShareJoin) {
            _window.notifyWidget->setContentShareState(false);
            _window.notifyWidget->setContentShareButtonState(disableContent, disableWhiteboard);
        }
    }

    // 5. Annotation and 6. the whiteboard.
    emit sharePermissionsChanged(disableAnnotation, disableWhiteboard, content.state == kContentSharing);

    // 7. The microphone, by the speaking state the host's command left.
    logMessage(kUiTag, 2, "%s speakingState:%d muteCommand:%d muted:%d", "MeetingWindow::_handleConfMgmtChanged",
               int(speaking.speakingState), int(speaking.muteCommand), int(speaking.muted));
    // The speaking state picks the look of the microphone and the raised hand. A toast needs
    // muteCommand as well: updates also come for other reasons, such as groups, and would
    // otherwise repeat the message each time.
    switch (speaking.speakingState) {
    case KyMK::CMF_UnMute:
        _window.toolBar->setMicState(kMicOpen);
        if (speaking.muteCommand)
            _meetingToast(tr("主持人已允许您发言"), false, true);
        if (_shareToolbar())
            _shareToolbar()->setHandUpState(kHandSpeaking);
        break;
    case KyMK::CMF_Mute:
        // The host's ban also lowers the hand on the share tool bar, so an earlier request does
        // not look as if it were still pending.
        _window.toolBar->setMicState(kMicForcedMute);
        if (speaking.muteCommand)
            _meetingToast(tr("主持人已强制静音，如需发言，请点击\"举手发言\"按钮请求主持人同意"), true, false);
        if (_shareToolbar())
            _shareToolbar()->setHandUpState(kHandDown);
        break;
    // No ban and no request: the participant's own flag decides. For example, muted with a command
    // gives the muted button, a toast if someone can see it, and the share tool bar's microphone
    // off.
    case KyMK::CMF_None:
        _window.toolBar->setMicState(speaking.muted ? kMicMuted : kMicOpen);
        if (speaking.muteCommand) {
            // Nobody sees a toast in the waiting room or behind a minimised window; the buttons still follow.
            if (!call.participants.inWaitingRoom && !_window.minimised()) {
                const bool host = _sdkAdaptor->isMeetingHost();
                QString notice;
                if (host)
                    notice = speaking.muted ? tr("您已被主持人静音") : tr("您已被主持人取消静音");
                else
                    notice = speaking.muted ? tr("麦克风已静音") : tr("麦克风已开启");
                _meetingToast(notice, true, true);
            }
            // With a command the share tool bar follows in both directions. Without one it is only
            // switched to muted, and only when the SDK itself reports the microphone as muted.
            if (_shareToolbar())
                _shareToolbar()->setMicState(!speaking.muted);
        } else if (_shareToolbar() && _sdkAdaptor->isMicMuted()) {
            _shareToolbar()->setMicState(false);
        }
        break;
    // A request is waiting for the host, so the buttons are left as handleAudioOperation set them.
    case KyMK::CMF_RequestUnMute:
        break;
    }

    // 8. Listening.
    _applyListenMute(text(management.muteSpk));

    // 9. and 10. The more menu: the name the host gave, and whether the far-end camera may be controlled.
    if (_window.settings) {
        // An update without a host-given name leaves the displayed name alone instead of blanking
        // it.
        if (!speaking.hostGivenName.isEmpty())
            _window.settings->setDisplayName(speaking.hostGivenName);
        _window.settings->setSpeakingState(management);
    }

    // 11.
    QuickApplication::publishEvent(QByteArrayLiteral("sigConfMgmtChanged"), Qt::AutoConnection, management);
}

// Applies the host's listening switch. "on" records the ban, shows its notice and switches the
// captions off; "off" undoes this. Another value changes nothing, so an update that doesn't carry
// the switch leaves a ban in force.
void MeetingControl::_applyListenMute(const QString &muteSpk)
{
    if (muteSpk == QLatin1String("on")) {
        // Remembered so that a later "off" can tell a lifted ban from a repeated permission: on,
        // off, off gives one toast, at the first "off".
        listenForbidden() = true;
        if (_window.notifyWidget)
            _window.notifyWidget->showNotify(kNoticeListenForbidden);
        if (_window.captions())
            _window.captions()->setCaptionEnabled(false, false);
    } else if (muteSpk == QLatin1String("off")) {
        if (_window.notifyWidget)
            _window.notifyWidget->hideNotify(kNoticeListenForbidden);
        // The captions come back as the caption button stands, not simply on: a user who had
        // closed them does not get them back through the host's permission.
        if (_window.captions())
            _window.captions()->setCaptionEnabled(_window.toolBar->isCaptionOpened(), false);
        // Only a ban that was in force is lifted with a notice.
        if (listenForbidden()) {
            _plainToast(tr("您已被主持人允许收听"));
            listenForbidden() = false;
        }
    }
}

// Updates the buttons after an audio operation, by the speaking state that held before it. From
// CMF_Mute the operation is a request to speak, from CMF_RequestUnMute its withdrawal. The share
// tool bar follows only when sync is true.
void MeetingControl::handleAudioOperation(bool sync)
{
    KyMeetingDataProvider *provided = _provider();
    if (!provided)
        return;
    switch (provided->speakingState().previousSpeakingState) {
    case KyMK::CMF_None: {
        // Read from the SDK and not derived by flipping the button, so the button shows what
        // really holds even if the operation had no effect.
        const bool muted = _sdkAdaptor->isMicMuted();
        _window.toolBar->setMicState(muted ? kMicMuted : kMicOpen);
        if (sync && _shareToolbar())
            _shareToolbar()->setMicState(!muted);
        break;
    }
    case KyMK::CMF_Mute:
        // The hand goes up and a toast tells the user to wait: the microphone itself stays closed
        // until the host agrees, which arrives as CMF_UnMute in handleConfMgmtChanged.
        _window.toolBar->setMicState(kMicHandRaised);
        if (sync && _shareToolbar())
            _shareToolbar()->setHandUpState(kHandRaised);
        _meetingToast(tr("发言请求已发送，请等待主持人同意"), true, true);
        break;
    case KyMK::CMF_RequestUnMute:
        // The request is taken back, so the button returns to the forced mute it had before the
        // hand was raised. No toast is shown.
        _window.toolBar->setMicState(kMicForcedMute);
        if (sync && _shareToolbar())
            _shareToolbar()->setHandUpState(kHandDown);
        break;
    case KyMK::CMF_UnMute:
        _window.toolBar->setMicState(kMicForcedMute);
        if (sync && _shareToolbar())
            _shareToolbar()->setHandUpState(kHandSpeaking);
        break;
    }
}

// ---------------------------------------------------------------------------------------------------------------------
// Host and co-host results, the host's mute and camera requests

void MeetingControl::onHostOrCochairResult(bool isHost, bool state)
{
    emit hostRoleChanged(state);
    _window.toolBar->setMeetingHost(state);
    IMeetingController *controller = _controller();
    KyMeetingDataProvider *provided = _provider();
    const auto setTitle = [controller](const QString &title) {
        if (controller)
            controller->setCompereTitle(title);
    };
    // Counts as zero without a provider. A new host or co-host gets the count at once, without
    // waiting for the next change in the waiting room.
    const int waiting = provided ? provided->callParticipantInfo().confInfo.holdcount : 0;
    if (isHost) {
        setTitle(state ? tr("主持会议") : tr("参会者"));
        if (state)
            _window.toolBar->setWaitingRoomCount(waiting);
        emit hostControlsChanged();
        // Written again after the signal, so the host's title stands even if a receiver running in
        // between set another one.
        if (state)
            setTitle(tr("主持会议"));
    } else {
        // A lost co-host role clears the count, since the number of people waiting is of use only
        // to those who can admit them.
        _window.toolBar->setWaitingRoomCount(state ? waiting : 0);
        if (state) {
            _window.toolBar->setParticipantsEnabled(true);
            setTitle(tr("主持会议"));
        } else {
            emit hostControlsChanged();
            setTitle(tr("参会者"));
        }
    }
    if (_shareToolbar())
        _shareToolbar()->setMeetingHost(state);
    // The chat asks the provider for the host rights instead of taking state, because losing one
    // role does not by itself say that no other host right is left.
    IMManager::getInstance()->setHost(provided && provided->hasHostRights(true));
}

// A successful result opens a muted microphone and updates both bars. A failed result, or a
// microphone that is already open, changes nothing.
void MeetingControl::onMeetingControlMuteResult(PyxaSdkAdaptor::KyBaseResult result)
{
    if (result.code != 0 || !_sdkAdaptor->isMicMuted())
        return;
    _sdkAdaptor->setMicMute(false, true);
    _window.toolBar->setMicState(kMicOpen);
    if (_shareToolbar())
        _shareToolbar()->setMicState(true);
}

void MeetingControl::onMeetingControlMuteChange(QString operation)
{
    // Text that isn't a JSON object gives an empty map, and the dialog still opens with it.
    // Request and position are set before exec, which shows the dialog.
    const QVariantMap request = QJsonDocument::fromJson(operation.toUtf8()).object().toVariantMap();
    _muteRequestDialog->startRequest(request);
    _muteRequestDialog->moveToCenter(_window.widget);
    _muteRequestDialog->exec();
}

// The user agreed to the host's unmute request. The dialog closes first, a muted microphone is
// opened, and the agreement goes back to the host in either case, even if the microphone was open
// already.
void MeetingControl::onSgUnmuteAction(QVariantMap info)
{
    _muteRequestDialog->close();
    if (_sdkAdaptor->isMicMuted()) {
        _sdkAdaptor->setMicMute(false, true);
        _window.toolBar->setMicState(kMicOpen);
        _plainToast(_sdkAdaptor->isMeetingHost() ? tr("您已被主持人取消静音") : tr("麦克风已开启"));
        if (_shareToolbar())
            _shareToolbar()->setMicState(true);
        // The SDK is asked again after the change, so both the local record and the statistics
        // entry carry the state that was reached, not the one asked for.
        _applyLocalAudioMuted(_sdkAdaptor->isMicMuted(), KyMeetingDataProvider::SourceMicrophone);
        KyStatisticsManager::getInstance()->report(kStatisticsMeetingOperation, _sdkAdaptor->isMicMuted()
                                                                                    ? QStringLiteral("audioMute")
                                                                                    : QStringLiteral("audioUnmute"));
    }
    // A key that is missing from the map gives an empty string in the request rather than an
    // error.
    const auto value = [&info](const char *key) { return info.value(QLatin1String(key)).toString(); };
    _sdkAdaptor->meetingControlMuteRequest(value("meetingId"), value("confUri"), value("uri"), value("encryption"));
}

// Handles the host's camera command in a fixed order: a server message, then closing, then
// opening, and last a question to the user. The first that applies ends the handling.
void MeetingControl::meetingControlVideoMuteAction(PyxaSdkAdaptor::KyMeetingControlMuteChangeParam param)
{
    if (!KyCapability::instance()->isSupported(kCapabilityVideoMute)) {
        logMessage(kUiTag, 2, "%s dose not have meeting control video mute ability!",
                   "MeetingWindow::meetingControlVideoMuteAction");
        return;
    }
    const QString language = BaseLabel::language();
    QString message;
    if (language == QLatin1String("zh_CN"))
        message = text(param.messageZh);
    else if (language == QLatin1String("en_US"))
        message = text(param.messageEn);
    else
        message = text(param.messageOther);
    if (!text(param.messageZh).isEmpty() || !text(param.messageEn).isEmpty() || !text(param.messageOther).isEmpty()) {
        // A server message takes the place of the camera actions: the camera stays as it is and no
        // reply is sent.
        _meetingToast(message, true, false);
    } else if (param.cameraClosedByHost) {
        _meetingToast(_sdkAdaptor->isMeetingHost() ? tr("主持人已强制关闭您的摄像头") : tr("摄像头已关闭"), true, true);
        _openLocalCamera(false);
    } else if (param.cameraOpenedByHost) {
        // The host's opening is answered as accepted even when the camera is already on; the
        // camera operation itself is then left out.
        _sdkAdaptor->replyMeetingControlMuteAction(true, "");
        if (_sdkAdaptor->isCameraClosed())
            _openLocalCamera(true);
    } else {
        // Neither closed nor opened by the host, so the user has to decide. No reply goes out
        // before the answer, which onCameraRequestAnswer handles.
        _window.dialogs->showDialog(DialogFactory::DialogType_CameraRequest, _window.widget,
                                    QVariantMap{{QStringLiteral("isEnUS"), language == QLatin1String("en_US")}});
    }
}

void MeetingControl::onCameraRequestAnswer(int sign)
{
    if (sign == kDialogAgree) {
        _sdkAdaptor->replyMeetingControlMuteAction(true, "");
        _openLocalCamera(true);
    } else {
        // An answer other than the agreement counts as a refusal. The reply carries a reason, and
        // the camera isn't touched.
        _sdkAdaptor->replyMeetingControlMuteAction(false, "reject.unmute.video");
    }
}

void MeetingControl::onSyncMuteStatus(int callIndex, std::vector<PyxaSdkAdaptor::KySyncMuteStatus> infos)
{
    Q_UNUSED(callIndex)
    for (const PyxaSdkAdaptor::KySyncMuteStatus &entry : infos) {
        // Only entries with target 0 concern the button and the local record; the others are
        // passed over. If several such entries come in one report, the last one stands.
        if (entry.target != 0)
            continue;
        const bool muted = entry.muted != 0;
        logMessage(kUiTag, 2, muted ? "%s mute" : "%s unMute", "MeetingWindow::onSyncMuteStatus");
        _window.toolBar->setMicState(muted ? kMicMuted : kMicOpen);
        // Passed on with SourceStateOnly rather than the microphone source, because the report
        // already describes the SDK's state and should not be treated as a new user action.
        _applyLocalAudioMuted(muted, KyMeetingDataProvider::SourceStateOnly);
    }
}

// The more menu's speaking request: the state it shows follows the SDK's reports, nothing to send from here.
void MeetingControl::sendApplySpeakingRequest(bool isSpeak)
{
    Q_UNUSED(isSpeak)
}

// ---------------------------------------------------------------------------------------------------------------------
// Speaking requests that reach a host

void MeetingControl::onInformationResult(int callIndex, PyxaSdkAdaptor::KyApplySpeakInfo info)
{
    Q_UNUSED(callIndex)
    const QString operation = text(info.operation);
    // The more menu follows a report about the local participant even when speaking requests are
    // switched off here; the host's notice below needs them enabled.
    if (_window.settings && text(info.target) == _sdkAdaptor->getCallUri())
        _window.settings->setSpeakingState(info);
    if (!_sdkAdaptor->isApplySpeakEnabled() || !_applyRequestDetailDialog || !_window.notifyWidget)
        return;

    ApplyRequestInfo request;
    request.name = text(info.requester);
    request.type = operation;
    request.id = text(info.target);
    request.time = text(info.time);
    // The dialog keeps the list of requests, and the notice is built from what it holds
    // afterwards. A withdrawn request therefore lowers the count, and at zero the notice goes
    // away.
    _applyRequestDetailDialog->updateRequest(request);
    const QString latest = _applyRequestDetailDialog->latestRequesterName();
    const int count = _applyRequestDetailDialog->requestCount();
    if (count == 0) {
        _window.notifyWidget->hideNotify(kNoticeSpeakingRequest);
        return;
    }
    // The notice is put up for a single request; with more, just its text is updated below.
    // Falling back from two to one calls this again.
    if (count == 1)
        _window.notifyWidget->showNotify(kNoticeSpeakingRequest);
    QFont font(QApplication::font().family());
    font.setPointSize(kSpeakerNamePointSize);
    // The name alone is shortened, before the count and wording are added, so a long name can't
    // push them out. With three requests and the latest by Li, the wording without a space reads
    // Li等3人申请发言.
    const QString elided = QFontMetrics(font).elidedText(latest, Qt::ElideRight, kSpeakerNameWidth);
    QString notice = KyPlainText::isolated(elided);
    if (count > 1) {
        if (BaseLabel::language() == QLatin1String("en-US"))
            notice += QLatin1Char(' ') + QString::number(count) + tr("人");
        else
            notice += tr("等") + QString::number(count) + tr("人");
    }
    notice += tr("申请发言");
    _window.notifyWidget->updateNotify(kNoticeSpeakingRequest, notice, tr("详情"), QString());
}

// ---------------------------------------------------------------------------------------------------------------------
// Renaming the local participant

void MeetingControl::onAcceptingCall()
{
    closeRequestDetails();
    restartHowlingState();
}

// Gives the new call its microphone state, and closes a rename dialog that was opened for the
// previous meeting.
void MeetingControl::onCallAccepted(bool micMuted)
{
    setMicMute(micMuted);
    closeModifyNameDialog();
}

// The requests belong to one call. Kept, they would be added to the count in the new call's
// notice.
void MeetingControl::onConnectedCallChanged()
{
    if (_applyRequestDetailDialog)
        _applyRequestDetailDialog->clearRequests();
}

void MeetingControl::closeRequestDetails()
{
    if (_applyRequestDetailDialog)
        _applyRequestDetailDialog->close();
}

// Someone in the waiting room can neither rename themselves nor deal with speaking requests, so
// both dialogs are closed. The collected requests are not cleared here.
void MeetingControl::onHeldInWaitingRoom()
{
    closeModifyNameDialog();
    closeRequestDetails();
}

void MeetingControl::closeMuteRequest()
{
    if (_muteRequestDialog)
        _muteRequestDialog->close();
}

void MeetingControl::closeModifyNameDialog()
{
    if (_modifyNameDialog) {
        _modifyNameDialog->close();
        // Deleted later and not at once, because this can be reached while the dialog is still
        // running its exec or handling its own signal.
        _modifyNameDialog->deleteLater();
    }
    // Cleared right away, so _showModifyNameDialog can make a new dialog before the old one is
    // really deleted.
    _modifyNameDialog = nullptr;
}

void MeetingControl::onMeetingControlNameChangable(QString meetingId, bool isChangable)
{
    KyMeetingDataProvider *provided = _provider();
    // An answer about another meeting, for example a late one from the call before, must not
    // change the permission of this one.
    if (!provided || meetingId != provided->callInfo().connectedCallId)
        return;
    logMessage(kUiTag, 2, "%s changeable:%d", "MeetingWindow::onMeetingControlNameChangable", int(isChangable));
    _renameAllowed = isChangable;
    if (_window.settings)
        _window.settings->updateSettingButtonEnable(kMenuRename, isChangable);
    // A dialog opened under the old permission is closed whichever way the permission changed; the
    // user can open it again from the menu.
    closeModifyNameDialog();
}

void MeetingControl::_showModifyNameDialog()
{
    if (_window.settings)
        _window.settings->hide();
    // At most one rename dialog exists: an earlier one goes before the new one is made.
    closeModifyNameDialog();
    KyMeetingDataProvider *provided = _provider();
    _modifyNameDialog = new KyModifyNameDialog(nullptr);
    // It belongs to the meeting window and opens centred on it, wherever the window was moved.
    KyWindowHelpers::setOwner(_modifyNameDialog, _window.widget);
    if (_window.widget)
        KyWindowHelpers::centreOnOwner(_modifyNameDialog, _window.widget->window());
    if (provided)
        _modifyNameDialog->setName(text(provided->localVideoInfo().stream.displayName));
    // Connected before exec, since the user's answer comes while exec is running.
    connect(_modifyNameDialog, &KyModifyNameDialog::sigSureBtnClicked, this, &MeetingControl::changeLocalUserName);
    _modifyNameDialog->exec();
}

// Sends the new name to the server and changes nothing locally yet;
// onModifyUserNameInMeetingResult does that on success. Without permission the user gets a toast
// and nothing is sent.
void MeetingControl::changeLocalUserName(QString name)
{
    if (!_renameAllowed) {
        _plainToast(tr("本地不支持修改名称"));
        return;
    }
    KyMeetingDataProvider *provided = _provider();
    if (!provided)
        return;
    const KyMeetingDataProvider::CallInfo call = provided->callInfo();
    // The result may come after the dialog is gone (a permission change closes it): the window keeps the name.
    _pendingName = name;
    _sdkAdaptor->setUserNameInMeeting(call.connectedCallId, call.number, _sdkAdaptor->getCallUri(), name,
                                      call.confText);
}

void MeetingControl::onModifyUserNameInMeetingResult(PyxaSdkAdaptor::KyBaseResult result)
{
    // Taken and cleared before anything else, so a second result for the same request finds no
    // name and changes nothing.
    const QString name = _pendingName;
    _pendingName.clear();
    // Closed on failure too; the code checks come afterwards, and a failed rename leaves the old
    // name in place.
    closeModifyNameDialog();
    KyMeetingDataProvider *provided = _provider();
    IMeetingController *controller = _controller();
    if (result.code != 0 || name.isEmpty() || !provided || !controller)
        return;
    KyLocalVideoInfo local = provided->localVideoInfo();
    // The record holds its text as UTF-8, so names outside ASCII have to go through this
    // conversion.
    local.stream.displayName = PyxaSDK::KyString(name.toUtf8().toStdString());
    controller->videoOperation(local, KyMeetingDataProvider::SourceRename);
    _plainToast(tr("改名成功"));
}

// ---------------------------------------------------------------------------------------------------------------------
// Small meeting-control results

void MeetingControl::onGetMeetingControlConfigResult(int code)
{
    // The window refreshes the host's controls whether or not the configuration could be fetched.
    Q_UNUSED(code)
    emit hostControlsChanged();
}

void MeetingControl::onGetSensitiveWords(QStringList words)
{
    _sensitiveWords = words;
}

void MeetingControl::onMeetingControlEnableSort(QString meetingId)
{
    KyMeetingDataProvider *provided = _provider();
    // Set anew by each answer: one that names another meeting switches sorting off, it is not
    // merely ignored.
    _sortEnabled = provided && meetingId == provided->callInfo().connectedCallId;
}

void MeetingControl::onInOutReminder(std::vector<PyxaSdkAdaptor::KyInOutInfo> infos)
{
    if (!_window.notifyWidget)
        return;
    for (const PyxaSdkAdaptor::KyInOutInfo &entry : infos)
        _window.notifyWidget->addInoutReminder(text(entry.displayName), text(entry.action));
}

void MeetingControl::onUserInfoByNumber(PyxaSdkAdaptor::KyCallUserInfo info)
{
    if (info.code != 0) {
        logMessage(kUiTag, 2, "Call: %s code:%d avatar:%s ", "MeetingWindow::onUserInfoByNumber", info.code,
                   info.avatar.c_str());
        // After a failed lookup the callee is reported only when flag is set, and then with the
        // default picture for the number's type, not with the avatar from the answer.
        if (info.flag)
            emit calleeKnown(text(info.displayName), defaultAvatarPath(text(info.numberType)), text(info.number));
        return;
    }
    logMessage(kUiTag, 2, "Call: %s displayName:%s, avatar:%s, callNumber:%s, numberType:%s",
               "MeetingWindow::onUserInfoByNumber", info.displayName.c_str(), info.avatar.c_str(), info.number.c_str(),
               info.numberType.c_str());
    const QString avatar = text(info.avatar);
    emit calleeKnown(text(info.displayName), avatar.isEmpty() ? defaultAvatarPath(text(info.numberType)) : avatar,
                     text(info.number));
    // A conference has no single callee to ring, so no local preview is prepared for it.
    if (text(info.numberType) == QLatin1String("CONFERENCE"))
        return;
    // A point-to-point call: the local camera shows behind the outgoing page while the callee is rung.
    KyMeetingDataProvider *provided = _provider();
    const bool videoMuted = provided && provided->localVideoInfo().vm;
    if (videoMuted)
        _sdkAdaptor->stopCamera();
    else
        _sdkAdaptor->startCamera();
    // The button is set from the same value that started or stopped the camera, so the two agree.
    // The preview signal follows 200 ms later and is sent even when the camera is off.
    _window.toolBar->setCameraClosed(videoMuted);
    QTimer::singleShot(kLocalPreviewDelayMs, this, &MeetingControl::localPreviewDue);
}

// ---------------------------------------------------------------------------------------------------------------------
// Chat permission and bubbles

void MeetingControl::_initIMParams()
{
    KyMeetingDataProvider *provided = _provider();
    if (!provided)
        return;
    const KyMeetingDataProvider::CallInfo call = provided->callInfo();
    // The chat gets its switches as the words true and false, not as booleans.
    const auto flag = [](bool on) { return on ? QStringLiteral("true") : QStringLiteral("false"); };
    QVariantMap params;
    params.insert(QStringLiteral("url"), _sdkAdaptor->getIMH5Url());
    // This tells whether the meeting room is the user's own. Host rights gained or lost during the
    // call reach the chat through setHost in onHostOrCochairResult.
    params.insert(QStringLiteral("isHost"), flag(_sdkAdaptor->isMyMeetingRoom(call.number)));
    params.insert(QStringLiteral("isHold"), flag(call.participants.inWaitingRoom));
    params.insert(QStringLiteral("id"), QStringLiteral("windows:%1").arg(_sdkAdaptor->userId()));
    params.insert(QStringLiteral("meetingNumber"), call.number);
    params.insert(QStringLiteral("meetingId"), call.connectedCallId);
    params.insert(QStringLiteral("mpvc"), call.confText);
    params.insert(QStringLiteral("version"), AppUtils::buildNumber());

    IMManager *chat = IMManager::getInstance();
    chat->setShareJoinMode(provided->meetingMode() == kMeetingModeShareJoin);
    chat->setMeetingWindow(_window.widget, _window.bottomBarHolder);
    chat->setMeetingInfo(params);
    // Loaded last: mode, window and parameters have to be in place before the chat starts.
    chat->loadIM();
}

void MeetingControl::_enableIM(const QVariantMap &map)
{
    // Zero means the chat is closed. Other values count as allowed here, including the restricted
    // 2, which on_sigIMPermissionResult may then narrow.
    const bool allowed = IMManager::getInstance()->imPermission() != 0;
    if (!allowed) {
        // The toast is shown only if the sender asked for it, so a permission that is simply read
        // again does not disturb the user.
        if (map.value(QStringLiteral("flag")).toString() == QLatin1String("show"))
            _plainToast(tr("主持人已经关闭聊天权限"));
        if (_window.settings)
            _window.settings->setChatBadgeVisible(false);
    }
    if (!_window.settings)
        return;
    logMessage(kUiTag, 2, "%s enableChatSettingMenu: %d", "MeetingWindow::_enableIM", allowed);
    _window.settings->updateSettingButtonEnable(kMenuChat, allowed);
    if (_shareToolbar())
        _shareToolbar()->setChatEnabled(allowed);
}

void MeetingControl::on_sigIMPermissionDidChanged(QVariantMap userInfo)
{
    _enableIM(userInfo);
}

// Only a restricted chat (permission 2) follows this answer; an open or closed chat keeps its entry as it is.
void MeetingControl::on_sigIMPermissionResult(bool result)
{
    if (IMManager::getInstance()->imPermission() != 2)
        return;
    logMessage(kUiTag, 2, "%s enableChatSettingMenu: %d", "MeetingWindow::on_sigIMPermissionResult", result);
    if (_window.settings)
        _window.settings->updateSettingButtonEnable(kMenuChat, result);
}

// Places the chat bubble over the more button, at the upper edge of the bottom bar, or at its
// lower edge while the bar is hidden.
void MeetingControl::on_sigHandleShowIMBubbleView(bool show)
{
    Q_UNUSED(show)
    QWidget *window = _window.widget;
    QWidget *anchor = _window.overlay ? _window.overlay : window;
    KyToolBar *bar = _window.toolBar->toolBar();
    const int x = bar ? static_cast<int>(bar->buttonPopupX(KyToolBarButton::KyToolBarButtonType_More)) : 0;
    const bool toolBarShown = _window.bottomBarHolder->isVisible();
    // The bar's edge in the anchor's coordinates: the overlay covers the video area only, so the bar's place in its
    // own parent would put the bubble that much too low, behind the bar.
    const QPoint barTop = _window.bottomBarHolder->mapTo(window, QPoint(0, 0));
    const QPoint edge(barTop.x(), toolBarShown ? barTop.y() : barTop.y() + _window.bottomBarHolder->height());
    // Moves the edge from window into video coordinates when the overlay is the anchor. With the
    // bar's top at 640 and the video starting at 40, the bubble's edge is 600; for a hidden bar 60
    // high it is 660.
    int y = anchor == window ? edge.y() : _window.videoHolder->mapFrom(window, edge).y();
    // Keeps the edge inside the anchor: where the bar lies below the video area, the bubble would
    // otherwise start outside the overlay.
    y = qMin(y, anchor->height());
    IMManager::getInstance()->showBubble(anchor, QPoint(x, y), toolBarShown);
}

void MeetingControl::on_sigIMUnreadCountDidChanged(int count)
{
    Q_UNUSED(count)
    const int unread = IMManager::getInstance()->unreadCount();
    // The manager's own total is used, not the number in the signal. In share-join mode the menu's
    // badge stays hidden, while the share tool bar still gets the count.
    if (_window.settings)
        _window.settings->setChatBadgeVisible(unread != 0 && !_window.shareJoinMode());
    if (_shareToolbar())
        _shareToolbar()->setChatUnreadCount(unread);
}

void MeetingControl::on_sigMeetingInvitedPermission(bool isPermission)
{
    emit invitePermissionChanged(isPermission);
}

void MeetingControl::on_sigClientConfigResult(PyxaSDK::KyClientConfigResult result)
{
    Q_UNUSED(result)
    emit hostControlsChanged();
    _window.toolBar->setParticipantsEnabled(_window.participantsEnabled());
}

// ---------------------------------------------------------------------------------------------------------------------
// Network level

void MeetingControl::onNetworkIndicatorLevel(int level)
{
    logMessage(kUiTag, 2, "%s level = %d", "MeetingWindow::onNetworkIndicatorLevel", level);
    // A level outside 1 to 4 is shown as the best one, so 0 or 7 becomes 4. This keeps the icon
    // path built from the level to the four known numbers.
    const int shown = level >= 1 && level <= kBestNetLevel ? level : kBestNetLevel;
    _netLevel = shown;
    _window.netLevelButton->setIcon(_networkIconPath(false));
    if (_shareToolbar())
        _shareToolbar()->setNetworkLevel(shown);
}

// Levels 1 and 2 read as poor, the others as normal.
QString MeetingControl::networkText() const
{
    return _netLevel == 1 || _netLevel == 2 ? tr("网络质量不佳") : tr("网络连接正常");
}

// Level 3 under the mouse gives :/res/meeting/meeting_net_3_hover.png, and without the mouse the
// same name without _hover.
QString MeetingControl::_networkIconPath(bool hover) const
{
    return QStringLiteral(":/res/meeting/meeting_net_%1").arg(_netLevel) +
           (hover ? QStringLiteral("_hover") : QString()) + QStringLiteral(".png");
}

void MeetingControl::_showNetworkTips()
{
    _window.netLevelButton->setHoverIcon(_networkIconPath(true));
    // The tip is made over the overlay when there is one and over the window otherwise. Entering
    // again while it still exists reuses it.
    if (!_netTipsView)
        _netTipsView = new MeetingTipsView(_window.overlay ? _window.overlay : _window.widget);
    _netTipsView->setText(networkText());
    // The size has to follow the new text, since the two messages can differ in length.
    _netTipsView->adjustSize();
    _netTipsView->show();
    const int x = static_cast<int>(MeetingTipsView::arrowX(_window.netLevelButton) +
                                   _window.titleLayout->contentsMargins().left() / 2.0);
    // A button position above the window's top edge is brought back by adding the window's height:
    // -40 in a window 700 high becomes 660. The tip then goes right below the button.
    int y = _window.netLevelButton->mapTo(_window.widget, QPoint(0, 0)).y();
    if (y < 0)
        y += _window.widget->height();
    _netTipsView->move(x, y + _window.netLevelButton->height());
}

void MeetingControl::_hideNetworkTips()
{
    _window.netLevelButton->setIcon(_networkIconPath(false));
    if (_netTipsView) {
        _netTipsView->close();
        // The tip is thrown away on leaving and built again at the next hover, so it picks up the
        // current level's text and the overlay of that moment.
        _netTipsView->deleteLater();
    }
    _netTipsView = nullptr;
}

// Counts clicks until a pair is complete: the first stores its time, the second opens the
// statistics window if it came soon enough. While that window is open, clicks have no effect
// beyond the count, which closing resets.
void MeetingControl::_onNetLevelClicked()
{
    ++_netClickCount;
    if (_netClickCount == 1)
        _netFirstClickTime = now();
    if (_netDataShowOpened || _netClickCount != 2)
        return;
    _netSecondClickTime = now();
    // 999 ms apart opens the window, 1000 does not. A pair that is too slow is dropped whole, so
    // the next click counts as a first one again.
    if (_netFirstClickTime.msecsTo(_netSecondClickTime) >= kNetDoubleClickMs) {
        _netClickCount = 0;
        return;
    }
    _netDataShow = new NetWorkDataShow(nullptr);
    _netDataShow->setWindowFlags(Qt::FramelessWindowHint);
    _netDataShow->show();
    // A guarded copy for the timer: if the window is closed and deleted within the delay, the
    // pointer is null and the activation is skipped.
    QPointer<NetWorkDataShow> shown = _netDataShow;
    QTimer::singleShot(kNetDataShowActivateMs, this, [shown] {
        if (shown)
            shown->activateWindow();
    });
    _netDataShowOpened = true;
    connect(_netDataShow, &NetWorkDataShow::closeNetWorkDataShow, this, &MeetingControl::onCloseNetWorkDataShow);
    _netClickCount = 0;
}

void MeetingControl::onCloseNetWorkDataShow()
{
    _netDataShowOpened = false;
    _netClickCount = 0;
    // Closing the window can report its close again (and land here once more): it is let go of first.
    const QPointer<NetWorkDataShow> shown = _netDataShow;
    _netDataShow = nullptr;
    if (shown)
        shown->close();
    // Tested again because close may already have deleted the window, in which case the guarded
    // pointer is now null.
    if (shown)
        shown->deleteLater();
}

// ---------------------------------------------------------------------------------------------------------------------
// Howling

void MeetingControl::onHowlingDetected(bool detected)
{
    // With the prompt open the speaker is already at zero; a second pass would save that zero as
    // the volume to return to.
    if (_window.dialogs->isDialogOpen(DialogFactory::DialogType_EchoDetected)) {
        logMessage(kUiTag, 2, "(howlingDetected) the Dialog already exists");
        return;
    }
    const bool autoMute = KyCache::instance()->getBool(KyCacheKeys::settingEchoAutoMute(), true);
    KyMeetingDataProvider *provided = _provider();
    const int endpoints = provided ? provided->callParticipantInfo().confInfo.totalEpCount : 0;
    const bool audible = _sdkAdaptor->getSpeakerVolume() > 0 || !_sdkAdaptor->isMicMuted();
    const bool ringing = _window.ringing();
    // Feedback needs sound on this side and another endpoint: with fewer than two in the call, or
    // with the speaker at zero and the microphone muted, nothing is done. Nor is it while the call
    // rings or when the user switched the setting off.
    if (!autoMute || !detected || endpoints < 2 || !audible || ringing)
        return;

    _howlingActive = true;
    // Saved before the speaker goes to zero. From a volume of 60, an agreement in the prompt
    // writes 60 back.
    _speakerVolume = _sdkAdaptor->getSpeakerVolume();
    _sdkAdaptor->setSpeakerVolume(0);
    if (!_sdkAdaptor->isMicMuted() && _window.widget->isVisible()) {
        setMicMute(true);
        // Marks that the handling closed the microphone. One that the user had muted before is
        // never marked, and so is not opened afterwards.
        _micMutedByHowling = true;
    }
    // One connection for the window's life, however often feedback is detected.
    if (!_audioVolumeConnected) {
        connect(_sdkAdaptor, &PyxaSdkAdaptor::sigAudioVolumeChanged, this, &MeetingControl::_onAudioVolumeChanged);
        _audioVolumeConnected = true;
    }
    if (_window.minimised()) {
        logMessage(kUiTag, 2, "(howlingDetected) _window.minimised() ");
        _window.dialogs->showDialog(DialogFactory::DialogType_EchoDetected, nullptr);
    } else {
        _window.dialogs->showDialog(DialogFactory::DialogType_EchoDetected, _window.widget);
    }
    logMessage(kUiTag, 2, "(howlingDetected) _speakerVolume: %d  micMute: %d", _speakerVolume, _micMutedByHowling);
}

void MeetingControl::onEchoDialogAnswer(int sign)
{
    // Another answer leaves speaker and microphone as they are and the case active. The sound then
    // comes back when the user raises the volume, or through restartHowlingState.
    if (sign != kDialogAgree)
        return;
    _sdkAdaptor->setSpeakerVolume(_speakerVolume);
    _howlingActive = false;
    // If the SDK reports the new volume while it is being set, _onAudioVolumeChanged has already
    // opened the microphone and cleared the mark, and this block is skipped.
    if (_micMutedByHowling) {
        setMicMute(false);
        _micMutedByHowling = false;
    }
    logMessage(kUiTag, 2, "(howlingDetected) recovery _speakerVolume: %d  micMute: %d", _speakerVolume,
               _sdkAdaptor->isMicMuted());
}

// The microphone the handling muted opens again (the speaker is the caller's business).
void MeetingControl::_restoreMicAfterHowling()
{
    if (!_micMutedByHowling)
        return;
    _window.toolBar->setMicState(kMicOpen);
    _applyLocalAudioMuted(false, KyMeetingDataProvider::SourceMicrophone);
    _micMutedByHowling = false;
}

void MeetingControl::_onAudioVolumeChanged(PyxaSdkAdaptor::KyAudioDataType type, bool changedBySelf)
{
    // Ignoring a volume of zero also keeps the handling's own silencing from ending the case it
    // has just begun.
    Q_UNUSED(changedBySelf)
    if (type != PyxaSDK::KyAudioDataType_SPEAKER || _sdkAdaptor->getSpeakerVolume() == 0)
        return;
    // The user raised the volume: the new volume stays, the saved one is not written back.
    _window.dialogs->closeDialog(DialogFactory::DialogType_EchoDetected);
    _howlingActive = false;
    _restoreMicAfterHowling();
}

void MeetingControl::restartHowlingState()
{
    // Does nothing without an active case; otherwise an old saved volume would overwrite the one
    // the user has set since.
    if (!_howlingActive)
        return;
    _howlingActive = false;
    // The next call or group must not start silent, so volume and microphone return without an
    // answer from the user.
    _sdkAdaptor->setSpeakerVolume(_speakerVolume);
    _restoreMicAfterHowling();
    logMessage(kUiTag, 2, "(howlingDetected) restartHowlingState _speakerVolume: %d  micMute: %d", _speakerVolume,
               _sdkAdaptor->isMicMuted());
}
