#pragma once

// The state of the upgrade dialogs and the action their signals report.
enum UpgradeDialogType {
    UpgradeDialogTypeLatest = 0,
    UpgradeDialogTypeNewVersion = 1,
    UpgradeDialogTypeForce = 2,
    UpgradeDialogTypeDownLoading = 3,
    UpgradeDialogTypeDownLoaded = 4,
    UpgradeDialogTypeDownLoadFailed = 5,
    UpgradeDialogTypeInstallFailed = 6,
    // The download page was opened instead (only the detail dialog reports it).
    UpgradeDialogTypeOpenUrl = 7,
};
