/*
 * Keeps the meeting window's title bar, host controls, waiting room and member-driven widgets in
 * step with the data provider's records. A handler reads the provider afresh, pushes the result
 * into the tool bars, frame, state page and video container, and emits signals for what other
 * concerns must do. The host flag ties the parts together: changeHostState renews it, and the info
 * button, the meeting number and the invitation dialog are worked out from it. It therefore has to
 * be renewed before the title is drawn. The waiting-room count, its bubble and timer, and the
 * join-tone flags carry state from one member report to the next.
 */
#include "meetinghoststate.h"

#include "apppaths.h"
#include "apputils.h"
#include "closelater.h"
#include "dialogfactory.h"
#include "grouphandler.h"
#include "imagebutton.h"
#include "imeetingcontroller.h"
#include "imeetingsharing.h"
#include "invitelink.h"
#include "kycache.h"
#include "kycachekeys.h"
#include "kycallstatepage.h"
#include "kycapability.h"
#include "kycontainerwidget.h"
#include "kycontentzoommanager.h"
#include "kylayoutcontroller.h"
#include "kymeetingdataprovider.h"
#include "kyplaintext.h"
#include "kytoolbar.h"
#include "kytoolbarcontroller.h"
#include "kyvideocontainerwidget.h"
#include "kywindowhelpers.h"
#include "logmessage.h"
#include "meetingnotifywidget.h"
#include "meetingsharebar.h"
#include "meetingtipsview.h"
#include "meetingwindowframe.h"
#include "pyxasdkadaptor.h"
#include "quickapplication.h"
#include "waitingroombubbleview.h"

#include <QCoreApplication>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QTimer>
#include <QToolButton>

namespace {
constexpr char kUiTag[] = "UI";
// Compared with the call record's numberType. A call of another type can still be a call with a
// room, so refreshHostControls also asks the sharing for the device type before it takes the host
// controls away.
constexpr const char *kConference = "CONFERENCE";
// Server capability: only the room's owner may invite, and the meeting number follows the host role.
constexpr qint32 kOwnerInviteCapability = 29;
// Meeting modes (KyMK::KyMeetingMode).
constexpr int kShareJoinMeetingMode = 1;
// A value of meetingMode(), not of callMode. The two are numbered separately: a share-join meeting
// is meeting mode 1 but call mode 6.
constexpr int kCallCentreMeetingMode = 2;
// Call modes (PyxaSDK::KyCallMode): the waiting room's, and a share-join call's.
constexpr int kWaitingRoomCallMode = 7;
constexpr int kShareJoinCallMode = 6;
// Device types of a point-to-point call whose peer is a person, not a room (the sharing's deviceType).
constexpr int kSoftDevice = 1;
constexpr int kPlinthDevice = 6;
constexpr int kUnlistedDevice = 11;
// Tool bar buttons and share tool bar button bits.
constexpr int kMoreButton = 1;
constexpr int kParticipantsButton = 3;
// The share tool bar numbers its buttons differently from the main one: the participants entry is
// 3 there and 4 here, so the constants can't be swapped.
constexpr int kShareParticipantsButton = 4;
constexpr int kShareCameraButton = 32;
// Data code of the dual-screen title, for the dual-screen group only.
constexpr int kDualTitleCode = 17;
constexpr int kDualScreenFilter = 4;
// Elision widths of the meeting number label.
constexpr int kNumberLabelWidth = 200;
constexpr int kNamedNumberWidth = 150;
// Counted from the latest rise of the waiting count, because each rise replaces the running timer.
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
// The one display mode in which present content does not stop updateInfoShowState from working out
// the info button again.
constexpr int kInfoDisplayMode = 1;
// The lock tip's arrow: half the title bar's left margin moves it under the button's middle.
constexpr int kHalf = 2;
// Positions of the instant room's texts in the data provider's title record.
enum RoomText {
    // The numbers are indexes into roomTexts and must keep the provider's order. The texts are
    // read with value(), so a record without an entry gives an empty string.
    RoomName = 0,
    RoomDialNumber = 1,
    RoomVoiceInput = 2,
    RoomJoinLink = 3,
    RoomOtherNumber = 4,
    RoomPassword = 5,
};
} // namespace

// The window, frame, sharing, tool bar, video container and layout controller are used below
// without a null test, so they must exist before a handler that uses them runs. The provider,
// controller, state page, notice bar, dialogs and group may be null and are tested at their use.
MeetingHostState::MeetingHostState(WindowParts parts, QObject *parent)
    : QObject(parent), _window(std::move(parts)), _sdkAdaptor(PyxaSdkAdaptor::getInstance())
{}

MeetingHostState::~MeetingHostState() = default;

InviteLink *MeetingHostState::inviteLink() const
{
    return _inviteLink;
}

// Only the pointer changes hands here: a dialog held before is neither closed nor deleted.
void MeetingHostState::setInviteLink(InviteLink *link)
{
    _inviteLink = link;
}

void MeetingHostState::showInviteLink()
{
    if (!_inviteLink)
        _inviteLink = new InviteLink(nullptr);
    if (!_window.provider())
        return;
    // It belongs to the meeting window and opens centred on it, wherever the window was moved.
    QWidget *owner = _window.window;
    // The dialog was created without a parent, so its tie to the meeting window has to be made
    // here, and is renewed at every call.
    KyWindowHelpers::setOwner(_inviteLink, owner);
    _inviteLink->setMeetingInfo(meetingTitleRecord());
    if (owner)
        KyWindowHelpers::centreOnOwner(_inviteLink, owner->window());
}

// Drops the dialog for good, so the next showInviteLink builds a new one. hideInviteLink closes it
// but leaves the pointer in place.
void MeetingHostState::closeInviteLink()
{
    closeAndDeleteLater(_inviteLink);
    _inviteLink = nullptr;
}

void MeetingHostState::hideInviteLink()
{
    if (_inviteLink)
        _inviteLink->close();
}

void MeetingHostState::onCallEstablished(bool pointToPoint)
{
    if (pointToPoint) {
        // A point-to-point call composes the number directly. The title path at the end of this
        // method composes it only when the number may be displayed or the owner rule applies, and
        // would otherwise leave an old label standing.
        updateInfoShowState(0, false);
        refreshMeetingNumber(false, QString());
    }
    // Arms the join tone: _playJoinTone clears the flag at the first member report whose entry
    // count is not one.
    _isConnected = true;
    refreshHostControls();
    // Comes after refreshHostControls because the title depends on the host flag which that call
    // may change.
    refreshMeetingTitle();
}

void MeetingHostState::onInvitationAccepted()
{
    // Stays set until a member report finds the window minimised outside the dual-only display
    // mode. handleConfMemberChanged then runs one layout action and clears it.
    _relayoutAfterAccept = true;
    refreshHostControls();
}

void MeetingHostState::refreshGroupTitle()
{
    // Passing false skips the title rules and goes straight to _composeMeetingNumber, where a
    // group name takes precedence over the meeting's name.
    refreshMeetingNumber(false, QString());
}

void MeetingHostState::onInvitedPermission(bool isPermission)
{
    // The answer is asynchronous, so the host role may be gone when it arrives. The dialog gets
    // the permission only while both hold: a late "true" after the role was lost still hands it
    // false.
    _invitePermission = isPermission;
    if (_inviteLink)
        _inviteLink->setInvitePermission(_isHost && isPermission);
}

// The record behind the meeting information pop-up and the invitation dialog.
KyMeetingTitleInfo MeetingHostState::meetingTitleRecord() const
{
    KyMeetingTitleInfo info;
    KyMeetingDataProvider *provided = _window.provider();
    if (!provided)
        return info;
    // Without a provider the caller has already received an empty record, so callers need no check
    // of their own.
    const KyMeetingDataProvider::MeetingTitleInfo title = provided->meetingTitleInfo();
    info.title = title.roomTexts.value(RoomName);
    info.dialNumber = title.roomTexts.value(RoomDialNumber);
    info.voiceInput = title.roomTexts.value(RoomVoiceInput);
    info.otherNumber = title.roomTexts.value(RoomOtherNumber);
    // A link the meeting kit's owner set wins over the one of the room's record.
    info.joinLink = title.inviteLink.isEmpty() ? title.roomTexts.value(RoomJoinLink) : title.inviteLink;
    // The room's record knows the password even when this user joined without typing one.
    info.password = title.roomTexts.value(RoomPassword);
    if (info.password.isEmpty())
        info.password = provided->callInfo().password;
    info.meetingNumber = title.number;
    info.linkEnabled = title.showInviteLink;
    return info;
}

WaitingRoomBubbleView *MeetingHostState::waitingRoomBubble() const
{
    return _waitingRoomBubble;
}

MeetingTipsView *MeetingHostState::lockTipsView() const
{
    return _lockTipsView;
}

// Data code 2: a new meeting configuration from the embedding application.
void MeetingHostState::handleMeetingConfig()
{
    KyMeetingDataProvider *provided = _window.provider();
    if (!provided)
        return;
    // The two paths are compared with the previous configuration, so their listeners hear of a
    // change and not of every configuration that arrives.
    const KyMeetingConfig config = provided->meetingConfig();
    const KyMeetingConfig previous = provided->previousMeetingConfig();
    if (config.whiteboardSavePath != previous.whiteboardSavePath)
        emit whiteboardSavePathChanged(config.whiteboardSavePath);
    if (config.liveUrl != previous.liveUrl)
        emit liveUrlChanged(config.liveUrl);
    // Compared with the window itself and not with the previous configuration, so a title that was
    // changed elsewhere is set again even when the configuration repeats it.
    if (_window.window->windowTitle() != config.meetingTitle) {
        logMessage(kUiTag, 2, "%s, windowTitle:%s, meetingTitle:%s", "MeetingWindow::_handleMeetingConfig",
                   _window.window->windowTitle().toUtf8().constData(), config.meetingTitle.toUtf8().constData());
        _window.window->setWindowTitle(config.meetingTitle);
    }
}

// Data code 3: the instant meeting room's information arrived.
void MeetingHostState::handleMeetingRoomInfoForInstant()
{
    KyMeetingDataProvider *provided = _window.provider();
    if (!provided)
        return;
    if (provided->callInfo().numberType == QLatin1String(kConference)) {
        logMessage(kUiTag, 2, "%s", "MeetingWindow::_handleMeetingRoomInfoForInstant");
        // Composed here unconditionally for a conference, since refreshMeetingTitle below may
        // decide to leave the label untouched.
        updateInfoShowState(0, false);
        refreshMeetingNumber(false, QString());
    }
    // Published for every number type, before the host controls and title are refreshed.
    QuickApplication::publishEvent(QByteArrayLiteral("sigMeetingRoomInfoForInstant"), Qt::AutoConnection,
                                   provided->meetingRoomInfo());
    refreshHostControls();
    refreshMeetingTitle();
}

// Sets the host flag and what hangs on it at once. The exception is the invite permission of a new
// host, which waits for the SDK's answer in onInvitedPermission.
void MeetingHostState::changeHostState(bool isHost)
{
    KyMeetingDataProvider *provided = _window.provider();
    const PyxaSDK::KyConfProperty property = provided ? provided->confProperty() : PyxaSDK::KyConfProperty();
    // Set before anything else because updateInfoShowState and _composeMeetingNumber below read
    // the member, not the parameter.
    _isHost = isHost;
    if (isHost) {
        // The answer comes back through on_sigMeetingInvitedPermission.
        _sdkAdaptor->getMeetingInvitedPermission();
    } else {
        // Losing the role takes the permission away immediately, without asking the SDK.
        _invitePermission = false;
        if (_inviteLink)
            _inviteLink->setInvitePermission(false);
    }
    // The rest belongs to the owner-invite rule and needs both the conference property and the
    // server capability. If either is missing, the tool bar's restriction and the title stay as
    // they were.
    if (!property.onlyOwnerInvite || !KyCapability::instance()->isSupported(kOwnerInviteCapability))
        return;
    _window.toolBar()->setInviteRestricted(!isHost);
    logMessage(kUiTag, 2, "%s", "MeetingWindow::_changeHostState");
    updateInfoShowState(0, false);
    refreshMeetingNumber(false, QString());
    // Under the owner rule a participant without the host role may not invite, so an open dialog
    // is closed and dropped rather than left with its permission off.
    if (!isHost && _inviteLink) {
        _inviteLink->close();
        _inviteLink->deleteLater();
        _inviteLink = nullptr;
    }
}

// Sorts the call into two cases: with one person there is nothing to manage and the host controls
// go; a conference, or a call to another device type, gets the controls its host rights allow.
void MeetingHostState::refreshHostControls()
{
    KyMeetingDataProvider *provided = _window.provider();
    if (!provided)
        return;
    const KyMeetingDataProvider::CallInfo call = provided->callInfo();
    const bool conference = call.numberType == QLatin1String(kConference);
    const int deviceType = _window.sharing->deviceType(call.numberType);
    _window.toolBar()->setNonConferenceCall(!conference);
    // For example, a non-conference call with device type 6 ends in this branch, while the same
    // type in a conference goes on to the host path.
    if (!conference && (deviceType == kSoftDevice || deviceType == kPlinthDevice || deviceType == kUnlistedDevice)) {
        // A call with one person: nobody to manage.
        _window.toolBar()->setMeetingHost(false);
        _window.toolBar()->setParticipantsEnabled(false);
        if (IMeetingController *controller = _window.controller())
            controller->setCompereTitle(QCoreApplication::translate("MeetingWindow", "参会者"));
        if (_window.sharing->shareBar())
            _window.sharing->shareBar()->setButtonEnabled(kShareParticipantsButton, false);
        return;
    }
    // The adaptor keeps no roster restriction of its own: without host rights the participants list stays open.
    _participantsEnabled = true;
    _window.toolBar()->setParticipantsEnabled(_participantsEnabled);
    if (_window.sharing->shareBar())
        _window.sharing->shareBar()->setButtonEnabled(kShareParticipantsButton, _participantsEnabled);
    // Must come before the lines below: they hand _isHost to both tool bars and choose the
    // participants window's title by it.
    changeHostState(provided->hasHostRights(true));
    _window.toolBar()->setMeetingHost(_isHost);
    if (_window.sharing->shareBar())
        _window.sharing->shareBar()->setMeetingHost(_isHost);
    if (IMeetingController *controller = _window.controller())
        controller->setCompereTitle(_isHost ? QCoreApplication::translate("MeetingWindow", "主持会议")
                                            : QCoreApplication::translate("MeetingWindow", "参会者"));
}

// Mode 0 works the info button out from the records, mode 1 shows it and mode 2 hides it, both
// under conditions. When the conditions fail, or the mode is another number, the button keeps its
// state.
void MeetingHostState::updateInfoShowState(int mode, bool force)
{
    KyMeetingDataProvider *provided = _window.provider();
    if (!provided)
        return;
    const KyMeetingDataProvider::CallInfo call = provided->callInfo();
    const bool conference = call.numberType == QLatin1String(kConference);
    const bool onlyOwnerInvite = provided->confProperty().onlyOwnerInvite;
    const int meetingMode = provided->meetingMode();
    switch (mode) {
    case 0: {
        // While content is present the button is left as it is, unless the display mode is the
        // info mode.
        if (call.participants.contentPresent && provided->displayModeRef()->mode != kInfoDisplayMode)
            return;
        // All five must hold. A conference with room names, no service number and no displayed
        // number shows the button to everybody, or to the host alone under the owner-invite
        // property. With displayConfNo set, b is false and the button goes. In a call-centre
        // meeting a is false, so the button is hidden whatever the rest says.
        const bool a = meetingMode != kCallCentreMeetingMode;
        const bool b = meetingMode == kCallCentreMeetingMode || call.serviceNumber || !call.displayConfNo;
        const bool c = provided->hasRoomNames();
        const bool d = conference;
        const bool e = _isHost || !onlyOwnerInvite;
        logMessage(kUiTag, 2, "%s A:%d B:%d C:%d D:%d E:%d", "MeetingWindow::_updateInfoShowState", a, b, c, d, e);
        _window.frame->infoButton->setVisible(a && b && c && d && e);
        break;
    }
    case 1:
        // In a conference without the owner-invite property whose number has not been shown, only
        // force brings the button up.
        if (!conference || _confNoShown || onlyOwnerInvite || force) {
            _window.frame->infoButton->show();
            logMessage(kUiTag, 2, "%s foreceShow true", "MeetingWindow::_updateInfoShowState");
        }
        break;
    case 2:
        // Not the mirror of mode 1: force has no say here, and the owner-invite property hides the
        // button only from participants who are not host. A host in a conference whose number was
        // not shown keeps it.
        if (!conference || _confNoShown || (onlyOwnerInvite && !_isHost)) {
            _window.frame->infoButton->hide();
            logMessage(kUiTag, 2, "%s foreceShow false", "MeetingWindow::_updateInfoShowState");
        }
        break;
    default:
        break;
    }
}

// An empty result means that the statistics name no encryption algorithm; showLockTips then leaves
// the tip alone.
QString MeetingHostState::lockTips()
{
    const QString name = QString::fromUtf8(_sdkAdaptor->getStatistics().encryptAlgorithm);
    logMessage(kUiTag, 2, "%s  %s1111", "MeetingWindow::_getLockTips", name.toUtf8().constData());
    if (name.isEmpty())
        return QString();
    // The three texts go in with one arg() call, so a percent sign in the algorithm's name can't
    // be taken for a placeholder.
    return QStringLiteral("%1 %2 %3")
        .arg(QCoreApplication::translate("MeetingWindow", "已经使用"), name,
             QCoreApplication::translate("MeetingWindow", "加密"));
}

void MeetingHostState::showLockTips()
{
    if (!_lockTipsView) {
        QWidget *overlay = _window.overlayContainer();
        _lockTipsView = new MeetingTipsView(overlay ? overlay : _window.window);
        // Hidden until it has a text: a child of a hidden overlay would otherwise show with it, empty.
        _lockTipsView->hide();
    }
    const QString text = lockTips();
    if (text.isEmpty())
        return;
    _lockTipsView->setText(text);
    // The size depends on the text just set, so this has to follow setText.
    _lockTipsView->adjustSize();
    QWidget *lock = _window.frame->lockButton;
    QWidget *window = _window.window;
    // mapTo needs the window to be an ancestor of the lock button. A negative result is counted
    // from the window's bottom: -40 in a window 720 high becomes 680, and a button height of 24
    // then puts the tip at 704.
    int y = lock->mapTo(window, QPoint(0, 0)).y();
    if (y < 0)
        y += window->height();
    y += lock->height();
    _lockTipsView->show();
    // The division is done in floating point and the sum is cut to a whole number: an arrow
    // position of 100 with a left margin of 15 gives 107.5, so 107.
    const int x = static_cast<int>(MeetingTipsView::arrowX(lock) +
                                   _window.frame->titleStart->contentsMargins().left() / static_cast<qreal>(kHalf));
    _lockTipsView->move(x, y);
}

// The tip is deleted, not just hidden, so the next showLockTips picks its parent again from the
// overlay container that exists then.
void MeetingHostState::hideLockTips()
{
    if (!_lockTipsView)
        return;
    _lockTipsView->close();
    _lockTipsView->deleteLater();
    _lockTipsView = nullptr;
}

// With fromTitle the label follows the kind of meeting and may be left unchanged; without it the
// number is composed at once. An empty number stands for the call record's own.
void MeetingHostState::refreshMeetingNumber(bool fromTitle, const QString &number)
{
    if (!fromTitle) {
        _composeMeetingNumber(number);
        return;
    }
    KyMeetingDataProvider *provided = _window.provider();
    if (!provided)
        return;
    const KyMeetingDataProvider::CallInfo call = provided->callInfo();
    // A call-centre meeting shows its display name alone and leaves the dual-screen title
    // untouched.
    if (provided->meetingMode() == kCallCentreMeetingMode) {
        KyPlainText::set(_window.frame->meetingNumber, call.meetingDisplayName.trimmed());
        return;
    }
    if (call.serviceNumber) {
        const QString caption = call.number == AppUtils::hiddenServiceNumber()
                                    ? QCoreApplication::translate("MeetingWindow", "云视频演示体验")
                                    : QCoreApplication::translate("MeetingWindow", "Ferno支持中心");
        const QString text = (caption + call.meetingDisplayName).trimmed();
        KyPlainText::set(_window.frame->meetingNumber, text);
        // Stored before the notification, which carries a code and no text.
        provided->displayModeRef()->title = text;
        if (IMeetingController *controller = _window.controller())
            controller->notifyDataChanged(kDualTitleCode, kDualScreenFilter);
        return;
    }
    // Under the owner rule a participant who is not host sees the number even if the call record
    // says not to display it.
    const bool ownerRule = KyCapability::instance()->isSupported(kOwnerInviteCapability) &&
                           provided->confProperty().onlyOwnerInvite && !_isHost;
    if (call.displayConfNo || ownerRule)
        _composeMeetingNumber(number);
}

// The title bar after a connect or a room record: the meeting-info button and the meeting number.
void MeetingHostState::refreshMeetingTitle()
{
    KyMeetingDataProvider *provided = _window.provider();
    if (!provided)
        return;
    const KyMeetingDataProvider::CallInfo call = provided->callInfo();
    // Tested before displayConfNo, so a call-centre meeting never marks the number as shown by
    // this route.
    if (provided->meetingMode() == KyMK::KyMeetingMode_CCC) {
        logMessage(kUiTag, 2, "%s 1", "MeetingWindow::_refreshMeetingTitle");
        updateInfoShowState(0, false);
    } else if (call.displayConfNo) {
        logMessage(kUiTag, 2, "%s 2", "MeetingWindow::_refreshMeetingTitle");
        updateInfoShowState(0, false);
        // Remembered for updateInfoShowState, whose modes 1 and 2 act in a conference once the
        // number has been shown.
        _confNoShown = true;
    }
    refreshMeetingNumber(true, QString());
}

// Fills the label and the dual-screen title from the first source that fits: the group's name, a
// display name that already carries the number in brackets, or the plain name or topic.
void MeetingHostState::_composeMeetingNumber(const QString &number)
{
    KyMeetingDataProvider *provided = _window.provider();
    if (!provided)
        return;
    const KyMeetingDataProvider::CallInfo call = provided->callInfo();
    QLabel *label = _window.frame->meetingNumber;
    const QFontMetrics metrics(label->font());
    if (_window.group() && _window.group()->isInGroup()) {
        const QString elided = metrics.elidedText(_window.group()->groupName(), Qt::ElideRight, kNumberLabelWidth);
        KyPlainText::set(label, elided.trimmed());
        provided->displayModeRef()->title = elided;
    } else {
        // A number passed in replaces the call record's, both for the search in the display name
        // and for the text shown.
        const QString n = number.isEmpty() ? call.number : number;
        const QString d = call.meetingDisplayName;
        const QString topic = provided->meetingConfig().schemeTopic;
        // An empty number is ruled out first, since a search for an empty string would report a
        // match. The last occurrence is taken, so digits earlier in the name do not count as the
        // number.
        const int at = n.isEmpty() ? -1 : d.lastIndexOf(n);
        // A position of at least 1 keeps the length at - 1 from going negative. With
        // "Weekly(12345)" and "12345" the number is at 7, so the name is the first 6 characters,
        // "Weekly".
        const bool carriesNumber = at >= 1 && d.contains(QLatin1Char('(')) && d.contains(QLatin1Char(')'));
        if (carriesNumber) {
            // The character before the number, normally the opening bracket, is dropped with it.
            const QString name = topic.isEmpty() ? d.left(at - 1) : topic;
            // Only the name is elided, to the narrower width, so a long name can't push the number
            // out of the label.
            const QString shown =
                metrics.elidedText(name, Qt::ElideRight, kNamedNumberWidth) + QLatin1Char('(') + n + QLatin1Char(')');
            KyPlainText::set(label, shown.trimmed());
            // The dual-screen title receives the whole name here, neither elided nor followed by
            // the number.
            provided->displayModeRef()->title = name;
        } else {
            QString shown = metrics.elidedText(topic.isEmpty() ? d : topic, Qt::ElideRight, kNumberLabelWidth);
            const bool ownerRule = KyCapability::instance()->isSupported(kOwnerInviteCapability) &&
                                   provided->confProperty().onlyOwnerInvite && !_isHost;
            // "Weekly" with number 12345 becomes "Weekly(12345)" here when the number is displayed
            // or the owner rule applies, and stays "Weekly" otherwise. The number is added after
            // elision, so it is kept whole.
            if (call.displayConfNo || ownerRule)
                shown = QStringLiteral("%1(%2)").arg(shown, n);
            KyPlainText::set(label, shown.trimmed());
            provided->displayModeRef()->title = shown;
        }
    }
    // Sent once for all the cases, after the title has been stored.
    if (IMeetingController *controller = _window.controller())
        controller->notifyDataChanged(kDualTitleCode, kDualScreenFilter);
}

// Data code 7: the conference property changed; the host state and the camera button follow it.
void MeetingHostState::refreshCameraButton()
{
    KyMeetingDataProvider *provided = _window.provider();
    if (!provided)
        return;
    // Runs before the camera test, so that the host state follows the property even while the
    // camera is closed.
    changeHostState(provided->hasHostRights(true));
    // A closed camera leaves both camera buttons as they are.
    if (_sdkAdaptor->isCameraClosed())
        return;
    const bool enabled = provided->callInfo().callModeFlag;
    _window.toolBar()->setCameraEnabled(enabled);
    if (_window.sharing->shareBar())
        _window.sharing->shareBar()->setButtonEnabled(kShareCameraButton, enabled);
}

// The local participant was put into the waiting room (isOnHold) or let in.
void MeetingHostState::handleOnholdState(bool isOnHold, const QString &tip)
{
    // The ring stops and the cloud-record event goes out even if there is no provider to carry on
    // with.
    emit ringStopRequested();
    QuickApplication::publishEvent(QByteArrayLiteral("sigShowCloseCloudRecordDialog"), Qt::AutoConnection, false);
    KyMeetingDataProvider *provided = _window.provider();
    if (!provided)
        return;
    const PyxaSDK::KyCallStateInfo state = provided->callStateInfo();
    const KyMeetingDataProvider::CallInfo call = provided->callInfo();
    // Call state 0 is taken as connected. It decides whether the page is built on entering and
    // whether the media are applied on leaving.
    const bool connected = state.callState == 0;

    if (isOnHold) {
        emit heldInWaitingRoom();
        // The mode is changed even before the connect, ahead of the early return, so the hold is
        // in force when the call comes up.
        _sdkAdaptor->changeCallMode(0, static_cast<PyxaSDK::KyCallMode>(kWaitingRoomCallMode), false, false);
        // Held before the call connected: the page comes with the connect.
        if (!connected)
            return;
        _window.frame->titleBar->show();
        emit waitingRoomShown();
        _window.sharing->onContentZoomEnable(false, QString::fromUtf8(state.displayName.c_str()));
        // The panel lives in the video area, whose layout already keeps it below the title bar at the window's
        // width.
        if (_window.statePage()) {
            // The state is chosen before the page is filled and its buttons are refreshed.
            _window.statePage()->setState(KyCallStatePage::WaitingRoom);
            _window.statePage()->raise();
        }
        if (_window.noticeBar())
            _window.noticeBar()->hide();

        const bool contentOnly = provided->meetingMode() == kShareJoinMeetingMode;
        QVariantMap info{{QStringLiteral("Tip"), tip},
                         {QStringLiteral("Title"), call.meetingDisplayName},
                         {QStringLiteral("isContentOnly"), contentOnly}};
        if (_window.statePage()) {
            _window.statePage()->setWaitingRoomInfo(info, contentOnly);
            // Each fill is a page of its own: the time row shows only for the fills that carry a time.
            if (!call.scheduleId.isEmpty()) {
                // Both fills start from a copy of the common record, so the time of the scheduled
                // fill can't leak into the instant one.
                QVariantMap scheduled = info;
                scheduled.insert(QStringLiteral("Time"), provided->meetingConfig().startScheduledStartTime);
                scheduled.insert(QStringLiteral("scheduledEventId"), call.scheduleId);
                scheduled.insert(QStringLiteral("MeetingNumber"), call.number);
                scheduled.insert(QStringLiteral("MeetingId"), call.connectedCallId);
                _window.statePage()->setWaitingRoomInfo(scheduled, contentOnly);
            }
            // The two fills do not exclude each other: a scheduled meeting whose text lacks the
            // marker is filled twice, the instant record last.
            if (!QString::fromUtf8(state.confText.c_str()).contains(QLatin1String("@CONFNO"))) {
                QVariantMap instant = info;
                instant.insert(QStringLiteral("MeetingId"), call.connectedCallId);
                instant.insert(QStringLiteral("MeetingNumber"), call.number);
                _window.statePage()->setWaitingRoomInfo(instant, contentOnly);
            }
        }
        if (_window.statePage()) {
            _window.statePage()->refreshWaitingRoomMuteButtons();
            _window.statePage()->disableWaitingRoomVideo(state.waitingRoomVideo);
        }
        // Order matters: the selection closes, the next close is told to keep the window, and only
        // then does a running share close. Told afterwards, the close would already have run
        // without it.
        _window.sharing->onCloseShareSelectionWidget();
        // The share closed now leaves the window as it is: the waiting room takes over.
        _window.sharing->keepWindowOnNextClose();
        if (provided->contentStateRef()->state == kSharingContentState)
            _window.sharing->onCloseShare(0);
        if (_window.dialogs()) {
            _window.dialogs()->closeDialog(DialogFactory::DialogType_EchoDetected);
            _window.dialogs()->hideDialog(DialogFactory::DialogType_CameraRequest);
        }
        // What the steps above posted runs before the cells go, so nothing paints into a removed cell.
        QCoreApplication::processEvents();
        _window.videoContainer()->setLayoutMode(kNoLayoutMode, false);
        _applyOnholdMedia(true);
        // A hold before the connect returned earlier and does not emit this; leaving the waiting
        // room emits it whether or not the call is connected.
        emit holdStateApplied();
        return;
    }

    // From here on the participant is let in.
    if (KyToolBar *bar = _window.toolBar()->toolBar())
        bar->refreshButton(kMoreButton);
    // Undoes the waiting-room mode with the call mode kept in the provider's record.
    _sdkAdaptor->changeCallMode(0, static_cast<PyxaSDK::KyCallMode>(call.callMode), false, false);
    if (_window.statePage())
        _window.statePage()->setState(KyCallStatePage::Hidden);
    // The default is true, so the bar is pinned again unless the user turned the setting off.
    if (KyCache::instance()->getBool(KyCacheKeys::settingAlwaysShowToolbar(), true)) {
        if (KyToolBar *bar = _window.toolBar()->toolBar())
            bar->setAlwaysShow(1);
    }
    logMessage(kUiTag, 2, "%s", "_handleOnholdState");
    _window.sharing->onCloseShareSelectionWidget();
    emit waitingRoomLeft();
    // A call that isn't connected has no media to bring back yet.
    if (connected)
        _applyOnholdMedia(false);
    emit holdStateApplied();
}

// Serves both directions: the camera operation is the same, and only the event and the pop-up step
// receive the hold state.
void MeetingHostState::_applyOnholdMedia(bool isOnHold)
{
    _window.frame->bottomBar->show();
    KyMeetingDataProvider *provided = _window.provider();
    if (provided && provided->callInfo().callMode != kShareJoinCallMode) {
        // Outside the waiting room this brings camera and microphone back as the record holds them; inside, the
        // provider only stores them.
        KyLocalVideoInfo local = provided->localVideoInfo();
        // Changes a local copy; the provider's record is reached through the controller's
        // operation below.
        local.audioOnly = false;
        if (IMeetingController *controller = _window.controller())
            controller->videoOperation(local, KyMeetingDataProvider::SourceCamera);
        emit holdMediaApplied(local.stream.audioMute);
    }
    // Also published for a share-join call, which skips the camera and microphone part above.
    QuickApplication::publishEvent(QByteArrayLiteral("sigMediaOnhold"), Qt::AutoConnection, isOnHold);
    _closeHoldPopups(isOnHold);
}

void MeetingHostState::_closeHoldPopups(bool isOnHold)
{
    // Entering takes the participants window and the invitation away. Leaving closes nothing here
    // and only emits the signal.
    if (isOnHold) {
        if (IMeetingController *controller = _window.controller())
            controller->hideCompereWindow();
        closeAndDeleteLater(_inviteLink);
        _inviteLink = nullptr;
    }
    emit holdPopupsClosing(isOnHold);
}

// The waiting-room page's leave button.
void MeetingHostState::onLeaveMeetingFromWaitingRoom()
{
    emit leaveRequested();
}

// Data code 5: the conference members changed.
void MeetingHostState::handleConfMemberChanged()
{
    KyMeetingDataProvider *provided = _window.provider();
    if (!provided)
        return;
    // Read in place: a member report carries the whole roster, and nothing below stores a new one.
    const KyMeetingDataProvider::ParticipantInfo &members = provided->callParticipantInfoRef();
    // Refers into the provider's roster like members, so it must not be kept beyond this handler.
    const PyxaSDK::KyConfInfo &conf = members.confInfo;
    const int contentState = provided->contentStateRef()->state;
    const bool shareJoin = provided->meetingMode() == kShareJoinMeetingMode;
    const bool contentPresent = members.contentPresent;

    if (shareJoin && _window.noticeBar()) {
        _window.noticeBar()->setContentShareHidden(contentPresent);
        _window.noticeBar()->setContentShareDisabled(contentPresent);
    }
    _window.videoContainer()->setHasContent(contentPresent);
    // While this endpoint shares, the caption is refreshed. Otherwise the request bubble needs a
    // count that changed and is not zero: 1 to 2 passes, 2 to 2 does not, and a single request is
    // also held back by flag44.
    if (contentState == kSharingContentState) {
        _window.sharing->refreshFocusCaption();
    } else if (!members.inWaitingRoom && members.contentRequestCount > 0 &&
               members.contentRequestCount != members.previousContentRequestCount && provided->confProperty().flag2 &&
               !(members.contentRequestCount == 1 && conf.flag44)) {
        _window.sharing->refreshContentRequestBubble();
    }
    const KyMeetingDataProvider::WhiteboardState *whiteboard = provided->whiteboardStateRef();
    // A whiteboard action is still recorded although the content has gone, and this endpoint is
    // not the one sharing.
    if (!contentPresent && whiteboard->action != 0 && contentState != kSharingContentState) {
        emit sharedContentGone();
    }
    _window.toolBar()->setParticipantCount(conf.totalEpCount);
    if (_window.sharing->shareBar())
        _window.sharing->shareBar()->updateParticipants(conf.totalEpCount, _isHost);
    // Waiting-room counts go to the tool bars only with host rights; the participant count above
    // goes there for everyone.
    if (provided->hasHostRights(true)) {
        _window.toolBar()->setWaitingRoomCount(conf.holdcount);
        if (_waitingRoomBubble)
            _waitingRoomBubble->setWaitingInfo(_waitingRoomPromptedCount,
                                               QCoreApplication::translate("MeetingWindow", "人正在等候室"));
        if (_window.sharing->shareBar())
            _window.sharing->shareBar()->setWaitingRoomCount(conf.holdcount);
    }
    KyContentZoomManager::instance()->setEnabled(contentPresent);

    // A minimised window needs no layout, so the report ends here, before the waiting-room prompt
    // and the join tone. In the dual-only mode the work goes on.
    if (_window.windowMinimised() && provided->displayModeRef()->mode != kDualOnlyDisplayMode) {
        if (_relayoutAfterAccept) {
            // Done once after an accepted invitation; later reports on a minimised window skip it.
            _window.layoutController()->onAction(KyLayoutController::ActionConfWindowFlag);
            _relayoutAfterAccept = false;
        }
        return;
    }
    // An empty text is no new source, so the listeners keep the one they have.
    if (members.currentText != members.previousText && !members.currentText.isEmpty()) {
        const bool annotate = whiteboard->value3 != 0;
        emit focusSourceChanged(members.currentText, annotate);
        if (annotate)
            _window.videoContainer()->reloadAnnotations();
    }
    _window.layoutController()->updatePageButtons();
    // With one person to display a locked cell is released. Any other layout becomes the gallery,
    // except in the waiting room and in a share-join meeting.
    if (conf.totalDisplayPeopleNum == 1) {
        if (_window.videoContainer()->layoutMode() == kLockedLayoutMode)
            _window.layoutController()->leaveLockedMode(kNoLayoutMode, true);
        else if (!members.inWaitingRoom && !shareJoin)
            _window.videoContainer()->setLayoutMode(kGalleryLayoutMode, false);
    }
    _handleWaitingRoomCount(conf.holdcount);
    _playJoinTone(conf);
    // Zero or more than 10000 endpoints leaves the page count as it was. The count is set before
    // the layout action that follows it.
    if (conf.totalEpCount >= 1 && conf.totalEpCount <= kMaxEndpoints) {
        _window.videoContainer()->setLayoutPageCount(members.pageCount);
        _window.layoutController()->onAction(KyLayoutController::ActionConnected);
    }
}

// Prompts on a rise and follows a fall quietly. From 0 to 2 the bubble shows for 20 seconds;
// another report of 2 does nothing; 1 only updates a bubble still on screen; 3 shows it again with
// a new 20 seconds.
void MeetingHostState::_handleWaitingRoomCount(int count)
{
    KyMeetingDataProvider *provided = _window.provider();
    if (!provided)
        return;
    // Resetting the remembered count lets the next person who waits prompt again, even if the
    // number equals the last one prompted.
    if (count == 0 || provided->callParticipantInfoRef().inWaitingRoom) {
        _waitingRoomPromptedCount = 0;
        if (_waitingRoomBubble)
            _waitingRoomBubble->hide();
        return;
    }
    IMeetingController *controller = _window.controller();
    // These returns leave the remembered count alone. Arrivals while the participants window is
    // visible are thus still new to the first report after it closes.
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
            // Stopped before the deferred deletion, so that the old timer can't fire in between
            // and hide the bubble early.
            _waitingRoomBubbleTimer->stop();
            _waitingRoomBubbleTimer->deleteLater();
        }
        _waitingRoomBubbleTimer = new QTimer(this);
        connect(_waitingRoomBubbleTimer, &QTimer::timeout, this, &MeetingHostState::_hideWaitingRoomBubble);
        _waitingRoomBubbleTimer->setSingleShot(true);
        _waitingRoomBubbleTimer->start(kWaitingBubbleMs);
    }
    // Stored before the bubble is filled below, because its text is made from the member.
    _waitingRoomPromptedCount = count;
    if (!_waitingRoomBubble) {
        // Above the video area, which is native: in the overlay tool window that carries the notice bar.
        QWidget *container = KyContainerWidget::containerOf(_window.window);
        if (!container)
            container = _window.overlayContainer();
        _waitingRoomBubble = new WaitingRoomBubbleView(container ? container : _window.window);
        connect(_waitingRoomBubble, &WaitingRoomBubbleView::sigNeverPromptBtnClicked, this,
                &MeetingHostState::onWaitingRoomNeverPromptBtnClicked);
        connect(_waitingRoomBubble, &WaitingRoomBubbleView::sigCheckBtnClicked, this,
                &MeetingHostState::onWaitingRoomCheckBtnClicked);
        connect(_waitingRoomBubble, &WaitingRoomBubbleView::sigCloseBtnClicked, this,
                &MeetingHostState::onWaitingRoomCloseBtnClicked);
    }
    // stackUnder works between siblings only, hence the comparison of the parents.
    if (_window.noticeBar() && _window.noticeBar()->parentWidget() == _waitingRoomBubble->parentWidget())
        _window.noticeBar()->stackUnder(_waitingRoomBubble);
    _waitingRoomBubble->show();
    _window.placeAboveToolBarButton(_waitingRoomBubble, kParticipantsButton);
    // Raised after the notice bar was put under it and after it was placed, so that it ends up on
    // top of its siblings.
    _waitingRoomBubble->raise();
    _waitingRoomBubble->setWaitingInfo(_waitingRoomPromptedCount,
                                       QCoreApplication::translate("MeetingWindow", "人正在等候室"));
    _window.frame->bottomBar->show();
}

void MeetingHostState::_hideWaitingRoomBubble()
{
    if (_waitingRoomBubble)
        _waitingRoomBubble->hide();
}

void MeetingHostState::onWaitingRoomNeverPromptBtnClicked()
{
    // Bars later prompts only: the bubble on screen isn't touched here, and the tool bar's waiting
    // count goes on changing.
    _waitingRoomNeverPrompt = true;
}

void MeetingHostState::onWaitingRoomCheckBtnClicked()
{
    // While the participants window is visible, _handleWaitingRoomCount shows no new bubble.
    if (IMeetingController *controller = _window.controller())
        controller->loadCompereWindow(true);
}

void MeetingHostState::onWaitingRoomCloseBtnClicked() {}

// The join tone: once after a connect, and again whenever the meeting comes back to one entry from none.
void MeetingHostState::_playJoinTone(const PyxaSDK::KyConfInfo &info)
{
    // With the sound turned off the flags below do not move either, so they keep their state until
    // it is turned on again.
    if (!KyCache::instance()->getBool(KyCacheKeys::settingEnterSound(), true))
        return;
    const size_t entries = info.entries.size();
    // After a connect, a first report of one entry rings and marks the tone done. Going on to 3
    // entries is silent, a fall to 0 clears the mark, and the next single entry rings again.
    if (entries == 1) {
        if (!_joinToneDone) {
            _joinToneDone = true;
            emit ringRequested(AppPaths::enterSoundFile(), false);
        }
        return;
    }
    // The case of joining a meeting that already has several entries: the first such report after
    // the connect rings, unless the tone was already played for a single entry.
    if (_isConnected) {
        _isConnected = false;
        if (!_joinToneDone)
            emit ringRequested(AppPaths::enterSoundFile(), false);
    }
    // More than one entry counts as done, so a meeting that shrinks from 3 entries to 1 stays
    // silent.
    _joinToneDone = entries > 1;
}
