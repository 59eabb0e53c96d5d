#pragma once

#include "settingsstandinpage.h"

// The recording page of the settings stack: the recording options of the user's meetings. The home window
// tells it when the settings stack shows it and when it leaves it.
//
// Stand-in of the settings pages: its title and a note; it counts the calls so that the
// stack's bookkeeping can be seen. Loading and saving the options come with the full page.
class RecordSettingsPage : public SettingsStandInPage
{
    Q_OBJECT

public:
    explicit RecordSettingsPage(QWidget *parent = nullptr);

    // The settings stack shows this page / leaves it.
    void pageWillAppear();
    void pageWillDisappear();

    int appearCount() const { return m_appearCount; }
    int disappearCount() const { return m_disappearCount; }

private:
    int m_appearCount = 0;
    int m_disappearCount = 0;
};
