#pragma once

#include "aboutdialog.h"

#include <QObject>
#include <QPointer>

#include <functional>

class QDialog;

// The upgrade controller. This is its stand-in until the upgrade flow is built: the entry points start-up, shut-down
// and the home window call (each logs its call), the About dialog of the windows shown before sign-in, and the flags
// of a download. No SDK signals, no download to stop. Whether the upgrade tip is due comes from a setter, so tests
// and the home window's warning strips can be driven.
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

    void init();
    void close();

    // A download was started from an upgrade dialog (or, when a check starts one, the opposite of its automatic
    // flag). The login window clears it at every successful sign-in.
    bool isUserStartDownload = false;

    // The upgrade is forced (the user cannot skip it), and the last download was started from an upgrade dialog.
    bool isForceUpgrade = false;
    bool isDialogDownload = false;
    // The user deferred the upgrade (the later button of either upgrade dialog) or the last check found nothing newer.
    bool hideUpdateDialog = false;

    // The About dialog created by init() or by the first onAboutExec(); null before either and after close().
    AboutDialog *aboutDialog() const { return m_aboutDialog; }

    // Asks the service for a new version; origin 2 is the home window.
    void upgradeCheck(int origin);
    // The client downloads and installs new versions by itself; otherwise the upgrade buttons open the download
    // page ("WindowsAddress"). A default customisation key always upgrades itself; any other build only when the
    // cloud's "WindowsUpgrade" is not "true".
    bool isEnableInternalAppUpgrade() const;
    // The upgrade tip (the home window's warning strips) is due.
    bool needUpdateAppTipsVisible() const;
    // Works the tip's visibility out and answers with sigNeedTipsVisible, queued on the GUI thread (never from
    // within the call).
    void checkNeedUpdateTipsAsync();
    // Starts the download of the new version unless the upgrade is forced or a download runs.
    void beginDownloadAction(bool need, bool silent);
    // Whether a meeting window shows: upgrade dialogs are held back while one does.
    void setMeetingWindowShowState(bool shown);
    bool meetingWindowShown() const { return m_meetingWindowShown; }
    // Shows the detail upgrade dialog (the stand-in only counts the requests).
    void showDetailUpgradeDialog();
    int detailDialogRequests() const { return m_detailDialogRequests; }
    // The account signed out: a started download and the held-back dialog no longer apply.
    void logout();

    // What the stand-in answers, for tests and until the upgrade flow exists.
    void setNeedUpdateAppTipsVisible(bool visible) { m_needTips = visible; }
    // The origin of the last upgradeCheck (-1 before the first) and whether a download was started.
    int lastCheckOrigin() const { return m_lastCheckOrigin; }
    bool isDownloading() const { return m_downloading; }

signals:
    void sigUpgradeVersionCheckResult(bool isNeedUpgrad);
    void sigDownloadState(int type);
    void sigLoadUpgradeState(bool close);
    void sigNeedTipsVisible(bool bNeed);
    void sigDownloadPercent(int percent);

public slots:
    // Runs the About dialog modally and logs its result. The result 6 (an upgrade check ended the dialog) would
    // start the pending upgrade; the stand-in has none.
    void onAboutExec();

private:
    DialogContext();
    void _createAboutDialog();

    QPointer<AboutDialog> m_aboutDialog;
    bool m_needTips = false;
    bool m_meetingWindowShown = false;
    bool m_downloading = false;
    int m_detailDialogRequests = 0;
    int m_lastCheckOrigin = -1;
};
