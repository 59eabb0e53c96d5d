// The upgrade package's SHA-256: DialogContext::fileSha256 of a 50 MB and a 200 MB file, read in blocks (median time
// and the growth of the peak resident size), beside the system's sha256sum of the same file (the floor); then the
// GUI-thread stall of verifyDownloadedPackage on the 200 MB package, which hashes it inside the download result.
#include "apppaths.h"
#include "dialogcontext.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <sys/resource.h>

#include <algorithm>
#include <cstdio>
#include <functional>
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
    std::printf("verifyDownloadedPackage 200 MB: GUI thread blocked %8.1f ms\n", stall);
    return 0;
}
