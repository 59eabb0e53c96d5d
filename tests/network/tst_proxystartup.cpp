// The start-up step of the proxy settings against real MMKV and the simulated SDK: what is stored (or, with nothing
// stored, what the deployment's "clientProxy" keys say) reaches the SDK's call log and the application proxy.

#include "apppaths.h"
#include "kycache.h"
#include "kycachekeys.h"
#include "kycloudconfigpresenter.h"
#include "kytest.h"
#include "proxydialog.h"
#include "pyxasdkadaptor.h"
#include "simsdkfixture.h"
#include "json/jsonhelper.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkProxy>
#include <QTemporaryDir>

namespace {
// The first test hands this password to the SDK and then searches each log line for it, so the
// text must be one that no log line would hold by chance.
const QString kSecret = QStringLiteral("s3cret-Pa55");

// Writes the text as it is, without checking that it is JSON, so a test can also store a broken
// record such as a lone brace.
void store(const QString &text)
{
    KyCache::instance()->set(text, KyCacheKeys::settingProxy());
}

// What a call of the SDK's setProxy carried: kind, host, port, user, password.
struct ProxyCall
{
    // In the calls expected below, 1 carries the HTTP section of the settings, 2 the udp section
    // and 3 the SOCKS5 section.
    int type;
    QString host;
    int port;
    QString user;
    QString password;

    // QCOMPARE on a list of calls needs this. Every field counts, so a password that goes out with
    // the wrong section fails the test as surely as a wrong host does.
    bool operator==(const ProxyCall &o) const
    {
        return type == o.type && host == o.host && port == o.port && user == o.user && password == o.password;
    }
};

} // namespace

// Lets a list of calls travel through QVariant, which addColumn and QFETCH need. It has to stand
// after the complete type and outside the unnamed namespace, because the macro specialises a
// template of Qt's.
Q_DECLARE_METATYPE(ProxyCall)

class TestProxyStartup : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    PyxaSim::IPyxaSimControl *m_control = nullptr;
    // Read while the test object is being built, before init() or a test sets an application
    // proxy. The rows of outcomes() that expect no change compare against this reading.
    QNetworkProxy::ProxyType m_untouchedType = QNetworkProxy::applicationProxy().type();

    // The deployment's local configuration file with a "clientProxy" object, applied as start-up applies it.
    void deployClientProxy(const QJsonObject &clientProxy)
    {
        const QString dir = m_dir.filePath(QStringLiteral("deployment"));
        QDir().mkpath(dir);
        // The value of "clientProxy" is JSON text inside JSON, not a nested object. For type
        // "none" the file holds {"network":{"clientProxy":"{\"proxyType\":\"none\"}"}}, apart from
        // white space, so the inner object is serialised first and put in as a string.
        const QJsonObject proxyText{
            {QStringLiteral("clientProxy"), QString::fromUtf8(QJsonDocument(clientProxy).toJson())}};
        QFile file(dir + QStringLiteral("/all_config.json"));
        // Truncating matters because the same file is rewritten for each row, and a shorter text
        // would otherwise leave the tail of a longer one behind. A failed check here leaves only
        // this helper; the calling test goes on.
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(QJsonDocument(QJsonObject{{QStringLiteral("network"), proxyText}}).toJson());
        // Closing flushes the buffered text, so the loader below reads the whole file.
        file.close();
        // The loader looks for the file under the application directory, so that directory is
        // redirected just for the load and reset straight after it.
        AppPaths::setApplicationDirForTesting(dir);
        KyCloudConfigPresenter::instance()->loadLocalJson();
        AppPaths::setApplicationDirForTesting(QString());
    }

    // Turns the logged setProxy calls into comparable values, in the order they were made. A field
    // missing from the log reads as 0 or empty text, so a call without a user equals one with an
    // empty user.
    QList<ProxyCall> proxyCalls() const
    {
        QList<ProxyCall> result;
        for (const QJsonObject &a : SimSdkFixture::arguments(m_control, QStringLiteral("setProxy"))) {
            // The type lies beside the "proxy" object in the logged arguments, while the host,
            // port and credentials lie inside it.
            const QJsonObject p = a.value(QStringLiteral("proxy")).toObject();
            result.append({a.value(QStringLiteral("type")).toInt(), p.value(QStringLiteral("host")).toString(),
                           p.value(QStringLiteral("port")).toInt(), p.value(QStringLiteral("user")).toString(),
                           p.value(QStringLiteral("password")).toString()});
        }
        return result;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        // Proxy variables of the machine that runs the test would otherwise decide what the
        // "system" rows find.
        qunsetenv("http_proxy");
        qunsetenv("HTTP_PROXY");
        qunsetenv("https_proxy");
        qunsetenv("no_proxy");
        QCOMPARE(SimSdkFixture::startAdaptor(m_dir.filePath(QStringLiteral("logs"))), 0);
        m_control = SimSdkFixture::control();
        QVERIFY(m_control);
    }

    // Qt Test runs this before each test function and before each data row. The call log is
    // cleared last, so that nothing the preparing steps cause is counted as a result.
    void init()
    {
        store(QString());
        // The key is written with empty text and not left out, because a key that is left out
        // would keep its value from an earlier load.
        deployClientProxy(QJsonObject{{QStringLiteral("proxyType"), QString()}});
        QNetworkProxy::setApplicationProxy(QNetworkProxy::DefaultProxy);
        m_control->clearCallLog();
    }

    void cleanupTestCase() { PyxaSdkAdaptor::getInstance()->shutdown(); }

    void storedRecordAppliesEverySectionInOrder()
    {
        ProxySettings settings;
        settings.type = 1;
        // Each section gets its own host and port, so values taken from the wrong section show up
        // in the comparison.
        settings.host = QStringLiteral("proxy.example.test");
        settings.port = 3128;
        settings.udpType = 1;
        settings.udpHost = QStringLiteral("media.example.test");
        settings.udpPort = 5000;
        settings.socks5Type = 1;
        settings.socks5Host = QStringLiteral("127.0.0.1");
        settings.socks5Port = 1080;
        settings.username = QStringLiteral("alice");
        settings.password = kSecret;
        // Credentials go along whatever the box said.
        settings.authChecked = false;
        store(JsonHelper::serializeStr(settings.toVariantMap()));

        ProxyDialog::setProxyFormCache();

        // The lists are compared position by position, so the order HTTP, udp, SOCKS5 is part of
        // the check. The credentials belong to the SOCKS5 call alone; the other two must go out
        // without them.
        QCOMPARE(proxyCalls(), (QList<ProxyCall>{
                                   {1, QStringLiteral("proxy.example.test"), 3128, QString(), QString()},
                                   {2, QStringLiteral("media.example.test"), 5000, QString(), QString()},
                                   {3, QStringLiteral("127.0.0.1"), 1080, QStringLiteral("alice"), kSecret},
                               }));
        // The application proxy follows the HTTP section, even though the SOCKS5 call is the last
        // one made.
        const QNetworkProxy app = QNetworkProxy::applicationProxy();
        QCOMPARE(app.type(), QNetworkProxy::HttpProxy);
        QCOMPARE(app.hostName(), QStringLiteral("proxy.example.test"));
        QCOMPARE(app.port(), quint16(3128));

        const QStringList lines = SimSdkFixture::logLines(m_control);
        // This looks for a complete log line, so the wording, down to the two blanks before
        // "port", has to match the dialog's own text.
        QVERIFY2(lines.contains(QStringLiteral(
                     "UI ProxyDialog::setProxyFormCache set webengineView proxy,add:proxy.example.test  port:3128")),
                 qPrintable(lines.join(QLatin1Char('\n'))));
        // The SDK receives the password, yet it must not turn up in any line of the log.
        for (const QString &line : lines)
            QVERIFY2(!line.contains(kSecret), qPrintable(line));
    }

    // The first three columns are the input: stored text, deployment keys and the http_proxy
    // variable. The others are the expected result; appHost and appPort are looked at only where
    // appProxySet is true.
    void outcomes_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QJsonObject>("cloud");
        QTest::addColumn<QByteArray>("httpProxyVariable");
        QTest::addColumn<QList<ProxyCall>>("calls");
        QTest::addColumn<bool>("appProxySet");
        QTest::addColumn<QString>("appHost");
        QTest::addColumn<int>("appPort");
        QTest::addColumn<bool>("authChecked");

        // A complete HTTP proxy for the rows whose stored text is of no use. If such a row fell
        // back to the deployment, a call for cloud.example.test with port 8080 would appear where
        // none is expected.
        const QJsonObject httpCloud{{QStringLiteral("proxyType"), QStringLiteral("http")},
                                    {QStringLiteral("proxyHost"), QStringLiteral("cloud.example.test")},
                                    {QStringLiteral("proxyPort"), QStringLiteral("8080")}};
        QTest::newRow("nothing stored, none") << QString() << QJsonObject{{"proxyType", "none"}} << QByteArray()
                                              << QList<ProxyCall>{} << false << QString() << 0 << false;
        QTest::newRow("nothing stored, no type")
            << QString() << QJsonObject{} << QByteArray() << QList<ProxyCall>{} << false << QString() << 0 << false;
        // A port that is not a number becomes 0, and the host is still applied, both in the SDK
        // call and in the application proxy.
        QTest::newRow("http with port abc")
            << QString()
            << QJsonObject{{"proxyType", "http"}, {"proxyHost", "cloud.example.test"}, {"proxyPort", "abc"}}
            << QByteArray() << QList<ProxyCall>{{1, "cloud.example.test", 0, "", ""}} << true << "cloud.example.test"
            << 0 << false;
        // 70000 is above 65535 and must read as 0. Cut down to 16 bits it would become 4464
        // instead.
        QTest::newRow("http with port 70000 reads 0")
            << QString()
            << QJsonObject{{"proxyType", "http"}, {"proxyHost", "cloud.example.test"}, {"proxyPort", "70000"}}
            << QByteArray() << QList<ProxyCall>{{1, "cloud.example.test", 0, "", ""}} << true << "cloud.example.test"
            << 0 << false;
        // The address in the variable is split into host and port, and the result goes out as an
        // ordinary HTTP proxy of type 1.
        QTest::newRow("system with http_proxy")
            << QString() << QJsonObject{{"proxyType", "system"}} << QByteArray("http://10.9.8.7:3128")
            << QList<ProxyCall>{{1, "10.9.8.7", 3128, "", ""}} << true << "10.9.8.7" << 3128 << false;
        // With no system proxy to find, the call is still made, with an empty host and port 0, and
        // the application proxy still becomes an HTTP one.
        QTest::newRow("system without a system proxy")
            << QString() << QJsonObject{{"proxyType", "system"}} << QByteArray() << QList<ProxyCall>{{1, "", 0, "", ""}}
            << true << QString() << 0 << false;
        // The user name goes along without a password, but authChecked stays false. A SOCKS5 proxy
        // leaves the application proxy alone.
        QTest::newRow("socks5 with an empty password")
            << QString()
            << QJsonObject{{"proxyType", "socks5"},
                           {"proxyHost", "127.0.0.1"},
                           {"proxyPort", "1080"},
                           {"proxyUsername", "bob"},
                           {"proxyPassword", ""}}
            << QByteArray() << QList<ProxyCall>{{3, "127.0.0.1", 1080, "bob", ""}} << false << QString() << 0 << false;
        // Differs from the row above only in the password: with both credentials present,
        // authChecked becomes true.
        QTest::newRow("socks5 with both credentials")
            << QString()
            << QJsonObject{{"proxyType", "socks5"},
                           {"proxyHost", "127.0.0.1"},
                           {"proxyPort", "1080"},
                           {"proxyUsername", "bob"},
                           {"proxyPassword", "pw"}}
            << QByteArray() << QList<ProxyCall>{{3, "127.0.0.1", 1080, "bob", "pw"}} << false << QString() << 0 << true;
        QTest::newRow("unknown cloud type") << QString() << QJsonObject{{"proxyType", "ftp"}} << QByteArray()
                                            << QList<ProxyCall>{} << false << QString() << 0 << false;
        // Stored text wins over the deployment, even when it is not JSON.
        QTest::newRow("stored lone brace") << QStringLiteral("{") << httpCloud << QByteArray() << QList<ProxyCall>{}
                                           << false << QString() << 0 << false;
        // 3 is the SOCKS5 kind in an SDK call, but as the stored main type it leads to no call,
        // and the deployment's HTTP proxy is not used in its place.
        QTest::newRow("stored type 3") << QStringLiteral(R"({"type":3,"host":"h.example.test","port":80})") << httpCloud
                                       << QByteArray() << QList<ProxyCall>{} << false << QString() << 0 << false;
        // The port rule holds for a stored number as it does for the deployment's text: 70000
        // gives 0 and the host is kept.
        QTest::newRow("stored port out of range")
            << QStringLiteral(R"({"type":1,"host":"h.example.test","port":70000})") << QJsonObject{} << QByteArray()
            << QList<ProxyCall>{{1, "h.example.test", 0, "", ""}} << true << "h.example.test" << 0 << false;
    }

    void outcomes()
    {
        QFETCH(QString, stored);
        QFETCH(QJsonObject, cloud);
        QFETCH(QByteArray, httpProxyVariable);
        QFETCH(QList<ProxyCall>, calls);
        QFETCH(bool, appProxySet);
        QFETCH(QString, appHost);
        QFETCH(int, appPort);
        QFETCH(bool, authChecked);

        // Every cloud key is written, so nothing of an earlier row stays.
        for (const char *key : {"proxyType", "proxyHost", "proxyPort", "proxyUsername", "proxyPassword"}) {
            if (!cloud.contains(QLatin1String(key)))
                cloud.insert(QLatin1String(key), QString());
        }
        deployClientProxy(cloud);
        store(stored);
        if (httpProxyVariable.isEmpty())
            qunsetenv("http_proxy");
        else
            qputenv("http_proxy", httpProxyVariable);
        // Loading and storing above ran after init() had cleared the log, so it is cleared again
        // right before the step under test.
        m_control->clearCallLog();

        ProxyDialog::setProxyFormCache();
        ProxySettings read;
        // Reads the settings a second time to get at authChecked, which no SDK call shows. It must
        // run while http_proxy is still set, so that both reads see the same environment.
        ProxyDialog::_getCacheForProxy(read);
        // Removed before the checks, since a failing QCOMPARE returns at once and would leave the
        // variable set for whatever runs next.
        qunsetenv("http_proxy");

        QCOMPARE(proxyCalls(), calls);
        const QNetworkProxy app = QNetworkProxy::applicationProxy();
        if (appProxySet) {
            QCOMPARE(app.type(), QNetworkProxy::HttpProxy);
            QCOMPARE(app.hostName(), appHost);
            QCOMPARE(int(app.port()), appPort);
        } else {
            // Untouched: what Qt gives before anything sets it.
            QCOMPARE(app.type(), m_untouchedType);
        }
        QCOMPARE(read.authChecked, authChecked);
        // A record made from the deployment's keys is never written back.
        QCOMPARE(KyCache::instance()->getString(KyCacheKeys::settingProxy()), stored);
    }

    // Reading takes each key by name: missing keys give the defaults, every key is written back on save.
    void recordRoundTrip()
    {
        // Values of another JSON type are converted: the text "2" becomes the number 2, the number
        // 5 becomes the text "5" and the text "true" becomes true.
        const ProxySettings missing = ProxySettings::fromVariantMap(
            JsonHelper::parse(QStringLiteral(R"({"type":"2","host":5,"authChecked":"true"})")).toMap());
        QCOMPARE(missing.type, 2);
        QCOMPARE(missing.host, QStringLiteral("5"));
        QCOMPARE(missing.authChecked, true);
        QCOMPARE(missing.displayName, QString());

        const QByteArray json = JsonHelper::serialize(ProxySettings().toVariantMap());
        // QJsonObject gives its keys sorted, so the expected list is alphabetical. A new field of
        // the record has to be added here at its sorted place.
        QCOMPARE(QJsonDocument::fromJson(json).object().keys(),
                 (QStringList{"authChecked", "displayName", "host", "password", "port", "socks5Host", "socks5Port",
                              "socks5Type", "type", "udpHost", "udpPort", "udpType", "username"}));
    }
};

KY_TEST_MAIN(TestProxyStartup)
#include "tst_proxystartup.moc"
