#pragma once

#include <QObject>
#include <QString>

#include <functional>

// Decides what a launch URL does: bring the client forward, or publish its launch event on KyEventBus (type 1002)
// for the login, home, join-by-link and meeting windows; an external sign-in first raises the window shield
// (KyHookManager::setSDKLogining). The application object owns one and hands it every launch URL and every
// single-instance message.
//
// Seams, each set by the layer that owns the answer (GUI thread, before the first URL arrives):
// - setAutoLoginStatusReader: the application store's text "vantor://qt.app.service/login/autoLoginStatus".
//   Default: the empty text, i.e. automatic sign-in is not on.
// - setLoginStateReader: the SDK adaptor's cached login state. Default: -1 (no adaptor, state unknown), which is
//   never the "no sign-in yet" state 3, so without the adaptor no URL raises the shield.
// - setActivateWindow: brings the client's main window to the front (the single-instance layer's activateWindow).
//   Default: does nothing.
class KySchemeReceiver : public QObject
{
    Q_OBJECT

public:
    // The adaptor's login state before any sign-in.
    static constexpr int LoginStateNone = 3;

    explicit KySchemeReceiver(QObject *parent = nullptr);
    ~KySchemeReceiver() override;

    void setAutoLoginStatusReader(std::function<QString()> reader);
    void setLoginStateReader(std::function<int()> reader);
    void setActivateWindow(std::function<void()> activate);

    // The text with every secret value replaced by "***" (KySecretMask): for every place that logs a launch URL or
    // a command-line argument.
    static QString maskSecrets(const QString &text);

public slots:
    void onSchemeReceived(const QString &scheme);

private:
    void _activate();

    std::function<QString()> m_autoLoginStatus;
    std::function<int()> m_loginState;
    std::function<void()> m_activateWindow;
};
