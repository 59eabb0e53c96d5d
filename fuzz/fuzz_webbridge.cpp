// Messages a page sends to the client over the web channel of a KyWebView, as the channel hands them to the bridge
// object "qtBridge": any message is handled without a fault, none reaches the widget (the view keeps its address,
// size and visibility, the bridge stays published, a page's deleteLater is refused) and every page log text stays
// one line of the log.
//
// Input: one JSON message of the web channel's protocol. For readable seeds, a "method" or "signal" given as a name
// is replaced by that member's index on the bridge.
#include "fuzzcheck.h"
#include "kywebview.h"
#include "kywebviewdatahandler.h"
#include "logmessage.h"

#include <QApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMetaMethod>
#include <QPointer>
#include <QWebChannel>
#include <QWebChannelAbstractTransport>
#include <QWebEnginePage>

namespace {
class Transport : public QWebChannelAbstractTransport
{
public:
    void sendMessage(const QJsonObject &message) override { last = message; }
    QJsonObject last;
};

// Fixed answers: the fuzzer drives the bridge, not the SDK.
class DataHandler : public KyWebViewDataHandler
{
public:
    QString getApiGatewayParams() override { return QStringLiteral("gw"); }
    void setCacheData(const QString &, const QString &) override {}
    QString getCacheData(const QString &key) override { return key; }
};

KyWebView *g_view = nullptr;
QWebChannel *g_channel = nullptr;
QPointer<QObject> g_bridge;
Transport *g_transport = nullptr;
QUrl g_url;
bool g_multiLine = false;

void sink(const char *line)
{
    const QByteArray text(line);
    // One line per call: the logger ends each line itself, so a line break inside a page's text would start another.
    if (text.contains("KyWebView::PrintLog") && text.trimmed().contains('\n'))
        g_multiLine = true;
}

int memberIndex(const QString &name, bool signal)
{
    const QMetaObject *meta = g_bridge->metaObject();
    for (int i = 0; i < meta->methodCount(); ++i) {
        const QMetaMethod method = meta->method(i);
        if (QString::fromLatin1(method.name()) == name && (method.methodType() == QMetaMethod::Signal) == signal)
            return i;
    }
    return -1;
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    // Never destroyed: the browser's own exit routines would run after parts of Qt they use are gone. Reachable
    // through the static pointer, so not a leak either.
    static QApplication *app = new QApplication(*argc, *argv);
    Q_UNUSED(app)
    KyLog::setSink(&sink);
    g_view = new KyWebView(nullptr);
    g_view->setViewDataHandler(new DataHandler);
    g_view->resize(400, 300);
    // A page of the client's own resources: the bridge serves it.
    g_url = QUrl(QStringLiteral("qrc:/fuzz/bridge.html"));
    g_view->setUrl(g_url);
    g_channel = g_view->findChild<QWebChannel *>();
    KY_FUZZ_CHECK(g_channel);
    g_bridge = g_channel->registeredObjects().value(QStringLiteral("qtBridge"));
    KY_FUZZ_CHECK(g_bridge);
    g_transport = new Transport;
    g_channel->connectTo(g_transport);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QJsonDocument document = QJsonDocument::fromJson(QByteArray(reinterpret_cast<const char *>(data), int(size)));
    if (!document.isObject())
        return 0;
    QJsonObject message = document.object();
    for (const char *key : {"method", "signal"}) {
        const QJsonValue value = message.value(QLatin1String(key));
        if (value.isString())
            message.insert(QLatin1String(key), memberIndex(value.toString(), QByteArray(key) == "signal"));
    }
    emit g_transport->messageReceived(message, g_transport);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    KY_FUZZ_CHECK(g_bridge);
    KY_FUZZ_CHECK(g_channel->registeredObjects().value(QStringLiteral("qtBridge")) == g_bridge);
    KY_FUZZ_CHECK(g_view->page()->url() == g_url);
    KY_FUZZ_CHECK(g_view->size() == QSize(400, 300));
    KY_FUZZ_CHECK(!g_view->isVisible());
    KY_FUZZ_CHECK(!g_multiLine);
    return 0;
}
