#pragma once

#include "baseframelessdialog.h"

class ImageButton;
class QPushButton;

// Invites a new user to a first video call with the service's experience centre. It only emits: the home window
// removes its dimming cover, places the call for "立即体验" and closes the dialog. Both buttons end it with done(1).
class FirstVideoDialog : public BaseFramelessDialog
{
    Q_OBJECT

public:
    explicit FirstVideoDialog(QWidget *parent = nullptr);

    ImageButton *closeButton() const { return m_closeButton; }
    QPushButton *callButton() const { return m_callButton; }

signals:
    // true: dismissed by the close button, nothing to call; false: "立即体验".
    void sigCall188(bool onlyCloseCover);

private:
    ImageButton *m_closeButton = nullptr;
    QPushButton *m_callButton = nullptr;
};
