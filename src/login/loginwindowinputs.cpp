#include "loginwindowinputs.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QRegExp>
#include <QRegExpValidator>
#include <QWidget>

namespace LoginWindowInputs {

namespace {
const char kDigits[] = "[0-9]+$";
const char kDefaultCode[] = "+86";

QLineEdit *lineEditNamed(QWidget *root, const char *name)
{
    QWidget *widget = root->findChild<QWidget *>(QLatin1String(name));
    if (auto *combo = qobject_cast<QComboBox *>(widget))
        return combo->lineEdit();
    return qobject_cast<QLineEdit *>(widget);
}
} // namespace

QVector<FieldRule> fieldRules(bool privateBuild)
{
    return {
        {"tv_account",
         privateBuild ? QT_TRANSLATE_NOOP("LoginWindow", "账号/邮箱") : QT_TRANSLATE_NOOP("LoginWindow", "手机号/邮箱"),
         nullptr},
        {"tv_password", QT_TRANSLATE_NOOP("LoginWindow", "密码"), nullptr},
        {"tv_domain", QT_TRANSLATE_NOOP("LoginWindow", "域名"), nullptr},
        {"le_phone", QT_TRANSLATE_NOOP("LoginWindow", "请输入您的手机号"), kDigits},
        {"le_verify", QT_TRANSLATE_NOOP("LoginWindow", "请输入验证码"), kDigits},
        {"tv_meeting_number", QT_TRANSLATE_NOOP("LoginWindow", "输入终端号/云会议号"),
         R"re(^\s*[a-zA-Z0-9\.#\*@]+\s*$)re"},
        {"tv_display_name", QT_TRANSLATE_NOOP("LoginWindow", "会议中显示的名字"), nullptr},
        {"phoneNum", QT_TRANSLATE_NOOP("LoginWindow", "请输入您的手机号"), kDigits},
        {"lineEdit_verificationCode", QT_TRANSLATE_NOOP("LoginWindow", "请输入验证码"), nullptr},
        {"le_tsvc_captcha", QT_TRANSLATE_NOOP("LoginWindow", "输入验证码"), R"re(^\d{4}|\d{6}$)re"},
        {"le_tsvp_pwd", QT_TRANSLATE_NOOP("LoginWindow", "输入密码"), nullptr},
    };
}

void applyFieldRules(QWidget *root, bool privateBuild, const QString &serverHost, const QString &displayName)
{
    if (!root)
        return;
    for (const FieldRule &rule : fieldRules(privateBuild)) {
        QLineEdit *edit = lineEditNamed(root, rule.objectName);
        if (!edit)
            continue;
        if (rule.placeholder)
            edit->setPlaceholderText(QCoreApplication::translate("LoginWindow", rule.placeholder));
        if (rule.pattern)
            edit->setValidator(new QRegExpValidator(QRegExp(QString::fromLatin1(rule.pattern)), edit));
    }
    if (QLineEdit *domain = lineEditNamed(root, "tv_domain"))
        domain->setText(serverHost);
    if (QLineEdit *name = lineEditNamed(root, "tv_display_name"))
        name->setText(displayName);
}

PhoneSplit splitAccountText(const QString &text, const std::function<QString(const QString &)> &longestCode)
{
    PhoneSplit split;
    QString digits = text;
    digits.remove(QLatin1Char('+')).remove(QLatin1Char('-'));
    if (!QRegExp(QStringLiteral("^[0-9]+$")).exactMatch(digits))
        return split;
    split.digits = true;
    const bool hasPlus = text.contains(QLatin1Char('+'));
    const bool hasMinus = text.contains(QLatin1Char('-'));
    if (!hasPlus && !hasMinus) {
        split.code = QLatin1String(kDefaultCode);
        split.number = text;
    } else if (text.startsWith(QLatin1Char('+')) && !hasMinus) {
        const QString code = longestCode ? longestCode(digits) : QString();
        // Digits that begin with no known code keep the default code rather than an empty one.
        split.code = QLatin1Char('+') + (code.isEmpty() ? QStringLiteral("86") : code);
        split.number = code.isEmpty() ? digits : digits.mid(code.size());
    } else if (text.startsWith(QLatin1Char('-'))) {
        split.code = QLatin1String(kDefaultCode);
        split.number = text.mid(1);
    } else {
        const QStringList pieces = text.split(QLatin1Char('-'));
        if (pieces.size() >= 2 && !pieces.at(1).isEmpty()) {
            split.code = pieces.at(0);
            split.number = pieces.at(1);
        }
    }
    if (!split.code.isEmpty() && !split.code.startsWith(QLatin1Char('+')))
        split.code.prepend(QLatin1Char('+'));
    return split;
}

} // namespace LoginWindowInputs
