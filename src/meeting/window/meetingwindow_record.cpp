// The meeting window as host of recording and live broadcasting: the record-button states the record presenter
// publishes (applied to the tool bar and the share tool bar, remembered for a share tool bar made later), the
// record view's layout questions, the recording results and errors, and live mode with its side panel and exit
// button.
#include "meetingannotation.h"
#include "meetingsharing.h"
#include "meetingwindow.h"

#include "audiopagedialog.h"
#include "imeetingcontroller.h"
#include "kyaicaptionhandler.h"
#include "kycache.h"
#include "kycontainerwidget.h"
#include "kylivesidebar.h"
#include "kymeetingdataprovider.h"
#include "kytoast.h"
#include "kytoastdialog.h"
#include "kytoolbar.h"
#include "kytoolbarcontroller.h"
#include "logmessage.h"
#include "meetingsettings.h"
#include "meetingwindowui.h"
#include "recordfinishnotice.h"
#include "recordview.h"
#include "sharetoolbar.h"
#include "subtitlebar.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace {
// Carries recording and live broadcasting into the window's widgets. Named actions arrive at one
// handler, which closes the meeting, updates the bar policy or the local-record notice, or passes
// a button state on to the tool bars. Results end in a single floating notice that
// _showRecordNotice replaces and _tickRecordNotice counts down. Live mode is entered once through
// enterLiveMode, which builds the exit button and the side panel; later live reports relabel that
// button, and they are ignored until it exists.
constexpr char kUiTag[] = "UI";
// The normal state's name is the beginning of this one, so states must be compared as whole
// strings; a prefix test would take disabled for normal.
constexpr char kStateDisabled[] = "resetRecordButtonStateToNormalDisabled";
constexpr char kStateSelected[] = "resetRecordButtonStateToSelected";
constexpr char kStateNormal[] = "resetRecordButtonStateToNormal";
constexpr char kRealCloseMeeting[] = "realCloseMeeting";
constexpr char kRefreshToolBarPolicy[] = "refreshToolBarPolicy";
constexpr char kLocalRecordStatusChanged[] = "LocalRecordStatusChanged";
constexpr char kAlwaysShowToolbarKey[] = "vantor://qt.user.service/setting/alwaysShowToolbar";
// The share tool bar's record button (its type bit).
constexpr int kShareRecordButton = 16;
// The result notice stays for this many ticks of the duration clock.
constexpr int kRecordNoticeTicks = 3;
constexpr int kBottomBarHeight = 56;
constexpr int kContentSharing = 2;
// Live mode: the window's size, the side panel's width, the exit button.
constexpr int kLiveWidth = 1320;
constexpr int kLiveHeight = 628;
// The floating bottom bar gives up this width in live mode: in a window 1320 wide without a
// shadow, 960 remain for it.
constexpr int kLiveSideBarWidth = 360;
constexpr int kExitButtonWidth = 50;
constexpr int kExitButtonHeight = 26;
constexpr int kExitButtonPointSize = 10;
constexpr int kExitButtonRightMargin = 10;
// The overlay container follows the window in live mode (attach bit 4).
constexpr int kLiveAttachFlag = 4;
// The result notice floats over native video without a window manager frame.
constexpr Qt::WindowFlags kNoticeFlags =
    Qt::SubWindow | Qt::BypassWindowManagerHint | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint;

// Gives the text for a cloud recording that has ended or could not start. It is used when the
// service sends no reason of its own; 0 is the success case.
QString cloudRecordIdleText(int err)
{
    switch (err) {
    case 0:
        return MeetingWindow::tr("录制完成，录制视频已保存到云会议室管理员的文件夹中");
    case 3901:
        return MeetingWindow::tr("录制参数错误");
    case 3902:
        return MeetingWindow::tr("没有录制权限");
    case 3903:
        return MeetingWindow::tr("云会议室不属于任何企业，无法录制");
    case 3904:
        return MeetingWindow::tr("录制的存储空间已满，您无法开始录制");
    case 3905:
        return MeetingWindow::tr("云会议室存储空间已满，不能再发起录制");
    case 3906:
        return MeetingWindow::tr("所属部门的云会议室存储空间已满，不能再发起录制");
    case 3907:
        return MeetingWindow::tr("所属企业的云会议室存储空间已满，不能再发起录制");
    default:
        return MeetingWindow::tr("未知原因，无法发起录制");
    }
}

// Uses a different code range from cloudRecordIdleText: 639, 640 and 641 give the texts that 3905,
// 3906 and 3907 give there. 3903 and 3904 occur in both tables with different wording, so the two
// cannot simply be merged.
QString recordErrorText(int code)
{
    switch (code) {
    case 639:
        return MeetingWindow::tr("云会议室存储空间已满，不能再发起录制");
    case 640:
        return MeetingWindow::tr("所属部门的云会议室存储空间已满，不能再发起录制");
    case 641:
        return MeetingWindow::tr("所属企业的云会议室存储空间已满，不能再发起录制");
    case 3903:
        return MeetingWindow::tr("云会议室不属于任何单位，无法录制");
    case 3904:
        return MeetingWindow::tr("录制的存储空间已满，录制服务暂时不可用");
    default:
        // An unknown code would otherwise toast nothing at all.
        return MeetingWindow::tr("未知原因，无法发起录制");
    }
}
} // namespace

// toolBarVisible shows and hides this button along with the tool bar, and tests for null first.
QPushButton *MeetingWindow::exitLiveButton() const
{
    return _exitLiveButton;
}

KyLiveSideBar *MeetingWindow::sideBarWindow() const
{
    return _sideBarWindow;
}

// Null again once _tickRecordNotice has closed the notice, so callers must test it and not keep
// the pointer.
recordFinishNotice *MeetingWindow::recordNotice() const
{
    return _recordFinishNotice;
}

SubtitleBar *MeetingWindow::subtitleBar() const
{
    return _subtitleBar;
}

AudioPageDialog *MeetingWindow::audioDialog() const
{
    return _audioDialog;
}

// ---------------------------------------------------------------------------------------------------------------------
// Record-button states

void MeetingWindow::on_sigSetMeetingwindowRecordAction(QString type, bool flag)
{
    // The type decides what flag means: an argument for closing, a forced always-visible bar, or
    // local recording on or off. The three button states ignore it.
    if (type == QLatin1String(kRealCloseMeeting)) {
        // The recording question before leaving was answered: leave (or end for all) now.
        _closeMeeting(flag);
        return;
    }
    if (type == QLatin1String(kRefreshToolBarPolicy)) {
        const bool menuOpen = (_meetingSettings && _meetingSettings->isVisible()) ||
                              (_aiCaptionHandler && _aiCaptionHandler->isMenuVisible());
        // The stored setting counts only when flag is false and neither menu is open. With flag
        // false, no menu and the setting off, the bar gets 0; an open menu keeps it at 1, so the
        // bar does not vanish beneath its own menu.
        bool always = true;
        if (!flag && !menuOpen)
            always = KyCache::instance()->getBool(QLatin1String(kAlwaysShowToolbarKey), true);
        if (KyToolBar *bar = _toolBarController->toolBar())
            bar->setAlwaysShow(always ? 1 : 0);
        return;
    }
    if (type == QLatin1String(kLocalRecordStatusChanged)) {
        if (!_notifyWidget)
            return;
        if (flag)
            _notifyWidget->showNotify(MeetingNotifyWidget::NotifyLocalRecord);
        else
            _notifyWidget->hideNotify(MeetingNotifyWidget::NotifyLocalRecord);
        return;
    }
    // Unknown names stop here, before the assignment below, so this handler never stores a state
    // that could not be applied later.
    if (type != QLatin1String(kStateDisabled) && type != QLatin1String(kStateSelected) &&
        type != QLatin1String(kStateNormal))
        return;
    _recordButtonState = type;
    _applyRecordButtonState(type);
}

// One of the three button states, on the tool bar and (when there is one) the share tool bar.
void MeetingWindow::_applyRecordButtonState(const QString &type)
{
    const bool disabled = type == QLatin1String(kStateDisabled);
    const bool recording = type == QLatin1String(kStateSelected);
    // Repeats the handler's test for callers that pass a stored state: an empty string must leave
    // both bars as they are.
    if (type != QLatin1String(kStateDisabled) && !recording && type != QLatin1String(kStateNormal))
        return;
    _toolBarController->setRecordIdle(!recording);
    // While recording, the tool bar's enabled setting is left as it was; normal passes true and
    // disabled passes false.
    if (!recording)
        _toolBarController->setRecordEnabled(!disabled);
    if (!_sharing->shareToolbar())
        return;
    // Selected also counts as enabled here, so the button still takes clicks during a recording.
    _sharing->shareToolbar()->setButtonEnabled(kShareRecordButton, !disabled);
    _sharing->shareToolbar()->setRecordState(recording);
}

ShareToolbar *MeetingWindow::_getShareToolbar()
{
    return _sharing->getShareToolbar(0);
}

void MeetingWindow::setRecordVisilbe()
{
    KyMeetingDataProvider *provided = _provider();
    if (!provided)
        return;
    const KyViewConfig config = provided->viewConfig();
    // Comes before the comparison below because the menu takes the whole configuration, and other
    // fields may have changed while the record button's did not.
    if (_meetingSettings)
        _meetingSettings->applyViewConfig(config);
    // Compares with the configuration before this one, so the provider must have moved the old one
    // aside before this method runs.
    if (config.recordBtnVisible == provided->previousViewConfig().recordBtnVisible)
        return;
    logMessage(kUiTag, 2, "%s, bVisible: %d", "MeetingWindow::setRecordVisilbe", config.recordBtnVisible);
    _toolBarController->setRecordHidden(!config.recordBtnVisible);
}

// ---------------------------------------------------------------------------------------------------------------------
// Results and errors

void MeetingWindow::on_sigHandleCloudRecordIdleState(int err, QString reason)
{
    logMessage(kUiTag, 2, "%s", "MeetingWindow::on_sigHandleCloudRecordIdleState");
    // A reason sent along wins over the code, even when the code is 0.
    _showRecordNotice(reason.isEmpty() ? cloudRecordIdleText(err) : reason);
}

void MeetingWindow::on_sigSetCloudRecordState(PyxaSDK::KyCloudRecordState state)
{
    _cloudRecordState = state;
}

void MeetingWindow::onLocalRecordResult(bool success, int code)
{
    // Both signs of success are required: success with a code other than 0 counts as a failure,
    // which is logged and shows no notice.
    if (code != 0 || !success) {
        logMessage(kUiTag, 2, "%s Local Recording error code: %d", "MeetingWindow::onLocalRecordResult", code);
        return;
    }
    _showRecordNotice(tr("本地录制视频已保存指定文件夹"));
}

void MeetingWindow::onSRecordErrorRecvdata(PyxaSdkAdaptor::KyBaseResult result)
{
    KyToast::instance()->showToast(recordErrorText(result.code), _notifyWidget);
}

// The result notice, centred over the window at the title bar's height, for three ticks of the duration clock.
void MeetingWindow::_showRecordNotice(const QString &text)
{
    // The previous notice has to go before the pointer is overwritten. It was created without a
    // parent, so nothing else here would still reach it.
    _closeMember(_recordFinishNotice);
    _recordFinishNotice = new recordFinishNotice(nullptr);
    _recordFinishNotice->setAttribute(Qt::WA_TranslucentBackground);
    // Qt hides a widget when its window flags change, so this must come before show().
    _recordFinishNotice->setWindowFlags(kNoticeFlags);
    _recordFinishNotice->setText(text);
    // The size must fit the text before the position is worked out from it: a notice 300 wide over
    // a window 1320 wide starts 510 from the window's left edge.
    _recordFinishNotice->adjustSize();
    const QPoint origin = mapToGlobal(QPoint((width() - _recordFinishNotice->width()) / 2, _ui->titlebar->height()));
    _recordFinishNotice->move(origin);
    _recordFinishNotice->show();
    // Every new notice starts a full count, whatever was left of the one it replaced.
    _recordNoticeTicks = kRecordNoticeTicks;
}

void MeetingWindow::_tickRecordNotice()
{
    if (!_recordFinishNotice || _recordNoticeTicks <= 0)
        return;
    // The count runs 3, 2, 1, 0 and the third tick closes the notice. The first tick may follow
    // show() at once, so the notice stays up for between two and three periods of the clock.
    if (--_recordNoticeTicks == 0) {
        _closeMember(_recordFinishNotice);
        _recordFinishNotice = nullptr;
    }
}

RecordLayoutInfo MeetingWindow::recordLayoutInfo()
{
    RecordLayoutInfo info;
    info.layoutRect = QRect(0, 0, _ui->video_holder->width(), _ui->video_holder->height());
    KyMeetingDataProvider *provided = _provider();
    // Without a provider the three call-related fields keep the defaults of RecordLayoutInfo,
    // while the geometry below is still filled in.
    if (provided) {
        const KyMeetingDataProvider::CallInfo call = provided->callInfo();
        info.onHold = call.participants.inWaitingRoom;
        info.isContentSponsor = provided->contentStateRef()->state == kContentSharing;
        info.isMyMeetingRoom = _sdkAdaptor && _sdkAdaptor->isMyMeetingRoom(call.number);
    }
    // The anchor is the overlay container if there is one, otherwise the window. The point below
    // is in its coordinates, so menuParent must be the same widget.
    QWidget *anchor = _overlayParent();
    KyToolBar *bar = _toolBarController ? _toolBarController->toolBar() : nullptr;
    const int x = bar ? int(bar->buttonPopupX(KyToolBarButton::KyToolBarButtonType_Record)) : 0;
    // The point lies on the upper edge of the bottom bar: an anchor 700 high with a bottom margin
    // of 8 gives 700 - 56 - 8 = 636. Without a tool bar x is 0.
    info.anchorPoint = QPoint(x, anchor->height() - kBottomBarHeight - contentsMargins().bottom());
    info.menuParent = anchor;
    info.menuOpener = bar ? bar->buttonForId(KyToolBarButton::KyToolBarButtonType_Record) : nullptr;
    return info;
}

// ---------------------------------------------------------------------------------------------------------------------
// Live mode

void MeetingWindow::enterLiveMode(const QString &url)
{
    // A second call changes nothing, so its address is not loaded either.
    if (_liveMode)
        return;
    _liveMode = true;
    // The frameless kit's full-screen border attribute has no counterpart on Linux; nothing to switch.
    _toolBarController->setLiveMode(true);

    _exitLiveButton = new QPushButton(this);
    _exitLiveButton->setObjectName(QStringLiteral("bt_exit_live"));
    _exitLiveButton->resize(kExitButtonWidth, kExitButtonHeight);
    QFont font = _exitLiveButton->font();
    font.setPointSize(kExitButtonPointSize);
    _exitLiveButton->setFont(font);
    _exitLiveButton->setText(tr("退出直播"));
    _exitLiveButton->setStyleSheet(
        QStringLiteral("QPushButton{color:white;background-color:rgb(207, 85, 88);border-radius:3px;"
                       "padding: 6px 5px 6px 5px;font-size: 12px;}"));
    // Fits the button to its text, so it has to follow the font, the text and the style sheet,
    // which all affect the size.
    _exitLiveButton->adjustSize();
    connect(_exitLiveButton, &QPushButton::clicked, this, &MeetingWindow::_onExitLiveClicked);
    if (QLayout *barLayout = _ui->bottom_bar->layout()) {
        barLayout->setContentsMargins(0, 0, kExitButtonRightMargin, 0);
        // The layout takes the button over from the window as its parent. If the bottom bar has no
        // layout, the button stays a direct child of the window.
        barLayout->addWidget(_exitLiveButton);
    }

    // The size is set before centring, because the centred position depends on it.
    resize(kLiveWidth, kLiveHeight);
    moveToScreenCenter(screen());

    _ui->wgt_sidebar->setFixedWidth(kLiveSideBarWidth);
    _sideBarWindow = KyLiveSideBar::create(_ui->wgt_sidebar);
    _sideBarWindow->loadUrl(url);
    _ui->verticalLayout_3->addWidget(_sideBarWindow);
    _ui->wgt_sidebar->show();
    _sideBarWindow->show();

    if (_overlayContainer)
        _overlayContainer->setAttachFlag(kLiveAttachFlag, true);
    logMessage(kUiTag, 2, "%s %s", "MeetingWindow::enterLiveMode", qUtf8Printable(url));
}

void MeetingWindow::onLiveStateChanged(int callIndex, bool isStart, QString uri, QString callUri)
{
    logMessage(kUiTag, 2, "%s index:%d start:%d live:%d", "MeetingWindow::onLiveStateChanged", callIndex, isStart,
               _liveMode);
    Q_UNUSED(uri)
    if (!_liveMode || !_exitLiveButton)
        return;
    // The user is the live host when the adaptor's own call URI equals the reported one. The
    // button then offers to end the broadcast and otherwise only to leave it. The start flag and
    // the index are merely logged.
    _liveHost = _sdkAdaptor->getCallUri() == callUri;
    _exitLiveButton->setText(_liveHost ? tr("结束直播") : tr("退出直播"));
    _exitLiveButton->adjustSize();
}

void MeetingWindow::_onExitLiveClicked()
{
    KyMeetingDataProvider *provided = _provider();
    // The click itself closes nothing: it hands the question to the record view, with the
    // participant count and the waiting-room state. Without a record view or a provider it has no
    // effect.
    if (!_recordView || !provided)
        return;
    const KyMeetingDataProvider::ParticipantInfo participants = provided->callParticipantInfo();
    _recordView->confirmLeaveWhileRecording(false, participants.confInfo.totalEpCount, participants.inWaitingRoom,
                                            _notifyWidget, this);
}
