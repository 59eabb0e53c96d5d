// The home window's my-live and my-meetings pages, the calls and host consoles they ask for, and the reminder of
// upcoming scheduled meetings.

#include "homewidget.h"

#include "joinmeetingpage.h"
#include "kymeetingwindow.h"
#include "logmessage.h"
#include "mylivepage.h"
#include "mymeetingspage.h"
#include "pyxasdkadaptor.h"
#include "schedulemeetingdialog.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QEvent>
#include <QStackedWidget>
#include <QTimer>
#include <QUrl>
#include <QUrlQuery>

#include <functional>

namespace {
constexpr int kCallModeNormal = 0;
// The reminder comes up this long after the notification while the window is on screen.
constexpr int kReminderDelayMs = 500;

// Runs an action on every show event of the watched window.
class ShowWatcher : public QObject
{
public:
    ShowWatcher(QObject *watched, std::function<void()> onShow) : QObject(watched), m_onShow(std::move(onShow))
    {
        watched->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Show)
            m_onShow();
        return false;
    }

private:
    std::function<void()> m_onShow;
};
} // namespace

void HomeWidget::_setUpMyPages()
{
    PyxaSdkAdaptor *adaptor = PyxaSdkAdaptor::getInstance();
    m_myLivePage = new MyLivePage(QString::fromUtf8(adaptor->serverConfig().myLiveUrl.c_str()), nullptr);
    m_myMeetingsPage = new MyMeetingsPage(nullptr);
    // The pages take the places the stand-in kept for them.
    for (auto [index, page] : {std::pair<int, QWidget *>{PageLive, m_myLivePage}, {PageMine, m_myMeetingsPage}}) {
        QWidget *placeholder = m_meetingsStack->widget(index);
        m_meetingsStack->insertWidget(index, page);
        m_meetingsStack->removeWidget(placeholder);
        placeholder->deleteLater();
    }
    // Choosing an entry loads its page anew.
    connect(m_menu, &QButtonGroup::idClicked, this, [this](int page) {
        if (page == PageLive)
            m_myLivePage->reload();
        else if (page == PageMine)
            m_myMeetingsPage->reload();
    });

    // A call the pages ask for: the host console steps aside and the window hides until the meeting ends.
    auto facadeForCall = [this]() -> KyMeetingWindow * {
        if (m_leaving)
            return nullptr;
        m_hostPage->hideCompereWindow();
        hide();
        KyMeetingWindow *facade = _meetingFacade(false);
        if (!facade)
            showNormal();
        return facade;
    };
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

    // The reminder of an upcoming meeting. One at a time: a newer notice updates open details, else replaces it.
    auto showReminder = [this] {
        if (m_reminder)
            m_reminder->showOn(window());
    };
    m_showScheduleReminder = [this, showReminder](const PyxaSDK::KyScheduleMeetingInfo &info) {
        if (m_leaving)
            return;
        if (m_reminder && m_reminder->isDetailsOpen()) {
            m_reminder->updateMeetingInfo(info);
            return;
        }
        if (m_reminder) {
            m_reminder->hide();
            m_reminder->deleteLater();
        }
        m_reminder = new ScheduleMeetingDialog(info, window());
        connect(m_reminder.data(), &ScheduleMeetingDialog::sigmeetingStart, this,
                [this](const QString &number, const QString &scheduleId) {
                    // The meeting starts: the reminder goes.
                    if (m_reminder) {
                        m_reminder->hide();
                        m_reminder->deleteLater();
                        m_reminder = nullptr;
                    }
                    onStartScheduleMeeting(number, scheduleId);
                });
        connect(m_reminder.data(), &ScheduleMeetingDialog::sigScheduleDialogClose, this,
                [this] { m_reminder = nullptr; });
        m_reminderOnShow = !isVisible();
        if (!m_reminderOnShow)
            QTimer::singleShot(kReminderDelayMs, m_reminder.data(), showReminder);
    };
    new ShowWatcher(this, [this, showReminder] {
        if (!m_reminderOnShow)
            return;
        m_reminderOnShow = false;
        // After the show itself: the reminder runs modally.
        QTimer::singleShot(0, this, showReminder);
    });
    connect(adaptor, &PyxaSdkAdaptor::sigScheduleMeetingNotification, this,
            [this](const PyxaSDK::KyScheduleMeetingInfo &info) { scheduleMeetingNotification(info); });
}
