// The built client on an X server of its own, in meetings of 18 (simsdk/scenarios/gallery.json), driven by real pointer
// and key input (xdotool):
// - as a participant joined by its launch link: "窗口布局" of the tool bar switches to the gallery, whose next-page
//   arrow at the right edge walks the pages until the last, where the arrow is gone; the previous-page arrow at the
//   left edge goes back a page, and the next arrow is there again; back in the speaker layout, two clicks in a row on
//   its arrow, the pointer left still, walk to the gallery's second page. Each page turn is seen in the simulated
//   SDK's call log (the layout request's page) and each arrow on the screen;
// - the leave prompt, as that participant (the title bar's ×) and as the host of the own room, signed in and joined
//   from the home window ("挂断"): its message stays on one line under the sub-title and above
//   the buttons, inside the prompt.
// Screenshots of each step are kept beside the test executable (gallery_client_*.png).

#include "kyclienttest.h"
#include "kytest.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>

namespace {
constexpr int kWaitMs = 60000;
const QString kParticipantJoin = QStringLiteral("vantor://joinmeeting?number=9200017&displayName=Tester");
const QString kHostSignIn =
    QStringLiteral("vantor://joinmeeting?loginType=login&loginPath=/sso&loginToken=gallery-token&userName=gallery");
const QString kHostRoom = QStringLiteral("9100007");
constexpr qint64 kHostUserId = 10007;
// The client's log line once all 18 are in the meeting.
const QByteArray kEveryoneIn("onConfMemberChanged totalEpCount:18 ");

const QSize kPromptMin(360, 140), kPromptMax(560, 260);
// Places in the windows: the home window's join field and button from its top-left corner; the tool bar's "窗口布局"
// from the meeting window's bottom-left corner and "挂断" from its bottom-right corner; the title bar's × from its
// top-right corner.
const QPoint kJoinNumberField(604, 114);
const QPoint kJoinButton(936, 114);
const QPoint kLayoutButton(409, -31);
const QPoint kHangUpButton(-44, -31);
const QPoint kTitleClose(-18, 16);
// The page arrows lie in a band this wide along the video's left and right edges.
constexpr int kArrowBand = 56;
// The prompt's close × sits above this line; the sub-title, the message and the buttons below it.
constexpr int kPromptTopRow = 40;

QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The page index of every layout request the client sent, in order.
QList<int> requestedPages(const QString &callLog)
{
    static const QRegularExpression page(QStringLiteral(R"("layoutMode":(\d+),"pageIndex":(-?\d+))"));
    QList<int> pages;
    for (const QByteArray &line : readAll(callLog).split('\n')) {
        if (!line.contains(" changeLayout "))
            continue;
        const QRegularExpressionMatch match = page.match(QString::fromUtf8(line));
        if (match.hasMatch())
            pages << (match.captured(1).toInt() == 12 ? match.captured(2).toInt() : -1);
    }
    return pages;
}

// A page arrow in `strip` of the screenshot: a band of rows 36 to 80 high that the arrow's dark square covers
// nearly edge to edge, with its light icon (and the page counter) inside. Video beside it is not that dark; an empty
// black area is much higher. An empty rectangle when no arrow shows there.
QRect pageArrow(const QImage &shot, const QRect &strip)
{
    int runStart = -1;
    int bright = 0;
    for (int y = strip.top(); y <= strip.bottom() + 1; ++y) {
        int dark = 0;
        int light = 0;
        if (y <= strip.bottom()) {
            for (int x = strip.left(); x <= strip.right(); ++x) {
                const int grey = qGray(shot.pixel(x, y));
                dark += grey < 64 ? 1 : 0;
                light += grey > 200 ? 1 : 0;
            }
        }
        const bool covered = y <= strip.bottom() && dark * 10 >= strip.width() * 6;
        if (covered) {
            if (runStart < 0) {
                runStart = y;
                bright = 0;
            }
            bright += light;
            continue;
        }
        if (runStart >= 0) {
            const int height = y - runStart;
            if (height >= 36 && height <= 80 && bright >= 20)
                return QRect(strip.left(), runStart, strip.width(), height);
            runStart = -1;
        }
    }
    return QRect();
}

QRect rightArrow(const QImage &shot, const QRect &window)
{
    return pageArrow(shot,
                     QRect(window.right() - kArrowBand, window.top() + 40, kArrowBand - 4, window.height() - 110));
}

QRect leftArrow(const QImage &shot, const QRect &window)
{
    return pageArrow(shot, QRect(window.left() + 4, window.top() + 40, kArrowBand - 4, window.height() - 110));
}

// The rightmost column of `band` rows within `area` that holds a pixel darker than `below`.
int lastDarkColumn(const QImage &shot, const QRect &area, const QPair<int, int> &band, int below)
{
    int last = -1;
    for (int y = band.first; y <= band.second; ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (qGray(shot.pixel(x, y)) < below)
                last = qMax(last, x);
    return last;
}
} // namespace

class TestMeetingWindowGalleryClient : public QObject
{
    Q_OBJECT

    QProcess m_client;
    QString m_callLog;
    int m_shots = 0;

    QImage shot(const QString &step)
    {
        bool saved = false;
        const QImage image = KyClientTest::keepScreenshot(
            QStringLiteral("gallery_client_%1_%2.png").arg(++m_shots, 2, 10, QLatin1Char('0')).arg(step), &saved);
        if (!saved)
            qWarning("screenshot %s not saved", qPrintable(step));
        return image;
    }

    // The arrow `find` looks for, in screenshots until one shows it (an empty rectangle when none does in time). A
    // look that finds it is taken as it is: the video's sweeping bar behind the arrow's translucent square can hide
    // it from the next look.
    QRect arrowShown(QRect (*find)(const QImage &, const QRect &), const QString &step, const QRect &window)
    {
        QRect arrow;
        if (!QTest::qWaitFor([&] { return (arrow = find(shot(step), window)).isValid(); }, kWaitMs))
            return QRect();
        return arrow;
    }

    QRect meetingWindow() const { return KyClientTest::windowWithRole(m_client.processId(), "meeting").rect; }
    QRect prompt() const { return KyClientTest::windowSized(m_client.processId(), kPromptMin, kPromptMax); }

    void stopClient()
    {
        if (m_client.state() == QProcess::NotRunning)
            return;
        m_client.terminate();
        if (!m_client.waitForFinished(kWaitMs)) {
            m_client.kill();
            m_client.waitForFinished(kWaitMs);
        }
    }

    // The prompt the last click opened: its message stands on one line between the sub-title and the buttons, and
    // ends inside the prompt.
    void checkPromptLines(const QString &step)
    {
        QRect box;
        QTRY_VERIFY_WITH_TIMEOUT((box = prompt()).isValid(), kWaitMs);
        QVERIFY(KyClientTest::waitUntilStill(box, kWaitMs));
        const QImage image = shot(step);
        const QRect inside(box.left() + 8, box.top() + kPromptTopRow, box.width() - 16,
                           box.height() - kPromptTopRow - 8);
        constexpr int kTextBelow = 150;
        const QList<QPair<int, int>> bands = KyClientTest::darkBands(image, inside, kTextBelow);
        QString found;
        for (const auto &band : bands)
            found += QStringLiteral(" %1-%2").arg(band.first - box.top()).arg(band.second - box.top());
        // The sub-title, the message's one line, the row of buttons.
        QVERIFY2(bands.size() == 3, qPrintable(step + QStringLiteral(": text rows at") + found));
        const int end = lastDarkColumn(image, inside, bands.at(1), kTextBelow);
        QVERIFY2(end < box.right() - 12, qPrintable(step + QStringLiteral(": the message reaches the edge")));
    }

private slots:
    void initTestCase()
    {
        if (QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty())
            QSKIP("xdotool is not installed");
        KyClientTest::acceptPrivacyNotice();
        KyClientTest::skipFirstCallGuide(kHostUserId);
    }

    void cleanup() { stopClient(); }

    void galleryPagesToTheLastAndBack()
    {
        m_callLog = KyTest::sandboxDir() + QStringLiteral("/gallery-participant-calls.log");
        QFile::remove(m_callLog);
        QVERIFY(
            KyClientTest::start(m_client, kParticipantJoin, m_callLog, QString::fromUtf8(KyTest::scenarioPath(KY_GALLERY_SCENARIO)), kWaitMs));
        QRect window;
        QTRY_VERIFY_WITH_TIMEOUT((window = meetingWindow()).isValid(), kWaitMs);
        // Everybody is in: the speaker layout has its eight cells and an arrow to the gallery.
        QTRY_VERIFY_WITH_TIMEOUT(readAll(m_callLog).contains(kEveryoneIn), kWaitMs);
        QVERIFY2(arrowShown(rightArrow, QStringLiteral("speaker"), window).isValid(), "no arrow to the gallery");

        // "窗口布局" switches to the gallery's first page.
        const int before = requestedPages(m_callLog).size();
        KyClientTest::hoverClick(window.bottomLeft() + QPoint(0, 1) + kLayoutButton);
        QTRY_VERIFY_WITH_TIMEOUT(requestedPages(m_callLog).size() > before && requestedPages(m_callLog).last() == 1,
                                 kWaitMs);

        // Page after page by the next arrow, until it is gone.
        int page = 1;
        QRect next;
        QVERIFY2((next = arrowShown(rightArrow, QStringLiteral("gallery_page1"), window)).isValid(),
                 "no next arrow on the gallery's first page");
        constexpr int kMostPages = 4;
        while (next.isValid() && page < kMostPages) {
            const int sent = requestedPages(m_callLog).size();
            KyClientTest::hoverClick(next.center());
            QTRY_VERIFY_WITH_TIMEOUT(requestedPages(m_callLog).size() > sent, kWaitMs);
            QCOMPARE(requestedPages(m_callLog).last(), page + 1);
            ++page;
            // The pointer leaves the arrow, so that what shows is the arrow's own look, not its hover.
            QProcess::execute(QStringLiteral("xdotool"),
                              {QStringLiteral("mousemove"), QString::number(window.center().x()),
                               QString::number(window.top() + 100)});
            QVERIFY(KyClientTest::waitUntilStill(next.adjusted(-20, -20, 20, 20), kWaitMs));
            next = rightArrow(shot(QStringLiteral("gallery_page%1").arg(page)), window);
        }
        // 18 people, 16 a gallery page: the second page is the last, and no next arrow shows there.
        QCOMPARE(page, 2);
        QVERIFY(!next.isValid());

        // The previous arrow goes back a page; the next arrow shows again there.
        QRect previous;
        QVERIFY2((previous = arrowShown(leftArrow, QStringLiteral("last_page"), window)).isValid(),
                 "no previous arrow on the last page");
        const int sent = requestedPages(m_callLog).size();
        KyClientTest::hoverClick(previous.center());
        QTRY_VERIFY_WITH_TIMEOUT(requestedPages(m_callLog).size() > sent, kWaitMs);
        QCOMPARE(requestedPages(m_callLog).last(), 1);
        QProcess::execute(QStringLiteral("xdotool"), {QStringLiteral("mousemove"), QString::number(window.center().x()),
                                                      QString::number(window.top() + 100)});
        QVERIFY2(arrowShown(rightArrow, QStringLiteral("back"), window).isValid(), "no next arrow after going back");

        // Back once more, to the speaker layout. Its arrow to the gallery lies where the gallery's next arrow comes:
        // two clicks in a row, the pointer left where it was, walk into the gallery and on to its second page.
        QVERIFY2((previous = arrowShown(leftArrow, QStringLiteral("first_page_again"), window)).isValid(),
                 "no previous arrow on the first page");
        int requested = requestedPages(m_callLog).size();
        KyClientTest::hoverClick(previous.center());
        QTRY_VERIFY_WITH_TIMEOUT(requestedPages(m_callLog).size() > requested, kWaitMs);
        QCOMPARE(requestedPages(m_callLog).last(), 0);
        KyClientTest::moveTo(QPoint(window.center().x(), window.top() + 100));
        const QRect toGallery = arrowShown(rightArrow, QStringLiteral("speaker_again"), window);
        QVERIFY2(toGallery.isValid(), "no arrow to the gallery after going back");
        requested = requestedPages(m_callLog).size();
        KyClientTest::hoverClick(toGallery.center());
        QTRY_VERIFY_WITH_TIMEOUT(requestedPages(m_callLog).size() > requested, kWaitMs);
        QCOMPARE(requestedPages(m_callLog).last(), 1);
        // The gallery's next arrow comes under the pointer.
        QVERIFY(KyClientTest::waitUntilStill(toGallery.adjusted(-20, -20, 20, 20), kWaitMs));
        requested = requestedPages(m_callLog).size();
        KyClientTest::xdotool({QStringLiteral("click"), QStringLiteral("1")});
        QTRY_VERIFY_WITH_TIMEOUT(requestedPages(m_callLog).size() > requested, kWaitMs);
        QCOMPARE(requestedPages(m_callLog).last(), 2);

        // As a participant the title bar's × asks before leaving.
        KyClientTest::hoverClick(window.topRight() + kTitleClose);
        checkPromptLines(QStringLiteral("participant_close_prompt"));
        QVERIFY(m_client.state() == QProcess::Running);
    }

    void hostLeavePromptsKeepTheirMessageOnOneLine()
    {
        m_callLog = KyTest::sandboxDir() + QStringLiteral("/gallery-host-calls.log");
        QFile::remove(m_callLog);
        QVERIFY(KyClientTest::start(m_client, kHostSignIn, m_callLog, QString::fromUtf8(KyTest::scenarioPath(KY_GALLERY_SCENARIO)), kWaitMs));
        const QRect home = KyClientTest::settledWindow(m_client.processId(), "home", kWaitMs).rect;
        QVERIFY2(home.isValid(), "no home window");
        KyClientTest::hoverClick(home.topLeft() + kJoinNumberField);
        QProcess::execute(QStringLiteral("xdotool"), {QStringLiteral("key"), QStringLiteral("ctrl+a")});
        KyClientTest::typeText(kHostRoom);
        KyClientTest::hoverClick(home.topLeft() + kJoinButton);

        QRect window;
        QTRY_VERIFY_WITH_TIMEOUT((window = meetingWindow()).isValid(), kWaitMs);
        QTRY_VERIFY_WITH_TIMEOUT(readAll(m_callLog).contains(kEveryoneIn), kWaitMs);
        const QPoint hangUp = window.bottomRight() + QPoint(1, 1) + kHangUpButton;
        QVERIFY(KyClientTest::waitUntilStill(QRect(hangUp - QPoint(30, 20), QSize(60, 40)), kWaitMs));

        // "挂断" as the host of the own room with others in it: leave, or end the meeting for all.
        KyClientTest::hoverClick(hangUp);
        checkPromptLines(QStringLiteral("host_hangup_prompt"));
        QVERIFY(m_client.state() == QProcess::Running);
    }
};

KY_TEST_MAIN(TestMeetingWindowGalleryClient)
#include "tst_meetingwindow_gallery_client.moc"
