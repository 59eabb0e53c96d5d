#pragma once

#include <QMetaType>

namespace KyMK {
// Which bubble over the meeting window's tool bar a position report ("sigHandleMeetingWindowBubblePos") is for.
enum KyMeetingBubbleTYPE {
    KyMeetingBubbleTYPE_None = 0,
    KyMeetingBubbleTYPE_IM = 1, // the chat preview bubble at the more button
};
} // namespace KyMK

Q_DECLARE_METATYPE(KyMK::KyMeetingBubbleTYPE)
