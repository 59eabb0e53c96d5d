// The call-centre page of the call-state panel in a real QtWebEngine page (X server): the page's "qtBridge"
// reaches the panel's six page methods only while the page comes from the host of the service's call-centre
// address, and nothing else of the panel is published. Pages come from a loopback HTTP server of the test, under
// the configured host (127.0.0.1) and under another one (localhost).

#include "avatorrotataanimationwidget.h"
#include "callcenterwebviewdelegate.h"
#include "kymeetingdataprovider.h"
#include "kytest.h"
#include "kywebenginestartup.h"
#include "kywebview.h"
#include "meetingstatewidget.h"
#include "pyxasdkadaptor.h"
#include "pyxasimcontrol.h"
#include "simsdkfixture.h"

#include <QElapsedTimer>
#include <QFile>
#include <QResource>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QWebEnginePage>

#include <functional>

namespace {
constexpr int kPageTimeoutMs = 20000;
// Long enough for the 1000 ms page close to have come, had the refused call gone through.
constexpr int kQuietMs = 1800;

void deferGraphics()
{
    KyWebEngineStartup::deferGraphics();
}
Q_CONSTRUCTOR_FUNCTION(deferGraphics)

// The page: once the channel is up the bridge is window.bridge and the title says "ready:" with the names of the
// bridge's methods (without the channel script's own helpers and the signature forms of the same methods).
QByteArray page()
{
    return "<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>loading</title>"
           "<script src=\"qwebchannel.js\"></script></head><body>call centre<script>"
           "new QWebChannel(qt.webChannelTransport, function (channel) {"
           "  window.bridge = channel.objects.qtBridge;"
           "  var own = ['propertyUpdate', 'signalEmitted', 'unwrapProperties', 'unwrapQObject'];"
           "  var names = Object.keys(bridge).filter(function (k) {"
           "    return typeof bridge[k] === 'function' && k.indexOf('(') < 0 && own.indexOf(k) < 0; });"
           "  document.title = 'ready:' + names.sort().join(','); });"
           "</script></body></html>";
}

QByteArray channelScript()
{
    QFile file(QStringLiteral(":/qtwebchannel/qwebchannel.js"));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A loopback HTTP/1.1 server of the page and the channel script, one answer per connection.
class PageServer : public QTcpServer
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
            const bool script = request.split(' ').value(1).endsWith("qwebchannel.js");
            const QByteArray body = script ? channelScript() : page();
            const QByteArray type = script ? "application/javascript" : "text/html; charset=utf-8";
            socket->write("HTTP/1.1 200 OK\r\nContent-Type: " + type + "\r\nContent-Length: " +
                          QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n" + body);
            socket->disconnectFromHost();
        });
    }
};

struct Delegate : CallCenterWebViewDelegate
{
    int closed = 0;
    int hidden = 0;
    int shown = 0;
    void onCallCenterPageClosed() override { ++closed; }
    void onCallCenterWebViewHidden() override { ++hidden; }
    void onCallCenterWebViewShown() override { ++shown; }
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

// Runs the script, which ends by setting the title to `title`, and waits for it.
bool run(KyWebView *view, const QString &script, const QString &title)
{
    view->page()->runJavaScript(script);
    return waitUntil([view, &title] { return view->title() == title; });
}
} // namespace

class TestMeetingStateWidgetBridge : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    PageServer m_server;
    PyxaSim::IPyxaSimControl *m_control = nullptr;

    QUrl pageUrl(const QString &host) const
    {
        return QUrl(QStringLiteral("http://%1:%2/ccc.html?uri=10001%40SOFT").arg(host).arg(m_server.serverPort()));
    }

    // The panel on its call-centre page with the page loaded from `host`; the bridge's method names.
    QString open(MeetingStateWidget &panel, const QString &host)
    {
        panel.resize(800, 600);
        panel.setState(MeetingStateWidget::CallCenter);
        panel.loadCallCenterPage(pageUrl(host).toString());
        KyWebView *view = panel.callCenterView();
        if (!view || !waitUntil([view] { return view->title().startsWith(QLatin1String("ready:")); }))
            return QStringLiteral("<timeout>");
        return view->title().mid(6);
    }

private slots:
    void initTestCase()
    {
        QVERIFY(QResource::registerResource(QCoreApplication::applicationDirPath() + "/KyMeetingkit.rcc"));
        QVERIFY(m_dir.isValid());
        QVERIFY(m_server.listen(QHostAddress::LocalHost));
        QCOMPARE(SimSdkFixture::startAdaptor(m_dir.filePath(QStringLiteral("logs"))), 0);
        m_control = SimSdkFixture::control();
        QVERIFY(m_control);
        // The service's call-centre page is on the loopback address.
        const std::string callCentre = pageUrl(QStringLiteral("127.0.0.1")).toString().toStdString();
        QSignalSpy configured(PyxaSdkAdaptor::getInstance(), &PyxaSdkAdaptor::sigServerConfig);
        QVERIFY(m_control->post([callCentre](PyxaSDK::IPyxaSDKCallbacks &cb) {
            PyxaSDK::KyServerConfig config;
            config.text8 = callCentre;
            cb.onServerConfigChanged(config);
        }));
        QTRY_VERIFY_WITH_TIMEOUT(configured.count() > 0, kPageTimeoutMs);
        QCOMPARE(KyMeetingDataProvider::callCentreAddress().host(), QStringLiteral("127.0.0.1"));
    }

    void serviceHostReachesThePageMethods()
    {
        MeetingStateWidget panel;
        Delegate delegate;
        panel.setCallCenterDelegate(&delegate);
        QSignalSpy left(&panel, &MeetingStateWidget::sigLeaveMeeting);
        QSignalSpy password(&panel, &MeetingStateWidget::sigPasswordConfirm);

        // Only the six page methods (and QObject's deleteLater, which every published object has).
        QCOMPARE(open(panel, QStringLiteral("127.0.0.1")),
                 QStringLiteral("deleteLater,destroy,hideLoading,hideWebview,showLoading,showWebview,webLog"));
        KyWebView *view = panel.callCenterView();
        QTRY_VERIFY_WITH_TIMEOUT(view->isVisible(), kPageTimeoutMs);

        QVERIFY(run(view, QStringLiteral("bridge.hideWebview(function () { document.title = 'hidden'; });"),
                    QStringLiteral("hidden")));
        QCOMPARE(delegate.hidden, 1);
        QVERIFY(!view->isVisible());
        QVERIFY(run(view, QStringLiteral("bridge.showWebview(function () { document.title = 'shown'; });"),
                    QStringLiteral("shown")));
        QCOMPARE(delegate.shown, 1);
        QVERIFY(view->isVisible());

        // The panel's other slots are not there for the page to call.
        QVERIFY(run(view,
                    QStringLiteral("document.title = [typeof bridge.on_bt_leave_meeting_clicked, "
                                   "typeof bridge.onPasswordConfim, typeof bridge.onAudioMuteButtonClicked].join();"),
                    QStringLiteral("undefined,undefined,undefined")));
        QCOMPARE(left.count(), 0);
        QCOMPARE(password.count(), 0);

        // Nor can the page take the bridge away (the channel keeps registered objects from deleteLater).
        QVERIFY(run(view, QStringLiteral("bridge.deleteLater(function () { document.title = 'kept'; });"),
                    QStringLiteral("kept")));

        // The clock starts before the call, so a slow page answer does not shorten the delay the test sees.
        QElapsedTimer clock;
        clock.start();
        QVERIFY(run(view, QStringLiteral("bridge.destroy(function () { document.title = 'closing'; });"),
                    QStringLiteral("closing")));
        QCOMPARE(delegate.closed, 0);
        QTRY_COMPARE_WITH_TIMEOUT(delegate.closed, 1, kPageTimeoutMs);
        QVERIFY2(clock.elapsed() >= 900, qPrintable(QString::number(clock.elapsed())));
        QVERIFY(
            SimSdkFixture::logLines(m_control).contains(QStringLiteral("MEthod is MeetingStateWidget::hideWebview")));
    }

    // The same page from another origin reaches nothing.
    void otherOriginReachesNothing()
    {
        MeetingStateWidget panel;
        Delegate delegate;
        panel.setCallCenterDelegate(&delegate);
        QVERIFY(!open(panel, QStringLiteral("localhost")).startsWith(QLatin1Char('<')));
        KyWebView *view = panel.callCenterView();
        QTRY_VERIFY_WITH_TIMEOUT(view->isVisible(), kPageTimeoutMs);

        QVERIFY(run(view,
                    QStringLiteral("bridge.showLoading(); bridge.hideWebview(); bridge.showWebview();"
                                   "bridge.destroy(function () { document.title = 'asked'; });"),
                    QStringLiteral("asked")));
        QTest::qWait(kQuietMs);
        QCOMPARE(delegate.hidden, 0);
        QCOMPARE(delegate.shown, 0);
        QCOMPARE(delegate.closed, 0);
        QVERIFY(view->isVisible());
        QVERIFY(panel.findChildren<AvatorRotataAnimationWidget *>(QString(), Qt::FindDirectChildrenOnly).isEmpty());
    }
};

KY_TEST_MAIN(TestMeetingStateWidgetBridge)
#include "tst_meetingstatewidget_bridge.moc"
