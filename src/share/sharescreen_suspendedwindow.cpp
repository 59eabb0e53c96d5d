/*
 * Runs a small always-on-top window that takes over the user's own video while the meeting window
 * is minimised. The minimise event refreshes the buttons, asks for a layout, borrows the local
 * cell and shows the window after a short delay; a layout response may then swap that cell in
 * refreshLayout. Hiding closes the extra local preview and returns the cell, so the next minimise
 * starts afresh. _cell and _needUpdate tie these paths together: a cell placed while the window is
 * hidden is only seated properly in showEvent. Button clicks request changes from the meeting, and
 * the icons follow the meeting data.
 */
#include "sharescreen_suspendedwindow.h"

#include "handupdialog.h"
#include "imeetingcontroller.h"
#include "kycontainerwidget.h"
#include "kymeetingcodes.h"
#include "kymeetingdataprovider.h"
#include "kyrendermanager.h"
#include "kywindowcontroller.h"
#include "kywindowstreams.h"
#include "logmessage.h"
#include "menubutton.h"
#include "pyxasdkadaptor.h"
#include "sdkvideoframewrapper.h"
#include "suspendwaitroomwidget.h"
#include "videocell.h"

#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QScreen>
#include <QShowEvent>
#include <QTimer>
#include <QVBoxLayout>
#include <QtMath>

namespace {
const char *const kTag = "[SmallView]";
// Qt's own upper limit for a widget's size, so a maximum width of this value leaves the width
// free.
constexpr int kMaxSize = 16777215;
// The fixed sizes must add up to the window's: 135 + 42 = 177 high, and four buttons of 60 make
// 240 wide. 240 by 135 is also a 16:9 picture.
constexpr int kVideoHeight = 135;
constexpr int kButtonBarHeight = 42;
constexpr int kButtonWidth = 60;
constexpr int kButtonTextPixels = 10;
constexpr int kButtonBarTopMargin = 3;
// Where a display change puts a visible window, from the screen's bottom-right corner.
constexpr int kDisplayRightMargin = 50;
constexpr int kDisplayBottomMargin = 100;
// The local preview cell of this window.
constexpr int kLocalOrigin = KyRenderManager::KyRenderOriginLocal2;
constexpr int kLocalStreamBit = KyLocalVideoInfo::kLocalStreamFlag;
constexpr int kMicLevels = 10;

// The selectors match the object names set in the constructor; renaming either widget there
// silently drops its background.
const char kStyleSheet[] = "QWidget#horizontalWidget{background-color: #242936;}"
                           "QWidget#ShareScreen_SuspendedWindow{background-color: #00000000;}";

const QString kMicMutedNormal = QStringLiteral(":/res/meeting/open_mic_click.png");
const QString kMicMutedHover = QStringLiteral(":/res/meeting/open_mic_click_hover.png");
const QString kMicNormal = QStringLiteral(":/res/meeting/mic_normal.png");
const QString kMicHover = QStringLiteral(":/res/meeting/mic_hover.png");
const QString kCameraNormal = QStringLiteral(":/res/meeting/camera_normal.png");
const QString kCameraHover = QStringLiteral(":/res/meeting/camera_hover.png");
const QString kCameraMutedNormal = QStringLiteral(":/res/meeting/open_camera_click.png");
const QString kCameraMutedHover = QStringLiteral(":/res/meeting/open_camera_hover.png");

QString levelIcon(int level)
{
    return QStringLiteral(":/res/meeting/mic_normal_lev%1@3x.png").arg(level);
}

// Asked afresh at each use instead of being stored, so comparisons with a cell's render id use the
// manager's current answer.
uint32_t localRenderId()
{
    return KyRenderManager::instance()->localRenderId(kLocalOrigin);
}
} // namespace

ShareScreen_SuspendedWindow::ShareScreen_SuspendedWindow(ILayoutProvider *provider, QWidget *parent)
    : BaseFramelessWidget(parent), KyAbsLayoutWindow(provider)
{
    setObjectName(QStringLiteral("ShareScreen_SuspendedWindow"));
    resize(kWidth, kHeight);
    setMinimumSize(kWidth, kHeight);
    auto *vertical = new QVBoxLayout(this);
    vertical->setObjectName(QStringLiteral("verticalLayout_2"));
    vertical->setSpacing(0);
    vertical->setContentsMargins(0, 0, 0, 0);
    _videoWidget = new QWidget(this);
    _videoWidget->setObjectName(QStringLiteral("videoWidget"));
    _videoWidget->setMinimumSize(kWidth, kVideoHeight);
    _videoWidget->setMaximumSize(kMaxSize, kVideoHeight);
    _grid = new QGridLayout(_videoWidget);
    _grid->setObjectName(QStringLiteral("gridLayout_2"));
    _grid->setSpacing(0);
    _grid->setContentsMargins(0, 0, 0, 0);
    vertical->addWidget(_videoWidget);
    _buttonBar = new QWidget(this);
    _buttonBar->setObjectName(QStringLiteral("horizontalWidget"));
    _buttonBar->setMinimumSize(0, kButtonBarHeight);
    _buttonBar->setMaximumSize(kMaxSize, kButtonBarHeight);
    vertical->addWidget(_buttonBar, 0, Qt::AlignVCenter);
    auto *row = new QHBoxLayout(_buttonBar);
    row->setObjectName(QStringLiteral("horizontalLayout"));
    row->setSpacing(0);
    // Keeps the left and right margins the style gives the row and replaces only the top and
    // bottom ones.
    int left = 0;
    int right = 0;
    row->getContentsMargins(&left, nullptr, &right, nullptr);
    row->setContentsMargins(left, kButtonBarTopMargin, right, 0);

    // Above everything and out of the window manager's hands: on X11 an override-redirect window.
    setWindowFlags(windowFlags() | Qt::Tool | Qt::FramelessWindowHint | Qt::BypassWindowManagerHint |
                   Qt::WindowStaysOnTopHint);

    // Native video paints over ordinary children: the cell's cover sits in an overlay above the video area. Only
    // above the video area: without a compositor a translucent overlay shows black and would hide the buttons.
    auto *proxy = new QWidget(this);
    proxy->setAttribute(Qt::WA_TranslucentBackground);
    proxy->setAttribute(Qt::WA_StyledBackground);
    setFramelessAttribute(KyFL::WMCombineStartMoved, true);
    KyContainerWidget *container = KyContainerWidget::create(_videoWidget);
    container->addWidget(proxy);
    // Publishes the overlay as a property of the video area, so it can be found from that widget
    // alone. The name is a lookup key and must stay the same wherever it is read.
    _videoWidget->setProperty("ky.video.proxy.widget", QVariant::fromValue<QWidget *>(proxy));
    proxy->show();

    setBackgroundColor(QColor(0, 0, 0, 255));
    setFramelessAttribute(KyFL::Effect, false);
    setFramelessAttribute(KyFL::DisplayScreenChanged, true);
    // The whole window is its title bar: a drag anywhere on it moves it.
    BaseFramelessWidget::setTitleBar(this, true);
    setAttribute(Qt::WA_TranslucentBackground, false);
    setStyleSheet(QLatin1String(kStyleSheet));

    const QString none;
    const int height = _buttonBar->maximumHeight();
    _buttons[HideButton] = new MenuButton(none, QStringLiteral(":/res/meeting/hide_smallwindow_normal.png"),
                                          QStringLiteral(":/res/meeting/hide_smallwindow_hover.png"), none, _buttonBar,
                                          kButtonWidth, height, kButtonTextPixels);
    _buttons[CameraButton] =
        new MenuButton(none, kCameraNormal, kCameraHover, QStringLiteral(":/res/meeting/camera_disabled.png"),
                       _buttonBar, kButtonWidth, height, kButtonTextPixels);
    _buttons[MicrophoneButton] =
        new MenuButton(none, kMicNormal, kMicNormal, none, _buttonBar, kButtonWidth, height, kButtonTextPixels);
    _buttons[BackButton] = new MenuButton(none, QStringLiteral(":/res/meeting/exit_smallwindow_normal.png"),
                                          QStringLiteral(":/res/meeting/exit_smallwindow_hover.png"), none, _buttonBar,
                                          kButtonWidth, height, kButtonTextPixels);
    // The array is indexed by the Button enum, so the enum's order is also the order on screen
    // from left to right. A new button needs a larger array as well as an enum value.
    for (MenuButton *button : _buttons)
        row->addWidget(button);
    _micNormalIcon = kMicNormal;
    _cameraNormalIcon = kCameraNormal;
    _waitRoom = new SuspendWaitRoomWidget(_videoWidget);
    _waitRoom->hide();
    // The panel shares grid position 0,0 with the video cell. The grid does not keep them apart,
    // so showAndUpdate has to hide one when it shows the other.
    _grid->addWidget(_waitRoom, 0, 0);
    connect(_buttons[HideButton], &MenuButton::clicked, this, &QWidget::close);
    connect(_buttons[CameraButton], &MenuButton::clicked, this, &ShareScreen_SuspendedWindow::_onRefreshCamera);
    connect(_buttons[MicrophoneButton], &MenuButton::clicked, this, &ShareScreen_SuspendedWindow::_onRefreshVoice);
    connect(_buttons[BackButton], &MenuButton::clicked, this, &ShareScreen_SuspendedWindow::_onBack);
}

ShareScreen_SuspendedWindow::~ShareScreen_SuspendedWindow()
{
    // By the time the QWidget base is destroyed, this class's hideEvent can no longer run, so the
    // borrowed cell has to be handed back here.
    _removeCell("removeVideoCell");
}

void ShareScreen_SuspendedWindow::registerWindowFactory()
{
    // The maker captures nothing and gives the window no parent; release() is what ends its life.
    KyWindowController::registerWindowFactory(kWindowType, [](ILayoutProvider *provider) -> KyAbsLayoutWindow * {
        return new ShareScreen_SuspendedWindow(provider);
    });
}

// Maps energy to ten steps of ten: 9 gives 0, 10 gives 1, 57 gives 5. Negative values fall to 0,
// and 100 would give 10 but is capped at 9, the last image.
int ShareScreen_SuspendedWindow::micLevel(int energy)
{
    if (energy <= 9)
        return 0;
    return qMin(energy / 10, kMicLevels - 1);
}

VideoCell *ShareScreen_SuspendedWindow::cell() const
{
    return _cell.data();
}

MenuButton *ShareScreen_SuspendedWindow::button(Button which) const
{
    return _buttons[which];
}

// Reaches the meeting data by casting the layout provider. The result is null when there is no
// provider or it is not a meeting controller, so callers check it before use.
KyMeetingDataProvider *ShareScreen_SuspendedWindow::_data() const
{
    auto *controller = dynamic_cast<IMeetingController *>(m_provider);
    return controller ? controller->dataProvider() : nullptr;
}

// Missing meeting data counts as not waiting, so callers then take the ordinary path and must
// still cope with having no data.
bool ShareScreen_SuspendedWindow::_inWaitingRoom() const
{
    KyMeetingDataProvider *data = _data();
    return data && data->callInfo().participants.inWaitingRoom;
}

// The window may come up while the meeting window is minimised and the meeting allows the local video window.
bool ShareScreen_SuspendedWindow::_mayShowWhileMinimised() const
{
    KyMeetingDataProvider *data = _data();
    auto *controller = dynamic_cast<IMeetingController *>(m_provider);
    return data && controller && data->canShowLocalVideoWindow() &&
           controller->testStateBit(KyMeetingCodes::StateBit::MeetingWindowMinimised);
}

// Calling winId() makes Qt create the native window if it does not exist yet, so this is put off
// until a layout request needs the id. The text is then kept in a member, which keeps the returned
// reference valid for the window's lifetime.
const std::string &ShareScreen_SuspendedWindow::_windowIdText()
{
    if (_windowId.empty())
        _windowId = std::to_string(quint64(winId()));
    return _windowId;
}

// --- the layout-window contract -------------------------------------------------------------------------------------

void ShareScreen_SuspendedWindow::onUIEvent(int code)
{
    using namespace KyMeetingCodes::UIEvent;
    switch (code) {
    case MeetingWindowMinimised: {
        KyMeetingDataProvider *data = _data();
        if (!data || !data->canShowLocalVideoWindow())
            break;
        _updateLocalVideoView();
        // The window is still hidden here; appendLayoutRequests lets the request through because
        // the meeting window is minimised. The response may come before or after the local cell is
        // taken, since showAndUpdate takes one only when there is none.
        requestLayout();
        _showSuspendWindow();
        break;
    }
    case MeetingWindowShownAgain:
    case HideShareFloat:
    case ShareClosed:
        if (isVisible())
            hide();
        break;
    default:
        break;
    }
}

void ShareScreen_SuspendedWindow::onDataChanged(int code)
{
    // Changes while hidden are picked up by the next minimise, which refreshes everything.
    if (!isVisible())
        return;
    using namespace KyMeetingCodes::DataChanged;
    switch (code) {
    // The call state can move the user into or out of the waiting room, so the choice between cell
    // and panel is made again, not just the buttons.
    case CallState:
        showAndUpdate();
        break;
    case ConfMgmt:
    case LocalAudioVideo:
        _updateLocalVideoView();
        break;
    case MicEnergy:
        _refreshMicLevel();
        break;
    case SpeakingState:
        _refreshMicrophoneButton();
        break;
    default:
        break;
    }
}

void ShareScreen_SuspendedWindow::appendLayoutRequests(QVector<PyxaSDK::KyUnityLayoutRequest> &requests)
{
    // A hidden window asks for no video, except in the gap between the minimise and the delayed
    // show, when it is about to need it.
    if (!isVisible() && !_mayShowWhileMinimised())
        return;
    PyxaSDK::KyUnityLayoutRequest request;
    request.windowId = _windowIdText().c_str();
    request.layoutMode = kLayoutMode;
    request.pageIndex = -1;
    request.maxCells = -1;
    request.lockedIndex = -1;
    requests.append(request);
}

void ShareScreen_SuspendedWindow::onLayoutResponse(const KyWindowStreams &streams)
{
    setVideoStreams(streams.streams);
}

void ShareScreen_SuspendedWindow::setVideoStreams(const QVector<PyxaSDK::KyVideoStreamInfo> &streams)
{
    // An empty response keeps the present cell instead of blanking the window. Streams after the
    // first are ignored, as there is room for one cell.
    if (_inWaitingRoom() || streams.isEmpty())
        return;
    refreshLayout(streams.first());
}

int ShareScreen_SuspendedWindow::windowType()
{
    return kWindowType;
}

// False until the first layout request has created the id text; this query never creates the
// native window itself.
bool ShareScreen_SuspendedWindow::containsWindowId(const QString &windowId)
{
    return !_windowId.empty() && windowId == QString::fromStdString(_windowId);
}

// close() hides a visible window, which runs hideEvent and gives back the preview and cell.
// Deletion is deferred so that a handler of this window still on the stack can finish.
void ShareScreen_SuspendedWindow::release()
{
    close();
    deleteLater();
}

void ShareScreen_SuspendedWindow::onVideoFrameReady(const QString &sourceId, const SDKVideoFrameWrapper &frame)
{
    // Frames of other sources are dropped here. _cell is a QPointer, so it also reads as null if
    // the cell was destroyed elsewhere.
    if (!_cell || _cell->sourceId() != sourceId)
        return;
    KyMeetingDataProvider *data = _data();
    const bool local = _cell->renderId() == localRenderId();
    // The user's own picture follows the local flipping setting; other pictures, or a local one
    // without meeting data, use the flag carried by the frame.
    _cell->onVideoFrame(frame, local && data ? data->localVideoInfo().flipping : frame.mirror);
}

// --- showing --------------------------------------------------------------------------------------------------------

void ShareScreen_SuspendedWindow::_showSuspendWindow()
{
    showAndUpdate();
    QTimer::singleShot(kShowDelayMs, this, [this] {
        // Checked again because the meeting window may have been restored during the delay;
        // without this the small window would pop up over it.
        if (!isVisible() && !_mayShowWhileMinimised())
            return;
        if (_firstShow) {
            _firstShow = false;
            QScreen *screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
            const QRect area = screen->geometry();
            // The offset of the screen's area is included, so this also works on a second monitor.
            // On a 1920 by 1080 screen at 0,0 the window lands at x = 1920 - 240 - 20 = 1660 and y
            // = 1080 - 177 - 100 = 803.
            move(area.x() + area.width() - width() - kFirstRightMargin,
                 area.y() + area.height() - height() - kFirstBottomMargin);
        }
        show();
    });
}

// Chooses between the waiting-room panel and the local cell, then brings both media buttons up to
// date. It can be called repeatedly: a cell already held is kept and its preview is not opened a
// second time.
void ShareScreen_SuspendedWindow::showAndUpdate()
{
    if (_inWaitingRoom()) {
        if (_cell)
            _cell->hide();
        _waitRoom->show();
    } else {
        KyMeetingDataProvider *data = _data();
        if (!_cell && data) {
            _cell = dynamic_cast<VideoCell *>(KyRenderManager::instance()->videoCell(localRenderId()));
            logMessage(kTag, 2, "%s,%p", "showAndUpdate", static_cast<void *>(_cell.data()));
            if (_cell) {
                _cell->setVideoInfo(data->localVideoInfo().stream);
                _grid->addWidget(_cell, 0, 0);
                // Marks the cell as in use; _removeCell sets the flag back when the window gives
                // the cell up.
                _cell->setRecycle(false);
                logMessage(kTag, 2, "%s", "ShareScreen_SuspendedWindow::_refreshLocalPreview");
                PyxaSdkAdaptor::getInstance()->openOtherLocalPreview(_cell->renderId());
            }
        }
        // While the window is hidden the cell is left alone; showEvent seats and shows it once the
        // window appears.
        if (_cell && isVisible())
            _cell->show();
        _waitRoom->hide();
    }
    _refreshMicrophoneButton();
    _refreshCameraButton();
}

void ShareScreen_SuspendedWindow::_updateLocalVideoView()
{
    _refreshCameraButton();
    _refreshMicrophoneButton();
    KyMeetingDataProvider *data = _data();
    if (!data)
        return;
    if (_inWaitingRoom()) {
        logMessage(kTag, 2, "%s", "ShareScreen_SuspendedWindow::_updateLocalVideoView");
        // In the waiting room no cell is fed, so only the preview itself follows the camera:
        // closed when the camera is off, opened when it is on.
        _refreshLocalPreview(data->localVideoInfo().vm);
        return;
    }
    // Only a cell showing the user's own picture may receive the local record; given to a cell
    // with another stream, it would overwrite that stream's details.
    if (_cell && _cell->renderId() == localRenderId() && isVisible())
        _cell->setVideoInfo(data->localVideoInfo().stream);
}

// Opens or closes the extra local preview by its render id, without needing a cell. When closing,
// the picture is cleared first, while the preview is still open.
void ShareScreen_SuspendedWindow::_refreshLocalPreview(bool close)
{
    uint32_t id = localRenderId();
    logMessage(kTag, 2, "%s", "ShareScreen_SuspendedWindow::_refreshLocalPreview");
    PyxaSdkAdaptor *adaptor = PyxaSdkAdaptor::getInstance();
    if (close) {
        adaptor->clearOtherLocalPreview(id);
        adaptor->closeOtherLocalPreview(id);
    } else {
        adaptor->openOtherLocalPreview(id);
    }
}

// Either updates the present cell or swaps in another from the pool. The new cell is filled and
// shown before the old one is given back, so the video area is not left empty in between. If the
// pool returns no cell, the old one stays.
void ShareScreen_SuspendedWindow::refreshLayout(const PyxaSDK::KyVideoStreamInfo &stream)
{
    VideoCell *previous = _cell;
    const bool streamIsLocal = stream.streamFlags & kLocalStreamBit;
    const bool shownIsLocal = previous && previous->renderId() == localRenderId();
    // A local stream matches a local cell even if the render ids differ, because this window's
    // preview has its own local id. Without that test the local cell would be swapped out by a
    // layout naming the user's own stream.
    const bool same = previous && ((streamIsLocal && shownIsLocal) || previous->renderId() == stream.renderId);
    bool refresh = false;
    VideoCell *cell = previous;
    if (same) {
        // With the same cell, the overlay needs repainting only when the video stops flowing, as
        // from flowing to any other state. A change back to flowing does not request it.
        refresh = previous->videoStreamInfo().videoState == KyLocalVideoInfo::kVideoFlowing &&
                  stream.videoState != KyLocalVideoInfo::kVideoFlowing;
    } else {
        cell = dynamic_cast<VideoCell *>(KyRenderManager::instance()->videoCell(stream.renderId));
        if (cell) {
            // Hidden and put at the bottom first, so the incoming cell does not appear with old
            // content before it gets its stream record.
            cell->hide();
            cell->lower();
            _grid->addWidget(cell, 0, 0);
        }
        refresh = cell != previous;
    }
    if (cell) {
        cell->setVideoInfo(stream);
        cell->setFocusActiveSpeaker(false);
        cell->setRecycle(false);
    }
    logMessage(kTag, 2, "%s,equals:%d,pre:%p,new:%p,v:%d,isL:%d,refresh:%d", "refreshLayout", int(same),
               static_cast<void *>(previous), static_cast<void *>(cell), int(isVisible()), int(streamIsLocal),
               int(refresh));
    if (!same && cell) {
        if (isVisible()) {
            cell->show();
            cell->raise();
            logMessage(kTag, 2, "%s %p", "refreshLayout show 01", static_cast<void *>(cell));
        }
        if (previous) {
            previous->setRecycle(true);
            _grid->removeWidget(previous);
            logMessage(kTag, 2, "%s %p", "refreshLayout remove ", static_cast<void *>(previous));
        }
        _cell = cell;
    }
    if (refresh)
        if (KyContainerWidget *container = KyContainerWidget::containerOf(_videoWidget))
            if (QWidget *first = container->widgetAt(0))
                first->update();
    if (!_cell)
        return;
    logMessage(kTag, 2, "%s %p,%d,%d", "refreshLayout", static_cast<void *>(_cell.data()), int(_cell->isVisible()),
               int(isVisible()));
    if (!isVisible()) {
        // Tells showEvent to seat the cell again, even if the cell itself does not count as
        // hidden.
        _needUpdate = true;
        return;
    }
    _cell->show();
    _cell->raise();
    logMessage(kTag, 2, "%s %p", "refreshLayout show 02", static_cast<void *>(_cell.data()));
}

// Gives the cell back to the pool and forgets it. It does nothing without a cell, so the paths
// that end the display may call it one after another; the argument is only a label for the log.
void ShareScreen_SuspendedWindow::_removeCell(const char *what)
{
    if (!_cell)
        return;
    logMessage(kTag, 2, "%s,%p", what, static_cast<void *>(_cell.data()));
    _cell->setRecycle(true);
    _grid->removeWidget(_cell);
    _cell = nullptr;
}

// --- buttons --------------------------------------------------------------------------------------------------------

void ShareScreen_SuspendedWindow::_refreshCameraButton()
{
    KyMeetingDataProvider *data = _data();
    if (!data)
        return;
    MenuButton *camera = _buttons[CameraButton];
    // The meeting can forbid video in the waiting room.
    if (data->callStateInfo().waitingRoomVideo) {
        camera->setButtonEnabled(false);
        return;
    }
    camera->setButtonEnabled(true);
    const bool muted = data->localVideoInfo().vm;
    _cameraNormalIcon = muted ? kCameraMutedNormal : kCameraNormal;
    camera->setButtonState(QString(), _cameraNormalIcon, muted ? kCameraMutedHover : kCameraHover, !muted);
}

// Remembers the normal icon for microphoneIcon() and passes the button's present on state back in,
// so a new image does not switch it.
void ShareScreen_SuspendedWindow::_setMicrophoneIcons(const QString &normal, const QString &hover)
{
    _micNormalIcon = normal;
    MenuButton *mic = _buttons[MicrophoneButton];
    mic->setButtonState(QString(), normal, hover, mic->isOn());
}

// Picks the icon by priority: muted, then waiting room, then hovered, then the live level. While
// hovered, the level is held at 0 so the image does not flicker under the pointer.
void ShareScreen_SuspendedWindow::_refreshMicrophoneButton()
{
    KyMeetingDataProvider *data = _data();
    if (!data)
        return;
    if (data->localVideoInfo().stream.audioMute)
        _setMicrophoneIcons(kMicMutedNormal, kMicMutedHover);
    else if (_inWaitingRoom())
        _setMicrophoneIcons(kMicNormal, kMicHover);
    else if (_buttons[MicrophoneButton]->isHovered())
        _setMicrophoneIcons(levelIcon(0), kMicHover);
    else
        _refreshMicLevel();
}

void ShareScreen_SuspendedWindow::_refreshMicLevel()
{
    KyMeetingDataProvider *data = _data();
    // Energy changes call this directly, so it repeats the hover and mute tests; otherwise the
    // next reading would replace those icons.
    if (!data || _buttons[MicrophoneButton]->isHovered() || data->localVideoInfo().stream.audioMute)
        return;
    _setMicrophoneIcons(levelIcon(micLevel(data->localVideoInfo().micEnergy)), kMicHover);
}

void ShareScreen_SuspendedWindow::_onRefreshCamera()
{
    KyMeetingDataProvider *data = _data();
    if (!data)
        return;
    // Works on a copy: the click only requests the change. The button is redrawn from the meeting
    // data when onDataChanged reports it.
    KyLocalVideoInfo local = data->localVideoInfo();
    local.vm = !local.vm;
    videoOperation(local, KyMeetingDataProvider::SourceCamera);
}

// The speaking state decides what a click means. Muted by the meeting opens the hand-up dialog,
// even in the waiting room; waiting or no speaking control toggles the microphone; a granted turn
// to speak is ended. Other states do nothing.
void ShareScreen_SuspendedWindow::_onRefreshVoice()
{
    KyMeetingDataProvider *data = _data();
    if (!data)
        return;
    const int state = data->speakingState().speakingState;
    const bool inWait = _inWaitingRoom();
    logMessage(kTag, 2, "Audio: little click _bNeedHandup:%d _inWait:%d muteflag:%d", int(state == KyMK::CMF_Mute),
               int(inWait), state);
    if (state == KyMK::CMF_Mute) {
        // The dialog runs modally; the meeting may release this window meanwhile.
        // The dialog runs modally and is this window's child: a release meanwhile deletes both.
        QPointer<ShareScreen_SuspendedWindow> self(this);
        QPointer<HandupDialog> dialog = new HandupDialog(this);
        const QRect own = frameGeometry();
        // QRect::right() is the last pixel inside, hence the + 1 to line up the right edges. With
        // right() = 1899 and a dialog 300 wide, x is 1600 and the dialog covers 1600 to 1899.
        dialog->move(own.right() - dialog->width() + 1, own.center().y() - dialog->height() / 2);
        dialog->exec();
        // After exec() the window may be gone, so no member may be touched unless self is still
        // set. A dialog already destroyed reads as null, and deleting null does nothing.
        if (self)
            delete dialog.data();
        return;
    }
    if (inWait || state == KyMK::CMF_None) {
        KyLocalVideoInfo local = data->localVideoInfo();
        local.stream.audioMute = !local.stream.audioMute;
        videoOperation(local, KyMeetingDataProvider::SourceMicrophone);
    } else if (state == KyMK::CMF_UnMute) {
        PyxaSdkAdaptor::getInstance()->sendSpeakingEnd();
    }
}

void ShareScreen_SuspendedWindow::_onBack()
{
    // The cell goes back before the window hides, so hideEvent finds none and only has the preview
    // to close. The meeting is told last, when this window is already out of the way.
    _removeCell("removeVideoCell");
    hide();
    notifyUIEvent(KyMeetingCodes::UIEvent::RestoreScreenButton, KyMeetingCodes::Filter::Meeting);
    logMessage(kTag, 2, "Restore Screen Button clicked");
}

// --- window events --------------------------------------------------------------------------------------------------

void ShareScreen_SuspendedWindow::showEvent(QShowEvent *event)
{
    BaseFramelessWidget::showEvent(event);
    QScreen *screen = this->screen();
    const qreal ratio = screen ? screen->devicePixelRatio() : 1.0;
    // Relates the logical resolution to 96 dpi, so 144 dpi gives 1.5. The ratios here serve the
    // log only.
    const qreal systemRatio = screen ? screen->logicalDotsPerInch() / 96.0 : 1.0;
    logMessage(kTag, 2, "ratio track log - %s,%p,needUpdate:%d, ratio:%f, ratio1:%f, ratio2:%f, scale:%s", "showEvent",
               static_cast<void *>(_cell.data()), int(_needUpdate), ratio, qApp->devicePixelRatio(), systemRatio,
               qgetenv("QT_SCALE_FACTOR").constData());
    // Nothing to do without a cell, or when the cell is already shown and no placement is pending.
    // The return also skips the resize at the end.
    if (!_cell || (!_cell->isHidden() && !_needUpdate))
        return;
    _needUpdate = false;
    // A cell placed while hidden is taken out and put back so it lands in the window's current geometry.
    const PyxaSDK::KyVideoStreamInfo record = _cell->videoStreamInfo();
    _cell->setRecycle(true);
    _grid->removeWidget(_cell);
    _cell->setRecycle(false);
    _grid->addWidget(_cell, 0, 0);
    // In the waiting room the cell is seated but stays hidden, leaving the panel in view.
    if (!_inWaitingRoom()) {
        _cell->show();
        _cell->raise();
        _cell->setVideoInfo(record);
        _cell->setRecycle(false);
    }
    if (QWidget *parent = _cell->parentWidget())
        logMessage(kTag, 2, "%s, visible cell, r:%d, p:%s,v:%d", "showEvent", int(_cell->isRecycled()),
                   qUtf8Printable(parent->objectName()), int(_cell->isVisible()));
    else
        logMessage(kTag, 2, "%s, visible cell, r:%d,v:%d", "showEvent", int(_cell->isRecycled()),
                   int(_cell->isVisible()));
    resize(kWidth, kHeight);
}

// Every way of hiding ends here, so this is where the preview opened by showAndUpdate is closed
// and the cell returned. Clearing _needUpdate matters because the placement it referred to has
// gone with the cell.
void ShareScreen_SuspendedWindow::hideEvent(QHideEvent *event)
{
    logMessage(kTag, 2, "%s", "ShareScreen_SuspendedWindow::hideEvent");
    _refreshLocalPreview(true);
    _removeCell("removeVideoCell");
    BaseFramelessWidget::hideEvent(event);
    _needUpdate = false;
}

bool ShareScreen_SuspendedWindow::onScreenDisplayChanged(bool changed, QRect &nativeRect)
{
    // The base class handles the change first and its answer is returned unchanged; the move below
    // does not affect it.
    const bool handled = KyFramelessHosterWrapper::onScreenDisplayChanged(changed, nativeRect);
    if (changed && isVisible()) {
        const qreal ratio = devicePixelRatioF();
        const QPoint corner = nativeRect.bottomRight();
        // The rectangle is in device pixels while move() takes logical ones, hence the division. A
        // corner at 3839,2159 with ratio 2 rounds to 1920,1080, which puts the window at x = 1920
        // - 240 - 50 = 1630 and y = 1080 - 177 - 100 = 803.
        move(qRound(corner.x() / ratio) - width() - kDisplayRightMargin,
             qRound(corner.y() / ratio) - height() - kDisplayBottomMargin);
    }
    return handled;
}

void ShareScreen_SuspendedWindow::onScreenChanged(const QScreen *screen)
{
    KyFramelessHosterWrapper::onScreenChanged(screen);
    // Native surfaces keep the old screen's scale until their size changes: nudge the window and the cell.
    QTimer::singleShot(0, this, [this] {
        // Grows before shrinking because the window is normally at its minimum size, where
        // shrinking first would have no effect. The second call reads the new size, so 240 goes to
        // 241 and back to 240.
        resize(width() + 1, height() + 1);
        resize(width() - 1, height() - 1);
        if (_cell) {
            const QSize size = _videoWidget->size();
            _cell->resize(size + QSize(1, 1));
            _cell->resize(size - QSize(1, 1));
        }
    });
}
