// The meeting window's conference-member handling under a large meeting, built through the meeting facade on the
// simulated SDK: 100 member reports a second for 3 s with 500 participants (500 entries, the waiting count rising
// and falling), each stored in the data provider and then handled by the window (data code 5: badges, page count,
// layout action, waiting-room bubble, join tone), GUI thread CPU time per report for the window's handling, beside
// the floor: copying the same conference records out of the provider alone, timed between the reports.
//
// Runs by hand, on the offscreen platform unless one is chosen (the controller's host console is a web page, whose
// browser refuses to run as root without its sandbox switched off):
//   QTWEBENGINE_CHROMIUM_FLAGS="--no-sandbox --disable-gpu" bench/bench_meetingmembers      (about 4 s)

#include "benchsimsdk.h"
#include "kymeetingcontroller.h"
#include "kymeetingdataprovider.h"
#include "kymeetingwindow.h"
#include "kymeetingwindowimpl.h"
#include "kytoolbarcontroller.h"
#include "kywindowcontroller.h"
#include "meetingwindow.h"
#include "pyxasimcontrol.h"
#include "videocell.h"

#include <QApplication>
#include <QDir>
#include <QEventLoop>
#include <QLibrary>
#include <QPointer>
#include <QTemporaryDir>
#include <QTimer>

#include <string>

using namespace PyxaSDK;
using BenchSimSdk::cpuFigures;
using BenchSimSdk::threadCpuNs;

namespace {
constexpr int kReportsPerSecond = 100;
constexpr int kReportSeconds = 3;
constexpr int kParticipants = 500;

// A conference of 500 with one entry per person; the waiting count of report i.
KyConfInfo conference(int i)
{
    KyConfInfo conf;
    conf.chairman = "10001@SOFT";
    conf.totalPeopleNum = kParticipants;
    conf.totalEpCount = kParticipants;
    conf.totalDisplayPeopleNum = kParticipants;
    conf.holdcount = (i / 10) % 7;
    conf.entries.resize(kParticipants);
    for (int e = 0; e < kParticipants; ++e) {
        conf.entries[size_t(e)].text0 = "Person " + std::to_string(e);
        conf.entries[size_t(e)].text8 = std::to_string(20001 + e) + "@SOFT";
    }
    return conf;
}
} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir sandbox;
    BenchSimSdk::isolate(sandbox.path());
    QApplication app(argc, argv);
    if (!BenchSimSdk::start(sandbox.path()))
        return 1;
    PyxaSdkAdaptor *adaptor = PyxaSdkAdaptor::getInstance();
    // The host sees the waiting room: the badges and the bubble take part in every report.
    QLibrary library(QDir(AppPaths::applicationDir()).filePath(QStringLiteral("PyxaSDK")));
    const auto getControl = reinterpret_cast<GetPyxaSimControlFunction>(library.resolve("getPyxaSimControl"));
    PyxaSim::IPyxaSimControl *control = getControl ? getControl() : nullptr;
    if (!control)
        return 1;
    control->post([](IPyxaSDKCallbacks &cb) { cb.onHostAuthorityChanged(true); });
    control->sync(5000);
    QCoreApplication::processEvents();

    VideoCell::registerFactory();
    MeetingWindow::registerFactory();
    KyMeetingWindow *facade = KyMeetingWindow::create(false, nullptr);
    KyMeetingController *controller = static_cast<KyMeetingWindowImpl *>(facade)->controller();
    KyMeetingDataProvider *provider = controller->dataProvider();
    QPointer<MeetingWindow> meeting;
    for (ILayoutWindow *w : controller->windowController().windows()) {
        if (auto *candidate = dynamic_cast<MeetingWindow *>(w))
            meeting = candidate;
    }
    if (!meeting || !adaptor->isMeetingHost())
        return 1;
    meeting->resize(1280, 720);
    meeting->show();
    QCoreApplication::processEvents();

    std::vector<KyConfInfo> reports;
    for (int i = 0; i < kReportsPerSecond * kReportSeconds; ++i)
        reports.push_back(conference(i));

    // The window's handling at the reporting rate; storing the record is the provider's, outside the timing. The
    // floor, copying the conference records the handling starts from, is timed on a tick of its own between two
    // reports, so that both wake from the same idle wait: timed back to back in a loop, the copy ran on warm caches
    // while each report came after 10 ms of sleep, and the ratio moved with the machine's wake-up from run to run.
    std::vector<qint64> handleNs;
    std::vector<qint64> copyNs;
    size_t kept = 0;
    QTimer ticker;
    QEventLoop loop;
    ticker.setInterval(1000 / kReportsPerSecond / 2);
    QObject::connect(&ticker, &QTimer::timeout, [&] {
        if (!meeting) {
            loop.exit(1);
            return;
        }
        if (copyNs.size() < handleNs.size()) {
            const qint64 start = threadCpuNs();
            const KyMeetingDataProvider::ParticipantInfo copy = provider->callParticipantInfo();
            copyNs.push_back(threadCpuNs() - start);
            kept += copy.confInfo.entries.size();
            if (copyNs.size() == reports.size()) {
                ticker.stop();
                loop.exit(0);
            }
            return;
        }
        provider->setConfInfo(reports[handleNs.size()]);
        const qint64 start = threadCpuNs();
        meeting->onDataChanged(5);
        handleNs.push_back(threadCpuNs() - start);
    });
    ticker.start();
    if (loop.exec() != 0) {
        std::fprintf(stderr, "the meeting window went away\n");
        return 1;
    }
    const BenchSimSdk::CpuFigures handled = cpuFigures(handleNs);
    const int badge = meeting->toolBarController()->waitingRoomCount();
    const BenchSimSdk::CpuFigures floor = cpuFigures(copyNs);

    std::printf("conference members, %d participants, %d reports at %d/s:\n", kParticipants, int(handleNs.size()),
                kReportsPerSecond);
    std::printf("  meeting window (data code 5):     GUI CPU median %8.1f us  max %8.1f us\n", handled.medianUs,
                handled.maxUs);
    std::printf("  floor, copying the records:       GUI CPU median %8.1f us  max %8.1f us\n", floor.medianUs,
                floor.maxUs);
    facade->closeWindow(KyMK::KyMeetingWindowCloseForm_FromHome);
    QCoreApplication::processEvents();
    return badge == reports.back().holdcount && kept == reports.size() * kParticipants ? 0 : 2;
}
