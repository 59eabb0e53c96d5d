/*
 * Runs the signed-in part of the program: it shows the meeting pages in nested stacks and turns
 * their start signals into calls on one shared meeting window, m_facade. Ordinary calls hide this
 * window at once and shares hide it after a delay; onMeetingEnd drops the facade and brings the
 * window back. Adaptor signals supply the user name, the own room's data, invitations and
 * kick-outs. Signing out or being kicked out sets m_leaving, opens a login window and schedules
 * deletion, and the slots that start or accept calls then return early.
 */
#include "homewidget.h"

#include "homeleftmenuitembutton.h"
#include "joinmeetingpage.h"
#include "kycache.h"
#include "kycachekeys.h"
#include "kymeetingwindow.h"
#include "kytoast.h"
#include "kytoastdialog.h"
#include "kywindowhelpers.h"
#include "loginwindow.h"
#include "logmessage.h"
#include "pyxasdkadaptor.h"
#include "uiconfig.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QHideEvent>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace {
constexpr int kWidth = 960;
constexpr int kHeight = 640;
// The menu keeps this width, so at the opening width of 960 the page stack beside it gets 700
// pixels.
constexpr int kMenuWidth = 260;
constexpr int kMenuItemHeight = 54;
// Kick-out reason that also starts the notice at once (the account signed in elsewhere).
constexpr int kKickoutSignedInElsewhere = 4022;
// Call modes of makeCall: an ordinary call, and a content-only (share) call.
constexpr int kCallModeNormal = 0;
constexpr int kCallModeContentOnly = 6;
// How long after placing a share the window waits for the service to refuse its number.
constexpr int kShareSettleMs = 1500;
// The names after # are object names set in _buildForm; renaming one there without changing it
// here drops its style without an error. The headings of placeholder pages share home_title with
// the window title.
constexpr char kStyle[] = "HomeWidget{background:#FFFFFF;}"
                          "QWidget#home_menu{background:#F4F6FA;}"
                          "QLabel#home_title{font-size:16px;font-weight:bold;color:#1F2329;}"
                          "QLabel#home_name{font-size:13px;color:#646A73;padding-right:12px;}"
                          "QLabel#home_notice{font-size:13px;color:#646A73;}"
                          "HomeLeftMenuItemButton{border:none;text-align:left;}"
                          "HomeLeftMenuItemButton:checked{background:#E1EAFF;}"
                          "QPushButton#home_logout{border:1px solid #D0D3D6;border-radius:4px;padding:6px 16px;}";

// One menu row. The text is the untranslated source string, which tr() looks up when the form is
// built; page serves both as the button's id in the group and as the index in the meetings stack.
struct MenuEntry
{
    const char *objectName;
    const char *text;
    int page;
};

// Rows must stay in the order of their page numbers: _buildForm appends one page per row, so the
// fourth row lands at stack index 3, which has to equal PageHost. QT_TRANSLATE_NOOP marks the
// texts under the same context that tr() uses in this class.
const MenuEntry kMenuEntries[] = {
    {"ckbt_conf_join", QT_TRANSLATE_NOOP("HomeWidget", "加入会议"), HomeWidget::PageJoin},
    {"ckbt_conf_sharescreen", QT_TRANSLATE_NOOP("HomeWidget", "共享屏幕"), HomeWidget::PageShareScreen},
    {"ckbt_conf_sponsor", QT_TRANSLATE_NOOP("HomeWidget", "发起会议"), HomeWidget::PageStart},
    {"ckbt_conf_host", QT_TRANSLATE_NOOP("HomeWidget", "主持会议"), HomeWidget::PageHost},
    {"ckbt_conf_live", QT_TRANSLATE_NOOP("HomeWidget", "我的直播"), HomeWidget::PageLive},
    {"ckbt_conf_me", QT_TRANSLATE_NOOP("HomeWidget", "我的会议"), HomeWidget::PageMine},
};
} // namespace

HomeWidget::HomeWidget(QWidget *parent) : KyHomeWindow(parent)
{
    setObjectName(QStringLiteral("HomeWidget"));
    setWindowTitle(UIConfig::instance()->appName());
    // Without this attribute a plain QWidget subclass does not paint the background its style
    // sheet gives it.
    setAttribute(Qt::WA_StyledBackground);
    // Has to run first: the connections below use the pages it creates, and _buildH5Pages needs
    // its outer stack and title bar.
    _buildForm();
    _setUpMyPages();
    _buildH5Pages();
    resize(kWidth, kHeight);
    centerDialogOnParent(this, nullptr);

    PyxaSdkAdaptor *adaptor = PyxaSdkAdaptor::getInstance();
    connect(adaptor, &PyxaSdkAdaptor::sigUserNameChanged, this, &HomeWidget::_refreshName);
    connect(adaptor, &PyxaSdkAdaptor::sigKickOut, this,
            [this](PyxaSdkAdaptor::KyKickOutReason code) { onKickOut(static_cast<int>(code)); });
    connect(adaptor, &PyxaSdkAdaptor::sigCallInvited, this, &HomeWidget::onCallInvited);
    // A result with code 0 gives the own room number to the join and start pages and has the host
    // page update its own; any other code leaves them as they were. The room's details are then
    // requested, and onMeetingRoomInfoForInstant uses them to fill the invitation.
    connect(adaptor, &PyxaSdkAdaptor::sigMeetingRoomConfig, this,
            [this](const PyxaSdkAdaptor::KyCloudMeetingRoomResult &result) {
                if (result.code != 0)
                    return;
                const QString number = QString::fromUtf8(result.meetingNumber.c_str());
                m_joinPage->showOwnRoomFirst(number);
                m_startPage->setMeetingNumber(number);
                m_hostPage->updateOwnRoomNumber();
                PyxaSdkAdaptor::getInstance()->getMeetingRoomInfoForInstant(number, QString(), QString(), false);
            });
    connect(adaptor, &PyxaSdkAdaptor::sigMeetingRoomInfoForInstant, this, &HomeWidget::onMeetingRoomInfoForInstant);
    _refreshName();
}

// logout and onKickOut do not close a meeting window themselves; it is closed here when their
// deferred deletion runs. The guarded pointer is null if the facade has already been deleted.
HomeWidget::~HomeWidget()
{
    if (m_facade)
        m_facade->closeWindow(KyMK::KyMeetingWindowCloseForm_FromHome);
}

// Each call of the factory makes a new window without a parent, so no parent deletes it; logout
// and onKickOut do so through deleteLater.
void HomeWidget::registerFactory()
{
    KyHomeWindow::setFactory([]() -> KyHomeWindow * { return new HomeWidget(nullptr); });
}

void HomeWidget::_buildForm()
{
    setStyleSheet(QLatin1String(kStyle));
    auto *root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    root->setSpacing(0);

    // Title row: the window is dragged by it.
    auto *titleBar = new QWidget(this);
    // _buildH5Pages finds this widget by its name, expects a QHBoxLayout on it and inserts its
    // switches from position 1, so the title must stay the first item of the row.
    titleBar->setObjectName(QStringLiteral("home_title_bar"));
    titleBar->setFixedHeight(48);
    auto *titleRow = new QHBoxLayout(titleBar);
    titleRow->setContentsMargins(20, 0, 12, 0);
    auto *title = new QLabel(UIConfig::instance()->appName(), titleBar);
    title->setObjectName(QStringLiteral("home_title"));
    titleRow->addWidget(title);
    titleRow->addStretch();
    m_nameLabel = new QLabel(titleBar);
    m_nameLabel->setObjectName(QStringLiteral("home_name"));
    titleRow->addWidget(m_nameLabel);
    auto *logoutButton = new QPushButton(tr("退出登录"), titleBar);
    logoutButton->setObjectName(QStringLiteral("home_logout"));
    logoutButton->setCursor(Qt::PointingHandCursor);
    connect(logoutButton, &QPushButton::clicked, this, &HomeWidget::logout);
    titleRow->addWidget(logoutButton);
    auto *minimize = new QPushButton(QStringLiteral("–"), titleBar);
    minimize->setObjectName(QStringLiteral("home_minimize"));
    minimize->setFixedSize(28, 28);
    minimize->setFlat(true);
    connect(minimize, &QPushButton::clicked, this, &QWidget::showMinimized);
    titleRow->addWidget(minimize);
    root->addWidget(titleBar);
    setTitleBar(titleBar, true);

    m_outerStack = new QStackedWidget(this);
    auto *meetingsArea = new QWidget(m_outerStack);
    auto *areaRow = new QHBoxLayout(meetingsArea);
    areaRow->setContentsMargins(0, 0, 0, 0);
    areaRow->setSpacing(0);

    auto *menu = new QWidget(meetingsArea);
    menu->setObjectName(QStringLiteral("home_menu"));
    menu->setFixedWidth(kMenuWidth);
    auto *menuColumn = new QVBoxLayout(menu);
    menuColumn->setContentsMargins(0, 12, 0, 12);
    menuColumn->setSpacing(0);
    m_menu = new QButtonGroup(this);
    m_menu->setExclusive(true);
    for (const MenuEntry &entry : kMenuEntries) {
        auto *button = new HomeLeftMenuItemButton(menu);
        button->setObjectName(QLatin1String(entry.objectName));
        button->setCheckable(true);
        button->setFixedSize(kMenuWidth, kMenuItemHeight);
        button->setLabelText(tr(entry.text));
        // The page number as id lets idClicked deliver the page directly and lets
        // _showMeetingsPage find the button for an index.
        m_menu->addButton(button, entry.page);
        menuColumn->addWidget(button);
    }
    menuColumn->addStretch();
    areaRow->addWidget(menu);

    m_meetingsStack = new QStackedWidget(meetingsArea);
    // Pages created without a parent become children of the meetings stack when the loop below
    // adds them, and are deleted with it.
    m_joinPage = new JoinMeetingPage(nullptr);
    m_sharePage = new ShareScreenPage(this);
    connect(m_joinPage, &JoinMeetingPage::sigMeetingStart, this,
            [this](const QString &number, const QString &scheduleId) { onStartScheduleMeeting(number, scheduleId); });
    connect(m_sharePage, &ShareScreenPage::sigMeetingStart, this, &HomeWidget::onStartShareScreenMeeting);
    m_startPage = new StartMeetingPage(nullptr);
    connect(m_startPage, &StartMeetingPage::sigMeetingStart, this, &HomeWidget::onStartMeeting);
    connect(m_startPage, &StartMeetingPage::sigJoinLink, this,
            [this] { KyToast::instance()->showToast(tr("链接已复制到剪切板中"), this); });
    connect(m_startPage, &StartMeetingPage::sigJoinText, this,
            [this] { KyToast::instance()->showToast(tr("邀请信息已复制到剪切板中"), this); });
    m_hostPage = new HostMeetingPage(nullptr);
    // Stack indices come from the order of the addWidget calls, so each row must add exactly one
    // page. Rows without a page of their own here, PageLive and PageMine, get a heading and a
    // notice, which keeps indices 4 and 5 filled.
    for (const MenuEntry &entry : kMenuEntries) {
        if (entry.page == PageJoin) {
            m_meetingsStack->addWidget(m_joinPage);
            continue;
        }
        if (entry.page == PageShareScreen) {
            m_meetingsStack->addWidget(m_sharePage);
            continue;
        }
        if (entry.page == PageStart) {
            m_meetingsStack->addWidget(m_startPage);
            continue;
        }
        if (entry.page == PageHost) {
            m_meetingsStack->addWidget(m_hostPage);
            continue;
        }
        auto *page = new QWidget(m_meetingsStack);
        auto *column = new QVBoxLayout(page);
        column->setContentsMargins(40, 40, 40, 40);
        auto *heading = new QLabel(tr(entry.text), page);
        heading->setObjectName(QStringLiteral("home_title"));
        column->addWidget(heading);
        auto *notice = new QLabel(tr("这是主窗口的临时版本，会议页面将在后续版本中提供。"), page);
        notice->setObjectName(QStringLiteral("home_notice"));
        notice->setWordWrap(true);
        column->addWidget(notice);
        column->addStretch();
        m_meetingsStack->addWidget(page);
    }
    // The pages' titles drag the window too.
    for (QWidget *item :
         m_joinPage->titleItems() + m_sharePage->titleItems() + m_startPage->titleItems() + m_hostPage->titleItems())
        addIncludeItem(item);
    areaRow->addWidget(m_meetingsStack, 1);
    // Being added first makes this index 0, the one _showMeetingsPage selects; the H5 pages are
    // inserted at 1 and 2 later.
    m_outerStack->addWidget(meetingsArea);
    root->addWidget(m_outerStack, 1);

    // idClicked reports clicks, not setChecked, so the setChecked in _showMeetingsPage does not
    // come back here. The join entry takes its own way because it also asks for fresh meeting
    // data.
    connect(m_menu, &QButtonGroup::idClicked, this, [this](int page) {
        if (page == PageJoin)
            onConfJoinChange();
        else
            _showMeetingsPage(page);
    });
    // Called directly instead of through onConfJoinChange, so building the window sends no
    // requests. It must follow the creation of the menu, both stacks and the join page, all of
    // which it uses.
    _showMeetingsPage(PageJoin);
}

// Returns from an H5 page to the meetings area as well as switching inside it. The signal goes out
// last, when both stacks are in place, and also when the index did not change: the title bar's
// meetings switch relies on it to become checked again.
void HomeWidget::_showMeetingsPage(int index)
{
    m_outerStack->setCurrentIndex(0);
    m_meetingsStack->setCurrentIndex(index);
    if (QAbstractButton *button = m_menu->button(index))
        button->setChecked(true);
    // Box changes that were not stored as defaults do not outlive a page switch.
    m_joinPage->loadMuteDefaults();
    emit sigStackCurrentIndexChanged(0, index);
}

void HomeWidget::onConfJoinChange()
{
    _showMeetingsPage(PageJoin);
    PyxaSdkAdaptor *adaptor = PyxaSdkAdaptor::getInstance();
    adaptor->requestingTheLatestMeetingInterFace();
    adaptor->callHistory();
}

// Only the own room's password is known here; another number gets an empty string, and the call is
// placed without a password.
QString HomeWidget::_passwordFor(const QString &number) const
{
    PyxaSdkAdaptor *adaptor = PyxaSdkAdaptor::getInstance();
    return number == adaptor->ownRoomNumber() ? adaptor->ownRoomPassword() : QString();
}

// A facade whose meeting still runs is returned as it is, and shareJoinMode then has no effect;
// the mode counts only for a newly created one. Callers must handle null, which means that
// creation failed.
KyMeetingWindow *HomeWidget::_meetingFacade(bool shareJoinMode)
{
    if (m_facade && m_facade->isMeetingFinished()) {
        m_facade->closeWindow(KyMK::KyMeetingWindowCloseForm_FromHome);
        // Cleared by hand so that a new facade is made below, whenever the closed one is actually
        // deleted.
        m_facade = nullptr;
    }
    if (m_facade)
        return m_facade;
    m_facade = KyMeetingWindow::create(shareJoinMode, nullptr);
    if (!m_facade)
        return nullptr;
    connect(m_facade, &KyMeetingWindow::sigMeetingFinished, this, &HomeWidget::onMeetingEnd);
    m_facade->showWindow();
    m_facade->activateWindow();
    return m_facade;
}

// Serves the join page and also the address book's calls, so the join page's mute boxes decide for
// both.
void HomeWidget::onStartScheduleMeeting(const QString &callNumber, const QString &sceduleEventId)
{
    if (m_leaving)
        return;
    logMessage("UI", 2, "%s number:%s", "HomeWidget::onStartScheduleMeeting", qUtf8Printable(callNumber));
    _placeMeetingCall(callNumber, m_joinPage->isVideoMuteChecked(), m_joinPage->isAudioMuteChecked(), sceduleEventId);
}

// Hides the window before the facade appears. If no facade can be made, no meeting end will follow
// to bring the window back, so it is shown again right here.
void HomeWidget::_placeMeetingCall(const QString &callNumber, bool videoMute, bool audioMute, const QString &scheduleId)
{
    m_hostPage->hideCompereWindow();
    hide();
    KyMeetingWindow *facade = _meetingFacade(false);
    if (!facade) {
        showNormal();
        return;
    }
    facade->makeCall(callNumber, PyxaSdkAdaptor::getInstance()->userDisplayName(), _passwordFor(callNumber), videoMute,
                     audioMute, QString(), scheduleId, kCallModeNormal, 0);
}

// The share page uses this one slot twice: to start a share and, with MeetingStartRefused, to
// report that its number was refused. The refusal only sets a flag, which the timer of the running
// share reads. For example, a refusal 300 ms after the start is acted on at 1500 ms, when
// onMeetingEnd closes the facade.
void HomeWidget::onStartShareScreenMeeting(const QString &callNumber, MeetingStartType type)
{
    if (m_leaving)
        return;
    if (type == MeetingStartRefused) {
        m_shareRefused = true;
        return;
    }
    // Clears the result of an earlier share, which the timer below would otherwise take for a
    // refusal of this one.
    m_shareRefused = false;
    m_hostPage->hideCompereWindow();
    KyMeetingWindow *facade = _meetingFacade(true);
    if (!facade)
        return;
    facade->setMeetingMode(true);
    // A share starts with the camera not muted and the microphone muted, whatever the join page's
    // boxes say.
    facade->makeCall(callNumber, PyxaSdkAdaptor::getInstance()->userDisplayName(), _passwordFor(callNumber), false,
                     true, QString(), QString(), kCallModeContentOnly, 0);
    // The service refuses a phone or service number at once; only a share that was not refused and still runs hides
    // the window (a share that already ended has brought the window back).
    QTimer::singleShot(kShareSettleMs, this, [this] {
        if (m_shareRefused)
            onMeetingEnd(QString());
        else if (m_facade && !m_facade->isMeetingFinished())
            hide();
    });
}

void HomeWidget::onStartMeeting(const QString &callNumber)
{
    if (m_leaving)
        return;
    logMessage("UI", 2, "%s number:%s", "HomeWidget::onStartMeeting", qUtf8Printable(callNumber));
    // The start page has switched the meeting to the stored camera and microphone defaults.
    _placeMeetingCall(callNumber, false, false, QString());
}

// Fills the start page's invitation from the answer and the adaptor's stored room data. The empty
// number is ruled out first because contains() is true for an empty string, which would let every
// room's answer through.
void HomeWidget::onMeetingRoomInfoForInstant(const PyxaSdkAdaptor::KyMeetingRoomInfoForInstant &info)
{
    PyxaSdkAdaptor *adaptor = PyxaSdkAdaptor::getInstance();
    const QString number = adaptor->ownRoomNumber();
    const QString dialIn = QString::fromUtf8(info.dialInText.c_str());
    // Only the own room's details: an answer for another room does not carry its number.
    if (number.isEmpty() || !dialIn.contains(number))
        return;
    auto text = [](const auto &value) { return QString::fromUtf8(value.c_str()); };
    m_startPage->setInviteInfo(text(adaptor->meetingRoomConfig().displayName), text(info.link12), text(info.joinLink),
                               number, adaptor->ownRoomPassword(), text(info.phoneDialNumber),
                               text(info.voicePromptInput), dialIn);
}

// Reached from the facade's finished signal and, with an empty reason, from the share timer. The
// facade is dropped even while the window is leaving, but then the window is not shown again
// beside the new login window.
void HomeWidget::onMeetingEnd(const QString &reason)
{
    logMessage("UI", 2, "%s reason:%s", "HomeWidget::onMeetingEnd", qUtf8Printable(reason));
    if (m_facade) {
        m_facade->closeWindow(KyMK::KyMeetingWindowCloseForm_FromHome);
        m_facade = nullptr;
    }
    if (m_leaving)
        return;
    showNormal();
    PyxaSdkAdaptor::getInstance()->callHistory();
    m_joinPage->clearMeetingNumber();
}

// Ties the join page's audio and video default dialog to this window's visibility, so hiding for a
// call also hides the dialog and onMeetingEnd's showNormal brings this handler back into play.
void HomeWidget::showEvent(QShowEvent *event)
{
    KyHomeWindow::showEvent(event);
    m_joinPage->setAVDefaultDialogVisible(true);
}

void HomeWidget::hideEvent(QHideEvent *event)
{
    KyHomeWindow::hideEvent(event);
    m_joinPage->setAVDefaultDialogVisible(false);
}

void HomeWidget::_refreshName()
{
    m_nameLabel->setText(PyxaSdkAdaptor::getInstance()->userDisplayName());
}

// Showing the current page again also returns to the meetings area, reloads the mute defaults and
// emits the index signal.
void HomeWidget::refreshAfterShow()
{
    _refreshName();
    _showMeetingsPage(m_meetingsStack->currentIndex());
}

void HomeWidget::scheduleMeetingNotification(const PyxaSDK::KyScheduleMeetingInfo &info)
{
    // The window comes up (unless a meeting runs); the reminder follows.
    logMessage("UI", 2, "%s number:%s", "HomeWidget::scheduleMeetingNotification", info.meetingNumber.c_str());
    // Tests for a held facade, not a running meeting, so the window stays as it is until
    // onMeetingEnd has cleared the pointer.
    if (!m_facade) {
        showNormal();
        activateWindow();
    }
    // Must hold a function by now, since calling an empty std::function throws.
    m_showScheduleReminder(info);
}

void HomeWidget::logout()
{
    if (m_leaving)
        return;
    // Set before the adaptor's logout, so a kick-out or invitation signalled during that call is
    // ignored and no second login window opens.
    m_leaving = true;
    logMessage("UI", 2, "%s", "HomeWidget::logout");
    PyxaSdkAdaptor::getInstance()->logout();
    auto *login = new LoginWindow(1, nullptr);
    login->show();
    hide();
    // Deferred because this slot can run from a click on the sign-out button, a child of this
    // window that must outlive its own signal.
    deleteLater();
}

// Unlike logout, this does not call the adaptor's logout. The reason is set before the login
// window is shown, and code 4022 also starts its notice at once.
void HomeWidget::onKickOut(int code)
{
    if (m_leaving)
        return;
    m_leaving = true;
    logMessage("UI", 2, "%s code:%d", "HomeWidget::onKickOut", code);
    auto *login = new LoginWindow(2, nullptr);
    login->setKickoutReason(code);
    login->show();
    if (code == kKickoutSignedInElsewhere)
        login->startKickoutNotice();
    hide();
    deleteLater();
}

// An invitation goes to the facade already in use, or to a new one if none is left. The home
// window is not hidden here, and mute settings that were not stored count as false.
void HomeWidget::onCallInvited(const PyxaSDK::KyCallInfo &callInfo)
{
    if (m_leaving)
        return;
    KyMeetingWindow *facade = _meetingFacade(false);
    if (!facade)
        return;
    m_startPage->closeInviteDialogs();
    KyCache *cache = KyCache::instance();
    facade->onMeetingInvited(PyxaSdkAdaptor::getInstance()->userDisplayName(), callInfo,
                             cache->getBool(KyCacheKeys::settingCameraMuteDefault(), false),
                             cache->getBool(KyCacheKeys::settingMicMuteDefault(), false));
}
