#pragma once

// The desktop session's end reaches a program as a signal: SIGTERM from the session manager,
// SIGHUP when its terminal goes, SIGINT from Ctrl+C. Each quits the application as a window
// close does (the event loop ends, the quit's work runs, main returns), so nothing a quit
// saves is lost. The handler only writes to a socket pair; the main thread hears it through a
// socket notifier and quits there. Only the first signal is handled so: a second one ends the
// process at once, should the quit hang.
namespace QuitSignals {

// Installs the handlers, once a process, on the main thread after the application object.
void install();

} // namespace QuitSignals
