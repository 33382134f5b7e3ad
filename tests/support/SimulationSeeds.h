#pragma once

#include <QString>
#include <QtGlobal>
#include <functional>
#include <initializer_list>

// The seeds of a seeded simulation, as data rows of a test function with columns "first" and
// "count". From the environment, under prefix: <prefix>_SEED=<seed> runs that seed alone;
// <prefix>_SEEDS=<n> with <prefix>_FIRST=<seed> runs n seeds from there. Otherwise: the seeds
// that once found faults, the fixed seeds 1 to count, then count fresh seeds from a random
// first seed that the run prints, so every run explores new ground. Rows hold at most row
// seeds, each row well within a test function's time.
namespace SimulationSeeds {

void addRows(const char *prefix, std::initializer_list<quint64> found, quint64 count, quint64 row);

// Runs the seeds first to first + count - 1; a seed fails with the text runSeed answers (its
// first line names the fault, the rest is the run's trace). Fails the test function when any
// seed failed, printing each failure's first line and the first failure's trace.
void run(quint64 first, quint64 count, const char *prefix, const std::function<QString(quint64)> &runSeed);

} // namespace SimulationSeeds
