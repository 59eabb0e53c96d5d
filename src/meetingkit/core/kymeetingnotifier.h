#pragma once

#include "kymeetingcodes.h"

class IMeetingNotifyListener;

// Sits between the meeting controller and the window controller: it forwards every code to its listener and keeps
// the state bits (KyMeetingCodes::StateBit) that some UI events change, so the controller can ask whether the meeting
// window is minimised or a call-centre page is hidden without asking the windows. GUI thread.
class KyMeetingNotifier
{
public:
    void setListener(IMeetingNotifyListener *listener) { m_listener = listener; }

    // Updates the state bits for the code, then forwards; the bits change even when the filter selects no window.
    void notifyUIEvent(int code, int filter);
    void notifyDataChanged(int code, int filter);
    // Whether the state bits and `bits` share a bit.
    bool testStateBit(int bits) const { return (m_stateBits & bits) != 0; }
    int stateBits() const { return m_stateBits; }

private:
    IMeetingNotifyListener *m_listener = nullptr;
    int m_stateBits = KyMeetingCodes::StateBit::Initial;
};
