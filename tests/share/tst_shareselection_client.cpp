// The built client joins meeting 9200001 by its launch link on the X server of the test while another program shows
// a painted window; a click on the tool bar's share button opens the share source chooser, which lists the screen,
// the fixed items and the other program's window, whose tile shows the window's colour. A screenshot of the chooser
// is kept beside the test's output for a person to look at. Clicks go through xdotool.

#include "kyclienttest.h"
#include "kytest.h"

#include <QFile>
#include <QProcess>
#include <QStandardPaths>

namespace {
constexpr int kWaitMs = 30000;
const QString kJoinUrl = QStringLiteral("vantor://joinmeeting?number=9200001&displayName=Tester");
constexpr QRgb kHelperColour = 0xd03030;
// The share button of the meeting tool bar, from the meeting window's bottom-left corner at its normal size.
const QPoint kShareButtonOffset(334, -31);

QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

int pixelsNear(const QImage &image, QRgb colour)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb pixel = image.pixel(x, y);
            if (qAbs(qRed(pixel) - qRed(colour)) < 16 && qAbs(qGreen(pixel) - qGreen(colour)) < 16 &&
                qAbs(qBlue(pixel) - qBlue(colour)) < 16)
                ++count;
        }
    }
    return count;
}
} // namespace

class TestShareSelectionClient : public QObject
{
    Q_OBJECT

private slots:
    void shareButtonOpensTheChooser()
    {
        if (QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty())
            QSKIP("xdotool is not installed");
        KyClientTest::acceptPrivacyNotice();

        QProcess helper;
        helper.start(QCoreApplication::applicationDirPath() + QStringLiteral("/sharewindowhelper"),
                     {QStringLiteral("paints"), QStringLiteral("240"), QStringLiteral("135"),
                      QString::number(kHelperColour, 16)});
        QVERIFY(helper.waitForStarted(kWaitMs));
        QVERIFY(helper.waitForReadyRead(kWaitMs));
        QVERIFY(helper.readLine().trimmed().toULong() != 0);

        const QString callLog = KyTest::sandboxDir() + QStringLiteral("/shareselection-calls.log");
        QProcess client;
        QVERIFY(KyClientTest::start(client, kJoinUrl, callLog, QString(), kWaitMs));
        QTRY_VERIFY_WITH_TIMEOUT(readAll(callLog).contains("changeLayout"), kWaitMs);

        // The tool bar of the meeting window shows while the pointer is over the window.
        const QRect meeting = KyClientTest::settledWindow(client.processId(), "meeting", kWaitMs).rect;
        QVERIFY(meeting.width() >= 900);
        QVERIFY(KyClientTest::clickMeetingToolButton(meeting, kShareButtonOffset, kWaitMs));
        QTRY_VERIFY_WITH_TIMEOUT(readAll(callLog).contains("KyShareSelectionWidget::showEvent"), kWaitMs);

        // The chooser: 916 x 656 inside the frameless kit's shadow margins.
        QRect chooser;
        const auto chooserShown = [&] {
            for (const QRect &window : KyClientTest::visibleWindows(client.processId())) {
                if (window.width() >= 916 && window.width() < 1000 && window.height() >= 656 && window.height() < 740)
                    chooser = window;
            }
            return chooser.isValid();
        };
        QTRY_VERIFY_WITH_TIMEOUT(chooserShown(), kWaitMs);

        // The helper's window lies outside the chooser: its colour inside the chooser is the window tile's picture,
        // there once the tile's first grab came.
        QTRY_VERIFY2_WITH_TIMEOUT(pixelsNear(KyClientTest::grabArea(chooser), kHelperColour) > 2000,
                                  "no tile shows the helper's window", kWaitMs);
        bool saved = false;
        KyClientTest::keepScreenshot(QStringLiteral("shareselection-chooser.png"), &saved);
        QVERIFY(saved);
        QVERIFY(readAll(callLog).contains("KyShareSelectionCell::setSource"));
        QVERIFY(client.state() == QProcess::Running);

        client.terminate();
        QVERIFY(client.waitForFinished(kWaitMs));
        helper.closeWriteChannel();
        if (!helper.waitForFinished(kWaitMs))
            helper.kill();
    }
};

KY_TEST_MAIN(TestShareSelectionClient)
#include "tst_shareselection_client.moc"
