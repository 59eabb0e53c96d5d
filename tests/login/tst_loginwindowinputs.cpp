// The login window's field rules and the split of an account text into calling code and phone number.

#include "kytest.h"
#include "loginwindowinputs.h"
#include "phoneareaselect.h"

#include <QComboBox>
#include <QLineEdit>
#include <QValidator>

using namespace LoginWindowInputs;

class TestLoginWindowInputs : public QObject
{
    Q_OBJECT

private slots:
    void validators_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("state");
        const int ok = QValidator::Acceptable, typing = QValidator::Intermediate, refused = QValidator::Invalid;
        QTest::newRow("captcha four") << "le_tsvc_captcha"
                                      << "1234" << ok;
        QTest::newRow("captcha six") << "le_tsvc_captcha"
                                     << "123456" << ok;
        QTest::newRow("captcha five while typing") << "le_tsvc_captcha"
                                                   << "12345" << typing;
        QTest::newRow("captcha seven") << "le_tsvc_captcha"
                                       << "1234567" << refused;
        QTest::newRow("captcha letter") << "le_tsvc_captcha"
                                        << "12a4" << refused;
        QTest::newRow("phone digits") << "le_phone"
                                      << "13800138000" << ok;
        QTest::newRow("phone empty") << "le_phone"
                                     << "" << typing;
        QTest::newRow("phone letter") << "le_phone"
                                      << "138x" << refused;
        QTest::newRow("phone plus") << "le_phone"
                                    << "+86" << refused;
        QTest::newRow("code digits") << "le_verify"
                                     << "654321" << ok;
        QTest::newRow("code letter") << "le_verify"
                                     << "65a" << refused;
        QTest::newRow("recovery phone letter") << "phoneNum"
                                               << "1a" << refused;
        QTest::newRow("meeting number") << "tv_meeting_number"
                                        << " 9001@host.example " << ok;
        QTest::newRow("meeting number slash") << "tv_meeting_number"
                                              << "90/01" << refused;
    }

    void validators()
    {
        QFETCH(QString, field);
        QFETCH(QString, text);
        QFETCH(int, state);
        QWidget root;
        auto *edit = new QLineEdit(&root);
        edit->setObjectName(field);
        applyFieldRules(&root, false, QString(), QString());
        QVERIFY(edit->validator());
        int pos = 0;
        QCOMPARE(int(edit->validator()->validate(text, pos)), state);
    }

    void placeholdersAndPresets()
    {
        for (const bool privateBuild : {false, true}) {
            QWidget root;
            auto *account = new QComboBox(&root);
            account->setObjectName(QStringLiteral("tv_account"));
            account->setEditable(true);
            const char *names[] = {"tv_password", "tv_domain", "tv_display_name", "le_tsvp_pwd", "le_verify"};
            for (const char *name : names)
                (new QLineEdit(&root))->setObjectName(QLatin1String(name));
            auto field = [&root](const char *name) { return root.findChild<QLineEdit *>(QLatin1String(name)); };

            applyFieldRules(&root, privateBuild, QStringLiteral("meet.example.org"), QStringLiteral("alice"));
            // The combo's own line edit carries the account placeholder.
            QCOMPARE(account->lineEdit()->placeholderText(),
                     privateBuild ? QStringLiteral("账号/邮箱") : QStringLiteral("手机号/邮箱"));
            QCOMPARE(field("tv_password")->placeholderText(), QStringLiteral("密码"));
            QCOMPARE(field("tv_domain")->placeholderText(), QStringLiteral("域名"));
            QCOMPARE(field("tv_domain")->text(), QStringLiteral("meet.example.org"));
            QCOMPARE(field("tv_display_name")->text(), QStringLiteral("alice"));
            QCOMPARE(field("tv_display_name")->placeholderText(), QStringLiteral("会议中显示的名字"));
            QCOMPARE(field("le_tsvp_pwd")->placeholderText(), QStringLiteral("输入密码"));
            QCOMPARE(field("le_verify")->placeholderText(), QStringLiteral("请输入验证码"));
            QVERIFY(!field("tv_password")->validator());
        }
        applyFieldRules(nullptr, false, QString(), QString()); // no tree: nothing happens
    }

    void splitAccountText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("digits");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("number");
        QTest::newRow("plus and digits") << "+8613800138000" << true << "+86"
                                         << "13800138000";
        QTest::newRow("code minus number") << "44-7700900123" << true << "+44"
                                           << "7700900123";
        QTest::newRow("leading minus") << "-123" << true << "+86"
                                       << "123";
        // 1 and 1284 are both codes: the longer one wins.
        QTest::newRow("longest code") << "+12845550100" << true << "+1284"
                                      << "5550100";
        QTest::newRow("letters") << "abc" << false << ""
                                 << "";
        QTest::newRow("digits only") << "13800138000" << true << "+86"
                                     << "13800138000";
        QTest::newRow("plus code minus number") << "+852-61234567" << true << "+852"
                                                << "61234567";
        QTest::newRow("code without number") << "+86-" << true << ""
                                             << "";
        QTest::newRow("no known code") << "+0123" << true << "+86"
                                       << "0123";
    }

    void splitAccountText()
    {
        QFETCH(QString, text);
        QFETCH(bool, digits);
        QFETCH(QString, code);
        QFETCH(QString, number);
        // The verification-code tab's own picker knows the calling codes.
        PhoneAreaSelect picker(0);
        const PhoneSplit split =
            LoginWindowInputs::splitAccountText(text, [&picker](const QString &d) { return picker.matchAreaCode(d); });
        QCOMPARE(split.digits, digits);
        QCOMPARE(split.code, code);
        QCOMPARE(split.number, number);
    }
};

KY_TEST_MAIN(TestLoginWindowInputs)
#include "tst_loginwindowinputs.moc"
