// The home window's meeting entry points: joining, starting and answering meetings, the launch-URL join, the host
// consoles the pages ask for, the own cloud meeting room, the call states it follows, the meeting's end and the
// resume of a meeting that dropped shortly before.

#include "homewidget.h"

#include "apppaths.h"
#include "apputils.h"
#include "audiosettingspage.h"
#include "avdefaultguidedialog.h"
#include "closemeetingalert.h"
#include "dialogcontext.h"
#include "firstvideodialog.h"
#include "joinmeetingpage.h"
#include "kyawakeevent.h"
#include "kycache.h"
#include "kycachekeys.h"
#include "kycompereconsole.h"
#include "kydialog.h"
#include "kyeventbus.h"
#include "kyfolderpage.h"
#include "kymeetingwindow.h"
#include "kymylivepage.h"
#include "kynoticecenter.h"
#include "kyrejoinconfdialog.h"
#include "kystatisticsmanager.h"
#include "kytoast.h"
#include "kytoastdialog.h"
#include "logmessage.h"
#include "pyxasdkadaptor.h"
#include "schedulemeetingdialog.h"
#include "ui_homewidget.h"
#include "videosettingspage.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPointer>
#include <QTimer>
#include <QUrl>
#include <QUrlQuery>

namespace {
// Call modes of makeCall: an ordinary call, and a content-only (share) call.
constexpr int kCallModeNormal = 0;
constexpr int kCallModeContentOnly = 6;
// How long after placing a share the window waits for a cancel before it shows the meeting.
constexpr int kShareSettleMs = 1500;
// Launch-event kinds that join a meeting ("joinmeeting", "wxworklocal").
constexpr int kAwakeJoinMeeting = 2;
constexpr int kAwakeWxWorkLocal = 3;
// The statistics' join kind of a launch-URL join ("ahrefJoin").
constexpr int kJoinTypeLink = 2;
// Call states of the adaptor: connected, and the one that ends the live management and the removal notice.
constexpr int32_t kCallConnected = 0;
constexpr int32_t kCallStateTwo = 2;
// Error codes of an end reason that mean the number does not exist.
constexpr int kErrorInvalidNumber = 4115;
constexpr int kErrorNumberNotFound = 8002;
// The host removed the user from the meeting.
constexpr char kReasonRemoved[] = "SIG:422";
constexpr int kRemovedNoticeDelayMs = 1000;
constexpr int kRemovedNoticeHeight = 148;
// End reasons after which a dropped meeting is rejoined without asking.
constexpr char kReasonRejoin496[] = "SIG:496";
constexpr char kReasonRejoin499[] = "SIG:499";
// Only a meeting that ran in the last two minutes is resumed, and rejoins are at least this far apart.
constexpr qint64 kResumeWindowSecs = 120;
constexpr qint64 kRecallSpacingSecs = 30;
// The user-store booleans of the join defaults.
bool cameraMuteDefault()
{
    return KyCache::instance()->getBool(KyCacheKeys::settingCameraMuteDefault(), false);
}
bool micMuteDefault()
{
    return KyCache::instance()->getBool(KyCacheKeys::settingMicMuteDefault(), false);
}

// The last time (seconds since 1970) a dropped meeting was rejoined or offered, for every home window of the process.
qint64 &lastRecallTime()
{
    static qint64 time = 0;
    return time;
}

qint64 nowSecs()
{
    return QDateTime::currentSecsSinceEpoch();
}
} // namespace

void HomeWidget::setLastRecallTime(qint64 secs)
{
    lastRecallTime() = secs;
}

qint64 HomeWidget::lastRecallTimeSecs()
{
    return lastRecallTime();
}

// ---------------------------------------------------------------------------------------------------------------------
// Preparation

bool HomeWidget::_isOwnRoom(const QString &number) const
{
    const QString own = PyxaSdkAdaptor::getInstance()->ownRoomNumber();
    return !own.isEmpty() && number == own;
}

QString HomeWidget::_passwordFor(const QString &number, const QString &otherwise) const
{
    return _isOwnRoom(number) ? PyxaSdkAdaptor::getInstance()->ownRoomPassword() : otherwise;
}

void HomeWidget::_dropOwnCompere()
{
    if (!m_compereWindow)
        return;
    KyCompereConsole *console = m_compereWindow;
    m_compereWindow = nullptr;
    console->reset();
    console->hide();
    console->deleteLater();
}

KyMeetingWindow *HomeWidget::_prepareMeeting(bool hostPageStep)
{
    hide();
    _dropOwnCompere();
    if (hostPageStep)
        m_hostPage->hideCompereWindow();
    if (!m_facade) {
        m_facade = KyMeetingWindow::create(false, nullptr);
        if (m_facade)
            DialogContext::instance()->setMeetingWindowShowState(true);
    }
    // Without a facade there is no meeting to wait for: the window stays.
    if (!m_facade)
        showNormal();
    return m_facade;
}

void HomeWidget::_connectFacade(bool all)
{
    if (!m_facade)
        return;
    connect(m_facade, &KyMeetingWindow::sigMeetingFinished, this, &HomeWidget::onMeetingEnd, Qt::UniqueConnection);
    connect(m_facade, &KyMeetingWindow::sigSchemeMeetingAccept, this, &HomeWidget::onUserAcceptSchemeMeeting,
            Qt::UniqueConnection);
    if (all)
        connect(m_facade, &KyMeetingWindow::sigEndMeetingUploadLog, this, &HomeWidget::autoUplodAudioLog,
                Qt::UniqueConnection);
}

void HomeWidget::_joinAskedByPage(const char *function, const QString &callNumber, const std::function<void()> &join)
{
    if (m_leaving)
        return;
    if (!m_facade || m_facade->isMeetingFinished()) {
        join();
        return;
    }
    // A page (a link in the chat, a service page, a live page) never drops the running meeting by itself.
    logMessage("UI", 2, "%s number:%s asks to leave the running meeting", function, qUtf8Printable(callNumber));
    QPointer<HomeWidget> self(this);
    auto *alert = new CloseMeetingAlert(nullptr);
    alert->setAttribute(Qt::WA_DeleteOnClose);
    alert->showWithType(CloseMeetingAlertType_JoinOther, [self, join, function](CloseMeetingAlertClickedType answer) {
        if (!self)
            return;
        if (answer != CloseMeetingAlertClickedType_Leave) {
            logMessage("UI", 2, "%s the running meeting stays", function);
            return;
        }
        join();
    });
}

// ---------------------------------------------------------------------------------------------------------------------
// Entry points

void HomeWidget::onStartScheduleMeeting(const QString &callNumber, const QString &sceduleEventId)
{
    if (m_leaving)
        return;
    logMessage("UI", 2, "%s number:%s", "HomeWidget::onStartScheduleMeeting", qUtf8Printable(callNumber));
    _closeReminder();
    KyMeetingWindow *facade = _prepareMeeting(true);
    if (!facade)
        return;
    facade->makeCall(callNumber, PyxaSdkAdaptor::getInstance()->userDisplayName(), _passwordFor(callNumber),
                     m_joinPage->isVideoMuteChecked(), m_joinPage->isAudioMuteChecked(), QString(), sceduleEventId,
                     kCallModeNormal, 0);
    _connectFacade(true);
    facade->setCompereWindow(m_hostPage->compereWindow());
    KyStatisticsManager::getInstance()->reportJoinSetting(callNumber, micMuteDefault(), cameraMuteDefault());
}

void HomeWidget::onStartMeeting(const QString &callNumber)
{
    if (m_leaving)
        return;
    logMessage("UI", 2, "%s number:%s", "HomeWidget::onStartMeeting", qUtf8Printable(callNumber));
    KyMeetingWindow *facade = _prepareMeeting(true);
    if (!facade)
        return;
    facade->makeCall(callNumber, PyxaSdkAdaptor::getInstance()->userDisplayName(), _passwordFor(callNumber),
                     m_joinPage->isVideoMuteChecked(), m_joinPage->isAudioMuteChecked(), QString(), QString(),
                     kCallModeNormal, 0);
    _connectFacade(true);
    facade->setCompereWindow(m_hostPage->compereWindow());
}

void HomeWidget::onStartMyMeeting(const QString &callNumber, const QString &sceduleEventId, const QString &startTime)
{
    onAddressMeeting(callNumber, sceduleEventId, QString(), startTime);
}

bool HomeWidget::_isOwnUidAddress(const QString &callNumber) const
{
    // "uid=<id>" addresses a user's own room: it is this user's room only for exactly that form with this user's id.
    static const QString prefix = QStringLiteral("uid=");
    if (!callNumber.startsWith(prefix))
        return false;
    const int userId = PyxaSdkAdaptor::getInstance()->userId();
    bool ok = false;
    const qlonglong id = callNumber.mid(prefix.size()).toLongLong(&ok);
    return ok && userId != 0 && id == userId;
}

void HomeWidget::onAddressMeeting(const QString &callNumber, const QString &sceduleEventId, const QString &pwd,
                                  const QString &startTime)
{
    if (m_leaving)
        return;
    logMessage("UI", 2, "%s number:%s", "HomeWidget::onAddressMeeting", qUtf8Printable(callNumber));
    const bool created = !m_facade;
    KyMeetingWindow *facade = _prepareMeeting(true);
    if (!facade)
        return;
    if (created && !startTime.isEmpty()) {
        bool ok = false;
        const qint64 ms = startTime.toLongLong(&ok);
        if (ok) {
            facade->setStartScheduledStartTime(
                QDateTime::fromSecsSinceEpoch(ms / 1000).toString(QStringLiteral("yyyy-MM-dd hh:mm")));
        }
    }
    facade->setCompereWindow(m_hostPage->compereWindow());
    PyxaSdkAdaptor *adaptor = PyxaSdkAdaptor::getInstance();
    const QString password = _isOwnRoom(callNumber) || _isOwnUidAddress(callNumber) ? adaptor->ownRoomPassword() : pwd;
    facade->makeCall(callNumber, adaptor->userDisplayName(), password, m_joinPage->isVideoMuteChecked(),
                     m_joinPage->isAudioMuteChecked(), QString(), sceduleEventId, kCallModeNormal, 0);
    _connectFacade(true);
}

void HomeWidget::onStartMeetingFromMyLive(const QString &callNumber, const QString &liveId,
                                          const QString &liveManagerUrl)
{
    if (m_leaving)
        return;
    logMessage("UI", 2, "%s number:%s", "HomeWidget::onStartMeetingFromMyLive", qUtf8Printable(callNumber));
    KyMeetingWindow *facade = _prepareMeeting(false);
    if (!facade)
        return;
    facade->setLiveUrl(liveManagerUrl);
    facade->makeCall(callNumber, PyxaSdkAdaptor::getInstance()->userDisplayName(), _passwordFor(callNumber),
                     m_joinPage->isVideoMuteChecked(), m_joinPage->isAudioMuteChecked(), liveId, QString(),
                     kCallModeNormal, 0);
    _connectFacade(true);
    connect(facade, &KyMeetingWindow::sigQuitLive, this, &HomeWidget::onLiveEnd, Qt::UniqueConnection);
    connect(facade, &KyMeetingWindow::sigCloseLive, this, &HomeWidget::onLiveEnd, Qt::UniqueConnection);
}

void HomeWidget::onInvitedToMeeting(const QString &callNumber, const QString &displayName)
{
    logMessage("UI", 2, "%s number:%s", "HomeWidget::onInvitedToMeeting", qUtf8Printable(callNumber));
    if (m_leaving || m_facade)
        return;
    KyMeetingWindow *facade = _prepareMeeting(false);
    if (!facade)
        return;
    // The user's own join defaults, as for an incoming call: an invitation never switches camera or microphone on.
    facade->makeCall(callNumber, displayName, QString(), cameraMuteDefault(), micMuteDefault(), QString(), QString(),
                     kCallModeNormal, 0);
    _connectFacade(false);
}

void HomeWidget::onStartShareScreenMeeting(const QString &callNumber, MeetingStartType type)
{
    if (m_leaving)
        return;
    logMessage("UI", 2, "%s number:%s type:%d", "HomeWidget::onStartShareScreenMeeting", qUtf8Printable(callNumber),
               int(type));
    if (type == MeetingStartRefused) {
        m_shareRefused = true;
        return;
    }
    if (type != MeetingStartShare)
        return;
    m_shareRefused = false;
    _dropOwnCompere();
    m_hostPage->destroyCompereWindow();
    if (m_facade) {
        m_facade->setMeetingMode(true);
    } else {
        m_facade = KyMeetingWindow::create(true, nullptr);
        if (!m_facade)
            return;
    }
    m_facade->makeCall(callNumber, PyxaSdkAdaptor::getInstance()->userDisplayName(), _passwordFor(callNumber), false,
                       true, QString(), QString(), kCallModeContentOnly, 0);
    m_facade->hideWindow();
    _connectFacade(true);
    QTimer::singleShot(kShareSettleMs, this, [this] {
        if (m_shareRefused) {
            onMeetingEnd(QString());
            return;
        }
        // A share that already ended has brought the window back: it stays.
        if (!m_facade || m_facade->isMeetingFinished())
            return;
        hide();
        m_facade->showWindow();
    });
}

void HomeWidget::onCallInvited(const PyxaSDK::KyCallInfo &callInfo)
{
    if (m_leaving)
        return;
    logMessage("UI", 2, "%s number:%s", "HomeWidget::onCallInvited", callInfo.number.c_str());
    // 1. The message windows and the removal notice step aside.
    for (KyNoticeCenter *window : {m_announcement, m_noticeCenter}) {
        if (window && window->isVisible())
            window->hide();
    }
    _closeRemovedNotice();

    // 2.-4. The user's do-not-disturb switches.
    PyxaSdkAdaptor *adaptor = PyxaSdkAdaptor::getInstance();
    const PyxaSdkAdaptor::KyDeviceConfigResult config = adaptor->getDeviceConfig();
    const bool hosting = (m_compereWindow && m_compereWindow->isVisible()) || m_hostPage->isCompereVisible() ||
                         (m_facade && m_facade->isCompereVisible());
    if ((hosting && config.noDisturbInHosting) || (m_facade && config.noDisturbInCall)) {
        logMessage("UI", 2, "%s reject hosting:%d inCall:%d", "HomeWidget::onCallInvited", int(hosting),
                   int(bool(m_facade)));
        adaptor->rejectCall();
        return;
    }

    // 5. Device tests would hold the camera and the microphone.
    if (m_audioPage)
        m_audioPage->stopTests();

    // 6. A facade for the call unless one still runs its meeting (which then gets the invitation).
    if (!m_facade || m_facade->isMeetingFinished()) {
        if (m_facade)
            onMeetingEnd(QString());
        m_facade = KyMeetingWindow::create(false, nullptr);
        if (!m_facade) {
            adaptor->rejectCall();
            return;
        }
        DialogContext::instance()->setMeetingWindowShowState(true);
        m_facade->showWindow();
        _connectFacade(true);
    }

    // 7. The home window and what it shows step aside.
    hide();
    if (m_firstVideoDialog)
        m_firstVideoDialog->hide();
    m_startPage->closeInviteDialogs();
    _dropOwnCompere();

    // 8.-9. The call, answered with the user's join defaults. The answer is followed first: a running meeting asks
    // in a modal dialog whose own event loop may accept the call (or end the meeting) before the call returns.
    connect(m_facade, &KyMeetingWindow::sigAcceptedCall, this, &HomeWidget::_onAcceptedCall, Qt::UniqueConnection);
    m_facade->onMeetingInvited(adaptor->userDisplayName(), callInfo, cameraMuteDefault(), micMuteDefault());
}

void HomeWidget::_onAcceptedCall()
{
    m_hostPage->destroyCompereWindow();
}

// ---------------------------------------------------------------------------------------------------------------------
// Launch URL

void HomeWidget::_clearPendingScheme(const char *function)
{
    logMessage("UI", 2, "scheme: %s clearPending", function);
    KyEventBus::instance()->removeStickyEvent(KyAwakeEvent::EventType);
    m_awakeEvent.reset();
}

void HomeWidget::handleScheme()
{
    KyAwakeEvent *event = m_awakeEvent.get();
    if (!m_leaving && !m_facade && event &&
        (event->awakeType() == kAwakeJoinMeeting || event->awakeType() == kAwakeWxWorkLocal) &&
        !event->number().isEmpty()) {
        m_facade = KyMeetingWindow::create(event->contentOnlyMode(), nullptr);
        if (m_facade) {
            DialogContext::instance()->setMeetingWindowShowState(true);
            hide();
            _dropOwnCompere();
            PyxaSdkAdaptor *adaptor = PyxaSdkAdaptor::getInstance();
            const QString name =
                adaptor->userDisplayName().isEmpty() ? event->displayName() : adaptor->userDisplayName();
            m_facade->setSchemeTopic(event->topic());
            m_facade->setQuitWhenCallFinish(event->quitWhenCallFinish());
            // A link may only add muting to the user's own join options, never switch a device on.
            const bool videoMute =
                (event->hasAutoVideoMute() && event->autoVideoMute()) || m_joinPage->isVideoMuteChecked();
            const bool audioMute =
                (event->hasAutoAudioMute() && event->autoAudioMute()) || m_joinPage->isAudioMuteChecked();
            m_facade->makeCall(event->number(), name, event->pwd(), videoMute, audioMute, QString(), QString(),
                               event->contentOnlyMode() ? kCallModeContentOnly : kCallModeNormal, 0);
            _connectFacade(true);
            KyStatisticsManager::getInstance()->setJoinType(kJoinTypeLink);
        }
    }
    _clearPendingScheme("HomeWidget::handleScheme");
}

void HomeWidget::onUserAcceptSchemeMeeting()
{
    _clearPendingScheme("HomeWidget::onUserAcceptSchemeMeeting");
}

// ---------------------------------------------------------------------------------------------------------------------
// Host consoles

void HomeWidget::_requestHostMeetingUrl(const QString &number)
{
    // The answer to this request is ours alone: the host page asks the same service for its own consoles. Only the
    // latest of ours counts; an earlier unanswered one is superseded.
    const quint64 request = ++m_hostUrlRequest;
    PyxaSdkAdaptor::getInstance()->getHostMeetingUrl(number, this,
                                                     [this, request](const QString &url, const QString &) {
                                                         if (request == m_hostUrlRequest)
                                                             onHostMeetingUrl(url);
                                                     });
}

QString HomeWidget::hostConsoleAddress(const QString &url, bool fromLive, const QString &scheduledMeetingId,
                                       const QString &liveId)
{
    QString address = url;
    // The ids come from page signals: encoded where they are inserted, so they add no query items of their own.
    if (!fromLive) {
        const int amp = address.indexOf(QLatin1Char('&'));
        if (amp >= 0) {
            address.insert(amp + 1, QStringLiteral("scheduledMeetingId=%1&")
                                        .arg(QString::fromLatin1(QUrl::toPercentEncoding(scheduledMeetingId))));
        }
    } else if (!liveId.isEmpty()) {
        address += QStringLiteral("&scheduledMeetingId=%1").arg(QString::fromLatin1(QUrl::toPercentEncoding(liveId)));
    }
    return address;
}

void HomeWidget::onCompereStart(const QString &scheduledMeetingId, const QString &meetingNum, const QString &name)
{
    if (m_leaving)
        return;
    m_compereFromLive = false;
    m_compereScheduledId = scheduledMeetingId;
    m_compereName = name;
    _requestHostMeetingUrl(meetingNum);
}

void HomeWidget::onMyLiveOpenMeetingControl(const QString &requestUrl)
{
    if (m_leaving)
        return;
    const QUrlQuery query{QUrl(requestUrl)};
    m_compereLiveId.clear();
    m_compereConfNo.clear();
    for (const auto &item : query.queryItems(QUrl::FullyDecoded)) {
        if (item.first == QLatin1String("liveId"))
            m_compereLiveId = item.second;
        else if (item.first == QLatin1String("confNo"))
            m_compereConfNo = item.second;
    }
    m_compereFromLive = true;
    _requestHostMeetingUrl(m_compereConfNo);
}

void HomeWidget::onHostMeetingUrl(const QString &url)
{
    if (m_leaving)
        return;
    const QString address = hostConsoleAddress(url, m_compereFromLive, m_compereScheduledId, m_compereLiveId);
    logMessage("UI", 2, "%s fromLive:%d", "HomeWidget::onHostMeetingUrl", int(m_compereFromLive));
    if (m_compereWindow) {
        m_compereWindow->close();
        m_compereWindow->deleteLater();
        m_compereWindow = nullptr;
    }
    m_compereWindow = KyCompereConsole::create(nullptr);
    m_compereWindow->setObjectName(QStringLiteral("home_compereWindow"));
    m_compereWindow->loadCompere(QString(), address, false);
}

void HomeWidget::onFileDownloadUrl(const QString &url)
{
    folderPage()->openUrl(url);
}

// ---------------------------------------------------------------------------------------------------------------------
// The own cloud meeting room

void HomeWidget::onConfConfigCallback(const PyxaSdkAdaptor::KyCloudMeetingRoomResult &result)
{
    if (result.code != 0)
        return;
    PyxaSdkAdaptor *adaptor = PyxaSdkAdaptor::getInstance();
    logMessage("UI", 2, "%s meetingNumber=%s", "HomeWidget::onConfConfigCallback",
               qUtf8Printable(adaptor->ownRoomNumber()));
    const QString number = QString::fromUtf8(result.meetingNumber.c_str());
    if (number.isEmpty())
        return;
    // The first room this window learns: the history and the host page follow it.
    if (m_roomNumber.isEmpty()) {
        adaptor->callHistory();
        adaptor->requestingTheLatestMeetingInterFace();
        m_hostPage->updateOwnRoomNumber();
    }
    m_roomNumber = number;
    m_roomPassword = QString::fromUtf8(result.password.c_str());
    m_roomName = QString::fromUtf8(result.displayName.c_str());
    m_joinPage->showOwnRoomFirst(number);
    m_startPage->setMeetingNumber(number);
    adaptor->getMeetingRoomInfoForInstant(number, QString(), QString(), false);
}

void HomeWidget::onMeetingRoomInfoForInstant(const PyxaSdkAdaptor::KyMeetingRoomInfoForInstant &info)
{
    PyxaSdkAdaptor *adaptor = PyxaSdkAdaptor::getInstance();
    const QString number = m_roomNumber.isEmpty() ? adaptor->ownRoomNumber() : m_roomNumber;
    const QString dialIn = QString::fromUtf8(info.dialInText.c_str());
    // Only the own room's details: an answer for another room does not carry its number.
    if (number.isEmpty() || !dialIn.contains(number))
        return;
    auto text = [](const auto &value) { return QString::fromUtf8(value.c_str()); };
    m_startPage->setInviteInfo(text(adaptor->meetingRoomConfig().displayName), text(info.link12), text(info.joinLink),
                               number, adaptor->ownRoomPassword(), text(info.phoneDialNumber),
                               text(info.voicePromptInput), dialIn);
}

// ---------------------------------------------------------------------------------------------------------------------
// Call state and meeting end

void HomeWidget::_closeRemovedNotice()
{
    if (!m_removedDialog)
        return;
    KyDialog *dialog = m_removedDialog;
    m_removedDialog = nullptr;
    dialog->close();
    dialog->deleteLater();
}

void HomeWidget::_showRemovedNotice()
{
    if (m_removedDialog || m_leaving)
        return;
    auto *dialog = new KyDialog(KyDialog::ContentMessage, KyDialog::BottomButtons, this);
    dialog->setObjectName(QStringLiteral("home_removedNotice"));
    dialog->hideCloseButton();
    dialog->setMessage(tr("您已被主持人移出会议"));
    dialog->addButton(tr("确定"), KyDialogButton::Blue);
    dialog->setFixedHeight(kRemovedNoticeHeight);
    connect(dialog, &KyDialog::clickedButton, dialog, [dialog] { dialog->deleteLater(); });
    m_removedDialog = dialog;
    dialog->showCenter(this, false);
}

void HomeWidget::onConfStateChanged(const PyxaSdkAdaptor::KyCallStateInfo &info)
{
    if (info.callState == kCallStateTwo) {
        if (m_myLivePage)
            m_myLivePage->closeH5Window();
        _closeRemovedNotice();
        return;
    }
    if (info.callState != kCallConnected)
        return;
    PyxaSdkAdaptor *adaptor = PyxaSdkAdaptor::getInstance();
    if (m_facade) {
        // Without call recovery nothing of the call is kept, nor reported.
        if (!adaptor->getDeviceConfig().callRecovery)
            return;
        const QString number = QString::fromUtf8(info.number.c_str());
        // The service numbers are not meetings to come back to; the join is still reported.
        if (!number.isEmpty() && number != AppUtils::hiddenServiceNumber() &&
            number != AppUtils::customerServiceNumber()) {
            KyCache *cache = KyCache::instance();
            cache->set(number, KyCacheKeys::compatibilityConferenceNumber());
            cache->set(nowSecs(), KyCacheKeys::compatibilityConferenceTimestamp());
        }
    }
    KyStatisticsManager::getInstance()->reportJoinMeeting(micMuteDefault(), cameraMuteDefault(), adaptor->isMicMuted(),
                                                          adaptor->isCameraClosed());
}

void HomeWidget::autoUplodAudioLog()
{
    m_uploadAudioLog = true;
}

void HomeWidget::onMeetingEnd(const QString &reason)
{
    PyxaSdkAdaptor *adaptor = PyxaSdkAdaptor::getInstance();
    // 1.-3. Sound, host console, history, devices and the kept conference number.
    adaptor->stopPlayWavfile();
    m_hostPage->closeCompereWindow();
    adaptor->callHistory();
    logMessage("UI", 2, "Meeting: %s reason:%s==%p", "HomeWidget::onMeetingEnd", qUtf8Printable(reason),
               static_cast<void *>(m_facade.data()));
    adaptor->stopCamera(1);
    adaptor->stopAudioCapture();
    KyCache::instance()->removeKeys(
        {KyCacheKeys::compatibilityConferenceNumber(), KyCacheKeys::compatibilityConferenceTimestamp()});

    // 4.-5. The facade goes; the next meeting gets a new one.
    logMessage("UI", 2, "[#isExiting=false] %s", "HomeWidget::onMeetingEnd");
    if (m_facade) {
        logMessage("UI", 2, "[#_meetingWindow] %s", "HomeWidget::onMeetingEnd");
        KyMeetingWindow *facade = m_facade;
        m_facade = nullptr;
        disconnect(facade, nullptr, this, nullptr);
        facade->closeWindow(KyMK::KyMeetingWindowCloseForm_FromHome);
        logMessage("UI", 2, "[*_meetingWindow] %s", "HomeWidget::onMeetingEnd");
        DialogContext::instance()->setMeetingWindowShowState(false);
    }
    if (m_leaving)
        return;

    // 6.-8. The window comes back.
    const bool dormancy = isSystemDormancy();
    logMessage("UI", 2, "[#_meetingWindow==null] %s, dormancy:%d", "HomeWidget::onMeetingEnd", int(dormancy));
    if (dormancy)
        showNormal();
    else
        show();
    if (m_firstVideoDialog)
        m_firstVideoDialog->show();
    emit sigMeetingEnd();
    presentCameraMicGuide();

    // 9.-10. Messages for some end reasons.
    const QJsonDocument json = QJsonDocument::fromJson(reason.toUtf8());
    if (json.isObject() && !json.object().isEmpty()) {
        const int code = json.object().value(QStringLiteral("errorCode")).toInt();
        if (code == kErrorInvalidNumber || code == kErrorNumberNotFound)
            KyToast::instance()->showToast(tr("连接号码无效，请核对后重新输入"), this);
    }
    if (reason == QLatin1String(kReasonRemoved)) {
        _closeRemovedNotice();
        QTimer::singleShot(kRemovedNoticeDelayMs, this, &HomeWidget::_showRemovedNotice);
    }

    // 11.-12. The number field, and the echo-cancellation dump.
    m_joinPage->clearMeetingNumber();
    if (m_uploadAudioLog) {
        adaptor->AElogUpload();
        KyToast::instance()->showToast(tr("正在打包上传日志..."), this);
    } else {
        QDir dump(AppPaths::aeDumperDir());
        if (dump.exists())
            dump.removeRecursively();
    }

    // 13.-15. What waited for the meeting's end: a forced return, notices.
    kickOutToLogin();
    if (m_leaving)
        return;
    if (m_noticeDuringMeeting) {
        m_noticeDuringMeeting = false;
        // Message windows not made yet show nothing.
        if ((!m_announcement || m_announcement->isHidden()) && (!m_noticeCenter || m_noticeCenter->isHidden())) {
            m_unreadRequest = true;
            adaptor->getUnreadNotificationMsgsCount();
        }
    }
    if (m_unreadNotice) {
        ui->ckbt_notice->setIcon(QStringLiteral(":/res/SettingsPage/menu_notice_unread.png"));
        ui->ckbt_notice->refreshState();
        m_unreadNotice = false;
    }
}

void HomeWidget::onUplogCallback(bool isSuccess)
{
    logMessage("UI", 2, "%s success:%d", "HomeWidget::onUplogCallback", int(isSuccess));
    if (!m_uploadAudioLog)
        return;
    if (isSuccess) {
        KyToast::instance()->showToast(tr("上传日志成功"), this);
        QDir dump(AppPaths::aeDumperDir());
        if (dump.exists())
            dump.removeRecursively();
        if (QFile::exists(AppPaths::aeDumperZipFile()))
            QFile::remove(AppPaths::aeDumperZipFile());
    } else {
        KyToast::instance()->showToast(tr("上传日志失败"), this);
    }
    m_uploadAudioLog = false;
}

// ---------------------------------------------------------------------------------------------------------------------
// The camera and microphone guide

void HomeWidget::presentCameraMicGuide()
{
    if (cameraMuteDefault() || micMuteDefault())
        return;
    KyCache *cache = KyCache::instance();
    if (cache->getBool(KyCacheKeys::settingCameraMicGuideDisplayed(), false))
        return;
    if (!m_guideDialog) {
        m_guideDialog = new AVDefaultGuideDialog(this);
        m_guideDialog->setObjectName(QStringLiteral("home_avGuide"));
        connect(m_guideDialog, &AVDefaultGuideDialog::sigGoSetting, this, &HomeWidget::onGoSetting);
        m_guideDialog->moveToCenter(this);
    } else {
        m_guideDialog->moveToCenter(this);
    }
    m_guideDialog->show();
    cache->set(true, KyCacheKeys::settingCameraMicGuideDisplayed());
}

void HomeWidget::onGoSetting(bool goSetting)
{
    if (goSetting) {
        onSetChange();
        _selectSettingsPage(SetVideo);
        ui->ckbt_set->setChecked(true);
        ui->ckbt_set_vedio->setChecked(true);
    }
    if (m_guideDialog) {
        AVDefaultGuideDialog *dialog = m_guideDialog;
        m_guideDialog = nullptr;
        dialog->close();
        dialog->deleteLater();
    }
}

// ---------------------------------------------------------------------------------------------------------------------
// Resume

void HomeWidget::_meetingResume()
{
    logMessage("UI", 2, "%s", "HomeWidget::_meetingResume");
    if (m_leaving || !PyxaSdkAdaptor::getInstance()->getDeviceConfig().callRecovery)
        return;
    KyCache *cache = KyCache::instance();
    if (cache->getString(KyCacheKeys::meetingResumeAccount()) != PyxaSdkAdaptor::getInstance()->userAccount() ||
        m_facade)
        return;
    const qint64 lastTime = cache->getInt64(KyCacheKeys::meetingResumeLastTime(), 0);
    const qint64 now = nowSecs();
    logMessage("UI", 2, "resume: %s lastTime:%lld now:%lld", "HomeWidget::_meetingResume",
               static_cast<long long>(lastTime), static_cast<long long>(now));
    if (now - lastTime >= kResumeWindowSecs)
        return;
    const QString number = cache->getString(KyCacheKeys::meetingResumeNum());
    const QString reason = cache->getString(KyCacheKeys::meetingResumeEndReason());
    logMessage("UI", 2, "resume: %s num:%s reason:%s lastRecallTime:%lld", "HomeWidget::_meetingResume",
               qUtf8Printable(number), qUtf8Printable(reason), static_cast<long long>(lastRecallTime()));
    if (number.isEmpty() || now - lastRecallTime() <= kRecallSpacingSecs)
        return;
    if (reason == QLatin1String(kReasonRejoin496) || reason == QLatin1String(kReasonRejoin499)) {
        lastRecallTime() = now;
        onStartScheduleMeeting(number, QString());
        return;
    }
    if (!reason.isEmpty())
        return;
    lastRecallTime() = now;
    // The question runs over a child of its own, so the window's own children are not its parent.
    QPointer<QWidget> holder = new QWidget(this);
    // The dialog centres itself on its parent: the holder covers the window, so the question sits over its middle.
    holder->setGeometry(rect());
    QPointer<KyRejoinConfDialog> dialog = new KyRejoinConfDialog(holder);
    dialog->setObjectName(QStringLiteral("home_rejoinDialog"));
    const int answer = dialog->exec();
    delete holder.data();
    if (answer == QDialog::Accepted)
        onStartScheduleMeeting(number, QString());
}
