// The built client joins the captions meeting by its launch link on the X server of the test, and a click on the
// tool bar's caption button switches AI captions on: the simulated SDK then speaks the scenario's captions, which
// show in two rows over the bottom of the video, while the host's caption scrolls at the top. A screenshot of that
// moment is kept beside the test's output for a person to look at.

#include "kyclienttest.h"
#include "kytest.h"

#include <QFile>
#include <QProcess>
#include <QRect>

namespace {
constexpr int kWaitMs = 30000;
const QString kJoinUrl = QStringLiteral("vantor://joinmeeting?number=9200001&displayName=Tester");
// Where the caption button sits in the meeting window: from the left edge, and above the bottom edge.
constexpr int kCaptionButtonX = 554;
constexpr int kCaptionButtonFromBottom = 32;
// The tool bar's height under the video and the caption panel's rows (top margin, row height).
constexpr int kToolBarHeight = 59;
constexpr int kPanelHeight = 77;
constexpr int kRowTop = 16;
constexpr int kRowHeight = 20;

QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

int lightPixels(const QImage &image, const QRect &band)
{
    int count = 0;
    for (int y = band.top(); y <= band.bottom(); ++y)
        for (int x = band.left(); x <= band.right(); ++x)
            count += qGray(image.pixel(x, y)) > 180 ? 1 : 0;
    return count;
}
} // namespace

class TestMeetingWindowCaptionsClient : public QObject
{
    Q_OBJECT

private slots:
    void captionsOverTheVideo()
    {
        KyClientTest::acceptPrivacyNotice();
        const QString callLog = KyTest::sandboxDir() + QStringLiteral("/captions-calls.log");
        QProcess client;
        QVERIFY(KyClientTest::start(client, kJoinUrl, callLog, QString::fromUtf8(KyTest::scenarioPath(KY_CAPTIONS_SCENARIO)), kWaitMs));

        // The caption button is offered once the service answered that captions are supported.
        QTRY_VERIFY_WITH_TIMEOUT(readAll(callLog).contains("enable:1, visible:1, opend:0"), kWaitMs);
        const QRect window = KyClientTest::settledWindow(client.processId(), "meeting", kWaitMs).rect;
        QVERIFY(window.isValid());
        const QPoint button(window.left() + kCaptionButtonX, window.bottom() + 1 - kCaptionButtonFromBottom);
        // The button reacts once the pointer came over it.
        KyClientTest::moveTo(button - QPoint(10, 5));
        KyClientTest::restingClickAt(button);
        QTRY_VERIFY_WITH_TIMEOUT(readAll(callLog).contains(R"(setAICaptionLanguage {"language":1})"), kWaitMs);
        // Bob's first words take the second row while Alice's caption keeps the first.
        QTRY_VERIFY_WITH_TIMEOUT(readAll(callLog).contains("handleCaptionInfo,c:谢谢 Alice,b:0"), kWaitMs);
        const int panelTop = window.bottom() + 1 - kToolBarHeight - kPanelHeight;
        const QRect row1(window.left() + 100, panelTop + kRowTop, window.width() - 200, kRowHeight);
        const QRect row2 = row1.translated(0, kRowHeight);
        // Both rows drawn.
        QTRY_VERIFY_WITH_TIMEOUT(lightPixels(KyClientTest::grabArea(row2), row2.translated(-row2.topLeft())) > 50,
                                 kWaitMs);

        bool saved = false;
        const QImage shot = KyClientTest::keepScreenshot(QStringLiteral("captions.png"), &saved);
        QVERIFY(saved);
        QVERIFY2(lightPixels(shot, row1) > 50, "the first caption row is empty");
        QVERIFY2(lightPixels(shot, row2) > 50, "the second caption row is empty");
        // The host's caption band at the top of the video is lit (its colour, or its text).
        const QRect banner(window.left() + 10, window.top() + 40, window.width() - 20, 30);
        QVERIFY2(qGray(shot.pixel(banner.center())) > 20 || lightPixels(shot, banner) > 50, "no host caption");
        QVERIFY(client.state() == QProcess::Running);

        client.terminate();
        QVERIFY(client.waitForFinished(kWaitMs));
    }
};

KY_TEST_MAIN(TestMeetingWindowCaptionsClient)
#include "tst_meetingwindow_captions_client.moc"
