// The login window's password sign-in against the simulated SDK with real saved accounts (SQLCipher file in the
// test's data root) and the home window stand-in: the hand-over, the answers of failed sign-ins, the wrong-password
// count, the forced password change, automatic sign-in and the saved-account box, and sign-out.

#include "commonsettingspage.h"
#include "homewidget.h"
#include "kycache.h"
#include "kycachekeys.h"
#include "kydialog.h"
#include "kysqlcipherdriver.h"
#include "kytest.h"
#include "loginaccountitemdelegate.h"
#include "loginaccountstore.h"
#include "loginflowkit.h"
#include "loginwindow.h"
#include "pyxasdkadaptor.h"
#include "pyxasimcontrol.h"
#include "repassworddialog.h"
#include "simsdkfixture.h"
#include "ui_loginwindow.h"
#include "uiconfig.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <QTimer>

#include <functional>

namespace {
constexpr int kWaitMs = 10000;
const QString kDemoPassword = QStringLiteral(KY_SIM_DEMO_PASSWORD);
const QString kWrong = QStringLiteral("用户名或密码不正确");
const QString kForgot = QStringLiteral("如果忘记密码请点击“忘记了”找回密码");

const char kScenario[] = R"({"moreAccounts": [
  {"account": "newcomer", "password": "Init@2024", "userId": 10002, "displayName": "New Comer",
   "mustChangePassword": true},
  {"account": "expired", "password": "Expired@2024", "userId": 10004, "displayName": "Expired User",
   "enterprise": true, "loginError": 3080, "loginErrorReason": "密码已过期"},
  {"account": "kicked", "password": "Kicked@2024", "userId": 10005, "displayName": "Kicked User",
   "kickOutAfterMs": 300, "kickOutReason": 4022}]})";

// The label's text as one line (the window wraps it to the label's width).
QString plain(const QLabel *label)
{
    QString text = label->text();
    text.remove(QLatin1Char('\n'));
    text.remove(QStringLiteral("<br/>"));
    return text;
}

// Runs `action` once on the forced password change while it is shown (the dialog runs its own exec()).
class ForcedChangeWatcher : public QObject
{
public:
    explicit ForcedChangeWatcher(std::function<void(RePasswordDialog *)> action) : m_action(std::move(action))
    {
        connect(&m_poll, &QTimer::timeout, this, [this] {
            for (QWidget *w : QApplication::allWidgets()) {
                auto *dialog = qobject_cast<RePasswordDialog *>(w);
                if (!dialog || !dialog->isVisible())
                    continue;
                m_poll.stop();
                seen = true;
                m_action(dialog);
                return;
            }
        });
        m_poll.start(5);
    }
    // The dialog was shown (it is deleted once its exec() returned).
    bool seen = false;

private:
    QTimer m_poll;
    std::function<void(RePasswordDialog *)> m_action;
};

HomeWidget *shownHome()
{
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (auto *home = qobject_cast<HomeWidget *>(w); home && home->isVisible())
            return home;
    }
    return nullptr;
}

LoginWindow *shownLogin()
{
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (auto *login = qobject_cast<LoginWindow *>(w); login && login->isVisible())
            return login;
    }
    return nullptr;
}
} // namespace

class TestLoginWindowSignIn : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    PyxaSdkAdaptor *m_adaptor = nullptr;
    PyxaSim::IPyxaSimControl *m_control = nullptr;

    static void type(LoginWindow &login, const QString &account, const QString &password)
    {
        login.form()->tv_account->lineEdit()->setText(account);
        login.form()->tv_password->setText(password);
    }

    // Signs in through the button and waits for the answer to bring page 0 back.
    void failOnce(LoginWindow &login, const QString &account)
    {
        m_control->clearCallLog();
        type(login, account, QStringLiteral("wrong"));
        login.form()->bt_login->click();
        QTRY_VERIFY_WITH_TIMEOUT(SimSdkFixture::count(m_control, QStringLiteral("login")) >= 1, kWaitMs);
        QVERIFY(m_control->sync(kWaitMs));
        QTRY_VERIFY_WITH_TIMEOUT(login.form()->label_login_error->isVisible(), kWaitMs);
        QCOMPARE(login.form()->stackedWidget->currentIndex(), 0);
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        KySqlCipherDriver::registerDriver();
        HomeWidget::registerFactory();
        m_adaptor = PyxaSdkAdaptor::getInstance();
        QCOMPARE(SimSdkFixture::startAdaptor(m_dir.filePath(QStringLiteral("logs"))), 0);
        m_control = SimSdkFixture::control();
        QVERIFY(m_control);
    }

    void init()
    {
        std::string error;
        QVERIFY2(m_control->loadScenario(kScenario, &error), error.c_str());
        for (const auto &account : LoginAccountStore::load())
            LoginAccountStore::remove(account.first);
        KyCache::instance()->set(QStringLiteral("FALSE"), KyCacheKeys::loginAutoLoginStatus());
        // The demo (user 10001) had its first call in an older client: the modal first-video guide stays away.
        KyCache::instance()->set(QStringLiteral("10001-"), KyCacheKeys::firstVideoUserIds());
    }

    void cleanup() { QVERIFY(LoginFlowKit::closeWindows(m_control)); }

    // The demo account with both boxes on: the home window shows its name, the calls of a sign-in come in order,
    // the account is saved with its password and automatic sign-in is on. Sign-out opens a mode-1 login window.
    void demoReachesHomeAndSignsOut()
    {
        auto *login = new LoginWindow(0, nullptr);
        QPointer<LoginWindow> guard(login);
        login->show();
        type(*login, QStringLiteral("demo"), kDemoPassword);
        login->form()->cb_remember_password->setChecked(true);
        login->form()->cb_auto_login->setChecked(true);
        QVERIFY(login->form()->bt_login->isEnabled());
        m_control->clearCallLog();
        login->form()->bt_login->click();
        QCOMPARE(login->form()->stackedWidget->currentIndex(), 2);

        QTRY_VERIFY_WITH_TIMEOUT(shownHome(), kWaitMs);
        QTRY_VERIFY_WITH_TIMEOUT(!guard, kWaitMs);
        HomeWidget *home = shownHome();
        QCOMPARE(home->displayNameLabel()->text(), QStringLiteral("Demo User"));
        QStringList order;
        for (const SimSdkFixture::Call &call : SimSdkFixture::calls(m_control)) {
            const QString op = call.operation;
            if (op == QLatin1String("eventReport") &&
                call.arguments.value(QStringLiteral("name")).toString() != QLatin1String("mmsCapabilities"))
                continue;
            if (QStringList{"login", "updateEnableUnmuteQuerySettings", "eventReport", "getMeetingRoomConfig",
                            "callHistory"}
                    .contains(op) &&
                !order.contains(op))
                order << op;
        }
        QCOMPARE(order, (QStringList{"login", "updateEnableUnmuteQuerySettings", "eventReport", "getMeetingRoomConfig",
                                     "callHistory"}));
        QCOMPARE(LoginAccountStore::load(),
                 (QList<LoginAccountStore::Account>{{QStringLiteral("demo"), kDemoPassword}}));
        QCOMPARE(KyCache::instance()->getString(KyCacheKeys::loginAutoLoginStatus()), QStringLiteral("TRUE"));

        QPointer<HomeWidget> homeGuard(home);
        // Signing out from the general settings page, confirmed in its dialog.
        QTimer confirm;
        QObject::connect(&confirm, &QTimer::timeout, [&confirm] {
            auto *dialog = qobject_cast<KyDialog *>(QApplication::activeModalWidget());
            if (!dialog)
                return;
            confirm.stop();
            for (KyDialogButton *button : dialog->findChildren<KyDialogButton *>()) {
                if (button->sign() == 1)
                    button->click();
            }
        });
        confirm.start(50);
        home->commonSettingsPage()->findChild<QPushButton *>(QStringLiteral("bt_logout"))->click();
        QTRY_VERIFY_WITH_TIMEOUT(!homeGuard, kWaitMs);
        LoginWindow *again = shownLogin();
        QVERIFY(again);
        QCOMPARE(again->mode(), 1);
        // Mode 1 fills the saved account but does not sign in by itself.
        QCOMPARE(again->form()->tv_account->currentText(), QStringLiteral("demo"));
        QCOMPARE(again->form()->tv_password->text(), kDemoPassword);
        QVERIFY(again->form()->cb_auto_login->isChecked());
        QVERIFY(!again->isAutoLoginTimerActive());
    }

    // Mode 0 with the saved account and "TRUE": both fields filled, automatic sign-in about 500 ms later; mode 1
    // and 2 only check the box.
    void automaticSignIn_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<bool>("signsIn");
        QTest::newRow("start") << 0 << true;
        QTest::newRow("after sign-out") << 1 << false;
        QTest::newRow("after kick-out") << 2 << false;
    }
    void automaticSignIn()
    {
        QFETCH(int, mode);
        QFETCH(bool, signsIn);
        QVERIFY(LoginAccountStore::save(QStringLiteral("demo"), kDemoPassword));
        KyCache::instance()->set(QStringLiteral("TRUE"), KyCacheKeys::loginAutoLoginStatus());
        m_control->clearCallLog();
        QElapsedTimer clock;
        clock.start();
        auto *login = new LoginWindow(mode, nullptr);
        QCOMPARE(login->form()->tv_account->currentText(), QStringLiteral("demo"));
        QCOMPARE(login->form()->tv_password->text(), kDemoPassword);
        QVERIFY(login->form()->cb_auto_login->isChecked());
        QCOMPARE(login->isAutoLoginTimerActive(), signsIn);
        if (!signsIn) {
            QTest::qWait(700);
            QCOMPARE(SimSdkFixture::count(m_control, QStringLiteral("autoLogin")), 0);
            delete login;
            return;
        }
        QVERIFY(!login->form()->bt_login->isEnabled());
        QTRY_VERIFY_WITH_TIMEOUT(SimSdkFixture::count(m_control, QStringLiteral("autoLogin")) == 1, kWaitMs);
        QVERIFY(clock.elapsed() >= 450);
        const QJsonObject call = SimSdkFixture::lastArguments(m_control, QStringLiteral("autoLogin"));
        QCOMPARE(call.value(QStringLiteral("account")).toString(), QStringLiteral("demo"));
        QTRY_VERIFY_WITH_TIMEOUT(shownHome(), kWaitMs);
    }

    // A wrong password shows the service's text; from the third failure of one account the fixed hint; another
    // account starts counting again.
    void wrongPasswordCount()
    {
        LoginWindow login(1, nullptr);
        login.show();
        const QStringList expected{kWrong, kWrong, kForgot, kForgot};
        for (const QString &text : expected) {
            failOnce(login, QStringLiteral("demo"));
            QCOMPARE(plain(login.form()->label_login_error), text);
        }
        QCOMPARE(login.failedCount(), 4);
        failOnce(login, QStringLiteral("someone"));
        QCOMPARE(plain(login.form()->label_login_error), kWrong);
        QCOMPARE(login.failedAccount(), QStringLiteral("someone"));
        QCOMPARE(login.failedCount(), 1);
    }

    // Scripted failures: the text each code shows, and which codes clear the count.
    void resultTable_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("reason");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("countCleared");
        QTest::newRow("1030 server text") << 1030 << QStringLiteral("授权已满") << QStringLiteral("授权已满") << true;
        QTest::newRow("1030 server text with markup")
            << 1030 << QStringLiteral("<b>授权已满</b>") << QStringLiteral("<b>授权已满</b>") << true;
        QTest::newRow("4103 server text")
            << 4103 << QStringLiteral("账号已锁定") << QStringLiteral("账号已锁定") << true;
        QTest::newRow("4104 public") << 4104 << QStringLiteral("x") << kForgot << false;
        QTest::newRow("5705") << 5705 << QStringLiteral("x") << QStringLiteral("您的登录认证已经失效，请重新登录")
                              << false;
        QTest::newRow("28") << 28 << QStringLiteral("x") << QStringLiteral("无法连接服务器，请稍后重试") << false;
        QTest::newRow("5") << 5 << QStringLiteral("x") << QStringLiteral("登录超时，请检查您的网络或者本机防火墙配置")
                           << false;
        QTest::newRow("1001 not sso") << 1001 << QStringLiteral("服务错误") << QStringLiteral("服务错误") << false;
    }
    void resultTable()
    {
        QFETCH(int, code);
        QFETCH(QString, reason);
        QFETCH(QString, text);
        QFETCH(bool, countCleared);
        LoginWindow login(1, nullptr);
        login.show();
        failOnce(login, QStringLiteral("demo"));
        QCOMPARE(login.failedCount(), 1);
        m_control->scriptResult("login", code, reason.toUtf8().constData());
        failOnce(login, QStringLiteral("demo"));
        QCOMPARE(plain(login.form()->label_login_error), text);
        // The service's own words are shown as written, never as markup.
        QCOMPARE(login.form()->label_login_error->textFormat(), Qt::PlainText);
        QCOMPARE(login.failedCount(), countCleared ? 0 : 1);
    }

    // A failed single sign-on (login type "sso") with 1001 shows the timeout text.
    void ssoFailureShowsTimeout()
    {
        LoginWindow login(1, nullptr);
        login.show();
        m_control->scriptResult("SSOLogin", 1001, "sso refused");
        m_adaptor->SSOLogin("code", "sso");
        QTRY_VERIFY_WITH_TIMEOUT(login.form()->label_login_error->isVisible(), kWaitMs);
        QCOMPARE(plain(login.form()->label_login_error), QStringLiteral("登录超时，请检查您的网络或者本机防火墙配置"));
    }

    // 2043: the second step by code with the calling code of the answer, or the one at the start of the account;
    // digits of the code elsewhere in the number stay.
    void twoStepPage_data()
    {
        QTest::addColumn<QString>("account");
        QTest::addColumn<QString>("json");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("number");
        QTest::newRow("answer") << QStringLiteral("demo") << QStringLiteral(R"({"account":"+44-7700900123"})")
                                << QStringLiteral("+44") << QStringLiteral("7700900123");
        QTest::newRow("account text") << QStringLiteral("+44-7744900123") << QStringLiteral("{}")
                                      << QStringLiteral("+44") << QStringLiteral("7744900123");
        QTest::newRow("plain number") << QStringLiteral("13844000044") << QStringLiteral("{}") << QStringLiteral("+86")
                                      << QStringLiteral("13844000044");
    }
    void twoStepPage()
    {
        QFETCH(QString, account);
        QFETCH(QString, json);
        QFETCH(QString, code);
        QFETCH(QString, number);
        LoginWindow login(1, nullptr);
        login.show();
        m_control->scriptResult("login", 2043, json.toUtf8().constData());
        type(login, account, QStringLiteral("x"));
        login.form()->bt_login->click();
        QTRY_COMPARE_WITH_TIMEOUT(login.form()->stackedWidget->currentIndex(), 9, kWaitMs);
        QCOMPARE(login.form()->le_tsvc_countryCode->text(), code);
        QVERIFY(!login.form()->le_tsvc_countryCode->isEnabled());
        QCOMPARE(login.form()->le_tsvc_account->text(), number);
    }

    // 3080 (an expired password): the enterprise policy is asked for, then the forced change; the new password is
    // saved and signs in again, which hands over.
    void expiredPasswordForcesChange()
    {
        auto *login = new LoginWindow(1, nullptr);
        login->show();
        type(*login, QStringLiteral("expired"), QStringLiteral("Expired@2024"));
        const QString fresh = QStringLiteral("Fresh@2025x");
        ForcedChangeWatcher watcher([&](RePasswordDialog *dialog) {
            dialog->findChild<QLineEdit *>(QStringLiteral("le_newPassword"))->setText(fresh);
            dialog->findChild<QLineEdit *>(QStringLiteral("le_checkPassword"))->setText(fresh);
            dialog->findChild<QPushButton *>(QStringLiteral("bt_ok"))->click();
        });
        login->form()->bt_login->click();
        QTRY_VERIFY_WITH_TIMEOUT(SimSdkFixture::count(m_control, QStringLiteral("getEnterpriseConfig")) >= 1, kWaitMs);
        QTRY_VERIFY_WITH_TIMEOUT(watcher.seen, kWaitMs);
        QTRY_VERIFY_WITH_TIMEOUT(SimSdkFixture::count(m_control, QStringLiteral("autoLogin")) == 1, kWaitMs);
        QCOMPARE(SimSdkFixture::lastArguments(m_control, QStringLiteral("autoLogin"))
                     .value(QStringLiteral("password"))
                     .toString(),
                 fresh);
        QVERIFY(LoginAccountStore::load().contains({QStringLiteral("expired"), fresh}));
        QTRY_VERIFY_WITH_TIMEOUT(shownHome(), kWaitMs);
    }

    // An initial password: the forced change instead of the home window; closed without a change the window stays
    // on page 0 and nothing hands over.
    void initialPasswordBlocksHandOver()
    {
        LoginWindow login(1, nullptr);
        login.show();
        type(login, QStringLiteral("newcomer"), QStringLiteral("Init@2024"));
        ForcedChangeWatcher watcher([](RePasswordDialog *dialog) { dialog->reject(); });
        login.form()->bt_login->click();
        QTRY_VERIFY_WITH_TIMEOUT(watcher.seen, kWaitMs);
        QVERIFY(m_control->sync(kWaitMs));
        QCoreApplication::processEvents();
        QCOMPARE(login.form()->stackedWidget->currentIndex(), 0);
        QVERIFY(!shownHome());
        QVERIFY(login.isVisible());
    }

    // The service signs the account out: the home window goes and a mode-2 login window takes its place.
    void kickOutReturnsToTheLoginWindow()
    {
        auto *login = new LoginWindow(1, nullptr);
        login->show();
        type(*login, QStringLiteral("kicked"), QStringLiteral("Kicked@2024"));
        login->form()->bt_login->click();
        QTRY_VERIFY_WITH_TIMEOUT(shownHome(), kWaitMs);
        QPointer<HomeWidget> home(shownHome());
        QTRY_VERIFY_WITH_TIMEOUT(!home, kWaitMs);
        LoginWindow *again = shownLogin();
        QVERIFY(again);
        QCOMPARE(again->mode(), 2);
    }

    // A line pasted into the quick host field keeps its line break: the whole text must be a host, so it is refused
    // with the field's error and nothing reaches the SDK or the server settings.
    void quickHostRefusesAPastedLine()
    {
        LoginWindow login(1, nullptr);
        login.show();
        QVERIFY(QTest::qWaitForWindowExposed(&login));
        const QString before = UIConfig::instance()->host;
        m_control->clearCallLog();
        QLineEdit *domain = login.form()->tv_domain;
        domain->clear();
        QApplication::clipboard()->setText(QStringLiteral("srv.test\n"));
        domain->setFocus();
        QTest::keySequence(domain, QKeySequence::Paste);
        QCOMPARE(domain->text(), QStringLiteral("srv.test\n"));
        login.form()->bt_quickModifyHost->click();
        QVERIFY(login.form()->label_login_error->isVisibleTo(&login));
        QCOMPARE(plain(login.form()->label_login_error), QStringLiteral("服务器地址输入非法，请输入有效的地址或IP"));
        QCOMPARE(UIConfig::instance()->host, before);
        QVERIFY(m_control->sync(kWaitMs));
        QCOMPARE(SimSdkFixture::count(m_control, QStringLiteral("updateRestServer")), 0);
    }

    // The saved-account box: the last saved first, a row's delete icon removes it from the pop-up and the file,
    // and the box coupling.
    void savedAccountBox()
    {
        QVERIFY(LoginAccountStore::save(QStringLiteral("alice"), QStringLiteral("pa")));
        QVERIFY(LoginAccountStore::save(QStringLiteral("o'bob"), QString()));
        LoginWindow login(1, nullptr);
        login.show();
        Ui::LoginWindow *form = login.form();
        QCOMPARE(form->tv_account->count(), 2);
        QCOMPARE(form->tv_account->itemText(0), QStringLiteral("o'bob"));
        QCOMPARE(form->tv_account->currentText(), QStringLiteral("o'bob"));
        QVERIFY(form->tv_password->text().isEmpty());
        form->tv_account->setCurrentIndex(1);
        QCOMPARE(form->tv_password->text(), QStringLiteral("pa"));
        QVERIFY(form->cb_remember_password->isChecked());

        // The delete icon of the first row.
        form->tv_account->showPopup();
        QAbstractItemView *view = form->tv_account->view();
        const QRect row = view->visualRect(view->model()->index(0, 0));
        QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier,
                          LoginAccountItemDelegate::deleteIconRect(row).center());
        QCOMPARE(form->tv_account->count(), 1);
        QCOMPARE(form->tv_account->itemText(0), QStringLiteral("alice"));
        QCOMPARE(LoginAccountStore::load(),
                 (QList<LoginAccountStore::Account>{{QStringLiteral("alice"), QStringLiteral("pa")}}));
        QCOMPARE(login.historyUserInfo().size(), 1);

        // Coupling: auto-login on checks remember; remember off unchecks auto-login.
        form->cb_remember_password->setChecked(false);
        form->cb_auto_login->setChecked(false);
        form->cb_auto_login->click();
        QVERIFY(form->cb_remember_password->isChecked());
        form->cb_remember_password->click();
        QVERIFY(!form->cb_auto_login->isChecked());
    }
};

KY_TEST_MAIN(TestLoginWindowSignIn)
#include "tst_loginwindow_signin.moc"
