/*
 * Reads /proc afresh on each call and keeps no state, so a result is a snapshot that may be out of
 * date when it is used. process() parses one entry, childrenOf() filters the whole listing by
 * parent, and the pid lists are picked from that by argument or state. The kill functions work
 * down from parent to zygotes to renderers.
 */
#include "EngineProcesses.h"

#include "TestSupport.h"

#include <QDir>
#include <QFile>

#include <csignal>

namespace EngineProcesses {

std::optional<Process> process(qint64 pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray line = stat.readAll();
    // The name in parentheses may itself hold spaces or ')', so the split starts after the last
    // one: "77 (a b) S 12" gives state S and parent 12.
    const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
    if (fields.size() < 2)
        return std::nullopt;
    QFile cmdline(QStringLiteral("/proc/%1/cmdline").arg(pid));
    // A zombie's command line reads as empty, so engineProcesses() does not list one.
    cmdline.open(QIODevice::ReadOnly);
    // The engine writes its title over its arguments: one line, spaces between them.
    return Process{pid, fields[1].toLongLong(), fields[0].at(0), cmdline.readAll().replace('\0', ' ').split(' ')};
}

QList<Process> childrenOf(qint64 parent)
{
    QList<Process> found;
    for (const QString &entry : QDir("/proc").entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        // Names that are not numbers convert to 0, and /proc has no entry 0.
        if (const auto p = process(entry.toLongLong()); p && p->parent == parent)
            found << *p;
    }
    return found;
}

QList<qint64> childPids(qint64 parent)
{
    QList<qint64> pids;
    for (const Process &p : childrenOf(parent))
        pids << p.pid;
    return pids;
}

QList<qint64> engineProcesses(qint64 parent, const QByteArray &type)
{
    QList<qint64> pids;
    for (const Process &p : childrenOf(parent)) {
        if (p.arguments.contains("--type=" + type))
            pids << p.pid;
    }
    return pids;
}

bool isZombieOf(qint64 pid, qint64 parent)
{
    const auto p = process(pid);
    return p && p->parent == parent && p->state == 'Z';
}

bool killEngine(qint64 parent)
{
    // The renderers are forked from the zygotes, and keep their command line.
    const QList<qint64> zygotes = engineProcesses(parent, "zygote");
    // Gathered while the zygotes live: once they die their children get another parent, and
    // childPids() would miss them.
    QList<qint64> renderers;
    for (const qint64 zygote : zygotes)
        renderers << childPids(zygote);
    if (zygotes.isEmpty() || renderers.isEmpty())
        return false;
    for (const qint64 zygote : zygotes)
        ::kill(pid_t(zygote), SIGKILL);
    // A killed zygote stays a zombie until its parent reaps it, then has no entry at all; either
    // counts as dead.
    const bool dead = TestSupport::waitFor([&] { return isZombieOf(zygotes.first(), parent) || !process(zygotes.first()); }, 10000);
    for (const qint64 renderer : renderers)
        ::kill(pid_t(renderer), SIGKILL);
    return dead;
}

int killRenderers(qint64 parent)
{
    int killed = 0;
    for (const qint64 zygote : engineProcesses(parent, "zygote")) {
        for (const qint64 renderer : childPids(zygote))
            killed += ::kill(pid_t(renderer), SIGKILL) == 0 ? 1 : 0;
    }
    return killed;
}

QList<qint64> zombiesOf(qint64 parent)
{
    QList<qint64> pids;
    for (const Process &p : childrenOf(parent)) {
        if (p.state == 'Z')
            pids << p.pid;
    }
    return pids;
}

QList<qint64> withEnvironment(const QByteArray &name, const QByteArray &value)
{
    QList<qint64> found;
    const QByteArray entry = name + '=' + value;
    for (const QString &pid : QDir("/proc").entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile environ(QStringLiteral("/proc/%1/environ").arg(pid));
        // Whole entries are compared, so A=1 does not match A=10.
        if (environ.open(QIODevice::ReadOnly) && environ.readAll().split('\0').contains(entry))
            found << pid.toLongLong();
    }
    return found;
}

} // namespace EngineProcesses
