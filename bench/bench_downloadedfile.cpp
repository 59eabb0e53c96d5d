// Choosing a free name for a downloaded attachment in a folder of 10,000 files, the worst case where the name and
// its "(1)" .. "(9,998)" are all taken, beside one QDir listing of the same folder (the floor: the choice lists the
// folder once).
#include "kydownloadedfile.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {
constexpr int kRuns = 15;
constexpr int kFiles = 10000;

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
} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    if (!dir.isValid())
        return 1;
    for (int n = 0; n < kFiles; ++n) {
        QFile file(dir.filePath(n == 0 ? QStringLiteral("report.pdf") : QStringLiteral("report(%1).pdf").arg(n)));
        if (!file.open(QIODevice::WriteOnly))
            return 1;
    }
    QString chosen;
    const double freeName = medianMs([&] { chosen = KyDownloadedFile::freeName(dir.path(), "report.pdf"); });
    int listed = 0;
    const double listing = medianMs([&] {
        listed = QDir(dir.path())
                     .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::NoSort)
                     .size();
    });
    std::printf("free name among %d files: %.3f ms (%s)\n", listed, freeName,
                qPrintable(QFileInfo(chosen).fileName()));
    std::printf("QDir listing (floor):    %.3f ms\n", listing);
    return chosen.endsWith(QStringLiteral("report(%1).pdf").arg(kFiles)) ? 0 : 1;
}
