#pragma once

#include "baseframelessdialog.h"

class QLabel;
class QPushButton;
class QWidget;

// Asks whether to rejoin the meeting that an abnormal exit of the client interrupted. The home window runs it with
// exec(): QDialog::Accepted after "立即入会" means rejoin, "取消" rejects. Escape does nothing (the base dialog
// ignores it), so only the two buttons end it.
class KyRejoinConfDialog : public BaseFramelessDialog
{
    Q_OBJECT

public:
    explicit KyRejoinConfDialog(QWidget *parent = nullptr);

    QPushButton *okButton() const { return m_okBtn; }
    QPushButton *cancelButton() const { return m_cancelBtn; }

protected:
    void changeEvent(QEvent *event) override;

private:
    void retranslate();

    QWidget *m_content = nullptr;
    QLabel *m_titleLabel = nullptr;
    QLabel *m_msgLabel = nullptr;
    QPushButton *m_cancelBtn = nullptr;
    QPushButton *m_okBtn = nullptr;
};
