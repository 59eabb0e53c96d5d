// The in-meeting web panels as the meeting kit and the meeting window use them: their signals and slots, and the
// host console in a real QtWebEngine page (X server) on a fixture bundle of type 4: the page it opens and the query
// it adds, loads that overlap, the window commands of the page and the exports it saves (through a loopback HTTP
// server of the test). The chat has tests of its own (tst_immanager, tst_imwindow).

#include "apppaths.h"
#include "comperewindow.h"
#include "immanager.h"
#include "imwebenginepage.h"
#include "kysavefilequestion.h"
#include "kytest.h"
#include "kywebenginestartup.h"
#include "kywebview.h"
#include "metaobjecttable.h"
#include "pyxasdkadaptor.h"
#include "pyxasimcontrol.h"
#include "simsdkfixture.h"

#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QUrlQuery>

#include <map>

namespace {
constexpr int kPageTimeoutMs = 20000;

void deferGraphics()
{
    KyWebEngineStartup::deferGraphics();
}
Q_CONSTRUCTOR_FUNCTION(deferGraphics)

void writeFile(const QString &path, const QByteArray &content)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(content);
}

QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A bundle page: its name as its title.
QByteArray bundlePage(const char *name)
{
    return QByteArray("<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>") + name + "</title></head><body>" +
           name + "</body></html>";
}

// Short waits: a long wait slice holds the browser's tasks back.
bool waitUntil(const std::function<bool()> &done)
{
    QElapsedTimer clock;
    clock.start();
    while (!done()) {
        if (clock.elapsed() > kPageTimeoutMs)
            return false;
        QTest::qWait(20);
    }
    return true;
}

// A loopback HTTP server of one spreadsheet, suggested under a quoted name.
class ExportServer : public QTcpServer
{
protected:
    void incomingConnection(qintptr descriptor) override
    {
        auto *socket = new QTcpSocket(this);
        socket->setSocketDescriptor(descriptor);
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QTcpSocket::readyRead, socket, [socket] {
            const QByteArray request = socket->property("request").toByteArray() + socket->readAll();
            socket->setProperty("request", request);
            if (!request.contains("\r\n\r\n"))
                return;
            const QByteArray body = "exported rows";
            socket->write("HTTP/1.1 200 OK\r\nContent-Type: application/octet-stream\r\n"
                          "Content-Disposition: attachment; filename=\"" +
                          QStringLiteral("签到 表.xlsx").toUtf8() + "\"\r\nContent-Length: " +
                          QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n" + body);
            socket->disconnectFromHost();
        });
    }
};
} // namespace

class TestWebPanels : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    ExportServer m_server;
    PyxaSim::IPyxaSimControl *m_control = nullptr;
    QString m_host;

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        QCOMPARE(SimSdkFixture::startAdaptor(m_dir.filePath(QStringLiteral("logs"))), 0);
        m_control = SimSdkFixture::control();
        QVERIFY(m_control);
        // Signed in: the server configuration names the service host. The clock stands still unless a test moves it.
        PyxaSdkAdaptor *adaptor = PyxaSdkAdaptor::getInstance();
        QSignalSpy serverConfig(adaptor, &PyxaSdkAdaptor::sigServerConfig);
        adaptor->loginVantorByVerifyCode("demo", "123456", "", false);
        QTRY_VERIFY_WITH_TIMEOUT(serverConfig.count() > 0, kPageTimeoutMs);
        m_control->setClockSpeed(0);
        m_host = QString::fromStdString(adaptor->serverConfig().text0.str());
        QVERIFY(!m_host.isEmpty());

        // The console's bundle.
        const QString bundles = m_dir.filePath(QStringLiteral("bundles"));
        writeFile(bundles + QStringLiteral("/4/package.json"),
                  "{\"platform\":\"win-qt\",\"version\":\"1.0.2\",\"forceUpdate\":false,"
                  "\"entry\":{\"members\":\"members/index.html\",\"desktop\":\"desktop/index.html\"}}");
        writeFile(bundles + QStringLiteral("/4/members/index.html"), bundlePage("members"));
        writeFile(bundles + QStringLiteral("/4/desktop/index.html"), bundlePage("desktop"));
        adaptor->setDynUpsModuleFilePath(bundles);
        QVERIFY(QDir().mkpath(AppPaths::appDataRoot()));
        QVERIFY(m_server.listen(QHostAddress::LocalHost));
    }

    void cleanupTestCase() { KySaveFileQuestion::setFunction(nullptr); }

    void metaObjectsCarryTheirSignalsAndSlots_data()
    {
        KyTest::addMetaObjectRows({
            {"IMManager", "sigIMLoadHost()", true},
            {"IMManager", "sigMeetingConfigChanged()", true},
            {"IMManager", "sigIMDidRecvChatMessage(KyChatMessage)", true},
            {"IMManager", "sigIMPermissionDidChanged(QVariantMap)", true},
            {"IMManager", "sigIMUnreadCountDidChanged()", true},
            {"IMWebEnginePage", "sigSaveChatMsg(QString)", true},
        });
    }

    void metaObjectsCarryTheirSignalsAndSlots()
    {
        QFETCH(QString, className);
        QFETCH(QString, signature);
        QFETCH(bool, isSignal);
        const std::map<QString, const QMetaObject *> metas{
            {"IMManager", &IMManager::staticMetaObject},
            {"IMWebEnginePage", &IMWebEnginePage::staticMetaObject},
        };
        QVERIFY(KyTest::hasMethod(metas.at(className), signature, isSignal));
    }

    // A console address with "members" opens the bundle's members page, any other the desktop page; the page gets
    // one "locale" item with the interface language (an item of another value in the middle is dropped) and the
    // service host; the meeting number is the address's "conferenceNo", the title is elided to 200 pixels.
    void consoleOpensItsBundlePage_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("query");
        QTest::newRow("members") << "/h5/members"
                                 << "members"
                                 << "a=1&conferenceNo=42";
        QTest::newRow("desktop") << "/h5/mms/console"
                                 << "desktop"
                                 << "conferenceNo=42";
        QTest::newRow("other locale in the middle") << "/h5/members"
                                                    << "members"
                                                    << "locale=fr&conferenceNo=42";
        QTest::newRow("same locale kept") << "/h5/members"
                                          << "members"
                                          << "conferenceNo=42&locale=zh-CN";
    }

    void consoleOpensItsBundlePage()
    {
        QFETCH(QString, path);
        QFETCH(QString, page);
        QFETCH(QString, query);
        CompereWindow console;
        QCOMPARE(console.getHostNumber(), QString());
        const QString title = QString(200, QLatin1Char('W'));
        console.loadCompere(title, QStringLiteral("https://sim.kyselqa.invalid%1?%2").arg(path, query), true);
        QVERIFY(!console.isVisible());
        QCOMPARE(console.getHostNumber(), QStringLiteral("42"));
        QVERIFY(console.title().endsWith(QChar(0x2026)));
        QVERIFY(waitUntil([&console, &page] { return console.webView()->title() == page; }));
        const QUrl loaded = console.webView()->url();
        QVERIFY(loaded.isLocalFile());
        QVERIFY(loaded.path().endsWith(QStringLiteral("/4/%1/index.html").arg(page)));
        const QUrlQuery items(loaded);
        QCOMPARE(items.allQueryItemValues(QStringLiteral("locale")), QStringList{QStringLiteral("zh-CN")});
        QCOMPARE(items.queryItemValue(QStringLiteral("conferenceNo")), QStringLiteral("42"));
        QVERIFY(loaded.query().endsWith(QStringLiteral("locale=zh-CN&host=%1").arg(m_host)));
        QVERIFY(waitUntil([&console] { return !console.isLoading(); }));
    }

    // A second address while the first loads is not lost: once the first load ends the console shows the second
    // meeting, the one its number names. The window comes up centred and raised.
    void secondLoadDuringALoadWins()
    {
        CompereWindow console;
        console.loadCompere(QStringLiteral("First"),
                            QStringLiteral("https://sim.kyselqa.invalid/h5/members?conferenceNo=1"), false);
        QVERIFY(console.isLoading());
        console.loadCompere(QStringLiteral("Second"),
                            QStringLiteral("https://sim.kyselqa.invalid/h5/members?conferenceNo=2"), false);
        QCOMPARE(console.getHostNumber(), QStringLiteral("2"));
        QCOMPARE(console.title(), QStringLiteral("Second"));
        QVERIFY(console.isVisible());
        QVERIFY(waitUntil([&console] {
            return !console.isLoading() &&
                   QUrlQuery(console.webView()->url()).queryItemValue(QStringLiteral("conferenceNo")) == "2";
        }));
        QTest::qWait(300);
        QCOMPARE(QUrlQuery(console.webView()->url()).queryItemValue(QStringLiteral("conferenceNo")),
                 QStringLiteral("2"));
        QVERIFY(console.webView()->isVisible());
        const QRect screen = console.screen()->availableGeometry();
        QVERIFY(qAbs(console.frameGeometry().center().x() - screen.center().x()) <= 2);
    }

    // The page sets the window's minimum size (truncated), maximises and restores it; the commands only act when
    // they change something; the close button restores a maximised console and hides it.
    void pageDrivesTheWindow()
    {
        CompereWindow console;
        console.setMinSize(800.9f, 600.2f);
        QCOMPARE(console.minimumSize(), QSize(800, 600));
        console.loadCompere(QStringLiteral("Weekly"),
                            QStringLiteral("https://sim.kyselqa.invalid/h5/members?conferenceNo=7"), false);
        QVERIFY(QTest::qWaitForWindowExposed(&console));
        QVERIFY(waitUntil([&console] { return console.webView()->title() == QLatin1String("members"); }));
        const auto navigate = [&console](const char *word) {
            console.webView()->page()->runJavaScript(QStringLiteral("location.href = '%1';").arg(QLatin1String(word)));
        };
        navigate("switch2normalscreen");
        QTest::qWait(300);
        QVERIFY(!console.isMaximized());
        navigate("switch2fullscreen");
        QTRY_VERIFY_WITH_TIMEOUT(console.isMaximized(), kPageTimeoutMs);
        navigate("switch2fullscreen");
        QTest::qWait(300);
        QVERIFY(console.isMaximized());
        navigate("switch2normalscreen");
        QTRY_VERIFY_WITH_TIMEOUT(!console.isMaximized(), kPageTimeoutMs);
        // The page stayed where it was.
        QCOMPARE(console.webView()->title(), QStringLiteral("members"));

        console.onMaxButtonClicked();
        QTRY_VERIFY(console.isMaximized());
        auto *close = console.findChild<QPushButton *>(QStringLiteral("bt_close"));
        QVERIFY(close);
        close->click();
        QVERIFY(!console.isVisible());
        QVERIFY(!console.isMaximized());
    }

    // An export the page links to is downloaded through the SDK; the save question proposes the suggested name
    // without its quotes in the download folder; cancelling deletes the download, a chosen file is replaced.
    void exportIsDownloadedAndSaved_data()
    {
        QTest::addColumn<bool>("choose");
        QTest::newRow("cancelled") << false;
        QTest::newRow("replaces the chosen file") << true;
    }

    void exportIsDownloadedAndSaved()
    {
        QFETCH(bool, choose);
        const QString target = m_dir.filePath(QStringLiteral("chosen.xlsx"));
        writeFile(target, "old");
        QString proposed;
        KySaveFileQuestion::setFunction([&](QWidget *, const QString &, const QString &folder, const QString &,
                                            QObject *, const KySaveFileQuestion::Answer &answer) -> QWidget * {
            proposed = folder;
            answer(choose ? target : QString());
            return nullptr;
        });
        CompereWindow console;
        console.loadCompere(QStringLiteral("Weekly"),
                            QStringLiteral("https://sim.kyselqa.invalid/h5/members?conferenceNo=7"), true);
        QVERIFY(waitUntil([&console] { return console.webView()->title() == QLatin1String("members"); }));
        const QString exportUrl =
            QStringLiteral("http://127.0.0.1:%1/vote/sign/export/list.xlsx").arg(m_server.serverPort());
        const int before = SimSdkFixture::count(m_control, "downloadFile");
        QSignalSpy progress(PyxaSdkAdaptor::getInstance(), &PyxaSdkAdaptor::sigDownloadProgress);
        console.webView()->page()->runJavaScript(QStringLiteral("location.href = '%1';").arg(exportUrl));
        QVERIFY(waitUntil([&] { return SimSdkFixture::count(m_control, "downloadFile") == before + 1; }));
        QCOMPARE(SimSdkFixture::lastArguments(m_control, "downloadFile").value("url").toString(), exportUrl);
        // The export lands in a folder of its own, not beside the stores of the data root.
        QCOMPARE(SimSdkFixture::lastArguments(m_control, "downloadFile").value("dir").toString(),
                 AppPaths::consoleExportsDir());
        // The service has fetched the file (its first progress report); the rest comes on the simulated clock.
        QVERIFY(waitUntil([&progress] { return !progress.isEmpty(); }));
        QVERIFY(waitUntil([&] {
            m_control->advanceClock(250);
            return !proposed.isEmpty();
        }));
        QCOMPARE(
            proposed,
            QStringLiteral("%1/签到 表.xlsx").arg(QStandardPaths::writableLocation(QStandardPaths::DownloadLocation)));
        const QString downloaded =
            QDir(AppPaths::consoleExportsDir())
                .filePath(
                    QString::fromLatin1(QCryptographicHash::hash(exportUrl.toUtf8(), QCryptographicHash::Md5).toHex()));
        QVERIFY(!QFile::exists(downloaded));
        QCOMPARE(readFile(target), choose ? QByteArray("exported rows") : QByteArray("old"));
        QCOMPARE(console.webView()->title(), QStringLiteral("members"));
        KySaveFileQuestion::setFunction(nullptr);
    }

    // Local files are copied out only from inside the console's bundle or the client's data folder; the copy
    // replaces a file the user chose to overwrite. Addresses of other schemes are not fetched.
    void localExportsStayInsideTheBundle_data()
    {
        QTest::addColumn<QString>("source");
        QTest::addColumn<bool>("asked");
        QTest::newRow("inside the bundle") << "bundles/4/export/list.xlsx" << true;
        QTest::newRow("outside") << "outside/list.xlsx" << false;
        QTest::newRow("out through ..") << "bundles/4/../../outside/list.xlsx" << false;
    }

    void localExportsStayInsideTheBundle()
    {
        QFETCH(QString, source);
        QFETCH(bool, asked);
        writeFile(m_dir.filePath(QStringLiteral("bundles/4/export/list.xlsx")), "bundle rows");
        writeFile(m_dir.filePath(QStringLiteral("outside/list.xlsx")), "private rows");
        const QString target = m_dir.filePath(QStringLiteral("copy.xlsx"));
        writeFile(target, "old");
        int questions = 0;
        QString proposed;
        KySaveFileQuestion::setFunction([&](QWidget *, const QString &, const QString &folder, const QString &,
                                            QObject *, const KySaveFileQuestion::Answer &answer) -> QWidget * {
            ++questions;
            proposed = folder;
            answer(target);
            return nullptr;
        });
        CompereWindow console;
        console.loadCompere(QStringLiteral("Weekly"),
                            QStringLiteral("https://sim.kyselqa.invalid/h5/members?conferenceNo=7"), true);
        QVERIFY(waitUntil([&console] { return console.webView()->title() == QLatin1String("members"); }));
        const int downloads = SimSdkFixture::count(m_control, "downloadFile");
        console.onWebRequestService(QUrl::fromLocalFile(m_dir.filePath(source)), QStringLiteral(".xlsx"));
        console.onWebRequestService(QUrl(QStringLiteral("ftp://127.0.0.1/list.xlsx")), QStringLiteral(".xlsx"));
        QCOMPARE(questions, asked ? 1 : 0);
        QCOMPARE(readFile(target), asked ? QByteArray("bundle rows") : QByteArray("old"));
        if (asked)
            QVERIFY(proposed.endsWith(QLatin1String("/list.xlsx")));
        QVERIFY(!(QFile::permissions(target) & QFileDevice::ExeOwner));
        QCOMPARE(SimSdkFixture::count(m_control, "downloadFile"), downloads);
        KySaveFileQuestion::setFunction(nullptr);
    }
};

KY_TEST_MAIN(TestWebPanels)
#include "tst_webpanels.moc"
