// The message centre window in real QtWebEngine: its addresses (requested from a loopback server standing in for
// the configured address), the bridge in both directions with notices that hold quotes, backslashes, script ends
// and line separators, the pop-up heights and the close button.

#include "apputils.h"
#include "homeh5kit.h"
#include "jsonhelper.h"
#include "kytest.h"
#include "kywebview.h"
#include "noticecenterweb.h"

#include <QApplication>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QSet>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QUrl>
#include <QUrlQuery>
#include <QWebEnginePage>
#include <QWebEngineProfile>

using namespace HomeH5Kit;

// Runs registerSchemes during static initialisation, before main makes the application object,
// which is the latest point at which QtWebEngine takes custom URL schemes.
Q_CONSTRUCTOR_FUNCTION(registerSchemes)

namespace {
// A type-5 description that wraps to exactly `lines` lines at the pop-up's width and font.
QString descriptionOfLines(int lines)
{
    // The pixel size of 12 here and the width of 246 below must stay equal to what the pop-up
    // measures with, otherwise the line count found here is not the one behind the expected
    // heights.
    QFont font = QApplication::font();
    font.setPixelSize(12);
    QString text = QStringLiteral("word");
    for (int i = 0; i < 400; ++i) {
        // Each attempt wraps a copy, so whatever wrapText does to its argument does not carry over
        // into the next, longer text. As the text grows by one word at a time, the first match is
        // also the shortest.
        QString wrapped = text;
        if (AppUtils::wrapText(wrapped, QFontMetrics(font), 246) == lines)
            return text;
        text += QStringLiteral(" word");
    }
    // No text of up to 400 words wrapped to this many lines. messageWindowHeight() checks for this
    // empty result before it trusts the rows built from it.
    return QString();
}
} // namespace

// The simulated service gives the adaptor a message-centre address on the loopback server; each
// test makes its own window, which builds its address from that and from the user's data. Tests
// then look at the server's requests, at the page through evaluate(), or at the window's signals.
// The service configuration outlives a test, so a test that changes it has to put it back.
class TestNoticeCenterWeb : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    FixtureServer m_server;
    PyxaSim::IPyxaSimControl *m_control = nullptr;

    // The page is there and its receiving function defined.
    static bool waitForReceiver(QWebEngineView *view)
    {
        // The title only proves that the page has arrived; its script may define recvMessage
        // later. A notice sent before that would find no receiver, so the tests of sendMessage
        // wait here first.
        return waitForTitle(view, QStringLiteral("page:/messages")) &&
               waitUntil([view] { return evaluate(view, "typeof window.recvMessage") == "function"; });
    }

    // The service's message-centre address from now on (the server configuration asked for again).
    bool configureMessageCentre(const QString &pathAndQuery)
    {
        // Starts from the kit's usual scenario and exchanges one entry, so the other service
        // settings stay as start() left them.
        QJsonDocument scenario = QJsonDocument::fromJson(scenarioText(m_server, {}));
        QJsonObject root = scenario.object();
        QJsonObject server = root.value(QStringLiteral("server")).toObject();
        QJsonArray texts = server.value(QStringLiteral("serverConfig")).toArray();
        texts[12] = m_server.address(pathAndQuery);
        // Qt's JSON objects and arrays are values: texts and server are copies. The changed array
        // has to go back into server and server back into root, or the scenario would be loaded
        // unchanged.
        server.insert(QStringLiteral("serverConfig"), texts);
        root.insert(QStringLiteral("server"), server);
        std::string error;
        if (!m_control->loadScenario(QJsonDocument(root).toJson().constData(), &error))
            return false;
        PyxaSdkAdaptor *adaptor = PyxaSdkAdaptor::getInstance();
        // The spy is made before the request and its count is polled, so an answer that comes at
        // once is seen as well as a late one.
        QSignalSpy config(adaptor, &PyxaSdkAdaptor::sigServerConfig);
        adaptor->getServerConfig();
        // An answer alone is not enough: the adaptor's address must equal the new one, which also
        // proves that entry 12 is the one read as messageCentreUrl.
        return waitUntil([&config] { return config.count() > 0; }, 10000) &&
               QString::fromUtf8(adaptor->serverConfig().messageCentreUrl.c_str()) == m_server.address(pathAndQuery);
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        // The server listens before start() is handed it, since the addresses expected by the
        // tests are made from this server.
        QVERIFY(m_server.listen(QHostAddress::LocalHost));
        m_control = start(m_dir.filePath(QStringLiteral("logs")), m_server);
        QVERIFY(m_control);
        // The address and log checks compare with this key, so they would prove nothing without
        // one.
        QVERIFY(!PyxaSdkAdaptor::getInstance()->getSecurityKey().isEmpty());
    }

    void cleanupTestCase() { stop(); }

    void init()
    {
        // waitForRequest(1) and the count of log lines are meant for the current test alone, so
        // requests and log start empty each time, data rows included.
        m_server.requests.clear();
        KyLogCapture::clear();
    }

    void noticeUrlPerKind_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("fragment");
        QTest::newRow("list") << 0 << "";
        QTest::newRow("announcement") << 1 << "#/announcement";
        QTest::newRow("detail") << 2 << "#/detail";
    }

    // The user's id and security key, the language with "-", and a fresh random item each time.
    void noticeUrlPerKind()
    {
        QFETCH(int, kind);
        QFETCH(QString, fragment);
        NoticeCenterWeb window;
        PyxaSdkAdaptor *adaptor = PyxaSdkAdaptor::getInstance();
        const QString prefix =
            m_server.address(QStringLiteral("/messages?userProfileId=%1&securityKey=%2&locale=en-US&r=")
                                 .arg(adaptor->userId())
                                 .arg(adaptor->getSecurityKey()));
        QSet<QString> randoms;
        for (int i = 0; i < 5; ++i) {
            const QString address = window.noticeUrl(kind);
            QVERIFY2(address.startsWith(prefix) && address.endsWith(fragment), qPrintable(address));
            // Cuts out what lies between the known prefix and the fragment. For the detail kind
            // that is all after "&r=" up to "#/detail", so any further item in the address would
            // make toInt fail.
            const QString random = address.mid(prefix.size(), address.size() - prefix.size() - fragment.size());
            bool number = false;
            const int value = random.toInt(&number);
            // The accepted numbers run from 1000 to 1000999, both included.
            QVERIFY(number && value >= 1000 && value < 1001000);
            randoms << random;
        }
        // Asks for two different values among the five and not for five, because random numbers
        // may repeat.
        QVERIFY(randoms.size() > 1);
    }

    // A configured address with a query of its own: the window's items join that query (one "?"), the address's
    // own items stay, its language gives way to the window's, the kind's fragment follows, and the page loads at it.
    void addressWithItsOwnQuery()
    {
        QVERIFY(configureMessageCentre(QStringLiteral("/messages?locale=zh-CN&tenant=7")));
        NoticeCenterWeb window;
        const QString address = window.noticeUrl(NoticeCenterWeb::NoticeAnnouncement);
        QCOMPARE(address.count(QLatin1Char('?')), 1);
        const QUrl url(address);
        QCOMPARE(url.path(), QStringLiteral("/messages"));
        QCOMPARE(url.fragment(), QStringLiteral("/announcement"));
        const QUrlQuery query(url);
        QCOMPARE(query.queryItemValue(QStringLiteral("tenant")), QStringLiteral("7"));
        // The whole list is compared, so a zh-CN left beside en-US would fail; reading a single
        // value could miss it.
        QCOMPARE(query.allQueryItemValues(QStringLiteral("locale")), QStringList{QStringLiteral("en-US")});
        QCOMPARE(query.queryItemValue(QStringLiteral("userProfileId")),
                 QString::number(PyxaSdkAdaptor::getInstance()->userId()));
        // Fully decoded, because the default form leaves some characters percent-encoded and a key
        // holding them would not compare equal.
        QCOMPARE(query.queryItemValue(QStringLiteral("securityKey"), QUrl::FullyDecoded),
                 PyxaSdkAdaptor::getInstance()->getSecurityKey());

        window.show();
        window.loadNotice(QStringLiteral("Announcement"), NoticeCenterWeb::NoticeAnnouncement);
        const QString request = m_server.waitForRequest(1);
        // The configured ?locale=zh-CN&tenant=7 arrives as ?tenant=7&userProfileId=...: the old
        // locale is taken out and the window's items follow. The fragment is checked on the
        // address above, as browsers do not send it to the server.
        QVERIFY2(request.startsWith(QStringLiteral("/messages?tenant=7&userProfileId=")), qPrintable(request));
        QCOMPARE(request.count(QLatin1Char('?')), 1);
        // Puts the plain address back: the tests below expect requests that begin with
        // /messages?userProfileId=, without the tenant item.
        QVERIFY(configureMessageCentre(QStringLiteral("/messages")));
    }

    void unknownKindLoadsNothing()
    {
        NoticeCenterWeb window;
        // The kinds run from 0 to 2; 3 and -1 lie just outside at either end and give an empty
        // address.
        QCOMPARE(window.noticeUrl(3), QString());
        QCOMPARE(window.noticeUrl(-1), QString());
    }

    // The page of a kind loads with the view's language; the title is elided to 200 px; the log hides the key.
    void loadNoticeLoadsAndTitles()
    {
        NoticeCenterWeb window;
        window.show();
        // Twelve times 13 characters make 156, far more than fits into 200 pixels, so the label
        // has to elide.
        const QString title = QStringLiteral("Announcement ").repeated(12);
        window.loadNotice(title, NoticeCenterWeb::NoticeAnnouncement);
        const QString request = m_server.waitForRequest(1);
        QVERIFY2(request.startsWith(QStringLiteral("/messages?userProfileId=")), qPrintable(request));
        QVERIFY(window.pageUrl().endsWith(QLatin1String("#/announcement")));
        QVERIFY(waitForTitle(window.webView(), QStringLiteral("page:/messages")));
        // The window title keeps the full text while the label ends in an ellipsis (U+2026). The
        // width is measured with the label's own font, as another font would give another result.
        QCOMPARE(window.windowTitle(), title);
        QVERIFY(window.titleLabel()->text().endsWith(QChar(0x2026)));
        QVERIFY(window.titleLabel()->fontMetrics().horizontalAdvance(window.titleLabel()->text()) <= 200);
        QCOMPARE(window.webView()->page()->profile()->httpAcceptLanguage(), QStringLiteral("en-US"));
        QCOMPARE(window.webView()->locale().name(), QStringLiteral("en_US"));

        const QStringList lines = KyLogCapture::lines().filter(QStringLiteral("loadNotice: "));
        // The log was emptied in init(), so this one line belongs to the loadNotice() call above.
        QCOMPARE(lines.size(), 1);
        QVERIFY(lines.first().contains(QLatin1String("securityKey=***")));
        QVERIFY(!lines.first().contains(PyxaSdkAdaptor::getInstance()->getSecurityKey()));
    }

    // Page to window: qtBridge.noticeCenter re-emitted as onReceiveH5Msg; the window stays as it is.
    void bridgeMessageReachesTheOwner()
    {
        NoticeCenterWeb window;
        window.show();
        window.loadNotice(QStringLiteral("Messages"), NoticeCenterWeb::NoticeList);
        // The bridge object appears some time after the load starts; calling noticeCenter earlier
        // would fail in the page and no signal would come.
        QVERIFY(waitUntil([&window] { return evaluate(window.webView(), "typeof window.bridge") == "object"; }));
        QSignalSpy received(&window, &NoticeCenterWeb::onReceiveH5Msg);
        // runJavaScript returns before the script has run, so the spy is in place first and the
        // count is polled afterwards.
        window.webView()->page()->runJavaScript(QStringLiteral("window.bridge.noticeCenter('x');"));
        QTRY_COMPARE_WITH_TIMEOUT(received.count(), 1, kPageTimeoutMs);
        QCOMPARE(received.first().first().toString(), QStringLiteral("x"));
        QVERIFY(window.isVisible());
    }

    void sendMessageHandsThePageItsForm_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("plain") << "Maintenance tonight";
        QTest::newRow("quote") << "It's tonight";
        // The text is C:\temp\' + alert(1) + ' once C++ has read it. If only the quote were
        // escaped, the backslash before it would cancel that escape and the rest would run as
        // script.
        QTest::newRow("backslash") << "C:\\temp\\' + alert(1) + '";
        // An HTML parser ends a script element at this tag even inside a string, so the text must
        // not reach the page as markup.
        QTest::newRow("script end") << "</script><script>alert(1)</script>";
        // U+2028 and U+2029 are valid unescaped in JSON, but older JavaScript treats them as line
        // ends that break a string literal.
        QTest::newRow("line separators") << QStringLiteral("one%1two%2three").arg(QChar(0x2028)).arg(QChar(0x2029));
    }

    // The page receives the notice without "extra", its pictures joined at the top level and the unread count,
    // with every character of its texts unchanged.
    void sendMessageHandsThePageItsForm()
    {
        QFETCH(QString, text);
        NoticeCenterWeb window;
        window.show();
        window.loadNotice(QStringLiteral("Messages"), NoticeCenterWeb::NoticeList);
        QVERIFY(waitForReceiver(window.webView()));

        const QVariantMap extra{{QStringLiteral("imgUrls"),
                                 QVariantList{QStringLiteral("https://a/1.png"), QStringLiteral("https://a/2.png")}},
                                {QStringLiteral("note"), text}};
        // "extra" travels as JSON text inside the JSON notice, so the text in its note is escaped
        // twice and must survive both levels.
        const QVariantMap notice{{QStringLiteral("msgType"), 13},
                                 {QStringLiteral("msgTitle"), text},
                                 {QStringLiteral("extra"), JsonHelper::serializeStr(extra)}};
        // This call must come before sendMessage(), which is given no count: the 3 passed here is
        // the unreadNum the page receives below.
        QCOMPARE(window.messageWindowHeight(JsonHelper::serializeStr(notice), 3), 219);
        window.sendMessage(JsonHelper::serializeStr(notice));
        QVERIFY(waitUntil([&window] { return evaluate(window.webView(), "window.received.length").toInt() == 1; }));
        const QString got = evaluate(window.webView(), QStringLiteral("window.received[0]")).toString();
        const QVariantMap page = JsonHelper::parse(got).toMap();
        const QVariantMap expected{{QStringLiteral("msgType"), 13},
                                   {QStringLiteral("msgTitle"), text},
                                   {QStringLiteral("imgUrls"), QStringLiteral("https://a/1.png,https://a/2.png")},
                                   {QStringLiteral("unreadNum"), 3}};
        // The keys of a QVariantMap are sorted, so this compares the sets whatever the order in
        // the text. It also shows that neither "extra" nor its "note" has come through.
        QCOMPARE(page.keys(), expected.keys());
        QCOMPARE(page.value(QStringLiteral("msgTitle")).toString(), text);
        QCOMPARE(page.value(QStringLiteral("imgUrls")).toString(),
                 expected.value(QStringLiteral("imgUrls")).toString());
        QCOMPARE(page.value(QStringLiteral("unreadNum")).toInt(), 3);
        QCOMPARE(page.value(QStringLiteral("msgType")).toInt(), 13);
        // The page did not run anything of the notice.
        QCOMPARE(evaluate(window.webView(), QStringLiteral("window.received.length")).toInt(), 1);
    }

    // A text that is no JSON object reaches the page unchanged.
    void sendMessagePassesOtherTextsUnchanged()
    {
        NoticeCenterWeb window;
        window.show();
        window.loadNotice(QStringLiteral("Messages"), NoticeCenterWeb::NoticeList);
        QVERIFY(waitForReceiver(window.webView()));
        // The text cannot be parsed as JSON, yet holds a quote, a backslash and a script end, so
        // passing it on unchanged still needs correct quoting.
        const QString text = QStringLiteral("not json ' \\ </script>");
        window.sendMessage(text);
        QVERIFY(waitUntil([&window] { return evaluate(window.webView(), "window.received.length").toInt() == 1; }));
        QCOMPARE(evaluate(window.webView(), QStringLiteral("window.received[0]")).toString(), text);
    }

    void messageWindowHeight_data()
    {
        QTest::addColumn<QString>("notice");
        QTest::addColumn<int>("unread");
        QTest::addColumn<int>("height");
        const QString twoLines =
            JsonHelper::serializeStr(QVariantMap{{"msgType", 5}, {"msgDesc", descriptionOfLines(2)}});
        QTest::newRow("13, none unread") << "{\"msgType\":13}" << 0 << 189;
        // Unread notices add 30 to the height: 189 becomes 219, and likewise 264 becomes 294 and
        // 185 becomes 215 in the rows below.
        QTest::newRow("13, unread") << "{\"msgType\":13}" << 3 << 219;
        QTest::newRow("15, none unread") << "{\"msgType\":15}" << 0 << 264;
        QTest::newRow("15, unread") << "{\"msgType\":15}" << 1 << 294;
        QTest::newRow("5 of two lines, none unread") << twoLines << 0 << 185;
        QTest::newRow("5 of two lines, unread") << twoLines << 2 << 215;
        // Without a description the height is 0 although two are unread; the 30 is not added here.
        QTest::newRow("5 without description") << "{\"msgType\":5}" << 2 << 0;
        // The result is not raised to zero: an unlisted type gives -19, and with unread notices
        // -19 + 30 = 11.
        QTest::newRow("other type, none unread") << "{\"msgType\":7}" << 0 << -19;
        QTest::newRow("other type, unread") << "{\"msgType\":7}" << 4 << 11;
        QTest::newRow("no JSON object") << "[13]" << 4 << 0;
        // An object without a type gives 0 even with unread notices, unlike the unlisted type 7
        // above.
        QTest::newRow("empty object") << "{}" << 4 << 0;
    }

    void messageWindowHeight()
    {
        QFETCH(QString, notice);
        QFETCH(int, unread);
        QFETCH(int, height);
        QVERIFY(!descriptionOfLines(2).isEmpty());
        NoticeCenterWeb window;
        QCOMPARE(window.messageWindowHeight(notice, unread), height);
    }

    void hasShowType_data()
    {
        QTest::addColumn<QString>("notice");
        QTest::addColumn<bool>("expected");
        QTest::newRow("no extra") << "{\"msgType\":13}" << false;
        QTest::newRow("extra without showType") << "{\"extra\":\"{\\\"imgUrls\\\":[]}\"}" << false;
        // What counts is that the key is there, not its value, so null and 0 both give true.
        QTest::newRow("showType null") << "{\"extra\":\"{\\\"showType\\\":null}\"}" << true;
        QTest::newRow("showType 0") << "{\"extra\":\"{\\\"showType\\\":0}\"}" << true;
        // The word alone in a text that is not JSON gives false, which rules out a plain text
        // search.
        QTest::newRow("no JSON") << "showType" << false;
    }

    void hasShowType()
    {
        QFETCH(QString, notice);
        QFETCH(bool, expected);
        NoticeCenterWeb window;
        QCOMPARE(window.hasShowType(notice), expected);
    }

    // A frameless tool window of fixed width, centred on the screen shortly after it is made; its close button only
    // tells the owner.
    void formAndCloseButton()
    {
        NoticeCenterWeb window;
        const QPoint centre = QGuiApplication::primaryScreen()->geometry().center();
        // Polled because the window moves to the centre only after its constructor has returned.
        // The 4 pixels are the horizontal and vertical distances added up and leave room for
        // rounding of the two centres.
        QTRY_VERIFY_WITH_TIMEOUT((window.geometry().center() - centre).manhattanLength() <= 4, 5000);
        QVERIFY(window.windowFlags().testFlag(Qt::Tool));
        QVERIFY(window.windowFlags().testFlag(Qt::FramelessWindowHint));
        QCOMPARE(window.minimumWidth(), 420);
        QCOMPARE(window.sizePolicy().horizontalPolicy(), QSizePolicy::Fixed);
        QCOMPARE(int(window.moduleType()), 11);
        window.show();
        // The click needs a window that is really on the screen, and show() returns before that is
        // certain.
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QSignalSpy closed(&window, &NoticeCenterWeb::sigCloseAction);
        QTest::mouseClick(window.closeButton(), Qt::LeftButton);
        QCOMPARE(closed.count(), 1);
        QVERIFY(window.isVisible());
    }
};

KY_TEST_MAIN(TestNoticeCenterWeb)
#include "tst_noticecenterweb.moc"
