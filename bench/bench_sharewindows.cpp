// Listing the shareable windows among 200 top-level windows of another client (titled, mapped, with a process id),
// beside the floor: one bare QueryTree of the root window on an open connection. Run under an X server without a
// window manager (xvfb-run); the walk opens its own connection each time, as it does in the client.
#include "sharesource.h"
#include "sharewindowinfo.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <xcb/xcb.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace {
constexpr int kWindows = 200;
constexpr int kRuns = 30;

double medianUs(const std::function<void()> &work)
{
    std::vector<double> times;
    for (int r = 0; r < kRuns; ++r) {
        QElapsedTimer clock;
        clock.start();
        work();
        times.push_back(double(clock.nsecsElapsed()) / 1000.0);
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
    QCoreApplication app(argc, argv);
    xcb_connection_t *other = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(other)) {
        std::fprintf(stderr, "needs an X server (DISPLAY)\n");
        return 1;
    }
    const xcb_screen_t *screen = xcb_setup_roots_iterator(xcb_get_setup(other)).data;
    const xcb_atom_t netName = atom(other, "_NET_WM_NAME");
    const xcb_atom_t utf8 = atom(other, "UTF8_STRING");
    const xcb_atom_t pidAtom = atom(other, "_NET_WM_PID");
    const uint32_t pid = 1; // another process than the walk's
    for (int i = 0; i < kWindows; ++i) {
        const xcb_window_t window = xcb_generate_id(other);
        xcb_create_window(other, XCB_COPY_FROM_PARENT, window, screen->root, int16_t(i % 40), int16_t(i % 30), 80, 60,
                          0, XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual, 0, nullptr);
        const std::string title = "Window " + std::to_string(i);
        xcb_change_property(other, XCB_PROP_MODE_REPLACE, window, netName, utf8, 8, uint32_t(title.size()),
                            title.data());
        xcb_change_property(other, XCB_PROP_MODE_REPLACE, window, pidAtom, XCB_ATOM_CARDINAL, 32, 1, &pid);
        xcb_map_window(other, window);
    }
    std::free(xcb_get_input_focus_reply(other, xcb_get_input_focus(other), nullptr));

    QVector<ShareSource> sources;
    enumerateShareWindows(sources);
    if (sources.size() < kWindows) {
        std::fprintf(stderr, "expected %d windows, listed %d\n", kWindows, int(sources.size()));
        return 1;
    }
    const double walk = medianUs([&] { enumerateShareWindows(sources); });
    const double floor =
        medianUs([&] { std::free(xcb_query_tree_reply(other, xcb_query_tree(other, screen->root), nullptr)); });
    std::printf("enumerateShareWindows, %d windows: %.0f us (median of %d)\n", kWindows, walk, kRuns);
    std::printf("floor, bare QueryTree of the root:   %.0f us\n", floor);
    std::printf("ratio: %.1f\n", walk / floor);
    xcb_disconnect(other);
    return 0;
}
