// The meeting flow of the built client on the desktops people use, each on an X server of its own: no window manager,
// openbox, openbox with the xcompmgr compositing manager, fluxbox, twm, icewm, metacity without and with its own
// compositor, and i3 (KY_TEST_DESKTOP: bare, openbox, composited, fluxbox, twm, icewm, metacity, metacity-composited,
// i3). Everything goes through real pointer and key input (xdotool): demo signs in, joins
// 9200001 from the join page, sees the participants' pictures (not black, not the desktop through the window) with
// their name tags, opens "更多" and "设置", closes the device dialog with its ×, and hangs up through the title bar's
// alert, whose "确定" must answer the click. After each click the overlay must still lie above the meeting window and
// below its dialogs, read from the X server's stacking order. A second meeting walks the meeting window's pop-ups
// after the person dragged the window away from the middle of the screen: the windows it opens lie on it, the chat
// window beside it clear of its tool bar; the menus' entries and the layout button take the click (seen in the
// simulated SDK's call log), Escape closes the more menu; no window is larger than the screen, the overlay is never
// framed, and the client reports no X error. Screenshots of each step are kept beside the test executable, named
// desktops_client_<desktop>_<step>.png.

#include "kyclienttest.h"
#include "kyframelessnative.h"
#include "kytest.h"
#include "kywindowhelpers.h"

#include <QFile>
#include <QGuiApplication>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegion>
#include <QRegularExpression>
#include <QScreen>
#include <QStandardPaths>
#include <QVector>
#include <QX11Info>

#include <xcb/shape.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>

namespace {
constexpr int kWaitMs = 60000;

// Places in the windows, from their top-left corners (the windows' own layout, not the screen's).
const QPoint kAccountField(167, 111);
const QPoint kPasswordField(167, 157);
const QPoint kSignInButton(167, 254);
const QPoint kJoinNumberField(604, 114);
const QPoint kJoinButton(936, 114);
// The first-call invitation's × within its window, which a window manager may place where it likes.
const QPoint kInvitationClose(445, 17);
// The meeting reminder's "查看详情", and the meeting-details pop-up's ×.
const QPoint kReminderDetails(376, 219);
const QPoint kDetailsClose(518, 22);
const QPoint kMoreButton(43, 623);
const QPoint kFullScreenButton(116, 623);
const QPoint kTitleClose(985, 17);
// The tool bar's "邀请", and the × of the invitation window from its top-right corner.
const QPoint kInviteButton(189, 623);
const QPoint kInviteClose(-20, 17);
// A free place on the title bar, between the timer and the topic.
const QPoint kTitleGrab(250, 16);
const QPoint kDeviceDialogClose(455, 20);
const QPoint kAlertConfirm(367, 131);
// "停止录制并退会" of the question a leave asks while this client's cloud recording runs, from the question's
// bottom-right corner (its buttons lie right-aligned).
const QPoint kStopRecordingAndLeave(-198, -46);
// In the more menu: a column left of its texts.
constexpr int kMenuEdgeColumn = 10;
// The more menu's entries from its window's top-left corner, 30 pixels each: "申请发言", "虚拟背景和美颜", "设置",
// "键盘", "聊天".
const QPoint kVirtualBackgroundMenuEntry(56, 45);
const QPoint kSettingsMenuEntry(56, 75);
const QPoint kKeypadMenuEntry(56, 105);
const QPoint kChatMenuEntry(56, 135);
// The keypad's × is a 10 x 10 button whose place in the window moves with the shadow a compositing manager lets the
// window draw around itself: it is looked for, as a light glyph on the dark window, in this corner of the window
// (from its top-right corner, a few pixels in from the edges where the shadow lies).
const QRect kKeypadCloseArea(-44, 5, 40, 40);
// The × of the virtual-background window, from its top-right corner.
const QPoint kVirtualBackgroundClose(-18, 17);
// The record and layout buttons of the tool bar, from the meeting window's bottom-left corner.
const QPoint kRecordButton(481, -29);
const QPoint kLayoutButton(408, -29);
// The recording menu's size, and its entries from its top and bottom edges.
const QSize kRecordingMenuMinimum(100, 50);
const QSize kRecordingMenuMaximum(300, 120);
constexpr int kRecordingEntryInset = 22;
// The more menu's size.
const QSize kMoreMenuMinimum(100, 120);
const QSize kMoreMenuMaximum(130, 320);
// The tool bar's band at the meeting window's bottom.
constexpr int kToolBarHeight = 56;
// How far a window may lie from where it was placed: a window manager's border and title.
constexpr int kPlacementSlack = 40;
// The chat window's × from its top-right corner.
const QPoint kChatClose(-22, 18);
// A place or size in the client's own pixels, on the screen: the client may run scaled (KY_TEST_CLIENT_SCALE).
int px(int value)
{
    return value * KyClientTest::clientScale();
}
QPoint px(const QPoint &point)
{
    return point * KyClientTest::clientScale();
}
QSize px(const QSize &size)
{
    return size * KyClientTest::clientScale();
}
QRect px(const QRect &rect)
{
    return QRect(px(rect.topLeft()), px(rect.size()));
}

// "(x, y) wxh", for messages.
QString rectText(const QRect &rect)
{
    return QStringLiteral("(%1, %2) %3x%4").arg(rect.x()).arg(rect.y()).arg(rect.width()).arg(rect.height());
}

// Room around a window for the frame a window manager draws around it.
constexpr int kFrameAllowance = 40;

using Window = KyClientTest::ClientWindow;

template <typename T> using Reply = std::unique_ptr<T, decltype(&std::free)>;

xcb_atom_t atom(const char *name)
{
    xcb_connection_t *c = QX11Info::connection();
    Reply<xcb_intern_atom_reply_t> reply(
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, uint16_t(std::strlen(name)), name), nullptr), &std::free);
    return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
}

// The window's parent, XCB_NONE when the window is gone.
xcb_window_t parentOf(xcb_window_t window)
{
    xcb_connection_t *c = QX11Info::connection();
    Reply<xcb_query_tree_reply_t> tree(xcb_query_tree_reply(c, xcb_query_tree(c, window), nullptr), &std::free);
    return tree ? tree->parent : xcb_window_t(XCB_NONE);
}

bool hasProperty(xcb_window_t window, const char *name)
{
    xcb_connection_t *c = QX11Info::connection();
    Reply<xcb_get_property_reply_t> reply(
        xcb_get_property_reply(c, xcb_get_property(c, 0, window, atom(name), XCB_ATOM_ANY, 0, 4), nullptr), &std::free);
    return reply && reply->type != XCB_ATOM_NONE;
}

// The 32-bit values of a property, empty when it is not set.
QVector<quint32> cardinals(xcb_window_t window, const char *name)
{
    QVector<quint32> values;
    xcb_connection_t *c = QX11Info::connection();
    Reply<xcb_get_property_reply_t> reply(
        xcb_get_property_reply(c, xcb_get_property(c, 0, window, atom(name), XCB_ATOM_ANY, 0, 16), nullptr),
        &std::free);
    if (!reply || reply->format != 32)
        return values;
    const auto *data = static_cast<const quint32 *>(xcb_get_property_value(reply.get()));
    for (int i = 0; i < xcb_get_property_value_length(reply.get()) / 4; ++i)
        values << data[i];
    return values;
}

// A top-level window of the client: a child of the root window (no window manager, or one it does not manage), or
// one a window manager took into its frame (ICCCM: the manager sets WM_STATE on the windows it manages). Native
// child windows inside the client's own windows are neither.
bool isTopLevel(xcb_window_t window)
{
    const xcb_window_t parent = parentOf(window);
    return parent != XCB_NONE && (parent == QX11Info::appRootWindow() || hasProperty(window, "WM_STATE"));
}

// Whether a window manager framed the window: it took the window into a frame of its own (a parent other than the
// root window), or it says it draws a border around it (EWMH _NET_FRAME_EXTENTS).
bool isFramed(xcb_window_t window)
{
    for (quint32 extent : cardinals(window, "_NET_FRAME_EXTENTS")) {
        if (extent != 0)
            return true;
    }
    return parentOf(window) != QX11Info::appRootWindow();
}

// The place of a top-level window in the stacking order, bottom to top: that of the root window's child holding it
// (itself, or the window manager's frame around it); -1 when it is not shown. Every window manager stacks its
// frames as the root window's children, EWMH or not.
int stackIndex(quint32 window)
{
    const xcb_window_t root = QX11Info::appRootWindow();
    xcb_window_t holder = window;
    for (xcb_window_t parent = parentOf(holder); parent != XCB_NONE && parent != root; parent = parentOf(holder))
        holder = parent;
    return parentOf(holder) == root ? KyFramelessNative::stackingOrder().indexOf(holder) : -1;
}

// What of the window its bounding shape lets show, in screen coordinates (its whole area when unshaped). The shape
// may reach past the window, which shows nothing there.
QRegion shownRegion(quint32 window, const QRect &where)
{
    xcb_connection_t *connection = QX11Info::connection();
    xcb_shape_get_rectangles_reply_t *reply = xcb_shape_get_rectangles_reply(
        connection, xcb_shape_get_rectangles(connection, xcb_window_t(window), XCB_SHAPE_SK_BOUNDING), nullptr);
    QRegion region;
    if (!reply)
        return QRegion(where);
    const xcb_rectangle_t *rects = xcb_shape_get_rectangles_rectangles(reply);
    for (int i = 0; i < xcb_shape_get_rectangles_rectangles_length(reply); ++i)
        region += QRect(where.x() + rects[i].x, where.y() + rects[i].y, rects[i].width, rects[i].height);
    std::free(reply);
    return region & where;
}

// A window of the meeting window's shows above the overlay: stacked above it, or (where the window manager keeps
// override-redirect windows above the windows it manages, as metacity does) left out of the overlay's shape.
bool shownAbove(const Window &window, const Window &overlay)
{
    return stackIndex(window.id) > stackIndex(overlay.id) ||
           !shownRegion(overlay.id, overlay.rect).intersects(window.rect.adjusted(8, 8, -8, -8));
}

// The window's top-left corner on the screen. xdotool adds the window's place in its parent to its place on the
// screen, which is off by the border and title of a window manager's frame (twm's).
QPoint screenOrigin(xcb_window_t window)
{
    xcb_connection_t *c = QX11Info::connection();
    Reply<xcb_translate_coordinates_reply_t> reply(
        xcb_translate_coordinates_reply(c, xcb_translate_coordinates(c, window, QX11Info::appRootWindow(), 0, 0),
                                        nullptr),
        &std::free);
    return reply ? QPoint(reply->dst_x, reply->dst_y) : QPoint();
}

// The client's visible top-level window (xdotool lists native child windows too) whose size lies in the given
// ranges; an empty one when there is none.
Window findWindowPx(qint64 pid, int minWidth, int maxWidth, int minHeight, int maxHeight)
{
    for (Window window : KyClientTest::windowsOf(pid)) {
        if (!isTopLevel(window.id))
            continue;
        window.rect.moveTopLeft(screenOrigin(window.id));
        const QSize size = window.rect.size();
        if (size.width() >= minWidth && size.width() <= maxWidth && size.height() >= minHeight &&
            size.height() <= maxHeight)
            return window;
    }
    return Window();
}

// The same, for sizes in the client's own pixels.
Window findWindow(qint64 pid, int minWidth, int maxWidth, int minHeight, int maxHeight)
{
    return findWindowPx(pid, px(minWidth), px(maxWidth), px(minHeight), px(maxHeight));
}

// That window once it has kept its place and size for half a second (KyClientTest::settledWindow); id 0 when none
// showed within kWaitMs.
Window settledWindow(qint64 pid, int minWidth, int maxWidth, int minHeight, int maxHeight)
{
    return KyClientTest::settledWindow([=] { return findWindow(pid, minWidth, maxWidth, minHeight, maxHeight); },
                                       kWaitMs);
}

// The more menu, a pop-up window of its own found by its size; an empty rectangle while it is not shown.
QRect moreMenu(qint64 pid)
{
    return findWindow(pid, kMoreMenuMinimum.width(), kMoreMenuMaximum.width(), kMoreMenuMinimum.height(),
                      kMoreMenuMaximum.height())
        .rect;
}

// Clicks an entry of the more menu, which `open` has just opened, at `entryAt` the menu's place, once the menu has
// come to rest, until `opened` holds. A loaded machine may show the menu before it takes clicks: then Escape closes
// it and `open` opens it again, three tries in all.
bool clickMoreEntry(qint64 pid, const std::function<QPoint(const QRect &)> &entryAt,
                    const std::function<bool()> &opened, const std::function<void()> &open)
{
    for (int attempt = 0; attempt < 3; ++attempt) {
        if (attempt > 0) {
            KyClientTest::xdotool({QStringLiteral("key"), QStringLiteral("Escape")});
            if (!QTest::qWaitFor([&] { return moreMenu(pid).isEmpty(); }, kWaitMs))
                return false;
            open();
        }
        QRect menu;
        if (!QTest::qWaitFor([&] { return !(menu = moreMenu(pid)).isEmpty(); }, kWaitMs) ||
            !KyClientTest::waitUntilStill(menu, kWaitMs))
            continue;
        KyClientTest::restingClickAt(entryAt(menu));
        if (QTest::qWaitFor(opened, 8000))
            return true;
    }
    return false;
}

// An entry's place from the menu's top-left corner, in the client's own pixels.
std::function<QPoint(const QRect &)> fromTopLeft(const QPoint &entry)
{
    return [entry](const QRect &menu) { return menu.topLeft() + px(entry); };
}

// On a tiling desktop (i3) the meeting window, a main window the person may resize, is tiled over the whole screen
// (less the bar): found so, left alone while it is tiled, then floated by the person's key for it (Alt+Shift+space),
// back at the size it asked for. The windows the tiled meeting window opened float (they belong to it) and leave it
// its size. Elsewhere nothing happens.
bool floatTiledMeetingWindow(qint64 pid, const QString &desktop)
{
    if (desktop != QLatin1String("i3"))
        return true;
    const QRect available = QGuiApplication::primaryScreen()->geometry();
    Window tiled;
    if (!QTest::qWaitFor(
            [&] {
                return (tiled = findWindowPx(pid, available.width() - 2, available.width(), px(640), px(2000))).id != 0;
            },
            kWaitMs))
        return false;
    if (KyClientTest::settledWindow(pid, "meeting", kWaitMs).id == 0)
        return false;
    KyClientTest::xdotool({QStringLiteral("key"), QStringLiteral("alt+shift+space")});
    return QTest::qWaitFor([&] { return findWindow(pid, 990, 1020, 640, 670).id != 0; }, kWaitMs);
}

// Demo's account and password typed into the sign-in window, then its button; false when no sign-in window showed.
bool signInAsDemo(qint64 pid)
{
    // The test's first client signed the demo in with "自动登录" on, so a later client signs it in by itself: its
    // sign-in window shows with the button off until the home window replaces it, on a loaded machine for too short
    // a moment to be found settled. The home window is what the sign-in was for.
    Window signIn;
    const auto ready = [&] {
        if (KyClientTest::windowWithRole(pid, "home").id != 0)
            return true;
        signIn = KyClientTest::settledWindow(pid, "login", 4000);
        return signIn.id != 0;
    };
    if (QTest::qWaitFor(ready, kWaitMs) && signIn.id == 0)
        return true;
    if (signIn.id == 0) {
        // What showed instead, for the failure's reader.
        QStringList shown;
        for (const Window &window : KyClientTest::windowsOf(pid))
            shown << rectText(window.rect);
        qWarning("no sign-in window; the client's windows: %s; a home window: %s",
                 qPrintable(shown.join(QStringLiteral(", "))),
                 KyClientTest::windowWithRole(pid, "home").id != 0 ? "yes" : "no");
        KyClientTest::keepScreenshot(QStringLiteral("desktops_client_no_sign_in.png"));
        return false;
    }
    KyClientTest::replaceText(signIn.rect.topLeft() + px(kAccountField), QStringLiteral("demo"));
    KyClientTest::replaceText(signIn.rect.topLeft() + px(kPasswordField), QStringLiteral(KY_SIM_DEMO_PASSWORD));
    KyClientTest::restingClickAt(signIn.rect.topLeft() + px(kSignInButton));
    return true;
}

QImage screenshot()
{
    return QGuiApplication::primaryScreen()->grabWindow(0).toImage().convertToFormat(QImage::Format_RGB32);
}

// The centre of the light pixels within an area of the screen (a light glyph on a dark window); a null point when
// there are none.
QPoint lightCentre(const QImage &shot, const QRect &area)
{
    QRect found;
    const QRect inside = area & shot.rect();
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
        for (int x = inside.left(); x <= inside.right(); ++x) {
            const QRgb pixel = shot.pixel(x, y);
            if (qMin(qRed(pixel), qMin(qGreen(pixel), qBlue(pixel))) > 150)
                found |= QRect(x, y, 1, 1);
        }
    }
    return found.isNull() ? QPoint() : found.center();
}

// The layout modes of the meeting window's requests (the first of each changeLayout) in the SDK's call log.
QList<int> requestedLayoutModes(const QByteArray &log)
{
    static const QByteArray call = QByteArrayLiteral(" changeLayout ");
    QList<int> modes;
    for (const QByteArray &line : log.split('\n')) {
        const int start = line.indexOf(call);
        if (start < 0)
            continue;
        const QJsonArray requests =
            QJsonDocument::fromJson(line.mid(start + call.size())).object().value(QStringLiteral("requests")).toArray();
        if (!requests.isEmpty())
            modes << requests.first().toObject().value(QStringLiteral("layoutMode")).toInt();
    }
    return modes;
}

bool isBlack(QRgb pixel)
{
    return qMax(qRed(pixel), qMax(qGreen(pixel), qBlue(pixel))) < 24;
}

bool near(QRgb a, QRgb b)
{
    return qAbs(qRed(a) - qRed(b)) < 12 && qAbs(qGreen(a) - qGreen(b)) < 12 && qAbs(qBlue(a) - qBlue(b)) < 12;
}

// A participant's picture in a cell: a few points across its middle row, away from the sweeping white bar, show a
// colour that is neither black, nor white, nor the desktop's.
bool pictureShown(const QImage &shot, const QRect &cell, QRgb desktop)
{
    int coloured = 0;
    for (int i = 1; i < 8; ++i) {
        const QRgb pixel = shot.pixel(cell.left() + cell.width() * i / 8, cell.center().y());
        const bool white = qMin(qRed(pixel), qMin(qGreen(pixel), qBlue(pixel))) > 230;
        coloured += !isBlack(pixel) && !white && !near(pixel, desktop) ? 1 : 0;
    }
    return coloured >= 4;
}

// A name tag at the cell's bottom-left corner: dark pixels where the picture is bright.
bool nameTagShown(const QImage &shot, const QRect &cell)
{
    int dark = 0;
    for (int y = cell.bottom() - 20; y <= cell.bottom() - 6; ++y)
        for (int x = cell.left() + 4; x <= cell.left() + 56; ++x)
            dark += qMax(qRed(shot.pixel(x, y)), qMax(qGreen(shot.pixel(x, y)), qBlue(shot.pixel(x, y)))) < 90;
    return dark > 100;
}

} // namespace

class TestMeetingWindowDesktopsClient : public QObject
{
    Q_OBJECT

    QString m_desktop;
    QProcess m_windowManager;
    QProcess m_compositor;

    // The walk through the pop-ups runs as a test of its own (KY_TEST_WALK set), the other steps without it.
    static bool walking() { return qEnvironmentVariableIntValue("KY_TEST_WALK") != 0; }

    QString shotName(const char *step) const
    {
        return QStringLiteral("desktops_client_%1_%2.png").arg(m_desktop, QLatin1String(step));
    }

private slots:
    void initTestCase()
    {
        if (QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty())
            QSKIP("xdotool is not installed");
        if (!KyFramelessNative::isX11())
            QSKIP("needs an X server");
        m_desktop = qEnvironmentVariable("KY_TEST_DESKTOP", QStringLiteral("bare"));
        const bool managed = m_desktop != QLatin1String("bare");
        // openbox with xcompmgr, or metacity's own compositor.
        const bool xcompmgr = m_desktop == QLatin1String("composited");
        // metacity holds the compositing manager's selection, and blends translucent windows, with its compositor
        // switched off too.
        const bool composited = xcompmgr || m_desktop.startsWith(QLatin1String("metacity"));
        if (managed) {
            const QString manager = xcompmgr ? QStringLiteral("openbox") : m_desktop;
            const QString executable = manager.section(QLatin1Char('-'), 0, 0);
            if (QStandardPaths::findExecutable(executable).isEmpty())
                QSKIP(qPrintable(executable + QStringLiteral(" is not installed (scripts/setup.sh installs it)")));
            QVERIFY2(KyClientTest::startWindowManager(m_windowManager, manager, kWaitMs), qPrintable(manager));
            QVERIFY(KyFramelessNative::hasWindowManager());
        }
        if (xcompmgr) {
            if (QStandardPaths::findExecutable(QStringLiteral("xcompmgr")).isEmpty())
                QSKIP("xcompmgr is not installed (scripts/setup.sh installs it)");
            m_compositor.start(QStringLiteral("xcompmgr"), QStringList());
            QTRY_VERIFY_WITH_TIMEOUT(KyFramelessNative::isCompositingManagerRunning(), kWaitMs);
        }
        QCOMPARE(KyFramelessNative::hasWindowManager(), managed);
        // A manager that composites takes the compositing selection a moment after it manages the screen.
        QTRY_COMPARE_WITH_TIMEOUT(KyFramelessNative::isCompositingManagerRunning(), composited, kWaitMs);
        KyClientTest::acceptPrivacyNotice();
    }

    void cleanupTestCase()
    {
        for (QProcess *process : {&m_compositor, &m_windowManager}) {
            if (process->state() != QProcess::NotRunning) {
                process->terminate();
                process->waitForFinished(kWaitMs);
            }
        }
    }

    // A first sign-in with a meeting about to start: the reminder comes, and the first-call invitation with it (a
    // modal window). "查看详情" opens the meeting-details pop-up; the invitation, which blocks every other window,
    // stays above it, and both close by their × under the pointer.
    void reminderDetailsCloseUnderThePointer()
    {
        if (walking())
            QSKIP("the walk runs alone");
        const QString callLog = KyTest::sandboxDir() + QStringLiteral("/desktops-reminder-calls.log");
        QProcess client;
        QVERIFY(KyClientTest::start(client, QString(), callLog,
                                    QString::fromUtf8(KyTest::scenarioPath(KY_SCHEDULE_REMINDER_SCENARIO)), kWaitMs));
        const qint64 pid = client.processId();
        QVERIFY2(signInAsDemo(pid), "no sign-in window");

        Window reminder;
        QTRY_VERIFY_WITH_TIMEOUT((reminder = findWindow(pid, 430, 470, 262, 290)).id != 0, kWaitMs);
        Window invitation;
        QVERIFY((invitation = KyClientTest::settledWindow(pid, "first-video", kWaitMs)).id != 0);
        QTRY_VERIFY_WITH_TIMEOUT((reminder = findWindow(pid, 430, 470, 262, 290)).id != 0, kWaitMs);
        KyClientTest::restingClickAt(reminder.rect.topLeft() + px(kReminderDetails));
        Window details;
        QTRY_VERIFY_WITH_TIMEOUT((details = findWindow(pid, 520, 560, 300, 340)).id != 0, kWaitMs);
        QTRY_VERIFY_WITH_TIMEOUT(findWindow(pid, 430, 470, 262, 290).id == 0, kWaitMs);
        QVERIFY((details = settledWindow(pid, 520, 560, 300, 340)).id != 0);
        KyClientTest::keepScreenshot(shotName("details"));
        QTRY_VERIFY2_WITH_TIMEOUT(stackIndex(invitation.id) > stackIndex(details.id),
                                  "the modal invitation lies under the pop-up", kWaitMs);

        KyClientTest::restingClickAt(invitation.rect.topLeft() + px(kInvitationClose));
        QTRY_VERIFY_WITH_TIMEOUT(KyClientTest::windowWithRole(pid, "first-video").id == 0, kWaitMs);
        QVERIFY((details = settledWindow(pid, 520, 560, 300, 340)).id != 0);
        KyClientTest::restingClickAt(details.rect.topLeft() + px(kDetailsClose));
        QTRY_VERIFY_WITH_TIMEOUT(findWindow(pid, 520, 560, 300, 340).id == 0, kWaitMs);
        KyClientTest::keepScreenshot(shotName("details-closed"));

        client.terminate();
        if (!client.waitForFinished(kWaitMs))
            client.kill();
    }

    void signInJoinLookAroundAndHangUp()
    {
        if (walking())
            QSKIP("the walk runs alone");
        const QString callLog = KyTest::sandboxDir() + QStringLiteral("/desktops-calls.log");
        QProcess client;
        QVERIFY(KyClientTest::start(client, QString(), callLog, QString(), kWaitMs));
        const qint64 pid = client.processId();
        // Where nothing of the client lies: the desktop's own colour.
        const QRgb desktop = screenshot().pixel(3, 3);

        QVERIFY2(signInAsDemo(pid), "no sign-in window");
        Window home;
        QVERIFY((home = KyClientTest::settledWindow(pid, "home", kWaitMs)).id != 0);

        // The first-call invitation may cover the home window for a first sign-in: closed by its ×.
        const Window invitation = KyClientTest::settledWindow(pid, "first-video", 5000);
        if (invitation.id != 0) {
            KyClientTest::restingClickAt(invitation.rect.topLeft() + px(kInvitationClose));
            QTRY_VERIFY_WITH_TIMEOUT(KyClientTest::windowWithRole(pid, "first-video").id == 0, kWaitMs);
        }
        // The screen before the meeting: beside the home window, the desktop and what the window manager put on it,
        // once all of it is drawn (some managers draw their wallpaper a while after they start).
        QVERIFY2(KyClientTest::waitUntilStill(QGuiApplication::primaryScreen()->geometry(), kWaitMs),
                 "the screen did not come to rest before the meeting");
        const QImage bareScreen = screenshot();

        // Join 9200001 from the join page.
        const auto joined = [&] {
            return KyClientTest::readFile(callLog).contains("makeCall {\"number\":\"9200001\"");
        };
        for (int attempt = 0; attempt < 3 && !joined(); ++attempt) {
            KyClientTest::replaceText(home.rect.topLeft() + px(kJoinNumberField), QStringLiteral("9200001"));
            KyClientTest::restingClickAt(home.rect.topLeft() + px(kJoinButton));
            if (QTest::qWaitFor(joined, 5000))
                break;
        }
        if (!joined())
            KyClientTest::keepScreenshot(shotName("join"));
        QVERIFY2(joined(), "the join page did not join 9200001");
        QVERIFY2(floatTiledMeetingWindow(pid, m_desktop), "the tiled meeting window did not float");
        Window meeting;
        QTRY_VERIFY_WITH_TIMEOUT((meeting = findWindow(pid, 990, 1020, 640, 670)).id != 0, kWaitMs);
        QTRY_VERIFY_WITH_TIMEOUT(KyClientTest::readFile(callLog).contains("changeLayout"), kWaitMs);
        Window overlay;
        QTRY_VERIFY_WITH_TIMEOUT((overlay = findWindow(pid, 990, 1010, 540, 580)).id != 0, kWaitMs);
        QTRY_VERIFY_WITH_TIMEOUT(stackIndex(overlay.id) > stackIndex(meeting.id), kWaitMs);

        // Dragged by its title bar, twice: the window lands where the pointer took it (the point pressed stays
        // under the pointer), by the window manager's move where it has one, else by the window itself. Both places
        // lie away from the home window's edges, to which a manager may snap a moved window.
        for (const QPoint &by : {QPoint(-150, -50), QPoint(60, 140)}) {
            const QRect start = meeting.rect;
            const QPoint grab = start.topLeft() + px(kTitleGrab);
            KyClientTest::dragAlong(grab, grab + by, 12);
            const auto landed = [&] {
                meeting = findWindow(pid, 990, 1020, 640, 670);
                const QPoint off = meeting.rect.topLeft() - (start.topLeft() + by);
                return meeting.id != 0 && qAbs(off.x()) <= 2 && qAbs(off.y()) <= 2;
            };
            if (!QTest::qWaitFor(landed, 5000))
                QFAIL(qPrintable(QStringLiteral("dragged by (%1, %2) from (%3, %4), the window is at (%5, %6)")
                                     .arg(by.x())
                                     .arg(by.y())
                                     .arg(start.x())
                                     .arg(start.y())
                                     .arg(meeting.rect.x())
                                     .arg(meeting.rect.y())));
        }
        QTRY_VERIFY_WITH_TIMEOUT((overlay = findWindow(pid, 990, 1010, 540, 580)).id != 0, kWaitMs);
        QTRY_VERIFY_WITH_TIMEOUT(
            overlay.rect.top() > meeting.rect.top() && overlay.rect.top() < meeting.rect.top() + 60, kWaitMs);
        KyClientTest::keepScreenshot(shotName("dragged"));
        QTRY_VERIFY_WITH_TIMEOUT(stackIndex(overlay.id) > stackIndex(meeting.id), kWaitMs);

        // Five people in a 3 + 2 gallery with the short row centred: the own cell, Alice and Bob on top, Carol
        // (and Dave without a camera) below.
        const QRect area = overlay.rect;
        const int w = area.width() / 3;
        const int h = area.height() / 2;
        const QRect own(area.left(), area.top(), w, h);
        const QRect alice(area.left() + w, area.top(), w, h);
        const QRect carol(area.left() + w / 2, area.top() + h, w, h);
        const QPoint besideLastRow(area.left() + w / 4, area.top() + h + h / 2);
        QImage shot;
        const auto picturesShown = [&] {
            shot = screenshot();
            return pictureShown(shot, own, desktop) && pictureShown(shot, alice, desktop) &&
                   pictureShown(shot, carol, desktop) && nameTagShown(shot, alice);
        };
        QTRY_VERIFY2_WITH_TIMEOUT(picturesShown(), "the participants' pictures or name tags are not shown", kWaitMs);
        // Beside the centred last row the meeting's background, not the desktop through the window.
        QVERIFY(!near(shot.pixel(besideLastRow), desktop) || isBlack(desktop));
        KyClientTest::keepScreenshot(shotName("meeting"));

        // "全屏" fills the whole screen (by the window manager where it supports full screen, else by the window
        // itself); Escape gives the window its place back.
        {
            const QRect screen = QGuiApplication::primaryScreen()->geometry();
            const QRect before = meeting.rect;
            KyClientTest::restingClickAt(before.topLeft() + px(kFullScreenButton));
            Window full;
            const bool filled = QTest::qWaitFor(
                [&] { return (full = findWindow(pid, 990, screen.width(), 640, screen.height())).rect == screen; },
                kWaitMs);
            KyClientTest::keepScreenshot(shotName("full-screen"));
            QVERIFY2(filled, qPrintable(QStringLiteral("full screen is %1").arg(rectText(full.rect))));
            KyClientTest::xdotool({QStringLiteral("key"), QStringLiteral("Escape")});
            QTRY_VERIFY2_WITH_TIMEOUT((meeting = findWindow(pid, 990, 1020, 640, 670)).id != 0 &&
                                          qAbs(meeting.rect.x() - before.x()) <= 2 &&
                                          qAbs(meeting.rect.y() - before.y()) <= 2,
                                      "the window did not come back from full screen to its place", kWaitMs);
            QTRY_VERIFY_WITH_TIMEOUT((overlay = findWindow(pid, 990, 1010, 540, 580)).id != 0, kWaitMs);
        }

        // "更多" opens the more menu, once the tool bar around it has come to rest; the overlay is still above the
        // meeting window after the click.
        const QPoint moreButton = meeting.rect.topLeft() + px(kMoreButton);
        QVERIFY2(KyClientTest::waitUntilStill(QRect(moreButton - px(QPoint(30, 20)), px(QSize(60, 40))), kWaitMs),
                 "the tool bar did not come to rest");
        KyClientTest::restingClickAt(moreButton);
        // The menu's top edge, found upwards from just above the tool bar in a column left of its entries. A loaded
        // machine (and the compositor's next frame) may show the menu a moment later: looked at until it is there.
        const QPoint edge = meeting.rect.topLeft() + px(QPoint(kMenuEdgeColumn, kMoreButton.y() - 40));
        int top = edge.y();
        const auto menuOpen = [&] {
            shot = screenshot();
            const QRgb menu = shot.pixel(edge);
            top = edge.y();
            while (top > area.top() && near(shot.pixel(edge.x(), top - 1), menu))
                --top;
            return edge.y() - top > 150;
        };
        const bool open = QTest::qWaitFor(menuOpen, 10000);
        KyClientTest::keepScreenshot(shotName("more"));
        QVERIFY2(open, "the more menu is not open above the tool bar");
        QVERIFY(stackIndex(overlay.id) > stackIndex(meeting.id));
        // With the menu open, the cells keep their name tags (once the overlay has drawn again around the menu).
        QTRY_VERIFY_WITH_TIMEOUT(nameTagShown(shot = screenshot(), alice), 10000);

        // "设置" opens the device dialog above the overlay; its × closes it.
        Window dialog;
        QVERIFY2(clickMoreEntry(
                     pid, fromTopLeft(kSettingsMenuEntry),
                     [&] { return (dialog = findWindow(pid, 470, 500, 640, 690)).id != 0; },
                     [&] { KyClientTest::restingClickAt(moreButton); }),
                 "\"设置\" of the more menu opened no device dialog");
        QTRY_VERIFY_WITH_TIMEOUT(shownAbove(dialog, overlay), kWaitMs);
        QVERIFY((dialog = settledWindow(pid, 470, 500, 640, 690)).id != 0);
        KyClientTest::keepScreenshot(shotName("settings"));
        KyClientTest::restingClickAt(dialog.rect.topLeft() + px(kDeviceDialogClose));
        QTRY_VERIFY_WITH_TIMEOUT(findWindow(pid, 470, 500, 640, 690).id == 0, kWaitMs);
        QVERIFY(stackIndex(overlay.id) > stackIndex(meeting.id));

        // The title bar's × asks first; "确定" of that prompt, above the overlay, hangs up.
        KyClientTest::restingClickAt(meeting.rect.topLeft() + px(kTitleClose));
        Window alert;
        QTRY_VERIFY_WITH_TIMEOUT((alert = findWindow(pid, 380, 480, 140, 220)).id != 0, kWaitMs);
        QTRY_VERIFY_WITH_TIMEOUT(shownAbove(alert, overlay), kWaitMs);
        QVERIFY((alert = settledWindow(pid, 380, 480, 140, 220)).id != 0);
        KyClientTest::keepScreenshot(shotName("hangup"));
        KyClientTest::restingClickAt(alert.rect.topLeft() + px(kAlertConfirm));
        QTRY_VERIFY_WITH_TIMEOUT(KyClientTest::readFile(callLog).contains("dropCall"), kWaitMs);
        QTRY_VERIFY_WITH_TIMEOUT(findWindow(pid, 990, 1020, 640, 670).id == 0, kWaitMs);
        // Nothing of the meeting window stays where it was (a compositor that missed its unmap keeps showing its
        // last picture there): away from the client's windows and their frames, the screen is as it was before the
        // meeting.
        const QRect gone = meeting.rect;
        QStringList leftBehind;
        const auto nothingLeft = [&] {
            const QList<QRect> windows = KyClientTest::visibleWindows(pid);
            const QImage now = screenshot();
            leftBehind.clear();
            for (int y = gone.top() + 5; y < gone.bottom(); y += 30) {
                for (int x = gone.left() + 5; x < gone.right(); x += 30) {
                    const QPoint at(x, y);
                    const bool covered = std::any_of(windows.cbegin(), windows.cend(), [&](const QRect &window) {
                        return window.adjusted(-kFrameAllowance, -kFrameAllowance, kFrameAllowance, kFrameAllowance)
                            .contains(at);
                    });
                    if (!covered && !near(now.pixel(at), bareScreen.pixel(at)))
                        leftBehind << QStringLiteral("(%1, %2)").arg(x).arg(y);
                }
            }
            return leftBehind.isEmpty();
        };
        const bool clean = QTest::qWaitFor(nothingLeft, 5000);
        KyClientTest::keepScreenshot(shotName("home"));
        QVERIFY2(clean, qPrintable(QStringLiteral("the meeting window's picture stays at ") + leftBehind.join(' ')));
        QVERIFY(client.state() == QProcess::Running);

        client.terminate();
        QVERIFY(client.waitForFinished(kWaitMs));
    }

    // The meeting window dragged by its title bar away from the middle of the screen; its pop-ups and the windows
    // they open, walked by real input.
    void walkPopupsOnAMovedMeetingWindow()
    {
        if (!walking())
            QSKIP("runs as a test of its own (KY_TEST_WALK)");
        const QString callLog = KyTest::sandboxDir() + QStringLiteral("/desktops-walk-calls.log");
        const QString errorLog = KyTest::sandboxDir() + QStringLiteral("/desktops-walk-stderr.log");
        QProcess client;
        QVERIFY(KyClientTest::start(client, QString(), callLog,
                                    QString::fromUtf8(KyTest::scenarioPath(KY_DESKTOPS_SCENARIO)), kWaitMs, errorLog));
        const qint64 pid = client.processId();
        const QRect screenRect = QGuiApplication::primaryScreen()->geometry();
        const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
        const auto calls = [&] { return KyClientTest::readFile(callLog); };
        // Every top-level window of the client fits the screen.
        const auto checkSizes = [&](const char *step) {
            for (const Window &window : KyClientTest::windowsOf(pid)) {
                if (isTopLevel(window.id) &&
                    (window.rect.width() > screenRect.width() || window.rect.height() > screenRect.height()))
                    QFAIL(qPrintable(QStringLiteral("%1: window 0x%2 of %3x%4 is larger than the screen")
                                         .arg(QLatin1String(step))
                                         .arg(window.id, 0, 16)
                                         .arg(window.rect.width())
                                         .arg(window.rect.height())));
            }
        };
        // A window that belongs to the meeting window lies centred on it (or where centring left the screen).
        const auto checkCentredOn = [&](const Window &window, const QRect &owner, const char *what) {
            const QRect expected = KyWindowHelpers::centredRect(window.rect.size(), owner, available);
            const QPoint off = window.rect.center() - expected.center();
            QVERIFY2(qAbs(off.x()) <= px(kPlacementSlack) && qAbs(off.y()) <= px(kPlacementSlack),
                     qPrintable(QStringLiteral("%1 at %2, not centred on the meeting window at %3")
                                    .arg(QLatin1String(what), rectText(window.rect), rectText(owner))));
        };

        QVERIFY2(signInAsDemo(pid), "no sign-in window");
        Window home;
        QVERIFY((home = KyClientTest::settledWindow(pid, "home", kWaitMs)).id != 0);
        // The first-call invitation lies on the home window.
        const Window invitation = KyClientTest::settledWindow(pid, "first-video", 5000);
        if (invitation.id != 0) {
            home = KyClientTest::windowWithRole(pid, "home");
            KyClientTest::keepScreenshot(shotName("walk-invitation"));
            checkCentredOn(invitation, home.rect, "the first-call invitation");
            KyClientTest::restingClickAt(invitation.rect.topLeft() + px(kInvitationClose));
            QTRY_VERIFY_WITH_TIMEOUT(KyClientTest::windowWithRole(pid, "first-video").id == 0, kWaitMs);
        }
        const auto joined = [&] { return calls().contains("makeCall {\"number\":\"9200001\""); };
        for (int attempt = 0; attempt < 3 && !joined(); ++attempt) {
            KyClientTest::replaceText(home.rect.topLeft() + px(kJoinNumberField), QStringLiteral("9200001"));
            KyClientTest::restingClickAt(home.rect.topLeft() + px(kJoinButton));
            if (QTest::qWaitFor(joined, 5000))
                break;
        }
        QVERIFY2(joined(), "the join page did not join 9200001");
        QVERIFY2(floatTiledMeetingWindow(pid, m_desktop), "the tiled meeting window did not float");
        Window meeting;
        QTRY_VERIFY_WITH_TIMEOUT((meeting = findWindow(pid, 990, 1020, 640, 670)).id != 0, kWaitMs);
        QTRY_VERIFY_WITH_TIMEOUT(calls().contains("changeLayout"), kWaitMs);
        // Both once the window manager has placed them (and framed them, if it does).
        QVERIFY((meeting = settledWindow(pid, 990, 1020, 640, 670)).id != 0);
        Window overlay;
        QVERIFY2((overlay = settledWindow(pid, 990, 1010, 540, 580)).id != 0, "no overlay");
        // Reported once the walk is done, so a framed overlay does not hide what the walk finds.
        const bool overlayFramed = isFramed(overlay.id);
        checkSizes("meeting");

        // Moved towards the screen's top-left corner, as a window manager moves a window (a configure request):
        // the windows it opens must follow it there.
        // (On a small screen only as far as the screen's work area goes.)
        const QPoint before = meeting.rect.topLeft();
        const QPoint target(qMax(available.left(), before.x() - px(250)), qMax(available.top(), before.y() - px(120)));
        QVERIFY2(before.x() - target.x() >= px(100), "the meeting window opened too near the screen's left edge");
        KyClientTest::xdotool({QStringLiteral("windowmove"), QString::number(meeting.id), QString::number(target.x()),
                               QString::number(target.y())});
        QTRY_VERIFY_WITH_TIMEOUT((meeting = findWindow(pid, 990, 1020, 640, 670)).rect.topLeft().x() <
                                     before.x() - (before.x() - target.x()) / 2,
                                 kWaitMs);
        QVERIFY((meeting = settledWindow(pid, 990, 1020, 640, 670)).id != 0);
        QTRY_VERIFY_WITH_TIMEOUT((overlay = findWindow(pid, 990, 1010, 540, 580)).id != 0, kWaitMs);
        QTRY_VERIFY_WITH_TIMEOUT(stackIndex(overlay.id) > stackIndex(meeting.id), kWaitMs);
        KyClientTest::keepScreenshot(shotName("walk-moved"));

        // A menu is a pop-up window of its own: found by its size among the client's top-level windows (not among
        // the native windows of the video cells, some of a menu's size), where its entries' colours cannot mislead.
        // Its place on the screen; an empty rectangle while none shows.
        const auto menuOf = [&](const QSize &minimum, const QSize &maximum) {
            return findWindow(pid, minimum.width(), maximum.width(), minimum.height(), maximum.height()).rect;
        };
        const auto openMore = [&](const char *step) {
            KyClientTest::restingClickAt(meeting.rect.topLeft() + px(kMoreButton));
            QRect menu;
            const bool open = QTest::qWaitFor([&] { return !(menu = moreMenu(pid)).isEmpty(); }, kWaitMs);
            KyClientTest::keepScreenshot(shotName(step));
            return open ? menu : QRect();
        };

        // Opens "更多" and clicks one of its entries (from the menu's top edge) until what it opens shows.
        const auto moreEntry = [&](const std::function<QPoint(const QRect &)> &entryAt, const char *step,
                                   const std::function<bool()> &opened) {
            const auto open = [&] { openMore(step); };
            open();
            return clickMoreEntry(pid, entryAt, opened, open);
        };

        // "标注" (the more menu's last entry) over Bob's share, the second cell of the gallery's centred lower row: a
        // pencil stroke drawn with the pointer goes to the service whole, and Bob's screen, and with it the content
        // video, shows it once the client's own copy of the stroke is gone (a second after the release). The
        // annotation tool bar stays under the invitation window opened meanwhile. Escape ends annotation.
        {
            QVERIFY2(moreEntry([](const QRect &menu) { return QPoint(menu.center().x(), menu.bottom() - px(16)); },
                               "walk-more-annotate", [&] { return calls().contains(" startAnnotation "); }),
                     "\"标注\" of the more menu did not start annotation");
            QVERIFY2(settledWindow(pid, 430, 470, 70, 90).id != 0, "no annotation tool bar");
            const int w = overlay.rect.width() / 3;
            const int h = overlay.rect.height() / 2;
            const QRect content(overlay.rect.left() + w / 2 + w, overlay.rect.top() + h, w, h);
            const QPoint from = content.topLeft() + QPoint(w / 5, h * 2 / 5);
            const QPoint to = content.topLeft() + QPoint(w * 3 / 4, h * 3 / 4);
            KyClientTest::dragAlong(from, to, 12);
            QTRY_VERIFY2_WITH_TIMEOUT(calls().contains(" sendAnnotationLine "), "the stroke did not reach the service",
                                      kWaitMs);
            const QByteArray sent = calls().mid(calls().indexOf(" sendAnnotationLine "));
            const QRegularExpressionMatch count =
                QRegularExpression(QStringLiteral("\"pointCount\":(\\d+)")).match(QString::fromUtf8(sent));
            QVERIFY2(count.hasMatch() && count.captured(1).toInt() >= 6,
                     qPrintable(QStringLiteral("the stroke reached the service with %1 points")
                                    .arg(count.hasMatch() ? count.captured(1) : QStringLiteral("no"))));
            // Points along the drag with the pen's colour close by.
            const QRgb pen = qRgb(0xff, 0x66, 0x66);
            const auto strokeShown = [&](const QImage &shot) {
                int found = 0;
                for (int i = 1; i < 10; ++i) {
                    const QPoint at = from + (to - from) * i / 10;
                    bool here = false;
                    for (int dy = -3; dy <= 3 && !here; ++dy) {
                        for (int dx = -3; dx <= 3 && !here; ++dx)
                            here = near(shot.pixel(at + QPoint(dx, dy)), pen);
                    }
                    found += here ? 1 : 0;
                }
                return found >= 7;
            };
            QImage shot;
            const bool shown = QTest::qWaitFor(
                [&] { return strokeShown(shot = KyClientTest::keepScreenshot(shotName("walk-stroke"))); }, 10000);
            QVERIFY2(shown, "the stroke does not show on the shared content");
            // The annotation tool bar floats over the meeting window, and under its dialogs: "邀请" opens the
            // invitation window over it.
            const Window toolBar = findWindow(pid, 430, 470, 70, 90);
            QVERIFY2(toolBar.id != 0, "no annotation tool bar");
            const QImage withToolBar = KyClientTest::keepScreenshot(shotName("walk-annotating"));
            KyClientTest::restingClickAt(meeting.rect.topLeft() + px(kInviteButton));
            Window invite;
            QTRY_VERIFY2_WITH_TIMEOUT((invite = findWindow(pid, 730, 770, 470, 520)).id != 0,
                                      "\"邀请\" opened nothing while annotating", kWaitMs);
            invite = settledWindow(pid, 730, 770, 470, 520);
            QVERIFY(invite.rect.intersects(toolBar.rect));
            QTRY_VERIFY2_WITH_TIMEOUT(shownAbove(invite, toolBar),
                                      "the annotation tool bar lies over the invitation window", kWaitMs);
            // And stays there: the tool bar does not come over the window for a moment at each repaint of the
            // annotation (looked at every few milliseconds, since such a moment is short).
            {
                QElapsedTimer watched;
                watched.start();
                bool stays = true;
                while (stays && watched.elapsed() < 1500) {
                    stays = shownAbove(invite, toolBar);
                    QTest::qWait(5);
                }
                QVERIFY2(stays, "the annotation tool bar came over the invitation window for a moment");
            }
            // On the screen too, whatever the server keeps: the tool bar's drawn pixels (those apart from its
            // background) no longer show where the invitation window lies.
            const QRect overlap = toolBar.rect.intersected(invite.rect.adjusted(8, 8, -8, -8));
            QHash<QRgb, int> counts;
            for (int y = overlap.top(); y <= overlap.bottom(); ++y) {
                for (int x = overlap.left(); x <= overlap.right(); ++x)
                    ++counts[withToolBar.pixel(x, y)];
            }
            QRgb background = 0;
            for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
                if (it.value() > counts.value(background))
                    background = it.key();
            }
            QVector<QPoint> drawn;
            for (int y = overlap.top(); y <= overlap.bottom(); ++y) {
                for (int x = overlap.left(); x <= overlap.right(); ++x) {
                    if (withToolBar.pixel(x, y) != background)
                        drawn << QPoint(x, y);
                }
            }
            const auto toolBarShows = [&](const QImage &shot) {
                const auto still = std::count_if(drawn.cbegin(), drawn.cend(), [&](const QPoint &at) {
                    return shot.pixel(at) == withToolBar.pixel(at);
                });
                return !drawn.isEmpty() && still * 2 > drawn.size();
            };
            const bool hidden = QTest::qWaitFor([&] { return !toolBarShows(screenshot()); }, kWaitMs);
            KyClientTest::keepScreenshot(shotName("walk-annotating-invite"));
            QVERIFY2(hidden, qPrintable(QStringLiteral("the annotation tool bar shows over the invitation window "
                                                       "(tool bar %1, invitation %2)")
                                            .arg(rectText(toolBar.rect), rectText(invite.rect))));
            KyClientTest::restingClickAt(invite.rect.topRight() + px(kInviteClose));
            QTRY_VERIFY_WITH_TIMEOUT(findWindow(pid, 730, 770, 470, 520).id == 0, kWaitMs);
            // Escape once the tool bar is drawn again where the invitation window lay (inside its edge: with a
            // compositing manager the video shows through its round corners): it ends annotation, and the tool bar
            // goes.
            QVERIFY(KyClientTest::waitUntilStill(toolBar.rect.adjusted(px(10), px(10), -px(10), -px(10)), kWaitMs));
            KyClientTest::xdotool({QStringLiteral("key"), QStringLiteral("Escape")});
            QTRY_VERIFY2_WITH_TIMEOUT(findWindow(pid, 430, 470, 70, 90).id == 0, "Escape left the annotation tool bar",
                                      kWaitMs);
            // A stroke drawn after it reaches the service no more.
            const int strokes = calls().count(" sendAnnotationLine ");
            KyClientTest::dragAlong(from + QPoint(0, 20), to + QPoint(0, 20), 6);
            QVERIFY2(KyClientTest::holdsFor([&] { return calls().count(" sendAnnotationLine ") == strokes; }, 1500),
                     "Escape did not end annotation");
        }

        // Clicks the place (from the window's top-right corner) that closes the window.
        const auto closeBy = [&](const Window &window, const QPoint &place, const std::function<bool()> &closed) {
            KyClientTest::restingClickAt(window.rect.topRight() + place);
            return QTest::qWaitFor(closed, kWaitMs);
        };

        // "设置": the device dialog, centred on the moved window; its × closes it.
        Window dialog;
        QVERIFY2(moreEntry(fromTopLeft(kSettingsMenuEntry), "walk-more",
                           [&] { return (dialog = findWindow(pid, 470, 500, 640, 690)).id != 0; }),
                 "\"设置\" of the more menu opened no device dialog");
        dialog = settledWindow(pid, 470, 500, 640, 690);
        KyClientTest::keepScreenshot(shotName("walk-settings"));
        checkCentredOn(dialog, meeting.rect, "the device dialog");
        KyClientTest::restingClickAt(dialog.rect.topLeft() + px(kDeviceDialogClose));
        QTRY_VERIFY_WITH_TIMEOUT(findWindow(pid, 470, 500, 640, 690).id == 0, kWaitMs);

        // "键盘": the keypad, centred on the meeting window.
        Window keypad;
        QVERIFY2(moreEntry(fromTopLeft(kKeypadMenuEntry), "walk-more-keypad",
                           [&] { return (keypad = findWindow(pid, 300, 360, 320, 380)).id != 0; }),
                 "\"键盘\" of the more menu opened no keypad");
        keypad = settledWindow(pid, 300, 360, 320, 380);
        KyClientTest::keepScreenshot(shotName("walk-keypad"));
        checkCentredOn(keypad, meeting.rect, "the keypad");
        const QPoint keypadClose = lightCentre(screenshot(), px(kKeypadCloseArea).translated(keypad.rect.topRight()));
        QVERIFY2(!keypadClose.isNull(), "the keypad shows no ×");
        QVERIFY2(closeBy(keypad, keypadClose - keypad.rect.topRight(),
                         [&] { return findWindow(pid, 300, 360, 320, 380).id == 0; }),
                 "the keypad's × did not close it");

        // "虚拟背景和美颜": the effects window, centred on the meeting window.
        Window effects;
        QVERIFY2(moreEntry(fromTopLeft(kVirtualBackgroundMenuEntry), "walk-more-effects",
                           [&] { return (effects = findWindow(pid, 420, 480, 460, 530)).id != 0; }),
                 "\"虚拟背景和美颜\" of the more menu opened no effects window");
        effects = settledWindow(pid, 420, 480, 460, 530);
        KyClientTest::keepScreenshot(shotName("walk-effects"));
        checkCentredOn(effects, meeting.rect, "the virtual-background window");
        QVERIFY2(
            closeBy(effects, px(kVirtualBackgroundClose), [&] { return findWindow(pid, 420, 480, 460, 530).id == 0; }),
            "the virtual-background window's × did not close it");

        // "邀请" on the tool bar: the invitation window, centred on the moved meeting window; its × closes it.
        Window invite;
        KyClientTest::restingClickAt(meeting.rect.topLeft() + px(kInviteButton));
        QTRY_VERIFY2_WITH_TIMEOUT((invite = findWindow(pid, 730, 770, 470, 520)).id != 0, "\"邀请\" opened nothing",
                                  kWaitMs);
        invite = settledWindow(pid, 730, 770, 470, 520);
        KyClientTest::keepScreenshot(shotName("walk-invite"));
        checkCentredOn(invite, meeting.rect, "the invitation window");
        QVERIFY2(closeBy(invite, px(kInviteClose), [&] { return findWindow(pid, 730, 770, 470, 520).id == 0; }),
                 "the invitation window's × did not close it");

        // "聊天": the chat window docks beside the meeting window and leaves its tool bar clear.
        Window chat;
        QVERIFY2(moreEntry(fromTopLeft(kChatMenuEntry), "walk-more-chat",
                           [&] { return (chat = findWindow(pid, 340, 420, 400, 640)).id != 0; }),
                 "\"聊天\" of the more menu opened no chat window");
        QVERIFY((chat = settledWindow(pid, 340, 420, 400, 640)).id != 0);
        KyClientTest::keepScreenshot(shotName("walk-chat"));
        // (Less its last column: at a fractional scale both windows' edges may round to the same pixel.)
        const QRect toolBar(meeting.rect.left(), meeting.rect.bottom() + 1 - px(kToolBarHeight),
                            meeting.rect.width() - 1, px(kToolBarHeight));
        QVERIFY2(!chat.rect.intersects(toolBar),
                 qPrintable(QStringLiteral("the chat window at %1 covers the meeting window's tool bar at %2")
                                .arg(rectText(chat.rect), rectText(toolBar))));
        QVERIFY2(screenRect.contains(chat.rect), "the chat window lies partly off the screen");
        checkSizes("chat");
        // Its × closes it (where the screen has no room beside the meeting window, it lies over the title bar's
        // buttons, which the walk uses last).
        QVERIFY2(closeBy(chat, px(kChatClose), [&] { return findWindow(pid, 340, 420, 400, 640).id == 0; }),
                 "the chat window's × did not close it");

        // Escape closes the more menu.
        QVERIFY2(!openMore("walk-more-escape").isEmpty(), "\"更多\" opened no menu");
        KyClientTest::xdotool({QStringLiteral("key"), QStringLiteral("Escape")});
        QTRY_VERIFY2_WITH_TIMEOUT(moreMenu(pid).isEmpty(), "Escape did not close the more menu", kWaitMs);

        // The layout button switches the gallery to another layout: the meeting window asks the SDK for it.
        const QList<int> modesBefore = requestedLayoutModes(calls());
        QVERIFY(!modesBefore.isEmpty());
        KyClientTest::restingClickAt(meeting.rect.bottomLeft() + px(kLayoutButton));
        QTRY_VERIFY2_WITH_TIMEOUT(requestedLayoutModes(calls()).size() > modesBefore.size() &&
                                      requestedLayoutModes(calls()).last() != modesBefore.last(),
                                  "the layout button asked for no other layout", kWaitMs);
        KyClientTest::keepScreenshot(shotName("walk-layout"));

        // Recording: "开始录制" opens its menu; "本地录制" starts a local recording, and "云端录制" of the menu
        // opened again a cloud recording.
        const auto openRecordingMenu = [&](const char *step) {
            KyClientTest::restingClickAt(meeting.rect.bottomLeft() + px(kRecordButton));
            QRect menu;
            const bool open = QTest::qWaitFor(
                [&] { return !(menu = menuOf(kRecordingMenuMinimum, kRecordingMenuMaximum)).isEmpty(); }, kWaitMs);
            KyClientTest::keepScreenshot(shotName(step));
            return open ? menu : QRect();
        };
        QRect recordingMenu = openRecordingMenu("walk-record");
        QVERIFY2(!recordingMenu.isEmpty(), "the record button opened no menu");
        KyClientTest::restingClickAt(
            QPoint(recordingMenu.center().x(), recordingMenu.top() + px(kRecordingEntryInset)));
        QTRY_VERIFY_WITH_TIMEOUT(calls().contains("startLocalRecord"), kWaitMs);
        QTRY_VERIFY_WITH_TIMEOUT(menuOf(kRecordingMenuMinimum, kRecordingMenuMaximum).isEmpty(), kWaitMs);
        recordingMenu = openRecordingMenu("walk-record-cloud");
        QVERIFY2(!recordingMenu.isEmpty(), "the record button opened no menu again");
        KyClientTest::restingClickAt(
            QPoint(recordingMenu.center().x(), recordingMenu.bottom() - px(kRecordingEntryInset)));
        QTRY_VERIFY_WITH_TIMEOUT(calls().contains("startCloudRecord"), kWaitMs);
        checkSizes("record");

        // The title bar's × asks first; "确定" hangs up.
        KyClientTest::restingClickAt(meeting.rect.topLeft() + px(kTitleClose));
        Window alert;
        QVERIFY((alert = settledWindow(pid, 380, 480, 140, 220)).id != 0);
        KyClientTest::keepScreenshot(shotName("walk-hangup"));
        KyClientTest::restingClickAt(alert.rect.topLeft() + px(kAlertConfirm));
        // The cloud recording this client started runs: the leave asks first whether to stop it (a window of the
        // alert's size); "停止录制并退会" stops it and leaves.
        Window question;
        QVERIFY2((question = KyClientTest::settledWindow(
                      [&] {
                          const Window found = findWindow(pid, 400, 480, 150, 190);
                          return found.id != alert.id ? found : Window();
                      },
                      kWaitMs))
                         .id != 0,
                 "leaving during this client's cloud recording asked nothing");
        KyClientTest::keepScreenshot(shotName("walk-leave-recording"));
        KyClientTest::restingClickAt(question.rect.bottomRight() + px(kStopRecordingAndLeave));
        QTRY_VERIFY_WITH_TIMEOUT(calls().contains("stopCloudRecord"), kWaitMs);
        QTRY_VERIFY_WITH_TIMEOUT(calls().contains("dropCall"), kWaitMs);
        QTRY_VERIFY_WITH_TIMEOUT(findWindow(pid, 990, 1020, 640, 670).id == 0, kWaitMs);
        KyClientTest::keepScreenshot(shotName("walk-home"));

        client.terminate();
        QVERIFY(client.waitForFinished(kWaitMs));
        QVERIFY2(!overlayFramed, "the window manager framed the overlay");
        const QList<QByteArray> errors = KyClientTest::clientXErrors(KyClientTest::readFile(errorLog), meeting.id);
        QVERIFY2(errors.isEmpty(), errors.join('\n').constData());
    }
};

KY_TEST_MAIN(TestMeetingWindowDesktopsClient)
#include "tst_meetingwindow_desktops_client.moc"
