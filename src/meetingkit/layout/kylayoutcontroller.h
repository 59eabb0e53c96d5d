#pragma once

#include "kywindowstreams.h"
#include "pyxasdkrecords.h"

#include <QByteArray>
#include <QObject>
#include <QPair>
#include <QPointer>
#include <QVector>

class ILayoutProvider;
class IMeetingController;
class KyVideoContainerWidget;
class MeetingNotifyWidget;
class QMouseEvent;
struct KyCellHit;

// Turns a meeting window's actions, double clicks, page clicks and the SDK's layout answers into its video area's
// mode and page, and fills the window's layout request. Made by the meeting window for its video area, with no
// parent; the window sets the provider and the notice bar right after and keeps all three alive longer than this
// object. GUI thread only.
class KyLayoutController : public QObject
{
    Q_OBJECT

public:
    // What the meeting window tells onAction.
    enum Action {
        ActionConnected = 0,      // the call connected or the conference's endpoints arrived
        ActionLayoutButton = 1,   // the tool bar's layout button
        ActionWindowShown = 2,    // the meeting window is shown again
        ActionConfWindowFlag = 3, // conference information with the window flag
        ActionDualDisplayChanged = 4,
        ActionContentStarted = 5, // a content state other than 0
        ActionContentStopped = 6, // the content state went back to 0
        ActionResetCallViews = 7,
    };

    // Modes of the video area this controller sets by name.
    static constexpr int kModeFirstPage = 0;
    static constexpr int kModeGallery = 1;
    static constexpr int kModeSpeaker = 2;
    static constexpr int kModeShareJoin = 5;
    static constexpr int kModeLocked = 8;
    static constexpr int kModeAnnotation = 9;
    static constexpr int kModePagedGallery = 12;
    static constexpr int kModeBlank = 14;
    static constexpr int kModeNoLayout = 16;

    static constexpr int kRefreshDelayMs = 1000;

    explicit KyLayoutController(KyVideoContainerWidget *container);
    ~KyLayoutController() override;

    void setLayoutProvider(ILayoutProvider *provider);
    void setNotifyWidget(MeetingNotifyWidget *notifyWidget);

    void onAction(int code);
    void onVideoAreaDoubleClicked(QMouseEvent *event, KyCellHit &hit);
    // Puts this window's request at the front; `windowName` is kept by the window for as long as the request lives.
    void appendLayoutRequest(QVector<PyxaSDK::KyUnityLayoutRequest> &requests, const QByteArray &windowName);
    void onLayoutResponse(const KyWindowStreams &streams);
    void leaveLockedMode(int mode, bool requestLayout);
    void updatePageButtons();
    void onUnlockedCell(bool requestLayout);

private slots:
    void _pageToHome();
    void _updatePrePage();
    void _updateNextPage();

private:
    // The cells' name tags as laid out now, for the page arrows to leave clear.
    void _updatePageButtonsKeepClear();
    IMeetingController *_controller() const;
    void _requestLayout();
    void _setMode(int mode);
    void _leaveLocked();
    void _hideLockedNotice();
    void _showLockedNotice();
    bool _paged() const;
    bool _contentShared() const;
    bool _anotherChairman() const;
    bool _inWaitingRoom() const;
    int _displayMode() const;
    int _meetingMode() const;
    bool _pageControlsAllowed() const;
    void _connectedAction();
    void _layoutButtonAction();
    void _windowShownAction();
    void _dualDisplayAction();
    void _contentStartedAction();
    void _contentStoppedAction();

    ILayoutProvider *m_layoutProvider = nullptr;
    KyVideoContainerWidget *m_container = nullptr;
    QPointer<MeetingNotifyWidget> m_notifyWidget;
    // The page buttons as last logged (count, page; -1 hidden): every member report updates them, the log only
    // when they change.
    QPair<int, int> m_loggedPageButtons{-2, -2};
};
