// The upgrade package's SHA-256: DialogContext::fileSha256 of a 50 MB and a 200 MB file, read in blocks (median time
// and the growth of the peak resident size), beside the system's sha256sum of the same file (the floor); then the
// GUI-thread stall of verifyDownloadedPackage on the 200 MB package (the synchronous check); then the download path
// itself: the 200 MB package arriving in 2 MB writes from another thread with the SDK's progress reports, then its
// result, and the GUI thread's longest stall (the largest gap between two turns of its event loop, timed by a 1 ms
// timer) from the first write until the package counts as downloaded.
#include "apppaths.h"
#include "dialogcontext.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>

#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <thread>
#include <vector>

namespace {
constexpr int kRuns = 5;

double medianMs(const std::function<void()> &work)
{
    std::vector<double> times;
    for (int r = 0; r < kRuns; ++r) {
        QElapsedTimer clock;
        clock.start();
        work();
        times.push_back(clock.nsecsElapsed() / 1e6);
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

long peakKb()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

bool writeFile(const QString &path, qint64 megabytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    QByteArray block(1024 * 1024, '\0');
    for (qint64 i = 0; i < megabytes; ++i) {
        for (int j = 0; j < block.size(); j += 64)
            block[j] = char(i + j);
        if (file.write(block) != block.size())
            return false;
    }
    return true;
}
} // namespace

int main(int argc, char **argv)
{
    QTemporaryDir dir;
    if (!dir.isValid())
        return 1;
    qputenv("XDG_DATA_HOME", dir.filePath(QStringLiteral("data")).toUtf8());
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);

    QString digest200;
    for (int megabytes : {50, 200}) {
        const QString path = dir.filePath(QStringLiteral("package-%1.run").arg(megabytes));
        if (!writeFile(path, megabytes))
            return 1;
        QString digest;
        const long before = peakKb();
        const double ours = medianMs([&] { digest = DialogContext::fileSha256(path); });
        const long growth = peakKb() - before;
        QString floorDigest;
        const double floor = medianMs([&] {
            QProcess sum;
            sum.start(QStringLiteral("sha256sum"), {path});
            sum.waitForFinished(-1);
            floorDigest = QString::fromLatin1(sum.readAllStandardOutput().left(64));
        });
        std::printf("fileSha256 %3d MB: %8.1f ms, peak resident growth %ld kB; sha256sum: %8.1f ms; digests %s\n",
                    megabytes, ours, growth, floor, digest == floorDigest ? "agree" : "DIFFER");
        digest200 = floorDigest;
    }

    // The download result's check on the GUI thread: the package named by a check result, hashed again.
    DialogContext *context = DialogContext::instance();
    PyxaSDK::KyUpgradeCheckResult offer;
    offer.version = "0.0.0.1"; // nothing newer: no dialog
    offer.packageName = "package.run";
    offer.downloadPath = "app";
    offer.sha256 = "0000000000000000000000000000000000000000000000000000000000000000";
    context->onUpgradeCheckResult(offer);
    const QString package = QDir(AppPaths::appDir()).filePath(QStringLiteral("package.run"));
    if (!QFile::copy(dir.filePath(QStringLiteral("package-200.run")), package))
        return 1;
    const double stall = medianMs([&] { context->verifyDownloadedPackage(); });
    std::printf("verifyDownloadedPackage 200 MB (synchronous check): GUI thread blocked %8.1f ms\n", stall);

    // The download path, median of the runs' longest stalls.
    constexpr qint64 kChunk = 2 * 1024 * 1024;
    const QString source = dir.filePath(QStringLiteral("package-200.run"));
    std::vector<double> stalls;
    std::vector<double> spans;
    bool allDownloaded = true;
    for (int run = 0; run < kRuns; ++run) {
        PyxaSDK::KyUpgradeCheckResult arriving = offer;
        arriving.packageName = "arriving.run";
        arriving.sha256 = PyxaSDK::KyString(digest200.toStdString());
        context->onUpgradeCheckResult(arriving);
        const QString target = QDir(AppPaths::appDir()).filePath(QStringLiteral("arriving.run"));
        QFile::remove(target);
        QEventLoop loop;
        bool downloaded = false;
        QObject scope;
        QObject::connect(context, &DialogContext::sigDownloadState, &scope, [&](int type) {
            downloaded = type == 2;
            loop.quit();
        });
        QElapsedTimer gap;
        double longest = 0;
        QTimer beat;
        beat.setTimerType(Qt::PreciseTimer);
        beat.setInterval(1);
        QObject::connect(&beat, &QTimer::timeout, &scope, [&] {
            longest = std::max(longest, gap.nsecsElapsed() / 1e6);
            gap.restart();
        });
        QElapsedTimer span;
        span.start();
        gap.start();
        beat.start();
        std::thread writer([context, source, target] {
            QFile in(source);
            QFile out(target);
            if (!in.open(QIODevice::ReadOnly) || !out.open(QIODevice::WriteOnly))
                return;
            const qint64 total = in.size();
            qint64 written = 0;
            while (!in.atEnd()) {
                const QByteArray block = in.read(kChunk);
                out.write(block);
                out.flush();
                written += block.size();
                const double percent = 100.0 * double(written) / double(total);
                QMetaObject::invokeMethod(
                    context, [context, percent] { context->onDownloadPercent(percent); }, Qt::QueuedConnection);
                // About 200 MB/s: a fast line.
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            }
            out.close();
            QMetaObject::invokeMethod(
                context, [context] { context->onUpgradeDownloadResult(0, QString()); }, Qt::QueuedConnection);
        });
        QTimer::singleShot(60000, &loop, &QEventLoop::quit);
        loop.exec();
        writer.join();
        beat.stop();
        stalls.push_back(longest);
        spans.push_back(span.nsecsElapsed() / 1e6);
        allDownloaded = allDownloaded && downloaded;
    }
    std::sort(stalls.begin(), stalls.end());
    std::sort(spans.begin(), spans.end());
    std::printf("200 MB download arriving, then its result: GUI thread's longest stall %6.1f ms (median of %d; "
                "worst %.1f ms), first write to downloaded %.0f ms; %s\n",
                stalls[stalls.size() / 2], kRuns, stalls.back(), spans[spans.size() / 2],
                allDownloaded ? "package verified" : "NOT VERIFIED");
    return allDownloaded ? 0 : 2;
}
