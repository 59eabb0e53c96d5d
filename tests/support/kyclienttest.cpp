/*
 * Runs the client and a window manager as child processes and drives them from outside: xdotool
 * supplies mouse and keyboard, and short-lived xcb connections find the windows. A typical path is
 * start(), then settledWindow() for a window role, then a click at an offset from that window's
 * corner, multiplied by clientScale(). Progress is judged by polling window trees, screen grabs or
 * the simulator's call log until they settle or a timeout passes. Most helpers report failure
 * through an empty rectangle, a window id of 0 or false, which the calling test has to check.
 */
#include "kyclienttest.h"

#include "kycache.h"
#include "kycachekeys.h"
#include "kyx11otherclient.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QPixmap>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QScreen>
#include <QSet>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QVector>

#include <xcb/xcb.h>

#include <cstdlib>

namespace KyClientTest {

// Returns the reason why real input cannot be used, or nullptr when it can. The reason is a string
// literal, so the caller must not free it. The platform asked about is the test's own, so a test
// run on the offscreen plugin gets a reason even while an X server is up.
const char *realInputMissing()
{
    if (QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty())
        return "xdotool is not installed";
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        return "needs an X server";
    return nullptr;
}

void acceptPrivacyNotice()
{
    setClientFlag(KyCacheKeys::privacyDisplayed(), true);
}

namespace {
// Places in the sign-in and home windows, from their top-left corners, and the windows' sizes.
const QPoint kAccountField(167, 111);
const QPoint kPasswordField(167, 157);
const QPoint kSignInButton(167, 254);
const QPoint kJoinNumberField(604, 114);
const QPoint kJoinButton(936, 114);
const QPoint kInvitationClose(445, 17);
// A sign-in that brings no invitation spends this whole time waiting, because settledWindow()
// gives up only when its timeout has passed.
constexpr int kInvitationWaitMs = 5000;
} // namespace

// Returns the home window's place in screen pixels, or a null rectangle when a window does not
// settle or the invitation does not go away. Each stage gets the full timeoutMs, so the call as a
// whole can take several times as long.
QRect signInAsDemo(qint64 pid, int timeoutMs)
{
    const int scale = clientScale();
    const ClientWindow signIn = settledWindow(pid, "login", timeoutMs);
    if (signIn.id == 0)
        return QRect();
    // The offsets are in unscaled client pixels: at scale 2 the account field at (167, 111) lies
    // 334 pixels right of and 222 below the window's corner.
    replaceText(signIn.rect.topLeft() + kAccountField * scale, QStringLiteral("demo"));
    replaceText(signIn.rect.topLeft() + kPasswordField * scale, QStringLiteral(KY_SIM_DEMO_PASSWORD));
    restingClickAt(signIn.rect.topLeft() + kSignInButton * scale);
    const ClientWindow home = settledWindow(pid, "home", timeoutMs);
    if (home.id == 0)
        return QRect();
    // The invitation comes a moment after the home window, for a first sign-in only.
    const ClientWindow invitation = settledWindow(pid, "first-video", kInvitationWaitMs);
    if (invitation.id != 0) {
        restingClickAt(invitation.rect.topLeft() + kInvitationClose * scale);
        if (!QTest::qWaitFor([&] { return windowWithRole(pid, "first-video").id == 0; }, timeoutMs))
            return QRect();
    }
    return home.rect;
}

bool joinFromHome(const QRect &home, const QString &number, const QString &callLog, int timeoutMs)
{
    // The closing quote is part of the text looked for, so waiting for number 123 is not satisfied
    // by a call to 1234. The whole log is searched, so a call to the same number made earlier in
    // the same log counts too.
    const QByteArray call = "makeCall {\"number\":\"" + number.toUtf8() + '"';
    replaceText(home.topLeft() + kJoinNumberField * clientScale(), number);
    restingClickAt(home.topLeft() + kJoinButton * clientScale());
    return QTest::qWaitFor([&] { return readFile(callLog).contains(call); }, timeoutMs);
}

bool clickMeetingToolButton(const QRect &meeting, const QPoint &fromBottomLeft, int timeoutMs)
{
    // fromBottomLeft is in unscaled pixels from the meeting window's lower left corner, so a
    // button above the bottom edge has a negative y.
    const QPoint button = meeting.bottomLeft() + fromBottomLeft * clientScale();
    moveTo(QPoint(meeting.center().x(), meeting.bottom() - 100 * clientScale()));
    // The button and what lies around it; not the whole bar, whose microphone button shows the input level.
    const QRect around(button - QPoint(30, 20) * clientScale(), QSize(60, 40) * clientScale());
    if (!waitUntilStill(around, timeoutMs))
        return false;
    restingClickAt(button);
    return true;
}

void setClientFlag(const QString &key, bool value, qint64 userId)
{
    // The test takes on the client's application name while it writes to the store and takes its
    // own back afterwards, so that later code in the test runs under the test's name.
    const QString testName = QCoreApplication::applicationName();
    QCoreApplication::setApplicationName(QStringLiteral("KySelQA"));
    // A user id other than 0 selects that user's store, which has to be open before set() and is
    // closed again straight after. The id is narrowed to 32 bits here, so it must fit in them.
    if (userId != 0)
        KyCache::instance()->openUserStore(qint32(userId));
    KyCache::instance()->set(value, key);
    if (userId != 0)
        KyCache::instance()->closeUserStore();
    QCoreApplication::setApplicationName(testName);
}

// A file that cannot be opened reads as empty, which lets a caller poll a log that the client has
// yet to create.
QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

int clientScale()
{
    // An unset or non-numeric variable reads as 0 and is raised to 1. The value is kept for the
    // life of the process, so changing the variable after the first call has no effect.
    static const int scale = qMax(1, qEnvironmentVariableIntValue("KY_TEST_CLIENT_SCALE"));
    return scale;
}

void xdotool(const QStringList &arguments)
{
    // Blocks until xdotool has exited. The exit code is dropped, so input that failed shows up
    // later, as a wait that times out.
    QProcess::execute(QStringLiteral("xdotool"), arguments);
}

bool start(QProcess &client, const QString &url, const QString &callLog, const QString &scenario, int timeoutMs,
           const QString &errorLog)
{
    // Starts from the test's own environment, so the client inherits the same display. A
    // PYXA_SIM_SCENARIO set there also stays in force when `scenario` is empty.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("PYXA_SIM_CALL_LOG"), callLog);
    if (!scenario.isEmpty())
        environment.insert(QStringLiteral("PYXA_SIM_SCENARIO"), scenario);
    environment.insert(QStringLiteral("QTWEBENGINE_CHROMIUM_FLAGS"), QStringLiteral("--no-sandbox --disable-gpu"));
    // The client alone scaled (a high-density screen); the test reads and drives the screen in its pixels.
    if (clientScale() != 1)
        environment.insert(QStringLiteral("QT_SCALE_FACTOR"), QString::number(clientScale()));
    if (!errorLog.isEmpty()) {
        // The last matching rule wins: the X connection's warnings show whatever the rules before them say.
        const QString rules = environment.value(QStringLiteral("QT_LOGGING_RULES"));
        // Rules already in the environment are kept in front: "*.debug=false" becomes
        // "*.debug=false;qt.qpa.xcb.warning=true".
        environment.insert(QStringLiteral("QT_LOGGING_RULES"),
                           (rules.isEmpty() ? QString() : rules + QLatin1Char(';')) +
                               QStringLiteral("qt.qpa.xcb.warning=true"));
        client.setStandardErrorFile(errorLog);
    }
    client.setProcessEnvironment(environment);
    // Forwarding would send the errors to the test's own error output, so the channels must be
    // separate for the file set above to receive them.
    client.setProcessChannelMode(errorLog.isEmpty() ? QProcess::ForwardedErrorChannel : QProcess::SeparateChannels);
    client.setStandardOutputFile(QProcess::nullDevice());
    client.start(QCoreApplication::applicationDirPath() + QStringLiteral("/KySelQA"),
                 url.isEmpty() ? QStringList() : QStringList{url});
    // True means only that the process was launched. Its windows come later and have to be waited
    // for, for example with settledWindow().
    return client.waitForStarted(timeoutMs);
}

namespace {

xcb_atom_t atomNamed(xcb_connection_t *connection, const char *name)
{
    // The 0 asks the server to create an atom that does not exist yet, so XCB_ATOM_NONE comes back
    // only when the request fails. The caller owns each xcb reply and releases it with free(),
    // which accepts a null reply.
    xcb_intern_atom_reply_t *reply =
        xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 0, uint16_t(qstrlen(name)), name), nullptr);
    const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    std::free(reply);
    return atom;
}

// The property `name` of `window` as 32-bit values of `type`; empty when it is not there.
QVector<quint32> property32(xcb_connection_t *connection, xcb_window_t window, const char *name, xcb_atom_t type)
{
    QVector<quint32> values;
    xcb_get_property_reply_t *reply = xcb_get_property_reply(
        connection, xcb_get_property(connection, 0, window, atomNamed(connection, name), type, 0, 4096), nullptr);
    // A property that is absent comes back with type None and format 0, and one of another type
    // with that type and no data, so both end up as an empty list.
    if (reply && reply->type == type && reply->format == 32) {
        const auto *data = static_cast<const quint32 *>(xcb_get_property_value(reply));
        // The length is in bytes: 12 bytes are 3 values. The 4096 in the request counts 32-bit
        // units, so a longer property is cut off there.
        const int count = xcb_get_property_value_length(reply) / 4;
        values = QVector<quint32>(data, data + count);
    }
    std::free(reply);
    return values;
}

bool windowManagerReady(bool announces)
{
    // It redirects the root's children (also twm, which announces nothing).
    if (!KyX11OtherClient::windowManagerRuns())
        return false;
    if (!announces)
        return true;
    xcb_connection_t *connection = xcb_connect(nullptr, nullptr);
    bool ready = false;
    if (!xcb_connection_has_error(connection)) {
        const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
        // The root names a window which must carry the same property pointing at itself. The
        // root's property can outlive a manager that has died, but that manager's window is gone
        // then, so the second read is empty and the comparison fails.
        const QVector<quint32> check = property32(connection, root, "_NET_SUPPORTING_WM_CHECK", XCB_ATOM_WINDOW);
        ready = !check.isEmpty() &&
                property32(connection, check.first(), "_NET_SUPPORTING_WM_CHECK", XCB_ATOM_WINDOW) == check &&
                !property32(connection, root, "_NET_SUPPORTED", XCB_ATOM_ATOM).isEmpty();
    }
    // xcb_connect() returns an object even when connecting failed, and that one has to be released
    // too.
    xcb_disconnect(connection);
    return ready;
}

} // namespace

// Returns true once the manager has taken over the screen, not merely when its process runs. On
// failure the process is left as it is, so stopping it is up to the owner of `manager`.
bool startWindowManager(QProcess &manager, const QString &program, int timeoutMs)
{
    QString executable = program;
    QStringList arguments;
    if (program == QLatin1String("metacity")) {
        arguments = QStringList{QStringLiteral("--no-composite"), QStringLiteral("--sm-disable")};
    } else if (program == QLatin1String("metacity-composited")) {
        executable = QStringLiteral("metacity");
        arguments = QStringList{QStringLiteral("--composite"), QStringLiteral("--sm-disable")};
    } else if (program == QLatin1String("i3")) {
        // A minimal configuration: no start-up wizard, the default tiling rules, and the usual key that toggles a
        // window between tiled and floating.
        static QTemporaryDir configDir;
        // The directory is static because i3 is given only a path: a local one would be deleted on
        // return, along with the configuration file.
        const QString config = configDir.filePath(QStringLiteral("i3.config"));
        QFile file(config);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
            file.write("font pango:monospace 8\nfocus_follows_mouse no\nbindsym Mod1+Shift+space floating toggle\n") <
                0)
            return false;
        file.close();
        arguments = QStringList{QStringLiteral("-c"), config};
    }
    manager.start(executable, arguments);
    if (!manager.waitForStarted(timeoutMs))
        return false;
    const bool announces = program != QLatin1String("twm");
    if (QTest::qWaitFor([announces] { return windowManagerReady(announces); }, timeoutMs))
        return true;
    // What became of it, for the report: gone (with its own words) or running without taking the screen.
    const bool running = manager.state() != QProcess::NotRunning;
    qWarning("%s on %s: %s, %s the root window's children; it said: %s", qPrintable(program),
             qgetenv("DISPLAY").constData(),
             running ? "running" : qPrintable(QStringLiteral("exited with %1").arg(manager.exitCode())),
             KyX11OtherClient::windowManagerRuns() ? "redirects" : "does not redirect",
             (manager.readAllStandardError() + manager.readAllStandardOutput()).right(2000).constData());
    return false;
}

// Returns the picture even when it could not be saved; `saved` may be null if the caller does not
// care. The file goes next to the test program, and the extension of fileName decides its format.
QImage keepScreenshot(const QString &fileName, bool *saved)
{
    QScreen *screen = QGuiApplication::primaryScreen();
    const QPixmap shot = screen ? screen->grabWindow(0) : QPixmap();
    const QString path = QDir(QCoreApplication::applicationDirPath()).filePath(fileName);
    const bool written = !shot.isNull() && shot.save(path);
    if (written)
        qInfo("screenshot: %s", qPrintable(path));
    if (saved)
        *saved = written;
    return shot.toImage().convertToFormat(QImage::Format_RGB32);
}

namespace {
// The smallest rectangle holding every pixel in which two pictures of one size differ.
QRect changedPart(const QImage &before, const QImage &after)
{
    QRect changed;
    if (before.size() != after.size())
        return after.rect();
    for (int y = 0; y < after.height(); ++y) {
        // Reading scan lines as QRgb relies on both pictures having 32 bits per pixel, which
        // grabArea() ensures by converting to Format_RGB32.
        const QRgb *a = reinterpret_cast<const QRgb *>(before.constScanLine(y));
        const QRgb *b = reinterpret_cast<const QRgb *>(after.constScanLine(y));
        for (int x = 0; x < after.width(); ++x) {
            if (a[x] != b[x])
                changed |= QRect(x, y, 1, 1);
        }
    }
    return changed;
}
} // namespace

QImage grabArea(const QRect &area)
{
    QScreen *screen = QGuiApplication::primaryScreen();
    if (!screen)
        return QImage();
    return screen->grabWindow(0, area.x(), area.y(), area.width(), area.height())
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
}

// Looks every 50 ms and succeeds once the area has gone 300 ms without a change; each change
// starts the 300 ms again. A timeout shorter than that leaves little chance of success even on a
// still screen.
bool waitUntilStill(const QRect &area, int timeoutMs)
{
    constexpr int kStillMs = 300;
    constexpr int kLookEveryMs = 50;
    QDeadlineTimer deadline(timeoutMs);
    QImage last = grabArea(area);
    QElapsedTimer unchanged;
    unchanged.start();
    QRect changed;
    while (!deadline.hasExpired()) {
        QTest::qWait(kLookEveryMs);
        const QImage now = grabArea(area);
        if (now != last) {
            changed = changedPart(last, now);
            last = now;
            unchanged.restart();
        } else if (unchanged.elapsed() >= kStillMs) {
            return true;
        }
    }
    // The difference is measured from the corner of `area`, so it is moved to screen coordinates
    // for the message. It covers the last change seen, not all of them together.
    const QRect where = changed.translated(area.topLeft());
    qWarning("still changing on the screen at %d,%d %dx%d", where.x(), where.y(), where.width(), where.height());
    return false;
}

// `before` has to be a grab of the same area taken before the action that should change it; a
// picture of another size counts as a change straight away.
bool waitForChange(const QRect &area, const QImage &before, int timeoutMs)
{
    QDeadlineTimer deadline(timeoutMs);
    if (!QTest::qWaitFor([&] { return grabArea(area) != before; }, timeoutMs))
        return false;
    // Both waits share one timeout: with 5000 ms given and the change seen after 1200 ms, about
    // 3800 ms are left for the area to become still.
    return waitUntilStill(area, int(qMax<qint64>(deadline.remainingTime(), 0)));
}

bool holdsFor(const std::function<bool()> &condition, int durationMs)
{
    // The condition is tested at the start, about every 100 ms, and once more at the end. Even a
    // duration of 0 therefore gives two tests, 100 ms apart.
    QDeadlineTimer deadline(durationMs);
    do {
        if (!condition())
            return false;
        QTest::qWait(100);
    } while (!deadline.hasExpired());
    return condition();
}

// Returns the lines of the error output that count as X errors of the client. With a clientWindow
// of 0 nothing can be told apart by owner, so every matching line is returned.
QList<QByteArray> clientXErrors(const QByteArray &errorOutput, quint32 clientWindow)
{
    // "XCB error: 3 (BadWindow), sequence: 904, resource id: 4194651, major code: 40 (TranslateCoords), ..."
    static const QRegularExpression xcb(QStringLiteral("XCB error: (\\d+) .*resource id: (\\d+), major code: (\\d+)"));
    // The X server gives each client ids under a base of its own; the low 21 bits (Xvfb's and Xorg's id mask) are
    // the client's to choose.
    constexpr quint32 kIdMask = 0x1fffff;
    constexpr int kBadWindow = 3;
    static const QSet<int> queries{3 /* GetWindowAttributes */, 14 /* GetGeometry */,  15 /* QueryTree */,
                                   20 /* GetProperty */,        38 /* QueryPointer */, 40 /* TranslateCoords */};
    QList<QByteArray> errors;
    for (const QByteArray &line : errorOutput.split('\n')) {
        if (!line.contains("XCB error") && !line.contains("X Error") && !line.contains("BadMatch") &&
            !line.contains("BadWindow"))
            continue;
        const QRegularExpressionMatch match = xcb.match(QString::fromLatin1(line));
        if (match.hasMatch() && clientWindow) {
            // Resource id 4194651 is 0x40015b, whose base is 0x400000. For a client window
            // 0x600007 the base is 0x600000, so the id belongs to another client.
            const bool foreign = (match.captured(2).toUInt() & ~kIdMask) != (clientWindow & ~kIdMask);
            // Another client's window can vanish between being learned of and being asked about,
            // so BadWindow from a pure query on it is expected. An error on the client's own
            // window, or from a request that changes something, is still reported.
            if (match.captured(1).toInt() == kBadWindow && foreign && queries.contains(match.captured(3).toInt()))
                continue;
        }
        errors << line;
    }
    return errors;
}

namespace {
QList<QRect> rectsOf(const QList<ClientWindow> &windows)
{
    QList<QRect> rects;
    for (const ClientWindow &window : windows)
        rects << window.rect;
    return rects;
}
} // namespace

namespace {
// The visible windows under `parent` that carry `pid` as their _NET_WM_PID, added to `found` in xdotool's search
// order: the matching children of a window, then the matches under each child in turn.
void collectWindowsOf(xcb_connection_t *connection, xcb_window_t root, xcb_window_t parent, xcb_atom_t pidAtom,
                      quint32 pid, QList<ClientWindow> *found)
{
    xcb_query_tree_reply_t *tree = xcb_query_tree_reply(connection, xcb_query_tree(connection, parent), nullptr);
    if (!tree)
        return;
    const xcb_window_t *childIds = xcb_query_tree_children(tree);
    // Copied because the ids lie inside the reply, which is freed on the next line.
    const QVector<xcb_window_t> children(childIds, childIds + xcb_query_tree_children_length(tree));
    std::free(tree);
    QVector<xcb_get_window_attributes_cookie_t> attributes;
    QVector<xcb_get_property_cookie_t> pids;
    // All requests go out before the first reply is read, which saves a round trip to the server
    // per window. Replies are matched by index, so both lists must stay in the order of
    // `children`.
    for (const xcb_window_t child : children) {
        attributes << xcb_get_window_attributes(connection, child);
        pids << xcb_get_property(connection, 0, child, pidAtom, XCB_ATOM_CARDINAL, 0, 1);
    }
    for (int i = 0; i < children.size(); ++i) {
        xcb_get_window_attributes_reply_t *attribute =
            xcb_get_window_attributes_reply(connection, attributes.at(i), nullptr);
        xcb_get_property_reply_t *property = xcb_get_property_reply(connection, pids.at(i), nullptr);
        const bool viewable = attribute && attribute->map_state == XCB_MAP_STATE_VIEWABLE;
        const bool ours = property && property->format == 32 && xcb_get_property_value_length(property) == 4 &&
                          *static_cast<const quint32 *>(xcb_get_property_value(property)) == pid;
        std::free(attribute);
        std::free(property);
        if (!viewable || !ours)
            continue;
        xcb_get_geometry_reply_t *geometry =
            xcb_get_geometry_reply(connection, xcb_get_geometry(connection, children.at(i)), nullptr);
        // The geometry's own x and y are relative to the parent, which may be a window manager's
        // frame. Translating the window's (0, 0) to the root gives its place on the screen.
        xcb_translate_coordinates_reply_t *place = xcb_translate_coordinates_reply(
            connection, xcb_translate_coordinates(connection, children.at(i), root, 0, 0), nullptr);
        if (geometry && place)
            *found << ClientWindow{children.at(i),
                                   QRect(place->dst_x, place->dst_y, geometry->width, geometry->height)};
        std::free(geometry);
        std::free(place);
    }
    // Goes below children that did not match as well: a window manager's frame does not carry the
    // client's pid, but the client's window lies inside it.
    for (const xcb_window_t child : children)
        collectWindowsOf(connection, root, child, pidAtom, pid, found);
}
} // namespace

// One look at the whole window tree, taken with the server held: the client makes and drops native child windows
// all the time in a meeting, and a walk the client can change under it would see some windows and miss others.
QList<ClientWindow> windowsOf(qint64 pid)
{
    QList<ClientWindow> windows;
    xcb_connection_t *connection = xcb_connect(nullptr, nullptr);
    if (!xcb_connection_has_error(connection)) {
        const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
        // Looked up before the grab, so that the server is held for the walk alone.
        const xcb_atom_t pidAtom = atomNamed(connection, "_NET_WM_PID");
        xcb_grab_server(connection);
        collectWindowsOf(connection, root, root, pidAtom, quint32(pid), &windows);
        xcb_ungrab_server(connection);
        // The ungrab request is only buffered until now; flushing sends it, so that the other
        // clients can go on.
        xcb_flush(connection);
    }
    xcb_disconnect(connection);
    return windows;
}

namespace {
QByteArray windowRole(xcb_connection_t *connection, xcb_window_t window)
{
    xcb_get_property_reply_t *reply = xcb_get_property_reply(
        connection,
        xcb_get_property(connection, 0, window, atomNamed(connection, "WM_WINDOW_ROLE"), XCB_ATOM_STRING, 0, 64),
        nullptr);
    QByteArray role;
    // The data has no terminating zero, so the length is passed along. The 64 units requested
    // allow for a role of up to 256 bytes.
    if (reply && reply->format == 8)
        role =
            QByteArray(static_cast<const char *>(xcb_get_property_value(reply)), xcb_get_property_value_length(reply));
    std::free(reply);
    return role;
}

ClientWindow lookForRole(qint64 pid, const QByteArray &role)
{
    const QList<ClientWindow> windows = windowsOf(pid);
    ClientWindow found;
    xcb_connection_t *connection = xcb_connect(nullptr, nullptr);
    if (!xcb_connection_has_error(connection)) {
        // The roles are read after the server has been released. A window destroyed since then
        // yields an empty role and is passed over; the first match in tree order wins.
        for (const ClientWindow &window : windows) {
            if (windowRole(connection, window.id) == role) {
                found = window;
                break;
            }
        }
    }
    xcb_disconnect(connection);
    return found;
}
} // namespace

// Gives a window only if two looks in a row find the same id at the same place. One that is moving
// or being replaced comes back as id 0, just like one that is absent.
ClientWindow windowWithRole(qint64 pid, const QByteArray &role)
{
    const ClientWindow first = lookForRole(pid, role);
    if (first.id == 0)
        return first;
    const ClientWindow second = lookForRole(pid, role);
    return second.id == first.id && second.rect == first.rect ? first : ClientWindow();
}

ClientWindow settledWindow(qint64 pid, const QByteArray &role, int timeoutMs)
{
    // One look at a time: a window on the move would make two looks in a row disagree.
    return settledWindow([pid, &role] { return lookForRole(pid, role); }, timeoutMs);
}

// Polls `find` until it has given the same window at the same place for 500 ms, and returns id 0
// on timeout. An id of 0 restarts that count, so an absent window does not pass as settled.
ClientWindow settledWindow(const std::function<ClientWindow()> &find, int timeoutMs)
{
    constexpr int kSettledMs = 500;
    // A window that the window manager and the client keep moving between them is taken where it is after this.
    constexpr int kSettleAtMostMs = 3000;
    constexpr int kLookEveryMs = 100;
    QDeadlineTimer deadline(timeoutMs);
    ClientWindow last;
    QElapsedTimer unchanged;
    QElapsedTimer shown;
    unchanged.start();
    while (!deadline.hasExpired()) {
        const ClientWindow now = find();
        if (now.id != 0 && !shown.isValid())
            shown.start();
        if (now.id == 0 || now.id != last.id || now.rect != last.rect) {
            last = now;
            unchanged.restart();
        } else if (unchanged.elapsed() >= kSettledMs) {
            return last;
        }
        // Counted from the first sighting and not reset by moves: a window that shifts at each
        // look is returned as it stands about 3 seconds after it appeared.
        if (now.id != 0 && shown.elapsed() >= kSettleAtMostMs)
            return now;
        QTest::qWait(kLookEveryMs);
    }
    return ClientWindow();
}

// Lists the viewable windows of all processes that the window manager says it manages. The list
// comes from _NET_CLIENT_LIST, so under a manager that does not keep that property the result is
// empty.
QList<ClientWindow> managedWindows()
{
    QList<ClientWindow> windows;
    xcb_connection_t *connection = xcb_connect(nullptr, nullptr);
    if (!xcb_connection_has_error(connection)) {
        const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
        const QVector<quint32> listed = property32(connection, root, "_NET_CLIENT_LIST", XCB_ATOM_WINDOW);
        QVector<xcb_get_window_attributes_cookie_t> attributes;
        QVector<xcb_get_geometry_cookie_t> geometries;
        QVector<xcb_translate_coordinates_cookie_t> places;
        for (const quint32 window : listed) {
            attributes << xcb_get_window_attributes(connection, window);
            geometries << xcb_get_geometry(connection, window);
            places << xcb_translate_coordinates(connection, window, root, 0, 0);
        }
        // A window destroyed meanwhile answers with an error instead, and is left out.
        for (int i = 0; i < listed.size(); ++i) {
            xcb_get_window_attributes_reply_t *attribute =
                xcb_get_window_attributes_reply(connection, attributes.at(i), nullptr);
            xcb_get_geometry_reply_t *geometry = xcb_get_geometry_reply(connection, geometries.at(i), nullptr);
            xcb_translate_coordinates_reply_t *place =
                xcb_translate_coordinates_reply(connection, places.at(i), nullptr);
            if (attribute && attribute->map_state == XCB_MAP_STATE_VIEWABLE && geometry && place)
                windows << ClientWindow{listed.at(i),
                                        QRect(place->dst_x, place->dst_y, geometry->width, geometry->height)};
            std::free(attribute);
            std::free(geometry);
            std::free(place);
        }
    }
    xcb_disconnect(connection);
    return windows;
}

QList<QRect> visibleWindows(qint64 pid)
{
    // Two looks that agree, so a window caught while it is being mapped, moved or withdrawn (the sign-in window
    // handing over to the home window) does not count; after a few tries the last look is taken as it is.
    constexpr int kTries = 10;
    QList<QRect> previous = rectsOf(windowsOf(pid));
    // The rectangles are compared in tree order, without ids: windows that merely change places in
    // that order count as a difference, while one replaced by another of the same place and size
    // does not.
    for (int i = 0; i < kTries; ++i) {
        const QList<QRect> current = rectsOf(windowsOf(pid));
        if (current == previous)
            return current;
        previous = current;
    }
    return previous;
}

quint32 focusedWindow()
{
    QProcess focus;
    focus.start(QStringLiteral("xdotool"), {QStringLiteral("getwindowfocus"), QStringLiteral("-f")});
    focus.waitForFinished(30000);
    // If xdotool fails or prints nothing, the conversion gives 0, meaning no window.
    return focus.readAllStandardOutput().trimmed().toUInt();
}

void clickAt(const QPoint &point)
{
    // Move and click go in one xdotool command, so no second process has to start between them.
    QProcess::execute(QStringLiteral("xdotool"),
                      {QStringLiteral("mousemove"), QString::number(point.x()), QString::number(point.y()),
                       QStringLiteral("click"), QStringLiteral("1")});
}

void moveTo(const QPoint &point)
{
    xdotool({QStringLiteral("mousemove"), QString::number(point.x()), QString::number(point.y())});
}

void restingClickAt(const QPoint &point)
{
    moveTo(point);
    // Gives the client time to notice the pointer's arrival before the button goes down.
    QTest::qWait(300);
    clickAt(point);
}

void dragAlong(const QPoint &from, const QPoint &to, int steps)
{
    moveTo(from);
    QTest::qWait(100);
    xdotool({QStringLiteral("mousedown"), QStringLiteral("1")});
    for (int i = 1; i <= steps; ++i) {
        // Each point is worked out from the start, so rounding errors do not add up and the last
        // step lands exactly on `to`. From x 0 to 10 in 4 steps the pointer stops at 3, 5, 8 and
        // 10.
        const QPoint point = from + (to - from) * i / steps;
        QTest::qWait(30);
        moveTo(point);
    }
    QTest::qWait(100);
    xdotool({QStringLiteral("mouseup"), QStringLiteral("1")});
}

void skipFirstCallGuide(qint64 userId)
{
    const QString testName = QCoreApplication::applicationName();
    QCoreApplication::setApplicationName(QStringLiteral("KySelQA"));
    const QString known = KyCache::instance()->getString(KyCacheKeys::firstVideoUserIds());
    // The ids are kept in one string, each followed by a dash: with "7-" stored, adding 12 gives
    // "7-12-".
    const QString entry = QString::number(userId) + QLatin1Char('-');
    if (!known.contains(entry))
        KyCache::instance()->set(known + entry, KyCacheKeys::firstVideoUserIds());
    QCoreApplication::setApplicationName(testName);
}

// Takes the first visible window of the process, in tree order, whose width and height lie within
// both limits, the limits included. As in windowWithRole(), a second look has to find the same
// rectangle, otherwise the result is null.
QRect windowSized(qint64 pid, const QSize &min, const QSize &max)
{
    const auto find = [&] {
        for (const ClientWindow &window : windowsOf(pid)) {
            const QSize size = window.rect.size();
            if (size.width() >= min.width() && size.width() <= max.width() && size.height() >= min.height() &&
                size.height() <= max.height())
                return window.rect;
        }
        return QRect();
    };
    const QRect first = find();
    return first.isValid() && find() == first ? first : QRect();
}

// Returns the first and last row of each run of dark rows, in the image's own coordinates. One
// pixel with a grey value under `below` makes a row dark. An area outside the image gives an empty
// list.
QList<QPair<int, int>> darkBands(const QImage &image, const QRect &area, int below)
{
    QList<QPair<int, int>> bands;
    const QRect inside = area & image.rect();
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
        bool dark = false;
        for (int x = inside.left(); x <= inside.right() && !dark; ++x)
            dark = qGray(image.pixel(x, y)) < below;
        if (!dark)
            continue;
        // A dark row directly under the last band extends it, any other opens a new one: dark rows
        // 10, 11, 12 and 20 give {10, 12} and {20, 20}.
        if (!bands.isEmpty() && bands.last().second == y - 1)
            bands.last().second = y;
        else
            bands.append({y, y});
    }
    return bands;
}

void typeText(const QString &text)
{
    QProcess::execute(QStringLiteral("xdotool"),
                      {QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("30"), text});
}

void replaceText(const QPoint &field, const QString &text)
{
    restingClickAt(field);
    QTest::qWait(300);
    // Selects what the field already holds, so that the typed text takes its place instead of
    // being added to it.
    xdotool({QStringLiteral("key"), QStringLiteral("ctrl+a")});
    typeText(text);
}

void pressKeys(const QString &keys)
{
    // `keys` is passed as one argument, so it names one key or combination, such as "ctrl+a".
    QProcess::execute(QStringLiteral("xdotool"), {QStringLiteral("key"), keys});
}

} // namespace KyClientTest
