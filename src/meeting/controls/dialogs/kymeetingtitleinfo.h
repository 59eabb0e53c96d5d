#pragma once

#include <QString>

// What the meeting-information pop-up and the invitation dialog show of the current meeting; the meeting window
// builds it from the meeting kit's data provider for every fill. A plain value: the texts start empty and the link
// may be offered until the record says otherwise.
struct KyMeetingTitleInfo
{
    QString title;
    QString joinLink;
    QString password;
    QString dialNumber;  // the one-tap telephone number
    QString otherNumber; // a further number to dial in
    QString voiceInput;  // what to key in at the voice prompt
    QString meetingNumber;
    bool linkEnabled = true;
};
