// The home window's page switching, the visibility of its modules, its event filter and its window events.

#include "homewidget.h"

#include "acestatisticsdialog.h"
#include "apppaths.h"
#include "audiosettingspage.h"
#include "avdefaultguidedialog.h"
#include "commonsettingspage.h"
#include "conferencesettingspage.h"
#include "homeclientconfig.h"
#include "homeleftmenuitembutton.h"
#include "joinmeetingpage.h"
#include "kyaddressbookpage.h"
#include "kyaivideosetting.h"
#include "kyawakeevent.h"
#include "kycache.h"
#include "kycachekeys.h"
#include "kycloudconfigpresenter.h"
#include "kydebugwidget.h"
#include "kydialog.h"
#include "kyfolderpage.h"
#include "kyhdpiscaling.h"
#include "kymylivepage.h"
#include "kymymeetingspage.h"
#include "kystatisticsmanager.h"
#include "kysysteminfo.h"
#include "kywindowhelpers.h"
#include "logmessage.h"
#include "mediamanualsettingpage.h"
#include "pyxasdkadaptor.h"
#include "qtsingleapplication.h"
#include "recordsettingspage.h"
#include "schedulemeetingdialog.h"
#include "ui_homewidget.h"
#include "videosettingspage.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QMouseEvent>
#include <QPainter>
#include <QStackedWidget>
#include <QTimer>
#include <QUrl>
#include <QWindow>

namespace {
// Both sheets use the same selector and set the same property, so putting one in place of the
// other fully undoes it. A type selector also reaches the child widgets of the widget that carries
// the sheet.
constexpr char kBorderRight[] = "QWidget{border-right : 1px solid #EBEBEB;}";
constexpr char kBorderNone[] = "QWidget{border-right : none;}";
// Begins with "?" and ends with "ticket=": the address before it must have no query of its own,
// and the ticket has to be the last thing appended.
constexpr char kCoursePlatformQuery[] = "?platformCode=900001&ticket=";
constexpr int kGuideCallPageDelayMs = 100;
// The module bar is painted over when the window manager cannot blend its rounded corner.
const QColor kModuleBarColor(44, 115, 220, 255);

// An exact, case-sensitive match: "true" is on, while "True", "1" and the empty string are off.
bool isOn(const QString &value)
{
    return value == QLatin1String("true");
}

QString cloudValue(const char *key)
{
    return KyCloudConfigPresenter::instance()->value(QLatin1String(key));
}
} // namespace

// Plain concatenation without checks or encoding: address A and ticket T give
// A?platformCode=900001&ticket=T. An empty address still gives a string, "?platformCode=...",
// which _openCourse() refuses because it has no host.
QString HomeWidget::courseUrl(const QString &address, const QString &ticket)
{
    return address + QLatin1String(kCoursePlatformQuery) + ticket;
}

void HomeWidget::_setPaddingBorder(bool border)
{
    ui->paddingWindowGray->setStyleSheet(QLatin1String(border ? kBorderRight : kBorderNone));
}

// Common path of the four module bar slots. It does not announce the switch: each caller emits
// sigStackCurrentIndexChanged itself, after loading what its page needs. m_joinPage must exist
// before the first call, as it is used without a test.
void HomeWidget::_selectOuterPage(int index, bool border)
{
    _setPaddingBorder(border);
    // Has to come before the switch, and before the callers go on: onAdressChange() and
    // onFolderChange() use their page pointers without a test as soon as this function returns.
    _makeOuterPage(index);
    ui->outStackedWidget->setCurrentIndex(index);
    // The list is in the order of the outer indices, so a button moved here would light up for the
    // wrong page. value() returns nullptr for an index outside the list, and then no button
    // changes. setChecked() does not emit clicked, so the page loads connected to that signal do
    // not run from here.
    if (QAbstractButton *button =
            QList<QAbstractButton *>{ui->ckbt_conf, ui->ckbt_adress, ui->ckbt_folder, ui->ckbt_set}.value(index))
        button->setChecked(true);
    m_joinPage->loadMuteDefaults();
}

// The signal carries an outer index and a meetings index; -1 fills the one that is not being
// reported. The slots of the outer pages send (index, -1), _selectMeetingsPage() sends (-1,
// index).
void HomeWidget::onConfPageChange()
{
    _selectOuterPage(OuterMeetings, true);
    // A live page not made yet loads when it is.
    if (m_myLivePage)
        m_myLivePage->reload();
    // The call history is asked for again just when the join page is the one coming into view; the
    // other meetings pages leave it as it is.
    if (ui->confStackedWidget->currentIndex() == PageJoin)
        PyxaSdkAdaptor::getInstance()->callHistory();
    emit sigStackCurrentIndexChanged(OuterMeetings, -1);
}

void HomeWidget::onAdressChange()
{
    _selectOuterPage(OuterAddressBook, false);
    logMessage("UI", 2, "[#2592332] %s", "HomeWidget::onAdressChange");
    m_addressBookPage->reload();
    emit sigStackCurrentIndexChanged(OuterAddressBook, -1);
}

void HomeWidget::onFolderChange()
{
    _selectOuterPage(OuterFolder, false);
    m_folderPage->openFolder(false);
    emit sigStackCurrentIndexChanged(OuterFolder, -1);
}

// The inner settings stack is not touched, so the area comes back on the settings page that was
// current when it was left.
void HomeWidget::onSetChange()
{
    _selectOuterPage(OuterSettings, true);
    emit sigStackCurrentIndexChanged(OuterSettings, -1);
}

// Common path of the meetings entries: brings the area forward if needed, switches the inner
// stack, makes the checked entry match and announces the inner index. Callers that also load data
// or clear a dot do so themselves.
void HomeWidget::_selectMeetingsPage(int index)
{
    // The meetings area comes forward when a page of it is chosen from elsewhere (a meeting's end, a live's end).
    if (ui->outStackedWidget->currentIndex() != OuterMeetings) {
        // The outer switch is done by hand here instead of through _selectOuterPage(), so no outer
        // index is emitted; listeners get the (-1, index) signal at the end.
        ui->outStackedWidget->setCurrentIndex(OuterMeetings);
        ui->ckbt_conf->setChecked(true);
        _setPaddingBorder(true);
    }
    // Comes before the switch because QStackedWidget ignores an index for which it holds no
    // widget.
    _pageAt(ui->confStackedWidget, index);
    ui->confStackedWidget->setCurrentIndex(index);
    // The position in this list is the page index, so its order must follow the stack: my live is
    // page 4 and ckbt_conf_live is entry 4. An index beyond the list leaves all entries unchecked.
    const QList<HomeLeftMenuItemButton *> entries = {
        ui->ckbt_conf_join, ui->ckbt_conf_sharescreen, ui->ckbt_conf_sponsor, ui->ckbt_conf_host,
        ui->ckbt_conf_live, ui->ckbt_conf_me,          ui->ckbt_conf_edu};
    // Some entries are auto-exclusive in the form, which refuses to uncheck the checked one of them.
    for (int i = 0; i < entries.size(); ++i) {
        HomeLeftMenuItemButton *entry = entries.at(i);
        // The flag is remembered for each entry because they do not all have it. Putting it back
        // after the change lets a later click uncheck the siblings again.
        const bool exclusive = entry->autoExclusive();
        entry->setAutoExclusive(false);
        entry->setChecked(i == index);
        entry->setAutoExclusive(exclusive);
    }
    // Box changes that were not stored as defaults do not outlive a page switch.
    m_joinPage->loadMuteDefaults();
    emit sigStackCurrentIndexChanged(-1, index);
}

// The stack is already on the join page while the two requests go out. _selectMeetingsPage() then
// sets the same index again, which makes the stack emit nothing more, and brings the outer area,
// the entries and the mute boxes into line.
void HomeWidget::onConfJoinChange()
{
    ui->confStackedWidget->setCurrentIndex(PageJoin);
    PyxaSdkAdaptor *adaptor = PyxaSdkAdaptor::getInstance();
    adaptor->requestingTheLatestMeetingInterFace();
    adaptor->callHistory();
    _selectMeetingsPage(PageJoin);
    KyStatisticsManager::getInstance()->reportClick(QStringLiteral("joinMeeting"));
}

void HomeWidget::onStartMeetingChange()
{
    // The window is brought forward when it is not active and no m_facade is set; with one set,
    // its state is left alone. showNormal() also ends a maximized or full screen state.
    if (!isActiveWindow() && !m_facade) {
        showNormal();
        setWindowState((windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
    }
    _selectMeetingsPage(PageStart);
    KyStatisticsManager::getInstance()->reportClick(QStringLiteral("startMeeting"));
}

void HomeWidget::onHostMeetingChange()
{
    _selectMeetingsPage(PageHost);
    KyStatisticsManager::getInstance()->reportClick(QStringLiteral("hostMeeting"));
}

// Choosing the entry counts as having seen the dot: it is hidden, flagged as hidden and recorded
// in the cache before the page is switched.
void HomeWidget::onMyLiveChange()
{
    ui->live_L->hide();
    m_liveDotHidden = true;
    PyxaSdkAdaptor *adaptor = PyxaSdkAdaptor::getInstance();
    // The value comes first and the key second. The user id at the end of the key keeps a record
    // per account, so another user on the same machine still gets the dot.
    KyCache::instance()->set(QStringLiteral("1"),
                             KyCacheKeys::settingLiveRedPoint() + QString::number(adaptor->userId()));
    // A page made now loads as it is made.
    if (m_myLivePage)
        m_myLivePage->reload();
    _selectMeetingsPage(PageLive);
    KyStatisticsManager::getInstance()->reportClick(QStringLiteral("newLive"));
}

// Unlike onMyLiveChange(), this neither reloads the page nor touches the dot; it returns to the
// live page and reports under the same name, "newLive", as does onCloseLive().
void HomeWidget::onLiveEnd()
{
    _selectMeetingsPage(PageLive);
    KyStatisticsManager::getInstance()->reportClick(QStringLiteral("newLive"));
}

void HomeWidget::onCloseLive()
{
    _selectMeetingsPage(PageLive);
    KyStatisticsManager::getInstance()->reportClick(QStringLiteral("newLive"));
}

// Clears the dot on screen, in m_scheduleDot and in the cache together, so the three agree. No
// user id is added to the key here, in contrast to the live dot.
void HomeWidget::onMyConfChange()
{
    ui->schedule_L->hide();
    m_scheduleDot = false;
    KyCache::instance()->set(false, KyCacheKeys::scheduleMeetingRedPoint());
    if (m_myMeetingsPage)
        m_myMeetingsPage->reload();
    _selectMeetingsPage(PageMine);
    KyStatisticsManager::getInstance()->reportClick(QStringLiteral("schedule"));
}

// Choosing the page that is already current makes the stack emit no currentChanged, so the refresh
// and the leave and appear calls of onSetStackedWidgetChanged() are not repeated.
void HomeWidget::_selectSettingsPage(int index)
{
    _pageAt(ui->setStackedWidget, index);
    ui->setStackedWidget->setCurrentIndex(index);
}

void HomeWidget::onSetCommonChange()
{
    _selectSettingsPage(SetGeneral);
}

void HomeWidget::onSetMeetingChange()
{
    _selectSettingsPage(SetMeeting);
}

void HomeWidget::onSetRecordChange()
{
    _selectSettingsPage(SetRecord);
}

void HomeWidget::onSetAudioChange()
{
    _selectSettingsPage(SetAudio);
}

// The type is set after the switch because m_mediaManualPage is used without a test and must exist
// by then.
void HomeWidget::onSetMediaManualChange(KyMediaManualType type)
{
    _selectSettingsPage(SetMediaManual);
    m_mediaManualPage->setMediaManualType(type);
}

void HomeWidget::onSetVideoChange()
{
    _selectSettingsPage(SetVideo);
}

// The effects page is made at its first opening and has no fixed index: it goes to the end of the
// stack and is then chosen by pointer. The stack becomes its parent, so the nullptr passed at
// creation leaves nothing to delete by hand.
void HomeWidget::onSetAiVideoChange()
{
    if (!m_effectsPage) {
        // m_canUseVirtualBackground is read once, here; a value that arrives later is stored but
        // not passed on to a page already made.
        m_effectsPage = KyAIVideoSetting::create(true, m_canUseVirtualBackground, false, nullptr);
        ui->setStackedWidget->addWidget(m_effectsPage);
    }
    ui->setStackedWidget->setCurrentWidget(m_effectsPage);
    // Hides the strip without clearing m_warningShown, which is how onSetStackedWidgetChanged()
    // knows to show it again on the next settings page.
    ui->warningWidgetP4->hide();
}

void HomeWidget::onSetFeedBackChange()
{
    _selectSettingsPage(SetFeedback);
}

void HomeWidget::onSetAboutChange()
{
    _selectSettingsPage(SetAbout);
}

// The name has the on_<object>_<signal> form by which QMetaObject::connectSlotsByName() pairs a
// slot with the clicked signal of ckbt_set_manager; renaming the button or the slot breaks that
// pairing.
void HomeWidget::on_ckbt_set_manager_clicked()
{
    _selectSettingsPage(SetManager);
}

// Acts just while the general page is the current settings page. Any outer index other than the
// settings area counts as leaving, so going from the address book to the folder calls onPageLeft()
// once more.
void HomeWidget::onOutStackedWidgetPageChange(int index)
{
    if (ui->setStackedWidget->currentIndex() != SetGeneral)
        return;
    // The general page is made when the settings area first shows; before that it has not been seen to leave.
    if (index == OuterSettings)
        commonSettingsPage()->refreshAccountInfo();
    else if (m_commonPage)
        m_commonPage->onPageLeft();
}

// Runs after the inner stack has switched, in three steps: the warning strip, the refresh of the
// page now shown, and the leave and appear calls of the two pages that want them.
void HomeWidget::onSetStackedWidgetChanged(int index)
{
    // The stack's own switch has made the page before this (the first connection to it).
    QWidget *page = ui->setStackedWidget->widget(index);
    if (page != m_effectsPage && m_warningShown)
        ui->warningWidgetP4->show();
    // An empty stack gives a null page, and a page not made yet is a null member; testing page
    // first keeps those two from counting as a match.
    if (page && page == m_commonPage)
        m_commonPage->refreshAccountInfo();
    else if (page && page == m_audioPage)
        m_audioPage->loadMeetingOptions();
    else if (page && page == m_videoPage)
        m_videoPage->reloadVideoDefault();

    // The page being left is told before the one coming up. Going from SetMeeting to SetRecord
    // calls pageWillDisappear() on the conference page, then pageWillAppear() on the record page.
    // A repeated index calls neither.
    if (index != m_previousSetIndex) {
        if (m_previousSetIndex == SetMeeting && m_conferencePage)
            m_conferencePage->pageWillDisappear();
        else if (m_previousSetIndex == SetRecord && m_recordPage)
            m_recordPage->pageWillDisappear();
        if (index == SetMeeting)
            conferenceSettingsPage()->pageWillAppear();
        else if (index == SetRecord)
            recordSettingsPage()->pageWillAppear();
    }
    // Updated last, since the branches above still need the old index to know which page was left.
    m_previousSetIndex = index;
}

// Applies just the keys contained in the map; entries for other keys keep their visibility. The
// first group of keys counts in either mode, the group at the end only when the cloud has
// priority.
void HomeWidget::onCloudConfigChanged(QMap<QString, QString> changes)
{
    KyCloudConfigPresenter *cloud = KyCloudConfigPresenter::instance();
    const bool priority = cloud->isPriorityCloudControl();
    for (auto it = changes.cbegin(); it != changes.cend(); ++it) {
        const QString &key = it.key();
        const bool on = isOn(it.value());
        if (key == QLatin1String("showVirtualBackground")) {
            ui->ckbt_set_ai->setVisible(on);
        } else if (key == QLatin1String("showMineAbout")) {
            ui->ckbt_set_about->setVisible(on);
        } else if (key == QLatin1String("showFeedBack")) {
            ui->ckbt_set_feedback->setVisible(on);
        } else if (key == QLatin1String("showGuideCallPage")) {
            // Turning the key on starts the dialog after the delay; turning it off does nothing,
            // not even to a start already waiting. The cover is sized first because resizeEvent()
            // skips it while it is hidden.
            if (on) {
                QTimer::singleShot(kGuideCallPageDelayMs, this, [this] {
                    m_cover->resize(ui->trueWidget->size());
                    presentFirstVideoDialog();
                });
            }
        } else if (key == QLatin1String("showFolder")) {
            ui->ckbt_folder->setVisible(on);
        } else if (key == QLatin1String("showContact")) {
            ui->ckbt_adress->setVisible(on);
        } else if (key == QLatin1String("showContentOnly") || key == QLatin1String("showShareConfig")) {
            // The entry needs both keys, but a change may bring just one, so both are read from
            // the presenter. With showContentOnly turned to "true" and showShareConfig still
            // "false", the entry stays hidden.
            ui->ckbt_conf_sharescreen->setVisible(isOn(cloud->value(QStringLiteral("showContentOnly"))) &&
                                                  isOn(cloud->value(QStringLiteral("showShareConfig"))));
        } else if (priority) {
            // These entries may also be governed by the client configuration.
            // onSigClientConfigResult() makes the opposite test before setting live, host, invite
            // and schedule, so there one source at a time decides.
            if (key == QLatin1String("enableLive"))
                ui->widget_3->setVisible(on);
            else if (key == QLatin1String("showHostMeeting"))
                ui->ckbt_conf_host->setVisible(on);
            else if (key == QLatin1String("showInviteMeeting"))
                ui->ckbt_conf_sponsor->setVisible(on);
            else if (key == QLatin1String("showMineCourse"))
                ui->ckbt_conf_edu->setVisible(on && m_courseEnabled);
            else if (key == QLatin1String("showCalendar"))
                ui->ckbt_conf_me->setVisible(on);
            else if (key == QLatin1String("showNotificationBellIcon"))
                ui->ckbt_notice->setVisible(on);
        }
    }
}

void HomeWidget::onSigClientConfigResult(const PyxaSdkAdaptor::KyClientConfigResult &result)
{
    using namespace HomeClientConfig;
    logMessage("UI", 2,
               "%s error = %d, showInviteMeeting = %d, showHostMeeting = %d, showJoinMeeting = %d, "
               "showScheduleMeeting = %d, showLive = %d",
               "HomeWidget::onSigClientConfigResult", int(result.code), int(showInviteMeeting(result)),
               int(showHostMeeting(result)), int(showJoinMeeting(result)), int(showScheduleMeeting(result)),
               int(showLive(result)));
    // A failed answer changes nothing: the entries, the course address and the name rule stay as
    // the last good answer left them.
    if (result.code != 0)
        return;
    if (!KyCloudConfigPresenter::instance()->isPriorityCloudControl()) {
        m_clientInvite = showInviteMeeting(result);
        m_clientHost = showHostMeeting(result);
        m_clientJoin = showJoinMeeting(result);
        m_clientSchedule = showScheduleMeeting(result);
        ui->ckbt_conf_sponsor->setVisible(m_clientInvite);
        ui->ckbt_conf_host->setVisible(m_clientHost);
        ui->ckbt_conf_join->setVisible(m_clientJoin);
        ui->ckbt_conf_me->setVisible(m_clientSchedule);
        ui->widget_3->setVisible(showLive(result));
    }
    // An answer without a course feature keeps the previous address and flag. With one, the entry
    // needs the service's flag and the cloud's "true" together; onCloudConfigChanged() makes the
    // same pairing when the cloud value changes.
    const Feature course = feature(result, "course");
    if (course.found) {
        m_courseEnabled = course.enabled;
        m_courseUrl = course.url;
        ui->ckbt_conf_edu->setVisible(m_courseEnabled && isOn(cloudValue("showMineCourse")));
    }
    _applyNameRule(result);
}

void HomeWidget::on_sigClientConfigResult(PyxaSDK::KyClientConfigResult result)
{
    _applyNameRule(result);
    ui->ckbt_conf_sponsor->setVisible(HomeClientConfig::showInviteMeeting(result));
    ui->ckbt_conf_host->setVisible(HomeClientConfig::showHostMeeting(result));
}

// The rule is stored as well as passed on because the general page may not exist yet.
// m_nameRuleKnown tells "no answer so far" from an answer that allows the change.
void HomeWidget::_applyNameRule(const PyxaSdkAdaptor::KyClientConfigResult &result)
{
    m_nameRuleKnown = true;
    m_nameModifyForbidden = HomeClientConfig::nameModifyForbidden(result);
    if (m_commonPage)
        m_commonPage->setNameModifyForbidden(m_nameModifyForbidden);
}

void HomeWidget::onCanUseVideoVirtualBackground(bool canUse)
{
    m_canUseVirtualBackground = canUse;
}

void HomeWidget::onFlip(bool flipflag)
{
    PyxaSdkAdaptor::getInstance()->setLocalPreviewFlip(flipflag);
}

void HomeWidget::_openCourse()
{
    // The address comes from the service's feature list and goes to the system browser: only web pages open.
    const QUrl url(courseUrl(m_courseUrl, PyxaSdkAdaptor::getInstance()->getSecurityKey()), QUrl::StrictMode);
    // The scheme is compared in lower case, and the host test turns away relative addresses: an
    // empty m_courseUrl leaves just the query, which has neither scheme nor host.
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || url.host().isEmpty() ||
        (scheme != QLatin1String("http") && scheme != QLatin1String("https"))) {
        // The address is left out of the log line, as it ends with the ticket.
        logMessage("UI", 2, "%s refused a course address that is not a web page", "HomeWidget::_openCourse");
        return;
    }
    QDesktopServices::openUrl(url);
}

// Handles two things ahead of the base class: the awake event posted to this window, which still
// travels on to the base, and right clicks on the meetings list, which stop here.
bool HomeWidget::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Type(KyAwakeEvent::EventType)) {
        // Qt deletes the posted event after its delivery: the window keeps a copy of its own.
        auto *awake = dynamic_cast<KyAwakeEvent *>(event);
        // The event number alone does not prove the class, hence the dynamic_cast and the null
        // test before the copy is taken.
        if (awake && watched == this) {
            m_awakeEvent.reset(static_cast<KyAwakeEvent *>(awake->clone()));
            handleScheme();
        }
    }
    const bool press = event->type() == QEvent::MouseButtonPress;
    const bool release = event->type() == QEvent::MouseButtonRelease;
    if (watched == ui->confList && (press || release)) {
        const bool right = static_cast<QMouseEvent *>(event)->button() == Qt::RightButton;
        // Counts right presses. The first sets the count to 1; a later one counts if it comes
        // within kDebugGestureMs of the last right release, which restarts the timer below. A
        // later press than that leaves the count unchanged. Reaching kDebugGesturePresses switches
        // web view debugging on and starts again from 0.
        if (press && right) {
            if (m_debugGestureCount == 0) {
                m_debugGestureCount = 1;
            } else if (m_debugGestureTimer.isValid() && m_debugGestureTimer.elapsed() < kDebugGestureMs) {
                if (++m_debugGestureCount == kDebugGesturePresses) {
                    m_debugGestureCount = 0;
                    AppPaths::enableWebViewDebugging();
                    logMessage("UI", 2, "%s enableWebViewDebugging", "HomeWidget::eventFilter");
                }
            }
            return true;
        }
        if (release && right) {
            m_debugGestureTimer.restart();
            return true;
        }
    }
    return KyHomeWindow::eventFilter(watched, event);
}

void HomeWidget::showEvent(QShowEvent *event)
{
    KyHomeWindow::showEvent(event);
    // A second start of the client brings this window to the front.
    if (auto *app = qobject_cast<QtSingleApplication *>(QCoreApplication::instance()))
        app->setActivationWindow(this, true);
    avatar()->updateAvatar();
    QTimer::singleShot(kReminderAfterShowMs, this, [this] {
        // A window hidden again within the second (a meeting started) keeps the reminder for its next show.
        if (!m_pendingReminder || !isVisible())
            return;
        // Cleared before the modal run, so a show during it cannot run the same dialog again.
        m_pendingReminder = false;
        if (m_scheduleDialog)
            m_scheduleDialog->showOn(window());
    });
    // Pairs with hideEvent(): the dialogs are windows of their own, so they are hidden and shown
    // along with this one.
    if (m_guideDialog) {
        m_guideDialog->show();
        m_guideDialog->moveToCenter(this);
    }
    if (m_joinPage)
        m_joinPage->setAVDefaultDialogVisible(true);
    // The flag is a note left for the next show; clearing it first means the unread icon is set
    // once per note.
    if (m_unreadNotice) {
        m_unreadNotice = false;
        ui->ckbt_notice->setIcon(QStringLiteral(":/res/SettingsPage/menu_notice_unread.png"));
        ui->ckbt_notice->refreshState();
    }
}

void HomeWidget::hideEvent(QHideEvent *event)
{
    KyHomeWindow::hideEvent(event);
    if (m_guideDialog)
        m_guideDialog->hide();
    // Unlike the guide dialog, this one is not shown again by showEvent().
    if (m_vodExpireDialog)
        m_vodExpireDialog->hide();
    m_joinPage->setAVDefaultDialogVisible(false);
}

void HomeWidget::changeEvent(QEvent *event)
{
    // Sets the texts of the form again in the new language, which also overwrites any form text
    // that code had changed since.
    if (event->type() == QEvent::LanguageChange)
        ui->retranslateUi(this);
    logMessage("UI", 2, "home widget windows state,is Min:%d", int(isMinimized()));
    KyHomeWindow::changeEvent(event);
}

void HomeWidget::closeEvent(QCloseEvent *event)
{
    // Done before the base class handles the close, so the password dialogs are gone by the time
    // it decides about the window.
    if (m_commonPage)
        m_commonPage->closePasswordDialogs();
    KyHomeWindow::closeEvent(event);
}

void HomeWidget::resizeEvent(QResizeEvent *event)
{
    KyHomeWindow::resizeEvent(event);
    // isHidden() is about the cover's own state: a cover in use is still resized while the whole
    // window is hidden, one explicitly hidden is not.
    if (m_cover && !m_cover->isHidden())
        m_cover->resize(ui->trueWidget->size());
    logMessage("UI", 2, "home resize event: (%d,%d)", width(), height());
}

void HomeWidget::paintEvent(QPaintEvent *event)
{
    if (!m_painted) {
        // What the window does not need to be seen waits until it is: a zero timer runs once the events queued
        // meanwhile (the rest of the first show) are done.
        m_painted = true;
        QTimer::singleShot(0, this, &HomeWidget::_afterFirstPaint);
    }
    KyHomeWindow::paintEvent(event);
    // The bar is filled when composition is off, or on an FT processor even with composition on.
    if (KyHDPIScaling::isCompositionEnabled() && !KySystemInfo::isFTCpu())
        return;
    QPainter painter(this);
    // The extra pixel takes in the column just right of the bar: a bar 72 wide fills columns 0 to
    // 72. Child widgets paint after their parent, so the bar's buttons stay on top of the fill.
    painter.fillRect(QRect(0, 0, ui->moduleBar->width() + 1, height()), kModuleBarColor);
}

bool HomeWidget::onDormancyStateChanged(bool dormancy)
{
    logMessage("UI", 2, "%s dormancy = %d", "HomeWidget::onDormancyStateChanged", int(dormancy));
    KyHomeWindow::onDormancyStateChanged(dormancy);
    // On waking, the connection is renewed at once. The base class's answer is dropped and false
    // is returned in both directions.
    if (!dormancy)
        PyxaSdkAdaptor::getInstance()->reConnectWsRightNow();
    return false;
}

// Null until onTitleDoubleClicked() has made the widget, and the same holds for
// aceStatisticsDialog(); callers must test the result.
KyDebugWidget *HomeWidget::debugWidget() const
{
    return m_debugWidget;
}

ACEStatisticsDialog *HomeWidget::aceStatisticsDialog() const
{
    return m_aceDialog;
}

// A left double click opens the debug widget, another button the statistics dialog. Both are made
// at first use and then reused. The debug widget has no parent, so Qt does not delete it with this
// window; the dialog belongs to the top-level window and goes with it.
void HomeWidget::onTitleDoubleClicked(bool leftClick)
{
    if (leftClick) {
        if (!m_debugWidget)
            m_debugWidget = new KyDebugWidget(nullptr);
        m_debugWidget->show();
        m_debugWidget->raise();
        return;
    }
    if (!m_aceDialog) {
        m_aceDialog = new ACEStatisticsDialog(AppPaths::appDataRoot(), window());
        // Connected where the dialog is made, so opening it again does not add a second connection
        // and switch the dump twice.
        connect(m_aceDialog, &ACEStatisticsDialog::sigEnableAudioDump, PyxaSdkAdaptor::getInstance(),
                &PyxaSdkAdaptor::enableAudioDump);
    }
    // The dialog base centres it on the home window at each show.
    m_aceDialog->show();
    m_aceDialog->raise();
}
