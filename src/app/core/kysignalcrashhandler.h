#pragma once

#include "kycrashhandler.h"

// The in-process handler: fatal signals (SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGABRT, SIGSYS, SIGTRAP) write a text
// dump with the signal, the fault address and the stack, then the signal takes its default action so the process
// still ends as it would have.
//
// The handler itself only uses async-signal-safe calls on memory prepared by start(): the dump directory is encoded
// up front, the unwinder is loaded by a first backtrace, and the starting thread gets an alternate signal stack so a
// stack overflow is still reported. Function names with source lines come from debug information (backward-cpp over
// libdw, when the build has it); resolving them allocates, so it runs in a forked child under an alarm: if it
// deadlocks or faults, only the child dies and the raw frames already written stay the dump.
//
// Signal dispositions are process-wide: whichever instance starts first sets the directory for the whole process.
class KySignalCrashHandler : public KyCrashHandler
{
public:
    bool start(const QString &databaseDir) override;
    bool waitUntilReady(int msecs) override;
};
