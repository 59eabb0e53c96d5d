#pragma once

#include <QApplication>
#include <QList>
#include <QPointer>
#include <QString>

class KyLocalPeer;
class QWidget;

// The application object of a program that runs once per user: a second start finds the first through isRunning
// and hands it a text with sendMessage; the first emits messageReceived and can bring its activation window to the
// front. The channel is KyLocalPeer.
//
// The activation window is the window that stands for the application (the client's login, registration, home or
// meeting window, each setting itself when shown). Activation on message is connected once, however often the
// window is set. A window that is destroyed while it is the activation window hands the part back to the one set
// before it that still exists (a meeting or join window that goes leaves the login or home window behind it, hidden
// or not), so a message never finds the application without a window to bring back.
class QtSingleApplication : public QApplication
{
    Q_OBJECT

public:
    QtSingleApplication(const QString &appId, int &argc, char **argv);
    ~QtSingleApplication() override;

    // True while another process of the same identifier and user holds the instance lock; the first call that finds
    // none makes this process the holder (it then receives the messages).
    bool isRunning();
    // Tests every pollMs until this process holds the instance lock or limitMs have passed; true when it holds it.
    bool waitUntilOnlyInstance(int limitMs, int pollMs);
    QString id() const;

    // True only when the running instance received and acknowledged the text within timeout milliseconds.
    bool sendMessage(const QString &message, int timeout = 5000);

    // Null forgets every window set before.
    void setActivationWindow(QWidget *window, bool activateOnMessage = true);
    QWidget *activationWindow() const;

public slots:
    // Without an activation window nothing happens. A hidden window is shown in its normal state; a visible one
    // loses only its minimised state. Then it is raised, its visible dialogs are raised above it, and the top one of
    // them (its modal dialog first), else the window, is activated.
    void activateWindow();

signals:
    void messageReceived(const QString &message);

private:
    KyLocalPeer *m_peer = nullptr;
    // Every window set so far that still exists, the most recently set last; the last living one is the activation
    // window.
    QList<QPointer<QWidget>> m_activationWindows;
};
