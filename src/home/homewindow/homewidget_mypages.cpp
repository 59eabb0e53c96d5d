// The home window's my-live and my-meetings pages and the calls and host consoles they ask for.

#include "homewidget.h"

#include "joinmeetingpage.h"
#include "kymeetingwindow.h"
#include "logmessage.h"
#include "mylivepage.h"
#include "mymeetingspage.h"
#include "pyxasdkadaptor.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QStackedWidget>
#include <QUrl>
#include <QUrlQuery>

namespace {
constexpr int kCallModeNormal = 0;
} // namespace

void HomeWidget::_setUpMyPages()
{
    PyxaSdkAdaptor *adaptor = PyxaSdkAdaptor::getInstance();
    m_myLivePage = new MyLivePage(QString::fromUtf8(adaptor->serverConfig().myLiveUrl.c_str()), nullptr);
    m_myMeetingsPage = new MyMeetingsPage(nullptr);
    // After the join, share, start and host pages: my live at index 4, my meetings at 5.
    meetingsStack()->addWidget(m_myLivePage);
    meetingsStack()->addWidget(m_myMeetingsPage);
    // Choosing an entry loads its page anew.
    connect(m_menu, &QButtonGroup::idClicked, this, [this](int page) {
        if (page == PageLive)
            m_myLivePage->reload();
        else if (page == PageMine)
            m_myMeetingsPage->reload();
    });

    // A call the pages ask for: the host console steps aside and the window hides until the meeting ends.
    auto facadeForCall = [this]() -> KyMeetingWindow * { return m_leaving ? nullptr : _callFacade(); };
    connect(m_myMeetingsPage, &MyMeetingsPage::sigMeetingStart, this,
            [this, facadeForCall](const QString &number, const QString &scheduleId, const QString &startTime) {
                logMessage("UI", 2, "%s number:%s", "HomeWidget::onStartMyMeeting", qUtf8Printable(number));
                KyMeetingWindow *facade = facadeForCall();
                if (!facade)
                    return;
                if (!startTime.isEmpty())
                    facade->setStartScheduledStartTime(startTime);
                // A meeting of the list joins without a password; "uid=<id>" addresses that user's own room.
                facade->makeCall(number, PyxaSdkAdaptor::getInstance()->userDisplayName(), QString(),
                                 m_joinPage->isVideoMuteChecked(), m_joinPage->isAudioMuteChecked(), QString(),
                                 scheduleId, kCallModeNormal, 0);
            });
    connect(m_myLivePage, &MyLivePage::sigLiveStart, this,
            [this, facadeForCall](const QString &number, const QString &liveId, const QString &liveManagerUrl) {
                logMessage("UI", 2, "%s number:%s", "HomeWidget::onStartMeetingFromMyLive", qUtf8Printable(number));
                KyMeetingWindow *facade = facadeForCall();
                if (!facade)
                    return;
                facade->setLiveUrl(liveManagerUrl);
                PyxaSdkAdaptor *sdk = PyxaSdkAdaptor::getInstance();
                const QString password = number == sdk->ownRoomNumber() ? sdk->ownRoomPassword() : QString();
                // The my-live page switched the call to the stored camera and microphone defaults.
                facade->makeCall(number, sdk->userDisplayName(), password, false, false, liveId, QString(),
                                 kCallModeNormal, 0);
            });

    // The host console of a meeting of the lists, once the service has answered its address; a later request
    // supersedes an unanswered one.
    auto openHostConsole = [this](const QString &number, const QString &name) {
        if (number.isEmpty() || m_leaving)
            return;
        disconnect(m_hostUrlConnection);
        m_hostUrlConnection =
            connect(PyxaSdkAdaptor::getInstance(), &PyxaSdkAdaptor::sigHostMeetingUrl, this,
                    [this, number, name](const QString &url, const QString &displayName) {
                        disconnect(m_hostUrlConnection);
                        logMessage("UI", 2, "%s number:%s empty:%d", "HomeWidget::onHostMeetingUrl",
                                   qUtf8Printable(number), int(url.isEmpty()));
                        if (!url.isEmpty())
                            m_hostPage->openCompere(
                                QStringLiteral("%1(%2)").arg(name.isEmpty() ? displayName : name, number), url);
                    });
        PyxaSdkAdaptor::getInstance()->getHostMeetingUrl(number);
    };
    connect(m_myMeetingsPage, &MyMeetingsPage::sigCompereStart, this,
            [openHostConsole](const QString &, const QString &number, const QString &name) {
                openHostConsole(number, name);
            });
    connect(m_myLivePage, &MyLivePage::sigMyLiveOpenMeetingControl, this, [openHostConsole](const QString &url) {
        openHostConsole(QUrlQuery(QUrl(url)).queryItemValue(QStringLiteral("confNo")), QString());
    });
    connect(m_myLivePage, &MyLivePage::sigSetLiveManagerUrl, this, &QWidget::hide);
    connect(m_myLivePage, &MyLivePage::sigSSetLiveEnd, this, [this] {
        onMeetingEnd(QString());
        _showMeetingsPage(PageLive);
    });

    // The service's reminders of upcoming meetings.
    connect(adaptor, &PyxaSdkAdaptor::sigScheduleMeetingNotification, this,
            [this](const PyxaSDK::KyScheduleMeetingInfo &info) { scheduleMeetingNotification(info); });
}
