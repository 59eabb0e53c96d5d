// The login window: 20 constructions and destructions (form, style sheet, code-made controls, four country pickers,
// login menu, cloud-configuration registration), beside setupUi of the same form on a plain QWidget 20 times (the
// floor). Offscreen, no SDK started (the adaptor's requests go nowhere). Prints milliseconds per window, best of a few
// runs.

#include "kyresources.h"
#include "loginwindow.h"
#include "ui_loginwindow.h"

#include <QApplication>
#include <QElapsedTimer>

#include <algorithm>
#include <cstdio>
#include <functional>

namespace {
constexpr int kRuns = 5;
constexpr int kWindows = 20;

double bestMs(const std::function<void()> &work)
{
    double best = 1e12;
    for (int run = 0; run < kRuns; ++run) {
        QElapsedTimer timer;
        timer.start();
        work();
        best = std::min(best, timer.nsecsElapsed() / 1e6);
    }
    return best;
}

void buildWindows()
{
    for (int i = 0; i < kWindows; ++i) {
        auto *window = new LoginWindow(0, nullptr);
        delete window;
        // The login menu goes later; count its release too.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

void buildForms()
{
    for (int i = 0; i < kWindows; ++i) {
        QWidget host;
        Ui::LoginWindow form;
        form.setupUi(&host);
    }
}
} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    KyResources::init();

    // The first construction loads fonts, styles and the country list; measure warm.
    buildWindows();
    const double windows = bestMs(buildWindows);
    const double forms = bestMs(buildForms);
    std::printf("LoginWindow built and destroyed: %8.3f ms each   floor (setupUi on a plain QWidget): %8.3f ms each\n",
                windows / kWindows, forms / kWindows);
    return 0;
}
