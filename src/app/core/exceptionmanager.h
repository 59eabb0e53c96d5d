#pragma once

#include <QObject>
#include <QString>

#include <memory>

class KyCrashHandler;

// Crash reporting. The crash handler writes dumps into "<database>/reports/"; the client never sends them itself:
// after sign-in the SDK adaptor calls checkAndUpload, which asks (uploadCrashDump) for the SDK's log upload of
// kind 1, the one that carries the dumps; a successful upload of that kind removes them (onLogUploadResult).
// Dumps that another crash catcher left in the "CrashDumps" folder beside the application's data folder and that
// carry this program's name are moved into the dump directory on the way.
//
// checkAndUpload, removeOldDumps and onLogUploadResult run on the SDK's callback threads; the object lives on the
// GUI thread, so uploadCrashDump reaches the adaptor through its automatic connection. The dump directory is set
// once by init, before the SDK starts, and only read afterwards.
class ExceptionManager : public QObject
{
    Q_OBJECT
public:
    // The SDK's log-upload kind that carries crash dumps.
    static constexpr int kCrashDumpUploadKind = 1;

    // The process-wide manager with the in-process fault handler; created on first use, never destroyed.
    static ExceptionManager *instance();

    // Tests give their own handler; the manager owns it.
    explicit ExceptionManager(std::unique_ptr<KyCrashHandler> handler, QObject *parent = nullptr);
    ~ExceptionManager() override;

    // Called once by the first instance of the application, with the executable's name and the log directory.
    void init(const QString &appName, const QString &databaseDir);

    // After sign-in (the SDK's exclusive name-characters answer): emits uploadCrashDump when dumps wait.
    void checkAndUpload();
    // Deletes every file of the dump directory whose name contains ".dmp".
    void removeOldDumps();
    // The SDK's log-upload answer: a success (code 0) of the crash-dump kind removes the dumps; anything else
    // keeps them for the next sign-in.
    void onLogUploadResult(int resultCode, int uploadKind);

signals:
    void uploadCrashDump();
    // Never emitted here; the adaptor logs what it carries.
    void logDumpPath(QString &path);

private:
    bool startCrashpadHandler(const QString &databaseDir);

    QString m_dumpDir;
    QString m_appName;
    std::unique_ptr<KyCrashHandler> m_handler;
};
