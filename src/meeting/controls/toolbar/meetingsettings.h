#pragma once

#include "basewidget.h"
#include "kycloudconfiginterface.h"
#include "meetingsettingshandler.h"
#include "pyxasdkrecords.h"

#include <QPointer>

class KyFECCDialog;
class QLabel;
class QToolButton;

// The more menu: a column of ten entries over the tool bar's more button. Most entries only emit their signal and
// close the menu; apply-to-speak sends the request through the adaptor, and the far-end camera entry opens and
// closes the camera-control dialog for the handler's target (or, with nothing to control, shows a toast). The menu
// follows the cloud switches for chat, keyboard and far-end camera, and reports its visibility on the bus
// ("sigMeetingSettingsIsHidden"), which keeps the tool bar up while it is open.
//
// Entry ids: 0 settings, 1 keyboard, 2 chat, 3 far-end camera, 4 annotation, 5 face, 6 interpretation, 7 rename,
// 8 apply to speak, 9 virtual background.
class MeetingSettings : public BaseWidget, public KyCloudConfigInterface
{
    Q_OBJECT

public:
    static constexpr int kEntryCount = 10;
    static constexpr int kEntryHeight = 30;

    MeetingSettings(QWidget *parent, QWidget *toastParent, MeetingSettingsHandler *handler);
    ~MeetingSettings() override;

    void updateSettingButtonEnable(int id, bool enabled);
    void setButtonVisible(int id, bool visible);
    QToolButton *settingButton(int id) const;
    // Shown: filled with the chat manager's current unread count.
    void setChatBadgeVisible(bool visible);
    void setChatUnreadBadge(int count);
    void setDisplayName(const QString &name);
    // Sends the request to speak, or withdraws the pending one.
    void applySpeak();
    bool isSpeakRequestIdle() const { return _speakRequestIdle; }
    // The meeting management's record: far-end camera control is blocked while it disables it.
    void setSpeakingState(const PyxaSDK::KyConfMgmtInfo &state);
    // The service's answer about the local user's own speaking request: "requestSpeak" keeps it pending (the entry
    // offers to withdraw it), anything else (withdrawn, granted, refused) makes the entry apply again.
    void setSpeakingState(const PyxaSDK::KyApplySpeakInfo &ownRequest);
    // The meeting kit's view configuration: the far-end camera entry and the keyboard entry follow its flags.
    template <typename ViewConfig> void applyViewConfig(const ViewConfig &config)
    {
        setButtonVisible(3, config.remoteControlCameraBtnVisible);
        setButtonVisible(1, config.keyBoardBtnVisible);
    }
    bool isCameraControlBlocked() const { return _cameraControlBlocked; }
    bool isCameraControlMode() const { return _cameraControlMode; }
    KyFECCDialog *cameraDialog() const;

    void onCloudConfigChanged(QMap<QString, QString> changes) override;

signals:
    void pushAudioSet();
    void pushkeyboard();
    void pushFaceOptions();
    void pushAnnotation();
    void pushChat();
    void sigSendApplySpeakingRequest(bool isSpeak);
    void pushTranslate();
    void sigShowModifyDialog();
    void popAiVideoWidget();

public slots:
    void on_sigStreamChanged(bool noUsed);
    void on_sigToolBarClickEvent(int type);
    void on_sigMeetingwindowHideView(bool noUsed);

protected:
    bool event(QEvent *event) override;
    void changeEvent(QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    void onCameraControlClicked();
    void toggleCameraControlDialog();
    void onCameraControlDialogClosed();
    // The capability the dialog gets: none while the meeting blocks camera control.
    int _cameraCapability(const KyCameraControlTarget &target) const;
    void _placeCameraDialog(const KyCameraControlTarget &target);
    void _refreshTranslateEntry();
    void adjustMenuHeight();

    QToolButton *_entries[kEntryCount] = {};
    bool _speakRequestIdle = true;
    bool _cameraControlMode = false;
    bool _cameraDialogShown = false;
    bool _cameraControlBlocked = false;
    bool _chatEnabled = true;
    QString _displayName;
    QWidget *_toastParent;
    QLabel *_chatBadge = nullptr;
    QPointer<KyFECCDialog> _cameraDialog;
    MeetingSettingsHandler *_handler;
};
