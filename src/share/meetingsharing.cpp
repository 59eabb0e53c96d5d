// Sharing from the meeting window (the source chooser's answers, every flow from the share button to the end of a
// share), the share toolbar and the controls over received content (title bar, zoom menu, zoom hint). Annotation and
// the whiteboard are in meetingannotation.cpp.
#include "meetingsharing.h"

#include "closelater.h"
#include "meetingannotation.h"
#include "meetingnotifywidget.h"
#include "meetingsharecodes.h"

#include "annotation_toolbar.h"
#include "annotationdelegate.h"
#include "annotationhandler.h"
#include "apputils.h"
#include "closemeetingalert.h"
#include "contenttoolmenu.h"
#include "contenttoolwidget.h"
#include "dialogfactory.h"
#include "imagebutton.h"
#include "imeetingcontroller.h"
#include "immanager.h"
#include "kybubblewidget.h"
#include "kycache.h"
#include "kycachekeys.h"
#include "kycallstatepage.h"
#include "kycontainerwidget.h"
#include "kycontentzoommanager.h"
#include "kyframelessnative.h"
#include "kyhdpiscaling.h"
#include "kylayoutcontroller.h"
#include "kymeetingbubbleview.h"
#include "kymeetingdataprovider.h"
#include "kynetworkdetector.h"
#include "kypopupguard.h"
#include "kyshareselectionwidget.h"
#include "kystatisticsmanager.h"
#include "kytoast.h"
#include "kytoastdialog.h"
#include "kytoolbarcontroller.h"
#include "kyuicompat.h"
#include "kyvideocontainerwidget.h"
#include "kywindowhelpers.h"
#include "logmessage.h"
#include "meetingdevicedialog.h"
#include "meetingsettings.h"
#include "quickapplication.h"
#include "recordview.h"
#include "shareconfidentialitytipswidget.h"
#include "shareitemfocuswidget.h"
#include "sharemediaplayer.h"
#include "shareothersourceselect.h"
#include "shareothersourcevideo.h"
#include "sharetoolbar.h"
#include "systemwidgethook.h"
#include "videocell.h"
#include "whiteboard.h"

#include <QCursor>
#include <QDateTime>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QStandardPaths>
#include <QStyle>
#include <QTimer>
#include <QToolButton>
#include <QWindow>

#include <cmath>
#include <memory>

using namespace MeetingShareCodes;

namespace {
constexpr char kMediaFilter[] = "Media Files(*.wmv *.mp4 *.mpeg *.avi *.mov *.rmvb *.mkv *.3gp *.mp3 *.wav *.wma)";
constexpr char kContentRequestBubbleTag[] = "contentRequest";

// Keeps the replacement picker in a static local to the function, so it exists from its first use
// on, whatever order the statics of other source files are initialised in.
MeetingSharing::MediaFileDialog &mediaFileDialogSeam()
{
    static MeetingSharing::MediaFileDialog dialog;
    return dialog;
}

QStringList pickMediaFiles(QWidget *parent, const QString &caption, const QString &folder, const QString &filter)
{
    // Empty until setMediaFileDialog fills it; from then on it is called in place of Qt's dialog,
    // with the same four arguments.
    if (const MeetingSharing::MediaFileDialog &seam = mediaFileDialogSeam())
        return seam(parent, caption, folder, filter);
    return QFileDialog::getOpenFileNames(parent, caption, folder, filter);
}

// A device-independent length to device pixels, as the SDK captures: the product in single precision, rounded up.
int toDevicePixels(int value, qreal ratio)
{
    // 101 at ratio 1.25 is 126.25 and becomes 127. The cast to float drops the noise of the double
    // product: 100 at ratio 1.1 is slightly more than 110 as a double and would round up to 111,
    // but is exactly 110 as a float.
    return static_cast<int>(std::ceil(static_cast<float>(value * ratio)));
}

QScreen *screenNamed(const QString &name)
{
    // When no connected screen has the name, for example after a monitor was unplugged, the result
    // is null and OpenShare leaves the frame where it is.
    for (QScreen *screen : QGuiApplication::screens()) {
        if (screen->name() == name)
            return screen;
    }
    return nullptr;
}

// The first screen that holds more than half of the rectangle.
QScreen *screenHoldingMost(const QRect &rect)
{
    // Computed in 64 bits so that large areas cannot overflow. The comparison below is strict, so
    // a window split evenly has no screen: 1000 x 800 gives a half of 400000, and 500 columns on
    // each side give just 400000.
    const qint64 half = qint64(rect.width()) * rect.height() / 2;
    for (QScreen *screen : QGuiApplication::screens()) {
        const QRect common = screen->geometry().intersected(rect);
        if (qint64(common.width()) * common.height() > half)
            return screen;
    }
    return nullptr;
}

// Another program's top-level window, reached by its native handle; the wrapper does not own the window.
std::unique_ptr<QWindow> foreignWindow(WId window)
{
    // fromWinId may itself return null where the platform has no support for foreign windows, so
    // the callers test the result as they do for a zero handle.
    return std::unique_ptr<QWindow>(window ? QWindow::fromWinId(window) : nullptr);
}
} // namespace

namespace {
// The meeting window makes its sharing through this maker, installed as the program loads.
const bool g_factoryInstalled = [] {
    // The constant exists to have this initialiser run; its value carries no information.
    IMeetingSharing::setFactory(
        [](const IMeetingSharing::Window &window, QObject *parent) { return new MeetingSharing(window, parent); });
    return true;
}();
} // namespace

void MeetingSharing::setMediaFileDialog(MediaFileDialog dialog)
{
    mediaFileDialogSeam() = std::move(dialog);
}

// The widget is dereferenced here and kept as a reference, so it must exist already and must
// outlive this object.
MeetingSharing::MeetingSharing(const Window &window, QObject *parent)
    : IMeetingSharing(parent), _window(window), _w(*window.widget())
{
    const QStringList desktops = QStandardPaths::standardLocations(QStandardPaths::DesktopLocation);
    // Qt may report no desktop folder at all, in which case the picker starts in the home folder.
    _mediaFileFolder = desktops.isEmpty() ? QDir::homePath() : desktops.first();
    _systemWidgetHook = new SystemWidgetHook(this);
}

MeetingSharing::~MeetingSharing()
{
    releaseSystemWidgetHook();
}

void MeetingSharing::releaseSystemWidgetHook()
{
    // Deleting null does nothing, so an explicit release followed by the destructor's is fine. The
    // other methods test the pointer before they use the hook, and without it they only lose the
    // window reports.
    delete _systemWidgetHook;
    _systemWidgetHook = nullptr;
}

QString MeetingSharing::lockTips()
{
    return _window.lockTips();
}

QString MeetingSharing::networkText()
{
    return _window.networkText();
}

QString MeetingSharing::meetingNumber()
{
    return _window.meetingNumberLabel()->text();
}

bool MeetingSharing::isMainWindowIconic()
{
    return _w.isMinimized();
}

// The shell reported a top-level window created or destroyed while the share selection is open: its window list
// is rebuilt, except while the media-file picker (a modal dialog of our own) is open.
void MeetingSharing::onSystemWidgetChanged()
{
    if (_mediaFilePickerOpen || !_shareSelectionWidget)
        return;
    _shareSelectionWidget->reloadSources();
    _shareSelectionWidget->updatePage();
}

void MeetingSharing::closeShareToolbar(const char *logText, bool forget)
{
    // The line is logged only when there is a bar to close. With forget false the member goes on
    // naming the bar being closed, so shareToolbar() can still return it.
    if (_shareToolbar)
        logMessage(kUiTag, 2, "%s", logText);
    closeAndDeleteLater(_shareToolbar);
    if (forget)
        _shareToolbar = nullptr;
}

void MeetingSharing::closeContentMenus()
{
    closeAndDeleteLater(_contentToolMenu);
    _contentToolMenu = nullptr;
    closeAndDeleteLater(_bubbleWidget);
    _bubbleWidget = nullptr;
}

void MeetingSharing::closeFocusWidget()
{
    closeLater(_shareFocusWidget);
}

void MeetingSharing::closeTipsWidget()
{
    closeLater(_shareTipsWidget);
}

void MeetingSharing::closeToolbarAndSelection()
{
    closeLater(_shareToolbar);
    closeLater(_shareSelectionWidget);
}

ShareToolbar *MeetingSharing::shareToolbar() const
{
    return _shareToolbar;
}

MeetingShareBar *MeetingSharing::shareBar() const
{
    return _shareToolbar.data();
}

bool MeetingSharing::sharesAppWindow() const
{
    return _shareSource.kind == ShareSource::AppWindow;
}

bool MeetingSharing::sharesMedia() const
{
    return _shareSource.kind == ShareSource::MediaFile || _shareSource.kind == ShareSource::OtherVideoSource;
}

annotationdelegate *MeetingSharing::focusAnnotation() const
{
    return _shareFocusWidget ? _shareFocusWidget->annotationDelegate() : nullptr;
}

bool MeetingSharing::focusesAppShare() const
{
    return _shareFocusWidget && _shareFocusWidget->isAppShare();
}

void MeetingSharing::reloadShareSources()
{
    if (_shareSelectionWidget)
        _shareSelectionWidget->reloadSources();
}

void MeetingSharing::restrictShareSources(bool onlyOtherSources)
{
    if (!_shareSelectionWidget)
        return;
    _shareSelectionWidget->setOnlyOtherSources(onlyOtherSources);
    _shareSelectionWidget->reloadSources();
    _shareSelectionWidget->updatePage();
}

void MeetingSharing::placeContentTools()
{
    // Centred at the top edge of the window: 1200 wide with tools 300 wide gives x = 600 - 150 =
    // 450.
    if (_contentToolWidget)
        _contentToolWidget->move(_w.width() / 2 - _contentToolWidget->width() / 2, 0);
}

KyShareSelectionWidget *MeetingSharing::shareSelectionWidget() const
{
    return _shareSelectionWidget;
}

ShareMediaPlayer *MeetingSharing::shareMediaPlayer() const
{
    return _shareMediaPlayer;
}

ShareItemFocusWidget *MeetingSharing::shareFocusWidget() const
{
    return _shareFocusWidget;
}

ShareConfidentialityTipsWidget *MeetingSharing::shareTipsWidget() const
{
    return _shareTipsWidget;
}

ContentToolWidget *MeetingSharing::contentToolWidget() const
{
    return _contentToolWidget;
}

ContentToolMenu *MeetingSharing::contentToolMenu() const
{
    return _contentToolMenu;
}

KyBubbleWidget *MeetingSharing::zoomHintBubble() const
{
    return _bubbleWidget;
}

KyMeetingBubbleView *MeetingSharing::meetingBubbleView() const
{
    return _meetingBubbleView;
}

// ---------------------------------------------------------------------------------------------------------------------
// The source chooser's data source

QVector<ShareSource> MeetingSharing::screenSources()
{
    QVector<ShareSource> sources;
    KyMeetingDataProvider *provided = _window.provider();
    // An empty list while content sharing is disabled. Without a provider nothing is known to be
    // disabled, so the screens are offered.
    if (provided && provided->isContentDisabled())
        return sources;
    const QList<QScreen *> screens = QGuiApplication::screens();
    QScreen *primary = QGuiApplication::primaryScreen();
    for (int i = 0; i < screens.size(); ++i) {
        ShareSource source;
        source.kind = ShareSource::Screen;
        source.name = screens.at(i)->name();
        source.iconPath = QStringLiteral(":/res/meeting/share_monitor.png");
        source.title = shareScreenTitle(i, screens.at(i) == primary);
        sources << source;
    }
    return sources;
}

QString MeetingSharing::shareScreenTitle(int index, bool primary)
{
    // With the primary screen at index 0, the screens at index 1 and 2 are titled 1 and 2. A
    // screen at index 0 that is not the primary gets 1, so that no title counts from zero.
    return primary ? QCoreApplication::translate("MeetingWindow", "当前屏幕")
                   : QCoreApplication::translate("MeetingWindow", "共享屏幕%1").arg(index == 0 ? 1 : index);
}

QRect MeetingSharing::regionInDevicePixels(const QRect &logical, qreal ratio)
{
    // Each of the four values is rounded up on its own. At ratio 1.5, x = 101 becomes 152 and a
    // width of 301 becomes 452.
    return QRect(toDevicePixels(logical.x(), ratio), toDevicePixels(logical.y(), ratio),
                 toDevicePixels(logical.width(), ratio), toDevicePixels(logical.height(), ratio));
}

QVector<ShareSource> MeetingSharing::fixedSources()
{
    QVector<ShareSource> sources;
    KyMeetingDataProvider *provided = _window.provider();
    // Two separate switches decide the list. With content disabled but the whiteboard allowed, the
    // whiteboard alone is left; a region additionally needs a running compositor.
    const bool contentOff = provided && provided->isContentDisabled();
    if (!contentOff && KyHDPIScaling::isWMCompositionEnable())
        sources << ShareSource(ShareSource::ScreenRegion);
    if (!provided || !provided->isWhiteboardDisabled())
        sources << ShareSource(ShareSource::Whiteboard);
    if (!contentOff)
        sources << ShareSource(ShareSource::MediaFile) << ShareSource(ShareSource::OtherVideoSource);
    return sources;
}

QVector<ShareSource> MeetingSharing::windowSources()
{
    QVector<ShareSource> sources;
    KyMeetingDataProvider *provided = _window.provider();
    // Window sharing can also be off on its own, which leaves the other sources on offer.
    if ((provided && provided->isContentDisabled()) || _windowSharingOff)
        return sources;
    enumerateShareWindows(sources);
    return sources;
}

int MeetingSharing::shareOptions()
{
    KyMeetingDataProvider *provided = _window.provider();
    // Without a provider the result is 0, no option set: no sound, no fluency preference, and
    // annotation by others not forbidden.
    const int options = provided ? provided->contentStateRef()->options : 0;
    logMessage(kUiTag, 2, "track audio capture value, get share options value:%d", options);
    return options;
}

// Another participant's content is shown and this endpoint does not share itself: a new share replaces it. The
// whiteboard lives beside received content and replaces nothing.
bool MeetingSharing::needReplaceConfirm(const ShareSource &source)
{
    KyMeetingDataProvider *provided = _window.provider();
    if (!provided || source.kind == ShareSource::Whiteboard)
        return false;
    // Our own running share does not need the question here, because startShare stops and replaces
    // it by itself.
    return provided->callParticipantInfo().contentPresent && provided->contentStateRef()->state != kContentSharing;
}

// ---------------------------------------------------------------------------------------------------------------------
// Opening the selection and choosing a source

void MeetingSharing::shareButtonClicked()
{
    showShareWidget();
}

void MeetingSharing::showShareWidget()
{
    logMessage(kUiTag, 2, "line: %d, func: %s", __LINE__, "MeetingWindow::showShareWidget");
    // Tested before anything is created, so an offline click leaves no half-made chooser behind.
    if (!KyNetworkDetector::getInstance()->isOnline()) {
        KyToast::instance()->showColorToast(QCoreApplication::translate("MeetingWindow", "当前网络已断开，请稍后重试"),
                                            _window.noticeBar(), 0, QStringLiteral("#4A4A4A"), QStringLiteral("white"),
                                            true, QString(), false);
        logMessage(kUiTag, 2, "%s network is not Online", "MeetingWindow::showShareWidget");
        return;
    }
    KyMeetingDataProvider *provided = _window.provider();
    const QStringList sensitiveWords = _window.sensitiveWords();
    // State 1 means that a listed word was found in the names, which makes _onShareClick show the
    // notice before it starts. State 2 means that the notice has been shown, and the search is
    // then skipped.
    if (_sensitiveWordState != 2 && !sensitiveWords.isEmpty() && provided) {
        const QString names = provided->callInfo().namesText;
        for (const QString &word : sensitiveWords) {
            // An empty word has to be passed over, because every string contains the empty string
            // and the notice would come up for any name.
            if (!word.isEmpty() && names.contains(word, Qt::CaseSensitive)) {
                logMessage(kUiTag, 2, "sw => contains %s", qUtf8Printable(word));
                _sensitiveWordState = 1;
                break;
            }
        }
    }
    // A chooser that is already open is kept. A second call then repeats the checks above, sets
    // the owner anew and brings the chooser to the front.
    if (!_shareSelectionWidget) {
        const QPoint centre = _w.geometry().center();
        const bool contentLive = provided && provided->whiteboardStateRef()->value3 != 0;
        _shareSelectionWidget = new KyShareSelectionWidget(nullptr, this, centre.x(), centre.y(), contentLive);
        _shareSelectionWidget->setOnlyOtherSources(provided && provided->isContentDisabled());
        connect(_shareSelectionWidget, &KyShareSelectionWidget::onShareClick, this, &MeetingSharing::_onShareClick);
        connect(_shareSelectionWidget, &KyShareSelectionWidget::onCloseClick, this,
                &MeetingSharing::onCloseShareSelectionWidget);
        connect(_shareSelectionWidget, &KyShareSelectionWidget::onShareOptionChanged, this,
                &MeetingSharing::onShareOptionChanged);
        // Done only on creation, so a chooser the user has moved stays where it is when it is
        // called up again.
        _centreOnScreen(_shareSelectionWidget, QGuiApplication::primaryScreen());
    }
    // The chooser belongs to the meeting window while the person sees that window: window managers keep it above
    // the window (a click on the window no longer buries it) and bring it along. While a share runs the window is
    // hidden or minimised, and a chooser opened from the share tool bar stands on its own.
    if (_w.isVisible() && !_w.isMinimized())
        KyWindowHelpers::setOwner(_shareSelectionWidget, &_w);
    else
        KyWindowHelpers::clearOwner(_shareSelectionWidget);
    _shareSelectionWidget->show();
    _shareSelectionWidget->raise();
    _shareSelectionWidget->activateWindow();
    // Asks for reports of top-level windows coming and going, which keep the chooser's window list
    // up to date. onCloseShareSelectionWidget withdraws the request.
    if (_systemWidgetHook)
        _systemWidgetHook->registerShellHook(_w.winId());
}

void MeetingSharing::_onShareClick(const ShareSource &source)
{
    // Stored first because startShare takes no argument. It and the later handlers for the tool
    // bar, the frame and the window area work from this member.
    _shareSource = source;
    const int kind = source.kind;
    // The range test relies on the order of the enum: the kinds from Screen to OtherVideoSource,
    // with the whiteboard taken out.
    const bool tipKind =
        kind != ShareSource::Whiteboard && kind >= ShareSource::Screen && kind <= ShareSource::OtherVideoSource;
    if (_sensitiveWordState == 1 && tipKind) {
        logMessage(kUiTag, 2, "sw => check %d %d", kind, 1);
        closeAndDeleteLater(_shareTipsWidget);
        _shareTipsWidget = new ShareConfidentialityTipsWidget(_shareSelectionWidget, _shareSelectionWidget);
        // The lambda holds its own copy of the source, since the reference passed in need not be
        // alive when the user confirms.
        connect(_shareTipsWidget, &ShareConfidentialityTipsWidget::confirm, this, [this, source] {
            _startShareKind(source);
            closeAndDeleteLater(_shareTipsWidget);
            _shareTipsWidget = nullptr;
        });
        _shareTipsWidget->show();
        // Set when the notice is shown and not when it is confirmed, so the next pick goes
        // straight on.
        _sensitiveWordState = 2;
        return;
    }
    _startShareKind(source);
}

void MeetingSharing::_startShareKind(const ShareSource &source)
{
    // Returns before the player is closed, because openMediaFiles can reuse an existing one. The
    // other kinds have no use for a player and drop it first.
    if (source.kind == ShareSource::MediaFile) {
        openMediaFiles(false);
        return;
    }
    closeAndDeleteLater(_shareMediaPlayer);
    _shareMediaPlayer = nullptr;
    if (source.kind == ShareSource::OtherVideoSource)
        showOtherSourceSelect();
    else
        startShare();
}

void MeetingSharing::onCloseShareSelectionWidget()
{
    logMessage(kUiTag, 2, "onCloseShareSelectionWidget");
    KyMeetingDataProvider *provided = _window.provider();
    // In a share-only meeting the notice bar's sharing is set again. With no content of our own it
    // is disabled exactly when a participant's content is present; in our other content states it
    // is enabled.
    if (_window.isShareJoinMode() && _window.noticeBar() && provided)
        _window.noticeBar()->setContentShareDisabled(provided->contentStateRef()->state == kContentNone
                                                         ? provided->callParticipantInfo().contentPresent
                                                         : false);
    if (_systemWidgetHook)
        _systemWidgetHook->unregisterShellHook();
    closeAndDeleteLater(_shareSelectionWidget);
    // Cleared at once although the deletion is deferred, so that the next opening makes a new
    // chooser and does not bring back the one on its way out.
    _shareSelectionWidget = nullptr;
}

void MeetingSharing::onShareOptionChanged(int options)
{
    // Kept in two places: the content state, which startShare reads, and the cache under the
    // share-options key.
    if (KyMeetingDataProvider *provided = _window.provider())
        provided->contentStateRef()->options = options;
    KyCache::instance()->set(qint32(options), KyCacheKeys::shareContentOptions());
    logMessage(kUiTag, 2, "track audio capture value, share options changed:%d", options);
    // The audio dialog's share-sound box follows; the change it reports back must not restart the share.
    if (MeetingDeviceDialog *audioDialog = _window.audioDialog()) {
        // This runs on each change of an option. Without the unique connection the handler would
        // be connected again every time and run several times for one click.
        connect(audioDialog, &MeetingDeviceDialog::sigAudioCaptureWhenShare, this, &MeetingSharing::onShareSoundChanged,
                Qt::UniqueConnection);
        // Set before the call because the dialog may report the change from inside it.
        // onShareSoundChanged clears the mark after it has skipped the restart.
        _selectionSound = true;
        audioDialog->setAudioCaptureWhenShare(options & kOptionAudio);
    }
}

void MeetingSharing::onShareSoundChanged(bool on)
{
    KyMeetingDataProvider *provided = _window.provider();
    if (IMeetingController *controller = _window.controller())
        controller->setShareAudioOptions(1, on ? 1 : 0);
    if (_shareSelectionWidget)
        _shareSelectionWidget->refreshOptions();
    // Only a change made in the audio dialog itself restarts a running share. startShare then
    // takes its restart path: it stops the old share and begins again once the SDK reports the
    // stop.
    if (provided && provided->contentStateRef()->state == kContentSharing && !_selectionSound)
        startShare();
    _selectionSound = false;
}

void MeetingSharing::showOtherSourceSelect()
{
    // Made without a parent, because it deletes itself when closed. In a share-only meeting it
    // also offers the camera the meeting uses.
    auto *select = new ShareOtherSourceSelect(_window.isShareJoinMode(), nullptr);
    _otherSourceSelect = select;
    _centreOnScreen(select, nullptr);
    select->show();
    qRegisterMetaType<shareOtherSourceMsg>("shareOtherSourceMsg");
    connect(select, &ShareOtherSourceSelect::sendSiginal, this, [this](shareOtherSourceMsg message) {
        // The chooser closes on any answer, an empty one included, but only a value that is not
        // empty starts a share. Kind and value are stored first because startShare reads them from
        // the members.
        onCloseShareSelectionWidget();
        _otherSourceType = message.kind;
        _otherSourceName = message.value;
        if (!_otherSourceName.isEmpty())
            startShare();
    });
}

// ---------------------------------------------------------------------------------------------------------------------
// Starting

void MeetingSharing::startShare()
{
    KyMeetingDataProvider *provided = _window.provider();
    if (!provided)
        return;
    if (PyxaSdkAdaptor::getInstance()->isContentSharing()) {
        // The new source starts when the SDK reports the old share stopped (content state 0).
        onCloseShare(0);
        onCloseShareSelectionWidget();
        // Makes the stopped state start the stored source where it would otherwise close the
        // share. A media file is the exception: nothing is started for it there.
        _restartPending = true;
        return;
    }
    KyMeetingDataProvider::ContentState *content = provided->contentStateRef();
    // Set before the SDK is asked, so code that looks at the state in the meantime, such as
    // needReplaceConfirm, already sees a share. The started state sets both again.
    content->state = kContentSharing;
    content->secondState = kContentSharing;
    const int kind = _shareSource.kind;
    // For another video source the chooser was already closed when its dialog answered.
    if (kind != ShareSource::OtherVideoSource)
        onCloseShareSelectionWidget();

    const int options = content->options;
    // 2 is the base and the audio option's bit is added to it, so without sound the mode is 2.
    const auto mode = static_cast<PyxaSDK::KyDualStreamMode>((options & kOptionAudio) | 2);
    const KyMeetingDataProvider::DisplayModeState *display = provided->displayModeRef();
    const bool optimised = display->mode == kDisplayOptimised && display->flag1;
    const bool othersMayAnnotate = !(options & kOptionForbidAnnotation);
    KyStatisticsManager *statistics = KyStatisticsManager::getInstance();

    switch (kind) {
    case ShareSource::Screen: {
        // The record only points at the name: it must outlive the call.
        const std::string monitor = _shareSource.name.toStdString();
        PyxaSDK::KyContentInfo info;
        info.name = monitor.c_str();
        info.audio = options & kOptionAudio;
        // Either the stored setting or the option of this share turns fluency on. A setting that
        // was never stored counts as off.
        info.fluency =
            KyCache::instance()->getBool(KyCacheKeys::settingPerModeState(), false) || (options & kOptionFluent);
        // The capturing cases keep this order: the sharing is started first, then the capture that
        // feeds it. onCloseShare ends the two in the reverse order.
        PyxaSdkAdaptor::getInstance()->startContentSharing(mode, false, othersMayAnnotate);
        PyxaSdkAdaptor::getInstance()->startContentCapture(PyxaSDK::KyContentCaptureType_SCREEN, info, optimised);
        content->flag = true;
        logMessage(kUiTag, 2, "%s, start share monitor", "MeetingWindow::startShare");
        break;
    }
    case ShareSource::ScreenRegion: {
        // A region share starts at the frame's default place, in device pixels. Later moves and
        // resizes reach the SDK through the signals connected in _createFocusWidget.
        _shareRegion = regionInDevicePixels(ShareItemFocusWidget::defauleRegion(), _w.devicePixelRatioF());
        PyxaSDK::KyContentInfo info;
        info.audio = options & kOptionAudio;
        info.x = _shareRegion.x();
        info.y = _shareRegion.y();
        info.width = _shareRegion.width();
        info.height = _shareRegion.height();
        // On for a region whatever the stored setting or the option says.
        info.fluency = true;
        PyxaSdkAdaptor::getInstance()->startContentSharing(mode, false, othersMayAnnotate);
        PyxaSdkAdaptor::getInstance()->startContentCapture(PyxaSDK::KyContentCaptureType_SCREEN, info, optimised);
        content->flag = true;
        logMessage(kUiTag, 2, "%s, start share monitor with region", "MeetingWindow::startShare");
        break;
    }
    case ShareSource::Whiteboard: {
        // The board is opened under the local participant's name and call URI. No capture is
        // started here; the annotation object takes over.
        const KyLocalVideoInfo local = provided->localVideoInfo();
        PyxaSdkAdaptor::KyWhiteBoardInfo info;
        info.displayName = local.stream.displayName;
        info.sharerId = local.stream.callUri;
        _annotation->startWhiteboardView(false, info);
        break;
    }
    case ShareSource::MediaFile:
        // The player drives the share.
        break;
    case ShareSource::AppWindow: {
        // Comes before the capture is requested, so that a minimised window has been asked to show
        // itself by the time the SDK starts on it.
        raiseSharedWindow(_shareSource.window);
        statistics->reportJson(kStatisticsConfOperation, QStringLiteral("content"),
                               QVariantMap{{QStringLiteral("contentType"), QStringLiteral("app")}});
        PyxaSDK::KyContentInfo info;
        info.window = reinterpret_cast<void *>(_shareSource.window);
        info.audio = options & kOptionAudio;
        info.fluency = options & kOptionFluent;
        PyxaSdkAdaptor::getInstance()->startContentSharing(mode, false, othersMayAnnotate);
        PyxaSdkAdaptor::getInstance()->startContentCapture(PyxaSDK::KyContentCaptureType_APP_WINDOW, info, optimised);
        content->flag = true;
        break;
    }
    case ShareSource::OtherVideoSource: {
        // The same lifetime rule as for the monitor name: info.name points into this string, so
        // the string has to stay alive until the calls below have returned.
        const std::string name = _otherSourceName.toStdString();
        PyxaSDK::KyContentInfo info;
        info.name = name.c_str();
        const bool online = _otherSourceType == 1;
        // The mode is fixed and others may not annotate, whatever the options say. The middle
        // argument is true for a network stream and false for a camera.
        PyxaSdkAdaptor::getInstance()->startContentSharing(static_cast<PyxaSDK::KyDualStreamMode>(3), online, false);
        PyxaSdkAdaptor::getInstance()->startContentCapture(
            online ? PyxaSDK::KyContentCaptureType_NETWORK_STREAM : PyxaSDK::KyContentCaptureType_CAMERA, info, true);
        // Not closed: a close of the preview window asks to end the share.
        if (_otherSourceVideo) {
            _otherSourceVideo->releasePreview();
            _otherSourceVideo->deleteLater();
        }
        _otherSourceVideo = new ShareOtherSourceVideo(online ? 1 : 0, nullptr, QString());
        // onCloseShare deletes the window whose signal is being handled here, which works because
        // it uses deleteLater.
        connect(_otherSourceVideo, &ShareOtherSourceVideo::closeSiginal, this, [this] { onCloseShare(0); });
        _otherSourceVideo->show();
        break;
    }
    default:
        break;
    }

    // In a share-only meeting the bottom bar gives way while the share runs.
    // restoreShareJoinControls brings it back and resets the notice bar.
    if (_window.isShareJoinMode()) {
        _window.bottomBarHolder()->hide();
        if (_window.noticeBar())
            _window.noticeBar()->setContentShareState(true);
    }
    statistics->reportJson(kStatisticsConfOperation, QStringLiteral("content"),
                           QVariantMap{{QStringLiteral("contentType"), QStringLiteral("desk")}});
}

// ---------------------------------------------------------------------------------------------------------------------
// Media files

void MeetingSharing::openMediaFiles(bool addMore)
{
    // The remembered folder may be gone by now, for instance on a drive that was removed. Then the
    // desktop is used, or the home folder if there is none.
    if (!addMore && !QFileInfo(_mediaFileFolder).isDir()) {
        const QStringList desktops = QStandardPaths::standardLocations(QStandardPaths::DesktopLocation);
        _mediaFileFolder = desktops.isEmpty() ? QDir::homePath() : desktops.first();
    }
    // The picker is modal and ours: the window list of the selection is not rebuilt while it is open.
    _mediaFilePickerOpen = true;
    const QStringList chosen =
        pickMediaFiles(_shareSelectionWidget, QCoreApplication::translate("MeetingWindow", "打开"), _mediaFileFolder,
                       QString::fromLatin1(kMediaFilter));
    // Cleared as soon as the picker returns and before the early exits below; otherwise a
    // cancelled pick would leave the chooser's window list frozen.
    _mediaFilePickerOpen = false;
    if (chosen.isEmpty())
        return;

    // Filled in by the filter. 1 selects the text about the resolution, any other value the one
    // about an unreadable file.
    int reason = 0;
    const QStringList accepted = AppUtils::filterPlayableMediaFiles(chosen, reason);
    // One toast stands for whatever was rejected, and the rest goes on: with three files chosen
    // and two accepted, the toast appears and the two are used.
    if (accepted.size() < chosen.size()) {
        const QString text =
            reason == 1 ? QCoreApplication::translate("MeetingWindow", "视频分辨率过高，目前不支持超过1080p的视频共享")
                        : QCoreApplication::translate("MeetingWindow", "无法识别该文件");
        KyToast::instance()->showColorToast(text, _window.noticeBar(), 0, QStringLiteral("white"),
                                            QStringLiteral("#4A4A4A"), true, QString(), false);
    }
    if (accepted.isEmpty())
        return;

    // Files added from the player must not reach startShare, which would stop the running share
    // and begin again. If the player has closed while the picker was open, the files are dropped.
    if (addMore) {
        if (_shareMediaPlayer)
            _shareMediaPlayer->setMediaFiles(accepted);
        return;
    }
    // Has to come before the test of the player below. If a share is running, this call goes
    // through onCloseShare, which drops the player, so the test then finds none and makes a new
    // one.
    startShare();
    _mediaFileFolder = QFileInfo(accepted.first()).absolutePath();
    if (_shareMediaPlayer) {
        _shareMediaPlayer->replaceMediaFiles(accepted);
    } else {
        // The argument tells the player whether the SDK is still sharing, as it can be while an
        // earlier share is coming to its end.
        _shareMediaPlayer = new ShareMediaPlayer(PyxaSdkAdaptor::getInstance()->isContentSharing());
        connect(_shareMediaPlayer, qOverload<ShareMediaPlayer::Action>(&ShareMediaPlayer::mediaAction), this,
                [this](ShareMediaPlayer::Action action) { _onMediaAction(action); });
        _shareMediaPlayer->setMediaFiles(accepted);
        // Placed on the screen that holds the middle of the meeting window. If no screen does,
        // _centreOnScreen falls back to the player's own screen and then to the primary one.
        _centreOnScreen(_shareMediaPlayer, KyUiCompat::screenAt(_w.geometry().center()));
    }
    _shareMediaPlayer->show();
}

void MeetingSharing::_onMediaAction(int action)
{
    switch (action) {
    case ShareMediaPlayer::AddMedia:
        openMediaFiles(true);
        break;
    // The pause started in the player, so only the tool bar is told, to show the matching button.
    // The resume below works the same way.
    case ShareMediaPlayer::Pause:
        if (_shareToolbar)
            _shareToolbar->onSharePaused();
        break;
    case ShareMediaPlayer::Resume:
        if (_shareToolbar)
            _shareToolbar->onShareResumed();
        break;
    case ShareMediaPlayer::Unsupported:
        // Set before the close, so that the stop it causes is not taken for the user's end of the
        // share and does not run onCloseShare again.
        _restartPending = true;
        onCloseShare(0);
        break;
    case ShareMediaPlayer::Close:
        onCloseShare(0);
        break;
    case ShareMediaPlayer::TypeChanged:
        // The player moves to another file: the SDK's stop that follows is not the end of the share.
        _mediaStop = true;
        PyxaSdkAdaptor::getInstance()->stopContentSharing();
        // The mark is taken back after a fixed time and not by the stop itself. A later, real stop
        // is then handled normally even if the SDK reported nothing for this one.
        QTimer::singleShot(kMediaStopGuardMs, this, [this] { _mediaStop = false; });
        break;
    default:
        break;
    }
}

// ---------------------------------------------------------------------------------------------------------------------
// The SDK's content states and the share confirmed

void MeetingSharing::onContentStateChagend(PyxaSdkAdaptor::KyContentState state)
{
    KyMeetingDataProvider *provided = _window.provider();
    IMeetingController *controller = _window.controller();
    if (!provided || !controller)
        return;
    KyMeetingDataProvider::ContentState *content = provided->contentStateRef();
    const PyxaSDK::KyConfProperty property = provided->confProperty();
    // Switched as a plain int because one of the cases below is a bare number without an enum
    // name.
    switch (static_cast<int>(state)) {
    case PyxaSDK::KyContentState_STOPPED: {
        // Nothing is touched: the state stays at sharing, and the tool bar and the player remain
        // for the next file.
        if (_mediaStop)
            return;
        // A whiteboard started while sharing stops the share first: that stop must leave the whiteboard's state
        // and its toolbar alone.
        const bool whiteboard = content->state == kContentWhiteboard;
        if (!whiteboard)
            content->state = kContentNone;
        // Sent after the state has been changed, because onContentStateUIEvent looks the state up
        // and is not handed it.
        controller->notifyUIEvent(kUiEventContentState, kFilterMeetingAndDual);
        _window.toolBarController()->setLayoutEnabled(true);
        if (_systemWidgetHook)
            _systemWidgetHook->unregisterShellHook();
        // Both belong to the share that ended. Left set, they would make the next share look
        // covered or paused from its start.
        _sharedWindowOccluded = false;
        _userPause = false;
        // The mark stays set here and is cleared when the SDK reports the new share as started or
        // reports one of the trouble states below. A media file is not started from here, since
        // its player drives the share.
        if (_restartPending) {
            if (_shareSource.kind != ShareSource::MediaFile)
                startShare();
        } else {
            // Covers a stop that did not begin in this class. When onCloseShare caused the stop
            // itself, this second pass finds its windows already gone.
            if (!whiteboard)
                onCloseShare(0);
            if (_shareSource.kind == ShareSource::MediaFile) {
                closeAndDeleteLater(_shareMediaPlayer);
                _shareMediaPlayer = nullptr;
            }
        }
        _annotation->stopAnnotation(false);
        // An SDK annotation that was started keeps its tool bar only while content is live and
        // also requested; in the other cases the bar is reset.
        if (_annotation->isSdkAnnotationStarted() &&
            (provided->whiteboardStateRef()->value3 == 0 || !provided->callParticipantInfo().contentRequested))
            _annotation->handler()->resetToolBar();
        if (property.flag2)
            QTimer::singleShot(kHostBroadcastDialogMs, this, [this] {
                _window.dialogFactory()->closeDialog(DialogFactory::DialogType_HostBroadcastContent);
            });
        break;
    }
    case PyxaSDK::KyContentState_STARTED: {
        content->state = kContentSharing;
        content->secondState = kContentSharing;
        _restartPending = false;
        KyMeetingDataProvider::WhiteboardState *board = provided->whiteboardStateRef();
        // Annotation still switched on while no content is live belongs to something earlier, so
        // it is ended before the new share gets its own.
        if (board->action != 0 && board->value3 == 0) {
            _annotation->stopAnnotation(false);
            _annotation->handler()->resetToolBar();
        }
        controller->notifyUIEvent(kUiEventContentState, kFilterMeetingAndDual);
        if (property.flag2)
            QTimer::singleShot(kHostBroadcastDialogMs, this, [this] {
                _window.dialogFactory()->closeDialog(DialogFactory::DialogType_HostBroadcastContent);
                // The provider is asked again when the timer fires, because host rights may have
                // changed during the delay. The dialog is closed and shown anew so that it gets
                // the current value.
                KyMeetingDataProvider *now = _window.provider();
                _window.dialogFactory()->showDialog(
                    DialogFactory::DialogType_HostBroadcastContent, &_w,
                    QVariantMap{{QStringLiteral("isHost"), now && now->hasHostRights(true)}});
            });
        break;
    }
    case PyxaSDK::KyContentState_POOR_NETWORK:
        // Only the restart mark and the toast change; the content state stays as it is, so a
        // running share goes on.
        _restartPending = false;
        KyToast::instance()->showColorToast(
            QCoreApplication::translate("MeetingWindow", "当前网络状况差，共享屏幕质量不佳"), _window.noticeBar(), 0,
            QStringLiteral("#4A4A4A"), QStringLiteral("white"), true, QString(), false);
        break;
    case 4:
        _restartPending = false;
        break;
    case PyxaSDK::KyContentState_SHARE_LIMIT:
        // The new share was refused, so the mark is withdrawn and a later stop counts as an
        // ordinary end again.
        _restartPending = false;
        KyToast::instance()->showColorToast(
            QCoreApplication::translate("MeetingWindow",
                                        "共享内容路数已达上限，无法发起更多的共享。请等待其他参会者停止共享后再重试"),
            _window.noticeBar(), 0, QStringLiteral("#4A4A4A"), QStringLiteral("white"), true, QString(), false);
        break;
    default:
        break;
    }
}

void MeetingSharing::onContentStateUIEvent()
{
    KyMeetingDataProvider *provided = _window.provider();
    if (!provided)
        return;
    const int display = provided->displayModeRef()->mode;
    const int state = provided->contentStateRef()->state;
    if (display == kDisplayDualMain || display == kDisplayDualShare)
        logMessage(kUiTag, 2, "%s, dual display placement", "MeetingWindow::onContentStateUIEvent");
    // Makes the meeting window give way to the running share. In the dual-share display and in a
    // share-only meeting this step is skipped, and the layout stays open to change.
    if (state == kContentSharing && display != kDisplayDualShare && !_window.isShareJoinMode()) {
        _window.toolBarController()->setLayoutEnabled(false);
        emit meetingWindowMinChanged(true);
        _window.videoContainer()->setLayoutFlag(true);
        QuickApplication::publishEvent(QByteArrayLiteral("sigMeetingwindowMin"), Qt::AutoConnection, true);
    }
    // A whiteboard is content too and changes the layout, but the frame and the share tool bar are
    // set up only for a share.
    if (state != kContentNone) {
        _window.layoutController()->onAction(KyLayoutController::ActionContentStarted);
        if (state == kContentSharing)
            OpenShare();
    } else {
        _window.layoutController()->onAction(KyLayoutController::ActionContentStopped);
    }
}

void MeetingSharing::OpenShare()
{
    KyMeetingDataProvider *provided = _window.provider();
    IMeetingController *controller = _window.controller();
    if (!provided || !controller)
        return;
    _annotation->startSdkAnnotation();
    if (provided->displayModeRef()->mode != kDisplayDualShare) {
        // A full-screen window is first returned to normal and hidden; the minimising follows
        // after kFullScreenMinimiseMs and not in the same step. Any other window is minimised
        // directly.
        if (_w.isFullScreen()) {
            _w.showNormal();
            _w.hide();
            QTimer::singleShot(kFullScreenMinimiseMs, this, [this] { _w.setWindowState(Qt::WindowMinimized); });
        } else {
            _w.showMinimized();
        }
        controller->notifyUIEvent(kUiEventHideForShare, kFilterFloating);
    }

    const int kind = _shareSource.kind;
    if (kind == ShareSource::AppWindow) {
        // Content events can come more than once during a share. A frame that exists is kept, with
        // the annotation already running in it.
        if (!_shareFocusWidget) {
            _createFocusWidget(false, true);
            _startFocusAnnotation();
            _shareFocusWidget->show();
        }
    } else if (kind == ShareSource::Screen || kind == ShareSource::ScreenRegion) {
        // Without a compositor an X11 frame is shaped to its border, so it can mark a shared screen there too.
        if (!_shareFocusWidget && (KyHDPIScaling::isWMCompositionEnable() || KyFramelessNative::isX11()))
            _createFocusWidget(kind == ShareSource::ScreenRegion, false);
        // Still null where no frame can be made; the screen is then shared without one.
        if (_shareFocusWidget) {
            if (kind == ShareSource::Screen) {
                if (QScreen *screen = screenNamed(_shareSource.name)) {
                    const QRect area = screen->geometry();
                    logMessage(kUiTag, 2,
                               "line: %d, func: %s _shareFocusWidget: %p, selecte screen: %s, pos x: %d, - y: %d",
                               __LINE__, "MeetingWindow::OpenShare", static_cast<void *>(_shareFocusWidget.data()),
                               qUtf8Printable(screen->name()), area.x(), area.y());
                    // The frame covers the whole screen and the annotation area gets the same
                    // rectangle. Both use Qt's screen geometry, which is in device-independent
                    // units.
                    _shareFocusWidget->move(area.topLeft());
                    _shareFocusWidget->resize(area.size());
                    _shareFocusWidget->annotationDelegate()->setAnnotationGeometry(area.x(), area.y(), area.width(),
                                                                                   area.height());
                    _shareFocusWidget->annotationDelegate()->setScreenName(screen->name());
                }
            }
            _startFocusAnnotation();
            _shareFocusWidget->show();
        }
    }

    const bool contentLive = provided->whiteboardStateRef()->value3 != 0;
    const bool fileOrOther = kind == ShareSource::MediaFile || kind == ShareSource::OtherVideoSource;
    // A media file and another video source get the live or the plain form of the bar, depending
    // on whether content is live. The other kinds get the screen form.
    showShareToolbar(fileOrOther ? (contentLive ? kToolbarModeLive : kToolbarModePlain) : kToolbarModeScreen);

    const int unread = IMManager::getInstance()->unreadCount();
    if (_window.moreMenu())
        _window.moreMenu()->setChatBadgeVisible(unread != 0 && !_window.isShareJoinMode());
    if (_shareToolbar)
        _shareToolbar->setChatUnreadCount(unread);
}

void MeetingSharing::_createFocusWidget(bool regionMode, bool windowMode)
{
    _shareFocusWidget = new ShareItemFocusWidget(nullptr, regionMode, windowMode);
    // Only a region frame steers the capture. A frame around a screen or a window just marks it,
    // so it needs no connections.
    if (!regionMode)
        return;
    connect(_shareFocusWidget, &ShareItemFocusWidget::focusWidgetWillMove, this, [this] {
        // The capture rests while the frame is being moved and goes on with the new rectangle. A
        // pause the user made is left alone here and is not ended afterwards either.
        if (_shareSource.kind == ShareSource::ScreenRegion && !_userPause)
            PyxaSdkAdaptor::getInstance()->pauseContentCapture();
    });
    connect(_shareFocusWidget, &ShareItemFocusWidget::focusWidgetRectDidChanged, this,
            [this](QString monitor, QRect rect) {
                if (_shareSource.kind != ShareSource::ScreenRegion)
                    return;
                _shareRegion = rect;
                // The edges go in the order top, bottom, left, right. QRect's bottom and right are
                // the last pixels inside: top 100 with height 50 gives a bottom of 149.
                PyxaSdkAdaptor::getInstance()->updateContentCaptureRegion(monitor.toStdString(), rect.top(),
                                                                          rect.bottom(), rect.left(), rect.right());
                if (!_userPause)
                    PyxaSdkAdaptor::getInstance()->resumeContentCapture();
            });
}

// The frame's annotation follows the annotation tool bar and the whiteboard state's switch.
void MeetingSharing::_startFocusAnnotation()
{
    KyMeetingDataProvider *provided = _window.provider();
    // The frame must exist, which both call sites in OpenShare make sure of.
    annotationdelegate *delegate = _shareFocusWidget->annotationDelegate();
    const bool on = provided && provided->whiteboardStateRef()->action != 0;
    delegate->start(_annotation->handler()->toolBar(), _shareSource.kind == ShareSource::Screen, true, on);
    // OpenShare can come here again with the same frame, so the unique connection keeps one
    // annotation request from being handled twice.
    connect(delegate, &annotationdelegate::sigSponsorAnnotationAction, _annotation,
            &MeetingAnnotation::onSponsorAnnotationAction, Qt::UniqueConnection);
}

// ---------------------------------------------------------------------------------------------------------------------
// Application windows

void MeetingSharing::onAppWindowCaptureState(bool isClosed, bool isOccluded, bool isPaused)
{
    Q_UNUSED(isPaused)
    if (_shareSource.kind != ShareSource::AppWindow)
        return;
    // This report takes back what the NoExternalScreen variant set, so onAppArea goes back to
    // lowering the overlay instead of raising the remembered window.
    _noExternalScreen = false;
    // When the shared window closes there is nothing left to share, so the share ends with it.
    if (isClosed) {
        onCloseShare(0);
        return;
    }
    // The user's own pause goes before the covering of the window: frame and bar keep showing the
    // pause. The covering is still recorded below, because onAppArea needs it after the resume.
    if (!_userPause) {
        if (_shareFocusWidget)
            _shareFocusWidget->setFocusState(isOccluded ? 1 : 0);
        if (_shareToolbar) {
            _shareToolbar->setUpdatesEnabled(true);
            if (isOccluded)
                _shareToolbar->onSharePaused();
            else
                _shareToolbar->onShareResumed();
        }
    }
    _sharedWindowOccluded = isOccluded;
}

void MeetingSharing::onAppWindowCaptureState_NoExternalScreen(bool isClosed, bool isOccluded, bool isPaused)
{
    Q_UNUSED(isClosed)
    Q_UNUSED(isPaused)
    if (_shareSource.kind != ShareSource::AppWindow)
        return;
    // Qt reports a focus window only if it belongs to this program. While another program has the
    // focus, the handle remembered earlier is kept.
    if (QWindow *focused = QGuiApplication::focusWindow())
        _rememberedForeground = focused->winId();
    _sharedWindowOccluded = isOccluded;
    _noExternalScreen = true;
}

void MeetingSharing::onAppArea(int x, int y, int w, int h)
{
    if (!_shareFocusWidget)
        return;
    annotationdelegate *delegate = _shareFocusWidget->annotationDelegate();
    QScreen *corner = KyUiCompat::screenAt(QPoint(x, y));
    // A top left corner on no screen and far outside means that the window has been moved out of
    // view. The annotation gets an empty rectangle, so that nothing is left floating on the
    // desktop.
    if (!corner && (std::abs(x) > kOffScreenLimit || std::abs(y) > kOffScreenLimit)) {
        delegate->setAnnotationGeometry(0, 0, 0, 0);
        return;
    }
    // Asks a little inside the corner, because the corner of a maximised window can lie just
    // outside the screen that shows it. The screen of the corner itself and the primary screen are
    // the fallbacks.
    QScreen *screen = KyUiCompat::screenAt(QPoint(x + kAppAreaInset, y + kAppAreaInset));
    if (!screen)
        screen = corner ? corner : QGuiApplication::primaryScreen();
    const qreal ratio = screen ? screen->devicePixelRatio() : 1.0;
    const QPoint origin = screen ? screen->geometry().topLeft() : QPoint();
    // Only the distance from the screen's origin is scaled, not the origin. On a screen that
    // starts at 1920 with ratio 1.5, x = 2220 becomes 1920 + 300 / 1.5 = 2120, and a width of 900
    // becomes 600.
    const QRect area(origin.x() + qRound((x - origin.x()) / ratio), origin.y() + qRound((y - origin.y()) / ratio),
                     qRound(w / ratio), qRound(h / ratio));
    // Set before the test for a pause, so the annotation follows the window even while the share
    // is paused.
    delegate->setAnnotationGeometry(area.x(), area.y(), area.width(), area.height());
    if (_userPause)
        return;
    if (_sharedWindowOccluded) {
        // Done once for each time the window gets covered. Reports can keep coming while it is
        // covered, and restacking on each would keep disturbing the order of the windows.
        if (!_overlayLowered) {
            delegate->setStayOnTop(false);
            if (_noExternalScreen)
                _bringToFront(_rememberedForeground);
            else
                delegate->lowerOverlay();
        }
        _overlayLowered = true;
        return;
    }
    // The mark is cleared only if the overlay says it went back on top; otherwise the next report
    // tries again.
    if (_overlayLowered && delegate->setStayOnTop(true))
        _overlayLowered = false;
    // While the meeting window is active it is raised at most once per kBringToFrontSuppressMs,
    // however fast the reports come.
    if (_w.isActiveWindow() && !_bringToFrontSuppressed) {
        _bringToFront(_w.winId());
        _bringToFrontSuppressed = true;
        QTimer::singleShot(kBringToFrontSuppressMs, this, [this] { _bringToFrontSuppressed = false; });
    }
    if (QWindow *focused = QGuiApplication::focusWindow()) {
        if (focused->winId() == _shareSource.window)
            delegate->setStayOnTop(true);
    }
    // A changed area means that the window is moving. The first report equal to the one before
    // means that it has come to rest: with areas A, B, B the third one puts the overlay back on
    // top, once.
    if (area != _lastAppArea) {
        _lastAppArea = area;
        _appAreaMoving = true;
    } else if (_appAreaMoving) {
        _appAreaMoving = false;
        delegate->setStayOnTop(true);
    }
}

// Topmost, then not topmost, then foreground: the window comes to the front without staying above the others.
void MeetingSharing::_bringToFront(WId window)
{
    const std::unique_ptr<QWindow> target = foreignWindow(window);
    if (!target)
        return;
    target->raise();
    target->requestActivate();
}

void MeetingSharing::raiseSharedWindow(WId window)
{
    const std::unique_ptr<QWindow> target = foreignWindow(window);
    if (!target)
        return;
    if (target->windowState() & (Qt::WindowMinimized | Qt::WindowMaximized))
        target->showMaximized();
    else
        target->show();
    _bringToFront(window);
}

// ---------------------------------------------------------------------------------------------------------------------
// Stopping

void MeetingSharing::onCloseShare(int reason)
{
    logMessage(kUiTag, 2, "line: %d, func: %s _shareFocusWidget: %p", __LINE__, "MeetingWindow::onCloseShare",
               static_cast<void *>(_shareFocusWidget.data()));
    // Deleted later and not at once, because this method is often called from a signal of one of
    // the windows it takes down, such as the tool bar's stop button or the player's close.
    if (_shareFocusWidget)
        _shareFocusWidget->deleteLater();
    _shareFocusWidget = nullptr;
    IMeetingController *controller = _window.controller();
    KyMeetingDataProvider *provided = _window.provider();
    if (controller)
        controller->notifyUIEvent(kUiEventShareClosed, kFilterFloating);
    if (_shareToolbar)
        logMessage(kUiTag, 2, "sharetool hide 6");
    closeAndDeleteLater(_shareToolbar);
    _shareToolbar = nullptr;
    if (_otherSourceVideo) {
        // The SDK's preview is cleared and the cell given back while the window that shows it
        // still exists.
        _otherSourceVideo->releasePreview();
        _otherSourceVideo->deleteLater();
    }
    _otherSourceVideo = nullptr;
    if (_shareMediaPlayer)
        _shareMediaPlayer->deleteLater();
    _shareMediaPlayer = nullptr;

    // Hang-up (1) and kick-out (2) end the call now; any other value but 0 ends nothing more.
    if (reason != 0) {
        // Only the windows have been taken down so far. The SDK calls and the return of the
        // meeting window below are for a share that ends while the call goes on.
        emit callEndRequested(reason);
        return;
    }

    // The stop requested here comes back as the stopped state, which may call this method again.
    // By then the SDK no longer shares, so it is not asked a second time.
    if (PyxaSdkAdaptor::getInstance()->isContentSharing()) {
        PyxaSdkAdaptor::getInstance()->stopContentCapture();
        PyxaSdkAdaptor::getInstance()->stopContentSharing();
    }
    const int state = provided ? provided->contentStateRef()->state : kContentNone;
    // Only a share is cleared. The whiteboard's state is left alone, so that ending a share does
    // not end a whiteboard with it.
    if (state == kContentSharing) {
        provided->contentStateRef()->state = kContentNone;
        _window.videoContainer()->setLayoutMode(0, false);
    }
    // When the meeting is closing or was left from the tool bar, bringing the window back would
    // only make it flash up before it goes.
    if (_window.meetingClosing() || _toolbarHangUp)
        return;
    if (_keepWindowOnShareClose) {
        // The request to keep the window as it is holds for one close and is used up here.
        _keepWindowOnShareClose = false;
    } else if (!_w.isFullScreen() && !_w.isMaximized()) {
        _w.showNormal();
        // A whiteboard may still be in use, so the meeting window comes back without taking the
        // focus from it.
        if (state != kContentWhiteboard)
            _w.activateWindow();
    } else if (_shareSource.kind != ShareSource::Whiteboard) {
        // A full-screen or maximised window goes back to normal size, and its title bar buttons
        // are set to match. After a whiteboard it keeps its size.
        _w.showNormal();
        _window.minButton()->show();
        _window.maxButton()->setIcon(QStringLiteral(":/res/meeting/title_max.png"));
    }
    emit meetingWindowMinChanged(false);
    restoreShareJoinControls();
}

void MeetingSharing::onCloseShare()
{
    onCloseShare(0);
}

void MeetingSharing::restoreShareJoinControls()
{
    // Undoes what startShare did to the bars in a share-only meeting. The bottom bar stays hidden
    // for someone in the waiting room.
    if (!_window.isShareJoinMode())
        return;
    if (_window.noticeBar())
        _window.noticeBar()->setContentShareState(false);
    KyMeetingDataProvider *provided = _window.provider();
    if (!provided || !provided->callParticipantInfo().inWaitingRoom)
        _window.bottomBarHolder()->show();
}

void MeetingSharing::_centreOnScreen(QWidget *widget, QScreen *screen)
{
    if (!widget)
        return;
    // The given screen comes first, then the one the widget is on, then the primary. With no
    // screen at all the widget is not moved.
    if (!screen)
        screen = KyUiCompat::screenAt(widget->pos());
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    // Uses the available area, so the widget is centred clear of panels: 800 x 600 in an area of
    // 1920 x 1040 at the origin lands at 560, 220.
    widget->setGeometry(
        QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, widget->size(), screen->availableGeometry()));
}

void MeetingSharing::onNoticeShareClicked()
{
    KyMeetingDataProvider *provided = _window.provider();
    // One button serves three purposes, tried in this order: close a whiteboard, end a running
    // share, or open the chooser.
    if (provided && provided->contentStateRef()->state == kContentWhiteboard)
        _annotation->closeWhiteboardOnRequest();
    else if (PyxaSdkAdaptor::getInstance()->isContentSharing())
        onCloseShare(0);
    else
        showShareWidget();
}

// ---------------------------------------------------------------------------------------------------------------------
// Focus-frame caption and the content-request bubble

void MeetingSharing::refreshFocusCaption()
{
    KyMeetingDataProvider *provided = _window.provider();
    if (!_shareFocusWidget || !provided)
        return;
    const PyxaSDK::KyConfProperty property = provided->confProperty();
    // Without live content the caption is left as it is, neither changed nor hidden.
    if (!property.enableContentLive)
        return;
    const PyxaSDK::KyConfInfo info = provided->callParticipantInfo().confInfo;
    // The conference record names the content sender by call URI and display name.
    const QString sender = VideoCell::recordText(info.text16);
    const QString senderName = VideoCell::recordText(info.text8);
    const auto showSender = [&] {
        // Our own URI picks the wording addressed to the user; any other sender is shown by name.
        if (sender == _window.callUri())
            _shareFocusWidget->showTip(QCoreApplication::translate("MeetingWindow", "你"),
                                       QCoreApplication::translate("MeetingWindow", "的共享正在被远端查看"));
        else
            _shareFocusWidget->showTip(senderName, QCoreApplication::translate("MeetingWindow", "的共享正在被广播"));
    };
    // With flag2 set there is a caption in either case: the sender, or, while none is named, a
    // text that waits for the host's choice. Without it, flag52 decides whether there is a caption
    // at all.
    if (property.flag2) {
        if (!sender.isEmpty())
            showSender();
        else
            _shareFocusWidget->showTip(QString(),
                                       QCoreApplication::translate("MeetingWindow", "等待主持人指定内容共享"));
    } else if (info.flag52) {
        showSender();
    } else {
        _shareFocusWidget->hideTip();
    }
}

void MeetingSharing::refreshContentRequestBubble()
{
    IMeetingController *controller = _window.controller();
    KyMeetingDataProvider *provided = _window.provider();
    if (!controller || !provided || controller->isCompereVisible())
        return;
    const int requests = provided->callParticipantInfo().confInfo.contentRequestCount;
    // The bubble needs both host rights and at least one request. If either goes away, the last
    // branch hides it and stops its timer.
    if (provided->hasHostRights(true) && requests != 0) {
        if (!_meetingBubbleView) {
            _meetingBubbleView = new KyMeetingBubbleView(_window.noticeBar());
            _meetingBubbleView->setObjectName(QLatin1String(kContentRequestBubbleTag));
            _meetingBubbleView->setTimeout(kContentRequestBubbleMs);
            // Connected only where the bubble is created. The bubble is reused afterwards, so a
            // click is reported once.
            connect(_meetingBubbleView, &KyMeetingBubbleView::sigCheckBtnClicked, this,
                    &IMeetingSharing::waitingListRequested);
        } else {
            _meetingBubbleView->stopTimer();
        }
        if (_meetingBubbleView->isVisible())
            return;
        // The number is read again when the delay is over, because requests can arrive or be
        // withdrawn meanwhile. The bubble and the provider may be gone by then too, hence the
        // test.
        QTimer::singleShot(kContentRequestTextMs, this, [this] {
            KyMeetingDataProvider *now = _window.provider();
            if (!_meetingBubbleView || !now)
                return;
            const int count = now->callParticipantInfo().confInfo.contentRequestCount;
            _meetingBubbleView->setContent(
                count, QCoreApplication::translate("MeetingWindow", "有%1人发起了内容共享").arg(count),
                QCoreApplication::translate("MeetingWindow", "查看"));
            _meetingBubbleView->showBubble();
            _meetingBubbleView->raise();
        });
        _window.bottomBar()->show();
    } else if (_meetingBubbleView) {
        _meetingBubbleView->hideBubble();
        _meetingBubbleView->stopTimer();
    }
}

// ---------------------------------------------------------------------------------------------------------------------
// The share toolbar

QString MeetingSharing::sharedScreenName()
{
    // Stays null for a region and for another video source, and for a window or board of which no
    // screen holds more than half. The name returned is then empty.
    QScreen *screen = nullptr;
    switch (_shareSource.kind) {
    case ShareSource::Screen:
        return _shareSource.name;
    case ShareSource::Whiteboard:
        if (whiteboard *board = _annotation->whiteboardWindow())
            screen = screenHoldingMost(board->frameGeometry());
        break;
    case ShareSource::MediaFile:
        // The media player is centred on the screen of the meeting window, so that is the screen
        // named here.
        screen = KyUiCompat::screenAt(_w.geometry().center());
        break;
    case ShareSource::AppWindow:
        if (const std::unique_ptr<QWindow> shared = foreignWindow(_shareSource.window))
            screen = screenHoldingMost(shared->frameGeometry());
        break;
    default:
        break;
    }
    return screen ? screen->name() : QString();
}

ShareToolbar *MeetingSharing::getShareToolbar(int mode)
{
    // An existing bar is returned as it is; the mode counts only when a bar is made.
    if (_shareToolbar)
        return _shareToolbar;
    KyMeetingDataProvider *provided = _window.provider();
    const bool recording = _window.recordButtonState() == QLatin1String("resetRecordButtonStateToSelected");
    _shareToolbar = new ShareToolbar(nullptr, sharedScreenName(), _window.isShareJoinMode(), mode, recording);
    _shareToolbar->setMeetingInfoProvider(this);
    // Recording needs a provider, the view setting for its button and a call mode that allows it.
    // If one is missing, the button is not offered.
    const bool recordOffered =
        provided && provided->viewConfig().recordBtnVisible && provided->callInfo().callMode != kCallModeNoRecord;
    _shareToolbar->setRecordButtonVisible(recordOffered);
    // A frame around an application window is left out; screen and region frames forward to the
    // bar.
    if (_shareFocusWidget && _shareSource.kind != ShareSource::AppWindow)
        _shareFocusWidget->setHoverForwardWidget(_shareToolbar);
    connect(_shareToolbar, &ShareToolbar::eventReport, this,
            [this](ShareEvent event) { _onShareToolbarEvent(static_cast<int>(event)); });
    // The bar wants to know whether a device is on and the SDK tells whether it is muted, so both
    // values are inverted.
    _shareToolbar->setMicState(!PyxaSdkAdaptor::getInstance()->isMicMuted());
    _shareToolbar->setCameraState(!PyxaSdkAdaptor::getInstance()->isVideoMuted());
    // The record button shows the state last published before the bar existed.
    emit shareToolbarMade();
    return _shareToolbar;
}

void MeetingSharing::showShareToolbar(int mode)
{
    ShareToolbar *toolbar = getShareToolbar(mode);
    KyMeetingDataProvider *provided = _window.provider();
    if (!provided)
        return;
    const int display = provided->displayModeRef()->mode;
    const QString shared = sharedScreenName();
    QScreen *primary = QGuiApplication::primaryScreen();
    // A name contains the empty string, so with no shared screen name the condition is false and
    // the bar keeps its screen. Only a named screen other than the primary sends the bar to the
    // primary one.
    if (display == kDisplayDualMain && primary && !primary->name().contains(shared))
        toolbar->setScreenName(primary->name());

    // Only being muted and having asked to speak set the hand, to 0 and 2. In other speaking
    // states the bar keeps what it shows.
    const KyMK::KyConfMicMuteFlag speaking = provided->speakingState().speakingState;
    if (speaking == KyMK::CMF_Mute)
        toolbar->setHandUpState(0);
    else if (speaking == KyMK::CMF_RequestUnMute)
        toolbar->setHandUpState(2);

    const KyMeetingDataProvider::CallInfo call = provided->callInfo();
    const bool host = provided->hasHostRights(true);
    toolbar->updateParticipants(call.participants.confInfo.totalEpCount, host);
    toolbar->setWaitingRoomCount(call.participants.confInfo.holdcount);
    const int deviceType = deviceTypeFromString(call.numberType);
    // The participants button is offered in a connected call with a number, or when the other
    // side's device type is neither soft nor plinth.
    if ((!call.connectedCallId.isEmpty() && !call.number.isEmpty()) ||
        (deviceType != kDeviceTypeSoft && deviceType != kDeviceTypePlinth)) {
        toolbar->setButtonEnabled(kToolbarParticipantsButton, true);
        toolbar->setMeetingHost(host);
    } else {
        // The bar can be closed before the delay is over. The guarded pointer is null by then, so
        // the timer does nothing.
        QPointer<ShareToolbar> later = toolbar;
        QTimer::singleShot(kParticipantsDisableMs, this, [later] {
            if (later)
                later->setButtonEnabled(kToolbarParticipantsButton, false);
        });
    }
    toolbar->setButtonEnabled(kToolbarAnnotateButton, !provided->isAnnotationDisabled());
    // In an audio-only call the camera's state is left alone, and its button is disabled further
    // down.
    if (!provided->localVideoInfo().audioOnly)
        toolbar->setCameraState(!PyxaSdkAdaptor::getInstance()->isVideoMuted());
    QuickApplication::publishEvent(QByteArrayLiteral("sigShareToolbarIsShowed"), Qt::AutoConnection, true);
    IMManager *chat = IMManager::getInstance();
    toolbar->setChatEnabled(chat->imPermission() != 0);
    toolbar->setChatUnreadCount(chat->unreadCount());
    toolbar->setMeetingNumberText(provided->meetingNumberText());
    toolbar->setButtonEnabled(kToolbarCameraButton, !provided->localVideoInfo().audioOnly);
    // Shown last, so that the bar appears with its buttons and counts already filled in.
    toolbar->show();
}

void MeetingSharing::_onShareToolbarEvent(int event)
{
    IMeetingController *controller = _window.controller();
    KyMeetingDataProvider *provided = _window.provider();
    if (!controller || !provided)
        return;
    switch (event) {
    case ShareEvent_Annotate:
        _annotation->onPushAnnotation();
        break;
    case ShareEvent_Participants:
    case ShareEvent_HostParticipants:
        controller->loadCompereWindow(false);
        break;
    case ShareEvent_NewShare:
        showShareWidget();
        break;
    case ShareEvent_Setting:
        emit audioSettingsRequested();
        break;
    case ShareEvent_Keyboard:
        emit dialPadRequested();
        break;
    case ShareEvent_HangUp:
        // Set before the request to leave, so that the onCloseShare which may follow does not
        // bring the meeting window back.
        _toolbarHangUp = true;
        emit leaveRequested();
        break;
    case ShareEvent_Chat:
        emit chatRequested();
        break;
    case ShareEvent_StartCloudRecord:
    case ShareEvent_StopCloudRecord:
    case ShareEvent_StartLocalRecord:
    case ShareEvent_StopLocalRecord: {
        // The four events are reduced to one number for the listeners: 0 and 1 start and stop a
        // local recording, 2 and 3 a cloud recording.
        const int action = event == ShareEvent_StartCloudRecord   ? 2
                           : event == ShareEvent_StopCloudRecord  ? 3
                           : event == ShareEvent_StartLocalRecord ? 0
                                                                  : 1;
        QuickApplication::publishEvent(QByteArrayLiteral("sigRecordingAction"), Qt::AutoConnection, action);
        break;
    }
    case ShareEvent_OpenCamera:
    case ShareEvent_CloseCamera: {
        // Works on a copy, which goes to the controller as the wanted state. Opening and closing
        // share this path because it flips the current state instead of setting a given one.
        KyLocalVideoInfo local = provided->localVideoInfo();
        local.vm = !local.vm;
        local.audioOnly = false;
        controller->videoOperation(local, KyMeetingDataProvider::SourceCamera);
        controller->setConfProperty(provided->confProperty());
        break;
    }
    case ShareEvent_Unmute:
    case ShareEvent_Mute:
    case ShareEvent_RaiseHand:
    case ShareEvent_CancelRaiseHand:
    case ShareEvent_EndSpeaking:
        // The five events make the same call and which one it was is not passed on.
        controller->audioOperation(false);
        break;
    case ShareEvent_StopShare:
        logMessage(kUiTag, 2, "%s shareToolBar stop", "MeetingWindow::getShareToolbar::eventReport");
        if (provided->contentStateRef()->state == kContentWhiteboard) {
            logMessage(kUiTag, 2, "%s shareToolBar stop whitebard", "MeetingWindow::getShareToolbar::eventReport");
            _annotation->closeWhiteboardOnRequest();
        } else {
            logMessage(kUiTag, 2, "%s shareToolBar share", "MeetingWindow::getShareToolbar::eventReport");
            onCloseShare(0);
            closeAndDeleteLater(_shareMediaPlayer);
            _shareMediaPlayer = nullptr;
        }
        break;
    case ShareEvent_PauseShare:
        // Set before the capture is paused, so that reports about the shared window arriving from
        // now on do not change the frame or the bar.
        _userPause = true;
        PyxaSdkAdaptor::getInstance()->pauseContentCapture();
        // An other video source has no player and no focus frame: the capture alone holds it.
        if (_shareSource.kind == ShareSource::OtherVideoSource)
            break;
        // A media file is paused in its player. For the other kinds the frame, if there is one,
        // changes to its paused look, state 1.
        if (_shareSource.kind == ShareSource::MediaFile && _shareMediaPlayer)
            _shareMediaPlayer->pause();
        else if (_shareFocusWidget)
            _shareFocusWidget->setFocusState(1);
        break;
    case ShareEvent_ResumeShare:
        // Cleared first, so that reports about the shared window count again. The steps below
        // mirror those of the pause.
        _userPause = false;
        PyxaSdkAdaptor::getInstance()->resumeContentCapture();
        // An other video source has no player and no focus frame: the capture alone holds it.
        if (_shareSource.kind == ShareSource::OtherVideoSource)
            break;
        if (_shareSource.kind == ShareSource::MediaFile && _shareMediaPlayer)
            _shareMediaPlayer->resume();
        else if (_shareFocusWidget)
            _shareFocusWidget->setFocusState(0);
        break;
    default:
        break;
    }
}

// ---------------------------------------------------------------------------------------------------------------------
// Received content: title bar, zoom menu and hint

int MeetingSharing::contentToolMenuSectionNumber()
{
    return 2;
}

QString MeetingSharing::contentToolMenuSectionTitle(int section)
{
    if (section == 0)
        return QCoreApplication::translate("MeetingWindow", "标注");
    if (section == 1)
        return QCoreApplication::translate("MeetingWindow", "共享缩放");
    return QString();
}

int MeetingSharing::contentToolMenuIndexNumberOfSection(int section)
{
    // The annotation section has no rows of its own, and the click handler ignores the index for
    // it. The zoom section has the four rows titled below.
    return section == 1 ? 4 : 0;
}

QString MeetingSharing::contentToolMenuIndexTitleOfSection(int section, int index)
{
    if (section != 1)
        return QString();
    // The position in this list is also the zoom mode that a click hands to the video container,
    // so reordering the titles would change what they do.
    switch (index) {
    case 0:
        return QCoreApplication::translate("MeetingWindow", "100%适应窗口");
    case 1:
        return QCoreApplication::translate("MeetingWindow", "适应宽度/高度");
    case 2:
        return QStringLiteral("150%");
    case 3:
        return QStringLiteral("200%");
    default:
        return QString();
    }
}

int MeetingSharing::contentToolMenuLineOfSection(int section)
{
    Q_UNUSED(section)
    return 0;
}

void MeetingSharing::contentToolMenuIndexPathClicked(int section, int index)
{
    KyMeetingDataProvider *provided = _window.provider();
    if (section == 0) {
        // Asked again at the click, because annotation may have been disabled while the menu was
        // open.
        if (!provided || !provided->isAnnotationDisabled())
            _annotation->onPushAnnotation();
    } else if (section == 1) {
        // An index outside 0 to 3 falls back to 0, which fits the content to the window.
        _window.videoContainer()->setContentZoomMode(index >= 0 && index <= 3 ? index : 0);
    }
    closeAndDeleteLater(_contentToolMenu);
    _contentToolMenu = nullptr;
}

bool MeetingSharing::contentToolMenuAnnotationState()
{
    KyMeetingDataProvider *provided = _window.provider();
    // True means that annotation is disabled, not that it is running. Without a provider the
    // answer is false.
    return provided && provided->isAnnotationDisabled();
}

void MeetingSharing::onContentZoomEnable(bool enable, QString displayName)
{
    if (!enable) {
        // Every member report says so again when nothing is shared: the title bar is already as it should be.
        if (!_contentToolWidget && !_contentToolMenu && !_bubbleWidget &&
            _window.titleToolsLayout()->indexOf(_window.infoButton()) >= 0) {
            _window.meetingNumberLabel()->show();
            return;
        }
        closeAndDeleteLater(_contentToolWidget);
        _contentToolWidget = nullptr;
        // The info button goes back from the left layout, where it sits while the zoom tools are
        // shown, to its usual place among the title tools.
        _window.titleLeftLayout()->removeWidget(_window.infoButton());
        _window.titleToolsLayout()->addWidget(_window.infoButton());
        _window.meetingNumberLabel()->show();
        logMessage(kUiTag, 2, "%s 2", "MeetingWindow::onContentZoomEnable");
        closeAndDeleteLater(_contentToolMenu);
        _contentToolMenu = nullptr;
        closeAndDeleteLater(_bubbleWidget);
        _bubbleWidget = nullptr;
        return;
    }
    // The tools are already there, so only the name changes. A new name can change their width, so
    // they are centred again: a width of 300 in a title bar of 1000 gives x = 350.
    if (_contentToolWidget) {
        const int width = _contentToolWidget->setName(displayName);
        _contentToolWidget->move((_window.titleBar()->width() - width) / 2, 0);
        return;
    }
    _contentToolWidget = new ContentToolWidget(_window.titleBar());
    const int width = _contentToolWidget->setName(displayName);
    _contentToolWidget->show();
    // The meeting number makes room for the tools; the branch for disabling shows it again.
    _window.meetingNumberLabel()->hide();
    _contentToolWidget->move((_window.titleBar()->width() - width) / 2, 0);

    KyMeetingDataProvider *provided = _window.provider();
    const QString callId = provided ? provided->callInfo().connectedCallId : QString();
    const QString seen = KyCache::instance()->getString(KyCacheKeys::meetingResumeMeetingid());
    // The hint appears at most once per object, and not again for the call whose id is in the
    // cache, as when the same meeting is rejoined.
    if (_zoomHintDue && (seen.isEmpty() || seen != callId)) {
        if (_contentToolWidget->findChild<QPushButton *>(QStringLiteral("pushButton"))) {
            // Over the video area the hint must float above the native video surfaces: it lives in the overlay.
            QWidget *host = _window.overlayContainer() ? static_cast<QWidget *>(_window.overlayContainer()) : &_w;
            // The bubble takes its text from setText only (its constructor keeps the form's own text). In the
            // overlay it is a plain child: the overlay already floats above the video and is cut to what its
            // children paint, where a window of its own would be framed by managers that ignore the frameless
            // hint (twm) and shown in a black box without a compositor. Without an overlay it stays a window of
            // its own, placed in screen coordinates.
            _bubbleWidget = new KyBubbleWidget(QString(), host, KyBubbleWidget::ArrowTop);
            if (_window.overlayContainer())
                _bubbleWidget->setWindowFlags(Qt::Widget);
            _bubbleWidget->setText(QCoreApplication::translate("MeetingWindow", "此处可调整画面缩放比例"));
            // Placed after the text is set, because the text can change the bubble's width and the
            // position is worked out from it.
            placeZoomHint();
            _bubbleWidget->show();
            _bubbleWidget->raise();
            // The window and its overlay may still move or settle their size (later on a loaded machine): the hint
            // follows the button when either does.
            if (_window.overlayContainer())
                _window.overlayContainer()->installEventFilter(&_w);
        }
        // Remembers this call, so that coming back to it does not bring the hint up again.
        KyCache::instance()->set(callId, KyCacheKeys::meetingResumeMeetingid());
    }
    _zoomHintDue = false;
    // Reached only when the tools have just been made, so a click on the zoom button toggles the
    // menu once.
    connect(_contentToolWidget, &ContentToolWidget::sigtoolButtonClicked, this,
            &MeetingSharing::_toggleContentToolMenu);
    _window.titleToolsLayout()->removeWidget(_window.infoButton());
    _window.titleLeftLayout()->insertWidget(0, _window.infoButton());
    _window.infoButton()->setIcon(QIcon(QStringLiteral(":/res/meeting/icon_info_normal.png")));
    logMessage(kUiTag, 2, "%s 1", "MeetingWindow::onContentZoomEnable");
}

// Under the title bar's zoom button, centred on it.
void MeetingSharing::placeZoomHint()
{
    if (!_bubbleWidget || !_contentToolWidget)
        return;
    auto *button = _contentToolWidget->findChild<QPushButton *>(QStringLiteral("pushButton"));
    if (!button)
        return;
    // Taken in screen coordinates first, as the button and the bubble have different parents. A
    // bubble that is a plain child needs the point in its parent's coordinates, a window of its
    // own uses it as it is.
    QPoint anchor = button->mapToGlobal(QPoint(button->width() / 2, button->height()));
    if (!_bubbleWidget->isWindow() && _bubbleWidget->parentWidget())
        anchor = _bubbleWidget->parentWidget()->mapFromGlobal(anchor);
    // With the button's middle at x = 500, a bubble 200 wide starts at 400. The top is kept from
    // going negative.
    _bubbleWidget->move(anchor.x() - _bubbleWidget->width() / 2, qMax(0, anchor.y()));
}

void MeetingSharing::_toggleContentToolMenu()
{
    // A click while the menu is open only closes it. The member is cleared first-hand here because
    // the deletion happens later.
    if (_contentToolMenu) {
        closeAndDeleteLater(_contentToolMenu);
        _contentToolMenu = nullptr;
        return;
    }
    QWidget *parent =
        _window.overlayContainer() ? static_cast<QWidget *>(_window.overlayContainer()) : static_cast<QWidget *>(&_w);
    ContentToolMenu *menu = new ContentToolMenu(parent);
    _contentToolMenu = menu;
    _contentToolMenu->setDelegate(this);
    // A pop-up of the window, above the overlay and the video, taking the pointer; a press outside it (its own
    // button included) or Escape closes it, and a closed menu is gone.
    auto *zoomButton =
        _contentToolWidget ? _contentToolWidget->findChild<QPushButton *>(QStringLiteral("pushButton")) : nullptr;
    KyPopupGuard *guard = KyPopupGuard::install(menu, zoomButton);
    connect(guard, &KyPopupGuard::sigHidden, this, [this, menu] {
        // The menu may have been closed by another path that already cleared the member and
        // scheduled the deletion, or a newer menu may have taken its place. Only the menu still
        // held is dropped here.
        if (_contentToolMenu != menu)
            return;
        _contentToolMenu = nullptr;
        menu->deleteLater();
    });
    // Below the title bar, its right part under the zoom button.
    const QRect bar = _contentToolWidget ? _contentToolWidget->geometry() : QRect();
    // Tools at x = 400 and 300 wide put the menu's left edge 656 to the right of the title bar's
    // start, at the bar's lower edge.
    menu->move(_window.titleBar()->mapToGlobal(QPoint(bar.x() + bar.width() - 44, _window.titleBar()->height())));
    menu->show();
    const int zoomType = KyContentZoomManager::instance()->zoomType;
    // Marks the zoom in use; a value outside the four rows marks the first.
    _contentToolMenu->selectItem(1, zoomType >= 0 && zoomType <= 3 ? zoomType : 0);
    // The user has found the zoom button, so the hint that points at it goes.
    closeAndDeleteLater(_bubbleWidget);
    _bubbleWidget = nullptr;
}
