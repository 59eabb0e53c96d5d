#pragma once

#include "settingsstandinpage.h"

// The about page of the settings stack: the version and the check for a newer one.
//
// Stand-in of the settings pages: its title, a note and the check button; the version details come with the full page.
class AboutSettingsPage : public SettingsStandInPage
{
    Q_OBJECT

public:
    explicit AboutSettingsPage(QWidget *parent = nullptr);

    // The origin of a check started from this page.
    static constexpr int kUpgradeCheckFromAboutPage = 3;

signals:
    // The user asked for an upgrade check (the origin is kUpgradeCheckFromAboutPage).
    void sigUpButtonClicked(int type);
};
