#pragma once

#include "hostmeetingpage.h"
#include "kyhomewindow.h"
#include "kymeetingwindow.h"
#include "sharescreenpage.h"
#include "startmeetingpage.h"

#include <QPointer>
#include <QString>

class AVDefaultGuideDialog;
class HomeAvaterWidget;
class JoinMeetingNotice;
class JoinMeetingPage;
class QButtonGroup;
class QLabel;
class QStackedWidget;
class ScheduleMeetingDialog;

namespace Ui {
class HomeWidget;
}

// The cloud-configuration keys the home window reads. Values are text; "true" switches a part on.
namespace CloudConfigKey {
inline QString showCalendar()
{
    return QStringLiteral("showCalendar");
}
inline QString showContentOnly()
{
    return QStringLiteral("showContentOnly");
}
inline QString showFeedBack()
{
    return QStringLiteral("showFeedBack");
}
inline QString showFolder()
{
    return QStringLiteral("showFolder");
}
inline QString showGuideCallPage()
{
    return QStringLiteral("showGuideCallPage");
}
inline QString showHostMeeting()
{
    return QStringLiteral("showHostMeeting");
}
inline QString showInviteMeeting()
{
    return QStringLiteral("showInviteMeeting");
}
inline QString showMineCourse()
{
    return QStringLiteral("showMineCourse");
}
inline QString showNotificationBellIcon()
{
    return QStringLiteral("showNotificationBellIcon");
}
inline QString showShareConfig()
{
    return QStringLiteral("showShareConfig");
}
inline QString showVirtualBackground()
{
    return QStringLiteral("showVirtualBackground");
}
} // namespace CloudConfigKey

// The home window after sign-in, built from its designer form: the module bar (avatar, meetings, contacts, folders,
// notices, settings), the outer stack of the four areas (0 meetings, 1 address book, 2 cloud folder, 3 settings) and
// the meetings list beside the meetings stack (0 join, 1 share screen, 2 start meeting, 3 host meeting, 4 my live,
// 5 my meetings). The join, share, start and host pages place their calls through the meeting facade, and the window
// comes back when the meeting ends. Signing out and being kicked out end in a new login window (mode 1 or 2) and
// delete this window. Invitations that arrive while it lives open a meeting through the meeting facade.
class HomeWidget : public KyHomeWindow
{
    Q_OBJECT

public:
    enum OuterPage { OuterMeetings = 0, OuterAddressBook = 1, OuterFolder = 2, OuterSettings = 3 };
    enum MeetingsPage { PageJoin = 0, PageShareScreen = 1, PageStart = 2, PageHost = 3, PageLive = 4, PageMine = 5 };

    explicit HomeWidget(QWidget *parent = nullptr);
    ~HomeWidget() override;

    // Makes the login window's home window this window. Start-up calls it once.
    static void registerFactory();

    void refreshAfterShow() override;

    // Shows or hides the four upgrade warning strips (never the settings strip over the effects page).
    void showHideWarning(bool show);

    Ui::HomeWidget *form() const { return ui; }
    QStackedWidget *outerStack() const;
    QStackedWidget *meetingsStack() const;
    // The user's display name as the profile pop-up shows it.
    QLabel *displayNameLabel() const;
    HomeAvaterWidget *avatar() const;
    KyMeetingWindow *meetingFacade() const { return m_facade; }
    JoinMeetingPage *joinPage() const { return m_joinPage; }
    ShareScreenPage *shareScreenPage() const { return m_sharePage; }
    StartMeetingPage *startMeetingPage() const { return m_startPage; }
    HostMeetingPage *hostMeetingPage() const { return m_hostPage; }
    // The latest notice pop-up (the previous one is deleted when a new one replaces it); null before the first.
    JoinMeetingNotice *currentNotice() const;
    // The effects settings page once it exists; the settings stack shows it when it is current there.
    QWidget *effectsPage() const { return m_effectsPage; }
    void setEffectsPage(QWidget *page) { m_effectsPage = page; }
    bool isWarningShown() const { return m_warningShown; }
    // A notice arrived while the window was hidden or a meeting ran: the bell shows it at the next show.
    void setUnreadNotice(bool unread) { m_unreadNotice = unread; }
    bool hasUnreadNotice() const { return m_unreadNotice; }
    // The reminder of a scheduled meeting; null when none. A reminder that arrived while the window was hidden
    // waits for the next show.
    ScheduleMeetingDialog *scheduleDialog() const;
    bool isReminderPending() const { return m_pendingReminder; }

    // The reminder shows this long after a notification (window visible) or after the next show (window hidden).
    static constexpr int kReminderShowMs = 500;
    static constexpr int kReminderAfterShowMs = 1000;

signals:
    void sigStackCurrentIndexChanged(int outStackIndex, int confStackIndex);

public slots:
    void scheduleMeetingNotification(const PyxaSDK::KyScheduleMeetingInfo &info) override;
    void showDetailUpgradeDialog();
    void showPictureFormatError();
    void showLinkCopiedNotice(const QString &shareUrl);
    void showInvitationCopiedNotice();

    void logout();
    void onKickOut(int code);
    void onCallInvited(const PyxaSDK::KyCallInfo &callInfo);
    void onConfJoinChange();
    void onStartScheduleMeeting(const QString &callNumber, const QString &sceduleEventId);
    void onStartShareScreenMeeting(const QString &callNumber, MeetingStartType type);
    void onMeetingEnd(const QString &reason);
    void onStartMeeting(const QString &callNumber);
    void onMeetingRoomInfoForInstant(const PyxaSdkAdaptor::KyMeetingRoomInfoForInstant &info);

    // The management entry of the settings list (bound by name when the form is built).
    void on_ckbt_set_manager_clicked();

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void _buildForm();
    void _buildPages();
    void _connectModuleBar();
    void _showMeetingsPage(int index);
    void _refreshName();
    // Closes the reminder (a meeting starts) and forgets it.
    void _closeReminder();
    // A new parentless notice in place of the current one (which is deleted), sized; not yet shown.
    JoinMeetingNotice *_newNotice(int width, int height);
    // The facade of the next call: a finished one goes; a new one (in the given mode) is made and shown when none is
    // left.
    KyMeetingWindow *_meetingFacade(bool shareJoinMode);
    QString _passwordFor(const QString &number) const;
    // The facade for an ordinary call: the host console steps aside and the window hides until the meeting ends
    // (it comes back at once when no facade is left).
    KyMeetingWindow *_callFacade();
    // Places an ordinary call (the host console steps aside and the window hides until the meeting ends).
    void _placeMeetingCall(const QString &callNumber, bool videoMute, bool audioMute, const QString &scheduleId);

    Ui::HomeWidget *ui = nullptr;
    QButtonGroup *m_modules = nullptr;
    QButtonGroup *m_menu = nullptr;
    QPointer<KyMeetingWindow> m_facade;
    JoinMeetingPage *m_joinPage = nullptr;
    ShareScreenPage *m_sharePage = nullptr;
    StartMeetingPage *m_startPage = nullptr;
    HostMeetingPage *m_hostPage = nullptr;
    QPointer<JoinMeetingNotice> m_notice;
    QPointer<QWidget> m_effectsPage;
    QPointer<AVDefaultGuideDialog> m_guideDialog;
    QPointer<ScheduleMeetingDialog> m_scheduleDialog;
    // A reminder waits for the window to show.
    bool m_pendingReminder = false;
    bool m_warningShown = false;
    bool m_unreadNotice = false;
    // The service refused the number of the last share (the share page said so).
    bool m_shareRefused = false;
    // The window is on its way out (signed out or kicked out): later signals change nothing.
    bool m_leaving = false;

    // The my-live page (meetings stack index 4), the my-meetings page (index 5), the calls and host consoles they ask
    // for (homewidget_mypages.cpp). Set up once by the constructor.
    void _setUpMyPages();
    class MyLivePage *m_myLivePage = nullptr;
    class MyMeetingsPage *m_myMeetingsPage = nullptr;
    QMetaObject::Connection m_hostUrlConnection;
    // H5 pages (homewidget_h5pages.cpp): the address book and the cloud folder at indices 1 and 2 of the outer stack
    // and the message centre window, reached from the module bar.
    void _buildH5Pages();
    class AddressBookPage *m_addressBookPage = nullptr;
    class FolderPage *m_folderPage = nullptr;
    class NoticeCenterWeb *m_noticeCenter = nullptr;
};
