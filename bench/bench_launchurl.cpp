// A launch URL that joins a meeting, measured from outside as a person sees it, on an X server without a window
// manager (xvfb-run -a build/bench/bench_launchurl):
// - the client started with "vantor://joinmeeting?number=9200001&displayName=Bench" (the simulated SDK's demo, or
//   the scenario given as the first argument), from process start to the X server mapping its meeting window (the
//   client's first mapped top-level window of at least kMeetingMinWidth x kMeetingMinHeight), and which of its other
//   windows were mapped before that one. Two fixed waits lie on the way: the application object handles a launch
//   URL of this kind 500 ms after it was made, and the join-by-link window signs in 1000 ms after it opened (its
//   automatic join). Two more lines give the time less the join window's wait, and less both: the last is the part
//   the client's own work decides (start-up up to the application object, handling the URL, the join window, the
//   sign-in and the meeting window);
// - beside the floor in the same round: bench_startup's bare Qt Widgets program, start -> its window mapped;
// - once the meeting runs (the SDK was asked for a layout) and kSettleMs later, the browser processes
//   (QtWebEngineProcess) among the client's descendants and their resident memory, with no web panel opened.
// Rounds interleave the client and the floor (the floor's place moving from round to round); medians of
// BENCH_LAUNCHURL_RUNS (default 7) rounds. BENCH_LAUNCHURL_COMPARE adds a second client build to every round.
// Both are seen the same way: MapNotify events of the root window's children, matched to a process by _NET_WM_PID.

#include "kycache.h"
#include "kycachekeys.h"
#include "benchprocess.h"
#include "benchsmoke.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMultiHash>
#include <QTemporaryDir>

#include <xcb/xcb.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <poll.h>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {
using BenchProcess::median;
using BenchProcess::monotonicMs;
// BENCH_LAUNCHURL_RUNS overrides.
const int kDefaultRuns = BenchSmoke::scaled(7);
constexpr int kMapLimitMs = 30000;
constexpr int kJoinedLimitMs = 30000;
constexpr int kSettleMs = 5000;
constexpr int kMeetingMinWidth = 900;
constexpr int kMeetingMinHeight = 600;
constexpr double kJoinWindowWaitMs = 1000;
constexpr double kLaunchUrlDelayMs = 500;
// A start that follows another process's exit at once is slowed while the X server and the kernel clean up after
// it; every measured start waits this long after the previous one ended.
constexpr useconds_t kQuietUs = 300 * 1000;
const char kJoinUrl[] = "vantor://joinmeeting?number=9200001&displayName=Bench";

class Child
{
public:
    Child(const std::string &program, const std::vector<std::string> &arguments,
          const std::vector<std::string> &environment)
        : m_start(monotonicMs()), m_pid(BenchProcess::spawn(program, arguments, environment))
    {
    }
    ~Child() { stop(); }
    Child(const Child &) = delete;
    Child &operator=(const Child &) = delete;

    bool started() const { return m_pid > 0; }
    pid_t pid() const { return m_pid; }
    double startMs() const { return m_start; }

    // Ends the process (its browser helpers follow their parent) and reaps it.
    void stop()
    {
        if (m_pid <= 0)
            return;
        kill(m_pid, SIGTERM);
        const double limit = monotonicMs() + 10000;
        int status = 0;
        while (waitpid(m_pid, &status, WNOHANG) == 0) {
            if (monotonicMs() > limit) {
                kill(m_pid, SIGKILL);
                waitpid(m_pid, &status, 0);
                break;
            }
            usleep(10000);
        }
        m_pid = -1;
    }

private:
    double m_start = 0;
    pid_t m_pid = -1;
};

// The X server's reports of top-level windows being mapped.
class MapWatcher
{
public:
    struct Mapped
    {
        double ms = 0;
        uint32_t pid = 0;
        int width = 0;
        int height = 0;
    };

    MapWatcher()
    {
        m_connection = xcb_connect(nullptr, nullptr);
        if (xcb_connection_has_error(m_connection))
            return;
        m_root = xcb_setup_roots_iterator(xcb_get_setup(m_connection)).data->root;
        const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
        xcb_change_window_attributes(m_connection, m_root, XCB_CW_EVENT_MASK, &mask);
        m_pidAtom = atom("_NET_WM_PID");
        m_valid = true;
    }
    ~MapWatcher() { xcb_disconnect(m_connection); }
    MapWatcher(const MapWatcher &) = delete;
    MapWatcher &operator=(const MapWatcher &) = delete;

    bool isValid() const { return m_valid; }

    // Drops what was reported so far.
    void clear()
    {
        while (xcb_generic_event_t *event = xcb_poll_for_event(m_connection))
            std::free(event);
    }

    // Waits for a map of a window of `pid` that `wanted` accepts; every map of that process on the way is kept in
    // `seen`. False after kMapLimitMs.
    template <typename Wanted> bool waitFor(pid_t pid, Wanted wanted, Mapped *found, std::vector<Mapped> *seen)
    {
        const double limit = monotonicMs() + kMapLimitMs;
        pollfd fd{xcb_get_file_descriptor(m_connection), POLLIN, 0};
        while (monotonicMs() < limit) {
            xcb_generic_event_t *event = xcb_poll_for_event(m_connection);
            if (!event) {
                poll(&fd, 1, 50);
                continue;
            }
            const double at = monotonicMs();
            if ((event->response_type & 0x7f) == XCB_MAP_NOTIFY) {
                const auto *map = reinterpret_cast<xcb_map_notify_event_t *>(event);
                const Mapped window = describe(map->window, at);
                if (window.pid == uint32_t(pid)) {
                    if (seen)
                        seen->push_back(window);
                    if (wanted(window)) {
                        *found = window;
                        std::free(event);
                        return true;
                    }
                }
            }
            std::free(event);
        }
        return false;
    }

private:
    xcb_atom_t atom(const char *name)
    {
        xcb_intern_atom_reply_t *reply = xcb_intern_atom_reply(
            m_connection, xcb_intern_atom(m_connection, 0, uint16_t(strlen(name)), name), nullptr);
        const xcb_atom_t value = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
        std::free(reply);
        return value;
    }

    Mapped describe(xcb_window_t window, double at)
    {
        Mapped mapped;
        mapped.ms = at;
        const xcb_get_property_cookie_t pidCookie =
            xcb_get_property(m_connection, 0, window, m_pidAtom, XCB_ATOM_CARDINAL, 0, 1);
        const xcb_get_geometry_cookie_t geometryCookie = xcb_get_geometry(m_connection, window);
        if (xcb_get_property_reply_t *reply = xcb_get_property_reply(m_connection, pidCookie, nullptr)) {
            if (xcb_get_property_value_length(reply) >= 4)
                mapped.pid = *static_cast<uint32_t *>(xcb_get_property_value(reply));
            std::free(reply);
        }
        if (xcb_get_geometry_reply_t *reply = xcb_get_geometry_reply(m_connection, geometryCookie, nullptr)) {
            mapped.width = reply->width;
            mapped.height = reply->height;
            std::free(reply);
        }
        return mapped;
    }

    xcb_connection_t *m_connection = nullptr;
    xcb_window_t m_root = 0;
    xcb_atom_t m_pidAtom = xcb_atom_t(XCB_ATOM_NONE);
    bool m_valid = false;
};

// Browser processes below `root` (by their command name) and their resident memory.
struct Browser
{
    int processes = 0;
    double MiB = 0;
};

Browser browserBelow(pid_t root)
{
    Browser browser;
    for (const QString &pid : BenchProcess::descendants(root)) {
        QFile comm(QStringLiteral("/proc/%1/comm").arg(pid));
        if (comm.open(QIODevice::ReadOnly) && comm.readAll().trimmed().startsWith("QtWebEngineProc")) {
            ++browser.processes;
            browser.MiB += BenchProcess::residentMiB(pid);
        }
    }
    return browser;
}

// True once the simulated SDK logged a layout request: the meeting runs.
bool joined(const QString &callLog)
{
    QFile file(callLog);
    return file.open(QIODevice::ReadOnly) && file.readAll().contains(" changeLayout ");
}

// The user the client runs as: a person who has used it before (privacy notice accepted).
std::vector<std::string> prepareUser(const QString &root, const QString &runtimeRoot)
{
    std::vector<std::string> env;
    for (const char *name : {"XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_RUNTIME_DIR"}) {
        const QString base = std::string(name) == "XDG_RUNTIME_DIR" ? runtimeRoot : root;
        const QString dir = base + QLatin1Char('/') + QString::fromLatin1(name).toLower();
        QDir().mkpath(dir);
        QFile::setPermissions(dir, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        env.push_back(std::string(name) + "=" + dir.toStdString());
        qputenv(name, dir.toUtf8());
    }
    // The client's application store, written as the client names itself.
    QCoreApplication::setApplicationName(QStringLiteral("KySelQA"));
    KyCache::instance()->set(true, KyCacheKeys::privacyDisplayed());
    return env;
}

void print(const char *what, double value, double floor)
{
    std::printf("%-52s %8.1f ms   | floor %8.1f ms   | %.2fx\n", what, value, floor, value / floor);
}
} // namespace

int main(int argc, char **argv)
{
    if (!std::getenv("DISPLAY")) {
        std::fprintf(stderr, "bench_launchurl: needs an X server (run it under xvfb-run -a)\n");
        return 2;
    }
    const QFileInfo self(QFile::decodeName(argv[0]));
    const std::string client = QDir::cleanPath(self.absolutePath() + QStringLiteral("/../bin/KySelQA")).toStdString();
    const std::string floorProgram = (self.absolutePath() + QStringLiteral("/bench_startup")).toStdString();
    const std::string scenario =
        argc >= 2 ? QFileInfo(QFile::decodeName(argv[1])).absoluteFilePath().toStdString() : std::string();

    // BENCH_LAUNCHURL_HOME keeps the user's folders (and the call logs of the rounds) in that folder, to read later.
    QTemporaryDir home(qEnvironmentVariableIsSet("BENCH_LAUNCHURL_HOME")
                           ? qEnvironmentVariable("BENCH_LAUNCHURL_HOME") + QStringLiteral("/home-XXXXXX")
                           : QDir::tempPath() + QStringLiteral("/bench_launchurl-XXXXXX"));
    home.setAutoRemove(!qEnvironmentVariableIsSet("BENCH_LAUNCHURL_HOME"));
    QTemporaryDir runtime(QFileInfo(QStringLiteral("/dev/shm")).isWritable()
                              ? QStringLiteral("/dev/shm/bench_launchurl-XXXXXX")
                              : home.filePath(QStringLiteral("runtime-XXXXXX")));
    std::vector<std::string> clientEnv = prepareUser(home.path(), runtime.path());
    QCoreApplication app(argc, argv);
    clientEnv.push_back("QTWEBENGINE_CHROMIUM_FLAGS=--no-sandbox --disable-gpu");
    if (!scenario.empty())
        clientEnv.push_back("PYXA_SIM_SCENARIO=" + scenario);

    MapWatcher watcher;
    if (!watcher.isValid()) {
        std::fprintf(stderr, "bench_launchurl: no connection to the X server\n");
        return 1;
    }
    const auto isMeetingWindow = [](const MapWatcher::Mapped &window) {
        return window.width >= kMeetingMinWidth && window.height >= kMeetingMinHeight;
    };
    const auto anyWindow = [](const MapWatcher::Mapped &) { return true; };

    const int runs = qEnvironmentVariableIsSet("BENCH_LAUNCHURL_RUNS")
                         ? qEnvironmentVariableIntValue("BENCH_LAUNCHURL_RUNS")
                         : kDefaultRuns;
    // BENCH_LAUNCHURL_COMPARE names a second client executable (another build, with the same files beside it),
    // measured in the same rounds: before and after a change, on the same machine at the same time.
    struct Client
    {
        std::string program;
        std::string label;
        std::vector<double> launch, before, browserProcesses, browserMiB;
        std::vector<MapWatcher::Mapped> lastBefore;
    };
    std::vector<Client> clients{{client, "client", {}, {}, {}, {}, {}}};
    if (qEnvironmentVariableIsSet("BENCH_LAUNCHURL_COMPARE"))
        clients.push_back(
            {qEnvironmentVariable("BENCH_LAUNCHURL_COMPARE").toStdString(), "compared client", {}, {}, {}, {}, {}});
    std::vector<double> floor;
    const int turns = int(clients.size()) + 1;
    for (int run = 0; run < runs; ++run) {
        for (int turn = 0; turn < turns; ++turn) {
            // The floor's place in the round moves from round to round.
            const int which = (turn + run) % turns;
            usleep(kQuietUs);
            watcher.clear();
            if (which == turns - 1) {
                Child bare(floorProgram, {"--floor"}, {});
                MapWatcher::Mapped mapped;
                if (!bare.started() || !watcher.waitFor(bare.pid(), anyWindow, &mapped, nullptr)) {
                    std::fprintf(stderr, "bench_launchurl: the floor (%s) mapped no window\n", floorProgram.c_str());
                    return 1;
                }
                floor.push_back(mapped.ms - bare.startMs());
                continue;
            }
            Client &measured = clients[size_t(which)];
            const QString callLog = home.filePath(QStringLiteral("calls-%1-%2.log").arg(run).arg(which));
            std::vector<std::string> env = clientEnv;
            env.push_back("PYXA_SIM_CALL_LOG=" + callLog.toStdString());
            Child joining(measured.program, {kJoinUrl}, env);
            MapWatcher::Mapped mapped;
            std::vector<MapWatcher::Mapped> seen;
            if (!joining.started() || !watcher.waitFor(joining.pid(), isMeetingWindow, &mapped, &seen)) {
                std::fprintf(stderr, "bench_launchurl: %s mapped no meeting window\n", measured.program.c_str());
                return 1;
            }
            measured.launch.push_back(mapped.ms - joining.startMs());
            seen.pop_back();
            measured.before.push_back(double(seen.size()));
            for (MapWatcher::Mapped &window : seen)
                window.ms -= joining.startMs();
            measured.lastBefore = seen;

            const double limit = monotonicMs() + kJoinedLimitMs;
            while (!joined(callLog) && monotonicMs() < limit)
                usleep(20000);
            if (!joined(callLog)) {
                std::fprintf(stderr, "bench_launchurl: the meeting did not start\n");
                return 1;
            }
            usleep(useconds_t(kSettleMs) * 1000);
            const Browser browser = browserBelow(joining.pid());
            measured.browserProcesses.push_back(browser.processes);
            measured.browserMiB.push_back(browser.MiB);
        }
    }

    std::printf("bench_launchurl: median of %d interleaved rounds%s\n", runs,
                scenario.empty() ? "" : (" with " + scenario).c_str());
    for (const Client &measured : clients) {
        std::printf("%s: %s\n", measured.label.c_str(), measured.program.c_str());
        print("  launch URL -> meeting window mapped", median(measured.launch), median(floor));
        // The join-by-link window signs in a fixed second after it opened, whatever the client does meanwhile.
        print("  the same less the join window's fixed wait", median(measured.launch) - kJoinWindowWaitMs,
              median(floor));
        // The application object hands the URL on half a second after it was made, start-up running meanwhile.
        print("  the same less both fixed waits", median(measured.launch) - kJoinWindowWaitMs - kLaunchUrlDelayMs,
              median(floor));
        std::printf("%-52s %8g (last round:", "  other client windows mapped before it", median(measured.before));
        for (const MapWatcher::Mapped &window : measured.lastBefore)
            std::printf(" %dx%d at %.0f ms", window.width, window.height, window.ms);
        std::printf(")\n");
        std::printf("%-52s %8g processes, %.1f MiB resident (goal: none)\n",
                    "  browser processes in the meeting, no web panel", median(measured.browserProcesses),
                    median(measured.browserMiB));
    }
    return 0;
}
