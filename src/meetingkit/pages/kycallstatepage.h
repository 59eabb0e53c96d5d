#pragma once

#include <QString>
#include <QVariantMap>
#include <QWidget>

#include <functional>

class CallCenterWebViewDelegate;

// The panel the meeting window lays over its video area while a call shows no video: the outgoing-call page, the
// incoming-call page, the meeting-password page, the call-centre page (a web page of the service) and the
// waiting-room page. The meeting window picks the page with setState and fills it; the panel reports the user's
// choices through its signals and, for the call-centre page, through the CallCenterWebViewDelegate.
//
// It is a browser page (MeetingStateWidget), made by the browser module through the maker its entry installs.
// GUI thread; a child of the widget it is created for.
class KyCallStatePage : public QWidget
{
    Q_OBJECT

public:
    // The pages of setState; Hidden hides the panel, PasswordLocked is the password page with the lock-out tip.
    enum State {
        Outgoing = 0,
        Incoming = 1,
        Password = 2,
        CallCenter = 3,
        WaitingRoom = 4,
        Hidden = 5,
        PasswordLocked = 6,
    };

    using Maker = std::function<KyCallStatePage *(QWidget *parent)>;
    static void setMaker(Maker maker);
    // A new panel; the browser module is loaded first.
    static KyCallStatePage *create(QWidget *parent = nullptr);

    using QWidget::QWidget;

    virtual void setState(int state) = 0;
    virtual void setInviteName(const QString &name) = 0;
    virtual void setIncomingAvatar(const QString &url) = 0;
    virtual void setOutgoingAvatar(const QString &url) = 0;

    // The waiting room's microphone and camera choices (stored in the user store; true = muted).
    virtual void setWaitingRoomAudioMute(bool muted) = 0;
    virtual void setWaitingRoomVideoMute(bool muted) = 0;
    virtual void refreshWaitingRoomMuteButtons() = 0;
    // With true the camera counts as not muted and its button is disabled; false does nothing.
    virtual void disableWaitingRoomVideo(bool disable) = 0;
    // Fills the waiting-room page from "Tip", "Title", "Time", "scheduledEventId", "MeetingId" and "MeetingNumber".
    virtual void setWaitingRoomInfo(const QVariantMap &info, bool hideAudioVideoButtons) = 0;

    virtual void loadCallCenterPage(const QString &url) = 0;
    virtual void setCallCenterDelegate(CallCenterWebViewDelegate *delegate) = 0;

signals:
    void sigOutgoingHangup();
    void sigInviateAccept();
    void sigInviateRefuse();
    void sigPasswordConfirm(QString password);
    void sigLeaveMeeting();
};
