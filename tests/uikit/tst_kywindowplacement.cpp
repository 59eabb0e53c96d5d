// The window placement layer on the X server of the test: the client's own windows through Qt, and a window of
// "another application" (made on a second X connection) through the requests a window manager receives. The test's
// second connection plays that window manager: it selects substructure redirection on the root window, so the
// layer's client messages arrive there and can be read back.

#include "kytest.h"
#include "kywindowplacement.h"

#include <QWidget>
#include <QWindow>
#include <QX11Info>

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#include <memory>

namespace {
constexpr int kWaitMs = 5000;

template <typename T> using Reply = std::unique_ptr<T, decltype(&std::free)>;

// The second X connection: owns the foreign window and reads what reaches the root window.
class FakeWindowManager
{
public:
    FakeWindowManager()
    {
        m_c = xcb_connect(nullptr, nullptr);
        const xcb_setup_t *setup = xcb_get_setup(m_c);
        m_root = xcb_setup_roots_iterator(setup).data->root;
        const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
        Reply<xcb_generic_error_t> error(
            xcb_request_check(m_c, xcb_change_window_attributes_checked(m_c, m_root, XCB_CW_EVENT_MASK, &mask)),
            &std::free);
        m_managing = !error;
        m_window = xcb_generate_id(m_c);
        xcb_create_window(m_c, XCB_COPY_FROM_PARENT, m_window, m_root, 10, 10, 200, 100, 0,
                          XCB_WINDOW_CLASS_INPUT_OUTPUT, XCB_COPY_FROM_PARENT, 0, nullptr);
        roundTrip();
    }
    ~FakeWindowManager() { xcb_disconnect(m_c); }

    bool managing() const { return m_managing; }
    WId window() const { return m_window; }

    xcb_atom_t atom(const char *name)
    {
        Reply<xcb_intern_atom_reply_t> reply(
            xcb_intern_atom_reply(m_c, xcb_intern_atom(m_c, 0, uint16_t(std::strlen(name)), name), nullptr),
            &std::free);
        return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    }

    void setAtoms(xcb_window_t window, const char *property, xcb_atom_t type, const QVector<uint32_t> &values)
    {
        xcb_change_property(m_c, XCB_PROP_MODE_REPLACE, window, atom(property), type, 32, uint32_t(values.size()),
                            values.constData());
        roundTrip();
    }

    // The server has carried out every request sent so far before the client under test, on its own connection,
    // looks (a flush alone only sends them).
    void roundTrip() { std::free(xcb_get_input_focus_reply(m_c, xcb_get_input_focus(m_c), nullptr)); }

    // The next client message about the window, waiting up to kWaitMs (other events are dropped).
    bool nextMessage(xcb_client_message_event_t *out)
    {
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < kWaitMs) {
            while (xcb_generic_event_t *event = xcb_poll_for_event(m_c)) {
                const bool message = (event->response_type & 0x7f) == XCB_CLIENT_MESSAGE;
                if (message)
                    std::memcpy(out, event, sizeof(*out));
                std::free(event);
                if (message && out->window == m_window)
                    return true;
            }
            QTest::qWait(10);
        }
        return false;
    }

    xcb_window_t root() const { return m_root; }

private:
    xcb_connection_t *m_c = nullptr;
    xcb_window_t m_root = 0;
    xcb_window_t m_window = 0;
    bool m_managing = false;
};
} // namespace

class TestKyWindowPlacement : public QObject
{
    Q_OBJECT

private slots:
    // An own window: the stay-on-top hint on its native window without re-creating it, activation through Qt, and
    // its minimised state as Qt knows it.
    void ownWindowsGoThroughQt()
    {
        QWidget own;
        own.resize(200, 100);
        own.show();
        QVERIFY(QTest::qWaitForWindowExposed(&own));
        const WId id = own.winId();
        KyWindowPlacement::setTopMost(id, true);
        QVERIFY(own.windowHandle()->flags().testFlag(Qt::WindowStaysOnTopHint));
        QVERIFY(own.isVisible());
        QCOMPARE(own.winId(), id);
        KyWindowPlacement::bringAboveOthers(id);
        QVERIFY(!own.windowHandle()->flags().testFlag(Qt::WindowStaysOnTopHint));

        KyWindowPlacement::setForeground(id);
        QTRY_COMPARE_WITH_TIMEOUT(QApplication::activeWindow(), &own, kWaitMs);
        QCOMPARE(KyWindowPlacement::foreground(), id);

        QVERIFY(!KyWindowPlacement::isMinimized(id));
        KyWindowPlacement::showWindow(id, KyWindowPlacement::ShowMinimized);
        QVERIFY(KyWindowPlacement::isMinimized(id));
        KyWindowPlacement::showWindow(id, KyWindowPlacement::Hide);
        QVERIFY(!own.isVisible());
    }

    // Another application's window: the top-most band, activation and iconifying go to the window manager as EWMH
    // and ICCCM client messages; the minimised state and the active window are read from the properties it keeps.
    void foreignWindowsGoThroughTheWindowManager()
    {
        FakeWindowManager wm;
        if (!wm.managing())
            QSKIP("another client manages the root window");
        const WId foreign = wm.window();
        xcb_client_message_event_t message;

        KyWindowPlacement::setTopMost(foreign, true);
        QVERIFY(wm.nextMessage(&message));
        QCOMPARE(message.type, wm.atom("_NET_WM_STATE"));
        QCOMPARE(message.data.data32[0], 1u);
        QCOMPARE(message.data.data32[1], wm.atom("_NET_WM_STATE_ABOVE"));
        KyWindowPlacement::setTopMost(foreign, false);
        QVERIFY(wm.nextMessage(&message));
        QCOMPARE(message.data.data32[0], 0u);

        KyWindowPlacement::setForeground(foreign);
        QVERIFY(wm.nextMessage(&message));
        QCOMPARE(message.type, wm.atom("_NET_ACTIVE_WINDOW"));
        QCOMPARE(message.data.data32[0], 1u);

        KyWindowPlacement::showWindow(foreign, KyWindowPlacement::Minimize);
        QVERIFY(wm.nextMessage(&message));
        QCOMPARE(message.type, wm.atom("WM_CHANGE_STATE"));
        QCOMPARE(message.data.data32[0], 3u);

        QVERIFY(!KyWindowPlacement::isMinimized(foreign));
        wm.setAtoms(xcb_window_t(foreign), "_NET_WM_STATE", XCB_ATOM_ATOM, {wm.atom("_NET_WM_STATE_HIDDEN")});
        QVERIFY(KyWindowPlacement::isMinimized(foreign));
        wm.setAtoms(xcb_window_t(foreign), "_NET_WM_STATE", XCB_ATOM_ATOM, {});
        wm.setAtoms(xcb_window_t(foreign), "WM_STATE", wm.atom("WM_STATE"), {3, 0});
        QVERIFY(KyWindowPlacement::isMinimized(foreign));

        wm.setAtoms(wm.root(), "_NET_ACTIVE_WINDOW", XCB_ATOM_WINDOW, {uint32_t(foreign)});
        QCOMPARE(KyWindowPlacement::foreground(), foreign);
        wm.setAtoms(wm.root(), "_NET_ACTIVE_WINDOW", XCB_ATOM_WINDOW, {0});
    }

    // A recording backend replaces the whole layer; bringing a window above others is in and out of the band.
    void backendIsReplaceable()
    {
        struct Recorder : KyWindowPlacement::Backend
        {
            QStringList calls;
            void setTopMost(WId, bool on) override { calls << QStringLiteral("top %1").arg(on); }
            void setForeground(WId) override { calls << QStringLiteral("foreground"); }
            WId foreground() override { return 42; }
            bool isMinimized(WId) override { return true; }
            void showWindow(WId, int command) override { calls << QStringLiteral("show %1").arg(command); }
        } recorder;
        KyWindowPlacement::setBackend(&recorder);
        KyWindowPlacement::bringAboveOthers(7);
        KyWindowPlacement::setForeground(7);
        KyWindowPlacement::showWindow(7, KyWindowPlacement::ShowNA);
        QCOMPARE(KyWindowPlacement::foreground(), WId(42));
        QVERIFY(KyWindowPlacement::isMinimized(7));
        KyWindowPlacement::setBackend(nullptr);
        QCOMPARE(recorder.calls, (QStringList{"top 1", "top 0", "foreground", "show 8"}));
    }
};

KY_TEST_MAIN(TestKyWindowPlacement)
#include "tst_kywindowplacement.moc"
