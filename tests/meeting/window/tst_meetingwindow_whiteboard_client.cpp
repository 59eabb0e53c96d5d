// The built client joins the whiteboard meeting (simsdk/scenarios/whiteboard.json) by its launch link on an X server
// of the test's own. The tool bar's share button opens the share chooser, a double click on the whiteboard tile starts
// the board; Carol's strokes, which the service sends once the board runs, appear in the whiteboard window on the
// screen. Screenshots of the chooser and the board are kept beside the test's output for a person to look at. Clicks
// go through xdotool.

#include "kyclienttest.h"
#include "kytest.h"

#include <QFile>
#include <QGuiApplication>
#include <QProcess>
#include <QScreen>
#include <QStandardPaths>


namespace {
constexpr int kWaitMs = 60000;
const QString kJoinUrl = QStringLiteral("vantor://joinmeeting?number=9200001&displayName=Tester");
// The share button of the meeting tool bar, from the meeting window's bottom-left corner at its normal size.
const QPoint kShareButtonOffset(334, -31);
// The chooser's smallest size, and the whiteboard tile's centre from its top-left corner: the second tile of the
// first row (the screen comes first, and without a compositing manager there is no region tile).
const QSize kChooserSize(916, 656);
const QPoint kWhiteboardTile(360, 130);
// Carol's strokes in the scenario, in the board's 0..1000 space: the red wave, the blue zigzag and the black
// rectangle's right edge.
constexpr QRgb kRed = 0xff6666;
constexpr QRgb kBlue = 0x2081bf;
constexpr QRgb kBlack = 0x181818;

QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QRect largest(const QList<QRect> &windows, const QList<QRect> &except = {})
{
    QRect found;
    for (const QRect &window : windows) {
        if (!except.contains(window) && window.width() * window.height() > found.width() * found.height())
            found = window;
    }
    return found;
}

bool near(QRgb pixel, QRgb colour)
{
    return qAbs(qRed(pixel) - qRed(colour)) < 24 && qAbs(qGreen(pixel) - qGreen(colour)) < 24 &&
           qAbs(qBlue(pixel) - qBlue(colour)) < 24;
}

// Pixels of `colour` within `radius` of `point` in the screenshot.
int colourAround(const QImage &shot, const QPoint &point, int radius, QRgb colour)
{
    int count = 0;
    const QRect box = QRect(point - QPoint(radius, radius), QSize(2 * radius + 1, 2 * radius + 1)) & shot.rect();
    for (int y = box.top(); y <= box.bottom(); ++y)
        for (int x = box.left(); x <= box.right(); ++x)
            count += near(shot.pixel(x, y), colour) ? 1 : 0;
    return count;
}
} // namespace

class TestMeetingWindowWhiteboardClient : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        if (QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty())
            QSKIP("xdotool is not installed");
        KyClientTest::acceptPrivacyNotice();
    }

    void chosenWhiteboardShowsCarolsStrokes()
    {
        const QString callLog = KyTest::sandboxDir() + QStringLiteral("/whiteboard-calls.log");
        QProcess client;
        QVERIFY(KyClientTest::start(client, kJoinUrl, callLog, QString::fromUtf8(KyTest::scenarioPath(KY_WHITEBOARD_SCENARIO)), kWaitMs));
        QTRY_VERIFY_WITH_TIMEOUT(readAll(callLog).contains("changeLayout"), kWaitMs);

        const QRect meeting = KyClientTest::settledWindow(client.processId(), "meeting", kWaitMs).rect;
        QVERIFY(meeting.width() >= 900);
        const QList<QRect> before = KyClientTest::visibleWindows(client.processId());

        // The tool bar's share button opens the chooser.
        QVERIFY(KyClientTest::clickMeetingToolButton(meeting, kShareButtonOffset, kWaitMs));
        QTRY_VERIFY_WITH_TIMEOUT(readAll(callLog).contains("KyShareSelectionWidget::showEvent"), kWaitMs);
        QRect chooser;
        const auto chooserShown = [&] {
            for (const QRect &window : KyClientTest::visibleWindows(client.processId())) {
                if (window.width() >= kChooserSize.width() && window.width() < kChooserSize.width() + 90 &&
                    window.height() >= kChooserSize.height() && window.height() < kChooserSize.height() + 90)
                    chooser = window;
            }
            return chooser.isValid();
        };
        QTRY_VERIFY_WITH_TIMEOUT(chooserShown(), kWaitMs);
        KyClientTest::keepScreenshot(QStringLiteral("whiteboard_client_chooser.png"));

        // A double click on the whiteboard tile picks it and starts sharing it (a single click selects only once the
        // double-click time has passed): the client asks the service for a board.
        KyClientTest::moveTo(chooser.topLeft() + kWhiteboardTile);
        QProcess::execute(QStringLiteral("xdotool"),
                          {QStringLiteral("click"), QStringLiteral("--repeat"), QStringLiteral("2"),
                           QStringLiteral("--delay"), QStringLiteral("60"), QStringLiteral("1")});
        QTRY_VERIFY_WITH_TIMEOUT(readAll(callLog).contains(" startWhiteboard "), kWaitMs);
        // A second after the board shows, it fetches everything drawn so far; later strokes arrive as drawn.
        QTRY_VERIFY_WITH_TIMEOUT(readAll(callLog).contains("[PAINT] getAllLines"), kWaitMs);

        // The board is the client's largest new window (1120 x 662 at least).
        QRect board;
        QTRY_VERIFY_WITH_TIMEOUT(
            (board = largest(KyClientTest::visibleWindows(client.processId()), before + QList<QRect>{chooser}))
                    .width() >= 1120,
            kWaitMs);

        // Where the strokes lie on the screen: the board maps the service's space over its whole window and draws
        // below its title bar, so a point is looked for with some room around it.
        const auto onScreen = [&](int x, int y) {
            return board.topLeft() + QPoint(x * board.width() / 1000, y * board.height() / 1000);
        };
        QImage shot;
        const auto strokesShown = [&] {
            shot = QGuiApplication::primaryScreen()->grabWindow(0).toImage().convertToFormat(QImage::Format_RGB32);
            // Points on each stroke between its corners, away from the palette at the board's top centre.
            return colourAround(shot, onScreen(200, 230), 40, kRed) > 20 &&
                   colourAround(shot, onScreen(425, 650), 40, kBlue) > 30 &&
                   colourAround(shot, onScreen(850, 300), 40, kBlack) > 15;
        };
        QTRY_VERIFY2_WITH_TIMEOUT(strokesShown(), "Carol's strokes are not on the screen", kWaitMs);
        // Not only strokes: the board's light canvas lies around them.
        QVERIFY(qGray(shot.pixel(onScreen(500, 500))) > 200);
        bool saved = false;
        const QImage kept = KyClientTest::keepScreenshot(QStringLiteral("whiteboard_client.png"), &saved);
        QVERIFY(saved);
        QVERIFY(colourAround(kept, onScreen(425, 650), 40, kBlue) > 30);
        QVERIFY(client.state() == QProcess::Running);

        client.terminate();
        QVERIFY(client.waitForFinished(kWaitMs));
    }
};

KY_TEST_MAIN(TestMeetingWindowWhiteboardClient)
#include "tst_meetingwindow_whiteboard_client.moc"
