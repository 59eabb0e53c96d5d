#include "kymeetingnotifier.h"

#include "imeetingnotifylistener.h"

void KyMeetingNotifier::notifyUIEvent(int code, int filter)
{
    using namespace KyMeetingCodes;
    switch (code) {
    case UIEvent::MeetingWindowMinimised:
        m_stateBits |= StateBit::MeetingWindowMinimised;
        break;
    case UIEvent::MeetingWindowShownAgain:
    case UIEvent::RestoredFromShareFloat:
    case UIEvent::RestoreScreenButton:
        m_stateBits &= ~StateBit::MeetingWindowMinimised;
        break;
    case UIEvent::CallCentrePageHidden:
        m_stateBits |= StateBit::CallCentreConnectedHidden;
        break;
    case UIEvent::CallCentrePageShown:
        m_stateBits &= ~StateBit::CallCentreConnectedHidden;
        break;
    default:
        break;
    }
    if (m_listener)
        m_listener->notifyUIEvent(code, filter);
}

void KyMeetingNotifier::notifyDataChanged(int code, int filter)
{
    if (m_listener)
        m_listener->notifyDataChanged(code, filter);
}
