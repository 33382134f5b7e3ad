#pragma once

// The desktop session's end reaches a program as a signal: SIGTERM from the session manager,
// SIGHUP when its terminal goes, SIGINT from Ctrl+C. Each quits the application as a window
// close does (the event loop ends, the quit's work runs, main returns), so nothing a quit
// saves is lost. The handler only writes to a socket pair; the main thread hears it through a
// socket notifier and quits there.
//
// A session's end often sends two of them at once (SIGTERM and SIGHUP): whatever quit signals
// arrive within TogetherMs of the first are that one quit, which runs once. A quit signal later
// than that, or a quit still running TimeOutMs after its signal, ends the process at once, by
// that signal (the time-out: by the first one), as it would end without a handler.
namespace QuitSignals {

constexpr int TogetherMs = 1000;
constexpr int TimeOutMs = 10000;

// Installs the handlers, once a process, on the main thread after the application object.
void install();
// Whether a quit signal has come.
bool heard();
// Replaces the two spans above, for a test's forked child.
void setTimesForTesting(int togetherMs, int timeOutMs);

} // namespace QuitSignals
