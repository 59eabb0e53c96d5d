#pragma once

#include "basewidget.h"
#include "kycloudconfiginterface.h"
#include "pyxasdkadaptor.h"

#include <QPointer>

#include <functional>

class KyAwakeEvent;
class LoginMenu;
class ProxyDialog;
class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;

// The small frameless window through which the client joins a meeting from a launch URL while nobody is signed in.
// The login window creates it, shows it and destroys it inside its handler of joinWithUrlEnd.
//
// It takes the pending launch event (type 1002) from the event bus with replay, so an event published before the
// window existed reaches it through the event queue after construction. It shows the meeting number (read-only:
// the call that follows always takes the launch event's number), an editable display name and the two join
// choices, then signs in with what the event carries: an external identity, else a sign-in token, else
// anonymously. It does not place the call: on success it hands back with joinWithUrlEnd(pos, true) and the login
// window calls with the event it holds, taking the two choices from joinCameraOff() and joinMicMuted(). On a
// failure it shows itself again with the reason.
//
// The two boxes act on the adaptor's local camera and microphone at once; the destructor writes back the states
// read at construction, unless the window handed back for the call to follow (a muted join must never open the
// microphone of the call being placed).
//
// The phone registration window is made through a replaceable maker (setRegisterWindowSeam; RegisterWithPhone by
// default), so this window knows it only as a widget with the signal gotoLogin(bool, QPoint, bool). That window deletes itself after its own successful
// sign-in, so it is held in a QPointer.
class joinmeetingwithurl : public BaseWidget, public KyCloudConfigInterface
{
    Q_OBJECT

public:
    // How this window makes and resets its phone registration window. `create` returns a new top-level window
    // (no parent, no position, no display name) that declares the signal gotoLogin(bool, QPoint, bool);
    // `resetSendCodeButton` makes its send-code button ready again. RegisterWithPhone unless replaced (tests).
    struct RegisterWindowSeam
    {
        std::function<QWidget *()> create;
        std::function<void(QWidget *)> resetSendCodeButton;
    };
    static void setRegisterWindowSeam(RegisterWindowSeam seam);

    explicit joinmeetingwithurl(QWidget *parent = nullptr, bool autoJoin = false);
    ~joinmeetingwithurl() override;

    // Runs the join 1000 ms from now, whatever the join button's state.
    void autoJoinMeeting();
    // An empty name leaves the field as it is.
    void setDisplayName(const QString &name);
    bool hasRegisterWindow() const { return !m_registerWindow.isNull(); }
    void closeRegisterWindow();
    void reshowRegisterWindow();
    void showRegisterWindow();

    // The join choices the user sees: the login window's call uses them.
    bool joinCameraOff() const;
    bool joinMicMuted() const;

    void onCloudConfigChanged(QMap<QString, QString> changes) override;

signals:
    void joinWithUrlEnd(QPoint pos, bool autoSchemeJoinmMeeting = false);

public slots:
    void on_joinMeetingButton_clicked();
    void on_backButton_clicked();
    void on_registerPushButton_clicked();
    void registerWithPhone_gotologin(bool back, QPoint point, bool autoSchemeJoinmMeeting);
    void onLoginResult(PyxaSDK::KyLoginState state, int error, PyxaSDK::KyAccountInfo info);
    void on_camera_checkBox_stateChanged(int state);
    void on_mute_checkBox_stateChanged(int state);
    void initLoginMenu();
    void onActionAbout();
    void onActionServerConfig();
    void onActionProxy();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    struct Form
    {
        QFrame *frame = nullptr;
        QPushButton *moreButton = nullptr;
        QPushButton *minimumButton = nullptr;
        QPushButton *closeButton = nullptr;
        QLabel *title = nullptr;
        QLineEdit *number = nullptr;
        QLineEdit *name = nullptr;
        QLabel *error = nullptr;
        QCheckBox *camera = nullptr;
        QCheckBox *mute = nullptr;
        QPushButton *join = nullptr;
        QPushButton *back = nullptr;
        QPushButton *registerButton = nullptr;
    };

    void setupForm();
    void retranslate();
    void applyLaunchEvent(const KyAwakeEvent &event);

    Form m_form;
    QPointer<QWidget> m_registerWindow;
    bool m_savedMicMuted = false;
    bool m_savedVideoMuted = false;
    // Set when the sign-in succeeded and the call follows with the two boxes' states: the call owns the camera and
    // the microphone from then on, so the destructor leaves them as they are.
    bool m_callFollows = false;
    KyAwakeEvent *m_awakeEvent = nullptr;
    LoginMenu *m_loginMenu = nullptr;
    ProxyDialog *m_proxyDialog = nullptr;
};
