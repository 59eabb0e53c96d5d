#pragma once

#include "aboutdialog.h"
#include "pyxasdkrecords.h"
#include "upgrade_detail_dialog.h"
#include "upgradecheckfromtype.h"
#include "upgradedialog.h"
#include "upgradedialogtype.h"
#include "upgradingdialog.h"

#include <QFutureWatcher>
#include <QMap>
#include <QMutex>
#include <QObject>
#include <QPointer>
#include <QString>

#include <atomic>
#include <functional>

class PackageDigest;
class QDialog;

// The upgrade controller: asks the service for a newer client, decides whether the upgrade is optional or forced,
// drives the upgrade dialogs and the About dialog, lets the SDK download the installer package into the "app" data
// folder, checks its SHA-256 and starts the installer as a separate program. One instance for the process, created on
// first use; everything runs on the GUI thread except the new-version tip's package check (checkNeedUpdateTipsAsync),
// which runs on Qt's global pool and shares the package digests and the check's outcome under m_mutex, and the
// downloaded package's digest (PackageDigest's thread: read while the download arrives, again before the installer
// runs), whose answers come back to the GUI thread.
class DialogContext : public QObject
{
    Q_OBJECT

public:
    // Function-local static, thread-safe first initialisation; never destroyed before the process ends.
    static DialogContext *instance();

    // The co-chair notice belongs to the home window's dialogs, which this target cannot link: start-up installs
    // the function that makes one (parentless, hidden). createCoChairDialog gives null until then.
    using CoChairDialogFactory = std::function<QDialog *()>;
    static void setCoChairDialogFactory(CoChairDialogFactory factory);
    static QDialog *createCoChairDialog();
    // What leaving a forced upgrade does: quits the application unless start-up or a test installs another action.
    static void setQuitHandler(std::function<void()> handler);
    static void quitApplication();

    // What the controller keeps of the last successful check.
    struct UpgradeInfo
    {
        QString version;
        int minVersion = 0;
        QString fileName;
        QString downloadDir;
        QString notes;
        QString sha256;
        QString installerPath;
    };

    // Start-up (once, before the login window shows) and shut-down (before the SDK stops).
    void init();
    void close();

    // The last check found a newer version (or a forced upgrade). Atomic: the tip's pool job reads these three.
    std::atomic<bool> isNeedUpgrade{false};
    // The upgrade is forced (the user cannot skip it).
    std::atomic<bool> isForceUpgrade{false};
    // The user deferred the upgrade (the later button of either upgrade dialog) or the last check found nothing newer.
    std::atomic<bool> hideUpdateDialog{false};
    // A download was started from an upgrade dialog (or, by the home window's background download, the opposite of
    // its automatic flag). The login window and the home window read and clear it; it decides nothing here.
    bool isUserStartDownload = false;
    bool isDialogDownload = false;

    // The About dialog created by init() or by the first onAboutExec(); null before either and after close().
    AboutDialog *aboutDialog() const { return m_aboutDialog; }
    UpgradeDialog *upgradeDialog() const { return m_upgradeDialog; }
    upgrade_detail_dialog *detailDialog() const { return m_detailDialog; }
    UpgradingDialog *upgradingDialog() const { return m_upgradingDialog; }
    QDialog *coChairDialog() const { return m_coChairDialog; }

    // Asks the service for a new version (`type` an UpgradeCheckFromType); the answer arrives through
    // onUpgradeCheckResult.
    void upgradeCheck(int type);
    // The home window's background download.
    void beginDownloadAction(bool needUpgrade, bool isAuto);
    // Checks the package on Qt's global pool; the GUI thread then decides and answers with sigNeedTipsVisible.
    // A call while a run is pending cancels that run and starts none.
    void checkNeedUpdateTipsAsync();
    // The upgrade tip (the home window's warning strips) is due. Safe on any thread.
    bool needUpdateAppTipsVisible();
    // The client downloads and installs new versions by itself; otherwise the upgrade buttons open the download
    // page ("WindowsAddress"). A default customisation key always upgrades itself; any other build only when the
    // cloud's "WindowsUpgrade" is not "true". Safe on any thread.
    bool isEnableInternalAppUpgrade() const;
    bool isPackageFileExist() const;
    bool isPackageSha256Valid();
    // Hashes the package again on the calling thread, whatever the cache holds, and compares it with the check's
    // digest. The download's own checks do this on the digest thread instead.
    bool verifyDownloadedPackage();
    // A downloaded package is being hashed; its outcome (downloaded, or failed and removed) follows.
    bool isVerifyingPackage() const;
    void showUpgradeDialog(bool force);
    void showDetailUpgradeDialog();
    // Whether a meeting window shows: a forced upgrade is held back while one does.
    void setMeetingWindowShowState(bool shown);
    bool meetingWindowShown() const { return m_isMeetingWindowShown; }
    // 0 idle, 1 checking, 2 downloading, 4 downloaded.
    int upgradeState() const { return m_upgradeState; }
    // Meeting end: the co-chair notice no longer applies.
    void rejectCoChairDialog();

    // An SDK download is believed to run.
    bool isDownloading() const { return m_isDownloading; }
    UpgradeInfo upgradeInfo() const;
    UpgradeCheckFromType checkType() const { return m_checkType; }

    // The SHA-256 of a file as 64 lower-case hex digits, read in blocks; "error" when it cannot be read.
    static QString fileSha256(const QString &path);
    // The platform name sent with a check.
    static QString platformName();
    // Version texts "a.b.c.d": whether `candidate` is newer than `running`, part by part (the build number last).
    static bool isNewerVersion(const QString &candidate, const QString &running);
    // The single number a.b.c gives as a × 10000 + b × 100 + c, the form the service's minimum version uses.
    static int versionNumber(const QString &version);

    // How often the detail dialog was run.
    int detailDialogRequests() const { return m_detailDialogRequests; }

signals:
    void sigUpgradeState(int type);
    void sigDownloadPercent(int percent);
    void sigUpgradeVersionCheckResult(bool isNeedUpgrad);
    void sigLoadUpgradeState(bool close);
    void sigDownloadState(int type);
    void sigNeedTipsVisible(bool bNeed);

public slots:
    void onUpgradeCheckResult(const PyxaSDK::KyUpgradeCheckResult &result);
    void onUpgradeDownloadResult(int code, const QString &body);
    // Runs the About dialog modally; the result 6 (a check result ended it) acts on that result.
    void onAboutExec();
    // A manual check (`type` an UpgradeCheckFromType) from the About settings page.
    void onUpgradeCheckClicked(int type);
    // The account signed out: the dialogs start afresh and a running download stops.
    void onLogout();
    void onUpgradeClicked(int type);
    void onCloseUpgrade(int type);
    void onDetailUpgradeOKClicked(int type);
    void onDetailUpgradeLaterClicked(int type, bool close);
    void onDpkgThreadDestory(QObject *obj);
    void onDpkgFinished(bool ok);
    void onDownloadPercent(double percent);
    void onAboutUpgradeCheck();
    void onNetWorkStateChanged(bool isOnline);

private:
    // The slow half of the tip's decision: whether the package is present and matches its digest.
    struct TipPackageCheck
    {
        bool fileExist = true;
        bool sha256 = true;
    };

    DialogContext();
    // Runs on the pool or on the caller's thread.
    TipPackageCheck checkTipPackage();
    // Combines the package check with the upgrade flags as they stand now, and logs the decision.
    bool tipsVisible(const TipPackageCheck &package);
    void _createAboutDialog();
    void _createUpgradeDialog();
    void _showForcedUpgrade(const char *function);
    // The download failed or its package does not match: the dialogs show the failure and the file goes.
    void _onPackageFailed(const char *function, const QString &body);
    // The downloaded package matched its digest.
    void _onPackageVerified(const char *function);
    // Made at the first download, with its thread.
    PackageDigest *_packageDigest();
    // Starts the verified installer and shows the busy dialog while it runs.
    void _startInstaller(const QString &path);
    void _createDetailDialog();
    void _actionAfterCheckResult(const PyxaSDK::KyUpgradeCheckResult &result);
    void _onUpgradeStopDownloadAction();
    void onUpgradeDownloadAction();
    void onDpkgAction();
    void _showUpgradingDialog();
    void _closeUpgradingDialog();
    void setUpgradeState(int state);

    QPointer<AboutDialog> m_aboutDialog;
    QPointer<UpgradeDialog> m_upgradeDialog;
    QPointer<upgrade_detail_dialog> m_detailDialog;
    QPointer<UpgradingDialog> m_upgradingDialog;
    QPointer<QDialog> m_coChairDialog;
    UpgradeCheckFromType m_checkType = UpgradeCheckFromTypeNone;
    UpgradeInfo m_upgradeInfo;
    int m_upgradeState = 0;
    PyxaSDK::KyUpgradeCheckResult m_lastCheckResult;
    bool m_isDownloading = false;
    bool m_isMeetingWindowShown = false;
    bool m_pendingForcedDialog = false;
    double m_lastLoggedPercent = 0.0;
    QMap<QString, QString> m_sha256Cache;
    QFutureWatcher<TipPackageCheck> m_tipsWatcher;
    // Guards m_sha256Cache and m_upgradeInfo, which the tip's pool job reads (the upgrade flags are atomic).
    mutable QMutex m_mutex;
    int m_detailDialogRequests = 0;
    PackageDigest *m_packageDigest = nullptr;
};
