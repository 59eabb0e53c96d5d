// The chat window and page in a real QtWebEngine page (X server), with the simulated service's chat page served by
// a loopback HTTP server of the test: the address the manager builds, the host and hold flags the page gets, the
// close button against a real close, the chat-record save request, navigations to other origins, and the
// attachments the page opens and saves (downloaded by the simulated SDK from the same server).

#include "apppaths.h"
#include "imagebutton.h"
#include "immanager.h"
#include "imstatusmanager.h"
#include "imwebenginepage.h"
#include "imwebview.h"
#include "imwindow.h"
#include "kychattest.h"
#include "kysavefilequestion.h"
#include "kytest.h"
#include "kywebenginestartup.h"
#include "pyxasimcontrol.h"
#include "simsdkfixture.h"

#include <QDesktopServices>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QUrlQuery>

namespace {
constexpr int kPageTimeoutMs = 20000;

void deferGraphics()
{
    KyWebEngineStartup::deferGraphics();
}
Q_CONSTRUCTOR_FUNCTION(deferGraphics)

QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A loopback HTTP/1.1 server: "/chat/index.html" is the simulated service's chat page (shipped beside the
// simulator), "/chat/qwebchannel.js" the channel script, anything else a small page titled "other".
class ChatServer : public QTcpServer
{
public:
    QStringList paths; // every path asked for, in order

protected:
    void incomingConnection(qintptr descriptor) override
    {
        auto *socket = new QTcpSocket(this);
        socket->setSocketDescriptor(descriptor);
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] {
            const QByteArray request = socket->property("request").toByteArray() + socket->readAll();
            socket->setProperty("request", request);
            if (!request.contains("\r\n\r\n"))
                return;
            const QUrl target(QString::fromLatin1(request.split(' ').value(1)));
            const QByteArray path = target.path(QUrl::FullyEncoded).toLatin1();
            paths << QString::fromLatin1(path);
            QByteArray body = "<html><head><title>other</title></head><body>other</body></html>";
            QByteArray type = "text/html; charset=utf-8";
            QByteArray extra;
            if (path.startsWith("/files/")) {
                // An attachment: its content names it; "name" in the query is the name the server suggests.
                body = "content of " + path.mid(7);
                type = "application/octet-stream";
                const QString name = QUrlQuery(target).queryItemValue(QStringLiteral("name"), QUrl::FullyDecoded);
                if (!name.isEmpty())
                    extra = "Content-Disposition: attachment; filename=\"" + name.toUtf8() + "\"\r\n";
            } else if (path == "/chat/index.html") {
                body = readFile(QCoreApplication::applicationDirPath() + "/simsdk-pages/chat/index.html");
            } else if (path == "/chat/qwebchannel.js") {
                body = readFile(QStringLiteral(":/qtwebchannel/qwebchannel.js"));
                type = "application/javascript";
            }
            socket->write("HTTP/1.1 200 OK\r\n" + extra + "Content-Type: " + type + "\r\nContent-Length: " +
                          QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n" + body);
            socket->disconnectFromHost();
        });
    }
};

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

// The result of a script in the page (a JSON text), or "<timeout>".
QString evaluate(QWebEnginePage *page, const QString &script)
{
    QString result = QStringLiteral("<timeout>");
    bool done = false;
    page->runJavaScript(script, [&](const QVariant &value) {
        result = value.toString();
        done = true;
    });
    waitUntil([&done] { return done; });
    return result;
}

QStringList pageCalls(QWebEnginePage *page)
{
    QStringList calls;
    for (const QJsonValue &v :
         QJsonDocument::fromJson(evaluate(page, "JSON.stringify(window.simCalls)").toUtf8()).array())
        calls << v.toString();
    return calls;
}

// A stand-in for the system browser: the addresses handed to it.
class Browser : public QObject
{
    Q_OBJECT

public:
    QList<QUrl> opened;

public slots:
    void open(const QUrl &url) { opened << url; }
};

// The page's request for an attachment.
QString fileRequest(const QString &url, const QString &msgId)
{
    return QString::fromUtf8(QJsonDocument(QJsonObject{{"url", url}, {"msgId", msgId}}).toJson(QJsonDocument::Compact));
}

void writeFile(const QString &path, const QByteArray &content)
{
    QFile file(path);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(content);
}

// Removes the files the attachment tests leave in the download folder.
void clearFiles(const QString &dir)
{
    for (const QFileInfo &file : QDir(dir).entryInfoList(QDir::Files | QDir::Hidden))
        QFile::remove(file.filePath());
}
} // namespace

class TestIMWindow : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    ChatServer m_server;
    PyxaSim::IPyxaSimControl *m_control = nullptr;
    Browser m_browser;
    // The system's default application: the local files handed to it.
    Browser m_opener;

    QString chatUrl(const QString &host = QStringLiteral("127.0.0.1")) const
    {
        return QStringLiteral("http://%1:%2/chat/index.html?h=sim&simInterval=0").arg(host).arg(m_server.serverPort());
    }

    // The address of an attachment on the test's server, suggested under `name` when one is given.
    QString fileUrl(const QString &file, const QString &name = QString()) const
    {
        QUrl url(QStringLiteral("http://127.0.0.1:%1/files/%2").arg(m_server.serverPort()).arg(file));
        if (!name.isEmpty()) {
            QUrlQuery query;
            query.addQueryItem(QStringLiteral("name"), QString::fromLatin1(QUrl::toPercentEncoding(name)));
            url.setQuery(query);
        }
        return url.toString(QUrl::FullyEncoded);
    }

    // The manager's chat, loaded on the fixture page and ready; null when it did not come up.
    IMWindow *loadManagedChat()
    {
        IMManager *chat = IMManager::getInstance();
        chat->reset();
        chat->setMeetingInfo({{"url", chatUrl()}, {"meetingId", "files"}, {"meetingNumber", "9200001"}});
        KyChatTest::setChat(QStringLiteral("on"));
        auto *window = qobject_cast<IMWindow *>(chat->chatWindow());
        if (!window || !waitUntil([window] { return window->webView()->title() == QLatin1String("ready"); }))
            return nullptr;
        return window;
    }

    // Waits until the service has fetched the address (its first progress report), so that the simulated clock
    // may be moved without holding the test's server back.
    static bool waitForFetch(const QSignalSpy &progress, const QString &url)
    {
        return waitUntil([&progress, &url] {
            for (const QList<QVariant> &report : progress) {
                if (QString::fromStdString(report.first().value<PyxaSdkAdaptor::KyDownloadProgress>().url.str()) == url)
                    return true;
            }
            return false;
        });
    }

    // A chat window on the fixture page, ready (bridge up).
    bool openWindow(IMWindow &window)
    {
        window.loadChatUrl(chatUrl());
        return waitUntil([&window] { return window.webView()->title() == QLatin1String("ready"); });
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        QVERIFY(m_server.listen(QHostAddress::LocalHost));
        QCOMPARE(SimSdkFixture::startAdaptor(m_dir.filePath(QStringLiteral("logs"))), 0);
        m_control = SimSdkFixture::control();
        QVERIFY(m_control);
        QVERIFY(QDir().mkpath(AppPaths::appDataRoot()));
        QDesktopServices::setUrlHandler(QStringLiteral("http"), &m_browser, "open");
        QDesktopServices::setUrlHandler(QStringLiteral("file"), &m_opener, "open");
    }

    void cleanupTestCase()
    {
        QDesktopServices::unsetUrlHandler(QStringLiteral("http"));
        QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
        KySaveFileQuestion::setFunction(nullptr);
        m_control->setClockSpeed(1);
        IMManager::getInstance()->reset();
        IMWebView::setSaveFileNameFunction(nullptr);
    }

    // The manager's address reaches the page as built (one meetingId item, no mpvc when empty); after the load the
    // page hears the hold flag, then the host flag; an unchanged host flag is not sent again; the page's messages
    // reach the manager.
    void managerLoadsTheBuiltAddress()
    {
        IMManager *chat = IMManager::getInstance();
        chat->reset();
        chat->setMeetingInfo({{"url", chatUrl()},
                              {"meetingId", "a&b=c#d"},
                              {"meetingNumber", "9200001"},
                              {"isHost", "false"},
                              {"isHold", "false"},
                              {"id", "windows:10001"},
                              {"mpvc", ""},
                              {"version", "100"}});
        KyChatTest::setChat(QStringLiteral("on"));
        auto *window = qobject_cast<IMWindow *>(chat->chatWindow());
        QVERIFY(window);
        QVERIFY(waitUntil([window] { return window->webView()->title() == QLatin1String("ready"); }));
        QWebEnginePage *page = window->webView()->page();
        QCOMPARE(evaluate(page, "JSON.stringify([simParams.getAll('meetingId'), simParams.has('mpvc'), "
                                "simParams.get('h'), simParams.get('platform')])"),
                 QStringLiteral("[[\"a&b=c#d\"],false,\"sim\",\"windows\"]"));
        QVERIFY(waitUntil([page] { return pageCalls(page).size() >= 2; }));
        QCOMPARE(pageCalls(page).mid(0, 2), (QStringList{"isHold:false", "isHost:false"}));

        chat->setHost(true);
        chat->setHost(true);
        QVERIFY(waitUntil([page] { return pageCalls(page).contains("isHost:true"); }));
        QTest::qWait(300);
        QCOMPARE(pageCalls(page).count("isHost:true"), 1);

        // A participant's message reaches the manager through the bridge while the chat is hidden.
        QCOMPARE(chat->unreadCount(), 0);
        evaluate(page, "simPost(); 'posted'");
        QVERIFY(waitUntil([chat] { return chat->unreadCount() == 1; }));
        QVERIFY(!chat->lastMessage().fromName.isEmpty());
        chat->reset();
    }

    // A reload sends both flags again, after the page is up.
    void reloadSendsBothFlags()
    {
        IMWindow window;
        window.setHold(true);
        window.setHost(false);
        QVERIFY(openWindow(window));
        QWebEnginePage *page = window.webView()->page();
        QVERIFY(waitUntil([page] { return pageCalls(page).size() >= 2; }));
        QCOMPARE(pageCalls(page), (QStringList{"isHold:true", "isHost:false"}));
        evaluate(page, "document.title = 'reloading'; 'ok'");
        window.webView()->reload();
        QVERIFY(waitUntil([&window] { return window.webView()->title() == QLatin1String("ready"); }));
        QVERIFY(waitUntil([page] { return pageCalls(page).size() >= 2; }));
        QCOMPARE(pageCalls(page), (QStringList{"isHold:true", "isHost:false"}));
    }

    // The close button hides without closing the page's connection; a real close closes it first.
    void closeButtonHidesAndCloseClosesTheConnection()
    {
        // Windows of earlier cases tell the server they closed whenever their pages get to it: listen afresh, on a
        // port only this case's page knows.
        m_server.close();
        m_server.paths.clear();
        QVERIFY(m_server.listen(QHostAddress::LocalHost));
        IMWindow window;
        QSignalSpy hidden(&window, &IMWindow::sigIMWindowDidHide);
        QSignalSpy closed(&window, &IMWindow::sigIMWindowDidClosed);
        QVERIFY(openWindow(window));
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QWebEnginePage *page = window.webView()->page();
        auto *close = window.findChild<ImageButton *>(QStringLiteral("bt_close"));
        QVERIFY(close);
        close->click();
        QVERIFY(!window.isVisible());
        QCOMPARE(window.openFlag(), 2);
        QCOMPARE(hidden.count(), 1);
        QCOMPARE(closed.count(), 0);
        QTest::qWait(300);
        QVERIFY(!pageCalls(page).contains("closeWs"));

        QVERIFY(!m_server.paths.contains("/chat/closed"));

        window.show();
        QCOMPARE(window.openFlag(), 1);
        window.close();
        // The window closes once the page has run its closing script, which tells the service.
        QVERIFY(waitUntil([&closed] { return closed.count() == 1; }));
        QVERIFY(!window.isVisible());
        QVERIFY(waitUntil([this] { return m_server.paths.contains("/chat/closed"); }));
        QCOMPARE(closed.count(), 1);
    }

    // A navigation whose address contains "saveChatMsg" (letter case kept) loads nothing and downloads the record;
    // the save question decides where it goes: cancelled, nothing stays behind; chosen, it replaces the file there.
    void saveChatRecord_data()
    {
        QTest::addColumn<QString>("word");
        QTest::addColumn<bool>("choose");
        QTest::addColumn<bool>("intercepted");
        QTest::newRow("cancelled") << "saveChatMsg" << false << true;
        QTest::newRow("chosen") << "saveChatMsg" << true << true;
        QTest::newRow("other letter case") << "savechatmsg" << false << false;
    }

    void saveChatRecord()
    {
        QFETCH(QString, word);
        QFETCH(bool, choose);
        QFETCH(bool, intercepted);
        const QString target = m_dir.filePath(QStringLiteral("record.txt"));
        QFile old(target);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("old record");
        old.close();
        const QString downloaded = QDir(AppPaths::appDataRoot()).filePath(QStringLiteral("chat-record.tmp"));
        // The service's download: the record lands in the folder asked for.
        m_control->scriptAnswer("downloadFile", [downloaded, this](PyxaSDK::IPyxaSDKCallbacks &cb) {
            QFile file(downloaded);
            if (file.open(QIODevice::WriteOnly))
                file.write("Alice: hello\n");
            file.close();
            PyxaSDK::KyDownloadStatusInfo info;
            info.code = 2;
            info.filePath = downloaded.toStdString();
            info.fileName = "chat.txt";
            info.url = SimSdkFixture::lastArguments(m_control, "downloadFile").value("url").toString().toStdString();
            cb.onDownloadStatusChanged(info);
        });
        int asked = 0;
        QString defaultPath;
        IMWebView::setSaveFileNameFunction([&](QWidget *, const QString &, const QString &path, const QString &) {
            ++asked;
            defaultPath = path;
            return choose ? target : QString();
        });

        IMWindow window;
        QVERIFY(openWindow(window));
        QSignalSpy save(window.webView()->chatPage(), &IMWebEnginePage::sigSaveChatMsg);
        const int before = SimSdkFixture::count(m_control, "downloadFile");
        window.webView()->page()->runJavaScript(QStringLiteral("location.href = '/chat/%1?id=1';").arg(word));
        if (intercepted) {
            QVERIFY(save.wait(kPageTimeoutMs));
            QVERIFY(waitUntil([&asked] { return asked == 1; }));
            QCOMPARE(SimSdkFixture::count(m_control, "downloadFile"), before + 1);
            QCOMPARE(SimSdkFixture::lastArguments(m_control, "downloadFile").value("dir").toString(),
                     AppPaths::chatFilesDir());
            QVERIFY(defaultPath.endsWith(QLatin1String("/chat.txt")));
            QCOMPARE(window.webView()->title(), QStringLiteral("ready"));
            QVERIFY(!QFile::exists(downloaded));
            QCOMPARE(readFile(target), choose ? QByteArray("Alice: hello\n") : QByteArray("old record"));
        } else {
            QVERIFY(waitUntil([&window] { return window.webView()->title() == QLatin1String("other"); }));
            QCOMPARE(save.count(), 0);
            QCOMPARE(asked, 0);
        }
        m_control->clearScripts();
        IMWebView::setSaveFileNameFunction(nullptr);
    }

    // A link to another origin loads in the view, as any other navigation of the chat page does, but that page
    // gets no bridge: the view serves none and the page finds no channel transport. Back on the chat's own origin
    // the bridge is there again. Nothing goes to the system browser.
    void otherOriginsLoadWithoutTheBridge()
    {
        IMWindow window;
        QVERIFY(openWindow(window));
        KyWebView *view = window.webView();
        m_browser.opened.clear();
        const QString elsewhere = QStringLiteral("http://localhost:%1/elsewhere.html").arg(m_server.serverPort());
        view->page()->runJavaScript(QStringLiteral("location.href = '%1';").arg(elsewhere));
        QVERIFY(waitUntil([view] { return view->title() == QLatin1String("other"); }));
        QCOMPARE(view->url().toString(), elsewhere);
        QVERIFY(!view->servesBridge());
        QCOMPARE(evaluate(view->page(), QStringLiteral("typeof qt === 'undefined' || "
                                                       "typeof qt.webChannelTransport === 'undefined'")),
                 QStringLiteral("true"));

        const QString own = QStringLiteral("http://127.0.0.1:%1/chat/next.html").arg(m_server.serverPort());
        view->page()->runJavaScript(QStringLiteral("location.href = '%1';").arg(own));
        QVERIFY(waitUntil([view, own] { return view->url().toString() == own; }));
        QVERIFY(view->servesBridge());
        QVERIFY(m_browser.opened.isEmpty());
    }

    // Opening an attachment downloads it and opens it under its own name; opening it again opens that copy without a
    // download, and once the user deleted it the next open downloads it again.
    void openingAnAttachmentTwice()
    {
        IMWindow *window = loadManagedChat();
        QVERIFY(window);
        IMManager *chat = IMManager::getInstance();
        clearFiles(AppPaths::chatFilesDir());
        m_opener.opened.clear();
        const QString url = fileUrl(QStringLiteral("minutes.txt"));
        const QString expected = QDir(AppPaths::chatFilesDir()).filePath(QStringLiteral("minutes.txt"));
        const int before = SimSdkFixture::count(m_control, "downloadFile");

        chat->onIMFileOpen(fileRequest(url, QStringLiteral("m1")));
        QVERIFY(waitUntil([this] { return m_opener.opened.size() == 1; }));
        QCOMPARE(m_opener.opened.last().toLocalFile(), expected);
        QCOMPARE(readFile(expected), QByteArray("content of minutes.txt"));
        QCOMPARE(chat->downloads().value(url).localPath, expected);

        chat->onIMFileOpen(fileRequest(url, QStringLiteral("m1")));
        QCOMPARE(m_opener.opened.size(), 2);
        QCOMPARE(m_opener.opened.last().toLocalFile(), expected);
        QCOMPARE(SimSdkFixture::count(m_control, "downloadFile"), before + 1);

        QVERIFY(QFile::remove(expected));
        chat->onIMFileOpen(fileRequest(url, QStringLiteral("m1")));
        QVERIFY(waitUntil([this] { return m_opener.opened.size() == 3; }));
        QCOMPARE(m_opener.opened.last().toLocalFile(), expected);
        QCOMPARE(SimSdkFixture::count(m_control, "downloadFile"), before + 2);
        QVERIFY(QFile::exists(expected));
    }

    // The file takes the name the server suggests (quoted, as the SDK passes it on); a name that is taken gets the
    // first free "(n)" before its last suffix; a suggested name that is a path keeps only its last element, so the
    // file stays in the chat's folder, and it is never executable.
    void attachmentNames_data()
    {
        QTest::addColumn<QString>("suggested");
        QTest::addColumn<QStringList>("existing");
        QTest::addColumn<QString>("expected");
        QStringList ten{QStringLiteral("report.pdf")};
        for (int n = 1; n <= 10; ++n)
            ten << QStringLiteral("report(%1).pdf").arg(n);
        QTest::newRow("next after (1)") << "report.pdf" << QStringList{"report.pdf", "report(1).pdf"}
                                        << "report(2).pdf";
        QTest::newRow("after (10)") << "report.pdf" << ten << "report(11).pdf";
        QTest::newRow("two suffixes") << "archive.tar.gz" << QStringList{"archive.tar.gz"} << "archive.tar(1).gz";
        QTest::newRow("no suffix") << "README" << QStringList{"README"} << "README(1)";
        QTest::newRow("a path") << "../../x.sh" << QStringList() << "x.sh";
    }

    void attachmentNames()
    {
        QFETCH(QString, suggested);
        QFETCH(QStringList, existing);
        QFETCH(QString, expected);
        IMWindow *window = loadManagedChat();
        QVERIFY(window);
        const QString dir = AppPaths::chatFilesDir();
        clearFiles(dir);
        for (const QString &name : existing)
            writeFile(QDir(dir).filePath(name), "an older file");
        m_opener.opened.clear();
        const QString url = fileUrl(QString::fromLatin1(QTest::currentDataTag()).remove(QLatin1Char(' ')), suggested);
        IMManager::getInstance()->onIMFileOpen(fileRequest(url, QStringLiteral("m2")));
        QVERIFY(waitUntil([this] { return m_opener.opened.size() == 1; }));
        const QString opened = m_opener.opened.first().toLocalFile();
        QCOMPARE(opened, QDir(dir).filePath(expected));
        QVERIFY(readFile(opened).startsWith("content of "));
        QVERIFY(!(QFile::permissions(opened) & (QFileDevice::ExeOwner | QFileDevice::ExeUser)));
        for (const QString &name : existing)
            QCOMPARE(readFile(QDir(dir).filePath(name)), QByteArray("an older file"));
    }

    // Each download keeps its own purpose: an open still running when a save-as of another, already downloaded file
    // comes is opened when it ends. Progress and status reach the page by message id (a quote in it intact); a
    // confirmed save-as replaces the chosen file, after a download and from the kept copy alike.
    void downloadsKeepTheirOwnActions()
    {
        IMWindow *window = loadManagedChat();
        QVERIFY(window);
        IMManager *chat = IMManager::getInstance();
        QWebEnginePage *page = window->webView()->page();
        clearFiles(AppPaths::chatFilesDir());
        m_opener.opened.clear();
        m_control->setClockSpeed(0);
        QSignalSpy progress(PyxaSdkAdaptor::getInstance(), &PyxaSdkAdaptor::sigDownloadProgress);
        QString target;
        QStringList proposed;
        KySaveFileQuestion::setFunction([&](QWidget *, const QString &, const QString &folder, const QString &,
                                            QObject *, const KySaveFileQuestion::Answer &answer) -> QWidget * {
            proposed << folder;
            answer(target);
            return nullptr;
        });
        // The user's download folder does not exist yet: the dialog is offered it made, never the working folder.
        const QString downloadFolder = m_dir.filePath(QStringLiteral("no-downloads-yet"));
        QVERIFY(!QFileInfo::exists(downloadFolder));
        writeFile(QString::fromLocal8Bit(qgetenv("XDG_CONFIG_HOME")) + QStringLiteral("/user-dirs.dirs"),
                  "XDG_DOWNLOAD_DIR=\"" + QFile::encodeName(downloadFolder) + "\"\n");

        // B downloaded and saved over an existing file.
        const QString urlB = fileUrl(QStringLiteral("b.txt"));
        target = m_dir.filePath(QStringLiteral("b-saved.txt"));
        writeFile(target, "old");
        chat->onIMFileSaveAs(fileRequest(urlB, QStringLiteral("mb")));
        QVERIFY(waitForFetch(progress, urlB));
        QVERIFY(waitUntil([&] {
            m_control->advanceClock(250);
            return proposed.size() == 1;
        }));
        QCOMPARE(proposed.first(), downloadFolder + QStringLiteral("/b.txt"));
        QVERIFY(QFileInfo(downloadFolder).isDir());
        QCOMPARE(readFile(target), QByteArray("content of b.txt"));

        // A: a slow download to open.
        const QString urlA = fileUrl(QStringLiteral("a.txt"));
        const QString quoted = QStringLiteral("m\"1'");
        chat->onIMFileOpen(fileRequest(urlA, quoted));
        QVERIFY(waitForFetch(progress, urlA));
        m_control->advanceClock(250);
        QVERIFY(waitUntil([page, &quoted] { return pageCalls(page).contains("progress:" + quoted + ":25"); }));

        // B again, while A runs: asked at once from the kept copy, no new download.
        const int downloads = SimSdkFixture::count(m_control, "downloadFile");
        target = m_dir.filePath(QStringLiteral("b-again.txt"));
        writeFile(target, "older");
        chat->onIMFileSaveAs(fileRequest(urlB, QStringLiteral("mb")));
        QCOMPARE(proposed.size(), 2);
        QCOMPARE(readFile(target), QByteArray("content of b.txt"));
        QCOMPARE(SimSdkFixture::count(m_control, "downloadFile"), downloads);

        // A still opens when it ends.
        QVERIFY(waitUntil([&] {
            m_control->advanceClock(250);
            return !m_opener.opened.isEmpty();
        }));
        QCOMPARE(m_opener.opened.first().toLocalFile(), QDir(AppPaths::chatFilesDir()).filePath("a.txt"));
        QVERIFY(waitUntil([page, &quoted] { return pageCalls(page).contains("status:" + quoted + ":2"); }));
        QCOMPARE(proposed.size(), 2);
        KySaveFileQuestion::setFunction(nullptr);
        m_control->setClockSpeed(1);
    }

    // The chat page's own file messages, on a file store at the test's server: its buttons reach the manager with
    // the message's address and id; the page shows the progress and the result the manager sends back, for an open,
    // a save-as and a cancelled download; a new file message counts as unread like any other.
    void pageFileMessagesReachTheManager()
    {
        IMManager *chat = IMManager::getInstance();
        chat->reset();
        const QString store = QStringLiteral("http://127.0.0.1:%1").arg(m_server.serverPort());
        chat->setMeetingInfo({{"url", chatUrl() + QStringLiteral("&simFiles=") + store},
                              {"meetingId", "files"},
                              {"meetingNumber", "9200001"}});
        KyChatTest::setChat(QStringLiteral("on"));
        auto *window = qobject_cast<IMWindow *>(chat->chatWindow());
        QVERIFY(window);
        QVERIFY(waitUntil([window] { return window->webView()->title() == QLatin1String("ready"); }));
        QWebEnginePage *page = window->webView()->page();
        clearFiles(AppPaths::chatFilesDir());
        m_opener.opened.clear();
        QCOMPARE(evaluate(page, "String(document.querySelectorAll('.file').length)"), QStringLiteral("2"));
        const auto status = [page](const char *msgId) {
            return evaluate(
                page,
                QStringLiteral("document.querySelector('#msg-%1 .status').textContent").arg(QLatin1String(msgId)));
        };

        // Open: downloaded from the store under the file's name, opened, and the page says so.
        evaluate(page, "document.querySelector('#msg-sim-file-1 .open').click(); 'clicked'");
        QVERIFY(waitUntil([this] { return m_opener.opened.size() == 1; }));
        const QString agenda = QDir(AppPaths::chatFilesDir()).filePath(QStringLiteral("agenda.txt"));
        QCOMPARE(m_opener.opened.first().toLocalFile(), agenda);
        QCOMPARE(readFile(agenda), QByteArray("content of agenda.txt"));
        QCOMPARE(chat->downloads().value(store + QStringLiteral("/files/agenda.txt")).msgId,
                 QStringLiteral("sim-file-1"));
        QVERIFY(waitUntil([&status] { return status("sim-file-1") == QLatin1String("Downloaded"); }));

        // Save as: the chosen file holds the attachment.
        const QString target = m_dir.filePath(QStringLiteral("budget-saved.csv"));
        KySaveFileQuestion::setFunction([&](QWidget *, const QString &, const QString &, const QString &, QObject *,
                                            const KySaveFileQuestion::Answer &answer) -> QWidget * {
            answer(target);
            return nullptr;
        });
        evaluate(page, "document.querySelector('#msg-sim-file-2 .save').click(); 'clicked'");
        QVERIFY(waitUntil([&target] { return readFile(target) == "content of budget.csv"; }));
        QVERIFY(waitUntil([&status] { return status("sim-file-2") == QLatin1String("Downloaded"); }));
        KySaveFileQuestion::setFunction(nullptr);

        // A participant's new file message; its download shows its progress and is cancelled from the page.
        const int unread = chat->unreadCount();
        m_control->setClockSpeed(0);
        QSignalSpy progress(PyxaSdkAdaptor::getInstance(), &PyxaSdkAdaptor::sigDownloadProgress);
        evaluate(page, "simPostFile('slides.bin'); 'posted'");
        QVERIFY(waitUntil([chat, unread] { return chat->unreadCount() == unread + 1; }));
        evaluate(page, "document.querySelector('#msg-sim-file-3 .open').click(); 'clicked'");
        QVERIFY(waitForFetch(progress, store + QStringLiteral("/files/slides.bin")));
        // The first chunk: the page shows the reported share, rounded.
        m_control->advanceClock(250);
        double share = 0;
        QVERIFY(waitUntil([&progress, &share] {
            share = progress.last().first().value<PyxaSdkAdaptor::KyDownloadProgress>().progress;
            return share > 0;
        }));
        QVERIFY(share < 100);
        const QString shown = QStringLiteral(" %1%").arg(qRound(share));
        QVERIFY(waitUntil([&status, &shown] { return status("sim-file-3").endsWith(shown); }));
        QCOMPARE(evaluate(page, "String(document.querySelector('#msg-sim-file-3 .cancel').hidden)"),
                 QStringLiteral("false"));
        evaluate(page, "document.querySelector('#msg-sim-file-3 .cancel').click(); 'clicked'");
        QVERIFY(waitUntil([&status] { return status("sim-file-3") == QLatin1String("Download cancelled"); }));
        QCOMPARE(m_opener.opened.size(), 1);
        m_control->setClockSpeed(1);
    }

    // reset cancels every chat download still running, and the table starts empty; addresses that are no web
    // addresses are never fetched.
    void resetCancelsRunningDownloads()
    {
        IMWindow *window = loadManagedChat();
        QVERIFY(window);
        IMManager *chat = IMManager::getInstance();
        m_control->setClockSpeed(0);
        m_opener.opened.clear();
        QSignalSpy progress(PyxaSdkAdaptor::getInstance(), &PyxaSdkAdaptor::sigDownloadProgress);
        QSignalSpy results(PyxaSdkAdaptor::getInstance(), &PyxaSdkAdaptor::sigDownloadResult);
        const int downloads = SimSdkFixture::count(m_control, "downloadFile");
        const QString urlC = fileUrl(QStringLiteral("c.txt"));
        const QString urlD = fileUrl(QStringLiteral("d.txt"));
        chat->onIMFileOpen(fileRequest(urlC, QStringLiteral("mc")));
        chat->onIMFileSaveAs(fileRequest(urlD, QStringLiteral("md")));
        chat->onIMFileOpen(fileRequest(QStringLiteral("file:///etc/hostname"), QStringLiteral("me")));
        chat->onIMFileSaveAs(fileRequest(QStringLiteral("ftp://127.0.0.1/e.txt"), QStringLiteral("me")));
        QCOMPARE(SimSdkFixture::count(m_control, "downloadFile"), downloads + 2);
        QVERIFY(waitForFetch(progress, urlC));
        QVERIFY(waitForFetch(progress, urlD));
        QCOMPARE(chat->downloads().size(), 2);

        const int cancels = SimSdkFixture::count(m_control, "cancelDownload");
        chat->reset();
        QVERIFY(chat->downloads().isEmpty());
        QCOMPARE(SimSdkFixture::count(m_control, "cancelDownload"), cancels + 2);
        QStringList cancelled;
        for (const QJsonObject &arguments : SimSdkFixture::arguments(m_control, "cancelDownload").mid(cancels))
            cancelled << arguments.value("url").toString();
        cancelled.sort();
        QCOMPARE(cancelled, (QStringList{urlC, urlD}));
        // The service stops both: neither finishes, nothing is opened.
        QVERIFY(waitUntil([&results] { return results.size() == 2; }));
        for (const QList<QVariant> &result : results)
            QCOMPARE(result.first().value<PyxaSdkAdaptor::KyDownloadStatusInfo>().code, 3);
        m_control->advanceClock(2000);
        QTest::qWait(200);
        QCOMPARE(results.size(), 2);
        QVERIFY(m_opener.opened.isEmpty());
        m_control->setClockSpeed(1);
    }
};

KY_TEST_MAIN(TestIMWindow)
#include "tst_imwindow.moc"
