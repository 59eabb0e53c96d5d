#include "kysignalcrashhandler.h"

#include <QDir>
#include <QFile>
#include <QMutex>
#include <QMutexLocker>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <execinfo.h>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <time.h>
#include <ucontext.h>
#include <unistd.h>

#ifdef KY_HAVE_BACKWARD
#include <backward.hpp>
#include <cstdio>
#endif

namespace {
constexpr int kFatalSignals[] = {SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGABRT, SIGSYS, SIGTRAP};
constexpr int kMaxFrames = 64;
// Room for the resolver too: the symbolising child runs on a copy of this stack.
constexpr size_t kAltStackSize = 1024 * 1024;
constexpr unsigned kSymboliseSeconds = 5;
constexpr size_t kPathCapacity = 4096;
// "/crash-<seconds>-<pid>.dmp" with both numbers at full width.
constexpr size_t kFileNameReserve = 64;

// Written by start() before the handlers are installed and never again; the handler only reads.
char g_reportsDir[kPathCapacity];
void *g_frames[kMaxFrames];
std::atomic<int> g_handlingThread{0};
std::atomic<bool> g_installed{false};
QMutex g_startMutex;

// Fixed-size text assembled without allocation; what does not fit is cut.
class SignalText
{
public:
    SignalText &str(const char *text)
    {
        while (text && *text && m_length + 1 < sizeof(m_buffer))
            m_buffer[m_length++] = *text++;
        m_buffer[m_length] = '\0';
        return *this;
    }
    SignalText &dec(long long value)
    {
        char digits[24];
        int n = 0;
        const bool negative = value < 0;
        unsigned long long rest = negative ? 0ULL - static_cast<unsigned long long>(value) : value;
        do {
            digits[n++] = static_cast<char>('0' + rest % 10);
            rest /= 10;
        } while (rest);
        if (negative)
            digits[n++] = '-';
        return reversed(digits, n);
    }
    SignalText &hex(uintptr_t value)
    {
        char digits[2 * sizeof(uintptr_t) + 2];
        int n = 0;
        do {
            digits[n++] = "0123456789abcdef"[value & 0xf];
            value >>= 4;
        } while (value);
        digits[n++] = 'x';
        digits[n++] = '0';
        return reversed(digits, n);
    }
    const char *data() const { return m_buffer; }
    size_t length() const { return m_length; }

private:
    SignalText &reversed(const char *digits, int n)
    {
        char text[32];
        for (int i = 0; i < n; ++i)
            text[i] = digits[n - 1 - i];
        text[n] = '\0';
        return str(text);
    }

    char m_buffer[kPathCapacity + kFileNameReserve + 256];
    size_t m_length = 0;
};

void writeAll(int fd, const char *data, size_t length)
{
    while (length > 0) {
        const ssize_t n = ::write(fd, data, length);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return;
        data += n;
        length -= static_cast<size_t>(n);
    }
}

void writeText(int fd, const SignalText &text)
{
    writeAll(fd, text.data(), text.length());
}

const char *signalName(int signo)
{
    switch (signo) {
    case SIGSEGV:
        return "SIGSEGV";
    case SIGBUS:
        return "SIGBUS";
    case SIGILL:
        return "SIGILL";
    case SIGFPE:
        return "SIGFPE";
    case SIGABRT:
        return "SIGABRT";
    case SIGSYS:
        return "SIGSYS";
    case SIGTRAP:
        return "SIGTRAP";
    default:
        return "signal";
    }
}

void *faultingInstruction(void *context)
{
    if (!context)
        return nullptr;
    const auto *uc = static_cast<const ucontext_t *>(context);
#if defined(__x86_64__)
    return reinterpret_cast<void *>(uc->uc_mcontext.gregs[REG_RIP]);
#elif defined(__i386__)
    return reinterpret_cast<void *>(uc->uc_mcontext.gregs[REG_EIP]);
#elif defined(__aarch64__)
    return reinterpret_cast<void *>(uc->uc_mcontext.pc);
#else
    (void)uc;
    return nullptr;
#endif
}

#ifdef KY_HAVE_BACKWARD
// Runs only in the symbolising child, where allocating is allowed (at worst it deadlocks and the alarm ends it).
void writeResolvedFrames(int fd, void *const *frames, int count)
{
    backward::TraceResolver resolver;
    resolver.load_addresses(frames, count);
    for (int i = 0; i < count; ++i) {
        // Every frame but the faulting one holds a return address, which points past the call; one byte back lands
        // on the call's own line.
        char *address = static_cast<char *>(frames[i]);
        backward::ResolvedTrace trace(backward::Trace(i == 0 ? address : address - 1, static_cast<size_t>(i)));
        trace = resolver.resolve(trace);
        const std::string &function = trace.source.function.empty() ? trace.object_function : trace.source.function;
        dprintf(fd, "#%d %p in %s", i, frames[i], function.empty() ? "??" : function.c_str());
        if (!trace.source.filename.empty())
            dprintf(fd, " at %s:%u", trace.source.filename.c_str(), trace.source.line);
        if (!trace.object_filename.empty())
            dprintf(fd, " (%s)", trace.object_filename.c_str());
        dprintf(fd, "\n");
        for (const backward::ResolvedTrace::SourceLoc &inliner : trace.inliners)
            dprintf(fd, "    inlined into %s at %s:%u\n", inliner.function.c_str(), inliner.filename.c_str(),
                    inliner.line);
    }
}

void writeSymbolisedStack(int fd, void *const *frames, int count)
{
    writeAll(fd, "--- symbolised stack ---\n", 25);
    // _Fork, unlike fork, takes no locks and runs no fork handlers, so it is safe here even when the fault struck
    // inside malloc.
    const pid_t child = _Fork();
    if (child == 0) {
        struct sigaction fallback;
        std::memset(&fallback, 0, sizeof fallback);
        fallback.sa_handler = SIG_DFL;
        sigset_t unblock;
        sigemptyset(&unblock);
        sigaddset(&unblock, SIGALRM);
        for (int signo : kFatalSignals) {
            ::sigaction(signo, &fallback, nullptr);
            sigaddset(&unblock, signo);
        }
        ::sigaction(SIGALRM, &fallback, nullptr);
        sigprocmask(SIG_UNBLOCK, &unblock, nullptr);
        alarm(kSymboliseSeconds);
        writeResolvedFrames(fd, frames, count);
        _exit(0);
    }
    int status = 0;
    pid_t waited = -1;
    if (child > 0) {
        do {
            waited = waitpid(child, &status, 0);
        } while (waited < 0 && errno == EINTR);
    }
    if (waited != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        static const char kUnavailable[] = "(symbols unavailable)\n";
        writeAll(fd, kUnavailable, sizeof kUnavailable - 1);
    }
}
#endif

void writeDump(int signo, siginfo_t *info, void *context)
{
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    SignalText path;
    path.str(g_reportsDir).str("/crash-").dec(now.tv_sec).str("-").dec(getpid()).str(".dmp");
    int fd = ::open(path.data(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    const bool toFile = fd >= 0;
    if (!toFile)
        fd = STDERR_FILENO;

    void *const pc = faultingInstruction(context);
    SignalText header;
    header.str("crash report\nsignal: ").dec(signo).str(" (").str(signalName(signo)).str(")\ncode: ");
    header.dec(info ? info->si_code : 0);
    // A positive code is a fault the kernel raised; otherwise the signal was sent (kill, raise, abort) and the
    // address field holds the sender instead.
    if (info && info->si_code > 0)
        header.str("\nfault address: ").hex(reinterpret_cast<uintptr_t>(info->si_addr));
    else if (info)
        header.str("\nsent by pid: ").dec(info->si_pid);
    header.str("\ninstruction: ");
    header.hex(reinterpret_cast<uintptr_t>(pc)).str("\npid: ").dec(getpid()).str("\nthread: ").dec(gettid());
    header.str("\ntime: ").dec(now.tv_sec).str("\n--- stack ---\n");
    writeText(fd, header);

    // The first frames belong to this handler and the signal trampoline; the trace starts at the faulting
    // instruction when the unwinder passed it.
    const int count = backtrace(g_frames, kMaxFrames);
    int first = 0;
    for (int i = 0; i < count && pc; ++i) {
        if (g_frames[i] == pc) {
            first = i;
            break;
        }
    }
    backtrace_symbols_fd(g_frames + first, count - first, fd);
#ifdef KY_HAVE_BACKWARD
    writeSymbolisedStack(fd, g_frames + first, count - first);
#endif

    if (toFile) {
        fsync(fd);
        ::close(fd);
        SignalText note;
        note.str("fatal ").str(signalName(signo)).str(", crash dump: ").str(path.data()).str("\n");
        writeText(STDERR_FILENO, note);
    }
}

void endWithDefaultAction(int signo)
{
    struct sigaction fallback;
    std::memset(&fallback, 0, sizeof fallback);
    fallback.sa_handler = SIG_DFL;
    ::sigaction(signo, &fallback, nullptr);
    // The signal is blocked while this handler runs: it stays pending and ends the process on return, a fault or
    // an abort() alike.
    raise(signo);
}

void onFatalSignal(int signo, siginfo_t *info, void *context)
{
    const int self = gettid();
    int expected = 0;
    if (!g_handlingThread.compare_exchange_strong(expected, self)) {
        if (expected == self) {
            endWithDefaultAction(signo);
            return;
        }
        // Another thread is writing the dump and ends the process when done.
        for (;;)
            pause();
    }
    writeDump(signo, info, context);
    endWithDefaultAction(signo);
}

void installAlternateStack()
{
    // An alternate stack that someone else installed stays when it is as large as ours. A smaller one (the
    // sanitizers install a few tens of KiB) is too small for the dump writer and its symbolising child, which then dies
    // without symbols.
    stack_t current{};
    if (sigaltstack(nullptr, &current) == 0 && !(current.ss_flags & SS_DISABLE) && current.ss_size >= kAltStackSize)
        return;
    void *memory =
        mmap(nullptr, kAltStackSize, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    if (memory == MAP_FAILED)
        return;
    stack_t stack{};
    stack.ss_sp = memory;
    stack.ss_size = kAltStackSize;
    if (sigaltstack(&stack, nullptr) != 0)
        munmap(memory, kAltStackSize);
}
} // namespace

bool KySignalCrashHandler::start(const QString &databaseDir)
{
    QMutexLocker lock(&g_startMutex);
    const QString reports = QDir::cleanPath(databaseDir + QLatin1Char('/') + QLatin1String(kReportsSubdir));
    const QByteArray encoded = QFile::encodeName(reports);
    if (g_installed.load())
        return encoded == g_reportsDir;
    if (encoded.isEmpty() || size_t(encoded.size()) >= kPathCapacity || !QDir().mkpath(reports))
        return false;
    std::memcpy(g_reportsDir, encoded.constData(), size_t(encoded.size()) + 1);

    // The first backtrace loads the unwinder library, which would allocate if it happened inside the handler.
    void *warmUp[2];
    backtrace(warmUp, 2);
    installAlternateStack();

    struct sigaction action;
    std::memset(&action, 0, sizeof action);
    action.sa_sigaction = &onFatalSignal;
    action.sa_flags = SA_SIGINFO | SA_ONSTACK;
    sigemptyset(&action.sa_mask);
    for (int signo : kFatalSignals)
        sigaddset(&action.sa_mask, signo);
    bool installed = true;
    for (int signo : kFatalSignals)
        installed = ::sigaction(signo, &action, nullptr) == 0 && installed;
    g_installed.store(installed);
    return installed;
}

bool KySignalCrashHandler::waitUntilReady(int msecs)
{
    // Installed synchronously by start(): nothing to wait for.
    Q_UNUSED(msecs)
    return g_installed.load();
}
