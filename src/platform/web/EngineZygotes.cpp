#include "EngineZygotes.h"

#include "Log.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QHash>

#include <sys/wait.h>
#include <unistd.h>

namespace {

struct Status {
    char state = 0;
    pid_t parent = 0;
    // Since boot, in clock ticks: with the pid, names one process for good (pids are reused).
    quint64 started = 0;
};

// /proc/<pid>/stat: "pid (name) state ppid ..." with the start time the 22nd field; the name
// may hold spaces and parentheses, so the fields are counted from its last ")".
bool readStatus(pid_t pid, Status *status)
{
    QFile file(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray line = file.readAll();
    const qsizetype close = line.lastIndexOf(')');
    if (close < 0)
        return false;
    const QList<QByteArray> fields = line.mid(close + 2).split(' ');
    if (fields.size() < 20 || fields[0].isEmpty())
        return false;
    status->state = fields[0].at(0);
    status->parent = pid_t(fields[1].toInt());
    status->started = fields[19].toULongLong();
    return true;
}

// The engine may write its process title over the arguments: one line, spaces between them.
bool isZygote(pid_t pid)
{
    QFile file(QStringLiteral("/proc/%1/cmdline").arg(pid));
    if (!file.open(QIODevice::ReadOnly))
        return false;
    return file.readAll().replace('\0', ' ').split(' ').contains("--type=zygote");
}

// pid -> start time of the zygotes noted alive.
QHash<pid_t, quint64> &noted()
{
    static QHash<pid_t, quint64> zygotes;
    return zygotes;
}

void collect(pid_t pid)
{
    int status = 0;
    if (::waitpid(pid, &status, WNOHANG) != pid)
        return;
    if (WIFSIGNALED(status))
        qCWarning(lcWeb) << "web engine zygote" << pid << "ended by signal" << WTERMSIG(status) << "- collected";
    else
        qCWarning(lcWeb) << "web engine zygote" << pid << "ended with status" << WEXITSTATUS(status) << "- collected";
}

} // namespace

namespace EngineZygotes {

int check()
{
    const pid_t self = ::getpid();
    QHash<pid_t, quint64> &zygotes = noted();
    QHash<pid_t, quint64> seen;
    const QStringList entries = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString &entry : entries) {
        bool number = false;
        const pid_t pid = pid_t(entry.toInt(&number));
        Status status;
        if (!number || !readStatus(pid, &status) || status.parent != self)
            continue;
        const auto known = zygotes.constFind(pid);
        const bool same = known != zygotes.cend() && *known == status.started;
        if (status.state == 'Z') {
            // Only a zygote noted while it lived: every other child is someone else's to wait for.
            if (same)
                collect(pid);
        } else if (same || isZygote(pid)) {
            seen.insert(pid, status.started);
        }
    }
    zygotes = seen;
    return int(zygotes.size());
}

} // namespace EngineZygotes
