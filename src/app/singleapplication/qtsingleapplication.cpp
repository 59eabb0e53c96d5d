#include "qtsingleapplication.h"

#include "kylocalpeer.h"

#include <QWidget>

QtSingleApplication::QtSingleApplication(const QString &appId, int &argc, char **argv)
    : QApplication(argc, argv), m_peer(new KyLocalPeer(appId, this))
{
    connect(m_peer, &KyLocalPeer::messageReceived, this, &QtSingleApplication::messageReceived);
}

QtSingleApplication::~QtSingleApplication() = default;

bool QtSingleApplication::isRunning()
{
    return m_peer->isClient();
}

bool QtSingleApplication::waitUntilOnlyInstance(int limitMs, int pollMs)
{
    return m_peer->waitUntilSoleInstance(limitMs, pollMs);
}

QString QtSingleApplication::id() const
{
    return m_peer->applicationId();
}

bool QtSingleApplication::sendMessage(const QString &message, int timeout)
{
    return m_peer->sendMessage(message, timeout);
}

void QtSingleApplication::setActivationWindow(QWidget *window, bool activateOnMessage)
{
    if (window) {
        m_activationWindows.removeAll(QPointer<QWidget>(window));
        m_activationWindows.removeAll(QPointer<QWidget>());
        m_activationWindows.append(window);
    } else {
        m_activationWindows.clear();
    }
    if (activateOnMessage)
        connect(this, &QtSingleApplication::messageReceived, this, &QtSingleApplication::activateWindow,
                Qt::UniqueConnection);
    else
        disconnect(this, &QtSingleApplication::messageReceived, this, &QtSingleApplication::activateWindow);
}

QWidget *QtSingleApplication::activationWindow() const
{
    for (auto it = m_activationWindows.crbegin(); it != m_activationWindows.crend(); ++it) {
        if (*it)
            return *it;
    }
    return nullptr;
}

void QtSingleApplication::activateWindow()
{
    QWidget *window = activationWindow();
    if (!window)
        return;
    if (window->isHidden())
        window->showNormal();
    else
        window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
    window->raise();
    // The window's own dialogs come up again above it, in the order they were made, and the top one takes the
    // input. Without a window manager nothing keeps them over their owner: the raise above would bury them, and a
    // dialog that dims its owner (the guide after a meeting) would leave a person facing a dimmed window that ignores
    // every click.
    QWidget *top = window;
    const QList<QWidget *> owned = window->findChildren<QWidget *>();
    for (QWidget *dialog : owned) {
        if (dialog->isWindow() && dialog->windowType() == Qt::Dialog && dialog->isVisible()) {
            dialog->raise();
            top = dialog;
        }
    }
    // A modal dialog of the window is the one that takes input, wherever it stands in that order.
    QWidget *modal = QApplication::activeModalWidget();
    if (modal && modal != window && modal->isVisible() && owned.contains(modal)) {
        modal->raise();
        top = modal;
    }
    top->activateWindow();
}
