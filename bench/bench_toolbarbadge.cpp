// 1,000 unread-count events of the chat reaching the meeting tool bar: each one goes over the named-event bus to the
// controller, which reads the chat manager and lays the whole bar out again (12 buttons with icons from the meeting
// kit's pack and their badges), then the event loop paints. Beside the floor: rebuilding 12 plain QPushButtons with
// icon and text in a QHBoxLayout, painted the same way. Prints microseconds per event (median of a few runs). Runs
// on the offscreen platform unless one is chosen.

#include "immanager.h"
#include "imstatusmanager.h"
#include "kyresourcemanager.h"
#include "kytoolbar.h"
#include "kytoolbarcontroller.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QHBoxLayout>
#include <QPushButton>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {
constexpr int kEvents = 1000;
constexpr int kRuns = 5;
constexpr int kButtons = 12;

// One event, then the event loop (deliveries, deferred deletions, painting).
double medianUsPerEvent(const std::function<void(int)> &event)
{
    std::vector<double> times;
    for (int run = 0; run < kRuns; ++run) {
        QElapsedTimer clock;
        clock.start();
        for (int i = 0; i < kEvents; ++i) {
            event(run * kEvents + i);
            QCoreApplication::processEvents();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
        times.push_back(clock.nsecsElapsed() / 1e3 / kEvents);
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}
} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The offscreen platform warns on every size-hint change of a top-level window: printing that would be timed too.
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &) {});
    QApplication app(argc, argv);
    if (!KyResourceManager::registerResource(QStringLiteral("KyMeetingkit.rcc")))
        std::fprintf(stderr, "KyMeetingkit.rcc not found: icons will be empty\n");

    QWidget meeting;
    meeting.resize(1280, 720);
    auto *row = new QVBoxLayout(&meeting);
    row->addStretch(1);
    KyToolBarController controller(&meeting, &meeting);
    row->addWidget(controller.toolBar());
    meeting.show();
    QCoreApplication::processEvents();

    // Chat allowed in this meeting, then one unread count after another as the chat state machine reports them.
    IMManager *chat = IMManager::getInstance();
    PyxaSdkAdaptor::KyIMPermission permission;
    permission.firstChatSwitch = "on";
    permission.meetingId = chat->meetingInfo().value(QStringLiteral("meetingId")).toString().toStdString();
    chat->onUpdatePermission(permission);
    const double barUs = medianUsPerEvent([chat](int i) {
        chat->statusManager()->handleEvent(IMStatusEvent{IMStatusManager::kCount, QString::number(1 + i % 150)});
    });

    const QIcon icon(QStringLiteral(":/res/meeting/more_normal.png"));
    QWidget plain;
    plain.resize(1280, 92);
    auto *layout = new QHBoxLayout(&plain);
    plain.show();
    QCoreApplication::processEvents();
    QList<QPushButton *> buttons;
    const double floorUs = medianUsPerEvent([&](int i) {
        qDeleteAll(buttons);
        buttons.clear();
        for (int b = 0; b < kButtons; ++b) {
            auto *button = new QPushButton(icon, QStringLiteral("按钮 %1").arg(i % 150), &plain);
            layout->addWidget(button);
            buttons << button;
        }
    });

    std::printf("tool bar, %d unread-count events:      %.1f us per event\n", kEvents, barUs);
    std::printf("floor (12 QPushButtons rebuilt):        %.1f us per event\n", floorUs);
    std::printf("ratio: %.2f\n", barUs / floorUs);
    return 0;
}
