// The home window: new HomeWidget to its first paint (every page built, nothing loaded: no SDK is started, so the
// adaptor's requests go nowhere and the web pages stay empty), beside setupUi of the same form on a plain QWidget
// shown to its first paint (the floor). Offscreen. Prints the best and the median of the runs in milliseconds.

#include "homewidget.h"
#include "kyresources.h"
#include "ui_homewidget.h"

#include <QApplication>
#include <QElapsedTimer>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {
constexpr int kRuns = 15;

// Notes the first paint of the watched window.
class FirstPaint : public QObject
{
public:
    bool painted = false;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            painted = true;
        return QObject::eventFilter(watched, event);
    }
};

// Builds a window with `make`, shows it and runs the event loop until it painted; returns milliseconds.
double toFirstPaint(const std::function<QWidget *()> &make)
{
    FirstPaint paint;
    QElapsedTimer timer;
    timer.start();
    QWidget *window = make();
    window->installEventFilter(&paint);
    window->show();
    while (!paint.painted)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    const double ms = timer.nsecsElapsed() / 1e6;
    delete window;
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return ms;
}

void report(const char *what, std::vector<double> ms)
{
    std::sort(ms.begin(), ms.end());
    std::printf("%-44s best %8.2f ms   median %8.2f ms\n", what, ms.front(), ms[ms.size() / 2]);
}
} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    KyResources::init();

    const auto home = []() -> QWidget * { return new HomeWidget(nullptr); };
    const auto form = []() -> QWidget * {
        auto *host = new QWidget;
        auto *ui = new Ui::HomeWidget;
        ui->setupUi(host);
        // The form object lives as long as its window.
        QObject::connect(host, &QObject::destroyed, [ui] { delete ui; });
        return host;
    };
    // The first window loads fonts, styles and the web engine's profile; measure warm.
    toFirstPaint(home);
    toFirstPaint(form);
    std::vector<double> homes;
    std::vector<double> forms;
    for (int run = 0; run < kRuns; ++run) {
        homes.push_back(toFirstPaint(home));
        forms.push_back(toFirstPaint(form));
    }
    report("new HomeWidget to first paint:", homes);
    report("floor (setupUi on a plain QWidget, shown):", forms);
    return 0;
}
