#pragma once

#include "pyxasdkadaptor.h"

#include <QPointer>
#include <QString>
#include <QTimer>
#include <QVariantMap>
#include <QWidget>

class AvatorRotataAnimationWidget;
class CallCenterBridge;
class CallCenterWebViewDelegate;
class KyImageView;
class KyWebView;
class QLabel;

namespace Ui {
class MeetingStateWidget;
}

// The panel the meeting window lays over its video area while a call shows no video: the outgoing-call page, the
// incoming-call page, the meeting-password page, the call-centre page (a web page of the service) and the
// waiting-room page. The meeting window picks the page with setState and fills it; the panel reports the user's
// choices through its signals and, for the call-centre page, through the CallCenterWebViewDelegate.
//
// The call-centre page drives the panel through a bridge object of its own ("qtBridge", CallCenterBridge) that only
// forwards the page's six methods, and only for a page of the service's call-centre host.
//
// States: 0 outgoing call, 1 incoming call, 2 password, 3 call-centre page, 4 waiting room, 5 hidden, 6 password page
// with the lock-out tip. GUI thread. The web view and the form are deleted with the panel.
class MeetingStateWidget : public QWidget
{
    Q_OBJECT

public:
    enum State {
        Outgoing = 0,
        Incoming = 1,
        Password = 2,
        CallCenter = 3,
        WaitingRoom = 4,
        Hidden = 5,
        PasswordLocked = 6,
    };

    explicit MeetingStateWidget(QWidget *parent = nullptr);
    ~MeetingStateWidget() override;

    void setState(int state);
    void setInviteName(const QString &name);
    void setIncomingAvatar(const QString &url);
    void setIncomingAvatarFailed(const QString &picture);
    void setOutgoingAvatar(const QString &url);
    void setOutgoingAvatarFailed(const QString &picture);

    // The waiting room's microphone and camera choices (stored in the user store; true = muted).
    void setWaitingRoomAudioMute(bool muted);
    void setWaitingRoomVideoMute(bool muted);
    void refreshWaitingRoomMuteButtons();
    // With true the camera counts as not muted and its button is disabled; false does nothing.
    void disableWaitingRoomVideo(bool disable);
    // Fills the waiting-room page from "Tip", "Title", "Time", "scheduledEventId", "MeetingId" and "MeetingNumber".
    void setWaitingRoomInfo(const QVariantMap &info, bool hideAudioVideoButtons);

    void loadCallCenterPage(const QString &url);
    void setCallCenterDelegate(CallCenterWebViewDelegate *delegate);
    KyWebView *callCenterView() const;

signals:
    void sigOutgoingHangup();
    void sigInviateAccept();
    void sigInviateRefuse();
    void sigPasswordConfirm(QString password);
    void sigLeaveMeeting();

public slots:
    void onEtPasswordChanged(QString text);
    void onPasswordConfim();
    void singleShotSlot();
    void on_bt_leave_meeting_clicked();
    void on_checkBox_video_stateChanged(int state);
    void on_checkBox_mic_stateChanged(int state);
    void onLatestMeeting(const PyxaSdkAdaptor::KyTheLatestMeetingResult &result);
    void onMeetingRoomInfoForInstant(const PyxaSdkAdaptor::KyMeetingRoomInfoForInstant &info);
    void onIMPermissionChanged();
    void onVideoMuteButtonClicked();
    void onAudioMuteButtonClicked();
    void onIMButtonClicked();
    void onRefreshUnreadBadge();
    // The call-centre page's methods (reached through CallCenterBridge).
    void showLoading();
    void hideLoading();
    void showWebview();
    void hideWebview();
    void destroy();
    void webLog(QString text);
    // Named events of the bus.
    void on_sigIMPermissionDidChanged(QVariantMap userInfo);
    void on_sigIMUnreadCountDidChanged(int count);

protected:
    // Named bus events go to the "on_" slots; every other event to QWidget.
    bool event(QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void _onOutgoingHangup();
    void _startRing(AvatorRotataAnimationWidget *ring, KyImageView *avatar, bool *shown);
    void _placeRings();
    void _placeBadge();
    void _refreshBadge();
    void _onCallCenterPageClosed();

    Ui::MeetingStateWidget *ui;
    bool firstPasswordPrompt = true;
    AvatorRotataAnimationWidget *outgoingRing = nullptr;
    AvatorRotataAnimationWidget *incomingRing = nullptr;
    bool outgoingRingShown = false;
    bool incomingRingShown = false;
    bool webPageLoaded = false;
    KyWebView *webView = nullptr;
    CallCenterBridge *_bridge = nullptr;
    CallCenterWebViewDelegate *callCenterDelegate = nullptr;
    QPointer<AvatorRotataAnimationWidget> loadingRing;
    bool hideAudioVideoButtons = false;
    QLabel *unreadBadge = nullptr;
    // One timer for the password page's 2500 ms, so a quick second prompt gets its full time.
    QTimer _passwordTimer;
};
