/*
 * Keeps a report's first line and path ready in static memory, so that a fault can be written to
 * disk without allocating. setReport publishes both through atomic indexes and start installs the
 * handlers; the two may be called in either order, but a fault before a path is set leaves no
 * file. onSignal and onTerminate both go through writeReport. read parses that output on a later
 * run, so the two must keep to one layout.
 */
#include "CrashGuard.h"

#include <QFile>

#include <atomic>
#include <csignal>
#include <cstring>
#include <exception>
#include <execinfo.h>
#include <fcntl.h>
#include <time.h>
#include <unistd.h>

namespace {

constexpr int kFatalSignals[] = {SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGABRT};
constexpr size_t kLineSize = 4096;
constexpr size_t kPathSize = 4096;

// Two buffers for the first line: the main thread fills the idle one and then switches,
// so a handler never reads a half-written line.
struct Line {
    char text[kLineSize];
    size_t length = 0;
};
Line g_lines[2];
std::atomic<int> g_activeLine{0};
char g_path[2][kPathSize];
// -1 stands for no path, and writeReport then writes nothing.
std::atomic<int> g_activePath{-1};

std::atomic<bool> g_started{false};
std::atomic<bool> g_written{false};
std::terminate_handler g_previousTerminate = nullptr;
// Parallel to kFatalSignals: start saves into entry i what onSignal restores from it.
struct sigaction g_previousActions[sizeof kFatalSignals / sizeof kFatalSignals[0]];
// A stack overflow leaves no room for a handler on the thread's own stack. sigaltstack covers only
// the thread that calls start.
alignas(16) char g_alternateStack[64 * 1024];

void put(int fd, const char *text, size_t length)
{
    // write may take fewer bytes than asked, so the rest is offered again; an error or a zero ends
    // the loop.
    while (length > 0) {
        const ssize_t n = ::write(fd, text, length);
        if (n <= 0)
            return;
        text += n;
        length -= size_t(n);
    }
}

void put(int fd, const char *text)
{
    put(fd, text, std::strlen(text));
}

void putNumber(int fd, long long value)
{
    char digits[24];
    int at = sizeof digits;
    const bool negative = value < 0;
    // Subtracting as unsigned gives the right size even for the smallest long long, whose negation
    // would overflow. Digits fill the buffer from its end: -45 puts 5 at 23, 4 at 22 and the sign
    // at 21, and three characters are written.
    unsigned long long rest = negative ? 0ULL - (unsigned long long)value : (unsigned long long)value;
    do {
        digits[--at] = char('0' + rest % 10);
        rest /= 10;
    } while (rest > 0 && at > 1);
    if (negative)
        digits[--at] = '-';
    put(fd, digits + at, sizeof digits - at);
}

// Async-signal-safe: open, write, clock_gettime, backtrace (loaded at start), close.
void writeReport(int signal, const char *what)
{
    // The first caller wins. The abort that ends onTerminate raises SIGABRT and comes back here
    // through onSignal, and would otherwise truncate the report just written.
    if (g_written.exchange(true))
        return;
    const int pathIndex = g_activePath.load();
    const Line &line = g_lines[g_activeLine.load()];
    if (pathIndex < 0 || line.length == 0)
        return;
    const int fd = ::open(g_path[pathIndex], O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0)
        return;
    put(fd, line.text, line.length);
    put(fd, "\n");
    timespec now{};
    ::clock_gettime(CLOCK_REALTIME, &now);
    putNumber(fd, now.tv_sec);
    put(fd, "\n");
    putNumber(fd, signal);
    put(fd, "\n");
    if (what) {
        put(fd, "terminate: ");
        put(fd, what);
    } else {
        put(fd, "fatal signal ");
        putNumber(fd, signal);
        // The name comes without its prefix (SEGV for SIGSEGV), and is null for an unknown number.
        const char *name = sigabbrev_np(signal);
        if (name) {
            put(fd, " (SIG");
            put(fd, name);
            put(fd, ")");
        }
    }
    put(fd, "\n");
    void *frames[64];
    const int count = ::backtrace(frames, 64);
    ::backtrace_symbols_fd(frames, count, fd);
    ::close(fd);
}

// The signal stays blocked while its handler runs, so the raise at the end takes effect after the
// return, on the action restored just before.
void onSignal(int signal, siginfo_t *, void *)
{
    writeReport(signal, nullptr);
    // Whatever handled the signal before takes it again (the default: the process dies of it).
    for (size_t i = 0; i < sizeof kFatalSignals / sizeof kFatalSignals[0]; ++i)
        if (kFatalSignals[i] == signal)
            ::sigaction(signal, &g_previousActions[i], nullptr);
    ::raise(signal);
}

void onTerminate()
{
    const char *what = "without an exception";
    // Rethrown so that the catch clauses can tell a std::exception, which has a text, from any
    // other type.
    if (const std::exception_ptr current = std::current_exception()) {
        try {
            std::rethrow_exception(current);
        } catch (const std::exception &e) {
            what = e.what();
        } catch (...) {
            what = "an exception of unknown type";
        }
    }
    writeReport(0, what);
    if (g_previousTerminate)
        g_previousTerminate();
    std::abort();
}

} // namespace

namespace CrashGuard {

void setReport(const QString &path, const QByteArray &firstLine)
{
    const int idle = 1 - g_activeLine.load();
    Line &line = g_lines[idle];
    QByteArray text = firstLine;
    // A line break here would shift the time and signal lines that read finds by position.
    text.replace('\n', ' ');
    line.length = size_t(std::min<qsizetype>(text.size(), kLineSize));
    std::memcpy(line.text, text.constData(), line.length);
    g_activeLine.store(idle);

    const QByteArray encoded = QFile::encodeName(path);
    // The longest path that fits is 4095 bytes, as the closing zero needs one. Otherwise reporting
    // is switched off rather than left on the earlier path.
    if (encoded.isEmpty() || size_t(encoded.size()) >= kPathSize) {
        g_activePath.store(-1);
        return;
    }
    // Both -1 and 1 lead to slot 0, so the slot in use is never overwritten.
    const int idlePath = g_activePath.load() == 0 ? 1 : 0;
    std::memcpy(g_path[idlePath], encoded.constData(), size_t(encoded.size()) + 1);
    g_activePath.store(idlePath);
}

void start()
{
    if (g_started.exchange(true))
        return;
    // The first backtrace loads the unwinder, which a signal handler must not do.
    void *frames[4];
    ::backtrace(frames, 4);
    stack_t stack{};
    stack.ss_sp = g_alternateStack;
    stack.ss_size = sizeof g_alternateStack;
    ::sigaltstack(&stack, nullptr);
    for (size_t i = 0; i < sizeof kFatalSignals / sizeof kFatalSignals[0]; ++i) {
        struct sigaction action{};
        action.sa_sigaction = onSignal;
        action.sa_flags = SA_SIGINFO | SA_ONSTACK;
        sigemptyset(&action.sa_mask);
        ::sigaction(kFatalSignals[i], &action, &g_previousActions[i]);
    }
    g_previousTerminate = std::set_terminate(onTerminate);
}

bool isStarted()
{
    return g_started.load();
}

std::optional<Report> read(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray bytes = file.readAll();
    const QList<QByteArray> head = bytes.split('\n').mid(0, 3);
    if (head.size() < 3)
        return std::nullopt;
    bool timeOk = false, signalOk = false;
    Report report;
    report.firstLine = head[0];
    report.time = head[1].toLongLong(&timeOk);
    report.signal = head[2].toInt(&signalOk);
    if (!timeOk || !signalOk || report.firstLine.isEmpty())
        return std::nullopt;
    // The 3 counts the line breaks after the head: "abc", "1700000000" and "11" give 3 + 10 + 2 +
    // 3, so the log starts at byte 18.
    const qsizetype logStart = head[0].size() + head[1].size() + head[2].size() + 3;
    report.log = QString::fromUtf8(bytes.mid(logStart)).trimmed();
    return report;
}

} // namespace CrashGuard
