#pragma once

#include "settingsstandinpage.h"

// The feedback page of the settings stack. It can ask the home window to call a number (the service line).
//
// Stand-in of the settings pages: its title and a note; the feedback form and the service call come with the full page.
class FeedbackSettingsPage : public SettingsStandInPage
{
    Q_OBJECT

public:
    explicit FeedbackSettingsPage(QWidget *parent = nullptr);

signals:
    // Asks the home window to call the number.
    void sigMeetingStart(const QString &callNumber);
};
