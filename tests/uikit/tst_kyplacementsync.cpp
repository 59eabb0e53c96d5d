// A window manager that frames a new window and moves the frame without telling the client (no synthetic
// ConfigureNotify): the window's place as Qt knows it follows the server once the window shows.
#include "kyframelessnative.h"
#include "kyplacementsync.h"

#include <QTest>
#include <QWidget>
#include <QWindow>

#include <xcb/xcb.h>

#include <cstdlib>

namespace {
constexpr int kWaitMs = 10000;

// Just enough of a reparenting window manager: it takes the root's substructure redirection and, for each map
// request, puts the window in a frame of its own, moves the frame and maps both; it never notifies the client.
class SilentManager
{
public:
    SilentManager()
    {
        m_connection = xcb_connect(nullptr, nullptr);
        if (xcb_connection_has_error(m_connection))
            return;
        m_root = xcb_setup_roots_iterator(xcb_get_setup(m_connection)).data->root;
        const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT;
        xcb_generic_error_t *error = xcb_request_check(
            m_connection, xcb_change_window_attributes_checked(m_connection, m_root, XCB_CW_EVENT_MASK, &mask));
        m_valid = !error;
        std::free(error);
    }
    ~SilentManager() { xcb_disconnect(m_connection); }
    SilentManager(const SilentManager &) = delete;
    SilentManager &operator=(const SilentManager &) = delete;

    bool isValid() const { return m_valid; }

    // Frames the next window asked to map, the window `titleHeight` below the frame's top, the frame at `place`.
    bool frameNext(const QPoint &place, int titleHeight)
    {
        xcb_window_t client = XCB_NONE;
        const bool asked = QTest::qWaitFor(
            [&] {
                while (xcb_generic_event_t *event = xcb_poll_for_event(m_connection)) {
                    if ((event->response_type & ~0x80) == XCB_MAP_REQUEST)
                        client = reinterpret_cast<xcb_map_request_event_t *>(event)->window;
                    std::free(event);
                }
                return client != XCB_NONE;
            },
            kWaitMs);
        if (!asked)
            return false;
        xcb_get_geometry_reply_t *geometry =
            xcb_get_geometry_reply(m_connection, xcb_get_geometry(m_connection, client), nullptr);
        if (!geometry)
            return false;
        const xcb_window_t frame = xcb_generate_id(m_connection);
        xcb_create_window(m_connection, XCB_COPY_FROM_PARENT, frame, m_root, 0, 0, geometry->width,
                          uint16_t(geometry->height + titleHeight), 0, XCB_WINDOW_CLASS_INPUT_OUTPUT,
                          XCB_COPY_FROM_PARENT, 0, nullptr);
        std::free(geometry);
        xcb_reparent_window(m_connection, client, frame, 0, int16_t(titleHeight));
        const uint32_t position[] = {uint32_t(place.x()), uint32_t(place.y())};
        xcb_configure_window(m_connection, frame, XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y, position);
        xcb_map_window(m_connection, client);
        xcb_map_window(m_connection, frame);
        xcb_flush(m_connection);
        return true;
    }

private:
    xcb_connection_t *m_connection = nullptr;
    xcb_window_t m_root = XCB_NONE;
    bool m_valid = false;
};
} // namespace

class TestKyPlacementSync : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY2(KyFramelessNative::isX11(), "needs an X server (xvfb-run -a)");
        KyPlacementSync::install();
    }

    void windowLiesWhereTheServerHasIt_data()
    {
        QTest::addColumn<QPoint>("frame");
        QTest::addColumn<int>("title");
        QTest::addColumn<Qt::WindowType>("type");
        QTest::newRow("window moved with its frame") << QPoint(300, 200) << 24 << Qt::Window;
        QTest::newRow("dialog moved with its frame") << QPoint(520, 90) << 18 << Qt::Dialog;
        QTest::newRow("frame left at the corner") << QPoint(0, 0) << 20 << Qt::Window;
    }

    void windowLiesWhereTheServerHasIt()
    {
        QFETCH(QPoint, frame);
        QFETCH(int, title);
        QFETCH(Qt::WindowType, type);
        SilentManager manager;
        QVERIFY2(manager.isValid(), "another window manager runs");
        QWidget window(nullptr, type);
        window.resize(240, 120);
        window.show();
        QVERIFY(manager.frameNext(frame, title));
        const QPoint expected = frame + QPoint(0, title);
        QTRY_COMPARE_WITH_TIMEOUT(window.geometry().topLeft(), expected, kWaitMs);
        QCOMPARE(window.windowHandle()->position(), expected);
        // The frame, which Qt finds by the window's ancestors, is where the manager put it.
        QCOMPARE(window.pos(), frame);
        // A child's place on the screen follows too: what is placed from the window lands on it.
        QCOMPARE(window.mapToGlobal(QPoint(10, 10)), expected + QPoint(10, 10));
        QCOMPARE(window.size(), QSize(240, 120));
    }
};

QTEST_MAIN(TestKyPlacementSync)
#include "tst_kyplacementsync.moc"
