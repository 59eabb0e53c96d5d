#pragma once

// Start-up and timing figures shared by the benchmarks that run the meeting kit on the simulated SDK.

#include "apppaths.h"
#include "pyxasdkadaptor.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QString>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <vector>

namespace BenchSimSdk {

// Best and median of a series of timings.
struct Figures
{
    double best = 0;
    double median = 0;
};

inline Figures summarise(std::vector<double> ms)
{
    std::sort(ms.begin(), ms.end());
    return {ms.front(), ms[ms.size() / 2]};
}

inline double msSince(const QElapsedTimer &timer)
{
    return double(timer.nsecsElapsed()) / 1e6;
}

// Points the XDG folders at `sandbox`, so the adaptor's stores and logs never touch the user's. Before the
// application object exists.
inline void isolate(const QString &sandbox)
{
    for (const char *name : {"XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME"})
        qputenv(name, sandbox.toLocal8Bit());
}

// Starts the process's adaptor on the simulated SDK built beside the tests (one folder over from the benchmarks),
// with its log under `sandbox`. False (and a line on stderr) when it did not start.
inline bool start(const QString &sandbox)
{
    AppPaths::setApplicationDirForTesting(
        QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("../bin")));
    PyxaSdkAdaptor::setMessageBoxFunction([](const QString &caption, const QString &text) {
        std::fprintf(stderr, "%s: %s\n", qPrintable(caption), qPrintable(text));
    });
    KyMeetingKitConfigs configs = KyMeetingKitConfigs::withBuildCredentials();
    configs.customLogDir = QDir(sandbox).filePath(QStringLiteral("logs"));
    if (PyxaSdkAdaptor::getInstance()->init(configs) != 0) {
        std::fprintf(stderr, "the simulated SDK did not start (build the PyxaSDK target)\n");
        return false;
    }
    return true;
}

// CPU time the calling thread has used, in nanoseconds: what a handler costs the GUI thread, waits left out.
inline qint64 threadCpuNs()
{
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return qint64(ts.tv_sec) * 1000000000 + ts.tv_nsec;
}

// Median and worst of a series of nanosecond timings, in microseconds.
struct CpuFigures
{
    double medianUs = 0;
    double maxUs = 0;
};

inline CpuFigures cpuFigures(std::vector<qint64> ns)
{
    CpuFigures f;
    if (ns.empty())
        return f;
    std::sort(ns.begin(), ns.end());
    f.medianUs = double(ns[ns.size() / 2]) / 1000.0;
    f.maxUs = double(ns.back()) / 1000.0;
    return f;
}

} // namespace BenchSimSdk
