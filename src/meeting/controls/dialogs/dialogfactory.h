#pragma once

#include <QObject>
#include <QVariantMap>

class IDialogCallback;
class KyDialog;
class QWidget;

// Builds, shows and removes the seven short prompts of a meeting. Each prompt is a KyDialog built on first use,
// shown modally and kept until a click, the close button or the owner removes it; answers go to the callback.
// Confirming the meeting-conflict prompt (type 5, button 1) ends the other meeting through the adaptor itself and
// is not reported.
//
// Prompts are always deleted later, after close(): a click is still inside the prompt's own signal when it ends.
// The slot is emptied at once, so the next showDialog of that type builds a fresh prompt with its new arguments.
// The factory owns every prompt it holds (they have no parent) and closes and deletes them when it goes.
class DialogFactory : public QObject
{
    Q_OBJECT

public:
    enum DialogType {
        DialogType_EchoDetected = 0,
        DialogType_CameraRequired = 1,
        DialogType_HostBroadcastContent = 2,
        DialogType_CameraRequest = 3,
        DialogType_MeetingNotStarted = 4,
        DialogType_MeetingConflict = 5,
        DialogType_CameraPermission = 6,
    };

    explicit DialogFactory(IDialogCallback *callback);
    ~DialogFactory() override;

    // Returns when the prompt's modal run ends. A prompt that exists already is shown again unchanged.
    void showDialog(int type, QWidget *parent, const QVariantMap &args);
    void showDialog(int type, QWidget *parent);
    // Types 0 and 2: closes and deletes that prompt.
    void closeDialog(int type);
    // Type 3: hides the prompt; it stays for the next showing.
    void hideDialog(int type);
    // Whether the prompt of that type exists (shown, or hidden and kept); the meeting window asks about type 0.
    bool isDialogOpen(int type) const;
    // The prompt of that type while it exists, else null.
    KyDialog *dialog(int type) const;

private:
    static constexpr int kTypeCount = 7;

    KyDialog *_build(int type, const QVariantMap &args);
    void _remove(int type);

    IDialogCallback *_callback;
    KyDialog *_dialogs[kTypeCount] = {};
};
