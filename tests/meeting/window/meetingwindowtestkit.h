#pragma once

// What the meeting window's tests reach through the meeting kit's facade: its controller and its meeting window.

#include "kymeetingcontroller.h"
#include "kymeetingwindow.h"
#include "kymeetingwindowimpl.h"
#include "kywindowcontroller.h"
#include "meetingwindow.h"

namespace MeetingWindowTestKit {
inline KyMeetingController *controllerOf(KyMeetingWindow *facade)
{
    return facade ? static_cast<KyMeetingWindowImpl *>(facade)->controller() : nullptr;
}

// The facade's meeting window (window type 0), or null.
inline MeetingWindow *meetingWindowOf(KyMeetingWindow *facade)
{
    KyMeetingController *controller = controllerOf(facade);
    if (!controller)
        return nullptr;
    for (ILayoutWindow *w : controller->windowController().windows()) {
        if (auto *meeting = dynamic_cast<MeetingWindow *>(w))
            return meeting;
    }
    return nullptr;
}
} // namespace MeetingWindowTestKit
