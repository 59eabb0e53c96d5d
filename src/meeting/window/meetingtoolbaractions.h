#pragma once

#include "kytoolbarbutton.h"
#include "kytoolbarcontrollerdelegate.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>

struct MeetingWindowFrame;

class BaseFramelessWidget;
class DtmfDialog;
class IMeetingController;
class KyAICaptionHandler;
class KyLayoutController;
class KyMeetingDataProvider;
class KyToolBarController;
class MeetingNotifyWidget;
class MeetingSettings;
class QPushButton;
class QWidget;
class MeetingShareBar;

// The meeting window's tool bar actions: what a tool bar click does, how the title bar, the bottom bar and the
// popups follow the bar's visibility, how both bars dock into the window's layout or float over the content, where
// the popups over tool bar buttons go, the more menu, the hang-up and invite buttons, the chat and the dial pad.
// It is the tool bar controller's delegate. GUI thread only.
class MeetingToolBarActions : public QObject, public KyToolBarControllerDelegate
{
    Q_OBJECT

public:
    // What the tool bar actions need of their window, handed in once. The functions are asked each time: the parts
    // they return are made later, or come and go. What other concerns do for a click, the actions report by signals.
    struct WindowParts
    {
        // The window: its size and state place the bars and the popups.
        BaseFramelessWidget *window = nullptr;
        const MeetingWindowFrame *frame = nullptr;
        std::function<KyMeetingDataProvider *()> provider;
        std::function<IMeetingController *()> controller;
        std::function<KyToolBarController *()> toolBar;
        std::function<MeetingNotifyWidget *()> noticeBar;
        std::function<MeetingSettings *()> moreMenu;
        std::function<KyLayoutController *()> layoutController;
        // The overlay tool window over the video, or the window itself when there is none.
        std::function<QWidget *()> overlayParent;
        std::function<MeetingShareBar *()> shareToolbar;
        std::function<bool()> inWaitingRoom;
        std::function<bool()> shareJoinMode;
        // The window is on its way to full screen (the bar's reports until then describe the old size).
        std::function<bool()> fullScreenSwitching;
        // The local user may rename himself (the more menu's rename entry).
        std::function<bool()> renameAllowed;
        // The received-content menu is open: it keeps the title bar shown.
        std::function<bool()> contentMenuOpen;
        // The bubble above the participants button, or null.
        std::function<QWidget *()> meetingBubble;
        std::function<KyAICaptionHandler *()> captions;
        std::function<QPushButton *()> exitLiveButton;
        std::function<bool()> liveMode;
        // A breakout group may hold the leave back (its own notice takes over).
        std::function<bool()> groupHoldsLeave;
    };

    MeetingToolBarActions(WindowParts parts, QObject *parent);
    ~MeetingToolBarActions() override;

    // KyToolBarControllerDelegate
    void toolBarClickEvent(KyToolBarButton::KyToolBarButtonType type) override;
    void toolBarVisible(bool visible) override;

    bool isToolBarVisible() const { return _toolBarVisible; }
    bool isToolBarSuspended() const { return _toolBarSuspended; }
    // The hang-up button was clicked: the end reason "user hangup" is stored once the leave is confirmed.
    bool isHangUpPending() const { return _hangUpPending; }
    void setHangUpPending(bool pending) { _hangUpPending = pending; }

    void setBottomBarVisible(bool visible);
    void setToolBarSuspend(bool suspend, int width, int height, bool keepShadow);
    // The title bar and the bottom bar follow the "always show" setting.
    void applyToolBarShowMode();
    void placeMeetingBubble(bool deferred);
    // The window moved: the bubble follows a moment later.
    void placeMeetingBubbleLater();
    void placeAboveToolBarButton(QWidget *popup, int buttonId);
    // Makes a window without a parent (device dialog, keypad, effects window) one of the window's own: transient
    // for it, so a window manager and the overlay keep it above the meeting window and its overlay.
    void ownPopup(QWidget *popup);
    void publishBubblePos(QWidget *widget, int buttonId);

    void toggleChat();
    void showDialPad();
    DtmfDialog *dtmfDialog() const;
    // Closes the dial pad and forgets it.
    void closeDtmfDialog();
    // Closes the dial pad (a popup of one call), keeping it.
    void hideDialPad();
    // Entering the waiting room closes the dial pad and forgets it (isOnHold).
    void closeHoldPopups(bool isOnHold);
    void hideBottomBar();
    // The chat asks whether the local user hosts.
    void onIMLoadHost();

signals:
    // Any tool bar click, after its own action: the received-content menu and the zoom hint close, the record view
    // hears of it.
    void toolBarClicked(int type);
    void shareButtonClicked();
    // The camera button switched the camera: its state follows the host state.
    void cameraButtonClicked();
    void inviteButtonClicked();
    // The hang-up button: the leave is the user's own (not a close from outside); the invite dialog and the record
    // notice go. The leave follows unless a breakout group holds it back (leaveRequested).
    void hangingUp();
    void leaveRequested(bool showAlert);
    // The window is on its way to full screen (the bar's reports until then describe the old size), or there.
    void fullScreenSwitchingChanged(bool switching);
    // The caption view was switched, or the bottom bar shown or hidden: the captions keep clear of the bars.
    void captionViewToggled();
    void bottomBarVisibilityChanged();
    // A digit of the dial pad.
    void dialPadKeyPressed(const QString &key);

private:
    void _showMoreMenu();
    void _setBottomBarSuspend(bool suspend);
    void _setTitleBarSuspend(bool suspend);
    void _suspendBars();
    void _dockBottomBar();
    void _refreshApplySpeakButton();
    void _handleHangUp();
    bool _isCallConnected() const;

    WindowParts _parts;
    BaseFramelessWidget *_window = nullptr;
    const MeetingWindowFrame *_frame = nullptr;
    QPointer<DtmfDialog> _dtmfDialog;
    bool _toolBarVisible = true;
    bool _toolBarSuspended = false;
    bool _hangUpPending = false;
};
