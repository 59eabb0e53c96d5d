// The built client in meeting 9200001 shares two media files on the X server: the share button, the chooser's media
// tile and its start button, the file dialog (two names typed), then the player plays the first file with its time
// advancing (two screenshots of the time text differ; one is kept beside the test's output), and its close button
// ends the share. Clicks and typing go through xdotool.

#include "kyclienttest.h"
#include "kytest.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <functional>

namespace {
constexpr int kWaitMs = 30000;
const QString kJoinUrl = QStringLiteral("vantor://joinmeeting?number=9200001&displayName=Tester");
// The share button of the meeting tool bar, from the meeting window's bottom-left corner at its normal size.
const QPoint kShareButtonOffset(334, -31);
// From the chooser's centre: the media-file tile and the start button.
const QPoint kMediaTileOffset(116, -211);
const QPoint kStartOffset(401, 314);

QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QRect largest(const QList<QRect> &windows, const std::function<bool(const QRect &)> &accept)
{
    QRect found;
    for (const QRect &window : windows) {
        if (accept(window) && window.width() * window.height() > found.width() * found.height())
            found = window;
    }
    return found;
}
} // namespace

class TestShareMediaClient : public QObject
{
    Q_OBJECT

private slots:
    void sharesTwoMediaFiles()
    {
        if (QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty())
            QSKIP("xdotool is not installed");
        KyClientTest::acceptPrivacyNotice();
        QTemporaryDir media;
        QVERIFY(media.isValid());
        for (const char *name : {"intro.mp4", "music.mp3"}) {
            QFile file(media.filePath(QLatin1String(name)));
            QVERIFY(file.open(QIODevice::WriteOnly));
        }

        const QString callLog = KyTest::sandboxDir() + QStringLiteral("/sharemedia-calls.log");
        QProcess client;
        QVERIFY(KyClientTest::start(client, kJoinUrl, callLog, QStringLiteral(KY_MEDIA_SCENARIO), kWaitMs));
        QTRY_VERIFY_WITH_TIMEOUT(readAll(callLog).contains("changeLayout"), kWaitMs);
        QTRY_VERIFY_WITH_TIMEOUT(!KyClientTest::visibleWindows(client.processId()).isEmpty(), kWaitMs);
        QTest::qWait(1000);
        const QRect meeting =
            largest(KyClientTest::visibleWindows(client.processId()), [](const QRect &) { return true; });
        QVERIFY(meeting.width() >= 900);
        QProcess::execute(QStringLiteral("xdotool"),
                          {QStringLiteral("mousemove"), QString::number(meeting.center().x()),
                           QString::number(meeting.bottom() - 100)});
        QTest::qWait(500);
        KyClientTest::clickAt(QPoint(meeting.left(), meeting.bottom()) + kShareButtonOffset);

        QRect chooser;
        QTRY_VERIFY_WITH_TIMEOUT((chooser = largest(KyClientTest::visibleWindows(client.processId()),
                                                    [](const QRect &w) {
                                                        return w.width() >= 916 && w.width() < 1000 &&
                                                               w.height() >= 656 && w.height() < 740;
                                                    }))
                                     .isValid(),
                                 kWaitMs);
        QTest::qWait(500);
        KyClientTest::clickAt(chooser.center() + kMediaTileOffset);
        QTest::qWait(500);
        KyClientTest::clickAt(chooser.center() + kStartOffset);
        QTest::qWait(2000); // the file dialog takes the keyboard
        KyClientTest::typeText(
            QStringLiteral("\"%1\" \"%2\"\n")
                .arg(media.filePath(QStringLiteral("intro.mp4")), media.filePath(QStringLiteral("music.mp3"))));

        QRect player;
        QTRY_VERIFY_WITH_TIMEOUT((player = largest(KyClientTest::visibleWindows(client.processId()),
                                                   [](const QRect &w) { return w.size() == QSize(960, 628); }))
                                     .isValid(),
                                 kWaitMs);
        QTRY_VERIFY_WITH_TIMEOUT(readAll(callLog).contains("startContentSharing"), kWaitMs);
        QVERIFY(readAll(callLog).contains("intro.mp4"));

        // The time text at the control bar's left: it changes while the file plays.
        const QRect time(player.left() + 150, player.bottom() - 36, 120, 30);
        QTest::qWait(1500);
        const QImage first = KyClientTest::keepScreenshot(QStringLiteral("sharemedia-player.png")).copy(time);
        QTest::qWait(2500);
        bool saved = false;
        const QImage later = KyClientTest::keepScreenshot(QStringLiteral("sharemedia-player.png"), &saved).copy(time);
        QVERIFY(saved);
        QVERIFY2(first != later, "the time text did not advance");

        const int stops = readAll(callLog).count("stopContentSharing");
        KyClientTest::clickAt(QPoint(player.right() - 18, player.top() + 16));
        QTRY_VERIFY_WITH_TIMEOUT(readAll(callLog).count("stopContentSharing") > stops, kWaitMs);
        QTRY_VERIFY_WITH_TIMEOUT(largest(KyClientTest::visibleWindows(client.processId()),
                                         [](const QRect &w) { return w.size() == QSize(960, 628); })
                                     .isNull(),
                                 kWaitMs);
        QVERIFY(client.state() == QProcess::Running);
        client.terminate();
        QVERIFY(client.waitForFinished(kWaitMs));
        QCOMPARE(client.exitStatus(), QProcess::NormalExit);
    }
};

KY_TEST_MAIN(TestShareMediaClient)
#include "tst_sharemedia_client.moc"
