#pragma once

#include "idialogcallback.h"
#include "meetingnotifywidget.h"
#include "meetingsettingshandler.h"

#include <QObject>
#include <QPointer>

#include <functional>

class ApplyRequesetDetailDialog;
class DialogFactory;
class IMeetingController;
class KyMeetingDataProvider;
class MeetingControlManager;

// The meeting window's notices, owned by the window: the notice bar's buttons (interactive tools, the speaking
// requests' details, unlocking the main screen), the answers of the dialog factory's prompts, and the record the
// more menu's far-end camera entry asks for.
//
// It reaches the window only through the parts handed in at construction (Window); what other concerns do for an
// answer, it reports by signals. GUI thread only.
class MeetingNotices : public QObject, public IDialogCallback, public MeetingSettingsHandler
{
    Q_OBJECT

public:
    // What the notices need of the window. The functions are asked each time, since what they stand for comes and
    // goes.
    struct Window
    {
        // The window itself: where the far-end camera dialog is placed.
        QWidget *widget = nullptr;
        QWidget *bottomBarHolder = nullptr;
        std::function<DialogFactory *()> dialogs;
        std::function<KyMeetingDataProvider *()> provider;
        std::function<IMeetingController *()> controller;
        std::function<ApplyRequesetDetailDialog *()> speakingRequests;
        // The far end the more menu's camera entry controls: its camera capability, call and participant.
        std::function<int()> farEndCameraCapability;
        std::function<QString()> farEndCallUri;
        std::function<int()> farEndParticipantId;
    };

    MeetingNotices(Window window, QObject *parent = nullptr);
    ~MeetingNotices() override;

    // The notice bar made by the window: its buttons come here, and its interactive-tool notices are kept here.
    void attachNoticeBar(MeetingNotifyWidget *bar);
    // The interactive-tool notices end with the call.
    void clearInteractiveTools();
    // The dialog factory whose answers come here.
    DialogFactory *dialogFactory() const;

    // MeetingSettingsHandler
    KyCameraControlTarget cameraControlTarget() override;
    // IDialogCallback
    void dialogClosed(int type) override;
    void dialogButtonClicked(int type, int sign) override;

signals:
    // A dialog's answer ends the meeting with this reason.
    void finishRequested(const QString &reason);
    // The main-screen-locked notice's unlock: back to the layout and page the user locked the main screen from.
    void unlockRequested();
    // The answers of the echo prompt and the host's camera request.
    void echoAnswered(int sign);
    void cameraRequestAnswered(int sign);
    // The camera-permission prompt's "go to settings".
    void cameraPrivacyRequested();

public slots:
    void onNotifyBtnClicked(MeetingNotifyWidget::NotifyType type);

private:
    Window _window;
    QPointer<MeetingNotifyWidget> _notifyWidget;
    QPointer<MeetingControlManager> _meetingControlManager;
};
