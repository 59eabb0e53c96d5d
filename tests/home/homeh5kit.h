#pragma once

// The home window's H5 pages in real QtWebEngine against a loopback HTTP server that stands in for the service's
// configured addresses, with the simulated SDK signed in as the demo account.

#include "apppaths.h"
#include "kyuilanguage.h"
#include "baselabel.h"
#include "h5manager.h"
#include "kycapability.h"
#include "kyclientschemes.h"
#include "kycloudconfigpresenter.h"
#include "kylogcapture.h"
#include "kywebenginestartup.h"
#include "logmessage.h"
#include "pyxasdkadaptor.h"
#include "pyxasimcontrol.h"
#include "simsdkfixture.h"
#include "uiconfig.h"

#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QStringList>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <QUrl>
#include <QWebEngineView>

#include <functional>

namespace HomeH5Kit {
constexpr int kPageTimeoutMs = 20000;

// The browser takes custom schemes only before the application object exists.
inline void registerSchemes()
{
    KyClientSchemes::registerSchemes();
    KyWebEngineStartup::deferGraphics();
}

// The page every address of the server answers with: its title names the path it was asked for; it binds the
// bridge (window.bridge), counts calls of window.refresh and keeps what window.recvMessage receives.
inline QByteArray fixturePage(const QByteArray &path)
{
    return "<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>page:" + path +
           "</title><script src=\"qrc:///qtwebchannel/qwebchannel.js\"></script></head><body>" + path +
           "<script>window.refreshCalls = 0; window.refresh = function () { window.refreshCalls += 1; };"
           "window.received = []; window.recvMessage = function (t) { window.received.push(t); };"
           "new QWebChannel(qt.webChannelTransport, function (c) { window.bridge = c.objects.qtBridge; });"
           "</script></body></html>";
}

// Short waits: a long QTest::qWaitFor slice holds the browser's tasks back by seconds.
inline bool waitUntil(const std::function<bool()> &done, int timeoutMs = kPageTimeoutMs)
{
    QElapsedTimer clock;
    clock.start();
    while (!done()) {
        if (clock.elapsed() > timeoutMs)
            return false;
        QTest::qWait(20);
    }
    return true;
}

// A loopback HTTP/1.1 server: it records every request target (path and query) and answers every path with the
// fixture page, except paths that contain "fail", whose connection it closes without an answer (a failed load).
class FixtureServer : public QTcpServer
{
public:
    QStringList requests;

    QString address(const QString &pathAndQuery) const
    {
        return QStringLiteral("http://127.0.0.1:%1%2").arg(serverPort()).arg(pathAndQuery);
    }

    // Waits for the server to have been asked `count` times; the last of those requests.
    QString waitForRequest(int count)
    {
        if (!waitUntil([this, count] { return requests.size() >= count; }))
            return QStringLiteral("<no request %1>").arg(count);
        return requests.at(count - 1);
    }

protected:
    void incomingConnection(qintptr descriptor) override
    {
        auto *socket = new QTcpSocket(this);
        socket->setSocketDescriptor(descriptor);
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
            const QByteArray request = socket->property("request").toByteArray() + socket->readAll();
            socket->setProperty("request", request);
            if (!request.contains("\r\n\r\n"))
                return;
            const QByteArray target = request.split(' ').value(1);
            const QByteArray path = target.split('?').value(0);
            if (path == "/favicon.ico") {
                socket->write("HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
                socket->disconnectFromHost();
                return;
            }
            requests << QString::fromLatin1(target);
            if (path.contains("fail")) {
                socket->abort();
                return;
            }
            const QByteArray body = fixturePage(path);
            socket->write("HTTP/1.1 200 OK\r\nContent-Type: text/html; charset=utf-8\r\nContent-Length: " +
                          QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n" + body);
            socket->disconnectFromHost();
        });
    }
};

inline bool waitForTitle(QWebEngineView *view, const QString &prefix)
{
    return waitUntil([view, &prefix] { return view->title().startsWith(prefix); });
}

// The value of a script in the view's page, waited for.
inline QVariant evaluate(QWebEngineView *view, const QString &script)
{
    QVariant result;
    bool done = false;
    view->page()->runJavaScript(script, [&](const QVariant &value) {
        result = value;
        done = true;
    });
    waitUntil([&done] { return done; });
    return result;
}

// The cloud configuration as the service sends it (one group).
inline void cloudConfigSends(const QJsonObject &values)
{
    PyxaSdkAdaptor::KyCloudConfigResult result;
    result.code = 0;
    result.message = QJsonDocument(QJsonObject{{QStringLiteral("home"), values}}).toJson().toStdString();
    KyCloudConfigPresenter::instance()->onCloudConfigResult(result);
}

// The scenario: the demo with the address book, cloud folder and message centre addresses of the server
// ("/contacts?locale=zh-CN&a=1", "/cloud?locale=zh-CN", "/messages"), and the demo's capabilities unless `capabilities`
// names others.
inline QByteArray scenarioText(const FixtureServer &server, const QList<int> &capabilities)
{
    QJsonArray config;
    const QStringList texts{QStringLiteral("127.0.0.1"),
                            QString(),
                            server.address(QStringLiteral("/mymeetings?locale=zh-CN")),
                            server.address(QStringLiteral("/contacts?locale=zh-CN&a=1")),
                            server.address(QStringLiteral("/cloud?locale=zh-CN")),
                            server.address(QStringLiteral("/mylive?locale=zh-CN")),
                            QString(),
                            QString(),
                            QString(),
                            QStringLiteral("http"),
                            QStringLiteral("127.0.0.1"),
                            QStringLiteral("sim"),
                            server.address(QStringLiteral("/messages")),
                            QString()};
    for (const QString &text : texts)
        config.append(text);
    QJsonObject serverSection{{QStringLiteral("serverConfig"), config}};
    if (!capabilities.isEmpty()) {
        QJsonArray ids;
        for (int id : capabilities)
            ids.append(id);
        serverSection.insert(QStringLiteral("capabilities"), ids);
    }
    return QJsonDocument(QJsonObject{{QStringLiteral("server"), serverSection}}).toJson();
}

// The capabilities the simulated service supports from now on, with the client's report answered.
inline bool serviceSupports(PyxaSim::IPyxaSimControl *control, const FixtureServer &server, const QList<int> &ids)
{
    std::string error;
    if (!control->loadScenario(scenarioText(server, ids).constData(), &error))
        return false;
    QSignalSpy updated(KyCapability::instance(), &KyCapability::sigCapabilityUpdated);
    KyCapability::instance()->reportCapability();
    return waitUntil([&updated] { return updated.count() > 0; }, 10000);
}

// Starts the adaptor (SDK log in `logDir`) on scenarioText, signs in as the demo account, has its capabilities
// answered, sets the interface language to "en_US" and starts the H5 manager. The control interface, or null when a
// step failed.
inline PyxaSim::IPyxaSimControl *start(const QString &logDir, const FixtureServer &server)
{
    if (SimSdkFixture::startAdaptor(logDir) != 0)
        return nullptr;
    PyxaSim::IPyxaSimControl *control = SimSdkFixture::control();
    if (!control)
        return nullptr;
    std::string error;
    if (!control->loadScenario(scenarioText(server, {}).constData(), &error))
        return nullptr;

    PyxaSdkAdaptor *adaptor = PyxaSdkAdaptor::getInstance();
    QSignalSpy serverConfig(adaptor, &PyxaSdkAdaptor::sigServerConfig);
    adaptor->loginVantorByVerifyCode("demo", "123456", "", false);
    if (!waitUntil([&serverConfig] { return serverConfig.count() > 0; }, 10000))
        return nullptr;
    QSignalSpy capabilities(KyCapability::instance(), &KyCapability::sigCapabilityUpdated);
    KyCapability::instance()->reportCapability();
    if (!waitUntil([&capabilities] { return capabilities.count() > 0; }, 10000))
        return nullptr;
    adaptor->setDynUpsModuleFilePath(AppPaths::dynUpsDir());
    KyLog::setSink(&KyLogCapture::captureLine);
    // The service's host is the loopback server, with its scheme and port.
    UIConfig::instance()->host = server.address(QString());
    KyUiLanguage::setReader([] { return QStringLiteral("en_US"); });
    H5Manager::getInstance()->init();
    return control;
}

// Undoes what start installed that outlives the test object.
inline void stop()
{
    H5Manager::getInstance()->closeH5Window();
    KyLog::setSink(nullptr);
}
} // namespace HomeH5Kit
