#pragma once

#include <QObject>

class CloseMeetingAlert;
class IMeetingController;
class KyAwakeEvent;
class KyCallStatePage;
class KyVideoContainerWidget;
class MeetingNotifyWidget;
class QEvent;

// A launch link that arrives during a meeting: the leave alert asks whether to leave this meeting for the linked one,
// and on "leave" the call is dropped and the linked meeting is called in this window. Owned by the meeting window,
// which hands it the launch events it receives and which it reaches through Window. GUI thread only.
class MeetingLaunchJoin : public QObject
{
    Q_OBJECT

public:
    // What the join works with of the meeting window; each part is asked for when used and may be null.
    class Window
    {
    public:
        virtual ~Window() = default;
        virtual IMeetingController *controller() const = 0;
        virtual MeetingNotifyWidget *noticeBar() const = 0;
        virtual KyVideoContainerWidget *videoContainer() const = 0;
        virtual KyCallStatePage *callStatePage() const = 0;
        // The window's leave alert, made anew (an open one goes).
        virtual CloseMeetingAlert *remakeLeaveAlert() const = 0;
    };

    MeetingLaunchJoin(const Window &window, QObject *parent);

    // The launch event a launch link posts during a meeting.
    void onLaunchEvent(QEvent *event);

signals:
    // The running call is dropped for the linked meeting: its disconnect reports the acceptance instead of finishing
    // the meeting.
    void callDroppedForLaunch();

private:
    void _joinLaunchedMeeting(const KyAwakeEvent &event);

    const Window &_window;
};
