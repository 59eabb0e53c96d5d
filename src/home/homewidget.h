#pragma once

// Stand-in of the home window until the home-window issues build it: it keeps the final name and the operations the
// login window and start-up use, and nothing of the real window's pages.

#include "kyhomewindow.h"
#include "kymeetingwindow.h"

#include <QPointer>

class QButtonGroup;
class QLabel;
class QStackedWidget;

// The home window after sign-in: a frameless window that says it is the stand-in, shows the signed-in user's
// display name, holds a page stack (outer stack index 0: the meetings area, whose stack has the page indices the
// home pages use: 0 join, 1 share screen, 2 start meeting, 3 host meeting, 4 my live, 5 my meetings) and a menu
// that switches them. Signing out and being kicked out end in a new login window (mode 1 or 2) and delete this
// window. Invitations that arrive while it lives open a meeting through the meeting facade.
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

signals:
    void sigStackCurrentIndexChanged(int outStackIndex, int confStackIndex);

public slots:
    void logout();
    void onKickOut(int code);
    void onCallInvited(const PyxaSDK::KyCallInfo &callInfo);

private:
    void _buildForm();
    void _showMeetingsPage(int index);
    void _refreshName();

    QStackedWidget *m_outerStack = nullptr;
    QStackedWidget *m_meetingsStack = nullptr;
    QButtonGroup *m_menu = nullptr;
    QLabel *m_nameLabel = nullptr;
    QPointer<KyMeetingWindow> m_facade;
    // The window is on its way out (signed out or kicked out): later signals change nothing.
    bool m_leaving = false;
};
