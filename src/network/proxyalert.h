#pragma once

#include "baseframelessdialog.h"

class QLabel;
class QPushButton;
class QWidget;

// The result alert of a failed SOCKS5 test: a title bar with "测试结果" and a close button, an error icon, the
// message and an OK button. Both buttons accept it. The proxy dialog makes one per failure and runs it with exec().
class ProxyAlert : public BaseFramelessDialog
{
    Q_OBJECT

public:
    explicit ProxyAlert(QWidget *parent = nullptr);

    void setMessage(const QString &message);
    QString message() const;

protected:
    void changeEvent(QEvent *event) override;

private:
    void _setupForm();
    void _retranslateForm();

    QWidget *contentView = nullptr;
    QWidget *titleBar = nullptr;
    QLabel *titleLabel = nullptr;
    QPushButton *closeBtn = nullptr;
    QLabel *label_2 = nullptr;
    QLabel *msgLabel = nullptr;
    QPushButton *okBtn = nullptr;
};
