#pragma once

#include <QSqlDatabase>
#include <QString>

// Names every file and directory the client keeps on the local disk. Directory functions create the directory
// (and the data root) on demand; failures to create are not reported, the path is returned anyway.
class AppPaths
{
public:
    // Per-user application data location; an application name "Vantor" becomes "KySelQA" ("KySelQAPri" for a
    // private build). Not created here.
    static QString appDataRoot();
    // Creates root (when missing, user-only), appends the separator and name to it, and creates that directory.
    static void ensureSubdir(QString &root, const QString &name);
    // Other accounts on the machine must not read the client's data: makes the data root user-only (0700) and the
    // account database user-only (0600) where they exist. Start-up calls it for files an older version created.
    static void protectPrivateFiles();
    // Creates the file user-only (0600) when it is missing and its directory exists, or makes an existing one
    // user-only, before some other code writes private lines or rows into it.
    static void preparePrivateFile(const QString &path);

    static QString logDir();
    static QString appDir();
    static QString imagesDir();
    static QString dynUpsDir();
    static QString profileDir();
    static QString localRecordDir();
    // Where chat attachments are downloaded to, opened from and kept: a folder of their own, so a file named by
    // the service never lands beside the account database or the cache files of the data root.
    static QString chatFilesDir();
    // Where the host console's exports are downloaded to until the save dialog moves them: a folder of their own,
    // for the same reason as chatFilesDir.
    static QString consoleExportsDir();
    // The folder a save dialog proposes: the user's download folder, created when it is missing, or the home
    // folder when it cannot be made. Always an existing folder: a dialog given one that does not exist starts in
    // the process' working folder and saves there.
    static QString downloadDir();
    static QString aeDumperDir();
    static QString aeDumperZipFile();
    static QString virtualBackgroundRoot();
    static QString virtualBackgroundDir(const QString &name);
    // The folder `name` (relative) under "vbg" of the data root, cleaned; "vbg" and the folder are created when
    // missing.
    static QString virtualBackgroundFile(const QString &name);
    static QString localDatabaseFile();

    // The account database handle (default connection, driver "SQLITECIPHER"), not opened yet. The file, created
    // when missing, is user-only. `connection` names the Qt connection; a connection belongs to the thread that made
    // it, so another thread passes its own name.
    static QSqlDatabase openLocalDatabase(const QString &connection = QString());
    // Reads every page of the opened account database once per process (the first call that gets to check it) and
    // logs when it is damaged; a file that was already there with 0 bytes is logged by openLocalDatabase. Lost rows
    // would otherwise only show as missing accounts. Any thread; callers call it after each successful open.
    static void checkLocalDatabase(QSqlDatabase &db);
    static QString localDatabasePassword();

    // Beside the executable.
    static QString applicationDir();
    static QString sdkResourceDir();
    static QString soundBaseDir();
    static QString enterSoundFile();
    static QString ringSoundFile();

    // The registry location named after the client's URL scheme, and the INI file that stands in for a registry
    // location on this platform (under the user's configuration folder).
    static QString urlProtocolRegistryKey();
    // Maps a registry location text to "<XDG config home>/KySelQA/registry/<components>.ini": the text is split at
    // backslashes, every component other than "", "." and ".." becomes one path component (a "/" inside it becomes
    // "_"), the last one the file's base name; a text with no such component maps to ".../registry.ini". Open it with
    // QSettings(file, QSettings::IniFormat); values without a group go to its [General] section. So
    // "HKEY_CURRENT_USER\SOFTWARE\Classes\vantor" is ".../registry/HKEY_CURRENT_USER/SOFTWARE/Classes/vantor.ini".
    static QString registrySettingsFile(const QString &registryKey);

    static QString webEngineDebugPort();
    static QString webEngineDebugUrl();
    static void enableWebViewDebugging();
    static bool isWebViewDebuggingEnabled();

    // Tests point "beside the executable" at a folder of their own; an empty text restores the real one.
    static void setApplicationDirForTesting(const QString &dir);
};
