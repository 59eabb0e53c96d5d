#pragma once

#include "baseframelesswidget.h"

#include "kymeetingwindow.h"
#include "pyxasdkrecords.h"

#include <QPointer>

#include <memory>

class KyAwakeEvent;
class KyEvent;
class LoginMenu;
class ProxyDialog;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

// The login window. This is its placeholder until the account and login subsystem is built: a real frameless
// window that says what it is, with the parts of the login window that start-up and launch URLs rely on.
//
// It subscribes, with replay, to launch events (type 1002) on KyEventBus. A launch event that arrives while an
// application-modal window is open (the privacy notice) is set aside until handlePendingScheme; any other is
// handled at once. Handling shows the event's meeting number and removes the sticky event. Every time it is shown
// it becomes the application's activation window, with activation on single-instance messages.
//
// Until the real sign-in pages exist it also offers the least way into a meeting: a sign-in form (account and masked
// password) and, once signed in, "start meeting" for the account's own room and "join meeting" for a typed number.
// A launch URL with a meeting number (kind 2 or 3) joins that meeting without sign-in, and an invitation the SDK
// reports goes to the open meeting (a new one when none is open or it has finished). The window hides while a meeting
// it placed runs and shows again when that meeting finishes.
//
// Its "more" button carries the login menu: About, Set server and Set proxy open the upgrade controller's About
// dialog, a modal server dialog and a modal proxy dialog.
class LoginWindow : public BaseFramelessWidget
{
    Q_OBJECT

public:
    explicit LoginWindow(QWidget *parent = nullptr, int mode = 0);
    ~LoginWindow() override;

    // Hands a launch event set aside while a modal window was open to handleScheme; otherwise does nothing.
    void handlePendingScheme();
    void handleScheme(const KyAwakeEvent &event);

    // The raw URL of the last launch event handled, empty before any.
    QString handledSchemeUrl() const { return m_handledUrl; }
    bool hasPendingScheme() const { return bool(m_pending); }

    QPushButton *moreButton() const { return m_moreButton; }
    QLineEdit *accountEdit() const { return m_account; }
    QLineEdit *passwordEdit() const { return m_password; }
    QPushButton *signInButton() const { return m_signIn; }
    QLineEdit *numberEdit() const { return m_number; }
    QPushButton *startButton() const { return m_start; }
    QPushButton *joinButton() const { return m_join; }
    // The meeting this window placed or was invited to, while it is open.
    KyMeetingWindow *meetingFacade() const { return m_facade; }
    bool isSignedIn() const { return m_signedIn; }
    LoginMenu *loginMenu() const { return m_loginMenu; }

public slots:
    void initLoginMenu();
    void onActionAbout();
    void onActionServerConfig();
    void onActionProxy();
    void onSignInClicked();
    void onStartMeetingClicked();
    void onJoinMeetingClicked();
    void onLoginResult(PyxaSDK::KyLoginState state, int error, const PyxaSDK::KyAccountInfo &info);
    void onCallInvited(const PyxaSDK::KyCallInfo &callInfo);
    void onMeetingFinished(const QString &reason);

protected:
    bool event(QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void _retranslate();
    void _buildMeetingForm();
    void _updateMeetingForm();
    // A new meeting facade (none may be open), shown and activated; the window hides while it runs.
    KyMeetingWindow *_openFacade(bool shareJoin);
    void _joinFromScheme(const KyAwakeEvent &event);

    int m_mode;
    QLabel *m_text = nullptr;
    QLabel *m_scheme = nullptr;
    QPushButton *m_moreButton = nullptr;
    LoginMenu *m_loginMenu = nullptr;
    // Kept between two onActionProxy calls; no parent.
    ProxyDialog *m_proxyDialog = nullptr;
    std::unique_ptr<KyEvent> m_pending;
    QString m_handledUrl;
    QString m_handledNumber;
    QLineEdit *m_account = nullptr;
    QLineEdit *m_password = nullptr;
    QPushButton *m_signIn = nullptr;
    QWidget *m_meetingRow = nullptr;
    QLineEdit *m_number = nullptr;
    QPushButton *m_start = nullptr;
    QPushButton *m_join = nullptr;
    QLabel *m_status = nullptr;
    QPointer<KyMeetingWindow> m_facade;
    bool m_signedIn = false;
};
