#pragma once

#include <QPointer>
#include <QString>
#include <QStringList>

class LoginWindow;
class QtSingleApplication;
class privacyNotice;

// The steps of main, in the order main takes them (main.cpp holds the order; these hold the steps, so that tests
// can run them one by one).
namespace KyStartup {

constexpr int kForwardTimeoutMs = 5000;
constexpr char kWakeUpMessage[] = "Wake up KySelqa";
// Exit codes: 0 served, or a forwarded message was delivered; 1 the message was not delivered.
constexpr int kExitForwardFailed = 1;

// Before the application object (and after the program registered the account database's SQL driver,
// KySqlCipherDriver): the resource bundle, the local cloud configuration, high-DPI scaling and the seams through which the lower layers reach the UI language, the
// application's display name and the cloud configuration's extra launch scheme.
void prepareBeforeApplication();
// The cloud value "appNameEn": the single-instance identifier and, later, the application name.
QString applicationId();
// A launch URL that signs in silently has set the window shield's flag: raise the shield now.
void raiseWindowShieldIfSigningIn();

// What a second instance sends: the first argument after the program, or the wake-up text without one.
QString forwardedMessage(const QStringList &arguments);
// Sends forwardedMessage of the launch arguments as given (KyApplication::launchArguments); true when the running
// instance acknowledged it within kForwardTimeoutMs.
bool forward(QtSingleApplication &app);

// The serving instance's services, from the server settings to the face manager.
void bringUpServices(const QString &appId);
// The value of QTWEBENGINE_REMOTE_DEBUGGING while web-view debugging is on ("127.0.0.1:<port>"), else empty.
QString webEngineRemoteDebugging();
// Sets QTWEBENGINE_REMOTE_DEBUGGING only while web-view debugging is on; otherwise leaves the environment alone.
void applyWebEngineDebugging();
// Every command-line argument, the program path first, one line each, with secrets masked.
void logArguments(int argc, char **argv);

// The notice is due when the cloud asks for it ("showLicenseInfo" exactly "true"), it was not accepted before and
// the build is not of the custom type "qorn".
bool privacyNoticeDue(bool displayed, const QString &customType, const QString &showLicenseInfo);
// The same with the stored flag, the build's custom type and the cloud value.
bool privacyNoticeDue();

// Whether the login window stays unseen at start-up: the launch URL joins a meeting (a join kind with a number),
// which the join-by-link window and then the meeting window take on at once, and nothing asks for the login window
// first (the privacy notice's gate, an automatic sign-in that goes before the launch URL).
bool loginWindowUnseen(const QString &launchUrl, bool privacyGate, bool autoLogin);

struct FirstWindows
{
    QPointer<privacyNotice> notice;
    QPointer<LoginWindow> login;
};
// Shows the privacy notice when due, then the login window beneath it (made but not shown for a launch URL that
// joins a meeting), and wires the notice's answer to the login window (agree: its waiting launch event goes on;
// refuse: it closes).
FirstWindows showFirstWindows();

// The browser module (libKySelQAWeb.so) beside the executable.
QString webModuleFile();
// Loads the browser module a moment after the first windows appeared, so that the first page opens without the wait.
void loadWebModuleWhenIdle();

// After the event loop: network detector, upgrade controller, H5 window, SDK, in this order.
void shutDown();

} // namespace KyStartup
