#pragma once

#include "baseframelessdialog.h"

class QPushButton;

namespace Ui {
class ConfJoinTextDialog;
}

// The start page's text invitation: the inviter, the client join link, how to join from a hardware terminal and by
// telephone. Which sections show and are copied follows the cloud key "joinMeetingSetting" (a comma-separated list;
// a section is on when its key occurs anywhere in the value). The dialog shows the link shortened, the copy carries
// it whole. Copying puts the invitation on the clipboard, emits sigCopyText and closes the dialog.
class ConfJoinTextDialog : public BaseFramelessDialog
{
    Q_OBJECT

public:
    static constexpr int kInviterWidth = 310;
    static constexpr int kLinkWidth = 308;

    explicit ConfJoinTextDialog(QWidget *parent);
    ~ConfJoinTextDialog() override;

    void setInvitation(const QString &inviterName, const QString &joinLink, const QString &roomNumber,
                       const QString &password, const QString &dialNumber, const QString &voiceInput,
                       const QString &otherNumber);
    // The invitation as copied: LF line ends, the telephone lines in the order dial-in number, voice input, other
    // number.
    QString invitationText() const;
    QPushButton *copyButton() const;

signals:
    void sigCopyText();

public slots:
    void onCopyClicked();

protected:
    void showEvent(QShowEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    static bool _sectionOn(const char *key);
    QString _inviterLine() const;

    Ui::ConfJoinTextDialog *m_ui;
    QString m_inviterName;
    QString m_joinLink;
};
