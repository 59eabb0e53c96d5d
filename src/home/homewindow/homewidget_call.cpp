// The home window's meeting entry points: joining, starting and answering meetings, the host consoles the pages ask
// for, and the life of the meeting it started. The launch-URL join, the call-state handling and the resume of a
// dropped meeting come later; their slots are here so that the window's connections are complete.

#include "homewidget.h"

#include "folderpage.h"
#include "joinmeetingpage.h"
#include "kyawakeevent.h"
#include "kycache.h"
#include "kycachekeys.h"
#include "kyeventbus.h"
#include "kymeetingwindow.h"
#include "logmessage.h"
#include "pyxasdkadaptor.h"
#include "schedulemeetingdialog.h"

#include <QTimer>
#include <QUrl>
#include <QUrlQuery>

namespace {
// Call modes of makeCall: an ordinary call, and a content-only (share) call.
constexpr int kCallModeNormal = 0;
constexpr int kCallModeContentOnly = 6;
// How long after placing a share the window waits for the service to refuse its number.
constexpr int kShareSettleMs = 1500;
} // namespace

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

void HomeWidget::onStartMeeting(const QString &callNumber)
{
    if (m_leaving)
        return;
    logMessage("UI", 2, "%s number:%s", "HomeWidget::onStartMeeting", qUtf8Printable(callNumber));
    // The start page has switched the meeting to the stored camera and microphone defaults.
    _placeMeetingCall(callNumber, false, false, QString());
}

void HomeWidget::onStartScheduleMeeting(const QString &callNumber, const QString &sceduleEventId)
{
    if (m_leaving)
        return;
    logMessage("UI", 2, "%s number:%s", "HomeWidget::onStartScheduleMeeting", qUtf8Printable(callNumber));
    _closeReminder();
    _placeMeetingCall(callNumber, m_joinPage->isVideoMuteChecked(), m_joinPage->isAudioMuteChecked(), sceduleEventId);
}

void HomeWidget::onStartMyMeeting(const QString &callNumber, const QString &sceduleEventId, const QString &startTime)
{
    onAddressMeeting(callNumber, sceduleEventId, QString(), startTime);
}

void HomeWidget::onAddressMeeting(const QString &callNumber, const QString &sceduleEventId, const QString &pwd,
                                  const QString &startTime)
{
    if (m_leaving)
        return;
    logMessage("UI", 2, "%s number:%s", "HomeWidget::onAddressMeeting", qUtf8Printable(callNumber));
    _closeReminder();
    KyMeetingWindow *facade = _callFacade();
    if (!facade)
        return;
    if (!startTime.isEmpty())
        facade->setStartScheduledStartTime(startTime);
    const QString ownPassword = _passwordFor(callNumber);
    // A meeting of the lists joins with its own password; "uid=<id>" addresses that user's own room.
    facade->makeCall(callNumber, PyxaSdkAdaptor::getInstance()->userDisplayName(),
                     ownPassword.isEmpty() ? pwd : ownPassword, m_joinPage->isVideoMuteChecked(),
                     m_joinPage->isAudioMuteChecked(), QString(), sceduleEventId, kCallModeNormal, 0);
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

void HomeWidget::onStartMeetingFromMyLive(const QString &callNumber, const QString &liveId,
                                          const QString &liveManagerUrl)
{
    if (m_leaving)
        return;
    logMessage("UI", 2, "%s number:%s", "HomeWidget::onStartMeetingFromMyLive", qUtf8Printable(callNumber));
    KyMeetingWindow *facade = _callFacade();
    if (!facade)
        return;
    facade->setLiveUrl(liveManagerUrl);
    // The my-live page switched the call to the stored camera and microphone defaults.
    facade->makeCall(callNumber, PyxaSdkAdaptor::getInstance()->userDisplayName(), _passwordFor(callNumber), false,
                     false, liveId, QString(), kCallModeNormal, 0);
}

void HomeWidget::_openHostConsole(const QString &number, const QString &name)
{
    if (number.isEmpty() || m_leaving)
        return;
    // A later request supersedes an unanswered one.
    disconnect(m_hostUrlConnection);
    m_hostUrlConnection = connect(
        PyxaSdkAdaptor::getInstance(), &PyxaSdkAdaptor::sigHostMeetingUrl, this,
        [this, number, name](const QString &url, const QString &displayName) {
            disconnect(m_hostUrlConnection);
            logMessage("UI", 2, "%s number:%s empty:%d", "HomeWidget::onHostMeetingUrl", qUtf8Printable(number),
                       int(url.isEmpty()));
            if (!url.isEmpty())
                m_hostPage->openCompere(QStringLiteral("%1(%2)").arg(name.isEmpty() ? displayName : name, number), url);
        });
    PyxaSdkAdaptor::getInstance()->getHostMeetingUrl(number);
}

void HomeWidget::onCompereStart(const QString &scheduledMeetingId, const QString &meetingNum, const QString &name)
{
    Q_UNUSED(scheduledMeetingId)
    _openHostConsole(meetingNum, name);
}

void HomeWidget::onMyLiveOpenMeetingControl(const QString &requestUrl)
{
    _openHostConsole(QUrlQuery(QUrl(requestUrl)).queryItemValue(QStringLiteral("confNo")), QString());
}

void HomeWidget::onHostMeetingUrl(const QString &url)
{
    // The console opens from the answer that _openHostConsole waits for.
    Q_UNUSED(url)
}

void HomeWidget::onFileDownloadUrl(const QString &url)
{
    m_folderPage->openUrl(url);
}

void HomeWidget::onConfStateChanged(const PyxaSdkAdaptor::KyCallStateInfo &info)
{
    // The meeting facade follows the call; the home window's own reaction to call states comes later.
    Q_UNUSED(info)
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
    emit sigMeetingEnd();
}

void HomeWidget::onConfConfigCallback(const PyxaSdkAdaptor::KyCloudMeetingRoomResult &result)
{
    if (result.code != 0)
        return;
    const QString number = QString::fromUtf8(result.meetingNumber.c_str());
    if (number.isEmpty())
        return;
    m_roomNumber = number;
    m_joinPage->showOwnRoomFirst(number);
    m_startPage->setMeetingNumber(number);
    m_hostPage->updateOwnRoomNumber();
    PyxaSdkAdaptor::getInstance()->getMeetingRoomInfoForInstant(number, QString(), QString(), false);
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

void HomeWidget::onInvitedToMeeting(const QString &callNumber, const QString &displayName)
{
    // Joining a meeting the user was invited to from elsewhere comes later.
    logMessage("UI", 2, "%s number:%s", "HomeWidget::onInvitedToMeeting", qUtf8Printable(callNumber));
    Q_UNUSED(displayName)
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

void HomeWidget::onUserAcceptSchemeMeeting()
{
    // The question before a launch-URL join comes with the launch-URL join.
}

void HomeWidget::autoUplodAudioLog()
{
    // Uploading the audio log after a meeting comes later.
}

void HomeWidget::onUplogCallback(bool isSuccess)
{
    logMessage("UI", 2, "%s success:%d", "HomeWidget::onUplogCallback", int(isSuccess));
}

void HomeWidget::handleScheme()
{
    // Joining from a launch URL comes later; the event is consumed so that it is not replayed again.
    if (!m_awakeEvent)
        return;
    logMessage("UI", 2, "scheme: %s clearPending", "HomeWidget::handleScheme");
    KyEventBus::instance()->removeStickyEvent(KyAwakeEvent::EventType);
    m_awakeEvent.reset();
}

void HomeWidget::_meetingResume()
{
    // Rejoining a meeting that dropped shortly before comes later.
}
