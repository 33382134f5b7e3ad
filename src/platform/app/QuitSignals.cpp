#include "QuitSignals.h"

#include "Log.h"

#include <QCoreApplication>
#include <QSocketNotifier>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// [0]: written by the handler; [1]: read on the main thread.
int g_pair[2] = {-1, -1};

constexpr int kQuitSignals[] = {SIGTERM, SIGINT, SIGHUP};

void onSignal(int signal)
{
    const int saved = errno;
    // Once only: should the quit hang, the next quit signal (of any of the three) ends the
    // process at once, as it would without a handler.
    struct sigaction defaultAction {};
    defaultAction.sa_handler = SIG_DFL;
    sigemptyset(&defaultAction.sa_mask);
    for (const int quit : kQuitSignals)
        ::sigaction(quit, &defaultAction, nullptr);
    const char number = char(signal);
    // Non-blocking: with the pair full, a quit is already on its way.
    [[maybe_unused]] const ssize_t written = ::write(g_pair[0], &number, 1);
    errno = saved;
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
    // One arriving while another is handled waits until the reset, and then ends the process.
    for (const int quit : kQuitSignals)
        sigaddset(&action.sa_mask, quit);
    for (const int quit : kQuitSignals)
        ::sigaction(quit, &action, nullptr);
}

} // namespace QuitSignals
