#pragma once

#include "meetingsharebar.h"
#include "recordingselectionmenu.h"
#include "recordviewhandler.h"
#include "shareoperationbutton.h"
#include "shareoperationbuttonclickresponsedelegate.h"

#include <QMetaType>
#include <QPointer>
#include <QRect>
#include <QSharedPointer>
#include <QString>
#include <QWidget>

class KyBubbleWidget;
class QLabel;
class QScreen;
class QTimer;
class QVariantAnimation;
class RecordView;
class ShareMoreWidget;
class ShareToolbarButton;
class ShareToolbarInfoWidget;
class ShareToolbarMeetingInfoProvider;

// What the share toolbar reports to the meeting window through eventReport.
enum ShareEvent {
    ShareEvent_Annotate = 2,
    ShareEvent_Participants = 4,
    ShareEvent_HostParticipants = 5,
    ShareEvent_NewShare = 8,
    ShareEvent_Setting = 9,
    ShareEvent_Keyboard = 10,
    ShareEvent_HangUp = 11,
    ShareEvent_Chat = 12,
    ShareEvent_StartCloudRecord = 16,
    ShareEvent_StopCloudRecord = 17,
    ShareEvent_OpenCamera = 32,
    ShareEvent_CloseCamera = 33,
    ShareEvent_Unmute = 64,
    ShareEvent_Mute = 65,
    ShareEvent_RaiseHand = 128,
    ShareEvent_CancelRaiseHand = 130,
    ShareEvent_EndSpeaking = 131,
    ShareEvent_StopShare = 132,
    ShareEvent_PauseShare = 133,
    ShareEvent_ResumeShare = 134,
    ShareEvent_StartLocalRecord = 256,
    ShareEvent_StopLocalRecord = 257,
    ShareEvent_PointerEntered = 258,
    ShareEvent_PointerLeft = 259,
};
Q_DECLARE_METATYPE(ShareEvent)

// The floating bar at the top centre of the shared screen while this endpoint shares. It decides nothing about the
// meeting: every click becomes one ShareEvent on eventReport, and the meeting window pushes the meeting's state in
// through the setters. Button N (object name "toolbarButton_N") is the button of type bit 2^N: 1 more, 2 annotate,
// 4 participants (5 as host), 8 new share, 16 record, 32 camera, 64 microphone or 128 raise hand. The information
// strip under the buttons carries pause/resume, the network and lock icons, the meeting number and stop.
//
// Five seconds after the pointer left, the bar collapses to an 8-pixel strip at the screen's top edge and expands
// when the pointer comes back. With window composition the strip lives inside the bar and collapsing moves the
// buttons' container up out of the translucent window; without composition the strip is a top-level window of its
// own kept under the bar, and collapsing animates the bar's height.
class ShareToolbar : public QWidget,
                     public MeetingShareBar,
                     public ShareOperationButtonClickResponseDelegate,
                     public RecordViewHandler
{
    Q_OBJECT

public:
    static constexpr int kButtonCount = 7;
    static constexpr int kAutoHideMs = 5000;

    // toolbarMode: bit 0 removes the pause button, bit 1 the annotate button. In share-join mode only more,
    // annotate, participants and new share are offered.
    ShareToolbar(QWidget *parent, const QString &screenName, bool shareJoinMode, int toolbarMode, bool recording);
    ~ShareToolbar() override;

    void setMeetingInfoProvider(ShareToolbarMeetingInfoProvider *provider);
    // The screen the bar sits on; a new name places the bar again.
    void setScreenName(const QString &name);
    void setNetworkLevel(int level) override;
    void setMeetingNumberText(const QString &text);
    // The button of that type bit keeps its type and sub-state; a type that is not a single bit finds none.
    void setButtonEnabled(int type, bool enabled) override;
    void setCameraState(bool open) override;
    void setMicState(bool open) override;
    // The microphone button becomes the raise-hand button: 0 hand down, 2 hand raised, 3 speaking.
    void setHandUpState(int state) override;
    void setRecordState(bool recording) override;
    void setRecordButtonVisible(bool visible);
    void setMeetingHost(bool host) override;
    void updateParticipants(int count, bool host) override;
    void setChatEnabled(bool enabled) override;
    void setChatUnreadCount(int count) override;
    void setWaitingRoomCount(int count) override;
    void setMicLevel(int energy) override;
    // While annotating the bar stays collapsed against hover over the strip.
    void setAnnotationActive(bool active) override;
    void onSharePaused();
    void onShareResumed();
    // Places the bar again after the screens' geometry changed.
    void onScreenGeometryChanged() override;
    bool isBarVisible() const override { return isVisible(); }
    // The bar's content rectangle (the focus frame forwards hover moves inside it).
    QRect toolbarRect() const;

    RecordLayoutInfo recordLayoutInfo() override;
    bool shouldRespond() override;

    ShareToolbarButton *buttonForType(int type) const;
    QString screenName() const { return _screenName; }
    QString networkIconPath() const;
    int waitingRoomCount() const { return _waitingCount; }
    bool isAnnotationActive() const { return _annotationActive; }
    bool isExpanded() const { return _expanded; }
    bool isCompositionEnabled() const { return _compositionEnabled; }
    ShareToolbarInfoWidget *infoWidget() const { return _infoWidget; }
    ShareMoreWidget *moreWidget() const { return _moreWidget; }
    QWidget *container() const { return _container; }
    QLabel *waitingBadge() const { return _waitingBadge; }
    KyBubbleWidget *hintBubble() const { return _hintBubble; }
    RecordView *recordView() const { return _recordView.data(); }
    QTimer *autoHideTimer() const { return _autoHideTimer; }

signals:
    void eventReport(ShareEvent event);

public slots:
    void on_collapseBtn_pressed();
    void on_sigSetupSharetoolbarRecordingSelectionMenuStates(RecordingSelectionMenu::RecordingType recordingType,
                                                             bool inRecording);

protected:
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void enterEvent(QEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    void _buildForm();
    void _relayout();
    static int _typeIndex(int type);
    void _place();
    void _onButtonClick(int type, int state);
    void _onPauseClicked(ShareOperationButton::OperationType type);
    ShareMoreWidget *_ensureMoreWidget();
    void _startAutoHide();
    void _collapse();
    void _expand();
    void _hoverRule(const QPoint &globalPos);
    void _updateWaitingBadge();
    QRect _stripGlobalRect() const;
    bool _pointerOver(const QWidget *widget, const QPoint &globalPos) const;

    QTimer *_autoHideTimer = nullptr;
    bool _expanded = true;
    KyBubbleWidget *_hintBubble = nullptr;
    QString _meetingNumberText;
    ShareMoreWidget *_moreWidget = nullptr;
    ShareToolbarMeetingInfoProvider *_provider = nullptr;
    QSharedPointer<RecordView> _recordView;
    QString _screenName;
    bool _compositionEnabled = false;
    ShareToolbarInfoWidget *_infoWidget = nullptr;
    bool _annotationActive = false;
    QVariantAnimation *_collapseAnimation = nullptr;
    QVariantAnimation *_expandAnimation = nullptr;
    int _toolbarHeight = 0;
    int _infoHeight = 0;
    int _infoTop = 0;
    QScreen *_screen = nullptr;
    QLabel *_waitingBadge = nullptr;
    int _waitingCount = 0;
    bool _recordOffered = true;
    bool _shareJoinMode = false;
    int _toolbarMode = 0;
    bool _subscribed = false;
    bool _filterInstalled = false;

    QWidget *_contentWidget = nullptr;
    QWidget *_container = nullptr;
    QWidget *_optionContainer = nullptr;
    QWidget *_infoContainer = nullptr;
    QWidget *_buttonWidget = nullptr;
};
