#pragma once

// Stand-in of the home window's link invitation dialog until the home-window dialogs issue builds it: it keeps the
// final name and the interface the start page uses (setLink, copy, close, sigCloseDialog).

#include "baseframelessdialog.h"

class QLabel;
class QPushButton;

// Shows the own room's join link; its copy button puts the link on the clipboard, closes the dialog and emits
// sigCloseDialog. Closing it any other way copies nothing and emits nothing.
class ConfJoinLinkDialog : public BaseFramelessDialog
{
    Q_OBJECT

public:
    explicit ConfJoinLinkDialog(QWidget *parent);

    void setLink(const QString &link);
    QString link() const;
    QPushButton *copyButton() const { return m_copy; }

signals:
    void sigCloseDialog();

private:
    void onCopyClicked();

    QLabel *m_link = nullptr;
    QPushButton *m_copy = nullptr;
};
