// Another application for the window-walk and capture tests: plain xcb, no toolkit, so its windows carry exactly the
// properties set here. It prints the ids of the windows it made on one line, then keeps them until its standard input
// closes.
//
//   sharewindowhelper windows   a titled window, a transient of it, an unmapped window, a utility window and one
//                               with a 300-character title; prints "titled transient unmapped utility long"
//   sharewindowhelper paint RRGGBB WIDTH HEIGHT
//                               one titled window filled with that colour; prints its id
//   sharewindowhelper paints WIDTH HEIGHT RRGGBB...
//                               one titled window per colour, side by side from the top-left corner, each filled
//                               with its colour and titled "Painted RRGGBB - Helper"; prints their ids

#include <xcb/xcb.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unistd.h>

namespace {
xcb_connection_t *connection = nullptr;
xcb_screen_t *screen = nullptr;

xcb_atom_t atom(const char *name)
{
    xcb_intern_atom_reply_t *reply =
        xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 0, uint16_t(std::strlen(name)), name), nullptr);
    const xcb_atom_t result = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    std::free(reply);
    return result;
}

void setProperty(xcb_window_t window, xcb_atom_t property, xcb_atom_t type, int format, const void *data,
                 uint32_t count)
{
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, window, property, type, uint8_t(format), count, data);
}

xcb_window_t makeWindow(const std::string &title, uint32_t colour, int width, int height, bool map, int x = 40,
                        int y = 40)
{
    const xcb_window_t window = xcb_generate_id(connection);
    const uint32_t values[] = {colour};
    xcb_create_window(connection, XCB_COPY_FROM_PARENT, window, screen->root, int16_t(x), int16_t(y), uint16_t(width),
                      uint16_t(height), 0, XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual, XCB_CW_BACK_PIXEL,
                      values);
    setProperty(window, XCB_ATOM_WM_NAME, XCB_ATOM_STRING, 8, title.data(), uint32_t(title.size()));
    setProperty(window, atom("_NET_WM_NAME"), atom("UTF8_STRING"), 8, title.data(), uint32_t(title.size()));
    const char wmClass[] = "sharewindowhelper\0ShareWindowHelper";
    setProperty(window, XCB_ATOM_WM_CLASS, XCB_ATOM_STRING, 8, wmClass, sizeof(wmClass));
    const uint32_t pid = uint32_t(getpid());
    setProperty(window, atom("_NET_WM_PID"), XCB_ATOM_CARDINAL, 32, &pid, 1);
    if (map)
        xcb_map_window(connection, window);
    return window;
}

// Returns once the server has handled every request sent so far.
void waitForServer()
{
    std::free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
}
} // namespace

int main(int argc, char **argv)
{
    if (argc < 2)
        return 2;
    int screenNumber = 0;
    connection = xcb_connect(nullptr, &screenNumber);
    if (xcb_connection_has_error(connection))
        return 1;
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(connection));
    for (int i = 0; i < screenNumber; ++i)
        xcb_screen_next(&screens);
    screen = screens.data;

    std::string ids;
    if (std::strcmp(argv[1], "windows") == 0) {
        const xcb_window_t titled = makeWindow("Share helper window", screen->white_pixel, 200, 150, true);
        const xcb_window_t transient = xcb_generate_id(connection);
        {
            const uint32_t values[] = {screen->white_pixel};
            xcb_create_window(connection, XCB_COPY_FROM_PARENT, transient, screen->root, 60, 60, 100, 80, 0,
                              XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual, XCB_CW_BACK_PIXEL, values);
            const char title[] = "Helper dialog";
            setProperty(transient, XCB_ATOM_WM_NAME, XCB_ATOM_STRING, 8, title, sizeof(title) - 1);
            setProperty(transient, XCB_ATOM_WM_TRANSIENT_FOR, XCB_ATOM_WINDOW, 32, &titled, 1);
            const uint32_t pid = uint32_t(getpid());
            setProperty(transient, atom("_NET_WM_PID"), XCB_ATOM_CARDINAL, 32, &pid, 1);
            xcb_map_window(connection, transient);
        }
        const xcb_window_t unmapped = makeWindow("Helper hidden", screen->white_pixel, 100, 80, false);
        const xcb_window_t utility = makeWindow("Helper palette", screen->white_pixel, 100, 80, false);
        const xcb_atom_t utilityType = atom("_NET_WM_WINDOW_TYPE_UTILITY");
        setProperty(utility, atom("_NET_WM_WINDOW_TYPE"), XCB_ATOM_ATOM, 32, &utilityType, 1);
        xcb_map_window(connection, utility);
        std::string longTitle;
        for (int i = 0; i < 300; ++i)
            longTitle += char('a' + i % 26);
        const xcb_window_t longTitled = makeWindow(longTitle, screen->white_pixel, 180, 120, true);
        ids = std::to_string(titled) + ' ' + std::to_string(transient) + ' ' + std::to_string(unmapped) + ' ' +
              std::to_string(utility) + ' ' + std::to_string(longTitled);
    } else if (std::strcmp(argv[1], "paint") == 0 && argc == 5) {
        const uint32_t colour = uint32_t(std::strtoul(argv[2], nullptr, 16));
        ids = std::to_string(makeWindow("Painted helper", colour, std::atoi(argv[3]), std::atoi(argv[4]), true));
    } else if (std::strcmp(argv[1], "paints") == 0 && argc >= 5) {
        const int width = std::atoi(argv[2]);
        const int height = std::atoi(argv[3]);
        for (int i = 4; i < argc; ++i) {
            const uint32_t colour = uint32_t(std::strtoul(argv[i], nullptr, 16));
            const int x = 40 + (i - 4) * (width + 20);
            const xcb_window_t window =
                makeWindow(std::string("Painted ") + argv[i] + " - Helper", colour, width, height, true, x, 40);
            ids += (ids.empty() ? "" : " ") + std::to_string(window);
        }
    } else {
        return 2;
    }
    waitForServer();
    std::printf("%s\n", ids.c_str());
    std::fflush(stdout);
    // Keeps the windows until the test closes our input (or goes away).
    char buffer[64];
    while (read(STDIN_FILENO, buffer, sizeof(buffer)) > 0) {
    }
    xcb_disconnect(connection);
    return 0;
}
