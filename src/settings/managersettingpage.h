#pragma once

#include "settingsstandinpage.h"

// The management page of the settings stack, shown to accounts that may manage their enterprise.
//
// Stand-in of the settings pages: its title and a note; the management console comes with the full page.
class ManagerSettingPage : public SettingsStandInPage
{
    Q_OBJECT

public:
    explicit ManagerSettingPage(QWidget *parent = nullptr);
};
