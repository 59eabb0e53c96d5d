/*
 * Builds the meeting window, wires its helper objects together and takes them down again. The
 * constructor hands the helpers small structs of callbacks, then builds the widgets, then connects
 * SDK signals, helper signals and bus events, so much of the work here is routing rather than
 * meeting logic. The callbacks look up members when they are called, which lets helpers be created
 * before the widgets they will use. That makes the order of construction matter: a callback may
 * run only once the member behind it is set. The data provider and the controller are both reached
 * through m_provider and may be null. The destructor undoes the registrations and closes the
 * pop-ups explicitly.
 */
#include "meetingwindow.h"

#include "aifacemanager.h"
#include "annotation_toolbar.h"
#include "annotation_toolbar_save.h"
#include "annotationdelegate.h"
#include "annotationhandler.h"
#include "audiomanager.h"
#include "audiomodedialog.h"
#include "buttonhoverwatcher.h"
#include "closelater.h"
#include "closemeetingalert.h"
#include "dialogfactory.h"
#include "dtmfdialog.h"
#include "faceoptionsdialog.h"
#include "framelayout.h"
#include "grouphandler.h"
#include "imagebutton.h"
#include "imeetingcontroller.h"
#include "imeetingsharing.h"
#include "immanager.h"
#include "infoshow.h"
#include "invitedcallingdialog.h"
#include "invitelink.h"
#include "kyaicaptionhandler.h"
#include "kyaivideomanager.h"
#include "kyaivideosetting.h"
#include "kyavatarcache.h"
#include "kyawakeevent.h"
#include "kycallstatepage.h"
#include "kycontainerwidget.h"
#include "kycontentzoommanager.h"
#include "kydebugwidget.h"
#include "kyeventbus.h"
#include "kylayoutcontroller.h"
#include "kymeetingbubbleview.h"
#include "kymeetingdataprovider.h"
#include "kymeetingkitservices.h"
#include "kymodifynamedialog.h"
#include "kypopupguard.h"
#include "kyrendermanager.h"
#include "kyresourcemanager.h"
#include "kystatisticsmanager.h"
#include "kytoolbar.h"
#include "kytoolbarcontroller.h"
#include "kyvideocontainerwidget.h"
#include "kywindowcontroller.h"
#include "kywindowhelpers.h"
#include "logmessage.h"
#include "meetingannotation.h"
#include "meetingcalllife.h"
#include "meetingcaptions.h"
#include "meetingclock.h"
#include "meetingcontrol.h"
#include "meetingcontrolmanager.h"
#include "meetingdevicedialog.h"
#include "meetingdevices.h"
#include "meetinghoststate.h"
#include "meetinglaunchjoin.h"
#include "meetinglayoutcontrol.h"
#include "meetingmuterequestdialog.h"
#include "meetingnotices.h"
#include "meetingplacement.h"
#include "meetingrecording.h"
#include "meetingsettings.h"
#include "meetingsharebar.h"
#include "meetingtoolbaractions.h"
#include "meetingwindowui.h"
#include "quickapplication.h"
#include "recordfinishnotice.h"
#include "recordmanager.h"
#include "recordview.h"
#include "subtitlebar.h"
#include "systemwidgethook.h"
#include "translateadapator.h"
#include "translatepassview.h"
#include "translationdialog.h"
#include "translatordialog.h"
#include "uiconfig.h"
#include "videocapturemanager.h"
#include "whiteboard.h"

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QShortcut>
#include <QStandardPaths>
#include <QTimer>
#include <QToolButton>
#include <QWindow>

namespace {
// Passed as the first argument of logMessage by the destructor.
constexpr char kUiTag[] = "UI";
// Registered at the start of the constructor's UI phase, ahead of the calls that set the style
// sheet and icons by their ":/" resource paths.
constexpr char kPackName[] = "KyMeetingkit.rcc";
constexpr char kStyleSheet[] = ":/stylesheet/style_meeting.qss";
// Keep-awake flag of the display (KySystemInfo::DisplayRequired).
constexpr quint32 kDisplayRequired = 2;
// The more menu floats above native video: a frameless sub-window the window manager leaves alone.
// What the meeting control's updates do to the layout and the sharing windows.
constexpr int kLockedLayoutMode = 8;
// _showLocalPreview acts in this layout mode and returns at once in others, so a preview request
// that arrives after the layout has moved on changes nothing.
constexpr int kOutgoingLayoutMode = 16;

// One table serves both subscribedEvents and _subscribeBusEvents, so the reported names and the
// subscribed names stay the same and in the same order. A name added here also needs a receiver:
// event() tries the recording first, then the meeting control, and otherwise the window itself.
const char *const kBusEvents[] = {
    "sigSetMeetingwindowRecordAction", "sigHandleCloudRecordIdleState", "sigSetCloudRecordState",
    "sigIMUnreadCountDidChanged",      "sigIMPermissionDidChanged",     "sigHandleShowIMBubbleView",
    "sigIMPermissionResult",           "sigClientConfigResult",
};

// The bus events of the list above that the meeting control handles: the window hands them on.
bool isControlBusEvent(const QByteArray &name)
{
    // These five names must also stand in kBusEvents, because that table drives the subscription;
    // a name listed only here would not be subscribed by this window.
    static const char *const names[] = {"sigIMUnreadCountDidChanged", "sigIMPermissionDidChanged",
                                        "sigHandleShowIMBubbleView", "sigIMPermissionResult", "sigClientConfigResult"};
    // The comparison is between a QByteArray and a C string, so it matches by content and not by
    // pointer. The match is exact, including case.
    for (const char *known : names)
        if (name == known)
            return true;
    // An unknown name is not an error: event() then lets the window handle the event itself.
    return false;
}

// Registers the type under the name, unless the name is taken: then it stays the name of the type that took it.
template <typename T> void registerNamed(const char *name)
{
    // QMetaType::type gives UnknownType for a name nobody has registered. Checking first makes a
    // repeated call harmless, for example when a second meeting window is built in the same
    // process.
    if (QMetaType::type(name) == QMetaType::UnknownType)
        qRegisterMetaType<T>(name);
}

} // namespace

// The steps below depend on one another. Helpers come first, then the widgets, then _control,
// which copies widget pointers, and last the connections, which need both ends to exist. Moving a
// step up can leave a null pointer in a struct or a connect call.
MeetingWindow::MeetingWindow(ILayoutProvider *provider, QWidget *parent)
    : BaseFramelessWidget(parent), KyAbsLayoutWindow(provider)
{
    // Members that this constructor uses without assigning them, such as _placement, _sharing and
    // _annotation, must be set before the hook connections further down.
    _makeConcerns();
    _ui = new Ui::MeetingWindow;
    _closeAlert = new CloseMeetingAlert(nullptr);
    // The struct carries getters instead of pointers because the tool bar, notice bar and overlay
    // do not exist yet; they are made in _initVideoArea and _initToolBar. A getter called before
    // that yields null.
    MeetingRecording::WindowParts recordingParts;
    recordingParts.window = this;
    // The address is handed out while _frame is still unfilled. The helper sees the widgets once
    // the assignments after setupUi have run, so it must not read the frame in its own
    // constructor.
    recordingParts.frame = &_frame;
    recordingParts.provider = [this] { return _provider(); };
    recordingParts.toolBar = [this] { return _toolBarController; };
    recordingParts.noticeBar = [this] { return _notifyWidget.data(); };
    recordingParts.shareToolbar = [this] { return _sharing->shareBar(); };
    recordingParts.overlayContainer = [this] { return _overlayContainer; };
    recordingParts.moreMenu = [this] { return _meetingSettings.data(); };
    // Either the settings menu or the AI caption menu counts as open. Both are checked for null
    // first, since the menus are created later than this callback and the settings menu is closed
    // in the destructor.
    recordingParts.menuOpen = [this] {
        return (_meetingSettings && _meetingSettings->isVisible()) ||
               (_captions->aiCaptionHandler() && _captions->aiCaptionHandler()->isMenuVisible());
    };
    _recording = new MeetingRecording(std::move(recordingParts), this);
    MeetingCaptions::WindowParts captionParts;
    captionParts.window = this;
    captionParts.frame = &_frame;
    captionParts.toolBar = [this] { return _toolBarController; };
    captionParts.noticeBar = [this] { return _notifyWidget.data(); };
    captionParts.overlayContainer = [this] { return _overlayContainer; };
    captionParts.moreMenu = [this] { return _meetingSettings.data(); };
    // _control is created near the end of construction, so the null checks make the answer false
    // until then, and also while there is no group handler.
    captionParts.inGroup = [this] {
        return _control && _control->groupHandler() && _control->groupHandler()->isInGroup();
    };
    // Needs no null check because _recording was created just above; swapping the two blocks would
    // break that.
    captionParts.liveMode = [this] { return _recording->isLiveMode(); };
    captionParts.shareJoinMode = [this] { return _isShareJoinMode(); };
    _captions = new MeetingCaptions(std::move(captionParts), this);
    MeetingLayoutControl::WindowParts layoutParts;
    layoutParts.window = this;
    layoutParts.provider = [this] { return _provider(); };
    layoutParts.toolBar = [this] { return _toolBarController; };
    layoutParts.shareToolbar = [this] { return _sharing->shareBar(); };
    layoutParts.videoContainer = [this] { return _videoContainer.data(); };
    layoutParts.layoutController = [this] { return _layoutController; };
    layoutParts.noticeBar = [this] { return _notifyWidget.data(); };
    layoutParts.stateWidget = [this] { return _stateWidget.data(); };
    layoutParts.recordView = [this] { return _recording->recordView(); };
    // _callLife is assigned further down and is not checked here, so the layout control must not
    // ask for this while it is being constructed. The same holds for the device helper's camera
    // target.
    layoutParts.schemeAccept = [this] { return _callLife->isSchemeAccept(); };
    layoutParts.windowMinimised = [this] { return _placement->isMeetingWindowMin(); };
    layoutParts.shareJoinMode = [this] { return _isShareJoinMode(); };
    layoutParts.videoOperation = [this](const KyLocalVideoInfo &info, int source) { videoOperation(info, source); };
    _layoutControl = new MeetingLayoutControl(std::move(layoutParts), this);
    MeetingDevices::WindowParts deviceParts;
    deviceParts.window = this;
    deviceParts.provider = [this] { return _provider(); };
    deviceParts.controller = [this] { return _controller(); };
    deviceParts.toolBar = [this] { return _toolBarController; };
    deviceParts.noticeBar = [this] { return _notifyWidget.data(); };
    deviceParts.shareOptions = [this] { return _sharing->shareOptions(); };
    deviceParts.inWaitingRoom = [this] { return _inWaitingRoom(); };
    // The camera target is the call life's dtmfTarget, which _connectConcerns keeps in step with
    // the first stream of the layout. The notices read their far-end participant id from the same
    // place.
    deviceParts.cameraTarget = [this] { return _callLife->dtmfTarget(); };
    _devices = new MeetingDevices(std::move(deviceParts), this);
    MeetingToolBarActions::WindowParts toolBarParts;
    toolBarParts.window = this;
    toolBarParts.frame = &_frame;
    toolBarParts.provider = [this] { return _provider(); };
    toolBarParts.controller = [this] { return _controller(); };
    toolBarParts.toolBar = [this] { return _toolBarController; };
    toolBarParts.noticeBar = [this] { return _notifyWidget.data(); };
    toolBarParts.moreMenu = [this] { return _meetingSettings.data(); };
    toolBarParts.layoutController = [this] { return _layoutController; };
    toolBarParts.overlayParent = [this] { return _overlayParent(); };
    toolBarParts.shareToolbar = [this] { return _sharing->shareBar(); };
    toolBarParts.inWaitingRoom = [this] { return _inWaitingRoom(); };
    toolBarParts.shareJoinMode = [this] { return _isShareJoinMode(); };
    toolBarParts.fullScreenSwitching = [this] { return _placement->isFullScreenSwitching(); };
    // Reads _control without a check, so the tool bar actions may ask for it only after
    // _initMeetingControl has run.
    toolBarParts.renameAllowed = [this] { return _control->isRenameAllowed(); };
    toolBarParts.contentMenuOpen = [this] { return _sharing->isContentMenuOpen(); };
    toolBarParts.meetingBubble = [this] { return static_cast<QWidget *>(_sharing->meetingBubbleView()); };
    toolBarParts.captions = [this] { return _captions->aiCaptionHandler(); };
    toolBarParts.exitLiveButton = [this] { return _recording->exitLiveButton(); };
    toolBarParts.liveMode = [this] { return _recording->isLiveMode(); };
    // True when a group handler exists and says that closing does not leave the group. Without a
    // group handler the answer is false, so nothing holds the leave back.
    toolBarParts.groupHoldsLeave = [this] {
        return _control->groupHandler() && !_control->groupHandler()->leaveGroupOnClose();
    };
    _toolBarActions = new MeetingToolBarActions(std::move(toolBarParts), this);
    // Subscribing before the UI and _control exist is possible because event() accepts control
    // events without dispatching them while _control is null.
    _subscribeBusEvents();

    _ui->setupUi(this);
    // Fills the frame that the recording, the captions and the tool bar actions already hold by
    // address. This has to follow setupUi, which creates the widgets, and come before the init
    // steps that make those helpers work on the window.
    _frame.windowColumn = _ui->verticalLayout;
    _frame.titleBar = _ui->titlebar;
    _frame.titleStart = _ui->horizontalLayout_2;
    _frame.lockButton = _ui->bt_lock;
    _frame.meetingNumber = _ui->tv_meeting_number;
    _frame.infoButton = _ui->bt_info_show;
    _frame.maxButton = _ui->bt_max;
    _frame.callArea = _ui->wgt_call;
    _frame.callColumn = _ui->verticalLayout_2;
    _frame.videoHolder = _ui->video_holder;
    _frame.bottomBarHolder = _ui->bottom_bar_holder;
    _frame.bottomBar = _ui->bottom_bar;
    _frame.sideBar = _ui->wgt_sidebar;
    _frame.sideBarColumn = _ui->verticalLayout_3;
    setWindowTitle(UIConfig::instance()->appName());
    setWindowRole(QStringLiteral("meeting"));

    // Done before _initStyle, _initTitleBar and _initVideoArea, which name their style sheet and
    // icons by resource path.
    KyResourceManager::registerResource(QLatin1String(kPackName));
    registerNamed<MeetingWindowChangedParam>("MeetingWindowChangedParam");

    KyHookManager *hooks = KyHookManager::instance();
    // Paired with removeHook in the destructor. The two connections below send both size and state
    // changes to one slot of the placement.
    hooks->installHook();
    connect(hooks, &KyHookManager::meetingWindowSizeWillChanged, _placement,
            &MeetingPlacement::onMeetingWindowSizeStateChanged);
    connect(hooks, &KyHookManager::meetingWindowStateWillChanged, _placement,
            &MeetingPlacement::onMeetingWindowSizeStateChanged);

    // The controller is null when the layout provider is missing or does not implement
    // IMeetingController, so the version is logged only if there is one.
    if (IMeetingController *controller = _controller())
        controller->logMeetingKitVersion();

    // Host state and call life have to exist before _initVideoArea: the call life becomes the
    // state page's delegate there, and the lock button's hover actions call the host state.
    _hostState = _makeHostState();
    _callLife = _makeCallLife();
    // Must precede the dialog factory, which takes _notices in its constructor. The notices need
    // the factory in turn, so they get it through a getter that is resolved later.
    _initNotices();
    _dialogFactory = new DialogFactory(_notices);
    installEventFilter(this);
    // The destructor unsubscribes the window again, so the bus does not keep a receiver that is
    // gone.
    KyEventBus::instance()->subscribe(this, KyAwakeEvent::EventType);

    _initStyle();
    _initTitleBar();

    // WindowShortcut makes Escape work wherever the focus lies inside this window. The two null
    // arguments leave out the string-based slots, as the activated signal is connected below.
    auto *escape = new QShortcut(QKeySequence(Qt::Key_Escape), this, nullptr, nullptr, Qt::WindowShortcut);
    // The innermost mode ends first: annotation, then full screen or the maximised state.
    connect(escape, &QShortcut::activated, this, [this] {
        // endOnEscape reports whether it used the key. If annotation took it, the placement is not
        // asked, so one press ends one mode.
        if (!_annotation->endOnEscape())
            _placement->handleShortcut();
    });

    KyMeetingDataProvider *provided = _provider();
    // Display mode 4 asks for the window's own screen. windowHandle() is null until a native
    // window exists, so mode 4 without a handle still falls back to the primary screen, as do
    // other modes and a missing provider.
    const bool ownScreen = provided && provided->displayModeRef()->mode == 4;
    moveToScreenCenter(ownScreen && windowHandle() ? windowHandle()->screen() : QGuiApplication::primaryScreen());

    // Creates the notice bar, overlay, state page, layout controller and clock. The next four
    // calls build on these: for example _connectCallStatePage connects signals of the state page,
    // and _initMeetingSettings places the menu in the overlay.
    _initVideoArea();
    _initToolBar();
    _connectCallStatePage();
    _initMeetingSettings();
    _captions->initSubtitleBar();

    // Set before _initMeetingControl and _connectServices; the latter uses this pointer as the
    // sender of most of its connections.
    _sdkAdaptor = PyxaSdkAdaptor::getInstance();
    _notices->attachNoticeBar(_notifyWidget);
    // Comes after the tool bar, dialog factory, notice bar and settings menu, because it copies
    // those pointers as they are at this moment.
    _initMeetingControl();
    _connectCallLife();
    _connectHostState();
    _connectConcerns();
    VideoCaptureManager::instance();
    // Runs before the SDK signals are connected. Qt can queue a signal to another thread only if
    // its argument types are registered, and otherwise drops the call with a warning.
    _registerMetaTypes();
    _connectServices();

    setMouseTracking(true);
    // Turns the size the window has at this point into its lower limit, so a resize placed before
    // this line would also change how small the user can make the window.
    setMinimumSize(size());

    if (QScreen *own = screen()) {
        connect(own, &QScreen::geometryChanged, _placement, &MeetingPlacement::onGeometryChanged);
        connect(own, &QScreen::logicalDotsPerInchChanged, _placement, &MeetingPlacement::onGeometryChanged);
    }
    // Called once by hand, since the two signals above report later changes and would leave the
    // initial geometry unhandled.
    _placement->onGeometryChanged();

    // The menu is shown and hidden within the same step, so it ends up hidden. This happens only
    // where local recording is enabled.
    if (RecordManager::instance()->isLocalRecordEnabled()) {
        _recording->recordView()->showRecordingSelectionMenu(false);
        _recording->recordView()->hideRecordingSelectionMenu();
    }

    KyStatisticsManager::getInstance()->reportJson(1, QStringLiteral("mmsCapabilities"),
                                                   QVariantMap{{QStringLiteral("languageSelection"), true}});

    _annotation->init();
    // Registered here and not in _registerMetaTypes, so a search for registered types has to cover
    // both places.
    registerNamed<AnnotationAction>("AnnotationAction");
    _captions->attachTranslateAdapter();

    // ClickFocus lets the three title bar buttons take the focus by mouse but keeps them out of
    // the Tab order. The casts give the list one common element type.
    for (QWidget *button : {static_cast<QWidget *>(_ui->bt_close), static_cast<QWidget *>(_ui->bt_max),
                            static_cast<QWidget *>(_ui->bt_min)})
        button->setFocusPolicy(Qt::ClickFocus);

    // Asks to keep the display on for as long as the window lives; the destructor passes false for
    // the same flag.
    KyMeetingKitServices::setSystemRequiredFlag(kDisplayRequired, true);
    // Hands the SDK's answer on whether AI video can be used to the video manager, which is why it
    // has to follow the assignment of _sdkAdaptor.
    KyAIVideoManager::getInstance()->onCanUseVideoVirtualBackground(_sdkAdaptor->aiVideoCanUse());

    _captions->initAICaptionHandler();

    // The window itself filters the events of the bottom bar's holder, as it does for the title
    // bar widgets and the notice bar.
    _ui->bottom_bar_holder->installEventFilter(this);
}

// Receivers are unsubscribed first, then shared managers are reset, then pop-ups and dialogs are
// closed while the helpers that own their pointers can still be asked. The UI struct and the
// helpers' link to the window go last.
MeetingWindow::~MeetingWindow()
{
    // Comes first so that no bus event reaches event() while the members it routes to are being
    // taken down.
    QuickApplication::UnsubscribeEvent(this);
    logMessage(kUiTag, 2, "MeetingWindow delloc");
    // Published after the window has unsubscribed, so the event is meant for other listeners and
    // not for this window.
    QuickApplication::publishEvent(QByteArrayLiteral("sigCloudReocordReset"), Qt::AutoConnection, true);

    KyAIVideoManager::getInstance()->onMeetingDisableVirtualBackground(false);
    KyEventBus::instance()->unsubscribe(this);

    _notices->clearInteractiveTools();
    KyMeetingKitServices::setSystemRequiredFlag(kDisplayRequired, false);

    _clock->release();

    // The pointer may already be null if the container was destroyed earlier, in which case there
    // is nothing to detach.
    if (_videoContainer) {
        RecordManager *records = RecordManager::instance();
        // The record layout is shared by the process. It is cleared only while it still points to
        // this window's container, so a layout that another window has set in the meantime stays
        // in place.
        if (records->recordLayout() == _videoContainer.data())
            records->setMeetingRecordLayout(nullptr);
        // Empties the container before the layout controller that was built on it is deleted.
        _videoContainer->clearItems();
    }
    KyContentZoomManager::instance()->reset();
    delete _layoutController;
    // The helpers fetch the controller through getters. With the member cleared, a late call gets
    // null instead of a deleted object, and the unlock handler in _connectConcerns skips its work.
    _layoutController = nullptr;

    closeLater(_stateWidget);
    closeLater(_closeAlert);
    _sharing->closeFocusWidget();
    closeLater(_notifyWidget);
    closeAndDeleteLater(_captions->subtitleBar());
    // The handler may not exist, for instance when no annotation has needed one, so it is checked
    // before its tool bar is hidden.
    if (AnnotationHandler *annotationHandler = _annotation->handler())
        annotationHandler->hideToolBar();
    _sharing->closeTipsWidget();
    _recording->closeNotice();
    _control->closePopups();
    _annotation->closeWhiteboardWindow();
    _placement->releaseInfoPopup();
    _sharing->closeToolbarAndSelection();
    closeAndDeleteLater(_devices->aiVideoSetting());
    closeLater(_meetingSettings);
    // Audio capture is stopped only if the audio dialog was ever made, and before that dialog is
    // closed in the next step.
    if (_devices->audioDialog())
        _sdkAdaptor->stopAudioCapture();
    closeAndDeleteLater(_devices->audioDialog());
    closeLater(_debugWidget);
    _toolBarActions->closeDtmfDialog();
    // The adapter is reset before the translator and translation dialogs are closed below.
    if (Translate::TransLateAdapator *translation = _captions->translateAdapter())
        translation->reset();
    _callLife->closeInvitation();
    closeAndDeleteLater(_captions->translatorDialog());
    closeAndDeleteLater(_captions->translationDialog());
    closeAndDeleteLater(_captions->languageSwitch());
    closeAndDeleteLater(_devices->faceOptionsDialog());
    // The ones the window kept beside the table's list: without an owner they would outlive it.
    closeAndDeleteLater(_layoutControl->audioModeDialog());
    if (_dialogFactory)
        _dialogFactory->deleteLater();
    // Deletion is deferred to the event loop, but the member is cleared at once, so the notices'
    // getter and the camera permission handler see null from here on.
    _dialogFactory = nullptr;

    _recording->releaseRecordView();
    // An annotation still running is ended in the SDK; otherwise it would outlast the window that
    // shows it.
    if (_annotation->isAnnotationStarted() && _sdkAdaptor)
        _sdkAdaptor->stopAnnotation();
    if (_sdkAdaptor)
        _sdkAdaptor->resetHostFlags();

    KyAvatarCache::instance()->clear();
    AIFaceManager::getInstance()->setInConference(false);

    // Undoes the installHook call of the constructor.
    KyHookManager::instance()->removeHook();
    _sharing->releaseSystemWidgetHook();

    delete _ui;
    _ui = nullptr;
    // The helpers are told last, because the lines above still call them.
    _releaseConcernWindow();
}

void MeetingWindow::registerFactory()
{
    // The lambda captures nothing and passes no parent, so a window made here starts as a
    // top-level window. The controller receives it as a plain layout-window pointer and picks it
    // by kWindowType.
    KyWindowController::registerWindowFactory(
        kWindowType, [](ILayoutProvider *provider) -> KyAbsLayoutWindow * { return new MeetingWindow(provider); });
}

QList<QByteArray> MeetingWindow::subscribedEvents()
{
    // Builds a fresh list on each call, in the order of kBusEvents, so a caller may change its
    // copy.
    QList<QByteArray> names;
    for (const char *name : kBusEvents)
        names << QByteArray(name);
    return names;
}

void MeetingWindow::_subscribeBusEvents()
{
    // Events subscribed here arrive in event() as QuickEvent objects. The destructor unsubscribes
    // the window explicitly, in addition to the hook on its destruction.
    for (const char *name : kBusEvents) {
        QuickApplication::connectUnsubscribeOnDestroyed(this);
        QuickApplication::subscibeEvent(this, QByteArray(name), -1);
    }
}

void MeetingWindow::_registerMetaTypes()
{
    // The text must match how the type is spelled in the signal's declaration, because Qt looks up
    // queued arguments by that name. That is why most names here leave out the enclosing class or
    // namespace.
    registerNamed<std::vector<PyxaSdkAdaptor::KyInOutInfo>>("std::vector<KyInOutInfo>");
    registerNamed<PyxaSdkAdaptor::KyRosterInfo>("KyRosterInfo");
    registerNamed<PyxaSDK::KyStatistics>("KyStatistics");
    registerNamed<PyxaSDK::KyAudioMeterInfo>("KyAudioMeterInfo");
    registerNamed<PyxaSdkAdaptor::KyVideoStatus>("KyVideoStatus");
    registerNamed<PyxaSdkAdaptor::KyContentState>("KyContentState");
    registerNamed<PyxaSdkAdaptor::KyCloudRecordState>("KyCloudRecordState");
    registerNamed<PyxaSdkAdaptor::KyCallableInfo>("KyCallableInfo");
    registerNamed<PyxaSDK::KyIMPermission>("KyIMPermission");
    registerNamed<PyxaSDK::KySessionInfo>("KySessionInfo");
    registerNamed<PyxaSDK::KyAVSessionType>("KyAVSessionType");
    registerNamed<KyChatMessage>("KyChatMessage");
    registerNamed<PyxaSDK::KyMediaFileEventType>("KyMediaFileEventType");
    registerNamed<PyxaSDK::KyMediaFileEventArg>("KyMediaFileEventArg");
    registerNamed<PyxaSDK::KyInteractiveToolInfo>("KyInteractiveToolInfo");
    registerNamed<PyxaSDK::KySubmitSignResult>("KySubmitSignResult");
    registerNamed<PyxaSdkAdaptor::KyClientConfigResult>("KyClientConfigResult");
    registerNamed<PyxaSdkAdaptor::KyCallUserInfo>("KyCallUserInfo");
    registerNamed<PyxaSdkAdaptor::KyMeetingControlMuteChangeParam>("KyMeetingControlMuteChangeParam");
    registerNamed<PyxaSdkAdaptor::KyApplySpeakInfo>("KyApplySpeakInfo");
    registerNamed<std::vector<PyxaSdkAdaptor::KySyncMuteStatus>>("std::vector<KySyncMuteStatus>");
    // This one keeps its class prefix in the name, unlike the SDK types around it, so the prefix
    // must not be dropped for the sake of uniformity.
    registerNamed<MeetingNotifyWidget::NotifyType>("MeetingNotifyWidget::NotifyType");
    registerNamed<PyxaSdkAdaptor::KyWhiteBoardInfo>("KyWhiteBoardInfo");
    registerNamed<PyxaSdkAdaptor::KyMeetingConlictInfo>("KyMeetingConlictInfo");
}

void MeetingWindow::_initStyle()
{
    // The flags are added to those already set; assigning them alone would drop what the base
    // class has turned on.
    setFramelessAttributes(framelessAttributes() | KyFL::Resizable | KyFL::DblClkToMax |
                           KyFL::ScreenChangedFixedEffect | KyFL::WMCombineStartMoved | KyFL::DisplayScreenChanged);
    KyMeetingDataProvider *provided = _provider();
    // Stored as well as applied, so the choice is made once at construction. Without a provider it
    // is false and the Effect attribute is switched off.
    _translucentVideoWindow = provided && provided->isTranslucentVideoWindowEnabled();
    setFramelessAttribute(KyFL::Effect, _translucentVideoWindow);
    setTitleBar(_ui->titlebar, true);
    // Qt reads eight hex digits as alpha, red, green, blue: FF is fully opaque, and 0F, 12, 1A
    // give red 15, green 18, blue 26.
    setBackgroundColor(QColor(QStringLiteral("#FF0F121A")));
    setFramelessStyleSheet(QLatin1String(kStyleSheet));
}

void MeetingWindow::_initTitleBar()
{
    _ui->bt_info_show->hide();
    _ui->tv_meeting_number->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    for (QWidget *hovered :
         {static_cast<QWidget *>(_ui->bt_info_show), static_cast<QWidget *>(_ui->tv_meeting_time), _ui->titlebar}) {
        // WA_Hover makes Qt send hover enter and leave events to these widgets, and the filter
        // installed next passes them through the window first. Both are needed for the window to
        // notice the pointer.
        hovered->setAttribute(Qt::WA_Hover);
        hovered->installEventFilter(this);
    }
    // Starts from the state in which the pointer is not over the icon, matching the info button
    // hidden above.
    _placement->setInfoIconHovered(false);
    _ui->bt_dark_watermark_show->hide();
    _ui->bt_lock->setIcon(QStringLiteral(":/res/meeting/meeting_lock.png"));
    _ui->bt_min->setIcon(QStringLiteral(":/res/meeting/title_min.png"));
    _ui->bt_max->setIcon(QStringLiteral(":/res/meeting/title_max.png"));
    _ui->bt_close->setIcon(QStringLiteral(":/res/meeting/title_close.png"));
}

void MeetingWindow::_initVideoArea()
{
    _ui->bt_net_level->setIcon(QStringLiteral(":/res/meeting/meeting_net_4.png"));
    _ui->bt_net_level->setHoverIcon(QStringLiteral(":/res/meeting/meeting_net_4_hover.png"));
    _ui->bt_net_level->setFocusPolicy(Qt::NoFocus);
    _ui->bt_lock->setAttribute(Qt::WA_Hover);
    // The lock button uses a watcher of its own instead of the window's event filter. The actions
    // read _hostState when the pointer enters or leaves, so showing and hiding the tips stay
    // paired.
    auto *lockWatcher = new ButtonHoverWatcher(_ui->bt_lock);
    lockWatcher->setEnterAction([this] { _hostState->showLockTips(); });
    lockWatcher->setLeaveAction([this] { _hostState->hideLockTips(); });
    _ui->bt_lock->installEventFilter(lockWatcher);

    // Share-join mode is passed as it is now; a later change of the meeting mode does not reach
    // the notice bar through this argument.
    _notifyWidget = new MeetingNotifyWidget(this, _isShareJoinMode());
    _notifyWidget->installEventFilter(this);
    // Made without a parent on purpose: setLayout below gives it to the video holder, which then
    // owns it.
    _stateLayout = new FrameLayout(nullptr);
    _videoContainer = new KyVideoContainerWidget(this);
    // The container has to exist first, as the controller is built around it. The provider and
    // notice bar are set right after, before any signal of the container is connected.
    _layoutController = new KyLayoutController(_videoContainer);
    _layoutController->setLayoutProvider(m_provider);
    _layoutController->setNotifyWidget(_notifyWidget);
    _videoContainer->setProxyWidget(_notifyWidget);
    // create may return null. The notice bar then stays a direct child of the window, and
    // _overlayParent falls back to the window as well.
    _overlayContainer = KyContainerWidget::create(_ui->video_holder, _ui->video_holder);
    if (_overlayContainer)
        _overlayContainer->addWidget(_notifyWidget);
    // Both the video container and the state page go into the same frame layout. The page is added
    // second and raised, so it covers the video until something hides it.
    _stateLayout->addWidget(_videoContainer);
    _stateWidget = KyCallStatePage::create(this);
    _stateWidget->setCallCenterDelegate(_callLife);
    _stateLayout->addWidget(_stateWidget);
    _stateWidget->raise();
    _stateWidget->activateWindow();
    _ui->video_holder->setLayout(_stateLayout);
    // Registers the container with the shared record manager; the destructor takes it back if it
    // is still the registered one.
    RecordManager::instance()->setMeetingRecordLayout(_videoContainer);

    MeetingClock::Window clockParts;
    clockParts.label = _ui->tv_meeting_time;
    clockParts.inWaitingRoom = [this] { return _inWaitingRoom(); };
    // Created after the label exists, since the struct holds the label by pointer, while the
    // waiting room state is asked for afresh through a callback.
    _clock = new MeetingClock(std::move(clockParts), this);
    // The window's own once-a-second work: the record notice's count-down, the annotation cursor, the camera button
    // and the settings menu's annotation entry.
    connect(_clock, &MeetingClock::ticked, _recording, &MeetingRecording::tickNotice);
    connect(_clock, &MeetingClock::ticked, _annotation, &MeetingAnnotation::updateAnnotationCursor);
    // Polls the provider and the SDK on each tick, so the buttons catch up within one tick even if
    // a change was not signalled. Without a provider both blocks are skipped and the buttons keep
    // their last state.
    connect(_clock, &MeetingClock::ticked, this, [this] {
        KyMeetingDataProvider *provided = _provider();
        if (provided && _toolBarController) {
            _toolBarController->setCameraEnabled(provided->callInfo().callModeFlag);
            _toolBarController->setCameraClosed(_sdkAdaptor->isCameraClosed());
        }
        // The entry is enabled only if annotation is not disabled, the layout mode is not 1 and
        // content is being shared. With content present but layout mode 1, for example, it is off.
        if (_meetingSettings && provided)
            _meetingSettings->updateSettingButtonEnable(4, !provided->isAnnotationDisabled() && _videoContainer &&
                                                               _videoContainer->layoutMode() != 1 &&
                                                               provided->callInfo().participants.contentPresent);
    });

    // The sharing helper is reached through its interface, so these connections depend on the
    // signals and slots of IMeetingSharing and not on a concrete class.
    connect(_notifyWidget, &MeetingNotifyWidget::sigContentShareClicked, _sharing,
            &IMeetingSharing::onNoticeShareClicked);
    connect(_videoContainer, &KyVideoContainerWidget::sigVideoLayoutFinished, _layoutControl,
            &MeetingLayoutControl::onLayoutFinished);
    connect(_videoContainer, &KyVideoContainerWidget::sigContentZoomEnable, _sharing,
            &IMeetingSharing::onContentZoomEnable);
    connect(_videoContainer, &KyVideoContainerWidget::sigAnnotationCellAction, _annotation,
            &MeetingAnnotation::onRecvAnnotationAction);
}

void MeetingWindow::_initToolBar()
{
    auto *barLayout = new QHBoxLayout(_ui->bottom_bar);
    barLayout->setContentsMargins(0, 0, 0, 0);
    _toolBarController = new KyToolBarController(this, this);
    // The delegate is set before share-join mode is applied. The tool bar actions were made in the
    // constructor for this reason and reach the bar through their own getter.
    _toolBarController->setDelegate(_toolBarActions);
    _toolBarController->setShareJoinMode(_isShareJoinMode());
    // The controller may have no bar; the bottom area then keeps its empty layout and its default
    // background.
    if (KyToolBar *bar = _toolBarController->toolBar()) {
        _ui->bottom_bar->setStyleSheet(QStringLiteral("background:rgb(36,41,54)"));
        // The same colour, red 36, green 41, blue 54, is set in the style sheet of the holder and
        // on the bar. Change both together, or the holder shows around the bar in another shade.
        bar->setBackgroundColor(QColor(36, 41, 54, 255));
        barLayout->addWidget(bar);
    }
}

void MeetingWindow::_connectCallStatePage()
{
    _connectStateWidgetSignals();
    // The lambda supplies the argument true, which the clicked signal would otherwise fill with
    // the button's checked state.
    connect(_ui->bt_min, &QPushButton::clicked, this, [this] { _placement->handleMinimized(true); });
    connect(_ui->bt_close, &QPushButton::clicked, this, &MeetingWindow::onCloseAction);
    connect(_ui->bt_max, &QPushButton::clicked, _placement, &MeetingPlacement::onMaxOrNormal);
    // The placement's own signal leads to the slot that the maximise button uses, so both routes
    // toggle the window in the same way.
    connect(_placement, &MeetingPlacement::sigWindowsMaxOrNormal, _placement, &MeetingPlacement::onMaxOrNormal);
}

void MeetingWindow::_connectStateWidgetSignals()
{
    connect(_stateWidget, &KyCallStatePage::sigLeaveMeeting, _hostState,
            &MeetingHostState::onLeaveMeetingFromWaitingRoom);
    connect(_stateWidget, &KyCallStatePage::sigPasswordConfirm, _callLife, &MeetingCallLife::redialWithPassword);
    // The controller is looked up when the user refuses, not when the signal is connected. If
    // there is none at that time, the click has no effect.
    connect(_stateWidget, &KyCallStatePage::sigInviateRefuse, this, [this] {
        if (IMeetingController *controller = _controller())
            controller->rejectCall();
    });
    connect(_stateWidget, &KyCallStatePage::sigOutgoingHangup, _callLife, &MeetingCallLife::hangUpOutgoingCall);
}

void MeetingWindow::_initMeetingSettings()
{
    // A second call returns early; otherwise it would create another menu and connect it once
    // more.
    if (_meetingSettings)
        return;
    // The cast is needed because the two branches have different pointer types. Without an overlay
    // the menu becomes a child of the window.
    QWidget *parent = _overlayContainer ? static_cast<QWidget *>(_overlayContainer) : this;
    _meetingSettings = new MeetingSettings(parent, _notifyWidget, _notices);
    // A pop-up of the window: above the overlay and its bubbles, taking the pointer wherever it shows; a press
    // outside it or Escape closes it, and the bottom bar may hide again then.
    KyPopupGuard *guard = KyPopupGuard::install(_meetingSettings);
    connect(guard, &KyPopupGuard::sigHidden, this,
            [this] { _toolBarActions->toolBarVisible(_toolBarActions->isToolBarVisible()); });
    // Opened by the tool bar's more button only.
    _meetingSettings->hide();
    connect(_meetingSettings, &MeetingSettings::pushAudioSet, _devices, &MeetingDevices::showAudioDialog);
    connect(_meetingSettings, &MeetingSettings::pushChat, _toolBarActions, &MeetingToolBarActions::toggleChat);
    connect(_meetingSettings, &MeetingSettings::popAiVideoWidget, _devices, &MeetingDevices::showAiVideoSetting);
    connect(_meetingSettings, &MeetingSettings::pushFaceOptions, _devices, &MeetingDevices::showFaceOptions);
    connect(_meetingSettings, &MeetingSettings::pushAnnotation, _annotation, &MeetingAnnotation::onPushAnnotation);
    // _control is still null when this connection is made. The lambda reads it when the request is
    // sent, by which time _initMeetingControl has run; a direct connection here would have no
    // receiver.
    connect(_meetingSettings, &MeetingSettings::sigSendApplySpeakingRequest, this,
            [this](bool speak) { _control->sendApplySpeakingRequest(speak); });
    connect(_meetingSettings, &MeetingSettings::pushTranslate, _captions, &MeetingCaptions::showTranslationDialog);
    connect(_meetingSettings, &MeetingSettings::pushkeyboard, _toolBarActions, &MeetingToolBarActions::showDialPad);
}

// Requires _sdkAdaptor, _control and the helpers to exist. The senders are mostly shared objects
// that outlive the window, so each connection names a receiver or context object, and Qt removes
// the connection when that object is destroyed.
void MeetingWindow::_connectServices()
{
    PyxaSdkAdaptor *sdk = _sdkAdaptor;
    connect(sdk, &PyxaSdkAdaptor::sigCallError, _callLife, &MeetingCallLife::onCallError);
    connect(sdk, &PyxaSdkAdaptor::sigOnAppWindowCaptureState, _sharing, &IMeetingSharing::onAppWindowCaptureState);
    connect(sdk, &PyxaSdkAdaptor::sigOnAppWindowCaptureState_NoExternalScreen, _sharing,
            &IMeetingSharing::onAppWindowCaptureState_NoExternalScreen);
    connect(sdk, &PyxaSdkAdaptor::sigVideoStateChanged, _devices, &MeetingDevices::onVideoStateChanged);
    connect(sdk, &PyxaSdkAdaptor::sigNetworkIndicatorLevel, _control, &MeetingControl::onNetworkIndicatorLevel);
    connect(sdk, &PyxaSdkAdaptor::sigKickOut, _callLife, &MeetingCallLife::onKickOut);
    connect(sdk, &PyxaSdkAdaptor::sigContentStateChanged, _sharing, &IMeetingSharing::onContentStateChagend);
    connect(sdk, &PyxaSdkAdaptor::sigWhiteboardStart, _annotation, &MeetingAnnotation::onWhiteboardStart);
    connect(sdk, &PyxaSdkAdaptor::sigWhiteboardStop, _annotation, &MeetingAnnotation::onWhiteboardStop);
    connect(sdk, &PyxaSdkAdaptor::sigAnnotationStart, _annotation, &MeetingAnnotation::onAnnotationStart);
    connect(sdk, &PyxaSdkAdaptor::sigAnnotationStoped, _annotation, &MeetingAnnotation::onAnnotationStop);
    // data() hands connect the raw pointer, since the member is a guarded pointer and the template
    // needs a plain object type.
    connect(sdk, &PyxaSdkAdaptor::sigRecvCloudRecordResponse, _notifyWidget.data(),
            &MeetingNotifyWidget::onRecordStateChanged);
    connect(sdk, &PyxaSdkAdaptor::sigRecordErrorResponse, _recording, &MeetingRecording::onSRecordErrorRecvdata);
    connect(sdk, &PyxaSdkAdaptor::sigRecvLiveNotification, _recording, &MeetingRecording::onLiveStateChanged);
    connect(sdk, &PyxaSdkAdaptor::sigOnInformation, _control, &MeetingControl::onInformationResult);
    Translate::TransLateAdapator *translation = Translate::TransLateAdapator::getInstance();
    connect(translation, &Translate::TransLateAdapator::sigTranslationChanged, _captions,
            &MeetingCaptions::onTranslateStateChanged);
    connect(translation, &Translate::TransLateAdapator::sigTranslationConfig, _captions,
            &MeetingCaptions::onTranslationConfigResult);
    connect(IMManager::getInstance(), &IMManager::sigIMLoadHost, _toolBarActions, &MeetingToolBarActions::onIMLoadHost);
    connect(sdk, &PyxaSdkAdaptor::sigInOutReminder, _control, &MeetingControl::onInOutReminder);
    // The co-chair result and the host-by-password result below end in the same slot, so a change
    // to that slot affects both requests.
    connect(sdk, &PyxaSdkAdaptor::sigCochairResult, _control, &MeetingControl::onHostOrCochairResult);
    connect(sdk, &PyxaSdkAdaptor::sigHostByPWResult, _control, &MeetingControl::onHostOrCochairResult);
    // The dialog is fetched at this moment, so the meeting control must already have made it.
    connect(_control->muteRequestDialog(), &MeetingMuteRequestDialog::sgUnmute, _control,
            &MeetingControl::onSgUnmuteAction);
    connect(sdk, &PyxaSdkAdaptor::sigMeetingControlMuteResult, _control, &MeetingControl::onMeetingControlMuteResult);
    connect(sdk, &PyxaSdkAdaptor::sigMeetingControlNameModify, _control,
            &MeetingControl::onMeetingControlNameChangable);
    connect(sdk, &PyxaSdkAdaptor::sigModifyUserNameInMeetingResult, _control,
            &MeetingControl::onModifyUserNameInMeetingResult);
    connect(sdk, &PyxaSdkAdaptor::sigMeetingControlConfig, _control, &MeetingControl::onGetMeetingControlConfigResult);
    connect(AudioManager::instance(), &AudioManager::sigDeviceChangedForMeeting, _devices,
            &MeetingDevices::onDeviceChangedForMeeting);
    connect(sdk, &PyxaSdkAdaptor::sigUserInfoByNumberResult, _control, &MeetingControl::onUserInfoByNumber);
    connect(sdk, &PyxaSdkAdaptor::sigSensitiveWords, _control, &MeetingControl::onGetSensitiveWords);
    // The lambda drops the two strings and turns the error code into an int, the form the
    // recording's slot takes. With the window as context it stops being called once the window is
    // gone.
    connect(RecordManager::instance(), &RecordManager::sigLocalRecordResult, this,
            [this](bool success, PyxaSDK::KyLocalRecordErrorType code, const QString &, const QString &) {
                _recording->onLocalRecordResult(success, int(code));
            });
    connect(sdk, &PyxaSdkAdaptor::sigEndConlictMeeting, _callLife, &MeetingCallLife::onEndConlictMeeting);
    connect(sdk, &PyxaSdkAdaptor::sigQueryMeetingConlictInfo, _callLife, &MeetingCallLife::onQueryMeetingConlictInfo);
    connect(sdk, &PyxaSdkAdaptor::sigMeetingControlEnableSort, _control, &MeetingControl::onMeetingControlEnableSort);
    connect(sdk, &PyxaSdkAdaptor::sigMeetingControlMuteChange, _control, &MeetingControl::onMeetingControlMuteChange);
    connect(sdk, &PyxaSdkAdaptor::sigSyncMuteStatus, _control, &MeetingControl::onSyncMuteStatus);
    connect(sdk, &PyxaSdkAdaptor::sigMeetingControlVideoMuteActionChange, _control,
            &MeetingControl::meetingControlVideoMuteAction);
    connect(sdk, &PyxaSdkAdaptor::sigHowlingDetected, _control, &MeetingControl::onHowlingDetected);
    connect(sdk, &PyxaSdkAdaptor::sigMeetingInvitedPermission, _control,
            &MeetingControl::on_sigMeetingInvitedPermission);
    connect(sdk, &PyxaSdkAdaptor::sigDeviceError, _devices, &MeetingDevices::onDeviceError);
    connect(sdk, &PyxaSdkAdaptor::sigAppArea, _sharing, &IMeetingSharing::onAppArea);
    // Written straight into the provider's state through a reference, so other readers see it at
    // once. If there is no provider when the signal comes, the value is lost.
    connect(sdk, &PyxaSdkAdaptor::sigEnableContentLive, this, [this](bool enable) {
        if (KyMeetingDataProvider *provided = _provider())
            // The whiteboard state's third value is its content-live flag.
            provided->whiteboardStateRef()->value3 = enable ? 1 : 0;
    });
}

void MeetingWindow::_initMeetingControl()
{
    MeetingControl::Window parts;
    // The pointers in this first group are copied now and do not follow later changes, so the
    // widgets must exist already. The overlay may be null, as in _initVideoArea.
    parts.widget = this;
    parts.netLevelButton = _ui->bt_net_level;
    parts.titleLayout = _ui->horizontalLayout_2;
    parts.videoHolder = _ui->video_holder;
    parts.bottomBarHolder = _ui->bottom_bar_holder;
    parts.overlay = _overlayContainer;
    parts.toolBar = _toolBarController;
    parts.dialogs = _dialogFactory;
    parts.notifyWidget = _notifyWidget;
    parts.settings = _meetingSettings;
    // From here on the struct holds callbacks, for things that can change or appear during the
    // meeting, such as the share bar or the minimised state.
    parts.provider = [this] { return _provider(); };
    parts.controller = [this] { return _controller(); };
    parts.shareToolbar = [this] { return _sharing->shareBar(); };
    parts.captions = [this] { return _captions->aiCaptionHandler(); };
    parts.minimised = [this] { return _placement->isMeetingWindowMin(); };
    parts.shareJoinMode = [this] { return _isShareJoinMode(); };
    // A calling dialog that exists but is hidden does not count as ringing, so the dialog is
    // checked for both.
    parts.ringing = [this] {
        return _callLife->invitedCallingDialog() && _callLife->invitedCallingDialog()->isVisible();
    };
    parts.participantsEnabled = [this] { return _hostState->participantsEnabled(); };
    _control = new MeetingControl(std::move(parts), this);
}

// The helpers do not call one another here but emit signals that this method joins. It runs after
// _control and _notices exist, and a new reaction between two helpers belongs in this list.
void MeetingWindow::_connectConcerns()
{
    MeetingToolBarActions *actions = _toolBarActions;
    // Qt runs direct connections in the order they were made, so a click on the tool bar closes
    // the sharing menus before the recording reacts to it.
    connect(actions, &MeetingToolBarActions::toolBarClicked, _sharing, &IMeetingSharing::closeContentMenus);
    connect(actions, &MeetingToolBarActions::toolBarClicked, _recording, &MeetingRecording::onToolBarClicked);
    connect(actions, &MeetingToolBarActions::shareButtonClicked, _sharing, &IMeetingSharing::shareButtonClicked);
    connect(actions, &MeetingToolBarActions::cameraButtonClicked, _hostState, &MeetingHostState::refreshCameraButton);
    connect(actions, &MeetingToolBarActions::inviteButtonClicked, _hostState, &MeetingHostState::showInviteLink);
    // Connected first of the three hangingUp reactions, so the flag is already cleared when the
    // invite link and the record notice are closed.
    connect(actions, &MeetingToolBarActions::hangingUp, this, [this] { _passiveClose = false; });
    connect(actions, &MeetingToolBarActions::hangingUp, _hostState, &MeetingHostState::closeInviteLink);
    connect(actions, &MeetingToolBarActions::hangingUp, _recording, &MeetingRecording::closeNotice);
    // A leave asked for here and one asked for by the meeting control further down both end in
    // _leaveMeeting.
    connect(actions, &MeetingToolBarActions::leaveRequested, this, &MeetingWindow::_leaveMeeting);
    connect(actions, &MeetingToolBarActions::fullScreenSwitchingChanged, _placement,
            &MeetingPlacement::setFullScreenSwitching);
    connect(actions, &MeetingToolBarActions::captionViewToggled, _captions, &MeetingCaptions::followCaptionView);
    connect(actions, &MeetingToolBarActions::bottomBarVisibilityChanged, _captions, &MeetingCaptions::followBottomBar);
    connect(actions, &MeetingToolBarActions::dialPadKeyPressed, _callLife, &MeetingCallLife::onDtmfDialogKeyChanged);

    // A leave confirmed through the recording goes to _closeMeeting and not back to _leaveMeeting.
    connect(_recording, &MeetingRecording::leaveConfirmed, this, &MeetingWindow::_closeMeeting);

    MeetingPlacement *placement = _placement;
    connect(placement, &MeetingPlacement::dualScreenClosed, _callLife, &MeetingCallLife::handlePassiveClose);
    connect(placement, &MeetingPlacement::maximising, actions, &MeetingToolBarActions::hideBottomBar);
    // Both the recording's menu and the sharing menus follow this signal, so the placement does
    // not need to know which menus exist.
    connect(placement, &MeetingPlacement::transientMenusClosing, _recording, &MeetingRecording::hideSelectionMenu);
    connect(placement, &MeetingPlacement::transientMenusClosing, _sharing, &IMeetingSharing::closeContentMenus);
    connect(placement, &MeetingPlacement::toolBarSuspendChanging, actions, &MeetingToolBarActions::setToolBarSuspend);
    // A change of window state and a change of screen both make the tool bar work out its show
    // mode again.
    connect(placement, &MeetingPlacement::windowStateChanged, actions, &MeetingToolBarActions::applyToolBarShowMode);
    connect(placement, &MeetingPlacement::screenChanged, actions, &MeetingToolBarActions::applyToolBarShowMode);
    connect(placement, &MeetingPlacement::windowMoved, _captions, &MeetingCaptions::followWindowMove);
    connect(placement, &MeetingPlacement::windowMoved, actions, &MeetingToolBarActions::placeMeetingBubbleLater);
    connect(placement, &MeetingPlacement::dualDisplayChanged, _annotation,
            &MeetingAnnotation::reapplyAnnotationOnDisplayChange);

    IMeetingSharing *sharing = _sharing;
    connect(sharing, &IMeetingSharing::meetingWindowMinChanged, placement, &MeetingPlacement::setMeetingWindowMin);
    connect(sharing, &IMeetingSharing::callEndRequested, _callLife, &MeetingCallLife::endCallAfterShareClosed);
    connect(sharing, &IMeetingSharing::audioSettingsRequested, _devices, &MeetingDevices::showAudioDialog);
    connect(sharing, &IMeetingSharing::dialPadRequested, actions, &MeetingToolBarActions::showDialPad);
    connect(sharing, &IMeetingSharing::chatRequested, actions, &MeetingToolBarActions::toggleChat);
    connect(sharing, &IMeetingSharing::waitingListRequested, _hostState,
            &MeetingHostState::onWaitingRoomCheckBtnClicked);
    // A share bar made in the middle of a recording starts without knowing about it, so the
    // recording applies its button state once more.
    connect(sharing, &IMeetingSharing::shareToolbarMade, _recording, &MeetingRecording::reapplyRecordButtonState);

    connect(_launchJoin, &MeetingLaunchJoin::callDroppedForLaunch, _callLife, &MeetingCallLife::onCallDroppedForLaunch);

    MeetingControl *control = _control;
    connect(control, &MeetingControl::hostRoleChanged, _hostState, &MeetingHostState::changeHostState);
    connect(control, &MeetingControl::hostControlsChanged, _hostState, &MeetingHostState::refreshHostControls);
    connect(control, &MeetingControl::enteredGroup, _captions, &MeetingCaptions::refreshAICaptionBtnState);
    // Entering a group refreshes the caption button first and then closes the share selection.
    connect(control, &MeetingControl::enteredGroup, _sharing, &IMeetingSharing::onCloseShareSelectionWidget);
    connect(control, &MeetingControl::groupChanged, _hostState, &MeetingHostState::refreshGroupTitle);
    connect(control, &MeetingControl::leaveRequested, this, &MeetingWindow::_leaveMeeting);
    connect(control, &MeetingControl::contentPermissionChanged, _sharing, &IMeetingSharing::restrictShareSources);
    connect(control, &MeetingControl::chairmanChanged, this, &MeetingWindow::_onChairmanChanged);
    connect(control, &MeetingControl::sharePermissionsChanged, _annotation, &MeetingAnnotation::followSharePermissions);
    connect(control, &MeetingControl::invitePermissionChanged, _hostState, &MeetingHostState::onInvitedPermission);
    connect(control, &MeetingControl::calleeKnown, _callLife, &MeetingCallLife::showCalleeOnOutgoingPage);
    connect(control, &MeetingControl::localPreviewDue, this, &MeetingWindow::_showLocalPreview);

    connect(_notices, &MeetingNotices::finishRequested, _callLife, &MeetingCallLife::finishMeeting);
    // Uses the controller's kModeNoLayout, whereas _onChairmanChanged passes 0 to the same method.
    // The null check covers the time after the destructor has deleted the controller.
    connect(_notices, &MeetingNotices::unlockRequested, this, [this] {
        if (_layoutController)
            _layoutController->leaveLockedMode(KyLayoutController::kModeNoLayout, true);
    });
    connect(_notices, &MeetingNotices::echoAnswered, control, &MeetingControl::onEchoDialogAnswer);
    connect(_notices, &MeetingNotices::cameraRequestAnswered, control, &MeetingControl::onCameraRequestAnswer);
    connect(_notices, &MeetingNotices::cameraPrivacyRequested, _devices, &MeetingDevices::openCameraPrivacy);
    // Keeps the dial target on the first stream of the layout. The far-end camera and the dial pad
    // depend on it, since the getters given to the devices and the notices read this target.
    connect(_layoutControl, &MeetingLayoutControl::firstStreamChanged, _callLife, &MeetingCallLife::setDtmfTarget);
    connect(_layoutControl, &MeetingLayoutControl::layoutApplied, _annotation,
            &MeetingAnnotation::reapplyAnnotationAfterLayout);

    connect(_devices, &MeetingDevices::shareSoundOptionChanged, _sharing, &IMeetingSharing::reloadShareSources);
    connect(_devices, &MeetingDevices::toolBarShowModeChanged, actions, &MeetingToolBarActions::applyToolBarShowMode);
    // The factory is read when the signal comes and skipped if the destructor has already cleared
    // it.
    connect(_devices, &MeetingDevices::cameraPermissionNeeded, this, [this] {
        if (_dialogFactory)
            _dialogFactory->showDialog(DialogFactory::DialogType_CameraPermission, this);
    });
}

// The local participant became chairman: the locked layout is the chairman's to give up.
void MeetingWindow::_onChairmanChanged(const QString &chairman)
{
    // The empty check keeps an empty chairman from matching an empty own address. The layout is
    // released only if it is in mode 8: in mode 16, for example, the call returns without a
    // change.
    if (!chairman.isEmpty() && chairman == _sdkAdaptor->getCallUri() && _videoContainer &&
        _videoContainer->layoutMode() == kLockedLayoutMode)
        _layoutController->leaveLockedMode(0, true);
}

// A point-to-point call: the local camera shows behind the outgoing page while the callee is rung.
void MeetingWindow::_showLocalPreview()
{
    // Does nothing unless the layout is still in the outgoing mode, so a late signal cannot put
    // the preview into a running meeting.
    KyMeetingDataProvider *provided = _provider();
    if (!provided || !_videoContainer || _videoContainer->layoutMode() != kOutgoingLayoutMode)
        return;
    // Works on a copy: the render id is set for this window's preview, and the provider's own
    // video info keeps its value.
    KyLocalVideoInfo local = provided->localVideoInfo();
    local.stream.renderId = KyRenderManager::instance()->localRenderId(kWindowType);
    _videoContainer->setLocalVideoInfo(local);
    // The preview has been set by now. Without an overlay or a page there is nothing to move, and
    // the page stays where it is.
    if (!_overlayContainer || !_stateWidget)
        return;
    // The page lives in one of two places, the overlay or the frame layout. It must leave one
    // before it joins the other, otherwise two parents would manage its geometry.
    if (!local.vm) {
        // The page floats over the preview in the overlay window.
        _stateLayout->removeWidget(_stateWidget);
        _overlayContainer->addWidget(_stateWidget);
        _stateWidget->show();
        _stateWidget->raise();
    } else if (_overlayContainer->containsWidget(_stateWidget)) {
        // Brings the page back only if it is in the overlay, so repeated calls with vm set do not
        // add it to the frame layout twice.
        _overlayContainer->removeWidget(_stateWidget);
        _stateLayout->addWidget(_stateWidget);
    }
}

void MeetingWindow::_initNotices()
{
    MeetingNotices::Window parts;
    parts.widget = this;
    parts.bottomBarHolder = _ui->bottom_bar_holder;
    // A getter because the factory does not exist yet: the constructor builds it from _notices
    // right after this method.
    parts.dialogs = [this] { return _dialogFactory; };
    parts.provider = [this] { return _provider(); };
    parts.controller = [this] { return _controller(); };
    // _control is created later still, so the getter answers null until then, which the notices
    // have to expect.
    parts.speakingRequests = [this] { return _control ? _control->applyRequestDetailDialog() : nullptr; };
    parts.farEndCameraCapability = [this] { return _devices->getFeccOri(); };
    parts.farEndCallUri = [this] { return _callLife->getCallUri(); };
    // Gives the participant that _callLife currently holds as its target, so it changes as the
    // first stream changes.
    parts.farEndParticipantId = [this] { return _callLife->dtmfTarget().participantId; };
    _notices = new MeetingNotices(std::move(parts), this);
}

QWidget *MeetingWindow::_overlayParent()
{
    // Gives a usable parent in either case, so callers need no null check of their own.
    return _overlayContainer ? static_cast<QWidget *>(_overlayContainer) : this;
}

KyVideoContainerWidget *MeetingWindow::videoContainer() const
{
    // Null before _initVideoArea has run and again once the container is destroyed, so callers
    // have to check it.
    return _videoContainer;
}

KyCallStatePage *MeetingWindow::stateWidget() const
{
    return _stateWidget;
}

MeetingSettings *MeetingWindow::meetingSettings() const
{
    return _meetingSettings;
}

KyMeetingDataProvider *MeetingWindow::_provider() const
{
    // Looked up afresh on each call and not cached. Null means that there is no controller or that
    // the controller has no provider, and callers here test for it.
    IMeetingController *controller = _controller();
    return controller ? controller->dataProvider() : nullptr;
}

IMeetingController *MeetingWindow::_controller() const
{
    // The cast yields null both for a null m_provider and for a provider that is not a meeting
    // controller, so one check on the result covers both cases.
    return dynamic_cast<IMeetingController *>(m_provider);
}

bool MeetingWindow::_isShareJoinMode() const
{
    // Read from the provider each time; a missing provider counts as not being in share-join mode.
    KyMeetingDataProvider *provided = _provider();
    return provided && provided->meetingMode() == KyMK::KyMeetingMode_ShareJoinMeeting;
}

bool MeetingWindow::event(QEvent *event)
{
    if (event->type() == QuickEvent::Type) {
        // The cast relies on the type check just above. The name decides the receiver: the
        // recording is asked first, then the list of control events, and what remains goes to the
        // window itself.
        const QByteArray name = static_cast<QuickEvent *>(event)->eventName();
        // The recording's and the meeting control's events: the window subscribes them (in its order) and hands
        // them on.
        if (MeetingRecording::busEvents().contains(name))
            return dispatchQuickEvent(_recording, event);
        // For example, "sigIMPermissionResult" is a control event and passes this test, whereas a
        // name found in neither list is dispatched to the window's own handlers.
        if (!isControlBusEvent(name))
            return dispatchQuickEvent(this, event);
        // Without _control the method returns true, so the event counts as handled and is dropped.
        // This covers events that arrive between the subscription in the constructor and the
        // creation of _control.
        return !_control || dispatchQuickEvent(_control, event);
    }
    // Events that do not come from the bus take the base class route, which the frameless window
    // behaviour depends on.
    return BaseFramelessWidget::event(event);
}
