#pragma once

// A window of another X client below the test's own windows: its own connection to the X server, a solid
// background colour, and the mouse presses the server delivered to it. With xdotoolClick the tests see where a real
// click lands, and a root grab shows whether the window's colour shows through ours.
#include <QColor>
#include <QElapsedTimer>
#include <QPoint>
#include <QProcess>
#include <QRect>
#include <QStringList>
#include <QTest>

#include <xcb/xcb.h>

#include <cstdlib>

class KyX11OtherClient
{
public:
    KyX11OtherClient(const QRect &geometry, const QColor &colour)
    {
        m_connection = xcb_connect(nullptr, nullptr);
        if (xcb_connection_has_error(m_connection))
            return;
        xcb_screen_t *screen = xcb_setup_roots_iterator(xcb_get_setup(m_connection)).data;
        m_window = xcb_generate_id(m_connection);
        // 24-bit TrueColor root: the pixel is the RGB value. Override-redirect: no window manager gets in the way.
        const uint32_t values[] = {colour.rgb() & 0xffffffu, 1, XCB_EVENT_MASK_BUTTON_PRESS};
        xcb_create_window(m_connection, XCB_COPY_FROM_PARENT, m_window, screen->root, qint16(geometry.x()),
                          qint16(geometry.y()), quint16(geometry.width()), quint16(geometry.height()), 0,
                          XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual,
                          XCB_CW_BACK_PIXEL | XCB_CW_OVERRIDE_REDIRECT | XCB_CW_EVENT_MASK, values);
        xcb_map_window(m_connection, m_window);
        xcb_flush(m_connection);
        // A round trip: the window is mapped before any of ours is shown over it.
        std::free(xcb_get_input_focus_reply(m_connection, xcb_get_input_focus(m_connection), nullptr));
    }
    ~KyX11OtherClient() { xcb_disconnect(m_connection); }
    KyX11OtherClient(const KyX11OtherClient &) = delete;
    KyX11OtherClient &operator=(const KyX11OtherClient &) = delete;

    bool isValid() const { return m_window != 0; }

    // Presses received so far; waits up to timeoutMs for at least `atLeast` of them.
    int presses(int atLeast = 0, int timeoutMs = 0)
    {
        QElapsedTimer timer;
        timer.start();
        for (;;) {
            while (xcb_generic_event_t *event = xcb_poll_for_event(m_connection)) {
                if ((event->response_type & 0x7f) == XCB_BUTTON_PRESS)
                    ++m_presses;
                std::free(event);
            }
            if (m_presses >= atLeast || timer.elapsed() >= timeoutMs)
                return m_presses;
            QTest::qWait(20);
        }
    }

    // A real pointer click through the X server's test extension, at global coordinates.
    static bool xdotoolClick(const QPoint &global)
    {
        return QProcess::execute(QStringLiteral("xdotool"),
                                 {QStringLiteral("mousemove"), QString::number(global.x()), QString::number(global.y()),
                                  QStringLiteral("click"), QStringLiteral("1")}) == 0;
    }

    // Whether a window manager runs, also one without EWMH (twm): one client holds the redirection of the root
    // window's children, which shows in the root's event masks of all clients. Only looked at: asking for the
    // redirection to find out would hold it for a moment, and a window manager starting then would be refused it
    // and quit ("another window manager is already running").
    static bool windowManagerRuns()
    {
        xcb_connection_t *connection = xcb_connect(nullptr, nullptr);
        if (xcb_connection_has_error(connection)) {
            xcb_disconnect(connection);
            return false;
        }
        const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
        xcb_get_window_attributes_reply_t *attributes =
            xcb_get_window_attributes_reply(connection, xcb_get_window_attributes(connection, root), nullptr);
        const bool taken = attributes && (attributes->all_event_masks & XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT) != 0;
        std::free(attributes);
        xcb_disconnect(connection);
        return taken;
    }

private:
    xcb_connection_t *m_connection = nullptr;
    xcb_window_t m_window = 0;
    int m_presses = 0;
};
