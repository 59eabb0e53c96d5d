// The meeting window's meeting-wide state: the meeting configuration the embedding application sets, the instant
// meeting room, the local user's host role and what follows from it (tool bar, host console title, invite dialog,
// meeting-info button), the encryption tip under the lock button, the meeting number in the title bar, and both
// sides of the waiting room: the held participant's waiting-room page and the host's waiting count (badges, the
// bubble above the participants button) with the rest of the conference-member handling and the join tone.
#include "meetingwindow.h"

#include "annotationhandler.h"
#include "applyrequesetdetaildialog.h"
#include "apppaths.h"
#include "apputils.h"
#include "dialogfactory.h"
#include "dtmfdialog.h"
#include "faceoptionsdialog.h"
#include "grouphandler.h"
#include "imeetingcontroller.h"
#include "invitelink.h"
#include "kyaicaptionhandler.h"
#include "kycache.h"
#include "kycachekeys.h"
#include "kycapability.h"
#include "kycontainerwidget.h"
#include "kycontentzoommanager.h"
#include "kylayoutcontroller.h"
#include "kymeetingdataprovider.h"
#include "kymodifynamedialog.h"
#include "kyplaintext.h"
#include "kytoolbar.h"
#include "kytoolbarcontroller.h"
#include "kyvideocontainerwidget.h"
#include "logmessage.h"
#include "meetingcaptions.h"
#include "meetingdevices.h"
#include "meetingmuterequestdialog.h"
#include "meetingnotifywidget.h"
#include "meetingrecording.h"
#include "meetingsettings.h"
#include "meetingstatewidget.h"
#include "meetingtipsview.h"
#include "meetingwindowui.h"
#include "quickapplication.h"
#include "recordfinishnotice.h"
#include "sharesource.h"
#include "sharetoolbar.h"
#include "waitingroombubbleview.h"
#include "whiteboard.h"

#include <QCoreApplication>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QTimer>
#include <QToolButton>

namespace {
constexpr char kUiTag[] = "UI";
constexpr const char *kConference = "CONFERENCE";
// Server capability: only the room's owner may invite, and the meeting number follows the host role.
constexpr qint32 kOwnerInviteCapability = 29;
// Meeting modes (KyMK::KyMeetingMode).
constexpr int kShareJoinMeetingMode = 1;
constexpr int kCallCentreMeetingMode = 2;
// Call modes (PyxaSDK::KyCallMode): the waiting room's, and a share-join call's.
constexpr int kWaitingRoomCallMode = 7;
constexpr int kShareJoinCallMode = 6;
// Device types of a point-to-point call whose peer is a person, not a room (deviceTypeFromString).
constexpr int kSoftDevice = 1;
constexpr int kPlinthDevice = 6;
constexpr int kUnlistedDevice = 11;
// Tool bar buttons and share tool bar button bits.
constexpr int kMoreButton = 1;
constexpr int kParticipantsButton = 3;
constexpr int kShareParticipantsButton = 4;
constexpr int kShareCameraButton = 32;
// Data code of the dual-screen title, for the dual-screen group only.
constexpr int kDualTitleCode = 17;
constexpr int kDualScreenFilter = 4;
// Elision widths of the meeting number label.
constexpr int kNumberLabelWidth = 200;
constexpr int kNamedNumberWidth = 150;
constexpr int kWaitingBubbleMs = 20000;
// Layout modes of the video container: no cells, a single locked cell, gallery.
constexpr int kNoLayoutMode = 16;
constexpr int kLockedLayoutMode = 8;
constexpr int kGalleryLayoutMode = 0;
// Endpoint counts that carry a page count (others are transient reports).
constexpr int kMaxEndpoints = 10000;
// The content state of this endpoint sharing.
constexpr int kSharingContentState = 2;
// Display mode with the meeting window hidden behind the dual-screen group.
constexpr int kDualOnlyDisplayMode = 2;
constexpr int kInfoDisplayMode = 1;
// The lock tip's arrow: half the title bar's left margin moves it under the button's middle.
constexpr int kHalf = 2;
} // namespace

WaitingRoomBubbleView *MeetingWindow::waitingRoomBubble() const
{
    return _waitingRoomBubble;
}

MeetingTipsView *MeetingWindow::lockTipsView() const
{
    return _lockTipsView;
}

// Data code 2: a new meeting configuration from the embedding application.
void MeetingWindow::_handleMeetingConfig()
{
    KyMeetingDataProvider *provided = _provider();
    if (!provided)
        return;
    const KyMeetingConfig config = provided->meetingConfig();
    const KyMeetingConfig previous = provided->previousMeetingConfig();
    if (config.whiteboardSavePath != previous.whiteboardSavePath && _whiteboard)
        _whiteboard->setSavePicturePath(config.whiteboardSavePath);
    if (config.liveUrl != previous.liveUrl)
        _recording->enterLiveMode(config.liveUrl);
    if (windowTitle() != config.meetingTitle) {
        logMessage(kUiTag, 2, "%s, windowTitle:%s, meetingTitle:%s", "MeetingWindow::_handleMeetingConfig",
                   windowTitle().toUtf8().constData(), config.meetingTitle.toUtf8().constData());
        setWindowTitle(config.meetingTitle);
    }
}

// Data code 3: the instant meeting room's information arrived.
void MeetingWindow::_handleMeetingRoomInfoForInstant()
{
    KyMeetingDataProvider *provided = _provider();
    if (!provided)
        return;
    if (provided->callInfo().numberType == QLatin1String(kConference)) {
        logMessage(kUiTag, 2, "%s", "MeetingWindow::_handleMeetingRoomInfoForInstant");
        _updateInfoShowState(0, false);
        _refreshMeetingNumber(false, QString());
    }
    QuickApplication::publishEvent(QByteArrayLiteral("sigMeetingRoomInfoForInstant"), Qt::AutoConnection,
                                   provided->meetingRoomInfo());
    _refreshHostControls();
    _refreshMeetingTitle();
}

void MeetingWindow::_changeHostState(bool isHost)
{
    KyMeetingDataProvider *provided = _provider();
    const PyxaSDK::KyConfProperty property = provided ? provided->confProperty() : PyxaSDK::KyConfProperty();
    _isHost = isHost;
    if (isHost) {
        // The answer comes back through on_sigMeetingInvitedPermission.
        _sdkAdaptor->getMeetingInvitedPermission();
    } else {
        _invitePermission = false;
        if (_inviteLink)
            _inviteLink->setInvitePermission(false);
    }
    if (!property.onlyOwnerInvite || !KyCapability::instance()->isSupported(kOwnerInviteCapability))
        return;
    _toolBarController->setInviteRestricted(!isHost);
    logMessage(kUiTag, 2, "%s", "MeetingWindow::_changeHostState");
    _updateInfoShowState(0, false);
    _refreshMeetingNumber(false, QString());
    if (!isHost && _inviteLink) {
        _inviteLink->close();
        _inviteLink->deleteLater();
        _inviteLink = nullptr;
    }
}

void MeetingWindow::_refreshHostControls()
{
    KyMeetingDataProvider *provided = _provider();
    if (!provided)
        return;
    const KyMeetingDataProvider::CallInfo call = provided->callInfo();
    const bool conference = call.numberType == QLatin1String(kConference);
    const int deviceType = deviceTypeFromString(call.numberType);
    _toolBarController->setNonConferenceCall(!conference);
    if (!conference && (deviceType == kSoftDevice || deviceType == kPlinthDevice || deviceType == kUnlistedDevice)) {
        // A call with one person: nobody to manage.
        _toolBarController->setMeetingHost(false);
        _toolBarController->setParticipantsEnabled(false);
        if (IMeetingController *controller = _controller())
            controller->setCompereTitle(tr("参会者"));
        if (_shareToolbar)
            _shareToolbar->setButtonEnabled(kShareParticipantsButton, false);
        return;
    }
    // The adaptor keeps no roster restriction of its own: without host rights the participants list stays open.
    _participantsEnabled = true;
    _toolBarController->setParticipantsEnabled(_participantsEnabled);
    if (_shareToolbar)
        _shareToolbar->setButtonEnabled(kShareParticipantsButton, _participantsEnabled);
    _changeHostState(provided->hasHostRights(true));
    _toolBarController->setMeetingHost(_isHost);
    if (_shareToolbar)
        _shareToolbar->setMeetingHost(_isHost);
    if (IMeetingController *controller = _controller())
        controller->setCompereTitle(_isHost ? tr("主持会议") : tr("参会者"));
}

void MeetingWindow::_updateInfoShowState(int mode, bool force)
{
    KyMeetingDataProvider *provided = _provider();
    if (!provided)
        return;
    const KyMeetingDataProvider::CallInfo call = provided->callInfo();
    const bool conference = call.numberType == QLatin1String(kConference);
    const bool onlyOwnerInvite = provided->confProperty().onlyOwnerInvite;
    const int meetingMode = provided->meetingMode();
    switch (mode) {
    case 0: {
        if (call.participants.contentPresent && provided->displayModeRef()->mode != kInfoDisplayMode)
            return;
        const bool a = meetingMode != kCallCentreMeetingMode;
        const bool b = meetingMode == kCallCentreMeetingMode || call.serviceNumber || !call.displayConfNo;
        const bool c = provided->hasRoomNames();
        const bool d = conference;
        const bool e = _isHost || !onlyOwnerInvite;
        logMessage(kUiTag, 2, "%s A:%d B:%d C:%d D:%d E:%d", "MeetingWindow::_updateInfoShowState", a, b, c, d, e);
        _ui->bt_info_show->setVisible(a && b && c && d && e);
        break;
    }
    case 1:
        if (!conference || _confNoShown || onlyOwnerInvite || force) {
            _ui->bt_info_show->show();
            logMessage(kUiTag, 2, "%s foreceShow true", "MeetingWindow::_updateInfoShowState");
        }
        break;
    case 2:
        if (!conference || _confNoShown || (onlyOwnerInvite && !_isHost)) {
            _ui->bt_info_show->hide();
            logMessage(kUiTag, 2, "%s foreceShow false", "MeetingWindow::_updateInfoShowState");
        }
        break;
    default:
        break;
    }
}

QString MeetingWindow::_getLockTips()
{
    const QString name = QString::fromUtf8(_sdkAdaptor->getStatistics().encryptAlgorithm);
    logMessage(kUiTag, 2, "%s  %s1111", "MeetingWindow::_getLockTips", name.toUtf8().constData());
    if (name.isEmpty())
        return QString();
    return QStringLiteral("%1 %2 %3").arg(tr("已经使用"), name, tr("加密"));
}

void MeetingWindow::_showLockTips()
{
    if (!_lockTipsView) {
        _lockTipsView = new MeetingTipsView(_overlayContainer ? static_cast<QWidget *>(_overlayContainer) : this);
        // Hidden until it has a text: a child of a hidden overlay would otherwise show with it, empty.
        _lockTipsView->hide();
    }
    const QString text = _getLockTips();
    if (text.isEmpty())
        return;
    _lockTipsView->setText(text);
    _lockTipsView->adjustSize();
    QWidget *lock = _ui->bt_lock;
    int y = lock->mapTo(this, QPoint(0, 0)).y();
    if (y < 0)
        y += height();
    y += lock->height();
    _lockTipsView->show();
    const int x = static_cast<int>(MeetingTipsView::arrowX(lock) +
                                   _ui->horizontalLayout_2->contentsMargins().left() / static_cast<qreal>(kHalf));
    _lockTipsView->move(x, y);
}

void MeetingWindow::_hideLockTips()
{
    if (!_lockTipsView)
        return;
    _lockTipsView->close();
    _lockTipsView->deleteLater();
    _lockTipsView = nullptr;
}

void MeetingWindow::_refreshMeetingNumber(bool fromTitle, const QString &number)
{
    if (!fromTitle) {
        _composeMeetingNumber(number);
        return;
    }
    KyMeetingDataProvider *provided = _provider();
    if (!provided)
        return;
    const KyMeetingDataProvider::CallInfo call = provided->callInfo();
    if (provided->meetingMode() == kCallCentreMeetingMode) {
        KyPlainText::set(_ui->tv_meeting_number, call.meetingDisplayName.trimmed());
        return;
    }
    if (call.serviceNumber) {
        const QString caption =
            call.number == AppUtils::hiddenServiceNumber() ? tr("云视频演示体验") : tr("Ferno支持中心");
        const QString text = (caption + call.meetingDisplayName).trimmed();
        KyPlainText::set(_ui->tv_meeting_number, text);
        provided->displayModeRef()->title = text;
        if (IMeetingController *controller = _controller())
            controller->notifyDataChanged(kDualTitleCode, kDualScreenFilter);
        return;
    }
    const bool ownerRule = KyCapability::instance()->isSupported(kOwnerInviteCapability) &&
                           provided->confProperty().onlyOwnerInvite && !_isHost;
    if (call.displayConfNo || ownerRule)
        _composeMeetingNumber(number);
}

void MeetingWindow::_composeMeetingNumber(const QString &number)
{
    KyMeetingDataProvider *provided = _provider();
    if (!provided)
        return;
    const KyMeetingDataProvider::CallInfo call = provided->callInfo();
    QLabel *label = _ui->tv_meeting_number;
    const QFontMetrics metrics(label->font());
    if (_groupHandler && _groupHandler->isInGroup()) {
        const QString elided = metrics.elidedText(_groupHandler->groupName(), Qt::ElideRight, kNumberLabelWidth);
        KyPlainText::set(label, elided.trimmed());
        provided->displayModeRef()->title = elided;
    } else {
        const QString n = number.isEmpty() ? call.number : number;
        const QString d = call.meetingDisplayName;
        const QString topic = provided->meetingConfig().schemeTopic;
        const int at = n.isEmpty() ? -1 : d.lastIndexOf(n);
        const bool carriesNumber = at >= 1 && d.contains(QLatin1Char('(')) && d.contains(QLatin1Char(')'));
        if (carriesNumber) {
            // The character before the number, normally the opening bracket, is dropped with it.
            const QString name = topic.isEmpty() ? d.left(at - 1) : topic;
            const QString shown =
                metrics.elidedText(name, Qt::ElideRight, kNamedNumberWidth) + QLatin1Char('(') + n + QLatin1Char(')');
            KyPlainText::set(label, shown.trimmed());
            provided->displayModeRef()->title = name;
        } else {
            QString shown = metrics.elidedText(topic.isEmpty() ? d : topic, Qt::ElideRight, kNumberLabelWidth);
            const bool ownerRule = KyCapability::instance()->isSupported(kOwnerInviteCapability) &&
                                   provided->confProperty().onlyOwnerInvite && !_isHost;
            if (call.displayConfNo || ownerRule)
                shown = QStringLiteral("%1(%2)").arg(shown, n);
            KyPlainText::set(label, shown.trimmed());
            provided->displayModeRef()->title = shown;
        }
    }
    if (IMeetingController *controller = _controller())
        controller->notifyDataChanged(kDualTitleCode, kDualScreenFilter);
}

// Data code 7: the conference property changed; the host state and the camera button follow it.
void MeetingWindow::_refreshCameraButton()
{
    KyMeetingDataProvider *provided = _provider();
    if (!provided)
        return;
    _changeHostState(provided->hasHostRights(true));
    if (_sdkAdaptor->isCameraClosed())
        return;
    const bool enabled = provided->callInfo().callModeFlag;
    _toolBarController->setCameraEnabled(enabled);
    if (_shareToolbar)
        _shareToolbar->setButtonEnabled(kShareCameraButton, enabled);
}

// The local participant was put into the waiting room (isOnHold) or let in.
void MeetingWindow::_handleOnholdState(bool isOnHold, const QString &tip)
{
    stopPlayAudioRing();
    QuickApplication::publishEvent(QByteArrayLiteral("sigShowCloseCloudRecordDialog"), Qt::AutoConnection, false);
    KyMeetingDataProvider *provided = _provider();
    if (!provided)
        return;
    const PyxaSDK::KyCallStateInfo state = provided->callStateInfo();
    const KyMeetingDataProvider::CallInfo call = provided->callInfo();
    const bool connected = state.callState == 0;

    if (isOnHold) {
        _closeMember(_modifyNameDialog.data());
        _modifyNameDialog = nullptr;
        if (_applyRequestDetailDialog)
            _applyRequestDetailDialog->close();
        _sdkAdaptor->changeCallMode(0, static_cast<PyxaSDK::KyCallMode>(kWaitingRoomCallMode), false, false);
        // Held before the call connected: the page comes with the connect.
        if (!connected)
            return;
        _setBottomBarVisible(false);
        _ui->titlebar->show();
        _setBottomBarVisible(false);
        onContentZoomEnable(false, QString::fromUtf8(state.displayName.c_str()));
        // The panel lives in the video area, whose layout already keeps it below the title bar at the window's
        // width.
        if (_stateWidget) {
            _stateWidget->setState(MeetingStateWidget::WaitingRoom);
            _stateWidget->raise();
        }
        if (_notifyWidget)
            _notifyWidget->hide();
        restartHowlingState();
        if (_meetingSettings)
            _meetingSettings->hide();

        const bool contentOnly = provided->meetingMode() == kShareJoinMeetingMode;
        QVariantMap info{{QStringLiteral("Tip"), tip},
                         {QStringLiteral("Title"), call.meetingDisplayName},
                         {QStringLiteral("isContentOnly"), contentOnly}};
        if (_stateWidget) {
            _stateWidget->setWaitingRoomInfo(info, contentOnly);
            // Each fill is a page of its own: the time row shows only for the fills that carry a time.
            if (!call.scheduleId.isEmpty()) {
                QVariantMap scheduled = info;
                scheduled.insert(QStringLiteral("Time"), provided->meetingConfig().startScheduledStartTime);
                scheduled.insert(QStringLiteral("scheduledEventId"), call.scheduleId);
                scheduled.insert(QStringLiteral("MeetingNumber"), call.number);
                scheduled.insert(QStringLiteral("MeetingId"), call.connectedCallId);
                _stateWidget->setWaitingRoomInfo(scheduled, contentOnly);
            }
            if (!QString::fromUtf8(state.confText.c_str()).contains(QLatin1String("@CONFNO"))) {
                QVariantMap instant = info;
                instant.insert(QStringLiteral("MeetingId"), call.connectedCallId);
                instant.insert(QStringLiteral("MeetingNumber"), call.number);
                _stateWidget->setWaitingRoomInfo(instant, contentOnly);
            }
        }
        if (KyAICaptionHandler *aiCaptions = _captions->aiCaptionHandler())
            aiCaptions->setCaptionEnabled(false, false);
        if (_stateWidget) {
            _stateWidget->refreshWaitingRoomMuteButtons();
            _stateWidget->disableWaitingRoomVideo(state.waitingRoomVideo);
        }
        onCloseShareSelectionWidget();
        _keepWindowOnShareClose = true;
        if (provided->contentStateRef()->state == kSharingContentState)
            onCloseShare(0);
        if (_dialogFactory) {
            _dialogFactory->closeDialog(DialogFactory::DialogType_EchoDetected);
            _dialogFactory->hideDialog(DialogFactory::DialogType_CameraRequest);
        }
        // What the steps above posted runs before the cells go, so nothing paints into a removed cell.
        QCoreApplication::processEvents();
        _videoContainer->setLayoutMode(kNoLayoutMode, false);
        _applyOnholdMedia(true);
        _applyToolBarShowMode();
        return;
    }

    if (KyToolBar *bar = _toolBarController->toolBar())
        bar->refreshButton(kMoreButton);
    _sdkAdaptor->changeCallMode(0, static_cast<PyxaSDK::KyCallMode>(call.callMode), false, false);
    if (_stateWidget)
        _stateWidget->setState(MeetingStateWidget::Hidden);
    if (KyCache::instance()->getBool(KyCacheKeys::settingAlwaysShowToolbar(), true)) {
        if (KyToolBar *bar = _toolBarController->toolBar())
            bar->setAlwaysShow(1);
    }
    logMessage(kUiTag, 2, "%s", "_handleOnholdState");
    onCloseShareSelectionWidget();
    // Captions come back as the caption button last showed them.
    if (KyAICaptionHandler *aiCaptions = _captions->aiCaptionHandler())
        aiCaptions->setCaptionEnabled(_toolBarController->isCaptionOpened(), false);
    if (connected)
        _applyOnholdMedia(false);
    _applyToolBarShowMode();
}

void MeetingWindow::_applyOnholdMedia(bool isOnHold)
{
    _ui->bottom_bar->show();
    KyMeetingDataProvider *provided = _provider();
    if (provided && provided->callInfo().callMode != kShareJoinCallMode) {
        // Outside the waiting room this brings camera and microphone back as the record holds them; inside, the
        // provider only stores them.
        KyLocalVideoInfo local = provided->localVideoInfo();
        local.audioOnly = false;
        if (IMeetingController *controller = _controller())
            controller->videoOperation(local, KyMeetingDataProvider::SourceCamera);
        _setMicMute(local.stream.audioMute);
    }
    QuickApplication::publishEvent(QByteArrayLiteral("sigMediaOnhold"), Qt::AutoConnection, isOnHold);
    _closeHoldPopups(isOnHold);
}

void MeetingWindow::_closeHoldPopups(bool isOnHold)
{
    if (isOnHold) {
        if (IMeetingController *controller = _controller())
            controller->hideCompereWindow();
        _closeMember(_inviteLink);
        _inviteLink = nullptr;
        _closeMember(_dtmfDialog);
        _dtmfDialog = nullptr;
        if (_muteRequestDialog)
            _muteRequestDialog->close();
    }
    if (FaceOptionsDialog *faceOptions = _devices->faceOptionsDialog())
        faceOptions->hide();
    if (_muteRequestDialog)
        _muteRequestDialog->close();
}

// The waiting-room page's leave button.
void MeetingWindow::onLeaveMeetingFromWaitingRoom()
{
    _recording->closeNotice();
    // A breakout group may hold the leave back: its own notice takes over.
    if (_groupHandler && !_groupHandler->leaveGroupOnClose())
        return;
    _leaveMeeting(false);
}

// Data code 5: the conference members changed.
void MeetingWindow::_handleConfMemberChanged()
{
    KyMeetingDataProvider *provided = _provider();
    if (!provided)
        return;
    // Read in place: a member report carries the whole roster, and nothing below stores a new one.
    const KyMeetingDataProvider::ParticipantInfo &members = provided->callParticipantInfoRef();
    const PyxaSDK::KyConfInfo &conf = members.confInfo;
    const int contentState = provided->contentStateRef()->state;
    const bool shareJoin = provided->meetingMode() == kShareJoinMeetingMode;
    const bool contentPresent = members.contentPresent;

    if (shareJoin && _notifyWidget) {
        _notifyWidget->setContentShareHidden(contentPresent);
        _notifyWidget->setContentShareDisabled(contentPresent);
    }
    _videoContainer->setHasContent(contentPresent);
    if (contentState == kSharingContentState) {
        refreshFocusCaption();
    } else if (!members.inWaitingRoom && members.contentRequestCount > 0 &&
               members.contentRequestCount != members.previousContentRequestCount && provided->confProperty().flag2 &&
               !(members.contentRequestCount == 1 && conf.flag44)) {
        refreshContentRequestBubble();
    }
    const KyMeetingDataProvider::WhiteboardState *whiteboard = provided->whiteboardStateRef();
    if (!contentPresent && whiteboard->action != 0 && contentState != kSharingContentState) {
        if (_annotationHandler)
            _annotationHandler->resetToolBar();
        stopAnnotation(false);
    }
    _toolBarController->setParticipantCount(conf.totalEpCount);
    if (_shareToolbar)
        _shareToolbar->updateParticipants(conf.totalEpCount, _isHost);
    if (provided->hasHostRights(true)) {
        _toolBarController->setWaitingRoomCount(conf.holdcount);
        if (_waitingRoomBubble)
            _waitingRoomBubble->setWaitingInfo(_waitingRoomPromptedCount, tr("人正在等候室"));
        if (_shareToolbar)
            _shareToolbar->setWaitingRoomCount(conf.holdcount);
    }
    KyContentZoomManager::instance()->setEnabled(contentPresent);

    if (_meetingWindowMin && provided->displayModeRef()->mode != kDualOnlyDisplayMode) {
        if (_relayoutAfterAccept) {
            _layoutController->onAction(KyLayoutController::ActionConfWindowFlag);
            _relayoutAfterAccept = false;
        }
        return;
    }
    if (members.currentText != members.previousText && !members.currentText.isEmpty()) {
        if (whiteboard->value3 != 0) {
            _annotationSourceId = members.currentText;
            _videoContainer->reloadAnnotations();
        } else {
            stopAnnotation(false);
        }
    }
    _layoutController->updatePageButtons();
    if (conf.totalDisplayPeopleNum == 1) {
        if (_videoContainer->layoutMode() == kLockedLayoutMode)
            _layoutController->leaveLockedMode(kNoLayoutMode, true);
        else if (!members.inWaitingRoom && !shareJoin)
            _videoContainer->setLayoutMode(kGalleryLayoutMode, false);
    }
    _handleWaitingRoomCount(conf.holdcount);
    _playJoinTone(conf);
    if (conf.totalEpCount >= 1 && conf.totalEpCount <= kMaxEndpoints) {
        _videoContainer->setLayoutPageCount(members.pageCount);
        _layoutController->onAction(KyLayoutController::ActionConnected);
    }
}

void MeetingWindow::_handleWaitingRoomCount(int count)
{
    KyMeetingDataProvider *provided = _provider();
    if (!provided)
        return;
    if (count == 0 || provided->callParticipantInfoRef().inWaitingRoom) {
        _waitingRoomPromptedCount = 0;
        if (_waitingRoomBubble)
            _waitingRoomBubble->hide();
        return;
    }
    IMeetingController *controller = _controller();
    if ((controller && controller->isCompereVisible()) || _waitingRoomNeverPrompt || !provided->hasHostRights(true) ||
        count == _waitingRoomPromptedCount)
        return;
    if (count < _waitingRoomPromptedCount) {
        // Fewer people wait: a shown bubble follows without a new timer; a hidden one stays hidden.
        _waitingRoomPromptedCount = count;
        if (_waitingRoomBubble && _waitingRoomBubble->isHidden())
            return;
    } else {
        if (_waitingRoomBubbleTimer) {
            _waitingRoomBubbleTimer->stop();
            _waitingRoomBubbleTimer->deleteLater();
        }
        _waitingRoomBubbleTimer = new QTimer(this);
        connect(_waitingRoomBubbleTimer, &QTimer::timeout, this, &MeetingWindow::_hideWaitingRoomBubble);
        _waitingRoomBubbleTimer->setSingleShot(true);
        _waitingRoomBubbleTimer->start(kWaitingBubbleMs);
    }
    _waitingRoomPromptedCount = count;
    if (!_waitingRoomBubble) {
        // Above the video area, which is native: in the overlay tool window that carries the notice bar.
        QWidget *container = KyContainerWidget::containerOf(this);
        if (!container)
            container = _overlayContainer;
        _waitingRoomBubble = new WaitingRoomBubbleView(container ? container : this);
        connect(_waitingRoomBubble, &WaitingRoomBubbleView::sigNeverPromptBtnClicked, this,
                &MeetingWindow::onWaitingRoomNeverPromptBtnClicked);
        connect(_waitingRoomBubble, &WaitingRoomBubbleView::sigCheckBtnClicked, this,
                &MeetingWindow::onWaitingRoomCheckBtnClicked);
        connect(_waitingRoomBubble, &WaitingRoomBubbleView::sigCloseBtnClicked, this,
                &MeetingWindow::onWaitingRoomCloseBtnClicked);
    }
    if (_notifyWidget && _notifyWidget->parentWidget() == _waitingRoomBubble->parentWidget())
        _notifyWidget->stackUnder(_waitingRoomBubble);
    _waitingRoomBubble->show();
    _placeAboveToolBarButton(_waitingRoomBubble, kParticipantsButton);
    _waitingRoomBubble->raise();
    _waitingRoomBubble->setWaitingInfo(_waitingRoomPromptedCount, tr("人正在等候室"));
    _ui->bottom_bar->show();
}

void MeetingWindow::_hideWaitingRoomBubble()
{
    if (_waitingRoomBubble)
        _waitingRoomBubble->hide();
}

void MeetingWindow::onWaitingRoomNeverPromptBtnClicked()
{
    _waitingRoomNeverPrompt = true;
}

void MeetingWindow::onWaitingRoomCheckBtnClicked()
{
    if (IMeetingController *controller = _controller())
        controller->loadCompereWindow(true);
}

void MeetingWindow::onWaitingRoomCloseBtnClicked() {}

// The join tone: once after a connect, and again whenever the meeting comes back to one entry from none.
void MeetingWindow::_playJoinTone(const PyxaSDK::KyConfInfo &info)
{
    if (!KyCache::instance()->getBool(KyCacheKeys::settingEnterSound(), true))
        return;
    const size_t entries = info.entries.size();
    if (entries == 1) {
        if (!_joinToneDone) {
            _joinToneDone = true;
            startPlayAudioRing(AppPaths::enterSoundFile(), false);
        }
        return;
    }
    if (_isConnected) {
        _isConnected = false;
        if (!_joinToneDone)
            startPlayAudioRing(AppPaths::enterSoundFile(), false);
    }
    _joinToneDone = entries > 1;
}
