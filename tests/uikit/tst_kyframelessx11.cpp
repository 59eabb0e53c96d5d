// What only a real X server shows: the compositing manager's selection decides between round corners and a
// border, a frameless window maps without decorations, and without a window manager a drag is moved by hand and
// full screen is the window's own doing.
#include "framelesstestkit.h"
#include "kytest.h"

#include "kyframelessnative.h"

#include <QScreen>
#include <QX11Info>

#include <xcb/xcb.h>

#include <cstdlib>

using namespace KyFramelessTest;

namespace {
// A screen number no display here has: owning its selection shows the probe at work without telling the other
// tests on this X server that a compositing manager runs.
constexpr int kProbeScreen = 7;

xcb_atom_t atom(xcb_connection_t *connection, const char *name)
{
    xcb_intern_atom_reply_t *reply =
        xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 0, strlen(name), name), nullptr);
    const xcb_atom_t result = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    std::free(reply);
    return result;
}
} // namespace

class TestKyFramelessX11 : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY2(KyFramelessNative::isX11(), "needs an X server (xvfb-run -a)"); }

    void cleanup() { qApp->setProperty("__vantor_wm_compose", QVariant()); }

    void compositingFollowsTheManagerSelection()
    {
        // Plain Xvfb runs no compositing manager: windows get the border.
        QVERIFY(!KyFramelessNative::isCompositingManagerRunning());
        QVERIFY(!KyHDPIScaling::isCompositionEnabled());
        {
            Window window;
            window.setTitleBar(window.titleBar);
            QCOMPARE(window.helper()->effect(), KyFramelessHelper::Border);
            QCOMPARE(window.size(), QSize(401, 301));
        }

        xcb_connection_t *connection = QX11Info::connection();
        const xcb_atom_t selection = atom(connection, "_NET_WM_CM_S7");
        QVERIFY(selection != xcb_atom_t(XCB_ATOM_NONE));
        QVERIFY(!KyFramelessNative::isCompositingManagerRunning(kProbeScreen));
        const xcb_window_t owner = xcb_generate_id(connection);
        xcb_create_window(connection, XCB_COPY_FROM_PARENT, owner, QX11Info::appRootWindow(), 0, 0, 1, 1, 0,
                          XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, 0, nullptr);
        xcb_set_selection_owner(connection, owner, selection, XCB_CURRENT_TIME);
        xcb_flush(connection);
        QVERIFY(KyFramelessNative::isCompositingManagerRunning(kProbeScreen));
        xcb_destroy_window(connection, owner);
        xcb_flush(connection);
        QVERIFY(!KyFramelessNative::isCompositingManagerRunning(kProbeScreen));

        // The application's switch overrides what the display says.
        KyHDPIScaling::setWMCompositionEnable(true);
        QVERIFY(KyHDPIScaling::isCompositionEnabled());
        Window composed;
        composed.setTitleBar(composed.titleBar);
        QCOMPARE(composed.helper()->effect(), KyFramelessHelper::RoundCorner);
    }

    void framelessWindowMapsWithoutDecorations()
    {
        Window window;
        window.setTitleBar(window.titleBar);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window, 30000));
        xcb_connection_t *connection = QX11Info::connection();
        const xcb_window_t id = xcb_window_t(window.winId());

        xcb_get_window_attributes_reply_t *attributes =
            xcb_get_window_attributes_reply(connection, xcb_get_window_attributes(connection, id), nullptr);
        QVERIFY(attributes);
        const int mapState = attributes->map_state;
        std::free(attributes);
        QCOMPARE(mapState, int(XCB_MAP_STATE_VIEWABLE));

        // Motif hints: flags, functions, decorations, input mode, status. Decorations are given (flag 2) and none.
        const xcb_atom_t hintsAtom = atom(connection, "_MOTIF_WM_HINTS");
        xcb_get_property_reply_t *hints = xcb_get_property_reply(
            connection, xcb_get_property(connection, 0, id, hintsAtom, XCB_ATOM_ANY, 0, 5), nullptr);
        QVERIFY(hints);
        const int length = xcb_get_property_value_length(hints) / 4;
        QVector<quint32> values(length);
        memcpy(values.data(), xcb_get_property_value(hints), size_t(length) * 4);
        std::free(hints);
        QCOMPARE(length, 5);
        QVERIFY(values[0] & 0x2);
        QCOMPARE(values[2], 0u);

        // No window manager on this server: no system move loop, the helper moves the window itself.
        QVERIFY(!KyFramelessNative::startSystemMove(&window));
        QVERIFY(!KyFramelessNative::isTaskbarAutoHide());
    }

    // Nobody here makes windows full screen: the window takes the whole screen itself and gives it back.
    void fullScreenWithoutAManagerTakesTheScreen()
    {
        QVERIFY(!KyFramelessNative::windowManagerSupports("_NET_WM_STATE_FULLSCREEN"));
        Window window;
        window.setTitleBar(window.titleBar);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window, 30000));
        const QRect normal = window.geometry();
        const QRect screen = window.screen()->geometry();
        window.showFullScreen();
        QTRY_COMPARE(window.geometry(), screen);
        QVERIFY(window.isFullScreen());
        window.showNormal();
        QTRY_COMPARE(window.geometry(), normal);
        QVERIFY(!window.isFullScreen());
    }
};

KY_TEST_MAIN(TestKyFramelessX11)
#include "tst_kyframelessx11.moc"
