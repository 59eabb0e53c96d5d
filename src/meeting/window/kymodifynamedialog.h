#pragma once

#include "baseframelessdialog.h"

class BaseLineEdit;
class QLabel;
class QPushButton;
class QWidget;

// The rename dialog of the local participant: a title row with its close button, the name field and the error line
// for names with characters the service does not allow, then "取消" and "确定". "确定" is enabled only for a changed
// name of 2 to 40 characters made of allowed characters; a click hands the trimmed name on and leaves the dialog
// open until the meeting window has the service's answer.
//
// The allowed characters are the user store's "nameSupportCharacters", else "nameDefaultSupportCharacters": lists
// of character classes the server sends (AppUtils::matchesCharacterSets). A list that does not make a valid pattern
// is skipped for the default one; when that is unusable too no name is accepted.
class KyModifyNameDialog : public BaseFramelessDialog
{
    Q_OBJECT

public:
    static constexpr int kMinNameLength = 2;
    static constexpr int kMaxNameLength = 40;

    explicit KyModifyNameDialog(QWidget *parent = nullptr);

    // The current name: shown in the field and compared with what is typed.
    void setName(const QString &name);
    // The name last confirmed with "确定", or the current name before that.
    QString name() const { return _name; }

signals:
    void sigSureBtnClicked(QString inputName);

private slots:
    void on_cancelBtn_clicked();
    void on_sureBtn_clicked();
    void on_inputLine_textChanged(const QString &text);
    void on_closeBtn_clicked();

private:
    void _setupUi();
    bool _charactersAllowed(const QString &text) const;

    QString _name;
    QWidget *_titleView = nullptr;
    QPushButton *_closeBtn = nullptr;
    QLabel *_label = nullptr;
    BaseLineEdit *_inputLine = nullptr;
    QLabel *_errorLabel = nullptr;
    QPushButton *_cancelBtn = nullptr;
    QPushButton *_sureBtn = nullptr;
};
