// Opening the share source chooser among 150 top-level windows of another client (the first listing on the GUI
// thread, the first page's pictures: screen grabs, icons and window grabs), then 100 reloads in a burst as window
// events would ask for them (each rebuild and page fill; one window job at a time), beside the floor: filling twelve
// QLabels with the same pictures (the grabs of the screens and of the windows the first page shows, and the icons).
// Run under an X server without a window manager (xvfb-run); the screens are those the server offers (Xvfb gives Qt
// one; a desktop with two monitors gives two) and are printed with the figures.
#include "benchsmoke.h"
#include "kyresources.h"
#include "kyshareselectioncell.h"
#include "kyshareselectionwidget.h"
#include "kyshareselectionwidgetdatasource.h"
#include "kyuicompat.h"
#include "sharesource.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QScreen>

#include <xcb/xcb.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace {
constexpr int kWindows = 150;
const int kReloads = BenchSmoke::scaled(100, 2);
const int kRuns = BenchSmoke::scaled(9);

class Fixed : public KyShareSelectionWidgetDataSource
{
public:
    QVector<ShareSource> screenSources() override { return {}; }
    QVector<ShareSource> fixedSources() override
    {
        return {ShareSource(ShareSource::ScreenRegion), ShareSource(ShareSource::Whiteboard),
                ShareSource(ShareSource::MediaFile), ShareSource(ShareSource::OtherVideoSource)};
    }
    QVector<ShareSource> windowSources() override { return {}; }
    int shareOptions() override { return 0; }
    bool needReplaceConfirm(const ShareSource &) override { return false; }
};

double medianMs(const std::function<void()> &work)
{
    std::vector<double> times;
    for (int r = 0; r < kRuns; ++r) {
        QElapsedTimer clock;
        clock.start();
        work();
        times.push_back(double(clock.nsecsElapsed()) / 1e6);
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

xcb_atom_t atom(xcb_connection_t *c, const char *name)
{
    xcb_intern_atom_reply_t *reply =
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, uint16_t(std::strlen(name)), name), nullptr);
    const xcb_atom_t result = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    std::free(reply);
    return result;
}
} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    KyResources::init();
    xcb_connection_t *other = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(other)) {
        std::fprintf(stderr, "needs an X server (DISPLAY)\n");
        return 1;
    }
    const xcb_screen_t *screen = xcb_setup_roots_iterator(xcb_get_setup(other)).data;
    const xcb_atom_t netName = atom(other, "_NET_WM_NAME");
    const xcb_atom_t utf8 = atom(other, "UTF8_STRING");
    const xcb_atom_t pidAtom = atom(other, "_NET_WM_PID");
    const uint32_t pid = 1; // another process than the chooser's
    for (int i = 0; i < kWindows; ++i) {
        const xcb_window_t window = xcb_generate_id(other);
        const uint32_t colour[] = {uint32_t(0x203040 + i * 0x010101)};
        xcb_create_window(other, XCB_COPY_FROM_PARENT, window, screen->root, int16_t(i % 40 * 10), int16_t(i % 30 * 10),
                          320, 180, 0, XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual, XCB_CW_BACK_PIXEL, colour);
        const std::string title = "Window " + std::to_string(i) + " - Program";
        xcb_change_property(other, XCB_PROP_MODE_REPLACE, window, netName, utf8, 8, uint32_t(title.size()),
                            title.data());
        xcb_change_property(other, XCB_PROP_MODE_REPLACE, window, pidAtom, XCB_ATOM_CARDINAL, 32, 1, &pid);
        xcb_map_window(other, window);
    }
    std::free(xcb_get_input_focus_reply(other, xcb_get_input_focus(other), nullptr));

    Fixed data;
    int listed = 0;
    QVector<ShareSource> firstPage;
    const double open = medianMs([&] {
        KyShareSelectionWidget chooser(nullptr, &data, false);
        chooser.show();
        QCoreApplication::processEvents();
        listed = chooser.sources().size();
        firstPage = chooser.sources().mid(0, KyShareSelectionWidget::kTilesPerPage);
    });
    const int screens = QGuiApplication::screens().size();
    if (listed < kWindows + screens) {
        std::fprintf(stderr, "expected %d sources, listed %d\n", kWindows + screens + 4, listed);
        return 1;
    }

    KyShareSelectionWidget chooser(nullptr, &data, false);
    chooser.show();
    QCoreApplication::processEvents();
    int jobs = 0;
    // This program's windows and the screens: on an X server others share (the test command's), their windows come
    // and go meanwhile, so the first listing's count is no mark to wait for.
    const int own = kWindows + screens;
    bool settled = true;
    const double burst = medianMs([&] {
        for (int i = 0; i < kReloads; ++i) {
            const bool running = chooser.isWindowJobRunning();
            chooser.reloadSources();
            chooser.updatePage();
            jobs += running ? 0 : 1;
            QCoreApplication::processEvents();
        }
        // The burst ends when the last job's windows are on the page; a minute without it is a fault, not a figure.
        QElapsedTimer waited;
        waited.start();
        while (chooser.isWindowJobRunning() || chooser.sources().size() < own) {
            if (waited.elapsed() > 60000) {
                settled = false;
                return;
            }
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        }
    });
    if (!settled) {
        std::fprintf(stderr, "the reloads' last window job never put %d sources on the chooser (%d there)\n", own,
                     int(chooser.sources().size()));
        return 1;
    }

    // The floor: the same twelve pictures into twelve plain labels.
    QWidget plain;
    QVector<QLabel *> labels;
    for (int i = 0; i < KyShareSelectionWidget::kTilesPerPage; ++i) {
        auto *label = new QLabel(&plain);
        label->setGeometry(i % 4 * 216, i / 4 * 159, 200, 125);
        label->setScaledContents(true);
        labels.append(label);
    }
    plain.show();
    const double floor = medianMs([&] {
        for (int i = 0; i < firstPage.size(); ++i) {
            const ShareSource &source = firstPage.at(i);
            QPixmap picture;
            if (source.kind == ShareSource::Screen) {
                for (QScreen *candidate : QGuiApplication::screens()) {
                    if (candidate->name() == source.name)
                        picture = candidate->grabWindow(0, 0, 0, candidate->availableGeometry().width(),
                                                        candidate->availableGeometry().height());
                }
            } else if (source.kind == ShareSource::AppWindow) {
                picture = KyUiCompat::grab(source.window);
            } else {
                picture = QPixmap(source.iconPath).scaled(200, 125, Qt::KeepAspectRatioByExpanding);
            }
            labels.at(i)->setPixmap(picture);
        }
        QCoreApplication::processEvents();
    });

    std::printf("share chooser, %d screens, %d windows of another client (median of %d)\n", screens, kWindows, kRuns);
    std::printf("  open (first listing, first page):        %8.2f ms\n", open);
    std::printf("  %d reloads in a burst (%d window jobs):  %8.2f ms\n", kReloads, jobs / kRuns, burst);
    std::printf("  floor: twelve QLabels, same pictures:     %8.2f ms\n", floor);
    xcb_disconnect(other);
    return 0;
}
