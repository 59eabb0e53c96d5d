#pragma once

#include <QString>

// Captures fatal faults of this process into a crash database directory: each capture becomes a file whose name
// ends in ".dmp" in the database's "reports" subdirectory, where ExceptionManager finds it after the next sign-in.
// The manager owns one handler; tests give it one that never faults the process.
class KyCrashHandler
{
public:
    static constexpr const char *kReportsSubdir = "reports";

    virtual ~KyCrashHandler() = default;

    // False when capture could not be set up; the client then runs without it.
    virtual bool start(const QString &databaseDir) = 0;
    // Waits at most msecs for the handler to capture; false when it is not ready by then.
    virtual bool waitUntilReady(int msecs) = 0;
};
