#include "homewidget.h"

#include "avdefaultguidedialog.h"
#include "dialogcontext.h"
#include "homeavaterwidget.h"
#include "homeleftmenuitembutton.h"
#include "joinmeetingnotice.h"
#include "joinmeetingpage.h"
#include "kycache.h"
#include "kycachekeys.h"
#include "kymeetingwindow.h"
#include "kywindowhelpers.h"
#include "loginwindow.h"
#include "logmessage.h"
#include "profilewidget.h"
#include "pyxasdkadaptor.h"
#include "qtsingleapplication.h"
#include "schedulemeetingdialog.h"
#include "ui_homewidget.h"
#include "uiconfig.h"

#include <QButtonGroup>
#include <QCoreApplication>
#include <QHideEvent>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace {
// Kick-out reason that also starts the notice at once (the account signed in elsewhere).
constexpr int kKickoutSignedInElsewhere = 4022;
// Call modes of makeCall: an ordinary call, and a content-only (share) call.
constexpr int kCallModeNormal = 0;
constexpr int kCallModeContentOnly = 6;
// How long after placing a share the window waits for the service to refuse its number.
constexpr int kShareSettleMs = 1500;
// The form's fixed height.
constexpr int kFormHeight = 572;
// A warning strip's height while the strips show.
constexpr int kWarningHeight = 30;
// The notice pop-ups sit this far below the window's top.
constexpr int kNoticeTop = 28;
constexpr int kNoticeHeight = 32;
constexpr int kPictureNoticeWidth = 206;
constexpr int kLinkNoticeWidth = 178;
constexpr int kInvitationNoticeWidth = 206;
// Until the settings pages exist, the general settings place holds the sign-out entry.
constexpr char kSignOutStyle[] = "QPushButton#home_logout{border:1px solid #D0D3D6;border-radius:4px;"
                                 "padding:6px 16px;background:#FFFFFF;}";
} // namespace

HomeWidget::HomeWidget(QWidget *parent) : KyHomeWindow(parent), ui(new Ui::HomeWidget)
{
    _buildForm();
    _setUpMyPages();
    _buildH5Pages();
    // The form's height is fixed; the frameless window adds its shadow margins around it.
    const QMargins margins = contentsMargins();
    setFixedHeight(kFormHeight + margins.top() + margins.bottom());
    setWindowTitle(UIConfig::instance()->appName());
    centerDialogOnParent(this, nullptr);

    PyxaSdkAdaptor *adaptor = PyxaSdkAdaptor::getInstance();
    connect(adaptor, &PyxaSdkAdaptor::sigUserNameChanged, this, &HomeWidget::_refreshName);
    connect(adaptor, &PyxaSdkAdaptor::sigUserProfileChanged, avatar(), &HomeAvaterWidget::updateAvatar);
    connect(adaptor, &PyxaSdkAdaptor::sigKickOut, this,
            [this](PyxaSdkAdaptor::KyKickOutReason code) { onKickOut(static_cast<int>(code)); });
    connect(adaptor, &PyxaSdkAdaptor::sigCallInvited, this, &HomeWidget::onCallInvited);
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

HomeWidget::~HomeWidget()
{
    if (m_facade)
        m_facade->closeWindow(KyMK::KyMeetingWindowCloseForm_FromHome);
    delete m_notice;
    delete ui;
}

void HomeWidget::registerFactory()
{
    KyHomeWindow::setFactory([]() -> KyHomeWindow * { return new HomeWidget(nullptr); });
}

void HomeWidget::_buildForm()
{
    ui->setupUi(this);
    setStyleSheet(KyWindowHelpers::readTranslatedFile(QStringLiteral(":/stylesheet/style_home.qss")));
    setTitleBar(ui->title, true);
    ui->live_L->hide();
    ui->schedule_L->hide();
    showHideWarning(false);
    for (QPushButton *button : {ui->bt_version_tip1, ui->bt_version_tip2, ui->bt_version_tip3, ui->bt_version_tip4,
                                ui->bt_p1_warning, ui->bt_p2_warning, ui->bt_p3_warning, ui->bt_p4_warning})
        connect(button, &QPushButton::clicked, this, &HomeWidget::showDetailUpgradeDialog);
    connect(ui->bt_minimize, &QPushButton::clicked, this, &QWidget::showMinimized);
    connect(ui->bt_close, &QPushButton::clicked, this, &QWidget::close);
    connect(ui->widget_head, &HomeAvaterWidget::onEditedUserPhotoError, this, &HomeWidget::showPictureFormatError);
    _buildPages();
    _connectModuleBar();
    _showMeetingsPage(PageJoin);
}

void HomeWidget::_buildPages()
{
    m_joinPage = new JoinMeetingPage(nullptr);
    m_sharePage = new ShareScreenPage(this);
    connect(m_joinPage, &JoinMeetingPage::sigMeetingStart, this,
            [this](const QString &number, const QString &scheduleId) { onStartScheduleMeeting(number, scheduleId); });
    connect(m_sharePage, &ShareScreenPage::sigMeetingStart, this, &HomeWidget::onStartShareScreenMeeting);
    m_startPage = new StartMeetingPage(nullptr);
    connect(m_startPage, &StartMeetingPage::sigMeetingStart, this, &HomeWidget::onStartMeeting);
    connect(m_startPage, &StartMeetingPage::sigJoinLink, this, &HomeWidget::showLinkCopiedNotice);
    connect(m_startPage, &StartMeetingPage::sigJoinText, this, &HomeWidget::showInvitationCopiedNotice);
    m_hostPage = new HostMeetingPage(nullptr);

    QStackedWidget *stack = ui->confStackedWidget;
    stack->addWidget(m_joinPage);
    stack->addWidget(m_sharePage);
    stack->addWidget(m_startPage);
    stack->addWidget(m_hostPage);
    // The pages' titles drag the window too.
    for (QWidget *item :
         m_joinPage->titleItems() + m_sharePage->titleItems() + m_startPage->titleItems() + m_hostPage->titleItems())
        addIncludeItem(item);

    // Until the settings pages exist, the general settings place holds the sign-out entry.
    auto *general = new QWidget(ui->setStackedWidget);
    auto *generalColumn = new QVBoxLayout(general);
    generalColumn->setContentsMargins(40, 40, 40, 40);
    auto *logoutButton = new QPushButton(tr("退出登录"), general);
    logoutButton->setObjectName(QStringLiteral("home_logout"));
    logoutButton->setCursor(Qt::PointingHandCursor);
    logoutButton->setStyleSheet(QLatin1String(kSignOutStyle));
    connect(logoutButton, &QPushButton::clicked, this, &HomeWidget::logout);
    generalColumn->addWidget(logoutButton, 0, Qt::AlignLeft);
    generalColumn->addStretch();
    ui->setStackedWidget->addWidget(general);
}

void HomeWidget::_connectModuleBar()
{
    m_modules = new QButtonGroup(this);
    m_modules->setExclusive(true);
    m_modules->addButton(ui->ckbt_conf, OuterMeetings);
    m_modules->addButton(ui->ckbt_adress, OuterAddressBook);
    m_modules->addButton(ui->ckbt_folder, OuterFolder);
    m_modules->addButton(ui->ckbt_set, OuterSettings);
    connect(m_modules, &QButtonGroup::idClicked, this, [this](int page) {
        ui->outStackedWidget->setCurrentIndex(page);
        emit sigStackCurrentIndexChanged(page, -1);
    });

    m_menu = new QButtonGroup(this);
    m_menu->setExclusive(true);
    const QList<HomeLeftMenuItemButton *> entries = {ui->ckbt_conf_join,    ui->ckbt_conf_sharescreen,
                                                     ui->ckbt_conf_sponsor, ui->ckbt_conf_host,
                                                     ui->ckbt_conf_live,    ui->ckbt_conf_me};
    for (int page = PageJoin; page <= PageMine; ++page)
        m_menu->addButton(entries.at(page), page);
    connect(m_menu, &QButtonGroup::idClicked, this, [this](int page) {
        if (page == PageJoin)
            onConfJoinChange();
        else
            _showMeetingsPage(page);
    });
    connect(ui->ckbt_set_general, &QPushButton::clicked, this, [this] { ui->setStackedWidget->setCurrentIndex(0); });
}

QStackedWidget *HomeWidget::outerStack() const
{
    return ui->outStackedWidget;
}

QStackedWidget *HomeWidget::meetingsStack() const
{
    return ui->confStackedWidget;
}

JoinMeetingNotice *HomeWidget::currentNotice() const
{
    return m_notice;
}

HomeAvaterWidget *HomeWidget::avatar() const
{
    return ui->widget_head;
}

QLabel *HomeWidget::displayNameLabel() const
{
    return avatar()->profileWidget()->findChild<QLabel *>(QStringLiteral("lb_name"));
}

void HomeWidget::on_ckbt_set_manager_clicked()
{
    // The management page comes with the settings pages.
    logMessage("UI", 2, "%s", "HomeWidget::on_ckbt_set_manager_clicked");
}

void HomeWidget::_showMeetingsPage(int index)
{
    ui->outStackedWidget->setCurrentIndex(OuterMeetings);
    ui->ckbt_conf->setChecked(true);
    ui->confStackedWidget->setCurrentIndex(index);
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

QString HomeWidget::_passwordFor(const QString &number) const
{
    PyxaSdkAdaptor *adaptor = PyxaSdkAdaptor::getInstance();
    return number == adaptor->ownRoomNumber() ? adaptor->ownRoomPassword() : QString();
}

KyMeetingWindow *HomeWidget::_meetingFacade(bool shareJoinMode)
{
    if (m_facade && m_facade->isMeetingFinished()) {
        m_facade->closeWindow(KyMK::KyMeetingWindowCloseForm_FromHome);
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

void HomeWidget::onStartScheduleMeeting(const QString &callNumber, const QString &sceduleEventId)
{
    if (m_leaving)
        return;
    logMessage("UI", 2, "%s number:%s", "HomeWidget::onStartScheduleMeeting", qUtf8Printable(callNumber));
    _closeReminder();
    _placeMeetingCall(callNumber, m_joinPage->isVideoMuteChecked(), m_joinPage->isAudioMuteChecked(), sceduleEventId);
}

KyMeetingWindow *HomeWidget::_callFacade()
{
    m_hostPage->hideCompereWindow();
    hide();
    KyMeetingWindow *facade = _meetingFacade(false);
    if (!facade)
        showNormal();
    return facade;
}

void HomeWidget::_placeMeetingCall(const QString &callNumber, bool videoMute, bool audioMute, const QString &scheduleId)
{
    KyMeetingWindow *facade = _callFacade();
    if (!facade)
        return;
    facade->makeCall(callNumber, PyxaSdkAdaptor::getInstance()->userDisplayName(), _passwordFor(callNumber), videoMute,
                     audioMute, QString(), scheduleId, kCallModeNormal, 0);
}

void HomeWidget::onStartShareScreenMeeting(const QString &callNumber, MeetingStartType type)
{
    if (m_leaving)
        return;
    if (type == MeetingStartRefused) {
        m_shareRefused = true;
        return;
    }
    m_shareRefused = false;
    m_hostPage->hideCompereWindow();
    KyMeetingWindow *facade = _meetingFacade(true);
    if (!facade)
        return;
    facade->setMeetingMode(true);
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
    if (m_guideDialog) {
        m_guideDialog->show();
        m_guideDialog->moveToCenter(this);
    }
    if (m_joinPage)
        m_joinPage->setAVDefaultDialogVisible(true);
    if (m_unreadNotice) {
        m_unreadNotice = false;
        ui->ckbt_notice->setIcon(QStringLiteral(":/res/SettingsPage/menu_notice_unread.png"));
        ui->ckbt_notice->refreshState();
    }
}

void HomeWidget::hideEvent(QHideEvent *event)
{
    KyHomeWindow::hideEvent(event);
    m_joinPage->setAVDefaultDialogVisible(false);
}

void HomeWidget::_refreshName()
{
    avatar()->profileWidget()->updateUserInfo();
}

void HomeWidget::refreshAfterShow()
{
    _refreshName();
    _showMeetingsPage(ui->confStackedWidget->currentIndex());
}

void HomeWidget::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        ui->retranslateUi(this);
    KyHomeWindow::changeEvent(event);
}

void HomeWidget::showHideWarning(bool show)
{
    logMessage("UI", 2, "%s show warning show: %d", "HomeWidget::showHideWarning", show ? 1 : 0);
    m_warningShown = show;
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
    notice->move(mapToGlobal(QPoint((width() - notice->width()) / 2, kNoticeTop)));
}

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

void HomeWidget::scheduleMeetingNotification(const PyxaSDK::KyScheduleMeetingInfo &info)
{
    logMessage("UI", 2, "%s number:%s", "HomeWidget::scheduleMeetingNotification", info.meetingNumber.c_str());
    if (m_leaving)
        return;
    if (!m_facade) {
        showNormal();
        activateWindow();
    }
    if (m_scheduleDialog) {
        if (m_scheduleDialog->isDetailsOpen()) {
            m_scheduleDialog->updateMeetingInfo(info);
            return;
        }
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
        m_pendingReminder = true;
    }
    connect(dialog, &ScheduleMeetingDialog::sigmeetingStart, this, &HomeWidget::onStartScheduleMeeting);
    connect(dialog, &ScheduleMeetingDialog::sigScheduleDialogClose, this, [this, dialog] {
        if (m_scheduleDialog == dialog)
            m_scheduleDialog = nullptr;
    });
}

ScheduleMeetingDialog *HomeWidget::scheduleDialog() const
{
    return m_scheduleDialog;
}

void HomeWidget::_closeReminder()
{
    if (!m_scheduleDialog)
        return;
    ScheduleMeetingDialog *dialog = m_scheduleDialog;
    m_scheduleDialog = nullptr;
    dialog->hide();
    dialog->deleteLater();
}

void HomeWidget::logout()
{
    if (m_leaving)
        return;
    m_leaving = true;
    logMessage("UI", 2, "%s", "HomeWidget::logout");
    DialogContext::instance()->logout();
    PyxaSdkAdaptor::getInstance()->logout();
    auto *login = new LoginWindow(1, nullptr);
    login->show();
    hide();
    deleteLater();
}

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
