// Registration in the login window against the simulated SDK (offscreen): the agreement box gating "下一步", the
// two number forms of the code request and the code check, the password and display-name rules of new accounts,
// the refusal toast, the resend countdown and the agreement sentence with the links it opens.

#include "homewidget.h"
#include "kyuilanguage.h"
#include "kycapability.h"
#include "kycloudconfigpresenter.h"
#include "kytest.h"
#include "kytoast.h"
#include "kytoastdialog.h"
#include "loginflowkit.h"
#include "loginwindow.h"
#include "pyxasdkadaptor.h"
#include "simsdkfixture.h"
#include "ui_loginwindow.h"

#include <QApplication>
#include <QDesktopServices>
#include <QJsonDocument>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QTimer>
#include <QTranslator>

using LoginFlowKit::kWaitMs;

namespace {
// Wraps the switches under the "ui" key, serialises them as the configuration text and hands the
// result straight to the presenter with code 0. The call is direct, with no request to the SDK, so
// a test can read the effect on the next line.
void serviceSends(const QJsonObject &switches)
{
    PyxaSdkAdaptor::KyCloudConfigResult result;
    result.code = 0;
    result.message = QJsonDocument(QJsonObject{{QStringLiteral("ui"), switches}}).toJson().toStdString();
    KyCloudConfigPresenter::instance()->onCloudConfigResult(result);
}

// Taken by value because the array is built from a non-const pointer: the parameter gives a
// writable buffer that lives until the handler has returned.
void announceCapabilities(std::vector<int32_t> ids)
{
    PyxaSDK::KyCapabilityResult result;
    result.capabilities = PyxaSDK::KyArray<int32_t>(ids.data(), static_cast<int32_t>(ids.size()));
    KyCapability::instance()->onReportCapabilityResult(result);
}

// QDesktopServices delivers links to a slot of a QObject, so a plain function or lambda would not
// do here.
class UrlCatcher : public QObject
{
    Q_OBJECT

public:
    // Keeps the links in order of arrival, repeats included, so comparing the whole list also
    // proves that nothing else was opened.
    QList<QUrl> opened;

public slots:
    // agreementSentence() registers this slot by the string "open"; a rename compiles but breaks
    // the delivery at run time.
    void open(const QUrl &url) { opened << url; }
};
} // namespace

// Qt Test runs initTestCase() once, then init() and cleanup() around each test function and each
// of its data rows. A slot whose name ends in _data supplies the rows for the slot of the same
// name without that ending.
class TestLoginWindowRegister : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    // Null until initTestCase() has started the simulation. The tests use it to script answers,
    // read the call log and wait for the SDK.
    PyxaSim::IPyxaSimControl *m_control = nullptr;

    // Registration opened, the number typed and "下一步" pressed.
    LoginWindow *requestRegistrationCode(const QString &number)
    {
        // Returns right after the click, before the answer is in. The caller has to wait for page
        // 6 when the number is accepted, or for the refusal text on page 5.
        LoginWindow *login = LoginFlowKit::openLogin();
        login->on_bt_register_clicked();
        // init() puts the agreement in force, so the button is disabled until the box is ticked,
        // and click() on a disabled button does nothing.
        login->form()->checkBox->click();
        login->form()->le_register1_phonenum->setText(number);
        login->form()->bt_register1_next->click();
        return login;
    }

    // On page 7 for 13800138000 with the code 123456 checked.
    LoginWindow *reachStepThree()
    {
        // The QTRY macros leave the enclosing function with a plain return, which does not compile
        // in a function returning a pointer. The void lambdas around them solve that, but a failed
        // wait then ends just the lambda: the failure is recorded and the steps below still run.
        LoginWindow *login = requestRegistrationCode(QStringLiteral("13800138000"));
        [&] { QTRY_COMPARE_WITH_TIMEOUT(login->form()->stackedWidget->currentIndex(), 6, kWaitMs); }();
        login->form()->le_register2_verificationcode->setText(QStringLiteral("123456"));
        login->form()->bt_register2_next->click();
        [&] { QTRY_COMPARE_WITH_TIMEOUT(login->form()->stackedWidget->currentIndex(), 7, kWaitMs); }();
        return login;
    }

private slots:
    void initTestCase()
    {
        // A failure in this function makes Qt Test skip all the test functions.
        QVERIFY(m_dir.isValid());
        // The returned pointer is dropped; the call makes sure the presenter exists before the
        // simulated SDK starts.
        KyCloudConfigPresenter::instance();
        // The logs go below the temporary directory, which is deleted together with the test
        // object.
        m_control = LoginFlowKit::start(m_dir.filePath(QStringLiteral("logs")));
        QVERIFY(m_control);
    }

    void init()
    {
        QVERIFY(LoginFlowKit::reset(m_control));
        // The switch is the string "true", not a JSON boolean. Sending it before each test also
        // undoes the "false" that agreementGatesNext() leaves in the presenter.
        serviceSends({{QStringLiteral("showLicenseInfo"), QStringLiteral("true")}});
    }

    void cleanup()
    {
        // The toast belongs to a singleton and not to the login window. One left over from an
        // earlier row could satisfy the toast check in refusalToast().
        KyToast::instance()->removeToast();
        // Qt Test calls cleanup() after a failed test too, so windows left open by an early return
        // are closed here.
        QVERIFY(LoginFlowKit::closeWindows(m_control));
    }

    // The password rule of registration and recovery.
    void passwordRule_data()
    {
        QTest::addColumn<QString>("password");
        QTest::addColumn<bool>("strong");
        QTest::addColumn<bool>("passes");
        // This row and the next three pin both ends of the length range: 8 and 16 characters pass,
        // 7 and 17 fail, with all the required kinds of character present in each.
        QTest::newRow("8 characters") << QStringLiteral("Abcdefg1") << false << true;
        QTest::newRow("7 characters") << QStringLiteral("Abcdef1") << false << false;
        QTest::newRow("16 characters") << QStringLiteral("Abcdefghijklmn12") << false << true;
        QTest::newRow("17 characters") << QStringLiteral("Abcdefghijklmn123") << false << false;
        // Each of the next three rows has 8 characters and lacks just one required kind, so the
        // length cannot be the reason for the refusal.
        QTest::newRow("no upper-case letter") << QStringLiteral("abcdefg1") << false << false;
        QTest::newRow("no lower-case letter") << QStringLiteral("ABCDEFG1") << false << false;
        QTest::newRow("no digit") << QStringLiteral("Abcdefgh") << false << false;
        // The same password passes in the first row. Only the strong flag differs, so the missing
        // symbol is what refuses it.
        QTest::newRow("strong, no symbol") << QStringLiteral("Abcdefg1") << true << false;
        QTest::newRow("strong, 8 with a symbol") << QStringLiteral("Abcdef1@") << true << true;
        QTest::newRow("strong, 16 with a symbol") << QStringLiteral("Abcdefghijklm1-z") << true << true;
        // The escaped pair is one reverse solidus, which makes 9 characters.
        QTest::newRow("strong, reverse solidus") << QStringLiteral("Abcdefg1\\") << true << true;
        QTest::newRow("strong, grave accent") << QStringLiteral("Abcdefg1`") << true << true;
        // Length, letters and digit are all in order here, so the refusal can only come from the
        // last character.
        QTest::newRow("strong, a symbol outside the set") << QStringLiteral("Abcdefg1§") << true << false;
        QTest::newRow("strong, 17 with a symbol") << QStringLiteral("Abcdefghijklm1-zz") << true << false;
    }
    void passwordRule()
    {
        QFETCH(QString, password);
        QFETCH(bool, strong);
        QFETCH(bool, passes);
        QCOMPARE(LoginWindow::passwordRuleHolds(password, strong), passes);
    }

    // The display-name rule on page 7: a refused name is filtered in the field with the warning.
    void nameRule_data()
    {
        QTest::addColumn<QString>("serviceList");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("field");
        QTest::addColumn<bool>("warned");
        // The emoji takes two UTF-16 code units. Both must go, or half a surrogate pair would stay
        // behind "Tom".
        QTest::newRow("emoji removed") << QString() << QStringLiteral("Tom😀") << QStringLiteral("Tom") << true;
        QTest::newRow("latin, CJK and spaces")
            << QString() << QStringLiteral("Tom 张三") << QStringLiteral("Tom 张三") << false;
        QTest::newRow("service list, accepted")
            << QStringLiteral("a-z;0-9") << QStringLiteral("ab12") << QStringLiteral("ab12") << false;
        // Only the underscore falls outside the two ranges. The field keeps "ab12", which shows
        // that a refused name is filtered and not cleared.
        QTest::newRow("service list, refused")
            << QStringLiteral("a-z;0-9") << QStringLiteral("ab_12") << QStringLiteral("ab12") << true;
    }
    void nameRule()
    {
        QFETCH(QString, serviceList);
        QFETCH(QString, typed);
        QFETCH(QString, field);
        QFETCH(bool, warned);
        LoginWindow *login = LoginFlowKit::openLogin();
        login->onDefaultServerConfigRecvdata(serviceList);
        // Emptied first, so that the text compared below can only come from this edit.
        login->form()->bt_register3_warning->clear();
        login->form()->le_register3_name->setText(typed);
        // setText() does not emit textEdited, which is reserved for typing by the user, so the
        // slot is called by hand with the same text.
        login->on_le_register3_name_textEdited(typed);
        QCOMPARE(login->form()->le_register3_name->text(), field);
        QCOMPARE(login->form()->bt_register3_warning->text(),
                 warned ? QStringLiteral("不支持输入表情和特殊符号") : QString());

        // The personal-information page applies the same rule.
        login->form()->lineEdit_setupPersonalInfo_name->setText(typed);
        // Called by hand for the same reason as on page 7; this page reports through its own error
        // label.
        login->on_lineEdit_setupPersonalInfo_name_textEdited(typed);
        QCOMPARE(login->form()->lineEdit_setupPersonalInfo_name->text(), field);
        QCOMPARE(login->form()->lb_setupPersonalInfo_error->text(),
                 warned ? QStringLiteral("不支持输入表情和特殊符号") : QString());
    }

    // With the agreement in force "下一步" waits for the box; without it the row is hidden and the button ready.
    void agreementGatesNext()
    {
        LoginWindow *login = LoginFlowKit::openLogin();
        login->on_bt_register_clicked();
        QCOMPARE(login->form()->stackedWidget->currentIndex(), 5);
        QCOMPARE(login->form()->le_register1_countrycode->text(), QStringLiteral("+86"));
        QCOMPARE(login->form()->le_register1_phonenum->placeholderText(), QStringLiteral("请输入您的手机号"));
        QVERIFY(login->form()->widget_13->isVisible());
        QVERIFY(!login->form()->bt_register1_next->isEnabled());
        login->form()->checkBox->click();
        QVERIFY(login->form()->bt_register1_next->isEnabled());
        // The second click shows that the gate closes again. It also leaves the box unticked, so
        // the enabled button at the end of the test is owed to the switch and not to a tick.
        login->form()->checkBox->click();
        QVERIFY(!login->form()->bt_register1_next->isEnabled());

        serviceSends({{QStringLiteral("showLicenseInfo"), QStringLiteral("false")}});
        login->on_bt_register_clicked();
        // isHidden() asks about the widget's own state. Negating isVisible() would also hold if
        // merely a parent were not shown.
        QVERIFY(login->form()->widget_13->isHidden());
        QVERIFY(login->form()->bt_register1_next->isEnabled());
    }

    // A registered number is refused on page 5 with the table's text.
    void registeredNumberRefused()
    {
        LoginWindow *login = requestRegistrationCode(QStringLiteral("13800000000"));
        // The answer comes asynchronously, so the text is polled. No script is set: the simulation
        // itself refuses this number.
        QTRY_COMPARE_WITH_TIMEOUT(login->form()->label_register1_info->text(), QStringLiteral("手机号已注册"), kWaitMs);
        QVERIFY(login->form()->label_register1_info->isVisible());
        // Checked after the refusal has arrived; before that, page 5 would prove nothing.
        QCOMPARE(login->form()->stackedWidget->currentIndex(), 5);
    }

    // The whole registration: the code request with the plus form, the notice, the check without the plus, the
    // checks of page 7 and the registration with the plus form, which signs in.
    void registration()
    {
        LoginWindow *login = requestRegistrationCode(QStringLiteral("13800138000"));
        QTRY_COMPARE_WITH_TIMEOUT(login->form()->stackedWidget->currentIndex(), 6, kWaitMs);
        const QJsonObject request = SimSdkFixture::lastArguments(m_control, QStringLiteral("sendVerifyCode"));
        QCOMPARE(request.value(QStringLiteral("number")).toString(), QStringLiteral("+86-13800138000"));
        QCOMPARE(request.value(QStringLiteral("type")).toInt(), 2);
        QCOMPARE(login->form()->lb_register2_notice->text(), QStringLiteral("已向+86-13800138000发送验证码短信"));
        QCOMPARE(login->form()->le_register2_verificationcode->maxLength(), 6);
        QVERIFY(!login->form()->bt_register2_resend->isEnabled());

        // A wrong code stays on page 6 with the table's text.
        m_control->scriptResult("checkVerifyCode", 2034, "");
        // The script set above refuses this code although the simulation accepts it, so the same
        // code can be sent again further down.
        login->form()->le_register2_verificationcode->setText(QStringLiteral("123456"));
        login->form()->bt_register2_next->click();
        QTRY_COMPARE_WITH_TIMEOUT(login->form()->lb_register2__warning->text(),
                                  QStringLiteral("验证码不正确，请重新输入"), kWaitMs);
        // Takes the scripted refusal away, so the second press with the unchanged code gets the
        // simulation's own answer.
        m_control->clearScripts();
        login->form()->bt_register2_next->click();
        QTRY_COMPARE_WITH_TIMEOUT(login->form()->stackedWidget->currentIndex(), 7, kWaitMs);
        // Two checks were sent by now; this reads the arguments of the later, accepted one.
        const QJsonObject check = SimSdkFixture::lastArguments(m_control, QStringLiteral("checkVerifyCode"));
        QCOMPARE(check.value(QStringLiteral("number")).toString(), QStringLiteral("86-13800138000"));
        QCOMPARE(check.value(QStringLiteral("code")).toString(), QStringLiteral("123456"));
        QCOMPARE(login->form()->le_register3_code->echoMode(), QLineEdit::Password);
        login->form()->code_switch->setChecked(true);
        QCOMPARE(login->form()->le_register3_code->echoMode(), QLineEdit::Normal);

        // Each row breaks one rule. The first has a password without an upper-case letter and no
        // address; the second has a valid password and a malformed address, so its warning must
        // come from the address check.
        const struct
        {
            QString password;
            QString email;
            QString warning;
        } refused[] = {{QStringLiteral("abcdefg1"), QString(), QStringLiteral("密码由8-16位数字、大小写字母组成")},
                       {QStringLiteral("Abcdefg1"), QStringLiteral("not-an-address"), QStringLiteral("邮件格式错误")}};
        // Filled in before the loop, so that a missing name cannot be the cause of a warning.
        login->form()->le_register3_name->setText(QStringLiteral("New Person"));
        for (const auto &row : refused) {
            login->form()->le_register3_code->setText(row.password);
            login->form()->le_register3_email->setText(row.email);
            login->form()->bt_register3_finish->click();
            // Compared without waiting: these checks are made in the window during the click.
            QCOMPARE(login->form()->bt_register3_warning->text(), row.warning);
        }
        // Neither refused attempt may have reached the SDK.
        QCOMPARE(SimSdkFixture::count(m_control, QStringLiteral("newUserRegistration")), 0);

        // The address is optional, so emptying it is enough. Name and password are still in their
        // fields from the loop, and "Abcdefg1" is what the request must carry.
        login->form()->le_register3_email->clear();
        login->form()->bt_register3_finish->click();
        // The button is disabled within the click itself, which keeps a second press from sending
        // the registration twice while the first is pending.
        QVERIFY(!login->form()->bt_register3_finish->isEnabled());
        QTRY_VERIFY_WITH_TIMEOUT(LoginFlowKit::shownHome(), kWaitMs);
        const QJsonObject call = SimSdkFixture::lastArguments(m_control, QStringLiteral("newUserRegistration"));
        QCOMPARE(call.value(QStringLiteral("phone")).toString(), QStringLiteral("+86-13800138000"));
        QCOMPARE(call.value(QStringLiteral("displayName")).toString(), QStringLiteral("New Person"));
        QCOMPARE(call.value(QStringLiteral("password")).toString(), QStringLiteral("Abcdefg1"));
        // The code typed on page 6 has to be kept until here, since the registration sends it
        // again.
        QCOMPARE(call.value(QStringLiteral("code")).toString(), QStringLiteral("123456"));
    }

    // A refused registration re-enables "完成" and toasts the service's message with capability 18, else the
    // table's text for the code.
    void refusalToast_data()
    {
        QTest::addColumn<bool>("dynamicTexts");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("toast");
        QTest::newRow("capability 18") << true << QStringLiteral("号段不可用") << QStringLiteral("号段不可用");
        // With the capability but no message there is nothing to show from the service, so the
        // table's text is the fallback.
        QTest::newRow("capability 18, no message")
            << true << QString() << QStringLiteral("注册不成功，不支持使用该号段或用户名包含敏感信息");
        QTest::newRow("no capability") << false << QStringLiteral("号段不可用")
                                       << QStringLiteral("注册不成功，不支持使用该号段或用户名包含敏感信息");
    }
    void refusalToast()
    {
        QFETCH(bool, dynamicTexts);
        QFETCH(QString, message);
        QFETCH(QString, toast);
        LoginWindow *login = reachStepThree();
        // After the window's own report was answered (it came before the code requests).
        announceCapabilities(dynamicTexts ? std::vector<int32_t>{15, 18} : std::vector<int32_t>{15});
        // The temporary byte array lives until the end of this statement, so the pointer is valid
        // for the whole call.
        m_control->scriptResult("newUserRegistration", 10010, message.toUtf8().constData());
        login->form()->le_register3_name->setText(QStringLiteral("New Person"));
        login->form()->le_register3_code->setText(QStringLiteral("Abcdefg1"));
        login->form()->bt_register3_finish->click();
        // The click has already disabled the button, so seeing it enabled again means that the
        // answer was handled.
        QTRY_VERIFY_WITH_TIMEOUT(login->form()->bt_register3_finish->isEnabled(), kWaitMs);
        // Guards the dereference below: without a toast the test ends here.
        QVERIFY(KyToast::instance()->currentToast());
        // The toast wraps long texts to its width.
        QString shown = KyToast::instance()->currentToast()->text();
        // Removes the line breaks put in by wrapping. The expected texts contain no white space,
        // so nothing that matters is lost.
        shown.remove(QRegularExpression(QStringLiteral("\\s")));
        QCOMPARE(shown, toast);
        QCOMPARE(login->form()->stackedWidget->currentIndex(), 7);
    }

    // The resend countdown reads 59 a tick after the code was sent and is ready at the 61st tick, then stops; a
    // resend asks with the form without plus and counts again; "返回" stops it.
    void resendCountdown()
    {
        LoginWindow *login = requestRegistrationCode(QStringLiteral("13800138000"));
        QTRY_COMPARE_WITH_TIMEOUT(login->form()->stackedWidget->currentIndex(), 6, kWaitMs);
        // Found by object name, so the window must keep giving its timer exactly this name.
        QTimer *ticks = login->findChild<QTimer *>(QStringLiteral("registerResendTimer"));
        QPushButton *resend = login->form()->bt_register2_resend;
        QVERIFY(ticks->isActive());
        // Emits the timer's signal by name instead of waiting a minute. The event loop does not
        // run between these calls, so no real tick can slip into the count.
        QMetaObject::invokeMethod(ticks, "timeout");
        QCOMPARE(resend->text(), QStringLiteral("59s后重新发送"));
        // 59 further ticks after the first make 60, and the text goes from 59 down to 0. The
        // button becomes ready one tick later.
        for (int i = 1; i < 60; ++i)
            QMetaObject::invokeMethod(ticks, "timeout");
        QCOMPARE(resend->text(), QStringLiteral("0s后重新发送"));
        QMetaObject::invokeMethod(ticks, "timeout");
        QCOMPARE(resend->text(), QStringLiteral("重新发送"));
        QVERIFY(resend->isEnabled());
        QVERIFY(!ticks->isActive());

        // Without this the wait below would be met at once by the first code request.
        m_control->clearCallLog();
        resend->click();
        QVERIFY(m_control->waitForOperation("sendVerifyCode", 1, kWaitMs));
        QCOMPARE(SimSdkFixture::lastArguments(m_control, QStringLiteral("sendVerifyCode"))
                     .value(QStringLiteral("number"))
                     .toString(),
                 QStringLiteral("86-13800138000"));
        QVERIFY(ticks->isActive());
        QVERIFY(!resend->isEnabled());
        // Its answer is a sign-in code answer: page 6 stays as it is.
        QVERIFY(m_control->sync(kWaitMs));
        QCoreApplication::processEvents();
        QCOMPARE(login->form()->stackedWidget->currentIndex(), 6);

        login->form()->bt_register2_back->click();
        QVERIFY(!ticks->isActive());
        // Going back restores the initial caption, not the "重新发送" of a finished countdown.
        QCOMPARE(resend->text(), QStringLiteral("发送"));
        QCOMPARE(login->form()->stackedWidget->currentIndex(), 5);
    }

    // The agreement sentence carries the addresses of the UI language, escaped; only web links are opened.
    void agreementSentence_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("service");
        QTest::newRow("Chinese") << QStringLiteral("zh_CN") << QStringLiteral("https://sim.invalid/service?a=1&b=2");
        QTest::newRow("English") << QStringLiteral("en_US") << QStringLiteral("https://sim.invalid/service-en");
    }
    void agreementSentence()
    {
        QFETCH(QString, language);
        QFETCH(QString, service);
        // The language is captured by value because the stored reader can be called after this
        // function has returned.
        KyUiLanguage::setReader([language] { return language; });
        serviceSends({{QStringLiteral("serviceLicenseUrl"), QStringLiteral("https://sim.invalid/service?a=1&b=2")},
                      {QStringLiteral("serviceLicenseEnUrl"), QStringLiteral("https://sim.invalid/service-en")},
                      {QStringLiteral("privacyLicenseUrl"), QStringLiteral("javascript:alert(\"x\")")},
                      {QStringLiteral("privacyLicenseEnUrl"), QStringLiteral("javascript:alert(\"x\")")}});
        LoginWindow *login = LoginFlowKit::openLogin();
        QLabel *label = login->form()->lb_register1_1;
        const QString html = label->text();
        // In the Chinese row the & between the two parameters must appear as an entity in the
        // attribute. The English row expects the address from the En key although both were sent.
        QVERIFY2(html.contains(QStringLiteral("href=\"%1\"").arg(service.toHtmlEscaped())), qPrintable(html));
        // The script address is still written into the sentence, with its quotes escaped so that
        // they cannot end the attribute. It is the click that refuses it.
        QVERIFY2(html.contains(QStringLiteral("href=\"javascript:alert(&quot;x&quot;)\"")), qPrintable(html));
        // If the label opened links by itself, they would bypass the window's check of the scheme.
        QVERIFY(!label->openExternalLinks());

        UrlCatcher catcher;
        // The schemes that must not open are caught too, so a link let through by mistake ends up
        // in the list instead of on the desktop.
        for (const char *scheme : {"http", "https", "javascript", "file"})
            QDesktopServices::setUrlHandler(QLatin1String(scheme), &catcher, "open");
        emit label->linkActivated(service);
        emit label->linkActivated(QStringLiteral("javascript:alert(\"x\")"));
        emit login->form()->lb_setupPersonalInfo_policy->linkActivated(QStringLiteral("file:///etc/passwd"));
        // Done before the comparison, which may return early: the handlers point to the local
        // catcher and must not outlive it.
        for (const char *scheme : {"http", "https", "javascript", "file"})
            QDesktopServices::unsetUrlHandler(QLatin1String(scheme));
        QCOMPARE(catcher.opened, QList<QUrl>{QUrl(service)});

        // A configuration change rebuilds the sentence.
        serviceSends({{QStringLiteral("serviceLicenseUrl"), QStringLiteral("https://sim.invalid/changed")},
                      {QStringLiteral("serviceLicenseEnUrl"), QStringLiteral("https://sim.invalid/changed")}});
        // Read from the same label without reopening the window. Both keys carry the new address,
        // so the check holds for either language.
        QVERIFY(label->text().contains(QStringLiteral("https://sim.invalid/changed")));
    }

    // The sentence as the registration page shows it stays inside its label, no word cut at the label's edge: in
    // English it takes two lines, broken between words (a letter cut at the edge looked like a stray bar).
    void agreementFitsItsLabel_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<int>("lines");
        QTest::newRow("zh_CN") << QStringLiteral("zh_CN") << 1;
        QTest::newRow("en_US") << QStringLiteral("en_US") << 2;
    }
    void agreementFitsItsLabel()
    {
        QFETCH(QString, language);
        QFETCH(int, lines);
        QTranslator translator;
        // The source texts are Chinese, so that row needs no translator. For English it must be
        // installed before the window is created with its texts.
        if (language != QLatin1String("zh_CN")) {
            QVERIFY(translator.load(QStringLiteral(":/translations/%1.qm").arg(language)));
            QCoreApplication::installTranslator(&translator);
        }
        KyUiLanguage::setReader([language] { return language; });
        LoginWindow *login = LoginFlowKit::openLogin();
        // The label's width is compared below, so the window has to be really shown and laid out
        // first.
        QVERIFY(QTest::qWaitForWindowExposed(login));
        login->form()->bt_register->click();
        QCOMPARE(login->form()->stackedWidget->currentIndex(), 5);
        QLabel *label = login->form()->lb_register1_1;
        // The label's own rendering: its font, no margin, lines only where the sentence breaks them.
        QTextDocument shown;
        // A text document has a margin by default, which would be added to the measured width.
        shown.setDocumentMargin(0);
        shown.setDefaultFont(label->font());
        shown.setHtml(label->text());
        // No text width is set on the document, so it wraps nowhere by itself and idealWidth() is
        // the width of the longest line between explicit breaks.
        QVERIFY2(shown.idealWidth() <= label->width(),
                 qPrintable(QStringLiteral("%1 > %2: %3").arg(shown.idealWidth()).arg(label->width()).arg(label->text())));
        const QString plain = shown.toPlainText();
        // The number of breaks plus one: a single break gives 2 lines. Both break characters are
        // counted, whichever the plain text uses.
        QCOMPARE(plain.count(QChar(QChar::LineSeparator)) + plain.count(QLatin1Char('\n')) + 1, lines);
        // The Chinese texts are the translation keys. With no translator installed, translate()
        // returns them unchanged.
        for (const char *part : {"我已阅读并同意", "《服务协议》", "《隐私政策》"}) {
            const QString text = QCoreApplication::translate("LoginWindow", part);
            const QString oneLine = QString(plain).replace(QChar(QChar::LineSeparator), QLatin1Char(' '));
            QVERIFY2(oneLine.contains(text), qPrintable(plain));
        }
        // Translator and reader apply to the whole process, so both are put back for the tests
        // that follow.
        QCoreApplication::removeTranslator(&translator);
        KyUiLanguage::setReader(nullptr);
    }

    // A label too narrow for the sentence gets line breaks; every part stays whole and in order.
    void agreementLineBreaks()
    {
        const QFontMetrics metrics(QApplication::font());
        // 2000 pixels hold the whole sentence, so no break may be added.
        const QString wide =
            LoginWindow::agreementHtml(metrics, 2000, QStringLiteral("https://a"), QStringLiteral("https://b"));
        QVERIFY(!wide.contains(QStringLiteral("<br/>")));
        // The width of four characters is less than the first part, which has seven, so the
        // sentence cannot fit on one line.
        const QString narrow =
            LoginWindow::agreementHtml(metrics, metrics.horizontalAdvance(QStringLiteral("我已阅读")),
                                       QStringLiteral("https://a"), QStringLiteral("https://b"));
        QVERIFY(narrow.contains(QStringLiteral("<br/>")));
        QString plain = narrow;
        plain.remove(QStringLiteral("<br/>"));
        for (const QString &part :
             {QStringLiteral("我已阅读并同意"), QStringLiteral("《服务协议》"), QStringLiteral("《隐私政策》")})
            QVERIFY2(plain.contains(part), qPrintable(narrow));
        // The loop has shown that both parts are present, so neither index is -1 and the
        // comparison really tests their order.
        QVERIFY(plain.indexOf(QStringLiteral("《服务协议》")) < plain.indexOf(QStringLiteral("《隐私政策》")));
    }
};

// The two Q_OBJECT classes are declared in this source file and not in a header, so their moc
// output has to be included after them.
KY_TEST_MAIN(TestLoginWindowRegister)
#include "tst_loginwindow_register.moc"
