// The built client on an X server of its own with openbox and the xcompmgr compositing manager, driven by real
// pointer and key input (xdotool): demo signs in and joins the own room 9100001, which is busy in another meeting
// (simsdk/scenarios/conflict.json, whose other meeting the service refuses to end: code 5). "确定" of the conflict
// dialog asks for the end; the refusal ends the meeting and its error stays on screen as a window of its own while the
// home window comes back. Screenshots are kept beside the test executable (conflict_client_*.png).

#include "kyclienttest.h"
#include "kyframelessnative.h"
#include "kytest.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QSet>
#include <QStandardPaths>

namespace {
constexpr int kWaitMs = 60000;

// The conflict dialog's "确定", from its bottom-right corner.
const QPoint kConfirmFromBottomRight(64, 43);

using Window = KyClientTest::ClientWindow;

// The client's managed top-level windows whose size lies in the given ranges.
QList<Window> windowsSized(qint64 pid, const QSize &min, const QSize &max)
{
    QSet<quint32> ours;
    for (const Window &window : KyClientTest::windowsOf(pid))
        ours.insert(window.id);
    QList<Window> found;
    for (const Window &window : KyClientTest::managedWindows()) {
        const QSize size = window.rect.size();
        if (ours.contains(window.id) && size.width() >= min.width() && size.width() <= max.width() &&
            size.height() >= min.height() && size.height() <= max.height())
            found << window;
    }
    return found;
}

// A managed window on the screen of the given size range, whoever made it; its place on the screen, or an empty
// rectangle. The toast is there for two seconds: the look must be quick (no helper programs started for it).
QRect anyWindowSized(const QSize &min, const QSize &max)
{
    for (const Window &window : KyClientTest::managedWindows()) {
        const QSize size = window.rect.size();
        if (size.width() >= min.width() && size.width() <= max.width() && size.height() >= min.height() &&
            size.height() <= max.height())
            return window.rect;
    }
    return QRect();
}

// What a person sees of a toast: its dark plate over whatever lies below, with light text on it. A window that is
// mapped but paints nothing of its own shows the window below through it.
bool looksLikeToast(const QImage &screen, const QRect &toast)
{
    const QRect inner = toast.adjusted(4, 4, -4, -4) & screen.rect();
    int dark = 0, light = 0;
    for (int y = inner.top(); y <= inner.bottom(); ++y) {
        for (int x = inner.left(); x <= inner.right(); ++x) {
            const int grey = qGray(screen.pixel(x, y));
            dark += grey < 150 ? 1 : 0;
            light += grey > 200 ? 1 : 0;
        }
    }
    const int all = qMax(1, inner.width() * inner.height());
    qInfo("toast at %d,%d %dx%d: %d%% dark, %d%% light", toast.x(), toast.y(), toast.width(), toast.height(),
          dark * 100 / all, light * 100 / all);
    return dark * 2 > all && light * 100 > all;
}

Window windowSized(qint64 pid, const QSize &min, const QSize &max)
{
    const QList<Window> found = windowsSized(pid, min, max);
    return found.isEmpty() ? Window() : found.first();
}

const QSize kDialogMin(400, 200), kDialogMax(480, 260);
const QSize kToastMin(60, 20), kToastMax(440, 90);
} // namespace

class TestMeetingWindowConflictClient : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        if (const char *missing = KyClientTest::realInputMissing())
            QSKIP(missing);
        // On a composited desktop, where a window that paints no plate of its own shows what lies below it.
        for (const char *program : {"openbox", "xcompmgr"}) {
            if (QStandardPaths::findExecutable(QLatin1String(program)).isEmpty())
                QSKIP(qPrintable(QLatin1String(program) + QStringLiteral(" is not installed (scripts/setup.sh)")));
        }
        QVERIFY(KyClientTest::startWindowManager(m_windowManager, QStringLiteral("openbox"), kWaitMs));
        m_compositor.start(QStringLiteral("xcompmgr"), QStringList());
        QTRY_VERIFY_WITH_TIMEOUT(KyFramelessNative::isCompositingManagerRunning(), kWaitMs);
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

    void refusedEndOfTheOtherMeetingIsShown()
    {
        QFile shipped(QString::fromUtf8(KyTest::scenarioPath(KY_CONFLICT_SCENARIO)));
        QVERIFY(shipped.open(QIODevice::ReadOnly));
        QJsonObject scenario = QJsonDocument::fromJson(shipped.readAll()).object();
        QJsonArray meetings = scenario.value(QStringLiteral("meetings")).toArray();
        QJsonObject own = meetings.at(0).toObject();
        QJsonObject conflict = own.value(QStringLiteral("conflict")).toObject();
        conflict.insert(QStringLiteral("endCode"), 5);
        own.insert(QStringLiteral("conflict"), conflict);
        meetings.replace(0, own);
        scenario.insert(QStringLiteral("meetings"), meetings);
        const QString scenarioFile = KyTest::sandboxDir() + QStringLiteral("/conflict-refused.json");
        QFile written(scenarioFile);
        QVERIFY(written.open(QIODevice::WriteOnly));
        written.write(QJsonDocument(scenario).toJson());
        written.close();

        const QString callLog = KyTest::sandboxDir() + QStringLiteral("/conflict-calls.log");
        QFile::remove(callLog);
        QProcess client;
        QVERIFY(KyClientTest::start(client, QString(), callLog, scenarioFile, kWaitMs));
        const qint64 pid = client.processId();

        const QRect home = KyClientTest::signInAsDemo(pid, kWaitMs);
        QVERIFY2(!home.isEmpty(), "no home window after the sign-in");
        QVERIFY(KyClientTest::joinFromHome(home, QStringLiteral("9100001"), callLog, kWaitMs));

        // The own room is busy: the meeting window asks whether to end the other meeting.
        QTRY_VERIFY_WITH_TIMEOUT(KyClientTest::windowWithRole(pid, "meeting").id != 0, kWaitMs);
        Window dialog;
        QTRY_VERIFY_WITH_TIMEOUT((dialog = windowSized(pid, kDialogMin, kDialogMax)).id != 0, kWaitMs);
        QVERIFY(KyClientTest::waitUntilStill(dialog.rect, kWaitMs));
        KyClientTest::keepScreenshot(QStringLiteral("conflict_client_dialog.png"));
        KyClientTest::restingClickAt(dialog.rect.topLeft() + QPoint(dialog.rect.width(), dialog.rect.height()) -
                                     kConfirmFromBottomRight);
        QTRY_VERIFY_WITH_TIMEOUT(KyClientTest::readFile(callLog).contains("endConlictMeeting"), kWaitMs);

        // The refusal ends the meeting: the error stands on its own, a window above the others, while the meeting
        // window goes and the home window comes back (with the first call's guide over it).
        QRect toast;
        QTRY_VERIFY_WITH_TIMEOUT(!(toast = anyWindowSized(kToastMin, kToastMax)).isEmpty(), 10000);
        bool saved = false;
        QTRY_VERIFY_WITH_TIMEOUT(
            looksLikeToast(KyClientTest::keepScreenshot(QStringLiteral("conflict_client_refused.png"), &saved), toast),
            1500);
        QVERIFY(saved);
        QTRY_VERIFY_WITH_TIMEOUT(KyClientTest::windowWithRole(pid, "meeting").id == 0, kWaitMs);
        QTRY_VERIFY_WITH_TIMEOUT(KyClientTest::windowWithRole(pid, "home").id != 0, kWaitMs);

        client.terminate();
        QVERIFY(client.waitForFinished(kWaitMs));
    }

private:
    QProcess m_windowManager;
    QProcess m_compositor;
};

KY_TEST_MAIN(TestMeetingWindowConflictClient)
#include "tst_meetingwindow_conflict_client.moc"
