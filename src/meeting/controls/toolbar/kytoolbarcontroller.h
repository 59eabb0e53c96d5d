#pragma once

#include "kycloudconfiginterface.h"
#include "kytoolbar.h"
#include "kytoolbardelegate.h"

#include <QObject>
#include <QPointer>
#include <QVariantMap>

#include "pyxasdkrecords.h"

class KyToolBarControllerDelegate;
class QWidget;

// The meeting tool bar's data source and the meeting window's handle on it. It creates the bar (a child of the
// window), keeps the meeting state the buttons show, answers the bar's questions from that state, the cloud
// configuration and the cache, and turns each click into toolBarClickEvent on the delegate followed by the bus event
// "sigToolBarClickEvent" with the button id. Besides the window's setters it follows the more, recording and caption
// menus and the chat manager through the bus, meeting management through the SDK adaptor, and five cloud switches.
// GUI thread only.
class KyToolBarController : public QObject, public KyToolBarDelegate, public KyCloudConfigInterface
{
    Q_OBJECT

public:
    KyToolBarController(QObject *parent, QWidget *window);
    ~KyToolBarController() override;

    KyToolBar *toolBar() const { return _toolBar.data(); }

    void setDelegate(KyToolBarControllerDelegate *delegate);
    void setMoreBadgeSuppressed(bool suppressed);
    void setShareJoinMode(bool on);
    void setCallCenterState(bool active, bool conversation);
    void setLiveMode(bool on);
    void setMeetingHost(bool host);
    void setHostLeaveMode(bool on);
    // True when the call is not a conference: nobody else to invite.
    void setNonConferenceCall(bool on);
    void setInviteRestricted(bool restricted);
    void setParticipantsEnabled(bool enabled);
    void setParticipantCount(int count);
    void setWaitingRoomCount(int count);
    int waitingRoomCount() const { return _waitingRoomCount; }
    void setLayoutEnabled(bool enabled);
    void setRecordIdle(bool idle);
    void setRecordEnabled(bool enabled);
    // True when recording is not to be offered: hides the record button.
    void setRecordHidden(bool hidden);
    void setCameraClosed(bool closed);
    void setCameraEnabled(bool enabled);
    // 1 unmuted, 2 muted, 3 muted by the host (raise hand offered), 4 hand raised.
    void setMicState(int state);
    int micState() const { return _micState; }
    void setMicEnergy(int energy);
    void setCaptionAvailable(bool available);
    bool isCaptionAvailable() const { return _captionAvailable; }
    void setCaptionEnabled(bool enabled);
    void setCaptionMenuAvailable(bool available);
    void toggleCaptionOpened();
    bool isCaptionOpened() const { return _captionOpened; }

    // Keeps the bar up while the setting asks for it or any of the more, recording and caption menus is open.
    void applyAlwaysShow();
    // The chat badge on the more button: the unread count while chat is permitted and the more menu is closed.
    void refreshMoreBadge();

    // KyToolBarDelegate
    int buttonCount(int group) override;
    int buttonType(int pos, int group) override;
    QString buttonTitle(int pos, int group, int type) override;
    QColor buttonTextColor(int pos, int group, int type) override;
    QColor buttonHoverTextColor(int pos, int group, int type) override;
    QColor buttonDisabledTextColor(int pos, int group, int type) override;
    QString buttonIcon(int pos, int group, int type) override;
    QString buttonHoverIcon(int pos, int group, int type) override;
    QString buttonDisabledIcon(int pos, int group, int type) override;
    bool isButtonEnabled(int pos, int group, int type) override;
    bool isButtonHidden(int pos, int group, int type) override;
    void buttonClicked(int pos, int group, int type) override;
    int buttonBadgeNumber(int pos, int group, int type) override;
    int buttonBadgeStyle(int pos, int group, int type) override;
    void toolBarVisibilityChanged(bool visible) override;

    // KyCloudConfigInterface: the switches are read again at each question, so a change only refreshes its button.
    void onCloudConfigChanged(QMap<QString, QString> changes) override;

public slots:
    void onConfMgmtChanged(const PyxaSDK::KyConfMgmtInfo &info);
    void on_sigMeetingSettingsIsHidden(bool isHidden);
    void on_sigRecordingSelectionMenuIsShowed(bool isShowed);
    void on_sigAICaptionMenuVisible(bool isVisible);
    void on_sigIMUnreadCountDidChanged(int unreadCount);
    void on_sigIMPermissionDidChanged(const QVariantMap &map);

protected:
    bool event(QEvent *event) override;

private:
    // Stores the value; refreshes the buttons when it changed.
    template <typename T> void _store(T &member, T value, std::initializer_list<int> buttons);
    void _refresh(int type);
    void _relayout();
    bool _isInviteSwitchedOff() const;
    bool _isFullScreen() const;

    // The bar is a child of the window, which may delete it first.
    QPointer<KyToolBar> _toolBar;
    KyToolBarControllerDelegate *_delegate = nullptr;
    QWidget *_window;
    bool _shareJoinMode = false;
    bool _callCenterMode = false;
    bool _callCenterConversation = false;
    bool _contentDisabled = false;
    bool _whiteboardDisabled = false;
    bool _liveMode = false;
    bool _meetingHost = false;
    bool _nonConferenceCall = false;
    bool _participantsEnabled = true;
    bool _layoutEnabled = true;
    bool _recordIdle = true;
    bool _recordEnabled = true;
    bool _recordHidden = false;
    int _micState = 0;
    int _micLevel = 0;
    bool _cameraClosed = true;
    bool _cameraEnabled = true;
    bool _hostLeaveMode = false;
    int _participantCount = 0;
    bool _moreBadgeShown = true;
    int _waitingRoomCount = 0;
    bool _captionOpened = false;
    bool _captionAvailable = false;
    bool _captionEnabled = true;
    bool _captionMenuAvailable = true;
    bool _recordingMenuShown = false;
    bool _moreMenuHidden = true;
    bool _captionMenuShown = false;
    bool _moreBadgeSuppressed = false;
    bool _inviteRestricted = false;
};
