#pragma once

// Where an upgrade check was started; the controller's reaction to a newer version depends on it.
enum UpgradeCheckFromType {
    UpgradeCheckFromTypeNone = 0,
    // The check button of the About dialog.
    UpgradeCheckFromTypeAboutDialog = 1,
    // The home window's automatic check.
    UpgradeCheckFromTypeAuto = 2,
    // The About settings page; a manual check while a download runs counts as this too.
    UpgradeCheckFromTypeAboutPage = 3,
};
