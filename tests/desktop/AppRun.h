#pragma once

#include <QByteArray>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <memory>

class Sandbox;
class XScreen;

// The application in a process of its own, started as a player starts it, against a sandbox
// of its own, with user folders of its own (defaults, caches, data, the instance socket) that
// stay from one run to the next.
class AppRun
{
public:
    AppRun();
    ~AppRun();

    // Whether the folders are there and the sandbox runs; why not in error().
    bool isValid() const { return m_error.isEmpty(); }
    QString error() const { return m_error; }
    // A user folder of the runs: "config", "cache", "data" or "runtime".
    QString folder(const QString &name) const { return m_home.filePath(name); }
    // An environment variable for the runs started from now on.
    void set(const QString &name, const QString &value) { m_environment.insert(name, value); }
    void unset(const QString &name) { m_environment.remove(name); }

    bool start();
    // Starts program in place of the application (a script that starts it).
    bool start(const QString &program, const QStringList &arguments);
    QProcess &process() { return m_process; }
    // What the run has written so far, standard output and error, with what a process it
    // started in its place has written (it inherits the run's channels).
    QByteArray output();
    // Its top-level window once the X server has mapped it, or 0.
    unsigned long waitForWindow(XScreen &x, int timeoutMs = 30000);
    // Closes its window as a window manager does and waits for the process to end; true when it
    // ended by itself with status 0.
    bool closeWindowAndWait(XScreen &x, int timeoutMs = 30000);
    // Waits for the process to end; true when it ended by itself with status 0.
    bool exitsCleanly(int timeoutMs = 30000);
    // Starts the application once more, as the player does while the run goes on, with these
    // arguments; the exit status of that start once it has ended, or -1 when it did not end.
    int startAgain(const QStringList &arguments, int timeoutMs = 30000);
    // The instance sockets in the runtime folder.
    QStringList sockets() const;

private:
    std::unique_ptr<Sandbox> m_sandbox;
    QString m_error;
    QTemporaryDir m_home;
    QProcessEnvironment m_environment;
    QProcess m_process;
    // Where the runs write, and where the current run's output begins in it.
    QString m_log;
    qint64 m_logStart = 0;
};
