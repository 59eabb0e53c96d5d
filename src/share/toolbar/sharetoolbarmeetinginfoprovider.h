#pragma once

#include <QString>

// What the share toolbar asks its host (the meeting window) about the meeting. Operations keep this slot order;
// the toolbar never asks for the meeting number (the host pushes it with setMeetingNumberText).
class ShareToolbarMeetingInfoProvider
{
public:
    // The encryption tip shown over the strip's lock icon.
    virtual QString lockTips() = 0;
    // The network-quality text shown over the strip's network icon.
    virtual QString networkText() = 0;
    virtual QString meetingNumber() = 0;
    // While the meeting window is minimised the strip's pause button does not respond.
    virtual bool isMainWindowIconic() = 0;

protected:
    ~ShareToolbarMeetingInfoProvider() = default;
};
