#pragma once

#include <QByteArray>
#include <QList>
#include <optional>

// Processes as /proc shows them: what the desktop tests need to end the web engine's processes
// under an application and to see what a run leaves behind.
namespace EngineProcesses {

struct Process {
    qint64 pid = 0;
    qint64 parent = 0;
    char state = 0;
    QList<QByteArray> arguments;
};

std::optional<Process> process(qint64 pid);
QList<Process> childrenOf(qint64 parent);
QList<qint64> childPids(qint64 parent);
// The children of parent that the web engine started as type ("zygote", "renderer").
QList<qint64> engineProcesses(qint64 parent, const QByteArray &type);
// Whether pid is a child of parent that has ended and was never waited for.
bool isZombieOf(qint64 pid, qint64 parent);
// Kills the engine's zygotes under parent and the renderers forked from them, so no page can get
// a renderer any more; false when there were none. The zygotes are dead (zombies of parent) on return.
bool killEngine(qint64 parent);
// Kills the renderers forked from the engine's zygotes under parent, the zygotes left alive;
// returns how many there were.
int killRenderers(qint64 parent);
// The children of parent that have ended and were never waited for.
QList<qint64> zombiesOf(qint64 parent);
// The processes whose environment holds the variable with this value.
QList<qint64> withEnvironment(const QByteArray &name, const QByteArray &value);

} // namespace EngineProcesses
