// Launch URLs on the real event bus against the simulated SDK: a join URL published before the login window
// exists, the call placed once whichever of the server configuration and the connection comes second, what the
// meeting's end leaves behind, a token sign-in that hands over, a sign-on code nobody waits for, and a URL's server
// that reaches the SDK without being stored.

#include "apppaths.h"
#include "events/kyeventbus.h"
#include "homewidget.h"
#include "joinmeetingwithurl.h"
#include "kyawakeevent.h"
#include "kycache.h"
#include "kycachekeys.h"
#include "kymeetingwindow.h"
#include "kymodifynamedialog.h"
#include "kysqlcipherdriver.h"
#include "kytest.h"
#include "loginaccountstore.h"
#include "loginwindow.h"
#include "meetingwindow.h"
#include "pyxasdkadaptor.h"
#include "pyxasimcontrol.h"
#include "simsdkfixture.h"
#include "ui_loginwindow.h"
#include "uiconfig.h"
#include "videocell.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <memory>

using namespace PyxaSDK;

namespace {
constexpr int kWaitMs = 10000;
const QString kJoinUrl = QStringLiteral("vantor://joinmeeting?number=9200001&displayName=Tester");

HomeWidget *shownHome()
{
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (auto *home = qobject_cast<HomeWidget *>(w); home && home->isVisible())
            return home;
    }
    return nullptr;
}

void publish(const QString &url)
{
    std::unique_ptr<KyAwakeEvent> event(KyAwakeEvent::fromSchemeUrl(url));
    QVERIFY(event);
    KyEventBus::instance()->publish(event.get());
}
} // namespace

class TestLoginWindowScheme : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    PyxaSdkAdaptor *m_adaptor = nullptr;
    PyxaSim::IPyxaSimControl *m_control = nullptr;

    int calls(const char *operation) { return SimSdkFixture::count(m_control, QLatin1String(operation)); }

    // The join URL's call, placed by `login` after the join-by-link window signed in anonymously.
    void joinAnonymously(LoginWindow &login)
    {
        publish(kJoinUrl);
        QTRY_VERIFY_WITH_TIMEOUT(login.joinWindow(), kWaitMs);
        QTRY_VERIFY_WITH_TIMEOUT(SimSdkFixture::count(m_control, QStringLiteral("makeCall")) >= 1, kWaitMs);
        QTRY_VERIFY_WITH_TIMEOUT(login.meetingFacade(), kWaitMs);
        QVERIFY(!login.joinWindow());
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        // Launch URLs are acted on once the privacy notice was accepted.
        KyCache::instance()->set(true, KyCacheKeys::privacyDisplayed());
        KySqlCipherDriver::registerDriver();
        VideoCell::registerFactory();
        MeetingWindow::registerFactory();
        HomeWidget::registerFactory();
        m_adaptor = PyxaSdkAdaptor::getInstance();
        QCOMPARE(SimSdkFixture::startAdaptor(m_dir.filePath(QStringLiteral("logs"))), 0);
        m_control = SimSdkFixture::control();
        QVERIFY(m_control);
    }

    void cleanup()
    {
        m_adaptor->dropCall();
        m_adaptor->logout();
        QVERIFY(m_control->sync(kWaitMs));
        KyEventBus::instance()->removeStickyEvent(KyAwakeEvent::EventType);
        QTest::qWait(50);
        // Deleting one window may delete others (its pickers, its join window): each is looked at while alive.
        QList<QPointer<QWidget>> windows;
        for (QWidget *w : QApplication::topLevelWidgets())
            windows << w;
        for (const QPointer<QWidget> &w : windows) {
            if (w && (qobject_cast<HomeWidget *>(w.data()) || qobject_cast<LoginWindow *>(w.data()) ||
                      qobject_cast<joinmeetingwithurl *>(w.data())))
                delete w.data();
        }
        QCoreApplication::processEvents();
        m_control->clearScripts();
        m_control->clearCallLog();
    }

    // A join URL that arrived before the window existed: the join-by-link window opens, signs in anonymously about
    // a second later, and the call follows once. The login window is not shown again between the sign-in and the
    // call.
    void joinUrlBeforeTheWindow()
    {
        publish(kJoinUrl);
        QElapsedTimer clock;
        clock.start();
        LoginWindow login(0, nullptr);
        login.show();
        QTRY_VERIFY_WITH_TIMEOUT(login.joinWindow(), kWaitMs);
        QVERIFY(!login.isVisible());
        QTRY_VERIFY_WITH_TIMEOUT(SimSdkFixture::count(m_control, QStringLiteral("anomousLogin")) >= 1, kWaitMs);
        QVERIFY(clock.elapsed() >= 900);
        QTRY_VERIFY_WITH_TIMEOUT(!login.joinWindow(), kWaitMs);
        QVERIFY(!login.isVisible());
        QTRY_VERIFY_WITH_TIMEOUT(SimSdkFixture::count(m_control, QStringLiteral("makeCall")) >= 1, kWaitMs);
        QVERIFY(!login.isVisible());
        const QJsonObject call = SimSdkFixture::lastArguments(m_control, QStringLiteral("makeCall"));
        QCOMPARE(call.value(QStringLiteral("number")).toString(), QStringLiteral("9200001"));
        QCOMPARE(call.value(QStringLiteral("displayName")).toString(), QStringLiteral("Tester"));
        QVERIFY(login.meetingFacade());
    }

    // The call waits for both the server configuration and the connection, in either order, and is placed once.
    void callAfterBothSignals_data()
    {
        QTest::addColumn<bool>("configFirst");
        QTest::newRow("connection first") << false;
        QTest::newRow("configuration first") << true;
    }
    void callAfterBothSignals()
    {
        QFETCH(bool, configFirst);
        // The anonymous sign-in answers with the two signals in the chosen order.
        m_control->scriptAnswer("anomousLogin", [configFirst](IPyxaSDKCallbacks &cb) {
            KyAccountInfo guest;
            guest.displayName = "Tester";
            cb.onLoginStateChanged(KyLoginState_SIGNING_IN, KyError_NONE, KyAccountInfo());
            cb.onLoginStateChanged(KyLoginState_SIGNED_IN, KyError_NONE, guest);
            if (configFirst)
                cb.onServerConfigChanged(KyServerConfig());
            cb.onNetworkStateChanged(true, "127.0.0.1");
            if (!configFirst)
                cb.onServerConfigChanged(KyServerConfig());
        });
        LoginWindow login(0, nullptr);
        joinAnonymously(login);
        // Later signals of either kind place nothing more.
        emit m_adaptor->sigServerConfig(KyServerConfig());
        emit m_adaptor->sigConnectionChanged(true, QStringLiteral("127.0.0.1"));
        QVERIFY(m_control->sync(kWaitMs));
        QCoreApplication::processEvents();
        QCOMPARE(calls("makeCall"), 1);
    }

    // The end of an anonymous meeting: a normal end brings the login window back and forgets the URL; a refusal of
    // anonymous callers opens the phone registration (public service); the dump folder goes a second later.
    void meetingEnd_data()
    {
        QTest::addColumn<QString>("reason");
        QTest::addColumn<bool>("registration");
        QTest::newRow("normal") << QStringLiteral("STATE:200") << false;
        QTest::newRow("anonymous refused") << QStringLiteral("CHARGE:628") << true;
    }
    void meetingEnd()
    {
        QFETCH(QString, reason);
        QFETCH(bool, registration);
        LoginWindow login(0, nullptr);
        joinAnonymously(login);
        // Asking for the folder's path creates it: the path is asked once.
        const QString dumps = AppPaths::aeDumperDir();
        QVERIFY(QDir().mkpath(dumps));
        QFile dump(dumps + QStringLiteral("/dump.txt"));
        QVERIFY(dump.open(QIODevice::WriteOnly));
        dump.close();

        login.onMeetingEnd(reason);
        QVERIFY(!login.meetingFacade());
        QVERIFY(QFileInfo::exists(dumps));
        QTRY_VERIFY_WITH_TIMEOUT(!QFileInfo::exists(dumps), kWaitMs);
        QTRY_VERIFY_WITH_TIMEOUT(SimSdkFixture::count(m_control, QStringLiteral("logout")) >= 1, kWaitMs);
        if (registration) {
            QVERIFY(login.joinWindow());
            QTRY_VERIFY_WITH_TIMEOUT(login.joinWindow()->hasRegisterWindow(), kWaitMs);
            return;
        }
        QVERIFY(!login.joinWindow());
        QVERIFY(login.isVisible());
        QVERIFY(!KyEventBus::instance()->stickyEvent(KyAwakeEvent::EventType));
        // No replay: a new window opens no join-by-link window.
        LoginWindow next(0, nullptr);
        QTest::qWait(100);
        QVERIFY(!next.joinWindow());
    }

    // A token URL signs in and hands over; the next start signs in by itself.
    void tokenUrlSignsInAndHandsOver()
    {
        auto *login = new LoginWindow(0, nullptr);
        QPointer<LoginWindow> guard(login);
        login->show();
        publish(
            QStringLiteral("vantor://joinmeeting?loginType=login&loginPath=/sso&loginToken=demo-token&userName=demo"));
        QTRY_VERIFY_WITH_TIMEOUT(SimSdkFixture::count(m_control, QStringLiteral("login")) >= 1, kWaitMs);
        QTRY_VERIFY_WITH_TIMEOUT(shownHome(), kWaitMs);
        QTRY_VERIFY_WITH_TIMEOUT(!guard, kWaitMs);
        QCOMPARE(shownHome()->displayNameLabel()->text(), QStringLiteral("Demo User"));
        QCOMPARE(KyCache::instance()->getString(KyCacheKeys::loginAutoLoginStatus()), QStringLiteral("TRUE"));
    }

    // A launch link that signs in with a token and names a meeting: the call is placed from here with no home window
    // on the way, and the account's name-character list reaches the meeting's rename all the same ("!" is outside
    // it, "[" inside, which the built-in demo list refuses).
    void signedInLinkJoinGivesTheRenameTheNameRule()
    {
        m_control->scriptAnswer("getUserServerConfig", [](IPyxaSDKCallbacks &cb) {
            KyExclusiveNameCharactersResult result;
            result.characters = "a-z;[;";
            cb.onGetExclusiveNameCharactersResult(result);
        });
        auto *login = new LoginWindow(0, nullptr);
        login->show();
        publish(QStringLiteral("vantor://joinmeeting?number=9200001&loginType=login&loginPath=/sso&"
                               "loginToken=demo-token&userName=demo"));
        QTRY_VERIFY_WITH_TIMEOUT(calls("makeCall") >= 1, kWaitMs);
        QTRY_VERIFY_WITH_TIMEOUT(login->meetingFacade(), kWaitMs);
        QVERIFY(!m_adaptor->isAnomousLogin());
        QTRY_COMPARE_WITH_TIMEOUT(KyCache::instance()->getString(KyCacheKeys::nameSupportCharacters()),
                                  QStringLiteral("a-z;[;"), kWaitMs);
        QVERIFY(!shownHome());

        KyModifyNameDialog rename;
        rename.setName(QStringLiteral("demo"));
        auto *input = rename.findChild<QLineEdit *>(QStringLiteral("inputLine"));
        auto *sure = rename.findChild<QPushButton *>(QStringLiteral("sureBtn"));
        QVERIFY(input && sure);
        input->clear();
        QTest::keyClicks(input, QStringLiteral("ab!"));
        QVERIFY(!sure->isEnabled());
        input->clear();
        QTest::keyClicks(input, QStringLiteral("ab["));
        QVERIFY(sure->isEnabled());
    }

    // A restart after a token sign-in: the new process hands the token URL on while the automatic sign-in waits to
    // start. With no saved account the automatic sign-in has nothing to sign in with and the URL's token signs in
    // again; with a saved account the automatic sign-in goes first and the URL is left aside.
    void tokenUrlDuringAutomaticSignIn_data()
    {
        QTest::addColumn<bool>("savedAccount");
        QTest::newRow("token account, nothing saved") << false;
        QTest::newRow("saved account") << true;
    }
    void tokenUrlDuringAutomaticSignIn()
    {
        QFETCH(bool, savedAccount);
        for (const auto &account : LoginAccountStore::load())
            QVERIFY(LoginAccountStore::remove(account.first));
        if (savedAccount)
            QVERIFY(LoginAccountStore::save(QStringLiteral("demo"), QStringLiteral(KY_SIM_DEMO_PASSWORD)));
        KyCache::instance()->set(QStringLiteral("TRUE"), KyCacheKeys::loginAutoLoginStatus());
        auto *login = new LoginWindow(0, nullptr);
        QPointer<LoginWindow> guard(login);
        login->show();
        QVERIFY(login->isAutoLoginTimerActive());
        QVERIFY(!login->form()->bt_login->isEnabled());
        publish(
            QStringLiteral("vantor://joinmeeting?loginType=login&loginPath=/sso&loginToken=demo-token&userName=demo"));
        QTRY_VERIFY_WITH_TIMEOUT(shownHome(), kWaitMs);
        QTRY_VERIFY_WITH_TIMEOUT(!guard, kWaitMs);
        QVERIFY(m_control->sync(kWaitMs));
        QCOMPARE(calls("autoLogin"), savedAccount ? 1 : 0);
        QCOMPARE(calls("login"), savedAccount ? 0 : 1);
        if (!savedAccount) {
            const QJsonObject call = SimSdkFixture::lastArguments(m_control, QStringLiteral("login"));
            QVERIFY2(QJsonDocument(call).toJson().contains("demo-token"), QJsonDocument(call).toJson().constData());
        }
        QCOMPARE(shownHome()->displayNameLabel()->text(), QStringLiteral("Demo User"));
        for (const auto &account : LoginAccountStore::load())
            LoginAccountStore::remove(account.first);
        KyCache::instance()->set(QStringLiteral("FALSE"), KyCacheKeys::loginAutoLoginStatus());
    }

    // A sign-on code while no sign-on waits for one only wakes the window.
    void signOnCodeNobodyWaitsFor()
    {
        LoginWindow login(1, nullptr);
        login.hide();
        publish(QStringLiteral("vantor://thridauth?code=demo-sso-code&type=sso"));
        QTRY_VERIFY_WITH_TIMEOUT(login.isVisible(), kWaitMs);
        QTest::qWait(1500);
        QVERIFY(m_control->sync(kWaitMs));
        QCOMPARE(calls("SSOLogin"), 0);
        QCOMPARE(calls("thirdPartyLogin"), 0);
        QCOMPARE(login.form()->stackedWidget->currentIndex(), 0);
    }

    // A URL's server reaches the SDK for this run; the stored address stays.
    void urlServerIsNotStored()
    {
        KyCache *cache = KyCache::instance();
        const QString host = cache->getString(KyCacheKeys::serverConfigServerName());
        const QString port = cache->getString(KyCacheKeys::serverConfigHttpsPort());
        LoginWindow login(1, nullptr);
        m_control->clearCallLog();
        publish(QStringLiteral("vantor://joinmeeting?accessServer=other.example.invalid&httpsPort=8443"));
        QTRY_VERIFY_WITH_TIMEOUT(SimSdkFixture::count(m_control, QStringLiteral("updateRestServer")) >= 1, kWaitMs);
        QCOMPARE(SimSdkFixture::lastArguments(m_control, QStringLiteral("updateRestServer"))
                     .value(QStringLiteral("server"))
                     .toString(),
                 QStringLiteral("other.example.invalid:8443"));
        QCOMPARE(cache->getString(KyCacheKeys::serverConfigServerName()), host);
        QCOMPARE(cache->getString(KyCacheKeys::serverConfigHttpsPort()), port);
        QVERIFY(UIConfig::instance()->host != QLatin1String("other.example.invalid"));
    }
};

KY_TEST_MAIN(TestLoginWindowScheme)
#include "tst_loginwindow_scheme.moc"
