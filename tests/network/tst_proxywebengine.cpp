// A stored HTTP proxy reaches the embedded browser: after the start-up step, a page under the reserved ".test" domain
// loads through the test's loopback HTTP proxy, which sends it to the test's fixture server.

#include "kycache.h"
#include "kycachekeys.h"
#include "kyhttptestproxy.h"
#include "kytest.h"
#include "kywebenginestartup.h"
#include "kywebview.h"
#include "proxydialog.h"
#include "json/jsonhelper.h"

#include <QNetworkProxy>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QWebEnginePage>

namespace {
// An upper limit only: the wait ends as soon as the page reports that it has finished.
constexpr int kPageTimeoutMs = 30000;
const char kFixtureTitle[] = "proxied fixture";

// Registered below to run before main(), and so before the application object exists.
void deferBrowserGraphics()
{
    KyWebEngineStartup::deferGraphics();
}
Q_CONSTRUCTOR_FUNCTION(deferBrowserGraphics)

// Answers every request with the fixture page and closes the connection.
class FixtureServer : public QTcpServer
{
public:
    // Counts complete requests, not connections.
    int served = 0;

protected:
    // Takes over the descriptor itself, so connections never enter the server's pending queue.
    // Each socket belongs to the server and deletes itself once disconnected.
    void incomingConnection(qintptr descriptor) override
    {
        auto *socket = new QTcpSocket(this);
        socket->setSocketDescriptor(descriptor);
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
            // A request may arrive in several pieces. They are collected in a property of the
            // socket until the blank line that ends the headers has come, and only then is the
            // answer sent.
            const QByteArray request = socket->property("request").toByteArray() + socket->readAll();
            socket->setProperty("request", request);
            if (!request.contains("\r\n\r\n"))
                return;
            ++served;
            const QByteArray body = QByteArray("<html><head><title>") + kFixtureTitle +
                                    "</title></head><body>through the proxy</body></html>";
            socket->write("HTTP/1.1 200 OK\r\nContent-Type: text/html\r\nConnection: close\r\nContent-Length: " +
                          QByteArray::number(body.size()) + "\r\n\r\n" + body);
            // Closes only after the written data has gone out, so the answer is not cut short.
            socket->disconnectFromHost();
        });
    }
};
} // namespace

class TestProxyWebEngine : public QObject
{
    Q_OBJECT

private slots:
    void storedHttpProxyCarriesThePage()
    {
        FixtureServer fixture;
        QVERIFY(fixture.listen(QHostAddress::LocalHost));
        KyHttpTestProxy proxy;
        QVERIFY(proxy.start());
        // The proxy leads requests to the fixture's port, which the system chose in listen(), so
        // the ".test" name needs no DNS entry.
        proxy.setTargetPort(fixture.serverPort());

        ProxySettings settings;
        settings.type = 1;
        settings.host = QStringLiteral("127.0.0.1");
        settings.port = proxy.serverPort();
        KyCache::instance()->set(JsonHelper::serializeStr(settings.toVariantMap()), KyCacheKeys::settingProxy());
        ProxyDialog::setProxyFormCache();
        QCOMPARE(QNetworkProxy::applicationProxy().port(), proxy.serverPort());

        // The client's view keeps the user's proxy (it turns to the system's only without one).
        KyWebView view;
        QCOMPARE(QNetworkProxy::applicationProxy().hostName(), QStringLiteral("127.0.0.1"));

        QWebEnginePage page;
        // The spy is in place before the load starts, so the signal cannot be missed.
        QSignalSpy loaded(&page, &QWebEnginePage::loadFinished);
        const QUrl url(QStringLiteral("http://fixture.test/page.html"));
        page.load(url);
        QVERIFY(loaded.wait(kPageTimeoutMs));
        QVERIFY2(loaded.last().at(0).toBool(), qPrintable(QStringLiteral("served %1; proxy saw: %2")
                                                              .arg(fixture.served)
                                                              .arg(proxy.requestLines().join(QLatin1Char('|')))));
        // The title may arrive slightly later than loadFinished, so this check repeats until it
        // matches or times out.
        QTRY_COMPARE(page.title(), QString::fromLatin1(kFixtureTitle));
        // The full address in the request line is the form used towards a proxy; a direct request
        // would read "GET /page.html".
        QVERIFY2(proxy.requestLines().contains(QStringLiteral("GET http://fixture.test/page.html HTTP/1.1")),
                 qPrintable(proxy.requestLines().join(QLatin1Char('\n'))));
        // More than one is fine, as a browser may ask for extras such as an icon.
        QVERIFY(fixture.served >= 1);
    }
};

KY_TEST_MAIN(TestProxyWebEngine)
#include "tst_proxywebengine.moc"
