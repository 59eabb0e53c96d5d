#pragma once

#include "recordviewhandler.h"

#include <QMetaType>
#include <QRect>
#include <QString>
#include <QWidget>

class QLabel;
class QPushButton;
class QScreen;
class QToolButton;
class ShareToolbarMeetingInfoProvider;

// What the share tool bar reports to the meeting window through eventReport.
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
// 4 participants (5 as host), 8 new share, 16 record, 32 camera, 64 microphone or 128 raise hand. The strip under
// the buttons carries pause/resume, the network and lock icons, the meeting number and stop.
//
// Stand-in of the content-sharing subsystem: text buttons without the tool bar's pictures, no auto-hide or collapse
// animation, no hint bubbles and no local-recording menu (the record button reports cloud recording only).
class ShareToolbar : public QWidget, public RecordViewHandler
{
    Q_OBJECT

public:
    static constexpr int kButtonCount = 7;
    static constexpr int kWaitingBadgeLimit = 999;

    // toolbarMode: bit 0 removes the pause button, bit 1 the annotate button. In share-join mode only more,
    // annotate, participants and new share are offered.
    ShareToolbar(QWidget *parent, const QString &screenName, bool shareJoinMode, int toolbarMode, bool recording);
    ~ShareToolbar() override;

    void setMeetingInfoProvider(ShareToolbarMeetingInfoProvider *provider);
    // The screen the bar sits on; a new name places the bar again.
    void setScreenName(const QString &name);
    void setNetworkLevel(int level);
    void setMeetingNumberText(const QString &text);
    // The button of that type bit; a type that is not a single bit finds none.
    void setButtonEnabled(int type, bool enabled);
    void setCameraState(bool open);
    void setMicState(bool open);
    // The microphone button becomes the raise-hand button: 0 hand down, 2 hand raised, 3 speaking.
    void setHandUpState(int state);
    void setRecordState(bool recording);
    void setRecordButtonVisible(bool visible);
    void setMeetingHost(bool host);
    void updateParticipants(int count, bool host);
    void setChatEnabled(bool enabled);
    void setChatUnreadCount(int count);
    void setWaitingRoomCount(int count);
    void setMicLevel(int energy);
    void setAnnotationActive(bool active);
    void setAlwaysShow(bool always);
    void onSharePaused();
    void onShareResumed();
    // Places the bar again after the screens' geometry changed.
    void onScreenGeometryChanged();
    // The bar's content rectangle in the bar's coordinates (the focus frame forwards hover moves inside it).
    QRect toolbarRect() const;

    RecordLayoutInfo recordLayoutInfo() override;

    QToolButton *buttonForType(int type) const;
    QString screenName() const { return _screenName; }
    QString networkIconPath() const { return _networkIconPath; }
    int waitingRoomCount() const { return _waitingCount; }
    int micLevel() const { return _micLevel; }
    bool isAnnotationActive() const { return _annotationActive; }
    bool isAlwaysShow() const { return _alwaysShow; }

signals:
    void eventReport(ShareEvent event);

public slots:
    void on_collapseBtn_pressed();

protected:
    void enterEvent(QEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    struct Button
    {
        QToolButton *widget = nullptr;
        int type = 0;
        int subState = 0;
    };

    void _buildForm();
    void _buildMoreMenu();
    void _place();
    void _render(int index);
    void _onButtonClicked(int index);
    void _onPauseClicked();
    void _setPauseType(int type);
    void _setSharePaused(bool paused);
    int _indexOfType(int type) const;

    Button _buttons[kButtonCount];
    QString _screenName;
    bool _shareJoinMode;
    int _toolbarMode;
    ShareToolbarMeetingInfoProvider *_provider = nullptr;
    QString _meetingNumberText;
    QString _networkIconPath;
    int _participantCount = 0;
    int _waitingCount = 0;
    int _micLevel = 0;
    int _pauseType = 1;
    bool _recordOffered = true;
    bool _annotationActive = false;
    bool _alwaysShow = false;
    bool _sharePaused = false;

    QWidget *_contentWidget = nullptr;
    QWidget *_optionContainer = nullptr;
    QLabel *_waitingBadge = nullptr;
    QLabel *_moreReminder = nullptr;
    QWidget *_moreWidget = nullptr;
    QLabel *_chatBadge = nullptr;
    QPushButton *_pauseShareBtn = nullptr;
    QPushButton *_stopShareBtn = nullptr;
    QWidget *_infoContainer = nullptr;
    QLabel *_networkInfoLabel = nullptr;
    QLabel *_meetingNumberLabel = nullptr;
};
