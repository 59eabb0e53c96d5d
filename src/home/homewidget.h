#pragma once

// Stand-in of the home window until the home-window issues build it: it keeps the final name and the operations the
// login window and start-up use, and nothing of the real window's pages.

#include "hostmeetingpage.h"
#include "kyhomewindow.h"
#include "kymeetingwindow.h"
#include "sharescreenpage.h"
#include "startmeetingpage.h"

#include <QPointer>

#include <functional>

class JoinMeetingPage;
class MyLivePage;
class MyMeetingsPage;
class ScheduleMeetingDialog;
class QButtonGroup;
class QLabel;
class QStackedWidget;

// The home window after sign-in: a frameless window that says it is the stand-in, shows the signed-in user's
// display name, holds a page stack (outer stack index 0: the meetings area, whose stack has the page indices the
// home pages use: 0 join, 1 share screen, 2 start meeting, 3 host meeting, 4 my live, 5 my meetings) and a menu
// that switches them. The join, share, start and host pages are the real ones; they place their calls through the
// meeting facade, and the window comes back when the meeting ends. Signing out and being kicked out end in a new login
// window (mode 1 or 2) and delete this window. Invitations that arrive while it lives open a meeting through the
// meeting facade.
class HomeWidget : public KyHomeWindow
{
    Q_OBJECT

public:
    enum MeetingsPage { PageJoin = 0, PageShareScreen = 1, PageStart = 2, PageHost = 3, PageLive = 4, PageMine = 5 };

    explicit HomeWidget(QWidget *parent = nullptr);
    ~HomeWidget() override;

    // Makes the login window's home window this window. Start-up calls it once.
    static void registerFactory();

    void refreshAfterShow() override;
    void scheduleMeetingNotification(const PyxaSDK::KyScheduleMeetingInfo &info) override;

    QStackedWidget *outerStack() const { return m_outerStack; }
    QStackedWidget *meetingsStack() const { return m_meetingsStack; }
    QLabel *displayNameLabel() const { return m_nameLabel; }
    KyMeetingWindow *meetingFacade() const { return m_facade; }
    JoinMeetingPage *joinPage() const { return m_joinPage; }
    ShareScreenPage *shareScreenPage() const { return m_sharePage; }
    StartMeetingPage *startMeetingPage() const { return m_startPage; }
    HostMeetingPage *hostMeetingPage() const { return m_hostPage; }

signals:
    void sigStackCurrentIndexChanged(int outStackIndex, int confStackIndex);

public slots:
    void logout();
    void onKickOut(int code);
    void onCallInvited(const PyxaSDK::KyCallInfo &callInfo);
    void onConfJoinChange();
    void onStartScheduleMeeting(const QString &callNumber, const QString &sceduleEventId);
    void onStartShareScreenMeeting(const QString &callNumber, MeetingStartType type);
    void onMeetingEnd(const QString &reason);
    void onStartMeeting(const QString &callNumber);
    void onMeetingRoomInfoForInstant(const PyxaSdkAdaptor::KyMeetingRoomInfoForInstant &info);

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    void _buildForm();
    void _showMeetingsPage(int index);
    void _refreshName();
    // The facade of the next call: a finished one goes; a new one (in the given mode) is made and shown when none is
    // left.
    KyMeetingWindow *_meetingFacade(bool shareJoinMode);
    QString _passwordFor(const QString &number) const;
    // Places an ordinary call (the host console steps aside and the window hides until the meeting ends).
    void _placeMeetingCall(const QString &callNumber, bool videoMute, bool audioMute, const QString &scheduleId);

    QStackedWidget *m_outerStack = nullptr;
    QStackedWidget *m_meetingsStack = nullptr;
    QButtonGroup *m_menu = nullptr;
    QLabel *m_nameLabel = nullptr;
    QPointer<KyMeetingWindow> m_facade;
    JoinMeetingPage *m_joinPage = nullptr;
    ShareScreenPage *m_sharePage = nullptr;
    StartMeetingPage *m_startPage = nullptr;
    HostMeetingPage *m_hostPage = nullptr;
    // The service refused the number of the last share (the share page said so).
    bool m_shareRefused = false;
    // The window is on its way out (signed out or kicked out): later signals change nothing.
    bool m_leaving = false;

    // The my-live page (meetings stack index 4), the my-meetings page (index 5), the calls and host consoles they ask
    // for, and the reminder of upcoming scheduled meetings (homewidget_mypages.cpp). Set up once by the constructor.
    void _setUpMyPages();
    MyLivePage *m_myLivePage = nullptr;
    MyMeetingsPage *m_myMeetingsPage = nullptr;
    QPointer<ScheduleMeetingDialog> m_reminder;
    // The reminder waits for the window's next show.
    bool m_reminderOnShow = false;
    QMetaObject::Connection m_hostUrlConnection;
    // What scheduleMeetingNotification does with a notice.
    std::function<void(const PyxaSDK::KyScheduleMeetingInfo &)> m_showScheduleReminder;
    // H5 pages (homewidget_h5pages.cpp): the address book and the cloud folder at indices 1 and 2 of the outer stack
    // and the message centre window, reached from switches in the title bar.
    void _buildH5Pages();
    class AddressBookPage *m_addressBookPage = nullptr;
    class FolderPage *m_folderPage = nullptr;
    class NoticeCenterWeb *m_noticeCenter = nullptr;
};
