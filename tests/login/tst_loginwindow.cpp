// The login window itself (offscreen): its state after construction, the controls it makes in code, the
// cloud-configuration switches through the real presenter, the capability and authorisation answers of the
// simulated SDK, the verification-code tab's prefill, the country picker, the tab widths and the agreement pages.

#include "apputils.h"
#include "baselineedit.h"
#include "kycapability.h"
#include "kycloudconfigpresenter.h"
#include "kytest.h"
#include "loginrequests.h"
#include "loginwindow.h"
#include "phoneareaitem.h"
#include "phoneareaselect.h"
#include "pyxasdkadaptor.h"
#include "simsdkfixture.h"
#include "ui_loginwindow.h"
#include "uiconfig.h"

#include <QAction>
#include <QDesktopServices>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStandardItemModel>
#include <QTemporaryDir>

using namespace PyxaSDK;

namespace {
// The upper limit for one wait on the simulated SDK. A wait ends as soon as its condition holds,
// so the full time passes only when a test is failing.
constexpr int kWaitMs = 10000;

// A configuration result of the service carrying the given switches.
void serviceSends(const QJsonObject &switches)
{
    // Builds the JSON the service would send, with the switches under "ui", and hands it straight
    // to the presenter, so no network or SDK call is involved. Keys left out by the caller are
    // absent from the message.
    PyxaSdkAdaptor::KyCloudConfigResult result;
    result.code = 0;
    result.message = QJsonDocument(QJsonObject{{QStringLiteral("ui"), switches}}).toJson().toStdString();
    KyCloudConfigPresenter::instance()->onCloudConfigResult(result);
}

// Stands in for the browser. QDesktopServices calls a URL handler by slot name, so the receiver
// must be a QObject with a slot that takes a QUrl.
class UrlCatcher : public QObject
{
    Q_OBJECT

public:
    // Kept in the order of opening, which the agreement test relies on to tell the two pages
    // apart.
    QList<QUrl> opened;

public slots:
    void open(const QUrl &url) { opened << url; }
};
} // namespace

// The simulated SDK is started once and shared by the tests, while the login window is built anew
// for each. init() and cleanup() therefore let the SDK catch up around the window's life, so that
// answers meant for one window do not reach the next test.
class TestLoginWindow : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    // Fetched from the fixture after the adaptor has started and not deleted here. It is null
    // until initTestCase() has run.
    PyxaSim::IPyxaSimControl *m_control = nullptr;
    // Built by init() and destroyed by cleanup(), so pointers taken from form() are valid within
    // one test only.
    std::unique_ptr<LoginWindow> m_window;

    Ui::LoginWindow *form() const { return m_window->form(); }

    // The server answers the capability report: result code and ids.
    void serverAnswersCapabilities(int code, std::vector<int32_t> ids)
    {
        // The spy is created before the answer is posted; a signal sent before the spy existed
        // would be missed and the wait below would run out.
        QSignalSpy updated(KyCapability::instance(), &KyCapability::sigCapabilityUpdated);
        // The code and ids are captured by value, so the callback has its own copies when the
        // simulator runs it. The lambda is mutable because ids.data() would otherwise be a pointer
        // to const.
        QVERIFY(m_control->post([code, ids](IPyxaSDKCallbacks &cb) mutable {
            KyCapabilityResult result;
            result.code = code;
            result.capabilities = KyArray<int32_t>(ids.data(), static_cast<int32_t>(ids.size()));
            cb.onReportCapabilityResult(result);
        }));
        // Returns once the answer has come through to KyCapability, so callers can check the
        // window next. A timeout fails the test but leaves only this helper.
        QVERIFY(updated.wait(kWaitMs));
    }

private slots:
    void initTestCase()
    {
        // The SDK writes its logs inside the temporary directory, so the directory has to be
        // usable before the adaptor starts, and the control is asked for only after the start has
        // returned 0.
        QVERIFY(m_dir.isValid());
        KyCloudConfigPresenter::instance();
        QCOMPARE(SimSdkFixture::startAdaptor(m_dir.filePath(QStringLiteral("logs"))), 0);
        m_control = SimSdkFixture::control();
        QVERIFY(m_control);
    }

    void init()
    {
        // The order matters: the scenario is put back to the demo data, sync lets outstanding work
        // finish, and only then is the call log cleared. From here on it records the calls of the
        // new window.
        m_control->loadDemoScenario();
        QVERIFY(m_control->sync(kWaitMs));
        m_control->clearCallLog();
        // 2 selects a public build and 1 a private one, as capabilities() uses them. It is set
        // before the window is built, so construction starts from the public kind.
        AppUtils::setPrivateBuildOverride(2);
        m_window = std::make_unique<LoginWindow>(0, nullptr);
        // The answer to the window's own capability report is in before a test scripts another.
        QVERIFY(m_control->waitForOperation("reportCapability", 1, kWaitMs));
        // After the request has been seen, sync lets the simulator finish answering it, and
        // processEvents then runs what was queued for this thread.
        QVERIFY(m_control->sync(kWaitMs));
        QCoreApplication::processEvents();
    }

    void cleanup()
    {
        // The window goes first, so answers that arrive during the sync and the event processing
        // below no longer find it. The override is put back last, when nothing of the window can
        // read it.
        m_window.reset();
        QVERIFY(m_control->sync(kWaitMs));
        QCoreApplication::processEvents();
        AppUtils::setPrivateBuildOverride(0);
    }

    // On an empty cache: the sign-in page with the account tab, sign-in disabled, the rows the window hides hidden,
    // and the report and configuration requests of construction sent.
    void startState()
    {
        QCOMPARE(form()->stackedWidget->currentIndex(), 0);
        QCOMPARE(form()->account_verify_stackw->currentIndex(), 0);
        QVERIFY(form()->bt_account_login->isChecked());
        QVERIFY(!form()->bt_login->isEnabled());
        // isHidden() is used because the window has not been shown: isVisible() would be false for
        // every child, whereas isHidden() tells whether the widget itself was hidden. The casts
        // give the braced list one element type, which the loop needs.
        for (QWidget *hidden :
             {static_cast<QWidget *>(form()->label_login_error), static_cast<QWidget *>(form()->lb_verify_error),
              form()->widget_19, static_cast<QWidget *>(form()->lb_left_top_corner), form()->widget_24,
              form()->wgt_privacy, static_cast<QWidget *>(form()->le_custom_name)})
            QVERIFY2(hidden->isHidden(), qPrintable(hidden->objectName()));
        QCOMPARE(form()->tv_account->lineEdit()->placeholderText(), QStringLiteral("手机号/邮箱"));
        QCOMPARE(form()->le_select_countryCode->text(), QStringLiteral("+86"));
        QCOMPARE(form()->le_countryName->text(), QStringLiteral("中国"));
        QVERIFY(form()->le_select_countryCode->isReadOnly());
        // The calling code as the field shows it, followed by a minus. This is the separator that
        // the account text may also carry between code and number.
        QCOMPARE(m_window->getAreacodeString(), QStringLiteral("+86-"));
        QCOMPARE(m_window->focusPolicy(), Qt::StrongFocus);
        // init() cleared the call log before building the window, so both requests found here were
        // made by the window during or after construction.
        QVERIFY(m_control->waitForOperation("getDefaultServerConfig", 1, kWaitMs));
        QVERIFY(m_control->waitForOperation("reportCapability", 1, kWaitMs));
    }

    // The controls the window adds to the form.
    void controlsMadeInCode()
    {
        // The button is created in code and is not a member of the form, so it is looked up by
        // type among the children of the field it sits in.
        auto *send = form()->le_verify->findChild<QPushButton *>();
        QVERIFY(send);
        QCOMPARE(send->text(), QStringLiteral("发送验证码"));
        // The layout inside the field keeps the button 10 pixels away from the right edge and lets
        // it touch the other three.
        QCOMPARE(form()->le_verify->layout()->contentsMargins(), QMargins(0, 0, 10, 0));

        auto *account = qobject_cast<BaseLineEdit *>(form()->tv_account->lineEdit());
        QVERIFY(account);
        // The fourth number is the alpha value: 153 of 255 is 60 percent opacity, so the
        // placeholder is paler than text in the same colour would be.
        QCOMPARE(account->palette().color(QPalette::PlaceholderText), QColor(57, 57, 70, 153));
        QCOMPARE(form()->tv_password->palette().color(QPalette::PlaceholderText), QColor(57, 57, 70, 153));

        // The code fields of the two-step pages carry one action each and take no focus, so
        // tabbing or clicking does not put a cursor into them.
        for (QLineEdit *code : {form()->le_tsvc_countryCode, form()->le_tsvp_countryCode}) {
            QCOMPARE(code->actions().size(), 1);
            QCOMPARE(code->focusPolicy(), Qt::NoFocus);
        }
        QCOMPARE(form()->le_tsvp_pwd->echoMode(), QLineEdit::Password);
    }

    // The window's own validators: four or six digits for the two-step code, digits only for phone and code.
    void validators_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("state");
        // The states are stored as int, so the table needs no meta-type for the validator's enum;
        // the test converts its result in the same way.
        const int ok = QValidator::Acceptable;
        const int partial = QValidator::Intermediate;
        const int refused = QValidator::Invalid;
        QTest::newRow("captcha 4") << "le_tsvc_captcha"
                                   << "1234" << ok;
        QTest::newRow("captcha 6") << "le_tsvc_captcha"
                                   << "123456" << ok;
        // Five digits are Intermediate and not Invalid, because one more digit makes six. Refusing
        // them would stop the user from typing past the fourth digit. Seven digits cannot become
        // valid by adding more, so they are refused.
        QTest::newRow("captcha 5") << "le_tsvc_captcha"
                                   << "12345" << partial;
        QTest::newRow("captcha 7") << "le_tsvc_captcha"
                                   << "1234567" << refused;
        QTest::newRow("captcha letter") << "le_tsvc_captcha"
                                        << "12a4" << refused;
        // 13800138000 is larger than 2147483647, the limit of a 32-bit int, so a validator based
        // on an int range would not accept this number.
        QTest::newRow("phone") << "le_phone"
                               << "13800138000" << ok;
        QTest::newRow("phone letter") << "le_phone"
                                      << "1380x" << refused;
        // A code may start with zeros, so it is treated as a row of digits and not as a number.
        // The sign in the next row is refused for the same reason.
        QTest::newRow("code") << "le_verify"
                              << "0042" << ok;
        QTest::newRow("code sign") << "le_verify"
                                   << "-1" << refused;
    }
    void validators()
    {
        QFETCH(QString, field);
        QFETCH(QString, text);
        QFETCH(int, state);
        // The field column holds object names from the form, so renaming a field there makes the
        // lookup return null, which the next check reports.
        auto *edit = m_window->findChild<QLineEdit *>(field);
        QVERIFY(edit && edit->validator());
        // validate() takes the cursor position by reference and so needs a variable; its value
        // does not matter to the result checked here.
        int pos = 0;
        QCOMPARE(int(edit->validator()->validate(text, pos)), state);
    }

    void signInLinks_data()
    {
        QTest::addColumn<QString>("loginType");
        QTest::addColumn<bool>("accountTab");
        QTest::addColumn<bool>("codeTab");
        // The switch holds a comma-separated list, and each tab depends on its own word being in
        // it. "none" contains neither word, so both tabs disappear.
        QTest::newRow("both") << "allowAccountPasswordLogin,allowVerificationLogin" << true << true;
        QTest::newRow("account only") << "allowAccountPasswordLogin" << true << false;
        QTest::newRow("code only") << "allowVerificationLogin" << false << true;
        QTest::newRow("neither") << "none" << false << false;
    }
    void signInLinks()
    {
        QFETCH(QString, loginType);
        QFETCH(bool, accountTab);
        QFETCH(bool, codeTab);
        serviceSends({{QStringLiteral("allowLoginType"), loginType}});
        QCOMPARE(!form()->bt_account_login->isHidden(), accountTab);
        QCOMPARE(!form()->bt_verify_login->isHidden(), codeTab);
    }

    // The join and other-platform links and their separator; the agreement rows and the buttons they hold back.
    void joinLinkAndAgreement()
    {
        // With the join and other-platform links both allowed, the separator between them is
        // shown. With the licence rows switched off, there is nothing to agree to, so the next
        // button is enabled straight away.
        serviceSends({{QStringLiteral("allowAnonymousConference"), QStringLiteral("true")},
                      {QStringLiteral("allowThirdCountLogin"), QStringLiteral("true")},
                      {QStringLiteral("showLicenseInfo"), QStringLiteral("false")}});
        QVERIFY(!form()->bt_join_meeting->isHidden());
        QVERIFY(!form()->line_label->isHidden());
        QVERIFY(form()->wgt_privacy->isHidden() && form()->widget_13->isHidden() && form()->widget_22->isHidden());
        QVERIFY(form()->bt_register1_next->isEnabled());

        // Taking away the join link must take the separator along, since it would otherwise stand
        // beside a single link.
        serviceSends({{QStringLiteral("allowAnonymousConference"), QStringLiteral("false")}});
        QVERIFY(form()->bt_join_meeting->isHidden());
        QVERIFY(form()->line_label->isHidden());

        // Bringing the agreement rows back has to disable bt_register1_next again, although it was
        // enabled a moment ago; otherwise registration could go on without passing the agreement.
        serviceSends({{QStringLiteral("showLicenseInfo"), QStringLiteral("true")}});
        QVERIFY(!form()->wgt_privacy->isHidden() && !form()->widget_13->isHidden() && !form()->widget_22->isHidden());
        QVERIFY(!form()->bt_register1_next->isEnabled());
        QVERIFY(!form()->pushButton_setupPersonalInfo_ok->isEnabled());

        // Two switches in one result are both applied, and the registration switch hides the link
        // on two pages, not just the one on the sign-in page.
        serviceSends({{QStringLiteral("allowRegisterAccount"), QStringLiteral("false")},
                      {QStringLiteral("showLoginForgotPwd"), QStringLiteral("false")}});
        QVERIFY(form()->bt_register->isHidden() && form()->join_resgister_btn->isHidden());
        QVERIFY(form()->bt_forgetCode->isHidden());
    }

    // The server's capability list decides the deployment kind and whether the authorisation mode is asked for.
    void capabilities_data()
    {
        QTest::addColumn<bool>("privateBuild");
        QTest::addColumn<int>("code");
        QTest::addColumn<bool>("publicServer");
        QTest::addColumn<bool>("privateKind");
        // A non-zero code makes the list count for nothing, so the build's own kind stays: the
        // first row remains private although 15 is in its list. With code 0 the list decides, and
        // the last two rows end up with the opposite of the kind they started from.
        QTest::newRow("invalid list, private build") << true << 1 << true << true;
        QTest::newRow("invalid list, public build") << false << 1 << false << false;
        QTest::newRow("valid list with 15") << true << 0 << true << false;
        QTest::newRow("valid list without 15") << false << 0 << false << true;
    }
    void capabilities()
    {
        QFETCH(bool, privateBuild);
        QFETCH(int, code);
        QFETCH(bool, publicServer);
        QFETCH(bool, privateKind);
        // Sets the starting kind before the answer arrives. The sync and the cleared log that
        // follow keep earlier calls out of the getAuthSync count below.
        AppUtils::setPrivateBuildOverride(privateBuild ? 1 : 2);
        QVERIFY(m_control->sync(kWaitMs));
        m_control->clearCallLog();
        // 1 and 18 are in the list in every row, so the outcome differs only through the code, the
        // starting kind and the presence of 15.
        std::vector<int32_t> ids{1, 18};
        if (publicServer)
            ids.push_back(15);
        serverAnswersCapabilities(code, ids);
        QCOMPARE(AppUtils::isPrivateBuild(), privateKind);
        QVERIFY(!form()->bt_emailFindCode->isHidden());
        // widget_19 belongs to the private kind: it is hidden when privateKind is false and shown
        // when it is true. The account placeholder changes along with it.
        QCOMPARE(form()->widget_19->isHidden(), !privateKind);
        QCOMPARE(form()->tv_account->lineEdit()->placeholderText(),
                 privateKind ? QStringLiteral("账号/邮箱") : QStringLiteral("手机号/邮箱"));
        // The request for the authorisation mode follows from the answer just handled, so the
        // simulator has to catch up before its call log is read.
        QVERIFY(m_control->sync(kWaitMs));
        const QList<QJsonObject> requests = SimSdkFixture::arguments(m_control, QStringLiteral("getAuthSync"));
        // The count is checked before first() is used, because first() must not be called on an
        // empty list. A public server leads to no request at all.
        QCOMPARE(requests.size(), privateKind ? 1 : 0);
        if (privateKind)
            QCOMPARE(requests.first().value(QStringLiteral("host")).toString(), UIConfig::instance()->host);
    }

    // The authorisation mode the service answers selects and hides the tabs.
    void authorisationMode_data()
    {
        QTest::addColumn<QString>("authSync");
        QTest::addColumn<bool>("accountTab");
        QTest::addColumn<bool>("codeTab");
        QTest::addColumn<int>("page");
        // The page column is the index in account_verify_stackw: 0 is the account tab and 1 the
        // code tab. With a non-zero error the authType beside it is ignored, so the last row stays
        // on page 0 although it says 2.
        QTest::newRow("type 1") << R"({"error": 0, "authType": 1})" << true << false << 0;
        QTest::newRow("type 2") << R"({"error": 0, "authType": 2})" << false << true << 1;
        // In a private deployment the code tab stays hidden.
        QTest::newRow("error") << R"({"error": 7, "authType": 2})" << true << false << 0;
    }
    void authorisationMode()
    {
        QFETCH(QString, authSync);
        QFETCH(bool, accountTab);
        QFETCH(bool, codeTab);
        QFETCH(int, page);
        std::string error;
        // The row's JSON object is placed into the scenario in place of %1, so it is sent as an
        // object and not as quoted text.
        const QString scenario = QStringLiteral(R"({"authSync": %1})").arg(authSync);
        // The scenario has to be loaded before the capability answer, since that answer makes the
        // window ask for the mode and the simulator replies with what is loaded then.
        QVERIFY2(m_control->loadScenario(scenario.toUtf8().constData(), &error), error.c_str());
        QSignalSpy answered(PyxaSdkAdaptor::getInstance(), &PyxaSdkAdaptor::sigAuthSyncResult);
        // A valid list without 15 makes the deployment private, which is the case in which the
        // window asks for the authorisation mode.
        serverAnswersCapabilities(0, {1});
        QVERIFY(answered.wait(kWaitMs));
        QCOMPARE(!form()->bt_account_login->isHidden(), accountTab);
        QCOMPARE(!form()->bt_verify_login->isHidden(), codeTab);
        QCOMPARE(form()->account_verify_stackw->currentIndex(), page);
        // The checked tab has to agree with the page shown; switching the page alone would leave
        // the wrong tab highlighted.
        QVERIFY((page == 0 ? form()->bt_account_login : form()->bt_verify_login)->isChecked());
    }

    // Switching to the code tab splits the account text into calling code and phone number.
    void prefill_data()
    {
        QTest::addColumn<QString>("account");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("phone");
        // Without a minus, the calling code has to be recognised from the leading digits: 86 is
        // split off and the remaining eleven digits are the phone number.
        QTest::newRow("plus and digits") << "+8613800138000"
                                         << "+86"
                                         << "13800138000";
        // With a minus, the text before it is the code even though the plus is missing; the field
        // then shows it with the plus added.
        QTest::newRow("code minus number") << "44-7700900123"
                                           << "+44"
                                           << "7700900123";
        // Nothing stands before the minus, so the code stays at +86 and the digits after it are
        // still taken as the phone number.
        QTest::newRow("leading minus") << "-123"
                                       << "+86"
                                       << "123";
        // 1 is a calling code by itself and 1284 is a longer one. The longer match wins, which
        // leaves 5550100 and not 2845550100 as the phone number.
        QTest::newRow("longest code") << "+12845550100"
                                      << "+1284"
                                      << "5550100";
        QTest::newRow("letters") << "abc"
                                 << "+86"
                                 << "";
    }
    void prefill()
    {
        QFETCH(QString, account);
        QFETCH(QString, code);
        QFETCH(QString, phone);
        // An old number is placed in the field first, so the row with letters shows that a text
        // without a number empties the field instead of leaving 999 there.
        form()->le_phone->setText(QStringLiteral("999"));
        form()->tv_account->lineEdit()->setText(account);
        form()->bt_verify_login->click();
        QCOMPARE(form()->account_verify_stackw->currentIndex(), 1);
        QCOMPARE(form()->le_select_countryCode->text(), code);
        QCOMPARE(form()->le_phone->text(), phone);
        QCOMPARE(m_window->getAreacodeString(), code + QLatin1Char('-'));
        form()->bt_account_login->click();
        QCOMPARE(form()->account_verify_stackw->currentIndex(), 0);
    }

    // The code tab's picker: opened below the phone row, closed again by a second click; a choice writes "+code".
    void countryPicker()
    {
        // The window has to be on screen here: isVisible() is true only when the parents are shown
        // too, and the positions compared below need a finished layout.
        m_window->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
        form()->bt_verify_login->click();
        BaseLineEdit *field = form()->le_select_countryCode;
        QTest::mouseClick(field, Qt::LeftButton);
        PhoneAreaSelect *picker = m_window->loginAreaSelect();
        QVERIFY(picker->isVisible());
        QCOMPARE(picker->parentWidget(), m_window.get());
        QWidget *row = form()->Widget_VerigyCode_login;
        const QPoint below = row->mapTo(m_window.get(), QPoint(0, row->height()));
        // The picker is 4 pixels wider than the row and starts 2 to its left, so it sticks out by
        // 2 on both sides. For a row at x 40 that is 300 wide, it spans 38 to 342. It opens 3
        // pixels below the row.
        QCOMPARE(picker->pos(), below + QPoint(-2, 3));
        QCOMPARE(picker->width(), row->width() + 4);

        QTest::mouseClick(field, Qt::LeftButton);
        QVERIFY(!picker->isVisible());

        QTest::mouseClick(field, Qt::LeftButton);
        QVERIFY(picker->isVisible());
        // The entry is searched for by its calling code, so the test does not depend on the order
        // of the list. The loop stops at the first match, and an invalid index afterwards means
        // that 44 was not found.
        QModelIndex uk;
        for (int i = 0; i < picker->model()->rowCount() && !uk.isValid(); ++i) {
            const QModelIndex index = picker->model()->index(i, 0);
            if (index.data(Qt::UserRole + 1).value<PhoneAreaItem>().code == 44)
                uk = index;
        }
        QVERIFY(uk.isValid());
        // Calls the slot that handles a click on the list directly, so the entry does not have to
        // be scrolled into view first.
        picker->on_listView_clicked(uk);
        QVERIFY(!picker->isVisible());
        QCOMPARE(field->text(), QStringLiteral("+44"));
        QCOMPARE(m_window->areaCode(), 44);
    }

    // The shared picker of recovery and registration is 195 high; a press on the window closes it.
    void recoveryPicker()
    {
        m_window->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
        // The recovery page is brought to the front first, because the picker takes its width from
        // widget_11 on that page.
        form()->stackedWidget->setCurrentIndex(3);
        m_window->countryCodebyForgetCode();
        PhoneAreaSelect *picker = m_window->forgetAreaSelect();
        QVERIFY(picker->isVisible());
        QCOMPARE(picker->height(), 195);
        QCOMPARE(picker->width(), form()->widget_11->width() + 4);
        // The picker is reused after being hidden, so opening it a second time has to show it
        // again.
        picker->hide();
        m_window->countryCodebyForgetCode();
        QVERIFY(picker->isVisible());
        // sendEvent delivers the press to the window itself, whichever child lies at (5, 5), and
        // returns after it has been handled. The picker can therefore be checked right away, and
        // the event may live on the stack.
        QMouseEvent press(QEvent::MouseButtonPress, QPointF(5, 5), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(m_window.get(), &press);
        QVERIFY(!picker->isVisible());
    }

    // Each tab is as wide as its text plus one line spacing, also after a language change and a new show.
    void tabWidths()
    {
        // The text is changed before the window is shown and the width is not touched here, so the
        // window has to work it out again when shown. A text 120 pixels wide with a line spacing
        // of 20 must give a tab of 140.
        form()->bt_verify_login->setText(QStringLiteral("Verification code"));
        m_window->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
        for (QPushButton *tab : {form()->bt_account_login, form()->bt_verify_login}) {
            const QFontMetrics metrics(tab->font());
            QCOMPARE(tab->width(), AppUtils::textWidth(metrics, tab->text()) + metrics.lineSpacing());
        }
    }

    // bt_close hides the window; the join link opens the join page and its back button returns.
    void closeHidesAndPagesSwitch()
    {
        m_window->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
        // click() needs a button that is enabled, not one that is visible, so this works even when
        // a configuration switch has hidden the link.
        form()->bt_join_meeting->click();
        QCOMPARE(form()->stackedWidget->currentIndex(), 1);
        // The number field is emptied first so that the disabled state is tested from a known
        // start, whatever the page put into it.
        form()->tv_meeting_number->clear();
        QVERIFY(!form()->bt_join_meeting_2->isEnabled());
        form()->tv_meeting_number->setText(QStringLiteral("9200001"));
        QVERIFY(form()->bt_join_meeting_2->isEnabled());
        form()->bt_back->click();
        QCOMPARE(form()->stackedWidget->currentIndex(), 0);
        form()->bt_forgetCode->click();
        QCOMPARE(form()->stackedWidget->currentIndex(), 3);
        QVERIFY(form()->label_phoneNum->isHidden());

        // The window was shown at the start of the test, so the check that follows sees a real
        // change from visible to hidden.
        QTest::mouseClick(form()->bt_close, Qt::LeftButton);
        QVERIFY(!m_window->isVisible());
        QVERIFY(m_window);
    }

    // The add-in's request signs in with the fields as they are, from the code tab too; not once signed in.
    void needLoginSignsIn()
    {
        form()->tv_account->lineEdit()->setText(QStringLiteral("demo"));
        form()->tv_password->setText(QStringLiteral("x"));
        // Typing the first account checks automatic sign-in, which would sign in by itself instead.
        form()->cb_auto_login->setChecked(false);
        // Moves away from the account tab on purpose: page 0 below then shows that the request
        // itself switched back to it before signing in.
        form()->bt_verify_login->click();
        emit LoginRequests::instance()->needLogin();
        // Both pages are checked straight after the signal, without waiting, so the window has to
        // react within the emit. The login call reaches the simulator later and is waited for.
        QCOMPARE(form()->account_verify_stackw->currentIndex(), 0);
        QCOMPARE(form()->stackedWidget->currentIndex(), 2);
        QVERIFY(m_control->waitForOperation("login", 1, kWaitMs));
        QCOMPARE(SimSdkFixture::lastArguments(m_control, QStringLiteral("login")).value(QStringLiteral("account")),
                 QJsonValue(QStringLiteral("demo")));
    }

    void agreementPages()
    {
        UrlCatcher catcher;
        // While this handler is set, https addresses go to the catcher and no browser is started.
        // The handler is tied to a local object, so it must be removed before the function ends.
        QDesktopServices::setUrlHandler(QStringLiteral("https"), &catcher, "open");
        m_window->onService();
        m_window->onPrivacy();
        // Removed before the first check, because a failing check returns at once and would leave
        // the handler pointing at a destroyed catcher.
        QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
        // The count comes first, since at() below must not be given an index beyond the end of the
        // list.
        QCOMPARE(catcher.opened.size(), 2);
        QCOMPARE(catcher.opened.at(0).path(), QStringLiteral("/agreement/vantor-agreement.html"));
        QCOMPARE(catcher.opened.at(1).path(), QStringLiteral("/agreement/privacy-agreement.html"));
        for (const QUrl &url : catcher.opened) {
            QCOMPARE(url.scheme(), QStringLiteral("https"));
            // The host is required to be present but is not compared with a fixed name, so the
            // pages may move to another server without breaking the test.
            QVERIFY(!url.host().isEmpty());
        }
    }
};

// The moc output included below covers both classes with Q_OBJECT in this .cpp, UrlCatcher as well
// as the test class.
KY_TEST_MAIN(TestLoginWindow)
#include "tst_loginwindow.moc"
