#pragma once

#include "kymeetingcallback.h"
#include "kymeetingcontroller.h"
#include "kymeetingwindow.h"

// The meeting facade: every operation becomes a call on the controller (or a read-change-write of a configuration
// record through it), every controller callback one of the facade's signals. No logic of its own.
class KyMeetingWindowImpl : public KyMeetingWindow, public KyMeetingCallback
{
    Q_OBJECT

public:
    explicit KyMeetingWindowImpl(QObject *parent);
    ~KyMeetingWindowImpl() override;

    void makeCall(const QString &number, const QString &displayName, const QString &password, bool videoMute,
                  bool audioMute, const QString &liveId, const QString &scheduleId, int callMode,
                  int ignoreAV) override;
    void acceptCall(bool videoMute, bool audioMute) override;
    void rejectCall() override;
    void setStartScheduledStartTime(const QString &time) override;
    void setMeetingMode(bool shareJoin) override;
    void setLiveUrl(const QString &url) override;
    bool isMeetingFinished() override;
    bool isCompereVisible() override;
    void setCompereWindow(KyCompereConsole *window) override;
    void setSchemeTopic(const QString &topic) override;
    void setQuitWhenCallFinish(bool quit) override;
    void showWindow() override;
    void activateWindow() override;
    void hideWindow() override;
    bool setWhiteBoardSavePath(const QString &directory) override;
    bool setInviteVisible(bool visible) override;
    bool setInviteLink(const QString &link) override;
    bool setShowInviteLink(bool show) override;
    bool setRecordBtnVisible(bool visible) override;
    bool setRemoteControlCameraBtnVisible(bool visible) override;
    bool setKeyBoardBtnVisible(bool visible) override;
    bool setMeetingTitle(const QString &title) override;
    bool setAiVirtualBGSelfUploadVisible(bool visible) override;
    bool setCameraFlip(bool flip) override;
    void closeWindow(KyMeetingWindowCloseForm form) override;
    void onMeetingInvited(QString displayName, KyCallInfo callInfo, bool videoMute, bool audioMute) override;

    // KyMeetingCallback
    void onMeetingFinished(const QString &reason) override;
    void onSchemeMeetingAccept() override;
    void onEndMeetingUploadLog() override;
    void onQuitLive() override;
    void onCloseLive() override;
    void onAcceptedCall() override;

    KyMeetingController *controller() { return &m_controller; }

private:
    template <typename Change> void _changeMeetingConfig(Change change);
    template <typename Change> bool _changeViewConfig(Change change);

    KyMeetingController m_controller;
};
