#pragma once

#include "baseframelessdialog.h"

class QPushButton;

namespace Ui {
class ConfJoinLinkDialog;
}

// The start page's link invitation: the own room's join link with one button that copies it. Copying puts the link
// on the clipboard, closes the dialog and emits sigCloseDialog; closing it any other way copies and says nothing.
// The start page creates it once, with its top-level window as parent, and reuses it.
class ConfJoinLinkDialog : public BaseFramelessDialog
{
    Q_OBJECT

public:
    explicit ConfJoinLinkDialog(QWidget *parent);
    ~ConfJoinLinkDialog() override;

    void setLink(const QString &link);
    QString link() const;
    QPushButton *copyButton() const;

signals:
    void sigCloseDialog();

public slots:
    void onCopyClicked();

protected:
    void changeEvent(QEvent *event) override;

private:
    Ui::ConfJoinLinkDialog *m_ui;
};
