#include "QuitSignals.h"

#include "Log.h"

#include <QCoreApplication>
#include <QSocketNotifier>

#include <cerrno>
#include <csignal>
#include <ctime>
#include <fcntl.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

namespace {

// [0]: written by the handler; [1]: read on the main thread.
int g_pair[2] = {-1, -1};

constexpr int kQuitSignals[] = {SIGTERM, SIGINT, SIGHUP};

// Written only by the handlers, which never run at once (each masks the others).
volatile sig_atomic_t g_first = 0;
long long g_firstAtMs = 0;
int g_togetherMs = QuitSignals::TogetherMs;
int g_timeOutMs = QuitSignals::TimeOutMs;

long long monotonicMs()
{
    timespec now {};
    ::clock_gettime(CLOCK_MONOTONIC, &now);
    return (long long)now.tv_sec * 1000 + now.tv_nsec / 1000000;
}

// Ends the process by the signal, as it would end without a handler. The signal is blocked
// while a handler runs: it ends the process as the handler returns.
void endBy(int signal)
{
    struct sigaction defaultAction {};
    defaultAction.sa_handler = SIG_DFL;
    sigemptyset(&defaultAction.sa_mask);
    for (const int quit : kQuitSignals)
        ::sigaction(quit, &defaultAction, nullptr);
    ::raise(signal);
}

void onSignal(int signal)
{
    const int saved = errno;
    const long long at = monotonicMs();
    if (g_first == 0) {
        g_first = signal;
        g_firstAtMs = at;
        // The quit's time-out: SIGALRM ends the process by this signal should the quit hang.
        itimerval timeOut {};
        timeOut.it_value.tv_sec = g_timeOutMs / 1000;
        timeOut.it_value.tv_usec = (g_timeOutMs % 1000) * 1000;
        ::setitimer(ITIMER_REAL, &timeOut, nullptr);
        const char number = char(signal);
        // Non-blocking: with the pair full, a quit is already on its way.
        [[maybe_unused]] const ssize_t written = ::write(g_pair[0], &number, 1);
    } else if (at - g_firstAtMs >= g_togetherMs) {
        endBy(signal);
    }
    // Else it came with the first: the same end of the session, and its quit is on its way.
    errno = saved;
}

void onTimeOut(int)
{
    if (g_first != 0)
        endBy(g_first);
}

} // namespace

namespace QuitSignals {

void install()
{
    if (g_pair[0] >= 0 || !QCoreApplication::instance())
        return;
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, g_pair) != 0) {
        qCWarning(lcPlatform) << "no socket pair for the quit signals:" << qt_error_string(errno);
        g_pair[0] = g_pair[1] = -1;
        return;
    }
    auto *notifier = new QSocketNotifier(g_pair[1], QSocketNotifier::Read, QCoreApplication::instance());
    QObject::connect(notifier, &QSocketNotifier::activated, notifier, [] {
        char number = 0;
        bool heard = false;
        while (::read(g_pair[1], &number, 1) == 1)
            heard = true;
        if (!heard)
            return;
        qCInfo(lcPlatform).noquote() << "quitting on SIG" + QByteArray(::sigabbrev_np(number));
        QCoreApplication::quit();
    });

    struct sigaction action {};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    // The handlers never interrupt one another.
    for (const int quit : kQuitSignals)
        sigaddset(&action.sa_mask, quit);
    sigaddset(&action.sa_mask, SIGALRM);
    for (const int quit : kQuitSignals)
        ::sigaction(quit, &action, nullptr);
    action.sa_handler = onTimeOut;
    ::sigaction(SIGALRM, &action, nullptr);
}

bool heard()
{
    return g_first != 0;
}

void setTimesForTesting(int togetherMs, int timeOutMs)
{
    g_togetherMs = togetherMs;
    g_timeOutMs = timeOutMs;
}

} // namespace QuitSignals
