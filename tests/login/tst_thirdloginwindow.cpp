// The other-platform window against the simulated SDK and a real browser: the service's authorities, the lookups
// by domain and e-mail, the embedded sign-on window on a loopback page and the redirect through the client's URL
// scheme, which signs in only while this window's own sign-on window is open.

#include "baselineedit.h"
#include "h5loadwidget.h"
#include "h5manager.h"
#include "kycache.h"
#include "kycachekeys.h"
#include "kyclientschemes.h"
#include "kytest.h"
#include "kywebview.h"
#include "logmessage.h"
#include "pyxasdkadaptor.h"
#include "pyxasimcontrol.h"
#include "simsdkfixture.h"
#include "ssologinwebpage.h"
#include "thirdloginwindow.h"

#include <QCheckBox>
#include <QDesktopServices>
#include <QJsonObject>
#include <QLabel>
#include <QListView>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QWebEnginePage>
#include <QWebEngineView>

#include <memory>

namespace {
constexpr int kWaitMs = 20000;

void registerSchemes()
{
    KyClientSchemes::registerSchemes();
}
Q_CONSTRUCTOR_FUNCTION(registerSchemes)

// %1: the authorities; %2, %3: the sign-on pages of the loopback server.
const char kScenario[] = R"({
  "accounts": [{"account": "carol", "password": "Carol123", "userId": 30001, "displayName": "Carol",
                "ssoCode": "YWJj="}],
  "authorities": [%1],
  "ssoDomains": [
    {"domain": "acme", "emailSuffix": "acme.example", "url": "%2", "embedded": true},
    {"domain": "idle", "emailSuffix": "idle.example", "url": "%3", "embedded": true},
    {"domain": "outside", "url": "https://sso.outside.example/login", "embedded": false},
    {"domain": "local", "url": "file:///etc/hostname", "embedded": false}
  ]
})";

const char kTwoAuthorities[] = R"({"id": "ca-1", "name": "第一认证中心", "loginUrl": "https://ca1.example/login"},
                                  {"id": "ca-2", "name": "Second CA", "loginUrl": "https://ca2.example/login"})";
const char kOtherAuthority[] = R"({"id": "ca-3", "name": "Third CA", "loginUrl": "file:///etc/passwd"})";

// Pages of the loopback server: one that finishes a sign-on at once, one that stays; one whose frame goes to the
// redirect and one that goes to a web address carrying the redirect's text in its query, each of which then ends
// the sign-on from its main frame with the code "main".
QByteArray page(const QByteArray &name)
{
    if (name == "redirect.html")
        return "<html><body><script>"
               "window.onload = function() { location.href = 'vantor://thridauth?code=YWJj%3D&type=x'; };"
               "</script></body></html>";
    const QByteArray finish = "<script>window.onload = function() { setTimeout(function() { "
                              "location.href = 'vantor://thridauth?code=main'; }, 500); };</script>";
    if (name == "frame.html")
        return "<html><body><iframe src=\"vantor://thridAuth?code=frame\"></iframe>" + finish + "</body></html>";
    if (name == "query.html")
        return "<html><body><script>"
               "location.href = '/landing.html?next=vantor://thridAuth?code=query';"
               "</script></body></html>";
    if (name == "landing.html")
        return "<html><body>landing" + finish + "</body></html>";
    return "<html><body>idle</body></html>";
}

class PageServer : public QTcpServer
{
public:
    QString url(const char *name) const
    {
        return QStringLiteral("http://127.0.0.1:%1/%2").arg(serverPort()).arg(QLatin1String(name));
    }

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
            const QByteArray path = request.split(' ').value(1).split('?').value(0);
            const QByteArray body = page(path.mid(path.lastIndexOf('/') + 1));
            socket->write("HTTP/1.1 200 OK\r\nContent-Type: text/html; charset=utf-8\r\nContent-Length: " +
                          QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n" + body);
            socket->disconnectFromHost();
        });
    }
};

// Addresses handed to the system browser.
class OpenedUrls : public QObject
{
    Q_OBJECT

public:
    QList<QUrl> urls;

public slots:
    void open(const QUrl &url) { urls << url; }
};

// With KY_TEST_SCREENSHOT set, the screen as the user sees it, saved under that path with `suffix` added.
void screenshot(QWidget *window, const char *suffix)
{
    const QByteArray shot = qgetenv("KY_TEST_SCREENSHOT");
    if (shot.isEmpty())
        return;
    QTest::qWait(300);
    window->screen()->grabWindow(0).save(QString::fromLocal8Bit(shot) + QLatin1String(suffix) + ".png");
}

template <typename T> T *child(QWidget *window, const char *name)
{
    return window->findChild<T *>(QLatin1String(name));
}
} // namespace

class TestThirdLoginWindow : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    PyxaSim::IPyxaSimControl *m_control = nullptr;
    PageServer m_server;
    OpenedUrls m_opened;

    void loadScenario(const QString &authorities)
    {
        const QString json =
            QString::fromUtf8(kScenario).arg(authorities, m_server.url("redirect.html"), m_server.url("idle.html"));
        std::string error;
        QVERIFY2(m_control->loadScenario(json.toUtf8().constData(), &error), error.c_str());
        m_control->clearCallLog();
    }

    // A window whose authority list has arrived.
    std::unique_ptr<ThirdLoginWindow> newWindow()
    {
        auto window = std::make_unique<ThirdLoginWindow>(nullptr, QPoint(40, 50));
        window->show();
        return window;
    }

    // Types `text` on the single-sign-on page and presses Continue.
    static void lookUp(ThirdLoginWindow *window, const QString &text)
    {
        child<BaseLineEdit>(window, "sso_lineedit")->setText(text);
        child<QPushButton>(window, "continue_btn")->click();
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        QCOMPARE(SimSdkFixture::startAdaptor(m_dir.filePath(QStringLiteral("logs"))), 0);
        m_control = SimSdkFixture::control();
        QVERIFY(m_control);
        QVERIFY(m_server.listen(QHostAddress::LocalHost));
        H5Manager::getInstance()->init();
        QDesktopServices::setUrlHandler(QStringLiteral("https"), &m_opened, "open");
        QDesktopServices::setUrlHandler(QStringLiteral("http"), &m_opened, "open");
        QDesktopServices::setUrlHandler(QStringLiteral("file"), &m_opened, "open");
    }

    void init()
    {
        loadScenario(QString::fromUtf8(kTwoAuthorities));
        m_opened.urls.clear();
        KyCache::instance()->set(false, KyCacheKeys::loginSso_RememberDomain());
        KyCache::instance()->set(QString(), KyCacheKeys::loginSso_Domain());
    }

    // The service's authorities fill the selector; Continue hands the chosen one's page to the system browser, and
    // the list's rows follow every later answer.
    void authorities()
    {
        auto window = newWindow();
        QTRY_COMPARE_WITH_TIMEOUT(window->authorityList().size(), size_t(2), kWaitMs);
        QCOMPARE(child<BaseLineEdit>(window.get(), "company_name_lineedit")->text(), QStringLiteral("第一认证中心"));
        child<QPushButton>(window.get(), "third_login_btn")->click();
        auto *continueButton = child<QPushButton>(window.get(), "continue_btn");
        QVERIFY(continueButton->isEnabled());
        continueButton->click();
        QCOMPARE(m_opened.urls, QList<QUrl>{QUrl(QStringLiteral("https://ca1.example/login"))});

        window->on_arrow_btn_clicked();
        auto *list = window->findChild<QListView *>();
        QVERIFY(list && list->isVisible());
        QCOMPARE(list->model()->rowCount(), 2);
        screenshot(window.get(), "-authorities");
        window->listViewClicked(list->model()->index(1, 0));
        QVERIFY(!list->isVisible());
        continueButton->click();
        QCOMPARE(m_opened.urls.last(), QUrl(QStringLiteral("https://ca2.example/login")));

        loadScenario(QString::fromUtf8(kOtherAuthority));
        PyxaSdkAdaptor::getInstance()->getThirdLoginCompanyInfo();
        QTRY_COMPARE_WITH_TIMEOUT(list->model()->rowCount(), 1, kWaitMs);
        QCOMPARE(list->model()->index(0, 0).data().toString(), QStringLiteral("Third CA"));
        // Only web addresses go to the system browser.
        const int opened = m_opened.urls.size();
        continueButton->click();
        QCOMPARE(m_opened.urls.size(), opened);
    }

    // What Continue does with the typed text in domain and e-mail mode, and what a lookup's answer does.
    void lookups_data()
    {
        QTest::addColumn<bool>("emailMode");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("error");       // shown in the error line, empty: none
        QTest::addColumn<QString>("domainAfter"); // the field's text afterwards
        QTest::addColumn<QString>("opened");      // handed to the system browser
        QTest::newRow("domain shaped like an address") << false << "a@acme.example"
                                                       << "企业域名不存在，请重新输入"
                                                       << "a@acme.example"
                                                       << "";
        QTest::newRow("unknown domain") << false << "nobody"
                                        << "企业域名不存在，请重新输入"
                                        << "nobody"
                                        << "";
        QTest::newRow("browser domain") << false << "outside"
                                        << ""
                                        << "outside"
                                        << "https://sso.outside.example/login";
        QTest::newRow("browser domain, not a web address") << false << "local"
                                                           << ""
                                                           << "local"
                                                           << "";
        QTest::newRow("not an address") << true << "acme"
                                        << "未找到匹配域名"
                                        << "acme"
                                        << "";
        QTest::newRow("unknown address") << true << "a@nowhere.example"
                                         << "未找到匹配域名"
                                         << "a@nowhere.example"
                                         << "";
        QTest::newRow("address found") << true << "a.b+c@ACME.example"
                                       << ""
                                       << "acme"
                                       << "";
    }

    void lookups()
    {
        QFETCH(bool, emailMode);
        QFETCH(QString, text);
        QFETCH(QString, error);
        QFETCH(QString, domainAfter);
        QFETCH(QString, opened);
        auto window = newWindow();
        child<QPushButton>(window.get(), "sso_login_btn")->click();
        if (emailMode)
            child<QPushButton>(window.get(), "search_btn")->click();
        const int lookupsBefore = SimSdkFixture::count(m_control, QStringLiteral("getSSOInfoWithEmail"));
        lookUp(window.get(), text);
        auto *errorLabel = child<QLabel>(window.get(), "error_label");
        auto *field = child<BaseLineEdit>(window.get(), "sso_lineedit");
        if (!error.isEmpty()) {
            QTRY_VERIFY_WITH_TIMEOUT(errorLabel->isVisible(), kWaitMs);
            QCOMPARE(errorLabel->text(), error);
            if (QByteArray(QTest::currentDataTag()) == "unknown address")
                screenshot(window.get(), "-email");
        } else {
            QVERIFY(m_control->waitForOperation("getSSOInfoWithEmail", lookupsBefore + 1, kWaitMs));
            QTRY_COMPARE_WITH_TIMEOUT(field->text(), domainAfter, kWaitMs);
            if (!opened.isEmpty())
                QTRY_COMPARE_WITH_TIMEOUT(m_opened.urls, QList<QUrl>{QUrl(opened)}, kWaitMs);
            QVERIFY(m_control->sync(kWaitMs));
            QCoreApplication::processEvents();
            QVERIFY(!errorLabel->isVisible());
        }
        QCOMPARE(field->text(), domainAfter);
        if (opened.isEmpty())
            QVERIFY(m_opened.urls.isEmpty());
        QVERIFY(!window->ssoWebWindow());
        // A found address switches back to domain mode.
        QCOMPARE(child<QPushButton>(window.get(), "search_btn")->isHidden(),
                 emailMode && error.isEmpty() ? false : emailMode);
    }

    // The remembered domain: emptied by each click on the box, stored by Continue in domain mode.
    void rememberedDomain()
    {
        auto window = newWindow();
        child<QPushButton>(window.get(), "sso_login_btn")->click();
        child<QCheckBox>(window.get(), "checkBox")->click();
        QVERIFY(KyCache::instance()->getBool(KyCacheKeys::loginSso_RememberDomain(), false));
        lookUp(window.get(), QStringLiteral("a@acme.example"));
        QCOMPARE(KyCache::instance()->getString(KyCacheKeys::loginSso_Domain()), QStringLiteral("a@acme.example"));
        window.reset();

        window = newWindow();
        QCOMPARE(child<BaseLineEdit>(window.get(), "sso_lineedit")->text(), QStringLiteral("a@acme.example"));
        child<QCheckBox>(window.get(), "checkBox")->click();
        QCOMPARE(KyCache::instance()->getString(KyCacheKeys::loginSso_Domain()), QString());
    }

    // The embedded sign-on: the loopback page's redirect signs in the account bound to the decoded code, closes
    // the web window and hands back to the login window.
    void embeddedSignOn()
    {
        auto window = newWindow();
        QSignalSpy closed(window.get(), &ThirdLoginWindow::sigThirdLoginWindowClose);
        QSignalSpy results(PyxaSdkAdaptor::getInstance(), &PyxaSdkAdaptor::sigLoginResult);
        child<QPushButton>(window.get(), "sso_login_btn")->click();
        lookUp(window.get(), QStringLiteral("acme"));
        QTRY_VERIFY_WITH_TIMEOUT(window->ssoWebWindow(), kWaitMs);
        QPointer<H5LoadWidget> web = window->ssoWebWindow();
        QVERIFY(web->isVisible());

        QTRY_COMPARE_WITH_TIMEOUT(closed.count(), 1, kWaitMs);
        QCOMPARE(closed.first().at(0).toBool(), true);
        QCOMPARE(closed.first().at(1).toPoint(), window->frameGeometry().topLeft());
        const QJsonObject call = SimSdkFixture::lastArguments(m_control, QStringLiteral("SSOLogin"));
        QCOMPARE(call.value(QStringLiteral("code")).toString(), QStringLiteral("YWJj="));
        QCOMPARE(call.value(QStringLiteral("type")).toString(), QStringLiteral("x"));
        QVERIFY(!window->ssoWebWindow());
        QTRY_VERIFY_WITH_TIMEOUT(web.isNull(), kWaitMs);
        const auto signedIn = [&] {
            for (const QList<QVariant> &r : qAsConst(results)) {
                if (r.at(0).value<PyxaSdkAdaptor::KyLoginState>() == PyxaSDK::KyLoginState_SIGNED_IN)
                    return r.at(2).value<PyxaSdkAdaptor::KyAccountInfo>().userId == 30001;
            }
            return false;
        };
        QTRY_VERIFY_WITH_TIMEOUT(signedIn(), kWaitMs);
        QCOMPARE(SimSdkFixture::count(m_control, QStringLiteral("SSOLogin")), 1);
    }

    // The demo enterprise's page shipped with the simulator: its button signs in the demo account.
    void demoSignOnPage()
    {
        m_control->loadDemoScenario();
        m_control->clearCallLog();
        auto window = newWindow();
        QSignalSpy closed(window.get(), &ThirdLoginWindow::sigThirdLoginWindowClose);
        child<QPushButton>(window.get(), "sso_login_btn")->click();
        child<QPushButton>(window.get(), "search_btn")->click();
        lookUp(window.get(), QStringLiteral("someone@sim-enterprise.invalid"));
        auto *field = child<BaseLineEdit>(window.get(), "sso_lineedit");
        QTRY_COMPARE_WITH_TIMEOUT(field->text(), QStringLiteral("sim-enterprise"), kWaitMs);
        child<QPushButton>(window.get(), "continue_btn")->click();
        QTRY_VERIFY_WITH_TIMEOUT(window->ssoWebWindow(), kWaitMs);
        QWebEnginePage *page = window->ssoWebWindow()->webView()->page();
        bool ready = false;
        const auto buttonShown = [&] {
            page->runJavaScript(QStringLiteral("!!document.getElementById('signin')"),
                                [&ready](const QVariant &shown) { ready = shown.toBool(); });
            return ready;
        };
        QTRY_VERIFY_WITH_TIMEOUT(buttonShown(), kWaitMs);
        screenshot(window.get(), "-signon");
        page->runJavaScript(QStringLiteral("document.getElementById('signin').click();"));
        QTRY_COMPARE_WITH_TIMEOUT(closed.count(), 1, kWaitMs);
        const QJsonObject call = SimSdkFixture::lastArguments(m_control, QStringLiteral("SSOLogin"));
        QCOMPARE(call.value(QStringLiteral("code")).toString(), QStringLiteral("demo-sso-code"));
        QCOMPARE(call.value(QStringLiteral("type")).toString(), QStringLiteral("sso"));
    }

    // Another lookup replaces the open sign-on window; a redirect from a page that is not this window's own, while
    // no sign-on window is open, signs nobody in.
    void foreignRedirect()
    {
        auto window = newWindow();
        QSignalSpy closed(window.get(), &ThirdLoginWindow::sigThirdLoginWindowClose);
        child<QPushButton>(window.get(), "sso_login_btn")->click();
        lookUp(window.get(), QStringLiteral("idle"));
        QTRY_VERIFY_WITH_TIMEOUT(window->ssoWebWindow(), kWaitMs);
        QPointer<H5LoadWidget> first = window->ssoWebWindow();
        lookUp(window.get(), QStringLiteral("idle"));
        QTRY_VERIFY_WITH_TIMEOUT(window->ssoWebWindow() && window->ssoWebWindow() != first, kWaitMs);
        QTRY_VERIFY_WITH_TIMEOUT(first.isNull(), kWaitMs);
        // The user closes the sign-on window.
        window->ssoWebWindow()->close();

        QSignalSpy relayed(H5Manager::getInstance(), &H5Manager::sigThirdLogin);
        QWebEngineView other;
        other.resize(300, 200);
        other.show();
        static QAtomicInt refusals;
        refusals = 0;
        const KyLogSink previous = KyLog::sink();
        KyLog::setSink([](const char *line) {
            if (QByteArray(line).contains("MySchemeHandler::requestStarted refused vantor://thridauth"))
                ++refusals;
        });
        other.load(QUrl(m_server.url("redirect.html")));
        // A page the client did not load in a view of its own is not even relayed: the scheme handler refuses it.
        QTRY_COMPARE_WITH_TIMEOUT(refusals.loadAcquire(), 1, kWaitMs);
        KyLog::setSink(previous);
        QCoreApplication::processEvents();
        QCOMPARE(relayed.count(), 0);
        QCOMPARE(SimSdkFixture::count(m_control, QStringLiteral("SSOLogin")), 0);
        QCOMPARE(closed.count(), 0);
    }

    // The sign-on page reports a redirect of its main frame only: not one of a frame in it, not a web address that
    // carries the redirect's text. Each page ends with a main-frame redirect, the only one reported.
    void redirectReportedFromTheMainFrameOnly_data()
    {
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("code");
        QTest::newRow("main frame") << "redirect.html"
                                    << "YWJj=";
        QTest::newRow("frame") << "frame.html"
                               << "main";
        QTest::newRow("text in a web address") << "query.html"
                                               << "main";
    }

    void redirectReportedFromTheMainFrameOnly()
    {
        QFETCH(QString, page);
        QFETCH(QString, code);
        H5LoadWidget window(nullptr, false);
        auto *signOn = qobject_cast<SSOLoginWebPage *>(window.webView()->page());
        QVERIFY(signOn);
        QSignalSpy reported(signOn, &SSOLoginWebPage::sigSSOLoginSuccess);
        window.show();
        window.load(QUrl(m_server.url(page.toLatin1().constData())));
        QTRY_COMPARE_WITH_TIMEOUT(reported.count(), 1, kWaitMs);
        QTest::qWait(300);
        QCOMPARE(reported.count(), 1);
        QCOMPARE(reported.first().first().toMap().value(QStringLiteral("code")).toString(), code);
    }

    // The page's own map of a redirect: decoded items, a later item of one name wins.
    void redirectItems_data()
    {
        QTest::addColumn<QString>("url");
        QTest::addColumn<QVariantMap>("items");
        QTest::newRow("padded code") << "vantor://thridAuth?code=YWJj%3D&type=x"
                                     << QVariantMap{{"code", "YWJj="}, {"type", "x"}};
        QTest::newRow("nothing after ?") << "vantor://thridAuth?" << QVariantMap{};
        QTest::newRow("value with =") << "vantor://thridAuth?code=a=b&type=c%26d"
                                      << QVariantMap{{"code", "a=b"}, {"type", "c&d"}};
        QTest::newRow("later item wins") << "vantor://thridAuth?code=1&code=2" << QVariantMap{{"code", "2"}};
    }

    void redirectItems()
    {
        QFETCH(QString, url);
        QFETCH(QVariantMap, items);
        QCOMPARE(SSOLoginWebPage::redirectItems(url), items);
    }
};

KY_TEST_MAIN(TestThirdLoginWindow)
#include "tst_thirdloginwindow.moc"
