#pragma once

#include "baseframelessdialog.h"

#include <functional>

// The device dialog the meeting window opens during a meeting (microphone, speaker, camera and the in-meeting
// options), as the meeting window sees it: the sharing-sound box it sets, and the three choices it applies. The
// settings build the dialog itself; start-up installs how one is made (setFactory).
class MeetingDeviceDialog : public BaseFramelessDialog
{
    Q_OBJECT

public:
    using Factory = std::function<MeetingDeviceDialog *()>;

    explicit MeetingDeviceDialog(QWidget *parent = nullptr);

    // Installed once at start-up (and by tests); any thread.
    static void setFactory(Factory factory);
    // A new dialog without parent. Asking before a factory is installed stops the process: the client was put
    // together without its settings.
    static MeetingDeviceDialog *create();

    // Sets the share-computer-sound box; a change emits sigAudioCaptureWhenShare like the user's.
    virtual void setAudioCaptureWhenShare(bool capture) = 0;

signals:
    void sigAudioCaptureWhenShare(bool capture);
    void sigDualWindowDisplayChanged(bool displayed);
    void sigToolBarAlwaysShow(bool always);
};
