// The login window's form: page order, object names (the unusual ones too), classes, sizes and the slots that
// setupUi wires by name, on a plain host widget.

#include "kytest.h"
#include "ui_loginwindow.h"

#include <QSignalSpy>

namespace {
// Stands in for the window: setupUi wires these by their names.
class FormHost : public QWidget
{
    Q_OBJECT

public:
    QStringList calls;

public slots:
    void on_checkBox_2_stateChanged(int) { calls << QStringLiteral("checkBox_2"); }
    void on_code_switch_toggled(bool) { calls << QStringLiteral("code_switch"); }
    void on_bt_register2_resend_clicked() { calls << QStringLiteral("bt_register2_resend"); }
    void on_bt_other_login_clicked() { calls << QStringLiteral("bt_other_login"); }
    void on_lineEdit_setupPersonalInfo_name_textEdited(QString) { calls << QStringLiteral("name"); }
};
} // namespace

class TestLoginWindowForm : public QObject
{
    Q_OBJECT

private slots:
    void pagesInIndexOrder()
    {
        QWidget host;
        Ui::LoginWindow form;
        form.setupUi(&host);
        const QStringList pages = {"page_3",
                                   "page_9",
                                   "page_10",
                                   "page_forgrtCode_1",
                                   "page_forgetCode_2",
                                   "page_register_1",
                                   "page_register_2",
                                   "page_register_3",
                                   "page_twoStepVerify_Pwd",
                                   "page_twoStepVerify_Captcha",
                                   "page_setupPersonalInfo"};
        QCOMPARE(form.stackedWidget->count(), pages.size());
        for (int i = 0; i < pages.size(); ++i)
            QCOMPARE(form.stackedWidget->widget(i)->objectName(), pages.at(i));
        QCOMPARE(form.account_verify_stackw->count(), 2);
        QCOMPARE(form.account_verify_stackw->widget(0), form.page_account);
        QCOMPARE(form.account_verify_stackw->widget(1), form.page_verify);
        // The form leaves the stacks where the designer did; the window moves both to 0.
        QCOMPARE(form.stackedWidget->currentIndex(), 5);
        QCOMPARE(form.account_verify_stackw->currentIndex(), 1);
        QCOMPARE(host.size(), QSize(320, 428));
        QCOMPARE(host.minimumSize(), QSize(320, 428));
    }

    void namesAndClasses_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("className");
        QTest::addColumn<QSize>("fixedSize"); // invalid: not fixed in both directions
        const QSize any;
        QTest::newRow("odd page") << "page_forgrtCode_1"
                                  << "QWidget" << any;
        QTest::newRow("odd register") << "join_resgister_btn"
                                      << "QPushButton" << any;
        QTest::newRow("odd phone row") << "Widget_VerigyCode_login"
                                       << "QWidget" << QSize(272, 36);
        QTest::newRow("odd warning") << "lb_register2__warning"
                                     << "QLabel" << any;
        QTest::newRow("odd password") << "lineEdit__setupPersonalInfo_pwd"
                                      << "BaseLineEdit" << any;
        QTest::newRow("account tab") << "bt_account_login"
                                     << "QPushButton" << QSize(110, 38);
        QTest::newRow("code tab") << "bt_verify_login"
                                  << "QPushButton" << QSize(110, 38);
        QTest::newRow("account") << "tv_account"
                                 << "QComboBox" << any;
        QTest::newRow("password row") << "widget_8"
                                      << "QWidget" << QSize(272, 36);
        QTest::newRow("password") << "tv_password"
                                  << "BaseLineEdit" << any;
        QTest::newRow("forgot") << "bt_forgetCode"
                                << "QToolButton" << QSize(68, 34);
        QTest::newRow("country code") << "le_select_countryCode"
                                      << "BaseLineEdit" << QSize(69, 32);
        QTest::newRow("code") << "le_verify"
                              << "QLineEdit" << QSize(272, 36);
        QTest::newRow("more") << "bt_more"
                              << "ImageButton" << QSize(10, 10);
        QTest::newRow("close") << "bt_close"
                               << "ImageButton" << QSize(10, 10);
        QTest::newRow("eye") << "bt_eye"
                             << "ImageButton" << any;
        QTest::newRow("join") << "bt_join_meeting_2"
                              << "QPushButton" << QSize(272, 36);
        QTest::newRow("separator") << "line_label"
                                   << "QLabel" << QSize(1, 12);
        QTest::newRow("two-step code") << "le_tsvc_captcha"
                                       << "QLineEdit" << any;
        QTest::newRow("two-step forgot") << "bt_tsvp_forgetPwd"
                                         << "QToolButton" << any;
        QTest::newRow("show password") << "code_switch"
                                       << "QCheckBox" << QSize(16, 16);
        QTest::newRow("agreement box") << "checkBox_2"
                                       << "QCheckBox" << QSize(15, 15);
        QTest::newRow("body") << "trueWidget"
                              << "QFrame" << any;
        QTest::newRow("password box") << "password_input"
                                      << "QFrame" << any;
        QTest::newRow("waiting") << "label_loging"
                                 << "QLabel" << any;
    }

    void namesAndClasses()
    {
        QFETCH(QString, name);
        QFETCH(QString, className);
        QFETCH(QSize, fixedSize);
        QWidget host;
        Ui::LoginWindow form;
        form.setupUi(&host);
        const auto found = host.findChildren<QWidget *>(name);
        QCOMPARE(found.size(), 1);
        QCOMPARE(QString::fromLatin1(found.first()->metaObject()->className()), className);
        if (fixedSize.isValid()) {
            QCOMPARE(found.first()->minimumSize(), fixedSize);
            QCOMPARE(found.first()->maximumSize(), fixedSize);
        }
    }

    void formTexts()
    {
        QWidget host;
        Ui::LoginWindow form;
        form.setupUi(&host);
        QCOMPARE(host.windowTitle(), QStringLiteral("Dialog"));
        QCOMPARE(form.bt_account_login->text(), QStringLiteral("账号密码登录"));
        QVERIFY(form.bt_account_login->isChecked() && form.bt_account_login->autoExclusive());
        QVERIFY(!form.bt_verify_login->isChecked() && form.bt_verify_login->isCheckable());
        QCOMPARE(form.bt_join_meeting->text(), QStringLiteral("加入会议 "));
        QCOMPARE(form.bt_join_meeting_2->text(), QStringLiteral(" 加入会议"));
        QCOMPARE(form.label_loging->text(), QStringLiteral("登录中....."));
        QCOMPARE(form.le_tsvp_countryCode->text(), QStringLiteral("+86"));
        QCOMPARE(form.le_tsvc_countryCode->text(), QStringLiteral("+86"));
        QCOMPARE(form.tv_password->echoMode(), QLineEdit::Password);
        QVERIFY(!form.tv_account->duplicatesEnabled() && form.tv_account->isEditable());
        QCOMPARE(form.tv_account->maxVisibleItems(), 5);
        QCOMPARE(form.bt_emailFindCode->layoutDirection(), Qt::RightToLeft);
    }

    void slotsWiredByName()
    {
        FormHost host;
        Ui::LoginWindow form;
        form.setupUi(&host);
        form.checkBox_2->setChecked(true);
        form.code_switch->setChecked(true);
        form.bt_register2_resend->click();
        form.bt_other_login->click();
        QTest::keyClicks(form.lineEdit_setupPersonalInfo_name, QStringLiteral("a"));
        QCOMPARE(host.calls,
                 QStringList({"checkBox_2", "code_switch", "bt_register2_resend", "bt_other_login", "name"}));
    }
};

KY_TEST_MAIN(TestLoginWindowForm)
#include "tst_loginwindowform.moc"
