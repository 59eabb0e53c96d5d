#pragma once

#include "settingsstandinpage.h"

// The meeting-room page of the settings stack: the options of the user's own cloud meeting room. The home window
// tells it when the settings stack shows it and when it leaves it.
//
// Stand-in of the settings pages: its title and a note; it counts the calls so that the
// stack's bookkeeping can be seen. Loading and saving the options come with the full page.
class ConferenceSettingsPage : public SettingsStandInPage
{
    Q_OBJECT

public:
    explicit ConferenceSettingsPage(QWidget *parent = nullptr);

    // The settings stack shows this page / leaves it.
    void pageWillAppear();
    void pageWillDisappear();

    int appearCount() const { return m_appearCount; }
    int disappearCount() const { return m_disappearCount; }

private:
    int m_appearCount = 0;
    int m_disappearCount = 0;
};
