// Password recovery in the login window against the simulated SDK (offscreen): phone and e-mail modes with their
// checks, one request per account within the countdown, the notice texts, the new-password checks, the change that
// returns to the sign-in page with the account filled (or shows the service's refusal), and the countdowns of
// recovery and registration running side by side.

#include "baselineedit.h"
#include "kyuilanguage.h"
#include "homewidget.h"
#include "kycapability.h"
#include "kytest.h"
#include "kytoast.h"
#include "kytoastdialog.h"
#include "loginflowkit.h"
#include "loginwindow.h"
#include "pyxasdkadaptor.h"
#include "simsdkfixture.h"
#include "ui_loginwindow.h"

#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QTranslator>
#include <QToolButton>

using LoginFlowKit::kWaitMs;

namespace {
const QString kDemoEmail = QStringLiteral("demo@sim.kyselqa.invalid");
} // namespace

class TestLoginWindowRecovery : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    PyxaSim::IPyxaSimControl *m_control = nullptr;

    // Recovery opened from the sign-in page, in e-mail mode when asked.
    LoginWindow *openRecovery(bool email)
    {
        LoginWindow *login = LoginFlowKit::openLogin();
        login->form()->bt_forgetCode->click();
        if (email)
            login->form()->bt_emailFindCode->click();
        return login;
    }

    // Requests a code for `account` and waits for page 4.
    LoginWindow *reachCodePage(bool email, const QString &account)
    {
        LoginWindow *login = openRecovery(email);
        login->form()->phoneNum->setText(account);
        login->form()->bt_next->click();
        [&] { QTRY_COMPARE_WITH_TIMEOUT(login->form()->stackedWidget->currentIndex(), 4, kWaitMs); }();
        return login;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        m_control = LoginFlowKit::start(m_dir.filePath(QStringLiteral("logs")));
        QVERIFY(m_control);
    }

    void init()
    {
        QVERIFY(LoginFlowKit::reset(m_control));
        PyxaSdkAdaptor::getInstance()->setStrongPassword(false);
    }

    void cleanup()
    {
        KyToast::instance()->removeToast();
        QVERIFY(LoginFlowKit::closeWindows(m_control));
    }

    // The account page's checks by mode; nothing is sent for a refused entry.
    void accountChecks_data()
    {
        QTest::addColumn<bool>("email");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("error");
        QTest::addColumn<bool>("sent");
        QTest::newRow("phone, empty") << false << QString() << QStringLiteral("手机号输入有误，请检查后重新输入")
                                      << false;
        QTest::newRow("e-mail, empty") << true << QString() << QStringLiteral("请输入邮箱") << false;
        QTest::newRow("e-mail, no address")
            << true << QStringLiteral("not-an-address") << QStringLiteral("邮箱格式错误") << false;
        // The service refuses accounts it does not know.
        QTest::newRow("phone, unknown number")
            << false << QStringLiteral("13911112222") << QStringLiteral("手机号尚未注册") << true;
        QTest::newRow("e-mail, unknown address")
            << true << QStringLiteral("nobody@sim.kyselqa.invalid") << QStringLiteral("邮箱不存在") << true;
    }
    void accountChecks()
    {
        QFETCH(bool, email);
        QFETCH(QString, typed);
        QFETCH(QString, error);
        QFETCH(bool, sent);
        LoginWindow *login = openRecovery(email);
        QCOMPARE(login->form()->stackedWidget->currentIndex(), 3);
        QCOMPARE(login->form()->label_findCode->text(),
                 email ? QStringLiteral("邮箱号找回密码") : QStringLiteral("手机号找回密码"));
        QCOMPARE(login->form()->widget_11->isHidden(), email);
        QCOMPARE(login->form()->phoneNum->placeholderText(),
                 email ? QStringLiteral("请输入您的邮箱号") : QStringLiteral("请输入您的手机号"));
        login->form()->phoneNum->setText(typed);
        login->form()->bt_next->click();
        QTRY_COMPARE_WITH_TIMEOUT(login->form()->label_phoneNum->text(), error, kWaitMs);
        QVERIFY(login->form()->label_phoneNum->isVisible());
        QCOMPARE(login->form()->label_phoneNum->palette().color(QPalette::WindowText), QColor(Qt::red));
        QCOMPARE(login->form()->stackedWidget->currentIndex(), 3);
        QVERIFY(m_control->sync(kWaitMs));
        QCOMPARE(SimSdkFixture::count(m_control, QStringLiteral("sendVerifyCode")), sent ? 1 : 0);
    }

    // Phone mode takes digits only; "返回" in e-mail mode returns to phone mode, a second one to the sign-in page.
    void modesAndBack()
    {
        LoginWindow *login = openRecovery(false);
        QTest::keyClicks(login->form()->phoneNum, QStringLiteral("12ab3"));
        QCOMPARE(login->form()->phoneNum->text(), QStringLiteral("123"));
        login->form()->bt_emailFindCode->click();
        QTest::keyClicks(login->form()->phoneNum, QStringLiteral("a@b.c"));
        QCOMPARE(login->form()->phoneNum->text(), QStringLiteral("a@b.c"));
        login->form()->bt_back_2->click();
        QCOMPARE(login->form()->stackedWidget->currentIndex(), 3);
        QCOMPARE(login->form()->label_findCode->text(), QStringLiteral("手机号找回密码"));
        QVERIFY(login->form()->phoneNum->text().isEmpty());
        login->form()->bt_back_2->click();
        QCOMPARE(login->form()->stackedWidget->currentIndex(), 0);
    }

    // An accepted phone request: the notice with the number, the enterprise policy asked for the national number,
    // the countdown; the same account again within the countdown only reopens page 4.
    void oneRequestWithinCountdown()
    {
        LoginWindow *login = reachCodePage(false, QStringLiteral("13800000000"));
        const QJsonObject request = SimSdkFixture::lastArguments(m_control, QStringLiteral("sendVerifyCode"));
        QCOMPARE(request.value(QStringLiteral("number")).toString(), QStringLiteral("+86-13800000000"));
        QCOMPARE(request.value(QStringLiteral("type")).toInt(), 1);
        QCOMPARE(request.value(QStringLiteral("device")).toInt(), 0);
        QCOMPARE(login->form()->label_notice->text(), QStringLiteral("已向 +86-13800000000 发送验证码短信"));
        QCOMPARE(login->form()->label_findCode_2->text(), QStringLiteral("手机号找回密码"));
        QVERIFY(m_control->waitForOperation("getEnterpriseConfig", 1, kWaitMs));
        QCOMPARE(SimSdkFixture::lastArguments(m_control, QStringLiteral("getEnterpriseConfig"))
                     .value(QStringLiteral("account"))
                     .toString(),
                 QStringLiteral("13800000000"));
        QCOMPARE(login->form()->lineEdit_newCode->echoMode(), QLineEdit::Password);
        QVERIFY(!login->form()->bt_resend->isEnabled());

        login->form()->bt_back_3->click();
        QCOMPARE(login->form()->stackedWidget->currentIndex(), 3);
        login->form()->bt_next->click();
        QCOMPARE(login->form()->stackedWidget->currentIndex(), 4);
        QVERIFY(m_control->sync(kWaitMs));
        QCOMPARE(SimSdkFixture::count(m_control, QStringLiteral("sendVerifyCode")), 1);

        // The eye shows and hides the new password.
        login->form()->bt_eye->click();
        QCOMPARE(login->form()->lineEdit_newCode->echoMode(), QLineEdit::Normal);
        login->form()->bt_eye->click();
        QCOMPARE(login->form()->lineEdit_newCode->echoMode(), QLineEdit::Password);
    }

    // The code page as it shows: the countdown text ends clear of its row's border, and the eye sits inside the
    // new-password row with its picture, leaving the field the rest of the row.
    void codePageRows()
    {
        LoginWindow *login = reachCodePage(false, QStringLiteral("13800000000"));
        QVERIFY(QTest::qWaitForWindowExposed(login));
        QCoreApplication::processEvents();
        Ui::LoginWindow *form = login->form();
        QToolButton *resend = form->bt_resend;
        QVERIFY2(resend->text().endsWith(QStringLiteral("s后重新发送")), qPrintable(resend->text()));
        const int textRight =
            resend->x() + (resend->width() + resend->fontMetrics().horizontalAdvance(resend->text())) / 2;
        QVERIFY2(textRight <= form->widget_9->width() - 1 - 6, qPrintable(QString::number(textRight)));
        QVERIFY(resend->geometry().right() < form->widget_9->width());

        QVERIFY(!form->bt_eye->imageGeometry().isEmpty());
        QVERIFY(form->bt_eye->width() <= 32);
        QCOMPARE(form->bt_eye->parentWidget(), form->widget_10);
        const int row = form->widget_10->width();
        QVERIFY2(form->lineEdit_newCode->width() >= row - 2 - form->bt_eye->width(),
                 qPrintable(QStringLiteral("%1 of %2").arg(form->lineEdit_newCode->width()).arg(row)));
    }

    // The password rule in the empty new-password field is shown whole: on one line where it fits, on as many as
    // it needs where it does not (English), the field and its row taller than the form's 36 px then. Counted as
    // bands of placeholder ink in the field's picture: a rule cut at the edge would be one band.
    void newPasswordRuleWhole_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<bool>("strong");
        QTest::addColumn<int>("lines");
        QTest::newRow("zh_CN") << QStringLiteral("zh_CN") << false << 1;
        QTest::newRow("zh_CN strong") << QStringLiteral("zh_CN") << true << 1;
        QTest::newRow("en_US") << QStringLiteral("en_US") << false << 2;
        QTest::newRow("en_US strong") << QStringLiteral("en_US") << true << 2;
    }
    void newPasswordRuleWhole()
    {
        QFETCH(QString, language);
        QFETCH(bool, strong);
        QFETCH(int, lines);
        QTranslator translator;
        if (language != QLatin1String("zh_CN")) {
            QVERIFY(translator.load(QStringLiteral(":/translations/%1.qm").arg(language)));
            QCoreApplication::installTranslator(&translator);
        }
        LoginWindow *login = reachCodePage(false, QStringLiteral("13800000000"));
        PyxaSdkAdaptor::getInstance()->setStrongPassword(strong);
        login->onPasswordSecurityDidChanged();
        QVERIFY(QTest::qWaitForWindowExposed(login));
        Ui::LoginWindow *form = login->form();
        BaseLineEdit *field = form->lineEdit_newCode;
        QVERIFY(field->text().isEmpty());
        QTRY_VERIFY_WITH_TIMEOUT(field->height() >= field->sizeHint().height(), kWaitMs);
        QCoreApplication::processEvents();

        // The field is transparent over its row, which draws the white.
        const QImage picture = form->widget_10->grab(field->geometry()).toImage();
        const QRgb background = picture.pixel(picture.width() - 2, 1);
        QList<QPair<int, int>> bands; // first and last row of each run of rows with ink
        for (int y = 0; y < picture.height(); ++y) {
            bool ink = false;
            for (int x = 0; x < picture.width() && !ink; ++x)
                ink = qGray(picture.pixel(x, y)) < qGray(background) - 40;
            if (!ink)
                continue;
            if (!bands.isEmpty() && bands.last().second == y - 1)
                bands.last().second = y;
            else
                bands.append({y, y});
        }
        QCOMPARE(bands.size(), lines);
        QVERIFY2(bands.first().first > 0 && bands.last().second < picture.height() - 1,
                 qPrintable(QStringLiteral("ink %1..%2 of %3")
                                .arg(bands.first().first)
                                .arg(bands.last().second)
                                .arg(picture.height())));
        if (lines > 1)
            QVERIFY2(form->widget_10->height() > 36 + 2, qPrintable(QString::number(form->widget_10->height())));
        else
            QCOMPARE(field->height(), 36);
        // The eye keeps its place in the middle of the row.
        QVERIFY(qAbs(form->bt_eye->geometry().center().y() - field->geometry().center().y()) <= 1);
        QCoreApplication::removeTranslator(&translator);
    }

    // The e-mail notice: 22 characters whole, 23 shortened to both ends; the fixed English text in English.
    void emailNotice_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("notice");
        const QString a22 = QStringLiteral("abcdefghij@klmnopq.org");
        const QString a23 = QStringLiteral("abcdefghijk@klmnopq.org");
        QTest::newRow("22 characters") << QStringLiteral("zh_CN") << a22
                                       << QStringLiteral("已向 abcdefghij@klmnopq.org 发送验证码信息");
        QTest::newRow("23 characters") << QStringLiteral("zh_CN") << a23
                                       << QStringLiteral("已向 abcdefghijk...klmnopq.org 发送验证码信息");
        QTest::newRow("English") << QStringLiteral("en_US") << a23
                                 << QStringLiteral("The verification code has been sent ");
    }
    void emailNotice()
    {
        QFETCH(QString, language);
        QFETCH(QString, address);
        QFETCH(QString, notice);
        KyUiLanguage::setReader([language] { return language; });
        m_control->scriptResult("sendVerifyCode", 0, "");
        LoginWindow *login = reachCodePage(true, address);
        QCOMPARE(login->form()->label_notice->text(), notice);
        QCOMPARE(login->form()->label_findCode_2->text(), QStringLiteral("邮箱号找回密码"));
        QCOMPARE(SimSdkFixture::lastArguments(m_control, QStringLiteral("sendVerifyCode"))
                     .value(QStringLiteral("device"))
                     .toInt(),
                 1);
    }

    // The new password by the enterprise's strong flag and the code's length: 4 or 6 characters send the change,
    // others toast.
    void finishChecks_data()
    {
        QTest::addColumn<bool>("strong");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("error");
        QTest::addColumn<QString>("toast");
        QTest::newRow("6-digit code") << false << QStringLiteral("Abcdefg1") << QStringLiteral("123456") << QString()
                                      << QString();
        QTest::newRow("4-digit code") << false << QStringLiteral("Abcdefg1") << QStringLiteral("1234") << QString()
                                      << QString();
        QTest::newRow("5-digit code") << false << QStringLiteral("Abcdefg1") << QStringLiteral("12345") << QString()
                                      << QStringLiteral("验证码不正确，请检查后重新输入");
        QTest::newRow("weak password") << false << QStringLiteral("abcdefg1") << QStringLiteral("123456")
                                       << QStringLiteral("密码由8~16位数字、大小写字母组成") << QString();
        QTest::newRow("strong flag, no symbol") << true << QStringLiteral("Abcdefg1") << QStringLiteral("123456")
                                                << QStringLiteral("8-16位数字、大小写字母和字符组成") << QString();
        QTest::newRow("strong flag, symbol")
            << true << QStringLiteral("Abcdefg1!") << QStringLiteral("123456") << QString() << QString();
    }
    void finishChecks()
    {
        QFETCH(bool, strong);
        QFETCH(QString, password);
        QFETCH(QString, code);
        QFETCH(QString, error);
        QFETCH(QString, toast);
        LoginWindow *login = reachCodePage(false, QStringLiteral("13800000000"));
        // The change itself is not what this looks at: its answer would move the page.
        m_control->scriptAnswer("forgetCodeChangeCode", [](PyxaSDK::IPyxaSDKCallbacks &) {});
        PyxaSdkAdaptor::getInstance()->setStrongPassword(strong);
        login->onPasswordSecurityDidChanged();
        QCOMPARE(login->form()->lineEdit_newCode->placeholderText(),
                 strong ? QStringLiteral("8-16位数字、大小写字母和字符组成")
                        : QStringLiteral("密码由8~16位数字、大小写字母组成"));
        login->form()->lineEdit_newCode->setText(password);
        login->form()->lineEdit_verificationCode->setText(code);
        login->form()->bt_finish->click();
        QVERIFY(m_control->sync(kWaitMs));
        const bool sent = error.isEmpty() && toast.isEmpty();
        QCOMPARE(SimSdkFixture::count(m_control, QStringLiteral("forgetCodeChangeCode")), sent ? 1 : 0);
        QCOMPARE(login->form()->label_NewPasswordErr->text(), error);
        QCOMPARE(KyToast::instance()->currentToast() ? KyToast::instance()->currentToast()->text() : QString(), toast);
        if (sent) {
            const QJsonObject call = SimSdkFixture::lastArguments(m_control, QStringLiteral("forgetCodeChangeCode"));
            QCOMPARE(call.value(QStringLiteral("account")).toString(), QStringLiteral("+86-13800000000"));
            QCOMPARE(call.value(QStringLiteral("newPassword")).toString(), password);
            QCOMPARE(call.value(QStringLiteral("code")).toString(), code);
            QCOMPARE(call.value(QStringLiteral("device")).toInt(), 0);
        }
        QCOMPARE(login->form()->stackedWidget->currentIndex(), 4);
    }

    // The service's answer to the change: a wrong code is shown on page 4; the right one returns to the sign-in
    // page with the account and the new password filled, and they sign in.
    void changeOutcome()
    {
        LoginWindow *login = reachCodePage(true, kDemoEmail);
        login->form()->lineEdit_newCode->setText(QStringLiteral("Renewed1"));
        login->form()->lineEdit_verificationCode->setText(QStringLiteral("111111"));
        login->form()->bt_finish->click();
        QTRY_COMPARE_WITH_TIMEOUT(login->form()->label_NewPasswordErr->text(),
                                  QStringLiteral("验证码不正确，请重新输入"), kWaitMs);
        QCOMPARE(login->form()->stackedWidget->currentIndex(), 4);

        login->form()->lineEdit_verificationCode->setText(QStringLiteral("123456"));
        login->form()->bt_finish->click();
        QTRY_COMPARE_WITH_TIMEOUT(login->form()->stackedWidget->currentIndex(), 0, kWaitMs);
        const QJsonObject call = SimSdkFixture::lastArguments(m_control, QStringLiteral("forgetCodeChangeCode"));
        QCOMPARE(call.value(QStringLiteral("account")).toString(), kDemoEmail);
        QCOMPARE(call.value(QStringLiteral("device")).toInt(), 1);
        QCOMPARE(login->form()->account_verify_stackw->currentIndex(), 0);
        QCOMPARE(login->form()->tv_account->currentText(), kDemoEmail);
        QCOMPARE(login->form()->tv_password->text(), QStringLiteral("Renewed1"));
        QVERIFY(login->form()->bt_login->isEnabled());
        login->form()->bt_login->click();
        QTRY_VERIFY_WITH_TIMEOUT(LoginFlowKit::shownHome(), kWaitMs);
    }

    // Registration and recovery count down at once: each falls by one a tick, each on its own button.
    void countdownsApart()
    {
        LoginWindow *login = reachCodePage(false, QStringLiteral("13800000000"));
        login->on_bt_register_clicked();
        login->form()->checkBox->click();
        login->form()->le_register1_phonenum->setText(QStringLiteral("13800138000"));
        login->form()->bt_register1_next->click();
        QTRY_COMPARE_WITH_TIMEOUT(login->form()->stackedWidget->currentIndex(), 6, kWaitMs);
        QTimer *recovery = login->findChild<QTimer *>(QStringLiteral("findPasswordResendTimer"));
        QTimer *registration = login->findChild<QTimer *>(QStringLiteral("registerResendTimer"));
        QVERIFY(recovery->isActive());
        QVERIFY(registration->isActive());
        for (int tick = 1; tick <= 3; ++tick) {
            QMetaObject::invokeMethod(recovery, "timeout");
            QMetaObject::invokeMethod(registration, "timeout");
            QCOMPARE(login->form()->bt_resend->text(), QStringLiteral("%1s后重新发送").arg(60 - tick));
            QCOMPARE(login->form()->bt_register2_resend->text(), QStringLiteral("%1s后重新发送").arg(60 - tick));
        }
        // The recovery countdown ends on its own and stops its timer.
        for (int tick = 4; tick <= 61; ++tick)
            QMetaObject::invokeMethod(recovery, "timeout");
        QCOMPARE(login->form()->bt_resend->text(), QStringLiteral("重新发送"));
        QVERIFY(login->form()->bt_resend->isEnabled());
        QVERIFY(!recovery->isActive());
        QCOMPARE(login->form()->bt_register2_resend->text(), QStringLiteral("57s后重新发送"));
    }
};

KY_TEST_MAIN(TestLoginWindowRecovery)
#include "tst_loginwindow_recovery.moc"
