/*
 * Turns published recording actions and results into changes on the meeting window's bars, notice
 * and side panel. A string-typed action is sorted in one slot: three of its values are button
 * states, stored first and then applied, so that a share bar made later can be given the same
 * state. Results become text and end in one floating notice, which an outside clock removes by
 * calling the tick method. Live mode is entered once and builds the exit button, whose caption
 * later depends on who hosts the broadcast. Window parts are fetched through functions at each
 * use, and several of them may be null.
 */
#include "meetingrecording.h"

#include "baseframelesswidget.h"
#include "closelater.h"
#include "imeetingcontroller.h"
#include "kyaicaptionhandler.h"
#include "kycache.h"
#include "kycachekeys.h"
#include "kycontainerwidget.h"
#include "kylivesidebar.h"
#include "kymeetingdataprovider.h"
#include "kytoast.h"
#include "kytoastdialog.h"
#include "kytoolbar.h"
#include "kytoolbarbutton.h"
#include "kytoolbarcontroller.h"
#include "logmessage.h"
#include "meetingnotifywidget.h"
#include "meetingsettings.h"
#include "meetingsharebar.h"
#include "meetingwindowframe.h"
#include "recordfinishnotice.h"
#include "recordview.h"
#include "subtitlebar.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace {
constexpr char kUiTag[] = "UI";
// The three button states: disabled is idle and not clickable, selected is recording, normal is
// idle and clickable. They are matched as exact strings, so a changed spelling makes the action
// fall through unnoticed.
constexpr char kStateDisabled[] = "resetRecordButtonStateToNormalDisabled";
constexpr char kStateSelected[] = "resetRecordButtonStateToSelected";
constexpr char kStateNormal[] = "resetRecordButtonStateToNormal";
// These three arrive through the same slot as the button states but are handled and left before
// the state is stored, so they never overwrite the remembered one.
constexpr char kRealCloseMeeting[] = "realCloseMeeting";
constexpr char kRefreshToolBarPolicy[] = "refreshToolBarPolicy";
constexpr char kLocalRecordStatusChanged[] = "LocalRecordStatusChanged";
// The share tool bar's record button (its type bit).
constexpr int kShareRecordButton = 16;
// The result notice stays for this many ticks of the duration clock.
constexpr int kRecordNoticeTicks = 3;
// Taken off the anchor's height to place the recording menu at the upper edge of the bottom bar.
constexpr int kBottomBarHeight = 56;
constexpr int kContentSharing = 2;
// Live mode: the window's size, the side panel's width, the exit button.
constexpr int kLiveWidth = 1320;
// The side panel takes 360 of the 1320 width, which leaves 960 for the rest, less any margins.
constexpr int kLiveHeight = 628;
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

// Used only when the result came without its own reason text. Code 0 is the success case and
// shares this path, so a finished recording is announced by the same notice as a failure.
QString cloudRecordIdleText(int err)
{
    switch (err) {
    case 0:
        return QCoreApplication::translate("MeetingWindow", "录制完成，录制视频已保存到云会议室管理员的文件夹中");
    case 3901:
        return QCoreApplication::translate("MeetingWindow", "录制参数错误");
    case 3902:
        return QCoreApplication::translate("MeetingWindow", "没有录制权限");
    case 3903:
        return QCoreApplication::translate("MeetingWindow", "云会议室不属于任何企业，无法录制");
    case 3904:
        return QCoreApplication::translate("MeetingWindow", "录制的存储空间已满，您无法开始录制");
    case 3905:
        return QCoreApplication::translate("MeetingWindow", "云会议室存储空间已满，不能再发起录制");
    case 3906:
        return QCoreApplication::translate("MeetingWindow", "所属部门的云会议室存储空间已满，不能再发起录制");
    case 3907:
        return QCoreApplication::translate("MeetingWindow", "所属企业的云会议室存储空间已满，不能再发起录制");
    default:
        return QCoreApplication::translate("MeetingWindow", "未知原因，无法发起录制");
    }
}

// A separate table from the idle-state one: here 639 to 641 carry the storage messages that 3905
// to 3907 carry there, and 3903 and 3904 are worded differently. A new code may have to be added
// to both.
QString recordErrorText(int code)
{
    switch (code) {
    case 639:
        return QCoreApplication::translate("MeetingWindow", "云会议室存储空间已满，不能再发起录制");
    case 640:
        return QCoreApplication::translate("MeetingWindow", "所属部门的云会议室存储空间已满，不能再发起录制");
    case 641:
        return QCoreApplication::translate("MeetingWindow", "所属企业的云会议室存储空间已满，不能再发起录制");
    case 3903:
        return QCoreApplication::translate("MeetingWindow", "云会议室不属于任何单位，无法录制");
    case 3904:
        return QCoreApplication::translate("MeetingWindow", "录制的存储空间已满，录制服务暂时不可用");
    default:
        // An unknown code would otherwise toast nothing at all.
        return QCoreApplication::translate("MeetingWindow", "未知原因，无法发起录制");
    }
}
} // namespace

// None of the functions in parts is called here, because what they return is made after this
// object.
MeetingRecording::MeetingRecording(WindowParts parts, QObject *parent) : QObject(parent), _parts(std::move(parts))
{
    _recordView.reset(new RecordView(false, this));
}

MeetingRecording::~MeetingRecording()
{
    // The notice is created without a parent, so no parent would delete it; it has to be closed
    // and released here.
    if (_recordFinishNotice) {
        _recordFinishNotice->close();
        _recordFinishNotice->deleteLater();
    }
}

QList<QByteArray> MeetingRecording::busEvents()
{
    // Each name is that of a public slot here without its "on_" prefix; keep the two in step when
    // renaming.
    return {QByteArrayLiteral("sigSetMeetingwindowRecordAction"), QByteArrayLiteral("sigHandleCloudRecordIdleState"),
            QByteArrayLiteral("sigSetCloudRecordState")};
}

void MeetingRecording::releaseRecordView()
{
    // From here on recordView() returns null, which is why the methods that use the view test it
    // first.
    _recordView.reset();
}

QWidget *MeetingRecording::_overlayParent() const
{
    KyContainerWidget *container = _parts.overlayContainer();
    // The cast gives both branches of the conditional one type; the two pointer classes differ.
    return container ? static_cast<QWidget *>(container) : _parts.window;
}

QPushButton *MeetingRecording::exitLiveButton() const
{
    return _exitLiveButton;
}

KyLiveSideBar *MeetingRecording::sideBarWindow() const
{
    return _sideBarWindow;
}

recordFinishNotice *MeetingRecording::recordNotice() const
{
    return _recordFinishNotice;
}

void MeetingRecording::reapplyRecordButtonState()
{
    // Empty means no state was published yet, and the new share bar then keeps its own defaults.
    if (!_recordButtonState.isEmpty())
        applyRecordButtonState(_recordButtonState);
}

void MeetingRecording::hideSelectionMenu()
{
    if (_recordView)
        _recordView->hideRecordingSelectionMenu();
}

void MeetingRecording::onToolBarClicked(int type)
{
    if (_recordView)
        _recordView->on_sigToolBarClickEvent(type);
}

void MeetingRecording::closeNotice()
{
    closeAndDeleteLater(_recordFinishNotice);
    // Deletion is deferred, so the guarded pointer would still point at the closed notice until
    // the event loop runs. Clearing it makes recordNotice() and tickNotice() see it as gone at
    // once.
    _recordFinishNotice = nullptr;
}

// ---------------------------------------------------------------------------------------------------------------------
// Record-button states

void MeetingRecording::on_sigSetMeetingwindowRecordAction(QString type, bool flag)
{
    if (type == QLatin1String(kRealCloseMeeting)) {
        // The recording question before leaving was answered: leave (or end for all) now.
        emit leaveConfirmed(flag);
        return;
    }
    if (type == QLatin1String(kRefreshToolBarPolicy)) {
        const bool menuOpen = _parts.menuOpen();
        // The bar is held visible when the flag is set or a menu is open; only with neither does
        // the user's setting decide, and it counts as true when it was never stored. For example,
        // flag false, no menu open and the setting off gives 0.
        bool always = true;
        if (!flag && !menuOpen)
            always = KyCache::instance()->getBool(KyCacheKeys::settingAlwaysShowToolbar(), true);
        if (KyToolBar *bar = _parts.toolBar()->toolBar())
            bar->setAlwaysShow(always ? 1 : 0);
        return;
    }
    if (type == QLatin1String(kLocalRecordStatusChanged)) {
        MeetingNotifyWidget *notice = _parts.noticeBar();
        if (!notice)
            return;
        if (flag)
            notice->showNotify(MeetingNotifyWidget::NotifyLocalRecord);
        else
            notice->hideNotify(MeetingNotifyWidget::NotifyLocalRecord);
        return;
    }
    // An unknown action leaves the remembered state as it was, so a later replay cannot pick up a
    // string that is no button state.
    if (type != QLatin1String(kStateDisabled) && type != QLatin1String(kStateSelected) &&
        type != QLatin1String(kStateNormal))
        return;
    // Stored before it is applied, because the share bar may not exist yet;
    // reapplyRecordButtonState() then brings it up to date.
    _recordButtonState = type;
    applyRecordButtonState(type);
}

void MeetingRecording::applyRecordButtonState(const QString &type)
{
    const bool disabled = type == QLatin1String(kStateDisabled);
    const bool recording = type == QLatin1String(kStateSelected);
    if (type != QLatin1String(kStateDisabled) && !recording && type != QLatin1String(kStateNormal))
        return;
    KyToolBarController *toolBar = _parts.toolBar();
    toolBar->setRecordIdle(!recording);
    // While recording, the tool bar button's enabled setting is left as the last idle state put
    // it. Disabled gives idle and not enabled, normal gives idle and enabled, and selected only
    // clears idle.
    if (!recording)
        toolBar->setRecordEnabled(!disabled);
    MeetingShareBar *shareToolbar = _parts.shareToolbar();
    if (!shareToolbar)
        return;
    // Unlike the tool bar, the share bar gets both values in every state, so selected also enables
    // its button there.
    shareToolbar->setButtonEnabled(kShareRecordButton, !disabled);
    shareToolbar->setRecordState(recording);
}

void MeetingRecording::setRecordVisilbe()
{
    KyMeetingDataProvider *provided = _parts.provider();
    if (!provided)
        return;
    const KyViewConfig config = provided->viewConfig();
    // The menu takes the whole configuration each time, as other entries than recording may have
    // changed; this must stay ahead of the early return below.
    if (MeetingSettings *menu = _parts.moreMenu())
        menu->applyViewConfig(config);
    // The tool bar is touched only when the visibility flipped between the previous configuration
    // and this one.
    if (config.recordBtnVisible == provided->previousViewConfig().recordBtnVisible)
        return;
    logMessage(kUiTag, 2, "%s, bVisible: %d", "MeetingWindow::setRecordVisilbe", config.recordBtnVisible);
    _parts.toolBar()->setRecordHidden(!config.recordBtnVisible);
}

// ---------------------------------------------------------------------------------------------------------------------
// Results and errors

void MeetingRecording::on_sigHandleCloudRecordIdleState(int err, QString reason)
{
    logMessage(kUiTag, 2, "%s", "MeetingWindow::on_sigHandleCloudRecordIdleState");
    // A reason sent along wins over the text for the code, even when the code is a known one.
    _showRecordNotice(reason.isEmpty() ? cloudRecordIdleText(err) : reason);
}

void MeetingRecording::on_sigSetCloudRecordState(PyxaSDK::KyCloudRecordState state)
{
    _cloudRecordState = state;
}

void MeetingRecording::onLocalRecordResult(bool success, int code)
{
    // Both signs must agree on success. A failure is only logged here and shows the user nothing.
    if (code != 0 || !success) {
        logMessage(kUiTag, 2, "%s Local Recording error code: %d", "MeetingWindow::onLocalRecordResult", code);
        return;
    }
    _showRecordNotice(QCoreApplication::translate("MeetingWindow", "本地录制视频已保存指定文件夹"));
}

void MeetingRecording::onSRecordErrorRecvdata(PyxaSdkAdaptor::KyBaseResult result)
{
    KyToast::instance()->showToast(recordErrorText(result.code), _parts.noticeBar());
}

// The result notice, centred over the window at the title bar's height, for three ticks of the duration clock.
void MeetingRecording::_showRecordNotice(const QString &text)
{
    // Only one notice exists at a time: a newer result replaces the older one and restarts the
    // count.
    closeAndDeleteLater(_recordFinishNotice);
    _recordFinishNotice = new recordFinishNotice(nullptr);
    _recordFinishNotice->setAttribute(Qt::WA_TranslucentBackground);
    _recordFinishNotice->setWindowFlags(kNoticeFlags);
    _recordFinishNotice->setText(text);
    // The size must be settled after the text and before the position, since centring uses the
    // notice's width.
    _recordFinishNotice->adjustSize();
    QWidget *window = _parts.window;
    // The notice has no parent, so it is moved in global coordinates. With a window 1000 wide and
    // a notice 300 wide, it starts 350 from the window's left edge.
    const QPoint origin = window->mapToGlobal(
        QPoint((window->width() - _recordFinishNotice->width()) / 2, _parts.frame->titleBar->height()));
    _recordFinishNotice->move(origin);
    _recordFinishNotice->show();
    _recordNoticeTicks = kRecordNoticeTicks;
}

void MeetingRecording::tickNotice()
{
    // Without a notice the count is not touched, so ticks that arrive between notices have no
    // effect.
    if (!_recordFinishNotice || _recordNoticeTicks <= 0)
        return;
    // The count goes 3, 2, 1, 0 and the notice closes on reaching 0. The first tick can come right
    // after showing, so the visible time lies between two and three tick intervals.
    if (--_recordNoticeTicks == 0) {
        closeAndDeleteLater(_recordFinishNotice);
        _recordFinishNotice = nullptr;
    }
}

RecordLayoutInfo MeetingRecording::recordLayoutInfo()
{
    RecordLayoutInfo info;
    QWidget *video = _parts.frame->videoHolder;
    info.layoutRect = QRect(0, 0, video->width(), video->height());
    KyMeetingDataProvider *provided = _parts.provider();
    // Without a provider the hold, sponsor and room answers keep the defaults of RecordLayoutInfo,
    // while the geometry is still filled in.
    if (provided) {
        const KyMeetingDataProvider::CallInfo call = provided->callInfo();
        info.onHold = call.participants.inWaitingRoom;
        info.isContentSponsor = provided->contentStateRef()->state == kContentSharing;
        PyxaSdkAdaptor *sdk = PyxaSdkAdaptor::getInstance();
        info.isMyMeetingRoom = sdk && sdk->isMyMeetingRoom(call.number);
    }
    QWidget *anchor = _overlayParent();
    KyToolBarController *toolBar = _parts.toolBar();
    KyToolBar *bar = toolBar ? toolBar->toolBar() : nullptr;
    const int x = bar ? int(bar->buttonPopupX(KyToolBarButton::KyToolBarButtonType_Record)) : 0;
    // The point is in the anchor's coordinates vertically: an anchor 628 high with no bottom
    // margin gives 628 - 56 = 572. Without a tool bar x falls back to 0 and the menu has no
    // opener.
    info.anchorPoint = QPoint(x, anchor->height() - kBottomBarHeight - _parts.window->contentsMargins().bottom());
    info.menuParent = anchor;
    info.menuOpener = bar ? bar->buttonForId(KyToolBarButton::KyToolBarButtonType_Record) : nullptr;
    return info;
}

// ---------------------------------------------------------------------------------------------------------------------
// Live mode

void MeetingRecording::enterLiveMode(const QString &url)
{
    if (_liveMode)
        return;
    // Set before the window is rebuilt, so a repeated call returns at once and cannot add a second
    // button or side panel. Nothing here sets it back.
    _liveMode = true;
    // The frameless kit's full-screen border attribute has no counterpart on Linux; nothing to switch.
    _parts.toolBar()->setLiveMode(true);

    BaseFramelessWidget *window = _parts.window;
    const MeetingWindowFrame &frame = *_parts.frame;
    _exitLiveButton = new QPushButton(window);
    _exitLiveButton->setObjectName(QStringLiteral("bt_exit_live"));
    _exitLiveButton->resize(kExitButtonWidth, kExitButtonHeight);
    QFont font = _exitLiveButton->font();
    font.setPointSize(kExitButtonPointSize);
    _exitLiveButton->setFont(font);
    _exitLiveButton->setText(QCoreApplication::translate("MeetingWindow", "退出直播"));
    _exitLiveButton->setStyleSheet(
        QStringLiteral("QPushButton{color:white;background-color:rgb(207, 85, 88);border-radius:3px;"
                       "padding: 6px 5px 6px 5px;font-size: 12px;}"));
    // Fits the button to its caption, so it has to follow the font, text and style sheet.
    _exitLiveButton->adjustSize();
    connect(_exitLiveButton, &QPushButton::clicked, this, &MeetingRecording::_onExitLiveClicked);
    // Adding to the layout hands the button's geometry to it; without a layout the button stays a
    // plain child of the window.
    if (QLayout *barLayout = frame.bottomBar->layout()) {
        barLayout->setContentsMargins(0, 0, kExitButtonRightMargin, 0);
        barLayout->addWidget(_exitLiveButton);
    }

    // Resized before centring, because a later resize would keep the top-left corner and move the
    // window off centre.
    window->resize(kLiveWidth, kLiveHeight);
    window->moveToScreenCenter(window->screen());

    frame.sideBar->setFixedWidth(kLiveSideBarWidth);
    _sideBarWindow = KyLiveSideBar::create(frame.sideBar);
    _sideBarWindow->loadUrl(url);
    frame.sideBarColumn->addWidget(_sideBarWindow);
    frame.sideBar->show();
    _sideBarWindow->show();

    if (KyContainerWidget *container = _parts.overlayContainer())
        container->setAttachFlag(kLiveAttachFlag, true);
    logMessage(kUiTag, 2, "%s %s", "MeetingWindow::enterLiveMode", qUtf8Printable(url));
}

void MeetingRecording::onLiveStateChanged(int callIndex, bool isStart, QString uri, QString callUri)
{
    logMessage(kUiTag, 2, "%s index:%d start:%d live:%d", "MeetingWindow::onLiveStateChanged", callIndex, isStart,
               _liveMode);
    // The URI is not used; only the caller's own URI decides the caption below.
    Q_UNUSED(uri)
    if (!_liveMode || !_exitLiveButton)
        return;
    // The broadcast is one's own when its call URI equals the local one. The host's button then
    // ends the broadcast, and anyone else's leaves it.
    _liveHost = PyxaSdkAdaptor::getInstance()->getCallUri() == callUri;
    _exitLiveButton->setText(_liveHost ? QCoreApplication::translate("MeetingWindow", "结束直播")
                                       : QCoreApplication::translate("MeetingWindow", "退出直播"));
    // The two captions can differ in width, so the button is fitted again.
    _exitLiveButton->adjustSize();
}

void MeetingRecording::_onExitLiveClicked()
{
    KyMeetingDataProvider *provided = _parts.provider();
    // The question is put by the record view and needs participant figures from the provider, so a
    // click does nothing once either is gone.
    if (!_recordView || !provided)
        return;
    const KyMeetingDataProvider::ParticipantInfo participants = provided->callParticipantInfo();
    _recordView->confirmLeaveWhileRecording(false, participants.confInfo.totalEpCount, participants.inWaitingRoom,
                                            _parts.noticeBar(), _parts.window);
}
