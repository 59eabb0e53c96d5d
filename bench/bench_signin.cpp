// Sign-in as a person does it, on an X server (xvfb-run -a build/bench/bench_signin): the built client starts on the
// simulated SDK with a fresh user (the privacy notice already accepted), and once its login window is shown xdotool
// clicks the account field and types "demo", clicks the password field and types the password, and presses Enter.
// Measured: from the Enter key to the home window being mapped (the X server's MapNotify of a top-level window as
// wide as the home window, read on the root window by this process). Beside it in the same run, interleaved: the
// floor, a bare Qt Widgets program (bench_startup --floor) from its start to its window being mapped. Prints the
// medians of kRounds rounds, their ratio and the goal (sign-in at most 1.5 times the floor). The client's own part
// (its "onLoginClicked Enter" log line to the map) is printed too, for the share of xdotool's key delivery.
// Usage: bench_signin [client executable], by default build/bin/KySelQA.

#include "kycache.h"
#include "kycachekeys.h"
#include "benchprocess.h"
#include "benchsmoke.h"
#include "kyclienttest.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QPoint>
#include <QProcess>
#include <QSize>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <xcb/xcb.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fcntl.h>
#include <functional>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {
using BenchProcess::median;
using BenchProcess::monotonicMs;
const int kRounds = BenchSmoke::scaled(7);
constexpr int kWaitMs = 30000;
// After its login window shows, the client finishes its start (the browser module, the saved accounts) before a
// person has typed anything: the input starts this long after the window.
constexpr int kSettleMs = 2500;
// A start that follows another process's exit at once is slowed while the X server and the kernel clean up.
constexpr useconds_t kQuietUs = 300 * 1000;
constexpr double kGoal = 1.5;
// The windows told apart by their width: the home window is about 1050 wide, the login window 334, the floor 480.
constexpr int kHomeMinWidth = 900;
constexpr int kFloorWidth = 480;
const QSize kLoginSize(334, 447);
// Places in the login window, from its top-left corner.
const int kFieldX = 167;
const int kAccountY = 111;
const int kPasswordY = 157;
const char kLoginShownLine[] = "\"line\":\"UI LoginWindow::showEvent\"";
const char kEnterLine[] = "\"line\":\"UI LoginWindow::onLoginClicked Enter\"";

void xdotool(const QStringList &arguments)
{
    QProcess::execute(QStringLiteral("xdotool"), arguments);
}

// Map events of top-level windows, read from the X server on a connection of this process.
class MapWatch
{
public:
    MapWatch()
    {
        m_connection = xcb_connect(nullptr, nullptr);
        if (xcb_connection_has_error(m_connection))
            return;
        m_root = xcb_setup_roots_iterator(xcb_get_setup(m_connection)).data->root;
        const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
        xcb_change_window_attributes(m_connection, m_root, XCB_CW_EVENT_MASK, &mask);
        xcb_flush(m_connection);
        m_ok = true;
    }
    ~MapWatch() { xcb_disconnect(m_connection); }

    bool ok() const { return m_ok; }

    // Drops the events so far.
    void drain()
    {
        while (xcb_generic_event_t *event = xcb_poll_for_event(m_connection))
            free(event);
    }

    // The monotonic time at which a top-level window whose width passes `accept` was mapped; -1 after the limit.
    double waitForMap(const std::function<bool(int width)> &accept)
    {
        const double limit = monotonicMs() + kWaitMs;
        while (monotonicMs() < limit) {
            xcb_generic_event_t *event = xcb_poll_for_event(m_connection);
            if (!event) {
                pollfd fd = {xcb_get_file_descriptor(m_connection), POLLIN, 0};
                poll(&fd, 1, 50);
                continue;
            }
            const double at = monotonicMs();
            const bool mapped = (event->response_type & 0x7f) == XCB_MAP_NOTIFY;
            const xcb_window_t window = mapped ? reinterpret_cast<xcb_map_notify_event_t *>(event)->window : 0;
            free(event);
            if (!mapped)
                continue;
            xcb_get_geometry_reply_t *geometry =
                xcb_get_geometry_reply(m_connection, xcb_get_geometry(m_connection, window), nullptr);
            const int width = geometry ? geometry->width : 0;
            free(geometry);
            if (accept(width))
                return at;
        }
        return -1;
    }

private:
    xcb_connection_t *m_connection = nullptr;
    xcb_window_t m_root = 0;
    bool m_ok = false;
};

void stop(pid_t pid)
{
    if (pid <= 0)
        return;
    kill(pid, SIGTERM);
    for (int i = 0; i < 100; ++i) {
        if (waitpid(pid, nullptr, WNOHANG) == pid)
            return;
        usleep(50 * 1000);
    }
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
}

double logStamp(const QString &callLog, const char *line)
{
    QFile file(callLog);
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &entry : file.readAll().split('\n')) {
        if (entry.contains(line))
            return entry.left(entry.indexOf(' ')).toDouble();
    }
    return -1;
}

double waitForLogLine(const QString &callLog, const char *line)
{
    const double limit = monotonicMs() + kWaitMs;
    while (monotonicMs() < limit) {
        const double stamp = logStamp(callLog, line);
        if (stamp >= 0)
            return stamp;
        usleep(5000);
    }
    return -1;
}

void copyTree(const QString &from, const QString &to)
{
    QDirIterator it(from, QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString source = it.next();
        const QString target = to + source.mid(from.size());
        QDir().mkpath(QFileInfo(target).absolutePath());
        QFile::copy(source, target);
    }
}

std::vector<std::string> userEnvironment(const QString &root, const QString &runtime)
{
    std::vector<std::string> env;
    for (const char *name : {"XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME"}) {
        const QString dir = root + QLatin1Char('/') + QString::fromLatin1(name).toLower();
        QDir().mkpath(dir);
        env.push_back(std::string(name) + "=" + dir.toStdString());
    }
    QDir().mkpath(runtime);
    QFile::setPermissions(runtime, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    env.push_back("XDG_RUNTIME_DIR=" + runtime.toStdString());
    env.push_back("QTWEBENGINE_CHROMIUM_FLAGS=--no-sandbox --disable-gpu");
    return env;
}

// A user whose privacy notice was accepted: written once by this process through the client's own cache, then
// copied for each round.
bool prepareTemplate(const QString &root)
{
    for (const char *name : {"XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME"}) {
        const QString dir = root + QLatin1Char('/') + QString::fromLatin1(name).toLower();
        QDir().mkpath(dir);
        qputenv(name, dir.toLocal8Bit());
    }
    QCoreApplication::setApplicationName(QStringLiteral("KySelQA"));
    KyCache::instance()->set(true, KyCacheKeys::privacyDisplayed());
    return KyCache::instance()->getBool(KyCacheKeys::privacyDisplayed(), false);
}

// The login window's place: the client's visible window of the login window's size.
QPoint loginWindowAt(pid_t pid)
{
    for (const KyClientTest::ClientWindow &window : KyClientTest::windowsOf(pid)) {
        if (window.rect.size() == kLoginSize)
            return window.rect.topLeft();
        std::fprintf(stderr, "bench_signin: a window of %dx%d\n", window.rect.width(), window.rect.height());
    }
    return QPoint(-1, -1);
}

void typeInto(const QPoint &field, const QString &text)
{
    xdotool({QStringLiteral("mousemove"), QString::number(field.x()), QString::number(field.y()),
             QStringLiteral("click"), QStringLiteral("1")});
    usleep(200 * 1000);
    xdotool({QStringLiteral("key"), QStringLiteral("ctrl+a")});
    xdotool({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("30"), text});
}

struct SignIn
{
    double fromKeyMs = -1;
    double fromClientMs = -1;
};

SignIn signInRound(const std::string &client, const QString &templateRoot, MapWatch &watch)
{
    QTemporaryDir dir;
    copyTree(templateRoot, dir.path());
    const QString runtime = QFileInfo(QStringLiteral("/dev/shm")).isWritable()
                                ? QStringLiteral("/dev/shm/bench_signin-%1").arg(QCoreApplication::applicationPid())
                                : dir.filePath(QStringLiteral("runtime"));
    const QString callLog = dir.filePath(QStringLiteral("calls.log"));
    std::vector<std::string> env = userEnvironment(dir.path(), runtime);
    env.push_back("PYXA_SIM_CALL_LOG=" + callLog.toStdString());
    usleep(kQuietUs);
    const pid_t pid = BenchProcess::spawn(client, {}, env, true);
    SignIn result;
    if (pid <= 0 || waitForLogLine(callLog, kLoginShownLine) < 0) {
        std::fprintf(stderr, "bench_signin: the client did not show its login window\n");
        stop(pid);
        return result;
    }
    usleep(kSettleMs * 1000);
    const QPoint login = loginWindowAt(pid);
    if (login.x() < 0) {
        std::fprintf(stderr, "bench_signin: no login window of %dx%d\n", kLoginSize.width(), kLoginSize.height());
        stop(pid);
        return result;
    }
    typeInto(login + QPoint(kFieldX, kAccountY), QStringLiteral("demo"));
    typeInto(login + QPoint(kFieldX, kPasswordY), QStringLiteral(KY_SIM_DEMO_PASSWORD));
    usleep(300 * 1000);
    watch.drain();
    const double pressed = monotonicMs();
    xdotool({QStringLiteral("key"), QStringLiteral("Return")});
    const double mapped = watch.waitForMap([](int width) { return width >= kHomeMinWidth; });
    if (mapped < 0) {
        std::fprintf(stderr, "bench_signin: no home window mapped after Enter\n");
    } else {
        result.fromKeyMs = mapped - pressed;
        const double entered = logStamp(callLog, kEnterLine);
        if (entered >= 0)
            result.fromClientMs = mapped - entered;
    }
    stop(pid);
    QDir(runtime).removeRecursively();
    return result;
}

double floorRound(const std::string &floor, MapWatch &watch)
{
    usleep(kQuietUs);
    watch.drain();
    const double started = monotonicMs();
    const pid_t pid = BenchProcess::spawn(floor, {"--floor"}, {}, true);
    const double mapped = watch.waitForMap([](int width) { return width == kFloorWidth; });
    stop(pid);
    return mapped < 0 ? -1 : mapped - started;
}
} // namespace

int main(int argc, char **argv)
{
    if (!std::getenv("DISPLAY")) {
        std::fprintf(stderr, "bench_signin: needs an X server (run it under xvfb-run -a)\n");
        return 2;
    }
    QCoreApplication app(argc, argv);
    if (QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty()) {
        std::fprintf(stderr, "bench_signin: needs xdotool\n");
        return 2;
    }
    const QString benchDir = QCoreApplication::applicationDirPath();
    // Another build of the client (its folder with the browser module and the SDK) may be named as the argument.
    const std::string client =
        argc >= 2 ? std::string(argv[1]) : QDir::cleanPath(benchDir + QStringLiteral("/../bin/KySelQA")).toStdString();
    const std::string floor = (benchDir + QStringLiteral("/bench_startup")).toStdString();

    QTemporaryDir templateRoot;
    if (!prepareTemplate(templateRoot.path())) {
        std::fprintf(stderr, "bench_signin: could not prepare the user data\n");
        return 1;
    }
    MapWatch watch;
    if (!watch.ok()) {
        std::fprintf(stderr, "bench_signin: no X connection\n");
        return 2;
    }

    std::vector<double> signIn, signInClient, floorMapped;
    for (int round = 0; round < kRounds; ++round) {
        const double bare = floorRound(floor, watch);
        const SignIn measured = signInRound(client, templateRoot.path(), watch);
        if (bare < 0 || measured.fromKeyMs < 0)
            return 1;
        floorMapped.push_back(bare);
        signIn.push_back(measured.fromKeyMs);
        signInClient.push_back(measured.fromClientMs);
        std::printf("round %d: sign-in %.1f ms (client %.1f ms), floor %.1f ms\n", round + 1, measured.fromKeyMs,
                    measured.fromClientMs, bare);
        std::fflush(stdout);
    }
    const double signInMs = median(signIn);
    const double floorMs = median(floorMapped);
    std::printf("bench_signin: median of %d interleaved rounds\n", kRounds);
    std::printf("%-52s %8.1f ms\n", "sign-in: Enter -> home window mapped", signInMs);
    std::printf("%-52s %8.1f ms\n", "  of it in the client: Enter handled -> mapped", median(signInClient));
    std::printf("%-52s %8.1f ms\n", "floor: bare Qt start -> window mapped", floorMs);
    std::printf("ratio %.2fx (goal: at most %.1fx) %s\n", signInMs / floorMs, kGoal,
                signInMs / floorMs <= kGoal ? "met" : "NOT met");
    return 0;
}
