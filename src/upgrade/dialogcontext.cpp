/*
 * Takes the client from an upgrade check to the start of the installer. A check result becomes
 * m_upgradeInfo plus a few flags, which pick a forced dialog, an optional one, the detail dialog
 * or just a signal. A download ends in a digest comparison that marks the package ready or deletes
 * it, and the file is hashed again before it is started. m_mutex guards m_upgradeInfo and the
 * digest cache, because the tip check reads them on a pool thread; flags and dialogs belong to the
 * GUI thread. init() makes the connections, so it has to run before the first check.
 */
#include "dialogcontext.h"

#include "kysdktext.h"
#include "packagedigest.h"

#include "aboutdialog.h"
#include "apppaths.h"
#include "apputils.h"
#include "customizedkey.h"
#include "kycloudconfigpresenter.h"
#include "kyfilename.h"
#include "kynetworkdetector.h"
#include "kyseam.h"
#include "kysysteminfo.h"
#include "login_upgrade_manager.h"
#include "logmessage.h"
#include "pyxasdkadaptor.h"
#include "quithintdialog.h"
#include "upgradedialog.h"
#include "upgradeurl.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutexLocker>
#include <QProcess>
#include <QRegularExpression>
#include <QTimer>
#include <QtConcurrent/QtConcurrentRun>

#include <new>

namespace {
// The About dialog ends with this code when an upgrade check result arrived while it was shown.
constexpr int kAboutEndedByCheck = 6;
// A forced upgrade held back by a meeting window shows this long after the window hid.
constexpr int kForcedDialogDelayMs = 2000;
// Progress is logged each time it moved this far since the last logged value.
constexpr double kPercentLogStep = 5.0;
// Block size of the package digest: the package is never held in memory whole.
constexpr qint64 kHashBlockSize = 1024 * 1024;
// Stands in for a digest when the file could not be read. It is not 64 hex digits, so
// normalisedDigest() turns it into an empty string and no comparison can succeed with it.
const char kHashError[] = "error";

// A function-local static exists from its first use, so a factory can be registered whatever the
// order of static initialisation.
DialogContext::CoChairDialogFactory &coChairDialogFactory()
{
    static DialogContext::CoChairDialogFactory factory;
    return factory;
}

// Holds the replaceable quit action. An empty function means the normal Qt quit, which is why
// quitApplication() tests it before the call.
KySeam<std::function<void()>> &quitSeam()
{
    static KySeam<std::function<void()>> seam;
    return seam;
}

using KySdkText::text;

// A file name from the service becomes part of paths that are hashed, started and removed: only a name that is
// already safe (KyFileName) is accepted, as it is; the SDK wrote the package under that name.
bool isPlainFileName(const QString &name)
{
    return KyFileName::isSafe(name);
}

// A usable digest: 64 hex digits after trimming, compared in lower case.
QString normalisedDigest(const QString &digest)
{
    // Compiled once and reused. The pattern lists lower-case digits only, because the input is
    // trimmed and lowered before the match; 63 digits or an empty string give an empty result.
    static const QRegularExpression hex(QStringLiteral("^[0-9a-f]{64}$"));
    const QString clean = digest.trimmed().toLower();
    return hex.match(clean).hasMatch() ? clean : QString();
}

// Both sides are normalised, so case and outer blanks do not matter. An empty or malformed
// expected digest matches nothing: a package announced without a usable digest counts as invalid.
bool digestMatches(const QString &computed, const QString &expected)
{
    const QString want = normalisedDigest(expected);
    return !want.isEmpty() && normalisedDigest(computed) == want;
}

// An empty path means there is no usable package: no download folder was set or the name was
// refused. Callers test for it before they touch the disk.
QString packagePath(const DialogContext::UpgradeInfo &info)
{
    if (info.downloadDir.isEmpty() || !isPlainFileName(info.fileName))
        return QString();
    return QDir(info.downloadDir).filePath(info.fileName);
}

// Gives exactly four numbers, so two results can be compared index by index. Missing or
// non-numeric parts become 0 and a fifth part is ignored: "2.10" gives 2, 10, 0, 0 and
// "3.1.4-beta" gives 3, 1, 0, 0.
QList<int> versionParts(const QString &version)
{
    const QStringList parts = version.split(QLatin1Char('.'));
    QList<int> numbers;
    for (int i = 0; i < 4; ++i) {
        bool ok = false;
        const int value = i < parts.size() ? parts.at(i).toInt(&ok, 10) : 0;
        numbers.append(ok ? value : 0);
    }
    return numbers;
}

// A failed removal is only logged (ret:0) and the caller goes on. An empty path, meaning no
// package, does nothing.
void removePackage(const QString &path, const char *function)
{
    if (path.isEmpty())
        return;
    if (QFile::exists(path)) {
        const bool removed = QFile::remove(path);
        logMessage("UI", 2, "Upgrade: %s remove old app, path:%s ret:%d", function, qUtf8Printable(path),
                   removed ? 1 : 0);
    } else {
        logMessage("UI", 2, "Upgrade: %s remove old app, path:%s", function, qUtf8Printable(path));
    }
}

// Removes the files directly in the folder, not just the package, with hidden and system ones
// included; subfolders stay, as the filter does not list them. Anything else stored in appDir() is
// lost here too.
void cleanDownloadFolder(const char *function)
{
    const QString folder = AppPaths::appDir();
    QDir dir(folder);
    if (!dir.exists())
        return;
    // entryList() returns a finished list of names, so removing files inside the loop does not
    // disturb the iteration.
    for (const QString &name : dir.entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::NoSort))
        QFile::remove(dir.filePath(name));
    logMessage("UI", 2, "Upgrade: %s remove old dir, path:%s", function, qUtf8Printable(folder));
}

// Only asks the SDK to stop. m_upgradeState and m_isDownloading keep their values; the callers or
// the download result change them.
void stopSdkDownload(const char *function)
{
    logMessage("UI", 2, "Upgrade: %s stop download", function);
    PyxaSdkAdaptor::getInstance()->upgradeStopDownload();
}
} // namespace

// Register the factory before init(), which creates the dialog through it. A factory set later has
// no effect on a dialog that already exists.
void DialogContext::setCoChairDialogFactory(CoChairDialogFactory factory)
{
    coChairDialogFactory() = std::move(factory);
}

// Returns null when no factory is registered, so users of the result have to check it, as
// rejectCoChairDialog() does.
QDialog *DialogContext::createCoChairDialog()
{
    const CoChairDialogFactory &factory = coChairDialogFactory();
    return factory ? factory() : nullptr;
}

// Passing an empty function brings back the normal Qt quit.
void DialogContext::setQuitHandler(std::function<void()> handler)
{
    quitSeam().set(std::move(handler));
}

void DialogContext::quitApplication()
{
    // The call goes through a local copy, which stays valid even if the handler itself replaces
    // the stored function. QCoreApplication::quit() only asks the event loop to end, so code after
    // quitApplication() still runs.
    const std::function<void()> handler = quitSeam().get();
    if (handler)
        handler();
    else
        QCoreApplication::quit();
}

// The static is a pointer, so no destructor runs for the object at program exit. close() takes the
// dialogs down explicitly instead.
DialogContext *DialogContext::instance()
{
    static DialogContext *context = new DialogContext;
    return context;
}

// The watcher is also the context object of the connection, so the lambda runs in the watcher's
// thread. tipsVisible() therefore reads the upgrade flags there and not on the pool.
DialogContext::DialogContext()
{
    // Each result the pool job reports reaches the tip exactly once.
    connect(&m_tipsWatcher, &QFutureWatcher<TipPackageCheck>::resultReadyAt, &m_tipsWatcher,
            [this](int index) { emit sigNeedTipsVisible(tipsVisible(m_tipsWatcher.future().resultAt(index))); });
}

// May run more than once: the unique connections keep a slot from being called twice for one
// signal, and the null checks keep dialogs that already exist.
void DialogContext::init()
{
    logMessage("UI", 2, "%s", "DialogContext::init");
    // A queued connection copies its arguments through the meta type system, so the result type
    // must be registered under this name before such a signal can be delivered.
    qRegisterMetaType<PyxaSDK::KyUpgradeCheckResult>("KyUpgradeCheckResult");
    PyxaSdkAdaptor *adaptor = PyxaSdkAdaptor::getInstance();
    connect(adaptor, &PyxaSdkAdaptor::sigUpgradeCheckResult, this, &DialogContext::onUpgradeCheckResult,
            Qt::UniqueConnection);
    connect(adaptor, &PyxaSdkAdaptor::sigUpgradeDownloadPercent, this, &DialogContext::onDownloadPercent,
            Qt::UniqueConnection);
    connect(adaptor, &PyxaSdkAdaptor::sigUpgradeDownloadResult, this, &DialogContext::onUpgradeDownloadResult,
            Qt::UniqueConnection);
    if (!m_upgradeDialog)
        _createUpgradeDialog();
    if (!m_aboutDialog)
        _createAboutDialog();
    if (!m_coChairDialog)
        m_coChairDialog = createCoChairDialog();
    if (!m_detailDialog)
        _createDetailDialog();
    connect(KyNetworkDetector::getInstance(), &KyNetworkDetector::sigNetworkStateChanged, this,
            &DialogContext::onNetWorkStateChanged, Qt::UniqueConnection);
}

// The dialog has no parent, so close() deletes it. Through sigUpgradeState every setUpgradeState()
// call reaches it without the callers knowing the dialog.
void DialogContext::_createAboutDialog()
{
    m_aboutDialog = new AboutDialog;
    connect(m_aboutDialog, &AboutDialog::sigUpButtonClicked, this, &DialogContext::onAboutUpgradeCheck);
    connect(this, &DialogContext::sigDownloadPercent, m_aboutDialog, &AboutDialog::onDownloadPercent);
    connect(this, &DialogContext::sigUpgradeState, m_aboutDialog, &AboutDialog::onUpgradeStateChange);
}

// Called from init(), from showUpgradeDialog() when no dialog exists, and from onLogout(), which
// replaces the old one. New connections to this dialog belong here, or they are lost after a
// logout.
void DialogContext::_createUpgradeDialog()
{
    m_upgradeDialog = new UpgradeDialog;
    connect(m_upgradeDialog, &UpgradeDialog::sgUpgradeClick, this, &DialogContext::onUpgradeClicked);
    connect(m_upgradeDialog, &UpgradeDialog::sgCloseUpgrade, this, &DialogContext::onCloseUpgrade);
    connect(this, &DialogContext::sigDownloadPercent, m_upgradeDialog, &UpgradeDialog::setDownloadPercent);
}

void DialogContext::_createDetailDialog()
{
    m_detailDialog = new upgrade_detail_dialog;
    connect(this, &DialogContext::sigDownloadPercent, m_detailDialog, &upgrade_detail_dialog::onDownloadPercent);
    connect(m_detailDialog, &upgrade_detail_dialog::sgOKClickAction, this, &DialogContext::onDetailUpgradeOKClicked);
    // The close and the later button share one handler; the bool tells them apart, because a
    // failed download is retried by one and dismissed by the other.
    connect(m_detailDialog, &upgrade_detail_dialog::sgCloseClickAction, this,
            [this](UpgradeDialogType type) { onDetailUpgradeLaterClicked(type, true); });
    connect(m_detailDialog, &upgrade_detail_dialog::sgLaterClickAction, this,
            [this](UpgradeDialogType type) { onDetailUpgradeLaterClicked(type, false); });
}

void DialogContext::close()
{
    logMessage("UI", 2, "%s", "DialogContext::close");
    // Cancelling drops the result, not the work: a function started with QtConcurrent::run goes on
    // to its end, but its answer is no longer reported to the tip.
    m_tipsWatcher.cancel();
    delete m_upgradeDialog;
    delete m_upgradingDialog;
    delete m_aboutDialog;
    delete m_detailDialog;
    // State 2 is set by onUpgradeDownloadAction(), so only a download asked for in a dialog is
    // stopped here.
    if (m_upgradeState == 2)
        stopSdkDownload("DialogContext::close");
}

// The states are set as follows: 1 once a check is requested, 2 for a download asked for in a
// dialog, 4 when the package is verified or onDpkgFinished() runs, and 0 when a check result is
// handled or a download ends. The field is stored before the signal, so a slot that looks at it
// sees the new value.
void DialogContext::setUpgradeState(int state)
{
    m_upgradeState = state;
    emit sigUpgradeState(state);
}

// Hands out a copy, so a caller works with one consistent set of values even if a new check
// replaces them meanwhile. It locks m_mutex itself; do not call it with that mutex held.
DialogContext::UpgradeInfo DialogContext::upgradeInfo() const
{
    QMutexLocker lock(&m_mutex);
    return m_upgradeInfo;
}

// Values 2 and 3 give "desktop_pc"; any other value, such as 1, gives "desktop_pc_kylin".
QString DialogContext::platformName()
{
    const int os = static_cast<int>(KySystemInfo::systemOS());
    QString name = QStringLiteral("desktop_pc");
    if (os != 2 && os != 3)
        name += QLatin1String("_kylin");
    return name;
}

void DialogContext::upgradeCheck(int type)
{
    // Stored before the request because the result does not say who asked. onUpgradeCheckResult()
    // and _actionAfterCheckResult() choose their dialogs by this value.
    m_checkType = static_cast<UpgradeCheckFromType>(type);
    logMessage("UI", 2, "Upgrade: %s type:%d", "DialogContext::upgradeCheck", type);
    // The byte array needs a name of its own so that the pointer from constData() stays valid for
    // the whole call.
    const QByteArray platform = platformName().toUtf8();
    PyxaSdkAdaptor::getInstance()->upgradeCheck(platform.constData(), "adhoc", "win_qt");
}

void DialogContext::onUpgradeCheckClicked(int type)
{
    if (m_isDownloading) {
        // The download of the version found last runs: show that result again instead of asking anew.
        m_checkType = UpgradeCheckFromTypeAboutPage;
        // A copy, since onUpgradeCheckResult() assigns to m_lastCheckResult and may open modal
        // dialogs, during which another result can overwrite the field behind a reference.
        const PyxaSDK::KyUpgradeCheckResult last = m_lastCheckResult;
        onUpgradeCheckResult(last);
        return;
    }
    upgradeCheck(type);
    setUpgradeState(1);
}

// Puts both dialogs back to the new-version state first, so that a failure or latest-version state
// from an earlier round is not shown again. The texts are empty because the answer is not known
// yet.
void DialogContext::onAboutUpgradeCheck()
{
    if (m_upgradeDialog)
        m_upgradeDialog->setState(UpgradeDialogTypeNewVersion, QString());
    if (m_detailDialog)
        m_detailDialog->setState(UpgradeDialogTypeNewVersion, QString(), QString());
    onUpgradeCheckClicked(UpgradeCheckFromTypeAboutDialog);
}

// A failed check is reported only when the user asked for it from an About view; other failures
// stay silent. Both kinds continue below, where _actionAfterCheckResult() clears the flags and
// returns for a non-zero code.
void DialogContext::onUpgradeCheckResult(const PyxaSDK::KyUpgradeCheckResult &result)
{
    const bool manual = m_checkType == UpgradeCheckFromTypeAboutDialog || m_checkType == UpgradeCheckFromTypeAboutPage;
    if (result.code != 0 && manual) {
        // The About dialog is closed before the failure message so the two modal dialogs are not
        // stacked. exec() blocks, so the rest of this method runs after the user has dismissed the
        // message.
        if (m_aboutDialog) {
            m_aboutDialog->onUpgradeStateChange(0);
            if (m_aboutDialog->isVisible())
                m_aboutDialog->close();
        }
        if (m_upgradeDialog) {
            m_upgradeDialog->setState(UpgradeDialogTypeLatest, QString());
            m_upgradeDialog->setTitleText(tr("检测升级失败"));
            m_upgradeDialog->exec();
        }
    }
    // Has to be stored before done(): onAboutExec() reads this field once its exec() returns.
    m_lastCheckResult = result;
    // With the About dialog open, the result is handed over instead of handled here. done() ends
    // the dialog's exec() and onAboutExec() continues with the result, so it is acted on once and
    // after that dialog has gone.
    if (m_aboutDialog && m_aboutDialog->isVisible()) {
        m_aboutDialog->done(kAboutEndedByCheck);
        return;
    }
    logMessage("UI", 2, "Upgrade: %s do sth. after check error: %d", "DialogContext::onUpgradeCheckResult",
               result.code);
    _actionAfterCheckResult(result);
}

void DialogContext::onAboutExec()
{
    if (!m_aboutDialog)
        _createAboutDialog();
    // Blocks in a nested event loop, in which check results still arrive. Only the code set by
    // onUpgradeCheckResult() leads on to the upgrade step; an ordinary close ends here.
    const int code = m_aboutDialog->exec();
    logMessage("UI", 2, "Upgrade: %s aboutExec:%d", "DialogContext::onAboutExec", code);
    if (code == kAboutEndedByCheck) {
        const PyxaSDK::KyUpgradeCheckResult last = m_lastCheckResult;
        _actionAfterCheckResult(last);
    }
}

// Packs three parts into one number for comparison with the service's minimum: "3.12.5" gives
// 30000 + 1200 + 5 = 31205. The fourth part is dropped. The order holds while the second and third
// parts stay below 100, since "1.100.0" and "2.0.0" both give 20000.
int DialogContext::versionNumber(const QString &version)
{
    const QList<int> parts = versionParts(version);
    return parts.at(0) * 10000 + parts.at(1) * 100 + parts.at(2);
}

bool DialogContext::isNewerVersion(const QString &candidate, const QString &running)
{
    const QList<int> next = versionParts(candidate);
    const QList<int> current = versionParts(running);
    for (int i = 0; i < next.size(); ++i) {
        if (next.at(i) != current.at(i))
            return next.at(i) > current.at(i);
    }
    return false;
}

// Tests in order: forced upgrade, newer version, nothing newer. The flags are cleared first, so an
// error or a refused name offers no upgrade; m_upgradeInfo then keeps the values of the previous
// check.
void DialogContext::_actionAfterCheckResult(const PyxaSDK::KyUpgradeCheckResult &result)
{
    const char *function = "DialogContext::_actionAfterCheckResult";
    isNeedUpgrade = false;
    isForceUpgrade = false;
    setUpgradeState(0);
    if (result.code != 0)
        return;
    const QString fileName = text(result.packageName);
    // No name (nothing to download) is fine; a name that is not a plain file name is not.
    if (!fileName.isEmpty() && !isPlainFileName(fileName)) {
        logMessage("UI", 2, "Upgrade: %s package name refused: %s", function, qUtf8Printable(fileName));
        return;
    }

    UpgradeInfo info;
    info.version = text(result.version);
    info.minVersion = result.forceBelowVersion;
    info.fileName = fileName;
    // Only the presence of a download path matters; the folder is appDir(). Without one
    // downloadDir stays empty, packagePath() returns an empty string and no package is looked for.
    if (result.downloadPath.length > 0)
        info.downloadDir = AppPaths::appDir();
    info.notes = text(result.releaseNotes);
    info.sha256 = text(result.sha256);
    {
        // The whole record is replaced in one step under the lock, so the pool job cannot pair the
        // file name of one check with the digest of another. This also drops the installerPath of
        // an earlier package.
        QMutexLocker lock(&m_mutex);
        m_upgradeInfo = info;
    }

    const QString running = AppUtils::userDefineVersion();
    // Cleared on each usable result and set again only by _showForcedUpgrade(), because
    // onCloseUpgrade() quits the client while it is set.
    login_upgrade_manager::instance()->setForceUpgrade(false);
    // The minimum itself is still allowed: with version 3.2.0 running (30200), a minimum of 30201
    // forces the upgrade and 30200 does not.
    if (info.minVersion > versionNumber(running)) {
        // Leaving the forced dialog ends the client and so the meeting. It is put off with a
        // pending mark that setMeetingWindowShowState() picks up, and until then both upgrade
        // flags stay false.
        if (m_isMeetingWindowShown) {
            logMessage("UI", 2, "Upgrade: %s meetingwindow is show ,upgrad close", function);
            m_pendingForcedDialog = true;
            return;
        }
        _showForcedUpgrade(function);
        return;
    }

    if (isNewerVersion(info.version, running)) {
        isNeedUpgrade = true;
        // The origin of the check decides how loud the answer is: an automatic check only emits a
        // signal, while the others open a modal dialog and block here until it closes.
        switch (m_checkType) {
        case UpgradeCheckFromTypeNone:
        case UpgradeCheckFromTypeAboutDialog:
            logMessage("UI", 2, "Upgrade: %s enter upgrade dialog 02", function);
            showUpgradeDialog(false);
            break;
        case UpgradeCheckFromTypeAuto:
            emit sigUpgradeVersionCheckResult(true);
            break;
        case UpgradeCheckFromTypeAboutPage:
            logMessage("UI", 2, "Upgrade: %s show detail upgrade dialog", function);
            showDetailUpgradeDialog();
            break;
        }
        return;
    }

    logMessage("UI", 2, "Upgrade: %s not need update", function);
    // Silences the tip in tipsVisible() and keeps beginDownloadAction() from accepting a package
    // already on disk. onLogout() clears it again.
    hideUpdateDialog = true;
    if (m_checkType == UpgradeCheckFromTypeAboutDialog || m_checkType == UpgradeCheckFromTypeAboutPage) {
        if (isEnableInternalAppUpgrade()) {
            if (m_upgradeDialog) {
                m_upgradeDialog->setState(UpgradeDialogTypeLatest, running);
                m_upgradeDialog->setTitleText(tr("已经是最新版本"));
                m_upgradeDialog->exec();
            }
        } else {
            openUpgradeDownloadPage();
        }
    }
    // Nothing newer exists, so packages left from earlier downloads have no use any more.
    cleanDownloadFolder(function);
}

// Flags and signal come before the dialog, because showUpgradeDialog() blocks and then looks at
// isForceUpgrade to decide whether the client must quit.
void DialogContext::_showForcedUpgrade(const char *function)
{
    login_upgrade_manager::instance()->setForceUpgrade(true);
    logMessage("UI", 2, "Upgrade: %s enter upgrade dialog 01", function);
    isNeedUpgrade = true;
    isForceUpgrade = true;
    emit sigUpgradeVersionCheckResult(true);
    showUpgradeDialog(true);
}

void DialogContext::showUpgradeDialog(bool force)
{
    if (!m_upgradeDialog)
        _createUpgradeDialog();
    m_upgradeDialog->setState(force ? UpgradeDialogTypeForce : UpgradeDialogTypeNewVersion, upgradeInfo().version);
    // A visible dialog already has an exec() running further down the call stack. It only gets the
    // new state; the call that opened it deals with its end.
    if (m_upgradeDialog->isVisible()) {
        logMessage("UI", 2, "Upgrade: %s exit upgrade dialog isVisible:%d isForce:%d",
                   "DialogContext::showUpgradeDialog", 1, force ? 1 : 0);
        return;
    }
    // After this returns, the member isForceUpgrade is consulted and not the argument, since a
    // check result handled while the dialog was open may have changed it.
    const int ret = m_upgradeDialog->exec();
    logMessage("UI", 2, "Upgrade: %s exit upgrade dialog ret:%d isForce:%d", "DialogContext::showUpgradeDialog", ret,
               isForceUpgrade ? 1 : 0);
    // A forced upgrade that the user leaves ends the client.
    if (isForceUpgrade)
        quitApplication();
}

void DialogContext::showDetailUpgradeDialog()
{
    if (!m_detailDialog)
        _createDetailDialog();
    const UpgradeInfo info = upgradeInfo();
    // A package that is already complete opens the dialog in its downloaded state, so the user can
    // install at once. Without a cached digest this call reads the whole file on the calling
    // thread.
    const bool ready = isPackageSha256Valid();
    m_detailDialog->setState(ready ? UpgradeDialogTypeDownLoaded : UpgradeDialogTypeNewVersion, info.version,
                             info.notes);
    // Counted before exec(), which does not return until the dialog closes.
    ++m_detailDialogRequests;
    m_detailDialog->exec();
}

void DialogContext::setMeetingWindowShowState(bool shown)
{
    // Only a change from shown to hidden with a forced dialog pending starts the timer. The mark
    // is cleared at once, so a second hide within the delay does not schedule a second dialog.
    if (!shown && m_isMeetingWindowShown && m_pendingForcedDialog) {
        m_pendingForcedDialog = false;
        QTimer::singleShot(kForcedDialogDelayMs, this, [this] {
            const char *function = "DialogContext::setMeetingWindowShowState";
            if (m_isMeetingWindowShown) {
                // Shown again meanwhile: leaving the forced dialog would end the meeting, so wait for the next hide.
                logMessage("UI", 2, "Upgrade: %s meetingwindow is show ,upgrad close", function);
                m_pendingForcedDialog = true;
                return;
            }
            logMessage("UI", 2, "Upgrade: %s meetingwindow is close ,upgrad show", function);
            _showForcedUpgrade(function);
        });
    }
    // Updated last, because the test above needs the previous state to recognise the change.
    m_isMeetingWindowShown = shown;
}

// False only for a customised key with "WindowsUpgrade" set to "true"; the user is then sent to
// the download page instead. The two ck values are read for the log and do not affect the answer.
bool DialogContext::isEnableInternalAppUpgrade() const
{
    KyCloudConfigPresenter *presenter = KyCloudConfigPresenter::instance();
    const bool upgrade = presenter->value(QStringLiteral("WindowsUpgrade")) == QLatin1String("true");
    const QString ck = presenter->value(QStringLiteral("ck"));
    const QString appCk = AppUtils::appName();
    const bool isDefault = isDefaultCustomizedKey();
    logMessage("UI", 2, "%s, windows upgrade: %d, isVantorAppCK:%d, ck:%s, appCk:%s",
               "DialogContext::isEnableInternalAppUpgrade", upgrade ? 1 : 0, isDefault ? 1 : 0, qUtf8Printable(ck),
               qUtf8Printable(appCk));
    return isDefault || !upgrade;
}

// Returns 64 lower-case hex digits, or kHashError when the file cannot be opened, read or
// buffered. A 2.5 MiB file is read as 1 + 1 + 0.5 MiB, and the next read returns 0 and ends the
// loop. An empty file gives the regular digest of no data, not an error.
QString DialogContext::fileSha256(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QString::fromLatin1(kHashError);
    QCryptographicHash hash(QCryptographicHash::Sha256);
    try {
        QByteArray block;
        block.resize(static_cast<int>(kHashBlockSize));
        for (;;) {
            const qint64 read = file.read(block.data(), kHashBlockSize);
            // A read error in the middle discards everything hashed so far; otherwise the digest
            // of a partial file would look like a real one.
            if (read < 0)
                return QString::fromLatin1(kHashError);
            if (read == 0)
                break;
            hash.addData(block.constData(), static_cast<int>(read));
        }
    } catch (const std::bad_alloc &) {
        return QString::fromLatin1(kHashError);
    }
    return QString::fromLatin1(hash.result().toHex());
}

// Tells only that a regular file is there; it may still be incomplete. isPackageSha256Valid()
// answers for the content.
bool DialogContext::isPackageFileExist() const
{
    const QString path = packagePath(upgradeInfo());
    return !path.isEmpty() && QFileInfo(path).isFile();
}

// Runs on the GUI thread and on the pool, hence the locked cache access. A cached digest is taken
// without reading the file again, so onDpkgAction() does not rely on this answer before it starts
// the package.
bool DialogContext::isPackageSha256Valid()
{
    const UpgradeInfo info = upgradeInfo();
    const QString path = packagePath(info);
    // A digest stays cached for its path; a package removed since then is no package.
    if (path.isEmpty() || !QFileInfo(path).isFile())
        return false;
    QString digest;
    {
        QMutexLocker lock(&m_mutex);
        digest = m_sha256Cache.value(path);
    }
    // A stored error counts as a miss, so a file that could not be read earlier is tried again on
    // the next call.
    if (digest.isEmpty() || digest == QLatin1String(kHashError)) {
        // Hashed outside the lock: the GUI thread must not wait for the pool job's read of the package.
        digest = fileSha256(path);
        QMutexLocker lock(&m_mutex);
        m_sha256Cache.insert(path, digest);
    }
    // The cache holds digests, not verdicts. When a new check names another digest for the same
    // path, the answer changes without a new read.
    return digestMatches(digest, info.sha256);
}

// Ignores the cached digest, hashes the file on the calling thread and refreshes the cache with
// the outcome.
bool DialogContext::verifyDownloadedPackage()
{
    const UpgradeInfo info = upgradeInfo();
    const QString path = packagePath(info);
    if (path.isEmpty())
        return false;
    const QString digest = fileSha256(path);
    {
        QMutexLocker lock(&m_mutex);
        m_sha256Cache.insert(path, digest);
    }
    return digestMatches(digest, info.sha256);
}

bool DialogContext::isVerifyingPackage() const
{
    // The digest object is created on first use, so null simply means that nothing has been hashed
    // through it yet.
    return m_packageDigest && m_packageDigest->isBusy();
}

// The object is a child of this context, which therefore owns it.
PackageDigest *DialogContext::_packageDigest()
{
    if (!m_packageDigest)
        m_packageDigest = new PackageDigest(this);
    return m_packageDigest;
}

// The blocking counterpart of checkNeedUpdateTipsAsync(): the package may be hashed on the calling
// thread before this returns.
bool DialogContext::needUpdateAppTipsVisible()
{
    return tipsVisible(checkTipPackage());
}

// This is the part that runs on the pool. Keep dialogs and upgrade flags out of it; m_upgradeInfo
// and the cache are reached through functions that lock.
DialogContext::TipPackageCheck DialogContext::checkTipPackage()
{
    TipPackageCheck package;
    if (isEnableInternalAppUpgrade()) {
        package.fileExist = isPackageFileExist();
        package.sha256 = isPackageSha256Valid();
    }
    return package;
}

// The tip needs an offered or forced upgrade together with a complete package on disk, so it never
// points to something that still has to be downloaded.
bool DialogContext::tipsVisible(const TipPackageCheck &package)
{
    const bool need = isNeedUpgrade;
    const bool force = isForceUpgrade;
    const bool hide = hideUpdateDialog;
    logMessage("UI", 2, "%s isNeedUp:%d, isForceUp:%d, fileExist:%d, sha256:%d, hideDg:%d",
               "DialogContext::needUpdateAppTipsVisible", need ? 1 : 0, force ? 1 : 0, package.fileExist ? 1 : 0,
               package.sha256 ? 1 : 0, hide ? 1 : 0);
    return (need || force) && package.fileExist && package.sha256 && !hide;
}

void DialogContext::checkNeedUpdateTipsAsync()
{
    if (m_tipsWatcher.isRunning()) {
        m_tipsWatcher.cancel();
        return;
    }
    // Only the package check runs on the pool. The flags are read on the GUI thread when its result arrives: a
    // check result being handled resets them before it sets them again, and the pool must not see that middle.
    m_tipsWatcher.setFuture(QtConcurrent::run(this, &DialogContext::checkTipPackage));
}

void DialogContext::beginDownloadAction(bool needUpgrade, bool isAuto)
{
    const char *function = "DialogContext::beginDownloadAction";
    logMessage("UI", 2, "Upgrade: %s needUpgrade:%d isAuto:%d isForceUpgrade:%d", function, needUpgrade ? 1 : 0,
               isAuto ? 1 : 0, isForceUpgrade ? 1 : 0);
    // A forced upgrade is downloaded through its own dialog and not from here.
    if (isForceUpgrade || !needUpgrade)
        return;
    isUserStartDownload = !isAuto;
    const bool exist = isPackageFileExist();
    const bool valid = isPackageSha256Valid();
    logMessage("UI", 2, "Upgrade: %s appFileExist:%d appsha256Available:%d hideUpdateDialog:%d", function,
               exist ? 1 : 0, valid ? 1 : 0, hideUpdateDialog ? 1 : 0);
    if (exist && valid && !hideUpdateDialog)
        return;
    // Cleaning is limited to the time when no download runs, since it would delete the file being
    // written.
    if (!m_isDownloading)
        cleanDownloadFolder(function);
    logMessage("UI", 2, "Upgrade: download app isDownloading:%d", m_isDownloading ? 1 : 0);
    if (m_isDownloading)
        return;
    // Set before the SDK is called, so that a further call stops at the test above instead of
    // starting a second download.
    m_isDownloading = true;
    _packageDigest()->start(packagePath(upgradeInfo()));
    PyxaSdkAdaptor::getInstance()->upgradeDownload();
}

// Either installs a package that is already valid, starts a download, or joins one that is
// running. In the last case the file is kept and the SDK is not asked again; only the state moves
// to 2 so that the dialogs follow the progress.
void DialogContext::onUpgradeDownloadAction()
{
    const char *function = "DialogContext::onUpgradeDownloadAction";
    logMessage("UI", 2, "Upgrade: %s isDownloading:%d", function, m_isDownloading ? 1 : 0);
    isUserStartDownload = true;
    isDialogDownload = true;
    const UpgradeInfo info = upgradeInfo();
    if (isPackageSha256Valid()) {
        if (isForceUpgrade && m_upgradeDialog)
            m_upgradeDialog->setState(UpgradeDialogTypeDownLoaded, info.version);
        // A forced dialog stays open here, because its closing makes showUpgradeDialog() quit the
        // client.
        if (m_upgradeDialog && m_upgradeDialog->isVisible() && !isForceUpgrade) {
            logMessage("UI", 2, "Upgrade: %s close upgrade dialog", function);
            m_upgradeDialog->close();
        }
        if (m_detailDialog && m_detailDialog->isVisible()) {
            logMessage("UI", 2, "Upgrade: %s close detail upgrade dialog", function);
            m_detailDialog->close();
        }
        logMessage("UI", 2, "Upgrade: %s", function);
        onDpkgAction();
        return;
    }
    if (!m_isDownloading)
        removePackage(packagePath(info), function);
    logMessage("UI", 2, "%s", "Upgrade: download from context");
    if (!m_isDownloading) {
        // The digest is started before the SDK, so it is ready when the first progress report
        // calls follow().
        _packageDigest()->start(packagePath(info));
        PyxaSdkAdaptor::getInstance()->upgradeDownload();
    }
    setUpgradeState(2);
}

void DialogContext::onDownloadPercent(double percent)
{
    // Progress proves that a download runs. This also covers one started by
    // onUpgradeDownloadAction(), which does not set the flag itself.
    m_isDownloading = true;
    // After a logged 10.0, 14.9 is skipped and 15.0 is logged. The absolute difference also
    // catches the drop from 100 to 0 when a new download begins.
    if (qAbs(percent - m_lastLoggedPercent) >= kPercentLogStep) {
        m_lastLoggedPercent = percent;
        logMessage("UI", 2, "Upgrade: %s %lf", "DialogContext::onDownloadPercent", percent);
    }
    // What arrived is hashed meanwhile, so the end of the download leaves only its tail to read.
    const QString path = packagePath(upgradeInfo());
    if (!path.isEmpty())
        _packageDigest()->follow(path);
    // The cast cuts the fraction off: 99.7 is shown as 99, so 100 appears only when the download
    // reports it.
    emit sigDownloadPercent(static_cast<int>(percent));
}

void DialogContext::onUpgradeDownloadResult(int code, const QString &body)
{
    const char *function = "DialogContext::onUpgradeDownloadResult";
    logMessage("UI", 2, "Upgrade: %s code:%d body:%s", function, code, qUtf8Printable(body));
    // Cleared for success and failure alike, before any dialog changes, so that a retry can start
    // a new download.
    m_isDownloading = false;
    setUpgradeState(0);
    const UpgradeInfo info = upgradeInfo();
    const QString path = packagePath(info);
    if (code != 0 || path.isEmpty()) {
        // A digest object that was never created has nothing to cancel, so none is made just for
        // this.
        if (m_packageDigest)
            m_packageDigest->cancel();
        _onPackageFailed(function, body);
        return;
    }
    const QString expected = info.sha256;
    // The answer may come after this method has returned, so path, digest and text are captured by
    // value. The function name may be captured as a pointer because it points to a string literal.
    _packageDigest()->finish(
        path, [expected](const QString &digest) { return digestMatches(digest, expected); },
        [this, path, expected, body, function](const QString &digest) {
            {
                // Overwrites whatever was cached for this path, possibly a digest taken while the
                // file was still incomplete.
                QMutexLocker lock(&m_mutex);
                m_sha256Cache.insert(path, digest);
            }
            // A newer check may have named another package meanwhile: this answer is about the old one.
            const UpgradeInfo current = upgradeInfo();
            if (packagePath(current) != path || current.sha256 != expected)
                return;
            if (!digestMatches(digest, expected)) {
                _onPackageFailed(function, body);
                return;
            }
            _onPackageVerified(function);
        });
}

// Marks the package ready and passes the news on. Only when the check came from the About dialog
// and the upgrade dialog is still open does the installation start at once; otherwise it waits for
// a click.
void DialogContext::_onPackageVerified(const char *function)
{
    const UpgradeInfo info = upgradeInfo();
    if (m_upgradeDialog)
        m_upgradeDialog->setState(UpgradeDialogTypeDownLoaded, info.version);
    if (m_detailDialog)
        m_detailDialog->setState(UpgradeDialogTypeDownLoaded, info.version, QString());
    {
        // The member is used directly here, because upgradeInfo() would lock the same mutex again.
        // onDpkgAction() prefers the path stored here.
        QMutexLocker lock(&m_mutex);
        m_upgradeInfo.installerPath = packagePath(m_upgradeInfo);
    }
    setUpgradeState(4);
    emit sigDownloadState(2);
    const bool visible = m_upgradeDialog && m_upgradeDialog->isVisible();
    logMessage("UI", 2, "Upgrade: %s isVisible:%d checkType:%d", function, visible ? 1 : 0, int(m_checkType));
    if (visible && m_checkType == UpgradeCheckFromTypeAboutDialog) {
        m_upgradeDialog->close();
        onDpkgAction();
    }
}

// The dialogs show the failure and the file is deleted, so the next attempt does not find a
// damaged package. An empty body means there is no message from the service to show.
void DialogContext::_onPackageFailed(const char *function, const QString &body)
{
    const UpgradeInfo info = upgradeInfo();
    if (m_upgradeDialog)
        m_upgradeDialog->setState(UpgradeDialogTypeDownLoadFailed, info.version);
    if (m_detailDialog)
        m_detailDialog->setState(UpgradeDialogTypeDownLoadFailed, info.version, body);
    removePackage(packagePath(info), function);
}

void DialogContext::onDpkgAction()
{
    const char *function = "DialogContext::onDpkgAction";
    const UpgradeInfo info = upgradeInfo();
    QString path = info.installerPath;
    logMessage("UI", 2, "Upgrade: %s path1:%s", function, qUtf8Printable(path));
    // installerPath is empty when the package was found on disk instead of being verified after a
    // download in this round; the path is then built from the current record.
    if (path.isEmpty())
        path = packagePath(info);
    logMessage("UI", 2, "Upgrade: %s path2:%s", function, qUtf8Printable(path));
    logMessage("UI", 2, "Upgrade: %s path3:%s", function, qUtf8Printable(path));
    if (path.isEmpty())
        return;
    // The digest of a path stays cached; the file may have changed since. Hash it again right before running it, on
    // the digest thread: the installer starts when the answer comes, the busy dialog shows meanwhile.
    const QString expected = info.sha256;
    // Shown before the hash is requested, so the user sees activity while a large file is being
    // read.
    _showUpgradingDialog();
    // Path and expected digest are fixed at this point: even if another check replaces
    // m_upgradeInfo meanwhile, the file that gets started is the one that was hashed.
    _packageDigest()->whole(path, [this, path, expected, function](const QString &digest) {
        {
            // Storing the new digest matters most on a mismatch: the old, matching one would
            // otherwise keep the changed file valid for isPackageSha256Valid().
            QMutexLocker lock(&m_mutex);
            m_sha256Cache.insert(path, digest);
        }
        if (!digestMatches(digest, expected)) {
            logMessage("UI", 2, "Upgrade: %s package changed since its check, not started", function);
            _closeUpgradingDialog();
            setUpgradeState(0);
            _onPackageFailed(function, QString());
            return;
        }
        _startInstaller(path);
    });
}

void DialogContext::_startInstaller(const QString &path)
{
    // Starting a file as a program needs execute permission, which a freshly downloaded file
    // usually lacks.
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner |
                                    QFileDevice::ReadUser | QFileDevice::WriteUser | QFileDevice::ExeUser);
    // The installer runs on its own; the client does not wait for it and keeps running. Its end only takes the
    // busy dialog away.
    auto *process = new QProcess;
    connect(process, &QProcess::errorOccurred, this, [this, process](QProcess::ProcessError error) {
        logMessage("UI", 2, "Upgrade: %s installer error %d: %s", "DialogContext::onDpkgAction", int(error),
                   qUtf8Printable(process->errorString()));
        // After FailedToStart no finished() signal follows, so the busy dialog has to be closed
        // here. A crash also arrives here, but finished() comes after it and closes the dialog.
        if (error == QProcess::FailedToStart) {
            _closeUpgradingDialog();
            onDpkgFinished(false);
        }
    });
    // The overload is named because finished exists with more than one signature in Qt 5.
    connect(process, QOverload<int, QProcess::ExitStatus>::of(&QProcess::finished), this,
            [this](int exitCode, QProcess::ExitStatus status) {
                logMessage("UI", 2, "Upgrade: %s installer ended code:%d crashed:%d", "DialogContext::onDpkgAction",
                           exitCode, status == QProcess::CrashExit ? 1 : 0);
                _closeUpgradingDialog();
            });
    // Returns without waiting; success or failure is reported through the two connections above,
    // which therefore have to exist first.
    process->start(path, QStringList(), QIODevice::ReadWrite);
}

void DialogContext::_showUpgradingDialog()
{
    // Created on first use and shown without exec(), so the caller goes on to hash and start the
    // package.
    if (!m_upgradingDialog)
        m_upgradingDialog = new UpgradingDialog;
    m_upgradingDialog->show();
    m_upgradingDialog->raise();
}

void DialogContext::_closeUpgradingDialog()
{
    if (m_upgradingDialog)
        m_upgradingDialog->close();
}

void DialogContext::onDpkgFinished(bool ok)
{
    logMessage("UI", 2, "Upgrade: %s ok:%d", "DialogContext::onDpkgFinished", ok ? 1 : 0);
    if (!ok && m_upgradeDialog)
        m_upgradeDialog->setState(UpgradeDialogTypeInstallFailed, upgradeInfo().version);
    // State 4 applies in both cases: this method does not delete the package, so it is still there
    // to be installed after a failure.
    setUpgradeState(4);
    QuitHintDialog hint;
    if (ok) {
        hint.setText(tr("升级安装完成，请重启客户端，点击确认将退出客户端"));
        // Only a confirmed hint ends the client; dismissing it lets the user go on and restart
        // later.
        if (hint.exec() == QDialog::Accepted)
            quitApplication();
        return;
    }
    hint.setText(tr("升级安装失败"));
    hint.exec();
}

void DialogContext::onDpkgThreadDestory(QObject *obj)
{
    Q_UNUSED(obj)
}

// The type is the dialog's state at the click and gives the one button its meaning: download or
// install. Other states are ignored.
void DialogContext::onUpgradeClicked(int type)
{
    switch (type) {
    case UpgradeDialogTypeNewVersion:
    case UpgradeDialogTypeForce:
        // The downloading state comes first because onUpgradeDownloadAction() may set the
        // downloaded state for a package already on disk, which must not be overwritten
        // afterwards.
        if (m_upgradeDialog)
            m_upgradeDialog->setState(UpgradeDialogTypeDownLoading, upgradeInfo().version);
        onUpgradeDownloadAction();
        break;
    case UpgradeDialogTypeDownLoaded:
        if (!isForceUpgrade && m_upgradeDialog)
            m_upgradeDialog->close();
        logMessage("UI", 2, "Upgrade: %s UpgradeDialogTypeDownLoaded", "DialogContext::onUpgradeClicked");
        onDpkgAction();
        break;
    default:
        break;
    }
}

void DialogContext::onCloseUpgrade(int type)
{
    // Ends the exec() in showUpgradeDialog(), which continues once this handler has returned.
    if (m_upgradeDialog)
        m_upgradeDialog->reject();
    // Closing the dialog in its downloading state gives the download up; in other states nothing
    // needs stopping.
    if (type == UpgradeDialogTypeDownLoading)
        stopSdkDownload("DialogContext::onCloseUpgrade");
    if (login_upgrade_manager::instance()->isForceUpgrade())
        quitApplication();
}

void DialogContext::onDetailUpgradeOKClicked(int type)
{
    logMessage("UI", 2, "Upgrade: %s type:%d", "DialogContext::onDetailUpgradeOKClicked", type);
    const QString version = upgradeInfo().version;
    switch (type) {
    case UpgradeDialogTypeNewVersion:
        if (m_detailDialog)
            m_detailDialog->setState(UpgradeDialogTypeDownLoading, version, QString());
        onUpgradeDownloadAction();
        break;
    // While a download runs, the same button cancels it, and the dialog returns to its first state
    // so that the download can be started again.
    case UpgradeDialogTypeDownLoading:
        if (m_detailDialog)
            m_detailDialog->setState(UpgradeDialogTypeNewVersion, version, QString());
        logMessage("UI", 2, "Upgrade: %s stop download", "DialogContext::onDetailUpgradeOKClicked");
        _onUpgradeStopDownloadAction();
        break;
    case UpgradeDialogTypeDownLoaded:
        if (m_detailDialog)
            m_detailDialog->close();
        logMessage("UI", 2, "Upgrade: %s UpgradeDialogTypeDownLoaded", "DialogContext::onDetailUpgradeOKClicked");
        onDpkgAction();
        break;
    case UpgradeDialogTypeDownLoadFailed:
    case UpgradeDialogTypeInstallFailed:
        if (m_detailDialog) {
            // Reset before closing, so the next opening does not begin with the old failure.
            m_detailDialog->setState(UpgradeDialogTypeNewVersion, version, QString());
            m_detailDialog->close();
        }
        break;
    case UpgradeDialogTypeOpenUrl:
        logMessage("UI", 2, "Upgrade: %s UpgradeDialogTypeOpenUrl", "DialogContext::onDetailUpgradeOKClicked");
        emit sigLoadUpgradeState(false);
        break;
    default:
        break;
    }
}

// Handles both the later and the close button, with close telling which one was pressed. Every
// path, including the retry, reaches the signal at the end, which passes that difference on.
void DialogContext::onDetailUpgradeLaterClicked(int type, bool close)
{
    logMessage("UI", 2, "Upgrade: %s type:%d close:%d", "DialogContext::onDetailUpgradeLaterClicked", type,
               close ? 1 : 0);
    switch (type) {
    // Only the dialog goes away. A running download is not stopped and continues in the
    // background.
    case UpgradeDialogTypeNewVersion:
    case UpgradeDialogTypeDownLoading:
    case UpgradeDialogTypeDownLoaded:
        if (m_detailDialog)
            m_detailDialog->reject();
        break;
    case UpgradeDialogTypeDownLoadFailed:
    case UpgradeDialogTypeInstallFailed:
        // Closing after a failed download is a plain dismissal, while the later button in the same
        // state starts another attempt below.
        if (type == UpgradeDialogTypeDownLoadFailed && close) {
            if (m_detailDialog && m_detailDialog->isVisible()) {
                logMessage("UI", 2, "Upgrade: %s close detail upgrade dialog",
                           "DialogContext::onDetailUpgradeLaterClicked");
                m_detailDialog->close();
            }
            break;
        }
        // A new attempt.
        if (m_detailDialog)
            m_detailDialog->setState(UpgradeDialogTypeDownLoading, upgradeInfo().version, QString());
        onUpgradeDownloadAction();
        break;
    default:
        break;
    }
    emit sigLoadUpgradeState(close);
}

void DialogContext::_onUpgradeStopDownloadAction()
{
    const char *function = "DialogContext::_onUpgradeStopDownloadAction";
    const QString path = packagePath(upgradeInfo());
    if (!path.isEmpty() && QFile::exists(path))
        removePackage(path, function);
    PyxaSdkAdaptor::getInstance()->upgradeStopDownload();
    // Leaves state 2, so close() and a network loss do not ask the SDK to stop the same download
    // again.
    setUpgradeState(0);
}

// Replaces the upgrade dialog with a new one, so no state of the old session shows up after the
// next login. The detail dialog is only closed and used again.
void DialogContext::onLogout()
{
    if (m_upgradeDialog) {
        m_upgradeDialog->close();
        // Both directions are cut before the delete, so the old dialog neither calls into this
        // object nor receives its signals while it is taken down.
        disconnect(m_upgradeDialog, nullptr, this, nullptr);
        disconnect(this, nullptr, m_upgradeDialog, nullptr);
        delete m_upgradeDialog;
    }
    _createUpgradeDialog();
    if (m_detailDialog)
        m_detailDialog->close();
    logMessage("UI", 2, "%s", "DialogContext::onLogout");
    // With this cleared, the tip and an existing package count again for the next login.
    hideUpdateDialog = false;
    isNeedUpgrade = false;
    isUserStartDownload = false;
    isDialogDownload = false;
    // Sent whatever the state is, which also reaches a background download that never moved the
    // state to 2.
    stopSdkDownload("DialogContext::onLogout");
}

// Only the loss of the network while state is 2 has an effect. Coming back online does not resume
// the download; it has to be requested again.
void DialogContext::onNetWorkStateChanged(bool isOnline)
{
    if (!isOnline && m_upgradeState == 2)
        stopSdkDownload("DialogContext::onNetWorkStateChanged");
}

void DialogContext::rejectCoChairDialog()
{
    if (m_coChairDialog)
        m_coChairDialog->reject();
}
