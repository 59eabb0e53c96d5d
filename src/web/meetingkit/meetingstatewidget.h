#pragma once

#include "kycallstatepage.h"
#include "pyxasdkadaptor.h"

#include <QPointer>
#include <QString>
#include <QTimer>
#include <QVariantMap>

class AvatorRotataAnimationWidget;
class CallCenterBridge;
class KyImageView;
class KyWebView;
class QLabel;

namespace Ui {
class MeetingStateWidget;
}

// The call-state panel (KyCallStatePage) as a browser page: its call-centre page is a web page of the service.
//
// The call-centre page drives the panel through a bridge object of its own ("qtBridge", CallCenterBridge) that only
// forwards the page's six methods, and only for a page of the service's call-centre host.
//
// GUI thread. The web view and the form are deleted with the panel.
class MeetingStateWidget : public KyCallStatePage
{
    Q_OBJECT

public:
    explicit MeetingStateWidget(QWidget *parent = nullptr);
    ~MeetingStateWidget() override;

    void setState(int state) override;
    void setInviteName(const QString &name) override;
    void setIncomingAvatar(const QString &url) override;
    void setIncomingAvatarFailed(const QString &picture);
    void setOutgoingAvatar(const QString &url) override;
    void setOutgoingAvatarFailed(const QString &picture);

    void setWaitingRoomAudioMute(bool muted) override;
    void setWaitingRoomVideoMute(bool muted) override;
    void refreshWaitingRoomMuteButtons() override;
    void disableWaitingRoomVideo(bool disable) override;
    void setWaitingRoomInfo(const QVariantMap &info, bool hideAudioVideoButtons) override;

    void loadCallCenterPage(const QString &url) override;
    void setCallCenterDelegate(CallCenterWebViewDelegate *delegate) override;
    KyWebView *callCenterView() const;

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
