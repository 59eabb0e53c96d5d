// The in-meeting statistics window's rebuild in a simulated call with 10, 100 and 300 received video streams (one
// per participant, each with its voice): the slot's time per rebuild (every cell a new bordered label widget)
// beside the floor, a plain QTableWidget filled with the same texts as plain items; and the live widget count
// before and after 600 rebuilds, which must stay flat (the dropped cells are deleted).
//
// Runs by hand, on the offscreen platform unless one is chosen:
//   bench/bench_networkdatashow      (a few minutes: 600 rebuilds of 300 streams take most)

#include "benchsimsdk.h"
#include "networkdatashow.h"
#include "pyxasimcontrol.h"

#include <QApplication>
#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLibrary>
#include <QTableWidget>
#include <QTemporaryDir>

#include <cstdio>
#include <vector>

using namespace PyxaSDK;

namespace {
constexpr int kTimedRebuilds = 40;
constexpr int kLeakRebuilds = 600;

QByteArray scenario(const QString &number, int people)
{
    QJsonArray participants;
    for (int i = 0; i < people; ++i)
        participants.append(QJsonObject{{"displayName", QStringLiteral("Person %1").arg(i)}});
    const QJsonObject meeting{
        {"number", number}, {"host", "demo"}, {"encryption", "SM4"}, {"participants", participants}};
    return QJsonDocument(QJsonObject{{"meetings", QJsonArray{meeting}}}).toJson(QJsonDocument::Compact);
}

// What the event loop does between two rebuilds, without the timers: the posted layout requests of the new cells,
// then the deletion of the dropped ones. (Left queued, every dropped cell would scan the whole queue when deleted.)
void dropDeletedWidgets()
{
    QCoreApplication::sendPostedEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The floor: the same grid as plain items, rebuilt from scratch.
void fillPlain(QTableWidget &plain, const NetWorkDataShow &window)
{
    const int rows = window.table()->rowCount();
    plain.setRowCount(0);
    plain.setRowCount(rows);
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < NetWorkDataShow::kColumns; ++column)
            plain.setItem(row, column, new QTableWidgetItem(window.cellText(row, column)));
    }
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
    QLibrary library(QDir(AppPaths::applicationDir()).filePath(QStringLiteral("PyxaSDK")));
    const auto getControl = reinterpret_cast<GetPyxaSimControlFunction>(library.resolve("getPyxaSimControl"));
    PyxaSim::IPyxaSimControl *control = getControl ? getControl() : nullptr;
    if (!control)
        return 1;
    control->setClockSpeed(0);
    std::setvbuf(stdout, nullptr, _IOLBF, 0);

    std::printf("statistics window rebuild (%d timed after warm-up), ms per rebuild: best / median\n", kTimedRebuilds);
    for (int people : {10, 100, 300}) {
        const QString number = QStringLiteral("95%1").arg(people, 5, 10, QLatin1Char('0'));
        std::string error;
        if (!control->loadScenario(scenario(number, people).constData(), &error)) {
            std::fprintf(stderr, "scenario: %s\n", error.c_str());
            return 1;
        }
        adaptor->makeCall(number.toStdString(), "", KyCallMode_NORMAL, "Bench", "", "", false, false);
        control->sync(10000);
        control->advanceClock(1);
        control->sync(10000);
        QCoreApplication::processEvents();

        NetWorkDataShow window;
        window.show();
        // The window's own timer never fires here: only posted events are delivered between rebuilds.
        for (int i = 0; i < 5; ++i) {
            window.onTimeout();
            dropDeletedWidgets();
        }
        const int videoRows = window.table()->rowCount();
        std::vector<double> rebuildMs;
        for (int i = 0; i < kTimedRebuilds; ++i) {
            QElapsedTimer timer;
            timer.start();
            window.onTimeout();
            rebuildMs.push_back(BenchSimSdk::msSince(timer));
            dropDeletedWidgets();
        }
        QTableWidget plain(0, NetWorkDataShow::kColumns);
        plain.resize(window.table()->size());
        plain.show();
        std::vector<double> floorMs;
        for (int i = 0; i < kTimedRebuilds; ++i) {
            QElapsedTimer timer;
            timer.start();
            fillPlain(plain, window);
            floorMs.push_back(BenchSimSdk::msSince(timer));
        }
        plain.hide();
        dropDeletedWidgets();

        const int widgetsBefore = QApplication::allWidgets().size();
        for (int i = 0; i < kLeakRebuilds; ++i) {
            window.onTimeout();
            dropDeletedWidgets();
        }
        const int widgetsAfter = QApplication::allWidgets().size();

        const BenchSimSdk::Figures rebuild = BenchSimSdk::summarise(rebuildMs);
        const BenchSimSdk::Figures floor = BenchSimSdk::summarise(floorMs);
        std::printf("%3d video streams (%3d rows): window %7.2f / %7.2f   floor (plain items) %6.2f / %6.2f   "
                    "ratio %5.1f   widgets %d -> %d after %d rebuilds\n",
                    people, videoRows, rebuild.best, rebuild.median, floor.best, floor.median,
                    rebuild.median / floor.median, widgetsBefore, widgetsAfter, kLeakRebuilds);
        adaptor->dropCall();
        control->sync(10000);
        QCoreApplication::processEvents();
    }
    adaptor->shutdown();
    return 0;
}
