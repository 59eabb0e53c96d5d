/*
 * Builds the client's main window and joins it to the SDK adaptor, the H5 pages, the cloud
 * switches and the upgrade check. The constructor sets up the form, fills the page stacks,
 * connects the adaptor's signals and sends requests whose answers come back to its slots. Many
 * pages are made at first use by _pageAt or _makeOuterPage, so their members can be null and the
 * accessors make them on demand. Meetings asked for by browser pages pass through
 * _joinAskedByPage, and upcoming-meeting notices share one dialog. The destructor cuts filters and
 * connections first, then frees the form and the separate windows.
 */
#include "homewidget.h"

#include "aboutsettingspage.h"
#include "acestatisticsdialog.h"
#include "apppaths.h"
#include "apputils.h"
#include "audiomanager.h"
#include "audiosettingspage.h"
#include "avdefaultguidedialog.h"
#include "commonsettingspage.h"
#include "conferencesettingspage.h"
#include "customizedkey.h"
#include "dialogcontext.h"
#include "feedbacksettingspage.h"
#include "firstvideodialog.h"
#include "h5manager.h"
#include "homeavaterwidget.h"
#include "homeclientconfig.h"
#include "homeleftmenuitembutton.h"
#include "joinmeetingnotice.h"
#include "joinmeetingpage.h"
#include "kyaddressbookpage.h"
#include "kyaivideomanager.h"
#include "kyawakeevent.h"
#include "kycache.h"
#include "kycachekeys.h"
#include "kycloudconfigpresenter.h"
#include "kycompereconsole.h"
#include "kydebugwidget.h"
#include "kydialog.h"
#include "kyeventbus.h"
#include "kyfolderpage.h"
#include "kymeetingwindow.h"
#include "kymylivepage.h"
#include "kymymeetingspage.h"
#include "kynetworkdetector.h"
#include "kynoticecenter.h"
#include "kywindowhelpers.h"
#include "logmessage.h"
#include "managersettingpage.h"
#include "mediamanualsettingpage.h"
#include "profilewidget.h"
#include "pyxasdkadaptor.h"
#include "quickapplication.h"
#include "recordmanager.h"
#include "recordsettingspage.h"
#include "schedulemeetingdialog.h"
#include "sdkmetatypes.h"
#include "ui_homewidget.h"
#include "uiconfig.h"
#include "videocapturemanager.h"
#include "videosettingspage.h"
#include "winmsgfilter.h"

#include <QButtonGroup>
#include <QCoreApplication>
#include <QDir>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QTimer>

namespace {
// The form's fixed height.
constexpr int kFormHeight = 572;
// A warning strip's height while the strips show.
constexpr int kWarningHeight = 30;
// The notice pop-ups sit this far below the window's top.
constexpr int kNoticeTop = 28;
constexpr int kNoticeHeight = 32;
// Each width goes with one text: _newNotice fixes the size outright and nothing here measures the
// words, so a changed text calls for a look at its number.
constexpr int kPictureNoticeWidth = 206;
constexpr int kLinkNoticeWidth = 178;
constexpr int kInvitationNoticeWidth = 206;
// The cover over the form while the first-video guide shows.
constexpr int kCoverWidth = 1002;
// Equal to kFormHeight, so the cover reaches the bottom of the form; the two have to change
// together.
constexpr int kCoverHeight = 572;
constexpr char kCoverStyle[] = "background-color: rgba(0,0,0,0.30);border-radius: 6;";
constexpr int kGuideCallTimerMs = 100;
// The automatic upgrade check waits this long after construction.
constexpr int kUpgradeCheckDelayMs = 3000;
constexpr int kUpgradeCheckFromHome = 2;
constexpr int kMeetingResumeDelayMs = 1000;
// The schedule dot sits this far left of the right edge of its entry.
constexpr int kScheduleDotInset = 36;
// The H5 bundle of the home pages.
constexpr int kHomeDynUpsModule = 2;
constexpr char kTitleEnterFunction[] = "HomeWidget::HomeWidget";
// The object name of a page's place in its stack until the page is made.
constexpr char kPlaceholderName[] = "home_pagePlaceholder";

// The list is built at the first call and kept, so the returned reference stays valid. The upgrade
// switches are not in it: the constructor reads those straight from the presenter by name.
const QStringList &homeCloudKeys()
{
    static const QStringList keys = {QStringLiteral("showVirtualBackground"),
                                     QStringLiteral("enableLive"),
                                     QStringLiteral("showMineAbout"),
                                     QStringLiteral("showFeedBack"),
                                     QStringLiteral("showGuideCallPage"),
                                     QStringLiteral("showFolder"),
                                     QStringLiteral("showContact"),
                                     QStringLiteral("showHostMeeting"),
                                     QStringLiteral("showInviteMeeting"),
                                     QStringLiteral("showMineCourse"),
                                     QStringLiteral("showCreateMeeting"),
                                     QStringLiteral("showCalendar"),
                                     QStringLiteral("showContentOnly"),
                                     QStringLiteral("showShareConfig"),
                                     QStringLiteral("showNotificationBellIcon")};
    return keys;
}

// A static inside the function exists from its first use, so start-up code can store the hook
// before there is a window to pass to it. Until then the hook is empty, which _afterFirstPaint
// tests.
HomeWidget::OutlookHook &outlookHook()
{
    static HomeWidget::OutlookHook hook;
    return hook;
}

} // namespace

// The order of the steps counts. The form comes first because everything after it reads ui, the
// pages come before the slots that fill them, and most connections come before the request they
// answer.
HomeWidget::HomeWidget(QWidget *parent) : KyHomeWindow(parent), ui(new Ui::HomeWidget)
{
    // The form.
    ui->setupUi(this);
    PyxaSdkAdaptor *adaptor = PyxaSdkAdaptor::getInstance();

    // The named event of the client configuration.
    QuickApplication::connectUnsubscribeOnDestroyed(this);
    QuickApplication::subscibeEvent(this, QByteArrayLiteral("sigClientConfigResult"), -1);

    // The cloud switches of the modules; the presenter answers at once with their values.
    KyCloudConfigPresenter::instance()->registerInterface(this, homeCloudKeys());

    // A queued connection can carry only types that Qt's meta-type system knows, so these two
    // records are registered before the signals that bring them are connected.
    KySdkMetaTypes::registerAs<PyxaSDK::KyScheduleMeetingInfo>("KyScheduleMeetingInfo");
    KySdkMetaTypes::registerAs<PyxaSDK::KyKickOutReason>("KyKickOutReason");
    connect(adaptor, &PyxaSdkAdaptor::sigScheduleMeetingNotification, this,
            [this](const PyxaSDK::KyScheduleMeetingInfo &info) { scheduleMeetingNotification(info); });

    // Launch events: a stored one is posted now and arrives once the constructor has returned.
    installEventFilter(this);
    // The list's events come to the same eventFilter as the window's own, so that method has to
    // tell the two apart by the watched object. The destructor takes both filters off again.
    ui->confList->installEventFilter(this);
    KyEventBus::instance()->subscribeWithReplay(this, {KyAwakeEvent::EventType});

    // Style and title.
    setStyleSheet(KyWindowHelpers::readTranslatedFile(QStringLiteral(":/stylesheet/style_home.qss")));
    setWindowTitle(UIConfig::instance()->appName());
    setWindowRole(QStringLiteral("home"));

    // Frameless set-up.
    setFramelessAttribute(KyFL::WMCombineStartMoved, true);
    setTitleBar(ui->title, true);
    setContentContainer(ui->mainWindow);
    for (QWidget *strip : {ui->warningWidgetP1, ui->warningWidgetP2, ui->warningWidgetP3, ui->warningWidgetP4})
        addIncludeItem(strip);
    roundCorner(ui->moduleBar, KyFL::LeftBottom);
    roundCorner(ui->paddingWindowBlack, KyFL::LeftTop);
    // The form's height is fixed; the frameless window adds its shadow margins around it.
    const QMargins margins = contentsMargins();
    // With shadow margins of 10 above and below, the window's fixed height is 572 + 10 + 10 = 592
    // while the form keeps its 572. The centring that follows relies on this final height.
    setFixedHeight(kFormHeight + margins.top() + margins.bottom());
    centerDialogOnParent(this, nullptr);

    // Closing only hides the window: the client keeps running.
    connect(ui->bt_close, &QPushButton::clicked, this, &QWidget::hide);
    connect(ui->bt_minimize, &QPushButton::clicked, this, [this] { showMinimized(); });

    // The pages; the titles of four of them drag the window too.
    initPages();
    // These four pages are made at once in initPages, unlike the placeholders, so their title
    // items can be collected here without a null test.
    for (QWidget *item :
         m_joinPage->titleItems() + m_hostPage->titleItems() + m_sharePage->titleItems() + m_startPage->titleItems())
        addIncludeItem(item);

    // The own meeting room.
    connect(adaptor, &PyxaSdkAdaptor::sigMeetingRoomConfig, this, &HomeWidget::onConfConfigCallback);
    connect(adaptor, &PyxaSdkAdaptor::sigKickOut, this, &HomeWidget::onkicKout);
    connect(adaptor, &PyxaSdkAdaptor::sigUplogResult, this, &HomeWidget::onUplogCallback);
    connect(adaptor, &PyxaSdkAdaptor::sigKeepAliveTimeOut, this, &HomeWidget::onKeepAliveTimeOut);
    connect(adaptor, &PyxaSdkAdaptor::sigGetUserFullInfoError, this, &HomeWidget::onUserFullInfoError);
    // Applies the room the adaptor already holds, so the pages need not wait for the service. The
    // request below asks for a fresh one, which arrives through the same slot, so the slot has to
    // bear being run more than once.
    onConfConfigCallback(adaptor->meetingRoomConfig());
    logMessage("UI", 3, "%s Enter", kTitleEnterFunction);
    adaptor->getMeetingRoomConfig();

    KySdkMetaTypes::registerAs<PyxaSDK::KyCallInfo>("KyCallInfo");
    KySdkMetaTypes::registerAs<PyxaSDK::KyCallStateInfo>("KyCallStateInfo");
    KySdkMetaTypes::registerAs<PyxaSDK::KyClientConfigResult>("KyClientConfigResult");
    KySdkMetaTypes::registerAs<PyxaSDK::KyCloudMeetingRoomResult>("KyCloudMeetingRoomResult");
    KySdkMetaTypes::registerAs<PyxaSDK::KyMeetingRoomInfoForInstant>("KyMeetingRoomInfoForInstant");
    KySdkMetaTypes::registerAs<PyxaSDK::KyScheduleEvent>("KyScheduleEvent");
    KySdkMetaTypes::registerAs<std::vector<PyxaSDK::KyUIDisplayChanged>>("std::vector<KyUIDisplayChanged>");
    connect(adaptor, &PyxaSdkAdaptor::sigMeetingRoomInfoForInstant, this, &HomeWidget::onMeetingRoomInfoForInstant);
    connect(adaptor, &PyxaSdkAdaptor::sigCallInvited, this, &HomeWidget::onCallInvited);
    connect(adaptor, &PyxaSdkAdaptor::sigConfStateChanged, this, &HomeWidget::onConfStateChanged);
    connect(adaptor, &PyxaSdkAdaptor::sigScheduledEvent, this, &HomeWidget::onScheduleEvent);

    // The stored mirror setting.
    adaptor->setLocalPreviewFlip(KyCache::instance()->getBool(KyCacheKeys::settingVideoMirror(), false));

    // A launch event stored before this window existed arrives through the event filter: the bus posts its replay,
    // which comes after the constructor and before any answer to the requests below.

    H5Manager *h5 = H5Manager::getInstance();
    // The action is handed over as a closure with its own copies of both strings, because the
    // references a signal passes need not outlive this call and _joinAskedByPage decides when to
    // run it. The join page's own button skips this step and calls onStartScheduleMeeting
    // directly.
    connect(h5, &H5Manager::sigMeetingStart, this, [this](const QString &number, const QString &scheduleId) {
        _joinAskedByPage("HomeWidget::onStartScheduleMeeting", number,
                         [this, number, scheduleId] { onStartScheduleMeeting(number, scheduleId); });
    });
    connect(h5, &H5Manager::sigCompereStart, this, &HomeWidget::onCompereStart);
    connect(h5, &H5Manager::sigAnnouncementWebHeight, this, &HomeWidget::onAnnouncementWebHeight);
    connect(h5, &H5Manager::sigOpenNotificationCenter, this, &HomeWidget::onOpenNotificationCenter);
    connect(h5, &H5Manager::sigFileDownloadUrl, this, &HomeWidget::onFileDownloadUrl);
    // The right to virtual backgrounds comes with the sign-in, before this window exists: the adaptor kept it.
    m_canUseVirtualBackground = adaptor->aiVideoCanUse();
    connect(adaptor, &PyxaSdkAdaptor::sigCanUseVideoVirtualBackground, this,
            &HomeWidget::onCanUseVideoVirtualBackground);

    // The client configuration decides the modules.
    adaptor->getClientConfig("all");
    adaptor->getLiveDomainUrl();
    // The account's and the service's name-character lists: the adaptor keeps the answers in the user store, where
    // the in-meeting rename reads them and the general settings page finds them whenever it is made.
    adaptor->getDefaultServerConfig();
    adaptor->getUserServerConfig();
    connect(adaptor, &PyxaSdkAdaptor::sigClientConfigResult, this, &HomeWidget::onSigClientConfigResult);

    DialogContext *upgrade = DialogContext::instance();
    connect(upgrade, &DialogContext::sigUpgradeVersionCheckResult, this, &HomeWidget::onUpgradeVersionCheckResult);
    connect(upgrade, &DialogContext::sigDownloadState, this, &HomeWidget::onDownloadState);
    connect(adaptor, &PyxaSdkAdaptor::sigInvitedToMeeting, this, &HomeWidget::onInvitedToMeeting);

    // The cover over the form while a guide shows.
    m_cover = new QWidget(ui->trueWidget);
    m_cover->setObjectName(QStringLiteral("home_cover"));
    m_cover->setGeometry(0, 0, kCoverWidth, kCoverHeight);
    m_cover->setStyleSheet(QLatin1String(kCoverStyle));
    m_cover->hide();

    m_guideCallTimer = new QTimer(this);
    m_guideCallTimer->setSingleShot(true);
    m_guideCallTimer->setInterval(kGuideCallTimerMs);
    connect(m_guideCallTimer, &QTimer::timeout, this, &HomeWidget::onGuideCallTimer);

    // Qt calls slots in the order they were connected, so for one answer onSigClientConfigResult,
    // connected further up, runs first, then onRefreshUIFeatures, then onAccountStatusDidUpdated.
    connect(adaptor, &PyxaSdkAdaptor::sigClientConfigResult, this, &HomeWidget::onRefreshUIFeatures);
    connect(adaptor, &PyxaSdkAdaptor::sigClientConfigResult, this, &HomeWidget::onAccountStatusDidUpdated);
    connect(KyNetworkDetector::getInstance(), &KyNetworkDetector::sigNetworkStateChanged, this,
            &HomeWidget::onNetworkStateChanged);
    connect(upgrade, &DialogContext::sigLoadUpgradeState, this, &HomeWidget::onLoadUpgradeState);

    // Both marks start hidden; _placeScheduleDot brings the schedule one back later if the stored
    // flag asks for it.
    ui->schedule_L->hide();
    ui->live_L->hide();
    // A blank notice that is not shown, so that currentNotice() has something to return before the
    // first real one. _newNotice deletes it when that comes.
    m_notice = new JoinMeetingNotice(nullptr);
    showHideWarning(false);

    // The automatic upgrade check.
    KyCloudConfigPresenter *cloud = KyCloudConfigPresenter::instance();
    // The lambda reads the switch at each call instead of keeping its value. With the default
    // customized key the answer is true whatever the switch says.
    const auto upgradeShown = [cloud] {
        return cloud->value(QStringLiteral("showAppUpgrade")) == QLatin1String("true") || isDefaultCustomizedKey();
    };
    logMessage("UI", 2, "home app upgrade showAppUpgrade:%d, windowUpgrade:%d, ck:%s",
               int(cloud->value(QStringLiteral("showAppUpgrade")) == QLatin1String("true")),
               int(cloud->value(QStringLiteral("WindowsUpgrade")) == QLatin1String("true")),
               qUtf8Printable(AppUtils::appName()));
    // The question is put twice: now, to decide whether to start the timer at all, and again after
    // the three seconds, so that a switch turned off in between stops the check. One turned on in
    // between does not start it, because no timer is running.
    if (upgradeShown()) {
        QTimer::singleShot(kUpgradeCheckDelayMs, this, [upgradeShown] {
            if (upgradeShown())
                DialogContext::instance()->upgradeCheck(kUpgradeCheckFromHome);
        });
    }

    // The avatar button.
    connect(ui->widget_head, &HomeAvaterWidget::onProfileCreateClicked, this, &HomeWidget::onAdressChange);
    connect(ui->widget_head, &HomeAvaterWidget::onEditedUserPhotoError, this, &HomeWidget::showPictureFormatError);
    connect(adaptor, &PyxaSdkAdaptor::sigUserProfileChanged, ui->widget_head, &HomeAvaterWidget::updateAvatar);
    // updateAvatar refreshes the pop-up only while it is open. A changed name therefore goes
    // through _refreshName, which updates the pop-up's user details whether it shows or not.
    connect(adaptor, &PyxaSdkAdaptor::sigUserNameChanged, this, &HomeWidget::_refreshName);

    // A meeting that dropped shortly before.
    QTimer::singleShot(kMeetingResumeDelayMs, this, &HomeWidget::_meetingResume);

    logMessage("UI", 2, "AppVersion:%s AppRealVersion:%s", qUtf8Printable(AppUtils::userDefineVersion()),
               qUtf8Printable(AppUtils::buildNumber()));

    ui->ckbt_notice->setIcon(QStringLiteral(":/res/SettingsPage/menu_notice_normal.png"));
    ui->ckbt_notice->refreshState();
    m_winMsgFilter = new WinMsgFilter;
    // The application does not take ownership of a native filter, so this window keeps the pointer
    // and the destructor removes the filter before deleting it. Deleted while still installed, it
    // would be called through a dangling pointer at the next system message.
    QCoreApplication::instance()->installNativeEventFilter(m_winMsgFilter);
    adaptor->callHistory();

    // Unread notices.
    connect(adaptor, &PyxaSdkAdaptor::sigReceiveNotificationMsg, this, &HomeWidget::onReceiveNotificationMsg);
    connect(adaptor, &PyxaSdkAdaptor::sigGetUnreadNotificationMsgsCountResponse, this,
            &HomeWidget::onUnreadNotificationMsgsCountResponse);
    // Sent after both connections, so the count cannot arrive before there is a slot to take it.
    adaptor->getUnreadNotificationMsgsCount();

    // The module bar's exclusive group.
    m_modules = new QButtonGroup(ui->moduleBar);
    // Checking one module unchecks the others. The notice button is left out of the group, so a
    // click on it leaves the current module checked. The id -1 lets Qt choose the ids itself.
    m_modules->setExclusive(true);
    for (QAbstractButton *button :
         QList<QAbstractButton *>{ui->ckbt_conf, ui->ckbt_adress, ui->ckbt_folder, ui->ckbt_set})
        m_modules->addButton(button, -1);

    // Recordings about to expire.
    connect(adaptor, &PyxaSdkAdaptor::sigNearExpiredVodNotice, this, &HomeWidget::onNearExpiredVodNotice);
    adaptor->nearExpireVodNoticeRequest(false, false, false);

    // The recording settings belong to enterprise accounts.
    connect(adaptor, &PyxaSdkAdaptor::sigGetUserFullInfoResult, this,
            [this] { ui->ckbt_set_record->setVisible(!PyxaSdkAdaptor::getInstance()->enterpriseId().isEmpty()); });

    // The red dot of the scheduled meetings.
    QTimer::singleShot(kScheduleDotDelayMs, this, &HomeWidget::_placeScheduleDot);

    // Fills in the name known at this point; sigUserNameChanged brings later ones.
    _refreshName();
}

// Runs in a fixed order: first whatever could still call into this object is cut off, then the
// running meeting and the host console go, then the form, and last the windows that are not
// children of this one.
HomeWidget::~HomeWidget()
{
    // The form goes before the guide and the notices close, and closing them still sends this window events.
    removeEventFilter(this);
    ui->confList->removeEventFilter(this);
    // The stacks report their pages leaving as they go with the window; nothing of this class may answer then.
    for (QObject *stack : {static_cast<QObject *>(ui->outStackedWidget), static_cast<QObject *>(ui->setStackedWidget),
                           static_cast<QObject *>(ui->confStackedWidget)})
        disconnect(stack, nullptr, this, nullptr);
    // The presenter, the bus and the network detector are shared objects that live on after this
    // window, so each has to forget it here.
    KyCloudConfigPresenter::instance()->unregisterInterface(this);
    KyEventBus::instance()->unsubscribe(this);
    disconnect(KyNetworkDetector::getInstance(), &KyNetworkDetector::sigNetworkStateChanged, this,
               &HomeWidget::onNetworkStateChanged);
    H5Manager::getInstance()->closeH5Window();
    // A meeting still running goes with the window that owns it.
    if (m_facade)
        m_facade->closeWindow(KyMK::KyMeetingWindowCloseForm_FromHome);
    // The own host console is a window of its own.
    if (m_compereWindow) {
        // Hidden at once so that it leaves the screen, but deleted from the event loop, since one
        // of its own handlers may still be running.
        m_compereWindow->hide();
        m_compereWindow->deleteLater();
    }
    // This frees the struct of pointers that setupUi filled; the widgets themselves are children
    // of the window and go with its base class. From here on nothing may read ui, not even a slot
    // set off by the closing windows below.
    delete ui;
    ui = nullptr;
    if (m_firstVideoDialog) {
        m_firstVideoDialog->close();
        delete m_firstVideoDialog;
    }
    if (m_notice) {
        m_notice->close();
        delete m_notice;
    }
    // Deleting null does nothing in C++, so a password dialog that was never opened needs no test;
    // the same goes for m_aceDialog.
    delete m_passwordDialog;
    if (m_debugWidget) {
        m_debugWidget->hide();
        m_debugWidget->deleteLater();
    }
    delete m_aceDialog;
    if (m_guideDialog)
        m_guideDialog->deleteLater();
    // The three windows are null when _makeNoticeWindows has not run, as when the client quits
    // before the first paint work, hence the test in the loop.
    for (KyNoticeCenter *window : {m_noticeCenter, m_announcement, m_spareNotice}) {
        if (!window)
            continue;
        window->hide();
        window->deleteLater();
    }
    if (m_vodExpireDialog) {
        m_vodExpireDialog->close();
        m_vodExpireDialog->deleteLater();
    }
    if (m_winMsgFilter) {
        QCoreApplication::instance()->removeNativeEventFilter(m_winMsgFilter);
        delete m_winMsgFilter;
    }
}

// Lets code that knows only the KyHomeWindow base create this window. It has to run before the
// factory is first asked, and the window it returns has no parent that would delete it.
void HomeWidget::registerFactory()
{
    KyHomeWindow::setFactory([]() -> KyHomeWindow * { return new HomeWidget(nullptr); });
}

// Takes effect at the next _afterFirstPaint, which reads the hook once for its window; a hook set
// after that is not called for a window already up. An empty one switches the step off.
void HomeWidget::setOutlookHook(OutlookHook hook)
{
    outlookHook() = std::move(hook);
}

// Quick events are offered to dispatchQuickEvent first. One it takes stops there; anything else
// goes on to the base class, without which the window would lose its normal Qt handling.
bool HomeWidget::event(QEvent *event)
{
    return dispatchQuickEvent(this, event) || KyHomeWindow::event(event);
}

// Fills the stacks, picks the first page of each and only then connects the entries. It needs the
// finished form and runs once, from the constructor; a second run would add each page again.
void HomeWidget::initPages()
{
    PyxaSdkAdaptor *adaptor = PyxaSdkAdaptor::getInstance();

    // Join, host and start.
    m_joinPage = new JoinMeetingPage(nullptr);
    m_hostPage = new HostMeetingPage(nullptr);
    connect(m_joinPage, &JoinMeetingPage::sigMeetingStart, this,
            [this](const QString &number, const QString &scheduleId) { onStartScheduleMeeting(number, scheduleId); });
    m_startPage = new StartMeetingPage(this);
    connect(m_startPage, &StartMeetingPage::sigMeetingStart, this, &HomeWidget::onStartMeeting);
    connect(m_startPage, &StartMeetingPage::sigJoinLink, this, &HomeWidget::showLinkCopiedNotice);
    connect(m_startPage, &StartMeetingPage::sigJoinText, this, &HomeWidget::showInvitationCopiedNotice);

    // Share screen.
    m_sharePage = new ShareScreenPage(this);
    connect(m_sharePage, &ShareScreenPage::sigMeetingStart, this, &HomeWidget::onStartShareScreenMeeting);

    // The meetings stack; my live and my meetings are browser pages, made when first shown.
    QStackedWidget *meetings = ui->confStackedWidget;
    // A page's place in this list becomes its index in the stack, so the order has to agree with
    // the Page constants used for switching. The last two places are held for my live and my
    // meetings. addWidget makes the stack the parent, whatever parent a page was made with.
    for (QWidget *page :
         {static_cast<QWidget *>(m_joinPage), static_cast<QWidget *>(m_sharePage), static_cast<QWidget *>(m_startPage),
          static_cast<QWidget *>(m_hostPage), _newPlaceholder(), _newPlaceholder()})
        meetings->addWidget(page);

    // The settings stack: every page made when first shown.
    for (int index = SetGeneral; index <= SetMediaManual; ++index)
        ui->setStackedWidget->addWidget(_newPlaceholder());

    // A page shown by any way (the window's own switches make it before) is made before anything else hears of
    // the switch: these connections come first.
    for (QStackedWidget *stack : {ui->confStackedWidget, ui->setStackedWidget})
        connect(stack, &QStackedWidget::currentChanged, this, [this, stack](int index) { _pageAt(stack, index); });
    connect(ui->outStackedWidget, &QStackedWidget::currentChanged, this, &HomeWidget::_makeOuterPage);

    ui->outStackedWidget->setCurrentIndex(OuterMeetings);
    ui->confStackedWidget->setCurrentIndex(PageJoin);
    // Sent by hand because a QStackedWidget reports nothing when the index set is the one already
    // current, so the starting position might otherwise go unannounced.
    emit sigStackCurrentIndexChanged(OuterMeetings, PageJoin);
    ui->setStackedWidget->setCurrentIndex(SetGeneral);
    ui->ckbt_conf->setChecked(true);
    ui->ckbt_conf_join->setChecked(true);
    ui->ckbt_set_general->setChecked(true);

    // Entries by the account.
    if (!HomeClientConfig::isAccountManager())
        ui->ckbt_set_manager->hide();
    // A first decision from what the adaptor knows now; the constructor's handler of
    // sigGetUserFullInfoResult makes it again when the full account record arrives.
    if (adaptor->enterpriseId().isEmpty())
        ui->ckbt_set_record->hide();
    ui->ckbt_conf_edu->hide();

    // Comes after the starting indexes are set, so the switch slots connected there do not run for
    // them. The setChecked calls above would not have set off the entries' slots in any case,
    // since they emit no clicked signal.
    initConnections();

    // The recording folder, the resources and the home pages' H5 bundle.
    RecordManager *records = RecordManager::instance();
    records->setRecordingsFilePath(records->getRecordingsFilePath());
    adaptor->setResourceRootPath(QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("res")));
    adaptor->setDynUpsModuleFilePath(AppPaths::dynUpsDir());
    adaptor->requestDynUpsModuleWithType(static_cast<PyxaSDK::KyDynUpsModuleType>(kHomeDynUpsModule), QString());
}

// The object name is the only mark that tells a placeholder from a made page, so no real page may
// carry it. The widget has no parent until addWidget hands it to a stack.
QWidget *HomeWidget::_newPlaceholder()
{
    auto *placeholder = new QWidget;
    placeholder->setObjectName(QLatin1String(kPlaceholderName));
    return placeholder;
}

// Asks without making anything, unlike _pageAt and the accessors. An index outside the stack gives
// a null widget and so false.
bool HomeWidget::isPageMade(QStackedWidget *stack, int index) const
{
    const QWidget *page = stack->widget(index);
    return page && page->objectName() != QLatin1String(kPlaceholderName);
}

// Returns the page at an index and makes it first if a placeholder still sits there. Repeated
// calls find the real page and return it unchanged, so both the switch signal and the accessors
// can call this freely. An index outside the stack returns null.
QWidget *HomeWidget::_pageAt(QStackedWidget *stack, int index)
{
    QWidget *placeholder = stack->widget(index);
    if (!placeholder || placeholder->objectName() != QLatin1String(kPlaceholderName))
        return placeholder;
    QWidget *page = nullptr;
    if (stack == ui->setStackedWidget)
        page = _makeSettingsPage(index);
    else if (index == PageLive)
        page = _makeMyLivePage();
    else if (index == PageMine)
        page = _makeMyMeetingsPage();
    // No page is made for this index, so the placeholder stays and is returned; a later call tries
    // again.
    if (!page)
        return placeholder;
    // Inserting before and removing after keeps every other page's index; a placeholder that is not current leaves
    // without a page switch being reported.
    const bool current = stack->currentIndex() == index;
    // For example, inserting at 4 pushes the placeholder to 5 and a page at 5 to 6; taking the
    // placeholder out brings that page back to 5.
    stack->insertWidget(index, page);
    // The stack keeps showing the placeholder when a page is inserted in front of it, so the new
    // page is made current by hand. That reports a switch and calls this method again from within,
    // where it finds the real page and returns at once.
    if (current)
        stack->setCurrentIndex(index);
    stack->removeWidget(placeholder);
    // removeWidget leaves the widget alive. Its deletion waits for the event loop because this
    // code can be running inside the stack's own currentChanged signal.
    placeholder->deleteLater();
    return page;
}

// Makes one settings page, connects it and gives it what was learned before it existed. The page
// comes back without a parent; _pageAt puts it into the stack, which then owns it.
QWidget *HomeWidget::_makeSettingsPage(int index)
{
    DialogContext *upgrade = DialogContext::instance();
    switch (index) {
    case SetGeneral:
        m_commonPage = new CommonSettingsPage(nullptr);
        // A logout reaches this window first and DialogContext second, in the order of the two
        // connections.
        connect(m_commonPage, &CommonSettingsPage::sigLogout, this, &HomeWidget::onLogout);
        connect(m_commonPage, &CommonSettingsPage::sigLogout, upgrade, &DialogContext::onLogout);
        // The separate flag tells "no answer yet" from "allowed": until a rule has come, the page
        // keeps its own starting state instead of being given a made-up one.
        if (m_nameRuleKnown)
            m_commonPage->setNameModifyForbidden(m_nameModifyForbidden);
        return m_commonPage;
    case SetMeeting:
        m_conferencePage = new ConferenceSettingsPage(nullptr);
        return m_conferencePage;
    case SetRecord:
        m_recordPage = new RecordSettingsPage(nullptr);
        // The client configuration may have come before the page.
        m_recordPage->localRecordingVisibility();
        return m_recordPage;
    case SetAudio:
        m_audioPage = new AudioSettingsPage(nullptr);
        connect(m_audioPage, &AudioSettingsPage::clickMediaManual, this, &HomeWidget::onSetMediaManualChange);
        return m_audioPage;
    case SetVideo:
        m_videoPage = new VideoSettingsPage(nullptr);
        connect(m_videoPage, &VideoSettingsPage::isFlip, this, &HomeWidget::onFlip);
        connect(m_videoPage, &VideoSettingsPage::clickMediaManual, this, &HomeWidget::onSetMediaManualChange);
        return m_videoPage;
    case SetFeedback:
        m_feedbackPage = new FeedbackSettingsPage(nullptr);
        connect(m_feedbackPage, &FeedbackSettingsPage::sigMeetingStart, this, &HomeWidget::onStartMeeting);
        // Brings the page into line with the features as they stand now, since an answer may have
        // come before the page was made.
        m_feedbackPage->onRefreshFeatures();
        return m_feedbackPage;
    case SetAbout:
        m_aboutPage = new AboutSettingsPage(nullptr);
        connect(m_aboutPage, &AboutSettingsPage::sigUpButtonClicked, upgrade, &DialogContext::onUpgradeCheckClicked);
        return m_aboutPage;
    case SetManager:
        m_managerPage = new ManagerSettingPage(nullptr);
        return m_managerPage;
    case SetMediaManual:
        m_mediaManualPage = new MediaManualSettingPage(nullptr);
        connect(m_mediaManualPage, &MediaManualSettingPage::mediaManualBack, this, [this](KyMediaManualType type) {
            // The way back depends on which page sent the user here, and _pageAt makes that page
            // if it is still a placeholder. A type that is neither audio nor video leaves the
            // manual page showing.
            if (type == KyMediaManualAudio)
                ui->setStackedWidget->setCurrentWidget(_pageAt(ui->setStackedWidget, SetAudio));
            else if (type == KyMediaManualVideo)
                ui->setStackedWidget->setCurrentWidget(_pageAt(ui->setStackedWidget, SetVideo));
        });
        return m_mediaManualPage;
    default:
        return nullptr;
    }
}

// Like the accessors after it, this makes the page on demand, so the call can change the stack and
// is not const. It returns the member and not _pageAt's result because that is typed as a plain
// QWidget.
CommonSettingsPage *HomeWidget::commonSettingsPage()
{
    _pageAt(ui->setStackedWidget, SetGeneral);
    return m_commonPage;
}

ConferenceSettingsPage *HomeWidget::conferenceSettingsPage()
{
    _pageAt(ui->setStackedWidget, SetMeeting);
    return m_conferencePage;
}

RecordSettingsPage *HomeWidget::recordSettingsPage()
{
    _pageAt(ui->setStackedWidget, SetRecord);
    return m_recordPage;
}

AudioSettingsPage *HomeWidget::audioSettingsPage()
{
    _pageAt(ui->setStackedWidget, SetAudio);
    return m_audioPage;
}

VideoSettingsPage *HomeWidget::videoSettingsPage()
{
    _pageAt(ui->setStackedWidget, SetVideo);
    return m_videoPage;
}

MediaManualSettingPage *HomeWidget::mediaManualPage()
{
    _pageAt(ui->setStackedWidget, SetMediaManual);
    return m_mediaManualPage;
}

// Asking for this page also starts its loading, because _makeMyLivePage ends with a reload; the
// my-meetings accessor does the same. Use isPageMade for a mere test.
KyMyLivePage *HomeWidget::myLivePage()
{
    _pageAt(ui->confStackedWidget, PageLive);
    return m_myLivePage;
}

KyMyMeetingsPage *HomeWidget::myMeetingsPage()
{
    _pageAt(ui->confStackedWidget, PageMine);
    return m_myMeetingsPage;
}

KyAddressBookPage *HomeWidget::addressBookPage()
{
    _makeAddressBookPage();
    return m_addressBookPage;
}

KyFolderPage *HomeWidget::folderPage()
{
    _makeFolderPage();
    return m_folderPage;
}

// The notice windows belong to no stack, so this accessor and the two below go through
// _makeNoticeWindows instead of _pageAt.
KyNoticeCenter *HomeWidget::noticeCenter()
{
    _makeNoticeWindows();
    return m_noticeCenter;
}

KyNoticeCenter *HomeWidget::announcementWindow()
{
    _makeNoticeWindows();
    return m_announcement;
}

KyNoticeCenter *HomeWidget::spareNoticeWindow()
{
    _makeNoticeWindows();
    return m_spareNotice;
}

// Two outer pages have their content made at the first switch to them. They are added to a layout
// already in the form, so no placeholder is swapped and the outer stack's indexes do not move.
// Other indexes need nothing here.
void HomeWidget::_makeOuterPage(int index)
{
    if (index == OuterAddressBook)
        _makeAddressBookPage();
    else if (index == OuterFolder)
        _makeFolderPage();
}

void HomeWidget::_makeAddressBookPage()
{
    // Both the accessor and each switch to the address book come through here, so this test keeps
    // a second page and a second set of connections from being made.
    if (m_addressBookPage)
        return;
    // The address is read from the server configuration at this moment; this code does not pass a
    // later one on to a page that already exists.
    m_addressBookPage = KyAddressBookPage::create(
        QString::fromUtf8(PyxaSdkAdaptor::getInstance()->serverConfig().addressBookUrl.c_str()), ui->outpage2);
    ui->gridLayout_4->addWidget(m_addressBookPage);
    connect(m_addressBookPage, &KyAddressBookPage::sigLoadFinished, this, &HomeWidget::_borderWhenEnterprise);
    connect(m_addressBookPage, &KyAddressBookPage::sigMeetingStart, this,
            [this](const QString &number, const QString &scheduleId, const QString &pwd, const QString &startTime) {
                // [=] copies the four strings into the action, which may run after the signal's
                // references are gone.
                _joinAskedByPage("HomeWidget::onAddressMeeting", number,
                                 [=] { onAddressMeeting(number, scheduleId, pwd, startTime); });
            });
    connect(m_addressBookPage, &KyAddressBookPage::sigCompereStart, this, &HomeWidget::onCompereStart);
}

void HomeWidget::_makeFolderPage()
{
    if (m_folderPage)
        return;
    // Made on the same pattern as the address book, with ui->outpage3 as parent and owner. This
    // page asks for no meetings here, so its load signal is the one connected.
    m_folderPage = KyFolderPage::create(
        QString::fromUtf8(PyxaSdkAdaptor::getInstance()->serverConfig().cloudFolderUrl.c_str()), ui->outpage3);
    ui->gridLayout_6->addWidget(m_folderPage);
    connect(m_folderPage, &KyFolderPage::sigLoadFinished, this, &HomeWidget::_borderWhenEnterprise);
}

// Turns the border on when a browser page has loaded and the account has an enterprise. Without
// one it leaves the border as it is; it does not turn it off.
void HomeWidget::_borderWhenEnterprise()
{
    if (!PyxaSdkAdaptor::getInstance()->enterpriseId().isEmpty())
        _setPaddingBorder(true);
}

// Makes the page once, connects its meeting and host-console requests and starts the first load.
// It does not place the page: _pageAt does that, so callers should go through myMeetingsPage().
KyMyMeetingsPage *HomeWidget::_makeMyMeetingsPage()
{
    if (m_myMeetingsPage)
        return m_myMeetingsPage;
    m_myMeetingsPage = KyMyMeetingsPage::create(nullptr);
    connect(m_myMeetingsPage, &KyMyMeetingsPage::sigMeetingStart, this,
            [this](const QString &number, const QString &scheduleId, const QString &startTime) {
                _joinAskedByPage("HomeWidget::onStartMyMeeting", number,
                                 [=] { onStartMyMeeting(number, scheduleId, startTime); });
            });
    connect(m_myMeetingsPage, &KyMyMeetingsPage::sigCompereStart, this, &HomeWidget::onCompereStart);
    // The page loads nothing by itself: its first show loads the list.
    m_myMeetingsPage->reload();
    return m_myMeetingsPage;
}

KyMyLivePage *HomeWidget::_makeMyLivePage()
{
    if (m_myLivePage)
        return m_myLivePage;
    m_myLivePage = KyMyLivePage::create(
        QString::fromUtf8(PyxaSdkAdaptor::getInstance()->serverConfig().myLiveUrl.c_str()), nullptr);
    connect(m_myLivePage, &KyMyLivePage::sigLiveStart, this,
            [this](const QString &number, const QString &liveId, const QString &liveManagerUrl) {
                _joinAskedByPage("HomeWidget::onStartMeetingFromMyLive", number,
                                 [=] { onStartMeetingFromMyLive(number, liveId, liveManagerUrl); });
            });
    connect(m_myLivePage, &KyMyLivePage::sigSetLiveManagerUrl, this, &QWidget::hide);
    // Both steps run for one signal and in this order: the meeting is ended first, then the live.
    connect(m_myLivePage, &KyMyLivePage::sigSSetLiveEnd, this, [this] {
        onMeetingEnd(QString());
        onLiveEnd();
    });
    connect(m_myLivePage, &KyMyLivePage::sigMyLiveOpenMeetingControl, this, &HomeWidget::onMyLiveOpenMeetingControl);
    // Loading starts after the connections, so a request the page sends early finds its slot.
    m_myLivePage->reload();
    return m_myLivePage;
}

// Holds the slow start-up work that the constructor leaves out: the browser, the add-in and the
// media devices. Moving it back would delay the window's first appearance.
void HomeWidget::_afterFirstPaint()
{
    // The browser starts with the announcement page of the message windows.
    _makeNoticeWindows();
    // The Outlook add-in joins (installed by start-up: it lives above this library); its bridge page is a browser
    // page too, and a meeting request that waited for the sign-in comes now.
    if (const OutlookHook &hook = outlookHook())
        hook(this);
    // The media devices and the effects the settings pages would otherwise set up at their first show: the SDK
    // uses the chosen devices and effects from the first meeting on.
    AudioManager::instance();
    // These calls are made for the creation of the shared objects and drop what they return. The
    // video effects object also gets the current right passed by hand, since the signal that
    // announces it came with the sign-in.
    VideoCaptureManager::instance();
    KyAIVideoManager::getInstance()->onCanUseVideoVirtualBackground(PyxaSdkAdaptor::getInstance()->aiVideoCanUse());
}

// Connects the entries through clicked, which a user's click emits and setChecked does not. Slots
// can therefore set the checked state of an entry without setting off its own slot again.
void HomeWidget::initConnections()
{
    _setPaddingBorder(true);
    connect(ui->ckbt_conf, &QAbstractButton::clicked, this, &HomeWidget::onConfPageChange);
    connect(ui->ckbt_adress, &QAbstractButton::clicked, this, &HomeWidget::onAdressChange);
    connect(ui->ckbt_set, &QAbstractButton::clicked, this, &HomeWidget::onSetChange);
    connect(ui->ckbt_folder, &QAbstractButton::clicked, this, &HomeWidget::onFolderChange);
    connect(ui->ckbt_notice, &QAbstractButton::clicked, this, &HomeWidget::onNoticeChange);
    connect(ui->ckbt_conf_join, &QAbstractButton::clicked, this, &HomeWidget::onConfJoinChange);
    connect(ui->ckbt_conf_sharescreen, &QAbstractButton::clicked, this,
            [this] { _selectMeetingsPage(PageShareScreen); });
    connect(ui->ckbt_conf_sponsor, &QAbstractButton::clicked, this, &HomeWidget::onStartMeetingChange);
    connect(ui->ckbt_conf_host, &QAbstractButton::clicked, this, &HomeWidget::onHostMeetingChange);
    connect(ui->ckbt_conf_live, &QAbstractButton::clicked, this, &HomeWidget::onMyLiveChange);
    connect(ui->ckbt_conf_me, &QAbstractButton::clicked, this, &HomeWidget::onMyConfChange);
    connect(ui->ckbt_conf_edu, &QAbstractButton::clicked, this, &HomeWidget::_openCourse);
    connect(ui->ckbt_set_general, &QAbstractButton::clicked, this, &HomeWidget::onSetCommonChange);
    connect(ui->ckbt_set_meeting, &QAbstractButton::clicked, this, &HomeWidget::onSetMeetingChange);
    connect(ui->ckbt_set_record, &QAbstractButton::clicked, this, &HomeWidget::onSetRecordChange);
    connect(ui->ckbt_set_audio, &QAbstractButton::clicked, this, &HomeWidget::onSetAudioChange);
    connect(ui->ckbt_set_vedio, &QAbstractButton::clicked, this, &HomeWidget::onSetVideoChange);
    connect(ui->ckbt_set_ai, &QAbstractButton::clicked, this, &HomeWidget::onSetAiVideoChange);
    connect(ui->ckbt_set_feedback, &QAbstractButton::clicked, this, &HomeWidget::onSetFeedBackChange);
    connect(ui->ckbt_set_about, &QAbstractButton::clicked, this, &HomeWidget::onSetAboutChange);
    connect(ui->outStackedWidget, &QStackedWidget::currentChanged, this, &HomeWidget::onOutStackedWidgetPageChange);
    connect(ui->setStackedWidget, &QStackedWidget::currentChanged, this, &HomeWidget::onSetStackedWidgetChanged);
    // The four strips repeat the same two buttons on different pages, so all eight lead to one
    // dialog.
    for (QPushButton *button : {ui->bt_p1_warning, ui->bt_p2_warning, ui->bt_p3_warning, ui->bt_p4_warning,
                                ui->bt_version_tip1, ui->bt_version_tip2, ui->bt_version_tip3, ui->bt_version_tip4})
        connect(button, &QPushButton::clicked, this, &HomeWidget::showDetailUpgradeDialog);
}

// Shows the dot only when the cache says one is due. It runs from a timer because it reads the
// entry's position and width, which are final only after the layout has run.
void HomeWidget::_placeScheduleDot()
{
    if (!KyCache::instance()->getBool(KyCacheKeys::scheduleMeetingRedPoint(), false))
        return;
    QLabel *dot = ui->schedule_L;
    QWidget *entry = ui->ckbt_conf_me;
    // An entry at x = 10, 200 wide and 40 high, with a dot 8 high, puts the dot at x = 10 + 200 -
    // 36 = 174 and y = (40 - 8) * 0.5 = 16.
    dot->move(entry->x() + entry->width() - kScheduleDotInset, int((entry->height() - dot->height()) * 0.5));
    dot->show();
    m_scheduleDot = true;
}

QStackedWidget *HomeWidget::outerStack() const
{
    return ui->outStackedWidget;
}

QStackedWidget *HomeWidget::meetingsStack() const
{
    return ui->confStackedWidget;
}

QStackedWidget *HomeWidget::settingsStack() const
{
    return ui->setStackedWidget;
}

// Valid until the next notice: _newNotice deletes the object this returns, so callers should ask
// again and not keep the pointer.
JoinMeetingNotice *HomeWidget::currentNotice() const
{
    return m_notice;
}

HomeAvaterWidget *HomeWidget::avatar() const
{
    return ui->widget_head;
}

// Finds the label by its object name inside the pop-up. If the name changes there, this compiles
// as before and returns null.
QLabel *HomeWidget::displayNameLabel() const
{
    return avatar()->profileWidget()->findChild<QLabel *>(QStringLiteral("lb_name"));
}

void HomeWidget::_refreshName()
{
    avatar()->profileWidget()->updateUserInfo();
}

void HomeWidget::showHideWarning(bool show)
{
    logMessage("UI", 2, "%s show warning show: %d", "HomeWidget::showHideWarning", show ? 1 : 0);
    // Keeps what was asked for, even where the settings strip is hidden again below for the
    // effects page.
    m_warningShown = show;
    // The strips belong to different pages and switch together, so a change of page finds the same
    // state. The height is set only on showing, as a hidden strip takes no room in its layout.
    for (QWidget *strip : {ui->warningWidgetP1, ui->warningWidgetP2, ui->warningWidgetP3, ui->warningWidgetP4}) {
        strip->setVisible(show);
        if (show)
            strip->setFixedHeight(kWarningHeight);
    }
    // The settings strip never covers the effects page.
    if (m_effectsPage && ui->outStackedWidget->currentWidget() == ui->outpage4 &&
        ui->setStackedWidget->currentWidget() == m_effectsPage)
        ui->warningWidgetP4->hide();
}

void HomeWidget::showDetailUpgradeDialog()
{
    DialogContext::instance()->showDetailUpgradeDialog();
}

// Deletes the current notice and returns a blank one of the given size, still hidden; the caller
// sets text, place and visibility. The pointer is good until the next call.
JoinMeetingNotice *HomeWidget::_newNotice(int width, int height)
{
    // Each notice is a window of its own; the one it replaces goes now rather than living on hidden.
    delete m_notice;
    m_notice = new JoinMeetingNotice(nullptr);
    m_notice->setFixedSize(width, height);
    return m_notice;
}

void HomeWidget::showPictureFormatError()
{
    JoinMeetingNotice *notice = _newNotice(kPictureNoticeWidth, kNoticeHeight);
    notice->setNotice(tr("图片格式不正确，请重新选择"), JoinMeetingNotice::IconWarning, JoinMeetingNotice::TextNormal);
    notice->show();
    // The position is worked out within this window and then turned into screen coordinates,
    // because the notice has no parent. In a window 1002 wide, a notice of 206 starts at (1002 -
    // 206) / 2 = 398.
    notice->move(mapToGlobal(QPoint((width() - notice->width()) / 2, kNoticeTop)));
}

// Only reports that the link was copied: the text is fixed, the address goes unused and the
// clipboard is not touched here.
void HomeWidget::showLinkCopiedNotice(const QString &shareUrl)
{
    Q_UNUSED(shareUrl)
    JoinMeetingNotice *notice = _newNotice(kLinkNoticeWidth, kNoticeHeight);
    notice->setNotice(tr("链接已复制到剪切板中"), JoinMeetingNotice::IconSuccess, JoinMeetingNotice::TextNormal);
    notice->move(mapToGlobal(QPoint(width() / 2, kNoticeTop)));
    notice->show();
}

void HomeWidget::showInvitationCopiedNotice()
{
    JoinMeetingNotice *notice = _newNotice(kInvitationNoticeWidth, kNoticeHeight);
    notice->setNotice(tr("邀请信息已复制到剪切板中"), JoinMeetingNotice::IconSuccess, JoinMeetingNotice::TextNormal);
    notice->move(mapToGlobal(QPoint(width() / 2, kNoticeTop)));
    notice->show();
}

// Turns a notice from the service into the reminder dialog. At most one dialog is current: open
// details are updated in place, anything else is replaced. Showing it is a separate step that
// depends on whether the window is on screen.
void HomeWidget::scheduleMeetingNotification(const PyxaSDK::KyScheduleMeetingInfo &info)
{
    logMessage("UI", 2, "%s number:%s", "HomeWidget::scheduleMeetingNotification", info.meetingNumber.c_str());
    if (m_leaving)
        return;
    // Without a running meeting the window is brought to the front. During a meeting it stays as
    // it is, so the notice does not push it over the call.
    if (!m_facade) {
        showNormal();
        activateWindow();
    }
    if (m_scheduleDialog) {
        // Details being read are updated and the method ends, which keeps the dialog from
        // vanishing under the user.
        if (m_scheduleDialog->isDetailsOpen()) {
            m_scheduleDialog->updateMeetingInfo(info);
            return;
        }
        // The old dialog leaves the screen now and is deleted from the event loop, in case this
        // runs inside one of its handlers. The member is cleared at once so that it does not point
        // at a dying object.
        m_scheduleDialog->hide();
        m_scheduleDialog->deleteLater();
        m_scheduleDialog = nullptr;
    }
    auto *dialog = new ScheduleMeetingDialog(info, window());
    m_scheduleDialog = dialog;
    if (isVisible()) {
        // The dialog is the timer's context: a newer notification that deletes it meanwhile cancels the show.
        QTimer::singleShot(kReminderShowMs, dialog, [this, dialog] { dialog->showOn(window()); });
    } else {
        // After showNormal above the window is visible, so this branch is for a meeting running
        // while the window is hidden. The dialog exists but has no timer; the flag records that it
        // is still to be shown.
        m_pendingReminder = true;
    }
    connect(dialog, &ScheduleMeetingDialog::sigmeetingStart, this, &HomeWidget::onStartScheduleMeeting);
    // The comparison protects a successor: if dialog A was replaced by B and A's close signal
    // comes late, the member holds B, the test fails and B stays current.
    connect(dialog, &ScheduleMeetingDialog::sigScheduleDialogClose, this, [this, dialog] {
        if (m_scheduleDialog == dialog)
            m_scheduleDialog = nullptr;
    });
}

// Null while there is no current reminder; a dialog waiting for its timer or for the window to
// show counts as current.
ScheduleMeetingDialog *HomeWidget::scheduleDialog() const
{
    return m_scheduleDialog;
}

// Takes the current reminder away, if there is one. Deleting the dialog also cancels a show still
// waiting on its timer, since the dialog is that timer's context.
void HomeWidget::_closeReminder()
{
    if (!m_scheduleDialog)
        return;
    ScheduleMeetingDialog *dialog = m_scheduleDialog;
    // Cleared before hide(), so a close signal that hiding sets off finds no match in the handler
    // and changes nothing.
    m_scheduleDialog = nullptr;
    dialog->hide();
    dialog->deleteLater();
}
