#pragma once

// What the meeting window's concerns show on the share tool bar while this endpoint shares: the states that the
// meeting tool bar shows too (microphone, camera, hand, recording, host role, chat, participants, waiting room,
// network) and the tool bar's place on a changed screen. The sharing concern owns the bar; it hands it out only while
// it exists.
class MeetingShareBar
{
public:
    virtual ~MeetingShareBar() = default;

    virtual void setNetworkLevel(int level) = 0;
    // `type` is one of the bar's button ids.
    virtual void setButtonEnabled(int type, bool enabled) = 0;
    virtual void setCameraState(bool open) = 0;
    virtual void setMicState(bool open) = 0;
    virtual void setHandUpState(int state) = 0;
    virtual void setRecordState(bool recording) = 0;
    virtual void setMeetingHost(bool host) = 0;
    virtual void updateParticipants(int count, bool host) = 0;
    virtual void setChatEnabled(bool enabled) = 0;
    virtual void setChatUnreadCount(int count) = 0;
    virtual void setWaitingRoomCount(int count) = 0;
    virtual void setMicLevel(int energy) = 0;
    virtual void setAnnotationActive(bool active) = 0;
    // Whether the bar is on the screen; when the screen under it changed, it takes its place on it again.
    virtual bool isBarVisible() const = 0;
    virtual void onScreenGeometryChanged() = 0;
};
