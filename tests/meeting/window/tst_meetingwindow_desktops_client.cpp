// The meeting flow of the built client on the desktops people use, each on an X server of its own: no window manager,
// openbox, and openbox with the xcompmgr compositing manager (KY_TEST_DESKTOP: bare, openbox, composited). Everything
// goes through real pointer and key input (xdotool): demo signs in, joins 9200001 from the join page, sees the
// participants' pictures (not black, not the desktop through the window) with their name tags, opens "更多" and
// "设置", closes the device dialog with its ×, and hangs up through the title bar's alert, whose "确定" must answer
// the click. After each click the overlay must still lie above the meeting window and below its dialogs, read from
// the X server's stacking order. Screenshots of each step are kept beside the test executable, named
// desktops_client_<desktop>_<step>.png.

#include "kyclienttest.h"
#include "kyframelessnative.h"
#include "kytest.h"

#include <QFile>
#include <QGuiApplication>
#include <QProcess>
#include <QScreen>
#include <QStandardPaths>
#include <QX11Info>

#include <xcb/xcb.h>

#include <cstdlib>

#include <functional>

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
const QPoint kTitleClose(985, 17);
const QPoint kDeviceDialogClose(455, 20);
const QPoint kAlertConfirm(367, 131);
// In the more menu: a column left of its texts, and the third entry ("设置") from the menu's top edge.
constexpr int kMenuEdgeColumn = 10;
const QPoint kSettingsEntry(60, 76);

using Window = KyClientTest::ClientWindow;

QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void xdotool(const QStringList &arguments)
{
    QProcess::execute(QStringLiteral("xdotool"), arguments);
}

void clickAt(const QPoint &point)
{
    // The pointer rests a moment before the press, as a hand's does: tool bars show on hover.
    xdotool({QStringLiteral("mousemove"), QString::number(point.x()), QString::number(point.y())});
    QTest::qWait(300);
    KyClientTest::clickAt(point);
}

void replaceText(const QPoint &field, const QString &text)
{
    clickAt(field);
    QTest::qWait(300);
    xdotool({QStringLiteral("key"), QStringLiteral("ctrl+a")});
    KyClientTest::typeText(text);
}

// Where the window stands among the root's children: through the window manager's frame that holds it, or itself
// when it is a child of the root (unmanaged, or override-redirect like the overlay). -1 for a window that is not
// shown on its own (a native child of another window).
int stackIndex(quint32 window)
{
    xcb_connection_t *connection = QX11Info::connection();
    xcb_window_t current = window;
    for (int depth = 0; depth < 16; ++depth) {
        xcb_query_tree_reply_t *tree = xcb_query_tree_reply(connection, xcb_query_tree(connection, current), nullptr);
        if (!tree)
            return -1;
        const xcb_window_t parent = tree->parent;
        const xcb_window_t root = tree->root;
        std::free(tree);
        if (parent == root)
            break;
        current = parent;
    }
    // A native child of one of the client's windows is not a window of its own.
    if (current != window && !KyFramelessNative::clientStackingOrder().contains(window))
        return -1;
    return KyFramelessNative::stackingOrder().indexOf(current);
}

// The client's visible top-level window (xdotool lists native child windows too) whose size lies in the given
// ranges; an empty one when there is none.
Window findWindow(qint64 pid, int minWidth, int maxWidth, int minHeight, int maxHeight)
{
    for (const Window &window : KyClientTest::windowsOf(pid)) {
        if (stackIndex(window.id) < 0)
            continue;
        const QSize size = window.rect.size();
        if (size.width() >= minWidth && size.width() <= maxWidth && size.height() >= minHeight &&
            size.height() <= maxHeight)
            return window;
    }
    return Window();
}

// Demo's account and password typed into the sign-in window, then its button; false when no sign-in window showed.
bool signInAsDemo(qint64 pid)
{
    Window signIn;
    if (!QTest::qWaitFor([&] { return (signIn = findWindow(pid, 300, 400, 400, 500)).id != 0; }, kWaitMs))
        return false;
    QTest::qWait(1000);
    replaceText(signIn.rect.topLeft() + kAccountField, QStringLiteral("demo"));
    replaceText(signIn.rect.topLeft() + kPasswordField, QStringLiteral(KY_SIM_DEMO_PASSWORD));
    clickAt(signIn.rect.topLeft() + kSignInButton);
    return true;
}

QImage screenshot()
{
    return QGuiApplication::primaryScreen()->grabWindow(0).toImage().convertToFormat(QImage::Format_RGB32);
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
        const bool composited = m_desktop == QLatin1String("composited");
        if (managed) {
            if (QStandardPaths::findExecutable(QStringLiteral("openbox")).isEmpty())
                QSKIP("openbox is not installed (scripts/setup.sh installs it)");
            m_windowManager.start(QStringLiteral("openbox"), QStringList());
            QTRY_VERIFY_WITH_TIMEOUT(KyFramelessNative::hasWindowManager(), kWaitMs);
        }
        if (composited) {
            if (QStandardPaths::findExecutable(QStringLiteral("xcompmgr")).isEmpty())
                QSKIP("xcompmgr is not installed (scripts/setup.sh installs it)");
            m_compositor.start(QStringLiteral("xcompmgr"), QStringList());
            QTRY_VERIFY_WITH_TIMEOUT(KyFramelessNative::isCompositingManagerRunning(), kWaitMs);
        }
        QCOMPARE(KyFramelessNative::hasWindowManager(), managed);
        QCOMPARE(KyFramelessNative::isCompositingManagerRunning(), composited);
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
        const QString callLog = KyTest::sandboxDir() + QStringLiteral("/desktops-reminder-calls.log");
        QProcess client;
        QVERIFY(
            KyClientTest::start(client, QString(), callLog, QStringLiteral(KY_SCHEDULE_REMINDER_SCENARIO), kWaitMs));
        const qint64 pid = client.processId();
        QVERIFY2(signInAsDemo(pid), "no sign-in window");

        Window reminder;
        QTRY_VERIFY_WITH_TIMEOUT((reminder = findWindow(pid, 430, 470, 262, 290)).id != 0, kWaitMs);
        Window invitation;
        QTRY_VERIFY_WITH_TIMEOUT((invitation = findWindow(pid, 440, 480, 230, 260)).id != 0, kWaitMs);
        QTest::qWait(1000);
        clickAt(reminder.rect.topLeft() + kReminderDetails);
        Window details;
        QTRY_VERIFY_WITH_TIMEOUT((details = findWindow(pid, 520, 560, 300, 340)).id != 0, kWaitMs);
        QTRY_VERIFY(findWindow(pid, 430, 470, 262, 290).id == 0);
        QTest::qWait(1000);
        KyClientTest::keepScreenshot(shotName("details"));
        QTRY_VERIFY2(stackIndex(invitation.id) > stackIndex(details.id), "the modal invitation lies under the pop-up");

        clickAt(invitation.rect.topLeft() + kInvitationClose);
        QTRY_VERIFY_WITH_TIMEOUT(findWindow(pid, 440, 480, 230, 260).id == 0, kWaitMs);
        QTest::qWait(500);
        clickAt(details.rect.topLeft() + kDetailsClose);
        QTRY_VERIFY_WITH_TIMEOUT(findWindow(pid, 520, 560, 300, 340).id == 0, kWaitMs);
        KyClientTest::keepScreenshot(shotName("details-closed"));

        client.terminate();
        if (!client.waitForFinished(kWaitMs))
            client.kill();
    }

    void signInJoinLookAroundAndHangUp()
    {
        const QString callLog = KyTest::sandboxDir() + QStringLiteral("/desktops-calls.log");
        QProcess client;
        QVERIFY(KyClientTest::start(client, QString(), callLog, QString(), kWaitMs));
        const qint64 pid = client.processId();
        // Where nothing of the client lies: the desktop's own colour.
        const QRgb desktop = screenshot().pixel(3, 3);

        QVERIFY2(signInAsDemo(pid), "no sign-in window");
        Window home;
        QTRY_VERIFY_WITH_TIMEOUT((home = findWindow(pid, 1000, 1100, 550, 650)).id != 0, kWaitMs);

        // The first-call invitation may cover the home window for a first sign-in: closed by its ×.
        QTest::qWait(3000);
        const Window invitation = findWindow(pid, 440, 480, 230, 260);
        if (invitation.id != 0)
            clickAt(invitation.rect.topLeft() + kInvitationClose);
        QTest::qWait(1000);

        // Join 9200001 from the join page.
        const auto joined = [&] { return readAll(callLog).contains("makeCall {\"number\":\"9200001\""); };
        for (int attempt = 0; attempt < 3 && !joined(); ++attempt) {
            replaceText(home.rect.topLeft() + kJoinNumberField, QStringLiteral("9200001"));
            clickAt(home.rect.topLeft() + kJoinButton);
            if (QTest::qWaitFor(joined, 5000))
                break;
        }
        if (!joined())
            KyClientTest::keepScreenshot(shotName("join"));
        QVERIFY2(joined(), "the join page did not join 9200001");
        Window meeting;
        QTRY_VERIFY_WITH_TIMEOUT((meeting = findWindow(pid, 990, 1020, 640, 670)).id != 0, kWaitMs);
        QTRY_VERIFY_WITH_TIMEOUT(readAll(callLog).contains("changeLayout"), kWaitMs);
        Window overlay;
        QTRY_VERIFY_WITH_TIMEOUT((overlay = findWindow(pid, 990, 1010, 540, 580)).id != 0, kWaitMs);
        QTRY_VERIFY(stackIndex(overlay.id) > stackIndex(meeting.id));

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

        // "更多" opens the more menu; the overlay is still above the meeting window after the click.
        clickAt(meeting.rect.topLeft() + kMoreButton);
        QTest::qWait(1500);
        QVERIFY(stackIndex(overlay.id) > stackIndex(meeting.id));
        // The menu's top edge, found upwards from just above the tool bar in a column left of its entries. A loaded
        // machine (and the compositor's next frame) may show the menu a moment later: looked at until it is there.
        const QPoint edge = meeting.rect.topLeft() + QPoint(kMenuEdgeColumn, kMoreButton.y() - 40);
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
        QVERIFY(nameTagShown(shot, alice));

        // "设置" opens the device dialog above the overlay; its × closes it.
        clickAt(QPoint(meeting.rect.left(), top) + kSettingsEntry);
        Window dialog;
        QTRY_VERIFY_WITH_TIMEOUT((dialog = findWindow(pid, 470, 500, 640, 690)).id != 0, kWaitMs);
        QTRY_VERIFY(stackIndex(dialog.id) > stackIndex(overlay.id));
        QTest::qWait(1000);
        KyClientTest::keepScreenshot(shotName("settings"));
        clickAt(dialog.rect.topLeft() + kDeviceDialogClose);
        QTRY_VERIFY_WITH_TIMEOUT(findWindow(pid, 470, 500, 640, 690).id == 0, kWaitMs);
        QVERIFY(stackIndex(overlay.id) > stackIndex(meeting.id));

        // The title bar's × asks first; "确定" of that prompt, above the overlay, hangs up.
        clickAt(meeting.rect.topLeft() + kTitleClose);
        Window alert;
        QTRY_VERIFY_WITH_TIMEOUT((alert = findWindow(pid, 380, 480, 140, 220)).id != 0, kWaitMs);
        QTRY_VERIFY(stackIndex(alert.id) > stackIndex(overlay.id));
        QTest::qWait(500);
        KyClientTest::keepScreenshot(shotName("hangup"));
        clickAt(alert.rect.topLeft() + kAlertConfirm);
        QTRY_VERIFY_WITH_TIMEOUT(readAll(callLog).contains("dropCall"), kWaitMs);
        QTRY_VERIFY_WITH_TIMEOUT(findWindow(pid, 990, 1020, 640, 670).id == 0, kWaitMs);
        KyClientTest::keepScreenshot(shotName("home"));
        QVERIFY(client.state() == QProcess::Running);

        client.terminate();
        QVERIFY(client.waitForFinished(kWaitMs));
    }
};

KY_TEST_MAIN(TestMeetingWindowDesktopsClient)
#include "tst_meetingwindow_desktops_client.moc"
