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
// It reaches the window only through the parts and steps handed in at construction (Window). GUI thread only.
class MeetingNotices : public QObject, public IDialogCallback, public MeetingSettingsHandler
{
    Q_OBJECT

public:
    // What the notices need of the window. The functions are asked each time, since what they stand for comes and
    // goes; the steps are other features' parts, run where an answer needs them.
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
        // Writes the end reason "STATE:200" and ends the meeting.
        std::function<void()> finishMeeting;
        // Back to the layout and page the user locked the main screen from.
        std::function<void()> unlockScreen;
        std::function<void(int sign)> echoAnswered;
        std::function<void(int sign)> cameraRequestAnswered;
        std::function<void()> openCameraPrivacy;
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

public slots:
    void onNotifyBtnClicked(MeetingNotifyWidget::NotifyType type);

private:
    Window _window;
    QPointer<MeetingNotifyWidget> _notifyWidget;
    QPointer<MeetingControlManager> _meetingControlManager;
};
