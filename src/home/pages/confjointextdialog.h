#pragma once

// Stand-in of the home window's text invitation dialog until the home-window dialogs issue builds it: it keeps the
// final name and the interface the start page uses (setInvitation, copy, close, sigCopyText).

#include "baseframelessdialog.h"

class QLabel;
class QPushButton;

// Shows a full invitation to the own room. The lines follow the cloud key "joinMeetingSetting": the join link with
// "showMeetingCopyUrl", the room number and password with "showMeetingPyxaInviteUrl", the telephone lines with
// "showMeetingPhoneInviteUrl". The copy button puts the text on the clipboard, emits sigCopyText and closes.
class ConfJoinTextDialog : public BaseFramelessDialog
{
    Q_OBJECT

public:
    explicit ConfJoinTextDialog(QWidget *parent);

    void setInvitation(const QString &name, const QString &link, const QString &number, const QString &password,
                       const QString &phoneDialNumber, const QString &voicePromptInput, const QString &altDialNumbers);
    // The invitation as copied: the enabled lines joined by new lines.
    QString invitationText() const;
    QPushButton *copyButton() const { return m_copy; }

signals:
    void sigCopyText();

private:
    void onCopyClicked();

    QLabel *m_text = nullptr;
    QPushButton *m_copy = nullptr;
};
