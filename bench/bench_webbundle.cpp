// Opening a page from its local H5 bundle: the time from asking a KyWebView that belongs to a bundle module to load
// the page's remote address until the browser starts loading the package's entry file (the SDK look-up on Qt's
// global thread pool, its hand-back to the GUI thread and the address composition), printed beside a plain
// QWebEngineView asked to load the same local file (the floor: what the browser itself takes to start a load).
//
// Also printed: the first use of the browser in the process, as the client has it (the browser started on first use,
// its GL context made then): from making the first view to its first page loaded.
//
// Runs by hand under an X server: xvfb-run -a bench/bench_webbundle (QTWEBENGINE_CHROMIUM_FLAGS="--no-sandbox
// --disable-gpu" when running as root). The simulated SDK answers the look-ups from a package in a temporary folder.

#include "benchsmoke.h"
#include "kymeetingkitconfigs.h"
#include "kywebenginestartup.h"
#include "kywebview.h"
#include "kywebviewdynupsmodule.h"
#include "pyxasdkadaptor.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <QWebEngineView>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {
const int kRounds = BenchSmoke::scaled(60, 2);
// The first rounds start the render process and warm the caches; they are not counted.
const int kWarmUpRounds = BenchSmoke::scaled(5);
constexpr int kHostConsole = 4;
constexpr int kTimeoutMs = 20000;

class ConsoleModule : public KyWebViewDynUpsModule
{
public:
    PyxaSDK::KyDynUpsModuleType moduleType() override { return static_cast<PyxaSDK::KyDynUpsModuleType>(kHostConsole); }
    QString entry(const QMap<QString, QVariant> &entryMap) override { return entryMap.value("members").toString(); }
    QString extraQuery() override { return QStringLiteral("&host=sim.kyselqa.invalid"); }
};

bool writeFile(const QString &path, const QByteArray &content)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(content) == content.size();
}

// Microseconds from `start` to the view's loadStarted; waits for the load to finish before returning.
qint64 timeLoadStart(QWebEngineView *view, const std::function<void()> &start)
{
    QElapsedTimer clock;
    qint64 startedUs = -1;
    QEventLoop loop;
    const auto started =
        QObject::connect(view, &QWebEngineView::loadStarted, [&] { startedUs = clock.nsecsElapsed() / 1000; });
    const auto finished = QObject::connect(view, &QWebEngineView::loadFinished, &loop, &QEventLoop::quit);
    QTimer::singleShot(kTimeoutMs, &loop, &QEventLoop::quit);
    clock.start();
    start();
    loop.exec();
    QObject::disconnect(started);
    QObject::disconnect(finished);
    return startedUs;
}

void report(const char *name, std::vector<qint64> samples)
{
    std::sort(samples.begin(), samples.end());
    const auto at = [&samples](double share) { return samples.at(size_t(share * (samples.size() - 1))); };
    std::printf("%-44s median %7.2f ms   p90 %7.2f ms   min %7.2f ms\n", name, at(0.5) / 1000.0, at(0.9) / 1000.0,
                samples.front() / 1000.0);
}
} // namespace

int main(int argc, char **argv)
{
    QTemporaryDir sandbox;
    for (const char *name : {"XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME"}) {
        const QString dir = sandbox.filePath(QString::fromLatin1(name).toLower());
        QDir().mkpath(dir);
        qputenv(name, QFile::encodeName(dir));
    }
    // As the client does: the browser's GL context waits for the first view.
    KyWebEngineStartup::deferGraphics();
    QApplication app(argc, argv);

    PyxaSdkAdaptor *adaptor = PyxaSdkAdaptor::getInstance();
    KyMeetingKitConfigs configs = KyMeetingKitConfigs::withBuildCredentials();
    configs.customLogDir = sandbox.filePath(QStringLiteral("logs"));
    if (adaptor->init(configs) != 0) {
        std::fprintf(stderr, "the simulated SDK did not start\n");
        return 1;
    }
    const QString bundles = sandbox.filePath(QStringLiteral("bundles"));
    const QString entry = bundles + QStringLiteral("/4/members/index.html");
    if (!writeFile(bundles + QStringLiteral("/4/package.json"),
                   "{\"platform\":\"win-qt\",\"version\":\"1.0.2\",\"forceUpdate\":false,"
                   "\"entry\":{\"members\":\"members/index.html\"}}") ||
        !writeFile(entry, "<!DOCTYPE html><html><head><title>members</title></head><body>members</body></html>")) {
        std::fprintf(stderr, "cannot write the package\n");
        return 1;
    }
    adaptor->setDynUpsModuleFilePath(bundles);

    ConsoleModule module;
    QElapsedTimer firstUse;
    firstUse.start();
    KyWebView bundleView(nullptr, &module);
    QWebEngineView plainView;
    bundleView.resize(800, 600);
    plainView.resize(800, 600);
    bundleView.show();
    plainView.show();

    const QUrl remote(QStringLiteral("https://console.sim.kyselqa.invalid/console/members?a=1#/x"));
    QUrl local = QUrl::fromLocalFile(entry);
    local.setQuery(QStringLiteral("a=1&host=sim.kyselqa.invalid"));
    local.setFragment(QStringLiteral("/x"));

    std::vector<qint64> viaBundle;
    std::vector<qint64> direct;
    qint64 firstUseMs = -1;
    for (int round = 0; round < kRounds + kWarmUpRounds; ++round) {
        // Alternate so both see the same machine state; a query per round keeps the browser from skipping a load.
        QUrl roundRemote = remote;
        roundRemote.setQuery(QStringLiteral("a=%1").arg(round));
        QUrl roundLocal = local;
        roundLocal.setQuery(QStringLiteral("a=%1&host=sim.kyselqa.invalid").arg(round));
        const qint64 bundleUs = timeLoadStart(&bundleView, [&] { bundleView.load(roundRemote); });
        if (round == 0)
            firstUseMs = firstUse.elapsed();
        const qint64 directUs = timeLoadStart(&plainView, [&] { plainView.load(roundLocal); });
        if (bundleUs < 0 || directUs < 0 || bundleView.url() != roundLocal) {
            std::fprintf(stderr, "round %d: a load did not start, or the bundle view is at %s\n", round,
                         qPrintable(bundleView.url().toString()));
            return 1;
        }
        if (round >= kWarmUpRounds) {
            viaBundle.push_back(bundleUs);
            direct.push_back(directUs);
        }
    }

    std::printf("first use of the browser: first view made -> its bundle page loaded   %lld ms\n", firstUseMs);
    std::printf("load start of a local H5 bundle page, %d rounds\n", kRounds);
    report("KyWebView, remote address via bundle look-up", viaBundle);
    report("QWebEngineView, local file (floor)", direct);
    adaptor->shutdown();
    return 0;
}
