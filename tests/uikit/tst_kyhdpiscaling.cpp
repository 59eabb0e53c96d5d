// The scaling choice made before the application object exists, on an X server of its own where this test is the
// only client.

#include "kyhdpiscaling.h"

#include <QApplication>
#include <QtTest>

#include <xcb/xcb.h>

#include <cstdlib>

class tst_KyHDPIScaling : public QObject
{
    Q_OBJECT

private slots:
    void choosingTheScalingLeavesTheDisplayAsItWas();
};

namespace {
const char kMarkName[] = "_KY_TEST_MARK";

xcb_atom_t markAtom(xcb_connection_t *connection)
{
    xcb_intern_atom_reply_t *reply = xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 0, uint16_t(qstrlen(kMarkName)), kMarkName), nullptr);
    const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    std::free(reply);
    return atom;
}

xcb_window_t rootOf(xcb_connection_t *connection)
{
    return xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
}

// The mark property of the root window, read over a connection of its own.
QByteArray readMark()
{
    xcb_connection_t *connection = xcb_connect(nullptr, nullptr);
    QByteArray value;
    if (!xcb_connection_has_error(connection)) {
        xcb_get_property_reply_t *reply = xcb_get_property_reply(
            connection,
            xcb_get_property(connection, 0, rootOf(connection), markAtom(connection), XCB_ATOM_STRING, 0, 64),
            nullptr);
        if (reply)
            value = QByteArray(static_cast<const char *>(xcb_get_property_value(reply)),
                               xcb_get_property_value_length(reply));
        std::free(reply);
    }
    xcb_disconnect(connection);
    return value;
}
} // namespace

void tst_KyHDPIScaling::choosingTheScalingLeavesTheDisplayAsItWas()
{
    QVERIFY(!QCoreApplication::instance());
    KyHDPIScaling::initDpiScaling();

    // Another client marks the root window and leaves. Had the scaling choice left no client behind, the display
    // would now have none: the X server would reset and the mark would be gone.
    xcb_connection_t *marker = xcb_connect(nullptr, nullptr);
    QVERIFY(!xcb_connection_has_error(marker));
    xcb_change_property(marker, XCB_PROP_MODE_REPLACE, rootOf(marker), markAtom(marker), XCB_ATOM_STRING, 8, 4,
                        "mark");
    std::free(xcb_get_input_focus_reply(marker, xcb_get_input_focus(marker), nullptr));
    xcb_disconnect(marker);

    static char name[] = "tst_kyhdpiscaling";
    static char *argv[] = {name, nullptr};
    static int argc = 1;
    QApplication app(argc, argv);
    QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
    QVERIFY(QCoreApplication::testAttribute(Qt::AA_EnableHighDpiScaling));
    QCOMPARE(readMark(), QByteArray("mark"));
}

QTEST_APPLESS_MAIN(tst_KyHDPIScaling)
#include "tst_kyhdpiscaling.moc"
