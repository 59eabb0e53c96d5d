// The built client started with a join link on the X server of the test, the privacy notice already accepted in its
// data root: it places the call for the link's number without signing in and shows the meeting window, centred on
// its screen in its normal size. A second join link during the meeting reaches the meeting window, which asks before
// leaving (the old call stays). Screenshots of both moments are kept beside the test's output for a person to look
// at.

#include "kycache.h"
#include "kycachekeys.h"
#include "kytest.h"
#include "simcalls.h"

#include <QDir>
#include <QImage>
#include <QPixmap>
#include <QProcess>
#include <QScreen>

namespace {
constexpr int kWaitMs = 30000;
const QString kJoinUrl = QStringLiteral("vantor://joinmeeting?number=9200001&displayName=Tester");
const QString kSecondUrl = QStringLiteral("vantor://joinmeeting?number=9200009&displayName=Tester");

// The bounding box of everything that is not the bare (black) root window.
QRect drawnArea(const QImage &image)
{
    QRect box;
    for (int y = 0; y < image.height(); y += 2) {
        const QRgb *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        for (int x = 0; x < image.width(); x += 2) {
            if (qRed(line[x]) + qGreen(line[x]) + qBlue(line[x]) > 24)
                box |= QRect(x, y, 2, 2);
        }
    }
    return box;
}

QImage keepScreenshot(const QString &name)
{
    const QPixmap screen = QGuiApplication::primaryScreen()->grabWindow(0);
    const QString shot = QDir(QCoreApplication::applicationDirPath()).filePath(name);
    if (!screen.isNull() && screen.save(shot))
        qInfo("screenshot: %s", qPrintable(shot));
    return screen.toImage().convertToFormat(QImage::Format_RGB32);
}

int countOf(const QString &callLog, const QString &operation, const QString &lineText = QString())
{
    int count = 0;
    for (const SimCalls::Call &call : SimCalls::fromFile(callLog)) {
        if (call.operation == operation &&
            (lineText.isEmpty() || call.arguments.value(QStringLiteral("line")).toString().contains(lineText)))
            ++count;
    }
    return count;
}
} // namespace

class TestLaunchJoin : public QObject
{
    Q_OBJECT

private slots:
    void joinLinkShowsTheMeetingWindow()
    {
        // The client keeps its data under its own name; accept the notice there before it starts.
        const QString testName = QCoreApplication::applicationName();
        QCoreApplication::setApplicationName(QStringLiteral("KySelQA"));
        KyCache::instance()->set(true, KyCacheKeys::privacyDisplayed());
        QCoreApplication::setApplicationName(testName);

        const QString callLog = KyTest::sandboxDir() + QStringLiteral("/client-calls.log");
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("PYXA_SIM_CALL_LOG"), callLog);
        environment.insert(QStringLiteral("QTWEBENGINE_CHROMIUM_FLAGS"), QStringLiteral("--no-sandbox --disable-gpu"));
        QProcess client;
        client.setProcessEnvironment(environment);
        client.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        client.setStandardOutputFile(QProcess::nullDevice());
        client.start(QCoreApplication::applicationDirPath() + QStringLiteral("/KySelQA"), {kJoinUrl});
        QVERIFY(client.waitForStarted(kWaitMs));

        const auto joined = [&] {
            for (const SimCalls::Call &call : SimCalls::fromFile(callLog)) {
                if (call.operation == QLatin1String("changeLayout"))
                    return true;
            }
            return false;
        };
        QTRY_VERIFY_WITH_TIMEOUT(joined(), kWaitMs);
        QString number;
        for (const SimCalls::Call &call : SimCalls::fromFile(callLog)) {
            if (call.operation == QLatin1String("makeCall"))
                number = QString::fromUtf8(QJsonDocument(call.arguments).toJson(QJsonDocument::Compact));
        }
        QVERIFY2(number.contains(QStringLiteral("9200001")), qPrintable(number));
        QVERIFY(client.state() == QProcess::Running);

        // The meeting window asked for its layout, so it is on screen: keep what a person would see. In the
        // single-screen display mode it is centred on its screen, in its normal size (neither maximised nor minimised).
        QTest::qWait(1500);
        const QImage meeting = keepScreenshot(QStringLiteral("launchjoin.png"));
        QVERIFY(!meeting.isNull());
        const QRect window = drawnArea(meeting);
        QVERIFY2(window.width() >= 960 && window.height() >= 628 && window.width() < meeting.width() &&
                     window.height() < meeting.height(),
                 qPrintable(QStringLiteral("%1x%2").arg(window.width()).arg(window.height())));
        QVERIFY(qAbs(window.center().x() - meeting.rect().center().x()) <= 4);
        QVERIFY(qAbs(window.center().y() - meeting.rect().center().y()) <= 4);

        // A second link goes to the running client; its meeting window asks whether to leave for the new meeting.
        QProcess second;
        second.setProcessEnvironment(environment);
        second.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        second.setStandardOutputFile(QProcess::nullDevice());
        second.start(QCoreApplication::applicationDirPath() + QStringLiteral("/KySelQA"), {kSecondUrl});
        QVERIFY(second.waitForFinished(kWaitMs));
        QTRY_VERIFY_WITH_TIMEOUT(
            countOf(callLog, QStringLiteral("log"), QStringLiteral("CloseMeetingAlert::showWithType enter")) > 0,
            kWaitMs);
        QTest::qWait(500);
        const QImage asked = keepScreenshot(QStringLiteral("launchjoin_second_link.png"));
        // The question is drawn over the meeting window, which stays where it was; no call was dropped yet.
        QCOMPARE(drawnArea(asked), window);
        QVERIFY(asked != meeting);
        QCOMPARE(countOf(callLog, QStringLiteral("dropCall")), 0);
        QVERIFY(client.state() == QProcess::Running);

        client.terminate();
        QVERIFY(client.waitForFinished(kWaitMs));
    }
};

KY_TEST_MAIN(TestLaunchJoin)
#include "tst_launchjoin.moc"
