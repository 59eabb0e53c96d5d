// One million getBool, getString and set calls on the application store through KyCache, beside the same calls made
// directly on an MMKV store of the same kind (encrypted, keys already converted: the floor) and on QSettings with an
// INI file (what a Qt application would reach for). Prints nanoseconds per call, best of a few runs. Runs in a
// temporary data root.

#include "benchsmoke.h"
#include "kycache.h"
#include "kycachekeys.h"

#include <MMKV.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSettings>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>

namespace {
const int kCalls = BenchSmoke::scaled(1000000, 1000);
const int kRuns = BenchSmoke::scaled(3);

volatile qint64 g_sink = 0;

double nanosecondsPerCall(const std::function<void(int)> &call)
{
    double best = 1e18;
    for (int run = 0; run < kRuns; ++run) {
        QElapsedTimer timer;
        timer.start();
        for (int i = 0; i < kCalls; ++i)
            call(i);
        best = std::min(best, double(timer.nsecsElapsed()) / kCalls);
    }
    return best;
}

void printRow(const char *operation, double cache, double mmkv, double settings)
{
    std::printf("%-10s %12.1f %14.1f %12.1f %12.2fx\n", operation, cache, mmkv, settings, cache / mmkv);
}
} // namespace

int main(int argc, char **argv)
{
    QTemporaryDir sandbox;
    qputenv("XDG_DATA_HOME", QFile::encodeName(sandbox.path() + QStringLiteral("/data")));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(sandbox.path() + QStringLiteral("/config")));
    QCoreApplication app(argc, argv);

    KyCache *cache = KyCache::instance();
    const QString boolKey = KyCacheKeys::settingEnterSound();
    const QString textKey = KyCacheKeys::logoUrl();
    const QString intKey = KyCacheKeys::settingRenderData();
    const QString logo = QStringLiteral("https://meeting.example.com/custom/logo.png");
    cache->set(true, boolKey);
    cache->set(logo, textKey);

    // Same store kind as the application store: encrypted with a 32-character key, in the same root folder.
    std::string cryptKey(32, 'k');
    MMKV *mmkv = MMKV::mmkvWithID("bench-direct", MMKV_SINGLE_PROCESS, &cryptKey);
    const std::string mmkvBoolKey = boolKey.toStdString();
    const std::string mmkvTextKey = textKey.toStdString();
    const std::string mmkvIntKey = intKey.toStdString();
    mmkv->set(true, mmkvBoolKey);
    mmkv->set(logo.toStdString(), mmkvTextKey);

    QSettings settings(sandbox.path() + QStringLiteral("/bench.ini"), QSettings::IniFormat);
    const QString settingsBoolKey = QStringLiteral("setting/enterSound");
    const QString settingsTextKey = QStringLiteral("logoUrl");
    const QString settingsIntKey = QStringLiteral("setting/renderData");
    settings.setValue(settingsBoolKey, true);
    settings.setValue(settingsTextKey, logo);

    std::printf("%d calls per run, best of %d runs; nanoseconds per call\n", kCalls, kRuns);
    std::printf("%-10s %12s %14s %12s %13s\n", "operation", "KyCache", "MMKV direct", "QSettings", "KyCache/MMKV");

    printRow("getBool", nanosecondsPerCall([&](int) { g_sink = g_sink + cache->getBool(boolKey, false); }),
             nanosecondsPerCall([&](int) { g_sink = g_sink + mmkv->getBool(mmkvBoolKey, false); }),
             nanosecondsPerCall([&](int) { g_sink = g_sink + settings.value(settingsBoolKey, false).toBool(); }));

    std::string text;
    printRow("getString", nanosecondsPerCall([&](int) { g_sink = g_sink + cache->getString(textKey).size(); }),
             nanosecondsPerCall([&](int) {
                 mmkv->getString(mmkvTextKey, text);
                 g_sink = g_sink + qint64(text.size());
             }),
             nanosecondsPerCall([&](int) { g_sink = g_sink + settings.value(settingsTextKey).toString().size(); }));

    printRow("set(int)", nanosecondsPerCall([&](int i) { cache->set(qint32(i), intKey); }),
             nanosecondsPerCall([&](int i) { mmkv->set(int32_t(i), mmkvIntKey); }),
             nanosecondsPerCall([&](int i) { settings.setValue(settingsIntKey, i); }));

    if (cache->getInt32(intKey, -1) != kCalls - 1 || settings.value(settingsIntKey).toInt() != kCalls - 1) {
        std::printf("unexpected final values\n");
        return 1;
    }
    return 0;
}
