/*
 * Ties the record button to its menu, its two dialogs and a RecordPresenter. The mode given at
 * construction decides which events the view hears and how its menu works: the meeting window's
 * view carries choices out through the presenter, the share tool bar's only publishes them. States
 * travel the other way, from the presenter over the bus into the menu. Menu and dialogs are
 * created when needed and kept for reuse, so code that touches them first checks that they exist.
 */
#include "recordview.h"

#include "kydialog.h"
#include "kypopupguard.h"
#include "logmessage.h"
#include "quickapplication.h"
#include "quickeventnames.h"
#include "recordmanager.h"
#include "recordmodel.h"
#include "recordpresenter.h"
#include "recordviewhandler.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>

#include <cmath>

namespace {
// These action names travel in the same event as the button states, which is why
// on_sigSetMeetingwindowRecordAction filters by text.
constexpr char kRealCloseMeeting[] = "realCloseMeeting";
constexpr char kRefreshToolBarPolicy[] = "refreshToolBarPolicy";
constexpr char kLocalRecordStatusChanged[] = "LocalRecordStatusChanged";
constexpr char kRecordMode[] = "recordMode";
constexpr char kAudioOnlyMode[] = "1";
constexpr int kLeaveDialogHeight = 166;
constexpr int kNoticeCountdownSeconds = 3;
// The leave question's buttons, in the order they are added.
enum LeaveAnswer { LeaveNotNow = 0, LeaveStopRecording = 1, LeaveKeepRecording = 2 };
// The share tool bar's menu, shown before any state came in: both recordings available.
constexpr int kDefaultMenuStates =
    RecordingSelectionMenu::CloudRecordingAvailable | RecordingSelectionMenu::LocalRecordingAvailable;

} // namespace

RecordView::RecordView(bool shareToolbarMode, RecordViewHandler *handler)
    : _presenter(new RecordPresenter), _handler(handler), _shareToolbarMode(shareToolbarMode)
{
    RecordingSelectionMenu::registerMetaTypes();
    QList<const char *> events = {QuickEventNames::sigSetupRecordingSelectionMenuStates,
                                  QuickEventNames::sigShowCloseCloudRecordDialog,
                                  QuickEventNames::sigShowRecordModelDialog, QuickEventNames::sigAICaptionViewRaised};
    // Recording actions go to the meeting window's view alone, so they are not carried out twice
    // while both views exist. The share tool bar's view listens to the button state instead.
    if (_shareToolbarMode) {
        events << QuickEventNames::sigSetMeetingwindowRecordAction;
        // Created at once, so that state bits arriving before the first showing have a menu to
        // land in.
        _createShareToolbarMenu();
    } else {
        events << QuickEventNames::sigRecordingAction << QuickEventNames::sigUpdateCloudRecordingStateWhenAcceptedCall;
    }
    for (const char *name : events) {
        QuickApplication::connectUnsubscribeOnDestroyed(this);
        QuickApplication::subscibeEvent(this, QByteArray(name), -1);
    }
    // The presenter is already subscribed by now; until this call it would write cloud answers
    // into the model just as the meeting window's does.
    _presenter->setShareToolbarMode(_shareToolbarMode);
}

RecordView::~RecordView()
{
    // Deleted later and not at once, because the view may be going away inside a signal or
    // callback of one of these widgets. Those never created are skipped.
    for (QWidget *widget : {static_cast<QWidget *>(_menu.data()), static_cast<QWidget *>(_leaveDialog.data()),
                            static_cast<QWidget *>(_noticeDialog.data())}) {
        if (widget)
            widget->deleteLater();
    }
}

RecordingSelectionMenu *RecordView::menu() const
{
    return _menu.data();
}

KyDialog *RecordView::leaveDialog() const
{
    return _leaveDialog.data();
}

KyDialog *RecordView::noticeDialog() const
{
    return _noticeDialog.data();
}

bool RecordView::event(QEvent *event)
{
    return dispatchQuickEvent(this, event) || QObject::event(event);
}

void RecordView::_createShareToolbarMenu()
{
    // No parent: the share tool bar floats over the shared screen, and so does its menu.
    _menu = new RecordingSelectionMenu(nullptr, RecordingSelectionMenu::ArrowTop, 1);
    // Captures nothing, so it does not depend on the view's lifetime. It only announces the
    // choice; in this mode the view's own presenter starts and stops nothing from the menu.
    _menu->setRecordingCallback([](RecordingSelectionMenu::RecordingType type, bool start) {
        QuickApplication::publishEvent(QuickEventNames::sigSetupSharetoolbarRecordingSelectionMenuStates,
                                       Qt::AutoConnection, type, start);
    });
}

// ---------------------------------------------------------------------------------------------------------------------
// The menu

void RecordView::showRecordingSelectionMenu(bool onlyWhenVisible)
{
    // Asked for on every showing, since anchors and layout change with the window. Without a
    // handler a default-constructed info is used.
    const RecordLayoutInfo info = _handler ? _handler->recordLayoutInfo() : RecordLayoutInfo();
    if (_shareToolbarMode) {
        if (!_menu)
            _createShareToolbarMenu();
        // Holds states that came in while there was no menu; 0 means nothing is waiting.
        if (_pendingMenuStates != 0)
            _menu->setupStates(_pendingMenuStates);
        _menu->showAt(QPoint(int(std::trunc(_menu->arrowAlignedX(info.shareToolbarAnchor))), info.anchorPoint.y()));
        // The share tool bar's menu is neither announced as shown nor tied to the local-recording
        // signal; all below belongs to the meeting window.
        return;
    }
    // Lets a caller re-place an open menu without opening a closed one.
    if (onlyWhenVisible && (!_menu || !_menu->isVisible()))
        return;
    // This method runs on each showing, so the flag keeps the connection single. Otherwise a menu
    // shown three times would have one status change handled three times.
    if (!_localStatusConnected) {
        _localStatusConnected = true;
        connect(RecordManager::instance(), &RecordManager::sigLocalRecordStatusChanged, this,
                [this](bool isInRecord, const QString &) { _onLocalRecordStatusChanged(isInRecord); });
    }
    if (!_menu) {
        _menu = new RecordingSelectionMenu(info.menuParent, RecordingSelectionMenu::ArrowBottom, 0);
        // A pop-up also closes by itself (a press outside it, Escape): the tool bar hears of that as of any hiding.
        if (KyPopupGuard *guard = KyPopupGuard::of(_menu))
            connect(guard, &KyPopupGuard::sigHidden, this, [this] { _publishMenuShown(false); });
    }
    // Repeated for each showing, also with a kept menu, because the opener comes from the fresh
    // info.
    if (KyPopupGuard *guard = KyPopupGuard::of(_menu))
        guard->setOpener(info.menuOpener);
    // Replaced on each showing so that the captured info is the one of this showing; a local
    // recording started from the menu gets its first layout from it. For cloud recording the start
    // argument is ignored and the model's state decides.
    _menu->setRecordingCallback([this, info](RecordingSelectionMenu::RecordingType type, bool start) {
        if (type == RecordingSelectionMenu::RecordingTypeLocal) {
            if (start)
                _presenter->startLocalRecord(info);
            else
                _presenter->stopLocalRecord();
        } else {
            _presenter->toggleCloudRecord();
        }
    });
    // Moves left by half the inner widget's offset, truncated: anchor x 200 and offset 15 give 200
    // - 7 = 193. The menu's height is taken off y, so its lower edge sits on the anchor: 600 - 120
    // = 480.
    const int x = info.anchorPoint.x() - int(std::trunc(0.5 * _menu->trueWidget()->x()));
    _menu->showAt(QPoint(x, info.anchorPoint.y() - _menu->height()));
    // Must follow showAt, because refreshToolBarPolicy publishes the menu's visibility as it is at
    // that moment.
    _publishMenuShown(true);
}

void RecordView::hideRecordingSelectionMenu()
{
    if (!_menu)
        return;
    _menu->hide();
    // A pop-up's guard reports its hiding itself (sigHidden above).
    if (!_shareToolbarMode && !KyPopupGuard::of(_menu))
        _publishMenuShown(false);
}

void RecordView::_publishMenuShown(bool shown)
{
    QuickApplication::publishEvent(QuickEventNames::sigRecordingSelectionMenuIsShowed, Qt::AutoConnection, shown);
    refreshToolBarPolicy();
}

void RecordView::refreshToolBarPolicy()
{
    // Without a menu there is no visibility to report, and nothing is published.
    if (!_menu)
        return;
    QuickApplication::publishEvent(QuickEventNames::sigSetMeetingwindowRecordAction, Qt::AutoConnection,
                                   QString::fromLatin1(kRefreshToolBarPolicy), _menu->isVisible());
}

void RecordView::_onLocalRecordStatusChanged(bool isInRecord)
{
    QuickApplication::publishEvent(QuickEventNames::sigSetMeetingwindowRecordAction, Qt::AutoConnection,
                                   QString::fromLatin1(kLocalRecordStatusChanged), isInRecord);
    // A start needs only the announcement above; the rest puts menu and button back after an end.
    if (isInRecord)
        return;
    // Set directly because the refresh below publishes menu bits only while recording is shown and
    // local recording is enabled; with either switched off, the menu would keep its running state.
    if (_menu)
        _menu->setupStates(RecordingSelectionMenu::LocalRecordingAvailable);
    _presenter->refreshRecordButtonState();
}

void RecordView::updateLocalRecordLayoutIfNeeded()
{
    _presenter->updateLocalRecordLayoutIfNeeded(_handler ? _handler->recordLayoutInfo() : RecordLayoutInfo());
}

void RecordView::on_sigToolBarClickEvent(int buttonId)
{
    // With local recording enabled the button opens or closes the menu; without it there is
    // nothing to choose, and a click acts on cloud recording at once. A click on another button
    // closes the menu.
    if (buttonId == kRecordButton) {
        const bool localEnabled = RecordManager::instance()->isLocalRecordEnabled();
        logMessage("UI", 2, "(record) btRecord clicked enableLocalRecording=%d", localEnabled);
        if (!localEnabled)
            _presenter->toggleCloudRecord();
        else if (_menu && _menu->isVisible())
            hideRecordingSelectionMenu();
        else
            showRecordingSelectionMenu(false);
        return;
    }
    if (!_menu)
        return;
    _menu->hide();
    // A pop-up's guard reports its hiding itself (sigHidden above).
    if (!_shareToolbarMode && !KyPopupGuard::of(_menu))
        _publishMenuShown(false);
}

// ---------------------------------------------------------------------------------------------------------------------
// Bus events

void RecordView::on_sigSetupRecordingSelectionMenuStates(RecordingSelectionMenu::RecordingState state)
{
    if (_menu)
        _menu->setupStates(state);
}

void RecordView::on_sigShowCloseCloudRecordDialog(bool isShow)
{
    // Never creates the question, only shows or hides one already built by
    // confirmLeaveWhileRecording. The idle answer sends false here.
    if (_leaveDialog)
        _leaveDialog->setVisible(isShow);
}

void RecordView::on_sigAICaptionViewRaised(bool)
{
    if (_menu)
        _menu->setRaiseOnShow(true);
}

void RecordView::on_sigSetMeetingwindowRecordAction(QString type, bool)
{
    // Only the three button states matter here. Other texts, such as the tool bar policy that this
    // class itself publishes, must not touch the menu.
    if (type != QLatin1String("resetRecordButtonStateToNormalDisabled") &&
        type != QLatin1String("resetRecordButtonStateToSelected") &&
        type != QLatin1String("resetRecordButtonStateToNormal"))
        return;
    const bool localEnabled = RecordManager::instance()->isLocalRecordEnabled();
    if (_menu) {
        // Applies the menu's own states again, or clears them when local recording is disabled.
        // Whatever was waiting is outdated from here on.
        _menu->setupStates(localEnabled ? _menu->states() : 0);
        _pendingMenuStates = 0;
    } else {
        // Kept for the next showing, which creates the menu and applies them. With local recording
        // enabled that means both recordings available.
        _pendingMenuStates = localEnabled ? kDefaultMenuStates : 0;
    }
}

void RecordView::on_sigRecordingAction(int action)
{
    // Start and stop are carried out as asked, without consulting the model's state as a toggle
    // would. Unlisted actions are ignored.
    switch (action) {
    case RecordingActionStartLocal:
        _presenter->startLocalRecord(_handler ? _handler->recordLayoutInfo() : RecordLayoutInfo());
        break;
    case RecordingActionStopLocal:
        _presenter->stopLocalRecord();
        break;
    case RecordingActionStartCloud:
        _presenter->startCloudRecord();
        break;
    case RecordingActionStopCloud:
        _presenter->stopCloudRecord();
        break;
    default:
        break;
    }
}

void RecordView::on_sigShowRecordModelDialog(QString recordInfo)
{
    _showRecordModelNotice(recordInfo);
}

void RecordView::on_sigUpdateCloudRecordingStateWhenAcceptedCall(bool)
{
    _presenter->stopCloudRecordIfStartedByMySelf();
}

// ---------------------------------------------------------------------------------------------------------------------
// The audio-only notice

void RecordView::_showRecordModelNotice(const QString &recordInfo)
{
    QJsonParseError error{};
    // Empty or malformed text sets the error and counts as not audio-only, as does valid JSON that
    // is not an object. {"recordMode":"1"} is the form that passes all tests below.
    const QJsonDocument document = QJsonDocument::fromJson(recordInfo.toUtf8(), &error);
    const QJsonObject object = document.object();
    // Only the text "1": a number 1 is another record mode.
    const bool audioOnly = error.error == QJsonParseError::NoError && document.isObject() &&
                           object.contains(QLatin1String(kRecordMode)) &&
                           object.value(QLatin1String(kRecordMode)).isString() &&
                           object.value(QLatin1String(kRecordMode)).toString() == QLatin1String(kAudioOnlyMode);
    const bool ownRoom = _handler && _handler->recordLayoutInfo().isMyMeetingRoom;
    if (!_noticeDialog) {
        // The first event chooses the button, whatever its record mode.
        _noticeDialog = new KyDialog(KyDialog::ContentText, KyDialog::BottomButtons, nullptr);
        _noticeDialog->hideCloseButton();
        _noticeDialog->setShowMask(true);
        if (audioOnly)
            _noticeDialog->addButton(tr("我知道了"), KyDialogButton::Blue);
        else
            _noticeDialog->addButton(tr("我知道了") + QStringLiteral("(%1s)"), KyDialogButton::Blue,
                                     kNoticeCountdownSeconds);
        KyDialog *dialog = _noticeDialog;
        // The dialog is its own context object, so the connection ends with it and the captured
        // pointer cannot outlive it.
        connect(dialog, &KyDialog::clickedButton, dialog, [dialog](int) { dialog->hide(); });
    }
    // For other record modes the dialog has been prepared but stays hidden.
    if (!audioOnly)
        return;
    _noticeDialog->setSubTitle(tr("仅音频录制中"));
    // Nothing tells when the minutes belong in the text; the phrase stays translated for when it does.
    const QString minutes = tr("和会议纪要");
    Q_UNUSED(minutes)
    const QString hint = ownRoom ? tr("，如需同时录制视频，请前往客户端\"设置 - 录制\"修改。") : QString();
    // The first place is filled with nothing and the second with the hint, which is empty unless
    // the room is the user's own: "该会议室已开启仅音频录制功能".
    _noticeDialog->setMessage(tr("该会议室已开启仅音频录制%1功能%2").arg(QString(), hint));
    _noticeDialog->showCenter(nullptr, false);
}

// ---------------------------------------------------------------------------------------------------------------------
// Leaving

void RecordView::confirmLeaveWhileRecording(bool endForAll, int count, bool flag, QWidget *dialogParent,
                                            QWidget *centerOn)
{
    RecordModel *model = RecordManager::instance()->recordModel();
    const bool mine = model->flag(RecordModel::isCloudRecordRequestedByMySelf);
    logMessage("UI", 2, "(record) confirmLeaveWhileRecording endForAll=%d count=%d flag=%d mine=%d", endForAll, count,
               flag, mine);
    // Asks only if this client requested the recording and the meeting is not being ended for all.
    // For example, count 2 with endForAll false asks; count 1 with flag false goes straight on to
    // stopping and closing.
    if (mine && !endForAll && (count > 1 || flag)) {
        // Built once: a later call's dialogParent is not used, whereas centerOn applies each time.
        if (!_leaveDialog) {
            _leaveDialog = new KyDialog(KyDialog::ContentText, KyDialog::BottomButtons, dialogParent);
            _leaveDialog->hideCloseButton();
            _leaveDialog->setFixedHeight(kLeaveDialogHeight);
            _leaveDialog->setMessage(tr("会议录制中，离开会议后是否停止录制"));
            // _onLeaveAnswer compares the clicked button's number with LeaveAnswer, so a button
            // added, removed or moved needs the same change in that enum.
            _leaveDialog->addButton(tr("暂不退会"), KyDialogButton::White);
            _leaveDialog->addButton(tr("停止录制并退会"), KyDialogButton::White);
            _leaveDialog->addButton(tr("继续录制并退会"), KyDialogButton::Blue);
            connect(_leaveDialog, &KyDialog::clickedButton, this, &RecordView::_onLeaveAnswer);
        }
        // Set before showing, because a change of modality does not take effect on a window that
        // is already visible.
        _leaveDialog->setWindowModality(Qt::ApplicationModal);
        _leaveDialog->showCenter(centerOn, false);
        // The close is not published yet; _onLeaveAnswer does so once the user has chosen.
        return;
    }
    // Stop rather than toggle: a toggle acts on the model's state, and while this client's start is still
    // unanswered (or after a stop reported as 3) it would start a recording on the way out.
    if (mine)
        _presenter->stopCloudRecord();
    QuickApplication::publishEvent(QuickEventNames::sigSetMeetingwindowRecordAction, Qt::AutoConnection,
                                   QString::fromLatin1(kRealCloseMeeting), endForAll);
}

void RecordView::_onLeaveAnswer(int sign)
{
    // Stops before the close is published, so the request reaches the SDK adaptor ahead of
    // whatever the closing sets off. Keeping the recording skips this and leaves the model's flags
    // as they are.
    if (sign == LeaveStopRecording)
        _presenter->stopCloudRecord();
    _leaveDialog->hide();
    if (sign == LeaveNotNow)
        return;
    // Always false here, since the question is asked only when the meeting is not being ended for
    // all.
    QuickApplication::publishEvent(QuickEventNames::sigSetMeetingwindowRecordAction, Qt::AutoConnection,
                                   QString::fromLatin1(kRealCloseMeeting), false);
}
