// Start-up cost of the client on the simulated SDK, run on an X server (xvfb-run -a build/bench/bench_startup):
// - a serving instance from process start to its login window being shown (the window's showEvent, from the SDK
//   call log's monotonic time stamp), with the peak resident memory at that moment;
// - a later start of the same user (its data written by the first start), start to login window shown;
// - a forwarding second instance from process start to exit (it hands "Wake up KySelqa" to the first), with its
//   peak resident memory;
// - the resident memory of the serving instance and of every process it started (the browser's helper processes
//   among them), summed, 2 s after its login window was shown, and how many such processes ran;
// each beside a bare Qt Widgets program that shows one window (the floor): this executable started with --floor,
// measured the same way (shown; shown and exit). Prints the median of kRuns runs of each, and the ratio to the floor.
// Last, the same floor built with the browser's libraries linked but unused (bench_startup_browserfloor): what the
// loader bringing those libraries in before main costs a start. The client does not pay it there: its browser code
// is in a module loaded after the first windows.

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMultiHash>
#include <QOpenGLContext>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>

#include "benchprocess.h"
#include "benchsmoke.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <functional>
#include <spawn.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#ifdef BENCH_BROWSER_FLOOR
QT_BEGIN_NAMESPACE
Q_GUI_EXPORT void qt_gl_set_global_share_context(QOpenGLContext *context);
QT_END_NAMESPACE
#endif

namespace {
using BenchProcess::median;
using BenchProcess::monotonicMs;
const int kRuns = BenchSmoke::scaled(7);
constexpr int kShownLimitMs = 30000;
constexpr int kSettleMs = 2000;
// A start that follows another process's exit at once is slowed by tens of ms while the X server and the kernel
// clean up after it; every measured start waits this long after the previous one ended.
constexpr useconds_t kQuietUs = 300 * 1000;
const char kShownFileVariable[] = "BENCH_SHOWN_FILE";
const char kLoginShownLine[] = "\"line\":\"UI LoginWindow::showEvent\"";

// ---- the floor: a bare Qt Widgets program that shows one window ----

class FloorWindow : public QWidget
{
public:
    explicit FloorWindow(bool exitWhenShown) : m_exit(exitWhenShown) {}

protected:
    void showEvent(QShowEvent *event) override
    {
        QWidget::showEvent(event);
        if (const char *path = std::getenv(kShownFileVariable)) {
            if (FILE *file = std::fopen(path, "w")) {
                std::fprintf(file, "%.6f\n", monotonicMs());
                std::fclose(file);
            }
        }
        if (m_exit)
            QTimer::singleShot(0, qApp, &QCoreApplication::quit);
    }

private:
    bool m_exit;
};

int runFloor(int argc, char **argv, bool exitWhenShown)
{
#ifdef BENCH_BROWSER_FLOOR
    // As in the client: a share context installed (not created) before the application object keeps the browser's
    // library from making its own GL context there, so only the loading of its libraries is measured.
    qt_gl_set_global_share_context(new QOpenGLContext);
#endif
    QApplication app(argc, argv);
    FloorWindow window(exitWhenShown);
    window.resize(480, 360);
    window.show();
    return app.exec();
}

// ---- measuring child processes ----

struct Sample
{
    double ms = 0;
    double peakMiB = 0;
};

// Resident memory of a process and of all its descendants, in MiB, and the number of descendants.
struct TreeMemory
{
    double MiB = 0;
    int descendants = 0;
};

TreeMemory treeMemory(pid_t root)
{
    const QStringList below = BenchProcess::descendants(root);
    TreeMemory memory;
    memory.descendants = below.size();
    memory.MiB = BenchProcess::residentMiB(QString::number(root));
    for (const QString &pid : below)
        memory.MiB += BenchProcess::residentMiB(pid);
    return memory;
}

void sleepUntil(double monotonicStampMs)
{
    const double left = monotonicStampMs - monotonicMs();
    if (left > 0)
        usleep(useconds_t(left * 1000));
}

class Child
{
public:
    Child(const std::string &program, const std::vector<std::string> &arguments,
          const std::vector<std::string> &environment)
        : m_start(monotonicMs()), m_pid(BenchProcess::spawn(program, arguments, environment))
    {
    }

    bool started() const { return m_pid > 0; }
    pid_t pid() const { return m_pid; }
    double startMs() const { return m_start; }

    // Peak resident memory so far, from /proc.
    double peakMiBNow() const
    {
        QFile status(QStringLiteral("/proc/%1/status").arg(m_pid));
        if (!status.open(QIODevice::ReadOnly))
            return 0;
        for (const QByteArray &line : status.readAll().split('\n')) {
            if (line.startsWith("VmHWM:"))
                return line.mid(6).trimmed().split(' ').value(0).toDouble() / 1024.0;
        }
        return 0;
    }

    // Waits for the end; returns the exit code (-1 when killed) and fills the wall time and the peak memory.
    int wait(Sample *sample, int signalFirst = 0)
    {
        if (signalFirst)
            kill(m_pid, signalFirst);
        int status = 0;
        rusage usage = {};
        wait4(m_pid, &status, 0, &usage);
        if (sample) {
            sample->ms = monotonicMs() - m_start;
            sample->peakMiB = double(usage.ru_maxrss) / 1024.0;
        }
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

private:
    double m_start = 0;
    pid_t m_pid = -1;
};

// Polls a file until `found` returns a time stamp (monotonic ms), or gives up (-1).
double waitForStamp(const QString &path, const std::function<double(const QByteArray &)> &found)
{
    const double limit = monotonicMs() + kShownLimitMs;
    while (monotonicMs() < limit) {
        QFile file(path);
        if (file.open(QIODevice::ReadOnly)) {
            const double stamp = found(file.readAll());
            if (stamp >= 0)
                return stamp;
        }
        usleep(2000);
    }
    return -1;
}

double loginShownStamp(const QByteArray &callLog)
{
    for (const QByteArray &line : callLog.split('\n')) {
        if (line.contains(kLoginShownLine))
            return line.left(line.indexOf(' ')).toDouble();
    }
    return -1;
}

double floorShownStamp(const QByteArray &text)
{
    bool ok = false;
    const double stamp = text.trimmed().toDouble(&ok);
    return ok ? stamp : -1;
}

Sample median(std::vector<Sample> samples)
{
    if (samples.empty())
        return {};
    std::sort(samples.begin(), samples.end(), [](const Sample &a, const Sample &b) { return a.ms < b.ms; });
    Sample result = samples[samples.size() / 2];
    std::vector<double> peaks;
    for (const Sample &s : samples)
        peaks.push_back(s.peakMiB);
    std::sort(peaks.begin(), peaks.end());
    result.peakMiB = peaks[peaks.size() / 2];
    return result;
}

// A fresh user (data, configuration, cache and runtime folders) for the client. The runtime folder is on a memory
// file system where there is one, as a desktop session's is (/run/user/UID): the single-instance lock written there
// is flushed to its file system, which on a disk costs a journal commit that no user's start pays.
std::vector<std::string> userEnvironment(const QString &root, const QString &runtimeRoot, const QString &callLog)
{
    std::vector<std::string> env;
    for (const char *name : {"XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_RUNTIME_DIR"}) {
        const QString base = std::string(name) == "XDG_RUNTIME_DIR" ? runtimeRoot : root;
        const QString dir = base + QLatin1Char('/') + QString::fromLatin1(name).toLower();
        QDir().mkpath(dir);
        QFile::setPermissions(dir, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        env.push_back(std::string(name) + "=" + dir.toStdString());
    }
    env.push_back("PYXA_SIM_CALL_LOG=" + callLog.toStdString());
    return env;
}

void print(const char *what, const Sample &sample, const Sample &floor)
{
    std::printf("%-46s %8.1f ms %7.1f MiB   | floor %8.1f ms %7.1f MiB   | %.2fx time\n", what, sample.ms,
                sample.peakMiB, floor.ms, floor.peakMiB, sample.ms / floor.ms);
}

} // namespace

int main(int argc, char **argv)
{
    if (argc >= 2 && std::string(argv[1]) == "--floor")
        return runFloor(argc, argv, argc >= 3 && std::string(argv[2]) == "--exit");

    if (!std::getenv("DISPLAY")) {
        std::fprintf(stderr, "bench_startup: needs an X server (run it under xvfb-run -a)\n");
        return 2;
    }
    const std::string self = QFile::decodeName(QByteArray(argv[0])).toStdString();
    const QString binDir =
        QDir::cleanPath(QFileInfo(QFile::decodeName(argv[0])).absolutePath() + QStringLiteral("/../bin"));
    const std::string client = (binDir + QStringLiteral("/KySelQA")).toStdString();

    const std::string browserFloor =
        (QFileInfo(QFile::decodeName(argv[0])).absolutePath() + QStringLiteral("/bench_startup_browserfloor"))
            .toStdString();
    std::vector<Sample> serving, later, forwarding, floorShown, floorExit, browserFloorShown;
    std::vector<double> servingSettled, floorSettled, helpers;
    for (int run = 0; run < kRuns; ++run) {
        QTemporaryDir dir;
        QTemporaryDir runtime(QFileInfo(QStringLiteral("/dev/shm")).isWritable()
                                  ? QStringLiteral("/dev/shm/bench_startup-XXXXXX")
                                  : dir.filePath(QStringLiteral("runtime-XXXXXX")));
        // Serving instance: start -> login window shown.
        const QString callLog = dir.filePath(QStringLiteral("first-calls.log"));
        usleep(kQuietUs);
        Child first(client, {}, userEnvironment(dir.path(), runtime.path(), callLog));
        if (!first.started())
            return 1;
        const double shown = waitForStamp(callLog, loginShownStamp);
        if (shown < 0) {
            std::fprintf(stderr, "bench_startup: the client did not show its login window\n");
            first.wait(nullptr, SIGKILL);
            return 1;
        }
        serving.push_back({shown - first.startMs(), first.peakMiBNow()});
        sleepUntil(shown + kSettleMs);
        const TreeMemory settled = treeMemory(first.pid());
        servingSettled.push_back(settled.MiB);
        helpers.push_back(settled.descendants);

        // Forwarding instance: start -> exit, while the first serves.
        Sample forward;
        Child second(client, {},
                     userEnvironment(dir.path(), runtime.path(), dir.filePath(QStringLiteral("second-calls.log"))));
        if (second.wait(&forward) != 0) {
            std::fprintf(stderr, "bench_startup: the forwarding instance failed\n");
            first.wait(nullptr, SIGKILL);
            return 1;
        }
        forwarding.push_back(forward);
        first.wait(nullptr, SIGTERM);

        // The same user starts the client again.
        const QString laterLog = dir.filePath(QStringLiteral("later-calls.log"));
        usleep(kQuietUs);
        Child again(client, {}, userEnvironment(dir.path(), runtime.path(), laterLog));
        const double againShown = waitForStamp(laterLog, loginShownStamp);
        if (againShown < 0) {
            std::fprintf(stderr, "bench_startup: the later start did not show its login window\n");
            again.wait(nullptr, SIGKILL);
            return 1;
        }
        later.push_back({againShown - again.startMs(), again.peakMiBNow()});
        again.wait(nullptr, SIGTERM);

        // The floor, shown; then shown and exited.
        const QString stampFile = dir.filePath(QStringLiteral("floor-shown"));
        const std::string stampEnv = std::string(kShownFileVariable) + "=" + stampFile.toStdString();
        usleep(kQuietUs);
        Child floor(self, {"--floor"}, {stampEnv});
        const double floorStamp = waitForStamp(stampFile, floorShownStamp);
        floorShown.push_back({floorStamp - floor.startMs(), floor.peakMiBNow()});
        sleepUntil(floorStamp + kSettleMs);
        floorSettled.push_back(treeMemory(floor.pid()).MiB);
        floor.wait(nullptr, SIGTERM);
        Sample floorRun;
        usleep(kQuietUs);
        Child floorExiting(self, {"--floor", "--exit"}, {});
        floorExiting.wait(&floorRun);
        floorExit.push_back(floorRun);

        // The floor again, with the browser's libraries loaded before main.
        const QString browserStampFile = dir.filePath(QStringLiteral("browser-floor-shown"));
        usleep(kQuietUs);
        Child withBrowser(browserFloor, {"--floor"},
                          {std::string(kShownFileVariable) + "=" + browserStampFile.toStdString()});
        const double browserStamp = waitForStamp(browserStampFile, floorShownStamp);
        if (browserStamp < 0) {
            std::fprintf(stderr, "bench_startup: %s did not show its window\n", browserFloor.c_str());
            withBrowser.wait(nullptr, SIGKILL);
            return 1;
        }
        browserFloorShown.push_back({browserStamp - withBrowser.startMs(), withBrowser.peakMiBNow()});
        withBrowser.wait(nullptr, SIGTERM);
    }

    std::printf("bench_startup: median of %d runs (wall time, peak resident memory)\n", kRuns);
    print("serving instance: start -> login window shown", median(serving), median(floorShown));
    print("later start of the same user: -> login shown", median(later), median(floorShown));
    print("forwarding instance: start -> exit", median(forwarding), median(floorExit));
    const double settled = median(servingSettled);
    const double floorMemory = median(floorSettled);
    std::printf("%-46s %7.1f MiB (%g other processes)   | floor %7.1f MiB   | %.2fx\n",
                "serving: all processes' memory 2 s after shown", settled, median(helpers), floorMemory,
                settled / floorMemory);
    print("floor, browser libraries linked: start -> shown", median(browserFloorShown), median(floorShown));
    return 0;
}
