#pragma once

#include "basewidget.h"

#include "pyxasdkrecords.h"

class MeetingSettingsHandler;
class QLabel;
class QToolButton;

// The more menu: a column of ten entries over the tool bar's more button. Most entries only emit their signal and
// close the menu; apply-to-speak sends the request through the adaptor, and the far-end camera entry publishes
// "sigFeccSetCapability" for the handler's target (or, with nothing to control, shows a toast). The menu reports
// its visibility on the bus ("sigMeetingSettingsIsHidden"), which keeps the tool bar up while it is open.
//
// Entry ids: 0 settings, 1 keyboard, 2 chat, 3 far-end camera, 4 annotation, 5 face, 6 interpretation, 7 rename,
// 8 apply to speak, 9 virtual background.
//
// Stand-in of the in-meeting controls subsystem: no cloud-configuration keys, no camera-control dialog and no chat
// count yet (their owners are not built); the badge shows the count last given to setChatUnreadBadge.
class MeetingSettings : public BaseWidget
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
    void setChatBadgeVisible(bool visible);
    void setChatUnreadBadge(int count);
    void setDisplayName(const QString &name);
    // Sends the request to speak (or withdraws the pending one).
    void applySpeak();
    bool isSpeakRequestIdle() const { return _speakRequestIdle; }
    // A speaking request of the local user is pending: the entry offers to withdraw it ("取消申请发言").
    void setApplyPending(bool pending);
    // Far-end camera control is blocked while the meeting management disables it.
    void setSpeakingState(const PyxaSDK::KyConfMgmtInfo &state);
    // The meeting kit's view configuration: the far-end camera entry and the keyboard entry follow its flags.
    template <typename ViewConfig> void applyViewConfig(const ViewConfig &config)
    {
        setButtonVisible(3, config.remoteControlCameraBtnVisible);
        setButtonVisible(1, config.keyBoardBtnVisible);
    }
    bool isCameraControlBlocked() const { return _cameraControlBlocked; }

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
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    void _onCameraControlClicked();
    void _publishCameraCapability();
    void _adjustMenuHeight();

    QToolButton *_entries[kEntryCount] = {};
    bool _speakRequestIdle = true;
    bool _cameraControlMode = false;
    bool _cameraControlBlocked = false;
    bool _chatEnabled = true;
    QString _displayName;
    QWidget *_toastParent;
    QLabel *_chatBadge = nullptr;
    MeetingSettingsHandler *_handler;
};
