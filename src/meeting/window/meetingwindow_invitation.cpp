// The record behind the meeting information pop-up and the invitation dialog.

#include "meetingwindow.h"

#include "kymeetingdataprovider.h"

namespace {
// Positions of the instant room's texts in the data provider's title record.
enum RoomText {
    RoomName = 0,
    RoomDialNumber = 1,
    RoomVoiceInput = 2,
    RoomJoinLink = 3,
    RoomOtherNumber = 4,
    RoomPassword = 5,
};
} // namespace

KyMeetingTitleInfo MeetingWindow::_meetingTitleRecord() const
{
    KyMeetingTitleInfo info;
    KyMeetingDataProvider *provided = _provider();
    if (!provided)
        return info;
    const KyMeetingDataProvider::MeetingTitleInfo title = provided->meetingTitleInfo();
    info.title = title.roomTexts.value(RoomName);
    info.dialNumber = title.roomTexts.value(RoomDialNumber);
    info.voiceInput = title.roomTexts.value(RoomVoiceInput);
    info.otherNumber = title.roomTexts.value(RoomOtherNumber);
    // A link the meeting kit's owner set wins over the one of the room's record.
    info.joinLink = title.inviteLink.isEmpty() ? title.roomTexts.value(RoomJoinLink) : title.inviteLink;
    // The room's record knows the password even when this user joined without typing one.
    info.password = title.roomTexts.value(RoomPassword);
    if (info.password.isEmpty())
        info.password = provided->callInfo().password;
    info.meetingNumber = title.number;
    info.linkEnabled = title.showInviteLink;
    return info;
}
