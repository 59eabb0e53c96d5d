#pragma once

#include <QString>
#include <QVector>

#include <functional>

class QWidget;

// The login window's field rules and the split of an account text into calling code and phone number. Kept apart
// from the window so that they can be applied to any widget tree that carries the form's object names.
namespace LoginWindowInputs {

struct FieldRule
{
    const char *objectName;
    const char *placeholder; // source text in the "LoginWindow" translation context; null: none
    const char *pattern;     // a whole-text QRegExp pattern; null: no validator
};

// The placeholders and validators that the window sets when it is built. The account field's placeholder depends on
// the deployment: "账号/邮箱" in a private one, "手机号/邮箱" otherwise.
QVector<FieldRule> fieldRules(bool privateBuild);

// Applies fieldRules to the line edits (a combo box's own line edit for a combo) below root, found by object name;
// names not present are skipped. tv_domain gets the configured server host, tv_display_name the home folder's
// name.
void applyFieldRules(QWidget *root, bool privateBuild, const QString &serverHost, const QString &displayName);

struct PhoneSplit
{
    bool digits = false; // false: the text is no phone number and the phone field is emptied
    QString code;        // with its plus sign; empty: the calling code stays as it is
    QString number;
};

// Splits the account text for the verification-code tab. longestCode returns the longest known calling code (its
// digits) that the given digits begin with, empty when none does.
PhoneSplit splitAccountText(const QString &text, const std::function<QString(const QString &)> &longestCode);

} // namespace LoginWindowInputs
