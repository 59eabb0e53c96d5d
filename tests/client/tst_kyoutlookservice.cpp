// The Outlook add-in service end to end: a real TCP client on 127.0.0.1 plays the add-in, the simulated SDK reports
// sign-in and the server configuration, and a fixture page of our own (written by the test, loaded from a file)
// plays the add-in page over the real "qtBridge" web channel in QtWebEngine.

#include "kytest.h"

#include "apppaths.h"
#include "apputils.h"
#include "kyapplicationobserver.h"
#include "kycapability.h"
#include "kycloudconfigpresenter.h"
#include "kymeetingkitconfigs.h"
#include "kyoutlookservice.h"
#include "kytcphelper.h"
#include "pyxasdkadaptor.h"
#include "simcalls.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QUrlQuery>

namespace {
constexpr int kWaitMs = 20000;

// QtWebEngine needs shared OpenGL contexts, and the attribute has to be set before the application
// object is created. Q_CONSTRUCTOR_FUNCTION below runs this during static initialization, ahead of
// main().
void shareContexts()
{
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
}
Q_CONSTRUCTOR_FUNCTION(shareContexts)

// The add-in page: page functions answer through the bridge, echoing what they were given.
QByteArray fixturePage()
{
    // The web channel client script ships as a resource of the Qt WebChannel module. An empty
    // result reports that it could not be opened, which initTestCase() checks.
    QFile channelScript(QStringLiteral(":/qtwebchannel/qwebchannel.js"));
    if (!channelScript.open(QIODevice::ReadOnly))
        return QByteArray();
    // The script is inlined so the page needs no second file. NAPIControl() gives 'loading' until
    // the channel has set bridge. The page functions answer through a zero timeout, so they have
    // returned to their caller before the result is sent. H5LoadCompleted goes out once per load,
    // when the bridge is ready.
    return "<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>add-in</title><script>" +
           channelScript.readAll() +
           "</script></head><body><script>\n"
           "var bridge = null;\n"
           "function answer(text) { setTimeout(function () { bridge.ScheduleMeetingResult(text); }, 0); }\n"
           "function NAPIControl() { return bridge ? 'success' : 'loading'; }\n"
           "function getShareInfo() { answer('share:' + location.search); return 'share'; }\n"
           "function createMeeting(data) { answer('created:' + data); return 'created'; }\n"
           "function delMeeting(data) { answer('deleted:' + data); return 'deleted'; }\n"
           "new QWebChannel(qt.webChannelTransport, function (channel) {\n"
           "  bridge = channel.objects.qtBridge;\n"
           "  bridge.ScheduleMeetingResult('H5LoadCompleted');\n"
           "});\n"
           "</script></body></html>";
}

quint16 freePort()
{
    // Port 0 lets the system pick a free port, and the probe's destructor releases it on return
    // for the service to take. A result of 0 means failure.
    QTcpServer probe;
    if (!probe.listen(QHostAddress(QHostAddress::LocalHost), 0))
        return 0;
    return probe.serverPort();
}

QByteArray request(const QString &messageId, const QString &subtype, const QString &data,
                   const QString &type = QStringLiteral("VantorOutlookPlugin"))
{
    // QJsonObject writes its keys in sorted order whatever the order here, so the bytes run data,
    // messageId, subtype, type. Tests can therefore compare echoed requests byte for byte.
    QJsonObject object{{QStringLiteral("messageId"), messageId},
                       {QStringLiteral("type"), type},
                       {QStringLiteral("subtype"), subtype},
                       {QStringLiteral("data"), data}};
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

// The add-in's side of the connection: what it wrote and the whole objects it has received.
class AddIn
{
public:
    bool connectTo(quint16 port)
    {
        m_socket.connectToHost(QHostAddress(QHostAddress::LocalHost), port);
        if (!m_socket.waitForConnected(kWaitMs))
            return false;
        // The service shares this process, so the event loop has to run before it can accept the
        // connection.
        QTest::qWait(50);
        return true;
    }

    void write(const QByteArray &bytes)
    {
        m_socket.write(bytes);
        m_socket.waitForBytesWritten(kWaitMs);
        // Lets the service read these bytes before anything else is written.
        QTest::qWait(50);
    }

    // The raw objects received so far.
    QList<QByteArray> raw()
    {
        // TCP keeps no message borders. The framer joins and cuts the bytes into whole objects
        // and, being a member, carries an unfinished one over to the next call.
        m_received += m_framer.feed(m_socket.readAll());
        return m_received;
    }

    QList<QJsonObject> replies()
    {
        QList<QJsonObject> objects;
        for (const QByteArray &object : raw())
            objects << QJsonDocument::fromJson(object).object();
        return objects;
    }

    // Polls until at least count objects have arrived and succeeds with more, so a test that must
    // rule out extras waits a little longer and compares the size itself. The last raw() call
    // picks up what came in during the final pause.
    bool waitForCount(int count)
    {
        QElapsedTimer timer;
        timer.start();
        while (raw().size() < count && timer.elapsed() < kWaitMs)
            QTest::qWait(20);
        return raw().size() >= count;
    }

    // Drops just the finished objects; bytes still in the socket or the framer turn up in a later
    // raw().
    void forget() { m_received.clear(); }

private:
    QTcpSocket m_socket;
    KyJsonFramer m_framer{KyTcpHelper::kMaxPendingBytes};
    QList<QByteArray> m_received;
};

QJsonObject reply(const QString &messageId, const QString &subtype, const QString &data)
{
    return QJsonObject{{QStringLiteral("messageId"), messageId},
                       {QStringLiteral("type"), QStringLiteral("VantorOutlookPlugin")},
                       {QStringLiteral("subtype"), subtype},
                       {QStringLiteral("data"), data}};
}
} // namespace

class TestKyOutLookService : public QObject
{
    Q_OBJECT

    PyxaSdkAdaptor *m_adaptor = nullptr;
    PyxaSim::IPyxaSimControl *m_control = nullptr;
    KyOutLookService *m_service = nullptr;
    QTemporaryDir m_dir;
    quint16 m_port = 0;
    std::unique_ptr<AddIn> m_addIn;
    // Set once a test has loaded the page, so that later tests neither load it again nor wait for
    // another H5LoadCompleted.
    bool m_pageLoaded = false;

    void reportLogin(PyxaSDK::KyLoginState state)
    {
        // With no change of state there may be no report to wait for, so a repeated call ends here
        // and tests may ask for a state in any order.
        if (m_adaptor->loginState() == state)
            return;
        QSignalSpy reports(m_adaptor, &PyxaSdkAdaptor::sigLoginResult);
        QVERIFY(m_control->post([state](PyxaSDK::IPyxaSDKCallbacks &cb) {
            PyxaSDK::KyAccountInfo account;
            account.callUri = "10001@SOFT";
            cb.onLoginStateChanged(state, PyxaSDK::KyError(0), account);
        }));
        QVERIFY(reports.wait(kWaitMs));
        QCOMPARE(int(m_adaptor->loginState()), int(state));
    }

    // Signed in, with the page loaded and its "H5LoadCompleted" answered (to nobody in particular).
    void signInAndLoadPage()
    {
        reportLogin(PyxaSDK::KyLoginState_SIGNED_IN);
        if (m_pageLoaded)
            return;
        // No request is pending here, so the page's readiness message arrives with an empty
        // messageId and subtype. It is then forgotten, which lets tests count replies from zero.
        m_service->loadBridgePage();
        QVERIFY(m_addIn->waitForCount(1));
        QCOMPARE(m_addIn->replies().last(), reply(QString(), QString(), QStringLiteral("H5LoadCompleted")));
        m_addIn->forget();
        m_pageLoaded = true;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        const QString page = m_dir.filePath(QStringLiteral("addin.html"));
        QFile file(page);
        QVERIFY(file.open(QIODevice::WriteOnly));
        const QByteArray html = fixturePage();
        QVERIFY(!html.isEmpty());
        file.write(html);
        file.close();

        m_adaptor = PyxaSdkAdaptor::getInstance();
        KyMeetingKitConfigs configs = KyMeetingKitConfigs::withBuildCredentials();
        configs.customLogDir = m_dir.filePath(QStringLiteral("logs"));
        QCOMPARE(int(m_adaptor->init(configs)), 0);
        m_control = SimCalls::control();
        QVERIFY(m_control);

        // The server's page address, with the language placeholder and a query of its own.
        QSignalSpy serverConfig(m_adaptor, &PyxaSdkAdaptor::sigServerConfig);
        // The page address is built from this one, so the configuration must arrive before a page
        // is loaded. The lang value zh-CN is replaced by the UI language; locale=xx stays in
        // pageUrl() but is replaced on the share page.
        const std::string address = QUrl::fromLocalFile(page).toString().toStdString() + "?lang=zh-CN&locale=xx";
        QVERIFY(m_control->post([address](PyxaSDK::IPyxaSDKCallbacks &cb) {
            PyxaSDK::KyServerConfig config;
            config.myMeetingsUrl = address;
            cb.onServerConfigChanged(config);
        }));
        QVERIFY(serverConfig.wait(kWaitMs));

        m_port = freePort();
        QVERIFY(m_port != 0);
        // The port is set before the first instance() call. The connection that follows directly
        // succeeds only if the service is listening by then.
        KyOutLookService::setListenPort(m_port);
        m_service = KyOutLookService::instance();
        m_addIn = std::make_unique<AddIn>();
        QVERIFY(m_addIn->connectTo(m_port));
        QVERIFY(
            SimCalls::logLines(SimCalls::fromControl(m_control)).contains(QStringLiteral("UI Outlook => socket 1 0 ")));
    }

    void cleanupTestCase()
    {
        m_addIn.reset();
        m_adaptor->shutdown();
    }

    // Qt Test calls this before each test function and each data row, so replies left over from an
    // earlier one are not counted.
    void init() { m_addIn->forget(); }

    // Relies on being the first test: the page must not have been loaded yet, since its readiness
    // message is what answers the pending request here.
    void instantMeetingWaitsForSignIn()
    {
        reportLogin(PyxaSDK::KyLoginState_SIGNED_OUT);
        QSignalSpy needLogin(m_service, &KyOutLookService::needLogin);
        QSignalSpy startMeeting(m_service, &KyOutLookService::startMeeting);
        const QByteArray text = request(QStringLiteral("7"), QStringLiteral("OL_START_MEETING"), QString());
        m_addIn->write(text);
        // While signed out the request only raises needLogin and is kept; the add-in gets no
        // answer yet.
        QTRY_COMPARE_WITH_TIMEOUT(needLogin.count(), 1, kWaitMs);
        QCOMPARE(startMeeting.count(), 0);
        QVERIFY(m_addIn->raw().isEmpty());

        // After the sign-in the home window loads the page: the meeting starts and the request goes back once;
        // the page's readiness then answers the request that was pending.
        reportLogin(PyxaSDK::KyLoginState_SIGNED_IN);
        m_service->loadBridgePage();
        // Checked without waiting, so the signal has to have been sent by the time
        // loadBridgePage() returns.
        QCOMPARE(startMeeting.count(), 1);
        QVERIFY(m_addIn->waitForCount(2));
        QCOMPARE(m_addIn->raw().first(), text);
        QCOMPARE(m_addIn->replies().at(1),
                 reply(QStringLiteral("7"), QStringLiteral("OL_START_MEETING"), QStringLiteral("H5LoadCompleted")));
        m_pageLoaded = true;
        QTest::qWait(200);
        QCOMPARE(m_addIn->raw().size(), 2);
        QCOMPARE(startMeeting.count(), 1);
    }

    // Requests as the add-in's writes reach the service: each is handled once, however the bytes were cut.
    void requestsAreHandledOnceEach_data()
    {
        QTest::addColumn<QList<QByteArray>>("writes");
        QTest::addColumn<QList<QByteArray>>("requests");
        const QByteArray first = request(QStringLiteral("m-1"), QStringLiteral("OL_START_MEETING"), QString());
        const QByteArray second =
            request(QStringLiteral("m-2"), QStringLiteral("OL_START_MEETING"), QStringLiteral("会议"));
        QTest::newRow("two chunks") << QList<QByteArray>{first.left(10), first.mid(10)} << QList<QByteArray>{first};
        QTest::newRow("two requests in one write")
            << QList<QByteArray>{first + second} << QList<QByteArray>{first, second};
        // 会 takes three bytes in UTF-8, so the cut leaves one byte in the first write and two in
        // the second. Decoding each write on its own would spoil the text; the bytes have to be
        // joined first.
        const int cut = second.indexOf(QStringLiteral("会").toUtf8()) + 1;
        QTest::newRow("second cut inside a character")
            << QList<QByteArray>{first + second.left(cut), second.mid(cut)} << QList<QByteArray>{first, second};
    }

    void requestsAreHandledOnceEach()
    {
        QFETCH(QList<QByteArray>, writes);
        QFETCH(QList<QByteArray>, requests);
        reportLogin(PyxaSDK::KyLoginState_SIGNED_IN);
        QSignalSpy startMeeting(m_service, &KyOutLookService::startMeeting);
        for (const QByteArray &bytes : writes)
            m_addIn->write(bytes);
        // OL_START_MEETING is answered by the request itself, so the received objects have to
        // equal the sent ones in order and number. The extra pause lets an unwanted further echo
        // arrive before the comparison.
        QVERIFY(m_addIn->waitForCount(requests.size()));
        QTest::qWait(100);
        QCOMPARE(m_addIn->raw(), requests);
        QCOMPARE(startMeeting.count(), requests.size());
    }

    // Another account on the machine cannot start a meeting in the signed-in user's client, nor take the add-in's
    // place: its connection is closed unanswered and the add-in's own requests are still served.
    void otherUsersCannotStartMeetings()
    {
        if (!KyTest::canActAsOtherUser())
            QSKIP("needs root to connect as another user");
        reportLogin(PyxaSDK::KyLoginState_SIGNED_IN);
        QSignalSpy startMeeting(m_service, &KyOutLookService::startMeeting);
        QSignalSpy needLogin(m_service, &KyOutLookService::needLogin);
        const QByteArray text = request(QStringLiteral("x-1"), QStringLiteral("OL_START_MEETING"), QString());
        bool finished = false;
        QCOMPARE(KyTest::exchangeAsOtherUser(m_port, text, &finished), QByteArray());
        QVERIFY(finished);
        // Neither signal may fire: the refused request counts neither as a start nor as one
        // waiting for sign-in.
        QCOMPARE(startMeeting.count(), 0);
        QCOMPARE(needLogin.count(), 0);
        QVERIFY(SimCalls::logLines(SimCalls::fromControl(m_control))
                    .filter(QStringLiteral("KyTcpHelper::newConnection refused a connection"))
                    .size() >= 1);

        const QByteArray own = request(QStringLiteral("x-2"), QStringLiteral("OL_START_MEETING"), QString());
        // Sent over the connection opened in initTestCase(), which the refused one must not have
        // replaced.
        m_addIn->write(own);
        QVERIFY(m_addIn->waitForCount(1));
        QCOMPARE(m_addIn->raw(), QList<QByteArray>{own});
        QCOMPARE(startMeeting.count(), 1);
    }

    // The page receives the request's data as it was sent, whatever characters it holds.
    void pageReceivesTheDataUnchanged_data()
    {
        QTest::addColumn<QString>("subtype");
        QTest::addColumn<QString>("data");
        QTest::addColumn<QString>("pageAnswer");
        // Quotes, backslashes, line breaks and a closing script tag would change a script they
        // were pasted into unescaped. The page's echo shows whether the text arrived as data:
        // {"subject":"Weekly"} has to come back as created:{"subject":"Weekly"}.
        const QList<QPair<const char *, QString>> texts{
            {"plain", QStringLiteral("{\"subject\":\"Weekly\"}")},
            {"quotes", QStringLiteral("it's \"quoted\" ') + alert(1) + ('")},
            {"script end", QStringLiteral("</script><script>window.owned = 1;</script>")},
            {"escapes and lines", QStringLiteral("back\\slash \\' \n second line \u2028 \t end")},
            {"unicode", QStringLiteral("周会 😀")},
        };
        for (const auto &text : texts) {
            QTest::newRow(qPrintable(QStringLiteral("create, %1").arg(QLatin1String(text.first))))
                << QStringLiteral("OL_CREATEMEETING") << text.second << QStringLiteral("created:") + text.second;
        }
        QTest::newRow("cancel") << QStringLiteral("OL_CANCEL_MEETING") << QStringLiteral("id-'9'")
                                << QStringLiteral("deleted:id-'9'");
    }

    void pageReceivesTheDataUnchanged()
    {
        QFETCH(QString, subtype);
        QFETCH(QString, data);
        QFETCH(QString, pageAnswer);
        signInAndLoadPage();
        m_addIn->write(request(QStringLiteral("msg-42"), subtype, data));
        // The page is ready: the request is answered at once, and the page's own result follows unaddressed.
        QVERIFY(m_addIn->waitForCount(2));
        const QList<QJsonObject> replies = m_addIn->replies();
        // The first answer uses up the request's id and subtype, so the page's own result, sent
        // from a timeout, comes back with both empty. The order is fixed: readiness first, then
        // the result.
        QCOMPARE(replies.at(0), reply(QStringLiteral("msg-42"), subtype, QStringLiteral("H5LoadCompleted")));
        QCOMPARE(replies.at(1), reply(QString(), QString(), pageAnswer));
    }

    void shareInfoPageHasTheAddInQuery()
    {
        signInAndLoadPage();
        m_addIn->write(request(QStringLiteral("s-1"), QStringLiteral("OL_GET_SHAREINFO"), QString()));
        QVERIFY(m_addIn->waitForCount(2));
        const QList<QJsonObject> replies = m_addIn->replies();
        QCOMPARE(replies.at(0),
                 reply(QStringLiteral("s-1"), QStringLiteral("OL_GET_SHAREINFO"), QStringLiteral("H5LoadCompleted")));
        // The fixture answers with location.search, which starts with the question mark; the seven
        // characters of share:? are cut off to leave the bare query.
        const QString answer = replies.at(1).value(QStringLiteral("data")).toString();
        QVERIFY2(answer.startsWith(QStringLiteral("share:?")), qPrintable(answer));
        const QUrlQuery query(answer.mid(int(qstrlen("share:?"))));
        // The address's own locale item gives way to the UI language.
        QCOMPARE(query.allQueryItemValues(QStringLiteral("locale")),
                 QStringList{KyApplicationObserver::instance()->currentLanguage()});
        QCOMPARE(query.queryItemValue(QStringLiteral("isOutlookAddin")), QStringLiteral("true"));
        // lang takes the hyphen form and locale the underscore form: with en_US the query has
        // lang=en-US and locale=en_US.
        QCOMPARE(query.queryItemValue(QStringLiteral("lang")),
                 KyApplicationObserver::instance()->currentLanguage().replace(QLatin1Char('_'), QLatin1Char('-')));
    }

    // A NUL in the request's data and in the page's answer reaches the other side whole, and the reply keeps the
    // members that follow the NUL in key order (its "messageId" among them).
    void embeddedNulRoundTrips()
    {
        signInAndLoadPage();
        const QString withNul = QStringLiteral("a") + QChar(0) + QStringLiteral("b");
        m_addIn->write(request(QStringLiteral("n-1"), QStringLiteral("OL_CREATEMEETING"), withNul));
        QVERIFY(m_addIn->waitForCount(2));
        QList<QJsonObject> replies = m_addIn->replies();
        QCOMPARE(replies.at(0),
                 reply(QStringLiteral("n-1"), QStringLiteral("OL_CREATEMEETING"), QStringLiteral("H5LoadCompleted")));
        QCOMPARE(replies.at(1), reply(QString(), QString(), QStringLiteral("created:") + withNul));

        m_addIn->forget();
        // Signing out keeps the next request pending, since a signed-in service with its page
        // ready would answer it at once. The direct ScheduleMeetingResult() call then plays the
        // page's part, and its text goes back under the id n-2.
        reportLogin(PyxaSDK::KyLoginState_SIGNED_OUT);
        QSignalSpy needLogin(m_service, &KyOutLookService::needLogin);
        m_addIn->write(request(QStringLiteral("n-2"), QStringLiteral("OL_GET_SHAREINFO"), QString()));
        QTRY_COMPARE_WITH_TIMEOUT(needLogin.count(), 1, kWaitMs);
        m_service->ScheduleMeetingResult(withNul);
        QVERIFY(m_addIn->waitForCount(1));
        QCOMPARE(m_addIn->raw().first(), QByteArray("{\"data\":\"a\\u0000b\",\"messageId\":\"n-2\",\"subtype\":"
                                                    "\"OL_GET_SHAREINFO\",\"type\":\"VantorOutlookPlugin\"}"));
    }

    void exitForgetsThePendingRequest()
    {
        signInAndLoadPage();
        // Signed out, c-1 stays pending instead of being answered. The exit message, known by its
        // type with the other members empty, then clears it.
        reportLogin(PyxaSDK::KyLoginState_SIGNED_OUT);
        m_addIn->write(request(QStringLiteral("c-1"), QStringLiteral("OL_CREATEMEETING"), QStringLiteral("x")));
        m_addIn->write(request(QString(), QString(), QString(), QStringLiteral("exit")));
        // A later page result goes back without the forgotten request's id and subtype.
        m_service->ScheduleMeetingResult(QStringLiteral("late"));
        QVERIFY(m_addIn->waitForCount(1));
        QCOMPARE(m_addIn->replies().first(), reply(QString(), QString(), QStringLiteral("late")));
    }

    void malformedAndForeignMessagesAreIgnored()
    {
        reportLogin(PyxaSDK::KyLoginState_SIGNED_IN);
        QSignalSpy startMeeting(m_service, &KyOutLookService::startMeeting);
        QSignalSpy needLogin(m_service, &KyOutLookService::needLogin);
        // The braces balance, so this can pass as a whole object but fails to parse. The second
        // message is valid JSON with a known subtype; its foreign type alone has to rule it out.
        m_addIn->write("{not json}");
        m_addIn->write(
            request(QStringLiteral("f-1"), QStringLiteral("OL_START_MEETING"), QString(), QStringLiteral("other")));
        QTest::qWait(200);
        QCOMPARE(startMeeting.count(), 0);
        QCOMPARE(needLogin.count(), 0);
        QVERIFY(m_addIn->raw().isEmpty());
    }

    void pageAddress_data()
    {
        QTest::addColumn<QVector<qint32>>("serverIds");
        QTest::addColumn<bool>("creationHidden");
        QTest::addColumn<QString>("abilities");
        // The expected text is [5,0] percent-encoded. Ids 0 and 2 give 2^0 + 2^2 = 5 in the first
        // mask and leave the second at 0. In the next row id 0 alone gives 1 in the first mask,
        // and id 31 gives 1 in the second, its lowest bit.
        QTest::newRow("masks 5 and 0") << QVector<qint32>{0, 2} << false << QStringLiteral("%5B5%2C0%5D");
        QTest::newRow("two equal masks, creation hidden")
            << QVector<qint32>{0, 31} << true << QStringLiteral("%5B1%2C1%5D");
    }

    void pageAddress()
    {
        QFETCH(QVector<qint32>, serverIds);
        QFETCH(bool, creationHidden);
        QFETCH(QString, abilities);
        KyApplicationObserver::instance()->setUpNewTranslator(QStringLiteral("en_US"), false);
        PyxaSDK::KyCapabilityResult answer;
        answer.capabilities = PyxaSDK::KyArray<int32_t>(serverIds.constData(), serverIds.size());
        KyCapability::instance()->onReportCapabilityResult(answer);
        KyOutLookService::setCreationHiddenReader([creationHidden] { return creationHidden; });

        const QString address = m_service->pageUrl();
        // Taken out right after the address is read, ahead of the checks, because a failed check
        // returns from the test and would leave the reader in place for the next row.
        KyOutLookService::setCreationHiddenReader(nullptr);

        QVERIFY2(address.endsWith(QStringLiteral("&abilities=") + abilities), qPrintable(address));
        QCOMPARE(address.contains(QStringLiteral("&hideScheduleCreate=true")), creationHidden);
        const QString key = AppUtils::appName();
        // An app name equal to either of these adds no customizedkey; another name is passed on.
        const bool defaultKey = key == QLatin1String("vantor") || key == QLatin1String("vododorir");
        QCOMPARE(address.contains(QStringLiteral("&customizedkey=") + key), !defaultKey);
        const QList<QPair<const char *, const char *>> switches{{"showCreateMeeting", "&hideCreateMeeting=true"},
                                                                {"enableMeetingShare", "&hideMeetingShare=true"},
                                                                {"showContact", "&hideContact=true"}};
        // A switch hides its feature unless the configured value is exactly "true", so an empty or
        // unknown value adds the hide item as well.
        for (const auto &entry : switches) {
            const bool shown =
                KyCloudConfigPresenter::instance()->value(QLatin1String(entry.first)) == QLatin1String("true");
            QCOMPARE(address.contains(QLatin1String(entry.second)), !shown);
        }
        // The language placeholder takes the UI language; the address's own query stays.
        QVERIFY2(address.contains(QStringLiteral("?lang=en-US&locale=xx&")), qPrintable(address));
    }
};

KY_TEST_MAIN(TestKyOutLookService)
#include "tst_kyoutlookservice.moc"
