// The built client on an X server of two screens with simsdk/scenarios/multi-share.json, driven as a person does
// through xdotool: sign in as the demo account, join meeting 9200002 (Bob shares content) from the home window's join
// page, tick the dual-screen box of the meeting's settings dialog (more menu, settings); the content window's layout
// request (mode 11) names a window of the client that lies on the second screen, whose video area shows the shared
// picture, and no part of it stays behind on the first screen; minimising the content window and then the meeting
// window shows the floating window. Screenshots of both screens are kept beside the test's output for a person to
// look at.

#include "kyclienttest.h"
#include "kycache.h"
#include "kycachekeys.h"
#include "kytest.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMap>
#include <QPixmap>
#include <QProcess>
#include <QScreen>
#include <QStandardPaths>

namespace {
constexpr int kWaitMs = 60000;

struct Window
{
    QString id;
    int screen = 0;
    QRect rect;
};

QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A search gives up with an X error, printing nothing, when a window goes away under it: it is asked again.
QString tool(const QStringList &arguments)
{
    constexpr int kTries = 5;
    QByteArray output;
    for (int i = 0; i < kTries; ++i) {
        QProcess process;
        process.start(QStringLiteral("xdotool"), arguments);
        process.waitForFinished(30000);
        output = process.readAllStandardOutput();
        if (!process.readAllStandardError().contains("X Error"))
            break;
    }
    return QString::fromLatin1(output);
}

// The client's mapped top-level windows on every X screen, with the screen each lies on.
QList<Window> windows(qint64 pid)
{
    QList<Window> found;
    const QStringList ids = tool({QStringLiteral("search"), QStringLiteral("--maxdepth"), QStringLiteral("1"),
                                  QStringLiteral("--onlyvisible"), QStringLiteral("--pid"), QString::number(pid)})
                                .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    for (const QString &id : ids) {
        QMap<QString, int> values;
        const QStringList lines =
            tool({QStringLiteral("getwindowgeometry"), QStringLiteral("--shell"), id.trimmed()}).split('\n');
        for (const QString &line : lines) {
            const QStringList pair = line.split(QLatin1Char('='));
            if (pair.size() == 2)
                values.insert(pair[0], pair[1].trimmed().toInt());
        }
        found.append({id.trimmed(), values.value(QStringLiteral("SCREEN")),
                      QRect(values.value(QStringLiteral("X")), values.value(QStringLiteral("Y")),
                            values.value(QStringLiteral("WIDTH")), values.value(QStringLiteral("HEIGHT")))});
    }
    return found;
}

QString describe(const QList<Window> &list)
{
    QStringList texts;
    for (const Window &window : list)
        texts << QStringLiteral("%1@%2:%3,%4 %5x%6")
                     .arg(window.id)
                     .arg(window.screen)
                     .arg(window.rect.x())
                     .arg(window.rect.y())
                     .arg(window.rect.width())
                     .arg(window.rect.height());
    return texts.join(QStringLiteral("; "));
}

// Pointer moves and clicks on a given X screen: xdotool addresses the other screen by its number.
void pointerTo(int screen, const QPoint &point)
{
    tool({QStringLiteral("mousemove"), QStringLiteral("--screen"), QString::number(screen), QString::number(point.x()),
          QString::number(point.y())});
}

void clickOn(int screen, const QPoint &point)
{
    pointerTo(screen, point);
    tool({QStringLiteral("click"), QStringLiteral("1")});
}

QImage keepScreen(int index, const QString &fileName)
{
    QScreen *screen = QGuiApplication::screens().value(index);
    const QPixmap shot = screen ? screen->grabWindow(0) : QPixmap();
    const QString path = QDir(QCoreApplication::applicationDirPath()).filePath(fileName);
    if (!shot.isNull() && shot.save(path))
        qInfo("screenshot: %s", qPrintable(path));
    return shot.toImage().convertToFormat(QImage::Format_RGB32);
}

// The share of the area's pixels that are not near black: the simulated SDK paints each stream in a mid-bright colour.
double litShare(const QImage &image, const QRect &area)
{
    const QRect inside = area.intersected(image.rect());
    if (inside.isEmpty())
        return 0.0;
    qint64 lit = 0;
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
        const QRgb *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        for (int x = inside.left(); x <= inside.right(); ++x)
            if (qRed(line[x]) > 0x30 || qGreen(line[x]) > 0x30 || qBlue(line[x]) > 0x30)
                ++lit;
    }
    return double(lit) / double(qint64(inside.width()) * inside.height());
}

// The window ids the client's layout requests of one mode named, from the SDK's call log.
QStringList requestedWindows(const QString &callLog, int mode)
{
    QStringList ids;
    for (const QByteArray &line : readAll(callLog).split('\n')) {
        const int start = line.indexOf(" changeLayout ");
        if (start < 0)
            continue;
        const QJsonObject arguments =
            QJsonDocument::fromJson(line.mid(start + int(qstrlen(" changeLayout ")))).object();
        for (const QJsonValue &request : arguments.value(QStringLiteral("requests")).toArray()) {
            const QJsonObject fields = request.toObject();
            const QString id = fields.value(QStringLiteral("windowId")).toString();
            if (fields.value(QStringLiteral("layoutMode")).toInt() == mode && !ids.contains(id))
                ids << id;
        }
    }
    return ids;
}
} // namespace

class TestDualScreenClient : public QObject
{
    Q_OBJECT

private slots:
    void dualScreenBoxPutsTheContentOnTheSecondScreen()
    {
        if (QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty())
            QSKIP("xdotool is not installed");
        QCOMPARE(QGuiApplication::screens().size(), 2);
        KyClientTest::acceptPrivacyNotice();
        // The demo (user 10001) had its first call in an older client: the first-video guide stays away from the home
        // window the clicks go to.
        const QString testName = QCoreApplication::applicationName();
        QCoreApplication::setApplicationName(QStringLiteral("KySelQA"));
        KyCache::instance()->set(QStringLiteral("10001-"), KyCacheKeys::firstVideoUserIds());
        QCoreApplication::setApplicationName(testName);

        const QString callLog = KyTest::sandboxDir() + QStringLiteral("/dualscreen-calls.log");
        QProcess client;
        QVERIFY(KyClientTest::start(client, QString(), callLog, QString::fromUtf8(KyTest::scenarioPath(KY_MULTI_SHARE_SCENARIO)), kWaitMs));
        // Sign-in and the home window's join page, on the first screen.
        const QRect home = KyClientTest::signInAsDemo(client.processId(), kWaitMs);
        QVERIFY(home.isValid());
        QVERIFY(KyClientTest::joinFromHome(home, QStringLiteral("9200002"), callLog, kWaitMs));
        QTRY_VERIFY_WITH_TIMEOUT(readAll(callLog).contains("changeLayout"), kWaitMs);

        // Everyone is in (the last participant joins four seconds into the meeting) and the window has its normal
        // place; its tool bar shows while the pointer is over it: more, then settings in its menu.
        const QRect meeting = KyClientTest::settledWindow(client.processId(), "meeting", kWaitMs).rect;
        QVERIFY(meeting.isValid());
        QTRY_VERIFY_WITH_TIMEOUT(readAll(callLog).contains("Dave"), kWaitMs);
        const QRect menu(meeting.left(), meeting.bottom() - 250, 250, 210);
        const QImage noMenu = KyClientTest::grabArea(menu);
        QVERIFY(KyClientTest::clickMeetingToolButton(meeting, QPoint(43, -31), kWaitMs));
        QVERIFY(KyClientTest::waitForChange(menu, noMenu, kWaitMs));
        keepScreen(0, QStringLiteral("dualscreen-menu.png"));
        clickOn(0, QPoint(meeting.left(), meeting.bottom()) + QPoint(61, -194));
        Window settings;
        const auto settingsShown = [&] {
            for (const Window &window : windows(client.processId()))
                if (window.screen == 0 && window.rect.width() >= 460 && window.rect.width() < 500 &&
                    window.rect.height() >= 620 && window.rect.height() < 680)
                    settings = window;
            return !settings.id.isEmpty();
        };
        QTRY_VERIFY_WITH_TIMEOUT(settingsShown(), kWaitMs);
        // Plain Xvfb has no window manager to keep the tool window above the meeting window: raise it as one would.
        tool({QStringLiteral("windowraise"), settings.id});
        QVERIFY(KyClientTest::waitUntilStill(settings.rect, kWaitMs));
        const QRect box(settings.rect.topLeft() + QPoint(106, 290), QSize(20, 20));
        const QImage unticked = KyClientTest::grabArea(box);
        clickOn(0, settings.rect.topLeft() + QPoint(116, 300));
        QVERIFY(KyClientTest::waitForChange(box, unticked, kWaitMs));
        keepScreen(0, QStringLiteral("dualscreen-settings.png"));

        // The content window: its layout request (mode 11) names a window of the client on the second screen.
        QTRY_VERIFY_WITH_TIMEOUT(!requestedWindows(callLog, 11).isEmpty(), kWaitMs);
        const QString contentId = requestedWindows(callLog, 11).constLast();
        Window content;
        const auto contentShown = [&] {
            for (const Window &window : windows(client.processId()))
                if (window.id == contentId)
                    content = window;
            return !content.id.isEmpty();
        };
        QTRY_VERIFY2_WITH_TIMEOUT(contentShown(), qPrintable(describe(windows(client.processId()))), kWaitMs);
        QCOMPARE(content.screen, 1);
        QVERIFY2(QRect(QPoint(0, 0), QGuiApplication::screens().at(1)->size()).contains(content.rect),
                 qPrintable(describe({content})));
        QVERIFY(content.rect.width() >= 900);
        // The shared picture reaches the content window's video area (below its title bar), not a window left behind
        // on the first screen.
        const QRect videoArea = content.rect.adjusted(20, 60, -20, -20);
        QImage contentShot;
        const auto pictureShown = [&] {
            contentShot = keepScreen(1, QStringLiteral("dualscreen-content.png"));
            return litShare(contentShot, videoArea) > 0.5;
        };
        QTRY_VERIFY2_WITH_TIMEOUT(pictureShown(), qPrintable(QString::number(litShare(contentShot, videoArea))),
                                  kWaitMs);
        keepScreen(0, QStringLiteral("dualscreen-meeting.png"));
        // Nothing of the content window stays behind on the first screen as a window of its own.
        for (const Window &window : windows(client.processId()))
            QVERIFY2(window.screen != 0 || window.rect.width() < 900 || !content.rect.contains(window.rect),
                     qPrintable(describe(windows(client.processId()))));
        QVERIFY(client.state() == QProcess::Running);

        // Minimising the content window and then the meeting window brings up the floating window: its layout
        // request (mode 10) reaches the SDK. The buttons sit at the right end of each title bar.
        // The X server hands the client both clicks in order, so the content window has taken its click when the
        // meeting window takes the second.
        clickOn(1, QPoint(content.rect.right() - 88, content.rect.top() + 15));
        clickOn(0, QPoint(meeting.right() - 90, meeting.top() + 16));
        QTRY_VERIFY_WITH_TIMEOUT(!requestedWindows(callLog, 10).isEmpty(), kWaitMs);
        const QString floatingId = requestedWindows(callLog, 10).constLast();
        Window floating;
        const auto floatingShown = [&] {
            for (const Window &window : windows(client.processId()))
                if (window.id == floatingId)
                    floating = window;
            return !floating.id.isEmpty();
        };
        QTRY_VERIFY2_WITH_TIMEOUT(floatingShown(), qPrintable(describe(windows(client.processId()))), kWaitMs);
        QCOMPARE(floating.screen, 0);
        // Its video is drawn (it plays on, so the picture never comes to rest).
        QTRY_VERIFY_WITH_TIMEOUT(
            [&] {
                const QImage shot = KyClientTest::grabArea(floating.rect).convertToFormat(QImage::Format_RGB32);
                return litShare(shot, shot.rect()) > 0.5;
            }(),
            kWaitMs);
        keepScreen(0, QStringLiteral("dualscreen-floating.png"));

        client.terminate();
        QVERIFY(client.waitForFinished(kWaitMs));
    }
};

KY_TEST_MAIN(TestDualScreenClient)
#include "tst_dualscreen_client.moc"
