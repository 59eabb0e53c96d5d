// The meeting window's overlay and pop-ups of the built client under window managers that do not help: twm, which
// frames every window that is not override-redirect (its frame is a title bar higher than the window), and openbox
// with the xcompmgr compositing manager (KY_TEST_DESKTOP: twm, composited). Everything goes through real input
// (xdotool) and the X server's own view of the windows: the overlay over the video is never framed and keeps its
// place over the window after the window manager moved the window; the recording menu's entries and the more menu
// take real clicks wherever they show over the overlay, the click's effect read from the simulated SDK's call log;
// Escape closes the more menu. With a received share (simsdk/scenarios/received-share.json, whose chat page reports a
// message every 2.5 s): the zoom menu's "150%" and a pencil stroke drawn with the pointer, the share chooser stacked
// above the overlay and above the annotation tool bar, Escape ending annotation, the chooser of a join for sharing
// only in front of the meeting window, a chat bubble under the open more menu, the docked tool bar staying shown,
// and the floating tool bar when it is not always shown. Screenshots of each step are kept beside the test
// executable, named
// overlay_client_<desktop>_<step>.png.

#include "kycachekeys.h"
#include "kyclienttest.h"
#include "kyframelessnative.h"
#include "kytest.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QStandardPaths>
#include <QX11Info>

#include <xcb/xcb.h>

#include <cstdlib>
#include <functional>

namespace {
constexpr int kWaitMs = 60000;
// The scenario's meeting in which nobody else records: both recording entries can act.
const QString kJoinUrl = QStringLiteral("vantor://joinmeeting?number=9200002&displayName=Tester");
// The tool bar's record, more and share buttons, from the meeting window's bottom-left corner.
const QPoint kRecordButton(480, -31);
const QPoint kMoreButton(43, -31);
const QPoint kShareButton(337, -31);
// The received-share scenario's meetings: Bob shares in the first; the second is a plain call. The chat page reports
// a participant's message every 2.5 s in both.
const QString kSharedJoinUrl = QStringLiteral("vantor://joinmeeting?number=9200001&displayName=Tester");
const QString kPlainJoinUrl = QStringLiteral("vantor://joinmeeting?number=9200002&displayName=Tester");
// From the meeting window's top-left corner: the title bar's zoom button of received content, and a stretch inside
// the content's cell (the gallery's lower right cell).
const QPoint kZoomButton(611, 12);
const QPoint kStrokeFrom(600, 400);
const QPoint kStrokeTo(850, 500);
// Pop-ups by their size: the zoom menu of received content and the more menu.
const QSize kZoomMenuMinimum(120, 110);
const QSize kZoomMenuMaximum(180, 170);
const QSize kMoreMenuMinimum(100, 100);
const QSize kMoreMenuMaximum(120, 320);
// The annotation tool bar, and the × of the share chooser from its top-right corner.
const QSize kAnnotationBarMinimum(420, 70);
const QSize kAnnotationBarMaximum(470, 100);
const QPoint kChooserCloseInset(18, 19);

using Window = KyClientTest::ClientWindow;

// What the X server says of a window: whether the window manager leaves it alone, and the root's child that holds
// it (a frame, or the window itself).
struct NativeState
{
    bool overrideRedirect = false;
    quint32 topLevel = 0;
};

NativeState nativeState(quint32 window)
{
    NativeState state;
    xcb_connection_t *connection = QX11Info::connection();
    xcb_get_window_attributes_reply_t *attributes =
        xcb_get_window_attributes_reply(connection, xcb_get_window_attributes(connection, window), nullptr);
    if (!attributes)
        return state;
    state.overrideRedirect = attributes->override_redirect != 0;
    std::free(attributes);
    xcb_window_t current = window;
    for (int depth = 0; depth < 16; ++depth) {
        xcb_query_tree_reply_t *tree = xcb_query_tree_reply(connection, xcb_query_tree(connection, current), nullptr);
        if (!tree)
            return NativeState();
        const bool atRoot = tree->parent == tree->root;
        const xcb_window_t parent = tree->parent;
        std::free(tree);
        if (atRoot)
            break;
        current = parent;
    }
    state.topLevel = current;
    return state;
}

// The window's place on the screen as the X server has it (xdotool's for a managed window counts the frame in).
QRect nativeRect(quint32 window)
{
    xcb_connection_t *connection = QX11Info::connection();
    xcb_get_geometry_reply_t *geometry =
        xcb_get_geometry_reply(connection, xcb_get_geometry(connection, window), nullptr);
    if (!geometry)
        return QRect();
    const QSize size(geometry->width, geometry->height);
    std::free(geometry);
    xcb_translate_coordinates_reply_t *origin = xcb_translate_coordinates_reply(
        connection, xcb_translate_coordinates(connection, window, QX11Info::appRootWindow(), 0, 0), nullptr);
    if (!origin)
        return QRect();
    const QPoint topLeft(origin->dst_x, origin->dst_y);
    std::free(origin);
    return QRect(topLeft, size);
}

quint32 pidOf(xcb_connection_t *connection, xcb_window_t window)
{
    static const xcb_atom_t atom = [connection] {
        xcb_intern_atom_reply_t *reply =
            xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 0, 11, "_NET_WM_PID"), nullptr);
        const xcb_atom_t found = reply ? reply->atom : XCB_NONE;
        std::free(reply);
        return found;
    }();
    xcb_get_property_reply_t *reply = xcb_get_property_reply(
        connection, xcb_get_property(connection, 0, window, atom, XCB_ATOM_CARDINAL, 0, 1), nullptr);
    quint32 pid = 0;
    if (reply && reply->format == 32 && xcb_get_property_value_length(reply) >= 4)
        pid = *static_cast<quint32 *>(xcb_get_property_value(reply));
    std::free(reply);
    return pid;
}

bool isViewable(xcb_connection_t *connection, xcb_window_t window)
{
    xcb_get_window_attributes_reply_t *attributes =
        xcb_get_window_attributes_reply(connection, xcb_get_window_attributes(connection, window), nullptr);
    const bool viewable = attributes && attributes->map_state == XCB_MAP_STATE_VIEWABLE;
    std::free(attributes);
    return viewable;
}

// The client's shown windows of their own, read from the X server in one walk: the root's children of the client
// (unmanaged and override-redirect windows) and the client windows inside the window manager's frames, with their
// native children (as xdotool lists them).
QList<Window> clientWindows(qint64 pid)
{
    xcb_connection_t *connection = QX11Info::connection();
    QList<Window> windows;
    const std::function<void(xcb_window_t, int)> walk = [&](xcb_window_t parent, int depth) {
        xcb_query_tree_reply_t *tree = xcb_query_tree_reply(connection, xcb_query_tree(connection, parent), nullptr);
        if (!tree)
            return;
        const xcb_window_t *children = xcb_query_tree_children(tree);
        const int count = xcb_query_tree_children_length(tree);
        QList<xcb_window_t> list;
        for (int i = 0; i < count; ++i)
            list << children[i];
        std::free(tree);
        for (xcb_window_t child : qAsConst(list)) {
            if (!isViewable(connection, child))
                continue;
            if (pidOf(connection, child) == quint32(pid)) {
                Window window;
                window.id = child;
                window.rect = nativeRect(child);
                windows << window;
                walk(child, depth + 1);
            } else if (depth < 2) {
                walk(child, depth + 1);
            }
        }
    };
    walk(QX11Info::appRootWindow(), 0);
    return windows;
}

int stackIndex(quint32 window)
{
    return KyFramelessNative::stackingOrder().indexOf(nativeState(window).topLevel);
}

// The meeting window: the client's managed window of the meeting window's size.
Window meetingWindow(qint64 pid)
{
    for (const Window &window : clientWindows(pid)) {
        const QSize size = window.rect.size();
        if (size.width() >= 990 && size.width() <= 1020 && size.height() >= 640 && size.height() <= 670 &&
            nativeState(window.id).topLevel != window.id)
            return window;
    }
    return Window();
}

// The share chooser: a managed window of the client about the meeting window's size, not the meeting window; an
// empty one when it is not shown.
Window shareChooser(qint64 pid, const Window &meeting)
{
    Window chooser;
    for (const Window &window : clientWindows(pid)) {
        if (window.rect.width() >= 900 && window.rect.width() <= 1010 && window.rect.height() >= 640 &&
            window.rect.height() <= 760 && window.id != meeting.id && !nativeState(window.id).overrideRedirect &&
            window.rect.topLeft() != meeting.rect.topLeft())
            chooser = window;
    }
    return chooser;
}

// The client's override-redirect windows within the size ranges (the overlay, a pop-up); an empty one when none.
Window overrideRedirectWindow(qint64 pid, const QSize &minimum, const QSize &maximum)
{
    for (const Window &window : clientWindows(pid)) {
        const QSize size = window.rect.size();
        if (size.width() < minimum.width() || size.width() > maximum.width() || size.height() < minimum.height() ||
            size.height() > maximum.height())
            continue;
        const NativeState state = nativeState(window.id);
        if (state.overrideRedirect && state.topLevel == window.id)
            return window;
    }
    return Window();
}

Window overlayOf(qint64 pid)
{
    // The video area, with the tool bar shown or hidden.
    return overrideRedirectWindow(pid, QSize(900, 450), QSize(1020, 640));
}

// The root's children (frames, or windows of their own) that hold a client window of the overlay's size.
QSet<quint32> overlaySizedTopLevels(qint64 pid)
{
    QSet<quint32> found;
    for (const Window &window : clientWindows(pid)) {
        const QSize size = window.rect.size();
        if (size.width() >= 900 && size.width() <= 1020 && size.height() >= 450 && size.height() <= 640)
            found << nativeState(window.id).topLevel;
    }
    return found;
}

// How many of four points of the tool bar's place, on its upper and lower edge between its button groups, show the
// bar's colour: 4 when the whole bar is shown, not a strip of it; 0 when the video shows there. (The bar's left end
// may lie under the bubble of a chat message, which points at the more button.)
int toolBarPoints(const QImage &shot, const QRect &window)
{
    const QRgb bar = qRgb(36, 41, 54);
    int count = 0;
    for (const QPoint &at : {QPoint(650, 604), QPoint(700, 604), QPoint(650, 650), QPoint(700, 650)}) {
        const QRgb pixel = shot.pixel(window.topLeft() + at);
        if (qAbs(qRed(pixel) - qRed(bar)) + qAbs(qGreen(pixel) - qGreen(bar)) + qAbs(qBlue(pixel) - qBlue(bar)) <= 12)
            ++count;
    }
    return count;
}
} // namespace

class TestMeetingWindowOverlayClient : public QObject
{
    Q_OBJECT

    QString m_desktop;
    QProcess m_windowManager;
    QProcess m_compositor;

    // A started client and its meeting window with the overlay over it.
    struct Session
    {
        QProcess client;
        QString callLog;
        QString errorLog;
        qint64 pid = 0;
        Window meeting;
        Window overlay;
    };

    static void startLogs(Session &session, const QString &name)
    {
        session.callLog = KyTest::sandboxDir() + QStringLiteral("/%1-calls.log").arg(name);
        session.errorLog = KyTest::sandboxDir() + QStringLiteral("/%1-client.err").arg(name);
        session.client.setStandardErrorFile(session.errorLog);
    }

    // Starts the client with the received-share scenario on `url` and waits for the meeting window, its layout and
    // its overlay.
    bool join(Session &session, const QString &url, const QString &name)
    {
        startLogs(session, name);
        if (!KyClientTest::start(session.client, url, session.callLog, QString::fromUtf8(KyTest::scenarioPath(KY_RECEIVED_SHARE_SCENARIO)),
                                 kWaitMs))
            return false;
        session.pid = session.client.processId();
        return QTest::qWaitFor([&] { return (session.meeting = meetingWindow(session.pid)).id != 0; }, kWaitMs) &&
               QTest::qWaitFor([&] { return KyClientTest::readFile(session.callLog).contains("changeLayout"); },
                               kWaitMs) &&
               QTest::qWaitFor([&] { return (session.overlay = overlayOf(session.pid)).id != 0; }, kWaitMs);
    }

    // Starts the client with the received-share scenario, signs demo in, joins `number` from the home window and
    // waits for the meeting window, its layout and its overlay.
    bool signInAndJoin(Session &session, const QString &number, const QString &name)
    {
        startLogs(session, name);
        if (!KyClientTest::start(session.client, QString(), session.callLog, QString::fromUtf8(KyTest::scenarioPath(KY_RECEIVED_SHARE_SCENARIO)),
                                 kWaitMs))
            return false;
        session.pid = session.client.processId();
        const QRect home = KyClientTest::signInAsDemo(session.pid, kWaitMs);
        return !home.isEmpty() && KyClientTest::joinFromHome(home, number, session.callLog, kWaitMs) &&
               QTest::qWaitFor([&] { return (session.meeting = meetingWindow(session.pid)).id != 0; }, kWaitMs) &&
               QTest::qWaitFor([&] { return KyClientTest::readFile(session.callLog).contains("changeLayout"); },
                               kWaitMs) &&
               QTest::qWaitFor([&] { return (session.overlay = overlayOf(session.pid)).id != 0; }, kWaitMs);
    }

    // The chat messages the scenario's chat page has reported to the client so far (the page logs each one).
    static int chatMessages(const Session &session)
    {
        return KyClientTest::readFile(session.callLog).count("chat page: message reported");
    }

    // Waits until the chat page has reported a message after the `seen` ones (the page tells the client first and
    // logs it after).
    static bool nextChatMessage(const Session &session, int seen)
    {
        return QTest::qWaitFor([&] { return chatMessages(session) > seen; }, kWaitMs);
    }

    // "标注", the more menu's last entry, by the pointer; false when the menu did not open.
    bool clickAnnotate(const Session &session)
    {
        if (!KyClientTest::clickMeetingToolButton(session.meeting.rect, kMoreButton, kWaitMs))
            return false;
        Window more;
        if (!QTest::qWaitFor(
                [&] {
                    return (more = overrideRedirectWindow(session.pid, kMoreMenuMinimum, kMoreMenuMaximum)).id != 0;
                },
                kWaitMs))
            return false;
        KyClientTest::restingClickAt(more.rect.topLeft() + QPoint(more.rect.width() / 2, more.rect.height() - 16));
        return true;
    }

    // Ends the client; what it did must have drawn into no window of the wrong depth or kind (the X server's errors
    // on its stderr).
    static void stop(Session &session)
    {
        session.client.terminate();
        if (!session.client.waitForFinished(kWaitMs))
            session.client.kill();
        if (session.errorLog.isEmpty())
            return;
        const QList<QByteArray> errors =
            KyClientTest::clientXErrors(KyClientTest::readFile(session.errorLog), session.meeting.id);
        QVERIFY2(errors.isEmpty(), errors.join('\n').constData());
    }

    QString shotName(const char *step) const
    {
        return QStringLiteral("overlay_client_%1_%2.png").arg(m_desktop, QLatin1String(step));
    }

private slots:
    void initTestCase()
    {
        if (QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty())
            QSKIP("xdotool is not installed");
        if (!KyFramelessNative::isX11())
            QSKIP("needs an X server");
        m_desktop = qEnvironmentVariable("KY_TEST_DESKTOP", QStringLiteral("twm"));
        const bool composited = m_desktop == QLatin1String("composited");
        const QString manager = composited ? QStringLiteral("openbox") : QStringLiteral("twm");
        if (QStandardPaths::findExecutable(manager).isEmpty())
            QSKIP("the window manager is not installed (scripts/setup.sh installs it)");
        QVERIFY2(KyClientTest::startWindowManager(m_windowManager, manager, kWaitMs), qPrintable(manager));
        if (composited) {
            if (QStandardPaths::findExecutable(QStringLiteral("xcompmgr")).isEmpty())
                QSKIP("xcompmgr is not installed (scripts/setup.sh installs it)");
            m_compositor.start(QStringLiteral("xcompmgr"), QStringList());
            QTRY_VERIFY_WITH_TIMEOUT(KyFramelessNative::isCompositingManagerRunning(), kWaitMs);
        }
        KyClientTest::acceptPrivacyNotice();
        // The client reports the X server's errors under this category, which the test's own rules silence.
        qputenv("QT_LOGGING_RULES", "qt.qpa.*=false;qt.qpa.xcb.warning=true");
    }

    void cleanup()
    {
        // The setting a test changed goes back to what the client has by default.
        KyClientTest::setClientFlag(KyCacheKeys::settingAlwaysShowToolbar(), true, KyClientTest::kDemoUserId);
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

    // Received content: the title bar's zoom menu takes a real click on "150%" and the content grows; "标注" of the
    // more menu switches annotation on, and a pencil stroke drawn with the pointer over the content goes to the
    // service.
    void receivedShareZoomAndPencil()
    {
        Session session;
        QVERIFY(join(session, kSharedJoinUrl, QStringLiteral("received")));
        const QPoint origin = session.meeting.rect.topLeft();
        QTRY_VERIFY_WITH_TIMEOUT(
            KyClientTest::readFile(session.callLog).contains("MeetingWindow::onContentZoomEnable 1"), kWaitMs);
        // The title bar has drawn the zoom button.
        QVERIFY(KyClientTest::waitUntilStill(QRect(origin + kZoomButton - QPoint(30, 12), QSize(60, 24)), kWaitMs));
        KyClientTest::restingClickAt(origin + kZoomButton);
        Window menu;
        QTRY_VERIFY2_WITH_TIMEOUT((menu = overrideRedirectWindow(session.pid, kZoomMenuMinimum, kZoomMenuMaximum)).id !=
                                      0,
                                  "the zoom menu did not open", kWaitMs);
        QVERIFY(stackIndex(menu.id) > stackIndex(session.overlay.id));
        KyClientTest::keepScreenshot(shotName("zoom-menu"));
        // "150%", the fourth of the menu's choices.
        KyClientTest::restingClickAt(menu.rect.topLeft() + QPoint(43, 103));
        QTRY_VERIFY2_WITH_TIMEOUT(KyClientTest::readFile(session.callLog).contains(",multi=1.500000,"),
                                  "the content was not zoomed to 150 %", kWaitMs);
        QTRY_VERIFY_WITH_TIMEOUT(overrideRedirectWindow(session.pid, kZoomMenuMinimum, kZoomMenuMaximum).id == 0,
                                 kWaitMs);
        KyClientTest::keepScreenshot(shotName("zoomed"));

        QVERIFY2(clickAnnotate(session), "the more menu did not open");
        QTRY_VERIFY2_WITH_TIMEOUT(KyClientTest::readFile(session.callLog).contains(" startAnnotation "),
                                  "annotation did not start", kWaitMs);
        // Annotation is on once its tool bar shows, settled.
        QVERIFY2(KyClientTest::settledWindow(
                     [&] { return overrideRedirectWindow(session.pid, kAnnotationBarMinimum, kAnnotationBarMaximum); },
                     kWaitMs)
                     .id != 0,
                 "the annotation tool bar did not show");
        KyClientTest::dragAlong(origin + kStrokeFrom, origin + kStrokeTo, 10);
        const bool sent = QTest::qWaitFor(
            [&] { return KyClientTest::readFile(session.callLog).contains(" sendAnnotationLine "); }, kWaitMs);
        KyClientTest::keepScreenshot(shotName("stroke"));
        QVERIFY2(sent, "the stroke did not reach the service");
        // The whole drag, not its press and release alone.
        const QByteArray log = KyClientTest::readFile(session.callLog);
        const QRegularExpressionMatch count =
            QRegularExpression(QStringLiteral("\"pointCount\":(\\d+)"))
                .match(QString::fromUtf8(log.mid(log.indexOf(" sendAnnotationLine "))));
        QVERIFY2(count.hasMatch() && count.captured(1).toInt() >= 6, log.mid(log.indexOf(" sendAnnotationLine ")));
        stop(session);
    }

    // The share chooser lies above the overlay with the cells' name tags, the page arrows and the chat bubble in it:
    // the X server stacks it higher than any window of the client's own that it meets.
    void shareChooserAboveTheOverlay()
    {
        Session session;
        QVERIFY(join(session, kSharedJoinUrl, QStringLiteral("chooser")));
        // Once Bob's share has come: the chooser is to lie over received content, and opens when the meeting's share
        // state no longer changes under it.
        QTRY_VERIFY_WITH_TIMEOUT(
            KyClientTest::readFile(session.callLog).contains("MeetingWindow::onContentZoomEnable 1"), kWaitMs);
        QVERIFY(KyClientTest::clickMeetingToolButton(session.meeting.rect, kShareButton, kWaitMs));
        Window chooser;
        const auto chooserShown = [&] { return (chooser = shareChooser(session.pid, session.meeting)).id != 0; };
        QVERIFY2(QTest::qWaitFor(chooserShown, kWaitMs), "the share chooser did not open");
        // Chat messages keep coming (the bubble shows again each time), the overlay keeps following the window: the
        // next one comes while the chooser is open.
        QVERIFY2(nextChatMessage(session, chatMessages(session)), "no chat message came while the chooser was open");
        const QList<unsigned int> order = KyFramelessNative::stackingOrder();
        const int chooserAt = order.indexOf(nativeState(chooser.id).topLevel);
        const int overlayAt = order.indexOf(session.overlay.id);
        QVERIFY2(chooserAt > overlayAt,
                 qPrintable(QStringLiteral("chooser at %1, overlay at %2").arg(chooserAt).arg(overlayAt)));
        // Nor does any other window of the client of its own (the overlay's bubbles and tags, a pop-up) lie over it.
        for (const Window &window : clientWindows(session.pid)) {
            const NativeState state = nativeState(window.id);
            if (!state.overrideRedirect || state.topLevel != window.id || !window.rect.intersects(chooser.rect))
                continue;
            QVERIFY2(order.indexOf(window.id) < chooserAt,
                     qPrintable(QStringLiteral("window %1 (%2x%3) lies over the chooser")
                                    .arg(window.id)
                                    .arg(window.rect.width())
                                    .arg(window.rect.height())));
        }
        KyClientTest::keepScreenshot(shotName("chooser"));
        stop(session);
    }

    // Annotating received content, the person opens the share chooser: the annotation tool bar, which floats over
    // the meeting window, stays below the chooser. Once the chooser is closed by its ×, Escape ends annotation.
    void annotationToolBarBelowTheChooserAndEscape()
    {
        Session session;
        QVERIFY(join(session, kSharedJoinUrl, QStringLiteral("annotation-chooser")));
        QTRY_VERIFY_WITH_TIMEOUT(
            KyClientTest::readFile(session.callLog).contains("MeetingWindow::onContentZoomEnable 1"), kWaitMs);
        QVERIFY2(clickAnnotate(session), "the more menu did not open");
        Window toolBar;
        QTRY_VERIFY2_WITH_TIMEOUT(
            (toolBar = overrideRedirectWindow(session.pid, kAnnotationBarMinimum, kAnnotationBarMaximum)).id != 0,
            "the annotation tool bar did not show", kWaitMs);

        QVERIFY(KyClientTest::clickMeetingToolButton(session.meeting.rect, kShareButton, kWaitMs));
        Window chooser;
        const auto chooserShown = [&] { return (chooser = shareChooser(session.pid, session.meeting)).id != 0; };
        QVERIFY2(QTest::qWaitFor(chooserShown, kWaitMs), "the share chooser did not open");
        QVERIFY(chooser.rect.intersects(toolBar.rect));
        const auto chooserOnTop = [&] { return stackIndex(chooser.id) > stackIndex(toolBar.id); };
        const bool onTop = QTest::qWaitFor(chooserOnTop, 5000);
        KyClientTest::keepScreenshot(shotName("annotation-chooser"));
        QVERIFY2(onTop, "the annotation tool bar lies over the share chooser");

        KyClientTest::restingClickAt(
            QPoint(chooser.rect.right() - kChooserCloseInset.x(), chooser.rect.top() + kChooserCloseInset.y()));
        QTRY_VERIFY2_WITH_TIMEOUT(!chooserShown() || stackIndex(chooser.id) < 0, "the chooser's × did not close it",
                                  kWaitMs);
        QVERIFY(overrideRedirectWindow(session.pid, kAnnotationBarMinimum, kAnnotationBarMaximum).id == toolBar.id);
        KyClientTest::pressKeys(QStringLiteral("Escape"));
        QTRY_VERIFY2_WITH_TIMEOUT(
            overrideRedirectWindow(session.pid, kAnnotationBarMinimum, kAnnotationBarMaximum).id == 0,
            "Escape did not end annotation", kWaitMs);
        stop(session);
    }

    // Joined for sharing only (the launch link's contentOnlyMode): the chooser opens by itself in front of the
    // meeting window, and a click on the part of the window it leaves free does not bury it.
    void shareJoinChooserStaysInFront()
    {
        Session session;
        startLogs(session, QStringLiteral("sharejoin"));
        QVERIFY(KyClientTest::start(session.client, kPlainJoinUrl + QStringLiteral("&contentOnlyMode=true"),
                                    session.callLog, QString::fromUtf8(KyTest::scenarioPath(KY_RECEIVED_SHARE_SCENARIO)), kWaitMs));
        session.pid = session.client.processId();
        QVERIFY2(QTest::qWaitFor([&] { return (session.meeting = meetingWindow(session.pid)).id != 0; }, kWaitMs),
                 "no meeting window");
        Window chooser;
        const auto chooserShown = [&] { return (chooser = shareChooser(session.pid, session.meeting)).id != 0; };
        QVERIFY2(QTest::qWaitFor(chooserShown, kWaitMs), "the share chooser did not open");
        // It says whose it is (ICCCM WM_TRANSIENT_FOR), so every window manager keeps it above that window.
        xcb_connection_t *connection = QX11Info::connection();
        xcb_get_property_reply_t *owner = xcb_get_property_reply(
            connection, xcb_get_property(connection, 0, chooser.id, XCB_ATOM_WM_TRANSIENT_FOR, XCB_ATOM_WINDOW, 0, 1),
            nullptr);
        const quint32 ownerId = owner && owner->format == 32 && xcb_get_property_value_length(owner) >= 4
                                    ? *static_cast<quint32 *>(xcb_get_property_value(owner))
                                    : 0;
        std::free(owner);
        QCOMPARE(ownerId, session.meeting.id);
        const auto inFront = [&] { return stackIndex(chooser.id) > stackIndex(session.meeting.id); };
        QVERIFY2(QTest::qWaitFor(inFront, 5000), "the chooser opened behind the meeting window");
        // The window's left stretch, which the wider chooser leaves free, at the window's middle height: halfway to
        // the chooser, away from the band at the window's edge where a press resizes it.
        const int freeLeft = session.meeting.rect.left();
        QVERIFY(chooser.rect.left() > freeLeft + 16);
        KyClientTest::restingClickAt(QPoint((freeLeft + chooser.rect.left()) / 2, session.meeting.rect.center().y()));
        const bool stayed = KyClientTest::holdsFor(inFront, 1500);
        KyClientTest::keepScreenshot(shotName("sharejoin-chooser"));
        QVERIFY2(stayed, "a click on the meeting window buried the chooser");
        stop(session);
    }

    // Chat messages while the more menu is open: their bubble, which shows on the tool bar's edge over the menu's
    // lower entries, never covers the menu, and "标注" where the bubble shows takes the click.
    void chatBubbleLeavesTheMoreMenuItsClicks()
    {
        Session session;
        QVERIFY(join(session, kSharedJoinUrl, QStringLiteral("bubble")));
        QTRY_VERIFY_WITH_TIMEOUT(
            KyClientTest::readFile(session.callLog).contains("MeetingWindow::onContentZoomEnable 1"), kWaitMs);
        // The chat page loads hidden after the join and then reports a message every 2.5 s.
        QVERIFY2(nextChatMessage(session, 0), "the chat page reported no message");
        QVERIFY(KyClientTest::clickMeetingToolButton(session.meeting.rect, kMoreButton, kWaitMs));
        Window more;
        QTRY_VERIFY2_WITH_TIMEOUT((more = overrideRedirectWindow(session.pid, kMoreMenuMinimum, kMoreMenuMaximum)).id !=
                                      0,
                                  "the more menu did not open", kWaitMs);
        // The opener's click closed the bubble; the next message shows it again.
        QVERIFY2(nextChatMessage(session, chatMessages(session)), "no chat message came while the menu was open");
        QVERIFY(overrideRedirectWindow(session.pid, kMoreMenuMinimum, kMoreMenuMaximum).id == more.id);
        QVERIFY(stackIndex(more.id) > stackIndex(session.overlay.id));
        KyClientTest::keepScreenshot(shotName("bubble-more"));
        // "标注", the last entry, on its right half: where the bubble shows.
        KyClientTest::restingClickAt(more.rect.topLeft() + QPoint(more.rect.width() * 3 / 4, more.rect.height() - 16));
        QTRY_VERIFY2_WITH_TIMEOUT(KyClientTest::readFile(session.callLog).contains(" startAnnotation "),
                                  "the entry under the bubble did not take the click", kWaitMs);
        stop(session);
    }

    // With the tool bar always shown (the setting's default) it stays docked and shown while the pointer rests on
    // the video, so nothing centred over the video moves.
    void dockedToolBarStaysShown()
    {
        Session session;
        QVERIFY(join(session, kPlainJoinUrl, QStringLiteral("docked")));
        const QRect window = session.meeting.rect;
        KyClientTest::moveTo(window.center());
        // Shown (a compositing manager may draw the window a moment after it was mapped), then watched for longer
        // than the bar's rest before it hides itself when it is not always shown.
        QImage shot;
        const auto barShown = [&] {
            return toolBarPoints(shot = KyClientTest::keepScreenshot(shotName("docked-rest")), window) == 4;
        };
        QVERIFY2(QTest::qWaitFor(barShown, kWaitMs), "the docked tool bar does not show");
        const bool stayed = KyClientTest::holdsFor(barShown, 5000);
        QVERIFY2(stayed, "the docked tool bar hid");
        stop(session);
    }

    // With the tool bar not always shown (a setting of the signed-in user) it floats in when the pointer comes to
    // the window's bottom: whole, with the more button taking a real click.
    void floatingToolBarShowsWhole()
    {
        // A setting of the user: demo signs in and joins from the home window.
        KyClientTest::setClientFlag(KyCacheKeys::settingAlwaysShowToolbar(), false, KyClientTest::kDemoUserId);
        Session session;
        QVERIFY(signInAndJoin(session, QStringLiteral("9200002"), QStringLiteral("floating")));
        const QRect window = session.meeting.rect;
        // Away from the window until the bar hides (none of its colour where it was: the video area, which the
        // floating bar leaves at the window's full height), then to the window's bottom.
        const auto barShown = [&](const QImage &shot) { return toolBarPoints(shot, window) == 4; };
        const auto videoThere = [&](const QImage &shot) { return toolBarPoints(shot, window) == 0; };
        KyClientTest::moveTo(QPoint(window.right() + 100, window.top() - 50));
        QImage shot;
        QVERIFY2(
            QTest::qWaitFor(
                [&] { return videoThere(shot = KyClientTest::keepScreenshot(shotName("floating-hidden"))); }, kWaitMs),
            "the tool bar does not hide");
        KyClientTest::moveTo(QPoint(window.center().x(), window.bottom() - 40));
        KyClientTest::moveTo(QPoint(window.center().x(), window.bottom() - 20));
        const bool shown = QTest::qWaitFor(
            [&] { return barShown(shot = KyClientTest::keepScreenshot(shotName("floating-shown"))); }, 20000);
        QVERIFY2(shown, "the tool bar did not show whole at the window's bottom");
        KyClientTest::restingClickAt(window.bottomLeft() + kMoreButton);
        Window more;
        QTRY_VERIFY2_WITH_TIMEOUT((more = overrideRedirectWindow(session.pid, kMoreMenuMinimum, kMoreMenuMaximum)).id !=
                                      0,
                                  "the floating bar's more button did not open the menu", kWaitMs);
        stop(session);
    }

    void overlayAndPopUpsUnderThePointer()
    {
        const QString callLog = KyTest::sandboxDir() + QStringLiteral("/overlay-calls.log");
        QProcess client;
        client.setStandardErrorFile(KyTest::sandboxDir() + QStringLiteral("/overlay-client.err"));
        QVERIFY(KyClientTest::start(client, kJoinUrl, callLog, QString::fromUtf8(KyTest::scenarioPath(KY_RECORDING_SCENARIO)), kWaitMs));
        const qint64 pid = client.processId();

        Window meeting;
        QVERIFY2(QTest::qWaitFor([&] { return (meeting = meetingWindow(pid)).id != 0; }, kWaitMs), "no meeting window");
        QTRY_VERIFY_WITH_TIMEOUT(KyClientTest::readFile(callLog).contains("changeLayout"), kWaitMs);
        Window overlay;
        QVERIFY2(QTest::qWaitFor([&] { return (overlay = overlayOf(pid)).id != 0; }, kWaitMs), "no overlay");
        // The overlay is a window of its own that no window manager framed: windows of its size lie in the meeting
        // window's frame or in the overlay itself, in no other frame.
        const quint32 meetingFrame = nativeState(meeting.id).topLevel;
        QSet<quint32> holders;
        // Looked at once per round: windows come and go while the client settles, and the answer that ended the wait
        // is the one reported.
        const bool settled = QTest::qWaitFor(
            [&] {
                return (holders = overlaySizedTopLevels(pid)) == QSet<quint32>{meetingFrame, overlay.id};
            },
            kWaitMs);
        QVERIFY2(
            settled,
            qPrintable(QStringLiteral("frame %1, overlay %2, holders %3").arg(meetingFrame).arg(overlay.id).arg([&] {
                QStringList ids;
                for (quint32 id : qAsConst(holders))
                    ids << QString::number(id);
                return ids.join(QLatin1Char(' '));
            }())));
        QTRY_VERIFY_WITH_TIMEOUT(stackIndex(overlay.id) > stackIndex(meeting.id), kWaitMs);
        const QPoint offset = overlay.rect.topLeft() - meeting.rect.topLeft();
        QVERIFY2(offset.x() >= 0 && offset.y() > 0, "the overlay does not lie over the meeting window");
        KyClientTest::keepScreenshot(shotName("meeting"));

        // The window manager moves the window (a request it carries out on the frame): the overlay follows, and
        // keeps its place over the window.
        // A move request of the client window, which the window manager carries out on its frame.
        const QPoint before = meeting.rect.topLeft();
        const QPoint target = nativeRect(nativeState(meeting.id).topLevel).topLeft() + QPoint(-120, 80);
        KyClientTest::xdotool({QStringLiteral("windowmove"), QString::number(meeting.id), QString::number(target.x()),
                               QString::number(target.y())});
        QVERIFY2(
            QTest::qWaitFor([&] { return (meeting = meetingWindow(pid)).id != 0 && meeting.rect.topLeft() != before; },
                            kWaitMs),
            "the window manager did not move the window");
        const auto overlayInPlace = [&] {
            meeting = meetingWindow(pid);
            overlay = overlayOf(pid);
            // Logical positions scaled to device pixels may round the other way at another place: a pixel.
            return meeting.id && overlay.id &&
                   (overlay.rect.topLeft() - meeting.rect.topLeft() - offset).manhattanLength() <= 2;
        };
        QVERIFY2(QTest::qWaitFor(overlayInPlace, 20000), "the overlay did not follow the moved window");
        QVERIFY(stackIndex(overlay.id) > stackIndex(meeting.id));
        KyClientTest::keepScreenshot(shotName("moved"));

        // "开始录制" opens the recording menu above the overlay; its entries answer the pointer.
        const QSize menuMinimum(100, 50);
        const QSize menuMaximum(300, 120);
        const auto openRecordingMenu = [&] {
            if (!KyClientTest::clickMeetingToolButton(meeting.rect, kRecordButton, kWaitMs))
                return Window();
            Window menu;
            const bool shown = QTest::qWaitFor(
                [&] { return (menu = overrideRedirectWindow(pid, menuMinimum, menuMaximum)).id != 0; }, 10000);
            return shown ? menu : Window();
        };
        Window menu = openRecordingMenu();
        KyClientTest::keepScreenshot(shotName("recording-menu"));
        QVERIFY2(menu.id != 0, "the recording menu did not open");
        QVERIFY(stackIndex(menu.id) > stackIndex(overlay.id));
        // "本地录制", the upper entry.
        KyClientTest::restingClickAt(menu.rect.topLeft() + QPoint(menu.rect.width() / 2, 22));
        QTRY_VERIFY2_WITH_TIMEOUT(KyClientTest::readFile(callLog).contains("startLocalRecord"),
                                  "no local recording started", kWaitMs);
        QTRY_VERIFY_WITH_TIMEOUT(overrideRedirectWindow(pid, menuMinimum, menuMaximum).id == 0, kWaitMs);

        // "云端录制", the lower entry.
        menu = openRecordingMenu();
        QVERIFY2(menu.id != 0, "the recording menu did not open again");
        KyClientTest::restingClickAt(menu.rect.topLeft() + QPoint(menu.rect.width() / 2, menu.rect.height() - 22));
        QTRY_VERIFY2_WITH_TIMEOUT(KyClientTest::readFile(callLog).contains("startCloudRecord"),
                                  "no cloud recording started", kWaitMs);
        QTRY_VERIFY_WITH_TIMEOUT(overrideRedirectWindow(pid, menuMinimum, menuMaximum).id == 0, kWaitMs);

        // "更多" opens the more menu above the overlay; Escape closes it.
        QVERIFY(KyClientTest::clickMeetingToolButton(meeting.rect, kMoreButton, kWaitMs));
        Window more;
        QTRY_VERIFY_WITH_TIMEOUT((more = overrideRedirectWindow(pid, QSize(100, 100), QSize(120, 320))).id != 0, 10000);
        QVERIFY(stackIndex(more.id) > stackIndex(overlay.id));
        KyClientTest::keepScreenshot(shotName("more"));
        KyClientTest::xdotool({QStringLiteral("key"), QStringLiteral("Escape")});
        QTRY_VERIFY2_WITH_TIMEOUT(overrideRedirectWindow(pid, QSize(100, 100), QSize(120, 320)).id == 0,
                                  "Escape did not close the more menu", kWaitMs);
        KyClientTest::keepScreenshot(shotName("more-closed"));

        client.terminate();
        if (!client.waitForFinished(kWaitMs))
            client.kill();
        // The X server refused nothing the client asked of it.
        const QList<QByteArray> errors = KyClientTest::clientXErrors(
            KyClientTest::readFile(KyTest::sandboxDir() + QStringLiteral("/overlay-client.err")), meeting.id);
        QVERIFY2(errors.isEmpty(), errors.join('\n').constData());
    }
};

KY_TEST_MAIN(TestMeetingWindowOverlayClient)
#include "tst_meetingwindow_overlay_client.moc"
