// The my-live page and its windows against the signed-in demo account of the simulated SDK: the live-management
// address it builds from the console's chat link, the live meeting it asks for, invitation codes downloaded through
// the SDK and saved where the user chooses, the one recording player and its "openbrowser" links, and the console
// window's close button. Pages in a real browser come from a loopback server.

#include "apppaths.h"
#include "kyuilanguage.h"
#include "apputils.h"
#include "baselabel.h"
#include "h5manager.h"
#include "homesimkit.h"
#include "kycache.h"
#include "kycachekeys.h"
#include "kyclientschemes.h"
#include "kycloudconfigpresenter.h"
#include "kylogcapture.h"
#include "kytest.h"
#include "kytestpageserver.h"
#include "kywebenginestartup.h"
#include "kywebview.h"
#include "liveplayerwideget.h"
#include "logmessage.h"
#include "myliveh5webenginepage.h"
#include "myliveh5window.h"
#include "mylivepage.h"
#include "pyxasimcontrol.h"
#include "uiconfig.h"

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace {
// Upper bound for each wait on the SDK, the loopback server or the browser. The waits end as soon
// as their condition holds, so a generous value costs time only when a test fails.
constexpr int kTimeoutMs = 20000;

// Qt WebEngine accepts custom URL schemes only before the application object exists, so this
// cannot move into initTestCase().
void registerSchemes()
{
    // The class qualifier matters: the bare name would call this function itself, without end.
    KyClientSchemes::registerSchemes();
    KyWebEngineStartup::deferGraphics();
}
// Runs the function during static initialisation, ahead of the main function that the test macro
// at the end of the file supplies.
Q_CONSTRUCTOR_FUNCTION(registerSchemes)

// Receives what would go to the system's browser.
class BrowserRecorder : public QObject
{
    Q_OBJECT

public:
    // Collects over the whole run and is never cleared. playbackAndOpenBrowser() compares the
    // complete list, so a test that opens an address before it would break that comparison.
    QList<QUrl> opened;

public slots:
    // QDesktopServices finds this slot by the name given as text in initTestCase(), so a rename
    // here compiles but stops the recording.
    void open(const QUrl &url) { opened << url; }
};

// A configuration answer of the service carrying these switches.
void serviceSends(const QMap<QString, QString> &switches)
{
    // The values stay JSON strings, not booleans, so a row can send texts such as "True" or an
    // empty one exactly as written.
    QJsonObject ui;
    for (auto it = switches.cbegin(); it != switches.cend(); ++it)
        ui.insert(it.key(), it.value());
    PyxaSdkAdaptor::KyCloudConfigResult result;
    result.code = 0;
    result.message = QJsonDocument(QJsonObject{{QStringLiteral("ui"), ui}}).toJson().toStdString();
    // Handed straight to the presenter, without a round trip through the simulated SDK, so a test
    // can read the switches right after this call and has nothing to wait for.
    KyCloudConfigPresenter::instance()->onCloudConfigResult(result);
}
} // namespace

// Qt Test runs the private slots in the order of their declaration, and they share one signed-in
// session and several process-wide settings: the cache, the build override, the configuration
// reader and the file chooser. A slot that changes one of these sets what it needs itself, and
// puts back what later slots or rows rely on.
class TestMyLivePage : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    KyTestPageServer m_server;
    // Null until initTestCase() has started the demo session; nothing in this class deletes it.
    PyxaSim::IPyxaSimControl *m_control = nullptr;
    BrowserRecorder m_browser;
    // The reader installed in initTestCase() looks here on each call, so a test switches the
    // language by assignment. It has to return to zh_CN afterwards, because other tests expect
    // that locale in addresses and a Chinese window title.
    QString m_language = QStringLiteral("zh_CN");

    // The service's server configuration with this my-live address (index 5), each text of index 10 to 12 its own,
    // and this live domain.
    bool serveMyLive(const QString &address, const QString &liveDomain)
    {
        // Each entry is a piece of JSON source with its quotes included. The address is inserted
        // without escaping, so it must not contain a quote or a backslash.
        QStringList texts;
        for (int i = 0; i < 14; ++i)
            texts << QStringLiteral("\"\"");
        texts[5] = QStringLiteral("\"%1\"").arg(address);
        // The neighbouring texts differ so that reading the wrong index shows:
        // extraQueryCarriesTheLiveDomainAndTextEleven() would see "text-ten" or "text-twelve"
        // instead of "text-eleven".
        texts[10] = QStringLiteral("\"text-ten\"");
        texts[11] = QStringLiteral("\"text-eleven\"");
        texts[12] = QStringLiteral("\"text-twelve\"");
        std::string error;
        const QByteArray scenario = "{\"server\":{\"serverConfig\":[" + texts.join(QLatin1Char(',')).toUtf8() +
                                    "],\"liveDomainUrl\":\"" + liveDomain.toUtf8() + "\"}}";
        if (!m_control->loadScenario(scenario.constData(), &error))
            return false;
        PyxaSdkAdaptor *adaptor = PyxaSdkAdaptor::getInstance();
        // The spy has to exist before the request, or a quick answer could go unseen.
        QSignalSpy server(adaptor, &PyxaSdkAdaptor::sigServerConfig);
        adaptor->getServerConfig();
        adaptor->getLiveDomainUrl();
        // The configuration is awaited through its signal, the live domain by polling the
        // adaptor's value. The second wait ends at once if the adaptor already holds this domain,
        // as it may after an earlier row.
        return server.wait(kTimeoutMs) &&
               QTest::qWaitFor([&] { return adaptor->liveDomainUrl() == liveDomain; }, kTimeoutMs);
    }

    // The account's full information as the service sends it, with or without hidden creation.
    bool accountHidesCreation(bool hidden)
    {
        QSignalSpy info(PyxaSdkAdaptor::getInstance(), &PyxaSdkAdaptor::sigGetUserFullInfoResult);
        // The flag is captured by value, so the callback does not depend on this function's frame
        // if it runs later.
        m_control->post([hidden](PyxaSDK::IPyxaSDKCallbacks &callbacks) {
            PyxaSDK::KyAccountInfo account;
            account.userId = 1;
            account.displayName = "demo";
            account.flag120 = hidden;
            callbacks.onGetUserFullInfo(account, 0);
        });
        // The signal alone is not enough: the comparison confirms that flag120 arrived as the
        // adaptor's hidden-creation state, for false as well as for true.
        return info.wait(kTimeoutMs) && PyxaSdkAdaptor::getInstance()->isCreationHidden() == hidden;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        KyUiLanguage::setReader([this] { return m_language; });
        m_control = HomeSimKit::startDemoWithOwnRoom(m_dir.filePath(QStringLiteral("logs")), kTimeoutMs);
        QVERIFY(m_control);
        // liveManagerUrl() looks for this key in the address and for its absence in the log;
        // neither check would mean anything with an empty key.
        QVERIFY(!PyxaSdkAdaptor::getInstance()->getSecurityKey().isEmpty());
        const QByteArray plain = "<!DOCTYPE html><html><head><title>plain</title></head><body>plain</body></html>";
        m_server.setPage(QStringLiteral("/start.html"), plain);
        // consoleWindow() sends the console to this path and expects it to stay there, so the
        // server needs a page for it.
        m_server.setPage(QStringLiteral("/console/nop/live/chat"), plain);
        // The port is known only once the server listens, so the configured host can be put
        // together only after this.
        QVERIFY(m_server.listen(QHostAddress::LocalHost));
        // The service's configured host is the loopback; "localhost" is another origin.
        UIConfig::instance()->host = QStringLiteral("http://127.0.0.1:%1").arg(m_server.serverPort());
        H5Manager::getInstance()->init();
        // Addresses of these two schemes now reach the recorder instead of a real program. "file"
        // is included so that a file link which wrongly got through would show up in the recorded
        // list.
        QDesktopServices::setUrlHandler(QStringLiteral("https"), &m_browser, "open");
        QDesktopServices::setUrlHandler(QStringLiteral("file"), &m_browser, "open");
        // From here the log lines are kept: liveManagerUrl() searches them for the key, and
        // playbackAndOpenBrowser() waits for a refusal to appear in them.
        KyLog::setSink(&KyLogCapture::captureLine);
    }

    void cleanupTestCase()
    {
        // The handlers point at a member of this object and the last chooser refers to local
        // variables of a finished test, so neither may stay installed.
        KyLog::setSink(nullptr);
        QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
        QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
        AppUtils::setPrivateBuildOverride(0);
        MyLivePage::setSaveFileChooser(nullptr);
    }

    void liveManagerUrl_data()
    {
        // An override of 1 makes a private build and 2 a public one; the test sets 0 again when it
        // is done.
        QTest::addColumn<int>("privateBuild");
        QTest::addColumn<QString>("server");
        QTest::addColumn<QString>("chat");
        QTest::addColumn<QString>("base");
        QTest::addColumn<QString>("h");
        // The items come in another order than in the expected address, and the live id is
        // encoded: "L%201" has to come out as "L 1". There is no customizedkey here, so the result
        // carries that item with an empty value.
        const QString chat = "http://m.test/nop/live/chat?liveId=L%201&version=3.3.0&userInEnterprise=false"
                             "&conferenceNumber=9200001";
        const QString base = "http://m.test/nop/live/liveManage?livingNo=9200001&action=start&liveId=L 1"
                             "&version=3.3.0&customizedkey=&userInEnterprise=false";
        QTest::newRow("public, bare zone server") << 2 << "zone.sim.test" << chat << base << "https://cloud.sim.test";
        QTest::newRow("public, server with its scheme") << 2 << "https://a.test" << chat << base << "https://a.test";
        // Same console link as in the first row, but the private build takes the bare server name
        // with http and port 80, where the public build puts "cloud." in front and uses https.
        QTest::newRow("private, http console, no port") << 1 << "pri.test" << chat << base << "http://pri.test:80";
        QTest::newRow("private, own port kept")
            << 1 << "https://pri.test:8443" << chat << base << "https://pri.test:8443";
        // Missing items are still written, with empty values. This path also keeps its last part
        // "chat", whereas "nop/live/chat" in the rows above turns into "nop/live/liveManage".
        QTest::newRow("chat link without a query")
            << 2 << "https://a.test"
            << "https://x.test/app/build/chat"
            << "https://x.test/app/build/chat?livingNo=&action=start&liveId=&version=&customizedkey=&userInEnterprise="
            << "https://a.test";
    }

    // The items in their order, the random parameter name, the locale and the server by the build's rule; the key
    // goes into the address but never into the log.
    void liveManagerUrl()
    {
        QFETCH(int, privateBuild);
        QFETCH(QString, server);
        QFETCH(QString, chat);
        QFETCH(QString, base);
        QFETCH(QString, h);
        AppUtils::setPrivateBuildOverride(privateBuild);
        KyCache::instance()->set(server, KyCacheKeys::serverConfigServerName());
        MyLivePage page;
        QSignalSpy built(&page, &MyLivePage::sigSetLiveManagerUrl);
        // The captured log still holds the lines of earlier rows; remembering its length limits
        // the search below to this call.
        const int logBefore = KyLogCapture::lines().size();
        page.onSetLiveManagerUrl(chat);
        // Reset before the first check, because a failing check leaves the function at once and
        // the override would carry over into the following tests.
        AppUtils::setPrivateBuildOverride(0);
        QCOMPARE(built.count(), 1);
        const QString key = PyxaSdkAdaptor::getInstance()->getSecurityKey();
        // The fixed parts are escaped since they contain "?" and "."; only the four digits after
        // "random" may vary, as in "random0427=1".
        const QRegularExpression expected(
            QStringLiteral("^") + QRegularExpression::escape(base + "&securityKey=" + key + "&random") +
            QStringLiteral("\\d{4}") + QRegularExpression::escape("=1&locale=zh_CN&h=" + h) + QStringLiteral("$"));
        QVERIFY2(expected.match(built.first().first().toString()).hasMatch(),
                 qPrintable(built.first().first().toString()));
        QCOMPARE(page.liveManagerUrl(), built.first().first().toString());
        const QStringList logged =
            KyLogCapture::lines().mid(logBefore).filter(QStringLiteral("MyLivePage::onSetLiveManagerUrl"));
        // The exact count keeps the loop below from passing on an empty list, for instance after
        // the logging function was renamed.
        QCOMPARE(logged.size(), 2);
        for (const QString &line : logged)
            QVERIFY2(!line.contains(key), qPrintable(line));
    }

    void enterLiveMeeting_data()
    {
        QTest::addColumn<QString>("request");
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("liveId");
        QTest::newRow("start") << "zelvo://live?livingNo=9200001&liveId=L1&action=start"
                               << "9200001"
                               << "L1";
        QTest::newRow("other action: no live id") << "zelvo://live?livingNo=9200001&liveId=L1&action=join"
                                                  << "9200001"
                                                  << "";
        QTest::newRow("repeated item: the last counts") << "zelvo://live?livingNo=1&livingNo=2&action=start&liveId=L"
                                                        << "2"
                                                        << "L";
        // An empty expected number marks a request that must be ignored; the test then checks only
        // that nothing started and that the stored default is unchanged.
        QTest::newRow("no live number") << "zelvo://live?liveId=L1&action=start"
                                        << ""
                                        << "";
    }

    // The live meeting starts with the stored camera and microphone defaults; the console closes.
    void enterLiveMeeting()
    {
        QFETCH(QString, request);
        QFETCH(QString, number);
        QFETCH(QString, liveId);
        // Starts from false, so that a true value afterwards can only come from entering the
        // meeting.
        KyCache::instance()->set(false, KyCacheKeys::settingUseMicCameraMuteDefault());
        MyLivePage page;
        // Builds the live-management address first, because the start signal carries it as its
        // third argument.
        page.onSetLiveManagerUrl(QStringLiteral("https://x.test/nop/live/chat?conferenceNumber=9200001"));
        QSignalSpy starts(&page, &MyLivePage::sigLiveStart);
        // Shown beforehand, since a window that was never visible would pass the last check
        // without having been closed.
        page.liveH5Window()->show();
        page.onEnterMyLiveMeeting(request);
        QCOMPARE(starts.count(), number.isEmpty() ? 0 : 1);
        QCOMPARE(KyCache::instance()->getBool(KyCacheKeys::settingUseMicCameraMuteDefault(), false), !number.isEmpty());
        if (number.isEmpty())
            return;
        QCOMPARE(starts.first(), (QVariantList{number, liveId, page.liveManagerUrl()}));
        // The window object still exists here and is merely not visible. Its own close button goes
        // further: consoleWindow() expects the page to have no window at all afterwards.
        QVERIFY(!page.existingH5Window()->isVisible());
    }

    void invitationCodes_data()
    {
        QTest::addColumn<bool>("choose");
        QTest::newRow("saved where chosen") << true;
        QTest::newRow("cancelled") << false;
    }

    // The codes download into their own folder under the data root; the save dialog proposes the download folder
    // with the file's name; choosing moves the file, cancelling deletes it. Another page's download is not ours.
    void invitationCodes()
    {
        QFETCH(bool, choose);
        const QString source = m_dir.filePath(QStringLiteral("tempinvicationcodes.txt"));
        QFile file(source);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("A1B2C3\n");
        file.close();
        const QString target = m_dir.filePath(QStringLiteral("saved/codes.txt"));
        // Creates the destination folder up front, so the test does not depend on the page making
        // it.
        QDir().mkpath(QFileInfo(target).path());
        // The "saved" row leaves this file behind, and the "cancelled" row would then find it and
        // fail.
        QFile::remove(target);
        QStringList proposals;
        // Replaces the dialog: it notes the proposed path and answers with the target, or with an
        // empty string for a cancelled dialog. It refers to local variables, so it may be called
        // only while this function runs.
        MyLivePage::setSaveFileChooser([&](QWidget *, const QString &, const QString &proposed, const QString &) {
            proposals << proposed;
            return choose ? target : QString();
        });
        MyLivePage page;
        QSignalSpy results(PyxaSdkAdaptor::getInstance(), &PyxaSdkAdaptor::sigDownloadResult);

        const QString url = QUrl::fromLocalFile(source).toString();
        page.onDownloadInvitationCodes(url);
        // Another page's download at the same time.
        PyxaSdkAdaptor::getInstance()->downloadFile(url + QStringLiteral("?other"), m_dir.path());
        // Both downloads have to be finished before the checks, otherwise a dialog wrongly opened
        // for the other page's file could come too late to be noticed.
        QTRY_COMPARE_WITH_TIMEOUT(results.count(), 2, kTimeoutMs);
        // The results are expected in the order of the requests, so the first one belongs to this
        // page; the checks below rely on that.
        QCOMPARE(QString::fromUtf8(results.first().first().value<PyxaSDK::KyDownloadStatusInfo>().url.c_str()), url);
        const auto result = results.first().first().value<PyxaSDK::KyDownloadStatusInfo>();
        QCOMPARE(result.code, 2);
        const QString cached = QString::fromLocal8Bit(result.filePath.c_str());
        QCOMPARE(QFileInfo(cached).absolutePath(), QDir(MyLivePage::invitationCodesDir()).absolutePath());
        QVERIFY(MyLivePage::invitationCodesDir().startsWith(AppPaths::appDataRoot() + QLatin1Char('/')));
        // Comparing the whole list also proves that the dialog was asked for once, and so not for
        // the other download.
        QCOMPARE(proposals, QStringList{QStandardPaths::writableLocation(QStandardPaths::DownloadLocation) +
                                        QStringLiteral("/tempinvicationcodes.txt")});
        // Holds in both rows, as the cached file is either moved to the target or deleted.
        QVERIFY(!QFileInfo::exists(cached));
        QCOMPARE(QFileInfo::exists(target), choose);
        QVERIFY(page.actionHandled());
    }

    // The service's file name comes in the quotes of its Content-Disposition header: the proposal is the bare
    // name, without the quotes, any folders or a leading dot; without a header the address's last part is proposed.
    void invitationCodesNameFromTheService_data()
    {
        QTest::addColumn<QByteArray>("header");
        QTest::addColumn<QString>("proposed");
        QTest::newRow("quoted") << QByteArray("Content-Disposition: attachment; filename=\"codes 1.txt\"\r\n")
                                << "codes 1.txt";
        // Two steps are traced here: dropping the folders from "../../.bashrc" leaves ".bashrc",
        // and dropping the leading dot leaves "bashrc".
        QTest::newRow("quoted, with folders")
            << QByteArray("Content-Disposition: attachment; filename=\"../../.bashrc\"\r\n") << "bashrc";
        QTest::newRow("no header") << QByteArray() << "codes.txt";
    }

    void invitationCodesNameFromTheService()
    {
        QFETCH(QByteArray, header);
        QFETCH(QString, proposed);
        // Each row replaces the page at the same path, so only the header differs between the
        // rows.
        m_server.setPage(QStringLiteral("/live/codes.txt"), "A1B2C3\n", "text/plain", header);
        QStringList proposals;
        MyLivePage::setSaveFileChooser([&](QWidget *, const QString &, const QString &path, const QString &) {
            proposals << path;
            // Answers as if cancelled: only the proposal matters, and nothing gets written to the
            // real download folder.
            return QString();
        });
        MyLivePage page;
        QSignalSpy results(PyxaSdkAdaptor::getInstance(), &PyxaSdkAdaptor::sigDownloadResult);
        QSignalSpy started(PyxaSdkAdaptor::getInstance(), &PyxaSdkAdaptor::sigDownloadProgress);
        page.onDownloadInvitationCodes(m_server.url(QStringLiteral("/live/codes.txt")));
        // The service fetches from this test's server (served by this thread's loop), then hands the file over in
        // steps of its clock, which this fixture moves by hand.
        QTRY_VERIFY_WITH_TIMEOUT(started.count() >= 1 || results.count() == 1, kTimeoutMs);
        // Each poll first moves the simulated clock on by 100 and then looks at the count. The
        // outer parentheses are required, as the comma would otherwise split the macro's
        // arguments.
        QTRY_VERIFY_WITH_TIMEOUT((m_control->advanceClock(100), results.count() == 1), kTimeoutMs);
        const auto result = results.first().first().value<PyxaSDK::KyDownloadStatusInfo>();
        QVERIFY2(result.code == 2, qPrintable(QString::number(result.code)));
        // The spy may see the result before the page has asked where to save, so the proposal is
        // awaited too.
        QTRY_COMPARE_WITH_TIMEOUT(proposals.size(), 1, kTimeoutMs);
        QCOMPARE(proposals.first(),
                 QStandardPaths::writableLocation(QStandardPaths::DownloadLocation) + QLatin1Char('/') + proposed);
    }

    // One player for every recording; its "openbrowser" links open web addresses in the system's browser only.
    void playbackAndOpenBrowser()
    {
        MyLivePage page;
        // A page names the recording: one of another host opens nothing.
        page.onMyLivePlayback(QStringLiteral("zelvo-playback://pyxaaction/?m=") +
                              m_server.url(QStringLiteral("/start.html"))
                                  .replace(QLatin1String("127.0.0.1"), QLatin1String("localhost")));
        // "localhost" reaches the same server, but the origin is compared by its text, so no
        // player is created.
        QVERIFY(!page.player());
        page.onMyLivePlayback(QStringLiteral("zelvo-playback://pyxaaction/?m=") +
                              m_server.url(QStringLiteral("/start.html")));
        // A guarded pointer, because the player is deleted after closing and the test has to
        // observe that.
        QPointer<livePlayerWideget> player = page.player();
        QVERIFY(player);
        QVERIFY(player->isVisible());
        page.onMyLivePlayback(QStringLiteral("zelvo-playback://pyxaaction/?m=") +
                              m_server.url(QStringLiteral("/start.html?2")));
        QCOMPARE(page.player(), player.data());
        // A link without the playback scheme is ignored, and the player already open stays in
        // place.
        page.onMyLivePlayback(QStringLiteral("https://other.test/?m=x"));
        QCOMPARE(page.player(), player.data());
        // The first page must have loaded before the scripts below can navigate away from it.
        QTRY_COMPARE_WITH_TIMEOUT(player->webView()->title(), QStringLiteral("plain"), kTimeoutMs);

        // The target travels as Base64 in the "url" item of a link to the loopback server. That
        // server has no page at this path: the player is meant to catch the link before it loads.
        auto follow = [&](const QString &target) {
            const QString link =
                m_server.url(QStringLiteral("/openbrowser?url=")) + QString::fromLatin1(target.toUtf8().toBase64());
            player->webView()->page()->runJavaScript(QStringLiteral("location.href = '%1';").arg(link));
        };
        follow(QStringLiteral("https://y.test/"));
        QTRY_COMPARE_WITH_TIMEOUT(m_browser.opened, QList<QUrl>{QUrl(QStringLiteral("https://y.test/"))}, kTimeoutMs);
        // A refusal leaves nothing to wait for in the recorder, so the test waits for the log line
        // that reports it. Only after that does an unchanged count of 1 prove anything.
        follow(QStringLiteral("file:///etc/passwd"));
        QTRY_VERIFY_WITH_TIMEOUT(
            !KyLogCapture::lines().filter(QStringLiteral("livePlayerWideget::onCallScheme refused")).isEmpty(),
            kTimeoutMs);
        QCOMPARE(m_browser.opened.size(), 1);
        // Neither link replaced the recording's page in the player.
        QCOMPARE(player->webView()->title(), QStringLiteral("plain"));

        player->close();
        // Deletion happens through the event loop, so it is awaited, not checked right after
        // close().
        QTRY_VERIFY_WITH_TIMEOUT(player.isNull(), kTimeoutMs);
        QVERIFY(!page.player());
    }

    // The console's chat link reaches the page as a live-management address and loads; the console's close button
    // announces the end of the broadcast, and the page lets the window go.
    void consoleWindow()
    {
        MyLivePage page;
        page.onOpenMyLiveH5Window(m_server.url(QStringLiteral("/start.html")));
        MyLiveH5Window *console = page.existingH5Window();
        QVERIFY(console);
        QVERIFY(console->isVisible());
        QCOMPARE(console->windowTitle(), QStringLiteral("直播"));
        QTRY_COMPARE_WITH_TIMEOUT(console->webView()->title(), QStringLiteral("plain"), kTimeoutMs);
        // Created after the first page has loaded, so the count covers only the chat link.
        QSignalSpy managers(&page, &MyLivePage::sigSetLiveManagerUrl);
        const QString chat = m_server.url(QStringLiteral("/console/nop/live/chat?conferenceNumber=9200001"));
        console->webView()->page()->runJavaScript(QStringLiteral("location.href = '%1';").arg(chat));
        QTRY_COMPARE_WITH_TIMEOUT(managers.count(), 1, kTimeoutMs);
        // Only the start is compared because the rest holds the key and random digits, which
        // liveManagerUrl() covers. The final "&" makes sure the number ends where it should.
        QVERIFY(managers.first().first().toString().startsWith(
            m_server.url(QStringLiteral("/console/nop/live/liveManage?livingNo=9200001&"))));
        // The console itself goes to the chat page it was sent to; the rewritten address exists
        // only in the signal.
        QTRY_COMPARE_WITH_TIMEOUT(console->webView()->url().path(), QStringLiteral("/console/nop/live/chat"),
                                  kTimeoutMs);

        // The plain pointer dangles once the window is deleted, so the last check uses this guard.
        QPointer<MyLiveH5Window> guard = console;
        QSignalSpy ends(&page, &MyLivePage::sigSSetLiveEnd);
        // The button is found by its object name, so renaming it in the window breaks this lookup.
        console->findChild<QPushButton *>(QStringLiteral("bt_close"))->click();
        QCOMPARE(ends.count(), 1);
        // The page forgets the window during the click, while the window itself is deleted later
        // from the event loop.
        QVERIFY(!page.existingH5Window());
        QTRY_VERIFY_WITH_TIMEOUT(guard.isNull(), kTimeoutMs);
    }

    void buildUrl_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("language");
        QTest::addColumn<bool>("hidden");
        QTest::addColumn<QString>("ck");
        // "showLiveRecord", "enableShareLive", "showContact".
        QTest::addColumn<QStringList>("switches");
        QTest::addColumn<QString>("expected");
        const QStringList off{"false", "false", "false"};
        const QStringList on{"true", "true", "true"};
        // With everything hidden, this row fixes the order of the added items: new live, live
        // record, key, live share, contact. The empty key comes out as "talvix", and the existing
        // "lang=zh-CN" becomes "lang=en-US".
        QTest::newRow("English, creation hidden, switches off, default key")
            << "https://svc.test/l?x=1&lang=zh-CN"
            << "en_US" << true << "" << off
            << "https://svc.test/l?x=1&lang=en-US&hideNewLive=true&hideLiveRecord=true&customizedkey=talvix"
               "&hideLiveShare=true&hideContact=true";
        // Both occurrences of "zh-CN" are replaced, whatever their item is called.
        QTest::newRow("own key, switches on: nothing added")
            << "https://svc.test/l?a=zh-CN&b=zh-CN"
            << "zh_TW" << false << "vantor" << on << "https://svc.test/l?a=zh-TW&b=zh-TW";
        QTest::newRow("the private product's key is its own too")
            << "https://svc.test/l?x=1"
            << "zh_CN" << false << "vantor-private" << on << "https://svc.test/l?x=1";
        QTest::newRow("another product's key is a customer key")
            << "https://svc.test/l?x=1"
            << "zh_CN" << false << "vododorir" << on << "https://svc.test/l?x=1&customizedkey=vododorir";
        // "True" and the empty text both count as off, so the record and share sections are
        // hidden, while "true" keeps the contact section.
        QTest::newRow("only exactly true switches a section on")
            << "https://svc.test/l?x=1"
            << "zh_CN" << false << "vantor" << QStringList{"True", "", "true"}
            << "https://svc.test/l?x=1&hideLiveRecord=true&hideLiveShare=true";
        // The key is percent-encoded, "a&b c" becoming "a%26b%20c"; a raw "&" would end the item
        // early and start a new one.
        QTest::newRow("key with a parameter separator, creation hidden")
            << "https://svc.test/l?x=1"
            << "zh_CN" << true << "a&b c" << QStringList{"true", "true", "false"}
            << "https://svc.test/l?x=1&hideNewLive=true&customizedkey=a%26b%20c&hideContact=true";
    }

    // The list's address: the configured one in the interface language, with a parameter for each hidden section and
    // the customer's key unless it is one of the product's own.
    void buildUrl()
    {
        QFETCH(QString, address);
        QFETCH(QString, language);
        QFETCH(bool, hidden);
        QFETCH(QString, ck);
        QFETCH(QStringList, switches);
        QFETCH(QString, expected);
        // The address and the account's flag have to arrive before buildUrl() runs, so both
        // helpers wait for the adaptor to report them.
        QVERIFY(serveMyLive(address, QStringLiteral("https://live.test")));
        QVERIFY(accountHidesCreation(hidden));
        serviceSends({{"showLiveRecord", switches[0]}, {"enableShareLive", switches[1]}, {"showContact", switches[2]}});
        // Only "ck" is answered from the row; other keys go on to the presenter, which holds the
        // switches just sent.
        AppUtils::setCloudConfigReader([ck](const QString &key) {
            return key == QLatin1String("ck") ? ck : KyCloudConfigPresenter::instance()->value(key);
        });
        m_language = language;
        MyLivePage page;
        const QString built = page.buildUrl();
        // The language and the reader are restored before the comparison, since a failure there
        // would skip anything that follows it.
        m_language = QStringLiteral("zh_CN");
        AppUtils::setCloudConfigReader(nullptr);
        QCOMPARE(built, expected);
    }

    // The bundle's page gets the live domain and the twelfth server-configuration text.
    void extraQueryCarriesTheLiveDomainAndTextEleven()
    {
        QVERIFY(serveMyLive(QStringLiteral("https://svc.test/l?x=1"), QStringLiteral("https://live.test:8443")));
        MyLivePage page;
        // The domain keeps its scheme and port and is not percent-encoded.
        QCOMPARE(page.extraQuery(), QStringLiteral("&h=https://live.test:8443&p=text-eleven"));
    }
};

// The moc include has to follow in this same file, because its classes with Q_OBJECT are declared
// here and not in a header.
KY_TEST_MAIN(TestMyLivePage)
#include "tst_mylivepage_x11.moc"
