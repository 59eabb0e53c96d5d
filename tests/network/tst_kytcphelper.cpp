// The local TCP endpoint with real sockets on 127.0.0.1: listening and its report, four attempts on a taken port and
// the port won once it is freed, whole JSON objects out of split and merged writes, over-long and NUL-holding
// messages, the reply path, a client leaving, a new client replacing the old one, stopping the server while a client
// talks, and connections of other local users refused.

#include "kylogcapture.h"
#include "kytcphelper.h"
#include "kytest.h"
#include "logmessage.h"

#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>

namespace {
constexpr int kWaitMs = 5000;

quint16 freePort()
{
    QTcpServer probe;
    if (!probe.listen(QHostAddress(QHostAddress::LocalHost), 0))
        return 0;
    return probe.serverPort();
}

// Lets the endpoint read what has arrived so far, so that the next write reaches it as a read of its own.
void settle()
{
    QTest::qWait(50);
}
} // namespace

class TestKyTcpHelper : public QObject
{
    Q_OBJECT

    using Report = void (KyTcpHelper::*)(KyTcpHelper::EpType, KyTcpHelper::State, const QString &);

    std::unique_ptr<QObject> m_owner;
    KyTcpHelper *m_helper = nullptr;
    quint16 m_port = 0;

    std::unique_ptr<QTcpSocket> connectClient()
    {
        auto client = std::make_unique<QTcpSocket>();
        client->connectToHost(QHostAddress(QHostAddress::LocalHost), m_port);
        if (!client->waitForConnected(kWaitMs))
            return nullptr;
        settle();
        return client;
    }

    static void write(QTcpSocket &client, const QByteArray &bytes)
    {
        client.write(bytes);
        QVERIFY(client.waitForBytesWritten(kWaitMs));
    }

private slots:
    void init()
    {
        m_owner = std::make_unique<QObject>();
        m_helper = new KyTcpHelper(m_owner.get());
        m_port = freePort();
        QVERIFY(m_port != 0);
        QSignalSpy reports(m_helper, static_cast<Report>(&KyTcpHelper::stateChanged));
        m_helper->startServer(m_port);
        QCOMPARE(reports.count(), 1);
        QCOMPARE(reports.at(0).at(0).value<KyTcpHelper::EpType>(), KyTcpHelper::Server);
        QCOMPARE(reports.at(0).at(1).value<KyTcpHelper::State>(), KyTcpHelper::Ok);
        QCOMPARE(reports.at(0).at(2).toString(), QString());
    }

    void cleanup() { m_owner.reset(); }

    void busyPortIsTakenOnceFreed()
    {
        auto other = std::make_unique<QTcpServer>();
        QVERIFY(other->listen(QHostAddress(QHostAddress::LocalHost), 0));
        const quint16 port = other->serverPort();
        KyTcpHelper helper(nullptr);
        QSignalSpy reports(&helper, static_cast<Report>(&KyTcpHelper::stateChanged));
        KyLogCapture::clear();
        KyLog::setSink(&KyLogCapture::captureLine);
        helper.startServer(port);
        KyLog::setSink(nullptr);
        QCOMPARE(reports.count(), 1);
        QCOMPARE(reports.at(0).at(0).value<KyTcpHelper::EpType>(), KyTcpHelper::Server);
        QCOMPARE(reports.at(0).at(1).value<KyTcpHelper::State>(), KyTcpHelper::Error);
        QCOMPARE(reports.at(0).at(2).toString(), QString());
        QCOMPARE(KyLogCapture::lines().filter(QStringLiteral("KyTcpHelper::listenWithRetry")).size(),
                 KyTcpHelper::kListenAttempts);
        helper.setRetryInterval(20);
        helper.startServer(port);

        // Many failed retries later the failure still stands as one report.
        QTest::qWait(300);
        QCOMPARE(reports.count(), 2);
        QCOMPARE(reports.at(1).at(1).value<KyTcpHelper::State>(), KyTcpHelper::Error);

        other.reset();
        QTRY_COMPARE_WITH_TIMEOUT(reports.count(), 3, kWaitMs);
        QCOMPARE(reports.at(2).at(1).value<KyTcpHelper::State>(), KyTcpHelper::Ok);
        QSignalSpy received(&helper, &KyTcpHelper::recvMsg);
        QTcpSocket client;
        client.connectToHost(QHostAddress(QHostAddress::LocalHost), port);
        QVERIFY(client.waitForConnected(kWaitMs));
        write(client, "{\"a\":1}");
        QVERIFY(received.wait(kWaitMs));
        QCOMPARE(reports.count(), 3);
    }

    // Another account on the machine must not drive the signed-in user's client, nor cut its add-in off.
    void otherUsersAreRefused()
    {
        if (!KyTest::canActAsOtherUser())
            QSKIP("needs root to connect as another user");
        KyLogCapture::clear();
        KyLog::setSink(&KyLogCapture::captureLine);
        QSignalSpy received(m_helper, &KyTcpHelper::recvMsg);
        const std::unique_ptr<QTcpSocket> own = connectClient();
        QVERIFY(own);
        QSignalSpy ownGone(own.get(), &QTcpSocket::disconnected);

        bool finished = false;
        const QByteArray answer = KyTest::exchangeAsOtherUser(m_port, "{\"secret\":\"s3cr3t\"}", &finished);
        KyLog::setSink(nullptr);
        QVERIFY(finished);
        QCOMPARE(answer, QByteArray());
        const QStringList log = KyLogCapture::lines();
        QCOMPARE(log.size(), 1);
        QVERIFY2(log.first().contains(QLatin1String("refused")) && log.first().contains(QLatin1String("65534")) &&
                     !log.first().contains(QLatin1String("s3cr3t")),
                 qPrintable(log.first()));

        write(*own, "{\"a\":1}");
        QVERIFY(received.wait(kWaitMs));
        QCOMPARE(received.count(), 1);
        QCOMPARE(received.at(0).at(0).toString(), QStringLiteral("{\"a\":1}"));
        QCOMPARE(ownGone.count(), 0);
        m_helper->sendMsg(QStringLiteral("{\"b\":2}"));
        QTRY_COMPARE_WITH_TIMEOUT(own->bytesAvailable(), qint64(7), kWaitMs);
    }

    // Writes as the peer makes them, each chunk reaching the endpoint as a read of its own.
    void messagesAreWholeObjects_data()
    {
        QTest::addColumn<QList<QByteArray>>("chunks");
        QTest::addColumn<QStringList>("messages");
        const QByteArray text = QStringLiteral("{\"data\":\"会议 {x}\"}").toUtf8();
        // Cut after the first of the three UTF-8 bytes of the first Chinese character.
        const int cut = text.indexOf(QStringLiteral("会").toUtf8()) + 1;
        QTest::newRow("one write") << QList<QByteArray>{text} << QStringList{QString::fromUtf8(text)};
        QTest::newRow("split inside a character")
            << QList<QByteArray>{text.left(cut), text.mid(cut)} << QStringList{QString::fromUtf8(text)};
        QTest::newRow("two objects in one write")
            << QList<QByteArray>{text + "{\"type\":\"exit\"}"}
            << QStringList{QString::fromUtf8(text), QStringLiteral("{\"type\":\"exit\"}")};
        QTest::newRow("second object split across writes")
            << QList<QByteArray>{text + "{\"ty", "pe\":\"exit\"}"}
            << QStringList{QString::fromUtf8(text), QStringLiteral("{\"type\":\"exit\"}")};
    }

    void messagesAreWholeObjects()
    {
        QFETCH(QList<QByteArray>, chunks);
        QFETCH(QStringList, messages);
        QSignalSpy received(m_helper, &KyTcpHelper::recvMsg);
        const std::unique_ptr<QTcpSocket> client = connectClient();
        QVERIFY(client);
        for (const QByteArray &chunk : chunks) {
            write(*client, chunk);
            settle();
        }
        QTRY_COMPARE_WITH_TIMEOUT(received.count(), messages.size(), kWaitMs);
        settle();
        QCOMPARE(received.count(), messages.size());
        for (int i = 0; i < messages.size(); ++i)
            QCOMPARE(received.at(i).at(0).toString(), messages.at(i));
    }

    void repliesGoToTheNewestClientAsWritten()
    {
        QSignalSpy reports(m_helper, static_cast<Report>(&KyTcpHelper::stateChanged));
        const std::unique_ptr<QTcpSocket> first = connectClient();
        QVERIFY(first);
        write(*first, "{\"open\":\"");
        settle();
        QSignalSpy firstGone(first.get(), &QTcpSocket::disconnected);
        const std::unique_ptr<QTcpSocket> second = connectClient();
        QVERIFY(second);
        QVERIFY(firstGone.count() == 1 || firstGone.wait(kWaitMs));
        QCOMPARE(reports.count(), 1);
        QCOMPARE(reports.at(0).at(0).value<KyTcpHelper::EpType>(), KyTcpHelper::Client);
        QCOMPARE(reports.at(0).at(1).value<KyTcpHelper::State>(), KyTcpHelper::Disconnected);

        // An unfinished object of the replaced client does not prefix the new client's messages.
        QSignalSpy received(m_helper, &KyTcpHelper::recvMsg);
        const QString reply = QStringLiteral("{\"data\":\"好\"}");
        m_helper->sendMsg(reply);
        QTRY_COMPARE_WITH_TIMEOUT(second->bytesAvailable(), qint64(reply.toUtf8().size()), kWaitMs);
        QCOMPARE(second->readAll(), reply.toUtf8());
        QCOMPARE(first->bytesAvailable(), 0);

        // The replaced client's late bytes go nowhere; the new one's arrive.
        first->write("\"}{\"late\":1}");
        first->flush();
        write(*second, "{\"a\":1}");
        QVERIFY(received.wait(kWaitMs));
        settle();
        QCOMPARE(received.count(), 1);
        QCOMPARE(received.at(0).at(0).toString(), QStringLiteral("{\"a\":1}"));
        QCOMPARE(reports.count(), 1);
    }

    // A message, then the client leaves: the message first, then one Disconnected of the client side.
    void clientLeavingIsReported()
    {
        QSignalSpy reports(m_helper, static_cast<Report>(&KyTcpHelper::stateChanged));
        QList<QString> events;
        connect(m_helper, &KyTcpHelper::recvMsg, this, [&events](const QString &msg) { events << msg; });
        connect(m_helper, &KyTcpHelper::stateChanged, this,
                [&events](KyTcpHelper::EpType type, KyTcpHelper::State state, const QString &error) {
                    events << QStringLiteral("state %1 %2 '%3'").arg(int(type)).arg(int(state)).arg(error);
                });
        std::unique_ptr<QTcpSocket> client = connectClient();
        QVERIFY(client);
        client->write("{\"abc\":1}");
        client->flush();
        client->disconnectFromHost();
        QTRY_COMPARE_WITH_TIMEOUT(events.size(), 2, kWaitMs);
        QCOMPARE(events, (QList<QString>{QStringLiteral("{\"abc\":1}"), QStringLiteral("state 0 2 ''")}));
        QCOMPARE(reports.count(), 1);
        // Nobody to write to: dropped.
        m_helper->sendMsg(QStringLiteral("{}"));
    }

    // After stopServer no one new gets in, and the client already served goes on talking both ways.
    void stoppedServerKeepsItsClient()
    {
        QSignalSpy received(m_helper, &KyTcpHelper::recvMsg);
        const std::unique_ptr<QTcpSocket> client = connectClient();
        QVERIFY(client);
        m_helper->stopServer();
        QVERIFY(!m_helper->isListening());

        QTcpSocket late;
        late.connectToHost(QHostAddress(QHostAddress::LocalHost), m_port);
        QVERIFY(!late.waitForConnected(kWaitMs));

        write(*client, "{\"still\":true}");
        QVERIFY(received.wait(kWaitMs));
        QCOMPARE(received.at(0).at(0).toString(), QStringLiteral("{\"still\":true}"));
        m_helper->sendMsg(QStringLiteral("{\"ok\":1}"));
        QTRY_COMPARE_WITH_TIMEOUT(client->bytesAvailable(), qint64(8), kWaitMs);
        QCOMPARE(client->state(), QAbstractSocket::ConnectedState);
    }

    // An over-long message is refused to its end: neither an object nested inside it nor its closing starts a
    // message of its own; the next object stands on its own.
    void overLongMessageIsRefusedWhole()
    {
        QSignalSpy received(m_helper, &KyTcpHelper::recvMsg);
        const std::unique_ptr<QTcpSocket> client = connectClient();
        QVERIFY(client);
        const QByteArray nested = "{\"type\":\"VantorOutlookPlugin\",\"subtype\":\"OL_START_MEETING\"}";
        write(*client, "{\"data\":\"" + QByteArray(KyTcpHelper::kMaxPendingBytes, 'x') + "\",\"inner\":" + nested);
        settle();
        write(*client, ",\"more\":" + nested + "}{\"a\":2}");
        QVERIFY(received.wait(kWaitMs));
        settle();
        QCOMPARE(received.count(), 1);
        QCOMPARE(received.at(0).at(0).toString(), QStringLiteral("{\"a\":2}"));
    }

    // A NUL inside a message neither ends the text nor drops what follows it.
    void embeddedNulIsKept()
    {
        QSignalSpy received(m_helper, &KyTcpHelper::recvMsg);
        const std::unique_ptr<QTcpSocket> client = connectClient();
        QVERIFY(client);
        const QByteArray message("{\"data\":\"a\0b\",\"messageId\":\"7\"}", 30);
        write(*client, message);
        QVERIFY(received.wait(kWaitMs));
        QCOMPARE(received.at(0).at(0).toString(), QString::fromUtf8(message.constData(), message.size()));
    }
};

KY_TEST_MAIN(TestKyTcpHelper)
#include "tst_kytcphelper.moc"
