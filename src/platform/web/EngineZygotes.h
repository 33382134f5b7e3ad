#pragma once

// The web engine's zygotes: the processes every renderer is forked from, started by the engine
// as children of this process. The engine neither starts a zygote again when it dies nor waits
// for its end, so a dead one stays a zombie for the rest of the run and no new page can get a
// renderer. They are taken note of while they live (by their command line, which a zombie no
// longer shows), and those noted that have died are collected here; no other child is waited
// for (their exits belong to whoever started them: QProcess, the engine's own launcher).
namespace EngineZygotes {

// Notes the live zygotes and collects the noted ones that have died. Returns the number of
// noted zygotes still alive.
int check();

} // namespace EngineZygotes
