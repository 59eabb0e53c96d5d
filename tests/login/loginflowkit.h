#pragma once

// The login window's code, registration and recovery flows as their tests drive them: the process's adaptor on the
// simulated SDK with the demo account and a two-step account, and the windows a test leaves behind cleared away.

#include "pyxasimcontrol.h"

#include <QString>

class HomeWidget;
class LoginWindow;

namespace LoginFlowKit {
constexpr int kWaitMs = 10000;
// The demo account (phone +86-13800000000, code 123456, e-mail demo@sim.kyselqa.invalid) and "twostep" (password
// kTwoStepPassword, phone +44-7700900123, code 654321, asks for the second factor).
extern const char kTwoStepPassword[];

// Starts the adaptor (SDK log under `logDir`) and registers the home window stand-in; the control interface, or
// null when the SDK did not start.
PyxaSim::IPyxaSimControl *start(const QString &logDir);
// Loads the scenario afresh, forgets saved accounts, scripts and the call log; the UI language back to Chinese.
bool reset(PyxaSim::IPyxaSimControl *control);
// Signs out and deletes every login and home window, then forgets scripts and the call log; false when the SDK
// did not answer the sign-out.
bool closeWindows(PyxaSim::IPyxaSimControl *control);
HomeWidget *shownHome();
// A login window of mode 1 (nothing signs in by itself), shown.
LoginWindow *openLogin();
// Chooses a calling code with the code tab's country picker.
void chooseAreaCode(LoginWindow *login, int code);
} // namespace LoginFlowKit
