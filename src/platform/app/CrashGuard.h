#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

// What a native process can catch of a fatal fault: the fatal signals (SIGSEGV, SIGBUS,
// SIGILL, SIGFPE, SIGABRT) and std::terminate. The handler writes a report file at once,
// with async-signal-safe calls only, then lets the process die as it would have: the
// file is read at the next launch. Only the first fault of a run is written.
//
// File: the first line as set, then the wall-clock seconds since 1970, then the signal
// number (0 for std::terminate), each on a line, then the fault's text and call stack.
namespace CrashGuard {

// Where a fault writes its report, and the line written first (without line breaks; an
// empty line: a fault writes nothing). Callable again at any time from the main thread.
void setReport(const QString &path, const QByteArray &firstLine);
// Installs the handlers, once a process.
void start();
bool isStarted();

struct Report {
    QByteArray firstLine;
    qint64 time = 0;
    int signal = 0;
    QString log;
};
// The report in path, or nullopt when there is none or it is not one.
std::optional<Report> read(const QString &path);

} // namespace CrashGuard
