#pragma once

#include <QImage>
#include <QList>
#include <QPair>
#include <QPoint>
#include <QProcess>
#include <QRect>
#include <QString>

#include <functional>

// Tests that start the built client (beside the test executable) on the simulated SDK and look at the screen.
namespace KyClientTest {
// Why the real client cannot be driven by real input here ("xdotool is not installed", "needs an X server"), or null
// when it can.
const char *realInputMissing();
// The client keeps its data under its own name: accept the privacy notice there, so it goes straight on.
void acceptPrivacyNotice();
// Signs the demo account in on the client's sign-in window, by real input, and waits for the home window; the
// first call's invitation that comes with a first sign-in is closed by its ×. The windows are found by their roles
// and used once settled; the places in them scale with the client (clientScale). The home window's place, or an
// empty rectangle when it did not come within `timeoutMs`.
QRect signInAsDemo(qint64 pid, int timeoutMs);
// Types `number` into the home window's join field and clicks "加入会议"; true once the call log names the call.
bool joinFromHome(const QRect &home, const QString &number, const QString &callLog, int timeoutMs);
// Brings up the meeting window's tool bar (it shows while the pointer moves over the window) and, once the bar has
// come to rest around the button at `fromBottomLeft` (from the window's bottom-left corner), clicks it. False when
// it kept changing there for `timeoutMs`.
bool clickMeetingToolButton(const QRect &meeting, const QPoint &fromBottomLeft, int timeoutMs);
// Sets a flag of the client's own data (a setting it reads at start), kept under its name as the notice is. A
// setting of a user (a key of the user store) needs that user's id: the client reads it once that user signed in.
void setClientFlag(const QString &key, bool value, qint64 userId = 0);
// The simulated service's demo account.
constexpr qint64 kDemoUserId = 10001;
// The scale the client runs at (KY_TEST_CLIENT_SCALE, whole numbers; 1 when unset): start() hands it to the client
// as QT_SCALE_FACTOR, and the client's places and sizes on the screen are that many times its own.
int clientScale();
// Starts the client with `url` (none when empty), its SDK calls logged to `callLog`, on `scenario` when given. False
// when it did not start within `timeoutMs`. With `errorLog` the client's standard error goes to that file instead of
// the test's, with the X connection's warnings (X errors) switched on.
bool start(QProcess &client, const QString &url, const QString &callLog, const QString &scenario, int timeoutMs,
           const QString &errorLog = QString());
// Starts the window manager `program` on the test's X server and waits until it is ready, within `timeoutMs`: it
// redirects the root window's children (ICCCM), and a manager with EWMH (any but twm) has also announced itself and
// what it supports. A client started earlier would see a bare desktop: Qt reads the manager's features once, at its
// start. False when the manager did not get there. "metacity" runs without its compositor, "metacity-composited"
// with it; "i3" runs on a minimal configuration in which Alt+Shift+space toggles the focused window between tiled
// and floating.
bool startWindowManager(QProcess &manager, const QString &program, int timeoutMs);
// A screenshot of the primary screen (RGB32), also saved beside the test's output under `fileName` for a person to
// look at; `saved` tells whether that worked.
QImage keepScreenshot(const QString &fileName, bool *saved = nullptr);
// The screen inside `area` as it is now (RGB32); the pointer is not in it.
QImage grabArea(const QRect &area);
// Waits until `area` of the screen has looked the same for 300 ms: what the client was drawing there is done (a
// blinking text cursor leaves it still for half a second at a time). False when it kept changing for `timeoutMs`.
bool waitUntilStill(const QRect &area, int timeoutMs);
// Waits until `area` of the screen looks other than `before` (a grabArea of it) and then until it is still: what a
// click there started has been drawn. False when it did not change, or did not come to rest, within `timeoutMs`.
bool waitForChange(const QRect &area, const QImage &before, int timeoutMs);
// Whether `condition` holds on every look, every 100 ms, for `durationMs`: that something does not happen (a window
// hides, is buried) is seen over a stretch of time, not at its end only. False at the first look it fails.
bool holdsFor(const std::function<bool()> &condition, int durationMs);
// A window of the client on the X server: its id and its place on the screen.
struct ClientWindow
{
    quint32 id = 0;
    QRect rect;
};
// The client's visible windows (top-level and native children), found by the client's process id in one look at the
// X server's window tree.
QList<ClientWindow> windowsOf(qint64 pid);
// The client's visible window with this window role (WM_WINDOW_ROLE, which the client gives its main windows:
// "login", "home", "meeting", "first-video"), the same on two looks in a row; id 0 when there is none.
ClientWindow windowWithRole(qint64 pid, const QByteArray &role);
// Waits until the client's window with `role` shows and has kept its place and size for half a second: the window
// manager has placed it and the client has laid it out, so a click lands where the test aims. A window still on the
// move 3 s after it showed is taken where it is then. Id 0 when none showed within `timeoutMs`.
ClientWindow settledWindow(qint64 pid, const QByteArray &role, int timeoutMs);
// The same for the window `find` looks for, one look each call (id 0 while there is none): a pop-up without a role,
// found by its size.
ClientWindow settledWindow(const std::function<ClientWindow()> &find, int timeoutMs);
// The windows the window manager manages (its client list, EWMH) that are on the screen, whoever made them, with their
// places: one short look through the test's own X connection, quick enough to catch a message shown for a moment.
QList<ClientWindow> managedWindows();
// The client's visible windows on the X server, found by the client's process id; the
// same list on two looks in a row, so a window in the middle of being shown or withdrawn is not half counted.
QList<QRect> visibleWindows(qint64 pid);
// The window that holds the X input focus (0 when none or when xdotool fails): a window a person can type into.
quint32 focusedWindow();
// The whole of a file (the call log, an error log); empty when it cannot be read.
QByteArray readFile(const QString &path);
// The X errors in a client's error output that the client answers for, one line each; empty when there are none.
// Left out: BadWindow on a query (tree, geometry, attributes, property, pointer, coordinates) about a window of
// another client, which that client may destroy at any moment; no client can avoid that race, and Qt's own tree walks
// (finding the window under the pointer) run into it. `clientWindow` is any window of the client, which tells its
// resource ids apart.
QList<QByteArray> clientXErrors(const QByteArray &errorOutput, quint32 clientWindow);
// An xdotool command, run to its end.
void xdotool(const QStringList &arguments);
// The pointer moved to a screen point.
void moveTo(const QPoint &point);
// A left click at a screen point, and text typed into the focused window, through xdotool.
void clickAt(const QPoint &point);
// A left click after the pointer rested a moment on the point, as a hand's does: tool bars and hover states show
// on the way there.
void restingClickAt(const QPoint &point);
// A press at `from`, the pointer moved through `steps` points on the straight line to `to`, and the release there.
void dragAlong(const QPoint &from, const QPoint &to, int steps);
void typeText(const QString &text);
// The text of an input field replaced: a resting click into it, everything selected, the text typed.
void replaceText(const QPoint &field, const QString &text);
// A key or key combination pressed and released through xdotool ("ctrl+a", "Return").
void pressKeys(const QString &keys);
// The resting click under the name the meeting-window client tests use.
inline void hoverClick(const QPoint &point)
{
    restingClickAt(point);
}
// The client's first-call guide stays away for the account with this user id, as for one that had its first call.
void skipFirstCallGuide(qint64 userId);
// The client's visible window (top-level or native child) whose size lies between `min` and `max`, and that was
// there on two looks in a row; an empty rectangle when there is none.
QRect windowSized(qint64 pid, const QSize &min, const QSize &max);
// The rows of `area` in `image` holding a pixel darker than the grey level `below`, gathered into bands of
// consecutive rows (first and last row of each band): the lines of dark text and frames on a light window.
QList<QPair<int, int>> darkBands(const QImage &image, const QRect &area, int below);
} // namespace KyClientTest
